#include "engine/PathwaySolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "base/Units.h"
#include "engine/LaplaceInversion.h"

namespace {
// Window ends are compared a little early so that a time on the boundary advances.
constexpr double kEndSlack = 0.9999999999;
constexpr double kPi = std::numbers::pi;  // full precision; only the older formulas keep kProgramPi
// Output times a solver holds room for without allocating during a run.
constexpr size_t kReservedSteps = 128;

inline bool SameBits(double a, double b) {
    unsigned long long x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
}  // namespace

CPathwaySolver::CPathwaySolver(const std::vector<int>& outputTimes) : m_outputTimes(outputTimes), m_tolerance(2e-13) {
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
    double length = 10 * kSecondsPerYear;
    double period = 12.5 * kSecondsPerYear;
    for (int k = 0; k < m_windowCount; ++k) {
        m_windowLength[k] = length;
        m_period[k] = period;
        m_gamma[k] = -std::log(m_tolerance) / (2 * period);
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
    // Made whole or not at all. One that another solver shares is never changed; the times,
    // which Apply compares, are set last, so that a schedule a failure left half made is made
    // again by the next Apply instead of being read.
    if (m_schedule.use_count() != 1) m_schedule = std::make_shared<Schedule>();
    Schedule& plan = *m_schedule;
    const size_t n = m_outputTimes.size();
    plan.times.clear();
    plan.times.reserve(n);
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
        const double end = m_outputTimes[i] * kSecondsPerYear;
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
    // Into the room reserved above: nothing can fail now.
    plan.times.assign(m_outputTimes.begin(), m_outputTimes.end());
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
                           const std::vector<double>& velocity, const SolverLayer& layer, const Downstream& after) {
    m_layer = layer;
    if (m_schedule->times != m_outputTimes) {
        BuildSchedule();
        for (Trace& trace : m_traces) trace.m_valid = false;
        ++m_layerGeneration;
    }
    const auto key = Members(layer);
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
        const double end = m_outputTimes[i] * kSecondsPerYear;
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
        for (size_t i = 0; i < steps; ++i) m_ends[i] = m_outputTimes[i] * kSecondsPerYear;
        m_timeDomain.Apply(input, output, velocity, m_ends, steps, layer, after);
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
        const double end = m_outputTimes[i] * kSecondsPerYear;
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
        // Output under the floor counts as none, and so does a NaN. Input may be output.
        if (!Tracing) output[i] = mass >= kOutputFloor * dt ? mass : 0;
        start = end;
    }
}

void CPathwaySolver::ComputeTransferFunction(unsigned windows) {
    m_transfer->m_made |= windows;
    int made[kWindows];
    int madeCount = 0;
    for (int k = 0; k < m_windowCount; ++k)
        if (windows >> k & 1) made[madeCount++] = k;
    const double v = m_transferVelocity;
    const double d = m_layer.m_dispersivity * v + kDiffusionFloor;
    const double a = 4 * d / (v * v);
    const double b = v / (2 * d);
    const double lb = m_layer.m_length * b;
    const double ar = a * m_layer.m_retardation;
    // In stages over all points, so that the library calls of different points overlap.
    constexpr int kAll = kWindows * kPoints;
    static_assert(kAll <= kKernelPoints);
    double x[kAll], y[kAll], h[kAll];
    const int count = madeCount * kPoints;
    for (int w = 0; w < madeCount; ++w) {
        const Row& s = m_s[made[w]];
        for (int j = 0; j < kPoints; ++j) {
            x[w * kPoints + j] = 1.0 + ar * (s[j].real() + m_layer.m_decay);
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
        sum += InvertWindow(m_values, plan.point[step][k], plan.scale[step][k]);
    }
    return sum;
}
