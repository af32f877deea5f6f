// The load chain's later stages and the values it derives. GetOperAccessories, GetOper and SaveOper are
// declared in main_win.h.
#pragma once

#include <string>

void GetOper2(const std::string& path);
void GetOper3(const std::string& path);
void GetOper4(const std::string& path);
void SaveOper2();
void SaveOper3(const std::string& path);
// Writes "MEMORY CRASH" straight into the settings file of the working directory.
void SetMemoryCrash(int n);

extern int nat6;                 // the radio covers 6 m itself
extern double g_sixmeteroffset;  // built-in 6 m transverter offset, MHz
extern double g_twometeroffset;  // built-in 2 m transverter offset, MHz
extern int g_memcrashwritten;    // a memory-file dialog marked the settings file this run
extern int g_tvlimitsread[6];    // user transverter k was configured by the file (its keys were read)
extern int g_kachinanotchwidth;  // the Kachina notch width
extern int g_settingsloaded;     // GetOper has run: the exit save has a start folder and a cache
extern int g_scanincrementhz;    // frequency-scan step, Hz ("FSCAN INCR" kHz, else "FSCAN INCR HZ")
extern int g_scandwellms;        // frequency-scan dwell, ms ("FSCAN DWELL" s, else "FSCAN DWELL MSECS")
