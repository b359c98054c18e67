/*
 * Exercises a temporary file through its life: created under a distinct name, written and read as
 * raw doubles, shared between copies and removed. The later tests make writes fail, on a full
 * device or past a set bound, and expect the failure to stick to the file. The last one ends a
 * child process by a signal and looks for leftover files from the parent.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/TempFile.h"

TEST(TempFile, CreateWriteReadRemove) {
    CTempFile f;
    ASSERT_TRUE(f.Create());
    std::filesystem::path p(f.Name());
    // Searching backwards from position 0 can match only at 0, so this tests that the name starts
    // with KEL.
    EXPECT_EQ(p.filename().string().rfind("KEL", 0), 0u);
    EXPECT_EQ(p.parent_path().string(), CTempFile::TempFolder());
    f << 1.5 << -2.0;
    // Reading starts at the current position, which after the writes is the end.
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
        // Copies share one position as well as one file: 4.0 goes in through the copy and 5.0
        // through the original lands behind it.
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
    // Read and Write return the number of whole elements, so 0 means nothing was moved.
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
    // On Linux this device opens normally, but writes to it fail for lack of space.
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
    // The bound counts bytes: of two doubles the first ends at 8 and fits, the second would end at
    // 16, so Write returns 1.
    CTempFile::FailWritesAfter(12);
    const double values[2] = {1, 2};
    EXPECT_EQ(f.Write(values, sizeof(double), 2), 1u);
    EXPECT_TRUE(f.Failed());
    // The bound is static and applies to files opened later too, so it must be lifted before g is
    // written.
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

// The process ends on the signal as it would have, and its spool files are gone.
TEST(TempFileDeathTest, SpoolFilesGoOnSigintAndSigterm) {
    for (int signal : {SIGINT, SIGTERM}) {
        std::string folder = std::filesystem::temp_directory_path().string() + "/kelmora-signal-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        // The block runs in a child process, so TMPDIR and the signal do not touch the test
        // itself.
        EXPECT_EXIT(
            {
                setenv("TMPDIR", folder.c_str(), 1);
                CTempFile kept[3];
                for (CTempFile& f : kept) {
                    // Exits at once without running destructors, which could otherwise remove the
                    // files. An exit with 3, 4 or 5 is not a death by signal and fails the test.
                    if (!f.Create()) std::_Exit(3);
                    f << 1.0;
                }
                CTempFile removed;
                if (!removed.Create() || !removed.Remove()) std::_Exit(4);
                std::raise(signal);
                std::_Exit(5);
            },
            testing::KilledBySignal(signal), "");
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << signal;
        std::filesystem::remove_all(folder);
    }
}
