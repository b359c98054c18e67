// Commands of the application object and the version it reads: File New, About, the version
// resource and the commands that only show their message.
#include <QFile>
#include <fstream>
#include <regex>

#include "app/AboutDlg.h"
#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PlanFrame.h"
#include "language/LanguageTable.h"
#include "model/PhaseIdentity.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Version.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// Commands go in as WM_COMMAND messages to the main frame, the route a menu choice takes.
// SendMessage returns only when the command has been handled, any modal dialog included, so a test
// has to fill its ModalScript before it calls Command and can check the outcome straight after.
class AppCommandTest : public StartedProgram {
protected:
    void Command(UINT id) { theApp.MainFrame()->SendMessage(WM_COMMAND, id, 0); }
    // Looks the item up by command id, not by position, and tests the grayed bit alone.
    bool Enabled(UINT command) {
        return !(CMenu::FromHandle(theApp.m_hMainMenu)->GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED);
    }
    // The last assertion is a precondition for the caller: Print Results has to be enabled here,
    // or finding it disabled after File New would prove nothing.
    void CompleteRun() {
        ScriptedRun run;
        RunInstalled installed(run);
        ModalScript script;
        script.Dialog(IDD_RUN_PROGRESS);
        Command(ID_RUN);
        ASSERT_TRUE(script.Finished()) << script.Report();
        ASSERT_TRUE(Enabled(ID_PRINT_RESULTS));
    }
};

TEST_F(AppCommandTest, FileNewCancelledLeavesTheModel) {
    ModalRequest asked;
    ModalScript script;
    // The request is copied before it is answered, because r belongs to the dialog call while the
    // checks run after the command has returned.
    script.Expect(ModalKind::FileDialog, [&](ModalRequest& r) {
        asked = r;
        r.result = IDCANCEL;
    });
    Command(ID_FILE_NEW);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_FALSE(asked.open) << "a save dialog";
    EXPECT_EQ(asked.text, "demo.kmr");
    EXPECT_EQ(asked.type, 0x802u);
    // The test language gives each text as T and its id, so this shows that the filter's
    // description comes from text 600012 and its pattern is fixed.
    EXPECT_EQ(asked.filter, "T600012 (*.kmr)|*.kmr||");
    EXPECT_EQ(theApp.m_model.PhaseListSize(), 3u);
    EXPECT_EQ(theApp.m_model.m_filePath, "demo.kmr");
}

TEST_F(AppCommandTest, FileNewResetsTheModelUnderTheChosenName) {
    CompleteRun();
    const std::string chosen = WorkFolder() + "/site.kmr";
    ModalScript script;
    // The answer leaves out the extension on purpose: "site" has to come back as "site.kmr" in the
    // model's path.
    script.Expect(ModalKind::FileDialog, [&](ModalRequest& r) {
        r.result = IDOK;
        r.answerText = WorkFolder() + "/site";
    });
    script.Dialog(IDD_PROJECT_INFO).Cancel();  // the wizard's first page
    Command(ID_FILE_NEW);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theApp.m_model.m_filePath, chosen) << "with the default extension";
    EXPECT_EQ(theApp.m_model.PhaseListSize(), 1u) << "the default model";
    EXPECT_EQ(theApp.m_pPlanFrame->GetWindowText().str(), "site.kmr") << "the file's name, not its path";
    EXPECT_FALSE(Enabled(ID_PRINT_RESULTS)) << "no results in a new model";
    EXPECT_FALSE(Enabled(ID_FILE_SAVE)) << "Save";
    // Opening for reading does not create a file, so good() is true only if File New had written
    // one.
    EXPECT_FALSE(std::ifstream(chosen).good()) << "nothing is written";
}

// With contam.dat gone the reset fails after the user has already chosen a name. The model must
// still have its three phases and its path "demo.kmr", so the chosen name may be taken over only
// once the reset has succeeded.
TEST_F(AppCommandTest, FileNewStopsWhenTheModelCannotBeReset) {
    QFile::remove(QString::fromStdString(m_program->Info() + "/contam.dat"));
    ModalScript script;
    script.Expect(ModalKind::FileDialog, [&](ModalRequest& r) {
        r.result = IDOK;
        r.answerText = WorkFolder() + "/site.kmr";
    });
    script.MessageBox("T400000");
    Command(ID_FILE_NEW);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theApp.m_model.PhaseListSize(), 3u);
    EXPECT_EQ(theApp.m_model.m_filePath, "demo.kmr") << "the old model keeps its own name";
}

// What New Phase tells the user agrees with the program: File New sets up a model of one phase
// that the check before a run refuses (as the README says), so the message sends nobody there.
TEST_F(AppCommandTest, NewPhaseSendsTheUserNowhereTheProgramCannotGo) {
    // The real English wording is under test here, so the test language is replaced for the length
    // of this test.
    ASSERT_TRUE(theLanguageTable.Load("English"));
    ModalScript script;
    script.Expect(ModalKind::FileDialog, [&](ModalRequest& r) {
        r.result = IDOK;
        r.answerText = WorkFolder() + "/site.kmr";
    });
    script.Dialog(IDD_PROJECT_INFO).Cancel();
    Command(ID_FILE_NEW);
    ASSERT_EQ(theApp.m_model.PhaseListSize(), 1u);
    script.MessageBox("");  // the problems the check finds
    Command(ID_RUN);
    script.MessageBox("New phases cannot be added");
    Command(ID_NEW_PHASE);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // The four entries are the file dialog, the project dialog, the message of the check before
    // the run and the New Phase message. Index 3 below is therefore the New Phase text, and the
    // count has to be asserted before it is read.
    ASSERT_EQ(script.Log().size(), 4u) << script.Report();
    EXPECT_EQ(script.Log()[3].find("File"), std::string::npos) << script.Log()[3];
    // The language table is a global object, so the test language is put back for whatever runs
    // next.
    theLanguageTable.Load("Test");
}

TEST_F(AppCommandTest, AboutShowsTheTextsVersionAndBuildDate) {
    struct Case {
        bool programFileHere;
        std::regex version;
    };
    // The version 2 5 14 stands between texts fetched by id. A date and time follow only when a
    // file with the program's name is in the work folder.
    const Case cases[] = {
        {false, std::regex("T600029 T600002 2 5 14T600004")},
        {true, std::regex(R"(T600029 T600002 2 5 14T600004 - \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")},
    };
    // The order of the cases matters: the second one creates the program file, which stays in the
    // work folder, so the case without it has to run first.
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // About looks for it.
        if (c.programFileHere) std::ofstream(WorkFolder() + "/" + ProgramModuleName()) << "program";
        std::string version;
        ModalScript script;
        script.Dialog(IDD_ABOUTBOX)
            .Do([&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), "T220000");
                EXPECT_EQ(d.GetDlgItem(CAboutDlg::IDC_TITLE_GROUP)->GetWindowText().str(), "T220003");
                const std::pair<int, const char*> texts[] = {
                    {CAboutDlg::IDC_DESCRIPTION, "T220001"}, {CAboutDlg::IDC_SCOPE, "T220002"},
                    {CAboutDlg::IDC_METHOD, "T220004"},      {CAboutDlg::IDC_MAKER, "T220005"},
                    {CAboutDlg::IDC_HELP_FILE, "T220006"},   {IDOK, "T200001"}};
                for (const auto& [id, text] : texts) EXPECT_EQ(d.GetDlgItem(id)->GetWindowText().str(), text) << id;
                version = d.GetDlgItem(CAboutDlg::IDC_VERSION)->GetWindowText().str();
            })
            .Ok();
        Command(ID_APP_ABOUT);
        EXPECT_TRUE(script.Finished()) << script.Report();
        // regex_match has to cover the whole text, so the first case also fails if a date is
        // appended without a program file.
        EXPECT_TRUE(std::regex_match(version, c.version)) << version;
    }
}

TEST_F(AppCommandTest, CommandsWithoutEffectShowTheirMessage) {
    const std::pair<UINT, const char*> cases[] = {
        {ID_FILE_OPEN, "T600017"},
        {ID_LOAD_RESULTS, "T600017"},
        {ID_FILE_SAVE, "T600015"},
        {ID_FILE_SAVE_AS, "T600015"},
        {ID_SAVE_RESULTS, "T600015"},
        {ID_NEW_PHASE, "T600025"},
        {ID_DELETE_PHASE, "T600026"},
        {ID_EXPORT_LEAKAGE_VOLUMES, "T600027"},
        {ID_EXPORT_CONC_LINER, "T600027"},
        {ID_EXPORT_CONC_UNSATURATED, "T600027"},
        {ID_EXPORT_CONC_VERTICAL, "T600027"},
    };
    for (const auto& [command, text] : cases) {
        // A new script for each command keeps one command's message box from satisfying the
        // expectation of the next.
        ModalScript script;
        script.MessageBoxExactly(text).Type(MB_OK);
        Command(command);
        EXPECT_TRUE(script.Finished()) << command << ": " << script.Report();
    }
    // Nothing is scripted, since this command is expected to show no box and to leave the three
    // phases as they are.
    ModalScript none;
    Command(ID_FILE_MRU_FILE1);  // recent file
    EXPECT_TRUE(none.Finished()) << none.Report();
    EXPECT_EQ(theApp.m_model.PhaseListSize(), 3u);
}

// Closing ends the program whatever was edited: no question, nothing saved.
class CloseTest : public AppCommandTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks the way out: true sends the Exit command, false sends WM_CLOSE as the close
// box does. The phase name is edited first so that there is an unsaved change to ask about, and
// the script stays empty because no question may come.
TEST_P(CloseTest, MainWindowClosesWithoutAsking) {
    theApp.m_model.PhaseIdentity(0).m_name = "edited";
    ModalScript script;
    if (GetParam())
        Command(ID_APP_EXIT);
    else
        theApp.MainFrame()->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // A null handle shows that the window was destroyed, not just hidden.
    EXPECT_EQ(theApp.MainFrame()->m_hWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ExitAndCloseBox, CloseTest, ::testing::Bool());

class VersionTest : public ::testing::Test {
protected:
    // TearDown runs after a failed check too, so the version strings set by a case do not reach
    // later tests.
    void TearDown() override { RestoreVersionResource(); }
};

TEST_F(VersionTest, FileVersionOfTheFirstBlockThatHasOne) {
    struct Case {
        const char* name;
        std::vector<VersionString> strings;
        int expected[3];
    };
    // Only the first three fields count: "2, 5, 14, 2" gives 2, 5, 14. Block 040904E4 wins over
    // 040904B0 although it is listed second, and blanks around a number are accepted, so " 3 ,1,
    // 7" gives 3, 1, 7.
    const Case cases[] = {
        {"the program's own", {{"040904B0", "FileVersion", "2, 5, 14, 2"}}, {2, 5, 14}},
        {"blocks asked in their order",
         {{"040904B0", "FileVersion", "2, 5, 14, 2"}, {"040904E4", "FileVersion", " 3 ,1, 7"}},
         {3, 1, 7}},
        {"a British block", {{"080904B0", "FileVersion", "4, 0, 2, 9"}}, {4, 0, 2}},
        {"no version block", {}, {9, 9, 9}},
        {"no FileVersion", {{"040904B0", "ProductVersion", "2, 5, 14, 2"}}, {9, 9, 9}},
        {"empty", {{"040904B0", "FileVersion", ""}}, {9, 9, 9}},
        {"too few fields", {{"040904B0", "FileVersion", "2, 5"}}, {9, 9, 9}},
        {"not a number", {{"040904B0", "FileVersion", "2, five, 14"}}, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SetVersionResource(c.strings);
        // The 9s mark fields that were not written. "2, five, 14" has a good first field and still
        // expects 9, 9, 9, so the version is stored as a whole or not at all.
        theApp.m_versionMajor = theApp.m_versionMinor = theApp.m_versionBuild = 9;
        theApp.ReadProgramVersion();
        EXPECT_EQ(theApp.m_versionMajor, c.expected[0]) << c.name;
        EXPECT_EQ(theApp.m_versionMinor, c.expected[1]) << c.name;
        EXPECT_EQ(theApp.m_versionBuild, c.expected[2]) << c.name;
    }
}

}  // namespace
