// Control surfaces and input devices: the action vocabulary every button, key, pad and knob is assigned
// from, the keypad-pod records, the FlexControl and serial tuning knobs, the Tmate2 surface, the MIDI
// controllers and the keyboard and wheel tuning. Everything here runs on the user-interface thread except
// the MIDI reader, which only queues raw messages (see midi_input.h in the platform layer).
#pragma once

#include <string>

#include "hardware/station_hardware.h"

namespace platform {
class ProfileSnapshot;
}

// ---- Action tables ----
inline constexpr int kButtonActionRows = 107;
inline constexpr int kKnobActionRows = 24;
extern const SurfaceAction g_button_actions[kButtonActionRows];
extern const SurfaceAction g_knob_actions[kKnobActionRows];
extern int g_button_action_count;      // rows the assignment lists offer (97 at start, at most 107)
extern const int g_knob_action_count;  // 24

// Action ids produced by the dispatcher or callers, never listed.
inline constexpr int ACTION_PAD_DIGIT = 5004;
inline constexpr int ACTION_NUMERIC_STEP = 5005;
inline constexpr int ACTION_UP_B2 = 5119;

// Knob-function codes of g_knobfn.
enum : int {
    KNOBFN_VFOA = 1,
    KNOBFN_PBT = 2,
    KNOBFN_RIT = 3,
    KNOBFN_XIT = 4,
    KNOBFN_POWER = 5,
    KNOBFN_VOL = 6,
    KNOBFN_VFOB = 7,
    KNOBFN_RFGAIN = 9,
    KNOBFN_KEYSPEED = 10,
    KNOBFN_FILTER = 11,
    KNOBFN_MICGAIN = 12,
    KNOBFN_SIDETONE = 14,
    KNOBFN_SQUELCH = 15,
    KNOBFN_NOTCH = 16,
    KNOBFN_RXEQ = 17,
    KNOBFN_CWDELAY = 18,
    KNOBFN_NOISE = 19,
    KNOBFN_NB = 20,
    KNOBFN_VOLB = 21,
    KNOBFN_RFGAINB = 22,
    KNOBFN_BFO = 23,
    KNOBFN_VOXDELAY = 24,
    KNOBFN_RITB = 25,
    KNOBFN_NB2 = 26,
};

// Id of an action name in a table (case-insensitive whole-name match); -1 when none matches.
int FindButtonAction(const char* name);  // within the first g_button_action_count rows
int FindKnobAction(const char* name);
// Caption of a knob function, or null when the caption is to be left as it is.
const char* KnobFunctionCaption(int code);

// ---- State ----
extern int g_numericdir;     // 1 after "Up Numeric", 2 after "Down Numeric", for the next dispatch only
extern int g_pttlatch;       // a latching control keeps the transmitter keyed
extern int g_fasttune;       // fast tuning on
extern int g_midientrytype;  // type of the MIDI map entry being applied (3 = relative knob)
extern int g_swapkeepsteps;  // the VFO swap keeps the tuning steps
extern const int g_bandup[43], g_banddown[43];
extern std::string g_knobfncaption;   // the caption last put on the panel's knob-function button
extern int g_flexritb, g_flexritbon;  // slice B's RIT offset (Hz) and switch on a Flex 6000
extern int g_rx2smeterpoll;           // the second receiver's S-meter is to be polled again

// The release half of a held button.
void analyze_key_rel(int action);
void NextRemoteKnobFunction();  // action 234
void OnPadEntryToggle();        // 5071
// Stops a running frequency scan: the settings window's scan buttons show it stopped, its timer dies and
// the tuning state ends so that the radio's frequency reports are taken again. Nothing when none runs.
void StopFrequencyScan();
// Band up or down through the step tables, skipping transverter bands that are not enabled.
void BandUpDown(int up);

// ---- Tuning-step accumulator ----
extern int g_wheelunit;     // smallest wheel delta seen (starts at 1000)
extern int g_replaychar;    // the character command 1409 replays
void OnReplayChar();        // 1409
// Hands a signed step count to the tune-step handler as its 4-byte knob record.
void SendKnobRecord(int steps);
void OnTuneUp1();
void OnTuneDown1();
void OnTuneUp1000();
void OnTuneDown1000();
void StepUpCmd();
void StepDownCmd();
void StepUpKey();
void StepDownKey();
void WheelTuneStep(int n);
void WheelTuneStepB(int n);

// ---- Keypad pod ----
extern int g_podkeylock;  // a press is refused while the 50 ms lock-out runs
// The fourteen assignment slots by pod key (17, 18, 19, "0"-"9", "."): the action id chosen for each.
int PodKeyAction(int key);
void SetPodKeyAction(int key, int action);
void SimulatePodKey(int key);
void EmulatePodKey(int key);

// ---- FlexControl knob ----
extern int g_flexknobleds[3];
extern int g_flexknobcarrylen;
// Walks FlexControl events in text (len bytes): steps are summed into *steps, buttons become pod keys.
// Returns the number of bytes at the end that form an unfinished event, to be carried to the next read.
int ParseFlexKnobEvents(const char* text, int len, int* steps);
// One read of the knob: put behind the carried bytes, parsed, steps handed on, the rest carried.
void HandleFlexKnobBytes(const char* bytes, int len);
// The LED state an action shows on the knob (1 lit).
int GetFlexKnobLedState(int action);
void SendToFlexKnob(const char* bytes, int len);
// The serial devices discovery may probe: by-id paths that no configured device already uses.
std::string FlexKnobCandidateFilter(const std::string& path);
// The device folder whose serial/by-id entries discovery lists ("/dev").
extern std::string g_serialdevroot;

// ---- Serial tuning knob ----
extern int g_knobradiostate;  // 0 not configured, 1 port named, 2 the device answered
// Handles the knob's bytes (answers, encoder and pod records).
void HandleTuningKnobData(const char* bytes, int len);

// ---- MIDI ----
struct MidiMapEntry {
    int data1;
    int status;
    int latch;
    int type;  // 1 slider, 2 level, 3 relative knob, 4 button, 5 multi knob
    char control[30];
    char action[20];
};
inline constexpr int kMidiMapMax = 55;
extern MidiMapEntry g_midimap[kMidiMapMax];
extern int g_midimapcount;
extern int g_midictl;  // 1 CMD Micro, 2 Studio 2, 3 Hercules MP3, 4 DJ2GO2, 5 DJControl Compact
extern int g_midiopen;
extern int g_midiabs, g_midilevel;
// The built-in map of a controller and its map file name.
const MidiMapEntry* MidiBuiltInMap(int controller, int* count);
const char* MidiMapFileName(int controller);
// The selected controller's built-in map with the actions its map file names, the file gaining what it
// lacks.
void LoadMidiMap();
// The same map with the actions of a file already read (section "CMD SETTINGS", key the control's name);
// the file is not written.
void LoadMidiMapFrom(const platform::ProfileSnapshot& file);
void SaveMidiMap();
// One short MIDI message (status in bits 0-7, data1 8-15, value 16-23), as the reader delivers it.
void MidiData(DWORD message, DWORD time);
void MidiDataLong(DWORD message, DWORD time);
int UpperCaseInPlace(char* text);
void CloseMidiController();
void OnMidiReopen();  // 2704
// Handles the messages the MIDI reader queued (the main window's WM_MIDI_DATA).
void DrainMidiInput();
// Raw MIDI bytes put through the reader's decoding and queue, as if the device had sent them.
void FeedMidiBytes(const unsigned char* bytes, int len);
extern std::string g_midimonitor;  // the last message as the settings window's MIDI monitor shows it
// Main-window messages carrying MIDI input from the reader.
inline constexpr UINT WM_MIDI_DATA = 0x0400 + 516;
inline constexpr UINT WM_MIDI_LONGDATA = 0x0400 + 517;

// ---- Tmate2 ----
inline constexpr int kTmate2LcdBytes = 44;
extern unsigned char g_tm2lcd[kTmate2LcdBytes];  // the LCD image handed whole to the library
extern int g_tm2lcdinit;                         // 1 until the image has been built
extern int g_tm2enc[3];                          // the encoders' last readings; 125000 = not read yet
void InitTmate2Lcd();
