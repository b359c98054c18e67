#include "platform/WinApp.h"

#include <sys/resource.h>
#include <QApplication>
#include <clocale>
#include <map>
#include <memory>

#include "base/ProgramFolder.h"
#include "platform/Fonts.h"
#include "platform/ModalInput.h"
#include "platform/PageSetupDlg.h"
#include "platform/Wnd.h"

namespace {

CWinApp* g_app = nullptr;
int g_pumpDepth = 0;

std::map<UINT, std::string>& ResourceStrings() {
    static std::map<UINT, std::string> s;
    return s;
}

std::string ExecutableName() {
    std::string path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString() : "";
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? std::string("kelmora") : name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName) {
    if (lpszAppName) m_appName = lpszAppName;
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

void CWinApp::OnFilePrintSetup() { RunPageSetup(m_pMainWnd); }

void CWinApp::FillNames() {
    m_exeName = ExecutableName();
    if (m_appName.empty()) {
        CString title;
        m_appName = LoadResourceString(AFX_IDS_APP_TITLE, title) ? title.str() : m_exeName;
    }
    m_helpPath = GetProgramFolder() + "/" + m_exeName + ".hlp";
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_pszHelpFilePath = m_helpPath.c_str();
    m_pszRegistryKey = m_registryKey.c_str();
}

int CWinApp::Run(int argc, char** argv) {
    std::unique_ptr<QApplication> own;
    if (!QCoreApplication::instance()) own = std::make_unique<QApplication>(argc, argv);
    // Numbers in texts and files are read and written the same whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    // The dialogs were laid out with Liberation Sans, whatever face the system prefers for Arial.
    RegisterProgramFonts();
    // A run keeps one spool file open per result series.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    FillNames();
    BOOL ok = FALSE;
    GuardedCall([&] { ok = InitInstance(); });
    if (!ok) {
        GuardedCall([&] { ExitInstance(); });
        return 1;
    }
    QApplication::exec();
    int code = 0;
    GuardedCall([&] { code = ExitInstance(); });
    return code;
}

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

const char* AfxGetAppName() {
    if (g_app) {
        if (!g_app->m_pszAppName) {
            // Before Run (tests): the names are taken on first use.
            static std::string name;
            CString title;
            name = LoadResourceString(AFX_IDS_APP_TITLE, title) ? title.str() : ExecutableName();
            return name.c_str();
        }
        return g_app->m_pszAppName;
    }
    static std::string fallback;
    CString title;
    fallback = LoadResourceString(AFX_IDS_APP_TITLE, title) ? title.str() : ExecutableName();
    return fallback.c_str();
}

int AfxWinMain(int argc, char** argv) {
    if (!g_app) return 1;
    return g_app->Run(argc, argv);
}

void RegisterResourceStrings(std::initializer_list<std::pair<const UINT, const char*>> strings) {
    for (const auto& s : strings) ResourceStrings()[s.first] = s.second;
}

bool LoadResourceString(UINT id, CString& text) {
    auto it = ResourceStrings().find(id);
    if (it == ResourceStrings().end()) return false;
    text = it->second;
    return true;
}

void PumpMessages() {
    // A nested call from an event that the pump itself dispatched handles nothing more.
    if (g_pumpDepth > 0 || !QCoreApplication::instance()) return;
    ++g_pumpDepth;
    // Work that keeps no window for input (the plan drawing its plume) leaves the user's events
    // queued for afterwards.
    QCoreApplication::processEvents(ModalInputBlocksAll() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    --g_pumpDepth;
}
