// Dialog templates of the dispersion and retardation dialogs that the pathway dialogs open.
// Texts are set when the dialogs open.
#include "platform/DialogTemplate.h"
#include "resources/Resources.h"
#include "resources/TransportIds.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterTransportTemplates() {
    using namespace dlg;
    // The second row is the aquifer's alone.
    RegisterDialogTemplate({IDD_DISPERSION, "", 250, 70, 0, {
        Static(CDispersionIds::IDC_FIRST_LABEL, "", 7, 9, 120, 8),
        Edit(CDispersionIds::IDC_FIRST, 130, 7, 113, 12),
        Hidden(Static(CDispersionIds::IDC_SECOND_LABEL, "", 7, 27, 120, 8)),
        Hidden(Edit(CDispersionIds::IDC_SECOND, 130, 25, 113, 12)),
        Button(IDOK, "", 85, 49, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 139, 49, 50, 14),
        Button(IDHELP, "", 193, 49, 50, 14),
    }});
    RegisterDialogTemplate({IDD_RETARDATION, "", 300, 236, 0, {
        List(CRetardationIds::IDC_LIST, 7, 7, 286, 90, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY),
        Static(CRetardationIds::IDC_NAME, "", 7, 103, 286, 8),
        Check(CRetardationIds::IDC_USE_FACTOR, "", 7, 115, 286, 10),
        Static(CRetardationIds::IDC_KD_LABEL, "", 14, 132, 120, 8),
        Edit(CRetardationIds::IDC_KD, 140, 130, 153, 12),
        Static(CRetardationIds::IDC_COEFFICIENT_LABEL, "", 14, 149, 120, 8),
        Edit(CRetardationIds::IDC_COEFFICIENT, 140, 147, 153, 12),
        Static(CRetardationIds::IDC_FACTOR_LABEL, "", 14, 166, 120, 8),
        Edit(CRetardationIds::IDC_FACTOR, 140, 164, 153, 12),
        Static(CRetardationIds::IDC_BULK_DENSITY_LABEL, "", 7, 190, 127, 8),
        Edit(CRetardationIds::IDC_BULK_DENSITY, 140, 188, 153, 12),
        Button(IDOK, "", 135, 215, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 189, 215, 50, 14),
        Button(IDHELP, "", 243, 215, 50, 14),
    }});
}
// clang-format on
