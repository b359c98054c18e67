#pragma once
// Control ids of the plume settings and the plume legend (PlumeTemplates.cpp). Each dialog class
// derives from its struct, so its code and tests name them as CPlumeDlg::IDC_X.

// Controls of the plume settings (IDD_PLUME).
struct CPlumeIds {
    enum : int {
        IDC_CONTAMINANTS = 1432,
        IDC_CELL_SIZE = 1433,
        IDC_YEAR = 1434,
        IDC_CONTAMINANT_LABEL = 1435,
        IDC_CELL_SIZE_LABEL = 1436,
        IDC_YEAR_LABEL = 1437,
    };
};

// Controls of the plume legend (IDD_PLUME_LEGEND): a heading, then per concentration class i (0 to
// 15) the placeholder static where its swatch goes and the label beside it.
struct CPlumeLegendIds {
    enum : int {
        IDC_SWATCH = 1233,  // every swatch window the dialog makes
        IDC_FIRST_PLACEHOLDER = 1334,
        IDC_LAST_PLACEHOLDER = 1349,
        IDC_FIRST_LABEL = 1350,
        IDC_LAST_LABEL = 1365,
        IDC_HEADING = 1366,  // what the map shows: the contaminant and the year
    };
};
