#pragma once
// File > Print Setup: the paper size and orientation of every later print and preview.
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Print.h"

class CPageSetupDlg : public CDialog {
public:
    enum : UINT { IDD = 30730 };
    enum : int {
        IDC_PAPER = 30731,
        IDC_PORTRAIT = 30732,
        IDC_LANDSCAPE = 30733,
        IDC_PAPER_LABEL = 30734,
        IDC_ORIENTATION = 30735
    };

    explicit CPageSetupDlg(const PageSetup& setup, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

    PageSetup m_setup;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CComboBox m_paper;
    int m_paperIndex = 0;
    int m_orientation = 0;  // 0 portrait, 1 landscape
};

// Runs the dialog on the current page set-up; OK makes the choice current. True on OK.
bool RunPageSetup(CWnd* pParent);
