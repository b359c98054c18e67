/*
 * Edits the unsaturated zone of the model's current phase through m_phaseCopy, which the boxes,
 * the dispersion dialog and the retardation dialog share. The radio index m_zoneType is kept apart
 * from the copy and chooses which porosity and flux boxes are open. Apply compares the copy with
 * the live phase, asks for the justifications and then assigns the edited parts back, so the
 * comparison has to stay ahead of the assignments.
 */
#include "dialogs/UnsaturatedZoneDlg.h"

#include "dialogs/DispersionDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/RetardationDlg.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace G = JustificationGroups;

namespace {

// The type radios follow the zone type codes, from the first.
constexpr int kFirstZoneCode = static_cast<int>(UnsaturatedZoneType::SinglePorosity);

using Ids = CUnsaturatedZoneIds;

constexpr CInputDialog::Label kLabels[] = {
    {Ids::IDC_NAME_GROUP, kTextUnsatName},
    {Ids::IDC_TYPE_GROUP, kTextUnsatZoneType},
    {Ids::IDC_TYPE_1, kTextUnsatFlowThroughPore},
    {Ids::IDC_TYPE_2, kTextUnsatFlowThroughMatrix},
    {Ids::IDC_GEOMETRY_GROUP, kTextUnsatGeometry},
    {Ids::IDC_THICKNESS_LABEL, kTextUnsatThickness},
    {Ids::IDC_POROSITY_LABEL, kTextUnsatPorosity},
    {Ids::IDC_HYDRAULICS_GROUP, kTextUnsatHydraulicProperties},
    {Ids::IDC_CONDUCTIVITY_LABEL, kTextUnsatHydraulicConductivity},
    {Ids::IDC_MATRIX_POROSITY_LABEL, kTextUnsatPorosityCarryingFlux},
    {Ids::IDC_FLUX_LIMIT_LABEL, kTextUnsatFluxLimit},
    {Ids::IDC_MATRIX_GROUP, kTextUnsatMatrixFlow},
    {Ids::IDC_FISSURE_GROUP, kTextUnsatFissureFlow},
    {Ids::IDC_FISSURE_POROSITY_LABEL, kTextUnsatPorosityCarryingExcess},
    {Ids::IDC_NOTE, kTextLinerDistributionNote},
    {Ids::IDC_RETARDATION, kTextAquiferRetardation},
    {Ids::IDC_DISPERSION, kTextAquiferDispersion},
};

// Returns null without a model or when m_currentPhase lies outside the list; the dialog then edits
// a default-constructed phase and Apply writes nothing. The pointer aims into m_phases, so phases
// must not be added or removed while the dialog holds it. The constructor copies the phase through
// m_phase, which relies on m_phase being declared before m_phaseCopy.
CPhase* CurrentPhase(CLandfillModel* model) {
    if (!model) return nullptr;
    const int i = model->m_currentPhase;
    if (i < 0 || i >= static_cast<int>(model->m_phases.size())) return nullptr;
    return &model->m_phases[static_cast<size_t>(i)];
}

}  // namespace

BEGIN_MESSAGE_MAP(CUnsaturatedZoneDlg, CPathwayDialog)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_TYPE_1, &CUnsaturatedZoneDlg::OnZoneType)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_TYPE_2, &CUnsaturatedZoneDlg::OnZoneType)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_RETARDATION, &CUnsaturatedZoneDlg::OnRetardation)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_DISPERSION, &CUnsaturatedZoneDlg::OnDispersion)
END_MESSAGE_MAP()

CUnsaturatedZoneDlg::CUnsaturatedZoneDlg(CLandfillModel* model, bool canChangeType, bool wizardMode, CWnd* pParent)
    : CPathwayDialog(IDD_UNSATURATED_ZONE, pParent, kHelpContext, wizardMode, model, {IDC_NAME, IDC_RETARDATION},
                     &CLandfillModel::m_unsaturatedNoSorption),
      m_phase(CurrentPhase(model)),
      m_phaseCopy(m_phase ? CPhase(*m_phase) : CPhase()),
      m_canChangeType(canChangeType) {
    SetCaption(kTextUnsatTitle);
    SetLabels(kLabels);
}

void CUnsaturatedZoneDlg::DoDataExchange(CDataExchange* pDX) {
    CPathwayDialog::DoDataExchange(pDX);
    CUnsaturatedZoneRecord& zone = m_phaseCopy.m_unsaturatedZone;
    DDX_Radio(pDX, IDC_TYPE_1, m_zoneType);
    DDX_Distribution(pDX, IDC_THICKNESS, m_thicknessBox, &zone.m_layer.m_thickness);
    DDX_Distribution(pDX, IDC_POROSITY, m_porosityBox, &zone.m_porosity);
    DDX_Distribution(pDX, IDC_CONDUCTIVITY, m_conductivityBox, &zone.m_layer.m_hydraulicConductivity);
    DDX_Distribution(pDX, IDC_MATRIX_POROSITY, m_matrixPorosityBox, &zone.MatrixPorosity());
    DDX_Distribution(pDX, IDC_FLUX_LIMIT, m_fluxLimitBox, &zone.FluxLimit());
    DDX_Distribution(pDX, IDC_FISSURE_POROSITY, m_fissurePorosityBox, &zone.FissurePorosity());
}

BOOL CUnsaturatedZoneDlg::OnInitDialog() {
    CPathwayDialog::OnInitDialog();
    EnableRetardation();

    // Type code and radio index differ by kFirstZoneCode: with a first code of 1, code 2 becomes
    // index 1 here, and Apply adds the offset again.
    m_zoneType = m_phaseCopy.m_unsaturatedZoneType - kFirstZoneCode;
    m_name = m_phaseCopy.m_unsaturatedZone.m_layer.m_name.c_str();
    // Every phase but the first follows the first phase's zone type.
    if (!m_canChangeType && m_model && !m_model->m_phases.empty()) {
        m_zoneType = m_model->m_phases[0].m_unsaturatedZoneType - kFirstZoneCode;
        GetDlgItem(IDC_TYPE_1)->EnableWindow(FALSE);
        GetDlgItem(IDC_TYPE_2)->EnableWindow(FALSE);
    }
    // The thickness follows from the phase's geometry.
    m_thicknessBox.Enable(FALSE);
    // This has to precede UpdateEnabling, which starts by reading the controls and would otherwise
    // replace m_zoneType with the radio state from before.
    UpdateData(FALSE);
    UpdateEnabling();
    return TRUE;
}

void CUnsaturatedZoneDlg::UpdateEnabling() {
    UpdateData(TRUE);
    UpdateData(FALSE);
    // Index 0 is the single-porosity type, which uses the one porosity; the other type uses the
    // flux limit with the matrix and fissure porosities instead.
    const bool singlePorosity = m_zoneType == 0;
    m_porosityBox.Enable(singlePorosity);
    m_fluxLimitBox.Enable(!singlePorosity);
    m_matrixPorosityBox.Enable(!singlePorosity);
    m_fissurePorosityBox.Enable(!singlePorosity);
}

void CUnsaturatedZoneDlg::OnZoneType() { UpdateEnabling(); }

void CUnsaturatedZoneDlg::OnDispersion() {
    CDispersionDlg dlg(m_model, &m_phaseCopy, &m_phaseCopy.m_unsaturatedZone.m_layer.m_dispersivity, nullptr);
    dlg.DoModal();
}

void CUnsaturatedZoneDlg::OnRetardation() {
    CRetardationDlg dlg(m_model, &m_phaseCopy, CRetardationDlg::kUnsaturatedZone, nullptr);
    dlg.DoModal();
}

bool CUnsaturatedZoneDlg::Apply() {
    UpdateData(TRUE);
    if (!m_model || !m_phase) return true;
    const CUnsaturatedZoneRecord& live = m_phase->m_unsaturatedZone;
    const CUnsaturatedZoneRecord& copy = m_phaseCopy.m_unsaturatedZone;
    // Sorption has no part in this mask, as CRetardationDlg asks for its own justification.
    std::uint32_t mask = 0;
    if (live.m_layer.m_thickness != copy.m_layer.m_thickness || live.m_porosity != copy.m_porosity)
        mask |= G::kUnsaturatedHydraulics;
    // The radio is compared and not the copy's type, which is brought up to date only further
    // down. A later phase whose stored type differs from the first phase's counts as changed even
    // if the user touched nothing.
    if (m_phase->m_unsaturatedZoneType != m_zoneType + kFirstZoneCode ||
        live.m_layer.m_hydraulicConductivity != copy.m_layer.m_hydraulicConductivity ||
        live.m_layer.m_porosity != copy.m_layer.m_porosity || !(live.m_fluxLimitParams == copy.m_fluxLimitParams))
        mask |= G::kUnsaturatedThickness;
    // The call works with the copy, so it must run before the copy's m_justifications are assigned
    // to the live phase at the end.
    JustifyChangedGroups(*m_model, &m_phaseCopy, 0, mask);

    m_phaseCopy.m_unsaturatedZoneType = m_zoneType + kFirstZoneCode;
    m_phaseCopy.m_unsaturatedZone.m_layer.m_name = m_name.str();
    // What this dialog and its sub-dialogs edit; the live phase keeps its results of the last run.
    m_phase->m_unsaturatedZoneType = m_phaseCopy.m_unsaturatedZoneType;
    m_phase->m_unsaturatedZone = m_phaseCopy.m_unsaturatedZone;
    // The Kd values are a member of the phase and not of the zone record, so assigning the zone
    // does not carry them over.
    m_phase->m_unsaturatedKd = m_phaseCopy.m_unsaturatedKd;
    m_phase->m_justifications = m_phaseCopy.m_justifications;
    return true;
}
