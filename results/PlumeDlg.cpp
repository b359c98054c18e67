/*
 * Lets the user pick the contaminant, cell size and year of a plume. OnInitDialog copies the
 * model's values to the controls and OnOK copies them back; nothing else here writes to the model.
 * The list holds only the included contaminants, so an entry is tied to the model by its item
 * data, not by its position.
 */
#include "results/PlumeDlg.h"

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

CPlumeDlg::CPlumeDlg(CLandfillModel* model, CWnd* pParent) : CDialog(IDD_PLUME, pParent), m_model(model) {}

void CPlumeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_CONTAMINANTS, m_contaminants);
    DDX_Text(pDX, IDC_CELL_SIZE, m_cellSize);
    DDX_Text(pDX, IDC_YEAR, m_year);
    DDX_Text(pDX, IDC_CONTAMINANT_LABEL, m_labels[0]);
    DDX_Text(pDX, IDC_CELL_SIZE_LABEL, m_labels[1]);
    DDX_Text(pDX, IDC_YEAR_LABEL, m_labels[2]);
}

BOOL CPlumeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CLandfillModel& model = *m_model;
    SetWindowText(theLanguageTable.GetText(kTextPlumeTitle));
    m_ok.SetWindowText(theLanguageTable.GetText(kTextPlumeOk));
    m_cancel.SetWindowText(theLanguageTable.GetText(kTextPlumeCancel));
    m_labels[0] = theLanguageTable.GetText(kTextPlumeContaminant);
    m_labels[1] = theLanguageTable.GetText(kTextPlumeCellSize);
    m_labels[2] = theLanguageTable.GetText(kTextPlumeYear);

    m_contaminants.ResetContent();
    int chosen = -1;
    for (size_t i = 0; i < model.m_contaminants.size(); ++i) {
        const CContaminant& c = model.m_contaminants[i];
        if (!c.m_included) continue;
        const int entry = m_contaminants.AddString(c.m_name.c_str());
        // Position and model index part once a contaminant is left out: with only 0 and 2 included
        // the list has two entries, yet one of them must carry 2 for OnOK to store.
        m_contaminants.SetItemData(entry, static_cast<DWORD_PTR>(i));
        if (static_cast<int>(i) == model.m_plumeContaminant) chosen = entry;
    }
    // No plume contaminant yet: the first one listed. One that is not listed: none.
    if (model.m_plumeContaminant == -1 && m_contaminants.GetCount() > 0) chosen = 0;
    // A chosen of -1 clears the selection, and OnOK then stores -1.
    m_contaminants.SetCurSel(chosen);

    m_cellSize = model.m_plumeCellSize;
    m_year = model.m_plumeYear;
    UpdateData(FALSE);
    return TRUE;
}

void CPlumeDlg::OnOK() {
    // If the exchange fails, the dialog stays open and the model is untouched.
    if (!UpdateData(TRUE)) return;
    CLandfillModel& model = *m_model;
    const int entry = m_contaminants.GetCurSel();
    model.m_plumeContaminant = entry >= 0 ? static_cast<int>(m_contaminants.GetItemData(entry)) : -1;
    model.m_plumeCellSize = m_cellSize;
    model.m_plumeYear = m_year;
    EndDialog(IDOK);
}
