// Split and VFO B state of the command path.
#pragma once

// The transmit dial frequency chosen by the last transmit-frequency pass, MHz.
extern double g_txfreq;
// The mode at the last split command of a ';' radio.
extern char g_txsplitmode;
// The VFO B receiver receives on its own VFO A (a second K2).
extern int g_rxvfoa2;
// The Argonaut V is being sent its split transmit record: its VFO B reports are taken as in dual receive.
extern int g_argosplitactive;
// The transmit dial frequency of the previous pass (0 at start: the first pass neither warns nor limits).
extern double g_lasttxdial;
// Transmit goes through a transverter or the 6 m / 2 m converter, and 255 over its power limit.
extern int g_xvtxactive;
extern double g_xvpowerscale;
// The offset the last pass took off the transmit frequency for a transverter or the 6 m / 2 m converter
// (MHz, negative when it was added), and whether one applied: the radio's VFO B reports add it back.
extern double g_txxvcorr;
extern int g_txxvapplied;

// VFO B mode: the sub receiver, VFO B of the main radio or the second receiver.
void SetModeVFOB(char mode, char txmode);
// The last VFO B record sent to an Omni VII; zeros send the next one again.
extern char g_lastomnib[6];
// The last transmit value sent: the Kachina's tuning word in split, the XK2000's frequency (MHz).
extern double g_lasttxfreq;
