// The solution in time of one layer (CTimeDomainLayer) against exact references of its equation:
// the closed form under a steady velocity, and the converged long-double solution in time
// (ConvergedReference) under histories, its convergence checked in each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Units.h"
#include "engine/SolverLayer.h"
#include "engine/TimeDomainLayer.h"
#include "tests/engine/ConvergedReference.h"
#include "tests/engine/HistoryCases.h"
#include "tests/engine/SolverReference.h"

namespace {

using namespace solver_test;

constexpr double kPeakTolerance = 0.01;  // of the peak interval mean
constexpr double kMassTolerance = 0.005;
// The reference converges at second order, so the finer of refinements 1 and 2 is off by about a
// third of their difference: that estimate must be a tenth of the tolerance at most.
constexpr double kConverged = 0.1;
constexpr double kErrorOfFiner = 1.0 / 3;
constexpr int kMaxRefinement = 16;
constexpr size_t kMaxReferenceCells = 4000;  // of a layer, when refining further

std::vector<double> SolveInTime(const std::vector<int>& times, const std::vector<double>& input,
                                const std::vector<double>& velocity, const TimeDomainLayer& l,
                                double* seconds = nullptr, const Downstream& after = {}) {
    std::vector<double> ends(times.size()), output(times.size(), 0.0);
    for (size_t i = 0; i < times.size(); ++i) ends[i] = times[i] * kSecondsPerYear;
    CTimeDomainLayer layer;
    const auto start = std::chrono::steady_clock::now();
    layer.Apply(
        input, output, velocity, ends, times.size(),
        SolverLayer{
            .m_length = l.length, .m_dispersivity = l.dispersivity, .m_decay = l.decay, .m_retardation = l.retardation},
        after);
    if (seconds) *seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return output;
}

SolverLayer Of(const TimeDomainLayer& l) {
    return {.m_length = l.length, .m_dispersivity = l.dispersivity, .m_decay = l.decay, .m_retardation = l.retardation};
}

// The layers in turn, each told the passage of those after it, as the engine's pathway does.
std::vector<double> SolveChain(const std::vector<int>& times, const std::vector<double>& input,
                               const std::vector<double>& velocity, const std::vector<TimeDomainLayer>& layers,
                               double* seconds = nullptr) {
    std::vector<double> ends(times.size());
    for (size_t i = 0; i < times.size(); ++i) ends[i] = times[i] * kSecondsPerYear;
    std::vector<double> solved = input;
    for (size_t k = 0; k < layers.size(); ++k) {
        Downstream after;
        for (size_t j = k + 1; j < layers.size(); ++j)
            after = after + Passage(Of(layers[j]), velocity, ends, times.size());
        solved = SolveInTime(times, solved, velocity, layers[k], seconds, after);
    }
    return solved;
}

// Times with the years of a history's changes.
std::vector<int> TimesWith(std::initializer_list<int> years) {
    std::vector<int> times = HistoryTimes();
    for (int t : years) times.insert(std::upper_bound(times.begin(), times.end(), t), t);
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// Largest difference of interval means over the peak interval mean of `expected`, less the
// output floor: the solver reports under kOutputFloor per second as none.
template <class A>
double WorstAboveFloor(const std::vector<int>& times, const std::vector<A>& output,
                       const std::vector<long double>& expected, int* worstYear) {
    long double peak = 0, worst = 0;
    for (size_t i = 1; i < times.size(); ++i)
        if (Interval(times, i) > 0) peak = std::max(peak, expected[i] / Interval(times, i));
    for (size_t i = 1; i < times.size(); ++i) {
        if (!(Interval(times, i) > 0)) continue;
        const long double d =
            std::fabs(static_cast<long double>(output[i]) - expected[i]) / Interval(times, i) - kOutputFloor;
        if (d > worst) {
            worst = d;
            *worstYear = times[i];
        }
    }
    return peak > 0 ? static_cast<double>(worst / peak) : 0.0;
}

// Out over expected by the end, the floor over the whole run allowed for.
template <class A>
double MassError(const std::vector<int>& times, const std::vector<A>& output,
                 const std::vector<long double>& expected) {
    const long double out = Total(output), exact = Total(expected);
    const long double d = std::max(0.0L, std::fabs(out - exact) - kOutputFloor * times.back() * kSecondsPerYear);
    return exact > 0 ? static_cast<double>(d / exact) : static_cast<double>(d);
}

std::string Years(const std::vector<int>& times, const std::vector<double>& input,
                  const std::vector<double>& velocity) {
    std::ostringstream s;
    s.precision(3);
    s << "history (from year: rate/s, v m/s):";
    int shown = 0;
    for (size_t i = 1; i < times.size(); ++i) {
        if (i > 1 && input[i] / Interval(times, i) == input[i - 1] / Interval(times, i - 1) &&
            velocity[i] == velocity[i - 1])
            continue;
        if (++shown > 12) {
            s << " ...";
            break;
        }
        s << ' ' << times[i - 1] << ": " << input[i] / Interval(times, i) << ", " << velocity[i] << ';';
    }
    return s.str();
}

// ---- Constant velocity, solved in time, against the closed form ----

struct SteadyCase {
    std::string name;
    double length, dispersivity, velocity, retardation, halfLifeYears;
};

std::vector<SteadyCase> SteadyCases() {
    std::vector<SteadyCase> cases;
    // Retarded travel over 10 m in 200 years, so that even a half-life of 20 years leaves a
    // plateau of about 1e-3 of the inflow, far above the output floor.
    for (double peclet : {30.0, 300.0, 1000.0, 3000.0}) {
        for (double r : {1.0, 3.0, 50.0}) {
            for (double halfLife : {0.0, 100.0, 20.0}) {
                std::ostringstream name;
                name << "Peclet" << peclet << "R" << r << "HalfLife" << halfLife;
                cases.push_back({name.str(), 10, 10 / peclet, r * 10 / (200 * kSecondsPerYear), r, halfLife});
            }
        }
    }
    cases.push_back({"Field10mBy2cm", 10, 0.02, 1e-9, 1, 0});
    cases.push_back({"Field30mBy37mm", 30, 0.0375, 9.5e-10, 1, 0});
    cases.push_back({"Field10mBy1cm", 10, 0.01, 3e-9, 1, 0});
    cases.push_back({"Field30mBy1cmFast", 30, 0.01, 9.5e-9, 1, 0});
    cases.push_back({"Field30mBy1cmSlowDecaying", 30, 0.01, 9.5e-10, 1, 100});
    cases.push_back({"FieldAquifer1600m", 1600, 1.6, 1e-6, 1, 0});
    // Many decay lengths thick: the outflow, 1e-7 and 1e-4 of the inflow, is the steady decayed
    // profile at L, reached within years.
    cases.push_back({"SixteenDecayLengths", 1, 0.01, 1e-10, 2, 20});
    cases.push_back({"NineDecayLengthsDispersive", 0.5383, 0.5617, 3.67e-8, 245.5, 0.8662});
    // Dispersion reaches 80 times as far as the layer is thick: what the layer comes to hold
    // delays the outflow for years.
    cases.push_back({"DispersionFarBeyondAThinLayer", 0.0046, 0.39, 2.5e-8, 2.78, 0});
    // Fronts that by year 20000 are still spreads short of L: the outflow is their far edge, 1e-4
    // and 1e-2 of the inflow and rising by orders of magnitude, in diffusion and in dispersion.
    cases.push_back({"FarEdgeInDiffusion", 1.514, 0.036, 1.5e-12, 8.4, 0});
    cases.push_back({"FarEdgeInDispersion", 30, 1, 3e-11, 1, 0});
    cases.push_back({"FarEdgeOnFixedCells", 1, 0.6, 1e-11, 40, 0});
    // Pure advection with molecular diffusion only.
    cases.push_back({"NoDispersion1m", 1, 0, 1e-9, 1, 0});
    cases.push_back({"NoDispersion30m", 30, 0, 1e-9, 1, 0});
    cases.push_back({"NoDispersionFast1m", 1, 0, 1e-7, 1, 0});
    cases.push_back({"NoDispersionFast30m", 30, 0, 1e-7, 1, 0});
    cases.push_back({"NoDispersionRetardedDecaying", 1, 0, 1e-9, 2, 100});
    return cases;
}

class TimeDomainSteadyAccuracyTest : public testing::TestWithParam<SteadyCase> {};

// A velocity that changes by 1e-7 of itself after year 1 makes the layer one solved in time,
// while the answer stays the steady one to far below the tolerance.
TEST_P(TimeDomainSteadyAccuracyTest, MatchesTheClosedForm) {
    const SteadyCase& c = GetParam();
    const std::vector<int> times = HistoryTimes();
    const TimeDomainLayer layer = HistoryLayer(c.length, c.dispersivity, c.retardation, c.halfLifeYears);
    const size_t n = times.size();
    std::vector<double> input(n, 0.0), velocity(n, c.velocity);
    std::vector<long double> exact(n, 0.0L);
    long double quadrature = 0, peak = 0;
    for (size_t i = 1; i < n; ++i) {
        if (times[i] > 1) velocity[i] = c.velocity * (1 + 1e-7);
        input[i] = Interval(times, i);
        const long double from = times[i - 1] * kSecondsPerYear, to = times[i] * kSecondsPerYear, mid = (from + to) / 2;
        auto mean = [&](long double a, long double b) {
            return StableMeanStepResponse(c.length, c.velocity, c.dispersivity, layer.decay, c.retardation, a, b);
        };
        const long double whole = mean(from, to);
        exact[i] = Interval(times, i) * whole;
        quadrature = std::max(quadrature, std::fabs((mean(from, mid) + mean(mid, to)) / 2 - whole));
        peak = std::max(peak, whole);
    }
    std::ostringstream describe;
    describe << c.name << ": " << Describe(layer) << ", v " << c.velocity << " m/s";
    const std::string what = describe.str();
    // The closed form's quadrature: halving each interval moves no mean by more than 1e-7 of the peak.
    ASSERT_LE(static_cast<double>(quadrature / peak), 1e-7) << what;
    double seconds = 0;
    const std::vector<double> output = SolveInTime(times, input, velocity, layer, &seconds);
    int year = 0;
    const double worst = WorstOfPeak(times, output, exact, &year);
    const double mass = static_cast<double>(Total(output) / Total(exact));
    RecordProperty("worst", std::to_string(worst));
    RecordProperty("mass", std::to_string(mass));
    RecordProperty("solverSeconds", std::to_string(seconds));
    EXPECT_LE(worst, kPeakTolerance) << what << ", worst at year " << year;
    EXPECT_NEAR(mass, 1.0, kMassTolerance) << what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeDomainSteadyAccuracyTest, testing::ValuesIn(SteadyCases()),
                         [](const testing::TestParamInfo<SteadyCase>& p) { return p.param.name; });

// ---- Histories against the converged reference ----

constexpr long double kEdge = 1e-6L;

template <class T>
long double PeakRate(const std::vector<int>& times, const std::vector<T>& mass) {
    long double peak = 0;
    for (size_t i = 1; i < times.size(); ++i)
        if (Interval(times, i) > 0) peak = std::max(peak, static_cast<long double>(mass[i]) / Interval(times, i));
    return peak;
}

struct Outcome {
    double worst = 0, mass = 0, moved = 0, movedMass = 0, seconds = 0;
    int year = 0, movedYear = 0;
    size_t cells = 0;
    bool converged = false;
    long double referencePeak = 0, solvedPeak = 0;  // per second
};

// The layers in turn, each one's output the next one's input, by the reference at one refinement.
std::vector<long double> ReferenceChain(const std::vector<int>& times, const std::vector<double>& input,
                                        const std::vector<double>& velocity, const std::vector<TimeDomainLayer>& layers,
                                        int refinement, size_t& cells) {
    std::vector<double> passed = input;
    std::vector<long double> out;
    for (const TimeDomainLayer& layer : layers) {
        const ConvergedResult r = ConvergedOutflow(times, passed, velocity, layer, refinement);
        cells = std::max(cells, r.cells);
        out = r.outflow;
        for (size_t i = 0; i < times.size(); ++i) passed[i] = static_cast<double>(out[i]);
    }
    return out;
}

// The solver's chain against the reference's at refinements r and 2 r, from r = 1 on, doubled
// while the finer one's estimated error is above a tenth of the tolerance (the far edge of a front
// that arrives only by the end needs it), up to 16 and 4000 cells: the solver is held to the finer one.
Outcome CompareChain(const std::vector<int>& times, const std::vector<double>& input,
                     const std::vector<double>& velocity, const std::vector<TimeDomainLayer>& layers) {
    Outcome o;
    const std::vector<double> solved = SolveChain(times, input, velocity, layers, &o.seconds);
    std::vector<long double> coarse = ReferenceChain(times, input, velocity, layers, 1, o.cells), fine;
    // The far edge of a front is not worth refining for (see TimeDomainRandomTest).
    const int most = PeakRate(times, coarse) < kEdge * PeakRate(times, input) ? 2 : kMaxRefinement;
    for (int refinement = 2; refinement <= most; refinement *= 2) {
        if (refinement > 2 && o.cells * 2 > kMaxReferenceCells) break;
        o.cells = 0;
        fine = ReferenceChain(times, input, velocity, layers, refinement, o.cells);
        o.moved = WorstAboveFloor(times, coarse, fine, &o.movedYear);
        o.movedMass = MassError(times, coarse, fine);
        o.converged = kErrorOfFiner * o.moved <= kConverged * kPeakTolerance &&
                      kErrorOfFiner * o.movedMass <= kConverged * kMassTolerance;
        if (o.converged) break;
        coarse.swap(fine);
    }
    o.referencePeak = PeakRate(times, fine);
    o.solvedPeak = PeakRate(times, solved);
    o.worst = WorstAboveFloor(times, solved, fine, &o.year);
    o.mass = MassError(times, solved, fine);
    return o;
}

void ExpectAccurate(const Outcome& o, const std::string& what) {
    EXPECT_LE(kErrorOfFiner * o.moved, kConverged * kPeakTolerance)
        << "the reference has not converged: " << what << ", at year " << o.movedYear << ", cells " << o.cells;
    EXPECT_LE(kErrorOfFiner * o.movedMass, kConverged * kMassTolerance)
        << "the reference's total has not converged: " << what;
    EXPECT_LE(o.worst, kPeakTolerance) << what << ", worst at year " << o.year;
    EXPECT_LE(o.mass, kMassTolerance) << what << ", mass out off by this part";
}

struct HistoryAccuracyCase {
    const char* name;
    TimeDomainLayer layer;
    std::vector<int> years;  // of the changes
    // Rate (per second) and velocity (m/s) of an interval ending at `year`.
    double (*rate)(int year);
    double (*velocity)(int year);
};

std::vector<HistoryAccuracyCase> HistoryAccuracyCases() {
    return {
        // Decay over a slowed layer: a twentieth of the plateau's value in diffusion alone.
        {"DecayingSlowedLateSource",
         HistoryLayer(1, 0.1, 2, 20),
         {300, 500},
         [](int year) { return year > 500 ? 1.0 : 0.0; },
         [](int year) { return year > 300 ? 1e-10 : 1e-9; }},
        // An inflow from year 10000 on whose front is still a spread short of L by the end,
        // though the water alone would have carried it through since year 0.
        {"LateSourceFarEdge",
         HistoryLayer(4.118, 0.717, 2.777, 0),
         {10000},
         [](int year) { return year > 10000 ? 1.0 : 0.0; },
         [](int year) { return year > 10000 ? 1.75e-11 : 1.75e-11 * (1 + 1e-7); }},
        {"DispersivityBeyondLength",
         HistoryLayer(0.5, 2, 1.5, 0),
         {50},
         [](int) { return 1.0; },
         [](int year) { return year > 50 ? 1e-8 : 1e-9; }},
        // A cap: the infiltration and with it the source fall by 3500 at year 20.
        {"Capped",
         HistoryLayer(1, 0.1, 2, 100),
         {20},
         [](int year) { return year > 20 ? 1.1e-12 / 3.9e-9 : 1.0; },
         [](int year) { return year > 20 ? 1.1e-12 : 3.9e-9; }},
    };
}

class TimeDomainHistoryAccuracyTest : public testing::TestWithParam<HistoryAccuracyCase> {};

TEST_P(TimeDomainHistoryAccuracyTest, MatchesTheConvergedReference) {
    const HistoryAccuracyCase& c = GetParam();
    std::vector<int> times = HistoryTimes();
    for (int t : c.years) times.insert(std::upper_bound(times.begin(), times.end(), t), t);
    times.erase(std::unique(times.begin(), times.end()), times.end());
    std::vector<double> input(times.size(), 0.0), velocity(times.size(), 0.0);
    for (size_t i = 1; i < times.size(); ++i) {
        input[i] = c.rate(times[i]) * Interval(times, i);
        velocity[i] = c.velocity(times[i]);
    }
    const Outcome o = CompareChain(times, input, velocity, {c.layer});
    RecordProperty("worst", std::to_string(o.worst));
    RecordProperty("mass", std::to_string(o.mass));
    RecordProperty("solverSeconds", std::to_string(o.seconds));
    ExpectAccurate(o, std::string(c.name) + ": " + Describe(c.layer));
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeDomainHistoryAccuracyTest, testing::ValuesIn(HistoryAccuracyCases()),
                         [](const testing::TestParamInfo<HistoryAccuracyCase>& p) {
                             return std::string(p.param.name);
                         });

// ---- Seeded random layers and chains under random histories ----

// splitmix64, so that a seed names the same case on any standard library.
class Draw {
public:
    explicit Draw(uint64_t seed) : m_state(seed) {}
    double Uniform() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1p-53;
    }
    double LogUniform(double lo, double hi) { return lo * std::pow(hi / lo, Uniform()); }
    size_t Below(size_t n) { return std::min(n - 1, static_cast<size_t>(Uniform() * static_cast<double>(n))); }

private:
    uint64_t m_state;
};

TimeDomainLayer RandomLayer(Draw& draw) {
    const double length = draw.LogUniform(1e-3, 30), dispersivity = draw.LogUniform(0.01, 10);
    const double retardation = draw.LogUniform(1, 500);
    // Half-lives beyond 1e5 years count as none.
    const double halfLife = draw.LogUniform(0.5, 1e6);
    return HistoryLayer(length, dispersivity, retardation, halfLife > 1e5 ? 0 : halfLife);
}

enum class Change { Step, Cap, Rise, Spike, Stop, Drift, Alternation };
const char* const kChangeNames[] = {"step", "cap", "rise", "spike", "stop", "drift", "alternation"};

// A history over `times`: the source from year 0 or later, a velocity drawn in [1e-12, 1e-5] m/s,
// and one or two changes of it.
std::string RandomHistory(Draw& draw, const std::vector<int>& times, std::vector<double>& input,
                          std::vector<double>& velocity) {
    const size_t n = times.size();
    std::vector<double> rate(n, 1.0), v(n, draw.LogUniform(1e-12, 1e-5));
    std::string kinds;
    // Changes from the second interval after year 1 on, up to year 5000.
    auto year = [&] {
        size_t first = 1;
        while (first + 1 < n && times[first] < 2) ++first;
        size_t last = first;
        while (last + 1 < n && times[last] < 5000) ++last;
        return first + draw.Below(last - first);
    };
    if (draw.Uniform() < 0.25) {
        const size_t from = year();
        for (size_t i = 0; i < from; ++i) rate[i] = 0;
        kinds += "late source; ";
    }
    const size_t count = 1 + draw.Below(2);
    for (size_t k = 0; k < count; ++k) {
        const auto change = static_cast<Change>(draw.Below(7));
        kinds += kChangeNames[static_cast<int>(change)];
        kinds += ' ';
        const size_t at = year();
        switch (change) {
        case Change::Step: {
            const double r = draw.Uniform() < 0.2 ? 0 : draw.LogUniform(0.01, 100), f = draw.LogUniform(0.01, 100);
            for (size_t i = at; i < n; ++i) rate[i] *= r, v[i] *= f;
            break;
        }
        case Change::Cap: {
            const double f = draw.LogUniform(1e-4, 0.1);
            for (size_t i = at; i < n; ++i) rate[i] *= f, v[i] *= f;
            break;
        }
        case Change::Rise: {
            const double f = draw.LogUniform(10, 1000);
            for (size_t i = at; i < n; ++i) v[i] *= f;
            break;
        }
        case Change::Spike: v[at] *= draw.LogUniform(10, 1000); break;
        case Change::Stop: {
            const size_t until = std::min(n, at + 1 + draw.Below(20));
            const bool source = draw.Uniform() < 0.5;
            for (size_t i = at; i < until; ++i) v[i] = 0, rate[i] *= source ? 1 : 0;
            break;
        }
        case Change::Drift: {
            const double power = draw.Uniform() * 2 - 1;
            for (size_t i = at; i < n; ++i) v[i] *= std::pow(static_cast<double>(times[i]) / times[at], power);
            break;
        }
        case Change::Alternation: {
            const double a = 0.1 + 0.8 * draw.Uniform();
            for (size_t i = at; i < n; ++i) v[i] *= i % 2 ? 1 + a : 1 - a;
            break;
        }
        }
    }
    input.assign(n, 0.0);
    velocity.assign(n, 0.0);
    for (size_t i = 1; i < n; ++i) {
        input[i] = rate[i] * Interval(times, i);
        velocity[i] = v[i] > 0 ? std::clamp(v[i], 1e-12, 1e-5) : 0;
    }
    return kinds;
}

constexpr uint64_t kSeedsPerBlock = 10;
struct RandomBlock {
    uint64_t first;  // seed
    size_t minLayers, maxLayers;
};

class TimeDomainRandomTest : public testing::TestWithParam<RandomBlock> {};

// Each seed draws a chain of layers and a history. A chain whose outflow is below 1e-18 of its
// inflow by an exact bound (the first layer's OutflowBound times the others' PassageBound, each
// a bound on the part of what enters a layer that can leave it) is all output floor, and its
// reference would need up to millions of cells to resolve a decay length of micrometres: only its
// total is checked.
TEST_P(TimeDomainRandomTest, MatchesTheConvergedReference) {
    const RandomBlock& block = GetParam();
    const std::vector<int> times = HistoryTimes();
    for (uint64_t seed = block.first; seed < block.first + kSeedsPerBlock; ++seed) {
        Draw draw(seed);
        std::vector<TimeDomainLayer> layers(block.minLayers + draw.Below(block.maxLayers - block.minLayers + 1));
        for (TimeDomainLayer& layer : layers) layer = RandomLayer(draw);
        std::vector<double> input, velocity;
        const std::string kinds = RandomHistory(draw, times, input, velocity);
        std::ostringstream what;
        what << "seed " << seed << ", " << kinds << "; layers:";
        long double bound = OutflowBound(times, input, velocity, layers[0]);
        for (size_t k = 0; k < layers.size(); ++k) {
            what << " [" << Describe(layers[k]) << "]";
            if (k > 0) bound *= PassageBound(times, velocity, layers[k]);
        }
        what << "; " << Years(times, input, velocity);
        if (bound < 1e-18L) {
            const std::vector<double> solved = SolveChain(times, input, velocity, layers);
            EXPECT_LE(Total(solved), 1e-12L * Total(input) + kOutputFloor * times.back() * kSecondsPerYear)
                << what.str();
            continue;
        }
        const Outcome o = CompareChain(times, input, velocity, layers);
        // An outflow below 1e-6 of the inflow at its peak may be the far edge of a front or what a
        // spike flushes of it, whose relative error can take the reference thousands of cells per
        // spread to bound: where it could not, the edge is tested for its size only, the solver's
        // peak within ten times that.
        if (!o.converged && o.referencePeak < kEdge * PeakRate(times, input)) {
            EXPECT_LE(o.solvedPeak, 10 * kEdge * PeakRate(times, input)) << what.str();
            continue;
        }
        ExpectAccurate(o, what.str() + " (worst " + std::to_string(o.worst) + ", mass " + std::to_string(o.mass) +
                              ", peaks " + std::to_string(static_cast<double>(o.referencePeak)) + " and " +
                              std::to_string(static_cast<double>(o.solvedPeak)) + " of " +
                              std::to_string(static_cast<double>(PeakRate(times, input))) + ", solver " +
                              std::to_string(o.seconds) + " s)");
    }
}

INSTANTIATE_TEST_SUITE_P(SingleLayers, TimeDomainRandomTest,
                         testing::Values(RandomBlock{1000, 1, 1}, RandomBlock{1010, 1, 1}, RandomBlock{1020, 1, 1},
                                         RandomBlock{1030, 1, 1}, RandomBlock{1040, 1, 1}, RandomBlock{1050, 1, 1},
                                         RandomBlock{1060, 1, 1}, RandomBlock{1070, 1, 1}, RandomBlock{1080, 1, 1},
                                         RandomBlock{1090, 1, 1}));
INSTANTIATE_TEST_SUITE_P(Chains, TimeDomainRandomTest,
                         testing::Values(RandomBlock{2000, 2, 4}, RandomBlock{2010, 2, 4}, RandomBlock{2020, 2, 4}));

// ---- Dispersivities far beyond any layer ----

// Dispersion over 1e15 m and more carries what enters past L at once: the mass is kept, and no
// interval passes on more than entered it.
TEST(TimeDomainHugeDispersivityTest, PassesTheInflowOn) {
    const std::vector<int> times = TimesWith({300});
    std::vector<double> input(times.size(), 0.0), velocity(times.size(), 0.0);
    for (size_t i = 1; i < times.size(); ++i) {
        input[i] = Interval(times, i);
        velocity[i] = times[i] > 300 ? 1e-10 : 1e-9;
    }
    for (double dispersivity : {1e15, 1e20, 1e25, 1e30}) {
        const TimeDomainLayer layer = HistoryLayer(1, dispersivity, 1, 0);
        const std::vector<double> output = SolveInTime(times, input, velocity, layer);
        double excess = 0;
        int year = 0;
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_TRUE(std::isfinite(output[i]) && output[i] >= 0) << "aL " << dispersivity << " year " << times[i];
            if (output[i] / input[i] - 1 > excess) {
                excess = output[i] / input[i] - 1;
                year = times[i];
            }
        }
        // Beyond rounding, no interval passes on more than entered it.
        EXPECT_LE(excess, 1e-9) << "aL " << dispersivity << ": output over input - 1 at year " << year;
        EXPECT_NEAR(static_cast<double>(Total(output) / Total(input)), 1.0, 0.01) << "aL " << dispersivity;
    }
}

}  // namespace
