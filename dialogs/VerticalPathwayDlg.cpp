#include "VerticalPathwayDlg.h"

#include "DataExchange.h"
#include "DispersionDlg.h"
#include "InputDialogButtons.h"
#include "JustificationDlg.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "Resources.h"
#include "RetardationDlg.h"

namespace G = JustificationGroups;

BEGIN_MESSAGE_MAP(CVerticalPathwayDlg, CDialog)
    ON_BN_CLICKED(CVerticalPathwayDlg::IDC_DISPERSION, &CVerticalPathwayDlg::OnDispersion)
    ON_BN_CLICKED(CVerticalPathwayDlg::IDC_NEXT, &CVerticalPathwayDlg::OnNext)
    ON_BN_CLICKED(CVerticalPathwayDlg::IDC_BACK, &CVerticalPathwayDlg::OnBack)
    ON_BN_CLICKED(CVerticalPathwayDlg::IDC_RETARDATION, &CVerticalPathwayDlg::OnRetardation)
    ON_BN_CLICKED(CVerticalPathwayDlg::IDC_PRESENT, &CVerticalPathwayDlg::OnPresent)
    ON_BN_CLICKED(IDHELP, &CVerticalPathwayDlg::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CVerticalPathwayDlg::CVerticalPathwayDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent)
    : CDialog(IDD_VERTICAL_PATHWAY, pParent),
      m_model(model),
      m_layer(model ? model->m_verticalPathway : CPathwayLayer()),
      m_wizardMode(wizardMode) {}

void CVerticalPathwayDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PRESENT, m_present);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Text(pDX, IDC_NAME_GROUP, m_nameGroup);
    DDX_Text(pDX, IDC_PROPERTIES_GROUP, m_propertiesGroup);
    DDX_Text(pDX, IDC_THICKNESS_LABEL, m_thicknessLabel);
    DDX_Text(pDX, IDC_POROSITY_LABEL, m_porosityLabel);
    DDX_Distribution(pDX, IDC_THICKNESS, m_thicknessBox, &m_layer.m_thickness);
    DDX_Distribution(pDX, IDC_POROSITY, m_porosityBox, &m_layer.m_porosity);
}

BOOL CVerticalPathwayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetUpInputDialogButtons(*this, m_wizardMode);
    SetWindowText(theLanguageTable.GetText(213000));
    SetDlgItemText(IDC_PRESENT, theLanguageTable.GetText(213001));
    m_nameGroup = theLanguageTable.GetText(213002);
    m_propertiesGroup = theLanguageTable.GetText(213003);
    m_thicknessLabel = theLanguageTable.GetText(213004);
    m_porosityLabel = theLanguageTable.GetText(213005);
    SetDlgItemText(IDC_DISPERSION, theLanguageTable.GetText(202002));
    SetDlgItemText(IDC_RETARDATION, theLanguageTable.GetText(202003));
    m_present = m_model && m_model->m_hasVerticalPathway ? 1 : 0;
    m_name = m_layer.m_name.c_str();
    UpdateData(FALSE);
    UpdateEnabling();
    return TRUE;
}

void CVerticalPathwayDlg::UpdateEnabling() {
    UpdateData(TRUE);
    const bool present = m_present != 0;
    GetDlgItem(IDC_NAME)->EnableWindow(present);
    m_thicknessBox.Enable(present);
    m_porosityBox.Enable(present);
    GetDlgItem(IDC_DISPERSION)->EnableWindow(present);
    GetDlgItem(IDC_RETARDATION)->EnableWindow(present && !(m_model && m_model->m_verticalNoSorption));
}

void CVerticalPathwayDlg::OnPresent() { UpdateEnabling(); }

void CVerticalPathwayDlg::OnDispersion() {
    CDispersionDlg dlg(m_model, &m_layer.m_dispersivity, nullptr);
    dlg.DoModal();
}

void CVerticalPathwayDlg::OnRetardation() {
    CRetardationDlg dlg(m_model, &m_layer, nullptr);
    dlg.DoModal();
}

void CVerticalPathwayDlg::Apply() {
    if (!m_model) {
        UpdateData(TRUE);
        return;
    }
    CLandfillModel& model = *m_model;
    const CPathwayLayer before = model.m_verticalPathway;
    UpdateData(TRUE);
    const bool present = m_present != 0;
    const bool changed = present != model.m_hasVerticalPathway || m_layer.m_thickness != before.m_thickness ||
                         m_layer.m_porosity != before.m_porosity;
    m_layer.m_name = m_name.str();
    model.m_hasVerticalPathway = present;
    model.m_verticalPathway = m_layer;
    if (changed) JustifyChangedGroups(model, nullptr, G::kVerticalPathway, 0);
}

void CVerticalPathwayDlg::OnOK() {
    Apply();
    EndDialog(IDOK);
}

void CVerticalPathwayDlg::OnBack() {
    Apply();
    EndDialog(101);
}

void CVerticalPathwayDlg::OnNext() {
    Apply();
    EndDialog(102);
}

void CVerticalPathwayDlg::OnHelp() { WinHelp(kHelpContext, HELP_CONTEXT); }

BOOL CVerticalPathwayDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}
