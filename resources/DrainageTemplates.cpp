// Dialog templates of the two drainage dialogs: the leachate drainage (146) and the drainage
// layer of a double liner (182), which lacks the given-head option, its managed head, the kind
// without drains or blanket and that kind's conductivity. Texts are set when the dialogs open.
#include "DialogTemplate.h"
#include "Resources.h"

namespace {

DialogTemplate DrainageTemplate(UINT id, bool leachate) {
    using namespace dlg;
    const DWORD group = WS_GROUP;
    DialogTemplate t{id, "", 350, 262, 0, {}};
    auto add = [&t](DialogControl c) { t.controls.push_back(std::move(c)); };

    if (leachate) add(Check(1123, "", 7, 7, 160, 10));
    add(Group(1119, "", 7, 20, 110, 50));
    if (leachate) add(Radio(1120, "", 14, 32, 96, 10, WS_TABSTOP | WS_GROUP));
    add(Radio(1121, "", 14, 44, 96, 10, leachate ? 0 : WS_TABSTOP | WS_GROUP));
    add(Radio(1122, "", 14, 56, 96, 10));
    add(Make(1117, CtlKind::GroupBox, group, 124, 7, 219, 63, ""));
    add(Static(1118, "", 131, 19, 205, 46));

    if (leachate) {
        add(Static(1128, "", 7, 78, 110, 8));
        add(Edit(1129, 120, 76, 130, 12));
        add(Static(1124, "", 7, 94, 110, 8));
        add(Edit(1125, 120, 92, 130, 12));
    }
    add(Static(1126, "", 7, 110, 110, 8));
    add(Static(1136, "", 120, 110, 18, 8));
    add(Edit(1127, 140, 108, 40, 12));
    add(Static(1145, "", 184, 110, 90, 8));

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

    add(Group(1152, "", 7, 192, 160, 46));
    add(Static(1148, "", 14, 204, 70, 8));
    add(Edit(1149, 86, 202, 76, 12));
    add(Static(1151, "", 14, 220, 70, 8));
    add(Edit(1150, 86, 218, 76, 12));

    add(Group(1060, "", 173, 192, 170, 46));
    add(Radio(1074, "", 180, 204, 50, 10, WS_TABSTOP | WS_GROUP));
    add(Radio(1075, "", 232, 204, 50, 10));
    add(Radio(1076, "", 284, 204, 50, 10));
    add(Make(1077, CtlKind::Static, group, 180, 220, 80, 8, ""));
    add(Edit(1078, 264, 218, 50, 12));

    if (leachate) {
        add(Hidden(Button(1005, "", 77, 243, 50, 14, WS_TABSTOP | WS_DISABLED)));
        add(Hidden(Button(1004, "", 131, 243, 50, 14, WS_TABSTOP | WS_DISABLED)));
    }
    add(Button(IDOK, "", 185, 243, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    add(Button(IDCANCEL, "", 239, 243, 50, 14));
    add(Button(9, "", 293, 243, 50, 14));
    return t;
}

}  // namespace

void RegisterDrainageTemplates() {
    RegisterDialogTemplate(DrainageTemplate(IDD_DRAINAGE, true));
    RegisterDialogTemplate(DrainageTemplate(IDD_LINER_DRAINAGE, false));
}
