#pragma once
// The inversion of one window: the Fourier series method with the quotient-difference continued
// fraction of de Hoog, Knight and Stokes, taken at the kLaplacePoints points s_j = gamma + i j pi / T.
#include <array>

#include "engine/SolverKernels.h"

inline bool IsNearZero(const Complex& z) {
    return z.real() < 1e-60 && z.real() > -1e-60 && z.imag() < 1e-60 && z.imag() > -1e-60;
}

// f(tau) from the transform's values at the window's points, given z = exp(i pi tau / T) and
// scale = exp(gamma tau) / T; 0 where every value is near zero.
double InvertWindow(const std::array<Complex, kLaplacePoints>& values, const Complex& z, double scale);
