#pragma once
// Small numeric helpers of the engine.
#include <cmath>

// |a - b| > min(a, b) x tol, strictly.
inline bool DiffersRelatively(double a, double b, double tol) { return std::fabs(a - b) > (a < b ? a : b) * tol; }

// a / b, or 0 when b is 0 or the quotient of two finite numbers overflows: a division by a
// zero leakage, area, flow or porosity gives 0. A numerator or denominator that is not finite
// gives what IEEE division gives, so a value that went wrong before fails the run where it is
// spooled instead of becoming 0.
inline double SafeQuotient(double a, double b) {
    if (b == 0) return 0;
    const double q = a / b;
    return std::isfinite(q) || !std::isfinite(a) || !std::isfinite(b) ? q : 0;
}
