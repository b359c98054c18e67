#pragma once
// Simulate > Plume Legend: the colour of each of the 16 concentration classes of the plume,
// with the range of concentrations it stands for.
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "resources/PlumeIds.h"
#include "results/ColorSwatchWnd.h"

class CLandfillModel;

class CPlumeLegendDlg : public CDialog, public CPlumeLegendIds {
public:
    static constexpr int kClassCount = 16;
    static_assert(IDC_LAST_PLACEHOLDER - IDC_FIRST_PLACEHOLDER + 1 == kClassCount &&
                  IDC_LAST_LABEL - IDC_FIRST_LABEL + 1 == kClassCount);

    CPlumeLegendDlg(CLandfillModel* model, CWnd* pParent = nullptr);

    // The label of concentration class i (0 to 15).
    static std::string ClassLabel(int i);

    BOOL OnInitDialog() override;

    CLandfillModel* m_model;
    std::vector<CColorSwatchWnd> m_swatches;
};
