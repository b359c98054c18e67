// Dialog templates of the phase inputs behind the first three links of the phase view: the
// infiltration, the cell geometry with its waste properties, and the contaminant inventory.
// Back and Next start hidden; texts are set when the dialogs open.
#include "platform/DialogTemplate.h"
#include "resources/PhaseInputIds.h"
#include "resources/Resources.h"

namespace {

using namespace dlg;

// A read-only edit box still takes the focus and scrolls, so a long value can be tabbed to, read
// to its end and copied, but not typed over.
const DWORD kReadOnly = WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;

// Back, Next, OK, Cancel and Help along the bottom edge of a dialog cx wide.
void AddButtons(DialogTemplate& t, int y) {
    // Back and Next keep a fixed place at the left, while the other three are measured from the
    // right edge, so t.cx must be set before this call. Next ends at 109 and OK starts at cx -
    // 169: at a width of 282 that is 113, and a dialog narrower than 278 would make the two
    // overlap.
    t.controls.push_back(Hidden(Button(CInputDialogIds::IDC_BACK, "", 7, y, 50, 14)));
    t.controls.push_back(Hidden(Button(CInputDialogIds::IDC_NEXT, "", 59, y, 50, 14)));
    t.controls.push_back(Button(IDOK, "", t.cx - 169, y, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    t.controls.push_back(Button(IDCANCEL, "", t.cx - 115, y, 50, 14));
    t.controls.push_back(Button(IDHELP, "", t.cx - 61, y, 50, 14));
}

// A label on the left and its box on the right, one row of a column of inputs.
void AddRow(DialogTemplate& t, int label, int box, int y, int labelWidth, int boxX, int boxWidth) {
    // The label sits 2 units lower than the box because it is 8 high against 12, which puts both
    // centres at y + 6.
    t.controls.push_back(Static(label, "", 7, y + 2, labelWidth, 8));
    t.controls.push_back(Edit(box, boxX, y, boxWidth, 12));
}

DialogTemplate Infiltration() {
    using Ids = CInfiltrationIds;
    // Boxes 95 wide end at 180 + 95 = 275, leaving the same margin of 7 as on the left. The three
    // year and ramp boxes are only 50 wide.
    DialogTemplate t{IDD_INFILTRATION, "", 282, 160, 0, {}};
    AddRow(t, Ids::IDC_EARLY_LABEL, Ids::IDC_EARLY, 7, 170, 180, 95);
    AddRow(t, Ids::IDC_INFILTRATION_LABEL, Ids::IDC_INFILTRATION, 25, 170, 180, 95);
    AddRow(t, Ids::IDC_CHANGE_YEAR_LABEL, Ids::IDC_CHANGE_YEAR, 43, 170, 180, 50);
    t.controls.push_back(Check(Ids::IDC_RAMP, "", 7, 63, 268, 10));
    AddRow(t, Ids::IDC_LATE_LABEL, Ids::IDC_LATE, 79, 170, 180, 95);
    AddRow(t, Ids::IDC_RAMP_START_LABEL, Ids::IDC_RAMP_START, 97, 170, 180, 50);
    AddRow(t, Ids::IDC_RAMP_END_LABEL, Ids::IDC_RAMP_END, 115, 170, 180, 50);
    AddButtons(t, 139);
    return t;
}

DialogTemplate Geometry() {
    using Ids = CGeometryIds;
    DialogTemplate t{IDD_GEOMETRY, "", 380, 279, 0, {}};
    // A reference to the template's own list, so controls pushed through c and those added by
    // AddRow(t, ...) land in one sequence, in the order of the calls.
    auto& c = t.controls;
    c.push_back(Static(Ids::IDC_CELL_LENGTH_LABEL, "", 7, 9, 90, 8));
    c.push_back(Edit(Ids::IDC_CELL_LENGTH, 100, 7, 60, 12));
    c.push_back(Static(Ids::IDC_CELL_WIDTH_LABEL, "", 7, 25, 90, 8));
    c.push_back(Edit(Ids::IDC_CELL_WIDTH, 100, 23, 60, 12));
    c.push_back(Group(Ids::IDC_CELLS_GROUP, "", 7, 41, 160, 28));
    c.push_back(Static(Ids::IDC_CELL_COUNT_LABEL, "", 14, 53, 84, 8));
    c.push_back(Edit(Ids::IDC_CELL_COUNT, 100, 51, 60, 12));
    c.push_back(Group(Ids::IDC_ONE_CELL_GROUP, "", 7, 73, 160, 44));
    c.push_back(Static(Ids::IDC_BASE_AREA_LABEL, "", 14, 85, 84, 8));
    c.push_back(Edit(Ids::IDC_BASE_AREA, 100, 83, 60, 12));
    c.push_back(Static(Ids::IDC_TOP_AREA_LABEL, "", 14, 101, 84, 8));
    c.push_back(Edit(Ids::IDC_TOP_AREA, 100, 99, 60, 12));
    c.push_back(Group(Ids::IDC_ALL_CELLS_GROUP, "", 7, 121, 160, 44));
    c.push_back(Static(Ids::IDC_TOTAL_BASE_LABEL, "", 14, 133, 84, 8));
    // The totals over all cells are shown but not entered, unlike the areas of one cell above
    // them.
    c.push_back(Edit(Ids::IDC_TOTAL_BASE, 100, 131, 60, 12, kReadOnly));
    c.push_back(Static(Ids::IDC_TOTAL_TOP_LABEL, "", 14, 149, 84, 8));
    c.push_back(Edit(Ids::IDC_TOTAL_TOP, 100, 147, 60, 12, kReadOnly));
    // The cell preview is made over this rectangle.
    c.push_back(Static(Ids::IDC_PREVIEW_FRAME, "", 176, 7, 197, 158, SS_WHITERECT));
    // Each pair is label first, then box, matching the argument order of AddRow.
    const int waste[][2] = {{Ids::IDC_WASTE_THICKNESS_LABEL, Ids::IDC_WASTE_THICKNESS},
                            {Ids::IDC_POROSITY_LABEL, Ids::IDC_POROSITY},
                            {Ids::IDC_WASTE_DENSITY_LABEL, Ids::IDC_WASTE_DENSITY},
                            {Ids::IDC_FIELD_CAPACITY_LABEL, Ids::IDC_FIELD_CAPACITY},
                            {Ids::IDC_BREAKOUT_HEAD_LABEL, Ids::IDC_BREAKOUT_HEAD}};
    // The bound must match the number of pairs. The fifth row starts at 172 + 64 = 236 and ends at
    // 248; a sixth would reach 264 and run into the buttons at 258, so they and the dialog height
    // would have to move too.
    for (int i = 0; i < 5; ++i) AddRow(t, waste[i][0], waste[i][1], 172 + 16 * i, 150, 160, 140);
    AddButtons(t, 258);
    return t;
}

DialogTemplate Inventory() {
    using Ids = CInventoryIds;
    DialogTemplate t{IDD_INVENTORY, "", 420, 343, 0, {}};
    auto& c = t.controls;
    // This box, the next one, Add, Remove and the included box start disabled and take no input
    // until code enables them.
    c.push_back(Check(Ids::IDC_TOTAL_INVENTORY, "", 7, 7, 250, 10, WS_TABSTOP | WS_DISABLED));
    c.push_back(Check(Ids::IDC_USE_KAPPA, "", 7, 19, 250, 10, WS_TABSTOP | WS_DISABLED));
    c.push_back(Button(Ids::IDC_ADD, "", 300, 7, 55, 14, WS_TABSTOP | WS_DISABLED));
    c.push_back(Button(Ids::IDC_REMOVE, "", 358, 7, 55, 14, WS_TABSTOP | WS_DISABLED));
    c.push_back(Static(Ids::IDC_LIST_LABEL, "", 7, 36, 200, 8));
    c.push_back(Static(Ids::IDC_COUNT, "", 213, 36, 200, 8, SS_RIGHT));
    // LBS_NOTIFY reports selection changes and double clicks to the dialog; LBS_USETABSTOPS
    // expands tabs in the item text, which lets one string fill several columns.
    c.push_back(List(Ids::IDC_LIST, 7, 46, 406, 90, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS));
    c.push_back(Check(Ids::IDC_INCLUDED, "", 7, 143, 100, 10, WS_TABSTOP | WS_DISABLED));
    c.push_back(Edit(Ids::IDC_NAME, 160, 141, 160, 12));
    AddRow(t, Ids::IDC_SOURCE_LABEL, Ids::IDC_SOURCE, 157, 150, 160, 140);
    c.push_back(Check(Ids::IDC_FIXED_SOURCE, "", 7, 175, 130, 10));
    c.push_back(Check(Ids::IDC_MEAN_OF_DRAWS, "", 140, 175, 130, 10));
    c.push_back(Check(Ids::IDC_EXPONENTIAL, "", 273, 175, 140, 10));
    AddRow(t, Ids::IDC_DEPLETION_HALF_LIFE_LABEL, Ids::IDC_DEPLETION_HALF_LIFE, 189, 150, 160, 60);
    c.push_back(Static(Ids::IDC_KAPPA_LABEL, "", 7, 207, 80, 8));
    c.push_back(Static(Ids::IDC_KAPPA_C_LABEL, "", 90, 207, 38, 8));
    c.push_back(Edit(Ids::IDC_KAPPA_C, 130, 205, 60, 12));
    c.push_back(Static(Ids::IDC_KAPPA_M_LABEL, "", 196, 207, 34, 8));
    c.push_back(Edit(Ids::IDC_KAPPA_M, 232, 205, 60, 12));
    c.push_back(Static(Ids::IDC_KAPPA_FORMULA, "", 298, 207, 115, 8));
    const int halfLives[][2] = {{Ids::IDC_LINER_HALF_LIFE_LABEL, Ids::IDC_LINER_HALF_LIFE},
                                {Ids::IDC_UNSATURATED_HALF_LIFE_LABEL, Ids::IDC_UNSATURATED_HALF_LIFE},
                                {Ids::IDC_SATURATED_HALF_LIFE_LABEL, Ids::IDC_SATURATED_HALF_LIFE},
                                {Ids::IDC_AQUIFER_HALF_LIFE_LABEL, Ids::IDC_AQUIFER_HALF_LIFE}};
    // The rows start at 221, 237, 253 and 269, so the last ends at 281, just above the background
    // row at 285.
    for (int i = 0; i < 4; ++i) AddRow(t, halfLives[i][0], halfLives[i][1], 221 + 16 * i, 150, 160, 140);
    // Here and in the hourly row the check box takes the place of the label beside the edit box.
    c.push_back(Check(Ids::IDC_ADD_BACKGROUND, "", 7, 287, 150, 10));
    c.push_back(Edit(Ids::IDC_BACKGROUND, 160, 285, 140, 12));
    c.push_back(Check(Ids::IDC_HOURLY, "", 7, 303, 150, 10));
    c.push_back(Edit(Ids::IDC_HOURLY_INFLOW, 160, 301, 140, 12));
    // The button row starts 21 above the dialog's bottom edge, as in the other two templates: 14
    // for the button and 7 for the margin.
    AddButtons(t, 322);
    return t;
}

}  // namespace

void RegisterPhaseInputTemplates() {
    RegisterDialogTemplate(Inventory());
    RegisterDialogTemplate(Geometry());
    RegisterDialogTemplate(Infiltration());
}
