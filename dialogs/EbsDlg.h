#pragma once
// The engineered barrier of a phase: its liner type among seven cross-section pictures, and the
// detail dialog of that type. Everything works on a copy of the phase; OK (and Back or Next in
// the new-model wizard) carries the copy's barrier inputs to the live phase.
#include <array>

#include "base/GdiObjects.h"
#include "dialogs/InputDialog.h"
#include "model/Phase.h"
#include "platform/Controls.h"
#include "resources/BarrierIds.h"

class CEbsDlg : public CInputDialog, public CEbsIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 2050;
    // Per liner type its picture (kRadios and kPictures name its radio and picture buttons).
    static constexpr std::array<unsigned, kTypeCount> kBitmaps = {160, 158, 161, 159, 169, 163, 162};

    CEbsDlg(CPhase* phase, bool wizardMode, CWnd* pParent = nullptr);

    CPhase* m_phase;
    CPhase m_phaseCopy;
    int m_linerTypeChoice = -1;
    std::array<CBitmap, kTypeCount> m_bitmaps;
    std::array<CButton, kTypeCount> m_pictureButtons;

    BOOL OnInitDialog() override;
    void OnDetails();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Apply() override;
};

// What the barrier dialogs edit of a phase, from a working copy into the live phase: the liner,
// the drainage layer within it, the liner's sorption and the justification texts. Results of
// the last run and the rest of the phase stay as they are.
void AssignBarrierInputs(CPhase& live, const CPhase& copy);
