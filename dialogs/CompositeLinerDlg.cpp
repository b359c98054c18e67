/*
 * Edits a composite liner's defect densities, growth settings and density scale on a copy of the
 * phase. Densities travel from the copy's geomembranes into DefectRows, from there to the
 * controls, and back again in Apply. The mineral and drainage dialogs work directly on the same
 * copy, so their edits reach the phase only through Apply too. The liner type in the copy decides
 * whether the second geomembrane takes part and which justification groups apply.
 */
#include "dialogs/CompositeLinerDlg.h"

#include "dialogs/DrainageDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/LinerDlg.h"
#include "dialogs/OpenModel.h"
#include "language/TextIds.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

namespace G = JustificationGroups;
using Ids = CCompositeLinerIds;

// Upper and lower controls share their text ids, so both halves of the dialog read the same.
constexpr CInputDialog::Label kLabels[] = {{Ids::IDC_SCALE, kTextLinerDensitiesPerHectare},
                                           {Ids::IDC_UPPER_GROUP, kTextLinerUpperCompositeLiner},
                                           {Ids::IDC_LOWER_GROUP, kTextLinerLowerCompositeLiner},
                                           {Ids::IDC_UPPER_GEOMEMBRANE_GROUP, kTextLinerGeomembraneGroup},
                                           {Ids::IDC_LOWER_GEOMEMBRANE_GROUP, kTextLinerGeomembraneGroup},
                                           {Ids::IDC_UPPER_CAPTION, kTextLinerDefectDensities},
                                           {Ids::IDC_LOWER_CAPTION, kTextLinerDefectDensities},
                                           {Ids::IDC_UPPER_SIZE_HEADER, kTextLinerDefectSize},
                                           {Ids::IDC_LOWER_SIZE_HEADER, kTextLinerDefectSize},
                                           {Ids::IDC_UPPER_MIN_HEADER, kTextLinerMinimum},
                                           {Ids::IDC_LOWER_MIN_HEADER, kTextLinerMinimum},
                                           {Ids::IDC_UPPER_MODE_HEADER, kTextLinerMostLikely},
                                           {Ids::IDC_LOWER_MODE_HEADER, kTextLinerMostLikely},
                                           {Ids::IDC_UPPER_MAX_HEADER, kTextLinerMaximum},
                                           {Ids::IDC_LOWER_MAX_HEADER, kTextLinerMaximum},
                                           {Ids::IDC_UPPER_SMALL_LABEL, kTextLinerSmall},
                                           {Ids::IDC_LOWER_SMALL_LABEL, kTextLinerSmall},
                                           {Ids::IDC_UPPER_MEDIUM_LABEL, kTextLinerMedium},
                                           {Ids::IDC_LOWER_MEDIUM_LABEL, kTextLinerMedium},
                                           {Ids::IDC_UPPER_LARGE_LABEL, kTextLinerLarge},
                                           {Ids::IDC_LOWER_LARGE_LABEL, kTextLinerLarge},
                                           {Ids::IDC_NOTE, kTextLinerDefectDensitiesGiven},
                                           {Ids::IDC_GROWTH_START_LABEL, kTextLinerDefectsGrowYear},
                                           {Ids::IDC_DOUBLING_TIME_LABEL, kTextLinerDoublingTimeDefect},
                                           {Ids::IDC_MINERAL, kTextLinerMineralLayerButton},
                                           {Ids::IDC_DRAINAGE, kTextLinerDrainageLayerButton}};

// Every control of the lower geomembrane's group, greyed for a single composite liner.
const int kLowerGroup[] = {Ids::IDC_LOWER_GROUP,       Ids::IDC_LOWER_GEOMEMBRANE_GROUP, Ids::IDC_LOWER_CAPTION,
                           Ids::IDC_LOWER_SIZE_HEADER, Ids::IDC_LOWER_MIN_HEADER,        Ids::IDC_LOWER_MODE_HEADER,
                           Ids::IDC_LOWER_MAX_HEADER,  Ids::IDC_LOWER_SMALL_LABEL,       Ids::IDC_LOWER_MEDIUM_LABEL,
                           Ids::IDC_LOWER_LARGE_LABEL, Ids::IDC_LOWER_SMALL_MIN,         Ids::IDC_LOWER_SMALL_MAX,
                           Ids::IDC_LOWER_MEDIUM_MIN,  Ids::IDC_LOWER_MEDIUM_MAX,        Ids::IDC_LOWER_LARGE_MIN,
                           Ids::IDC_LOWER_LARGE_MODE,  Ids::IDC_LOWER_LARGE_MAX};

// Layer 0 is compared by four values. Layer 1 counts only when both is true, and then by its
// thickness.
bool MineralLayerChanged(const CLinerRecord& before, const CLinerRecord& after, bool both) {
    const CPathwayLayer& a = before.m_mineralLayers[0];
    const CPathwayLayer& b = after.m_mineralLayers[0];
    return a.m_thickness != b.m_thickness || a.m_hydraulicConductivity != b.m_hydraulicConductivity ||
           a.m_porosity != b.m_porosity || a.m_dispersivity != b.m_dispersivity ||
           (both && before.m_mineralLayers[1].m_thickness != after.m_mineralLayers[1].m_thickness);
}

// Compares all defect populations of the two geomembranes at once.
bool PopulationsDiffer(const CGeomembrane& a, const CGeomembrane& b) { return a.m_populations != b.m_populations; }

}  // namespace

BEGIN_MESSAGE_MAP(CCompositeLinerDlg, CInputDialog)
    ON_BN_CLICKED(CCompositeLinerDlg::IDC_DRAINAGE, &CCompositeLinerDlg::OnDrainage)
    ON_BN_CLICKED(CCompositeLinerDlg::IDC_SCALE, &CCompositeLinerDlg::OnScale)
    ON_BN_CLICKED(CCompositeLinerDlg::IDC_MINERAL, &CCompositeLinerDlg::OnMineralLayer)
END_MESSAGE_MAP()

// The help topic follows the liner type (HelpContext), so the constructor's goes unused.
CCompositeLinerDlg::CCompositeLinerDlg(CPhase* phase, CWnd* pParent)
    : CInputDialog(IDD_COMPOSITE_LINER, pParent, 0),
      m_phase(phase),
      m_phaseCopy(*phase),
      m_upper(MakeDefectRows(IDC_UPPER_SMALL_MIN, IDC_UPPER_SMALL_MAX, IDC_UPPER_MEDIUM_MIN, IDC_UPPER_MEDIUM_MAX,
                             IDC_UPPER_LARGE_MIN, IDC_UPPER_LARGE_MODE, IDC_UPPER_LARGE_MAX)),
      m_lower(MakeDefectRows(IDC_LOWER_SMALL_MIN, IDC_LOWER_SMALL_MAX, IDC_LOWER_MEDIUM_MIN, IDC_LOWER_MEDIUM_MAX,
                             IDC_LOWER_LARGE_MIN, IDC_LOWER_LARGE_MODE, IDC_LOWER_LARGE_MAX)) {
    // IsDouble reads m_phaseCopy, which the initialiser list has already filled. The constructor
    // copies from the phase, so the pointer must not be null.
    SetCaption(IsDouble() ? kTextLinerDoubleCompositeLinerTitle : kTextLinerCompositeLinerTitle);
    SetLabels(kLabels);
}

void CCompositeLinerDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SCALE, m_scale);
    DDX_Text(pDX, IDC_GROWTH_START, m_growthStart);
    DDX_Text(pDX, IDC_DOUBLING_TIME, m_doublingTime);
    for (DefectRow& row : m_upper) row.Exchange(pDX);
    // The lower rows are exchanged for a single liner as well; their controls exist but are
    // disabled, and the values are never stored.
    for (DefectRow& row : m_lower) row.Exchange(pDX);
}

BOOL CCompositeLinerDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();
    const CLinerRecord& liner = m_phaseCopy.m_liner;
    // Any option other than 0 shows as a ticked box.
    m_scale = liner.m_liningOption != 0;
    m_growthStart = liner.m_defectGrowthStart;
    m_doublingTime = liner.m_defectDoublingTime;
    // Densities are loaded without conversion: the record keeps them in the scale that
    // m_liningOption names, and only OnScale converts them.
    LoadDefectRows(m_upper, liner.m_geomembranes[0]);
    if (IsDouble()) {
        // For a single liner the lower rows are not loaded, and their controls are greyed together
        // with the drainage button.
        LoadDefectRows(m_lower, liner.m_geomembranes[1]);
    } else {
        for (int id : kLowerGroup) GetDlgItem(id)->EnableWindow(FALSE);
        GetDlgItem(IDC_DRAINAGE)->EnableWindow(FALSE);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CCompositeLinerDlg::OnScale() {
    // Reads both the new state of the switch and the numbers typed so far, so that the scaling
    // starts from what the user sees. Without this step UpdateData(FALSE) would replace unsaved
    // typing with older values.
    if (!UpdateData(TRUE)) return;
    // The rows are multiplied in place, so this must happen once for each change of the switch.
    // Ticking it turns an upper small density of 60 into 2, and clearing it brings 60 back.
    ScaleDefectRows(m_upper, m_scale != 0);
    ScaleDefectRows(m_lower, m_scale != 0);
    UpdateData(FALSE);
}

bool CCompositeLinerDlg::Apply() {
    // A failed exchange returns before the copy or the phase has been touched by this method.
    if (!UpdateData(TRUE)) return false;
    CLinerRecord& liner = m_phaseCopy.m_liner;
    // This refers to the liner inside the phase itself, not to a snapshot. All comparisons with it
    // must be finished before the copy is assigned to the phase, or they would find no difference.
    const CLinerRecord& given = m_phase->m_liner;
    liner.m_liningOption = m_scale;
    liner.m_defectGrowthStart = m_growthStart;
    liner.m_defectDoublingTime = m_doublingTime;
    // The returned flag is not needed, because the comparison below is made against the phase's
    // own liner.
    StoreDefectRows(m_upper, liner.m_geomembranes[0]);
    bool geomembrane = PopulationsDiffer(given.m_geomembranes[0], liner.m_geomembranes[0]) ||
                       given.m_defectGrowthStart != liner.m_defectGrowthStart ||
                       given.m_defectDoublingTime != liner.m_defectDoublingTime;
    if (IsDouble()) {
        StoreDefectRows(m_lower, liner.m_geomembranes[1]);
        // Either geomembrane can mark the group as changed; the second is considered only for a
        // double liner.
        geomembrane = geomembrane || PopulationsDiffer(given.m_geomembranes[1], liner.m_geomembranes[1]);
    }
    // Picks up edits made through the mineral layer dialog, which were already in the copy when OK
    // was pressed.
    const bool mineral = MineralLayerChanged(given, liner, IsDouble());
    std::uint32_t mask = 0;
    // The liner type selects the pair of bits: geomembrane changes and mineral layer changes each
    // have their own. A double liner with new defect densities and a new layer thickness gets both
    // kDoubleCompositeUpper and kDoubleCompositeLower; a single one gets kCompositeGeomembrane and
    // kCompositeMineral.
    if (geomembrane) mask |= IsDouble() ? G::kDoubleCompositeUpper : G::kCompositeGeomembrane;
    if (mineral) mask |= IsDouble() ? G::kDoubleCompositeLower : G::kCompositeMineral;
    *m_phase = m_phaseCopy;
    // These groups belong to a phase, so the phase is passed and the mask goes in the last
    // argument; the aquifer dialog uses the third argument and a null phase.
    JustifyChangedGroups(OpenModel(), m_phase, 0, mask);
    return true;
}

void CCompositeLinerDlg::OnMineralLayer() {
    // Receives the copy, not the phase, so leaving this dialog without OK also drops what was
    // changed there. Densities typed here are not yet in the copy at this point.
    CLinerDlg dlg(&m_phaseCopy, nullptr);
    dlg.DoModal();
}

void CCompositeLinerDlg::OnDrainage() {
    // Reachable only for a double liner, since OnInitDialog disables the button otherwise.
    CLinerDrainageDlg dlg(&m_phaseCopy, nullptr);
    dlg.DoModal();
}
