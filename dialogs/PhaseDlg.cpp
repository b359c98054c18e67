/*
 * Edits one phase in place: OnInitDialog copies its values into the members and the fields, and
 * ApplyToPhase reads them back and writes them to the model. The OK, Back and Next buttons differ
 * only in the end code they pass to ApplyAndEnd, which the wizard reads as its next move. The
 * phase is held as an index fixed at construction and looked up at each use. Position and lengths
 * go through the model's move and resize calls, and only when they differ from what the fields
 * first showed.
 */
#include "dialogs/PhaseDlg.h"

#include <limits>

#include "base/TextFormat.h"
#include "dialogs/WizardResult.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/PhaseIdentity.h"
#include "model/PhasePlacement.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

BEGIN_MESSAGE_MAP(CPhaseDlg, CDialog)
    ON_BN_CLICKED(CPhaseDlg::IDC_BACK, &CPhaseDlg::OnPrev)
    ON_BN_CLICKED(CPhaseDlg::IDC_NEXT, &CPhaseDlg::OnNext)
    ON_BN_CLICKED(CPhaseDlg::IDC_SHOW_PHASE_VIEW, &CPhaseDlg::OnShowPhaseView)
END_MESSAGE_MAP()

namespace {
using Ids = CPhaseIds;
// The order is shared with m_shownGeometry and with the typed array in ApplyToPhase: 0 and 1 are
// the position, 2 and 3 the lengths. A change here must be made there too.
constexpr int kGeometryEdits[4] = {Ids::IDC_X, Ids::IDC_Y, Ids::IDC_LENGTH_X, Ids::IDC_LENGTH_Y};
}  // namespace

CPhaseDlg::CPhaseDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent)
    : CDialog(IDD_PHASE, pParent), m_model(model), m_phaseIndex(model->m_currentPhase), m_wizardMode(wizardMode) {}

// The index is checked on each call, so a list that has become shorter gives null and not a
// reference past its end.
CPhase* CPhaseDlg::Phase() const {
    if (m_phaseIndex < 0 || m_phaseIndex >= static_cast<int>(m_model->PhaseListSize())) return nullptr;
    return &m_model->PhaseAt(static_cast<size_t>(m_phaseIndex));
}

void CPhaseDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Text(pDX, IDC_X, m_x);
    DDX_Text(pDX, IDC_Y, m_y);
    DDX_Text(pDX, IDC_LENGTH_X, m_lengthX);
    DDX_Text(pDX, IDC_LENGTH_Y, m_lengthY);
    DDX_Text(pDX, IDC_TIME_OFFSET, m_timeOffset);
    DDX_Text(pDX, IDC_PROVISION_YEARS, m_provisionYears);
    DDX_Text(pDX, IDC_AREA, m_area);
}

BOOL CPhaseDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Ends the dialog before the lookups further down, which use the index without checking it.
    if (!Phase()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    SetWindowText(theLanguageTable.GetText(kTextPhaseTitle));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(kTextButtonCancel));
    const int labels[][2] = {{IDC_NAME_LABEL, kTextPhaseName},
                             {IDC_CENTRE_LABEL, kTextPhaseCentrePhase},
                             {IDC_X_LABEL, kTextPhaseX},
                             {IDC_Y_LABEL, kTextPhaseY},
                             {IDC_SIZE_LABEL, kTextPhaseSizePlan},
                             {IDC_LENGTH_X_LABEL, kTextPhaseX},
                             {IDC_LENGTH_Y_LABEL, kTextPhaseY},
                             {IDC_TIME_OFFSET_LABEL, kTextPhaseTimeOffset},
                             {IDC_PROVISION_YEARS_LABEL, kTextPhasePeriodFinancialProvision},
                             {IDC_SHOW_PHASE_VIEW, kTextPhaseApplyShowPhase}};
    for (const auto& [id, text] : labels) SetDlgItemText(id, theLanguageTable.GetText(text));
    if (m_wizardMode) {
        SetDlgItemText(IDOK, theLanguageTable.GetText(kTextButtonWizardOk));
        SetDlgItemText(IDC_BACK, theLanguageTable.GetText(kTextButtonBack));
        SetDlgItemText(IDC_NEXT, theLanguageTable.GetText(kTextButtonNext));
        GetDlgItem(IDC_BACK)->ShowWindow(SW_SHOW);
        GetDlgItem(IDC_NEXT)->ShowWindow(SW_SHOW);
        // The first page of the wizard: nothing to go back to.
        GetDlgItem(IDC_NEXT)->EnableWindow(TRUE);
        GetDlgItem(IDC_SHOW_PHASE_VIEW)->EnableWindow(FALSE);
        SetDefID(IDC_NEXT);  // Enter goes on to the next page
    } else {
        SetDlgItemText(IDOK, theLanguageTable.GetText(kTextButtonOk));
    }

    // Name, time offset and provision years come from the identity, position and lengths from the
    // placement; both are read by the same index.
    const CPhaseIdentity& identity = m_model->PhaseIdentity(static_cast<size_t>(m_phaseIndex));
    const CPhasePlacement& placement = m_model->PhasePlacement(static_cast<size_t>(m_phaseIndex));
    m_name = identity.m_name;
    placement.GetPosition(&m_x, &m_y);
    m_lengthX = placement.m_lengthX;
    m_lengthY = placement.m_lengthY;
    m_timeOffset = identity.m_timeOffset;
    m_provisionYears = identity.m_provisionYears;
    // The area as the phase stands when the dialog opens; typing new lengths leaves it.
    // Shown as the fields show their numbers: "45", not "45.000000".
    m_area = (theLanguageTable.Lookup(kTextPhaseArea) + FormatDialogDouble(m_lengthX * m_lengthY / 10000)).c_str();
    UpdateData(FALSE);
    // The values the fields show, as reading them back gives them: the shown texts round.
    for (int i = 0; i < 4; ++i) {
        double& shown = m_shownGeometry[i];
        // NaN stands for a field whose text gives no number. It equals nothing, itself included,
        // so ApplyToPhase then treats that value as changed.
        shown = std::numeric_limits<double>::quiet_NaN();
        ParseDialogDouble(GetDlgItem(kGeometryEdits[i])->GetWindowText(), shown);
    }
    return TRUE;
}

bool CPhaseDlg::ApplyToPhase() {
    // UpdateData fails when a field cannot be read; returning here keeps the model as it was.
    if (!Phase() || !UpdateData(TRUE)) return false;
    CLandfillModel& model = *m_model;
    const size_t index = static_cast<size_t>(m_phaseIndex);
    // Moving snaps to the grid and resizing rewrites the path length: neither for what the user
    // left as it was.
    const double typed[4] = {m_x, m_y, m_lengthX, m_lengthY};
    // Written as a negated equality so that a NaN in m_shownGeometry counts as a change. A stored
    // 33.3337 shown as 33.334 is compared as 33.334, so an untouched field does not count as
    // edited.
    auto changed = [&](int i) { return !(typed[i] == m_shownGeometry[i]); };
    // A change in one coordinate passes both, and likewise for the lengths below. If just the x
    // field was edited, MovePhase gets the new x with the y read from its field, and ResizePhase
    // is not called.
    if (changed(0) || changed(1)) model.MovePhase(index, m_x, m_y, true, true);
    if (changed(2) || changed(3)) model.ResizePhase(index, m_lengthX, m_lengthY, false);
    CPhaseIdentity& phase = model.PhaseIdentity(index);
    // Compared before the name is overwritten, as the two are equal afterwards.
    const bool renamed = phase.m_name != m_name;
    phase.m_name = m_name;
    phase.m_timeOffset = m_timeOffset;
    phase.m_provisionYears = m_provisionYears;
    // The tabs carry the phase names; the plan may have grown or been rescaled by the move.
    if (renamed) model.Host().RefreshPhaseTabs();
    model.Host().RefreshPlanGeometry();
    return true;
}

// A failed read leaves the dialog open with the user's entries still in it.
void CPhaseDlg::ApplyAndEnd(int result) {
    if (ApplyToPhase()) EndDialog(result);
}

void CPhaseDlg::OnOK() { ApplyAndEnd(IDOK); }
void CPhaseDlg::OnPrev() { ApplyAndEnd(kWizardBack); }
void CPhaseDlg::OnNext() { ApplyAndEnd(kWizardNext); }

// The changes are stored and the dialog is ended before the host is asked to switch views; when
// they cannot be stored, neither happens.
void CPhaseDlg::OnShowPhaseView() {
    if (!ApplyToPhase()) return;
    EndDialog(IDOK);
    m_model->Host().ShowPhaseView();
}
