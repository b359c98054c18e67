#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Units.h"
#include "engine/PathwaySolver.h"
#include "tests/engine/SolverReference.h"
#include "tests/engine/TimeDomainReference.h"

namespace {

using namespace solver_test;

// The default years with the years of the changes below.
std::vector<int> Times() {
    std::vector<int> times = DefaultOutputTimes();
    for (int t : {20, 50}) times.insert(std::upper_bound(times.begin(), times.end(), t), t);
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// The layer the cases share: 1 m, dispersivity 0.1 m, 1e-8 m/s before any change.
constexpr double kVelocity = 1e-8;
TimeDomainLayer Layer1m(double retardation, double halfLifeYears) {
    return {1, 0.1, halfLifeYears > 0 ? 0.6931471806 / (halfLifeYears * kSecondsPerYear) : 0, retardation};
}

std::vector<double> Solve(CPathwaySolver& solver, const std::vector<double>& input, const std::vector<double>& velocity,
                          const TimeDomainLayer& m) {
    std::vector<double> output;
    solver.Apply(input, output, velocity,
                 SolverLayer{.m_length = m.length,
                             .m_dispersivity = m.dispersivity,
                             .m_decay = m.decay,
                             .m_retardation = m.retardation});
    return output;
}

std::vector<double> Solve(const std::vector<int>& times, const std::vector<double>& input,
                          const std::vector<double>& velocity, const TimeDomainLayer& m) {
    CPathwaySolver solver(times);
    return Solve(solver, input, velocity, m);
}

// A history of the inflow rate and the velocity by year: each value holds for the intervals
// ending after `from` (years).
struct Change {
    int from;
    double rate;      // inflow per second
    double velocity;  // m/s
};

void Fill(const std::vector<int>& times, const std::vector<Change>& changes, std::vector<double>& input,
          std::vector<double>& velocity) {
    input.assign(times.size(), 0.0);
    velocity.assign(times.size(), 0.0);
    for (size_t i = 1; i < times.size(); ++i) {
        for (const Change& c : changes) {
            if (times[i] <= c.from) continue;
            input[i] = c.rate * Interval(times, i);
            velocity[i] = c.velocity;
        }
    }
}

double Sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

// Largest difference of the interval means over the reference's largest interval mean.
double WorstOfPeak(const std::vector<int>& times, const std::vector<double>& output,
                   const std::vector<long double>& expected, int* worstYear) {
    long double peak = 0, worst = 0;
    for (size_t i = 1; i < times.size(); ++i) peak = std::max(peak, expected[i] / Interval(times, i));
    for (size_t i = 1; i < times.size(); ++i) {
        const long double d = std::fabs(output[i] - expected[i]) / Interval(times, i);
        if (d > worst) {
            worst = d;
            *worstYear = times[i];
        }
    }
    return static_cast<double>(worst / peak);
}

struct TotalCase {
    const char* name;
    std::vector<Change> changes;
    double expected;  // out / in by year 20000, from a converged time-domain solution
};

class MovingTotalTest : public testing::TestWithParam<TotalCase> {};

// When the water slows down the layer cannot give out more than it was given.
TEST_P(MovingTotalTest, OutflowByTheEndMatchesExact) {
    const TotalCase& c = GetParam();
    const std::vector<int> times = Times();
    std::vector<double> input, velocity;
    Fill(times, c.changes, input, velocity);
    const std::vector<double> output = Solve(times, input, velocity, Layer1m(1, 0));
    EXPECT_NEAR(Sum(output) / Sum(input), c.expected, 0.01 * c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovingTotalTest,
    testing::Values(TotalCase{"Capped", {{0, 1, kVelocity}, {20, 1e-3, kVelocity}}, 0.9999},
                    TotalCase{"CappedSlower", {{0, 1, kVelocity}, {20, 1e-3, 0.1 * kVelocity}}, 0.9992},
                    TotalCase{"CappedNearlyStill", {{0, 1, kVelocity}, {20, 1e-3, 1e-3 * kVelocity}}, 0.9187},
                    TotalCase{"StillBetweenFlows", {{0, 1, kVelocity}, {100, 0, 0}, {300, 0, kVelocity}}, 1.0}),
    [](const testing::TestParamInfo<TotalCase>& p) { return std::string(p.param.name); });

struct IntervalCase {
    const char* name;
    std::vector<Change> changes;
    bool alternate;  // the velocity x1.3 and x0.7 in turn every interval from year 1 on
};

struct Decay {
    const char* name;
    double retardation;
    double halfLifeYears;
};

class MovingIntervalTest : public testing::TestWithParam<std::tuple<IntervalCase, Decay>> {};

// Every interval's outflow against the time-domain solution.
TEST_P(MovingIntervalTest, MatchesTheTimeDomainSolution) {
    const IntervalCase& c = std::get<0>(GetParam());
    const Decay& d = std::get<1>(GetParam());
    const std::vector<int> times = Times();
    std::vector<double> input, velocity;
    Fill(times, c.changes, input, velocity);
    if (c.alternate)
        for (size_t i = 2; i < times.size(); ++i) velocity[i] *= i % 2 ? 1.3 : 0.7;
    const TimeDomainLayer layer = Layer1m(d.retardation, d.halfLifeYears);
    const std::vector<double> output = Solve(times, input, velocity, layer);
    const std::vector<long double> expected = TimeDomainOutflow(times, input, velocity, layer).outflow;
    int year = 0;
    EXPECT_LE(WorstOfPeak(times, output, expected, &year), 0.02) << "year " << year;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovingIntervalTest,
    testing::Combine(testing::Values(IntervalCase{"Slower", {{0, 1, kVelocity}, {50, 1, 0.1 * kVelocity}}, false},
                                     IntervalCase{"Faster", {{0, 1, kVelocity}, {50, 1, 10 * kVelocity}}, false},
                                     IntervalCase{"Alternating", {{0, 1, kVelocity}}, true},
                                     IntervalCase{
                                         "CappedSlower", {{0, 1, kVelocity}, {20, 1e-3, 0.1 * kVelocity}}, false}),
                     testing::Values(Decay{"NoDecay", 1, 0}, Decay{"HalfLife100", 2, 100}, Decay{"HalfLife10", 2, 10})),
    [](const testing::TestParamInfo<std::tuple<IntervalCase, Decay>>& p) {
        return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name;
    });

// A velocity rising tenfold flushes what the layer holds: the total by the end is the
// exact one.
TEST(MovingLayerTest, RiseUnderConstantInflowKeepsTheTotal) {
    const std::vector<int> times = Times();
    std::vector<double> input, velocity;
    Fill(times, {{0, 1, kVelocity}, {50, 1, 10 * kVelocity}}, input, velocity);
    const TimeDomainLayer layer = Layer1m(1, 0);
    const std::vector<long double> expected = TimeDomainOutflow(times, input, velocity, layer).outflow;
    long double total = 0;
    for (long double m : expected) total += m;
    EXPECT_NEAR(Sum(Solve(times, input, velocity, layer)) / static_cast<double>(total), 1.0, 0.01);
}

// Without flow only molecular diffusion moves anything: next to nothing leaves, and what enters
// meanwhile waits at the inlet until the water moves again.
TEST(MovingLayerTest, StillIntervalsHoldTheirContent) {
    const std::vector<int> times = Times();
    for (double stillRate : {0.0, 1.0}) {
        std::vector<double> input, velocity;
        Fill(times, {{0, 1, kVelocity}, {100, stillRate, 0}, {300, 0, kVelocity}}, input, velocity);
        const std::vector<double> output = Solve(times, input, velocity, Layer1m(1, 0));
        for (size_t i = 0; i < times.size(); ++i) {
            if (velocity[i] != 0) continue;
            // The flowing layer passed 1 a year; diffusion alone carries less than 1e-4 of it.
            const double years = times[i] - (i > 0 ? times[i - 1] : 0);
            EXPECT_LE(output[i], 1e-4 * years) << "year " << times[i];
        }
        EXPECT_NEAR(Sum(output) / Sum(input), 1.0, 5e-3) << stillRate;
    }
}

struct ChainCase {
    const char* name;
    double length;
    double dispersivity;
    double velocity;
};

class MovingChainTest : public testing::TestWithParam<ChainCase> {};

// Five layers of L/5 in series make one layer of L under a slowing flow too. Short sub-layers
// lose what passing interval masses loses, so they are held to the time-domain chain of the
// same interval masses.
TEST_P(MovingChainTest, FiveSubLayersMatchOneLayer) {
    const ChainCase& c = GetParam();
    const std::vector<int> times = Times();
    std::vector<double> input, velocity;
    Fill(times, {{0, 1, c.velocity}, {50, 1, 0.1 * c.velocity}}, input, velocity);
    const TimeDomainLayer whole{c.length, c.dispersivity, 0, 1};
    TimeDomainLayer part = whole;
    part.length /= 5;
    std::vector<double> chain = input;
    CPathwaySolver solver(times);
    for (int k = 0; k < 5; ++k) chain = Solve(solver, chain, velocity, part);
    const double subLayerYears = part.length / c.velocity / kSecondsPerYear;
    std::vector<long double> expected;
    if (subLayerYears > 5) {
        expected = TimeDomainOutflow(times, input, velocity, whole).outflow;
    } else {
        std::vector<double> passed = input;
        for (int k = 0; k < 5; ++k) {
            expected = TimeDomainOutflow(times, passed, velocity, part).outflow;
            for (size_t i = 0; i < times.size(); ++i) passed[i] = static_cast<double>(expected[i]);
        }
    }
    int year = 0;
    EXPECT_LE(WorstOfPeak(times, chain, expected, &year), 0.02) << "year " << year;
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingChainTest,
                         testing::Values(ChainCase{"Long", 5, 0.5, 3e-9}, ChainCase{"Short", 1, 0.1, kVelocity}),
                         [](const testing::TestParamInfo<ChainCase>& p) { return std::string(p.param.name); });

}  // namespace
