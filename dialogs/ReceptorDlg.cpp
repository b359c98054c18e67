/*
 * Edits the first plan point of the model through member copies of its name and position.
 * OnInitDialog fills them and OnOK writes them back, each looking the point up in the model anew.
 * The model stays unchanged until OK.
 */
#include "dialogs/ReceptorDlg.h"

#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

CReceptorDlg::CReceptorDlg(CLandfillModel* model, CWnd* pParent) : CDialog(IDD_RECEPTOR, pParent), m_model(model) {}

void CReceptorDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Text(pDX, IDC_X, m_x);
    DDX_Text(pDX, IDC_Y, m_y);
}

BOOL CReceptorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A model without plan points has no receptor to edit.
    if (m_model->m_planPoints.empty()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    const CPlanPoint& receptor = m_model->m_planPoints.front();
    SetDlgItemText(IDOK, theLanguageTable.GetText(kTextButtonOk));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(kTextButtonCancel));
    // The title takes the name as it was on opening; typing a new one does not alter it.
    SetWindowText(FormatText(theLanguageTable.GetText(kTextReceptorTitle), receptor.m_name).c_str());
    SetDlgItemText(IDC_NAME_LABEL, theLanguageTable.GetText(kTextReceptorName));
    SetDlgItemText(IDC_POSITION_LABEL, theLanguageTable.GetText(kTextReceptorPosition));
    SetDlgItemText(IDC_X_LABEL, theLanguageTable.GetText(kTextReceptorX));
    SetDlgItemText(IDC_Y_LABEL, theLanguageTable.GetText(kTextReceptorY));
    m_name = receptor.m_name;
    receptor.GetPosition(m_x, m_y);
    UpdateData(FALSE);
    return TRUE;
}

void CReceptorDlg::OnOK() {
    // A field that cannot be read keeps the dialog open and the receptor unchanged.
    if (m_model->m_planPoints.empty() || !UpdateData(TRUE)) return;
    CLandfillModel& model = *m_model;
    CPlanPoint& receptor = model.m_planPoints.front();
    receptor.m_name = m_name;
    receptor.MoveTo(model, m_x, m_y, true, false, true);
    // Called last, once both the name and the position are in the model.
    model.Host().RefreshPlanGeometry();
    EndDialog(IDOK);
}
