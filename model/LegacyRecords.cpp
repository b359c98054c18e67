/*
 * Reads the drainage, layer, aquifer, unsaturated zone, liner and contaminant table parts of an
 * old model file onto the current records. Each function consumes its fields strictly in file
 * order, so moving or removing a read shifts everything after it. Tables come in two forms: some
 * carry their own count, checked against the id list, and others hold one entry for each id. In
 * both, entry j belongs to ids[j].
 */
#include "model/LegacyRecords.h"

namespace {

constexpr int kTableGap = 6;  // bytes between a table's count and its entries

void Read(LegacyInput& in, CParameter& p) { ReadLegacyParameter(in, p.m_distribution); }

// A parameter record starts with a text of variable length, so it cannot be skipped by a fixed
// byte count and is parsed into a scratch value.
void Drop(LegacyInput& in, int parameters = 1) {
    CDistribution scratch;
    for (int i = 0; i < parameters; ++i) ReadLegacyParameter(in, scratch);
}

// Sorption factors were stored in percent.
void ReadPercent(LegacyInput& in, CParameter& p) {
    Read(in, p);
    p.Scale(0.01);
}

// Has to follow the read of p, which would otherwise put the record's own limits back.
void SetUnitLimits(CParameter& p) {
    p.m_distribution.m_lowerLimit = 0;
    p.m_distribution.m_upperLimit = 1;
}

// A table of its own count: int16 dropped, int16 count, a gap, then the entries.
int TableCount(LegacyInput& in, const std::vector<int>& ids) {
    in.Int16();
    // Refusing a count above the size of the list keeps ids[j] in bounds in the callers' loops.
    int n = in.InRange(in.Int16(), static_cast<int>(ids.size()));
    in.Skip(kTableGap);
    return n;
}

void ReadSorptionTable(LegacyInput& in, const std::vector<int>& ids, ParameterMap& map) {
    int n = TableCount(in, ids);
    // With 5 ids and a count of 3, the last two ids get nothing from the file.
    for (int j = 0; j < n; ++j) Read(in, map[ids[static_cast<size_t>(j)]]);
}

// The fields a pathway layer record shares with the first part of an unsaturated record; the
// seventh parameter is dropped by the one and kept by the other.
void ReadLayerStart(LegacyInput& in, CPathwayLayer& layer, CDistribution& seventh) {
    layer.m_name = ReadLegacyString(in).str();
    Read(in, layer.m_thickness);
    Read(in, layer.m_spare1);
    Drop(in);
    Read(in, layer.m_spare2);
    Read(in, layer.m_porosity);
    Drop(in);
    ReadLegacyParameter(in, seventh);
    Read(in, layer.m_dispersivity);
    Drop(in);
    ReadPercent(in, layer.m_sorptionFactor);
}

// Any other word, an empty one included, gives kNone.
int DrainageKind(const CString& word) {
    if (LegacyKeywordIs(word, "blanket")) return CDrainageRecord::kBlanket;
    if (LegacyKeywordIs(word, "piped")) return CDrainageRecord::kPiped;
    return CDrainageRecord::kNone;
}

int DrainageLayout(const CString& word) {
    if (LegacyKeywordIs(word, "centre")) return 2;
    if (LegacyKeywordIs(word, "corner")) return 1;
    return 0;
}

}  // namespace

int LegacyLinerType(int code) {
    using T = LinerType;
    // The old files numbered the barriers in another order.
    static constexpr LinerType kTypes[] = {
        T::None, T::Mineral, T::Composite, T::Geomembrane, T::DoubleGeomembrane, T::DoubleMineral, T::DoubleComposite};
    // Code 2 gives Composite. A code outside 0 to 6 must not index the table and passes through
    // unchanged; the liner record stores an int and can hold it.
    return code >= 0 && code < 7 ? static_cast<int>(kTypes[code]) : code;
}

void ReadLegacyDrainage(LegacyInput& in, CDrainageRecord& d) {
    d.m_calculateHead = LegacyKeywordIs(ReadLegacyString(in), "calculate");
    d.m_drainageKind = DrainageKind(ReadLegacyString(in));
    d.m_firstSlope = in.Float64();
    d.m_baseSlope = in.Float64();
    d.m_secondSlope = in.Float64();
    d.m_layout = DrainageLayout(ReadLegacyString(in));
    d.m_pipeValue1 = in.Float64();
    Read(in, d.m_pipeParam1);
    d.m_pipeValue2 = in.Float64();
    Read(in, d.m_pipeParam2);
    d.m_drainOption = LegacyKeywordIs(ReadLegacyString(in), "flat") ? 1 : 0;
    d.m_drainValue = in.Float64();
    d.m_drainSpacing = in.Float64();
    d.m_drainFailureProbability = in.Float64();
    Read(in, d.m_managedHead);
    d.m_resultantSlope = in.Float64();
}

void ReadLegacyVerticalLayer(LegacyInput& in, const std::vector<int>& ids, CPathwayLayer& layer) {
    CDistribution dropped;
    ReadLayerStart(in, layer, dropped);
    ReadSorptionTable(in, ids, layer.m_sorptionCoefficients);
    Read(in, layer.m_bulkDensity);
    SetUnitLimits(layer.m_sorptionFactor);
}

void ReadLegacyAquifer(LegacyInput& in, const std::vector<int>& ids, CAquiferRecord& a) {
    a.m_name = ReadLegacyString(in).str();
    Read(in, a.m_thickness);
    Read(in, a.m_spare);
    Read(in, a.m_porosity);
    Read(in, a.m_hydraulicGradient);
    Read(in, a.m_hydraulicConductivity);
    Read(in, a.m_longitudinalDispersivity);
    Read(in, a.m_transverseDispersivity);
    a.m_calculateMixingZone = in.Flag();
    Read(in, a.m_mixingZoneThickness);
    Read(in, a.m_relativeVerticalDispersivity);
    ReadPercent(in, a.m_sorptionFactor);
    ReadSorptionTable(in, ids, a.m_sorptionCoefficients);
    Read(in, a.m_bulkDensity);
    SetUnitLimits(a.m_sorptionFactor);
}

LegacyZoneParameters ReadLegacyUnsaturatedZone(LegacyInput& in, const std::vector<int>& ids,
                                               CUnsaturatedZoneRecord& zone) {
    LegacyZoneParameters kept;
    CPathwayLayer& layer = zone.m_layer;
    // The seventh parameter lands in kept.a, for the caller to place after the zone type has been
    // read.
    ReadLayerStart(in, layer, kept.a);
    ReadSorptionTable(in, ids, layer.m_sorptionCoefficients);
    Read(in, layer.m_bulkDensity);
    ReadPercent(in, zone.m_porosity);
    ReadLegacyParameter(in, kept.b);
    Read(in, zone.MatrixPorosity());
    Read(in, zone.FissurePorosity());
    // This second table has a count of its own, which may differ from the first, and its entries
    // are int16 flags, not parameters.
    int q = TableCount(in, ids);
    for (int j = 0; j < q; ++j) zone.m_useSorptionFactor[ids[static_cast<size_t>(j)]] = in.Flag();
    SetUnitLimits(layer.m_sorptionFactor);
    // These have no place in the record, but the contaminant tables follow directly and would
    // otherwise be read from the wrong position.
    Drop(in, 4);
    return kept;
}

void ReadLegacyLiner(LegacyInput& in, CLinerRecord& liner) {
    liner.m_linerType = LegacyLinerType(in.Int16());
    // The array sizes of the record set how many entries are read, so changing them would break
    // the reading of old files.
    for (CGeomembrane& g : liner.m_geomembranes) {
        for (CDefectPopulation& p : g.m_populations) {
            Read(in, p.m_density);
            p.m_count = in.Int16();
            Read(in, p.m_size);
        }
    }
    for (CParameter& p : liner.m_geomembraneParams.m_params) Read(in, p);
    for (CPathwayLayer& layer : liner.m_mineralLayers) {
        Read(in, layer.m_thickness);
        Read(in, layer.m_hydraulicConductivity);
        Read(in, layer.m_bulkDensity);
    }
    for (CParameter& p : liner.m_compositeParams.m_params) Read(in, p);
    liner.m_liningOption = in.Int16();
    liner.m_liningFlag = in.Flag();
    Read(in, liner.m_linerParameter);
}

void ReadLegacyContaminantTable(LegacyInput& in, const std::vector<int>& ids, ParameterMap& map) {
    // No count is stored, so the file must hold an entry for each id; running out of data ends in
    // an exception.
    for (int id : ids) Read(in, map[id]);
}
