/*
 * Compares the pathway solver with an independent time-domain solution over a set of flow and
 * input histories, then checks that a later rise in velocity leaves earlier outflow unchanged.
 * Both tests fill input and velocity from a history case and pass them through Solve, which
 * returns the outflow for each interval.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/PathwaySolver.h"
#include "tests/engine/HistoryCases.h"
#include "tests/engine/SolverReference.h"
#include "tests/engine/TimeDomainReference.h"

namespace {

using namespace solver_test;

// Builds a new solver on each call, so nothing carries over from one history to the next.
std::vector<double> Solve(const std::vector<int>& times, const std::vector<double>& input,
                          const std::vector<double>& velocity, const TimeDomainLayer& l) {
    CPathwaySolver solver(times);
    std::vector<double> output;
    solver.Apply(input, output, velocity,
                 SolverLayer{.m_length = l.length,
                             .m_dispersivity = l.dispersivity,
                             .m_decay = l.decay,
                             .m_retardation = l.retardation});
    return output;
}

class PathwayHistoryTest : public testing::TestWithParam<HistoryCase> {};

// Every interval's outflow and the total by the end against the time-domain solution.
TEST_P(PathwayHistoryTest, FollowsTheTimeDomainSolution) {
    const HistoryCase& c = GetParam();
    const std::vector<int> times = HistoryTimes();
    std::vector<double> input, velocity;
    FillHistory(times, c, input, velocity);
    const std::vector<double> output = Solve(times, input, velocity, c.layer);
    const TimeDomainResult expected = TimeDomainOutflow(times, input, velocity, c.layer);
    int year = 0;
    // Errors early and late can cancel in the total, so the single intervals are judged as well as
    // the sum.
    const double worst = WorstOfPeak(times, output, expected.outflow, &year);
    const double ratio = static_cast<double>(Total(output) / Total(expected.outflow));
    // Recorded properties go into the test report even when the case passes, so a drift within the
    // limits can be seen.
    RecordProperty("worst", std::to_string(worst));
    RecordProperty("ratio", std::to_string(ratio));
    EXPECT_LE(worst, 0.02) << "year " << year;
    EXPECT_NEAR(ratio, 1.0, 0.01) << "out / in " << static_cast<double>(Total(expected.outflow) / Total(input));
}

INSTANTIATE_TEST_SUITE_P(Cases, PathwayHistoryTest, testing::ValuesIn(HistoryCases()),
                         [](const testing::TestParamInfo<HistoryCase>& p) { return HistoryCaseName(p.param); });

// What leaves before a rise of the velocity cannot know of it.
TEST(PathwayCausalityTest, RiseLeavesTheYearsBeforeItAlone) {
    const std::vector<int> times = HistoryTimes();
    const TimeDomainLayer layer = HistoryLayer(1, 0.1);
    const HistoryCase steady{"Steady", layer, 1e-8, {}, {}};
    std::vector<double> input, velocity;
    FillHistory(times, steady, input, velocity);
    // Solved before the loop, which refills the same input and velocity vectors.
    const std::vector<double> before = Solve(times, input, velocity, layer);
    for (double rise : {100.0, 1000.0}) {
        FillHistory(times, {"Rise", layer, 1e-8, {{50, 1, rise}}, {}}, input, velocity);
        const std::vector<double> output = Solve(times, input, velocity, layer);
        // Relies on ascending times to stop at year 50. The tolerance grows with the interval's
        // length, so it limits the difference in mean outflow rate, not in mass.
        for (size_t i = 1; i < times.size() && times[i] <= 50; ++i)
            EXPECT_NEAR(output[i], before[i], 1e-3 * Interval(times, i)) << "x" << rise << " year " << times[i];
    }
}

}  // namespace
