// Dialog template of the aquifer dialog: the geological unit with its dispersion and retardation
// buttons, the geometry with one tab per phase for the pathways, the hydraulic properties.
// Back and Next are shown only in the new-model wizard. Texts are set when the dialog opens.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterAquiferTemplate() {
    using namespace dlg;
    RegisterDialogTemplate({IDD_AQUIFER, "", 330, 301, 0, {
        Group(1000, "", 7, 7, 316, 34),
        Edit(1008, 14, 20, 150, 12),
        Button(1006, "", 170, 19, 70, 14),
        Button(1007, "", 246, 19, 70, 14),
        Group(1001, "", 7, 46, 316, 140),
        Tabs(1009, 14, 58, 302, 14),
        Static(1010, "", 14, 80, 152, 8),
        Edit(1013, 170, 78, 146, 12),
        Static(1011, "", 14, 96, 152, 8),
        Edit(1014, 170, 94, 146, 12),
        Check(1017, "", 14, 114, 300, 10),
        Static(1280, "", 14, 132, 152, 8),
        Edit(1279, 170, 130, 146, 12),
        Static(1015, "", 14, 148, 152, 8),
        Edit(1016, 170, 146, 146, 12),
        Static(1018, "", 14, 164, 152, 8),
        Edit(1019, 170, 162, 146, 12),
        Group(1002, "", 7, 192, 316, 80),
        Check(1417, "", 14, 206, 152, 10),
        Edit(1026, 170, 204, 146, 12),
        Static(1020, "", 14, 222, 152, 8),
        Edit(1023, 170, 220, 146, 12),
        Static(1021, "", 14, 238, 152, 8),
        Edit(1024, 170, 236, 146, 12),
        Static(1022, "", 14, 254, 152, 8),
        Edit(1025, 170, 252, 146, 12),
        Hidden(Button(1005, "", 7, 280, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Hidden(Button(1004, "", 61, 280, 50, 14, WS_TABSTOP | WS_DISABLED)),
        Button(IDOK, "", 165, 280, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 219, 280, 50, 14),
        Button(9, "", 273, 280, 50, 14),
    }});
}
