#pragma once
// Edit > Language: lists the languages of langs.txt, loads the chosen one and stores it as the
// preference for the next start.
#include <string>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "resources/ShellIds.h"

class CLanguageDlg : public CDialog, public CLanguageIds {
public:
    explicit CLanguageDlg(CWnd* pParent = nullptr);

    CButton m_ok;
    CButton m_cancel;
    CComboBox m_languages;
    std::string m_chosenName;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
