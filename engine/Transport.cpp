/*
 * Carries contaminants from the source of each phase through the layers below it and the aquifer,
 * and sums what arrives at plan point 0. CalcTransport makes a whole pass in a fixed order:
 * aquifer dilution and partition, source and layers, receptor, compliance point. For a plume,
 * CalcPlumeColumn keeps the receptor masses for one x and CalcPlumePoint turns them into the value
 * at one point across the flow. The stages hand their results on through the phase tables and the
 * run's workspace, so they depend on what ran before them in the same run.
 */
#include "engine/Transport.h"

#include <algorithm>

#include "base/Units.h"
#include "engine/AquiferFlow.h"
#include "engine/EngineMath.h"
#include "engine/Partition.h"
#include "engine/PathwayLayers.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "engine/SourceTerm.h"
#include "engine/SpoolFiles.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

// An ordinary run treats every included contaminant, a plume pass at most the chosen one, and that
// only if it is included. A negative m_plumeContaminant matches none.
bool Treated(const CLandfillModel& model, size_t c) {
    return (model.m_plumeState == PlumeState::None || static_cast<int>(c) == model.m_plumeContaminant) &&
           model.m_contaminants[c].m_included;
}

// Null if the index is negative or past the end. The pointer goes into the model's own vector, so
// it lasts only until m_planPoints is resized.
const CPlanPoint* OwnPoint(const CLandfillModel& model, const CPhase& phase) {
    const int i = phase.m_planPointIndex;
    return i >= 0 && static_cast<size_t>(i) < model.m_planPoints.size() ? &model.m_planPoints[static_cast<size_t>(i)]
                                                                        : nullptr;
}

// The concentrations of the phase's own plan point in the realisation in progress, or null.
ValueTable* OwnConc(CRunContext& run, const CPhase& phase) {
    // Checked against the run's table, not the model's plan points, as the two are separate
    // containers.
    const int i = phase.m_planPointIndex;
    return i >= 0 && static_cast<size_t>(i) < run.m_pointConc.size() ? &run.m_pointConc[static_cast<size_t>(i)]
                                                                     : nullptr;
}

// Length of the output interval ending at output time i (the first runs from year 0).
double Interval(const std::vector<int>& times, size_t i) { return i == 0 ? times[0] : times[i] - times[i - 1]; }

// series[i] := masses[i] / d_i / divisor(i): a layer's output of an interval leaves with the
// water of that interval. An interval of length 0 gives 0.
template <class Divisor>
void MassToConcentration(const std::vector<int>& times, const std::vector<double>& masses, std::vector<double>& series,
                         Divisor divisor) {
    // The shortest of the three sets the range; entries of series beyond it keep their old values.
    const size_t n = std::min({times.size(), masses.size(), series.size()});
    // A mass of 600 leaving over a 10-year interval with 30 litres a year gives 600 / 10 / 30 = 2
    // per litre.
    for (size_t i = 0; i < n; ++i) series[i] = SafeQuotient(SafeQuotient(masses[i], Interval(times, i)), divisor(i));
}

// Source, the layers down to the aquifer and their base concentrations, for one phase and contaminant.
void SourceAndLayers(CRunContext& run, const CLandfillModel& model, const CPhase& phase, CPhaseTables& tables,
                     size_t c) {
    CRunWorkspace& ws = run.Workspace();
    const std::vector<int>& times = run.m_outputTimes;
    const size_t n = times.size();
    const size_t r = static_cast<size_t>(ws.m_realisation);
    const CContaminant& contaminant = model.m_contaminants[c];
    CPhaseValues& values = tables.m_values;
    std::vector<double>& source = values.ByContaminant(SeriesId::SourceConc)[c];
    std::vector<double>& linerFlux = tables.m_linerFluxTable[c];
    for (size_t i = 0; i < n; ++i) {
        const double conc =
            SourceConcentration(model, phase, tables.m_cumulativeLeakageTable, contaminant, times[i], i, r);
        source[i] = conc;
        // Mass of the whole interval: years times litres a day times days a year times
        // concentration. With output times 10 and 30, the second entry covers 20 years.
        // MassToConcentration undoes the same product further down.
        linerFlux[i] = Interval(times, i) * values.Over(SeriesId::EbsLeakage)[i] * kDaysPerYear * conc;
    }

    // The layers run from the top downwards, as each is fed by what the one above lets out; the
    // base concentrations are taken once all three are through.
    const int ci = static_cast<int>(c);
    LinerPathway(ws, model, phase, tables, ci);
    UnsaturatedPathway(ws, model, phase, tables, ci);
    VerticalPathway(ws, model, phase, tables, ci);

    // Litres of leakage per year at output time j.
    auto leakage = [&values](size_t j) { return values.Over(SeriesId::EbsLeakage)[j] * kDaysPerYear; };
    // The same leakage divides all three layers' masses: the water leaving the EBS is taken to
    // pass through each of them undiminished.
    MassToConcentration(times, tables.m_unsaturatedInputTable[c], values.ByContaminant(SeriesId::LinerBaseConc)[c],
                        leakage);
    MassToConcentration(times, tables.m_unsaturatedFluxTable[c], values.ByContaminant(SeriesId::UnsatBaseConc)[c],
                        leakage);
    MassToConcentration(times, tables.m_verticalInputTable[c], values.ByContaminant(SeriesId::VerticalBaseConc)[c],
                        leakage);
    // A plume pass needs no series at the phase's own plan point, so it stops above the aquifer.
    if (model.m_plumeState != PlumeState::None) return;

    AquiferPathway(ws, model, phase, tables, ci);
    ValueTable* own = OwnConc(run, phase);
    if (!own) return;
    MassToConcentration(times, tables.m_aquiferInputTable[c], (*own)[c],
                        [&values](size_t j) { return values.Over(SeriesId::AquiferFlow)[j] * 1000; });
}

// Plan point 0's series of contaminant c from the receptor masses of every phase.
void ComplianceConcentrations(CRunContext& run, const CLandfillModel& model, size_t c, double width,
                              RunObserver& observer) {
    // Needs at least one entry in m_pointConc, since the result goes to its front.
    const size_t n = run.m_outputTimes.size();
    const bool plume = model.m_plumeState != PlumeState::None;
    const CContaminant& contaminant = model.m_contaminants[c];
    std::vector<double>& series = run.m_pointConc.front()[c];

    // The mixing zone at the receptor is that of the phases whose leakage gets there.
    double depthSum = 0;
    // Phases with no mixing depth are left out of the mean: depths 4, 0 and 6 give 10 / 2 = 5, not
    // 10 / 3.
    int mixing = 0;
    for (const CPhaseRun& state : run.m_phaseRuns) {
        depthSum += state.m_mixingDepth;
        if (state.m_mixingDepth > 0) ++mixing;
    }
    for (size_t i = 0; i < n; ++i) {
        double sum = 0;
        for (size_t p = 0; p < model.m_phases.size(); ++p) {
            sum += run.Tables(p).m_receptorTable[c][i];
            if (plume || !contaminant.m_addBackground) continue;
            observer.PumpMessages();
            if (ValueTable* own = OwnConc(run, model.m_phases[p])) (*own)[c][i] += contaminant.m_background.Value();
        }
        // Assigned, not added: where a phase's own point is plan point 0, its series, background
        // included, is replaced here, so the background enters that point once, below.
        series[i] = sum;
    }
    const double meanDepth = mixing > 0 ? depthSum / mixing : 0;
    // Has to come before the background is added, or it would find the background in the series as
    // well. If no phase mixes, the area passed is 0.
    CompliancePointScale(run, model, static_cast<int>(c), meanDepth * width);
    if (contaminant.m_addBackground) {
        const double background = contaminant.m_background.Value();
        for (size_t i = 0; i < n; ++i) series[i] += background;
    }
    if (plume) {
        // A plume pass leaves its answer in series[0]: with time index 3, series[3] is moved there
        // and the first output time's value is lost. A negative index becomes huge in the cast and
        // fails the range test.
        const size_t at = static_cast<size_t>(model.m_plumeTimeIndex);
        if (at < n) series[0] = series[at];
    }
}

// The aquifer below every phase for a path of that length (a plume pass: to the plume point),
// with the partition coefficients of the treated contaminants.
template <class Length>
void AquiferBelowPhases(CRunContext& run, const CLandfillModel& model, RunObserver& observer, Length length) {
    for (size_t i = 0; i < model.m_phases.size(); ++i) {
        const CPhase& phase = model.m_phases[i];
        AquiferDilution(run, phase, run.PhaseRun(i), run.Tables(i), model.m_aquifer, length(phase), true);
        for (size_t c = 0; c < model.m_contaminants.size(); ++c) {
            observer.PumpMessages();
            if (Treated(model, c)) AquiferPartition(run.Workspace(), model, phase, static_cast<int>(c));
        }
    }
}

void CompliancePoint(CRunContext& run, const CLandfillModel& model, RunObserver& observer) {
    // Results go to plan point 0, so without plan points there is nowhere to put them.
    if (model.m_planPoints.empty()) return;
    const double width = OverallWidth(model);
    for (size_t c = 0; c < model.m_contaminants.size(); ++c)
        if (Treated(model, c)) ComplianceConcentrations(run, model, c, width, observer);
}

}  // namespace

void CalcTransport(CRunContext& run, const CLandfillModel& model, int realisation, RunObserver& observer) {
    CRunWorkspace& ws = run.Workspace();
    SetSamplingStamp(realisation);
    // Set before the layers run, because SourceAndLayers reads the realisation back from the
    // workspace.
    ws.m_realisation = realisation;
    const size_t contaminants = model.m_contaminants.size();
    const bool plume = model.m_plumeState != PlumeState::None;

    if (!plume) {
        for (size_t i = 0; i < model.m_phases.size(); ++i) {
            const CPhase& phase = model.m_phases[i];
            CPhaseRun& state = run.PhaseRun(i);
            const double x = phase.m_x;  // the centre
            AquiferDilution(run, phase, state, run.Tables(i), model.m_aquifer, phase.m_aquiferPathLength.Value(), true);
            // The second dilution runs to the phase's own point, measured from its centre: a point
            // at 120 and a centre at 100 give 20. Without such a point the length is 0.
            const CPlanPoint* own = OwnPoint(model, phase);
            AquiferDilution(run, phase, state, run.Tables(i), model.m_aquifer, own ? own->m_x - x : 0, false);
            for (size_t c = 0; c < contaminants; ++c) {
                observer.PumpMessages();
                if (Treated(model, c)) AquiferPartition(ws, model, phase, static_cast<int>(c));
            }
        }
    } else {
        // Lengths are taken per phase from its centre, and are negative for a phase centred beyond
        // the plume point.
        const double x = ws.m_plumePoint[0];
        AquiferBelowPhases(run, model, observer, [x](const CPhase& p) { return x - p.m_x; });
    }

    // Later plume passes reuse the source and the layers above the aquifer.
    if (model.m_plumeState != PlumeState::LaterPoints) {
        // A later pass therefore relies on an earlier one having filled these tables in the same
        // run, for the same contaminant and realisation.
        for (size_t i = 0; i < model.m_phases.size(); ++i) {
            for (size_t c = 0; c < contaminants; ++c) {
                observer.PumpMessages();
                if (Treated(model, c)) SourceAndLayers(run, model, model.m_phases[i], run.Tables(i), c);
            }
        }
    }

    // All phases must be through before CompliancePoint, which sums their receptor tables.
    for (size_t i = 0; i < model.m_phases.size(); ++i) {
        for (size_t c = 0; c < contaminants; ++c) {
            observer.PumpMessages();
            if (Treated(model, c)) ReceptorPathway(ws, model, model.m_phases[i], run.Tables(i), static_cast<int>(c));
        }
    }

    CompliancePoint(run, model, observer);
    // Nothing reads the values of plume passes back, nor those of a realisation that only draws.
    if (plume || ws.m_drawOnly) return;
    // Stands in when the workspace has no sink of its own, and lives only for this call.
    SpoolSink files;
    AppendTransportResults(run, model, ws.m_spool ? *ws.m_spool : files);
}

// Does the part of a plume pass that depends on x alone, so that points differing only across the
// flow can share it. It does not run the source or the upper layers; their tables must already be
// filled.
void CalcPlumeColumn(CRunContext& run, const CLandfillModel& model, PlumeColumn& column, RunObserver& observer) {
    CRunWorkspace& ws = run.Workspace();
    const double x = ws.m_plumePoint[0];
    AquiferBelowPhases(run, model, observer, [x](const CPhase& p) { return x - p.m_x; });
    const size_t c = static_cast<size_t>(model.m_plumeContaminant);
    column.m_phases.resize(model.m_phases.size());
    if (c >= model.m_contaminants.size()) return;
    for (size_t i = 0; i < model.m_phases.size(); ++i) {
        observer.PumpMessages();
        // An entry skipped here keeps whatever it held; CalcPlumePoint makes the same test and
        // does not read it.
        if (!Treated(model, c)) continue;
        PlumeColumn::PhasePath& path = column.m_phases[i];
        path.m_length =
            ReceptorMasses(ws, model, model.m_phases[i], run.Tables(i), static_cast<int>(c), x, path.m_masses);
        // Saved at once, as the workspace has a single velocity for all phases.
        path.m_velocity = ws.m_velocity;
    }
}

// Expects the column made for the current x. It runs no dilution, and takes the mixing depths as
// they stand in the run.
void CalcPlumePoint(CRunContext& run, const CLandfillModel& model, const PlumeColumn& column, RunObserver& observer) {
    const size_t c = static_cast<size_t>(model.m_plumeContaminant);
    if (c >= model.m_contaminants.size()) return;
    for (size_t i = 0; i < model.m_phases.size() && i < column.m_phases.size(); ++i) {
        observer.PumpMessages();
        if (!Treated(model, c)) continue;
        const CPhase& phase = model.m_phases[i];
        const PlumeColumn::PhasePath& path = column.m_phases[i];
        std::vector<double>& receptor = run.Tables(i).m_receptorTable[c];
        // Spreading works on the receptor table, so the column's masses stay unspread for the next
        // point.
        receptor = path.m_masses;
        // With no positive path length the masses go on unspread.
        if (path.m_length > 0)
            SpreadAcrossFlow(model, phase, path.m_velocity, path.m_length, run.Workspace().m_plumePoint[1], receptor);
    }
    CompliancePoint(run, model, observer);
}
