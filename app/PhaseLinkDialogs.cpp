#include "PhaseLinkDialogs.h"

#include "AquiferDlg.h"
#include "LandfillModel.h"
#include "UnsaturatedZoneDlg.h"
#include "VerticalPathwayDlg.h"

// Each dialog is made here with no parent window and not in wizard mode.
INT_PTR RunComponentDialog(int link, CLandfillModel& model) {
    (void)model;
    switch (link) {
    case 0: return IDCANCEL;  // CInfiltrationDlg on the current phase
    case 1: return IDCANCEL;  // CGeometryDlg on the current phase, kappa flag from model.m_useKappa != 0
    case 2: return IDCANCEL;  // CInventoryDlg on the model
    case 3: return IDCANCEL;  // CDrainageDlg on the current phase
    case 4: return IDCANCEL;  // CEbsDlg on the current phase
    case 5: {
        // Later phases follow the first phase's zone type.
        CUnsaturatedZoneDlg dlg(&model, model.m_currentPhase == 0, false, nullptr);
        return dlg.DoModal();
    }
    case 6: {
        CVerticalPathwayDlg dlg(&model, false, nullptr);
        return dlg.DoModal();
    }
    case 7: {
        CAquiferDlg dlg(&model, false, nullptr);
        return dlg.DoModal();
    }
    default: return IDCANCEL;
    }
}
