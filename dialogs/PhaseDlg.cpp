#include "PhaseDlg.h"

#include "DataExchange.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "Resources.h"
#include "TextFormat.h"
#include "WizardResult.h"

BEGIN_MESSAGE_MAP(CPhaseDlg, CDialog)
    ON_BN_CLICKED(1005, &CPhaseDlg::OnPrev)
    ON_BN_CLICKED(1004, &CPhaseDlg::OnNext)
    ON_BN_CLICKED(1050, &CPhaseDlg::OnShowPhaseView)
END_MESSAGE_MAP()

namespace {
constexpr int kGeometryEdits[4] = {1045, 1046, 1047, 1048};  // x, y, length x, length y
}  // namespace

CPhaseDlg::CPhaseDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent)
    : CDialog(IDD_PHASE, pParent), m_model(model), m_phaseIndex(model->m_currentPhase), m_wizardMode(wizardMode) {}

CPhase* CPhaseDlg::Phase() const {
    if (m_phaseIndex < 0 || m_phaseIndex >= static_cast<int>(m_model->m_phases.size())) return nullptr;
    return &m_model->m_phases[static_cast<size_t>(m_phaseIndex)];
}

void CPhaseDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1044, m_name);
    DDX_Text(pDX, 1045, m_x);
    DDX_Text(pDX, 1046, m_y);
    DDX_Text(pDX, 1047, m_lengthX);
    DDX_Text(pDX, 1048, m_lengthY);
    DDX_Text(pDX, 1049, m_timeOffset);
    DDX_Text(pDX, 1443, m_provisionYears);
    DDX_Text(pDX, 1043, m_area);
}

BOOL CPhaseDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CPhase* phase = Phase();
    if (!phase) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    SetWindowText(theLanguageTable.GetText(204000));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(200002));
    // text ids: 204001-204006, 204008, 204009
    const int labels[][2] = {{1036, 204001}, {1037, 204002}, {1039, 204003}, {1042, 204004}, {1010, 204005},
                             {1040, 204003}, {1041, 204004}, {1038, 204006}, {1444, 204009}, {1050, 204008}};
    for (const auto& [id, text] : labels) SetDlgItemText(id, theLanguageTable.GetText(text));
    if (m_wizardMode) {
        SetDlgItemText(IDOK, theLanguageTable.GetText(200006));
        SetDlgItemText(1005, theLanguageTable.GetText(200004));
        SetDlgItemText(1004, theLanguageTable.GetText(200005));
        GetDlgItem(1005)->ShowWindow(SW_SHOW);
        GetDlgItem(1004)->ShowWindow(SW_SHOW);
        // The first page of the wizard: nothing to go back to.
        GetDlgItem(1004)->EnableWindow(TRUE);
        GetDlgItem(1050)->EnableWindow(FALSE);
        SetDefID(1004);  // Enter goes on to the next page
    } else {
        SetDlgItemText(IDOK, theLanguageTable.GetText(200001));
    }

    m_name = phase->m_name;
    phase->GetPosition(&m_x, &m_y);
    m_lengthX = phase->m_lengthX;
    m_lengthY = phase->m_lengthY;
    m_timeOffset = phase->m_timeOffset;
    m_provisionYears = phase->m_provisionYears;
    // The area as the phase stands when the dialog opens; typing new lengths leaves it.
    m_area = FormatText("%s%lf", theLanguageTable.Lookup(204007), m_lengthX * m_lengthY * 0.0001).c_str();
    UpdateData(FALSE);
    for (int i = 0; i < 4; ++i) m_shownGeometry[i] = GetDlgItem(kGeometryEdits[i])->GetWindowText();
    return TRUE;
}

bool CPhaseDlg::ApplyToPhase() {
    CPhase* phase = Phase();
    if (!phase || !UpdateData(TRUE)) return false;
    CLandfillModel& model = *m_model;
    // Moving snaps to the grid and resizing rewrites the path length: neither for what the user
    // left as it was.
    auto changed = [&](int i) { return GetDlgItem(kGeometryEdits[i])->GetWindowText() != m_shownGeometry[i]; };
    if (changed(0) || changed(1)) phase->MoveTo(model, m_x, m_y, true, true);
    if (changed(2) || changed(3)) phase->SetSize(model, m_lengthX, m_lengthY, false);
    const bool renamed = phase->m_name != m_name;
    phase->m_name = m_name;
    phase->m_timeOffset = m_timeOffset;
    phase->m_provisionYears = m_provisionYears;
    // The tabs carry the phase names; the plan may have grown or been rescaled by the move.
    if (renamed) model.Host().RefreshPhaseTabs();
    model.Host().RefreshPlanGeometry();
    return true;
}

void CPhaseDlg::ApplyAndEnd(int result) {
    if (ApplyToPhase()) EndDialog(result);
}

void CPhaseDlg::OnOK() { ApplyAndEnd(IDOK); }
void CPhaseDlg::OnPrev() { ApplyAndEnd(kWizardBack); }
void CPhaseDlg::OnNext() { ApplyAndEnd(kWizardNext); }

void CPhaseDlg::OnShowPhaseView() {
    if (!ApplyToPhase()) return;
    EndDialog(IDOK);
    m_model->Host().ShowPhaseView();
}
