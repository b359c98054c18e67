#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "base/Units.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "engine/RunThreads.h"
#include "engine/TimeDomainLayer.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "tests/engine/DemoModel.h"
#include "tests/engine/HistoryCases.h"
#include "tests/engine/RecordingObserver.h"
#include "tests/engine/RunFolder.h"

namespace {

using namespace solver_test;

// Says STOP from its n-th question on, and counts the questions.
class StopOnQuestion : public RecordingObserver {
public:
    explicit StopOnQuestion(int n) : m_at(n) {}
    bool StopRequested() override { return ++m_asked >= m_at; }
    int m_at;
    int m_asked = 0;
};

// A layer that takes many steps: a sharp front (L/aL 3000) under a velocity that changes by
// half every interval, so that it is never steady.
struct SlowLayer {
    std::vector<int> times = HistoryTimes();
    std::vector<double> input, velocity, ends;
    SolverLayer layer{30, 0.01, 0, 1};
    SlowLayer() {
        for (size_t i = 0; i < times.size(); ++i) {
            input.push_back(Interval(times, i));
            velocity.push_back(i % 2 ? 1.5e-9 : 0.5e-9);
            ends.push_back(times[i] * kSecondsPerYear);
        }
    }
};

// STOP seen while a layer is solved ends the layer there: no question after the one that said
// STOP, and nothing passed on from then.
TEST(TimeDomainStop, ALayerEndsAtTheQuestionThatSaysStop) {
    SlowLayer s;
    CTimeDomainLayer full;
    std::vector<double> whole(s.times.size());
    full.Apply(s.input, whole, s.velocity, s.ends, s.times.size(), s.layer);

    StopOnQuestion observer(5);
    CStopSignal signal;
    CStopPoll poll(observer, signal, std::chrono::milliseconds(0));
    CTimeDomainLayer stopped;
    stopped.SetStop(&signal);
    stopped.SetPoll(&poll);
    std::vector<double> output(s.times.size());
    stopped.Apply(s.input, output, s.velocity, s.ends, s.times.size(), s.layer);
    EXPECT_EQ(5, observer.m_asked);
    EXPECT_TRUE(signal.Raised());
    EXPECT_EQ(0, output.back());
    // Up to where it stopped it is the layer's own solution.
    size_t same = 0;
    while (same < output.size() && output[same] == whole[same]) ++same;
    EXPECT_GT(same, 0u);
    for (size_t i = same + 1; i < output.size(); ++i) EXPECT_EQ(0, output[i]) << "year " << s.times[i];
}

// A raised signal, as a worker's solver sees it, ends the layer before its first step.
TEST(TimeDomainStop, ARaisedSignalEndsTheLayerAtOnce) {
    SlowLayer s;
    CStopSignal signal;
    signal.Raise();
    CTimeDomainLayer layer;
    layer.SetStop(&signal);
    std::vector<double> output(s.times.size(), 1.0);
    layer.Apply(s.input, output, s.velocity, s.ends, s.times.size(), s.layer);
    for (double o : output) EXPECT_EQ(0, o);
}

// Demo without any dispersion (advection and molecular diffusion only) on one and on three
// threads: STOP pressed during the transport of the first realisations ends the run stopped,
// with no spool file left, and the run without STOP gives finite, non-negative values.
TEST(TimeDomainStop, DemoWithoutDispersionStopsAndCompletes) {
    const uint32_t saved = GetRandomState();
    for (int threads : {1, 3}) {
        SetRunThreads(threads);
        for (bool stop : {true, false}) {
            RunFolder folder;
            CLandfillModel model;
            ASSERT_TRUE(LoadDemoModel(model));
            model.m_realisationCount = 6;
            model.m_aquifer.m_longitudinalDispersivity.m_distribution.SetSingle(0);
            model.m_verticalPathway.m_dispersivity.m_distribution.SetSingle(0);
            for (CPhase& p : model.m_phases) {
                p.m_unsaturatedZone.m_layer.m_dispersivity.m_distribution.SetSingle(0);
                for (CPathwayLayer& l : p.m_liner.m_mineralLayers) l.m_dispersivity.m_distribution.SetSingle(0);
            }
            StopOnQuestion observer(stop ? 3 : 1 << 30);
            auto run = std::make_unique<CRunContext>();
            const RunOutcome outcome = RunCalculationIn(model, RunKind::MonteCarlo, observer, *run);
            EXPECT_EQ(stop ? RunOutcome::Stopped : RunOutcome::Completed, outcome) << threads << " threads";
            EXPECT_TRUE(folder.SpoolFiles().empty());
            if (stop) continue;
            for (size_t c = 0; c < model.m_contaminants.size(); ++c) {
                if (!model.m_contaminants[c].m_included) continue;
                for (const CResultStats& s : model.m_planPoints[0].m_concStats[c]) {
                    EXPECT_TRUE(std::isfinite(s.GetMax()) && s.GetMin() >= 0) << model.m_contaminants[c].m_name;
                }
            }
        }
    }
    SetRunThreads(0);
    SetRandomState(saved);
}

}  // namespace
