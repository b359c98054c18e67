#include "RunObserver.h"

RunObserver& RunObserver::Silent() {
    static RunObserver silent;
    return silent;
}
