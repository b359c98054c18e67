#include "dialogs/PreferencesDlg.h"

#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

struct Option {
    int checkBox;
    bool CLandfillModel::*field;
    int caption;
};

using Dlg = CPreferencesDlg;

// text ids: 218003, 218004, 218008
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

// text ids: 218000-218002, 218005, 218006, 218009-218011
constexpr CInputDialog::Label kLabels[] = {
    {Dlg::IDC_DETERMINISTIC, 218001},
    {Dlg::IDC_LINER_LABEL, 218011},
    {Dlg::IDC_UNSATURATED_LABEL, 218002},
    {Dlg::IDC_VERTICAL_LABEL, 218005},
    {Dlg::IDC_AQUIFER_LABEL, 218006},
    {Dlg::IDC_MONTE_CARLO_GROUP, 218009},
    {Dlg::IDC_REALISATIONS_LABEL, 218010},
};

}  // namespace

CPreferencesDlg::CPreferencesDlg(CLandfillModel* model, CWnd* pParent)
    : CInputDialog(IDD_PREFERENCES, pParent, kHelpContext), m_model(model) {
    SetCaption(218000);
    SetLabels(kLabels);
}

void CPreferencesDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DETERMINISTIC, m_deterministic);
    for (size_t i = 0; i < m_options.size(); ++i) DDX_Check(pDX, kOptions[i].checkBox, m_options[i]);
    DDX_Text(pDX, IDC_REALISATIONS, m_realisations);
    DDV_MinMaxInt(pDX, m_realisations, kMinRealisations, kMaxRealisations);
}

BOOL CPreferencesDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();
    const CLandfillModel& model = *m_model;
    for (const Option& o : kOptions) SetDlgItemText(o.checkBox, Text(o.caption));

    m_deterministic = model.m_deterministicRun ? 1 : 0;
    for (size_t i = 0; i < m_options.size(); ++i) m_options[i] = model.*kOptions[i].field ? 1 : 0;
    m_realisations = model.m_realisationCount;
    UpdateData(FALSE);
    return TRUE;
}

bool CPreferencesDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
    CLandfillModel& model = *m_model;
    model.m_deterministicRun = m_deterministic;
    for (size_t i = 0; i < m_options.size(); ++i) model.*kOptions[i].field = m_options[i] == 1;
    model.m_realisationCount = m_realisations;
    return true;
}
