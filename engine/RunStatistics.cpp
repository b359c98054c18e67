/*
 * Turns the values a run spooled to files into the statistics records of the model.
 * CheckSpoolFiles compares file sizes with the run's shape, and has to come before the records are
 * overwritten. HydraulicStatistics and RunStatistics then list one job for each independent piece
 * of work, and RunJobs spreads the list over threads. A job typically reads a whole file into a
 * table of output time by realisation and computes a record from each row. Jobs refer to the run's
 * files and the model's records directly, so neither may be resized or removed until RunJobs
 * returns.
 */
#include "engine/RunStatistics.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "engine/RunContext.h"
#include "engine/RunThreads.h"
#include "engine/SpoolFiles.h"
#include "engine/WorkerThreads.h"
#include "model/LandfillModel.h"
#include "model/PhaseFileIds.h"
#include "model/PhaseIdentity.h"
#include "model/ResultSeries.h"
#include "model/SeriesStats.h"

namespace {

using Table = std::vector<std::vector<double>>;

// A negative count becomes 0 here, before the cast could turn it into a huge size.
size_t StoredRealisations(const CRunContext& run) { return static_cast<size_t>(std::max(run.m_storedRealisations, 0)); }

// One record per output time, from the columns of the file's table.
void SeriesStatistics(const CRunContext& run, const CLandfillModel& model, CTempFile& file,
                      std::vector<CResultStats>& series, Table& table) {
    ReadRealisationSeries(run, file, table);
    const bool deterministic = model.m_deterministicRun != 0;
    // The shorter of the two sets the end, so a record list that does not match the output times
    // is never written past its end.
    for (size_t t = 0; t < table.size() && t < series.size(); ++t)
        series[t].ComputeFromSamples(table[t], deterministic);
}

// Null for an index outside the plan points, such as a negative one; PointStatistics passes over a
// null point.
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
    // The peaks are taken from the table the call above has just filled, so the two calls cannot
    // change places.
    model.PeakPerRealisation(point->m_peakTimeStats[c], table, run.m_realisationCount);
}

// The peak time a phase's concentration series gives, or null.
const ResultSeries* PeakTimeOf(const ResultSeries& concentration) {
    // A peak time belongs to the concentration series with the same owner and spool slot; the
    // first match is taken.
    for (const ResultSeries& s : AllResultSeries())
        if (s.m_kind == SeriesKind::PeakTime && s.m_owner == concentration.m_owner &&
            s.m_spoolSlot == concentration.m_spoolSlot)
            return &s;
    return nullptr;
}

}  // namespace

void CheckSpoolFiles(CRunContext& run, const CLandfillModel& model) {
    const int64_t value = sizeof(double);
    // For example, 100 realisations of 50 output times need 100 * 50 * 8 = 40000 bytes. The
    // product is formed in 64 bits so that long runs do not overflow it.
    const int64_t series =
        static_cast<int64_t>(StoredRealisations(run)) * static_cast<int64_t>(run.m_outputTimes.size()) * value;
    auto check = [](CTempFile& file, int64_t bytes) {
        // Files that are not open are passed over, so a series the run did not spool is no
        // failure. Any other size than the expected one is, whether too short or too long.
        if (file.IsOpen() && file.Size() != bytes) SpoolSink::SpoolFailure();
    };
    const bool full = CarriesContaminants(model.m_runKind);
    for (CTempFile& file : run.m_spoolFiles.m_receptor) check(file, series);
    for (CSpoolFiles::PhaseFiles& phase : run.m_spoolFiles.m_phases) {
        auto& files = phase.m_hydraulic;
        for (const ResultSeries& s : AllResultSeries()) {
            // Only the hydraulic kinds have their slot among the hydraulic files.
            if (s.m_kind != SeriesKind::MaxHead && s.m_kind != SeriesKind::Hydraulic) continue;
            CTempFile& file = files[static_cast<size_t>(s.m_spoolSlot)];
            // One value for each realisation instead of a whole series: 100 realisations make 800
            // bytes.
            if (s.m_kind == SeriesKind::MaxHead) check(file, static_cast<int64_t>(StoredRealisations(run)) * value);
            // The transport stage's files are written by that stage only.
            if (s.m_kind == SeriesKind::Hydraulic) check(file, !s.m_transportStage || full ? series : 0);
        }
        // Open contaminant files must hold a full series whatever the run kind, unlike the
        // hydraulic files above.
        for (auto& perContaminant : phase.m_contaminant)
            for (CTempFile& file : perContaminant) check(file, series);
    }
}

// The file holds one realisation after another, while the table has a row for each output time, so
// reading transposes. With 3 output times the fourth value in the file is realisation 1 at time 0
// and goes to table[0][1].
void ReadRealisationSeries(const CRunContext& run, CTempFile& file, Table& table) {
    const size_t n = run.m_outputTimes.size();
    const size_t realisations = StoredRealisations(run);
    table.resize(n);
    // The table may come from an earlier job with its values still in it; the loop below
    // overwrites every cell.
    for (auto& row : table) row.resize(realisations, 0.0);
    // The position may be anywhere after writing or an earlier read, and the values are counted
    // from the start of the file.
    if (!file.Rewind()) SpoolSink::SpoolFailure();
    for (size_t r = 0; r < realisations; ++r) {
        for (size_t t = 0; t < n; ++t) {
            double v = 0;
            // A short read ends in SpoolFailure, so the 0 in v never passes for a result.
            if (file.Read(&v, sizeof v, 1) != 1) SpoolSink::SpoolFailure();
            table[t][r] = v;
        }
    }
}

namespace {

// One series' statistics, with a table to read it into.
using Job = std::function<void(Table&)>;

// Every job on up to the run's threads, the calling one among them: each writes statistics of
// its own, so their order does not matter. The first failure in the jobs' order is thrown once
// all have ended.
void RunJobs(const std::vector<Job>& jobs) {
    // One slot for each job, so threads record failures without a lock.
    std::vector<std::exception_ptr> errors(jobs.size());
    // The shared counter hands each index to exactly one thread, and a thread that finishes early
    // simply takes the next job.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Each thread has a table of its own and keeps it from job to job, which saves allocating
        // it again.
        Table table;
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i](table);
            } catch (...) {
                // An exception is held here so that it neither leaves a worker thread nor stops
                // the jobs still to come.
                errors[i] = std::current_exception();
            }
        }
    };
    std::mutex mutex;
    std::condition_variable ended;
    size_t running = 0;
    // No more threads than jobs. The loop starts at 1 because the calling thread counts as one: 4
    // threads and 3 jobs give 3 helpers, of which 2 are started.
    const size_t helpers = std::min(static_cast<size_t>(RunThreads()), jobs.size());
    for (size_t h = 1; h < helpers; ++h) {
        {
            std::lock_guard lock(mutex);
            // Counted before the thread starts; otherwise the wait below could read 0 while a
            // helper was about to use this function's locals.
            ++running;
        }
        try {
            RunOnWorkerThread([&] {
                work();
                std::lock_guard lock(mutex);
                // Notified under the lock: once the count reads 0 the caller may be gone.
                if (--running == 0) ended.notify_all();
            });
        } catch (...) {
            // Fewer helpers; the calling thread does what they would have.
            std::lock_guard lock(mutex);
            // The helper that did not start will never count itself down, and the wait below would
            // not end.
            --running;
            break;
        }
    }
    // With no helper at all this call still works through every job.
    work();
    {
        std::unique_lock lock(mutex);
        // Helpers use the counter, the errors and the job list by reference, so the function must
        // not return before the last has ended. The test on the count also covers helpers that
        // ended before the wait began.
        ended.wait(lock, [&] { return running == 0; });
    }
    // Going by job order makes the reported failure independent of which thread was faster.
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

// The files of the model's phase i.
CSpoolFiles::PhaseFiles& FilesOf(CRunContext& run, size_t i) {
    // The set-up shapes the files for the model's phases.
    if (i >= run.m_spoolFiles.m_phases.size()) SpoolSink::SpoolFailure();
    return run.m_spoolFiles.m_phases[i];
}

// A head-only run gives one job for each phase, from its maximum heads; other kinds give one for
// each hydraulic series written before the transport stage.
void AddHydraulicJobs(CRunContext& run, CLandfillModel& model, std::vector<Job>& jobs) {
    const bool deterministic = model.m_deterministicRun != 0;
    for (size_t i = 0; i < model.PhaseListSize(); ++i) {
        PerSeries<CSeriesStats>& phaseStats = model.PhaseStats(i);
        auto& files = FilesOf(run, i).m_hydraulic;
        if (model.m_runKind == RunKind::HeadOnly) {
            // The maximum heads are a single sample with one value for each realisation, so they
            // are read into a plain list and the thread's table stays unused.
            jobs.emplace_back([&run, &phaseStats, &files, deterministic](Table&) {
                CTempFile& file = files[PhaseFileIds::kMaxHeadFile];
                if (!file.Rewind()) SpoolSink::SpoolFailure();
                std::vector<double> heads;
                for (size_t r = 0; r < StoredRealisations(run); ++r) {
                    double v = 0;
                    if (file.Read(&v, sizeof v, 1) != 1) SpoolSink::SpoolFailure();
                    heads.push_back(v);
                }
                phaseStats[SeriesId::MaxHead].m_record.ComputeFromSamples(std::move(heads), deterministic);
            });
            continue;
        }
        for (const ResultSeries& s : AllResultSeries()) {
            // Transport-stage series are left to RunStatistics, since their files are empty after
            // a run without that stage.
            if (s.m_kind != SeriesKind::Hydraulic || s.m_transportStage) continue;
            CTempFile& file = files[static_cast<size_t>(s.m_spoolSlot)];
            std::vector<CResultStats>& stats = phaseStats[s.m_id].m_series;
            jobs.emplace_back(
                [&run, &model, &file, &stats](Table& table) { SeriesStatistics(run, model, file, stats, table); });
        }
    }
}

}  // namespace

void HydraulicStatistics(CRunContext& run, CLandfillModel& model) {
    std::vector<Job> jobs;
    AddHydraulicJobs(run, model, jobs);
    RunJobs(jobs);
}

// Adds the contaminant results to the hydraulic jobs. In a head-only run there are none, and the
// result is the same as that of HydraulicStatistics.
void RunStatistics(CRunContext& run, CLandfillModel& model) {
    std::vector<Job> jobs;
    AddHydraulicJobs(run, model, jobs);
    if (model.m_runKind != RunKind::HeadOnly) {
        const size_t contaminants = model.m_contaminants.size();
        // Files grouped by the record they write to. Two jobs on one plan point and contaminant
        // would write the same record from two threads.
        std::map<std::pair<CPlanPoint*, size_t>, std::vector<CTempFile*>> pointFiles;
        auto series = [&](CTempFile& file, std::vector<CResultStats>& stats) {
            jobs.emplace_back(
                [&run, &model, &file, &stats](Table& table) { SeriesStatistics(run, model, file, stats, table); });
        };
        for (size_t i = 0; i < model.PhaseListSize(); ++i) {
            PerSeries<CSeriesStats>& phaseStats = model.PhaseStats(i);
            auto& files = FilesOf(run, i).m_contaminant;
            for (size_t c = 0; c < contaminants; ++c) {
                if (!model.m_contaminants[c].m_included) continue;
                // Spool files exist for the contaminants included when the run started.
                if (c >= files[PhaseFileIds::kSourceFile].size()) continue;
                for (const ResultSeries& s : AllResultSeries()) {
                    // The receptor's files belong to no single phase and are added after the phase
                    // loop.
                    if (s.m_kind != SeriesKind::Concentration || s.m_owner == SeriesOwner::Receptor) continue;
                    if (s.m_verticalPathway && !model.m_hasVerticalPathway) continue;
                    CTempFile& file = files[static_cast<size_t>(s.m_spoolSlot)][c];
                    // A plan point's records come from every phase that has it as its own.
                    if (s.m_owner == SeriesOwner::PhasePoint) {
                        pointFiles[{PointAt(model, model.PhaseIdentity(i).m_planPointIndex), c}].push_back(&file);
                        continue;
                    }
                    std::vector<CResultStats>& stats = phaseStats[s.m_id].m_table[c];
                    // The peak times are computed in the same job as the concentrations because
                    // they need the same table; a separate job would have to read the file again.
                    const ResultSeries* peak = PeakTimeOf(s);
                    CResultStats* peakStats = peak ? &phaseStats[peak->m_id].m_series[c] : nullptr;
                    jobs.emplace_back([&run, &model, &file, &stats, peakStats](Table& table) {
                        SeriesStatistics(run, model, file, stats, table);
                        if (peakStats) model.PeakPerRealisation(*peakStats, table, run.m_realisationCount);
                    });
                }
            }
            // These files exist once for each phase, not for each contaminant, so they stand
            // outside the contaminant loop.
            for (const ResultSeries& s : AllResultSeries())
                if (s.m_kind == SeriesKind::Hydraulic && s.m_transportStage)
                    series(FilesOf(run, i).m_hydraulic[static_cast<size_t>(s.m_spoolSlot)],
                           phaseStats[s.m_id].m_series);
        }
        for (size_t c = 0; c < contaminants; ++c) {
            std::vector<CTempFile>& receptor = run.m_spoolFiles.m_receptor;
            if (!model.m_contaminants[c].m_included || c >= receptor.size()) continue;
            // The receptor is plan point 0, and its file is added last. If two phases also have
            // point 0 as their own, the group runs phase, phase, receptor, and the receptor's
            // statistics are those that stay.
            pointFiles[{PointAt(model, 0), c}].push_back(&receptor[c]);
        }
        // Phases may share a plan point, the receptor among them: its files go in the serial
        // order in one job, the last one's statistics staying.
        for (const auto& group : pointFiles)
            jobs.emplace_back([&run, &model, group](Table& table) {
                // One after another on one thread, each file overwriting the records of the one
                // before.
                for (CTempFile* file : group.second)
                    PointStatistics(run, model, *file, group.first.first, group.first.second, table);
            });
    }
    // Nothing is read or computed until here; the code above only builds the list.
    RunJobs(jobs);
}
