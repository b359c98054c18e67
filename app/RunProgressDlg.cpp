#include "RunProgressDlg.h"

#include <exception>

#include "DataExchange.h"
#include "Exception.h"
#include "KelmoraApp.h"
#include "LanguageTable.h"
#include "MessageBox.h"
#include "Resources.h"
#include "RunEntry.h"
#include "WinApp.h"

namespace {

RunClock& Clock() {
    static RunClock clock;
    return clock;
}

std::time_t Now() { return Clock() ? Clock()() : std::time(nullptr); }

}  // namespace

void SetRunClock(RunClock clock) { Clock() = std::move(clock); }

BEGIN_MESSAGE_MAP(CRunProgressDlg, CDialog)
    ON_BN_CLICKED(1153, &CRunProgressDlg::OnStop)
END_MESSAGE_MAP()

CRunProgressDlg::CRunProgressDlg(bool plumeRun, CWnd* pParent)
    : CDialog(IDD_RUN_PROGRESS, pParent), m_plumeRun(plumeRun) {}

CRunProgressDlg::~CRunProgressDlg() = default;

void CRunProgressDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1153, m_stopButton);
    DDX_Text(pDX, 1154, m_progress);
    DDX_Text(pDX, 1152, m_stage);
    DDX_Text(pDX, 1155, m_time);
}

BOOL CRunProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(theLanguageTable.GetText(211000));
    m_stopButton.SetWindowText(theLanguageTable.GetText(211001));
    m_stage = "";
    const CLandfillModel& model = theApp.m_model;
    m_count = model.m_deterministicRun ? 1 : g_realisationCount;
    SetStage(211009);
    ShowProgress(0);
    UpdateData(FALSE);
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
    RunMode mode = m_plumeRun                   ? RunMode::PlumeGrid
                   : model.m_calcHydraulicsOnly ? RunMode::Hydraulics
                                                : RunMode::MonteCarlo;
    // Whatever goes wrong, the dialog must still end: it has no other way out.
    try {
        return CurrentRunFunction()(model, mode, *this);
    } catch (const _Exception& e) {
        if (e.show) AfxMessageBox(e.message.c_str(), MB_OK);
    } catch (const std::exception& e) {
        AfxMessageBox(e.what(), MB_OK);
    }
    model.CloseResultFiles();
    return false;
}

void CRunProgressDlg::SetStage(int textId) {
    // text ids: 211002, 211005, 211006, 211008, 211009
    SetStage(theLanguageTable.Lookup(textId), true);
}

void CRunProgressDlg::SetStage(const std::string& text, bool newStage) {
    if (newStage) m_stageStart = Now();
    m_stage = text;
    UpdateData(FALSE);
}

void CRunProgressDlg::ShowProgress(int done) { ShowProgress(done, m_count); }

void CRunProgressDlg::ShowProgress(int done, int count) {
    m_count = count;
    m_progress = FormatText(theLanguageTable.GetText(211003), done + 1, count);
    std::string time = theLanguageTable.GetText(211004);
    if (done > 0) {
        const double elapsed = static_cast<double>(Now() - m_stageStart);
        const long long remaining = static_cast<long long>(elapsed / done * (count - done));
        const long long h = remaining / 3600, m = (remaining / 60) % 60, s = remaining % 60;
        time += FormatText(" %02d::%02d::%02d", h, m, s);
    } else {
        // Nothing finished yet to estimate from.
        time += " --::--::--";
    }
    m_time = time;
    UpdateData(FALSE);
}

void CRunProgressDlg::OnStop() {
    m_stop = true;
    theApp.m_model.m_stopRequested = true;
}

void CRunProgressDlg::PumpMessages() { ::PumpMessages(); }

bool CRunProgressDlg::AskYesNo(const std::string& text, int type) {
    return AfxMessageBox(text.c_str(), static_cast<UINT>(type)) == IDYES;
}

void CRunProgressDlg::ShowMessage(const std::string& text, int type) {
    AfxMessageBox(text.c_str(), static_cast<UINT>(type));
}
