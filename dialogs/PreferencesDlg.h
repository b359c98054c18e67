#pragma once
// The run options of the model: deterministic or Monte Carlo, sorption and decay switches of
// each pathway stage, the detailed time grid and the number of realisations.
#include <array>

#include "dialogs/InputDialog.h"
#include "resources/SettingsIds.h"

class CLandfillModel;

class CPreferencesDlg : public CInputDialog, public CPreferencesIds {
public:
    static constexpr int kHelpContext = 5020;
    static constexpr int kMinRealisations = 2;
    static constexpr int kMaxRealisations = 1001;

    CPreferencesDlg(CLandfillModel* model, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Reads and checks the controls and writes the options; false when the count is refused.
    bool Apply() override;

    int m_deterministic = 0;
    // The option switches in the order of their check boxes (see the .cpp).
    std::array<int, 9> m_options{};
    int m_realisations = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CLandfillModel* m_model;
};
