#pragma once
// Resource ids of the phase input dialogs (PhaseInputTemplates.cpp), named once for the
// templates, the dialogs and their tests. A box's label is named for the box. The wizard buttons
// are CInputDialogIds'; OK, Cancel and Help are IDOK, IDCANCEL and IDHELP.
#include "resources/InputDialogIds.h"

// Controls of the infiltration dialog (IDD_INFILTRATION).
struct CInfiltrationIds {
    enum : int {
        IDC_INFILTRATION = 1054,
        IDC_EARLY = 1055,
        IDC_LATE = 1056,
        IDC_CHANGE_YEAR = 1057,
        IDC_RAMP_START = 1058,
        IDC_RAMP_END = 1059,
        IDC_RAMP = 1417,
        IDC_INFILTRATION_LABEL = 1438,
        IDC_EARLY_LABEL = 1439,
        IDC_LATE_LABEL = 1440,
        IDC_CHANGE_YEAR_LABEL = 1441,
        IDC_RAMP_START_LABEL = 1442,
        IDC_RAMP_END_LABEL = 1443,
    };
};

// Controls of the cell geometry dialog (IDD_GEOMETRY).
struct CGeometryIds {
    enum : int {
        IDC_CELL_LENGTH_LABEL = 1010,
        IDC_CELL_WIDTH_LABEL = 1011,
        IDC_CELL_LENGTH = 1013,
        IDC_CELL_WIDTH = 1014,
        IDC_PREVIEW_FRAME = 1059,
        IDC_CELLS_GROUP = 1061,
        IDC_ONE_CELL_GROUP = 1062,
        IDC_ALL_CELLS_GROUP = 1063,
        IDC_CELL_COUNT_LABEL = 1066,
        IDC_CELL_COUNT = 1067,
        IDC_BASE_AREA_LABEL = 1068,
        IDC_TOP_AREA_LABEL = 1069,
        IDC_BASE_AREA = 1070,
        IDC_TOP_AREA = 1071,
        IDC_TOTAL_BASE = 1072,
        IDC_TOTAL_TOP = 1073,
        IDC_TOTAL_BASE_LABEL = 1081,
        IDC_TOTAL_TOP_LABEL = 1082,
        IDC_FIELD_CAPACITY = 1214,
        IDC_BREAKOUT_HEAD = 1215,
        IDC_POROSITY = 1216,
        IDC_WASTE_DENSITY = 1217,
        IDC_WASTE_THICKNESS = 1279,
        IDC_WASTE_THICKNESS_LABEL = 1357,
        IDC_FIELD_CAPACITY_LABEL = 1358,
        IDC_BREAKOUT_HEAD_LABEL = 1359,
        IDC_POROSITY_LABEL = 1360,
        IDC_WASTE_DENSITY_LABEL = 1361,
    };
};

// Controls of the contaminant inventory dialog (IDD_INVENTORY).
struct CInventoryIds {
    enum : int {
        IDC_NAME = 1044,
        IDC_TOTAL_INVENTORY = 1087,
        IDC_USE_KAPPA = 1088,
        IDC_ADD = 1090,
        IDC_REMOVE = 1091,
        IDC_LIST = 1092,
        IDC_INCLUDED = 1093,
        IDC_ADD_BACKGROUND = 1098,
        IDC_BACKGROUND = 1099,
        IDC_UNSATURATED_HALF_LIFE = 1100,
        IDC_SATURATED_HALF_LIFE = 1101,
        IDC_AQUIFER_HALF_LIFE = 1102,
        IDC_COUNT = 1103,
        IDC_LIST_LABEL = 1104,
        IDC_LINER_HALF_LIFE = 1105,
        IDC_SOURCE_LABEL = 1109,
        IDC_UNSATURATED_HALF_LIFE_LABEL = 1111,
        IDC_SATURATED_HALF_LIFE_LABEL = 1112,
        IDC_AQUIFER_HALF_LIFE_LABEL = 1113,
        IDC_LINER_HALF_LIFE_LABEL = 1114,
        IDC_KAPPA_M_LABEL = 1218,
        IDC_KAPPA_LABEL = 1221,
        IDC_SOURCE = 1349,
        IDC_FIXED_SOURCE = 1350,
        IDC_MEAN_OF_DRAWS = 1351,
        IDC_EXPONENTIAL = 1352,
        IDC_DEPLETION_HALF_LIFE = 1353,
        IDC_DEPLETION_HALF_LIFE_LABEL = 1354,
        IDC_KAPPA_C_LABEL = 1355,
        IDC_KAPPA_M = 1356,
        IDC_KAPPA_C = 1357,
        IDC_HOURLY = 1417,
        IDC_HOURLY_INFLOW = 1445,
        IDC_KAPPA_FORMULA = 1453,
    };
};
