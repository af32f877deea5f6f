// Mode commands of every radio family and the state they leave behind.
#pragma once

#include "platform/wintypes.h"

// 1 while the mode last set is a data mode.
extern int g_digital;
// Transmit-mode code last given to a Ten-Tec-family radio.
extern char g_txmodecode;
// Receive code and transmit code last sent to a Ten-Tec-family, Kachina or RX320 radio.
extern char g_radiomode[2];
// Set for one mode command: it goes to the K3's sub receiver ("MD$").
extern BYTE g_subreceiverform;
// Synchronous AM sideband of the receivers: 0 both, 1 lower, 2 upper. The panel's SAM button steps it and
// its caption shows it.
extern int g_samsideband;
// Sets the side and counts it when it differs, so that a change and a change back between two panel
// passes still reaches the radio.
void SetSamSideband(int side);
unsigned SamSidebandChanges();
// The K3 sidetone level waits for the next CW mode.
extern int g_sidetonepending;

struct TenTecModeCodes {
    char rx;
    char tx;
};
// Receive and transmit codes of the "M" command of the Ten-Tec family for a mode pair.
TenTecModeCodes TenTecModes(char mode, char txmode);
// Detection-mode command of the RX-331 family (and the RX-340 beside an Omni VII) on the second port.
void SetBfoFromMode(char mode);
// XK2000 / EK-070 mode command; 1 for a data mode.
int SetModeXK2000(char mode);
