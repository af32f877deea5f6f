// The radio reply path and frequency control: reading the radio's replies into the radio state and the
// panel, and the operations that set the frequency and hold the tuning lock.
#pragma once

#include <string>

#include "platform/wintypes.h"

// ---- State ----

// Version texts shown by the about box; empty until the radio or the second receiver reports one.
extern std::string g_radioversion;
extern std::string g_rx2version;
// Peak forward power (W): raised by the power readings, held, then lowered to 0.8 of itself per reading.
extern int g_peakpower;
// S-meter of receiver B, 256 per S unit.
extern int g_smeterb;
// K2 with DSP option: 0 while the "DS" display shows something other than the DSP menu; 1 at start.
extern int g_k2displayok;
// 1 while the second receiver (RX2) of a PowerSDR-group console with g_hermes is on.
extern int rx2status;

// ---- Frequency control ----

// Sends VFO A (radio_freq) in the active family's form.
void setradiof();
// Takes a new VFO A frequency (MHz); modeflag 0 lets the band choose the mode, 100 keeps the mode.
void set_freq(double freq, int modeflag);
// Shows the new VFO A (already in radio_freq) and gets it sent.
void ApplyVFOA();
// Sets g_tuning and (re)arms TIMER_TUNING_END so that frequency echoes are ignored for timeoutMs.
void SetTuningLock(unsigned int timeoutMs);
// One knob step; record: byte 0 is 0, bytes 1-2 a signed step count (high byte first), byte 3 is 0.
void TuneStep(const BYTE* record);
void TuneVFOB(double stepHz);
void OnTuneEnteredFreq();  // WM_COMMAND ID_SET_FREQ (32000)
void rx320transfer();

// ---- Reply readers ----

// VFO A reported by a Ten-Tec-protocol radio (MHz, corrected and before the transverter correction);
// 1 when radio_freq was changed.
int ProcessVfoAReport(double freq, double uncorrected);
// Ten-Tec binary frequency records 'A' and 'B' (the letter, then 4 bytes of Hz, big-endian).
void processabbuf(const char* aslot, const char* bslot);
void ReadRx320();
void ReadRx331();
void ReadSecondK2();
