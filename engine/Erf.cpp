/*
 * Fits the positive half only and mirrors it by sign, since the function is odd.
 */
#include "engine/Erf.h"

#include <cmath>

double Erf(double x) {
    const double sign = x < 0 ? -1.0 : 1.0;
    const double a = std::fabs(x);
    const double t = 1 / (1 + 0.47047 * a);
    const double poly = 0.3480242 * t - 0.0958798 * t * t + 0.7478556 * t * t * t;
    return sign * (1 - poly * std::exp(-a * a));
}
