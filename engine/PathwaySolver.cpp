#include "engine/PathwaySolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <immintrin.h>

namespace {
// Window ends are compared a little early so that a time on the boundary advances.
constexpr double kEndSlack = 0.9999999999;
constexpr double kPi = std::numbers::pi;  // full precision; only the older formulas keep kProgramPi
// Output times a solver holds room for without allocating during a run.
constexpr size_t kReservedSteps = 128;

// Smith's quotient in the order the library takes it, so the result is the same to the bit;
// the library's own routine, with its scaling and its recovery of infinities, stays for the
// values outside the ordinary range.
inline Complex Divide(const Complex& num, const Complex& den) {
    const double a = num.real(), b = num.imag(), c = den.real(), d = den.imag();
    const double big = std::max(std::max(std::fabs(a), std::fabs(b)), std::max(std::fabs(c), std::fabs(d)));
    const double smallDen = std::max(std::fabs(c), std::fabs(d));
    if (big < 1e150 && smallDen > 1e-150 && !(a != 0 && std::fabs(a) < 1e-150) && !(b != 0 && std::fabs(b) < 1e-150)) {
        double x, y;
        if (std::fabs(c) < std::fabs(d)) {
            const double ratio = c / d, denom = (c * ratio) + d;
            if (std::fabs(ratio) > 1e-300) {
                x = ((a * ratio) + b) / denom;
                y = ((b * ratio) - a) / denom;
                return {x, y};
            }
        } else {
            const double ratio = d / c, denom = (d * ratio) + c;
            if (std::fabs(ratio) > 1e-300) {
                x = ((b * ratio) + a) / denom;
                y = (b - (a * ratio)) / denom;
                return {x, y};
            }
        }
    }
    return num / den;
}

inline Complex Multiply(const Complex& a, const Complex& b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// Principal root of a value with a positive real part, as the library takes it in the range
// the solver meets, given its modulus as hypot gives it; 1 + q is a small difference, so the
// root must be as exact.
inline Complex SqrtRightHalf(const Complex& w, double modulus) {
    const double x = w.real(), y = w.imag();
    if (!(x > 1e-300) || std::fabs(x) > 1e300 || std::fabs(y) > 1e300) return std::sqrt(w);
    const double re = std::sqrt(0.5 * (modulus + x));
    return {re, 0.5 * (y / re)};
}

inline bool SameBits(double a, double b) {
    unsigned long long x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
}  // namespace

CPathwaySolver::CPathwaySolver(const std::vector<int>& outputTimes)
    : m_outputTimes(outputTimes), m_tolerance(2e-13), m_alpha(0) {
    const double horizon = 20000;
    m_windowCount = static_cast<int>(std::ceil(std::log10(SolverMax(2, std::ceil(horizon)))));
    m_windowCount = std::clamp(m_windowCount, 1, kWindows);
    BuildLaplaceGrid();
    m_schedule = std::make_shared<Schedule>();
    m_schedule->times.reserve(kReservedSteps);
    m_schedule->stepShape.reserve(kReservedSteps);
    m_schedule->fluxShape.reserve(kReservedSteps);
    m_schedule->point.reserve(kReservedSteps);
    m_schedule->scale.reserve(kReservedSteps);
    m_schedule->lastWindow.reserve(kReservedSteps);
    m_rates.reserve(kReservedSteps);
    m_changes.reserve(kReservedSteps);
    m_ends.reserve(kReservedSteps);
    m_prefix.reserve(kReservedSteps);
    for (Trace& trace : m_traces) trace.m_changes.reserve(kReservedSteps);
    // Room without touching it: a fresh solver on another thread pays only for what it uses.
    m_memo.reserve(kReservedSteps);
    m_memoSlot.reserve(kReservedSteps);
    Reset();
}

void CPathwaySolver::BuildLaplaceGrid() {
    double length = 10 * kYear;
    double period = 12.5 * kYear;
    for (int k = 0; k < m_windowCount; ++k) {
        m_windowLength[k] = length;
        m_period[k] = period;
        m_gamma[k] = m_alpha - std::log(m_tolerance) / (2 * period);
        for (int j = 0; j < kPoints; ++j) {
            m_s[k][j] = Complex(m_gamma[k], j * kPi / period);
            m_inverseS[k][j] = 1.0 / m_s[k][j];
            m_shift[k][j] = std::exp(m_s[k][j] * (length / 2));
        }
        length *= 10;
        period *= 10;
    }
}

void CPathwaySolver::BuildSchedule() {
    if (m_schedule.use_count() != 1) m_schedule = std::make_shared<Schedule>();
    Schedule& plan = *m_schedule;
    const size_t n = m_outputTimes.size();
    plan.times = m_outputTimes;
    plan.stepShape.resize(n);
    plan.fluxShape.resize(n);
    plan.point.resize(n);
    plan.scale.resize(n);
    plan.lastWindow.resize(n);
    // The window starts follow the times alone, so a run of the windows without content
    // gives the starts every Apply meets.
    Reset();
    double start = 0;
    for (size_t i = 0; i < n; ++i) {
        const double end = m_outputTimes[i] * kYear;
        const double dt = end - start;
        if (m_time >= (m_start[0] + m_windowLength[0]) * kEndSlack) AdvanceWindows<true>(m_time);
        for (int k = 0; k < m_windowCount; ++k) {
            const double tau = m_time - m_start[k];
            for (int j = 0; j < kPoints; ++j) {
                const Complex s = m_s[k][j];
                plan.stepShape[i][k][j] = std::exp(-s * tau) / s;
                plan.fluxShape[i][k][j] = (1.0 - std::exp(-s * dt)) / s;
            }
        }
        m_time = end;
        if (end <= 0) m_activeWindows = 0;
        if (m_start[0] + m_windowLength[0] * kEndSlack <= end) AdvanceWindows<true>(end);
        const int last = std::min(m_activeWindows, m_windowCount - 1);
        plan.lastWindow[i] = last;
        for (int k = 0; k <= last; ++k) {
            const double tau = end - m_start[k];
            plan.point[i][k] = std::exp(Complex(0, kPi * tau / m_period[k]));
            plan.scale[i][k] = std::exp(m_gamma[k] * tau) / m_period[k];
        }
        start = end;
    }
    Reset();
}

void CPathwaySolver::Reset() {
    for (int k = 0; k < kWindows; ++k) {
        m_current[k].fill(0);
        m_carried[k].fill(0);
        m_newest[k].fill(0);
        m_older[k].fill(0);
        m_currentSet[k] = m_carriedSet[k] = m_newestSet[k] = m_olderSet[k] = {};
        m_start[k] = k < m_windowCount - 1 ? -m_windowLength[k] / 2 : 0;
        m_handOver[k] = false;
        m_advances[k] = 0;
    }
    // Everything a previous layer left behind goes too, so a reused solver starts afresh.
    m_time = 0;
    m_previousRate = 0;
    m_activeWindows = 0;
    m_pending = false;
    m_transferStale = true;
    m_lastVelocity = -1;
    m_transfer = nullptr;
}

void CPathwaySolver::Apply(const std::vector<double>& input, std::vector<double>& output,
                           const std::vector<double>& velocity, const SolverLayer& layer) {
    m_length = layer.m_length;
    m_velocity = layer.m_velocity;
    m_dispersivity = layer.m_dispersivity;
    m_decay = layer.m_decay;
    m_retardation = layer.m_retardation;
    if (m_schedule->times != m_outputTimes) {
        BuildSchedule();
        for (Trace& trace : m_traces) trace.m_valid = false;
        ++m_layerGeneration;
    }
    const std::array<double, 4> key{m_length, m_dispersivity, m_decay, m_retardation};
    if (!std::equal(key.begin(), key.end(), m_memoLayer.begin(), SameBits)) {
        m_memoLayer = key;
        ++m_layerGeneration;
    }
    Reset();

    const size_t n = m_outputTimes.size();
    // Each input entry is read before its output entry is written, so input and output may
    // be the same vector.
    if (output.size() != n) output.resize(n);
    const size_t steps = std::min({n, input.size(), velocity.size()});
    std::fill(output.begin() + static_cast<std::ptrdiff_t>(steps), output.end(), 0.0);
    // The interval's input enters as a constant rate from its start. Without flow the layer
    // takes no change and keeps the rate it carries.
    m_rates.resize(steps);
    m_changes.resize(steps);
    if (m_memoSlot.size() < steps) m_memoSlot.resize(steps, -1);
    double start = 0, carried = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double end = m_outputTimes[i] * kYear;
        const double dt = end - start;
        m_rates[i] = dt > 0 && input[i] >= 0 ? input[i] / dt : 0;
        m_changes[i] = velocity[i] > 0 && SolverDiffers(m_rates[i], carried) ? 1 : 0;
        if (m_changes[i]) carried = m_rates[i];
        start = end;
    }
    // A velocity that changes once the water moves, or input that waits for it, is solved in
    // time; a steady one keeps the transfer function, which is the exact solution.
    size_t first = 0;
    while (first < steps && !(velocity[first] > 0)) ++first;
    bool waiting = false;
    for (size_t i = 0; i < first && !waiting; ++i) waiting = m_rates[i] > 0;
    size_t change = first;
    while (change < steps && SameBits(velocity[change], velocity[first])) ++change;
    // Where the water never moves, nothing is carried through.
    if (first == steps) {
        std::fill(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(steps), 0.0);
        return;
    }
    if (waiting || change < steps) {
        // What leaves before the first change of the velocity is that of the steady layer, so
        // that no year's output depends on a later velocity; the time solution takes over there.
        const size_t steady = waiting ? 0 : change;
        if (steady > 0) {
            m_prefix.resize(steady);
            m_trace = nullptr;
            Run<false>(m_prefix, velocity, steady);
        }
        m_ends.resize(steps);
        for (size_t i = 0; i < steps; ++i) m_ends[i] = m_outputTimes[i] * kYear;
        m_timeDomain.Apply(input, output, velocity, m_ends, steps, layer);
        std::copy(m_prefix.begin(), m_prefix.begin() + static_cast<std::ptrdiff_t>(steady), output.begin());
        return;
    }
    // The trace depends on the output times and the intervals with a change only, which are
    // often those of the layer before.
    m_trace = nullptr;
    if (steps <= StepSet::kCapacity) {
        for (const Trace& trace : m_traces)
            if (trace.m_valid && trace.m_changes == m_changes) m_trace = &trace;
        if (!m_trace) {
            m_shown.fill({});
            Run<true>(output, velocity, steps);
            Reset();
            Trace& made = m_traces[m_nextTrace++ % kTraces];
            made.m_changes = m_changes;
            made.m_shown = m_shown;
            made.m_valid = true;
            m_trace = &made;
        }
    }
    Run<false>(output, velocity, steps);
}

template <bool Tracing>
void CPathwaySolver::Run(std::vector<double>& output, const std::vector<double>& velocity, size_t steps) {
    // The first interval runs from year 0 to the first output time.
    double start = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double end = m_outputTimes[i] * kYear;
        const double dt = end - start;
        m_velocity = velocity[i];
        const double rate = m_rates[i];
        if (SolverDiffers(m_velocity, m_lastVelocity)) {
            m_lastVelocity = m_velocity;
            m_transferStale = true;
            m_velocityStart = i;
        }
        // The input change enters at the interval's start, which is the current time.
        if (m_changes[i]) {
            if (m_transferStale && !Tracing) {
                // The windows that need it make their transfer function at this velocity, unless
                // an Apply before made it.
                m_transferStale = false;
                m_transferVelocity = m_velocity;
                int& slot = m_memoSlot[m_velocityStart];
                if (slot < 0) {
                    slot = static_cast<int>(m_memo.size());
                    m_memo.emplace_back();
                }
                m_transfer = &m_memo[static_cast<size_t>(slot)];
                if (m_transfer->m_layer != m_layerGeneration || !SameBits(m_transfer->m_velocity, m_velocity)) {
                    m_transfer->m_layer = m_layerGeneration;
                    m_transfer->m_velocity = m_velocity;
                    m_transfer->m_made = 0;
                }
            }
            AddInputChange<Tracing>(rate - m_previousRate, i);
            m_previousRate = rate;
            m_pending = true;
        }
        m_time = end;
        if (end <= 0) m_activeWindows = 0;
        if (m_start[0] + m_windowLength[0] * kEndSlack <= end) AdvanceWindows<Tracing>(end);
        double mass = 0;
        if (m_pending && dt > 0) mass = InvertFlux<Tracing>(i);
        // Below 1e-18 per second counts as nothing; also catches a NaN. Input may be output.
        if (!Tracing) output[i] = mass >= 1e-18 * dt ? mass : 0;
        start = end;
    }
}

namespace {
// re + i im := SqrtRightHalf(x + i y) given the moduli h, for every point whose value is in
// the ordinary range; false if some point is not.
bool OrdinaryRootsScalar(const double* x, const double* y, const double* h, int count, double* re, double* im) {
    bool ordinary = true;
    for (int p = 0; p < count; ++p) {
        ordinary &= x[p] > 1e-300 && std::fabs(x[p]) <= 1e300 && std::fabs(y[p]) <= 1e300;
        const double r = std::sqrt(0.5 * (h[p] + x[p]));
        re[p] = r;
        im[p] = 0.5 * (y[p] / r);
    }
    return ordinary;
}

// The same four points at a time; count is a whole number of groups.
__attribute__((target("avx2"))) bool OrdinaryRootsAvx(const double* x, const double* y, const double* h, int count,
                                                      double* re, double* im) {
    const __m256d half = _mm256_set1_pd(0.5), tiny = _mm256_set1_pd(1e-300), huge = _mm256_set1_pd(1e300);
    const __m256d sign = _mm256_set1_pd(-0.0);
    __m256d ordinary = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    for (int p = 0; p < count; p += 4) {
        const __m256d vx = _mm256_loadu_pd(x + p), vy = _mm256_loadu_pd(y + p), vh = _mm256_loadu_pd(h + p);
        const __m256d inRange = _mm256_and_pd(
            _mm256_cmp_pd(vx, tiny, _CMP_GT_OQ),
            _mm256_and_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, vx), huge, _CMP_LE_OQ),
                          _mm256_cmp_pd(_mm256_andnot_pd(sign, vy), huge, _CMP_LE_OQ)));
        ordinary = _mm256_and_pd(ordinary, inRange);
        const __m256d r = _mm256_sqrt_pd(_mm256_mul_pd(half, _mm256_add_pd(vh, vx)));
        _mm256_storeu_pd(re + p, r);
        _mm256_storeu_pd(im + p, _mm256_mul_pd(half, _mm256_div_pd(vy, r)));
    }
    return _mm256_movemask_pd(ordinary) == 0xf;
}

// h := hypot(x, y) four points at a time, as the C library takes it in its ordinary range (both
// finite, the larger at most 6.7e153, the smaller at least 6.7e-139 and above 2^-54 of the
// larger): the root of the sum of squares with one correcting step. A group with a point outside
// it goes to the library; count is a whole number of groups.
__attribute__((target("avx2"))) void ModuliAvx(const double* x, const double* y, int count, double* h) {
    const __m256d sign = _mm256_set1_pd(-0.0), four = _mm256_set1_pd(4.0), eps = _mm256_set1_pd(0x1p-54);
    const __m256d large = _mm256_set1_pd(6.7039039649712985e153), tiny = _mm256_set1_pd(6.7178761075670888e-139);
    for (int p = 0; p < count; p += 4) {
        const __m256d fx = _mm256_andnot_pd(sign, _mm256_loadu_pd(x + p));
        const __m256d fy = _mm256_andnot_pd(sign, _mm256_loadu_pd(y + p));
        const __m256d swap = _mm256_cmp_pd(fy, fx, _CMP_GT_OQ);
        const __m256d ax = _mm256_blendv_pd(fx, fy, swap), ay = _mm256_blendv_pd(fy, fx, swap);
        const __m256d ordinary = _mm256_and_pd(
            _mm256_cmp_pd(ax, large, _CMP_LE_OQ),
            _mm256_and_pd(_mm256_cmp_pd(ay, tiny, _CMP_GE_OQ), _mm256_cmp_pd(ay, _mm256_mul_pd(eps, ax), _CMP_GT_OQ)));
        if (_mm256_movemask_pd(ordinary) != 0xf) {
            for (int q = p; q < p + 4; ++q) h[q] = std::hypot(x[q], y[q]);
            continue;
        }
        const __m256d r = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ax, ax), _mm256_mul_pd(ay, ay)));
        const __m256d twoAy = _mm256_add_pd(ay, ay);
        // The correction as the library splits it at r = 2 ay.
        const __m256d dA = _mm256_sub_pd(r, ay), axy = _mm256_sub_pd(ax, ay);
        const __m256d t1A = _mm256_mul_pd(_mm256_sub_pd(_mm256_add_pd(dA, dA), ax), ax);
        const __m256d t2A = _mm256_mul_pd(_mm256_sub_pd(dA, _mm256_add_pd(axy, axy)), dA);
        const __m256d dB = _mm256_sub_pd(r, ax);
        const __m256d t1B = _mm256_mul_pd(_mm256_add_pd(dB, dB), _mm256_sub_pd(ax, twoAy));
        const __m256d t2B =
            _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(four, dB), ay), ay), _mm256_mul_pd(dB, dB));
        const __m256d t = _mm256_blendv_pd(_mm256_add_pd(t1B, t2B), _mm256_add_pd(t1A, t2A),
                                           _mm256_cmp_pd(twoAy, r, _CMP_GE_OQ));
        _mm256_storeu_pd(h + p, _mm256_sub_pd(r, _mm256_div_pd(t, _mm256_add_pd(r, r))));
    }
}

void Moduli(const double* x, const double* y, int count, double* h) {
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    const int grouped = avx2 ? count / 4 * 4 : 0;
    if (grouped > 0) ModuliAvx(x, y, grouped, h);
    for (int p = grouped; p < count; ++p) h[p] = std::hypot(x[p], y[p]);
}

// x, y := lb (1 + q) with q = -SqrtRightHalf(x + i y) where its real part reaches 1; h holds
// the moduli.
void RootStage(double* x, double* y, const double* h, int count, double lb) {
    constexpr int kAll = CPathwaySolver::kWindows * CPathwaySolver::kPoints;
    double re[kAll], im[kAll];
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    const int grouped = avx2 ? count / 4 * 4 : 0;
    bool ordinary = grouped == 0 || OrdinaryRootsAvx(x, y, h, grouped, re, im);
    ordinary &= OrdinaryRootsScalar(x + grouped, y + grouped, h + grouped, count - grouped, re + grouped, im + grouped);
    if (!ordinary) {
        for (int p = 0; p < count; ++p) {
            const Complex q = SqrtRightHalf(Complex(x[p], y[p]), h[p]);
            re[p] = q.real();
            im[p] = q.imag();
        }
    }
    for (int p = 0; p < count; ++p) {
        const bool flip = re[p] >= 1;
        x[p] = lb * (1.0 + (flip ? -re[p] : re[p]));
        y[p] = lb * (flip ? -im[p] : im[p]);
    }
}
}  // namespace

void CPathwaySolver::ComputeTransferFunction(unsigned windows) {
    m_transfer->m_made |= windows;
    int made[kWindows];
    int madeCount = 0;
    for (int k = 0; k < m_windowCount; ++k)
        if (windows >> k & 1) made[madeCount++] = k;
    const double v = m_transferVelocity;
    const double d = m_dispersivity * v + CTimeDomainLayer::kDiffusion;
    const double a = 4 * d / (v * v);
    const double b = v / (2 * d);
    const double lb = m_length * b;
    const double ar = a * m_retardation;
    // In stages over all points, so that the library calls of different points overlap.
    constexpr int kAll = kWindows * kPoints;
    double x[kAll], y[kAll], h[kAll];
    const int count = madeCount * kPoints;
    for (int w = 0; w < madeCount; ++w) {
        const Row& s = m_s[made[w]];
        for (int j = 0; j < kPoints; ++j) {
            x[w * kPoints + j] = 1.0 + ar * (s[j].real() + m_decay);
            y[w * kPoints + j] = ar * s[j].imag();
        }
    }
    Moduli(x, y, count, h);
    RootStage(x, y, h, count, lb);
    // exp(x + i y), as Exp takes it.
    double m[kAll], c[kAll], sn[kAll];
    for (int p = 0; p < count; ++p) m[p] = std::exp(x[p]);
    for (int p = 0; p < count; ++p) {
        c[p] = std::cos(y[p]);
        sn[p] = std::sin(y[p]);
    }
    for (int w = 0; w < madeCount; ++w) {
        for (int j = 0; j < kPoints; ++j) {
            const int p = w * kPoints + j;
            m_transfer->m_rows[made[w]][j] = Complex(m[p] * c[p], m[p] * sn[p]);
        }
    }
}

template <bool Tracing>
void CPathwaySolver::AddInputChange(double amount, size_t step) {
    if (m_time >= (m_start[0] + m_windowLength[0]) * kEndSlack) AdvanceWindows<Tracing>(m_time);
    unsigned shown = 0;
    if (!Tracing) {
        for (int k = 0; k < m_windowCount; ++k)
            if (!m_trace || m_trace->m_shown[k].Has(step)) shown |= 1u << k;
        if (const unsigned missing = shown & ~m_transfer->m_made) ComputeTransferFunction(missing);
    }
    for (int k = 0; k < m_windowCount; ++k) {
        m_advances[k] = 0;
        if (Tracing) {
            (k == 0 ? m_currentSet[0] : m_newestSet[k]).Add(step);
            continue;
        }
        // A change no inversion will see in this window is left out of it.
        if (!(shown >> k & 1)) continue;
        Row& target = k == 0 ? m_current[0] : m_newest[k];
        const Row& shape = m_schedule->stepShape[step][k];
        const Row& transfer = m_transfer->m_rows[k];
        for (int j = 0; j < kPoints; ++j) {
            const Complex f = Multiply(Complex(amount * shape[j].real(), amount * shape[j].imag()), transfer[j]);
            target[j] += f;
        }
    }
}

template <bool Tracing>
void CPathwaySolver::AdvanceWindows(double t) {
    if (m_windowCount < 2) return;
    while (t >= (m_start[0] + m_windowLength[0]) * kEndSlack) {
        for (int k = 0; k <= m_windowCount - 2; ++k) {
            if (t < (m_start[k] + m_windowLength[k]) * kEndSlack) break;
            m_start[k] += m_windowLength[k] / 2;
            if (k == m_activeWindows) m_activeWindows = k + 1;
            if (k > 0) m_handOver[k - 1] = true;
            if (Tracing && m_advances[k] < 2) {
                StepSet& next = m_handOver[k] ? m_carriedSet[k + 1] : m_currentSet[k + 1];
                m_carriedSet[k] = m_currentSet[k];
                m_currentSet[k] = {};
                next |= m_olderSet[k + 1];
                m_olderSet[k + 1] = m_newestSet[k + 1];
                m_newestSet[k + 1] = {};
            } else if (m_advances[k] < 2) {
                Row& next = m_handOver[k] ? m_carried[k + 1] : m_current[k + 1];
                for (int j = 0; j < kPoints; ++j) {
                    const Complex f = m_shift[k][j];
                    m_carried[k][j] = Multiply(m_current[k][j], f);
                    m_current[k][j] = 0;
                    if (k > 0) {
                        m_newest[k][j] = Multiply(m_newest[k][j], f);
                        m_older[k][j] = Multiply(m_older[k][j], f);
                    }
                    next[j] += m_older[k + 1][j];
                    m_older[k + 1][j] = m_newest[k + 1][j];
                    m_newest[k + 1][j] = 0;
                }
            }
            m_handOver[k] = false;
            ++m_advances[k];
        }
    }
}

template <bool Tracing>
double CPathwaySolver::InvertFlux(size_t step) {
    double sum = 0;
    const Schedule& plan = *m_schedule;
    const int last = plan.lastWindow[step];
    for (int k = 0; k <= last; ++k) {
        if (Tracing) {
            m_shown[k] |= m_currentSet[k];
            m_shown[k] |= m_carriedSet[k];
            continue;
        }
        const Row& shape = plan.fluxShape[step][k];
        for (int j = 0; j < kPoints; ++j) m_values[j] = Multiply(m_current[k][j] + m_carried[k][j], shape[j]);
        sum += InvertWindow(plan.point[step][k], plan.scale[step][k]);
    }
    return sum;
}

double CPathwaySolver::InvertLaplace(double tau, double gamma, double T) {
    return InvertWindow(std::exp(Complex(0, kPi * tau / T)), std::exp(gamma * tau) / T);
}

// The lane groups pass between inlined helpers only, so their argument ABI does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"
namespace {
// Four lanes of the quotient-difference rows; each lane does exactly the scalar operations.
using Lanes = double __attribute__((vector_size(32)));
using Mask = long __attribute__((vector_size(32)));
constexpr int kLanes = 4;
constexpr int kPadded = 40;  // room for reads one past a row of 31 in whole lane groups
using Padded = double[kPadded];

#define KELMORA_LANES inline __attribute__((always_inline))
// A valid-lane mask for a group of four starting at `first` in a row of `count`.
KELMORA_LANES Mask ValidLanes(int first, int count) {
    static const Mask kTail[kLanes] = {{0, 0, 0, 0}, {-1, 0, 0, 0}, {-1, -1, 0, 0}, {-1, -1, -1, 0}};
    const int left = count - first;
    return left >= kLanes ? Mask{-1, -1, -1, -1} : kTail[left];
}

KELMORA_LANES Lanes Load(const double* p) {
    Lanes v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
KELMORA_LANES void Store(double* p, Lanes v) { __builtin_memcpy(p, &v, sizeof v); }
KELMORA_LANES Lanes Abs(Lanes v) { return v < 0 ? -v : v; }
KELMORA_LANES Lanes Splat(double x) { return Lanes{x, x, x, x}; }

// Stops for four lanes.
KELMORA_LANES Mask StopLanes(Lanes re, Lanes im) {
    const Lanes ar = Abs(re), ai = Abs(im);
    const Lanes huge = Splat(1.79769313486231570e308);
    return ((ar < 1e-60) & (ai < 1e-60)) | !(ar <= huge) | !(ai <= huge);
}

// Divide for four lanes where the quotient is ordinary; marks the lanes that need the
// scalar routine (any value out of range, or a NaN).
KELMORA_LANES void DivideLanes(Lanes a, Lanes b, Lanes c, Lanes d, Lanes& x, Lanes& y, Mask& odd) {
    const Lanes fa = Abs(a), fb = Abs(b), fc = Abs(c), fd = Abs(d);
    const Mask swap = fc < fd;
    const Lanes p = swap ? c : d, r = swap ? d : c;
    const Lanes ratio = p / r;
    const Lanes denom = (p * ratio) + r;
    const Lanes u = swap ? a : b, w = swap ? b : a;
    x = ((u * ratio) + w) / denom;
    const Lanes ySwap = (b * ratio) - a, yKeep = b - (a * ratio);
    y = (swap ? ySwap : yKeep) / denom;
    const Mask ordinary = (fa < 1e150) & (fb < 1e150) & (fc < 1e150) & (fd < 1e150) & ((fc > 1e-150) | (fd > 1e-150)) &
                          ((a == 0) | (fa >= 1e-150)) & ((b == 0) | (fb >= 1e-150)) & (Abs(ratio) > 1e-300);
    odd = !ordinary;
}

KELMORA_LANES bool AnyLane(Mask m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

// qr/qi = (nr + i ni) / (dr + i di) for indices 0 .. count - 1; true if any of them stops.
KELMORA_LANES bool DivideRow(const double* nr, const double* ni, const double* dr, const double* di, double* qr,
                            double* qi, int count) {
    // Lanes the library must divide: in the first row, the real point's divisor is real.
    alignas(32) long oddLanes[kPadded];
    Mask odd = {0, 0, 0, 0};
    for (int i = 0; i < count; i += kLanes) {
        Lanes x, y;
        Mask laneOdd;
        DivideLanes(Load(nr + i), Load(ni + i), Load(dr + i), Load(di + i), x, y, laneOdd);
        Store(qr + i, x);
        Store(qi + i, y);
        laneOdd &= ValidLanes(i, count);
        __builtin_memcpy(oddLanes + i, &laneOdd, sizeof laneOdd);
        odd |= laneOdd;
    }
    if (AnyLane(odd)) {
        for (int i = 0; i < count; ++i) {
            if (!oddLanes[i]) continue;
            const Complex q = Divide(Complex(nr[i], ni[i]), Complex(dr[i], di[i]));
            qr[i] = q.real();
            qi[i] = q.imag();
        }
    }
    Mask stop = {0, 0, 0, 0};
    for (int i = 0; i < count; i += kLanes) stop |= StopLanes(Load(qr + i), Load(qi + i)) & ValidLanes(i, count);
    return AnyLane(stop);
}

// Quotient-difference table by rows in separate real and imaginary arrays; a row is
// computed whole and the table ends at the first row holding a stop, which gives the
// coefficients of the element-by-element scheme. Returns how many coefficients d holds.
// ThreadSanitizer instruments the clones' resolver, which the loader runs before the sanitizer
// is set up, so that build takes the default clone only.
#ifdef __SANITIZE_THREAD__
#define KELMORA_QD_CLONES
#else
#define KELMORA_QD_CLONES __attribute__((target_clones("avx2", "default")))
#endif
KELMORA_QD_CLONES int QuotientDifference(const Complex* a, Complex* d) {
    constexpr int kTerms = CPathwaySolver::kPoints - 1;  // 2M
    alignas(32) Padded nr{}, ni{}, dr{}, di{};
    alignas(32) Padded qr[2]{}, qi[2]{}, er[2]{}, ei[2]{};
    d[0] = a[0] * 0.5;
    for (int i = 0; i < kTerms; ++i) {
        nr[i] = a[i + 1].real();
        ni[i] = a[i + 1].imag();
        dr[i] = i == 0 ? d[0].real() : a[i].real();
        di[i] = i == 0 ? d[0].imag() : a[i].imag();
    }
    int coefficients = 1;
    int qRow = 0, eRow = 0;
    bool stopped = DivideRow(nr, ni, dr, di, qr[0], qi[0], kTerms);
    if (!stopped) {
        d[1] = -Complex(qr[0][0], qi[0][0]);
        coefficients = 2;
    }
    for (int r = 1; 2 * r <= kTerms && !stopped; ++r) {
        // e row r: indices 0 .. 2M - 2r.
        const int eCount = kTerms - 2 * r + 1;
        const double *q0r = qr[qRow], *q0i = qi[qRow], *e0r = er[eRow], *e0i = ei[eRow];
        double *e1r = er[1 - eRow], *e1i = ei[1 - eRow];
        Mask stop = {0, 0, 0, 0};
        for (int i = 0; i < eCount; i += kLanes) {
            const Lanes xr = (Load(q0r + i + 1) - Load(q0r + i)) + Load(e0r + i + 1);
            const Lanes xi = (Load(q0i + i + 1) - Load(q0i + i)) + Load(e0i + i + 1);
            Store(e1r + i, xr);
            Store(e1i + i, xi);
            stop |= StopLanes(xr, xi) & ValidLanes(i, eCount);
        }
        eRow = 1 - eRow;
        if (AnyLane(stop)) break;
        d[2 * r] = -Complex(e1r[0], e1i[0]);  // NOLINT(bugprone-implicit-widening-of-multiplication-result): r <= 15
        coefficients = 2 * r + 1;
        if (2 * r == kTerms) break;
        // q row r + 1: indices 0 .. 2M - 2r - 1.
        const int qCount = kTerms - 2 * r;
        for (int i = 0; i < qCount; i += kLanes) {
            const Lanes ar = Load(q0r + i + 1), ai = Load(q0i + i + 1);
            const Lanes br = Load(e1r + i + 1), bi = Load(e1i + i + 1);
            Store(nr + i, ar * br - ai * bi);
            Store(ni + i, ar * bi + ai * br);
        }
        stopped = DivideRow(nr, ni, e1r, e1i, qr[1 - qRow], qi[1 - qRow], qCount);
        qRow = 1 - qRow;
        if (stopped) break;
        d[2 * r + 1] = -Complex(qr[qRow][0], qi[qRow][0]);
        coefficients = 2 * r + 2;
    }

    return coefficients;
}
}  // namespace

double CPathwaySolver::InvertWindow(const Complex& z, double scale) {
    const Row& a = m_values;
    if (std::all_of(a.begin(), a.end(), [](const Complex& v) { return IsNearZero(v); })) return 0;
    std::array<Complex, kPoints> d;
    const int coefficients = QuotientDifference(a.data(), d.data());

    // Three-term recurrences of the continued fraction at z, no tail correction.
    Complex aPrev(0), bPrev(1);
    Complex aCur = d[0], bCur(1);
    for (int n = 1; n < coefficients; ++n) {
        const Complex dz = Multiply(d[n], z);
        const Complex aNext = aCur + Multiply(dz, aPrev);
        const Complex bNext = bCur + Multiply(dz, bPrev);
        aPrev = aCur;
        bPrev = bCur;
        aCur = aNext;
        bCur = bNext;
    }
    if (IsNearZero(bCur)) return 0;
    return scale * Divide(aCur, bCur).real();
}
