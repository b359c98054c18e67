#pragma once
// The command ids, as the menus, command maps and tests use them; the numbers are in
// base/CommandIds.h, where the model's result series table sees them too.
#include "base/CommandIds.h"
#include "platform/WinTypes.h"
