#include "engine/ParallelRun.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Hydraulics.h"
#include "engine/RealisationCopy.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "engine/RunProgress.h"
#include "engine/RunThreads.h"
#include "engine/SpoolFiles.h"
#include "engine/SpoolRecords.h"
#include "engine/Transport.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Random.h"

namespace {

// How long the calling thread waits for a worker before it pumps the messages again.
constexpr auto kPumpInterval = std::chrono::milliseconds(20);

class CollectedValues : public SpoolSink {
public:
    void Put(CTempFile&, double value) override { m_values.push_back(value); }
    std::vector<double> m_values;
};

class DiscardedValues : public SpoolSink {
public:
    void Put(CTempFile&, double) override {}
};

// Writes collected values into the files the model visits, in the order it visits them.
class ReplayedValues : public SpoolSink {
public:
    explicit ReplayedValues(const std::vector<double>& values) : m_values(values) {}
    void Put(CTempFile& file, double) override {
        Write(file, Outgoing(0.0));
        ++m_next;
    }
    double Outgoing(double) const override { return m_next < m_values.size() ? m_values[m_next] : 0.0; }

private:
    const std::vector<double>& m_values;
    size_t m_next = 0;
};

// What realisation r leaves for the calling thread. A worker writes the realisation's spool
// records and columns into the run itself; only one it could not write leaves them here.
struct Slot {
    bool done = false;
    bool written = false;
    std::vector<double> spool;
    RealisationColumns columns;
    uint32_t endState = 0;
    // Raised by this realisation alone: one calculated from a wrong start raises none.
    std::array<bool, kRunWarningCount> warnings{};
    std::exception_ptr error;
};

struct Schedule {
    std::mutex mutex;
    std::condition_variable recorded;  // a start state was recorded, or the run stops
    std::condition_variable finished;  // a worker finished a realisation or made its copy
    std::vector<uint32_t> starts;
    int recordedCount = 0;
    int next = 0;
    bool stop = false;
    std::vector<Slot> slots;
    // Where the workers write: each realisation into its own records and columns, so they
    // need not wait for one another.
    const SpoolRecords* records = nullptr;
    CRunContext* target = nullptr;
    int copying = 0;  // workers still copying the run
    std::exception_ptr copyError;
    // A realisation failed: no worker starts another, and the run ends with its failure.
    bool failed = false;
};

class Workers {
public:
    // Each worker copies the run itself, so the copies are made side by side; the run must stay
    // as it is until CopiesMade returns, and the model, which the workers read, until they end.
    Workers(Schedule& schedule, const CRunContext& run, const CLandfillModel& model, int threads, bool transport)
        : m_schedule(schedule), m_copies(static_cast<size_t>(threads)), m_state(WorkerRunState(CurrentRunState())) {
        m_schedule.copying = threads;
        try {
            for (size_t i = 0; i < m_copies.size(); ++i) {
                CheckThreadStart();
                m_threads.emplace_back([this, i, &run, &model, transport] { CopyAndWork(i, run, model, transport); });
            }
        } catch (...) {
            // The destructor does not run for a constructor that throws: the started threads
            // are joined here, or their destruction would end the program.
            Stop();
            throw;
        }
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers() { Stop(); }

    void Stop() {
        {
            std::lock_guard lock(m_schedule.mutex);
            m_schedule.stop = true;
        }
        m_schedule.recorded.notify_all();
        for (std::thread& t : m_threads)
            if (t.joinable()) t.join();
    }

    // Waits until every worker has its copy, pumping the messages meanwhile.
    void CopiesMade(RunObserver& observer) {
        Schedule& s = m_schedule;
        for (;;) {
            {
                std::unique_lock lock(s.mutex);
                s.finished.wait_for(lock, kPumpInterval, [&] { return s.copying == 0; });
                if (s.copying == 0) break;
            }
            observer.PumpMessages();
        }
        if (s.copyError) std::rethrow_exception(s.copyError);
    }

private:
    void CopyAndWork(size_t i, const CRunContext& run, const CLandfillModel& model, bool transport) {
        Schedule& s = m_schedule;
        std::exception_ptr error;
        try {
            // Under a run state of its own from the start: a worker that reached the thread's
            // own state would have the C library register its destructor, which aborts the
            // process where memory has run out.
            CRunState copying = m_state;
            CRunStateScope scope(copying);
            m_copies[i] = std::make_unique<RealisationCopy>(run, model);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(s.mutex);
            if (error && !s.copyError) s.copyError = error;
            --s.copying;
        }
        s.finished.notify_all();
        if (!m_copies[i]) return;
        // The copy evaluates its parameters as the run that started the workers does.
        m_copies[i]->Run().m_state = m_state;
        CRunStateScope state(m_copies[i]->Run().m_state);
        Work(*m_copies[i], transport);
    }

    void Work(RealisationCopy& copy, bool transport) {
        Schedule& s = m_schedule;
        const int count = static_cast<int>(s.slots.size());
        // Kept from one realisation to the next, so that none is allocated afresh.
        CollectedValues values;
        RealisationColumns columns;
        std::vector<double> buffer;
        for (;;) {
            int r = 0;
            uint32_t start = 0;
            Slot slot;
            {
                std::unique_lock lock(s.mutex);
                s.recorded.wait(lock, [&] { return s.stop || s.next >= count || s.next < s.recordedCount; });
                if (s.stop || s.next >= count) return;
                r = s.next++;
                start = s.starts[static_cast<size_t>(r)];
            }
            try {
                values.m_values.clear();
                std::array<bool, kRunWarningCount>& warnings = copy.Run().m_runWarnings;
                warnings.fill(false);
                slot.endState = copy.Calculate(r, start, transport, values);
                slot.warnings = warnings;
                const size_t at = static_cast<size_t>(r);
                TakeColumns(copy.Run(), at, columns);
                slot.written = s.records->Write(values.m_values, at, buffer);
                if (slot.written) {
                    PutColumns(columns, at, *s.target);
                } else {
                    slot.spool = values.m_values;
                    slot.columns = columns;
                }
            } catch (...) {
                slot.error = std::current_exception();
            }
            slot.done = true;
            const bool failed = slot.error != nullptr;
            {
                std::lock_guard lock(s.mutex);
                s.slots[static_cast<size_t>(r)] = std::move(slot);
                if (failed) s.failed = s.stop = true;
            }
            s.finished.notify_all();
            // A copy that a failure left half way through a realisation is not used again.
            if (failed) {
                s.recorded.notify_all();
                return;
            }
        }
    }

    Schedule& m_schedule;
    std::vector<std::unique_ptr<RealisationCopy>> m_copies;
    std::vector<std::thread> m_threads;
    const CRunState m_state;  // of the thread that started the workers, without its draws
};

void Append(CRunContext& run, const CLandfillModel& model, const std::vector<double>& values) {
    ReplayedValues replay(values);
    AppendHydraulicResults(run, model, replay);
    if (CarriesContaminants(model.m_runKind)) AppendTransportResults(run, model, replay);
}

// How a stretch of realisations side by side ended.
struct Stretch {
    int appended = 0;  // realisations now in the model
    // A realisation did not end where the next one was recorded to start, or its values went
    // the run's own way; the generator then stands at resumeState, the end of the last.
    bool mismatch = false;
    bool unwritten = false;
    uint32_t resumeState = 0;
};

// Realisations first .. count - 1 side by side, the generator standing at the start of the
// first; quick: the calling thread forecasts the starts with m_quickDraws. False on STOP.
bool CalcStretch(CRunContext& run, CLandfillModel& model, RunObserver& observer, CStageProgress& progress,
                 const SpoolRecords& records, bool transport, int threads, int first, bool quick, Stretch& out) {
    const int count = run.m_storedRealisations;
    const bool full = transport && model.m_runKind != RunKind::HeadOnly;
    const int stageText = full ? kTextProgressCalculatingContaminantTransport : kTextProgressCalculatingHydraulics;
    Schedule schedule;
    schedule.starts.resize(static_cast<size_t>(count) + 1);
    schedule.slots.resize(static_cast<size_t>(count));
    schedule.records = &records;
    schedule.target = &run;
    schedule.next = first;
    schedule.recordedCount = first;

    // A worker without a realisation of its own would only cost its copy.
    Workers workers(schedule, run, model, std::min(threads, count - first), transport);
    RealisationCopy recorder(run, model);
    recorder.Run().Workspace().m_drawOnly = true;
    recorder.Run().Workspace().m_quickDraws = quick;
    workers.CopiesMade(observer);

    int appended = first;
    int recorded = first;
    // Highest index of schedule.starts known so far.
    int lastKnownStart = first - 1;
    // Appends the finished realisations that are next in order. A realisation counts only once
    // its generator ended where the next one was recorded to start; it stops at the first that
    // did not, whose end state the rest continues from.
    bool mismatch = false;
    auto appendFinished = [&] {
        for (;;) {
            Slot slot;
            {
                std::lock_guard lock(schedule.mutex);
                if (appended >= count || !schedule.slots[static_cast<size_t>(appended)].done) return;
                // A failure ends the run whether or not the next start is known yet.
                if (appended + 1 > lastKnownStart && !schedule.slots[static_cast<size_t>(appended)].error) return;
                slot = std::move(schedule.slots[static_cast<size_t>(appended)]);
            }
            if (slot.error) std::rethrow_exception(slot.error);
            const size_t r = static_cast<size_t>(appended);
            if (!slot.written) {
                // The run's own append names the value that is not finite; the rest goes the
                // serial way, since the workers write nothing once the run's append has.
                workers.Stop();
                records.AppendAfter(r);
                Append(run, model, slot.spool);
                PutColumns(slot.columns, r, run);
                out.unwritten = true;
            }
            for (size_t w = 0; w < run.m_runWarnings.size(); ++w)
                if (slot.warnings[w]) run.m_runWarnings[w] = true;
            ++appended;
            if (!slot.written || slot.endState != schedule.starts[r + 1]) {
                out.resumeState = slot.endState;
                mismatch = true;
                return;
            }
            progress.ShowStageText(stageText);
            progress.ShowRealisation(appended < count ? appended : count - 1, count);
        }
    };

    progress.ShowStageText(stageText);
    progress.ShowRealisation(first, count);
    auto failed = [&schedule] {
        std::lock_guard lock(schedule.mutex);
        return schedule.failed;
    };
    // After a failure no worker takes another realisation: those before it are waited for.
    for (; recorded < count && !mismatch && !failed(); ++recorded) {
        observer.PumpMessages();
        // The workers end before the files they write go.
        if (run.StopPressed(observer)) {
            workers.Stop();
            return false;
        }
        const uint32_t start = GetRandomState();
        {
            std::lock_guard lock(schedule.mutex);
            schedule.starts[static_cast<size_t>(recorded)] = start;
            schedule.recordedCount = recorded + 1;
        }
        lastKnownStart = recorded;
        schedule.recorded.notify_all();
        DiscardedValues none;
        recorder.Calculate(recorded, start, transport, none);
        appendFinished();
    }
    if (!mismatch && recorded == count) {
        schedule.starts[static_cast<size_t>(count)] = GetRandomState();
        lastKnownStart = count;
    }
    while (appended < count && !mismatch) {
        {
            std::unique_lock lock(schedule.mutex);
            schedule.finished.wait_for(lock, kPumpInterval,
                                       [&] { return schedule.slots[static_cast<size_t>(appended)].done; });
        }
        observer.PumpMessages();
        // The workers end before the files they write go.
        if (run.StopPressed(observer)) {
            workers.Stop();
            return false;
        }
        appendFinished();
    }
    workers.Stop();
    out.appended = appended;
    out.mismatch = mismatch;
    if (!mismatch) out.resumeState = schedule.starts[static_cast<size_t>(count)];
    return true;
}

}  // namespace

bool CalcRealisationsSideBySide(CRunContext& run, CLandfillModel& model, RunObserver& observer,
                                CStageProgress& progress, bool transport, int threads) {
    const int count = run.m_storedRealisations;
    const SpoolRecords records(run, model);
    Stretch stretch;
    if (!CalcStretch(run, model, observer, progress, records, transport, threads, 0, true, stretch)) return false;
    // A forecast that missed: the rest side by side again from where the generator really
    // stood, now with the draws recorded by the whole calculation.
    if (stretch.mismatch && !stretch.unwritten && stretch.appended < count) {
        records.AppendAfter(static_cast<size_t>(stretch.appended));
        SetRandomState(stretch.resumeState);
        if (!CalcStretch(run, model, observer, progress, records, transport, threads, stretch.appended, false, stretch))
            return false;
    }
    records.AppendAfter(static_cast<size_t>(stretch.appended));
    SetRandomState(stretch.resumeState);
    if (!stretch.mismatch) return true;

    // The draws of a realisation came out otherwise than recorded: the rest goes the serial
    // way on the model itself, from where the generator really stood.
    const bool full = transport && model.m_runKind != RunKind::HeadOnly;
    const int stageText = full ? kTextProgressCalculatingContaminantTransport : kTextProgressCalculatingHydraulics;
    for (int r = stretch.appended; r < count; ++r) {
        progress.ShowStageText(stageText);
        progress.ShowRealisation(r, count);
        observer.PumpMessages();
        if (run.StopPressed(observer)) return false;
        CalcHydraulics(run, model, r, observer);
        if (full) CalcTransport(run, model, r, observer);
    }
    return true;
}
