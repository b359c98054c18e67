#pragma once
// Control ids of the site layout dialog templates (SiteTemplates.cpp), named once for the
// templates, the dialogs and their tests. The phase dialog's wizard buttons are CInputDialogIds';
// OK and Cancel are IDOK and IDCANCEL.
#include "resources/InputDialogIds.h"

// Controls of the receptor point dialog (IDD_RECEPTOR).
struct CReceptorIds {
    enum : int {
        IDC_NAME_LABEL = 1036,
        IDC_NAME = 1044,
        IDC_POSITION_LABEL = 1347,
        IDC_X = 1360,
        IDC_Y = 1361,
        IDC_X_LABEL = 1362,
        IDC_Y_LABEL = 1363,
    };
};

// Controls of the phase properties dialog (IDD_PHASE).
struct CPhaseIds {
    enum : int {
        IDC_SIZE_LABEL = 1010,
        IDC_NAME_LABEL = 1036,
        IDC_CENTRE_LABEL = 1037,
        IDC_TIME_OFFSET_LABEL = 1038,
        IDC_X_LABEL = 1039,
        IDC_LENGTH_X_LABEL = 1040,
        IDC_LENGTH_Y_LABEL = 1041,
        IDC_Y_LABEL = 1042,
        IDC_AREA = 1043,
        IDC_NAME = 1044,
        IDC_X = 1045,
        IDC_Y = 1046,
        IDC_LENGTH_X = 1047,
        IDC_LENGTH_Y = 1048,
        IDC_TIME_OFFSET = 1049,
        IDC_SHOW_PHASE_VIEW = 1050,
        IDC_PROVISION_YEARS = 1443,
        IDC_PROVISION_YEARS_LABEL = 1444,
    };
};

// Controls of the phase and point chooser (IDD_SELECT_PHASE).
struct CSelectPhaseIds {
    enum : int {
        IDC_LIST = 1080,
    };
};

// Controls of the site perimeter dialog (IDD_PERIMETER).
struct CPerimeterIds {
    enum : int {
        IDC_FIT_TO_PHASES = 1359,
        IDC_WIDTH = 1360,
        IDC_HEIGHT = 1361,
        IDC_WIDTH_LABEL = 1362,
        IDC_HEIGHT_LABEL = 1363,
    };
};
