// Runs of the calculation itself from the main menu on the start-up model, in the run dialog.
#include <QApplication>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/RunProgressDlg.h"
#include "engine/RunCalculation.h"
#include "engine/RunObserver.h"
#include "engine/RunThreads.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace {

// Passes everything on to the run dialog and lets the test act after each progress report.
class WatchingObserver : public RunObserver {
public:
    WatchingObserver(RunObserver& dialog, std::function<void(const RunProgress&)> onProgress)
        : m_dialog(dialog), m_onProgress(std::move(onProgress)) {}
    void PumpMessages() override { m_dialog.PumpMessages(); }
    bool StopRequested() override { return m_dialog.StopRequested(); }
    void SetStage(const std::string& text, bool newStage) override { m_dialog.SetStage(text, newStage); }
    // The dialog is served first, so the callback reads the text of this report and not of the one
    // before.
    void ShowProgress(const RunProgress& progress) override {
        m_dialog.ShowProgress(progress);
        m_onProgress(progress);
    }
    bool AskYesNo(const std::string& text, int type) override { return m_dialog.AskYesNo(text, type); }
    void ShowMessage(const std::string& text, int type) override { m_dialog.ShowMessage(text, type); }
    std::int64_t Now() override { return m_dialog.Now(); }

private:
    // Borrowed from the run that is in progress; the observer lives only inside the run function
    // that Watch installs.
    RunObserver& m_dialog;
    std::function<void(const RunProgress&)> m_onProgress;
};

class EngineRunTest : public StartedProgram {
protected:
    void TearDown() override {
        // The installed function holds a callback that refers to local variables of the test body,
        // which are gone by now, so it is removed before anything else is torn down.
        SetRunFunction(nullptr);
        StartedProgram::TearDown();
    }
    void Watch(std::function<void(const RunProgress&)> onProgress) {
        // The callback is captured by copy because the run function is called long after Watch has
        // returned.
        SetRunFunction([onProgress](CLandfillModel& model, RunKind kind, RunObserver& dialog) {
            WatchingObserver watching(dialog, onProgress);
            return RunCalculation(model, kind, watching);
        });
    }
    bool ResultsEnabled() {
        CMenu* menu = CMenu::FromHandle(theApp.m_hMainMenu);
        // A popup has no command id of its own, so its state is asked for by position.
        return !(menu->GetMenuState(theApp.MainFrame()->ResultsPopupPosition(), MF_BYPOSITION) & MF_GRAYED);
    }
};

TEST_F(EngineRunTest, FullRunShowsTheRealisationAndStopEndsItWithoutResults) {
    theApp.m_model.m_realisationCount = 3;
    // The serial run's progress, one realisation after the other.
    SetRunThreads(1);
    // A destructor puts the thread setting back even when a failed ASSERT leaves the test early.
    struct Restore {
        ~Restore() { SetRunThreads(0); }
    } restore;
    std::vector<std::string> progress;
    bool stopped = false;
    Watch([&](const RunProgress& p) {
        progress.push_back(DialogItemText(CRunProgressDlg::IDC_PROGRESS));
        // With one of the three realisations done, STOP falls in the second, so the last text is
        // "T211003 2 3". The flag keeps a further report with done at 1 from clicking again.
        if (p.done == 1 && !stopped) {
            stopped = true;
            ClickSoon(CRunProgressDlg::IDC_STOP);
        }
    });
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_RUN, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), "T211003 1 3");
    EXPECT_EQ(progress.back(), "T211003 2 3") << "STOP in the second realisation";
    EXPECT_FALSE(ResultsEnabled());
}

// The count of 50 must have no effect: a deterministic run calculates one realisation, so each
// report reads "1 1" and not "1 50".
TEST_F(EngineRunTest, CompletedDeterministicRunEnablesTheResults) {
    theApp.m_model.m_deterministicRun = 1;
    theApp.m_model.m_realisationCount = 50;
    std::vector<std::string> progress;
    Watch([&](const RunProgress&) { progress.push_back(DialogItemText(CRunProgressDlg::IDC_PROGRESS)); });
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    script.MessageBox("T400").Type(MB_OK);  // the run's warnings, in one box at its end
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_RUN, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(progress.empty());
    for (const std::string& p : progress) EXPECT_EQ(p, "T211003 1 1");
    EXPECT_TRUE(ResultsEnabled());
}

}  // namespace
