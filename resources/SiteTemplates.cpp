// Dialog templates of the site layout: phase properties, the phase and point chooser, the
// receptor point and the site perimeter. Texts are set when each dialog opens.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterSiteTemplates() {
    using namespace dlg;
    const DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;
    RegisterDialogTemplate({IDD_RECEPTOR, "", 200, 86, 0, {
        Static(1036, "", 7, 9, 56, 8),
        Edit(1044, 66, 7, 127, 12),
        Static(1347, "", 7, 30, 186, 8),
        Static(1362, "", 14, 45, 10, 8),
        Edit(1360, 26, 43, 60, 12, edit),
        Static(1363, "", 100, 45, 10, 8),
        Edit(1361, 112, 43, 60, 12, edit),
        Button(IDOK, "", 89, 65, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 143, 65, 50, 14),
    }});
    RegisterDialogTemplate({IDD_PHASE, "", 262, 160, 0, {
        Static(1036, "", 7, 9, 90, 8),
        Edit(1044, 100, 7, 155, 12),
        Static(1037, "", 7, 29, 90, 8),
        Static(1039, "", 100, 29, 10, 8),
        Edit(1045, 112, 27, 60, 12, edit),
        Static(1042, "", 183, 29, 10, 8),
        Edit(1046, 195, 27, 60, 12, edit),
        Static(1010, "", 7, 47, 90, 8),
        Static(1040, "", 100, 47, 10, 8),
        Edit(1047, 112, 45, 60, 12, edit),
        Static(1041, "", 183, 47, 10, 8),
        Edit(1048, 195, 45, 60, 12, edit),
        Static(1043, "", 7, 65, 248, 8),
        Static(1038, "", 7, 85, 150, 8),
        Edit(1049, 195, 83, 60, 12, edit),
        Static(1444, "", 7, 103, 150, 8),
        Edit(1443, 195, 101, 60, 12, edit),
        Button(1050, "", 7, 139, 110, 14),
        Hidden(Button(1005, "", 7, 121, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(1004, "", 61, 121, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 151, 139, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 205, 139, 50, 14),
    }});
    RegisterDialogTemplate({IDD_SELECT_PHASE, "", 186, 110, 0, {
        List(1080, 7, 7, 118, 96, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_SORT),
        Button(IDOK, "", 129, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 129, 25, 50, 14),
    }});
    RegisterDialogTemplate({IDD_PERIMETER, "", 200, 84, 0, {
        Static(1362, "", 7, 9, 110, 8),
        Edit(1360, 120, 7, 73, 12, edit),
        Static(1363, "", 7, 27, 110, 8),
        Edit(1361, 120, 25, 73, 12, edit),
        Button(1359, "", 7, 63, 90, 14),
        Button(IDOK, "", 101, 63, 44, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 149, 63, 44, 14),
    }});
}
