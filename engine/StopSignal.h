#pragma once
// STOP as a layer in the middle of its work sees it. The run raises the signal, which the
// solvers of every thread read; on the thread that serves the window, where nothing else asks
// the window while a layer is solved, the solver polls it now and then.
#include <atomic>
#include <chrono>

#include "engine/RunObserver.h"

class CStopSignal {
public:
    void Raise() { m_raised.store(true, std::memory_order_relaxed); }
    void Clear() { m_raised.store(false, std::memory_order_relaxed); }
    bool Raised() const { return m_raised.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_raised{false};
};

// Asks the observer at most every kInterval, pumping its messages first; raises the signal
// when STOP was pressed.
class CStopPoll {
public:
    static constexpr std::chrono::milliseconds kInterval{50};

    CStopPoll(RunObserver& observer, CStopSignal& signal, std::chrono::milliseconds interval = kInterval)
        : m_observer(observer), m_signal(signal), m_interval(interval) {}
    bool operator()() {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last >= m_interval) {
            m_last = now;
            m_observer.PumpMessages();
            if (m_observer.StopRequested()) m_signal.Raise();
        }
        return m_signal.Raised();
    }

private:
    RunObserver& m_observer;
    CStopSignal& m_signal;
    std::chrono::milliseconds m_interval;
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};
