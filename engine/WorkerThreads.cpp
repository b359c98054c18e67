/*
 * Keeps a growing set of threads that take tasks from one queue. Run queues a task and starts a
 * thread when too few are idle; a thread sleeps until a task arrives, runs it and goes back to
 * waiting. One mutex guards the queue, the thread list, the idle count and the quit flag. The
 * threads stay until the program ends, when they are told to quit and joined.
 */
#include "engine/WorkerThreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/RunThreads.h"

namespace {

class WorkerThreads {
public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }

    void Run(std::function<void()> task) {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
            // The queue already holds the new task. With two idle threads and two tasks not yet
            // taken, a third makes 2 < 3 and starts a thread, so that no task waits for another to
            // end.
            if (m_idle < m_tasks.size()) {
                try {
                    CheckThreadStart();
                    m_threads.emplace_back([this] { Loop(); });
                } catch (...) {
                    // No thread takes it: the caller learns so and keeps it.
                    m_tasks.pop_back();
                    throw;
                }
                ++m_idle;
            }
        }
        m_wake.notify_one();
    }

    size_t Count() {
        std::lock_guard lock(m_mutex);
        return m_threads.size();
    }

private:
    void Loop() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
            // The queue decides, not the quit flag, so tasks still queued at shutdown are run
            // before the thread ends.
            if (m_tasks.empty()) return;
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            --m_idle;
            lock.unlock();
            task();
            // Frees what the task captured before the thread sleeps, and outside the lock.
            task = nullptr;
            lock.lock();
            ++m_idle;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;  // threads without a task, counting those just started
    bool m_quit = false;
};

WorkerThreads& Threads() {
    static WorkerThreads threads;
    return threads;
}

}  // namespace

void RunOnWorkerThread(std::function<void()> task) { Threads().Run(std::move(task)); }

size_t KeptWorkerThreads() { return Threads().Count(); }
