#pragma once
// The four time slices at which results are reported: one of three presets or four years of
// the user's own. The fifth slice is always the end of the run, year 20000.
#include <array>

#include "dialogs/InputDialog.h"
#include "resources/SettingsIds.h"

class CLandfillModel;

class CTimeslicesDlg : public CInputDialog, public CTimeslicesIds {
public:
    static constexpr int kHelpContext = 7030;
    static constexpr int kLastYear = 20000;
    static constexpr int kUserPreset = 3;
    // Slices 1 to 4 of presets 0 to 2.
    static constexpr std::array<std::array<int, 4>, 3> kPresets = {
        {{3, 10, 30, 100}, {30, 100, 300, 1000}, {300, 1000, 3000, 10000}}};

    CTimeslicesDlg(CLandfillModel* model, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnPresetRadio();
    void OnUserRadio();
    // Reads and checks the controls and writes the slices; false when the years are refused.
    bool Apply() override;

    // True when the years rise strictly from at least 1 to below the last year.
    static bool UserYearsValid(const std::array<int, 4>& years);

    int m_radio = -1;
    std::array<int, 4> m_years{};

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableUserYears(bool enable);

    CLandfillModel* m_model;
};
