// Dialog templates of the justification list and of the editor of one justification text.
// Texts are set when the dialogs open.
#include "platform/DialogTemplate.h"
#include "resources/JustificationIds.h"
#include "resources/Resources.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterJustificationTemplates() {
    using namespace dlg;
    RegisterDialogTemplate({IDD_JUSTIFICATION, "", 400, 220, 0, {
        List(CJustificationIds::IDC_LIST, 7, 7, 386, 185, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY),
        Button(IDOK, "", 289, 199, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 343, 199, 50, 14),
    }});
    RegisterDialogTemplate({IDD_JUSTIFICATION_EDIT, "", 300, 160, 0, {
        Static(CJustificationEditIds::IDC_HINT, "", 7, 7, 286, 18),
        Edit(CJustificationEditIds::IDC_TEXT, 7, 28, 286, 104,
             WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN),
        Button(IDOK, "", 189, 139, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 243, 139, 50, 14),
    }});
}
// clang-format on
