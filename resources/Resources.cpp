/*
 * Calls the registration function of each resource group in turn, on the first call.
 */
#include "resources/Resources.h"

void RegisterProgramResources() {
    // A function-local static is initialised once, and concurrent first callers wait for it. If a
    // registration throws, the flag stays unset and the next call runs the whole list again.
    static const bool registered = [] {
        RegisterMainMenu();
        RegisterShellTemplates();
        RegisterResultsChartTemplates();
        RegisterStringTable();
        RegisterPhaseResources();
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
        RegisterPhaseInputTemplates();
        RegisterPlumeTemplates();
        RegisterPrintTemplates();
        RegisterSettingsTemplates();
        RegisterSiteTemplates();
        return true;
    }();
    (void)registered;
}
