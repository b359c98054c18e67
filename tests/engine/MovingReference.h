#pragma once
// The exact interval outflows of one layer under a velocity that changes from interval to
// interval, by quadrature in long double. The layer is solved in the water's movement:
// tau = integral of v / vmax dt, with D held at aL vmax + 1e-12, so that an inflow parcel
// entering at time u leaves at time t with the density of the no-decay column at vmax taken
// at tau(t) - tau(u), and decays by exp(-lambda (t - u)).
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/engine/SolverReference.h"

namespace solver_test {

struct MovingLayer {
    double length;        // m
    double dispersivity;  // m
    double decay;         // 1/s
    double retardation;
};

// Mass leaving in each interval for `input` (mass per interval, entering at a constant rate)
// and `velocity` (m/s per interval); intervals without flow must carry no input.
inline std::vector<long double> MovingOutflow(const std::vector<int>& times, const std::vector<double>& input,
                                              const std::vector<double>& velocity, const MovingLayer& m) {
    const size_t n = times.size();
    double vmax = 0;
    for (double v : velocity) vmax = std::max(vmax, v);
    std::vector<long double> r(n), dt(n), dtau(n), tauEnd(n), tEnd(n);
    long double tau = 0;
    for (size_t i = 0; i < n; ++i) {
        dt[i] = Interval(times, i);
        r[i] = velocity[i] > 0 ? static_cast<long double>(velocity[i]) / vmax : 0;
        dtau[i] = r[i] * dt[i];
        tau += dtau[i];
        tauEnd[i] = tau;
        tEnd[i] = static_cast<long double>(times[i]) * kYear;
    }
    const Layer column{m.length, vmax, m.dispersivity, 0, m.retardation};
    const long double lambda = m.decay;
    const long double transit = m.retardation * m.length / vmax;
    std::vector<long double> out(n, 0.0L);
    for (size_t j = 0; j < n; ++j) {
        if (!(input[j] > 0) || !(dt[j] > 0) || r[j] == 0) continue;
        const long double ratePerTau = input[j] / dt[j] / r[j];
        const long double muJ = lambda / r[j];
        const long double startJ = tauEnd[j] - dtau[j];
        for (size_t i = j; i < n; ++i) {
            if (r[i] == 0 || !(dtau[i] > 0)) continue;
            const long double muI = lambda / r[i];
            const long double startI = tauEnd[i] - dtau[i];
            long double integrand_scale = 1;
            if (i > j) integrand_scale = std::exp(-lambda * (tEnd[i] - dt[i] - tEnd[j]));
            // x = tau(t) - tau(u); inner(x) integrates the decay over the t that go with it.
            auto inner = [&](long double x) -> long double {
                if (i == j) {
                    const long double len = dtau[i] - x;
                    return len > 0 ? len * std::exp(-muI * x) : 0.0L;
                }
                const long double gap = x - (startI - tauEnd[j]);  // >= 0
                const long double lo = std::max(0.0L, startJ + x - startI);
                const long double hi = std::min(dtau[i], tauEnd[j] + x - startI);
                if (!(hi > lo)) return 0.0L;
                const long double a = -muJ * (gap - lo) - muI * lo;
                const long double d = muJ - muI;
                if (std::fabs(d * (hi - lo)) < 1e-12L) return std::exp(a) * (hi - lo);
                return std::exp(a) * std::expm1(d * (hi - lo)) / d;
            };
            auto f = [&](long double x) { return ImpulseResponse(column, x) * inner(x); };
            const long double xLo = i == j ? 0.0L : startI - tauEnd[j];
            const long double xHi = tauEnd[i] - startJ;
            std::vector<long double> cuts{xLo, xHi};
            if (i > j) {
                cuts.push_back(startI - startJ);
                cuts.push_back(tauEnd[i] - tauEnd[j]);
            }
            // Around the arrival, so that no narrow peak falls between the first nodes.
            for (long double k : {0.05L, 0.1L, 0.2L, 0.3L, 0.5L, 0.7L, 0.85L, 1.0L, 1.2L, 1.5L, 2.0L, 3.0L, 5.0L, 10.0L,
                                  30.0L, 100.0L, 1000.0L})
                cuts.push_back(k * transit);
            std::sort(cuts.begin(), cuts.end());
            long double sum = 0;
            const long double tolerance = 1e-12L * std::min(dtau[i], dtau[j]);
            for (size_t c = 0; c + 1 < cuts.size(); ++c) {
                const long double a = std::max(cuts[c], xLo), b = std::min(cuts[c + 1], xHi);
                if (b > a) sum += Integral(f, a, b, tolerance);
            }
            out[i] += ratePerTau * integrand_scale * sum;
        }
    }
    return out;
}

}  // namespace solver_test
