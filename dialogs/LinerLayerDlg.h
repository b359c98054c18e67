#pragma once
// The geomembrane liners of types 4 and 5: the defect densities of the first geomembrane, the
// defect growth settings and the scale switch, and for type 5 the drainage layer between the
// two geomembranes. OK writes the settings and rows into the phase it was given, then the
// drainage layer that its own copy holds.
#include "dialogs/DefectRows.h"
#include "dialogs/InputDialog.h"
#include "model/Phase.h"
#include "resources/LinerIds.h"

class CLinerLayerDlg : public CInputDialog, public CLinerLayerIds {
    DECLARE_MESSAGE_MAP()
public:
    CLinerLayerDlg(CPhase* phase, CWnd* pParent = nullptr);

    CPhase* m_phase;
    CPhase m_phaseCopy;
    DefectRows m_rows;
    int m_growthStart = 0;
    int m_doublingTime = 0;
    int m_scale = 0;

    BOOL OnInitDialog() override;
    void OnScale();
    void OnDrainage();

    static constexpr DWORD kSingleHelpContext = 2070;
    static constexpr DWORD kDoubleHelpContext = 2080;

    bool IsDouble() const { return m_phaseCopy.m_liner.Type() == LinerType::DoubleGeomembrane; }
    DWORD HelpContext() const override {
        return m_phaseCopy.m_liner.Type() == LinerType::Geomembrane ? kSingleHelpContext : kDoubleHelpContext;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Apply() override;
};
