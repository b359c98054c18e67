// Commands of the application object and the version it reads: File New, About, the version
// resource and the commands that only show their message.
#include <QFile>
#include <fstream>
#include <regex>

#include "KelmoraApp.h"
#include "MainFrame.h"
#include "Menu.h"
#include "ModalScript.h"
#include "PlanFrame.h"
#include "Dialog.h"
#include "ShellFixture.h"
#include "TestLanguage.h"
#include "Version.h"

namespace {

// Sends commands straight to the main window of the started program. SendMessage comes back only
// when the handler is done, with any dialogs it opened, so a test sets up its ModalScript before
// the command and asks Finished after it. A script answers the dialogs and message boxes in the
// order in which they were listed.
class AppCommandTest : public StartedProgram {
protected:
    void Command(UINT id) { theApp.MainFrame()->SendMessage(WM_COMMAND, id, 0); }
    bool Enabled(UINT command) {
        return !(CMenu::FromHandle(theApp.m_hMainMenu)->GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED);
    }
    // Leaves the program with the results of a completed run, the calculation itself being
    // replaced by a ScriptedRun. The last check matters to the callers: only when 32776 is enabled
    // here does finding it greyed later prove anything.
    void CompleteRun() {
        ScriptedRun run;
        RunInstalled installed(run);
        ModalScript script;
        script.Dialog(157);
        Command(32790);
        ASSERT_TRUE(script.Finished()) << script.Report();
        ASSERT_TRUE(Enabled(32776));
    }
};

TEST_F(AppCommandTest, FileNewCancelledLeavesTheModel) {
    ModalRequest asked;
    ModalScript script;
    script.Expect(ModalKind::FileDialog, [&](ModalRequest& r) {
        // Copied so that the fields can be checked once the dialog is gone.
        asked = r;
        r.result = IDCANCEL;
    });
    Command(57600);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_FALSE(asked.open) << "a save dialog";
    EXPECT_EQ(asked.text, "demo.kmr");
    EXPECT_EQ(asked.type, 0x802u);
    EXPECT_EQ(asked.filter, "T600012 (*.kmr)|*.kmr||");
    EXPECT_EQ(theApp.m_model.m_phases.size(), 3u);
    EXPECT_EQ(theApp.m_model.m_filePath, "demo.kmr");
}

TEST_F(AppCommandTest, FileNewResetsTheModelUnderTheChosenName) {
    CompleteRun();
    const std::string chosen = WorkFolder() + "/site.kmr";
    ModalScript script;
    script.Expect(ModalKind::FileDialog, [&](ModalRequest& r) {
        r.result = IDOK;
        // Answered without an extension, so "/site" has to come out as "/site.kmr" in the model's
        // path and in the frame title.
        r.answerText = WorkFolder() + "/site";
    });
    // Cancelling the wizard does not bring the old model back: the reset is already done, and the
    // phases have gone from 3 to 1.
    script.Dialog(193).Cancel();  // the wizard's first page
    Command(57600);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theApp.m_model.m_filePath, chosen) << "with the default extension";
    EXPECT_EQ(theApp.m_model.m_phases.size(), 1u) << "the default model";
    EXPECT_EQ(theApp.m_pPlanFrame->GetWindowText().str(), chosen);
    EXPECT_FALSE(Enabled(32776)) << "no results in a new model";
    EXPECT_FALSE(Enabled(57603)) << "Save";
    EXPECT_FALSE(std::ifstream(chosen).good()) << "nothing is written";
}

TEST_F(AppCommandTest, FileNewStopsWhenTheModelCannotBeReset) {
    // Without the contaminant file the reset fails, and it does so after a name was chosen. The
    // new path must therefore be taken over only once the reset has succeeded, or the old model
    // would be saved under the wrong name.
    QFile::remove(QString::fromStdString(m_program->Info() + "/contam.dat"));
    ModalScript script;
    script.Expect(ModalKind::FileDialog, [&](ModalRequest& r) {
        r.result = IDOK;
        r.answerText = WorkFolder() + "/site.kmr";
    });
    script.MessageBox("T400000");
    Command(57600);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theApp.m_model.m_phases.size(), 3u);
    EXPECT_EQ(theApp.m_model.m_filePath, "demo.kmr") << "the old model keeps its own name";
}

TEST_F(AppCommandTest, AboutShowsTheTextsVersionAndBuildDate) {
    struct Case {
        bool programFileHere;
        std::regex version;
    };
    const Case cases[] = {
        {false, std::regex("T600029 T600002 2 5 14T600004")},
        {true, std::regex(R"(T600029 T600002 2 5 14T600004 - \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")},
    };
    // The case without a program file has to come first, because the file written for the second
    // stays in the work folder. regex_match compares the whole text, so a date in the first case
    // would fail it.
    for (const Case& c : cases) {
        if (c.programFileHere) std::ofstream(WorkFolder() + "/" + ProgramModuleName()) << "program";
        std::string version;
        ModalScript script;
        // The controls exist only while the dialog is open, so their texts are read in this step
        // and the version is carried out in a variable.
        script.Dialog(100).Do([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T220000");
            EXPECT_EQ(d.GetDlgItem(1315)->GetWindowText().str(), "T220003");
            const std::pair<int, const char*> texts[] = {{1030, "T220001"}, {1031, "T220002"}, {1316, "T220004"},
                                                         {1317, "T220005"}, {1318, "T220006"}, {IDOK, "T200001"}};
            for (const auto& [id, text] : texts) EXPECT_EQ(d.GetDlgItem(id)->GetWindowText().str(), text) << id;
            version = d.GetDlgItem(1415)->GetWindowText().str();
        }).Ok();
        Command(57664);
        EXPECT_TRUE(script.Finished()) << script.Report();
        EXPECT_TRUE(std::regex_match(version, c.version)) << version;
    }
}

TEST_F(AppCommandTest, CommandsWithoutEffectShowTheirMessage) {
    const std::pair<UINT, const char*> cases[] = {
        {57601, "T600017"}, {32774, "T600017"}, {57603, "T600015"}, {57604, "T600015"}, {32773, "T600015"},
        {32784, "T600025"}, {32786, "T600026"}, {32811, "T600027"}, {32812, "T600027"}, {32813, "T600027"},
        {32814, "T600027"},
    };
    for (const auto& [command, text] : cases) {
        ModalScript script;
        script.MessageBoxExactly(text).Type(MB_OK);
        Command(command);
        EXPECT_TRUE(script.Finished()) << command << ": " << script.Report();
    }
    // A script without steps is finished only if no dialog or message box came up.
    ModalScript none;
    Command(57616);  // recent file
    EXPECT_TRUE(none.Finished()) << none.Report();
    EXPECT_EQ(theApp.m_model.m_phases.size(), 3u);
}

// Closing ends the program whatever was edited: no question, nothing saved.
class CloseTest : public AppCommandTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseTest, MainWindowClosesWithoutAsking) {
    // An unsaved edit, the state in which a question would be expected; the empty script makes any
    // question fail the test.
    theApp.m_model.m_phases[0].m_name = "edited";
    ModalScript script;
    // True takes the Exit command and false the close box; both must destroy the window, which
    // leaves its handle null.
    if (GetParam())
        Command(ID_APP_EXIT);
    else
        theApp.MainFrame()->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(theApp.MainFrame()->m_hWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ExitAndCloseBox, CloseTest, ::testing::Bool());

// Needs no started program, only theApp. The version resource is shared by the whole process, so
// TearDown puts it back for the tests that follow.
class VersionTest : public ::testing::Test {
protected:
    void TearDown() override { RestoreVersionResource(); }
};

TEST_F(VersionTest, FileVersionOfTheFirstBlockThatHasOne) {
    struct Case {
        const char* name;
        std::vector<VersionString> strings;
        int expected[3];
    };
    // The first three numbers count and the fourth is dropped: "2, 5, 14, 2" gives 2, 5, 14. In
    // the second case the 040904E4 block wins although it is listed last, because the blocks are
    // asked for in a fixed order.
    const Case cases[] = {
        {"the program's own", {{"040904B0", "FileVersion", "2, 5, 14, 2"}}, {2, 5, 14}},
        {"blocks asked in their order",
         {{"040904B0", "FileVersion", "2, 5, 14, 2"}, {"040904E4", "FileVersion", " 3 ,1, 7"}}, {3, 1, 7}},
        {"a British block", {{"080904B0", "FileVersion", "4, 0, 2, 9"}}, {4, 0, 2}},
        {"no version block", {}, {9, 9, 9}},
        {"no FileVersion", {{"040904B0", "ProductVersion", "2, 5, 14, 2"}}, {9, 9, 9}},
        {"empty", {{"040904B0", "FileVersion", ""}}, {9, 9, 9}},
        {"too few fields", {{"040904B0", "FileVersion", "2, 5"}}, {9, 9, 9}},
        {"not a number", {{"040904B0", "FileVersion", "2, five, 14"}}, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SetVersionResource(c.strings);
        // 9 marks a field that was not written. A text that cannot be read in full must leave all
        // three alone: "2, 5" gives 9, 9, 9 and not 2, 5, 9.
        theApp.m_versionMajor = theApp.m_versionMinor = theApp.m_versionBuild = 9;
        theApp.ReadProgramVersion();
        EXPECT_EQ(theApp.m_versionMajor, c.expected[0]) << c.name;
        EXPECT_EQ(theApp.m_versionMinor, c.expected[1]) << c.name;
        EXPECT_EQ(theApp.m_versionBuild, c.expected[2]) << c.name;
    }
}

}  // namespace
