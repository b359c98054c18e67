// The results report of a small model whose results the test fills in: the statistics block
// by the number of realisations, where pages break, the headings repeated on a continued page,
// the hydraulic group of each phase, and the record of the largest head after Calculate Head.
#include <gtest/gtest.h>

#include "model/Phase.h"
#include "results/ResultsReport.h"
#include "tests/results/ReportFixture.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/app/ShellFixture.h"

namespace {

// A record whose values tell where it came from: percentile i holds tag + i.
CResultStats Record(int tag) {
    // Percentiles take tag to tag + 6 and the summary values tag + 10 to tag + 14. Tags ten apart
    // therefore share numbers: the minimum of Record(11000) is 11010, which is also the first
    // percentile of Record(11010). The text id in front of a printed value tells the two apart.
    CResultStats s;
    s.m_percentiles.assign(7, 0);
    for (int i = 0; i < 7; ++i) s.m_percentiles[static_cast<size_t>(i)] = tag + i;
    s.m_min = tag + 10;
    s.m_max = tag + 11;
    s.m_mean = tag + 12;
    s.m_sd = tag + 13;
    s.m_variance = tag + 14;
    return s;
}

using Table = std::vector<std::vector<CResultStats>>;
// The first index is the contaminant and the second the time slice, so the tag is base + 100 * c +
// 10 * k. For example Fill(10000, 3) puts tag 10240 at contaminant 2, slice 4.
Table Fill(int base, int contaminants) {
    Table t(static_cast<size_t>(contaminants));
    for (int c = 0; c < contaminants; ++c)
        for (int k = 0; k < 5; ++k) t[static_cast<size_t>(c)].push_back(Record(base + c * 100 + k * 10));
    return t;
}
// One record per entry in steps of ten. The fixture uses it by contaminant for peak times and by
// time slice for flows and heads, so Series(11000, 3) ends with tag 11020.
std::vector<CResultStats> Series(int base, int count) {
    std::vector<CResultStats> v;
    for (int i = 0; i < count; ++i) v.push_back(Record(base + i * 10));
    return v;
}

class ResultsReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestApplication();
        m_language = InstallTestLanguage();
        // With 1001 realisations a block shows all seven percentiles. Tests that need shorter
        // blocks lower the number before they build their ReportJob.
        m_model.m_resultsRun.m_realisations = 1001;
        CLandfillModel& m = m_model;
        m.m_printSelection = 1;
        for (const char* name : {"A", "B", "C"}) {
            CContaminant c;
            c.m_name = name;
            // B is left out of the report but keeps its index, so C remains contaminant 2 in the
            // page starts and in the tags. A mix-up of list position and index would show up as
            // B's values.
            c.m_included = std::string(name) != "B";
            m.m_contaminants.push_back(c);
        }
        m.m_outputTimes = {10, 100, 1000, 5000, 20000};
        m.m_sliceIndices = {0, 1, 2, 3, 4};
        // Point 0 is used without a phase, while points 1 and 2 belong to phases 0 and 1 through
        // m_planPointIndex. They must exist before the phase loop fills their peak times.
        m.m_planPoints.resize(3);
        m.m_planPoints[0].m_concStats = Fill(10000, 3);
        m.m_planPoints[0].m_peakTimeStats = Series(11000, 3);
        m.m_phases.resize(2);
        for (int p = 0; p < 2; ++p) {
            CPhase& phase = m.m_phases[static_cast<size_t>(p)];
            phase.m_name = "P" + std::to_string(p);
            phase.m_planPointIndex = p + 1;
            // The leading digit of a tag names the phase and the thousands name the quantity:
            // 206020 is phase 1, peak times, contaminant 2.
            const int b = 100000 * (p + 1);
            phase.m_stats[SeriesId::SourceConc].m_table = Fill(b + 1000, 3);
            phase.m_stats[SeriesId::TreatmentFlow].m_series = Series(b + 2000, 5);
            phase.m_stats[SeriesId::Breakout].m_series = Series(b + 3000, 5);
            phase.m_stats[SeriesId::HeadOnEbs].m_series = Series(b + 4000, 5);
            phase.m_stats[SeriesId::MaxHead].m_record = Record(b + 5000);
            m.m_planPoints[static_cast<size_t>(p + 1)].m_peakTimeStats = Series(b + 6000, 3);
        }
    }

    TestProgramFolder* m_language = nullptr;
    CLandfillModel m_model;
};

// The lines of one statistics block of a record with that tag, deterministic or not.
std::vector<std::string> Block(int tag, const std::vector<int>& percentiles, bool deterministic = false) {
    // Builds the expected text in printed order, without the blank line that ends a block on the
    // page. Block(11000, {50}) starts with "T226001 50 11003", since 50 stands at index 3.
    std::vector<std::string> v;
    for (int p : percentiles) {
        // Each requested percentile must occur in g_percentiles, because the search ends only at a
        // match.
        int index = 0;
        while (g_percentiles[index] != p) ++index;
        v.push_back((deterministic ? std::string("T226021") : "T226001 " + std::to_string(p)) + " " +
                    std::to_string(tag + index));
    }
    // A deterministic block has just its value line, with neither a percentile number nor the two
    // summary lines.
    if (!deterministic) {
        v.push_back("T226002 " + std::to_string(tag + 10) + " T226003 " + std::to_string(tag + 11));
        v.push_back("T226004 " + std::to_string(tag + 12) + " T226005 " + std::to_string(tag + 13) + " T226006 " +
                    std::to_string(tag + 14));
    }
    return v;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

TEST_F(ResultsReportTest, StatisticsBlockFollowsTheRealisations) {
    struct Case {
        int realisations;
        bool deterministic;
        std::vector<int> percentiles;
        int lines;
    };
    // The line count is the percentiles, two summary lines and a blank one, so 7 + 2 + 1 = 10 for
    // 1001 realisations. The deterministic case has one value and the blank line, and its 5000
    // realisations make no difference.
    const Case cases[] = {
        {1001, false, {1, 5, 10, 50, 90, 95, 99}, 10},
        {201, false, {5, 10, 50, 90, 95}, 8},
        {101, false, {10, 50, 90}, 6},
        {100, false, {50}, 4},
        {5000, true, {50}, 2},
    };
    m_model.m_resultsReportSections = 0x80;  // peak times: one block per contaminant
    for (const Case& c : cases) {
        m_model.m_resultsRun.m_realisations = c.realisations;
        m_model.m_resultsRun.m_deterministic = c.deterministic != 0;
        // The job reads the model as it is set at this point, so the realisations and the
        // deterministic flag have to be in place first.
        ReportJob job(m_model);
        EXPECT_EQ(CResultsReport(job.printer).StatisticsLines(), c.lines);
        std::vector<std::string> expected = {"T801006 A"};
        Append(expected, Block(11000, c.percentiles, c.deterministic));
        expected.push_back("T801006 C");
        Append(expected, Block(11020, c.percentiles, c.deterministic));
        EXPECT_EQ(job.Body(1), expected) << c.realisations;
    }
}

TEST_F(ResultsReportTest, SummaryItemsStandInThirdsOfTheBodyWidth) {
    m_model.m_resultsReportSections = 0x80;
    ReportJob job(m_model);
    const int width = kPageWidth - 16 * kBodyChar;
    std::vector<int> xs;
    // Keeps the left edges of the summary items and skips the percentile lines, which share the
    // prefix. Entries 0 and 1 come from the first summary line of A's block, entries 2 to 4 from
    // the second.
    for (const DrawRecord& r : job.Page(1))
        if (r.text.rfind("T22600", 0) == 0 && r.text.rfind("T226001", 0) != 0) xs.push_back(r.rect.left);
    ASSERT_GE(xs.size(), 5u);
    EXPECT_EQ(xs[0], 10 * kBodyChar);
    EXPECT_EQ(xs[1], width / 3 + 8 * kBodyChar);
    EXPECT_EQ(xs[2], 10 * kBodyChar);
    EXPECT_EQ(xs[4], 2 * width / 3 + 8 * kBodyChar);
}

TEST_F(ResultsReportTest, EachContaminantStartsAPageAndContinuesWithItsHeadings) {
    m_model.m_resultsReportSections = 0x4;
    ReportJob job(m_model);
    // Four slice blocks of eleven lines fit under the header; the fifth goes on.
    const std::vector<PageStart> expected = {{0, 0, 0, 0}, {0, 0, 0, 4}, {0, 0, 2, 0}, {0, 0, 2, 4}};
    // Here an entry reads section, phase, contaminant, slice: {0, 0, 2, 4} resumes contaminant C
    // at its fifth slice.
    EXPECT_EQ(m_model.m_pageStarts, expected);
    ASSERT_EQ(job.pages, 4);
    const std::vector<std::string> first = job.Body(1);
    // The contaminant heading, then four slices of ten lines each: a slice heading and nine
    // statistics lines. The blank lines are not part of the body, so the fourth slice starts at 1
    // + 3 * 10 = 31.
    ASSERT_EQ(first.size(), 1u + 4 * 10);
    EXPECT_EQ(first[0], "T801001 A");
    EXPECT_EQ(first[1], "T801003 10");
    EXPECT_EQ(first[31], "T801003 5000");
    std::vector<std::string> second = {"T801001 A", "T801002"};
    Append(second, Block(10040, {1, 5, 10, 50, 90, 95, 99}));
    EXPECT_EQ(job.Body(2), second);
    EXPECT_EQ(job.Body(3)[0], "T801001 C");

    // A slice now needs five lines with its blank one, so all five fit on one page and each
    // contaminant takes a single page. The body shows four of the five.
    m_model.m_resultsRun.m_realisations = 100;
    ReportJob small(m_model);
    EXPECT_EQ(m_model.m_pageStarts, (std::vector<PageStart>{{0, 0, 0, 0}, {0, 0, 2, 0}}));
    EXPECT_EQ(small.Body(1).size(), 1u + 5 * 4);
}

TEST_F(ResultsReportTest, PhaseSectionsCarryThePhaseHeading) {
    m_model.m_resultsRun.m_realisations = 100;
    m_model.m_resultsReportSections = 0x1 | 0x80;
    ReportJob job(m_model);
    // Section 1 comes once, ahead of the phases; sections 2 and 8 then repeat for each phase.
    // Section 2 starts a page per contaminant, while section 8 keeps both contaminants on one
    // page.
    const std::vector<PageStart> expected = {{1, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 2, 0}, {8, 0, 0, 0},
                                             {2, 1, 0, 0}, {2, 1, 2, 0}, {8, 1, 0, 0}};
    EXPECT_EQ(m_model.m_pageStarts, expected);
    const std::vector<std::string> source = job.Body(3);
    ASSERT_GE(source.size(), 3u);
    EXPECT_EQ(source[0], "T800017 P0");
    EXPECT_EQ(source[1], "T801012 C");
    EXPECT_EQ(source[2], "T801003 10");
    // Phase 0's source table starts at 101000, contaminant C adds 200, the first slice adds
    // nothing, and the median is at index 3.
    EXPECT_EQ(source[3], "T226001 50 " + std::to_string(101000 + 200 + 3));
    std::vector<std::string> peaks = {"T800017 P1", "T801017 A"};
    Append(peaks, Block(206000, {50}));
    peaks.push_back("T801017 C");
    Append(peaks, Block(206020, {50}));
    EXPECT_EQ(job.Body(7), peaks) << "the phase's own point";
}

TEST_F(ResultsReportTest, HydraulicGroupOfEachPhaseBeginsAPage) {
    m_model.m_resultsRun.m_realisations = 100;
    m_model.m_resultsReportSections = 0x8 | 0x10;
    ReportJob job(m_model);
    // Under the header's five lines: the phase heading and its blank line, the treatment flows
    // (a heading and five blocks of five lines), a blank line and the breakout heading, and
    // three breakout blocks reach line 50; the fourth would end on line 54 of 51.
    EXPECT_EQ(m_model.m_pageStarts, (std::vector<PageStart>{{9, 0, 0, 0}, {11, 0, 3, 0}, {9, 1, 0, 0}, {11, 1, 3, 0}}));
    // The expected lines of one slice. The last slice has a heading of its own without a time,
    // which is why index 4 is treated apart.
    auto slice = [&](int base, int k) {
        std::vector<std::string> v = {k == 4 ? "T801002" : "T801003 " + std::to_string(m_model.m_outputTimes[k])};
        Append(v, Block(base + 10 * k, {50}));
        return v;
    };
    std::vector<std::string> expected = {"T800017 P1", "T801004"};
    for (int k = 0; k < 5; ++k) Append(expected, slice(202000, k));
    expected.push_back("T801005");
    // Three slices fit because 5 + 2 + 26 + 2 + 3 * 5 gives the 50 lines. The page start {11, 1,
    // 3, 0} holds the next slice, 3, in the third place, where other sections hold the
    // contaminant.
    for (int k = 0; k < 3; ++k) Append(expected, slice(203000, k));
    EXPECT_EQ(job.Body(3), expected);
    // The treatment flow heading is not repeated, since that section ended on the page before.
    std::vector<std::string> continued = {"T800017 P1", "T801005"};
    for (int k = 3; k < 5; ++k) Append(continued, slice(203000, k));
    EXPECT_EQ(job.Body(4), continued) << "the phase and section headings again";
}

TEST_F(ResultsReportTest, AfterCalculateHeadTheLargestHeadOfEachPhase) {
    m_model.m_runKind = RunKind::HeadOnly;
    m_model.m_resultsReportSections = 0x100;
    ReportJob job(m_model);
    ASSERT_EQ(job.pages, 2);
    // The fixture's 1001 realisations still apply, so the record with tag 105000 is printed with
    // all seven percentiles. Each phase has a page of its own, which makes two.
    std::vector<std::string> expected = {"T800017 P0", "T801009"};
    Append(expected, Block(105000, {1, 5, 10, 50, 90, 95, 99}));
    EXPECT_EQ(job.Body(1), expected);
}

TEST_F(ResultsReportTest, WithoutContaminantsThePerContaminantSectionsKeepAPage) {
    // The loop needs a reference, as a copy would leave the model's contaminants included.
    for (CContaminant& c : m_model.m_contaminants) c.m_included = false;
    m_model.m_resultsReportSections = 0x4;
    ReportJob slices(m_model);
    EXPECT_EQ(slices.pages, 1);
    EXPECT_TRUE(slices.Body(1).empty());
    m_model.m_resultsReportSections = 0x40;
    ReportJob peaks(m_model);
    // This section runs per phase, so each phase keeps a page with only its heading, whereas the
    // section before left one page with an empty body.
    EXPECT_EQ(peaks.pages, 2);
    EXPECT_EQ(peaks.Body(2), (std::vector<std::string>{"T800017 P1"}));
}

}  // namespace
