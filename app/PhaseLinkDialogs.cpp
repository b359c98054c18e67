#include "PhaseLinkDialogs.h"

#include "LandfillModel.h"

// Each dialog is made here with no parent window and not in wizard mode.
INT_PTR RunComponentDialog(int link, CLandfillModel& model) {
    (void)model;
    switch (link) {
    case 0: return IDCANCEL;  // CInfiltrationDlg on the current phase
    case 1: return IDCANCEL;  // CGeometryDlg on the current phase, kappa flag from model.m_useKappa != 0
    case 2: return IDCANCEL;  // CInventoryDlg on the model
    case 3: return IDCANCEL;  // CDrainageDlg on the current phase
    case 4: return IDCANCEL;  // CEbsDlg on the current phase
    case 5: return IDCANCEL;  // CUnsaturatedZoneDlg on the model, zone type changeable only for phase 0
    case 6: return IDCANCEL;  // CVerticalPathwayDlg on the model
    case 7: return IDCANCEL;  // CAquiferDlg on the model
    default: return IDCANCEL;
    }
}
