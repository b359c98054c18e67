/*
 * Runs the layers a contaminant passes through below a phase one at a time and compares each
 * output series with a fresh CPathwaySolver given parameters worked out by hand. Mass goes from
 * the liner flux table to the unsaturated input, the unsaturated flux and the vertical input,
 * which both the aquifer and the receptor layer read. The fixture puts a test series straight into
 * the table a layer reads, so a layer can be checked without those before it. The partition
 * functions store the vertical and aquifer Kd in the workspace by contaminant id, so they run
 * before the layers that need those values. Expected values are mostly compared exactly, because
 * both sides should do the same solver arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/Units.h"
#include "engine/Erf.h"
#include "engine/OutputTimes.h"
#include "engine/Partition.h"
#include "engine/PathwayLayers.h"
#include "engine/ResultStorage.h"
#include "model/Phase.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/engine/EngineModel.h"
#include "tests/engine/RecordingObserver.h"

namespace {

// Decay constant of a half-life in years, as the layers define it.
double Lambda(double halfLifeYears) { return 0.6931471806 / (halfLifeYears * kSecondsPerYear); }

// Every layer's inputs, chosen so that each retardation is 1 + 1.5 x 2 / 0.5 = 7 and each layer
// has its own length, dispersivity, half-life and velocity: a layer that reads another's
// input gives another output.
class PathwayLayers : public EngineModel {
protected:
    // Rate over area is 2e-6 / 8 = 2.5e-7 m/s. Divided by porosity this gives 5e-7 m/s in the
    // liner (0.5) and 1e-6 m/s in the vertical pathway (0.25). The divisors are powers of two, so
    // the divisions add no rounding and exact comparison works.
    static constexpr double kRate = 2e-6;  // leakage, m3/s
    static constexpr double kArea = 8;     // leaking area, m2
    // Unlike the leakage rate, these two velocities go to the reference as they are, without a
    // division by porosity.
    static constexpr double kUnsatVelocity = 1e-7;
    static constexpr double kAquiferVelocity = 3e-6;

    // The output times come before the tables because the series below are filled per output time,
    // and m_n is taken from them. Tests change single inputs afterwards, so each starts from this
    // full set.
    void SetUp() override {
        EngineModel::SetUp();
        AddContaminants({12, 5});  // ids are not the indices
        // The centre is at x 100, y 20 and the phase's own plan point at x 400, so its aquifer
        // path is 400 - 100 = 300 m. Half of the length 200 gives the strip of +-100 m that the
        // receptor tests expect.
        m_phase = &AddPhase(100, 20, 200, 100, 400);
        m_run.m_storedRealisations = 1;
        BuildOutputTimes(m_run, m_model);
        AllocateResults(m_run, m_model);
        m_n = m_run.m_outputTimes.size();

        // Sorption and decay are on in every layer, so the Kd values and half-lives below affect
        // the results. SwitchesOverrideSorptionAndDecayInputs turns all of these switches round.
        m_model.m_linerNoSorption = m_model.m_unsaturatedNoSorption = false;
        m_model.m_verticalNoSorption = m_model.m_aquiferNoSorption = false;
        m_model.m_linerDecay = m_model.m_unsaturatedDecay = m_model.m_verticalDecay = m_model.m_aquiferDecay = true;
        m_model.m_hasVerticalPathway = true;
        for (CContaminant& c : m_model.m_contaminants) {
            SetValue(c.m_linerHalfLife, 10);
            SetValue(c.m_unsaturatedHalfLife, 20);
            // The vertical pathway takes the saturated half-life and Kd, hence Lambda(30) in its
            // expected output.
            SetValue(c.m_saturatedHalfLife, 30);
            SetValue(c.m_aquiferHalfLife, 40);
            SetValue(c.m_saturatedKd, 2);
            SetValue(c.m_aquiferKd, 2);
        }
        // Contaminant 1 (id 5) has other coefficients, so a look-up by index shows.
        SetValue(m_model.m_contaminants[1].m_saturatedKd, 50);
        SetValue(m_model.m_contaminants[1].m_aquiferKd, 50);

        CPhase& p = *m_phase;
        p.m_liner.m_linerType = 1;
        SetLayer(p.m_liner.m_mineralLayers[0], 1.0, 0.1, 0.5, 1.5);
        // Of this layer only the 0.5 m thickness may show up in a result. With its own density and
        // porosity the retardation would be 1 + 9 x 2 / 0.25 = 73 instead of 7.
        SetLayer(p.m_liner.m_mineralLayers[1], 0.5, 0.7, 0.25, 9);
        SetValue(p.m_linerKd[12], 2);
        SetValue(p.m_linerKd[5], 50);
        // The 0.9 is a decoy: the retardation uses the zone's porosity of 0.5, giving 1 + 1.5 x 2
        // / 0.5 = 7, where 0.9 would give about 4.3.
        SetLayer(p.m_unsaturatedZone.m_layer, 5.0, 0.2, 0.9, 1.5);
        SetValue(p.m_unsaturatedZone.m_porosity, 0.5);
        SetValue(p.m_unsaturatedKd[12], 2);
        SetValue(p.m_unsaturatedKd[5], 50);
        p.m_unsaturatedZoneType = 1;
        SetLayer(m_model.m_verticalPathway, 3.0, 0.3, 0.25, 0.75);
        CAquiferRecord& a = m_model.m_aquifer;
        SetValue(a.m_longitudinalDispersivity, 2);
        SetValue(a.m_transverseDispersivity, 1);
        SetValue(a.m_porosity, 0.5);
        SetValue(a.m_bulkDensity, 1.5);

        // The velocities stay constant over time because Reference takes a single velocity for the
        // whole run.
        for (size_t i = 0; i < m_n; ++i) {
            Tables().m_leakageRateTable[i][0] = kRate;
            Tables().m_leakageAreaTable[i][0] = kArea;
            Tables().m_unsatVelocityTable[i][0] = kUnsatVelocity;
            Tables().m_aquiferFluxTable[i][0] = kAquiferVelocity;
        }
        // A steady source of 1e-3 per second, given as the mass of each interval: the rate times
        // the interval's length in seconds. Entry 0 stays zero because no interval ends at the
        // first output time.
        m_input.assign(m_n, 0.0);
        for (size_t i = 1; i < m_n; ++i)
            m_input[i] = 1e-3 * (m_run.m_outputTimes[i] - m_run.m_outputTimes[i - 1]) * kSecondsPerYear;
    }

    // All four values are doubles, so a swapped pair still compiles; the order is thickness,
    // dispersivity, porosity, density.
    static void SetLayer(CPathwayLayer& l, double thickness, double dispersivity, double porosity, double density) {
        SetValue(l.m_thickness, thickness);
        SetValue(l.m_dispersivity, dispersivity);
        SetValue(l.m_porosity, porosity);
        SetValue(l.m_bulkDensity, density);
    }

    // What a fresh solver gives for the layer's hand-derived parameters.
    std::vector<double> Reference(const std::vector<double>& input, double velocity, double length, double dispersivity,
                                  double decay, double retardation, int subLayers = 1) const {
        CPathwaySolver solver(m_run.m_outputTimes);
        const std::vector<double> v(m_n, velocity);
        // The length is split evenly, so 5 m in five sub-layers gives 1 m each; the other
        // parameters hold for every sub-layer unchanged.
        const SolverLayer params{.m_length = length / subLayers,
                                 .m_dispersivity = dispersivity,
                                 .m_decay = decay,
                                 .m_retardation = retardation};
        std::vector<double> series = input, out;
        // Each sub-layer's output is the next one's input, all through the one solver. With one
        // sub-layer this is a single Apply.
        for (int k = 0; k < subLayers; ++k) {
            solver.Apply(series, out, v, params);
            series = out;
        }
        return series;
    }

    // Velocity and dispersivity are those of the first mineral layer for every liner type; callers
    // vary only the length, retardation and decay.
    std::vector<double> ExpectedLiner(double length, double r, double decay) const {
        return Reference(m_input, kRate / (0.5 * kArea), length, 0.1, decay, r);
    }

    CRunWorkspace& Ws() { return m_run.Workspace(); }
    // The series of the fixture's phase, the model's first.
    CPhaseTables& Tables() { return m_run.Tables(0); }

    // Refers to the phase that AddPhase returned; the fixture does not own it.
    CPhase* m_phase = nullptr;
    size_t m_n = 0;
    std::vector<double> m_input;
    RecordingObserver m_observer;
};

TEST_F(PathwayLayers, LinerTypesWithoutMineralLayerCopyTheirInput) {
    for (int type : {0, 4, 5}) {
        m_phase->m_liner.m_linerType = type;
        Tables().m_linerFluxTable[1] = m_input;
        // The -1 marks would survive if the call left the output untouched, so equality shows that
        // the input was really copied.
        Tables().m_unsaturatedInputTable[1].assign(m_n, -1.0);
        LinerPathway(Ws(), m_model, *m_phase, Tables(), 1);
        EXPECT_EQ(Tables().m_unsaturatedInputTable[1], m_input) << "type " << type;
    }
}

// Types 2 and 6 take only the thickness from the second mineral layer.
TEST_F(PathwayLayers, LinerTakesItsPathFromTheMineralLayersByType) {
    for (int type : {1, 2, 3, 6}) {
        m_phase->m_liner.m_linerType = type;
        Tables().m_linerFluxTable[0] = m_input;
        LinerPathway(Ws(), m_model, *m_phase, Tables(), 0);
        const double length = type == 2 || type == 6 ? 0.5 : 1.0;
        // Exact equality needs the hand-derived parameters to match the layer's own to the last
        // bit. The retardation of 7 comes from values that binary fractions hold exactly.
        EXPECT_EQ(Tables().m_unsaturatedInputTable[0], ExpectedLiner(length, 7, Lambda(10))) << "type " << type;
    }
}

TEST_F(PathwayLayers, LinerKdFromOrganicCarbon) {
    CPathwayLayer& layer = m_phase->m_liner.m_mineralLayers[0];
    SetValue(layer.m_sorptionCoefficients[12], 8);
    SetValue(layer.m_sorptionFactor, 0.25);
    m_phase->m_linerKdFromOrganicCarbon[12] = true;
    Tables().m_linerFluxTable[0] = m_input;
    LinerPathway(Ws(), m_model, *m_phase, Tables(), 0);
    EXPECT_EQ(Tables().m_unsaturatedInputTable[0], ExpectedLiner(1.0, 7, Lambda(10)));
}

// A geomembrane without defects leaks nothing through no area: the layer holds its content
// instead of dividing by zero.
TEST_F(PathwayLayers, NoLeakageGivesNoVelocity) {
    struct Case {
        double rate, area;
    };
    // The cases cover 0 / 0, a division by zero area, and no flow through a real area. The last
    // has a small but non-zero velocity, 1e-12 / 8 = 1.25e-13 m/s before porosity, and must still
    // give exact zeros.
    for (const Case& c : {Case{0, 0}, Case{kRate, 0}, Case{0, kArea}, Case{1e-12, kArea}}) {
        for (size_t i = 0; i < m_n; ++i) {
            Tables().m_leakageRateTable[i][0] = c.rate;
            Tables().m_leakageAreaTable[i][0] = c.area;
        }
        Tables().m_linerFluxTable[0] = m_input;
        LinerPathway(Ws(), m_model, *m_phase, Tables(), 0);
        for (double m : Tables().m_unsaturatedInputTable[0]) ASSERT_EQ(m, 0.0) << c.rate << " " << c.area;
        // The unsaturated zone is not run here, so the vertical pathway gets its own non-zero
        // input; otherwise its zeros could come from an empty series.
        Tables().m_unsaturatedFluxTable[0] = m_input;
        VerticalPathway(Ws(), m_model, *m_phase, Tables(), 0);
        for (double m : Tables().m_verticalInputTable[0]) ASSERT_EQ(m, 0.0) << c.rate << " " << c.area;
    }
}

TEST_F(PathwayLayers, UnsaturatedZoneIsFiveSubLayersThroughOneSolver) {
    Tables().m_unsaturatedInputTable[1] = m_input;
    LinerPathway(Ws(), m_model, *m_phase, Tables(), 0);  // leaves the shared solver used
    // Contaminant 1 has id 5, whose Kd of 50 is replaced by 2 to bring the retardation back to 7.
    SetValue(m_phase->m_unsaturatedKd[5], 2);
    UnsaturatedPathway(Ws(), m_model, *m_phase, Tables(), 1);
    const auto expected = Reference(m_input, kUnsatVelocity, 5.0, 0.2, Lambda(20), 7, 5);
    EXPECT_EQ(Tables().m_unsaturatedFluxTable[1], expected);
    // The workspace keeps the series between sub-layers, indexed by sub-layer and then
    // contaminant: entry 0 is the outflow of the first 1 m.
    EXPECT_EQ(Ws().m_unsaturatedTable[0][1], Reference(m_input, kUnsatVelocity, 1.0, 0.2, Lambda(20), 7));
    // Two series of zeros would also be equal, so the sum checks that mass really arrives.
    double total = 0;
    for (double m : expected) total += m;
    EXPECT_GT(total, 0) << "the sub-layers pass a continuing source on";
}

// A capped zone (type 2) reads its retardation porosity from the second flux-limit parameter
// and, when its flux was capped, its velocity from the excess series.
TEST_F(PathwayLayers, CappedUnsaturatedZone) {
    CUnsaturatedZoneRecord& zone = m_phase->m_unsaturatedZone;
    // The two porosities now differ, so the retardation tells which was read: 1 + 3 / 0.5 = 7 from
    // the flux-limit parameter, 1 + 3 / 0.1 = 31 from the zone.
    SetValue(zone.m_porosity, 0.1);
    SetValue(zone.m_fluxLimitParams.m_params[1], 0.5);
    for (size_t i = 0; i < m_n; ++i) Tables().m_unsatExcessVelocityTable[i][0] = 4e-7;
    struct Case {
        int type;
        char capped;
        double velocity, retardation;
    };
    // The third case sets the capped flag on a zone of type 1: the flag must be ignored there, and
    // both velocity and porosity come from the ordinary inputs.
    for (const Case& c :
         {Case{2, 1, 4e-7, 7}, Case{2, 0, kUnsatVelocity, 7}, Case{1, 1, kUnsatVelocity, 1 + 1.5 * 2 / 0.1}}) {
        m_phase->m_unsaturatedZoneType = c.type;
        Tables().m_unsatFluxCapped[0] = c.capped;
        Tables().m_unsaturatedInputTable[0] = m_input;
        UnsaturatedPathway(Ws(), m_model, *m_phase, Tables(), 0);
        EXPECT_EQ(Tables().m_unsaturatedFluxTable[0],
                  Reference(m_input, c.velocity, 5.0, 0.2, Lambda(20), c.retardation, 5))
            << "type " << c.type << " capped " << int(c.capped);
    }
}

TEST_F(PathwayLayers, UnsaturatedPartitionBySorptionFactorSwitch) {
    CUnsaturatedZoneRecord& zone = m_phase->m_unsaturatedZone;
    SetValue(zone.m_layer.m_sorptionCoefficients[5], 6);
    SetValue(zone.m_layer.m_sorptionFactor, 0.5);
    // The last argument is the contaminant's index, while the Kd maps are keyed by id: index 0
    // finds id 12 and index 1 finds id 5.
    EXPECT_EQ(UnsaturatedPartition(m_model, *m_phase, 0), 2);
    EXPECT_EQ(UnsaturatedPartition(m_model, *m_phase, 1), 50);
    // The coefficient and factor were already set above without effect. Only with the switch on do
    // they replace the Kd of 50, giving 6 x 0.5 = 3.
    zone.m_useSorptionFactor[5] = true;
    EXPECT_EQ(UnsaturatedPartition(m_model, *m_phase, 1), 3);
}

TEST_F(PathwayLayers, VerticalPathway) {
    // Puts the Kd of 2 into the workspace, where VerticalPathway looks it up.
    VerticalPartition(Ws(), m_model, m_observer);
    Tables().m_unsaturatedFluxTable[0] = m_input;
    VerticalPathway(Ws(), m_model, *m_phase, Tables(), 0);
    // Kd 2: 1 + 0.75 x 2 / 0.25 = 7; velocity rate / area / porosity.
    EXPECT_EQ(Tables().m_verticalInputTable[0], Reference(m_input, kRate / kArea / 0.25, 3.0, 0.3, Lambda(30), 7));
}

TEST_F(PathwayLayers, WithoutVerticalPathwayTheAquiferGetsTheUnsaturatedOutput) {
    m_model.m_hasVerticalPathway = false;
    // A marker that a skipped partition must leave alone. The size of 1 also shows that no entry
    // was added for id 5.
    Ws().m_verticalKd[12] = 99;
    VerticalPartition(Ws(), m_model, m_observer);
    EXPECT_EQ(Ws().m_verticalKd.size(), 1u);
    EXPECT_EQ(Ws().m_verticalKd[12], 99);
    EXPECT_EQ(m_observer.m_pumps, 0);
    Tables().m_unsaturatedFluxTable[1] = m_input;
    VerticalPathway(Ws(), m_model, *m_phase, Tables(), 1);
    EXPECT_EQ(Tables().m_verticalInputTable[1], m_input);
}

TEST_F(PathwayLayers, VerticalPartitionTreatsIncludedAndPlumeContaminants) {
    CPathwayLayer& layer = m_model.m_verticalPathway;
    SetValue(layer.m_sorptionCoefficients[5], 10);
    SetValue(layer.m_sorptionFactor, 0.5);
    m_model.m_contaminants[1].m_verticalOrganic = true;
    VerticalPartition(Ws(), m_model, m_observer);
    EXPECT_EQ(Ws().m_verticalKd[12], 2);
    // The organic switch makes this 10 x 0.5 = 5 in place of the saturated Kd of 50; contaminant 0
    // has the switch off and keeps its 2.
    EXPECT_EQ(Ws().m_verticalKd[5], 5);
    EXPECT_EQ(m_observer.m_pumps, 2);

    struct Case {
        const char* name;
        bool included0;
        PlumeState plumeState;
        int plumeContaminant;
        bool noSorption;
        bool touches0, touches1;
    };
    const std::vector<Case> cases = {
        {"excluded", false, PlumeState::None, 0, false, false, true},
        {"plume pass of contaminant 1", true, PlumeState::FirstPoint, 1, false, false, true},
        {"no sorption", true, PlumeState::None, 0, true, false, false},
    };
    for (const Case& c : cases) {
        // No computed Kd is negative, so an entry that still holds -1 was not written. Both marks
        // are set again for each case, as are all four switches, so nothing carries over.
        Ws().m_verticalKd = {{12, -1}, {5, -1}};
        m_model.m_contaminants[0].m_included = c.included0;
        m_model.m_plumeState = c.plumeState;
        // This is an index, so 1 means id 5. Outside a plume pass it has no effect: the excluded
        // case leaves it at 0 and contaminant 1 is still treated.
        m_model.m_plumeContaminant = c.plumeContaminant;
        m_model.m_verticalNoSorption = c.noSorption;
        VerticalPartition(Ws(), m_model, m_observer);
        EXPECT_EQ(Ws().m_verticalKd[12] != -1, c.touches0) << c.name;
        EXPECT_EQ(Ws().m_verticalKd[5] != -1, c.touches1) << c.name;
    }
}

TEST_F(PathwayLayers, AquiferPartitionByContaminantId) {
    SetValue(m_model.m_aquifer.m_sorptionCoefficients[12], 3);
    SetValue(m_model.m_aquifer.m_sorptionFactor, 2);
    m_model.m_contaminants[0].m_aquiferOrganic = true;
    AquiferPartition(Ws(), m_model, *m_phase, 0);
    AquiferPartition(Ws(), m_model, *m_phase, 1);
    // The organic switch gives 3 x 2 = 6 for id 12, while id 5 keeps its direct Kd of 50.
    EXPECT_EQ(Ws().m_aquiferKd[12], 6);
    EXPECT_EQ(Ws().m_aquiferKd[5], 50);
    m_model.m_aquiferNoSorption = true;
    // Clearing first lets the check below show that the call adds no entry at all, not even a
    // zero.
    Ws().m_aquiferKd.clear();
    AquiferPartition(Ws(), m_model, *m_phase, 1);
    EXPECT_TRUE(Ws().m_aquiferKd.empty());
}

TEST_F(PathwayLayers, AquiferPathwayRunsToTheOwnPlanPoint) {
    // The aquifer's retardation needs this contaminant's Kd in the workspace first.
    AquiferPartition(Ws(), m_model, *m_phase, 0);
    Tables().m_verticalInputTable[0] = m_input;
    AquiferPathway(Ws(), m_model, *m_phase, Tables(), 0);
    EXPECT_EQ(Tables().m_aquiferInputTable[0], Reference(m_input, kAquiferVelocity, 300, 2, Lambda(40), 7));
    // A plan point upstream of the centre has no path.
    m_model.m_planPoints[1].m_x = 50;
    // The path would be 50 - 100 = -50 m. The table still holds the output of the run before, so
    // the zeros must be written, not just left.
    AquiferPathway(Ws(), m_model, *m_phase, Tables(), 0);
    EXPECT_EQ(Tables().m_aquiferInputTable[0], std::vector<double>(m_n, 0.0));
}

// With every no-sorption switch set each retardation is exactly 1, and with the decay
// switches clear each decay constant is 0, whatever the inputs hold.
TEST_F(PathwayLayers, SwitchesOverrideSorptionAndDecayInputs) {
    m_model.m_linerNoSorption = m_model.m_unsaturatedNoSorption = true;
    m_model.m_verticalNoSorption = m_model.m_aquiferNoSorption = true;
    m_model.m_linerDecay = m_model.m_unsaturatedDecay = m_model.m_verticalDecay = m_model.m_aquiferDecay = false;
    // If a switch were ignored, either of these would give a retardation of 1 + 3 x 100 = 301
    // instead of 1.
    Ws().m_verticalKd[12] = Ws().m_aquiferKd[12] = 100;
    CPhase& p = *m_phase;
    struct Case {
        const char* name;
        // The call is deferred because a layer writes the table the next one reads; run while the
        // list is built, it would spoil the inputs of later cases.
        std::function<void()> run;
        // Points into the run's tables and is read only after run() has filled the series.
        // Assigning new contents to that vector does not move it.
        std::vector<double>* output;
        std::vector<double> expected;
    };
    // No layer writes the liner flux table, so this one assignment serves the whole loop; the
    // other inputs are set again for each case.
    Tables().m_linerFluxTable[0] = Tables().m_unsaturatedInputTable[0] = Tables().m_unsaturatedFluxTable[0] = m_input;
    const std::vector<Case> cases = {
        {"liner", [&] { LinerPathway(Ws(), m_model, p, Tables(), 0); }, &Tables().m_unsaturatedInputTable[0],
         ExpectedLiner(1.0, 1, 0)},
        {"unsaturated zone", [&] { UnsaturatedPathway(Ws(), m_model, p, Tables(), 0); },
         &Tables().m_unsaturatedFluxTable[0], Reference(m_input, kUnsatVelocity, 5.0, 0.2, 0, 1, 5)},
        {"vertical pathway", [&] { VerticalPathway(Ws(), m_model, p, Tables(), 0); }, &Tables().m_verticalInputTable[0],
         Reference(m_input, kRate / kArea / 0.25, 3.0, 0.3, 0, 1)},
        {"aquifer", [&] { AquiferPathway(Ws(), m_model, p, Tables(), 0); }, &Tables().m_aquiferInputTable[0],
         Reference(m_input, kAquiferVelocity, 300, 2, 0, 1)},
    };
    for (const Case& c : cases) {
        // Each layer reads the series the case list set up, not one a layer before wrote.
        Tables().m_unsaturatedInputTable[0] = Tables().m_unsaturatedFluxTable[0] = Tables().m_verticalInputTable[0] =
            m_input;
        c.run();
        EXPECT_EQ(*c.output, c.expected) << c.name;
    }
}

// A realisation runs every layer for every phase and contaminant: once the containers are
// sized and the maps hold the contaminants, that allocates nothing.
TEST_F(PathwayLayers, LayerChainAllocatesNothingOnceSized) {
    Tables().m_linerFluxTable[0] = Tables().m_linerFluxTable[1] = m_input;
    // The order is that of a calculation: partitions first, then each layer after the one whose
    // output it reads.
    auto realisation = [&] {
        VerticalPartition(Ws(), m_model, m_observer);
        for (int c = 0; c < 2; ++c) {
            AquiferPartition(Ws(), m_model, *m_phase, c);
            LinerPathway(Ws(), m_model, *m_phase, Tables(), c);
            UnsaturatedPathway(Ws(), m_model, *m_phase, Tables(), c);
            VerticalPathway(Ws(), m_model, *m_phase, Tables(), c);
            AquiferPathway(Ws(), m_model, *m_phase, Tables(), c);
            ReceptorPathway(Ws(), m_model, *m_phase, Tables(), c);
        }
    };
    // The first pass may allocate, for instance for map entries of new contaminants and for
    // buffers. Only the second pass is counted.
    realisation();
    const long before = AllocationCount();
    realisation();
    EXPECT_EQ(AllocationCount() - before, 0);
}

TEST(LateralSpreadingTest, ShareOfTheStrip) {
    // dy is the distance from the strip's centre line, w half the strip's width and sigma the
    // spreading width; expected is the share of the mass that arrives. In the first case w / sigma
    // is 0.5, and Erf(0.5) is 0.5204876.
    struct Case {
        double dy, w, sigma, expected;
    };
    const std::vector<Case> cases = {
        {0, 50, 100, 0.5204876049},  // on the centre line: Erf(w / sigma)
        {0, 50, INFINITY, 0},        // no flow: infinite spreading
        {5000, 50, 100, 0},          // far to the side
        {0, 50, 0, 1},
        {49, 50, 0, 1},  // a sharp strip holds the centre
        {51, 50, 0, 0},
        {-51, 50, 0, 0},   // and nothing beyond its edges
        {50, 50, 0, 0.5},  // the edge itself takes half
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LateralSpreading(c.dy, c.w, c.sigma), c.expected, 1e-9)
            << "dy " << c.dy << " w " << c.w << " sigma " << c.sigma;
        // The share depends only on the distance from the centre line, not the side, and must
        // match exactly.
        EXPECT_EQ(LateralSpreading(-c.dy, c.w, c.sigma), LateralSpreading(c.dy, c.w, c.sigma));
    }
}

class ReceptorPathwayTest : public PathwayLayers {
protected:
    void SetUp() override {
        PathwayLayers::SetUp();
        // Follows the base SetUp, which creates the contaminants and their Kd values that this
        // call copies to the workspace.
        AquiferPartition(Ws(), m_model, *m_phase, 0);
        Tables().m_verticalInputTable[0] = m_input;
    }
    // A reference to the live table, so each call to ReceptorPathway changes what it shows.
    std::vector<double>& Received() { return Tables().m_receptorTable[0]; }
    // The aquifer layer to a receptor `length` metres downstream, before spreading.
    std::vector<double> Unspread(double length) const {
        // The same parameters as for AquiferPathway; only the length differs. Multiplied by the
        // lateral share, this gives what the receptor gets.
        return Reference(m_input, kAquiferVelocity, length, 2, Lambda(40), 7);
    }
};

// The spreading width is 2 sqrt(aT L / u) with u in metres per year, across half the phase's
// length in x.
TEST_F(ReceptorPathwayTest, SpreadsTheAquiferOutputAcrossTheFlow) {
    // The receptor is 900 m downstream of the phase centre, at x 1000, and y 20 is the centre's
    // own y, so dy is 0.
    m_model.m_planPoints[0].m_y = 20;  // on the centre line
    ReceptorPathway(Ws(), m_model, *m_phase, Tables(), 0);
    const double sigma = 2 * std::sqrt(1.0 * 900 / (kAquiferVelocity * kSecondsPerYear));
    const double share = Erf(100 / sigma);
    const std::vector<double> unspread = Unspread(900);
    ASSERT_EQ(Received().size(), m_n);
    // Compared to within a few units in the last place, since the share is a computed factor that
    // may round differently in the layer.
    for (size_t i = 0; i < m_n; ++i) ASSERT_DOUBLE_EQ(Received()[i], unspread[i] * share) << i;

    // This is 4900 m beyond the strip's edge, while sigma is only about 6 m, so the share
    // vanishes. The bound allows for a tiny remainder instead of an exact zero.
    m_model.m_planPoints[0].m_y = 20 + 5000;  // far to the side
    ReceptorPathway(Ws(), m_model, *m_phase, Tables(), 0);
    for (double m : Received()) ASSERT_LT(m, 1e-30);
}

TEST_F(ReceptorPathwayTest, NoFlowAtAnOutputTimeCarriesNothingThere) {
    // Only this one output time loses its flow. The spreading width divides by the velocity and
    // becomes infinite there, which makes the share 0.
    Tables().m_aquiferFluxTable[50][0] = 0;
    ReceptorPathway(Ws(), m_model, *m_phase, Tables(), 0);
    EXPECT_EQ(Received()[50], 0.0);
    // The time before still receives mass, so the zero is local and not a layer that has gone
    // silent.
    EXPECT_GT(Received()[49], 0.0);
    for (double m : Received()) ASSERT_TRUE(std::isfinite(m));
}

TEST_F(ReceptorPathwayTest, SharpStripWithoutTransverseDispersivity) {
    SetValue(m_model.m_aquifer.m_transverseDispersivity, 0);
    // Computed once, because the transverse dispersivity affects only the share and not the travel
    // along the flow.
    const std::vector<double> unspread = Unspread(900);
    struct Case {
        double y, share;
    };
    // The strip is y = 20 +- 100.
    for (const Case& c : {Case{20, 1}, Case{119, 1}, Case{121, 0}, Case{120, 0.5}}) {
        m_model.m_planPoints[0].m_y = c.y;
        ReceptorPathway(Ws(), m_model, *m_phase, Tables(), 0);
        // Shares of 0, 0.5 and 1 multiply without rounding, so the comparison can be exact.
        for (size_t i = 0; i < m_n; ++i) ASSERT_EQ(Received()[i], unspread[i] * c.share) << "y " << c.y;
    }
}

TEST_F(ReceptorPathwayTest, PhaseAtOrBeyondTheReceptorContributesNothing) {
    for (double x : {1000.0, 1200.0}) {
        // With the receptor at x 1000 the path is 0 m in the first case and -200 m in the second;
        // both must give zeros instead of a solver run.
        m_phase->m_x = x;
        ReceptorPathway(Ws(), m_model, *m_phase, Tables(), 0);
        EXPECT_EQ(Received(), std::vector<double>(m_n, 0.0)) << "centre at " << x;
    }
}

// A plume pass measures from the phase centre to the plume point, not to the compliance point.
TEST_F(ReceptorPathwayTest, PlumePassRunsToThePlumePoint) {
    m_model.m_plumeState = PlumeState::LaterPoints;
    // The path is 600 - 100 = 500 m instead of the 900 m to the compliance point, and y 20 keeps
    // the plume point on the centre line.
    Ws().m_plumePoint = {600, 20};
    ReceptorPathway(Ws(), m_model, *m_phase, Tables(), 0);
    const double sigma = 2 * std::sqrt(1.0 * 500 / (kAquiferVelocity * kSecondsPerYear));
    const std::vector<double> unspread = Unspread(500);
    for (size_t i = 0; i < m_n; ++i) ASSERT_DOUBLE_EQ(Received()[i], unspread[i] * Erf(100 / sigma)) << i;
}

}  // namespace
