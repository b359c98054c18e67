// Dialog templates of the model-wide settings: preferences, project information and time
// slices. Texts are set when each dialog opens.
#include "platform/DialogTemplate.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"

// Templates read as tables: one control a line, as the dialog lays them out.
// clang-format off

void RegisterSettingsTemplates() {
    using namespace dlg;
    // ES_AUTOHSCROLL lets typed text scroll sideways; without it an edit control takes no more
    // than fits its width.
    const DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;

    // Controls are appended in the order Tab should visit them, since a dialog's tab order follows
    // the order of its controls.
    DialogTemplate preferences{IDD_PREFERENCES, "", 250, 170, 0, {
        Check(CPreferencesIds::IDC_DETERMINISTIC, "", 7, 7, 236, 10),
    }};
    // One row per pathway stage: its heading, then the sorption and decay switches.
    using P = CPreferencesIds;
    // Entry r here and row r of the switches below must name the same stage, so reorder or extend
    // both together.
    const int headings[4] = {P::IDC_LINER_LABEL, P::IDC_UNSATURATED_LABEL, P::IDC_VERTICAL_LABEL,
                             P::IDC_AQUIFER_LABEL};
    // Column 0 is the sorption switch and column 1 the decay switch. The ids do not follow the
    // stage order (the liner's 1312 comes after the aquifer's 1305), so they are listed rather
    // than computed.
    const int switches[4][2] = {{P::IDC_LINER_NO_SORPTION, P::IDC_LINER_DECAY},
                                {P::IDC_UNSATURATED_NO_SORPTION, P::IDC_UNSATURATED_DECAY},
                                {P::IDC_VERTICAL_NO_SORPTION, P::IDC_VERTICAL_DECAY},
                                {P::IDC_AQUIFER_NO_SORPTION, P::IDC_AQUIFER_DECAY}};
    for (int r = 0; r < 4; ++r) {
        // Rows are 16 units apart: r = 3 gives y = 72, and its check boxes end at 82, above the
        // time grid box at 92. A fifth row would start at 88 and overlap that box, so everything
        // below would have to move down.
        const int y = 24 + 16 * r;
        preferences.controls.push_back(Static(headings[r], "", 7, y + 1, 80, 8));
        preferences.controls.push_back(Check(switches[r][0], "", 90, y, 72, 10));
        preferences.controls.push_back(Check(switches[r][1], "", 168, y, 72, 10));
    }
    preferences.controls.push_back(Check(CPreferencesIds::IDC_DETAILED_TIME_GRID, "", 7, 92, 236, 10));
    // The frame spans 108 to 144 and has to enclose the two controls that follow it; they are
    // placed in dialog units, not relative to the frame.
    preferences.controls.push_back(Group(CPreferencesIds::IDC_MONTE_CARLO_GROUP, "", 7, 108, 236, 36));
    preferences.controls.push_back(Static(CPreferencesIds::IDC_REALISATIONS_LABEL, "", 14, 124, 150, 8));
    preferences.controls.push_back(Edit(CPreferencesIds::IDC_REALISATIONS, 170, 122, 60, 12, edit));
    preferences.controls.push_back(Button(IDOK, "", 85, 150, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    preferences.controls.push_back(Button(IDCANCEL, "", 139, 150, 50, 14));
    preferences.controls.push_back(Button(IDHELP, "", 193, 150, 50, 14));
    RegisterDialogTemplate(preferences);

    // In the notes box ES_WANTRETURN makes Enter start a new line; without it Enter would press
    // the default button, OK, and close the dialog.
    RegisterDialogTemplate({IDD_PROJECT_INFO, "", 260, 214, 0, {
        Group(CProjectInfoIds::IDC_TITLE_GROUP, "", 7, 7, 246, 30),
        Edit(CProjectInfoIds::IDC_TITLE, 14, 19, 232, 12),
        Group(CProjectInfoIds::IDC_SITE_GROUP, "", 7, 42, 246, 48),
        Static(CProjectInfoIds::IDC_SITE_NAME_LABEL, "", 14, 56, 70, 8),
        Edit(CProjectInfoIds::IDC_SITE_NAME, 86, 54, 160, 12),
        Static(CProjectInfoIds::IDC_AUTHOR_LABEL, "", 14, 73, 70, 8),
        Edit(CProjectInfoIds::IDC_AUTHOR, 86, 71, 160, 12),
        Group(CProjectInfoIds::IDC_NOTES_GROUP, "", 7, 95, 246, 94),
        Edit(CProjectInfoIds::IDC_NOTES, 14, 107, 232, 76,
             WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL),
        Button(IDOK, "", 149, 193, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "", 203, 193, 50, 14),
    }});

    // The radio group ends at the first user year, which starts a group of its own.
    DialogTemplate slices{IDD_TIMESLICES, "", 230, 178, 0, {
        Radio(CTimeslicesIds::IDC_PRESET_1, "", 7, 7, 216, 10, WS_TABSTOP | WS_GROUP),
        Radio(CTimeslicesIds::IDC_PRESET_2, "", 7, 21, 216, 10),
        Radio(CTimeslicesIds::IDC_PRESET_3, "", 7, 35, 216, 10),
        Radio(CTimeslicesIds::IDC_USER_YEARS, "", 7, 49, 216, 10),
        Group(CTimeslicesIds::IDC_USER_GROUP, "", 7, 64, 216, 88),
    }};
    // Both ids are reached by adding i, so the year and label ids must stay consecutive: i = 3
    // gives 1336 and 1340. Its row starts at 129 and ends at 141, inside the frame that ends at
    // 152.
    for (int i = 0; i < 4; ++i) {
        const int y = 78 + 17 * i;
        // Only the first year carries WS_GROUP. Without it the arrow keys' group that starts at
        // the first preset would run on into the years.
        const DWORD style = i == 0 ? edit | WS_GROUP : edit;
        slices.controls.push_back(Static(CTimeslicesIds::IDC_YEAR_1_LABEL + i, "", 14, y + 2, 100, 8));
        slices.controls.push_back(Edit(CTimeslicesIds::IDC_YEAR_1 + i, 120, y, 60, 12, style));
    }
    slices.controls.push_back(Button(IDOK, "", 65, 157, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON));
    slices.controls.push_back(Button(IDCANCEL, "", 119, 157, 50, 14));
    slices.controls.push_back(Button(IDHELP, "", 173, 157, 50, 14));
    RegisterDialogTemplate(slices);
}
// clang-format on
