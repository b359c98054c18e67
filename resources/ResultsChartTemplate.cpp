// Dialog templates of the results chart and of its axis ranges. The chart dialog places its
// chart and check boxes itself whenever it is laid out; the rectangles here are the first look.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterResultsChartTemplates() {
    using namespace dlg;
    RegisterDialogTemplate({IDD_RESULTS_CHART, "", 440, 260, WS_THICKFRAME, {
        Custom(1416, "KelmoraChart", 7, 7, 340, 230),
        Group(1424, "", 355, 7, 78, 110),
        Check(1423, "", 360, 20, 68, 10),
        Check(1422, "", 360, 32, 68, 10),
        Check(1421, "", 360, 44, 68, 10),
        Check(1420, "", 360, 56, 68, 10),
        Check(1419, "", 360, 68, 68, 10),
        Check(1418, "", 360, 80, 68, 10),
        Check(1417, "", 360, 92, 68, 10),
    }});
    RegisterDialogTemplate({IDD_AXIS_RANGES, "", 300, 70, 0, {
        Static(1427, "", 7, 10, 60, 8),
        Edit(1431, 70, 7, 60, 14),
        Static(1429, "", 136, 10, 20, 8),
        Edit(1432, 158, 7, 60, 14),
        Check(1417, "", 226, 9, 67, 10),
        Static(1428, "", 7, 30, 60, 8),
        Edit(1433, 70, 27, 60, 14),
        Static(1430, "", 136, 30, 20, 8),
        Edit(1434, 158, 27, 60, 14),
        Check(1418, "", 226, 29, 67, 10),
        Button(IDOK, "", 188, 50, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 243, 50, 50, 14),
    }});
}
