// Runs from the main menu in the run dialog: progress texts, remaining time, STOP, failures and
// the keys that must not end a run.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/RunProgressDlg.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/ModalSeam.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// Runs are started by the menu command and watched from inside, through the afterProgress hook of
// a scripted run that reads or clicks the open run dialog. A test fills in m_run, installs it with
// RunInstalled, queues the dialogs and message boxes it expects in a ModalScript and sends the
// command. The dialog is modal, so Command returns after the run has ended, and the script and the
// menu states are checked then. SetUp fixes the run at four realisations, which the expected lists
// of texts rely on.
class RunDialogTest : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        // The base SetUp has started the program and loaded its model by now, so the load cannot
        // overwrite these settings. Four realisations give the hook the indices 0 to 3.
        theApp.m_model.m_realisationCount = 4;
        theApp.m_model.m_deterministicRun = 0;
    }
    void TearDown() override {
        // A test's clock can be a lambda over its own locals, which are gone by now, so it is
        // taken out before the program is torn down.
        SetRunClock(nullptr);
        StartedProgram::TearDown();
    }
    void Command(UINT id) { theApp.MainFrame()->SendMessage(WM_COMMAND, id, 0); }
    bool ResultsEnabled() const {
        // The popup is found by position, which shifts with the menu bar, so the main frame is
        // asked for it at the time of the check.
        CMenu* menu = CMenu::FromHandle(theApp.m_hMainMenu);
        return !(menu->GetMenuState(theApp.MainFrame()->ResultsPopupPosition(), MF_BYPOSITION) & MF_GRAYED);
    }

    ScriptedRun m_run;
};

TEST_F(RunDialogTest, ShowsTheRealisationAndStopEndsTheRunWithNoResults) {
    RunInstalled installed(m_run);
    {
        // A run that completes first turns the results on. Without it the later check that they
        // are off would hold even if STOP cleared nothing. The block ends this script before the
        // next one is made.
        ModalScript script;
        script.Dialog(IDD_RUN_PROGRESS);
        Command(ID_RUN);
        ASSERT_TRUE(script.Finished()) << script.Report();
        ASSERT_TRUE(ResultsEnabled()) << "a completed run";
    }
    std::vector<std::string> seen;
    m_run.afterProgress = [&](int r, RunObserver&) {
        // The text counts realisations from 1 where r counts from 0, so r == 2 reads T211003 3 4.
        seen.push_back(DialogItemText(CRunProgressDlg::IDC_STAGE) + " | " +
                       DialogItemText(CRunProgressDlg::IDC_PROGRESS));
        if (r == 0) {
            CDialog* dialog = InnermostModalDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->IsWindowVisible()) << "the run starts once the dialog is on screen";
            EXPECT_EQ(dialog->GetWindowText().str(), "T211000");
            EXPECT_EQ(DialogItemText(CRunProgressDlg::IDC_STOP), "T211001");
        }
        // The stop is asked for in the third report and takes effect before a fourth, so seen ends
        // with three entries.
        if (r == 2) ClickSoon(CRunProgressDlg::IDC_STOP);
    };
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    Command(ID_RUN);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"T211002 | T211003 1 4", "T211002 | T211003 2 4", "T211002 | T211003 3 4"}));
    EXPECT_FALSE(ResultsEnabled()) << "a stopped run leaves no results";
    EXPECT_EQ(m_run.lastOutcome, RunOutcome::Stopped) << "STOP reached the run";
    CMenu* menu = CMenu::FromHandle(theApp.m_hMainMenu);
    EXPECT_TRUE(menu->GetMenuState(ID_PRINT_RESULTS, MF_BYCOMMAND) & MF_GRAYED) << "Print Results";
}

TEST_F(RunDialogTest, RemainingTimeComesFromTheDialogsClock) {
    std::int64_t now = 1000;
    // The clock reads now by reference, so the hook moves the dialog's time forward without
    // waiting.
    SetRunClock([&] { return now; });
    std::vector<std::string> times;
    m_run.afterProgress = [&](int, RunObserver&) {
        // The text is read before the clock moves on. At r == 0 no time has passed and there is no
        // estimate. At r == 1 one realisation took 1242 s and three are left: 3 * 1242 = 3726 s,
        // shown as 01::02::06. Then 2 * 1242 = 2484 s gives 00::41::24 and the last 1242 s give
        // 00::20::42.
        times.push_back(DialogItemText(CRunProgressDlg::IDC_TIME));
        now += 1242;  // each realisation takes 1242 s
    };
    RunInstalled installed(m_run);
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    Command(ID_RUN);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(times,
              (std::vector<std::string>{"T211004", "T211004 01::02::06", "T211004 00::41::24", "T211004 00::20::42"}));
}

TEST_F(RunDialogTest, FailedRunShowsItsMessageAndEndsWithoutResults) {
    m_run.throwAt = true;
    m_run.throwRealisation = 1;
    RunInstalled installed(m_run);
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    // The box is queued after the dialog because the run, and so its failure, starts inside the
    // dialog.
    script.MessageBoxExactly("calculation failed").Type(MB_OK);
    Command(ID_RUN);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_FALSE(ResultsEnabled());
}

TEST_F(RunDialogTest, WarningsOfTheRunAreShownBeforeTheDialogEnds) {
    m_run.afterProgress = [&](int r, RunObserver& observer) {
        // r == 3 is the last of the four realisations. A run that warns still completes, so its
        // results stay available.
        if (r == 3) observer.ShowMessage("warnings of the run", 0);
    };
    RunInstalled installed(m_run);
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    script.MessageBoxExactly("warnings of the run");
    Command(ID_RUN);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_TRUE(ResultsEnabled());
}

TEST_F(RunDialogTest, EscapeAndOkDoNotEndARun) {
    std::vector<bool> open;
    m_run.afterProgress = [&](int r, RunObserver&) {
        CDialog* dialog = InnermostModalDialog();
        // One entry per report: the comparison with four true values fails both when the dialog
        // goes and when the run is cut short.
        open.push_back(dialog && !dialog->IsEnded() && dialog->IsWindowVisible());
        if (r != 0) return;
        QWidget* window = InnermostModalDialog()->m_hWnd;
        // Queued, so that the keys arrive after the hook has returned, when the dialog handles its
        // events. Three reports are still to come and show whether the dialog survived.
        QMetaObject::invokeMethod(
            window,
            [window] {
                // sendEvent delivers at once and does not take ownership, so the event can live on
                // the stack.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(window, &escape);
                InnermostModalDialog()->SendMessage(WM_COMMAND, IDOK, 0);
            },
            Qt::QueuedConnection);
    };
    RunInstalled installed(m_run);
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    Command(ID_RUN);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(open, std::vector<bool>(4, true)) << "the dialog stays on screen for the whole run";
    EXPECT_TRUE(ResultsEnabled()) << "the run went on to its end";
}

// The close box the window manager puts on the dialog stops the run as STOP does.
TEST_F(RunDialogTest, TheCloseBoxStopsTheRun) {
    int realisations = 0;
    m_run.afterProgress = [&](int r, RunObserver&) {
        // Counted before the early return, so that a second realisation would show in the total.
        ++realisations;
        if (r != 0) return;
        QWidget* window = InnermostModalDialog()->m_hWnd;
        QMetaObject::invokeMethod(
            window,
            [window] {
                QCloseEvent close;
                QApplication::sendEvent(window, &close);
            },
            Qt::QueuedConnection);
    };
    RunInstalled installed(m_run);
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    Command(ID_RUN);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(realisations, 1) << "the run went on after the close box";
    EXPECT_FALSE(ResultsEnabled()) << "a stopped run has no results";
    EXPECT_EQ(m_run.lastOutcome, RunOutcome::Stopped) << "STOP reached the run";
}

}  // namespace
