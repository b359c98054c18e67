#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/Units.h"
#include "engine/PathwaySolver.h"
#include "engine/SolverKernels.h"
#include "tests/engine/SolverReference.h"

namespace {

using namespace solver_test;

// Index of the first value whose bits differ, or -1.
long FirstDifference(const double* a, const double* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return static_cast<long>(i);
    return -1;
}

long FirstDifference(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() ? FirstDifference(a.data(), b.data(), a.size()) : 0;
}

class KernelsTest : public testing::Test {
protected:
    void TearDown() override { SelectKernels(KernelSet::Vectorised); }

    // f(args) once with each kernel set.
    template <class F>
    static auto Both(F f) {
        SelectKernels(KernelSet::Vectorised);
        auto vectorised = f();
        SelectKernels(KernelSet::Scalar);
        auto scalar = f();
        SelectKernels(KernelSet::Vectorised);
        return std::pair{vectorised, scalar};
    }
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(KernelsTest, ModuliAreTheLibrarysHypotOnBothPaths) {
    // Groups of four that the vectorised moduli take whole: points of a transfer function's
    // argument 1 + a R (s + lambda), with magnitudes from 1 to 1e12.
    std::vector<double> x, y;
    for (int j = 0; j < 64; ++j) {
        x.push_back(1 + 1e-3 * j + std::pow(1.5, j % 17) * 1e-2);
        y.push_back(std::pow(2.3, j % 31) * (j % 2 ? 1e-3 : -1e-3));
    }
    // Groups with a point outside the range where they follow the library (huge, tiny, a zero,
    // one far smaller than the other, not finite), then a tail of three that no group takes.
    x.insert(x.end(), {1e200, 2, 3, 4, 1e-200, 7, 0, 1, 1e10, 5, 6, 7, -1, kNaN, kInf, 2, 1e-320, 0.75, 1e153});
    y.insert(y.end(), {3, 4, 5, 6, 1, 1e-200, 0, 2, 1e-10, 5e-17, 6, 7, -2, 1, 1, -kInf, 1e-320, 0.25, 6e153});
    const size_t n = x.size();
    const auto [vectorised, scalar] = Both([&] {
        std::vector<double> h(n);
        Moduli(x.data(), y.data(), static_cast<int>(n), h.data());
        return h;
    });
    std::vector<double> library(n);
    for (size_t p = 0; p < n; ++p) library[p] = std::hypot(x[p], y[p]);
    EXPECT_EQ(FirstDifference(vectorised, library), -1);
    EXPECT_EQ(FirstDifference(scalar, library), -1);
}

TEST_F(KernelsTest, RootStageGivesTheSameBits) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
    };
    const Case cases[] = {
        {"ordinary",
         {1.25, 3, 1e5, 1.0000001, 2, 7e12, 40, 1.5, 1, 1e-3, 3},
         {0, 1e-8, -2e5, 3, 4, 1e12, -40, 2, 0, 5, 9}},
        // One point outside the ordinary range sends every point to the library's root.
        {"tiny real part", {1.25, 3, 1e5, 1e-301, 2, 7, 40, 1.5, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"in the tail", {1.25, 3, 1e5, 8, 2, 7, 1e301}, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.x.size());
        const auto [vectorised, scalar] = Both([&] {
            std::vector<double> x = c.x, y = c.y, h(c.x.size());
            Moduli(x.data(), y.data(), n, h.data());
            RootStage(x.data(), y.data(), h.data(), n, 2.5);
            x.insert(x.end(), y.begin(), y.end());
            return x;
        });
        EXPECT_EQ(FirstDifference(vectorised, scalar), -1) << c.name;
    }
}

// Rows of values at the window's points, from the transform 1 / (s + 1) on s = 1 + i j pi / 10.
std::array<Complex, kLaplacePoints> Row(double scale) {
    std::array<Complex, kLaplacePoints> row;
    for (int j = 0; j < kLaplacePoints; ++j) row[j] = scale / (Complex(1, j * 3.141592653589793 / 10) + 1.0);
    return row;
}

TEST_F(KernelsTest, QuotientDifferenceGivesTheSameBits) {
    struct Case {
        const char* name;
        std::array<Complex, kLaplacePoints> a;
    };
    std::vector<Case> cases = {{"ordinary", Row(1)},
                               // quotients the vectorised rows leave to the library's division
                               {"huge", Row(1e200)},
                               {"tiny", Row(1e-155)},
                               {"zero", Row(1)},
                               {"not a number", Row(1)},
                               {"mixed", Row(1)}};
    cases[3].a[7] = 0;  // a stop in the first row
    cases[4].a[20] = Complex(kNaN, 0);
    for (int j = 0; j < kLaplacePoints; j += 3) cases[5].a[j] *= 1e-152;
    for (const Case& c : cases) {
        const auto [vectorised, scalar] = Both([&] {
            std::array<Complex, kLaplacePoints> d{};
            const int count = QuotientDifference(c.a.data(), d.data());
            std::vector<double> out{static_cast<double>(count)};
            for (int n = 0; n < count; ++n) out.insert(out.end(), {d[n].real(), d[n].imag()});
            return out;
        });
        EXPECT_EQ(FirstDifference(vectorised, scalar), -1) << c.name;
        EXPECT_GT(vectorised.size(), 1u) << c.name;
    }
}

// Layers of a landfill's pathway (liners, sub-layers of the unsaturated zone, the aquifer) and
// ones at the edges of the range: no dispersivity, a creeping flow, strong retardation or decay.
struct LayerCase {
    const char* name;
    double length, velocity, dispersivity, halfLifeYears, retardation;
};

const LayerCase kLayers[] = {
    {"clay liner", 1, 1e-9, 0.1, 50, 3},
    {"thin liner", 0.3, 3e-8, 0.03, 0, 1},
    {"unsaturated sub-layer", 2, 3e-9, 0.5, 200, 1.5},
    {"aquifer", 100, 1e-6, 10, 0, 1.2},
    {"diffusion only", 1, 1e-10, 0, 0, 1},
    {"sharp front", 1, 1e-8, 0, 0, 1},
    {"creeping flow", 0.5, 1e-13, 1, 0, 2},
    {"strongly retarded", 1, 1e-8, 0.1, 0, 1000},
    {"short half-life", 1, 1e-8, 0.1, 0.3, 1},
};

TEST_F(KernelsTest, RepresentativeLayersGiveTheSameBits) {
    const std::vector<int> times = DefaultOutputTimes();
    const size_t n = times.size();
    // A steady source from year 1, and one whose rate changes every interval.
    std::vector<double> step(n, 0.0), varying(n, 0.0);
    for (size_t i = 1; i < n; ++i) {
        step[i] = Interval(times, i);
        varying[i] = 1e-3 * std::exp(-times[i] / 500.0) * Interval(times, i);
    }
    for (const LayerCase& c : kLayers) {
        const SolverLayer layer{.m_length = c.length,
                                .m_dispersivity = c.dispersivity,
                                .m_decay = c.halfLifeYears > 0 ? 0.6931471806 / (c.halfLifeYears * kSecondsPerYear) : 0,
                                .m_retardation = c.retardation};
        const std::vector<double> velocity(n, c.velocity);
        for (const std::vector<double>* input : {&step, &varying}) {
            const auto [vectorised, scalar] = Both([&] {
                CPathwaySolver solver(times);
                std::vector<double> output;
                solver.Apply(*input, output, velocity, layer);
                return output;
            });
            EXPECT_EQ(FirstDifference(vectorised, scalar), -1)
                << c.name << (input == &step ? ", steady source" : ", varying source");
            double total = 0;
            for (double m : vectorised) total += m;
            EXPECT_GT(total, 0) << c.name << ": nothing passes, so the case tells nothing";
        }
    }
}

}  // namespace
