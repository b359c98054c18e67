#pragma once
// The infiltration of rain water into one phase: before a change year, after it, and, when the
// gradual change is on, a ramp between two years towards a late value. A page of the new-model
// wizard as well as the phase view's first link.
#include "dialogs/DistributionEdit.h"
#include "dialogs/InputDialog.h"
#include "model/Parameter.h"
#include "platform/Controls.h"
#include "resources/PhaseInputIds.h"

class CLandfillModel;
class CPhase;

class CInfiltrationDlg : public CInputDialog, public CInfiltrationIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 2030;
    static constexpr int kLastYear = 1000000;

    // model: the live model, whose justification records the list may show; phase: one of its
    // phases, written only by a successful Apply.
    CInfiltrationDlg(CLandfillModel* model, CPhase* phase, bool wizardMode, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnSwitchCheck();

    // Reads and checks the controls, asks for the justification of a change and writes the
    // phase; false (the dialog stays open) when an entry is refused.
    bool Apply() override;
    void UpdateControls();

    CLandfillModel* m_model;
    CPhase* m_phase;
    CParameter m_infiltration;
    CParameter m_infiltrationEarly;
    CParameter m_infiltrationLate;
    int m_changeYear = 0;
    int m_rampStart = 0;
    int m_rampEnd = 0;
    int m_ramp = 0;
    CDistributionEdit m_infiltrationBox;
    CDistributionEdit m_earlyBox;
    CDistributionEdit m_lateBox;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
