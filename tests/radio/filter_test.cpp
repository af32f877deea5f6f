// Filter tables and filter commands: the active table each radio gets, the look-ups between tables, and
// the filter commands of every family byte for byte as the simulated radio (and the second receiver)
// receive them through the real serial writer. The forms of all families are kept in a golden file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "golden_file.h"
#include "panel/panel_globals.h"
#include "peers/pty_radio.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/serial_fixture.h"

namespace {

// Checks filter selection and filter commands from the settings to the bytes sent. Globals choose
// a radio, SelectActiveFilterTable() loads its table, and calls such as SetFilter() then write
// commands that a simulated radio receives. The first tests look only at tables and look-ups; the
// later ones compare wire text, against a golden file or against strings in the code. The globals
// are shared, so tests that loop over radios put them back before each case and choose the table
// before sending. A filter index is a row of the active table, counted from 1.
std::string Name(int row) { return ActiveFilterName(row); }

// Checks the row count, the first name and one chosen row per radio, which is enough to notice a
// wrong table or a shifted one. All cases run in one test body, so the loop has to do the clean-up
// between them itself.
TEST(ActiveFilterTable, EachRadioGetsItsFamilysTable) {
    struct Case {
        const char* name;
        std::function<void()> select;
        int count;
        const char* first;  // name of row 1
        int row;            // a row to check
        const char* rowname;
        int width, code;
    } cases[] = {
        {"Talvane", [] {}, 34, "8.0 kHz ", 15, "2.55 kHz", 2550, 13},
        {"OmniVII", [] { g_omni7 = 1; }, 38, "12.0 kHz ", 20, "2.4 kHz", 2400, 19},
        {"XK2000", [] { g_xk2000 = 1; }, 44, "8.0 kHz", 31, "900 Hz", 900, 27},
        {"ArgonautV", [] { g_tentec = 3; }, 37, "3.0 kHz ", 22, "950 Hz", 950, 15},
        {"Rx400", [] { g_rx340 = 2, rx331dir = 1; }, 27, "300 kHz ", 27, "100 Hz", 100, 26},
        {"Kachina", [] { g_kachina = 1; }, 9, "3.5 kHz ", 5, "1.7kHz", 1700, 5},
        {"Ts850", [] { g_k2 = 20; }, 13, "12.0 kHz ", 7, "1.8 kHz", 1800, 7},
        {"Ts990", [] { g_k2 = 70, g_kenwood70 = 2; }, 18, "3.0 kHz", 18, "50 Hz", 50, 0},
        {"Ts890", [] { g_k2 = 70, g_kenwood70 = 3; }, 17, "2.5 kHz", 10, "400 Hz", 400, 8},
        {"Ts590", [] { g_k2 = 70, g_kenwood70 = 1; }, 16, "6.0 kHz", 6, "1.0 kHz", 1000, 19},
        {"Ft450", [] { g_k2 = 80, g_yaesu = 10; }, 3, "Wide", 1, "Wide", 4000, 25},
        {"Ft2000", [] { g_k2 = 80, g_yaesu = 30; }, 30, "16 kHz", 30, "25 Hz", 25, 0},
        {"Ft950", [] { g_k2 = 80, g_yaesu = 20; }, 33, "16 kHz", 16, "2.25 kHz", 2250, 12},
        {"Ft950ThreePointSix", [] { g_k2 = 80, g_yaesu = 20; }, 33, "16 kHz", 6, "3.6 kHz", 3600, 23},
        {"Ft2000TwoHundred", [] { g_k2 = 80, g_yaesu = 30; }, 30, "16 kHz", 27, "200 Hz", 200, 3},
        {"SdrConsole", [] { g_k2 = 90, g_sdrconsole = 1; }, 33, "16 kHz", 33, "50 Hz", 50, 1},
        {"K3", [] { g_k2 = 100; }, 50, "5.0 kHz", 50, " 50 Hz", 50, 50},
        {"PowerSdr", [] { g_k2 = 75; }, 41, "12.0 kHz ", 41, "50 Hz", 50, 40},
        {"Flex6000", [] { g_k2 = 75, g_slicemode = 3; }, 30, "20 kHz", 24, "450 Hz", 450, 5},
        {"K2FourFilters", [] { g_k2 = 1, g_k2fourfilters = 1; }, 4, "8.0 kHz ", 2, "6.0 kHz", 6000, 0},
        {"Rx340KeepsItsStartTable", [] { rx331dir = 1, g_rx340 = 1; }, 57, "16.0 kHz ", 29, "2.4 kHz", 2400,
         14},
    };
    for (const auto& c : cases) {
        // Cases set only the globals they need. A g_k2 left over from the case before could choose
        // a different radio, so the selectors used in the list go back to 0 first.
        g_k2 = g_yaesu = g_kenwood70 = g_omni7 = g_omni7fp = g_xk2000 = g_tentec = g_rx340 = rx331dir = 0;
        g_kachina = g_sdrconsole = g_slicemode = g_k2fourfilters = 0;
        const FilterTableRef start = FilterTable(FilterTableId::Rx340);  // the table the program starts with
        // The RX-340 case expects the start table to be left in place by the selection. Without
        // this copy it would find the four rows of the K2 case that runs just before it.
        for (int i = 0; i <= start.count; ++i) g_filtertable[i] = start.rows[i];
        g_filtercount = start.count;
        c.select();
        SelectActiveFilterTable();
        EXPECT_EQ(g_filtercount, c.count) << c.name;
        EXPECT_EQ(Name(1), c.first) << c.name;
        EXPECT_EQ(Name(c.row), c.rowname) << c.name;
        EXPECT_EQ(ActiveFilterWidth(c.row), c.width) << c.name;
        EXPECT_EQ(ActiveFilterCode(c.row), c.code) << c.name;
    }
}

// The K3 table has 50 rows, so 51 is the first one past the end. 57 would be a valid row in the
// longer RX-340 table, which shows that the limit follows the active table. The look-ups answer 0,
// which is no row because rows count from 1.
TEST(ActiveFilterTable, RowsOutsideTheTableGiveNothing) {
    g_k2 = 100;
    SelectActiveFilterTable();
    for (int row : {-1, 0, 51, 57, 1000}) {
        EXPECT_EQ(ActiveFilterWidth(row), 0) << row;
        EXPECT_EQ(ActiveFilterName(row), "") << row;
        EXPECT_EQ(FilterRowByWidth(row), 0) << row;
        EXPECT_EQ(FilterRowByCode(row), 0) << row;
    }
}

TEST(FilterLookups, BetweenTheActiveAndTheMainTable) {
    g_k2 = 100;
    SelectActiveFilterTable();
    // Row 47 of the K3 table: "950 Hz" is row 32, and 200 Hz comes 15 steps of 50 Hz later.
    const int narrow = FindFilterByName("200 Hz");
    ASSERT_NE(narrow, 0);
    // The main table ends at 300 Hz in row 34, so it has no row of its own for 200 Hz.
    EXPECT_EQ(FilterRowByWidth(narrow), 34) << "a 200 Hz row counts as 300 Hz: the main table's 300 Hz row";
    EXPECT_EQ(FindFilterByName("2.4 kHz"), 17);
    // A width between two rows is not rounded to a neighbour: the name must be in the table, or
    // the result is 0.
    EXPECT_EQ(FindFilterByName("2.45 kHz"), 0);
    EXPECT_EQ(FindFilterByName(""), 0);
    // On the K3 the code equals the row, so 17 comes back as 17; 99 is beyond its highest code,
    // 50.
    EXPECT_EQ(FindFilterByCode(17), 17);
    EXPECT_EQ(FindFilterByCode(99), 0);
    EXPECT_EQ(ParseFilterNameHz("2.4 kHz"), 2400);
    EXPECT_EQ(ParseFilterNameHz("500 Hz"), 500);
    // The setting changes but SelectActiveFilterTable() is not called again, so the K3 table stays
    // active. There row 20 is 2.1 kHz and row 16 is 2.5 kHz, so a result of 2400 shows that
    // GetFilterWidth() does not read the active table.
    g_omni7 = 1;
    EXPECT_EQ(GetFilterWidth(20), 2400) << "the Omni VII's own table";
    g_omni7 = 0;
    EXPECT_EQ(GetFilterWidth(16), 2400) << "the main table";
    EXPECT_EQ(GetFilterWidth(99), 0);
}

// ---- On the wire ----

class FilterWire : public SecondPortRadioTest {
  protected:
    void SetUp() override {
        SecondPortRadioTest::SetUp();
        // SetFilter() sends nothing while this is 0, so the tests that compare bytes need it set.
        g_rememberband = 1;
        cleartosend = 1;
    }
    // The tests use this as "what has arrived since the last call": a second call with nothing new
    // gives an empty string, so each case can be compared alone.
    std::string Radio() { return Settled(radio, seen); }
    // Makes control bytes visible so that each golden case stays on one line: a newline, W6 and a
    // carriage return become \nW6\r as plain text. A real backslash is written as \x5C, so it
    // can't be mistaken for the start of an escape.
    static std::string Show(const std::string& bytes) {
        std::string out;
        // Read as unsigned char because a byte from 0x80 up could be negative as plain char, and
        // would then pass the range test wrongly and print with extra digits.
        for (unsigned char c : bytes) {
            if (c == '\r')
                out += "\\r";
            else if (c == '\n')
                out += "\\n";
            else if (c < 0x20 || c >= 0x7f || c == '\\')
                out += strprintf("\\x%02X", c);
            else
                out += static_cast<char>(c);
        }
        return out;
    }
};

// SetUp() runs once per test, but several tests go through many radios, so this brings the
// settings back to a known state between cases. It leaves g_mode, g_modeb and g_lastpbt alone; a
// test that depends on them sets them itself. A new selector used by a case has to be added here,
// or it leaks into the cases after it.
void Reset() {
    g_k2 = g_yaesu = g_yaesu20 = g_kenwood70 = g_omni7 = g_omni7fp = g_xk2000 = g_tentec = g_rx340 = 0;
    rx331dir = g_rx340only = g_kachina = g_sdrconsole = g_slicemode = g_k2fourfilters = g_rx320 = 0;
    g_ftdx10 = g_ftdx101 = g_ft891 = g_ek070 = g_ifselect = g_75init = g_hermes = g_pwrsdrrx2 = 0;
    g_k4 = g_expert = g_lppandirect = g_trxpan = 0;
    g_rx2type = g_rx2rx340 = g_rx340omni = 0;
    // Base values for the cases: those that need another low cut or tone, such as 100 or 200, set
    // it in their select step, which runs after Reset().
    g_ssblowcutflex = 150;
    g_bfo = 600;
    g_samsideband = 0;
    g_rttymode = 0;
    g_rxtimer = 0;
    g_lastrx340filter = 0;
    pbtactive = 0;
    g_omniviidirect = 0;
    // The table a receiver-only radio keeps is the one the program starts with.
    const FilterTableRef start = FilterTable(FilterTableId::Rx340);
    // Undoes the table of the previous case. The RX-340 cases index into this start table, where
    // row 29 is "2.4 kHz".
    for (int i = 0; i <= start.count; ++i) g_filtertable[i] = start.rows[i];
    g_filtercount = start.count;
}

struct GoldenCase {
    const char* family;
    std::function<void()> select;
    // Mode digits as the cases use them: '0' AM, '1' upper and '2' lower sideband, '3' CW, '5'
    // RTTY, '6' SAM. modeb is the mode of the second receiver or VFO B.
    char mode, modeb;
    std::function<void()> act;
    const char* what;
};

// Builds one text line per case and compares them all at the end, so a single run shows every
// family that changed. The order, family and description of the cases are part of that text:
// editing any of them changes the golden file even when the bytes stay the same.
TEST_F(FilterWire, EveryFamilysFormsMatchTheGoldenFile) {
    // Returns a call to be made later, since the command may only run once the case's radio and
    // mode are set. The index is captured by value because the parameter is gone by then.
    const auto f = [](int i) { return [i] { SetFilter(i); }; };
    const auto fb = [](int i) { return [i] { SetFilterVFOB(i); }; };
    const auto tx = [](int i) { return [i] { SetTxFilter(i); }; };
    // Where a radio has several cases they aim at different rows: the K3 takes the first row, 2.4
    // kHz and the last row, 50. Kachina 12 is past the end of its nine rows on purpose.
    const GoldenCase cases[] = {
        {"K3", [] { g_k2 = 100; }, '1', '1', f(1), "SetFilter 1"},
        {"K3", [] { g_k2 = 100; }, '1', '1', f(17), "SetFilter 17"},
        {"K3", [] { g_k2 = 100; }, '3', '3', f(50), "SetFilter 50"},
        {"K3dual", [] { g_k2 = 110; }, '1', '1', fb(17), "SetFilterVFOB 17"},
        {"K2", [] { g_k2 = 1; }, '3', '3', f(26), "SetFilter 26 (675 Hz)"},
        {"K2", [] { g_k2 = 1; }, '1', '1', f(20), "SetFilter 20 (1.80 kHz)"},
        {"K2fourfilters", [] { g_k2 = 1, g_k2fourfilters = 1; }, '1', '1', f(3), "SetFilter 3"},
        {"TS590", [] { g_k2 = 70, g_kenwood70 = 1; }, '1', '1', f(2), "SetFilter 2"},
        {"TS590", [] { g_k2 = 70, g_kenwood70 = 1; }, '1', '1', f(5), "SetFilter 5"},
        {"TS590", [] { g_k2 = 70, g_kenwood70 = 1; }, '3', '3', f(8), "SetFilter 8"},
        {"TS590", [] { g_k2 = 70, g_kenwood70 = 1; }, '0', '0', f(9), "SetFilter 9"},
        {"TS570D", [] { g_k2 = 40; }, '1', '1', f(2), "SetFilter 2"},
        {"TS570D", [] { g_k2 = 40; }, '1', '1', f(6), "SetFilter 6"},
        {"TS2000", [] { g_k2 = 90; }, '1', '1', f(6), "SetFilter 6"},
        {"TS2000", [] { g_k2 = 90; }, '5', '5', f(5), "SetFilter 5"},
        {"TS870", [] { g_k2 = 50; }, '3', '3', f(8), "SetFilter 8"},
        {"TS870", [] { g_k2 = 50; }, '1', '1', f(8), "SetFilter 8"},
        {"TS850", [] { g_k2 = 20; }, '1', '1', f(7), "SetFilter 7"},
        {"TS950", [] { g_k2 = 30; }, '1', '1', f(7), "SetFilter 7"},
        {"TS950", [] { g_k2 = 30; }, '1', '1', f(1), "SetFilter 1"},
        {"TS950", [] { g_k2 = 30; }, '1', '1', f(13), "SetFilter 13"},
        {"TS990", [] { g_k2 = 70, g_kenwood70 = 2; }, '3', '3', f(9), "SetFilter 9"},
        {"TS990", [] { g_k2 = 70, g_kenwood70 = 2; }, '0', '0', f(1), "SetFilter 1"},
        {"TS990", [] { g_k2 = 70, g_kenwood70 = 2; }, '1', '3', fb(12), "SetFilterVFOB 12"},
        {"TS890", [] { g_k2 = 70, g_kenwood70 = 3; }, '3', '3', f(9), "SetFilter 9"},
        {"FT950", [] { g_k2 = 80, g_yaesu = 20; }, '1', '1', f(10), "SetFilter 10"},
        {"FT950", [] { g_k2 = 80, g_yaesu = 20; }, '1', '1', f(23), "SetFilter 23"},
        {"FT950", [] { g_k2 = 80, g_yaesu = 20; }, '3', '3', f(18), "SetFilter 18"},
        {"FT950", [] { g_k2 = 80, g_yaesu = 20; }, '3', '3', f(28), "SetFilter 28"},
        {"FT950", [] { g_k2 = 80, g_yaesu = 20; }, '0', '0', f(3), "SetFilter 3"},
        {"FT991", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; }, '1', '1', f(15), "SetFilter 15"},
        {"FT991", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; }, '1', '1', f(31), "SetFilter 31"},
        {"FT991", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; }, '3', '3', f(24), "SetFilter 24"},
        {"FTdx10", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_ftdx10 = 1; }, '3', '3', f(24),
         "SetFilter 24"},
        {"FT891", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_ft891 = 1; }, '1', '1', f(15),
         "SetFilter 15"},
        {"FT2000", [] { g_k2 = 80, g_yaesu = 30; }, '3', '3', f(25), "SetFilter 25"},
        {"FT450", [] { g_k2 = 80, g_yaesu = 10; }, '1', '1', f(1), "SetFilter 1"},
        {"FT450", [] { g_k2 = 80, g_yaesu = 10; }, '1', '1', f(3), "SetFilter 3"},
        {"FT950", [] { g_k2 = 80, g_yaesu = 20; }, '1', '3', fb(18), "SetFilterVFOB 18"},
        {"PowerSDR", [] { g_k2 = 75, g_75init = 1, g_ssblowcutflex = 100; }, '2', '2', f(20), "SetFilter 20"},
        {"PowerSDR", [] { g_k2 = 75, g_75init = 1; }, '1', '1', f(20), "SetFilter 20"},
        {"PowerSDR", [] { g_k2 = 75, g_75init = 1; }, '3', '3', f(32), "SetFilter 32 (bfo 600)"},
        {"PowerSDR", [] { g_k2 = 75, g_75init = 1, g_bfo = 200; }, '3', '3', f(31), "SetFilter 31 (bfo 200)"},
        {"PowerSDR", [] { g_k2 = 75, g_75init = 1; }, '0', '0', f(9), "SetFilter 9"},
        {"PowerSDR", [] { g_k2 = 75, g_75init = 1, g_samsideband = 2; }, '6', '6', f(9),
         "SetFilter 9 SAM upper"},
        {"PowerSDR", [] { g_k2 = 75, g_75init = 1; }, '1', '1', tx(0), "SetTxFilter"},
        {"ANANrx2", [] { g_k2 = 75, g_75init = 1, g_hermes = 1, g_pwrsdrrx2 = 1; }, '1', '2', fb(20),
         "SetFilterVFOB 20"},
        {"SDRConsole", [] { g_k2 = 90, g_sdrconsole = 1; }, '1', '1', f(15), "SetFilter 15"},
        {"Kachina", [] { g_kachina = 1; }, '1', '1', f(4), "SetFilter 4"},
        {"Kachina", [] { g_kachina = 1; }, '3', '3', f(12), "SetFilter 12 (outside)"},
        {"Kachina", [] { g_kachina = 1; }, '0', '0', f(5), "SetFilter 5 in AM"},
        {"Kachina", [] { g_kachina = 1; }, '1', '1', tx(2), "SetTxFilter 2"},
        {"XK2000", [] { g_xk2000 = 1; }, '1', '1', f(21), "SetFilter 21"},
        {"XK2000", [] { g_xk2000 = 1; }, '0', '0', f(1), "SetFilter 1"},
        {"EK890", [] { g_xk2000 = 2; }, '1', '1', f(21), "SetFilter 21"},
        {"EK070", [] { g_xk2000 = 1, g_ek070 = 1; }, '1', '1', f(21), "SetFilter 21"},
        {"Talvane", [] {}, '1', '1', f(16), "SetFilter 16"},
        {"Talvane", [] {}, '1', '1', f(15), "SetFilter 15 (code 13)"},
        {"Talvane", [] {}, '3', '3', f(1), "SetFilter 1"},
        {"Talvane", [] {}, '1', '1', tx(16), "SetTxFilter 16"},
        {"RX350", [] { g_tentec = 1; }, '1', '1', f(16), "SetFilter 16"},
        {"ArgonautV", [] { g_tentec = 3; }, '1', '1', f(10), "SetFilter 10"},
        {"OmniVII", [] { g_omni7 = 1, g_omniviidirect = 1; }, '0', '0', f(1), "SetFilter 1 in AM"},
        {"OmniVII", [] { g_omni7 = 1, g_omniviidirect = 1, g_ifselect = 2; }, '1', '1', f(10),
         "SetFilter 10, IF select 2"},
        {"OmniVII", [] { g_omni7 = 1, g_omniviidirect = 1; }, '1', '1', tx(20), "SetTxFilter 20"},
        {"RX340", [] { rx331dir = 1, g_rx340 = 1, g_rx340only = 1; }, '1', '1', f(29), "SetFilter 29"},
        {"RX400", [] { rx331dir = 1, g_rx340 = 2, g_rx340only = 1; }, '1', '1', f(12), "SetFilter 12"},
        {"TalvaneRX350second", [] { g_rx2type = 3; }, '1', '1', fb(16), "SetFilterVFOB 16"},
    };
    std::ostringstream out;
    for (const auto& c : cases) {
        Reset();
        c.select();
        // Has to come after select(), which sets the globals it reads, and before act(), whose
        // index is a row of the table chosen here.
        SelectActiveFilterTable();
        g_mode = c.mode;
        g_modeb = c.modeb;
        c.act();
        Drain();
        const std::string a = Show(Radio()), s = Show(Second());
        out << c.family << " | " << c.what << " | mode " << c.mode << " | radio " << a;
        // The second port is written only when something arrived there, so most lines need no
        // empty field.
        if (!s.empty()) out << " | second " << s;
        out << "\n";
    }
    CompareGolden("filter_forms.txt", out.str());
}

// The forms the filter commands must have, from the radios' own command descriptions.
TEST_F(FilterWire, KnownFormsOfTheSemicolonRadios) {
    struct Case {
        const char* name;
        std::function<void()> select;
        char mode;
        int index;
        std::string radio;
    } cases[] = {
        {"K3TwoPointFourKilohertz", [] { g_k2 = 100; }, '1', 17, "FW0240;"},
        {"Ts950IndexSeven", [] { g_k2 = 30; }, '1', 7, "FL008007;"},
        {"Ts850IndexSeven", [] { g_k2 = 20; }, '1', 7, "FL007007;"},
        {"Ts480SsbIndexTwoInverted", [] { g_k2 = 70; }, '1', 2, "FW0000;"},
        {"PowerSdrLsbWithLowCut100", [] { g_k2 = 75, g_75init = 1, g_ssblowcutflex = 100; }, '2', 20,
         "ZZFI11;ZZFH-0100;ZZFL-2500;"},
        {"PowerSdrUsbWithLowCut100", [] { g_k2 = 75, g_75init = 1, g_ssblowcutflex = 100; }, '1', 20,
         "ZZFI11;ZZFH+2500;ZZFL+0100;"},
        // RTTY whose sideband choice is LSB goes out as the lower sideband does.
        {"PowerSdrRttyOnLsbWithLowCut100", [] { g_k2 = 75, g_75init = 1, g_ssblowcutflex = 100, g_rttymode = 0; },
         '5', 20, "ZZFI11;ZZFH-0100;ZZFL-2500;"},
        // Other Yaesu models in CW: index 17 and 18 take code 15.
        {"YaesuCwIndexSeventeen", [] { g_yaesu = 30; }, '3', 17, "NA00;SH015;"},
        {"YaesuCwIndexEighteen", [] { g_yaesu = 30; }, '3', 18, "NA00;SH015;"},
        // The EK-070's width digit: 800 Hz is no longer below 800.
        {"Ek070EightHundredHertz", [] { g_xk2000 = 1, g_ek070 = 1; }, '1', 32, "\nW6\r"},
    };
    for (const auto& c : cases) {
        Reset();
        c.select();
        SelectActiveFilterTable();
        g_mode = c.mode;
        // The expected edges rest on row 20 being 2.4 kHz. Checking the name first makes a shifted
        // table fail here, and not as puzzling bytes below. The std::string is needed because
        // comparing two char pointers would compare addresses.
        if (c.name == std::string("PowerSdrLsbWithLowCut100")) {
            ASSERT_EQ(Name(c.index), "2.4 kHz");
        }
        // 800 Hz is the exact limit this case is about, so the row must not drift to a neighbour.
        if (c.name == std::string("Ek070EightHundredHertz")) {
            ASSERT_EQ(Name(c.index), "800 Hz");
        }
        SetFilter(c.index);
        Drain();
        EXPECT_EQ(Radio(), c.radio) << c.name;
    }
}

TEST_F(FilterWire, Rx340TakesTheWidthInKilohertzOnItsOwnPort) {
    Reset();
    // Reset() has just loaded the start table and this radio keeps it, so index 29 below refers to
    // that table.
    rx331dir = 1, g_rx340 = 1, g_rx340only = 1;
    SelectActiveFilterTable();
    g_mode = '1';
    ASSERT_EQ(Name(29), "2.4 kHz");
    SetFilter(29);
    // The width itself is sent, 2400 Hz as 02.40 kHz, and not the row's code, which is 14.
    EXPECT_EQ(Second(), "I02.40\r");
    // Nothing may reach the first port, or the command would go to the wrong radio.
    EXPECT_EQ(Radio(), "");
    EXPECT_EQ(g_rx340followup, 2) << "a move into the narrow filters";
}

TEST_F(FilterWire, NothingWhenBandSettingsAreNotRemembered) {
    Reset();
    g_k2 = 100;
    SelectActiveFilterTable();
    // The same radio and index give "FW0240;" when this is 1, so the silence below comes from this
    // setting alone.
    g_rememberband = 0;
    SetFilter(17);
    EXPECT_EQ(Radio(), "");
}

TEST_F(FilterWire, K3FilterCommandWaitsForFourWidthReplies) {
    Reset();
    g_k2 = 100;
    SelectActiveFilterTable();
    SetFilter(17);
    EXPECT_EQ(chcount[3], 4);
    // The row number is stored, not the width or the command text; the pass band tests below set
    // g_rxfilter the same way.
    EXPECT_EQ(g_rxfilter, 17);
}

TEST_F(FilterWire, PassBandShiftAndIfShift) {
    Reset();
    g_k2 = 100;
    g_mode = '3';
    // Reset() does not touch this, so it is set by hand to make the first shift count as a change.
    g_lastpbt = 0;
    pbtactive = 1;
    g_pbtoffset = 1200;  // beyond the shift's reach: held at 800
    SendPbtShift();
    // 32 equals (800 + 800) / 50, the same sum the TS-990 test below spells out with an offset of
    // 100.
    EXPECT_EQ(Radio(), "SH032;");
    SendPbtShift();
    EXPECT_EQ(Radio(), "") << "an unchanged shift is not sent again";

    Reset();
    g_k2 = 80, g_yaesu = 20;
    pbtactive = 1;
    g_pbtoffset = -1234;
    g_lastpbt = 0;
    // Only the returned value is checked from here on; nothing is sent.
    EXPECT_EQ(ClampIfShift(-1234), -1000);
    // g_mode is still '3' from the first half, as Reset() does not change it. With a tone of 800
    // an offset of 100 comes back as 900, and -2000 is held at 400.
    g_k2 = 50, g_yaesu = 0, g_bfo = 800;
    EXPECT_EQ(ClampIfShift(100), 900);
    EXPECT_EQ(ClampIfShift(-2000), 400);
    g_k2 = 70;
    EXPECT_EQ(ClampIfShift(-5000), -1100);
}

}  // namespace

namespace {

// Here the pass band is not sent by a call of its own but follows a frequency change, so each
// check tunes first and then looks for the command in what was sent.
class PassbandAfterFrequency : public SerialRadioTest {
  protected:
    std::string Tune(double mhz) {
        radio_freq = mhz;
        // Pretends that the last frequency sent was 40 MHz, so the one given here counts as new.
        // Tune() should therefore not be called with 40.0.
        g_lastsentfreq = 40.0;
        setradiof();
        return Wire();
    }
};

TEST_F(PassbandAfterFrequency, K3CentreAndShiftedPassband) {
    g_k2 = 100;
    SelectActiveFilterTable();
    g_mode = '1';
    g_rxfilter = 17;
    const std::string first = Tune(14.2);
    // 14.2 MHz is sent in hertz, padded with zeros to eleven digits.
    EXPECT_NE(first.find("FA00014200000;"), std::string::npos) << first;
    EXPECT_NE(first.find("IS 9000;"), std::string::npos) << "a centred pass band: " << first;
    // This relies on the call before it, which has already sent the centred pass band. The tests
    // search for part of the text because the frequency command is in it as well.
    EXPECT_EQ(Tune(14.201).find("IS"), std::string::npos) << "sent only when it changes";
    pbtactive = 1;
    g_pbtoffset = 200;
    EXPECT_NE(Tune(14.202).find("IS 1700;"), std::string::npos) << "1500 Hz centre plus the offset";
}

TEST_F(PassbandAfterFrequency, KenwoodIfShiftAndTs990Shift) {
    g_k2 = 70, g_kenwood70 = 1;
    SelectActiveFilterTable();
    g_mode = '1';
    pbtactive = 1;
    g_pbtoffset = -250;
    // The offset goes out with its sign and four digits.
    EXPECT_NE(Tune(14.2).find("IS-0250;"), std::string::npos);
    g_kenwood70 = 2;
    g_mode = '3';
    g_pbtoffset = 100;
    EXPECT_NE(Tune(14.1).find("SH018;"), std::string::npos) << "(100 + 800) / 50";
    // pbtactive is still 1 and the mode still CW, so the K2 has an offset to send and must leave
    // it out because of its model.
    g_k2 = 1, g_kenwood70 = 0;
    g_pbtoffset = 300;
    EXPECT_EQ(Tune(14.05).find("IS"), std::string::npos) << "the K2 has no IF shift, not even in CW";
}

}  // namespace

namespace {

// The second argument of the cut functions chooses the receiver: with 0 the TS-590 form is SL04,
// with 1 the TS-990 form is SL104.
class CutCommands : public SerialRadioTest {};

TEST_F(CutCommands, Ts870SlopeTablesAreReadOnlyWithinTheirLength) {
    g_k2 = 50;
    g_mode = '1';
    SetRxLowCut(3, 0);
    EXPECT_EQ(Wire(), "FW0020;");
    SetRxLowCut(0, 0);
    EXPECT_EQ(Wire(), "FW0000;") << "the first value of the table";
    // Three calls share one check, so a command from any of them fails it. The low table must
    // refuse 10 and -1, and the high table 12; the next call shows that 11 is still inside the
    // high table.
    SetRxLowCut(10, 0);
    SetRxLowCut(-1, 0);
    SetRxHighCut(12, 0);
    EXPECT_EQ(Wire(), "") << "past the end of a slope table: nothing";
    SetRxHighCut(11, 0);
    EXPECT_EQ(Wire(), "IS 1400;");
    g_mode = '3';
    // Index 3 gave FW0020 in mode '1' above, so only the mode can be the cause of the silence.
    SetRxLowCut(3, 0);
    EXPECT_EQ(Wire(), "") << "no slope in CW";
}

TEST_F(CutCommands, KenwoodAndTs990Forms) {
    g_k2 = 70, g_kenwood70 = 1;
    g_mode = '1';
    SetRxLowCut(4, 0);
    SetRxHighCut(9, 0);
    EXPECT_EQ(Wire(), "SL04;SH09;");
    g_kenwood70 = 2;
    // For receiver 1 the mode of the second side is set as well, since g_mode describes the first.
    g_modeb = '2';
    SetRxLowCut(4, 1);
    SetRxHighCut(9, 1);
    EXPECT_EQ(Wire(), "SL104;SH109;");
    g_kenwood70 = 3;
    SetRxHighCut(9, 0);
    // The same index 9 has three forms, SH09, SH109 and SH0009, so the number of digits depends on
    // g_kenwood70.
    EXPECT_EQ(Wire(), "SH0009;");
    // g_kenwood70 still holds 3 here, so the check also shows that g_k2 is what decides.
    g_k2 = 80, g_yaesu = 20;
    SetRxLowCut(4, 0);
    EXPECT_EQ(Wire(), "") << "Yaesu cuts go with the width";
}

}  // namespace
