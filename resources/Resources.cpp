#include "Resources.h"

void RegisterProgramResources() {
    static const bool registered = [] {
        RegisterMainMenu();
        RegisterShellTemplates();
        RegisterStringTable();
        RegisterStatisticsTemplate();
        RegisterPlumeTemplates();
        return true;
    }();
    (void)registered;
}
