/*
 * Holds the program-wide g_fileVersion, which is 0.0.0 until something assigns it.
 */
#include "model/Version.h"

CVersion g_fileVersion;
