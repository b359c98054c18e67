#pragma once
// The aquifer below the site and, for every phase, the pathway from the phase to the compliance
// point. It works on a copy of the whole model, since it edits one value pair of every phase;
// OK (or Back and Next in the new-model wizard) asks for the justification of the changed
// groups and then writes the aquifer and the pathways back.
#include <memory>

#include "CString.h"
#include "Controls.h"
#include "Dialog.h"
#include "DistributionEdit.h"

class CLandfillModel;

class CAquiferDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    enum : int {
        IDC_UNIT_GROUP = 1000, IDC_GEOMETRY_GROUP = 1001, IDC_HYDRAULICS_GROUP = 1002, IDC_NEXT = 1004,
        IDC_BACK = 1005, IDC_DISPERSION = 1006, IDC_RETARDATION = 1007, IDC_NAME = 1008, IDC_TABS = 1009,
        IDC_LENGTH_LABEL = 1010, IDC_WIDTH_LABEL = 1011, IDC_LENGTH = 1013, IDC_WIDTH = 1014,
        IDC_MIXING_THICKNESS_LABEL = 1015, IDC_MIXING_THICKNESS = 1016, IDC_CALCULATE_MIXING = 1017,
        IDC_VERTICAL_DISPERSIVITY_LABEL = 1018, IDC_VERTICAL_DISPERSIVITY = 1019, IDC_CONDUCTIVITY_LABEL = 1020,
        IDC_GRADIENT_LABEL = 1021, IDC_POROSITY_LABEL = 1022, IDC_CONDUCTIVITY = 1023, IDC_GRADIENT = 1024,
        IDC_POROSITY = 1025, IDC_DARCY_FLUX = 1026, IDC_THICKNESS = 1279, IDC_THICKNESS_LABEL = 1280,
        IDC_USE_DARCY_FLUX = 1417,
    };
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
