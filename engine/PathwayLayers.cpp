#include "engine/PathwayLayers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Units.h"
#include "engine/EngineMath.h"
#include "engine/Erf.h"
#include "engine/Partition.h"
#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

constexpr double kLn2 = 0.6931471806;
// Leakage rates (m3/s) and areas (m2) below this carry no flow.
constexpr double kNoLeakage = 1e-11;
constexpr int kUnsaturatedSubLayers = 5;

// First-order decay constant (1/s) of a half-life in years; 0 with decay off.
double DecayConstant(bool decay, const CParameter& halfLife) {
    return decay ? SafeQuotient(kLn2, halfLife.Value() * kSecondsPerYear) : 0;
}

// 1 + rho Kd / theta, or exactly 1 without sorption.
double Retardation(bool noSorption, const CParameter& bulkDensity, double kd, double porosity) {
    return noSorption ? 1 : 1 + SafeQuotient(bulkDensity.Value() * kd, porosity);
}

// Cell [i][r] of a [output time][realisation] table; a cell it lacks carries nothing.
double Cell(const ResultTable& table, size_t i, size_t r) {
    return i < table.size() && r < table[i].size() ? table[i][r] : 0;
}

// Leakage pore velocity rate / (area x theta) of output time i; no leakage gives 0.
double LeakageVelocity(const CPhaseTables& tables, size_t i, size_t r, double theta, bool areaFirst) {
    const double rate = Cell(tables.m_leakageRateTable, i, r);
    const double area = Cell(tables.m_leakageAreaTable, i, r);
    if (!(rate >= kNoLeakage) || !(area >= kNoLeakage)) return 0;
    return areaFirst ? SafeQuotient(SafeQuotient(rate, area), theta) : SafeQuotient(rate, theta * area);
}

size_t Realisation(const CRunWorkspace& ws) { return static_cast<size_t>(std::max(ws.m_realisation, 0)); }

// The workspace's velocity series, one entry per output time, from velocityAt(i).
template <class F>
void FillVelocity(CRunWorkspace& ws, F velocityAt) {
    const size_t n = ws.OutputTimes().size();
    ws.m_velocity.resize(n);
    for (size_t i = 0; i < n; ++i) ws.m_velocity[i] = velocityAt(i);
}

void Solve(CRunWorkspace& ws, const std::vector<double>& input, std::vector<double>& output, const SolverLayer& layer,
           const Downstream& after = {}) {
    if (ws.m_drawOnly) {
        output.assign(ws.OutputTimes().size(), 0.0);
        return;
    }
    ws.m_solver.Apply(input, output, ws.m_velocity, layer, after);
}

void Clear(std::vector<double>& series, size_t n) {
    series.resize(n);
    std::fill(series.begin(), series.end(), 0.0);
}

int IdOf(const CLandfillModel& model, int c) { return model.m_contaminants[static_cast<size_t>(c)].m_id; }
const CContaminant& ContaminantOf(const CLandfillModel& model, int c) {
    return model.m_contaminants[static_cast<size_t>(c)];
}
size_t Index(int c) { return static_cast<size_t>(c); }

// One layer of the pathway to the compliance point, and where its velocity comes from: the
// leakage over theta and the leakage area (in either order of division), or a table.
struct PathLayer {
    SolverLayer m_layer;
    enum class Flow { Leakage, LeakageAreaFirst, Table } m_flow = Flow::Table;
    double m_theta = 1;
    const ResultTable* m_table = nullptr;
};

double VelocityAt(const PathLayer& path, const CPhaseTables& tables, size_t i, size_t r) {
    switch (path.m_flow) {
    case PathLayer::Flow::Leakage: return LeakageVelocity(tables, i, r, path.m_theta, false);
    case PathLayer::Flow::LeakageAreaFirst: return LeakageVelocity(tables, i, r, path.m_theta, true);
    case PathLayer::Flow::Table: return Cell(*path.m_table, i, r);
    }
    return 0;
}

void FillVelocity(CRunWorkspace& ws, const CPhaseTables& tables, const PathLayer& path) {
    const size_t r = Realisation(ws);
    FillVelocity(ws, [&](size_t i) { return VelocityAt(path, tables, i, r); });
}

// The mineral layer of the base liner, if the liner has one.
std::optional<PathLayer> LinerLayer(const CLandfillModel& model, const CPhase& phase, int c) {
    const CLinerRecord& liner = phase.m_liner;
    const LinerType type = liner.Type();
    if (!HasMineralLayer(type)) return std::nullopt;
    const CPathwayLayer& layer1 = liner.m_mineralLayers[0];
    const CPathwayLayer& pathLayer = HasLowerMineralLayer(type) ? liner.m_mineralLayers[1] : layer1;
    const int id = IdOf(model, c);
    // In the order the parameters were always first read, which fixes a realisation's draws.
    PathLayer path;
    path.m_layer.m_length = pathLayer.m_thickness.Value();
    path.m_layer.m_dispersivity = layer1.m_dispersivity.Value();
    path.m_layer.m_decay = DecayConstant(model.m_linerDecay, ContaminantOf(model, c).m_linerHalfLife);
    const double kd = Entry(phase.m_linerKdFromOrganicCarbon, id)
                          ? Entry(layer1.m_sorptionCoefficients, id).Value() * layer1.m_sorptionFactor.Value()
                          : Entry(phase.m_linerKd, id).Value();
    path.m_theta = layer1.m_porosity.Value();
    path.m_layer.m_retardation = Retardation(model.m_linerNoSorption, layer1.m_bulkDensity, kd, path.m_theta);
    path.m_flow = PathLayer::Flow::Leakage;
    return path;
}

// One of the unsaturated zone's five equal sub-layers.
PathLayer UnsaturatedLayer(const CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase,
                           const CPhaseTables& tables, int c) {
    const CUnsaturatedZoneRecord& zone = phase.m_unsaturatedZone;
    const CPathwayLayer& layer = zone.m_layer;
    PathLayer path;
    path.m_layer.m_length = layer.m_thickness.Value() / kUnsaturatedSubLayers;
    path.m_layer.m_dispersivity = layer.m_dispersivity.Value();
    path.m_layer.m_decay = DecayConstant(model.m_unsaturatedDecay, ContaminantOf(model, c).m_unsaturatedHalfLife);
    const bool cappedZone = phase.ZoneType() == UnsaturatedZoneType::DualPorosity;
    if (!model.m_unsaturatedNoSorption) {
        const double kd = UnsaturatedPartition(model, phase, c);
        const double theta = cappedZone ? zone.MatrixPorosity().Value() : zone.m_porosity.Value();
        path.m_layer.m_retardation = Retardation(false, layer.m_bulkDensity, kd, theta);
    }
    const size_t r = Realisation(ws);
    const bool excess = cappedZone && r < tables.m_unsatFluxCapped.size() && tables.m_unsatFluxCapped[r];
    path.m_table = excess ? &tables.m_unsatExcessVelocityTable : &tables.m_unsatVelocityTable;
    return path;
}

// The vertical pathway below the site, if the model has one.
std::optional<PathLayer> VerticalLayer(CRunWorkspace& ws, const CLandfillModel& model, int c) {
    if (!model.m_hasVerticalPathway) return std::nullopt;
    const CPathwayLayer& p = model.m_verticalPathway;
    PathLayer path;
    path.m_layer.m_length = p.m_thickness.Value();
    path.m_layer.m_dispersivity = p.m_dispersivity.Value();
    path.m_theta = p.m_porosity.Value();
    path.m_layer.m_decay = DecayConstant(model.m_verticalDecay, ContaminantOf(model, c).m_saturatedHalfLife);
    path.m_layer.m_retardation =
        Retardation(model.m_verticalNoSorption, p.m_bulkDensity, ws.m_verticalKd[IdOf(model, c)], path.m_theta);
    path.m_flow = PathLayer::Flow::LeakageAreaFirst;
    return path;
}

// The aquifer over `length` from the phase's centre; none for a point upstream of the centre.
std::optional<PathLayer> AquiferLayerOver(CRunWorkspace& ws, const CLandfillModel& model, const CPhaseTables& tables,
                                          int c, double length) {
    if (length < 0) return std::nullopt;
    const CAquiferRecord& a = model.m_aquifer;
    PathLayer path;
    path.m_layer.m_length = length;
    path.m_layer.m_dispersivity = a.m_longitudinalDispersivity.Value();
    path.m_layer.m_decay = DecayConstant(model.m_aquiferDecay, ContaminantOf(model, c).m_aquiferHalfLife);
    path.m_layer.m_retardation =
        Retardation(model.m_aquiferNoSorption, a.m_bulkDensity, ws.m_aquiferKd[IdOf(model, c)], a.m_porosity.Value());
    path.m_table = &tables.m_aquiferFluxTable;
    return path;
}

// From the phase's centre to its own plan point along the flow; -1 without one.
double OwnPointDistance(const CLandfillModel& model, const CPhase& phase) {
    const int point = phase.m_planPointIndex;
    return point >= 0 && static_cast<size_t>(point) < model.m_planPoints.size()
               ? model.m_planPoints[static_cast<size_t>(point)].m_x - phase.m_x
               : -1;
}

// The passage of `count` of the layer at its mean velocity over the run.
Downstream PassageOf(const CRunWorkspace& ws, const CPhaseTables& tables, const PathLayer& path, int count) {
    const std::vector<int>& times = ws.OutputTimes();
    const size_t r = Realisation(ws);
    double moved = 0, start = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        const double end = times[i] * kSecondsPerYear, v = VelocityAt(path, tables, i, r);
        if (end > start && v > 0 && v < 1e300) moved += v * (end - start);
        start = std::max(start, end);
    }
    const Downstream one = Passage(path.m_layer, start > 0 ? moved / start : 0);
    return {one.m_delay * count, one.m_variance * count};
}

// Where the layers below a stage lead: unsaturated sub-layers, the vertical pathway, the aquifer.
enum class Below { Liner, Unsaturated, Vertical };

// The rest of the chain to the phase's plan point below a stage, `subLayersLeft` of the
// unsaturated zone's still to pass. The pathway reads the parameters of the layers below right
// after the liner's, in this order, so reading them here draws nothing earlier; a plume pass
// reads the aquifer's only later, and leaves it out.
Downstream After(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, const CPhaseTables& tables, int c,
                 Below stage, int subLayersLeft) {
    Downstream after;
    if (ws.m_drawOnly) return after;
    if (stage == Below::Liner || stage == Below::Unsaturated) {
        if (subLayersLeft > 0)
            after = after + PassageOf(ws, tables, UnsaturatedLayer(ws, model, phase, tables, c), subLayersLeft);
        if (const std::optional<PathLayer> v = VerticalLayer(ws, model, c))
            after = after + PassageOf(ws, tables, *v, 1);
    }
    if (model.m_plumeState != PlumeState::None) return after;
    // The farther of the phase's own plan point and the compliance point.
    double reach = OwnPointDistance(model, phase);
    if (!model.m_planPoints.empty()) reach = std::max(reach, model.m_planPoints.front().m_x - phase.m_x);
    if (const std::optional<PathLayer> a = AquiferLayerOver(ws, model, tables, c, reach))
        after = after + PassageOf(ws, tables, *a, 1);
    return after;
}

}  // namespace

double LateralSpreading(double dy, double w, double sigma) {
    if (sigma == 0) {
        auto sign = [](double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; };
        return 0.5 * (sign(dy + w) - sign(dy - w));
    }
    return 0.5 * (Erf((dy + w) / sigma) - Erf((dy - w) / sigma));
}

void LinerPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables, int c) {
    const std::vector<double>& input = tables.m_linerFluxTable[Index(c)];
    std::vector<double>& output = tables.m_unsaturatedInputTable[Index(c)];
    const std::optional<PathLayer> path = LinerLayer(model, phase, c);
    if (!path) {
        output = input;
        return;
    }
    FillVelocity(ws, tables, *path);
    Solve(ws, input, output, path->m_layer, After(ws, model, phase, tables, c, Below::Liner, kUnsaturatedSubLayers));
}

void UnsaturatedPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables,
                        int c) {
    const PathLayer path = UnsaturatedLayer(ws, model, phase, tables, c);
    FillVelocity(ws, tables, path);
    // Five sub-layers through the one solver, each from the series the one above left.
    const std::vector<double>* input = &tables.m_unsaturatedInputTable[Index(c)];
    for (int k = 0; k < kUnsaturatedSubLayers; ++k) {
        std::vector<double>& output = k + 1 < kUnsaturatedSubLayers
                                          ? ws.m_unsaturatedTable[static_cast<size_t>(k)][Index(c)]
                                          : tables.m_unsaturatedFluxTable[Index(c)];
        Solve(ws, *input, output, path.m_layer,
              After(ws, model, phase, tables, c, Below::Unsaturated, kUnsaturatedSubLayers - 1 - k));
        input = &output;
    }
}

void VerticalPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables, int c) {
    const std::vector<double>& input = tables.m_unsaturatedFluxTable[Index(c)];
    std::vector<double>& output = tables.m_verticalInputTable[Index(c)];
    const std::optional<PathLayer> path = VerticalLayer(ws, model, c);
    if (!path) {
        output = input;
        return;
    }
    FillVelocity(ws, tables, *path);
    Solve(ws, input, output, path->m_layer, After(ws, model, phase, tables, c, Below::Vertical, 0));
}

void AquiferPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables, int c) {
    const std::vector<double>& input = tables.m_verticalInputTable[Index(c)];
    std::vector<double>& output = tables.m_aquiferInputTable[Index(c)];
    // A plan point upstream of the phase centre has no path through the aquifer.
    const std::optional<PathLayer> path = AquiferLayerOver(ws, model, tables, c, OwnPointDistance(model, phase));
    if (!path) {
        Clear(output, ws.OutputTimes().size());
        return;
    }
    FillVelocity(ws, tables, *path);
    Solve(ws, input, output, path->m_layer);
}

double ReceptorMasses(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, const CPhaseTables& tables,
                      int c, double xr, std::vector<double>& output) {
    const std::vector<double>& input = tables.m_verticalInputTable[Index(c)];
    const double length = xr - phase.m_x;
    // A position that is not finite gives no distance: the concentration is not a number
    // either, which fails the run where it is spooled, rather than a silent 0.
    if (!std::isfinite(length)) {
        output.assign(ws.OutputTimes().size(), std::nan(""));
        return length;
    }
    // A phase whose centre lies at or downstream of the receptor contributes nothing.
    if (length <= 0) {
        Clear(output, ws.OutputTimes().size());
        return length;
    }
    const PathLayer path = *AquiferLayerOver(ws, model, tables, c, length);
    FillVelocity(ws, tables, path);
    Solve(ws, input, output, path.m_layer);
    return length;
}

void SpreadAcrossFlow(const CLandfillModel& model, const CPhase& phase, const std::vector<double>& velocity,
                      double length, double yr, std::vector<double>& output) {
    const double transverse = model.m_aquifer.m_transverseDispersivity.Value();
    const double halfWidth = phase.m_lengthX / 2;
    const double dy = yr - phase.m_y;
    for (size_t i = 0; i < output.size() && i < velocity.size(); ++i) {
        // Metres per year, as the spreading width was calibrated.
        const double u = velocity[i] * kSecondsPerYear;
        const double spread = transverse * length / u;
        // No flow (or a damaged dispersivity) carries nothing across.
        const double f = u > 0 && spread >= 0 ? LateralSpreading(dy, halfWidth, 2 * std::sqrt(spread)) : 0;
        output[i] *= f;
    }
}

void ReceptorPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables, int c) {
    std::vector<double>& output = tables.m_receptorTable[Index(c)];
    double xr = 0, yr = 0;
    if (PlumeRunning(model.m_plumeState)) {
        xr = ws.m_plumePoint[0];
        yr = ws.m_plumePoint[1];
    } else if (!model.m_planPoints.empty()) {
        model.m_planPoints.front().GetPosition(xr, yr);
    } else {
        Clear(output, ws.OutputTimes().size());
        return;
    }
    const double length = ReceptorMasses(ws, model, phase, tables, c, xr, output);
    if (length > 0) SpreadAcrossFlow(model, phase, ws.m_velocity, length, yr, output);
}
