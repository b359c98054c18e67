#include "engine/RunThreads.h"

#include <sched.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace {
std::atomic<int> g_runThreads{0};
std::atomic<int> g_threadStartsLeft{-1};

// The CPUs this process may run on, which an affinity mask (taskset, a container's CPU set)
// can make fewer than the machine's cores.
int UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}
}  // namespace

void FailThreadStartsAfter(int starts) { g_threadStartsLeft = starts < 0 ? -1 : starts; }

void CheckThreadStart() {
    int left = g_threadStartsLeft.load();
    while (left >= 0) {
        if (left == 0) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        if (g_threadStartsLeft.compare_exchange_weak(left, left - 1)) return;
    }
}

void SetRunThreads(int threads) { g_runThreads = threads > 0 ? threads : 0; }

int RunThreads() {
    const int set = g_runThreads;
    return set > 0 ? set : UsableCpus();
}
