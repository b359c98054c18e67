// While a run goes, the user's clicks and keys reach the run dialog only: the main menu, the plan
// and the phase view take none, so no command runs, nothing is dragged and nothing is left behind.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PhaseFrame.h"
#include "app/PlanFrame.h"
#include "app/RunProgressDlg.h"
#include "engine/RunCalculation.h"
#include "engine/RunObserver.h"
#include "engine/RunProgress.h"
#include "engine/RunThreads.h"
#include "model/PhasePlacement.h"
#include "platform/Dialog.h"
#include "platform/ModalSeam.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"

namespace fs = std::filesystem;

namespace {

// Counts the key and mouse events that reach a widget.
class InputSpy : public QObject {
public:
    // The filter sees an event before the widget does. Qt drops it when the spy is destroyed, so a
    // spy on the stack counts only during its own scope.
    explicit InputSpy(QWidget* w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove: ++count; break;
        default: break;
        }
        // False lets the event go on to the widget. Swallowing it would keep the widget from
        // reacting, and the tests could no longer see a drag or a command that should not have
        // happened.
        return false;
    }
};

// Runs are started from the main window, and the input is tried from inside the run's progress
// calls, when the run dialog is open. TryEverything reports what got through, and an empty list is
// the pass.
class ModalRunTest : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        theApp.m_model.m_realisationCount = 3;
        theApp.m_model.m_deterministicRun = 0;
        // The count of help requests starts at zero, so that an F1 which gets through during the
        // test shows as a count other than zero.
        ResetHelpRequests();
    }
    void TearDown() override {
        // The function a test sets can refer to locals of that test, which are gone by now. It is
        // taken out before the program is shut down.
        SetRunFunction(nullptr);
        StartedProgram::TearDown();
    }
    static QWidget* PlanWidget() { return theApp.m_pPlanFrame->m_planWnd.ClientWidget(); }
    static QWidget* PhaseWidget() { return theApp.m_pPhaseFrame->m_phaseWnd.ClientWidget(); }
    // Returns copies of the coordinates, so that a list taken before the run can be compared with
    // one taken after it.
    static std::vector<std::pair<double, double>> PhasePositions() {
        std::vector<std::pair<double, double>> at;
        const CLandfillModel& m = theApp.m_model;
        for (size_t i = 0; i < m.PhaseListSize(); ++i)
            at.emplace_back(m.PhasePlacement(i).m_x, m.PhasePlacement(i).m_y);
        return at;
    }

    // Everything a user could do to the other windows meanwhile, with real events; what got
    // through is written down.
    std::vector<std::string> TryEverything() {
        // Holds one line for each way that was open, so a failure names the windows that took
        // input.
        std::vector<std::string> through;
        InputSpy plan(PlanWidget()), phase(PhaseWidget());
        if (ClickMenu("T500500", "T500501")) through.push_back("Simulate > Run");
        if (ClickMenu("T500001", "T500002")) through.push_back("File > New");
        // The middle of the first phase on the screen, where a drag would take hold of it. The
        // model must have at least one phase.
        const QPoint centre(theApp.m_model.PhasePlacement(0).m_screenRect.CenterPoint().x,
                            theApp.m_model.PhasePlacement(0).m_screenRect.CenterPoint().y);
        MouseDrag(PlanWidget(), centre, centre + QPoint(60, 40));
        QTest::keyClick(PlanWidget(), Qt::Key_Right);
        QTest::keyClick(PhaseWidget(), Qt::Key_F1);
        QTest::mouseClick(PhaseWidget(), Qt::LeftButton, {}, QPoint(267, 67));  // a link
        // Counted after all the input has been sent. A plan that took only the arrow key would
        // read "plan: 1 events".
        if (plan.count) through.push_back("plan: " + std::to_string(plan.count) + " events");
        if (phase.count) through.push_back("phase view: " + std::to_string(phase.count) + " events");
        return through;
    }
};

TEST_F(ModalRunTest, NoOtherWindowTakesInputWhileARunGoes) {
    const auto positions = PhasePositions();
    const std::string path = theApp.m_model.m_filePath;
    ScriptedRun run;
    std::vector<std::string> through;
    bool modal = false;
    run.afterProgress = [&](int r, RunObserver&) {
        // Only the first progress call tries the input. A later one would overwrite what the first
        // had found.
        if (r != 0) return;
        CDialog* dialog = InnermostModalDialog();
        // The program's innermost dialog and the modal widget Qt knows must be the same window. A
        // dialog that only the program held to be modal would let Qt pass clicks to the other
        // windows.
        modal = dialog && QApplication::activeModalWidget() == dialog->m_hWnd;
        through = TryEverything();
    };
    RunInstalled installed(run);
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_RUN, 0);
    SettleEvents();  // a command held back meanwhile would run now
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_TRUE(modal) << "the run dialog is modal when it first handles events";
    EXPECT_EQ(through, std::vector<std::string>{});
    // A command that got through Simulate > Run would make this 2.
    EXPECT_EQ(run.runs, 1) << "no run inside the run";
    EXPECT_EQ(PhasePositions(), positions) << "no phase dragged";
    EXPECT_EQ(theApp.m_model.m_filePath, path);
    EXPECT_EQ(LastHelpRequest().count, 0) << "F1 over the phase view";
}

TEST_F(ModalRunTest, STOPStillTakesARealClick) {
    ScriptedRun run;
    run.afterProgress = [&](int r, RunObserver&) {
        // Realisations count from 0, so with three of them the click comes after the second and
        // one is still left to be stopped.
        if (r != 1) return;
        CWnd* stop = InnermostModalDialog()->GetDlgItem(CRunProgressDlg::IDC_STOP);
        // A real click on the button's widget, not a posted command, so it has to pass the same
        // modal barrier that holds back the other windows.
        QTest::mouseClick(stop->m_hWnd, Qt::LeftButton);
    };
    RunInstalled installed(run);
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_RUN, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_EQ(run.lastOutcome, RunOutcome::Stopped) << "STOP reached the run";
}

// The calculation itself, with everything clicked at its first progress: it ends with its
// results and leaves no spool file in the temporary folder.
TEST_F(ModalRunTest, ARunLeavesNoSpoolFileWhateverIsClicked) {
    const std::string temp = WorkFolder() + "/tmp";
    fs::create_directories(temp);
    const char* before = std::getenv("TMPDIR");
    // Copied at once, because the pointer from getenv may no longer hold after the setenv below.
    const std::string previous = before ? before : "";
    setenv("TMPDIR", temp.c_str(), 1);
    SetRunThreads(1);
    // A destructor does the restoring, so it also happens when the test is left early. A variable
    // that was not set before is removed again, since an empty TMPDIR is not the same as none.
    struct Restore {
        std::string previous;
        bool had;
        ~Restore() {
            SetRunThreads(0);
            if (had)
                setenv("TMPDIR", previous.c_str(), 1);
            else
                unsetenv("TMPDIR");
        }
    } restore{previous, before != nullptr};
    std::vector<std::string> through;
    bool tried = false;
    size_t spoolFilesDuringRun = 0;
    // Puts a wrapper round the real calculation. The lambda refers to locals of this test, which
    // stay alive until the command below has returned.
    SetRunFunction([&](CLandfillModel& model, RunKind kind, RunObserver& dialog) {
        // Passes each call on to the run dialog and adds one thing: after progress has been shown,
        // the callback runs. The dialog thus works as in any run while the test gets its moment in
        // the middle of the calculation.
        struct Watch : RunObserver {
            RunObserver& d;
            std::function<void()> onProgress;
            Watch(RunObserver& o, std::function<void()> f) : d(o), onProgress(std::move(f)) {}
            void PumpMessages() override { d.PumpMessages(); }
            bool StopRequested() override { return d.StopRequested(); }
            void SetStage(const std::string& t, bool n) override { d.SetStage(t, n); }
            void ShowProgress(const RunProgress& p) override {
                d.ShowProgress(p);
                onProgress();
            }
            bool AskYesNo(const std::string& t, int y) override { return d.AskYesNo(t, y); }
            void ShowMessage(const std::string& t, int y) override { d.ShowMessage(t, y); }
            std::int64_t Now() override { return d.Now(); }
        } watch(dialog, [&] {
            if (tried) return;
            // Set before the input is tried, so that a progress call arriving meanwhile could not
            // start it all over again.
            tried = true;
            // Counted while the calculation is still under way, before any click could disturb it.
            spoolFilesDuringRun = static_cast<size_t>(std::distance(fs::directory_iterator(temp), {}));
            through = TryEverything();
        });
        return RunCalculation(model, kind, watch);
    });
    ModalScript script;
    script.Dialog(IDD_RUN_PROGRESS);
    script.MessageBox("T400");  // the run's warnings
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_RUN, 0);
    SettleEvents();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_TRUE(tried);
    EXPECT_EQ(through, std::vector<std::string>{});
    // Without this the empty folder at the end would prove nothing, as the run might have spooled
    // elsewhere or not at all.
    EXPECT_GT(spoolFilesDuringRun, 0u) << "the run spools into the test's folder";
    std::vector<std::string> left;
    // The names are collected and not just counted, so that a failure tells which file was left.
    for (const auto& e : fs::directory_iterator(temp)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
    CMenu* menu = CMenu::FromHandle(theApp.m_hMainMenu);
    EXPECT_FALSE(menu->GetMenuState(theApp.MainFrame()->ResultsPopupPosition(), MF_BYPOSITION) & MF_GRAYED)
        << "the run completed with its results";
}

}  // namespace
