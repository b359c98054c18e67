#pragma once
// The unsaturated zone below the current phase and its zone type. It works on a copy of the
// phase; its dispersion and retardation buttons write into that copy too, so Cancel drops
// everything. OK (Back, Next in the new-model wizard) asks for the justification of the changed
// groups first and then writes the copy's zone back.
#include "dialogs/DistributionEdit.h"
#include "dialogs/PathwayDialog.h"
#include "model/Phase.h"
#include "platform/Controls.h"
#include "resources/PathwayIds.h"

class CLandfillModel;

class CUnsaturatedZoneDlg : public CPathwayDialog, public CUnsaturatedZoneIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 3010;

    // The phase is the model's current one; callers let the type be changed only for the first.
    CUnsaturatedZoneDlg(CLandfillModel* model, bool canChangeType, bool wizardMode, CWnd* pParent = nullptr);

    CPhase* m_phase;
    CPhase m_phaseCopy;
    bool m_canChangeType;

    CDistributionEdit m_thicknessBox, m_porosityBox, m_conductivityBox, m_fluxLimitBox, m_matrixPorosityBox,
        m_fissurePorosityBox;
    int m_zoneType = 0;  // radio index: the zone type code less one

    BOOL OnInitDialog() override;
    void OnZoneType();
    void OnDispersion() override;
    void OnRetardation() override;

    // Reads the controls, asks for the justification of the changed groups, writes back.
    bool Apply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void UpdateEnabling();
};
