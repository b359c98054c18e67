#include "engine/DispersiveLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/SolverLayer.h"

namespace {
// TR-BDF2 with gamma = 2 - sqrt 2, where both stages solve with the same matrix.
const double kGamma = 2 - std::sqrt(2.0);
const double kBeta = (1 - kGamma) / (2 - kGamma);  // = gamma / 2
const double kA = 1 / (kGamma * (2 - kGamma));
const double kB = (1 - kGamma) * (1 - kGamma) / (kGamma * (2 - kGamma));
const double kFluxWeight = 1 / (2 * (2 - kGamma));  // of the first two flux values of a step

constexpr size_t kMinCells = 10;
constexpr double kCellsPerWidth = 8;
constexpr size_t kMaxExtensionCells = 64;
constexpr double kGrowth = 2;          // of a step over the one before, within an interval
constexpr double kFirstOfSpan = 0.25;  // the first step of an interval at most this part of it,
constexpr double kMaxOfSpread = 0.25;  // a step while a change passes: this part of a pulse's spread,
constexpr double kFirstOfCap = 0.25;   // and the first of an interval then
// A step that moves the content by less than this part of what passes is the steady state.
constexpr double kSteady = 1e-4;
// A change of the input rate or the velocity by less than this part takes steps as much longer.
constexpr double kSmallChange = 0.05;

double RelativeChange(double now, double before) {
    const double larger = std::max(std::fabs(now), std::fabs(before));
    return larger > 0 ? std::fabs(now - before) / larger : 0;
}
constexpr double kExtensionGrowth = 1.5;  // of a cell beyond L over the one before
}  // namespace

double CDispersiveLayer::FluxAtL(const std::vector<double>& c) const {
    return m_alphaL * c[m_inner - 1] + m_betaL * c[m_inner];
}

CDispersiveLayer::CDispersiveLayer() = default;

void CDispersiveLayer::Reserve() {
    for (std::vector<double>* v :
         {&m_h, &m_lower, &m_diag, &m_upper, &m_c, &m_stage, &m_rhs, &m_factorDiag, &m_factorUpper, &m_factorLower})
        v->reserve(kMaxCells + kMaxExtensionCells);
}

double CDispersiveLayer::WantedCells(const SolverLayer& layer, const std::vector<double>& velocity, size_t steps) {
    // Cells resolve the front's width sqrt(2 D L / v) at L, the decay length of every interval
    // that lets anything through, and stay within two dispersion lengths D / v of the fastest
    // flow, so that central differences cannot oscillate.
    const double a = layer.m_dispersivity > 0 ? layer.m_dispersivity : 0;
    const double length = layer.m_length, decay = layer.m_decay, r = layer.m_retardation;
    double h = length / kMinCells;
    for (size_t i = 0; i < steps; ++i) {
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        if (!(v > 0)) continue;
        const double reach = a + kDiffusionFloor / v;
        h = std::min({h, 2 * reach, std::sqrt(2 * reach * length) / kCellsPerWidth});
        if (decay > 0) {
            const double d = a * v + kDiffusionFloor;
            const double ell = (v + std::sqrt(v * v + 4 * d * decay * r)) / (2 * decay * r);
            if (length <= 60 * ell) h = std::min(h, ell / kCellsPerWidth);
        }
    }
    return std::ceil(length / h);
}

void CDispersiveLayer::BuildGrid(const std::vector<double>& velocity, size_t steps) {
    const double a = m_dispersivity > 0 ? m_dispersivity : 0;
    // Cells resolve the front's width sqrt(2 D L / v) at L, the decay length of every interval
    // that lets anything through, and stay within two dispersion lengths D / v of the fastest
    // flow, so that central differences cannot oscillate.
    const double wanted = WantedCells(SolverLayer{m_length, m_dispersivity, m_decay, m_retardation}, velocity, steps);
    const size_t n = wanted >= kMaxCells ? kMaxCells : wanted > kMinCells ? static_cast<size_t>(wanted) : kMinCells;
    const double dx = m_length / static_cast<double>(n);
    m_inner = n;
    m_h.assign(n, dx);
    // Beyond L, far enough that what disperses back is that of an endless layer: ten times the
    // longest reach D / v of dispersion against the flow, within reason.
    double reach = a;
    for (size_t i = 0; i < steps; ++i)
        if (velocity[i] > 0) reach = std::max(reach, a + kDiffusionFloor / velocity[i]);
    const double extension = std::min(std::max(10 * reach, 0.5 * m_length), 10 * (a + m_length));
    double h = dx, covered = 0;
    m_h.push_back(h);
    covered += h;
    while (covered < extension && m_h.size() < n + kMaxExtensionCells) {
        h *= kExtensionGrowth;
        m_h.push_back(h);
        covered += h;
    }
    const size_t m = m_h.size();
    m_lower.assign(m, 0);
    m_diag.assign(m, 0);
    m_upper.assign(m, 0);
    m_c.assign(m, 0);
    m_stage.assign(m, 0);
    m_rhs.assign(m, 0);
    m_factorDiag.assign(m, 0);
    m_factorUpper.assign(m, 0);
    m_factorLower.assign(m, 0);
    m_factoredFor = -1;
}

void CDispersiveLayer::BuildOperator(double v) {
    const size_t m = m_h.size();
    const double d = m_dispersivity * v + kDiffusionFloor;
    std::fill(m_lower.begin(), m_lower.end(), 0.0);
    std::fill(m_upper.begin(), m_upper.end(), 0.0);
    for (size_t i = 0; i < m; ++i) m_diag[i] = -m_decay * m_retardation * m_h[i];
    // Face between cells i and i + 1: J = alpha c_i + beta c_{i+1}, central where the cells'
    // Peclet number allows it, upwind beyond.
    for (size_t i = 0; i + 1 < m; ++i) {
        const double gap = 0.5 * (m_h[i] + m_h[i + 1]);
        double alpha, beta;
        if (v * gap <= 2 * d) {
            const double w = m_h[i + 1] / (m_h[i] + m_h[i + 1]);
            alpha = v * w + d / gap;
            beta = v * (1 - w) - d / gap;
        } else {
            alpha = v + d / gap;
            beta = -d / gap;
        }
        if (i + 1 == m_inner) {
            m_alphaL = alpha;
            m_betaL = beta;
        }
        m_diag[i] -= alpha;
        m_upper[i] -= beta;
        m_lower[i + 1] += alpha;
        m_diag[i + 1] += beta;
    }
    // What reaches the far end leaves with the water.
    m_diag[m - 1] -= v;
    m_factoredFor = -1;
}

void CDispersiveLayer::Factor(double wdt) {
    if (wdt == m_factoredFor) return;
    m_factoredFor = wdt;
    const size_t m = m_h.size();
    // Thomas: the diagonal after elimination, and the upper band divided by it.
    double prevUpper = 0;
    for (size_t i = 0; i < m; ++i) {
        const double lower = -wdt * m_lower[i];
        const double diag = m_retardation * m_h[i] - wdt * m_diag[i] - (i > 0 ? lower * prevUpper : 0);
        m_factorDiag[i] = 1 / diag;
        m_factorLower[i] = -lower * m_factorDiag[i];
        prevUpper = i + 1 < m ? -wdt * m_upper[i] * m_factorDiag[i] : 0;
        m_factorUpper[i] = prevUpper;
    }
}

void CDispersiveLayer::Solve(std::vector<double>& y) const {
    const size_t m = m_h.size();
    // The value carried from row to row stays in a register rather than going through memory.
    double carried = y[0] * m_factorDiag[0];
    y[0] = carried;
    for (size_t i = 1; i < m; ++i) {
        carried = y[i] * m_factorDiag[i] + m_factorLower[i] * carried;
        y[i] = carried;
    }
    for (size_t i = m - 1; i-- > 0;) {
        carried = y[i] - m_factorUpper[i] * carried;
        y[i] = carried;
    }
}

double CDispersiveLayer::Step(double dt, double q) {
    const size_t m = m_h.size();
    const double half = 0.5 * kGamma * dt;
    Factor(half);
    const double fluxStart = FluxAtL(m_c);
    // Trapezoidal stage to t + gamma dt.
    for (size_t i = 0; i < m; ++i) {
        double ac = m_diag[i] * m_c[i];
        if (i > 0) ac += m_lower[i] * m_c[i - 1];
        if (i + 1 < m) ac += m_upper[i] * m_c[i + 1];
        m_stage[i] = m_retardation * m_h[i] * m_c[i] + half * ac;
    }
    m_stage[0] += kGamma * dt * q;
    Solve(m_stage);
    const double fluxStage = FluxAtL(m_stage);
    // BDF2 stage to t + dt, with the same matrix since beta = gamma / 2.
    for (size_t i = 0; i < m; ++i) m_rhs[i] = m_retardation * m_h[i] * (kA * m_stage[i] - kB * m_c[i]);
    m_rhs[0] += kBeta * dt * q;
    Solve(m_rhs);
    double change = 0;
    for (size_t i = 0; i < m; ++i) change += m_h[i] * std::fabs(m_rhs[i] - m_c[i]);
    m_change = m_retardation * change;
    m_c.swap(m_rhs);
    const double fluxEnd = FluxAtL(m_c);
    m_fluxEnd = fluxEnd;
    return dt * (kFluxWeight * (fluxStart + fluxStage) + kBeta * fluxEnd);
}

void CDispersiveLayer::Apply(const std::vector<double>& input, std::vector<double>& output,
                             const std::vector<double>& velocity, const std::vector<double>& ends, size_t steps,
                             const SolverLayer& layer) {
    m_length = layer.m_length;
    m_dispersivity = layer.m_dispersivity;
    m_decay = layer.m_decay;
    m_retardation = layer.m_retardation;
    // A layer without thickness passes its input on; one whose length is not a number passes no
    // number on, which fails the run where it is spooled.
    if (!(m_length > 0 && m_length < 1e300)) {
        const double none = std::nan("");
        for (size_t i = 0; i < steps; ++i) output[i] = m_length <= 0 ? input[i] : none;
        m_inner = 0;
        m_h.clear();
        m_c.clear();
        return;
    }
    BuildGrid(velocity, steps);
    double start = 0, builtFor = -1, lastRate = 0, lastVelocity = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double end = ends[i];
        const double span = end - start;
        start = end;
        // Each input entry is read before its output entry is written: input may be output.
        const double mass = span > 0 && input[i] > 0 ? input[i] : 0;
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        if (!(span > 0)) {
            output[i] = 0;
            continue;
        }
        if (v != builtFor) {
            BuildOperator(v);
            builtFor = v;
        }
        const double q = mass / span;
        // A change of input or velocity is resolved, the finer the larger it is, until what
        // entered at it has passed L.
        const double jump = std::max(RelativeChange(q, lastRate), RelativeChange(v, lastVelocity));
        lastRate = q;
        lastVelocity = v;
        double first = span * kFirstOfSpan, cap = span, capUntil = 0;
        if (v > 0 && jump > 0) {
            const double d = m_dispersivity * v + kDiffusionFloor;
            const double spread = m_retardation * std::sqrt(2 * d * m_length / v) / v;
            cap = spread * kMaxOfSpread * std::max(1.0, kSmallChange / jump);
            capUntil = m_retardation * m_length / v + 3 * spread;
            first = std::min(first, cap * kFirstOfCap);
        }
        double out = 0, done = 0, dt = first;
        for (bool last = false; !last; dt *= kGrowth) {
            if (Stopped()) {
                std::fill(output.begin() + static_cast<std::ptrdiff_t>(i),
                          output.begin() + static_cast<std::ptrdiff_t>(steps), 0.0);
                return;
            }
            if (done < capUntil) dt = std::min(dt, cap);
            double step = dt;
            // A last step much shorter than the one before is taken with it.
            last = span - done - step < 0.25 * step;
            if (last) step = span - done;
            out += Step(step, q);
            done += step;
            // A layer whose content has all but stopped changing stays so for the interval.
            if (!last && m_change <= kSteady * step * (q + std::fabs(m_fluxEnd))) {
                const double rest = span - done;
                out += m_fluxEnd * rest;
                break;
            }
        }
        // Output under the floor counts as none, and so does a NaN.
        output[i] = out >= kOutputFloor * span ? out : 0;
    }
}
