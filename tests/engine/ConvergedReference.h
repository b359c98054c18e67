#pragma once
// A second time-domain solution of one transport layer, in long double, whose cells and steps
// follow from the resolution the layer needs, so that it converges at any Peclet number:
//     R c_t = D(t) c_xx - v(t) c_x - lambda R c,   D(t) = aL v(t) + 1e-12 m2/s,
// on x >= 0, the total flux J = v c - D c_x entering at x = 0 being the inflow rate, and the
// outflow the net flux through x = L.
//
// Cells in [0, L]: uniform, of the smallest of L / 40; D / v at the fastest flow (cell Peclet
// number at most 1, so central differences stay monotone); a tenth of the front's width
// sqrt(2 D L / v) there; a tenth of the decay length l = 2 D / (sqrt(v^2 + 4 D lambda R) - v)
// there, finer the more decay lengths L spans (the profile's error grows with L / l); graded by
// 5 % a cell from a tenth of the shortest decay length of any velocity at the inlet, where a
// slower flow's steeper profile lies. Beyond L they grow by 10 % a cell (within the same Peclet
// bound) over 20 dispersion lengths D / v, or eight diffusive spreads if those reach less far.
// Time: Crank-Nicolson after two implicit Euler steps; after every change of inflow or velocity
// the steps start at a quarter of a cell's time scale and grow by 15 % a step, no longer than a
// 24th of the time a front takes to spread at L until it has passed, nor than a 24th of the
// interval. refinement r splits every cell into r and divides every step by r (the growth
// becomes 1.15^(1/r)): the reference converges at second order, so the difference between
// refinements r and 2 r estimates its error.
#include <cstddef>
#include <string>
#include <vector>

#include "tests/engine/TimeDomainReference.h"

namespace solver_test {

struct ConvergedResult {
    std::vector<long double> outflow;  // mass through x = L in each output interval
    long double inflow = 0, content = 0, decayed = 0;
    size_t cells = 0, steps = 0;
};

// times: the intervals' ends in years, the first starting at year 0; input: mass entering in
// each interval at a constant rate; velocity: m/s of each interval (0 for none).
ConvergedResult ConvergedOutflow(const std::vector<int>& times, const std::vector<double>& input,
                                 const std::vector<double>& velocity, const TimeDomainLayer& layer, int refinement = 1);

// Upper bounds of the part of all inflow that can pass x = L by the last time (see the .cpp):
// from the largest velocity and dispersion of the history alone, and from those and the inflow.
long double PassageBound(const std::vector<int>& times, const std::vector<double>& velocity,
                         const TimeDomainLayer& layer);
long double OutflowBound(const std::vector<int>& times, const std::vector<double>& input,
                         const std::vector<double>& velocity, const TimeDomainLayer& layer);

// The outlet value after a unit step of the inflow rate under a steady velocity v at time 0
// (tau in seconds), written so that no exponential overflows however sharp the front:
// exp(a) erfc(b) is taken as exp(a - b^2) erfcx(b) for b > 0.
long double StableStepResponse(long double length, long double v, long double dispersivity, long double decay,
                               long double retardation, long double tau);

// Its mean over the interval (from, to] (seconds), by adaptive Simpson's rule.
long double StableMeanStepResponse(long double length, long double v, long double dispersivity, long double decay,
                                   long double retardation, long double from, long double to);

std::string Describe(const TimeDomainLayer& layer);

}  // namespace solver_test
