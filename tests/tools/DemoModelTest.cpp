/*
 * Loads the two model files that the build writes and checks that they are complete enough to
 * start from and to run. The DemoModel fixture loads demo.kmr anew before each of its tests and
 * stops there if the load fails or shows a message, so the tests begin with a clean load. One test
 * builds the model again in memory and compares it with the loaded one, part by part. The
 * benchmark test uses the base fixture instead, and loads bench.kmr itself.
 */
#include <algorithm>

#include "model/Phase.h"
#include "tests/tools/ModelFileSupport.h"
#include "tools/fixture/DemoModel.h"

namespace {

// The start-up model as the build wrote it, loaded with the program's own contaminant database.
class DemoModel : public ModelFileTest {
protected:
    // A fatal failure in here keeps the test body from running, so no test reads a half-loaded
    // model. The database goes into the test's folder before the load that is to use it.
    void SetUp() override {
        ModelFileTest::SetUp();
        m_folder->WriteFile("Info/contam.dat", ReadBytes(std::string(KELMORA_SOURCE_DIR) + "/Info/contam.dat"));
        m_path = std::string(KELMORA_BINARY_DIR) + "/demo.kmr";
        ASSERT_TRUE(m_loaded.Load(m_path.c_str(), true)) << testing::PrintToString(m_host.m_messages);
        ASSERT_TRUE(m_host.m_messages.empty());
    }
    std::string m_path;
};

TEST_F(DemoModel, IsACurrentFileOfThreePhasesStartedInTurn) {
    EXPECT_EQ(m_loaded.m_fileVersion, CVersion(2, 5, 14));
    EXPECT_EQ(m_loaded.m_filePath, m_path);
    ASSERT_EQ(m_loaded.m_phases.size(), 3u);
    std::vector<int> starts;
    for (const CPhase& p : m_loaded.m_phases) starts.push_back(p.m_timeOffset);
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    // The sort check alone lets equal neighbours pass: 0, 10, 10 is sorted, but fails here.
    // Together the two checks ask for strictly rising start years.
    EXPECT_EQ(std::adjacent_find(starts.begin(), starts.end()), starts.end()) << "start years differ";
    EXPECT_EQ(m_loaded.m_realisationCount, 100);
}

TEST_F(DemoModel, PassesTheCheckBeforeAFullRun) {
    // The kind of run is named here and not taken from the file, so the model has to be ready for
    // a full run whatever kind it stores.
    EXPECT_TRUE(m_loaded.ValidateForRun(RunKind::MonteCarlo));
    EXPECT_TRUE(m_host.m_messages.empty()) << testing::PrintToString(m_host.m_messages);
}

TEST_F(DemoModel, DescribesACompositeLinerOverTheWholePathway) {
    const CPlanPoint& receptor = m_loaded.m_planPoints.at(0);
    for (CPhase& p : m_loaded.m_phases) {
        SCOPED_TRACE(p.m_name);
        EXPECT_FALSE(p.m_drainage.m_calculateHead) << "a full run refuses the drainage design";
        EXPECT_EQ(p.m_drainage.m_drainageKind, CDrainageRecord::kBlanket);
        EXPECT_TRUE(p.m_drainage.m_managedHead.IsValid());

        EXPECT_EQ(p.m_liner.m_linerType, 3) << "geomembrane on a mineral layer";
        for (const CDefectPopulation& d : p.m_liner.m_geomembranes[0].m_populations)
            EXPECT_GT(d.m_density.m_distribution.GetMax(), 0);
        CPathwayLayer& clay = p.m_liner.m_mineralLayers[0];
        EXPECT_TRUE(clay.m_thickness.IsValid() && clay.m_hydraulicConductivity.IsValid());

        EXPECT_TRUE(p.m_unsaturatedZone.m_layer.m_thickness.IsValid());
        EXPECT_TRUE(p.m_aquiferPathLength.IsValid());
        // The downstream edge is the centre plus half the length. A phase at 1000 with length 500
        // ends at 1250, so its receptor must stand at 1450 or beyond.
        EXPECT_GE(receptor.m_x - (p.m_x + p.m_lengthX / 2), 200) << "receptor downstream of the phase";
        EXPECT_EQ(m_loaded.m_planPoints.at(static_cast<size_t>(p.m_planPointIndex)).m_y, p.m_y);
    }
    EXPECT_TRUE(m_loaded.m_hasVerticalPathway);
    EXPECT_TRUE(m_loaded.m_verticalPathway.m_thickness.IsValid());
    EXPECT_TRUE(m_loaded.m_aquifer.m_porosity.IsValid());
    EXPECT_TRUE(m_loaded.m_aquifer.m_hydraulicConductivity.IsValid());
}

TEST_F(DemoModel, IncludesUncertainContaminantsOfTheDatabase) {
    int included = 0;
    for (const CContaminant& c : m_loaded.m_contaminants) {
        if (!c.m_included) continue;
        ++included;
        SCOPED_TRACE(c.m_name);
        EXPECT_FALSE(c.m_notInDatabase);
        // Source concentrations are keyed by contaminant id, not by list position; a phase without
        // an entry makes at() throw, which fails the test.
        for (const CPhase& p : m_loaded.m_phases)
            EXPECT_NE(p.m_sourceConcentrations.at(c.m_id).m_distribution.m_type, SINGLE);
    }
    // Without this bound the test would pass on a model that includes no contaminant, since the
    // loop would check nothing.
    EXPECT_GE(included, 3);
}

TEST_F(DemoModel, JustificationsGiveReasons) {
    const std::string standard = "Standard value; no justification entered yet.";
    for (const CJustification& j : m_loaded.m_justifications) {
        EXPECT_NE(j.m_text, standard) << j.m_name;
        EXPECT_FALSE(j.m_text.empty()) << j.m_name;
    }
    int reasoned = 0;
    for (const CJustification& j : m_loaded.m_phases[0].m_justifications) reasoned += j.m_text != standard;
    // The model's own justifications must all differ from the standard text, but a phase may keep
    // it for some, so long as ten have reasons.
    EXPECT_GE(reasoned, 10);
}

// The file the build wrote is the model the writer makes now, in the program's own language.
TEST_F(DemoModel, FileHoldsTheBuiltModel) {
    // The language has to be in place before the categories are loaded and the model is built. The
    // database is written again because this is another program folder.
    TestProgramFolder* english = InstallTestLanguage("English");
    english->WriteFile("Info/contam.dat", ReadBytes(std::string(KELMORA_SOURCE_DIR) + "/Info/contam.dat"));
    LoadJustificationCategories();
    CLandfillModel built;
    ASSERT_TRUE(BuildDemoModel(built));

    ASSERT_EQ(built.m_phases.size(), m_loaded.m_phases.size());
    for (size_t i = 0; i < built.m_phases.size(); ++i) EXPECT_TRUE(built.m_phases[i].IsEqual(m_loaded.m_phases[i]));
    EXPECT_EQ(built.m_planPoints, m_loaded.m_planPoints);
    EXPECT_EQ(built.m_contaminants, m_loaded.m_contaminants);
    EXPECT_EQ(built.m_justifications, m_loaded.m_justifications);
    EXPECT_EQ(built.m_verticalPathway, m_loaded.m_verticalPathway);
    EXPECT_EQ(built.m_aquifer, m_loaded.m_aquifer);
}

// The benchmark model the build writes beside the start-up model: its site with four phases
// and ten contaminants, ready for a full run.
TEST_F(ModelFileTest, BenchmarkModelHasFourPhasesAndTenContaminants) {
    m_folder->WriteFile("Info/contam.dat", ReadBytes(std::string(KELMORA_SOURCE_DIR) + "/Info/contam.dat"));
    const std::string path = std::string(KELMORA_BINARY_DIR) + "/bench.kmr";
    CLandfillModel& model = m_loaded;
    ASSERT_TRUE(model.Load(path.c_str(), true)) << testing::PrintToString(m_host.m_messages);
    ASSERT_EQ(model.m_phases.size(), 4u);
    const auto included = std::count_if(model.m_contaminants.begin(), model.m_contaminants.end(),
                                        [](const CContaminant& c) { return c.m_included; });
    EXPECT_EQ(included, 10);
    const CPlanPoint& receptor = model.m_planPoints.at(0);
    // The comparison is strict: a receptor standing on the downstream edge of a phase fails.
    for (const CPhase& p : model.m_phases) EXPECT_LT(p.m_x + p.m_lengthX / 2, receptor.m_x) << p.m_name;
    EXPECT_TRUE(model.ValidateForRun(RunKind::MonteCarlo));
    EXPECT_TRUE(m_host.m_messages.empty()) << testing::PrintToString(m_host.m_messages);
}

}  // namespace
