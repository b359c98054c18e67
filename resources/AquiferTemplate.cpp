// Dialog template of the aquifer dialog: the geological unit with its dispersion and retardation
// buttons, the geometry with one tab per phase for the pathways, the hydraulic properties.
// Back and Next are shown only in the new-model wizard. Texts are set when the dialog opens.
#include "platform/DialogTemplate.h"
#include "resources/AquiferIds.h"
#include "resources/Resources.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterAquiferTemplate() {
    using namespace dlg;
    RegisterDialogTemplate({IDD_AQUIFER, "", 330, 301, 0, {
        Group(CAquiferIds::IDC_UNIT_GROUP, "", 7, 7, 316, 34),
        Edit(CAquiferIds::IDC_NAME, 14, 20, 150, 12),
        Button(CAquiferIds::IDC_DISPERSION, "", 170, 19, 70, 14),
        Button(CAquiferIds::IDC_RETARDATION, "", 246, 19, 70, 14),
        Group(CAquiferIds::IDC_GEOMETRY_GROUP, "", 7, 46, 316, 140),
        Tabs(CAquiferIds::IDC_TABS, 14, 58, 302, 14),
        Static(CAquiferIds::IDC_LENGTH_LABEL, "", 14, 80, 152, 8),
        Edit(CAquiferIds::IDC_LENGTH, 170, 78, 146, 12),
        Static(CAquiferIds::IDC_WIDTH_LABEL, "", 14, 96, 152, 8),
        Edit(CAquiferIds::IDC_WIDTH, 170, 94, 146, 12),
        Check(CAquiferIds::IDC_CALCULATE_MIXING, "", 14, 114, 300, 10),
        Static(CAquiferIds::IDC_THICKNESS_LABEL, "", 14, 132, 152, 8),
        Edit(CAquiferIds::IDC_THICKNESS, 170, 130, 146, 12),
        Static(CAquiferIds::IDC_MIXING_THICKNESS_LABEL, "", 14, 148, 152, 8),
        Edit(CAquiferIds::IDC_MIXING_THICKNESS, 170, 146, 146, 12),
        Static(CAquiferIds::IDC_VERTICAL_DISPERSIVITY_LABEL, "", 14, 164, 152, 8),
        Edit(CAquiferIds::IDC_VERTICAL_DISPERSIVITY, 170, 162, 146, 12),
        Group(CAquiferIds::IDC_HYDRAULICS_GROUP, "", 7, 192, 316, 80),
        Check(CAquiferIds::IDC_USE_DARCY_FLUX, "", 14, 206, 152, 10),
        Edit(CAquiferIds::IDC_DARCY_FLUX, 170, 204, 146, 12),
        Static(CAquiferIds::IDC_CONDUCTIVITY_LABEL, "", 14, 222, 152, 8),
        Edit(CAquiferIds::IDC_CONDUCTIVITY, 170, 220, 146, 12),
        Static(CAquiferIds::IDC_GRADIENT_LABEL, "", 14, 238, 152, 8),
        Edit(CAquiferIds::IDC_GRADIENT, 170, 236, 146, 12),
        Static(CAquiferIds::IDC_POROSITY_LABEL, "", 14, 254, 152, 8),
        Edit(CAquiferIds::IDC_POROSITY, 170, 252, 146, 12),
        Hidden(Button(CInputDialogIds::IDC_BACK, "", 7, 280, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(CInputDialogIds::IDC_NEXT, "", 61, 280, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 165, 280, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 219, 280, 50, 14),
        Button(IDHELP, "", 273, 280, 50, 14),
    }});
}
// clang-format on
