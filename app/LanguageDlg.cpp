#include "app/LanguageDlg.h"

#include <vector>

#include "app/UserPreference.h"
#include "base/Exception.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"

CLanguageDlg::CLanguageDlg(CWnd* pParent) : CDialog(IDD_LANGUAGE, pParent) {}

void CLanguageDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_LANGUAGES, m_languages);
}

BOOL CLanguageDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(theLanguageTable.GetText(kTextLanguageTitle));
    m_ok.SetWindowText(theLanguageTable.GetText(kTextButtonOk));
    m_cancel.SetWindowText(theLanguageTable.GetText(kTextButtonCancel));

    std::vector<std::string> names;
    try {
        theLanguageTable.GetLanguages(names);
    } catch (const _Exception& e) {
        if (e.show) AfxMessageBox(e.message.c_str(), MB_OK);
    }
    // Each name goes to the top, so the list runs in the reverse order of langs.txt.
    for (const std::string& name : names) m_languages.InsertString(0, name.c_str());
    m_languages.SelectString(0, theLanguageTable.GetLanguageName().c_str());
    UpdateData(FALSE);
    return TRUE;
}

void CLanguageDlg::OnOK() {
    UpdateData(TRUE);
    CString chosen;
    m_languages.GetWindowText(chosen);
    m_chosenName = chosen.str();
    // With nothing listed there is nothing to choose; loading "" would fall back to English
    // under an empty name and store that name.
    if (!m_chosenName.empty()) {
        try {
            if (theLanguageTable.Load(m_chosenName)) SetUserPreference("Settings", "Language", m_chosenName);
        } catch (const _Exception& e) {
            if (e.show) AfxMessageBox(e.message.c_str(), MB_OK);
        }
    }
    EndDialog(IDOK);
}
