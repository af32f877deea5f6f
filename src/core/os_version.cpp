/*
 * Defines the version flags, which stay zero until the version check.
 */
#include "core/os_version.h"

int g_winnt6 = 0;
int g_win62 = 0;
int g_winold = 0;
