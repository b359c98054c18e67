// Dialog templates of printing: the empty form of the print view and the results selection,
// whose check boxes stand in one framed column with Select all and Clear all beside them.
#include "platform/DialogTemplate.h"
#include "resources/PrintIds.h"
#include "resources/Resources.h"

void RegisterPrintTemplates() {
    using namespace dlg;
    RegisterDialogTemplate(DialogTemplate{IDD_PRINT_VIEW, "", 186, 95, 0, {}});

    DialogTemplate t{IDD_PRINT_RESULTS, "", 300, 236, 0, {Group(-1, "", 7, 7, 222, 222)}};
    for (int i = 0; i < 13; ++i)
        t.controls.push_back(Check(CPrintResultsIds::kBoxIds[i], "", 14, 17 + 16 * i, 210, 10));
    t.controls.push_back(Button(IDOK, "", 238, 7, 55, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    t.controls.push_back(Button(IDCANCEL, "", 238, 25, 55, 14));
    t.controls.push_back(Button(CPrintResultsIds::ID_SELECT_ALL, "", 238, 55, 55, 14));
    t.controls.push_back(Button(CPrintResultsIds::ID_CLEAR_ALL, "", 238, 73, 55, 14));
    RegisterDialogTemplate(t);
}
