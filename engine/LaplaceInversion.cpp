/*
 * Turns the samples into continued fraction coefficients, evaluates the fraction at z by forward
 * recurrence and keeps the scaled real part.
 */
#include "engine/LaplaceInversion.h"

#include <algorithm>

double InvertWindow(const std::array<Complex, kLaplacePoints>& values, const Complex& z, double scale) {
    if (std::all_of(values.begin(), values.end(), [](const Complex& v) { return IsNearZero(v); })) return 0;
    std::array<Complex, kLaplacePoints> d;
    const int coefficients = QuotientDifference(values.data(), d.data());

    // Three-term recurrences of the continued fraction at z, no tail correction.
    Complex aPrev(0), bPrev(1);
    // With these starting values, two coefficients give d0 / (1 + d1 z).
    Complex aCur = d[0], bCur(1);
    for (int n = 1; n < coefficients; ++n) {
        const Complex dz = Multiply(d[n], z);
        const Complex aNext = aCur + Multiply(dz, aPrev);
        const Complex bNext = bCur + Multiply(dz, bPrev);
        aPrev = aCur;
        bPrev = bCur;
        aCur = aNext;
        bCur = bNext;
    }
    // A vanishing denominator gives 0 instead of a quotient without meaning.
    if (IsNearZero(bCur)) return 0;
    return scale * Divide(aCur, bCur).real();
}
