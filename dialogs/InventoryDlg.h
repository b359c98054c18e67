#pragma once
// The contaminant inventory: the model's contaminants in a list and, for the one selected, its
// name, source-depletion settings, half-lives in the four pathways and background, with the
// current phase's source concentration and hourly inflow. The records are edited in place and
// a backup of all of them is restored by Cancel; the phase fields are edited in a copy.
#include <vector>

#include "base/CString.h"
#include "dialogs/DistributionEdit.h"
#include "dialogs/InputDialog.h"
#include "model/Contaminant.h"
#include "model/Phase.h"
#include "platform/Controls.h"
#include "resources/PhaseInputIds.h"

class CLandfillModel;

class CInventoryDlg : public CInputDialog, public CInventoryIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 2010;
    static constexpr int kNameChars = 35;  // of a list row

    // The current phase of the model is the one whose fields the dialog shows.
    CInventoryDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnSelchangeContaminantList() { LoadSelection(); }
    void OnFlagCheck() { UpdateControls(); }
    void OnAddBackgroundCheck();
    void OnHourlyCheck();

    bool Apply() override;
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
    void ShowCount();
    CParameter& SourceEntry(int contaminantId) { return m_phaseCopy.m_sourceConcentrations[contaminantId]; }
    bool InventoryChanged() const;
};
