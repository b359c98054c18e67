/*
 * Pins down what counts as equal for the model's input records, along with some of their defaults.
 * A shared helper takes a base record and a list of small changes and requires each change to make
 * a difference. Other checks state what is left out, such as defect counts and the resultant
 * slope, or that map entries compare by content. A changed value has to differ from the one in the
 * base, so the default tests at the end also guard numbers chosen further up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "model/AquiferRecord.h"
#include "model/DrainageRecord.h"
#include "model/GeometryRecord.h"
#include "model/LinerRecord.h"
#include "model/UnsaturatedZoneRecord.h"
#include "model/Version.h"
#include "model/WasteRecord.h"
#include "tests/model/StreamFixture.h"

namespace {

// Takes the record by reference and alters it in place; the generic lambdas in the lists get their
// record type from this signature.
template <class Record>
using Change = std::function<void(Record&)>;

// Each change of one compared field must make the records differ.
template <class Record>
void ExpectEachChangeDiffers(const Record& base, const std::vector<Change<Record>>& changes) {
    for (size_t i = 0; i < changes.size(); ++i) {
        // A fresh copy for each change keeps the changes from adding up, so a field that ==
        // forgets cannot hide behind an earlier difference. The number printed on failure is the
        // position in the list, counted from 0.
        Record changed = base;
        changes[i](changed);
        EXPECT_FALSE(changed == base) << "change " << i;
    }
}

TEST(RecordEquality, DrainageComparesEveryInputButTheResultantSlope) {
    const CDrainageRecord base;
    // A new field in the comparison needs an entry here. m_drainValue starts at 150, hence 151: a
    // value equal to the default would leave the copy equal and fail the check.
    ExpectEachChangeDiffers<CDrainageRecord>(base, {
                                                       [](auto& d) { d.m_calculateHead = true; },
                                                       [](auto& d) { d.m_drainageKind = 1; },
                                                       [](auto& d) { d.m_firstSlope = 1; },
                                                       [](auto& d) { d.m_baseSlope = 1; },
                                                       [](auto& d) { d.m_secondSlope = 1; },
                                                       [](auto& d) { d.m_layout = 2; },
                                                       [](auto& d) { d.m_pipeValue1 = 1; },
                                                       [](auto& d) { d.m_pipeParam1 = Single(1); },
                                                       [](auto& d) { d.m_pipeValue2 = 1; },
                                                       [](auto& d) { d.m_pipeParam2 = Single(1); },
                                                       [](auto& d) { d.m_drainOption = 1; },
                                                       [](auto& d) { d.m_drainValue = 151; },
                                                       [](auto& d) { d.m_drainSpacing = 1; },
                                                       [](auto& d) { d.m_drainFailureProbability = 0.1; },
                                                       [](auto& d) { d.m_managedHead = Single(1); },
                                                   });
    CDrainageRecord slope = base;
    // Two drainages with the same inputs are equal whatever their resultant slopes.
    slope.m_resultantSlope = 2.5;
    EXPECT_EQ(slope, base);
}

TEST(RecordEquality, DefectCountsAreNotInputs) {
    CDefectPopulation a, b;
    a.m_density = b.m_density = Single(2);
    b.m_count = 17;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a != b);
    b.m_size = Single(3);
    EXPECT_NE(a, b);
    // Brings the size back in line, so that the density alone makes the next difference.
    b = a;
    b.m_density = Single(2.5);
    EXPECT_NE(a, b);

    const CLinerRecord liner;
    CLinerRecord counted = liner;
    // The liner's equality reaches through its geomembranes down to the populations, and the
    // counts have to stay ignored at that depth.
    for (CGeomembrane& g : counted.m_geomembranes)
        for (CDefectPopulation& d : g.m_populations) d.m_count = 9;
    EXPECT_EQ(counted, liner);
}

TEST(RecordEquality, LinerComparesItsParts) {
    // The geomembrane and mineral layer entries change a later element, so a comparison that
    // looked at element 0 alone would fail here.
    ExpectEachChangeDiffers<CLinerRecord>(CLinerRecord(),
                                          {
                                              [](auto& l) { l.m_linerType = 4; },
                                              [](auto& l) { l.m_geomembranes[1].m_populations[2].m_size = Single(1); },
                                              [](auto& l) { l.m_geomembraneParams.m_params[2] = Single(1); },
                                              [](auto& l) { l.m_mineralLayers[1].m_name = "Clay"; },
                                              [](auto& l) { l.m_compositeParams.m_params[0] = Single(1); },
                                              [](auto& l) { l.m_liningOption = 0; },
                                              [](auto& l) { l.m_liningFlag = true; },
                                              [](auto& l) { l.m_linerParameter = Single(1); },
                                              [](auto& l) { l.m_defectGrowthStart = 1; },
                                              [](auto& l) { l.m_defectDoublingTime = 1; },
                                          });
}

TEST(RecordEquality, PathwayLayerComparesNameSparesAndMap) {
    CPathwayLayer base;
    // Entry 4 has to exist beforehand: it lets one change alter a value, another add key 5 and a
    // third empty the map, which would change nothing if the map were empty already.
    base.m_sorptionCoefficients[4] = Single(1);
    ExpectEachChangeDiffers<CPathwayLayer>(base, {
                                                     [](auto& l) { l.m_name = "Sand"; },
                                                     [](auto& l) { l.m_spare1 = Single(1); },
                                                     [](auto& l) { l.m_spare2 = Single(1); },
                                                     [](auto& l) { l.m_sorptionCoefficients[4] = Single(2); },
                                                     [](auto& l) { l.m_sorptionCoefficients[5] = Single(1); },
                                                     [](auto& l) { l.m_sorptionCoefficients.clear(); },
                                                     [](auto& l) { l.m_bulkDensity = Single(1); },
                                                 });
}

TEST(RecordEquality, GeometryAndWasteCompareExactly) {
    CGeometryRecord g;
    g.m_planArea = 0.1;
    // nextafter gives the closest double above 0.1, so a comparison with even a tiny tolerance
    // would fail on this entry.
    ExpectEachChangeDiffers<CGeometryRecord>(g, {
                                                    [](auto& r) { r.m_cellCount = 2; },
                                                    [](auto& r) { r.m_planArea = std::nextafter(0.1, 1.0); },
                                                    [](auto& r) { r.m_wasteDensity = Single(1); },
                                                });
    ExpectEachChangeDiffers<CWasteRecord>(CWasteRecord(), {
                                                              [](auto& w) { w.m_wasteThickness = Single(1); },
                                                              [](auto& w) { w.m_fieldCapacity = Single(0.2); },
                                                          });
}

TEST(RecordEquality, UnsaturatedZoneComparesSwitches) {
    CUnsaturatedZoneRecord base;
    // One switch starts on so that the changes cover both directions, 3 going off and 4 going on.
    base.m_useSorptionFactor[3] = true;
    ExpectEachChangeDiffers<CUnsaturatedZoneRecord>(base,
                                                    {
                                                        [](auto& z) { z.m_useSorptionFactor[3] = false; },
                                                        [](auto& z) { z.m_useSorptionFactor[4] = true; },
                                                        [](auto& z) { z.m_layer.m_thickness = Single(1); },
                                                        [](auto& z) { z.m_fluxLimitParams.m_params[1] = Single(1); },
                                                    });
}

TEST(RecordEquality, AquiferMapsCompareByContentNotFileOrder) {
    // The same two coefficients in either order in the file, then a third in one of them.
    auto read = [](std::vector<std::pair<int, double>> entries) {
        // Each call has its own stream. The writes must follow the order in which a record of
        // version 2.5.7 is read: one value too many or too few would shift all that follow.
        StreamFixture f;
        CompFile& w = f.Writer();
        w << std::string("Sandstone");
        for (int i = 0; i < 7; ++i) WriteParameter(w, Single(i));
        WriteBool(w, false);
        for (int i = 0; i < 3; ++i) WriteParameter(w, Single(i));
        // The count precedes the pairs, as nothing else in the stream marks where they end.
        w << static_cast<int>(entries.size());
        for (auto [key, value] : entries) {
            w << key;
            WriteParameter(w, Single(value));
        }
        WriteParameter(w, Single(1.6));
        WriteBool(w, true);
        WriteParameter(w, Single(1e-8));
        CAquiferRecord a;
        f.Reader(CVersion(2, 5, 7)) >> a;
        return a;
    };
    // The first two hold the same pairs in opposite file order. The third adds key 3, so a
    // comparison that only looked up the keys of the first would take them for equal.
    const CAquiferRecord a = read({{1, 0.5}, {8, 2.0}});
    const CAquiferRecord b = read({{8, 2.0}, {1, 0.5}});
    const CAquiferRecord c = read({{8, 2.0}, {1, 0.5}, {3, 0.1}});
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);

    // The new values stand against those written above: mixing zone false, Darcy flux switch true
    // and flux 1e-8. The 9 for the spare is not among the numbers written.
    ExpectEachChangeDiffers<CAquiferRecord>(a, {
                                                   [](auto& r) { r.m_name = "Chalk"; },
                                                   [](auto& r) { r.m_spare = Single(9); },
                                                   [](auto& r) { r.m_calculateMixingZone = true; },
                                                   [](auto& r) { r.m_useDarcyFlux = false; },
                                                   [](auto& r) { r.m_darcyFlux = Single(2e-8); },
                                               });
}

TEST(RecordDefaults, GeomembraneDefectSizes) {
    const CGeomembrane g;
    // The size ranges join end to end, at 5 and at 100.
    const double expected[3][2] = {{0.1, 5}, {5, 100}, {100, 10000}};
    for (int i = 0; i < 3; ++i) {
        const CDefectPopulation& d = g.m_populations[static_cast<size_t>(i)];
        EXPECT_EQ(d.m_count, 0);
        EXPECT_EQ(d.m_size, Uniform(expected[i][0], expected[i][1])) << i;
        EXPECT_EQ(d.m_density, CParameter());
    }
}

TEST(RecordDefaults, LinerAndDrainage) {
    const CLinerRecord liner;
    // The liner test above sets 0, 1 and 1 for these three fields; a default changed to the same
    // number would turn that change into no change and fail there.
    EXPECT_EQ(liner.m_liningOption, 1);
    EXPECT_EQ(liner.m_defectGrowthStart, 150);
    EXPECT_EQ(liner.m_defectDoublingTime, 100);
    EXPECT_EQ(liner.m_geomembranes[1], CGeomembrane());
    EXPECT_EQ(CDrainageRecord().m_drainValue, 150);
}

}  // namespace
