#pragma once
// The two drainage dialogs: the leachate drainage above the barrier (IDD 146) and the drainage
// layer inside a double liner (IDD 182). They share their controls, labels and help topic; the
// liner layer has neither the given-head option nor the kind without drains or blanket.
// Each works on a copy of its record and writes it into the phase it was given on OK, then
// asks for the justification of the groups that changed.
#include <cstdint>

#include "base/CString.h"
#include "dialogs/DistributionEdit.h"
#include "dialogs/InputDialog.h"
#include "model/DrainageRecord.h"
#include "resources/DrainageIds.h"

class CPhase;

class CDrainageForm : public CInputDialog, public CDrainageIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 2040;

    CDrainageForm(UINT templateId, CPhase* phase, const CDrainageRecord& record, bool linerLayer,
                  bool wizardPage = false);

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

    // Texts, the values of the copy into the members, labels and enabling.
    BOOL OnInitDialog() override;
    // Slope labels and enabling after a radio, the check or a slope box changed.
    void OnStateChanged();
    void OnSlopeLeft();

    // The kind the radios show (the liner layer's start at kind 1).
    int ShownKind() const { return m_linerLayer ? m_kindChoice + 1 : m_kindChoice; }
    bool HeadGiven() const { return !m_linerLayer && m_headGiven; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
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

    // The phase groups that differ between the record and the copy.
    static std::uint32_t ChangedGroups(const CDrainageRecord& before, const CDrainageRecord& after);

protected:
    bool Apply() override;
};

class CLinerDrainageDlg : public CDrainageForm {
public:
    CLinerDrainageDlg(CPhase* phase, CWnd* pParent = nullptr);

    static std::uint32_t ChangedGroups(const CDrainageRecord& before, const CDrainageRecord& after);

protected:
    bool Apply() override;
};
