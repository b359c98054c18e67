#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Units.h"
#include "tests/engine/ConvergedReference.h"
#include "tests/engine/HistoryCases.h"
#include "tests/engine/SolverReference.h"

namespace {

using namespace solver_test;

struct SteadyCase {
    const char* name;
    double length, velocity, dispersivity, retardation, halfLifeYears;
};

class ConvergedReferenceSteadyTest : public testing::TestWithParam<SteadyCase> {};

// Under a steady flow a step of the inflow rate leaves at the rate of the closed-form step
// response, at both refinements, and what entered is what left, what is left and what decayed.
TEST_P(ConvergedReferenceSteadyTest, MatchesTheClosedForm) {
    const SteadyCase& c = GetParam();
    const std::vector<int> times = HistoryTimes();
    const TimeDomainLayer layer = HistoryLayer(c.length, c.dispersivity, c.retardation, c.halfLifeYears);
    std::vector<double> input(times.size()), velocity(times.size(), c.velocity);
    std::vector<long double> exact(times.size(), 0.0L);
    for (size_t i = 1; i < times.size(); ++i) {
        input[i] = Interval(times, i);
        exact[i] = Interval(times, i) * StableMeanStepResponse(c.length, c.velocity, c.dispersivity, layer.decay,
                                                               c.retardation, times[i - 1] * kSecondsPerYear,
                                                               times[i] * kSecondsPerYear);
    }
    // The closed form's own check: the more the interval's mean is refined, the less it moves.
    for (int refinement : {1, 2}) {
        const ConvergedResult r = ConvergedOutflow(times, input, velocity, layer, refinement);
        int year = 0;
        EXPECT_LE(WorstOfPeak(times, r.outflow, exact, &year), 1e-3)
            << "refinement " << refinement << " year " << year << " cells " << r.cells;
        EXPECT_NEAR(static_cast<double>(Total(r.outflow) / Total(exact)), 1.0, 1e-3) << "refinement " << refinement;
        const long double kept = Total(r.outflow) + r.content + r.decayed;
        EXPECT_NEAR(static_cast<double>(kept / r.inflow), 1.0, 1e-10) << "refinement " << refinement;
        EXPECT_NEAR(static_cast<double>(r.inflow / Total(input)), 1.0, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvergedReferenceSteadyTest,
                         testing::Values(SteadyCase{"Plain", 1, 1e-8, 0.1, 1, 0},
                                         SteadyCase{"SharpFront", 30, 9.5e-9, 0.01, 1, 0},
                                         SteadyCase{"SharpFrontRetardedDecaying", 10, 1.6e-8, 0.0033, 3, 20},
                                         SteadyCase{"DecayDominated", 1, 1e-11, 0.1, 2, 20},
                                         SteadyCase{"DispersivityBeyondLength", 0.5, 1e-9, 2, 1, 0},
                                         SteadyCase{"Fast", 0.9, 5.5e-7, 0.5, 1, 0}),
                         [](const testing::TestParamInfo<SteadyCase>& p) { return std::string(p.param.name); });

// Under a steady source the closed form's total by the last year never exceeds the bound on what
// can pass L, which is close to it where decay holds the outflow down; and a layer so long and
// decaying that nothing can pass is bounded by next to nothing.
TEST(ConvergedReferenceTest, OutflowBoundHoldsTheExactOutflow) {
    const std::vector<int> times = HistoryTimes();
    std::vector<double> input(times.size(), 0.0);
    for (size_t i = 1; i < times.size(); ++i) input[i] = Interval(times, i);
    for (const SteadyCase& c :
         {SteadyCase{"Plain", 1, 1e-8, 0.1, 1, 0}, SteadyCase{"Slow", 10, 1e-11, 0.1, 2, 20},
          SteadyCase{"Decaying", 1, 1e-10, 0.1, 2, 20}, SteadyCase{"Sharp", 30, 9.5e-10, 0.01, 1, 100}}) {
        const TimeDomainLayer layer = HistoryLayer(c.length, c.dispersivity, c.retardation, c.halfLifeYears);
        const std::vector<double> velocity(times.size(), c.velocity);
        long double passed = 0;
        for (size_t i = 1; i < times.size(); ++i) {
            passed += Interval(times, i) * StableMeanStepResponse(c.length, c.velocity, c.dispersivity, layer.decay,
                                                                  c.retardation, times[i - 1] * kSecondsPerYear,
                                                                  times[i] * kSecondsPerYear);
        }
        const long double bound = OutflowBound(times, input, velocity, layer), exact = passed / Total(input);
        EXPECT_GE(bound, exact * (1 - 1e-9L)) << c.name;
        if (c.halfLifeYears > 0 && c.velocity < 1e-9) {
            EXPECT_LE(bound, 2 * exact) << c.name;
        }
        EXPECT_GE(PassageBound(times, velocity, layer), exact * (1 - 1e-9L)) << c.name;
    }
    const std::vector<double> slow(times.size(), 1e-12);
    EXPECT_LT(OutflowBound(times, input, slow, HistoryLayer(30, 0.01, 500, 0.5)), 1e-100L);
}

}  // namespace
