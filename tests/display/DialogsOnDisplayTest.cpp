// Every dialog reachable from the menus and the phase view, opened and closed as a user does it
// on a real display: a click on OK and on Cancel, Escape, Return and the window manager's close
// box; a value typed into one of its fields is there again after OK and gone after Cancel.
// A new dialog is one row of kDialogs.
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "resources/AquiferIds.h"
#include "resources/DrainageIds.h"
#include "resources/PathwayIds.h"
#include "resources/PhaseInputIds.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"
#include "resources/SiteIds.h"
#include "tests/display/MenuPathOnDisplay.h"
#include "tests/display/ProgramOnDisplay.h"

namespace {

struct DialogCase {
    const char* name;
    std::vector<std::string> menu;  // keys of the menu command; none: phase view link `link`
    int link;
    const char* title;
    unsigned templateId;
    int field = 0;  // 0: no field to type into
    const char* value = "";
    const char* shown = nullptr;                 // how the field shows the value again, if not as typed
    int enable = 0;                              // a control to click first that enables the field
    std::vector<std::string> beforeReturn = {};  // keys that take the focus off a push button
    bool cancel = true;                          // has a Cancel button
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

const std::vector<DialogCase> kDialogs = {
    {"About", {"alt+h", "a"}, -1, "About Kelmora", IDD_ABOUTBOX, 0, "", nullptr, 0, {}, false},
    {"PrintSetup", {"alt+f", "Up", "Up", "Up", "Return"}, -1, "Page", 30730},
    {"ResizePerimeter", {"alt+e", "r"}, -1, "perimeter", IDD_PERIMETER, CPerimeterIds::IDC_WIDTH, "2900"},
    {"Language", {"alt+e", "l"}, -1, "Language", IDD_LANGUAGE},
    {"ViewJustification", {"alt+v", "j"}, -1, "Justification", IDD_JUSTIFICATION},
    {"ChoosePhase", {"alt+p", "e"}, -1, "Choose a phase", IDD_SELECT_PHASE},
    {"EditPhase", {"alt+p", "e", "@", "Return"}, -1, "Phase properties", IDD_PHASE, CPhaseIds::IDC_TIME_OFFSET, "3"},
    {"EditReceptor", {"alt+p", "Right", "e"}, -1, "Receptor", IDD_RECEPTOR, CReceptorIds::IDC_NAME, "Well 7"},
    {"ProjectInfo", {"alt+o", "Return"}, -1, "Project", IDD_PROJECT_INFO, CProjectInfoIds::IDC_TITLE, "Seen on X"},
    {"TimeSlices",
     {"alt+o", "t"},
     -1,
     "Time",
     IDD_TIMESLICES,
     CTimeslicesIds::IDC_YEAR_1,
     "40",
     nullptr,
     CTimeslicesIds::IDC_USER_YEARS},
    {"Preferences",
     {"alt+o", "Up", "Return"},
     -1,
     "Preferences",
     IDD_PREFERENCES,
     CPreferencesIds::IDC_REALISATIONS,
     "20"},
    {"Infiltration", {}, 0, "Infiltration", IDD_INFILTRATION, CInfiltrationIds::IDC_CHANGE_YEAR, "25"},
    {"Geometry", {}, 1, "geometry", IDD_GEOMETRY, CGeometryIds::IDC_WASTE_THICKNESS, "UNIFORM(16,20)"},
    {"Inventory", {}, 2, "inventory", IDD_INVENTORY},
    {"Drainage", {}, 3, "Drainage", IDD_DRAINAGE, CDrainageIds::IDC_MANAGED_HEAD, "0.5", "SINGLE(0.5)"},
    {"EngineeredBarrier", {}, 4, "Barrier", IDD_EBS, 0, "", nullptr, 0, {"Tab"}},
    {"UnsaturatedZone", {}, 5, "Unsaturated", IDD_UNSATURATED_ZONE, CUnsaturatedZoneIds::IDC_NAME, "Till"},
    {"VerticalPathway", {}, 6, "Vertical", IDD_VERTICAL_PATHWAY, CVerticalPathwayIds::IDC_NAME, "Sandstone"},
    {"Aquifer", {}, 7, "Aquifer", IDD_AQUIFER, CAquiferIds::IDC_NAME, "Gravel"},
};

class DialogOnDisplay : public ProgramOnDisplay, public ::testing::WithParamInterface<DialogCase> {
protected:
    ClientWindow Open(const std::string& step) {
        const DialogCase& c = GetParam();
        ClientWindow d;
        // A click or key that is lost is given once more.
        for (int attempt = 0; attempt < 2 && !d; ++attempt) {
            if (attempt) {
                S().Shot("again-" + step);
                CloseMenus(S());
            }
            if (c.menu.empty())
                ClickPhaseLink(c.link);
            else
                MenuKeys(c.menu);
            WaitUntil(
                [&] {
                    d = S().FindWindow(c.title);
                    return d && d.id != m_main.id;
                },
                std::chrono::seconds(attempt ? 10 : 5));
            if (d.id == m_main.id) d = {};
        }
        S().WaitForStillScreen(std::chrono::seconds(2));
        S().Shot(step);
        EXPECT_TRUE(d) << c.name << " did not open for " << step;
        if (d) {
            const unsigned long owner = S().TransientFor(d);
            std::string ownerTitle;
            for (const ClientWindow& w : S().Windows())
                if (w.id == owner) ownerTitle = w.title;
            EXPECT_EQ(owner, m_main.id) << "a dialog belongs to the main window, not to " << ownerTitle << " (" << step
                                        << ")";
        }
        return d;
    }
    void ExpectClosed(const ClientWindow& d, const std::string& how) {
        EXPECT_TRUE(SettleAfter(d)) << GetParam().name << " stayed open after " << how;
        S().Shot("closed-by-" + how);
        CloseOthers();
    }
};

TEST_P(DialogOnDisplay, OpensAndCloses) {
    const DialogCase& c = GetParam();
    ClientWindow d = Open("open-for-ok");
    ASSERT_TRUE(d);
    if (c.enable) S().ClickControl(d, c.templateId, c.enable);
    if (c.field) {
        TypeInto(d, c.templateId, c.field, c.value);
        S().Shot("typed");
    }
    S().ClickControl(d, c.templateId, IDOK);
    ExpectClosed(d, "ok");

    if (c.cancel) {
        d = Open("open-for-cancel");
        ASSERT_TRUE(d);
        if (c.field) {
            S().ClickControl(d, c.templateId, c.field);
            EXPECT_EQ(FocusedText(), c.shown ? c.shown : c.value) << "OK kept the typed value";
            S().Key("ctrl+a");
            S().Type("9");
        }
        S().ClickControl(d, c.templateId, IDCANCEL);
        ExpectClosed(d, "cancel");
    }

    d = Open("open-for-escape");
    ASSERT_TRUE(d);
    if (c.field) {
        S().ClickControl(d, c.templateId, c.field);
        EXPECT_EQ(FocusedText(), c.shown ? c.shown : c.value) << "Cancel dropped what was typed";
    }
    S().Key("Escape");
    ExpectClosed(d, "escape");

    d = Open("open-for-return");
    ASSERT_TRUE(d);
    Keys(c.beforeReturn);
    S().Key("Return");
    ExpectClosed(d, "return");

    d = Open("open-for-close-box");
    ASSERT_TRUE(d);
    S().ClickCloseBox(d);
    ExpectClosed(d, "close-box");
}

INSTANTIATE_TEST_SUITE_P(Menus, DialogOnDisplay, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& i) { return std::string(i.param.name); });

}  // namespace
