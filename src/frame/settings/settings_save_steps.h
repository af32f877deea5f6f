// The exit save as a list of steps per stage, in the order the file gets its keys. A step names the row of
// the key it writes; the key text, the variable and the form come from that row. A step with code writes a
// value that is not simply the row's variable (read from a window now, corrected, composed); a step with
// code and no key writes keys that have no row (window placements, band memories, port selections).
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/settings/settings_keys.h"
#include "platform/strprintf.h"
#include "platform/wintypes.h"

// One WriteIniValue per key, in the forms of the settings file.
class KeyWriter {
  public:
    explicit KeyWriter(std::string path) : m_path(std::move(path)) {}
    const std::string& path() const { return m_path; }

    void Text(const char* section, const std::string& key, const std::string& value) const;
    template <class T>
    void Int(const char* section, const std::string& key, T value) const {
        static_assert(std::is_integral_v<T>);
        Text(section, key, strprintf("%lld", static_cast<long long>(value)));
    }
    void Fmt(const char* section, const std::string& key, const char* format, double v) const {
        Text(section, key, strprintf(format, v));
    }
    void Real(const char* section, const std::string& key, double v) const { Fmt(section, key, "%f", v); }
    void Flag(const char* section, const std::string& key, bool on) const {
        Text(section, key, on ? "TRUE" : "FALSE");
    }
    // A port key of "INTERFACE": the port name, or "NONE" while the device is not in use.
    void Port(const std::string& key, bool inUse, const std::string& name) const;
    // The row's variable in the row's form; a value without text in it (a colour without a name) is not
    // written: the file keeps its text.
    void Row(const SettingKey& row) const;
    // Another value under the row's key.
    void Text(const SettingKey& row, const std::string& value) const { Text(row.section, row.key, value); }
    template <class T>
    void Int(const SettingKey& row, T value) const {
        Int(row.section, row.key, value);
    }
    void Real(const SettingKey& row, double v) const { Fmt(row.section, row.key, "%f", v); }

  private:
    std::string m_path;
};

using SaveCode = void (*)(const KeyWriter& w, const SettingKey* row);
using SaveWhen = bool (*)();

struct SaveStep {
    const char* section = nullptr;
    const char* key = nullptr;  // the row written; nullptr: code writing keys without a row
    SaveCode code = nullptr;    // nullptr: the row's variable in the row's form
    SaveWhen when = nullptr;    // written only while this holds
};

// The steps of save stage 1, 2 or 3.
const std::vector<SaveStep>& SaveSteps(int stage);

// Every key table whose rows the save may name.
std::vector<const KeyTable*> SavedKeyTables();

// Rows that the save writes from code of its own (numbered keys written in loops, keys written only for
// some radios, keys written under another spelling) rather than through a step naming them.
const std::vector<std::pair<const char*, std::string>>& RowsSavedByCode();
