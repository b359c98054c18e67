#pragma once
// Control ids of the pathway dialog templates (PathwayTemplates.cpp), named once for the
// templates, the dialogs and their tests. The wizard buttons are CInputDialogIds'; OK, Cancel and
// Help are IDOK, IDCANCEL and IDHELP.
#include "resources/InputDialogIds.h"

// Controls of the unsaturated zone dialog (IDD_UNSATURATED_ZONE).
struct CUnsaturatedZoneIds {
    enum : int {
        IDC_NAME = 1008,
        IDC_THICKNESS_LABEL = 1010,
        IDC_THICKNESS = 1013,
        IDC_DISPERSION = 1175,
        IDC_RETARDATION = 1176,
        IDC_NAME_GROUP = 1178,
        IDC_GEOMETRY_GROUP = 1180,
        IDC_HYDRAULICS_GROUP = 1183,
        IDC_CONDUCTIVITY_LABEL = 1185,
        IDC_CONDUCTIVITY = 1186,
        IDC_TYPE_1 = 1193,
        IDC_TYPE_2 = 1194,
        IDC_TYPE_GROUP = 1195,
        IDC_POROSITY_LABEL = 1197,
        IDC_POROSITY = 1200,
        IDC_FLUX_LIMIT = 1204,
        IDC_MATRIX_POROSITY_LABEL = 1206,
        IDC_FLUX_LIMIT_LABEL = 1207,
        IDC_MATRIX_POROSITY = 1208,
        IDC_FISSURE_GROUP = 1209,
        IDC_FISSURE_POROSITY_LABEL = 1210,
        IDC_FISSURE_POROSITY = 1211,
        IDC_NOTE = 1284,
        IDC_MATRIX_GROUP = 1455,
    };
};

// Controls of the vertical pathway dialog (IDD_VERTICAL_PATHWAY).
struct CVerticalPathwayIds {
    enum : int {
        IDC_NAME = 1008,
        IDC_THICKNESS_LABEL = 1010,
        IDC_THICKNESS = 1013,
        IDC_DISPERSION = 1175,
        IDC_RETARDATION = 1176,
        IDC_PRESENT = 1177,
        IDC_NAME_GROUP = 1178,
        IDC_PROPERTIES_GROUP = 1180,
        IDC_POROSITY = 1182,
        IDC_POROSITY_LABEL = 1184,
    };
};
