#include "engine/Hydraulics.h"

#include "engine/Defects.h"
#include "engine/EngineMath.h"
#include "engine/LeachateHead.h"
#include "engine/LinerLeakage.h"
#include "engine/OutputTimes.h"
#include "engine/Partition.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "engine/RunWarnings.h"
#include "engine/UnsaturatedVelocity.h"
#include "engine/WaterBalance.h"
#include "model/LandfillModel.h"

namespace {

// Years past the last output time end the loop.
constexpr int kPastLastYear = kLastYear + 1;
constexpr int kYearCount = kLastYear + 2;

void ResetYearlyState(CPhase& phase) {
    for (CGeomembrane& gm : phase.m_liner.m_geomembranes)
        for (CDefectPopulation& p : gm.m_populations) p.m_count = 0;
    phase.m_infiltrationFlux = 0;
    phase.m_storedWater = 0;
    phase.m_leakageRate = 0;
    phase.m_treatmentVolume = 0;
    phase.m_leakageArea = 0;
    phase.m_breakoutVolume = 0;
    phase.m_head = 0;
    phase.m_leakageVolume = 0;
    phase.m_currentLeakage = -1;
    phase.m_steady = false;
    phase.m_nextDefectYear = phase.m_defectSchedule.empty() ? -1 : phase.m_defectSchedule.front();
}

void HeadOnlyYear(CRunContext& run, CPhase& phase) {
    const double flux = phase.m_infiltration.Value() / 1000 * phase.m_geometry.m_cellTopArea * run.m_perYear;
    phase.m_maxHeadStats.m_value = CalcLeachateHead(run, flux, phase, phase.m_drainage, true);
}

void LeakageYear(CRunContext& run, CPhase& phase, int year) {
    const double previous = phase.m_leakageRate;
    UpdateInfiltrationFlux(run, phase, year);
    const double leak = CalcLinerLeakage(run, phase, year);
    phase.m_leakageRate = leak;
    phase.m_leakageVolume = phase.m_geometry.m_cellCount * leak * kSecondsPerYear;
    if (previous > leak) run.m_runWarnings[kWarnLeakageFell] = true;
    const int offset = phase.m_timeOffset;
    const bool settled = year > offset + phase.m_infiltrationRampEnd &&
                         (!HasGeomembrane(phase.m_liner.Type()) || year > offset + phase.m_liner.m_defectGrowthStart);
    if (settled && !DiffersRelatively(previous, leak, 1e-5)) phase.m_steady = true;
}

void Record(CPhase& phase, size_t ti, size_t r) {
    phase.m_leakageRateTable[ti][r] = phase.m_leakageRate;
    phase.m_treatmentFlowStats[ti].m_value = ToLitresPerDay(phase.m_treatmentVolume);
    phase.m_breakoutStats[ti].m_value = ToLitresPerDay(phase.m_breakoutVolume);
    phase.m_headOnEbsStats[ti].m_value = phase.m_head;
    phase.m_leakageAreaTable[ti][r] = phase.m_leakageArea;
    phase.m_ebsLeakageStats[ti].m_value = ToLitresPerDay(phase.m_leakageVolume);
    phase.m_currentLeakage = static_cast<int>(ti);
}

bool Treated(const CLandfillModel& model, size_t c) {
    return (model.m_plumeState == PlumeState::None || static_cast<int>(c) == model.m_plumeContaminant) &&
           model.m_contaminants[c].m_included;
}

}  // namespace

void AccumulateLeakage(CRunContext& run, CLandfillModel& model, int outputTimeIndex) {
    const size_t ti = static_cast<size_t>(outputTimeIndex);
    const size_t r = static_cast<size_t>(run.Workspace().m_realisation);
    const std::vector<int>& times = run.m_outputTimes;
    const double dt = ti == 0 ? times[0] : times[ti] - times[ti - 1];
    for (CPhase& phase : model.m_phases) {
        const double previous = ti == 0 ? 0 : phase.m_cumulativeLeakageTable[ti - 1][r];
        const double flow = phase.m_ebsLeakageStats[ti].m_value + phase.m_breakoutStats[ti].m_value +
                            phase.m_treatmentFlowStats[ti].m_value;
        phase.m_cumulativeLeakageTable[ti][r] = flow * dt * 365.25 + previous;
    }
}

void CalcHydraulics(CRunContext& run, CLandfillModel& model, int realisation, RunObserver& observer) {
    CRunWorkspace& ws = run.Workspace();
    SetSamplingStamp(realisation);
    ws.m_realisation = realisation;
    const size_t r = static_cast<size_t>(realisation);
    for (CPhase& phase : model.m_phases) ResetYearlyState(phase);

    const std::vector<int>& times = run.m_outputTimes;
    const bool computed = model.m_plumeState != PlumeState::LaterPoints;
    const bool headOnly = model.m_runKind == RunKind::HeadOnly;
    int y = 0;
    size_t ti = 0;
    int nextTime = times.empty() ? kPastLastYear : times[0];
    while (nextTime < kPastLastYear) {
        for (CPhase& phase : model.m_phases) {
            if (phase.m_steady || phase.m_timeOffset > y) continue;
            if (computed) phase.m_unsatFluxCapped[r] = 1;
            if (headOnly) {
                HeadOnlyYear(run, phase);
            } else if (computed) {
                LeakageYear(run, phase, y);
            }
        }
        if (y < nextTime) {
            if (++y == kYearCount) break;
            continue;
        }
        for (CPhase& phase : model.m_phases) Record(phase, ti, r);
        AccumulateLeakage(run, model, static_cast<int>(ti));
        ++ti;
        nextTime = ti < times.size() ? times[ti] : kPastLastYear;
        ++y;
    }

    for (CPhase& phase : model.m_phases) {
        for (size_t t = 0; t < times.size() && computed; ++t) {
            bool done = false;
            for (size_t c = 0; c < model.m_contaminants.size(); ++c) {
                observer.PumpMessages();
                // Every treated contaminant asks for the same velocities; they are worked out once.
                if (!done && Treated(model, c)) {
                    UnsaturatedVelocity(ws, phase, static_cast<int>(t));
                    done = true;
                }
            }
        }
        VerticalPartition(ws, model, observer);
    }
    if (ws.m_drawOnly) return;
    if (ws.m_spool) model.AppendHydraulicResults(*ws.m_spool);
    else model.AppendHydraulicResults();
}
