// Dialog templates of the plume settings and the plume legend. The legend's placeholder statics
// mark where its colour swatches go: the first eight down the left column, the others down the
// right, each with its label beside it.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterPlumeTemplates() {
    using namespace dlg;
    // Wide enough for its title.
    RegisterDialogTemplate({IDD_PLUME, "", 224, 85, 0, {
        Static(1435, "", 7, 9, 60, 8),
        Combo(1432, 70, 7, 147, 100),
        Static(1436, "", 7, 27, 60, 8),
        Edit(1433, 70, 25, 50, 12),
        Static(1437, "", 7, 45, 60, 8),
        Edit(1434, 70, 43, 50, 12),
        Button(IDOK, "", 113, 64, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 167, 64, 50, 14),
    }});

    DialogTemplate legend{IDD_PLUME_LEGEND, "", 290, 192, 0, {}};
    for (int i = 0; i < 16; ++i) {
        const int column = i / 8, row = i % 8;
        const int x = 7 + 142 * column, y = 7 + 20 * row;
        legend.controls.push_back(Static(1334 + i, "", x, y, 18, 16));
        legend.controls.push_back(Static(1350 + i, "", x + 24, y + 4, 112, 8));
    }
    legend.controls.push_back(Button(IDOK, "", 120, 171, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    RegisterDialogTemplate(legend);
}
