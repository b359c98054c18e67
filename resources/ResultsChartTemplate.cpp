// Dialog templates of the results chart and of its axis ranges. The chart dialog places its
// chart and check boxes itself whenever it is laid out; the rectangles here are the first look.
#include "platform/DialogTemplate.h"
#include "resources/Resources.h"
#include "resources/ResultsChartIds.h"

void RegisterResultsChartTemplates() {
    using namespace dlg;
    // clang-format off
    DialogTemplate chart{IDD_RESULTS_CHART, "", 458, 260, WS_THICKFRAME, {
        Custom(CResultsChartIds::IDC_CHART, "KelmoraChart", 7, 7, 340, 230),
        Group(CResultsChartIds::IDC_GROUP, "", 355, 7, 96, 110),
    }};
    // clang-format on
    // The series check boxes, the last id at the top.
    for (int r = 0; r < 7; ++r)
        chart.controls.push_back(Check(CResultsChartIds::IDC_LAST_CHECK - r, "", 360, 20 + 12 * r, 86, 10));
    RegisterDialogTemplate(chart);
    // clang-format off
    RegisterDialogTemplate({IDD_AXIS_RANGES, "", 300, 70, 0, {
        Static(CAxisRangeIds::IDC_BOTTOM_MIN_LABEL, "", 7, 10, 60, 8),
        Edit(CAxisRangeIds::IDC_BOTTOM_MIN, 70, 7, 60, 14),
        Static(CAxisRangeIds::IDC_BOTTOM_MAX_LABEL, "", 136, 10, 20, 8),
        Edit(CAxisRangeIds::IDC_BOTTOM_MAX, 158, 7, 60, 14),
        Check(CAxisRangeIds::IDC_AUTO_BOTTOM, "", 226, 9, 67, 10),
        Static(CAxisRangeIds::IDC_LEFT_MIN_LABEL, "", 7, 30, 60, 8),
        Edit(CAxisRangeIds::IDC_LEFT_MIN, 70, 27, 60, 14),
        Static(CAxisRangeIds::IDC_LEFT_MAX_LABEL, "", 136, 30, 20, 8),
        Edit(CAxisRangeIds::IDC_LEFT_MAX, 158, 27, 60, 14),
        Check(CAxisRangeIds::IDC_AUTO_LEFT, "", 226, 29, 67, 10),
        Button(IDOK, "", 188, 50, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 243, 50, 50, 14),
    }});
    // clang-format on
}
