#include "Resources.h"

void RegisterProgramResources() {
    static const bool registered = [] {
        RegisterMainMenu();
        RegisterShellTemplates();
        RegisterStringTable();
        return true;
    }();
    (void)registered;
}
