#include "engine/RunStatistics.h"

#include <algorithm>
#include <cstdint>

#include "engine/RunContext.h"
#include "model/LandfillModel.h"

namespace {

using Table = std::vector<std::vector<double>>;

size_t StoredRealisations(const CRunContext& run) {
    return static_cast<size_t>(std::max(run.m_storedRealisations, 0));
}

// One record per output time, from the columns of the file's table.
void SeriesStatistics(const CRunContext& run, const CLandfillModel& model, CTempFile& file,
                      std::vector<CResultStats>& series, Table& table) {
    ReadRealisationSeries(run, file, table);
    const bool deterministic = model.m_deterministicRun != 0;
    for (size_t t = 0; t < table.size() && t < series.size(); ++t) series[t].ComputeFromSamples(table[t], deterministic);
}

CPlanPoint* PointAt(CLandfillModel& model, int index) {
    return index >= 0 && static_cast<size_t>(index) < model.m_planPoints.size()
               ? &model.m_planPoints[static_cast<size_t>(index)]
               : nullptr;
}

// Concentrations of contaminant c at a plan point, with the statistics of their peak times.
void PointStatistics(const CRunContext& run, CLandfillModel& model, CTempFile& file, CPlanPoint* point, size_t c,
                     Table& table) {
    if (!point || c >= point->m_concStats.size() || c >= point->m_peakTimeStats.size()) return;
    SeriesStatistics(run, model, file, point->m_concStats[c], table);
    model.PeakPerRealisation(point->m_peakTimeStats[c], table);
}

}  // namespace

void CheckSpoolFiles(const CRunContext& run, CLandfillModel& model) {
    const int64_t value = sizeof(double);
    const int64_t series = static_cast<int64_t>(StoredRealisations(run)) * static_cast<int64_t>(run.m_outputTimes.size()) * value;
    auto check = [](CTempFile& file, int64_t bytes) {
        if (file.IsOpen() && file.Size() != bytes) SpoolSink::SpoolFailure();
    };
    const bool full = model.CurrentRunKind() == CLandfillModel::RunKind::Full;
    for (CTempFile& file : model.m_resultTempFiles) check(file, series);
    for (CPhase& phase : model.m_phases) {
        auto& files = phase.m_hydraulicFiles;
        check(files[CPhase::kMaxHeadFile], static_cast<int64_t>(StoredRealisations(run)) * value);
        for (int f = CPhase::kHeadFile; f <= CPhase::kTreatmentFile; ++f) check(files[static_cast<size_t>(f)], series);
        // Written by the transport stage only.
        check(files[CPhase::kDilutionFile], full ? series : 0);
        check(files[CPhase::kAquiferFlowFile], full ? series : 0);
        for (auto& perContaminant : phase.m_contaminantFiles)
            for (CTempFile& file : perContaminant) check(file, series);
    }
}

void ReadRealisationSeries(const CRunContext& run, CTempFile& file, Table& table) {
    const size_t n = run.m_outputTimes.size();
    const size_t realisations = StoredRealisations(run);
    table.resize(n);
    for (auto& row : table) row.resize(realisations, 0.0);
    if (!file.Rewind()) SpoolSink::SpoolFailure();
    for (size_t r = 0; r < realisations; ++r) {
        for (size_t t = 0; t < n; ++t) {
            double v = 0;
            if (file.Read(&v, sizeof v, 1) != 1) SpoolSink::SpoolFailure();
            table[t][r] = v;
        }
    }
}

void HydraulicStatistics(const CRunContext& run, CLandfillModel& model) {
    const bool deterministic = model.m_deterministicRun != 0;
    Table table;
    for (CPhase& phase : model.m_phases) {
        if (model.m_calcHeadOnly) {
            CTempFile& file = phase.m_hydraulicFiles[CPhase::kMaxHeadFile];
            if (!file.Rewind()) SpoolSink::SpoolFailure();
            std::vector<double> heads;
            for (size_t r = 0; r < StoredRealisations(run); ++r) {
                double v = 0;
                if (file.Read(&v, sizeof v, 1) != 1) SpoolSink::SpoolFailure();
                heads.push_back(v);
            }
            phase.m_maxHeadStats.ComputeFromSamples(std::move(heads), deterministic);
            continue;
        }
        auto& files = phase.m_hydraulicFiles;
        SeriesStatistics(run, model, files[CPhase::kHeadFile], phase.m_headOnEbsStats, table);
        SeriesStatistics(run, model, files[CPhase::kTreatmentFile], phase.m_treatmentFlowStats, table);
        SeriesStatistics(run, model, files[CPhase::kBreakoutFile], phase.m_breakoutStats, table);
        SeriesStatistics(run, model, files[CPhase::kLeakageFile], phase.m_ebsLeakageStats, table);
    }
}

void RunStatistics(const CRunContext& run, CLandfillModel& model) {
    HydraulicStatistics(run, model);
    if (model.m_calcHeadOnly) return;
    const size_t contaminants = model.m_contaminants.size();
    Table table;
    for (CPhase& phase : model.m_phases) {
        auto& files = phase.m_contaminantFiles;
        for (size_t c = 0; c < contaminants; ++c) {
            if (!model.m_contaminants[c].m_included) continue;
            // Spool files exist for the contaminants included when the run started.
            if (c >= files[CPhase::kSourceFile].size()) continue;
            SeriesStatistics(run, model, files[CPhase::kSourceFile][c], phase.m_sourceConcStats[c], table);
            SeriesStatistics(run, model, files[CPhase::kLinerBaseFile][c], phase.m_linerBaseConcStats[c], table);
            SeriesStatistics(run, model, files[CPhase::kUnsatBaseFile][c], phase.m_unsatBaseConcStats[c], table);
            model.PeakPerRealisation(phase.m_unsatPeakTimeStats[c], table);
            if (model.m_hasVerticalPathway)
                SeriesStatistics(run, model, files[CPhase::kVerticalBaseFile][c], phase.m_verticalBaseConcStats[c], table);
            PointStatistics(run, model, files[CPhase::kPlanPointFile][c], PointAt(model, phase.m_planPointIndex), c, table);
        }
        SeriesStatistics(run, model, phase.m_hydraulicFiles[CPhase::kAquiferFlowFile], phase.m_aquiferFlowStats, table);
        SeriesStatistics(run, model, phase.m_hydraulicFiles[CPhase::kDilutionFile], phase.m_dilutionStats, table);
    }
    for (size_t c = 0; c < contaminants; ++c) {
        if (!model.m_contaminants[c].m_included || c >= model.m_resultTempFiles.size()) continue;
        PointStatistics(run, model, model.m_resultTempFiles[c], PointAt(model, 0), c, table);
    }
}
