// Program-wide radio and station state. There is no state object: every subsystem reads and writes these
// on the UI thread; the settings store loads most of them at start and saves them at exit.
#pragma once

#include <string>

// Mode characters.
inline constexpr char MODE_AM = '0';
inline constexpr char MODE_USB = '1';
inline constexpr char MODE_LSB = '2';
inline constexpr char MODE_CW = '3';
inline constexpr char MODE_FM = '4';
inline constexpr char MODE_RTTY = '5';
inline constexpr char MODE_SAM = '6';
inline constexpr char MODE_RTTYR = '7';
inline constexpr char MODE_RTTY2 = '8';
inline constexpr char MODE_RTTY2R = '9';
inline constexpr char MODE_CWR = ':';
inline constexpr char MODE_UNSET = 'c';

inline constexpr int NUM_BANDS = 43;

extern double radio_freq;      // VFO A, MHz
extern double OPP_radio_freq;  // VFO B, MHz
extern char g_mode;            // VFO A mode character
extern char g_modeb;           // VFO B mode character
extern int g_ritfreq;          // RIT/XIT offset, Hz
extern int g_split;
extern int g_current_band;

// Radio model selection.
extern int g_k2;
extern int g_kachina;
extern int g_rx2type;    // second receiver: 0 none, 1 RX-320/RX-340, 2 second Talvane, 3 RX-350, 4 K2
extern int g_rx2rx340;   // the second receiver is an RX-340

// One user transverter ("TV1" to "TV5").
struct UserTransverter {
    int enabled = 0;
    double offset = 0;  // MHz, derived
    double lower = 0;   // MHz
    double upper = 0;   // MHz
    double marker = 0;  // MHz
    int power = 255;    // 255 = leave the power unchanged
    double ifreq = 0;   // radio frequency of the lower limit, MHz
    int crystal = 0;    // crystal correction, Hz
    int f6000txout = 0;
    int f6000rxant = 0;
    std::string label;  // button text, at most 4 characters shown
};
// Records 1 to 5 are used; record 0 is unused so that the numbering reads as the operator's.
extern UserTransverter g_usertransverters[6];
