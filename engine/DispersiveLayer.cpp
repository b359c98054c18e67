#include "engine/DispersiveLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/SolverLayer.h"

namespace {
// TR-BDF2 with gamma = 2 - sqrt 2, where both stages solve with the same matrix.
const double kGamma = 2 - std::sqrt(2.0);
const double kBeta = (1 - kGamma) / (2 - kGamma);  // = gamma / 2
const double kA = 1 / (kGamma * (2 - kGamma));
const double kB = (1 - kGamma) * (1 - kGamma) / (kGamma * (2 - kGamma));
const double kFluxWeight = 1 / (2 * (2 - kGamma));  // of the first two flux values of a step

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr size_t kMinCells = 10;
constexpr double kCellsPerWidth = 8;
constexpr double kTailCells = 64;  // times finer at most, for the far edge of a front
constexpr size_t kMaxExtensionCells = 128;
// Steps are held to this part of what the layer holds where it can still reach L, by TR-BDF2's
// own estimate of its error.
constexpr double kTolerance = 1e-3;
constexpr double kSafety = 0.9;
constexpr double kLeastFactor = 0.2;  // of a rejected step, for the next try,
constexpr double kMostFactor = 0.75;
// A step whose error, grown as dt^3 from the last one's, stays below this part of the
// tolerance is not estimated again.
constexpr double kGuessed = 0.05;
constexpr double kShortest = 1e-9;  // of the interval: a step as short is taken whatever its error
// The estimate: 2 k dt (f_n / gamma - f_gamma / (gamma (1 - gamma)) + f_{n+1} / (1 - gamma)).
const double kErrorConstant = (-3 * kGamma * kGamma + 4 * kGamma - 2) / (12 * (2 - kGamma));
constexpr double kGrowth = 2;                // of a step over the one before, within an interval
constexpr double kFirstOfSpan = 0.25;        // the first step of an interval at most this part of it,
constexpr double kFirstOfSpread = 1.0 / 16;  // and after a change this part of a pulse's spread
// A step that moves the content by less than this part of what passes is the steady state.
constexpr double kSteady = 1e-4;
// A change of the input rate or the velocity by less than this part takes steps as much longer.
constexpr double kSmallChange = 0.05;

double RelativeChange(double now, double before) {
    const double larger = std::max(std::fabs(now), std::fabs(before));
    return larger > 0 ? std::fabs(now - before) / larger : 0;
}
constexpr double kExtensionGrowth = 1.5;  // of a cell beyond L over the one before,
constexpr double kSlowGrowth = 1.05;      // and over the first
constexpr double kSlowDecayLengths = 4;   // decay lengths beyond L
constexpr double kDecayLengthsPassed = 60;
// Decay is fitted to the cells only where they resolve its profile; elsewhere the true rate
// keeps what the layer holds right, q / lambda.
constexpr double kFittedAtMost = 0.25;
}  // namespace

double CDispersiveLayer::FluxAtL(const std::vector<double>& c) const {
    return m_alphaL * c[m_inner - 1] + m_betaL * c[m_inner];
}

CDispersiveLayer::CDispersiveLayer() = default;

void CDispersiveLayer::Reserve() {
    for (std::vector<double>* v : {&m_h, &m_lower, &m_diag, &m_upper, &m_c, &m_stage, &m_rhs, &m_factorDiag,
                                   &m_factorUpper, &m_factorLower, &m_weight, &m_error})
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
            const double ell = 1 / DecayRate(v, d, decay * r);
            if (length <= kDecayLengthsPassed * ell) h = std::min(h, ell / kCellsPerWidth);
        }
    }
    return std::ceil(length / h);
}

void CDispersiveLayer::BuildGrid(const std::vector<double>& input, const std::vector<double>& velocity,
                                 const std::vector<double>& ends, size_t steps) {
    const double a = m_dispersivity > 0 ? m_dispersivity : 0;
    // Cells resolve the front's width sqrt(2 D L / v) at L, the decay length of every interval
    // that lets anything through, and stay within two dispersion lengths D / v of the fastest
    // flow, so that central differences cannot oscillate.
    const SolverLayer layer{m_length, m_dispersivity, m_decay, m_retardation};
    double wanted = WantedCells(layer, velocity, steps);
    // A front still more than a spread short of L at the end passes on only its far edge.
    const double shortOf = SpreadsShort(layer, input, velocity, ends, steps);
    if (shortOf > 1) wanted *= std::min(kTailCells, 4 * shortOf * shortOf);
    const size_t n = wanted >= kMaxCells ? kMaxCells : wanted > kMinCells ? static_cast<size_t>(wanted) : kMinCells;
    const double dx = m_length / static_cast<double>(n);
    m_inner = n;
    m_h.assign(n, dx);
    // Beyond L, far enough that what disperses back is that of an endless layer: ten times the
    // longest reach D / v of dispersion against the flow, within reason.
    // Over the first few decay lengths the cells grow slowly: the profile there sets what
    // disperses back across L, and coarse cells would take it for a steeper one.
    double reach = a, decayed = kInfinity;
    for (size_t i = 0; i < steps; ++i) {
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        if (!(v > 0)) continue;
        reach = std::max(reach, a + kDiffusionFloor / v);
        const double rate = m_decay * m_retardation, d = a * v + kDiffusionFloor;
        const double ell = rate > 0 ? 1 / DecayRate(v, d, rate) : kInfinity;
        if (m_length <= kDecayLengthsPassed * ell) decayed = std::min(decayed, ell);
    }
    const double extension = std::min(std::max(10 * reach, 0.5 * m_length), 10 * (a + m_length));
    const double slow = decayed < kInfinity ? kSlowDecayLengths * decayed : 0;
    double h = dx, covered = 0;
    m_h.push_back(h);
    covered += h;
    while (covered < extension && m_h.size() < n + kMaxExtensionCells) {
        h *= covered < slow ? kSlowGrowth : kExtensionGrowth;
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
    m_weight.assign(m, 0);
    m_error.assign(m, 0);
    m_factoredFor = -1;
}

void CDispersiveLayer::BuildOperator(double v) {
    const size_t m = m_h.size();
    const double d = m_dispersivity * v + kDiffusionFloor;
    std::fill(m_lower.begin(), m_lower.end(), 0.0);
    std::fill(m_upper.begin(), m_upper.end(), 0.0);
    // Central differences see exp(-k x) with a decay rate of their own, D (2 cosh kh - 2) / h^2
    // + v sinh(kh) / h, which over L k decay lengths would put the steady outflow off by about
    // L k (kh)^2 / 12: taken as the decay, the interval's steady profile is exact on the cells.
    double decay = m_decay * m_retardation;
    if (decay > 0) {
        const double h = m_h[0];
        const double kh = h * DecayRate(v, d, decay);
        if (kh > 1e-4 && kh <= kFittedAtMost) decay = (d * 2 * (std::cosh(kh) - 1) / h + v * std::sinh(kh)) / h;
    }
    for (size_t i = 0; i < m; ++i) m_diag[i] = -decay * m_h[i];
    // What a cell holds reaches L as decayed over the way there, in the steady profile.
    const double rate = m_decay * m_retardation;
    const double k = rate > 0 ? DecayRate(v, d, rate) : 0;
    double x = 0;
    for (size_t i = 0; i < m; ++i) {
        const double centre = x + 0.5 * m_h[i];
        x += m_h[i];
        m_weight[i] = centre < m_length && k > 0 ? std::exp(-k * (m_length - centre)) : 1;
    }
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

double CDispersiveLayer::StepError(double dt) {
    // After Step: m_rhs holds the concentrations before it, m_stage the trapezoidal stage's and
    // m_c those after. The estimate is filtered through the step's matrix, so that stiff parts
    // that the step damps do not count (the inflow cancels out of it).
    const size_t m = m_h.size();
    const double a = 1 / kGamma, b = -1 / (kGamma * (1 - kGamma)), c = 1 / (1 - kGamma);
    for (size_t i = 0; i < m; ++i) m_error[i] = a * m_rhs[i] + b * m_stage[i] + c * m_c[i];
    double previous = 0;
    for (size_t i = 0; i < m; ++i) {
        double az = m_diag[i] * m_error[i];
        if (i > 0) az += m_lower[i] * previous;
        if (i + 1 < m) az += m_upper[i] * m_error[i + 1];
        previous = m_error[i];
        m_error[i] = 2 * kErrorConstant * dt * az;
    }
    Solve(m_error);
    double error = 0, held = 0;
    for (size_t i = 0; i < m; ++i) {
        const double w = m_weight[i] * m_retardation * m_h[i];
        error += w * std::fabs(m_error[i]);
        held += w * std::fabs(m_c[i]);
    }
    return error / (kTolerance * (held + dt * std::fabs(m_fluxEnd)) + kOutputFloor * dt);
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
    BuildGrid(input, velocity, ends, steps);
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
        // The first step after a change is a part of the time a pulse takes to spread at L; the
        // error estimate chooses the others.
        double first = span * kFirstOfSpan;
        if (v > 0 && jump > 0) {
            const double d = m_dispersivity * v + kDiffusionFloor;
            first = std::min(first, kFirstOfSpread * m_retardation * std::sqrt(2 * d * m_length / v) / v *
                                        std::max(1.0, kSmallChange / jump));
        }
        double lastError = kInfinity, lastStep = 1;
        double out = 0, done = 0, dt = first, lastFlux = kInfinity, lastDelta = kInfinity;
        for (bool last = false; !last;) {
            if (Stopped()) {
                std::fill(output.begin() + static_cast<std::ptrdiff_t>(i),
                          output.begin() + static_cast<std::ptrdiff_t>(steps), 0.0);
                return;
            }
            double step = dt;
            // A last step much shorter than the one before is taken with it.
            last = span - done - step < 0.25 * step;
            if (last) step = span - done;
            const double passed = Step(step, q);
            // A step whose error would show where it can still reach L is taken again shorter.
            // Where the last one was far within the tolerance, its error grown as dt^3 stands for it.
            const double guess = lastError * (step / lastStep) * (step / lastStep) * (step / lastStep);
            double error = guess < kGuessed ? guess : StepError(step);
            if (!std::isfinite(error)) error = 0;  // a state that is no number is not made one by shorter steps
            if (error > 1 && step > kShortest * span) {
                m_c.swap(m_rhs);
                // Shorter than what a last step takes in with it, so that the next try is shorter.
                dt = step * std::clamp(kSafety / std::cbrt(error), kLeastFactor, kMostFactor);
                last = false;
                continue;
            }
            out += passed;
            done += step;
            lastError = error;
            lastStep = step;
            dt *= error > 0 ? std::min(kGrowth, kSafety / std::cbrt(error)) : kGrowth;
            // A layer whose content has all but stopped changing next to what passes through
            // it, and whose outflow has next to itself (by this step's change and by what a
            // geometric approach would still add), stays so for the interval.
            const double delta = std::fabs(m_fluxEnd - lastFlux);
            const bool outflowStill = OutflowStill(delta, lastDelta, kSteady * std::fabs(m_fluxEnd) + kOutputFloor);
            lastFlux = m_fluxEnd;
            lastDelta = delta;
            if (!last && m_change <= kSteady * step * (q + std::fabs(m_fluxEnd)) && outflowStill) {
                const double rest = span - done;
                out += m_fluxEnd * rest;
                break;
            }
        }
        // Output under the floor counts as none, and so does a NaN.
        output[i] = out >= kOutputFloor * span ? out : 0;
    }
}
