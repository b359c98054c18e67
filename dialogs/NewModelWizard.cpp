/*
 * Runs two opening dialogs and then a loop over ten numbered pages, all working on the one model
 * passed in. RunPage builds the dialog of a step on the stack, runs it modally and hands back its
 * end code; Run turns that code into the next value of m_step. Nothing but the model and m_step
 * carries over from one page to the next.
 */
#include "dialogs/NewModelWizard.h"

#include "dialogs/AquiferDlg.h"
#include "dialogs/DrainageDlg.h"
#include "dialogs/EbsDlg.h"
#include "dialogs/GeometryDlg.h"
#include "dialogs/InfiltrationDlg.h"
#include "dialogs/InventoryDlg.h"
#include "dialogs/PerimeterDlg.h"
#include "dialogs/PhaseDlg.h"
#include "dialogs/ProjectInfoDlg.h"
#include "dialogs/ReceptorDlg.h"
#include "dialogs/UnsaturatedZoneDlg.h"
#include "dialogs/VerticalPathwayDlg.h"
#include "dialogs/WizardResult.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/MessageBox.h"

namespace {

// The page of a step; -1 for a step outside the wizard.
INT_PTR RunPage(int step, CLandfillModel& model) {
    if (step >= 0 && step <= 6) {
        // Steps 0 to 6 need a phase; without one the page counts as cancelled and no dialog is
        // built.
        if (model.m_phases.empty()) return IDCANCEL;
        // Set before the dialog is constructed, because CPhaseDlg takes its phase index from
        // m_currentPhase in its constructor.
        model.m_currentPhase = 0;
    }
    // Fetched anew for each page, so no phase pointer is held while another page runs. Steps 7 to
    // 9 can run with no phase at all.
    CPhase* phase = model.m_phases.empty() ? nullptr : &model.m_phases.front();
    switch (step) {
    case 0: {
        CPhaseDlg dlg(&model, true);
        return dlg.DoModal();
    }
    case 1: {
        CInfiltrationDlg dlg(&model, phase, true);
        return dlg.DoModal();
    }
    case 2: {
        CGeometryDlg dlg(&model, phase, true);
        return dlg.DoModal();
    }
    case 3: {
        CInventoryDlg dlg(&model, true);
        return dlg.DoModal();
    }
    case 4: {
        CDrainageDlg dlg(phase, true);
        return dlg.DoModal();
    }
    case 5: {
        CEbsDlg dlg(phase, true);
        return dlg.DoModal();
    }
    case 6: {
        CUnsaturatedZoneDlg dlg(&model, true, true);
        return dlg.DoModal();
    }
    case 7: {
        CVerticalPathwayDlg dlg(&model, true);
        return dlg.DoModal();
    }
    case 8: {
        CAquiferDlg dlg(&model, true);
        return dlg.DoModal();
    }
    case 9: {
        CReceptorDlg dlg(&model);
        return dlg.DoModal();
    }
    default: return -1;
    }
}

}  // namespace

CNewModelWizard::CNewModelWizard() = default;
CNewModelWizard::~CNewModelWizard() = default;

bool CNewModelWizard::Run(CLandfillModel& model) {
    {
        CProjectInfoDlg dlg(&model);
        if (dlg.DoModal() == IDCANCEL) return false;
    }
    {
        CPerimeterDlg dlg(&model, true);
        if (dlg.DoModal() == IDCANCEL) return false;
    }
    // Starting over here lets the same wizard object run again.
    m_step = 0;
    m_stepCount = 10;
    INT_PTR code = kWizardNext;
    for (;;) {
        const INT_PTR result = m_step >= 0 && m_step < m_stepCount ? RunPage(m_step, model) : -1;
        if (result == -1) {
            AfxMessageBox(theLanguageTable.GetText(kTextWizardNewModelWizard), MB_ICONSTOP);
            break;
        }
        code = result;
        // From step 3, Back gives 2, Next gives 4 and kWizardSame opens 3 again; another code,
        // such as IDOK or IDCANCEL, ends the loop.
        if (code == kWizardBack)
            --m_step;
        else if (code == kWizardNext)
            ++m_step;
        else if (code != kWizardSame)
            break;
    }
    return true;
}
