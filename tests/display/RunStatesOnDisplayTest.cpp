// Which result commands a user can reach after each kind of run of demo.kmr, and after what
// makes results stale (an accepted edit, a phase dragged on the plan), read from the Results
// menu on the screen; and STOP: a run too long to end by itself is seen going, stops without
// its warnings box, and leaves the Results menu greyed as before.
#include <string>

#include "platform/WinTypes.h"
#include "resources/PhaseInputIds.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"
#include "resources/ShellIds.h"
#include "tests/display/ResultsMenuOnDisplay.h"
#include "tests/display/RunsOnDisplay.h"

namespace {

constexpr const char* kNoResults = "Results 0";
// demo.kmr has a vertical pathway and liners with a mineral layer, so a full run offers all
// but the maximum head, which only a head run has.
constexpr const char* kFullRun = "Results 1 | 11111 | conc 11111 | hydr 0111111 | time 11 | export 1111";
[[maybe_unused]] constexpr const char* kHeadRun = "Results 1 | 01011 | conc - | hydr 1000000 | time - | export 1000";
constexpr const char* kHydraulicsRun = "Results 1 | 01011 | conc - | hydr 0110011 | time - | export 1000";

class RunStatesOnDisplay : public RunsOnDisplay {
protected:
    std::string Menu(const std::string& step) {
        const std::string states = ReadResultsMenu(S(), m_main);
        S().Shot("menu-" + step);
        return states;
    }
};

// demo.kmr's heads are managed, which a head-only run refuses; kHeadRun waits for a model
// with a drainage design.
TEST_F(RunStatesOnDisplay, AHydraulicsRunOffersOnlyItsResults) {
    EXPECT_EQ(Menu("at-start"), kNoResults);
    SetPreferences("20", {});
    RunToEnd({"alt+s", "Down", "Return"});
    EXPECT_EQ(Menu("hydraulics"), kHydraulicsRun);
}

TEST_F(RunStatesOnDisplay, AMonteCarloRunOffersAllResultsUntilAnEditChangesTheModel) {
    SetPreferences("20", {});
    RunToEnd({"alt+s", "r"});
    EXPECT_EQ(Menu("monte-carlo"), kFullRun);

    // Cancel keeps the results; OK with the change year changed makes them stale.
    for (const int button : {IDCANCEL, IDOK}) {
        ClickPhaseLink(0);
        const ClientWindow d = S().WaitForWindow("Infiltration");
        ASSERT_TRUE(d);
        S().WaitForStillScreen(std::chrono::seconds(2));
        TypeInto(d, IDD_INFILTRATION, CInfiltrationIds::IDC_CHANGE_YEAR, "25");
        S().Key("Tab");
        S().ClickControl(d, IDD_INFILTRATION, button);
        ASSERT_TRUE(SettleAfter(d));
        EXPECT_EQ(Menu(button == IDOK ? "after-edit" : "after-cancel"), button == IDOK ? kNoResults : kFullRun);
    }
}

TEST_F(RunStatesOnDisplay, ADeterministicRunOffersAllResultsUntilAPhaseIsDragged) {
    SetPreferences("20", {CPreferencesIds::IDC_DETERMINISTIC});
    RunToEnd({"alt+s", "r"});
    EXPECT_EQ(Menu("deterministic"), kFullRun);
    const ScreenRect main = S().ClientRect(m_main);
    S().Drag(main.x + 257, main.y + 385, main.x + 307, main.y + 385);
    S().WaitForStillScreen();
    EXPECT_EQ(Menu("after-drag"), kNoResults);
}

// 1001 realisations on the detailed time grid take far longer than the few seconds before STOP.
TEST_F(RunStatesOnDisplay, StopEndsALongRunWithoutResults) {
    SetPreferences("1001", {CPreferencesIds::IDC_DETAILED_TIME_GRID});
    MenuKeys({"alt+s", "r"});
    const ClientWindow run = S().WaitForWindow(kRunTitle);
    ASSERT_TRUE(run);
    ASSERT_TRUE(WaitUntil([&] { return !S().SpoolFiles().empty(); }, std::chrono::seconds(20))) << "no run began";
    // The realisation counter goes on: the dialog's picture changes from one second to the next.
    const ScreenRect dialog = S().ClientRect(run);
    const ScreenRect text{dialog.x, dialog.y, dialog.width, dialog.height / 2};
    const std::vector<unsigned> first = S().Grab().Area(text);
    S().Shot("running");
    EXPECT_TRUE(WaitUntil([&] { return S().Grab().Area(text) != first; }, std::chrono::seconds(3)))
        << "the progress did not move";
    S().Shot("running-on");
    S().ClickControl(run, IDD_RUN_PROGRESS, CRunProgressIds::IDC_STOP);
    const auto pressed = std::chrono::steady_clock::now();
    ClientWindow box;
    const bool closed = WaitUntil(
        [&] {
            box = WaitForWindowOtherThan({m_main.id, run.id}, std::chrono::milliseconds(50));
            return box || !S().Exists(run);
        },
        std::chrono::seconds(5));
    S().Shot("after-stop");
    EXPECT_TRUE(closed) << "the run went on after STOP";
    EXPECT_FALSE(box) << "a stopped run showed " << box.title;
    if (box) CloseOthers();
    EXPECT_TRUE(S().WaitUntilClosed(run, std::chrono::seconds(5)));
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(5));
    EXPECT_EQ(Menu("after-stop"), kNoResults) << "a stopped run left results";
    EXPECT_TRUE(S().SpoolFiles().empty()) << S().SpoolFiles().size() << " spool files left";
}

}  // namespace
