#pragma once
// The size of the site plan. The site shrinks only as far as its content allows and grows to
// any larger entry; afterwards the view shows the whole site. Also a page of the new-model
// wizard, where the site cannot yet be fitted to its phases.
#include "dialogs/InputDialog.h"
#include "resources/SiteIds.h"

class CLandfillModel;

class CPerimeterDlg : public CInputDialog, public CPerimeterIds {
public:
    static constexpr int kHelpContext = 5030;

    CPerimeterDlg(CLandfillModel* model, bool inWizard, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    bool Apply() override;
    void OnFitToPhases();

    double m_width = 0;
    double m_height = 0;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CLandfillModel* m_model;
    bool m_inWizard;
};
