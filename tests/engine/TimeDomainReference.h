#pragma once
// A time-domain solution of one transport layer, independent of the pathway solver, in long
// double:
//     R c_t = D(t) c_xx - v(t) c_x - lambda R c,   D(t) = aL v(t) + 1e-12 m2/s,
// on x >= 0, the total flux J = v c - D c_x entering at x = 0 being the inflow rate, and the
// outflow the net flux through x = L. Finite volumes on a uniform grid over [0, L], continued
// downstream until the outflow boundary (no diffusive flux there) is out of reach of x = L;
// central differences; Crank-Nicolson in time, with two implicit Euler steps after each change
// of inflow or velocity so that the jump leaves no oscillation. After each change the steps
// start at a fraction of a cell's time scale and grow geometrically up to a sixteenth of the
// interval. The flux through L is taken with the same time weights as the cells' balance, so
// that what entered is exactly what left, what is left and what decayed.
#include <cstddef>
#include <vector>

namespace solver_test {

struct TimeDomainLayer {
    double length;        // L, m
    double dispersivity;  // aL, m
    double decay;         // lambda, 1/s
    double retardation;   // R
};

struct TimeDomainResult {
    std::vector<long double> outflow;  // mass through x = L in each output interval
    long double inflow = 0;            // mass that entered at x = 0
    long double content = 0;           // mass in [0, L] at the end
    long double decayed = 0;           // mass that decayed in [0, L]
    size_t cells = 0;                  // of the whole grid
    size_t steps = 0;
};

// input holds the mass entering in each output interval at a constant rate, velocity the pore
// water velocity of each (m/s, 0 for none); interval i ends at times[i] years, the first
// starts at year 0. refinement divides the cell size and every time step.
TimeDomainResult TimeDomainOutflow(const std::vector<int>& times, const std::vector<double>& input,
                                   const std::vector<double>& velocity, const TimeDomainLayer& layer,
                                   int refinement = 1);

}  // namespace solver_test
