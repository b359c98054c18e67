#pragma once
// Results > Statistics: the percentiles and summary statistics of one result series of the
// last run. The dialog's own menu bar picks the contaminant and the quantity, its combo boxes
// the phase and the time slice.
#include <array>

#include "base/CString.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "resources/StatisticsIds.h"

class CLandfillModel;
class CResultStats;

class CStatisticsDlg : public CDialog, public CStatisticsIds {
public:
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
