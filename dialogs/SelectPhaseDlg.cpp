/*
 * Fills a list with the phases or the plan points of the model and turns the chosen row back into
 * an index. In phase mode OK writes that index straight into the model's m_currentPhase. In point
 * mode it stays in m_chosenPoint for the caller to read, and the model is left as it was.
 */
#include "dialogs/SelectPhaseDlg.h"

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/PhaseIdentity.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

BEGIN_MESSAGE_MAP(CSelectPhaseDlg, CDialog)
    ON_LBN_DBLCLK(CSelectPhaseDlg::IDC_LIST, &CSelectPhaseDlg::OnDblclkList)
END_MESSAGE_MAP()

CSelectPhaseDlg::CSelectPhaseDlg(CLandfillModel* model, bool phases, CWnd* pParent)
    : CDialog(IDD_SELECT_PHASE, pParent), m_model(model), m_phases(phases) {}

void CSelectPhaseDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CSelectPhaseDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CLandfillModel& model = *m_model;
    SetDlgItemText(IDOK, theLanguageTable.GetText(kTextButtonOk));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(kTextButtonCancel));
    m_list.ResetContent();
    // The list is sorted, so each row carries its index as item datum.
    if (m_phases) {
        SetWindowText(theLanguageTable.GetText(kTextChooserPhase));
        for (size_t i = 0; i < model.PhaseListSize(); ++i) {
            const int row = m_list.AddString(model.PhaseIdentity(i).m_name.c_str());
            m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
        }
    } else {
        SetWindowText(theLanguageTable.GetText(kTextChooserPlanPoint));
        for (size_t j = 0; j < model.m_planPoints.size(); ++j) {
            // A phase's own point is listed under the phase's name.
            const int owner = model.FindPhaseByPlanPoint(static_cast<int>(j));
            const std::string& name =
                owner >= 0 ? model.PhaseIdentity(static_cast<size_t>(owner)).m_name : model.m_planPoints[j].m_name;
            const int row = m_list.AddString(name.c_str());
            m_list.SetItemData(row, static_cast<DWORD_PTR>(j));
        }
        // Cleared on opening, so a cancelled dialog leaves -1 here and not the point of an earlier
        // run.
        m_chosenPoint = -1;
    }
    // On an empty list this selects nothing, and GetCurSel in OnOK then returns a negative row.
    m_list.SetCurSel(0);
    return TRUE;
}

void CSelectPhaseDlg::OnOK() {
    const int row = m_list.GetCurSel();
    // An empty list has no row to choose: that ends as Cancel does.
    if (row < 0) {
        EndDialog(IDCANCEL);
        return;
    }
    // The row number itself is no index: with phases B, A in the model the list shows A, B, and
    // choosing row 0 yields 1, the index of A.
    const int index = static_cast<int>(m_list.GetItemData(row));
    if (m_phases)
        m_model->m_currentPhase = index;
    else
        m_chosenPoint = index;
    EndDialog(IDOK);
}
