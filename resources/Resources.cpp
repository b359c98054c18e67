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
        RegisterPhaseInputTemplates();
        RegisterTransportTemplates();
        RegisterAquiferTemplate();
        RegisterPathwayTemplates();
        RegisterPlumeTemplates();
        RegisterPrintTemplates();
        RegisterSettingsTemplates();
        RegisterSiteTemplates();
        return true;
    }();
    (void)registered;
}
