#pragma once
// The base of the dialogs of the pathways below the waste: the unsaturated zone, the vertical
// pathway and the aquifer. Each edits a named pathway on a copy and opens the dispersion and
// retardation dialogs on that copy, so Cancel drops what they changed too; the retardation
// button stays off while the model leaves the pathway's sorption out.
//
//   CVerticalPathwayDlg::CVerticalPathwayDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent)
//       : CPathwayDialog(IDD_VERTICAL_PATHWAY, pParent, kHelpContext, wizardMode, model,
//                        {IDC_NAME, IDC_RETARDATION}, &CLandfillModel::m_verticalNoSorption) {...}
//
// The dialog's message map sends its two buttons to OnDispersion and OnRetardation (the ids
// differ between the templates), and its DoDataExchange starts with this one's.
#include "base/CString.h"
#include "dialogs/InputDialog.h"

class CLandfillModel;

class CPathwayDialog : public CInputDialog {
public:
    struct Controls {
        int name;
        int retardation;
    };
    using SorptionSwitch = bool CLandfillModel::*;

    // The sub-dialogs, on the copy the dialog edits.
    virtual void OnDispersion() = 0;
    virtual void OnRetardation() = 0;

    CLandfillModel* m_model;
    CString m_name;

protected:
    // noSorption is the model's switch that leaves this pathway's sorption out.
    CPathwayDialog(UINT templateId, CWnd* pParent, DWORD helpContext, bool wizardMode, CLandfillModel* model,
                   Controls controls, SorptionSwitch noSorption);

    // The name box.
    void DoDataExchange(CDataExchange* pDX) override;
    // The retardation button is on while the pathway is and its sorption counts.
    void EnableRetardation(bool pathwayOn = true);

private:
    Controls m_controls;
    bool m_noSorption;
};
