/*
 * Writes landfill models to files in chosen format versions, loads them back and compares the
 * result with the source model or with a freshly reset one. BuildSource fills the source;
 * WriteAndLoad puts the reading in m_loaded and m_loadedRealisations, which the next call
 * replaces, so checks on one reading must come before the next. A table of gates states which
 * fields each version holds and is run against a list of versions. The last tests cover
 * justification records, list lengths and two loads running at once.
 */
#include <barrier>
#include <functional>
#include <thread>

#include "model/Phase.h"
#include "tests/tools/ModelFileSupport.h"

namespace {

// Being a void helper, a failed ASSERT here returns from the helper only and the calling test runs
// on. Two lists of unequal length therefore end the comparison before b is indexed past its end.
void ExpectSameModel(const CLandfillModel& a, const CLandfillModel& b) {
    ASSERT_EQ(a.m_phases.size(), b.m_phases.size());
    for (size_t i = 0; i < a.m_phases.size(); ++i) {
        EXPECT_TRUE(a.m_phases[i].IsEqual(b.m_phases[i])) << "phase " << i;
        EXPECT_EQ(a.m_phases[i].m_screenRect, b.m_phases[i].m_screenRect) << "phase " << i;
        EXPECT_EQ(a.m_phases[i].m_drainage.m_resultantSlope, b.m_phases[i].m_drainage.m_resultantSlope);
    }
    EXPECT_EQ(a.m_phaseCount, b.m_phaseCount);
    EXPECT_EQ(a.m_planPoints, b.m_planPoints);
    ASSERT_EQ(a.m_planPoints.size(), b.m_planPoints.size());
    for (size_t i = 0; i < a.m_planPoints.size(); ++i) {
        EXPECT_EQ(a.m_planPoints[i].m_index, b.m_planPoints[i].m_index);
        EXPECT_EQ(a.m_planPoints[i].m_screenBox, b.m_planPoints[i].m_screenBox);
    }
    EXPECT_EQ(a.m_planPointCount, b.m_planPointCount);
    EXPECT_EQ(a.m_footerText, b.m_footerText);
    EXPECT_EQ(a.m_projectInfo, b.m_projectInfo);
    EXPECT_EQ(a.m_hasVerticalPathway, b.m_hasVerticalPathway);
    EXPECT_EQ(a.m_verticalPathway, b.m_verticalPathway);
    EXPECT_EQ(a.m_aquifer, b.m_aquifer);
    EXPECT_EQ(a.m_deterministicRun, b.m_deterministicRun);
    // The nine switches go into one comparison, so a failure prints both lists and the position
    // shows which switch differs. A new switch must be added at the same place in both lists.
    EXPECT_EQ((std::vector<bool>{a.m_linerNoSorption, a.m_linerDecay, a.m_unsaturatedNoSorption, a.m_unsaturatedDecay,
                                 a.m_verticalNoSorption, a.m_verticalDecay, a.m_aquiferNoSorption, a.m_aquiferDecay,
                                 a.m_detailedTimeGrid}),
              (std::vector<bool>{b.m_linerNoSorption, b.m_linerDecay, b.m_unsaturatedNoSorption, b.m_unsaturatedDecay,
                                 b.m_verticalNoSorption, b.m_verticalDecay, b.m_aquiferNoSorption, b.m_aquiferDecay,
                                 b.m_detailedTimeGrid}));
    EXPECT_EQ(a.m_runKind, b.m_runKind);
    EXPECT_EQ(a.m_timeSlicePreset, b.m_timeSlicePreset);
    EXPECT_EQ(a.m_timeSlices, b.m_timeSlices);
    EXPECT_EQ(a.m_contaminantCount, b.m_contaminantCount);
    EXPECT_EQ(a.m_databaseContaminantCount, b.m_databaseContaminantCount);
    EXPECT_EQ(a.m_contaminants, b.m_contaminants);
    EXPECT_EQ(a.m_defaultContaminant, b.m_defaultContaminant);
    EXPECT_EQ(a.m_inventoryOption, b.m_inventoryOption);
    EXPECT_EQ(a.m_useKappa, b.m_useKappa);
    EXPECT_EQ(a.m_justifications, b.m_justifications);
    // These doubles are compared exactly, without a tolerance, so writing and reading must not
    // round them.
    EXPECT_EQ((std::vector<double>{a.m_viewOriginY, a.m_viewOriginX, a.m_viewHeight, a.m_viewWidth, a.m_worldWidth,
                                   a.m_worldHeight, a.m_metresPerPixelX, a.m_metresPerPixelY, a.m_defaultPhasePos[0],
                                   a.m_defaultPhasePos[1], a.m_defaultReceptorPos[0], a.m_defaultReceptorPos[1],
                                   a.m_gridSpacing}),
              (std::vector<double>{b.m_viewOriginY, b.m_viewOriginX, b.m_viewHeight, b.m_viewWidth, b.m_worldWidth,
                                   b.m_worldHeight, b.m_metresPerPixelX, b.m_metresPerPixelY, b.m_defaultPhasePos[0],
                                   b.m_defaultPhasePos[1], b.m_defaultReceptorPos[0], b.m_defaultReceptorPos[1],
                                   b.m_gridSpacing}));
}

TEST_F(ModelFileTest, CurrentVersionRoundTripsEveryField) {
    CLandfillModel source;
    BuildSource(source);
    ASSERT_TRUE(WriteAndLoad(source, kCurrentVersion));

    // Loading can succeed and still report something to the host, so the silence is checked apart
    // from the return value.
    EXPECT_TRUE(m_host.m_messages.empty());
    ExpectSameModel(m_loaded, source);
    EXPECT_EQ(m_loadedRealisations, 537);
    // Equality leaves out the parts of a distribution that are not its values.
    const CDistribution& width = m_loaded.m_phases[1].m_aquiferPathWidth.m_distribution;
    EXPECT_EQ(width.m_name, source.m_phases[1].m_aquiferPathWidth.m_distribution.m_name);
    EXPECT_EQ(width.m_lowerLimit, source.m_phases[1].m_aquiferPathWidth.m_distribution.m_lowerLimit);
    EXPECT_EQ(width.m_upperLimit, source.m_phases[1].m_aquiferPathWidth.m_distribution.m_upperLimit);
}

// The file keeps the kind of the last run as a head-only and, from 2.5.8 on, a hydraulics-only
// flag; the kinds it cannot tell apart read as a Monte Carlo run.
TEST_F(ModelFileTest, KindOfTheLastRunTravelsAsTheFileFlags) {
    // A hydraulics-only run shows the difference between the columns: 2.5.8 and later hold its
    // flag, while a 2.5.7 file has neither flag set for it and reads as Monte Carlo.
    const struct {
        RunKind written, read, readBefore258;
    } cases[] = {
        {RunKind::HeadOnly, RunKind::HeadOnly, RunKind::HeadOnly},
        {RunKind::HydraulicsOnly, RunKind::HydraulicsOnly, RunKind::MonteCarlo},
        {RunKind::Deterministic, RunKind::MonteCarlo, RunKind::MonteCarlo},
        {RunKind::PlumeGrid, RunKind::MonteCarlo, RunKind::MonteCarlo},
    };
    CLandfillModel source;
    BuildSource(source);
    for (const auto& c : cases) {
        // Only the run kind changes between rounds; the rest of the source stays as built, so one
        // model serves all cases.
        source.m_runKind = c.written;
        ASSERT_TRUE(WriteAndLoad(source, kCurrentVersion)) << static_cast<int>(c.written);
        EXPECT_EQ(m_loaded.m_runKind, c.read) << static_cast<int>(c.written);
        // If the reader took one flag too many or too few, the next value would come from the
        // wrong place in the file, which this comparison is there to catch.
        EXPECT_EQ(m_loaded.m_detailedTimeGrid, source.m_detailedTimeGrid) << "the field after the flags";
        // 2.5.7 is the last build without the hydraulics-only flag, so this write tests the
        // boundary itself.
        ASSERT_TRUE(WriteAndLoad(source, CVersion(2, 5, 7))) << static_cast<int>(c.written);
        EXPECT_EQ(m_loaded.m_runKind, c.readBefore258) << static_cast<int>(c.written);
        EXPECT_EQ(m_loaded.m_detailedTimeGrid, source.m_detailedTimeGrid) << "the field after the flags";
    }
}

// A file may set both flags; every reader of the results took it as a head-only run.
TEST(RunKindFileFlags, HeadOnlyWinsOverHydraulicsOnly) {
    const struct {
        bool headOnly, hydraulicsOnly;
        RunKind kind;
    } cases[] = {
        {false, false, RunKind::MonteCarlo},
        {true, false, RunKind::HeadOnly},
        {false, true, RunKind::HydraulicsOnly},
        {true, true, RunKind::HeadOnly},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunKindFromFileFlags(c.headOnly, c.hydraulicsOnly), c.kind) << c.headOnly << c.hydraulicsOnly;
}

TEST_F(ModelFileTest, LoadedModelTakesThePathAndTheProgramVersion) {
    CLandfillModel source;
    BuildSource(source);
    // The file version 2.5.9 differs from the program version 2.5.14 on purpose: with equal
    // numbers, a mix-up of m_version and m_fileVersion would go unseen.
    ASSERT_TRUE(WriteAndLoad(source, CVersion(2, 5, 9)));

    EXPECT_EQ(m_loaded.m_filePath, PathOf("model.kmr"));
    EXPECT_EQ(m_loaded.m_version, (std::array<int, 3>{2, 5, 14}));
    EXPECT_EQ(m_loaded.m_fileVersion, CVersion(2, 5, 9));
    EXPECT_FALSE(m_loaded.m_untitled);
}

// A field that a version gate holds back keeps what the reset model has at its place: phase 0
// and the contaminants are the reset's records, later phases are new default ones.
struct Snapshot {
    // A reference, so the model must outlive the snapshot, and a later load into the same model
    // shows through it.
    const CLandfillModel& model;
    // Held beside the model because the fixture hands the count over separately, as
    // m_sourceRealisations and m_loadedRealisations.
    int realisations;
};

// One group of fields that enters the file format together. The pair of functions lets the test
// choose the expected side by version and then compare. A gate proves something only if the
// source's values differ from the reset's; equal ones would pass on either side.
struct Gate {
    const char* field;
    // States the expected gate on its own, without asking the loader, so a changed gate in the
    // loader shows as a failure.
    std::function<bool(const CVersion&)> inFile;
    std::function<bool(const Snapshot&, const Snapshot&)> same;
};

// Strictly newer: Newer(v, 3) is false for 2.5.3 and true for 2.5.4, so the number given is the
// last build without the field.
bool Newer(const CVersion& v, int build) { return v > CVersion(2, 5, build); }

// Stops at the first phase that differs. It looks at phases 0 and 1, one from the reset model and
// one added by the load, and at() throws if either model has fewer than two.
template <class F>
bool EveryPhase(const Snapshot& a, const Snapshot& b, F same) {
    for (size_t i = 0; i < 2; ++i)
        if (!same(a.model.m_phases.at(i), b.model.m_phases.at(i))) return false;
    return true;
}

const Gate kGates[] = {
    {"realisation count", [](const CVersion& v) { return Newer(v, 0); },
     [](const Snapshot& a, const Snapshot& b) { return a.realisations == b.realisations; }},
    {"liner sorption and decay switches", [](const CVersion& v) { return Newer(v, 3); },
     [](const Snapshot& a, const Snapshot& b) {
         return a.model.m_linerNoSorption == b.model.m_linerNoSorption && a.model.m_linerDecay == b.model.m_linerDecay;
     }},
    {"hydraulics-only switch", [](const CVersion& v) { return Newer(v, 7); },
     [](const Snapshot& a, const Snapshot& b) { return a.model.m_runKind == b.model.m_runKind; }},
    {"infiltration periods", [](const CVersion& v) { return Newer(v, 0); },
     [](const Snapshot& a, const Snapshot& b) {
         return EveryPhase(a, b, [](const CPhase& x, const CPhase& y) {
             return x.m_infiltrationEarly == y.m_infiltrationEarly && x.m_infiltrationLate == y.m_infiltrationLate &&
                    x.m_infiltrationChangeYear == y.m_infiltrationChangeYear &&
                    x.m_infiltrationRampStart == y.m_infiltrationRampStart &&
                    x.m_infiltrationRamp == y.m_infiltrationRamp;
         });
     }},
    {"infiltration ramp end", [](const CVersion& v) { return Newer(v, 4); },
     [](const Snapshot& a, const Snapshot& b) {
         // Kept apart from the other ramp fields because it came later: a 2.5.3 file holds the
         // ramp start but not its end, which must then keep the reset value.
         return EveryPhase(
             a, b, [](const CPhase& x, const CPhase& y) { return x.m_infiltrationRampEnd == y.m_infiltrationRampEnd; });
     }},
    {"provision years and hourly inflow", [](const CVersion& v) { return Newer(v, 1); },
     [](const Snapshot& a, const Snapshot& b) {
         return EveryPhase(a, b, [](const CPhase& x, const CPhase& y) {
             return x.m_provisionYears == y.m_provisionYears && x.m_hasHourlyInflow == y.m_hasHourlyInflow &&
                    x.m_hourlyInflow == y.m_hourlyInflow;
         });
     }},
    {"liner Kd maps", [](const CVersion& v) { return Newer(v, 3); },
     [](const Snapshot& a, const Snapshot& b) {
         // Whole maps are compared, so a missing or extra key counts as a difference just as a
         // changed value does.
         return EveryPhase(a, b, [](const CPhase& x, const CPhase& y) {
             return x.m_linerKd == y.m_linerKd && x.m_linerKdFromOrganicCarbon == y.m_linerKdFromOrganicCarbon;
         });
     }},
    {"contaminant liner Kd and half-life", [](const CVersion& v) { return Newer(v, 3); },
     [](const Snapshot& a, const Snapshot& b) {
         // The loop follows a's contaminants and at(i) throws if b has fewer. When the gate is
         // shut b is the reset model, so the source may not have more contaminants than that.
         for (size_t i = 0; i < a.model.m_contaminants.size(); ++i) {
             const CContaminant &x = a.model.m_contaminants[i], &y = b.model.m_contaminants.at(i);
             if (x.m_linerKd != y.m_linerKd || x.m_linerHalfLife != y.m_linerHalfLife) return false;
         }
         return true;
     }},
    {"breakout head and waste porosity", [](const CVersion& v) { return Newer(v, 5); },
     [](const Snapshot& a, const Snapshot& b) {
         return EveryPhase(a, b, [](const CPhase& x, const CPhase& y) {
             return x.m_geometry.m_breakoutHead == y.m_geometry.m_breakoutHead &&
                    x.m_geometry.m_porosity == y.m_geometry.m_porosity;
         });
     }},
    {"waste density", [](const CVersion& v) { return Newer(v, 6); },
     [](const Snapshot& a, const Snapshot& b) {
         return EveryPhase(a, b, [](const CPhase& x, const CPhase& y) {
             return x.m_geometry.m_wasteDensity == y.m_geometry.m_wasteDensity;
         });
     }},
    {"Darcy flux", [](const CVersion& v) { return Newer(v, 4); },
     [](const Snapshot& a, const Snapshot& b) {
         // The aquifer belongs to the model and not to a phase, so one comparison is enough.
         return a.model.m_aquifer.m_useDarcyFlux == b.model.m_aquifer.m_useDarcyFlux &&
                a.model.m_aquifer.m_darcyFlux == b.model.m_aquifer.m_darcyFlux;
     }},
    {"defect growth", [](const CVersion& v) { return Newer(v, 4); },
     [](const Snapshot& a, const Snapshot& b) {
         return EveryPhase(a, b, [](const CPhase& x, const CPhase& y) {
             return x.m_liner.m_defectGrowthStart == y.m_liner.m_defectGrowthStart &&
                    x.m_liner.m_defectDoublingTime == y.m_liner.m_defectDoublingTime;
         });
     }},
    // Older files hold thickness, conductivity and bulk density of a mineral layer only.
    {"mineral layers beyond the old triple", [](const CVersion& v) { return !(v < CVersion(2, 5, 4)); },
     [](const Snapshot& a, const Snapshot& b) {
         // This gate includes 2.5.4 itself, unlike Newer(v, 4). A 2.5.4 file thus holds the full
         // mineral layers while defect growth still keeps its reset value.
         return EveryPhase(a, b, [](const CPhase& x, const CPhase& y) {
             for (size_t i = 0; i < 2; ++i) {
                 const CPathwayLayer &l = x.m_liner.m_mineralLayers[i], &m = y.m_liner.m_mineralLayers[i];
                 // The three values that older files do hold are left out here, since they would
                 // differ from the reset model; the last gate checks them.
                 if (l.m_name != m.m_name || l.m_porosity != m.m_porosity || l.m_dispersivity != m.m_dispersivity ||
                     l.m_sorptionCoefficients != m.m_sorptionCoefficients)
                     return false;
             }
             return true;
         });
     }},
    // Fields that every version holds, read after the gated ones: a gate that took too much
    // or too little shows here.
    {"fields after the gates", [](const CVersion&) { return true; },
     [](const Snapshot& a, const Snapshot& b) {
         const CLandfillModel &x = a.model, &y = b.model;
         // The last phase, and below its second mineral layer and the last contaminant, lie behind
         // the most gated reads, so a slip in an earlier record has had the chance to show.
         const CPhase &p = x.m_phases.back(), &q = y.m_phases.back();
         const CPathwayLayer &l = p.m_liner.m_mineralLayers[1], &m = q.m_liner.m_mineralLayers[1];
         // Only the first justification is compared, because loading a file older than 2.5.9
         // replaces the phase's record 19 and the whole lists would differ.
         return x.m_phases.size() == y.m_phases.size() && p.m_name == q.m_name &&
                p.m_unsaturatedKd == q.m_unsaturatedKd && p.m_justifications.front() == q.m_justifications.front() &&
                l.m_thickness == m.m_thickness && l.m_hydraulicConductivity == m.m_hydraulicConductivity &&
                l.m_bulkDensity == m.m_bulkDensity &&
                x.m_contaminants.back().m_kappaM == y.m_contaminants.back().m_kappaM &&
                x.m_aquifer.m_bulkDensity == y.m_aquifer.m_bulkDensity && x.m_gridSpacing == y.m_gridSpacing;
     }},
};

// Each version is written and loaded once, then all gates are checked: an open gate must match the
// source, a shut one the reset model.
TEST_F(ModelFileTest, VersionGatesHoldBackTheFieldsOlderFilesLack) {
    CLandfillModel source;
    BuildSource(source);
    const int written = m_sourceRealisations;
    CLandfillModel reset;
    ASSERT_TRUE(reset.Reset());
    // Reset leaves a single phase. Resizing appends default-constructed ones, which is what a load
    // gives later phases, and lets EveryPhase reach phase 1.
    reset.m_phases.resize(source.m_phases.size());
    // 100 is the realisation count expected when the file holds none, as with 2.5.0.
    const Snapshot sourceView{source, written}, resetView{reset, 100};

    // The builds step over each threshold: 2.5.0 shuts all the Newer gates and 2.5.8 is the first
    // to open them all. 2.6.0 and 3.0.0 have low build numbers, so a loader that compared builds
    // alone would fail on them.
    const CVersion versions[] = {{2, 5, 0}, {2, 5, 1}, {2, 5, 2}, {2, 5, 3},  {2, 5, 4}, {2, 5, 5}, {2, 5, 6},
                                 {2, 5, 7}, {2, 5, 8}, {2, 5, 9}, {2, 5, 14}, {2, 6, 0}, {3, 0, 0}};
    for (const CVersion& v : versions) {
        SCOPED_TRACE(testing::Message() << "version " << v.m_major << "." << v.m_minor << "." << v.m_build);
        ASSERT_TRUE(WriteAndLoad(source, v));
        // Made anew after each load, because the realisation count is copied at this moment.
        const Snapshot loaded{m_loaded, m_loadedRealisations};
        for (const Gate& g : kGates) {
            if (g.inFile(v))
                EXPECT_TRUE(g.same(loaded, sourceView)) << g.field << " should come from the file";
            else
                EXPECT_TRUE(g.same(loaded, resetView)) << g.field << " should keep the reset value";
        }
    }
    EXPECT_TRUE(m_host.m_messages.empty());
}

TEST_F(ModelFileTest, FilesBefore259GainTheRetardationJustifications) {
    CLandfillModel source;
    BuildSource(source);
    // An alias of the source's list, so the edits below go into the written file and the list can
    // later serve as the expected value.
    auto& records = source.m_justifications;
    // Record 4 is removed and record 20 gets its own text, so one load shows both cases: a missing
    // record is added and an existing one is replaced.
    std::erase_if(records, [](const CJustification& j) { return j.m_id == 4; });
    for (CJustification& j : records)
        if (j.m_id == 20) j.m_text = "written twenty";
    for (CPhase& p : source.m_phases)
        for (CJustification& j : p.m_justifications)
            if (j.m_id == 19) j.m_text = "written nineteen";

    // Returns a pointer into the list, or null if no record has the id. It is valid only until
    // that list changes, so none from the first load is used after the second.
    auto record = [](std::vector<CJustification>& list, int id) -> const CJustification* {
        for (const CJustification& j : list)
            if (j.m_id == id) return &j;
        return nullptr;
    };

    ASSERT_TRUE(WriteAndLoad(source, CVersion(2, 5, 8)));
    const CJustification* twenty = record(m_loaded.m_justifications, 20);
    const CJustification* four = record(m_loaded.m_justifications, 4);
    ASSERT_TRUE(twenty && four);
    EXPECT_EQ(*twenty, CJustification(0, "T700027", "T700039"));
    EXPECT_EQ(*four, CJustification(0, "T700026", "T700039"));
    EXPECT_EQ(m_loaded.m_justifications.back().m_id, 4) << "a missing record is added at the end";
    for (CPhase& p : m_loaded.m_phases) {
        const CJustification* nineteen = record(p.m_justifications, 19);
        ASSERT_TRUE(nineteen);
        EXPECT_EQ(*nineteen, CJustification(0, "T700025", "T700039"));
    }

    ASSERT_TRUE(WriteAndLoad(source, CVersion(2, 5, 9)));
    // From 2.5.9 on the list is taken as written: the texts stay, and record 4, absent from the
    // source, is not added.
    EXPECT_EQ(m_loaded.m_justifications, records);
    EXPECT_EQ(record(m_loaded.m_justifications, 20)->m_text, "written twenty");
    EXPECT_EQ(record(m_loaded.m_phases[2].m_justifications, 19)->m_text, "written nineteen");
}

// Lists are read into the reset model's records in place: what a record of the file lacks
// keeps the reset's value, and records beyond the file's count go.
TEST_F(ModelFileTest, ListsAreReadIntoTheResetRecords) {
    CLandfillModel source;
    ASSERT_TRUE(source.Reset());
    const int boron = source.m_contaminants[source.FindContaminant("Boron")].m_id;
    // A copy, taken before the erase below destroys the entry.
    const CParameter resetBoron = source.m_phases[0].m_sourceConcentrations.at(boron);
    source.m_phases[0].m_sourceConcentrations.erase(boron);
    source.m_phases[0].m_sourceConcentrations.begin()->second.m_distribution.SetSingle(42);
    source.m_contaminants.pop_back();
    // The counts are stored apart from the vector and must be lowered with it to describe the same
    // two contaminants.
    source.m_contaminantCount = source.m_databaseContaminantCount = 2;
    source.m_defaultContaminant = 0;
    source.m_justifications.resize(3);

    ASSERT_TRUE(WriteAndLoad(source, kCurrentVersion)) << testing::PrintToString(m_host.m_messages);
    ASSERT_EQ(m_loaded.m_phases.size(), 1u);
    const ParameterMap& sources = m_loaded.m_phases[0].m_sourceConcentrations;
    // Two entries come from the file and boron's stays from the reset map: entries are matched by
    // key, and a key the file lacks is not removed.
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources.at(boron), resetBoron);
    EXPECT_EQ(sources.begin()->second.m_distribution.m_value, 42);
    // Unlike the map, the vectors are cut to the file's count, so the reset's third contaminant
    // and its further justifications are gone.
    EXPECT_EQ(m_loaded.m_contaminants.size(), 2u);
    EXPECT_EQ(m_loaded.m_contaminantCount, 2);
    EXPECT_EQ(m_loaded.m_justifications.size(), 3u);
}

// Files of two versions read at the same time on two threads: each is read through its own
// version's gates, exactly as when it is read alone.
TEST_F(ModelFileTest, FilesOfTwoVersionsReadSideBySideReadAsAlone) {
    CLandfillModel source;
    BuildSource(source);
    const struct {
        CVersion version;
        std::string path;
    } files[] = {{CVersion(2, 5, 3), PathOf("old.kmr")}, {kCurrentVersion, PathOf("new.kmr")}};
    // WriteModelFile is called directly here, so the count that the reads below expect has to be
    // set in the model first.
    source.m_realisationCount = m_sourceRealisations;
    for (const auto& f : files) WriteModelFile(source, f.path, f.version);
    CLandfillModel alone[2];
    // Both files are first read one after the other on this thread; these readings are the
    // reference for the parallel ones.
    for (size_t i = 0; i < 2; ++i) ASSERT_TRUE(alone[i].Load(files[i].path.c_str(), false));
    // Without a difference between the two, a thread using the other file's version could still
    // match its reference and the test would prove nothing.
    ASSERT_FALSE(alone[0].IsEqual(alone[1])) << "the gates make the two readings differ";

    constexpr int kRounds = 200;
    // Releases both threads together in each round, just before the load, so that the two reads
    // are likely to overlap.
    std::barrier start(2);
    // Each thread writes its own element and the main thread reads them after the joins, so no
    // lock or atomic is needed.
    int same[2] = {0, 0};
    auto read = [&](size_t i) {
        // Both threads must go through the same number of rounds. One that left early would leave
        // the other waiting at the barrier for ever.
        for (int round = 0; round < kRounds; ++round) {
            CLandfillModel model;
            start.arrive_and_wait();
            // A failed load or a mismatch merely goes uncounted, which keeps the loop in step and
            // leaves the assertions to the main thread.
            if (model.Load(files[i].path.c_str(), false) && model.IsEqual(alone[i]) &&
                model.m_fileVersion == files[i].version && model.m_realisationCount == m_sourceRealisations)
                ++same[i];
        }
    };
    std::thread first(read, 0), second(read, 1);
    // Both joins must come before the counts are read and before the locals that the lambda
    // captured by reference go out of scope.
    first.join();
    second.join();
    EXPECT_EQ(same[0], kRounds) << "the older file";
    EXPECT_EQ(same[1], kRounds) << "the current file";
}

}  // namespace
