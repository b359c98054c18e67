#include "ParallelRun.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Hydraulics.h"
#include "LandfillModel.h"
#include "Random.h"
#include "RealisationCopy.h"
#include "RunContext.h"
#include "RunObserver.h"
#include "RunProgress.h"
#include "Transport.h"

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

// What realisation r leaves for the calling thread.
struct Slot {
    bool done = false;
    std::vector<double> spool;
    RealisationColumns columns;
    uint32_t endState = 0;
    std::exception_ptr error;
};

struct Schedule {
    std::mutex mutex;
    std::condition_variable recorded;  // a start state was recorded, or the run stops
    std::condition_variable finished;  // a worker finished a realisation
    std::vector<uint32_t> starts;
    int recordedCount = 0;
    int next = 0;
    bool stop = false;
    std::vector<Slot> slots;
};

class Workers {
public:
    Workers(Schedule& schedule, std::vector<std::unique_ptr<RealisationCopy>>& copies, bool transport)
        : m_schedule(schedule) {
        for (auto& copy : copies) m_threads.emplace_back([this, c = copy.get(), transport] { Work(*c, transport); });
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

private:
    void Work(RealisationCopy& copy, bool transport) {
        Schedule& s = m_schedule;
        const int count = static_cast<int>(s.slots.size());
        for (;;) {
            int r = 0;
            uint32_t start = 0;
            {
                std::unique_lock lock(s.mutex);
                s.recorded.wait(lock, [&] { return s.stop || s.next >= count || s.next < s.recordedCount; });
                if (s.stop || s.next >= count) return;
                r = s.next++;
                start = s.starts[static_cast<size_t>(r)];
            }
            Slot slot;
            try {
                CollectedValues values;
                slot.endState = copy.Calculate(r, start, transport, values);
                slot.spool = std::move(values.m_values);
                TakeColumns(copy.Model(), static_cast<size_t>(r), slot.columns);
            } catch (...) {
                slot.error = std::current_exception();
            }
            slot.done = true;
            {
                std::lock_guard lock(s.mutex);
                s.slots[static_cast<size_t>(r)] = std::move(slot);
            }
            s.finished.notify_all();
        }
    }

    Schedule& m_schedule;
    std::vector<std::thread> m_threads;
};

bool StopPressed(CLandfillModel& model, RunObserver& observer) {
    if (!observer.StopRequested()) return false;
    model.m_stopRequested = true;
    model.CloseResultFiles();
    return true;
}

void Append(CLandfillModel& model, const std::vector<double>& values) {
    ReplayedValues replay(values);
    model.AppendHydraulicResults(replay);
    if (model.CurrentRunKind() == CLandfillModel::RunKind::Full) model.AppendTransportResults(replay);
}

}  // namespace

bool CalcRealisationsSideBySide(CRunContext& run, CLandfillModel& model, RunObserver& observer,
                                CStageProgress& progress, bool transport, int threads) {
    const int count = run.m_storedRealisations;
    const bool full = transport && !model.m_calcHeadOnly;
    const int stageText = full ? 211005 : 211002;
    Schedule schedule;
    schedule.starts.resize(static_cast<size_t>(count) + 1);
    schedule.slots.resize(static_cast<size_t>(count));

    RealisationCopy recorder(run, model);
    recorder.Run().Workspace().m_drawOnly = true;
    std::vector<std::unique_ptr<RealisationCopy>> copies;
    for (int i = 0; i < threads; ++i) copies.push_back(std::make_unique<RealisationCopy>(run, model));
    Workers workers(schedule, copies, transport);

    int appended = 0;
    int recorded = 0;
    // Highest index of schedule.starts known so far.
    int lastKnownStart = -1;
    uint32_t resumeState = 0;
    // Appends the finished realisations that are next in order. A realisation counts only once
    // its generator ended where the next one was recorded to start; false at the first that
    // did not, whose end state the serial run continues from.
    bool mismatch = false;
    auto appendFinished = [&] {
        for (;;) {
            Slot slot;
            {
                std::lock_guard lock(schedule.mutex);
                if (appended >= count || !schedule.slots[static_cast<size_t>(appended)].done) return;
                if (appended + 1 > lastKnownStart) return;
                slot = std::move(schedule.slots[static_cast<size_t>(appended)]);
            }
            if (slot.error) std::rethrow_exception(slot.error);
            const size_t r = static_cast<size_t>(appended);
            Append(model, slot.spool);
            PutColumns(slot.columns, r, model);
            ++appended;
            if (slot.endState != schedule.starts[r + 1]) {
                resumeState = slot.endState;
                mismatch = true;
                return;
            }
            progress.ShowStageText(stageText);
            progress.ShowRealisation(appended < count ? appended : count - 1, count);
        }
    };

    progress.ShowStageText(stageText);
    progress.ShowRealisation(0, count);
    for (; recorded < count && !mismatch; ++recorded) {
        observer.PumpMessages();
        if (StopPressed(model, observer)) return false;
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
    if (!mismatch) {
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
        if (StopPressed(model, observer)) return false;
        appendFinished();
    }
    workers.Stop();
    if (!mismatch) {
        for (auto& copy : copies)
            for (size_t w = 0; w < run.m_runWarnings.size(); ++w)
                if (copy->Run().m_runWarnings[w]) run.m_runWarnings[w] = true;
        SetRandomState(schedule.starts[static_cast<size_t>(count)]);
        return true;
    }

    // The draws of a realisation came out otherwise than recorded: the rest goes the serial
    // way on the model itself, from where the generator really stood.
    for (auto& copy : copies)
        for (size_t w = 0; w < run.m_runWarnings.size(); ++w)
            if (copy->Run().m_runWarnings[w]) run.m_runWarnings[w] = true;
    SetRandomState(resumeState);
    for (int r = appended; r < count; ++r) {
        progress.ShowStageText(stageText);
        progress.ShowRealisation(r, count);
        observer.PumpMessages();
        if (StopPressed(model, observer)) return false;
        CalcHydraulics(run, model, r, observer);
        if (full) CalcTransport(run, model, r, observer);
    }
    return true;
}
