#pragma once
// Simulate > Plume Legend: the colour of each of the 16 concentration classes of the plume,
// with the range of concentrations it stands for.
#include <string>
#include <vector>

#include "ColorSwatchWnd.h"
#include "Dialog.h"

class CLandfillModel;

class CPlumeLegendDlg : public CDialog {
public:
    static constexpr int kClassCount = 16;
    static constexpr UINT kSwatchId = 1233;

    CPlumeLegendDlg(CLandfillModel* model, CWnd* pParent = nullptr);

    // The label of concentration class i (0 to 15).
    static std::string ClassLabel(int i);

    BOOL OnInitDialog() override;

    CLandfillModel* m_model;
    std::vector<CColorSwatchWnd> m_swatches;
};
