#include "JustificationEditDlg.h"

#include "DataExchange.h"
#include "Justification.h"
#include "LanguageTable.h"
#include "Resources.h"

BEGIN_MESSAGE_MAP(CJustificationEditDlg, CDialog)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CJustificationEditDlg::CJustificationEditDlg(CJustification* record, CWnd* pParent)
    : CDialog(IDD_JUSTIFICATION_EDIT, pParent), m_record(record) {}

void CJustificationEditDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Text(pDX, IDC_TEXT, m_text);
    DDX_Text(pDX, IDC_HINT, m_hint);
}

BOOL CJustificationEditDlg::OnInitDialog() {
    if (m_record) {
        m_text = m_record->m_text;
        SetWindowText(m_record->m_name.c_str());
    }
    m_hint = theLanguageTable.GetText(219101);
    CDialog::OnInitDialog();
    m_ok.SetWindowText(theLanguageTable.GetText(200001));
    m_cancel.SetWindowText(theLanguageTable.GetText(200002));
    return TRUE;
}

void CJustificationEditDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_record) m_record->m_text = m_text.str();
    EndDialog(IDOK);
}

BOOL CJustificationEditDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}
