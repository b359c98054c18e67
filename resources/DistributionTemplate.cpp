// Dialog template of the distribution dialog: the type list, the value boxes in three rows
// (each type shows only its own), the shape preview on the right and the buttons. Texts are
// set when the dialog opens.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterDistributionTemplate() {
    using namespace dlg;
    DialogTemplate t{IDD_DISTRIBUTION, "", 250, 120, 0, {
        Static(1002, "", 7, 9, 70, 8),
        Combo(1001, 79, 7, 90, 120),
        Static(1007, "", 175, 7, 68, 62, SS_WHITERECT),
    }};
    // Row of each box: first, second and third value of the types that use it.
    struct Box {
        int edit, label, row;
    };
    const Box boxes[] = {
        {1015, 1016, 0}, {1018, 1025, 0}, {1023, 1031, 0}, {1021, 1027, 0}, {1020, 1030, 0},
        {1022, 1029, 1}, {1024, 1032, 1}, {1019, 1028, 1},
        {1017, 1026, 2},
    };
    for (const Box& b : boxes) {
        const int y = 30 + 19 * b.row;
        t.controls.push_back(Static(b.label, "", 7, y + 2, 70, 8));
        t.controls.push_back(Edit(b.edit, 79, y, 90, 12));
    }
    t.controls.push_back(Button(IDOK, "", 83, 99, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    t.controls.push_back(Button(IDCANCEL, "", 138, 99, 50, 14));
    t.controls.push_back(Button(9, "", 193, 99, 50, 14));
    RegisterDialogTemplate(t);
}
