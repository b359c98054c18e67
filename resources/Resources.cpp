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
        RegisterJustificationTemplates();
        RegisterPlumeTemplates();
        RegisterPrintTemplates();
        return true;
    }();
    (void)registered;
}
