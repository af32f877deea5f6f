// The line settings each radio family's port is opened with, as the simulated radio's terminal holds them:
// one row per family of the primary port and of the second-receiver port.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "peers/pty_line.h"
#include "peers/pty_radio.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {

struct LineCase {
    const char* name;
    std::function<void()> select;
    int baud, dataBits, stopBits;
    bool even, flow;
};
void PrintTo(const LineCase& c, std::ostream* o) { *o << c.name; }

class PortLine : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(radio.ok());
        g_rx331baudrate = 19200;  // the configured rate, unlike every family's fixed one
    }
    void TearDown() override {
        if (RadioidCommDev != INVALID_HANDLE_VALUE) SerialClose(RadioidCommDev);
        if (SecondRxidCommDev != INVALID_HANDLE_VALUE) SerialClose(SecondRxidCommDev);
        AppTest::TearDown();
    }
    // A pseudo-terminal keeps the speed and the stop bits it is given, but always reads back eight data
    // bits, no parity and no hardware flow: only the first two can be checked here.
    static void Expect(const peers::PtyRadio::Line& got, const LineCase& c) {
        EXPECT_EQ(got.baud, c.baud);
        EXPECT_EQ(got.stopBits, c.stopBits);
    }
    peers::PtyRadio radio;
};

class PrimaryLine : public PortLine, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PrimaryLine, OpensWithTheFamilysSettings) {
    GetParam().select();
    g_portname[PORT_RADIO] = radio.path();
    OpenRadioPort();
    ASSERT_NE(RadioidCommDev, INVALID_HANDLE_VALUE);
    Expect(radio.LineSettings(), GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Families, PrimaryLine,
    ::testing::Values(
        LineCase{"Talvane", [] {}, 57600, 8, 1, false, true},
        LineCase{"Rx350", [] { g_tentec = 1; }, 57600, 8, 1, false, true},
        LineCase{"OmniSerial", [] { g_omni7 = 1; }, 57600, 8, 1, false, true},
        LineCase{"Xk2000", [] { g_xk2000 = 1; }, 9600, 8, 1, false, true},
        LineCase{"Ek890SevenEvenOne", [] { g_xk2000 = 2, g_xk20007e1 = 1; }, 9600, 7, 1, true, true},
        LineCase{"Kachina", [] { g_kachina = 1; }, 9600, 8, 1, false, false},
        LineCase{"Rx320", [] { g_rx320 = 1; }, 1200, 8, 1, false, true},
        LineCase{"ArgonautV", [] { g_tentec = 3; }, 1200, 8, 1, false, true},
        LineCase{"Ts850", [] { g_k2 = 20; }, 4800, 8, 2, false, false},
        LineCase{"Ts950", [] { g_k2 = 30; }, 4800, 8, 2, false, false},
        LineCase{"Ts570dTakesTheConfiguredRate", [] { g_k2 = 40; }, 19200, 8, 1, false, true},
        LineCase{"Ts480", [] { g_k2 = 70; }, 19200, 8, 1, false, true},
        LineCase{"Ts480KwrtsOneNoHandshake", [] { g_k2 = 70, g_kwrts = 1; }, 19200, 8, 1, false, false},
        LineCase{"Ts480KwrtsThreeNoHandshake", [] { g_k2 = 70, g_kwrts = 3; }, 19200, 8, 1, false, false},
        LineCase{"ExpertNoHandshake", [] { g_k2 = 70, g_expert = 1; }, 19200, 8, 1, false, false},
        LineCase{"K2FourThousandEightNoHandshake", [] { g_k2 = 1; }, 4800, 8, 1, false, false},
        LineCase{"K3NoHandshake", [] { g_k2 = 100; }, 19200, 8, 1, false, false},
        LineCase{"K3KwrtsTwoKeepsTheHandshake", [] { g_k2 = 100, g_kwrts = 2; }, 19200, 8, 1, false, true},
        LineCase{"PowerSdrNoHandshake", [] { g_k2 = 75; }, 19200, 8, 1, false, false},
        LineCase{"Yaesu", [] { g_k2 = 80, g_yaesu = 20; }, 19200, 8, 1, false, true},
        LineCase{"SdrConsoleNoHandshake", [] { g_k2 = 90, g_sdrconsole = 1; }, 19200, 8, 1, false, false},
        LineCase{"Ts2000", [] { g_k2 = 90; }, 19200, 8, 1, false, true}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
// clang-format on

// The modem lines the radio sees once its port is open. RTS is raised for "KWRTS" 3 and for the TS-850 and
// TS-950, dropped where flow control was switched off, otherwise left to the handshake (not checked). DTR is
// raised when no Yaesu is selected and either "KWRTS" is 2 or neither the internal tuner setting is 2 nor the
// radio is of the K3 group; dropped otherwise.
enum class Rts { Raised, Dropped, Handshake };
struct ModemCase {
    const char* name;
    std::function<void()> select;
    Rts rts;
    bool dtr;
};
void PrintTo(const ModemCase& c, std::ostream* o) { *o << c.name; }

class PrimaryModemLines : public PortLine, public ::testing::WithParamInterface<ModemCase> {};

TEST_P(PrimaryModemLines, RtsAndDtrAsTheRadioNeedsThem) {
    GetParam().select();
    g_portname[PORT_RADIO] = radio.path();
    OpenRadioPort();
    ASSERT_NE(RadioidCommDev, INVALID_HANDLE_VALUE);
    const peers::ModemLines lines = peers::ProgramLines(radio.path());
    ASSERT_TRUE(lines.open);
    if (GetParam().rts != Rts::Handshake) {
        EXPECT_EQ(lines.rts, GetParam().rts == Rts::Raised) << "RTS";
    }
    EXPECT_EQ(lines.dtr, GetParam().dtr) << "DTR";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Families, PrimaryModemLines,
    ::testing::Values(
        ModemCase{"Ts480", [] { g_k2 = 70; }, Rts::Handshake, true},
        ModemCase{"Ts480KwrtsThreeRaisesRts", [] { g_k2 = 70, g_kwrts = 3; }, Rts::Raised, true},
        ModemCase{"Ts480KwrtsOneDropsRts", [] { g_k2 = 70, g_kwrts = 1; }, Rts::Dropped, true},
        ModemCase{"Ts480InternalTunerTwoDropsDtr", [] { g_k2 = 70, g_internaltuner = 2; }, Rts::Handshake, false},
        ModemCase{"Ts850RaisesRts", [] { g_k2 = 20; }, Rts::Raised, true},
        ModemCase{"Ts950RaisesRts", [] { g_k2 = 30; }, Rts::Raised, true},
        ModemCase{"K3DropsBoth", [] { g_k2 = 100; }, Rts::Dropped, false},
        ModemCase{"K3KwrtsTwoRaisesDtr", [] { g_k2 = 100, g_kwrts = 2; }, Rts::Handshake, true},
        ModemCase{"K3KwrtsThreeRaisesRts", [] { g_k2 = 100, g_kwrts = 3; }, Rts::Raised, false},
        ModemCase{"YaesuDropsDtr", [] { g_k2 = 80, g_yaesu = 20; }, Rts::Handshake, false},
        ModemCase{"YaesuKwrtsTwoStillDropsDtr", [] { g_k2 = 80, g_yaesu = 20, g_kwrts = 2; }, Rts::Handshake,
                  false}),
    [](const ::testing::TestParamInfo<ModemCase>& info) { return std::string(info.param.name); });
// clang-format on

class SecondLine : public PortLine, public ::testing::WithParamInterface<LineCase> {};

TEST_P(SecondLine, OpensWithTheReceiversSettings) {
    GetParam().select();
    g_portname[PORT_RX2] = radio.path();
    OpenSecondRxPort();
    ASSERT_NE(SecondRxidCommDev, INVALID_HANDLE_VALUE);
    Expect(radio.LineSettings(), GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Receivers, SecondLine,
    ::testing::Values(
        LineCase{"Rx320", [] { g_rx2type = 1; }, 1200, 8, 1, false, false},
        LineCase{"SecondTalvane", [] { g_rx2type = 2; }, 57600, 8, 1, false, true},
        LineCase{"Rx350", [] { g_rx2type = 3; }, 57600, 8, 1, false, true},
        LineCase{"SecondK2", [] { g_rx2type = 4; }, 4800, 8, 1, false, false},
        LineCase{"Rx331", [] { rx331dir = 1; }, 19200, 8, 1, false, false},
        LineCase{"Rx331SevenDataBits", [] { rx331dir = 1, g_rx3317databits = 1; }, 19200, 7, 1, true, false},
        LineCase{"Rx340BesideOmni", [] { g_rx2type = 1, g_rx2rx340 = 1, g_rx340omni = 1; }, 19200, 8, 1, false,
                 false},
        LineCase{"Rx400", [] { rx331dir = 1, g_rx340 = 2; }, 19200, 8, 1, false, false}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
