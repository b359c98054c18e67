// Damaged legacy files are refused with the read failure and leave the reset model.
#include <functional>
#include <limits>

#include "model/PhaseIdentity.h"
#include "tests/tools/LegacyFixture.h"

namespace {

// The cases load into the same model one after another, so a refused load must also clear what an
// earlier load left. After a full file has loaded, its phases, contaminants and plan height have
// to be gone again.
class LegacyDamage : public LegacyFixture {
protected:
    // The load fails with the read failure message naming the file.
    void ExpectRefused(const std::string& what) {
        // Messages add up over the loads of a test, so the count of one below holds only after
        // clearing.
        m_host.m_messages.clear();
        EXPECT_FALSE(m_model.Load(m_path.c_str(), true)) << what;
        ASSERT_EQ(m_host.m_messages.size(), 1u) << what;
        EXPECT_EQ(m_host.m_messages[0].first, "Failed to read from file " + m_path) << what;
        EXPECT_EQ(m_host.m_messages[0].second, ModelHost::BoxOk) << what;
        EXPECT_EQ(m_model.m_filePath, m_path) << what;
        // A failed ASSERT leaves just the function it stands in. The callers therefore ask
        // HasFatalFailure after each case instead of relying on a return from here.
        ExpectResetModel(what);
    }
    void ExpectResetModel(const std::string& what) {
        ASSERT_EQ(m_model.PhaseListSize(), 1u) << what;
        EXPECT_EQ(m_model.m_phaseCount, 1) << what;
        EXPECT_EQ(m_model.m_currentPhase, 0) << what;
        ASSERT_EQ(m_model.m_planPoints.size(), 2u) << what;
        // Point 0 is the receptor, so the single phase of the reset model owns point 1.
        EXPECT_EQ(m_model.PhaseIdentity(0).m_planPointIndex, 1) << what;
        EXPECT_EQ(m_model.PhaseIdentity(0).m_name, "T600006 1") << what;
        EXPECT_EQ(m_model.m_contaminants.size(), 5u) << what;
        // The full legacy file holds 250 realisations and a height of 3000, so 100 and 2000 here
        // show that values already read from a damaged file do not stay.
        EXPECT_EQ(m_model.m_realisationCount, 100) << what;
        EXPECT_EQ(m_model.m_worldHeight, 2000) << what;
    }
};

TEST_F(LegacyDamage, EveryTruncationIsRefused) {
    // The file is written out once, so the cuts are beginnings of the same bytes. Loading it whole
    // first shows that a later refusal comes from the cut and not from the fixture's file.
    const std::string bytes = LegacyModelBytes(FullLegacyModel());
    WriteRaw(bytes);
    ASSERT_TRUE(m_model.Load(m_path.c_str(), true)) << "the whole file loads";

    // Every cut in the model's own fields and the first contaminant, then a sample through
    // the rest, and the last few bytes.
    std::vector<size_t> cuts;
    for (size_t n = 6; n < 400; ++n) cuts.push_back(n);
    for (size_t n = 400; n < bytes.size(); n += 97) cuts.push_back(n);
    // The longest cut is one byte short of the whole. The sample above may hit one of these
    // lengths too, which merely loads the same cut twice.
    for (size_t n = bytes.size() - 8; n < bytes.size(); ++n) cuts.push_back(n);
    for (size_t n : cuts) {
        WriteRaw(bytes.substr(0, n));
        ExpectRefused("cut at " + std::to_string(n) + " of " + std::to_string(bytes.size()));
        if (HasFatalFailure()) return;
    }
}

TEST_F(LegacyDamage, CountsAndCodesOutsideTheirListsAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The count members can be set apart from the vectors, so a written count can contradict the
    // records behind it. Tables of nine entries exceed the file's eight ids by one, the smallest
    // excess. The damage is held in std::function because some of the lambdas capture a value,
    // which a plain function pointer cannot hold.
    const struct {
        const char* what;
        std::function<void(LegacyModelFile&)> damage;
    } cases[] = {
        {"negative id count", [](LegacyModelFile& f) { f.idCount = -1; }},
        {"vertical sorption table beyond the ids", [](LegacyModelFile& f) { f.vertical.sorption.resize(9); }},
        {"aquifer sorption table beyond the ids", [](LegacyModelFile& f) { f.aquifer.sorption.resize(9); }},
        {"unsaturated sorption table beyond the ids",
         [](LegacyModelFile& f) { f.phases[4].unsaturated.layer.sorption.resize(9); }},
        {"sorption switches beyond the ids",
         [](LegacyModelFile& f) { f.phases[7].unsaturated.useSorptionFactor.resize(9); }},
        {"no phase", [](LegacyModelFile& f) { f.phaseCount = 0; }},
        {"negative phase count", [](LegacyModelFile& f) { f.phaseCount = -3; }},
        {"more points than phases and receptor",
         [](LegacyModelFile& f) {
             // The full file already has the receptor and one point for each phase, so a single
             // further point is one too many.
             f.points.push_back({"extra", 1, 1});
         }},
        {"negative point count", [](LegacyModelFile& f) { f.pointCount = -1; }},
        {"negative model justification count", [](LegacyModelFile& f) { f.modelJustificationCount = -2; }},
        {"plan without height", [](LegacyModelFile& f) { f.worldHeight = 0; }},
        {"plan of negative height", [](LegacyModelFile& f) { f.worldHeight = -2000; }},
        {"negative realisation count", [](LegacyModelFile& f) { f.realisationCount = -5; }},
        {"more realisations than a run takes", [](LegacyModelFile& f) { f.realisationCount = 1002; }},
        {"negative time slice", [](LegacyModelFile& f) { f.timeSlices[1] = -30; }},
        {"type code beyond the known types",
         [](LegacyModelFile& f) {
             // One past BOOLEAN is the nearest code outside the range, which would slip through a
             // bound that is off by one.
             f.phases[5].infiltration.m_type = static_cast<DistributionType>(static_cast<int>(BOOLEAN) + 1);
         }},
        {"contaminant source of an unknown type",
         [](LegacyModelFile& f) {
             f.contaminants[3].record.m_sourceConcentration.m_distribution.m_type = static_cast<DistributionType>(40);
         }},
        {"phase at no position", [nan](LegacyModelFile& f) { f.phases[1].x = nan; }},
        {"phase of infinite length", [inf](LegacyModelFile& f) { f.phases[2].lengthY = inf; }},
        {"point at no position", [nan](LegacyModelFile& f) { f.points[3].y = nan; }},
    };
    for (const auto& c : cases) {
        // A new file for each case keeps the damages apart; otherwise a later case could be
        // refused for an earlier one's fault.
        LegacyModelFile file = FullLegacyModel();
        c.damage(file);
        Write(file);
        ExpectRefused(c.what);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
