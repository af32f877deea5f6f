// The keys read while the main window is built, each at a value of its form away from its default: the
// start's reads put the value where the program keeps it, and the exit save writes that value back under the
// same key. Keys, defaults and values are typed here, apart from the program's tables, so a key spelled
// differently where it is read, a default that moved, or a value read into the wrong place fails here.
//
// The chain run by the device start-up reads an empty file, so the save writes every value the program
// holds: what the file shows afterwards came from the program's variables, not from the file read at start.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "frame/settings/load_chain.h"
#include "platform/profile.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {
// The section names are shared by the tables below, so a misspelt one cannot slip into a single
// row.
constexpr const char* kOs = "OPERATING STATUS";
constexpr const char* kIf = "INTERFACE";
constexpr const char* kPref = "PREFERENCE";
constexpr const char* kRw = "RADIO WINDOW";
constexpr const char* kSp = "SPECIAL";

// One settings key with the texts expected for it. The pointers own nothing: they refer to
// literals or to the constant strings below, which live as long as the program. Tables that have
// no use for the default leave it empty.
struct KeyCase {
    const char* section;
    const char* key;
    const char* def;    // what a start without the key saves
    const char* value;  // stored, and saved back as it stands
};

// Makes a text of exactly n letters, starting again after 26: Letters(28) is A to Z followed by
// AB. Because neighbouring letters differ, a text cut or shifted by one character shows.
std::string Letters(size_t n, char first = 'A') {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
    return s;
}

// The prefix has 18 characters, and 18 + 237 = 255.
const std::string kPort = "/dev/serial/by-id/" + Letters(237);  // 255 characters, the longest port name
// The number in each of these names is a buffer size, and the text is one shorter to leave room
// for the terminator: 63 letters for 64. Such a text must come back whole, while the corrected
// cases further down store longer ones and see them cut at this same length.
const std::string kText64 = Letters(63);
const std::string kText32 = Letters(31, 'a');
const std::string kText20 = Letters(19);
const std::string kText40 = Letters(39, 'a');

// Keys that no radio choice or other key changes.
const std::vector<KeyCase>& PlainKeys() {
    // Built at the first call. Many of the whole numbers count inwards from both ends of the int
    // range (WRTC 2147483646, DAX -2147483647, RXB NOT A 2147483645), so they differ from each
    // other. A value read into the variable of another key then shows up as a wrong number, and a
    // narrower type on the way would lose it. Where a key has a limited range, the value stays
    // within it, as DWELL2 with 990. A new row needs a value that differs from its default, or the
    // test of stored values would pass without the key being read.
    static const std::vector<KeyCase> keys = {
        {kSp, "TRACE", "3", "2147483647"},
        {kSp, "TRAP", "0", "-2147483648"},
        {kRw, "Micro Font", "14", "200"},
        {kRw, "Settings Micro Font", "14", "1"},
        {kRw, "Small Font", "16", "199"},
        {kRw, "Settings Small Font", "16", "2"},
        {kRw, "CW Small Font", "14", "200"},
        {kRw, "CW Font", "17", "1"},
        {kRw, "CALL SIZE", "27", "200"},
        {kRw, "DFB SIZE", "20", "1"},
        // The colours, by name.
        {kRw, "BUTTON TEXT COLOR", "BLACK", "WHITE"},
        {kRw, "CW TEXT COLOR", "YELLOW", "LO RED"},
        {kRw, "VFOA TEXT COLOR", "YELLOW", "GRAY"},
        {kRw, "CW BACKGROUND COLOR", "BLACK", "PURPLE"},
        {kRw, "VK BACKGROUND COLOR", "WHITE", "LO GREEN"},
        {kRw, "SETTINGS BACKGROUND COLOR", "YELLOW", "LO BLUE"},
        {kRw, "RADIO BACKGROUND COLOR", "LO CYAN", "CYAN"},
        {kRw, "SPMEM BACKGROUND COLOR", "BLUE", "LO YELLOW"},
        {kRw, "UTC TIME COLOR", "CYAN", "RED"},
        {kRw, "CENTER BACK COLOR", "WHITE", "GREEN"},
        {kRw, "LEFT RIGHT BACK COLOR", "WHITE", "BLUE"},
        {kRw, "LOC TIME COLOR", "GREEN", "LO PURPLE"},
        {kRw, "CALL COLOR", "BLACK", "YELLOW"},
        {kRw, "BUTTON SELECTED TEXT COLOR", "BLUE", "BLACK"},
        {kRw, "SPECIAL BUTTON SELECTED TEXT COLOR", "RED", "LO CYAN"},
        // The layout factors, within a quarter to four, written with two decimals.
        {kRw, "SCALEX", "1.40", "4.00"},
        {kRw, "SETTINGS SCALEX", "1.40", "0.25"},
        {kRw, "SCALEY", "1.40", "1.70"},
        {kRw, "SETTINGS SCALEY", "1.40", "3.99"},
        {kRw, "CW SCALEX", "1.00", "0.26"},
        {kRw, "CW SCALEY", "1.00", "1.05"},
        // The parts of the two user colours, at the ends of 0..255.
        {kRw, "COLOR1 RED", "10", "0"},
        {kRw, "COLOR2 RED", "10", "255"},
        {kRw, "COLOR1 GREEN", "10", "254"},
        {kRw, "COLOR2 GREEN", "10", "1"},
        {kRw, "COLOR1 BLUE", "10", "255"},
        {kRw, "COLOR2 BLUE", "10", "0"},
        // The THP amplifier limits, in MHz as the save writes them.
        {kIf, "THP1 AMP LO LIMIT", "0.000000", "-1.500000"},
        {kIf, "THP1 AMP HI LIMIT", "0.000000", "54.000000"},
        {kIf, "THP5 AMP LO LIMIT", "0.000000", "1234567.125000"},
        {kIf, "THP8 AMP HI LIMIT", "0.000000", "0.000001"},
        // The broadcast-band names: nine characters at most.
        {kOs, "caption 0", "60", "ABCDEFGHI"},
        {kOs, "caption 10", "M W", "a=b"},
        {kOs, "caption 11", "SWL", "FT8"},
        {kOs, "WRTC", "0", "2147483646"},
        {kOs, "DAX", "0", "-2147483647"},
        {kOs, "VFOA PAN INDEX", "0", "7"},
        {kOs, "RXB NOT A", "0", "2147483645"},
        {kOs, "EK070", "0", "-2147483646"},
        {kOs, "1 RADIO SO2R", "0", "2147483644"},
        {kOs, "EXPERT USE TCI", "0", "-2147483645"},
        {kOs, "TWO PANS PER BAND", "0", "2147483643"},
        {kOs, "PARTNER BAND", "0", "-2147483644"},
        {kOs, "NO SCREEN CHECK", "1", "0"},
        {kOs, "TOPMOST", "0", "2147483642"},
        {kOs, "F6K CHOOSER", "0", "-2147483643"},
        {kOs, "F6K FIRST GUI", "0", "2147483641"},
        {kOs, "VARIABLE FREQUENCY SCALE", "0", "-2147483642"},
        {kOs, "USING K3 IF", "0", "2147483640"},
        {kOs, "RADIO SWAP ALLOWED", "0", "-2147483641"},
        {kOs, "TVN OUT RTTY MODE IS BUTTON TEXT", "0", "2147483639"},
        {kOs, "FSK MARK", "0", "-2147483640"},
        {kOs, "AUTO MEM SELECT", "0", "2147483638"},
        {kOs, "T-X AMP TUNE PULSE", "0", "-2147483639"},
        {kOs, "AMP TUNE POWER ONLY", "0", "2147483637"},
        {kOs, "K3 MAIN PRE2 ALLOWED", "0", "-2147483638"},
        {kOs, "K3 SUB PRE2 ALLOWED", "0", "2147483636"},
        {kOs, "K3S", "0", "-2147483637"},
        {kOs, "KACHINA RECEIVE ANTENNA", "0", "3"},
        {kOs, "KACHINA XMIT ANTENNA", "0", "2"},
        {kOs, "LDG SWR", "0", "2147483635"},
        {kOs, "WAVENODE", "0", "-2147483636"},
        {kOs, "M2 ROTOR", "0", "2147483634"},
        {kOs, "RECEIVE ONLY", "0", "-2147483635"},
        {kOs, "MULTI CLIENT", "0", "2147483633"},
        {kOs, "USE LINE FOR SPEAKER", "0", "-2147483634"},
        {kOs, "BIG SWEEP", "0", "2147483632"},
        {kOs, "SM RECORD", "0", "-2147483633"},
        {kOs, "LPPAN DIRECT", "0", "2147483631"},
        {kOs, "TRX PAN", "0", "-2147483632"},
        {kOs, "NAP3", "0", "2147483630"},
        {kOs, "FM CTS", "0", "-2147483631"},
        {kOs, "60 METERS CONSTANT", "0", "2147483629"},
        {kOs, "K2 DSP", "0", "-2147483630"},
        {kOs, "SWEEP MAX HOLD", "0", "2147483628"},
        {kOs, "TUNE TXLOOP OFF", "0", "-2147483629"},
        {kOs, "NO USER4 RELAY", "0", "2147483627"},
        {kOs, "K1EL KEYER", "0", "-2147483628"},
        {kOs, "TCI SPOTTING", "0", "2147483626"},
        {kOs, "CMD MICRO VERSION", "0", "-2147483627"},
        {kOs, "HF AUTO", "0", "2147483625"},
        {kOs, "NEWJUP", "0", "-2147483626"},
        {kOs, "F6K MODEL", "6300", "6700"},
        {kOs, "INTERNAL TUNER POWER", "140", "2147483624"},
        {kOs, "CW RISE FALL", "2", "-2147483625"},
        {kOs, "REMEMBER BAND POWER", "1", "0"},
        {kOs, "DIRECT ENTRY ALLOWED", "1", "0"},
        {kOs, "INTERNAL TUNER", "0", "4"},
        {kOs, "TUNER ANTENNA", "1", "2"},
        {kOs, "FLEX RECEIVE ANTENNA", "4", "3"},
        {kOs, "SWEEP INTEGRATE", "4", "2147483623"},
        {kOs, "SWEEP DYNAMIC", "5", "-2147483624"},
        {kOs, "WAVE SENSOR", "1", "2"},
        {kOs, "ROTOR POLL", "1", "0"},
        {kOs, "AUTO LOGON", "0", "2147483622"},
        {kOs, "SOCK TIMEOUT", "20000", "2147483621"},
        {kOs, "ROTOR LOW LIMIT", "0", "-2147483623"},
        {kOs, "ROTOR HIGH LIMIT", "359", "2147483620"},
        {kOs, "YAESU BREAK IN", "1", "0"},
        {kOs, "SMETER FILE", "", kText64.c_str()},
        {kOs, "SHOW SM", "1", "0"},
        {kOs, "60 METER LOCUT", "300", "-2147483622"},
        {kOs, "60 METER FILTER", "17", "2147483619"},
        {kOs, "GRIFFIN POWERMATE", "1", "0"},
        {kOs, "SELECTION", "100", "3"},
        {kOs, "FOREIGN LICENSE NAME", "Foreign", kText20.c_str()},
        {kOs, "FOREIGN LICENSE NAME 2", "Foreign2", "X"},
        {kOs, "FOREIGN LICENSE NAME 3", "Foreign3", ""},
        {kOs, "FOREIGN LICENSE NAME 4", "Foreign4", kText20.c_str()},
        {kOs, "FOREIGN LICENSE POWER", "1500", "2147483618"},
        {kOs, "FOREIGN LICENSE POWER 2", "1500", "-2147483621"},
        {kOs, "FOREIGN LICENSE POWER 3", "1500", "0"},
        {kOs, "FOREIGN LICENSE POWER 4", "1500", "100"},
        {kOs, "CW FILE NAME", "", kText32.c_str()},
        {kIf, "COMPORT", "COM0", kPort.c_str()},
        {kIf, "STEPPIR BAUD", "57600", "2147483617"},
        {kIf, "SAINSMART RELAY", "0", "-2147483620"},
        {kIf, "PW1 BAUD", "9600", "2147483616"},
        {kOs, "JUP START", "0", "2147483615"},
        {kOs, "OMNI7 START", "0", "-2147483619"},
        // With no radio chosen the console kind is the first one, which starts from the radio's state.
        {kOs, "FLEX START", "1", "0"},
        {kOs, "OLD SPEECH", "0", "2147483614"},
        {kOs, "TS 480 ANI INPUT", "0", "-2147483618"},
        {kOs, "CALL WINDOW", "0", "2147483613"},
        {kOs, "Touch Screen", "0", "-2147483617"},
        {kOs, "PGXL AUTO TEMP", "0", "2147483612"},
        {kOs, "USING PGXL AMP", "0", "-2147483616"},
        {kOs, "MEMTUNE ONLY", "0", "2147483611"},
        {kOs, "PCCW", "0", "-2147483615"},
        {kOs, "FREQ ONLY", "0", "2147483610"},
        {kOs, "EXTENDED SETTLE", "0", "-2147483614"},
        {kOs, "ACOM USE VFOB", "0", "2147483609"},
        {kOs, "DENKOVI USE VFOB", "0", "-2147483613"},
        {kOs, "AUTO SWAP AB ASN", "0", "2147483608"},
        {kOs, "IGNORE SPLIT", "0", "-2147483612"},
        {kOs, "EARLY TS590", "0", "2147483607"},
        {kOs, "RX330B", "0", "-2147483611"},
        {kOs, "AMP THP", "0", "2147483606"},
        {kOs, "VORBUND TUNER THP", "0", "-2147483610"},
        {kOs, "OTRSP THP", "0", "2147483605"},
        {kOs, "SPECIAL WEIGHT", "0", "-2147483609"},
        {kOs, "HIRES", "0", "2147483604"},
        {kOs, "MAIN TUNING KNOB", "0", "2"},
        {kOs, "AUTO TUNE", "0", "2147483603"},
        {kOs, "MD6 TUNE", "0", "-2147483608"},
        {kOs, "RESUME", "0", "2147483602"},
        {kOs, "STEPPIR", "0", "-2147483607"},
        {kOs, "STEPPIR KENWOOD", "0", "2147483601"},
        {kOs, "AMP TUNE RESTORE POWER", "0", "-2147483606"},
        {kOs, "SKIP O7 POLL", "0", "2147483600"},
        {kOs, "O7 ETHERNET POLL", "0", "-2147483605"},
        {kOs, "PERSEUS PAN", "0", "2147483599"},
        {kOs, "THP POLL", "0", "-2147483604"},
        {kOs, "HDSDR IF", "0", "2147483598"},
        {kOs, "SO2R EXPERT SPLIT", "0", "-2147483603"},
        {kOs, "N1MM RADIO", "0", "2147483597"},
        {kOs, "AMPTUNE DISABLE KEYING LOOP", "0", "-2147483602"},
        {kOs, "RTTY FSK", "0", "2147483596"},
        {kOs, "STEPPIR LOW LIMIT", "1.800000", "-0.125000"},
        {kOs, "STEPPIR HIGH LIMIT", "54.000000", "1234567.500000"},
        // No address is assumed for a server, a partner or a radio found on the network: the link stays
        // off until the operator sets one.
        {kOs, "TCP RADIO IP", "", kText64.c_str()},
        {kOs, "WRTC PARTNER VEXA IP", "", "10.1.2.3"},
        {kOs, "THETIS RADIO IP", "127.0.0.1", kText64.c_str()},
        {kOs, "F6K RADIO IP", "", "192.168.7.8"},
        {kOs, "PGXL RADIO IP", "", kText64.c_str()},
        {kOs, "F6K RADIO SERIAL", "", kText32.c_str()},
        {kOs, "B26 IP", "", "::1"},
        {kOs, "MULTI PASSWORD", "", kText64.c_str()},
        {kOs, "TCP PORT", "17152", "2147483595"},
        {kOs, "K4 PORT", "9200", "-2147483601"},
        {kOs, "THETIS PORT", "13013", "1"},
        {kOs, "TCI PORT", "40001", "65535"},
        {kOs, "KPA1500 PORT", "1500", "2147483594"},
        {kOs, "MY WRTC PORT", "11152", "-2147483600"},
        {kOs, "PARTNER WRTC PORT", "11152", "11153"},
        {kOs, "B26 PORT", "12060", "2147483593"},
        {kOs, "B26 S MODEL", "0", "-2147483599"},
        {kOs, "KPA1500", "0", "2147483592"},
        {kOs, "KACHINA FAST AGC", "10", "-2147483598"},
        {kOs, "KACHINA MED AGC", "128", "2147483591"},
        {kOs, "KACHINA SLOW AGC", "245", "-2147483597"},
        {kOs, "AMP DRIVE FACTOR", "100", "2147483590"},
        {kOs, "YAESU 101D RX A3", "1", "0"},
        {kOs, "HERMES MASTER VOLUME", "40", "-2147483596"},
        {kOs, "RF GAIN VFOB", "0", "255"},
        {kOs, "VOX STATE", "0", "2147483589"},
        {kOs, "FAST TUNING MULT", "100", "2147483588"},
        {kOs, "PEAK COUNT", "20", "-2147483595"},
        {kOs, "SSB LOW CUT", "200", "1000"},
        {kOs, "STATION SORT", "1", "-2147483594"},
        {kOs, "DWELL2", "20", "990"},
        {kOs, "SWEEP DELAY", "10", "500"},
        {kOs, "RIT DELAY", "300", "2147483587"},
        {kOs, "GROUND ANTS", "1", "0"},
        {kOs, "MAX PAN WIDTH", "96", "2147483586"},
        {kOs, "MODE OLD WAY", "1", "0"},
        {kOs, "POD RIT DIVISOR", "1", "2147483585"},
        {kOs, "N1MM PORT", "13060", "-2147483593"},
        {kOs, "SOCKHUB RECEIVE PORT", "27200", "2147483584"},
        {kOs, "SOCKHUB SEND PORT", "27100", "-2147483592"},
        {kOs, "SOCKHUB IP", "127.0.0.1", kText40.c_str()},
        {kOs, "FLEX UPDATE BAND", "1", "0"},
        {kOs, "MOUSE WHEEL", "4", "2147483583"},
        {kOs, "K1EL F1", "1", "4"},
        {kOs, "K1EL F2", "2", "3"},
        {kOs, "K1EL F3", "3", "2"},
        {kOs, "K1EL F4", "4", "1"},
        {kOs, "K1EL SWITCHPOINT", "50", "-2147483591"},
        {kOs, "K2 DSP SELECTED", "0", "1"},
        {kOs, "K2 DSP FILTER", "1", "4"},
        {kOs, "K2 DSP ANOTCH", "0", "2"},
        {kOs, "K2 DSP NR SELECTED", "0", "5"},
        {kOs, "K2 DSP NR", "1", "3"},
        {kOs, "CWLEFT", "0", "-2147483590"},
        {kOs, "CWTOP", "0", "2147483582"},
        {kOs, "CWLEFT POPOUT", "0", "-1"},
        {kOs, "CWTOP POPOUT", "0", "1"},
        {kOs, "SSB VISIBLE", "0", "6"},
        {kOs, "WAVE VISIBLE", "1", "0"},
        {kOs, "AMP VISIBLE", "1", "0"},
    };
    // The table is returned by reference and not copied; both plain tests use the same rows, one
    // comparing the defaults and the other the values.
    return keys;
}

// Keys read or kept only for some radios and devices, each group with the keys that choose them.
struct Group {
    // Used for the failure trace only. It contains spaces, which a test name may not, so the tests
    // themselves are numbered by group.
    const char* name;
    // The group's default test stores just these keys, and its value test stores them together
    // with the keys below.
    std::vector<KeyCase> choice;  // the keys that choose the radio or the devices (`value` stored)
    std::vector<KeyCase> keys;
};

// The groups also keep apart keys that change one another. TMATE2 switches the FlexControl off, so
// it sits in another group than Flex Knob; RADIO SERVER clears OPERATOR CLIENT, so these two are
// separated as well. Before a key is moved between groups or into the plain table, the corrected
// cases below show which keys it affects.
const std::vector<Group>& ChosenKeys() {
    // The last group has no choosing keys because its own keys do the choosing. Its default test
    // therefore starts from an empty file, and its value test stores the five keys alone.
    static const std::vector<Group> groups = {
        {"K2 with an Alinco receiver and an emulation port",
         {{kOs, "K2", "", "1"}, {kIf, "ALINCO 2 COMPORT", "", "COM7"}, {kIf, "ZIN COMPORT", "", "COM8"}},
         {
             {kOs, "K2 CW FL1", "1200", "2147483581"},
             {kOs, "K2 CW FL2", "675", "-2147483589"},
             {kOs, "K2 CW FL3", "375", "100"},
             {kOs, "K2 CW FL4", "300", "200"},
             {kOs, "K2 SSB FL1", "2250", "2100"},
             {kOs, "K2 SSB FL2", "1800", "-1"},
             {kOs, "K2 SSB FL3", "1650", "2147483580"},
             {kOs, "K2 SSB FL4", "1500", "1400"},
             {kOs, "K2 RTTY FL1", "2250", "500"},
             {kOs, "K2 RTTY FL2", "1800", "2147483579"},
             {kOs, "K2 RTTY FL3", "1650", "-2147483588"},
             {kOs, "K2 RTTY FL4", "1500", "250"},
             // Both are saved as whether the device variant is in use.
             {kIf, "USING ALINCO DJ-X11", "0", "1"},
             {kOs, "SMETER LITE", "0", "1"},
             {kOs, "TMATE2", "0", "2147483577"},
         }},
        {"PowerSDR console",
         {{kOs, "KENWOOD", "", "11"}},
         {
             {kPref, "HERMES", "0", "1"},
             {kOs, "POWERSDR", "0", "2147483576"},
             {kIf, "RADIO SERVER", "0", "-2147483586"},
             {kOs, "CMD MICRO", "0", "2147483575"},
         }},
        {"Talvane with a FlexControl knob, as an operator client",
         {},
         {
             {kOs, "TALVANE", "0", "2147483574"},
             {kOs, "Flex Knob", "0", "-2147483585"},
             {kOs, "Flex Knob Com", "0", "2147483573"},
             {kIf, "OPERATOR CLIENT", "0", "-2147483584"},
             {kIf, "RX330", "0", "1"},
         }},
    };
    // The tests reach a group by its position, so the Range in the instantiation below has to
    // cover as many entries as this table holds.
    return groups;
}

// A settings file holding the keys at their values, one block per section.
std::string FileOf(const std::vector<KeyCase>& keys) {
    // Remembers the sections in the order they first appear, which the map would lose by sorting
    // them by name.
    std::vector<std::string> order;
    std::map<std::string, std::string> lines;
    for (const KeyCase& k : keys) {
        // This test has to come before the next line, because indexing the map creates the entry
        // and the section would then never be added to the order.
        if (!lines.count(k.section)) order.push_back(k.section);
        // The value is written as it stands, with no quoting or trimming, so an empty value gives
        // a line that ends in "=".
        lines[k.section] += std::string(k.key) + "=" + k.value + "\n";
    }
    std::string file;
    for (const std::string& section : order) file += "[" + section + "]\n" + lines[section];
    return file;
}

// Takes its first list by value, so the shared table it comes from is not changed when the second
// list is appended. The choosing keys end up in front of the keys that depend on them.
std::vector<KeyCase> Both(std::vector<KeyCase> a, const std::vector<KeyCase>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shared by the plain, grouped and corrected tests. StartAndSave runs a full start and exit save,
// Saved reads one key of the file this leaves, and Drift compares a whole table with it.
class CreationKeyRows : public testsupport::AppTest {
  protected:
    // Reads `ini` the way the start does, then runs the device start-up's chain on an empty file and the exit
    // save: the file then holds what the program's variables held.
    void StartAndSave(const std::string& ini) {
        dir.write("talvane.ini", ini);
        // The readers get the path from SettingsPath, which has to lead to the talvane.ini written
        // just above.
        const std::string path = SettingsPath(dir.path());
        // This read and the five that follow stand for the stages of building the main window.
        // Their order matters where one key overrules another, as with TMATE2 and the FlexControl.
        // A new stage of the start belongs here too, or its keys will be saved with their
        // defaults.
        ReadMainWindowConstructorSettings(path);
        // The accessory settings are read through this callback, at the point within the creation
        // read where ReadSettingsAtCreate calls it.
        ReadSettingsAtCreate(path, [] { GetOperAccessories(); });
        ReadSettingsAfterFrontPanel(path);
        ReadSettingsAfterSettingsWindow(path);
        ReadCwPanelPositions(path);
        ReadPanelVisibility(path);
        // Must come after the last of the reads above and before GetOper. From here on the stored
        // text is gone.
        dir.write("talvane.ini", "");
        // This chain finds none of the plain keys in the file. The test of stored values passes
        // only if it leaves alone what the earlier reads have set, so a key read a second time
        // here and put back to its default is caught.
        GetOper();
        SaveOper();
    }
    // Reads one key from the file as it is now, so it is meaningful only after the save.
    std::string Saved(const char* section, const char* key) {
        char buf[1024];
        // The fallback text tells a key that was not written from one written empty; SMETER FILE,
        // for instance, is expected as an empty text by default. The buffer is well above the
        // longest stored text of 255 characters.
        GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof buf, dir.file("talvane.ini").c_str());
        return buf;
    }
    // Every key of `keys` whose saved text is not the expected one, with both texts.
    std::string Drift(const std::vector<KeyCase>& keys, bool values) {
        // Collects all mismatches instead of stopping at the first, so one run names each key that
        // moved.
        std::string drift;
        for (const KeyCase& k : keys) {
            // The flag picks the side of the row: true compares with the stored value, false with
            // the default.
            const std::string want = values ? k.value : k.def;
            const std::string got = Saved(k.section, k.key);
            // Texts are compared, not numbers, so the form counts as well: a scale saved as "4"
            // instead of "4.00" is a mismatch.
            if (got != want)
                drift += std::string("[") + k.section + "] " + k.key + ": " + want + " -> " + got + "\n";
        }
        // An empty result means that the whole table agrees. The tests compare it with "", so a
        // failure prints the list, with lines such as "[SPECIAL] TRACE: 3 -> 4".
        return drift;
    }
};

// Starts from an empty file, so each saved text comes from a default in the program. This also
// fixes the written form of a default, such as 1.40 for SCALEX and 54.000000 for STEPPIR HIGH
// LIMIT.
TEST_F(CreationKeyRows, AStartWithoutTheKeysSavesEachKeysDefault) {
    StartAndSave("");
    EXPECT_EQ(Drift(PlainKeys(), false), "");
}

TEST_F(CreationKeyRows, EachKeysValueReachesTheProgramAndIsSavedBack) {
    // All plain keys are stored in one file. That works only while none of them changes another; a
    // key that does belongs in a group or in the corrected cases.
    StartAndSave(FileOf(PlainKeys()));
    EXPECT_EQ(Drift(PlainKeys(), true), "");
}

// Options that are read and never written: the program takes the stored value, and the save neither writes
// them into a new file nor changes the stored text.
TEST_F(CreationKeyRows, ReadOnlyOptionsAreTakenAndNeverWritten) {
    // The stored values differ from one another, apart from their sign or size too, so each global
    // checked below can have got its value from its own key only.
    const std::string stored =
        "[SPECIAL]\nTEST=5\nKX3 TEST=-6\n[PREFERENCE]\nVEXA=7\nPPEMU=3\nVL1000=2147483647\n"
        "[RADIO WINDOW]\nFIXED LOCATION=" +
        Letters(50) + "\n";
    StartAndSave(stored);
    // Of the 50 stored letters 39 remain, A to Z and A to M, since the fortieth place holds the
    // terminator.
    EXPECT_EQ(g_radiowindowfixedlocation, Letters(39)) << "read through a buffer of 40";
    EXPECT_EQ(g_testmode, 5);
    // Nothing in the stored text sets this directly; it is a side effect of TEST being nonzero.
    EXPECT_EQ(g_radioanswered, 1) << "test mode counts the radio as answering";
    EXPECT_EQ(g_kx3test, -6);
    EXPECT_EQ(g_vexa, 7);
    EXPECT_EQ(g_ppemu, 3);
    EXPECT_EQ(g_vl1000, 2147483647);
    // StartAndSave emptied the file before the save, so a key found here would have been written
    // by the save itself.
    for (const auto& [section, key] :
         {std::pair{kSp, "TEST"}, std::pair{kSp, "KX3 TEST"}, std::pair{kPref, "VEXA"},
          std::pair{kPref, "PPEMU"}, std::pair{kPref, "VL1000"}, std::pair{kRw, "FIXED LOCATION"}})
        EXPECT_EQ(Saved(section, key), "<missing>") << key;
}

// StartAndSave cannot be used here because it empties the file, and this test is about text that
// is already in it. The file stays in place while the reads, GetOper and the save run over it.
TEST_F(CreationKeyRows, ReadOnlyOptionsKeepTheirStoredText) {
    // The values are written in forms that a number would not keep: leading blanks and a zero, a
    // trailing blank, and a letter. Had the save written TEST back from its variable, "  05" would
    // have become "5".
    dir.write("talvane.ini", "[SPECIAL]\nTEST=  05\n[PREFERENCE]\nVEXA=7 \nVL1000=x\n");
    const std::string path = SettingsPath(dir.path());
    ReadMainWindowConstructorSettings(path);
    ReadSettingsAtCreate(path, [] { GetOperAccessories(); });
    GetOper();
    SaveOper();
    const std::string ini = dir.read("talvane.ini");
    // The newline is part of each search, so the trailing blank after VEXA=7 has to survive too.
    for (const char* line : {"TEST=  05\n", "VEXA=7 \n", "VL1000=x\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;
    // A read-only key that was not in the file must not be added to it either.
    EXPECT_EQ(ini.find("PPEMU"), std::string::npos);
}

// The parameter is a position in ChosenKeys, not the group itself.
class CreationKeyRowsOfSomeRadios : public CreationKeyRows, public ::testing::WithParamInterface<size_t> {};

TEST_P(CreationKeyRowsOfSomeRadios, StartFromTheirDefaults) {
    const Group& g = ChosenKeys()[GetParam()];
    SCOPED_TRACE(g.name);
    // Only the choosing keys are stored, so the radio or device is in use while the keys under
    // test are missing and fall back to their defaults.
    StartAndSave(FileOf(g.choice));
    EXPECT_EQ(Drift(g.keys, false), "");
}

TEST_P(CreationKeyRowsOfSomeRadios, KeepTheirValues) {
    const Group& g = ChosenKeys()[GetParam()];
    SCOPED_TRACE(g.name);
    // The choice has to be in the same file: without it these keys are not read or not kept, and
    // the save would show something other than the stored values.
    StartAndSave(FileOf(Both(g.choice, g.keys)));
    EXPECT_EQ(Drift(g.keys, true), "");
}

// Range leaves out its end, so this runs groups 0, 1 and 2. A fourth group would be skipped
// silently unless the end is raised with it.
INSTANTIATE_TEST_SUITE_P(Groups, CreationKeyRowsOfSomeRadios, ::testing::Range<size_t>(0, 3));

// Values the start corrects as it reads them: the program uses, and the save writes, the corrected value.
struct Corrected {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // be unique in the table.
    const char* name;
    // Both lists leave the default column empty, as these tests do not read it.
    std::vector<KeyCase> stored;  // `value` stored
    std::vector<KeyCase> saved;   // `value` saved
};

// Shows the ways a value is corrected. Some fall back to the default: font size 201 gives 14 for
// Micro Font's settings twin. Some are raised to a minimum: FAST TUNING MULT -3 gives 1. Others
// are overruled by another key: with KENWOOD 3 a SWEEP DELAY of 20 becomes 100. The replacement is
// not the default in each case: DWELL2 is 20 when missing but 2 when out of range, and RF GAIN
// VFOB 256 gives 0.
const std::vector<Corrected>& CorrectedKeys() {
    // The limits are tested one step outside, such as 1001 for SSB LOW CUT, 991 for DWELL2 and 501
    // for SWEEP DELAY, while the plain table stores 1000, 990 and 500 and expects them back.
    // Together they pin the exact bound. A text that is no number counts as 0 before the range is
    // applied, so COLOR1 BLUE "blue" is saved as 0, which is within 0 to 255, while CW SCALEX "x"
    // falls below a quarter and gives 1.00.
    static const std::vector<Corrected> cases = {
        {"FontSizesOutside1To200TakeTheDefault",
         {{kRw, "Micro Font", "", "0"},
          {kRw, "Settings Micro Font", "", "201"},
          {kRw, "Small Font", "", "-16"},
          {kRw, "Settings Small Font", "", "2147483647"},
          {kRw, "CW Small Font", "", "0"},
          {kRw, "CW Font", "", "300"},
          {kRw, "CALL SIZE", "", "0"},
          {kRw, "DFB SIZE", "", "201"}},
         {{kRw, "Micro Font", "", "14"},
          {kRw, "Settings Micro Font", "", "14"},
          {kRw, "Small Font", "", "16"},
          {kRw, "Settings Small Font", "", "16"},
          {kRw, "CW Small Font", "", "14"},
          {kRw, "CW Font", "", "17"},
          {kRw, "CALL SIZE", "", "27"},
          {kRw, "DFB SIZE", "", "20"}}},
        {"UserColourPartsOutside0To255TakeTheDefault",
         {{kRw, "COLOR1 RED", "", "256"},
          {kRw, "COLOR2 RED", "", "-1"},
          {kRw, "COLOR1 GREEN", "", "2147483647"},
          {kRw, "COLOR2 BLUE", "", "-2147483648"},
          {kRw, "COLOR1 BLUE", "", "blue"}},
         {{kRw, "COLOR1 RED", "", "10"},
          {kRw, "COLOR2 RED", "", "10"},
          {kRw, "COLOR1 GREEN", "", "10"},
          {kRw, "COLOR2 BLUE", "", "10"},
          {kRw, "COLOR1 BLUE", "", "0"}}},
        {"ScalesBeyondAQuarterToFourTakeTheDefault",
         {{kRw, "SCALEX", "", "4.01"},
          {kRw, "SETTINGS SCALEX", "", "0.24"},
          {kRw, "SCALEY", "", "140"},
          {kRw, "SETTINGS SCALEY", "", "-1.40"},
          {kRw, "CW SCALEX", "", "x"},
          {kRw, "CW SCALEY", "", "1e400"}},
         {{kRw, "SCALEX", "", "1.40"},
          {kRw, "SETTINGS SCALEX", "", "1.40"},
          {kRw, "SCALEY", "", "1.40"},
          {kRw, "SETTINGS SCALEY", "", "1.40"},
          {kRw, "CW SCALEX", "", "1.00"},
          {kRw, "CW SCALEY", "", "1.00"}}},
        {"ColourNamesAreReadInAnyLetterCaseAndAnUnknownOneIsBlack",
         {{kRw, "CALL COLOR", "", "red"},
          {kRw, "CW TEXT COLOR", "", "Lo Cyan"},
          {kRw, "UTC TIME COLOR", "", "MAUVE"},
          {kRw, "CENTER BACK COLOR", "", ""}},
         {{kRw, "CALL COLOR", "", "RED"},
          {kRw, "CW TEXT COLOR", "", "LO CYAN"},
          {kRw, "UTC TIME COLOR", "", "BLACK"},
          {kRw, "CENTER BACK COLOR", "", "BLACK"}}},
        {"ScalesAreWrittenWithTwoDecimals",
         {{kRw, "SCALEX", "", "1.6789"}, {kRw, "SCALEY", "", "2"}, {kRw, "CW SCALEX", "", "0.5"}},
         {{kRw, "SCALEX", "", "1.68"}, {kRw, "SCALEY", "", "2.00"}, {kRw, "CW SCALEX", "", "0.50"}}},
        {"AnEmptyCaptionKeepsTheButtonsNameAndALongOneIsCut",
         {{kOs, "caption 3", "", ""}, {kOs, "caption 4", "", "ABCDEFGHIJKL"}},
         {{kOs, "caption 3", "", "31"}, {kOs, "caption 4", "", "ABCDEFGHI"}}},
        {"Lp100WrittenAsTheWattmeterInUse",
         {{kIf, "LP100 COMPORT", "", "COM9"}, {kIf, "LP100", "", "7"}},
         {{kIf, "LP100", "", "1"}}},
        {"Lp100WithoutItsPortIsNoWattmeter", {{kIf, "LP100", "", "1"}}, {{kIf, "LP100", "", "0"}}},
        {"FlexPersistenceAlwaysOn", {{kOs, "F6K PERSISTENCE", "", "0"}}, {{kOs, "F6K PERSISTENCE", "", "1"}}},
        {"LowCutDwellAndSweepDelayAboveTheirRange",
         {{kOs, "SSB LOW CUT", "", "1001"}, {kOs, "DWELL2", "", "991"}, {kOs, "SWEEP DELAY", "", "501"}},
         {{kOs, "SSB LOW CUT", "", "200"}, {kOs, "DWELL2", "", "2"}, {kOs, "SWEEP DELAY", "", "10"}}},
        {"LowCutDwellAndSweepDelayBelowTheirRange",
         {{kOs, "SSB LOW CUT", "", "-5"}, {kOs, "DWELL2", "", "0"}, {kOs, "SWEEP DELAY", "", "-1"}},
         {{kOs, "SSB LOW CUT", "", "200"}, {kOs, "DWELL2", "", "2"}, {kOs, "SWEEP DELAY", "", "10"}}},
        {"Ts570dSweepsSlower",
         {{kOs, "KENWOOD", "", "3"}, {kOs, "SWEEP DELAY", "", "20"}},
         {{kOs, "SWEEP DELAY", "", "100"}}},
        {"CountsAtLeastOneAndReceiveGainWithin0To255",
         {{kOs, "SWEEP INTEGRATE", "", "0"},
          {kOs, "FAST TUNING MULT", "", "-3"},
          {kOs, "POD RIT DIVISOR", "", "0"},
          {kOs, "RF GAIN VFOB", "", "256"}},
         {{kOs, "SWEEP INTEGRATE", "", "1"},
          {kOs, "FAST TUNING MULT", "", "1"},
          {kOs, "POD RIT DIVISOR", "", "1"},
          {kOs, "RF GAIN VFOB", "", "0"}}},
        {"K1elSerialRemoteOffWithoutOmniVii",
         {{kOs, "K1EL SERIAL REMOTE", "", "1"}},
         {{kOs, "K1EL SERIAL REMOTE", "", "0"}}},
        {"K1elSerialRemoteKeptForOmniVii",
         {{kOs, "OMNI7", "", "1"}, {kOs, "K1EL SERIAL REMOTE", "", "1"}},
         {{kOs, "K1EL SERIAL REMOTE", "", "1"}}},
        {"Tmate2ReadAfterFlexControlWins",
         {{kOs, "Flex Knob Com", "", "1"}, {kOs, "Flex Knob", "", "1"}, {kOs, "TMATE2", "", "1"}},
         // The save keeps the FlexControl's port only while the FlexControl is in use.
         {{kOs, "Flex Knob", "", "0"}, {kOs, "TMATE2", "", "1"}, {kOs, "Flex Knob Com", "", "0"}}},
        {"FlexControlPortOnlyWithFlexControl",
         {{kOs, "Flex Knob Com", "", "1"}},
         {{kOs, "Flex Knob Com", "", "0"}}},
        {"MidiControllerTurnsPowerMateOff",
         {{kOs, "GRIFFIN POWERMATE", "", "1"}, {kOs, "CMD MICRO", "", "1"}},
         {{kOs, "GRIFFIN POWERMATE", "", "0"}, {kOs, "CMD MICRO", "", "1"}}},
        {"RadioServerIsNoClientAndStartsFromNothing",
         {{kOs, "JUP START", "", "1"},
          {kOs, "OMNI7 START", "", "1"},
          {kIf, "OPERATOR CLIENT", "", "1"},
          {kIf, "RADIO SERVER", "", "1"}},
         {{kIf, "OPERATOR CLIENT", "", "0"},
          {kIf, "RADIO SERVER", "", "1"},
          {kOs, "JUP START", "", "0"},
          {kOs, "OMNI7 START", "", "0"}}},
        {"TalvaneStartsFromNothing",
         {{kOs, "TALVANE", "", "1"}, {kOs, "JUP START", "", "1"}},
         {{kOs, "TALVANE", "", "1"}, {kOs, "JUP START", "", "0"}}},
        {"Rx330TurnsTheFourthUserRelayOff",
         {{kOs, "NO USER4 RELAY", "", "0"}, {kIf, "RX330", "", "1"}},
         {{kIf, "RX330", "", "1"}, {kOs, "NO USER4 RELAY", "", "1"}}},
        {"TextsLongerThanTheirBufferAreCut",
         {{kOs, "SMETER FILE", "",
           "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"},
          {kOs, "FOREIGN LICENSE NAME 2", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
          {kOs, "CW FILE NAME", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN"},
          {kOs, "SOCKHUB IP", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX"}},
         {{kOs, "SMETER FILE", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJK"},
          {kOs, "FOREIGN LICENSE NAME 2", "", "ABCDEFGHIJKLMNOPQRS"},
          {kOs, "CW FILE NAME", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"},
          {kOs, "SOCKHUB IP", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLM"}}},
    };
    // ValuesIn copies these cases into the test parameters. The copies hold the same text
    // pointers, which stay valid because they all refer to literals.
    return cases;
}

// Without this a failing case would be printed as raw bytes instead of its name.
void PrintTo(const Corrected& c, std::ostream* os) { *os << c.name; }

// Here the parameter is the case itself, so GetParam gives both lists directly.
class CreationKeyRowsCorrected : public CreationKeyRows, public ::testing::WithParamInterface<Corrected> {};

TEST_P(CreationKeyRowsCorrected, ValueSavedIsTheCorrectedOne) {
    // Only the stored side goes into the file; the expected side is kept out of it, so a corrected
    // value can come from the program alone.
    StartAndSave(FileOf(GetParam().stored));
    // The flag is true because the expected text stands in the value column of the saved rows.
    // Keys that a case does not list are not compared.
    EXPECT_EQ(Drift(GetParam().saved, true), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CreationKeyRowsCorrected, ::testing::ValuesIn(CorrectedKeys()),
                         [](const ::testing::TestParamInfo<Corrected>& info) {
                             // The case name serves as the test's suffix, which lets a single
                             // correction be run by name.
                             return std::string(info.param.name);
                         });
}  // namespace
