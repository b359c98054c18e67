/*
 * Estimates the head on a drainage layer as an empirical coefficient times the square root of the
 * flux per area and conductivity, times the drain spacing or the drainage path length. For layers
 * that are not piped, DrainagePathLength must have filled the phase's state beforehand. A random
 * factor scales the result, and piped drainage then gets an allowance for failed drains from
 * CheckDrainGeometry. Both draws use parameters shared through the workspace, so their
 * distributions are set again before each use.
 */
#include "engine/LeachateHead.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Exception.h"
#include "engine/Defects.h"
#include "engine/RunContext.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/Phase.h"

namespace {

// Coefficient of the piped drainage (kind 1) by resultant slope x, coefficient set 0 or 1.
double PipedCoefficient(double x, int option, double logRatio) {
    double y;
    if (option == 1) {
        if (x > 4)
            y = 0.52 - (x - 4) * 0.025;
        else if (x > 2)
            y = 0.63 - (x - 2) * 0.055;
        else if (x > 1)
            y = 0.74 - (x - 1) * 0.11;
        else
            y = 0.9 - 0.16 * x;
        // The fits hold for a ratio of 0.01, whose logarithm is -2, and are shifted for others.
        // Slope 3 with a logarithm of -3 gives 0.575 - 0.185 = 0.39.
        y += (logRatio + 2) * 0.185;
        return std::clamp(y, 0.06, 0.5);
    }
    if (x > 4)
        y = 0.32 - (x - 4) * 0.0165;
    else if (x > 2)
        y = 0.395 - (x - 2) * 0.0375;
    else if (x > 1)
        y = 0.48 - (x - 1) * 0.09;
    else
        y = 0.63 - 0.15 * x;
    y += (logRatio + 2) * 0.13;
    return std::clamp(y, 0.025, 0.5);
}

// Coefficient of the drainage blanket (kinds 0 and 2) by base slope x.
double BlanketCoefficient(double x, double pipeValue1, double pathLength, double logRatio) {
    double y;
    if (x > 4)
        y = 1.65 - (x - 4) * 0.05;
    else if (x > 2)
        y = 1.8 - (x - 2) * 0.075;
    else if (x > 1)
        y = 1.98 - (x - 1) * 0.18;
    else if (x > 0)
        y = 2.26 - 0.28 * x;
    else
        y = x;
    // Without a path length there is nothing for the pipe to shorten.
    if (pathLength > 0) y -= (pipeValue1 / pathLength - 0.01) * 10;
    y += (logRatio + 2) * 0.2883;
    return std::max(y, 0.2);
}

}  // namespace

double CalcLeachateHead(CRunContext& context, double flux, const CPhase& phase, const CPhaseRun& state,
                        const CDrainageRecord& drainage, bool allowManaged) {
    return CalcLeachateHead(context, flux, phase, state, drainage, allowManaged, drainage.m_pipeValue1);
}

double CalcLeachateHead(CRunContext& context, double flux, const CPhase& phase, const CPhaseRun& state,
                        const CDrainageRecord& drainage, bool allowManaged, double pipeValue1) {
    const int kind = drainage.m_drainageKind;
    const double k = kind == CDrainageRecord::kNone ? drainage.m_pipeParam1.Value() : drainage.m_pipeParam2.Value();
    // Keeps a zero or negative flux from reaching the logarithm and the square root.
    if (flux < 1e-30) flux = 1e-30;
    // A managed head is returned as it stands, without the random factor or the drain failures,
    // and no draw is made for it.
    if (!drainage.m_calculateHead && allowManaged) return drainage.m_managedHead.Value();

    const CGeometryRecord& g = phase.m_geometry;
    const double area = g.m_cellLength * g.m_cellWidth;
    // A cell without area or a layer without conductivity carries no head.
    const double r = area > 0 && k > 0 ? flux / area / k : 0;
    // Where r is 0 this is minus infinity; the coefficient then falls to its lower limit and the
    // zero square root makes the product 0, not NaN.
    const double logRatio = std::log10(r);
    const double s = std::sqrt(r);

    double head;
    if (kind == CDrainageRecord::kPiped) {
        head =
            PipedCoefficient(drainage.m_resultantSlope, drainage.m_drainOption, logRatio) * s * drainage.m_drainSpacing;
    } else {
        const double ld = state.m_drainagePathLength;
        head = BlanketCoefficient(drainage.m_baseSlope, pipeValue1, ld, logRatio) * s * ld;
    }

    CParameter& factor = context.Workspace().m_headFactorParam;
    factor.m_distribution.SetTriangular(0.5, 1, 2);
    head *= factor.Value(context.m_resampleInternals);

    if (kind == CDrainageRecord::kPiped) {
        double a = 0, b = 0;
        CheckDrainGeometry(context, phase, &a, &b);
        head = head * (2 * a + 3 * b + 1) + drainage.m_drainValue * 0.0003;
    }
    return head;
}

void CheckDrainGeometry(CRunContext& context, const CPhase& phase, double* a, double* b) {
    const CDrainageRecord& d = phase.m_drainage;
    const CGeometryRecord& g = phase.m_geometry;
    *a = *b = 0;
    // No spacing, no drains to fail.
    if (d.m_drainSpacing <= 0) return;
    // A cell of 100 by 50 m with drains every 10 m has n = 20; p = 0.2 makes m = 4 and two trials.
    // A draw of k = 1 gives a = 4 / 22 and b = 3 / 22, which raises the head by a factor of about
    // 1.77.
    const double p = d.m_drainFailureProbability;
    const double n = 2 * std::trunc(std::max(g.m_cellLength, g.m_cellWidth) / d.m_drainSpacing);
    const double m = std::trunc(p * n);
    // The trial count is a 16-bit field of the distribution.
    const double trials = std::min(std::trunc(m / 2), static_cast<double>(INT16_MAX));
    CParameter& count = context.Workspace().m_drainCountParam;
    count.m_distribution.SetBinomial(p, static_cast<int16_t>(trials));
    const double k = std::trunc(count.Value(context.m_resampleInternals));
    const double drains = std::trunc(n + 2);
    *a = 2 * (m - 2 * k) / drains;
    *b = 3 * k / drains;
    if (*a + *b > 0.8) throw _Exception(true, theLanguageTable.GetText(kTextEngineTooManyDrains));
}

void DrainagePathLength(const CPhase& phase, CPhaseRun& state) {
    const double lc = phase.m_geometry.m_cellLength;
    const double wc = phase.m_geometry.m_cellWidth;
    // For a cell of 100 by 50 m the layouts 0, 1 and 2 give 62.5, 80.9 and 40.5 m. Another layout
    // leaves the earlier length in place.
    switch (phase.m_drainage.m_layout) {
    case 0: state.m_drainagePathLength = (wc / 2 + lc) / 2; break;
    case 1: state.m_drainagePathLength = (std::sqrt(lc * lc + wc * wc) + std::min(lc, wc)) / 2; break;
    case 2: state.m_drainagePathLength = (std::sqrt(lc * lc + wc * wc) + std::min(lc, wc)) / 4; break;
    default: break;
    }
}

double HeadReductionFactor(double h, const CDrainageRecord& drainage, bool top, bool headOnlyRun) {
    if (!headOnlyRun && top) return h;
    const double x = drainage.m_baseSlope;
    // The limits 2, 4 and 6 belong to the band below them, and a negative slope falls into the
    // last band. A head of 0.5 m above a blanket of slope 3 becomes 0.5 x 0.4 = 0.2 m.
    const int band = InClosedRange(x, 0, 2) ? 0 : x > 2 && x <= 4 ? 1 : x > 4 && x <= 6 ? 2 : 3;
    static constexpr double kPiped[4] = {0.3, 0.23, 0.05, 0.03};
    static constexpr double kBlanket[4] = {0.8, 0.4, 0.2, 0.1};
    switch (drainage.m_drainageKind) {
    case CDrainageRecord::kPiped: return h * kPiped[band];
    case CDrainageRecord::kBlanket: return h * kBlanket[band];
    default: return h;
    }
}
