// Models of versions 2.02 to 2.04 read onto a reset model.
#include <cmath>

#include "model/Phase.h"
#include "tests/tools/LegacyFixture.h"

namespace {

using LegacyFile = LegacyFixture;

// Returns a reference into the parameter, so the parameter must outlive its use; the tests use it
// within one expression.
const CDistribution& D(const CParameter& p) { return p.m_distribution; }

TEST_F(LegacyFile, MinimalModel) {
    Load(MinimalLegacyModel());
    const CLandfillModel& m = m_model;

    EXPECT_EQ(m.m_filePath, m_path) << "the path the file names is replaced";
    // The model keeps two versions: its own, which stays current after a legacy load, and that of
    // the file it came from.
    EXPECT_EQ(m.m_version, (std::array<int, 3>{2, 5, 14}));
    EXPECT_EQ(m.m_fileVersion, CVersion(2, 4, 0));
    ASSERT_EQ(m.m_phases.size(), 1u);
    EXPECT_EQ(m.m_phaseCount, 1);
    EXPECT_EQ(m.m_currentPhase, 0);
    const CPhase& p = m.m_phases[0];
    EXPECT_EQ(p.m_name, "Cell 1");
    EXPECT_EQ(p.m_id, 0);
    EXPECT_EQ(p.m_x, 1000);
    EXPECT_EQ(p.m_lengthY, 500);
    EXPECT_EQ(D(p.m_infiltration).m_value, 250);
    // The file holds a percentage and the model a fraction, so 30 becomes 0.3. The expected value
    // repeats the product because EXPECT_EQ compares doubles exactly, and a literal could differ
    // in the last bit.
    EXPECT_EQ(D(p.m_unsaturatedZone.m_porosity).m_value, F32(30) * 0.01);
    EXPECT_EQ(D(p.m_waste.m_fieldCapacity).m_value, F32(30) * 0.01);
    EXPECT_EQ(D(p.m_waste.m_fieldCapacity).m_lowerLimit, 0);
    EXPECT_EQ(D(p.m_waste.m_fieldCapacity).m_upperLimit, 1);
    EXPECT_EQ(D(p.m_unsaturatedZone.m_layer.m_hydraulicConductivity).m_value, F32(1e-6));

    ASSERT_EQ(m.m_planPoints.size(), 2u);
    EXPECT_EQ(m.m_planPoints[0].m_name, "Receptor");
    EXPECT_EQ(m.m_planPoints[0].m_x, 1550);
    EXPECT_EQ(p.m_planPointIndex, 1);
    // The point lies 5 past the phase's downstream edge: the edge is at 1450, which gives 1455.
    EXPECT_EQ(m.m_planPoints[1].m_x, 1455);
    EXPECT_EQ(m.m_planPoints[1].m_index, 1);
    // Between the receptor and the near and far edges of the phase.
    EXPECT_EQ(D(p.m_aquiferPathLength).m_type, UNIFORM);
    // The receptor at 1550 is 100 from the near edge at 1450 and 1000 from the far edge at 550.
    // The difference of 900 is the length of the phase along the flow.
    EXPECT_EQ(D(p.m_aquiferPathLength).m_min, 100);
    EXPECT_EQ(D(p.m_aquiferPathLength).m_max, 1000);

    // No contaminant records: none stays included, and every phase map still covers the list.
    for (const CContaminant& c : m.m_contaminants) {
        EXPECT_FALSE(c.m_included) << c.m_name;
        EXPECT_EQ(p.m_sourceConcentrations.count(c.m_id), 1u) << c.m_name;
    }
    EXPECT_EQ(m.m_legacyIdCount, 0);
    EXPECT_TRUE(m.m_legacyContaminantIds.empty());
    EXPECT_EQ(m.m_justifications, DefaultModelJustifications());
}

TEST_F(LegacyFile, VersionsTwoPointTwoToTwoPointFourAreLegacy) {
    for (int minor : {2, 3, 4}) {
        LegacyModelFile file = MinimalLegacyModel();
        file.minor = minor;
        file.build = 7;
        // The text changes with each pass, so a load that kept the model of the pass before would
        // be noticed.
        file.footerText = "minor " + std::to_string(minor);
        Load(file);
        EXPECT_EQ(m_model.m_fileVersion, CVersion(2, minor, 7));
        EXPECT_EQ(m_model.m_footerText, file.footerText);
    }
}

TEST_F(LegacyFile, ModelFieldsOptionsAndPlanScale) {
    Load(FullLegacyModel());
    const CLandfillModel& m = m_model;

    EXPECT_EQ(m.m_footerText, "Footer of 1998");
    EXPECT_EQ(m.m_projectInfo[0], "Old landfill");
    EXPECT_EQ(m.m_projectInfo[3], "Notes\r\nsecond line");
    EXPECT_EQ(m.m_realisationCount, 250);
    EXPECT_EQ(m.m_deterministicRun, 1);
    EXPECT_FALSE(m.m_unsaturatedNoSorption);
    EXPECT_TRUE(m.m_unsaturatedDecay);
    EXPECT_FALSE(m.m_verticalNoSorption);
    EXPECT_TRUE(m.m_verticalDecay);
    EXPECT_FALSE(m.m_aquiferNoSorption);
    EXPECT_TRUE(m.m_aquiferDecay);
    EXPECT_TRUE(m.m_linerNoSorption) << "not in the layout: as reset";
    EXPECT_EQ(m.m_timeSlicePreset, 3);
    // Slices beyond 20000 are cut to it, which is why the last two are equal, while 19999 just
    // below the limit is kept as it is.
    EXPECT_EQ(m.m_timeSlices, (std::vector<int>{10, 50, 19999, 20000, 20000}));
    EXPECT_FALSE(m.m_hasVerticalPathway);
    EXPECT_EQ(m.m_runKind, RunKind::HydraulicsOnly);
    EXPECT_FALSE(m.m_detailedTimeGrid);
    EXPECT_EQ(m.m_inventoryOption, 2);
    EXPECT_EQ(m.m_useKappa, 1);

    // 3000 m over a client area 500 pixels high.
    EXPECT_EQ(m.m_worldHeight, 3000);
    // The scale comes from the height, 3000 / 500 = 6 metres per pixel, and serves both axes. The
    // width then follows from it: 6000 metres are 1000 pixels at that scale.
    EXPECT_EQ(m.m_metresPerPixelX, 6);
    EXPECT_EQ(m.m_metresPerPixelY, 6);
    EXPECT_EQ(m.m_worldWidth, 6000);
    EXPECT_EQ(m.m_viewWidth, 6000);
    EXPECT_EQ(m.m_viewHeight, 3000);
}

TEST_F(LegacyFile, ContaminantsAreMatchedByLegacyIdAndName) {
    Load(FullLegacyModel());
    // Rows are compared by list position, so the order counts as well as the content: a record
    // that was appended where it should have replaced an entry shifts the rows or changes their
    // number.
    struct Expected {
        const char* name;
        int id;
        bool included;
        DistributionType sourceType;
    };
    // In list order: the database's five as sorted, then those the file added.
    const Expected expected[] = {
        {"Ammoniacal nitrogen", 1, false, LOGTRIANGULAR},  // untouched by the file, but no longer included
        {"CYANIDE", 5, false, UNDEFINED},                  // overwrites Boron: cyanide is never renamed away
        {"cadmium", 2, true, LOGTRIANGULAR},
        {"chloride", 0, true, LOGTRIANGULAR},
        {"Lead", 57, true, LOGTRIANGULAR},
        {"Toluene", 6, true, LOGTRIANGULAR},    // id 1 names another contaminant: added, with the id it was given
        {"Phenol", 60, true, LOGTRIANGULAR},    // unknown id: added, keeping the record's id
        {"Mecoprop", 7, false, LOGTRIANGULAR},  // its record's id 2 is Cadmium's: the added one's id instead
    };
    ASSERT_EQ(m_model.m_contaminants.size(), std::size(expected));
    EXPECT_EQ(m_model.m_contaminantCount, 8);
    // The database count stays at five while the list grows to eight, so the three added
    // contaminants can be told from those of the database.
    EXPECT_EQ(m_model.m_databaseContaminantCount, 5);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const CContaminant& c = m_model.m_contaminants[i];
        EXPECT_EQ(c.m_name, expected[i].name) << i;
        EXPECT_EQ(c.m_id, expected[i].id) << expected[i].name;
        EXPECT_EQ(c.m_included, expected[i].included) << expected[i].name;
        EXPECT_EQ(c.m_sourceConcentration.m_distribution.m_type, expected[i].sourceType) << expected[i].name;
    }

    // The record replaces the contaminant but for its source depletion data.
    const CContaminant* cadmium = Contaminant("cadmium");
    ASSERT_TRUE(cadmium);
    EXPECT_TRUE(cadmium->m_fixedSource);
    EXPECT_TRUE(cadmium->m_exponentialDepletion);
    // The depletion values are those of the entry that was replaced. Phenol below was added and
    // had no entry to keep them from, so its value is 0.
    EXPECT_EQ(cadmium->m_kappaM, 0.5);
    EXPECT_EQ(cadmium->m_kappaC, 0.1);
    EXPECT_EQ(cadmium->m_saturatedKd.m_distribution.m_value, 2.5);
    EXPECT_EQ(cadmium->m_sourceConcentration.m_distribution.m_mode, 12);
    EXPECT_EQ(cadmium->m_linerHalfLife.m_distribution.m_type, UNDEFINED) << "that of a new contaminant";
    EXPECT_EQ(Contaminant("Phenol")->m_kappaC, 0);

    EXPECT_EQ(m_model.m_legacyIdCount, 8);
    // The table is indexed by the position of an id in the file and gives the id in the model. The
    // per-contaminant tables of the layers and phases are read through it.
    EXPECT_EQ(m_model.m_legacyContaminantIds, std::vector<int>(std::begin(kTranslatedIds), std::end(kTranslatedIds)));
}

TEST_F(LegacyFile, SourceShapeOfTheContaminantRecords) {
    const struct {
        int shape;
        DistributionType type;
    } cases[] = {{1, LOGTRIANGULAR}, {0, TRIANGULAR}, {2, TRIANGULAR}};
    // The record itself holds a uniform distribution, so the type found after loading must come
    // from the file's shape setting. Shape 1 gives the logarithmic type; 0 and 2 both give the
    // plain triangular one.
    for (const auto& c : cases) {
        LegacyModelFile file = MinimalLegacyModel();
        file.sourceShape = c.shape;
        LegacyContaminantEntry e;
        e.record.m_name = "Chloride";
        e.record.m_sourceConcentration.m_distribution.SetUniform(1, 2);
        file.contaminants = {e};
        Load(file);
        EXPECT_EQ(Contaminant("Chloride")->m_sourceConcentration.m_distribution.m_type, c.type) << c.shape;
    }
}

TEST_F(LegacyFile, PerContaminantTablesUseTheTranslatedIds) {
    Load(FullLegacyModel());
    const CPathwayLayer& v = m_model.m_verticalPathway;
    ASSERT_EQ(v.m_sorptionCoefficients.size(), 8u);
    const CPhase& p = Phase(3);
    // Position j in the file's tables has to end up under the id that the translation gives for j.
    // The expected values rise with j, 10 for the first and 17 for the last of the vertical
    // pathway, so an entry stored under a neighbour's id is found out.
    for (int j = 0; j < 8; ++j) {
        const int id = kTranslatedIds[j];
        EXPECT_EQ(D(v.m_sorptionCoefficients.at(id)).m_value, 10 + j) << id;
        EXPECT_EQ(D(p.m_sourceConcentrations.at(id)).m_value, F32(PhaseValue(3, 40 + j))) << id;
        EXPECT_EQ(D(p.m_unsaturatedKd.at(id)).m_value, F32(PhaseValue(3, 50 + j))) << id;
        EXPECT_EQ(p.m_unsaturatedZone.m_useSorptionFactor.at(id), j % 2 == 0) << id;
    }
    // A table may be shorter than the list of ids: the two entries here and the three of the
    // aquifer are stored under their own ids, and the map gets no others.
    EXPECT_EQ(p.m_unsaturatedZone.m_layer.m_sorptionCoefficients.size(), 2u);
    EXPECT_EQ(D(p.m_unsaturatedZone.m_layer.m_sorptionCoefficients.at(6)).m_value, 31);

    const CAquiferRecord& a = m_model.m_aquifer;
    ASSERT_EQ(a.m_sorptionCoefficients.size(), 3u);
    EXPECT_EQ(D(a.m_sorptionCoefficients.at(5)).m_value, 22);
}

TEST_F(LegacyFile, PathwayRecordsAndPercentages) {
    Load(FullLegacyModel());
    const CPathwayLayer& v = m_model.m_verticalPathway;
    EXPECT_EQ(v.m_name, "Chalk");
    EXPECT_EQ(D(v.m_thickness).m_value, 5);
    EXPECT_EQ(D(v.m_spare1).m_value, 7.5);
    EXPECT_EQ(D(v.m_spare2).m_value, 8.5);
    // The pathway's porosity is a fraction in the file already and is not scaled, unlike the
    // porosity of the unsaturated zone and the field capacity of the waste.
    EXPECT_EQ(D(v.m_porosity).m_value, F32(0.3));
    EXPECT_EQ(D(v.m_dispersivity).m_value, 0.5);
    EXPECT_EQ(D(v.m_bulkDensity).m_value, F32(1.8));
    // The sorption factor is a percentage in the file, so 40 becomes 0.4. Its limits have to
    // change to 0 and 1 along with the value, or they would not fit the new scale.
    EXPECT_EQ(D(v.m_sorptionFactor).m_value, 40 * 0.01);
    EXPECT_EQ(D(v.m_sorptionFactor).m_lowerLimit, 0);
    EXPECT_EQ(D(v.m_sorptionFactor).m_upperLimit, 1);
    EXPECT_EQ(D(v.m_hydraulicConductivity).m_type, UNDEFINED) << "not in the layout";

    const CAquiferRecord& a = m_model.m_aquifer;
    EXPECT_EQ(a.m_name, "Sandstone");
    EXPECT_EQ(D(a.m_thickness).m_value, 10);
    EXPECT_EQ(D(a.m_spare).m_value, 3.5);
    EXPECT_EQ(D(a.m_porosity).m_value, F32(0.25));
    EXPECT_EQ(D(a.m_hydraulicGradient).m_value, F32(0.01));
    EXPECT_EQ(D(a.m_hydraulicConductivity).m_value, F32(1e-5));
    EXPECT_EQ(D(a.m_longitudinalDispersivity).m_value, 10);
    EXPECT_EQ(D(a.m_transverseDispersivity).m_value, 1);
    EXPECT_TRUE(a.m_calculateMixingZone);
    EXPECT_EQ(D(a.m_mixingZoneThickness).m_value, 5);
    EXPECT_EQ(D(a.m_relativeVerticalDispersivity).m_value, F32(0.1));
    EXPECT_EQ(D(a.m_sorptionFactor).m_value, 60 * 0.01);
    EXPECT_EQ(D(a.m_sorptionFactor).m_upperLimit, 1);
    EXPECT_EQ(D(a.m_bulkDensity).m_value, F32(1.9));
}

TEST_F(LegacyFile, PhaseRecordFields) {
    Load(FullLegacyModel());
    ASSERT_EQ(m_model.m_phases.size(), static_cast<size_t>(kFullPhaseCount));
    const int n = 2;
    const CPhase& p = Phase(n);
    // Expected values are asked for by phase and field number, rounded as the file's 32-bit fields
    // round them. The geometry fields below are compared without this rounding.
    auto v = [&](int f) { return F32(PhaseValue(n, f)); };
    EXPECT_EQ(p.m_name, "Phase 3");
    // Ids count from 0 and the names in the file from 1, so the phase with id 2 is called Phase 3.
    EXPECT_EQ(p.m_id, n);
    EXPECT_EQ(p.m_x, 1800);
    EXPECT_EQ(p.m_y, 1000);
    EXPECT_EQ(p.m_lengthX, 500);
    EXPECT_EQ(p.m_lengthY, 400);
    EXPECT_EQ(p.m_timeOffset, 20);
    EXPECT_EQ(D(p.m_aquiferPathWidth).m_value, v(1));
    EXPECT_EQ(D(p.m_infiltration).m_value, v(2));
    EXPECT_EQ(p.m_geometry.m_cellCount, 3);
    EXPECT_EQ(p.m_geometry.m_cellBaseArea, PhaseValue(n, 3)) << "float64 fields are exact";
    EXPECT_EQ(p.m_geometry.m_cellTopArea, PhaseValue(n, 4));
    EXPECT_EQ(p.m_geometry.m_cellLength, PhaseValue(n, 5));
    EXPECT_EQ(p.m_geometry.m_cellWidth, PhaseValue(n, 6));
    EXPECT_EQ(p.m_geometry.m_planArea, PhaseValue(n, 7));

    const CDrainageRecord& d = p.m_drainage;
    EXPECT_EQ(d.m_firstSlope, 1.5);
    EXPECT_EQ(d.m_baseSlope, 2.5);
    EXPECT_EQ(d.m_secondSlope, 3.5);
    EXPECT_EQ(d.m_pipeValue1, 0.1);
    EXPECT_EQ(D(d.m_pipeParam1).m_value, F32(1e-3));
    EXPECT_EQ(d.m_pipeValue2, 0.2);
    EXPECT_EQ(D(d.m_pipeParam2).m_value, F32(2e-3));
    EXPECT_EQ(d.m_drainValue, 140);
    EXPECT_EQ(d.m_drainSpacing, 30);
    EXPECT_EQ(d.m_drainFailureProbability, 0.05);
    EXPECT_EQ(D(d.m_managedHead).m_value, 1);
    EXPECT_EQ(d.m_resultantSlope, 4.5);
    EXPECT_EQ(p.m_linerDrainage.m_firstSlope, 5.5);
    EXPECT_EQ(p.m_linerDrainage.m_drainSpacing, 40);
    EXPECT_EQ(p.m_linerDrainage.m_resultantSlope, 8.5);

    const CLinerRecord& l = p.m_liner;
    for (int g = 0; g < 2; ++g) {
        for (int k = 0; k < 3; ++k) {
            const CDefectPopulation& pop = l.m_geomembranes[g].m_populations[k];
            // Field numbers run through the three populations of the first membrane and then those
            // of the second. The last one, g = 1 and k = 2, is field 15 and has a count of 5.
            EXPECT_EQ(D(pop.m_density).m_value, v(10 + 3 * g + k)) << g << k;
            EXPECT_EQ(pop.m_count, 3 * g + k);
            EXPECT_EQ(D(pop.m_size).m_value, 50 + k);
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(D(l.m_geomembraneParams.m_params[i]).m_value, v(20 + i));
        EXPECT_EQ(D(l.m_compositeParams.m_params[i]).m_value, v(29 + i));
    }
    // The mineral layers take three field numbers each, 23 to 25 and 26 to 28, between the
    // geomembrane parameters at 20 to 22 and the composite ones at 29 to 31.
    EXPECT_EQ(D(l.m_mineralLayers[0].m_thickness).m_value, v(23));
    EXPECT_EQ(D(l.m_mineralLayers[0].m_hydraulicConductivity).m_value, v(24));
    EXPECT_EQ(D(l.m_mineralLayers[0].m_bulkDensity).m_value, v(25));
    EXPECT_EQ(D(l.m_mineralLayers[1].m_thickness).m_value, v(26));
    EXPECT_EQ(D(l.m_mineralLayers[1].m_bulkDensity).m_value, v(28));
    EXPECT_EQ(D(l.m_mineralLayers[0].m_porosity).m_upperLimit, 0.9999999999) << "a new phase's, kept";
    EXPECT_EQ(l.m_liningOption, 0);
    EXPECT_TRUE(l.m_liningFlag);
    EXPECT_EQ(D(l.m_linerParameter).m_value, v(32));
    EXPECT_EQ(D(p.m_waste.m_wasteThickness).m_value, v(60));
    EXPECT_EQ(D(p.m_waste.m_fieldCapacity).m_value, 27 * 0.01);
}

TEST_F(LegacyFile, DrainageKeywordsAndLinerCodes) {
    Load(FullLegacyModel());
    ASSERT_EQ(m_model.m_phases.size(), static_cast<size_t>(kFullPhaseCount));
    auto check = [](const CDrainageRecord& d, const LegacyDrainageCase& k, const std::string& what) {
        EXPECT_EQ(d.m_calculateHead, k.calculateHead) << what << " head " << k.head;
        EXPECT_EQ(d.m_drainageKind, k.drainageKind) << what << " kind " << k.kind;
        EXPECT_EQ(d.m_layout, k.layoutValue) << what << " layout " << k.layout;
        EXPECT_EQ(d.m_drainOption, k.optionValue) << what << " option " << k.option;
    };
    for (int p = 0; p < kFullPhaseCount; ++p) {
        check(Phase(p).m_drainage, kLegacyDrainageCases[p], "drainage of phase " + std::to_string(p));
        // The liner drainage uses the next case, and the last phase wraps round to the first. The
        // two drainage records of a phase thus come from different rows, and each row is tried in
        // both places.
        check(Phase(p).m_linerDrainage, kLegacyDrainageCases[(p + 1) % kFullPhaseCount],
              "liner drainage of phase " + std::to_string(p));
        // A row of the table pairs the code in the file with the liner type that the model should
        // get from it.
        EXPECT_EQ(Phase(p).m_liner.m_linerType, kLegacyLinerCodes[p][1]) << "code " << kLegacyLinerCodes[p][0];
    }
}

TEST_F(LegacyFile, UnsaturatedZoneTypes) {
    struct Case {
        int fileType;
        int type;
    };
    // Unknown types take the first phase's; the first phase's own unknown type the default.
    const std::vector<std::vector<Case>> files = {{{7, 1}, {2, 2}, {0, 1}}, {{2, 2}, {7, 2}, {1, 1}, {-1, 2}}};
    // In the first file 7 falls back to the default 1, 2 is kept, and 0 takes the first phase's 1.
    // In the second the first phase has type 2, so 7 and -1 become 2, which shows that the
    // fallback is not simply the default.
    for (const std::vector<Case>& cases : files) {
        LegacyModelFile file = MinimalLegacyModel();
        // This has to be a copy, since the vector it comes from is emptied on the next line.
        const LegacyPhase base = file.phases.front();
        file.phases.clear();
        // The receptor must be the first point, followed by one point for each phase. At 9000 it
        // lies well downstream of the last phase centre, which is at 4000 in the longer file.
        file.points = {{"Receptor", 9000, 1000}};
        for (size_t i = 0; i < cases.size(); ++i) {
            LegacyPhase p = base;
            p.x = 1000 + 1000.0 * static_cast<double>(i);
            p.zoneType = cases[i].fileType;
            // The values grow with the phase number, and the second is twice the first: 1e-6 and
            // 2e-6 for the first phase, 2e-6 and 4e-6 for the next. A value from the wrong phase
            // or field then shows in most places.
            p.unsaturated.layer.seventh = SingleOf(1e-6 * static_cast<double>(i + 1));
            p.unsaturated.b = SingleOf(2e-6 * static_cast<double>(i + 1));
            p.unsaturated.flux1 = SingleOf(0.1);
            p.unsaturated.flux2 = SingleOf(0.2);
            p.unsaturated.layer.sorptionFactor = SingleOf(80);
            file.phases.push_back(p);
            file.points.push_back({"", 0, 0});
        }
        Load(file);
        for (size_t i = 0; i < cases.size(); ++i) {
            const CPhase& p = Phase(static_cast<int>(i));
            const CUnsaturatedZoneRecord& u = p.m_unsaturatedZone;
            const double a = F32(1e-6 * static_cast<double>(i + 1)), b = F32(2e-6 * static_cast<double>(i + 1));
            EXPECT_EQ(p.m_unsaturatedZoneType, cases[i].type) << "file type " << cases[i].fileType;
            // The layout holds two candidates for the conductivity, and the zone type as settled
            // by the fallback decides: type 1 takes the first and type 2 the second. The first
            // flux limit parameter gets the first value for either type.
            EXPECT_EQ(D(u.m_layer.m_hydraulicConductivity).m_value, cases[i].type == 1 ? a : b) << i;
            EXPECT_EQ(D(u.m_fluxLimitParams.m_params[0]).m_value, a) << i;
            EXPECT_EQ(D(u.m_fluxLimitParams.m_params[1]).m_value, F32(0.1));
            EXPECT_EQ(D(u.m_fluxLimitParams.m_params[2]).m_value, F32(0.2));
            EXPECT_EQ(D(u.m_porosity).m_value, 30 * 0.01);
            EXPECT_EQ(D(u.m_layer.m_sorptionFactor).m_value, 80 * 0.01);
            EXPECT_EQ(D(u.m_layer.m_sorptionFactor).m_upperLimit, 1);
            EXPECT_EQ(D(u.m_layer.m_thickness).m_value, 2);
            EXPECT_EQ(D(u.m_layer.m_dispersivity).m_value, F32(0.2));
        }
    }
}

TEST_F(LegacyFile, PlanPointsFollowTheirPhases) {
    Load(FullLegacyModel());
    ASSERT_EQ(m_model.m_planPoints.size(), static_cast<size_t>(kFullPhaseCount + 1));
    EXPECT_EQ(m_model.m_planPointCount, kFullPhaseCount + 1);
    EXPECT_EQ(m_model.m_planPoints[0].m_name, "Receptor");
    EXPECT_EQ(m_model.m_planPoints[0].m_x, 6000);
    for (int p = 0; p < kFullPhaseCount; ++p) {
        const CPhase& ph = Phase(p);
        // Point 0 belongs to the receptor, so phase p owns point p + 1. The check is fatal because
        // the lines after it rely on that index.
        ASSERT_EQ(ph.m_planPointIndex, p + 1);
        const CPlanPoint& point = m_model.m_planPoints[static_cast<size_t>(p + 1)];
        EXPECT_EQ(point.m_name, "Point " + std::to_string(p + 1));
        EXPECT_EQ(point.m_x, ph.m_x + 255) << p;
        EXPECT_EQ(point.m_y, 1000) << p;
        EXPECT_EQ(D(ph.m_aquiferPathLength).m_type, UNIFORM);
        // The phases are 500 long, so the edges lie 250 to either side of the centre. For the
        // phase at 1800 the path is between 6000 - 2050 = 3950 and 6000 - 1550 = 4450.
        EXPECT_EQ(D(ph.m_aquiferPathLength).m_min, 6000 - (ph.m_x + 250)) << p;
        EXPECT_EQ(D(ph.m_aquiferPathLength).m_max, 6000 - (ph.m_x - 250)) << p;
    }
}

TEST_F(LegacyFile, PhasesWithoutAPointRecordGetPointsOfTheirOwn) {
    LegacyModelFile file = FullLegacyModel();
    struct Case {
        int records;
        const char* receptor;
        double receptorX;
    };
    // With no records at all the receptor is that of the reset model, at 1550. One record gives
    // the receptor alone, and four give the receptor and the points of the first three phases.
    const Case cases[] = {{0, "Monitor 1", 1550}, {1, "Receptor", 6000}, {4, "Receptor", 6000}};
    for (const Case& c : cases) {
        LegacyModelFile f = file;
        // Shortening drops points from the end, so the receptor goes last. It works on a copy
        // because the next case needs the dropped points again.
        f.points.resize(static_cast<size_t>(c.records));
        Load(f);
        ASSERT_EQ(m_model.m_planPoints.size(), static_cast<size_t>(kFullPhaseCount + 1)) << c.records;
        EXPECT_EQ(m_model.m_planPoints[0].m_name, c.receptor);
        EXPECT_EQ(m_model.m_planPoints[0].m_x, c.receptorX);
        for (int p = 0; p < kFullPhaseCount; ++p) {
            const CPhase& ph = Phase(p);
            const CPlanPoint& point = m_model.m_planPoints.at(static_cast<size_t>(ph.m_planPointIndex));
            EXPECT_EQ(point.m_index, ph.m_planPointIndex);
            EXPECT_EQ(point.m_x, ph.m_x + 255) << c.records << " " << p;
            // With four records, phases 0 to 2 find their names in records 1 to 3 and the later
            // phases get an empty name. The position does not depend on having a record.
            EXPECT_EQ(point.m_name, p + 1 < c.records ? "Point " + std::to_string(p + 1) : "") << c.records << " " << p;
            EXPECT_EQ(D(ph.m_aquiferPathLength).m_min, c.receptorX - (ph.m_x + 250));
        }
    }
}

TEST_F(LegacyFile, JustificationCodesBecomeCategoryTexts) {
    Load(FullLegacyModel());
    auto text = [](std::vector<CJustification>& records, const char* name) -> std::string {
        for (const CJustification& j : records)
            if (j.m_name == name) return j.m_text;
        // The marker lets a lookup that finds no record fail in the comparison, with the name of
        // the text that was expected in the output.
        return "<missing>";
    };
    std::vector<CJustification>& model = m_model.m_justifications;
    EXPECT_EQ(text(model, "T700000"), "T700039");
    EXPECT_EQ(text(model, "Old model note"), "T700042");
    // A text that matches no code is kept word for word, and so is free text such as the phases'
    // note on capping below.
    EXPECT_EQ(text(model, "T700003"), "j_c") << "codes are exact case";
    EXPECT_EQ(text(model, "T700001"), "T700039") << "records the file lacks keep the default";
    // A record whose name is among the defaults replaces that text, and one with a new name is
    // appended. The model gains one record this way, and each phase gains two.
    EXPECT_EQ(model.size(), DefaultModelJustifications().size() + 1);
    EXPECT_EQ(model.back().m_id, 29) << "the next id after the largest";
    for (int p = 0; p < kFullPhaseCount; ++p) {
        std::vector<CJustification>& phase = Phase(p).m_justifications;
        EXPECT_EQ(text(phase, "T700007"), "T700040") << p;
        EXPECT_EQ(text(phase, "Legacy phase note"), "T700041") << p;
        EXPECT_EQ(text(phase, "Capping"), "Measured on site.") << p;
        EXPECT_EQ(phase.size(), DefaultPhaseJustifications().size() + 2) << p;
    }
}

TEST_F(LegacyFile, ModelJustificationsBeyondTheTotalLeavePhasesWithoutRecords) {
    LegacyModelFile file = MinimalLegacyModel();
    file.modelJustifications = {{"A", "J_S"}, {"B", "J_D"}};
    file.phases[0].justifications = {{"C", "J_C"}};
    file.justificationTotal = 1;  // below the model's count: the phase's record is never read
    Load(file);
    // Both model records are read although the total is 1. What remains for the phases is then 1 -
    // 2 = -1, which has to count as none and not as a number of records to read.
    EXPECT_EQ(m_model.m_justifications.size(), DefaultModelJustifications().size() + 2);
    EXPECT_EQ(Phase(0).m_justifications, DefaultPhaseJustifications());
}

}  // namespace

namespace {

// The inputs a run needs that the legacy layout has no place for: the breakout head, porosity
// and density of the waste cells, and the porosity and dispersivity of a mineral liner.
void FillWhatTheLayoutLacks(CLandfillModel& m) {
    // Filling the first mineral layer is enough for the liner codes used in these tests; the
    // second layer is left as it was loaded.
    for (CPhase& p : m.m_phases) {
        p.m_geometry.m_breakoutHead.m_distribution.SetSingle(1);
        p.m_geometry.m_porosity.m_distribution.SetSingle(0.3);
        p.m_geometry.m_wasteDensity.m_distribution.SetSingle(1.2);
        p.m_liner.m_mineralLayers[0].m_porosity.m_distribution.SetSingle(0.2);
        p.m_liner.m_mineralLayers[0].m_dispersivity.m_distribution.SetSingle(0.1);
    }
}

// The problem lines of the run check's message, each cut to its text id.
std::vector<std::string> ProblemIds(const RecordingHost& host) {
    // A message "T401000 first" with a second line "T401001 second" gives the two ids in that
    // order. Just the last message is read, and a host without messages gives an empty list.
    std::vector<std::string> ids;
    if (host.m_messages.empty()) return ids;
    std::string text = host.m_messages.back().first;
    size_t start = 0;
    // The end position itself is allowed, so an empty text or a closing line break gives one empty
    // id, which an exact comparison of the lists would show.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A line without a space is taken whole, because find then returns npos and substr accepts
        // that as a length.
        ids.push_back(line.substr(0, line.find(' ')));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return ids;
}

}  // namespace

TEST_F(LegacyFile, MinimalModelPassesTheRunCheckOnceTheLayoutsGapsAreFilled) {
    Load(MinimalLegacyModel());
    EXPECT_FALSE(m_model.ValidateForRun(m_model.m_runKind));
    // The list must match exactly, so any further gap that the layout leaves in a minimal model
    // would fail here and not pass unseen.
    EXPECT_EQ(ProblemIds(m_host), (std::vector<std::string>{"T401000", "T401001"}));

    FillWhatTheLayoutLacks(m_model);
    // Clearing makes sure that the ids printed on a failure come from the second check and not
    // from the first.
    m_host.m_messages.clear();
    EXPECT_TRUE(m_model.ValidateForRun(m_model.m_runKind)) << ::testing::PrintToString(ProblemIds(m_host));
}

TEST_F(LegacyFile, FullModelPassesTheRunCheckOnceTheLayoutsGapsAreFilled) {
    // Every liner code, sorption on in every pathway, included contaminants of every origin; no
    // drainage design, since a full run refuses one, and no kappa depletion, for which the
    // layout holds no data of the contaminants it adds.
    LegacyModelFile file = FullLegacyModel();
    file.hasVerticalPathway = true;
    file.calcHydraulicsOnly = false;
    file.useKappa = false;
    file.timeSlices = {30, 100, 300, 1000, 20000};  // the fixture's clamp to year 20000 repeats it
    for (int p = 0; p < kFullPhaseCount; ++p) {
        LegacyPhase& ph = file.phases[static_cast<size_t>(p)];
        // Neither head text asks for a drainage design, and alternating them takes both through
        // the run check.
        ph.drainage.head = p % 2 ? "MANAGE" : "";
        ph.unsaturated.b = SingleOf(2e-6);
        ph.unsaturated.flux1 = SingleOf(0.05);
        ph.unsaturated.flux2 = SingleOf(0.3);
        ph.unsaturated.layer.sorptionFactor = SingleOf(50);
        // The file has eight ids, and sorption is on, so the layer gets a coefficient for each of
        // them.
        ph.unsaturated.layer.sorption.assign(8, SingleOf(3));
    }
    Load(file);
    EXPECT_FALSE(m_model.ValidateForRun(m_model.m_runKind));
    std::vector<std::string> expected = {"T401000"};
    for (int p = 0; p < kFullPhaseCount; ++p) {
        expected.push_back("T401001");
        const int type = kLegacyLinerCodes[p][1];
        // The lines come in a fixed order: one for the model, then those of each phase together. A
        // phase whose liner type is 1, 2, 3 or 6 has T401004 straight after its T401001, while
        // other types add just the one line.
        if (type == 1 || type == 2 || type == 3 || type == 6) expected.push_back("T401004");
    }
    EXPECT_EQ(ProblemIds(m_host), expected);

    FillWhatTheLayoutLacks(m_model);
    m_host.m_messages.clear();
    EXPECT_TRUE(m_model.ValidateForRun(m_model.m_runKind)) << ::testing::PrintToString(ProblemIds(m_host));
}
