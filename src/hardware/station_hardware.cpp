#include "hardware/station_hardware.h"

int g_ampkind = 0;
int g_wavenodepower = 0;
int g_tmate2 = 0;
int g_swr = 0;
int g_kpa500operate = 0;
std::string g_keyerversion;
int g_atwalk = 0;
char g_cwring[kCwRingBytes] = {};
BYTE g_ldgmemory[kLdgMemoryBytes] = {};
