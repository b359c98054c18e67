// The pathway solver as it stood before its speed work, side by side with the current one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "PathwaySolver.h"

namespace baseline {
// One transport layer (1-D advection-dispersion with retardation and first-order decay),
// solved in the Laplace domain and inverted at each output time on five decade windows.

using Complex = std::complex<double>;

inline double SolverMax(double a, double b) { return a > b ? a : b; }
inline double SolverMin(double a, double b) { return a < b ? a : b; }
// Relative test used for velocities and input rates.
inline bool SolverDiffers(double a, double b) {
    double d = a - b;
    if (d < 0) d = -d;
    return d > 1e-30 * SolverMin(a, b);
}
inline bool IsNearZero(const Complex& z) {
    return z.real() < 1e-60 && z.real() > -1e-60 && z.imag() < 1e-60 && z.imag() > -1e-60;
}

class CPathwaySolver {
public:
    static constexpr int kWindows = 5;
    static constexpr int kPoints = 31;
    static constexpr double kYear = 31557600.0;

    // The solver keeps a reference to the run's output times (years); they must outlive it.
    explicit CPathwaySolver(const std::vector<int>& outputTimes);
    virtual ~CPathwaySolver() = default;

    // layer: as for the current solver. input and velocity hold one entry per output time, each for the interval ending there
    // (the first from year 0); the input mass of an interval enters at a constant rate over
    // it, and output gets the mass leaving the layer during each interval (0 where input or
    // velocity has no entry). Allocates nothing once output has the right size; output may
    // be input itself.
    void Apply(const std::vector<double>& input, std::vector<double>& output,
               const std::vector<double>& velocity, const SolverLayer& layer);

    void Reset();
    void SetTime(double seconds);
    // One interval ending at end (s) with the input rate (per second) over it; returns the
    // mass that leaves during it.
    double Step(double rate, double end);
    void ComputeTransferFunction();
    // How an input change enters: as a step of the rate, or through a first-order lag after a
    // quarter-year delay.
    enum class InputChange { Step, Lagged };
    void AddInputChange(double amount, InputChange shape);
    void AdvanceWindows(double t);
    double InvertConcentration(double t);
    void InvertFlux(double t, double dt, double* mass);
    // Inverts the values in m_values at time tau of a window with damping gamma and period T.
    double InvertLaplace(double tau, double gamma, double T);

private:
    using Row = std::array<Complex, kPoints>;

    void BuildLaplaceGrid();

    const std::vector<int>& m_outputTimes;

    // Layer parameters.
    double m_length = 0;
    double m_velocity = 0;
    double m_dispersivity = 0;
    double m_decay = 0;
    double m_retardation = 1;

    double m_tolerance;
    double m_alpha;
    int m_windowCount;

    // Per window.
    std::array<double, kWindows> m_windowLength{};
    std::array<double, kWindows> m_period{};
    std::array<double, kWindows> m_gamma{};
    std::array<double, kWindows> m_start{};
    std::array<bool, kWindows> m_handOver{};
    std::array<int, kWindows> m_advances{};
    std::array<Row, kWindows> m_s{};
    std::array<Row, kWindows> m_shift{};  // exp(s t_k / 2), the move to the next start
    std::array<Row, kWindows> m_transfer{};
    std::array<Row, kWindows> m_current{};   // X
    std::array<Row, kWindows> m_carried{};   // Y
    std::array<Row, kWindows> m_newest{};    // Z
    std::array<Row, kWindows> m_older{};     // W

    // Values handed to InvertLaplace.
    Row m_values{};

    // Time stepping.
    double m_time = 0;
    double m_interval = 0;
    double m_previousRate = 0;  // the input rate superposed so far
    int m_activeWindows = 0;
    bool m_pending = false;     // some input has entered
    double m_lastVelocity = -1;
};


namespace {
// Window ends are compared a little early so that a time on the boundary advances.
constexpr double kEndSlack = 0.9999999999;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

CPathwaySolver::CPathwaySolver(const std::vector<int>& outputTimes)
    : m_outputTimes(outputTimes), m_tolerance(2e-13), m_alpha(0) {
    const double horizon = 20000;
    m_windowCount = static_cast<int>(std::ceil(std::log10(SolverMax(2, std::ceil(horizon)))));
    m_windowCount = std::clamp(m_windowCount, 1, kWindows);
    BuildLaplaceGrid();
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
            m_shift[k][j] = std::exp(m_s[k][j] * (length / 2));
        }
        length *= 10;
        period *= 10;
    }
}

void CPathwaySolver::Reset() {
    for (int k = 0; k < kWindows; ++k) {
        m_current[k].fill(0);
        m_carried[k].fill(0);
        m_newest[k].fill(0);
        m_older[k].fill(0);
        m_start[k] = k < m_windowCount - 1 ? -m_windowLength[k] / 2 : 0;
        m_handOver[k] = false;
        m_advances[k] = 0;
    }
    // Everything a previous layer left behind goes too, so a reused solver starts afresh.
    m_time = 0;
    m_interval = 0;
    m_previousRate = 0;
    m_activeWindows = 0;
    m_pending = false;
    m_lastVelocity = -1;
}

void CPathwaySolver::Apply(const std::vector<double>& input, std::vector<double>& output,
                           const std::vector<double>& velocity, const SolverLayer& layer) {
    m_length = layer.m_length;
    m_velocity = layer.m_velocity;
    m_dispersivity = layer.m_dispersivity;
    m_decay = layer.m_decay;
    m_retardation = layer.m_retardation;
    Reset();

    const size_t n = m_outputTimes.size();
    // Each input entry is read before its output entry is written, so input and output may
    // be the same vector.
    if (output.size() != n) output.resize(n);
    const size_t steps = std::min({n, input.size(), velocity.size()});
    std::fill(output.begin() + steps, output.end(), 0.0);
    // The first interval runs from year 0 to the first output time.
    double start = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double end = m_outputTimes[i] * kYear;
        m_interval = end - start;
        m_velocity = velocity[i];
        const double rate = m_interval > 0 && input[i] >= 0 ? input[i] / m_interval : 0;
        output[i] = Step(rate, end);
        start = end;
    }
}

void CPathwaySolver::SetTime(double seconds) {
    m_time = seconds;
    if (seconds <= 0) m_activeWindows = 0;
}

double CPathwaySolver::Step(double rate, double end) {
    if (SolverDiffers(m_velocity, m_lastVelocity)) {
        m_lastVelocity = m_velocity;
        if (m_velocity > 0) ComputeTransferFunction();
    }
    // The interval's input enters as a constant rate from its start, which is the current
    // time. Without flow the layer takes no change and keeps the rate it carries.
    if (m_velocity > 0 && SolverDiffers(rate, m_previousRate)) {
        AddInputChange(rate - m_previousRate, InputChange::Step);
        m_previousRate = rate;
        m_pending = true;
    }
    SetTime(end);
    if (!m_pending || !(m_interval > 0)) return 0;
    double mass = 0;
    InvertFlux(end, m_interval, &mass);
    // Below 1e-18 per second counts as nothing; also catches a NaN.
    return mass >= 1e-18 * m_interval ? mass : 0;
}

void CPathwaySolver::ComputeTransferFunction() {
    const double v = m_velocity;
    const double d = m_dispersivity * v + 1e-12;
    const double a = 4 * d / (v * v);
    const double b = v / (2 * d);
    for (int k = 0; k < m_windowCount; ++k) {
        for (int j = 0; j < kPoints; ++j) {
            Complex q = std::sqrt(1.0 + a * m_retardation * (m_s[k][j] + m_decay));
            if (q.real() >= 1) q = -q;
            m_transfer[k][j] = std::exp(m_length * b * (1.0 + q));
        }
    }
}

void CPathwaySolver::AddInputChange(double amount, InputChange shape) {
    const double t = m_time;
    if (t >= (m_start[0] + m_windowLength[0]) * kEndSlack) AdvanceWindows(t);
    const double kp = 0.693 / (0.1 * kYear);
    for (int k = 0; k < m_windowCount; ++k) {
        m_advances[k] = 0;
        const double tau = t - m_start[k];
        Row& target = k == 0 ? m_current[0] : m_newest[k];
        for (int j = 0; j < kPoints; ++j) {
            const Complex s = m_s[k][j];
            Complex f;
            if (shape == InputChange::Step)
                f = std::exp(-s * tau) / s;
            else
                f = kp * std::exp(-s * (tau + 0.25 * kYear)) / (s + kp);
            target[j] += amount * f * m_transfer[k][j];
        }
    }
}

void CPathwaySolver::AdvanceWindows(double t) {
    if (m_windowCount < 2) return;
    while (t >= (m_start[0] + m_windowLength[0]) * kEndSlack) {
        for (int k = 0; k <= m_windowCount - 2; ++k) {
            if (t < (m_start[k] + m_windowLength[k]) * kEndSlack) break;
            m_start[k] += m_windowLength[k] / 2;
            if (k == m_activeWindows) m_activeWindows = k + 1;
            if (k > 0) m_handOver[k - 1] = true;
            if (m_advances[k] < 2) {
                Row& next = m_handOver[k] ? m_carried[k + 1] : m_current[k + 1];
                for (int j = 0; j < kPoints; ++j) {
                    const Complex f = m_shift[k][j];
                    m_carried[k][j] = m_current[k][j] * f;
                    m_current[k][j] = 0;
                    if (k > 0) {
                        m_newest[k][j] *= f;
                        m_older[k][j] *= f;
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

double CPathwaySolver::InvertConcentration(double t) {
    if (m_start[0] + m_windowLength[0] * kEndSlack <= t) AdvanceWindows(t);
    double sum = 0;
    const int last = std::min(m_activeWindows, m_windowCount - 1);
    for (int k = 0; k <= last; ++k) {
        for (int j = 0; j < kPoints; ++j) m_values[j] = m_current[k][j] + m_carried[k][j];
        sum += InvertLaplace(t - m_start[k], m_gamma[k], m_period[k]);
    }
    return sum;
}

void CPathwaySolver::InvertFlux(double t, double dt, double* mass) {
    if (m_start[0] + m_windowLength[0] * kEndSlack <= t) AdvanceWindows(t);
    double sum = 0;
    const int last = std::min(m_activeWindows, m_windowCount - 1);
    for (int k = 0; k <= last; ++k) {
        for (int j = 0; j < kPoints; ++j) {
            const Complex s = m_s[k][j];
            m_values[j] = (m_current[k][j] + m_carried[k][j]) * ((1.0 - std::exp(-s * dt)) / s);
        }
        sum += InvertLaplace(t - m_start[k], m_gamma[k], m_period[k]);
    }
    if (mass) *mass = sum;
}

double CPathwaySolver::InvertLaplace(double tau, double gamma, double T) {
    constexpr int kTerms = kPoints - 1;  // 2M
    const Row& a = m_values;
    if (std::all_of(a.begin(), a.end(), [](const Complex& z) { return IsNearZero(z); })) return 0;

    // Quotient-difference table, one row per continued-fraction coefficient, kept in place:
    // q holds the latest q row, e the latest e row.
    std::array<Complex, kPoints> d;
    std::array<Complex, kPoints> q;
    std::array<Complex, kPoints> e;
    const auto stops = [](const Complex& z) {
        // A non-finite value would turn every later row into NaN; stop there as well.
        return IsNearZero(z) || !std::isfinite(z.real()) || !std::isfinite(z.imag());
    };
    d[0] = a[0] * 0.5;
    int coefficients = 1;
    bool stopped = false;
    for (int i = 0; i < kTerms && !stopped; ++i) {
        q[i] = a[i + 1] / (i == 0 ? d[0] : a[i]);
        e[i] = 0;
        stopped = stops(q[i]);
    }
    e[kTerms] = 0;
    if (!stopped) {
        d[1] = -q[0];
        coefficients = 2;
    }
    for (int r = 1; 2 * r <= kTerms && !stopped; ++r) {
        // e row r: indices 0 .. 2M - 2r.
        for (int i = 0; i <= kTerms - 2 * r && !stopped; ++i) {
            e[i] = q[i + 1] - q[i] + e[i + 1];
            stopped = stops(e[i]);
        }
        if (stopped) break;
        d[2 * r] = -e[0];
        coefficients = 2 * r + 1;
        if (2 * r == kTerms) break;
        // q row r + 1: indices 0 .. 2M - 2r - 1.
        for (int i = 0; i < kTerms - 2 * r && !stopped; ++i) {
            q[i] = q[i + 1] * e[i + 1] / e[i];
            stopped = stops(q[i]);
        }
        if (stopped) break;
        d[2 * r + 1] = -q[0];
        coefficients = 2 * r + 2;
    }

    // Three-term recurrences of the continued fraction at z, no tail correction.
    const Complex z = std::exp(Complex(0, kPi * tau / T));
    Complex aPrev(0), bPrev(1);
    Complex aCur = d[0], bCur(1);
    for (int n = 1; n < coefficients; ++n) {
        const Complex dz = d[n] * z;
        const Complex aNext = aCur + dz * aPrev;
        const Complex bNext = bCur + dz * bPrev;
        aPrev = aCur;
        bPrev = bCur;
        aCur = aNext;
        bCur = bNext;
    }
    if (IsNearZero(bCur)) return 0;
    return std::exp(gamma * tau) / T * (aCur / bCur).real();
}

}  // namespace baseline

namespace {

constexpr double kBaselineYear = 31557600.0;

std::vector<int> BaselineOutputTimes() {
    std::vector<int> times;
    for (int i = 0; i < 100; ++i) times.push_back(static_cast<int>(std::pow(20000.0, i / 100.0)));
    for (int t : {30, 100, 300, 1000, 20000, 0}) times.push_back(t);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

void BM_BaselineSolverApply(benchmark::State& state) {
    const std::vector<int> times = BaselineOutputTimes();
    const size_t n = times.size();
    const double velocity = 10.0 / (100 * kBaselineYear);
    std::vector<double> input(n, 0.0), v(n, velocity), output(n);
    for (size_t i = 1; i < n; ++i) {
        input[i] = 1e-3 * std::exp(-times[i] / 500.0) * (times[i] - times[i - 1]) * kBaselineYear;
        if (state.range(0)) v[i] = velocity * (1 + 0.3 * std::sin(0.7 * static_cast<double>(i)));
    }
    // The two layers in turn of the current solver's benchmark.
    const SolverLayer params[2] = {{10, velocity, 0.5, 0.6931471806 / (1000 * kBaselineYear), 1.5},
                                   {12, velocity, 0.5, 0.6931471806 / (1000 * kBaselineYear), 1.5}};
    baseline::CPathwaySolver solver(times);
    size_t turn = 0;
    for (auto _ : state) {
        solver.Apply(input, output, v, params[turn++ % 2]);
        benchmark::DoNotOptimize(output.data());
    }
    // How far the current solver's results lie from the baseline's on the same layers.
    CPathwaySolver current(times);
    std::vector<double> now(n);
    double largest = 0;
    for (const SolverLayer& layer : params) {
        solver.Apply(input, output, v, layer);
        current.Apply(input, now, v, layer);
        for (size_t i = 0; i < n; ++i) {
            const double scale = std::fabs(output[i]) > 0 ? std::fabs(output[i]) : 1.0;
            largest = std::max(largest, std::fabs(now[i] - output[i]) / scale);
        }
    }
    state.counters["relDiffToCurrent"] = largest;
}
BENCHMARK(BM_BaselineSolverApply)->ArgName("varyingVelocity")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
