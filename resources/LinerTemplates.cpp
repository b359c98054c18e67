// Dialog templates of the geomembrane defect dialogs: the composite liner (177) with a group of
// defect rows per geomembrane, and the geomembrane liner (178) with one. Texts are set when the
// dialogs open.
#include "DialogTemplate.h"
#include "Resources.h"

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
    t.controls.push_back(Check(1232, "", 7, y, 316, 10));
    t.controls.push_back(Static(1450, "", 7, y + 18, 200, 8));
    t.controls.push_back(Edit(1448, 210, y + 16, 40, 12));
    t.controls.push_back(Static(1451, "", 7, y + 34, 200, 8));
    t.controls.push_back(Edit(1449, 210, y + 32, 40, 12));
}

void AddButtons(DialogTemplate& t, int y, bool mineral) {
    if (mineral) t.controls.push_back(Button(1172, "", 7, y, 70, 14));
    t.controls.push_back(Button(1228, "", mineral ? 81 : 7, y, 70, 14));
    t.controls.push_back(Button(IDOK, "", 163, y, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    t.controls.push_back(Button(IDCANCEL, "", 217, y, 50, 14));
    t.controls.push_back(Button(9, "", 273, y, 50, 14));
}

}  // namespace

void RegisterLinerTemplates() {
    DialogTemplate composite{IDD_COMPOSITE_LINER, "", 330, 290, 0, {
        Group(1251, "", 7, 7, 316, 92),
        Group(1252, "", 14, 17, 302, 78),
    }};
    AddRows(composite, {1267, 1268, 1269, 1270, 1271, {1272, 1273, 1274},
                        {{1258, 0, 1260}, {1261, 0, 1263}, {1264, 1265, 1266}}}, 21, 28);
    composite.controls.push_back(Group(1275, "", 7, 103, 316, 92));
    composite.controls.push_back(Group(1276, "", 14, 113, 302, 78));
    AddRows(composite, {1286, 1287, 1288, 1289, 1290, {1291, 1292, 1293},
                        {{1277, 0, 1279}, {1280, 0, 1282}, {1283, 1284, 1285}}}, 21, 124);
    composite.controls.push_back(Static(1452, "", 7, 199, 316, 16));
    AddSettings(composite, 219);
    AddButtons(composite, 269, true);
    RegisterDialogTemplate(composite);

    DialogTemplate layer{IDD_LINER_LAYER, "", 330, 216, 0, {
        Group(1231, "", 7, 7, 316, 82),
    }};
    AddRows(layer, {1233, 1234, 1106, 1107, 1108, {1245, 1246, 1247},
                    {{1235, 0, 1237}, {1238, 0, 1240}, {1241, 1242, 1243}}}, 14, 18);
    layer.controls.push_back(Static(1452, "", 7, 93, 316, 16));
    layer.controls.push_back(Static(1244, "", 7, 111, 316, 16));
    AddSettings(layer, 131);
    AddButtons(layer, 195, false);
    RegisterDialogTemplate(layer);
}
