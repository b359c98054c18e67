#include "TimeslicesDlg.h"

#include <algorithm>
#include <vector>

#include "DataExchange.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "MessageBox.h"
#include "Resources.h"

BEGIN_MESSAGE_MAP(CTimeslicesDlg, CDialog)
    ON_BN_CLICKED(CTimeslicesDlg::IDC_PRESET_1, &CTimeslicesDlg::OnPresetRadio)
    ON_BN_CLICKED(CTimeslicesDlg::IDC_PRESET_2, &CTimeslicesDlg::OnPresetRadio)
    ON_BN_CLICKED(CTimeslicesDlg::IDC_PRESET_3, &CTimeslicesDlg::OnPresetRadio)
    ON_BN_CLICKED(CTimeslicesDlg::IDC_USER_YEARS, &CTimeslicesDlg::OnUserRadio)
    ON_BN_CLICKED(IDHELP, &CTimeslicesDlg::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CTimeslicesDlg::CTimeslicesDlg(CLandfillModel* model, CWnd* pParent)
    : CDialog(IDD_TIMESLICES, pParent), m_model(model) {}

void CTimeslicesDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PRESET_1, m_radio);
    for (int i = 0; i < 4; ++i) DDX_Text(pDX, IDC_YEAR_1 + i, m_years[static_cast<size_t>(i)]);
}

BOOL CTimeslicesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CLandfillModel& model = *m_model;
    SetWindowText(theLanguageTable.GetText(222000));
    SetDlgItemText(IDOK, theLanguageTable.GetText(200001));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(200002));
    SetDlgItemText(IDHELP, theLanguageTable.GetText(200003));
    // text ids: 222001-222004, 222006-222009
    for (int i = 0; i < 4; ++i) {
        SetDlgItemText(IDC_PRESET_1 + i, theLanguageTable.GetText(222001 + i));
        SetDlgItemText(IDC_YEAR_1_LABEL + i, theLanguageTable.GetText(222006 + i));
    }
    SetDlgItemText(IDC_USER_GROUP, theLanguageTable.GetText(222005));

    // A stored index outside the presets checks no radio.
    m_radio = model.m_timeSlicePreset;
    for (size_t i = 0; i < m_years.size(); ++i) m_years[i] = i < model.m_timeSlices.size() ? model.m_timeSlices[i] : 0;
    EnableUserYears(m_radio == kUserPreset);
    UpdateData(FALSE);
    return TRUE;
}

void CTimeslicesDlg::EnableUserYears(bool enable) {
    for (int i = 0; i < 4; ++i) GetDlgItem(IDC_YEAR_1 + i)->EnableWindow(enable ? TRUE : FALSE);
}

void CTimeslicesDlg::OnPresetRadio() { EnableUserYears(false); }
void CTimeslicesDlg::OnUserRadio() { EnableUserYears(true); }

bool CTimeslicesDlg::UserYearsValid(const std::array<int, 4>& years) {
    if (years[0] < 1 || years[3] >= kLastYear) return false;
    for (size_t i = 1; i < years.size(); ++i)
        if (years[i] <= years[i - 1]) return false;
    return true;
}

void CTimeslicesDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CLandfillModel& model = *m_model;
    std::vector<int>& slices = model.m_timeSlices;
    if (m_radio == kUserPreset && !UserYearsValid(m_years)) {
        AfxMessageBox(theLanguageTable.GetText(222010), MB_OK);
        return;
    }
    if (slices.size() < 5) slices.resize(5, 0);
    if (m_radio >= 0 && m_radio < kUserPreset) {
        const auto& years = kPresets[static_cast<size_t>(m_radio)];
        std::copy(years.begin(), years.end(), slices.begin());
    } else if (m_radio == kUserPreset) {
        std::copy(m_years.begin(), m_years.end(), slices.begin());
    }
    slices[4] = kLastYear;
    model.m_timeSlicePreset = m_radio;
    EndDialog(IDOK);
}

void CTimeslicesDlg::OnHelp() { WinHelp(kHelpContext, HELP_CONTEXT); }

BOOL CTimeslicesDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}
