#pragma once
// Results > Statistics: the percentiles and summary statistics of one result series of the
// last run. The dialog's own menu bar picks the contaminant and the quantity, its combo boxes
// the phase and the time slice.
#include <array>

#include "CString.h"
#include "Controls.h"
#include "Dialog.h"
#include "Menu.h"

class CLandfillModel;
class CResultStats;

class CStatisticsDlg : public CDialog {
public:
    // Quantities, by the menu command that chooses them.
    enum : UINT {
        ID_SOURCE = 1201, ID_LINER_BASE = 1202, ID_UNSAT_BASE = 1203, ID_VERTICAL_BASE = 1204,
        ID_COMPLIANCE_POINT = 1205, ID_RECEPTOR = 1206,
        ID_TIME_UNSAT = 1301, ID_TIME_COMPLIANCE_POINT = 1302, ID_TIME_RECEPTOR = 1304,
        ID_HEAD_ON_EBS = 1401, ID_EBS_LEAKAGE = 1402, ID_DILUTION = 1403, ID_AQUIFER_FLOW = 1404,
        ID_MAX_HEAD = 1405, ID_TREATMENT_FLOW = 1406, ID_BREAKOUT = 1407,
    };
    static constexpr UINT kFirstContaminantCommand = 1100;
    static constexpr int kHelpContext = 42;

    CStatisticsDlg(CLandfillModel* model, CWnd* pParent = nullptr);
    ~CStatisticsDlg() override;

    CComboBox m_timeSlices;
    CComboBox m_phases;
    CButton m_ok;
    CButton m_help;
    std::array<CString, 7> m_percentileTexts;  // 99 % at the top down to 1 %
    std::array<CString, 5> m_summaryTexts;     // mean, standard deviation, variance, minimum, maximum
    int m_count = 0;
    std::array<CString, 7> m_percentileLabels;
    std::array<CString, 6> m_summaryLabels;
    CString m_title;
    CString m_sliceLabel;
    CLandfillModel* m_model;
    int m_contaminant = -1;
    UINT m_quantity = ID_SOURCE;
    CMenu m_menu;

    BOOL OnInitDialog() override;
    void OnSelectContaminant(UINT id);
    void OnSelectConcentration(UINT id);
    void OnSelectTimeResult(UINT id);
    void OnSelectHydraulics(UINT id);
    void OnPhaseChanged();
    void OnTimeSliceChanged() { UpdateDisplay(); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);
    void UncheckQuantity();
    void UpdateDisplay();

    // The stored record of the chosen quantity, phase, contaminant and slice; null when the
    // results hold none.
    const CResultStats* SelectedRecord() const;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void BuildMenuBar();
    void SelectQuantity(UINT id);
    void EnableLinerBaseItem(int phase);
    bool Deterministic() const;
    int Realisations() const;
};
