// What a user types into a dialog is there again after OK and gone after Cancel, read back
// through the window: for every field of every dialog that takes input (plain number or name,
// distribution box, combo box, check box, radio button), a change, OK, the dialog opened again
// and the field read; then another change, Cancel, opened again and read. A new dialog is one
// row of kDialogs.
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/DialogTemplate.h"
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
#include "tests/display/ScreenText.h"

namespace {

using K = FieldKind;

struct RoundTripCase {
    const char* name;
    std::vector<std::string> menu;  // keys of the menu command; none: phase view link `link`
    int link;
    const char* title;
    unsigned templateId;
    std::vector<FieldCase> fields;
    std::vector<int> untouched;
    // A dialog opened from a box of another one (a double-click on `via` of the dialog the menu
    // or link opens), which stays open meanwhile.
    int via = 0;
    unsigned viaTemplate = 0;
    const char* viaTitle = nullptr;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

using Ph = CPhaseIds;
using Re = CReceptorIds;
using Pi = CProjectInfoIds;
using Ts = CTimeslicesIds;
using Pr = CPreferencesIds;
using In = CInfiltrationIds;
using Ge = CGeometryIds;
using Iv = CInventoryIds;
using Dr = CDrainageIds;
using Uz = CUnsaturatedZoneIds;
using Vp = CVerticalPathwayIds;
using Aq = CAquiferIds;
using Di = CDistributionIds;

// Every field that takes input in the state the row's changes bring the dialog to. The changes
// are made top to bottom before OK and bottom to top before Cancel (after the list entries), so
// that a check box or radio button that greys fields comes after them and, undone, frees them
// again before they are typed into. `untouched` names the template's other input controls.
const std::vector<RoundTripCase> kDialogs = {
    {"ResizePerimeter",
     {"alt+e", "r"},
     -1,
     "perimeter",
     IDD_PERIMETER,
     {{K::Text, CPerimeterIds::IDC_WIDTH, "2900", "", "3100"},
      {K::Text, CPerimeterIds::IDC_HEIGHT, "2100", "", "2200"}},
     {}},
    {"EditPhase",
     {"alt+p", "e", "@", "Return"},
     -1,
     "Phase properties",
     IDD_PHASE,
     {{K::Text, Ph::IDC_NAME, "Cell B", "", "Cell C"},
      {K::Text, Ph::IDC_X, "690", "", "680"},
      {K::Text, Ph::IDC_Y, "1010", "", "1020"},
      {K::Text, Ph::IDC_LENGTH_X, "390", "", "380"},
      {K::Text, Ph::IDC_LENGTH_Y, "490", "", "480"},
      {K::Text, Ph::IDC_TIME_OFFSET, "3", "", "9"},
      {K::Text, Ph::IDC_PROVISION_YEARS, "70", "", "80"}},
     {}},
    {"EditReceptor",
     {"alt+p", "Right", "e"},
     -1,
     "Receptor",
     IDD_RECEPTOR,
     {{K::Text, Re::IDC_NAME, "Well 7", "", "Well 8"},
      {K::Text, Re::IDC_X, "2310", "", "2320"},
      {K::Text, Re::IDC_Y, "1010", "", "1020"}},
     {}},
    {"ProjectInfo",
     {"alt+o", "Return"},
     -1,
     "Project",
     IDD_PROJECT_INFO,
     {{K::Text, Pi::IDC_TITLE, "Seen on X", "", "Not kept"},
      {K::Text, Pi::IDC_SITE_NAME, "North tip", "", "South tip"},
      {K::Text, Pi::IDC_AUTHOR, "A Tester", "", "B Tester"},
      {K::Text, Pi::IDC_NOTES, "Notes kept", "", "Notes dropped"}},
     {}},
    {"TimeSlices",
     {"alt+o", "t"},
     -1,
     "Time",
     IDD_TIMESLICES,
     {{K::Radio, Ts::IDC_USER_YEARS, "", "", "", Ts::IDC_PRESET_2},
      {K::Text, Ts::IDC_YEAR_1, "40", "", "45"},
      {K::Text, Ts::IDC_YEAR_2, "150", "", "160"},
      {K::Text, Ts::IDC_YEAR_3, "600", "", "700"},
      {K::Text, Ts::IDC_YEAR_4, "3000", "", "4000"}},
     // The other presets are one radio group with the one chosen.
     {Ts::IDC_PRESET_1, Ts::IDC_PRESET_3}},
    {"Preferences",
     {"alt+o", "Up", "Return"},
     -1,
     "Preferences",
     IDD_PREFERENCES,
     {{K::Check, Pr::IDC_DETERMINISTIC},
      {K::Check, Pr::IDC_LINER_NO_SORPTION},
      {K::Check, Pr::IDC_LINER_DECAY},
      {K::Check, Pr::IDC_UNSATURATED_NO_SORPTION},
      {K::Check, Pr::IDC_UNSATURATED_DECAY},
      {K::Check, Pr::IDC_VERTICAL_NO_SORPTION},
      {K::Check, Pr::IDC_VERTICAL_DECAY},
      {K::Check, Pr::IDC_AQUIFER_NO_SORPTION},
      {K::Check, Pr::IDC_AQUIFER_DECAY},
      {K::Check, Pr::IDC_DETAILED_TIME_GRID},
      {K::Text, Pr::IDC_REALISATIONS, "20", "", "30"}},
     {}},
    {"Infiltration",
     {},
     0,
     "Infiltration",
     IDD_INFILTRATION,
     // Without the gradual change its late infiltration and years are greyed, as typed.
     {{K::Distribution, In::IDC_EARLY, "UNIFORM(210,290)", "", "SINGLE(5)"},
      {K::Distribution, In::IDC_INFILTRATION, "UNIFORM(60,140)", "", "SINGLE(6)"},
      {K::Text, In::IDC_CHANGE_YEAR, "25", "", "27"},
      {K::Distribution, In::IDC_LATE, "UNIFORM(160,240)", "", "SINGLE(7)", 0, true},
      {K::Text, In::IDC_RAMP_START, "300", "", "310", 0, true},
      {K::Text, In::IDC_RAMP_END, "900", "", "950", 0, true},
      {K::Check, In::IDC_RAMP}},
     {}},
    {"Geometry",
     {},
     1,
     "geometry",
     IDD_GEOMETRY,
     // The sides give the areas; a base area typed gives the length back from the width.
     {{K::Text, Ge::IDC_CELL_LENGTH, "380", "375", "370"},
      {K::Text, Ge::IDC_CELL_WIDTH, "480", "", "470"},
      {K::Text, Ge::IDC_CELL_COUNT, "2", "", "3"},
      {K::Text, Ge::IDC_BASE_AREA, "18", "", "19"},
      {K::Text, Ge::IDC_TOP_AREA, "19.5", "", "20"},
      {K::Distribution, Ge::IDC_WASTE_THICKNESS, "UNIFORM(16,20)", "", "SINGLE(12)"},
      {K::Distribution, Ge::IDC_POROSITY, "UNIFORM(0.32,0.38)", "", "SINGLE(0.3)"},
      {K::Distribution, Ge::IDC_WASTE_DENSITY, "UNIFORM(0.9,1.2)", "", "SINGLE(1)"},
      {K::Distribution, Ge::IDC_FIELD_CAPACITY, "UNIFORM(0.26,0.34)", "", "SINGLE(0.3)"},
      {K::Distribution, Ge::IDC_BREAKOUT_HEAD, "SINGLE(15)", "", "SINGLE(16)"}},
     // The totals of all cells follow from one cell's.
     {Ge::IDC_TOTAL_BASE, Ge::IDC_TOTAL_TOP}},
    {"Inventory",
     {},
     2,
     "inventory",
     IDD_INVENTORY,
     // Chloride, an included contaminant of the first phase, with source depletion by the kappa
     // relation: exponential depletion greys the kappa relation, a fixed source the mean of draws.
     {{K::Entry, Iv::IDC_LIST, "", "", "", 5},
      {K::Text, Iv::IDC_KAPPA_C, "0.3", "", "0.4", 0, true},
      {K::Text, Iv::IDC_KAPPA_M, "0.01", "", "0.02", 0, true},
      {K::Check, Iv::IDC_EXPONENTIAL},
      {K::Text, Iv::IDC_DEPLETION_HALF_LIFE, "12", "", "14"},
      {K::Check, Iv::IDC_MEAN_OF_DRAWS},
      {K::Check, Iv::IDC_FIXED_SOURCE},
      {K::Check, Iv::IDC_ADD_BACKGROUND},
      {K::Distribution, Iv::IDC_BACKGROUND, "SINGLE(2)", "", "SINGLE(3)"},
      {K::Check, Iv::IDC_HOURLY},
      {K::Distribution, Iv::IDC_HOURLY_INFLOW, "SINGLE(0.5)", "", "SINGLE(0.7)"}},
     // Greyed for every contaminant of the database: the whole inventory, the kappa switch and
     // whether included (the Contaminant menu's), the name, the source concentration (the phase
     // view's); the half-lives while decay is off in the preferences.
     {Iv::IDC_TOTAL_INVENTORY, Iv::IDC_USE_KAPPA, Iv::IDC_INCLUDED, Iv::IDC_NAME, Iv::IDC_SOURCE,
      Iv::IDC_LINER_HALF_LIFE, Iv::IDC_UNSATURATED_HALF_LIFE, Iv::IDC_SATURATED_HALF_LIFE, Iv::IDC_AQUIFER_HALF_LIFE}},
    {"Drainage",
     {},
     3,
     "Drainage",
     IDD_DRAINAGE,
     // The head given directly greys the drainage design; once it is not, piped drainage.
     {{K::Distribution, Dr::IDC_MANAGED_HEAD, "TRIANGULAR(0.4,1,2)", "", "SINGLE(1)", 0, true},
      {K::Check, Dr::IDC_HEAD_GIVEN},
      {K::Radio, Dr::IDC_KIND_PIPED, "", "", "", Dr::IDC_KIND_BLANKET},
      {K::Text, Dr::IDC_FIRST_SLOPE, "50", "", "60"},
      {K::Radio, Dr::IDC_OPTION_SECOND, "", "", "", Dr::IDC_OPTION_FIRST},
      {K::Text, Dr::IDC_SPACING, "30", "", "40"},
      {K::Text, Dr::IDC_FAILURE, "0.1", "", "0.2"},
      {K::Text, Dr::IDC_SECOND_SLOPE, "100", "", "120"},
      {K::Distribution, Dr::IDC_PIPE_PARAM2, "SINGLE(0.001)", "", "SINGLE(0.002)"},
      {K::Text, Dr::IDC_PIPE_VALUE2, "1.5", "", "2"}},
     // Those of no drainage and of a drainage blanket, greyed for piped drainage.
     {Dr::IDC_KIND_NONE, Dr::IDC_PIPE_PARAM1, Dr::IDC_LAYOUT_FIRST, Dr::IDC_LAYOUT_CORNER, Dr::IDC_LAYOUT_LAST,
      Dr::IDC_DIAMETER}},
    {"UnsaturatedZone",
     {},
     5,
     "Unsaturated",
     IDD_UNSATURATED_ZONE,
     // Matrix and fissure flow grey the porosity of flow through the pore space.
     {{K::Text, Uz::IDC_NAME, "Till", "", "Clay"},
      {K::Distribution, Uz::IDC_POROSITY, "UNIFORM(0.26,0.34)", "", "SINGLE(0.3)", 0, true},
      {K::Distribution, Uz::IDC_CONDUCTIVITY, "SINGLE(4e-07)", "", "SINGLE(6e-07)"},
      {K::Radio, Uz::IDC_TYPE_2, "", "", "", Uz::IDC_TYPE_1},
      {K::Distribution, Uz::IDC_FLUX_LIMIT, "SINGLE(1e-08)", "", "SINGLE(2e-08)"},
      {K::Distribution, Uz::IDC_MATRIX_POROSITY, "SINGLE(0.2)", "", "SINGLE(0.25)"},
      {K::Distribution, Uz::IDC_FISSURE_POROSITY, "SINGLE(0.01)", "", "SINGLE(0.02)"}},
     // The thickness follows from the phase's geometry.
     {Uz::IDC_THICKNESS}},
    {"VerticalPathway",
     {},
     6,
     "Vertical",
     IDD_VERTICAL_PATHWAY,
     // Without the pathway its fields are greyed, as typed.
     {{K::Text, Vp::IDC_NAME, "Mudstone", "", "Siltstone", 0, true},
      {K::Distribution, Vp::IDC_THICKNESS, "UNIFORM(11,19)", "", "SINGLE(15)", 0, true},
      {K::Distribution, Vp::IDC_POROSITY, "UNIFORM(0.12,0.18)", "", "SINGLE(0.15)", 0, true},
      {K::Check, Vp::IDC_PRESENT}},
     {}},
    {"Aquifer",
     {},
     7,
     "Aquifer",
     IDD_AQUIFER,
     // A mixing zone given greys what calculates it; a Darcy flux given, what gives the flux.
     {{K::Text, Aq::IDC_NAME, "Gravel", "", "Chalk"},
      {K::Distribution, Aq::IDC_WIDTH, "TRIANGULAR(310,450,540)", "", "SINGLE(400)"},
      {K::Distribution, Aq::IDC_THICKNESS, "TRIANGULAR(11,15,19)", "", "SINGLE(15)", 0, true},
      {K::Distribution, Aq::IDC_VERTICAL_DISPERSIVITY, "SINGLE(0.03)", "", "SINGLE(0.04)", 0, true},
      {K::Check, Aq::IDC_CALCULATE_MIXING},
      {K::Distribution, Aq::IDC_MIXING_THICKNESS, "SINGLE(6)", "", "SINGLE(7)"},
      {K::Distribution, Aq::IDC_CONDUCTIVITY, "LOGUNIFORM(2e-05,0.0001)", "", "SINGLE(5e-05)", 0, true},
      {K::Distribution, Aq::IDC_GRADIENT, "UNIFORM(0.003,0.005)", "", "SINGLE(0.004)", 0, true},
      {K::Check, Aq::IDC_USE_DARCY_FLUX},
      {K::Distribution, Aq::IDC_DARCY_FLUX, "SINGLE(1e-07)", "", "SINGLE(2e-07)"},
      {K::Distribution, Aq::IDC_POROSITY, "UNIFORM(0.21,0.29)", "", "SINGLE(0.25)"}},
     // The path length follows from where the phase and the receptor are.
     {Aq::IDC_LENGTH}},
    // The distribution dialog behind the waste thickness box of the geometry: another type, then
    // its bounds.
    {"Distribution",
     {},
     1,
     "istribution",
     IDD_DISTRIBUTION,
     {{K::Combo, Di::IDC_TYPE}, {K::Text, Di::IDC_MIN, "16", "", "17"}, {K::Text, Di::IDC_MAX, "19", "", "18"}},
     // Those of the other types, hidden for this one.
     {Di::IDC_SINGLE, Di::IDC_MEAN, Di::IDC_RATE, Di::IDC_TRIALS, Di::IDC_MODE, Di::IDC_SD, Di::IDC_PROBABILITY},
     Ge::IDC_WASTE_THICKNESS,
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
            S().Key(
                "Return", [&] { return !S().Exists(next) || !S().Viewable(next); }, "the close of " + next.title,
                std::chrono::seconds(3));
        }
        EXPECT_TRUE(S().WaitUntilClosed(d)) << GetParam().name << " stayed open after " << how;
        S().Shot("closed-by-" + how);
    }
    // Text fields are left out before the changes (`texts` false): those greyed until a change
    // frees them take no focus to copy from.
    std::vector<FieldLook> ReadAll(const ClientWindow& d, bool texts = true) {
        std::vector<FieldLook> looks;
        for (const FieldCase& f : GetParam().fields)
            looks.push_back(texts || (f.kind != K::Text && f.kind != K::Distribution)
                                ? ReadField(S(), d, GetParam().templateId, f)
                                : FieldLook{});
        return looks;
    }
    ClientWindow m_under;
};

// The fields in the order of the changes before Cancel: the list entries first, as they pick
// what the others show, then the rest from the bottom up.
std::vector<FieldCase> CancelOrder(const std::vector<FieldCase>& fields) {
    std::vector<FieldCase> order;
    for (const FieldCase& f : fields)
        if (f.kind == K::Entry) order.push_back(f);
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->kind != K::Entry) order.push_back(*it);
    return order;
}

std::string Expected(const FieldCase& f) {
    const std::string& text = f.shown.empty() ? f.kept : f.shown;
    return f.greyed ? Letters(text) : text;
}

TEST_P(DialogRoundTrip, WhatIsTypedIsKeptByOkAndDroppedByCancel) {
    const RoundTripCase& c = GetParam();
    const std::vector<FieldCase>& fields = c.fields;
    ClientWindow d = Open("open");
    ASSERT_TRUE(d);
    const std::vector<FieldLook> before = ReadAll(d, false);
    // Every control of the template that takes input is a field of the row or named as untouched.
    RegisterProgramResources();
    const DialogTemplate* t = FindDialogTemplate(c.templateId);
    ASSERT_TRUE(t);
    for (const DialogControl& control : t->controls) {
        const bool input = control.kind == CtlKind::Edit || control.kind == CtlKind::CheckBox ||
                           control.kind == CtlKind::RadioButton || control.kind == CtlKind::ComboBox ||
                           control.kind == CtlKind::ListBox;
        bool named = std::find(c.untouched.begin(), c.untouched.end(), control.id) != c.untouched.end();
        for (const FieldCase& f : fields) named = named || f.control == control.id || f.other == control.id;
        EXPECT_TRUE(!input || control.hidden || named)
            << "control " << control.id << " of " << c.name << " is not in its row";
    }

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
            EXPECT_EQ(afterOk[i].text, Expected(f)) << "OK dropped the " << what;
        } else {
            if (f.kind != K::Entry) {
                EXPECT_NE(changed[i], before[i]) << "a click did not change the " << what;
            }
            EXPECT_EQ(afterOk[i], changed[i]) << "OK dropped the " << what;
        }
    }
    // The field read last is the first one changed: two clicks on it in a row would be a
    // double-click, which opens a distribution box's dialog.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    for (const FieldCase& f : CancelOrder(fields)) ChangeField(S(), d, c.templateId, f, false);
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
