#pragma once
// The two drainage dialogs: the leachate drainage above the barrier (IDD 146) and the drainage
// layer inside a double liner (IDD 182). They share their controls, labels and help topic; the
// liner layer has neither the given-head option nor the kind without drains or blanket.
// Each works on a copy of its record and writes it into the phase it was given on OK, then
// asks for the justification of the groups that changed.
#include <cstdint>

#include "CString.h"
#include "Dialog.h"
#include "DistributionEdit.h"
#include "DrainageRecord.h"

class CPhase;

class CDrainageForm : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    enum : int {
        IDC_HEAD_GIVEN = 1123, IDC_KIND_NONE = 1120, IDC_KIND_PIPED = 1121, IDC_KIND_BLANKET = 1122,
        IDC_MANAGED_HEAD = 1129, IDC_PIPE_PARAM1 = 1125, IDC_FIRST_SLOPE = 1127, IDC_FIRST_ANGLE = 1145,
        IDC_SLOPE_LABEL = 1126, IDC_OPTION_FIRST = 1131, IDC_OPTION_SECOND = 1132, IDC_SPACING = 1139,
        IDC_FAILURE = 1141, IDC_SECOND_SLOPE = 1144, IDC_SECOND_ANGLE = 1147, IDC_PIPE_PARAM2 = 1149,
        IDC_PIPE_VALUE2 = 1150, IDC_LAYOUT_FIRST = 1074, IDC_LAYOUT_LAST = 1076, IDC_DIAMETER = 1078,
        IDC_STATE_GROUP = 1117, IDC_STATE_NOTE = 1118, IDC_BACK = 1005, IDC_NEXT = 1004, IDC_HELP = 9,
    };
    static constexpr DWORD kHelpContext = 2040;

    CDrainageForm(UINT templateId, CPhase* phase, const CDrainageRecord& record, bool linerLayer);

    CPhase* m_phase;
    CDrainageRecord m_record;  // the working copy
    CDistributionEdit m_managedHeadBox;
    CDistributionEdit m_pipeParam1Box;
    CDistributionEdit m_pipeParam2Box;
    int m_firstSlope = 0;   // 1 in N
    int m_secondSlope = 0;  // 1 in N
    double m_drainSpacing = 0;
    double m_failureProbability = 0;
    double m_pipeValue2 = 0;
    double m_diameter = 0;
    int m_kindChoice = -1;  // the liner layer's radios start at kind 1
    int m_drainOption = -1;
    int m_layout = -1;
    int m_headGiven = 0;
    CString m_firstAngle, m_secondAngle, m_slopeLabel, m_stateGroup, m_stateNote;

    // Slope labels and enabling after a radio, the check or a slope box changed.
    void OnStateChanged();
    void OnSlopeLeft();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

    // The kind the radios show (the liner layer's start at kind 1).
    int ShownKind() const { return m_linerLayer ? m_kindChoice + 1 : m_kindChoice; }
    bool HeadGiven() const { return !m_linerLayer && m_headGiven; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Texts, the values of the copy into the members, labels and enabling.
    void InitControls();
    // Reads the controls into the copy; false when a box holds no number (the dialog stays).
    bool ReadControls();

private:
    void UpdateLabels();
    void UpdateEnabling();
    bool m_linerLayer;
};

class CDrainageDlg : public CDrainageForm {
    DECLARE_MESSAGE_MAP()
public:
    CDrainageDlg(CPhase* phase, bool wizardMode, CWnd* pParent = nullptr);

    bool m_wizardMode;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBack();
    void OnNext();

    // The phase groups that differ between the record and the copy.
    static std::uint32_t ChangedGroups(const CDrainageRecord& before, const CDrainageRecord& after);

private:
    bool Apply();
};

class CLinerDrainageDlg : public CDrainageForm {
public:
    CLinerDrainageDlg(CPhase* phase, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    static std::uint32_t ChangedGroups(const CDrainageRecord& before, const CDrainageRecord& after);
};
