/*
 * Runs a calculation inside a modal dialog and serves as the observer the calculation reports to.
 * OnInitDialog fills in the texts, finds a place and posts the start message; WindowProc answers
 * it by calling Run and ends the dialog with the result. Meanwhile the calculation calls back to
 * show its stage and progress, to pump messages and to ask whether STOP was pressed. The text
 * members reach the controls only through UpdateData(FALSE).
 */
#include "app/RunProgressDlg.h"

#include <exception>

#include "app/KelmoraApp.h"
#include "app/PlanFrame.h"
#include "app/RunEntry.h"
#include "base/Exception.h"
#include "engine/RunProgress.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "resources/Resources.h"

namespace {

RunClock& Clock() {
    static RunClock clock;
    return clock;
}

}  // namespace

void SetRunClock(RunClock clock) { Clock() = std::move(clock); }

BEGIN_MESSAGE_MAP(CRunProgressDlg, CDialog)
    ON_BN_CLICKED(IDC_STOP, &CRunProgressDlg::OnStop)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CRunProgressDlg::CRunProgressDlg(RunKind kind, CWnd* pParent) : CDialog(IDD_RUN_PROGRESS, pParent), m_kind(kind) {}

CRunProgressDlg::~CRunProgressDlg() = default;

void CRunProgressDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STOP, m_stopButton);
    DDX_Text(pDX, IDC_PROGRESS, m_progress);
    DDX_Text(pDX, IDC_STAGE, m_stage);
    DDX_Text(pDX, IDC_TIME, m_time);
}

BOOL CRunProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(theLanguageTable.GetText(kTextProgressTitle));
    m_stopButton.SetWindowText(theLanguageTable.GetText(kTextProgressStop));
    m_stage = "";
    const CLandfillModel& model = theApp.m_model;
    m_count = model.m_deterministicRun ? 1 : model.m_realisationCount;
    // Comes before the progress because it also sets the start time that the time estimate counts
    // from.
    SetStage(kTextProgressPreparingRun);
    ShowProgress(0);
    UpdateData(FALSE);
    // Off the plan's points, which stay in sight while the run goes on.
    CRect own;
    GetWindowRect(&own);
    CPoint spot;
    if (theApp.m_pPlanFrame && theApp.m_pPlanFrame->m_planWnd.SpotClearOfPoints(own.Size(), spot))
        SetWindowPos(nullptr, spot.x, spot.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Shown now, and the run starts once the window is up.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    PostMessage(kStartRunMessage, 0, 0);
    return TRUE;
}

LRESULT CRunProgressDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kStartRunMessage) return CDialog::WindowProc(message, wParam, lParam);
    bool completed = Run();
    EndDialog(completed ? IDOK : IDCANCEL);
    return 1;
}

bool CRunProgressDlg::Run() {
    CLandfillModel& model = theApp.m_model;
    // Whatever goes wrong, the dialog must still end: it has no other way out.
    try {
        return CurrentRunFunction()(model, m_kind, *this) == RunOutcome::Completed;
    } catch (const _Exception& e) {
        // An exception with show cleared ends the run without a message; the dialog still closes
        // with IDCANCEL.
        if (e.show) AfxMessageBox(e.message.c_str(), MB_OK);
    } catch (const std::exception& e) {
        AfxMessageBox(e.what(), MB_OK);
    }
    return false;
}

void CRunProgressDlg::SetStage(int textId) { SetStage(theLanguageTable.Lookup(textId), true); }

void CRunProgressDlg::SetStage(const std::string& text, bool newStage) {
    // Only a new stage restarts the timing; a changed text within a stage keeps the start time.
    if (newStage) m_stageStart = Now();
    m_stage = text;
    UpdateData(FALSE);
}

void CRunProgressDlg::ShowProgress(int done) {
    RunProgress progress;
    progress.done = done;
    progress.count = m_count;
    // The text names the realisation in progress, not the number finished: with 4 of 100 done it
    // shows 5. If the stage began at second 1000 and it is now 1060, the estimate gets 60 seconds
    // for 4 done.
    progress.text = FormatText(theLanguageTable.GetText(kTextProgressRealisation), done + 1, m_count);
    progress.timeText = RemainingTimeText(done > 0 ? Now() - m_stageStart : 0, done, m_count, kRealisationTimeFormat);
    ShowProgress(progress);
}

void CRunProgressDlg::ShowProgress(const RunProgress& progress) {
    m_count = progress.count;
    m_progress = progress.text;
    m_time = progress.timeText;
    UpdateData(FALSE);
}

// Only leaves a note. The calculation reads it through StopRequested, and the dialog closes when
// the calculation returns.
void CRunProgressDlg::OnStop() { m_stop = true; }

// The leading :: picks the global function; without it the method would call itself without end.
void CRunProgressDlg::PumpMessages() { ::PumpMessages(); }

bool CRunProgressDlg::AskYesNo(const std::string& text, int type) {
    // Any answer but Yes counts as No.
    return AfxMessageBox(text.c_str(), static_cast<UINT>(type)) == IDYES;
}

std::int64_t CRunProgressDlg::Now() { return Clock() ? Clock()() : RunObserver::Now(); }

void CRunProgressDlg::ShowMessage(const std::string& text, int type) {
    AfxMessageBox(text.c_str(), static_cast<UINT>(type));
}
