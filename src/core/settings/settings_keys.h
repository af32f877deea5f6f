// Settings key rows: one row per key with its section, default text, value form and variable. The load
// chain reads a table row by row; the exit save writes the same rows back, so every key the program loads is
// saved in a form that reads back to the same value. The tables themselves bind the variables of every
// subsystem and live with the main window (frame/settings/key_tables.h).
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
    Sideband,  // int RTTY sideband 0 LSB, 1 USB, 2 FSK, stored as its name (read by its first three letters)
    Short,     // int16_t, "%d"
    Scale,     // float window scale, "%01.2f"; outside kMinScale..kMaxScale it reads as the default
    Color,     // COLORREF, stored as its colour name (read in any case; an unknown name is black)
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
    // The window rounds a typed number down to a multiple of this before holding it to lo..hi.
    long step = 1;

    bool HasRange() const { return lo <= hi; }
    bool Holds(long value) const { return !HasRange() || (value >= lo && value <= hi); }
};
using KeyTable = std::vector<SettingKey>;

// A plain row: read always, saved in its stage, no correction.
SettingKey PlainKey(const char* section, std::string key, std::string def, KeyForm form, void* var,
                    int stage = 1);

// The row of a key in the load chain's tables (the key spelled as stored), or nothing when no row has it.
// Defined with the tables (frame/settings/key_tables.cpp); the settings window finds a control's key here.
std::optional<SettingKey> FindKeyRow(const char* section, const std::string& key);

// Reads every row of a table from the file at path.
void LoadKeys(const KeyTable& table, const std::string& path);
// Writes every row that was read (rows whose condition kept them from being read are left alone, so a
// value the operator stored for another radio survives the run).
void SaveKeys(const KeyTable& table, const std::string& path);
// The text a row's variable is written as.
std::string FormatKey(const SettingKey& row);
// False when the value has no text in the row's form (a colour without a name): the save then leaves the
// file's text alone.
bool HasKeyText(const SettingKey& row);
// True when the row was skipped by its condition at load.
bool KeySkippedAtLoad(const char* section, const std::string& key);
void MarkKeySkipped(const char* section, const std::string& key);

// Mode names of the settings file.
const char* ModeNameOf(char mode);
char ModeFromName(const std::string& name);  // exact match, letter case included; CW for any other name
// The sideband of an RTTY definition from its stored text: "USB" 1, "FSK" 2, anything else 0 (LSB).
int RttySideband(const std::string& text);
const char* RttySidebandName(int sideband);  // "LSB", "USB" or "FSK"
