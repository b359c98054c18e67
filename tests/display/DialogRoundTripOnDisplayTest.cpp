// What a user types into a dialog is there again after OK and gone after Cancel, read back
// through the window: for every kind of field a dialog has (plain number or name, distribution
// box, combo box, check box, radio button), a change, OK, the dialog opened again and the field
// read; then another change, Cancel, opened again and read. A new dialog is one row of kDialogs.
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "resources/AquiferIds.h"
#include "resources/BarrierIds.h"
#include "resources/DistributionIds.h"
#include "resources/DrainageIds.h"
#include "resources/PathwayIds.h"
#include "resources/PhaseInputIds.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"
#include "resources/SiteIds.h"
#include "tests/display/FieldsOnDisplay.h"
#include "tests/display/ProgramOnDisplay.h"

namespace {

using K = FieldKind;

struct RoundTripCase {
    const char* name;
    std::vector<std::string> menu;  // keys of the menu command; none: phase view link `link`
    int link;
    const char* title;
    unsigned templateId;
    std::vector<FieldCase> fields;
    // A dialog opened from a box of another one (a double-click on `via` of the dialog the menu
    // or link opens), which stays open meanwhile.
    int via = 0;
    unsigned viaTemplate = 0;
    const char* viaTitle = nullptr;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

const std::vector<RoundTripCase> kDialogs = {
    {"ResizePerimeter",
     {"alt+e", "r"},
     -1,
     "perimeter",
     IDD_PERIMETER,
     {{K::Text, CPerimeterIds::IDC_WIDTH, "2900", "", "3100"}}},
    {"EditPhase",
     {"alt+p", "e", "@", "Return"},
     -1,
     "Phase properties",
     IDD_PHASE,
     {{K::Text, CPhaseIds::IDC_NAME, "Cell B", "", "Cell C"}, {K::Text, CPhaseIds::IDC_TIME_OFFSET, "3", "", "9"}}},
    {"EditReceptor",
     {"alt+p", "Right", "e"},
     -1,
     "Receptor",
     IDD_RECEPTOR,
     {{K::Text, CReceptorIds::IDC_NAME, "Well 7", "", "Well 8"}, {K::Text, CReceptorIds::IDC_X, "610", "", "620"}}},
    {"ProjectInfo",
     {"alt+o", "Return"},
     -1,
     "Project",
     IDD_PROJECT_INFO,
     {{K::Text, CProjectInfoIds::IDC_TITLE, "Seen on X", "", "Not kept"},
      {K::Text, CProjectInfoIds::IDC_AUTHOR, "A Tester", "", "B Tester"}}},
    {"TimeSlices",
     {"alt+o", "t"},
     -1,
     "Time",
     IDD_TIMESLICES,
     {{K::Radio, CTimeslicesIds::IDC_USER_YEARS, "", "", "", CTimeslicesIds::IDC_PRESET_2},
      {K::Text, CTimeslicesIds::IDC_YEAR_1, "40", "", "45"}}},
    {"Preferences",
     {"alt+o", "Up", "Return"},
     -1,
     "Preferences",
     IDD_PREFERENCES,
     {{K::Check, CPreferencesIds::IDC_DETERMINISTIC},
      {K::Check, CPreferencesIds::IDC_AQUIFER_DECAY},
      {K::Check, CPreferencesIds::IDC_DETAILED_TIME_GRID},
      {K::Text, CPreferencesIds::IDC_REALISATIONS, "20", "", "30"}}},
    {"Infiltration",
     {},
     0,
     "Infiltration",
     IDD_INFILTRATION,
     // The check box right after Tab out of a distribution box, whose "..." button goes away
     // with the focus while the click is on its way.
     {{K::Text, CInfiltrationIds::IDC_CHANGE_YEAR, "25", "", "27"},
      {K::Distribution, CInfiltrationIds::IDC_EARLY, "UNIFORM(100,200)", "", "SINGLE(5)"},
      {K::Check, CInfiltrationIds::IDC_RAMP}}},
    {"Geometry",
     {},
     1,
     "geometry",
     IDD_GEOMETRY,
     {{K::Text, CGeometryIds::IDC_CELL_LENGTH, "110", "", "120"},
      {K::Distribution, CGeometryIds::IDC_WASTE_THICKNESS, "UNIFORM(16,20)", "", "SINGLE(12)"}}},
    {"Inventory", {}, 2, "inventory", IDD_INVENTORY, {{K::Check, CInventoryIds::IDC_HOURLY}}},
    {"Drainage",
     {},
     3,
     "Drainage",
     IDD_DRAINAGE,
     // The head given directly greys the drainage types; once it is not, they take a click.
     {{K::Check, CDrainageIds::IDC_HEAD_GIVEN},
      {K::Radio, CDrainageIds::IDC_KIND_PIPED, "", "", "", CDrainageIds::IDC_KIND_BLANKET}}},
    {"UnsaturatedZone",
     {},
     5,
     "Unsaturated",
     IDD_UNSATURATED_ZONE,
     {{K::Radio, CUnsaturatedZoneIds::IDC_TYPE_2, "", "", "", CUnsaturatedZoneIds::IDC_TYPE_1},
      {K::Text, CUnsaturatedZoneIds::IDC_NAME, "Till", "", "Clay"},
      {K::Distribution, CUnsaturatedZoneIds::IDC_CONDUCTIVITY, "SINGLE(4e-07)", "", "SINGLE(6e-07)"}}},
    {"VerticalPathway", {}, 6, "Vertical", IDD_VERTICAL_PATHWAY, {{K::Check, CVerticalPathwayIds::IDC_PRESENT}}},
    {"Aquifer",
     {},
     7,
     "Aquifer",
     IDD_AQUIFER,
     {{K::Check, CAquiferIds::IDC_CALCULATE_MIXING}, {K::Text, CAquiferIds::IDC_NAME, "Gravel", "", "Chalk"}}},
    // The distribution dialog behind the waste thickness box of the geometry.
    {"Distribution",
     {},
     1,
     "istribution",
     IDD_DISTRIBUTION,
     {{K::Combo, CDistributionIds::IDC_TYPE}},
     CGeometryIds::IDC_WASTE_THICKNESS,
     IDD_GEOMETRY,
     "geometry"},
};

class DialogRoundTrip : public ProgramOnDisplay, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    // The dialog the row opens (through its menu command or link) or that it opens from.
    ClientWindow OpenFirst(const char* title) {
        const RoundTripCase& c = GetParam();
        if (c.menu.empty())
            ClickPhaseLink(c.link);
        else
            MenuKeys(c.menu);
        ClientWindow d;
        WaitUntil(
            [&] {
                d = S().FindWindow(title);
                return d && d.id != m_main.id;
            },
            std::chrono::seconds(10));
        S().WaitForStillScreen(std::chrono::seconds(2));
        return d;
    }
    ClientWindow Open(const std::string& step) {
        const RoundTripCase& c = GetParam();
        ClientWindow d;
        if (c.via) {
            if (!m_under) m_under = OpenFirst(c.viaTitle);
            EXPECT_TRUE(m_under) << c.viaTitle << " did not open";
            if (!m_under) return {};
            d = NewWindowAfter([&] {
                const ScreenRect box = S().ControlRect(m_under, c.viaTemplate, c.via);
                S().Click(box.x + 10, box.CentreY());
                S().Click(box.x + 10, box.CentreY());
            });
            S().WaitForStillScreen(std::chrono::seconds(2));
        } else {
            d = OpenFirst(c.title);
        }
        S().Shot(step);
        EXPECT_TRUE(d) << c.name << " did not open for " << step;
        return d;
    }
    // After OK or Cancel: what the dialog opens meanwhile and next (the justification) is
    // answered with Return until only the windows from before are left.
    void Close(const ClientWindow& d, int button, const std::string& how) {
        S().ClickControl(d, GetParam().templateId, button);
        std::set<unsigned long> known = {m_main.id, d.id};
        if (m_under) known.insert(m_under.id);
        for (int round = 0; round < 4; ++round) {
            const ClientWindow next = WaitForWindowOtherThan(known, std::chrono::seconds(2));
            if (!next) break;
            S().Shot("after-" + how + "-" + next.title);
            S().Key("Return");
            S().WaitUntilClosed(next, std::chrono::seconds(3));
        }
        EXPECT_TRUE(S().WaitUntilClosed(d)) << GetParam().name << " stayed open after " << how;
        S().Shot("closed-by-" + how);
    }
    std::vector<FieldLook> ReadAll(const ClientWindow& d) {
        std::vector<FieldLook> looks;
        for (const FieldCase& f : GetParam().fields) looks.push_back(ReadField(S(), d, GetParam().templateId, f));
        return looks;
    }
    ClientWindow m_under;
};

TEST_P(DialogRoundTrip, WhatIsTypedIsKeptByOkAndDroppedByCancel) {
    const RoundTripCase& c = GetParam();
    const std::vector<FieldCase>& fields = c.fields;

    ClientWindow d = Open("open");
    ASSERT_TRUE(d);
    const std::vector<FieldLook> before = ReadAll(d);
    // One change after the other, as a user makes them, and only then read.
    for (const FieldCase& f : fields) ChangeField(S(), d, c.templateId, f, true);
    const std::vector<FieldLook> changed = ReadAll(d);
    S().Shot("changed");
    Close(d, IDOK, "ok");

    d = Open("open-after-ok");
    ASSERT_TRUE(d);
    const std::vector<FieldLook> afterOk = ReadAll(d);
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldCase& f = fields[i];
        const std::string what = std::string(KindName(f.kind)) + " " + std::to_string(f.control);
        if (f.kind == K::Text || f.kind == K::Distribution) {
            EXPECT_EQ(afterOk[i].text, f.shown.empty() ? f.kept : f.shown) << "OK dropped the " << what;
        } else {
            EXPECT_NE(changed[i], before[i]) << "a click did not change the " << what;
            EXPECT_EQ(afterOk[i], changed[i]) << "OK dropped the " << what;
        }
    }
    for (const FieldCase& f : fields) ChangeField(S(), d, c.templateId, f, false);
    S().Shot("changed-again");
    Close(d, IDCANCEL, "cancel");

    d = Open("open-after-cancel");
    ASSERT_TRUE(d);
    const std::vector<FieldLook> afterCancel = ReadAll(d);
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(afterCancel[i], afterOk[i])
            << "Cancel kept the change of " << KindName(fields[i].kind) << " " << fields[i].control;
    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(d));
    CloseOthers();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogRoundTrip, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<RoundTripCase>& i) { return std::string(i.param.name); });

}  // namespace
