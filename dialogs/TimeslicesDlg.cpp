/*
 * Lets the user pick a preset or four years and writes the result into the model's m_timeSlices
 * and m_timeSlicePreset. The radio index m_radio decides both which years Apply stores and whether
 * the year boxes can be edited. Apply finishes its checks before its first write, so refused years
 * leave the model as it was.
 */
#include "dialogs/TimeslicesDlg.h"

#include <algorithm>
#include <vector>

#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"

namespace {

using Ids = CTimeslicesIds;

constexpr CInputDialog::Label kLabels[] = {
    {Ids::IDC_PRESET_1, kTextSlicesShort},
    {Ids::IDC_PRESET_2, kTextSlicesMedium},
    {Ids::IDC_PRESET_3, kTextSlicesLong},
    {Ids::IDC_USER_YEARS, kTextSlicesYearsMyOwn},
    {Ids::IDC_USER_GROUP, kTextSlicesMyOwnTime},
    {Ids::IDC_YEAR_1_LABEL, kTextSlicesFirstSlice},
    {Ids::IDC_YEAR_2_LABEL, kTextSlicesSecondSlice},
    {Ids::IDC_YEAR_3_LABEL, kTextSlicesThirdSlice},
    {Ids::IDC_YEAR_4_LABEL, kTextSlicesFourthSlice},
};

}  // namespace

BEGIN_MESSAGE_MAP(CTimeslicesDlg, CInputDialog)
    ON_BN_CLICKED(CTimeslicesDlg::IDC_PRESET_1, &CTimeslicesDlg::OnPresetRadio)
    ON_BN_CLICKED(CTimeslicesDlg::IDC_PRESET_2, &CTimeslicesDlg::OnPresetRadio)
    ON_BN_CLICKED(CTimeslicesDlg::IDC_PRESET_3, &CTimeslicesDlg::OnPresetRadio)
    ON_BN_CLICKED(CTimeslicesDlg::IDC_USER_YEARS, &CTimeslicesDlg::OnUserRadio)
END_MESSAGE_MAP()

CTimeslicesDlg::CTimeslicesDlg(CLandfillModel* model, CWnd* pParent)
    : CInputDialog(IDD_TIMESLICES, pParent, kHelpContext), m_model(model) {
    SetCaption(kTextSlicesTitle);
    SetLabels(kLabels);
}

void CTimeslicesDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PRESET_1, m_radio);
    // The four year boxes need consecutive control ids, since box i is addressed as IDC_YEAR_1 +
    // i.
    for (int i = 0; i < 4; ++i) DDX_Text(pDX, IDC_YEAR_1 + i, m_years[static_cast<size_t>(i)]);
}

BOOL CTimeslicesDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();
    const CLandfillModel& model = *m_model;
    // A stored index outside the presets checks no radio.
    m_radio = model.m_timeSlicePreset;
    // The model may hold fewer than four slices; a box without one shows 0.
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

// Checking the two ends and then each neighbouring pair bounds the middle years too: 1, 2, 3,
// 19999 passes, while 10, 10, 30, 100 fails at the second year.
bool CTimeslicesDlg::UserYearsValid(const std::array<int, 4>& years) {
    if (years[0] < 1 || years[3] >= kLastYear) return false;
    for (size_t i = 1; i < years.size(); ++i)
        if (years[i] <= years[i - 1]) return false;
    return true;
}

bool CTimeslicesDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
    CLandfillModel& model = *m_model;
    std::vector<int>& slices = model.m_timeSlices;
    if (m_radio == kUserPreset && !UserYearsValid(m_years)) {
        AfxMessageBox(Text(kTextSlicesFourYearsMust), MB_OK);
        return false;
    }
    // Index 4 is written below whatever the radio says, so the list needs at least five entries; a
    // longer list keeps its tail.
    if (slices.size() < 5) slices.resize(5, 0);
    // With no radio checked m_radio is -1 and neither branch runs, so the first four slices keep
    // their values.
    if (m_radio >= 0 && m_radio < kUserPreset) {
        const auto& years = kPresets[static_cast<size_t>(m_radio)];
        std::copy(years.begin(), years.end(), slices.begin());
    } else if (m_radio == kUserPreset) {
        std::copy(m_years.begin(), m_years.end(), slices.begin());
    }
    slices[4] = kLastYear;
    model.m_timeSlicePreset = m_radio;
    return true;
}
