#pragma once
// One transport layer (1-D advection-dispersion with retardation and first-order decay),
// solved in the Laplace domain and inverted at each output time on five decade windows.
#include <array>
#include <complex>
#include <vector>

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

    // params: L (m), v (m/s, ignored: velocity[i] is used), aL (m), lambda (1/s), R.
    // input and velocity hold one entry per output time, each for the interval ending there
    // (the first from year 0); the input mass of an interval enters at a constant rate over
    // it, and output gets the mass leaving the layer during each interval (0 where input or
    // velocity has no entry). Allocates nothing once output has the right size; output may
    // be input itself.
    void Apply(const std::vector<double>& input, std::vector<double>& output,
               const std::vector<double>& velocity, const double params[5]);

    void Reset();
    void SetTime(double seconds);
    // One interval ending at end (s) with the input rate (per second) over it; returns the
    // mass that leaves during it.
    double Step(double rate, double end);
    void ComputeTransferFunction();
    void AddInputChange(double amount, int shape);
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
