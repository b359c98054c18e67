/*
 * Steps the phases year by year through one realisation and keeps what they give at the output
 * times. Each year's leakage goes into the phase's run state; at an output time that state is
 * copied into the tables, from which the cumulative volumes are summed. A phase whose leakage has
 * settled is no longer stepped, but its last state is still recorded. Velocities and the vertical
 * partition follow once the year loop is over, and the spooling comes last, because it takes the
 * finished tables.
 */
#include "engine/Hydraulics.h"

#include "base/Units.h"
#include "engine/Defects.h"
#include "engine/EngineMath.h"
#include "engine/LeachateHead.h"
#include "engine/LinerLeakage.h"
#include "engine/OutputTimes.h"
#include "engine/Partition.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "engine/RunWarnings.h"
#include "engine/SpoolFiles.h"
#include "engine/UnsaturatedVelocity.h"
#include "engine/WaterBalance.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

// Years past the last output time end the loop.
constexpr int kPastLastYear = kLastYear + 1;
constexpr int kYearCount = kLastYear + 2;

void ResetYearlyState(CPhaseRun& state) {
    // The binding names every member, so one added to CPhaseRun has to be reset here or kept
    // on purpose. Kept: what the set-up and the last transport pass worked out.
    [[maybe_unused]] auto [defectSchedule, nextDefectYear, mixingDepth, infiltrationFlux, storedWater, leakageRate,
                           treatmentVolume, leakageArea, breakoutVolume, head, leakageVolume, currentLeakage, steady,
                           hasGeomembrane, drainagePathLength, defectCounts] = Members(state);
    infiltrationFlux = 0;
    storedWater = 0;
    leakageRate = 0;
    treatmentVolume = 0;
    leakageArea = 0;
    breakoutVolume = 0;
    head = 0;
    leakageVolume = 0;
    // No output time is recorded yet; Record puts its index here, so that the following year can
    // still correct the recorded leakage.
    currentLeakage = -1;
    // A flag left over from the last realisation would keep the phase from being stepped at all.
    steady = false;
    nextDefectYear = defectSchedule.empty() ? -1 : defectSchedule.front();
    defectCounts = {};
}

void HeadOnlyYear(CRunContext& run, const CPhase& phase, const CPhaseRun& state, CPhaseValues& values) {
    // Takes the infiltration value directly, without the yearly update of the flux, and leaves the
    // phase's state untouched.
    const double flux = phase.m_infiltration.Value() / 1000 * phase.m_geometry.m_cellTopArea * run.m_perYear;
    values.SetOne(SeriesId::MaxHead, CalcLeachateHead(run, flux, phase, state, phase.m_drainage, true));
}

// Leakage (m3/s) of one cell of the phase from its recorded leakage (litres per day).
double CellLeakage(const CPhase& phase, double litresPerDay) {
    // 864000 litres a day from 10 cells are 864 m3 a day, or 0.01 m3/s in all and 0.001 m3/s for
    // each cell. A phase with no cells gives 0.
    return SafeQuotient(litresPerDay / 1000 / kSecondsPerDay, phase.m_geometry.m_cellCount);
}

void LeakageYear(CRunContext& run, const CPhase& phase, CPhaseRun& state, CPhaseTables& tables, int year, size_t r) {
    CPhaseValues& values = tables.m_values;
    const double previous = state.m_leakageRate;
    UpdateInfiltrationFlux(run, phase, state, year);
    const int recordedAt = state.m_currentLeakage;
    const double* recorded = CurrentLeakage(state, values.Over(SeriesId::EbsLeakage));
    // Kept by value, because recorded points into the very series that CalcLinerLeakage is given
    // to change; read only afterwards, it could not show a correction.
    const double before = recorded ? *recorded : 0;
    const double leak = CalcLinerLeakage(run, phase, state, year, values.Over(SeriesId::EbsLeakage));
    // The water balance took back leakage of the last output time that the waste could not
    // give up; the velocities below the barrier are made from the leakage that is left, which
    // is the leakage that carries the mass.
    if (recorded && *recorded != before)
        tables.m_leakageRateTable[static_cast<size_t>(recordedAt)][r] = CellLeakage(phase, *recorded);
    state.m_leakageRate = leak;
    state.m_leakageVolume = phase.m_geometry.m_cellCount * leak * kSecondsPerYear;
    if (previous > leak) run.m_runWarnings[kWarnLeakageFell] = true;
    const int offset = phase.m_timeOffset;
    // Both the infiltration ramp and, with a geomembrane, the start of defect growth must lie
    // behind the year. A leakage that merely pauses before either of them would otherwise be
    // frozen for the rest of the run.
    const bool settled = year > offset + phase.m_infiltrationRampEnd &&
                         (!HasGeomembrane(phase.m_liner.Type()) || year > offset + phase.m_liner.m_defectGrowthStart);
    // The tolerance is relative to the smaller value: 1e-9 followed by 1.000005e-9 differs by
    // 5e-15, within the allowed 1e-14, and counts as settled. Two zeros do as well, so a phase
    // that does not leak also stops being stepped.
    if (settled && !DiffersRelatively(previous, leak, 1e-5)) state.m_steady = true;
}

void Record(CPhaseRun& state, CPhaseTables& tables, size_t ti, size_t r) {
    // Phases that have not started yet are recorded too, with the zeros that the reset left in
    // their state.
    CPhaseValues& values = tables.m_values;
    tables.m_leakageRateTable[ti][r] = state.m_leakageRate;
    values.Over(SeriesId::TreatmentFlow)[ti] = ToLitresPerDay(state.m_treatmentVolume);
    values.Over(SeriesId::Breakout)[ti] = ToLitresPerDay(state.m_breakoutVolume);
    values.Over(SeriesId::HeadOnEbs)[ti] = state.m_head;
    tables.m_leakageAreaTable[ti][r] = state.m_leakageArea;
    values.Over(SeriesId::EbsLeakage)[ti] = ToLitresPerDay(state.m_leakageVolume);
#ifdef KELMORA_PROBE_SERIES
    // A sum of two series that nothing changes after this, so a test can work it out by hand.
    values.Over(SeriesId::Probe)[ti] = values.Over(SeriesId::HeadOnEbs)[ti] + values.Over(SeriesId::TreatmentFlow)[ti];
#endif
    state.m_currentLeakage = static_cast<int>(ti);
}

bool Treated(const CLandfillModel& model, size_t c) {
    // While a plume is being worked out, only its own contaminant counts, and that one must still
    // be included.
    return (model.m_plumeState == PlumeState::None || static_cast<int>(c) == model.m_plumeContaminant) &&
           model.m_contaminants[c].m_included;
}

}  // namespace

void AccumulateLeakage(CRunContext& run, const CLandfillModel& model, int outputTimeIndex) {
    const size_t ti = static_cast<size_t>(outputTimeIndex);
    const size_t r = static_cast<size_t>(run.Workspace().m_realisation);
    const std::vector<int>& times = run.m_outputTimes;
    // The flow found at an output time stands for the whole interval before it, the first interval
    // starting at year 0. With output times 10 and 30, the flow at 30 counts for 20 years.
    const double dt = ti == 0 ? times[0] : times[ti] - times[ti - 1];
    for (size_t i = 0; i < model.m_phases.size(); ++i) {
        CPhaseTables& tables = run.Tables(i);
        const CPhaseValues& v = tables.m_values;
        ResultTable& cumulative = tables.m_cumulativeLeakageTable;
        // The sum builds on the row before, so the output times have to be taken in ascending
        // order.
        const double previous = ti == 0 ? 0 : cumulative[ti - 1][r];
        const double flow =
            v.Over(SeriesId::EbsLeakage)[ti] + v.Over(SeriesId::Breakout)[ti] + v.Over(SeriesId::TreatmentFlow)[ti];
        cumulative[ti][r] = flow * dt * kDaysPerYear + previous;
    }
}

void CalcHydraulics(CRunContext& run, const CLandfillModel& model, int realisation, RunObserver& observer) {
    CRunWorkspace& ws = run.Workspace();
    SetSamplingStamp(realisation);
    ws.m_realisation = realisation;
    const size_t r = static_cast<size_t>(realisation);
    for (size_t i = 0; i < model.m_phases.size(); ++i) ResetYearlyState(run.PhaseRun(i));

    const std::vector<int>& times = run.m_outputTimes;
    const bool computed = model.m_plumeState != PlumeState::LaterPoints;
    const bool headOnly = model.m_runKind == RunKind::HeadOnly;
    int y = 0;
    size_t ti = 0;
    int nextTime = times.empty() ? kPastLastYear : times[0];
    // The year of an output time is stepped before it is recorded: with output times 2 and 5,
    // years 0, 1 and 2 are stepped and the first record made, then years 3, 4 and 5 and the
    // second.
    while (nextTime < kPastLastYear) {
        for (size_t i = 0; i < model.m_phases.size(); ++i) {
            const CPhase& phase = model.m_phases[i];
            CPhaseRun& state = run.PhaseRun(i);
            if (state.m_steady || phase.m_timeOffset > y) continue;
            if (computed) run.Tables(i).m_unsatFluxCapped[r] = 1;
            if (headOnly) {
                HeadOnlyYear(run, phase, state, run.Tables(i).m_values);
            } else if (computed) {
                LeakageYear(run, phase, state, run.Tables(i), y, r);
            }
        }
        if (y < nextTime) {
            if (++y == kYearCount) break;
            continue;
        }
        // Every phase is recorded before the summation, which reads the flows of this output time
        // from the tables.
        for (size_t i = 0; i < model.m_phases.size(); ++i) Record(run.PhaseRun(i), run.Tables(i), ti, r);
        AccumulateLeakage(run, model, static_cast<int>(ti));
        ++ti;
        nextTime = ti < times.size() ? times[ti] : kPastLastYear;
        ++y;
    }

    for (size_t i = 0; i < model.m_phases.size(); ++i) {
        for (size_t t = 0; t < times.size() && computed; ++t) {
            bool done = false;
            for (size_t c = 0; c < model.m_contaminants.size(); ++c) {
                observer.PumpMessages();
                // Every treated contaminant asks for the same velocities; they are worked out once.
                if (!done && Treated(model, c)) {
                    // This waits until the year loop is over, since a later year may still correct
                    // the leakage rate recorded for an output time.
                    UnsaturatedVelocity(ws, model.m_phases[i], run.Tables(i), static_cast<int>(t));
                    done = true;
                }
            }
        }
        VerticalPartition(ws, model, observer);
    }
    // A run that only wants the draws leaves the spool as it was.
    if (ws.m_drawOnly) return;
    // Stands in where the workspace brings no spool of its own.
    SpoolSink files;
    AppendHydraulicResults(run, model, ws.m_spool ? *ws.m_spool : files);
}
