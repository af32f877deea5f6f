// The emulation port on a pseudo-terminal: an S-meter display's CI-V reads and a WinKeyer host program's
// bytes, answered with the frames and bytes such devices and programs expect.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "links/outside_links.h"
#include "peers/pty_logger.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/reply/everyday_sections.h"
#include "support/app_fixture.h"
#include "support/radio_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

class EmulationPort : public testsupport::AppTest {
  protected:
    void OpenAs(int portState, int k1el) {
        ASSERT_TRUE(device.ok());
        g_portname[PORT_EMUL] = device.path();
        g_emulport = portState;
        g_emulk1el = k1el;
        OpenEmulPort();
        ASSERT_NE(EmulidCommDev, INVALID_HANDLE_VALUE);
    }
    void TearDown() override {
        if (EmulidCommDev != INVALID_HANDLE_VALUE) SerialClose(EmulidCommDev);
    }
    // The device sends bytes; the program reads them once, as its serial poll does; the answer comes back.
    std::string Exchange(const std::string& bytes) {
        device.Clear();
        device.Send(bytes);
        for (int i = 0; i < 50; ++i) {
            ReadEmulPort();
            device.Collect(5);
            if (!device.Raw().empty()) break;
        }
        device.Collect(30);
        return device.Raw();
    }
    peers::PtyLogger device;
};

TEST_F(EmulationPort, AnSMeterReadIsAnsweredInBcd) {
    OpenAs(1, 0);
    g_zinscale = 22;
    g_smeter = 220;
    EXPECT_EQ(Exchange(Bytes({0xFE, 0xFE, 0x94, 0xE0, 0x15, 0x02, 0xFD})),
              Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x15, 0x02, 0x00, 0x10, 0xFD}));
}

TEST_F(EmulationPort, OnASharedBusTheRequestIsEchoedAndTheAnswerAddressedBack) {
    OpenAs(2, 0);
    g_zinscale = 22;
    g_smeter = 220;
    const std::string request = Bytes({0xFE, 0xFE, 0x94, 0xE0, 0x15, 0x02, 0xFD});
    EXPECT_EQ(Exchange(request), request + Bytes({0xFE, 0xFE, 0xE0, 0x94, 0x15, 0x02, 0x00, 0x10, 0xFD}));
}

TEST_F(EmulationPort, AModeReadAlwaysAnswersModeOne) {
    OpenAs(1, 0);
    EXPECT_EQ(Exchange(Bytes({0xFE, 0xFE, 0x94, 0xE0, 0x04, 0xFD})),
              Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x04, 0x01, 0xFD}));
}

TEST_F(EmulationPort, AScaleOfZeroMeansNoScalingAndAShortFrameNoAnswer) {
    OpenAs(1, 0);
    g_zinscale = 0;
    g_smeter = 1234;
    EXPECT_EQ(Exchange(Bytes({0xFE, 0xFE, 0x94, 0xE0, 0x15, 0x02, 0xFD})),
              Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x15, 0x02, 0x12, 0x34, 0xFD}));
    device.Clear();
    device.Send(Bytes({0xFE, 0xFE, 0x94}));
    for (int i = 0; i < 10; ++i) ReadEmulPort();
    device.Collect(30);
    EXPECT_EQ(device.Raw(), "");
}

TEST_F(EmulationPort, WinKeyerHostOpenAnswersTheVersion) {
    OpenAs(1, 1);
    EXPECT_EQ(Exchange(Bytes({0x00, 0x02})), Bytes({0x10}));
}

TEST_F(EmulationPort, WinKeyerTextIsEchoedAndFollowedByStatus) {
    OpenAs(1, 1);
    EXPECT_EQ(Exchange("CQ<"), "CQ<" + Bytes({0xC0}));
}

TEST_F(EmulationPort, WinKeyerSpeedSetsNothingAndLeavesNoCommandPending) {
    OpenAs(1, 1);
    device.Send(Bytes({0x02, 0x14}));
    for (int i = 0; i < 10; ++i) ReadEmulPort();
    device.Collect(30);
    EXPECT_EQ(device.Raw(), "");
    EXPECT_EQ(Exchange("E"), "E" + Bytes({0xC0})) << "the next byte is a character again";
}

TEST_F(EmulationPort, WinKeyerClearBufferAnswersStatus) {
    OpenAs(1, 1);
    EXPECT_EQ(Exchange(Bytes({0x0A})), Bytes({0xC0}));
}

TEST_F(EmulationPort, WinKeyerLoadDefaultsAnswersOnceWithAZeroSecondParameter) {
    OpenAs(1, 1);
    std::string cmd = Bytes({0x0F});
    for (int i = 0; i < 15; ++i) cmd += static_cast<char>(i == 1 ? 0 : 0x20);
    EXPECT_EQ(Exchange(cmd), Bytes({0x83}));
}

// The speed-pot set-up takes three parameter bytes and answers 83 after the first; the byte after the
// three is text again.
TEST_F(EmulationPort, WinKeyerSpeedPotSetupTakesThreeParameters) {
    OpenAs(1, 1);
    EXPECT_EQ(Exchange(Bytes({0x05, 0x05, 0x23, 0x1E}) + "E"), Bytes({0x83}) + "E" + Bytes({0xC0}));
}

// Load defaults answers 83 once its seventh parameter has arrived (eight still to come), not before.
TEST_F(EmulationPort, WinKeyerLoadDefaultsAnswersAfterItsSeventhParameter) {
    OpenAs(1, 1);
    std::string first = Bytes({0x0F, 0x20, 0x00});
    for (int i = 0; i < 4; ++i) first += static_cast<char>(0x20);
    EXPECT_EQ(Exchange(first), "") << "six parameters: no answer yet";
    EXPECT_EQ(Exchange(Bytes({0x20})), Bytes({0x83}));
}

// A request left waiting on the line from before the port was opened is dropped, not answered.
TEST_F(EmulationPort, BytesWaitingBeforeTheOpenAreDropped) {
    ASSERT_TRUE(device.ok());
    g_zinscale = 22;
    g_smeter = 220;
    device.Send(Bytes({0xFE, 0xFE, 0x94, 0xE0, 0x15, 0x02, 0xFD}));
    device.Collect(30);
    OpenAs(1, 0);
    device.Clear();
    for (int i = 0; i < 10; ++i) ReadEmulPort();
    device.Collect(30);
    EXPECT_EQ(device.Raw(), "");
}

// The answer follows the radio's own S-meter reports: a serial radio's reading reaches the device.
class EmulationWithRadio : public RadioRoadTest {
  protected:
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger device;
};

TEST_F(EmulationWithRadio, TheAnswerFollowsTheRadiosSMeter) {
    ASSERT_TRUE(radio.ok() && device.ok());
    radio.SetSMeter(12);
    OpenWith(radio, 21, "ZIN SCALE=22\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1 && g_smeter > 256; }));
    g_portname[PORT_EMUL] = device.path();
    g_emulport = 1;
    g_emulk1el = 0;
    OpenEmulPort();
    ASSERT_NE(EmulidCommDev, INVALID_HANDLE_VALUE);
    device.Send(Bytes({0xFE, 0xFE, 0x94, 0xE0, 0x15, 0x02, 0xFD}));
    std::string got;
    for (int i = 0; i < 100 && got.size() < 9; ++i) {
        ReadEmulPort();
        device.Collect(5);
        got = device.Raw();
    }
    ASSERT_EQ(got.size(), 9u);
    const std::string digits = strprintf("%04d", g_smeter / 22);
    const int hi = (digits[0] - '0') << 4 | (digits[1] - '0');
    const int lo = (digits[2] - '0') << 4 | (digits[3] - '0');
    EXPECT_EQ(got, Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x15, 0x02, hi, lo, 0xFD}));
    EXPECT_NE(digits, "0000");
    SerialClose(EmulidCommDev);
    EmulidCommDev = INVALID_HANDLE_VALUE;
}

// Text from a WinKeyer program reaches the CW keyboard with the WinKeyer's prosign characters turned into
// the program's own and capitals made small: each byte handed over is traced as the keyboard takes it.
TEST_F(EmulationWithRadio, WinKeyerTextReachesTheCwKeyboardInTheProgramsCharacters) {
    ASSERT_TRUE(radio.ok() && device.ok());
    OpenWith(radio, 21);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    g_portname[PORT_EMUL] = device.path();
    g_emulport = 1;
    g_emulk1el = 1;
    OpenEmulPort();
    ASSERT_NE(EmulidCommDev, INVALID_HANDLE_VALUE);
    g_trace_level = 1;
    const struct {
        char sent;
        const char* keyboardGets;
    } rows[] = {{'>', "nChar 0024 "}, {'<', "nChar 002B "}, {'=', "nChar 002D "}, {':', "nChar 005E "},
                {';', "nChar 002A "}, {'C', "nChar 0063 "}, {'Z', "nChar 007A "}, {'a', "nChar 0061 "},
                {'5', "nChar 0035 "}, {'?', "nChar 003F "}};
    for (const auto& row : rows) {
        const int before = Count(row.keyboardGets);
        device.Clear();
        device.Send(std::string(1, row.sent));
        std::string got;
        for (int i = 0; i < 100 && got.size() < 2; ++i) {
            ReadEmulPort();
            device.Collect(5);
            got = device.Raw();
        }
        EXPECT_EQ(got, std::string(1, row.sent) + Bytes({0xC0})) << "echoed as sent, then the status";
        EXPECT_EQ(Count(row.keyboardGets), before + 1) << row.sent;
    }
    SerialClose(EmulidCommDev);
    EmulidCommDev = INVALID_HANDLE_VALUE;
}

}  // namespace

namespace {

// The port named in the settings file is opened at start and served by the serial poll: in its plain form,
// on a shared bus, and for a WinKeyer program.
struct NamedPortCase {
    const char* name;
    const char* options;
    std::vector<int> request;
    std::vector<int> answer;
};

void PrintTo(const NamedPortCase& c, std::ostream* os) { *os << c.name; }

class EmulationFromSettings : public RadioRoadTest, public ::testing::WithParamInterface<NamedPortCase> {
  protected:
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger device;
};

TEST_P(EmulationFromSettings, TheNamedPortAnswers) {
    ASSERT_TRUE(radio.ok() && device.ok());
    radio_ = &radio;
    Open(std::string("[OPERATING STATUS]\nKENWOOD=21\n") + GetParam().options +
         "[INTERFACE]\nCOMPORT=" + radio.path() + "\nZIN COMPORT=" + device.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    const std::string request(GetParam().request.begin(), GetParam().request.end());
    const std::string answer(GetParam().answer.begin(), GetParam().answer.end());
    device.Clear();
    device.Send(request);
    std::string got;
    for (int i = 0; i < 100 && got.size() < answer.size(); ++i) {
        Run(20);
        device.Collect(5);
        got = device.Raw();
    }
    EXPECT_EQ(got, answer);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EmulationFromSettings,
    ::testing::Values(
        NamedPortCase{
            "Plain", "", {0xFE, 0xFE, 0x94, 0xE0, 0x04, 0xFD}, {0xFE, 0xFE, 0xE1, 0xE0, 0x04, 0x01, 0xFD}},
        NamedPortCase{"SharedBus",
                      "SMETER LITE=1\n",
                      {0xFE, 0xFE, 0x94, 0xE0, 0x04, 0xFD},
                      {0xFE, 0xFE, 0x94, 0xE0, 0x04, 0xFD, 0xFE, 0xFE, 0xE0, 0x94, 0x04, 0x01, 0xFD}},
        NamedPortCase{"WinKeyer", "EMUL K1EL=1\n", {0x00, 0x02}, {0x10}}),
    [](const ::testing::TestParamInfo<NamedPortCase>& i) { return std::string(i.param.name); });

}  // namespace
