#include "Resources.h"

void RegisterProgramResources() {
    static const bool registered = [] {
        RegisterMainMenu();
        RegisterShellTemplates();
        RegisterResultsChartTemplates();
        RegisterStringTable();
        return true;
    }();
    (void)registered;
}
