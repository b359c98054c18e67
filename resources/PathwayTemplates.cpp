// Dialog templates of the unsaturated zone and vertical pathway dialogs. Back and Next are shown
// only in the new-model wizard. Texts are set when the dialogs open.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterPathwayTemplates() {
    using namespace dlg;
    RegisterDialogTemplate({IDD_UNSATURATED_ZONE, "", 330, 291, 0, {
        Group(1178, "", 7, 7, 316, 30),
        Edit(1008, 14, 18, 302, 12),
        Group(1195, "", 7, 42, 316, 40),
        Radio(1193, "", 14, 54, 300, 10, WS_GROUP | WS_TABSTOP),
        Radio(1194, "", 14, 67, 300, 10),
        Make(1180, CtlKind::GroupBox, WS_GROUP, 7, 87, 316, 40, ""),
        Static(1010, "", 14, 99, 152, 8),
        Edit(1013, 170, 97, 146, 12),
        Static(1197, "", 14, 113, 152, 8),
        Edit(1200, 170, 111, 146, 12),
        Group(1183, "", 7, 131, 316, 26),
        Static(1185, "", 14, 143, 152, 8),
        Edit(1186, 170, 141, 146, 12),
        Group(1455, "", 7, 161, 316, 40),
        Static(1207, "", 14, 173, 152, 8),
        Edit(1204, 170, 171, 146, 12),
        Static(1206, "", 14, 187, 152, 8),
        Edit(1208, 170, 185, 146, 12),
        Group(1209, "", 7, 205, 316, 26),
        Static(1210, "", 14, 217, 152, 8),
        Edit(1211, 170, 215, 146, 12),
        Static(1284, "", 7, 236, 316, 8, SS_CENTER),
        Button(1175, "", 7, 250, 70, 14),
        Button(1176, "", 81, 250, 70, 14),
        Hidden(Button(1005, "", 7, 270, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(1004, "", 61, 270, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 165, 270, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 219, 270, 50, 14),
        Button(9, "", 273, 270, 50, 14),
    }});
    RegisterDialogTemplate({IDD_VERTICAL_PATHWAY, "", 330, 160, 0, {
        Check(1177, "", 7, 7, 316, 10),
        Group(1178, "", 7, 22, 316, 30),
        Edit(1008, 14, 33, 302, 12),
        Group(1180, "", 7, 57, 316, 40),
        Static(1010, "", 14, 69, 152, 8),
        Edit(1013, 170, 67, 146, 12),
        Static(1184, "", 14, 83, 152, 8),
        Edit(1182, 170, 81, 146, 12),
        Button(1175, "", 7, 103, 70, 14),
        Button(1176, "", 81, 103, 70, 14),
        Hidden(Button(1005, "", 7, 139, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(1004, "", 61, 139, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 165, 139, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 219, 139, 50, 14),
        Button(9, "", 273, 139, 50, 14),
    }});
}
