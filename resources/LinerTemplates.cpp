// Dialog templates of the geomembrane defect dialogs: the composite liner (177) with a group of
// defect rows per geomembrane, and the geomembrane liner (178) with one. Texts are set when the
// dialogs open.
#include "platform/DialogTemplate.h"
#include "resources/LinerIds.h"
#include "resources/Resources.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

namespace {

using namespace dlg;

// One block of defect rows: caption and header, the column headers, three labelled rows
// (rows 1 and 2 without a mode box) at the given top-left.
struct RowBlock {
    int caption, header, minHead, modeHead, maxHead;
    int labels[3];
    int boxes[3][3];  // min, mode (0: none), max
};

void AddRows(DialogTemplate& t, const RowBlock& b, int x, int y) {
    t.controls.push_back(Static(b.caption, "", x, y, 280, 8));
    t.controls.push_back(Static(b.header, "", x, y + 12, 95, 8));
    t.controls.push_back(Static(b.minHead, "", x + 100, y + 12, 50, 8, SS_CENTER));
    t.controls.push_back(Static(b.modeHead, "", x + 155, y + 12, 50, 8, SS_CENTER));
    t.controls.push_back(Static(b.maxHead, "", x + 210, y + 12, 50, 8, SS_CENTER));
    for (int r = 0; r < 3; ++r) {
        const int ry = y + 24 + 14 * r;
        t.controls.push_back(Static(b.labels[r], "", x, ry + 2, 95, 8));
        for (int c = 0; c < 3; ++c)
            if (b.boxes[r][c]) t.controls.push_back(Edit(b.boxes[r][c], x + 100 + 55 * c, ry, 50, 12));
    }
}

// The scale check box across the dialog, then the start year and the doubling time, a row each.
void AddSettings(DialogTemplate& t, int y) {
    using Ids = CDefectDialogIds;
    t.controls.push_back(Check(Ids::IDC_SCALE, "", 7, y, 316, 10));
    t.controls.push_back(Static(Ids::IDC_GROWTH_START_LABEL, "", 7, y + 18, 200, 8));
    t.controls.push_back(Edit(Ids::IDC_GROWTH_START, 210, y + 16, 40, 12));
    t.controls.push_back(Static(Ids::IDC_DOUBLING_TIME_LABEL, "", 7, y + 34, 200, 8));
    t.controls.push_back(Edit(Ids::IDC_DOUBLING_TIME, 210, y + 32, 40, 12));
}

void AddButtons(DialogTemplate& t, int y, bool mineral) {
    if (mineral) t.controls.push_back(Button(CCompositeLinerIds::IDC_MINERAL, "", 7, y, 70, 14));
    t.controls.push_back(Button(CDefectDialogIds::IDC_DRAINAGE, "", mineral ? 81 : 7, y, 70, 14));
    t.controls.push_back(Button(IDOK, "", 163, y, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    t.controls.push_back(Button(IDCANCEL, "", 217, y, 50, 14));
    t.controls.push_back(Button(IDHELP, "", 273, y, 50, 14));
}

}  // namespace

void RegisterLinerTemplates() {
    using C = CCompositeLinerIds;
    DialogTemplate composite{IDD_COMPOSITE_LINER, "", 330, 290, 0, {
        Group(C::IDC_UPPER_GROUP, "", 7, 7, 316, 92),
        Group(C::IDC_UPPER_GEOMEMBRANE_GROUP, "", 14, 17, 302, 78),
    }};
    AddRows(composite, {C::IDC_UPPER_CAPTION, C::IDC_UPPER_SIZE_HEADER, C::IDC_UPPER_MIN_HEADER,
                        C::IDC_UPPER_MODE_HEADER, C::IDC_UPPER_MAX_HEADER,
                        {C::IDC_UPPER_SMALL_LABEL, C::IDC_UPPER_MEDIUM_LABEL, C::IDC_UPPER_LARGE_LABEL},
                        {{C::IDC_UPPER_SMALL_MIN, 0, C::IDC_UPPER_SMALL_MAX},
                         {C::IDC_UPPER_MEDIUM_MIN, 0, C::IDC_UPPER_MEDIUM_MAX},
                         {C::IDC_UPPER_LARGE_MIN, C::IDC_UPPER_LARGE_MODE, C::IDC_UPPER_LARGE_MAX}}},
            21, 28);
    composite.controls.push_back(Group(C::IDC_LOWER_GROUP, "", 7, 103, 316, 92));
    composite.controls.push_back(Group(C::IDC_LOWER_GEOMEMBRANE_GROUP, "", 14, 113, 302, 78));
    AddRows(composite, {C::IDC_LOWER_CAPTION, C::IDC_LOWER_SIZE_HEADER, C::IDC_LOWER_MIN_HEADER,
                        C::IDC_LOWER_MODE_HEADER, C::IDC_LOWER_MAX_HEADER,
                        {C::IDC_LOWER_SMALL_LABEL, C::IDC_LOWER_MEDIUM_LABEL, C::IDC_LOWER_LARGE_LABEL},
                        {{C::IDC_LOWER_SMALL_MIN, 0, C::IDC_LOWER_SMALL_MAX},
                         {C::IDC_LOWER_MEDIUM_MIN, 0, C::IDC_LOWER_MEDIUM_MAX},
                         {C::IDC_LOWER_LARGE_MIN, C::IDC_LOWER_LARGE_MODE, C::IDC_LOWER_LARGE_MAX}}},
            21, 124);
    composite.controls.push_back(Static(C::IDC_NOTE, "", 7, 199, 316, 16));
    AddSettings(composite, 219);
    AddButtons(composite, 269, true);
    RegisterDialogTemplate(composite);

    using L = CLinerLayerIds;
    DialogTemplate layer{IDD_LINER_LAYER, "", 330, 216, 0, {
        Group(L::IDC_GEOMEMBRANE_GROUP, "", 7, 7, 316, 82),
    }};
    AddRows(layer, {L::IDC_CAPTION, L::IDC_SIZE_HEADER, L::IDC_MIN_HEADER, L::IDC_MODE_HEADER, L::IDC_MAX_HEADER,
                    {L::IDC_SMALL_LABEL, L::IDC_MEDIUM_LABEL, L::IDC_LARGE_LABEL},
                    {{L::IDC_SMALL_MIN, 0, L::IDC_SMALL_MAX},
                     {L::IDC_MEDIUM_MIN, 0, L::IDC_MEDIUM_MAX},
                     {L::IDC_LARGE_MIN, L::IDC_LARGE_MODE, L::IDC_LARGE_MAX}}},
            14, 18);
    layer.controls.push_back(Static(L::IDC_NOTE, "", 7, 93, 316, 16));
    layer.controls.push_back(Static(L::IDC_DOUBLE_NOTE, "", 7, 111, 316, 16));
    AddSettings(layer, 131);
    AddButtons(layer, 195, false);
    RegisterDialogTemplate(layer);
}
// clang-format on
