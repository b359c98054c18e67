#include "Resources.h"
#include "WinApp.h"

void RegisterStringTable() {
    RegisterResourceStrings({
        {57344, "Kelmora"},
        // The distribution dialog's type list.
        {61446, "Uniform"},
        {61447, "Exponential"},
        {61448, "Single"},
        {61449, "Log Uniform"},
        {61450, "Triangular"},
        {61451, "Log Triangular"},
        {61452, "Normal"},
        {61453, "Log Normal"},
        {61454, "Poisson"},
        {61455, "Binomial"},
    });
}
