// Settings of the load chain that the control widgets read. Each keeps its value from the settings file
// ([OPERATING STATUS] unless noted); the defaults below hold until the file is read.
#pragma once

#include <string>

#include "core/oper_settings.h"

extern std::string g_rttylabel;   // "RTTY LABEL": caption of the first data mode, default "FT8 "
extern std::string g_rttylabel2;  // "RTTY LABEL2": caption of the second data mode, default "RTTY"
extern double g_stepb;            // "STEPB": VFO B tuning step, Hz
// "STEP1" to "STEP6": the six step presets, Hz (defaults 1, 10, 100, 1000, 5000, 10000).
extern int g_step1, g_step2, g_step3, g_step4, g_step5, g_step6;
extern int g_k2fourfilters;        // "K2 4 FILTERS": numbered filter positions instead of the filter table
extern int g_leftrighttuningknob;  // "Left-Right Tuning Knob": left button turns down, right button up
extern int g_tmate2peak;           // "TMATE2 PEAK": the Tmate2 S-meter shows the peak
extern std::string g_radionamesetting;   // "RADIONAME": the operator's own name for the radio
extern std::string g_rx320transferfile;  // "RX320 TRANSFER FILE": empty when none is named

// Receiver values put into the front panel at start.
extern int pbtactive;  // "PBT STATUS"
// Devices opened at start.
extern int g_bandoutputmode;  // mode of the parallel-port band outputs (enabled by g_paralleloutputs)
extern int g_psdrcatbaud;     // serial rate of the PowerSDR CAT port
