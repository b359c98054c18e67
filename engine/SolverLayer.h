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

// The rest of a chain that a layer's output passes through on its way to the chain's end: the
// mean time it takes and the variance of that time.
struct Downstream {
    double m_delay = 0;     // s
    double m_variance = 0;  // s^2
};

inline Downstream operator+(const Downstream& a, const Downstream& b) {
    return {a.m_delay + b.m_delay, a.m_variance + b.m_variance};
}

// A layer's part of a chain at its mean velocity u over the run: L R / u and 2 D L R^2 / u^3,
// D = aL u + kDiffusionFloor. A layer with no flow at all passes nothing on in any time.
inline Downstream Passage(const SolverLayer& layer, double u) {
    if (!(layer.m_length > 0)) return {};
    if (!(u > 0) || !(u < 1e300)) return {std::numeric_limits<double>::infinity(), 0};
    const double r = layer.m_retardation;
    const double d = (layer.m_dispersivity > 0 ? layer.m_dispersivity : 0) * u + kDiffusionFloor;
    return {layer.m_length * r / u, 2 * d * layer.m_length * r * r / (u * u * u)};
}

// The same at the mean of `velocity` over intervals ending at `ends`.
inline Downstream Passage(const SolverLayer& layer, const std::vector<double>& velocity,
                          const std::vector<double>& ends, size_t steps) {
    double moved = 0, start = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double span = ends[i] - start > 0 ? ends[i] - start : 0;
        start = ends[i];
        moved += (velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0) * span;
    }
    return Passage(layer, start > 0 ? moved / start : 0);
}

// Below this part of what entered, estimated to have left the chain's end by the end of the run,
// the far edge there is not refined for.
constexpr double kFarEdgeOfInterest = 1e-6;

// How many spreads the inflow of a layer is still short of the end of its chain by the end of
// `steps` intervals: s such that a Gaussian front, Q(s) = erfc(s / sqrt 2) / 2, passes the part
// of the inflow that the inflow's own fronts together are estimated to pass. The front of an
// interval's inflow is at L - integral of v / R dt from then on, with the spread
// sqrt(2 integral of D / R dt); the rest of the chain adds its delay and variance, by the time
// the layer's mean front speed takes. Without a chain of interest beyond, the layer's own.
inline double SpreadsShort(const SolverLayer& layer, const std::vector<double>& input,
                           const std::vector<double>& velocity, const std::vector<double>& ends, size_t steps,
                           const Downstream& after = {}) {
    const double a = layer.m_dispersivity > 0 ? layer.m_dispersivity : 0, r = layer.m_retardation;
    double travel = 0, spread = 0, total = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double span = ends[i] - (i > 0 ? ends[i - 1] : 0);
        if (!(span > 0)) continue;
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        travel += v / r * span;
        spread += (a * v + kDiffusionFloor) * span;
    }
    const double whole = steps > 0 ? ends[steps - 1] : 0;
    if (!(spread > 0) || !(whole > 0)) return 0;
    const double speed = travel / whole;
    const bool chained = after.m_delay > 0 && speed > 0;
    // The parts that the inflow of each interval passes, from the last interval back.
    double own = 0, chain = 0, fromHere = 0, spreadHere = 0;
    for (size_t k = steps; k-- > 0;) {
        const double span = ends[k] - (k > 0 ? ends[k - 1] : 0);
        if (!(span > 0)) continue;
        const double v = velocity[k] > 0 && velocity[k] < 1e300 ? velocity[k] : 0;
        // From the middle of the interval on.
        const double x = fromHere + v / r * span / 2, s2 = spreadHere + (a * v + kDiffusionFloor) * span / 2;
        fromHere += v / r * span;
        spreadHere += (a * v + kDiffusionFloor) * span;
        const double m = input[k] > 0 && input[k] < 1e300 ? input[k] : 0;
        if (m == 0) continue;
        total += m;
        const double width = std::sqrt(2 * s2 / r);
        own += m * std::erfc((layer.m_length - x) / width / std::sqrt(2.0)) / 2;
        if (chained) {
            const double late = (layer.m_length - x) / speed + after.m_delay;
            const double sd = std::sqrt(width * width / (speed * speed) + after.m_variance);
            chain += m * std::erfc(late / sd / std::sqrt(2.0)) / 2;
        }
    }
    if (!(total > 0)) {
        // Nothing enters: the front of an inflow at the start.
        return (layer.m_length - travel) / std::sqrt(2 * spread / r);
    }
    // Q(s) = part, by bisection: Q falls monotonically.
    auto spreads = [](double part) {
        if (!(part > 0)) return std::numeric_limits<double>::infinity();
        if (part >= 1) return -std::numeric_limits<double>::infinity();
        double lo = -40, hi = 40;
        for (int i = 0; i < 64; ++i) {
            const double mid = (lo + hi) / 2;
            (std::erfc(mid / std::sqrt(2.0)) / 2 > part ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    const double alone = spreads(own / total);
    // Fronts in time are a coarse estimate where diffusion outruns the water: never less than
    // the layer's own.
    return chained && chain >= kFarEdgeOfInterest * total ? std::max(alone, spreads(chain / total)) : alone;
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
