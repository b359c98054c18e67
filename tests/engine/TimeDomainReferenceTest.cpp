/*
 * Checks the time-domain solution in three ways: against a closed form under steady flow, against
 * itself on a grid and steps twice as fine under changing histories, and in a layer without flow.
 * The history and still-layer tests also check the mass balance, which would hold even on a coarse
 * grid, so the comparisons of the outflow are what test its accuracy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Units.h"
#include "tests/engine/HistoryCases.h"
#include "tests/engine/SolverReference.h"
#include "tests/engine/TimeDomainReference.h"

namespace {

using namespace solver_test;

struct SteadyCase {
    const char* name;
    double length, velocity, dispersivity, retardation, halfLifeYears;
};

class TimeDomainSteadyTest : public testing::TestWithParam<SteadyCase> {};

// Under a steady flow a step of the inflow rate leaves at the rate of the closed-form step
// response.
TEST_P(TimeDomainSteadyTest, MatchesTheClosedForm) {
    const SteadyCase& c = GetParam();
    const std::vector<int> times = HistoryTimes();
    const Layer column{c.length, c.velocity, c.dispersivity, DecayForHalfLife(c.halfLifeYears), c.retardation};
    std::vector<double> input(times.size()), velocity(times.size(), c.velocity);
    // A mass equal to the interval's length gives the same inflow rate throughout. The expected
    // outflow is therefore the mean step response times that same length.
    for (size_t i = 0; i < times.size(); ++i) input[i] = Interval(times, i);
    // The braces fill TimeDomainLayer by position: length, dispersivity, decay, retardation. All
    // are doubles, so a swapped pair would still compile.
    const TimeDomainResult result = TimeDomainOutflow(
        times, input, velocity, {column.length, column.dispersivity, column.decay, column.retardation});
    std::vector<long double> exact(times.size(), 0.0L);
    // The first interval has no earlier time to start from, so its expected value stays 0.
    for (size_t i = 1; i < times.size(); ++i) {
        exact[i] =
            Interval(times, i) * MeanStepResponse(column, times[i - 1] * static_cast<long double>(kSecondsPerYear),
                                                  times[i] * static_cast<long double>(kSecondsPerYear));
    }
    int year = 0;
    EXPECT_LE(WorstOfPeak(times, result.outflow, exact, &year), 1e-3) << "year " << year;
}

// The cases reach different branches of the grid sizing: Fast falls back to the minimum of 400
// cells, while SharpFront needs 4000. In SlowDiffusive, aL v = 0.1 * 1e-11 equals the molecular
// 1e-12, so both halves of D matter.
INSTANTIATE_TEST_SUITE_P(Cases, TimeDomainSteadyTest,
                         testing::Values(SteadyCase{"Plain", 1, 1e-8, 0.1, 1, 0},
                                         SteadyCase{"RetardedDecaying", 1, 1e-9, 0.1, 3, 50},
                                         SteadyCase{"SlowDiffusive", 1, 1e-11, 0.1, 2, 1000},
                                         SteadyCase{"Fast", 0.9, 5.5e-7, 0.5, 1, 0},
                                         SteadyCase{"SharpFront", 2, 3e-9, 0.02, 1.5, 200}),
                         [](const testing::TestParamInfo<SteadyCase>& p) { return std::string(p.param.name); });

class TimeDomainHistoryTest : public testing::TestWithParam<HistoryCase> {};

// Halving the cells and the steps moves no interval by more than 1e-3 of the peak, and what
// entered is what left, what is left and what decayed.
TEST_P(TimeDomainHistoryTest, ConvergesAndKeepsTheMass) {
    const HistoryCase& c = GetParam();
    const std::vector<int> times = HistoryTimes();
    std::vector<double> input, velocity;
    FillHistory(times, c, input, velocity);
    const TimeDomainResult coarse = TimeDomainOutflow(times, input, velocity, c.layer);
    const TimeDomainResult fine = TimeDomainOutflow(times, input, velocity, c.layer, 2);
    int year = 0;
    const double moved = WorstOfPeak(times, coarse.outflow, fine.outflow, &year);
    RecordProperty("moved", std::to_string(moved));
    EXPECT_LE(moved, 1e-3) << "year " << year;
    for (const TimeDomainResult* r : {&coarse, &fine}) {
        // The inflow is summed step by step, so this fails if the steps do not fill each interval
        // exactly.
        EXPECT_NEAR(static_cast<double>(r->inflow / Total(input)), 1.0, 1e-12);
        const long double kept = Total(r->outflow) + r->content + r->decayed;
        // Looser than the inflow check, because this sum also carries the rounding of every linear
        // solve.
        EXPECT_NEAR(static_cast<double>(kept / r->inflow), 1.0, 1e-10);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeDomainHistoryTest, testing::ValuesIn(HistoryCases()),
                         [](const testing::TestParamInfo<HistoryCase>& p) { return HistoryCaseName(p.param); });

// Without flow only molecular diffusion moves what enters, which 20000 years take about 0.8 m.
TEST(TimeDomainReferenceTest, StillLayerHoldsWhatEnters) {
    const std::vector<int> times = HistoryTimes();
    std::vector<double> input(times.size()), velocity(times.size(), 0.0);
    for (size_t i = 0; i < times.size(); ++i) input[i] = Interval(times, i);
    // At zero velocity D is 1e-12 whatever the dispersivity, and the grid's extension comes from
    // the spread alone: about 6 * 0.8 = 4.8 m beyond L.
    const TimeDomainResult r = TimeDomainOutflow(times, input, velocity, HistoryLayer(10, 0.1));
    EXPECT_LT(static_cast<double>(Total(r.outflow) / r.inflow), 1e-9);
    // Decayed mass is not added here, so the layer must have no decay for this to hold.
    EXPECT_NEAR(static_cast<double>(r.content / r.inflow), 1.0, 1e-10);
}

}  // namespace
