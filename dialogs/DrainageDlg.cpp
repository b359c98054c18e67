/*
 * Carries one drainage record of a phase through a form and works out which justification groups a
 * change touches. The form copies the record when it is built, OnInitDialog turns the copy into
 * control values, and clicks or a left slope box re-read the controls to refresh labels, angles
 * and enabling. On acceptance, Apply reads the controls into the copy, compares it with the
 * phase's record, stores it and asks for the justifications. The leachate dialog and the liner
 * layer dialog share all this except for the kind numbering, the head option and their sets of
 * groups.
 */
#include "dialogs/DrainageDlg.h"

#include <cmath>

#include "base/TextFormat.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/OpenModel.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/Phase.h"
#include "model/ProgramPi.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

namespace G = JustificationGroups;
using Ids = CDrainageIds;

// The angle of a slope of 1 in n, in degrees; a slope of 1 in 0 has none.
double SlopeAngle(int n) { return n == 0 ? 0.0 : std::atan(1.0 / n) * 180.0 / kProgramPi; }

// "(1.43 degrees)" beside a slope box.
CString AngleLabel(int n) {
    // A slope of 1 in 40 gives atan(0.025), about 1.43 degrees; a box holding 0 shows 0.00.
    return CString(FormatText("(%.2f %s)", SlopeAngle(n), theLanguageTable.Lookup(kTextDrainageDegrees)));
}

// Fixed captions of both templates.
constexpr CInputDialog::Label kCaptions[] = {{Ids::IDC_KIND_GROUP, kTextDrainageType},
                                             {Ids::IDC_KIND_PIPED, kTextDrainagePipedDrainage},
                                             {Ids::IDC_KIND_BLANKET, kTextDrainageBlanket},
                                             {Ids::IDC_FIRST_SLOPE_UNIT, kTextDrainageOneIn},
                                             {Ids::IDC_OPTION_GROUP, kTextDrainageDrains},
                                             {Ids::IDC_OPTION_FIRST, kTextDrainageLaidFall},
                                             {Ids::IDC_OPTION_SECOND, kTextDrainageLaidFlat},
                                             {Ids::IDC_SPACING_LABEL, kTextDrainageDrainSpacing},
                                             {Ids::IDC_FAILURE_LABEL, kTextDrainageProbabilityDrainFailing},
                                             {Ids::IDC_SECOND_SLOPE_LABEL, kTextDrainageSlopeAlongDrains},
                                             {Ids::IDC_SECOND_SLOPE_UNIT, kTextDrainageOneIn},
                                             {Ids::IDC_PIPE_PARAM2_LABEL, kTextDrainageConductivity},
                                             {Ids::IDC_PIPE_VALUE2_LABEL, kTextDrainageHeadLimitWarnings},
                                             {Ids::IDC_LAYOUT_GROUP, kTextDrainageDrainLayout},
                                             {Ids::IDC_LAYOUT_FIRST, kTextDrainageNoDrainLayout},
                                             {Ids::IDC_LAYOUT_CORNER, kTextDrainageDrainsCorner},
                                             {Ids::IDC_LAYOUT_LAST, kTextDrainageDrainsCentre},
                                             {Ids::IDC_DIAMETER_LABEL, kTextDrainageDrainDiameter},
                                             {Ids::IDC_DESIGN_GROUP, kTextDrainageDrainDesign},
                                             {Ids::IDC_MEDIUM_GROUP, kTextDrainageMedium}};
// Those of the head option and of kind 0, which only the leachate drainage has.
constexpr CInputDialog::Label kLeachateCaptions[] = {{Ids::IDC_HEAD_GIVEN, kTextDrainageLeachateHeadManaged},
                                                     {Ids::IDC_KIND_NONE, kTextDrainageNoDrainage},
                                                     {Ids::IDC_MANAGED_HEAD_LABEL, kTextDrainageManagedHead},
                                                     {Ids::IDC_PIPE_PARAM1_LABEL, kTextDrainageLeachateConductivity}};

// An id for which GetDlgItem finds no control is passed over, so a list may name controls that a
// template lacks.
void Enable(CWnd& dialog, std::initializer_list<int> ids, bool enable) {
    for (int id : ids)
        if (CWnd* c = dialog.GetDlgItem(id)) c->EnableWindow(enable);
}

}  // namespace

// ---- shared form ----

BEGIN_MESSAGE_MAP(CDrainageForm, CInputDialog)
    ON_BN_CLICKED(CDrainageForm::IDC_KIND_PIPED, &CDrainageForm::OnStateChanged)
    ON_BN_CLICKED(CDrainageForm::IDC_KIND_BLANKET, &CDrainageForm::OnStateChanged)
    ON_EN_KILLFOCUS(CDrainageForm::IDC_FIRST_SLOPE, &CDrainageForm::OnSlopeLeft)
    ON_EN_KILLFOCUS(CDrainageForm::IDC_SECOND_SLOPE, &CDrainageForm::OnSlopeLeft)
END_MESSAGE_MAP()

CDrainageForm::CDrainageForm(UINT templateId, CPhase* phase, const CDrainageRecord& record, bool linerLayer,
                             bool wizardPage)
    : CInputDialog(templateId, nullptr, kHelpContext, wizardPage),
      m_phase(phase),
      m_record(record),
      m_linerLayer(linerLayer) {
    SetLabels(kCaptions);
}

// Runs in both directions: UpdateData(TRUE) reads the controls into the members, UpdateData(FALSE)
// shows the members. The distribution boxes are handed the distributions in m_record themselves,
// which is why OnInitDialog and ReadControls copy only the plain values.
void CDrainageForm::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    if (!m_linerLayer) {
        DDX_Check(pDX, IDC_HEAD_GIVEN, m_headGiven);
        DDX_Radio(pDX, IDC_KIND_NONE, m_kindChoice);
        DDX_Distribution(pDX, IDC_MANAGED_HEAD, m_managedHeadBox, &m_record.m_managedHead);
        DDX_Distribution(pDX, IDC_PIPE_PARAM1, m_pipeParam1Box, &m_record.m_pipeParam1);
    } else {
        // DDX_Radio counts from the button it is given, so starting at the piped one makes index 0
        // stand for kind 1. ShownKind adds the one back.
        DDX_Radio(pDX, IDC_KIND_PIPED, m_kindChoice);
    }
    DDX_Distribution(pDX, IDC_PIPE_PARAM2, m_pipeParam2Box, &m_record.m_pipeParam2);
    DDX_Text(pDX, IDC_FIRST_SLOPE, m_firstSlope);
    DDX_Radio(pDX, IDC_OPTION_FIRST, m_drainOption);
    DDX_Text(pDX, IDC_SPACING, m_drainSpacing);
    DDX_Text(pDX, IDC_FAILURE, m_failureProbability);
    DDX_Text(pDX, IDC_SECOND_SLOPE, m_secondSlope);
    DDX_Text(pDX, IDC_PIPE_VALUE2, m_pipeValue2);
    DDX_Radio(pDX, IDC_LAYOUT_FIRST, m_layout);
    DDX_Text(pDX, IDC_DIAMETER, m_diameter);
    // These five texts are output of UpdateLabels but are read back like any box. At opening the
    // slope label is still blank, which is what the empty test in UpdateLabels relies on.
    DDX_Text(pDX, IDC_FIRST_ANGLE, m_firstAngle);
    DDX_Text(pDX, IDC_SECOND_ANGLE, m_secondAngle);
    DDX_Text(pDX, IDC_SLOPE_LABEL, m_slopeLabel);
    DDX_Text(pDX, IDC_STATE_GROUP, m_stateGroup);
    DDX_Text(pDX, IDC_STATE_NOTE, m_stateNote);
}

BOOL CDrainageForm::OnInitDialog() {
    CInputDialog::OnInitDialog();
    if (!m_linerLayer) ApplyLabels(kLeachateCaptions);

    const CDrainageRecord& r = m_record;
    m_pipeValue2 = r.m_pipeValue2;
    m_failureProbability = r.m_drainFailureProbability;
    m_drainSpacing = r.m_drainSpacing;
    // Slopes are whole numbers on screen; a stored fraction is cut off toward zero.
    m_firstSlope = static_cast<int>(r.m_firstSlope);
    m_secondSlope = static_cast<int>(r.m_secondSlope);
    // The record holds half the diameter: a stored 0.1 shows as 0.2, and ReadControls halves it
    // again.
    m_diameter = 2 * r.m_pipeValue1;
    // The liner dialog's constructor has already raised a kind below 1 in the copy, so the index
    // does not go negative here.
    m_kindChoice = m_linerLayer ? r.m_drainageKind - 1 : r.m_drainageKind;
    m_drainOption = r.m_drainOption;
    // A stored layout other than 1 or 2 shows as the first radio and is written back as 0.
    m_layout = r.m_layout == 1 || r.m_layout == 2 ? r.m_layout : 0;
    // The check box means the opposite of the flag: ticked says the head is given, so
    // m_calculateHead false shows as 1.
    m_headGiven = r.m_calculateHead ? 0 : 1;
    // The base class ran before the members were loaded, so they need this exchange of their own.
    // It must also come before UpdateLabels, which starts by reading the controls and would
    // otherwise replace the loaded values with the old ones on screen.
    UpdateData(FALSE);
    UpdateLabels();
    UpdateEnabling();
    return TRUE;
}

bool CDrainageForm::ReadControls() {
    if (!UpdateData(TRUE)) return false;
    CDrainageRecord& r = m_record;
    r.m_pipeValue2 = m_pipeValue2;
    r.m_drainFailureProbability = m_failureProbability;
    r.m_firstSlope = m_firstSlope;
    // The angle is derived from the first slope, so both must be written together: 40 goes with
    // about 1.43 degrees, 0 with 0.
    r.m_baseSlope = SlopeAngle(m_firstSlope);
    r.m_drainSpacing = m_drainSpacing;
    r.m_secondSlope = m_secondSlope;
    r.m_pipeValue1 = m_diameter * 0.5;
    r.m_drainageKind = ShownKind();
    r.m_drainOption = m_drainOption;
    // The liner layer has no such check box, so its record keeps the flag it came with.
    if (!m_linerLayer) r.m_calculateHead = !m_headGiven;
    r.m_layout = m_layout;
    return true;
}

void CDrainageForm::OnStateChanged() {
    UpdateLabels();
    UpdateEnabling();
}

// A slope changes only the angle texts; enabling depends on the kind and the head option alone.
void CDrainageForm::OnSlopeLeft() { UpdateLabels(); }

// A round trip: read all controls, derive the texts, show everything again. The read has to come
// first, because the closing UpdateData(FALSE) writes every box and would undo typing that the
// members had not yet taken in.
void CDrainageForm::UpdateLabels() {
    // A box without a number has shown its message; leave what the user typed on screen.
    if (!UpdateData(TRUE)) return;
    if (HeadGiven()) {
        m_stateGroup = Text(kTextDrainageManagedLeachateHead);
        m_stateNote = Text(kTextDrainageManagedNote);
        // The slope keeps the label of its kind; the dialog may open in this state.
        if (m_slopeLabel.IsEmpty())
            m_slopeLabel = Text(ShownKind() == 1 ? kTextDrainageSlopeBaseTowards : kTextDrainageSlopeBase);
    } else {
        // A kind outside 0 to 2, such as the -1 of the leachate dialog with no radio set, leaves
        // these texts as they were; the angles below are still refreshed.
        switch (ShownKind()) {
        case 0:
            m_stateGroup = Text(kTextDrainageLayer), m_stateNote = Text(kTextDrainageLayerNote),
            m_slopeLabel = Text(kTextDrainageSlopeBase);
            break;
        case 1:
            // The piped kind has no note of its own, so the one left by the previous kind is
            // blanked.
            m_stateGroup = Text(kTextDrainagePipedGroup), m_stateNote = "",
            m_slopeLabel = Text(kTextDrainageSlopeBaseTowards);
            break;
        case 2:
            m_stateGroup = Text(kTextDrainageBlanketGroup), m_stateNote = Text(kTextDrainageBlanketNote),
            m_slopeLabel = Text(kTextDrainageSlopeBase);
            break;
        default: break;
        }
    }
    m_firstAngle = AngleLabel(m_firstSlope);
    m_secondAngle = AngleLabel(m_secondSlope);
    UpdateData(FALSE);
}

// A given head overrules the kind, so that branch opens the managed head box, shuts the rest and
// returns. The head check box is in none of the lists, which leaves the user a way back. Otherwise
// the kind decides: 1 opens the drain boxes and shuts diameter and layout, 2 does the reverse, and
// both open the second pipe parameter and value.
void CDrainageForm::UpdateEnabling() {
    if (!UpdateData(TRUE)) return;
    const std::initializer_list<int> kinds = {IDC_KIND_NONE, IDC_KIND_PIPED, IDC_KIND_BLANKET};
    const std::initializer_list<int> piped = {IDC_OPTION_FIRST, IDC_OPTION_SECOND, IDC_SPACING, IDC_FAILURE,
                                              IDC_SECOND_SLOPE};
    const std::initializer_list<int> layout = {IDC_DIAMETER, IDC_LAYOUT_FIRST, IDC_LAYOUT_CORNER, IDC_LAYOUT_LAST};
    if (HeadGiven()) {
        Enable(*this, {IDC_MANAGED_HEAD}, true);
        Enable(*this, kinds, false);
        Enable(*this, piped, false);
        Enable(*this, layout, false);
        Enable(*this, {IDC_FIRST_SLOPE, IDC_PIPE_PARAM2, IDC_PIPE_VALUE2, IDC_PIPE_PARAM1}, false);
        return;
    }
    const int kind = ShownKind();
    // Opening the kind radios again undoes the given-head branch once the check is cleared. The
    // liner layer cannot enter that branch, so it needs no such reset.
    if (!m_linerLayer) {
        Enable(*this, kinds, true);
        Enable(*this, {IDC_MANAGED_HEAD}, false);
        Enable(*this, {IDC_PIPE_PARAM1}, kind == 0);
    }
    Enable(*this, {IDC_FIRST_SLOPE}, true);
    Enable(*this, piped, kind == 1);
    Enable(*this, {IDC_PIPE_PARAM2, IDC_PIPE_VALUE2}, kind == 1 || kind == 2);
    Enable(*this, layout, kind == 0 || kind == 2);
}

// ---- leachate drainage ----

BEGIN_MESSAGE_MAP(CDrainageDlg, CDrainageForm)
    ON_BN_CLICKED(CDrainageForm::IDC_KIND_NONE, &CDrainageDlg::OnStateChanged)
    ON_BN_CLICKED(CDrainageForm::IDC_HEAD_GIVEN, &CDrainageDlg::OnStateChanged)
END_MESSAGE_MAP()

CDrainageDlg::CDrainageDlg(CPhase* phase, bool wizardMode, CWnd*)
    : CDrainageForm(IDD_DRAINAGE, phase, phase->m_drainage, false, wizardMode) {
    SetCaption(kTextDrainageTitle);
}

// Looks only at the values that count for the kind in the new record. With a blanket, for example,
// a different drain spacing sets no bit.
std::uint32_t CDrainageDlg::ChangedGroups(const CDrainageRecord& before, const CDrainageRecord& after) {
    std::uint32_t mask = 0;
    const bool headChanged =
        before.m_calculateHead != after.m_calculateHead || before.m_managedHead != after.m_managedHead;
    if (headChanged) mask |= G::kManagedHead;
    // With a given head no drainage group is reported even if kind or slopes differ too; the mask
    // is kManagedHead or 0.
    if (!after.m_calculateHead) return mask;
    // A changed head counts as a changed base. Going from a given to a calculated head with drains
    // sets kManagedHead and kPipedDrainSpacing, even with the kind and slope unchanged.
    const bool baseChanged = headChanged || before.m_drainageKind != after.m_drainageKind;
    const bool slope = before.m_firstSlope != after.m_firstSlope;
    const bool blanket = before.m_pipeParam2 != after.m_pipeParam2 || before.m_pipeValue2 != after.m_pipeValue2;
    switch (after.m_drainageKind) {
    case CDrainageRecord::kNone:
        if (baseChanged || slope || before.m_pipeParam1 != after.m_pipeParam1) mask |= G::kDrainageLayerHydraulics;
        break;
    case CDrainageRecord::kPiped:
        if (baseChanged || slope) mask |= G::kPipedDrainSpacing;
        // Go by the tests, not the group names: a new drain spacing sets kPipedBaseSlopes, while
        // kPipedDrainSpacing follows the kind and first slope. The liner groups are paired in the
        // same way.
        if (before.m_drainFailureProbability != after.m_drainFailureProbability ||
            before.m_secondSlope != after.m_secondSlope || before.m_drainSpacing != after.m_drainSpacing)
            mask |= G::kPipedBaseSlopes;
        if (blanket) mask |= G::kPipedDrainFailure;
        break;
    case CDrainageRecord::kBlanket:
        if (baseChanged || slope || blanket || before.m_pipeValue1 != after.m_pipeValue1) mask |= G::kBlanketDrainage;
        break;
    default: break;
    }
    return mask;
}

bool CDrainageDlg::Apply() {
    if (!ReadControls()) return false;
    // The phase must still hold its old record here. If the copy were stored first, it would be
    // compared with itself and the mask would be 0.
    const std::uint32_t mask = ChangedGroups(m_phase->m_drainage, m_record);
    m_phase->m_drainage = m_record;
    JustifyChangedGroups(OpenModel(), m_phase, 0, mask);
    return true;
}

// ---- drainage layer of a double liner ----

CLinerDrainageDlg::CLinerDrainageDlg(CPhase* phase, CWnd*)
    : CDrainageForm(IDD_LINER_DRAINAGE, phase, phase->m_linerDrainage, true) {
    // A drainage layer always has drains or a blanket.
    if (m_record.m_drainageKind < CDrainageRecord::kPiped) m_record.m_drainageKind = CDrainageRecord::kPiped;
    SetCaption(kTextDrainageLinerLayerTitle);
}

std::uint32_t CLinerDrainageDlg::ChangedGroups(const CDrainageRecord& before, const CDrainageRecord& after) {
    std::uint32_t mask = 0;
    // The constructor may have raised kind 0 to 1 in the copy alone. Accepting such a dialog
    // untouched therefore counts as a change of kind and sets kLinerDrainSpacing.
    const bool kindChanged = before.m_drainageKind != after.m_drainageKind;
    const bool slope = before.m_firstSlope != after.m_firstSlope;
    const bool blanket = before.m_pipeParam2 != after.m_pipeParam2 || before.m_pipeValue2 != after.m_pipeValue2;
    if (after.m_drainageKind == CDrainageRecord::kPiped) {
        if (kindChanged || slope) mask |= G::kLinerDrainSpacing;
        if (before.m_drainSpacing != after.m_drainSpacing ||
            before.m_drainFailureProbability != after.m_drainFailureProbability ||
            before.m_secondSlope != after.m_secondSlope)
            mask |= G::kLinerBaseSlopes;
        if (blanket) mask |= G::kLinerDrainFailure;
    } else if (after.m_drainageKind == CDrainageRecord::kBlanket) {
        // The value behind the diameter box is tested for the blanket only, since UpdateEnabling
        // shuts that box for the piped kind.
        if (kindChanged || slope || blanket || before.m_pipeValue1 != after.m_pipeValue1)
            mask |= G::kLinerBlanketDrainage;
    }
    return mask;
}

// Works on m_linerDrainage and leaves the phase's leachate record alone. Comparing before storing
// matters here as well.
bool CLinerDrainageDlg::Apply() {
    if (!ReadControls()) return false;
    const std::uint32_t mask = ChangedGroups(m_phase->m_linerDrainage, m_record);
    m_phase->m_linerDrainage = m_record;
    JustifyChangedGroups(OpenModel(), m_phase, 0, mask);
    return true;
}
