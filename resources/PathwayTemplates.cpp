// Dialog templates of the unsaturated zone and vertical pathway dialogs. Back and Next are shown
// only in the new-model wizard. Texts are set when the dialogs open.
#include "platform/DialogTemplate.h"
#include "resources/PathwayIds.h"
#include "resources/Resources.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterPathwayTemplates() {
    using namespace dlg;
    // The order of controls is also the tab order, and WS_GROUP splits it for the arrow keys: the
    // first radio button opens the group and the geometry box closes it, which is why that box
    // goes through Make with an explicit style. Without it the radio group would run on into the
    // controls below. A label lies 2 units below the top of its box, which centres 8 units of text
    // in a height of 12. Frames are 5 units apart: the first ends at 7 + 32 = 39 and the next
    // starts at 44. The height is the button row plus a margin, 298 + 14 + 7 = 319.
    RegisterDialogTemplate({IDD_UNSATURATED_ZONE, "", 330, 319, 0, {
        Group(CUnsaturatedZoneIds::IDC_NAME_GROUP, "", 7, 7, 316, 32),
        Edit(CUnsaturatedZoneIds::IDC_NAME, 14, 20, 302, 12),
        Group(CUnsaturatedZoneIds::IDC_TYPE_GROUP, "", 7, 44, 316, 42),
        Radio(CUnsaturatedZoneIds::IDC_TYPE_1, "", 14, 58, 300, 10, WS_GROUP | WS_TABSTOP),
        Radio(CUnsaturatedZoneIds::IDC_TYPE_2, "", 14, 71, 300, 10),
        Make(CUnsaturatedZoneIds::IDC_GEOMETRY_GROUP, CtlKind::GroupBox, WS_GROUP, 7, 91, 316, 46, ""),
        Static(CUnsaturatedZoneIds::IDC_THICKNESS_LABEL, "", 14, 106, 152, 8),
        Edit(CUnsaturatedZoneIds::IDC_THICKNESS, 170, 104, 146, 12),
        Static(CUnsaturatedZoneIds::IDC_POROSITY_LABEL, "", 14, 122, 152, 8),
        Edit(CUnsaturatedZoneIds::IDC_POROSITY, 170, 120, 146, 12),
        Group(CUnsaturatedZoneIds::IDC_HYDRAULICS_GROUP, "", 7, 142, 316, 30),
        Static(CUnsaturatedZoneIds::IDC_CONDUCTIVITY_LABEL, "", 14, 157, 152, 8),
        Edit(CUnsaturatedZoneIds::IDC_CONDUCTIVITY, 170, 155, 146, 12),
        Group(CUnsaturatedZoneIds::IDC_MATRIX_GROUP, "", 7, 177, 316, 46),
        Static(CUnsaturatedZoneIds::IDC_FLUX_LIMIT_LABEL, "", 14, 192, 152, 8),
        Edit(CUnsaturatedZoneIds::IDC_FLUX_LIMIT, 170, 190, 146, 12),
        Static(CUnsaturatedZoneIds::IDC_MATRIX_POROSITY_LABEL, "", 14, 208, 152, 8),
        Edit(CUnsaturatedZoneIds::IDC_MATRIX_POROSITY, 170, 206, 146, 12),
        Group(CUnsaturatedZoneIds::IDC_FISSURE_GROUP, "", 7, 228, 316, 30),
        Static(CUnsaturatedZoneIds::IDC_FISSURE_POROSITY_LABEL, "", 14, 243, 152, 8),
        Edit(CUnsaturatedZoneIds::IDC_FISSURE_POROSITY, 170, 241, 146, 12),
        Static(CUnsaturatedZoneIds::IDC_NOTE, "", 7, 264, 316, 8, SS_CENTER),
        Button(CUnsaturatedZoneIds::IDC_DISPERSION, "", 7, 278, 70, 14),
        Button(CUnsaturatedZoneIds::IDC_RETARDATION, "", 81, 278, 70, 14),
        Hidden(Button(CInputDialogIds::IDC_BACK, "", 7, 298, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(CInputDialogIds::IDC_NEXT, "", 61, 298, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 165, 298, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 219, 298, 50, 14),
        Button(IDHELP, "", 273, 298, 50, 14),
    }});
    // A row takes 16 units, so a frame with two rows is 46 high where one with a single row is 30;
    // adding a row means growing the frame, moving everything below it and raising the dialog
    // height, now 147 + 14 + 7 = 168, by 16 each. Name, thickness, dispersion and retardation have
    // the same id numbers as in the unsaturated zone dialog, but porosity does not (1182 here,
    // 1200 there), so code for this dialog must take its ids from CVerticalPathwayIds. There are
    // no radio buttons, hence no WS_GROUP.
    RegisterDialogTemplate({IDD_VERTICAL_PATHWAY, "", 330, 168, 0, {
        Check(CVerticalPathwayIds::IDC_PRESENT, "", 7, 7, 316, 10),
        Group(CVerticalPathwayIds::IDC_NAME_GROUP, "", 7, 22, 316, 32),
        Edit(CVerticalPathwayIds::IDC_NAME, 14, 35, 302, 12),
        Group(CVerticalPathwayIds::IDC_PROPERTIES_GROUP, "", 7, 59, 316, 46),
        Static(CVerticalPathwayIds::IDC_THICKNESS_LABEL, "", 14, 74, 152, 8),
        Edit(CVerticalPathwayIds::IDC_THICKNESS, 170, 72, 146, 12),
        Static(CVerticalPathwayIds::IDC_POROSITY_LABEL, "", 14, 90, 152, 8),
        Edit(CVerticalPathwayIds::IDC_POROSITY, 170, 88, 146, 12),
        Button(CVerticalPathwayIds::IDC_DISPERSION, "", 7, 111, 70, 14),
        Button(CVerticalPathwayIds::IDC_RETARDATION, "", 81, 111, 70, 14),
        Hidden(Button(CInputDialogIds::IDC_BACK, "", 7, 147, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(CInputDialogIds::IDC_NEXT, "", 61, 147, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 165, 147, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 219, 147, 50, 14),
        Button(IDHELP, "", 273, 147, 50, 14),
    }});
}
// clang-format on
