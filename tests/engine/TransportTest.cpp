#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/Units.h"
#include "engine/AquiferFlow.h"
#include "engine/Hydraulics.h"
#include "engine/RunSetup.h"
#include "engine/RunWarnings.h"
#include "engine/Transport.h"
#include "model/Phase.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/engine/RecordingObserver.h"
#include "tests/engine/TransportModel.h"

namespace {

using hydraulics_test::Near;

class Transport : public TransportModel {
protected:
    // One deterministic realisation, without spool files.
    void Run() {
        m_model.m_deterministicRun = 1;
        ASSERT_TRUE(
            InitialiseRun(m_run, m_model, m_observer, [](CSpoolFiles&, const CLandfillModel&) { return true; }));
        CalcHydraulics(m_run, m_model, 0, m_observer);
        CalcTransport(m_run, m_model, 0, m_observer);
    }
    size_t TimeIndex(int year) const {
        const auto& t = m_run.m_outputTimes;
        return static_cast<size_t>(std::find(t.begin(), t.end(), year) - t.begin());
    }
    double Interval(size_t i) const {
        const auto& t = m_run.m_outputTimes;
        return i == 0 ? t[0] : t[i] - t[i - 1];
    }

    RecordingObserver m_observer;
};

// Without a mineral layer the liner passes the source on as it is: its base concentration
// is the source concentration wherever something leaks.
TEST_F(Transport, LinerWithoutMineralLayerPassesTheSourceOn) {
    for (int type : {0, 4, 5}) {
        m_model.m_phases.clear();
        m_model.m_planPoints.resize(1);
        CPhase& p = AddTransportPhase(type);
        Run();
        int compared = 0;
        for (size_t i = 1; i < m_run.m_outputTimes.size(); ++i) {
            if (V(p).Over(SeriesId::EbsLeakage)[i] == 0) continue;
            EXPECT_TRUE(Near(V(p).ByContaminant(SeriesId::SourceConc)[0][i],
                             V(p).ByContaminant(SeriesId::LinerBaseConc)[0][i], 1e-12))
                << "type " << type << " at " << m_run.m_outputTimes[i];
            ++compared;
        }
        EXPECT_GT(compared, 50) << type;
        EXPECT_EQ(0, V(p).ByContaminant(SeriesId::LinerBaseConc)[0][0]) << type;
    }
}

// A layer's output of an interval leaves with that interval's leakage. The leakage rises
// when management ends in year 50, so dividing by the leakage of another interval shows there.
TEST_F(Transport, LayerBaseConcentrationsUseTheLeakageOfTheirInterval) {
    CPhase& p = AddTransportPhase(1);
    Run();
    CPhaseTables& tables = m_run.Tables(0);
    auto leakage = [&](size_t j) { return V(p).Over(SeriesId::EbsLeakage)[j] * kDaysPerYear; };
    ASSERT_NE(leakage(TimeIndex(47)), leakage(TimeIndex(57)));
    for (int year : {2, 52, 57, 64, 100, 1000}) {
        const size_t i = TimeIndex(year);
        EXPECT_TRUE(Near(tables.m_unsaturatedInputTable[0][i] / Interval(i) / leakage(i),
                         V(p).ByContaminant(SeriesId::LinerBaseConc)[0][i], 1e-12))
            << year;
        EXPECT_TRUE(Near(tables.m_unsaturatedFluxTable[0][i] / Interval(i) / leakage(i),
                         V(p).ByContaminant(SeriesId::UnsatBaseConc)[0][i], 1e-12))
            << year;
        // Without a vertical pathway its base is the unsaturated zone's.
        EXPECT_EQ(V(p).ByContaminant(SeriesId::UnsatBaseConc)[0][i],
                  V(p).ByContaminant(SeriesId::VerticalBaseConc)[0][i])
            << year;
    }
    // The first output time, year 0, closes an interval of no length.
    for (auto* series : {&V(p).ByContaminant(SeriesId::LinerBaseConc), &V(p).ByContaminant(SeriesId::UnsatBaseConc),
                         &V(p).ByContaminant(SeriesId::VerticalBaseConc)})
        EXPECT_EQ(0, (*series)[0][0]);
}

// With steady leakage and neither decay nor sorption, the compliance point holds the mass of
// each interval in the aquifer water and the leachate that passed in it, and never more than
// the source. The leakage here equals the aquifer flow, so the plateau is half the source.
TEST_F(Transport, CompliancePointKeepsTheMassBalance) {
    CPhase& p = AddTransportPhase(1);
    m_model.m_useKappa = 0;
    SetValue(m_model.m_aquifer.m_transverseDispersivity, 0);  // the whole strip reaches the receptor
    Run();
    CPhaseTables& tables = m_run.Tables(0);
    const size_t n = m_run.m_outputTimes.size();
    const double litresPerDay = kDarcyFlux * kPathWidth * kMixingDepth * kSecondsPerDay * 1000;
    for (size_t i = 0; i < n; ++i) {
        V(p).Over(SeriesId::EbsLeakage)[i] = litresPerDay;
        tables.m_leakageRateTable[i][0] = litresPerDay / kSecondsPerDay / 1000;
        tables.m_leakageAreaTable[i][0] = tables.m_leakageAreaTable[n - 1][0];
        tables.m_unsatVelocityTable[i][0] = tables.m_unsatVelocityTable[n - 1][0];
    }
    CalcTransport(m_run, m_model, 0, m_observer);

    const double aquiferLitresPerYear = kDarcyFlux * kPathWidth * kMixingDepth * kSecondsPerYear * 1000;
    const CPlanPoint& receptor = m_model.m_planPoints[0];
    for (size_t i = 1; i < n; ++i) {
        const double value = Conc(receptor)[0][i];
        EXPECT_LE(value, kSource * (1 + 1e-9)) << m_run.m_outputTimes[i];
        const double water = Interval(i) * (aquiferLitresPerYear + litresPerDay * kDaysPerYear);
        EXPECT_TRUE(Near(tables.m_receptorTable[0][i] / water, value, 1e-12)) << m_run.m_outputTimes[i];
    }
    EXPECT_TRUE(Near(kSource / 2, Conc(receptor)[0][n - 1], 1e-4));
}

// On the time slices alone (the detailed grid and kappa off) mass still passes every layer,
// and under the constant source and steady leakage each layer base at year 20000 is what the
// detailed grid gives.
TEST_F(Transport, CoarseGridAgreesWithTheDetailedGridAtTheEnd) {
    CPhase& p = AddTransportPhase(1);
    m_model.m_useKappa = 0;
    Run();
    // The second run resizes these in place.
    const ValueTable* layers[] = {&V(p).ByContaminant(SeriesId::LinerBaseConc),
                                  &V(p).ByContaminant(SeriesId::UnsatBaseConc),
                                  &V(p).ByContaminant(SeriesId::VerticalBaseConc), &Conc(m_model.m_planPoints[1]),
                                  &Conc(m_model.m_planPoints[0])};
    std::vector<double> detailed;
    for (const auto* layer : layers) detailed.push_back((*layer)[0].back());

    m_model.m_detailedTimeGrid = false;
    Run();
    ASSERT_EQ(m_model.m_timeSlices, m_run.m_outputTimes);
    for (size_t k = 0; k < std::size(layers); ++k) {
        const ValueSeries& series = (*layers[k])[0];
        for (size_t i = 1; i < series.size(); ++i) EXPECT_GT(series[i], 0) << "layer " << k << " slice " << i;
        EXPECT_TRUE(Near(detailed[k], series.back(), 0.01)) << "layer " << k;
    }
}

TEST_F(Transport, NoLeakageMeansNoDilution) {
    CPhase& p = AddTransportPhase(1);
    p.m_timeOffset = 512;
    Run();
    CPhaseTables& tables = m_run.Tables(0);
    const size_t start = TimeIndex(512);
    ASSERT_LT(start, m_run.m_outputTimes.size());
    for (size_t i = 0; i < start; ++i) {
        EXPECT_EQ(20000, V(p).Over(SeriesId::Dilution)[i]) << m_run.m_outputTimes[i];
        EXPECT_EQ(0, V(p).ByContaminant(SeriesId::SourceConc)[0][i]) << m_run.m_outputTimes[i];
        // The aquifer runs undisturbed below the phase.
        EXPECT_TRUE(Near(kDarcyFlux / 0.25, tables.m_aquiferFluxTable[i][0], 1e-15));
        EXPECT_TRUE(
            Near(kDarcyFlux * kPathWidth * kMixingDepth * kSecondsPerYear, V(p).Over(SeriesId::AquiferFlow)[i], 1e-15));
    }
    EXPECT_EQ(kSource, V(p).ByContaminant(SeriesId::SourceConc)[0][start]);
    EXPECT_LT(V(p).Over(SeriesId::Dilution)[start], 20000);
}

// The leakage joins the aquifer flow from a tenth of that flow on, and only then warns.
TEST_F(Transport, LeakageThresholdIsATenthOfTheAquiferFlow) {
    CPhase& p = AddTransportPhase(1);
    m_run.m_outputTimes = {10};
    CPhaseTables tables;
    tables.m_aquiferFluxTable = {{0}};
    CPhaseValues& values = tables.m_values;
    values.Over(SeriesId::EbsLeakage).assign(1, 0.0);
    values.Over(SeriesId::AquiferFlow).assign(1, 0.0);
    values.Over(SeriesId::Dilution).assign(1, 0.0);
    const double section = kPathWidth * kMixingDepth;
    const double threshold = 0.1 * kDarcyFlux * section;  // m3/s
    // The leakage in litres a day that converts to the threshold exactly.
    double atThreshold = threshold * kSecondsPerDay * 1000;
    while (atThreshold / kSecondsPerDay / 1000 < threshold) atThreshold = std::nextafter(atThreshold, 1e300);
    while (atThreshold / kSecondsPerDay / 1000 > threshold) atThreshold = std::nextafter(atThreshold, 0.0);
    ASSERT_EQ(threshold, atThreshold / kSecondsPerDay / 1000);
    CPhaseRun state;

    struct Case {
        const char* what;
        double litresPerDay;
        bool added;
    };
    const Case cases[] = {
        {"just below", std::nextafter(atThreshold, 0.0), false},
        {"exactly at", atThreshold, true},
        {"above", 3 * atThreshold, true},
    };
    for (const Case& c : cases) {
        m_run.m_runWarnings.fill(false);
        values.Over(SeriesId::EbsLeakage)[0] = c.litresPerDay;
        AquiferDilution(m_run, p, state, tables, m_model.m_aquifer, 300, true);
        const double lk = c.litresPerDay / kSecondsPerDay / 1000;
        const double extra = c.added ? lk / section : 0;
        EXPECT_EQ(c.added, m_run.m_runWarnings[kWarnAquiferFlow]) << c.what;
        EXPECT_TRUE(Near((extra + kDarcyFlux) / 0.25, tables.m_aquiferFluxTable[0][0], 1e-14)) << c.what;
        EXPECT_TRUE(
            Near((extra + kDarcyFlux) * section * kSecondsPerYear, values.Over(SeriesId::AquiferFlow)[0], 1e-14))
            << c.what;
        EXPECT_TRUE(Near((lk + kDarcyFlux * section) / lk, values.Over(SeriesId::Dilution)[0], 1e-14)) << c.what;
    }
}

// Without a path the phase keeps the depth an earlier call gave it.
TEST_F(Transport, MixingDepthFollowsThePathUpToTheAquiferThickness) {
    CPhase& p = AddTransportPhase(1);
    m_run.m_outputTimes.clear();
    m_model.m_aquifer.m_calculateMixingZone = true;
    CPhaseRun state;
    CPhaseTables tables;
    const struct { double length, depth; } cases[] = {{500, 5}, {3000, 20}, {0, 99}, {-50, 99}};
    for (const auto& c : cases) {
        state.m_mixingDepth = 99;
        AquiferDilution(m_run, p, state, tables, m_model.m_aquifer, c.length, false);
        EXPECT_EQ(c.depth, state.m_mixingDepth) << c.length;
    }
}

TEST_F(Transport, OverallWidthSpansThePathStrips) {
    AddTransportPhase(1, 0, 40);
    EXPECT_EQ(kPathWidth, OverallWidth(m_model)) << "one phase, wherever it lies";
    CPhase& second = AddTransportPhase(1, 300, 300);
    SetValue(second.m_aquiferPathWidth, 100);
    // From 40 - 75 up to 300 + 50.
    EXPECT_EQ(385, OverallWidth(m_model));
    AddTransportPhase(1, 600, 100);
    EXPECT_EQ(385, OverallWidth(m_model)) << "a strip inside the span";
}

// Plan point 0 sums the masses that reach it; they become concentrations in the aquifer flow
// through the mixing area and the leakage of every phase over each interval.
TEST_F(Transport, CompliancePointConcentrations) {
    AddTransportPhase(1, 0, 0);
    AddTransportPhase(1, 0, 200);
    Run();
    const CPhase& a = m_model.m_phases[0];
    const CPhase& b = m_model.m_phases[1];
    const CPlanPoint& receptor = m_model.m_planPoints[0];
    const double area = kMixingDepth * (200 + kPathWidth);
    const double litresPerYear = kDarcyFlux * area * kSecondsPerYear * 1000;
    EXPECT_EQ(0, Conc(receptor)[0][0]) << "year 0 closes no interval";
    for (int year : {100, 300, 1000, 20000}) {
        const size_t i = TimeIndex(year);
        const double mass = m_run.Tables(0).m_receptorTable[0][i] + m_run.Tables(1).m_receptorTable[0][i];
        const double leakage = (V(a).Over(SeriesId::EbsLeakage)[i] + V(b).Over(SeriesId::EbsLeakage)[i]) * kDaysPerYear;
        EXPECT_GT(mass, 0) << year;
        EXPECT_GT(leakage, 0) << year;
        EXPECT_TRUE(Near(mass / (Interval(i) * (litresPerYear + leakage)), Conc(receptor)[0][i], 1e-12)) << year;
    }
}

TEST_F(Transport, BackgroundIsAddedAtEveryPoint) {
    CPhase& p = AddTransportPhase(1);
    Run();
    std::vector<double> receptor, own;
    receptor = Conc(m_model.m_planPoints[0])[0];
    own = Conc(m_model.m_planPoints[1])[0];

    CContaminant& c = m_model.m_contaminants[0];
    c.m_addBackground = true;
    SetValue(c.m_background, 0.25);
    Run();
    for (size_t i = 0; i < receptor.size(); ++i) {
        EXPECT_TRUE(Near(receptor[i] + 0.25, Conc(m_model.m_planPoints[0])[0][i], 1e-12)) << i;
        EXPECT_TRUE(Near(own[i] + 0.25, Conc(m_model.m_planPoints[p.m_planPointIndex])[0][i], 1e-12)) << i;
    }
}

// An excluded contaminant is not calculated: its series keep what they held.
TEST_F(Transport, OnlyIncludedContaminantsAreCalculated) {
    AddContaminants({3});
    CPhase& p = AddTransportPhase(1);
    m_model.m_contaminants[1].m_included = false;
    SetValue(p.m_sourceConcentrations[3], 50);
    Run();
    for (double v : V(p).ByContaminant(SeriesId::SourceConc)[1]) EXPECT_EQ(0, v);
    for (double v : Conc(m_model.m_planPoints[0])[1]) EXPECT_EQ(0, v);
    EXPECT_EQ(kSource, V(p).ByContaminant(SeriesId::SourceConc)[0].back());
}

// The transport of a realisation works in the containers the run set up.
TEST_F(Transport, RealisationAllocatesNothing) {
    AddTransportPhase(1);
    AddTransportPhase(0, 0, 300);
    AddContaminants({3});
    Run();
    const long before = AllocationCount();
    CalcTransport(m_run, m_model, 0, m_observer);
    EXPECT_EQ(0, AllocationCount() - before);
}

}  // namespace
