// Dialog template of the statistics dialog: description, phase and slice choice, the percentile
// column on the left and the summary column on the right. Texts are set when the dialog opens.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterStatisticsTemplate() {
    using namespace dlg;
    const DWORD value = WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;
    DialogTemplate t{IDD_STATISTICS, "", 300, 199, 0, {
        Static(1409, "", 7, 7, 286, 18),
        Combo(1366, 7, 29, 130, 100),
        Static(1411, "", 146, 31, 44, 8),
        Combo(1367, 192, 29, 101, 100),
        Group(1383, "", 7, 48, 140, 124),
        Group(1382, "", 153, 48, 140, 124),
    }};
    const int percentileLabels[7] = {1397, 1400, 1399, 1401, 1402, 1403, 1404};
    for (int r = 0; r < 7; ++r) {
        const int y = 61 + 15 * r;
        t.controls.push_back(Static(percentileLabels[r], "", 14, y + 2, 66, 8));
        t.controls.push_back(Edit(1390 + r, 82, y, 58, 12, value));
    }
    const int summaryLabels[6] = {1405, 1406, 1407, 1106, 1108, 1408};
    const int summaryValues[6] = {1023, 1024, 1386, 1095, 1097, 1389};
    for (int r = 0; r < 6; ++r) {
        const int y = 61 + 15 * r;
        t.controls.push_back(Static(summaryLabels[r], "", 160, y + 2, 66, 8));
        t.controls.push_back(Edit(summaryValues[r], 228, y, 58, 12, value));
    }
    t.controls.push_back(Button(IDOK, "", 189, 178, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    t.controls.push_back(Button(9, "", 243, 178, 50, 14));
    RegisterDialogTemplate(t);
}
