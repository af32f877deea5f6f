// Settings key tables: one row per key with its section, default text, value form and variable. The
// load chain reads a table row by row; the exit save writes the same rows back, so every key the program
// loads is saved in a form that reads back to the same value.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/wintypes.h"

enum class KeyForm {
    Int,       // int, "%d"
    Long,      // long, "%ld"
    Real,      // double, "%f"
    Freq,      // double MHz, "%09.6f"
    BandLine,  // double MHz, "%2.3f"
    AntRange,  // double MHz, "%3.3f"
    Step,      // double Hz, "%06.0f"
    Text,      // std::string, as it is
    Escaped,   // std::string, blanks stored as '@'
    Char,      // char, first character
    ModeName,  // char mode character, stored as its name ("AM", "USB" ...)
    Short,     // int16_t, "%d"
};

struct SettingKey {
    const char* section;
    std::string key;
    std::string def;
    KeyForm form;
    void* var;
    DWORD size = 40;             // read buffer of a text
    std::function<bool()> when;  // the key is read (and so saved) only while this holds
    std::function<void()> fix;   // correction applied right after the read
    bool save = true;            // false: read only; the save leaves the file's text alone
    int stage = 1;               // save stage that writes it
    // The numbers the settings window holds a typed value to (lo..hi); no range while hi < lo.
    long lo = 0;
    long hi = -1;
    // What the window puts in place of a number outside lo..hi, where it replaces one; without it the
    // window keeps the value held before or the nearer end, as its control does.
    std::optional<long> outside = std::nullopt;

    bool HasRange() const { return lo <= hi; }
    bool Holds(long value) const { return !HasRange() || (value >= lo && value <= hi); }
};
using KeyTable = std::vector<SettingKey>;

// A plain row: read always, saved in its stage, no correction.
SettingKey PlainKey(const char* section, std::string key, std::string def, KeyForm form, void* var,
                    int stage = 1);

// The row of a key in the load chain's tables (the key spelled as stored), or nothing when no row has it.
std::optional<SettingKey> FindKeyRow(const char* section, const std::string& key);

// Reads every row of a table from the file at path.
void LoadKeys(const KeyTable& table, const std::string& path);
// Writes every row that was read (rows whose condition kept them from being read are left alone, so a
// value the operator stored for another radio survives the run).
void SaveKeys(const KeyTable& table, const std::string& path);
// The text a row's variable is written as.
std::string FormatKey(const SettingKey& row);
// True when the row was skipped by its condition at load.
bool KeySkippedAtLoad(const char* section, const std::string& key);
void MarkKeySkipped(const char* section, const std::string& key);

// Mode names of the settings file.
const char* ModeNameOf(char mode);
char ModeFromName(const std::string& name);  // exact match, letter case included; CW for any other name

// The key tables of the load chain, in the order the chain reads them. The save writes the same rows.
const KeyTable& ModelCodeKeys();
const KeyTable& OperOptionKeys();
const KeyTable& TransverterBaseKeys();
const KeyTable& VfoBKeys();
const KeyTable& Oper301Keys();
const KeyTable& SpeechKeys();
const KeyTable& NotchSettingKeys();
const KeyTable& NotchWidthKeys();
const KeyTable& Oper31Keys();
const KeyTable& OperScaleKeys();
const KeyTable& ModeKeys();
const KeyTable& ComPortListKeys();
const KeyTable& FilterKeys();
const KeyTable& StepKeys();
const KeyTable& TextKeys();
const KeyTable& UtcKeys();
const KeyTable& UtcMinuteKeys();
const KeyTable& PowerKeys();
const KeyTable& TimingKeys();
const KeyTable& Oper2OptionKeys();
const KeyTable& AttnKeys();
const KeyTable& PresetKeys();
const KeyTable& Oper2PreferenceKeys();
const KeyTable& CallsignKeys();
const KeyTable& NetworkKeys();
const KeyTable& MeterPrefKeys();
const KeyTable& StepButtonKeys();
const KeyTable& RitKeys();
const KeyTable& KeyerKeys();
const KeyTable& NotchNoiseKeys();
const KeyTable& BlockKeys();
const KeyTable& LicenseKeys();
const KeyTable& PollingKeys();
const KeyTable& Oper4OptionKeys();
const KeyTable& AntennaRangeKeys();
const KeyTable& MonitorKeys();
const KeyTable& MonitorNameKeys();
const KeyTable& AccessoryKeys();
const KeyTable& UserButtonKeys();
// Keys the load chain reads with code of its own; the save writes them through these rows.
const KeyTable& HandReadKeys();

// The band-memory keys of the 43 band sections, built against the band table as it stands.

// "Frequency" ... "AMP DRIVE" (first group) and "RF GAIN" ... "MEFFA" (second group) of one band, with the
// entry's present values as the defaults of the first five keys. "Ant" is handled apart.
KeyTable BandMemoryKeys(int band);
KeyTable BandReceiverKeys(int band);
// "lower limit" and "upper limit" of the broadcast bands 20 to 30: a stored non-zero edge replaces the
// built-in one; the save writes the edges in force.
void LoadBroadcastEdges(const std::string& path);
void SaveBroadcastEdges(const std::string& path);

// The whole band-memory load of one band (first group, with the "Ant" and transverter corrections).
void LoadBandMemory(int band, const std::string& path);
void SaveBandMemory(int band, const std::string& path);

// Small corrections shared by the key tables of the load chain.

// value when it lies in lo..hi, else fallback.
int InRange(int value, int lo, int hi, int fallback);
// The drag-scale resolutions: 1, 2, 4, 8, 16 or 32, anything else 8.
int ValidScale(int value);
// Highest value of a tuning-step key, Hz.
int StepLimit();
// Letters a to z in capitals; nothing else changes.
void UpperCase(std::string& text);
// The sideband of an RTTY definition from its stored text: "USB" 1, "FSK" 2, anything else 0.
int RttySideband(const std::string& text);
// Pads with blanks or cuts to exactly 10 characters.
std::string PadTo10(const std::string& text);
// Sets the high edge of band `upper` and the low edge of band `lower` to a band line.
void SetBandLine(int upper, int lower, double line);
// The radio families with user buttons.
bool HasUserButtons();
// The family's preset set when the radio model changed since the file was saved, else nullptr.
const int* PresetDefaultsForNewRadio();
void FixRx331BaudRate();
void FixAgcMode();
