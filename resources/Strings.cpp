#include "Resources.h"
#include "WinApp.h"

void RegisterStringTable() {
    RegisterResourceStrings({
        {57344, "Kelmora"},
    });
}
