#include "DispersionDlg.h"

#include "DataExchange.h"
#include "JustificationDlg.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "Resources.h"

namespace G = JustificationGroups;

BEGIN_MESSAGE_MAP(CDispersionDlg, CDialog)
    ON_BN_CLICKED(IDHELP, &CDispersionDlg::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDispersionDlg::CDispersionDlg(CLandfillModel* model, CPhase* phase, CParameter* value, CWnd* pParent)
    : CDialog(IDD_DISPERSION, pParent), m_model(model), m_mode(kUnsaturatedZone), m_phase(phase) {
    m_targets = {value, nullptr};
    if (value) m_values[0] = *value;
}

CDispersionDlg::CDispersionDlg(CLandfillModel* model, CParameter* value, CWnd* pParent)
    : CDialog(IDD_DISPERSION, pParent), m_model(model), m_mode(kVerticalPathway) {
    m_targets = {value, nullptr};
    if (value) m_values[0] = *value;
}

CDispersionDlg::CDispersionDlg(CLandfillModel* model, CParameter* first, CParameter* second, CWnd* pParent)
    : CDialog(IDD_DISPERSION, pParent), m_model(model), m_mode(kAquifer) {
    m_targets = {first, second};
    if (first) m_values[0] = *first;
    if (second) m_values[1] = *second;
}

void CDispersionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIRST_LABEL, m_firstLabel);
    DDX_Distribution(pDX, IDC_FIRST, m_firstBox, &m_values[0]);
    if (m_mode == kAquifer) {
        DDX_Text(pDX, IDC_SECOND_LABEL, m_secondLabel);
        DDX_Distribution(pDX, IDC_SECOND, m_secondBox, &m_values[1]);
    }
}

BOOL CDispersionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDOK, theLanguageTable.GetText(200001));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(200002));
    SetDlgItemText(IDHELP, theLanguageTable.GetText(200003));
    // text ids: 215001-215003
    SetWindowText(CString(theLanguageTable.GetText(215000)) + theLanguageTable.GetText(215001 + m_mode));
    m_firstLabel = theLanguageTable.GetText(215004);
    if (m_mode == kAquifer) {
        m_secondLabel = theLanguageTable.GetText(215005);
        GetDlgItem(IDC_SECOND_LABEL)->ShowWindow(SW_SHOW);
        GetDlgItem(IDC_SECOND)->ShowWindow(SW_SHOW);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CDispersionDlg::OnOK() {
    UpdateData(TRUE);
    bool changed = false;
    const int count = m_mode == kAquifer ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        CParameter* target = m_targets[static_cast<size_t>(i)];
        if (!target) continue;
        changed |= *target != m_values[static_cast<size_t>(i)];
        *target = m_values[static_cast<size_t>(i)];
    }
    if (changed && m_model) {
        switch (m_mode) {
        case kUnsaturatedZone: JustifyChangedGroups(*m_model, m_phase, 0, G::kUnsaturatedDispersion); break;
        case kVerticalPathway: JustifyChangedGroups(*m_model, nullptr, G::kVerticalDispersion, 0); break;
        default: JustifyChangedGroups(*m_model, nullptr, G::kAquiferDispersion, 0); break;
        }
    }
    EndDialog(IDOK);
}

void CDispersionDlg::OnHelp() { WinHelp(kHelpContext, HELP_CONTEXT); }

BOOL CDispersionDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}
