#include "app/PhaseLinkDialogs.h"

#include <algorithm>

#include "dialogs/AquiferDlg.h"
#include "dialogs/DrainageDlg.h"
#include "dialogs/EbsDlg.h"
#include "dialogs/GeometryDlg.h"
#include "dialogs/InfiltrationDlg.h"
#include "dialogs/InventoryDlg.h"
#include "dialogs/UnsaturatedZoneDlg.h"
#include "dialogs/VerticalPathwayDlg.h"
#include "model/LandfillModel.h"

namespace {

// The phase of the phase links: the current one, kept inside the list.
CPhase* CurrentPhase(CLandfillModel& model) {
    if (model.m_phases.empty()) return nullptr;
    const int last = static_cast<int>(model.m_phases.size()) - 1;
    return &model.m_phases[static_cast<size_t>(std::clamp(model.m_currentPhase, 0, last))];
}

}  // namespace

// Each dialog is made here with no parent window and not in wizard mode.
INT_PTR RunComponentDialog(PhaseLink link, CLandfillModel& model) {
    switch (link) {
    case PhaseLink::Infiltration: {
        CPhase* phase = CurrentPhase(model);
        if (!phase) return IDCANCEL;
        CInfiltrationDlg dlg(&model, phase, false, nullptr);
        return dlg.DoModal();
    }
    case PhaseLink::Geometry: {
        // The dialog's flag is its wizard mode, which a link never asks for, kappa or not.
        CPhase* phase = CurrentPhase(model);
        if (!phase) return IDCANCEL;
        CGeometryDlg dlg(&model, phase, false, nullptr);
        return dlg.DoModal();
    }
    case PhaseLink::Inventory: {
        CInventoryDlg dlg(&model, false, nullptr);
        return dlg.DoModal();
    }
    case PhaseLink::Drainage: {
        CPhase* phase = CurrentPhase(model);
        if (!phase) return IDCANCEL;
        CDrainageDlg dlg(phase, false, nullptr);
        return dlg.DoModal();
    }
    case PhaseLink::EngineeredBarrier: {
        CPhase* phase = CurrentPhase(model);
        if (!phase) return IDCANCEL;
        CEbsDlg dlg(phase, false, nullptr);
        return dlg.DoModal();
    }
    case PhaseLink::UnsaturatedZone: {
        // Later phases follow the first phase's zone type.
        CUnsaturatedZoneDlg dlg(&model, model.m_currentPhase == 0, false, nullptr);
        return dlg.DoModal();
    }
    case PhaseLink::VerticalPathway: {
        CVerticalPathwayDlg dlg(&model, false, nullptr);
        return dlg.DoModal();
    }
    case PhaseLink::Aquifer: {
        CAquiferDlg dlg(&model, false, nullptr);
        return dlg.DoModal();
    }
    }
    return IDCANCEL;
}
