// The main menu's commands: messages, dialogs on the model, runs and printing.
#include "app/KelmoraApp.h"
#include "app/LanguageDlg.h"
#include "app/MainFrame.h"
#include "app/PhaseFrame.h"
#include "app/PlanFrame.h"
#include "app/PrintFrame.h"
#include "app/RunProgressDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/PerimeterDlg.h"
#include "dialogs/PhaseDlg.h"
#include "dialogs/PreferencesDlg.h"
#include "dialogs/ProjectInfoDlg.h"
#include "dialogs/ReceptorDlg.h"
#include "dialogs/TimeslicesDlg.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/PhasePlacement.h"
#include "model/ResultSeries.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"
#include "results/PlumeDlg.h"
#include "results/PlumeLegendDlg.h"
#include "results/PrintResultsDlg.h"
#include "results/ResultsChartDlg.h"
#include "results/StatisticsDlg.h"

// The map by hand rather than by BEGIN_MESSAGE_MAP, so that the chart of every result series
// is routed from the series table.
const MessageMap* CMainFrame::GetMessageMap() const { return &ThisMessageMap(); }

// The map is built once, at the first call, so the series table is read then. Commands without an
// entry here go on to the map of CMDIFrameWnd.
const MessageMap& CMainFrame::ThisMessageMap() {
    static const MessageMap map(&CMDIFrameWnd::ThisMessageMap(), MessageEntries());
    return map;
}

std::vector<MessageEntry> CMainFrame::MessageEntries() {
    std::vector<MessageEntry> entries = FixedMessageEntries();
    // Each chart command is entered as a range of one id, because a range handler is given the id
    // and a plain command handler is not. OnResultChart needs it to tell the series apart.
    for (const ResultSeries& s : AllResultSeries())
        entries.push_back(::msgmap::ControlRange<CMainFrame>(WM_COMMAND, 0, s.m_chartCommand, s.m_chartCommand,
                                                             &CMainFrame::OnResultChart));
    return entries;
}

// OnCreate and OnClose are not virtual here; the window messages reach them only through their
// entries in this list. A new menu command needs an entry as well, unless it is a chart command
// from the series table.
std::vector<MessageEntry> CMainFrame::FixedMessageEntries() {
    using ThisClass = CMainFrame;
    // clang-format off
    return {
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND(ID_FILE_OPEN, &CMainFrame::OnFileOpen)
    ON_COMMAND(ID_LOAD_RESULTS, &CMainFrame::OnFileOpen)
    ON_COMMAND(ID_FILE_SAVE, &CMainFrame::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CMainFrame::OnFileSave)
    ON_COMMAND(ID_SAVE_RESULTS, &CMainFrame::OnFileSave)
    ON_COMMAND(ID_PRINT_MODEL, &CMainFrame::OnPrintModel)
    ON_COMMAND(ID_PRINT_RESULTS, &CMainFrame::OnPrintResults)
    ON_COMMAND(ID_RESIZE_PERIMETER, &CMainFrame::OnResizePerimeter)
    ON_COMMAND(ID_LANGUAGE, &CMainFrame::OnLanguage)
    ON_COMMAND(ID_VIEW_JUSTIFICATION, &CMainFrame::OnViewJustification)
    ON_COMMAND(ID_NEW_PHASE, &CMainFrame::OnNewPhase)
    ON_COMMAND(ID_EDIT_PHASE, &CMainFrame::OnEditPhase)
    ON_COMMAND(ID_DELETE_PHASE, &CMainFrame::OnDeletePhase)
    ON_COMMAND(ID_LOCATE_PHASE, &CMainFrame::OnLocatePhase)
    ON_COMMAND(ID_EDIT_RECEPTOR_POINT, &CMainFrame::OnEditReceptorPoint)
    ON_COMMAND(ID_LOCATE_RECEPTOR_POINT, &CMainFrame::OnLocateReceptorPoint)
    ON_COMMAND(ID_CALC_HEAD, &CMainFrame::OnCalcHead)
    ON_COMMAND(ID_CALC_HYDRAULICS, &CMainFrame::OnCalcHydraulics)
    ON_COMMAND(ID_RUN, &CMainFrame::OnRun)
    ON_COMMAND(ID_CONTAMINANT_PLUMES, &CMainFrame::OnContaminantPlumes)
    ON_COMMAND(ID_PLUME_LEGEND, &CMainFrame::OnPlumeLegend)
    ON_COMMAND(ID_REDRAW_PLUME, &CMainFrame::OnRedrawPlume)
    ON_COMMAND(ID_STATISTICS, &CMainFrame::OnStatistics)
    ON_COMMAND(ID_EXPORT_LEAKAGE_VOLUMES, &CMainFrame::OnExportLeakageVolumes)
    ON_COMMAND(ID_EXPORT_CONC_LINER, &CMainFrame::OnExportConcLiner)
    ON_COMMAND(ID_EXPORT_CONC_UNSATURATED, &CMainFrame::OnExportConcUnsaturated)
    ON_COMMAND(ID_EXPORT_CONC_VERTICAL, &CMainFrame::OnExportConcVertical)
    ON_COMMAND(ID_PROJECT_INFO, &CMainFrame::OnProjectInfo)
    ON_COMMAND(ID_CHOOSE_TIMESLICES, &CMainFrame::OnChooseTimeslices)
    ON_COMMAND(ID_PREFERENCES, &CMainFrame::OnPreferences)
    ON_COMMAND(ID_PLAN_VIEW, &CMainFrame::OnPlanView)
    ON_COMMAND(ID_SOURCE_VIEW, &CMainFrame::OnSourceView)
    };
    // clang-format on
}

// ---- commands that only say so ----

void CMainFrame::OnFileOpen() { AfxMessageBox(theLanguageTable.GetText(kTextMainKelmoraOpensOnly), MB_OK); }
void CMainFrame::OnFileSave() { AfxMessageBox(theLanguageTable.GetText(kTextMainKelmoraDoesNot), MB_OK); }
void CMainFrame::OnNewPhase() { AfxMessageBox(theLanguageTable.GetText(kTextMainNewPhasesCannot), MB_OK); }
void CMainFrame::OnDeletePhase() { AfxMessageBox(theLanguageTable.GetText(kTextMainPhasesCannotDeleted), MB_OK); }
void CMainFrame::OnExportLeakageVolumes() { ShowExportMessage(0); }
void CMainFrame::OnExportConcLiner() { ShowExportMessage(1); }
void CMainFrame::OnExportConcUnsaturated() { ShowExportMessage(2); }
void CMainFrame::OnExportConcVertical() { ShowExportMessage(3); }
void CMainFrame::ShowExportMessage(int) {
    AfxMessageBox(theLanguageTable.GetText(kTextMainResultsCannotExported), MB_OK);
}

// ---- dialogs ----

void CMainFrame::OnLanguage() {
    // The dialog loads and stores the language itself, so its result is not needed. Dialogs opened
    // later fetch their texts from the newly loaded table.
    CLanguageDlg dlg(nullptr);
    dlg.DoModal();
}

// ---- windows ----

void CMainFrame::OnPlanView() {
    // The pointer is null until the start has created the frame and again after DestroyWindows.
    if (theApp.m_pPlanFrame) theApp.m_pPlanFrame->BringWindowToTop();
}

void CMainFrame::OnSourceView() {
    if (theApp.m_pPhaseFrame) theApp.m_pPhaseFrame->BringWindowToTop();
    // Repaints the main window before the command returns.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Both act on a plume that is drawn, whatever way the command came.
void CMainFrame::OnRedrawPlume() {
    if (theApp.m_model.m_plumeState == PlumeState::Done) theApp.RedrawPlan();
}

// ---- runs ----

bool CMainFrame::RunInDialog(RunKind kind) {
    // The run takes place while the dialog is open, so this call returns only when it has ended.
    // Callers check the model with ValidateForRun first; nothing is checked here.
    CRunProgressDlg dlg(kind, nullptr);
    return dlg.DoModal() == IDOK;
}

void CMainFrame::UpdatePlumeMenus() {
    // Read from the model rather than passed in, so this can be called after a run of any outcome
    // or after a reset. A state other than Done, such as the None that ClearPlumes leaves, greys
    // both commands.
    const bool plume = theApp.m_model.m_plumeState == PlumeState::Done;
    EnableMenuCommand(ID_PLUME_LEGEND, plume);
    EnableMenuCommand(ID_REDRAW_PLUME, plume);
}

void CMainFrame::OnRun() {
    CLandfillModel& model = theApp.m_model;
    const RunKind kind = model.m_deterministicRun ? RunKind::Deterministic : RunKind::MonteCarlo;
    // Checked before anything is cleared, so a refused model keeps its plume and its menu states.
    if (!model.ValidateForRun(kind)) return;
    // The run replaces the plume, which must not stay on the plan meanwhile.
    ClearPlumes();
    // The run ends before UpdateResultMenus starts, which matters because that method reads the
    // kind of run from the model. A run that did not complete greys the results even when an
    // earlier one had enabled them.
    UpdateResultMenus(RunInDialog(kind));
    UpdatePlumeMenus();
}

void CMainFrame::OnCalcHead() {
    // In deterministic mode the message is the only effect; the plume, the results and the menus
    // stay as they are.
    if (theApp.m_model.m_deterministicRun) {
        AfxMessageBox(theLanguageTable.GetText(kTextCheckLeachateHeadCannot), MB_OK);
        return;
    }
    RunWaterBalance(RunKind::HeadOnly);
}

void CMainFrame::OnCalcHydraulics() { RunWaterBalance(RunKind::HydraulicsOnly); }

// Such a run leaves no plume to show, whatever its outcome; a completed one offers to save its
// results.
void CMainFrame::RunWaterBalance(RunKind kind) {
    // As in OnRun, the check comes first so that a refusal leaves the plume and the menus alone.
    if (!theApp.m_model.ValidateForRun(kind)) return;
    ClearPlumes();
    const bool completed = RunInDialog(kind);
    // The menus are set before the question below, which holds everything up until the user
    // answers.
    UpdateResultMenus(completed);
    if (completed) AskSaveResults();
    UpdatePlumeMenus();
}

void CMainFrame::OnContaminantPlumes() {
    CLandfillModel& model = theApp.m_model;
    // PlumeGrid is validated as a kind of its own, before the settings are shown, so the user does
    // not fill them in for a model that cannot run.
    if (!model.ValidateForRun(RunKind::PlumeGrid)) return;
    CPlumeDlg settings(&model, nullptr);
    if (settings.DoModal() == IDOK) {
        // The result is not used: UpdatePlumeMenus reads from the model whether there is a
        // finished plume. Unlike the other runs, this one leaves the result menus as they were.
        RunInDialog(RunKind::PlumeGrid);
        // A stopped plume run keeps the part that was calculated.
        theApp.RedrawPlan();
    } else {
        // Cancelling the settings also takes away a plume drawn earlier.
        ClearPlumes();
    }
    UpdatePlumeMenus();
}

// ---- printing ----

void CMainFrame::OnPrintModel() {
    // 0 selects the model and 1, in OnPrintResults, the results. It is set before the preview
    // command is posted, since that command is handled later.
    theApp.m_model.m_printSelection = 0;
    StartPrintPreview();
}

void CMainFrame::OnPrintResults() {
    CPrintResultsDlg dlg(&theApp.m_model, nullptr);
    // Cancelling leaves the earlier print selection in place.
    if (dlg.DoModal() != IDOK) return;
    theApp.m_model.m_printSelection = 1;
    StartPrintPreview();
}

// The preview runs in a print frame of its own, which its end closes again.
void CMainFrame::StartPrintPreview() {
    // A print frame that is still there is used again, so there is at most one. If it cannot be
    // created the pointer stays null and no preview is started.
    if (!theApp.m_pPrintFrame) {
        theApp.m_pPrintFrame = dynamic_cast<CPrintFrame*>(
            CreateNewChild(RUNTIME_CLASS(CPrintFrame), IDR_MAINFRAME, theApp.m_hMainMenu, theApp.m_hAccel));
        if (theApp.m_pPrintFrame) ApplyProgramIcon(*theApp.m_pPrintFrame);
    }
    // Posted rather than sent, so the preview begins from the message loop after the present menu
    // command has returned.
    if (theApp.m_pPrintFrame) PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
}

// ---- dialogs on the model (each opens its dialog once that is part of the program) ----

void CMainFrame::AcceptEdit(INT_PTR dialogResult) {
    // Both tests are needed: Cancel counts as no edit even when the model was changed earlier, and
    // OK without a difference from the file leaves Save and the results alone.
    if (dialogResult != IDOK || !theApp.m_model.IsModified()) return;
    EnableMenuCommand(ID_FILE_SAVE, true);
    UpdateResultMenus(false);
}

void CMainFrame::OnResizePerimeter() {
    CPerimeterDlg dlg(&theApp.m_model, false, nullptr);
    dlg.DoModal();
}

// Every group of the model and of every phase; accepted texts count as an edit of the model.
void CMainFrame::OnViewJustification() {
    CJustificationDlg dlg(&theApp.m_model, nullptr, JustificationGroups::kAllModelGroups,
                          JustificationGroups::kAllPhaseGroups, nullptr);
    AcceptEdit(dlg.DoModal());
}

// Edit Phase and Locate Phase work on the phase the chooser made current; without phases
// there is nothing to choose.
bool CMainFrame::ChooseCurrentPhase() {
    CLandfillModel& model = theApp.m_model;
    if (model.PhaseListSize() == 0 || !model.SelectCurrentPhase()) return false;
    // Callers use m_currentPhase as an index straight after this, so the range is tested here. A
    // value of -1 would turn into a huge index in the cast to size_t.
    return model.m_currentPhase >= 0 && model.m_currentPhase < static_cast<int>(model.PhaseListSize());
}

void CMainFrame::OnEditPhase() {
    if (!ChooseCurrentPhase()) return;
    CPhaseDlg dlg(&theApp.m_model, false, nullptr);
    AcceptEdit(dlg.DoModal());
}

void CMainFrame::OnLocatePhase() {
    if (!ChooseCurrentPhase()) return;
    CLandfillModel& model = theApp.m_model;
    // The index needs no further test, as ChooseCurrentPhase has just confirmed it.
    const CPhasePlacement& phase = model.PhasePlacement(static_cast<size_t>(model.m_currentPhase));
    double x = 0, y = 0;
    phase.GetPosition(&x, &y);
    // The phase's own lengths go along as the extent to show; a receptor point below passes the
    // width and height of the view instead.
    model.CentrePlanOn(x, y, phase.m_lengthX, phase.m_lengthY);
}

void CMainFrame::OnEditReceptorPoint() {
    // Like the other edit dialogs, this one works on the application's model and leaves its result
    // to AcceptEdit, so a cancelled dialog changes no menu state.
    CReceptorDlg dlg(&theApp.m_model, nullptr);
    AcceptEdit(dlg.DoModal());
}

void CMainFrame::OnLocateReceptorPoint() {
    CLandfillModel& model = theApp.m_model;
    const int index = model.ChoosePlanPoint();
    // A negative index or one past the end finishes the command without moving the plan. The test
    // must stay in front of the cast to size_t below.
    if (index < 0 || index >= static_cast<int>(model.m_planPoints.size())) return;
    double x = 0, y = 0;
    model.m_planPoints[static_cast<size_t>(index)].GetPosition(x, y);
    model.CentrePlanOn(x, y, model.m_viewWidth, model.m_viewHeight);
}
void CMainFrame::OnPlumeLegend() {
    if (theApp.m_model.m_plumeState != PlumeState::Done) return;
    CPlumeLegendDlg dlg(&theApp.m_model, nullptr);
    dlg.DoModal();
}

void CMainFrame::OnStatistics() {
    // The result does not go to AcceptEdit, so closing this dialog leaves Save and the result
    // menus as they are.
    CStatisticsDlg dlg(&theApp.m_model, nullptr);
    dlg.DoModal();
}

void CMainFrame::OnProjectInfo() {
    CProjectInfoDlg dlg(&theApp.m_model, nullptr);
    AcceptEdit(dlg.DoModal());
}

void CMainFrame::OnChooseTimeslices() {
    CTimeslicesDlg dlg(&theApp.m_model, nullptr);
    AcceptEdit(dlg.DoModal());
}

void CMainFrame::OnPreferences() {
    CPreferencesDlg dlg(&theApp.m_model, nullptr);
    AcceptEdit(dlg.DoModal());
}

// ---- result charts: the chart dialog with the command's id ----

void CMainFrame::OnResultChart(UINT id) {
    // One handler serves the chart commands that MessageEntries took from the series table; the id
    // tells the dialog which series to show.
    CResultsChartDlg dlg(&theApp.m_model, id, nullptr);
    dlg.DoModal();
}
