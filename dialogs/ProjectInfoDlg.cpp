/*
 * Edits the four project texts on a copy of the model's array, which is taken when the dialog
 * opens and assigned back as a whole in Apply. Cancelling therefore leaves the model's texts
 * alone.
 */
#include "dialogs/ProjectInfoDlg.h"

#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

using Dlg = CProjectInfoDlg;
// The edit of each project text, in the order of the model's texts.
constexpr int kEdits[4] = {Dlg::IDC_TITLE, Dlg::IDC_SITE_NAME, Dlg::IDC_AUTHOR, Dlg::IDC_NOTES};

constexpr CInputDialog::Label kLabels[] = {
    {Dlg::IDC_TITLE_GROUP, kTextProjectTitle},        {Dlg::IDC_SITE_GROUP, kTextProjectSite},
    {Dlg::IDC_SITE_NAME_LABEL, kTextProjectSiteName}, {Dlg::IDC_AUTHOR_LABEL, kTextProjectPrepared},
    {Dlg::IDC_NOTES_GROUP, kTextProjectNotes},
};

}  // namespace

// No Help button; F1 opens the help.
CProjectInfoDlg::CProjectInfoDlg(CLandfillModel* model, CWnd* pParent)
    : CInputDialog(IDD_PROJECT_INFO, pParent, kHelpContext), m_model(model) {
    SetCaption(kTextProjectInfoTitle);
    SetLabels(kLabels);
}

void CProjectInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    // One index picks both the edit and the text, so kEdits must have an entry for each element of
    // m_texts.
    for (size_t i = 0; i < m_texts.size(); ++i) DDX_Text(pDX, kEdits[i], m_texts[i]);
}

BOOL CProjectInfoDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();
    m_texts = m_model->m_projectInfo;
    UpdateData(FALSE);
    return TRUE;
}

bool CProjectInfoDlg::Apply() {
    // The texts are stored together or, when the controls cannot be read, not at all.
    if (!UpdateData(TRUE)) return false;
    m_model->m_projectInfo = m_texts;
    return true;
}
