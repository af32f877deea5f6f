// Audio and gain levels sent to the radio.
#pragma once

#include <string>

// The RF gain as the panel shows it (percent, or "S"/"M"/"F" on the EK890).
extern std::string g_rfgaintext;

// RF attenuation step 0..127 (0 = full gain).
void SetRfGain(int step);
// The receivers whose levels the program keeps apart: the main one (VFO A) and the sub or second one (VFO B).
enum class Rx { kMain = 0, kSub = 1 };

// One receiver's level (its RF gain or its AF volume) as the radio last reported it, and whether the
// program holds a level of its own. The program's steps cannot reproduce every number of the radio's own
// scale: while the program's step is the one the radio reported, the command carries the radio's number.
struct ReceiverLevel {
    int step = -1;   // the reported level as the program took it (its own step)
    int number = 0;  // the same in the number of the radio's own command
    int held = 0;    // reported, or chosen and sent since the start

    void Reported(int s, int n) {
        step = s;
        number = n;
        held = 1;
    }
    // The number a command carries for step s: the radio's own for the step it reported, else computed.
    int Number(int s, int computed) const { return s == step ? number : computed; }
    // The program holds a level it may send again unasked: one was reported, or chosen and sent, or the
    // program pushes its own state at start instead of taking the radio's. Before that the program's level is
    // only a default the radio never had: a report of the radio's is taken, never answered with it.
    bool Held() const;
};
ReceiverLevel& RfGainLevel(Rx rx);
ReceiverLevel& VolumeLevel(Rx rx);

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
