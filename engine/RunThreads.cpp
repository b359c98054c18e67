#include "engine/RunThreads.h"

#include <atomic>
#include <thread>

namespace {
std::atomic<int> g_runThreads{0};
}  // namespace

void SetRunThreads(int threads) { g_runThreads = threads > 0 ? threads : 0; }

int RunThreads() {
    const int set = g_runThreads;
    if (set > 0) return set;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}
