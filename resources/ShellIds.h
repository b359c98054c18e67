#pragma once
// Control ids of the application shell's dialogs (Templates.cpp): About, the run dialog and the
// language choice. Each dialog class derives from its struct, so its code names them unqualified.

// Controls of the About box (IDD_ABOUTBOX).
struct CAboutIds {
    enum : int {
        IDC_DESCRIPTION = 1030,
        IDC_SCOPE = 1031,
        IDC_TITLE_GROUP = 1315,
        IDC_METHOD = 1316,
        IDC_MAKER = 1317,
        IDC_HELP_FILE = 1318,
        IDC_VERSION = 1415,
    };
};

// Controls of the run dialog (IDD_RUN_PROGRESS).
struct CRunProgressIds {
    enum : int {
        IDC_STAGE = 1152,
        IDC_STOP = 1153,
        IDC_PROGRESS = 1154,
        IDC_TIME = 1155,
    };
};

// Controls of the language choice (IDD_LANGUAGE).
struct CLanguageIds {
    enum : int { IDC_LANGUAGES = 1456 };
};
