// The load chain: GetOperAccessories at window creation, then GetOper -> GetOper2 -> GetOper3 -> GetOper4
// from the device start-up. Keys come from the tables of load_keys.cpp; this file holds the order, the
// trace lines and the values derived from several keys.

#include "core/load_settings.h"

#include <algorithm>
#include <climits>

#include "core/band_memory_keys.h"
#include "core/creation_settings.h"
#include "core/load_helpers.h"
#include "core/load_keys.h"
#include "core/load_panel.h"
#include "core/loaded_settings.h"
#include "core/main_win.h"
#include "core/oper_settings.h"
#include "core/settings_read.h"
#include "core/settings_store.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int nat6 = 0;
double g_sixmeteroffset = 0;
double g_twometeroffset = 0;
int g_memcrashwritten = 0;
int g_settingsloaded = 0;
int g_scanincrementhz = 1000;
int g_scandwellms = 1000;
int g_tvlimitsread[6] = {};
int g_kachinanotchwidth = 0;

namespace {
const char* const kOs = "OPERATING STATUS";

// Each offset is the band edge minus the IF, plus a correction in Hz scaled to MHz: a 2 m IF of 28
// with a correction of 500 gives 144 - 28 + 0.0005 = 116.0005. GetOper calls this after the
// transverter base keys are loaded.
void DeriveBuiltInTransverters() {
    g_sixmeteroffset = 50.0 - g_sixmeterif + g_sixmetercrystalcorrection / 1000000.0;
    g_twometeroffset = 144.0 - g_twometerif + g_twometercrystalcorrection / 1000000.0;
    // Only the 2 m offset is dropped for these radios; the 6 m offset stands.
    if (g_sunsdr || g_expert) g_twometeroffset = 0;
}

// The radio's own transverter defaults: {k2 90 without SDRConsole, yaesu20 3, rx340 2}.
double RadioDefault(int k, const double (&ts2000)[2], double ft991, const double (&rx400)[3]) {
    // k counts from 1, and the bounds on k keep k - 1 inside the two- and three-element arrays. A
    // result of 0 means the radio has no default for this slot.
    if (g_k2 == model::kTs2000 && !g_sdrconsole && k <= 2) return ts2000[k - 1];
    if (g_yaesu20 == yaesu20::kFt991Group && k == 1) return ft991;
    if (g_rx340 == rx340::kRx400 && k <= 3) return rx400[k - 1];
    return 0;
}

// The lower limit decides whether slot k is used. If neither the file nor the radio supplies one,
// the function returns early with only the read mark, TXOUT and RXANT refreshed, and the slot's
// other fields stay as they were.
void LoadUserTransverter(int k, const std::string& path) {
    UserTransverter& tv = g_usertransverters[k];
    g_tvlimitsread[k] = 0;
    tv.f6000txout = ReadSettingInt(kOs, strprintf("TV%d F6000 TXOUT", k).c_str(), "0", path);
    tv.f6000rxant = ReadSettingInt(kOs, strprintf("TV%d F6000 RXANT", k).c_str(), "2", path);
    double lower = ReadSettingReal(kOs, strprintf("TV%d LOWER LIMIT", k).c_str(), "0", path);
    if (lower < 0.001) lower = RadioDefault(k, {430, 1240}, 430, {88.1, 430, 1240});
    if (lower <= 0.001) return;
    g_tvlimitsread[k] = 1;
    tv.lower = lower;
    tv.enabled = 1;
    // Slots 1 to 5 occupy band stack entries 33 to 37, so the limits here and in the slot have to
    // change together.
    g_bandstack[32 + k].low = lower;
    tv.ifreq = ReadSettingReal(kOs, strprintf("TV%d IF", k).c_str(), "0", path);
    // The default IF equals the default lower limit, so a TS-2000 slot 1 with no keys gets 430 -
    // 430 = 0 and its offset is just the crystal correction.
    if (tv.ifreq < 0.001) tv.ifreq = RadioDefault(k, {430, 1240}, 430, {88.1, 430, 1240});
    // The subtraction turns round at 30 MHz: 432 with an IF of 28 gives 404, while 10 with an IF
    // of 28 gives 18. The offset alone does not tell which way it was taken; the lower limit does.
    double base = tv.lower > 30 ? tv.lower - tv.ifreq : tv.ifreq - tv.lower;
    tv.crystal = ReadSettingInt(kOs, strprintf("TV%d CRYSTAL CORRECTION", k).c_str(), "0", path);
    tv.offset = base + tv.crystal / 1000000.0;
    tv.upper = ReadSettingReal(kOs, strprintf("TV%d UPPER LIMIT", k).c_str(), "0", path);
    if (tv.upper < 0.001) tv.upper = RadioDefault(k, {450, 1300}, 450, {108, 450, 1300});
    g_bandstack[32 + k].high = tv.upper;
    tv.marker = ReadSettingReal(kOs, strprintf("TV%d MARKER", k).c_str(), "0", path);
    tv.power = ReadSettingInt(kOs, strprintf("TV%d POWER", k).c_str(), "13", path);
    // 13 is also the default of the read, so an absent key and a stored 13 both become 255 on
    // these built-in bands.
    if (tv.power == 13 &&
        ((g_k2 == model::kTs2000 && k <= 2) || (g_yaesu20 == yaesu20::kFt991Group && k == 1)))
        tv.power = 255;
    tv.label = ReadSettingText(kOs, strprintf("TV%d BUTTON", k).c_str(), "TVX", path, 5);
    // These fixed captions replace whatever button text the file holds for the slot.
    if (g_k2 == model::kTs2000 && !g_sdrconsole && k <= 2) tv.label = k == 1 ? "70" : "23";
    if (g_yaesu20 == yaesu20::kFt991Group && k == 1) tv.label = "70";
    if (g_rx340 == rx340::kRx400 && k <= 3) tv.label = k == 1 ? "FMB" : k == 2 ? "70" : "23";
}

// Rows that do not start with "FILTER " are loaded as they are; preset rows depend on the radio.
// The array from PresetDefaultsForNewRadio must hold 12 values, and null means the file's presets
// still apply.
void LoadPresets(const std::string& path) {
    const int* fresh = PresetDefaultsForNewRadio();
    if (fresh) {
        // The file's presets belong to another radio: this radio's set replaces them.
        for (int i = 0; i < 12; ++i) g_filterpreset[i] = fresh[i];
        // Applies only on the change to an RX400; a later start with the same radio keeps the
        // filter that GetOper loaded.
        if (g_rx340 == rx340::kRx400 && g_oldrx340 != rx340::kRx400) g_rxfilter = 14;
    }
    for (const SettingKey& row : PresetKeys()) {
        const bool preset = row.key.rfind("FILTER ", 0) == 0;
        // The number follows the seven-character prefix, so "FILTER 5" gives 5 and belongs to
        // g_filterpreset[4].
        const int n = preset ? ParseSettingInt(row.key.substr(7)) : 0;
        // Loading the row would overwrite the set just copied in.
        if (preset && fresh) continue;
        if (preset && (g_k2fourfilters || g_yaesu == yaesu::kFt450) && n >= 5) {
            if (g_kachina && n <= 9) {
                // On a Kachina, positions 5 to 9 hold their own number: n = 7 puts 7 into entry 6.
                g_filterpreset[n - 1] = n;
            } else {
                MarkKeySkipped(row.section, row.key);  // hidden buttons: the file keeps its values
            }
            continue;
        }
        LoadKeys({row}, path);
        // The first three positions are fixed to their own numbers after the read. The fourth is
        // fixed only with g_k2fourfilters, so an FT-450 keeps its loaded fourth value.
        if (preset && (g_k2fourfilters || g_yaesu == yaesu::kFt450) && n <= 3) g_filterpreset[n - 1] = n;
        if (preset && g_k2fourfilters && n == 4) g_filterpreset[3] = 4;
    }
}

// kHz to Hz and seconds to ms for a hand-editable int: saturates instead of overflowing.
int ThousandTimes(int value) {
    // The product is formed in 64 bits: 3,000,000 gives 3,000,000,000, which is then held at
    // INT_MAX, 2,147,483,647.
    const long long v = static_cast<long long>(value) * 1000;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The steps run in order and later ones override earlier ones, so moving a line changes the
// result. A TS-850 with a key of 50 goes to 200 and then 5000, but with g_pacedcat set it ends at
// 400.
void DeriveMeterPeriod() {
    int& t = g_meterperiod;
    if (g_k2) {
        if (t < 200) t = 200;
        if (g_k2 == model::kTs850 || g_k2 == model::kTs950) t = 5000;
    }
    if (g_sunsdr)
        t = 200;
    else if (g_slicemode > slicemode::kConsoleRx2)
        t = 50;
    if (g_operatorclient || g_radioserver || g_pacedcat || g_alincodxr8 || g_xk2000 || g_expert) t = 400;
    // The trace comes before the last adjustments: a Kachina can log 50 here and still run at
    // 5000.
    WriteTrace(strprintf("meter_time %d", t));
    if (g_kachina) t = 5000;
    if (g_yaesu && t < 500) t = 500;
    if ((g_omni7 || g_omni7fp || g_rx320 == 1 || g_rx340 == rx340::kRx400) && t < 200) t = 200;
    if (g_operatorclient && t < 250) t = 250;
}
}  // namespace

// nat6 is worked out from model codes already in memory, before the accessory keys are loaded, so
// those codes must be set by then.
void GetOperAccessories() {
    nat6 = 1;
    if (g_k2 < model::kTs570S && !g_omni7 && !g_omni7fp && g_rx340 != rx340::kRx400) nat6 = 0;
    const std::string path = SettingsPathHere();
    platform::ProfileBatch batch(path);  // one status check of the file for the whole table
    LoadKeys(AccessoryKeys(), path);
}

void GetOperUserButtons() {
    const std::string path = SettingsPathHere();
    LoadKeys(UserButtonKeys(), path);
}

// Each stage calls the next as its last loading step, so the batch opened here covers all four
// stages and "GetOper end" is traced only after GetOper4 has returned.
void GetOper() {
    g_startdir = platform::CurrentDir();
    const std::string path = SettingsPath(g_startdir);
    platform::ProfileBatch batch(path);  // one status check of the file for the whole load
    WriteTrace("GetOper 1");
    LoadIniCache(path);
    WriteTrace("GetOper 2");
    g_settingsloaded = 1;
    // Transverter defaults, presets and the meter period all branch on the radio model, so these
    // keys come before them.
    LoadKeys(ModelCodeKeys(), path);
    LoadKeys(OperOptionKeys(), path);
    SelectActiveFilterTable();
    LoadKeys(TransverterBaseKeys(), path);
    DeriveBuiltInTransverters();
    for (int k = 1; k <= 5; ++k) LoadUserTransverter(k, path);
    LoadKeys(VfoBKeys(), path);
    ShowVfoBOnPanel();
    ShowKwMeterCaption();
    WriteTrace("GetOper 3");
    LoadKeys(Oper301Keys(), path);
    WriteTrace("GetOper 3.0.1");
    LoadKeys(SpeechKeys(), path);
    WriteTrace("GetOper 3.0.1.1");
    LoadKeys(NotchSettingKeys(), path);
    WriteTrace("GetOper 3.0.1.2");
    LoadKeys(NotchWidthKeys(), path);
    WriteTrace("GetOper 3.0.1.3");
    ShowNotchWidthOnPanel();
    if (g_kachina) {
        // Copied before the slider and handler calls, so it keeps the width as it stood before
        // they ran.
        g_kachinanotchwidth = g_notchwidth;
        SetNotchWidthSlider();
        RunNotchWidthHandler();
    }
    WriteTrace("GetOper 3.0.1.4");
    if (g_omni7) {
        SetNotchWidthSlider();
        WriteTrace("GetOper 3.0.1.5");
        RunNotchWidthHandler();
        WriteTrace("GetOper 3.0.2");
    }
    LoadKeys(Oper31Keys(), path);
    if (g_hermes) {
        g_noisesetting = 10;
        UpdateNbButtonOnPanel();
    }
    WriteTrace("GetOper 3.1");
    LoadKeys(OperScaleKeys(), path);
    WriteTrace("GetOper 3A");
    LoadKeys(ModeKeys(), path);
    ShowModeBOnPanel();
    if (g_accinp) {
        // The low byte is the gain: 0x0132 gives 0x32, which is 50. GetOper2 tests the same value
        // to choose the power setting.
        SetMicGain(g_accinp & 0xFF);
        LightMicSourceButton();
    }
    LoadKeys(ComPortListKeys(), path);
    WriteTrace("GetOper 3B");
    // The object can exist without a window, so both are tested before the ports are listed.
    if (g_transops && g_transops->GetSafeHwnd()) g_transops->EnumerateComPorts(0);
    WriteTrace("GetOper 3C");
    LoadKeys(FilterKeys(), path);
    // Raises zero and negative values to 1 before the panel and SetFilter use the index.
    if (g_rxfilter < 1) g_rxfilter = 1;
    ShowReceiveFilterOnPanel();
    SetFilter(g_rxfilter);
    // Rows are picked by position, so the first three entries of this table must keep their order.
    const KeyTable& steps = StepKeys();
    LoadKeys({steps[0], steps[1]}, path);  // "VFOB STEP", "STEP"
    WriteTrace("ShowStep");
    ShowStepOnPanel();
    LoadKeys({steps[2]}, path);  // "STEPB" falls back to the step just shown
    LoadKeys(TextKeys(), path);
    WriteTrace("GetOper 4");
    GetOper2(path);
    WriteTrace("GetOper end");
}

void GetOper2(const std::string& path) {
    LoadKeys(UtcKeys(), path);
    WriteTrace("GetOper2 1");
    LoadKeys(UtcMinuteKeys(), path);
    LoadKeys(PowerKeys(), path);
    g_power = g_accinp ? g_accpower : g_mikepower;
    LoadKeys(TimingKeys(), path);
    // Read singly because the default depends on the radio. With the key absent, a Yaesu starts
    // from 50 and DeriveMeterPeriod raises it to 500.
    g_meterperiod = ReadSettingInt(kOs, "METER CYCLE", g_tentec == tentec::kArgonautV ? "217" : "50", path);
    DeriveMeterPeriod();
    g_metercycle = g_meterperiod;  // the period the meter branch re-arms with
    LoadKeys(Oper2OptionKeys(), path);
    if (g_volumelock) LightVolumeLink();
    LoadKeys(AttnKeys(), path);
    ApplyAttenuator();
    LoadPresets(path);
    ShowFilterPresets();
    LoadKeys(Oper2PreferenceKeys(), path);
    SelectSweepEntries();
    // A nonzero coarse key wins: 5 gives 5000 Hz whatever the Hz key holds, and 0 hands over to
    // the Hz key. The dwell below follows the same rule with seconds and milliseconds.
    g_scanincrementhz = g_fscanincr ? ThousandTimes(g_fscanincr) : g_fscanincrhz;
    g_scandwellms = g_fscandwell ? ThousandTimes(g_fscandwell) : g_fscandwellmsecs;
    GetOper3(path);
}

// Each show or apply call follows the table it draws on; moving one ahead of its load would make
// it use the earlier values.
void GetOper3(const std::string& path) {
    LoadKeys(CallsignKeys(), path);
    ShowCallsignOnPanel();
    LoadKeys(NetworkKeys(), path);
    LoadKeys(MeterPrefKeys(), path);
    ApplyMeterPref();
    LoadKeys(StepButtonKeys(), path);
    ShowStepCaptions();
    LoadKeys(RitKeys(), path);
    WriteTrace(strprintf("Pbtactive %d, Pbtfreq %d", pbtactive, g_pbtfreqsetting));
    ShowOffsetsOnPanel();
    // The tick is armed before the keyer, notch and band memory keys are read; without a main
    // window the chain loads on and no timer starts.
    if (g_mainwin) g_mainwin->SetTimer(TIMER_ONE_SECOND, 1000);
    LoadKeys(KeyerKeys(), path);
    ApplyKeyerSettings();
    WriteTrace("hang 1");
    LoadKeys(NotchNoiseKeys(), path);
    ApplyNotchAndNoise();
    for (int band = 0; band < NUM_BANDS; ++band) LoadBandMemory(band, path);
    WriteTrace("hang 1.2");
    // The scratch-pad fields: slots 1 to 3 and the frequency kept before a recall.
    const int scratch[4] = {42, 31, 40, 41};
    // Has to follow the band memory loop, which loads the entries shown. The format pads to nine
    // characters with six decimals, so 7.1 appears as " 7.100000".
    for (int field = 0; field < 4; ++field)
        ShowScratchPadField(field, strprintf("%9.6f", g_bandstack[scratch[field]].vfoa));
    WriteTrace("hang 1.3");
    LoadKeys(BlockKeys(), path);
    WriteTrace("hang 1.4");
    LoadBroadcastEdges(path);
    WriteTrace("hang 1.5");
    // One set of assignments is loaded: the FlexKnob goes before the Tmate2, and the 302 set is
    // used when neither is enabled.
    if (g_flexknob)
        LoadFlexKnobAssignments();
    else if (g_tmate2enabled)
        LoadTmate2Assignments();
    else
        Load302Assignments();
    WriteTrace("hang 1.6");
    LoadKeys(LicenseKeys(), path);
    WriteTrace("hang 2");
    GetOper4(path);
}

void GetOper4(const std::string& path) {
    LoadKeys(PollingKeys(), path);
    // Tested after the load because the button reflects the polling value just read; an active
    // g_k1elkeyer keeps it unlit.
    if (g_tentec >= tentec::kJupiterOrOmniFrontPanel && g_polling && !g_k1elkeyer) LightPollingButton();
    WriteTrace("hang 3");
    LoadKeys(Oper4OptionKeys(), path);
    if (g_ripok && g_omni7 == omni7::kEthernet) LightRipOkButton();
    for (int band = 0; band < NUM_BANDS; ++band) LoadKeys(BandReceiverKeys(band), path);
    LoadKeys(AntennaRangeKeys(), path);
    WriteTrace("hang 4");
    ShowMonitorPreampOnPanel();
    WriteTrace("hang 5");
    LoadKeys(MonitorKeys(), path);
    WriteTrace("hang 6");
    LoadKeys(MonitorNameKeys(), path);
    WriteTrace("hang 7");
    // The settings window shows what the chain read.
    if (g_transops && g_transops->GetSafeHwnd()) g_transops->ShowLoadedSettings();
}
