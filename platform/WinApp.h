#pragma once
// The application object and the program's entry: main() creates the Qt application, makes
// numbers locale-independent, runs InitInstance and the event loop.
#include <string>

#include "base/CString.h"
#include "platform/CmdTarget.h"

class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    // Without a name the title comes from resource string AFX_IDS_APP_TITLE, else the program's file name.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    void SetRegistryKey(const char* lpszRegistryKey) { m_registryKey = lpszRegistryKey ? lpszRegistryKey : ""; }
    void LoadStdProfileSettings(UINT = 4) {}
    void Enable3dControls() {}
    void OnHelpFinder() {}
    // File > Print Setup: the page set-up of later prints and previews.
    void OnFilePrintSetup();

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName = nullptr;
    const char* m_pszExeName = nullptr;
    const char* m_pszHelpFilePath = nullptr;
    const char* m_pszRegistryKey = nullptr;

    // Runs the program: InitInstance, the event loop while it returned TRUE, ExitInstance.
    int Run(int argc, char** argv);

private:
    void FillNames();
    std::string m_appName, m_exeName, m_helpPath, m_registryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();
inline void AfxEnableControlContainer() {}

// The program's main(): one application object must exist (a global of a CWinApp class).
// Returns non-zero when InitInstance fails.
int AfxWinMain(int argc, char** argv);

// The program's resource strings (string table), by id.
void RegisterResourceStrings(std::initializer_list<std::pair<const UINT, const char*>> strings);
bool LoadResourceString(UINT id, CString& text);

// Takes and dispatches the events pending at this moment, without waiting; the long
// calculations call it between their steps so that the window stays responsive.
void PumpMessages();
