#include "engine/PlumePoints.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/PlumeGrid.h"
#include "engine/RealisationCopy.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "engine/RunProgress.h"
#include "engine/Transport.h"
#include "engine/WorkerThreads.h"
#include "model/LandfillModel.h"
#include "model/ResultSeries.h"

namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(20);

int& Cell(CLandfillModel& model, const PlumeGridShape& grid, int k) {
    return model.m_plumeGrid[static_cast<size_t>(k / grid.m_rows)][static_cast<size_t>(k % grid.m_rows)];
}

// Point k of a pass whose first point is done: first the column's shared aquifer solve when
// the column held is another.
void ColumnPoint(CRunContext& run, const CLandfillModel& model, const PlumeGridShape& grid, int k, PlumeColumn& column,
                 int& heldColumn, RunObserver& observer) {
    run.Workspace().m_plumePoint = grid.Point(k);
    const int c = k / grid.m_rows;
    if (c != heldColumn) {
        CalcPlumeColumn(run, model, column, observer);
        heldColumn = c;
    }
    CalcPlumePoint(run, model, column, observer);
}

// One point on the model itself; true when STOP was pressed after it. The first calculates
// the source and the layers above the aquifer as well.
bool SerialPoint(CRunContext& run, CLandfillModel& model, RunObserver& observer, CStageProgress& progress,
                 const PlumeGridShape& grid, size_t contaminant, int k, PlumeColumn& column, int& heldColumn) {
    const auto p = grid.Point(k);
    progress.ShowPlumePoint(p[0], p[1], k, grid.Count());
    observer.PumpMessages();
    if (k == 0) {
        run.Workspace().m_plumePoint = p;
        CalcTransport(run, model, 0, observer);
    } else {
        ColumnPoint(run, model, grid, k, column, heldColumn, observer);
    }
    Cell(model, grid, k) = PlumeClass(ComplianceValue(run, contaminant));
    const bool stop = run.StopPressed(observer);
    model.m_plumeState = PlumeState::LaterPoints;
    return stop;
}

// The hydraulic series of the run that no plume pass after the first reads. Set aside while the
// workers copy the run, they make the copies several times cheaper; they are back when the
// copies are made, or on any exit.
class UnwrittenStatistics {
public:
    UnwrittenStatistics(CRunContext& run, CLandfillModel& model) : m_run(run), m_model(model) { Swap(); }
    UnwrittenStatistics(const UnwrittenStatistics&) = delete;
    UnwrittenStatistics& operator=(const UnwrittenStatistics&) = delete;
    ~UnwrittenStatistics() { PutBack(); }

    void PutBack() {
        if (!m_aside) return;
        Swap();
    }

private:
    // Exchanges the series with the held ones, which the first call makes the right size.
    void Swap() {
        m_phases.resize(m_model.PhaseListSize());
        for (size_t i = 0; i < m_phases.size(); ++i) {
            PhaseStatistics& held = m_phases[i];
            CPhaseTables& tables = m_run.Tables(i);
            std::swap(tables.m_leakageRateTable, held.m_leakageRate);
            std::swap(tables.m_cumulativeLeakageTable, held.m_cumulativeLeakage);
            std::swap(tables.m_leakageAreaTable, held.m_leakageArea);
            std::swap(tables.m_unsatVelocityTable, held.m_unsatVelocity);
            std::swap(tables.m_unsatExcessVelocityTable, held.m_unsatExcessVelocity);
        }
        m_aside = !m_aside;
    }

    struct PhaseStatistics {
        std::vector<std::vector<double>> m_leakageRate, m_cumulativeLeakage, m_leakageArea, m_unsatVelocity,
            m_unsatExcessVelocity;
    };
    CRunContext& m_run;
    CLandfillModel& m_model;
    std::vector<PhaseStatistics> m_phases;
    bool m_aside = false;
};

struct PointSlot {
    bool done = false;
    int plumeClass = -1;
    std::exception_ptr error;
};

class PointWorkers {
public:
    // Workers for points first .. count - 1, on the kept worker threads. They set up now, while
    // the first point is calculated, and copy the run once Start gives it to them; each worker
    // copies the run itself, so the copies are made side by side. The run must stay as it is
    // from Start until CopiesMade returns; the model, which the workers read, until they end,
    // but for the grid's cells and the stop flag, which they do not read.
    PointWorkers(const PlumeGridShape& grid, size_t contaminant, int threads, int first)
        : m_grid(grid),
          m_contaminant(contaminant),
          m_slots(static_cast<size_t>(grid.Count())),
          m_first(first),
          m_nextColumn(first / grid.m_rows),
          m_left(grid.Count() - first),
          m_copying(threads),
          m_state(WorkerRunState(CurrentRunState())) {
        for (int i = 0; i < threads; ++i) {
            {
                std::lock_guard lock(m_mutex);
                ++m_running;
            }
            try {
                RunOnWorkerThread([this] {
                    CopyAndWork();
                    std::lock_guard lock(m_mutex);
                    // Notified under the lock: once the count reads 0 this object may be gone.
                    if (--m_running == 0) m_ended.notify_all();
                });
            } catch (...) {
                {
                    std::lock_guard lock(m_mutex);
                    --m_running;
                    m_copying -= threads - i;
                }
                // Without a thread there is no one to calculate the points; with some, they do.
                if (i == 0) throw;
                break;
            }
        }
    }
    PointWorkers(const PointWorkers&) = delete;
    PointWorkers& operator=(const PointWorkers&) = delete;
    ~PointWorkers() { Stop(); }

    void Start(const CRunContext& run, const CLandfillModel& model) {
        {
            std::lock_guard lock(m_mutex);
            m_run = &run;
            m_model = &model;
        }
        m_go.notify_all();
    }

    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_go.notify_all();
        std::unique_lock lock(m_mutex);
        m_ended.wait(lock, [this] { return m_running == 0; });
    }

    // Waits until every worker has its copy, pumping the messages meanwhile.
    void CopiesMade(RunObserver& observer) {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_finished.wait_for(lock, kPumpInterval, [&] { return m_copying == 0; });
                if (m_copying == 0) break;
            }
            observer.PumpMessages();
        }
        if (m_copyError) std::rethrow_exception(m_copyError);
    }

    // Waits for point k, pumping the messages meanwhile; its class. Only the last point wakes
    // the wait at once.
    int Take(int k, RunObserver& observer) {
        PointSlot slot;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_finished.wait_for(lock, kPumpInterval, [&] { return m_slots[static_cast<size_t>(k)].done; });
                if (m_slots[static_cast<size_t>(k)].done) {
                    slot = m_slots[static_cast<size_t>(k)];
                    break;
                }
            }
            observer.PumpMessages();
        }
        if (slot.error) std::rethrow_exception(slot.error);
        return slot.plumeClass;
    }

private:
    void CopyAndWork() {
        std::unique_ptr<RealisationCopy> copy;
        std::exception_ptr error;
        try {
            // Under a run state of its own from the start (see ParallelRun.cpp).
            CRunState copying = m_state;
            CRunStateScope scope(copying);
            copy = std::make_unique<RealisationCopy>();
            std::unique_lock lock(m_mutex);
            m_go.wait(lock, [&] { return m_model || m_stop; });
            if (!m_model) return;
            lock.unlock();
            copy->Take(*m_run, *m_model);
        } catch (...) {
            error = std::current_exception();
            copy.reset();
        }
        {
            std::lock_guard lock(m_mutex);
            if (error && !m_copyError) m_copyError = error;
            --m_copying;
        }
        m_finished.notify_all();
        if (!copy) return;
        // The copy evaluates its parameters as the run that started the workers does.
        copy->Run().m_state = m_state;
        CRunStateScope state(copy->Run().m_state);
        Work(*copy);
    }

    // Takes whole columns, so that their points share one aquifer solve.
    void Work(RealisationCopy& copy) {
        const int count = m_grid.Count();
        PlumeColumn column;
        int heldColumn = -1;
        for (;;) {
            if (m_stop) return;
            const int c = m_nextColumn.fetch_add(1);
            const int end = std::min(count, (c + 1) * m_grid.m_rows);
            for (int k = std::max(m_first, c * m_grid.m_rows); k < end; ++k) {
                if (m_stop) return;
                PointSlot slot;
                try {
                    ColumnPoint(copy.Run(), copy.Model(), m_grid, k, column, heldColumn, RunObserver::Silent());
                    slot.plumeClass = PlumeClass(ComplianceValue(copy.Run(), m_contaminant));
                } catch (...) {
                    slot.error = std::current_exception();
                }
                slot.done = true;
                bool last;
                {
                    std::lock_guard lock(m_mutex);
                    m_slots[static_cast<size_t>(k)] = slot;
                    last = --m_left == 0;
                }
                // The calling thread takes the points as they come each time it pumps; woken for
                // every point, it would take a core from the workers.
                if (last) m_finished.notify_all();
            }
            if (end >= count) return;
        }
    }

    const PlumeGridShape m_grid;
    const size_t m_contaminant;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::condition_variable m_ended;
    int m_running = 0;  // workers whose task has not ended
    std::vector<PointSlot> m_slots;
    const int m_first;  // the first point the workers calculate
    std::atomic<int> m_nextColumn;
    int m_left;  // points not calculated yet
    std::condition_variable m_go;
    const CRunContext* m_run = nullptr;  // what the workers copy, once they may
    const CLandfillModel* m_model = nullptr;
    std::atomic<bool> m_stop{false};
    int m_copying;  // workers still copying the run
    std::exception_ptr m_copyError;
    const CRunState m_state;  // of the thread that started the workers, without its draws
};

}  // namespace

double ComplianceValue(const CRunContext& run, size_t contaminant) {
    if (run.m_pointConc.empty()) return 0;
    const ValueTable& conc = run.m_pointConc.front();
    return contaminant < conc.size() && !conc[contaminant].empty() ? conc[contaminant][0] : 0;
}

bool CalcPlumePoints(CRunContext& run, CLandfillModel& model, RunObserver& observer, CStageProgress& progress,
                     const PlumeGridShape& grid, size_t contaminant, int threads,
                     const std::function<void()>& whileWaiting) {
    const int count = grid.Count();
    if (count <= 0) return true;
    if (threads <= 1 || count <= 2) {
        PlumeColumn column;
        int heldColumn = -1;
        for (int k = 0; k < count; ++k)
            if (SerialPoint(run, model, observer, progress, grid, contaminant, k, column, heldColumn)) return false;
        return true;
    }

    PointWorkers workers(grid, contaminant, threads, 1);
    // The first point leaves the source and the layers for every later one.
    PlumeColumn unused;
    int noColumn = -1;
    if (SerialPoint(run, model, observer, progress, grid, contaminant, 0, unused, noColumn)) return false;
    UnwrittenStatistics aside(run, model);
    workers.Start(run, model);
    workers.CopiesMade(observer);
    aside.PutBack();
    if (whileWaiting) whileWaiting();
    for (int k = 1; k < count; ++k) {
        const auto p = grid.Point(k);
        progress.ShowPlumePoint(p[0], p[1], k, count);
        observer.PumpMessages();
        Cell(model, grid, k) = workers.Take(k, observer);
        run.Workspace().m_plumePoint = p;
        if (run.StopPressed(observer)) return false;
    }
    return true;
}
