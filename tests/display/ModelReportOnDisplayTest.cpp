// The model report of demo.kmr as its print preview shows it, against the dialogs: each value the
// report prints for a section is what the dialog of that section shows in the same field when
// opened on the same model, each field copied from the dialog, each line read off the page (the
// page found by its heading, zoomed in and read from its top to its footer). Lines are matched by
// their label, wherever they stand on the page; where a dialog shows fields one below the other,
// the report prints their lines in that order.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "resources/AquiferIds.h"
#include "resources/BarrierIds.h"
#include "resources/DrainageIds.h"
#include "resources/LinerIds.h"
#include "resources/PathwayIds.h"
#include "resources/PhaseInputIds.h"
#include "resources/Resources.h"
#include "resources/SiteIds.h"
#include "tests/display/ReportPagesOnDisplay.h"
#include "tests/display/ScreenText.h"

namespace {

// A line of the report: its label as the report prints it, the value from the dialog's field
// (copied; a greyed one, which takes no focus, read off the screen).
struct ReportField {
    const char* label;
    int control;
    bool greyed = false;
};

struct ReportSectionCase {
    const char* name;
    std::vector<std::string> menu;  // keys of the menu command; none: phase view link `link`
    int link;
    unsigned templateId;
    std::vector<ReportField> fields;
    // The letters of a line on the section's page (its heading), to find the page by; none: the
    // first field's line.
    const char* heading;
    // The dialog of the fields is opened by this button of the first one.
    int details = 0;
    unsigned detailsTemplate = 0;
    // A list whose entries each make a line: the name and the value the entry's row shows, as the
    // label and the value (the fields are not read then).
    int list = 0;
    std::vector<int> entries = {};
    // Fields whose lines the report prints in the order the dialog shows them, top to bottom.
    std::vector<int> order = {};
};

void PrintTo(const ReportSectionCase& c, std::ostream* os) { *os << c.name; }

using G = CGeometryIds;
using I = CInfiltrationIds;
using U = CUnsaturatedZoneIds;
using A = CAquiferIds;
using L = CCompositeLinerIds;
using N = CInventoryIds;

const std::vector<ReportSectionCase> kSections = {
    {"ThePhase", {"alt+p", "e", "@", "Return"}, -1, IDD_PHASE, {{"Phase", CPhaseIds::IDC_NAME}}, "infiltration"},
    {"TheInfiltrationOfThePhase",
     {},
     0,
     IDD_INFILTRATION,
     {{"Infiltration before the change year (mm/year)", I::IDC_EARLY},
      {"Infiltration from the change year (mm/year)", I::IDC_INFILTRATION},
      {"Change year", I::IDC_CHANGE_YEAR},
      {"Infiltration after the gradual change (mm/year)", I::IDC_LATE},
      {"Gradual change starts in year", I::IDC_RAMP_START},
      {"Gradual change ends in year", I::IDC_RAMP_END}},
     "infiltration",
     0,
     0,
     0,
     {},
     {I::IDC_EARLY, I::IDC_INFILTRATION, I::IDC_CHANGE_YEAR, I::IDC_LATE, I::IDC_RAMP_START, I::IDC_RAMP_END}},
    {"TheCellsOfThePhase",
     {},
     1,
     IDD_GEOMETRY,
     {{"Cell length (m)", G::IDC_CELL_LENGTH},
      {"Cell width (m)", G::IDC_CELL_WIDTH},
      {"Number of identical cells", G::IDC_CELL_COUNT},
      {"One cell: base area (ha)", G::IDC_BASE_AREA},
      {"One cell: top area (ha)", G::IDC_TOP_AREA},
      {"Head at which leachate breaks out (m)", G::IDC_BREAKOUT_HEAD},
      {"Porosity of the waste (fraction)", G::IDC_POROSITY},
      {"Waste thickness (m)", G::IDC_WASTE_THICKNESS},
      {"Field capacity of the waste (fraction)", G::IDC_FIELD_CAPACITY},
      {"Density of the waste (t/m3)", G::IDC_WASTE_DENSITY}},
     "geometry",
     0,
     0,
     0,
     {},
     {G::IDC_CELL_LENGTH, G::IDC_CELL_WIDTH}},
    {"TheContaminantsOfThePhase",
     {},
     2,
     IDD_INVENTORY,
     {},
     "sourceconcentrations",
     0,
     0,
     N::IDC_LIST,
     // Ammoniacal nitrogen, cadmium and chloride: included in the run.
     {1, 4, 5}},
    {"TheDrainageOfThePhase",
     {},
     3,
     IDD_DRAINAGE,
     {{"Managed head (m)", CDrainageIds::IDC_MANAGED_HEAD}},
     "leachatedrainage"},
    {"TheLinerOfThePhase",
     {},
     4,
     IDD_COMPOSITE_LINER,
     {{"Defects grow from year", L::IDC_GROWTH_START}, {"Doubling time of defect areas (years)", L::IDC_DOUBLING_TIME}},
     "engineeredbarrier",
     CEbsIds::IDC_DETAILS,
     IDD_EBS},
    {"TheUnsaturatedZoneOfThePhase",
     {},
     5,
     IDD_UNSATURATED_ZONE,
     {{"Pathway", U::IDC_NAME},
      // It follows from the phase's geometry.
      {"Thickness (m)", U::IDC_THICKNESS, true},
      {"Hydraulic conductivity (m/s)", U::IDC_CONDUCTIVITY},
      {"Porosity (-)", U::IDC_POROSITY}},
     ""},
    {"TheAquifer",
     {},
     7,
     IDD_AQUIFER,
     {{"Pathway", A::IDC_NAME},
      {"Aquifer thickness (m)", A::IDC_THICKNESS},
      {"Hydraulic conductivity (m/s)", A::IDC_CONDUCTIVITY},
      {"Regional hydraulic gradient (-)", A::IDC_GRADIENT},
      {"Porosity (-)", A::IDC_POROSITY}},
     ""},
    // The phase's way through the aquifer to the receptor.
    {"TheAquiferPathOfThePhase",
     {},
     7,
     IDD_AQUIFER,
     // It follows from where the phase and the receptor are.
     {{"Pathway length to the compliance point (m)", A::IDC_LENGTH, true}, {"Pathway width (m)", A::IDC_WIDTH}},
     "aquiferpathofthephase"},
};

struct Expected {
    std::string label, value;
};

class ModelReportOnDisplay : public ReportPagesOnDisplay, public ::testing::WithParamInterface<ReportSectionCase> {
protected:
    ClientWindow OpenDialog() {
        const ReportSectionCase& c = GetParam();
        const ClientWindow first = NewWindowAfter([&] {
            if (c.menu.empty())
                ClickPhaseLink(c.link);
            else
                MenuKeys(c.menu);
        });
        if (!first || !c.details) return first;
        S().WaitForStillScreen(std::chrono::seconds(2));
        return NewWindowAfter([&] { S().ClickControl(first, c.detailsTemplate, c.details); });
    }

    // What the dialog's fields hold, each as the line the report should print for it.
    std::vector<Expected> ReadDialog(const ClientWindow& d) {
        const ReportSectionCase& c = GetParam();
        std::vector<Expected> lines;
        for (int entry : c.entries) {
            // The row copies as its cells: number, name, whether included, source concentration.
            S().ClickControl(d, c.templateId, c.list);
            S().Key("Home");
            for (int i = 0; i < entry; ++i) S().Key("Down");
            std::vector<std::string> cells;
            std::istringstream row(FocusedText());
            for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
            EXPECT_EQ(cells.size(), 4u) << "entry " << entry << " copies as \"" << row.str() << "\"";
            if (cells.size() == 4) lines.push_back({cells[1], cells[3]});
        }
        for (const ReportField& f : c.fields) {
            if (f.greyed) {
                const ScreenRect r = S().ControlRect(d, c.templateId, f.control);
                const std::vector<std::string> text =
                    ReadScreenText(S().Grab(), {r.x + 2, r.y + 1, r.width - 4, r.height - 2}, 4);
                lines.push_back({f.label, text.empty() ? "" : text.front()});
            } else {
                S().ClickControl(d, c.templateId, f.control);
                lines.push_back({f.label, FocusedText()});
            }
            m_fieldTops[f.control] = S().ControlRect(d, c.templateId, f.control).y;
        }
        S().Shot("read");
        return lines;
    }

    // Where each field stands in its dialog, from the top of the screen.
    std::map<int, int> m_fieldTops;
};

TEST_P(ModelReportOnDisplay, EachValueItPrintsIsWhatTheDialogShows) {
    const ReportSectionCase& c = GetParam();
    const ClientWindow d = OpenDialog();
    ASSERT_TRUE(d) << "the dialog of " << c.name << " did not open";
    S().WaitForStillScreen(std::chrono::seconds(2));
    const std::vector<Expected> expected = ReadDialog(d);
    for (const Expected& e : expected) ASSERT_FALSE(e.value.empty() || e.label.empty()) << "a field did not copy";
    CloseOthers();

    MenuKeys({"alt+f", "p", "m"});
    ASSERT_TRUE(WaitForPreview()) << "no preview";
    const std::string heading = *c.heading ? c.heading : Letters(expected[0].label + expected[0].value);
    // Page 1 holds the run settings; the phases' sections come after it.
    int page = 2;
    for (bool found = false; !found && page <= 20; page += found ? 0 : 1) {
        NextPage();
        for (const std::string& line : ReadPage("page-" + std::to_string(page), Part::Body))
            found = found || Letters(line) == heading;
    }
    ASSERT_LE(page, 20) << "no page has the line \"" << heading << "\"";
    const std::vector<std::string> lines = ReadWholePageZoomed("page-" + std::to_string(page) + "-zoomed");
    // The line of each field, by its place on the page; the list's entries come before the fields.
    std::map<int, size_t> lineOf;
    const size_t entries = expected.size() - c.fields.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        size_t at = lines.size();
        for (size_t l = 0; l < lines.size() && at == lines.size(); ++l)
            if (ReadsAsWhole(lines[l], e.label, e.value)) at = l;
        EXPECT_LT(at, lines.size()) << "no line of page " << page << " reads \"" << e.label << " " << e.value
                                    << "\"; it reads:" << Joined(lines);
        if (i >= entries) lineOf[c.fields[i - entries].control] = at;
    }
    for (size_t i = 1; i < c.order.size(); ++i) {
        const int above = c.order[i - 1], below = c.order[i];
        EXPECT_LT(m_fieldTops[above], m_fieldTops[below]) << "the dialog shows " << below << " above " << above;
        EXPECT_LT(lineOf[above], lineOf[below])
            << "the report prints field " << below << " before field " << above << ":" << Joined(lines);
    }
    S().Key("Escape");
}

INSTANTIATE_TEST_SUITE_P(Sections, ModelReportOnDisplay, ::testing::ValuesIn(kSections),
                         [](const ::testing::TestParamInfo<ReportSectionCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
