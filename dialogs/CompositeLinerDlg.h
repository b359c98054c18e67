#pragma once
// The composite liner of types 3 and 6: the defect densities of the geomembrane (for type 6 of
// both geomembranes), the defect growth settings and the scale switch. It leads on to the
// mineral layer and, for type 6, to the drainage layer between the two liners. It works on a
// copy of the phase it is given and writes the copy back on OK.
#include <cstdint>

#include "dialogs/DefectRows.h"
#include "dialogs/InputDialog.h"
#include "model/Phase.h"
#include "resources/LinerIds.h"

class CCompositeLinerDlg : public CInputDialog, public CCompositeLinerIds {
    DECLARE_MESSAGE_MAP()
public:
    CCompositeLinerDlg(CPhase* phase, CWnd* pParent = nullptr);

    CPhase* m_phase;
    CPhase m_phaseCopy;
    DefectRows m_upper;
    DefectRows m_lower;
    int m_growthStart = 0;
    int m_doublingTime = 0;
    int m_scale = 0;

    BOOL OnInitDialog() override;
    void OnScale();
    void OnMineralLayer();
    void OnDrainage();

    static constexpr DWORD kSingleHelpContext = 2075;
    static constexpr DWORD kDoubleHelpContext = 2076;

    bool IsDouble() const { return m_phaseCopy.m_liner.Type() == LinerType::DoubleComposite; }
    DWORD HelpContext() const override {
        return m_phaseCopy.m_liner.Type() == LinerType::Composite ? kSingleHelpContext : kDoubleHelpContext;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Apply() override;
};
