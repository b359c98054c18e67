#pragma once
// Single layers under histories of inflow and velocity, shared by the solver's tests against the
// time-domain solution and by the tests of that solution itself.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "base/Units.h"
#include "tests/engine/SolverReference.h"
#include "tests/engine/TimeDomainReference.h"

namespace solver_test {

// The default years with the years of the changes below.
inline std::vector<int> HistoryTimes() {
    std::vector<int> times = DefaultOutputTimes();
    for (int t : {20, 50}) times.insert(std::upper_bound(times.begin(), times.end(), t), t);
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

inline double DecayForHalfLife(double years) { return years > 0 ? std::log(2.0) / (years * kSecondsPerYear) : 0; }

// From the interval ending after `from` (years) on, the inflow rate and the velocity are these
// multiples of the first ones.
struct HistoryChange {
    int from;
    double rate;
    double velocity;
};

// The velocity of the one interval ending at the first output time from `year` on is this
// multiple of what it would be.
struct HistorySingle {
    int year;
    double velocity;
};

struct HistoryCase {
    const char* name;
    TimeDomainLayer layer;
    double velocity;  // m/s at first; the inflow rate is 1 per second at first
    std::vector<HistoryChange> changes;
    std::vector<HistorySingle> singles;
    double alternate = 0;  // the velocity x(1 + alternate) and x(1 - alternate) in turn every interval
};

inline void FillHistory(const std::vector<int>& times, const HistoryCase& c, std::vector<double>& input,
                        std::vector<double>& velocity) {
    input.assign(times.size(), 0.0);
    velocity.assign(times.size(), 0.0);
    for (size_t i = 0; i < times.size(); ++i) {
        double rate = 1, factor = 1;
        for (const HistoryChange& change : c.changes) {
            if (times[i] <= change.from) continue;
            rate = change.rate;
            factor = change.velocity;
        }
        if (c.alternate != 0) factor *= i % 2 ? 1 + c.alternate : 1 - c.alternate;
        for (const HistorySingle& single : c.singles) {
            const auto at = std::lower_bound(times.begin(), times.end(), single.year);
            if (at - times.begin() == static_cast<std::ptrdiff_t>(i)) factor *= single.velocity;
        }
        input[i] = rate * Interval(times, i);
        velocity[i] = c.velocity * factor;
    }
}

inline TimeDomainLayer HistoryLayer(double length, double dispersivity, double retardation = 1,
                                    double halfLifeYears = 0) {
    return {length, dispersivity, DecayForHalfLife(halfLifeYears), retardation};
}

inline std::vector<HistoryCase> HistoryCases() {
    const TimeDomainLayer metre = HistoryLayer(1, 0.1);
    const TimeDomainLayer retarded = HistoryLayer(1, 0.1, 3, 50);
    const TimeDomainLayer fast = HistoryLayer(0.9, 0.5);
    const double cap = 1.0 / 230;
    return {
        {"SlowedAndCappedHundredfold", metre, 1e-10, {{20, 0.01, 0.01}}, {}},
        {"SlowedTenfold", metre, 1e-10, {{20, 1, 0.1}}, {}},
        {"RiseHundredfold", metre, 1e-8, {{50, 1, 100}}, {}},
        {"RiseThousandfold", metre, 1e-8, {{50, 1, 1000}}, {}},
        {"BurstHundredfold", metre, 1e-8, {}, {{30, 100}}},
        {"BurstThousandfold", metre, 1e-8, {}, {{30, 1000}}},
        {"FastWithStills", fast, 5.5e-7, {}, {{5, 0}, {12, 0}, {40, 0}, {150, 0}, {900, 0}, {5000, 0}}},
        {"Alternating90", metre, 1e-9, {}, {}, 0.9},
        {"Alternating70", metre, 1e-9, {}, {}, 0.7},
        {"RetardedDecayingCapped", retarded, 1e-8, {{20, 0, cap}}, {}},
        {"RetardedDecayingCappedMidway", retarded, 3e-9, {{20, 0, cap}}, {}},
        {"RetardedDecayingRiseFromCap", retarded, 1e-8, {{20, 0, cap}, {200, 0, 1}}, {}},
        {"RetardedDecayingRise", retarded, 1e-9, {{50, 1, 100}}, {}},
        {"Steady", metre, 1e-8, {}, {}},
        {"SteadyStopped", metre, 1e-8, {{20, 0, 1}}, {}},
        {"SteadyRetardedDecaying", retarded, 1e-9, {}, {}},
    };
}

inline std::string HistoryCaseName(const HistoryCase& c) { return c.name; }
inline void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

// Largest difference of the interval means over the largest interval mean of `expected`.
template <class A, class B>
double WorstOfPeak(const std::vector<int>& times, const std::vector<A>& output, const std::vector<B>& expected,
                   int* worstYear) {
    long double peak = 0, worst = 0;
    for (size_t i = 1; i < times.size(); ++i) {
        if (Interval(times, i) > 0) peak = std::max(peak, static_cast<long double>(expected[i]) / Interval(times, i));
    }
    for (size_t i = 1; i < times.size(); ++i) {
        if (!(Interval(times, i) > 0)) continue;
        const long double d =
            std::fabs(static_cast<long double>(output[i]) - static_cast<long double>(expected[i])) / Interval(times, i);
        if (d > worst) {
            worst = d;
            *worstYear = times[i];
        }
    }
    return static_cast<double>(worst / peak);
}

template <class T>
long double Total(const std::vector<T>& v) {
    long double s = 0;
    for (T x : v) s += x;
    return s;
}

}  // namespace solver_test
