/*
 * Checks how the list of output years is put together from a model's time slices, its grid switch,
 * depletion setting and plume year, and how slices and plume year are then located in that list by
 * index. Each test adjusts the fixture's model, calls Build, and reads the results back from both
 * the model and the run context. Expected indices are looked up in the finished list, so they have
 * to be asked for after Build. Defect schedules and the plain year table come out of the same
 * call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/OutputTimes.h"
#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "tests/support/TestLanguage.h"

namespace {

class OutputTimes : public ::testing::Test {
protected:
    void SetUp() override {
        InstallTestLanguage();  // phases fetch their default texts
        m_model.m_timeSlices = {30, 100, 300, 1000, 20000};
        m_model.m_detailedTimeGrid = true;
        m_model.m_useKappa = 0;
    }
    // Returns a reference into the model, not a copy, so a later Build changes what an earlier
    // result shows.
    const std::vector<int>& Build() {
        BuildOutputTimes(m_run, m_model);
        return m_model.m_outputTimes;
    }
    // Gives the size of the list for a year that is not in it, which is one past the last valid
    // index.
    int IndexOf(int year) const {
        const auto& t = m_model.m_outputTimes;
        return static_cast<int>(std::find(t.begin(), t.end(), year) - t.begin());
    }

    CRunContext m_run;
    CLandfillModel m_model;
};

// The two stale nines also show that the index list is overwritten and grows to five entries.
TEST_F(OutputTimes, DefaultSlicesWithoutTheGridAreTheSlicesAsTheyStand) {
    m_model.m_detailedTimeGrid = false;
    m_model.m_sliceIndices = {9, 9};
    EXPECT_EQ(Build(), (std::vector<int>{30, 100, 300, 1000, 20000}));
    EXPECT_EQ(m_model.m_sliceIndices, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m_run.m_outputTimes, m_model.m_outputTimes);
}

// The grid together with 20000 makes 87 years, and 30, 100, 300 and 1000 all lie off it, which
// gives 91.
TEST_F(OutputTimes, DefaultSlicesWithTheGridGiveNinetyOneYears) {
    const std::vector<int>& times = Build();
    ASSERT_EQ(times.size(), 91u);
    const std::vector<int> head{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 16};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), times.begin()));
    EXPECT_EQ(times[89], 18114);
    EXPECT_EQ(times[90], 20000);
    // Finds the first neighbours where the left is not smaller, so a repeated year fails as well
    // as a descending one.
    EXPECT_TRUE(std::adjacent_find(times.begin(), times.end(), std::greater_equal<int>()) == times.end())
        << "not strictly ascending";
    for (int slice : m_model.m_timeSlices) EXPECT_EQ(std::count(times.begin(), times.end(), slice), 1) << slice;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(times[static_cast<size_t>(m_model.m_sliceIndices[static_cast<size_t>(i)])],
                  m_model.m_timeSlices[static_cast<size_t>(i)]);
    EXPECT_EQ(m_run.m_outputTimes, times);
}

// Source depletion needs the fine grid whatever the grid switch says.
TEST_F(OutputTimes, KappaDepletionBringsTheGrid) {
    m_model.m_detailedTimeGrid = false;
    m_model.m_useKappa = 1;
    EXPECT_EQ(Build().size(), 91u);
}

// Three of these slices are new to the 87 years, hence 90 entries and index 89 for the last.
TEST_F(OutputTimes, UserSlicesOffTheGridAreAddedOnce) {
    // 15, 40 and 5000 are no grid years (14, 16, 39, 43 and 4999 are); 105 is one.
    m_model.m_timeSlices = {15, 40, 105, 5000, 20000};
    const std::vector<int>& times = Build();
    EXPECT_EQ(times.size(), 90u);
    EXPECT_EQ(times[static_cast<size_t>(IndexOf(15)) - 1], 14);
    EXPECT_EQ(times[static_cast<size_t>(IndexOf(5000)) - 1], 4999);
    EXPECT_EQ(std::count(times.begin(), times.end(), 105), 1);
    EXPECT_EQ(m_model.m_sliceIndices, (std::vector<int>{IndexOf(15), IndexOf(40), IndexOf(105), IndexOf(5000), 89}));
}

TEST_F(OutputTimes, PlumeYearIsAddedAndIndexed) {
    m_model.m_plumeState = PlumeState::FirstPoint;
    m_model.m_plumeYear = 500;
    const std::vector<int>& times = Build();
    EXPECT_EQ(times.size(), 92u);
    // Stops the test before the index is used as a subscript below.
    ASSERT_LT(m_model.m_plumeTimeIndex, static_cast<int>(times.size()));
    EXPECT_EQ(times[static_cast<size_t>(m_model.m_plumeTimeIndex)], 500);
    // A plume year on the grid points at the one entry there.
    m_model.m_plumeYear = 1000;
    // The list is built afresh, so 500 is gone again and `times` now shows the new years.
    EXPECT_EQ(Build().size(), 91u);
    EXPECT_EQ(times[static_cast<size_t>(m_model.m_plumeTimeIndex)], 1000);
}

// Slices are matched in their own order: one out of order is never found, and it and every
// slice after it keep the indices of the previous run.
TEST_F(OutputTimes, SliceOutOfOrderKeepsEarlierIndices) {
    // 100 is sought only after 300, so the search runs to the end without it.
    m_model.m_timeSlices = {300, 100, 1000, 2000, 20000};
    m_model.m_sliceIndices = {7, 7, 7, 7, 7};
    Build();
    EXPECT_EQ(m_model.m_sliceIndices, (std::vector<int>{IndexOf(300), 7, 7, 7, 7}));
}

// The steps are offset + i * (offset + growthStart) / 4 in integers, multiplied before dividing:
// for 0 and 150, i = 3 gives 450 / 4 = 112. The last entry is offset + growthStart instead, so it
// can fall below the one before it, as 4 after 6 does. Everything is capped at 20000.
TEST_F(OutputTimes, YearsAndDefectSchedules) {
    struct Case {
        int offset, growthStart;
        std::vector<int> schedule;
    };
    const std::vector<Case> cases = {
        {0, 150, {0, 37, 75, 112, 150}},
        {10, 150, {10, 50, 90, 130, 160}},
        {3, 1, {3, 4, 5, 6, 4}},                             // integer quarters of k = 4
        {19000, 5000, {19000, 20000, 20000, 20000, 20000}},  // beyond the run's last year
    };
    for (const Case& c : cases) {
        CPhase phase;
        phase.m_timeOffset = c.offset;
        phase.m_liner.m_defectGrowthStart = c.growthStart;
        m_model.m_phases.push_back(phase);
    }
    Build();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(m_run.PhaseRun(i).m_defectSchedule, cases[i].schedule) << "offset " << cases[i].offset;
    // One year more than the last output year, with each checked entry equal to its own index.
    ASSERT_EQ(m_run.m_years.size(), 20002u);
    EXPECT_EQ(m_run.m_years.front(), 0);
    EXPECT_EQ(m_run.m_years[12345], 12345);
    EXPECT_EQ(m_run.m_years.back(), 20001);
}

// A damaged slice list of fewer than five entries must not leave indices past the times.
TEST_F(OutputTimes, ShortSliceListStaysInRange) {
    m_model.m_detailedTimeGrid = false;
    m_model.m_timeSlices = {30, 20000};
    Build();
    // Slots without a slice of their own point at the last output time.
    EXPECT_EQ(m_model.m_sliceIndices, (std::vector<int>{0, 1, 1, 1, 1}));
    m_model.m_detailedTimeGrid = true;
    Build();
    EXPECT_EQ(m_model.m_outputTimes.size(), 88u);
    EXPECT_EQ(m_model.m_sliceIndices[0], IndexOf(30));
    EXPECT_EQ(m_model.m_sliceIndices[1], 87);
}

}  // namespace
