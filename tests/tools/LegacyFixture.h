/*
 * Builds the input for tests that write a legacy model file and load it back. FullLegacyModel
 * starts from MinimalLegacyModel and fills it from the tables declared above it.
 * LegacyFixture::Load writes such a description to m_path and then reads that same path into
 * m_model, with m_host collecting the messages. The tables hold the expected result next to the
 * input, and rows are matched by phase number or list position, so reordering one changes which
 * phase or contaminant carries which case.
 */
#pragma once
// A test program folder with a small contaminant database, a model with a recording host, and
// the loading of legacy files.
#include <gtest/gtest.h>

#include <string>

#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "tests/model/RecordingHost.h"
#include "tests/support/TestLanguage.h"
#include "tools/fixture/LegacyWriter.h"

// Sorted by the reset: Ammoniacal nitrogen (1), Boron (5), Cadmium (2), Chloride (0), Lead (57).
inline const char* const kLegacyDatabase =
    "Chloride, y, 150, 1500, 4500, 0, n, n, 0, 0.22\n"
    "Ammoniacal nitrogen, y, 50, 800, 2200, 1, n, n, 0, 0.15\n"
    "Cadmium, n, 0.0001, 0.005, 0.4, 2, y, y, 0.5, 0.1\n"
    "Boron, n, -1, 0, 0, 5, n, n, 0, 0.1\n"
    "Lead, n, 0.001, 0.05, 5, 57, n, n, 0, 0.3\n";

// A float32 field as the reader widens it.
inline double F32(double v) { return static_cast<float>(v); }

// The value stays a double here. Once it has gone through a float32 field, 0.1 compares equal only
// after F32, whereas 7.5 is exact and comes back unchanged.
inline CDistribution SingleOf(double v, const char* name = "") {
    CDistribution d;
    d.m_name = name;
    d.SetSingle(v);
    return d;
}

inline CDistribution TriangularOf(double min, double mode, double max) {
    CDistribution d;
    d.SetTriangular(min, mode, max);
    return d;
}

// Googletest creates a new fixture for each test, so no model state carries over. m_host is
// declared before m_model and is therefore destroyed after it, which keeps the host alive for as
// long as the model that was given its address.
class LegacyFixture : public ::testing::Test {
protected:
    // The language folder has to be installed first: both the database and m_path are placed
    // inside it.
    void SetUp() override {
        m_folder = InstallTestLanguage();
        LoadJustificationCategories();
        m_folder->WriteFile("Info/contam.dat", kLegacyDatabase);
        m_path = m_folder->Path() + "/old.kmr";
        m_host.m_clientSize = CSize(1000, 500);
        m_model.SetHost(&m_host);
    }

    // A failed ASSERT leaves this helper only. The test is marked as failed, but Load still goes
    // on to its own checks.
    void Write(const LegacyModelFile& file) { ASSERT_TRUE(WriteLegacyModelFile(m_path, file)); }
    void WriteRaw(const std::string& bytes) { ASSERT_TRUE(WriteFileBytes(m_path, bytes)); }

    // Expects a load that succeeds without a word. Messages gathered earlier are dropped first, so
    // that only those of this load count.
    void Load(const LegacyModelFile& file) {
        Write(file);
        m_host.m_messages.clear();
        EXPECT_TRUE(m_model.Load(m_path.c_str(), true));
        // The streamed part is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(m_host.m_messages.empty()) << m_host.m_messages.front().first;
    }

    // The index must not be negative, as the cast would turn -1 into a huge one.
    CPhase& Phase(int i) { return m_model.PhaseAt(static_cast<size_t>(i)); }
    // Gives nullptr for a name the model does not have. The pointer leads into the model's own
    // list, so fetch it again after another Load.
    const CContaminant* Contaminant(const char* name) const {
        int i = m_model.FindContaminant(name);
        return i < 0 ? nullptr : &m_model.m_contaminants[static_cast<size_t>(i)];
    }

    TestProgramFolder* m_folder = nullptr;
    std::string m_path;
    RecordingHost m_host;
    CLandfillModel m_model;
};

// Drainage keywords of the full model and what they give; phase p's drainage uses row p, its
// liner drainage row p + 1 (wrapping).
struct LegacyDrainageCase {
    const char* head;
    const char* kind;
    const char* layout;
    const char* option;
    // True only for the whole word in any case: "calculated" and "calculate " with its trailing
    // space both give false.
    bool calculateHead;
    // 2 for blanket, 1 for piped and 0 for any other word, such as "pipe".
    int drainageKind;
    int layoutValue;
    int optionValue;
};
// Each keyword is judged by itself: in the row with "calculate " the head fails, yet piped, corner
// and flat still give 1, 1 and 1.
inline const LegacyDrainageCase kLegacyDrainageCases[] = {
    {"calculate", "blanket", "centre", "flat", true, 2, 2, 1},
    {"CALCULATE", "Piped", "CORNER", "FLAT", true, 1, 1, 1},
    {"Calculate", "BLANKET", "Centre", "Flat", true, 2, 2, 1},
    {"manage", "none", "center", "level", false, 0, 0, 0},
    {"calculated", "pipe", "corners", "flats", false, 0, 0, 0},
    {"", "", "", "", false, 0, 0, 0},
    {"calculate ", "piped", "corner", "flat", false, 1, 1, 1},
    {"cAlCuLaTe", "bLaNkEt", "cEnTrE", "fLaT", true, 2, 2, 1},
};
// Liner code of phase p and the liner type it gives.
inline const int kLegacyLinerCodes[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 2}, {6, 6}, {9, 9}};
// Must not exceed the eight rows of the drainage and liner tables, which FullLegacyModel indexes
// by phase.
constexpr int kFullPhaseCount = 8;
// Legacy ids of the per-contaminant tables, and the model ids they translate to.
inline const int kLegacyIds[] = {0, 1, 5, 60, 58, 2, 57, 99};
// Parallel to kLegacyIds: 1 becomes 6 and 58 becomes 7, while the other six ids stay as they are.
inline const int kTranslatedIds[] = {0, 6, 5, 60, 7, 2, 57, 99};

// A value unique to phase p and field f.
inline double PhaseValue(int p, int f) { return 100.0 * (p + 1) + f + 0.1; }

inline LegacyModelFile FullLegacyModel() {
    LegacyModelFile m = MinimalLegacyModel();
    m.minor = 3;
    m.footerText = "Footer of 1998";
    m.projectInfo = {"Old landfill", "Site A", "Operator B", "Notes\r\nsecond line"};
    m.worldHeight = 3000;
    m.realisationCount = 250;
    m.deterministicRun = 1;
    m.pathwayOptions = {false, true, false, true, false, true};
    m.timeSlicePreset = 3;
    m.timeSlices = {10, 50, 19999, 20001, 100000};
    m.hasVerticalPathway = false;
    m.calcHydraulicsOnly = true;
    m.detailedTimeGrid = false;
    m.inventoryOption = 2;
    m.useKappa = true;
    // Eight ids, matching the eight vertical sorption, source concentration and unsaturated Kd
    // entries below. The aquifer and unsaturated layer lists are shorter, with three and two.
    m.contaminantIds.assign(std::begin(kLegacyIds), std::end(kLegacyIds));

    // The legacy id makes the values recognisable: 60 gives a mode of 70, a saturated Kd of 60.5
    // and an aquifer Kd of 60.25. The record's own id is passed separately because it may differ,
    // as for Mecoprop with 58 and 2.
    auto entry = [](int legacyId, const char* name, bool included, int id, bool twice) {
        LegacyContaminantEntry e;
        e.legacyId = legacyId;
        e.record.m_name = name;
        e.record.m_included = included;
        e.record.m_sourceConcentration.m_distribution.SetTriangular(1, 10 + legacyId, 100);
        e.record.m_saturatedKd.m_distribution.SetSingle(0.5 + legacyId);
        e.record.m_aquiferKd.m_distribution.SetSingle(0.25 + legacyId);
        e.record.m_id = id;
        e.countsTwice = twice;
        return e;
    };
    // Some entries disagree with kLegacyDatabase on purpose of coverage: chloride and cadmium
    // differ in case, and CYANIDE carries the id that Boron has there.
    m.contaminants = {entry(0, "chloride", true, 0, false),   entry(1, "Toluene", true, 1, true),
                      entry(5, "CYANIDE", false, 5, false),   entry(60, "Phenol", true, 60, true),
                      entry(58, "Mecoprop", false, 2, false), entry(2, "cadmium", true, 2, false),
                      entry(57, "Lead", true, 57, true)};
    // Index 2 is CYANIDE, so this line depends on the order of the list above.
    m.contaminants[2].record.m_sourceConcentration.m_distribution.Reset();

    for (int j = 0; j < 8; ++j) m.vertical.sorption.push_back(SingleOf(10 + j));
    m.vertical.name = "Chalk";
    m.vertical.sorptionFactor = SingleOf(40);
    m.vertical.spare1 = SingleOf(7.5);
    m.vertical.spare2 = SingleOf(8.5);
    for (int j = 0; j < 3; ++j) m.aquifer.sorption.push_back(SingleOf(20 + j));
    m.aquifer.name = "Sandstone";
    m.aquifer.sorptionFactor = SingleOf(60);
    m.aquifer.calculateMixingZone = true;
    m.aquifer.relativeVerticalDispersivity = SingleOf(0.1);
    m.aquifer.spare = SingleOf(3.5);

    // A copy, not a reference, because the clear below destroys the original. The minimal model
    // must have at least one phase.
    const LegacyPhase base = m.phases.front();
    m.phases.clear();
    // The receptor comes first, so the point of phase p ends up at index p + 1.
    m.points = {{"Receptor", 6000, 1000}};
    for (int p = 0; p < kFullPhaseCount; ++p) {
        LegacyPhase ph = base;
        ph.name = "Phase " + std::to_string(p + 1);
        ph.lengthX = 500;
        ph.lengthY = 400;
        // Steps of 600 with a length of 500 leave gaps of 100 between phases; the last x is 4800.
        ph.x = 600 + 600 * p;
        ph.y = 1000;
        ph.timeOffset = 10 * p;
        // Field numbers passed to PhaseValue must differ from each other and stay below 100. Field
        // 60 of the first phase is 160.1 and field 1 of the second is 201.1, so phases cannot
        // share a value.
        ph.pathWidth = SingleOf(PhaseValue(p, 1));
        ph.infiltration = SingleOf(PhaseValue(p, 2));
        ph.cellCount = p + 1;
        ph.cellBaseArea = PhaseValue(p, 3);
        ph.cellTopArea = PhaseValue(p, 4);
        ph.cellLength = PhaseValue(p, 5);
        ph.cellWidth = PhaseValue(p, 6);
        ph.planArea = PhaseValue(p, 7);
        const LegacyDrainageCase& k = kLegacyDrainageCases[p];
        const LegacyDrainageCase& l = kLegacyDrainageCases[(p + 1) % kFullPhaseCount];
        ph.drainage = {k.head, k.kind,         1.5,      2.5, 3.5, k.layout, 0.1,         SingleOf(1e-3),
                       0.2,    SingleOf(2e-3), k.option, 140, 30,  0.05,     SingleOf(1), 4.5};
        ph.linerDrainage = {l.head, l.kind,         5.5,      6.5, 7.5, l.layout, 0.3,         SingleOf(3e-3),
                            0.4,    SingleOf(4e-3), l.option, 130, 40,  0.06,     SingleOf(2), 8.5};
        ph.linerCode = kLegacyLinerCodes[p][0];
        for (int g = 0; g < 2; ++g)
            for (int d = 0; d < 3; ++d)
                ph.geomembranes[g][d] = {SingleOf(PhaseValue(p, 10 + 3 * g + d)), 3 * g + d, SingleOf(50 + d)};
        // Four groups of three take fields 20 to 31 without overlap, which is why linerParameter
        // continues at 32.
        for (int i = 0; i < 3; ++i) {
            ph.geomembraneParams[i] = SingleOf(PhaseValue(p, 20 + i));
            ph.mineralLayers[0][i] = SingleOf(PhaseValue(p, 23 + i));
            ph.mineralLayers[1][i] = SingleOf(PhaseValue(p, 26 + i));
            ph.compositeParams[i] = SingleOf(PhaseValue(p, 29 + i));
        }
        ph.liningOption = p % 2;
        ph.liningFlag = p % 2 == 0;
        ph.linerParameter = SingleOf(PhaseValue(p, 32));
        ph.unsaturated.useSorptionFactor = {true, false, true, false, true, false, true, false};
        ph.unsaturated.layer.sorption = {SingleOf(30), SingleOf(31)};
        // The copied base may bring entries of its own, which would push the eight new ones out of
        // position.
        ph.sourceConcentrations.clear();
        ph.unsaturatedKd.clear();
        for (int j = 0; j < 8; ++j) {
            ph.sourceConcentrations.push_back(SingleOf(PhaseValue(p, 40 + j)));
            ph.unsaturatedKd.push_back(SingleOf(PhaseValue(p, 50 + j)));
        }
        ph.wasteThickness = SingleOf(PhaseValue(p, 60));
        ph.fieldCapacity = SingleOf(25 + p);
        ph.zoneType = 1 + p % 2;
        ph.justifications = {{"T700007", "J_C"}, {"Legacy phase note", "J_E"}, {"Capping", "Measured on site."}};
        m.phases.push_back(ph);
        m.points.push_back({"Point " + std::to_string(p + 1), 0, 0});
    }
    m.modelJustifications = {{"T700000", "J_S"}, {"Old model note", "J_D"}, {"T700003", "j_c"}};
    return m;
}
