#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/WorkerThreads.h"

namespace {

// Tasks that each wait until all of them have started, so they must run side by side; the
// threads they ran on.
std::set<std::thread::id> RunTogether(int count) {
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0, ended = 0;
    std::set<std::thread::id> ids;
    for (int i = 0; i < count; ++i) {
        RunOnWorkerThread([&] {
            std::unique_lock lock(mutex);
            ids.insert(std::this_thread::get_id());
            ++started;
            changed.notify_all();
            changed.wait(lock, [&] { return started == count; });
            ++ended;
            changed.notify_all();
        });
    }
    std::unique_lock lock(mutex);
    const bool all = changed.wait_for(lock, std::chrono::seconds(20), [&] { return ended == count; });
    EXPECT_TRUE(all) << "the tasks did not all run at once";
    if (!all) std::abort();  // the tasks still refer to this frame
    return ids;
}

TEST(WorkerThreads, EveryTaskGetsAThreadOfItsOwnAndTheThreadsAreKept) {
    const int count = static_cast<int>(KeptWorkerThreads()) + 3;
    const std::set<std::thread::id> first = RunTogether(count);
    EXPECT_EQ(first.size(), static_cast<size_t>(count));
    EXPECT_EQ(first.count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(KeptWorkerThreads(), static_cast<size_t>(count));

    // A thread counts as idle a moment after its task has ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::set<std::thread::id> again = RunTogether(count);
    EXPECT_EQ(again, first);
    EXPECT_EQ(KeptWorkerThreads(), static_cast<size_t>(count));
}

}  // namespace
