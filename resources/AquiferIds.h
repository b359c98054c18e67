#pragma once
// Control ids of the aquifer dialog template (AquiferTemplate.cpp), named once for the template,
// the dialog and its tests. The wizard buttons are CInputDialogIds'; OK, Cancel and Help are IDOK,
// IDCANCEL and IDHELP.
#include "resources/InputDialogIds.h"

// Controls of the aquifer dialog (IDD_AQUIFER).
struct CAquiferIds {
    enum : int {
        IDC_UNIT_GROUP = 1000,
        IDC_GEOMETRY_GROUP = 1001,
        IDC_HYDRAULICS_GROUP = 1002,
        IDC_DISPERSION = 1006,
        IDC_RETARDATION = 1007,
        IDC_NAME = 1008,
        IDC_TABS = 1009,
        IDC_LENGTH_LABEL = 1010,
        IDC_WIDTH_LABEL = 1011,
        IDC_LENGTH = 1013,
        IDC_WIDTH = 1014,
        IDC_MIXING_THICKNESS_LABEL = 1015,
        IDC_MIXING_THICKNESS = 1016,
        IDC_CALCULATE_MIXING = 1017,
        IDC_VERTICAL_DISPERSIVITY_LABEL = 1018,
        IDC_VERTICAL_DISPERSIVITY = 1019,
        IDC_CONDUCTIVITY_LABEL = 1020,
        IDC_GRADIENT_LABEL = 1021,
        IDC_POROSITY_LABEL = 1022,
        IDC_CONDUCTIVITY = 1023,
        IDC_GRADIENT = 1024,
        IDC_POROSITY = 1025,
        IDC_DARCY_FLUX = 1026,
        IDC_THICKNESS = 1279,
        IDC_THICKNESS_LABEL = 1280,
        IDC_USE_DARCY_FLUX = 1417,
    };
};
