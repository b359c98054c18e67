/*
 * Starts the program, keeps the frames in step with the one model and takes the windows down
 * again. StartUp works in a fixed order: the language, the main frame, the version, the menu, the
 * view frames and last the model they show. A step that fails returns FALSE or throws, and
 * InitInstance then calls DestroyWindows, which copes with a start broken off at any of these
 * points. File New ends with the same refresh of tabs, plan, menu states and titles as the start.
 */
#include "app/KelmoraApp.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/PhaseFrame.h"
#include "app/PlanFrame.h"
#include "app/UserPreference.h"
#include "base/ProgramFolder.h"
#include "dialogs/NewModelWizard.h"
#include "dialogs/OpenModel.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/DefaultJustifications.h"
#include "model/Distribution.h"
#include "platform/FileDialog.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Version.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "results/ReportPrinter.h"

// Constructed during static initialisation, before main, so the constructor only registers
// resources and links objects to each other; creating windows waits for InitInstance.
CKelmoraApp theApp;

BEGIN_MESSAGE_MAP(CKelmoraApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CKelmoraApp::OnFileNew)
    ON_COMMAND(ID_APP_ABOUT, &CKelmoraApp::OnAppAbout)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CKelmoraApp::OnOpenRecentFile)
    ON_COMMAND(ID_HELP_INDEX, &CWinApp::OnHelpFinder)
    ON_COMMAND(ID_HELP_FINDER, &CWinApp::OnHelpFinder)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelpFinder)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
    ON_COMMAND(ID_APP_EXIT, &CKelmoraApp::OnAppExit)
END_MESSAGE_MAP()

CKelmoraApp::CKelmoraApp() : CWinApp(nullptr) {
    RegisterProgramResources();
    m_model.SetHost(&m_host);
    SetOpenModel(&m_model);
    CPlanWnd::SetOwner(this);
}

CKelmoraApp::~CKelmoraApp() {
    // The destructor's body runs before the members are destroyed, so the outside pointers to this
    // object and its model are cleared while both still exist.
    CPlanWnd::SetOwner(nullptr);
    SetOpenModel(nullptr);
    m_model.SetHost(nullptr);
}

// The cast also gives null when the main window is of another class, so callers need only the one
// test.
CMainFrame* CKelmoraApp::MainFrame() const { return dynamic_cast<CMainFrame*>(m_pMainWnd); }

BOOL CKelmoraApp::InitInstance() {
    // A text missing from the language ends the start as a missing language file does.
    try {
        if (StartUp()) return TRUE;
    } catch (const _Exception& e) {
        // Without show the start ends with no message.
        if (e.show) AfxMessageBox(e.message.c_str(), MB_OK);
    } catch (const std::exception& e) {
        AfxMessageBox(e.what(), MB_OK);
    }
    // Reached after a FALSE from StartUp as well as after an exception, so whatever was already
    // created is removed in one place.
    DestroyWindows();
    return FALSE;
}

BOOL CKelmoraApp::StartUp() {
    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey(kMakerKey);
    LoadStdProfileSettings(4);

    std::string language = "English";
    try {
        GetUserPreference("Settings", "Language", language);
    } catch (...) {
        // An unreadable preference must not stop the start. The name is set again because the call
        // may have changed it before it threw.
        language = "English";
    }
    try {
        theLanguageTable.Load(language);
    } catch (const _Exception& e) {
        if (e.show) AfxMessageBox(e.message.c_str(), MB_OK);
        return FALSE;
    }
    CDistribution::LoadMessages();
    LoadJustificationCategories();

    auto* frame = new CMainFrame;
    // Set before LoadFrame, so that MainFrame() already works while the window is being created
    // and DestroyWindows can delete the frame if LoadFrame fails.
    m_pMainWnd = frame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;

    // When no version can be read the numbers stay 0 and the start goes on.
    ReadProgramVersion();
    g_programVersion = CVersion(m_versionMajor, m_versionMinor, m_versionBuild);

    CMenu menu;
    if (!menu.LoadMenu(IDR_MAINFRAME)) return FALSE;
    // Detach keeps the menu alive when the local object goes. The same handle is given to each
    // child frame below and released in DestroyWindows.
    m_hMainMenu = menu.Detach();
    TranslateMainMenu();

    // Maximised before the model reads the size of the main window's client area.
    frame->ShowWindow(SW_SHOWNORMAL | SW_MAXIMIZE);
    frame->UpdateWindow();

    CWnd* mdiClient = CWnd::FromHandle(frame->m_hWndMDIClient);
    m_pPlanFrame = dynamic_cast<CPlanFrame*>(
        frame->CreateNewChild(RUNTIME_CLASS(CPlanFrame), IDR_MAINFRAME, m_hMainMenu, m_hAccel));
    if (!m_pPlanFrame) return FALSE;
    // A maximised child puts its system menu first in the menu bar, which
    // CMainFrame::ResultsPopupPosition allows for.
    mdiClient->SendMessage(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_pPlanFrame->m_hWnd), 0);
    ApplyProgramIcon(*m_pPlanFrame);
    m_pPhaseFrame = dynamic_cast<CPhaseFrame*>(
        frame->CreateNewChild(RUNTIME_CLASS(CPhaseFrame), IDR_MAINFRAME, m_hMainMenu, m_hAccel));
    if (!m_pPhaseFrame) return FALSE;
    ApplyProgramIcon(*m_pPhaseFrame);
    m_pPrintFrame = nullptr;

    // The program's folder, from the path the class library gives the help file (the program's
    // own name in its folder).
    const std::string help = GetProgramFolder() + "/" + ProgramModuleName() + ".hlp";
    size_t cut = help.find_last_of("/\\");
    // The separator is kept, so "/a/b/c.hlp" gives "/a/b/" and a file name can be appended as it
    // is.
    m_programFolder = cut == std::string::npos ? std::string() : help.substr(0, cut + 1);
    m_helpFile = m_programFolder.str() + "Kelmora2_5.hlp";
    // This points into m_helpFile's own buffer, so it must be set again whenever that string
    // changes.
    m_pszHelpFilePath = m_helpFile.c_str();

    if (!m_model.Load("demo.kmr", true)) return FALSE;

    // The frames were created before the model was loaded, so they are now brought up to date with
    // it.
    if (m_pPhaseFrame->m_created) m_pPhaseFrame->RefreshTabs();
    m_pPlanFrame->ModelReplaced();
    RedrawPlan();
    ApplyNewModelMenuState();
    SetWindowTitles();
    return TRUE;
}

int CKelmoraApp::ExitInstance() { return CWinApp::ExitInstance(); }

void CKelmoraApp::DestroyWindows() {
    for (CMDIChildWnd* child : {static_cast<CMDIChildWnd*>(m_pPlanFrame), static_cast<CMDIChildWnd*>(m_pPhaseFrame)})
        if (child) child->DestroyWindow();
    // Cleared so that later calls see no frames and a second call of this method has nothing left
    // to destroy.
    m_pPlanFrame = nullptr;
    m_pPhaseFrame = nullptr;
    m_pPrintFrame = nullptr;
    if (CWnd* main = m_pMainWnd) {
        // Cleared before the window goes, so that code running during its destruction finds no
        // main window through MainFrame().
        m_pMainWnd = nullptr;
        main->DestroyWindow();
        delete main;
    }
    // The frames go once their deferred deletions have run; the menu after them.
    QCoreApplication::sendPostedEvents();
    // The general call above can leave deferred deletions in the queue, so they are asked for by
    // type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_hMainMenu) {
        CMenu menu;
        // The local object takes the handle over, and its destructor frees the menu at the end of
        // the block.
        menu.Attach(m_hMainMenu);
        m_hMainMenu = nullptr;
    }
}

void CKelmoraApp::ApplyNewModelMenuState() {
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    // Save stays grey until AcceptEdit meets a changed model.
    frame->EnableMenuCommand(ID_FILE_SAVE, false);
    frame->EnableMenuCommand(ID_FILE_SAVE_AS, true);
    frame->EnableMenuCommand(ID_PRINT_MODEL, true);
    frame->EnableMenuCommand(ID_PRINT_RESULTS, false);
    frame->UpdateResultMenus(false);
    // A new model has no plume.
    frame->UpdatePlumeMenus();
}

void CKelmoraApp::RedrawPlan() {
    if (!m_pPlanFrame || !m_pPlanFrame->m_hWnd) return;
    // RDW_UPDATENOW paints before the call returns instead of waiting for the next paint message,
    // so the model must be in its final state when this is called.
    const UINT now = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
    m_pPlanFrame->RedrawWindow(nullptr, nullptr, now);
    // The plan window gets a call of its own rather than relying on the frame's redraw to reach
    // its children.
    if (m_pPlanFrame->m_planWnd.m_hWnd) m_pPlanFrame->m_planWnd.RedrawWindow(nullptr, nullptr, now);
}

void CKelmoraApp::SetWindowTitles() {
    // The file's name, as the reports' footers show it, not the path File New chose.
    const std::string name = ReportFileName(m_model.m_filePath);
    if (m_pPhaseFrame) m_pPhaseFrame->SetWindowText(name.c_str());
    if (m_pPlanFrame) m_pPlanFrame->SetWindowText(name.c_str());
    if (m_pMainWnd) m_pMainWnd->SetWindowText(FormatText("Kelmora %s", GetVersionText(true, false)).c_str());
}

void CKelmoraApp::OnFileNew() {
    const std::string filter = std::string(theLanguageTable.GetText(kTextMainKelmoraModelFiles)) + " (*.kmr)|*.kmr||";
    // FALSE selects the save form of the dialog, since the file need not exist yet, and the user
    // is asked before an existing name is taken. Nothing is written here; only the path is kept.
    CFileDialog dlg(FALSE, "kmr", m_model.m_filePath.c_str(), OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter.c_str(),
                    nullptr);
    if (dlg.DoModal() != IDOK) return;
    // A failed reset keeps the old model, which must not go on under the new name.
    if (!m_model.Reset()) return;
    m_model.m_filePath = dlg.GetPathName().str();
    // The plan is told of the new model before it is redrawn, and both happen before the wizard
    // opens, so the old model is not left showing behind it.
    if (m_pPlanFrame) m_pPlanFrame->ModelReplaced();
    RedrawPlan();
    // The reset model has no results, so their menus are greyed and the tabs show its phase
    // whether the wizard completes or not.
    CNewModelWizard wizard;
    wizard.Run(m_model);
    // The wizard may have changed the model since the first redraw, so the tabs and the plan are
    // refreshed again.
    if (m_pPhaseFrame && m_pPhaseFrame->m_created) m_pPhaseFrame->RefreshTabs();
    RedrawPlan();
    ApplyNewModelMenuState();
    SetWindowTitles();
}

void CKelmoraApp::OnAppAbout() {
    CAboutDlg dlg;
    dlg.DoModal();
}

void CKelmoraApp::OnOpenRecentFile(UINT) {}

// Exit closes the main window as its close box does, without asking.
void CKelmoraApp::OnAppExit() {
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
}
