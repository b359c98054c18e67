#pragma once
// Help > About: the program's name, version and build date.
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "resources/ShellIds.h"

class CAboutDlg : public CDialog, public CAboutIds {
public:
    CAboutDlg();

    CButton m_ok;
    CString m_helpFileText, m_makerText, m_methodText, m_descriptionText, m_scopeText, m_versionText;

    BOOL OnInitDialog() override;

    // " - %Y-%m-%d %H:%M:%S" (UTC) of the program file in the current folder, or "".
    static CString BuildDateText();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
