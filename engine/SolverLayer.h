#pragma once
// The properties of one transport layer, which the pathway solver and the solution in time
// take alike, and the floors both apply.
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

// Molecular diffusion, m2/s, added to the dispersion aL v so that D > 0 at any velocity.
constexpr double kDiffusionFloor = 1e-12;
// Output below this mass per second counts as none.
constexpr double kOutputFloor = 1e-18;

struct SolverLayer {
    double m_length = 0;        // L, m
    double m_dispersivity = 0;  // aL, longitudinal dispersivity, m
    double m_decay = 0;         // lambda, first-order decay constant, 1/s
    double m_retardation = 1;   // R, retardation factor, dimensionless
};

// Every member in order. The binding names each one, so a member added to SolverLayer stops this
// compiling until it is added here, and so to all that compares layers by their members.
inline std::array<double, 4> Members(const SolverLayer& layer) {
    const auto& [length, dispersivity, decay, retardation] = layer;
    return {length, dispersivity, decay, retardation};
}

// The steady profile's decay rate k (1/m) at velocity v under dispersion d and decay rate
// lambda R: exp(-k x), k = 2 lambda R / (v + sqrt(v^2 + 4 d lambda R)); 1 / k is the decay length.
inline double DecayRate(double v, double d, double rate) { return 2 * rate / (v + std::sqrt(v * v + 4 * d * rate)); }

// How many spreads, sqrt(2 integral of D / R dt), the centre of a front that entered at the
// start, at L - integral of v / R dt, is still short of L by the end of `steps` intervals.
inline double SpreadsShort(const SolverLayer& layer, const std::vector<double>& velocity,
                           const std::vector<double>& ends, size_t steps) {
    const double a = layer.m_dispersivity > 0 ? layer.m_dispersivity : 0, r = layer.m_retardation;
    double travel = 0, spread = 0, start = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double span = ends[i] - start > 0 ? ends[i] - start : 0;
        start = ends[i];
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        travel += v / r * span;
        spread += (a * v + kDiffusionFloor) * span;
    }
    return spread > 0 ? (layer.m_length - travel) / std::sqrt(2 * spread / r) : 0;
}

// An outflow that moved by `delta` since the last look, and by `lastDelta` before that, has
// stopped changing next to `still`: by this change and by what a geometric approach would
// still add to it.
inline bool OutflowStill(double delta, double lastDelta, double still) {
    const double left = delta == 0          ? 0
                        : delta < lastDelta ? delta * delta / (lastDelta - delta)
                                            : std::numeric_limits<double>::infinity();
    return delta <= still && left <= still;
}
