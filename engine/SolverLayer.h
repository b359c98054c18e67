#pragma once
// The properties of one transport layer, which the pathway solver and the solution in time
// take alike, and the floors both apply.
#include <array>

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
