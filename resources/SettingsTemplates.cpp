// Dialog templates of the model-wide settings: preferences, project information and time
// slices. Texts are set when each dialog opens.
#include "DialogTemplate.h"
#include "Resources.h"

void RegisterSettingsTemplates() {
    using namespace dlg;
    const DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;

    DialogTemplate preferences{IDD_PREFERENCES, "", 250, 170, 0, {
        Check(1300, "", 7, 7, 236, 10),
    }};
    // One row per pathway stage: its heading, then the sorption and decay switches.
    const int headings[4] = {1162, 1309, 1310, 1311};
    const int switches[4][2] = {{1312, 1313}, {1301, 1302}, {1303, 1304}, {1305, 1306}};
    for (int r = 0; r < 4; ++r) {
        const int y = 24 + 16 * r;
        preferences.controls.push_back(Static(headings[r], "", 7, y + 1, 80, 8));
        preferences.controls.push_back(Check(switches[r][0], "", 90, y, 72, 10));
        preferences.controls.push_back(Check(switches[r][1], "", 168, y, 72, 10));
    }
    preferences.controls.push_back(Check(1308, "", 7, 92, 236, 10));
    preferences.controls.push_back(Group(1297, "", 7, 108, 236, 36));
    preferences.controls.push_back(Static(1298, "", 14, 124, 150, 8));
    preferences.controls.push_back(Edit(1299, 170, 122, 60, 12, edit));
    preferences.controls.push_back(Button(IDOK, "", 85, 150, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    preferences.controls.push_back(Button(IDCANCEL, "", 139, 150, 50, 14));
    preferences.controls.push_back(Button(9, "", 193, 150, 50, 14));
    RegisterDialogTemplate(preferences);

    RegisterDialogTemplate({IDD_PROJECT_INFO, "", 260, 214, 0, {
        Group(1321, "", 7, 7, 246, 30),
        Edit(1322, 14, 19, 232, 12),
        Group(1323, "", 7, 42, 246, 48),
        Static(1036, "", 14, 56, 70, 8),
        Edit(1044, 86, 54, 160, 12),
        Static(1037, "", 14, 73, 70, 8),
        Edit(1067, 86, 71, 160, 12),
        Group(1325, "", 7, 95, 246, 94),
        Edit(1326, 14, 107, 232, 76, WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL),
        Button(IDOK, "", 149, 193, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 203, 193, 50, 14),
    }});

    // The radio group ends at the first user year, which starts a group of its own.
    DialogTemplate slices{IDD_TIMESLICES, "", 230, 178, 0, {
        Radio(1328, "", 7, 7, 216, 10, WS_TABSTOP | WS_GROUP),
        Radio(1329, "", 7, 21, 216, 10),
        Radio(1330, "", 7, 35, 216, 10),
        Radio(1331, "", 7, 49, 216, 10),
        Group(1332, "", 7, 64, 216, 88),
    }};
    for (int i = 0; i < 4; ++i) {
        const int y = 78 + 17 * i;
        slices.controls.push_back(Static(1337 + i, "", 14, y + 2, 100, 8));
        slices.controls.push_back(Edit(1333 + i, 120, y, 60, 12, i == 0 ? edit | WS_GROUP : edit));
    }
    slices.controls.push_back(Button(IDOK, "", 65, 157, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    slices.controls.push_back(Button(IDCANCEL, "", 119, 157, 50, 14));
    slices.controls.push_back(Button(9, "", 173, 157, 50, 14));
    RegisterDialogTemplate(slices);
}
