/*
 * Writes records into a stream by hand, reads them back through the model's extraction operators
 * and map readers, and checks where each value landed. The reader is given a file version, so the
 * same test can run on either side of a format change. A sentinel written after the record shows
 * whether the reader consumed exactly the bytes that belong to it. Fields preset to odd values
 * such as -1 show what a read leaves alone when the version does not hold them. The last tests
 * cover bad counts and data that ends too early.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/AquiferRecord.h"
#include "model/ContaminantMaps.h"
#include "model/DrainageRecord.h"
#include "model/GeometryRecord.h"
#include "model/LinerRecord.h"
#include "model/PathwayLayer.h"
#include "model/UnsaturatedZoneRecord.h"
#include "model/Version.h"
#include "model/WasteRecord.h"
#include "tests/model/StreamFixture.h"

namespace {

// Every field is a SINGLE parameter with its own value, so the test sees where each one landed.
void P(CompFile& f, double v) { WriteParameter(f, Single(v)); }
// A parameter of another distribution type yields -999, which no test expects, so a value that
// arrives with the wrong type fails the comparison as well.
double V(const CParameter& p) { return p.m_distribution.m_type == SINGLE ? p.m_distribution.m_value : -999; }
bool IsDefault(const CParameter& p) { return p == CParameter(); }

// Six groups of size, count and a second parameter. With base 100, group 0 is 100, 40, 110 and
// group 5 is 105, 45, 115. The liner tests find group 0 in population 0 of the first geomembrane
// and group 5 in population 2 of the second.
void WriteDefects(CompFile& f, double base) {
    for (int i = 0; i < 6; ++i) {
        P(f, base + i);
        f << 40 + i;
        P(f, base + 10 + i);
    }
}

// A pathway layer whose parameters are base + 1 .. base + 8 in field order; older files also
// hold the values base + 91 .. base + 93 that the reader drops.
void WriteLayer(CompFile& f, const std::string& name, double base, bool old) {
    f << name;
    P(f, base + 1);
    P(f, base + 2);
    // In an old layer the extra value closes each group of three parameters. If the reader dropped
    // the first or second of a group instead, 91, 92 or 93 above base would turn up in a field and
    // ExpectLayer would fail.
    if (old) P(f, base + 91);
    P(f, base + 3);
    P(f, base + 4);
    if (old) P(f, base + 92);
    P(f, base + 5);
    P(f, base + 6);
    if (old) P(f, base + 93);
    P(f, base + 7);
    // A map with one entry follows: the count 1, the key 4 and then its parameter, base + 8. The
    // bulk density after it is base + 9.
    f << 1 << 4;
    P(f, base + 8);
    P(f, base + 9);
}

void ExpectLayer(const CPathwayLayer& l, const std::string& name, double base) {
    EXPECT_EQ(l.m_name, name);
    EXPECT_EQ(V(l.m_thickness), base + 1);
    EXPECT_EQ(V(l.m_spare1), base + 2);
    EXPECT_EQ(V(l.m_spare2), base + 3);
    EXPECT_EQ(V(l.m_porosity), base + 4);
    EXPECT_EQ(V(l.m_hydraulicConductivity), base + 5);
    EXPECT_EQ(V(l.m_dispersivity), base + 6);
    EXPECT_EQ(V(l.m_sorptionFactor), base + 7);
    // The size is asserted because at(4) would throw on an empty map. A failed assertion leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(l.m_sorptionCoefficients.size(), 1u);
    EXPECT_EQ(V(l.m_sorptionCoefficients.at(4)), base + 8);
    EXPECT_EQ(V(l.m_bulkDensity), base + 9);
}

// Tests with one stream use m_f. Tests that loop over versions create a local StreamFixture for
// each case, so nothing written for one version is left in front of the next.
class RecordStream : public ::testing::Test {
protected:
    StreamFixture m_f;
};

// The record grows by version: 2.5.5 ends after the plan area, 2.5.6 adds head and porosity, and
// 2.5.7 adds the waste density. For a version without a field the preset -1 has to survive the
// read.
TEST_F(RecordStream, GeometryReadsWhatItsVersionHolds) {
    struct Case {
        CVersion version;
        bool hasHead, hasDensity;
    };
    const Case cases[] = {{{2, 5, 5}, false, false}, {{2, 5, 6}, true, false}, {{2, 5, 7}, true, true}};
    for (const Case& c : cases) {
        StreamFixture f;
        CompFile& w = f.Writer();
        // The type of each literal decides what is written: 3 goes out as an int and 100.0 as a
        // double. Writing 100 for the area would put an int there and shift everything behind it.
        w << 3 << 100.0 << 90.0 << 10.0 << 9.0 << 0.009;
        if (c.hasHead) {
            P(w, 1.5);
            CParameter porosity = Single(0.3);
            // The limits 0.2 and 5 stored in the file must not reach the record; after the read
            // the porosity is bounded by 0 and 1.
            porosity.m_distribution.m_lowerLimit = 0.2;
            porosity.m_distribution.m_upperLimit = 5;
            WriteParameter(w, porosity);
        }
        if (c.hasDensity) P(w, 1.1);
        w << kSentinel;

        CGeometryRecord g;
        g.m_breakoutHead = g.m_porosity = g.m_wasteDensity = Single(-1);
        // For 2.5.5 the file holds no porosity, yet the upper limit is expected to be 1
        // afterwards. The reader therefore has to set the limits even when it reads no value.
        g.m_porosity.m_distribution.m_upperLimit = 7;
        f.Reader(c.version) >> g;
        EXPECT_TRUE(f.SentinelFollows()) << c.version.m_build;
        EXPECT_EQ(g.m_cellCount, 3);
        EXPECT_EQ(g.m_cellBaseArea, 100);
        EXPECT_EQ(g.m_cellTopArea, 90);
        EXPECT_EQ(g.m_cellLength, 10);
        EXPECT_EQ(g.m_cellWidth, 9);
        EXPECT_EQ(g.m_planArea, 0.009);
        EXPECT_EQ(V(g.m_breakoutHead), c.hasHead ? 1.5 : -1);
        EXPECT_EQ(V(g.m_porosity), c.hasHead ? 0.3 : -1);
        EXPECT_EQ(V(g.m_wasteDensity), c.hasDensity ? 1.1 : -1);
        EXPECT_EQ(g.m_porosity.m_distribution.m_lowerLimit, 0);
        EXPECT_EQ(g.m_porosity.m_distribution.m_upperLimit, 1);
    }
}

// The written limits -3 and 1e30 are replaced by 0 and 1 on reading, while the value 0.25 is kept.
TEST_F(RecordStream, WasteFieldCapacityIsAFraction) {
    CompFile& w = m_f.Writer();
    P(w, 12);
    CParameter capacity = Single(0.25);
    capacity.m_distribution.m_lowerLimit = -3;
    capacity.m_distribution.m_upperLimit = 1e30;
    WriteParameter(w, capacity);
    w << kSentinel;
    CWasteRecord waste;
    m_f.Reader() >> waste;
    EXPECT_TRUE(m_f.SentinelFollows());
    EXPECT_EQ(V(waste.m_wasteThickness), 12);
    EXPECT_EQ(V(waste.m_fieldCapacity), 0.25);
    EXPECT_EQ(waste.m_fieldCapacity.m_distribution.m_lowerLimit, 0);
    EXPECT_EQ(waste.m_fieldCapacity.m_distribution.m_upperLimit, 1);
}

TEST_F(RecordStream, DrainageReadsEveryField) {
    CompFile& w = m_f.Writer();
    WriteBool(w, true);
    // Plain values and parameters alternate in this record, and neighbouring values differ, so two
    // fields read in swapped order are noticed. The leading 2 is the drainage kind that must come
    // out as kBlanket.
    w << 2 << 50.0 << 1.15 << 30.0 << 1 << 0.075;
    P(w, 1e-3);
    w << 1.2;
    P(w, 1e-4);
    w << 1 << 150.0 << 25.0 << 0.05;
    P(w, 0.3);
    w << 1.3 << kSentinel;
    CDrainageRecord d;
    m_f.Reader() >> d;
    EXPECT_TRUE(m_f.SentinelFollows());
    EXPECT_TRUE(d.m_calculateHead);
    EXPECT_EQ(d.m_drainageKind, CDrainageRecord::kBlanket);
    EXPECT_EQ(d.m_firstSlope, 50);
    EXPECT_EQ(d.m_baseSlope, 1.15);
    EXPECT_EQ(d.m_secondSlope, 30);
    EXPECT_EQ(d.m_layout, 1);
    EXPECT_EQ(d.m_pipeValue1, 0.075);
    EXPECT_EQ(V(d.m_pipeParam1), 1e-3);
    EXPECT_EQ(d.m_pipeValue2, 1.2);
    EXPECT_EQ(V(d.m_pipeParam2), 1e-4);
    EXPECT_EQ(d.m_drainOption, 1);
    EXPECT_EQ(d.m_drainValue, 150);
    EXPECT_EQ(d.m_drainSpacing, 25);
    EXPECT_EQ(d.m_drainFailureProbability, 0.05);
    EXPECT_EQ(V(d.m_managedHead), 0.3);
    EXPECT_EQ(d.m_resultantSlope, 1.3);
}

// Version 2.4.99 checks that the minor number is compared before the build: 99 is above 4, but the
// file is still older than 2.5.4 and carries the extra parameters.
TEST_F(RecordStream, PathwayLayerDropsTheThirdParameterOfOlderFiles) {
    struct Case {
        CVersion version;
        bool old;
    };
    // 2.5.4 itself is not older than 2.5.4.
    const Case cases[] = {{{2, 5, 3}, true}, {{2, 4, 99}, true}, {{2, 5, 4}, false}, {{2, 5, 7}, false}};
    for (const Case& c : cases) {
        StreamFixture f;
        WriteLayer(f.Writer(), "Clay", 0, c.old);
        f.Writer() << kSentinel;
        CPathwayLayer layer;
        f.Reader(c.version) >> layer;
        EXPECT_TRUE(f.SentinelFollows()) << c.version.m_minor << "." << c.version.m_build;
        ExpectLayer(layer, "Clay", 0);
    }
}

// Before 2.5.4 a mineral layer is stored as three bare parameters, with no name, map or other
// fields. The rest of the liner keeps its order around them: type, defects, three geomembrane
// parameters, the layers, three composite parameters, option, flag and one last parameter.
TEST_F(RecordStream, LinerOfOlderFilesBuildsLayersFromTriples) {
    CompFile& w = m_f.Writer();
    w << 3;
    WriteDefects(w, 100);
    P(w, 200);
    P(w, 201);
    P(w, 202);
    for (double t : {0.5, 1e-9, 1.8, 0.6, 2e-9, 1.9}) P(w, t);  // thickness, conductivity, density twice
    P(w, 300);
    P(w, 301);
    P(w, 302);
    w << 0;
    WriteBool(w, true);
    P(w, 400);
    w << kSentinel;

    CLinerRecord liner;
    // These leftovers must vanish. A reader that only assigned the three stored parameters would
    // keep the name, the porosity and the coefficient of the previous liner.
    liner.m_mineralLayers[0].m_name = "before";
    liner.m_mineralLayers[0].m_porosity = Single(-1);
    liner.m_mineralLayers[0].m_sorptionCoefficients[4] = Single(-1);
    m_f.Reader(CVersion(2, 5, 3)) >> liner;
    EXPECT_TRUE(m_f.SentinelFollows());

    EXPECT_EQ(liner.m_linerType, 3);
    EXPECT_EQ(V(liner.m_geomembranes[0].m_populations[0].m_density), 100);
    EXPECT_EQ(liner.m_geomembranes[0].m_populations[0].m_count, 40);
    // 115 is base 100 plus 10 plus group number 5, and its count is 40 + 5, which places the last
    // group written in the last population.
    EXPECT_EQ(V(liner.m_geomembranes[1].m_populations[2].m_size), 115);
    EXPECT_EQ(liner.m_geomembranes[1].m_populations[2].m_count, 45);
    EXPECT_EQ(V(liner.m_geomembraneParams.m_params[2]), 202);
    const double expected[2][3] = {{0.5, 1e-9, 1.8}, {0.6, 2e-9, 1.9}};
    for (int i = 0; i < 2; ++i) {
        const CPathwayLayer& l = liner.m_mineralLayers[static_cast<size_t>(i)];
        EXPECT_EQ(V(l.m_thickness), expected[i][0]);
        EXPECT_EQ(V(l.m_hydraulicConductivity), expected[i][1]);
        EXPECT_EQ(V(l.m_bulkDensity), expected[i][2]);
        EXPECT_EQ(l.m_name, "");
        EXPECT_TRUE(l.m_sorptionCoefficients.empty());
        for (const CParameter* p : {&l.m_spare1, &l.m_spare2, &l.m_porosity, &l.m_dispersivity, &l.m_sorptionFactor})
            EXPECT_TRUE(IsDefault(*p));
    }
    EXPECT_EQ(V(liner.m_compositeParams.m_params[0]), 300);
    EXPECT_EQ(liner.m_liningOption, 0);
    EXPECT_TRUE(liner.m_liningFlag);
    EXPECT_EQ(V(liner.m_linerParameter), 400);
    // The stream holds neither growth value, so 150 and 100 are what a newly constructed liner
    // shows after such a read.
    EXPECT_EQ(liner.m_defectGrowthStart, 150);
    EXPECT_EQ(liner.m_defectDoublingTime, 100);
}

TEST_F(RecordStream, LinerDefectGrowthComesAfter254) {
    struct Case {
        CVersion version;
        bool hasGrowth;
    };
    // 2.5.4 is the last version without the growth values and 2.5.5 the first with them. 3.0.0 has
    // a lower minor and build number, so it passes only if the major number is compared first.
    const Case cases[] = {{{2, 5, 4}, false}, {{2, 5, 5}, true}, {{3, 0, 0}, true}};
    for (const Case& c : cases) {
        StreamFixture f;
        CompFile& w = f.Writer();
        w << 1;
        WriteDefects(w, 100);
        for (int i = 0; i < 3; ++i) P(w, 200 + i);
        WriteLayer(w, "Upper", 0, false);
        // Base 20 gives the lower layer the values 21 to 29 against 1 to 9 in the upper one, so
        // mixed or swapped layers cannot pass.
        WriteLayer(w, "Lower", 20, false);
        for (int i = 0; i < 3; ++i) P(w, 300 + i);
        w << 1;
        WriteBool(w, false);
        P(w, 400);
        if (c.hasGrowth) w << 75 << 60;
        w << kSentinel;

        CLinerRecord liner;
        // Values that the stream does not contain: for 2.5.4 they must remain 7 and 8, for 2.5.5
        // and later they become 75 and 60.
        liner.m_defectGrowthStart = 7;
        liner.m_defectDoublingTime = 8;
        f.Reader(c.version) >> liner;
        EXPECT_TRUE(f.SentinelFollows()) << c.version.m_build;
        ExpectLayer(liner.m_mineralLayers[0], "Upper", 0);
        ExpectLayer(liner.m_mineralLayers[1], "Lower", 20);
        EXPECT_EQ(V(liner.m_linerParameter), 400);
        EXPECT_EQ(liner.m_defectGrowthStart, c.hasGrowth ? 75 : 7);
        EXPECT_EQ(liner.m_defectDoublingTime, c.hasGrowth ? 60 : 8);
    }
}

TEST_F(RecordStream, UnsaturatedZoneReadsLayerParametersAndSwitches) {
    CompFile& w = m_f.Writer();
    WriteLayer(w, "Sand", 0, false);
    P(w, 0.35);
    for (int i = 0; i < 3; ++i) P(w, 50 + i);
    // The switch map has two entries: key 3 with true and key 9 with false. Each flag follows its
    // own key.
    w << 2 << 3;
    WriteBool(w, true);
    w << 9;
    WriteBool(w, false);
    w << kSentinel;
    CUnsaturatedZoneRecord zone;
    m_f.Reader(CVersion(2, 5, 7)) >> zone;
    EXPECT_TRUE(m_f.SentinelFollows());
    ExpectLayer(zone.m_layer, "Sand", 0);
    EXPECT_EQ(V(zone.m_porosity), 0.35);
    EXPECT_EQ(V(zone.m_fluxLimitParams.m_params[1]), 51);
    EXPECT_EQ(zone.m_useSorptionFactor, (SwitchMap{{3, true}, {9, false}}));
}

TEST_F(RecordStream, AquiferDarcyFluxComesAfter254) {
    struct Case {
        CVersion version;
        bool hasDarcy;
    };
    const Case cases[] = {{{2, 5, 3}, false}, {{2, 5, 4}, false}, {{2, 5, 5}, true}};
    for (const Case& c : cases) {
        StreamFixture f;
        CompFile& w = f.Writer();
        w << std::string("Chalk");
        for (int i = 1; i <= 7; ++i) P(w, i);
        WriteBool(w, true);
        P(w, 8);
        P(w, 9);
        P(w, 10);
        // Two map entries, key 5 with parameter 11 and key 6 with parameter 12, stand between the
        // sorption factor 10 and the bulk density 13.
        w << 2 << 5;
        P(w, 11);
        w << 6;
        P(w, 12);
        P(w, 13);
        if (c.hasDarcy) {
            WriteBool(w, true);
            P(w, 14);
        }
        w << kSentinel;

        CAquiferRecord a;
        a.m_darcyFlux = Single(-1);
        f.Reader(c.version) >> a;
        EXPECT_TRUE(f.SentinelFollows()) << c.version.m_build;
        EXPECT_EQ(a.m_name, "Chalk");
        // Listed in stream order, so that entry i must hold i + 1, the value written for it.
        const CParameter* first[] = {&a.m_thickness,
                                     &a.m_spare,
                                     &a.m_porosity,
                                     &a.m_hydraulicGradient,
                                     &a.m_hydraulicConductivity,
                                     &a.m_longitudinalDispersivity,
                                     &a.m_transverseDispersivity};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(V(*first[i]), i + 1);
        EXPECT_TRUE(a.m_calculateMixingZone);
        EXPECT_EQ(V(a.m_mixingZoneThickness), 8);
        EXPECT_EQ(V(a.m_relativeVerticalDispersivity), 9);
        EXPECT_EQ(V(a.m_sorptionFactor), 10);
        EXPECT_EQ(a.m_sorptionCoefficients, (ParameterMap{{5, Single(11)}, {6, Single(12)}}));
        EXPECT_EQ(V(a.m_bulkDensity), 13);
        // Without the pair in the file the switch stays false and the preset flux of -1 is kept.
        EXPECT_EQ(a.m_useDarcyFlux, c.hasDarcy);
        EXPECT_EQ(V(a.m_darcyFlux), c.hasDarcy ? 14 : -1);
    }
}

TEST_F(RecordStream, MapsExtendAndTheLaterKeyWins) {
    CompFile& w = m_f.Writer();
    // The three entries are 7 to 1, 2 to 2 and 7 to 3. Reading adds to the map given: key 9 is not
    // in the stream and stays, key 2 loses its old -1, and key 7 ends with the later value 3.
    w << 3 << 7;
    P(w, 1);
    w << 2;
    P(w, 2);
    w << 7;
    P(w, 3);
    w << kSentinel;
    ParameterMap map{{9, Single(9)}, {2, Single(-1)}};
    ReadParameterMap(m_f.Reader(), map);
    EXPECT_TRUE(m_f.SentinelFollows());
    EXPECT_EQ(map, (ParameterMap{{2, Single(2)}, {7, Single(3)}, {9, Single(9)}}));
}

TEST_F(RecordStream, NegativeMapCountFails) {
    // Bytes follow the count, so the failure has to come from the negative count and not from the
    // end of the data.
    m_f.Writer() << -1 << kSentinel;
    ParameterMap map;
    EXPECT_THROW(ReadParameterMap(m_f.Reader(), map), CompFileException);
    StreamFixture f;
    f.Writer() << -5 << kSentinel;
    SwitchMap switches;
    EXPECT_THROW(ReadSwitchMap(f.Reader(), switches), CompFileException);
}

TEST_F(RecordStream, HugeMapCountRunsOutOfDataWithoutReserving) {
    // The count promises 2147483647 entries but only one is there. Reading stops when the data
    // ends, and the entry read before that stays in the map.
    m_f.Writer() << 0x7FFFFFFF << 1;
    WriteBool(m_f.Writer(), true);
    SwitchMap switches;
    EXPECT_THROW(ReadSwitchMap(m_f.Reader(), switches), CompFileException);
    EXPECT_EQ(switches.at(1), true);
}

TEST_F(RecordStream, ShortRecordFailsWithTheReadMessage) {
    m_f.Writer() << std::string("Clay");
    P(m_f.Writer(), 1);
    CPathwayLayer layer;
    // Caught by hand because the message and the show flag are examined too; EXPECT_THROW would
    // check only the type.
    try {
        m_f.Reader(CVersion(2, 5, 7)) >> layer;
        FAIL() << "no exception";
    } catch (const CompFileException& e) {
        EXPECT_EQ(e.message, "Failed to read from file " + m_f.Path());
        EXPECT_TRUE(e.show);
    }
}

}  // namespace
