#pragma once
// Closed-form responses of a semi-infinite column (advection, dispersion, retardation and
// first-order decay in both phases) to compare the pathway solver with, in long double.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Units.h"

namespace solver_test {

struct Layer {
    double length;        // m
    double velocity;      // m/s
    double dispersivity;  // m
    double decay;         // 1/s
    double retardation;

    long double Dispersion() const { return static_cast<long double>(dispersivity) * velocity + 1e-12L; }
    long double W() const {
        const long double v = velocity, d = Dispersion();
        return v * std::sqrt(1 + 4 * retardation * static_cast<long double>(decay) * d / (v * v));
    }
};

// A layer of length 10 m with the given Peclet number and retardation, crossed in travelYears.
inline Layer MakeLayer(double peclet, double travelYears, double retardation, double halfLifeYears) {
    const double length = 10;
    const double decay = halfLifeYears > 0 ? 0.6931471806 / (halfLifeYears * kSecondsPerYear) : 0;
    return {length, retardation * length / (travelYears * kSecondsPerYear), length / peclet, decay, retardation};
}

// Outlet value after a unit step of the inlet at time 0 (tau in seconds).
inline long double StepResponse(const Layer& l, long double tau) {
    if (tau <= 0) return 0;
    const long double v = l.velocity, x = l.length, r = l.retardation, d = l.Dispersion(), w = l.W();
    const long double spread = 2 * std::sqrt(d * r * tau);
    return 0.5L * std::exp((v - w) * x / (2 * d)) * std::erfc((r * x - w * tau) / spread) +
           0.5L * std::exp((v + w) * x / (2 * d)) * std::erfc((r * x + w * tau) / spread);
}

// Limit of the step response for a long time.
inline long double Plateau(const Layer& l) {
    const long double v = l.velocity, d = l.Dispersion();
    return std::exp((v - l.W()) * l.length / (2 * d));
}

// Outlet value after a unit impulse at time 0 (per second).
inline long double ImpulseResponse(const Layer& l, long double tau) {
    if (tau <= 0) return 0;
    const long double v = l.velocity, x = l.length, r = l.retardation, d = l.Dispersion();
    const long double shift = r * x - v * tau;
    const long double pi = 3.141592653589793238462643383279503L;
    return x * std::sqrt(r / d) / (2 * std::sqrt(pi * tau * tau * tau)) *
           std::exp(-shift * shift / (4 * d * r * tau) - static_cast<long double>(l.decay) * tau);
}

namespace detail {
template <class F>
long double Simpson(F f, long double a, long double fa, long double b, long double fb, long double m, long double fm,
                    long double whole, long double tolerance, int depth) {
    const long double lm = (a + m) / 2, rm = (m + b) / 2;
    const long double flm = f(lm), frm = f(rm);
    const long double left = (m - a) / 6 * (fa + 4 * flm + fm), right = (b - m) / 6 * (fm + 4 * frm + fb);
    if (depth <= 0 || std::fabs(left + right - whole) <= 15 * tolerance)
        return left + right + (left + right - whole) / 15;
    return Simpson(f, a, fa, m, fm, lm, flm, left, tolerance / 2, depth - 1) +
           Simpson(f, m, fm, b, fb, rm, frm, right, tolerance / 2, depth - 1);
}
}  // namespace detail

// Integral of f over [a, b] by adaptive Simpson's rule to an absolute tolerance.
template <class F>
long double Integral(F f, long double a, long double b, long double tolerance) {
    if (!(b > a)) return 0;
    const long double m = (a + b) / 2, fa = f(a), fb = f(b), fm = f(m);
    return detail::Simpson(f, a, fa, b, fb, m, fm, (b - a) / 6 * (fa + 4 * fm + fb), tolerance, 40);
}

// Mean of the step response over the interval (from, to], times in seconds after the step:
// what the solver reports per second for a rate step.
inline long double MeanStepResponse(const Layer& l, long double from, long double to) {
    if (!(to > from)) return 0;
    const long double tolerance = 1e-11L * Plateau(l) * (to - from);
    return Integral([&l](long double t) { return StepResponse(l, t); }, from, to, tolerance) / (to - from);
}

// The run's default years: the detailed grid with the default slices 30, 100, 300, 1000.
inline std::vector<int> DefaultOutputTimes() {
    std::vector<int> times;
    for (int i = 0; i < 100; ++i) times.push_back(static_cast<int>(std::pow(20000.0, i / 100.0)));
    for (int t : {30, 100, 300, 1000, 20000, 0}) times.push_back(t);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// Length (s) of the output interval ending at output time i; the first runs from year 0.
inline double Interval(const std::vector<int>& times, size_t i) {
    return static_cast<double>(times[i] - (i == 0 ? 0 : times[i - 1])) * kSecondsPerYear;
}

}  // namespace solver_test
