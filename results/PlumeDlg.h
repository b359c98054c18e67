#pragma once
// Simulate > Contaminant Concentration Plumes, before the plume run: the contaminant, the
// cell size and the year of the plume. The run itself checks the values.
#include <array>

#include "base/CString.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "resources/PlumeIds.h"

class CLandfillModel;

class CPlumeDlg : public CDialog, public CPlumeIds {
public:
    CPlumeDlg(CLandfillModel* model, CWnd* pParent = nullptr);

    CButton m_ok;
    CButton m_cancel;
    CComboBox m_contaminants;
    int m_cellSize = 0;
    int m_year = 0;
    std::array<CString, 3> m_labels;  // contaminant, cell size, year
    CLandfillModel* m_model;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
