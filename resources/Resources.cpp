#include "Resources.h"

void RegisterProgramResources() {
    static const bool registered = [] {
        RegisterMainMenu();
        RegisterShellTemplates();
        RegisterResultsChartTemplates();
        RegisterStringTable();
        RegisterPlanResources();
        return true;
    }();
    (void)registered;
}
