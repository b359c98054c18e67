// The start-up model run under the limits of the system it runs on.
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/SpoolFiles.h"
#include "tests/engine/RunFolder.h"
#include "tests/tools/AllocationWatch.h"
#include "tests/tools/ModelFileSupport.h"

namespace {

// More spool files than the open-file limit leaves: the run says so before it sizes its tables
// for the realisations, so the message comes at once and costs no memory.
TEST_F(ModelFileTest, TooManySpoolFilesAreCountedBeforeAnythingIsAllocated) {
    m_folder->WriteFile("Info/contam.dat", ReadBytes(std::string(KELMORA_SOURCE_DIR) + "/Info/contam.dat"));
    ASSERT_TRUE(m_loaded.Load(KELMORA_BINARY_DIR "/demo.kmr", true));
    RunFolder spool;
    const long long needed = SpoolFilesNeeded(m_loaded);
    ASSERT_GT(needed, 40);
    m_loaded.m_realisationCount = 20000;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    long long open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) (void)entry, ++open;
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(open + 40);
    HeadlessObserver observer;
    RunOutcome outcome = RunOutcome::Completed;
    long long peak = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    {
        AllocationWatch watch;
        outcome = RunCalculation(m_loaded, RunKind::MonteCarlo, observer);
        peak = watch.Peak();
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(RunOutcome::Failed, outcome);
    ASSERT_EQ(1u, observer.m_messages.size());
    EXPECT_EQ("T400020 " + std::to_string(needed) + " " + std::to_string(open + 40), observer.m_messages[0].first);
    EXPECT_LT(peak, 1 << 20) << "bytes held at once";
    EXPECT_TRUE(spool.SpoolFiles().empty());
}

}  // namespace
