#pragma once
// Command ids of the main menu, the plan's context menus and the frames. Menus.cpp and
// PlanResources.cpp build the menus from them, the command maps route them, and tests send them.
// The windowing layer declares its own commands (ID_FILE_CLOSE, ID_FILE_PRINT_SETUP, ID_FILE_PRINT,
// ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW in Frame.h; ID_APP_EXIT, ID_HELP_FINDER, ID_HELP in
// WinTypes.h), so they are not repeated here.
#include "platform/WinTypes.h"

// File.
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_SAVE_RESULTS = 32773;
inline constexpr UINT ID_LOAD_RESULTS = 32774;
inline constexpr UINT ID_PRINT_MODEL = 32775;
inline constexpr UINT ID_PRINT_RESULTS = 32776;
// The recent-file list: the menu shows the first; the app routes all four.
inline constexpr UINT ID_FILE_MRU_FILE1 = 57616;
inline constexpr UINT ID_FILE_MRU_FILE4 = 57619;

// Edit.
inline constexpr UINT ID_UNDO_DRAG = 57643;
inline constexpr UINT ID_RESIZE_PERIMETER = 32777;
inline constexpr UINT ID_LANGUAGE = 32836;

// View.
inline constexpr UINT ID_VIEW_JUSTIFICATION = 32778;
inline constexpr UINT ID_ZOOM_IN = 32779;
inline constexpr UINT ID_ZOOM_OUT = 32780;
inline constexpr UINT ID_SHOW_GRID = 32781;
inline constexpr UINT ID_SNAP = 32782;
inline constexpr UINT ID_ALIGN_SCALE = 32783;

// Phase.
inline constexpr UINT ID_NEW_PHASE = 32784;
inline constexpr UINT ID_EDIT_PHASE = 32785;
inline constexpr UINT ID_DELETE_PHASE = 32786;
inline constexpr UINT ID_LOCATE_PHASE = 32787;

// Receptor.
inline constexpr UINT ID_EDIT_RECEPTOR_POINT = 32788;
inline constexpr UINT ID_LOCATE_RECEPTOR_POINT = 32789;

// Simulate.
inline constexpr UINT ID_CALC_HEAD = 32832;
inline constexpr UINT ID_CALC_HYDRAULICS = 32833;
inline constexpr UINT ID_RUN = 32790;
inline constexpr UINT ID_CONTAMINANT_PLUMES = 32791;
inline constexpr UINT ID_PLUME_LEGEND = 32792;
inline constexpr UINT ID_REDRAW_PLUME = 32793;

// Results > Contaminant Concentrations.
inline constexpr UINT ID_RESULT_SOURCE = 32794;
inline constexpr UINT ID_RESULT_BASE_OF_UNSATURATED_ZONE = 32795;
inline constexpr UINT ID_RESULT_BASE_OF_VERTICAL = 32796;
inline constexpr UINT ID_RESULT_COMPLIANCE_POINT = 32797;
inline constexpr UINT ID_RESULT_BASE_OF_LINER = 32798;
// Results > Time.
inline constexpr UINT ID_RESULT_TIME_UNSATURATED_ZONE = 32799;
inline constexpr UINT ID_RESULT_TIME_SATURATED_ZONE = 32835;
// Results > Hydraulics.
inline constexpr UINT ID_RESULT_HEAD_ON_EBS = 32802;
inline constexpr UINT ID_RESULT_LEAKAGE_EBS = 32803;
inline constexpr UINT ID_RESULT_DILUTION = 32804;
inline constexpr UINT ID_RESULT_LEAKAGE_FLOW = 32805;
inline constexpr UINT ID_RESULT_MAX_HEAD = 32806;
inline constexpr UINT ID_RESULT_TREATMENT_FLOW = 32807;
inline constexpr UINT ID_RESULT_BREAKOUT = 32808;
// Results.
inline constexpr UINT ID_STATISTICS = 32809;
// Results > Export.
inline constexpr UINT ID_EXPORT_LEAKAGE_VOLUMES = 32811;
inline constexpr UINT ID_EXPORT_CONC_LINER = 32812;
inline constexpr UINT ID_EXPORT_CONC_UNSATURATED = 32813;
inline constexpr UINT ID_EXPORT_CONC_VERTICAL = 32814;

// Options.
inline constexpr UINT ID_PROJECT_INFO = 32815;
inline constexpr UINT ID_CHOOSE_TIMESLICES = 32816;
inline constexpr UINT ID_PREFERENCES = 32817;

// Window.
inline constexpr UINT ID_PLAN_VIEW = 32818;
inline constexpr UINT ID_SOURCE_VIEW = 32819;

// Help.
inline constexpr UINT ID_HELP_INDEX = 57666;
inline constexpr UINT ID_APP_ABOUT = 57664;

// The plan's context menus (the plan menu, the phase menu, the receptor menu).
inline constexpr UINT ID_PLAN_ZOOM_IN = 32820;
inline constexpr UINT ID_PLAN_ZOOM_OUT = 32821;
inline constexpr UINT ID_PLAN_SHOW_GRID = 32822;
inline constexpr UINT ID_PLAN_SNAP = 32823;
inline constexpr UINT ID_PLAN_ALIGN_SCALE = 32824;
inline constexpr UINT ID_PLAN_PLUME_LEGEND = 32825;
inline constexpr UINT ID_PLAN_REDRAW_PLUME = 32826;
inline constexpr UINT ID_PLAN_NEW_PHASE = 32827;
inline constexpr UINT ID_PLAN_EDIT_RECEPTOR = 32828;
inline constexpr UINT ID_PLAN_CONTAMINANT_PLUME = 32829;
inline constexpr UINT ID_PLAN_DELETE_PHASE = 32830;
inline constexpr UINT ID_PLAN_EDIT_PHASE = 32831;
