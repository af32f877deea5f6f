/*
 * Loads and saves the stored memory of a band through tables that tie each key to a global
 * variable. BandMemoryKeys builds the table, LoadBandMemory and SaveBandMemory run it, and both
 * treat the antenna key themselves, since its form depends on the radio selected. The mode passes
 * through g_modecode, which BandMemoryKeys refills at each build. The broadcast edges have a load
 * and save pair of their own, without a table.
 */
#include "core/band_memory_keys.h"

#include "core/settings_read.h"
#include "core/settings_store.h"
#include "net/net_radios.h"
#include "platform/strprintf.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {
// Mode characters are stored as their character code; kept in an int while the key is read.
int g_modecode[NUM_BANDS];

SettingKey ModeKey(int band) {
    SettingKey row = PlainKey(g_bandstack[band].name, "Mode", strprintf("%d", g_modecode[band]), KeyForm::Int,
                              &g_modecode[band]);
    row.fix = [band] { g_bandstack[band].mode = static_cast<char>(g_modecode[band]); };
    return row;
}

// True where the antenna number is kept as the file has it. For other radios g_bandant holds a
// character code, so 2 in the file is '2' (50) in memory.
bool AntennaAsStored() { return IsPowerSdrGroup() || g_kenwood70 == kenwood70::kTs990S; }
}  // namespace

KeyTable BandMemoryKeys(int band) {
    BandStackEntry& e = g_bandstack[band];
    // The unsigned cast keeps codes above 127 positive where char is signed: 0xC1 becomes 193, not
    // -63. It has to come before ModeKey, which formats this value as the default.
    g_modecode[band] = static_cast<unsigned char>(e.mode);
    const char* sec = e.name;
    return {
        PlainKey(sec, "Frequency", strprintf("%09.6f", e.vfoa), KeyForm::Freq, &e.vfoa),
        PlainKey(sec, "OppFrequency", strprintf("%09.6f", e.vfob), KeyForm::Freq, &e.vfob),
        ModeKey(band),
        PlainKey(sec, "Filter", strprintf("%d", e.filter), KeyForm::Int, &e.filter),
        PlainKey(sec, "AlcSetting", strprintf("%d", e.tunepower), KeyForm::Int, &e.tunepower),
        PlainKey(sec, "FreqCorr", "0", KeyForm::Short, &g_bandfreqcorr[band]),
        PlainKey(sec, "BRange", "0", KeyForm::Short, &g_bandbrange[band]),
        PlainKey(sec, "Tuner Ant", "1", KeyForm::Short, &g_bandtunerant[band]),
        PlainKey(sec, "Power", "0", KeyForm::Short, &g_bandpower[band]),
        PlainKey(sec, "Locut", "255", KeyForm::Short, &g_bandlocut[band]),
        PlainKey(sec, "Hicut", "255", KeyForm::Short, &g_bandhicut[band]),
        PlainKey(sec, "PBT", "0", KeyForm::Short, &g_bandpbt[band]),
        PlainKey(sec, "AMP LIMIT", "20", KeyForm::Short, &g_bandamplimit[band]),
        PlainKey(sec, "AMP DRIVE", "100", KeyForm::Short, &g_bandampdrive[band]),
    };
}

KeyTable BandReceiverKeys(int band) {
    const char* sec = g_bandstack[band].name;
    return {
        PlainKey(sec, "RF GAIN", "500", KeyForm::Short, &g_bandrfgain[band]),
        PlainKey(sec, "PREAMP", "0", KeyForm::Short, &g_bandpreamp[band]),
        PlainKey(sec, "ATTN", "0", KeyForm::Short, &g_bandattn[band]),
        PlainKey(sec, "NB", "0", KeyForm::Short, &g_bandnb[band]),
        PlainKey(sec, "MEFFA", "1", KeyForm::Int, &g_bandmeffa[band]),
    };
}

void LoadBroadcastEdges(const std::string& path) {
    for (int band = 20; band <= 30; ++band) {
        BandStackEntry& e = g_bandstack[band];
        double low = ReadSettingReal(e.name, "lower limit", "0", path);
        double high = ReadSettingReal(e.name, "upper limit", "0", path);
        // Each edge is tested by itself, so a file may move one and leave the other built in.
        if (low != 0) e.low = low;
        if (high != 0) e.high = high;
    }
}

void SaveBroadcastEdges(const std::string& path) {
    for (int band = 20; band <= 30; ++band) {
        const BandStackEntry& e = g_bandstack[band];
        WriteIniValue(e.name, "lower limit", strprintf("%f", e.low), path);
        WriteIniValue(e.name, "upper limit", strprintf("%f", e.high), path);
    }
}

void LoadBandMemory(int band, const std::string& path) {
    LoadKeys(BandMemoryKeys(band), path);
    BandStackEntry& e = g_bandstack[band];
    // Bands 33 to 37 use transverter entries 1 to 5. This runs after LoadKeys so that a stored
    // frequency wins over the transverter's lower edge.
    if (band >= 33 && band <= 37 && e.vfoa < 0.1) {
        const UserTransverter& tv = g_usertransverters[band - 32];
        if (tv.enabled) e.vfoa = tv.lower;
    }
    int ant = ReadSettingInt(e.name, "Ant", "1", path);
    if (AntennaAsStored()) {
        g_bandant[band] = ant;
    } else {
        // The range test keeps the sum within 0 to 255; 300 gives '1'.
        int c = ant >= -'0' && ant <= 0xFF - '0' ? '0' + ant : '1';  // a character code or none
        // Bit 7 is masked for the test only and stays in the result: 129 becomes 177, whose low
        // bits are '1', and is kept, while 7 falls back to '1'.
        if ((c & 0x7F) < '1' || (c & 0x7F) > '4') c = '1';
        g_bandant[band] = c;
    }
}

void SaveBandMemory(int band, const std::string& path) {
    const KeyTable keys = BandMemoryKeys(band);
    const char* sec = g_bandstack[band].name;
    for (size_t i = 0; i < keys.size(); ++i) {
        WriteIniValue(sec, keys[i].key, FormatKey(keys[i]), path);
        if (keys[i].key == "FreqCorr") {
            // Undoes the shift made at load, 177 going back to 129. The radio test must answer as
            // it did then, or the number is off by 48.
            int ant = AntennaAsStored() ? g_bandant[band] : g_bandant[band] - '0';
            WriteIniValue(sec, "Ant", strprintf("%d", ant), path);
        }
    }
}
