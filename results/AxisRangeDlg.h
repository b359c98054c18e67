#pragma once
// The ranges of the chart's two axes, each with its automatic scaling flag.
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "resources/Resources.h"
#include "resources/ResultsChartIds.h"
#include "results/ChartScale.h"

class CAxisRangeDlg : public CDialog, public CAxisRangeIds {
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = IDD_AXIS_RANGES };

    // The record is the caller's; OK writes the dialog's values into it.
    CAxisRangeDlg(AxisRanges* ranges, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    AxisRanges* m_ranges;
    int m_autoBottom = 0;
    int m_autoLeft = 0;
    double m_bottomMin = 0;
    double m_bottomMax = 0;
    double m_leftMin = 0;
    double m_leftMax = 0;
    CString m_bottomMinLabel;
    CString m_bottomMaxLabel;
    CString m_leftMinLabel;
    CString m_leftMaxLabel;
    CString m_shownTexts[4];  // the edits' texts as the dialog opened
    CButton m_ok;
    CButton m_cancel;
};
