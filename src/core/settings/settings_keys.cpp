// Settings key rows: reading and writing a table row by row, and the settings file's mode names.
#include "core/settings/settings_keys.h"

#include <set>

#include "core/color_names.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "platform/strprintf.h"
#include "shared/radio_state.h"

namespace {
// Moves settings between the file and the variables that table rows point to. LoadKeys picks a
// reader by the row's form and stores through its untyped pointer; FormatKey turns the same
// variable back into text for SaveKeys, so both switches must agree on the type behind each form.
// The set of skipped keys joins the two: a row whose condition fails at load is noted there, and
// the save passes over it. Loading therefore has to come before saving.
std::set<std::string>& Skipped() {
    static std::set<std::string> skipped;
    return skipped;
}
// The newline keeps section and key apart: "AB" with "C" and "A" with "BC" give different ids.
// Letter case counts, so load and save must spell a key alike.
std::string SkipId(const char* section, const std::string& key) { return std::string(section) + '\n' + key; }

struct ModeRow {
    const char* name;
    char mode;
};
// Searched by character for the save and by name for the load. A mode without a row here would be
// written as CW and come back as CW.
constexpr ModeRow kModes[] = {{"AM", MODE_AM},         {"USB", MODE_USB},     {"LSB", MODE_LSB},
                              {"CW", MODE_CW},         {"FM", MODE_FM},       {"RTTY", MODE_RTTY},
                              {"SAM", MODE_SAM},       {"RTTYR", MODE_RTTYR}, {"RTTY2", MODE_RTTY2},
                              {"RTTY2R", MODE_RTTY2R}, {"CWR", MODE_CWR}};
}  // namespace

SettingKey PlainKey(const char* section, std::string key, std::string def, KeyForm form, void* var,
                    int stage) {
    // Filled by position, so the order must follow SettingKey's members: 40 is the read size, the
    // two nullptrs leave condition and correction empty, true allows the save. The range members
    // keep their defaults, so HasRange() is false.
    SettingKey row{section, std::move(key), std::move(def), form, var, 40, nullptr, nullptr, true, stage};
    return row;
}

const char* ModeNameOf(char mode) {
    for (const ModeRow& row : kModes) {
        if (row.mode == mode) return row.name;
    }
    return "CW";
}

char ModeFromName(const std::string& name) {
    for (const ModeRow& row : kModes) {
        if (name == row.name) return row.mode;
    }
    return MODE_CW;
}

int RttySideband(const std::string& text) {
    // Valid even on an empty text, which ends up as 0; "USB-D" gives 1, "usb" gives 0.
    const std::string head = text.substr(0, 3);
    if (head == "USB") return 1;
    if (head == "FSK") return 2;
    return 0;
}

const char* RttySidebandName(int sideband) { return sideband == 2 ? "FSK" : sideband == 1 ? "USB" : "LSB"; }

bool KeySkippedAtLoad(const char* section, const std::string& key) {
    return Skipped().count(SkipId(section, key)) != 0;
}

void MarkKeySkipped(const char* section, const std::string& key) { Skipped().insert(SkipId(section, key)); }

// Rows run in table order and each is stored and corrected before the next, so a condition or
// correction can rely on the rows above it.
void LoadKeys(const KeyTable& table, const std::string& path) {
    for (const SettingKey& row : table) {
        if (row.when && !row.when()) {
            MarkKeySkipped(row.section, row.key);
            continue;
        }
        // Clears a mark left by an earlier load, so a key whose condition has since come true is
        // saved again.
        Skipped().erase(SkipId(row.section, row.key));
        const char* sec = row.section;
        const char* key = row.key.c_str();
        const char* def = row.def.c_str();
        switch (row.form) {
            case KeyForm::Int:
                *static_cast<int*>(row.var) = ReadSettingInt(sec, key, def, path);
                break;
            // The variable is 16 bits wide; storing through an int pointer would run over its
            // neighbour.
            case KeyForm::Short:
                *static_cast<int16_t*>(row.var) = static_cast<int16_t>(ReadSettingInt(sec, key, def, path));
                break;
            case KeyForm::Long:
                *static_cast<long*>(row.var) = ReadSettingLong(sec, key, def, path);
                break;
            // These forms differ only in the digits FormatKey prints, so they share one read.
            case KeyForm::Real:
            case KeyForm::Freq:
            case KeyForm::BandLine:
            case KeyForm::AntRange:
            case KeyForm::Step:
                *static_cast<double*>(row.var) = ReadSettingReal(sec, key, def, path);
                break;
            case KeyForm::Text:
                *static_cast<std::string*>(row.var) = ReadSettingText(sec, key, def, path, row.size);
                break;
            case KeyForm::Escaped: {
                std::string text = ReadSettingText(sec, key, def, path, row.size);
                AtToBlanks(text);
                *static_cast<std::string*>(row.var) = text;
                break;
            }
            case KeyForm::Char: {
                // An empty text becomes '\0', which FormatKey turns back into an empty text.
                std::string text = ReadSettingText(sec, key, def, path, row.size);
                *static_cast<char*>(row.var) = text.empty() ? '\0' : text[0];
                break;
            }
            case KeyForm::ModeName:
                *static_cast<char*>(row.var) = ModeFromName(ReadSettingText(sec, key, def, path, row.size));
                break;
            case KeyForm::Sideband:
                *static_cast<int*>(row.var) = RttySideband(ReadSettingText(sec, key, def, path, row.size));
                break;
            case KeyForm::Scale:
                *static_cast<float*>(row.var) = ReadSettingScale(sec, key, def, path);
                break;
            case KeyForm::Color:
                *static_cast<COLORREF*>(row.var) =
                    ColorFromName(ReadSettingText(sec, key, def, path, row.size));
                break;
        }
        // Comes after the store because fix takes no argument and has to find the new value in the
        // variable.
        if (row.fix) row.fix();
    }
}

std::string FormatKey(const SettingKey& row) {
    switch (row.form) {
        case KeyForm::Int:
            return strprintf("%d", *static_cast<const int*>(row.var));
        case KeyForm::Short:
            return strprintf("%d", static_cast<int>(*static_cast<const int16_t*>(row.var)));
        case KeyForm::Long:
            return strprintf("%ld", *static_cast<const long*>(row.var));
        case KeyForm::Real:
            return strprintf("%f", *static_cast<const double*>(row.var));
        // Zero-padded to nine characters: 7.1 gives "07.100000", 14.2 gives "14.200000".
        case KeyForm::Freq:
            return strprintf("%09.6f", *static_cast<const double*>(row.var));
        case KeyForm::BandLine:
            return strprintf("%2.3f", *static_cast<const double*>(row.var));
        case KeyForm::AntRange:
            return strprintf("%3.3f", *static_cast<const double*>(row.var));
        case KeyForm::Step:
            return strprintf("%06.0f", *static_cast<const double*>(row.var));
        case KeyForm::Text:
            return *static_cast<const std::string*>(row.var);
        case KeyForm::Escaped: {
            std::string text = *static_cast<const std::string*>(row.var);
            BlanksToAt(text);
            return text;
        }
        case KeyForm::Char: {
            char c = *static_cast<const char*>(row.var);
            return c ? std::string(1, c) : std::string();
        }
        case KeyForm::ModeName:
            return ModeNameOf(*static_cast<const char*>(row.var));
        case KeyForm::Sideband:
            return RttySidebandName(*static_cast<const int*>(row.var));
        case KeyForm::Scale:
            return strprintf("%01.2f", static_cast<double>(*static_cast<const float*>(row.var)));
        case KeyForm::Color: {
            const char* name = ColorName(*static_cast<const COLORREF*>(row.var));
            return name ? name : std::string();
        }
    }
    return std::string();
}

bool HasKeyText(const SettingKey& row) {
    // The form is tested first, so var is read as a COLORREF only where it is one.
    return row.form != KeyForm::Color || ColorName(*static_cast<const COLORREF*>(row.var)) != nullptr;
}

void SaveKeys(const KeyTable& table, const std::string& path) {
    for (const SettingKey& row : table) {
        // The stage is not looked at here: a table with rows of several stages has them all
        // written in one call.
        if (!row.save || KeySkippedAtLoad(row.section, row.key) || !HasKeyText(row)) continue;
        WriteIniValue(row.section, row.key, FormatKey(row), path);
    }
}

// The operator's own name for the radio: it replaces the model's name only when it says something.
std::string g_radionamesetting;
