// Dialog template of the statistics dialog: description, phase and slice choice, the percentile
// column on the left and the summary column on the right. Texts are set when the dialog opens.
#include "platform/DialogTemplate.h"
#include "resources/Resources.h"
#include "resources/StatisticsIds.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterStatisticsTemplate() {
    using namespace dlg;
    const DWORD value = WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;
    DialogTemplate t{IDD_STATISTICS, "", 300, 199, 0, {
        Static(CStatisticsIds::IDC_TITLE, "", 7, 7, 286, 18),
        Combo(CStatisticsIds::IDC_PHASES, 7, 29, 130, 100),
        Static(CStatisticsIds::IDC_TIME_SLICE_LABEL, "", 146, 31, 44, 8),
        Combo(CStatisticsIds::IDC_TIME_SLICES, 192, 29, 101, 100),
        Group(CStatisticsIds::IDC_PERCENTILE_GROUP, "", 7, 48, 140, 124),
        Group(CStatisticsIds::IDC_SUMMARY_GROUP, "", 153, 48, 140, 124),
    }};
    for (int r = 0; r < 7; ++r) {
        const int y = 61 + 15 * r;
        t.controls.push_back(Static(CStatisticsIds::kPercentileLabelIds[r], "", 14, y + 2, 66, 8));
        t.controls.push_back(Edit(CStatisticsIds::kPercentileValueIds[r], 82, y, 58, 12, value));
    }
    for (int r = 0; r < 6; ++r) {
        const int y = 61 + 15 * r;
        t.controls.push_back(Static(CStatisticsIds::kSummaryLabelIds[r], "", 160, y + 2, 66, 8));
        t.controls.push_back(Edit(CStatisticsIds::kSummaryValueIds[r], 228, y, 58, 12, value));
    }
    t.controls.push_back(Button(IDOK, "", 189, 178, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    t.controls.push_back(Button(IDHELP, "", 243, 178, 50, 14));
    RegisterDialogTemplate(t);
}
// clang-format on
