// Dialog templates of the two drainage dialogs: the leachate drainage (146) and the drainage
// layer of a double liner (182), which lacks the given-head option, its managed head, the kind
// without drains or blanket and that kind's conductivity. Texts are set when the dialogs open.
#include "platform/DialogTemplate.h"
#include "resources/DrainageIds.h"
#include "resources/Resources.h"

namespace {

DialogTemplate DrainageTemplate(UINT id, bool leachate) {
    using namespace dlg;
    using Ids = CDrainageIds;
    const DWORD group = WS_GROUP;
    // The managed-head check box has a row of its own above the rest.
    const int dy = leachate ? 14 : 0;
    DialogTemplate t{id, "", 420, 266 + dy, 0, {}};
    auto add = [&t, dy](DialogControl c) {
        c.y += dy;
        t.controls.push_back(std::move(c));
    };

    if (leachate) t.controls.push_back(Check(Ids::IDC_HEAD_GIVEN, "", 7, 7, 406, 10));
    add(Group(Ids::IDC_KIND_GROUP, "", 7, 7, 110, 63));
    if (leachate) add(Radio(Ids::IDC_KIND_NONE, "", 14, 20, 96, 10, WS_TABSTOP | WS_GROUP));
    add(Radio(Ids::IDC_KIND_PIPED, "", 14, 36, 96, 10, leachate ? 0 : WS_TABSTOP | WS_GROUP));
    add(Radio(Ids::IDC_KIND_BLANKET, "", 14, 52, 96, 10));
    add(Make(Ids::IDC_STATE_GROUP, CtlKind::GroupBox, group, 124, 7, 289, 63, ""));
    add(Static(Ids::IDC_STATE_NOTE, "", 131, 19, 275, 46));

    if (leachate) {
        add(Static(Ids::IDC_MANAGED_HEAD_LABEL, "", 7, 78, 110, 8));
        add(Edit(Ids::IDC_MANAGED_HEAD, 120, 76, 130, 12));
        add(Static(Ids::IDC_PIPE_PARAM1_LABEL, "", 7, 94, 110, 8));
        add(Edit(Ids::IDC_PIPE_PARAM1, 120, 92, 130, 12));
    }
    add(Static(Ids::IDC_SLOPE_LABEL, "", 7, 110, 132, 8));
    add(Static(Ids::IDC_FIRST_SLOPE_UNIT, "", 142, 110, 18, 8));
    add(Edit(Ids::IDC_FIRST_SLOPE, 162, 108, 40, 12));
    add(Static(Ids::IDC_FIRST_ANGLE, "", 206, 110, 90, 8));

    add(Group(Ids::IDC_DESIGN_GROUP, "", 7, 126, 406, 62));
    add(Group(Ids::IDC_OPTION_GROUP, "", 14, 136, 100, 46));
    add(Radio(Ids::IDC_OPTION_FIRST, "", 20, 148, 88, 10, WS_TABSTOP | WS_GROUP));
    add(Radio(Ids::IDC_OPTION_SECOND, "", 20, 164, 88, 10));
    add(Make(Ids::IDC_SPACING_LABEL, CtlKind::Static, group, 120, 140, 110, 8, ""));
    add(Edit(Ids::IDC_SPACING, 234, 138, 50, 12));
    add(Static(Ids::IDC_FAILURE_LABEL, "", 120, 156, 110, 8));
    add(Edit(Ids::IDC_FAILURE, 234, 154, 50, 12));
    add(Static(Ids::IDC_SECOND_SLOPE_LABEL, "", 120, 172, 90, 8));
    add(Static(Ids::IDC_SECOND_SLOPE_UNIT, "", 212, 172, 18, 8));
    add(Edit(Ids::IDC_SECOND_SLOPE, 234, 170, 40, 12));
    add(Static(Ids::IDC_SECOND_ANGLE, "", 278, 172, 62, 8));

    // The conductivity box is wide enough for the longest distribution name and two numbers.
    add(Group(Ids::IDC_MEDIUM_GROUP, "", 7, 192, 232, 50));
    add(Static(Ids::IDC_PIPE_PARAM2_LABEL, "", 14, 204, 100, 8));
    add(Edit(Ids::IDC_PIPE_PARAM2, 116, 202, 116, 12));
    add(Static(Ids::IDC_PIPE_VALUE2_LABEL, "", 14, 222, 100, 8));
    add(Edit(Ids::IDC_PIPE_VALUE2, 116, 220, 46, 12));

    // The layouts one below the other: their captions are too long to stand side by side.
    add(Group(Ids::IDC_LAYOUT_GROUP, "", 245, 192, 168, 50));
    add(Radio(Ids::IDC_LAYOUT_FIRST, "", 252, 203, 82, 10, WS_TABSTOP | WS_GROUP));
    add(Radio(Ids::IDC_LAYOUT_CORNER, "", 252, 215, 82, 10));
    add(Radio(Ids::IDC_LAYOUT_LAST, "", 252, 227, 82, 10));
    add(Make(Ids::IDC_DIAMETER_LABEL, CtlKind::Static, group, 336, 204, 72, 8, ""));
    add(Edit(Ids::IDC_DIAMETER, 336, 218, 50, 12));

    if (leachate) {
        add(Hidden(Button(CInputDialogIds::IDC_BACK, "", 147, 247, 50, 14, WS_TABSTOP | WS_DISABLED)));
        add(Hidden(Button(CInputDialogIds::IDC_NEXT, "", 201, 247, 50, 14, WS_TABSTOP | WS_DISABLED)));
    }
    add(Button(IDOK, "", 255, 247, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    add(Button(IDCANCEL, "", 309, 247, 50, 14));
    add(Button(IDHELP, "", 363, 247, 50, 14));
    return t;
}

}  // namespace

void RegisterDrainageTemplates() {
    RegisterDialogTemplate(DrainageTemplate(IDD_DRAINAGE, true));
    RegisterDialogTemplate(DrainageTemplate(IDD_LINER_DRAINAGE, false));
}
