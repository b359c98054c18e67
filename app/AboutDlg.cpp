/*
 * Fills the About box with texts from the language table. OnInitDialog sets the window, button and
 * group captions directly on the controls, while the other texts go into member strings that
 * UpdateData carries to the screen through DoDataExchange. The version line joins the
 * application's version text with the file time that BuildDateText reads afresh each time the box
 * opens.
 */
#include "app/AboutDlg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

#include "app/KelmoraApp.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "platform/DataExchange.h"
#include "platform/Version.h"
#include "resources/Resources.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Text(pDX, IDC_HELP_FILE, m_helpFileText);
    DDX_Text(pDX, IDC_MAKER, m_makerText);
    DDX_Text(pDX, IDC_METHOD, m_methodText);
    DDX_Text(pDX, IDC_DESCRIPTION, m_descriptionText);
    DDX_Text(pDX, IDC_SCOPE, m_scopeText);
    DDX_Text(pDX, IDC_VERSION, m_versionText);
}

CString CAboutDlg::BuildDateText() {
    // The program file as it is named here (no extension), looked for in the current folder.
    const std::string file = ProgramModuleName();
    std::time_t when = 0;
    struct statx info {};
    // A file that cannot be found gives an empty text, so the version line just ends after the
    // version.
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return CString();
    // Not every file system records a creation time; the returned mask tells whether this one did,
    // and otherwise the modification time takes its place.
    when = (info.stx_mask & STATX_BTIME) ? static_cast<std::time_t>(info.stx_btime.tv_sec)
                                         : static_cast<std::time_t>(info.stx_mtime.tv_sec);
    std::tm utc{};
    if (!gmtime_r(&when, &utc)) return CString();
    char text[64];
    // A time of 0 would give " - 1970-01-01 00:00:00"; the leading dash separates it from the
    // version text in front.
    if (std::strftime(text, sizeof text, " - %Y-%m-%d %H:%M:%S", &utc) == 0) return CString();
    return CString(text);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_ok.SetWindowText(theLanguageTable.GetText(kTextButtonOk));
    SetWindowText(theLanguageTable.GetText(kTextAboutTitle));
    SetDlgItemText(IDC_TITLE_GROUP, theLanguageTable.GetText(kTextAboutKelmora));
    m_descriptionText = theLanguageTable.GetText(kTextAboutKelmoraProbabilisticAssessment);
    m_scopeText = theLanguageTable.GetText(kTextAboutPhasesBarriersUnsaturated);
    m_methodText = theLanguageTable.GetText(kTextAboutMonteCarloDeterministic);
    m_makerText = theLanguageTable.GetText(kTextAboutMadeHalvorne);
    m_helpFileText = theLanguageTable.GetText(kTextAboutHelpFile);
    m_versionText = FormatText("%s%s", theApp.GetVersionText(false, true), BuildDateText().str());
    // FALSE copies from the members to the controls, so this has to come after the assignments.
    UpdateData(FALSE);
    return TRUE;
}
