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
        RegisterLinerTemplates();
        RegisterBarrierTemplates();
        RegisterBarrierBitmaps();
        RegisterJustificationTemplates();
        RegisterTransportTemplates();
        RegisterAquiferTemplate();
        RegisterPathwayTemplates();
        RegisterPlumeTemplates();
        return true;
    }();
    (void)registered;
}
