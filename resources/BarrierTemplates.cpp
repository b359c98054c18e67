// Dialog templates of the engineered barrier dialog (145: the seven liner types as pictures with
// their radio buttons, the legend of materials) and of the mineral layer dialog (175). Texts are
// set when the dialogs open.
#include "platform/DialogTemplate.h"
#include "resources/BarrierIds.h"
#include "resources/Resources.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterBarrierTemplates() {
    using namespace dlg;
    using Ebs = CEbsIds;
    using Liner = CLinerIds;
    DialogTemplate ebs{IDD_EBS, "", 464, 190, 0, {}};
    // Four types in the upper row, three and the legend in the lower one; a cell is as wide as
    // the longest caption of its radio button ("Double geomembrane liner").
    auto cell = [](int type, int& x, int& y) {
        x = 7 + 108 * (type % 4);
        y = type < 4 ? 7 : 86;
    };
    for (int type = 0; type < Ebs::kTypeCount; ++type) {
        int x, y;
        cell(type, x, y);
        ebs.controls.push_back(
            Radio(Ebs::kRadios[type], "", x, y + 63, 106, 10, type == 0 ? WS_TABSTOP | WS_GROUP : 0));
    }
    for (int type = 0; type < Ebs::kTypeCount; ++type) {
        int x, y;
        cell(type, x, y);
        ebs.controls.push_back(Button(Ebs::kPictures[type], "", x, y, 76, 60, (type == 0 ? WS_GROUP : 0) | BS_BITMAP));
    }
    ebs.controls.push_back(Group(Ebs::IDC_LEGEND, "", 331, 84, 126, 78));
    const char* const swatches[5] = {"BarrierSwatch170", "BarrierSwatch172", "BarrierSwatch171", "BarrierSwatch174",
                                     "BarrierSwatch173"};
    for (int i = 0; i < 5; ++i) {
        const int y = 99 + 12 * i;
        ebs.controls.push_back(Custom(-1, swatches[i], 338, y, 27, 6));
        ebs.controls.push_back(Static(Ebs::kLegendLabels[i], "", 370, y - 1, 84, 8));
    }
    ebs.controls.push_back(Button(Ebs::IDC_DETAILS, "", 7, 170, 60, 14));
    ebs.controls.push_back(Hidden(Button(CInputDialogIds::IDC_BACK, "", 191, 170, 50, 14, WS_TABSTOP | WS_DISABLED)));
    ebs.controls.push_back(Hidden(Button(CInputDialogIds::IDC_NEXT, "", 245, 170, 50, 14, WS_TABSTOP | WS_DISABLED)));
    ebs.controls.push_back(Button(IDOK, "", 299, 170, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    ebs.controls.push_back(Button(IDCANCEL, "", 353, 170, 50, 14));
    ebs.controls.push_back(Button(IDHELP, "", 407, 170, 50, 14));
    RegisterDialogTemplate(ebs);

    RegisterDialogTemplate({IDD_LINER, "", 300, 160, 0, {
        Group(Liner::IDC_LAYER_GROUP, "", 7, 7, 286, 62),
        Static(Liner::IDC_THICKNESS_LABEL, "", 14, 20, 140, 8),
        Edit(Liner::IDC_THICKNESS, 160, 18, 126, 12),
        Static(Liner::IDC_SECOND_THICKNESS_LABEL, "", 14, 36, 140, 8),
        Edit(Liner::IDC_SECOND_THICKNESS, 160, 34, 126, 12),
        Static(Liner::IDC_POROSITY_LABEL, "", 14, 52, 140, 8),
        Edit(Liner::IDC_POROSITY, 160, 50, 126, 12),
        Group(Liner::IDC_PROPERTIES_GROUP, "", 7, 73, 286, 46),
        Static(Liner::IDC_CONDUCTIVITY_LABEL, "", 14, 86, 140, 8),
        Edit(Liner::IDC_CONDUCTIVITY, 160, 84, 126, 12),
        Static(Liner::IDC_DISPERSIVITY_LABEL, "", 14, 102, 140, 8),
        Edit(Liner::IDC_DISPERSIVITY, 160, 100, 126, 12),
        Static(Liner::IDC_NOTE, "", 7, 124, 286, 8, SS_CENTER),
        Button(Liner::IDC_DRAINAGE, "", 7, 139, 60, 14),
        Button(Liner::IDC_RETARDATION, "", 71, 139, 60, 14),
        Button(IDOK, "", 137, 139, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 191, 139, 50, 14),
        Button(IDHELP, "", 245, 139, 50, 14),
    }});
}
// clang-format on
