// Dialog templates of the site layout: phase properties, the phase and point chooser, the
// receptor point and the site perimeter. Texts are set when each dialog opens.
#include "platform/DialogTemplate.h"
#include "resources/Resources.h"
#include "resources/SiteIds.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterSiteTemplates() {
    using namespace dlg;
    // For the number boxes; the name boxes leave the style to the helper's default.
    const DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;
    // Each label sits two units below the top of its box, which centres its 8 unit height on the
    // box's 12. A box that moves needs its label moved by the same amount.
    RegisterDialogTemplate({IDD_RECEPTOR, "", 200, 86, 0, {
        Static(CReceptorIds::IDC_NAME_LABEL, "", 7, 9, 56, 8),
        Edit(CReceptorIds::IDC_NAME, 66, 7, 127, 12),
        Static(CReceptorIds::IDC_POSITION_LABEL, "", 7, 30, 186, 8),
        Static(CReceptorIds::IDC_X_LABEL, "", 14, 45, 10, 8),
        Edit(CReceptorIds::IDC_X, 26, 43, 60, 12, edit),
        Static(CReceptorIds::IDC_Y_LABEL, "", 100, 45, 10, 8),
        Edit(CReceptorIds::IDC_Y, 112, 43, 60, 12, edit),
        Button(IDOK, "", 89, 65, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 143, 65, 50, 14),
    }});
    // The values stand in two columns, at 112 and 195, the second ending at 255 to leave a margin
    // of 7. Back and Next fill the band from 121 to 135, between the last field and the bottom
    // buttons. They start disabled as well as hidden, so code that shows them must enable them
    // too.
    RegisterDialogTemplate({IDD_PHASE, "", 262, 160, 0, {
        Static(CPhaseIds::IDC_NAME_LABEL, "", 7, 9, 90, 8),
        Edit(CPhaseIds::IDC_NAME, 100, 7, 155, 12),
        Static(CPhaseIds::IDC_CENTRE_LABEL, "", 7, 29, 90, 8),
        Static(CPhaseIds::IDC_X_LABEL, "", 100, 29, 10, 8),
        Edit(CPhaseIds::IDC_X, 112, 27, 60, 12, edit),
        Static(CPhaseIds::IDC_Y_LABEL, "", 183, 29, 10, 8),
        Edit(CPhaseIds::IDC_Y, 195, 27, 60, 12, edit),
        Static(CPhaseIds::IDC_SIZE_LABEL, "", 7, 47, 90, 8),
        Static(CPhaseIds::IDC_LENGTH_X_LABEL, "", 100, 47, 10, 8),
        Edit(CPhaseIds::IDC_LENGTH_X, 112, 45, 60, 12, edit),
        Static(CPhaseIds::IDC_LENGTH_Y_LABEL, "", 183, 47, 10, 8),
        Edit(CPhaseIds::IDC_LENGTH_Y, 195, 45, 60, 12, edit),
        Static(CPhaseIds::IDC_AREA, "", 7, 65, 248, 8),
        Static(CPhaseIds::IDC_TIME_OFFSET_LABEL, "", 7, 85, 150, 8),
        Edit(CPhaseIds::IDC_TIME_OFFSET, 195, 83, 60, 12, edit),
        Static(CPhaseIds::IDC_PROVISION_YEARS_LABEL, "", 7, 103, 150, 8),
        Edit(CPhaseIds::IDC_PROVISION_YEARS, 195, 101, 60, 12, edit),
        Button(CPhaseIds::IDC_SHOW_PHASE_VIEW, "", 7, 139, 110, 14),
        Hidden(Button(CInputDialogIds::IDC_BACK, "", 7, 121, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(CInputDialogIds::IDC_NEXT, "", 61, 121, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 151, 139, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 205, 139, 50, 14),
    }});
    // LBS_SORT orders the entries by text, so a row number says nothing about the order in which
    // they were added. LBS_NOTIFY is what sends the dialog selection changes and double clicks.
    RegisterDialogTemplate({IDD_SELECT_PHASE, "", 186, 110, 0, {
        List(CSelectPhaseIds::IDC_LIST, 7, 7, 118, 96, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_SORT),
        Button(IDOK, "", 129, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 129, 25, 50, 14),
    }});
    // These ids share numbers with the receptor dialog's, such as 1360, which is harmless because
    // a control id is looked up within one dialog. OK and Cancel are 44 wide instead of 50 to fit
    // beside the 90 unit button.
    RegisterDialogTemplate({IDD_PERIMETER, "", 200, 84, 0, {
        Static(CPerimeterIds::IDC_WIDTH_LABEL, "", 7, 9, 110, 8),
        Edit(CPerimeterIds::IDC_WIDTH, 120, 7, 73, 12, edit),
        Static(CPerimeterIds::IDC_HEIGHT_LABEL, "", 7, 27, 110, 8),
        Edit(CPerimeterIds::IDC_HEIGHT, 120, 25, 73, 12, edit),
        Button(CPerimeterIds::IDC_FIT_TO_PHASES, "", 7, 63, 90, 14),
        Button(IDOK, "", 101, 63, 44, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 149, 63, 44, 14),
    }});
}
// clang-format on
