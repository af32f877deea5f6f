// The settings keys as the operator's file holds them: one table per theme, typed from the key catalogue
// (section, key text, default). A run with no file must save every key at its default; a run from a file
// holding every key at another value must save that value back under the same key; keys the program only
// reads must never be written; keys kept for one radio family are written only for that family.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "frame/settings/settings_save.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/golden.h"

namespace {
// These section names are shared by the tables, the tests that build a settings file, and the
// direct reads of the saved file. Both file builders loop over exactly these three, so a row
// placed in a fourth section would never reach the stored file, and its stored-value check would
// compare against a key nobody wrote. A new section has to be added to those loops as well.
constexpr const char* kOs = "OPERATING STATUS";
constexpr const char* kIf = "INTERFACE";
constexpr const char* kPref = "PREFERENCE";

// The kind tells the two catalogue tests what to expect of a row. In a run with no file only
// kSaved rows may appear in the saved file, and the other three kinds must be absent. In a run
// from a stored file each kind except kConditional is written into the file beforehand and looked
// up again after the save.
enum Kind {
    kSaved,           // written at every save
    // The first-run test is what shows that such a key is not written, since it expects it to be
    // absent. The stored-value test only shows that the operator's text survives the save: SQL
    // LEVEL goes into the file as 1 and must still read 1 afterwards.
    kReadOnly,        // read at start, never written: the file keeps the operator's text
    // The catalogue runs select no radio family, so a first run must leave these keys out and the
    // stored-value test passes over them. Their values and defaults are checked in kFamilyCases,
    // where each case sets up a radio before loading.
    kConditional,     // written only for the radio family that uses it (tested apart)
    // With no file such a key must be missing. The stored run gives every transverter key a value
    // away from its default, for example TV1 LOWER LIMIT=1, TV1 IF=1 and TV1 UPPER LIMIT=1, and
    // then expects the whole group back. The LOWER LIMIT rows themselves are kSaved and so are
    // expected even at 0.
    kWhenConfigured,  // a user transverter's key: written only while that transverter is configured
};

// Rows are filled by position, so a row that needs a later field must pass nullptr for those it
// skips. {kOs, "K2 SETTING", "0", kSaved, nullptr, "7", "0"} says: a first run saves 0, and a
// stored 7 comes back as 0. Rows that stop after the kind use the default for the first run and a
// derived value for the stored run.
struct KeyRow {
    const char* section;
    const char* key;
    // Besides being the first-run expectation, this text steers OtherValue: its form decides
    // whether the derived value is a whole number, a real or a text. Writing "15" in place of
    // "15.000" would leave the first-run check unchanged but would change the stored value from
    // 15.250000 to 14.
    const char* def;  // the default text of the catalogue
    Kind kind;
    // Used only by the first-run test. STEPB has the catalogue default 0 but is saved as 1000, and
    // "FT8 " is saved without its trailing blank, a difference SameValue would report because
    // neither text is a number.
    const char* savedDefault = nullptr;  // what a run with no file saves, where the load corrects the default
    // Needed where the derived value would not be a useful one. The default "AM" of VFO-A MODE
    // would become "AMX", so the row stores RTTY2R instead. It is also how a row stores something
    // out of range on purpose, with the corrected result in want.
    const char* value = nullptr;         // a stored value away from the default (nullptr: one derived here)
    // Set this where the load or the save changes the stored value: STEP3 stored as 20000 is saved
    // as 100, and the eleven letters ABCDEFGHIJK of CW TAG1 come back as the nine letters
    // ABCDEFGHI. Left null, the value has to make the round trip unchanged, apart from the way a
    // number is written.
    const char* want = nullptr;          // what the save writes back for it (nullptr: the value)
};

// Keys of the radio and receiver state.
const KeyRow kRadioStateKeys[] = {
    {kOs, "K2 SETTING", "0", kSaved, nullptr, "7", "0"},
    {kOs, "OLD YAESU", "0", kSaved, nullptr, "7", "0"},
    {kOs, "OMNI SETTING", "0", kSaved, nullptr, "7", "0"},
    {kOs, "LAST RX340", "0", kSaved, nullptr, "7", "0"},
    {kOs, "MEMORY FILE", "world.rmy", kSaved},
    {kOs, "ROUNDOFF", "1", kSaved},
    {kOs, "VFO-A FREQUENCY", "15.000", kSaved},
    {kOs, "IF300", "0", kSaved},
    {kOs, "IF500", "0", kSaved},
    {kOs, "IFSELECT", "5", kSaved},
    {kOs, "K2 4 FILTERS", "0", kSaved, nullptr, "1", "0"},
    {kOs, "OMNI VII MEMORY TIMER", "500", kSaved},
    {kOs, "RADIO ID", "017", kSaved},
    {kOs, "VFO-B FREQUENCY", "15.000", kSaved},
    {kOs, "BFO", "700", kSaved},
    {kOs, "VOLUME", "20", kSaved},
    {kOs, "RF GAIN", "0", kSaved},
    {kOs, "NOISE SETTING", "0", kSaved},
    {kOs, "RX331 DELAY", "400", kConditional},
    {kOs, "SAVE FMCTS", "0", kSaved},
    {kOs, "NOTCH SETTING", "0", kSaved},
    {kOs, "NOTCH WIDTH", "0", kSaved},
    {kOs, "RX331 SIDETONE", "0", kReadOnly},
    {kOs, "RX331 SEMIBREAKIN", "0", kSaved},
    {kOs, "NBSQ", "1", kSaved},
    {kOs, "VFOB VOLUME", "20", kSaved},
    {kOs, "ADJUST CWSSB", "1", kSaved},
    {kOs, "K3 RXLOOP", "0", kSaved, nullptr, "1", "0"},
    {kOs, "RX400 ATTACK", "8000", kSaved},
    {kOs, "RX400 DECAY", "3000", kSaved},
    {kOs, "RX400 HANG", "0", kSaved},
    {kOs, "ATTACK RATE", "0.9", kSaved},
    {kOs, "DECAY RATE", "75.0", kSaved},
    {kOs, "HANG TIME", "02.00", kSaved},
    {kOs, "SAM OVERRIDE", "1", kSaved},
    {kOs, "CROSSBAND", "0", kSaved},
    {kOs, "FREQUENCY CORRECTION", "0", kSaved},
    {kOs, "RX320 FREQUENCY CORRECTION", "0", kSaved},
    {kOs, "VFO-A MODE", "AM", kSaved, nullptr, "RTTY2R"},
    {kOs, "VFO-B MODE", "AM", kSaved, nullptr, "usb", "CW"},
    {kOs, "LOW AM POWER", "0", kSaved},
    {kOs, "S METER COMP", "0", kSaved},
    {kOs, "AGC MODE", "1", kSaved},
    {kOs, "AGC MODE VFOB", "1", kSaved},
    {kOs, "ZELTO", "0", kSaved},
    {kOs, "RX331 TUNING DELAY", "0", kReadOnly},
    {kOs, "PREAMP", "0", kSaved},
    {kOs, "ATTN", "0", kSaved},
    {kOs, "XIT FREQUENCY", "0", kSaved},
    {kOs, "OMNI VII DIRECT", "0", kSaved},
    {kOs, "KW CWR", "0", kSaved},
    {kOs, "XK2000 7E1", "0", kSaved},
    {kOs, "XK2000 POLL TIME", "0", kSaved},
    {kOs, "K3 100", "1", kConditional},
    {kOs, "KX3 100", "0", kConditional},
    {kOs, "KX2 100", "0", kConditional},
    {kOs, "MEMORY CRASH", "0", kReadOnly},
    {kOs, "KENWOOD CW BASE", "1140", kSaved},
    {kOs, "RIT FREQUENCY", "0", kSaved},
    {kOs, "PBT FREQUENCY", "0", kSaved},
    {kOs, "SQL LEVEL", "0", kReadOnly},
    {kOs, "RIT STATUS", "0", kSaved},
    {kOs, "PBT STATUS", "0", kSaved},
    {kOs, "SQL STATUS", "0", kSaved},
    {kOs, "SQL SETTING", "0", kSaved},
    {kOs, "OMNI7 ANT", "1", kConditional},
    {kOs, "ANT 990", "12593", kConditional},
    {kOs, "POWERSDR ANT", "1", kConditional},
    {kOs, "NOTCH", "0", kSaved},
    {kOs, "NOISE", "0", kSaved},
    {kOs, "GET RX340 AT START", "0", kConditional},
    {kOs, "GET RX340 LOCAL", "0", kConditional},
    {kOs, "Omni 7 Latency", "400", kSaved},
    {kOs, "OMNI7 QUEUE", "1", kSaved},
    {kOs, "MON PREAMP", "0", kSaved},
    {kIf, "ALINCO BAUD RATE", "9600", kSaved},
    {kIf, "RX331 BAUD RATE", "0", kSaved, "38400"},
    {kIf, "RX331 7 DATA BITS", "0", kReadOnly},
    {kIf, "RX340 ADDRESS", "1", kSaved},
    {kIf, "XK2000 ADDRESS", "200", kSaved},
};
// Keys of the filters, tuning steps and AGC.
const KeyRow kFilterStepAgcKeys[] = {
    {kOs, "SSB LOW CUT FLEX", "150", kSaved},
    {kOs, "SSB HIGH CUT FLEX", "3100", kSaved},
    {kOs, "ALLOW TXBW OVERRIDE", "0", kSaved},
    {kOs, "PBT_SCALE", "8", kSaved, nullptr, "16"},
    {kOs, "NOTCH_SCALE", "8", kReadOnly},
    {kOs, "RIT_SCALE", "8", kSaved, nullptr, "3", "8"},
    {kOs, "RX FILTER", "2", kSaved},
    {kOs, "VFO-B RX FILTER", "2", kSaved},
    {kOs, "FLEX TXH", "2800", kSaved},
    {kOs, "FLEX TXL", "150", kSaved},
    {kOs, "TX FILTER", "15", kSaved},
    {kOs, "TX AM FILTER", "3", kSaved},
    {kOs, "VFOB STEP", "0", kSaved},
    {kOs, "STEP", "1000", kSaved},
    {kOs, "STEPB", "0", kSaved, "1000"},
    {kOs, "AMSTEP", "5000", kSaved},
    {kOs, "MWSTEP", "10000", kSaved},
    {kOs, "NO TUNE SAVE", "1", kSaved},
    {kOs, "REMOVE EXTRA DECIMAL", "0", kSaved},
    {kOs, "CW FILTER POSITION", "9", kSaved, nullptr, "13", "9"},
    {kOs, "AMP TUNE FILTER POSITION", "0", kSaved},
    {kOs, "AM FILTER POSITION", "2", kSaved},
    {kOs, "RTTY FILTER POSITION", "8", kSaved},
    {kOs, "RTTY2 FILTER POSITION", "8", kSaved},
    {kOs, "SSB FILTER POSITION", "6", kSaved},
    {kOs, "FMSTEP", "1000", kSaved},
    {kOs, "SSBSTEP", "10", kSaved},
    {kOs, "CWSTEP", "10", kSaved},
    {kOs, "RTTYSTEP", "10", kSaved},
    {kOs, "SAMSTEP", "1", kSaved, nullptr, "0", "5000"},
    {kOs, "SSBAGC", "0", kSaved, nullptr, "7", "0"},
    {kOs, "CWAGC", "0", kSaved, nullptr, "7", "0"},
    {kOs, "FMAGC", "0", kSaved, nullptr, "7", "0"},
    {kOs, "AMAGC", "0", kSaved, nullptr, "7", "0"},
    {kOs, "RTTYAGC", "0", kSaved, nullptr, "7", "0"},
    {kOs, "HIGH SPEED TUNING FACTOR", "1", kSaved, nullptr, "500", "100"},
    {kOs, "HIGH SPEED SENSITIVITY", "2", kSaved},
    {kOs, "STEP1", "1", kSaved},
    {kOs, "STEP2", "10", kSaved},
    {kOs, "STEP3", "100", kSaved, nullptr, "20000", "100"},
    {kOs, "STEP4", "1000", kSaved},
    {kOs, "STEP5", "5000", kSaved},
    {kOs, "STEP6", "10000", kSaved},
    {kPref, "FILTER 1", "2", kSaved},
    {kPref, "FILTER 2", "4", kSaved},
    {kPref, "FILTER 3", "11", kSaved},
    {kPref, "FILTER 4", "15", kSaved},
    {kPref, "FILTER 5", "19", kSaved},
    {kPref, "FILTER 6", "24", kSaved},
    {kPref, "FILTER 7", "26", kSaved},
    {kPref, "FILTER 8", "28", kSaved},
    {kPref, "FILTER 9", "33", kSaved},
    {kPref, "FILTER 10", "33", kSaved},
    {kPref, "FILTER 11", "33", kSaved},
    {kPref, "FILTER 12", "33", kSaved},
    {kPref, "PBT FILTER 1", "5000", kSaved},
    {kPref, "PBT FILTER 2", "5000", kSaved},
    {kPref, "PBT FILTER 3", "5000", kSaved},
    {kPref, "PBT FILTER 4", "5000", kSaved},
    {kPref, "PBT FILTER 5", "5000", kSaved},
    {kPref, "PBT FILTER 6", "5000", kSaved},
    {kPref, "PBT FILTER 7", "5000", kSaved},
    {kPref, "PBT FILTER 8", "5000", kSaved},
    {kPref, "PBT FILTER 9", "5000", kSaved},
    {kPref, "PBT FILTER 10", "5000", kSaved},
    {kPref, "PBT FILTER 11", "5000", kSaved},
    {kPref, "PBT FILTER 12", "5000", kSaved},
};
// Keys of the scanning, sweep, band edges and transverters.
const KeyRow kScanBandTransverterKeys[] = {
    {kOs, "FSCAN DIRECTION", "1", kSaved},
    {kOs, "FSCAN START", "15.000", kSaved},
    {kOs, "FSCAN STOP", "16.000", kSaved},
    {kOs, "FSCAN INCR", "0", kSaved, nullptr, "2", "0"},
    {kOs, "FSCAN INCR HZ", "1000", kSaved, nullptr, "999", "2000"},
    {kOs, "FSCAN DWELL", "0", kSaved, nullptr, "3", "0"},
    {kOs, "FSCAN DWELL MSECS", "1000", kSaved, nullptr, "999", "3000"},
    {kOs, "FSCAN DEAD", "8", kSaved},
    {kOs, "FSCAN GAZE", "0", kSaved},
    {kOs, "6M PERSEUS", "0", kSaved},
    {kOs, "2M PAN CORRECTION", "0", kSaved},
    {kOs, "432 PAN CORRECTION", "0", kSaved},
    {kOs, "SIX METER IF", "14", kSaved},
    {kOs, "SIX METER CRYSTAL CORRECTION", "0", kSaved},
    {kOs, "TWO METER IF", "28", kSaved},
    {kOs, "TWO METER CRYSTAL CORRECTION", "0", kSaved},
    {kOs, "TWO METER F6000 TXOUT", "0", kSaved},
    {kOs, "TWO METER F6000 RXANT", "2", kSaved},
    {kOs, "160 meter line", "1.84", kSaved},
    {kOs, "80 meter line", "3.6", kSaved, nullptr, "3.75", "3.6"},
    {kOs, "40 meter line", "7.125", kSaved, nullptr, "7.15", "7.125"},
    {kOs, "VEXA 30", "4", kSaved},
    {kOs, "VEXA 40", "1", kSaved},
    {kOs, "VEXA 75", "5", kSaved},
    {kOs, "VEXA 7580", "3.65", kReadOnly},
    {kOs, "VEXA 80", "6", kSaved},
    {kOs, "4041 meter line", "7.3", kSaved},
    {kOs, "20 meter line", "14.15", kSaved},
    {kOs, "15 meter line", "21.2", kSaved},
    {kOs, "10 meter line", "28.3", kSaved},
    {kOs, "6 meter line", "50.107", kSaved},
    {kOs, "6 meter SSB TOP", "53.999", kSaved},
    {kOs, "SIX METER POWER", "13", kSaved},
    {kOs, "TWO METER POWER", "13", kSaved},
    {kOs, "SWEEP RANGE", "2", kSaved},
    {kOs, "SWEEP PULSE", "0", kSaved},
    {kOs, "SWEEP STYLE", "0", kSaved},
    {kOs, "SWEEP THRESH", "0", kSaved},
    {kOs, "SWEEP FREQ", "14.000000", kSaved},
    {kOs, "SWEEP CENTER", "0", kSaved},
    {kOs, "SWEEP FORMAT", "0", kSaved},
    {kOs, "SUPPRESS TRANSVERTER WARNINGS", "0", kSaved},
    {kOs, "BRANGE", "0", kSaved},
    {kOs, "F6000 XVTR FLAG", "0", kSaved},
    {kOs, "MAX SWEEP RFGAIN", "1", kSaved},
    {kOs, "FT8 BANDS", "0", kSaved},
    {kPref, "MUTE DURING SWEEP", "1", kSaved},
    {kPref, "RX320 DURING SWEEP", "0", kSaved},
    {kPref, "FOLLOW LICENSE", "0", kSaved},
    {kPref, "LICENSE CLASS", "0", kSaved},
    {kOs, "TV1 F6000 TXOUT", "0", kWhenConfigured},
    {kOs, "TV1 F6000 RXANT", "2", kWhenConfigured},
    {kOs, "TV1 LOWER LIMIT", "0", kSaved},
    {kOs, "TV1 IF", "0", kWhenConfigured},
    {kOs, "TV1 CRYSTAL CORRECTION", "0", kWhenConfigured},
    {kOs, "TV1 UPPER LIMIT", "0", kWhenConfigured},
    {kOs, "TV1 MARKER", "0", kWhenConfigured},
    {kOs, "TV1 POWER", "13", kWhenConfigured},
    {kOs, "TV1 BUTTON", "TVX", kWhenConfigured},
    {kOs, "TV2 F6000 TXOUT", "0", kWhenConfigured},
    {kOs, "TV2 F6000 RXANT", "2", kWhenConfigured},
    {kOs, "TV2 LOWER LIMIT", "0", kSaved},
    {kOs, "TV2 IF", "0", kWhenConfigured},
    {kOs, "TV2 CRYSTAL CORRECTION", "0", kWhenConfigured},
    {kOs, "TV2 UPPER LIMIT", "0", kWhenConfigured},
    {kOs, "TV2 MARKER", "0", kWhenConfigured},
    {kOs, "TV2 POWER", "13", kWhenConfigured},
    {kOs, "TV2 BUTTON", "TVX", kWhenConfigured},
    {kOs, "TV3 F6000 TXOUT", "0", kWhenConfigured},
    {kOs, "TV3 F6000 RXANT", "2", kWhenConfigured},
    {kOs, "TV3 LOWER LIMIT", "0", kSaved},
    {kOs, "TV3 IF", "0", kWhenConfigured},
    {kOs, "TV3 CRYSTAL CORRECTION", "0", kWhenConfigured},
    {kOs, "TV3 UPPER LIMIT", "0", kWhenConfigured},
    {kOs, "TV3 MARKER", "0", kWhenConfigured},
    {kOs, "TV3 POWER", "13", kWhenConfigured},
    {kOs, "TV3 BUTTON", "TVX", kWhenConfigured},
    {kOs, "TV4 F6000 TXOUT", "0", kWhenConfigured},
    {kOs, "TV4 F6000 RXANT", "2", kWhenConfigured},
    {kOs, "TV4 LOWER LIMIT", "0", kSaved},
    {kOs, "TV4 IF", "0", kWhenConfigured},
    {kOs, "TV4 CRYSTAL CORRECTION", "0", kWhenConfigured},
    {kOs, "TV4 UPPER LIMIT", "0", kWhenConfigured},
    {kOs, "TV4 MARKER", "0", kWhenConfigured},
    {kOs, "TV4 POWER", "13", kWhenConfigured},
    {kOs, "TV4 BUTTON", "TVX", kWhenConfigured},
    {kOs, "TV5 F6000 TXOUT", "0", kWhenConfigured},
    {kOs, "TV5 F6000 RXANT", "2", kWhenConfigured},
    {kOs, "TV5 LOWER LIMIT", "0", kSaved},
    {kOs, "TV5 IF", "0", kWhenConfigured},
    {kOs, "TV5 CRYSTAL CORRECTION", "0", kWhenConfigured},
    {kOs, "TV5 UPPER LIMIT", "0", kWhenConfigured},
    {kOs, "TV5 MARKER", "0", kWhenConfigured},
    {kOs, "TV5 POWER", "13", kWhenConfigured},
    {kOs, "TV5 BUTTON", "TVX", kWhenConfigured},
    {kOs, "XmitBlockLow 1", "0", kSaved},
    {kOs, "XmitBlockHi 1", "0", kSaved},
    {kOs, "AmpBlockLow 1", "0", kSaved},
    {kOs, "AmpBlockHi 1", "0", kSaved},
    {kOs, "XmitBlockLow 2", "0", kSaved},
    {kOs, "XmitBlockHi 2", "0", kSaved},
    {kOs, "AmpBlockLow 2", "0", kSaved},
    {kOs, "AmpBlockHi 2", "0", kSaved},
    {kOs, "XmitBlockLow 3", "0", kSaved},
    {kOs, "XmitBlockHi 3", "0", kSaved},
    {kOs, "AmpBlockLow 3", "0", kSaved},
    {kOs, "AmpBlockHi 3", "0", kSaved},
    {kOs, "XmitBlockLow 4", "0", kSaved},
    {kOs, "XmitBlockHi 4", "0", kSaved},
    {kOs, "AmpBlockLow 4", "0", kSaved},
    {kOs, "AmpBlockHi 4", "0", kSaved},
    {kOs, "XmitBlockLow 5", "0", kSaved},
    {kOs, "XmitBlockHi 5", "0", kSaved},
    {kOs, "AmpBlockLow 5", "0", kSaved},
    {kOs, "AmpBlockHi 5", "0", kSaved},
};
// Keys of the keyer, CW, voice and transmit.
const KeyRow kKeyerTransmitKeys[] = {
    {kOs, "EMUL K1EL", "0", kSaved},
    {kOs, "RXEQ", "10", kSaved},
    {kOs, "TXEQ", "10", kSaved},
    {kOs, "KACH TXEQ", "0", kConditional},
    {kOs, "CWID POWER", "0", kSaved},
    {kOs, "SPACE PTT", "0", kSaved},
    {kOs, "MANUAL MIKE ACC INP", "0", kSaved},
    {kOs, "ACCINP", "0", kSaved},
    {kOs, "SPEECH", "1", kSaved},
    {kOs, "SPEECHSAV", "0", kSaved},
    {kOs, "SPEECH VALUE", "0", kSaved},
    {kOs, "SPEECH VALUE OUT", "0", kSaved},
    {kOs, "WORD SEND", "1", kSaved},
    {kOs, "CW POPOUT", "0", kSaved},
    {kOs, "MUTE ALWAYS", "0", kSaved},
    {kOs, "K1EL PTT", "1", kSaved},
    {kOs, "K1EL THRU", "0", kSaved},
    {kOs, "K1EL DAH PRIORITY", "0", kSaved},
    {kOs, "REMOTERIG CW", "0", kSaved},
    {kOs, "ID TIMER", "58", kSaved},
    {kOs, "PP KEYING", "0", kSaved},
    {kOs, "KEYER FORCED OFF", "0", kSaved},
    {kOs, "SSB FORCED OFF", "0", kSaved},
    {kOs, "KEYER STATE", "0", kSaved, nullptr, "5", "1"},
    {kOs, "RTTY LABEL", "FT8 ", kSaved, "FT8"},
    {kOs, "RTTY MODE", "USB", kSaved, nullptr, "FSK"},
    {kOs, "RTTY OFFSET", "0", kSaved},
    {kOs, "RTTY LABEL2", "RTTY", kSaved},
    {kOs, "RTTY MODE2", "LSB", kSaved, nullptr, "usb", "LSB"},
    {kOs, "RTTY OFFSET2", "2100", kSaved},
    {kOs, "POWER", "0", kSaved},
    {kOs, "OLD POWER", "0", kSaved},
    {kOs, "MIKE POWER", "0", kSaved},
    {kOs, "ACC POWER", "0", kSaved},
    {kOs, "RTTY MIC GAIN", "3", kSaved},
    {kOs, "POWER FACTOR", "1", kSaved},
    {kOs, "AM POWER", "127", kSaved},
    {kOs, "VOX CHANGE", "0", kSaved},
    {kOs, "SPACE TIMER", "0", kSaved},
    {kOs, "KWRTS", "0", kSaved},
    {kOs, "MAX SWR", "10000", kSaved},
    {kOs, "MAX SWR POWER", "100", kSaved},
    {kOs, "TUNE POWER", "255", kSaved, nullptr, "300", "255"},
    {kOs, "MUTE SPEAKER ONLY", "0", kSaved},
    {kOs, "CWID", "0", kSaved},
    {kOs, "USE AMP TUNE POWER", "0", kSaved},
    {kOs, "SIDETONE VOLUME", "100", kSaved},
    {kOs, "SPOT VOLUME", "20", kSaved},
    {kOs, "CW QSK DELAY", "0", kSaved},
    {kOs, "QSK VALUE", "0", kSaved},
    {kOs, "SEMI VALUE", "160", kSaved},
    {kOs, "SEMI STATE", "0", kSaved},
    {kOs, "K1EL WEIGHT", "50", kSaved},
    {kOs, "K1EL LEAD", "0", kSaved},
    {kOs, "K1EL TAIL", "0", kSaved},
    {kOs, "K1EL 1ST", "0", kSaved},
    {kOs, "K1EL KEYCOMP", "0", kSaved},
    {kOs, "K1EL DITDAH", "50", kSaved},
    {kOs, "VOX GAIN", "1", kSaved},
    {kOs, "AUX GAIN", "63", kSaved},
    {kOs, "ANTI VOX", "1", kSaved},
    {kOs, "VOX HANG", "1", kSaved},
    {kOs, "MIC GAIN", "7", kSaved},
    {kOs, "AUX T HANG", "0", kSaved},
    {kOs, "AUX T HANG CW", "500", kSaved, "0"},
    {kOs, "MONITOR", "0", kSaved},
    {kOs, "MONITOR STATE", "0", kSaved},
    {kOs, "TX ENABLE", "1", kSaved},
    {kOs, "TX LOOP", "0", kSaved},
    {kOs, "KEYER", "0", kSaved},
    {kOs, "AUTOSPACE", "0", kSaved},
    {kOs, "CONTEST SPACE", "0", kSaved},
    {kOs, "NO SPEED POT", "0", kSaved},
    {kOs, "IAMBIC A", "0", kSaved},
    {kOs, "K1EL KEYOUT", "0", kSaved},
    {kOs, "REVERSE PADDLE", "0", kSaved},
    {kOs, "KEYER KS", "8", kSaved},
    {kOs, "KEYER CW", "7", kSaved},
    {kOs, "KEYER WEIGHT", "100", kSaved},
    {kOs, "KEYER DIT WEIGHT", "100", kSaved},
    {kOs, "KEYER SPC WEIGHT", "10", kSaved},
    {kOs, "MEMORY1", "", kSaved, nullptr, "CQ@@TEST@"},
    {kOs, "MEMORY2", "", kSaved},
    {kOs, "MEMORY3", "", kSaved},
    {kOs, "MEMORY4", "", kSaved},
    {kOs, "MEMORY5", "", kSaved},
    {kOs, "VKMEM1", "", kSaved},
    {kOs, "VKMEM2", "", kSaved},
    {kOs, "VKMEM3", "", kSaved},
    {kOs, "VKMEM4", "", kSaved},
    {kOs, "CW TAG1", "M1", kSaved, nullptr, "ABCDEFGHIJK", "ABCDEFGHI"},
    {kOs, "CW TAG2", "M2", kSaved},
    {kOs, "CW TAG3", "M3", kSaved},
    {kOs, "CW TAG4", "M4", kSaved},
    {kOs, "CW TAG5", "M5", kSaved},
};
// Keys of the network radios, remote operation and outside programs.
const KeyRow kNetworkLinkKeys[] = {
    {kOs, "F6K AUTOPAN", "0", kSaved},
    {kOs, "F6K RXEQ BY MODE", "0", kSaved},
    {kOs, "TVNPORT", "0", kSaved},
    {kOs, "ZIN SCALE", "22", kSaved},
    {kOs, "F6K TXLOOP", "0", kSaved},
    {kOs, "F6K TXLOOPB", "0", kSaved},
    {kOs, "NEW SLICE TO A", "0", kSaved},
    {kOs, "F6K PAN RANGES", "1", kSaved},
    {kOs, "F6K OTRSP DELAY", "100", kSaved},
    {kOs, "F6K TX DELAY", "-1", kSaved},
    {kOs, "F6K ALWAYS FORCE POWER", "0", kSaved},
    {kOs, "F6K ALWAYS FORCE AGC", "0", kSaved},
    {kOs, "F6K STATION NAME", "", kSaved},
    {kOs, "F6K 6 PAN SO2R", "0", kSaved},
    {kOs, "SLICE A ASSIGN", "0", kSaved},
    {kOs, "SLICE B ASSIGN", "1", kSaved},
    {kOs, "TRANSFER FILE", "c:\\my\\ham\\ftran.dat", kReadOnly},
    {kOs, "TRANSFER FOLDER", "", kSaved},
    {kOs, "RX320 TRANSFER FILE", "", kSaved},
    {kOs, "WL MULTIPLE", "0", kSaved},
    {kOs, "AUTO IPSOUND", "1", kSaved},
    {kOs, "F6K DIRECT", "0", kSaved},
    {kOs, "AUTO PROGRAM START", "", kSaved, nullptr, "ipsound.exe", "ipsound.exe"},
    {kOs, "AUTO PROGRAM START FOLDER", "", kSaved},
    {kOs, "AUTO PROGRAM EXIT", "", kSaved},
    {kOs, "AUTO PROGRAM EXIT FOLDER", "", kSaved},
    {kOs, "RADIONAME", "", kReadOnly},
    {kOs, "FLEX AUTO TX SLICE", "0", kSaved},
    {kOs, "EVENT", "0", kSaved},
    {kOs, "LOGS", "0", kSaved},
    {kOs, "Ten-Tec File Interface", "1", kSaved},
    {kOs, "CALLSIGN", "VEXA", kSaved, nullptr, "k1abc", "K1ABC"},
    {kOs, "RADIO IP", "192.168.1.123", kConditional},
    {kOs, "PORT", "49152", kConditional},
    {kOs, "SWITCH PORT", "17889", kSaved},
    {kOs, "HF AUTO PORT", "12070", kSaved},
    {kOs, "HF AUTO IP", "127.0.0.1", kSaved},
    {kOs, "REMOTE SWITCH", "0", kSaved},
    {kOs, "PASS CODE", "0", kSaved},
    {kOs, "NEXT TIME", "0", kSaved},
    {kOs, "LONG START TIME", "0", kSaved},
    {kOs, "START TIME", "0", kSaved},
    {kOs, "LOGOFF TIME", "0", kSaved},
    {kOs, "LONG ACCUM TIME", "0", kSaved},
    {kOs, "NO KEEP ALIVE", "0", kReadOnly},
    {kOs, "METER PORT", "4995", kSaved},
    {kOs, "ALWAYS TUNE F6K", "0", kSaved},
    {kOs, "THP", "0", kSaved, nullptr, "5", "1"},
    {kOs, "OLD SOUND", "0", kSaved},
    {kOs, "THP VFOB PORT", "0", kSaved},
    {kOs, "RIP COMP", "1", kSaved},
    {kOs, "TIE TRIP RIP", "1", kSaved, nullptr, "0", "1"},
    {kOs, "TRIP COMP", "1", kSaved},
    {kOs, "RIP OK", "1", kSaved},
    {kOs, "NO TRIP", "0", kSaved},
    {kOs, "DEBUG SOUND", "0", kReadOnly},
    {kOs, "PC MIC GAIN", "30", kSaved, nullptr, "200", "127"},
    {kOs, "TRIP GAIN", "6", kSaved, nullptr, "12", "6"},
    {kOs, "PC SPEECH", "0", kSaved},
    {kOs, "DELAY X", "0", kSaved},
    {kOs, "DIRECTIQ MAIN OFFSET", "5930", kSaved},
    {kOs, "TRXPAN MAIN OFFSET", "0", kSaved},
    {kOs, "PC VOLUME", "20", kSaved},
    {kOs, "F6K DELAY", "0", kSaved},
    {kOs, "THP LOG", "0", kSaved},
    {kOs, "THP RTS", "0", kSaved},
    {kOs, "SO2R NO SPLIT", "0", kSaved},
    {kOs, "F6K PAN AVERAGE", "50", kSaved},
    {kOs, "F6K PAN FPS", "24", kSaved},
    {kOs, "F6K PAN GAIN", "24", kSaved},
    {kOs, "F6K PAN RATE", "80", kSaved},
    {kOs, "MONPAN ANT", "0", kSaved},
    {kOs, "MON ANT1", "ANT1", kSaved},
    {kOs, "MON ANT2", "ANT2", kSaved},
    {kOs, "MON RX_A", "RX_A", kSaved},
    {kOs, "MON XVTR", "XVTR", kSaved},
    {kOs, "MON RX_B", "RX_B", kSaved},
    {kOs, "MON XVTB", "XVTB", kSaved},
    {kPref, "HAM CALL", "", kSaved},
    {kOs, "F6K RXEQ 0", "0", kSaved},
    {kOs, "F6K RXEQ 1", "0", kSaved},
    {kOs, "F6K RXEQ 2", "0", kSaved},
    {kOs, "F6K RXEQ 3", "0", kSaved},
    {kOs, "F6K RXEQ 4", "0", kSaved},
    {kOs, "F6K RXEQ 5", "0", kSaved},
    {kOs, "F6K RXEQ 6", "0", kSaved},
    {kOs, "F6K RXEQ 7", "0", kSaved},
    {kOs, "F6K RXEQ CW 0", "0", kSaved},
    {kOs, "F6K RXEQ CW 1", "0", kSaved},
    {kOs, "F6K RXEQ CW 2", "0", kSaved},
    {kOs, "F6K RXEQ CW 3", "0", kSaved},
    {kOs, "F6K RXEQ CW 4", "0", kSaved},
    {kOs, "F6K RXEQ CW 5", "0", kSaved},
    {kOs, "F6K RXEQ CW 6", "0", kSaved},
    {kOs, "F6K RXEQ CW 7", "0", kSaved},
    {kOs, "F6K RXEQ SSB 0", "0", kSaved},
    {kOs, "F6K RXEQ SSB 1", "0", kSaved},
    {kOs, "F6K RXEQ SSB 2", "0", kSaved},
    {kOs, "F6K RXEQ SSB 3", "0", kSaved},
    {kOs, "F6K RXEQ SSB 4", "0", kSaved},
    {kOs, "F6K RXEQ SSB 5", "0", kSaved},
    {kOs, "F6K RXEQ SSB 6", "0", kSaved},
    {kOs, "F6K RXEQ SSB 7", "0", kSaved},
};
// Keys of the station accessories and control surfaces.
const KeyRow kAccessoryKeys[] = {
    {kOs, "AFMATRIX", "2", kSaved},
    {kOs, "PTTMATRIX", "0", kSaved},
    {kOs, "REMOTE POD PTT TOGGLE", "0", kSaved},
    {kOs, "LDG SWR THRESH", "53", kSaved},
    {kOs, "MIDI DEVICE NUMBER", "0", kSaved},
    {kOs, "TUNING KNOB", "1", kSaved},
    {kOs, "AMP TUNE OFFSET", "5000", kSaved},
    {kOs, "M2 ROTOR BAUD", "9600", kSaved},
    {kOs, "ADRK3ON PORT", "0", kSaved},
    {kOs, "DIAG TEST", "0", kSaved},
    {kOs, "USE AMP LIMIT", "0", kSaved},
    {kOs, "RADIO 4O3A", "1", kSaved, nullptr, "3", "1"},
    {kOs, "ROTOR 4O3A", "1", kSaved, nullptr, "2"},
    {kOs, "Left-Right Tuning Knob", "0", kSaved},
    {kOs, "POD DESENSE", "1", kSaved},
    {kOs, "POD THRESHOLD", "500", kSaved},
    {kOs, "RIT POD TOGGLE", "0", kSaved},
    {kOs, "TMATE2 PEAK", "0", kSaved},
    {kOs, "SPEAKER ALWAYS ON", "0", kSaved},
    {kOs, "DISPLAY ALWAYS ON", "0", kSaved},
    {kOs, "TURN OFF DISPLAY", "0", kSaved},
    {kOs, "POD TOGGLE", "0", kSaved},
    {kOs, "MAX ANT2", "255", kSaved},
    {kOs, "AMP DRIVE BY BAND", "0", kSaved},
    {kOs, "Y SWEEP", "138", kSaved},
    {kOs, "LDG1000 ANTENNA FILE", "c:\\ldgtuner\\antfile.txt", kSaved},
    {kOs, "TM2 RED", "0", kSaved},
    {kOs, "TM2 GREEN", "255", kSaved},
    {kOs, "TM2 BLUE", "255", kSaved},
    {kOs, "LDG1000", "0", kSaved},
    {kOs, "TM2 CONTRAST", "0", kSaved},
    {kOs, "TM2 SPEED 1", "1", kSaved},
    {kOs, "TM2 SPEED 2", "2", kSaved},
    {kOs, "TM2 SPEED 3", "5", kSaved},
    {kOs, "TM2 THRESH 1 2", "45", kSaved},
    {kOs, "TM2 THRESH 2 3", "50", kSaved},
    {kOs, "TM2 EVAL MS", "500", kSaved},
    {kOs, "DENKOVI", "0", kSaved},
    {kOs, "LP500", "0", kSaved},
    {kOs, "4O3A AG", "0", kSaved},
    {kOs, "4O3A AG PORT", "9007", kSaved},
    {kOs, "4O3A IP AG", "192.168.1.250", kSaved},
    {kOs, "4O3A RG", "0", kSaved},
    {kOs, "4O3A RG PORT", "9006", kSaved},
    {kOs, "4O3A IP RG", "192.168.1.250", kSaved},
    {kIf, "THP BAUD", "9600", kSaved},
    {kIf, "ALPHA 87A BAUD", "4800", kSaved},
    {kIf, "KPA500 BAUD", "38400", kSaved},
    {kIf, "ACOM BAUD", "1200", kSaved},
    {kIf, "LDG COAX COMPORT", "0", kSaved},
    {kIf, "ADR2200", "0", kSaved},
    {kOs, "ANT 1 LOW", "0", kSaved},
    {kOs, "ANT 1 HIGH", "0", kSaved},
    {kOs, "ANT 2 LOW", "0", kSaved},
    {kOs, "ANT 2 HIGH", "0", kSaved},
    {kOs, "ANT 3 LOW", "0", kSaved},
    {kOs, "ANT 3 HIGH", "0", kSaved},
    {kOs, "ANT 4 LOW", "0", kSaved},
    {kOs, "ANT 4 HIGH", "0", kSaved},
    {kOs, "ANT 5 LOW", "0", kSaved},
    {kOs, "ANT 5 HIGH", "0", kSaved},
    {kOs, "ANT 6 LOW", "0", kSaved},
    {kOs, "ANT 6 HIGH", "0", kSaved},
    {kOs, "ANT 7 LOW", "0", kSaved},
    {kOs, "ANT 7 HIGH", "0", kSaved},
    {kOs, "ANT 8 LOW", "0", kSaved},
    {kOs, "ANT 8 HIGH", "0", kSaved},
    {kOs, "ANT 9 LOW", "0", kSaved},
    {kOs, "ANT 9 HIGH", "0", kSaved},
    {kOs, "ANT 10 LOW", "0", kSaved},
    {kOs, "ANT 10 HIGH", "0", kSaved},
    {kOs, "ANTB 1 LOW", "0", kSaved},
    {kOs, "ANTB 1 HIGH", "0", kSaved},
    {kOs, "ANTB 2 LOW", "0", kSaved},
    {kOs, "ANTB 2 HIGH", "0", kSaved},
    {kOs, "ANTB 3 LOW", "0", kSaved},
    {kOs, "ANTB 3 HIGH", "0", kSaved},
    {kOs, "ANTB 4 LOW", "0", kSaved},
    {kOs, "ANTB 4 HIGH", "0", kSaved},
    {kOs, "ANTB 5 LOW", "0", kSaved},
    {kOs, "ANTB 5 HIGH", "0", kSaved},
    {kOs, "ANTB 6 LOW", "0", kSaved},
    {kOs, "ANTB 6 HIGH", "0", kSaved},
    {kOs, "ANTB 7 LOW", "0", kSaved},
    {kOs, "ANTB 7 HIGH", "0", kSaved},
    {kOs, "ANTB 8 LOW", "0", kSaved},
    {kOs, "ANTB 8 HIGH", "0", kSaved},
    {kOs, "ANTB 9 LOW", "0", kSaved},
    {kOs, "ANTB 9 HIGH", "0", kSaved},
    {kOs, "ANTB 10 LOW", "0", kSaved},
    {kOs, "ANTB 10 HIGH", "0", kSaved},
    {kOs, "ANT 1 LOW PB", "0", kSaved},
    {kOs, "ANT 1 HIGH PB", "0", kSaved},
    {kOs, "ANT 2 LOW PB", "0", kSaved},
    {kOs, "ANT 2 HIGH PB", "0", kSaved},
    {kOs, "ANT 3 LOW PB", "0", kSaved},
    {kOs, "ANT 3 HIGH PB", "0", kSaved},
    {kOs, "ANT 4 LOW PB", "0", kSaved},
    {kOs, "ANT 4 HIGH PB", "0", kSaved},
    {kOs, "ANT 5 LOW PB", "0", kSaved},
    {kOs, "ANT 5 HIGH PB", "0", kSaved},
    {kOs, "ANT 6 LOW PB", "0", kSaved},
    {kOs, "ANT 6 HIGH PB", "0", kSaved},
    {kOs, "ANT 7 LOW PB", "0", kSaved},
    {kOs, "ANT 7 HIGH PB", "0", kSaved},
    {kOs, "ANT 8 LOW PB", "0", kSaved},
    {kOs, "ANT 8 HIGH PB", "0", kSaved},
    {kOs, "ANT 9 LOW PB", "0", kSaved},
    {kOs, "ANT 9 HIGH PB", "0", kSaved},
    {kOs, "ANT 10 LOW PB", "0", kSaved},
    {kOs, "ANT 10 HIGH PB", "0", kSaved},
    {kOs, "ANT RANGE 1", "1", kSaved},
    {kOs, "ANT RANGE 2", "2", kSaved},
    {kOs, "ANT RANGE 3", "3", kSaved},
    {kOs, "ANT RANGE 4", "4", kSaved},
    {kOs, "ANT RANGE 5", "5", kSaved},
    {kOs, "ANT RANGE 6", "6", kSaved},
    {kOs, "ANT RANGE 7", "7", kSaved},
    {kOs, "ANT RANGE 8", "8", kSaved},
    {kOs, "ANT RANGE 9", "9", kSaved},
    {kOs, "ANT RANGE 10", "10", kSaved},
    {kOs, "ANTB RANGE 1", "1", kSaved},
    {kOs, "ANTB RANGE 2", "2", kSaved},
    {kOs, "ANTB RANGE 3", "3", kSaved},
    {kOs, "ANTB RANGE 4", "4", kSaved},
    {kOs, "ANTB RANGE 5", "5", kSaved},
    {kOs, "ANTB RANGE 6", "6", kSaved},
    {kOs, "ANTB RANGE 7", "7", kSaved},
    {kOs, "ANTB RANGE 8", "8", kSaved},
    {kOs, "ANTB RANGE 9", "9", kSaved},
    {kOs, "ANTB RANGE 10", "10", kSaved},
    {kOs, "ANT RANGE 1 PB", "1", kSaved},
    {kOs, "ANT RANGE 2 PB", "2", kSaved},
    {kOs, "ANT RANGE 3 PB", "3", kSaved},
    {kOs, "ANT RANGE 4 PB", "4", kSaved},
    {kOs, "ANT RANGE 5 PB", "5", kSaved},
    {kOs, "ANT RANGE 6 PB", "6", kSaved},
    {kOs, "ANT RANGE 7 PB", "7", kSaved},
    {kOs, "ANT RANGE 8 PB", "8", kSaved},
    {kOs, "ANT RANGE 9 PB", "9", kSaved},
    {kOs, "ANT RANGE 10 PB", "10", kSaved},
    {kOs, "ANT 1 NAME", "VEXA", kSaved, nullptr, "ABCDEFGHIJKL", "ABCDEFGHIJ"},
    {kOs, "ANT 2 NAME", "VEXA", kSaved},
    {kOs, "ANT 3 NAME", "VEXA", kSaved},
    {kOs, "ANT 4 NAME", "VEXA", kSaved},
    {kOs, "ANT 5 NAME", "VEXA", kSaved},
    {kOs, "ANT 6 NAME", "VEXA", kSaved},
    {kOs, "ANT 7 NAME", "VEXA", kSaved},
    {kOs, "ANT 8 NAME", "VEXA", kSaved},
    {kOs, "User 1 MT Only", "User 1", kSaved},
    {kOs, "User 2 MT Only", "User 2", kSaved},
    {kOs, "User 3 MT Only", "User 3", kSaved},
    {kOs, "User 1 MT Exec", "", kSaved},
    {kOs, "User 2 MT Exec", "", kSaved},
    {kOs, "User 3 MT Exec", "", kSaved},
    {kOs, "User 1 MT Dir", "", kSaved},
    {kOs, "User 2 MT Dir", "", kSaved},
    {kOs, "User 3 MT Dir", "", kSaved},
    {kOs, "user 1", "User 1", kConditional},
    {kOs, "user 2", "User 2", kConditional},
    {kOs, "user 3", "User 3", kConditional},
    {kOs, "user 4", "User 4", kConditional},
    {kOs, "user 5", "User 5", kConditional},
    {kOs, "user 6", "User 6", kConditional},
    {kOs, "user 7", "User 7", kConditional},
    {kOs, "user 8", "User 8", kConditional},
    {kOs, "user 9", "User 9", kConditional},
    {kOs, "user 10", "Usr 10", kConditional},
    {kOs, "userval 1", "0", kConditional},
    {kOs, "userval 2", "0", kConditional},
    {kOs, "userval 3", "0", kConditional},
    {kOs, "userval 4", "0", kConditional},
    {kOs, "userval 5", "0", kConditional},
    {kOs, "userval 6", "0", kConditional},
    {kOs, "userval 7", "0", kConditional},
    {kOs, "userval 8", "0", kConditional},
    {kOs, "userval 9", "0", kConditional},
    {kOs, "userval 10", "0", kConditional},
};
// Keys of the display, clock and timing options.
const KeyRow kDisplayTimingKeys[] = {
    {kOs, "SP VISIBLE", "0", kSaved},
    {kOs, "KW METER", "0", kSaved},
    {kOs, "RED FREQ ON XMIT", "1", kSaved},
    {kOs, "SMETER ONLY DISPLAY", "0", kSaved},
    {kOs, "SWL TIME", "100", kSaved},
    {kOs, "TOOLTIP", "1", kSaved},
    {kOs, "FAST POLL ALLOWED", "1", kSaved},
    {kOs, "RX320 DELAY", "40", kSaved},
    {kOs, "UTC_HOUR_CORRECTION", "5", kSaved},
    {kOs, "UTC_MINUTE_CORRECTION", "0", kSaved},
    {kOs, "READ TIMER", "10", kSaved},
    {kOs, "METER CYCLE", "50", kReadOnly},
    {kOs, "PC_UTC", "0", kSaved},
    {kOs, "POWER ONOFF", "0", kSaved, nullptr, "3", "1"},
    {kOs, "LAST BUTTON", "99", kSaved},
    {kOs, "VOLUME LOCK", "0", kSaved, nullptr, "1", "0"},
    {kOs, "VOLUME DIFF", "0", kSaved},
    {kOs, "AUTO DST", "1", kSaved},
    {kOs, "QUIET SCREEN", "0", kSaved},
    {kOs, "SCREEN TIMEOUT", "100", kSaved},
    {kOs, "METER PREF", "3", kSaved},
    {kOs, "POLLING", "1", kSaved},
    {kOs, "NOTCH FORCED OFF", "0", kSaved},
    {kOs, "QUEUE MAX", "5", kSaved},
    {kIf, "MAX COMPORT", "20", kSaved},
    {kIf, "SKIP COMPORT", "0", kSaved},
    {kPref, "LOCAL 24 HOUR", "0", kSaved},
};

bool IsNumber(const std::string& text, double& value) {
    // Without this test an empty text would pass: strtod converts nothing, leaves the end pointer
    // at the start, and the character there is already the terminator. An empty saved value would
    // then count as 0 and match a default of "0".
    if (text.empty()) return false;
    char* end = nullptr;
    // When nothing can be converted, the end pointer stays on the first character, which is not
    // the terminator in a non-empty text, so the check below refuses it. Leading blanks are
    // accepted by strtod, but trailing ones are left over and make the text a non-number.
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// Texts equal, or numbers equal in whatever form the save writes them ("15.000" and "15.000000").
bool SameValue(const std::string& a, const std::string& b) {
    double x = 0, y = 0;
    // The numeric comparison applies only if both sides are numbers. "02.00" and "2" are equal
    // this way, and the tolerance of 1e-9 is far smaller than the last of the six decimals the
    // derived reals carry, so a change in that digit is still seen.
    if (IsNumber(a, x) && IsNumber(b, y)) return std::fabs(x - y) < 1e-9;
    // Texts must match exactly, letter case and blanks included. This branch also handles the
    // "<missing>" marker: it is no number, so it can never equal a numeric default, and an absent
    // key is reported.
    return a == b;
}

// A stored value away from the default: whole numbers move by one (down, except 0 and 1, so that a
// default at the top of its range stays inside it), reals by a quarter, texts gain a letter.
std::string OtherValue(const KeyRow& row) {
    // A value given in the row wins over any derived one, so the rules below apply only to rows
    // that leave it null. The stored-value test calls this function twice per row, once to build
    // the file and once to find the expected value, so it must return the same text both times.
    if (row.value) return row.value;
    const std::string def = row.def;
    double v = 0;
    if (!IsNumber(def, v)) return def + "X";
    // The presence of a decimal point marks a real, whatever its value: "15.000" gives 15.250000
    // and "75.0" gives 75.250000, while "700" goes on to the whole-number rule.
    if (def.find('.') != std::string::npos) return strprintf("%.6f", v + 0.25);
    // Base 10 is spelled out so that a leading zero is not taken as octal: RADIO ID "017" is read
    // as 17 and stored as 16. With base 0 it would be read as 15.
    const long n = std::strtol(def.c_str(), nullptr, 10);
    // Worked through: 0 becomes 1, 1 becomes 2, 2 becomes 1, 700 becomes 699, and the -1 of F6K TX
    // DELAY becomes -2. Treating 0 and 1 apart keeps a derived value from going below zero for a
    // default of 0, and keeps a default of 1 from being switched to 0.
    return strprintf("%ld", n == 0 ? 1 : n == 1 ? 2 : n - 1);
}

// One table in the form a test parameter needs: a small struct that can be copied while the rows
// stay where they are. It does not own the rows, so the array must outlive the tests, which the
// namespace-scope tables do. The count goes with the pointer because the pointer alone no longer
// knows the array's length.
struct Catalogue {
    const char* name;
    const KeyRow* rows;
    size_t count;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter. Without it a failing test would show the struct as raw bytes. It has to stay in the
// same namespace as Catalogue to be found.
void PrintTo(const Catalogue& c, std::ostream* os) { *os << c.name; }

// Joins the application fixture, which supplies the test folder through dir, with a table as
// parameter. Each test therefore runs once per table and sees only that table's rows through
// GetParam().
class SettingsCatalogue : public testsupport::AppTest, public ::testing::WithParamInterface<Catalogue> {
  protected:
    // One complete pass from file to program state and back to file. A test that wants stored
    // values must write talvane.ini before calling this, because the loads read it and the save
    // then writes the same file. The later reads look at what was saved, not at variables in
    // memory.
    void Run() {
        GetOperAccessories();
        GetOperUserButtons();
        GetOper();
        SaveOper();
    }
    std::string Saved(const KeyRow& row) const {
        // A value longer than 4095 characters would be cut off here, which is far beyond what the
        // tables store.
        char buf[4096];
        // The marker is handed back when the key is absent, which keeps that case apart from a key
        // saved with an empty value. MEMORY2 and others have an empty default, so an empty marker
        // would make a key that was never written look correct.
        GetPrivateProfileStringA(row.section, row.key, "<missing>", buf, sizeof buf,
                                 dir.file("talvane.ini").c_str());
        return buf;
    }
};

// No settings file is written before the run, so what is saved comes from the program's own
// defaults. Mismatches are gathered in one text and compared at the end, so a single failure lists
// all the wrong keys of the table instead of only the first.
TEST_P(SettingsCatalogue, AFirstRunSavesEveryKeyAtItsDefault) {
    Run();
    std::string wrong;
    for (size_t i = 0; i < GetParam().count; ++i) {
        const KeyRow& row = GetParam().rows[i];
        const std::string got = Saved(row);
        const bool written = row.kind == kSaved;
        // The kind is looked at first, then the corrected default, then the catalogue default. TV1
        // IF is expected to be missing although it has a default, AUX T HANG CW is expected as 0
        // although its default is 500, and VOLUME is expected as plain 20.
        const std::string want = !written ? "<missing>" : row.savedDefault ? row.savedDefault : row.def;
        if (!SameValue(got, want))
            wrong +=
                strprintf("[%s] %s: want %s, saved %s\n", row.section, row.key, want.c_str(), got.c_str());
    }
    // An empty text means no row disagreed. If rows did, the failure message prints the section,
    // the key and both values of each.
    EXPECT_EQ(wrong, "");
}

// Builds a file from the whole table, runs the program's load and save over it, and looks each key
// up again. All rows of the table are stored together in one run, so a key that is loaded into or
// saved from another key's variable shows up as a wrong value, as the rows around it mostly hold
// different numbers or texts.
TEST_P(SettingsCatalogue, AStoredValueIsReadAndSavedBackUnderItsKey) {
    // One header per section: only the first occurrence of a section counts.
    std::string file;
    // The sections are the outer loop and the rows the inner one, so a table that mixes sections
    // still gives each of them a single header. A section without rows in this table just gets an
    // empty header.
    for (const char* section : {kOs, kIf, kPref}) {
        file += std::string("[") + section + "]\n";
        for (size_t i = 0; i < GetParam().count; ++i) {
            const KeyRow& row = GetParam().rows[i];
            // Read-only and transverter keys are stored as well; only the family keys are left
            // out. The section is compared as std::string so that the text decides and not the
            // address of the literal.
            if (row.kind != kConditional && std::string(row.section) == section)
                file += std::string(row.key) + "=" + OtherValue(row) + "\n";
        }
    }
    dir.write("talvane.ini", file);
    Run();
    std::string wrong;
    for (size_t i = 0; i < GetParam().count; ++i) {
        const KeyRow& row = GetParam().rows[i];
        // These keys were not put into the file above, so there is nothing to compare. Dropping
        // this line would report every family key as missing.
        if (row.kind == kConditional) continue;
        // Takes the corrected result if the row names one, otherwise the same text that went into
        // the file. For HIGH SPEED TUNING FACTOR the file holds 500 and 100 is expected; for BFO
        // the file holds 699 and 699 is expected.
        const std::string want = row.want ? row.want : OtherValue(row);
        const std::string got = Saved(row);
        if (!SameValue(got, want))
            wrong +=
                strprintf("[%s] %s: stored %s, saved %s\n", row.section, row.key, want.c_str(), got.c_str());
    }
    EXPECT_EQ(wrong, "");
}

// The row count comes from sizeof, so the second argument has to be the array itself. Given a
// pointer, the division would yield a meaningless count. The first argument also becomes the
// suffix of the test name, so it must be unique among the tables and hold only letters, digits and
// underscores.
#define CATALOGUE(name, rows) \
    Catalogue { name, rows, sizeof(rows) / sizeof(rows[0]) }
// Seven tables and two tests give fourteen runs, each named after its table. A table added above
// has to be entered here to be tested, and also in the list of the golden-file test
// EveryCatalogueKeyAtAnotherValue, which keeps its own copy.
INSTANTIATE_TEST_SUITE_P(Keys, SettingsCatalogue,
                         ::testing::Values(CATALOGUE("RadioState", kRadioStateKeys),
                                           CATALOGUE("FiltersStepsAgc", kFilterStepAgcKeys),
                                           CATALOGUE("ScanBandsTransverters", kScanBandTransverterKeys),
                                           CATALOGUE("KeyerTransmit", kKeyerTransmitKeys),
                                           CATALOGUE("NetworkLinks", kNetworkLinkKeys),
                                           CATALOGUE("Accessories", kAccessoryKeys),
                                           CATALOGUE("DisplayTiming", kDisplayTimingKeys)),
                         [](const ::testing::TestParamInfo<Catalogue>& info) { return info.param.name; });

// Corrections at the edges of their ranges: a value just inside is kept, one just outside is corrected, and
// the save writes what the run used.
class SettingsEdges : public testsupport::AppTest {};

// Complements the catalogue, which stores one value per key, with the other side of several
// limits. TRIP GAIN shows the pair: 12 falls back to 6 in the catalogue, while 9 is kept here.
// RADIO 4O3A likewise turns 3 into 1 there and keeps 2 here.
TEST_F(SettingsEdges, CorrectedKeysKeepTheirEdgeValuesAndCorrectTheRest) {
    // Each case names the key, what the file holds and what the save must leave. PC MIC GAIN
    // stored as 0 is raised to 1, while the catalogue's 200 is lowered to 127, so the two tests
    // together cover both ends of its range. AGC MODE at 0 is kept and must not be taken for an
    // unset value.
    const struct {
        const char* key;
        const char* stored;
        const char* saved;
    } cases[] = {
        {"THP", "2", "1"},         {"RADIO 4O3A", "2", "2"}, {"ROTOR 4O3A", "0", "1"},
        {"PC MIC GAIN", "0", "1"}, {"TRIP GAIN", "9", "9"},   {"AGC MODE", "0", "0"},
    };
    std::string file = std::string("[") + kOs + "]\n";
    // All cases share one file and one run, so a key may appear only once in the list. A second
    // value for the same key would need another file and another run.
    for (const auto& c : cases) file += std::string(c.key) + "=" + c.stored + "\n";
    dir.write("talvane.ini", file);
    GetOperAccessories();
    GetOperUserButtons();
    GetOper();
    SaveOper();
    for (const auto& c : cases) {
        char buf[256];
        GetPrivateProfileStringA(kOs, c.key, "<missing>", buf, sizeof buf, dir.file("talvane.ini").c_str());
        // The comparison is on the exact text, unlike SameValue, so "9" and "9.000000" would
        // differ here. The check does not stop the loop, and the key and its stored value in the
        // message tell which case failed.
        EXPECT_EQ(std::string(buf), c.saved) << c.key << " stored " << c.stored;
    }
}

// Keys kept for one radio family: read and written only for that family, so that a value stored for another
// radio survives a run with this one.
struct FamilyCase {
    // Serves as the failure text and, with its punctuation replaced, as the test name. Two cases
    // must therefore still differ after that replacement, because GoogleTest refuses duplicate
    // names within a suite.
    const char* what;
    // Sets the globals that stand for the connected radio. It runs before the loads because the
    // family decides which keys are read. The lambdas in the table capture nothing, which is what
    // lets them convert to a plain function pointer; an empty one leaves the program's starting
    // radio in place.
    void (*radio)();
    // Each line carries its own line end, since the test only puts the section header in front. An
    // empty text means the key is not stored, so the case checks either a default or a key's
    // absence.
    const char* file;  // the OPERATING STATUS lines of the stored file
    const char* key;
    // Compared as exact text, so the form of the saved number counts too. The marker "<missing>"
    // is a regular expectation here: it says that the save leaves another family's key alone.
    const char* want;             // what the save leaves under the key ("<missing>": not written)
    // Called after the loads and before the save, and may be null. It checks that the save takes
    // the current value and not the loaded one: KACH TXEQ is loaded as 6, the session sets g_txeq
    // to 9, and 9 must be saved.
    void (*session)() = nullptr;  // what the operator changed during the run
};

// Most families appear in three ways: a stored value that survives, a default written when nothing
// is stored, and a key of another family that must stay absent. The KX cases set g_k2 to the K3
// code as well and differ only in g_kx, so they show that the K3 code alone does not select the
// "K3 100" key.
const FamilyCase kFamilyCases[] = {
    {"Kachina: the equaliser is saved from TXEQ", [] { g_kachina = 1; }, "TXEQ=4\nKACH TXEQ=6\n", "KACH TXEQ",
     "6"},
    {"Kachina: KACH TXEQ replaces TXEQ", [] { g_kachina = 1; }, "TXEQ=4\nKACH TXEQ=6\n", "TXEQ", "6"},
    // The settings window's Kachina equaliser sets TXEQ, which the radio gets; the save must keep that.
    {"Kachina: a changed equaliser is saved", [] { g_kachina = 1; }, "KACH TXEQ=6\n", "KACH TXEQ", "9",
     [] { g_txeq = 9; }},
    {"no Kachina: KACH TXEQ not written", [] {}, "TXEQ=4\n", "KACH TXEQ", "<missing>"},
    {"RX-331 driven: its delay", [] { rx331dir = 1; }, "RX331 DELAY=250\n", "RX331 DELAY", "250"},
    {"no RX-331: delay not written", [] {}, "", "RX331 DELAY", "<missing>"},
    {"Omni VII over Ethernet: address", [] { g_omni7 = omni7::kEthernet; }, "RADIO IP=10.1.2.3\n", "RADIO IP",
     "10.1.2.3"},
    {"Omni VII over Ethernet: port", [] { g_omni7 = omni7::kEthernet; }, "PORT=50000\n", "PORT", "50000"},
    {"Omni VII over Ethernet: port default", [] { g_omni7 = omni7::kEthernet; }, "", "PORT", "49152"},
    {"Omni VII serial: address not written", [] { g_omni7 = omni7::kSerial; }, "", "RADIO IP", "<missing>"},
    {"Omni VII serial: port not written", [] { g_omni7 = omni7::kSerial; }, "", "PORT", "<missing>"},
    {"K3: its 100 W flag", [] { g_k2 = model::kK3; }, "K3 100=0\n", "K3 100", "0"},
    {"K3: default 1", [] { g_k2 = model::kK3; }, "", "K3 100", "1"},
    {"K3: no KX3 key", [] { g_k2 = model::kK3; }, "", "KX3 100", "<missing>"},
    {"KX3: its own key", [] { g_k2 = model::kK3, g_kx = kx::kKx3; }, "KX3 100=1\n", "KX3 100", "1"},
    {"KX3: no K3 key", [] { g_k2 = model::kK3, g_kx = kx::kKx3; }, "", "K3 100", "<missing>"},
    {"KX2: default 0", [] { g_k2 = model::kK3, g_kx = kx::kKx2; }, "", "KX2 100", "0"},
    {"KX2: no KX3 key", [] { g_k2 = model::kK3, g_kx = kx::kKx2; }, "", "KX3 100", "<missing>"},
    {"TS-590S: no 100 W flag", [] { g_k2 = model::kTs480Group, g_kenwood70 = kenwood70::kTs590S; }, "",
     "K3 100", "<missing>"},
    {"Omni VII: its antenna", [] { g_omni7 = omni7::kSerial; }, "OMNI7 ANT=2\n", "OMNI7 ANT", "2"},
    {"Omni VII: antenna default", [] { g_omni7 = omni7::kSerial; }, "", "OMNI7 ANT", "1"},
    {"Omni VII: no other antenna key", [] { g_omni7 = omni7::kSerial; }, "", "POWERSDR ANT", "<missing>"},
    {"PowerSDR: its antenna", [] { g_k2 = model::kPowerSdrGroup; }, "POWERSDR ANT=3\n", "POWERSDR ANT", "3"},
    // The K3 keeps an antenna character in it: with none stored, antenna '1'.
    {"K3: the PowerSDR antenna key", [] { g_k2 = model::kK3; }, "", "POWERSDR ANT", "49"},
    {"K3: its stored antenna", [] { g_k2 = model::kK3; }, "POWERSDR ANT=50\n", "POWERSDR ANT", "50"},
    {"TS-990S: its antenna", [] { g_k2 = model::kTs480Group, g_kenwood70 = kenwood70::kTs990S; }, "",
     "ANT 990", "12593"},
    {"TS-590S: no antenna key", [] { g_k2 = model::kTs480Group, g_kenwood70 = kenwood70::kTs590S; }, "",
     "ANT 990", "<missing>"},
    {"RX-340: start-up reads", [] { g_rx340 = rx340::kRx340; }, "GET RX340 AT START=1\n",
     "GET RX340 AT START", "1"},
    {"RX-340: local default", [] { g_rx340 = rx340::kRx340; }, "", "GET RX340 LOCAL", "0"},
    {"RX-400: no RX-340 keys", [] { g_rx340 = rx340::kRx400; }, "", "GET RX340 AT START", "<missing>"},
    {"TS-890S: user buttons", [] { g_k2 = model::kTs480Group, g_kenwood70 = kenwood70::kTs890S; }, "",
     "user 10", "Usr 10"},
    {"TS-890S: user button texts", [] { g_k2 = model::kTs480Group, g_kenwood70 = kenwood70::kTs890S; },
     "userval 3=MD3;\n", "userval 3", "MD3;"},
    {"TS-590S: no user buttons", [] { g_k2 = model::kTs480Group, g_kenwood70 = kenwood70::kTs590S; }, "",
     "user 1", "<missing>"},
    {"K2: user buttons", [] { g_k2 = model::kK2; }, "", "user 9", "User 9"},
    {"K2: its CW filter widths", [] { g_k2 = model::kK2; }, "", "K2 CW FL2", "675"},
    {"K2: its RTTY filter widths", [] { g_k2 = model::kK2; }, "", "K2 RTTY FL4", "1500"},
    {"second K2: the widths", [] { g_rx2type = rx2type::kSecondK2; }, "", "K2 CW FL1", "1200"},
    {"Ten-Tec: no K2 widths", [] {}, "", "K2 CW FL1", "<missing>"},
};

// Prints a case by its description; without it GoogleTest would show the pointers of the struct as
// bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.what; }

// Has no load-and-save helper of its own, because the test must be able to change the state
// between the loads and the save, which a single Run() would not allow.
class SettingsFamilyKeys : public testsupport::AppTest, public ::testing::WithParamInterface<FamilyCase> {};

// The order is the point of this test: select the radio, write the file, load, let the operator's
// change happen, save, and only then read the key back. Selecting the radio after the loads would
// have them read the keys of the wrong family.
TEST_P(SettingsFamilyKeys, AreReadAndWrittenOnlyForTheirRadio) {
    const FamilyCase& c = GetParam();
    c.radio();
    // The header is written even when the case stores nothing, so unlike a true first run the file
    // exists but its section is empty.
    dir.write("talvane.ini", std::string("[OPERATING STATUS]\n") + c.file);
    GetOperAccessories();
    GetOperUserButtons();
    GetOper();
    // Most cases leave the session null, and calling a null function pointer would crash the test.
    if (c.session) c.session();
    SaveOper();
    char buf[256];
    GetPrivateProfileStringA(kOs, c.key, "<missing>", buf, sizeof buf, dir.file("talvane.ini").c_str());
    EXPECT_EQ(std::string(buf), c.want) << c.what;
}

// ValuesIn turns each entry of the table into a test of its own, so a new case needs only a new
// entry. A failing family is then reported by name and does not hide the cases after it.
INSTANTIATE_TEST_SUITE_P(Radios, SettingsFamilyKeys, ::testing::ValuesIn(kFamilyCases),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) {
                             std::string name;
                             // GoogleTest allows only letters, digits and underscores in a name,
                             // so "K3: default 1" becomes "K3__default_1". The cast to unsigned
                             // char is needed because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The band memories: every band section holds the same keys; a band without a section keeps its built-in
// frequencies, mode and filter and gets these defaults.
struct BandKeyDefault {
    const char* key;
    // Compared as exact text with what the save writes, so it must be given in the saved form, "0"
    // and not "0.0".
    const char* def;
};
// These fifteen keys have the same default in each band. Frequency, OppFrequency, Mode, Filter and
// AlcSetting are left out because their starting values differ from band to band; the first-run
// test takes those from g_bandstack.
const BandKeyDefault kBandKeyDefaults[] = {
    {"FreqCorr", "0"},  {"BRange", "0"},  {"Ant", "1"},  {"Tuner Ant", "1"},  {"Power", "0"},
    {"Locut", "255"},   {"Hicut", "255"}, {"PBT", "0"},  {"AMP LIMIT", "20"}, {"AMP DRIVE", "100"},
    {"RF GAIN", "500"}, {"PREAMP", "0"},  {"ATTN", "0"}, {"NB", "0"},         {"MEFFA", "1"},
};

class BandSections : public testsupport::AppTest {
  protected:
    // Unlike the other fixtures this one does not load the user buttons, as the tests here look
    // only at band sections. A band test that stores frequencies or limits must write the file
    // before calling it.
    void Run() {
        GetOperAccessories();
        GetOper();
        SaveOper();
    }
    // Takes the section as an argument because each band has its own, named by the band's entry in
    // g_bandstack. The marker again separates an absent key from one saved empty.
    std::string Saved(const char* section, const char* key) const {
        char buf[256];
        GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof buf, dir.file("talvane.ini").c_str());
        return buf;
    }
};

// First checks by literal name that a few kinds of section are present, then goes through the
// whole band table. The literal names matter because the loop takes its section names from the
// program's own table and would follow a renamed band without complaint.
TEST_F(BandSections, AFirstRunWritesEveryBandSectionWithTheDefaults) {
    Run();
    for (const char* name :
         {"160 Meters CW", "20 Meters SSB", "60 Meters AM", "AM BrdCst", "TV2 BAND", "SCRATCH PADX"})
        EXPECT_NE(Saved(name, "Frequency"), "<missing>") << name;
    std::string wrong;
    // The expected frequencies, mode and filter are read from g_bandstack after the run, so this
    // loop checks that file and memory agree, not that the built-in numbers are right. It follows
    // NUM_BANDS, so a band added to the table is covered without a change here.
    for (int band = 0; band < NUM_BANDS; ++band) {
        const BandStackEntry& e = g_bandstack[band];
        for (const BandKeyDefault& k : kBandKeyDefaults) {
            const std::string got = Saved(e.name, k.key);
            if (got != k.def) wrong += strprintf("[%s] %s: %s\n", e.name, k.key, got.c_str());
        }
        // The built-in memory, in the file's forms: MHz "%09.6f", the mode as its character code.
        const std::pair<const char*, std::string> firsts[] = {
            {"Frequency", strprintf("%09.6f", e.vfoa)},
            {"OppFrequency", strprintf("%09.6f", e.vfob)},
            {"Mode", strprintf("%d", e.mode)},
            {"Filter", strprintf("%d", e.filter)},
            {"AlcSetting", strprintf("%d", e.tunepower)},
        };
        // Compared as text, so the number format is checked along with the value. "%09.6f" pads to
        // nine characters with six decimals: 14.2 is written as 14.200000 and 1.84 as 01.840000. A
        // reader that expects the leading zero would notice if the padding were lost.
        for (const auto& [key, want] : firsts)
            if (Saved(e.name, key) != want)
                wrong += strprintf("[%s] %s: %s\n", e.name, key, Saved(e.name, key).c_str());
    }
    EXPECT_EQ(wrong, "");
    // These two expectations are written out by hand, so they do not move along with g_bandstack
    // as those in the loop do. They pin the stored form itself: a mode is the decimal code of its
    // character, and a frequency of zero still fills nine characters.
    EXPECT_EQ(Saved("160 Meters CW", "Mode"), "51") << "CW is stored as the code of '3'";
    EXPECT_EQ(Saved("SCRATCH PADX", "OppFrequency"), "00.000000");
}

// One file exercises both sides. The 20 Meters SSB section gives each band key a valid value that
// must survive, and the other band sections each hold one value at or beyond a limit.
TEST_F(BandSections, StoredValuesComeBackAndTheirCorrectionsHold) {
    // The transverter limits stand in OPERATING STATUS because the two transverter bands below are
    // corrected from them: 430 for TV2 and 144 for TV3. Neighbouring string literals are joined by
    // the compiler, so "TV3 LOWER " and "LIMIT=144" form one key and the blank at the end of the
    // first piece must stay.
    dir.write("talvane.ini",
              "[OPERATING STATUS]\nTV2 LOWER LIMIT=430\nTV2 IF=28\nTV2 UPPER LIMIT=440\nTV3 LOWER "
              "LIMIT=144\nTV3 IF=28\n"
              "[20 Meters SSB]\nMode=50\nFrequency=14.2\nOppFrequency=14.25\nFilter=7\nAlcSetting=40\n"
              "FreqCorr=-12\nBRange=3\nAnt=2\nTuner Ant=2\nPower=77\nLocut=12\nHicut=34\nPBT=-50\n"
              "AMP LIMIT=500\nAMP DRIVE=55\nRF GAIN=123\nPREAMP=1\nATTN=2\nNB=1\nMEFFA=0\n"
              "[40 Meters CW]\nAnt=7\n"
              "[40 Meters SSB]\nAnt=5\n"
              "[80 Meters SSB]\nAnt=4\n"
              "[TV2 BAND]\nFrequency=0\n"
              "[TV3 BAND]\nFrequency=0.05\n");
    Run();
    // All twenty keys of a band section are here, in the form the save writes them: the stored
    // 14.2 returns as 14.200000. The values include a negative FreqCorr and PBT and an AMP LIMIT
    // of 500, so a dropped sign or an unexpected cap would be noticed.
    const std::pair<const char*, const char*> kept[] = {
        {"Mode", "50"},
        {"Frequency", "14.200000"},
        {"OppFrequency", "14.250000"},
        {"Filter", "7"},
        {"AlcSetting", "40"},
        {"FreqCorr", "-12"},
        {"BRange", "3"},
        {"Ant", "2"},
        {"Tuner Ant", "2"},
        {"Power", "77"},
        {"Locut", "12"},
        {"Hicut", "34"},
        {"PBT", "-50"},
        {"AMP LIMIT", "500"},
        {"AMP DRIVE", "55"},
        {"RF GAIN", "123"},
        {"PREAMP", "1"},
        {"ATTN", "2"},
        {"NB", "1"},
        {"MEFFA", "0"},
    };
    for (const auto& [key, want] : kept) EXPECT_EQ(Saved("20 Meters SSB", key), want) << key;
    // Checks the loaded entry itself and not just the text in the file: the stored 50 is the
    // character code of '2' and must arrive as MODE_LSB. The index is a fixed position in
    // g_bandstack, so inserting a band before it would make this line look at another entry.
    EXPECT_EQ(g_bandstack[13].mode, MODE_LSB);
    EXPECT_EQ(Saved("40 Meters CW", "Ant"), "1") << "an antenna outside 1 to 4 becomes 1";
    // The stored 0 is replaced by TV2 LOWER LIMIT, and the 430 from the file is written back with
    // six decimals.
    EXPECT_EQ(Saved("TV2 BAND", "Frequency"), "430.000000")
        << "an empty transverter band starts at its lower limit";
    // Together with the next line this marks the upper limit: 5 is the first antenna number
    // corrected to 1, and 4 is the last one kept.
    EXPECT_EQ(Saved("40 Meters SSB", "Ant"), "1");
    EXPECT_EQ(Saved("80 Meters SSB", "Ant"), "4");
    // 0.05 is not zero, so this case shows that the correction looks for a frequency that is too
    // small and not just for an empty one. The result is the 144 stored as TV3 LOWER LIMIT.
    EXPECT_EQ(Saved("TV3 BAND", "Frequency"), "144.000000") << "below 0.1 MHz: the transverter's lower limit";
}
// The saved file as a whole, kept as golden files: a change to how any key is loaded or saved shows as a
// diff. Each run in its own process, as the program starts.
class SavedFiles : public testsupport::AppTest {
  protected:
    // Runs one load and save and compares the whole file with the golden text. The match is exact,
    // so the order of the keys and the way numbers are written count here, which the catalogue
    // tests overlook when they compare 15.000 and 15.000000 as equal.
    void Check(const char* golden, const std::string& stored) {
        // An empty text means that no file is created at all, which is how a first run differs
        // from a run with an empty file.
        if (!stored.empty()) dir.write("talvane.ini", stored);
        GetOperAccessories();
        GetOperUserButtons();
        GetOper();
        SaveOper();
        const std::string saved = dir.read("talvane.ini");
        EXPECT_EQ(saved, testsupport::Golden(golden, saved));
    }
};

TEST_F(SavedFiles, AFirstRunWithNoFile) { Check("core/golden/saved_default.ini", ""); }

// Puts the rows of all tables into one file, whereas the catalogue test runs them table by table.
// Values from different tables therefore act on each other here, and the golden file records the
// outcome as it is, with no expectation per key.
TEST_F(SavedFiles, EveryCatalogueKeyAtAnotherValue) {
    // This list must be kept in step with the instantiation of SettingsCatalogue. A table left out
    // here would still pass its own tests, but its keys would stand at their defaults in the
    // golden file.
    const Catalogue all[] = {CATALOGUE("RadioState", kRadioStateKeys),
                             CATALOGUE("FiltersStepsAgc", kFilterStepAgcKeys),
                             CATALOGUE("ScanBandsTransverters", kScanBandTransverterKeys),
                             CATALOGUE("KeyerTransmit", kKeyerTransmitKeys),
                             CATALOGUE("NetworkLinks", kNetworkLinkKeys),
                             CATALOGUE("Accessories", kAccessoryKeys),
                             CATALOGUE("DisplayTiming", kDisplayTimingKeys)};
    std::string full;
    // The section loop is outside the loop over the tables, so that each section has one header
    // however many tables contribute to it. The other way round, headers would repeat and the rows
    // under a repeated one would be ignored.
    for (const char* section : {kOs, kIf, kPref}) {
        full += std::string("[") + section + "]\n";
        for (const Catalogue& c : all)
            for (size_t i = 0; i < c.count; ++i)
                if (c.rows[i].kind != kConditional && std::string(c.rows[i].section) == section)
                    full += std::string(c.rows[i].key) + "=" + OtherValue(c.rows[i]) + "\n";
    }
    Check("core/golden/saved_full.ini", full);
}

// The KENWOOD line is the only stored input, and no global is set by the test. Unlike the family
// cases, which assign the radio's globals directly, this run has to get its radio from the file
// during the load.
TEST_F(SavedFiles, AFlex6000sFirstRun) {
    Check("core/golden/saved_flex6000.ini", "[OPERATING STATUS]\nKENWOOD=26\n");
}
}  // namespace
