#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "base/Units.h"
#include "engine/LaplaceInversion.h"
#include "engine/PathwaySolver.h"
#include "tests/engine/SolverReference.h"
#include "tests/engine/TimeDomainReference.h"

namespace {

using namespace solver_test;

// Input of a rate (per second) over the intervals ending at output time `from` and later, so
// from output time from - 1 on.
std::vector<double> RateFrom(const std::vector<int>& times, size_t from, double rate, std::vector<double> input = {}) {
    input.resize(times.size(), 0.0);
    for (size_t i = std::max<size_t>(from, 1); i < times.size(); ++i) input[i] = rate * Interval(times, i);
    return input;
}

SolverLayer Params(const Layer& l) {
    return {.m_length = l.length, .m_dispersivity = l.dispersivity, .m_decay = l.decay, .m_retardation = l.retardation};
}

std::vector<double> Solve(CPathwaySolver& solver, const std::vector<double>& input, const std::vector<double>& velocity,
                          const SolverLayer& layer) {
    std::vector<double> output;
    solver.Apply(input, output, velocity, layer);
    return output;
}

std::vector<double> Solve(CPathwaySolver& solver, const std::vector<double>& input, const std::vector<double>& velocity,
                          const Layer& l) {
    return Solve(solver, input, velocity, Params(l));
}

std::vector<double> Solve(const std::vector<int>& times, const std::vector<double>& input,
                          const std::vector<double>& velocity, const Layer& l) {
    CPathwaySolver solver(times);
    return Solve(solver, input, velocity, l);
}

// The solver reports the mass that leaves in each interval: its mean outflow rate times the interval.
double RateAt(const std::vector<int>& times, const std::vector<double>& output, size_t i) {
    return output[i] / Interval(times, i);
}

// Seconds from `origin` (an output time's index) to output time i.
long double Since(const std::vector<int>& times, size_t origin, size_t i) {
    return (times[i] - times[origin]) * (long double)kSecondsPerYear;
}

// Mean over interval i of the step response to a step at output time `origin`.
long double MeanStepAfter(const Layer& l, const std::vector<int>& times, size_t origin, size_t i) {
    return MeanStepResponse(l, Since(times, origin, i - 1), Since(times, origin, i));
}

struct StepSweep {
    const char* name;
    double peclet;
    double retardation;
    double halfLifeYears;  // 0: no decay
    std::vector<double> travelYears;
    double tolerance;  // of the plateau
};

class StepResponseTest : public testing::TestWithParam<StepSweep> {};

// A rate step entering at year 1 against the closed form, over every output interval.
TEST_P(StepResponseTest, MatchesClosedForm) {
    const StepSweep& c = GetParam();
    const std::vector<int> times = DefaultOutputTimes();
    ASSERT_EQ(times.size(), 91u);
    for (double travel : c.travelYears) {
        const Layer layer = MakeLayer(c.peclet, travel, c.retardation, c.halfLifeYears);
        const std::vector<double> output =
            Solve(times, RateFrom(times, 2, 1.0), std::vector<double>(times.size(), layer.velocity), layer);
        ASSERT_EQ(output.size(), times.size());
        EXPECT_EQ(output[0], 0.0);
        const long double plateau = Plateau(layer);
        double worst = 0;
        int worstYear = 0;
        for (size_t i = 1; i < times.size(); ++i) {
            const long double expected = i > 1 ? MeanStepAfter(layer, times, 1, i) : 0;
            const double err = static_cast<double>(std::fabs(RateAt(times, output, i) - expected) / plateau);
            if (!(err <= worst)) {
                worst = err;
                worstYear = times[i];
            }
        }
        EXPECT_LE(worst, c.tolerance) << "travel time " << travel << " y, worst at year " << worstYear;
    }
}

// A front whose age is near a hand-over to the next, ten times longer window (years 10, 100,
// 1000, 10000) is resolved less well than one inside a window: at Peclet 100 about 5e-4.
const std::vector<double> kAllTravelTimes = {2,   3,   5,   10,   20,   30,   50,   70,   100,  200,
                                             300, 500, 700, 1000, 2000, 3000, 5000, 7000, 10000};

INSTANTIATE_TEST_SUITE_P(
    Peclet, StepResponseTest,
    // At Peclet 1 the fastest layers respond within the first interval after the step, which the
    // inversion of the interval's mass resolves to about 1e-4.
    testing::Values(StepSweep{"Pe1", 1, 1, 0, kAllTravelTimes, 1e-4},
                    StepSweep{"Pe1RetardedDecaying", 1, 3, 200, kAllTravelTimes, 1e-4},
                    StepSweep{"Pe10", 10, 1, 0, kAllTravelTimes, 1e-5},
                    StepSweep{"Pe10RetardedDecaying", 10, 2, 1000, kAllTravelTimes, 1e-5},
                    StepSweep{"Pe100InsideWindow", 100, 1, 0, {2, 3, 20, 30, 200, 300, 3000, 5000}, 1e-5},
                    StepSweep{
                        "Pe100InsideWindowRetardedDecaying", 100, 4, 3000, {2, 3, 30, 300, 500, 3000, 5000}, 1e-5},
                    StepSweep{"Pe100", 100, 1, 0, kAllTravelTimes, 1e-3},
                    StepSweep{"Pe100RetardedDecaying", 100, 4, 3000, kAllTravelTimes, 1e-3},
                    StepSweep{"Pe1000", 1000, 1, 0, kAllTravelTimes, 1e-2},
                    StepSweep{"Pe1000RetardedDecaying", 1000, 2, 2000, kAllTravelTimes, 1e-2}),
    [](const testing::TestParamInfo<StepSweep>& p) { return std::string(p.param.name); });

struct TwoSteps {
    const char* name;
    double firstRate;
    double secondRate;
    double velocityFactor;  // second velocity / first
    int secondYear;         // output time of the second change
};

class SuperpositionTest : public testing::TestWithParam<TwoSteps> {};

// Two rate changes, the second with a change of the velocity, against the time-domain solution,
// also across the windows' hand-overs.
TEST_P(SuperpositionTest, RateChangesWithVelocityChangeAddUp) {
    const TwoSteps& c = GetParam();
    const std::vector<int> times = DefaultOutputTimes();
    ASSERT_TRUE(std::binary_search(times.begin(), times.end(), c.secondYear));
    const size_t change = std::find(times.begin(), times.end(), c.secondYear) - times.begin();
    const Layer first = MakeLayer(10, 400, 1.5, 0);

    std::vector<double> input = RateFrom(times, 1, c.firstRate);
    input = RateFrom(times, change + 1, c.secondRate, input);
    std::vector<double> velocity(times.size(), first.velocity);
    std::fill(velocity.begin() + change + 1, velocity.end(), first.velocity * c.velocityFactor);
    const std::vector<double> output = Solve(times, input, velocity, first);
    const std::vector<long double> expected =
        TimeDomainOutflow(times, input, velocity,
                          TimeDomainLayer{first.length, first.dispersivity, first.decay, first.retardation})
            .outflow;

    // The solution in time is second order in its cells and steps, to a few thousandths of the rate.
    const double scale = std::max(std::fabs(c.firstRate), std::fabs(c.secondRate));
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_NEAR(RateAt(times, output, i), static_cast<double>(expected[i] / Interval(times, i)), 2e-3 * scale)
            << "year " << times[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SuperpositionTest,
                         // A change just before the first window's hand-over goes to the carried-over part of
                         // the next window (year 47); one on a hand-over does not (year 300).
                         testing::Values(TwoSteps{"Rise", 1, 3, 2, 300}, TwoSteps{"SourceEnds", 2, 0, 0.25, 300},
                                         TwoSteps{"RiseBeforeHandOver", 1, 3, 2, 47},
                                         TwoSteps{"FallBeforeHandOver", 2, 1, 0.5, 95}),
                         [](const testing::TestParamInfo<TwoSteps>& p) { return std::string(p.param.name); });

class PulseTest : public testing::TestWithParam<StepSweep> {};

// The mass of one interval enters at a constant rate over that interval.
TEST_P(PulseTest, IntervalInputEntersAtAConstantRate) {
    const StepSweep& c = GetParam();
    const std::vector<int> times = DefaultOutputTimes();
    const size_t pulse = std::find(times.begin(), times.end(), 30) - times.begin();
    ASSERT_LT(pulse, times.size());
    for (double travel : c.travelYears) {
        const Layer layer = MakeLayer(c.peclet, travel, c.retardation, c.halfLifeYears);
        std::vector<double> input(times.size(), 0.0);
        input[pulse] = 1e6;
        const double rate = input[pulse] / Interval(times, pulse);
        const std::vector<double> output =
            Solve(times, input, std::vector<double>(times.size(), layer.velocity), layer);
        std::vector<long double> expected(times.size(), 0);
        for (size_t i = pulse; i < times.size(); ++i)
            expected[i] = rate * (MeanStepAfter(layer, times, pulse - 1, i) - MeanStepAfter(layer, times, pulse, i));
        const double peak = static_cast<double>(*std::max_element(expected.begin(), expected.end()));
        ASSERT_GT(peak, 0);
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(RateAt(times, output, i), static_cast<double>(expected[i]), c.tolerance * peak)
                << "travel time " << travel << " y, year " << times[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Peclet, PulseTest,
                         // A pulse of three years near a window's hand-over (year 100) is resolved to a few 1e-4.
                         testing::Values(StepSweep{"Pe1", 1, 1, 0, {2, 10, 60, 300, 3000, 10000}, 3e-4},
                                         StepSweep{
                                             "Pe10RetardedDecaying", 10, 2, 500, {2, 10, 60, 300, 3000, 10000}, 1e-3}),
                         [](const testing::TestParamInfo<StepSweep>& p) { return std::string(p.param.name); });

// Year at which a series of interval means first reaches half its plateau, taking each mean
// at its interval's middle and interpolating between them.
double HalfArrivalYear(const std::vector<int>& times, const std::vector<double>& means, double plateau) {
    auto middle = [&](size_t i) { return 0.5 * (times[i] + times[i - 1]); };
    for (size_t i = 2; i < times.size(); ++i) {
        if (means[i] < 0.5 * plateau) continue;
        const double f = (0.5 * plateau - means[i - 1]) / (means[i] - means[i - 1]);
        return middle(i - 1) + f * (middle(i) - middle(i - 1));
    }
    return -1;
}

class LayerChainTest : public testing::TestWithParam<double> {};

// Five layers of L/5 in series are one layer of L (their transfer functions multiply), so
// each layer must pass on what leaves it in the same interval.
TEST_P(LayerChainTest, FiveSubLayersMatchOneLayer) {
    const std::vector<int> times = DefaultOutputTimes();
    const Layer whole = MakeLayer(GetParam(), 50, 1.5, 2000);
    Layer part = whole;
    part.length /= 5;
    std::vector<double> series = RateFrom(times, 2, 1.0);
    CPathwaySolver solver(times);
    for (int k = 0; k < 5; ++k) series = Solve(solver, series, std::vector<double>(times.size(), whole.velocity), part);

    const double plateau = static_cast<double>(Plateau(whole));
    std::vector<double> chain(times.size(), 0.0), expected(times.size(), 0.0);
    double worst = 0;
    for (size_t i = 2; i < times.size(); ++i) {
        chain[i] = RateAt(times, series, i);
        expected[i] = static_cast<double>(MeanStepAfter(whole, times, 1, i));
        worst = std::max(worst, std::fabs(chain[i] - expected[i]) / plateau);
    }
    EXPECT_LE(worst, 0.02);
    const double arrival = HalfArrivalYear(times, expected, plateau);
    ASSERT_GT(arrival, 0);
    EXPECT_NEAR(HalfArrivalYear(times, chain, plateau), arrival, 0.03 * arrival);
}

INSTANTIATE_TEST_SUITE_P(Peclet, LayerChainTest, testing::Values(10.0, 30.0));

// A pulse through two different layers without decay comes out whole by year 20000.
TEST(PathwaySolverTest, PulseThroughTwoLayersKeepsItsMass) {
    const std::vector<int> times = DefaultOutputTimes();
    const Layer first = MakeLayer(10, 30, 1, 0);
    const Layer second = MakeLayer(30, 200, 2, 0);
    const size_t pulse = std::find(times.begin(), times.end(), 10) - times.begin();
    std::vector<double> series(times.size(), 0.0);
    series[pulse] = 1e6;
    series = Solve(times, series, std::vector<double>(times.size(), first.velocity), first);
    series = Solve(times, series, std::vector<double>(times.size(), second.velocity), second);
    double total = 0;
    for (double m : series) total += m;
    EXPECT_NEAR(total, 1e6, 0.01 * 1e6);
}

struct SilentCase {
    const char* name;
    double rate;      // per second, from year 1 on
    double velocity;  // m/s
};

class SilentLayerTest : public testing::TestWithParam<SilentCase> {};

TEST_P(SilentLayerTest, OutputsExactZeros) {
    const SilentCase& c = GetParam();
    const std::vector<int> times = DefaultOutputTimes();
    const Layer layer = MakeLayer(10, 50, 1, 0);
    const std::vector<double> output =
        Solve(times, RateFrom(times, 1, c.rate), std::vector<double>(times.size(), c.velocity), layer);
    EXPECT_EQ(output, std::vector<double>(times.size(), 0.0));
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentLayerTest,
                         testing::Values(SilentCase{"NoInput", 0, MakeLayer(10, 50, 1, 0).velocity},
                                         // an outflow below 1e-18 per second counts as none
                                         SilentCase{"TinyInput", 1e-20, MakeLayer(10, 50, 1, 0).velocity},
                                         SilentCase{"NoFlow", 1, 0}),
                         [](const testing::TestParamInfo<SilentCase>& p) { return std::string(p.param.name); });

// The unsaturated zone runs five sub-layers in series through one solver; each must start as
// a fresh solver would, or the later sub-layers see no change of a continuing source.
TEST(PathwaySolverTest, ReusedSolverMatchesFreshOne) {
    const std::vector<int> times = DefaultOutputTimes();
    const Layer layer = MakeLayer(5, 30, 1.2, 800);
    std::vector<double> velocity(times.size(), layer.velocity);
    for (size_t i = 0; i < velocity.size(); ++i) velocity[i] *= 1 + 0.1 * (i % 3);
    std::vector<double> reused = RateFrom(times, 1, 1.0);
    std::vector<double> fresh = reused;

    const SolverLayer params = Params(layer);
    CPathwaySolver solver(times);
    for (int sub = 0; sub < 5; ++sub) {
        solver.Apply(reused, reused, velocity, params);  // in place, as a chain may run it
        fresh = Solve(times, fresh, velocity, layer);
        ASSERT_EQ(reused, fresh) << "sub-layer " << sub + 1;
    }
    EXPECT_GT(reused.back(),
              0.5 * Interval(times, times.size() - 1) * static_cast<double>(std::pow(Plateau(layer), 5)));
}

// A solver keeps the transfer functions of a layer for the next Apply; one that ran another
// layer, or the same layer at other velocities, still gives what a fresh solver gives.
TEST(PathwaySolverTest, SolverAfterAnotherLayerMatchesFreshOne) {
    const std::vector<int> times = DefaultOutputTimes();
    const SolverLayer layer = Params(MakeLayer(5, 30, 1.2, 800));
    const std::vector<double> input = RateFrom(times, 1, 1.0);
    std::vector<double> velocity(times.size(), MakeLayer(5, 30, 1.2, 800).velocity);
    for (size_t i = 0; i < velocity.size(); ++i) velocity[i] *= 1 + 0.1 * (i % 3);
    // Every member of the layer, so that a cache key that leaves one out fails here; under a
    // steady velocity, which the transfer functions solve.
    const std::vector<double> steady(times.size(), velocity[0]);
    const struct {
        const char* name;
        double SolverLayer::*member;
        double factor;
    } members[] = {{"length", &SolverLayer::m_length, 1.5},
                   {"dispersivity", &SolverLayer::m_dispersivity, 0.5},
                   {"decay", &SolverLayer::m_decay, 2},
                   {"retardation", &SolverLayer::m_retardation, 1.4}};
    static_assert(std::extent_v<decltype(members)> == std::tuple_size_v<decltype(Members(SolverLayer{}))>,
                  "a member of SolverLayer that this test does not change");
    for (const auto& m : members) {
        SolverLayer other = layer;
        other.*m.member *= m.factor;
        CPathwaySolver fresh(times), solver(times);
        Solve(solver, input, steady, layer);
        EXPECT_EQ(Solve(fresh, input, steady, other), Solve(solver, input, steady, other)) << m.name;
    }
    const struct {
        const char* name;
        void (*change)(std::vector<double>&);
    } velocities[] = {
        {"one velocity", [](std::vector<double>& v) { v[30] *= 1.25; }},
        {"every velocity",
         [](std::vector<double>& v) {
             for (double& x : v) x *= 0.8;
         }},
    };
    for (const auto& c : velocities) {
        std::vector<double> otherVelocity = velocity;
        c.change(otherVelocity);
        CPathwaySolver fresh(times), solver(times);
        Solve(solver, input, velocity, layer);
        EXPECT_EQ(Solve(fresh, input, otherVelocity, layer), Solve(solver, input, otherVelocity, layer)) << c.name;
    }
}

// Entries past the end of a short input or velocity series count as none.
TEST(PathwaySolverTest, ShortSeriesGiveFullLengthOutput) {
    const std::vector<int> times = DefaultOutputTimes();
    const Layer layer = MakeLayer(10, 50, 1, 0);
    std::vector<double> input = RateFrom(times, 1, 1.0);
    input.resize(40);
    std::vector<double> output(3, 7.0);
    const SolverLayer params = Params(layer);
    CPathwaySolver solver(times);
    solver.Apply(input, output, std::vector<double>(20, layer.velocity), params);
    ASSERT_EQ(output.size(), times.size());
    EXPECT_TRUE(std::all_of(output.begin() + 20, output.end(), [](double v) { return v == 0.0; }));
}

TEST(SolverNumericsTest, DiffersAndNearZero) {
    EXPECT_FALSE(SolverDiffers(1.0, 1.0));
    EXPECT_TRUE(SolverDiffers(1.0, 1.0 + 1e-15));
    EXPECT_TRUE(SolverDiffers(0.0, -1.0));  // the velocity remembered after a reset
    EXPECT_FALSE(SolverDiffers(0.0, 0.0));
    EXPECT_TRUE(IsNearZero(Complex(9e-61, -9e-61)));
    EXPECT_FALSE(IsNearZero(Complex(0, 2e-60)));
    EXPECT_FALSE(IsNearZero(Complex(std::nan(""), 0)));
    EXPECT_EQ(SolverMax(2, 3), 3);
    EXPECT_EQ(SolverMin(2, 3), 2);
}

}  // namespace
