// Receiver controls to the radio: antennas, AGC, the transmit monitor, noise reduction, notch, blankers,
// squelch, preamplifier and attenuator, and the state those builders keep of what the radio was last told.
#pragma once

#include <string>

// ---- Antennas ----
extern int g_subant;    // K4 sub receiver: bits 0-6 the antenna character, bit 7 its receive antenna
extern int g_rxant_on;  // receive antenna on (Kenwood and K3 families)
extern int g_yrxant;    // Yaesu main receiver: receive antenna on, as last commanded
extern int g_yrx2ant;   // Yaesu sub receiver: the same
// TS-990S: main and sub antenna and receive-antenna characters last sent or reported.
extern int g_ts990_ant, g_ts990_rxant, g_ts990_subant, g_ts990_subrxant;

// ---- AGC ----
// Caption of the VFO B AGC selection ("Off B", "Slow B" ...; empty when the radio has none for it).
extern std::string g_agcbcaption;

// ---- Blankers, notch, preamplifier ----
extern int& g_attn;       // attenuator step 0..3 of VFO A: the "ATTN" setting itself
extern int g_lastnbsent;  // blanker level and second level last given to the radio
extern int g_lastnb2sent;
extern int g_k2nbskip;        // K2 blanker replies still to ignore (the echoes of the taps sent)
extern int g_k2nb;            // K2 blanker level as last reported: 0, 1, 2
extern int g_k2nbhold;        // K2 blanker's second switch as last reported
extern int g_ft450_rfsql;     // the FT-450's RF/SQL knob is set to RF gain
extern int g_preampreported;  // Omni VII preamplifier as last reported
extern int
    g_subpreattn;  // K3 sub receiver preamplifier/attenuator state: 0 off, 1 preamp, 2 attn, 3 preamp 2
extern int g_yaesunotchon;  // Yaesu manual notch: on-state and offset last sent
extern int g_yaesunotchset;
// The RX-400's squelch threshold on its signal-strength scale: 8 x the squelch step last sent.
extern int g_squelchthreshold;

// The transmit-monitor level (0..255).
void SetMonitor(int level);
// Omni VII TRIP gain.
void SetTripGain();
