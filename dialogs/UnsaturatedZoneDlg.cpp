#include "UnsaturatedZoneDlg.h"

#include "DataExchange.h"
#include "DispersionDlg.h"
#include "InputDialogButtons.h"
#include "JustificationDlg.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "Resources.h"
#include "RetardationDlg.h"

namespace G = JustificationGroups;

namespace {

CPhase* CurrentPhase(CLandfillModel* model) {
    if (!model) return nullptr;
    const int i = model->m_currentPhase;
    if (i < 0 || i >= static_cast<int>(model->m_phases.size())) return nullptr;
    return &model->m_phases[static_cast<size_t>(i)];
}

}  // namespace

BEGIN_MESSAGE_MAP(CUnsaturatedZoneDlg, CDialog)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_TYPE_1, &CUnsaturatedZoneDlg::OnZoneType)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_TYPE_2, &CUnsaturatedZoneDlg::OnZoneType)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_RETARDATION, &CUnsaturatedZoneDlg::OnRetardation)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_BACK, &CUnsaturatedZoneDlg::OnBack)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_NEXT, &CUnsaturatedZoneDlg::OnNext)
    ON_BN_CLICKED(CUnsaturatedZoneDlg::IDC_DISPERSION, &CUnsaturatedZoneDlg::OnDispersion)
    ON_BN_CLICKED(IDHELP, &CUnsaturatedZoneDlg::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CUnsaturatedZoneDlg::CUnsaturatedZoneDlg(CLandfillModel* model, bool canChangeType, bool wizardMode, CWnd* pParent)
    : CDialog(IDD_UNSATURATED_ZONE, pParent),
      m_model(model),
      m_phase(CurrentPhase(model)),
      m_phaseCopy(m_phase ? CPhase(*m_phase) : CPhase()),
      m_canChangeType(canChangeType),
      m_wizardMode(wizardMode),
      m_noSorption(model && model->m_unsaturatedNoSorption) {}

void CUnsaturatedZoneDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    CUnsaturatedZoneRecord& zone = m_phaseCopy.m_unsaturatedZone;
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Radio(pDX, IDC_TYPE_1, m_zoneType);
    DDX_Text(pDX, IDC_NAME_GROUP, m_nameGroup);
    DDX_Text(pDX, IDC_TYPE_GROUP, m_typeGroup);
    DDX_Text(pDX, IDC_GEOMETRY_GROUP, m_geometryGroup);
    DDX_Text(pDX, IDC_THICKNESS_LABEL, m_thicknessLabel);
    DDX_Text(pDX, IDC_POROSITY_LABEL, m_porosityLabel);
    DDX_Text(pDX, IDC_HYDRAULICS_GROUP, m_hydraulicsGroup);
    DDX_Text(pDX, IDC_CONDUCTIVITY_LABEL, m_conductivityLabel);
    DDX_Text(pDX, IDC_MATRIX_GROUP, m_matrixGroup);
    DDX_Text(pDX, IDC_MATRIX_POROSITY_LABEL, m_matrixPorosityLabel);
    DDX_Text(pDX, IDC_FLUX_LIMIT_LABEL, m_fluxLimitLabel);
    DDX_Text(pDX, IDC_FISSURE_GROUP, m_fissureGroup);
    DDX_Text(pDX, IDC_FISSURE_POROSITY_LABEL, m_fissurePorosityLabel);
    DDX_Text(pDX, IDC_NOTE, m_note);
    DDX_Distribution(pDX, IDC_THICKNESS, m_thicknessBox, &zone.m_layer.m_thickness);
    DDX_Distribution(pDX, IDC_POROSITY, m_porosityBox, &zone.m_porosity);
    DDX_Distribution(pDX, IDC_CONDUCTIVITY, m_conductivityBox, &zone.m_layer.m_hydraulicConductivity);
    DDX_Distribution(pDX, IDC_MATRIX_POROSITY, m_matrixPorosityBox, &zone.m_fluxLimitParams.m_params[1]);
    DDX_Distribution(pDX, IDC_FLUX_LIMIT, m_fluxLimitBox, &zone.m_fluxLimitParams.m_params[0]);
    DDX_Distribution(pDX, IDC_FISSURE_POROSITY, m_fissurePorosityBox, &zone.m_fluxLimitParams.m_params[2]);
}

BOOL CUnsaturatedZoneDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetUpInputDialogButtons(*this, m_wizardMode);
    SetWindowText(theLanguageTable.GetText(214000));
    m_nameGroup = theLanguageTable.GetText(214001);
    m_typeGroup = theLanguageTable.GetText(214002);
    SetDlgItemText(IDC_TYPE_1, theLanguageTable.GetText(214003));
    SetDlgItemText(IDC_TYPE_2, theLanguageTable.GetText(214004));
    m_geometryGroup = theLanguageTable.GetText(214005);
    m_thicknessLabel = theLanguageTable.GetText(214006);
    m_porosityLabel = theLanguageTable.GetText(214007);
    m_hydraulicsGroup = theLanguageTable.GetText(214009);
    m_conductivityLabel = theLanguageTable.GetText(214010);
    m_matrixPorosityLabel = theLanguageTable.GetText(214011);
    m_fluxLimitLabel = theLanguageTable.GetText(214012);
    m_matrixGroup = theLanguageTable.GetText(214013);
    m_fissureGroup = theLanguageTable.GetText(214014);
    m_fissurePorosityLabel = theLanguageTable.GetText(214015);
    m_note = theLanguageTable.GetText(212106);
    SetDlgItemText(IDC_RETARDATION, theLanguageTable.GetText(202003));
    SetDlgItemText(IDC_DISPERSION, theLanguageTable.GetText(202002));
    GetDlgItem(IDC_RETARDATION)->EnableWindow(!m_noSorption);

    m_zoneType = m_phaseCopy.m_unsaturatedZoneType - 1;
    m_name = m_phaseCopy.m_unsaturatedZone.m_layer.m_name.c_str();
    // Every phase but the first follows the first phase's zone type.
    if (!m_canChangeType && m_model && !m_model->m_phases.empty()) {
        m_zoneType = m_model->m_phases[0].m_unsaturatedZoneType - 1;
        GetDlgItem(IDC_TYPE_1)->EnableWindow(FALSE);
        GetDlgItem(IDC_TYPE_2)->EnableWindow(FALSE);
    }
    // The thickness follows from the phase's geometry.
    m_thicknessBox.Enable(FALSE);
    UpdateData(FALSE);
    UpdateEnabling();
    return TRUE;
}

void CUnsaturatedZoneDlg::UpdateEnabling() {
    UpdateData(TRUE);
    UpdateData(FALSE);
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

void CUnsaturatedZoneDlg::Apply() {
    UpdateData(TRUE);
    if (!m_model || !m_phase) return;
    const CUnsaturatedZoneRecord& live = m_phase->m_unsaturatedZone;
    const CUnsaturatedZoneRecord& copy = m_phaseCopy.m_unsaturatedZone;
    std::uint32_t mask = 0;
    if (live.m_layer.m_thickness != copy.m_layer.m_thickness || live.m_porosity != copy.m_porosity)
        mask |= G::kUnsaturatedHydraulics;
    if (m_phase->m_unsaturatedZoneType != m_zoneType + 1 ||
        live.m_layer.m_hydraulicConductivity != copy.m_layer.m_hydraulicConductivity ||
        live.m_layer.m_porosity != copy.m_layer.m_porosity || !(live.m_fluxLimitParams == copy.m_fluxLimitParams))
        mask |= G::kUnsaturatedThickness;
    JustifyChangedGroups(*m_model, &m_phaseCopy, 0, mask);

    m_phaseCopy.m_unsaturatedZoneType = m_zoneType + 1;
    m_phaseCopy.m_unsaturatedZone.m_layer.m_name = m_name.str();
    // What this dialog and its sub-dialogs edit; the live phase keeps its results of the last run.
    m_phase->m_unsaturatedZoneType = m_phaseCopy.m_unsaturatedZoneType;
    m_phase->m_unsaturatedZone = m_phaseCopy.m_unsaturatedZone;
    m_phase->m_unsaturatedKd = m_phaseCopy.m_unsaturatedKd;
    m_phase->m_justifications = m_phaseCopy.m_justifications;
}

void CUnsaturatedZoneDlg::OnOK() {
    Apply();
    EndDialog(IDOK);
}

void CUnsaturatedZoneDlg::OnBack() {
    Apply();
    EndDialog(101);
}

void CUnsaturatedZoneDlg::OnNext() {
    Apply();
    EndDialog(102);
}

void CUnsaturatedZoneDlg::OnHelp() { WinHelp(kHelpContext, HELP_CONTEXT); }

BOOL CUnsaturatedZoneDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}
