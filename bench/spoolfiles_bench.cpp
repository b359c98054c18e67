/*
 * Times the writing of one realisation's results to the spool files. It builds a synthetic model
 * by hand and sizes its result series, then opens the spool files from that model. Only the two
 * Append calls run inside the timed loop, so setup does not count.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/RunContext.h"
#include "engine/SpoolFiles.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

// Phases need their justification labels; any text serves here.
void InstallLabels() {
    // Fills 44 ids, both ends included; it has to run before the model gets its phases.
    for (int id = 700000; id <= 700043; ++id) theLanguageTable.m_texts[id] = "label";
}

// A full run of two phases, five included contaminants, the vertical pathway and the detailed
// time grid's 107 output times, spooled for 1001 realisations: one iteration is one
// realisation's hydraulic and transport values.
void BM_SpoolOneRealisation(benchmark::State& state) {
    InstallLabels();
    CLandfillModel model;
    model.m_hasVerticalPathway = true;
    model.m_contaminants.resize(5);
    for (size_t c = 0; c < model.m_contaminants.size(); ++c) {
        model.m_contaminants[c].m_id = static_cast<int>(c);
        model.m_contaminants[c].m_included = true;
    }
    model.m_contaminantCount = 5;
    model.m_outputTimes.resize(107);
    for (size_t t = 0; t < model.m_outputTimes.size(); ++t) model.m_outputTimes[t] = static_cast<int>(t * 150);
    const size_t n = model.m_outputTimes.size();
    model.m_planPoints.resize(3);
    for (CPlanPoint& p : model.m_planPoints) p.m_concStats.assign(5, std::vector<CResultStats>(n));
    model.m_phases.resize(2);
    for (size_t i = 0; i < model.m_phases.size(); ++i) {
        CPhase& p = model.m_phases[i];
        // Phase 0 takes plan point 1 and phase 1 takes point 2, so point 0 belongs to no phase.
        p.m_planPointIndex = static_cast<int>(i + 1);
        for (auto* s : {&p.m_stats[SeriesId::HeadOnEbs].m_series, &p.m_stats[SeriesId::EbsLeakage].m_series,
                        &p.m_stats[SeriesId::Breakout].m_series, &p.m_stats[SeriesId::TreatmentFlow].m_series,
                        &p.m_stats[SeriesId::Dilution].m_series, &p.m_stats[SeriesId::AquiferFlow].m_series})
            s->assign(n, CResultStats());
        // Tables are indexed by contaminant first and output time second, here 5 by 107.
        for (auto* t : {&p.m_stats[SeriesId::SourceConc].m_table, &p.m_stats[SeriesId::LinerBaseConc].m_table,
                        &p.m_stats[SeriesId::UnsatBaseConc].m_table, &p.m_stats[SeriesId::VerticalBaseConc].m_table})
            t->assign(5, std::vector<CResultStats>(n));
    }
    CRunContext run;
    if (!OpenSpoolFiles(run.m_spoolFiles, model)) {
        state.SkipWithError("spool files could not be created");
        return;
    }
    for (auto _ : state) {
        SpoolSink files;
        AppendHydraulicResults(run, model, files);
        AppendTransportResults(run, model, files);
    }
    // 5 + 2 * (6 + 25) = 67 series of 107 doubles, or 57352 bytes an iteration.
    const size_t files = 5 + model.m_phases.size() * (6 + 5 * 5);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files * n * sizeof(double)));
}
// The fixed count keeps the library from choosing its own number of realisations.
BENCHMARK(BM_SpoolOneRealisation)->Iterations(1001)->Unit(benchmark::kMicrosecond);

}  // namespace
