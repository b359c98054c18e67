#pragma once
// Small numeric helpers of the engine.
#include <cmath>

inline double EngineMax(double a, double b) { return a > b ? a : b; }
inline double EngineMin(double a, double b) { return a < b ? a : b; }
// |a - b| > min(a, b) x tol, strictly.
inline bool DiffersRelatively(double a, double b, double tol) {
    return std::fabs(a - b) > EngineMin(a, b) * tol;
}
// |a - b| > tol, strictly.
inline bool DiffersAbsolutely(double a, double b, double tol) { return std::fabs(a - b) > tol; }

// a / b, or 0 when b is 0 or the quotient is not finite: a division by a zero leakage, area,
// flow or porosity gives 0, so no NaN reaches the results.
inline double SafeQuotient(double a, double b) {
    if (b == 0) return 0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0;
}
