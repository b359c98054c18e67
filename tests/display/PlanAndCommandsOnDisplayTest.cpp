// The plan and the commands on a real display: a plume from earlier inputs leaves the plan with
// the next run, and its legend is no longer offered once a drag cleared it; the view commands
// act on the plan or are greyed; the run dialog's close box stops the run; Alt and a letter
// right after the start opens its menu, also when the window manager sizes the window then.
#include <algorithm>

#include "platform/WinTypes.h"
#include "resources/PlumeIds.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"
#include "resources/ShellIds.h"
#include "tests/display/MenuPathOnDisplay.h"
#include "tests/display/PlanOnDisplay.h"
#include "tests/display/ProgramOnDisplay.h"

namespace {

constexpr const char* kRunTitle = "Kelmora calculation";

class PlanAndCommandsOnDisplay : public ProgramOnDisplay {
protected:
    // The part of the plan left of the phase view.
    ScreenRect Plan() {
        const ScreenRect main = S().ClientRect(m_main);
        return {main.x + 10, main.y + 40, 880, 600};
    }
    void SetRealisations(const std::string& count) {
        MenuKeys({"alt+o", "Up", "Return"});
        const ClientWindow d = S().WaitForWindow("Preferences");
        ASSERT_TRUE(d);
        TypeInto(d, IDD_PREFERENCES, CPreferencesIds::IDC_REALISATIONS, count);
        S().ClickControl(d, IDD_PREFERENCES, IDOK);
        ASSERT_TRUE(SettleAfter(d));
    }
    // Answers what the run shows at its end until its dialog has gone.
    bool RunEnds(const ClientWindow& run, std::chrono::seconds limit) {
        const bool ended = WaitUntil(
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
            limit);
        return ended && SettleAfter(run);
    }
    // Simulate > Contaminant Concentration Plumes of the first contaminant in year 100.
    void RunPlume() {
        MenuKeys({"alt+s", "p"});
        const ClientWindow settings = S().WaitForWindow("lume");
        ASSERT_TRUE(settings);
        // The first contaminant of the combo box's list.
        S().ClickControl(settings, IDD_PLUME, CPlumeIds::IDC_CONTAMINANTS);
        ASSERT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(3))) << "no list";
        const ScreenRect list = S().Popup();
        S().Click(list.x + 30, list.y + 10);
        ASSERT_TRUE(WaitUntil([&] { return S().Popup().width == 0; }, std::chrono::seconds(3)));
        TypeInto(settings, IDD_PLUME, CPlumeIds::IDC_YEAR, "100");
        S().Key("Return");
        const ClientWindow run = S().WaitForWindow(kRunTitle);
        ASSERT_TRUE(run);
        ASSERT_TRUE(RunEnds(run, std::chrono::seconds(120))) << "the plume run did not end";
        S().WaitForStillScreen();
        S().Shot("plume");
    }
};

TEST_F(PlanAndCommandsOnDisplay, TheNextRunTakesThePlumeOffThePlan) {
    const ScreenImage before = S().Grab();
    SetRealisations("20");
    RunPlume();
    ASSERT_NE(S().Grab().Area(Plan()), before.Area(Plan())) << "no plume on the plan";
    MenuKeys({"alt+s", "r"});
    const ClientWindow run = S().WaitForWindow(kRunTitle);
    ASSERT_TRUE(run);
    ASSERT_TRUE(RunEnds(run, std::chrono::seconds(60)));
    S().WaitForStillScreen();
    S().Shot("after-run");
    EXPECT_EQ(S().Grab().Area(Plan()), before.Area(Plan())) << "the plume is still drawn";
}

TEST_F(PlanAndCommandsOnDisplay, AfterADragThePlansMenuOffersNoPlume) {
    RunPlume();
    const ScreenRect main = S().ClientRect(m_main);
    // An empty spot of the plan, above the phases.
    const int emptyX = main.x + 500, emptyY = main.y + 150;
    S().Click(emptyX, emptyY, 3);
    ASSERT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(3)));
    S().Shot("menu-with-plume");
    const std::vector<int> withPlume = MenuTextRows(S().Grab(), S().Popup());
    S().Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return S().Popup().width == 0; }, std::chrono::seconds(3)));

    // Phase 1 dragged 150 pixels to the right.
    S().Drag(main.x + 257, main.y + 385, main.x + 407, main.y + 385);
    S().WaitForStillScreen();
    S().Shot("dragged");
    S().Click(emptyX, emptyY, 3);
    ASSERT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(3)));
    S().Shot("menu-after-drag");
    const std::vector<int> afterDrag = MenuTextRows(S().Grab(), S().Popup());
    auto black = [](const std::vector<int>& rows) {
        return std::count_if(rows.begin(), rows.end(), [](int g) { return g < 60; });
    };
    ASSERT_EQ(withPlume.size(), 8u) << "the eight commands of the plan's menu";
    ASSERT_EQ(afterDrag.size(), 8u);
    EXPECT_EQ(black(withPlume), 8) << "all eight offered with a plume";
    EXPECT_EQ(black(afterDrag), 6) << "Plume Legend and Redraw Plume still offered";
    // Plume Legend by its letter opens nothing.
    const ClientWindow legend = NewWindowAfter([&] { S().Key("l"); }, std::chrono::seconds(2));
    if (legend) S().Shot("legend");
    EXPECT_FALSE(legend) << "the legend opened for a plume that is gone";
    CloseOthers();
}

// Zoom In of the View menu right after the start: the plan is zoomed or the item is greyed
// (a greyed item takes no key, so its menu stays open).
TEST_F(PlanAndCommandsOnDisplay, ZoomAfterTheStartZoomsThePlanOrIsGreyed) {
    const ScreenImage before = S().Grab();
    MenuKeys({"alt+v", "z"});
    S().Key("i");
    S().WaitForStillScreen();
    S().Shot("zoom-in");
    const bool refused = S().Popup().width > 0;
    const bool zoomed = S().Grab().Area(Plan()) != before.Area(Plan());
    EXPECT_TRUE(refused || zoomed) << "Zoom In was chosen and did nothing";
    if (refused) {
        S().Key("Escape");
        S().Key("Escape");
    }
    // Once the plan is clicked, Zoom In acts on it.
    const ScreenRect main = S().ClientRect(m_main);
    S().Click(main.x + 500, main.y + 150);
    S().WaitForStillScreen();
    const ScreenImage clicked = S().Grab();
    MenuKeys({"alt+v", "z"});
    S().Key("i");
    S().WaitForStillScreen();
    S().Shot("zoom-in-after-click");
    EXPECT_EQ(S().Popup().width, 0);
    EXPECT_NE(S().Grab().Area(Plan()), clicked.Area(Plan())) << "the plan did not zoom";
}

// Zoom In and Zoom Out of the View menu and of the plan's own menu at each level from the
// widest (1) to the closest (8): greyed where the level is at its end, and only there.
TEST_F(PlanAndCommandsOnDisplay, EachZoomItemIsGreyedWhereTheLevelIsAtItsEnd) {
    const ScreenRect main = S().ClientRect(m_main);
    // A spot of the plan off the phases and the points at every level.
    const int emptyX = main.x + 620, emptyY = main.y + 560;
    S().Click(emptyX, emptyY);
    S().WaitForStillScreen();
    // Black (enabled) or not, Zoom In and Zoom Out, in the plan's menu and in View > Zoom.
    auto zoomStates = [&](const std::string& level) {
        std::vector<bool> states;
        S().Click(emptyX, emptyY, 3);
        EXPECT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(3))) << "no plan menu";
        S().WaitForStillScreen(std::chrono::seconds(2));
        S().Shot("plan-menu-" + level);
        const std::vector<int> plan = MenuTextRows(S().Grab(), S().Popup());
        EXPECT_EQ(plan.size(), 8u) << "the plan's menu at level " << level;
        for (size_t i = 0; i < 2 && i < plan.size(); ++i) states.push_back(plan[i] < 60);
        S().Key("Escape");
        WaitUntil([&] { return S().Popup().width == 0; }, std::chrono::seconds(3));
        // View > Zoom by the mouse, which rests on the Zoom row, so no row of its menu is lit.
        const std::vector<MenuRow> titles = WindowMenuTitles(S(), m_main);
        EXPECT_GE(titles.size(), 3u);
        if (titles.size() < 3) return states;
        S().Click(titles[2].rect.CentreX(), titles[2].rect.CentreY());
        ScreenRect view;
        EXPECT_TRUE(WaitUntil([&] { return (view = S().Popup()).width > 0; }, std::chrono::seconds(3)));
        S().WaitForStillScreen(std::chrono::seconds(2));
        const std::vector<MenuRow> items = MenuRows(S().Grab(), view);
        EXPECT_GE(items.size(), 2u) << "the View menu";
        if (items.size() >= 2) {
            S().MoveTo(items[1].rect.x + 20, items[1].rect.CentreY());
            ScreenRect zoom;
            WaitUntil([&] { return (zoom = S().Popup()).width > 0 && zoom.x > view.x + 20; }, std::chrono::seconds(3));
            S().WaitForStillScreen(std::chrono::seconds(2));
            S().Shot("view-zoom-" + level);
            const std::vector<int> rows = MenuTextRows(S().Grab(), zoom);
            EXPECT_EQ(rows.size(), 2u) << "View > Zoom at level " << level;
            for (size_t i = 0; i < 2 && i < rows.size(); ++i) states.push_back(rows[i] < 60);
        }
        CloseMenus(S());
        return states;
    };
    // From the starting level 2: out to 1, then in to 4 and 8.
    struct Step {
        const char* level;
        const char* key;           // of the plan's menu that leads to the level
        std::vector<bool> states;  // plan: in, out; view: in, out
    };
    const Step steps[] = {
        {"2", nullptr, {true, true, true, true}}, {"1", "o", {true, false, true, false}},
        {"2", "i", {true, true, true, true}},     {"4", "i", {true, true, true, true}},
        {"8", "i", {false, true, false, true}},
    };
    for (const Step& step : steps) {
        if (step.key) {
            S().Click(emptyX, emptyY, 3);
            ASSERT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(3)));
            S().Key(step.key);
            WaitUntil([&] { return S().Popup().width == 0; }, std::chrono::seconds(3));
            S().WaitForStillScreen();
        }
        EXPECT_EQ(zoomStates(step.level), step.states) << "at level " << step.level;
    }
}

// The plan keeps its points in sight while a run goes on: the receptor (with its name) and the
// phases' own points are drawn during a run where they were before it.
TEST_F(PlanAndCommandsOnDisplay, ThePlansPointsStayInSightDuringARun) {
    SetRealisations("1001");
    S().MoveTo(1596, 996);
    S().WaitForStillScreen();
    const ScreenRect main = S().ClientRect(m_main);
    // Borehole BH4, the receptor, with its name, and the own point of phase 3 beside the phase.
    const ScreenRect receptor{main.x + 834, main.y + 376, 112, 24};
    const ScreenRect ownPoint{main.x + 655, main.y + 381, 12, 12};
    const ScreenImage before = S().Grab();
    S().Shot("before-run");
    MenuKeys({"alt+s", "r"});
    const ClientWindow run = S().WaitForWindow(kRunTitle);
    ASSERT_TRUE(run);
    ASSERT_TRUE(WaitUntil([&] { return !S().SpoolFiles().empty(); }, std::chrono::seconds(10))) << "no run";
    S().WaitForStillScreen(std::chrono::seconds(2));
    const ScreenImage during = S().Grab();
    S().Shot("during-run");
    const bool running = S().Exists(run);
    EXPECT_EQ(during.Area(receptor), before.Area(receptor)) << "the receptor is not drawn during the run";
    EXPECT_EQ(during.Area(ownPoint), before.Area(ownPoint)) << "the phase's point is not drawn during the run";
    if (running) S().ClickControl(run, IDD_RUN_PROGRESS, CRunProgressIds::IDC_STOP);
    EXPECT_TRUE(running) << "the run ended before it was looked at";
    ASSERT_TRUE(RunEnds(run, std::chrono::seconds(30)));
}

TEST_F(PlanAndCommandsOnDisplay, TheRunDialogsCloseBoxStopsTheRun) {
    SetRealisations("1001");
    MenuKeys({"alt+s", "r"});
    const ClientWindow run = S().WaitForWindow(kRunTitle);
    ASSERT_TRUE(run);
    WaitUntil([&] { return !S().SpoolFiles().empty(); }, std::chrono::seconds(10));
    S().Shot("running");
    S().ClickCloseBox(run);
    const bool ended = RunEnds(run, std::chrono::seconds(5));
    S().Shot("closed");
    EXPECT_TRUE(ended) << "the run went on after its close box";
    if (!ended && S().Exists(run)) {
        S().ClickControl(run, IDD_RUN_PROGRESS, CRunProgressIds::IDC_STOP);
        RunEnds(run, std::chrono::seconds(10));
    }
    EXPECT_TRUE(S().SpoolFiles().empty());
}

// Each menu by its letter, the first thing after the start. The window manager may put the
// window at its size only after that key (the start's maximise arriving late); the menu stays.
TEST_F(PlanAndCommandsOnDisplay, AltAndALetterRightAfterTheStartOpensItsMenu) {
    S().Key("alt+f");
    ASSERT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(1))) << "Alt+F opened nothing";
    const ScreenRect file = S().Popup();
    S().Shot("file");
    ASSERT_TRUE(SetMaximised(m_main, false));
    WaitUntil([&] { return S().ClientRect(m_main).width < 1500; }, std::chrono::seconds(3));
    S().WaitForStillScreen();
    S().Shot("window-sized");
    EXPECT_EQ(S().Popup().width, file.width) << "the File menu went when the window took its size";
    S().Key("Escape");
    SetMaximised(m_main, true);
    S().WaitForStillScreen();
    for (const char* key : {"alt+e", "alt+v", "alt+p", "alt+c", "alt+s", "alt+o", "alt+w", "alt+h"}) {
        S().Key(key);
        EXPECT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(1))) << key;
        S().Key("Escape");
        WaitUntil([&] { return S().Popup().width == 0; }, std::chrono::seconds(1));
    }
}

}  // namespace
