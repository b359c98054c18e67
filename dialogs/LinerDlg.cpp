/*
 * Edits thickness, porosity, conductivity and dispersivity of a liner's mineral layers. The boxes
 * are bound to a copy of the phase, and the drainage and retardation dialogs are opened on that
 * same copy, so their changes to it are dropped if this dialog is cancelled. Apply reads the
 * boxes, compares the copy with the phase, writes the copy back and then asks for justification of
 * what changed. The liner type decides the captions and which controls are enabled.
 */
#include "dialogs/LinerDlg.h"

#include "dialogs/DrainageDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/OpenModel.h"
#include "dialogs/RetardationDlg.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

namespace G = JustificationGroups;
using Ids = CLinerIds;

constexpr CInputDialog::Label kLabels[] = {{Ids::IDC_SECOND_THICKNESS_LABEL, kTextLinerThicknessLowerLayer},
                                           {Ids::IDC_POROSITY_LABEL, kTextUnsatPorosity},
                                           {Ids::IDC_PROPERTIES_GROUP, kTextLinerHydraulicTransportProperties},
                                           {Ids::IDC_DISPERSIVITY_LABEL, kTextDispersionLongitudinalDispersivity},
                                           {Ids::IDC_NOTE, kTextLinerDistributionNote},
                                           {Ids::IDC_DRAINAGE, kTextLinerDrainageLayerButton},
                                           {Ids::IDC_RETARDATION, kTextAquiferRetardation}};
// The captions that differ between one mineral layer and two.
constexpr CInputDialog::Label kSingleLayerLabels[] = {{Ids::IDC_LAYER_GROUP, kTextLinerMineralLayerGroup},
                                                      {Ids::IDC_THICKNESS_LABEL, kTextLinerThickness},
                                                      {Ids::IDC_CONDUCTIVITY_LABEL, kTextLinerHydraulicConductivity}};
constexpr CInputDialog::Label kDoubleLayerLabels[] = {
    {Ids::IDC_LAYER_GROUP, kTextLinerUpperLowerMineral},
    {Ids::IDC_THICKNESS_LABEL, kTextLinerThicknessUpperLayer},
    {Ids::IDC_CONDUCTIVITY_LABEL, kTextLinerHydraulicConductivityBoth}};
// The titles, as the buttons that open the dialog read.
constexpr int kMineralTitle = kTextLinerMineralLinerTitle;
constexpr int kDoubleMineralTitle = kTextLinerDoubleMineralLinerTitle;
constexpr int kCompositeMineralTitle = kTextLinerMineralLayerButton;

}  // namespace

BEGIN_MESSAGE_MAP(CLinerDlg, CInputDialog)
    ON_BN_CLICKED(CLinerDlg::IDC_DRAINAGE, &CLinerDlg::OnDrainage)
    ON_BN_CLICKED(CLinerDlg::IDC_RETARDATION, &CLinerDlg::OnRetardation)
END_MESSAGE_MAP()

// The help topic follows the liner type (HelpContext), so the constructor's goes unused.
CLinerDlg::CLinerDlg(CPhase* phase, CWnd* pParent)
    : CInputDialog(IDD_LINER, pParent, 0), m_phase(phase), m_phaseCopy(*phase) {
    SetLabels(kLabels);
}

void CLinerDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    // Porosity, conductivity and dispersivity are bound to layer 0 alone, also for two layers;
    // only the thickness has a box of its own for layer 1.
    std::array<CPathwayLayer, 2>& layers = m_phaseCopy.m_liner.m_mineralLayers;
    DDX_Distribution(pDX, IDC_THICKNESS, m_thicknessBox, &layers[0].m_thickness);
    // A single layer's second box stays empty: it is bound to nothing.
    DDX_Distribution(pDX, IDC_SECOND_THICKNESS, m_secondThicknessBox, SingleLayer() ? nullptr : &layers[1].m_thickness);
    DDX_Distribution(pDX, IDC_POROSITY, m_porosityBox, &layers[0].m_porosity);
    DDX_Distribution(pDX, IDC_CONDUCTIVITY, m_conductivityBox, &layers[0].m_hydraulicConductivity);
    DDX_Distribution(pDX, IDC_DISPERSIVITY, m_dispersivityBox, &layers[0].m_dispersivity);
}

BOOL CLinerDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();
    const bool single = SingleLayer();
    const LinerType type = Type();
    // Composite is tested before the layer count, because a Composite liner also counts as a
    // single layer and would otherwise get the plain mineral title.
    const bool composite = type == LinerType::Composite || type == LinerType::DoubleComposite;
    CString title = Text(composite ? kCompositeMineralTitle : single ? kMineralTitle : kDoubleMineralTitle);
    // The mineral layer's title is the caption of the button that opens it, without its "...".
    while (title.GetLength() > 0 && title.GetAt(title.GetLength() - 1) == '.')
        title = title.Left(title.GetLength() - 1);
    SetWindowText(title);
    ApplyLabels(single ? kSingleLayerLabels : kDoubleLayerLabels);
    if (single) {
        GetDlgItem(IDC_SECOND_THICKNESS_LABEL)->EnableWindow(FALSE);
        GetDlgItem(IDC_SECOND_THICKNESS)->EnableWindow(FALSE);
    }
    // Of the types this dialog serves, only DoubleMineral reaches its drainage layer from here.
    GetDlgItem(IDC_DRAINAGE)->EnableWindow(type == LinerType::DoubleMineral);
    GetDlgItem(IDC_RETARDATION)->EnableWindow(!OpenModel().m_linerNoSorption);
    UpdateData(FALSE);
    return TRUE;
}

// Returns a mask of what differs, judged by the type in the later record. Thicknesses and porosity
// set the first group, conductivity and dispersivity the second. For DoubleMineral, a change to
// the lower thickness alone gives 0x10, and a changed conductivity as well gives 0x30. Layer 1 is
// not compared for a single layer.
std::uint32_t CLinerDlg::ChangedGroups(const CLinerRecord& before, const CLinerRecord& after) {
    const LinerType type = after.Type();
    const bool single = type == LinerType::Mineral;
    if (!single && type != LinerType::DoubleMineral) return 0;
    const CPathwayLayer& a = before.m_mineralLayers[0];
    const CPathwayLayer& b = after.m_mineralLayers[0];
    std::uint32_t mask = 0;
    if (a.m_thickness != b.m_thickness || a.m_porosity != b.m_porosity ||
        (!single && before.m_mineralLayers[1].m_thickness != after.m_mineralLayers[1].m_thickness))
        mask |= single ? G::kMineralHydraulics : G::kDoubleMineralUpper;
    if (a.m_hydraulicConductivity != b.m_hydraulicConductivity || a.m_dispersivity != b.m_dispersivity)
        mask |= single ? G::kMineralTransport : G::kDoubleMineralLower;
    return mask;
}

bool CLinerDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
    // The mask must be taken before the copy is written back; afterwards both records are equal
    // and it would be 0.
    const std::uint32_t mask = ChangedGroups(m_phase->m_liner, m_phaseCopy.m_liner);
    *m_phase = m_phaseCopy;
    // The request comes after the assignment and runs on the phase itself, so the texts entered
    // there are not overwritten by the copy.
    JustifyChangedGroups(OpenModel(), m_phase, 0, mask);
    return true;
}

// The boxes are not read first; values typed so far stay in their controls until Apply fetches
// them.
void CLinerDlg::OnDrainage() {
    CLinerDrainageDlg dlg(&m_phaseCopy, nullptr);
    dlg.DoModal();
}

void CLinerDlg::OnRetardation() {
    CRetardationDlg dlg(&OpenModel(), &m_phaseCopy, CRetardationDlg::kLiner, nullptr);
    dlg.DoModal();
}
