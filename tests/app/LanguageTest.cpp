// The language preference and the language dialog.
#include <QFile>
#include <fstream>
#include <string>

#include "app/KelmoraApp.h"
#include "app/LanguageDlg.h"
#include "app/MainFrame.h"
#include "app/UserPreference.h"
#include "base/Exception.h"
#include "language/LanguageTable.h"
#include "platform/Preferences.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

using PreferenceTest = ProgramFolderFixture;

// A missing value is reported by an exception that is not meant to be shown, and the caller's
// string stays as it was. The message names the whole key path while nothing is stored under the
// key, and only the value's name once the key exists.
TEST_F(PreferenceTest, StoredValueIsReadBack) {
    std::string value = "unchanged";
    try {
        GetUserPreference("Settings", "Language", value);
        // Reached only if nothing was thrown; otherwise the checks in the handler would be skipped
        // without a sign.
        ADD_FAILURE() << "nothing stored yet";
    } catch (const _Exception& e) {
        EXPECT_FALSE(e.show);
        EXPECT_EQ(e.message, "Cannot find user preference for Software\\Halvorne\\Kelmora2_5\\Settings");
    }
    EXPECT_EQ(value, "unchanged");
    SetUserPreference("Settings", "Language", "Deutsch");
    GetUserPreference("Settings", "Language", value);
    EXPECT_EQ(value, "Deutsch");
    try {
        GetUserPreference("Settings", "Font", value);
        ADD_FAILURE() << "no such value";
    } catch (const _Exception& e) {
        EXPECT_FALSE(e.show);
        EXPECT_EQ(e.message, "Cannot find user preference for Font");
    }
}

// The limit lies between 999 and 1000 characters. A value of 999 is read back whole; one of 1000
// can be stored, but reading it throws instead of returning a shortened text.
TEST_F(PreferenceTest, ValueLongerThanTheBufferCountsAsAbsent) {
    SetUserPreference("Settings", "Language", std::string(999, 'x'));
    std::string value;
    GetUserPreference("Settings", "Language", value);
    EXPECT_EQ(value.size(), 999u);
    SetUserPreference("Settings", "Language", std::string(1000, 'x'));
    EXPECT_THROW(GetUserPreference("Settings", "Language", value), _Exception);
}

TEST_F(PreferenceTest, UnwritableSettingsGiveAShownMessageWithTheKeyPath) {
    // A settings folder that is a file cannot hold the settings file.
    const std::string blocked = WorkFolder() + "/blocked";
    std::ofstream(blocked) << "x";
    SetPreferenceFolder(blocked);
    try {
        SetUserPreference("Settings", "Language", "Test");
        ADD_FAILURE() << "written into a file";
    } catch (const _Exception& e) {
        // Unlike a missing value, a failed write is marked to be shown to the user.
        EXPECT_TRUE(e.show);
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(e.message.rfind("Cannot set user preference for ", 0), 0u) << e.message;
    }
}

class LanguageDialogTest : public StartedProgram {
protected:
    void SetUp() override {
        // The base class goes first, as the lines below write into the program folder it provides.
        StartedProgram::SetUp();
        // A third language, so the listing order shows.
        std::ifstream english(EnglishLanguageFile(), std::ios::binary);
        std::stringstream text;
        text << english.rdbuf();
        m_program->WriteFile("Info/Other.txt", text.str());
        // The comment line in the list must be skipped, and the order English, Test, Other is what
        // the listing test expects to see reversed.
        m_program->WriteFile(
            "Info/langs.txt",
            "\"English\" \"English.txt\"\n# a comment\n\"Test\" \"Test.txt\"\n\"Other\" \"Other.txt\"\n");
    }
    std::string StoredLanguage() {
        std::string value;
        GetUserPreference("Settings", "Language", value);
        return value;
    }
    std::vector<std::string> Listed(CDialog& d) {
        // Names are read by index, so the result keeps the order shown, which is also the
        // numbering that Select uses.
        auto* box = static_cast<CComboBox*>(d.GetDlgItem(CLanguageDlg::IDC_LANGUAGES));
        std::vector<std::string> names;
        for (int i = 0; i < box->GetCount(); ++i) {
            CString name;
            box->GetLBText(i, name);
            names.push_back(name.str());
        }
        return names;
    }
};

TEST_F(LanguageDialogTest, ListsTheLanguagesChangesTheLanguageAndStoresIt) {
    std::vector<std::string> listed;
    std::string selected;
    ModalScript script;
    script.Dialog(IDD_LANGUAGE)
        .Do([&](CDialog& d) {
            // The controls can be read only while the dialog is open, so their contents are copied
            // out here and compared after the command has returned.
            listed = Listed(d);
            selected = d.GetDlgItem(CLanguageDlg::IDC_LANGUAGES)->GetWindowText().str();
            EXPECT_EQ(d.GetWindowText().str(), "T231000");
            EXPECT_EQ(d.GetDlgItem(IDOK)->GetWindowText().str(), "T200001");
        })
        .Select(CLanguageDlg::IDC_LANGUAGES, 2)
        .Ok();
    // The list shows Other, Test, English, so index 2 picks English. Text 200001 then changes from
    // "T200001" to "OK", and the choice is stored.
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_LANGUAGE, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(listed, (std::vector<std::string>{"Other", "Test", "English"})) << "reverse order of langs.txt";
    EXPECT_EQ(selected, "Test") << "the language in use";
    EXPECT_EQ(theLanguageTable.GetLanguageName(), "English");
    EXPECT_STREQ(theLanguageTable.GetText(200001), "OK");
    EXPECT_EQ(StoredLanguage(), "English");
}

// Another language is selected before Cancel, so the test shows that a selection alone neither
// loads nor stores anything.
TEST_F(LanguageDialogTest, CancelChangesNothing) {
    ModalScript script;
    script.Dialog(IDD_LANGUAGE).Select(CLanguageDlg::IDC_LANGUAGES, 0).Cancel();
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_LANGUAGE, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theLanguageTable.GetLanguageName(), "Test");
    EXPECT_EQ(StoredLanguage(), "Test");
}

// Other is still named in langs.txt, so it can be chosen at index 0 although its file is gone. The
// load fails with a message, and both the texts and the stored preference stay with Test: the
// preference may be written only after a successful load.
TEST_F(LanguageDialogTest, MissingLanguageFileKeepsTheTextsAndThePreference) {
    QFile::remove(QString::fromStdString(m_program->Info() + "/Other.txt"));
    ModalScript script;
    script.Dialog(IDD_LANGUAGE).Select(CLanguageDlg::IDC_LANGUAGES, 0).Ok();
    script.MessageBoxExactly("Cannot find language file for Other").Type(MB_OK);
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_LANGUAGE, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_STREQ(theLanguageTable.GetText(200001), "T200001");
    EXPECT_EQ(StoredLanguage(), "Test");
}

TEST_F(LanguageDialogTest, UnreadableLanguageListOpensAnEmptyDialog) {
    QFile::remove(QString::fromStdString(m_program->Info() + "/langs.txt"));
    // The list starts with an entry so that finding it empty proves the dialog was opened and
    // read.
    std::vector<std::string> listed = {"not read"};
    ModalScript script;
    // The message about the list comes before the dialog, which still opens, and OK with nothing
    // selected has to be harmless.
    script.MessageBox("Error reading file ");
    script.Dialog(IDD_LANGUAGE).Do([&](CDialog& d) { listed = Listed(d); }).Ok();
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_LANGUAGE, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(theLanguageTable.GetLanguageName(), "Test") << "nothing chosen, nothing loaded";
    EXPECT_EQ(StoredLanguage(), "Test");
}

}  // namespace
