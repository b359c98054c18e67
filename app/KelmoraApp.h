#pragma once
// The application object: owns the one model, the shared main menu, the program version and
// the two permanent view frames; starts the program and handles File New and About.
#include <string>

#include "app/AppHost.h"
#include "app/MenuText.h"
#include "app/PlanWndOwner.h"
#include "base/CString.h"
#include "model/LandfillModel.h"
#include "platform/WinApp.h"

class CMainFrame;
class CPlanFrame;
class CPhaseFrame;
class CPrintFrame;

class CKelmoraApp : public CWinApp, public CPlanWndOwner {
public:
    CKelmoraApp();
    ~CKelmoraApp() override;

    HMENU m_hMainMenu = nullptr;
    HACCEL m_hAccel = nullptr;
    CLandfillModel m_model;
    int m_versionMajor = 0;
    int m_versionMinor = 0;
    int m_versionBuild = 0;
    CPlanFrame* m_pPlanFrame = nullptr;
    CPhaseFrame* m_pPhaseFrame = nullptr;
    CPrintFrame* m_pPrintFrame = nullptr;
    CString m_programFolder;

    BOOL InitInstance() override;
    int ExitInstance() override;

    void TranslateMainMenu();
    void ReadProgramVersion();
    std::string GetVersionText(bool longPrefix, bool withBuild) const;

    void OnFileNew();
    void OnAppAbout();
    void OnOpenRecentFile(UINT id);
    void OnAppExit();

    // The main window, or null before it exists.
    CMainFrame* MainFrame() const override;
    CLandfillModel& Model() override { return m_model; }
    HMENU MainMenu() const override { return m_hMainMenu; }
    // Save greyed, Save As and Print Model enabled, no results.
    void ApplyNewModelMenuState();
    // Redraws the plan frame now.
    void RedrawPlan();
    // The view frames' titles (the model's path) and the main window's ("Kelmora" and version).
    void SetWindowTitles() override;
    // Destroys the windows and the main menu (a failed start, and tests).
    void DestroyWindows();

    DECLARE_MESSAGE_MAP()

private:
    BOOL StartUp();
    CAppHost m_host;
    std::string m_helpFile;
};

extern CKelmoraApp theApp;
