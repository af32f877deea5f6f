// DJ controllers that speak MIDI: five controller families, each with a built-in map of its controls and
// a map file in the working directory that reassigns actions. The sequencer's reader thread only queues
// messages; everything here runs on the user-interface thread when the main window drains the queue.
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/surfaces.h"
#include "panel/panel_globals.h"
#include "platform/midi_input.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"

// Turns the messages of a DJ controller into radio actions by looking each one up in a table of
// controls. OpenMidiController recognises the device by name, sets g_midictl, loads the map and
// starts the reader; DrainMidiInput then passes each queued message to MidiData, which finds the
// entry by status and control number and acts by its type. g_midictl has to be right before
// LoadMidiMap runs, since it selects the built-in table, the map file and the way wheel values are
// decoded. The working table is a copy of the built-in one with the file's actions laid over it.
MidiMapEntry g_midimap[kMidiMapMax] = {};
// Entries of g_midimap in use, counted from the front. At 0 MidiData finds no entry and ignores
// what the controller sends.
int g_midimapcount = 0;
// The controller family, 1 to 5, as numbered in MidiBuiltInMap.
int g_midictl = 2;
// Set only once the port has opened and the reader has started; while it is set,
// OpenMidiController does not search again.
int g_midiopen = 0;
// g_midilevel holds the last position of a slider or level knob, and g_midiabs is 1 only while
// TuneStep is handling such a position. Wheels work with relative steps and leave both alone.
int g_midiabs = 0, g_midilevel = 0;
std::string g_midimonitor;

namespace {

// The built-in maps: control number, status, latch, type, control name, default action.
// clang-format off
const MidiMapEntry kCmdMicro[] = {  // 30
    {0x10, 0xB0, 0, 1, "SLIDER1", "VOL"},
    {0x12, 0xB0, 0, 1, "SLIDER2", "RF Gain"},
    {0x40, 0xB0, 0, 1, "SLIDER3", "PBT"},
    {0x22, 0xB0, 0, 1, "SLIDER4", "Keyer Speed"},
    {0x20, 0xB0, 0, 1, "SLIDER5", "ALC"},
    {0x11, 0xB0, 0, 3, "LARGE LEFT KNOB", "VFOA"},
    {0x21, 0xB0, 0, 3, "LARGE RIGHT KNOB", "VFOB"},
    {0x32, 0xB0, 0, 5, "MULTI BROWSE", "RIT"},
    {0x30, 0xB0, 0, 2, "MAIN LEVEL", "Mic Gain"},
    {0x31, 0xB0, 0, 2, "CUE LEVEL", "Side Tone"},
    {0x10, 0x90, 0, 4, "LEFT PITCH BLEND MINUS", "UP B+1"},
    {0x11, 0x90, 0, 4, "LEFT PITCH BLEND PLUS", "UP B+5"},
    {0x17, 0x90, 0, 4, "LEFT PLAY", "Split Key"},
    {0x18, 0x90, 0, 4, "LEFT CUE", "Mute"},
    {0x19, 0x90, 0, 4, "CUE A", "PTT"},
    {0x16, 0x90, 0, 4, "LEFT SYNC", "FAST Tuning"},
    {0x13, 0x90, 0, 4, "LEFT 2", "Attn"},
    {0x12, 0x90, 0, 4, "LEFT 1", "Preamp"},
    {0x14, 0x90, 0, 4, "LOAD A", "Noise"},
    {0x29, 0x90, 0, 4, "CUE B", "Tune"},
    {0x30, 0x90, 0, 4, "LEFT", "Freq Scan"},
    {0x31, 0x90, 0, 4, "RIGHT", "VOX"},
    {0x25, 0x90, 0, 4, "LOAD B", "Lock"},
    {0x20, 0x90, 0, 4, "RIGHT PITCH BLEND MINUS", "Band Down"},
    {0x21, 0x90, 0, 4, "RIGHT PITCH BLEND PLUS", "Band Up"},
    {0x26, 0x90, 0, 4, "RIGHT SYNC", "Tuning Steps"},
    {0x24, 0x90, 0, 4, "RIGHT 2", "Up Filter"},
    {0x22, 0x90, 0, 4, "RIGHT 1", "Down Filter"},
    {0x27, 0x90, 0, 4, "RIGHT PLAY", "Auto Tuner"},
    {0x28, 0x90, 0, 4, "RIGHT CUE", "Dual Receive"},
};
// The type decides how MidiData reads the value: 1 and 2 are absolute positions, 3 and 5 are
// relative steps, 4 is a button. In MIDI, status 0xB0 is a control change and 0x90 a note. The
// control name is also the key in the map file, so renaming one cuts it off from the action an
// operator has stored under it.
const MidiMapEntry kStudio2[] = {  // 54
    {0x05, 0xB0, 0, 5, "MULTI LEFT PITCH BEND", "RIT"},
    {0x06, 0x90, 0, 4, "LEFT PITCH MINUS", "UP B+1"},
    {0x07, 0x90, 0, 4, "LEFT PITCH PLUS", "UP B+5"},
    {0x04, 0x90, 0, 4, "LEFT SYNC", "TUNE"},
    {0x08, 0x90, 0, 4, "LEFT ASSIGN A", "NOOP"},
    {0x09, 0x90, 0, 4, "LEFT ASSIGN B", "NOOP"},
    {0x0A, 0x90, 0, 4, "LEFT CUE 1", "NOOP"},
    {0x0B, 0x90, 0, 4, "LEFT CUE 2", "NOOP"},
    {0x0C, 0x90, 0, 4, "LEFT CUE 3", "NOOP"},
    {0x0D, 0x90, 0, 4, "LEFT CUE 4", "NOOP"},
    {0x0E, 0x90, 0, 4, "LEFT SAMPLE 1", "NOOP"},
    {0x0F, 0x90, 0, 4, "LEFT SAMPLE 2", "NOOP"},
    {0x11, 0x90, 0, 4, "LEFT SAMPLE 3", "NOOP"},
    {0x12, 0x90, 0, 4, "LEFT SAMPLE 4", "NOOP"},
    {0x01, 0x90, 0, 4, "LEFT CUE", "MUTE"},
    {0x02, 0x90, 0, 4, "LEFT PLAY", "FAST TUNING"},
    {0x03, 0xB0, 0, 3, "LARGE LEFT KNOB", "VFOA"},
    {0x18, 0xB0, 0, 1, "LEFT SLIDER", "VOL"},
    {0x48, 0xB0, 0, 1, "RIGHT SLIDER", "KEYER SPEED"},
    {0x20, 0xB0, 0, 1, "SLIDER AB", "PBT"},
    {0x22, 0x90, 0, 4, "VINYL", "NOOP"},
    {0x23, 0x90, 0, 4, "MODE", "NOOP"},
    {0x24, 0x90, 0, 4, "UP", "NOOP"},
    {0x27, 0x90, 0, 4, "DOWN", "NOOP"},
    {0x25, 0x90, 0, 4, "FOLDER", "NOOP"},
    {0x26, 0x90, 0, 4, "FILE", "NOOP"},
    {0x16, 0x90, 0, 4, "CUE A", "NOOP"},
    {0x17, 0x90, 0, 4, "LOAD A", "NOOP"},
    {0x47, 0x90, 0, 4, "LOAD B", "NOOP"},
    {0x46, 0x90, 0, 4, "CUE B", "NOOP"},
    {0x21, 0xB0, 0, 2, "HEADPHONES", "Side Tone"},
    {0x13, 0xB0, 0, 2, "LEFT HIGH", "ALC"},
    {0x14, 0xB0, 0, 2, "LEFT MID", "NB"},
    {0x15, 0xB0, 0, 2, "LEFT LOW", "NOOP"},
    {0x43, 0xB0, 0, 2, "RIGHT HIGH", "NOOP"},
    {0x44, 0xB0, 0, 2, "RIGHT MID", "NOOP"},
    {0x45, 0xB0, 0, 2, "RIGHT LOW", "NOOP"},
    {0x35, 0xB0, 0, 3, "RIGHT PITCH BEND", "ALC"},
    {0x36, 0x90, 0, 4, "RIGHT PITCH MINUS", "CW MEM2"},
    {0x37, 0x90, 0, 4, "RIGHT PITCH PLUS", "CW MEM1"},
    {0x34, 0x90, 0, 4, "RIGHT SYNC", "ESC"},
    {0x38, 0x90, 0, 4, "RIGHT ASSIGN A", "NOOP"},
    {0x39, 0x90, 0, 4, "RIGHT ASSIGN B", "NOOP"},
    {0x3A, 0x90, 0, 4, "RIGHT CUE 1", "NOOP"},
    {0x3B, 0x90, 0, 4, "RIGHT CUE 2", "CW MEM5"},
    {0x3C, 0x90, 0, 4, "RIGHT CUE 3", "CW MEM4"},
    {0x3D, 0x90, 0, 4, "RIGHT CUE 4", "CW MEM3"},
    {0x3E, 0x90, 0, 4, "RIGHT SAMPLE 1", "NOOP"},
    {0x3F, 0x90, 0, 4, "RIGHT SAMPLE 2", "NOOP"},
    {0x41, 0x90, 0, 4, "RIGHT SAMPLE 3", "NOOP"},
    {0x42, 0x90, 0, 4, "RIGHT SAMPLE 4", "NOOP"},
    {0x31, 0x90, 0, 4, "RIGHT CUE", "DUAL RECEIVE"},
    {0x32, 0x90, 0, 4, "RIGHT PLAY", "SPLIT KEY"},
    {0x33, 0xB0, 0, 3, "LARGE RIGHT KNOB", "VFOB"},
};
// Serves both "Control MP3" names that OpenMidiController knows. Controls of this family other
// than buttons have their first message swallowed through the latch field, which starts at 0.
const MidiMapEntry kHercules[] = {  // 55
    {0x32, 0xB0, 0, 5, "MULTI LEFT PITCH", "RIT"},
    {0x0A, 0x90, 0, 4, "LEFT PITCH MINUS", "UP B+1"},
    {0x0B, 0x90, 0, 4, "LEFT PITCH PLUS", "UP B+5"},
    {0x12, 0x90, 0, 4, "LEFT SYNC", "TUNE"},
    {0x13, 0x90, 0, 4, "LEFT MASTER TEMPO", "NOOP"},
    {0x0E, 0x90, 0, 4, "LEFT CUE", "MUTE"},
    {0x0F, 0x90, 0, 4, "LEFT PLAY", "FAST TUNING"},
    {0x30, 0xB0, 0, 3, "LARGE LEFT KNOB", "VFOA"},
    {0x01, 0x90, 0, 4, "LEFT 1", "NOOP"},
    {0x02, 0x90, 0, 4, "LEFT 2", "NOOP"},
    {0x03, 0x90, 0, 4, "LEFT 3", "NOOP"},
    {0x04, 0x90, 0, 4, "LEFT 4", "NOOP"},
    {0x05, 0x90, 0, 4, "LEFT 5", "NOOP"},
    {0x06, 0x90, 0, 4, "LEFT 6", "NOOP"},
    {0x07, 0x90, 0, 4, "LEFT 7", "NOOP"},
    {0x08, 0x90, 0, 4, "LEFT 8", "NOOP"},
    {0x0C, 0x90, 0, 4, "LEFT FBACK", "NOOP"},
    {0x0D, 0x90, 0, 4, "LEFT FF", "NOOP"},
    {0x34, 0xB0, 0, 1, "LEFT SLIDER", "VOL"},
    {0x39, 0xB0, 0, 1, "RIGHT SLIDER", "KEYER SPEED"},
    {0x38, 0xB0, 0, 1, "CENTER SLIDER", "PBT"},
    {0x35, 0xB0, 0, 1, "LEFT TREBLE", "Side Tone"},
    {0x36, 0xB0, 0, 1, "LEFT MEDIUM", "ALC"},
    {0x37, 0xB0, 0, 1, "LEFT BASE", "NOOP"},
    {0x10, 0x90, 0, 4, "LISTEN A", "NOOP"},
    {0x2D, 0x90, 0, 4, "SCRATCH", "NOOP"},
    {0x2E, 0x90, 0, 4, "AUTOMIX", "NOOP"},
    {0x29, 0x90, 0, 4, "UP", "NOOP"},
    {0x2A, 0x90, 0, 4, "DOWN", "NOOP"},
    {0x2C, 0x90, 0, 4, "FOLDER", "NOOP"},
    {0x2B, 0x90, 0, 4, "FILES", "NOOP"},
    {0x11, 0x90, 0, 4, "LOAD A", "NOOP"},
    {0x25, 0x90, 0, 4, "LOAD B", "NOOP"},
    {0x24, 0x90, 0, 4, "LISTEN B", "NB"},
    {0x3A, 0xB0, 0, 1, "RIGHT TREBLE", "NOOP"},
    {0x3B, 0xB0, 0, 1, "RIGHT MEDIUM", "NOOP"},
    {0x3C, 0xB0, 0, 1, "RIGHT BASE", "NOOP"},
    {0x33, 0xB0, 0, 3, "RIGHT PITCH", "ALC"},
    {0x1E, 0x90, 0, 4, "RIGHT PITCH MINUS", "CW MEM 2"},
    {0x1F, 0x90, 0, 4, "RIGHT PITCH PLUS", "CW MEM 2"},
    {0x12, 0x90, 0, 4, "RIGHT SYNC", "ESC"},
    {0x27, 0x90, 0, 4, "RIGHT MASTER TEMPO", "NOOP"},
    {0x22, 0x90, 0, 4, "RIGHT CUE", "NOOP"},
    {0x23, 0x90, 0, 4, "RIGHT PLAY", "NOOP"},
    {0x31, 0xB0, 0, 3, "LARGE RIGHT KNOB", "VFOB"},
    {0x15, 0x90, 0, 4, "RIGHT 1", "NOOP"},
    {0x16, 0x90, 0, 4, "RIGHT 2", "NOOP"},
    {0x17, 0x90, 0, 4, "RIGHT 3", "NOOP"},
    {0x18, 0x90, 0, 4, "RIGHT 4", "NOOP"},
    {0x19, 0x90, 0, 4, "RIGHT 5", "NOOP"},
    {0x1A, 0x90, 0, 4, "RIGHT 6", "NOOP"},
    {0x1B, 0x90, 0, 4, "RIGHT 7", "NOOP"},
    {0x1C, 0x90, 0, 4, "RIGHT 8", "NOOP"},
    {0x20, 0x90, 0, 4, "RIGHT FBACK", "DUAL RECEIVE"},
    {0x21, 0x90, 0, 4, "RIGHT FF", "SPLIT KEY"},
};
// Here the low half of the status, the MIDI channel, is part of the key: control 0x06 is the left
// knob with 0xB0 and the right knob with 0xB1. MidiData therefore compares the whole status for
// this family.
const MidiMapEntry kDj2go2[] = {  // 26
    {0x06, 0xB0, 0, 3, "LARGE LEFT KNOB", "VFOA"},
    {0x06, 0xB1, 0, 3, "LARGE RIGHT KNOB", "VFOB"},
    {0x00, 0xBF, 0, 5, "MULTI BROWSE", "RIT"},
    {0x0A, 0xBF, 0, 2, "MASTER LEVEL", "TX POWER"},
    {0x09, 0xB0, 0, 1, "LEFT SLIDER", "VOL"},
    {0x09, 0xB1, 0, 1, "RIGHT SLIDER", "KEYER SPEED"},
    {0x08, 0xBF, 0, 2, "CENTER SLIDER", "PBT"},
    {0x16, 0xB0, 0, 2, "LEFT LEVEL", "RF GAIN"},
    {0x16, 0xB1, 0, 2, "RIGHT LEVEL", "NOOP"},
    {0x0C, 0xBF, 0, 2, "CUE LEVEL", "NOOP"},
    {0x02, 0x90, 0, 4, "LEFT SYNC", "TUNE"},
    {0x01, 0x90, 0, 4, "LEFT CUE", "MUTE"},
    {0x00, 0x90, 0, 4, "LEFT PAUSE", "SPLIT KEY"},
    {0x02, 0x91, 0, 4, "RIGHT SYNC", "NOOP"},
    {0x01, 0x91, 0, 4, "RIGHT CUE", "NOOP"},
    {0x00, 0x91, 0, 4, "RIGHT PAUSE", "NOOP"},
    {0x01, 0x94, 0, 4, "LEFT 1", "UP B+1"},
    {0x02, 0x94, 0, 4, "LEFT 2", "UP B+5"},
    {0x03, 0x94, 0, 4, "LEFT 3", "NOOP"},
    {0x04, 0x94, 0, 4, "LEFT 4", "NOOP"},
    {0x01, 0x95, 0, 4, "RIGHT 1", "NOOP"},
    {0x02, 0x95, 0, 4, "RIGHT 2", "NOOP"},
    {0x03, 0x95, 0, 4, "RIGHT 3", "NOOP"},
    {0x04, 0x95, 0, 4, "RIGHT 4", "NOOP"},
    {0x02, 0x9F, 0, 4, "LOAD 1", "NOOP"},
    {0x03, 0x9F, 0, 4, "LOAD 2", "NOOP"},
};
// A number alone does not identify a control: 0x31 is the large right knob with status 0xB0 and
// RIGHT CUE 1 with 0x90.
const MidiMapEntry kCompact[] = {  // 50
    {0x23, 0x90, 0, 4, "LEFT SYNC", "TUNE"},
    {0x22, 0x90, 0, 4, "LEFT CUE", "MUTE"},
    {0x21, 0x90, 0, 4, "LEFT PLAY", "FAST TUNING"},
    {0x30, 0xB0, 0, 3, "LARGE LEFT KNOB", "VFOA"},
    {0x19, 0x90, 0, 4, "LEFT LOOP 1", "NOOP"},
    {0x1A, 0x90, 0, 4, "LEFT LOOP 2", "NOOP"},
    {0x1B, 0x90, 0, 4, "LEFT LOOP 3", "NOOP"},
    {0x1C, 0x90, 0, 4, "LEFT LOOP 4", "NOOP"},
    {0x09, 0x90, 0, 4, "LEFT FX 1", "NOOP"},
    {0x0A, 0x90, 0, 4, "LEFT FX 2", "NOOP"},
    {0x0B, 0x90, 0, 4, "LEFT FX 3", "NOOP"},
    {0x0C, 0x90, 0, 4, "LEFT FX 4", "NOOP"},
    {0x11, 0x90, 0, 4, "LEFT SAMPLE 1", "NOOP"},
    {0x12, 0x90, 0, 4, "LEFT SAMPLE 2", "NOOP"},
    {0x13, 0x90, 0, 4, "LEFT SAMPLE 3", "NOOP"},
    {0x14, 0x90, 0, 4, "LEFT SAMPLE 4", "NOOP"},
    {0x01, 0x90, 0, 4, "LEFT CUE 1", "NOOP"},
    {0x02, 0x90, 0, 4, "LEFT CUE 2", "NOOP"},
    {0x03, 0x90, 0, 4, "LEFT CUE 3", "NOOP"},
    {0x04, 0x90, 0, 4, "LEFT CUE 4", "NOOP"},
    {0x2B, 0x90, 0, 4, "RECORD", "SPLIT KEY"},
    {0x39, 0xB0, 0, 2, "LEFT VOLUME", "VOL"},
    {0x3B, 0xB0, 0, 2, "LEFT MEDIUM", "TX POWER"},
    {0x3C, 0xB0, 0, 2, "LEFT BASS", "RF GAIN"},
    {0x36, 0xB0, 0, 1, "CENTER SLIDER", "PBT"},
    {0x53, 0x90, 0, 4, "RIGHT SYNC", "UP B+1"},
    {0x52, 0x90, 0, 4, "RIGHT CUE", "UP B+5"},
    {0x51, 0x90, 0, 4, "RIGHT PLAY", "NOOP"},
    {0x31, 0xB0, 0, 3, "LARGE RIGHT KNOB", "VFOB"},
    {0x49, 0x90, 0, 4, "RIGHT LOOP 1", "CW MEM1"},
    {0x4A, 0x90, 0, 4, "RIGHT LOOP 2", "CW MEM2"},
    {0x4B, 0x90, 0, 4, "RIGHT LOOP 3", "CW MEM3"},
    {0x4C, 0x90, 0, 4, "RIGHT LOOP 4", "CW MEM4"},
    {0x39, 0x90, 0, 4, "RIGHT FX 1", "NOOP"},
    {0x3A, 0x90, 0, 4, "RIGHT FX 2", "NOOP"},
    {0x3B, 0x90, 0, 4, "RIGHT FX 3", "NOOP"},
    {0x3C, 0x90, 0, 4, "RIGHT FX 4", "NOOP"},
    {0x41, 0x90, 0, 4, "RIGHT SAMPLE 1", "NOOP"},
    {0x42, 0x90, 0, 4, "RIGHT SAMPLE 2", "NOOP"},
    {0x43, 0x90, 0, 4, "RIGHT SAMPLE 3", "NOOP"},
    {0x44, 0x90, 0, 4, "RIGHT SAMPLE 4", "NOOP"},
    {0x31, 0x90, 0, 4, "RIGHT CUE 1", "NOOP"},
    {0x32, 0x90, 0, 4, "RIGHT CUE 2", "NOOP"},
    {0x33, 0x90, 0, 4, "RIGHT CUE 3", "NOOP"},
    {0x34, 0x90, 0, 4, "RIGHT CUE 4", "NOOP"},
    {0x2D, 0x90, 0, 4, "SCRATCH", "ESC"},
    {0x2F, 0x90, 0, 4, "SHIFT", "DUAL RECEIVE"},
    {0x3D, 0xB0, 0, 2, "RIGHT VOLUME", "KEYER SPEED"},
    {0x3F, 0xB0, 0, 2, "RIGHT MEDIUM", "NOOP"},
    {0x40, 0xB0, 0, 2, "RIGHT BASS", "NOOP"},
};
// clang-format on

platform::MidiInput g_midiinput;

// The entry's action name, at most 19 characters and always terminated.
void SetAction(MidiMapEntry& e, const char* text) {
    // A longer name from the file is cut here, and SaveMidiMap then finds it different and writes
    // the cut form back.
    const size_t n = strnlen(text, sizeof e.action - 1);
    std::memcpy(e.action, text, n);
    e.action[n] = 0;
}

// Empty for a controller without a map file; SaveMidiMap takes that as nothing to save.
std::string MapPath() {
    const char* file = MidiMapFileName(g_midictl);
    return file ? file : "";
}

// Turns a wheel's value into signed steps, by family. Family 4 yields one step either way: 1 is
// up, anything else down. Families 3 and 5 send a signed seven-bit number, so 3 is three up and
// 127 is 127 - 128, one down. The others count from a centre of 64: 66 is two up, 63 one down.
int DecodeSteps(int value) {
    if (g_midictl == 4) return value == 1 ? 1 : -1;
    if (g_midictl == 3 || g_midictl == 5) return value > 64 ? value - 128 : value;
    return value - 64;
}

}  // namespace

// Gives the constant table of a family, which LoadMidiMapFrom copies before changing any action.
// An unknown controller yields null and a count of 0. The count pointer may be null when only the
// existence of a map is asked for, as LoadMidiMap does.
const MidiMapEntry* MidiBuiltInMap(int controller, int* count) {
    const MidiMapEntry* map = nullptr;
    int n = 0;
    switch (controller) {
        case 1:
            map = kCmdMicro, n = static_cast<int>(std::size(kCmdMicro));
            break;
        case 2:
            map = kStudio2, n = static_cast<int>(std::size(kStudio2));
            break;
        case 3:
            map = kHercules, n = static_cast<int>(std::size(kHercules));
            break;
        case 4:
            map = kDj2go2, n = static_cast<int>(std::size(kDj2go2));
            break;
        case 5:
            map = kCompact, n = static_cast<int>(std::size(kCompact));
            break;
        default:
            break;
    }
    if (count) *count = n;
    return map;
}

// Each family has a file of its own, so reassigning actions for one controller leaves the others
// as they were. Null for a number outside 1 to 5.
const char* MidiMapFileName(int controller) {
    switch (controller) {
        case 1:
            return "cmdmicro.ini";
        case 2:
            return "studio2a.ini";
        case 3:
            return "hercules.ini";
        case 4:
            return "dj2go2.ini";
        case 5:
            return "hcompact.ini";
        default:
            return nullptr;
    }
}

// Changes only the letters a to z, whatever the locale, and returns the length of the text. The
// text must be writable and end with a zero byte.
int UpperCaseInPlace(char* text) {
    int n = 0;
    for (; text[n]; ++n)
        if (text[n] >= 'a' && text[n] <= 'z') text[n] = static_cast<char>(text[n] - 'a' + 'A');
    return n;
}

void LoadMidiMap() {
    // Without a built-in map the old entries must not stay in force, so the count is cleared and
    // no file is read or written.
    if (!MidiBuiltInMap(g_midictl, nullptr)) {
        g_midimapcount = 0;
        return;
    }
    // The file is read once for all controls.
    LoadMidiMapFrom(platform::ProfileSnapshot::Take(MapPath()));
    // Writing back after loading adds the controls the file lacked, with their built-in actions,
    // so an operator finds each of them there to edit.
    SaveMidiMap();
}

// Builds the working map from the built-in table of g_midictl and the actions in the given
// snapshot. As whole entries are copied, the latches return to 0 as well, and families 3 and 5
// again swallow the first message of each control that is not a button.
void LoadMidiMapFrom(const platform::ProfileSnapshot& file) {
    int count = 0;
    const MidiMapEntry* map = MidiBuiltInMap(g_midictl, &count);
    g_midimapcount = 0;
    if (!map) return;
    // Keeps the copy below within g_midimap.
    if (count > kMidiMapMax) count = kMidiMapMax;
    std::memcpy(g_midimap, map, sizeof(MidiMapEntry) * static_cast<size_t>(count));
    g_midimapcount = count;
    for (int i = 0; i < count; ++i) {
        MidiMapEntry& e = g_midimap[i];
        std::string action;
        // A control missing from the file keeps its built-in action.
        if (file.Find("CMD SETTINGS", e.control, &action)) SetAction(e, action.c_str());
        if (e.type == 5) {
            WriteTrace("Found multi midi");
            const int id = FindKnobAction(e.action);
            WriteTrace(strprintf("setting %s, keyid %d", e.action, id < 0 ? 0 : id));
            // The multi knob's action is selected once, here, because MidiData only adds steps for
            // type 5 and does not select anything. A name that is no knob action selects nothing.
            if (id >= 0) DoSurfaceAction(id, 1);
        }
    }
}

void SaveMidiMap() {
    const std::string path = MapPath();
    if (path.empty()) return;
    for (int i = 0; i < g_midimapcount; ++i) {
        // Only what the file lacks or holds differently is written: each write replaces the whole file.
        char held[40] = {};
        // Stands for a missing key. An empty default would look the same as an empty action, and
        // such a control would then not be written.
        const char* none = "\x01";
        // The buffer is larger than an action can be, so a longer name in the file still compares
        // as different.
        GetPrivateProfileStringA("CMD SETTINGS", g_midimap[i].control, none, held, sizeof held, path.c_str());
        if (std::strcmp(held, g_midimap[i].action) != 0)
            WritePrivateProfileStringA("CMD SETTINGS", g_midimap[i].control, g_midimap[i].action,
                                       path.c_str());
    }
}

// Long messages are traced and lead to no action.
void MidiDataLong(DWORD message, DWORD time) {
    WriteTrace(strprintf("MidiDataLong %08x, %08x", message, time));
}

// Handles one short message: unpacks it, shows it in the monitor line, finds its map entry and
// acts by the entry's type. A control not in the map changes nothing on the radio. The time is
// only traced.
void MidiData(DWORD message, DWORD time) {
    WriteTrace(strprintf("MidiData %08x, %08x", message, time));
    if (!g_cmdmicro) return;
    // Stays 0 for buttons and the multi knob; wheels, sliders and level knobs set it to 3 just
    // before their action runs.
    g_midientrytype = 0;
    // The status is the lowest byte, then the control number, then the value: 0x007F1090 is status
    // 0x90, control 0x10, value 127, the press of LEFT PITCH BLEND MINUS on family 1.
    int status = static_cast<int>(message & 0xFF);
    const int data1 = static_cast<int>((message >> 8) & 0xFF);
    const int value = static_cast<int>((message >> 16) & 0xFF);
    g_midimonitor = strprintf("MidiData control %8x, status %8x, value %8x", data1, status, value);
    WriteTrace(g_midimonitor);
    // The settings window's MIDI monitor line shows the operator what the controller sent.
    if (g_transops)
        for (CWnd* line : g_transops->Row("status line, empty at creation"))
            line->SetWindowText(g_midimonitor.c_str());
    // The channel is dropped and a note-off counts as a note-on, as the tables list buttons only
    // under 0x90: 0x83 becomes 0x80 and then 0x90, so a release finds the same entry as its press.
    // Family 4 needs its channel to tell left from right.
    if (g_midictl != 4) {
        status &= 0xF0;
        if (status == 0x80) status = 0x90;
    }
    MidiMapEntry* e = nullptr;
    for (int i = 0; i < g_midimapcount; ++i)
        if (g_midimap[i].status == status && g_midimap[i].data1 == data1) {
            e = &g_midimap[i];
            break;
        }
    if (!e) return;
    // The first message of a slider, knob or wheel after the map is loaded only sets the latch,
    // whatever its value; from the second on they act. Buttons work at once.
    if ((g_midictl == 3 || g_midictl == 5) && e->type != 4 && e->latch == 0) {
        e->latch = 1;
        WriteTrace(strprintf("block index %d, type %d, setting %s", static_cast<int>(e - g_midimap), e->type,
                             e->action));
        return;
    }
    WriteTrace(strprintf("type %d, setting %s", e->type, e->action));
    // Wheels, sliders and level knobs select an action only for the length of one message. Putting
    // this value back afterwards leaves the multi knob on the function it had.
    const int kept = g_knobfn;
    switch (e->type) {
        case 3: {
            const int id = FindKnobAction(e->action);
            if (id < 0) break;
            g_midientrytype = 3;
            // The action is selected before the steps are added, so that they go to this wheel's
            // function and not to the one selected before.
            DoSurfaceAction(id, 0);
            AddTuneSteps(DecodeSteps(value));
            g_knobfn = kept;
            break;
        }
        case 5:
            // Nothing is selected here: the steps go to the function already in force, set when
            // the map was loaded or by a button since.
            AddTuneSteps(DecodeSteps(value));
            break;
        case 4: {
            // With g_vexa set, the actions "7" and "X" skip the usual lookup: they check a box in
            // the settings window, if it is open, and tell the main window. The value is not
            // looked at.
            if (g_vexa && (std::strcmp(e->action, "7") == 0 || std::strcmp(e->action, "X") == 0)) {
                if (g_transops && g_transops->GetSafeHwnd())
                    g_transops->CheckDlgButton(e->action[0] == '7' ? 583 : 586, 1);
                if (g_mainwin) g_mainwin->OnTxOpsPanelChanged();
                break;
            }
            const int id = FindButtonAction(e->action);
            const int knob = FindKnobAction(e->action);
            WriteTrace(strprintf("keyid %d, value %d", id, value));
            if (id < 0) break;
            g_podkeyheld = 1;
            // 127 is a press and 0 a release; values between do neither. A press also passes on
            // the knob action of the same name, or 0 if there is none.
            if (value == 127)
                DoSurfaceAction(id, static_cast<char>(knob > 0 ? knob : 0));
            else if (value == 0)
                analyze_key_rel(id);
            // A button whose name is also a knob action leaves that function selected, which is
            // how a button gives the multi knob a new task. Other buttons restore the old one,
            // except for id 234.
            if (knob < 0 && id != 234) g_knobfn = kept;
            break;
        }
        case 1:
        case 2: {
            const int id = FindKnobAction(e->action);
            // These three knob actions are not carried out from an absolute position.
            if (id < 0 || id == 240 || id == 245 || id == 5016) break;
            // The sliders of family 4 are counted from the other end: a value of 27 becomes level
            // 100. Its level knobs, type 2, are taken as they come.
            g_midilevel = (g_midictl == 4 && e->type == 1) ? 127 - value : value;
            // The level travels in g_midilevel, so TuneStep is given four zero bytes and this flag
            // marks the call as absolute. It has to be 0 again before the next wheel step.
            g_midiabs = 1;
            g_midientrytype = 3;
            DoSurfaceAction(id, 0);
            const BYTE zero[4] = {0, 0, 0, 0};
            TuneStep(zero);
            g_midiabs = 0;
            g_knobfn = kept;
            break;
        }
        default:
            break;
    }
}

// Empties the queue in one go and handles the messages in the order the reader left them. They
// carry no time, so 0 is passed.
void DrainMidiInput() {
    for (DWORD m : g_midiinput.Drain()) MidiData(m, 0);
}

// Puts raw bytes into the same input a controller uses, so they take the usual way through the
// queue to MidiData. Start comes first and names the window to be notified; no device is opened.
void FeedMidiBytes(const unsigned char* bytes, int len) {
    g_midiinput.Start(g_mainwin, WM_MIDI_DATA);
    g_midiinput.Inject(bytes, len);
}

// Clearing g_midiopen lets OpenMidiController search again. OnMidiReopen calls this whether or not
// a controller is open.
void CloseMidiController() {
    // The reader stops before the sequencer is let go, so no message is in flight while it closes.
    g_midiinput.Stop();
    g_midiinput.Close();
    g_midiopen = 0;
}

// Looks for a known controller among the MIDI inputs, loads its map and starts reading. When one
// is already open nothing changes and no message box appears.
void CMainWin::OpenMidiController() {
    const auto devices = platform::MidiInputDevices();
    WriteTrace(strprintf("midi number of devices %d", static_cast<int>(devices.size())));
    if (devices.empty() || g_midiopen) {
        WriteTrace("no devices");
    } else {
        // The family used until a name matches.
        g_midictl = 2;
        int found = -1;
        // Each name may stand anywhere in the device's name. The order counts: the first two
        // entries end the search below.
        static const struct {
            const char* name;
            int ctl;
        } names[] = {{"CMD Micro", 1},      {"Studio 2", 2},          {"Control MP3 e2", 3},
                     {"Control MP3 LE", 3}, {"DJControl Compact", 5}, {"DJ2GO2", 4}};
        bool done = false;
        for (int i = 0; i < static_cast<int>(devices.size()) && !done; ++i) {
            WriteTrace(devices[static_cast<size_t>(i)].name);
            for (int k = 0; k < 6 && !done; ++k) {
                if (devices[static_cast<size_t>(i)].name.find(names[k].name) == std::string::npos) continue;
                // g_mididevicenumber is 0 for any device, otherwise a position counted from 1:
                // with 2, only the device at index 1 is accepted.
                if (g_mididevicenumber != 0 && g_mididevicenumber != i + 1) continue;
                g_midictl = names[k].ctl;
                found = i;
                // A CMD Micro or Studio 2 settles the search. Any other match is kept while the
                // search goes on, so a later one replaces it: with a DJ2GO2 at index 0 and a
                // Studio 2 at index 1, the Studio 2 is opened.
                if (k < 2) {
                    WriteTrace(strprintf("midi device found %d, i %d", i, 100));
                    done = true;
                } else {
                    WriteTrace(strprintf("midi device found %d", i));
                }
            }
        }
        if (found >= 0) {
            // The map is in place before the reader starts, so the first message already meets the
            // right table.
            LoadMidiMap();
            WriteTrace(strprintf("midi open found %d", found));
            int error = 0;
            const bool ok = g_midiinput.Open(devices[static_cast<size_t>(found)], &error);
            WriteTrace("midi 1.1");
            if (!ok) {
                WriteTrace(strprintf("midi open error %d", error));
            } else {
                WriteTrace("midi 2");
                // From here this window receives WM_MIDI_DATA when messages are waiting.
                g_midiinput.Start(this, WM_MIDI_DATA);
                WriteTrace("start midi");
                g_midiopen = 1;
                g_podkeyheld = 1;
            }
        }
    }
    // Also reached when a controller was found but its port could not be opened; the error number
    // is then only in the trace.
    if (!g_midiopen) MessageBox("DJ Controller not Found", "No DJ Controller");
    WriteTrace("midi open exit");
}

void OnMidiReopen() {
    // Closing has to come first, as OpenMidiController does nothing while g_midiopen is set.
    // Without a main window the controller stays closed.
    CloseMidiController();
    if (g_mainwin) g_mainwin->OpenMidiController();
}
