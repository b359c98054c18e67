/*
 * Passes the model's requests for windows, messages and menu changes on to the application's
 * frames. Calls that need a frame look it up through theApp each time, and when it is not there
 * they do nothing or return an empty size or false. The model can therefore make them before the
 * windows exist and after they are gone.
 */
#include "app/AppHost.h"

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PhaseFrame.h"
#include "app/PlanFrame.h"
#include "dialogs/SelectPhaseDlg.h"
#include "platform/MessageBox.h"
#include "resources/CommandIds.h"

CSize CAppHost::MainClientSize() {
    CMainFrame* frame = theApp.MainFrame();
    if (!frame || !frame->m_hWnd) return CSize();
    // The MDI client and the status bar below it.
    CRect client;
    if (CWnd* mdi = CWnd::FromHandle(frame->m_hWndMDIClient)) mdi->GetClientRect(&client);
    CRect bar;
    if (frame->GetStatusBar()->m_hWnd && frame->GetStatusBar()->IsWindowVisible())
        frame->GetStatusBar()->GetWindowRect(&bar);
    // Only the bar's height is used, so it does not matter that its rectangle is in screen
    // coordinates. A client of 1000 by 700 above a bar 20 high gives 1000 by 720.
    return CSize(client.Width(), client.Height() + bar.Height());
}

int CAppHost::MessageBox(const std::string& text, int type) {
    return AfxMessageBox(text.c_str(), static_cast<UINT>(type));
}

void CAppHost::RefreshPhaseTabs() {
    if (theApp.m_pPhaseFrame && theApp.m_pPhaseFrame->m_created) theApp.m_pPhaseFrame->RefreshTabs();
}

void CAppHost::ShowPhaseView() {
    if (theApp.m_pPhaseFrame) theApp.m_pPhaseFrame->BringWindowToTop();
}

void CAppHost::RedrawPlan() { theApp.RedrawPlan(); }

// The model names the commands it changes without the windowing layer's headers.
static_assert(ModelHost::CommandSave == static_cast<int>(ID_FILE_SAVE));

void CAppHost::EnableMenuCommand(int id, bool enable) {
    if (CMainFrame* frame = theApp.MainFrame()) frame->EnableMenuCommand(static_cast<UINT>(id), enable);
}

void CAppHost::UpdateResultMenus(bool resultsAvailable) {
    if (CMainFrame* frame = theApp.MainFrame()) frame->UpdateResultMenus(resultsAvailable);
}

namespace {

CPlanWnd* PlanWindow() {
    CPlanFrame* frame = theApp.m_pPlanFrame;
    // The frame pointer alone is not enough, because the plan window inside the frame has a handle
    // of its own.
    return frame && frame->m_planWnd.m_hWnd ? &frame->m_planWnd : nullptr;
}

}  // namespace

void CAppHost::RefreshPlanGeometry() {
    if (CPlanWnd* plan = PlanWindow()) plan->RefreshGeometry();
}

bool CAppHost::ZoomOutPlan() {
    CPlanWnd* plan = PlanWindow();
    // False means either that there is no plan window or that ZoomOut itself returned false.
    return plan && plan->ZoomOut();
}

void CAppHost::ResetPlanZoom() {
    if (CPlanWnd* plan = PlanWindow()) plan->ResetZoom();
}

int CAppHost::ChooseFromPlan(bool pointMode, int* point) {
    // The dialog's flag has the opposite sense, hence the negation.
    CSelectPhaseDlg dlg(&theApp.m_model, !pointMode, nullptr);
    const int result = static_cast<int>(dlg.DoModal());
    // The point is written whatever way the dialog ended, so a caller has to test the returned
    // code before using it. Outside point mode the caller's variable stays untouched.
    if (pointMode && point) *point = dlg.m_chosenPoint;
    return result;
}
