#pragma once
// The program's resources (menus, dialog templates, string table, icon) are C++ data that
// registers itself with the windowing layer when the application object is made.

// Registers every resource once; later calls do nothing.
void RegisterProgramResources();

void RegisterMainMenu();
void RegisterShellTemplates();
void RegisterResultsChartTemplates();
void RegisterStringTable();
void RegisterPhaseResources();
void RegisterPlanResources();
void RegisterStatisticsTemplate();
void RegisterDistributionTemplate();
void RegisterJustificationTemplates();
void RegisterPhaseInputTemplates();
void RegisterTransportTemplates();
void RegisterAquiferTemplate();
void RegisterPathwayTemplates();
void RegisterPlumeTemplates();
void RegisterPrintTemplates();
void RegisterSettingsTemplates();
void RegisterSiteTemplates();

// Resource ids the program names.
inline constexpr unsigned IDR_MAINFRAME = 129;  // main menu and the frames' icon
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_RECEPTOR = 106;
inline constexpr unsigned IDD_DISTRIBUTION = 130;
inline constexpr unsigned IDD_AQUIFER = 142;
inline constexpr unsigned IDD_INVENTORY = 143;
inline constexpr unsigned IDD_GEOMETRY = 144;
inline constexpr unsigned IDD_UNSATURATED_ZONE = 147;
inline constexpr unsigned IDD_VERTICAL_PATHWAY = 148;
inline constexpr unsigned IDD_INFILTRATION = 149;
inline constexpr unsigned IDD_PHASE = 153;
inline constexpr unsigned IDD_SELECT_PHASE = 156;
inline constexpr unsigned IDD_RUN_PROGRESS = 157;
inline constexpr unsigned IDD_DISPERSION = 183;
inline constexpr unsigned IDD_RETARDATION = 185;
inline constexpr unsigned IDD_PREFERENCES = 186;
inline constexpr unsigned IDD_JUSTIFICATION = 187;
inline constexpr unsigned IDD_JUSTIFICATION_EDIT = 192;
inline constexpr unsigned IDD_PROJECT_INFO = 193;
inline constexpr unsigned IDD_TIMESLICES = 194;
inline constexpr unsigned IDD_PERIMETER = 196;
inline constexpr unsigned IDD_PRINT_VIEW = 197;
inline constexpr unsigned IDD_LANGUAGE = 208;
inline constexpr unsigned IDD_STATISTICS = 199;
inline constexpr unsigned IDD_PLUME_LEGEND = 200;
inline constexpr unsigned IDD_PRINT_RESULTS = 201;
inline constexpr unsigned IDD_PLUME = 205;
inline constexpr unsigned IDD_RESULTS_CHART = 202;
inline constexpr unsigned IDD_AXIS_RANGES = 204;

class CWnd;
// Gives a frame the program's icon (129) as its large icon.
void ApplyProgramIcon(CWnd& frame);
