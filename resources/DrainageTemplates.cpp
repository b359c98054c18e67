// Dialog templates of the two drainage dialogs: the leachate drainage (146) and the drainage
// layer of a double liner (182), which lacks the given-head option, its managed head, the kind
// without drains or blanket and that kind's conductivity. Texts are set when the dialogs open.
#include "DialogTemplate.h"
#include "Resources.h"

namespace {

DialogTemplate DrainageTemplate(UINT id, bool leachate) {
    using namespace dlg;
    const DWORD group = WS_GROUP;
    // The managed-head check box has a row of its own above the rest.
    const int dy = leachate ? 14 : 0;
    DialogTemplate t{id, "", 350, 266 + dy, 0, {}};
    auto add = [&t, dy](DialogControl c) {
        c.y += dy;
        t.controls.push_back(std::move(c));
    };

    if (leachate) t.controls.push_back(Check(1123, "", 7, 7, 336, 10));
    add(Group(1119, "", 7, 7, 110, 63));
    if (leachate) add(Radio(1120, "", 14, 20, 96, 10, WS_TABSTOP | WS_GROUP));
    add(Radio(1121, "", 14, 36, 96, 10, leachate ? 0 : WS_TABSTOP | WS_GROUP));
    add(Radio(1122, "", 14, 52, 96, 10));
    add(Make(1117, CtlKind::GroupBox, group, 124, 7, 219, 63, ""));
    add(Static(1118, "", 131, 19, 205, 46));

    if (leachate) {
        add(Static(1128, "", 7, 78, 110, 8));
        add(Edit(1129, 120, 76, 130, 12));
        add(Static(1124, "", 7, 94, 110, 8));
        add(Edit(1125, 120, 92, 130, 12));
    }
    add(Static(1126, "", 7, 110, 132, 8));
    add(Static(1136, "", 142, 110, 18, 8));
    add(Edit(1127, 162, 108, 40, 12));
    add(Static(1145, "", 206, 110, 90, 8));

    add(Group(1137, "", 7, 126, 336, 62));
    add(Group(1130, "", 14, 136, 100, 46));
    add(Radio(1131, "", 20, 148, 88, 10, WS_TABSTOP | WS_GROUP));
    add(Radio(1132, "", 20, 164, 88, 10));
    add(Make(1138, CtlKind::Static, group, 120, 140, 110, 8, ""));
    add(Edit(1139, 234, 138, 50, 12));
    add(Static(1140, "", 120, 156, 110, 8));
    add(Edit(1141, 234, 154, 50, 12));
    add(Static(1142, "", 120, 172, 90, 8));
    add(Static(1143, "", 212, 172, 18, 8));
    add(Edit(1144, 234, 170, 40, 12));
    add(Static(1147, "", 278, 172, 62, 8));

    add(Group(1152, "", 7, 192, 160, 50));
    add(Static(1148, "", 14, 204, 100, 8));
    add(Edit(1149, 116, 202, 46, 12));
    add(Static(1151, "", 14, 222, 100, 8));
    add(Edit(1150, 116, 220, 46, 12));

    // The layouts one below the other: their captions are too long to stand side by side.
    add(Group(1060, "", 173, 192, 170, 50));
    add(Radio(1074, "", 180, 203, 82, 10, WS_TABSTOP | WS_GROUP));
    add(Radio(1075, "", 180, 215, 82, 10));
    add(Radio(1076, "", 180, 227, 82, 10));
    add(Make(1077, CtlKind::Static, group, 266, 204, 72, 8, ""));
    add(Edit(1078, 266, 218, 50, 12));

    if (leachate) {
        add(Hidden(Button(1005, "", 77, 247, 50, 14, WS_TABSTOP | WS_DISABLED)));
        add(Hidden(Button(1004, "", 131, 247, 50, 14, WS_TABSTOP | WS_DISABLED)));
    }
    add(Button(IDOK, "", 185, 247, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    add(Button(IDCANCEL, "", 239, 247, 50, 14));
    add(Button(9, "", 293, 247, 50, 14));
    return t;
}

}  // namespace

void RegisterDrainageTemplates() {
    RegisterDialogTemplate(DrainageTemplate(IDD_DRAINAGE, true));
    RegisterDialogTemplate(DrainageTemplate(IDD_LINER_DRAINAGE, false));
}
