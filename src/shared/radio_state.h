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
// Tuning marker: 0 idle, 1 the program tunes and radio echoes are ignored, -1 a front-panel change is
// pending, -2 the panel's own controls are tuning.
extern int g_tuning;
extern double g_step;  // VFO A tuning step, Hz

extern int g_rxant;          // receive antenna of the network radios ("FLEX RECEIVE ANTENNA")
extern int g_rfgainb;        // RF gain of receiver B ("RF GAIN VFOB")
extern int g_radioanswered;  // the radio has answered since start (or "TEST" is set)

// Radio model selection: decided once at start, never recomputed while the program runs.
// g_k2 is the family code: 0 none (Ten-Tec and receivers), 1 K2, 20 TS-850, 30 TS-950, 40 TS-570D,
// 50 TS-870S, 60 TS-570S, 70 TS-480/590/890/990 and Expert, 75 PowerSDR/ANAN/Flex 6000/SunSDR,
// 80 Yaesu and TS-480HX, 90 TS-2000 and SDRConsole, 100 K3/KX2/KX3, 110 K3 dual and K4.
extern int g_k2;
extern int g_yaesu;      // Yaesu kind: 10 FT-450, 20 FT-950 group, 30 FT-2000, 40 FT-2000D, 50 FT-5000, 60
                         // FT-9000/FTdx-101, 70 FT-9000MP
extern int g_yaesu20;    // within g_yaesu 20: 0 FT-950, 1 FT-3000, 2 FT-1200, 3 FT-991/FT-891/FTdx-10/FT-710
extern int g_kenwood70;  // within g_k2 70: 1 TS-590S, 2 TS-990S, 3 TS-890S
extern int g_kx;         // within g_k2 100: 1 KX3, 2 KX2
extern int g_ftdx101;    // 1 FTdx-101D, 2 FTdx-101MP
extern int g_ft891;
extern int g_ftdx10;
extern int g_ft710;
extern int g_k4;
extern int
    g_slicemode;  // within g_k2 75: 0 PowerSDR/ANAN, 1 with RX2, 3 Flex 6000 or TCI (above 1: network API)
extern int g_expert;  // Expert SDR on the Kenwood command set
extern int g_sunsdr;  // Expert SunSDR over TCI
extern int g_sdrconsole;
extern int g_hermes;     // ANAN kind with g_k2 75: 1 ANAN, 2 Thetis
extern int g_pwrsdrrx2;  // "POWERSDR" with g_k2 75
extern int g_75init;
extern int g_chan60mem;  // the radio selects 60 m channels by its own memory-channel command
extern int g_talvane;    // "TALVANE": the radio is the Ten-Tec Talvane
extern int g_newjup;     // "NEWJUP"
extern int g_tentec;     // 1 RX-350, 2 Jupiter or Omni VII front panel, 3 Argonaut V
extern int g_rx320;
extern int g_omni7;
extern int g_omni7fp;  // Omni VII in the Jupiter logging (front-panel) mode
extern int g_kachina;
extern int g_xk2000;     // 2 EK-890, other non-zero XK2000
extern int g_rx340only;  // a receiver-only radio (RX-331, RX-340 or RX-400) is the main radio
extern int g_rx340;      // 1 RX-340, 2 RX-400
extern int rx331dir;     // the RX-331 family is driven directly
extern int g_rx330;
extern int g_rx2type;    // second receiver: 0 none, 1 RX-320/RX-340, 2 second Talvane, 3 RX-350, 4 K2
extern int g_rx2rx340;   // the second receiver is an RX-340
extern int g_expertrx2;  // an Expert SDR second-receiver port is named
extern int g_alinco2;    // Alinco receiver port: 1, or 2 for the DJ-X11
extern int g_internaltuner;
extern int g_jupstart;                // take the radio's own state at start: Jupiter/Talvane family
extern int g_omni7start;              // ... the Omni VII
extern int g_flexstart;               // ... the network radios
extern std::string g_radioname;       // display name of the radio, shown in the window title
extern int g_panelxoff;               // front-panel design offset added to every x of its layout
extern std::string g_bccaptions[12];  // captions of the broadcast-band buttons (at most 9 characters)

// Remote base.
extern int g_operatorclient;  // this program is an operator client
extern int g_radioserver;     // this program is the radio server
extern int g_multiclient;     // several clients may log on ("MULTI CLIENT")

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
