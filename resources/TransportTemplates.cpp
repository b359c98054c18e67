// Dialog templates of the dispersion and retardation dialogs that the pathway dialogs open.
// Texts are set when the dialogs open.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterTransportTemplates() {
    using namespace dlg;
    // The second row is the aquifer's alone.
    RegisterDialogTemplate({IDD_DISPERSION, "", 250, 70, 0, {
        Static(1276, "", 7, 9, 120, 8),
        Edit(1278, 130, 7, 113, 12),
        Hidden(Static(1277, "", 7, 27, 120, 8)),
        Hidden(Edit(1279, 130, 25, 113, 12)),
        Button(IDOK, "", 85, 49, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 139, 49, 50, 14),
        Button(9, "", 193, 49, 50, 14),
    }});
    RegisterDialogTemplate({IDD_RETARDATION, "", 300, 236, 0, {
        List(1288, 7, 7, 286, 90, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY),
        Static(1036, "", 7, 103, 286, 8),
        Check(1289, "", 7, 115, 286, 10),
        Static(1294, "", 14, 132, 120, 8),
        Edit(1290, 140, 130, 153, 12),
        Static(1295, "", 14, 149, 120, 8),
        Edit(1291, 140, 147, 153, 12),
        Static(1287, "", 14, 166, 120, 8),
        Edit(1292, 140, 164, 153, 12),
        Static(1198, "", 7, 190, 127, 8),
        Edit(1201, 140, 188, 153, 12),
        Button(IDOK, "", 135, 215, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 189, 215, 50, 14),
        Button(9, "", 243, 215, 50, 14),
    }});
}
