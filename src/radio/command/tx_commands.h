// Transmit-side settings sent to the radio: VOX, break-in, keyer, microphone, speech processor, transmit
// enable, and the small receive and transmit setting records of the Omni VII, the Kachina and the menus of
// the Yaesu and Kenwood radios.
#pragma once

#include <string>

// The radio's VOX state for CW and for voice as it last reported it (read by SetVoxState on the K3 class).
extern int g_cwvoxreported, g_voicevoxreported;
// Transmit enabled (1) or inhibited (0) as last applied by SetTxEnableState.
extern int g_txenablestate;
// The CW spot state last sent by SendC1RSetting, and the panel's spot state as the radio reported it.
extern int g_spotsent, g_spot;
// The speech-processor caption of the front panel (" Sp 1", " Eq ", "Sp %d" ...; blank when off).
extern std::string g_speechlabel;
// The manual-notch text of the panel ("%d" Hz; empty when off).
extern std::string g_notchtext;

void SetVoxGain(int gain);
void SetVoxDelay(int delay);
void SetAntiVox(int level);
void SetBreakInDelay(int delay);
// CW pitch from g_bfo.
void SetCwPitch();
// The speech processor from "SPEECH" and its levels (the main window's SetSpeechState).
void ApplySpeechState();
// Ten-Tec "#8" (flag 0) or "#9".
void SendTenTecHashFlag(int flag);
// With "TUNE TXLOOP OFF": the TX loop is toggled around a tune carrier.
void ToggleTxLoopForTune(int flag);

// Omni VII receive and transmit setting records, and the Kachina's BFO step.
void SetIfSelect();
void SetRxEq();
void SetIfFilterOptions();
void SetFskMark();
void SetCwRiseFall();
void SendBfoStep();
// PowerSDR tune carrier digit ("ZZTU").
void SendZZTU(int digit);
// The TS-990S band digit of a frequency (MHz) for its "SE1" menu; -1 outside the bands it knows.
int Se1BandDigit(double mhz);
