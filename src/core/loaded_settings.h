// Settings of the load chain that the control widgets read. Each keeps its value from the settings file
// ([OPERATING STATUS] unless noted); the defaults below hold until the file is read.
#pragma once

#include <string>

extern std::string g_rttylabel;   // "RTTY LABEL": caption of the first data mode, default "FT8 "
extern std::string g_rttylabel2;  // "RTTY LABEL2": caption of the second data mode, default "RTTY"
extern double g_stepb;            // "STEPB": VFO B tuning step, Hz
// "STEP1" to "STEP6": the six step presets, Hz (defaults 1, 10, 100, 1000, 5000, 10000).
extern int g_step1, g_step2, g_step3, g_step4, g_step5, g_step6;
extern int g_k2fourfilters;        // "K2 4 FILTERS": numbered filter positions instead of the filter table
extern int g_leftrighttuningknob;  // "Left-Right Tuning Knob": left button turns down, right button up
extern int g_tmate2peak;           // "TMATE2 PEAK": the Tmate2 S-meter shows the peak
extern std::string g_rx320transferfile;  // "RX320 TRANSFER FILE": empty when none is named

// Receiver values put into the front panel at start.
extern int g_rfgain;            // "RF GAIN"
extern int g_noisesetting;      // "NOISE SETTING"
extern int g_ritstatus;         // "RIT STATUS"
extern int pbtactive;           // "PBT STATUS"
extern int g_sqlstatus;         // "SQL STATUS"
extern int g_rx331semibreakin;  // "RX331 SEMIBREAKIN"
// Devices opened at start.
extern int g_bandoutputmode;    // mode of the parallel-port band outputs (enabled by g_paralleloutputs)
extern int g_tvnport;           // "TVNPORT"
extern int g_ppkeying;          // "PP KEYING"
extern int g_rx320duringsweep;  // "RX320 DURING SWEEP" ([PREFERENCE])
extern int g_keyerstate;        // "KEYER STATE"
extern int g_4o3arg;            // "4O3A RG": 0 serial rotator, 1 Rotator Genius over the network
extern int g_m2rotorbaud;       // "M2 ROTOR BAUD"
extern int g_alpha87abaud;      // "ALPHA 87A BAUD" ([INTERFACE])
extern int g_kpa500baud;        // "KPA500 BAUD" ([INTERFACE])
extern int g_acombaud;          // "ACOM BAUD" ([INTERFACE])
extern int g_alincobaudrate;    // "ALINCO BAUD RATE" ([INTERFACE])
extern int g_psdrcatbaud;       // serial rate of the PowerSDR CAT port
extern std::string g_autoprogramstart;        // "AUTO PROGRAM START": empty when none
extern std::string g_autoprogramstartfolder;  // "AUTO PROGRAM START FOLDER"
extern int g_alincodxr8;

// Read by the main loop's periodic branches.
extern int g_thplog;               // "THP LOG": the first logging-program port is read
extern int g_tentecfileinterface;  // "Ten-Tec File Interface"
extern int g_cwid;                 // "CWID": the ID reminder sends the CW identification
extern int g_idtimer;              // "ID TIMER": ten-second steps between ID reminders, default 58
extern std::string g_callsign;     // "CALLSIGN"
extern int g_event;                // "EVENT": timed events are checked
extern int g_logs;                 // "LOGS": the S-meter file is written
extern int g_quietscreen;          // "QUIET SCREEN": the panel clocks stay still
extern int g_pcutc;                // "PC_UTC": the PC clock keeps UTC
extern int g_autodst;              // "AUTO DST"
extern int g_utchourcorrection;    // "UTC_HOUR_CORRECTION"
extern int g_utcminutecorrection;  // "UTC_MINUTE_CORRECTION"
extern int g_local24hour;          // "LOCAL 24 HOUR" ([PREFERENCE])
extern int g_twometerf6000rxant;   // "TWO METER F6000 RXANT"
extern int g_fscandwell;           // "FSCAN DWELL MSECS", default 1000
extern int g_zelto;                // "ZELTO": paced CAT
extern int g_ripok;                // "RIP OK"
extern int g_rx331delay;  // "RX331 DELAY", default 400                      // the RX-320 mode drives the
                          // Alinco DX-R8 variant
