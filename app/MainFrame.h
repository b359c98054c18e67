#pragma once
// The MDI main window: status bar, the commands of the main menu that are no view commands,
// and every enabled or greyed state of the shared main menu. The layer never changes a menu
// state by itself, so each item keeps the state the program last gave it.
#include "model/RunKind.h"
#include "platform/Controls.h"
#include "platform/MdiFrame.h"
#include "resources/CommandIds.h"

class CMenu;

class CMainFrame : public CMDIFrameWnd {
public:
    static constexpr int kResultsPopup = 6;

    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();

    void SetStatusText(int pane, const char* text);
    CStatusBar* GetStatusBar() { return &m_wndStatusBar; }

    void EnableMenuCommand(UINT id, bool enable);
    void UpdateResultMenus(bool resultsAvailable);
    void UpdateConcentrationMenus(bool enable);
    void UpdateHydraulicsMenus(RunKind kind);
    void ClearPlumes();
    // Plume Legend and Redraw Plume while a whole plume is drawn.
    void UpdatePlumeMenus();
    void AskSaveResults();
    // Position of the Results popup in the menu bar: one further while a view frame is
    // maximised, since its system menu then comes first.
    int ResultsPopupPosition() const;
    // After an edit dialog: when it ended with OK and the model now differs from its file, Save
    // is enabled and the results are greyed (they stay in memory until the next run).
    void AcceptEdit(INT_PTR dialogResult);

    // Commands.
    void OnFileOpen();
    void OnFileSave();
    void OnPrintModel();
    void OnPrintResults();
    void StartPrintPreview();
    void OnResizePerimeter();
    void OnLanguage();
    void OnViewJustification();
    void OnNewPhase();
    void OnEditPhase();
    void OnDeletePhase();
    void OnLocatePhase();
    void OnEditReceptorPoint();
    void OnLocateReceptorPoint();
    void OnCalcHead();
    void OnCalcHydraulics();
    void OnRun();
    void OnContaminantPlumes();
    void OnPlumeLegend();
    void OnRedrawPlume();
    void OnStatistics();
    void OnExportLeakageVolumes();
    void OnExportConcLiner();
    void OnExportConcUnsaturated();
    void OnExportConcVertical();
    void ShowExportMessage(int kind);
    void OnProjectInfo();
    void OnChooseTimeslices();
    void OnPreferences();
    void OnPlanView();
    void OnSourceView();
    // The chart of the result series whose command id is.
    void OnResultChart(UINT id);

    static const MessageMap& ThisMessageMap();
    const MessageMap* GetMessageMap() const override;

private:
    static std::vector<MessageEntry> MessageEntries();
    static std::vector<MessageEntry> FixedMessageEntries();
    // The run of that kind in the run dialog; true when it completed.
    bool RunInDialog(RunKind kind);
    // Calculate Head and Calculate Hydraulics once the command's own test passed.
    void RunWaterBalance(RunKind kind);
    bool ChooseCurrentPhase();
    CMenu* Menu() const;

    CStatusBar m_wndStatusBar;
};
