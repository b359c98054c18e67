/*
 * Hands the windowing layer one table that pairs each string id with its English text.
 */
#include "platform/WinApp.h"
#include "resources/Resources.h"
#include "resources/StringIds.h"

void RegisterStringTable() {
    // The type names follow the order of their ids, 61446 to 61455 without a gap.
    RegisterResourceStrings({
        {AFX_IDS_APP_TITLE, "Kelmora"},
        // The distribution dialog's type list.
        {IDS_UNIFORM, "Uniform"},
        {IDS_EXPONENTIAL, "Exponential"},
        {IDS_SINGLE, "Single"},
        {IDS_LOG_UNIFORM, "Log Uniform"},
        {IDS_TRIANGULAR, "Triangular"},
        {IDS_LOG_TRIANGULAR, "Log Triangular"},
        {IDS_NORMAL, "Normal"},
        {IDS_LOG_NORMAL, "Log Normal"},
        {IDS_POISSON, "Poisson"},
        {IDS_BINOMIAL, "Binomial"},
    });
}
