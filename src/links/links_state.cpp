/*
 * Holds link state shared by the port code; both sets of handles start out closed.
 */
#include "links/outside_links.h"

int activeTHP = 0;
HANDLE EmulidCommDev = INVALID_HANDLE_VALUE;
// Every element is spelled out because an omitted one would be null, not INVALID_HANDLE_VALUE.
HANDLE THPidCommDev[kThpPorts + 1] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE,
                                      INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE,
                                      INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
int g_expertamppc = 0;
