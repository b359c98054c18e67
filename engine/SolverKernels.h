#pragma once
// The pathway solver's inner loops over the Laplace points, each in a vectorised form (AVX2 where
// the processor has it, else lanes of the compiler's vector types) and a scalar one that does the
// same operations point by point; the two give the same bits.
#include <algorithm>
#include <cmath>
#include <complex>

using Complex = std::complex<double>;

enum class KernelSet { Vectorised, Scalar };

// Which kernels every solver of the process takes; vectorised unless a test chooses otherwise.
void SelectKernels(KernelSet set);
KernelSet SelectedKernels();

// Laplace points of a window, and the most points one call of the transfer-function kernels takes.
constexpr int kLaplacePoints = 31;
constexpr int kKernelPoints = 5 * kLaplacePoints;

// h := hypot(x, y) for count points.
void Moduli(const double* x, const double* y, int count, double* h);
// x, y := lb (1 + q) with q = -sqrt(x + i y) where its real part reaches 1, else +sqrt(x + i y);
// h holds the moduli and every x is positive. count <= kKernelPoints.
void RootStage(double* x, double* y, const double* h, int count, double lb);
// The quotient-difference coefficients d of the kLaplacePoints values a, to the first row that holds
// a stop; returns how many d holds.
int QuotientDifference(const Complex* a, Complex* d);

// Smith's quotient in the order the library takes it, so the result is the same to the bit;
// the library's own routine, with its scaling and its recovery of infinities, stays for the
// values outside the ordinary range.
inline Complex Divide(const Complex& num, const Complex& den) {
    const double a = num.real(), b = num.imag(), c = den.real(), d = den.imag();
    const double big = std::max(std::max(std::fabs(a), std::fabs(b)), std::max(std::fabs(c), std::fabs(d)));
    const double smallDen = std::max(std::fabs(c), std::fabs(d));
    if (big < 1e150 && smallDen > 1e-150 && !(a != 0 && std::fabs(a) < 1e-150) && !(b != 0 && std::fabs(b) < 1e-150)) {
        double x, y;
        if (std::fabs(c) < std::fabs(d)) {
            const double ratio = c / d, denom = (c * ratio) + d;
            if (std::fabs(ratio) > 1e-300) {
                x = ((a * ratio) + b) / denom;
                y = ((b * ratio) - a) / denom;
                return {x, y};
            }
        } else {
            const double ratio = d / c, denom = (d * ratio) + c;
            if (std::fabs(ratio) > 1e-300) {
                x = ((b * ratio) + a) / denom;
                y = (b - (a * ratio)) / denom;
                return {x, y};
            }
        }
    }
    return num / den;
}

inline Complex Multiply(const Complex& a, const Complex& b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
