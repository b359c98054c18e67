#include "engine/OutputTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

constexpr int kSliceCount = 5;
constexpr int kGridPoints = 100;

// floor(20000^(i/100)) for i = 0 .. 99.
void DetailedGrid(std::vector<int>& times) {
    times.clear();
    for (int i = 0; i < kGridPoints; ++i)
        times.push_back(static_cast<int>(std::pow(static_cast<double>(kLastYear), i / 100.0)));
}

int ClampYear(int64_t year) { return static_cast<int>(std::clamp<int64_t>(year, 0, kLastYear)); }

// Years at which the defects of a phase are drawn again: the phase's start, three steps towards
// the start of defect growth, and that start itself.
std::vector<int> DefectSchedule(const CPhase& phase) {
    const int64_t o = phase.m_timeOffset;
    const int64_t k = o + phase.m_liner.m_defectGrowthStart;
    // Offsets or growth starts outside the run's years would give years it never reaches.
    return {ClampYear(o), ClampYear(o + k / 4), ClampYear(o + (2 * k) / 4), ClampYear(o + (3 * k) / 4), ClampYear(k)};
}

}  // namespace

void InsertSortedTime(std::vector<int>& times, int t) {
    times.insert(std::upper_bound(times.begin(), times.end(), t), t);
}

void BuildOutputTimes(CRunContext& run, CLandfillModel& model) {
    model.m_sliceIndices.resize(kSliceCount, 0);
    const std::vector<int>& slices = model.m_timeSlices;
    std::vector<int>& times = model.m_outputTimes;

    if (!model.m_detailedTimeGrid && model.m_useKappa == 0) {
        times = slices;
        // A damaged slice list shorter than five points its missing slices at the last time.
        const int last = std::max(0, static_cast<int>(times.size()) - 1);
        for (int i = 0; i < kSliceCount; ++i) model.m_sliceIndices[static_cast<size_t>(i)] = std::min(i, last);
    } else {
        DetailedGrid(times);
        const size_t userSlices = std::min<size_t>(slices.size(), kSliceCount - 1);
        for (size_t i = 0; i < userSlices; ++i) InsertSortedTime(times, slices[i]);
        InsertSortedTime(times, kLastYear);
        InsertSortedTime(times, 0);
        if (model.m_plumeState != PlumeState::None) InsertSortedTime(times, model.m_plumeYear);
        times.erase(std::unique(times.begin(), times.end()), times.end());

        // The slices are matched in their own order; one never matched keeps its earlier index.
        const size_t sliceCount = std::min<size_t>(slices.size(), kSliceCount);
        size_t k = 0;
        for (size_t i = 0; i < times.size() && k < sliceCount; ++i) {
            if (times[i] == slices[k]) {
                model.m_sliceIndices[k] = static_cast<int>(i);
                ++k;
            }
        }
        if (model.m_plumeState != PlumeState::None) {
            auto it = std::find(times.begin(), times.end(), model.m_plumeYear);
            model.m_plumeTimeIndex = static_cast<int>(it - times.begin());
        }
    }

    run.m_outputTimes = times;
    run.m_years.resize(kLastYear + 2);
    for (size_t i = 0; i < run.m_years.size(); ++i) run.m_years[i] = static_cast<int>(i);

    // Fresh phase states, whatever an earlier run left.
    run.m_phaseRuns.assign(model.m_phases.size(), CPhaseRun());
    for (size_t i = 0; i < model.m_phases.size(); ++i)
        run.PhaseRun(i).m_defectSchedule = DefectSchedule(model.m_phases[i]);
}
