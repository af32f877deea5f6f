// The settings read while the main window is built, against real settings files in a temporary folder.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>

#include "core/color_names.h"
#include "core/settings/settings_read.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support_creation.h"

// With no settings text every value below must come from a built-in default, so changing a default
// means changing this test too. The later tests lean on these numbers: a refused value usually
// falls back to the figure listed here.
TEST_F(CreationSettingsTest, DefaultsWithoutAFile) {
    ReadAll("");
    EXPECT_TRUE(afterPortsRan);
    // Each row copies its global while the table is built, so the table has to stay below ReadAll;
    // built earlier, it would hold the values from before the read.
    struct IntCase {
        const char* what;
        int value, want;
    } ints[] = {
        {"trace", g_trace_level, 3},
        {"micro font", g_microfontheight, 14},
        {"cw font", g_cwfontheight, 17},
        {"no screen check", g_noscreencheck, 1},
        {"f6k persistence", g_f6kpersistence, 1},
        {"vfo font", g_vfofontheight, 50},  // 1.40 x 36 = 50.4
        {"sub vfo font", g_subvfofontheight, 32},
        {"label font", g_labelfontheight, 23},
        {"call size", g_callsize, 27},
        {"user colour", g_color2blue, 10},
        {"white centre", g_whitecenter, 1},
        {"white side", g_whiteside, 1},
        {"f6k model", g_f6kmodel, 6300},
        {"tuner power", g_tunerpower, 140},
        {"rx ant", g_rxant, 4},
        {"sock timeout", g_socktimeout, 20000},
        {"rotor high", g_rotorhighlimit, 359},
        {"60 m filter", g_60meterfilter, 17},
        {"griffin", g_griffinpowermate, 1},
        {"selection", g_txops_page, 100},
        {"foreign power 4", g_foreignlicensepower[3], 1500},
        {"kachina slow", g_kachinaslowagc, 245},
        {"peak count", g_peakcount, 20},
        {"k2 cw fl2", g_k2cwfl[1], 675},
        {"ssb low cut", g_ssblowcut, 200},
        {"dwell2", g_dwell2, 20},
        {"sweep delay", g_sweepdelay, 10},
        {"n1mm port", g_n1mmport, 13060},
        {"k1el f3", g_k1elf[2], 3},
        {"k2 dsp nr", g_k2dspnr, 1},
        {"wave visible", g_wavevisible, 1},
        {"rx2 type", g_rx2type, 0},
        {"k2", g_k2, 0},
        {"flex start", g_flexstart, 1},
        {"panel offset", g_panelxoff, 0},
        {"max watts", g_maxwatts, 200},
        {"75 init", g_75init, 1},
        {"amp kind", g_amp_type, 0},
    };
    // EXPECT rather than ASSERT lets the loop run on after a mismatch, so one run lists every
    // wrong default, each labelled by its text.
    for (const IntCase& c : ints) EXPECT_EQ(c.value, c.want) << c.what;
    // This scale also sizes the fonts above: 1.4 x 17 = 23.8, truncated to the label height of 23.
    EXPECT_FLOAT_EQ(g_scalex, 1.4f);
    EXPECT_FLOAT_EQ(g_cwscaley, 1.0f);
    EXPECT_DOUBLE_EQ(g_steppirhighlimit, 54.0);
    EXPECT_EQ(g_tcpport, 17152);
    EXPECT_EQ(g_radiobkgnd, RGB(0, 192, 192));
    EXPECT_EQ(g_buttonselectedtextcolor, RGB(0, 0, 255));
    EXPECT_EQ(g_specialbuttonselectedtextcolor, RGB(255, 0, 0));
    EXPECT_EQ(g_thetisradioip, "127.0.0.1");
    EXPECT_EQ(g_sockhubaddr, ParseIpv4("127.0.0.1"));
    EXPECT_EQ(g_radiowindowvisible, "TRUE");
    EXPECT_EQ(g_licenseclassnames[5], "Foreign2");
    EXPECT_EQ(g_radioname, "Talvane");
    EXPECT_EQ(g_portname[PORT_RADIO], "COM0");
    // The radio port alone has a default name; the names in this range stay empty until a key
    // fills them. The streamed index tells which one failed.
    for (int i = PORT_RX2; i < PORT_NAME_COUNT; ++i) EXPECT_EQ(g_portname[i], "") << i;
}

TEST_F(CreationSettingsTest, KeysOfEachFormFromAFile) {
    // Lines end in CRLF here, while the later tests use a bare LF, so the reader has to cope with
    // both. No carriage return may end up in a value.
    ReadAll(
        "[SPECIAL]\r\nTRACE=0\r\nTEST=1\r\n"
        "[RADIO WINDOW]\r\nSCALEX=2.0\r\nSCALEY=1.5\r\nCW SCALEX=0.75\r\nSmall Font=22\r\n"
        "COLOR1 RED=300\r\nCOLOR1 GREEN=-1\r\nCOLOR1 BLUE=255\r\n"
        "VFOA TEXT COLOR=lo purple\r\nRADIO BACKGROUND COLOR=COLOR1\r\nCALL COLOR=ORANGE\r\n"
        "CENTER BACK COLOR=white\r\nLEFT RIGHT BACK COLOR=Wheat\r\n"
        "[OPERATING STATUS]\r\nTOPMOST=1\r\nF6K PERSISTENCE=0\r\nAUTO LOGON=1\r\nTCP PORT=99999\r\n"
        "STEPPIR LOW LIMIT=3.5\r\nCW FILE NAME=abcdefghijklmnopqrstuvwxyz0123456789\r\n"
        "FOREIGN LICENSE NAME 3=Region 3 band plan text\r\nSOCKHUB IP=127.0.0.7\r\n"
        "MULTI PASSWORD=\"se cret\"\r\n");
    EXPECT_EQ(g_trace_level, 0);
    EXPECT_EQ(g_testmode, 1);
    EXPECT_EQ(g_radioanswered, 1);  // test mode counts as an answering radio
    EXPECT_EQ(g_smallfontheight, 22);
    EXPECT_FLOAT_EQ(g_scalex, 2.0f);
    EXPECT_FLOAT_EQ(g_cwscalex, 0.75f);
    EXPECT_EQ(g_vfofontheight, 54);    // the smaller scale: 1.5 x 36
    EXPECT_EQ(g_labelfontheight, 25);  // 1.5 x 17 = 25.5, truncated
    // 300 and -1 lie outside 0 to 255, so each gives the default component of 10 and is not
    // clamped to the nearest end; 255 is still accepted.
    EXPECT_EQ(g_color1red, 10);
    EXPECT_EQ(g_color1green, 10);
    EXPECT_EQ(g_color1blue, 255);
    EXPECT_EQ(g_vfoatextcolor, RGB(192, 0, 192));
    // The background names COLOR1, so it is built from the corrected components 10, 10 and 255,
    // not from the 300 and -1 in the file. The components must therefore be settled before a
    // colour name that refers to them is resolved.
    EXPECT_EQ(g_radiobkgnd, RGB(10, 10, 255));
    EXPECT_EQ(g_callcolor, RGB(0, 0, 0));
    EXPECT_EQ(g_centerbackcolor, RGB(255, 255, 255));
    // The colour and the flag are decided separately: "white" gives the white colour here without
    // the flag, while "Wheat" below gives black and still sets its flag through the capital W.
    EXPECT_EQ(g_whitecenter, 0);  // only a capital W sets the flag
    EXPECT_EQ(g_leftrightbackcolor, RGB(0, 0, 0));
    EXPECT_EQ(g_whiteside, 1);
    EXPECT_EQ(g_topmost, 1);
    // The file says 0, yet the value stays at 1, the same as the default.
    EXPECT_EQ(g_f6kpersistence, 1);
    EXPECT_EQ(g_autologon, 1);
    EXPECT_EQ(g_autologonstart, 1);
    EXPECT_EQ(g_tcpport, 99999);
    EXPECT_DOUBLE_EQ(g_steppirlowlimit, 3.5);
    // One byte of the buffer goes to the terminator, so 31 characters survive: the 26 letters and
    // the digits 0 to 4.
    EXPECT_EQ(g_cwfilename, "abcdefghijklmnopqrstuvwxyz01234");  // 32-byte buffer
    // Of the 20 bytes 19 hold text, and the cut falls just after a space, which is kept. Foreign
    // name 3 lands at index 6, in line with "Foreign2" at index 5 among the defaults.
    EXPECT_EQ(g_licenseclassnames[6], "Region 3 band plan ");    // 20-byte buffer
    EXPECT_EQ(g_sockhubip, "127.0.0.7");
    // Comparing bytes in memory fixes the address in written order, 127 first, whatever the byte
    // order of the machine.
    const unsigned char expect[4] = {127, 0, 0, 7};
    EXPECT_EQ(std::memcmp(&g_sockhubaddr, expect, 4), 0);
    // The surrounding quotes are dropped and the space inside them is kept.
    EXPECT_EQ(g_multipassword, "se cret");
}

// One settings text and the one global it should affect. Holding a pointer instead of a value
// matters: the table is built before the test body runs, and the result exists only after the
// read.
struct RuleCase {
    const char* ini;
    int* var;
    int want;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the settings text when a
// case fails, instead of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* o) { *o << c.ini; }
class ReadingRules : public CreationSettingsTest, public ::testing::WithParamInterface<RuleCase> {};

// The pointer is followed only after ReadAll, so the comparison sees the corrected value.
TEST_P(ReadingRules, GiveTheCorrectedValue) {
    ReadAll(GetParam().ini);
    EXPECT_EQ(*GetParam().var, GetParam().want);
}
// Some rows pin limits: DWELL2 keeps 990 but turns 0 and 991 into 2, not into its default of 20.
// Others pin keys that depend on each other: the K2 filters are read only with K2=1 or a K2SEC
// port, the K1EL remote needs OMNI7=1 or KENWOOD=26, and the flex knob gives way to TMATE2. The
// two Griffin rows expect 0 although the file asks for 1. A case checks one variable, so a text
// with two effects appears twice.
INSTANTIATE_TEST_SUITE_P(
    Corrections, ReadingRules,
    ::testing::Values(
        RuleCase{"[OPERATING STATUS]\nDWELL2=0\n", &g_dwell2, 2},
        RuleCase{"[OPERATING STATUS]\nDWELL2=991\n", &g_dwell2, 2},
        RuleCase{"[OPERATING STATUS]\nDWELL2=990\n", &g_dwell2, 990},
        RuleCase{"[OPERATING STATUS]\nSWEEP DELAY=600\n", &g_sweepdelay, 10},
        RuleCase{"[OPERATING STATUS]\nSWEEP DELAY=200\nKENWOOD=3\n", &g_sweepdelay, 100},
        RuleCase{"[OPERATING STATUS]\nSWEEP DELAY=200\nKENWOOD=17\n", &g_sweepdelay, 200},
        RuleCase{"[OPERATING STATUS]\nSSB LOW CUT=-5\n", &g_ssblowcut, 200},
        RuleCase{"[OPERATING STATUS]\nSSB LOW CUT=1000\n", &g_ssblowcut, 1000},
        RuleCase{"[OPERATING STATUS]\nOMNI7=1\n", &g_60meterfilter, 10},
        RuleCase{"[OPERATING STATUS]\nK2 CW FL1=999\n", &g_k2cwfl[0], 1200},  // no K2: not read
        RuleCase{"[OPERATING STATUS]\nK2 CW FL1=999\nK2=1\n", &g_k2cwfl[0], 999},
        RuleCase{"[OPERATING STATUS]\nK2 RTTY FL4=777\n[INTERFACE]\nK2SEC COMPORT=COM2\n", &g_k2rttyfl[3],
                 777},
        RuleCase{"[OPERATING STATUS]\nK1EL SERIAL REMOTE=1\n", &g_k1elserialremote, 0},
        RuleCase{"[OPERATING STATUS]\nK1EL SERIAL REMOTE=1\nOMNI7=1\n", &g_k1elserialremote, 1},
        RuleCase{"[OPERATING STATUS]\nK1EL SERIAL REMOTE=1\nKENWOOD=26\n", &g_k1elserialremote, 1},
        RuleCase{"[OPERATING STATUS]\nFlex Knob=1\nTMATE2=1\n", &g_flexknob, 0},
        RuleCase{"[OPERATING STATUS]\nFlex Knob=1\nTMATE2=1\n", &g_tmate2enabled, 1},
        RuleCase{"[OPERATING STATUS]\nFlex Knob=1\nFlex Knob Com=5\n", &g_flexknobcom, 5},
        RuleCase{"[OPERATING STATUS]\nFlex Knob=0\nFlex Knob Com=5\n", &g_flexknobcom, 0},
        RuleCase{"[OPERATING STATUS]\nCMD MICRO=1\nGRIFFIN POWERMATE=1\n", &g_griffinpowermate, 0},
        RuleCase{"[OPERATING STATUS]\nGRIFFIN POWERMATE=1\n[INTERFACE]\nTALVANE COMPORT=COM9\n",
                 &g_griffinpowermate, 0},
        // The Kachina has no use for an internal tuner of kind 1 or 3; other kinds and other radios keep
        // theirs.
        RuleCase{"[OPERATING STATUS]\nKACHINA=1\nINTERNAL TUNER=1\n", &g_internaltuner, 0},
        RuleCase{"[OPERATING STATUS]\nKACHINA=1\nINTERNAL TUNER=3\n", &g_internaltuner, 0},
        RuleCase{"[OPERATING STATUS]\nKACHINA=1\nINTERNAL TUNER=2\n", &g_internaltuner, 2},
        RuleCase{"[OPERATING STATUS]\nINTERNAL TUNER=1\n", &g_internaltuner, 1},
        RuleCase{"[OPERATING STATUS]\nINTERNAL TUNER=3\n", &g_internaltuner, 3}));

// A port text and whether it should be accepted as a port name.
struct PortCase {
    const char* value;
    bool taken;
};
// The quotes make the empty value visible in the test output.
void PrintTo(const PortCase& c, std::ostream* o) { *o << '"' << c.value << '"'; }
class PortKeys : public CreationSettingsTest, public ::testing::WithParamInterface<PortCase> {};

// The first character decides: a C in either case or a leading slash names a port, as "/tmp/ttyX"
// shows, while "dev/ttyS0" without its slash does not. A refused text must leave the name empty
// and also leave the second receiver switched off, since an accepted port turns it on.
TEST_P(PortKeys, NameAPortOnlyWithCOrADevicePath) {
    ReadAll(std::string("[INTERFACE]\nRX320 COMPORT=") + GetParam().value + "\n");
    EXPECT_EQ(g_portname[PORT_RX2], GetParam().taken ? GetParam().value : "");
    EXPECT_EQ(g_rx2type, GetParam().taken ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(RxPort, PortKeys,
                         ::testing::Values(PortCase{"0", false}, PortCase{"NONE", false}, PortCase{"", false},
                                           PortCase{"com5", true}, PortCase{"COM12", true},
                                           PortCase{"/dev/ttyUSB0", true}, PortCase{"/dev/pts/3", true},
                                           PortCase{"/tmp/ttyX", true}, PortCase{"dev/ttyS0", false},
                                           PortCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789XYZW", false}));

TEST_F(CreationSettingsTest, LongDevicePathsAreKeptWhole) {
    // This path has 60 characters, so it would be cut by a buffer of the 32 bytes used for the CW
    // file name. Both port slots must hold it in full.
    const std::string byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    ReadAll("[INTERFACE]\nCOMPORT=" + byId + "\nRX320 COMPORT=" + byId + "\n");
    EXPECT_EQ(g_portname[PORT_RADIO], byId);
    EXPECT_EQ(g_portname[PORT_RX2], byId);
}

// One file configures many devices at once, which also shows that the port keys do not disturb
// each other, except where two of them share a slot.
TEST_F(CreationSettingsTest, PortKeysSetTheirDevices) {
    ReadAll(
        "[INTERFACE]\nCOMPORT=COM2\nLP100 COMPORT=COM3\nLP100=1\nALPHA 87A COMPORT=COM4\nKPA500 "
        "COMPORT=COM5\n"
        "ACOM COMPORT=COM6\nALINCO 2 COMPORT=COM7\nUSING ALINCO DJ-X11=1\nPW1 COMPORT=COM8\nPW1 BAUD=4800\n"
        "THP COMPORT=COM10\nTHP3 COMPORT=COM11\nTHP2 AMP LO LIMIT=7.0\nTHP8 AMP HI LIMIT=29.7\nSAINSMART "
        "RELAY=3\n"
        "SERIAL CD COMPORT=COM12\nZIN COMPORT=COM13\nRX331 COMPORT=COM14\nRX330=1\nOPERATOR CLIENT=1\n"
        "K3 PASSTHRU COMPORT=/dev/pts/9\nSTEPPIR BAUD=19200\n"
        "[OPERATING STATUS]\nMULTI CLIENT=1\nSMETER LITE=1\n[PREFERENCE]\nVEXA=2\nPPEMU=3\n");
    EXPECT_EQ(g_portname[PORT_RADIO], "COM2");
    EXPECT_EQ(g_wattmeter, 2);
    EXPECT_EQ(g_portname[PORT_WATTMETER], "COM3");
    EXPECT_EQ(g_amp_type, 2);  // the KPA500 is read after the Alpha 87A
    // Both amplifiers use the one amplifier slot, so the later read replaces the port name as well
    // as the type: COM5 takes the place of COM4.
    EXPECT_EQ(g_portname[PORT_AMP], "COM5");
    EXPECT_EQ(g_acom, 1);
    EXPECT_EQ(g_alinco2, 2);
    EXPECT_EQ(g_pw1, 1);
    EXPECT_EQ(g_pw1baud, 4800);
    EXPECT_EQ(g_steppirbaud, 19200);
    EXPECT_EQ(g_portname[PORT_THP1], "COM10");
    // Only the THP3 port is given. The THP2 limit in the same file must not switch the THP2 on.
    EXPECT_EQ(g_thp3, 1);
    EXPECT_EQ(g_thp2, 0);
    // The limits are indexed by the number in the key itself, so THP2 is element 2. The K2 filter
    // arrays differ: FL1 is element 0.
    EXPECT_DOUBLE_EQ(g_thpamplolimit[2], 7.0);
    EXPECT_DOUBLE_EQ(g_thpamphilimit[8], 29.7);
    EXPECT_EQ(g_sainsmart, 3);  // read whether or not the board has a port
    EXPECT_EQ(g_serialcd, 1);
    EXPECT_EQ(g_emulport, 2);
    EXPECT_EQ(rx331dir, 1);
    EXPECT_EQ(g_nouser4relay, 1);  // forced by the RX-330
    // The trailing space is part of the name.
    EXPECT_EQ(g_radioname, "RX330 ");
    EXPECT_EQ(g_operatorclient, 1);
    EXPECT_EQ(g_multiclientoperator, 1);
    EXPECT_EQ(g_k3pass, 1);
    EXPECT_EQ(g_vexa, 2);
    EXPECT_EQ(g_ppemu, 3);
}

TEST_F(CreationSettingsTest, Rx340PortIsTheSecondReceiverOfAnOmniVII) {
    // OMNI7 stands in another section but changes what the RX340 port means, so it must be known
    // before the port is interpreted. The receiver then counts as the second one, and rx331dir
    // stays 0.
    ReadAll("[OPERATING STATUS]\nOMNI7=1\n[INTERFACE]\nRX340 COMPORT=COM4\n");
    EXPECT_EQ(g_rx2type, 1);
    EXPECT_EQ(g_rx2rx340, 1);
    EXPECT_EQ(rx331dir, 0);
}

TEST_F(CreationSettingsTest, RadioServerIsNeverAlsoAClient) {
    // Both roles are requested, and the server wins. The client key does work alone, as the
    // previous port test shows with OPERATOR CLIENT=1.
    ReadAll("[INTERFACE]\nOPERATOR CLIENT=1\nRADIO SERVER=1\n");
    EXPECT_EQ(g_radioserver, 1);
    EXPECT_EQ(g_operatorclient, 0);
}

TEST_F(CreationSettingsTest, MalformedNumbersReadBoundedAndFinite) {
    // The scales cover a finite but huge number, NaN, an overflowing exponent and an infinity; the
    // integers cover overflow both ways, leading blanks with a sign, and trailing text.
    ReadAll(
        "[RADIO WINDOW]\nSCALEX=1e30\nSCALEY=2e30\nSETTINGS SCALEX=nan\nSETTINGS SCALEY=1e999\nCW "
        "SCALEX=-inf\n"
        "COLOR2 RED=99999999999999999999\nCOLOR2 GREEN=  +7 apples\n"
        "[OPERATING STATUS]\nTCP PORT=-99999999999\nF6K MODEL=6600x\n");
    // Scales outside their range give the default: no window or font is sized from them.
    EXPECT_FLOAT_EQ(g_scalex, 1.4f);
    EXPECT_EQ(g_vfofontheight, 50);
    EXPECT_FLOAT_EQ(g_settings_scalex, 1.4f);
    EXPECT_FLOAT_EQ(g_settings_scaley, 1.4f);
    EXPECT_FLOAT_EQ(g_cwscalex, 1.0f);
    // The oversized number is far above 255, so the component falls back to 10.
    EXPECT_EQ(g_color2red, 10);
    EXPECT_EQ(g_color2green, 7);
    // The value saturates at the lowest 32-bit integer. It is written as a subtraction because
    // 2147483648 does not fit a 32-bit long before the minus sign is applied.
    EXPECT_EQ(g_tcpport, -2147483647L - 1);
    EXPECT_EQ(g_f6kmodel, 6600);
}

// A negative want is a marker, not a scale: it stands for the default, which differs between the
// keys.
struct ScaleCase {
    const char* text;
    float want;
};

class ScaleKeys : public CreationSettingsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleKeys, AreUsedOnlyWithinASaneRange) {
    const std::string v = GetParam().text;
    // The same text goes to all six scale keys, so they must share one accepted range. The cases
    // put 0.25 and 4 inside it and 0.2 outside; "abc" reads as 0 and is refused for that reason.
    ReadAll("[RADIO WINDOW]\nSCALEX=" + v + "\nSCALEY=" + v + "\nSETTINGS SCALEX=" + v +
            "\nSETTINGS SCALEY=" + v + "\nCW SCALEX=" + v + "\nCW SCALEY=" + v + "\n");
    const float want = GetParam().want;
    for (float scale : {g_scalex, g_scaley, g_settings_scalex, g_settings_scaley})
        EXPECT_FLOAT_EQ(scale, want < 0 ? 1.4f : want);
    for (float scale : {g_cwscalex, g_cwscaley}) EXPECT_FLOAT_EQ(scale, want < 0 ? 1.0f : want);
}

// -1: the default (1.40, and 1.0 for the CW panel).
INSTANTIATE_TEST_SUITE_P(Values, ScaleKeys,
                         ::testing::Values(ScaleCase{"1.25", 1.25f}, ScaleCase{"0.25", 0.25f},
                                           ScaleCase{"4", 4.0f}, ScaleCase{"140", -1}, ScaleCase{"65536", -1},
                                           ScaleCase{"0.2", -1}, ScaleCase{"0", -1}, ScaleCase{"-1.4", -1},
                                           ScaleCase{"nan", -1}, ScaleCase{"abc", -1}));

// The accepted heights run from 1 to 200, both included: 0 and 201 give the default, while 1 and
// 200 are kept.
TEST_F(CreationSettingsTest, FontSizesOutsideWhatAScreenShowsGiveTheDefault) {
    ReadAll(
        "[RADIO WINDOW]\nMicro Font=-2147483648\nSettings Micro Font=0\nSmall Font=201\n"
        "Settings Small Font=200\nCW Small Font=1\nCW Font=99999999999\nCALL SIZE=-5\nDFB SIZE=30\n");
    EXPECT_EQ(g_microfontheight, 14);
    EXPECT_EQ(g_settingsmicrofontheight, 14);
    EXPECT_EQ(g_smallfontheight, 16);
    EXPECT_EQ(g_settingssmallfontheight, 200);
    EXPECT_EQ(g_cwsmallfontheight, 1);
    EXPECT_EQ(g_cwfontheight, 17);
    EXPECT_EQ(g_callsize, 27);
    EXPECT_EQ(g_dfbsize, 30);
}

TEST_F(CreationSettingsTest, ARadioNumberOutsideTheListSelectsNoRadio) {
    for (const char* n : {"40", "-1", "2147483647", "-2147483648"}) {
        // Starting each round from zero ties a nonzero result to the number just read, not to an
        // earlier round.
        g_k2 = 0;
        ReadAll(std::string("[OPERATING STATUS]\nKENWOOD=") + n + "\n");
        EXPECT_EQ(g_k2, 0) << n;
    }
    // The counterpart to the loop: 39 is accepted and does set g_k2. Without it the zeros above
    // would also pass if the key were never read.
    ReadAll("[OPERATING STATUS]\nKENWOOD=39\n");
    EXPECT_NE(g_k2, 0);
}

TEST_F(CreationSettingsTest, SecondReceiverRfGainOutsideItsRangeReadsAsZero) {
    // The first element spells out std::pair to give the list its element type; the bare braces
    // after it cannot be deduced by themselves. The range is 0 to 255, and 256 gives 0, not the
    // nearest limit.
    for (const auto& [text, want] :
         {std::pair{"0", 0}, {"255", 255}, {"256", 0}, {"-1", 0}, {"-2147483648", 0}}) {
        ReadAll(std::string("[OPERATING STATUS]\nRF GAIN VFOB=") + text + "\n");
        EXPECT_EQ(g_rfgainb, want) << text;
    }
}

// Leading blanks and one sign are skipped, then digits are read up to the first other character,
// so "0100 0050" gives 100 and "- 5" gives 0. Numbers too large for an int stop at its limits
// instead of wrapping.
TEST(SettingsValueForms, NumbersAsTheCRuntimeReadsThem) {
    struct IntCase {
        const char* text;
        int want;
    } ints[] = {{"", 0},
                {"TRUE", 0},
                {"  42", 42},
                {"-17x", -17},
                {"+5", 5},
                {"- 5", 0},
                {"0100 0050", 100},
                {"2147483648", 2147483647},
                {"-2147483649", -2147483647 - 1},
                {"\t9", 9}};
    for (const IntCase& c : ints) EXPECT_EQ(ParseSettingInt(c.text), c.want) << '"' << c.text << '"';
    // Unlike the integers, a real that overflows is not held at a limit: "1e400" gives 0, as do
    // infinity, NaN and text without a number.
    struct RealCase {
        const char* text;
        double want;
    } reals[] = {{"1.40", 1.4}, {" 2.5xyz", 2.5}, {"+0.5", 0.5}, {"-1e2", -100}, {".25", 0.25}, {"abc", 0},
                 {"", 0},       {"inf", 0},       {"nan", 0},    {"1e400", 0},   {"+-1", 0}};
    for (const RealCase& c : reals)
        EXPECT_DOUBLE_EQ(ParseSettingReal(c.text), c.want) << '"' << c.text << '"';
}

// Fields start every five characters, and a text is accepted only if it reaches the start of the
// last one: at least 6 characters for two fields and 16 for four. "0100 0" therefore passes and
// "0100 " fails. Only the length is checked, so long garbage is accepted and reads as zeros. In
// "-0500 0010" the second field starts at the blank, which is skipped, and still gives 10.
TEST(SettingsValueForms, PlacementTextsNeverReadPastTheirEnd) {
    struct Case {
        const char* text;
        int count;
        bool ok;
        int a, b, c, d;
    } cases[] = {
        {"", 2, false, 0, 0, 0, 0},
        {"0100", 2, false, 0, 0, 0, 0},
        {"0100 ", 2, false, 0, 0, 0, 0},
        {"0100 0", 2, true, 100, 0, 0, 0},
        {"-0500 0010", 2, true, -500, 10, 0, 0},  // a sign shifts the fields: read as written
        {"0100 0050 0900 065", 4, true, 100, 50, 900, 65},
        {"0100 0050 0900", 4, false, 0, 0, 0, 0},
        {"0100 0050 0900 ", 4, false, 0, 0, 0, 0},
        {"0100 0050 0900 0650", 4, true, 100, 50, 900, 650},
        {"garbage-text-here!!", 4, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Zeroed for each case, so the checks also show that a refused text leaves no partial
        // values behind and that a count of 2 leaves the last two elements alone.
        int out[4] = {0, 0, 0, 0};
        EXPECT_EQ(ParsePlacement(c.text, c.count, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out[0], c.a) << c.text;
        EXPECT_EQ(out[1], c.b) << c.text;
        EXPECT_EQ(out[2], c.c) << c.text;
        EXPECT_EQ(out[3], c.d) << c.text;
    }
}

TEST(SettingsValueForms, Ipv4AddressesAndTheirRefusals) {
    const unsigned char local[4] = {127, 0, 0, 1};
    DWORD want = 0;
    // Copying the bytes builds the expected value in written order without assuming the byte order
    // of the machine.
    std::memcpy(&want, local, 4);
    EXPECT_EQ(ParseIpv4("127.0.0.1"), want);
    for (const char* bad :
         {"", "127.0.0", "127.0.0.1.", "256.1.1.1", "1..2.3", "a.b.c.d", "1.2.3.4 ", "1.2.3.0004"})
        EXPECT_EQ(ParseIpv4(bad), 0xFFFFFFFFu) << '"' << bad << '"';
}
