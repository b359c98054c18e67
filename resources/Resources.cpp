#include "Resources.h"

void RegisterProgramResources() {
    static const bool registered = [] {
        RegisterMainMenu();
        RegisterShellTemplates();
        RegisterStringTable();
        RegisterPlanResources();
        return true;
    }();
    (void)registered;
}
