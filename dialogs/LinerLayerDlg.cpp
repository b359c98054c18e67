/*
 * Edits the defect densities of a geomembrane liner, their growth over time and, for a double
 * liner, its drainage layer. OnInitDialog loads the fields from a copy of the phase, and the
 * drainage dialog works on that copy. Unlike a dialog that writes its whole copy back, Apply
 * stores the fields straight into the phase and takes only the justifications and the liner
 * drainage from the copy. A new member edited through the copy therefore needs its own line in
 * Apply.
 */
#include "dialogs/LinerLayerDlg.h"

#include "dialogs/DrainageDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/OpenModel.h"
#include "language/TextIds.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

using Ids = CLinerLayerIds;

constexpr CInputDialog::Label kLabels[] = {{Ids::IDC_SCALE, kTextLinerDensitiesPerHectare},
                                           {Ids::IDC_CAPTION, kTextLinerDefectDensities},
                                           {Ids::IDC_SIZE_HEADER, kTextLinerDefectSize},
                                           {Ids::IDC_MIN_HEADER, kTextLinerMinimum},
                                           {Ids::IDC_MODE_HEADER, kTextLinerMostLikely},
                                           {Ids::IDC_MAX_HEADER, kTextLinerMaximum},
                                           {Ids::IDC_SMALL_LABEL, kTextLinerSmall},
                                           {Ids::IDC_MEDIUM_LABEL, kTextLinerMedium},
                                           {Ids::IDC_LARGE_LABEL, kTextLinerLarge},
                                           {Ids::IDC_NOTE, kTextLinerDefectDensitiesGiven},
                                           {Ids::IDC_GROWTH_START_LABEL, kTextLinerDefectsGrowYear},
                                           {Ids::IDC_DOUBLING_TIME_LABEL, kTextLinerDoublingTimeDefect},
                                           {Ids::IDC_DRAINAGE, kTextLinerDrainageLayerButton}};

}  // namespace

BEGIN_MESSAGE_MAP(CLinerLayerDlg, CInputDialog)
    ON_BN_CLICKED(CLinerLayerDlg::IDC_DRAINAGE, &CLinerLayerDlg::OnDrainage)
    ON_BN_CLICKED(CLinerLayerDlg::IDC_SCALE, &CLinerLayerDlg::OnScale)
END_MESSAGE_MAP()

// The help topic follows the liner type (HelpContext), so the constructor's goes unused.
CLinerLayerDlg::CLinerLayerDlg(CPhase* phase, CWnd* pParent)
    : CInputDialog(IDD_LINER_LAYER, pParent, 0),
      m_phase(phase),
      m_phaseCopy(*phase),
      m_rows(MakeDefectRows(IDC_SMALL_MIN, IDC_SMALL_MAX, IDC_MEDIUM_MIN, IDC_MEDIUM_MAX, IDC_LARGE_MIN, IDC_LARGE_MODE,
                            IDC_LARGE_MAX)) {
    SetCaption(IsDouble() ? kTextLinerDoubleGeomembraneLinerTitle : kTextLinerGeomembraneLinerTitle);
    SetLabels(kLabels);
}

void CLinerLayerDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SCALE, m_scale);
    DDX_Text(pDX, IDC_GROWTH_START, m_growthStart);
    DDX_Text(pDX, IDC_DOUBLING_TIME, m_doublingTime);
    for (DefectRow& row : m_rows) row.Exchange(pDX);
}

BOOL CLinerLayerDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();
    SetDlgItemText(IDC_GEOMEMBRANE_GROUP,
                   Text(IsDouble() ? kTextLinerUpperLowerGeomembrane : kTextLinerGeomembraneGroup));
    SetDlgItemText(IDC_DOUBLE_NOTE, IsDouble() ? Text(kTextLinerDefectsEnteredApply) : "");

    const CLinerRecord& liner = m_phaseCopy.m_liner;
    // Any option other than 0 shows as a checked box.
    m_scale = liner.m_liningOption != 0;
    m_growthStart = liner.m_defectGrowthStart;
    m_doublingTime = liner.m_defectDoublingTime;
    // One set of densities serves both geomembranes of a double liner: only entry 0 is loaded here
    // and stored in Apply.
    LoadDefectRows(m_rows, liner.m_geomembranes[0]);
    if (!IsDouble()) GetDlgItem(IDC_DRAINAGE)->EnableWindow(FALSE);
    UpdateData(FALSE);
    return TRUE;
}

void CLinerLayerDlg::OnScale() {
    // The rows are read before scaling so that densities just typed are converted too; the second
    // exchange then shows the converted values.
    if (!UpdateData(TRUE)) return;
    ScaleDefectRows(m_rows, m_scale != 0);
    UpdateData(FALSE);
}

bool CLinerLayerDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
    // Writing starts only after the boxes were read successfully, so a rejected entry leaves the
    // phase untouched.
    CLinerRecord& liner = m_phase->m_liner;
    liner.m_liningOption = m_scale;
    liner.m_defectGrowthStart = m_growthStart;
    liner.m_defectDoublingTime = m_doublingTime;
    // The drainage dialog asked its justification on this dialog's copy; those texts come
    // along before the rows' own request adds to them.
    m_phase->m_justifications = m_phaseCopy.m_justifications;
    // The rows are stored whether or not they changed; the result only decides if a justification
    // is asked for. A change to the scale, the growth start or the doubling time does not ask for
    // one by itself.
    const bool changed = StoreDefectRows(m_rows, liner.m_geomembranes[0]);
    if (changed)
        JustifyChangedGroups(
            OpenModel(), m_phase, 0,
            IsDouble() ? JustificationGroups::kDoubleGeomembrane : JustificationGroups::kSingleGeomembrane);
    m_phase->m_linerDrainage = m_phaseCopy.m_linerDrainage;
    return true;
}

// Runs on the copy, so changes to the drainage layer reach the phase only through the last
// assignment in Apply.
void CLinerLayerDlg::OnDrainage() {
    CLinerDrainageDlg dlg(&m_phaseCopy, nullptr);
    dlg.DoModal();
}
