// Spool files of a run: one temporary file per result series, holding one double per output
// time and realisation, realisation after realisation.
#include <algorithm>

#include "LandfillModel.h"
#include "LanguageTable.h"

namespace {

// The current value of series[t]; 0 for an entry the containers lack, so that a file keeps
// one value per output time whatever happened to them.
double ValueAt(const std::vector<CResultStats>& series, size_t t) { return t < series.size() ? series[t].m_value : 0.0; }

// A missing contaminant row counts as 0 at every output time, just like a missing entry within a
// row.
double ValueAt(const std::vector<std::vector<CResultStats>>& table, size_t c, size_t t) {
    return c < table.size() ? ValueAt(table[c], t) : 0.0;
}

// A contaminant beyond the end of the file list is skipped, since there is no file to hold its
// value.
void Append(SpoolSink& sink, std::vector<CTempFile>& files, size_t c, double value) {
    if (c < files.size()) sink.Put(files[c], value);
}

void RemoveAll(std::vector<CTempFile>& files) {
    for (CTempFile& f : files) f.Remove();
}

// Null when the index names no point, such as the -1 of a phase without one; the callers then
// write zeros so the file keeps its length.
const std::vector<std::vector<CResultStats>>* ConcStatsOf(const CLandfillModel& model, int point) {
    if (point < 0 || point >= static_cast<int>(model.m_planPoints.size())) return nullptr;
    return &model.m_planPoints[static_cast<size_t>(point)].m_concStats;
}

}  // namespace

// Creates the files that the current run kind needs. A failed creation doesn't stop the others:
// the result is false, and the files already made stay until CloseResultFiles removes them.
bool CLandfillModel::OpenResultFiles() {
    // Files a run did not close would otherwise stay in the temporary folder.
    CloseResultFiles();

    const RunKind kind = CurrentRunKind();
    const size_t contaminants = m_contaminants.size();
    bool ok = true;
    auto open = [&ok](CTempFile& file) {
        if (!file.Create("KEL")) ok = false;
    };

    if (kind == RunKind::Full) {
        // Sized for every contaminant, included or not, so that the contaminant index is also the
        // file index; excluded ones just get no file.
        m_resultTempFiles.resize(contaminants);
        for (size_t c = 0; c < contaminants; ++c)
            if (m_contaminants[c].m_included) open(m_resultTempFiles[c]);
    }
    for (CPhase& p : m_phases) {
        if (kind == RunKind::HeadOnly) {
            open(p.m_hydraulicFiles[CPhase::kMaxHeadFile]);
            continue;
        }
        // Relies on the enum's order: all files from the head to the aquifer flow are opened, and
        // the maximum head, which only a head-only run writes, lies before them.
        for (int f = CPhase::kHeadFile; f <= CPhase::kAquiferFlowFile; ++f) open(p.m_hydraulicFiles[static_cast<size_t>(f)]);
        if (kind != RunKind::Full) continue;
        for (std::vector<CTempFile>& files : p.m_contaminantFiles) files.resize(contaminants);
        for (size_t c = 0; c < contaminants; ++c) {
            if (!m_contaminants[c].m_included) continue;
            for (int f = 0; f < CPhase::kContaminantFileCount; ++f) {
                // AppendTransportResults tests the same flag before writing this series, so the
                // two conditions must stay alike.
                if (f == CPhase::kVerticalBaseFile && !m_hasVerticalPathway) continue;
                open(p.m_contaminantFiles[static_cast<size_t>(f)][c]);
            }
        }
    }

    // A head-only run shows no message; its caller learns of the failure from the result alone.
    if (!ok && kind != RunKind::HeadOnly)
        Host().MessageBox(theLanguageTable.GetText(400012), ModelHost::BoxIconExclamation);
    return ok;
}

void CLandfillModel::AppendHydraulicResults() {
    SpoolSink files;
    AppendHydraulicResults(files);
}

void CLandfillModel::AppendTransportResults() {
    SpoolSink files;
    AppendTransportResults(files);
}

// Writes the current realisation's water series. The dilution and aquifer flow files belong to the
// same array, but AppendTransportResults fills them.
void CLandfillModel::AppendHydraulicResults(SpoolSink& sink) {
    const size_t n = m_outputTimes.size();
    for (CPhase& p : m_phases) {
        if (CurrentRunKind() == RunKind::HeadOnly) {
            // One value per realisation here, not one per output time.
            sink.Put(p.m_hydraulicFiles[CPhase::kMaxHeadFile], p.m_maxHeadStats.m_value);
            continue;
        }
        for (size_t t = 0; t < n; ++t) {
            sink.Put(p.m_hydraulicFiles[CPhase::kHeadFile], ValueAt(p.m_headOnEbsStats, t));
            sink.Put(p.m_hydraulicFiles[CPhase::kLeakageFile], ValueAt(p.m_ebsLeakageStats, t));
            sink.Put(p.m_hydraulicFiles[CPhase::kBreakoutFile], ValueAt(p.m_breakoutStats, t));
            sink.Put(p.m_hydraulicFiles[CPhase::kTreatmentFile], ValueAt(p.m_treatmentFlowStats, t));
        }
    }
}

void CLandfillModel::AppendTransportResults(SpoolSink& sink) {
    const size_t n = m_outputTimes.size();
    const size_t contaminants = m_contaminants.size();
    const auto* receptor = ConcStatsOf(*this, 0);
    // Time is the outer loop, and each file gets one value per pass, so its values stay in time
    // order. With one call per realisation and 3 output times, time 1 of realisation 1 is value 1
    // * 3 + 1 = 4, counting from 0.
    for (size_t t = 0; t < n; ++t) {
        for (size_t c = 0; c < contaminants; ++c)
            if (m_contaminants[c].m_included) Append(sink, m_resultTempFiles, c, receptor ? ValueAt(*receptor, c, t) : 0.0);

        for (CPhase& p : m_phases) {
            // The concentrations at the phase's own plan point are kept by the point, not in the
            // phase's statistics.
            const auto* own = ConcStatsOf(*this, p.m_planPointIndex);
            auto& files = p.m_contaminantFiles;
            for (size_t c = 0; c < contaminants; ++c) {
                if (!m_contaminants[c].m_included) continue;
                Append(sink, files[CPhase::kSourceFile], c, ValueAt(p.m_sourceConcStats, c, t));
                Append(sink, files[CPhase::kLinerBaseFile], c, ValueAt(p.m_linerBaseConcStats, c, t));
                Append(sink, files[CPhase::kUnsatBaseFile], c, ValueAt(p.m_unsatBaseConcStats, c, t));
                if (m_hasVerticalPathway) Append(sink, files[CPhase::kVerticalBaseFile], c, ValueAt(p.m_verticalBaseConcStats, c, t));
                Append(sink, files[CPhase::kPlanPointFile], c, own ? ValueAt(*own, c, t) : 0.0);
            }
        }

        // These two series don't depend on a contaminant, so they are written once per output
        // time, outside the contaminant loops.
        for (CPhase& p : m_phases) {
            sink.Put(p.m_hydraulicFiles[CPhase::kDilutionFile], ValueAt(p.m_dilutionStats, t));
            sink.Put(p.m_hydraulicFiles[CPhase::kAquiferFlowFile], ValueAt(p.m_aquiferFlowStats, t));
        }
    }
}

void CLandfillModel::CloseResultFiles() {
    // Every file with a name, not only those of the current run kind: a file is named only
    // while it exists, and one left by an earlier run goes as well.
    RemoveAll(m_resultTempFiles);
    for (CPhase& p : m_phases) {
        for (CTempFile& f : p.m_hydraulicFiles) f.Remove();
        for (std::vector<CTempFile>& files : p.m_contaminantFiles) RemoveAll(files);
    }
}

// The table is indexed by output time, then realisation. What goes into the statistics is the time
// of each realisation's peak, not its height: values 0.2, 0.5, 0.5 at times 10, 20, 30 give 20. A
// realisation without a value above 0 gives 0.
void CLandfillModel::PeakPerRealisation(CResultStats& out, const std::vector<std::vector<double>>& table) const {
    // A negative count would turn into a huge size_t, so it is taken as 0.
    const size_t count = g_realisationCount > 0 ? static_cast<size_t>(g_realisationCount) : 0;
    std::vector<double> peaks(count, 0.0);
    // A deterministic run looks at the first realisation only, or at none when the count is 0; the
    // remaining samples stay 0.
    const size_t realisations = m_deterministicRun != 0 ? std::min<size_t>(1, count) : count;
    // Rows without an output time, or times without a row, are left out.
    const size_t rows = std::min(table.size(), m_outputTimes.size());
    for (size_t r = 0; r < realisations; ++r) {
        double best = 0.0;
        for (size_t t = 0; t < rows; ++t) {
            // A row may be shorter than the realisation count; that time is then passed over for
            // this realisation.
            if (r >= table[t].size()) continue;
            // Strictly greater: of equal peaks the earlier time counts.
            if (table[t][r] > best) {
                best = table[t][r];
                peaks[r] = static_cast<double>(m_outputTimes[t]);
            }
        }
    }
    out.ComputeFromSamples(std::move(peaks), m_deterministicRun != 0);
}
