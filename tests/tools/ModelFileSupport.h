#pragma once
// Shared set-up of the model-file tests: a program folder with the test language and a small
// contaminant database, and a model whose every stored input has a value of its own, so that a
// field read into the wrong place shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "tests/model/RecordingHost.h"
#include "tests/support/TestLanguage.h"
#include "tools/fixture/ModelWriter.h"

inline const char* const kTestDatabase =
    "Chloride, y, 150, 1500, 4500, 0, n, n, 0, 0.22\n"
    "Ammoniacal nitrogen, y, 50, 800, 2200, 1, n, n, 0, 0.15\n"
    "Boron, n, -1, 0, 0, 5, n, n, 0, 0.1\n";

inline const CVersion kCurrentVersion(2, 5, 14);

// Gives every parameter, number and switch it is handed a value no other field has. The
// distribution types rotate, so every value kind of the distribution's stream form is used.
class DistinctValues {
public:
    void operator()(CParameter& p) {
        CDistribution& d = p.m_distribution;
        double v = Next();
        switch (m_kind++ % 6) {
        case 0: d.SetSingle(v); break;
        case 1: d.SetUniform(v, v + 0.5); break;
        case 2: d.SetTriangular(v, v + 0.25, v + 0.5); break;
        case 3: d.SetNormal(v, 0.125); break;
        case 4: d.SetBinomial(0.25, static_cast<int16_t>(m_kind)); break;
        default:
            d.m_type = BOOLEAN;
            d.m_booleanP = 1 / v;
            break;
        }
        d.m_name = "p" + std::to_string(m_kind);
    }
    void operator()(double& v) { v = Next(); }
    void operator()(int& v) { v = static_cast<int>(Next()); }
    void operator()(bool& b) { b = !b; }
    void operator()(std::string& s) { s = "s" + std::to_string(static_cast<int>(Next())); }
    void operator()(CPathwayLayer& l, const std::vector<int>& ids);
    void operator()(CDrainageRecord& d);
    // Out of line, so that the tests that include this header need not include the phase whole.
    void operator()(CPhase& p, const std::vector<int>& ids);
    void operator()(CContaminant& c);
    double Next() { return m_next += 1; }

private:
    double m_next = 0;
    int m_kind = 0;
};

inline void DistinctValues::operator()(CPathwayLayer& l, const std::vector<int>& ids) {
    auto& self = *this;
    self(l.m_name);
    for (CParameter* p : {&l.m_thickness, &l.m_spare1, &l.m_spare2, &l.m_porosity, &l.m_hydraulicConductivity,
                          &l.m_dispersivity, &l.m_sorptionFactor, &l.m_bulkDensity})
        self(*p);
    for (int id : ids) self(l.m_sorptionCoefficients[id]);
}

inline void DistinctValues::operator()(CDrainageRecord& d) {
    auto& self = *this;
    self(d.m_calculateHead);
    self(d.m_layout);
    self(d.m_drainOption);
    for (double* v : {&d.m_firstSlope, &d.m_baseSlope, &d.m_secondSlope, &d.m_pipeValue1, &d.m_pipeValue2,
                      &d.m_drainValue, &d.m_drainSpacing, &d.m_drainFailureProbability, &d.m_resultantSlope})
        self(*v);
    for (CParameter* p : {&d.m_pipeParam1, &d.m_pipeParam2, &d.m_managedHead}) self(*p);
}

inline void DistinctValues::operator()(CContaminant& c) {
    auto& self = *this;
    self(c.m_name);
    for (bool* b : {&c.m_included, &c.m_notInDatabase, &c.m_addBackground, &c.m_verticalOrganic, &c.m_aquiferOrganic,
                    &c.m_fixedSource, &c.m_meanOfDraws, &c.m_exponentialDepletion})
        self(*b);
    for (CParameter* p :
         {&c.m_sourceConcentration, &c.m_unsaturatedKd, &c.m_saturatedKd, &c.m_aquiferKd, &c.m_linerKd,
          &c.m_unsaturatedHalfLife, &c.m_saturatedHalfLife, &c.m_aquiferHalfLife, &c.m_linerHalfLife, &c.m_background})
        self(*p);
    for (double* v :
         {&c.m_logScale[0], &c.m_logScale[1], &c.m_logScale[2], &c.m_depletionHalfLife, &c.m_kappaC, &c.m_kappaM})
        self(*v);
}

class ModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = InstallTestLanguage();
        LoadJustificationCategories();
        m_folder->WriteFile("Info/contam.dat", kTestDatabase);
        m_loaded.SetHost(&m_host);
    }

    std::string PathOf(const std::string& name) const { return m_folder->Path() + "/" + name; }

    // A reset model with three phases in which every stored field has a value of its own.
    void BuildSource(CLandfillModel& m) {
        ASSERT_TRUE(m.Reset());
        m.AddPhase(2000, 1000, 300, 200, "second");
        m.AddPhase(2500, 1400, 300, 200, "third");
        std::vector<int> ids;
        for (const CContaminant& c : m.m_contaminants) ids.push_back(c.m_id);
        DistinctValues next;
        for (size_t i = 0; i < m.PhaseListSize(); ++i) next(m.PhaseAt(i), ids);
        for (CContaminant& c : m.m_contaminants) next(c);
        for (CPlanPoint& p : m.m_planPoints) {
            next(p.m_x);
            next(p.m_y);
            next(p.m_name);
            p.m_screenBox = CRect(1, 2, 3, 4);
        }
        m.m_filePath = "stored/path.kmr";
        next(m.m_footerText);
        for (std::string& s : m.m_projectInfo) next(s);
        next(m.m_hasVerticalPathway);
        next(m.m_verticalPathway, ids);
        CAquiferRecord& a = m.m_aquifer;
        next(a.m_name);
        for (CParameter* p :
             {&a.m_thickness, &a.m_spare, &a.m_porosity, &a.m_hydraulicGradient, &a.m_hydraulicConductivity,
              &a.m_longitudinalDispersivity, &a.m_transverseDispersivity, &a.m_mixingZoneThickness,
              &a.m_relativeVerticalDispersivity, &a.m_sorptionFactor, &a.m_bulkDensity, &a.m_darcyFlux})
            next(*p);
        for (int id : ids) next(a.m_sorptionCoefficients[id]);
        next(a.m_calculateMixingZone);
        next(a.m_useDarcyFlux);
        m.m_deterministicRun = 1;
        for (bool* b : {&m.m_linerNoSorption, &m.m_linerDecay, &m.m_unsaturatedNoSorption, &m.m_unsaturatedDecay,
                        &m.m_verticalNoSorption, &m.m_verticalDecay, &m.m_aquiferNoSorption, &m.m_aquiferDecay,
                        &m.m_detailedTimeGrid})
            next(*b);
        // The flag that older files lack; the head-only one has a test of its own.
        m.m_runKind = RunKind::HydraulicsOnly;
        m.m_timeSlicePreset = 3;
        m.m_timeSlices = {5, 50, 500, 5000, 20000};
        m.m_defaultContaminant = 2;
        m.m_databaseContaminantCount = 2;
        m.m_inventoryOption = 0;
        m.m_useKappa = 0;
        for (CJustification& j : m.m_justifications) next(j.m_text);
        for (double* v :
             {&m.m_viewOriginY, &m.m_viewOriginX, &m.m_viewHeight, &m.m_viewWidth, &m.m_worldWidth, &m.m_worldHeight,
              &m.m_metresPerPixelX, &m.m_metresPerPixelY, &m.m_defaultPhasePos[0], &m.m_defaultPhasePos[1],
              &m.m_defaultReceptorPos[0], &m.m_defaultReceptorPos[1], &m.m_gridSpacing})
            next(*v);
        m_sourceRealisations = 537;
    }

    // Writes source with m_sourceRealisations at version and loads it into m_loaded, set to the
    // default count before; the realisation count the file brought is kept in m_loadedRealisations.
    bool WriteAndLoad(CLandfillModel& source, const CVersion& version, const std::string& name = "model.kmr") {
        std::string path = PathOf(name);
        source.m_realisationCount = m_sourceRealisations;
        WriteModelFile(source, path, version);
        m_loaded.m_realisationCount = 100;
        bool ok = m_loaded.Load(path.c_str(), true);
        m_loadedRealisations = m_loaded.m_realisationCount;
        return ok;
    }

    static void WriteFileBytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TestProgramFolder* m_folder = nullptr;
    RecordingHost m_host;
    CLandfillModel m_loaded;
    // The realisation count written with the model.
    int m_sourceRealisations = 100;
    int m_loadedRealisations = 0;
};
