#pragma once
// The aquifer below the site and, for every phase, the pathway from the phase to the compliance
// point. It works on a copy of the whole model, since it edits one value pair of every phase;
// OK (or Back and Next in the new-model wizard) asks for the justification of the changed
// groups and then writes the aquifer and the pathways back.
#include <memory>

#include "dialogs/DistributionEdit.h"
#include "dialogs/PathwayDialog.h"
#include "platform/Controls.h"
#include "resources/AquiferIds.h"

class CLandfillModel;

class CAquiferDlg : public CPathwayDialog, public CAquiferIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 3030;

    CAquiferDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent = nullptr);
    ~CAquiferDlg() override;

    std::unique_ptr<CLandfillModel> m_modelCopy;
    int m_tab = 0;  // phase of the selected tab

    CDistributionEdit m_thicknessBox, m_mixingThicknessBox, m_verticalDispersivityBox, m_darcyFluxBox,
        m_conductivityBox, m_gradientBox, m_porosityBox, m_lengthBox, m_widthBox;
    CTabCtrl m_tabs;
    int m_calculateMixingZone = 0;
    int m_useDarcyFlux = 0;

    BOOL OnInitDialog() override;
    void OnSelchangeTabs(NMHDR* nmhdr, LRESULT* result);
    void OnCalculateMixingZone();
    void OnUseDarcyFlux();
    void OnDispersion() override;
    void OnRetardation() override;

    // Reads the controls into the copy, asks for the justification of the changed groups and
    // writes the copy's aquifer and pathways into the model.
    bool Apply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void BindTab(int tab);
    void EnableMixingZone();
    void EnableDarcyFlux();
};
