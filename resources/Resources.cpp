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
        RegisterTransportTemplates();
        RegisterAquiferTemplate();
        RegisterPathwayTemplates();
        RegisterPlumeTemplates();
        return true;
    }();
    (void)registered;
}
