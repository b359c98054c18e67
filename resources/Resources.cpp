#include "Resources.h"

void RegisterProgramResources() {
    static const bool registered = [] {
        RegisterMainMenu();
        RegisterShellTemplates();
        RegisterResultsChartTemplates();
        RegisterStringTable();
        RegisterPlanResources();
        RegisterStatisticsTemplate();
        RegisterDistributionTemplate();
        RegisterDrainageTemplates();
        RegisterJustificationTemplates();
        RegisterPlumeTemplates();
        return true;
    }();
    (void)registered;
}
