#pragma once
// Resource ids of the geomembrane defect dialogs (LinerTemplates.cpp), named once for the
// templates, the dialogs and their tests. A box's label is named for the box; a block of defect
// rows has a caption, a size header, column headers (minimum, most likely, maximum) and per
// row (small, medium, large defects) a label and its boxes. OK, Cancel and Help are IDOK,
// IDCANCEL and IDHELP.

// What both defect dialogs have below their rows: the scale switch, the defect growth settings,
// the note and the drainage layer button.
struct CDefectDialogIds {
    enum : int {
        IDC_DRAINAGE = 1228,
        IDC_SCALE = 1232,
        IDC_GROWTH_START = 1448,
        IDC_DOUBLING_TIME = 1449,
        IDC_GROWTH_START_LABEL = 1450,
        IDC_DOUBLING_TIME_LABEL = 1451,
        IDC_NOTE = 1452,
    };
};

// Controls of the composite liner dialog (IDD_COMPOSITE_LINER): an upper and a lower composite
// liner, each a group around its geomembrane's rows.
struct CCompositeLinerIds : CDefectDialogIds {
    enum : int {
        IDC_MINERAL = 1172,
        IDC_UPPER_GROUP = 1251,
        IDC_UPPER_GEOMEMBRANE_GROUP = 1252,
        IDC_UPPER_SMALL_MIN = 1258,
        IDC_UPPER_SMALL_MAX = 1260,
        IDC_UPPER_MEDIUM_MIN = 1261,
        IDC_UPPER_MEDIUM_MAX = 1263,
        IDC_UPPER_LARGE_MIN = 1264,
        IDC_UPPER_LARGE_MODE = 1265,
        IDC_UPPER_LARGE_MAX = 1266,
        IDC_UPPER_CAPTION = 1267,
        IDC_UPPER_SIZE_HEADER = 1268,
        IDC_UPPER_MIN_HEADER = 1269,
        IDC_UPPER_MODE_HEADER = 1270,
        IDC_UPPER_MAX_HEADER = 1271,
        IDC_UPPER_SMALL_LABEL = 1272,
        IDC_UPPER_MEDIUM_LABEL = 1273,
        IDC_UPPER_LARGE_LABEL = 1274,
        IDC_LOWER_GROUP = 1275,
        IDC_LOWER_GEOMEMBRANE_GROUP = 1276,
        IDC_LOWER_SMALL_MIN = 1277,
        IDC_LOWER_SMALL_MAX = 1279,
        IDC_LOWER_MEDIUM_MIN = 1280,
        IDC_LOWER_MEDIUM_MAX = 1282,
        IDC_LOWER_LARGE_MIN = 1283,
        IDC_LOWER_LARGE_MODE = 1284,
        IDC_LOWER_LARGE_MAX = 1285,
        IDC_LOWER_CAPTION = 1286,
        IDC_LOWER_SIZE_HEADER = 1287,
        IDC_LOWER_MIN_HEADER = 1288,
        IDC_LOWER_MODE_HEADER = 1289,
        IDC_LOWER_MAX_HEADER = 1290,
        IDC_LOWER_SMALL_LABEL = 1291,
        IDC_LOWER_MEDIUM_LABEL = 1292,
        IDC_LOWER_LARGE_LABEL = 1293,
    };
};

// Controls of the geomembrane liner dialog (IDD_LINER_LAYER): one geomembrane's rows.
struct CLinerLayerIds : CDefectDialogIds {
    enum : int {
        IDC_MIN_HEADER = 1106,
        IDC_MODE_HEADER = 1107,
        IDC_MAX_HEADER = 1108,
        IDC_GEOMEMBRANE_GROUP = 1231,
        IDC_CAPTION = 1233,
        IDC_SIZE_HEADER = 1234,
        IDC_SMALL_MIN = 1235,
        IDC_SMALL_MAX = 1237,
        IDC_MEDIUM_MIN = 1238,
        IDC_MEDIUM_MAX = 1240,
        IDC_LARGE_MIN = 1241,
        IDC_LARGE_MODE = 1242,
        IDC_LARGE_MAX = 1243,
        IDC_DOUBLE_NOTE = 1244,
        IDC_SMALL_LABEL = 1245,
        IDC_MEDIUM_LABEL = 1246,
        IDC_LARGE_LABEL = 1247,
    };
};
