#pragma once
// Error function of the lateral spreading: the three-term rational approximation
// (Abramowitz and Stegun 7.1.25, |error| <= 2.5e-5). The results depend on this very
// approximation, so std::erf must not replace it.
double Erf(double x);
