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
extern int g_alincodxr8;                      // the RX-320 mode drives the Alinco DX-R8 variant
