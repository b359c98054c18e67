/*
 * Edits the site's one vertical pathway through m_layer, a copy of the model's layer that the
 * boxes and the two sub-dialogs share. The check box value m_present governs which controls are
 * open. Apply first notes the differences from the model, then writes flag and layer back, and
 * asks for the justification last.
 */
#include "dialogs/VerticalPathwayDlg.h"

#include "dialogs/DispersionDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/RetardationDlg.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

namespace G = JustificationGroups;
using Ids = CVerticalPathwayIds;

constexpr CInputDialog::Label kLabels[] = {
    {Ids::IDC_PRESENT, kTextVerticalPresent},
    {Ids::IDC_NAME_GROUP, kTextVerticalName},
    {Ids::IDC_PROPERTIES_GROUP, kTextVerticalProperties},
    {Ids::IDC_THICKNESS_LABEL, kTextVerticalThickness},
    {Ids::IDC_POROSITY_LABEL, kTextVerticalPorosity},
    {Ids::IDC_DISPERSION, kTextAquiferDispersion},
    {Ids::IDC_RETARDATION, kTextAquiferRetardation},
};

}  // namespace

BEGIN_MESSAGE_MAP(CVerticalPathwayDlg, CPathwayDialog)
    ON_BN_CLICKED(CVerticalPathwayDlg::IDC_DISPERSION, &CVerticalPathwayDlg::OnDispersion)
    ON_BN_CLICKED(CVerticalPathwayDlg::IDC_RETARDATION, &CVerticalPathwayDlg::OnRetardation)
    ON_BN_CLICKED(CVerticalPathwayDlg::IDC_PRESENT, &CVerticalPathwayDlg::OnPresent)
END_MESSAGE_MAP()

CVerticalPathwayDlg::CVerticalPathwayDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent)
    : CPathwayDialog(IDD_VERTICAL_PATHWAY, pParent, kHelpContext, wizardMode, model, {IDC_NAME, IDC_RETARDATION},
                     &CLandfillModel::m_verticalNoSorption),
      m_layer(model ? model->m_verticalPathway : CPathwayLayer()) {
    SetCaption(kTextVerticalTitle);
    SetLabels(kLabels);
}

void CVerticalPathwayDlg::DoDataExchange(CDataExchange* pDX) {
    CPathwayDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PRESENT, m_present);
    DDX_Distribution(pDX, IDC_THICKNESS, m_thicknessBox, &m_layer.m_thickness);
    DDX_Distribution(pDX, IDC_POROSITY, m_porosityBox, &m_layer.m_porosity);
}

BOOL CVerticalPathwayDlg::OnInitDialog() {
    CPathwayDialog::OnInitDialog();
    m_present = m_model && m_model->m_hasVerticalPathway ? 1 : 0;
    m_name = m_layer.m_name.c_str();
    // The check box must show m_present before UpdateEnabling reads it back, or the stored flag
    // would be lost.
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
    EnableRetardation(present);
}

void CVerticalPathwayDlg::OnPresent() { UpdateEnabling(); }

void CVerticalPathwayDlg::OnDispersion() {
    CDispersionDlg dlg(m_model, &m_layer.m_dispersivity, nullptr);
    dlg.DoModal();
}

void CVerticalPathwayDlg::OnRetardation() {
    // Direct Kd values and the Kd choice go to the live contaminant records on that dialog's OK,
    // so cancelling this dialog afterwards does not take them back.
    CRetardationDlg dlg(m_model, &m_layer, nullptr);
    dlg.DoModal();
}

bool CVerticalPathwayDlg::Apply() {
    // Without a model the controls are still read into the members, but nothing is stored and the
    // result counts as success.
    if (!m_model) {
        UpdateData(TRUE);
        return true;
    }
    CLandfillModel& model = *m_model;
    const CPathwayLayer before = model.m_verticalPathway;
    UpdateData(TRUE);
    const bool present = m_present != 0;
    // Only the flag, the thickness and the porosity count. Switching the pathway off with both
    // numbers untouched is a change; a new name alone is stored without a question.
    const bool changed = present != model.m_hasVerticalPathway || m_layer.m_thickness != before.m_thickness ||
                         m_layer.m_porosity != before.m_porosity;
    m_layer.m_name = m_name.str();
    model.m_hasVerticalPathway = present;
    model.m_verticalPathway = m_layer;
    // The pathway belongs to the whole model, so no phase is passed and its group goes in the
    // third argument, where the unsaturated zone passes its phase and uses the fourth.
    if (changed) JustifyChangedGroups(model, nullptr, G::kVerticalPathway, 0);
    return true;
}
