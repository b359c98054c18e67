// Values and words as a user meets them on a real display: a number typed out of range into a
// distribution box stays as typed and stops the run; the box a run ends with says what
// kelmora-run says of the same run; the statistics give the count of the run that made them, not
// the one set since; the chart's "Deterministic value" box shows its whole
// text; the axis dialog says why it refuses a backwards range and keeps what was typed.
#include <string>

#include "platform/WinTypes.h"
#include "resources/PhaseInputIds.h"
#include "resources/Resources.h"
#include "resources/ResultsChartIds.h"
#include "resources/SettingsIds.h"
#include "resources/StatisticsIds.h"
#include "tests/display/ProgramOnDisplay.h"
#include "tests/display/RunsOnDisplay.h"
#include "tests/display/WordsOnScreen.h"

namespace {

using words_on_screen::Letters;
using words_on_screen::Says;

class ValuesOnDisplay : public ProgramOnDisplay {
protected:
    void SetUp() override {
        ProgramOnDisplay::SetUp();
        if (!IsSkipped() && !words_on_screen::Readable()) GTEST_SKIP() << "tesseract is not installed; skipped.";
    }
    // Options > Preferences: the realisation count and, if asked, a click on Deterministic.
    void SetPreferences(const std::string& count, bool toggleDeterministic = false) {
        MenuKeys({"alt+o", "Up", "Return"});
        const ClientWindow d = S().WaitForWindow("Preferences");
        ASSERT_TRUE(d);
        TypeInto(d, IDD_PREFERENCES, CPreferencesIds::IDC_REALISATIONS, count);
        if (toggleDeterministic) S().ClickControl(d, IDD_PREFERENCES, CPreferencesIds::IDC_DETERMINISTIC);
        S().Shot("preferences");
        S().ClickControl(d, IDD_PREFERENCES, IDOK);
        ASSERT_TRUE(SettleAfter(d));
    }
    // Simulate > Run to its end, each box it ends with answered.
    void RunToEnd() {
        MenuKeys({"alt+s", "r"});
        const ClientWindow run = S().WaitForWindow(kRunTitle);
        ASSERT_TRUE(run) << "the run did not start";
        EXPECT_TRUE(WaitUntil(
            [&] {
                if (!S().Exists(run)) return true;
                if (const ClientWindow box =
                        WaitForWindowOtherThan({m_main.id, run.id}, std::chrono::milliseconds(200))) {
                    S().Shot("end-of-run");
                    S().Key("Return");
                    S().WaitUntilClosed(box, std::chrono::seconds(2));
                }
                return false;
            },
            std::chrono::seconds(90)))
            << "the run did not end";
        ASSERT_TRUE(SettleAfter(run));
    }
    // What the user reads in an area of the screen once it is still.
    std::string ReadOnScreen(const ScreenRect& area) {
        S().WaitForStillScreen();
        return words_on_screen::Read(S().Grab(), area);
    }
};

TEST_F(ValuesOnDisplay, ANumberOutOfRangeStaysAsTypedAndTheRunCheckNamesIt) {
    ClickPhaseLink(0);
    ClientWindow d = S().WaitForWindow("Infiltration");
    ASSERT_TRUE(d);
    // Key by key, so the box sees "1e99" on the way.
    TypeInto(d, IDD_INFILTRATION, CInfiltrationIds::IDC_INFILTRATION, "1e999");
    S().Shot("typed");
    S().ClickControl(d, IDD_INFILTRATION, IDOK);
    ASSERT_TRUE(SettleAfter(d));

    ClickPhaseLink(0);
    d = S().WaitForWindow("Infiltration");
    ASSERT_TRUE(d);
    S().ClickControl(d, IDD_INFILTRATION, CInfiltrationIds::IDC_INFILTRATION);
    S().Shot("again");
    EXPECT_EQ(FocusedText(), "1e999") << "the model holds another number than the one typed";
    S().ClickControl(d, IDD_INFILTRATION, IDOK);
    ASSERT_TRUE(SettleAfter(d));

    const ClientWindow box = NewWindowAfter([&] { MenuKeys({"alt+s", "r"}); });
    ASSERT_TRUE(box) << "Simulate > Run showed nothing";
    S().Shot("run-check");
    EXPECT_NE(box.title, kRunTitle) << "the run went on with the value";
    const std::string said = ReadOnScreen(S().ClientRect(box));
    EXPECT_TRUE(Says(said, "the infiltration is invalid")) << "the check reads:\n" << said;
    S().Key("Return");
    EXPECT_TRUE(SettleAfter(box));
}

TEST_F(ValuesOnDisplay, TheStatisticsCountTheRunThatMadeThemNotTheCountSetSince) {
    // Back to the count demo.kmr holds: the model is as its file again, so the results stay open.
    SetPreferences("20");
    RunToEnd();
    SetPreferences("100");

    MenuKeys({"alt+s", "Right", "s"});
    const ClientWindow statistics = S().WaitForWindow("Statistics");
    ASSERT_TRUE(statistics) << "the statistics are not open to the user";
    S().Shot("statistics");
    // The dialog's menu bar moves its controls down from where the template puts them, so each
    // area read reaches a little below its control.
    const ScreenRect client = S().ClientRect(statistics);
    const ScreenRect phases = S().ControlRect(statistics, IDD_STATISTICS, CStatisticsIds::IDC_PHASES);
    const std::string title = ReadOnScreen({client.x, client.y, client.width, phases.y - client.y + 24});
    EXPECT_TRUE(Says(title, "from 20 realisations")) << "the title reads:\n" << title;
    // The count's field, in the row of its label as read in the summary.
    ScreenRect summary = S().ControlRect(statistics, IDD_STATISTICS, CStatisticsIds::IDC_SUMMARY_GROUP);
    summary.height += 40;
    const ScreenRect label = words_on_screen::Find(S().Grab(), summary, "Realisations");
    ASSERT_GT(label.width, 0) << "no Realisations label on screen";
    const ScreenRect field = S().ControlRect(statistics, IDD_STATISTICS, CStatisticsIds::IDC_REALISATIONS);
    S().Click(field.CentreX(), label.CentreY());
    EXPECT_EQ(FocusedText(), "20") << "the count shown";
    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(statistics));
}

// The box a run ends with says what kelmora-run says at the end of the same run, and no more.
TEST_F(ValuesOnDisplay, TheBoxAtTheEndOfARunSaysWhatTheRunnerSays) {
    const std::string said = RunnerMessages("montecarlo", 20);
    ASSERT_FALSE(Letters(said).empty()) << "kelmora-run says nothing at the end of the run";
    SetPreferences("20");
    MenuKeys({"alt+s", "r"});
    const ClientWindow run = S().WaitForWindow(kRunTitle);
    ASSERT_TRUE(run) << "the run did not start";
    const ClientWindow box = WaitForWindowOtherThan({m_main.id, run.id}, std::chrono::seconds(90));
    ASSERT_TRUE(box) << "the run ended in no box";
    S().Shot("end-of-run");
    // Its text, above its button.
    ScreenRect text = S().ClientRect(box);
    text.height -= 45;
    const std::string shown = ReadOnScreen(text);
    EXPECT_EQ(Letters(shown), Letters(said)) << "the box reads:\n" << shown << "\nkelmora-run says:\n" << said;
    S().Key("Return");
    EXPECT_TRUE(S().WaitUntilClosed(box));
    EXPECT_TRUE(SettleAfter(run));
}

TEST_F(ValuesOnDisplay, TheChartOfADeterministicRunAndItsAxisDialog) {
    SetPreferences("10", true);
    RunToEnd();

    // Results > Hydraulics > Leakage through EBS.
    const ClientWindow chart = NewWindowAfter([&] { MenuKeys({"alt+s", "Right", "h", "l"}); });
    ASSERT_TRUE(chart) << "the chart did not open";
    // The check boxes stand in the right part of the dialog, beside the chart's top.
    const ScreenRect client = S().ClientRect(chart);
    const std::string checks = ReadOnScreen({client.Right() - 220, client.y + 5, 215, 170});
    S().Shot("chart");
    EXPECT_TRUE(Says(checks, "Deterministic value")) << "the check boxes read:\n" << checks;

    // Chart > Axes > Axis ranges: the bottom axis from 900 to 100.
    MenuKeys({"alt+c", "a", "r"});
    const ClientWindow axes = S().WaitForWindow("Axis ranges");
    ASSERT_TRUE(axes) << "the axis dialog did not open";
    TypeInto(axes, IDD_AXIS_RANGES, CAxisRangeIds::IDC_BOTTOM_MIN, "900");
    TypeInto(axes, IDD_AXIS_RANGES, CAxisRangeIds::IDC_BOTTOM_MAX, "100");
    S().Shot("backwards-range");
    const ClientWindow box =
        NewWindowAfter([&] { S().ClickControl(axes, IDD_AXIS_RANGES, IDOK); }, std::chrono::seconds(3));
    ASSERT_TRUE(box) << "OK took the backwards range without a word";
    S().Shot("message");
    const std::string said = ReadOnScreen(S().ClientRect(box));
    EXPECT_TRUE(Says(said, "bottom axis would run backwards")) << "the message reads:\n" << said;
    EXPECT_TRUE(Says(said, "900 is greater than")) << "the message reads:\n" << said;
    S().Key("Return");
    EXPECT_TRUE(S().WaitUntilClosed(box));
    ASSERT_TRUE(S().Exists(axes)) << "the axis dialog closed";
    S().ClickControl(axes, IDD_AXIS_RANGES, CAxisRangeIds::IDC_BOTTOM_MIN);
    EXPECT_EQ(FocusedText(), "900") << "the typed value is gone";
    S().Shot("kept");
    S().ClickControl(axes, IDD_AXIS_RANGES, IDCANCEL);
    EXPECT_TRUE(S().WaitUntilClosed(axes));
    // The window manager may hand the focus elsewhere once the dialog is gone: the user clicks
    // the chart's title bar before Escape.
    const ScreenRect frame = S().FrameRect(chart);
    S().Click(frame.CentreX(), frame.y + (S().ClientRect(chart).y - frame.y) / 2);
    WaitUntil([&] { return S().ActiveWindow().id == chart.id; }, std::chrono::seconds(3));
    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(chart));
}

}  // namespace
