// Dialog templates of the application shell: About, the run dialog and the language choice.
// Captions and texts are set from the language file when each dialog opens.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterShellTemplates() {
    using namespace dlg;
    RegisterDialogTemplate({IDD_ABOUTBOX, "", 235, 112, 0, {
        Group(1315, "", 7, 7, 221, 80),
        Static(1415, "", 14, 19, 207, 8),
        Static(1030, "", 14, 30, 207, 8),
        Static(1031, "", 14, 41, 207, 8),
        Static(1316, "", 14, 52, 207, 8),
        Static(1317, "", 14, 63, 207, 8),
        Static(1318, "", 14, 74, 207, 8),
        Button(IDOK, "", 178, 92, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
    }});
    RegisterDialogTemplate({IDD_RUN_PROGRESS, "", 243, 143, 0, {
        Static(1152, "", 7, 7, 229, 26),
        Static(1154, "", 7, 47, 229, 26),
        Static(1155, "", 7, 86, 229, 26),
        Button(1153, "", 186, 122, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
    }});
    RegisterDialogTemplate({IDD_LANGUAGE, "", 186, 62, 0, {
        Combo(1456, 7, 7, 172, 80),
        Button(IDOK, "", 74, 41, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 129, 41, 50, 14),
    }});
}
