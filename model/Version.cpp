#include "Version.h"

CVersion g_fileVersion;
