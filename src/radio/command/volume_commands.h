// Audio and gain levels sent to the radio.
#pragma once

#include <string>

// The RF gain as the panel shows it (percent, or "S"/"M"/"F" on the EK890).
extern std::string g_rfgaintext;

// RF attenuation step 0..127 (0 = full gain).
void SetRfGain(int step);
// The radio reported its RF gain as `level` (the number of its own command) and the program took it as
// `step`: while the program's step is that one, its RF-gain command carries the radio's number, which the
// 0..127 steps cannot all reproduce.
void NoteReportedRfGain(int step, int level);
// The program holds an RF gain it may send again unasked (with a frequency entry): the radio reported one,
// one was chosen and sent, or the program pushes its own state at start instead of taking the radio's.
bool RfGainHeld();
// The same for the sub receiver's RF gain (the second receiver's, VFO B's): its report remembered with the
// radio's own number, and whether the program holds a sub RF gain of its own.
void NoteReportedRfGainB(int step, int level);
bool RfGainBHeld();

// A second-receiver S-meter poll went out and its answer is awaited.
extern int g_secondpollpending;

// The audio taper of the volume commands: the panel's linear step 0..63 as the ear hears it (0..63).
int VolumeTaper(int level);

// How a serial Omni VII's VFO B volume reaches a PowerSDR panadapter on the logging ports: whether it
// goes there at all, whether it goes as "ZZLC" (with the AM panadapter) instead of "ZZLA", and whether
// the panadapter's audio is heard (otherwise the level goes as 0). No setting holds them: the volume goes,
// as "ZZLA", and is heard.
extern const int g_lppanvolume, g_lppanam, g_lppanaudio;

// VFO B's AF volume (0..63) and RF gain (0..127, 0 = full gain).
void SetRadioVolumeVFOB(int level);
void SetRfGainVFOB(int step);
// Volume steps of three from the keyboard.
void OnVolumeDown();  // 222
void OnVolumeUp();    // 223
// The K3's antenna taps (the FTdx-101's antenna).
void SendSwt26Taps();
