// Keying and the power command of every radio family, one row per family the forms name, with the power
// on either side of each scaling rule; what the radio gets on its wire.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/command/split_commands.h"
#include "radio/command/tx_commands.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/serial_fixture.h"

namespace {

// Runs one table-driven test over seven groups of rows, each row picking a radio family through
// global selectors, calling a command function and comparing the complete serial output with an
// expected string. The command functions take much of their input from globals, so order matters:
// the defaults in SetUp come first, then the row's select, then its act, and only then is the wire
// read. Small lambdas such as pitch, splitFrom and antenna build the act step from arguments, so
// that a row shows just the values that matter to its rule. A new family or edge case needs only
// another row.
struct FormCase {
    // Becomes the last part of the googletest name through the lambda at the end of each suite, so
    // it must be unique within its suite and hold only letters, digits or underscores. The same
    // name may return in another suite, as PowerSdr does under CwPitch and TransmitInhibit,
    // because the suite prefix differs.
    const char* name;
    // Runs inside the test body, after SetUp, so a row can override a default as well as choose
    // the radio: Xk2000TransmitDisabled sets g_txenable back to 0 here.
    std::function<void()> select;
    std::function<void()> act;
    // A std::string because some commands carry a zero byte. A literal with such a byte needs its
    // length given, as in std::string("*T\x00\r", 4); without the 4 the string would end after
    // "*T" and the row would expect the wrong bytes. Empty means that the radio must get nothing
    // at all.
    std::string wire;
};
// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormCase. Without it a failing row would be printed as the raw bytes of the struct instead of
// its name.
void PrintTo(const FormCase& c, std::ostream* o) { *o << c.name; }

// The parameter comes in through WithParamInterface because the serial base class is already a
// googletest fixture; TestWithParam would bring in a second testing::Test base.
class Forms : public SerialRadioTest, public ::testing::WithParamInterface<FormCase> {
  protected:
    void SetUp() override {
        // Called explicitly because the override replaces it, and called first so that the values
        // below win over anything the base sets.
        SerialRadioTest::SetUp();
        // The inhibit and enable rows put this back to 0 in their act step, since they expect the
        // transmit command alone on the wire.
        g_rememberband = 1;
        // With 0 here a power command still goes out but carries zero, which the TransmitDisabled
        // rows check by clearing it: "PC000;" for the Kenwood form and "\nPW0\r" for the XK2000.
        g_txenable = 1;
        g_txenablestate = 1;
        g_omni7queue = 0;
        g_xk2000address = 200;
        cleartosend = 1;
        // The mode is part of the keying rule: a K2 in USB is keyed with "TX;" but in CW or AM
        // with "SW20;". Rows that need another mode set it in select, and splitFrom copies
        // whatever is set here to VFO B.
        g_mode = MODE_USB;
    }
};

// The body is the same for all rows, so anything special to a family has to be put into its select
// or act.
TEST_P(Forms, ReachTheRadio) {
    GetParam().select();
    GetParam().act();
    Drain();
    // Compares the whole output, not a part of it, so an extra, repeated or reordered command
    // fails the row just as a missing one does.
    EXPECT_EQ(Wire(), GetParam().wire);
}

// The K2 rows show that "SW20;" works as a toggle: on followed by off in AM sends it twice. The
// g_k2 value alone does not settle the form either: 80 with g_yaesu at 20 gives "TX1;", while 80
// in CW without g_yaesu gives "TX2;".
const auto on = [] { KeyOnTransmit(); };
// A K2 in CW that was not keyed on sends nothing here, because a toggle sent at that point would
// start transmitting. Rows with an empty select, such as TalvaneOff, use the form that applies
// when no family selector has been set.
const auto off = [] { KeyOffReceive(); };

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keying, Forms,
    ::testing::Values(
        FormCase{"ArgonautOn", [] { g_tentec = 3; }, on, "#1\r"},
        FormCase{"ArgonautOff", [] { g_tentec = 3; }, off, "#0\r"},
        FormCase{"OmniSerialOn", [] { g_omni7 = 1; }, on, std::string("*T\x04\r")},
        FormCase{"OmniSerialOff", [] { g_omni7 = 1; }, off, std::string("*T\x00\r", 4)},
        FormCase{"Xk2000On", [] { g_xk2000 = 1; }, on, "\nX1\r"},
        FormCase{"Xk2000Off", [] { g_xk2000 = 1; }, off, "\nX0\r"},
        FormCase{"Ek890NotKeyed", [] { g_xk2000 = 2; }, on, ""},
        FormCase{"K2CwOn", [] { g_k2 = 1, g_mode = MODE_CW; }, on, "SW20;"},
        FormCase{"K2AmOnAndOff", [] { g_k2 = 1, g_mode = MODE_AM; }, [] { KeyOnTransmit(), KeyOffReceive(); },
                 "SW20;SW20;"},
        FormCase{"K2CwOffWithoutKeyOn", [] { g_k2 = 1, g_mode = MODE_CW; }, off, ""},
        FormCase{"K2SsbOn", [] { g_k2 = 1; }, on, "TX;"},
        FormCase{"YaesuOn", [] { g_k2 = 80, g_yaesu = 20; }, on, "TX1;"},
        FormCase{"YaesuOff", [] { g_k2 = 80, g_yaesu = 20; }, off, "TX0;"},
        FormCase{"Ts480AniInput", [] { g_k2 = 70, g_ts480aniinput = 1; }, on, "TX1;"},
        FormCase{"Ts480hxCw", [] { g_k2 = 80, g_mode = MODE_CW; }, on, "TX2;"},
        FormCase{"Ts2000CwIsPlainTx", [] { g_k2 = 90, g_mode = MODE_CW; }, on, "TX;"},
        FormCase{"Ts570dOn", [] { g_k2 = 40; }, on, "TX;"},
        FormCase{"K3Off", [] { g_k2 = 100; }, off, "RX;"},
        FormCase{"TalvaneOff", [] {}, off, "Q0\r"},
        FormCase{"Rx350On", [] { g_tentec = 1; }, on, "*Q1\r"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// An expected number can equal its input by chance: Ft950AtLeastFive passes step 5, which is 5 x
// 100 / 255 = 1.96, rounds to 2 W and is then raised to 5. Ts570dRoundsDownBelowTheNextWatt gives
// (53000 + 500) / 2550 = 20.98, cut to 20. The binary forms show the value as a character: the
// Omni's 100 halves to 50, which is '2', and the Kachina's full power is 'd', code 100.
INSTANTIATE_TEST_SUITE_P(
    Power, Forms,
    ::testing::Values(
        // Yaesu: watts = power x model watts / 255, rounded; the 0..255 models take the power step itself.
        FormCase{"Ft950Half", [] { g_k2 = 80, g_yaesu = 20, g_maxwatts = 100; }, [] { SetTxPower(128); }, "PC050;"},
        FormCase{"Ft950AtLeastFive", [] { g_k2 = 80, g_yaesu = 20, g_maxwatts = 100; }, [] { SetTxPower(5); },
                 "PC005;"},
        FormCase{"Ft2000OnItsOwnScale",
                 [] { g_k2 = 80, g_yaesu = 30, g_maxwatts = 100, g_pwrscale255 = 1; }, [] { SetTxPower(128); },
                 "PC128;"},
        FormCase{"Ft450LowNotRaisedToFive",
                 [] { g_k2 = 80, g_yaesu = 10, g_maxwatts = 100, g_pwrscale255 = 1; }, [] { SetTxPower(3); },
                 "PC003;"},
        FormCase{"Ft9000mpFull",
                 [] { g_k2 = 80, g_yaesu = 70, g_maxwatts = 400, g_pwrscale255 = 1; }, [] { SetTxPower(255); },
                 "PC255;"},
        FormCase{"Ftdx101dAtLeastFiveWatts", [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1, g_maxwatts = 100; },
                 [] { SetTxPower(5); }, "PC005;"},
        // The TS-480HX and the TS-990 count 200 W.
        FormCase{"Ts480hxFull", [] { g_k2 = 80; }, [] { SetTxPower(255); }, "PC200;"},
        FormCase{"Ts480hxHalf", [] { g_k2 = 80; }, [] { SetTxPower(128); }, "PC100;"},
        // Other ";" radios below the K3: (power x 1000 + 500) / 2550 watts.
        FormCase{"Ts570dHalf", [] { g_k2 = 40; }, [] { SetTxPower(128); }, "PC050;"},
        FormCase{"Ts570dRoundsDownBelowTheNextWatt", [] { g_k2 = 40; }, [] { SetTxPower(53); }, "PC020;"},
        FormCase{"Ts2000One", [] { g_k2 = 90; }, [] { SetTxPower(3); }, "PC001;"},
        FormCase{"ExpertFifth", [] { g_k2 = 70, g_expert = 1; }, [] { SetTxPower(255); }, "PC020;"},
        FormCase{"TransmitDisabledSendsZero", [] { g_k2 = 70, g_txenable = 0; }, [] { SetTxPower(255); },
                 "PC000;"},
        FormCase{"Ts850NoPower", [] { g_k2 = 20; }, [] { SetTxPower(255); }, ""},
        FormCase{"Ts950NoPower", [] { g_k2 = 30; }, [] { SetTxPower(255); }, ""},
        // The Omni VII: half the power, at least 6.
        FormCase{"OmniHalf", [] { g_omni7 = 1; }, [] { SetTxPower(100); }, "*C1X2\r"},
        FormCase{"OmniAtLeastSix", [] { g_omni7 = 1; }, [] { SetTxPower(10); }, std::string("*C1X\x06\r")},
        FormCase{"KachinaFull", [] { g_kachina = 1; }, [] { SetTxPower(255); }, "\002Wd\003"},
        FormCase{"KachinaTransmitDisabled", [] { g_kachina = 1, g_txenable = 0; }, [] { SetTxPower(255); },
                 std::string("\002W\000\003", 4)},
        // The XK2000's three levels, each threshold from both sides.
        FormCase{"Xk2000High", [] { g_xk2000 = 1; }, [] { SetTxPower(171); }, "\nPW3\r"},
        FormCase{"Xk2000MediumBelowHigh", [] { g_xk2000 = 1; }, [] { SetTxPower(170); }, "\nPW2\r"},
        FormCase{"Xk2000MediumAtLowEdge", [] { g_xk2000 = 1; }, [] { SetTxPower(86); }, "\nPW2\r"},
        FormCase{"Xk2000Low", [] { g_xk2000 = 1; }, [] { SetTxPower(85); }, "\nPW1\r"},
        FormCase{"Xk2000TransmitDisabled", [] { g_xk2000 = 1, g_txenable = 0; }, [] { SetTxPower(255); },
                 "\nPW0\r"},
        FormCase{"Ek890NoPower", [] { g_xk2000 = 2; }, [] { SetTxPower(255); }, ""}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });
// Returns the act step instead of running it, so hz is captured by value: the outer call has long
// ended when the test runs. g_bfo has to be set before SetCwPitch, which takes no argument.
const auto pitch = [](int hz) { return [hz] { g_bfo = hz, SetCwPitch(); }; };
// Sets the global before the call, since SetTxEnableState has to see 0 already. The enable rows
// spell out the same two steps with 1, because the state is fixed here.
const auto inhibit = [] { g_rememberband = 0, SetTxEnableState(0); };  // the power that follows is held

// The code sent is an offset in steps, and both the base and the step differ by family. At 600 Hz
// the FT-950 sends (600 - 300) / 50 = 6, the FT-5000 (600 - 300) / 10 = 30 and the TS-890 (600 -
// 300) / 5 = 60, while the TS-480 sends 4, which fits 50 Hz steps from 400. The FT-450 instead
// moves two codes per 100 Hz, changing at 450, 550, 650 and 750, so each edge is tested one hertz
// below and on it. A pitch of 250 would give -1 on the FT-950 and is held at 0.
INSTANTIATE_TEST_SUITE_P(
    CwPitch, Forms,
    ::testing::Values(
        FormCase{"PowerSdr", [] { g_k2 = 75, g_75init = 1; }, pitch(600), "ZZCL0600;"},
        FormCase{"Ft450BelowFourFifty", [] { g_k2 = 80, g_yaesu = 10; }, pitch(449), "KP02;"},
        FormCase{"Ft450FourFifty", [] { g_k2 = 80, g_yaesu = 10; }, pitch(450), "KP04;"},
        FormCase{"Ft450BelowFiveFifty", [] { g_k2 = 80, g_yaesu = 10; }, pitch(549), "KP04;"},
        FormCase{"Ft450FiveFifty", [] { g_k2 = 80, g_yaesu = 10; }, pitch(550), "KP06;"},
        FormCase{"Ft450BelowSixFifty", [] { g_k2 = 80, g_yaesu = 10; }, pitch(649), "KP06;"},
        FormCase{"Ft450SixFifty", [] { g_k2 = 80, g_yaesu = 10; }, pitch(650), "KP08;"},
        FormCase{"Ft450BelowSevenFifty", [] { g_k2 = 80, g_yaesu = 10; }, pitch(749), "KP08;"},
        FormCase{"Ft450SevenFifty", [] { g_k2 = 80, g_yaesu = 10; }, pitch(750), "KP10;"},
        FormCase{"Ft950", [] { g_k2 = 80, g_yaesu = 20; }, pitch(600), "KP06;"},
        FormCase{"Ft950NotBelowZero", [] { g_k2 = 80, g_yaesu = 20; }, pitch(250), "KP00;"},
        FormCase{"Ft2000d", [] { g_k2 = 80, g_yaesu = 40; }, pitch(700), "KP08;"},
        FormCase{"Ft5000TenHertzSteps", [] { g_k2 = 80, g_yaesu = 50; }, pitch(600), "KP30;"},
        FormCase{"Ftdx101TenHertzSteps", [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; }, pitch(600), "KP30;"},
        FormCase{"Ft9000Nothing", [] { g_k2 = 80, g_yaesu = 60; }, pitch(600), ""},
        FormCase{"Ts570d", [] { g_k2 = 40; }, pitch(600), "EX0200004;"},
        FormCase{"Ts570s", [] { g_k2 = 60; }, pitch(600), "EX0200004;"},
        FormCase{"Ts870s", [] { g_k2 = 50; }, pitch(600), "EX0240004;"},
        FormCase{"Ts2000", [] { g_k2 = 90; }, pitch(600), "EX031000004;"},
        FormCase{"Ts480", [] { g_k2 = 70; }, pitch(600), "EX040000004;"},
        FormCase{"Ts480hx", [] { g_k2 = 80; }, pitch(600), "EX040000004;"},
        FormCase{"Ts590", [] { g_k2 = 70, g_kenwood70 = 1; }, pitch(600), "EX040000006;"},
        FormCase{"EarlyTs590", [] { g_k2 = 70, g_kenwood70 = 1, g_earlyts590 = 1; }, pitch(600),
                 "EX034000006;"},
        FormCase{"Ts990", [] { g_k2 = 70, g_kenwood70 = 2; }, pitch(600), "PT030;"},
        FormCase{"Ts890FiveHertzSteps", [] { g_k2 = 70, g_kenwood70 = 3; }, pitch(600), "PT060;"},
        FormCase{"K3Nothing", [] { g_k2 = 100; }, pitch(600), ""},
        FormCase{"ExpertNothing", [] { g_k2 = 70, g_expert = 1; }, pitch(600), ""}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// In the "EX" and "ZZTI" forms the last digit is the inhibit flag, the reverse of the argument:
// SetTxEnableState(0) sends 1 and SetTxEnableState(1) sends 0. The menu number before it changes
// with the model, even between the TS-590 and its early version (066 and 060). The enable rows ask
// for 1 although SetUp has already put g_txenablestate at 1, so they also require that a repeated
// state is still sent. The StoredOnly rows expect an empty wire.
INSTANTIATE_TEST_SUITE_P(
    TransmitInhibit, Forms,
    ::testing::Values(
        FormCase{"PowerSdr", [] { g_k2 = 75, g_75init = 1; }, inhibit, "ZZTI1;"},
        FormCase{"PowerSdrEnable", [] { g_k2 = 75, g_75init = 1; },
                 [] { g_rememberband = 0, SetTxEnableState(1); }, "ZZTI0;"},
        FormCase{"Ts570d", [] { g_k2 = 40; }, inhibit, "EX0380001;"},
        FormCase{"Ts870s", [] { g_k2 = 50; }, inhibit, "EX0270001;"},
        FormCase{"Ts570s", [] { g_k2 = 60; }, inhibit, "EX0380001;"},
        FormCase{"Ts480", [] { g_k2 = 70; }, inhibit, "EX05500001;"},
        FormCase{"Ts480Enable", [] { g_k2 = 70; }, [] { g_rememberband = 0, SetTxEnableState(1); },
                 "EX05500000;"},
        FormCase{"Ts480hx", [] { g_k2 = 80; }, inhibit, "EX05500001;"},
        FormCase{"Ts2000", [] { g_k2 = 90; }, inhibit, "EX05400001;"},
        FormCase{"Ts590", [] { g_k2 = 70, g_kenwood70 = 1; }, inhibit, "EX06600001;"},
        FormCase{"EarlyTs590", [] { g_k2 = 70, g_kenwood70 = 1, g_earlyts590 = 1; }, inhibit, "EX06000001;"},
        FormCase{"Ts950StoredOnly", [] { g_k2 = 30; }, inhibit, ""},
        FormCase{"YaesuStoredOnly", [] { g_k2 = 80, g_yaesu = 20; }, inhibit, ""},
        FormCase{"K3StoredOnly", [] { g_k2 = 100; }, inhibit, ""},
        FormCase{"OmniInhibit", [] { g_omni7 = 1; }, inhibit, std::string("*C1N\x00\r", 6)},
        FormCase{"ArgonautInhibit", [] { g_tentec = 3, g_sendnow = 1; }, inhibit, "#4\r"},
        FormCase{"ArgonautEnable", [] { g_tentec = 3, g_sendnow = 1; },
                 [] { g_rememberband = 0, SetTxEnableState(1); }, "#5\r"},
        FormCase{"TalvaneInhibit", [] {}, inhibit, "#0\r"},
        FormCase{"TalvaneEnable", [] {}, [] { g_rememberband = 0, SetTxEnableState(1); }, "#1\r"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });
// Split on and off in each family's form, with the transmit VFO that follows in split; both receive VFOs.
const auto splitFrom = [](int on, int rxvfoa, int dual) {
    // All three values are captured by copy, since this inner lambda runs long after splitFrom has
    // returned.
    return [on, rxvfoa, dual] {
        radio_freq = 14.2;
        // Differs from the receive frequency so that the wire shows which one was sent. The same
        // 14.21 MHz appears as 14210000 for the FT-950, 014210000 for the FT-891 and 00014210000
        // for the Kenwood form.
        OPP_radio_freq = 14.21;
        g_current_band = 32;
        g_split = on;
        // Starts from the opposite of the requested state, so that both on and off are tested as a
        // real change.
        g_radiosplit = !on;
        // Transmit goes to the VFO that is not receiving: with 1 the split frequency is sent as
        // "FB", with 0 as "FA". With split off, the receive and transmit selections both return to
        // the receiving VFO.
        g_rxvfoa = rxvfoa;
        // Changes the form in two ways: the FT-950 then selects receive with "FR2;" whichever VFO
        // is in use, and the TS-950 gets the transmit frequency a second time as "FC".
        g_dual = dual;
        // Makes the current and last sent VFO B modes equal, so that no mode command is due and
        // the expected strings need none.
        g_lastmodeb = g_modeb = g_mode;
        // No real frequency equals 0, so the transmit frequency counts as new and is sent even if
        // an earlier row sent the same one.
        g_lastfreqbsent = 0;
        // Comes last because it takes no arguments and works from the globals set above.
        TXFreq();
    };
};

// In split the transmit selection goes out before the frequency, and off sends no frequency. The
// TS-590 rows expect three more commands after the frequency that switch transmit to the receiving
// VFO and back, ending in the same split state: "FR0;FT0;FT1;" when receiving on A.
// Ft2000FirstVfoB does not use splitFrom; it calls SetVFOB directly, so it has to set the
// frequency and clear the last one sent itself.
INSTANTIATE_TEST_SUITE_P(
    Split, Forms,
    ::testing::Values(
        FormCase{"Ft950On", [] { g_k2 = 80, g_yaesu = 20; }, splitFrom(1, 1, 0), "FT3;FB14210000;"},
        FormCase{"Ft950OnFromVfoB", [] { g_k2 = 80, g_yaesu = 20; }, splitFrom(1, 0, 0), "FT2;FA14210000;"},
        FormCase{"Ft891On", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_ft891 = 1; }, splitFrom(1, 1, 0),
                 "ST1;FB014210000;"},
        FormCase{"Ft450OnAsKenwood", [] { g_k2 = 80, g_yaesu = 10; }, splitFrom(1, 1, 0), "FT1;FB14210000;"},
        FormCase{"Ts480On", [] { g_k2 = 70; }, splitFrom(1, 1, 0), "FT1;FB00014210000;"},
        FormCase{"Ts480OnFromVfoB", [] { g_k2 = 70; }, splitFrom(1, 0, 0), "FT0;FA00014210000;"},
        FormCase{"Ts590OnWithItsFix", [] { g_k2 = 70, g_kenwood70 = 1; }, splitFrom(1, 1, 0),
                 "FT1;FB00014210000;FR0;FT0;FT1;"},
        FormCase{"Ts590OnFromVfoBWithItsFix", [] { g_k2 = 70, g_kenwood70 = 1; }, splitFrom(1, 0, 0),
                 "FT0;FA00014210000;FR1;FT1;FT0;"},
        FormCase{"Ts950DualTakesTheSubReceiverToo", [] { g_k2 = 30; }, splitFrom(1, 1, 1),
                 "FT1;FB00014210000;FC00014210000;"},
        FormCase{"Ft950Off", [] { g_k2 = 80, g_yaesu = 20; }, splitFrom(0, 1, 0), "FR0;FT2;"},
        FormCase{"Ft950OffInDualWatch", [] { g_k2 = 80, g_yaesu = 20; }, splitFrom(0, 1, 1), "FR2;FT2;"},
        FormCase{"Ft950OffFromVfoB", [] { g_k2 = 80, g_yaesu = 20; }, splitFrom(0, 0, 0), "FR3;FT3;"},
        FormCase{"Ft950OffFromVfoBInDualWatch", [] { g_k2 = 80, g_yaesu = 20; }, splitFrom(0, 0, 1), "FR2;FT3;"},
        FormCase{"Ft891Off", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_ft891 = 1; }, splitFrom(0, 1, 0),
                 "FR0;ST0;"},
        FormCase{"Ft891OffFromVfoB", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_ft891 = 1; },
                 splitFrom(0, 0, 0), "ST1;FT3;"},
        FormCase{"Ft450OffAsKenwood", [] { g_k2 = 80, g_yaesu = 10; }, splitFrom(0, 1, 0), "FR0;FT0;"},
        FormCase{"Ts480Off", [] { g_k2 = 70; }, splitFrom(0, 1, 0), "FR0;FT0;"},
        FormCase{"Ts480OffFromVfoB", [] { g_k2 = 70; }, splitFrom(0, 0, 0), "FR1;FT1;"},
        // The first VFO B command after start always goes out, in the "FB" form.
        FormCase{"Ft2000FirstVfoB", [] { g_k2 = 80, g_yaesu = 30; },
                 [] { OPP_radio_freq = 14.21, g_lastsubfreqsent = 0, SetVFOB(); }, "FB14210000;"},
        FormCase{"SdrConsoleOffNothing", [] { g_k2 = 90, g_sdrconsole = 1; }, splitFrom(0, 1, 0), ""}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });
// The Yaesu antenna forms: the main receiver's receive-antenna toggle and the sub receiver above model 40,
// each rule from both sides.
const auto antenna = [](int word, int rxon) { return [word, rxon] { g_ant = word, g_yrxant = rxon, setantenna(); }; };

// The antenna word packs two choices: the low byte is the main antenna's character with 0x80 as
// the receive-antenna flag, the high byte the same for the sub receiver with 0x8000. So 0x8000 |
// ('2' << 8) | '1' asks for main 1, sub 2 and the sub's receive antenna, giving "AN12;AN15;". With
// no high byte the sub receiver follows the main one. In these rows the FT-2000D sends "AN05;"
// when the flag differs from g_yrxant, but the FT-5000 when the flag is set, even with g_yrxant
// already 1.
INSTANTIATE_TEST_SUITE_P(
    YaesuAntenna, Forms,
    ::testing::Values(
        FormCase{"Ft950Two", [] { g_k2 = 80, g_yaesu = 20; }, antenna('2', 0), "AN02;"},
        FormCase{"Ft950FourIsTwo", [] { g_k2 = 80, g_yaesu = 20; }, antenna('4', 0), "AN02;"},
        FormCase{"Ft950Three", [] { g_k2 = 80, g_yaesu = 20; }, antenna('3', 0), "AN03;"},
        FormCase{"Ft450One", [] { g_k2 = 80, g_yaesu = 10; }, antenna('1', 0), "AN01;"},
        FormCase{"Ft2000dNoSubReceiver", [] { g_k2 = 80, g_yaesu = 40; }, antenna('1', 0), "AN01;AN01;"},
        FormCase{"Ft5000SubReceiverFollows", [] { g_k2 = 80, g_yaesu = 50; }, antenna('1', 0),
                 "AN01;AN01;AN11;AN11;"},
        FormCase{"Ft2000dReceiveAntennaAlreadyOn", [] { g_k2 = 80, g_yaesu = 40; }, antenna('1' | 0x80, 1),
                 "AN01;AN01;"},
        FormCase{"Ft5000ReceiveAntennaToggledAgain", [] { g_k2 = 80, g_yaesu = 50; }, antenna('1' | 0x80, 1),
                 "AN01;AN05;AN11;AN11;"},
        FormCase{"Ft2000dReceiveAntennaOff", [] { g_k2 = 80, g_yaesu = 40; }, antenna('1', 1), "AN01;AN05;"},
        FormCase{"Ft5000ReceiveAntennaOff", [] { g_k2 = 80, g_yaesu = 50; }, antenna('1', 1),
                 "AN01;AN01;AN11;AN11;"},
        FormCase{"Ft5000SubReceiveAntenna", [] { g_k2 = 80, g_yaesu = 50; },
                 antenna(0x8000 | ('2' << 8) | '1', 0), "AN01;AN01;AN12;AN15;"},
        FormCase{"Xk2000ReceiveAntenna", [] { g_xk2000 = 1; }, antenna('4', 0), "\nCFGA1\r"},
        FormCase{"Xk2000Antenna", [] { g_xk2000 = 1; }, antenna('2', 0), "\nCFGA0\r"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });
// The antenna choice of the other families: the TS-990S sending only what changed, the K3's receive-antenna
// toggle tapped only on a change, and the Omni VII's power cap on its second antenna.
const auto choose = [](int word, int sub = '1') { return [word, sub] { g_ant = word, g_subant = sub, setantenna(); }; };
// Calls setantenna twice within one row, so that the second call meets what the first one
// remembered. Only the difference should follow: the K3 going from '3' to '4' keeps its receive
// antenna, so "SWT25;" appears once, while '4' to '1' drops it and needs a second tap.
const auto chooseTwice = [](int first, int second) {
    return [first, second] { g_ant = first, setantenna(), g_ant = second, setantenna(); };
};

// In the TS-990 form a 9 stands for a field left as it is. Dropping only the 0x80 flag turns
// "AN00319;" into "AN00909;": antenna untouched, receive antenna off. The Omni's second antenna
// caps a power of 100 at g_maxant2, 50, and the usual halving makes that 25, or \x19; a power of
// 40 is under the cap, so no power command follows.
INSTANTIATE_TEST_SUITE_P(
    AntennaChoice, Forms,
    ::testing::Values(
        FormCase{"Ts990SameChoiceAgainSendsNothing", [] { g_k2 = 70, g_kenwood70 = 2; },
                 chooseTwice(('2' << 8) | 0x80 | '3', ('2' << 8) | 0x80 | '3'), "AN00319;AN01209;"},
        FormCase{"Ts990OnlyTheReceiveAntennaChanges", [] { g_k2 = 70, g_kenwood70 = 2; },
                 chooseTwice(('2' << 8) | 0x80 | '3', ('2' << 8) | '3'), "AN00319;AN01209;AN00909;"},
        FormCase{"Ts990SubAntennaChangesAlone", [] { g_k2 = 70, g_kenwood70 = 2; },
                 chooseTwice(('2' << 8) | '1', ('4' << 8) | 0x8000 | '1'), "AN00109;AN01209;AN01419;"},
        FormCase{"K3ReceiveAntennaTappedOnceForARepeatedChoice", [] { g_k2 = 100; }, chooseTwice('3', '4'),
                 "AN1;SWT25;AN2;"},
        FormCase{"K3ReceiveAntennaOffTappedOnce", [] { g_k2 = 100; }, chooseTwice('4', '1'),
                 "AN2;SWT25;AN1;SWT25;"},
        FormCase{"K3WithReceiveLoopNeverTaps", [] { g_k2 = 100, g_k3rxloop = 1; }, chooseTwice('3', '1'),
                 "AN1;AN1;"},
        FormCase{"Kx3NeverTaps", [] { g_k2 = 100, g_kx = 1; }, chooseTwice('3', '1'), "AN1;AN1;"},
        FormCase{"OmniSecondAntennaLowersThePowerToItsCap",
                 [] { g_omni7 = 1, g_maxant2 = 50, g_power = 100; }, choose('2'),
                 std::string("*C1V\x01\r*C1X\x19\r")},
        FormCase{"OmniSecondAntennaWithReceiveAntennaToo",
                 [] { g_omni7 = 1, g_maxant2 = 50, g_power = 100; }, choose('4'),
                 std::string("*C1V\x03\r*C1X\x19\r")},
        FormCase{"OmniSecondAntennaUnderTheCapLeavesThePower",
                 [] { g_omni7 = 1, g_maxant2 = 50, g_power = 40; }, choose('2'), std::string("*C1V\x01\r")},
        // Before any choice the radio is told the first antenna.
        FormCase{"Ts890StartsOnTheFirstAntenna", [] { g_k2 = 70, g_kenwood70 = 3; }, [] { setantenna(); },
                 "AN1099;"},
        FormCase{"OmniFirstAntennaLeavesThePower", [] { g_omni7 = 1, g_maxant2 = 50, g_power = 100; },
                 choose('1'), std::string("*C1V\x00\r", 6)}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
