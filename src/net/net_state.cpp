/*
 * Gives the shared network-radio state its start values, with VFO A on slice 0 and VFO B on slice
 * 1.
 */
#include "net/net_radios.h"

std::string g_soundversion;
int g_bandmeffa[NUM_BANDS] = {};
int g_vfobpowerforced = 0;
int g_newflexvfo = 0;
int g_newflexslice = 0;
int g_vexaslicea = 0;
int g_vexasliceb = 1;
int g_MonPreAmpState = 0;
int g_remotelogon = 0;
int g_remotelogoff = 0;
int g_remotesessionover = 0;
