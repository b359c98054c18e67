#include "PhaseLinkDialogs.h"

#include "DrainageDlg.h"
#include "EbsDlg.h"
#include "LandfillModel.h"

namespace {

CPhase* CurrentPhase(CLandfillModel& model) {
    const int i = model.m_currentPhase;
    return i >= 0 && i < static_cast<int>(model.m_phases.size()) ? &model.m_phases[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

// Each dialog is made here with no parent window and not in wizard mode.
INT_PTR RunComponentDialog(int link, CLandfillModel& model) {
    (void)model;
    switch (link) {
    case 0: return IDCANCEL;  // CInfiltrationDlg on the current phase
    case 1: return IDCANCEL;  // CGeometryDlg on the current phase, kappa flag from model.m_useKappa != 0
    case 2: return IDCANCEL;  // CInventoryDlg on the model
    case 3: {
        CPhase* phase = CurrentPhase(model);
        if (!phase) return IDCANCEL;
        CDrainageDlg dlg(phase, false, nullptr);
        return dlg.DoModal();
    }
    case 4: {
        CPhase* phase = CurrentPhase(model);
        if (!phase) return IDCANCEL;
        CEbsDlg dlg(phase, false, nullptr);
        return dlg.DoModal();
    }
    case 5: return IDCANCEL;  // CUnsaturatedZoneDlg on the model, zone type changeable only for phase 0
    case 6: return IDCANCEL;  // CVerticalPathwayDlg on the model
    case 7: return IDCANCEL;  // CAquiferDlg on the model
    default: return IDCANCEL;
    }
}
