/*
 * Reads the system clock and holds one silent observer for the whole process, built on first use.
 */
#include "engine/RunObserver.h"

#include <ctime>

std::int64_t RunObserver::Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

RunObserver& RunObserver::Silent() {
    static RunObserver silent;
    return silent;
}
