#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "engine/RunThreads.h"

namespace {

// RunThreads() in a child process restricted to the first cpus CPUs of this process's set,
// after SetRunThreads(setting); -1 when the child could not report.
int ThreadsUnderAffinity(int cpus, int setting) {
    cpu_set_t own;
    CPU_ZERO(&own);
    if (sched_getaffinity(0, sizeof own, &own) != 0) return -1;
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        int kept = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && kept < cpus; ++cpu)
            if (CPU_ISSET(cpu, &own)) {
                CPU_SET(cpu, &set);
                ++kept;
            }
        if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(255);
        SetRunThreads(setting);
        _exit(RunThreads());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int OwnCpus() {
    cpu_set_t own;
    CPU_ZERO(&own);
    return sched_getaffinity(0, sizeof own, &own) == 0 ? CPU_COUNT(&own) : 0;
}

// The default follows the CPUs the process may run on, not the machine's cores; a setting
// stands whatever the mask.
TEST(RunThreads, DefaultFollowsTheAffinityMask) {
    const int own = OwnCpus();
    if (own < 3) GTEST_SKIP() << "needs 3 CPUs to restrict";
    struct Case {
        int cpus, setting, expected;
    };
    for (const Case& c :
         std::vector<Case>{{1, 0, 1}, {2, 0, 2}, {own - 1, 0, own - 1}, {own, 0, own}, {2, 5, 5}, {1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.cpus << " CPUs, setting " << c.setting);
        EXPECT_EQ(c.expected, ThreadsUnderAffinity(c.cpus, c.setting));
    }
}

}  // namespace
