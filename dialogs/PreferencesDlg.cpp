#include "PreferencesDlg.h"

#include "DataExchange.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "Resources.h"

BEGIN_MESSAGE_MAP(CPreferencesDlg, CDialog)
    ON_BN_CLICKED(IDHELP, &CPreferencesDlg::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {

struct Option {
    int checkBox;
    bool CLandfillModel::*field;
    int caption;
};

// text ids: 218003, 218004, 218008
using Dlg = CPreferencesDlg;
const Option kOptions[9] = {
    {Dlg::IDC_LINER_NO_SORPTION, &CLandfillModel::m_linerNoSorption, 218003},
    {Dlg::IDC_LINER_DECAY, &CLandfillModel::m_linerDecay, 218004},
    {Dlg::IDC_UNSATURATED_NO_SORPTION, &CLandfillModel::m_unsaturatedNoSorption, 218003},
    {Dlg::IDC_UNSATURATED_DECAY, &CLandfillModel::m_unsaturatedDecay, 218004},
    {Dlg::IDC_VERTICAL_NO_SORPTION, &CLandfillModel::m_verticalNoSorption, 218003},
    {Dlg::IDC_VERTICAL_DECAY, &CLandfillModel::m_verticalDecay, 218004},
    {Dlg::IDC_AQUIFER_NO_SORPTION, &CLandfillModel::m_aquiferNoSorption, 218003},
    {Dlg::IDC_AQUIFER_DECAY, &CLandfillModel::m_aquiferDecay, 218004},
    {Dlg::IDC_DETAILED_TIME_GRID, &CLandfillModel::m_detailedTimeGrid, 218008},
};

}  // namespace

CPreferencesDlg::CPreferencesDlg(CLandfillModel* model, CWnd* pParent)
    : CDialog(IDD_PREFERENCES, pParent), m_model(model) {}

void CPreferencesDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DETERMINISTIC, m_deterministic);
    for (size_t i = 0; i < m_options.size(); ++i) DDX_Check(pDX, kOptions[i].checkBox, m_options[i]);
    DDX_Text(pDX, IDC_REALISATIONS, m_realisations);
    DDV_MinMaxInt(pDX, m_realisations, kMinRealisations, kMaxRealisations);
}

BOOL CPreferencesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CLandfillModel& model = *m_model;
    SetWindowText(theLanguageTable.GetText(218000));
    SetDlgItemText(IDOK, theLanguageTable.GetText(200001));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(200002));
    SetDlgItemText(IDHELP, theLanguageTable.GetText(200003));
    SetDlgItemText(IDC_DETERMINISTIC, theLanguageTable.GetText(218001));
    for (const Option& o : kOptions) SetDlgItemText(o.checkBox, theLanguageTable.GetText(o.caption));
    SetDlgItemText(IDC_LINER_LABEL, theLanguageTable.GetText(218011));
    SetDlgItemText(IDC_UNSATURATED_LABEL, theLanguageTable.GetText(218002));
    SetDlgItemText(IDC_VERTICAL_LABEL, theLanguageTable.GetText(218005));
    SetDlgItemText(IDC_AQUIFER_LABEL, theLanguageTable.GetText(218006));
    SetDlgItemText(IDC_MONTE_CARLO_GROUP, theLanguageTable.GetText(218009));
    SetDlgItemText(IDC_REALISATIONS_LABEL, theLanguageTable.GetText(218010));

    m_deterministic = model.m_deterministicRun ? 1 : 0;
    for (size_t i = 0; i < m_options.size(); ++i) m_options[i] = model.*kOptions[i].field ? 1 : 0;
    m_realisations = g_realisationCount;
    UpdateData(FALSE);
    return TRUE;
}

void CPreferencesDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CLandfillModel& model = *m_model;
    model.m_deterministicRun = m_deterministic;
    for (size_t i = 0; i < m_options.size(); ++i) model.*kOptions[i].field = m_options[i] == 1;
    g_realisationCount = m_realisations;
    EndDialog(IDOK);
}

void CPreferencesDlg::OnHelp() { WinHelp(kHelpContext, HELP_CONTEXT); }

BOOL CPreferencesDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}
