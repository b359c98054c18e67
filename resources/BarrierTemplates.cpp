// Dialog templates of the engineered barrier dialog (145: the seven liner types as pictures with
// their radio buttons, the legend of materials) and of the mineral layer dialog (175). Texts are
// set when the dialogs open.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterBarrierTemplates() {
    using namespace dlg;
    DialogTemplate ebs{IDD_EBS, "", 458, 190, 0, {}};
    // Four types in the upper row, three and the legend in the lower one; a cell is as wide as
    // the longest caption of its radio button.
    auto cell = [](int type, int& x, int& y) {
        x = 7 + 106 * (type % 4);
        y = type < 4 ? 7 : 86;
    };
    const int radios[7] = {1120, 1165, 1166, 1167, 1168, 1169, 1170};
    for (int type = 0; type < 7; ++type) {
        int x, y;
        cell(type, x, y);
        ebs.controls.push_back(Radio(radios[type], "", x, y + 63, 104, 10, type == 0 ? WS_TABSTOP | WS_GROUP : 0));
    }
    for (int type = 0; type < 7; ++type) {
        int x, y;
        cell(type, x, y);
        ebs.controls.push_back(Button(1171 + type, "", x, y, 76, 60, (type == 0 ? WS_GROUP : 0) | BS_BITMAP));
    }
    ebs.controls.push_back(Group(1158, "", 325, 84, 126, 78));
    const char* const swatches[5] = {"BarrierSwatch170", "BarrierSwatch172", "BarrierSwatch171", "BarrierSwatch174",
                                     "BarrierSwatch173"};
    for (int i = 0; i < 5; ++i) {
        const int y = 99 + 12 * i;
        ebs.controls.push_back(Custom(-1, swatches[i], 332, y, 27, 6));
        ebs.controls.push_back(Static(1159 + i, "", 364, y - 1, 84, 8));
    }
    ebs.controls.push_back(Button(1157, "", 7, 170, 60, 14));
    ebs.controls.push_back(Hidden(Button(1005, "", 185, 170, 50, 14, WS_TABSTOP | WS_DISABLED)));
    ebs.controls.push_back(Hidden(Button(1004, "", 239, 170, 50, 14, WS_TABSTOP | WS_DISABLED)));
    ebs.controls.push_back(Button(IDOK, "", 293, 170, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    ebs.controls.push_back(Button(IDCANCEL, "", 347, 170, 50, 14));
    ebs.controls.push_back(Button(9, "", 401, 170, 50, 14));
    RegisterDialogTemplate(ebs);

    RegisterDialogTemplate({IDD_LINER, "", 300, 160, 0, {
        Group(1180, "", 7, 7, 286, 62),
        Static(1225, "", 14, 20, 140, 8),
        Edit(1227, 160, 18, 126, 12),
        Static(1226, "", 14, 36, 140, 8),
        Edit(1229, 160, 34, 126, 12),
        Static(1197, "", 14, 52, 140, 8),
        Edit(1200, 160, 50, 126, 12),
        Group(1183, "", 7, 73, 286, 46),
        Static(1185, "", 14, 86, 140, 8),
        Edit(1230, 160, 84, 126, 12),
        Static(1446, "", 14, 102, 140, 8),
        Edit(1231, 160, 100, 126, 12),
        Static(1284, "", 7, 124, 286, 8, SS_CENTER),
        Button(1228, "", 7, 139, 60, 14),
        Button(1176, "", 71, 139, 60, 14),
        Button(IDOK, "", 137, 139, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 191, 139, 50, 14),
        Button(9, "", 245, 139, 50, 14),
    }});
}
