#pragma once
// Control ids of the dispersion and retardation dialog templates (TransportTemplates.cpp), named
// once for the templates, the dialogs and their tests. OK, Cancel and Help are IDOK, IDCANCEL and
// IDHELP.

// Controls of the dispersion dialog (IDD_DISPERSION). The second row is the aquifer's alone.
struct CDispersionIds {
    enum : int {
        IDC_FIRST_LABEL = 1276,
        IDC_SECOND_LABEL = 1277,
        IDC_FIRST = 1278,
        IDC_SECOND = 1279,
    };
};

// Controls of the retardation dialog (IDD_RETARDATION).
struct CRetardationIds {
    enum : int {
        IDC_NAME = 1036,  // the selected contaminant's name
        IDC_BULK_DENSITY_LABEL = 1198,
        IDC_BULK_DENSITY = 1201,
        IDC_FACTOR_LABEL = 1287,
        IDC_LIST = 1288,
        IDC_USE_FACTOR = 1289,
        IDC_KD = 1290,
        IDC_COEFFICIENT = 1291,
        IDC_FACTOR = 1292,
        IDC_KD_LABEL = 1294,
        IDC_COEFFICIENT_LABEL = 1295,
    };
};
