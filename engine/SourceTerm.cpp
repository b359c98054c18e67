#include "engine/SourceTerm.h"

#include <cmath>
#include <optional>

#include "engine/EngineMath.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

constexpr double kLn2 = 0.6931471806;
constexpr int kDrawsInMean = 7;
constexpr double kSmallestSource = 1e-30;

// Waste mass of the phase in the unit the kappa constants were fitted with.
double WasteMass(const CPhase& phase) {
    const CGeometryRecord& g = phase.m_geometry;
    return g.m_wasteDensity.Value() * phase.m_waste.m_wasteThickness.Value() * (g.m_cellTopArea + g.m_cellBaseArea) *
           g.m_cellCount * 500;
}

// Depletion by the leachate that has left the waste: exp(-k L/S), k from the source itself.
double KappaDepletion(const CPhase& phase, const ResultTable& cumulative, const CContaminant& contaminant, double c0,
                      size_t i, size_t r) {
    // ln(1000 c0) has no value for an empty source, and no waste has nothing to deplete.
    if (!(c0 > 0)) return 0;
    const double mass = WasteMass(phase);
    if (!(mass > 0)) return 0;
    const double leached = i < cumulative.size() && r < cumulative[i].size() ? cumulative[i][r] : 0;
    // ln(1000 c0) as a sum: 1000 c0 overflows for sources above about 1.8e305.
    double k = contaminant.m_kappaM * (std::log(1000.0) + std::log(c0)) + contaminant.m_kappaC;
    if (k < 0) k = 0;
    return c0 * std::exp(-k * (leached / mass));
}

}  // namespace

double MeanOfDraws(const CLandfillModel& model, const CParameter& p, bool mean) {
    if (!mean) return p.Value();
    if (model.m_deterministicRun == 0)
        if (const std::optional<double> kept = p.CurrentDraw()) return *kept;
    const double first = p.Value(true);
    double sum = first;
    bool same = true;
    for (int k = 1; k < kDrawsInMean; ++k) {
        const double v = p.Value(true);
        same = same && v == first;
        sum += v;
    }
    // Seven equal draws (the best estimate) average to that value exactly.
    const double value = same ? first : sum / kDrawsInMean;
    p.CacheDraw(value);
    return value;
}

double SourceConcentration(const CLandfillModel& model, const CPhase& phase, const ResultTable& cumulative,
                           const CContaminant& contaminant, int year, size_t i, size_t r) {
    const int tau = year - phase.m_timeOffset;
    if (tau < 0) return 0;
    const CParameter& source = Entry(phase.m_sourceConcentrations, contaminant.m_id);
    const double c0 =
        contaminant.m_fixedSource ? source.Value() : MeanOfDraws(model, source, contaminant.m_meanOfDraws);
    double c = c0;
    if (model.m_useKappa != 0) {
        if (contaminant.m_exponentialDepletion)
            c = c0 * std::exp(-SafeQuotient(kLn2, contaminant.m_depletionHalfLife) * tau);
        else
            c = KappaDepletion(phase, cumulative, contaminant, c0, i, r);
    }
    // Not a number stays one, so the run fails naming it instead of reporting 0.
    return c < kSmallestSource ? 0 : c;
}
