/*
 * Shows the liner type of a phase and opens the detail dialog that belongs to it. The constructor
 * copies the whole phase, OnDetails hands that copy to a modal dialog, and Apply carries the
 * barrier fields back, so edits made in a detail dialog stay provisional until this dialog is
 * accepted. One index serves the liner type, radios, pictures and bitmaps, so their orders must
 * agree.
 */
#include "dialogs/EbsDlg.h"

#include "dialogs/CompositeLinerDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/LinerDlg.h"
#include "dialogs/LinerLayerDlg.h"
#include "dialogs/OpenModel.h"
#include "language/TextIds.h"
#include "platform/Bitmaps.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

using Ids = CEbsIds;
constexpr CInputDialog::Label kLabels[] = {{Ids::IDC_DETAILS, kTextLinerDetails},
                                           {Ids::IDC_LEGEND, kTextLinerLegendTitle},
                                           {Ids::IDC_LEGEND_WASTE, kTextLinerLegendWaste},
                                           {Ids::IDC_LEGEND_DRAINAGE, kTextLinerLegendDrainage},
                                           {Ids::IDC_LEGEND_MINERAL, kTextLinerLegendMineral},
                                           {Ids::IDC_LEGEND_GEOMEMBRANE, kTextLinerLegendGeomembrane},
                                           {Ids::IDC_LEGEND_GROUND, kTextLinerLegendGround},
                                           {Ids::IDC_TYPE_NONE, kTextLinerNoBarrier},
                                           {Ids::IDC_TYPE_MINERAL, kTextLinerMineralLiner},
                                           {Ids::IDC_TYPE_DOUBLE_MINERAL, kTextLinerDoubleMineralLiner},
                                           {Ids::IDC_TYPE_COMPOSITE, kTextLinerCompositeLiner},
                                           {Ids::IDC_TYPE_GEOMEMBRANE, kTextLinerGeomembraneLiner},
                                           {Ids::IDC_TYPE_DOUBLE_GEOMEMBRANE, kTextLinerDoubleGeomembraneLiner},
                                           {Ids::IDC_TYPE_DOUBLE_COMPOSITE, kTextLinerDoubleCompositeLiner}};

}  // namespace

// A further field edited by the barrier dialogs must be added here, or its new value stays in the
// copy and is lost on OK. The justifications travel along because Apply has them asked for on the
// copy.
void AssignBarrierInputs(CPhase& live, const CPhase& copy) {
    live.m_liner = copy.m_liner;
    live.m_linerDrainage = copy.m_linerDrainage;
    live.m_linerKd = copy.m_linerKd;
    live.m_linerKdFromOrganicCarbon = copy.m_linerKdFromOrganicCarbon;
    live.m_justifications = copy.m_justifications;
}

BEGIN_MESSAGE_MAP(CEbsDlg, CInputDialog)
    ON_BN_CLICKED(CEbsDlg::IDC_DETAILS, &CEbsDlg::OnDetails)
END_MESSAGE_MAP()

CEbsDlg::CEbsDlg(CPhase* phase, bool wizardMode, CWnd* pParent)
    : CInputDialog(IDD_EBS, pParent, kHelpContext, wizardMode), m_phase(phase), m_phaseCopy(*phase) {
    SetCaption(kTextLinerBarrierTitle);
    SetLabels(kLabels);
}

void CEbsDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < kPictures.size(); ++i) DDX_Control(pDX, kPictures[i], m_pictureButtons[i]);
    // The index counts from the first radio of the group, so it equals the liner type only while
    // the buttons stand in type order.
    DDX_Radio(pDX, kRadios[0], m_linerTypeChoice);
}

BOOL CEbsDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();  // texts and buttons, then attaches the picture buttons
    // The type is shown, not chosen here: the pictures and radios cannot be clicked.
    for (size_t i = 0; i < kPictures.size(); ++i) {
        // A bitmap that fails to load leaves its button without a picture and the dialog carries
        // on. The bitmaps are members because a button shows the handle without owning it, so they
        // must live as long as the buttons.
        if (m_bitmaps[i].LoadBitmap(kBitmaps[i])) m_pictureButtons[i].SetBitmap(BitmapHandle(m_bitmaps[i]));
        m_pictureButtons[i].EnableWindow(FALSE);
        GetDlgItem(kRadios[i])->EnableWindow(FALSE);
    }
    m_linerTypeChoice = m_phaseCopy.m_liner.m_linerType;
    UpdateData(FALSE);
    // With the radios shut, Details would take the first focus, and Enter on it opens nothing for
    // "No barrier" and never goes on to the next page.
    if (IsWizardPage() || m_linerTypeChoice <= 0) {
        GotoDlgCtrl(GetDlgItem(static_cast<int>(GetDefID())));
        // The focus was placed by hand; returning TRUE would let the dialog manager move it to its
        // own default control.
        return FALSE;
    }
    return TRUE;
}

void CEbsDlg::OnDetails() {
    if (!UpdateData(TRUE)) return;
    // No radio is ever unchecked by the user; a type the radios cannot show is kept.
    if (m_linerTypeChoice >= 0) m_phaseCopy.m_liner.m_linerType = m_linerTypeChoice;
    // The single and double form of a liner share a dialog. DoModal's result is not needed: what
    // counts afterwards is what the detail dialog has left in the copy.
    switch (m_phaseCopy.m_liner.Type()) {
    case LinerType::Mineral:
    case LinerType::DoubleMineral: {
        CLinerDlg dlg(&m_phaseCopy, nullptr);
        dlg.DoModal();
        break;
    }
    case LinerType::Composite:
    case LinerType::DoubleComposite: {
        CCompositeLinerDlg dlg(&m_phaseCopy, nullptr);
        dlg.DoModal();
        break;
    }
    case LinerType::Geomembrane:
    case LinerType::DoubleGeomembrane: {
        CLinerLayerDlg dlg(&m_phaseCopy, nullptr);
        dlg.DoModal();
        break;
    }
    default: break;  // no barrier: nothing to detail
    }
}

bool CEbsDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
    if (m_linerTypeChoice >= 0) m_phaseCopy.m_liner.m_linerType = m_linerTypeChoice;
    // Compared and justified before the assignment below, which would make the two types equal.
    // The request gets the copy, so its justifications reach the live phase only if
    // AssignBarrierInputs follows.
    if (m_phaseCopy.m_liner.m_linerType != m_phase->m_liner.m_linerType)
        JustifyChangedGroups(OpenModel(), &m_phaseCopy, 0, JustificationGroups::kBarrierType);
    AssignBarrierInputs(*m_phase, m_phaseCopy);
    return true;
}
