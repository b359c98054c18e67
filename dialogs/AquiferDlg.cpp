/*
 * Edits the aquifer and each phase's pathway on a private copy of the model, and changes the live
 * model only in Apply. The distribution boxes are bound to parameters inside the copy, while the
 * name and the two check boxes pass through dialog members and reach the copy in Apply. One pair
 * of length and width boxes serves all phases: choosing a tab binds the pair to another phase.
 * Apply compares the copy with the live model to find which justification groups changed, so the
 * comparison has to come before the write back.
 */
#include "dialogs/AquiferDlg.h"

#include <algorithm>

#include "dialogs/DispersionDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/RetardationDlg.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

namespace G = JustificationGroups;
using Ids = CAquiferIds;

// Pairs a control id with the id of its text; the constructor hands the table to SetLabels.
constexpr CInputDialog::Label kLabels[] = {
    {Ids::IDC_UNIT_GROUP, kTextAquiferGeologicalUnit},
    {Ids::IDC_DISPERSION, kTextAquiferDispersion},
    {Ids::IDC_RETARDATION, kTextAquiferRetardation},
    {Ids::IDC_GEOMETRY_GROUP, kTextAquiferGeometry},
    {Ids::IDC_LENGTH_LABEL, kTextAquiferPathwayLengthCompliance},
    {Ids::IDC_WIDTH_LABEL, kTextAquiferPathwayWidth},
    {Ids::IDC_MIXING_THICKNESS_LABEL, kTextAquiferMixingZoneThickness},
    {Ids::IDC_CALCULATE_MIXING, kTextAquiferCalculateMixingZone},
    {Ids::IDC_VERTICAL_DISPERSIVITY_LABEL, kTextAquiferRelativeVerticalDispersivity},
    {Ids::IDC_HYDRAULICS_GROUP, kTextAquiferHydraulicProperties},
    {Ids::IDC_CONDUCTIVITY_LABEL, kTextAquiferHydraulicConductivity},
    {Ids::IDC_GRADIENT_LABEL, kTextAquiferRegionalHydraulicGradient},
    {Ids::IDC_POROSITY_LABEL, kTextAquiferPorosity},
    {Ids::IDC_THICKNESS_LABEL, kTextAquiferThickness},
    {Ids::IDC_USE_DARCY_FLUX, kTextAquiferDarcyFluxGiven},
};

}  // namespace

// Messages not listed here go on to the map of CPathwayDialog.
BEGIN_MESSAGE_MAP(CAquiferDlg, CPathwayDialog)
    ON_NOTIFY(TCN_SELCHANGE, CAquiferDlg::IDC_TABS, &CAquiferDlg::OnSelchangeTabs)
    ON_BN_CLICKED(CAquiferDlg::IDC_RETARDATION, &CAquiferDlg::OnRetardation)
    ON_BN_CLICKED(CAquiferDlg::IDC_DISPERSION, &CAquiferDlg::OnDispersion)
    ON_BN_CLICKED(CAquiferDlg::IDC_CALCULATE_MIXING, &CAquiferDlg::OnCalculateMixingZone)
    ON_BN_CLICKED(CAquiferDlg::IDC_USE_DARCY_FLUX, &CAquiferDlg::OnUseDarcyFlux)
END_MESSAGE_MAP()

CAquiferDlg::CAquiferDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent)
    : CPathwayDialog(IDD_AQUIFER, pParent, kHelpContext, wizardMode, model, {IDC_NAME, IDC_RETARDATION},
                     &CLandfillModel::m_aquiferNoSorption),
      m_modelCopy(model ? std::make_unique<CLandfillModel>(*model) : std::make_unique<CLandfillModel>()) {
    SetCaption(kTextAquiferTitle);
    SetLabels(kLabels);
}

// Defined here because the header only declares CLandfillModel, and the unique_ptr needs the
// complete type to delete the copy.
CAquiferDlg::~CAquiferDlg() = default;

void CAquiferDlg::DoDataExchange(CDataExchange* pDX) {
    CPathwayDialog::DoDataExchange(pDX);
    // The copy exists even when the dialog was given no model, so this needs no null check.
    CAquiferRecord& a = m_modelCopy->m_aquifer;
    DDX_Control(pDX, IDC_TABS, m_tabs);
    DDX_Check(pDX, IDC_CALCULATE_MIXING, m_calculateMixingZone);
    DDX_Check(pDX, IDC_USE_DARCY_FLUX, m_useDarcyFlux);
    DDX_Distribution(pDX, IDC_CONDUCTIVITY, m_conductivityBox, &a.m_hydraulicConductivity);
    DDX_Distribution(pDX, IDC_GRADIENT, m_gradientBox, &a.m_hydraulicGradient);
    DDX_Distribution(pDX, IDC_THICKNESS, m_thicknessBox, &a.m_thickness);
    DDX_Distribution(pDX, IDC_MIXING_THICKNESS, m_mixingThicknessBox, &a.m_mixingZoneThickness);
    DDX_Distribution(pDX, IDC_POROSITY, m_porosityBox, &a.m_porosity);
    DDX_Distribution(pDX, IDC_VERTICAL_DISPERSIVITY, m_verticalDispersivityBox, &a.m_relativeVerticalDispersivity);
    DDX_Distribution(pDX, IDC_DARCY_FLUX, m_darcyFluxBox, &a.m_darcyFlux);
    // A model without phases has no pathway to bind, although m_tab starts at 0; the two pathway
    // boxes then get a null parameter. The range check also keeps m_tab from indexing past the
    // phases.
    CPhase* phase = m_tab >= 0 && m_tab < static_cast<int>(m_modelCopy->m_phases.size())
                        ? &m_modelCopy->m_phases[static_cast<size_t>(m_tab)]
                        : nullptr;
    DDX_Distribution(pDX, IDC_LENGTH, m_lengthBox, phase ? &phase->m_aquiferPathLength : nullptr);
    DDX_Distribution(pDX, IDC_WIDTH, m_widthBox, phase ? &phase->m_aquiferPathWidth : nullptr);
}

BOOL CAquiferDlg::OnInitDialog() {
    CPathwayDialog::OnInitDialog();
    EnableRetardation();

    const CAquiferRecord& a = m_modelCopy->m_aquifer;
    m_name = a.m_name.c_str();
    m_calculateMixingZone = a.m_calculateMixingZone ? 1 : 0;
    // The Enable helpers read the members, not the check boxes, so each member is set from the
    // record before its helper runs.
    EnableMixingZone();

    m_tabs.DeleteAllItems();
    for (size_t i = 0; i < m_modelCopy->m_phases.size(); ++i)
        m_tabs.InsertItem(static_cast<int>(i), m_modelCopy->m_phases[i].m_name.c_str());
    m_tabs.SetCurSel(0);
    BindTab(0);
    // The pathway's length follows the phase's place on the plan.
    m_lengthBox.Enable(FALSE);

    m_useDarcyFlux = a.m_useDarcyFlux ? 1 : 0;
    EnableDarcyFlux();
    // Comes last, so that the name and both check box members are filled before they are shown.
    UpdateData(FALSE);
    return TRUE;
}

void CAquiferDlg::BindTab(int tab) {
    // Covers a selection of -1, which a tab control reports when no tab is selected, and a model
    // without phases. The boxes and m_tab then keep their former binding.
    if (tab < 0 || tab >= static_cast<int>(m_modelCopy->m_phases.size())) return;
    m_tab = tab;
    CPhase& phase = m_modelCopy->m_phases[static_cast<size_t>(tab)];
    // The boxes point into the phase held by the copy, so the copy's phase list must not be
    // resized while the dialog is open.
    m_lengthBox.SetParameter(&phase.m_aquiferPathLength);
    m_widthBox.SetParameter(&phase.m_aquiferPathWidth);
}

void CAquiferDlg::OnSelchangeTabs(NMHDR*, LRESULT* result) {
    BindTab(m_tabs.GetCurSel());
    if (result) *result = 0;
}

void CAquiferDlg::EnableMixingZone() {
    // A calculated mixing zone needs the aquifer thickness and the relative vertical dispersivity
    // as inputs, and its own thickness is then no input. The boxes are only disabled; their values
    // stay in the copy.
    const bool calculated = m_calculateMixingZone != 0;
    m_thicknessBox.Enable(calculated);
    m_mixingThicknessBox.Enable(!calculated);
    m_verticalDispersivityBox.Enable(calculated);
}

void CAquiferDlg::EnableDarcyFlux() {
    // A given Darcy flux takes the place of conductivity and gradient, so either the flux box or
    // the other two can be edited.
    const bool given = m_useDarcyFlux != 0;
    m_conductivityBox.Enable(!given);
    m_gradientBox.Enable(!given);
    m_darcyFluxBox.Enable(given);
}

void CAquiferDlg::OnCalculateMixingZone() {
    // Fetches the new state of the check box first; without it the boxes would be enabled by the
    // state before the click.
    UpdateData(TRUE);
    EnableMixingZone();
}

void CAquiferDlg::OnUseDarcyFlux() {
    UpdateData(TRUE);
    EnableDarcyFlux();
}

void CAquiferDlg::OnDispersion() {
    CAquiferRecord& a = m_modelCopy->m_aquifer;
    // The two dispersivities belong to the copy, while the dialog's model argument is the live
    // model.
    CDispersionDlg dlg(m_model, &a.m_longitudinalDispersivity, &a.m_transverseDispersivity, nullptr);
    dlg.DoModal();
}

void CAquiferDlg::OnRetardation() {
    CRetardationDlg dlg(m_model, &m_modelCopy->m_aquifer, nullptr);
    dlg.DoModal();
}

bool CAquiferDlg::Apply() {
    UpdateData(TRUE);
    CAquiferRecord& copy = m_modelCopy->m_aquifer;
    copy.m_name = m_name.str();
    copy.m_calculateMixingZone = m_calculateMixingZone != 0;
    copy.m_useDarcyFlux = m_useDarcyFlux != 0;
    // Without a live model there is nothing to compare or write back, so the edits stay in the
    // copy.
    if (!m_model) return true;
    CLandfillModel& model = *m_model;
    const CAquiferRecord& live = model.m_aquifer;
    // Phases are paired by index, and the smaller count keeps both lists in range.
    const size_t phases = std::min(m_modelCopy->m_phases.size(), model.m_phases.size());

    bool geometry = copy.m_porosity != live.m_porosity || copy.m_mixingZoneThickness != live.m_mixingZoneThickness ||
                    copy.m_thickness != live.m_thickness;
    // One differing phase is enough, so the loop ends at the first difference and is skipped when
    // an aquifer value already differs.
    for (size_t i = 0; i < phases && !geometry; ++i) {
        const CPhase& c = m_modelCopy->m_phases[i];
        const CPhase& l = model.m_phases[i];
        geometry = c.m_aquiferPathLength != l.m_aquiferPathLength || c.m_aquiferPathWidth != l.m_aquiferPathWidth;
    }
    // Switching between a given flux and conductivity with gradient counts as a hydraulic change
    // even when no number was edited.
    const bool hydraulics = copy.m_hydraulicGradient != live.m_hydraulicGradient ||
                            copy.m_hydraulicConductivity != live.m_hydraulicConductivity ||
                            copy.m_relativeVerticalDispersivity != live.m_relativeVerticalDispersivity ||
                            copy.m_darcyFlux != live.m_darcyFlux || copy.m_useDarcyFlux != live.m_useDarcyFlux;
    // Both groups can be set at once. Changing just one phase's path width, for example, gives
    // kAquiferGeometry alone; with no change the mask is 0.
    const unsigned mask = (geometry ? G::kAquiferGeometry : 0u) | (hydraulics ? G::kAquiferHydraulics : 0u);
    JustifyChangedGroups(model, nullptr, mask, 0);

    // From here on live shows the new values, since it refers to this same record.
    model.m_aquifer = copy;
    for (size_t i = 0; i < phases; ++i) {
        // Only the two pathway parameters are taken from each copied phase; the rest of the live
        // phase stays as it is.
        model.m_phases[i].m_aquiferPathLength = m_modelCopy->m_phases[i].m_aquiferPathLength;
        model.m_phases[i].m_aquiferPathWidth = m_modelCopy->m_phases[i].m_aquiferPathWidth;
    }
    return true;
}
