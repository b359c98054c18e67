#include "Resources.h"

void RegisterProgramResources() {
    static const bool registered = [] {
        RegisterMainMenu();
        RegisterShellTemplates();
        RegisterResultsChartTemplates();
        RegisterStringTable();
        RegisterPlanResources();
        RegisterStatisticsTemplate();
        RegisterPlumeTemplates();
        RegisterPrintTemplates();
        return true;
    }();
    (void)registered;
}
