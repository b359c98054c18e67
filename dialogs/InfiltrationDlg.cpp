/*
 * Edits one phase's infiltration through working copies: the constructor copies the three
 * distributions, OnInitDialog the years and the ramp switch. DoDataExchange moves them to and from
 * the controls, and the phase itself stays untouched until Apply has read and checked everything.
 * Clicking the ramp check only changes which ramp fields are enabled; it does not clear their
 * values.
 */
#include "dialogs/InfiltrationDlg.h"

#include "dialogs/JustificationDlg.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"

namespace {

using Ids = CInfiltrationIds;
constexpr CInputDialog::Label kLabels[] = {{Ids::IDC_INFILTRATION_LABEL, kTextInfiltrationFromChangeYear},
                                           {Ids::IDC_EARLY_LABEL, kTextInfiltrationBeforeChangeYear},
                                           {Ids::IDC_LATE_LABEL, kTextInfiltrationAfterGradualChange},
                                           {Ids::IDC_RAMP, kTextInfiltrationGradually},
                                           {Ids::IDC_RAMP_START_LABEL, kTextInfiltrationGradualChangeStarts},
                                           {Ids::IDC_CHANGE_YEAR_LABEL, kTextInfiltrationChangeYear},
                                           {Ids::IDC_RAMP_END_LABEL, kTextInfiltrationGradualChangeEnds}};

}  // namespace

BEGIN_MESSAGE_MAP(CInfiltrationDlg, CInputDialog)
    ON_BN_CLICKED(CInfiltrationDlg::IDC_RAMP, &CInfiltrationDlg::OnSwitchCheck)
END_MESSAGE_MAP()

CInfiltrationDlg::CInfiltrationDlg(CLandfillModel* model, CPhase* phase, bool wizardMode, CWnd* pParent)
    : CInputDialog(IDD_INFILTRATION, pParent, kHelpContext, wizardMode),
      m_model(model),
      m_phase(phase),
      m_infiltration(phase->m_infiltration),
      m_infiltrationEarly(phase->m_infiltrationEarly),
      m_infiltrationLate(phase->m_infiltrationLate) {
    SetCaption(kTextInfiltrationTitle);
    SetLabels(kLabels);
}

void CInfiltrationDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Distribution(pDX, IDC_EARLY, m_earlyBox, &m_infiltrationEarly);
    DDX_Distribution(pDX, IDC_INFILTRATION, m_infiltrationBox, &m_infiltration);
    DDX_Text(pDX, IDC_CHANGE_YEAR, m_changeYear);
    // The range check directly follows the exchange of its own field, as the MFC convention asks,
    // so that a refusal concerns that field. Both 0 and kLastYear are accepted.
    DDV_MinMaxInt(pDX, m_changeYear, 0, kLastYear);
    DDX_Check(pDX, IDC_RAMP, m_ramp);
    DDX_Distribution(pDX, IDC_LATE, m_lateBox, &m_infiltrationLate);
    DDX_Text(pDX, IDC_RAMP_START, m_rampStart);
    DDV_MinMaxInt(pDX, m_rampStart, 0, kLastYear);
    DDX_Text(pDX, IDC_RAMP_END, m_rampEnd);
    DDV_MinMaxInt(pDX, m_rampEnd, 0, kLastYear);
}

BOOL CInfiltrationDlg::OnInitDialog() {
    // These members must be filled before the base call, which shows them in the controls; set
    // later, the fields would open with zeros.
    m_changeYear = m_phase->m_infiltrationChangeYear;
    m_rampStart = m_phase->m_infiltrationRampStart;
    m_rampEnd = m_phase->m_infiltrationRampEnd;
    m_ramp = m_phase->m_infiltrationRamp ? 1 : 0;
    CInputDialog::OnInitDialog();  // texts, then binds the boxes and shows the data
    // Must follow the base call, because it reads the check button, which holds the phase's switch
    // only once the data is shown.
    UpdateControls();
    return TRUE;
}

void CInfiltrationDlg::UpdateControls() {
    // Asks the button rather than m_ramp, which can still be old after a click when a number ahead
    // of it in the exchange did not read.
    const BOOL ramp = IsDlgButtonChecked(IDC_RAMP) ? TRUE : FALSE;
    m_lateBox.Enable(ramp);
    GetDlgItem(IDC_RAMP_START)->EnableWindow(ramp);
    GetDlgItem(IDC_RAMP_END)->EnableWindow(ramp);
}

void CInfiltrationDlg::OnSwitchCheck() {
    UpdateData(TRUE);
    UpdateControls();
}

bool CInfiltrationDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
    // Refused even while the ramp is off, so a stored ramp is always a usable one.
    if (m_rampStart >= m_rampEnd) {
        // The years must differ as well as be in order: 10 to 10 is refused, 10 to 11 passes.
        // Nothing has been written to the phase yet.
        AfxMessageBox(theLanguageTable.GetText(kTextCheckInfiltrationChangeMust), MB_OK);
        return false;
    }
    CPhase& phase = *m_phase;
    const bool ramp = m_ramp != 0;
    // Compares with the phase while it still holds the old values, so this has to stay ahead of
    // the assignments below. Reopening the page and accepting it unchanged asks for no
    // justification.
    const bool changed = m_infiltration != phase.m_infiltration || m_infiltrationEarly != phase.m_infiltrationEarly ||
                         m_infiltrationLate != phase.m_infiltrationLate || ramp != phase.m_infiltrationRamp ||
                         m_rampStart != phase.m_infiltrationRampStart ||
                         m_changeYear != phase.m_infiltrationChangeYear || m_rampEnd != phase.m_infiltrationRampEnd;
    if (changed) JustifyChangedGroups(*m_model, &phase, 0, JustificationGroups::kInfiltration);
    phase.m_infiltration = m_infiltration;
    phase.m_infiltrationEarly = m_infiltrationEarly;
    phase.m_infiltrationLate = m_infiltrationLate;
    phase.m_infiltrationRamp = ramp;
    phase.m_infiltrationRampStart = m_rampStart;
    phase.m_infiltrationChangeYear = m_changeYear;
    phase.m_infiltrationRampEnd = m_rampEnd;
    return true;
}
