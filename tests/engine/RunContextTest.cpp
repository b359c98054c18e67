/*
 * Checks that the context's solver follows the run's output times and that it needs no heap memory
 * once everything is sized. The second point is measured by replacing the program's operator new
 * and delete with versions that count and then use malloc and free. The replacement covers the
 * whole test program, and AllocationCount hands the counter to its other tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/RunContext.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/engine/SolverReference.h"

namespace {
// Atomic because operator new can be called from several threads at once.
std::atomic<long> g_allocations{0};
}

// Counts every allocation of this test program.
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a lack of memory, while operator new must
    // give a valid pointer for size 0. Asking for one byte settles both.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow form too, which the library's temporary buffers use, so that whatever this
// program frees came from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

long AllocationCount() { return g_allocations; }

namespace {

using namespace solver_test;

struct Series {
    std::vector<double> input, velocity, output;
};

Series StepWithVaryingVelocity(const std::vector<int>& times, const Layer& layer) {
    Series s;
    s.input.assign(times.size(), 0.0);
    s.velocity.assign(times.size(), layer.velocity);
    for (size_t i = 1; i < times.size(); ++i) {
        s.input[i] = (i < 60 ? 1.0 : 2.5) * Interval(times, i);
        s.velocity[i] *= 1 + 0.01 * static_cast<double>(i);
    }
    return s;
}

// The workspace's solver reads the run's output times as they are when it runs, not as they
// were when the context was made.
TEST(RunContextTest, WorkspaceSolverUsesTheRunsOutputTimes) {
    CRunContext context;
    // Assigned after the context was built, so a solver that had copied the times at construction
    // would work with the wrong ones.
    context.m_outputTimes = DefaultOutputTimes();
    const Layer layer = MakeLayer(10, 80, 1, 0);
    Series s = StepWithVaryingVelocity(context.m_outputTimes, layer);
    const SolverLayer params{.m_length = layer.length,
                             .m_dispersivity = layer.dispersivity,
                             .m_decay = layer.decay,
                             .m_retardation = layer.retardation};
    context.Workspace().m_solver.Apply(s.input, s.output, s.velocity, params);

    CPathwaySolver alone(context.m_outputTimes);
    std::vector<double> expected;
    alone.Apply(s.input, expected, s.velocity, params);
    ASSERT_EQ(s.output.size(), 91u);
    EXPECT_EQ(s.output, expected);
}

TEST(RunContextTest, ApplyAllocatesNothingOnceOutputIsSized) {
    CRunContext context;
    context.m_outputTimes = DefaultOutputTimes();
    const Layer layer = MakeLayer(10, 80, 1, 0);
    Series s = StepWithVaryingVelocity(context.m_outputTimes, layer);
    s.output.resize(context.m_outputTimes.size());
    const SolverLayer params{.m_length = layer.length,
                             .m_dispersivity = layer.dispersivity,
                             .m_decay = layer.decay,
                             .m_retardation = layer.retardation};
    CPathwaySolver& solver = context.Workspace().m_solver;
    // All buffers have to exist before the counter is read: the solver's own, s.output and next.
    solver.Reserve();

    std::vector<double> next(s.output.size());
    const long before = g_allocations;
    solver.Apply(s.input, s.output, s.velocity, params);
    solver.Apply(s.output, next, s.velocity, params);  // output of one layer feeds the next
    EXPECT_EQ(g_allocations - before, 0);
}

}  // namespace
