#pragma once
// The chooser of a phase (which becomes the model's current phase) or of a plan point, for
// the commands that act on one.
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "resources/SiteIds.h"

class CLandfillModel;

class CSelectPhaseDlg : public CDialog, public CSelectPhaseIds {
public:
    // phases: true lists the phases, false the plan points.
    CSelectPhaseDlg(CLandfillModel* model, bool phases, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDblclkList() { OnOK(); }

    CListBox m_list;
    // The chosen plan point after OK in point mode; -1 otherwise.
    int m_chosenPoint = -1;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CLandfillModel* m_model;
    bool m_phases;
};
