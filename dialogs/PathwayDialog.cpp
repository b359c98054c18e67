/*
 * Reads the model's sorption switch once, at construction, and lets it hold the retardation button
 * off whatever the derived dialog asks for.
 */
#include "dialogs/PathwayDialog.h"

#include "model/LandfillModel.h"
#include "platform/DataExchange.h"

// A null model counts as one whose sorption switch is off.
CPathwayDialog::CPathwayDialog(UINT templateId, CWnd* pParent, DWORD helpContext, bool wizardMode,
                               CLandfillModel* model, Controls controls, SorptionSwitch noSorption)
    : CInputDialog(templateId, pParent, helpContext, wizardMode),
      m_model(model),
      m_controls(controls),
      m_noSorption(model && model->*noSorption) {}

void CPathwayDialog::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_controls.name, m_name);
}

void CPathwayDialog::EnableRetardation(bool pathwayOn) {
    GetDlgItem(m_controls.retardation)->EnableWindow(pathwayOn && !m_noSorption);
}
