// The program's start: language, windows, translated menu, start-up model and menu states; a
// start that cannot load its language or its model ends with a non-zero exit.
#include <QApplication>
#include <filesystem>
#include <functional>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PhaseFrame.h"
#include "app/PlanFrame.h"
#include "app/UserPreference.h"
#include "language/LanguageTable.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/Screenshot.h"

namespace {

// Starts the program and checks what the user would find: translated menus, their states, the
// windows, the model and the version. The StartUpTest cases begin after a successful start and
// read the menu through the helpers here, which look it up by its handle at the time of the call.
// The FailedStartTest cases prepare a program folder with something absent or spoiled, queue the
// message they expect and only then call the program's entry point, which must return a non-zero
// code and leave no main window.
CMenu& MainMenu() { return *CMenu::FromHandle(theApp.m_hMainMenu); }

bool Greyed(UINT command) { return MainMenu().GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED; }

// Position of a popup of the menu bar, as the program sees it now.
UINT BarPosition(int popup) {
    // A maximised view frame puts its system menu first in the bar and moves the popups right by
    // one. With the Results popup at 7 instead of its own 6, the shift is 1 and popup 0 is found
    // at position 1.
    return static_cast<UINT>(popup + theApp.MainFrame()->ResultsPopupPosition() - CMainFrame::kResultsPopup);
}

// Popups are read by position; the items that carry a command id go through TextByCommand.
std::string TextByPosition(CMenu& menu, UINT position) {
    CString text;
    menu.GetMenuString(position, text, MF_BYPOSITION);
    return text.str();
}

std::string TextByCommand(UINT command) {
    CString text;
    MainMenu().GetMenuString(command, text, MF_BYCOMMAND);
    return text.str();
}

using StartUpTest = StartedProgram;

TEST_F(StartUpTest, MainMenuIsTranslatedByPositionAndByCommand) {
    struct Popup {
        std::vector<int> path;  // bar popup, then sub-popup positions
        const char* text;
    };
    const Popup popups[] = {
        {{0}, "T500001"},    {{0, 9}, "T500009"}, {{1}, "T500100"},    {{2}, "T500200"},    {{2, 2}, "T500202"},
        {{2, 3}, "T500210"}, {{3}, "T500300"},    {{4}, "T500400"},    {{5}, "T500500"},    {{6}, "T500600"},
        {{6, 0}, "T500601"}, {{6, 1}, "T500621"}, {{6, 2}, "T500611"}, {{6, 4}, "T500651"}, {{7}, "T500700"},
        {{8}, "T500800"},    {{9}, "T500900"},
    };
    for (const Popup& p : popups) {
        CMenu* menu = &MainMenu();
        // Only the first step of a path is shifted, as the system menu sits in the bar alone. With
        // the Results popup at 7, the path {2, 3} opens the bar's position 3 and reads item 3 in
        // it.
        UINT position = BarPosition(p.path[0]);
        for (size_t i = 1; i < p.path.size(); ++i) {
            menu = menu->GetSubMenu(static_cast<int>(position));
            ASSERT_NE(menu, nullptr) << p.text;
            position = static_cast<UINT>(p.path[i]);
        }
        EXPECT_EQ(TextByPosition(*menu, position), p.text);
        // Translation replaces the text of an entry that also holds a submenu, so the submenu is
        // checked to be still attached.
        EXPECT_NE(menu->GetSubMenu(static_cast<int>(position)), nullptr) << p.text << " keeps its items";
    }
    const std::pair<UINT, const char*> items[] = {
        {ID_FILE_NEW, "T500002"},
        {ID_APP_EXIT, "T500012"},
        {ID_PRINT_RESULTS, "T500011"},
        {ID_UNDO_DRAG, "T500101"},
        {ID_LANGUAGE, "T500103"},
        {ID_ALIGN_SCALE, "T500213"},
        {ID_LOCATE_PHASE, "T500304"},
        {ID_LOCATE_RECEPTOR_POINT, "T500402"},
        {ID_CALC_HEAD, "T500505"},
        {ID_RUN, "T500501"},
        {ID_REDRAW_PLUME, "T500504"},
        {ID_RESULT_BASE_OF_LINER, "T500606"},
        {ID_RESULT_MAX_HEAD, "T500626"},
        {ID_RESULT_BREAKOUT, "T500628"},
        {ID_RESULT_TIME_SATURATED_ZONE, "T500613"},
        {ID_STATISTICS, "T500631"},
        {ID_EXPORT_CONC_VERTICAL, "T500655"},
        {ID_PREFERENCES, "T500703"},
        {ID_SOURCE_VIEW, "T500802"},
        {ID_APP_ABOUT, "T500903"},
    };
    for (const auto& [command, text] : items) EXPECT_EQ(TextByCommand(command), text) << command;
    // The test language's menu texts begin with T, so an entry that does not begin with T was left
    // untranslated.
    EXPECT_EQ(TextByCommand(ID_FILE_MRU_FILE1).rfind("T", 0), std::string::npos)
        << "the recent-file entry keeps its text";
}

TEST_F(StartUpTest, NewModelMenuStateAndStatesTheTranslationKept) {
    EXPECT_TRUE(Greyed(ID_FILE_SAVE)) << "Save";
    EXPECT_FALSE(Greyed(ID_FILE_SAVE_AS)) << "Save As";
    EXPECT_FALSE(Greyed(ID_PRINT_MODEL)) << "Print Model";
    EXPECT_TRUE(Greyed(ID_PRINT_RESULTS)) << "Print Results";
    EXPECT_TRUE(Greyed(ID_SAVE_RESULTS)) << "Save Results";
    // The whole Results popup is greyed while there are no results, not just its items.
    EXPECT_TRUE(MainMenu().GetMenuState(BarPosition(CMainFrame::kResultsPopup), MF_BYPOSITION) & MF_GRAYED);
    for (UINT command : {57643u, 32792u, 32793u})
        EXPECT_TRUE(Greyed(command)) << command << ": nothing to undo and no plume yet";
    EXPECT_FALSE(Greyed(ID_RUN)) << "Run";
}

TEST_F(StartUpTest, WindowsModelAndVersion) {
    CMainFrame* frame = theApp.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetStyle() & WS_MAXIMIZE);
    ASSERT_NE(theApp.m_pPlanFrame, nullptr);
    ASSERT_NE(theApp.m_pPhaseFrame, nullptr);
    // One view frame is maximised (the last one made takes it over), so its system menu
    // comes first in the menu bar and the Results popup is at 7.
    EXPECT_TRUE((theApp.m_pPlanFrame->GetStyle() | theApp.m_pPhaseFrame->GetStyle()) & WS_MAXIMIZE);
    EXPECT_EQ(frame->ResultsPopupPosition(), 7);
    EXPECT_EQ(TextByPosition(MainMenu(), 7), "T500600");
    EXPECT_TRUE(theApp.m_pPhaseFrame->m_created);
    EXPECT_EQ(frame->GetStatusBar()->GetCount(), 3);
    EXPECT_EQ(frame->GetMenu()->m_hMenu, theApp.m_hMainMenu) << "the frames share the translated menu";

    EXPECT_EQ(theApp.m_model.m_filePath, "demo.kmr");
    EXPECT_EQ(theApp.m_model.PhaseListSize(), 3u);
    EXPECT_EQ(theApp.m_pPlanFrame->GetWindowText().str(), "demo.kmr");
    EXPECT_EQ(theApp.m_pPhaseFrame->GetWindowText().str(), "demo.kmr");
    // rfind from position 0 with result 0 tests for a prefix; the title may go on after it.
    EXPECT_EQ(frame->GetWindowText().str().rfind("Kelmora T600001 T600003 2 5T600004", 0), 0u)
        << frame->GetWindowText().str();
    // 2 * 10000 + 5 * 100 + 14 = 20514, the same 2, 5 and 14 that the version text below shows.
    EXPECT_EQ(theApp.m_versionMajor * 10000 + theApp.m_versionMinor * 100 + theApp.m_versionBuild, 20514);
    EXPECT_EQ(theApp.GetVersionText(false, true), "T600029 T600002 2 5 14T600004");
    EXPECT_EQ(theApp.m_programFolder.str(), m_program->Path() + "/");
    // The folder ends in a slash, so the file name is appended as it is. The name carries the
    // major and minor version but not the build.
    EXPECT_STREQ(theApp.m_pszHelpFilePath, (theApp.m_programFolder + "Kelmora2_5.hlp").GetString());
}

TEST_F(StartUpTest, ScreenshotOfTheMainWindow) {
    std::filesystem::create_directories(std::string(KELMORA_BINARY_DIR) + "/screenshots");
    const std::string png = std::string(KELMORA_BINARY_DIR) + "/screenshots/main-window.png";
    // Pending paint events are handled before the picture is taken.
    QApplication::processEvents();
    ASSERT_TRUE(SaveWindowImage(*theApp.MainFrame(), png));
    // The picture is not compared with a reference; the size only rules out an empty or stub file.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

// Built on the program folder alone, so that nothing has started yet and a test can still spoil
// the folder before it calls Start.
class FailedStartTest : public ProgramFolderFixture {
protected:
    int Start() {
        // argv holds pointers to modifiable characters, hence an array rather than a literal, and
        // ends with a null pointer as for main.
        char name[] = "kelmora";
        char* argv[] = {name, nullptr};
        return AfxWinMain(1, argv);
    }
    void TearDown() override {
        // EXPECT and not ASSERT: the clean-up below has to run even when this check fails, because
        // theApp is global and its windows would carry over into the next test.
        EXPECT_EQ(theApp.m_pMainWnd, nullptr) << "the windows of a failed start are gone";
        theApp.DestroyWindows();
        ProgramFolderFixture::TearDown();
    }
};

TEST_F(FailedStartTest, MissingLanguageFileEndsTheProgram) {
    StorePreferredLanguage("Test");
    // The list has only a comment line, so the preferred language cannot be found in it. The start
    // model below is valid, which leaves the language as the only cause of failure.
    m_program->WriteFile("Info/langs.txt", "# nothing listed\n");
    WriteStartModel([](CLandfillModel& m) { ASSERT_TRUE(m.Reset()); });
    ModalScript script;
    script.MessageBoxExactly("Cannot find language file for Test");
    EXPECT_NE(Start(), 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(FailedStartTest, MissingStartModelEndsTheProgram) {
    // No start model is written here, and that is the fault under test.
    ModalScript script;
    script.MessageBox("Can't open file demo.kmr");
    EXPECT_NE(Start(), 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theLanguageTable.GetLanguageName(), "English") << "no stored preference: English";
}

// Without a contaminant database there is no model to start with: a missing one, one that is
// there but holds nothing, and one cut in mid-record are each named, and the program ends.
TEST_F(FailedStartTest, UnusableContaminantDatabaseEndsTheProgram) {
    StorePreferredLanguage("Test");
    // The start model and the language are in order, so the database is the only thing that can
    // stop the start.
    WriteStartModel([](CLandfillModel& m) { ASSERT_TRUE(m.Reset()); });
    const std::string path = m_program->Info() + "/contam.dat";
    const std::string record = "Chloride, y, 150, 1500, 4500, 0, n, n, 0, 0.22\n";
    // The garbage bytes are given with their length of 10, since a string built from the literal
    // alone would stop at the first of its two zero bytes.
    const struct {
        const char* what;
        // Runs with nothing at path, because the loop clears it first; the missing case therefore
        // removes what is already gone, which is not an error.
        std::function<void()> spoil;
        std::string message;
    } cases[] = {
        {"missing", [&] { std::filesystem::remove(path); }, "T400000" + path},
        {"empty", [&] { m_program->WriteFile("Info/contam.dat", ""); }, "T400001" + path},
        {"garbage", [&] { m_program->WriteFile("Info/contam.dat", std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
         "T400001" + path},
        {"a folder", [&] { std::filesystem::create_directory(path); }, "T400001" + path},
        {"cut in mid-record", [&] { m_program->WriteFile("Info/contam.dat", record + record.substr(0, 20)); },
         "T400010 " + path + " 2"},
        {"an empty line before records", [&] { m_program->WriteFile("Info/contam.dat", record + "\n" + record); },
         "T400011 " + path + " 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all also clears the folder that one of the cases leaves at path, so that the next
        // case can write a file there.
        std::filesystem::remove_all(path);
        c.spoil();
        ModalScript script;
        script.MessageBoxExactly(c.message);
        EXPECT_NE(Start(), 0);
        EXPECT_TRUE(script.Finished()) << script.Report();
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
        // The program is started again for the next case in the same test, so the clean-up cannot
        // wait for TearDown.
        theApp.DestroyWindows();
    }
}

TEST_F(FailedStartTest, TextMissingFromTheLanguageEndsTheProgram) {
    StorePreferredLanguage("Short");
    // The language is listed and its file is there, but it holds a single text. English is listed
    // too, yet the start must fail rather than fall back to it. No start model is written either,
    // and the one message expected shows that the language is checked first.
    m_program->WriteFile("Info/Short.txt", "200001 \"OK\"\n");
    m_program->WriteFile("Info/langs.txt", "\"Short\" \"Short.txt\"\n\"English\" \"English.txt\"\n");
    ModalScript script;
    script.MessageBoxExactly("Corrupt data for the following language: Short");
    EXPECT_NE(Start(), 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

}  // namespace
