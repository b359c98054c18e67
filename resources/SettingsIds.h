#pragma once
// Control ids of the model-wide settings dialog templates (SettingsTemplates.cpp), named once for
// the templates, the dialogs and their tests. OK, Cancel and Help are IDOK, IDCANCEL and IDHELP.

// Controls of the preferences dialog (IDD_PREFERENCES): a heading per pathway stage, each with
// its sorption and decay switches.
struct CPreferencesIds {
    enum : int {
        IDC_LINER_LABEL = 1162,
        IDC_MONTE_CARLO_GROUP = 1297,
        IDC_REALISATIONS_LABEL = 1298,
        IDC_REALISATIONS = 1299,
        IDC_DETERMINISTIC = 1300,
        IDC_UNSATURATED_NO_SORPTION = 1301,
        IDC_UNSATURATED_DECAY = 1302,
        IDC_VERTICAL_NO_SORPTION = 1303,
        IDC_VERTICAL_DECAY = 1304,
        IDC_AQUIFER_NO_SORPTION = 1305,
        IDC_AQUIFER_DECAY = 1306,
        IDC_DETAILED_TIME_GRID = 1308,
        IDC_UNSATURATED_LABEL = 1309,
        IDC_VERTICAL_LABEL = 1310,
        IDC_AQUIFER_LABEL = 1311,
        IDC_LINER_NO_SORPTION = 1312,
        IDC_LINER_DECAY = 1313,
    };
};

// Controls of the project information dialog (IDD_PROJECT_INFO).
struct CProjectInfoIds {
    enum : int {
        IDC_SITE_NAME_LABEL = 1036,
        IDC_AUTHOR_LABEL = 1037,
        IDC_SITE_NAME = 1044,
        IDC_AUTHOR = 1067,
        IDC_TITLE_GROUP = 1321,
        IDC_TITLE = 1322,
        IDC_SITE_GROUP = 1323,
        IDC_NOTES_GROUP = 1325,
        IDC_NOTES = 1326,
    };
};

// Controls of the time slices dialog (IDD_TIMESLICES): the three presets and the user's own
// years as one radio group, then the four years, each run of ids consecutive.
struct CTimeslicesIds {
    enum : int {
        IDC_PRESET_1 = 1328,
        IDC_PRESET_2 = 1329,
        IDC_PRESET_3 = 1330,
        IDC_USER_YEARS = 1331,
        IDC_USER_GROUP = 1332,
        IDC_YEAR_1 = 1333,
        IDC_YEAR_2 = 1334,
        IDC_YEAR_3 = 1335,
        IDC_YEAR_4 = 1336,
        IDC_YEAR_1_LABEL = 1337,
        IDC_YEAR_2_LABEL = 1338,
        IDC_YEAR_3_LABEL = 1339,
        IDC_YEAR_4_LABEL = 1340,
    };
};
