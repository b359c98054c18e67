#pragma once
// The four project texts of the model: title, two lines about the site and the notes. Also
// the first page of the new-model wizard.
#include <array>
#include <string>

#include "Dialog.h"
#include "SettingsIds.h"

class CLandfillModel;

class CProjectInfoDlg : public CDialog, public CProjectInfoIds {
public:
    static constexpr int kHelpContext = 7010;

    CProjectInfoDlg(CLandfillModel* model, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnHelpInfo(HELPINFO* info);

    std::array<std::string, 4> m_texts;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CLandfillModel* m_model;
};
