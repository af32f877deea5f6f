/*
 * Holds the single definitions of state that the hardware sources share through the header's
 * extern declarations: port handles, line settings, device flags, the keyer ring and the tuner
 * image.
 */
#include "hardware/station_hardware.h"

#include "links/outside_links.h"

int g_amp_type = 0;
int g_fasttuning = 0;
int g_tmate2 = 0;
int g_swr = 0;
std::string g_keyerversion;
char g_cwring[kCwRingBytes] = {};
BYTE g_ldgmemory[kLdgMemoryBytes] = {};

// Closed is INVALID_HANDLE_VALUE, not null, because the rotor code compares with that value before
// it reads or writes.
HANDLE RotoridCommDev = INVALID_HANDLE_VALUE, LPRotoridCommDev = INVALID_HANDLE_VALUE,
       AmpidCommDev = INVALID_HANDLE_VALUE, AcomidCommDev = INVALID_HANDLE_VALUE,
       AlincoidCommDev = INVALID_HANDLE_VALUE, TX500idCommDev = INVALID_HANDLE_VALUE,
       PW1idCommDev = INVALID_HANDLE_VALUE, PSDRidCommDev = INVALID_HANDLE_VALUE,
       K3PassidCommDev = INVALID_HANDLE_VALUE;
HANDLE K1ELidCommDev = INVALID_HANDLE_VALUE, FlexKnobidCommDev = INVALID_HANDLE_VALUE,
       LDGidCommDev = INVALID_HANDLE_VALUE, PMidCommDev = INVALID_HANDLE_VALUE,
       KnobidCommDev = INVALID_HANDLE_VALUE, LDG6idCommDev = INVALID_HANDLE_VALUE;
// These definitions need the complete PortSettingsRecord, which the header only declares.
PortSettingsRecord g_rotorportsettings, g_lprotorportsettings, g_ampportsettings, g_acomportsettings,
    g_alinco2portsettings, g_tx500portsettings, g_pw1portsettings, g_psdrportsettings, g_k3passportsettings;
int g_porttalk = 0;
