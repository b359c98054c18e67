#pragma once
// Sums that grow by the same term many times over.

// x after n additions of h (x += h, n times), each rounded as the loop would round it, but in
// a few steps per power of two that x passes instead of n.
double AddRepeatedly(double x, double h, long long n);
