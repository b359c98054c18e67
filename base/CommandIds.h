#pragma once
// Command ids of the main menu, the plan's context menus and the frames, the statistics dialog's
// menu commands and the report's check boxes: numbers only, so that the result series table of
// the model names the commands that show a series. resources/ builds the menus and templates from
// them, the command maps route them, and tests send them. The windowing layer declares its own
// commands (ID_FILE_CLOSE, ID_FILE_PRINT_SETUP, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT,
// ID_FILE_PRINT_PREVIEW in Frame.h; ID_APP_EXIT, ID_HELP_FINDER, ID_HELP in WinTypes.h), so they are
// not repeated here.

// The menus' own names for their commands, as the message maps and templates spell them.
// NOLINTBEGIN(readability-identifier-naming)

// File.
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_SAVE_RESULTS = 32773;
inline constexpr unsigned ID_LOAD_RESULTS = 32774;
inline constexpr unsigned ID_PRINT_MODEL = 32775;
inline constexpr unsigned ID_PRINT_RESULTS = 32776;
// The recent-file list: the menu shows the first; the app routes all four.
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616;
inline constexpr unsigned ID_FILE_MRU_FILE4 = 57619;

// Edit.
inline constexpr unsigned ID_UNDO_DRAG = 57643;
inline constexpr unsigned ID_RESIZE_PERIMETER = 32777;
inline constexpr unsigned ID_LANGUAGE = 32836;

// View.
inline constexpr unsigned ID_VIEW_JUSTIFICATION = 32778;
inline constexpr unsigned ID_ZOOM_IN = 32779;
inline constexpr unsigned ID_ZOOM_OUT = 32780;
inline constexpr unsigned ID_SHOW_GRID = 32781;
inline constexpr unsigned ID_SNAP = 32782;
inline constexpr unsigned ID_ALIGN_SCALE = 32783;

// Phase.
inline constexpr unsigned ID_NEW_PHASE = 32784;
inline constexpr unsigned ID_EDIT_PHASE = 32785;
inline constexpr unsigned ID_DELETE_PHASE = 32786;
inline constexpr unsigned ID_LOCATE_PHASE = 32787;

// Receptor.
inline constexpr unsigned ID_EDIT_RECEPTOR_POINT = 32788;
inline constexpr unsigned ID_LOCATE_RECEPTOR_POINT = 32789;

// Simulate.
inline constexpr unsigned ID_CALC_HEAD = 32832;
inline constexpr unsigned ID_CALC_HYDRAULICS = 32833;
inline constexpr unsigned ID_RUN = 32790;
inline constexpr unsigned ID_CONTAMINANT_PLUMES = 32791;
inline constexpr unsigned ID_PLUME_LEGEND = 32792;
inline constexpr unsigned ID_REDRAW_PLUME = 32793;

// Results > Contaminant Concentrations.
inline constexpr unsigned ID_RESULT_SOURCE = 32794;
inline constexpr unsigned ID_RESULT_BASE_OF_UNSATURATED_ZONE = 32795;
inline constexpr unsigned ID_RESULT_BASE_OF_VERTICAL = 32796;
inline constexpr unsigned ID_RESULT_COMPLIANCE_POINT = 32797;
inline constexpr unsigned ID_RESULT_BASE_OF_LINER = 32798;
// Results > Time.
inline constexpr unsigned ID_RESULT_TIME_UNSATURATED_ZONE = 32799;
inline constexpr unsigned ID_RESULT_TIME_SATURATED_ZONE = 32835;
// Results > Hydraulics.
inline constexpr unsigned ID_RESULT_HEAD_ON_EBS = 32802;
inline constexpr unsigned ID_RESULT_LEAKAGE_EBS = 32803;
inline constexpr unsigned ID_RESULT_DILUTION = 32804;
inline constexpr unsigned ID_RESULT_LEAKAGE_FLOW = 32805;
inline constexpr unsigned ID_RESULT_MAX_HEAD = 32806;
inline constexpr unsigned ID_RESULT_TREATMENT_FLOW = 32807;
inline constexpr unsigned ID_RESULT_BREAKOUT = 32808;
// Results.
inline constexpr unsigned ID_STATISTICS = 32809;
// Results > Export.
inline constexpr unsigned ID_EXPORT_LEAKAGE_VOLUMES = 32811;
inline constexpr unsigned ID_EXPORT_CONC_LINER = 32812;
inline constexpr unsigned ID_EXPORT_CONC_UNSATURATED = 32813;
inline constexpr unsigned ID_EXPORT_CONC_VERTICAL = 32814;

// Options.
inline constexpr unsigned ID_PROJECT_INFO = 32815;
inline constexpr unsigned ID_CHOOSE_TIMESLICES = 32816;
inline constexpr unsigned ID_PREFERENCES = 32817;

// Window.
inline constexpr unsigned ID_PLAN_VIEW = 32818;
inline constexpr unsigned ID_SOURCE_VIEW = 32819;

// Help.
inline constexpr unsigned ID_HELP_INDEX = 57666;
inline constexpr unsigned ID_APP_ABOUT = 57664;

// The plan's context menus (the plan menu, the phase menu, the receptor menu).
inline constexpr unsigned ID_PLAN_ZOOM_IN = 32820;
inline constexpr unsigned ID_PLAN_ZOOM_OUT = 32821;
inline constexpr unsigned ID_PLAN_SHOW_GRID = 32822;
inline constexpr unsigned ID_PLAN_SNAP = 32823;
inline constexpr unsigned ID_PLAN_ALIGN_SCALE = 32824;
inline constexpr unsigned ID_PLAN_PLUME_LEGEND = 32825;
inline constexpr unsigned ID_PLAN_REDRAW_PLUME = 32826;
inline constexpr unsigned ID_PLAN_NEW_PHASE = 32827;
inline constexpr unsigned ID_PLAN_EDIT_RECEPTOR = 32828;
inline constexpr unsigned ID_PLAN_CONTAMINANT_PLUME = 32829;
inline constexpr unsigned ID_PLAN_DELETE_PHASE = 32830;
inline constexpr unsigned ID_PLAN_EDIT_PHASE = 32831;
// NOLINTEND(readability-identifier-naming)

// The statistics dialog's menu bar: a contaminant by its index from ID_FIRST_CONTAMINANT, then the
// quantities, each kind in its own hundred. The dialog's ids derive from it, so its code and tests
// name them as CStatisticsDlg::ID_X.
struct CStatisticsCommandIds {
    enum : unsigned {
        ID_FIRST_CONTAMINANT = 1100,
        ID_LAST_CONTAMINANT = 1199,
        ID_FIRST_CONCENTRATION = 1200,
        ID_LAST_CONCENTRATION = 1299,
        ID_FIRST_TIME_RESULT = 1300,
        ID_LAST_TIME_RESULT = 1399,
        ID_FIRST_HYDRAULICS = 1400,
        ID_LAST_HYDRAULICS = 1499,
        ID_SOURCE = 1201,
        ID_LINER_BASE = 1202,
        ID_UNSAT_BASE = 1203,
        ID_VERTICAL_BASE = 1204,
        ID_COMPLIANCE_POINT = 1205,
        ID_RECEPTOR = 1206,
        ID_TIME_UNSAT = 1301,
        ID_TIME_COMPLIANCE_POINT = 1302,
        ID_TIME_RECEPTOR = 1304,
        ID_HEAD_ON_EBS = 1401,
        ID_EBS_LEAKAGE = 1402,
        ID_DILUTION = 1403,
        ID_AQUIFER_FLOW = 1404,
        ID_MAX_HEAD = 1405,
        ID_TREATMENT_FLOW = 1406,
        ID_BREAKOUT = 1407,
    };
};

// The check boxes of the results selection for printing (IDD_PRINT_RESULTS), a result set each.
struct CPrintBoxIds {
    enum : int {
        IDC_HEAD_ON_BARRIER = 1123,
        IDC_BREAKOUT = 1124,
        IDC_TREATMENT_FLOW = 1125,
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
};
