#pragma once
// Control ids of the results selection for printing (PrintTemplates.cpp); the print view's form
// has no controls. The dialog class derives from the struct, so its code and tests name them as
// CPrintResultsDlg::IDC_X.
#include "base/CommandIds.h"

// Controls of the results selection (IDD_PRINT_RESULTS): a check box per result set, whose ids
// are in base/CommandIds.h for the result series table.
struct CPrintResultsIds : CPrintBoxIds {
    enum : int {
        ID_CLEAR_ALL = 1171,
        ID_SELECT_ALL = 1412,
    };
    // The check boxes from the top.
    static constexpr int kBoxIds[13] = {
        IDC_SOURCE,
        IDC_LINER_BASE,
        IDC_UNSAT_BASE,
        IDC_VERTICAL_BASE,
        IDC_PHASE_POINTS,
        IDC_COMPLIANCE_POINT,
        IDC_TREATMENT_FLOW,
        IDC_HEAD_ON_BARRIER,
        IDC_BREAKOUT,
        IDC_LEAKAGE,
        IDC_AQUIFER_FLOW,
        IDC_PEAK_TIMES_UNSAT,
        IDC_PEAK_TIMES_COMPLIANCE,
    };
};
