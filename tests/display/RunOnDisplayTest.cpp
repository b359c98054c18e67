// Runs of demo on a real display: the warnings box at the end of a run takes Return and the
// results can then be reached; STOP ends a long run within seconds; while a run goes, a click on
// the menu, Ctrl+N, F1, a second Run and a drag on the plan change nothing; no run leaves a
// spool file; the plume run ends and its legend can be opened.
#include "platform/WinTypes.h"
#include "resources/PlumeIds.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"
#include "resources/ShellIds.h"
#include "tests/display/ProgramOnDisplay.h"

namespace {

constexpr const char* kRunTitle = "Kelmora calculation";

class RunOnDisplay : public ProgramOnDisplay {
protected:
    void SetRealisations(const std::string& count) {
        MenuKeys({"alt+o", "Up", "Return"});
        const ClientWindow d = S().WaitForWindow("Preferences");
        ASSERT_TRUE(d);
        TypeInto(d, IDD_PREFERENCES, CPreferencesIds::IDC_REALISATIONS, count);
        S().ClickControl(d, IDD_PREFERENCES, IDOK);
        ASSERT_TRUE(SettleAfter(d));
    }
    ClientWindow StartRun() {
        MenuKeys({"alt+s", "r"});
        const ClientWindow run = S().WaitForWindow(kRunTitle);
        EXPECT_TRUE(run) << "the run dialog did not open";
        return run;
    }
    // The windows titled as the run dialog.
    int RunDialogs() {
        int n = 0;
        for (const ClientWindow& w : S().Windows())
            if (w.title == kRunTitle && S().Viewable(w)) ++n;
        return n;
    }
    // The warnings box the run ends with, over the run dialog.
    ClientWindow WaitForEndOfRun(const ClientWindow& run, std::chrono::milliseconds limit) {
        return WaitForWindowOtherThan({m_main.id, run.id}, limit);
    }
    // The part of the plan left of the phase view.
    ScreenRect Plan() {
        const ScreenRect main = S().ClientRect(m_main);
        return {main.x + 10, main.y + 40, 900, 600};
    }
};

TEST_F(RunOnDisplay, TwentyRealisationsEndInAWarningsBoxThatTakesReturnAndTheResultsOpen) {
    SetRealisations("20");
    const ClientWindow run = StartRun();
    ASSERT_TRUE(run);
    const ClientWindow box = WaitForEndOfRun(run, std::chrono::seconds(60));
    ASSERT_TRUE(box) << "no warnings box";
    S().Shot("warnings-box");
    EXPECT_EQ(S().TransientFor(box), run.id) << "the box belongs to the run dialog";
    S().Key("Return");
    EXPECT_TRUE(S().WaitUntilClosed(box));
    EXPECT_TRUE(S().WaitUntilClosed(run));
    S().Shot("run-over");
    EXPECT_TRUE(S().SpoolFiles().empty());

    MenuKeys({"alt+s", "Right", "s"});
    const ClientWindow statistics = S().WaitForWindow("Statistics");
    ASSERT_TRUE(statistics) << "the Results menu is not open to the user";
    S().Shot("statistics");
    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(statistics));
}

TEST_F(RunOnDisplay, StopEndsALongRunWithinSecondsAndLeavesNoSpoolFile) {
    SetRealisations("1001");
    const ClientWindow run = StartRun();
    ASSERT_TRUE(run);
    WaitUntil([&] { return !S().SpoolFiles().empty(); }, std::chrono::seconds(10));
    S().Shot("running");
    const auto pressed = std::chrono::steady_clock::now();
    S().ClickControl(run, IDD_RUN_PROGRESS, CRunProgressIds::IDC_STOP);
    // Whatever the run says when it stops is answered.
    const bool ended = WaitUntil(
        [&] {
            if (!S().Exists(run)) return true;
            const ClientWindow box = WaitForWindowOtherThan({m_main.id, run.id}, std::chrono::milliseconds(100));
            if (box) {
                S().Shot("after-stop");
                S().Key("Return");
                S().WaitUntilClosed(box, std::chrono::seconds(2));
            }
            return false;
        },
        std::chrono::seconds(5));
    EXPECT_TRUE(ended) << "the run went on after STOP";
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(5));
    S().Shot("stopped");
    EXPECT_TRUE(SettleAfter(run));
    EXPECT_TRUE(S().SpoolFiles().empty()) << S().SpoolFiles().size() << " spool files left";
}

TEST_F(RunOnDisplay, DuringARunMenusKeysAndDragsDoNothing) {
    const ScreenImage before = S().Grab();
    SetRealisations("1001");
    const ClientWindow run = StartRun();
    ASSERT_TRUE(run);
    const ScreenRect main = S().ClientRect(m_main);
    const std::set<unsigned long> open = {m_main.id, run.id};
    // The File menu's title, Ctrl+N (File New), F1 and Simulate > Run again.
    S().Click(main.x + 35, main.y + 10);
    S().Shot("menu-clicked");
    EXPECT_EQ(S().Popup().width, 0) << "a menu opened";
    S().Key("Escape");
    S().Key("ctrl+n");
    S().Key("F1");
    S().Key("alt+s");
    S().Key("r");
    // Phase 1 dragged 150 pixels to the right.
    S().Drag(main.x + 257, main.y + 385, main.x + 407, main.y + 385);
    S().Shot("dragged");
    EXPECT_FALSE(WaitForWindowOtherThan(open, std::chrono::milliseconds(500))) << "a command ran during the run";
    EXPECT_EQ(RunDialogs(), 1);
    S().ClickControl(run, IDD_RUN_PROGRESS, CRunProgressIds::IDC_STOP);
    WaitUntil(
        [&] {
            if (!S().Exists(run)) return true;
            if (WaitForWindowOtherThan(open, std::chrono::milliseconds(100))) S().Key("Return");
            return false;
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(SettleAfter(run));
    S().WaitForStillScreen();
    S().Shot("after-run");
    EXPECT_EQ(S().Grab().Area(Plan()), before.Area(Plan())) << "the plan changed";
    EXPECT_TRUE(S().SpoolFiles().empty());
}

TEST_F(RunOnDisplay, ThePlumeRunEndsAndItsLegendOpens) {
    MenuKeys({"alt+s", "p"});
    const ClientWindow settings = S().WaitForWindow("lume");
    ASSERT_TRUE(settings);
    // The contaminant from the combo box's list, by mouse.
    S().ClickControl(settings, IDD_PLUME, CPlumeIds::IDC_CONTAMINANTS);
    ASSERT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(3))) << "no list";
    S().Shot("contaminant-list");
    const ScreenRect list = S().Popup();
    S().Click(list.x + 30, list.y + 10);
    EXPECT_TRUE(WaitUntil([&] { return S().Popup().width == 0; }, std::chrono::seconds(3))) << "the list stayed";
    TypeInto(settings, IDD_PLUME, CPlumeIds::IDC_YEAR, "100");
    S().Shot("plume-settings");
    S().Key("Return");
    const ClientWindow run = S().WaitForWindow(kRunTitle);
    ASSERT_TRUE(run);
    S().Shot("plume-run");
    WaitUntil(
        [&] {
            if (!S().Exists(run)) return true;
            if (const ClientWindow box = WaitForEndOfRun(run, std::chrono::milliseconds(200))) {
                S().Shot("plume-box");
                S().Key("Return");
                S().WaitUntilClosed(box, std::chrono::seconds(2));
            }
            return false;
        },
        std::chrono::seconds(120));
    EXPECT_TRUE(SettleAfter(run));
    S().WaitForStillScreen();
    S().Shot("plume");
    MenuKeys({"alt+s", "l"});
    const ClientWindow legend = S().WaitForWindow("concentration plume");
    ASSERT_TRUE(legend) << "the plume legend is not open to the user";
    S().Shot("legend");
    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(legend));
    EXPECT_TRUE(S().SpoolFiles().empty());
}

}  // namespace
