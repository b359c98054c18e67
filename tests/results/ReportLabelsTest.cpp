// The printed reports name what they print as the dialogs name it: the header's project texts
// under the Project Info dialog's labels, and every input of the model report under the label
// of its field in its dialog, in English. The dialog labels come from the language file by the
// ids the dialogs show them with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "model/Phase.h"
#include "tests/results/ReportFixture.h"
#include "tests/support/app/ShellFixture.h"

namespace {

using Lines = std::vector<std::string>;

// A dialog label as a report names it: without its colon; a label inside a group box that other
// boxes share goes after the group's name ("One cell: top area (ha)").
std::string Label(int id, int group = 0) {
    // The empty test has to come first, as back() on an empty string is undefined. A text of
    // nothing but colons and blanks ends as an empty string.
    std::string s = theLanguageTable.Lookup(id);
    while (!s.empty() && (s.back() == ':' || s.back() == ' ')) s.pop_back();
    // Group 0 stands for a label without a group box. It also ends the recursion below, which asks
    // for the group's name without a group of its own.
    if (group == 0) return s;
    // Just the first letter is lowered, so a unit later in the label keeps its capitals. The cast
    // is needed because tolower is undefined for a negative char, which a letter beyond ASCII can
    // be.
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return Label(group) + ": " + s;
}

// rfind from position 0 can match at the start of a line alone, so the rest is not searched.
bool HasPrefix(const Lines& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// One field: its dialog label (and group box), and the text the report should show for its value
// after the label; an empty value means any value (slopes and ranges, formatted by the report).
struct Field {
    int label;
    int group;
    // Called after the report has been printed, with the model still in the state it was printed
    // from. A null function, not one that returns an empty string, is what stands for any value.
    std::function<std::string(CLandfillModel&)> value;
    const char* join = " ";
};

// The overloads let the field tables write Text(x) for parameters and numbers alike. %g drops
// trailing zeros and rounds to six significant digits, so 210000 * 0.0001 reads "21" even if the
// product is not exact in binary.
std::string Text(const CParameter& p) { return p.GetText(); }
std::string Text(double v) { return FormatText("%g", v); }
std::string Text(int v) { return FormatText("%d", v); }

// Fills one model with optional inputs switched on and with values that differ, prints it through
// ReportJob and looks for lines of the report. The tests change settings between calls of
// ExpectFields(), which prints anew, so one filled model serves several variants of the report.
class ReportLabelsTest : public ProgramFolderFixture {
protected:
    // Reset() has to come before the assignments, which change the model it leaves. If one of the
    // asserts fails, GoogleTest skips the test body, so no report is compared in the wrong
    // language.
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        ASSERT_TRUE(theLanguageTable.Load("English"));
        ASSERT_TRUE(m_model.Reset());
        m_model.m_printSelection = 0;
        m_model.m_useKappa = 1;
        m_model.m_hasVerticalPathway = true;
        m_model.m_linerNoSorption = m_model.m_unsaturatedNoSorption = false;
        m_model.m_verticalNoSorption = m_model.m_aquiferNoSorption = false;
        for (CContaminant& c : m_model.m_contaminants) c.m_included = false;
        CContaminant& c = m_model.m_contaminants.at(0);
        c.m_included = true;
        c.m_exponentialDepletion = false;
        c.m_kappaC = 0.25;
        c.m_kappaM = 0.75;
        c.m_aquiferOrganic = true;
        c.m_verticalOrganic = true;
        // Every value its own, so that a label beside the wrong value shows.
        CPhase& p = m_model.m_phases.at(0);
        p.m_infiltrationRamp = true;
        p.m_infiltrationChangeYear = 20;
        p.m_infiltrationRampStart = 250;
        p.m_infiltrationRampEnd = 1000;
        p.m_provisionYears = 60;
        p.m_hasHourlyInflow = true;
        p.m_linerKdFromOrganicCarbon[c.m_id] = true;
        p.m_unsaturatedZone.m_useSorptionFactor[c.m_id] = true;
        CGeometryRecord& g = p.m_geometry;
        g.m_cellWidth = 500, g.m_cellLength = 400, g.m_cellTopArea = 210000, g.m_cellBaseArea = 200000;
        g.m_cellCount = 3;
        CDrainageRecord& d = p.m_drainage;
        d.m_pipeValue1 = 0.15, d.m_pipeValue2 = 1.7, d.m_drainSpacing = 35, d.m_drainFailureProbability = 0.05;
        d.m_firstSlope = 50, d.m_secondSlope = 80;
        p.m_linerDrainage = d;
        CLinerRecord& l = p.m_liner;
        l.m_defectGrowthStart = 30, l.m_defectDoublingTime = 70;
        CAquiferRecord& a = m_model.m_aquifer;
        CPathwayLayer& v = m_model.m_verticalPathway;
        CUnsaturatedZoneRecord& z = p.m_unsaturatedZone;
        // Gives the nth parameter of the list the uniform range n to n + 0.5: the infiltration 1
        // to 1.5, the managed head 10 to 10.5. The ranges do not overlap, so a report that mixes
        // up two parameters is noticed. Adding a parameter shifts the ranges after it, which the
        // tests follow because they read the expected text from the model.
        double k = 1;
        for (CParameter* q : {&p.m_infiltration,
                              &p.m_infiltrationEarly,
                              &p.m_infiltrationLate,
                              &p.m_hourlyInflow,
                              &g.m_breakoutHead,
                              &g.m_porosity,
                              &g.m_wasteDensity,
                              &p.m_waste.m_wasteThickness,
                              &p.m_waste.m_fieldCapacity,
                              &d.m_managedHead,
                              &d.m_pipeParam1,
                              &d.m_pipeParam2,
                              &l.m_mineralLayers[0].m_thickness,
                              &l.m_mineralLayers[1].m_thickness,
                              &l.m_mineralLayers[0].m_bulkDensity,
                              &l.m_mineralLayers[0].m_porosity,
                              &l.m_mineralLayers[0].m_hydraulicConductivity,
                              &l.m_mineralLayers[0].m_dispersivity,
                              &l.m_mineralLayers[0].m_sorptionFactor,
                              &l.m_mineralLayers[0].m_sorptionCoefficients[c.m_id],
                              &z.m_layer.m_thickness,
                              &z.m_porosity,
                              &z.m_layer.m_bulkDensity,
                              &z.m_layer.m_hydraulicConductivity,
                              &z.m_layer.m_dispersivity,
                              &z.FluxLimit(),
                              &z.MatrixPorosity(),
                              &z.FissurePorosity(),
                              &z.m_layer.m_sorptionFactor,
                              &z.m_layer.m_sorptionCoefficients[c.m_id],
                              &p.m_aquiferPathLength,
                              &p.m_aquiferPathWidth,
                              &v.m_thickness,
                              &v.m_porosity,
                              &v.m_dispersivity,
                              &v.m_bulkDensity,
                              &v.m_sorptionFactor,
                              &v.m_sorptionCoefficients[c.m_id],
                              &a.m_mixingZoneThickness,
                              &a.m_thickness,
                              &a.m_darcyFlux,
                              &a.m_hydraulicGradient,
                              &a.m_hydraulicConductivity,
                              &a.m_porosity,
                              &a.m_longitudinalDispersivity,
                              &a.m_transverseDispersivity,
                              &a.m_bulkDensity,
                              &a.m_sorptionFactor,
                              &a.m_sorptionCoefficients[c.m_id]}) {
            q->m_distribution.SetUniform(k, k + 0.5);
            k += 1;
        }
    }
    // The table is global, so the test language is put back for tests that run later in the same
    // process.
    void TearDown() override {
        theLanguageTable.Load("Test");
        ProgramFolderFixture::TearDown();
    }
    CPhase& Phase() { return m_model.m_phases.at(0); }
    // Each field's line in the model report as it stands now.
    void ExpectFields(const std::vector<Field>& fields, const std::string& setting) {
        // A new job for each call, because the page count is taken in its constructor and the
        // settings may have changed since the last call.
        ReportJob job(m_model);
        const Lines all = job.AllBodies();
        for (const Field& f : fields) {
            const std::string value = f.value ? f.value(m_model) : std::string();
            // Without a value function the line is the label and a blank, used as a prefix. With
            // one it is the label, the joining text and the value, and must match a whole line,
            // even if the value is empty: a label joined by "" to an empty value has to stand
            // alone.
            const std::string line = Label(f.label, f.group) + (value.empty() && !f.value ? " " : f.join) + value;
            if (f.value)
                EXPECT_NE(std::find(all.begin(), all.end(), line), all.end()) << setting << ": " << line;
            else
                EXPECT_TRUE(HasPrefix(all, line)) << setting << ": " << line << "...";
        }
    }
    CLandfillModel m_model;
};

TEST_F(ReportLabelsTest, HeaderNamesTheProjectTextsAsTheProjectInfoDialog) {
    m_model.m_projectInfo = {"Demonstration landfill", "Three phases", "Example site", ""};
    for (int selection : {0, 1}) {
        m_model.m_printSelection = selection;
        ReportJob job(m_model);
        Lines header;
        // The bound of 240 dots takes in the header rows at 0, 48 and 168. It leaves out the
        // notes, which start at 288, and the footer at 6480, so a text found there cannot pass for
        // a header field.
        for (const DrawRecord& r : job.Page(1))
            if (r.font.lfHeight == kSmallHeight && r.rect.top < 2 * kLine) header.push_back(r.text);
        // Title group, then the site group's two fields.
        for (const std::string& expected : {Label(221001) + ": Demonstration landfill",
                                            Label(221003) + ": Three phases", Label(221004) + ": Example site"})
            EXPECT_NE(std::find(header.begin(), header.end(), expected), header.end())
                << "report " << selection << ": " << expected;
    }
}

TEST_F(ReportLabelsTest, PhaseInputsReadAsTheirDialogs) {
    CPhase& p = Phase();
    // Takes a pointer to a member of CPhase and returns a function that reads it from the first
    // phase when called, so the expected text is the parameter's current one.
    auto param = [](CParameter CPhase::*member) {
        return [member](CLandfillModel& m) { return Text(m.m_phases[0].*member); };
    };
    const CGeometryRecord& g = p.m_geometry;
    // The plain numbers repeat what SetUp() stored. Areas are converted to hectares: 210000 gives
    // 21 for one cell and 63 for the three together, 200000 gives 20 and 60. Both area labels
    // occur in two group boxes, so the group name is needed to tell these four lines apart.
    const std::vector<Field> common = {
        {205001, 0, param(&CPhase::m_infiltration)},
        {205002, 0, param(&CPhase::m_infiltrationEarly)},
        {205003, 0, param(&CPhase::m_infiltrationLate)},
        {205006, 0, [](CLandfillModel&) { return Text(20); }},
        {205005, 0, [](CLandfillModel&) { return Text(250); }},
        {205007, 0, [](CLandfillModel&) { return Text(1000); }},
        {204009, 0, [](CLandfillModel&) { return Text(60); }},
        {209026, 0, param(&CPhase::m_hourlyInflow)},
        {208002, 0, [&](CLandfillModel&) { return Text(g.m_cellWidth); }},
        {208001, 0, [&](CLandfillModel&) { return Text(g.m_cellLength); }},
        {208004, 0, [&](CLandfillModel&) { return Text(g.m_cellCount); }},
        {208007, 208005, [&](CLandfillModel&) { return Text(g.m_cellTopArea * 0.0001); }},
        {208006, 208005, [&](CLandfillModel&) { return Text(g.m_cellBaseArea * 0.0001); }},
        {208007, 208008, [&](CLandfillModel&) { return Text(3 * g.m_cellTopArea * 0.0001); }},
        {208006, 208008, [&](CLandfillModel&) { return Text(3 * g.m_cellBaseArea * 0.0001); }},
        {208016, 0, [&](CLandfillModel&) { return Text(g.m_breakoutHead); }},
        {208017, 0, [&](CLandfillModel&) { return Text(g.m_porosity); }},
        {208018, 0, [&](CLandfillModel&) { return Text(g.m_wasteDensity); }},
        {208014, 0, [&](CLandfillModel&) { return Text(p.m_waste.m_wasteThickness); }},
        {208015, 0, [&](CLandfillModel&) { return Text(p.m_waste.m_fieldCapacity); }},
        {202005, 0, param(&CPhase::m_aquiferPathLength)},
        {202006, 0, param(&CPhase::m_aquiferPathWidth)},
    };
    ExpectFields(common, "ramp");

    CDrainageRecord& d = p.m_drainage;
    // The report shows twice the stored value: 0.15 in m_pipeValue1 must print as 0.3.
    const auto diameter = [&](CLandfillModel&) { return Text(2 * d.m_pipeValue1); };
    // With the head not calculated, the managed head is an input with a line of its own. The
    // drainage kinds are checked after the switch to a calculated head.
    d.m_calculateHead = false;
    ExpectFields({{210026, 0, [&](CLandfillModel&) { return Text(d.m_managedHead); }}}, "managed head");
    d.m_calculateHead = true;
    d.m_drainageKind = CDrainageRecord::kPiped;
    ExpectFields({{210034, 0, diameter},
                  {210010, 0, nullptr},
                  {210016, 0, nullptr},
                  {210014, 0, [&](CLandfillModel&) { return Text(d.m_drainSpacing); }},
                  {210015, 0, [&](CLandfillModel&) { return Text(d.m_drainFailureProbability); }},
                  {210019, 0, [&](CLandfillModel&) { return Text(d.m_pipeValue2); }},
                  {210018, 210017, [&](CLandfillModel&) { return Text(d.m_pipeParam2); }}},
                 "piped drainage");
    // The diameter, m_pipeValue2 and m_pipeParam2 are looked for again. ExpectFields() tests that
    // lines are present; it does not notice extra ones.
    d.m_drainageKind = CDrainageRecord::kBlanket;
    ExpectFields({{210022, 0, nullptr},
                  {210034, 0, diameter},
                  {210019, 0, [&](CLandfillModel&) { return Text(d.m_pipeValue2); }},
                  {210018, 210017, [&](CLandfillModel&) { return Text(d.m_pipeParam2); }}},
                 "drainage blanket");
    // The parameter expected here is m_pipeParam1 with the range 11 to 11.5, not m_pipeParam2 with
    // 12 to 12.5, so a report that takes the other one fails.
    d.m_drainageKind = CDrainageRecord::kNone;
    ExpectFields({{210022, 0, nullptr},
                  {210034, 0, diameter},
                  {210029, 210027, [&](CLandfillModel&) { return Text(d.m_pipeParam1); }}},
                 "drainage layer");
}

TEST_F(ReportLabelsTest, BarrierAndPathwayInputsReadAsTheirDialogs) {
    CLinerRecord& l = Phase().m_liner;
    const CPathwayLayer& L0 = l.m_mineralLayers[0];
    const CPathwayLayer& L1 = l.m_mineralLayers[1];
    const int id = m_model.m_contaminants[0].m_id;
    // The returned function keeps a reference to the parameter, so the argument must be part of
    // m_model and not a temporary. number() below copies its value instead.
    auto of = [](const CParameter& q) { return [&q](CLandfillModel&) { return Text(q); }; };
    auto number = [](int v) { return [v](CLandfillModel&) { return Text(v); }; };
    l.m_linerType = static_cast<int>(LinerType::Mineral);
    ExpectFields({{212102, 212101, of(L0.m_thickness)},
                  {217005, 0, of(L0.m_bulkDensity)},
                  {214007, 0, of(L0.m_porosity)},
                  {212105, 0, of(L0.m_hydraulicConductivity)},
                  {215004, 0, of(L0.m_dispersivity)},
                  {217004, 0, of(L0.m_sorptionCoefficients.at(id))},
                  {217001, 0, of(L0.m_sorptionFactor)}},
                 "mineral liner");
    // Both types must print the same three lines. The thicknesses of the two layers are 13 to 13.5
    // and 14 to 14.5, so an exchange of the layers shows.
    for (LinerType type : {LinerType::DoubleMineral, LinerType::DoubleComposite}) {
        l.m_linerType = static_cast<int>(type);
        ExpectFields({{212202, 0, of(L0.m_thickness)},
                      {212203, 0, of(L1.m_thickness)},
                      {212204, 0, of(L0.m_hydraulicConductivity)}},
                     "two mineral layers");
    }
    l.m_linerType = static_cast<int>(LinerType::Composite);
    ExpectFields({{212603, 0, number(30)},
                  {212604, 0, number(70)},
                  {212308, 0, nullptr},
                  {212309, 0, nullptr},
                  {212310, 0, nullptr}},
                 "composite liner");

    CUnsaturatedZoneRecord& z = Phase().m_unsaturatedZone;
    // Here the value is itself a text of the language file: the line names the chosen zone type by
    // that text, without a colon at its end.
    const auto type = [](int text) { return [text](CLandfillModel&) { return Label(text); }; };
    // Five of these labels also belong to the mineral liner's fields above, so it is the zone's
    // own values that tie a line to the zone.
    Phase().m_unsaturatedZoneType = static_cast<int>(UnsaturatedZoneType::SinglePorosity);
    ExpectFields({{214002, 0, type(214003)},
                  {214006, 0, of(z.m_layer.m_thickness)},
                  {214007, 0, of(z.m_porosity)},
                  {217005, 0, of(z.m_layer.m_bulkDensity)},
                  {214010, 0, of(z.m_layer.m_hydraulicConductivity)},
                  {215004, 0, of(z.m_layer.m_dispersivity)},
                  {217004, 0, of(z.m_layer.m_sorptionCoefficients.at(id))},
                  {217001, 0, of(z.m_layer.m_sorptionFactor)}},
                 "unsaturated zone");
    Phase().m_unsaturatedZoneType = static_cast<int>(UnsaturatedZoneType::DualPorosity);
    ExpectFields({{214002, 0, type(214004)},
                  {214012, 0, of(z.FluxLimit())},
                  {214011, 0, of(z.MatrixPorosity())},
                  {214015, 0, of(z.FissurePorosity())}},
                 "fissured unsaturated zone");
}

TEST_F(ReportLabelsTest, ModelWideInputsReadAsTheirDialogs) {
    const CPathwayLayer& v = m_model.m_verticalPathway;
    CAquiferRecord& a = m_model.m_aquifer;
    const int id = m_model.m_contaminants[0].m_id;
    auto of = [](const CParameter& q) { return [&q](CLandfillModel&) { return Text(q); }; };
    // With both switches off, the mixing zone thickness is expected as an input, and the flow is
    // described by gradient and conductivity instead of a Darcy flux.
    a.m_calculateMixingZone = false;
    a.m_useDarcyFlux = false;
    // The first entry is one line with two labels: its function returns "0.25 ", the second label
    // and ": 0.75", so one match covers both kappa values. Labels 215004 and 217005 come twice,
    // for the vertical pathway and for the aquifer, with different values.
    ExpectFields(
        {{209012, 0, [](CLandfillModel&) { return Text(0.25) + " " + Label(209013) + ": " + Text(0.75); }, ": "},
         {213004, 0, of(v.m_thickness)},
         {213005, 0, of(v.m_porosity)},
         {215004, 0, of(v.m_dispersivity)},
         {217004, 0, of(v.m_sorptionCoefficients.at(id))},
         {217005, 0, of(v.m_bulkDensity)},
         {202007, 0, of(a.m_mixingZoneThickness)},
         {202012, 0, of(a.m_hydraulicGradient)},
         {202011, 0, of(a.m_hydraulicConductivity)},
         {202013, 0, of(a.m_porosity)},
         {215004, 0, of(a.m_longitudinalDispersivity)},
         {215005, 0, of(a.m_transverseDispersivity)},
         {217001, 0, of(a.m_sorptionFactor)},
         {217005, 0, of(a.m_bulkDensity)}},
        "aquifer with a gradient");
    a.m_calculateMixingZone = true;
    a.m_useDarcyFlux = true;
    m_model.m_deterministicRun = 1;
    m_model.m_contaminants[0].m_exponentialDepletion = true;
    m_model.m_contaminants[0].m_depletionHalfLife = 12.5;
    // The first entry has a function that returns an empty text and joins it with "", so the label
    // must fill its line exactly rather than just start it.
    ExpectFields({{218001, 0, [](CLandfillModel&) { return std::string(); }, ""},
                  {209011, 0, [](CLandfillModel&) { return Text(12.5); }, ": "},
                  {202014, 0, of(a.m_thickness)},
                  {202016, 0, of(a.m_darcyFlux)}},
                 "aquifer with a Darcy flux");
}

}  // namespace
