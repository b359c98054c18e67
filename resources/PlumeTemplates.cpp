// Dialog templates of the plume settings and the plume legend. Below the legend's heading, its
// placeholder statics mark where its colour swatches go: the first eight down the left column,
// the others down the right, each with its label beside it.
#include "platform/DialogTemplate.h"
#include "resources/PlumeIds.h"
#include "resources/Resources.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterPlumeTemplates() {
    using namespace dlg;
    // Wide enough for its title.
    RegisterDialogTemplate({IDD_PLUME, "", 224, 85, 0, {
        Static(CPlumeIds::IDC_CONTAMINANT_LABEL, "", 7, 9, 60, 8),
        Combo(CPlumeIds::IDC_CONTAMINANTS, 70, 7, 147, 100),
        Static(CPlumeIds::IDC_CELL_SIZE_LABEL, "", 7, 27, 60, 8),
        Edit(CPlumeIds::IDC_CELL_SIZE, 70, 25, 50, 12),
        Static(CPlumeIds::IDC_YEAR_LABEL, "", 7, 45, 60, 8),
        Edit(CPlumeIds::IDC_YEAR, 70, 43, 50, 12),
        Button(IDOK, "", 113, 64, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 167, 64, 50, 14),
    }});

    DialogTemplate legend{IDD_PLUME_LEGEND, "", 290, 208, 0, {}};
    legend.controls.push_back(Static(CPlumeLegendIds::IDC_HEADING, "", 7, 7, 276, 8));
    for (int i = 0; i < 16; ++i) {
        const int column = i / 8, row = i % 8;
        const int x = 7 + 142 * column, y = 23 + 20 * row;
        legend.controls.push_back(Static(CPlumeLegendIds::IDC_FIRST_PLACEHOLDER + i, "", x, y, 18, 16));
        legend.controls.push_back(Static(CPlumeLegendIds::IDC_FIRST_LABEL + i, "", x + 24, y + 4, 112, 8));
    }
    legend.controls.push_back(Button(IDOK, "", 120, 187, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    RegisterDialogTemplate(legend);
}
// clang-format on
