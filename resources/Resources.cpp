#include "Resources.h"

void RegisterProgramResources() {
    static const bool registered = [] {
        RegisterMainMenu();
        RegisterShellTemplates();
        RegisterResultsChartTemplates();
        RegisterStringTable();
        RegisterPhaseResources();
        RegisterPlanResources();
        RegisterStatisticsTemplate();
        RegisterPlumeTemplates();
        return true;
    }();
    (void)registered;
}
