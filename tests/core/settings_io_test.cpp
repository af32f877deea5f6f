// The load chain and the exit save against real settings files in a temporary working folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/color_names.h"
#include "core/main_win.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "frame/settings/key_tables.h"
#include "frame/settings/load_chain.h"
#include "frame/settings/settings_save.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

using testsupport::AppTest;

namespace {
// Counts overlapping matches, because the search resumes one character after the last hit and not
// behind it: "aa" is found twice in "aaa". An empty search text would match at every position, so
// callers pass a real one.
int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

// Adds an open trace to the application fixture, so that a test can judge a save in two ways: by
// the bytes left in the settings file and by the "writing " lines, one per key written. The second
// shows a rewrite with the same text, which a comparison of the file would miss.
class SettingsIo : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_trace_level = 3;
        OpenTraceLog();
    }
    // Closes the log first so that its text is complete on disk, then opens it again for what
    // follows. The trace starts afresh each time, so a call returns just the lines since the
    // previous one. A test that checks several things about one save must keep the returned
    // string, and a call whose result is dropped serves to forget earlier lines.
    std::string Trace() {
        CloseTraceLog();
        std::string t = dir.read("comms.txt");
        OpenTraceLog();
        return t;
    }
    // Returns the raw bytes, line ends included, so comparisons are exact. Before a file exists
    // the result is an empty string, which the guard test relies on.
    std::string Ini() { return dir.read("talvane.ini"); }
};

// With no file every reader must fall back to its default. The accessories are read before the
// main load, the order most tests here keep.
TEST_F(SettingsIo, DefaultsWithNoFile) {
    GetOperAccessories();
    GetOper();
    EXPECT_EQ(g_startdir, dir.path());
    // Doubles, whole numbers and character codes are all widened to double so that one loop can
    // compare them. A digit kept as a character therefore appears as its code: '1' is compared as
    // 49, not as 1.
    struct Case {
        const char* what;
        double got, want;
    } cases[] = {
        {"VFO A", radio_freq, 15.0},
        {"VFO B", OPP_radio_freq, 15.0},
        {"mode", double(g_mode), MODE_AM},
        {"volume", double(g_volume), 20},
        {"step", g_step, 1000},
        {"step B takes step", g_stepb, 1000},
        {"STEP6", double(g_step6), 10000},
        {"PC MIC GAIN", double(g_pcmicgain), 30},
        {"AGC", double(g_agcmode), '1'},
        {"band 0 VFO A", g_bandstack[0].vfoa, 1.8},
        {"band 0 mode", double(g_bandstack[0].mode), MODE_CW},
        {"band ant", double(g_bandant[5]), '1'},
        {"locut", double(g_bandlocut[7]), 255},
        {"amp limit", double(g_bandamplimit[7]), 20},
        {"amp drive", double(g_bandampdrive[7]), 100},
        {"rf gain", double(g_bandrfgain[42]), 500},
        {"ANT RANGE 7", double(g_antrange[7]), 7},
        {"80 m line", g_bandstack[1].high, 3.6},
        {"TV1 disabled", double(g_usertransverters[1].enabled), 0},
        {"6 m offset", g_sixmeteroffset, 36.0},
        {"meter period", double(g_meterperiod), 50},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(g_callsign, "VEXA");
    EXPECT_EQ(g_rttylabel, "FT8") << "the profile reader trims the default too";
    // A name is padded with blanks to ten characters, here four letters and six blanks. Comparing
    // with the bare name would fail.
    EXPECT_EQ(g_antname[8], "VEXA      ");
    EXPECT_EQ(g_monant[5], "XVTB");
    EXPECT_TRUE(KeySkippedAtLoad("OPERATING STATUS", "RADIO IP"))
        << "read only for the Omni VII over Ethernet";
    // Taken once, since a second call would return an empty new trace and the order check below
    // needs the same text.
    const std::string t = Trace();
    for (const char* line :
         {"GetOper 1", "GetOper 2", "GetOper 3", "GetOper 3A", "GetOper2 1", "hang 7", "GetOper end"})
        EXPECT_NE(t.find(line), std::string::npos) << line;
    // The loop above proves just that both lines exist. This adds their order: the "hang 7" stage
    // must be over before the load reports its end.
    EXPECT_LT(t.find("hang 7"), t.find("GetOper end"));
}

// One file holds a value for each kind of key, many of them outside the accepted range, so a
// single load shows both the plain reading and the correction. Values that would equal the default
// are avoided where possible, since they could not tell a read key from a skipped one.
TEST_F(SettingsIo, KeysOfEachFormAndTheirCorrections) {
    dir.write("talvane.ini",
              "[OPERATING STATUS]\r\n"
              "VFO-A FREQUENCY=7.012345\r\nVFO-B MODE=usb\r\nVFO-A MODE=RTTY2R\r\nCALLSIGN=k1abc\r\n"
              "MEMORY FILE=my.cdf\r\nPC MIC GAIN=200\r\nTRIP GAIN=12\r\nTHP=5\r\nRADIO 4O3A=3\r\n"
              "80 meter line=3.75\r\nAGC MODE=9\r\nS METER COMP=6\r\nSTEP1=0\r\nSAMSTEP=0\r\nPBT_SCALE=5\r\n"
              "MEMORY1=CQ@@TEST@\r\nANT 1 NAME=ABCDEF\r\nANT 2 NAME=ABCDEFGHIJKL\r\nPASS CODE=4711\r\n"
              "STEP=250\r\nSTEPB=0\r\nHIGH SPEED TUNING FACTOR=500\r\nTUNE POWER=300\r\nFSCAN INCR=5\r\n"
              "FSCAN INCR HZ=77\r\nTV1 LOWER LIMIT=144\r\nTV1 IF=28\r\nTV1 CRYSTAL CORRECTION=-2500\r\n"
              "TV1 UPPER LIMIT=146\r\nTV1 BUTTON=2MTRS\r\nTV2 LOWER LIMIT=0.136\r\nTV2 IF=28.136\r\n"
              "ANT 3 LOW=7.0\r\nHF AUTO PORT=99999\r\n"
              "[INTERFACE]\r\nRX331 BAUD RATE=0\r\n"
              "[20 Meters SSB]\r\nMode=50\r\nAnt=2\r\nFrequency=14.2\r\nLocut=12\r\n"
              "[40 Meters CW]\r\nAnt=7\r\n"
              "[TV2 BAND]\r\nFrequency=0\r\n"
              "[41 Meters]\r\nlower limit=0\r\nupper limit=7.6\r\n");
    GetOperAccessories();
    GetOper();
    // Some wanted values are computed. S METER COMP 6 gives 10^(6/20), which is 10^0.3. TV1 has
    // 144 - 28 = 116 MHz, and a crystal correction of -2500 Hz takes off 0.0025, leaving 115.9975.
    // TV2 has its IF above its lower limit, and the offset is still positive: 28.136 - 0.136 = 28.
    // Mode=50 is the character code of '2', the code for LSB.
    struct Case {
        const char* what;
        double got, want;
    } cases[] = {
        {"real", radio_freq, 7.012345},
        {"mode name in small letters reads as CW", double(g_modeb), MODE_CW},
        {"mode name", double(g_mode), MODE_RTTY2R},
        {"PC MIC GAIN held to 127", double(g_pcmicgain), 127},
        {"TRIP GAIN outside 1..9", double(g_tripgain), 6},
        {"THP above 1", double(g_thp), 1},
        {"RADIO 4O3A 3", double(g_radio4o3a), 1},
        {"80 m line of an old version", g_80meterline, 3.6},
        {"80 m CW high edge", g_bandstack[1].high, 3.6},
        {"AGC out of range", double(g_agcmode), '2'},
        {"S-meter factor", g_smeterfactor, std::pow(10.0, 0.3)},
        {"STEP1 0", double(g_step1), 1},
        {"SAMSTEP 0 is 5000", double(g_samstep), 5000},
        {"PBT scale", double(g_pbtscale), 8},
        {"STEP", g_step, 250},
        {"STEPB below 1 takes STEP", g_stepb, 250},
        {"fast tuning factor", double(g_highspeedtuningfactor), 100},
        {"tune power", double(g_tunepower), 255},
        {"pass code", double(g_passcode), 4711},
        {"long", double(g_hfautoport), 99999},
        {"RX331 baud default", double(g_rx331baudrate), 38400},
        {"TV1 offset", g_usertransverters[1].offset, 115.9975},
        {"TV1 enabled", double(g_usertransverters[1].enabled), 1},
        {"TV1 band edge", g_bandstack[33].high, 146},
        {"TV2 offset", g_usertransverters[2].offset, 28.0},
        {"TV2 band VFO A from the transverter", g_bandstack[34].vfoa, 0.136},
        {"band mode as character code", double(g_bandstack[13].mode), MODE_LSB},
        {"band VFO A", g_bandstack[13].vfoa, 14.2},
        {"band locut", double(g_bandlocut[13]), 12},
        {"band antenna", double(g_bandant[13]), '2'},
        {"band antenna out of range", double(g_bandant[2]), '1'},
        {"broadcast edge 0 keeps the edge in force (the 40/41 m line)", g_bandstack[22].low, 7.3},
        {"broadcast edge", g_bandstack[22].high, 7.6},
        {"antenna range", g_antlow[3], 7.0},
        {"scan step from kHz", double(g_scanincrementhz), 5000},
    };
    // A tolerance is used because several values come out of arithmetic, such as 115.9975 and the
    // power of ten, and may differ from the literal in the last bits. 1e-9 is far below the 1 Hz
    // (0.000001 MHz) that the stored frequencies resolve.
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-9) << c.what;
    // The file holds the call in small letters; the load capitalises it.
    EXPECT_EQ(g_callsign, "K1ABC");
    EXPECT_EQ(g_memoryfile, "NONAME");
    // In the file '@' stands for a blank, since the profile reader trims blanks at the end of a
    // value. "CQ@@TEST@" thus keeps its double blank and its last one.
    EXPECT_EQ(g_cwmemtext[0], "CQ  TEST ");
    // Antenna names have a fixed width of ten: the six-letter name gains four blanks, and the
    // twelve-letter one below loses its last two letters.
    EXPECT_EQ(g_antname[1], "ABCDEF    ");
    EXPECT_EQ(g_antname[2], "ABCDEFGHIJ");
    // A transverter's button text has room for four characters, so the fifth letter of "2MTRS" is
    // dropped.
    EXPECT_EQ(g_usertransverters[1].label, "2MTR");
    // The skip answer belongs to the load just done. FSCAN INCR=5 was read, so the 77 of the Hz
    // key was passed over, which is why the table above wants 5000.
    EXPECT_FALSE(KeySkippedAtLoad("OPERATING STATUS", "FSCAN INCR"));
    EXPECT_TRUE(KeySkippedAtLoad("OPERATING STATUS", "FSCAN INCR HZ")) << "read only when FSCAN INCR is 0";
}

// The same key can give a different value for another radio. Each row selects a radio, loads a
// small file and looks at one variable afterwards.
TEST_F(SettingsIo, ModelCorrections) {
    struct Case {
        int k2, kenwood70, yaesu20, sdrconsole;
        const char* file;
        const char* what;
        // A function and not a value, because the variable must be read after the row's load; a
        // value would be taken while the table is being built. The lambdas capture nothing, so
        // they convert to this plain pointer type.
        int (*got)();
        int want;
    } cases[] = {
        {1, 0, 0, 0, "[OPERATING STATUS]\nREAD TIMER=10\n", "K2 read timer", [] { return g_readtimer; }, 30},
        {1, 0, 0, 0, "[OPERATING STATUS]\nMETER CYCLE=50\n", "K2 meter", [] { return g_meterperiod; }, 200},
        {100, 0, 0, 0, "[OPERATING STATUS]\nMETER PREF=1\n", "meter pref", [] { return g_meterpref; }, 3},
        {100, 0, 0, 0, "[OPERATING STATUS]\nPBT STATUS=1\n", "K3 PBT off", [] { return pbtactive; }, 0},
        {110, 0, 0, 0, "[OPERATING STATUS]\nK2 SETTING=100\n", "K3 group", [] { return g_oldk2; }, 110},
        {90, 0, 0, 0, "", "TS-2000 TV1", [] { return g_usertransverters[1].power; }, 255},
        {90, 0, 0, 0, "", "TS-2000 TV1 label", [] { return int(g_usertransverters[1].label == "70"); }, 1},
        {90, 0, 0, 0, "", "TS-2000 TV3", [] { return g_usertransverters[3].enabled; }, 0},
        {70, 1, 0, 0, "[OPERATING STATUS]\nuser 1=ZZ\n", "no user buttons",
         [] { return int(g_usernames[0] == "ZZ"); }, 0},
        {70, 3, 0, 0, "[OPERATING STATUS]\nuser 1=ZZ\n", "user buttons",
         [] { return int(g_usernames[0] == "ZZ"); }, 1},
        {100, 0, 0, 0, "[PREFERENCE]\nFILTER 12=7\n", "first start of a K3: its preset set",
         [] { return g_filterpreset[11]; }, 48},
        {100, 0, 0, 0, "[OPERATING STATUS]\nK2 SETTING=100\n[PREFERENCE]\nFILTER 12=7\n",
         "same radio: the file's presets", [] { return g_filterpreset[11]; }, 7},
        {0, 0, 0, 0, "[OPERATING STATUS]\nNOTCH=3\n", "notch with g_k2 0", [] { return g_notch; }, 3},
        {1, 0, 0, 0, "[OPERATING STATUS]\nNOTCH=3\n", "notch not read", [] { return g_notch; }, 0},
    };
    for (const auto& c : cases) {
        // A fresh value for every radio: the shared variables are put back by hand here.
        g_k2 = c.k2;
        g_kenwood70 = c.kenwood70;
        // Loads leave traces in these variables, so they are reset before each row. The start
        // values differ from what the rows expect: 33 is neither the preset 48 nor the file's 7,
        // and without the reset of g_notch the 3 of one row could satisfy or spoil the next.
        g_usertransverters[1] = g_usertransverters[3] = UserTransverter{};
        g_usernames[0] = "User 1";
        g_notch = 0;
        g_filterpreset[11] = 33;
        // An empty text still replaces the previous row's file, so a row without keys is loaded
        // against defaults and not against what its predecessor stored.
        dir.write("talvane.ini", c.file);
        GetOperAccessories();
        // The user buttons have a reader of their own, which this test needs for the two "user 1"
        // rows: the name is taken over with g_kenwood70 at 3 and left alone at 1.
        GetOperUserButtons();
        GetOper();
        EXPECT_EQ(c.got(), c.want) << c.what;
    }
}

// Follows one file through load, save, load and save again. The first save may add keys; the
// second must find nothing to do; a third, after one change, must touch one key.
TEST_F(SettingsIo, LoadThenSaveLeavesTheFileUnchanged) {
    // Keys the program does not write (a read-only key, a key for another radio, a transverter the file does
    // not configure, a key of no part of the program) must come through a run untouched.
    const std::string extra =
        "[RADIO WINDOW]\nFIXED LOCATION=0010 0020\n[OPERATING STATUS]\nRADIO IP=127.0.0.5\nTV3 IF=99\n"
        "MY OWN KEY=keep me\n";
    // The load has to come before the assignments below: it would overwrite them, and a save
    // without a load before it is refused.
    dir.write("talvane.ini", extra);
    GetOperAccessories();
    GetOper();
    // Non-default values in every form.
    radio_freq = 7.012345;
    g_mode = MODE_USB;
    g_volume = 33;
    g_callsign = "K1ABC";
    g_cwmemtext[2] = " CQ  TEST ";
    g_step = 250;
    g_agcmode = '3';
    g_passcode = 4711;
    g_hfautoip = "127.0.1.1";
    g_pcmicgain = 55;
    g_antlow[4] = 14.25;
    g_bandstack[13].vfoa = 14.2345;
    g_bandstack[13].vfob = 14.3;
    g_bandstack[13].mode = MODE_LSB;
    g_bandant[4] = '3';
    g_bandrfgain[9] = 123;
    g_bandmeffa[9] = 0;
    g_usertransverters[1].enabled = 1;
    g_usertransverters[1].lower = 144;
    g_usertransverters[1].upper = 146;
    g_usertransverters[1].ifreq = 28;
    g_usertransverters[1].label = "2M";
    g_bandstack[33].vfoa = 144.2;
    SaveOper();
    const std::string first = Ini();
    // These texts pin the stored forms. A frequency has two digits before the point and six after
    // (7.012345 becomes 07.012345), a step has six digits (250 becomes 000250), blanks in a
    // message become '@', and a band's mode is its character code, 50 for LSB. g_cwmemtext counts
    // from 0 while the keys count from 1, so entry 2 is MEMORY3.
    for (const char* text : {"VFO-A FREQUENCY=07.012345", "VFO-A MODE=USB", "MEMORY3=@CQ@@TEST@",
                             "STEP=000250", "AGC MODE=3", "[20 Meters SSB]", "Mode=50", "ANT 4 LOW=14.250",
                             "K2 SETTING=0", "FIXED LOCATION=0010 0020", "RADIO IP=127.0.0.5", "TV3 IF=99",
                             "MY OWN KEY=keep me", "TV1 LOWER LIMIT=144.000000", "TV2 LOWER LIMIT=0"})
        EXPECT_NE(first.find(text), std::string::npos) << text;
    // Keys added to a section must join the heading that exists; a second heading of the same name
    // would hide the keys below it from a reader that stops at the first.
    EXPECT_EQ(CountOf(first, "[SCRATCH PADX]"), 1);

    // A fresh load of that file gives the same values back ...
    radio_freq = 0;
    // The variables are set to other values before the reload. Otherwise the checks below would
    // pass on what the test itself assigned, even if the load read nothing.
    g_mode = MODE_AM;
    g_cwmemtext[2].clear();
    g_bandstack[13].mode = MODE_CW;
    g_bandant[4] = '1';
    g_bandrfgain[9] = 0;
    g_usertransverters[1] = UserTransverter{};
    GetOper();
    EXPECT_DOUBLE_EQ(radio_freq, 7.012345);
    EXPECT_EQ(g_mode, MODE_USB);
    EXPECT_EQ(g_cwmemtext[2], " CQ  TEST ");
    EXPECT_EQ(g_bandstack[13].mode, MODE_LSB);
    EXPECT_EQ(g_bandant[4], '3');
    EXPECT_EQ(g_bandrfgain[9], 123);
    EXPECT_EQ(g_bandmeffa[9], 0);
    // The offset was not assigned by this test; the load works it out from the stored limits and
    // IF: 144 - 28 = 116.
    EXPECT_DOUBLE_EQ(g_usertransverters[1].offset, 116);
    // ... and saving again writes nothing and leaves every byte in place.
    Trace();  // the trace restarts here
    SaveOper();
    const std::string second = Trace();
    // The antenna names are kept padded to ten characters; they read back the same, so they are not
    // written either.
    EXPECT_EQ(CountOf(second, "writing "), 0) << second;
    // The trace shows that no key was written, and this shows that nothing else changed either:
    // order of keys, line ends and the keys foreign to the program.
    EXPECT_EQ(Ini(), first);

    // One change: one write, and only that key's text differs.
    g_volume = 40;
    // The save compares each value with what is stored, so one changed variable must lead to one
    // write and not to a new copy of the whole file.
    SaveOper();
    const std::string t = Trace();
    EXPECT_EQ(CountOf(t, "writing "), 1);
    EXPECT_NE(t.find("writing OPERATING STATUS VOLUME 40"), std::string::npos);
    std::string expected = first;
    // The old text "VOLUME=33" is nine characters long and so is the new one, so the expected file
    // is the first save with two digits exchanged and everything after them in the same place.
    expected.replace(expected.find("VOLUME=33"), 9, "VOLUME=40");
    EXPECT_EQ(Ini(), expected);
}

// Starts without a file, so that the save has to create it and its access rights can be checked.
TEST_F(SettingsIo, SecretsStayOutOfTheTraceAndTheNewFileIsPrivate) {
    GetOper();
    g_passcode = 987654;
    SaveOper();
    const std::string ini = Ini();
    EXPECT_NE(ini.find("PASS CODE=987654"), std::string::npos);
    const std::string t = Trace();
    EXPECT_EQ(t.find("987654"), std::string::npos);
    // The line itself must still appear, so that the trace shows which key was written. The mask
    // has eight stars for a six-digit code and so does not give away its length.
    EXPECT_NE(t.find("writing OPERATING STATUS PASS CODE ********"), std::string::npos);
    // The word struct is needed here because a function of the same name hides the type.
    struct stat st {};
    ASSERT_EQ(stat(dir.file("talvane.ini").c_str(), &st), 0);
    // The mask 0777 drops the file type bits and keeps the permissions. 0600 means that the owner
    // may read and write and nobody else may do either.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsIo, SaveAdjustmentsAndGuards) {
    SaveOper();  // before any load: nothing is written
    // Read it as "the message is present": the search must not come back empty. Saving before a
    // load would put start-up values over the operator's settings, so the save refuses and says
    // so.
    EXPECT_FALSE(Trace().find("settings were not loaded") == std::string::npos);
    EXPECT_EQ(Ini(), "");

    // The load lifts the guard. What follows is set by hand so that the stored texts differ from
    // the plain values of the variables.
    GetOper();
    g_power = 77;
    g_micsource = 1;
    g_poweronoff = 5;
    g_radioswapped = 1;
    g_savedk2 = 100;
    g_k2 = 0;
    // The save has to translate these. The 77 of g_power is expected under ACC POWER with
    // g_micsource at 1, a power-off choice of 5 is stored as 1, and with the radios swapped K2
    // SETTING comes from g_savedk2 (100), not from the 0 in g_k2. The VFO-A texts are not the
    // loaded defaults either, which were 15.0, AM and a step of 1000.
    SaveOper();
    const std::string ini = Ini();
    for (const char* text : {"ACC POWER=77", "MIKE POWER=0", "POWER ONOFF=1", "K2 SETTING=100",
                             "VFO-A FREQUENCY=14.100000", "VFO-A MODE=CW", "STEP=005000"})
        EXPECT_NE(ini.find(text), std::string::npos) << text;

    // The memory-crash marker goes to the working folder directly, without a trace line.
    SetMemoryCrash(1);
    EXPECT_EQ(g_memcrashwritten, 1);
    EXPECT_NE(Ini().find("MEMORY CRASH=1"), std::string::npos);
    // The trace was last read before the load, so it also covers the save above: the marker shows
    // up neither there nor in its own direct write.
    EXPECT_EQ(Trace().find("MEMORY CRASH"), std::string::npos);
}

// Covers keys read while the windows are being created, outside the main load. The save must write
// them from the variables those readers filled, so a reader that is not called would leave a
// default to be saved.
TEST_F(SettingsIo, CreationKeysComeBackFromTheirVariables) {
    dir.write("talvane.ini",
              "[OPERATING STATUS]\nMULTI CLIENT=1\nSOCK TIMEOUT=30000\nSMETER FILE=sm.txt\n"
              "MULTI PASSWORD=hunter2\nTCP PORT=17000\nDWELL2=7\nSOCKHUB IP=127.0.9.9\nROTOR POLL=-4\n"
              "[RADIO WINDOW]\nCALL COLOR=red\n");
    const std::string path = SettingsPath(dir.path());
    // The readers run in the order of the start-up stages, and the main load comes last because it
    // is what permits the save.
    ReadWindowSettings(path);
    ReadOperatingStatusAtCreate(path);
    ReadOperatingStatusAfterModel(path);
    ReadSettingsAfterSettingsWindow(path);
    GetOper();
    // The one deliberate change. The other keys either keep their stored text or get it corrected:
    // ROTOR POLL -4 becomes 0, and the colour name is written in capitals.
    g_multiclient = 0;
    SaveOper();
    const std::string ini = Ini();
    for (const char* text :
         {"MULTI CLIENT=0", "SOCK TIMEOUT=30000", "SMETER FILE=sm.txt", "MULTI PASSWORD=hunter2",
          "TCP PORT=17000", "ROTOR POLL=0", "CALL COLOR=RED", "DWELL2=7", "SOCKHUB IP=127.0.9.9"})
        EXPECT_NE(ini.find(text), std::string::npos) << text;
    // Three outcomes are told apart in one trace: a changed key has a line, an unchanged key has
    // none, and the password does not appear at all.
    const std::string t = Trace();
    EXPECT_EQ(t.find("hunter2"), std::string::npos);
    EXPECT_EQ(t.find("SOCK TIMEOUT"), std::string::npos) << "unchanged";
    EXPECT_NE(t.find("writing OPERATING STATUS MULTI CLIENT 0"), std::string::npos);
}

namespace {
// The text serves twice: it is put into the file before the load and is the text expected there
// after the save.
struct RoundTripRow {
    std::string section, key, text;
};

// A stored text in the form the save writes, different from the key's default.
std::string NonDefaultText(const SettingKey& row) {
    // Picks a, or b when a is the key's default. With the default in the file, a key that is never
    // read would come back right as well and the test would prove nothing.
    auto other = [&](const std::string& a, const std::string& b) { return row.def == a ? b : a; };
    std::string letters;
    // Fills the text to one character below the row's size, which leaves room for the closing
    // zero: size 5 gives "ABCD". Writing i + 1 < size, not i < size - 1, matters because DWORD is
    // unsigned and a size of 0 would wrap round to a huge count.
    for (DWORD i = 0; i + 1 < row.size; ++i) letters += static_cast<char>('A' + i % 26);
    switch (row.form) {
        case KeyForm::Int:
            return other("3", "4");
        case KeyForm::Short:
            return other("-7", "-8");
        case KeyForm::Long:
            return other("12345", "12346");
        case KeyForm::Real:
            return other("2.500000", "3.500000");
        case KeyForm::Freq:
            return other("07.012345", "07.012346");
        case KeyForm::BandLine:
            return other("7.111", "7.112");
        case KeyForm::AntRange:
            return other("14.250", "14.251");
        case KeyForm::Step:
            return other("000250", "000500");
        case KeyForm::Text:
            return letters;
        case KeyForm::Escaped:
            // Puts an '@' at every third place from the first on, so "ABCDEFG" becomes "@BC@EF@".
            // Blanks at the start and end, which plain trimming would lose, are covered along with
            // those inside.
            for (size_t i = 0; i < letters.size(); i += 3) letters[i] = '@';
            return letters;
        case KeyForm::Char:
            return other("3", "2");
        case KeyForm::ModeName:
            return other("USB", "LSB");
        case KeyForm::Sideband:
            return other("USB", "FSK");
        case KeyForm::Scale:
            return other("1.50", "1.60");
        case KeyForm::Color:
            return other("RED", "GREEN");
    }
    // Reached for a form without a case above; it also gives every path a return value.
    return "x";
}
using TableFn = const KeyTable& (*)();
// Every table of the load chain but the model codes, which the save writes from the radio in use.
std::vector<TableFn> LoadTables() {
    // Holds functions, not the tables themselves, so a table is fetched when a test asks for it.
    // The order matters to the round trip: sections are written to its file in the order in which
    // their first key is met.
    return {OperOptionKeys,  TransverterBaseKeys,
            VfoBKeys,        Oper301Keys,
            SpeechKeys,      NotchSettingKeys,
            NotchWidthKeys,  Oper31Keys,
            OperScaleKeys,   ModeKeys,
            ComPortListKeys, FilterKeys,
            StepKeys,        TextKeys,
            UtcKeys,         UtcMinuteKeys,
            PowerKeys,       TimingKeys,
            Oper2OptionKeys, AttnKeys,
            PresetKeys,      Oper2PreferenceKeys,
            CallsignKeys,    NetworkKeys,
            MeterPrefKeys,   StepButtonKeys,
            RitKeys,         KeyerKeys,
            NotchNoiseKeys,  BlockKeys,
            LicenseKeys,     PollingKeys,
            Oper4OptionKeys, AntennaRangeKeys,
            MonitorKeys,     MonitorNameKeys,
            AccessoryKeys,   UserButtonKeys};
}
}  // namespace

// Puts a non-default text under every key of the load tables and the band tables, runs one load
// and one save, and compares text by text. A key that is read in one form and written in another,
// or forgotten on either side, shows up as a difference.
TEST_F(SettingsIo, EveryTableKeyAtANonDefaultValueComesBackByteIdentical) {
    const std::vector<TableFn> tables = LoadTables();
    std::vector<RoundTripRow> rows;
    std::set<std::string> seen;
    // The first row with a given section and key wins. Profile names are compared without regard
    // to case, so the id is put in capitals; a second row for the same key would put two lines
    // with possibly different texts into the file.
    auto add = [&](const SettingKey& row) {
        std::string id = std::string(row.section) + "\n" + row.key;
        // toupper is undefined for negative values, which a plain char may hold, so the character
        // goes through unsigned char first.
        for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (seen.insert(id).second) rows.push_back({row.section, row.key, NonDefaultText(row)});
    };
    for (TableFn table : tables)
        for (const SettingKey& row : table()) add(row);
    for (int band = 0; band < NUM_BANDS; ++band) {
        // The band's Mode key is stored as a character code, which the generic texts do not
        // produce, so it is left to the other round-trip test.
        for (const SettingKey& row : BandMemoryKeys(band))
            if (row.key != "Mode") add(row);
        for (const SettingKey& row : BandReceiverKeys(band)) add(row);
    }
    std::map<std::string, std::string> bySection;
    std::vector<std::string> order;
    // Gathers the keys section by section so that each heading stands once in the file. The count
    // must come before the +=, because indexing the map creates the entry and the section would
    // then not be added to the order list.
    for (const RoundTripRow& r : rows) {
        if (!bySection.count(r.section)) order.push_back(r.section);
        bySection[r.section] += r.key + "=" + r.text + "\n";
    }
    std::string file;
    for (const std::string& s : order) file += "[" + s + "]\n" + bySection[s];
    dir.write("talvane.ini", file);

    GetOperAccessories();
    GetOper();
    SaveOper();
    const std::string path = dir.file("talvane.ini");
    // The corrections the load applies on purpose (options of other radios, valid ranges, on/off flags).
    const std::map<std::string, std::string> corrected = {
        {"K2 4 FILTERS", "0"},
        {"K3 RXLOOP", "0"},
        {"PBT_SCALE", "8"},
        {"RIT_SCALE", "8"},
        {"POWER ONOFF", "1"},
        {"VOLUME LOCK", "0"},
        {"THP", "1"},
        {"TIE TRIP RIP", "1"},
        {"RADIO 4O3A", "1"},
        {"ROTOR 4O3A", "1"},
        // Written in one form only: the scan increment and dwell in Hz and ms with the kHz and seconds keys
        // cleared, the relay board by its number and variant letter.
        {"FSCAN INCR", "0"},
        {"FSCAN INCR HZ", "3000"},
        {"FSCAN DWELL", "0"},
        {"FSCAN DWELL MSECS", "3000"},
        {"DENKOVI", "0B"},
        {"KEYER STATE", "1"}};
    // Differences are gathered into one text and checked at the end, so a single run lists every
    // key that drifted.
    std::string drift;
    for (const RoundTripRow& r : rows) {
        char buf[4096];
        // The default "<missing>" separates a key that is absent from one that is stored with an
        // empty text.
        GetPrivateProfileStringA(r.section.c_str(), r.key.c_str(), "<missing>", buf, sizeof buf,
                                 path.c_str());
        // The correction is looked up by key name alone. Example: FSCAN INCR=3 is read as 3 kHz,
        // the save writes 0 there and 3 * 1000 = 3000 under FSCAN INCR HZ, whatever that key held
        // before.
        const auto fix = corrected.find(r.key);
        const std::string want = fix != corrected.end() ? fix->second : r.text;
        if (want != buf) drift += "[" + r.section + "] " + r.key + ": " + want + " -> " + buf + "\n";
    }
    EXPECT_EQ(drift, "");
}

TEST_F(SettingsIo, TheTwoTuningKnobKeysKeepTheirOwnValues) {
    // "MAIN TUNING KNOB" shows the panel's drawn knob; "TUNING KNOB" is a separate stored option. Loading the
    // second must not change the first, and the save must write each back unchanged.
    dir.write("talvane.ini", "[OPERATING STATUS]\nMAIN TUNING KNOB=1\nTUNING KNOB=0\n");
    const std::string path = SettingsPath(dir.path());
    // Each knob key has a different reader, so the stages run in start-up order. The accessories
    // are read from within the create stage, through the function handed to it.
    ReadMainWindowConstructorSettings(path);
    ReadSettingsAtCreate(path, [] { GetOperAccessories(); });
    GetOper();
    // The variable must hold the 1 of the main knob. Had the later read of the other key landed
    // here, it would be 0.
    EXPECT_EQ(g_tuningknob, 1);
    SaveOper();
    const std::string ini = Ini();
    EXPECT_NE(ini.find("MAIN TUNING KNOB=1\n"), std::string::npos) << ini;
    // The leading line end is needed: "TUNING KNOB=" is also the tail of "MAIN TUNING KNOB=", so
    // without it the search could hit the wrong key.
    EXPECT_NE(ini.find("\nTUNING KNOB=0\n"), std::string::npos) << ini;
}

TEST_F(SettingsIo, EveryOtherSavedKeyAtANonDefaultValueComesBackByteIdentical) {
    // The keys the save writes outside the load tables: those read while the window is built, the
    // transverters, the logging ports, the broadcast band edges and the band memories' mode and antenna.
    std::vector<RoundTripRow> rows;
    const char* const os = "OPERATING STATUS";
    for (const char* key : {
             "WRTC",
             "DAX",
             "VFOA PAN INDEX",
             "RXB NOT A",
             "EK070",
             "1 RADIO SO2R",
             "EXPERT USE TCI",
             "TWO PANS PER BAND",
             "PARTNER BAND",
             "NO SCREEN CHECK",
             "TOPMOST",
             "F6K CHOOSER",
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
             "HF AUTO",
             "F6K MODEL",
             "INTERNAL TUNER POWER",
             "CW RISE FALL",
             "REMEMBER BAND POWER",
             "DIRECT ENTRY ALLOWED",
             "INTERNAL TUNER",
             "TUNER ANTENNA",
             "FLEX RECEIVE ANTENNA",
             "SWEEP INTEGRATE",
             "SWEEP DYNAMIC",
             "WAVE SENSOR",
             "ROTOR POLL",
             "AUTO LOGON",
             "SOCK TIMEOUT",
             "ROTOR LOW LIMIT",
             "ROTOR HIGH LIMIT",
             "YAESU BREAK IN",
             "SHOW SM",
             "60 METER LOCUT",
             "60 METER FILTER",
             "GRIFFIN POWERMATE",
             "SELECTION",
             "OLD SPEECH",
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
             "RTTY FSK",
             "KACHINA FAST AGC",
             "KACHINA MED AGC",
             "KACHINA SLOW AGC",
             "AMP DRIVE FACTOR",
             "YAESU 101D RX A3",
             "HERMES MASTER VOLUME",
             "RF GAIN VFOB",
             "VOX STATE",
             "FAST TUNING MULT",
             "PEAK COUNT",
             "RIT DELAY",
             "GROUND ANTS",
             "MAX PAN WIDTH",
             "MODE OLD WAY",
             "POD RIT DIVISOR",
             "N1MM PORT",
             "SOCKHUB RECEIVE PORT",
             "SOCKHUB SEND PORT",
             "FLEX UPDATE BAND",
             "MOUSE WHEEL",
             "K1EL SERIAL REMOTE",
             "K1EL F1",
             "K1EL F2",
             "K1EL F3",
             "K1EL F4",
             "K1EL SWITCHPOINT",
             "K2 DSP SELECTED",
             "K2 DSP FILTER",
             "K2 DSP ANOTCH",
             "K2 DSP NR SELECTED",
             "K2 DSP NR",
             "CWLEFT",
             "CWTOP",
             "CWLEFT POPOUT",
             "CWTOP POPOUT",
             "SSB VISIBLE",
             "WAVE VISIBLE",
             "AMP VISIBLE",
         })
        rows.push_back({os, key, "3"});
    // Gives n letters, starting over after Z. Callers pass the room less one, the longest text
    // that still fits with its closing zero.
    auto letters = [](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
        return s;
    };
    const struct {
        const char* key;
        size_t size;
    } texts[] = {{"TCP RADIO IP", 64}, {"WRTC PARTNER VEXA IP", 64}, {"THETIS RADIO IP", 64},
                 {"F6K RADIO IP", 64}, {"PGXL RADIO IP", 64},        {"F6K RADIO SERIAL", 32},
                 {"B26 IP", 64},       {"MULTI PASSWORD", 64},       {"SMETER FILE", 64},
                 {"CW FILE NAME", 32}, {"FOREIGN LICENSE NAME", 20}, {"FOREIGN LICENSE NAME 4", 20},
                 {"SOCKHUB IP", 40}};
    for (const auto& t : texts) rows.push_back({os, t.key, letters(t.size - 1)});
    // Five digits, so that a port or model number cut to a smaller type or a shorter text would
    // show.
    for (const char* key : {"TCP PORT", "K4 PORT", "THETIS PORT", "TCI PORT", "KPA1500 PORT", "MY WRTC PORT",
                            "PARTNER WRTC PORT", "B26 PORT", "B26 S MODEL", "KPA1500"})
        rows.push_back({os, key, "12345"});
    for (const char* key : {"FOREIGN LICENSE POWER", "FOREIGN LICENSE POWER 3", "STATION SORT", "DWELL2",
                            "SWEEP DELAY", "K2 CW FL2", "K2 SSB FL3", "K2 RTTY FL4"})
        rows.push_back({os, key, "333"});
    rows.push_back({os, "STEPPIR LOW LIMIT", "3.500000"});
    rows.push_back({os, "STEPPIR HIGH LIMIT", "29.700000"});
    // The lower limits run from 141 to 145, so all five transverters count as in use. With a limit
    // of 0 the save would write just that 0 and leave the other keys alone, and their forms would
    // go untested.
    for (int k = 1; k <= 5; ++k) {
        const std::string tv = strprintf("TV%d ", k);
        rows.push_back({os, tv + "LOWER LIMIT", strprintf("%f", 140.0 + k)});
        rows.push_back({os, tv + "UPPER LIMIT", strprintf("%f", 150.0 + k)});
        rows.push_back({os, tv + "IF", "28.500000"});
        rows.push_back({os, tv + "MARKER", "144.300000"});
        rows.push_back({os, tv + "CRYSTAL CORRECTION", "-1200"});
        rows.push_back({os, tv + "POWER", "77"});
        rows.push_back({os, tv + "F6000 TXOUT", "1"});
        rows.push_back({os, tv + "F6000 RXANT", "3"});
        rows.push_back({os, tv + "BUTTON", "ABCD"});
    }
    const char* const itf = "INTERFACE";
    for (int n = 2; n <= 8; ++n)
        rows.push_back({itf, strprintf("THP%d COMPORT", n), strprintf("/dev/ttyUSB%d", n)});
    rows.push_back({itf, "SAINSMART RELAY", "1"});
    rows.push_back({itf, "SAINSMART COMPORT", "COM9"});
    for (int n = 1; n <= 8; ++n) {
        rows.push_back({itf, strprintf("THP%d AMP LO LIMIT", n), strprintf("%f", 1.8 + n)});
        rows.push_back({itf, strprintf("THP%d AMP HI LIMIT", n), strprintf("%f", 30.5 + n)});
    }
    // Each band gets limits of its own, for instance 23.25 and 23.75 for band 22, so values stored
    // under a neighbouring band would not match.
    for (int band = 20; band <= 30; ++band) {
        rows.push_back({g_bandstack[band].name, "lower limit", strprintf("%f", 1.25 + band)});
        rows.push_back({g_bandstack[band].name, "upper limit", strprintf("%f", 1.75 + band)});
    }
    for (int band = 0; band < NUM_BANDS; ++band) {
        // Printed as a number, since the file keeps the mode as a character code: USB is '1' and
        // is stored as 49.
        rows.push_back({g_bandstack[band].name, "Mode", strprintf("%d", MODE_USB)});
        rows.push_back({g_bandstack[band].name, "Ant", "3"});
    }
    std::map<std::string, std::string> bySection;
    std::vector<std::string> order;
    for (const RoundTripRow& r : rows) {
        if (!bySection.count(r.section)) order.push_back(r.section);
        bySection[r.section] += r.key + "=" + r.text + "\n";
    }
    std::string file;
    for (const std::string& s : order) file += "[" + s + "]\n" + bySection[s];
    dir.write("talvane.ini", file);

    const std::string path = SettingsPath(dir.path());
    // All the start-up readers run here, because each of them fills variables that the save
    // writes. If one were left out, its keys would come back as defaults and fill the list of
    // differences.
    ReadMainWindowConstructorSettings(path);
    ReadSettingsAtCreate(path, [] { GetOperAccessories(); });
    ReadSettingsAfterFrontPanel(path);
    ReadSettingsAfterSettingsWindow(path);
    ReadCwPanelPositions(path);
    ReadPanelVisibility(path);
    GetOper();
    SaveOper();
    std::string drift;
    for (const RoundTripRow& r : rows) {
        char buf[4096];
        GetPrivateProfileStringA(r.section.c_str(), r.key.c_str(), "<missing>", buf, sizeof buf,
                                 path.c_str());
        // Kept only for the radios that use it: with none of them the load clears it.
        const std::string want = r.key == "K1EL SERIAL REMOTE" ? "0" : r.text;
        if (want != buf) drift += "[" + r.section + "] " + r.key + ": " + want + " -> " + buf + "\n";
    }
    EXPECT_EQ(drift, "");
}

TEST_F(SettingsIo, ScanKeysInKilohertzAndSecondsSaturateInsteadOfOverflowing) {
    // The older keys count kHz and seconds; a hand-edited value past the int range once multiplied by 1000
    // gives the largest value, never a negative increment or dwell.
    const struct {
        const char* incr;
        const char* dwell;
        int hz, ms;
    } cases[] = {{"5", "2", 5000, 2000},
                 {"3000000", "3000000", INT_MAX, INT_MAX},
                 {"-3000000", "-3000000", INT_MIN, INT_MIN}};
    // Both values end beyond the int range in the last two rows: 3000000 * 1000 is 3000000000,
    // while an int ends at 2147483647. Both keys stand in each row's file, so nothing is left over
    // from the row before.
    for (const auto& c : cases) {
        dir.write("talvane.ini", std::string("[OPERATING STATUS]\nFSCAN INCR=") + c.incr +
                                     "\nFSCAN DWELL=" + c.dwell + "\n");
        GetOper();
        EXPECT_EQ(g_scanincrementhz, c.hz) << c.incr;
        EXPECT_EQ(g_scandwellms, c.ms) << c.dwell;
    }
}

TEST_F(SettingsIo, EveryTableKeyIsWrittenByTheSaveUnlessItsConditionFailsAndNoReadOnlyKeyIs) {
    // With no file every value is new, so the save must write each row but the read-only ones and those
    // whose write condition does not hold for the radio of this test (none selected).
    GetOperAccessories();
    GetOper();
    SaveOper();
    const std::string path = dir.file("talvane.ini");
    std::string wrong;
    for (TableFn table : LoadTables()) {
        for (const SettingKey& row : table()) {
            char buf[4096];
            GetPrivateProfileStringA(row.section, row.key.c_str(), "<missing>", buf, sizeof buf,
                                     path.c_str());
            // A key stored with an empty text counts as written; only the absence of the key gives
            // "<missing>".
            const bool written = std::string(buf) != "<missing>";
            // These rows have a write condition tied to a radio or option that this test does not
            // select. A new row with such a condition has to be added here, or the test reports it
            // as not written.
            static const std::set<std::string> conditional = {"RX331 DELAY",
                                                              "KACH TXEQ",
                                                              "K3 100",
                                                              "KX3 100",
                                                              "KX2 100",
                                                              "RADIO IP",
                                                              "PORT",
                                                              "OMNI7 ANT",
                                                              "POWERSDR ANT",
                                                              "ANT 990",
                                                              "user 1",
                                                              "user 2",
                                                              "user 3",
                                                              "user 4",
                                                              "user 5",
                                                              "user 6",
                                                              "user 7",
                                                              "user 8",
                                                              "user 9",
                                                              "user 10",
                                                              "userval 1",
                                                              "userval 2",
                                                              "userval 3",
                                                              "userval 4",
                                                              "userval 5",
                                                              "userval 6",
                                                              "userval 7",
                                                              "userval 8",
                                                              "userval 9",
                                                              "userval 10",
                                                              "GET RX340 AT START",
                                                              "GET RX340 LOCAL"};
            // Checked in both directions: a key that should be there and is not, and a read-only
            // or conditional key that was written all the same.
            const bool want = row.save && !conditional.count(row.key);
            if (written != want) wrong += row.key + (want ? " not written\n" : " written\n");
        }
    }
    EXPECT_EQ(wrong, "");
}

TEST_F(SettingsIo, ARunWithNothingChangedLeavesTheOperatorsFileUntouched) {
    // Formatted by hand, CR LF line ends, notes above the sections and a first save's output mixed.
    dir.write("talvane.ini", "; my notes\r\n[OPERATING STATUS]\r\n  k2 setting = 0  \r\nVOLUME = \"33\"\r\n");
    GetOperAccessories();
    GetOper();
    SaveOper();  // the first save adds the keys the file did not hold
    const std::string first = Ini();
    // Searching backwards from position 0 can match at position 0 and nowhere else, so this asks
    // whether the file still begins with the operator's text. The odd spacing, small letters and
    // quotes must survive, with new keys placed after them.
    EXPECT_EQ(first.rfind("; my notes\r\n[OPERATING STATUS]\r\n  k2 setting = 0  \r\nVOLUME = \"33\"\r\n", 0),
              0u);
    EXPECT_EQ(first.find("\n\n"), std::string::npos);  // every line end stays CR LF
    struct stat before {};
    ASSERT_EQ(::stat(dir.file("talvane.ini").c_str(), &before), 0);
    GetOper();
    // Drops the lines of the first save, which did write keys; the count below must see the second
    // save alone.
    Trace();
    SaveOper();
    EXPECT_EQ(CountOf(Trace(), "writing "), 0);
    struct stat after {};
    ASSERT_EQ(::stat(dir.file("talvane.ini").c_str(), &after), 0);
    // A file that is replaced by a new one gets another inode even when the bytes are equal. The
    // same inode and the same text together show that the second save left the file itself in
    // place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Ini(), first);
}

TEST_F(SettingsIo, ASaveThatCannotBeWrittenIsReportedOnce) {
    dir.write("talvane.ini", "[OPERATING STATUS]\nVOLUME=20\n");
    OpenEventLog();
    GetOper();
    ASSERT_EQ(::chmod(dir.file("talvane.ini").c_str(), 0444), 0);
    // Emptied after the load, so that the count below covers the two saves alone.
    platform::ClearMessageBoxLog();
    g_volume = 21;
    SaveOper();
    // A new value again, so that the second save also has something to write and fails too. With
    // an unchanged value it would have nothing to report, and one message would prove little.
    g_volume = 22;
    SaveOper();
    EXPECT_EQ(Ini(), "[OPERATING STATUS]\nVOLUME=20\n");
    // An assertion that ends the test, because the next line indexes the first message and must
    // not do so on an empty list.
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_NE(platform::MessageBoxLog()[0].text.find("talvane.ini"), std::string::npos);
    // Closed before it is read, so that the report is complete on disk.
    CloseEventLog();
    EXPECT_EQ(CountOf(dir.read("eventlog.txt"), "Settings could not be saved to "), 1);
    EXPECT_EQ(CountOf(Trace(), "settings not saved: "), 1);
}

TEST_F(SettingsIo, NumbersBeyondWhatTheirUseCarriesAreCorrected) {
    const std::string band = g_bandstack[13].name;
    // The extremes of int: the smallest RF gain becomes 0, the largest power-off choice becomes 1,
    // and an antenna number that is no valid choice falls back to the first antenna.
    dir.write("talvane.ini", "[OPERATING STATUS]\nRF GAIN=-2147483648\nPOWER ONOFF=2147483647\n[" + band +
                                 "]\nAnt=2147483647\n");
    GetOper();
    EXPECT_EQ(g_rfgain, 0);
    EXPECT_EQ(g_poweronoff, 1);  // still "on"
    EXPECT_EQ(g_bandant[13], '1');
    // The counterpart with ordinary values, to show that the corrections leave them alone. A
    // power-off choice of 3 is kept in memory; it becomes 1 in the file when it is saved.
    dir.write("talvane.ini", "[OPERATING STATUS]\nRF GAIN=100\nPOWER ONOFF=3\n[" + band + "]\nAnt=2\n");
    GetOper();
    EXPECT_EQ(g_rfgain, 100);
    EXPECT_EQ(g_poweronoff, 3);
    EXPECT_EQ(g_bandant[13], '2');
}

// Any power-off choice above 1 is saved as 1, from 2 on.
TEST_F(SettingsIo, APowerOffChoiceAboveOneIsSavedAsOne) {
    for (const char* stored : {"2", "4"}) {
        // Written anew for each value, because the previous round's save left a 1 in the file.
        dir.write("talvane.ini", std::string("[OPERATING STATUS]\nPOWER ONOFF=") + stored + "\n");
        GetOper();
        SaveOper();
        // The line end in the searched text keeps a longer number that merely begins with 1 from
        // matching.
        EXPECT_NE(Ini().find("POWER ONOFF=1\n"), std::string::npos) << stored << Ini();
    }
}

// The AGC of each mode is "0" to "6"; anything else reads and is saved as "0".
TEST_F(SettingsIo, ModeAgcKeysKeepZeroToSix) {
    dir.write("talvane.ini", "[OPERATING STATUS]\nSSBAGC=7\nCWAGC=-1\nFMAGC=6\nAMAGC=3\nRTTYAGC=6\n");
    GetOper();
    SaveOper();
    // 7 and -1 lie just outside the range and turn into 0, while 6 is its upper end and must be
    // kept.
    for (const char* text : {"SSBAGC=0\n", "CWAGC=0\n", "FMAGC=6\n", "AMAGC=3\n", "RTTYAGC=6\n"})
        EXPECT_NE(Ini().find(text), std::string::npos) << text << Ini();
}

TEST_F(SettingsIo, ASettingsFileThatCannotBeReadIsLeftAloneAndReportedOnce) {
    // A directory in the file's place can be looked up but not read as a file, which gives a read
    // error and not "no such file". The two must be told apart: a missing file may be created, an
    // unreadable one must not be replaced.
    ASSERT_EQ(::mkdir(dir.file("talvane.ini").c_str(), 0700), 0);  // reads fail, as for a damaged disk
    OpenEventLog();
    GetOper();
    platform::ClearMessageBoxLog();
    SaveOper();
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("talvane.ini").c_str(), &st), 0);
    // Still a directory, so the save neither removed it nor put a new file in its place.
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(CountOf(Trace(), "settings not saved: "), 1);
}

// One home per stored value: a key text stands in one row, and a variable is the home of one key.
TEST_F(SettingsIo, NoKeyAndNoVariableStandsInTwoRows) {
    std::vector<TableFn> tables = LoadTables();
    // LoadTables leaves the model codes out, but for this check they count like any other row.
    tables.insert(tables.begin(), ModelCodeKeys);
    std::map<std::string, int> keys;
    // Maps a variable's address to the first key found for it. Two keys for one variable would
    // overwrite each other at load, and the later one read would win.
    std::map<void*, std::string> vars;
    std::string twice;
    auto add = [&](const SettingKey& row) {
        const std::string name = "[" + std::string(row.section) + "] " + row.key;
        std::string id = name;
        for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The count is compared before it is raised, so the message appears at the second sighting
        // and not again at a third.
        if (keys[id]++ == 1) twice += "key " + name + " in two rows\n";
        // The Elecraft 100-watt flag is one value whose key is chosen by the sub-model: only one of its
        // three rows is ever read.
        if (name == "[OPERATING STATUS] KX3 100" || name == "[OPERATING STATUS] KX2 100") return;
        // The Kachina's transmit equaliser is the one equaliser value, kept under its own key as well.
        if (name == "[OPERATING STATUS] KACH TXEQ") return;
        // emplace leaves an existing entry as it is and returns it, so home still names the first
        // key of the variable when the insertion is refused.
        const auto [home, fresh] = vars.emplace(row.var, name);
        if (!fresh) twice += "the variable of " + name + " is also the home of " + home->second + "\n";
    };
    tables.insert(tables.end(), {HandReadKeys, ThpLimitKeys, BroadcastCaptionKeys});
    for (TableFn table : tables)
        for (const SettingKey& row : table()) add(row);
    for (int band = 0; band < NUM_BANDS; ++band) {
        for (const SettingKey& row : BandMemoryKeys(band)) add(row);
        for (const SettingKey& row : BandReceiverKeys(band)) add(row);
    }
    for (int k = 1; k <= 5; ++k)
        for (const SettingKey& row : UserTransverterKeys(k)) add(row);
    EXPECT_EQ(twice, "");
}

// The user transverters' keys come back as stored while a transverter is in use, at the ends of their forms;
// a transverter not in use has its lower limit written as 0 and keeps its other keys' texts; a button text
// longer than the room is cut.
TEST_F(SettingsIo, UserTransverterKeysComeBackAsStored) {
    const std::string inUse =
        "TV1 F6000 TXOUT=2147483647\nTV1 F6000 RXANT=-2147483648\nTV1 LOWER LIMIT=144.000000\n"
        "TV1 IF=28.000000\nTV1 CRYSTAL CORRECTION=-2147483648\nTV1 UPPER LIMIT=148.000000\n"
        "TV1 MARKER=144.100000\nTV1 POWER=255\nTV1 BUTTON=2m@\n"
        "TV5 F6000 TXOUT=0\nTV5 F6000 RXANT=3\nTV5 LOWER LIMIT=0.001001\nTV5 IF=0.000000\n"
        "TV5 CRYSTAL CORRECTION=2147483647\nTV5 UPPER LIMIT=1300.500000\nTV5 MARKER=-1.000000\n"
        "TV5 POWER=-1\nTV5 BUTTON=ABCD\n";
    // Not in use: no lower limit, one below the smallest, and one that is no number.
    const std::string notInUse =
        "TV2 LOWER LIMIT=-5\nTV2 IF=x y\nTV2 POWER=999\nTV2 BUTTON=too long\n"
        "TV3 LOWER LIMIT=0.000999\nTV3 MARKER=1e400\nTV4 LOWER LIMIT=abc\n";
    // TV1 and TV5 have a lower limit in use, TV5 with one just above the smallest accepted. The
    // other three do not, and their remaining keys hold texts that are no numbers or are too long,
    // to show that these are carried through as text.
    dir.write("talvane.ini", "[OPERATING STATUS]\n" + inUse + notInUse + "TV4 BUTTON=ABCDEFGHIJ\n");
    GetOperAccessories();
    GetOper();
    const UserTransverter& tv1 = g_usertransverters[1];
    EXPECT_EQ(tv1.enabled, 1);
    EXPECT_EQ(tv1.f6000txout, INT_MAX);
    EXPECT_EQ(tv1.f6000rxant, INT_MIN);
    // Exact comparison is fine for these: the stored text and the literal are the same decimal
    // number and give the same double, with no arithmetic in between.
    EXPECT_EQ(tv1.lower, 144.0);
    EXPECT_EQ(tv1.ifreq, 28.0);
    EXPECT_EQ(tv1.crystal, INT_MIN);
    EXPECT_EQ(tv1.upper, 148.0);
    EXPECT_EQ(tv1.marker, 144.1);
    EXPECT_EQ(tv1.power, 255);
    EXPECT_EQ(tv1.label, "2m@");
    EXPECT_EQ(g_usertransverters[5].crystal, INT_MAX);
    EXPECT_EQ(g_usertransverters[5].power, -1);
    EXPECT_EQ(g_usertransverters[2].enabled, 0);
    EXPECT_EQ(g_usertransverters[5].label, "ABCD");
    SaveOper();
    std::string ini = Ini();
    // Each text ends with its line end. Without it "TV3 LOWER LIMIT=0" would also match the stored
    // 0.000999 and hide that the limit had not been written.
    for (const std::string& line : {std::string("TV1 F6000 TXOUT=2147483647\n"),
                                    std::string("TV1 F6000 RXANT=-2147483648\n"),
                                    std::string("TV1 LOWER LIMIT=144.000000\n"),
                                    std::string("TV1 IF=28.000000\n"),
                                    std::string("TV1 CRYSTAL CORRECTION=-2147483648\n"),
                                    std::string("TV1 UPPER LIMIT=148.000000\n"),
                                    std::string("TV1 MARKER=144.100000\n"),
                                    std::string("TV1 POWER=255\n"),
                                    std::string("TV1 BUTTON=2m@\n"),
                                    std::string("TV5 LOWER LIMIT=0.001001\n"),
                                    std::string("TV5 CRYSTAL CORRECTION=2147483647\n"),
                                    std::string("TV5 UPPER LIMIT=1300.500000\n"),
                                    std::string("TV5 MARKER=-1.000000\n"),
                                    std::string("TV5 POWER=-1\n"),
                                    std::string("TV5 BUTTON=ABCD\n"),
                                    std::string("TV2 LOWER LIMIT=0\n"),
                                    std::string("TV2 IF=x y\n"),
                                    std::string("TV2 POWER=999\n"),
                                    std::string("TV2 BUTTON=too long\n"),
                                    std::string("TV3 LOWER LIMIT=0\n"),
                                    std::string("TV3 MARKER=1e400\n"),
                                    std::string("TV4 LOWER LIMIT=0\n"),
                                    std::string("TV4 BUTTON=ABCDEFGHIJ\n")})
        EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
    // Keys of a transverter not in use that the file did not hold stay out of it.
    EXPECT_EQ(ini.find("TV2 MARKER"), std::string::npos);
    EXPECT_EQ(ini.find("TV3 POWER"), std::string::npos);

    // What the program holds for a transverter in use is what the save writes, key by key.
    g_usertransverters[5] = {1, 0, 50.5, 54, 50.1, 0, 28.5, 7, 1, 2, "6m"};
    // The structure above is filled by position, so a member added or moved in UserTransverter
    // shifts every value after it. The texts below show the places of most: 50.5 is the lower
    // limit, 54 the upper, 50.1 the marker, 28.5 the IF, 7 the crystal correction, 1 and 2 the
    // F6000 output and antenna.
    SaveOper();
    ini = Ini();
    for (const char* line :
         {"TV5 F6000 TXOUT=1\n", "TV5 F6000 RXANT=2\n", "TV5 LOWER LIMIT=50.500000\n", "TV5 IF=28.500000\n",
          "TV5 CRYSTAL CORRECTION=7\n", "TV5 UPPER LIMIT=54.000000\n", "TV5 MARKER=50.100000\n",
          "TV5 POWER=0\n", "TV5 BUTTON=6m\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
}

// The stored meter period is read and never written: the period the radio needs may differ from it.
// A user transverter in use whose other keys the file does not hold saves each of them at its default.
TEST_F(SettingsIo, AUserTransverterInUseSavesItsMissingKeysAtTheirDefaults) {
    // Just the two limits are stored. That is enough to put the transverter in use, and all its
    // other keys must then be added, unlike those of one not in use.
    dir.write("talvane.ini", "[OPERATING STATUS]\nTV3 LOWER LIMIT=144.000000\nTV3 UPPER LIMIT=148.000000\n");
    GetOperAccessories();
    GetOper();
    // Stops the test if the transverter is not in use, since none of the lines below would then be
    // written.
    ASSERT_EQ(g_usertransverters[3].enabled, 1);
    SaveOper();
    const std::string ini = Ini();
    for (const char* line : {"TV3 F6000 TXOUT=0\n", "TV3 F6000 RXANT=2\n", "TV3 IF=0.000000\n",
                             "TV3 CRYSTAL CORRECTION=0\n", "TV3 MARKER=0.000000\n", "TV3 POWER=13\n",
                             "TV3 BUTTON=TVX\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
}

TEST_F(SettingsIo, MeterCycleIsReadAndItsTextKept) {
    dir.write("talvane.ini", "[OPERATING STATUS]\nMETER CYCLE= 0750\n");
    GetOperAccessories();
    GetOper();
    EXPECT_EQ(g_metercycle, 750);
    SaveOper();
    // The value was read as 750, yet the blank and the leading zero are still there. Writing the
    // number back would have lost both, so this shows that the key was not rewritten.
    EXPECT_NE(Ini().find("METER CYCLE= 0750\n"), std::string::npos);
}

// A default filter position outside 1..12 reads as the key's default (2, 9, 6, 8 and 8); the ends are kept.
TEST_F(SettingsIo, FilterPositionsOutside1To12ReadAsTheirDefaults) {
    // The values lie just outside each end (0, -1 and 13), far outside, and one is no number; each
    // must give that key's own default and not a common one.
    dir.write("talvane.ini",
              "[OPERATING STATUS]\nAM FILTER POSITION=0\nCW FILTER POSITION=13\nSSB FILTER POSITION=-1\n"
              "RTTY FILTER POSITION=2147483647\nRTTY2 FILTER POSITION=x\n");
    GetOperAccessories();
    GetOper();
    EXPECT_EQ(g_amfilterposition, 2);
    EXPECT_EQ(g_cwfilterposition, 9);
    EXPECT_EQ(g_ssbfilterposition, 6);
    EXPECT_EQ(g_rttyfilterposition, 8);
    EXPECT_EQ(g_rtty2filterposition, 8);
    // Here both ends of the range are used, 1 and 12, which a limit set one too tight would
    // reject. The earlier defaults cannot satisfy these checks.
    dir.write("talvane.ini",
              "[OPERATING STATUS]\nAM FILTER POSITION=1\nCW FILTER POSITION=12\nSSB FILTER POSITION=12\n"
              "RTTY FILTER POSITION=1\nRTTY2 FILTER POSITION=12\n");
    GetOper();
    EXPECT_EQ(g_amfilterposition, 1);
    EXPECT_EQ(g_cwfilterposition, 12);
    EXPECT_EQ(g_ssbfilterposition, 12);
    EXPECT_EQ(g_rttyfilterposition, 1);
    EXPECT_EQ(g_rtty2filterposition, 12);
}

// A colour is saved by its name; one whose user colour changed during the run has none any more, and the
// file keeps the name it held.
TEST_F(SettingsIo, AColourThatLostItsNameKeepsTheStoredText) {
    dir.write("talvane.ini",
              "[RADIO WINDOW]\nCOLOR1 RED=10\nCOLOR1 GREEN=20\nCOLOR1 BLUE=30\nCALL COLOR=color1\n"
              "LOC TIME COLOR=Lo Blue\n");
    // The colours have a reader of their own, which must run before the save; the main load alone
    // is not seen to fill them.
    ReadWindowSettings(SettingsPath(dir.path()));
    GetOper();
    // The name color1 is resolved through the three user parts in the same file, so the variable
    // holds the mixed colour and no longer the name.
    EXPECT_EQ(g_callcolor, RGB(10, 20, 30));
    // From here on color1 stands for (11, 20, 30) while the call colour is still (10, 20, 30). No
    // name leads back to that value, so the save has no text for it and must leave the old one.
    g_color1red = 11;
    SaveOper();
    const std::string ini = Ini();
    EXPECT_NE(ini.find("CALL COLOR=color1\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("COLOR1 RED=11\n"), std::string::npos) << ini;
    // A colour that still has a name is written in the table's spelling, in capitals, whereas the
    // one that lost its name keeps the small letters the operator typed.
    EXPECT_NE(ini.find("LOC TIME COLOR=LO BLUE\n"), std::string::npos) << ini;
}

namespace {

// "AUTO PROGRAM START" is kept as typed (file names here are case-sensitive), and the IP-Sound program
// is recognised in any spelling: its start time is noted so that the client's sound link waits for it.
TEST_F(SettingsIo, AStartProgramKeepsItsNameAndIpSoundIsRecognisedInAnyCase) {
    // The other program comes first because its check wants the start time still at 0; after the
    // sound program has been recognised, that time is set.
    dir.write("talvane.ini", "[OPERATING STATUS]\r\nAUTO PROGRAM START=/usr/bin/fldigi\r\n");
    GetOperAccessories();
    GetOper();
    EXPECT_EQ(g_autoprogramstart, "/usr/bin/fldigi");
    EXPECT_EQ(g_ipsoundstarttime, 0u) << "another program notes no start time";
    dir.write("talvane.ini", "[OPERATING STATUS]\r\nAUTO PROGRAM START=/opt/ham/IPSound.exe\r\n");
    GetOperAccessories();
    GetOper();
    EXPECT_EQ(g_autoprogramstart, "/opt/ham/IPSound.exe");
    EXPECT_NE(g_ipsoundstarttime, 0u);
}

}  // namespace

// Every mode name the file may hold reads as its own mode on both receivers and stays in the file as written
// after the exit save.
TEST_F(SettingsIo, EveryModeNameReadsAsItsModeAndIsSavedUnderTheSameName) {
    // The codes run on from '0' without a gap. The eleventh mode needs one more than the ten
    // digits, and the character after '9' is ':', which is why CWR has that code.
    const struct {
        const char* name;
        char mode;
    } cases[] = {{"AM", '0'},  {"USB", '1'},   {"LSB", '2'},   {"CW", '3'},     {"FM", '4'}, {"RTTY", '5'},
                 {"SAM", '6'}, {"RTTYR", '7'}, {"RTTY2", '8'}, {"RTTY2R", '9'}, {"CWR", ':'}};
    for (const auto& c : cases) {
        // The line end belongs to the searched text: "VFO-A MODE=RTTY" alone would also be found
        // in a line that holds RTTYR or RTTY2.
        const std::string a = std::string("VFO-A MODE=") + c.name + "\r\n";
        const std::string b = std::string("VFO-B MODE=") + c.name + "\r\n";
        // Each name gets a fresh file and a full load and save, for both receivers at once, so a
        // name understood for one VFO and not for the other is found.
        dir.write("talvane.ini", "[OPERATING STATUS]\r\n" + a + b);
        GetOperAccessories();
        GetOper();
        EXPECT_EQ(g_mode, c.mode) << c.name;
        EXPECT_EQ(g_modeb, c.mode) << c.name;
        SaveOper();
        const std::string ini = Ini();
        EXPECT_NE(ini.find(a), std::string::npos) << c.name;
        EXPECT_NE(ini.find(b), std::string::npos) << c.name;
    }
}
