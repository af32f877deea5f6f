// The key tables of the settings file: each row binds a stored key to the one variable that holds its value,
// in the order the load chain reads them, with the band-memory tables and the corrections their rows apply.
// They live with the main window because they bind the variables of every subsystem.
#include "frame/settings/key_tables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Looks a key up by its section and name and hands back a copy of its row. Both texts are compared
// exactly, so "STEP" does not find "Step". The single tables are searched first, in the order
// listed, then the five user transverter tables, and the first match wins. The rows of
// BandMemoryKeys and BandReceiverKeys are not searched. A row's condition is not tested here: a
// key that does not apply to the radio in use is still found, and the caller must look at the
// condition itself.
std::optional<SettingKey> FindKeyRow(const char* section, const std::string& key) {
    using TableFn = const KeyTable& (*)();
    // Holds the functions, not the tables they return, so that each table is built when the search
    // reaches it and its defaults and limits fit the radio settings of that moment. A new single
    // table must be added to this list as well, or its keys load and save but cannot be found
    // here.
    static const TableFn kTables[] = {&ModelCodeKeys,
                                      &OperOptionKeys,
                                      &TransverterBaseKeys,
                                      &VfoBKeys,
                                      &Oper301Keys,
                                      &SpeechKeys,
                                      &NotchSettingKeys,
                                      &NotchWidthKeys,
                                      &Oper31Keys,
                                      &OperScaleKeys,
                                      &ModeKeys,
                                      &ComPortListKeys,
                                      &FilterKeys,
                                      &StepKeys,
                                      &TextKeys,
                                      &UtcKeys,
                                      &UtcMinuteKeys,
                                      &PowerKeys,
                                      &TimingKeys,
                                      &Oper2OptionKeys,
                                      &AttnKeys,
                                      &PresetKeys,
                                      &Oper2PreferenceKeys,
                                      &CallsignKeys,
                                      &NetworkKeys,
                                      &MeterPrefKeys,
                                      &StepButtonKeys,
                                      &RitKeys,
                                      &KeyerKeys,
                                      &NotchNoiseKeys,
                                      &BlockKeys,
                                      &LicenseKeys,
                                      &PollingKeys,
                                      &Oper4OptionKeys,
                                      &AntennaRangeKeys,
                                      &MonitorKeys,
                                      &MonitorNameKeys,
                                      &AccessoryKeys,
                                      &UserButtonKeys,
                                      &HandReadKeys,
                                      &ThpLimitKeys,
                                      &BroadcastCaptionKeys};
    // Each call of table() refills that function's static table, which is why the row is returned
    // by value: a pointer into the table would not outlast the next call. The section is compared
    // as a std::string because comparing two const char pointers would compare addresses, not
    // letters.
    for (TableFn table : kTables)
        for (const SettingKey& row : table())
            if (row.key == key && std::string(row.section) == section) return row;
    // The user transverters are numbered from 1 to 5, the same numbers LoadBandMemory gets from
    // band - 32 for bands 33 to 37. Their rows come from a function with an argument, so they do
    // not fit the list of TableFn pointers above.
    for (int k = 1; k <= 5; ++k)
        for (const SettingKey& row : UserTransverterKeys(k))
            if (row.key == key && std::string(row.section) == section) return row;
    // An unknown key is an ordinary result, not an error: the caller has to test the optional
    // before it uses the row. A name in another letter case and a key of a band section both end
    // here.
    return std::nullopt;
}

// ---- The key tables of the load chain, in the order the chain reads them ----

namespace {
// The section headings as they stand in the settings file. A row is found by section and key
// together, so moving a key from one section to another, or changing one of these texts, leaves
// the values already stored in users' files unread and the defaults take their place.
constexpr const char* kOs = "OPERATING STATUS";
constexpr const char* kIf = "INTERFACE";
constexpr const char* kPref = "PREFERENCE";

// The CW pitches the radio takes, to which the settings window holds a typed pitch: the TS-990S in 10 Hz
// steps from 300 to 1100 Hz; the other semicolon-command radios up to 1000 Hz, in 50 Hz steps from 400, or in
// 10 Hz steps from 300 for the FT-5000 and later outside the FT-950 group. Other radios take any pitch.
SettingKey WithCwPitchRange(SettingKey row) {
    // Takes the row by value and changes only its range and step; a radio in neither group gets
    // the row back as it came in. The TS-990S is tested first, so its wider range wins even where
    // g_k2 also puts the radio in the second group. No fix is set, so the row does not by itself
    // correct a pitch already in the file.
    if (g_kenwood70 == kenwood70::kTs990S) {
        row.lo = 300;
        row.hi = 1100;
        row.step = 10;
    } else if (model::IsTs570DOrLater(g_k2)) {
        const bool fine = yaesu::IsFt5000OrLater(g_yaesu) && g_yaesu20 == yaesu20::kFt950;
        row.lo = fine ? 300 : 400;
        row.hi = 1000;
        row.step = fine ? 10 : 50;
    }
    return row;
}

// A row whose load holds the number read to the row's range as the settings window does: a number outside
// it reads as the row's replacement.
SettingKey HeldAtLoad(SettingKey row) {
    // The variable, the limits and the replacement are copied into the lambda, because the row
    // parameter is gone by the time the fix runs. The variable must be an int: the cast does not
    // check it. A fix the row already had is overwritten. Without a stated replacement the low
    // limit is used. For "SAMSTEP" (1 to 10000, replacement 5000, default "1") a missing key gives
    // 1, but a stored 0 or 20000 gives 5000.
    row.fix = [var = static_cast<int*>(row.var), lo = row.lo, hi = row.hi,
               fallback = row.outside.value_or(row.lo)] {
        *var = InRange(*var, static_cast<int>(lo), static_cast<int>(hi), static_cast<int>(fallback));
    };
    return row;
}

// A row whose load takes the nearer end of the row's range for a number outside it.
SettingKey ClampedAtLoad(SettingKey row) {
    // Unlike HeldAtLoad, this keeps a number near what was stored: "HIGH SPEED TUNING FACTOR" runs
    // from 1 to 100, so 250 becomes 100 and 0 becomes 1. The limits are long, so the int is
    // widened for the comparison and the result, which then lies between them, is narrowed again.
    // The row needs lo no greater than hi, which std::clamp requires, and an int variable. A fix
    // already in the row is replaced.
    row.fix = [var = static_cast<int*>(row.var), lo = row.lo, hi = row.hi] {
        *var = static_cast<int>(std::clamp<long>(*var, lo, hi));
    };
    return row;
}

// A default filter position, 1 to 12: the load puts the key's default in place of any other number, the
// settings window the replacement it states.
SettingKey FilterPosition(const char* key, const char* def, int* var, long replacement) {
    // The replacement in the row and the number the fix uses can differ on purpose. For "CW FILTER
    // POSITION" the default is 9 and the replacement 12: a 15 found in the file loads as 9, while
    // a 15 typed in the settings window becomes 12.
    SettingKey row{kOs, key, def, KeyForm::Int, var, 40, nullptr, nullptr, true, 2, 1, 12, replacement};
    // The default text is parsed once, here, when the row is built, and only the number goes into
    // the lambda. The fix therefore does not depend on the text behind def still being there when
    // the load runs it.
    row.fix = [var, lo = row.lo, hi = row.hi, fallback = ParseSettingInt(def)] {
        *var = InRange(*var, static_cast<int>(lo), static_cast<int>(hi), fallback);
    };
    return row;
}
// "TX ENABLE": always on for the K2/K3 families; for the others the panel's "Xmit Disable" command runs
// once when the stored state differs from the panel's, and the setting follows the panel afterwards.
void ApplyTxEnable() {
    // Two groups never have transmit turned off by this key: the semicolon-command radios before
    // the TS-570D, and the K3 group. Whatever the file says, they get 1, and the panel is not
    // asked.
    if ((model::IsSemicolon(g_k2) && !model::IsTs570DOrLater(g_k2)) || IsK3Group()) {
        g_txenable = 1;
        return;
    }
    // With no panel yet, the stored value stays as it was read. When the panel already agrees,
    // nothing may be sent: the command carries no wanted state, so running it then would move the
    // panel away from the stored setting.
    CSwlPanel* panel = g_swlpanel;
    if (!panel || g_txenable == panel->XmitEnable()) return;
    panel->OnCommand(IDC_XMIT_DISABLE, 0);
    // Reads back what the panel really did instead of assuming the command worked. If the panel
    // kept its state, the setting takes that state, and the two cannot disagree afterwards.
    g_txenable = panel->XmitEnable();
}
}  // namespace

// Loads the radio codes of the previous run into the g_old variables. PresetDefaultsForNewRadio
// and the "RX FILTER" fix compare them with the codes of this run to tell whether the radio was
// changed, so these rows must be read before either of them, and the g_old variables must not be
// brought up to date before those comparisons are done.
const KeyTable& ModelCodeKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    // The table is static and is refilled by assignment, so the reference a caller got from an
    // earlier call shows the new rows after the next call. Keep a copy of a row, not a pointer or
    // iterator into the table. The tables below that have the same form follow the same rule.
    table = {
        {kOs, "K2 SETTING", "0", KeyForm::Int, &g_oldk2, 40, nullptr,
         [] {
             // A change from one K3 class radio to another does not count as a new radio. With
             // g_oldk2 set equal to g_k2, the test g_k2 != g_oldk2 in PresetDefaultsForNewRadio
             // fails, and the operator keeps the filter presets. g_k2 must already hold this run's
             // model when the fix runs.
             if (model::IsK3Class(g_oldk2) && IsK3Group()) g_oldk2 = g_k2;
         },
         true, 1},
        {kOs, "OLD YAESU", "0", KeyForm::Int, &g_oldyaesu, 40, nullptr, nullptr, true, 1},
        {kOs, "OMNI SETTING", "0", KeyForm::Int, &g_oldomni, 40, nullptr, nullptr, true, 1},
        {kOs, "LAST RX340", "0", KeyForm::Int, &g_oldrx340, 40, nullptr, nullptr, true, 1},
        {kOs, "MEMORY FILE", "world.rmy", KeyForm::Text, &g_memoryfile, 128, nullptr,
         [] {
             // Only the last letter of the name decides: "world.rmy" stays, while a name ending in
             // f or F is replaced by "NONAME". The test for an empty name has to come first,
             // because back() on an empty string is undefined.
             if (!g_memoryfile.empty() && (g_memoryfile.back() == 'f' || g_memoryfile.back() == 'F'))
                 g_memoryfile = "NONAME";
         },
         true, 1},
    };
    return table;
}

// Apart from "K2 4 FILTERS", these rows have neither a condition nor a fix, so the rows themselves
// put no limit on a number edited by hand. "VFO-A FREQUENCY" goes straight into radio_freq, the
// main frequency, in the Freq form rather than as a plain real number.
const KeyTable& OperOptionKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "ROUNDOFF", "1", KeyForm::Int, &g_roundoff, 40, nullptr, nullptr, true, 1},
        {kOs, "VFO-A FREQUENCY", "15.000", KeyForm::Freq, &radio_freq, 40, nullptr, nullptr, true, 1},
        {kOs, "IF300", "0", KeyForm::Int, &g_if300, 40, nullptr, nullptr, true, 1},
        {kOs, "IF500", "0", KeyForm::Int, &g_if500, 40, nullptr, nullptr, true, 1},
        {kOs, "IFSELECT", "5", KeyForm::Int, &g_ifselect, 40, nullptr, nullptr, true, 1},
        {kOs, "K2 4 FILTERS", "0", KeyForm::Int, &g_k2fourfilters, 40, nullptr,
         [] {
             // The order of the two tests matters. The first clears the setting for any radio but
             // the K2; the second then sets it for the Kachina, whatever the file says. The other
             // way round, a Kachina whose g_k2 is not the K2 code would lose the 1 again.
             if (g_k2 != model::kK2) g_k2fourfilters = 0;
             if (g_kachina) g_k2fourfilters = 1;
         },
         true, 1},
        {kOs, "OMNI VII MEMORY TIMER", "500", KeyForm::Int, &g_omniviimemorytimer, 40, nullptr, nullptr, true,
         1},
        {kOs, "RADIO ID", "017", KeyForm::Int, &g_radioid, 40, nullptr, nullptr, true, 1},
        {kOs, "SSB LOW CUT FLEX", "150", KeyForm::Int, &g_ssblowcutflex, 40, nullptr, nullptr, true, 1},
        {kOs, "SSB HIGH CUT FLEX", "3100", KeyForm::Int, &g_ssbhighcutflex, 40, nullptr, nullptr, true, 1},
        {kOs, "CROSSBAND", "0", KeyForm::Int, &g_crossband, 40, nullptr, nullptr, true, 1},
        {kOs, "SAVE FMCTS", "0", KeyForm::Int, &g_savefmcts, 40, nullptr, nullptr, true, 1},
        {kOs, "F6K AUTOPAN", "0", KeyForm::Int, &g_f6kautopan, 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ BY MODE", "0", KeyForm::Int, &g_f6krxeqbymode, 40, nullptr, nullptr, true, 1},
        {kOs, "TVNPORT", "0", KeyForm::Int, &g_tvnport, 40, nullptr, nullptr, true, 1},
    };
    return table;
}

// The intermediate frequencies and pan corrections are read as real numbers, the crystal
// corrections as whole ones; the form in the row must match the type of the variable it points to.
// No row has a fix, so an IF typed into the file by hand is not corrected here.
const KeyTable& TransverterBaseKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "SIX METER IF", "14", KeyForm::Real, &g_sixmeterif, 40, nullptr, nullptr, true, 1},
        {kOs, "SIX METER CRYSTAL CORRECTION", "0", KeyForm::Int, &g_sixmetercrystalcorrection, 40, nullptr,
         nullptr, true, 1},
        {kOs, "TWO METER IF", "28", KeyForm::Real, &g_twometerif, 40, nullptr, nullptr, true, 1},
        {kOs, "TWO METER CRYSTAL CORRECTION", "0", KeyForm::Int, &g_twometercrystalcorrection, 40, nullptr,
         nullptr, true, 1},
        {kOs, "TWO METER F6000 TXOUT", "0", KeyForm::Int, &g_twometerf6000txout, 40, nullptr, nullptr, true,
         1},
        {kOs, "TWO METER F6000 RXANT", "2", KeyForm::Int, &g_twometerf6000rxant, 40, nullptr, nullptr, true,
         1},
        {kOs, "6M PERSEUS", "0", KeyForm::Real, &g_6mperseus, 40, nullptr, nullptr, true, 1},
        {kOs, "2M PAN CORRECTION", "0", KeyForm::Real, &g_2mpancorrection, 40, nullptr, nullptr, true, 1},
        {kOs, "432 PAN CORRECTION", "0", KeyForm::Real, &g_432pancorrection, 40, nullptr, nullptr, true, 1},
    };
    return table;
}

// Two defaults or ranges in this table depend on the radio: the range of "BFO", put in by
// WithCwPitchRange, and the default of "KW METER", which is "2" for the K4 and "0" otherwise. An
// "RF GAIN" outside 0 to 255 is brought to 0 by KeepIn.
const KeyTable& VfoBKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "VFO-B FREQUENCY", "15.000", KeyForm::Freq, &OPP_radio_freq, 40, nullptr, nullptr, true, 1},
        WithCwPitchRange({kOs, "BFO", "700", KeyForm::Int, &g_bfo, 40, nullptr, nullptr, true, 1}),
        {kOs, "VOLUME", "20", KeyForm::Int, &g_volume, 40, nullptr, nullptr, true, 1},
        {kOs, "RF GAIN", "0", KeyForm::Int, &g_rfgain, 40, nullptr, [] { KeepIn(g_rfgain, 0, 255, 0); }, true,
         1},
        {kOs, "NOISE SETTING", "0", KeyForm::Int, &g_noisesetting, 40, nullptr, nullptr, true, 1},
        {kOs, "SP VISIBLE", "0", KeyForm::Int, &g_spvisible, 40, nullptr, nullptr, true, 1},
        {kOs, "SPACE PTT", "0", KeyForm::Int, &g_spaceptt, 40, nullptr, nullptr, true, 1},
        {kOs, "KW METER", g_k4 ? "2" : "0", KeyForm::Int, &g_kwmetersetting, 40, nullptr,
         [] {
             // The SunSDR has one meter setting only: the value in the file is overridden at each
             // load, so another choice does not survive a restart.
             if (g_sunsdr) g_kwmetersetting = 2;
         },
         true, 1},
    };
    return table;
}

// The rows come from two sections: the baud rates, data bits and device addresses stand under
// INTERFACE, the rest under OPERATING STATUS. "RX331 BAUD RATE" has the default "0", which means
// that no rate was chosen, and FixRx331BaudRate then picks one that suits the receiver.
const KeyTable& Oper301Keys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "REMOTE POD PTT TOGGLE", "0", KeyForm::Int, &g_remotepodptttoggle, 40, nullptr, nullptr, true,
         1},
        {kOs, "RX331 DELAY", "400", KeyForm::Int, &g_rx331delay, 40, nullptr, nullptr, true, 1},
        {kIf, "ALINCO BAUD RATE", "9600", KeyForm::Int, &g_alincobaudrate, 40, nullptr, nullptr, true, 1},
        {kIf, "RX331 BAUD RATE", "0", KeyForm::Int, &g_rx331baudrate, 40, nullptr, [] { FixRx331BaudRate(); },
         true, 1},
        {kIf, "RX331 7 DATA BITS", "0", KeyForm::Int, &g_rx3317databits, 40, nullptr, nullptr, false, 1},
        {kIf, "RX340 ADDRESS", "1", KeyForm::Int, &g_rx340address, 40, nullptr, nullptr, true, 1},
        {kIf, "XK2000 ADDRESS", "200", KeyForm::Int, &g_xk2000address, 40, nullptr, nullptr, true, 1},
        {kOs, "OMNI VII DIRECT", "0", KeyForm::Int, &g_omniviidirect, 40, nullptr, nullptr, true, 1},
        {kOs, "KW CWR", "0", KeyForm::Int, &g_kwcwr, 40, nullptr, nullptr, true, 1},
        {kOs, "XK2000 7E1", "0", KeyForm::Int, &g_xk20007e1, 40, nullptr, nullptr, true, 1},
        {kOs, "XK2000 POLL TIME", "0", KeyForm::Int, &g_xk2000polltime, 40, nullptr, nullptr, true, 1},
        {kOs, "KENWOOD CW BASE", "1140", KeyForm::Int, &g_kenwoodcwbase, 40, nullptr, nullptr, true, 1},
        {kOs, "ALLOW TXBW OVERRIDE", "0", KeyForm::Int, &g_allowtxbwoverride, 40, nullptr, nullptr, true, 1},
    };
    return table;
}

// Plain rows with no fix. Several of them belong together, such as "SPEECH" with "SPEECHSAV" and
// the two speech values, but nothing here checks one against the other: each is taken as it stands
// in the file.
const KeyTable& SpeechKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "ACCINP", "0", KeyForm::Int, &g_accinp, 40, nullptr, nullptr, true, 1},
        {kOs, "MANUAL MIKE ACC INP", "0", KeyForm::Int, &g_manualmikeaccinp, 40, nullptr, nullptr, true, 1},
        {kOs, "SPEECH", "1", KeyForm::Int, &g_speech, 40, nullptr, nullptr, true, 1},
        {kOs, "SPEECHSAV", "0", KeyForm::Int, &g_speechsav, 40, nullptr, nullptr, true, 1},
        {kOs, "SPEECH VALUE", "0", KeyForm::Int, &g_speechvalue, 40, nullptr, nullptr, true, 1},
        {kOs, "SPEECH VALUE OUT", "0", KeyForm::Int, &g_speechvalueout, 40, nullptr, nullptr, true, 1},
    };
    return table;
}

const KeyTable& NotchSettingKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "NOTCH SETTING", "0", KeyForm::Int, &g_notchfreq, 40, nullptr, nullptr, true, 1},
    };
    return table;
}

const KeyTable& NotchWidthKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "NOTCH WIDTH", "0", KeyForm::Int, &g_notchwidth, 40, nullptr, nullptr, true, 1},
    };
    return table;
}

// "RX400 ATTACK" and "RX400 DECAY" have a range of 1 to 9999 but no fix. The range serves the
// settings window, which holds a typed number to it; the row does not by itself correct a stored
// 0. To have the load correct it too, wrap the row in HeldAtLoad or ClampedAtLoad.
const KeyTable& Oper31Keys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "RX331 SIDETONE", "0", KeyForm::Int, &g_rx331sidetone, 40, nullptr, nullptr, false, 1},
        {kOs, "RX331 SEMIBREAKIN", "0", KeyForm::Int, &g_rx331semibreakin, 40, nullptr, nullptr, true, 1},
        {kOs, "NBSQ", "1", KeyForm::Int, &g_nbsq, 40, nullptr,
         [] {
             // The Argonaut V gets 1 whatever is stored. The K3 group is only capped: a stored 3
             // becomes 1, but 0 stays 0.
             if (g_tentec == tentec::kArgonautV) g_nbsq = 1;
             if (IsK3Group() && g_nbsq > 1) g_nbsq = 1;
         },
         true, 1},
        {kOs, "VFOB VOLUME", "20", KeyForm::Int, &g_volumeb, 40, nullptr, nullptr, true, 1},
        {kOs, "ADJUST CWSSB", "1", KeyForm::Int, &g_adjustcwssb, 40, nullptr, nullptr, true, 1},
        {kOs, "K3 RXLOOP", "0", KeyForm::Int, &g_k3rxloop, 40, nullptr,
         [] {
             // Only the K3 group keeps the stored value. For another radio it is cleared, so a
             // file last used with a K3 does not carry its receive loop over.
             if (!IsK3Group()) g_k3rxloop = 0;
         },
         true, 1},
        {kOs, "RX400 ATTACK", "8000", KeyForm::Int, &g_rx400attack, 40, nullptr, nullptr, true, 1, 1, 9999},
        {kOs, "RX400 DECAY", "3000", KeyForm::Int, &g_rx400decay, 40, nullptr, nullptr, true, 1, 1, 9999},
    };
    return table;
}

// The three scale rows share ValidScale, so a stored 3 or 0 becomes 8, which is also their
// default. The attack, decay and hang values are kept as text, not as numbers, so that a form such
// as "02.00" with its leading zero comes back exactly as it was stored.
const KeyTable& OperScaleKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "RX400 HANG", "0", KeyForm::Int, &g_rx400hang, 40, nullptr, nullptr, true, 1, 1, 9999},
        {kOs, "ATTACK RATE", "0.9", KeyForm::Text, &g_attackrate, 128, nullptr, nullptr, true, 1},
        {kOs, "DECAY RATE", "75.0", KeyForm::Text, &g_decayrate, 128, nullptr, nullptr, true, 1},
        {kOs, "HANG TIME", "02.00", KeyForm::Text, &g_hangtime, 128, nullptr, nullptr, true, 1},
        {kOs, "SAM OVERRIDE", "1", KeyForm::Int, &g_samoverride, 40, nullptr, nullptr, true, 1},
        {kOs, "PBT_SCALE", "8", KeyForm::Int, &g_pbtscale, 40, nullptr,
         [] { g_pbtscale = ValidScale(g_pbtscale); }, true, 1},
        {kOs, "NOTCH_SCALE", "8", KeyForm::Int, &g_notchscale, 40, nullptr,
         [] { g_notchscale = ValidScale(g_notchscale); }, false, 1},
        {kOs, "RIT_SCALE", "8", KeyForm::Int, &g_ritscale, 40, nullptr,
         [] { g_ritscale = ValidScale(g_ritscale); }, true, 1},
        {kOs, "FREQUENCY CORRECTION", "0", KeyForm::Int, &g_frequencycorrection, 40, nullptr, nullptr, true,
         1},
        {kOs, "RX320 FREQUENCY CORRECTION", "0", KeyForm::Int, &g_rx320frequencycorrection, 40, nullptr,
         nullptr, true, 1},
    };
    return table;
}

// Here a mode is stored by its name, such as "AM". The band sections store it as a character code
// instead (see ModeKey), so a value cannot be copied from one kind of section to the other.
const KeyTable& ModeKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "VFO-A MODE", "AM", KeyForm::ModeName, &g_mode, 40, nullptr, nullptr, true, 1},
        {kOs, "VFO-B MODE", "AM", KeyForm::ModeName, &g_modeb, 40, nullptr, nullptr, true, 1},
    };
    return table;
}

const KeyTable& ComPortListKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kIf, "MAX COMPORT", "20", KeyForm::Int, &g_maxcomport, 40, nullptr, nullptr, true, 1},
        {kIf, "SKIP COMPORT", "0", KeyForm::Int, &g_skipcomport, 40, nullptr, nullptr, true, 1},
    };
    return table;
}

// Besides filters, this table reads the lines that divide a band in two, and their fixes write
// straight into g_bandstack. Code that fills the edges of the band table afterwards would undo
// them, so the table has to be set up before this load. "FLEX TXH" and "FLEX TXL" state
// replacements, 2600 and 200, that differ from their defaults, 2800 and 150.
const KeyTable& FilterKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "TUNING KNOB", "1", KeyForm::Int, &g_tuningknobstored, 40, nullptr, nullptr, true, 1},
        {kOs, "RX FILTER", "2", KeyForm::Int, &g_rxfilter, 40, nullptr,
         [] {
             // On the first run with an RX-400 after another receiver, the stored filter number
             // belongs to that other receiver, so 14 is taken instead. On later runs g_oldrx340 is
             // the RX-400 too and the operator's filter is kept. "LAST RX340" must have been read
             // before this.
             if (g_rx340 == rx340::kRx400 && g_oldrx340 != rx340::kRx400) g_rxfilter = 14;
         },
         true, 1},
        {kOs, "RX320 DELAY", "40", KeyForm::Int, &g_rx320delay, 40, nullptr, nullptr, true, 1},
        {kOs, "LOW AM POWER", "0", KeyForm::Int, &g_lowampower, 40, nullptr, nullptr, true, 1},
        {kOs, "160 meter line", "1.84", KeyForm::BandLine, &g_160meterline, 40, nullptr,
         [] { SetBandLine(0, 10, g_160meterline); }, true, 1},
        {kOs, "80 meter line", "3.6", KeyForm::BandLine, &g_80meterline, 40, nullptr,
         [] {
             // A file that holds exactly 3.75 is moved to 3.6, the present default. So 3.75 itself
             // cannot be kept as the line, while a neighbour such as 3.74 or 3.76 can. The
             // replacement comes before SetBandLine, so the band table gets the new number and not
             // the old one.
             if (g_80meterline == 3.75) g_80meterline = 3.6;
             // Entry 1 now ends at the line and entry 11 begins there. With the default, a
             // frequency of 3.55 lies on entry 1's side and 3.7 on entry 11's.
             SetBandLine(1, 11, g_80meterline);
         },
         true, 1},
        {kOs, "40 meter line", "7.125", KeyForm::BandLine, &g_40meterline, 40, nullptr,
         [] {
             // The same move as for 80 meters: exactly 7.15 becomes 7.125 and other values stay.
             if (g_40meterline == 7.15) g_40meterline = 7.125;
             // Entry 12 gets its low edge here and its high edge from the "4041 meter line" row
             // below, so with the defaults it spans 7.125 to 7.3, and entry 22 begins at 7.3.
             // Entry 22 is also one of the entries LoadBroadcastEdges can change, and there the
             // load that runs last decides.
             SetBandLine(2, 12, g_40meterline);
         },
         true, 1},
        {kOs, "4041 meter line", "7.3", KeyForm::BandLine, &g_4041meterline, 40, nullptr,
         [] { SetBandLine(12, 22, g_4041meterline); }, true, 1},
        {kOs, "20 meter line", "14.15", KeyForm::BandLine, &g_20meterline, 40, nullptr,
         [] { SetBandLine(4, 13, g_20meterline); }, true, 1},
        {kOs, "15 meter line", "21.2", KeyForm::BandLine, &g_15meterline, 40, nullptr,
         [] { SetBandLine(6, 15, g_15meterline); }, true, 1},
        {kOs, "10 meter line", "28.3", KeyForm::BandLine, &g_10meterline, 40, nullptr,
         [] { SetBandLine(8, 17, g_10meterline); }, true, 1},
        {kOs, "6 meter line", "50.107", KeyForm::BandLine, &g_6meterline, 40, nullptr,
         [] {
             // On 6 meters the entry numbers lie the other way round: entry 18 is the part below
             // the line and entry 9 the part above it, whereas on 160 meters the low number, 0, is
             // the part below. The top of entry 9 comes from "6 meter SSB TOP", so with the
             // defaults entry 9 spans 50.107 to 53.999.
             g_bandstack[9].low = g_6meterline;
             g_bandstack[18].high = g_6meterline;
         },
         true, 1},
        {kOs, "6 meter SSB TOP", "53.999", KeyForm::BandLine, &g_6meterssbtop, 40, nullptr,
         [] { g_bandstack[9].high = g_6meterssbtop; }, true, 1},
        {kOs, "VEXA 30", "4", KeyForm::Int, &g_vexa30, 40, nullptr, nullptr, true, 1},
        {kOs, "VEXA 40", "1", KeyForm::Int, &g_vexa40, 40, nullptr, nullptr, true, 1},
        {kOs, "VEXA 75", "5", KeyForm::Int, &g_vexa75, 40, nullptr, nullptr, true, 1},
        {kOs, "VEXA 7580", "3.65", KeyForm::Real, &g_vexa7580, 40, nullptr, nullptr, false, 1},
        {kOs, "VEXA 80", "6", KeyForm::Int, &g_vexa80, 40, nullptr, nullptr, true, 1},
        {kOs, "S METER COMP", "0", KeyForm::Real, &g_smetercomp, 40, nullptr,
         [] {
             // Decibels: a hand-edited value past any meter's range reads as none, before it is converted.
             if (!(std::fabs(g_smetercomp) <= 1000.0)) g_smetercomp = 0.0;
             // Turns decibels into a voltage ratio: 20 gives 10, 6 gives about 2, and -6 about
             // 0.5. The test above is written as a negated "not greater than", so a value that is
             // not a number fails it as well and reads as 0. With 0 the factor is not touched and
             // keeps the value it already had.
             if (g_smetercomp != 0) g_smeterfactor = std::pow(10.0, g_smetercomp / 20.0);
         },
         true, 1},
        {kOs, "VFO-B RX FILTER", "2", KeyForm::Int, &g_rxfilterb, 40, nullptr, nullptr, true, 1},
        {kOs, "FLEX TXH", "2800", KeyForm::Int, &g_flextxh, 40, nullptr, nullptr, true, 1, 500, 20000, 2600},
        {kOs, "FLEX TXL", "150", KeyForm::Int, &g_flextxl, 40, nullptr, nullptr, true, 1, 0, 2000, 200},
        {kOs, "TX FILTER", "15", KeyForm::Int, &g_txfilter, 40, nullptr,
         [] {
             // For the Kachina the default of 15 is too high, so a file without this key gives 1
             // there. Values of 1 and below pass unchanged.
             if (g_kachina && g_txfilter > 1) g_txfilter = 1;
         },
         true, 1},
        {kOs, "TX AM FILTER", "3", KeyForm::Int, &g_txamfilter, 40, nullptr, nullptr, true, 1},
    };
    return table;
}

// The order of the rows counts: "STEPB" falls back on g_step, so "STEP" must be read and corrected
// before it.
const KeyTable& StepKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "VFOB STEP", "0", KeyForm::Step, &g_vfobstep, 40, nullptr, nullptr, true, 1},
        {kOs, "STEP", "1000", KeyForm::Step, &g_step, 40, nullptr,
         [] {
             // A radio server takes no step above 10, so the default of 1000 becomes 10 there.
             // Smaller steps stay as stored.
             if (g_radioserver && g_step > 10) g_step = 10;
         },
         true, 1},
        {kOs, "STEPB", "0", KeyForm::Step, &g_stepb, 40, nullptr,
         [] {
             // The default "0" means that VFO B has no step of its own; it then takes VFO A's
             // step, which already has the server's limit applied. A negative number is treated
             // the same way.
             if (g_stepb < 1) g_stepb = g_step;
             // Needed as well as the limit on g_step, because a step stored for VFO B itself did
             // not come through that limit: a stored 1000 on a server becomes 10 here.
             if (g_radioserver && g_stepb > 10) g_stepb = 10;
         },
         true, 1},
    };
    return table;
}

// The CW memories use the Escaped form and the voice memories plain Text, so changing the form of
// one kind would misread texts already stored. The numbers in the keys start at 1 and the array
// places at 0: "MEMORY1" is g_cwmemtext[0]. The equaliser keys start at 0, as their arrays do.
// With an RX-400, the first RTTY label, mode and offset are all overridden, so the three must be
// changed together.
const KeyTable& TextKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "TRANSFER FILE", "c:\\my\\ham\\ftran.dat", KeyForm::Text, &g_transferfile, 64, nullptr, nullptr,
         false, 1},
        {kOs, "TRANSFER FOLDER", "", KeyForm::Text, &g_transferfolder, 64, nullptr, nullptr, true, 1},
        {kOs, "MEMORY1", "", KeyForm::Escaped, &g_cwmemtext[0], 64, nullptr, nullptr, true, 1},
        {kOs, "MEMORY2", "", KeyForm::Escaped, &g_cwmemtext[1], 64, nullptr, nullptr, true, 1},
        {kOs, "MEMORY3", "", KeyForm::Escaped, &g_cwmemtext[2], 64, nullptr, nullptr, true, 1},
        {kOs, "MEMORY4", "", KeyForm::Escaped, &g_cwmemtext[3], 64, nullptr, nullptr, true, 1},
        {kOs, "MEMORY5", "", KeyForm::Escaped, &g_cwmemtext[4], 64, nullptr, nullptr, true, 1},
        {kOs, "VKMEM1", "", KeyForm::Text, &g_vkmemtext[0], 64, nullptr, nullptr, true, 1},
        {kOs, "VKMEM2", "", KeyForm::Text, &g_vkmemtext[1], 64, nullptr, nullptr, true, 1},
        {kOs, "VKMEM3", "", KeyForm::Text, &g_vkmemtext[2], 64, nullptr, nullptr, true, 1},
        {kOs, "VKMEM4", "", KeyForm::Text, &g_vkmemtext[3], 64, nullptr, nullptr, true, 1},
        {kOs, "RX320 TRANSFER FILE", "", KeyForm::Text, &g_rx320transferfile, 64, nullptr, nullptr, true, 1},
        {kOs, "CW TAG1", "M1", KeyForm::Text, &g_cwtags[0], 10, nullptr, nullptr, true, 1},
        {kOs, "CW TAG2", "M2", KeyForm::Text, &g_cwtags[1], 10, nullptr, nullptr, true, 1},
        {kOs, "CW TAG3", "M3", KeyForm::Text, &g_cwtags[2], 10, nullptr, nullptr, true, 1},
        {kOs, "CW TAG4", "M4", KeyForm::Text, &g_cwtags[3], 10, nullptr, nullptr, true, 1},
        {kOs, "CW TAG5", "M5", KeyForm::Text, &g_cwtags[4], 10, nullptr, nullptr, true, 1},
        {kOs, "RTTY LABEL", "FT8 ", KeyForm::Text, &g_rttylabel, 30, nullptr,
         [] {
             // The RX-400 has its own FSK mode, so the label is replaced whatever is stored. The
             // two rows that follow set the mode and the offset to match.
             if (g_rx340 == rx340::kRx400) g_rttylabel = "FSK";
         },
         true, 1},
        {kOs, "RTTY MODE", "USB", KeyForm::Sideband, &g_rttymode, 30, nullptr,
         [] {
             if (g_rx340 == rx340::kRx400) g_rttymode = 2;  // FSK
         },
         true, 1},
        {kOs, "RTTY OFFSET", "0", KeyForm::Int, &g_rttyoffset, 40, nullptr,
         [] {
             // With the receiver's own FSK mode no offset is applied, so one stored for another
             // radio is dropped.
             if (g_rx340 == rx340::kRx400) g_rttyoffset = 0;
         },
         true, 1},
        {kOs, "RTTY LABEL2", "RTTY", KeyForm::Text, &g_rttylabel2, 30, nullptr, nullptr, true, 1},
        {kOs, "RTTY MODE2", "LSB", KeyForm::Sideband, &g_rttymode2, 30, nullptr, nullptr, true, 1},
        {kOs, "RTTY OFFSET2", "2100", KeyForm::Int, &g_rttyoffset2, 40, nullptr, nullptr, true, 1},
        {kOs, "WL MULTIPLE", "0", KeyForm::Int, &g_wlmultiple, 40, nullptr, nullptr, true, 1},
        {kOs, "AUTO IPSOUND", "1", KeyForm::Int, &g_autoipsound, 40, nullptr, nullptr, true, 1},
        {kOs, "F6K DIRECT", "0", KeyForm::Int, &g_f6kdirect, 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ 0", "0", KeyForm::Int, &g_f6krxeq[0], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ 1", "0", KeyForm::Int, &g_f6krxeq[1], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ 2", "0", KeyForm::Int, &g_f6krxeq[2], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ 3", "0", KeyForm::Int, &g_f6krxeq[3], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ 4", "0", KeyForm::Int, &g_f6krxeq[4], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ 5", "0", KeyForm::Int, &g_f6krxeq[5], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ 6", "0", KeyForm::Int, &g_f6krxeq[6], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ 7", "0", KeyForm::Int, &g_f6krxeq[7], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ CW 0", "0", KeyForm::Int, &g_f6krxeqcw[0], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ CW 1", "0", KeyForm::Int, &g_f6krxeqcw[1], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ CW 2", "0", KeyForm::Int, &g_f6krxeqcw[2], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ CW 3", "0", KeyForm::Int, &g_f6krxeqcw[3], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ CW 4", "0", KeyForm::Int, &g_f6krxeqcw[4], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ CW 5", "0", KeyForm::Int, &g_f6krxeqcw[5], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ CW 6", "0", KeyForm::Int, &g_f6krxeqcw[6], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ CW 7", "0", KeyForm::Int, &g_f6krxeqcw[7], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ SSB 0", "0", KeyForm::Int, &g_f6krxeqssb[0], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ SSB 1", "0", KeyForm::Int, &g_f6krxeqssb[1], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ SSB 2", "0", KeyForm::Int, &g_f6krxeqssb[2], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ SSB 3", "0", KeyForm::Int, &g_f6krxeqssb[3], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ SSB 4", "0", KeyForm::Int, &g_f6krxeqssb[4], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ SSB 5", "0", KeyForm::Int, &g_f6krxeqssb[5], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ SSB 6", "0", KeyForm::Int, &g_f6krxeqssb[6], 40, nullptr, nullptr, true, 1},
        {kOs, "F6K RXEQ SSB 7", "0", KeyForm::Int, &g_f6krxeqssb[7], 40, nullptr, nullptr, true, 1},
        {kOs, "AUTO PROGRAM START", "", KeyForm::Text, &g_autoprogramstart, 64, nullptr,
         [] {
             // Kept as typed: this system's file names are case-sensitive, so an upper-cased name would
             // name no program. The IP-Sound program is recognised in any case.
             std::string name = g_autoprogramstart;
             // Only the copy is raised to upper case. The search that follows looks for the
             // program name anywhere in the text, so a full path or arguments after the name do
             // not hide it: "/opt/sound/ipsound.exe -m" is recognised.
             UpperCase(name);
             if (name.find("IPSOUND.EXE") != std::string::npos) g_ipsoundstarttime = GetTickCount();
         },
         true, 1},
        {kOs, "AUTO PROGRAM START FOLDER", "", KeyForm::Text, &g_autoprogramstartfolder, 64, nullptr, nullptr,
         true, 1},
        {kOs, "AUTO PROGRAM EXIT", "", KeyForm::Text, &g_autoprogramexit, 64, nullptr, nullptr, true, 1},
        {kOs, "AUTO PROGRAM EXIT FOLDER", "", KeyForm::Text, &g_autoprogramexitfolder, 64, nullptr, nullptr,
         true, 1},
    };
    return table;
}

// The row makes no correction of its own: a number outside a day's hours reaches
// g_utchourcorrection as read. The minutes have a table of their own, below, which is just as
// plain.
const KeyTable& UtcKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "UTC_HOUR_CORRECTION", "5", KeyForm::Int, &g_utchourcorrection, 40, nullptr, nullptr, true, 2},
    };
    return table;
}

const KeyTable& UtcMinuteKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "UTC_MINUTE_CORRECTION", "0", KeyForm::Int, &g_utcminutecorrection, 40, nullptr, nullptr, true,
         2},
    };
    return table;
}

// The power levels are taken as stored, without a range or a fix. The limits for single bands are
// in other rows: "SIX METER POWER" and "TWO METER POWER" in Oper2OptionKeys, and the "Power" key
// of each band section.
const KeyTable& PowerKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "POWER", "0", KeyForm::Int, &g_power, 40, nullptr, nullptr, true, 2},
        {kOs, "OLD POWER", "0", KeyForm::Int, &g_oldpower, 40, nullptr, nullptr, true, 2},
        {kOs, "MIKE POWER", "0", KeyForm::Int, &g_mikepower, 40, nullptr, nullptr, true, 2},
        {kOs, "ACC POWER", "0", KeyForm::Int, &g_accpower, 40, nullptr, nullptr, true, 2},
    };
    return table;
}

// "AGC MODE" is checked by FixAgcMode against the levels the radio has. The default of "METER
// CYCLE" is 217 for the Argonaut V and 50 for the others, chosen each time the table is built, so
// g_tentec must be known by then.
const KeyTable& TimingKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "READ TIMER", "10", KeyForm::Int, &g_readtimer, 40, nullptr,
         [] {
             // WakeSerialPoll uses this number as its timer period in milliseconds, so a K2 is
             // read at most about every 30 ms, and the default of 10 is raised. For other radios a
             // stored 0 stays 0, and WakeSerialPoll then uses 10 itself.
             if (g_k2 == model::kK2 && g_readtimer < 30) g_readtimer = 30;
         },
         true, 2},
        {kOs, "AGC MODE", "1", KeyForm::Char, &g_agcmode, 40, nullptr, [] { FixAgcMode(); }, true, 2},
        {kOs, "AGC MODE VFOB", "1", KeyForm::Char, &g_agcmodeb, 40, nullptr, nullptr, true, 2},
        {kOs, "ZELTO", "0", KeyForm::Int, &g_pacedcat, 40, nullptr,
         [] {
             // Pacing is switched off at each load for network radios, the SunSDR and the K4, even
             // if the file has it on.
             if (slicemode::IsNetwork(g_slicemode) || g_sunsdr || g_k4) g_pacedcat = 0;
         },
         true, 2},
        // The meter's period as stored; the load derives the period in use from it, and the file keeps its
        // text.
        {kOs, "METER CYCLE", g_tentec == tentec::kArgonautV ? "217" : "50", KeyForm::Int, &g_meterperiod, 40,
         nullptr, nullptr, false, 2},
    };
    return table;
}

// Several rows here fix a value by the kind of radio, or derive a second variable from the one
// read. "MAX SWR" counts hundredths, so its default of 10000 is an SWR of 100. "MAX SWR POWER"
// also sets g_maxswrpowerlevel through ScalePowerLevel, so code that changes g_maxswrpower later
// has to refresh that level too. "KACH TXEQ" shares g_txeq with "TXEQ" and must stay below it.
const KeyTable& Oper2OptionKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "RX331 TUNING DELAY", "0", KeyForm::Int, &g_rx331tuningdelay, 40, nullptr, nullptr, false, 2},
        {kOs, "PREAMP", "0", KeyForm::Int, &g_preampstate, 40, nullptr, nullptr, true, 2},
        {kOs, "XIT FREQUENCY", "0", KeyForm::Int, &g_xitfreq, 40, nullptr, nullptr, true, 2},
        {kOs, "RTTY MIC GAIN", "3", KeyForm::Int, &g_rttymicgain, 40, nullptr, nullptr, true, 2},
        {kOs, "POWER FACTOR", "1", KeyForm::Real, &g_powerfactor, 40, nullptr,
         [] {
             // When g_jupstart is set, the stored factor is ignored and the power is left
             // unscaled.
             if (g_jupstart) g_powerfactor = 1;
         },
         true, 2},
        {kOs, "AM POWER", "127", KeyForm::Int, &g_ampower, 40, nullptr, nullptr, true, 2},
        {kOs, "VOX CHANGE", "0", KeyForm::Int, &g_voxchange, 40, nullptr, nullptr, true, 2},
        {kOs, "KWRTS", "0", KeyForm::Int, &g_kwrts, 40, nullptr, nullptr, true, 2},
        // Hundredths of the SWR; the window holds a typed SWR to 0 up to a million.
        {kOs, "MAX SWR", "10000", KeyForm::Int, &g_maxswr, 40, nullptr, nullptr, true, 2, 0, 100000000},
        {kOs, "MAX SWR POWER", "100", KeyForm::Int, &g_maxswrpower, 40, nullptr,
         [] { g_maxswrpowerlevel = ScalePowerLevel(g_maxswrpower); }, true, 2},
        {kOs, "CWID POWER", "0", KeyForm::Int, &g_cwidpower, 40, nullptr, nullptr, true, 2},
        {kOs, "POWER ONOFF", "0", KeyForm::Int, &g_poweronoff, 40, nullptr,
         [] {
             KeepIn(g_poweronoff, 0, 5, 1);  // any other number still means "on"
             // Comes after the range check so that it has the last word: for a network radio the
             // setting is 0 even where the check has just turned a strange number into 1.
             if (slicemode::IsNetwork(g_slicemode)) g_poweronoff = 0;
         },
         true, 2},
        {kOs, "SIX METER POWER", "13", KeyForm::Int, &g_sixmeterpower, 40, nullptr, nullptr, true, 2, 0, 255,
         13},
        {kOs, "TWO METER POWER", "13", KeyForm::Int, &g_twometerpower, 40, nullptr,
         [] {
             // The SunSDR and the Expert get the top of the range, so for them the two-meter limit
             // in the file has no effect.
             if (g_sunsdr || g_expert) g_twometerpower = 255;
         },
         true, 2, 0, 255, 13},
        {kOs, "VOLUME LOCK", "0", KeyForm::Int, &g_volumelock, 40, nullptr,
         [] {
             // The link joins the volumes of two receivers. Without a second receiver, or with an
             // RX-340 as the second one, it is dropped at load.
             if (g_rx2type == rx2type::kNone || g_rx2rx340) g_volumelock = 0;
         },
         true, 2},
        {kOs, "RED FREQ ON XMIT", "1", KeyForm::Int, &g_redfreqonxmit, 40, nullptr, nullptr, true, 2},
        {kOs, "SMETER ONLY DISPLAY", "0", KeyForm::Int, &g_smeteronlydisplay, 40, nullptr, nullptr, true, 2},
        {kOs, "SWL TIME", "100", KeyForm::Int, &g_swltime, 40, nullptr, nullptr, true, 2},
        {kOs, "TOOLTIP", "1", KeyForm::Int, &g_tooltips, 40, nullptr, nullptr, true, 2},
        {kOs, "FAST POLL ALLOWED", "1", KeyForm::Int, &g_fastpollallowed, 40, nullptr, nullptr, true, 2},
        {kOs, "PC_UTC", "0", KeyForm::Int, &g_pcutc, 40, nullptr, nullptr, true, 2},
        {kOs, "LAST BUTTON", "99", KeyForm::Int, &g_lastbutton, 40, nullptr, nullptr, true, 2},
        {kOs, "AUTO DST", "1", KeyForm::Int, &g_autodst, 40, nullptr, nullptr, true, 2},
        {kOs, "QUIET SCREEN", "0", KeyForm::Int, &g_quietscreen, 40, nullptr, nullptr, true, 2},
        {kOs, "SCREEN TIMEOUT", "100", KeyForm::Int, &g_screentimeout, 40, nullptr, nullptr, true, 2},
        {kOs, "EMUL K1EL", "0", KeyForm::Int, &g_emulk1el, 40, nullptr, nullptr, true, 2},
        {kOs, "RXEQ", "10", KeyForm::Int, &g_rxeq, 40, nullptr, nullptr, true, 2},
        {kOs, "TXEQ", "10", KeyForm::Int, &g_txeq, 40, nullptr, nullptr, true, 2},
        // The Kachina keeps its equaliser under a key of its own; read after "TXEQ", it replaces it.
        {kOs, "KACH TXEQ", "0", KeyForm::Int, &g_txeq, 40, [] { return g_kachina != 0; }, nullptr, true, 2,
         -128, 127},
        {kOs, "SPACE TIMER", "0", KeyForm::Int, &g_spacetimer, 40, nullptr, nullptr, true, 2},
    };
    return table;
}

const KeyTable& AttnKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "ATTN", "0", KeyForm::Int, &g_attnsetting, 40, nullptr, nullptr, true, 2},
    };
    return table;
}

// The keys count from 1 and the arrays from 0: "FILTER 12" is g_filterpreset[11]. The twelve
// presets match the twelve numbers in each set that PresetDefaultsForNewRadio returns, so changing
// the count here means changing it there too. The defaults are only what a file without these keys
// gives.
const KeyTable& PresetKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kPref, "FILTER 1", "2", KeyForm::Int, &g_filterpreset[0], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 2", "4", KeyForm::Int, &g_filterpreset[1], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 3", "11", KeyForm::Int, &g_filterpreset[2], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 4", "15", KeyForm::Int, &g_filterpreset[3], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 5", "19", KeyForm::Int, &g_filterpreset[4], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 6", "24", KeyForm::Int, &g_filterpreset[5], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 7", "26", KeyForm::Int, &g_filterpreset[6], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 8", "28", KeyForm::Int, &g_filterpreset[7], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 9", "33", KeyForm::Int, &g_filterpreset[8], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 10", "33", KeyForm::Int, &g_filterpreset[9], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 11", "33", KeyForm::Int, &g_filterpreset[10], 40, nullptr, nullptr, true, 2},
        {kPref, "FILTER 12", "33", KeyForm::Int, &g_filterpreset[11], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 1", "5000", KeyForm::Int, &g_filterpbt[0], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 2", "5000", KeyForm::Int, &g_filterpbt[1], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 3", "5000", KeyForm::Int, &g_filterpbt[2], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 4", "5000", KeyForm::Int, &g_filterpbt[3], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 5", "5000", KeyForm::Int, &g_filterpbt[4], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 6", "5000", KeyForm::Int, &g_filterpbt[5], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 7", "5000", KeyForm::Int, &g_filterpbt[6], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 8", "5000", KeyForm::Int, &g_filterpbt[7], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 9", "5000", KeyForm::Int, &g_filterpbt[8], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 10", "5000", KeyForm::Int, &g_filterpbt[9], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 11", "5000", KeyForm::Int, &g_filterpbt[10], 40, nullptr, nullptr, true, 2},
        {kPref, "PBT FILTER 12", "5000", KeyForm::Int, &g_filterpbt[11], 40, nullptr, nullptr, true, 2},
    };
    return table;
}

// The step sizes go through HeldAtLoad and the filter positions through FilterPosition, so both
// are valid after the load. The AGC choices fall back to 0 outside 0 to 6. The scan rows depend on
// their order: "FSCAN INCR HZ" applies only while g_fscanincr is 0 and "FSCAN DWELL MSECS" only
// while g_fscandwell is 0, so each must stay below the row that fills that variable. The limit of
// "FMSTEP" comes from StepLimit and is wider for the RX-400.
const KeyTable& Oper2PreferenceKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kPref, "HAM CALL", "", KeyForm::Text, &g_hamcall, 40, nullptr, nullptr, true, 2},
        {kPref, "LOCAL 24 HOUR", "0", KeyForm::Int, &g_local24hour, 40, nullptr, nullptr, true, 2},
        {kPref, "MUTE DURING SWEEP", "1", KeyForm::Int, &g_muteduringsweep, 40, nullptr, nullptr, true, 2},
        {kPref, "RX320 DURING SWEEP", "0", KeyForm::Int, &g_rx320duringsweep, 40, nullptr,
         [] {
             // With an RX-340 as the only radio there is no RX-320 to use while sweeping, so the
             // stored choice is cleared.
             if (g_rx340only) g_rx320duringsweep = 0;
         },
         true, 2},
        {kPref, "FOLLOW LICENSE", "0", KeyForm::Int, &g_followlicense, 40, nullptr, nullptr, true, 2},
        HeldAtLoad(
            {kOs, "AMSTEP", "5000", KeyForm::Int, &g_amstep, 40, nullptr, nullptr, true, 2, 1, 10000, 5000}),
        HeldAtLoad({kOs, "MWSTEP", "10000", KeyForm::Int, &g_mwstep, 40, nullptr, nullptr, true, 2, 1, 10000,
                    10000}),
        HeldAtLoad({kOs, "FMSTEP", "1000", KeyForm::Int, &g_fmstep, 40, nullptr, nullptr, true, 2, 1,
                    StepLimit(), 1000}),
        HeldAtLoad(
            {kOs, "SSBSTEP", "10", KeyForm::Int, &g_ssbstep, 40, nullptr, nullptr, true, 2, 1, 10000, 10}),
        HeldAtLoad(
            {kOs, "CWSTEP", "10", KeyForm::Int, &g_cwstep, 40, nullptr, nullptr, true, 2, 1, 10000, 10}),
        HeldAtLoad(
            {kOs, "RTTYSTEP", "10", KeyForm::Int, &g_rttystep, 40, nullptr, nullptr, true, 2, 1, 10000, 10}),
        HeldAtLoad(
            {kOs, "SAMSTEP", "1", KeyForm::Int, &g_samstep, 40, nullptr, nullptr, true, 2, 1, 10000, 5000}),
        {kOs, "NO TUNE SAVE", "1", KeyForm::Int, &g_notunesave, 40, nullptr, nullptr, true, 2},
        {kOs, "REMOVE EXTRA DECIMAL", "0", KeyForm::Int, &g_removeextradecimal, 40, nullptr, nullptr, true,
         2},
        FilterPosition("CW FILTER POSITION", "9", &g_cwfilterposition, 12),
        FilterPosition("AM FILTER POSITION", "2", &g_amfilterposition, 2),
        FilterPosition("RTTY FILTER POSITION", "8", &g_rttyfilterposition, 12),
        FilterPosition("RTTY2 FILTER POSITION", "8", &g_rtty2filterposition, 12),
        FilterPosition("SSB FILTER POSITION", "6", &g_ssbfilterposition, 8),
        {kOs, "AMP TUNE FILTER POSITION", "0", KeyForm::Int, &g_amptunefilterposition, 40, nullptr, nullptr,
         true, 2},
        {kOs, "SSBAGC", "0", KeyForm::Int, &g_ssbagc, 40, nullptr,
         [] { g_ssbagc = InRange(g_ssbagc, 0, 6, 0); }, true, 2},
        {kOs, "CWAGC", "0", KeyForm::Int, &g_cwagc, 40, nullptr, [] { g_cwagc = InRange(g_cwagc, 0, 6, 0); },
         true, 2},
        {kOs, "FMAGC", "0", KeyForm::Int, &g_fmagc, 40, nullptr, [] { g_fmagc = InRange(g_fmagc, 0, 6, 0); },
         true, 2},
        {kOs, "AMAGC", "0", KeyForm::Int, &g_amagc, 40, nullptr, [] { g_amagc = InRange(g_amagc, 0, 6, 0); },
         true, 2},
        {kOs, "RTTYAGC", "0", KeyForm::Int, &g_rttyagc, 40, nullptr,
         [] { g_rttyagc = InRange(g_rttyagc, 0, 6, 0); }, true, 2},
        ClampedAtLoad({kOs, "HIGH SPEED TUNING FACTOR", "1", KeyForm::Int, &g_highspeedtuningfactor, 40,
                       nullptr, nullptr, true, 2, 1, 100}),
        {kOs, "HIGH SPEED SENSITIVITY", "2", KeyForm::Int, &g_highspeedsensitivity, 40, nullptr, nullptr,
         true, 2},
        {kOs, "FSCAN DIRECTION", "1", KeyForm::Int, &g_fscandirection, 40, nullptr, nullptr, true, 2},
        {kOs, "FSCAN START", "15.000", KeyForm::Freq, &g_fscanstart, 40, nullptr, nullptr, true, 2},
        {kOs, "FSCAN STOP", "16.000", KeyForm::Freq, &g_fscanstop, 40, nullptr, nullptr, true, 2},
        {kOs, "FSCAN INCR", "0", KeyForm::Int, &g_fscanincr, 40, nullptr, nullptr, true, 2},
        {kOs, "FSCAN INCR HZ", "1000", KeyForm::Int, &g_scanincrementhz, 40, [] { return g_fscanincr == 0; },
         nullptr, true, 2, 10, 300000},
        {kOs, "FSCAN DWELL", "0", KeyForm::Int, &g_fscandwell, 40, nullptr, nullptr, true, 2},
        {kOs, "FSCAN DWELL MSECS", "1000", KeyForm::Int, &g_scandwellms, 40, [] { return g_fscandwell == 0; },
         nullptr, true, 2, 20, 99000},
        {kOs, "FSCAN DEAD", "8", KeyForm::Int, &g_fscandead, 40, nullptr, nullptr, true, 2},
        {kOs, "FSCAN GAZE", "0", KeyForm::Int, &g_fscangaze, 40, nullptr, nullptr, true, 2},
        {kOs, "SWEEP RANGE", "2", KeyForm::Int, &g_sweeprange, 40, nullptr, nullptr, true, 2},
        {kOs, "SWEEP PULSE", "0", KeyForm::Int, &g_sweeppulse, 40, nullptr, nullptr, true, 2},
        {kOs, "SWEEP STYLE", "0", KeyForm::Int, &g_sweepstyle, 40, nullptr, nullptr, true, 2},
        {kOs, "SWEEP THRESH", "0", KeyForm::Int, &g_sweepthresh, 40, nullptr, nullptr, true, 2},
        {kOs, "SWEEP FREQ", "14.000000", KeyForm::Text, &g_sweepfreq, 40, nullptr, nullptr, true, 2},
        {kOs, "SWEEP CENTER", "0", KeyForm::Int, &g_sweepcenter, 40, nullptr, nullptr, true, 2},
        {kOs, "SWEEP FORMAT", "0", KeyForm::Int, &g_sweepformat, 40, nullptr, nullptr, true, 2},
    };
    return table;
}

// The address and port rows apply only to an Omni VII on Ethernet; for other radios their
// condition is false. The port's range of 1 to 65535 is not backed by a fix in the row. The call
// sign is raised to upper case after reading, so the rest of the program sees one spelling however
// it was typed.
const KeyTable& CallsignKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "CALLSIGN", "VEXA", KeyForm::Text, &g_callsign, 40, nullptr, [] { UpperCase(g_callsign); },
         true, 2},
        {kOs, "RADIO IP", "192.168.1.123", KeyForm::Text, &g_radioip, 64,
         [] { return g_omni7 == omni7::kEthernet; }, nullptr, true, 2},
        {kOs, "PORT", "49152", KeyForm::Long, &g_port, 40, [] { return g_omni7 == omni7::kEthernet; },
         nullptr, true, 2, 1, 65535},
    };
    return table;
}

// Some rows here feed a second variable: the slice assignments are copied to g_vexaslicea and
// g_vexasliceb, so after the load both hold the same number. "PASS CODE" has a range of 0 to 65535
// because it goes out as two bytes, and a larger number would not fit in them.
const KeyTable& NetworkKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "F6K TXLOOP", "0", KeyForm::Int, &g_f6ktxloop, 40, nullptr, nullptr, true, 2},
        {kOs, "F6K TXLOOPB", "0", KeyForm::Int, &g_f6ktxloopb, 40, nullptr, nullptr, true, 2},
        {kOs, "NEW SLICE TO A", "0", KeyForm::Int, &g_newslicetoa, 40, nullptr, nullptr, true, 2},
        {kOs, "F6K OTRSP DELAY", "100", KeyForm::Int, &g_f6kotrspdelay, 40, nullptr, nullptr, true, 2},
        {kOs, "F6K TX DELAY", "-1", KeyForm::Int, &g_f6ktxdelay, 40, nullptr, nullptr, true, 2},
        {kOs, "F6K ALWAYS FORCE POWER", "0", KeyForm::Int, &g_f6kalwaysforcepower, 40, nullptr, nullptr, true,
         2},
        {kOs, "F6K ALWAYS FORCE AGC", "0", KeyForm::Int, &g_f6kalwaysforceagc, 40, nullptr, nullptr, true, 2},
        {kOs, "F6K PAN RANGES", "1", KeyForm::Int, &g_f6kpanranges, 40, nullptr,
         [] {
             // The SunSDR uses the pan ranges at each start, whatever was stored.
             if (g_sunsdr) g_f6kpanranges = 1;
         },
         true, 2},
        {kOs, "F6K STATION NAME", "", KeyForm::Text, &g_f6kstationname, 128, nullptr, nullptr, true, 2},
        {kOs, "F6K 6 PAN SO2R", "0", KeyForm::Int, &g_f6k6panso2r, 40, nullptr, nullptr, true, 2},
        {kOs, "SLICE A ASSIGN", "0", KeyForm::Int, &g_sliceaassign, 40, nullptr,
         [] { g_vexaslicea = g_sliceaassign; }, true, 2},
        {kOs, "SLICE B ASSIGN", "1", KeyForm::Int, &g_slicebassign, 40, nullptr,
         [] { g_vexasliceb = g_slicebassign; }, true, 2},
        {kOs, "RADIONAME", "", KeyForm::Text, &g_radionamesetting, 12, nullptr,
         [] {
             // An empty setting means that no name was chosen: g_radioname then keeps the name it
             // already has instead of being blanked.
             if (!g_radionamesetting.empty()) g_radioname = g_radionamesetting;
         },
         false, 2},
        {kOs, "FLEX AUTO TX SLICE", "0", KeyForm::Int, &g_flexautotx, 40, nullptr, nullptr, true, 2},
        {kOs, "EVENT", "0", KeyForm::Int, &g_event, 40, nullptr, nullptr, true, 2},
        {kOs, "LOGS", "0", KeyForm::Int, &g_logs, 40, nullptr, nullptr, true, 2},
        {kOs, "Ten-Tec File Interface", "1", KeyForm::Int, &g_tentecfileinterface, 40, nullptr, nullptr, true,
         2},
        {kOs, "SWITCH PORT", "17889", KeyForm::Long, &g_switchport, 40, nullptr, nullptr, true, 2},
        {kOs, "REMOTE SWITCH", "0", KeyForm::Long, &g_remoteswitch, 40, nullptr, nullptr, true, 2},
        {kOs, "HF AUTO PORT", "12070", KeyForm::Long, &g_hfautoport, 40, nullptr, nullptr, true, 2},
        {kOs, "HF AUTO IP", "127.0.0.1", KeyForm::Text, &g_hfautoip, 64, nullptr, nullptr, true, 2},
        // Sent as two bytes before every command.
        {kOs, "PASS CODE", "0", KeyForm::Long, &g_passcode, 40, nullptr, nullptr, true, 2, 0, 65535},
        {kOs, "NEXT TIME", "0", KeyForm::Long, &g_nexttime, 40, nullptr, nullptr, true, 2},
        {kOs, "LONG START TIME", "0", KeyForm::Long, &g_longstarttime, 40, nullptr, nullptr, true, 2},
        {kOs, "START TIME", "0", KeyForm::Long, &g_starttime, 40, nullptr, nullptr, true, 2},
        {kOs, "LOGOFF TIME", "0", KeyForm::Long, &g_logofftime, 40, nullptr, nullptr, true, 2},
        {kOs, "LONG ACCUM TIME", "0", KeyForm::Long, &g_longaccumtime, 40, nullptr, nullptr, true, 2},
        {kOs, "NO KEEP ALIVE", "0", KeyForm::Int, &g_nokeepalive, 40, nullptr, nullptr, false, 2},
        {kOs, "ZIN SCALE", "22", KeyForm::Int, &g_zinscale, 40, nullptr,
         [] {
             if (g_zinscale < 1) g_zinscale = 1;  // the S-meter divisor of the emulation answers
         },
         true, 2},
        {kOs, "TUNE POWER", "255", KeyForm::Int, &g_tunepower, 40, nullptr,
         [] {
             // Both directions lead to full power: 300 becomes 255, and so does -1. A stored 0 is
             // in range and stays.
             if (g_tunepower < 0 || g_tunepower > 255) g_tunepower = 255;
         },
         true, 2},
        {kOs, "MUTE SPEAKER ONLY", "0", KeyForm::Int, &g_mutespeakeronly, 40, nullptr, nullptr, true, 2},
        {kOs, "CWID", "0", KeyForm::Int, &g_cwid, 40, nullptr, nullptr, true, 2},
        {kOs, "USE AMP TUNE POWER", "0", KeyForm::Int, &g_useamptunepower, 40, nullptr, nullptr, true, 2},
        {kOs, "SUPPRESS TRANSVERTER WARNINGS", "0", KeyForm::Int, &g_suppresstransverterwarnings, 40, nullptr,
         [] {
             // The warnings are turned off for the TS-2000 and the FT-991 group unless the SDR
             // console is in use. The fix only ever sets 1, so an operator's own 1 is kept for
             // other radios too.
             if ((g_k2 == model::kTs2000 || g_yaesu20 == yaesu20::kFt991Group) && !g_sdrconsole)
                 g_suppresstransverterwarnings = 1;
         },
         true, 2},
    };
    return table;
}

const KeyTable& MeterPrefKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "METER PREF", "3", KeyForm::Int, &g_meterpref, 40, nullptr,
         [] {
             // Any radio with a g_k2 code gets 3, which is also the default; a stored preference
             // counts only while g_k2 is 0.
             if (g_k2) g_meterpref = 3;
         },
         true, 2},
    };
    return table;
}

// StepLimit is asked each time the table is built, and HeldAtLoad copies the answer into the fix,
// so g_rx340 must be known before the table is built for a load. A stored "STEP6" of 25000 is kept
// with an RX-400; with another radio it is above the limit of 10000 and is replaced by 10000. Each
// button's replacement equals its default.
const KeyTable& StepButtonKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        HeldAtLoad(
            {kOs, "STEP1", "1", KeyForm::Int, &g_step1, 40, nullptr, nullptr, true, 2, 1, StepLimit(), 1}),
        HeldAtLoad(
            {kOs, "STEP2", "10", KeyForm::Int, &g_step2, 40, nullptr, nullptr, true, 2, 1, StepLimit(), 10}),
        HeldAtLoad({kOs, "STEP3", "100", KeyForm::Int, &g_step3, 40, nullptr, nullptr, true, 2, 1,
                    StepLimit(), 100}),
        HeldAtLoad({kOs, "STEP4", "1000", KeyForm::Int, &g_step4, 40, nullptr, nullptr, true, 2, 1,
                    StepLimit(), 1000}),
        HeldAtLoad({kOs, "STEP5", "5000", KeyForm::Int, &g_step5, 40, nullptr, nullptr, true, 2, 1,
                    StepLimit(), 5000}),
        HeldAtLoad({kOs, "STEP6", "10000", KeyForm::Int, &g_step6, 40, nullptr, nullptr, true, 2, 1,
                    StepLimit(), 10000}),
    };
    return table;
}

// RIT and passband settings are cleared for radios that do not take them from the program.
// "SIDETONE VOLUME" is copied to g_sidetone, so the two are equal after a load.
const KeyTable& RitKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "RIT FREQUENCY", "0", KeyForm::Int, &g_ritfreq, 40, nullptr, nullptr, true, 2},
        {kOs, "RIT STATUS", "0", KeyForm::Int, &g_ritstatus, 40, nullptr,
         [] {
             // The RIT starts switched off with g_pccw set. The stored offset in "RIT FREQUENCY"
             // is not touched.
             if (g_pccw) g_ritstatus = 0;
         },
         true, 2},
        {kOs, "PBT FREQUENCY", "0", KeyForm::Int, &g_pbtfreqsetting, 40, nullptr,
         [] {
             // For the K3 group both the stored passband offset and, in the next row, its on/off
             // state are cleared. Clearing only one of them would leave a state the other
             // contradicts.
             if (IsK3Group()) g_pbtfreqsetting = 0;
         },
         true, 2},
        {kOs, "PBT STATUS", "0", KeyForm::Int, &pbtactive, 40, nullptr,
         [] {
             if (IsK3Group()) pbtactive = 0;
         },
         true, 2},
        {kOs, "SQL LEVEL", "0", KeyForm::Int, &g_sqllevel, 40, nullptr, nullptr, false, 2},
        {kOs, "SQL STATUS", "0", KeyForm::Int, &g_sqlstatus, 40, nullptr, nullptr, true, 2},
        {kOs, "SQL SETTING", "0", KeyForm::Int, &g_sqlsetting, 40, nullptr, nullptr, true, 2},
        {kOs, "SIDETONE VOLUME", "100", KeyForm::Int, &g_sidetonevolume, 40, nullptr,
         [] { g_sidetone = g_sidetonevolume; }, true, 2},
        {kOs, "SPOT VOLUME", "20", KeyForm::Int, &g_spotvolume, 40, nullptr, nullptr, true, 2},
        {kOs, "CW QSK DELAY", "0", KeyForm::Int, &g_cwqskdelay, 40, nullptr, nullptr, true, 2},
        {kOs, "QSK VALUE", "0", KeyForm::Int, &g_qskvalue, 40, nullptr, nullptr, true, 2},
        {kOs, "SEMI VALUE", "160", KeyForm::Int, &g_semivalue, 40, nullptr, nullptr, true, 2},
        {kOs, "METER PORT", "4995", KeyForm::Int, &g_meterport, 40, nullptr, nullptr, true, 2},
        {kOs, "ALWAYS TUNE F6K", "0", KeyForm::Int, &g_alwaystunef6k, 40, nullptr, nullptr, true, 2},
        {kOs, "SEMI STATE", "0", KeyForm::Int, &g_semistate, 40, nullptr, nullptr, true, 2},
    };
    return table;
}

// Two groups of rows share a variable, with conditions that exclude each other, so at most one row
// of a group applies: the three "100" keys all fill g_k3100 and are chosen by g_kx, and three
// antenna keys all end in g_ant. Two other rows use what an earlier row read: "AUX T HANG CW"
// needs "AUX T HANG", and "KEYER CW" needs "KEYER KS". Keep those in order.
const KeyTable& KeyerKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "K3 100", "1", KeyForm::Int, &g_k3100, 40, [] { return IsK3Group() && g_kx == kx::kK3; },
         nullptr, true, 2},
        {kOs, "KX3 100", "0", KeyForm::Int, &g_k3100, 40, [] { return IsK3Group() && g_kx == kx::kKx3; },
         nullptr, true, 2},
        {kOs, "KX2 100", "0", KeyForm::Int, &g_k3100, 40, [] { return IsK3Group() && g_kx == kx::kKx2; },
         nullptr, true, 2},
        {kOs, "MEMORY CRASH", "0", KeyForm::Int, &g_memorycrashstored, 40, nullptr, nullptr, false, 2},
        {kOs, "OMNI7 ANT", "1", KeyForm::Char, &g_omni7ant, 40, [] { return g_omni7 != omni7::kNone; },
         [] { g_ant = g_omni7ant; }, true, 2},
        {kOs, "POWERSDR ANT", "1", KeyForm::Int, &g_powersdrant, 40,
         [] { return !g_omni7 && (IsPowerSdrGroup() || IsK3Group()); },
         [] {
             // For the PowerSDR group and the K3 group alike, g_ant takes the stored number first;
             // the tests that follow then adapt it.
             g_ant = g_powersdrant;
             // The default "1" is the PowerSDR's antenna number; the K3 group keeps an antenna character, so a
             // file with none yet (or no character in it) means antenna '1', not a switch away from it.
             if (IsK3Group() && (g_ant & 0x7F) < '1') g_ant = '1';
             // For a network radio the one stored number holds two antennas: the receive antenna
             // in the low byte and the transmit antenna above it. A stored 513 is 2 * 256 + 1, so
             // receive is 1 and transmit is 2; the default of 1 gives receive 1 and transmit 0.
             if (slicemode::IsNetwork(g_slicemode)) {
                 g_rxant = g_powersdrant & 0xFF;
                 g_txant = g_powersdrant / 256;
             }
         },
         true, 2},
        {kOs, "ANT 990", "12593", KeyForm::Int, &g_ant990, 40,
         [] { return !g_omni7 && !(IsPowerSdrGroup() || IsK3Group()) && g_kenwood70 == kenwood70::kTs990S; },
         [] { g_ant = g_ant990; }, true, 2},
        // Whole tenths of a second from 0.2 to 10 s.
        {kOs, "Omni 7 Latency", "400", KeyForm::Int, &g_omni7latency, 40, nullptr, nullptr, true, 2, 200,
         10000, std::nullopt, 100},
        {kOs, "OMNI7 QUEUE", "1", KeyForm::Int, &g_omni7queue, 40, nullptr, nullptr, true, 2},
        {kOs, "WORD SEND", "1", KeyForm::Int, &g_wordsend, 40, nullptr,
         [] {
             // A radio server sends characters as they come, so sending by whole words is switched
             // off there at each load.
             if (g_radioserver) g_wordsend = 0;
         },
         true, 2},
        {kOs, "CW POPOUT", "0", KeyForm::Int, &g_cwpopout, 40, nullptr, nullptr, true, 2},
        {kOs, "MUTE ALWAYS", "0", KeyForm::Int, &g_mutealways, 40, nullptr, nullptr, true, 2},
        {kOs, "K1EL PTT", "1", KeyForm::Int, &g_k1elptt, 40, nullptr, nullptr, true, 2},
        {kOs, "K1EL THRU", "0", KeyForm::Int, &g_k1elthru, 40, nullptr, nullptr, true, 2},
        {kOs, "K1EL DAH PRIORITY", "0", KeyForm::Int, &g_k1eldahpriority, 40, nullptr, nullptr, true, 2},
        {kOs, "REMOTERIG CW", "0", KeyForm::Int, &g_remoterigcw, 40, nullptr, nullptr, true, 2},
        {kOs, "ID TIMER", "58", KeyForm::Int, &g_idtimer, 40, nullptr, nullptr, true, 2},
        {kOs, "PP KEYING", "0", KeyForm::Int, &g_ppkeying, 40, nullptr, nullptr, true, 2},
        {kOs, "KEYER FORCED OFF", "0", KeyForm::Int, &g_keyerforcedoff, 40, nullptr, nullptr, true, 2},
        {kOs, "SSB FORCED OFF", "0", KeyForm::Int, &g_ssbforcedoff, 40, nullptr, nullptr, true, 2},
        {kOs, "KEYER STATE", "0", KeyForm::Int, &g_keyerstate, 40, nullptr,
         [] {
             // Any number but 0 counts as on and is brought to 1, so that later code can compare
             // the state with 1.
             if (g_keyerstate) g_keyerstate = 1;
         },
         true, 2},
        {kOs, "K1EL WEIGHT", "50", KeyForm::Int, &g_k1elweight, 40, nullptr, nullptr, true, 2},
        // The PTT lead, PTT tail and first-element extension the keyer takes.
        {kOs, "K1EL LEAD", "0", KeyForm::Int, &g_k1ellead, 40, nullptr, nullptr, true, 2, 0, 38},
        {kOs, "K1EL TAIL", "0", KeyForm::Int, &g_k1eltail, 40, nullptr, nullptr, true, 2, 0, 240},
        {kOs, "K1EL 1ST", "0", KeyForm::Int, &g_k1el1st, 40, nullptr, nullptr, true, 2, 0, 80},
        {kOs, "K1EL KEYCOMP", "0", KeyForm::Int, &g_k1elkeycomp, 40, nullptr, nullptr, true, 2},
        {kOs, "K1EL DITDAH", "50", KeyForm::Int, &g_k1elditdah, 40, nullptr, nullptr, true, 2},
        {kOs, "VOX GAIN", "1", KeyForm::Int, &g_voxgain, 40, nullptr, nullptr, true, 2},
        {kOs, "AUX GAIN", "63", KeyForm::Int, &g_auxgain, 40, nullptr, nullptr, true, 2},
        {kOs, "ANTI VOX", "1", KeyForm::Int, &g_antivox, 40, nullptr, nullptr, true, 2},
        {kOs, "VOX HANG", "1", KeyForm::Int, &g_voxhang, 40,
         [] { return !model::IsTs570DOrLater(g_k2) || slicemode::IsNetwork(g_slicemode); }, nullptr, true, 2},
        {kOs, "MIC GAIN", "7", KeyForm::Int, &g_micgain, 40, nullptr, nullptr, true, 2},
        {kOs, "AUX T HANG", "0", KeyForm::Int, &g_auxthang, 40, nullptr, nullptr, true, 2},
        {kOs, "AUX T HANG CW", "500", KeyForm::Int, &g_auxthangcw, 40, nullptr,
         [] {
             // 500, the default, stands for "not set", and CW then uses the general hang time read
             // two rows earlier. Because of this, a hang time of exactly 500 for CW cannot be told
             // from no setting: it too is replaced by g_auxthang.
             if (g_auxthangcw == 500) g_auxthangcw = g_auxthang;
         },
         true, 2},
        {kOs, "MONITOR", "0", KeyForm::Int, &g_monitor, 40, nullptr, nullptr, true, 2},
        {kOs, "MONITOR STATE", "0", KeyForm::Int, &g_monitorstate, 40, nullptr, nullptr, true, 2},
        {kOs, "TX ENABLE", "1", KeyForm::Int, &g_txenable, 40, nullptr, [] { ApplyTxEnable(); }, true, 2},
        {kOs, "TX LOOP", "0", KeyForm::Int, &g_txloop, 40, nullptr,
         [] {
             // Lists the radios that keep a stored transmit loop: those without a g_k2 code, the
             // TS-480 and Yaesu groups, the TS-2000 and the network radios. For the rest the
             // setting is cleared, so that a file used with another radio does not switch one on.
             const bool loops = g_k2 == model::kNone || IsTs480Group() || IsYaesuGroup() ||
                                g_k2 == model::kTs2000 || slicemode::IsNetwork(g_slicemode);
             if (!loops) g_txloop = 0;
         },
         true, 2},
        {kOs, "KEYER", "0", KeyForm::Int, &g_keyer, 40, nullptr,
         [] {
             // The first test turns the radio's keyer on for radios with a g_k2 code that are not
             // Yaesu. The second can turn it off again, so their order counts: with a K1EL keyer
             // at hand that one does the keying, unless the radio is an Omni VII on Ethernet, the
             // K1EL is remote, or this program is an operator client.
             if (g_k2 && g_yaesu == yaesu::kNone) g_keyer = 1;
             if (g_k1elkeyer && g_omni7 != omni7::kEthernet && !g_k1elserialremote && !g_operatorclient)
                 g_keyer = 0;
         },
         true, 2},
        {kOs, "AUTOSPACE", "0", KeyForm::Int, &g_autospace, 40, nullptr, nullptr, true, 2},
        {kOs, "CONTEST SPACE", "0", KeyForm::Int, &g_contestspace, 40, nullptr, nullptr, true, 2},
        {kOs, "NO SPEED POT", "0", KeyForm::Int, &g_nospeedpot, 40, nullptr,
         [] {
             // A server has no speed knob of its own to read, so the setting is forced on there.
             if (g_radioserver) g_nospeedpot = 1;
         },
         true, 2},
        {kOs, "IAMBIC A", "0", KeyForm::Int, &g_iambica, 40, nullptr, nullptr, true, 2},
        {kOs, "K1EL KEYOUT", "0", KeyForm::Int, &g_k1elkeyout, 40, nullptr, nullptr, true, 2},
        {kOs, "REVERSE PADDLE", "0", KeyForm::Int, &g_reversepaddle, 40, nullptr,
         [] {
             // Radios with a g_k2 code take the paddle order from the program only through a K1EL
             // keyer; without one the setting is cleared.
             if (g_k2 && !g_k1elkeyer) g_reversepaddle = 0;
         },
         true, 2},
        {kOs, "KEYER KS", "8", KeyForm::Int, &g_keyerks, 40, nullptr, [] { g_keyerspeed = g_keyerks; }, true,
         2},
        {kOs, "KEYER CW", "7", KeyForm::Int, &g_keyercw, 40, nullptr,
         [] {
             // Hand-edited values far out of range saturate instead of overflowing.
             const long long wpm = static_cast<long long>(g_keyerks) + g_keyercw + 10;
             // The speed is g_keyerks + g_keyercw + 10, so the defaults of 8 and 7 give 25 words a
             // minute. The sum is made in long long, where two ints and 10 cannot overflow, and
             // only the result is held to the range of an int.
             g_keyerwpm = static_cast<int>(std::clamp<long long>(wpm, INT_MIN, INT_MAX));
         },
         true, 2},
        {kOs, "KEYER WEIGHT", "100", KeyForm::Int, &g_keyerweight, 40, nullptr, nullptr, true, 2},
        {kOs, "KEYER DIT WEIGHT", "100", KeyForm::Int, &g_keyerditweight, 40, nullptr, nullptr, true, 2},
        {kOs, "KEYER SPC WEIGHT", "10", KeyForm::Int, &g_keyerspcweight, 40, nullptr, nullptr, true, 2},
        // The panel's "A Ant"/"B Ant" choice holds the value; the program-wide copy takes it back from there,
        // so that the panel's change pass and the exit save (which read the panel) keep it.
        {kOs, "BRANGE", "0", KeyForm::Int, &g_brange, 40, nullptr,
         [] {
             // If the panel does not exist yet, g_brange simply keeps the number read. The value
             // is read back because the panel may hold something other than what it was given.
             if (CSwlPanel* panel = g_swlpanel) {
                 panel->SetBandRangeValue(g_brange);
                 g_brange = panel->BandRange();
             }
         },
         true, 2},
    };
    return table;
}

// Both keys apply only to radios without a g_k2 code. For the others the condition is false, so
// what the file holds from another radio is left out of account.
const KeyTable& NotchNoiseKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "NOTCH", "0", KeyForm::Int, &g_notch, 40, [] { return g_k2 == model::kNone; }, nullptr, true,
         2},
        {kOs, "NOISE", "0", KeyForm::Int, &g_noise, 40, [] { return g_k2 == model::kNone; }, nullptr, true,
         2},
    };
    return table;
}

// The key numbers are used directly as array places, 1 to 5, so place 0 has no key in the file.
// Each block is a low and a high frequency in two separate rows, and nothing here checks that the
// low one is below the high one. A file without these keys gives 0 for both ends.
const KeyTable& BlockKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "XmitBlockLow 1", "0", KeyForm::Freq, &g_xmitblocklow[1], 40, nullptr, nullptr, true, 2},
        {kOs, "XmitBlockHi 1", "0", KeyForm::Freq, &g_xmitblockhigh[1], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockLow 1", "0", KeyForm::Freq, &g_ampblocklow[1], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockHi 1", "0", KeyForm::Freq, &g_ampblockhigh[1], 40, nullptr, nullptr, true, 2},
        {kOs, "XmitBlockLow 2", "0", KeyForm::Freq, &g_xmitblocklow[2], 40, nullptr, nullptr, true, 2},
        {kOs, "XmitBlockHi 2", "0", KeyForm::Freq, &g_xmitblockhigh[2], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockLow 2", "0", KeyForm::Freq, &g_ampblocklow[2], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockHi 2", "0", KeyForm::Freq, &g_ampblockhigh[2], 40, nullptr, nullptr, true, 2},
        {kOs, "XmitBlockLow 3", "0", KeyForm::Freq, &g_xmitblocklow[3], 40, nullptr, nullptr, true, 2},
        {kOs, "XmitBlockHi 3", "0", KeyForm::Freq, &g_xmitblockhigh[3], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockLow 3", "0", KeyForm::Freq, &g_ampblocklow[3], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockHi 3", "0", KeyForm::Freq, &g_ampblockhigh[3], 40, nullptr, nullptr, true, 2},
        {kOs, "XmitBlockLow 4", "0", KeyForm::Freq, &g_xmitblocklow[4], 40, nullptr, nullptr, true, 2},
        {kOs, "XmitBlockHi 4", "0", KeyForm::Freq, &g_xmitblockhigh[4], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockLow 4", "0", KeyForm::Freq, &g_ampblocklow[4], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockHi 4", "0", KeyForm::Freq, &g_ampblockhigh[4], 40, nullptr, nullptr, true, 2},
        {kOs, "XmitBlockLow 5", "0", KeyForm::Freq, &g_xmitblocklow[5], 40, nullptr, nullptr, true, 2},
        {kOs, "XmitBlockHi 5", "0", KeyForm::Freq, &g_xmitblockhigh[5], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockLow 5", "0", KeyForm::Freq, &g_ampblocklow[5], 40, nullptr, nullptr, true, 2},
        {kOs, "AmpBlockHi 5", "0", KeyForm::Freq, &g_ampblockhigh[5], 40, nullptr, nullptr, true, 2},
    };
    return table;
}

// The two "GET RX340" keys count only while the receiver is an RX-340; the license class is read
// for any radio.
const KeyTable& LicenseKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kPref, "LICENSE CLASS", "0", KeyForm::Int, &g_licenseclass, 40, nullptr, nullptr, true, 2},
        {kOs, "GET RX340 AT START", "0", KeyForm::Int, &g_getrx340atstart, 40,
         [] { return g_rx340 == rx340::kRx340; }, nullptr, true, 2},
        {kOs, "GET RX340 LOCAL", "0", KeyForm::Int, &g_getrx340local, 40,
         [] { return g_rx340 == rx340::kRx340; }, nullptr, true, 2},
    };
    return table;
}

const KeyTable& PollingKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "POLLING", "1", KeyForm::Int, &g_polling, 40, nullptr,
         [] {
             // The second line has the last word: any nonzero g_omni7 switches polling off, even
             // where the line before has just switched it on for g_omni7start or g_omni7fp.
             if (g_omni7start || g_omni7fp) g_polling = 1;
             if (g_omni7) g_polling = 0;
         },
         true, 3},
    };
    return table;
}

// Two rows here depend on each other: "LDG COAX COMPORT" turns g_antswitch on when it holds a port
// name, and "ADR2200" applies only while g_antswitch is set, so it has to stay below. OnSerialPoll
// later uses both to decide whether to read that port. "TIE TRIP RIP" is set to 1 after reading,
// so the number stored for it has no effect.
const KeyTable& Oper4OptionKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "TMATE2 PEAK", "0", KeyForm::Int, &g_tmate2peak, 40, nullptr, nullptr, true, 3},
        {kOs, "SPEAKER ALWAYS ON", "0", KeyForm::Int, &g_speakeralwayson, 40, nullptr, nullptr, true, 3},
        {kOs, "DISPLAY ALWAYS ON", "0", KeyForm::Int, &g_displayalwayson, 40, nullptr, nullptr, true, 3},
        {kOs, "TURN OFF DISPLAY", "0", KeyForm::Int, &g_turnoffdisplay, 40, nullptr, nullptr, true, 3},
        {kOs, "POD TOGGLE", "0", KeyForm::Int, &g_podtoggle, 40, nullptr,
         [] {
             // With a FlexKnob in use the pod's toggle is switched off at load.
             if (g_flexknob) g_podtoggle = 0;
         },
         true, 3},
        {kOs, "MAX ANT2", "255", KeyForm::Int, &g_maxant2, 40, nullptr, nullptr, true, 3},
        {kOs, "Y SWEEP", "138", KeyForm::Int, &g_ysweep, 40, nullptr, nullptr, true, 3},
        {kOs, "LDG1000", "0", KeyForm::Int, &g_ldg1000, 40, nullptr, nullptr, true, 3},
        {kOs, "THP", "0", KeyForm::Int, &g_thp, 40, nullptr,
         [] {
             // Numbers above 1 are brought to 1. OnSerialPoll reads the first logging port only
             // while g_thp is nonzero.
             if (g_thp > 1) g_thp = 1;
         },
         true, 3},
        {kOs, "OLD SOUND", "0", KeyForm::Int, &g_oldsound, 40, nullptr, nullptr, true, 3},
        {kOs, "THP VFOB PORT", "0", KeyForm::Int, &g_thpvfobport, 40, nullptr, nullptr, true, 3},
        {kOs, "RIP COMP", "1", KeyForm::Int, &g_ripcomp, 40, nullptr, nullptr, true, 3},
        {kOs, "TIE TRIP RIP", "1", KeyForm::Int, &g_tietriprip, 40, nullptr, [] { g_tietriprip = 1; }, true,
         3},
        {kOs, "TRIP COMP", "1", KeyForm::Int, &g_tripcomp, 40, nullptr, nullptr, true, 3},
        {kOs, "RIP OK", "1", KeyForm::Int, &g_ripok, 40, nullptr, nullptr, true, 3},
        {kOs, "NO TRIP", "0", KeyForm::Int, &g_notrip, 40, nullptr, nullptr, true, 3},
        {kOs, "DEBUG SOUND", "0", KeyForm::Int, &g_debugsound, 40, nullptr, nullptr, false, 3},
        ClampedAtLoad(
            {kOs, "PC MIC GAIN", "30", KeyForm::Int, &g_pcmicgain, 40, nullptr, nullptr, true, 3, 1, 127}),
        HeldAtLoad(
            {kOs, "TRIP GAIN", "6", KeyForm::Int, &g_tripgain, 40, nullptr, nullptr, true, 3, 1, 9, 6}),
        {kOs, "PC SPEECH", "0", KeyForm::Int, &g_pcspeech, 40, nullptr, nullptr, true, 3},
        {kOs, "DELAY X", "0", KeyForm::Int, &g_delayx, 40, nullptr, nullptr, true, 3},
        {kOs, "DIRECTIQ MAIN OFFSET", "5930", KeyForm::Int, &g_directiqmainoffset, 40, nullptr, nullptr, true,
         3},
        {kOs, "TRXPAN MAIN OFFSET", "0", KeyForm::Int, &g_trxpanmainoffset, 40, nullptr, nullptr, true, 3},
        {kOs, "PC VOLUME", "20", KeyForm::Int, &g_pcvolume, 40, nullptr, nullptr, true, 3},
        {kOs, "F6K DELAY", "0", KeyForm::Int, &g_f6kdelay, 40, nullptr, nullptr, true, 3},
        {kOs, "THP LOG", "0", KeyForm::Int, &g_thplog, 40, nullptr, nullptr, true, 3},
        {kOs, "THP RTS", "0", KeyForm::Int, &g_thprts, 40, nullptr, nullptr, true, 3},
        {kOs, "F6000 XVTR FLAG", "0", KeyForm::Int, &g_f6000xvtrflag, 40, nullptr, nullptr, true, 3},
        {kOs, "MAX SWEEP RFGAIN", "1", KeyForm::Int, &g_maxsweeprfgain, 40, nullptr, nullptr, true, 3},
        {kOs, "NOTCH FORCED OFF", "0", KeyForm::Int, &g_notchforcedoff, 40, nullptr, nullptr, true, 3},
        {kOs, "QUEUE MAX", "5", KeyForm::Int, &g_queuemax, 40, nullptr, nullptr, true, 3},
        {kIf, "THP BAUD", "9600", KeyForm::Int, &g_thpbaud, 40, nullptr, nullptr, true, 3},
        {kIf, "ALPHA 87A BAUD", "4800", KeyForm::Int, &g_alpha87abaud, 40, nullptr, nullptr, true, 3},
        {kIf, "KPA500 BAUD", "38400", KeyForm::Int, &g_kpa500baud, 40, nullptr, nullptr, true, 3},
        {kIf, "ACOM BAUD", "1200", KeyForm::Int, &g_acombaud, 40, nullptr, nullptr, true, 3},
        {kIf, "LDG COAX COMPORT", "0", KeyForm::Text, &g_ldgcoaxcomport, 128, nullptr,
         [] {
             // A port name as every port key takes it: "COMn" or a device path.
             if (IsPortName(g_ldgcoaxcomport)) g_antswitch = 1;
         },
         true, 3},
        {kIf, "ADR2200", "0", KeyForm::Int, &g_adr2200, 40, [] { return g_antswitch != 0; }, nullptr, true,
         3},
        {kOs, "AFMATRIX", "2", KeyForm::Int, &g_afmatrix, 40, nullptr, nullptr, true, 3, 0, 7},
        {kOs, "PTTMATRIX", "0", KeyForm::Int, &g_pttmatrix, 40, nullptr, nullptr, true, 3, 0, 19},
        {kOs, "LDG SWR THRESH", "53", KeyForm::Int, &g_ldgswrthresh, 40, nullptr, nullptr, true, 3},
        {kOs, "MIDI DEVICE NUMBER", "0", KeyForm::Int, &g_mididevicenumber, 40, nullptr, nullptr, true, 3},
        {kOs, "AMP TUNE OFFSET", "5000", KeyForm::Int, &g_amptuneoffset, 40, nullptr, nullptr, true, 3},
        {kOs, "M2 ROTOR BAUD", "9600", KeyForm::Int, &g_m2rotorbaud, 40, nullptr, nullptr, true, 3},
        {kOs, "ADRK3ON PORT", "0", KeyForm::Int, &g_adrk3on, 40, nullptr, nullptr, true, 3},
        {kOs, "DIAG TEST", "0", KeyForm::Int, &g_diagtest, 40, nullptr, nullptr, true, 3},
        {kOs, "USE AMP LIMIT", "0", KeyForm::Int, &g_useamplimit, 40, nullptr, nullptr, true, 3},
        {kOs, "RADIO 4O3A", "1", KeyForm::Int, &g_radio4o3a, 40, nullptr,
         [] {
             // Only 1 and 2 are valid; a 0, a 3 or text that is not a number becomes 1. "ROTOR
             // 4O3A" below is handled in the same way.
             if (g_radio4o3a != 1 && g_radio4o3a != 2) g_radio4o3a = 1;
         },
         true, 3},
        {kOs, "ROTOR 4O3A", "1", KeyForm::Int, &g_rotor4o3a, 40, nullptr,
         [] {
             if (g_rotor4o3a != 1 && g_rotor4o3a != 2) g_rotor4o3a = 1;
         },
         true, 3},
        {kOs, "Left-Right Tuning Knob", "0", KeyForm::Int, &g_leftrighttuningknob, 40, nullptr, nullptr, true,
         3},
        {kOs, "POD DESENSE", "1", KeyForm::Int, &g_poddesense, 40, nullptr,
         [] {
             if (g_poddesense < 1) g_poddesense = 1;  // the knob's steps are divided by it
         },
         true, 3, 1, INT_MAX, 1},
        {kOs, "POD THRESHOLD", "500", KeyForm::Int, &g_podthreshold, 40, nullptr, nullptr, true, 3},
        {kOs, "RIT POD TOGGLE", "0", KeyForm::Int, &g_ritpodtoggle, 40, nullptr, nullptr, true, 3},
        {kOs, "DSP VERSION", "0", KeyForm::Int, &g_dspversion, 40, nullptr, nullptr, true, 3},
        // The volume link's offset comes back with the link ("VOLUME LOCK").
        {kOs, "VOLUME DIFF", "0", KeyForm::Int, &g_volumediff, 40, nullptr, nullptr, true, 3},
    };
    return table;
}

// Three sets of ten antennas, each with a low limit, a high limit and an antenna number. The
// numbers in the keys are the array places, so place 0 has no key. By default antenna n has the
// number n and both limits are 0. Names exist only for antennas 1 to 8. Each is brought to exactly
// ten characters by PadTo10 after reading; the size of 11 in those rows leaves room for one more
// than that.
const KeyTable& AntennaRangeKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "ANT 1 LOW", "0", KeyForm::AntRange, &g_antlow[1], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 1 HIGH", "0", KeyForm::AntRange, &g_anthigh[1], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 1", "1", KeyForm::Int, &g_antrange[1], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 2 LOW", "0", KeyForm::AntRange, &g_antlow[2], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 2 HIGH", "0", KeyForm::AntRange, &g_anthigh[2], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 2", "2", KeyForm::Int, &g_antrange[2], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 3 LOW", "0", KeyForm::AntRange, &g_antlow[3], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 3 HIGH", "0", KeyForm::AntRange, &g_anthigh[3], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 3", "3", KeyForm::Int, &g_antrange[3], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 4 LOW", "0", KeyForm::AntRange, &g_antlow[4], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 4 HIGH", "0", KeyForm::AntRange, &g_anthigh[4], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 4", "4", KeyForm::Int, &g_antrange[4], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 5 LOW", "0", KeyForm::AntRange, &g_antlow[5], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 5 HIGH", "0", KeyForm::AntRange, &g_anthigh[5], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 5", "5", KeyForm::Int, &g_antrange[5], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 6 LOW", "0", KeyForm::AntRange, &g_antlow[6], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 6 HIGH", "0", KeyForm::AntRange, &g_anthigh[6], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 6", "6", KeyForm::Int, &g_antrange[6], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 7 LOW", "0", KeyForm::AntRange, &g_antlow[7], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 7 HIGH", "0", KeyForm::AntRange, &g_anthigh[7], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 7", "7", KeyForm::Int, &g_antrange[7], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 8 LOW", "0", KeyForm::AntRange, &g_antlow[8], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 8 HIGH", "0", KeyForm::AntRange, &g_anthigh[8], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 8", "8", KeyForm::Int, &g_antrange[8], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 9 LOW", "0", KeyForm::AntRange, &g_antlow[9], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 9 HIGH", "0", KeyForm::AntRange, &g_anthigh[9], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 9", "9", KeyForm::Int, &g_antrange[9], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 10 LOW", "0", KeyForm::AntRange, &g_antlow[10], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 10 HIGH", "0", KeyForm::AntRange, &g_anthigh[10], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 10", "10", KeyForm::Int, &g_antrange[10], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 1 LOW", "0", KeyForm::AntRange, &g_antblow[1], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 1 HIGH", "0", KeyForm::AntRange, &g_antbhigh[1], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 1", "1", KeyForm::Int, &g_antbrange[1], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 2 LOW", "0", KeyForm::AntRange, &g_antblow[2], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 2 HIGH", "0", KeyForm::AntRange, &g_antbhigh[2], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 2", "2", KeyForm::Int, &g_antbrange[2], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 3 LOW", "0", KeyForm::AntRange, &g_antblow[3], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 3 HIGH", "0", KeyForm::AntRange, &g_antbhigh[3], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 3", "3", KeyForm::Int, &g_antbrange[3], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 4 LOW", "0", KeyForm::AntRange, &g_antblow[4], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 4 HIGH", "0", KeyForm::AntRange, &g_antbhigh[4], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 4", "4", KeyForm::Int, &g_antbrange[4], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 5 LOW", "0", KeyForm::AntRange, &g_antblow[5], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 5 HIGH", "0", KeyForm::AntRange, &g_antbhigh[5], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 5", "5", KeyForm::Int, &g_antbrange[5], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 6 LOW", "0", KeyForm::AntRange, &g_antblow[6], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 6 HIGH", "0", KeyForm::AntRange, &g_antbhigh[6], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 6", "6", KeyForm::Int, &g_antbrange[6], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 7 LOW", "0", KeyForm::AntRange, &g_antblow[7], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 7 HIGH", "0", KeyForm::AntRange, &g_antbhigh[7], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 7", "7", KeyForm::Int, &g_antbrange[7], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 8 LOW", "0", KeyForm::AntRange, &g_antblow[8], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 8 HIGH", "0", KeyForm::AntRange, &g_antbhigh[8], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 8", "8", KeyForm::Int, &g_antbrange[8], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 9 LOW", "0", KeyForm::AntRange, &g_antblow[9], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 9 HIGH", "0", KeyForm::AntRange, &g_antbhigh[9], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 9", "9", KeyForm::Int, &g_antbrange[9], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 10 LOW", "0", KeyForm::AntRange, &g_antblow[10], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB 10 HIGH", "0", KeyForm::AntRange, &g_antbhigh[10], 40, nullptr, nullptr, true, 3},
        {kOs, "ANTB RANGE 10", "10", KeyForm::Int, &g_antbrange[10], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 1 LOW PB", "0", KeyForm::AntRange, &g_antpblow[1], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 1 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[1], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 1 PB", "1", KeyForm::Int, &g_antpbrange[1], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 2 LOW PB", "0", KeyForm::AntRange, &g_antpblow[2], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 2 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[2], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 2 PB", "2", KeyForm::Int, &g_antpbrange[2], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 3 LOW PB", "0", KeyForm::AntRange, &g_antpblow[3], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 3 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[3], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 3 PB", "3", KeyForm::Int, &g_antpbrange[3], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 4 LOW PB", "0", KeyForm::AntRange, &g_antpblow[4], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 4 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[4], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 4 PB", "4", KeyForm::Int, &g_antpbrange[4], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 5 LOW PB", "0", KeyForm::AntRange, &g_antpblow[5], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 5 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[5], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 5 PB", "5", KeyForm::Int, &g_antpbrange[5], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 6 LOW PB", "0", KeyForm::AntRange, &g_antpblow[6], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 6 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[6], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 6 PB", "6", KeyForm::Int, &g_antpbrange[6], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 7 LOW PB", "0", KeyForm::AntRange, &g_antpblow[7], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 7 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[7], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 7 PB", "7", KeyForm::Int, &g_antpbrange[7], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 8 LOW PB", "0", KeyForm::AntRange, &g_antpblow[8], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 8 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[8], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 8 PB", "8", KeyForm::Int, &g_antpbrange[8], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 9 LOW PB", "0", KeyForm::AntRange, &g_antpblow[9], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 9 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[9], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 9 PB", "9", KeyForm::Int, &g_antpbrange[9], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 10 LOW PB", "0", KeyForm::AntRange, &g_antpblow[10], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 10 HIGH PB", "0", KeyForm::AntRange, &g_antpbhigh[10], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT RANGE 10 PB", "10", KeyForm::Int, &g_antpbrange[10], 40, nullptr, nullptr, true, 3},
        {kOs, "ANT 1 NAME", "VEXA", KeyForm::Text, &g_antname[1], 11, nullptr,
         [] { g_antname[1] = PadTo10(g_antname[1]); }, true, 3},
        {kOs, "ANT 2 NAME", "VEXA", KeyForm::Text, &g_antname[2], 11, nullptr,
         [] { g_antname[2] = PadTo10(g_antname[2]); }, true, 3},
        {kOs, "ANT 3 NAME", "VEXA", KeyForm::Text, &g_antname[3], 11, nullptr,
         [] { g_antname[3] = PadTo10(g_antname[3]); }, true, 3},
        {kOs, "ANT 4 NAME", "VEXA", KeyForm::Text, &g_antname[4], 11, nullptr,
         [] { g_antname[4] = PadTo10(g_antname[4]); }, true, 3},
        {kOs, "ANT 5 NAME", "VEXA", KeyForm::Text, &g_antname[5], 11, nullptr,
         [] { g_antname[5] = PadTo10(g_antname[5]); }, true, 3},
        {kOs, "ANT 6 NAME", "VEXA", KeyForm::Text, &g_antname[6], 11, nullptr,
         [] { g_antname[6] = PadTo10(g_antname[6]); }, true, 3},
        {kOs, "ANT 7 NAME", "VEXA", KeyForm::Text, &g_antname[7], 11, nullptr,
         [] { g_antname[7] = PadTo10(g_antname[7]); }, true, 3},
        {kOs, "ANT 8 NAME", "VEXA", KeyForm::Text, &g_antname[8], 11, nullptr,
         [] { g_antname[8] = PadTo10(g_antname[8]); }, true, 3},
        // One level: what the panel shows, the monitor pans get and the exit saves.
        {kOs, "MON PREAMP", "0", KeyForm::Int, &g_MonPreAmpState, 40, nullptr, nullptr, true, 3},
    };
    return table;
}

const KeyTable& MonitorKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "SO2R NO SPLIT", "0", KeyForm::Int, &g_so2rnosplit, 40, nullptr, nullptr, true, 3},
        {kOs, "F6K PAN AVERAGE", "50", KeyForm::Int, &g_f6kpanaverage, 40, nullptr, nullptr, true, 3},
        {kOs, "F6K PAN FPS", "24", KeyForm::Int, &g_f6kpanfps, 40, nullptr, nullptr, true, 3},
        {kOs, "F6K PAN GAIN", "24", KeyForm::Int, &g_f6kpangain, 40, nullptr, nullptr, true, 3},
        {kOs, "F6K PAN RATE", "80", KeyForm::Int, &g_f6kpanrate, 40, nullptr, nullptr, true, 3},
        {kOs, "FT8 BANDS", "0", KeyForm::Int, &g_swlbandset, 40, nullptr, nullptr, true, 3},
        {kOs, "MONPAN ANT", "0", KeyForm::Int, &g_monpanant, 40, nullptr, nullptr, true, 3},
    };
    return table;
}

// The names can be changed by the operator, but their places in g_monant are fixed by the order of
// the rows: ANT1, ANT2, RX_A, XVTR, RX_B, XVTB. Swapping two rows' places would put the names on
// the wrong antennas.
const KeyTable& MonitorNameKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "MON ANT1", "ANT1", KeyForm::Text, &g_monant[0], 10, nullptr, nullptr, true, 3},
        {kOs, "MON ANT2", "ANT2", KeyForm::Text, &g_monant[1], 10, nullptr, nullptr, true, 3},
        {kOs, "MON RX_A", "RX_A", KeyForm::Text, &g_monant[2], 10, nullptr, nullptr, true, 3},
        {kOs, "MON XVTR", "XVTR", KeyForm::Text, &g_monant[3], 10, nullptr, nullptr, true, 3},
        {kOs, "MON RX_B", "RX_B", KeyForm::Text, &g_monant[4], 10, nullptr, nullptr, true, 3},
        {kOs, "MON XVTB", "XVTB", KeyForm::Text, &g_monant[5], 10, nullptr, nullptr, true, 3},
    };
    return table;
}

// The two 4O3A rows switch on features kept in other variables, g_antswitch and g_rotorswitch, so
// choosing the device is enough. "DENKOVI" is read as text because it can carry a letter after the
// number, and its fix takes it apart into three variables.
const KeyTable& AccessoryKeys() {
    // Rebuilt at every call: a few defaults depend on the radio model chosen at start.
    static KeyTable table;
    table = {
        {kOs, "AMP DRIVE BY BAND", "0", KeyForm::Int, &g_ampdrivebyband, 40, nullptr, nullptr, true, 3},
        {kOs, "User 1 MT Only", "User 1", KeyForm::Text, &g_usermtonly[0], 32, nullptr, nullptr, true, 3},
        {kOs, "User 2 MT Only", "User 2", KeyForm::Text, &g_usermtonly[1], 32, nullptr, nullptr, true, 3},
        {kOs, "User 3 MT Only", "User 3", KeyForm::Text, &g_usermtonly[2], 32, nullptr, nullptr, true, 3},
        {kOs, "User 1 MT Exec", "", KeyForm::Text, &g_usermtexec[0], 128, nullptr, nullptr, true, 3},
        {kOs, "User 2 MT Exec", "", KeyForm::Text, &g_usermtexec[1], 128, nullptr, nullptr, true, 3},
        {kOs, "User 3 MT Exec", "", KeyForm::Text, &g_usermtexec[2], 128, nullptr, nullptr, true, 3},
        {kOs, "User 1 MT Dir", "", KeyForm::Text, &g_usermtdir[0], 128, nullptr, nullptr, true, 3},
        {kOs, "User 2 MT Dir", "", KeyForm::Text, &g_usermtdir[1], 128, nullptr, nullptr, true, 3},
        {kOs, "User 3 MT Dir", "", KeyForm::Text, &g_usermtdir[2], 128, nullptr, nullptr, true, 3},
        {kOs, "LDG1000 ANTENNA FILE", "c:\\ldgtuner\\antfile.txt", KeyForm::Text, &g_ldg1000antennafile, 64,
         nullptr, nullptr, true, 3},
        {kOs, "TM2 RED", "0", KeyForm::Int, &g_tm2red, 40, nullptr, nullptr, true, 3},
        {kOs, "TM2 GREEN", "255", KeyForm::Int, &g_tm2green, 40, nullptr, nullptr, true, 3},
        {kOs, "TM2 BLUE", "255", KeyForm::Int, &g_tm2blue, 40, nullptr, nullptr, true, 3},
        {kOs, "TM2 CONTRAST", "0", KeyForm::Int, &g_tm2contrast, 40, nullptr, nullptr, true, 3},
        {kOs, "TM2 SPEED 1", "1", KeyForm::Int, &g_tm2speed1, 40, nullptr, nullptr, true, 3},
        {kOs, "TM2 SPEED 2", "2", KeyForm::Int, &g_tm2speed2, 40, nullptr, nullptr, true, 3},
        {kOs, "TM2 SPEED 3", "5", KeyForm::Int, &g_tm2speed3, 40, nullptr, nullptr, true, 3},
        {kOs, "TM2 THRESH 1 2", "45", KeyForm::Int, &g_tm2thresh12, 40, nullptr, nullptr, true, 3},
        {kOs, "TM2 THRESH 2 3", "50", KeyForm::Int, &g_tm2thresh23, 40, nullptr, nullptr, true, 3},
        {kOs, "TM2 EVAL MS", "500", KeyForm::Int, &g_tm2evalms, 40, nullptr, nullptr, true, 3},
        {kOs, "DENKOVI", "0", KeyForm::Text, &g_denkovitext, 40, nullptr,
         [] {
             // The number comes first and may be followed by one capital letter: "3M" sets
             // g_denkovi_multi, "3B" sets g_denkovi_bits, and a plain "3" sets neither. All three
             // variables are written each time, so nothing is left over from an earlier load.
             g_denkovi_index = ParseSettingInt(g_denkovitext);
             // Only the second character is looked at, so the letter counts after a one-digit
             // number. The length test gives 0 for a text such as "0", which matches neither
             // letter.
             const char variant = g_denkovitext.size() > 1 ? g_denkovitext[1] : 0;
             g_denkovi_multi = variant == 'M' ? 1 : 0;
             g_denkovi_bits = variant == 'B' ? 1 : 0;
         },
         true, 3},
        {kOs, "LP500", "0", KeyForm::Int, &g_lp500, 40, nullptr, nullptr, true, 3},
        {kOs, "4O3A AG", "0", KeyForm::Int, &g_4o3aag, 40, nullptr,
         [] {
             // A 0 here does not clear g_antswitch, because the "LDG COAX COMPORT" row may have
             // set it already for another switch.
             if (g_4o3aag) g_antswitch = 1;
         },
         true, 3},
        {kOs, "4O3A AG PORT", "9007", KeyForm::Int, &g_4o3aagport, 40, nullptr, nullptr, true, 3},
        {kOs, "4O3A IP AG", "192.168.1.250", KeyForm::Text, &g_4o3aipag, 64, nullptr, nullptr, true, 3},
        {kOs, "4O3A RG", "0", KeyForm::Int, &g_4o3arg, 40, nullptr,
         [] {
             // Set only, not cleared, so a rotor switch chosen elsewhere stays on when this key is
             // 0.
             if (g_4o3arg) g_rotorswitch = 1;
         },
         true, 3},
        {kOs, "4O3A RG PORT", "9006", KeyForm::Int, &g_4o3argport, 40, nullptr, nullptr, true, 3},
        {kOs, "4O3A IP RG", "192.168.1.250", KeyForm::Text, &g_4o3aiprg, 64, nullptr, nullptr, true, 3},
    };
    return table;
}

// The user buttons' names and command texts: only the families with user buttons keep them, and the family is
// known only once the radio model is worked out, after the other accessory keys were read.
const KeyTable& UserButtonKeys() {
    // Built once and const, unlike the other tables, because no default in it depends on the
    // radio. What does depend on it is in the conditions: they are functions, asked when the row
    // is used, so the table may be built before the radio model is known and still gives the right
    // answer later.
    static const KeyTable t = {
        {kOs, "user 1", "User 1", KeyForm::Text, &g_usernames[0], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "user 2", "User 2", KeyForm::Text, &g_usernames[1], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "user 3", "User 3", KeyForm::Text, &g_usernames[2], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "user 4", "User 4", KeyForm::Text, &g_usernames[3], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "user 5", "User 5", KeyForm::Text, &g_usernames[4], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "user 6", "User 6", KeyForm::Text, &g_usernames[5], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "user 7", "User 7", KeyForm::Text, &g_usernames[6], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "user 8", "User 8", KeyForm::Text, &g_usernames[7], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "user 9", "User 9", KeyForm::Text, &g_usernames[8], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "user 10", "Usr 10", KeyForm::Text, &g_usernames[9], 10, [] { return HasUserButtons(); },
         nullptr, true, 3},
        {kOs, "userval 1", "0", KeyForm::Text, &g_uservalues[0], 38, [] { return HasUserButtons(); }, nullptr,
         true, 3},
        {kOs, "userval 2", "0", KeyForm::Text, &g_uservalues[1], 38, [] { return HasUserButtons(); }, nullptr,
         true, 3},
        {kOs, "userval 3", "0", KeyForm::Text, &g_uservalues[2], 38, [] { return HasUserButtons(); }, nullptr,
         true, 3},
        {kOs, "userval 4", "0", KeyForm::Text, &g_uservalues[3], 38, [] { return HasUserButtons(); }, nullptr,
         true, 3},
        {kOs, "userval 5", "0", KeyForm::Text, &g_uservalues[4], 38, [] { return HasUserButtons(); }, nullptr,
         true, 3},
        {kOs, "userval 6", "0", KeyForm::Text, &g_uservalues[5], 38, [] { return HasUserButtons(); }, nullptr,
         true, 3},
        {kOs, "userval 7", "0", KeyForm::Text, &g_uservalues[6], 38, [] { return HasUserButtons(); }, nullptr,
         true, 3},
        {kOs, "userval 8", "0", KeyForm::Text, &g_uservalues[7], 38, [] { return HasUserButtons(); }, nullptr,
         true, 3},
        {kOs, "userval 9", "0", KeyForm::Text, &g_uservalues[8], 38, [] { return HasUserButtons(); }, nullptr,
         true, 3},
        {kOs, "userval 10", "0", KeyForm::Text, &g_uservalues[9], 38, [] { return HasUserButtons(); },
         nullptr, true, 3},
    };
    return t;
}

// ---- The band-memory keys of the band sections ----

namespace {
// Mode characters are stored as their character code; kept in an int while the key is read.
int g_modecode[NUM_BANDS];

// The row points at g_modecode, not at the band entry, because an Int row writes a whole int and
// the mode is a single char. g_modecode[band] must already hold the band's present mode, as
// BandMemoryKeys sees to, since both the default text and the value saved come from it.
SettingKey ModeKey(int band) {
    SettingKey row = PlainKey(g_bandstack[band].name, "Mode", strprintf("%d", g_modecode[band]), KeyForm::Int,
                              &g_modecode[band]);
    // Carries the code just read back into the band entry. Only the band number is captured, so
    // the fix stays valid after this function has returned.
    row.fix = [band] { g_bandstack[band].mode = static_cast<char>(g_modecode[band]); };
    return row;
}

// Tells how a band's antenna is kept. For the PowerSDR group and the TS-990S the number in the
// file is the value itself; for the others g_bandant holds a digit character while the file holds
// the plain digit. LoadBandMemory and SaveBandMemory must both ask this, or a value would not come
// back as it was saved.
bool AntennaAsStored() { return IsPowerSdrGroup() || g_kenwood70 == kenwood70::kTs990S; }
}  // namespace

// Makes the rows of one band's section, for both loading and saving, and returns them by value, so
// tables of several bands can exist at once. For the frequencies, mode, filter and tune power the
// default is the band's present value, so a key missing from the file leaves the band as it is.
// The other keys have fixed defaults. The frequencies are written with at least nine characters:
// 7.1 becomes "07.100000".
KeyTable BandMemoryKeys(int band) {
    BandStackEntry& e = g_bandstack[band];
    // Must run before ModeKey, which reads it for the default. The cast through unsigned char
    // keeps a code above 127 positive: 200 stays 200 instead of becoming -56 where char is signed.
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

// More rows for the same band sections, kept apart from BandMemoryKeys: LoadBandMemory and
// SaveBandMemory do not touch them, so the caller has to load and save them itself. Their defaults
// are fixed, so a missing key here resets the value instead of leaving it.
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

// Replaces the edges of entries 20 to 30 with those in the file. The two edges are handled
// separately, so a file may change just one of them.
void LoadBroadcastEdges(const std::string& path) {
    for (int band = 20; band <= 30; ++band) {
        BandStackEntry& e = g_bandstack[band];
        // A missing key reads as 0, and 0 means "not given". The entry then keeps the edge it
        // already has, so an edge of exactly 0 cannot be set from the file.
        double low = ReadSettingReal(e.name, "lower limit", "0", path);
        double high = ReadSettingReal(e.name, "upper limit", "0", path);
        if (low != 0) e.low = low;
        if (high != 0) e.high = high;
    }
}

// Writes the same eleven entries that LoadBroadcastEdges reads, with both edges, whether they were
// changed or not. After one save the file holds them all, so a later change to the built-in edges
// has no effect for that user.
void SaveBroadcastEdges(const std::string& path) {
    for (int band = 20; band <= 30; ++band) {
        const BandStackEntry& e = g_bandstack[band];
        // Six decimals keep a frequency in MHz to 1 Hz. An edge of 0 is written as 0.000000, which
        // the load takes as not given.
        WriteIniValue(e.name, "lower limit", strprintf("%f", e.low), path);
        WriteIniValue(e.name, "upper limit", strprintf("%f", e.high), path);
    }
}

// Loads one band's memory in two parts: the plain keys through their table, then the antenna,
// which needs a conversion the table does not make. BandReceiverKeys is not part of it.
void LoadBandMemory(int band, const std::string& path) {
    LoadKeys(BandMemoryKeys(band), path);
    BandStackEntry& e = g_bandstack[band];
    // Bands 33 to 37 are the user transverters 1 to 5, so band 35 is transverter 3. A frequency
    // below 0.1 means nothing was stored yet, and an enabled transverter then starts at its lower
    // edge. It has to follow LoadKeys, which fills e.vfoa; a transverter that is not enabled keeps
    // what was read.
    if (band >= 33 && band <= 37 && e.vfoa < 0.1) {
        const UserTransverter& tv = g_usertransverters[band - 32];
        if (tv.enabled) e.vfoa = tv.lower;
    }
    // Read outside the table because the number in the file is not what g_bandant keeps for most
    // radios. A missing key gives antenna 1.
    int ant = ReadSettingInt(e.name, "Ant", "1", path);
    if (AntennaAsStored()) {
        g_bandant[band] = ant;
    } else {
        // The range test keeps '0' + ant between 0 and 255, and so also prevents an overflow from
        // a huge number edited into the file. A 2 becomes the character '2'; a 500 becomes '1'.
        int c = ant >= -'0' && ant <= 0xFF - '0' ? '0' + ant : '1';  // a character code or none
        // Only the low seven bits have to be '1' to '4'; the top bit is allowed and kept. A stored
        // 130 gives 178, whose low seven bits are '2', so it stays 178, and saving writes 130
        // again. A 0 or a 5 becomes '1'.
        if ((c & 0x7F) < '1' || (c & 0x7F) > '4') c = '1';
        g_bandant[band] = c;
    }
}

// Writes a band's memory so that LoadBandMemory gets the same values back. It uses the same table,
// so a key added to BandMemoryKeys is both loaded and saved without a change here.
void SaveBandMemory(int band, const std::string& path) {
    // Building the table also copies the band's present mode into g_modecode, from which the
    // "Mode" row is written. A table built earlier and kept could save an old mode.
    const KeyTable keys = BandMemoryKeys(band);
    const char* sec = g_bandstack[band].name;
    for (size_t i = 0; i < keys.size(); ++i) {
        WriteIniValue(sec, keys[i].key, FormatKey(keys[i]), path);
        // The antenna has no row of its own, so it is written in passing, between "FreqCorr" and
        // "BRange". Renaming or removing the "FreqCorr" row would therefore stop the antenna from
        // being saved.
        if (keys[i].key == "FreqCorr") {
            // The reverse of the load: the character '2' is written as 2, while a value kept as
            // stored is written unchanged.
            int ant = AntennaAsStored() ? g_bandant[band] : g_bandant[band] - '0';
            WriteIniValue(sec, "Ant", strprintf("%d", ant), path);
        }
    }
}

// ---- Small corrections shared by the key tables ----

int InRange(int value, int lo, int hi, int fallback) { return value < lo || value > hi ? fallback : value; }

// Accepts only the powers of two from 1 to 32. Anything else, including 0 and negative numbers,
// gives 8, which is the default of the three scale keys as well.
int ValidScale(int value) {
    switch (value) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 32:
            return value;
        default:
            return 8;
    }
}

// Step buttons and the FM step go up to 10 kHz; the RX-400 tunes in steps up to 200 kHz.
int StepLimit() { return g_rx340 == rx340::kRx400 ? 200000 : 10000; }

// Changes the text in place, and only the letters a to z. It does not depend on the locale, and
// bytes above 127 stay as they are, so accented letters in UTF-8 are not damaged but are not
// raised either.
void UpperCase(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

// Cuts or fills with spaces to exactly ten characters: "VEXA" gets six spaces after it. Running it
// again on its own result changes nothing, so a name that was saved padded is loaded the same.
std::string PadTo10(const std::string& text) {
    std::string out = text.substr(0, 10);
    out.resize(10, ' ');
    return out;
}

// The names tell which edge of an entry is set, not where the entry lies: "upper" is the entry
// that gets the line as its high edge, so it is the part below the line. For 20 meters,
// SetBandLine(4, 13, 14.15) ends entry 4 at 14.15 and starts entry 13 there. One number goes to
// both, so the two parts meet without a gap.
void SetBandLine(int upper, int lower, double line) {
    g_bandstack[upper].high = line;
    g_bandstack[lower].low = line;
}

// Looks only at the radio codes in use now, so the answer is right only after the model has been
// worked out. The rows of UserButtonKeys ask it when they are used, not when they are built.
bool HasUserButtons() {
    return g_k2 == model::kK2 || IsK3Group() || g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp ||
           g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S || g_rx340only;
}

// Gives the twelve filter presets that suit the radio if it is not the one of the last run, or a
// null pointer if no new radio is found. The caller must test for null and must not free or change
// the numbers, which are static. The g_old variables must still hold the codes read by
// ModelCodeKeys. The tests run in order and the first that fits decides.
const int* PresetDefaultsForNewRadio() {
    static const int yaesu[12] = {4, 6, 9, 11, 13, 15, 16, 18, 19, 23, 24, 31};
    static const int ts850[12] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    static const int slices[12] = {5, 6, 7, 10, 12, 13, 14, 16, 18, 20, 21, 22};
    static const int kenwood[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14};
    static const int k3[12] = {1, 3, 6, 11, 16, 19, 23, 25, 28, 31, 39, 48};
    static const int omni7[12] = {2, 3, 5, 8, 14, 15, 16, 19, 20, 23, 32, 38};
    static const int rx331[12] = {8, 11, 16, 18, 21, 29, 33, 39, 45, 46, 48, 50};
    static const int rx400[12] = {13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 26, 27};
    // Comes before the g_k2 tests because a Yaesu can also pass IsTs570DOrLater, as
    // WithCwPitchRange shows, and would then get the Kenwood numbers. A Yaesu that was not changed
    // goes on to the tests below, so a change of g_k2 can still bring a set.
    if (yaesu::IsFt950GroupOrLater(g_yaesu) && g_yaesu != g_oldyaesu) return yaesu;
    if ((g_k2 == model::kTs850 || g_k2 == model::kTs950) && g_k2 != g_oldk2) return ts850;
    // Within this group the K3 radios are picked out first, then the network and Flex 6000 radios,
    // and what is left gets the Kenwood set. Since the "K2 SETTING" fix makes g_oldk2 equal to
    // g_k2 within the K3 class, going from one K3 radio to another does not come in here.
    if (model::IsTs570DOrLater(g_k2) && g_k2 != g_oldk2) {
        if (IsK3Group()) return k3;
        return g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000 ? slices : kenwood;
    }
    // Both Omni codes are joined with a bitwise or before the comparison, so g_oldomni must have
    // been saved in the same joined form.
    if ((g_omni7 || g_omni7fp) && g_oldomni != (g_omni7 | g_omni7fp)) return omni7;
    if ((rx331dir || g_rx340only) && g_rx340 != rx340::kRx400 && g_oldrx340 != rx340::kRx340) return rx331;
    if (g_rx340 == rx340::kRx400 && g_oldrx340 != rx340::kRx400) return rx400;
    // No new radio was found: the presets read from the file stay in force.
    return nullptr;
}

// Settles the receiver's baud rate after it was read. A rate of 0 means that none was chosen and
// is replaced by one that suits the receiver or radio; a rate that was chosen is kept, except for
// 38400 with the two receivers below. After it has run, the rate is not 0.
void FixRx331BaudRate() {
    // A reference, so the assignments below change g_rx331baudrate itself.
    int& rate = g_rx331baudrate;
    if (rate != 0) {
        // 38400, which is also the last fallback further down, is replaced for an RX-340 by 9600
        // and for an RX-400 by 57600. Any other chosen rate, for example 19200, is left alone for
        // both.
        if (rate == 38400 && g_rx340 == rx340::kRx340) rate = 9600;
        if (rate == 38400 && g_rx340 == rx340::kRx400) rate = 57600;
        return;
    }
    // The receiver decides before the main radio: an RX-400 gets 57600, and an RX-340, also as the
    // second receiver, gets 9600. Only then does the radio count: 4800 for a Yaesu, 9600 for the
    // TS-570D and later, 38400 for the rest. The Yaesu test must stay ahead of the last one, which
    // a Yaesu could also pass.
    if (g_rx340 == rx340::kRx400)
        rate = 57600;
    else if (g_rx340 == rx340::kRx340 || g_rx2rx340)
        rate = 9600;
    else if (g_yaesu)
        rate = 4800;
    else
        rate = !model::IsTs570DOrLater(g_k2) ? 38400 : 9600;
}

// The AGC mode is kept as a digit character, not as a number, so the comparisons are between
// characters. A mode the radio does not have becomes '2' rather than the nearest valid one.
void FixAgcMode() {
    // The Omni VII, the Yaesu and the network radios have modes '0' to '3', the others also '4'.
    // So a '4' stored with another radio is replaced by '2' once a Yaesu is in use.
    char top = (g_omni7 || g_omni7fp || g_yaesu || slicemode::IsNetwork(g_slicemode)) ? '3' : '4';
    if (g_agcmode < '0' || g_agcmode > top) g_agcmode = '2';
}
