// Settings load: reading the settings file into the program in its stages. The steps read while the main
// window is built come first, then the load chain that the device start-up runs.

#include "frame/settings/load_chain.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>

#include "core/color_names.h"
#include "core/main_win.h"
#include "core/os_version.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/settings/transverter_offsets.h"
#include "core/trace_log.h"
#include "frame/settings/key_tables.h"
#include "frame/settings/settings_apply.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {
constexpr const char* kSpecial = "SPECIAL";
constexpr const char* kRadioWindow = "RADIO WINDOW";
constexpr const char* kOper = "OPERATING STATUS";
constexpr const char* kInterface = "INTERFACE";
constexpr const char* kPreference = "PREFERENCE";

// The keys read while the main window is built come in an order of their own, with corrections between
// them; each still has its one row (HandReadKeys), and is read through it, so its text, default and variable
// are written in one place. The rows of the named keys of a section, in the order named.
KeyTable HandRows(const char* section, std::initializer_list<const char*> keys) {
    // Requested names are matched one by one against the whole table. A name with no row of that
    // section is dropped without a trace line, so a misspelt key is simply not read and its
    // variable keeps what it held.
    const KeyTable& all = HandReadKeys();  // built now: a default may follow a key read before
    KeyTable rows;
    rows.reserve(keys.size());
    for (const char* key : keys) {
        for (const SettingKey& row : all) {
            // The section takes part in the match, so equal key names in two sections stay apart.
            // It is a C string, and strcmp compares its text where == would compare addresses.
            if (row.key == key && std::strcmp(row.section, section) == 0) {
                // The row is copied, so the returned table stays valid whatever becomes of the
                // table it came from.
                rows.push_back(row);
                break;
            }
        }
    }
    return rows;
}

// All the rows are collected before the first key is loaded. A default that depends on another key
// therefore needs a later call of its own; in the same list it would be worked out from the other
// variable's old value.
void ReadRows(const char* section, std::initializer_list<const char*> keys, const std::string& path) {
    LoadKeys(HandRows(section, keys), path);
}

// A separate call looks the row up anew, so the default can follow variables set just before.
// "FLEX START" in SelectRadioModel relies on this.
void ReadRow(const char* section, const char* key, const std::string& path) {
    ReadRows(section, {key}, path);
}

// The int a row's read left in its variable.
int& IntOf(const SettingKey& row) { return *static_cast<int*>(row.var); }

// Font sizes in pixels: beyond this a text cannot be shown in any window.
constexpr int kMaxFontSize = 200;

// A font size outside 1..kMaxFontSize gives the key's default.
void ReadFontSizes(const char* section, std::initializer_list<const char*> keys, const std::string& path) {
    for (const SettingKey& row : HandRows(section, keys)) {
        LoadKeys({row}, path);
        // A stored 0, -3 or 500 is replaced, while 1 and 200 stand. The default passes through the
        // parser because a row keeps it as text.
        if (IntOf(row) < 1 || IntOf(row) > kMaxFontSize) IntOf(row) = ParseSettingInt(row.def);
    }
}

// Keys whose load holds them to the range of their row, as the settings window does.
// A value outside it gives the row's replacement.
void ReadRanged(const char* section, std::initializer_list<const char*> keys, const std::string& path) {
    for (const SettingKey& row : HandRows(section, keys)) {
        LoadKeys({row}, path);
        // A row without a replacement of its own falls back to the low end of its range, even when
        // the stored value was above the top.
        if (!row.Holds(IntOf(row))) IntOf(row) = static_cast<int>(row.outside.value_or(row.lo));
    }
}

// Radio-selection values by key name, filled by Selection and looked up by SelectionAsLoaded. A
// static inside the function is built at the first call, so the map exists however early the first
// read comes.
std::map<std::string, int>& SelectionsRead() {
    static std::map<std::string, int> read;
    return read;
}
// Key names whose text named a port, filled by ReadPortSettings and asked through PortKeyTaken.
// Entries are added and not removed, so a key once taken stays taken for the run.
std::set<std::string>& PortKeysTaken() {
    static std::set<std::string> taken;
    return taken;
}

// A radio-selection key: its value as read is kept for the exit save, which writes it back while no
// settings window shows the radio lists.
int Selection(const char* key, const char* def, const std::string& path) {
    const int value = ReadSettingInt(kOper, key, def, path);
    // A second read of the same key replaces the value kept before. The caller still has to store
    // the returned value in its own variable or act on it.
    SelectionsRead()[key] = value;
    return value;
}

// One serial-port key. `before` and `after` run whether or not the key names a port; `taken` only when it
// does.
using Step = void (*)(const std::string& path);
// One row of kPorts. The port field is an index into g_portname, and several rows may share one.
// The steps are plain function pointers, so the lambdas in the table cannot capture anything and
// have to work on globals; null means there is nothing to do.
struct PortKey {
    const char* key;
    int port;
    Step taken = nullptr;
    Step before = nullptr;
    Step after = nullptr;
};

// The order of the rows is part of the result. Rows that share a slot, such as "RX320 COMPORT" and
// "RX350 COMPORT" with PORT_RX2, overwrite each other's port name and g_rx2type, so the later row
// that names a port wins. Moving a row can change which device is used.
const PortKey kPorts[] = {
    {"RX320 COMPORT", PORT_RX2, [](const std::string&) { g_rx2type = rx2type::kRx320; }},
    {"K1EL COMPORT", PORT_K1EL},
    {"LDG COMPORT", PORT_LDG},
    {"LP100 COMPORT", PORT_WATTMETER,
     [](const std::string& p) {
         // The port alone gives 1, and a nonzero "LP100" raises it to 2. "POWERMASTER COMPORT"
         // further down uses the same slot, so if it names a port as well, the result is 3 with
         // that key's port.
         g_wattmeter = 1;
         ReadRow(kInterface, "LP100", p);
         if (g_lp100 != 0) g_wattmeter = 2;
     }},
    {"POWERMASTER COMPORT", PORT_WATTMETER, [](const std::string&) { g_wattmeter = 3; }},
    {"K3 PASSTHRU COMPORT", PORT_K3PASSTHRU, [](const std::string&) { g_k3pass = 1; }},
    {"PTT COMPORT", PORT_PTT, [](const std::string&) { g_pttport = 1; }},
    {"STEPPIR COMPORT", PORT_STEPPIR, nullptr,
     [](const std::string& p) { ReadRow(kInterface, "STEPPIR BAUD", p); }},
    {"THP COMPORT", PORT_THP1},
    {"THP2 COMPORT", PORT_THP2, [](const std::string&) { g_thp2 = 1; }},
    {"THP3 COMPORT", PORT_THP3, [](const std::string&) { g_thp3 = 1; }},
    {"THP4 COMPORT", PORT_THP4, [](const std::string&) { g_thp4 = 1; }},
    {"THP5 COMPORT", PORT_THP5, [](const std::string&) { g_thp5 = 1; }},
    {"THP6 COMPORT", PORT_THP6, [](const std::string&) { g_thp6 = 1; }},
    {"THP7 COMPORT", PORT_THP7, [](const std::string&) { g_thp7 = 1; }},
    {"THP8 COMPORT", PORT_THP8, [](const std::string&) { g_thp8 = 1; }},
    {"SAINSMART COMPORT", PORT_SAINSMART, nullptr, nullptr,
     [](const std::string& p) {
         // This is an after step, so the relay option and the limit keys are read even when no
         // port is named for the key.
         ReadRow(kInterface, "SAINSMART RELAY", p);
         LoadKeys(ThpLimitKeys(), p);
     }},
    {"ALPHA 87A COMPORT", PORT_AMP, [](const std::string&) { g_amp_type = 1; }},
    {"ACOM COMPORT", PORT_ACOM, [](const std::string&) { g_acom = 1; }},
    {"KPA500 COMPORT", PORT_AMP, [](const std::string&) { g_amp_type = 2; }},
    {"ALINCO 2 COMPORT", PORT_ALINCO2, [](const std::string&) { g_alinco2 = 1; }, nullptr,
     [](const std::string& p) {
         // The after step runs for unnamed ports too, so the flag is tested first. With it set, a
         // nonzero option turns 1 into 2; otherwise the option is not even read.
         if (!g_alinco2) return;
         ReadRow(kInterface, "USING ALINCO DJ-X11", p);
         if (g_usingalincodjx11 != 0) g_alinco2 = 2;
     }},
    {"TX500 COMPORT", PORT_TX500, [](const std::string&) { g_tx500 = 1; }},
    {"PW1 COMPORT", PORT_PW1, [](const std::string&) { g_pw1 = 1; }, nullptr,
     [](const std::string& p) { ReadRow(kInterface, "PW1 BAUD", p); }},
    {"ROTOR COMPORT", PORT_ROTOR, [](const std::string&) { g_rotor = 1; }},
    {"LPROTOR COMPORT", PORT_LPROTOR, [](const std::string&) { g_lprotor = 1; }},
    {"SECOND TALVANE COMPORT", PORT_RX2, [](const std::string&) { g_rx2type = rx2type::kSecondTalvane; }},
    {"RX350 COMPORT", PORT_RX2, [](const std::string&) { g_rx2type = rx2type::kRx350; }},
    {"K2SEC COMPORT", PORT_RX2, [](const std::string&) { g_rx2type = rx2type::kSecondK2; }},
    {"EXPERTRX2 COMPORT", PORT_RX2, [](const std::string&) { g_expertrx2 = 1; }},
    {"RX340 COMPORT", PORT_RX2,
     [](const std::string&) {
         // g_omni7 has to be loaded before the ports, which ReadOperatingStatusAtCreate does. With
         // it set, the receiver is recorded as a second receiver beside the radio. Without it,
         // rx331dir and g_rx340 are set, and ModelName then takes the display name from this
         // receiver.
         if (g_omni7) {
             g_rx2type = rx2type::kRx320;
             g_rx2rx340 = 1;
             g_rx340omni = 1;
         } else {
             g_rx330 = 0;
             g_rx340 = rx340::kRx340;
             rx331dir = 1;
         }
     }},
    {"RX331 COMPORT", PORT_RX2, [](const std::string&) { rx331dir = 1; }, nullptr,
     [](const std::string&) {
         // This runs whether or not the key names a port. g_rx330 comes from the earlier stage,
         // but the row above may have cleared it, in which case the relay flag is left alone.
         if (g_rx330) g_nouser4relay = 1;
     }},
    {"TALVANE COMPORT", PORT_KNOB,
     [](const std::string&) {
         g_knobport = 1;
         // g_griffinpowermate was read in the stage before; a named knob port overrules it.
         g_griffinpowermate = 0;
         // Named is enough: the keypad captions are chosen before the devices step opens the port.
         if (g_knobradiostate == 0) g_knobradiostate = 1;
     }},
    {"ZIN COMPORT", PORT_EMUL,
     [](const std::string& p) {
         // The option is read only when this port is named, and a nonzero value turns mode 1 into
         // mode 2.
         g_emulport = 1;
         ReadRow(kOper, "SMETER LITE", p);
         if (g_smeterlite != 0) g_emulport = 2;
     }},
    {"PSDR CAT COMPORT", PORT_PSDRCAT, [](const std::string&) { g_psdrcat = 1; }},
    {"SERIAL AB COMPORT", PORT_SERIALAB, [](const std::string&) { WriteTrace("serialab"); }},
    {"SERIAL CD COMPORT", PORT_SERIALCD,
     [](const std::string&) {
         g_serialcd = 1;
         WriteTrace("serialcd");
     }},
    {"EXPERT 232 COMPORT", PORT_EXPERT232,
     [](const std::string&) {
         g_expert232 = 1;
         WriteTrace("expert232");
     }},
};

// One row of the "KENWOOD" selection: -1 leaves a variable as it is.
struct ModelRow {
    // The position in the radio list, which is the number stored under "KENWOOD". Rows are found
    // by this value and not by their place in the table.
    int n;
    // This field has no "leave alone" value: it is stored for every row that matches.
    int k2;
    int yaesu = -1, yaesu20 = -1, kenwood70 = -1, kx = -1, slicemode = -1, chan60mem = -1, ft891 = -1,
        ftdx101 = -1, ftdx10 = -1, ft710 = -1, k4 = -1, maxwatts = -1, pwrscale255 = -1;
    const char* trace = nullptr;
};
// Selections 1 to 10 are 10n + 10 with nothing else; 13 and any selection not listed keep 10n + 10 too.
// 30 (SDRConsole) and 34 (Expert) are decided in SelectRadioModel.
// clang-format off
const ModelRow kModelRows[] = {
    {.n = 11, .k2 = model::kPowerSdrGroup, .slicemode = slicemode::kConsole},
    {.n = 12, .k2 = model::kPowerSdrGroup, .slicemode = slicemode::kConsoleRx2},
    {.n = 14, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt450, .maxwatts = 100, .pwrscale255 = 1},
    {.n = 15, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt950Group, .maxwatts = 100, .pwrscale255 = 0},
    {.n = 16, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt2000, .maxwatts = 100, .pwrscale255 = 1},
    {.n = 17, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt2000D, .maxwatts = 200, .pwrscale255 = 1},
    {.n = 18, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt5000, .maxwatts = 200, .pwrscale255 = 1},
    {.n = 19, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt9000, .maxwatts = 200, .pwrscale255 = 1},
    {.n = 20, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt9000Mp, .maxwatts = 400, .pwrscale255 = 1},
    {.n = 21, .k2 = model::kTs480Group, .kenwood70 = kenwood70::kTs590S},
    {.n = 22, .k2 = model::kK3, .kx = kx::kKx3},
    {.n = 23, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt950Group, .yaesu20 = yaesu20::kFt3000, .chan60mem = 1, .maxwatts = 100, .pwrscale255 = 0},
    {.n = 24, .k2 = model::kTs480Group, .kenwood70 = kenwood70::kTs990S},
    {.n = 25, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt950Group, .yaesu20 = yaesu20::kFt1200, .chan60mem = 1, .maxwatts = 100},
    {.n = 26, .k2 = model::kPowerSdrGroup, .slicemode = slicemode::kFlex6000},
    {.n = 27, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt950Group, .yaesu20 = yaesu20::kFt991Group, .chan60mem = 1, .maxwatts = 100, .pwrscale255 = 0},
    {.n = 28, .k2 = model::kK3, .kx = kx::kKx2},
    {.n = 29, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt950Group, .yaesu20 = yaesu20::kFt991Group, .chan60mem = 1, .ft891 = 1, .maxwatts = 100, .pwrscale255 = 0},
    {.n = 31, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt9000, .ftdx101 = ftdx101::kD, .maxwatts = 100, .pwrscale255 = 0},
    {.n = 32, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt9000, .ftdx101 = ftdx101::kMp, .maxwatts = 200, .pwrscale255 = 0},
    {.n = 33, .k2 = model::kTs480Group, .kenwood70 = kenwood70::kTs890S},
    {.n = 35, .k2 = model::kK3DualOrK4, .k4 = 1},
    {.n = 36, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt950Group, .yaesu20 = yaesu20::kFt991Group, .chan60mem = 1, .ftdx10 = 1, .maxwatts = 100, .pwrscale255 = 0},
    {.n = 37, .k2 = model::kYaesuGroup, .yaesu = yaesu::kFt950Group, .yaesu20 = yaesu20::kFt991Group, .chan60mem = 1, .ftdx10 = 1, .ft710 = 1, .maxwatts = 100, .pwrscale255 = 0},
    {.n = 38, .k2 = model::kPowerSdrGroup, .slicemode = slicemode::kConsole, .trace = "d set hermes to 2"},
    {.n = 39, .k2 = model::kPowerSdrGroup, .slicemode = slicemode::kConsoleRx2, .trace = "e set hermes to 2"},
};
// clang-format on

void Apply(int value, int& var) {
    // Zero is a value to be stored; only a negative one means "leave alone". Row 27 therefore
    // clears g_pwrscale255 with its 0, while row 25, which does not name the field, leaves it as
    // it was.
    if (value >= 0) var = value;
}

// Turns a list position into g_k2 and the flags that tell the models of one group apart. Position
// 5 has no row and keeps the code from CodeOfListPosition; position 22 gets that code replaced by
// kK3 and g_kx set to kKx3. Flags a row does not name are not reset, so the result also depends on
// what they held before.
void ApplyKenwoodSelection(int n) {
    // Positions of the radio list; any other number selects no radio of the list.
    if (n < 0 || n > 39) {
        WriteTrace(strprintf("KENWOOD %d is not a radio of the list", n));
        // g_k2 and the model flags stay untouched, so a number outside 0 to 39 in the file acts
        // like no selection.
        return;
    }
    // Only the flag is set here. SelectRadioModel gives g_k2 its code afterwards, by testing
    // g_sdrconsole.
    if (n == 30) {
        g_sdrconsole = 1;
        return;
    }
    // Leaves before the code is computed; otherwise position 0 would be stored as a model too.
    if (n == 0) return;
    // A provisional code, needed for positions without a row. A matching row below replaces it.
    g_k2 = model::CodeOfListPosition(n);
    if (n == 34) {
        // The same list position leads to two quite different set-ups. The first is handled as a
        // member of the kTs480Group with g_expert set, the second as a network radio of the
        // kPowerSdrGroup with g_sunsdr set. The second also clears g_expertrx2, which the port
        // stage may already have set.
        if (g_win62 == 0) {
            g_k2 = model::kTs480Group;
            g_kenwood70 = kenwood70::kTs480Sat;
            g_expert = 1;
        } else {
            g_k2 = model::kPowerSdrGroup;
            g_slicemode = slicemode::kFlex6000;
            g_sunsdr = 1;
            g_expertrx2 = 0;
        }
        return;
    }
    for (const ModelRow& r : kModelRows) {
        if (r.n != n) continue;
        g_k2 = r.k2;
        Apply(r.yaesu, g_yaesu), Apply(r.yaesu20, g_yaesu20), Apply(r.kenwood70, g_kenwood70),
            Apply(r.kx, g_kx);
        Apply(r.slicemode, g_slicemode), Apply(r.chan60mem, g_chan60mem), Apply(r.ft891, g_ft891);
        Apply(r.ftdx101, g_ftdx101), Apply(r.ftdx10, g_ftdx10), Apply(r.ft710, g_ft710), Apply(r.k4, g_k4);
        Apply(r.maxwatts, g_maxwatts), Apply(r.pwrscale255, g_pwrscale255);
        if (r.trace) WriteTrace(r.trace);
        return;
    }
}

// The display name; nullptr leaves the name as it is.
const char* ModelName() {
    // The first test that holds decides. The receiver and g_tentec tests stand before g_k2, so
    // they give the name even when a list selection has stored a model code as well.
    if (rx331dir)
        return g_rx340 == rx340::kRx400   ? "RX400 "
               : g_rx340 == rx340::kRx340 ? "RX340 "
               : g_rx330                  ? "RX330 "
                                          : "RX331 ";
    if (g_rx320) return "RX320 ";
    if (g_tentec == tentec::kRx350) return "RX350 ";
    if (g_tentec == tentec::kJupiterOrOmniFrontPanel) return g_omni7fp ? "Omni VII " : "Jupiter ";
    if (g_tentec == tentec::kArgonautV) return "Argonaut V ";
    switch (g_k2) {
        case model::kK2:
            return "K2";
        case model::kTs850:
            return "TS-850";
        case model::kTs950:
            return "TS-950";
        case model::kTs570D:
            return "TS-570D";
        case model::kTs870S:
            return "TS-870S";
        case model::kTs570S:
            return "TS-570S";
        case model::kTs480Group:
            // The three kenwood70 kinds share this group code, so g_kenwood70 has to be asked
            // before the common answer below.
            if (g_kenwood70 == kenwood70::kTs590S) return "TS-590S";
            if (g_kenwood70 == kenwood70::kTs990S) return "TS-990S";
            if (g_kenwood70 == kenwood70::kTs890S) return "TS-890S";
            return g_expert ? "Expert SDR" : "TS-480SAT";
        case model::kPowerSdrGroup:
            // Position 34 can set g_sunsdr together with slicemode kFlex6000, the mode that row 26
            // also uses. The flag has to be tested before the slice mode, or both selections would
            // get the same name.
            if (g_sunsdr) return "SunSDR TCI";
            if (slicemode::IsNetwork(g_slicemode)) return "Flex 6000";
            if (g_hermes == hermes::kAnan) return "ANAN";
            if (g_hermes == hermes::kThetis)
                return g_slicemode == slicemode::kConsoleRx2 ? "ANAN Thetis RX2" : "ANAN Thetis";
            return "Flex (not F6000)";
        case model::kYaesuGroup:
            switch (g_yaesu) {
                // The group code is shared with a radio that has no g_yaesu kind, so kNone is a
                // real model here and not a missing value.
                case yaesu::kNone:
                    return "TS-480HX";
                case yaesu::kFt450:
                    return "FT-450";
                case yaesu::kFt950Group:
                    if (g_yaesu20 == yaesu20::kFt950) return "FT-950";
                    if (g_yaesu20 == yaesu20::kFt3000) return "FT-3000";
                    if (g_yaesu20 == yaesu20::kFt1200) return "FT-1200";
                    if (g_yaesu20 == yaesu20::kFt991Group) {
                        if (g_ft891 == 1) return "FT-891";
                        // Row 37 sets both g_ft710 and g_ftdx10, while row 36 sets only g_ftdx10.
                        // Testing g_ft710 first keeps the two apart.
                        if (g_ft891 == 0) return g_ft710 ? "FT-710" : g_ftdx10 ? "FTdx-10" : "FT-991";
                    }
                    // Reached when no kind of this group fits; FinishRadioModel then keeps the
                    // name it had already chosen.
                    return nullptr;
                case yaesu::kFt2000:
                    return "FT-2000";
                case yaesu::kFt2000D:
                    return "FT-2000D";
                case yaesu::kFt5000:
                    return "FT-5000";
                case yaesu::kFt9000:
                    // Rows 31 and 32 store the kFt9000 kind, so g_ftdx101 alone separates them
                    // from row 19.
                    return g_ftdx101 == ftdx101::kD    ? "FTdx-101D"
                           : g_ftdx101 == ftdx101::kMp ? "FTdx-101MP"
                                                       : "FT-9000";
                case yaesu::kFt9000Mp:
                    return "FT-9000MP";
                default:
                    return nullptr;
            }
        case model::kTs2000:
            return g_sdrconsole ? "SDRConsole" : "TS-2000";
        case model::kK3:
            return g_kx == kx::kKx3 ? "KX3" : g_kx == kx::kKx2 ? "KX2" : "K3";
        case model::kK3DualOrK4:
            return g_k4 ? "Elecraft K4" : "K3 Dual";
        default:
            // Codes without a case end here, including 0 when nothing was selected in the list.
            return g_omni7 ? "Omni VII" : nullptr;
    }
}

}  // namespace

// Gives the offset that FinishRadioModel stores in g_panelxoff. The first test that holds wins, so
// the order matters: rows 31 and 32 set both g_ftdx101 and the kFt9000 kind, and they get 65 only
// because g_ftdx101 is tested before the line that returns 91.
int PanelOffset() {
    if (g_omni7 == omni7::kSerial || g_omni7 == omni7::kEthernet) return 91;
    if (g_omni7fp) return 45;
    if (IsK3Group()) return 91;
    if (IsPowerSdrGroup()) {
        // Within network modes g_sunsdr gives 36 and the rest 114. Among the others only kConsole
        // gets 45, so kConsoleRx2 gets 91.
        if (slicemode::IsNetwork(g_slicemode)) return g_sunsdr ? 36 : 114;
        return g_slicemode != slicemode::kConsole ? 91 : 45;
    }
    if (g_kachina) return 53;
    if (g_ftdx101) return 65;
    if (g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp) return 91;
    if (yaesu::IsFt950GroupOrLater(g_yaesu)) return 45;
    if (g_kenwood70 == kenwood70::kTs590S) return 45;
    if (g_kenwood70 == kenwood70::kTs890S) return 91;
    if (g_kenwood70 == kenwood70::kTs990S) return 137;
    if (g_rx2type == rx2type::kSecondTalvane) return 25;
    // With no match the present value is handed back, so storing the result again changes nothing.
    return g_panelxoff;
}

void ReadMainWindowConstructorSettings(const std::string& path) {
    ReadFontSizes(kRadioWindow,
                  {"Micro Font", "Settings Micro Font", "Small Font", "Settings Small Font", "CW Small Font",
                   "CW Font"},
                  path);
    ReadRows(kOper,
             {"WRTC", "DAX", "VFOA PAN INDEX", "RXB NOT A", "EK070", "1 RADIO SO2R", "EXPERT USE TCI",
              "TWO PANS PER BAND", "PARTNER BAND", "F6K PERSISTENCE"},
             path);
    g_f6kpersistence = 1;
    ReadRows(kOper, {"NO SCREEN CHECK", "TOPMOST"}, path);
    // Each stage that marks g_creationread adds its own bit with |=, so the marks of the stages
    // before it survive.
    g_creationread |= kReadConstructor;
}

void ReadDiagnosticSettings(const std::string& path) {
    ReadRows(kSpecial, {"TRACE", "TEST", "KX3 TEST", "TRAP"}, path);
    // In test mode the radio counts as having answered, although no reply has come.
    if (g_testmode) g_radioanswered = 1;
}

void ReadWindowSettings(const std::string& path) {
    ReadRows(kRadioWindow, {"SCALEX", "SETTINGS SCALEX", "SCALEY", "SETTINGS SCALEY"}, path);
    // The smaller scale is used so that text fits in both directions. With scales 1.5 and 1.25 the
    // factor is 1.25, and the three heights become 45, 28 and 21, since 28.75 and 21.25 are cut
    // and not rounded.
    const float f = std::min(g_scalex, g_scaley);
    g_vfofontheight = TruncToInt(f * 36.0f);
    g_subvfofontheight = TruncToInt(f * 23.0f);
    g_labelfontheight = TruncToInt(f * 17.0f);

    // A user colour's part outside the row's range gives the key's default (the settings window puts its
    // own replacement in place of a typed one).
    for (const SettingKey& row : HandRows(kRadioWindow, {"COLOR1 RED", "COLOR2 RED", "COLOR1 GREEN",
                                                         "COLOR2 GREEN", "COLOR1 BLUE", "COLOR2 BLUE"})) {
        LoadKeys({row}, path);
        // This takes the default and not the row's replacement, which is why ReadRanged is not
        // used for the colour parts.
        if (!row.Holds(IntOf(row))) IntOf(row) = ParseSettingInt(row.def);
    }

    // A "COLOR1" or "COLOR2" name takes the user colour parts read above.
    ReadRows(kRadioWindow,
             {"BUTTON TEXT COLOR", "CW TEXT COLOR", "VFOA TEXT COLOR", "CW BACKGROUND COLOR",
              "VK BACKGROUND COLOR", "SETTINGS BACKGROUND COLOR", "RADIO BACKGROUND COLOR",
              "SPMEM BACKGROUND COLOR", "UTC TIME COLOR", "CENTER BACK COLOR", "LEFT RIGHT BACK COLOR",
              "LOC TIME COLOR", "CALL COLOR"},
             path);
    // The centre and side backgrounds count as white when their stored name begins with a capital W.
    for (const SettingKey& row : HandRows(kRadioWindow, {"CENTER BACK COLOR", "LEFT RIGHT BACK COLOR"})) {
        // These two rows were loaded a few lines up, but that left only the colour in the
        // variable. The test below needs the stored name, so the text is read once more.
        const std::string name =
            ReadSettingText(row.section, row.key.c_str(), row.def.c_str(), path, row.size);
        // The comparison is with the capital letter only: "White" counts, "white" does not.
        if (name.empty() || name[0] != 'W') continue;
        // The address of the variable tells which of the two rows this is. The flags are raised
        // here but not cleared, so another colour leaves them as they were.
        if (row.var == &g_centerbackcolor) g_whitecenter = 1;
        if (row.var == &g_leftrightbackcolor) g_whiteside = 1;
    }
    ReadFontSizes(kRadioWindow, {"CALL SIZE", "DFB SIZE"}, path);
    ReadRows(kRadioWindow, {"BUTTON SELECTED TEXT COLOR", "SPECIAL BUTTON SELECTED TEXT COLOR"}, path);
    ReadRows(kRadioWindow, {"CW SCALEX", "CW SCALEY"}, path);
    ReadRow(kRadioWindow, "FIXED LOCATION", path);
    g_radiowindowlocation = ReadSettingText(kRadioWindow, "LOCATION", "", path);
    g_radiowindowvisible = ReadSettingText(kRadioWindow, "VISIBLE", "TRUE", path);
    g_creationread |= kReadWindow;
}

// Has to run before ReadPortSettings: the port steps there test g_omni7 and g_rx330, and the
// operator check needs the multi-client option. It also loads g_talvane and the internal tuner
// setting, which SelectRadioModel corrects later.
void ReadOperatingStatusAtCreate(const std::string& path) {
    ReadRows(kOper,
             {"F6K CHOOSER",
              "F6K FIRST GUI",
              "VARIABLE FREQUENCY SCALE",
              "USING K3 IF",
              "RADIO SWAP ALLOWED",
              "TVN OUT RTTY MODE IS BUTTON TEXT",
              "FSK MARK",
              "AUTO MEM SELECT",
              "T-X AMP TUNE PULSE",
              "AMP TUNE POWER ONLY",
              "K3 MAIN PRE2 ALLOWED",
              "K3 SUB PRE2 ALLOWED",
              "K3S",
              "KACHINA RECEIVE ANTENNA",
              "KACHINA XMIT ANTENNA",
              "LDG SWR",
              "WAVENODE",
              "M2 ROTOR",
              "RECEIVE ONLY",
              "MULTI CLIENT",
              "USE LINE FOR SPEAKER",
              "BIG SWEEP",
              "SM RECORD",
              "LPPAN DIRECT",
              "TRX PAN",
              "NAP3",
              "FM CTS",
              "60 METERS CONSTANT",
              "K2 DSP",
              "SWEEP MAX HOLD",
              "TUNE TXLOOP OFF",
              "NO USER4 RELAY",
              "K1EL KEYER",
              "TCI SPOTTING",
              "CMD MICRO VERSION",
              "HF AUTO"},
             path);
    g_rsok = g_radioswapallowed;  // the requested radio-swap state starts from the option
    g_rsokapplied = g_rsok;       // and so does the coverage swap's

    // The radio keys that the receiver ports depend on.
    ReadRows(kOper, {"TALVANE", "NEWJUP"}, path);
    ReadRow(kInterface, "RX330", path);
    // Read through Selection and not ReadRow because it is a radio-selection key, whose stored
    // value the exit save may have to write back.
    g_omni7 = Selection("OMNI7", "0", path);

    ReadRows(kOper,
             {"F6K MODEL", "INTERNAL TUNER POWER", "CW RISE FALL", "REMEMBER BAND POWER",
              "DIRECT ENTRY ALLOWED", "INTERNAL TUNER", "TUNER ANTENNA", "FLEX RECEIVE ANTENNA",
              "SWEEP INTEGRATE", "SWEEP DYNAMIC", "WAVE SENSOR", "ROTOR POLL", "AUTO LOGON", "SOCK TIMEOUT",
              "ROTOR LOW LIMIT", "ROTOR HIGH LIMIT", "YAESU BREAK IN"},
             path);
    if (g_sweepintegrate < 1) g_sweepintegrate = 1;  // the sweep averages this many readings
    g_autologonstart = g_autologon;
    ReadRow(kOper, "SMETER FILE", path);
    ReadRows(kOper, {"SHOW SM", "60 METER LOCUT", "60 METER FILTER", "GRIFFIN POWERMATE", "SELECTION"}, path);
    ReadRows(kOper,
             {"FOREIGN LICENSE NAME", "FOREIGN LICENSE NAME 2", "FOREIGN LICENSE NAME 3",
              "FOREIGN LICENSE NAME 4", "FOREIGN LICENSE POWER", "FOREIGN LICENSE POWER 2",
              "FOREIGN LICENSE POWER 3", "FOREIGN LICENSE POWER 4"},
             path);
    // The four user-defined names fill entries 4 to 7 of the class list: the first goes to entry
    // 4, the last to entry 7. Entries 0 to 3 are not touched.
    for (int i = 0; i < 4; ++i) g_licenseclassnames[4 + i] = g_foreignlicensename[i];
    ReadRow(kOper, "CW FILE NAME", path);
    g_creationread |= kReadAtCreate;
}

// Returns -1 for a key that was not read in this run, which keeps it apart from a stored 0.
// "KENWOOD" is such a case when "K2" was 1, since SelectRadioModel then does not read it.
int SelectionAsLoaded(const char* key) {
    auto it = SelectionsRead().find(key);
    return it == SelectionsRead().end() ? -1 : it->second;
}

// Takes a key name as spelt in kPorts. The radio's own "COMPORT" is read outside that table, so
// the answer for it is false.
bool PortKeyTaken(const char* key) { return PortKeysTaken().count(key) != 0; }

// Walks kPorts from top to bottom, and for each key runs the before step, the read, the taken step
// if a port is named, and the after step. The shared roles of client and server are settled at the
// end. It counts on the options from ReadOperatingStatusAtCreate.
void ReadPortSettings(const std::string& path) {
    // The radio's own port is taken whatever the text.
    ReadRow(kInterface, "COMPORT", path);
    for (const PortKey& p : kPorts) {
        if (p.before) p.before(path);
        const std::string name = ReadSettingText(kInterface, p.key, "0", path, kPortNameBuffer);
        // Text that is not a port name leaves the slot as it is, so the name given by an earlier
        // row with the same slot survives.
        if (IsPortName(name)) {
            g_portname[p.port] = name;
            PortKeysTaken().insert(p.key);
            if (p.taken) p.taken(path);
        }
        if (p.after) p.after(path);
    }
    ReadRows(kPreference, {"VEXA", "PPEMU", "VL1000"}, path);
    ReadRow(kInterface, "OPERATOR CLIENT", path);
    // Worked out before the server key is read, from the operator client option as it stands in
    // the file.
    if (g_operatorclient && g_multiclient) g_multiclientoperator = 1;
    ReadRow(kInterface, "RADIO SERVER", path);
    // Server and operator client exclude each other; the server wins when both are set.
    if (g_radioserver) g_operatorclient = 0;
}

// Settles g_tentec, g_k2 and the flags that go with them, then corrects the options that depend on
// the model. It must follow the port stage, whose steps set flags it may overrule. For g_tentec
// the later key wins: "RX350 ONLY" gives way to "ARGOV ONLY", and that to the two logging keys.
void SelectRadioModel(const std::string& path) {
    g_tentec = Selection("RX350 ONLY", "0", path);
    ReadRow(kOper, "JUP START", path);
    // g_talvane comes from the stage before the ports and overrules the stored start option, just
    // as g_omni7 does for its own option below.
    if (g_talvane) g_jupstart = 0;
    ReadRow(kOper, "OMNI7 START", path);
    if (g_omni7) g_omni7start = 0;
    if (Selection("ARGOV ONLY", "0", path) == 1) g_tentec = tentec::kArgonautV;
    g_rx320 = Selection("RX320 ONLY", "0", path);
    if (Selection("JUPITER LOGGING", "0", path) == 1) g_tentec = tentec::kJupiterOrOmniFrontPanel;
    if (Selection("OMNI 7 LOGGING", "0", path) == 1) {
        // The code is the same as for "JUPITER LOGGING"; g_omni7fp is what tells the two apart in
        // ModelName and PanelOffset.
        g_tentec = tentec::kJupiterOrOmniFrontPanel;
        g_omni7fp = 1;
    }

    // Control surfaces: one at a time; the one read last wins.
    ReadRows(kOper, {"Flex Knob Com", "Flex Knob"}, path);
    if (g_flexknob) {
        // The zeros for the two surfaces that follow last only until their own keys are read.
        // g_griffinpowermate was read earlier and is not read again here, so it stays cleared.
        // With "Flex Knob" and "TMATE2" both set and "CMD MICRO" 0, the second test clears
        // g_flexknob and g_tmate2enabled remains.
        g_tmate2enabled = g_cmdmicro = g_griffinpowermate = 0;
    } else {
        g_flexknobcom = 0;
    }
    ReadRow(kOper, "TMATE2", path);
    if (g_tmate2enabled) g_flexknob = g_cmdmicro = g_griffinpowermate = 0;
    ReadRow(kOper, "CMD MICRO", path);
    if (g_cmdmicro) g_flexknob = g_tmate2enabled = g_griffinpowermate = 0;

    // "K2" goes before the list: when it is 1 the "KENWOOD" key is neither read nor applied.
    if (Selection("K2", "0", path) == 1) {
        g_k2 = model::kK2;
    } else {
        ApplyKenwoodSelection(Selection("KENWOOD", "0", path));
    }
    if (g_sdrconsole) g_k2 = model::kTs2000;

    ReadRow(kPreference, "HERMES", path);
    if (IsPowerSdrGroup()) {
        ReadRow(kOper, "POWERSDR", path);
        g_powersdr = g_pwrsdrrx2;  // the console's own answer to "ZZFM;" may replace it; the setting stays
    } else {
        // The stored "HERMES" value counts for the kPowerSdrGroup alone; for other radios it is
        // replaced, so later tests of g_hermes need not ask for the group too.
        g_hermes = hermes::kFlex;
        if (!IsK3Group()) g_75init = 1;
    }

    ReadRow(kOper, "FLEX START", path);  // its default follows the console kind just chosen
    if (g_kenwood70 == kenwood70::kTs990S || g_k4 || g_hermes == hermes::kThetis) g_flexstart = 1;
    // Stands after the line that forces 1, so a network slice mode gives 0 even when g_hermes is
    // kThetis.
    if (slicemode::IsNetwork(g_slicemode)) g_flexstart = 0;

    const bool tunerFamily = g_k2 == model::kTs570D || g_k2 == model::kTs870S || g_k2 == model::kTs570S ||
                             IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000;
    // A stored 4 is kept; any other value, including 0, becomes 1 for these models.
    if (tunerFamily && g_internaltuner != 4) g_internaltuner = 1;
    // Takes back what the line before did, since both kinds pass as members of the tuner family.
    // With g_sdrconsole set, g_k2 is kTs2000, so a stored 2 first becomes 1 and then 0 here, while
    // a stored 4 passes both tests unchanged.
    if ((g_sdrconsole || g_expert) && g_internaltuner != 4) {
        g_internaltuner = 0;
        WriteTrace("sdrconsole 2 auto_tuner 0");
    }
}

// Reads the options that wait for the model, and then the remaining selection keys. g_kachina and
// g_xk2000 get their values here, so SelectRadioModel cannot use them, while FinishRadioModel
// depends on them for the name and the panel offset.
void ReadOperatingStatusAfterModel(const std::string& path) {
    ReadRows(kOper,
             {"OLD SPEECH",
              "TS 480 ANI INPUT",
              "CALL WINDOW",
              "Touch Screen",
              "PGXL AUTO TEMP",
              "USING PGXL AMP",
              "MEMTUNE ONLY",
              "PCCW",
              "FREQ ONLY",
              "EXTENDED SETTLE",
              "ACOM USE VFOB",
              "DENKOVI USE VFOB",
              "AUTO SWAP AB ASN",
              "IGNORE SPLIT",
              "EARLY TS590",
              "RX330B",
              "AMP THP",
              "VORBUND TUNER THP",
              "OTRSP THP",
              "SPECIAL WEIGHT",
              "HIRES",
              "MAIN TUNING KNOB",
              "AUTO TUNE",
              "MD6 TUNE",
              "RESUME",
              "STEPPIR",
              "STEPPIR KENWOOD",
              "AMP TUNE RESTORE POWER",
              "SKIP O7 POLL",
              "O7 ETHERNET POLL",
              "PERSEUS PAN",
              "THP POLL",
              "HDSDR IF",
              "SO2R EXPERT SPLIT",
              "N1MM RADIO",
              "AMPTUNE DISABLE KEYING LOOP",
              "RTTY FSK"},
             path);

    ReadRows(kOper,
             {"STEPPIR LOW LIMIT",
              "STEPPIR HIGH LIMIT",
              "TCP RADIO IP",
              "WRTC PARTNER VEXA IP",
              "THETIS RADIO IP",
              "F6K RADIO IP",
              "PGXL RADIO IP",
              "F6K RADIO SERIAL",
              "B26 IP",
              "MULTI PASSWORD",
              "TCP PORT",
              "K4 PORT",
              "THETIS PORT",
              "TCI PORT",
              "KPA1500 PORT",
              "MY WRTC PORT",
              "PARTNER WRTC PORT",
              "B26 PORT",
              "B26 S MODEL",
              "KPA1500"},
             path);

    // Remote-base operation takes its state from the server, never from the radio at start.
    if (g_operatorclient || g_radioserver) g_omni7start = g_jupstart = 0;
    g_xk2000 = Selection("XK2000", "0", path);
    g_kachina = Selection("KACHINA", "0", path);
    // Has to follow SelectRadioModel, which may just have forced the tuner to 1. Values 2 and 4
    // are left as they are.
    if (g_kachina && (g_internaltuner == 1 || g_internaltuner == 3)) g_internaltuner = 0;

    ReadRows(
        kOper,
        {"KACHINA FAST AGC", "KACHINA MED AGC", "KACHINA SLOW AGC", "AMP DRIVE FACTOR", "YAESU 101D RX A3",
         "HERMES MASTER VOLUME", "RF GAIN VFOB", "VOX STATE", "FAST TUNING MULT", "PEAK COUNT"},
        path);
    KeepIn(g_rfgainb, 0, 255, 0);
    // A multiplier of the tuning step: 0 or less would stop or reverse the fast tuning.
    if (g_fastmult < 1) g_fastmult = 1;
    // Other radios do not read these filter keys, so their variables keep what they held.
    if (IsSemicolonRadio() || g_rx2type == rx2type::kSecondK2) {
        ReadRows(kOper,
                 {"K2 CW FL1", "K2 CW FL2", "K2 CW FL3", "K2 CW FL4", "K2 SSB FL1", "K2 SSB FL2",
                  "K2 SSB FL3", "K2 SSB FL4", "K2 RTTY FL1", "K2 RTTY FL2", "K2 RTTY FL3", "K2 RTTY FL4"},
                 path);
    }
    g_creationread |= kReadAfterModel;
}

// Runs last of the creation stages because the display name, g_jupstart and the panel offset
// depend on flags from all the earlier ones, including the receiver flags set at its top.
void FinishRadioModel(const std::string& path) {
    // A receiver used alone sits on the radio's own port, so that name goes into the second
    // receiver's slot and replaces one given by kPorts.
    auto copyRadioPort = [] { g_portname[PORT_RX2] = g_portname[PORT_RADIO]; };
    // The three receiver keys are tried in turn, and the first nonzero one ends the search. The
    // keys after it are not read, so SelectionAsLoaded gives -1 for them.
    g_rx340only = Selection("RX331 ONLY", "0", path);
    if (g_rx340only) {
        copyRadioPort();
        rx331dir = 1;
    } else if ((g_rx340only = Selection("RX340 ONLY", "0", path)) != 0) {
        copyRadioPort();
        rx331dir = 1;
        g_rx340 = rx340::kRx340;
    } else if ((g_rx340only = Selection("RX400 ONLY", "0", path)) != 0) {
        copyRadioPort();
        g_rx340 = rx340::kRx400;
        rx331dir = 1;
    }

    LoadKeys(BroadcastCaptionKeys(), path);

    // A fallback that each later assignment may replace. ModelName has the last word, but it
    // returns nullptr when it knows no name: with g_kachina set and no other radio selected, the
    // name from the next line stands.
    g_radioname = "Talvane";
    if (g_kachina) g_radioname = "Kachina 505DSP";
    if (g_xk2000 == xk2000::kEk890) {
        g_radioname = "EK 890 ";
    } else if (g_xk2000) {
        g_radioname = "XK 2000 ";
    }
    if (const char* name = ModelName()) g_radioname = name;

    // The start option survives only when none of these radios is selected.
    if (g_tentec || g_rx320 || rx331dir || g_rx340only || g_k2 || g_omni7 || g_kachina) g_jupstart = 0;
    // Comes after every model flag is final, since PanelOffset returns at the first flag that
    // fits.
    g_panelxoff = PanelOffset();
}

// Runs the creation stages in the one order they are written for: options, ports, model, options
// that follow the model, and the final name. Each stage reads globals left by those before it, so
// they cannot be swapped. The caller's hook sits between ports and model, when the port names are
// known but g_k2 is not yet decided.
void ReadSettingsAtCreate(const std::string& path, const std::function<void()>& afterPorts) {
    // The batch lasts until the function returns, so the hook runs inside it as well.
    platform::ProfileBatch batch(path);  // one status check of the file for all these reads
    ReadDiagnosticSettings(path);
    ReadWindowSettings(path);
    ReadOperatingStatusAtCreate(path);
    ReadPortSettings(path);
    // Calling an empty std::function throws, so a caller without a hook is allowed for here.
    if (afterPorts) afterPorts();
    SelectRadioModel(path);
    ReadOperatingStatusAfterModel(path);
    FinishRadioModel(path);
}

void ReadSettingsAfterFrontPanel(const std::string& path) { ReadRanged(kOper, {"SSB LOW CUT"}, path); }

void ReadSettingsAfterSettingsWindow(const std::string& path) {
    ReadRow(kOper, "STATION SORT", path);
    ReadRanged(kOper, {"DWELL2", "SWEEP DELAY"}, path);
    // For these radios the delay is fixed at 100, whatever the read above found in the file.
    if (model::IsSemicolonButK2(g_k2) && !IsK3Group() && g_yaesu == yaesu::kNone) g_sweepdelay = 100;
    ReadRows(kOper,
             {"RIT DELAY", "GROUND ANTS", "MAX PAN WIDTH", "MODE OLD WAY", "POD RIT DIVISOR", "N1MM PORT",
              "SOCKHUB RECEIVE PORT", "SOCKHUB SEND PORT"},
             path);
    if (g_podritdivisor < 1) g_podritdivisor = 1;  // a divisor of the knob's RIT steps
    ReadRow(kOper, "SOCKHUB IP", path);
    g_sockhubaddr = ParseIpv4(g_sockhubip);
    // "::1" is this computer as well; the link to the bridge is IPv4.
    std::uint32_t peer = 0;
    // 0xFFFFFFFF marks text the first parser could not use, and the second is tried only then. If
    // that fails too, the mark stays in g_sockhubaddr.
    if (g_sockhubaddr == 0xFFFFFFFFu && ParsePeerAddress(g_sockhubip, &peer)) g_sockhubaddr = peer;
    ReadRows(kOper,
             {"FLEX UPDATE BAND", "MOUSE WHEEL", "K1EL SERIAL REMOTE", "K1EL F1", "K1EL F2", "K1EL F3",
              "K1EL F4", "K1EL SWITCHPOINT", "K2 DSP SELECTED", "K2 DSP FILTER", "K2 DSP ANOTCH",
              "K2 DSP NR SELECTED", "K2 DSP NR"},
             path);
    // The remote option holds only for the serial g_omni7 kind or a network slice mode; with other
    // radios a stored 1 is dropped.
    if (!(g_omni7 == omni7::kSerial || slicemode::IsNetwork(g_slicemode))) g_k1elserialremote = 0;
    g_creationread |= kReadAfterSettingsWindow;
}

void ReadCwPanelPositions(const std::string& path) {
    ReadRows(kOper, {"CWLEFT", "CWTOP", "CWLEFT POPOUT", "CWTOP POPOUT"}, path);
    g_creationread |= kReadCwPositions;
}

void ReadPanelVisibility(const std::string& path) {
    ReadRows(kOper, {"SSB VISIBLE", "WAVE VISIBLE", "AMP VISIBLE"}, path);
    g_creationread |= kReadVisibility;
}

// The load chain: GetOperAccessories at window creation, then GetOper -> GetOper2 -> GetOper3 -> GetOper4
// from the device start-up. Keys come from the tables of settings_keys.cpp; this part holds the order, the
// trace lines and the values derived from several keys.

namespace {
const char* const kOs = "OPERATING STATUS";

// The keys hold the IFs (the radio's frequency for 50 and 144 MHz); the variables take the band edge minus
// the IF, and the save turns them back.
void DeriveBuiltInTransverters() {
    // A stored 28 becomes 22 here and 116 on the next line. Subtracting from the same band edge
    // again gives 28 back, so this must run once per load, after TransverterBaseKeys is read and
    // before the offsets are computed.
    g_sixmeterif = 50.0 - g_sixmeterif;
    g_twometerif = 144.0 - g_twometerif;
    ComputeBuiltInTransverterOffsets();
}

// The radio's own transverter defaults: {k2 90, yaesu20 3, rx340 2}. SDR Console, kept as a TS-2000, takes
// the TS-2000's lower limits only when `console` says so; its IFs and upper limits are the TS-2000's.
double RadioDefault(int k, const double (&ts2000)[2], double ft991, const double (&rx400)[3], bool console) {
    // Transverters count from 1 and the arrays from 0, hence k - 1. The limits on k also keep the
    // index inside the arrays of two and three entries.
    if (g_k2 == model::kTs2000 && (console || !g_sdrconsole) && k <= 2) return ts2000[k - 1];
    if (g_yaesu20 == yaesu20::kFt991Group && k == 1) return ft991;
    if (g_rx340 == rx340::kRx400 && k <= 3) return rx400[k - 1];
    // Zero means the radio has no default. For a lower limit this makes LoadUserTransverter treat
    // the transverter as not in use.
    return 0;
}

// Loads transverter k, which GetOper passes as 1 to 5, and puts its band edges into g_bandstack
// slots 33 to 37. The lower limit is read early because it decides whether the rest is read; the
// offset is computed once the limit, the IF and the correction are all known.
void LoadUserTransverter(int k, const std::string& path) {
    UserTransverter& tv = g_usertransverters[k];
    const KeyTable rows = UserTransverterKeys(k);
    // Builds the full key, such as "TV2 POWER" for k = 2, and loads the row of that name. Single
    // reads allow corrections between the keys, which loading the whole table at once would not.
    const auto read = [&](const char* what) {
        const std::string key = strprintf("TV%d %s", k, what);
        for (const SettingKey& row : rows)
            if (row.key == key) LoadKeys({row}, path);
    };
    // Stays 0 unless a usable lower limit is found, so a transverter that returns early is marked
    // as not read.
    g_tvlimitsread[k] = 0;
    // These two keys come before the test of the lower limit and are therefore loaded for an
    // unused transverter too.
    read("F6000 TXOUT");
    read("F6000 RXANT");
    // A transverter without a lower limit is not in use: its record keeps what it held, the rest of its keys
    // are not read.
    const double held = tv.lower;
    read("LOWER LIMIT");
    // The limit is a double, so anything below 0.001 counts as unset. The last argument denies
    // g_sdrconsole the radio's own limits: there a transverter is in use only if the file gives it
    // a limit.
    if (tv.lower < 0.001) tv.lower = RadioDefault(k, {430, 1240}, 430, {88.1, 430, 1240}, false);
    if (tv.lower <= 0.001) {
        // The read has just overwritten the limit with the file's empty value, so the old one is
        // put back.
        tv.lower = held;
        return;
    }
    g_tvlimitsread[k] = 1;
    tv.enabled = 1;
    g_bandstack[32 + k].low = tv.lower;
    read("IF");
    // Here the last argument is true, so g_sdrconsole gets the default IF once its own lower limit
    // has brought it this far.
    if (tv.ifreq < 0.001) tv.ifreq = RadioDefault(k, {430, 1240}, 430, {88.1, 430, 1240}, true);
    // Above 30 the IF lies below the band, otherwise above it, and the subtraction is turned to
    // suit. A limit of 432 with an IF of 28 gives 404. Where the radio's defaults supply 430 for
    // both, the base is 0, meaning no shift.
    double base = tv.lower > 30 ? tv.lower - tv.ifreq : tv.ifreq - tv.lower;
    read("CRYSTAL CORRECTION");
    // The correction is in Hz and the frequencies are in MHz: 500 adds 0.0005 to the base.
    tv.offset = base + tv.crystal / 1000000.0;
    read("UPPER LIMIT");
    if (tv.upper < 0.001) tv.upper = RadioDefault(k, {450, 1300}, 450, {108, 450, 1300}, true);
    g_bandstack[32 + k].high = tv.upper;
    read("MARKER");
    read("POWER");
    if (tv.power == 13 &&
        ((g_k2 == model::kTs2000 && k <= 2) || (g_yaesu20 == yaesu20::kFt991Group && k == 1)))
        tv.power = 255;
    read("BUTTON");
    // The captions are set after the button text is read and replace it for transverters the radio
    // has itself. With g_sdrconsole the text from the file stays.
    if (g_k2 == model::kTs2000 && !g_sdrconsole && k <= 2) tv.label = k == 1 ? "70" : "23";
    if (g_yaesu20 == yaesu20::kFt991Group && k == 1) tv.label = "70";
    if (g_rx340 == rx340::kRx400 && k <= 3) tv.label = k == 1 ? "FMB" : k == 2 ? "70" : "23";
}

void LoadPresets(const std::string& path) {
    // A non-null result points to a set of twelve presets for a radio other than the one the file
    // was saved with; null means the stored presets are to be read.
    const int* fresh = PresetDefaultsForNewRadio();
    if (fresh) {
        // The file's presets belong to another radio: this radio's set replaces them.
        for (int i = 0; i < 12; ++i) g_filterpreset[i] = fresh[i];
        if (g_rx340 == rx340::kRx400 && g_oldrx340 != rx340::kRx400) g_rxfilter = 14;
    }
    for (const SettingKey& row : PresetKeys()) {
        // rfind with position 0 tests whether the key starts with "FILTER ". The number begins
        // after those seven characters, so "FILTER 12" gives 12; rows of other keys get 0 and are
        // loaded normally.
        const bool preset = row.key.rfind("FILTER ", 0) == 0;
        const int n = preset ? ParseSettingInt(row.key.substr(7)) : 0;
        // Without this the stored presets would overwrite the new radio's set copied above. Rows
        // that are not presets still load.
        if (preset && fresh) continue;
        if (preset && (g_k2fourfilters || g_yaesu == yaesu::kFt450) && n >= 5) {
            // With g_kachina, "FILTER 7" is not read and preset 7, at index 6, is set to 7.
            // Numbers from 10 up, and all from 5 up on the other radios in this branch, are marked
            // as skipped.
            if (g_kachina && n <= 9) {
                g_filterpreset[n - 1] = n;
            } else {
                MarkKeySkipped(row.section, row.key);  // hidden buttons: the file keeps its values
            }
            continue;
        }
        LoadKeys({row}, path);
        // The first three presets are fixed to their own numbers after the load, so the stored
        // values do not count. The fourth is fixed only with g_k2fourfilters; with kFt450 alone it
        // keeps what the file gave.
        if (preset && (g_k2fourfilters || g_yaesu == yaesu::kFt450) && n <= 3) g_filterpreset[n - 1] = n;
        if (preset && g_k2fourfilters && n == 4) g_filterpreset[3] = 4;
    }
}

// kHz to Hz and seconds to ms for a hand-editable int: saturates instead of overflowing.
int ThousandTimes(int value) {
    // The value is widened before the multiplication, because overflow of an int is undefined. 5
    // gives 5000, while 3000000 would give 3000000000 and is held at 2147483647.
    const long long v = static_cast<long long>(value) * 1000;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

void DeriveMeterPeriod() {
    // A reference, so each line below changes g_meterperiod itself. The rules run from top to
    // bottom and later ones overrule earlier ones: with a network slice mode and g_operatorclient
    // set, the value goes to 50 and then to 400.
    int& t = g_meterperiod;
    if (g_k2) {
        if (t < 200) t = 200;
        if (g_k2 == model::kTs850 || g_k2 == model::kTs950) t = 5000;
    }
    if (g_sunsdr)
        t = 200;
    else if (slicemode::IsNetwork(g_slicemode))
        t = 50;
    // A plain assignment and not a lower bound: it also brings the 5000 of kTs850 and kTs950 down
    // to 400 when one of these flags is set.
    if (g_operatorclient || g_radioserver || g_pacedcat || g_alincodxr8 || g_xk2000 || g_expert) t = 400;
    // The traced value is not yet final, since the lines below can still change it.
    WriteTrace(strprintf("meter_time %d", t));
    if (g_kachina) t = 5000;
    if (g_yaesu && t < 500) t = 500;
    // This only raises a period that is too short; a longer one stays.
    if ((g_omni7 || g_omni7fp || g_rx320 == 1 || g_rx340 == rx340::kRx400) && t < 200) t = 200;
    if (g_operatorclient && t < 250) t = 250;
}
}  // namespace

void GetOperAccessories() {
    // nat6 ends as 1 if at least one of the radio tests on the next line holds, so the model has
    // to be selected before this runs.
    nat6 = 1;
    if (!model::IsTs570SOrLater(g_k2) && !g_omni7 && !g_omni7fp && g_rx340 != rx340::kRx400) nat6 = 0;
    const std::string path = SettingsPathHere();
    platform::ProfileBatch batch(path);  // one status check of the file for the whole table
    LoadKeys(AccessoryKeys(), path);
}

void GetOperUserButtons() {
    const std::string path = SettingsPathHere();
    LoadKeys(UserButtonKeys(), path);
}

// Runs the whole chain on one path: model codes and options first, then transverters, notch, mode,
// filter and step, and last GetOper2, which leads on to GetOper3 and GetOper4. Loads alternate
// with calls that show or apply what was just read, so a load may not be moved below the call that
// follows it.
void GetOper() {
    g_startdir = platform::CurrentDir();
    const std::string path = SettingsPath(g_startdir);
    platform::ProfileBatch batch(path);  // one status check of the file for the whole load
    WriteTrace("GetOper 1");
    LoadIniCache(path);
    WriteTrace("GetOper 2");
    g_settingsloaded = 1;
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
        // The loaded width is copied before the slider is placed and its handler run, so the copy
        // holds the value from the file.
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
        // Only the low byte is passed on as gain: 0x0132 gives 0x32, which is 50. A nonzero
        // g_accinp also makes GetOper2 choose g_accpower as the power.
        SetMicGain(g_accinp & 0xFF);
        LightMicSourceButton();
    }
    LoadKeys(ComPortListKeys(), path);
    WriteTrace("GetOper 3B");
    // The pointer may be null, or the object may exist without a window yet; the list is filled
    // only when there is a window to hold it.
    if (g_transops && g_transops->GetSafeHwnd()) g_transops->EnumerateComPorts(0);
    WriteTrace("GetOper 3C");
    LoadKeys(FilterKeys(), path);
    // Raised to 1 before the value reaches the panel and SetFilter, so neither gets 0 or a
    // negative number from the file.
    if (g_rxfilter < 1) g_rxfilter = 1;
    ShowReceiveFilterOnPanel();
    SetFilter(g_rxfilter);
    // The rows are used by position, so StepKeys has to keep "VFOB STEP", "STEP" and "STEPB" as
    // its first three. A row inserted before them would load the wrong keys here.
    const KeyTable& steps = StepKeys();
    LoadKeys({steps[0], steps[1]}, path);  // "VFOB STEP", "STEP"
    WriteTrace("ShowStep");
    ShowStepOnPanel();
    LoadKeys({steps[2]}, path);  // "STEPB" falls back to the step just shown
    LoadKeys(TextKeys(), path);
    WriteTrace("GetOper 4");
    // Called while the batch is still alive, so the later links share its one status check. Each
    // link calls the next before returning, which is why "GetOper end" is traced after GetOper4
    // has finished.
    GetOper2(path);
    WriteTrace("GetOper end");
}

void GetOper2(const std::string& path) {
    LoadKeys(UtcKeys(), path);
    WriteTrace("GetOper2 1");
    LoadKeys(UtcMinuteKeys(), path);
    LoadKeys(PowerKeys(), path);
    // Both powers must be loaded by now; a nonzero g_accinp picks the first, zero the second.
    g_power = g_accinp ? g_accpower : g_mikepower;
    LoadKeys(TimingKeys(), path);  // "AGC MODE" ... "METER CYCLE"
    // The stored AGC goes onto the panel, so that the panel's first pass finds nothing to send for it.
    ShowAgcOnPanel();
    // Needs the period just loaded and the model flags from window creation. The copy on the next
    // line comes after it, so that it holds the corrected period.
    DeriveMeterPeriod();
    g_metercycle = g_meterperiod;  // the period the meter branch re-arms with
    LoadKeys(Oper2OptionKeys(), path);
    if (g_volumelock) LightVolumeLink();
    LoadKeys(AttnKeys(), path);
    ApplyAttenuator();
    // Comes before ShowFilterPresets, so the buttons show the corrected presets and not the raw
    // ones of the file.
    LoadPresets(path);
    ShowFilterPresets();
    LoadKeys(Oper2PreferenceKeys(), path);
    SelectSweepEntries();
    // The older keys count kHz and seconds; when set they replace the Hz and ms keys, which were not read.
    if (g_fscanincr) g_scanincrementhz = ThousandTimes(g_fscanincr);
    if (g_fscandwell) g_scandwellms = ThousandTimes(g_fscandwell);
    GetOper3(path);
}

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
    // SetTimer counts in milliseconds, so this ticks once a second. WM_TIMER comes through the
    // message loop and does not cut into the load going on here.
    if (g_mainwin) g_mainwin->SetTimer(TIMER_ONE_SECOND, 1000);
    LoadKeys(KeyerKeys(), path);
    ApplyKeyerSettings();
    WriteTrace("hang 1");
    LoadKeys(NotchNoiseKeys(), path);
    ApplyNotchAndNoise();
    // Stands before the scratch-pad fields, which are shown from g_bandstack further down.
    for (int band = 0; band < NUM_BANDS; ++band) LoadBandMemory(band, path);
    WriteTrace("hang 1.2");
    // The scratch-pad fields: slots 1 to 3 and the frequency kept before a recall.
    const int scratch[4] = {42, 31, 40, 41};
    // The text is at least nine characters wide with six decimals: 14.025 gives "14.025000", and
    // 7.03 gets a blank in front.
    for (int field = 0; field < 4; ++field)
        ShowScratchPadField(field, strprintf("%9.6f", g_bandstack[scratch[field]].vfoa));
    WriteTrace("hang 1.3");
    LoadKeys(BlockKeys(), path);
    WriteTrace("hang 1.4");
    LoadBroadcastEdges(path);
    WriteTrace("hang 1.5");
    // One set of assignments is loaded. SelectRadioModel has left at most one of the surfaces
    // switched on, and the last branch also serves g_cmdmicro and the case of no surface at all.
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

// The last link of the chain. The settings window is filled at its very end, when the keys of all
// four links are in their variables; filling it earlier would show old values for those still to
// come.
void GetOper4(const std::string& path) {
    LoadKeys(PollingKeys(), path);
    // The button is lit only for these g_tentec kinds, and not when the keyer option, read at
    // window creation, is on.
    if (tentec::IsJupiterOrArgonautV(g_tentec) && g_polling && !g_k1elkeyer) LightPollingButton();
    WriteTrace("hang 3");
    LoadKeys(Oper4OptionKeys(), path);
    if (g_ripok && g_omni7 == omni7::kEthernet) LightRipOkButton();
    // Each band has a table of its own, so the keys are loaded band by band.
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
