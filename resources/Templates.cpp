// Dialog templates of the application shell: About, the run dialog and the language choice.
// Captions and texts are set from the language file when each dialog opens.
#include "platform/DialogTemplate.h"
#include "resources/Resources.h"
#include "resources/ShellIds.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterShellTemplates() {
    using namespace dlg;
    RegisterDialogTemplate({IDD_ABOUTBOX, "", 235, 112, 0, {
        Group(CAboutIds::IDC_TITLE_GROUP, "", 7, 7, 221, 80),
        Static(CAboutIds::IDC_VERSION, "", 14, 19, 207, 8),
        Static(CAboutIds::IDC_DESCRIPTION, "", 14, 30, 207, 8),
        Static(CAboutIds::IDC_SCOPE, "", 14, 41, 207, 8),
        Static(CAboutIds::IDC_METHOD, "", 14, 52, 207, 8),
        Static(CAboutIds::IDC_MAKER, "", 14, 63, 207, 8),
        Static(CAboutIds::IDC_HELP_FILE, "", 14, 74, 207, 8),
        Button(IDOK, "", 178, 92, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
    }});
    RegisterDialogTemplate({IDD_RUN_PROGRESS, "", 243, 143, 0, {
        Static(CRunProgressIds::IDC_STAGE, "", 7, 7, 229, 26),
        Static(CRunProgressIds::IDC_PROGRESS, "", 7, 47, 229, 26),
        Static(CRunProgressIds::IDC_TIME, "", 7, 86, 229, 26),
        Button(CRunProgressIds::IDC_STOP, "", 186, 122, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
    }});
    RegisterDialogTemplate({IDD_LANGUAGE, "", 186, 62, 0, {
        Combo(CLanguageIds::IDC_LANGUAGES, 7, 7, 172, 80),
        Button(IDOK, "", 74, 41, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 129, 41, 50, 14),
    }});
}
// clang-format on
