/*
 * Checks PeakPerRealisation, which finds for each realisation the output time of its highest value
 * and gathers those times into one set of statistics.
 */
#include <gtest/gtest.h>

#include "tests/model/ModelFixture.h"

namespace {

class PeakTimes : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        m_model.m_outputTimes = {0, 30, 100, 300, 1000};
    }
};

TEST_F(PeakTimes, FirstOfEqualMaximaAndZeroWithoutAPositiveValue) {
    // [output time][realisation]
    const std::vector<std::vector<double>> table = {{0, -1, 0}, {3, -2, 0}, {5, -1, 7}, {5, -3, 0}, {2, -4, 0}};
    CResultStats out;
    m_model.PeakPerRealisation(out, table, 3);
    EXPECT_EQ(out.GetMin(), 0);
    EXPECT_EQ(out.GetMax(), 100);
    // Realisation 0 reaches 5 at times 100 and 300 and takes the first, realisation 1 is never
    // positive and gives 0, and realisation 2 gives 100. The points below come in ascending order.
    EXPECT_DOUBLE_EQ(out.GetMean(), 200.0 / 3);
    EXPECT_EQ(out.GetPointCount(), 3);
    EXPECT_EQ(out.GetPoint(0), 0);
    EXPECT_EQ(out.GetPoint(1), 100);
    EXPECT_EQ(out.GetPoint(2), 100);
}

TEST_F(PeakTimes, DeterministicRunsEvaluateTheFirstRealisationOnly) {
    m_model.m_deterministicRun = 1;
    const std::vector<std::vector<double>> table = {{0, 9, 9}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    CResultStats out;
    m_model.PeakPerRealisation(out, table, 3);
    // The single result goes to percentile 3, and the maximum stays 0.
    EXPECT_EQ(out.GetPercentile(3), 30);
    EXPECT_EQ(out.GetMax(), 0);
}

}  // namespace
