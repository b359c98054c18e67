#include <gtest/gtest.h>

#include <filesystem>

#include "TempFile.h"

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
