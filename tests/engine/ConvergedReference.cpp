#include "tests/engine/ConvergedReference.h"

#include "base/Units.h"
#include "tests/engine/SolverReference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

namespace solver_test {

namespace {

constexpr long double kYearSeconds = kSecondsPerYear;
constexpr long double kMolecular = 1e-12L;  // m2/s
constexpr long double kMaxCellPeclet = 1;
constexpr long double kCellsPerFront = 10;
constexpr long double kCellsPerDecayLength = 10;
// Central differences make the decay over a cell exp(-(h / l)(1 - (h / l)^2 / 24)): over L / l
// decay lengths the outflow is off by (L / l)(h / l)^2 / 24, held to this.
constexpr long double kDecayError = 3e-4L;
constexpr size_t kMinCellsPerLength = 40;
constexpr size_t kMaxCells = 400000;
constexpr long double kExtensionGrowth = 1.1L;
constexpr long double kGrading = 1.05L;  // of a cell over the one before it, near the inlet
constexpr long double kReachLengths = 20;
constexpr long double kSpreads = 8;
constexpr int kEulerSteps = 2;
constexpr long double kFirstStep = 0.25L;  // of a cell's time scale
constexpr long double kGrowth = 1.15L;
constexpr long double kStepsPerSpread = 24;
constexpr long double kSpreadsToPass = 6;
constexpr int kStepsPerInterval = 24;

long double Dispersion(long double aL, long double v) { return aL * v + kMolecular; }

// 2 D / (sqrt(v^2 + 4 D lambda R) - v), without the cancellation.
long double DecayLength(long double aL, long double v, long double lambda, long double r) {
    if (!(lambda > 0)) return std::numeric_limits<long double>::infinity();
    const long double d = Dispersion(aL, v);
    return (std::sqrt(v * v + 4 * d * lambda * r) + v) / (2 * lambda * r);
}

// The cells, their state and the operator at one velocity.
class Grid {
public:
    Grid(std::vector<long double> widths, size_t inner, const TimeDomainLayer& layer)
        : m_h(std::move(widths)),
          m_inner(inner),
          m_r(layer.retardation),
          m_lambda(layer.decay),
          m_aL(layer.dispersivity) {
        const size_t n = m_h.size();
        for (std::vector<long double>* v : {&m_c, &m_rhs, &m_lower, &m_diag, &m_upper, &m_work, &m_faceA, &m_faceB})
            v->assign(n, 0.0L);
        m_storage.resize(n);
        for (size_t i = 0; i < n; ++i) m_storage[i] = m_r * m_h[i];
    }

    void SetVelocity(long double v) {
        const size_t n = m_h.size();
        const long double d = Dispersion(m_aL, v);
        // Face k between cells k and k + 1: J = a c_k + b c_{k+1}, v interpolated linearly.
        for (size_t k = 0; k + 1 < n; ++k) {
            const long double gap = (m_h[k] + m_h[k + 1]) / 2, w = m_h[k + 1] / (m_h[k] + m_h[k + 1]);
            if (v * gap <= kMaxCellPeclet * d) {
                m_faceA[k] = v * w + d / gap;
                m_faceB[k] = v * (1 - w) - d / gap;
            } else {  // only far downstream, where cells are wide
                m_faceA[k] = v + d / gap;
                m_faceB[k] = -d / gap;
            }
        }
        for (size_t i = 0; i < n; ++i) {
            m_lower[i] = i > 0 ? m_faceA[i - 1] : 0;
            m_upper[i] = i + 1 < n ? -m_faceB[i] : 0;
            long double diag = -m_lambda * m_r * m_h[i];
            if (i > 0) diag += m_faceB[i - 1];
            diag -= i + 1 < n ? m_faceA[i] : v;  // what reaches the end leaves with the water
            m_diag[i] = diag;
        }
        const long double h = m_h[0];
        m_cellTime = m_r * h / (v + 2 * d / h);
    }
    long double CellTime() const { return m_cellTime; }

    // One step dt at inflow rate q with weight theta; returns the mass through L, adds the decay.
    long double Step(long double dt, long double q, long double theta, long double& decayed) {
        const size_t n = m_h.size();
        const long double explicitPart = 1 - theta, perDt = 1 / dt;
        const long double fluxOld = FluxAtL(), contentOld = Content();
        for (size_t i = 0; i < n; ++i) {
            long double applied = m_diag[i] * m_c[i];
            if (i > 0) applied += m_lower[i] * m_c[i - 1];
            if (i + 1 < n) applied += m_upper[i] * m_c[i + 1];
            m_rhs[i] = m_storage[i] * perDt * m_c[i] + explicitPart * applied;
        }
        m_rhs[0] += q;
        // Thomas on R h / dt - theta A.
        long double inverse = 1 / (m_storage[0] * perDt - theta * m_diag[0]);
        m_work[0] = -theta * m_upper[0] * inverse;
        m_rhs[0] *= inverse;
        for (size_t i = 1; i < n; ++i) {
            const long double l = -theta * m_lower[i];
            inverse = 1 / (m_storage[i] * perDt - theta * m_diag[i] - l * m_work[i - 1]);
            m_work[i] = -theta * m_upper[i] * inverse;
            m_rhs[i] = (m_rhs[i] - l * m_rhs[i - 1]) * inverse;
        }
        m_c[n - 1] = m_rhs[n - 1];
        for (size_t i = n - 1; i-- > 0;) m_c[i] = m_rhs[i] - m_work[i] * m_c[i + 1];
        decayed += dt * m_lambda * (theta * Content() + explicitPart * contentOld);
        return dt * (theta * FluxAtL() + explicitPart * fluxOld);
    }

    // R times the mass in [0, L].
    long double Content() const {
        long double sum = 0;
        for (size_t i = 0; i < m_inner; ++i) sum += m_h[i] * m_c[i];
        return m_r * sum;
    }

private:
    long double FluxAtL() const {
        return m_faceA[m_inner - 1] * m_c[m_inner - 1] + m_faceB[m_inner - 1] * m_c[m_inner];
    }

    std::vector<long double> m_h;
    size_t m_inner;
    long double m_r, m_lambda, m_aL;
    std::vector<long double> m_c, m_rhs, m_lower, m_diag, m_upper, m_work, m_faceA, m_faceB, m_storage;
    long double m_cellTime = 0;
};

// The cell widths: graded from the inlet, where the steepest decay profile lies, to uniform in
// [0, L], then growing beyond; each split into `refinement`.
std::vector<long double> Widths(const std::vector<int>& times, const std::vector<double>& velocity, size_t n,
                                const TimeDomainLayer& layer, int refinement, size_t& inner) {
    const long double length = layer.length, aL = layer.dispersivity, r = layer.retardation;
    long double vMax = 0, vMin = std::numeric_limits<long double>::infinity(), spread = 0, start = 0;
    long double steepest = std::numeric_limits<long double>::infinity();
    for (size_t i = 0; i < n; ++i) {
        const long double v = velocity[i], end = times[i] * kYearSeconds;
        spread += 2 * Dispersion(aL, v) * std::max(0.0L, end - start) / r;
        start = end;
        steepest = std::min(steepest, DecayLength(aL, v, layer.decay, r));
        if (!(v > 0)) continue;
        vMax = std::max(vMax, v);
        vMin = std::min(vMin, v);
    }
    long double h = length / kMinCellsPerLength;
    // The decay length grows with v: the fastest flow's carries the outflow, and the error of its
    // profile over L counts, up to L / l = 40 (a profile below 1e-18 of the inflow is no outflow).
    const long double l = DecayLength(aL, vMax, layer.decay, r);
    h = std::min({h, l / kCellsPerDecayLength, l * std::sqrt(24 * kDecayError / std::min(length / l, 40.0L))});
    // D / v falls as v grows: the fastest flow has the sharpest front and cell Peclet number.
    long double widest = std::numeric_limits<long double>::infinity(), reach = 0;
    if (vMax > 0) {
        widest = kMaxCellPeclet * Dispersion(aL, vMax) / vMax;
        h = std::min({h, widest, std::sqrt(2 * Dispersion(aL, vMax) * length / vMax) / kCellsPerFront});
        reach = Dispersion(aL, vMin) / vMin;
    }
    // A slower flow's steeper profile only lies near the inlet.
    std::vector<long double> coarse;
    long double covered = 0;
    for (long double w = steepest / kCellsPerDecayLength; w < h && covered + w < length / 2; w *= kGrading) {
        coarse.push_back(w);
        covered += w;
    }
    const size_t uniform = std::min<size_t>(kMaxCells, static_cast<size_t>(std::ceil((length - covered) / h)));
    h = (length - covered) / static_cast<long double>(uniform);
    coarse.insert(coarse.end(), uniform, h);
    const size_t cells = coarse.size();
    long double extension = kSpreads * std::sqrt(spread);
    if (reach > 0) extension = std::min(extension, kReachLengths * reach);
    extension = std::max(extension, 4 * h);
    covered = 0;
    for (long double width = h; covered < extension; width = std::min(width * kExtensionGrowth, std::max(h, widest))) {
        coarse.push_back(width);
        covered += width;
    }
    std::vector<long double> widths;
    widths.reserve(coarse.size() * static_cast<size_t>(refinement));
    for (long double w : coarse)
        for (int k = 0; k < refinement; ++k) widths.push_back(w / refinement);
    inner = cells * static_cast<size_t>(refinement);
    return widths;
}

long double Erfcx(long double b) {
    if (b < 50) return std::exp(b * b) * std::erfc(b);
    const long double pi = 3.141592653589793238462643383279503L, u = 1 / (2 * b * b);
    return (1 - u * (1 - 3 * u * (1 - 5 * u * (1 - 7 * u)))) / (b * std::sqrt(pi));
}

// exp(a) erfc(b) without overflow.
long double ExpErfc(long double a, long double b) {
    if (b <= 0) return std::exp(a) * std::erfc(b);
    return std::exp(a - b * b) * Erfcx(b);
}

}  // namespace

ConvergedResult ConvergedOutflow(const std::vector<int>& times, const std::vector<double>& input,
                                 const std::vector<double>& velocity, const TimeDomainLayer& layer, int refinement) {
    const size_t n = std::min({times.size(), input.size(), velocity.size()});
    size_t inner = 0;
    std::vector<long double> widths = Widths(times, velocity, n, layer, refinement, inner);
    Grid grid(std::move(widths), inner, layer);
    ConvergedResult result;
    result.outflow.assign(times.size(), 0.0L);
    result.cells = inner;

    const long double growth = std::pow(kGrowth, 1.0L / refinement), length = layer.length;
    long double step = 0, lastRate = -1, lastVelocity = -1, start = 0, passedBy = 0, frontStep = 0;
    int euler = 0;
    for (size_t i = 0; i < n; ++i) {
        const long double end = times[i] * kYearSeconds, interval = end - start;
        if (!(interval > 0)) continue;
        const long double rate = input[i] / interval, v = velocity[i];
        grid.SetVelocity(v);
        if (rate != lastRate || v != lastVelocity) {
            step = kFirstStep * grid.CellTime() / refinement;
            euler = kEulerSteps;
            lastRate = rate;
            lastVelocity = v;
            passedBy = start;
            if (v > 0) {
                // How long a front spreads in time at L, and until when it passes.
                const long double spread =
                    layer.retardation * std::sqrt(2 * Dispersion(layer.dispersivity, v) * length / v) / v;
                frontStep = spread / (kStepsPerSpread * refinement);
                passedBy = start + layer.retardation * length / v + kSpreadsToPass * spread;
            }
        }
        const long double cap = interval / (kStepsPerInterval * refinement);
        long double t = start;
        while (t < end) {
            long double dt = std::min(step, cap);
            if (t < passedBy) dt = std::min(dt, frontStep);
            // No sliver of a step at the interval's end.
            if (end - t < 1.25L * dt) dt = end - t;
            result.outflow[i] += grid.Step(dt, rate, euler > 0 ? 1.0L : 0.5L, result.decayed);
            result.inflow += dt * rate;
            ++result.steps;
            if (euler > 0) --euler;
            t = end - t <= dt ? end : t + dt;
            step *= growth;
        }
        start = end;
    }
    result.content = grid.Content();
    return result;
}

// Two bounds. A particle moves by dX = v/R dt + sqrt(2 D / R) dW, reflected at x = 0 (where
// nothing flows back out), and decays at the rate lambda in either phase. X = A + M + (the
// reflection), A the drift, M a Brownian motion in the time S = integral of 2 D / R, so
// sup X <= A + 2 sup |M|, and by the reflection principle P(sup over [0, tau] of X >= L) <=
// 2 erfc((L - A) / (2 sqrt(2 S))). A particle leaves either after tau0, when at most
// exp(-lambda tau0) of it is left, or within tau0.
// And u = K exp(-x / l), l the decay length at the fastest flow, satisfies
// R u_t - D u_xx + v u_x + lambda R u >= 0 at every v of the history, and at x = 0 takes in
// K (v + D / l) >= q when K is the largest q / (v + D / l): c <= u, so what passes L, the content
// beyond L and what decayed there, is at most R K l exp(-L / l) (1 + lambda T).
long double PassageBound(const std::vector<int>& times, const std::vector<double>& velocity,
                         const TimeDomainLayer& layer) {
    const size_t n = std::min(times.size(), velocity.size());
    if (n == 0) return 0;
    long double vMax = 0;
    for (size_t i = 0; i < n; ++i) vMax = std::max<long double>(vMax, velocity[i]);
    const long double r = layer.retardation, dMax = Dispersion(layer.dispersivity, vMax);
    const long double total = times[n - 1] * kYearSeconds;
    auto within = [&](long double tau) {
        const long double gap = layer.length - vMax * tau / r;
        if (gap <= 0) return 1.0L;
        return std::min(1.0L, 2 * std::erfc(gap / (2 * std::sqrt(4 * dMax * tau / r))));
    };
    long double bound = within(total);
    for (long double tau = total; tau > total * 1e-30L; tau /= 1.25L)
        bound = std::min(bound, std::exp(-static_cast<long double>(layer.decay) * tau) + within(tau));
    return bound;
}

long double OutflowBound(const std::vector<int>& times, const std::vector<double>& input,
                         const std::vector<double>& velocity, const TimeDomainLayer& layer) {
    const size_t n = std::min({times.size(), input.size(), velocity.size()});
    long double vMax = 0, inflow = 0;
    for (size_t i = 0; i < n; ++i) {
        vMax = std::max<long double>(vMax, velocity[i]);
        inflow += input[i];
    }
    if (!(inflow > 0)) return 0;
    long double bound = PassageBound(times, velocity, layer);
    if (layer.decay > 0) {
        const long double r = layer.retardation, l = DecayLength(layer.dispersivity, vMax, layer.decay, r);
        long double k = 0, start = 0;
        for (size_t i = 0; i < n; ++i) {
            const long double end = times[i] * kYearSeconds, v = velocity[i];
            if (end > start) k = std::max(k, input[i] / (end - start) / (v + Dispersion(layer.dispersivity, v) / l));
            start = end;
        }
        const long double passed =
            r * k * l * std::exp(-layer.length / l) * (1 + layer.decay * times[n - 1] * kYearSeconds);
        bound = std::min(bound, passed / inflow);
    }
    return bound;
}

long double StableStepResponse(long double length, long double v, long double dispersivity, long double decay,
                               long double retardation, long double tau) {
    if (!(tau > 0)) return 0;
    const long double d = Dispersion(dispersivity, v), x = length, r = retardation;
    const long double w = std::sqrt(v * v + 4 * r * decay * d);
    const long double spread = 2 * std::sqrt(d * r * tau);
    return 0.5L * ExpErfc((v - w) * x / (2 * d), (r * x - w * tau) / spread) +
           0.5L * ExpErfc((v + w) * x / (2 * d), (r * x + w * tau) / spread);
}

long double StableMeanStepResponse(long double length, long double v, long double dispersivity, long double decay,
                                   long double retardation, long double from, long double to) {
    if (!(to > from)) return 0;
    const long double d = Dispersion(dispersivity, v), w = std::sqrt(v * v + 4 * retardation * decay * d);
    const long double plateau = std::max(std::exp((v - w) * length / (2 * d)), 1e-300L);
    auto f = [&](long double t) { return StableStepResponse(length, v, dispersivity, decay, retardation, t); };
    const long double m = (from + to) / 2, fa = f(from), fb = f(to), fm = f(m);
    const long double tolerance = 1e-12L * plateau * (to - from);
    return detail::Simpson(f, from, fa, to, fb, m, fm, (to - from) / 6 * (fa + 4 * fm + fb), tolerance, 50) /
           (to - from);
}

std::string Describe(const TimeDomainLayer& layer) {
    std::ostringstream s;
    s.precision(4);
    const double halfLife = layer.decay > 0 ? std::log(2.0) / layer.decay / static_cast<double>(kYearSeconds) : 0;
    s << "L " << layer.length << " m, aL " << layer.dispersivity << " m, R " << layer.retardation << ", half-life ";
    if (halfLife > 0)
        s << halfLife << " y";
    else
        s << "none";
    return s.str();
}

}  // namespace solver_test
