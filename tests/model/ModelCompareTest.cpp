/*
 * Checks which members of a landfill model decide equality, by altering one thing in a copy and
 * comparing the copy with the original. ModelFixture supplies a freshly reset model to each test,
 * and that model stays the reference while the Mutation lambdas work on copies of it. Inputs must
 * break equality, whereas results, view settings and run state must leave it intact. The kind of
 * the last run lies between the two, since only some of its values count.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/Phase.h"
#include "tests/model/ModelFixture.h"

namespace {

using ModelComparison = ModelFixture;
using Mutation = std::function<void(CLandfillModel&)>;

TEST_F(ModelComparison, EveryStoredFieldTakesPartInTheComparison) {
    // A second phase gives the table an element at index 1 to alter, and leaves one phase in the
    // list after the pop_back row.
    m_model.AddPhase(3000, 1000, 200, 200, "North");
    // A row works only if it moves its field away from what the reset model holds. That is why
    // some rows add to the value or negate it, while those that assign a constant rely on the
    // default being different: a default of 2 for the time slice preset would make its row fail. A
    // new stored field needs a row here.
    const std::pair<const char*, Mutation> cases[] = {
        {"version", [](CLandfillModel& m) { m.m_version[2] += 1; }},
        {"file path", [](CLandfillModel& m) { m.m_filePath += "x"; }},
        {"footer", [](CLandfillModel& m) { m.m_footerText = "draft"; }},
        {"phase input", [](CLandfillModel& m) { m.m_phases[1].m_infiltration.m_distribution.SetSingle(0.2); }},
        {"phase position", [](CLandfillModel& m) { m.m_phases[0].m_x += 1; }},
        {"phase list", [](CLandfillModel& m) { m.m_phases.pop_back(); }},
        {"phase count", [](CLandfillModel& m) { m.m_phaseCount = 3; }},
        {"plan point", [](CLandfillModel& m) { m.m_planPoints[0].m_name = "Well"; }},
        {"plan point count", [](CLandfillModel& m) { m.m_planPointCount = 1; }},
        {"project text", [](CLandfillModel& m) { m.m_projectInfo[3] = "notes"; }},
        {"vertical pathway switch", [](CLandfillModel& m) { m.m_hasVerticalPathway = !m.m_hasVerticalPathway; }},
        {"vertical pathway", [](CLandfillModel& m) { m.m_verticalPathway.m_thickness.m_distribution.SetSingle(4); }},
        {"aquifer", [](CLandfillModel& m) { m.m_aquifer.m_useDarcyFlux = true; }},
        {"time slice preset", [](CLandfillModel& m) { m.m_timeSlicePreset = 2; }},
        {"hydraulics only", [](CLandfillModel& m) { m.m_runKind = RunKind::HydraulicsOnly; }},
        {"head only", [](CLandfillModel& m) { m.m_runKind = RunKind::HeadOnly; }},
        {"time grid", [](CLandfillModel& m) { m.m_detailedTimeGrid = false; }},
        {"liner sorption", [](CLandfillModel& m) { m.m_linerNoSorption = false; }},
        {"liner decay", [](CLandfillModel& m) { m.m_linerDecay = true; }},
        {"unsaturated sorption", [](CLandfillModel& m) { m.m_unsaturatedNoSorption = false; }},
        {"unsaturated decay", [](CLandfillModel& m) { m.m_unsaturatedDecay = true; }},
        {"vertical sorption", [](CLandfillModel& m) { m.m_verticalNoSorption = false; }},
        {"vertical decay", [](CLandfillModel& m) { m.m_verticalDecay = true; }},
        {"aquifer sorption", [](CLandfillModel& m) { m.m_aquiferNoSorption = false; }},
        {"aquifer decay", [](CLandfillModel& m) { m.m_aquiferDecay = true; }},
        {"deterministic", [](CLandfillModel& m) { m.m_deterministicRun = 1; }},
        {"time slices", [](CLandfillModel& m) { m.m_timeSlices[1] = 150; }},
        {"time slice count", [](CLandfillModel& m) { m.m_timeSlices.pop_back(); }},
        {"contaminant count", [](CLandfillModel& m) { m.m_contaminantCount = 2; }},
        {"database count", [](CLandfillModel& m) { m.m_databaseContaminantCount = 1; }},
        {"contaminant", [](CLandfillModel& m) { m.m_contaminants[2].m_included = !m.m_contaminants[2].m_included; }},
        {"source depletion", [](CLandfillModel& m) { m.m_useKappa = 0; }},
        {"inventory option", [](CLandfillModel& m) { m.m_inventoryOption = 2; }},
        {"default contaminant", [](CLandfillModel& m) { m.m_defaultContaminant = 1; }},
        {"justification", [](CLandfillModel& m) { m.m_justifications[4].m_text = "measured"; }},
        {"justification list", [](CLandfillModel& m) { m.FindJustification("Extra"); }},
        {"world width", [](CLandfillModel& m) { m.m_worldWidth += 1; }},
        {"world height", [](CLandfillModel& m) { m.m_worldHeight += 1; }},
    };
    for (const auto& [what, mutate] : cases) {
        CLandfillModel copy(m_model);
        // Equality before the mutation shows that the copy constructor carried everything over, so
        // the inequality found below can come only from the mutation.
        EXPECT_TRUE(m_model.IsEqual(copy)) << what;
        mutate(copy);
        EXPECT_FALSE(m_model.IsEqual(copy)) << what;
        EXPECT_TRUE(m_model != copy) << what;
        // Asked from the other side too, because a comparison that walked only its own list could
        // miss an entry that the other model has in addition, as in the rows that shorten a list.
        EXPECT_FALSE(copy.IsEqual(m_model)) << what;
    }
}

TEST_F(ModelComparison, ResultsViewAndRunStateTakeNoPart) {
    // These rows have no label, so a failure prints the index in the array. A justification's id
    // is among them, although its text counts in the test above.
    const Mutation cases[] = {
        [](CLandfillModel& m) {
            m.m_outputTimes = {0, 30};
        },
        [](CLandfillModel& m) { m.m_phases[0].m_stats[SeriesId::MaxHead].m_record.m_mean = 3; },
        [](CLandfillModel& m) { m.m_planPoints[0].m_peakTimeStats.resize(2); },
        [](CLandfillModel& m) { m.m_justifications[0].m_id = 99; },
        [](CLandfillModel& m) {
            // The view origin, width and scale change together, as one case.
            m.m_viewOriginX = 10;
            m.m_viewWidth = 5;
            m.m_metresPerPixelX = 9;
        },
        [](CLandfillModel& m) { m.m_gridSpacing = 10; },
        [](CLandfillModel& m) { m.m_snapToGrid = true; },
        [](CLandfillModel& m) { m.m_plumeYear = 500; },
        [](CLandfillModel& m) { m.m_currentPhase = 1; },
        [](CLandfillModel& m) { m.m_untitled = false; },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CLandfillModel copy(m_model);
        cases[i](copy);
        EXPECT_TRUE(m_model.IsEqual(copy)) << i;
    }
}

// Of the kind of the last run the file tells only a head-only and a hydraulics-only one apart.
TEST_F(ModelComparison, TheLastRunKindTakesPartAsTheFileKeepsIt) {
    // The reset model's own kind is neither of the two the file tells apart, since the first test
    // finds both unequal to it. The kinds here must therefore compare equal to it, whichever one
    // it holds.
    for (RunKind kind : {RunKind::Deterministic, RunKind::PlumeGrid}) {
        CLandfillModel copy(m_model);
        copy.m_runKind = kind;
        EXPECT_TRUE(m_model.IsEqual(copy)) << static_cast<int>(kind);
    }
}

}  // namespace
