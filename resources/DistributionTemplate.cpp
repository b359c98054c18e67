// Dialog template of the distribution dialog: the type list, the value boxes in three rows
// (each type shows only its own), the shape preview on the right and the buttons. Texts are
// set when the dialog opens.
#include "platform/DialogTemplate.h"
#include "resources/DistributionIds.h"
#include "resources/Resources.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterDistributionTemplate() {
    using namespace dlg;
    DialogTemplate t{IDD_DISTRIBUTION, "", 250, 120, 0, {
        Static(CDistributionIds::IDC_TYPE_LABEL, "", 7, 9, 70, 8),
        Combo(CDistributionIds::IDC_TYPE, 79, 7, 90, 120),
        Static(CDistributionIds::IDC_PREVIEW_FRAME, "", 175, 7, 68, 62, SS_WHITERECT),
    }};
    // Row of each box: first, second and third value of the types that use it.
    struct Box {
        int edit, label, row;
    };
    using I = CDistributionIds;
    const Box boxes[] = {
        {I::IDC_SINGLE, I::IDC_SINGLE_LABEL, 0}, {I::IDC_MIN, I::IDC_MIN_LABEL, 0},
        {I::IDC_MEAN, I::IDC_MEAN_LABEL, 0},     {I::IDC_RATE, I::IDC_RATE_LABEL, 0},
        {I::IDC_TRIALS, I::IDC_TRIALS_LABEL, 0}, {I::IDC_MODE, I::IDC_MODE_LABEL, 1},
        {I::IDC_SD, I::IDC_SD_LABEL, 1},         {I::IDC_PROBABILITY, I::IDC_PROBABILITY_LABEL, 1},
        {I::IDC_MAX, I::IDC_MAX_LABEL, 2},
    };
    for (const Box& b : boxes) {
        const int y = 30 + 19 * b.row;
        t.controls.push_back(Static(b.label, "", 7, y + 2, 70, 8));
        t.controls.push_back(Edit(b.edit, 79, y, 90, 12));
    }
    t.controls.push_back(Button(IDOK, "", 83, 99, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    t.controls.push_back(Button(IDCANCEL, "", 138, 99, 50, 14));
    t.controls.push_back(Button(IDHELP, "", 193, 99, 50, 14));
    RegisterDialogTemplate(t);
}
// clang-format on
