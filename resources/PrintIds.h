#pragma once
// Control ids of the results selection for printing (PrintTemplates.cpp); the print view's form
// has no controls. The dialog class derives from the struct, so its code and tests name them as
// CPrintResultsDlg::IDC_X.

// Controls of the results selection (IDD_PRINT_RESULTS): a check box per result set.
struct CPrintResultsIds {
    enum : int {
        IDC_HEAD_ON_BARRIER = 1123,
        IDC_BREAKOUT = 1124,
        IDC_TREATMENT_FLOW = 1125,
        ID_CLEAR_ALL = 1171,
        ID_SELECT_ALL = 1412,
        IDC_SOURCE = 1414,
        IDC_UNSAT_BASE = 1415,
        IDC_VERTICAL_BASE = 1416,
        IDC_PHASE_POINTS = 1417,
        IDC_COMPLIANCE_POINT = 1418,
        IDC_LINER_BASE = 1419,
        IDC_LEAKAGE = 1425,
        IDC_AQUIFER_FLOW = 1426,
        IDC_PEAK_TIMES_UNSAT = 1427,
        IDC_PEAK_TIMES_COMPLIANCE = 1428,
    };
    // The check boxes from the top.
    static constexpr int kBoxIds[13] = {
        IDC_SOURCE,         IDC_LINER_BASE,       IDC_UNSAT_BASE,     IDC_VERTICAL_BASE, IDC_PHASE_POINTS,
        IDC_COMPLIANCE_POINT, IDC_TREATMENT_FLOW, IDC_HEAD_ON_BARRIER, IDC_BREAKOUT,     IDC_LEAKAGE,
        IDC_AQUIFER_FLOW,   IDC_PEAK_TIMES_UNSAT, IDC_PEAK_TIMES_COMPLIANCE,
    };
};
