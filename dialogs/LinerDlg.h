#pragma once
// The mineral layers of a liner: for the clay liners (types 1 and 2) from the barrier dialog,
// for the composite liners (types 3 and 6) from the composite dialog. It works on a copy of the
// phase it is given, leads on to the drainage layer (type 2) and to the sorption of the liner,
// and writes the copy back on OK.
#include <cstdint>

#include "dialogs/DistributionEdit.h"
#include "dialogs/InputDialog.h"
#include "model/Phase.h"
#include "resources/BarrierIds.h"

class CLinerDlg : public CInputDialog, public CLinerIds {
    DECLARE_MESSAGE_MAP()
public:
    CLinerDlg(CPhase* phase, CWnd* pParent = nullptr);

    CPhase* m_phase;
    CPhase m_phaseCopy;
    CDistributionEdit m_thicknessBox, m_secondThicknessBox, m_porosityBox, m_conductivityBox, m_dispersivityBox;

    BOOL OnInitDialog() override;
    void OnDrainage();
    void OnRetardation();

    static constexpr DWORD kSingleHelpContext = 2065;
    static constexpr DWORD kDoubleHelpContext = 2066;

    LinerType Type() const { return m_phaseCopy.m_liner.Type(); }
    bool SingleLayer() const { return Type() == LinerType::Mineral || Type() == LinerType::Composite; }
    DWORD HelpContext() const override { return SingleLayer() ? kSingleHelpContext : kDoubleHelpContext; }
    // The groups a clay liner's OK asks to justify (composite liners ask in their own dialog).
    static std::uint32_t ChangedGroups(const CLinerRecord& before, const CLinerRecord& after);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Apply() override;
};
