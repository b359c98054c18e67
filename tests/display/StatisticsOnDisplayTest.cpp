// The statistics dialog after a Monte Carlo run, as a user reads it on a real display: for series
// of phases, of the receptor and of one record, in several phases and time slices, every box (the
// percentiles, mean, standard deviation, variance, minimum, maximum and count) holds what
// kelmora-run gives for the same model, count, series and year. Runs of demo.kmr are too few for
// the 1st and 99th percentiles, which show "---"; those of the small model are enough.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "resources/Resources.h"
#include "resources/StatisticsIds.h"
#include "tests/display/MenuPathOnDisplay.h"
#include "tests/display/RunsOnDisplay.h"
#include "tests/display/ScreenText.h"

namespace {

using Ids = CStatisticsIds;

// Enough realisations for the 5th to the 95th percentile; the 1st and the 99th show no value.
constexpr int kRealisations = 201;
// The fewest for the 1st and the 99th, in seconds only with the small model.
constexpr int kManyRealisations = 1001;

struct StatisticsCase {
    const char* name;
    int contaminant;        // row of the Contaminant menu; -1: the one it starts with
    std::vector<int> item;  // title of the dialog's menu bar and row of its menu
    int phase;              // entry of the phase list
    int slice;              // entry of the time slice list; -1: a series of one record
    std::string series;     // kelmora-run's name of the series
    bool small = false;     // a run of the small model (one phase, one contaminant) of many realisations
};

void PrintTo(const StatisticsCase& c, std::ostream* os) { *os << c.name; }

// Menu bar of the dialog: 0 Contaminant, 1 Concentrations, 2 Hydraulics, 3 Time.
const std::vector<StatisticsCase> kCases = {
    {"SourceOfThePhaseItOpensOn", -1, {1, 0}, 0, 1, "Phase 1/Ammoniacal nitrogen/source"},
    {"LeakageOfTheSecondPhase", -1, {2, 1}, 1, 3, "Phase 2/leakage"},
    {"CadmiumAtTheReceptor", 1, {1, 5}, 0, 4, "compliance point/Cadmium/concentration"},
    {"UnsaturatedBaseOfTheSecondPhase", 2, {1, 2}, 1, 2, "Phase 2/Chloride/unsaturated base"},
    {"PeakTimeAtTheReceptor", -1, {3, 2}, 0, -1, "compliance point/Ammoniacal nitrogen/peak time"},
    {"ManySourcesOfThePhase", -1, {1, 0}, 0, 1, "Phase 1/Ammoniacal nitrogen/source", true},
    {"ManyLeakagesOfThePhase", -1, {2, 1}, 0, 3, "Phase 1/leakage", true},
    {"ManyPeakTimesAtTheReceptor", -1, {3, 2}, 0, -1, "compliance point/Ammoniacal nitrogen/peak time", true},
};

std::string ModelFolder(const StatisticsCase& c) {
    return c.small ? std::string(KELMORA_BINARY_DIR) + "/small" : std::string(KELMORA_BINARY_DIR);
}

// The last whole number in a text: the year of "Slice 2: year 100".
int LastNumber(const std::string& text) {
    int value = -1;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        value = std::atoi(text.c_str() + i);
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    }
    return value;
}

class StatisticsOnDisplay : public RunsOnDisplay, public ::testing::WithParamInterface<StatisticsCase> {
protected:
    std::string StartFolder() const override { return ModelFolder(GetParam()); }
    void SetUp() override {
        RunsOnDisplay::SetUp();
        if (!IsSkipped() && !HasFatalFailure() && !ScreenTextReadable()) GTEST_SKIP() << "tesseract is missing";
    }
};

void ExpectNumber(const std::string& shown, double expected, const std::string& what) {
    char* end = nullptr;
    const double value = std::strtod(shown.c_str(), &end);
    ASSERT_TRUE(!shown.empty() && *end == '\0') << what << " shows \"" << shown << "\"";
    // The dialog shows six significant digits.
    EXPECT_NEAR(value, expected, 6e-6 * std::fabs(expected) + 1e-300) << what << " shows \"" << shown << "\"";
}

TEST_P(StatisticsOnDisplay, EveryBoxHoldsTheRunnersValueOfItsSeriesAndYear) {
    const StatisticsCase& c = GetParam();
    const int realisations = c.small ? kManyRealisations : kRealisations;
    const RunnerTable table = RunnerStatistics("montecarlo", realisations, ModelFolder(c));
    ASSERT_TRUE(table.count(c.series)) << "kelmora-run gave no " << c.series;
    SetPreferences(std::to_string(realisations), {});
    RunToEnd({"alt+s", "r"});

    ASSERT_NO_FATAL_FAILURE(OpenStatistics());
    if (c.contaminant >= 0) {
        ASSERT_TRUE(ChooseFromMenu(S(), m_statistics, 0, {c.contaminant}));
    }
    ASSERT_TRUE(ChooseFromMenu(S(), m_statistics, c.item[0], {c.item[1]}));
    S().WaitForStillScreen();
    if (c.phase > 0) {
        ASSERT_NO_FATAL_FAILURE(ChooseStatisticsEntry(Ids::IDC_PHASES, c.phase));
    }
    const std::vector<RunnerRow>& rows = table.at(c.series);
    const RunnerRow* row = &rows.front();
    if (c.slice >= 0) {
        ASSERT_NO_FATAL_FAILURE(ChooseStatisticsEntry(Ids::IDC_TIME_SLICES, c.slice));
        const std::string slice = StatisticsEntry(Ids::IDC_TIME_SLICES);
        const int year = LastNumber(slice);
        row = nullptr;
        for (const RunnerRow& r : rows)
            if (r.year == year) row = &r;
        ASSERT_TRUE(row) << "the time slice reads \"" << slice << "\", a year kelmora-run has no row of";
    }
    S().Shot(c.name);

    // Top to bottom: 99 % down to 1 %.
    for (int r = 0; r < 7; ++r) {
        const int k = 6 - r;
        const std::string what = std::to_string(kPercentiles[k]) + "% box";
        const std::string shown = StatisticsBox(Ids::kPercentileValueIds[r]);
        if ((kPercentiles[k] == 1 || kPercentiles[k] == 99) && realisations <= 1000) {
            EXPECT_EQ(shown, "---") << what << " of " << realisations << " realisations";
        } else {
            ExpectNumber(shown, row->percentile[k], what);
        }
    }
    ExpectNumber(StatisticsBox(Ids::IDC_MEAN), row->mean, "Mean box");
    ExpectNumber(StatisticsBox(Ids::IDC_STANDARD_DEVIATION), row->sd, "Standard deviation box");
    ExpectNumber(StatisticsBox(Ids::IDC_VARIANCE), row->sd * row->sd, "Variance box");
    ExpectNumber(StatisticsBox(Ids::IDC_MINIMUM), row->min, "Minimum box");
    ExpectNumber(StatisticsBox(Ids::IDC_MAXIMUM), row->max, "Maximum box");
    EXPECT_EQ(StatisticsBox(Ids::IDC_REALISATIONS), std::to_string(realisations)) << "Realisations box";

    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(m_statistics));
}

INSTANTIATE_TEST_SUITE_P(Series, StatisticsOnDisplay, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StatisticsCase>& i) { return std::string(i.param.name); });

}  // namespace
