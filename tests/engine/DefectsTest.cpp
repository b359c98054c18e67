#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/Defects.h"
#include "tests/engine/HydraulicsFixture.h"

namespace {

using namespace hydraulics_test;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(DefectLeakageTest, OneDefectUnderHeadOnASoilLiner) {
    double q = 0;
    const double wetted = DefectLeakage(1.05, 0.3, 100, 1e-9, &q, 0.5);
    EXPECT_TRUE(Near(3.285033398e-8, q, 1e-9));
    EXPECT_TRUE(Near(18.75425573, wetted, 1e-9));
}

// Leakage and wetted area both go with the defect area to the power 0.1.
TEST(DefectLeakageTest, DoubledAreaScalesByTwoToThePowerOneTenth) {
    struct Case {
        double h, k, t;
    };
    for (const Case& c : {Case{0.3, 1e-9, 0.5}, Case{2, 1e-7, 0}, Case{0.05, 1e-5, 0.3}}) {
        double q1 = 0, q2 = 0;
        const double w1 = DefectLeakage(1.05, c.h, 100, c.k, &q1, c.t);
        const double w2 = DefectLeakage(1.05, c.h, 200, c.k, &q2, c.t);
        EXPECT_TRUE(Near(q1 * std::pow(2, 0.1), q2)) << c.h;
        EXPECT_TRUE(Near(w1 * std::pow(2, 0.1), w2)) << c.h;
    }
}

TEST(DefectLeakageTest, NoSoilThicknessMeansNoGradientTerm) {
    double q = 0;
    DefectLeakage(1, 1, 1e6, 1, &q, 0);
    EXPECT_DOUBLE_EQ(1.0, q);  // a' = 1 m2, every factor 1
}

// The leakage of one defect is the equation's whatever was asked before: the same heads, sizes
// and conductivities come again and again, in turns longer than any remembered.
TEST(DefectLeakageTest, RepeatedQuestionsGetTheEquationsAnswers) {
    const double heads[] = {0.3, 1.7, 0.3, 0.02};
    const double sizes[] = {1, 10, 100, 1000, 5, 50, 500, 2};
    const double conductivities[] = {1e-9, 3e-8, 1e-9};
    const double thicknesses[] = {0, 0.5, 1};
    for (int round = 0; round < 2; ++round)
        for (double k : conductivities)
            for (double t : thicknesses)
                for (double h : heads)
                    for (double a : sizes) {
                        double q = 0;
                        const double wetted = DefectLeakage(1.05, h, a, k, &q, t);
                        const double area = a * 1e-6;
                        const double f = t == 0 ? 1 : 1 + 0.1 * std::pow(h / t, 0.95);
                        const double wantQ = 1.05 * f * std::pow(k, 0.74) * std::pow(area, 0.1) * std::pow(h, 0.9);
                        const double r =
                            (0.2632 * 1.05 + 0.1737) * std::pow(k, -0.13) * std::pow(area, 0.05) * std::pow(h, 0.45);
                        EXPECT_TRUE(SameBits(wantQ, q)) << h << " " << a << " " << k << " " << t;
                        EXPECT_TRUE(SameBits(3.1415926535 * r * r, wetted)) << h << " " << a << " " << k << " " << t;
                    }
}

class DefectPopulationTest : public DeterministicRun {};

// The population adds one leakage per defect; the sums must round exactly as a defect-by-defect
// loop, which reads the size and works out the equation for every defect, would.
TEST_F(DefectPopulationTest, SumsAreBitForBitThoseOfTheDefectByDefectLoop) {
    struct Case {
        int count;
        double size, year;
    };
    for (const Case& c : {Case{1, 100, 0}, Case{37, 3.3, 0}, Case{250, 77.7, 400}, Case{9, 5000, 151}, Case{256, 12, 0},
                          Case{257, 12, 0}, Case{4000, 2.5, 300}}) {
        CDefectPopulation pop;
        Set(pop.m_size, c.size);
        const double h = 0.37, k = 3e-9, C = 1.05, t = 0.6, T = 100, t0 = 150;
        double heads = 0.1, leaks = 1e-7, wetted = 3.3;
        DefectPopulationLeakage(pop, c.count, h, k, C, t, c.year, T, t0, &heads, &leaks, &wetted);

        double refHeads = 0.1, refLeaks = 1e-7, refWetted = 3.3;
        for (int i = 0; i < c.count; ++i) {
            double a = pop.m_size.Value();
            refHeads += h;
            if (c.year > t0) a = a * std::exp((c.year - t0) * std::log(2.0) / T);
            double q = 0;
            refWetted += DefectLeakage(C, h, a, k, &q, t);
            refLeaks += q;
        }
        EXPECT_TRUE(SameBits(refHeads, heads)) << c.count;
        EXPECT_TRUE(SameBits(refLeaks, leaks)) << c.count;
        EXPECT_TRUE(SameBits(refWetted, wetted)) << c.count;
    }
}

TEST_F(DefectPopulationTest, AreaDoublesEveryDoublingTimeAfterGrowthStarts) {
    struct Case {
        double year, T, factor;
    };
    const double t0 = 150;
    for (const Case& c : {Case{150, 100, 1}, Case{100, 100, 1}, Case{250, 100, 2}, Case{350, 100, 4}, Case{400, 0, 1},
                          Case{400, -5, 1}}) {
        CDefectPopulation pop;
        Set(pop.m_size, 100);
        double heads = 0, leak = 0, wetted = 0;
        DefectPopulationLeakage(pop, 1, 0.3, 1e-9, 1.05, 0.5, c.year, c.T, t0, &heads, &leak, &wetted);
        double q = 0;
        const double w = DefectLeakage(1.05, 0.3, 100 * c.factor, 1e-9, &q, 0.5);
        EXPECT_TRUE(Near(q, leak)) << c.year << " " << c.T;
        EXPECT_TRUE(Near(w, wetted)) << c.year << " " << c.T;
        EXPECT_DOUBLE_EQ(0.3, heads);
    }
}

class EmptyPopulationTest : public MonteCarloRun {};

// A population without defects adds nothing and draws no size, so later draws are unchanged.
TEST_F(EmptyPopulationTest, AddsNothingAndDrawsNothing) {
    CDefectPopulation pop;
    pop.m_size.m_distribution.SetUniform(1, 100);
    double heads = 1, leak = 2, wetted = 3;
    const uint32_t state = GetRandomState();
    DefectPopulationLeakage(pop, 0, 0.3, 1e-9, 1.05, 0.5, 0, 100, 150, &heads, &leak, &wetted);
    EXPECT_EQ(state, GetRandomState());
    EXPECT_EQ(1, heads);
    EXPECT_EQ(2, leak);
    EXPECT_EQ(3, wetted);
}

class DefectCountTest : public DeterministicRun {};

// In a deterministic run a count is trunc(mode x area); the mode climbs from the density's
// minimum to its maximum as the year reaches T.
TEST_F(DefectCountTest, DensityRampRisesToTheMaximumAndStaysThere) {
    struct Case {
        double year, T;
        int count;
    };
    // TRIANGULAR(2, 3, 12) per hectare on 10 ha.
    for (const Case& c :
         {Case{0, 150, 20}, Case{75, 150, 70}, Case{150, 150, 120}, Case{600, 150, 120}, Case{30, 0, 120}}) {
        CDefectPopulation pop;
        pop.m_density.m_distribution.SetTriangular(2, 3, 12);
        EXPECT_EQ(c.count, SampleDefectCount(pop, 0, 10, c.year, c.T)) << c.year << " " << c.T;
    }
}

TEST_F(DefectCountTest, RampLeavesTheUsersDensityAsItStands) {
    CDefectPopulation pop;
    pop.m_density.m_distribution.Parse("TRIANGULAR(2, 3, 12)");
    const CParameter before = pop.m_density;
    SampleDefectCount(pop, 0, 10, 75, 150);
    EXPECT_EQ(before, pop.m_density);
    EXPECT_EQ(before.m_distribution.GetMode(), pop.m_density.m_distribution.GetMode());
}

TEST_F(DefectCountTest, RampedCountsNeverFallButFlatCountsAreReplaced) {
    CDefectPopulation pop;
    pop.m_density.m_distribution.SetTriangular(2, 3, 12);
    EXPECT_EQ(90, SampleDefectCount(pop, 90, 10, 0, 150));  // would give 20
    EXPECT_EQ(120, SampleDefectCount(pop, 90, 10, 150, 150));
    EXPECT_EQ(30, SampleDefectCountFlat(pop, 10));  // mode 3 per hectare
}

class DefectScheduleTest : public DeterministicRun {
protected:
    // Densities per hectare on 10 ha: small TRIANGULAR(1, 1, 5), medium (0, 0, 2), large flat 0.5.
    CPhase Phase(CPhaseRun& ps, int linerType, std::vector<int> schedule) {
        CPhase p = MakePhase(linerType);
        ps = MakeState(linerType);
        p.m_geometry.m_planArea = 10;
        p.m_liner.m_defectGrowthStart = 100;
        ps.m_defectCounts = {};
        for (CGeomembrane& gm : p.m_liner.m_geomembranes) {
            gm.m_populations[0].m_density.m_distribution.SetTriangular(1, 1, 5);
            gm.m_populations[1].m_density.m_distribution.SetTriangular(0, 0, 2);
            gm.m_populations[2].m_density.m_distribution.SetTriangular(0.5, 0.5, 0.5);
        }
        ps.m_defectSchedule = std::move(schedule);
        ps.m_nextDefectYear = ps.m_defectSchedule.front();
        return p;
    }
};

TEST_F(DefectScheduleTest, CountsFollowTheScheduleYearByYear) {
    CPhaseRun ps;
    CPhase p = Phase(ps, 3, {0, 25, 50, 75, 100});
    const DefectCounts& upper = ps.m_defectCounts[0];
    UpdateDefectCounts(p, ps, 0);
    EXPECT_EQ((DefectCounts{10, 0, 5}), upper);
    EXPECT_EQ(25, ps.m_nextDefectYear);
    UpdateDefectCounts(p, ps, 24);  // not a re-sampling year
    UpdateDefectCounts(p, ps, 50);  // not the next one either
    EXPECT_EQ(25, ps.m_nextDefectYear);
    UpdateDefectCounts(p, ps, 25);  // mode 1 + 4 x 0.25 = 2, 0 + 2 x 0.25 = 0.5
    EXPECT_EQ((DefectCounts{20, 5, 5}), upper);
    for (int y : {50, 75, 100}) UpdateDefectCounts(p, ps, y);
    EXPECT_EQ((DefectCounts{50, 20, 5}), upper);
    EXPECT_EQ(-1, ps.m_nextDefectYear);
    EXPECT_TRUE(HasNoDefects(ps.m_defectCounts[1]));
}

TEST_F(DefectScheduleTest, OnlyTheDoubleCompositeLinerSamplesItsLowerGeomembrane) {
    for (int type : {3, 4, 5, 6}) {
        CPhaseRun ps;
        CPhase p = Phase(ps, type, {0, 25, 50, 75, 100});
        UpdateDefectCounts(p, ps, 0);
        EXPECT_EQ(type == 6, !HasNoDefects(ps.m_defectCounts[1])) << type;
        EXPECT_FALSE(HasNoDefects(ps.m_defectCounts[0])) << type;
    }
}

// A short growth start repeats years in the schedule; a repeat must not stop the re-sampling.
TEST_F(DefectScheduleTest, RepeatedScheduleYearsDoNotStopTheResampling) {
    CPhaseRun ps;
    CPhase p = Phase(ps, 3, {0, 0, 1, 1, 2});
    p.m_liner.m_defectGrowthStart = 2;
    UpdateDefectCounts(p, ps, 0);
    EXPECT_EQ(1, ps.m_nextDefectYear);
    UpdateDefectCounts(p, ps, 1);
    EXPECT_EQ(2, ps.m_nextDefectYear);
    UpdateDefectCounts(p, ps, 2);
    EXPECT_EQ((DefectCounts{50, 20, 5}), ps.m_defectCounts[0]);
}

// The large defects are drawn once, when a phase that starts later has its first re-sampling.
TEST_F(DefectScheduleTest, LargeDefectsOfALaterPhaseAreDrawnAtItsFirstResampling) {
    CPhaseRun ps;
    CPhase p = Phase(ps, 3, {200, 250, 300, 350, 300});
    UpdateDefectCounts(p, ps, 200);
    EXPECT_EQ(5, ps.m_defectCounts[0][2]);
    ps.m_defectCounts[0][2] = 0;
    UpdateDefectCounts(p, ps, 250);
    EXPECT_EQ(0, ps.m_defectCounts[0][2]);
}

}  // namespace
