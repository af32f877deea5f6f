// The exit save: SaveOper -> SaveOper2 -> SaveOper3, all inside one profile batch so that the few hundred
// keys cost one atomic replacement of the settings file. Every key goes through WriteIniValue, which skips
// a value unchanged since start. A key is written only when the load read it: a key the load left alone
// (for another radio) keeps the operator's text.

#include "core/band_memory_keys.h"
#include "core/creation_save.h"
#include "core/creation_settings.h"
#include "core/load_keys.h"
#include "core/load_settings.h"
#include "core/main_win.h"
#include "core/oper_settings.h"
#include "core/settings_store.h"
#include "core/trace_log.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"

namespace {
const char* const kOs = "OPERATING STATUS";
const char* const kIf = "INTERFACE";

void WriteInt(const char* section, const std::string& key, int value, const std::string& path) {
    WriteIniValue(section, key, strprintf("%d", value), path);
}

void SaveStage(int stage, const KeyTable& table, const std::string& path) {
    for (const SettingKey& row : table) {
        if (row.stage != stage || !row.save || KeySkippedAtLoad(row.section, row.key)) continue;
        WriteIniValue(row.section, row.key, FormatKey(row), path);
    }
}

using TableFn = const KeyTable& (*)();
constexpr TableFn kStage1[] = {OperOptionKeys,   TransverterBaseKeys, VfoBKeys,   Oper301Keys,   SpeechKeys,
                               NotchSettingKeys, NotchWidthKeys,      Oper31Keys, OperScaleKeys, ModeKeys,
                               ComPortListKeys,  FilterKeys,          StepKeys,   TextKeys};
constexpr TableFn kStage2[] = {
    UtcKeys,    UtcMinuteKeys,       PowerKeys,      TimingKeys,  Oper2OptionKeys, AttnKeys,
    PresetKeys, Oper2PreferenceKeys, CallsignKeys,   NetworkKeys, MeterPrefKeys,   StepButtonKeys,
    RitKeys,    KeyerKeys,           NotchNoiseKeys, BlockKeys,   LicenseKeys};
constexpr TableFn kStage3[] = {AccessoryKeys, PollingKeys,     Oper4OptionKeys,
                               MonitorKeys,   MonitorNameKeys, AntennaRangeKeys};

void SaveUserTransverters(const std::string& path) {
    for (int k = 1; k <= 5; ++k) {
        const UserTransverter& tv = g_usertransverters[k];
        if (!tv.enabled) {
            // A transverter the file did not configure keeps its other keys as they are.
            WriteIniValue(kOs, strprintf("TV%d LOWER LIMIT", k), "0", path);
            continue;
        }
        WriteInt(kOs, strprintf("TV%d F6000 TXOUT", k), tv.f6000txout, path);
        WriteInt(kOs, strprintf("TV%d F6000 RXANT", k), tv.f6000rxant, path);
        WriteIniValue(kOs, strprintf("TV%d LOWER LIMIT", k), strprintf("%f", tv.lower), path);
        WriteIniValue(kOs, strprintf("TV%d IF", k), strprintf("%f", tv.ifreq), path);
        WriteInt(kOs, strprintf("TV%d CRYSTAL CORRECTION", k), tv.crystal, path);
        WriteIniValue(kOs, strprintf("TV%d UPPER LIMIT", k), strprintf("%f", tv.upper), path);
        WriteIniValue(kOs, strprintf("TV%d MARKER", k), strprintf("%f", tv.marker), path);
        WriteInt(kOs, strprintf("TV%d POWER", k), tv.power, path);
        WriteIniValue(kOs, strprintf("TV%d BUTTON", k), tv.label, path);
    }
}

void SaveLoggingPorts(const std::string& path) {
    const int inUse[] = {g_thp2, g_thp3, g_thp4, g_thp5, g_thp6, g_thp7, g_thp8};
    for (int n = 2; n <= 8; ++n) {
        const std::string& port = g_portname[PORT_THP2 + (n - 2)];
        WriteIniValue(kIf, strprintf("THP%d COMPORT", n), inUse[n - 2] && !port.empty() ? port : "NONE",
                      path);
    }
    WriteInt(kIf, "SAINSMART RELAY", g_sainsmart, path);
    WriteIniValue(kIf, "SAINSMART COMPORT",
                  g_sainsmart && !g_portname[PORT_SAINSMART].empty() ? g_portname[PORT_SAINSMART] : "NONE",
                  path);
    for (int n = 1; n <= 8; ++n) {
        WriteIniValue(kIf, strprintf("THP%d AMP LO LIMIT", n), strprintf("%f", g_thpamplolimit[n]), path);
        WriteIniValue(kIf, strprintf("THP%d AMP HI LIMIT", n), strprintf("%f", g_thpamphilimit[n]), path);
    }
}
}  // namespace

void SaveOper() {
    if (!g_settingsloaded) {
        // Without a load there is no cache to compare with and no start folder: a save now would replace
        // every stored value with a default.
        WriteTrace("SaveOper: settings were not loaded, nothing saved");
        return;
    }
    WriteTrace("SaveOper");
    const std::string path = SettingsPath(g_startdir);
    if (g_radioswapped && !g_rx2rx340 && !g_savedrx2rx340) {
        // The second receiver was acting as the main radio: the file keeps the main radio.
        g_newjup2 = g_newjup;
        radio_freq = 14.1;
        g_step = 5000;
        g_k2 = g_savedk2;
        g_tentec = 0;
        g_rx320 = 0;
        g_rx2type = g_savedrx2type;
        g_mode = MODE_CW;
    }
    if (g_micsource)
        g_accpower = g_power;
    else
        g_mikepower = g_power;
    if (g_poweronoff > 1) g_poweronoff = 1;
    if (g_k2 >= 1 && g_k2 <= 99) g_noisesetting = 0;

    platform::ProfileBatch batch(path);
    WriteInt(kOs, "K2 SETTING", g_k2, path);
    WriteInt(kOs, "OLD YAESU", g_yaesu, path);
    WriteInt(kOs, "OMNI SETTING", g_omni7 | g_omni7fp, path);
    WriteInt(kOs, "LAST RX340", g_rx340 == 2 ? 2 : (g_rx340only | rx331dir), path);
    WriteIniValue(kOs, "MEMORY FILE", g_memoryfile, path);
    SaveCreationSettings(path);
    for (TableFn table : kStage1) SaveStage(1, table(), path);
    SaveUserTransverters(path);
    SaveOper2();
    if (!batch.Commit()) ReportSettingsNotSaved(path);
}

void SaveOper2() {
    const std::string path = SettingsPath(g_startdir);
    for (TableFn table : kStage2) SaveStage(2, table(), path);
    SaveBroadcastEdges(path);
    for (int band = 0; band < NUM_BANDS; ++band) SaveBandMemory(band, path);
    SaveOper3(path);
}

void SaveOper3(const std::string& path) {
    for (TableFn table : kStage3) SaveStage(3, table(), path);
    SaveLoggingPorts(path);
    for (int band = 0; band < NUM_BANDS; ++band) SaveKeys(BandReceiverKeys(band), path);
}

void SetMemoryCrash(int n) {
    const std::string path = SettingsPath(platform::CurrentDir());
    if (n == 1) g_memcrashwritten = 1;
    WritePrivateProfileStringA(kOs, "MEMORY CRASH", strprintf("%d", n).c_str(), path.c_str());
}
