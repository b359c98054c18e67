/*
 * Builds the surroundings of a program start, runs the real start on them and offers helpers that
 * act on the windows. ProgramFolderFixture prepares the folders and the working directory, and
 * StartedProgram adds a stored language, a model file and the start itself. ScriptedRun replaces
 * the calculation while a RunInstalled object lives. The click and drag helpers work on the
 * innermost dialog, the main menu or a given widget.
 */
#include "tests/support/app/ShellFixture.h"

#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/UserPreference.h"
#include "engine/RunObserver.h"
#include "engine/RunProgress.h"
#include "language/LanguageTable.h"
#include "platform/Dialog.h"
#include "platform/ModalSeam.h"
#include "platform/Preferences.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/gui/ModalScript.h"
#include "tools/fixture/DemoModel.h"
#include "tools/fixture/ModelWriter.h"

namespace fs = std::filesystem;

// Handling one event can post another, so several rounds are made. The fixed number keeps an event
// that posts itself again from looping for ever.
void SettleEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

namespace {

// mkdtemp replaces the six X in place, so the pattern is the finished path afterwards.
std::string MakeTempFolder(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a test folder");
    return pattern;
}

// A file that cannot be opened gives an empty text, not an error.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

void ProgramFolderFixture::SetUp() {
    EnsureTestApplication();
    m_program = InstallTestLanguage();
    m_program->WriteFile("Info/contam.dat", FileText(std::string(KELMORA_SOURCE_DIR) + "/Info/contam.dat"));
    m_settings = MakeTempFolder("kelmora-settings");
    SetPreferenceFolder(m_settings);
    m_work = MakeTempFolder("kelmora-work");
    // Saved before the change, so that TearDown can go back.
    m_previousDir = fs::current_path().string();
    fs::current_path(m_work);
}

void ProgramFolderFixture::TearDown() {
    // Leaves the work folder before it is removed. The program folder is not deleted here;
    // InstallTestLanguage holds it until its next call or the end of the process.
    fs::current_path(m_previousDir);
    SetPreferenceFolder("");
    std::error_code ec;
    fs::remove_all(m_work, ec);
    fs::remove_all(m_settings, ec);
}

void ProgramFolderFixture::StorePreferredLanguage(const std::string& name) {
    SetUserPreference("Settings", "Language", name);
}

void ProgramFolderFixture::WriteStartModel(const std::function<void(CLandfillModel&)>& build) {
    CLandfillModel model;
    build(model);
    WriteModelFile(model, m_work + "/demo.kmr", CVersion(2, 5, 14));
}

// The language preference and demo.kmr are written before InitInstance, so that the start finds
// them.
void StartedProgram::SetUp() {
    ProgramFolderFixture::SetUp();
    StorePreferredLanguage("Test");
    WriteStartModel([](CLandfillModel& m) { ASSERT_TRUE(BuildDemoModel(m)); });
    // A script without entries: a modal window that opens during the start is recorded as
    // unexpected and fails the test.
    ModalScript quiet;
    ASSERT_TRUE(theApp.InitInstance()) << quiet.Report();
    EXPECT_TRUE(quiet.Finished()) << quiet.Report();
    // Taken before a test can change the model, for later comparison with the file's value.
    m_fileRealisations = theApp.m_model.m_realisationCount;
    SettleEvents();
}

void StartedProgram::TearDown() {
    // The windows go first, while the folders of the base fixture still exist.
    theApp.DestroyWindows();
    ProgramFolderFixture::TearDown();
}

// Each realisation reports its progress, calls back, may throw, and then asks for a stop. With
// transport a second report and a second question follow, so 3 Monte Carlo realisations pump
// messages 6 times.
RunOutcome ScriptedRun::operator()(CLandfillModel& model, RunKind kind, RunObserver& observer) {
    ++runs;
    lastKind = kind;
    // Set in advance, so a run left by an exception counts as failed.
    lastOutcome = RunOutcome::Failed;
    // As the calculation does, for the menus after it.
    model.m_runKind = kind;
    CStageProgress stage(observer);
    // MonteCarlo and HeadOnly repeat for each realisation, other kinds pass once. MonteCarlo and
    // Deterministic add the transport step.
    const int count = kind == RunKind::MonteCarlo || kind == RunKind::HeadOnly ? model.m_realisationCount : 1;
    const bool transport = kind == RunKind::MonteCarlo || kind == RunKind::Deterministic;
    stage.BeginStage(211002);
    for (int r = 0; r < count; ++r) {
        stage.ShowStageText(211002);
        stage.ShowRealisation(r, count);
        if (afterProgress) afterProgress(r, observer);
        // Realisations count from 0, and the default of -1 matches none. The throw comes after
        // afterProgress, so the callback still sees the failing realisation.
        if (throwAt && r == throwRealisation) throw _Exception(true, "calculation failed");
        // Pumped before the question, so that a STOP press queued in afterProgress can take effect
        // in the same realisation.
        observer.PumpMessages();
        if (observer.StopRequested()) return lastOutcome = RunOutcome::Stopped;
        if (transport) {
            stage.ShowStageText(211005);
            stage.ShowRealisation(r, count);
            observer.PumpMessages();
            if (observer.StopRequested()) return lastOutcome = RunOutcome::Stopped;
        }
    }
    stage.BeginStage(211006);
    return lastOutcome = RunOutcome::Completed;
}

RunInstalled::RunInstalled(ScriptedRun& run) {
    // Holds a reference, so the ScriptedRun must outlive the installation.
    SetRunFunction([&run](CLandfillModel& m, RunKind kind, RunObserver& o) { return run(m, kind, o); });
}

// Clears the function and does not bring back one installed earlier, so these objects should not
// be nested.
RunInstalled::~RunInstalled() { SetRunFunction(nullptr); }

// The button is looked up at once, so a missing one throws here, in the caller. Only the click
// waits.
void ClickSoon(int controlId) {
    CDialog* dialog = InnermostModalDialog();
    CWnd* item = dialog ? dialog->GetDlgItem(controlId) : nullptr;
    auto* button = item ? qobject_cast<QAbstractButton*>(item->m_hWnd) : nullptr;
    if (!button) throw std::runtime_error("no button " + std::to_string(controlId));
    // With the button as context, Qt drops the queued click if the button is destroyed first.
    QMetaObject::invokeMethod(
        button, [button] { button->click(); }, Qt::QueuedConnection);
}

std::string DialogItemText(int controlId) {
    CDialog* dialog = InnermostModalDialog();
    CWnd* item = dialog ? dialog->GetDlgItem(controlId) : nullptr;
    // A marker text in place of a null, so that a failed comparison shows the cause.
    return item ? item->GetWindowText().str() : std::string("<no control>");
}

QMenuBar* MainMenuBar() {
    auto* main = theApp.MainFrame() ? qobject_cast<QMainWindow*>(theApp.MainFrame()->m_hWnd) : nullptr;
    return main ? main->menuBar() : nullptr;
}

namespace {
// The whole text must match, including any & mnemonic. The first match wins.
QAction* ActionNamed(const QList<QAction*>& actions, const std::string& text) {
    for (QAction* a : actions)
        if (a->text().toStdString() == text) return a;
    return nullptr;
}
}  // namespace

bool ClickMenu(const std::string& popup, const std::string& item) {
    QMenuBar* bar = MainMenuBar();
    QAction* title = bar ? ActionNamed(bar->actions(), popup) : nullptr;
    if (!title || !title->menu()) return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    // A click that opened nothing ends here, before the geometry of a hidden menu is used.
    if (!menu->isVisible()) return false;
    QAction* entry = ActionNamed(menu->actions(), item);
    if (!entry) {
        // Closes the popup again, so that it does not catch the test's next input.
        menu->hide();
        return false;
    }
    // True means the entry was clicked. A greyed entry is clicked too, without effect.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    return true;
}

void MouseHover(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void MouseDrag(QWidget* widget, QPoint from, QPoint to) {
    // Both points are fixed on the screen first and mapped back before each step. If the press
    // moves the widget 4 pixels right, the end point's local x becomes 4 smaller.
    const QPoint start = widget->mapToGlobal(from), end = widget->mapToGlobal(to);
    MouseHover(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->mapFromGlobal(start));
    QTest::mouseMove(widget, widget->mapFromGlobal(end));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(end));
}
