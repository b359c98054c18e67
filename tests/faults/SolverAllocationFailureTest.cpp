// A layer solved by a solver whose Nth allocation fails: the failure is thrown, and the next
// Apply of that solver, or of one sharing its transforms, gives the values of a solver that
// never failed.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "engine/PathwaySolver.h"
#include "tests/engine/SolverReference.h"
#include "tests/faults/FailingAllocator.h"

namespace {

using namespace solver_test;

TEST(SolverAllocationFailure, AFailedApplyLeavesNothingHalfMade) {
    const std::vector<int> times = DefaultOutputTimes();
    const Layer layer = MakeLayer(10, 80, 1, 0);
    const SolverLayer params{.m_length = layer.length,
                             .m_dispersivity = layer.dispersivity,
                             .m_decay = layer.decay,
                             .m_retardation = layer.retardation};
    // A steady velocity, so that the transfer function and the transforms of the times are used.
    const std::vector<double> velocity(times.size(), layer.velocity);
    std::vector<double> input(times.size(), 0.0);
    for (size_t i = 1; i < times.size(); ++i) input[i] = (i < 60 ? 1.0 : 2.5) * Interval(times, i);
    std::vector<double> expected;
    CPathwaySolver(times).Apply(input, expected, velocity, params);

    int failures = 0;
    for (long long n = 1;; ++n) {
        SCOPED_TRACE(n);
        // A solver on another thread takes the transforms of the first, made for other times,
        // so it makes its own: unreserved room, which can fail half way.
        CPathwaySolver first(times);
        CPathwaySolver second(times);
        second.ShareSchedule(first);
        std::vector<double> output;
        bool thrown = false;
        ArmAllocationFailure(n);
        try {
            second.Apply(input, output, velocity, params);
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        DisarmAllocationFailure();
        if (!AllocationFailed()) break;
        EXPECT_TRUE(thrown);
        ++failures;
        std::vector<double> again;
        second.Apply(input, again, velocity, params);
        ASSERT_EQ(expected, again);
        CPathwaySolver sharing(times);
        sharing.ShareSchedule(second);
        std::vector<double> shared;
        sharing.Apply(input, shared, velocity, params);
        ASSERT_EQ(expected, shared);
    }
    EXPECT_GT(failures, 0);
}

}  // namespace
