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
        RegisterDistributionTemplate();
        RegisterJustificationTemplates();
        RegisterPlumeTemplates();
        return true;
    }();
    (void)registered;
}
