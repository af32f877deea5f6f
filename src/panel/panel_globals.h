// Program-wide state that the front panel reads and writes and that no other folder declares yet.
// Each is defined once, in panel_state.cpp.
#pragma once

#include <string>

#include "platform/gdi.h"
#include "shared/radio_state.h"

// ---- Change notice and tuning lock ----
extern int g_blockswl;     // the reply path is updating the panel itself
extern int g_swltuning;    // a panel change asks for the tuning lock when it is applied
extern int g_swlpollhold;  // PowerSDR group: status polls that leave out the panel's state
extern int g_txmeter;      // transmit meter reading: 1 forward, 2 reflected, 3 SWR

// ---- Colours, cursor and focus ----
extern int g_vfoacolor;     // VFO A shown in the transmit colour
extern int g_vfobcolor;     // VFO B shown in the transmit colour
extern int g_wheelcontrol;  // id of the control the mouse wheel moves; 0 none
extern int g_keying;        // the CW keyboard is sending
extern int g_vexascstate;   // radio and sound-card link state shown by label 2496
extern int g_inportread;    // a radio-port read is in progress
extern int g_infilecheck;   // a file exchange with another program is in progress

// ---- Guard and tooltips ----
extern int g_kachinaready;  // the Kachina initialisation has completed
extern int g_freqlock;      // frequency lock of the "LOCK" button
extern int g_tooltips;      // "TOOLTIP": tooltips on

// ---- Settings the arrangement reads ----
extern std::string g_usernames[10];  // "user 1" .. "user 10"
extern std::string g_cwtags[5];      // "CW TAG1" .. "CW TAG5"
extern std::string g_usermtonly[3];  // "User 1 MT Only" .. "User 3 MT Only"
extern int g_pbtscale;               // "PBT_SCALE"
extern int g_ritscale;               // "RIT_SCALE"
extern int g_volumeb;                // VFO B volume
extern int g_samsubmode;             // RX-340/RX350 synchronous AM side: 0 both, 1 lower, 2 upper

// ---- Written by the panel's creation ----
extern int g_nbmax;       // upper end of the noise-blanker slider 1539
extern int g_pbtlimit;    // upper end of the PBT drag bar
extern int g_panlinkrx2;  // a panadapter link turned a single-receiver face into a two-receiver face
extern int g_manualmode;  // direct frequency entry from the keypad

// ---- Read by the readouts and indicators ----
extern int g_keyentrya;  // a frequency is being typed into the VFO A digit boxes
extern int g_keyentryb;  // a frequency is being typed into the VFO B digit boxes
extern int g_notchmode;  // the PBT drag bar shows the notch offset
extern int g_nbview;     // what the NB slider shows: 0 squelch, 1 "NB", 2 "NB2", 3 "SNB"
extern int g_kwmeter;    // the meter-select button reads "SwrM" (K4)

// ---- Fonts of the radio window (made by the main window; MakePanelFonts makes them from the heights) ----
extern CFont g_smallfont, g_microfont, g_vfofont, g_subvfofont, g_labelfont, g_callfont, g_dfbfont;
// Makes the seven fonts above from the [RADIO WINDOW] heights; a font already made is kept.
void MakePanelFonts();
