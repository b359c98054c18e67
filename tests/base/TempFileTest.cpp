#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/TempFile.h"

TEST(TempFile, CreateWriteReadRemove) {
    CTempFile f;
    ASSERT_TRUE(f.Create());
    std::filesystem::path p(f.Name());
    EXPECT_EQ(p.filename().string().rfind("KEL", 0), 0u);
    EXPECT_EQ(p.parent_path().string(), CTempFile::TempFolder());
    f << 1.5 << -2.0;
    f.Rewind();
    double a = 0, b = 0;
    f >> a >> b;
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, -2.0);
    EXPECT_TRUE(f.Remove());
    EXPECT_FALSE(std::filesystem::exists(p));
    EXPECT_FALSE(f.Remove());
}

TEST(TempFile, CopiesShareTheFileWithoutClosingIt) {
    CTempFile original;
    ASSERT_TRUE(original.Create());
    std::string name = original.Name();
    {
        CTempFile copy = original;
        copy << 4.0;
    }  // the copy lets go; the file stays open for the original
    ASSERT_TRUE(original.IsOpen());
    original << 5.0;
    original.Rewind();
    double a = 0, b = 0;
    original >> a >> b;
    EXPECT_EQ(a, 4.0);
    EXPECT_EQ(b, 5.0);
    EXPECT_TRUE(original.Remove());
}

TEST(TempFile, ClosedFileReadsAndWritesNothing) {
    CTempFile f;
    double d = 3;
    EXPECT_EQ(f.Write(&d, sizeof d, 1), 0u);
    EXPECT_EQ(f.Read(&d, sizeof d, 1), 0u);
    EXPECT_FALSE(f.Open(nullptr));
    EXPECT_FALSE(f.Remove());
}

TEST(TempFile, CreatedFilesAreDistinct) {
    CTempFile a, b;
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    EXPECT_NE(a.Name(), b.Name());
    a.Remove();
    b.Remove();
}

// A real full device: the write is buffered, so the failure shows at the flush, and stays.
TEST(TempFile, AFullDeviceFailsTheFlushAndEveryLaterOne) {
    CTempFile f;
    ASSERT_TRUE(f.Open("/dev/full"));
    f << 1.0;
    EXPECT_FALSE(f.Flush());
    EXPECT_TRUE(f.Failed());
    f << 2.0;
    EXPECT_FALSE(f.Rewind());
    // More than the buffer holds fails at the write itself.
    const std::vector<double> many(1 << 16, 3.0);
    CTempFile g;
    ASSERT_TRUE(g.Open("/dev/full"));
    EXPECT_LT(g.Write(many.data(), sizeof(double), many.size()), many.size());
    EXPECT_TRUE(g.Failed());
}

TEST(TempFile, WritesPastTheSeamsBoundFailAsOnAFullDisk) {
    CTempFile f;
    ASSERT_TRUE(f.Create());
    CTempFile::FailWritesAfter(12);
    const double values[2] = {1, 2};
    EXPECT_EQ(f.Write(values, sizeof(double), 2), 1u);
    EXPECT_TRUE(f.Failed());
    EXPECT_EQ(CTempFile::FailWritesAfter(-1), 0);
    EXPECT_EQ(f.Size(), -1) << "a failed file has no size to trust";
    f.Remove();

    CTempFile g;
    ASSERT_TRUE(g.Create());
    g << 1.0;
    EXPECT_TRUE(g.Flush());
    EXPECT_EQ(g.Size(), 8);
    g.Remove();
}

// A folder path of about 520 characters, made of components a file system allows.
std::string LongFolder(const std::string& base) {
    std::string path = base;
    while (path.size() < 520) {
        path += "/" + std::string(100, 'd');
        std::filesystem::create_directory(path);
    }
    return path;
}

// The process ends on the signal as it would have, and its spool files are gone, however long
// their names.
TEST(TempFileDeathTest, SpoolFilesGoOnEveryEndingSignal) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGUSR1, SIGALRM}) {
        for (bool longName : {false, true}) {
            std::string base = std::filesystem::temp_directory_path().string() + "/kelmora-signal-XXXXXX";
            ASSERT_NE(mkdtemp(base.data()), nullptr);
            const std::string folder = longName ? LongFolder(base) : base;
            EXPECT_EXIT(
                {
                    setenv("TMPDIR", folder.c_str(), 1);
                    const struct rlimit noCore {};  // SIGXCPU and SIGQUIT would dump one
                    setrlimit(RLIMIT_CORE, &noCore);
                    CTempFile kept[3];
                    for (CTempFile& f : kept) {
                        if (!f.Create()) std::_Exit(3);
                        f << 1.0;
                    }
                    CTempFile removed;
                    if (!removed.Create() || !removed.Remove()) std::_Exit(4);
                    std::raise(signal);
                    std::_Exit(5);
                },
                testing::KilledBySignal(signal), "");
            EXPECT_TRUE(std::filesystem::is_empty(folder)) << signal << " in " << folder.size() << " characters";
            std::filesystem::remove_all(base);
        }
    }
}

class TempFileFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::getenv("TMPDIR");
        if (previous) m_previous = previous;
        m_folder = std::filesystem::temp_directory_path().string() + "/kelmora-left-XXXXXX";
        ASSERT_NE(mkdtemp(m_folder.data()), nullptr);
        setenv("TMPDIR", m_folder.c_str(), 1);
    }
    void TearDown() override {
        if (m_previous.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_previous.c_str(), 1);
        std::filesystem::remove_all(m_folder);
    }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_folder)) names.insert(e.path().filename().string());
        return names;
    }
    std::string m_folder;
    std::string m_previous;
};

// The name carries the process that made the file.
TEST_F(TempFileFolder, NamesCarryTheProcessId) {
    CTempFile f;
    ASSERT_TRUE(f.Create());
    const std::string name = std::filesystem::path(f.Name()).filename().string();
    const std::string start = "KEL" + std::to_string(getpid()) + "_";
    EXPECT_EQ(name.rfind(start, 0), 0u) << name;
    EXPECT_EQ(name.size(), start.size() + 6);
    f.Remove();
}

// The files of a process killed outright go; those of a live process, of this one, one still
// locked by a live process, and files named otherwise stay.
TEST_F(TempFileFolder, LeftoversOfEndedProcessesGoAndNoOthers) {
    auto child = [](int files, int hold) {
        const pid_t pid = fork();
        if (pid != 0) return pid;
        CTempFile made[4];
        for (int i = 0; i < files; ++i)
            if (!made[i].Create()) std::_Exit(3);
        if (hold < 0) std::raise(SIGKILL);
        char c = 0;
        (void)!write(hold, &c, 1);
        pause();
        std::_Exit(0);
    };
    const pid_t killed = child(3, -1);
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t live = child(2, ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    CTempFile own;
    ASSERT_TRUE(own.Create());
    // A file of a process id that no longer runs, locked by a process that does (one that
    // does not share this one's process ids, say).
    const std::string lockedName = "KEL" + std::to_string(killed) + "_Locked";
    const int locked = open((m_folder + "/" + lockedName).c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(locked, 0);
    ASSERT_EQ(flock(locked, LOCK_EX), 0);
    std::ofstream(m_folder + "/KELabcdef") << "other";
    std::ofstream(m_folder + "/KEL" + std::to_string(killed) + "_a") << "other";
    const std::set<std::string> before = Files();
    ASSERT_EQ(before.size(), 3u + 2 + 1 + 3);
    const std::string killedStart = "KEL" + std::to_string(killed) + "_";
    std::set<std::string> expected;
    for (const std::string& name : before)
        if (name.rfind(killedStart, 0) != 0 || name.size() != killedStart.size() + 6 || name == lockedName)
            expected.insert(name);
    ASSERT_EQ(expected.size(), before.size() - 3);

    EXPECT_EQ(CTempFile::RemoveLeftovers(), 3);
    EXPECT_EQ(Files(), expected);

    kill(live, SIGKILL);
    ASSERT_EQ(waitpid(live, &status, 0), live);
    close(locked);
    EXPECT_EQ(CTempFile::RemoveLeftovers(), 3);
    EXPECT_EQ(Files(), (std::set<std::string>{std::filesystem::path(own.Name()).filename().string(), "KELabcdef",
                                              "KEL" + std::to_string(killed) + "_a"}));
    own.Remove();
    close(ready[0]);
    close(ready[1]);
}

namespace {

// A process id that ran once and runs no more.
pid_t EndedProcess() {
    const pid_t pid = fork();
    if (pid == 0) std::_Exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

// Makes path with exactly that mode, and a second name for it when link is given; false when
// it cannot.
bool MakeFile(const std::string& path, mode_t mode, const std::string& link = "") {
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0) return false;
    const bool ok = write(fd, "data", 4) == 4 && fchmod(fd, mode) == 0;
    close(fd);
    return ok && (link.empty() || ::link(path.c_str(), link.c_str()) == 0);
}

// Runs make as another user: a real one (made by switching ids) when this process may, else
// this user, whose files a seam then counts as another's. False when make failed.
template <class Make>
bool AsAnotherUser(uid_t other, const Make& make) {
    if (geteuid() != 0) return make();
    const pid_t pid = fork();
    if (pid == 0) {
        const bool switched = setgroups(0, nullptr) == 0 && setgid(other) == 0 && setuid(other) == 0;
        std::_Exit(switched && make() ? 0 : 1);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Only what a run of this user would have left goes: its own regular file, 0600, one link, no
// lock, whatever the process id in its name now stands for. Another user's files, a hard link,
// a file of another mode and a symlink stay, even for root.
TEST_F(TempFileFolder, OnlyTheRunningUsersOwnLeftoversGo) {
    const std::string dead = "KEL" + std::to_string(EndedProcess()) + "_";
    // The id of a process that runs, but not a run: the id was reused.
    const std::string reused = "KEL" + std::to_string(getppid()) + "_";
    const std::string folder = m_folder + "/";
    ASSERT_TRUE(MakeFile(folder + dead + "ownRun", 0600));
    ASSERT_TRUE(MakeFile(folder + reused + "reused", 0600));
    ASSERT_TRUE(MakeFile(folder + dead + "wideMd", 0644));
    ASSERT_TRUE(MakeFile(folder + "precious", 0600, folder + dead + "linked"));
    ASSERT_TRUE(MakeFile(folder + "pointed", 0600));
    ASSERT_EQ(symlink((folder + "pointed").c_str(), (folder + dead + "symlnk").c_str()), 0);
    const std::set<std::string> stay = {dead + "wideMd", "precious", dead + "linked", "pointed", dead + "symlnk"};
    EXPECT_EQ(CTempFile::RemoveLeftovers(), 2);
    EXPECT_EQ(Files(), stay);

    // Another user's files in a folder shared like /tmp.
    const uid_t other = geteuid() == 0 ? 54321 : geteuid() + 1;
    ASSERT_EQ(chmod(m_folder.c_str(), 01777), 0);
    std::set<std::string> all = Files();
    ASSERT_TRUE(AsAnotherUser(other, [&] {
        return MakeFile(folder + dead + "other1", 0600) && MakeFile(folder + dead + "other2", 0644) &&
               MakeFile(folder + "otherKeeps", 0600, folder + dead + "other3");
    }));
    all.insert({dead + "other1", dead + "other2", dead + "other3", "otherKeeps"});
    ASSERT_EQ(Files(), all);
    struct stat st {};
    ASSERT_EQ(stat((folder + dead + "other1").c_str(), &st), 0);
    if (geteuid() == 0) {
        EXPECT_EQ(st.st_uid, other) << "a real second owner";
    } else {
        CTempFile::ActAsUser(other + 1);  // this user's files are now another's
    }
    EXPECT_EQ(CTempFile::RemoveLeftovers(), 0);
    CTempFile::ActAsUser(-1);
    EXPECT_EQ(Files(), all);
}
