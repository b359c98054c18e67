#pragma once
// The four project texts of the model: title, two lines about the site and the notes. Also
// the first page of the new-model wizard.
#include <array>
#include <string>

#include "dialogs/InputDialog.h"
#include "resources/SettingsIds.h"

class CLandfillModel;

class CProjectInfoDlg : public CInputDialog, public CProjectInfoIds {
public:
    static constexpr int kHelpContext = 7010;

    CProjectInfoDlg(CLandfillModel* model, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    bool Apply() override;

    std::array<std::string, 4> m_texts;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CLandfillModel* m_model;
};
