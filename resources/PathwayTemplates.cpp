// Dialog templates of the unsaturated zone and vertical pathway dialogs. Back and Next are shown
// only in the new-model wizard. Texts are set when the dialogs open.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterPathwayTemplates() {
    using namespace dlg;
    RegisterDialogTemplate({IDD_UNSATURATED_ZONE, "", 330, 319, 0, {
        Group(1178, "", 7, 7, 316, 32),
        Edit(1008, 14, 20, 302, 12),
        Group(1195, "", 7, 44, 316, 42),
        Radio(1193, "", 14, 58, 300, 10, WS_GROUP | WS_TABSTOP),
        Radio(1194, "", 14, 71, 300, 10),
        Make(1180, CtlKind::GroupBox, WS_GROUP, 7, 91, 316, 46, ""),
        Static(1010, "", 14, 106, 152, 8),
        Edit(1013, 170, 104, 146, 12),
        Static(1197, "", 14, 122, 152, 8),
        Edit(1200, 170, 120, 146, 12),
        Group(1183, "", 7, 142, 316, 30),
        Static(1185, "", 14, 157, 152, 8),
        Edit(1186, 170, 155, 146, 12),
        Group(1455, "", 7, 177, 316, 46),
        Static(1207, "", 14, 192, 152, 8),
        Edit(1204, 170, 190, 146, 12),
        Static(1206, "", 14, 208, 152, 8),
        Edit(1208, 170, 206, 146, 12),
        Group(1209, "", 7, 228, 316, 30),
        Static(1210, "", 14, 243, 152, 8),
        Edit(1211, 170, 241, 146, 12),
        Static(1284, "", 7, 264, 316, 8, SS_CENTER),
        Button(1175, "", 7, 278, 70, 14),
        Button(1176, "", 81, 278, 70, 14),
        Hidden(Button(1005, "", 7, 298, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(1004, "", 61, 298, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 165, 298, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 219, 298, 50, 14),
        Button(9, "", 273, 298, 50, 14),
    }});
    RegisterDialogTemplate({IDD_VERTICAL_PATHWAY, "", 330, 168, 0, {
        Check(1177, "", 7, 7, 316, 10),
        Group(1178, "", 7, 22, 316, 32),
        Edit(1008, 14, 35, 302, 12),
        Group(1180, "", 7, 59, 316, 46),
        Static(1010, "", 14, 74, 152, 8),
        Edit(1013, 170, 72, 146, 12),
        Static(1184, "", 14, 90, 152, 8),
        Edit(1182, 170, 88, 146, 12),
        Button(1175, "", 7, 111, 70, 14),
        Button(1176, "", 81, 111, 70, 14),
        Hidden(Button(1005, "", 7, 147, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(1004, "", 61, 147, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 165, 147, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 219, 147, 50, 14),
        Button(9, "", 273, 147, 50, 14),
    }});
}
