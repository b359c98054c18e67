#pragma once
// Control and menu ids of the results chart and of its axis ranges (ResultsChartTemplate.cpp).
// Each dialog class derives from its struct, so its code and tests name them as
// CResultsChartDlg::IDC_X.

// Controls and menu commands of the results chart (IDD_RESULTS_CHART).
struct CResultsChartIds {
    // The series check boxes, from IDC_LAST_CHECK at the top down to IDC_FIRST_CHECK, named for the
    // percentile each shows; showing time slices, the top five stand for the slices.
    enum : int {
        IDC_CHART = 1416,
        IDC_P99_CHECK = 1417,
        IDC_P95_CHECK = 1418,
        IDC_P90_CHECK = 1419,
        IDC_MEDIAN_CHECK = 1420,
        IDC_P10_CHECK = 1421,
        IDC_P5_CHECK = 1422,
        IDC_P1_CHECK = 1423,
        IDC_GROUP = 1424,
        IDC_FIRST_CHECK = IDC_P99_CHECK,
        IDC_LAST_CHECK = IDC_P1_CHECK,
        // The colour key beside each check box: the key of check box IDC_FIRST_CHECK + i is
        // IDC_FIRST_KEY + i. The dialog makes them itself.
        IDC_FIRST_KEY = 1440,
        IDC_LAST_KEY = IDC_FIRST_KEY + 6,
    };
    // Commands of the dialog's menu; contaminants and phases by their index from the first id.
    enum : unsigned {
        ID_GRID = 2001,
        ID_COPY = 2002,
        ID_PRINT = 2003,
        ID_SCALE = 2004,
        ID_UNZOOM = 2005,
        ID_ZOOM = 2006,
        ID_AXES = 2007,
        ID_CUMULATIVE = 2008,
        ID_EXCEEDANCE = 2009,
        ID_PERCENTILES = 2011,
        ID_EXPORT = 2012,
        ID_CONTAMINANT_FIRST = 2100,
        ID_CONTAMINANT_LAST = 2199,
        ID_PHASE_FIRST = 2200,
        ID_PHASE_LAST = 2299,
        ID_LOCATION_RECEPTOR = 2400,
        ID_LOCATION_PHASE = 2401,
    };
};

// Controls of the axis ranges (IDD_AXIS_RANGES).
struct CAxisRangeIds {
    enum : int {
        IDC_AUTO_BOTTOM = 1417,
        IDC_AUTO_LEFT = 1418,
        IDC_BOTTOM_MIN_LABEL = 1427,
        IDC_LEFT_MIN_LABEL = 1428,
        IDC_BOTTOM_MAX_LABEL = 1429,
        IDC_LEFT_MAX_LABEL = 1430,
        IDC_BOTTOM_MIN = 1431,
        IDC_BOTTOM_MAX = 1432,
        IDC_LEFT_MIN = 1433,
        IDC_LEFT_MAX = 1434,
    };
};
