// Dialog templates of the phase inputs behind the first three links of the phase view: the
// infiltration, the cell geometry with its waste properties, and the contaminant inventory.
// Back and Next start hidden; texts are set when the dialogs open.
#include "DialogTemplate.h"
#include "Resources.h"

namespace {

using namespace dlg;

const DWORD kReadOnly = WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;

// Back, Next, OK, Cancel and Help along the bottom edge of a dialog cx wide.
void AddButtons(DialogTemplate& t, int y) {
    t.controls.push_back(Hidden(Button(1005, "", 7, y, 50, 14)));
    t.controls.push_back(Hidden(Button(1004, "", 59, y, 50, 14)));
    t.controls.push_back(Button(IDOK, "", t.cx - 169, y, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    t.controls.push_back(Button(IDCANCEL, "", t.cx - 115, y, 50, 14));
    t.controls.push_back(Button(9, "", t.cx - 61, y, 50, 14));
}

// A label on the left and its box on the right, one row of a column of inputs.
void AddRow(DialogTemplate& t, int label, int box, int y, int labelWidth, int boxX, int boxWidth) {
    t.controls.push_back(Static(label, "", 7, y + 2, labelWidth, 8));
    t.controls.push_back(Edit(box, boxX, y, boxWidth, 12));
}

DialogTemplate Infiltration() {
    DialogTemplate t{IDD_INFILTRATION, "", 282, 160, 0, {}};
    AddRow(t, 1439, 1055, 7, 170, 180, 95);
    AddRow(t, 1438, 1054, 25, 170, 180, 95);
    AddRow(t, 1441, 1057, 43, 170, 180, 50);
    t.controls.push_back(Check(1417, "", 7, 63, 268, 10));
    AddRow(t, 1440, 1056, 79, 170, 180, 95);
    AddRow(t, 1442, 1058, 97, 170, 180, 50);
    AddRow(t, 1443, 1059, 115, 170, 180, 50);
    AddButtons(t, 139);
    return t;
}

DialogTemplate Geometry() {
    DialogTemplate t{IDD_GEOMETRY, "", 380, 279, 0, {}};
    auto& c = t.controls;
    c.push_back(Static(1010, "", 7, 9, 90, 8));
    c.push_back(Edit(1013, 100, 7, 60, 12));
    c.push_back(Static(1011, "", 7, 25, 90, 8));
    c.push_back(Edit(1014, 100, 23, 60, 12));
    c.push_back(Group(1061, "", 7, 41, 160, 28));
    c.push_back(Static(1066, "", 14, 53, 84, 8));
    c.push_back(Edit(1067, 100, 51, 60, 12));
    c.push_back(Group(1062, "", 7, 73, 160, 44));
    c.push_back(Static(1068, "", 14, 85, 84, 8));
    c.push_back(Edit(1070, 100, 83, 60, 12));
    c.push_back(Static(1069, "", 14, 101, 84, 8));
    c.push_back(Edit(1071, 100, 99, 60, 12));
    c.push_back(Group(1063, "", 7, 121, 160, 44));
    c.push_back(Static(1081, "", 14, 133, 84, 8));
    c.push_back(Edit(1072, 100, 131, 60, 12, kReadOnly));
    c.push_back(Static(1082, "", 14, 149, 84, 8));
    c.push_back(Edit(1073, 100, 147, 60, 12, kReadOnly));
    // The cell preview is made over this rectangle.
    c.push_back(Static(1059, "", 176, 7, 197, 158, SS_WHITERECT));
    const int waste[][2] = {{1357, 1279}, {1360, 1216}, {1361, 1217}, {1358, 1214}, {1359, 1215}};
    for (int i = 0; i < 5; ++i) AddRow(t, waste[i][0], waste[i][1], 172 + 16 * i, 150, 160, 140);
    AddButtons(t, 258);
    return t;
}

DialogTemplate Inventory() {
    DialogTemplate t{IDD_INVENTORY, "", 420, 343, 0, {}};
    auto& c = t.controls;
    c.push_back(Check(1087, "", 7, 7, 250, 10, WS_TABSTOP | WS_DISABLED));
    c.push_back(Check(1088, "", 7, 19, 250, 10, WS_TABSTOP | WS_DISABLED));
    c.push_back(Button(1090, "", 300, 7, 55, 14, WS_TABSTOP | WS_DISABLED));
    c.push_back(Button(1091, "", 358, 7, 55, 14, WS_TABSTOP | WS_DISABLED));
    c.push_back(Static(1104, "", 7, 36, 200, 8));
    c.push_back(Static(1103, "", 213, 36, 200, 8, SS_RIGHT));
    c.push_back(List(1092, 7, 46, 406, 90, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS));
    c.push_back(Check(1093, "", 7, 143, 100, 10, WS_TABSTOP | WS_DISABLED));
    c.push_back(Edit(1044, 160, 141, 160, 12));
    AddRow(t, 1109, 1349, 157, 150, 160, 140);
    c.push_back(Check(1350, "", 7, 175, 130, 10));
    c.push_back(Check(1351, "", 140, 175, 130, 10));
    c.push_back(Check(1352, "", 273, 175, 140, 10));
    AddRow(t, 1354, 1353, 189, 150, 160, 60);
    c.push_back(Static(1221, "", 7, 207, 80, 8));
    c.push_back(Static(1355, "", 90, 207, 38, 8));
    c.push_back(Edit(1357, 130, 205, 60, 12));
    c.push_back(Static(1218, "", 196, 207, 34, 8));
    c.push_back(Edit(1356, 232, 205, 60, 12));
    c.push_back(Static(1453, "", 298, 207, 115, 8));
    const int halfLives[][2] = {{1114, 1105}, {1111, 1100}, {1112, 1101}, {1113, 1102}};
    for (int i = 0; i < 4; ++i) AddRow(t, halfLives[i][0], halfLives[i][1], 221 + 16 * i, 150, 160, 140);
    c.push_back(Check(1098, "", 7, 287, 150, 10));
    c.push_back(Edit(1099, 160, 285, 140, 12));
    c.push_back(Check(1417, "", 7, 303, 150, 10));
    c.push_back(Edit(1445, 160, 301, 140, 12));
    AddButtons(t, 322);
    return t;
}

}  // namespace

void RegisterPhaseInputTemplates() {
    RegisterDialogTemplate(Inventory());
    RegisterDialogTemplate(Geometry());
    RegisterDialogTemplate(Infiltration());
}
