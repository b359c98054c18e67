/*
 * Pins down what ValidateForRun reports before a run, in what order, and what it writes back into
 * the model. Tests start from a reset model or from one filled by MakeRunnable, change a few
 * inputs, call Check and compare the lines of the one message box with texts looked up by id.
 * Lines about a phase carry its name and come before lines about the whole model. The table tests
 * call Restart for each case, then fill the model, then apply the fault; in another order the
 * fault would be overwritten.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "model/Phase.h"
#include "tests/model/ModelFixture.h"

namespace {

// Gives the parameter a single fixed value. Its counterpart in these tests is assigning a fresh
// CParameter(), which makes the input undefined again.
void Set(CParameter& p, double v) { p.m_distribution.SetSingle(v); }

class RunCheck : public ModelFixture {
protected:
    void SetUp() override {
        // The base must run first, because Phase(0) reads the model it sets up.
        ModelFixture::SetUp();
        // Not read again after Restart, so the first phase has to come back from a restart under
        // the same name.
        m_name = Phase(0).m_name;
    }

    void SetKind(RunKind kind) { m_kind = kind; }
    // Uses the kind of the last SetKind, which stays in force until the next one. The return value
    // says whether the run may start; the reasons go to the host as a message.
    bool Check() { return m_model.ValidateForRun(m_kind); }

    // Every input any run kind reads, valid; sorption stays off as a reset leaves it.
    static void MakeRunnable(CLandfillModel& model, CPhase& p) {
        CGeometryRecord& g = p.m_geometry;
        g.m_cellWidth = g.m_cellLength = 100;
        g.m_cellCount = 2;
        g.m_cellBaseArea = 10000;
        // Has to stay above the base area: 12000 against 10000 passes, while equal areas are
        // refused with 401001.
        g.m_cellTopArea = 12000;
        // A breakout head of 0 is refused, so this has to be positive.
        Set(g.m_breakoutHead, 1);
        Set(g.m_porosity, 0.3);
        Set(g.m_wasteDensity, 1.2);
        Set(p.m_infiltration, 0.25);
        Set(p.m_drainage.m_managedHead, 1);
        Set(p.m_unsaturatedZone.m_porosity, 0.3);
        Set(p.m_unsaturatedZone.m_layer.m_dispersivity, 1);
        Set(p.m_unsaturatedZone.m_layer.m_thickness, 2);
        Set(p.m_unsaturatedZone.m_layer.m_hydraulicConductivity, 1e-6);
        Set(p.m_aquiferPathWidth, 150);
        Set(p.m_aquiferPathLength, 500);
        // A thickness of 0 counts as no waste and gives 401010.
        Set(p.m_waste.m_wasteThickness, 10);
        Set(p.m_waste.m_fieldCapacity, 0.3);

        // From here on the values belong to the model, not to the phase, so filling a second phase
        // writes the same numbers here once more.
        CPathwayLayer& v = model.m_verticalPathway;
        Set(v.m_thickness, 5);
        Set(v.m_porosity, 0.3);
        Set(v.m_dispersivity, 0.5);
        CAquiferRecord& a = model.m_aquifer;
        Set(a.m_mixingZoneThickness, 5);
        Set(a.m_porosity, 0.25);
        Set(a.m_hydraulicConductivity, 1e-5);
        Set(a.m_hydraulicGradient, 0.01);
        Set(a.m_longitudinalDispersivity, 10);
        Set(a.m_transverseDispersivity, 1);
        for (CContaminant& c : model.m_contaminants) c.m_kappaC = 1;
    }
    void MakeRunnable() { MakeRunnable(m_model, Phase(0)); }

    // Lines of the one message shown, after the heading.
    std::vector<std::string> Lines() {
        // Splits the message at its newlines, checks the heading and drops it, so callers compare
        // just the fault lines. "H\nA\nB" comes back as A, B.
        std::vector<std::string> lines;
        if (m_host.m_messages.size() != 1) {
            // ASSERT_EQ can't be used in a function that returns a value. The empty result also
            // fails the caller's comparison, since callers expect at least one line.
            ADD_FAILURE() << m_host.m_messages.size() << " messages";
            return lines;
        }
        EXPECT_EQ(m_host.m_messages[0].second, ModelHost::BoxOk);
        std::string text = m_host.m_messages[0].first;
        size_t start = 0;
        // Takes the text up to each newline and moves start past it. What follows the last newline
        // is left for the push_back after the loop.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        // Adds the last line, which has no newline after it. It also guarantees one element, so
        // front() and erase() below work even on an empty text. A message ending in a newline
        // would give an extra empty line here and fail the comparison.
        lines.push_back(text.substr(start));
        EXPECT_EQ(lines.front(), Text(401000));
        lines.erase(lines.begin());
        return lines;
    }

    std::string m_name;
    // Tests that never call SetKind check a Monte Carlo run.
    RunKind m_kind = RunKind::MonteCarlo;
};

TEST_F(RunCheck, ResetModelInEachRunKind) {
    struct Case {
        RunKind kind;
        std::vector<int> phaseIds, modelIds;
    } cases[] = {
        {RunKind::HeadOnly, {401021}, {}},
        {RunKind::HydraulicsOnly, {401001, 401002, 401003, 401005, 401010}, {}},
        {RunKind::MonteCarlo, {401001, 401002, 401003, 401005, 401007, 401010}, {401011, 401013, 401014}},
        {RunKind::Deterministic, {401001, 401002, 401003, 401005, 401007, 401010}, {401011, 401013, 401014}},
        {RunKind::PlumeGrid, {401001, 401002, 401003, 401005, 401007, 401010}, {401011, 401013, 401014}},
    };
    for (const Case& c : cases) {
        // Brings back the reset model and drops the message of the previous kind; Lines accepts
        // exactly one.
        Restart();
        SetKind(c.kind);
        EXPECT_FALSE(Check());
        std::vector<std::string> expected;
        for (int id : c.phaseIds) expected.push_back(Text(id, m_name));
        for (int id : c.modelIds) expected.push_back(Text(id));
        // RunKind is a scoped enum with no stream output of its own, so its number is printed.
        EXPECT_EQ(Lines(), expected) << static_cast<int>(c.kind);
    }
}

TEST_F(RunCheck, RunnableModelPassesSilently) {
    MakeRunnable();
    // HeadOnly is left out because the model does not calculate the head yet, which that kind
    // refuses with 401021.
    for (RunKind kind : {RunKind::HydraulicsOnly, RunKind::MonteCarlo, RunKind::Deterministic, RunKind::PlumeGrid}) {
        SetKind(kind);
        // The message is read only if there is one; on a pass the list is empty and index 0 would
        // be out of range.
        EXPECT_TRUE(Check()) << (m_host.m_messages.empty() ? "" : m_host.m_messages[0].first);
    }
    // Has to come after the loop: with the head calculated, a Monte Carlo run is refused with
    // 401020.
    Phase(0).m_drainage.m_calculateHead = true;
    Phase(0).m_drainage.m_pipeValue1 = 0.1;
    Set(Phase(0).m_drainage.m_pipeParam1, 1e-3);
    SetKind(RunKind::HeadOnly);
    EXPECT_TRUE(Check());
    // Nothing clears the host in this test, so this covers the four kinds of the loop as well.
    EXPECT_TRUE(m_host.m_messages.empty());
}

// One fault at a time on a runnable model: the lines of the message, phase lines named.
TEST_F(RunCheck, TargetedFaults) {
    // Two empty id lists mean that the run must pass without showing a message.
    struct Case {
        const char* what;
        RunKind kind;
        std::function<void(CLandfillModel&, CPhase&)> mutate;
        std::vector<int> phaseIds;
        std::vector<int> modelIds;
    } cases[] = {
        {"one realisation",
         RunKind::MonteCarlo,
         [](CLandfillModel& m, CPhase&) { m.m_realisationCount = 1; },
         {},
         {401019}},
        {"head-only needs a design, nothing else is checked",
         RunKind::HeadOnly,
         [](CLandfillModel& m, CPhase& p) {
             // Both are faults for other kinds, a count of 1 giving 401019 and a cell count of 0
             // giving 401001. Neither line may appear here.
             m.m_realisationCount = 1;
             p.m_geometry.m_cellCount = 0;
         },
         {401021},
         {}},
        {"a design outside a head-only run",
         RunKind::MonteCarlo,
         [](CLandfillModel&, CPhase& p) {
             p.m_drainage.m_calculateHead = true;
             // Would give 401001 on its own; its absence from the expected lines shows that the
             // check ends at 401020.
             p.m_geometry.m_cellCount = 0;
         },
         {401020},
         {}},
        {"top area not above base area",
         RunKind::HydraulicsOnly,
         [](CLandfillModel&, CPhase& p) { p.m_geometry.m_cellTopArea = p.m_geometry.m_cellBaseArea; },
         {401001},
         {}},
        {"breakout head of 0",
         RunKind::MonteCarlo,
         [](CLandfillModel&, CPhase& p) { Set(p.m_geometry.m_breakoutHead, 0); },
         {401001},
         {}},
        {"waste density is not read by hydraulics",
         RunKind::HydraulicsOnly,
         [](CLandfillModel&, CPhase& p) { p.m_geometry.m_wasteDensity = CParameter(); },
         {},
         {}},
        {"provision ends before the infiltration changes",
         RunKind::MonteCarlo,
         [](CLandfillModel&, CPhase& p) {
             // The provision stops in year 10, before the change in year 20. The early and late
             // rates are filled in so that the infiltration itself is complete and 401002 stays
             // away.
             p.m_provisionYears = 10;
             p.m_infiltrationChangeYear = 20;
             p.m_infiltrationRamp = true;
             Set(p.m_infiltrationEarly, 0.1);
             Set(p.m_infiltrationLate, 0.2);
         },
         {401024},
         {}},
        {"ramp without a change year",
         RunKind::MonteCarlo,
         [](CLandfillModel&, CPhase& p) {
             // The same complete ramp as above, but with no change year set, so the infiltration
             // group is the one refused.
             p.m_infiltrationRamp = true;
             Set(p.m_infiltrationEarly, 0.1);
             Set(p.m_infiltrationLate, 0.2);
         },
         {401002},
         {}},
        {"managed head undefined",
         RunKind::MonteCarlo,
         [](CLandfillModel&, CPhase& p) { p.m_drainage.m_managedHead = CParameter(); },
         {401003},
         {}},
        {"liner type 0 has no liner check",
         RunKind::MonteCarlo,
         [](CLandfillModel&, CPhase& p) { p.m_liner.m_mineralLayers[0].m_thickness = CParameter(); },
         {},
         {}},
        {"mineral liner incomplete",
         RunKind::MonteCarlo,
         [](CLandfillModel&, CPhase& p) { p.m_liner.m_linerType = 1; },
         {401004},
         {}},
        {"unsaturated zone of liner types 0, 4, 5 needs its thickness",
         RunKind::MonteCarlo,
         [](CLandfillModel&, CPhase& p) { p.m_unsaturatedZone.m_layer.m_thickness = CParameter(); },
         {401005},
         {}},
        {"liner and unsaturated Kd still checked by hydraulics",
         RunKind::HydraulicsOnly,
         [](CLandfillModel& m, CPhase& p) {
             // Completes the mineral layer and switches sorption on for an included contaminant,
             // so that the Kd values are all that is missing for the liner and the unsaturated
             // zone. The expected lines are 401017, then 401006: they follow the order of the
             // checks, not of the ids.
             CPathwayLayer& m0 = p.m_liner.m_mineralLayers[0];
             p.m_liner.m_linerType = 1;
             for (CParameter* q : {&m0.m_thickness, &m0.m_hydraulicConductivity, &m0.m_dispersivity, &m0.m_bulkDensity,
                                   &p.m_unsaturatedZone.m_layer.m_bulkDensity})
                 Set(*q, 1);
             Set(m0.m_porosity, 0.3);
             m.m_linerNoSorption = m.m_unsaturatedNoSorption = false;
             m.m_contaminants[0].m_included = true;
             p.m_unsaturatedKd.clear();
             // The path width and the aquifer porosity are broken as well, to show that hydraulics
             // does not read them: neither 401007 nor 401014 is expected.
             p.m_aquiferPathWidth = CParameter();
             m.m_aquifer.m_porosity = CParameter();
         },
         {401017, 401006},
         {}},
        {"path width undefined",
         RunKind::MonteCarlo,
         [](CLandfillModel&, CPhase& p) { p.m_aquiferPathWidth = CParameter(); },
         {401007},
         {}},
        {"no waste",
         RunKind::HydraulicsOnly,
         [](CLandfillModel&, CPhase& p) { Set(p.m_waste.m_wasteThickness, 0); },
         {401010},
         {}},
        {"without a vertical pathway its inputs are not read",
         RunKind::MonteCarlo,
         [](CLandfillModel& m, CPhase&) {
             // With the pathway off, both the undefined thickness and the sorption inputs it would
             // need are ignored.
             m.m_hasVerticalPathway = false;
             m.m_verticalNoSorption = false;
             m.m_verticalPathway.m_thickness = CParameter();
         },
         {},
         {}},
        {"vertical sorption needs the bulk density and Kd",
         RunKind::MonteCarlo,
         [](CLandfillModel& m, CPhase&) {
             m.m_verticalNoSorption = false;
             // Kd is asked for included contaminants. The bulk density is missing too, as
             // MakeRunnable does not set it, hence two lines: 401011 for the layer and 401012 for
             // the Kd.
             m.m_contaminants[0].m_included = true;
             m.m_contaminants[0].m_saturatedKd = CParameter();
         },
         {},
         {401011, 401012}},
        {"calculated mixing zone",
         RunKind::MonteCarlo,
         [](CLandfillModel& m, CPhase&) { m.m_aquifer.m_calculateMixingZone = true; },
         {},
         {401013}},
        {"Darcy flux in place of conductivity and gradient",
         RunKind::MonteCarlo,
         [](CLandfillModel& m, CPhase&) {
             m.m_aquifer.m_useDarcyFlux = true;
             m.m_aquifer.m_hydraulicConductivity = CParameter();
         },
         {},
         {401014}},
        {"aquifer sorption",
         RunKind::MonteCarlo,
         [](CLandfillModel& m, CPhase&) {
             m.m_aquiferNoSorption = false;
             Set(m.m_aquifer.m_bulkDensity, 1.8);
             m.m_contaminants[0].m_included = true;
             m.m_contaminants[0].m_aquiferKd = CParameter();
         },
         {},
         {401015}},
        {"hydraulics skip the aquifer and the source depletion",
         RunKind::HydraulicsOnly,
         [](CLandfillModel& m, CPhase&) {
             // Fresh records wipe all that MakeRunnable put into the aquifer and the pathway, and
             // hydraulics must still pass.
             m.m_aquifer = CAquiferRecord();
             m.m_verticalPathway = CPathwayLayer();
             for (CContaminant& c : m.m_contaminants) c.m_kappaC = 0;
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        Restart();
        MakeRunnable();
        SetKind(c.kind);
        // Applied after MakeRunnable, which would otherwise write a valid value over the fault.
        c.mutate(m_model, Phase(0));
        const bool expectPass = c.phaseIds.empty() && c.modelIds.empty();
        EXPECT_EQ(Check(), expectPass) << c.what;
        if (expectPass) {
            EXPECT_TRUE(m_host.m_messages.empty()) << c.what;
            // Lines would report a failure here, because it insists on one message.
            continue;
        }
        std::vector<std::string> expected;
        for (int id : c.phaseIds) expected.push_back(Text(id, m_name));
        for (int id : c.modelIds) expected.push_back(Text(id));
        EXPECT_EQ(Lines(), expected) << c.what;
    }
}

// The output times are built from the slices in their order: slices out of order, repeated
// or outside the run's years are refused, and the message names them.
TEST_F(RunCheck, TimeSlicesMustIncreaseWithinTheRun) {
    // The table fixes the limits: year 20000 is accepted and 20001 refused, so the last year is
    // included. Two slices of 100 are refused, so the increase must be strict.
    struct Case {
        const char* what;
        std::vector<int> slices;
        const char* named;  // null: accepted
    } cases[] = {
        {"in order", {30, 100, 300, 1000, 20000}, nullptr},
        {"unsorted, as an edited file may hold", {100, 30, 300, 1000, 20000}, "100, 30, 300, 1000, 20000"},
        {"repeated", {30, 100, 100, 1000, 20000}, "30, 100, 100, 1000, 20000"},
        {"negative", {-5, 100, 300, 1000, 20000}, "-5, 100, 300, 1000, 20000"},
        {"past the last year", {30, 100, 300, 1000, 20001}, "30, 100, 300, 1000, 20001"},
    };
    for (const Case& c : cases) {
        Restart();
        MakeRunnable();
        m_model.m_timeSlices = c.slices;
        EXPECT_EQ(Check(), c.named == nullptr) << c.what;
        if (!c.named) {
            EXPECT_TRUE(m_host.m_messages.empty()) << c.what;
            continue;
        }
        // The message lists all the slices in their stored order, not just the offending one.
        EXPECT_EQ(Lines(), std::vector<std::string>{Text(401030, c.named)}) << c.what;
        EXPECT_EQ(m_model.m_timeSlices, c.slices) << "the model is left as it was";
    }
}

// NaN passes the comparisons of the other tests; each is refused on its own, naming its group
// (and its phase or contaminant), before anything else is judged.
TEST_F(RunCheck, NumbersThatAreNotFiniteAreRefused) {
    // Comparisons such as x <= 0 or x > limit are false for NaN, so a test that rejects on them
    // lets it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // phaseLine tells whether the expected text takes the phase name. In the normal spread case
    // the mean stays at a valid 0.25, so the fault can be found only by looking at the spread.
    struct Case {
        const char* what;
        std::function<void(CLandfillModel&, CPhase&)> mutate;
        int id;
        bool phaseLine;
    } cases[] = {
        {"waste thickness NaN", [&](CLandfillModel&, CPhase& p) { Set(p.m_waste.m_wasteThickness, nan); }, 401010,
         true},
        {"cell width NaN", [&](CLandfillModel&, CPhase& p) { p.m_geometry.m_cellWidth = nan; }, 401001, true},
        {"drain spacing infinite", [&](CLandfillModel&, CPhase& p) { p.m_drainage.m_drainSpacing = inf; }, 401003,
         true},
        {"unsaturated thickness NaN",
         [&](CLandfillModel&, CPhase& p) { Set(p.m_unsaturatedZone.m_layer.m_thickness, nan); }, 401005, true},
        {"source concentration infinite",
         [&](CLandfillModel& m, CPhase& p) { Set(p.m_sourceConcentrations[m.m_contaminants[0].m_id], inf); }, 401025,
         true},
        {"aquifer conductivity infinite",
         [&](CLandfillModel& m, CPhase&) { Set(m.m_aquifer.m_hydraulicConductivity, inf); }, 401014, false},
        {"normal spread NaN",
         [&](CLandfillModel& m, CPhase&) { m.m_aquifer.m_porosity.m_distribution.SetNormal(0.25, nan); }, 401014,
         false},
    };
    for (const Case& c : cases) {
        Restart();
        MakeRunnable();
        SetKind(RunKind::MonteCarlo);
        c.mutate(m_model, Phase(0));
        EXPECT_FALSE(Check()) << c.what;
        // Exactly one line is expected, so a number that is not finite must not bring up lines of
        // other groups.
        EXPECT_EQ(Lines(), std::vector<std::string>{c.phaseLine ? Text(c.id, m_name) : Text(c.id)}) << c.what;
    }

    // The last case left its NaN in the model, so a new one is needed. The reference to the
    // contaminant is taken after this for the same reason.
    Restart();
    MakeRunnable();
    CContaminant& included = m_model.m_contaminants[0];
    included.m_included = true;
    included.m_kappaM = nan;
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), std::vector<std::string>{Text(401026, included.m_name)});

    // The plan points: the compliance point (point 0) and the phase's own point, named.
    const struct {
        const char* what;
        bool own;
        // A pointer to member lets one loop set either coordinate.
        double CPlanPoint::*coordinate;
        double value;
    } points[] = {
        {"compliance point x NaN", false, &CPlanPoint::m_x, nan},
        {"compliance point y infinite", false, &CPlanPoint::m_y, inf},
        {"own point x NaN", true, &CPlanPoint::m_x, nan},
        {"own point y minus infinity", true, &CPlanPoint::m_y, -inf},
    };
    for (const auto& c : points) {
        Restart();
        MakeRunnable();
        // Index 0 is the compliance point. If the phase pointed there, the two kinds of case would
        // change the same point and prove nothing about the phase's own.
        ASSERT_GE(Phase(0).m_planPointIndex, 1);
        CPlanPoint& point = m_model.m_planPoints.at(c.own ? static_cast<size_t>(Phase(0).m_planPointIndex) : 0);
        // The member access binds tighter than .*, so this reads as point.*(c.coordinate).
        point.*c.coordinate = c.value;
        for (RunKind kind : {RunKind::MonteCarlo, RunKind::HydraulicsOnly}) {
            SetKind(kind);
            // The model keeps its bad coordinate for the second kind; just the message goes, since
            // Lines accepts one.
            ClearHost();
            EXPECT_FALSE(Check()) << c.what;
            EXPECT_EQ(Lines(), std::vector<std::string>{Text(401031, point.m_name)}) << c.what;
        }
    }
}

TEST_F(RunCheck, EachPhaseHasItsOwnLinesInPhaseOrder) {
    // Added before the phases are filled, so no reference to a phase is held while the list grows.
    m_model.AddPhase(3000, 1000, 200, 200, "North");
    MakeRunnable();
    MakeRunnable(m_model, Phase(1));
    // Cell count and cell width belong to the same geometry line, so 401001 appears once per
    // phase, told apart by the name. North's missing infiltration follows its geometry line.
    Phase(0).m_geometry.m_cellCount = 0;
    Phase(1).m_geometry.m_cellWidth = 0;
    Phase(1).m_infiltration = CParameter();
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{Text(401001, m_name), Text(401001, "North"), Text(401002, "North")}));
}

TEST_F(RunCheck, SourceDepletionEndsTheCheckForIncludedContaminantsOnly) {
    MakeRunnable();
    Contaminant(0).m_included = true;
    Contaminant(1).m_included = false;
    // A zero here does not matter as long as the contaminant is not included.
    Contaminant(1).m_kappaC = 0;
    EXPECT_TRUE(Check());

    Contaminant(0).m_kappaM = -1;
    // A phase fault beside the depletion fault: both lines are expected, so the depletion line
    // does not replace those found before it.
    Phase(0).m_aquiferPathWidth = CParameter();
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{Text(401007, m_name), Text(401016)}));

    // Exponential depletion asks for a half-life instead; no depletion at all asks for nothing.
    ClearHost();
    // Copies a defined parameter, which repairs the path width and leaves depletion as the sole
    // fault.
    Phase(0).m_aquiferPathWidth = Phase(0).m_aquiferPathLength;
    Contaminant(0).m_exponentialDepletion = true;
    Contaminant(0).m_depletionHalfLife = 0;
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{Text(401016)}));
    // The negative m_kappaM and the half-life of 0 are both still there; with depletion off
    // neither is looked at.
    m_model.m_useKappa = 0;
    EXPECT_TRUE(Check());
}

TEST_F(RunCheck, KdSourcesFollowTheOrganicCarbonSwitches) {
    MakeRunnable();
    m_model.m_verticalNoSorption = false;
    Set(m_model.m_verticalPathway.m_bulkDensity, 1.8);
    // Leaves one contaminant to supply a Kd; others that were included would be asked for theirs
    // too.
    for (CContaminant& c : m_model.m_contaminants) c.m_included = false;
    CContaminant& c = Contaminant(0);
    c.m_included = true;
    Set(c.m_saturatedKd, 0.1);
    EXPECT_TRUE(Check());

    // From organic carbon the contaminant's own Kd no longer counts: the layer's coefficient
    // and factor do, and the missing coefficient is added, undefined.
    c.m_verticalOrganic = true;
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{Text(401012)}));
    // Has to come before the next line, whose operator[] would itself create a missing entry and
    // hide that the check had not added it.
    ASSERT_EQ(m_model.m_verticalPathway.m_sorptionCoefficients.count(c.m_id), 1u);
    EXPECT_EQ(m_model.m_verticalPathway.m_sorptionCoefficients[c.m_id].m_distribution.m_type, UNDEFINED);

    ClearHost();
    Set(m_model.m_verticalPathway.m_sorptionCoefficients[c.m_id], 2);
    // The coefficient alone is not enough; the run passes once the factor is set as well.
    EXPECT_FALSE(Check());
    Set(m_model.m_verticalPathway.m_sorptionFactor, 0.01);
    EXPECT_TRUE(Check());
}

TEST_F(RunCheck, LeavesItsCorrectionsInTheModel) {
    MakeRunnable();
    CPhase& p = Phase(0);
    p.m_drainage.m_calculateHead = true;
    p.m_drainage.m_drainageKind = 1;
    // Starts at 0 so that the 150 found after the check can only have been written by it.
    p.m_drainage.m_drainValue = 0;
    p.m_drainage.m_secondSlope = 50;
    p.m_drainage.m_drainSpacing = 20;
    p.m_drainage.m_pipeValue2 = 1;
    Set(p.m_drainage.m_pipeParam2, 1e-3);
    p.m_waste.m_wasteThickness.m_distribution.SetUniform(10, 20);
    SetKind(RunKind::HeadOnly);
    EXPECT_TRUE(Check());
    EXPECT_EQ(p.m_drainage.m_drainValue, 150.0);
    // The head-only run leaves the lower limit at 0; the Monte Carlo run below raises it to 1e-30,
    // which keeps sampled heads above zero.
    EXPECT_EQ(p.m_geometry.m_breakoutHead.m_distribution.m_lowerLimit, 0);

    // A Monte Carlo run refuses a calculated head, so the switch must go off before the kind
    // changes.
    p.m_drainage.m_calculateHead = false;
    SetKind(RunKind::MonteCarlo);
    EXPECT_TRUE(Check());
    EXPECT_EQ(p.m_geometry.m_breakoutHead.m_distribution.m_lowerLimit, 1e-30);
    // Error bits of the parameters tested are refreshed.
    p.m_aquiferPathWidth.m_distribution.SetUniform(5, 1);
    EXPECT_FALSE(Check());
    EXPECT_NE(p.m_aquiferPathWidth.m_distribution.m_errorBits, 0);
}

}  // namespace
