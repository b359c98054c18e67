#pragma once
// One transport layer: 1-D advection-dispersion with retardation and first-order decay,
//     R (dc/dt + lambda c) = D d2c/dx2 - v dc/dx,   D = aL v + kDiffusionFloor (1e-12 m2/s),
// for a semi-infinite layer, the output being the flux leaving at x = L. Its transfer function
//     exp(L v / (2 D) (1 - sqrt(1 + 4 D R (s + lambda) / v^2)))
// is applied in the Laplace domain, and the result inverted at each output time on five decade
// windows by the Fourier series method with the quotient-difference continued fraction of
// de Hoog, Knight and Stokes.
//
// A layer whose velocity changes once the water moves is solved in time instead
// (engine/TimeDomainLayer.h), with D = aL v(t) + kDiffusionFloor in every interval.
#include <array>
#include <memory>
#include <vector>

#include "base/Units.h"
#include "engine/SolverKernels.h"
#include "engine/SolverLayer.h"
#include "engine/TimeDomainLayer.h"

inline double SolverMax(double a, double b) { return a > b ? a : b; }
inline double SolverMin(double a, double b) { return a < b ? a : b; }
// Relative test used for velocities and input rates.
inline bool SolverDiffers(double a, double b) {
    double d = a - b;
    if (d < 0) d = -d;
    return d > 1e-30 * SolverMin(a, b);
}

class CPathwaySolver {
public:
    static constexpr int kWindows = 5;
    static constexpr int kPoints = kLaplacePoints;

    // The solver keeps a reference to the run's output times (years); they must outlive it.
    explicit CPathwaySolver(const std::vector<int>& outputTimes);
    virtual ~CPathwaySolver() = default;

    // input (mass per interval) and velocity (pore water velocity, m/s) hold one entry per output time, each for the
    // interval ending there (the first from year 0); the input mass of an interval enters at a constant rate over it,
    // and output gets the mass leaving the layer during each interval (0 where input or velocity has no entry).
    // Allocates nothing once Reserve has run and output has the right size; output may be input itself.
    // `after`: the rest of the chain the output passes through, whose far edge by the end of the run
    // the solution in time resolves as well as its own.
    void Apply(const std::vector<double>& input, std::vector<double>& output, const std::vector<double>& velocity,
               const SolverLayer& layer, const Downstream& after = {});

    void Reset();
    // Room for the finest grids of the solution in time; a run makes it once it sizes its tables.
    void Reserve() { m_timeDomain.Reserve(); }
    // STOP, as the solution in time reads it (engine/StopSignal.h).
    void SetStop(const CStopSignal* stop) { m_timeDomain.SetStop(stop); }
    void SetPoll(CStopPoll* poll) { m_timeDomain.SetPoll(poll); }
    // Takes the other solver's transforms of the output times, which depend on those times
    // alone, so that a solver on another thread need not make them again. Shared, they are
    // never changed: a solver that meets other times makes new ones.
    void ShareSchedule(const CPathwaySolver& other) { m_schedule = other.m_schedule; }

private:
    using Row = std::array<Complex, kPoints>;

    // A set of interval indices, for tracing which window rows hold which input changes.
    struct StepSet {
        static constexpr size_t kCapacity = 128;
        std::array<unsigned long long, 2> m_bits{};
        void Add(size_t i) { m_bits[i / 64] |= 1ULL << (i % 64); }
        bool Has(size_t i) const { return (m_bits[i / 64] >> (i % 64) & 1) != 0; }
        StepSet& operator|=(const StepSet& o) {
            m_bits[0] |= o.m_bits[0];
            m_bits[1] |= o.m_bits[1];
            return *this;
        }
    };

    // Transfer functions by the interval where their velocity began, kept for the next Apply
    // of the same layer and output times: the sub-layers of a zone share them. Made only for
    // the intervals that need one.
    struct TransferMemo {
        unsigned long long m_layer = 0;  // the m_layerGeneration it was made for
        double m_velocity = 0;
        unsigned m_made = 0;  // windows made, one bit each
        std::array<Row, kWindows> m_rows{};
    };

    // The time stepping of Apply. The tracing pass moves sets of input changes where the
    // solving pass moves values, and so learns which input changes each window ever shows to
    // an inversion; the solving pass leaves out the others, which changes no value it reads.
    // Both take the intervals' rates and changes from m_rates and m_changes.
    template <bool Tracing>
    void Run(std::vector<double>& output, const std::vector<double>& velocity, size_t steps);
    // The transfer functions of the windows given at m_transferVelocity, into m_transfer.
    void ComputeTransferFunction(unsigned windows);
    // Adds a change of the input rate at the start of interval `step` to every window.
    template <bool Tracing>
    void AddInputChange(double amount, size_t step);
    template <bool Tracing>
    void AdvanceWindows(double t);
    // Mass that leaves during interval `step` (its end is the current time).
    template <bool Tracing>
    double InvertFlux(size_t step);

    // What the windows need at each output interval, which depends only on the output times:
    // the transforms of a rate step at the interval's start and of the integral over it, and
    // the inversion point and scale of each window at the interval's end.
    struct Schedule {
        std::vector<int> times;
        std::vector<std::array<Row, kWindows>> stepShape;  // exp(-s tau) / s at the start
        std::vector<std::array<Row, kWindows>> fluxShape;  // (1 - exp(-s dt)) / s
        std::vector<std::array<Complex, kWindows>> point;  // exp(i pi tau / T) at the end
        std::vector<std::array<double, kWindows>> scale;   // exp(gamma tau) / T at the end
        std::vector<int> lastWindow;                       // windows 0 .. lastWindow are read
    };

    void BuildLaplaceGrid();
    void BuildSchedule();

    const std::vector<int>& m_outputTimes;

    SolverLayer m_layer;
    double m_velocity = 0;  // of the interval being stepped, m/s

    double m_tolerance;
    int m_windowCount;

    // Per window.
    std::array<double, kWindows> m_windowLength{};
    std::array<double, kWindows> m_period{};
    std::array<double, kWindows> m_gamma{};
    std::array<double, kWindows> m_start{};
    std::array<bool, kWindows> m_handOver{};
    std::array<int, kWindows> m_advances{};
    std::array<Row, kWindows> m_s{};
    std::array<Row, kWindows> m_inverseS{};  // 1 / s
    std::array<Row, kWindows> m_shift{};     // exp(s t_k / 2), the move to the next start
    std::array<Row, kWindows> m_current{};   // X
    std::array<Row, kWindows> m_carried{};   // Y
    std::array<Row, kWindows> m_newest{};    // Z
    std::array<Row, kWindows> m_older{};     // W

    // Values handed to the inversion.
    Row m_values{};

    // The input changes each row holds, while tracing, and those each window shows.
    std::array<StepSet, kWindows> m_currentSet{}, m_carriedSet{}, m_newestSet{}, m_olderSet{};
    std::array<StepSet, kWindows> m_shown{};
    // Traces of the last few patterns of changes, which the layers of a pathway take in turn.
    struct Trace {
        bool m_valid = false;
        std::vector<char> m_changes;
        std::array<StepSet, kWindows> m_shown{};
    };
    static constexpr size_t kTraces = 4;
    std::array<Trace, kTraces> m_traces;
    size_t m_nextTrace = 0;
    const Trace* m_trace = nullptr;  // the trace of this Apply; none: every window shows every change
    std::vector<double> m_rates;     // input rate of each interval
    std::vector<char> m_changes;     // whether interval i changes the rate the layer carries

    std::shared_ptr<Schedule> m_schedule;  // remade in place while no other solver shares it

    // Time stepping.
    double m_time = 0;
    double m_previousRate = 0;  // the input rate superposed so far
    int m_activeWindows = 0;
    bool m_pending = false;       // some input has entered
    bool m_transferStale = true;  // the velocity changed since the transfer function was made
    double m_lastVelocity = -1;
    double m_transferVelocity = 0;  // the velocity of the transfer function
    size_t m_velocityStart = 0;     // the interval where the velocity began
    TransferMemo* m_transfer = nullptr;
    std::vector<TransferMemo> m_memo;
    CTimeDomainLayer m_timeDomain;                   // for a layer whose velocity changes
    std::vector<double> m_ends;                      // of the intervals, s
    std::vector<double> m_prefix;                    // the steady layer's output before the velocity first changes
    std::vector<int> m_memoSlot;                     // by interval, the index in m_memo, or -1
    unsigned long long m_layerGeneration = 1;        // changes with the layer or the output times
    decltype(Members(SolverLayer{})) m_memoLayer{};  // of the layer they were made for
};
