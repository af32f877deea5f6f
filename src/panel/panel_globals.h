// Program-wide state that the front panel reads and writes and that no other folder declares yet.
// Each is defined once, in panel_state.cpp.
#pragma once

#include <string>

#include "platform/gdi.h"
#include "shared/radio_state.h"

// ---- Change notice and tuning lock ----
extern int g_blockswl;     // the reply path is updating the panel itself
extern int g_swltuning;    // a panel change asks for the tuning lock when it is applied
extern int g_txmeter;      // transmit meter reading: 1 forward, 2 reflected, 3 SWR

// ---- Colours, cursor and focus ----
extern int g_vfoacolor;     // VFO A shown in the transmit colour
extern int g_vfobcolor;     // VFO B shown in the transmit colour
extern int g_wheelcontrol;  // id of the control the mouse wheel moves; 0 none
extern int g_keying;        // the CW keyboard is sending
extern int g_vexascstate;   // radio and sound-card link state shown by label 2496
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

// ---- Written by the panel's creation ----
extern int g_nbmax;       // upper end of the noise-blanker slider 1539
extern int g_pbtlimit;    // upper end of the PBT drag bar
extern int g_panlinkrx2;  // a panadapter link turned a single-receiver face into a two-receiver face
extern int g_manualmode;  // direct frequency entry from the keypad

// ---- Read by the readouts and indicators ----
extern int g_keyentrya;           // a frequency is being typed into the VFO A digit boxes
extern int g_keyentryb;           // a frequency is being typed into the VFO B digit boxes
extern int g_notchmode;           // the PBT drag bar shows the notch offset
extern int g_nbview;              // what the NB slider shows: 0 squelch, 1 "NB", 2 "NB2", 3 "SNB"
extern int g_kwmeter;             // the meter-select button reads "SwrM" (K4)
void ShowStepCaptions();          // the six step buttons take "STEP1" ... "STEP6"
void ShowMonitorPreampOnPanel();  // the monitor's preamp indicator

// ---- Fonts of the radio window (made by the main window; MakePanelFonts makes them from the heights) ----
extern CFont g_smallfont, g_microfont, g_vfofont, g_subvfofont, g_labelfont, g_callfont, g_dfbfont;
// Makes the seven fonts above from the [RADIO WINDOW] heights; a font already made is kept.
void MakePanelFonts();

// ---- Requests the panel leaves for the main window's SwlChange (it clears each when applied) ----
extern int g_bandchanged;   // a band recall: send VFO A at once and the mode again
extern int g_knobhold;      // knob tuning waits until the band change is applied
extern int g_antchanged;    // send the antenna
extern int g_powerchanged;  // send the transmit power
extern int g_smainchanged;  // send the "S Main"/"S Aux" selection
extern int g_keycode;       // a key of the radio's own panel to press (with g_tuning -2)
extern int g_skipreadback;  // the next change needs no read-back poll
extern int g_lastmodeb;     // VFO B mode last sent; 0 sends it again
extern int g_lastfilterb;   // VFO B filter last sent; 0 sends it again
extern int g_tunerstate;    // tuner state shared with the tune cycle

// ---- Band-stack register ----
extern int g_noupdate;       // SaveBandOfFrequency only finds the band
extern int g_bandchanging;   // a band recall is running (the mode setters keep the recalled filter)
extern int g_bandpowerbusy;  // a band recall is setting the power
extern int g_chan60dir;      // direction of the next 60 m channel step: 1 down, 0 up, 2 stay
extern int g_chan60chan;     // present 60 m channel 0..4
extern int g_chan60num;      // the channel the radio's own memory command selects
extern int& m_PreAmpState;   // receiver A preamplifier step ("PREAMP", loaded as g_preampstate)
extern const double kChannels60m[5];

// ---- Filters ----
extern int g_pendingpbt;   // PBT offset the next SetFilterIndex applies; 3000 or more = none
extern int g_panelfilter;  // the filter ID_FILTER_UPDATE shows

// ---- Modes ----
extern int g_tempmode;       // a temporary retune runs
extern int g_isb;            // an ISB mode is selected
extern int g_exactdatamode;  // the data buttons select exactly their first mode
extern int g_c4fm;           // FM is the digital C4FM variant
extern int g_voxhold;        // VOX is left alone by the CW setters
extern int g_pbtreset;       // the next mode change clears the PBT offset

// ---- Tuning ----
extern int g_oppvf;           // VFO B may be tuned (its lock state)
extern int g_swaplockhold;    // the exchange leaves the lock states alone
extern int g_revheld;         // "REV" is held
extern int g_diversity;       // diversity receive is on: VFO B follows VFO A
extern int g_newslicesaved;   // "NEW SLICE TO A" kept while split is on
extern int g_entrykhz;        // the entry ends with "KHZ"
extern int g_entrybanner;     // the direct-entry banner is wanted
extern double g_enteredfreq;  // MHz, the typed frequency the main window tunes
extern int g_knobfn;          // what the knob's auxiliary function adjusts
extern int g_knobsteps;       // steps handed to the knob functions (signed)
extern int g_knobmulti;       // large RIT steps are multiplied by g_knobsteps
extern int g_knobdiv;         // divider of small RIT steps, at least 1
extern int g_knobtimer;       // knob steps wait for the main window's timer
extern int g_knobabs;         // the knob reports an absolute position
extern int g_knobabspos;      // 0..127, 64 centre
extern int g_flexlock;        // slice lock of a Flex 6000

// ---- Receiver conditioning ----
extern int g_anfon;      // manual notch on (radios whose notch shares the PBT scale)
extern int g_notchhold;  // K3 displays left before its notch, NR and sub receiver are read again
extern int g_attnb;      // TS-990S receiver B attenuator step 0..3
extern int g_preampb;    // TS-990S receiver B preamplifier 0/1
extern int g_wnblevel;   // wide noise-blanker level (low byte)
extern int g_ifnbin;     // the IF noise blanker's "IN" state

// ---- Function buttons ----
extern int g_panelptt;              // PTT requested by the toggle PTT button
extern int g_monitorcopy;           // copy of the monitor state
extern int g_semichanged;           // the break-in button changed "SEMI STATE"
extern int g_vfobnudge;             // K3 family: pending one-step VFO B move, +1 up or -1 down
extern int g_bfodefault;            // the "Default" BFO button is lit
extern int g_keyerspeedchanged;     // send the keyer speed
extern int g_k2nbpending;           // K2: the blanker level waits for the main window's timer
extern int g_tuneactive;            // the internal tuner's cycle runs
extern int g_tunecount;             // the tune cycle's starting code
extern int g_txfinescale;           // the power slider's fine scale ("tx")
extern int g_volumediff;            // "VOLUME DIFF"
extern int g_notchslider;           // manual notch frequency slider
extern int g_micselect;             // microphone choice 0..2
extern std::string g_slicerequest;  // "VFOA=A" .. "VFOB=H"

// ---- Antennas and tuner ----
extern int g_antstep;      // step of the antenna command sequence, 0 sends it in full
extern int g_k4r2ant;      // K4 receiver-2 antenna character, bit 0x80 its receive antenna
extern int g_r2ant;        // FTdx-101 receiver-2 antenna character
extern int g_k3rxant;      // K3 receive-antenna switch requested
extern int g_rx2request;   // the RX2 button was pressed
extern int g_pwrrequest;   // the PWR button was pressed
extern int g_rsok;         // requested "RS OK" state
extern int g_tunerbypass;  // the tuner is bypassed
extern int g_tunerhiz;     // the tuner's high-impedance side is chosen
extern int g_tuneant4;     // the tune cycle of "INTERNAL TUNER" 4 switches antennas
extern int g_savedpower;   // the power before a tune cycle
extern int g_amtnactive;   // the amplifier tune cycle runs
