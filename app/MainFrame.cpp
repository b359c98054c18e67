/*
 * Creates the main window's status bar and decides which items of the main menu are enabled.
 * UpdateResultMenus is the centre: it sets the Results popup and, when there are results, has the
 * concentration and hydraulics items set from the kind of run the model records. Items are
 * addressed by command id or by position, so the positions used here must follow the menu's
 * layout.
 */
#include "app/MainFrame.h"

#include "app/KelmoraApp.h"
#include "app/PhaseFrame.h"
#include "app/PlanFrame.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LinerType.h"
#include "model/ResultSeries.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"

namespace {

const UINT kIndicators[] = {0, 0, 0};
// Visible plan area, mouse position in metres, object under the mouse.
const int kPaneWidths[] = {0, 200, 260};

bool IsMaximised(const CWnd* frame) { return frame && frame->m_hWnd && (frame->GetStyle() & WS_MAXIMIZE); }

}  // namespace

// With automatic enabling the framework would set each item by whether its command has a handler
// and overrule the states given here.
CMainFrame::CMainFrame() { m_bAutoMenuEnable = FALSE; }

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIFrameWnd::PreCreateWindow(cs); }

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // Returning -1 makes the creation of the window fail, which ends the start in
    // CKelmoraApp::StartUp.
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, 3))
        return -1;
    // The loop starts at 1, so pane 0 keeps the width it was created with and its entry in
    // kPaneWidths is not used.
    for (int i = 1; i < 3; ++i) m_wndStatusBar.SetPaneWidth(i, kPaneWidths[i]);
    return 0;
}

void CMainFrame::OnClose() { CFrameWnd::OnClose(); }

void CMainFrame::SetStatusText(int pane, const char* text) { m_wndStatusBar.SetPaneText(pane, text, TRUE); }

CMenu* CMainFrame::Menu() const { return CMenu::FromHandle(theApp.m_hMainMenu); }

void CMainFrame::EnableMenuCommand(UINT id, bool enable) {
    if (CMenu* menu = Menu()) menu->EnableMenuItem(id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    if (CWnd* main = AfxGetMainWnd()) main->DrawMenuBar();
}

int CMainFrame::ResultsPopupPosition() const {
    // Worked out anew for each use, because maximising or restoring a view moves the popup between
    // positions 6 and 7.
    if (IsMaximised(theApp.m_pPlanFrame) || IsMaximised(theApp.m_pPhaseFrame)) return kResultsPopup + 1;
    return kResultsPopup;
}

void CMainFrame::UpdateResultMenus(bool resultsAvailable) {
    CMenu* menu = Menu();
    if (!menu) return;
    const UINT results = static_cast<UINT>(ResultsPopupPosition());
    menu->EnableMenuItem(results, MF_BYPOSITION | (resultsAvailable ? MF_ENABLED : MF_GRAYED));
    // Without results the items inside the popup keep their last state, which is out of reach
    // while the popup itself is grey.
    if (resultsAvailable) {
        const CLandfillModel& model = theApp.m_model;
        // Concentrations exist only after a run that carries contaminants, so this gates their
        // popup items and exports.
        const bool full = CarriesContaminants(model.m_runKind);
        UpdateConcentrationMenus(full);
        EnableMenuCommand(ID_STATISTICS, true);
        if (CMenu* popup = menu->GetSubMenu(static_cast<int>(results))) {
            popup->EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED);
            popup->EnableMenuItem(2, MF_BYPOSITION | (full ? MF_ENABLED : MF_GRAYED));
        }
        UpdateHydraulicsMenus(model.m_runKind);
        if (CMenu* popup = menu->GetSubMenu(static_cast<int>(results)))
            popup->EnableMenuItem(4, MF_BYPOSITION | MF_ENABLED);
        EnableMenuCommand(ID_EXPORT_CONC_LINER, full);
        EnableMenuCommand(ID_EXPORT_CONC_UNSATURATED, full);
        EnableMenuCommand(ID_EXPORT_CONC_VERTICAL, full && model.m_hasVerticalPathway);
    }
    // Done in both cases. Each call also redraws the menu bar, which makes the popup's new state
    // above visible.
    EnableMenuCommand(ID_PRINT_RESULTS, resultsAvailable);
    EnableMenuCommand(ID_SAVE_RESULTS, resultsAvailable);
}

void CMainFrame::UpdateConcentrationMenus(bool enable) {
    CMenu* menu = Menu();
    if (!menu) return;
    if (CMenu* popup = menu->GetSubMenu(ResultsPopupPosition()))
        popup->EnableMenuItem(0, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
    const CLandfillModel& model = theApp.m_model;
    EnableMenuCommand(ID_RESULT_BASE_OF_VERTICAL, enable && model.m_hasVerticalPathway);
    // One phase whose liner has a mineral layer is enough to offer the chart for the base of the
    // liner.
    bool linerWithLayer = false;
    for (size_t i = 0; i < model.PhaseListSize(); ++i) {
        if (HasMineralLayer(model.PhaseLinerType(i))) {
            linerWithLayer = true;
            break;
        }
    }
    EnableMenuCommand(ID_RESULT_BASE_OF_LINER, enable && linerWithLayer);
}

void CMainFrame::UpdateHydraulicsMenus(RunKind kind) {
    const bool headOnly = kind == RunKind::HeadOnly;
    // Goes through the series table, so a series added there gets its state here too. After a
    // HeadOnly run the MaxHead charts are enabled and the Hydraulic ones outside the transport
    // stage are greyed; after another run it is the other way round. Transport stage series need a
    // run that carries contaminants, and series of other kinds are left alone.
    for (const ResultSeries& s : AllResultSeries()) {
        if (s.m_kind == SeriesKind::MaxHead)
            EnableMenuCommand(s.m_chartCommand, headOnly);
        else if (s.m_kind == SeriesKind::Hydraulic)
            EnableMenuCommand(s.m_chartCommand, s.m_transportStage ? CarriesContaminants(kind) : !headOnly);
    }
}

void CMainFrame::ClearPlumes() {
    CLandfillModel& model = theApp.m_model;
    // With no plume there is nothing to clear, and the plan is spared a redraw.
    if (model.m_plumeState == PlumeState::None) return;
    model.m_plumeState = PlumeState::None;
    for (auto& row : model.m_plumeGrid) row.clear();
    model.m_plumeGrid.clear();
    EnableMenuCommand(ID_PLUME_LEGEND, false);
    EnableMenuCommand(ID_REDRAW_PLUME, false);
    // Last, because the plan is painted at once and must find the plume already gone.
    theApp.RedrawPlan();
}

void CMainFrame::AskSaveResults() {
    if (AfxMessageBox(theLanguageTable.GetText(kTextMainCalculationCompleteWant), MB_YESNO | MB_ICONQUESTION) == IDYES)
        OnFileSave();
}
