#include "PhaseLinkDialogs.h"

#include <algorithm>

#include "AquiferDlg.h"
#include "GeometryDlg.h"
#include "InfiltrationDlg.h"
#include "InventoryDlg.h"
#include "LandfillModel.h"
#include "UnsaturatedZoneDlg.h"
#include "VerticalPathwayDlg.h"

namespace {

// The phase of the phase links: the current one, kept inside the list.
CPhase* CurrentPhase(CLandfillModel& model) {
    if (model.m_phases.empty()) return nullptr;
    const int last = static_cast<int>(model.m_phases.size()) - 1;
    return &model.m_phases[static_cast<size_t>(std::clamp(model.m_currentPhase, 0, last))];
}

}  // namespace

// Each dialog is made here with no parent window and not in wizard mode.
INT_PTR RunComponentDialog(int link, CLandfillModel& model) {
    (void)model;
    switch (link) {
    case 0: {
        CPhase* phase = CurrentPhase(model);
        if (!phase) return IDCANCEL;
        CInfiltrationDlg dlg(&model, phase, false, nullptr);
        return dlg.DoModal();
    }
    case 1: {
        // The dialog's flag is its wizard mode, which a link never asks for, kappa or not.
        CPhase* phase = CurrentPhase(model);
        if (!phase) return IDCANCEL;
        CGeometryDlg dlg(&model, phase, false, nullptr);
        return dlg.DoModal();
    }
    case 2: {
        CInventoryDlg dlg(&model, false, nullptr);
        return dlg.DoModal();
    }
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
