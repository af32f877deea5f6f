// The Ten-Tec and Kachina record reader and its state.
#pragma once

#include <string>

// Room of one record slot.
inline constexpr int kSlotBytes = 64;
// A carried tail longer than this is dropped.
inline constexpr int kCarryLimit = 100;

// One record received over the network, taken by the next read instead of port bytes (length 0: none).
extern char g_netrecord[256];
extern int g_netrecordlen;
// Negative answers to the Kachina's current command so far.
extern int g_kachinaretries;
// Fast knob tuning is on (until TIMER_KNOB_IDLE).
extern int g_fasttuning;
// The Kachina's last temperature report, degrees Fahrenheit.
extern int g_kachinatemp;
// A status poll (frequency records) and a mode poll of the Ten-Tec radios are in flight.
extern int g_statuspolling;
extern int g_modepolling;
// Whole S units of the last reading.
extern int g_smeterunits;

// Splits the work buffer (the carried tail followed by `fresh` new bytes, or the network record) into
// records and acts on them; returns the number of bytes now carried in `carry`. work must have room for
// the content and ten more bytes.
int ProcessTenTecBytes(char* work, int fresh, int carried, char* carry);
// The at-sign frequency record of the Omni VII.
void ProcessAtFreqRecord(const char* slot);
// The radio's status answer.
void ProcessRsMessage(const char* text);
// The version record ("VER 1300-538"): the firmware, the model and the start of initialisation.
void ProcessJupiterVersion(const char* text);
// The knob record's 16-bit step value for a sum of knob steps (one step for large sums).
long KnobStep(long sum);
