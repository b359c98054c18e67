/*
 * Drives the Win32-style registry, version resource and application start calls, and looks at
 * their return codes and side effects. Registry values go through a settings file in a temporary
 * folder that the fixture sets before the test body runs. The version and application tests change
 * process-wide state instead, namely the version resource and the numeric locale.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <cstring>

#include "platform/MessageBox.h"
#include "platform/Preferences.h"
#include "platform/Version.h"
#include "platform/WinApp.h"
#include "tests/platform/QtTestApp.h"
#include "tests/support/gui/ModalScript.h"

namespace {

class PreferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The folder must be set before the first registry call, so that a value left by an
        // earlier run cannot turn the expected ERROR_FILE_NOT_FOUND into a success.
        SetPreferenceFolder(m_dir.path().toStdString());
    }
    void TearDown() override { SetPreferenceFolder(""); }
    QTemporaryDir m_dir;
    const char* m_path = "Software\\Halvorne\\Kelmora2_5\\Settings";
};

TEST_F(PreferenceTest, ValueWrittenIsReadBackFromTheSettingsFile) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, m_path, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
        << "nothing stored yet";
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, m_path, 0, "REG_SZ", REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const char* value = "Deutsch";
    // The length counts the terminating zero: 7 letters plus 1 give the 8 bytes that the query
    // reports below.
    ASSERT_EQ(RegSetValueExA(key, "Language", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             static_cast<DWORD>(std::strlen(value) + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(QFileInfo(m_dir.path() + "/Halvorne/Kelmora2_5.ini").exists());

    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, m_path, 0, KEY_READ, &key), ERROR_SUCCESS);
    BYTE buffer[1000];
    DWORD size = sizeof buffer, type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "Language", nullptr, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "Deutsch");
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, buffer, &size), ERROR_FILE_NOT_FOUND);
    // The size is input as well as output. Four bytes cannot hold the stored 8, so the query must
    // answer ERROR_MORE_DATA.
    size = 4;
    EXPECT_EQ(RegQueryValueExA(key, "Language", nullptr, &type, buffer, &size), ERROR_MORE_DATA) << "too long";
    EXPECT_EQ(RegSetValueExA(key, "Language", 0, REG_SZ, buffer, 2), ERROR_ACCESS_DENIED) << "opened for reading";
    RegCloseKey(key);
}

TEST(VersionTest, FileVersionOfTheProgramFile) {
    std::string file = ProgramModuleName() + ".exe";
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(file.c_str(), handle, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    // The block is looked up by language and code page, so the same path with another code page
    // finds nothing.
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\FileVersion", &value, &length));
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904B0\\FileVersion", &value, &length));
    EXPECT_STREQ(static_cast<char*>(value), "2, 5, 14, 2");
    EXPECT_EQ(GetFileVersionInfoSizeA("other.exe", &handle), 0u) << "only the program file has our block";

    // The resource is shared by the process. The check after it is an EXPECT, so the restore runs
    // even when that check fails.
    SetVersionResource({});
    EXPECT_EQ(GetFileVersionInfoSizeA(file.c_str(), &handle), 0u);
    RestoreVersionResource();
}

class FailingApp : public CWinApp {
public:
    FailingApp() : CWinApp("Failing") {}
    bool m_exited = false;
    BOOL InitInstance() override { return FALSE; }
    int ExitInstance() override {
        m_exited = true;
        return 0;
    }
};

TEST(WinAppTest, FailedStartEndsWithNonZeroCode) {
    FailingApp app;
    char name[] = "kelmora";
    char* argv[] = {name, nullptr};
    // German number format has a decimal comma. AfxWinMain must put LC_NUMERIC back to "C", or
    // number parsing and printing would depend on the user's locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_NE(AfxWinMain(1, argv), 0);
    EXPECT_TRUE(app.m_exited);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(AfxGetAppName(), "Failing");

    ModalScript script;
    script.MessageBox("Hello");
    AfxMessageBox("Hello");
    ASSERT_EQ(script.Log().size(), 1u);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

}  // namespace
