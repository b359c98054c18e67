/*
 * Moves the run options between the model and the controls by way of member copies, so the model
 * changes only in Apply. The nine on/off options are handled by loops over one table that ties
 * each check box to a model field and a caption. The deterministic switch and the number of
 * realisations are handled one by one beside them.
 */
#include "dialogs/PreferencesDlg.h"

#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

// The pointer to member lets one loop read and write different fields of the model.
struct Option {
    int checkBox;
    bool CLandfillModel::*field;
    int caption;
};

using Dlg = CPreferencesDlg;

// An entry's position here is its index in m_options, and the loops run to the size of that array.
// A new option needs a row here and a larger m_options; a table shorter than the array would be
// read past its end.
const Option kOptions[9] = {
    {Dlg::IDC_LINER_NO_SORPTION, &CLandfillModel::m_linerNoSorption, kTextPrefsNoSorption},
    {Dlg::IDC_LINER_DECAY, &CLandfillModel::m_linerDecay, kTextPrefsDecay},
    {Dlg::IDC_UNSATURATED_NO_SORPTION, &CLandfillModel::m_unsaturatedNoSorption, kTextPrefsNoSorption},
    {Dlg::IDC_UNSATURATED_DECAY, &CLandfillModel::m_unsaturatedDecay, kTextPrefsDecay},
    {Dlg::IDC_VERTICAL_NO_SORPTION, &CLandfillModel::m_verticalNoSorption, kTextPrefsNoSorption},
    {Dlg::IDC_VERTICAL_DECAY, &CLandfillModel::m_verticalDecay, kTextPrefsDecay},
    {Dlg::IDC_AQUIFER_NO_SORPTION, &CLandfillModel::m_aquiferNoSorption, kTextPrefsNoSorption},
    {Dlg::IDC_AQUIFER_DECAY, &CLandfillModel::m_aquiferDecay, kTextPrefsDecay},
    {Dlg::IDC_DETAILED_TIME_GRID, &CLandfillModel::m_detailedTimeGrid, kTextPrefsDetailedTimeGrid},
};

// The check boxes of kOptions are absent here, since OnInitDialog sets their captions from that
// table.
constexpr CInputDialog::Label kLabels[] = {
    {Dlg::IDC_DETERMINISTIC, kTextPrefsDeterministicRun},
    {Dlg::IDC_LINER_LABEL, kTextPrefsLiner},
    {Dlg::IDC_UNSATURATED_LABEL, kTextPrefsUnsaturatedZone},
    {Dlg::IDC_VERTICAL_LABEL, kTextPrefsVerticalPathway},
    {Dlg::IDC_AQUIFER_LABEL, kTextPrefsAquifer},
    {Dlg::IDC_MONTE_CARLO_GROUP, kTextPrefsMonteCarloRun},
    {Dlg::IDC_REALISATIONS_LABEL, kTextPrefsNumberRealisations},
};

}  // namespace

CPreferencesDlg::CPreferencesDlg(CLandfillModel* model, CWnd* pParent)
    : CInputDialog(IDD_PREFERENCES, pParent, kHelpContext), m_model(model) {
    SetCaption(kTextPrefsTitle);
    SetLabels(kLabels);
}

void CPreferencesDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DETERMINISTIC, m_deterministic);
    for (size_t i = 0; i < m_options.size(); ++i) DDX_Check(pDX, kOptions[i].checkBox, m_options[i]);
    DDX_Text(pDX, IDC_REALISATIONS, m_realisations);
    // The check follows the exchange of the field it belongs to. Both limits are allowed: 2 and
    // 1001 pass, 1 and 1002 do not. It applies to a deterministic run too.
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
    // A refused count returns here, before the first write, so no option is stored without the
    // others.
    if (!UpdateData(TRUE)) return false;
    CLandfillModel& model = *m_model;
    model.m_deterministicRun = m_deterministic;
    for (size_t i = 0; i < m_options.size(); ++i) model.*kOptions[i].field = m_options[i] == 1;
    model.m_realisationCount = m_realisations;
    return true;
}
