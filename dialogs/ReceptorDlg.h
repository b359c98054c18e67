#pragma once
// Name and position of the receptor, plan point 0. Moving it shifts every phase's aquifer
// path length by the change of x.
#include <string>

#include "platform/Dialog.h"
#include "resources/SiteIds.h"

class CLandfillModel;

class CReceptorDlg : public CDialog, public CReceptorIds {
public:
    CReceptorDlg(CLandfillModel* model, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_name;
    double m_x = 0, m_y = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CLandfillModel* m_model;
};
