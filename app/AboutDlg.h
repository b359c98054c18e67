#pragma once
// Help > About: the program's name, version and build date.
#include "Controls.h"
#include "Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    CButton m_ok;
    CString m_text1318, m_text1317, m_text1316, m_text1030, m_text1031, m_versionText;

    BOOL OnInitDialog() override;

    // " - %Y-%m-%d %H:%M:%S" (UTC) of the program file in the current folder, or "".
    static CString BuildDateText();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
