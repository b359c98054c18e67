#include "ProjectInfoDlg.h"

#include "DataExchange.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "Resources.h"

BEGIN_MESSAGE_MAP(CProjectInfoDlg, CDialog)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {
// The edit of each project text, in the order of the model's texts.
using Dlg = CProjectInfoDlg;
constexpr int kEdits[4] = {Dlg::IDC_TITLE, Dlg::IDC_SITE_NAME, Dlg::IDC_AUTHOR, Dlg::IDC_NOTES};
}  // namespace

CProjectInfoDlg::CProjectInfoDlg(CLandfillModel* model, CWnd* pParent)
    : CDialog(IDD_PROJECT_INFO, pParent), m_model(model) {}

void CProjectInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < m_texts.size(); ++i) DDX_Text(pDX, kEdits[i], m_texts[i]);
}

BOOL CProjectInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(theLanguageTable.GetText(221000));
    SetDlgItemText(IDOK, theLanguageTable.GetText(200001));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(200002));
    SetDlgItemText(IDC_TITLE_GROUP, theLanguageTable.GetText(221001));
    SetDlgItemText(IDC_SITE_GROUP, theLanguageTable.GetText(221002));
    SetDlgItemText(IDC_SITE_NAME_LABEL, theLanguageTable.GetText(221003));
    SetDlgItemText(IDC_AUTHOR_LABEL, theLanguageTable.GetText(221004));
    SetDlgItemText(IDC_NOTES_GROUP, theLanguageTable.GetText(221005));
    m_texts = m_model->m_projectInfo;
    UpdateData(FALSE);
    return TRUE;
}

void CProjectInfoDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_model->m_projectInfo = m_texts;
    EndDialog(IDOK);
}

BOOL CProjectInfoDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}
