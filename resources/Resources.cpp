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
        RegisterSettingsTemplates();
        RegisterSiteTemplates();
        return true;
    }();
    (void)registered;
}
