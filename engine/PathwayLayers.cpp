#include "engine/PathwayLayers.h"

#include <algorithm>
#include <cmath>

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

void Solve(CRunWorkspace& ws, const std::vector<double>& input, std::vector<double>& output, double length,
           double dispersivity, double decay, double retardation) {
    if (ws.m_drawOnly) {
        output.assign(ws.OutputTimes().size(), 0.0);
        return;
    }
    const SolverLayer params{
        .m_length = length, .m_dispersivity = dispersivity, .m_decay = decay, .m_retardation = retardation};
    ws.m_solver.Apply(input, output, ws.m_velocity, params);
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

// Dispersivity, decay and retardation of the aquifer for contaminant c.
struct AquiferLayer {
    double dispersivity, decay, retardation;
};

AquiferLayer AquiferParameters(CRunWorkspace& ws, const CLandfillModel& model, int c) {
    const CAquiferRecord& a = model.m_aquifer;
    AquiferLayer layer{};
    layer.dispersivity = a.m_longitudinalDispersivity.Value();
    layer.decay = DecayConstant(model.m_aquiferDecay, ContaminantOf(model, c).m_aquiferHalfLife);
    layer.retardation =
        Retardation(model.m_aquiferNoSorption, a.m_bulkDensity, ws.m_aquiferKd[IdOf(model, c)], a.m_porosity.Value());
    return layer;
}

void FillAquiferVelocity(CRunWorkspace& ws, const CPhaseTables& tables) {
    const size_t r = Realisation(ws);
    FillVelocity(ws, [&](size_t i) { return Cell(tables.m_aquiferFluxTable, i, r); });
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
    const CLinerRecord& liner = phase.m_liner;
    const LinerType type = liner.Type();
    const std::vector<double>& input = tables.m_linerFluxTable[Index(c)];
    std::vector<double>& output = tables.m_unsaturatedInputTable[Index(c)];
    if (!HasMineralLayer(type)) {
        output = input;
        return;
    }
    const CPathwayLayer& layer1 = liner.m_mineralLayers[0];
    const CPathwayLayer& pathLayer = HasLowerMineralLayer(type) ? liner.m_mineralLayers[1] : layer1;
    const int id = IdOf(model, c);
    const double length = pathLayer.m_thickness.Value();
    const double dispersivity = layer1.m_dispersivity.Value();
    const double decay = DecayConstant(model.m_linerDecay, ContaminantOf(model, c).m_linerHalfLife);
    const double kd = Entry(phase.m_linerKdFromOrganicCarbon, id)
                          ? Entry(layer1.m_sorptionCoefficients, id).Value() * layer1.m_sorptionFactor.Value()
                          : Entry(phase.m_linerKd, id).Value();
    const double theta = layer1.m_porosity.Value();
    const double retardation = Retardation(model.m_linerNoSorption, layer1.m_bulkDensity, kd, theta);

    const size_t r = Realisation(ws);
    FillVelocity(ws, [&](size_t i) { return LeakageVelocity(tables, i, r, theta, false); });
    Solve(ws, input, output, length, dispersivity, decay, retardation);
}

void UnsaturatedPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables,
                        int c) {
    const CUnsaturatedZoneRecord& zone = phase.m_unsaturatedZone;
    const CPathwayLayer& layer = zone.m_layer;
    const double length = layer.m_thickness.Value();
    const double dispersivity = layer.m_dispersivity.Value();
    const double decay = DecayConstant(model.m_unsaturatedDecay, ContaminantOf(model, c).m_unsaturatedHalfLife);
    const bool cappedZone = phase.ZoneType() == UnsaturatedZoneType::DualPorosity;
    double retardation = 1;
    if (!model.m_unsaturatedNoSorption) {
        const double kd = UnsaturatedPartition(model, phase, c);
        const double theta = cappedZone ? zone.MatrixPorosity().Value() : zone.m_porosity.Value();
        retardation = Retardation(false, layer.m_bulkDensity, kd, theta);
    }

    const size_t r = Realisation(ws);
    const bool excess = cappedZone && r < tables.m_unsatFluxCapped.size() && tables.m_unsatFluxCapped[r];
    const ResultTable& velocity = excess ? tables.m_unsatExcessVelocityTable : tables.m_unsatVelocityTable;
    FillVelocity(ws, [&](size_t i) { return Cell(velocity, i, r); });

    // Five sub-layers through the one solver, each from the series the one above left.
    const double subLength = length / kUnsaturatedSubLayers;
    const std::vector<double>* input = &tables.m_unsaturatedInputTable[Index(c)];
    for (int k = 0; k < kUnsaturatedSubLayers; ++k) {
        std::vector<double>& output = k + 1 < kUnsaturatedSubLayers
                                          ? ws.m_unsaturatedTable[static_cast<size_t>(k)][Index(c)]
                                          : tables.m_unsaturatedFluxTable[Index(c)];
        Solve(ws, *input, output, subLength, dispersivity, decay, retardation);
        input = &output;
    }
}

void VerticalPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase&, CPhaseTables& tables, int c) {
    const std::vector<double>& input = tables.m_unsaturatedFluxTable[Index(c)];
    std::vector<double>& output = tables.m_verticalInputTable[Index(c)];
    if (!model.m_hasVerticalPathway) {
        output = input;
        return;
    }
    const CPathwayLayer& p = model.m_verticalPathway;
    const double length = p.m_thickness.Value();
    const double dispersivity = p.m_dispersivity.Value();
    const double theta = p.m_porosity.Value();
    const double decay = DecayConstant(model.m_verticalDecay, ContaminantOf(model, c).m_saturatedHalfLife);
    const double retardation =
        Retardation(model.m_verticalNoSorption, p.m_bulkDensity, ws.m_verticalKd[IdOf(model, c)], theta);

    const size_t r = Realisation(ws);
    FillVelocity(ws, [&](size_t i) { return LeakageVelocity(tables, i, r, theta, true); });
    Solve(ws, input, output, length, dispersivity, decay, retardation);
}

void AquiferPathway(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables, int c) {
    const std::vector<double>& input = tables.m_verticalInputTable[Index(c)];
    std::vector<double>& output = tables.m_aquiferInputTable[Index(c)];
    const size_t n = ws.OutputTimes().size();
    const int point = phase.m_planPointIndex;
    const double length = point >= 0 && static_cast<size_t>(point) < model.m_planPoints.size()
                              ? model.m_planPoints[static_cast<size_t>(point)].m_x - phase.m_x
                              : -1;
    // A plan point upstream of the phase centre has no path through the aquifer.
    if (length < 0) {
        Clear(output, n);
        return;
    }
    const AquiferLayer layer = AquiferParameters(ws, model, c);
    FillAquiferVelocity(ws, tables);
    Solve(ws, input, output, length, layer.dispersivity, layer.decay, layer.retardation);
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
    const AquiferLayer layer = AquiferParameters(ws, model, c);
    FillAquiferVelocity(ws, tables);
    Solve(ws, input, output, length, layer.dispersivity, layer.decay, layer.retardation);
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
