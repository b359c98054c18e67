#pragma once
// The aquifer below the site and, for every phase, the pathway from the phase to the compliance
// point. It works on a copy of the whole model, since it edits one value pair of every phase;
// OK (or Back and Next in the new-model wizard) asks for the justification of the changed
// groups and then writes the aquifer and the pathways back.
#include <memory>

#include "AquiferIds.h"
#include "CString.h"
#include "Controls.h"
#include "Dialog.h"
#include "DistributionEdit.h"

class CLandfillModel;

class CAquiferDlg : public CDialog, public CAquiferIds, public CInputDialogIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 3030;

    CAquiferDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent = nullptr);
    ~CAquiferDlg() override;

    CLandfillModel* m_model;
    std::unique_ptr<CLandfillModel> m_modelCopy;
    bool m_wizardMode;
    int m_tab = 0;  // phase of the selected tab

    CDistributionEdit m_thicknessBox, m_mixingThicknessBox, m_verticalDispersivityBox, m_darcyFluxBox,
        m_conductivityBox, m_gradientBox, m_porosityBox, m_lengthBox, m_widthBox;
    CTabCtrl m_tabs;
    CString m_name;
    CString m_unitLabel, m_geometryLabel, m_hydraulicsLabel, m_lengthLabel, m_widthLabel, m_thicknessLabel,
        m_mixingThicknessLabel, m_verticalDispersivityLabel, m_conductivityLabel, m_gradientLabel, m_porosityLabel;
    int m_calculateMixingZone = 0;
    int m_useDarcyFlux = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBack();
    void OnNext();
    void OnSelchangeTabs(NMHDR* nmhdr, LRESULT* result);
    void OnCalculateMixingZone();
    void OnUseDarcyFlux();
    void OnDispersion();
    void OnRetardation();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

    // Reads the controls into the copy, asks for the justification of the changed groups and
    // writes the copy's aquifer and pathways into the model.
    void Apply();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void BindTab(int tab);
    void EnableMixingZone();
    void EnableDarcyFlux();
};
