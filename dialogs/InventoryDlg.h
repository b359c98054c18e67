#pragma once
// The contaminant inventory: the model's contaminants in a list and, for the one selected, its
// name, source-depletion settings, half-lives in the four pathways and background, with the
// current phase's source concentration and hourly inflow. The records are edited in place and
// a backup of all of them is restored by Cancel; the phase fields are edited in a copy.
#include <vector>

#include "CString.h"
#include "Contaminant.h"
#include "Controls.h"
#include "Dialog.h"
#include "DistributionEdit.h"
#include "Phase.h"

class CLandfillModel;

class CInventoryDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    enum : int {
        IDC_TOTAL_INVENTORY = 1087, IDC_USE_KAPPA = 1088, IDC_ADD = 1090, IDC_REMOVE = 1091,
        IDC_LIST = 1092, IDC_INCLUDED = 1093, IDC_COUNT = 1103, IDC_NAME = 1044,
        IDC_SOURCE = 1349, IDC_FIXED_SOURCE = 1350, IDC_MEAN_OF_DRAWS = 1351, IDC_EXPONENTIAL = 1352,
        IDC_DEPLETION_HALF_LIFE = 1353, IDC_KAPPA_C = 1357, IDC_KAPPA_M = 1356,
        IDC_LINER_HALF_LIFE = 1105, IDC_UNSATURATED_HALF_LIFE = 1100, IDC_SATURATED_HALF_LIFE = 1101,
        IDC_AQUIFER_HALF_LIFE = 1102, IDC_ADD_BACKGROUND = 1098, IDC_BACKGROUND = 1099,
        IDC_HOURLY = 1417, IDC_HOURLY_INFLOW = 1445,
    };
    static constexpr DWORD kHelpContext = 2010;
    static constexpr int kNameChars = 35;  // of a list row

    // The current phase of the model is the one whose fields the dialog shows.
    CInventoryDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPrev();
    void OnNext();
    void OnSelchangeContaminantList() { LoadSelection(); }
    void OnFlagCheck() { UpdateControls(); }
    void OnCheck1098();
    void OnCheck1417();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

    bool Apply();
    void FillContaminantList();
    void LoadSelection();
    void StoreSelection(int row);
    void UpdateControls();
    int CountIncluded() const;
    // What row i of the list shows.
    CString RowText(int row);

    CLandfillModel* m_model;
    int m_phaseIndex;  // -1: the model has no phase
    CPhase m_phaseCopy;
    std::vector<CContaminant> m_backup;
    int m_backupCount = 0;
    int m_previousSelection = -1;
    bool m_wizardMode;

    int m_totalInventory = 0;
    int m_useKappa = 0;
    int m_included = 0;
    CString m_name;
    int m_fixedSource = 0;
    int m_meanOfDraws = 0;
    int m_exponentialDepletion = 0;
    double m_depletionHalfLife = 0;
    double m_kappaC = 0;
    double m_kappaM = 0;
    int m_addBackground = 0;
    int m_hasHourlyInflow = 0;

    CListBox m_list;
    CDistributionEdit m_sourceBox;
    CDistributionEdit m_linerHalfLifeBox;
    CDistributionEdit m_unsaturatedHalfLifeBox;
    CDistributionEdit m_saturatedHalfLifeBox;
    CDistributionEdit m_aquiferHalfLifeBox;
    CDistributionEdit m_backgroundBox;
    CDistributionEdit m_hourlyInflowBox;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EndWith(int result);
    void ShowCount();
    CParameter& SourceEntry(int contaminantId) { return m_phaseCopy.m_sourceConcentrations[contaminantId]; }
    bool InventoryChanged() const;
};
