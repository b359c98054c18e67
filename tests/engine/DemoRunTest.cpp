#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "tests/engine/DemoModel.h"
#include "tests/engine/RunFolder.h"

namespace {

// Every statistics record of a run by series name and year, in a fixed order.
struct Entry {
    std::string name;
    int year;
    const CResultStats* stats;
};

void AddSeries(std::vector<Entry>& out, const CLandfillModel& m, const std::string& name,
               const std::vector<CResultStats>& series) {
    for (size_t t = 0; t < series.size() && t < m.m_outputTimes.size(); ++t)
        out.push_back({name, m.m_outputTimes[t], &series[t]});
}

std::vector<Entry> AllSeries(const CLandfillModel& m) {
    std::vector<Entry> out;
    for (const CPhase& p : m.m_phases) {
        const std::string ph = p.m_name + "/";
        AddSeries(out, m, ph + "head", p.m_stats[SeriesId::HeadOnEbs].m_series);
        AddSeries(out, m, ph + "leakage", p.m_stats[SeriesId::EbsLeakage].m_series);
        AddSeries(out, m, ph + "breakout", p.m_stats[SeriesId::Breakout].m_series);
        AddSeries(out, m, ph + "treatment", p.m_stats[SeriesId::TreatmentFlow].m_series);
        AddSeries(out, m, ph + "dilution", p.m_stats[SeriesId::Dilution].m_series);
        AddSeries(out, m, ph + "aquifer flow", p.m_stats[SeriesId::AquiferFlow].m_series);
        const CPlanPoint& own = m.m_planPoints[static_cast<size_t>(p.m_planPointIndex)];
        for (size_t c = 0; c < m.m_contaminants.size(); ++c) {
            if (!m.m_contaminants[c].m_included) continue;
            const std::string pc = ph + m.m_contaminants[c].m_name + "/";
            AddSeries(out, m, pc + "source", p.m_stats[SeriesId::SourceConc].m_table[c]);
            AddSeries(out, m, pc + "liner base", p.m_stats[SeriesId::LinerBaseConc].m_table[c]);
            AddSeries(out, m, pc + "unsaturated base", p.m_stats[SeriesId::UnsatBaseConc].m_table[c]);
            AddSeries(out, m, pc + "vertical base", p.m_stats[SeriesId::VerticalBaseConc].m_table[c]);
            out.push_back({pc + "unsaturated peak time", 0, &p.m_stats[SeriesId::UnsatPeakTime].m_series[c]});
            AddSeries(out, m, pc + "own point", own.m_concStats[c]);
            out.push_back({pc + "own point peak time", 0, &own.m_peakTimeStats[c]});
        }
    }
    const CPlanPoint& receptor = m.m_planPoints[0];
    for (size_t c = 0; c < m.m_contaminants.size(); ++c) {
        if (!m.m_contaminants[c].m_included) continue;
        const std::string pc = "compliance point/" + m.m_contaminants[c].m_name + "/";
        AddSeries(out, m, pc + "concentration", receptor.m_concStats[c]);
        out.push_back({pc + "peak time", 0, &receptor.m_peakTimeStats[c]});
    }
    return out;
}

std::vector<double> Numbers(const std::vector<Entry>& entries) {
    std::vector<double> v;
    for (const Entry& e : entries) {
        const CResultStats& s = *e.stats;
        v.insert(v.end(), s.m_percentiles.begin(), s.m_percentiles.end());
        v.insert(v.end(), {s.GetMin(), s.GetMax(), s.GetMean(), s.GetSD()});
    }
    return v;
}

class DemoRun : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramDatabase();
        m_savedState = GetRandomState();
        ASSERT_TRUE(Load()) << "demo.kmr is written by the build";
    }
    void TearDown() override { SetRandomState(m_savedState); }
    bool Load() { return m_model.Load(KELMORA_BINARY_DIR "/demo.kmr", false); }
    RunOutcome Run(RunKind kind) {
        HeadlessObserver observer;
        m_run = std::make_unique<CRunContext>();
        return RunCalculationIn(m_model, kind, observer, *m_run);
    }

    // Compares the run's statistics with a table that kelmora-run printed (series, year, then
    // the statistics in its column order: percentiles, min, max, mean, sd); columns names the
    // statistics the table holds, in that order. Gives the number of lines compared.
    int CompareWithGolden(const char* file, const std::vector<int>& columns) {
        std::map<std::pair<std::string, int>, std::vector<double>> values;
        for (const Entry& e : AllSeries(m_model)) {
            std::vector<double>& v = values[{e.name, e.year}];
            for (int i = 0; i < CResultStats::kPercentileCount; ++i)
                v.push_back(i < static_cast<int>(e.stats->m_percentiles.size()) ? e.stats->GetPercentile(i) : 0.0);
            v.insert(v.end(), {e.stats->GetMin(), e.stats->GetMax(), e.stats->GetMean(), e.stats->GetSD()});
        }
        std::ifstream golden(std::string(KELMORA_SOURCE_DIR "/tests/engine/data/") + file);
        EXPECT_TRUE(golden.is_open()) << file;
        std::string line;
        int compared = 0;
        while (std::getline(golden, line)) {
            if (line.empty() || line[0] == '#' || line.rfind("series\t", 0) == 0) continue;
            std::istringstream fields(line);
            std::string name;
            int year = 0;
            std::getline(fields, name, '\t');
            fields >> year;
            const auto found = values.find({name, year});
            if (found == values.end()) {
                ADD_FAILURE() << "no such series in the run: " << line;
                continue;
            }
            for (int column : columns) {
                double expected = 0;
                fields >> expected;
                // Twelve significant digits are pinned.
                EXPECT_NEAR(expected, found->second[static_cast<size_t>(column)], 1e-11 * std::fabs(expected))
                    << name << " " << year << " column " << column;
            }
            ++compared;
        }
        return compared;
    }

    RunFolder m_folder;
    CLandfillModel m_model;
    uint32_t m_savedState = 0;
    // The last run's, with the phases' series.
    std::unique_ptr<CRunContext> m_run;
};

// Pinned medians of every series at the time slices. A few worked out apart from the code,
// at the best estimates: Phase 1 starts with the chloride source of 1500 and, with kappa
// 0.22, has 1500 exp(-0.22 x 1.2285e9 / 3.408125e9) = 1385.64182 left after 30 years, in
// which 250 mm a year ran through 21 ha for 20 years and 100 mm a year since; its 10.976 l/d
// of leakage up to year 30 meets 0.0035 x 10^-4.5 m/s of aquifer flow through 450 m by 15 m,
// a dilution of 5881.7227.
TEST_F(DemoRun, DeterministicRunGivesTheGoldenValues) {
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    // 3 phases x (6 hydraulic series + 4 contaminants x 5 series) x 5 slices, 2 peak times
    // per phase and contaminant, and the compliance point's 4 x (5 slices + peak time).
    // kelmora-run's value column is the record's median slot.
    EXPECT_EQ(3 * (6 + 4 * 5) * 5 + 3 * 4 * 2 + 4 * 6, CompareWithGolden("demo-deterministic.tsv", {3}));
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

// Every statistic of a Monte Carlo run. The draws follow the order in which the engine first
// reads each parameter in a realisation, so reading one parameter earlier shows here.
TEST_F(DemoRun, MonteCarloRunGivesTheGoldenValues) {
    m_model.m_realisationCount = 40;
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    std::vector<int> all(CResultStats::kPercentileCount + 4);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    EXPECT_EQ(3 * (6 + 4 * 5) * 5 + 3 * 4 * 2 + 4 * 6, CompareWithGolden("demo-montecarlo.tsv", all));
}

// Mixing in the aquifer only dilutes: the compliance point never holds more than the
// strongest source that has been released up to then (the sources deplete).
TEST_F(DemoRun, CompliancePointStaysBelowTheSources) {
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    const std::vector<int>& times = m_model.m_outputTimes;
    for (size_t c = 0; c < m_model.m_contaminants.size(); ++c) {
        if (!m_model.m_contaminants[c].m_included) continue;
        double strongest = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            for (const CPhase& p : m_model.m_phases)
                strongest = std::max(strongest, p.m_stats[SeriesId::SourceConc].m_table[c][i].GetPercentile(3));
            EXPECT_LE(m_model.m_planPoints[0].m_concStats[c][i].GetPercentile(3), strongest)
                << m_model.m_contaminants[c].m_name << " year " << times[i];
        }
    }
}

double Total(const std::vector<double>& masses) {
    double sum = 0;
    for (double m : masses) sum += m;
    return sum;
}

// Capped with nothing running in after the cap, phase 1's leakage falls by orders of magnitude
// and the water in every layer below nearly stops: no layer gives out more than it was given.
TEST_F(DemoRun, LayersUnderAFallingLeakageGiveOutNoMoreThanTheyGet) {
    CPhase& phase = m_model.m_phases.front();
    phase.m_liner.m_linerType = 4;
    for (CParameter* p : {&phase.m_infiltration, &phase.m_infiltrationLate}) {
        p->m_distribution.m_type = SINGLE;
        p->m_distribution.m_value = 0;
    }
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    const CPhaseTables& tables = m_run->Tables(0);
    const struct {
        const char* name;
        const ResultTable& in;
        const ResultTable& out;
    } layers[] = {{"liner", tables.m_linerFluxTable, tables.m_unsaturatedInputTable},
                  {"unsaturated zone", tables.m_unsaturatedInputTable, tables.m_unsaturatedFluxTable},
                  {"vertical pathway", tables.m_unsaturatedFluxTable, tables.m_verticalInputTable},
                  {"aquifer", tables.m_verticalInputTable, tables.m_aquiferInputTable},
                  {"receptor", tables.m_verticalInputTable, tables.m_receptorTable}};
    for (size_t c = 0; c < m_model.m_contaminants.size(); ++c) {
        if (!m_model.m_contaminants[c].m_included) continue;
        for (const auto& layer : layers) {
            const double in = Total(layer.in[c]);
            ASSERT_GT(in, 0) << layer.name;
            EXPECT_LE(Total(layer.out[c]), 1.01 * in) << m_model.m_contaminants[c].m_name << ", " << layer.name;
        }
    }
}

// Without kappa the time slices alone carry the run; under a changing leakage every layer base
// still ends where the detailed grid ends.
TEST_F(DemoRun, CoarseGridEndsWhereTheDetailedGridEnds) {
    m_model.m_useKappa = 0;
    size_t chloride = m_model.m_contaminants.size();
    for (size_t c = 0; c < m_model.m_contaminants.size(); ++c)
        if (m_model.m_contaminants[c].m_name == "Chloride" && m_model.m_contaminants[c].m_included) chloride = c;
    ASSERT_LT(chloride, m_model.m_contaminants.size());
    auto ends = [&]() {
        std::vector<std::pair<std::string, double>> values;
        for (const CPhase& p : m_model.m_phases) {
            const CPlanPoint& own = m_model.m_planPoints[static_cast<size_t>(p.m_planPointIndex)];
            for (const auto& [name, series] :
                 {std::pair{"liner base", &p.m_stats[SeriesId::LinerBaseConc].m_table[chloride]},
                  std::pair{"unsaturated base", &p.m_stats[SeriesId::UnsatBaseConc].m_table[chloride]},
                  std::pair{"vertical base", &p.m_stats[SeriesId::VerticalBaseConc].m_table[chloride]},
                  std::pair{"own point", &own.m_concStats[chloride]}})
                values.emplace_back(p.m_name + "/" + name, series->back().GetPercentile(3));
        }
        values.emplace_back("compliance point", m_model.m_planPoints[0].m_concStats[chloride].back().GetPercentile(3));
        return values;
    };
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    ASSERT_EQ(m_model.m_outputTimes.back(), 20000);
    const auto detailed = ends();
    m_model.m_detailedTimeGrid = false;
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    ASSERT_EQ(m_model.m_outputTimes, m_model.m_timeSlices);
    const auto coarse = ends();
    ASSERT_EQ(coarse.size(), detailed.size());
    for (size_t k = 0; k < coarse.size(); ++k) {
        ASSERT_GT(detailed[k].second, 0) << detailed[k].first;
        EXPECT_NEAR(coarse[k].second / detailed[k].second, 1.0, 0.01) << detailed[k].first;
    }
}

TEST_F(DemoRun, TheSameRunTwiceGivesTheSameResults) {
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    const std::vector<double> first = Numbers(AllSeries(m_model));
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    EXPECT_EQ(first, Numbers(AllSeries(m_model)));

    // A Monte Carlo run repeats from the same state of the generator, also after a reload.
    m_model.m_realisationCount = 4;
    SetRandomState(99);
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    const std::vector<double> monteCarlo = Numbers(AllSeries(m_model));
    ASSERT_TRUE(Load());
    m_model.m_realisationCount = 4;
    SetRandomState(99);
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    EXPECT_EQ(monteCarlo, Numbers(AllSeries(m_model)));
    EXPECT_NE(first, monteCarlo);
}

// The compliance point at the time slices as the solution in the water's movement gave them
// before the solution in time took over, with and without kappa: both are right to well within
// this, so a change of method must keep them. Values below a millionth of the series' peak are
// the inversion's noise.
struct SliceValue {
    int kappa;
    const char* contaminant;
    int year;
    double value;
};
const SliceValue kSliceValues[] = {
    {1, "Ammoniacal nitrogen", 30, 0},
    {1, "Ammoniacal nitrogen", 100, 0},
    {1, "Ammoniacal nitrogen", 300, 6.48141435929e-15},
    {1, "Ammoniacal nitrogen", 1000, 77.6157037924},
    {1, "Ammoniacal nitrogen", 20000, 1.15989436116e-08},
    {1, "Cadmium", 30, 0},
    {1, "Cadmium", 100, 0},
    {1, "Cadmium", 300, 0},
    {1, "Cadmium", 1000, 0},
    {1, "Cadmium", 20000, 3.49098059906e-10},
    {1, "Chloride", 30, 0},
    {1, "Chloride", 100, 3.08118055027e-06},
    {1, "Chloride", 300, 614.915449638},
    {1, "Chloride", 1000, 254.994715466},
    {1, "Chloride", 20000, 6.03818848199e-10},
    {1, "Nickel", 30, 0},
    {1, "Nickel", 100, 0},
    {1, "Nickel", 300, 0},
    {1, "Nickel", 1000, 0},
    {1, "Nickel", 20000, 3.96269592249e-10},
    {0, "Ammoniacal nitrogen", 30, 0},
    {0, "Ammoniacal nitrogen", 100, 0},
    {0, "Ammoniacal nitrogen", 300, 6.82802137334e-15},
    {0, "Ammoniacal nitrogen", 1000, 97.7057911879},
    {0, "Ammoniacal nitrogen", 20000, 746.442744996},
    {0, "Cadmium", 30, 0},
    {0, "Cadmium", 100, 0},
    {0, "Cadmium", 300, 0},
    {0, "Cadmium", 1000, 0},
    {0, "Cadmium", 20000, 0.00466526702188},
    {0, "Chloride", 30, 0},
    {0, "Chloride", 100, 3.13977296979e-06},
    {0, "Chloride", 300, 765.898139955},
    {0, "Chloride", 1000, 1250.48690959},
    {0, "Chloride", 20000, 1399.58013129},
    {0, "Nickel", 30, 0},
    {0, "Nickel", 100, 0},
    {0, "Nickel", 300, 0},
    {0, "Nickel", 1000, 0},
    {0, "Nickel", 20000, 0.0933053434558},
};

TEST_F(DemoRun, CompliancePointKeepsItsValuesAtTheSlices) {
    for (int kappa : {1, 0}) {
        ASSERT_TRUE(Load());
        m_model.m_useKappa = kappa;
        ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
        const std::vector<CResultStats>* series = nullptr;
        for (const SliceValue& s : kSliceValues) {
            if (s.kappa != kappa) continue;
            size_t c = 0;
            while (c < m_model.m_contaminants.size() && m_model.m_contaminants[c].m_name != s.contaminant) ++c;
            ASSERT_LT(c, m_model.m_contaminants.size()) << s.contaminant;
            series = &m_model.m_planPoints[0].m_concStats[c];
            double peak = 0;
            for (const CResultStats& r : *series) peak = std::max(peak, r.GetPercentile(3));
            const auto at = std::find(m_model.m_outputTimes.begin(), m_model.m_outputTimes.end(), s.year);
            ASSERT_NE(at, m_model.m_outputTimes.end()) << s.year;
            const double value = (*series)[static_cast<size_t>(at - m_model.m_outputTimes.begin())].GetPercentile(3);
            EXPECT_NEAR(value, s.value, std::max(5e-3 * s.value, 1e-6 * peak))
                << s.contaminant << " year " << s.year << " kappa " << kappa;
        }
    }
}

}  // namespace
