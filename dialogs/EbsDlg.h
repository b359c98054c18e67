#pragma once
// The engineered barrier of a phase: its liner type among seven cross-section pictures, and the
// detail dialog of that type. Everything works on a copy of the phase; OK (and Back or Next in
// the new-model wizard) carries the copy's barrier inputs to the live phase.
#include <array>

#include "Controls.h"
#include "Dialog.h"
#include "GdiObjects.h"
#include "Phase.h"

class CEbsDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeCount = 7;
    enum : int { IDC_DETAILS = 1157, IDC_BACK = 1005, IDC_NEXT = 1004, IDC_HELP = 9, IDC_LEGEND = 1158 };
    static constexpr DWORD kHelpContext = 2050;
    // Per liner type: its radio button, picture button and picture.
    static constexpr std::array<int, kTypeCount> kRadios = {1120, 1165, 1166, 1167, 1168, 1169, 1170};
    static constexpr std::array<int, kTypeCount> kPictures = {1171, 1172, 1173, 1174, 1175, 1176, 1177};
    static constexpr std::array<unsigned, kTypeCount> kBitmaps = {160, 158, 161, 159, 169, 163, 162};

    CEbsDlg(CPhase* phase, bool wizardMode, CWnd* pParent = nullptr);

    CPhase* m_phase;
    CPhase m_phaseCopy;
    bool m_wizardMode;
    int m_linerTypeChoice = -1;
    std::array<CBitmap, kTypeCount> m_bitmaps;
    std::array<CButton, kTypeCount> m_pictureButtons;
    CButton m_ok, m_cancel, m_details, m_back, m_next, m_help;
    std::array<CString, 5> m_legendLabels;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDetails();
    void OnBack();
    void OnNext();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool Apply();
};

// What the barrier dialogs edit of a phase, from a working copy into the live phase: the liner,
// the drainage layer within it, the liner's sorption and the justification texts. Results of
// the last run and the rest of the phase stay as they are.
void AssignBarrierInputs(CPhase& live, const CPhase& copy);
