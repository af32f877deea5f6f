// What each side does with the other's messages once the link is up: the client feeds the radio's bytes
// to its own reply path and takes over the server's readings; the server answers the amplifier query and
// takes the client's state without re-tuning for an unchanged one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/remote_base.h"
#include "peers/pty_line.h"
#include "peers/pty_radio.h"
#include "peers/remote_peer.h"
#include "peers/udp_peer.h"
#include "platform/dialog.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "widgets/bistate_button.h"

namespace {

class RemoteDispatch : public MainWindowTest {
  protected:
    bool Until(const std::function<bool()>& pred, int ms = 60000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return pred();
            peers::PumpFor(5);
            // A pause the program waits out (a refusal read before the link closes) passes on its clock.
            if (UiStepsHolding()) advance(1);
        }
        return true;
    }
    void FromServerText(const std::string& text) {
        FromServer(text.data(), static_cast<int>(text.size()), RMT_RADIO_DATA);
    }
    // An operator client started with the extra settings, linked to the server and logged on.
    void OpenLoggedOnClient(peers::RemotePeer& server, const std::string& extra = "",
                            const std::string& interfaceExtra = "") {
        Open("[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nAUTO LOGON=1\nTCP RADIO IP=127.0.0.1\nTCP PORT=" +
             std::to_string(server.port()) + "\nCALLSIGN=W1AW\nMULTI PASSWORD=SECRET\n" + extra +
             "[INTERFACE]\nOPERATOR CLIENT=1\n" + interfaceExtra);
        ASSERT_TRUE(Until([&] {
            advance(1000);
            return server.Accept();
        }));
        ASSERT_TRUE(Until([&] { return g_remotestate == 3; }));
        server.Send(RMT_HELLO, "\x0b");
        ASSERT_TRUE(Until([&] {
            server.Poll();
            return server.Has(RMT_LOGIN);
        }));
        server.Send(RMT_ACCEPTED, std::string(1, '\xc8'));  // keep-alive 200 s
        ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
    }
};

long long Hz(double mhz) { return static_cast<long long>(mhz * 1e6 + 0.5); }

// A client's frequency-and-mode record: CW on both VFOs at the frequency given.
std::string CwStateAt(double mhz) {
    std::string m(kRemoteStateBytes, '\0');
    m[0] = m[13] = MODE_CW;
    std::snprintf(&m[1], 12, "%011.0f", mhz * 1e6);
    std::snprintf(&m[14], 12, "%011.0f", mhz * 1e6);
    return m;
}

}  // namespace

TEST_F(RemoteDispatch, AReplySplitAcrossTwoMessagesIsTakenOnceWhole) {
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nOPERATOR CLIENT=1\n");
    FromServerText("FA000141");
    EXPECT_EQ(CountPrefix("FABUF"), 0);
    FromServerText("23000;");
    EXPECT_EQ(Count("before K2 count 14 FA00014123000;"), 1);
    EXPECT_EQ(CountPrefix("FABUF"), 1);
}

TEST_F(RemoteDispatch, TheServersReadingsAreTakenOver) {
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nOPERATOR CLIENT=1\n");
    const std::string fault = std::string("\x05") + "12";
    FromServer(fault.data(), static_cast<int>(fault.size()), RMT_AMP_STATE);
    EXPECT_EQ(Count("Fault 12"), 1);
    const char operate = 3;
    FromServer(&operate, 1, RMT_AMP_STATE);
    EXPECT_EQ(g_a87oper, 1);
    EXPECT_EQ(g_a87known, 1);
    // Power meter: three "%04d" numbers with their NULs at 0, 6 and 12.
    std::string meter(17, '\0');
    std::memcpy(&meter[0], "0100", 4);
    std::memcpy(&meter[6], "0005", 4);
    std::memcpy(&meter[12], "0150", 4);
    FromServer(meter.data(), 17, RMT_POWER_METER);
    EXPECT_EQ(g_swr, 150);
    // Radio information: Jupiter flags, filter count and the DSP version low byte first.
    const unsigned char info[5] = {1, 2, 34, 0xD2, 0x04};
    FromServer(reinterpret_cast<const char*>(info), 5, RMT_RADIO_INFO);
    EXPECT_EQ(g_newjup, 1);
    EXPECT_EQ(g_filtercount, 34);
    EXPECT_EQ(g_dspversion, 1234);
    // A reading of the wrong size is not read.
    FromServer(reinterpret_cast<const char*>(info), 4, RMT_RADIO_INFO);
    EXPECT_EQ(Count("server message type 5 of 4 bytes ignored"), 1);
}

// A wattmeter reading relayed by the server whose value no meter gives (found by fuzzing the client's
// handling of the server's messages): not taken, and nothing beyond a whole number is computed from it.
TEST_F(RemoteDispatch, AWattmeterReadingNoMeterGivesIsIgnored) {
    Open("[OPERATING STATUS]\nKENWOOD=21\nWAVENODE=1\n[INTERFACE]\nOPERATOR CLIENT=1\n");
    g_wavesensor = 1;
    g_swr = 120;
    auto reading = [](float value, std::int32_t kind) {
        std::string p(32, '\0');
        std::memcpy(&p[0], &value, 4);
        std::memcpy(&p[16], &kind, 4);
        FromServer(p.data(), 32, RMT_WATTMETER);
    };
    const struct {
        float value;
        std::int32_t kind;
    } bad[] = {{6.88944e+22f, 1},
               {-6.45636e+19f, 1},
               {std::numeric_limits<float>::quiet_NaN(), 5},
               {std::numeric_limits<float>::infinity(), 5},
               {3e7f, 5}};
    for (const auto& b : bad) reading(b.value, b.kind);
    EXPECT_EQ(Count("wattmeter reading out of range ignored"), 5);
    EXPECT_EQ(g_swr, 120);
    reading(1.5f, 5);
    EXPECT_EQ(g_swr, 150);
}

TEST_F(RemoteDispatch, TheServerAnswersTheAmplifierQueryAndTakesAnUnchangedStateOnce) {
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(port) +
         "\nMULTI CLIENT=1\n[INTERFACE]\nRADIO SERVER=1\n");
    RemoteServerPoll();
    peers::RemotePeer peer;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_TRUE(Until([&] { return peer.Poll() || peer.Has(RMT_HELLO); }));
    peer.SendLogin(0, "W1AW", "SECRET");
    ASSERT_TRUE(Until([&] { return peer.Poll() || peer.Has(RMT_ACCEPTED); }));

    g_amp_power = 1;
    g_a87oper = 0;
    peer.Send(RMT_AMP_QUERY, "");
    ASSERT_TRUE(Until([&] {
        peer.Poll();
        return peer.frames().size() >= 4;  // hello, accepted and the two answers
    }));
    std::vector<std::string> states;
    for (const auto& f : peer.frames())
        if (f.type == RMT_AMP_STATE) states.push_back(f.payload);
    EXPECT_EQ(states, (std::vector<std::string>{"\x01", "\x04"}));

    std::string state(31, '\0');
    state[0] = MODE_CW;
    std::snprintf(&state[1], 12, "%011.0f", 7.025e6);
    state[13] = MODE_CW;
    std::snprintf(&state[14], 12, "%011.0f", 7.03e6);
    peer.Send(RMT_FREQ_MODE, state);
    peer.Send(RMT_FREQ_MODE, state);
    ASSERT_TRUE(Until([&] { return Count("change 0") >= 1; }));
    EXPECT_EQ(Count("new freq or mode"), 1);
    EXPECT_EQ(Hz(radio_freq), Hz(7.025));
    EXPECT_EQ(Hz(OPP_radio_freq), Hz(7.03));
    // A slice table without a Flex 6000 is ignored.
    peer.Send(RMT_SLICE_TABLE, std::string(256, '\0'));
    peers::PumpFor(100);
    EXPECT_EQ(CountPrefix("slice table"), 0);
    peer.Poll();
    EXPECT_FALSE(peer.closed());
}

TEST_F(RemoteDispatch, AMultiClientOperatorIsWarnedAtFiftyNineMinutesAndLoggedOffAfterAnHour) {
    peers::RemotePeer server;
    ASSERT_TRUE(server.Listen());
    OpenLoggedOnClient(server);
    ASSERT_FALSE(HasFatalFailure());

    auto boxes = [] {
        std::vector<std::string> texts;
        for (const auto& b : platform::MessageBoxLog()) texts.push_back(b.text);
        return texts;
    };
    auto shown = [&](const std::string& text) {
        const auto texts = boxes();
        return std::count(texts.begin(), texts.end(), text);
    };
    auto run = [&](int seconds) {
        for (int s = 0; s < seconds; s += 50) {
            server.Send(RMT_KEEPALIVE, "");
            peers::PumpFor(2);
            advance(50 * 1000);
        }
    };
    const std::string warning =
        "You have been logged on for almost an hour now.\nYou will be logged off in one minute.\n";
    const std::string end = "You have been logged on for an hour now.\nYou are now being logged off.\n";
    run(3500);
    EXPECT_EQ(shown(warning), 0);
    run(50);  // 59:10
    EXPECT_EQ(shown(warning), 1);
    EXPECT_EQ(g_remotestate, 3);
    run(50);  // 60:00 and a little
    advance(2000);
    EXPECT_EQ(shown(warning), 1);
    EXPECT_EQ(shown(end), 1);
    EXPECT_EQ(g_remotestate, 1);
    EXPECT_EQ(g_remotelogon, 0);
    ASSERT_TRUE(Until([&] {
        server.Poll();
        return server.Has(RMT_LOGOFF);
    }));
    // Logging on again at once is refused for half an hour.
    g_remotelogon = 1;
    advance(2000);
    const auto texts = boxes();
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) {
                               return t.rfind("You have not been logged off for at least 30 minutes.", 0) ==
                                      0;
                           }),
              texts.end());
    EXPECT_EQ(g_remotestate, 1);
}

// In a multi-client link the operator client sends its transmit power before an operate or standby request,
// so that the server's radio is at the client's power when the amplifier changes over.
TEST_F(RemoteDispatch, AMultiClientSendsItsPowerBeforeTheAmplifierOperateRequest) {
    peers::RemotePeer server;
    ASSERT_TRUE(server.Listen());
    OpenLoggedOnClient(server);
    ASSERT_FALSE(HasFatalFailure());
    server.Send(RMT_AMP_TEMP, std::string("31\0", 3));  // the server's amplifier is a KPA500
    ASSERT_TRUE(Until([] { return g_amp_type != 0; }));
    server.Poll();
    const size_t before = server.frames().size();
    AmpPanelButton(1531);  // operate
    ASSERT_TRUE(Until([&] {
        server.Poll();
        advance(50);
        for (size_t i = before; i < server.frames().size(); ++i)
            if (server.frames()[i].type == RMT_AMP_OPER) return true;
        return false;
    }));
    // What the client sent up to its operate request: the polls it goes on sending meanwhile may have come
    // in behind it by the time the server reads.
    std::vector<std::string> sent;
    for (size_t i = before; i < server.frames().size(); ++i) {
        sent.push_back(std::to_string(server.frames()[i].type) + " " + server.frames()[i].payload);
        if (server.frames()[i].type == RMT_AMP_OPER) break;
    }
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "11 " + std::string(1, '\x01')) << "the operate request comes last";
    const auto power =
        std::find_if(sent.begin(), sent.end(), [](const std::string& f) { return f.rfind("1 PC", 0) == 0; });
    EXPECT_NE(power, sent.end()) << "the power command goes to the server's radio first";
}

// A foot switch on the operator client's PTT port (its contact read on the CTS line) is told to the server
// as the one-byte payload 1 on press and 0 on release, in a message of type 5 and then one of type 6.
TEST_F(RemoteDispatch, AFootSwitchAtTheOperatorClientIsSentToTheServer) {
    peers::PtyRadio foot;
    ASSERT_TRUE(foot.ok());
    peers::RemotePeer server;
    ASSERT_TRUE(server.Listen());
    OpenLoggedOnClient(server, "", "PTT COMPORT=" + foot.path() + "\n");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(peers::ProgramLines(foot.path()).open);

    // The foot-switch messages that arrive once the contact changes.
    auto footMessages = [&](bool pressed) {
        server.Poll();
        const size_t before = server.frames().size();
        peers::DriveLines(foot.path(), pressed);
        std::vector<std::pair<int, std::string>> got;
        Until(
            [&] {
                advance(20);
                server.Poll();
                got.clear();
                for (size_t i = before; i < server.frames().size(); ++i) {
                    const auto& f = server.frames()[i];
                    if (f.payload.size() == 1 && (f.payload[0] == 0 || f.payload[0] == 1))
                        got.emplace_back(f.type, f.payload);
                }
                return got.size() >= 2;
            },
            3000);
        return got;
    };
    using Sent = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(footMessages(true), (Sent{{5, std::string(1, '\1')}, {6, std::string(1, '\1')}}));
    EXPECT_EQ(footMessages(false), (Sent{{5, std::string(1, '\0')}, {6, std::string(1, '\0')}}));
}

// The operator client's keyer is the server's: with "K1EL KEYER" set and no keyer port of its own, the ID
// button's right click in USB still sends the station ID, its text going to the server as keystrokes.
TEST_F(RemoteDispatch, TheIdAtAnOperatorClientWithAKeyerGoesToTheServerAsKeystrokes) {
    peers::RemotePeer server;
    ASSERT_TRUE(server.Listen());
    OpenLoggedOnClient(server, "K1EL KEYER=1\n");
    if (HasFatalFailure()) return;
    server.Send(RMT_RADIO_DATA, "MD2;");
    ASSERT_TRUE(Until([&] {
        advance(10);
        return g_mode == MODE_USB;
    }));
    g_mainwin->SendMessage(WM_COMMAND, 641, 0);  // F12: the CW keyboard sends
    CWnd* id = g_swlpanel->Control(560);
    ASSERT_NE(id, nullptr);
    testsupport::RightClickFace(id);
    std::string keys;
    Until(
        [&] {
            advance(20);
            server.Poll();
            keys.clear();
            for (const auto& f : server.frames())
                if (f.type == RMT_KEYS) keys += f.payload;
            return keys.size() >= 8;
        },
        5000);
    EXPECT_EQ(keys, "de w1aw ");
}

TEST_F(RemoteDispatch, TheKeyerSpeedTravelsAsWordsPerMinuteWithItsBaseAndArrivesAsTheSameStep) {
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nRADIO SERVER=1\n");
    // The client's side: byte 27 the speed in words per minute ("KEYER CW" + "KEYER KS" + 10), byte 28
    // "KEYER CW", byte 29 the band range.
    radio_freq = 7.025;
    OPP_radio_freq = 7.03;
    g_mode = g_modeb = MODE_CW;
    g_keyerspeed = 12;
    g_keyercw = 9;
    g_brange = 1;
    char msg[kRemoteStateBytes];
    RemoteStateMessage(msg);
    EXPECT_EQ(msg[27], 31);
    EXPECT_EQ(msg[28], 9);
    EXPECT_EQ(msg[29], 1);
    EXPECT_EQ(std::string(msg + 1, 12), std::string("00007025000") + '\0');

    // The server's side takes the same step and base back.
    g_keyerspeed = 8;
    g_keyercw = 7;
    FromClient(msg, kRemoteStateBytes, RMT_FREQ_MODE);
    EXPECT_EQ(g_keyerspeed, 12);
    EXPECT_EQ(g_keyercw, 9);
    EXPECT_EQ(g_keyerwpm, 31);

    // A speed below its own base gives no step: nothing is taken.
    msg[27] = 12;
    FromClient(msg, kRemoteStateBytes, RMT_FREQ_MODE);
    EXPECT_EQ(Count("client keyer speed 12 with base 9 ignored"), 1);
    EXPECT_EQ(g_keyerspeed, 12);
    EXPECT_EQ(g_keyerwpm, 31);
}

TEST_F(RemoteDispatch, TheServersAmplifierReportsDriveTheClientsAmplifierPanel) {
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nOPERATOR CLIENT=1\n");
    ASSERT_NE(g_amppanel.GetSafeHwnd(), nullptr);
    auto state = [](const std::string& p) {
        FromServer(p.data(), static_cast<int>(p.size()), RMT_AMP_STATE);
    };
    auto text = [](int id) { return g_amppanel.GetDlgItem(id)->GetWindowTextString(); };
    CBiStateButton* power = g_amppanel.Button(CAMPPanel::kOff);
    CBiStateButton* oper = g_amppanel.Button(CAMPPanel::kOper);
    ASSERT_NE(power, nullptr);
    ASSERT_NE(oper, nullptr);

    state("\x01");
    EXPECT_EQ(power->GetWindowTextString(), "ON");
    EXPECT_EQ(power->GetBiState(), 1);
    state("\x03");
    EXPECT_EQ(oper->GetBiState(), 1);
    state(
        "\x05"
        "12");
    EXPECT_EQ(text(CAMPPanel::kFaultLabel), "Fault 12");
    state(
        "\x05"
        "0");
    EXPECT_EQ(text(CAMPPanel::kFaultLabel), "");
    state("\x02");
    EXPECT_EQ(power->GetWindowTextString(), "OFF");
    EXPECT_EQ(power->GetBiState(), 0);
    EXPECT_EQ(oper->GetBiState(), 0);
    EXPECT_EQ(g_a87oper, 0);

    const std::string meter = "100,015";
    FromServer(meter.data(), static_cast<int>(meter.size()), RMT_AMP_METER);
    EXPECT_EQ(text(CAMPPanel::kPowerLabel), "100,015");
    EXPECT_NE(g_amppanel.GetDlgItem(CAMPPanel::kPowerLabel)->GetStyle() & WS_VISIBLE, 0u);
    const std::string temp("41C\0", 4);
    FromServer(temp.data(), static_cast<int>(temp.size()), RMT_AMP_TEMP);
    EXPECT_EQ(g_amp_type, 2);
    ASSERT_NE(g_amppanel.GetDlgItem(CAMPPanel::kTempLabel), nullptr);
    EXPECT_EQ(text(CAMPPanel::kTempLabel), "41C");
}

// ---- the client's band range reaches the server's panel and antenna switch ----

struct BandRangeCase {
    const char* name;
    int antswitch, ant4o3a, antmanual, denkovi;
    const char* trace;  // the antenna choice that follows; "" none
};

class RemoteBandRange : public RemoteDispatch, public ::testing::WithParamInterface<BandRangeCase> {};

TEST_P(RemoteBandRange, LabelsTheAntennaButtonAndMovesTheSwitch) {
    const BandRangeCase& c = GetParam();
    // A K3: its A/B antenna button shows the range set.
    Open("[OPERATING STATUS]\nKENWOOD=9\nMULTI CLIENT=1\n[INTERFACE]\nRADIO SERVER=1\n");
    ASSERT_EQ(g_k2, 100);
    g_antswitch = c.antswitch;
    g_4o3aag = c.ant4o3a;
    g_antmanual = c.antmanual;
    g_denkovi_index = c.denkovi;
    CBiStateButton* button = g_swlpanel->Button(5114);
    ASSERT_NE(button, nullptr);
    button->SetWindowText("A Ant");
    radio_freq = 7.025;
    OPP_radio_freq = 7.03;
    g_mode = g_modeb = MODE_CW;
    g_brange = 1;
    char msg[kRemoteStateBytes];
    RemoteStateMessage(msg);
    ASSERT_EQ(msg[29], 1);
    g_brange = 0;
    FromClient(msg, kRemoteStateBytes, RMT_FREQ_MODE);
    EXPECT_EQ(Count("brange 1"), 1);
    EXPECT_EQ(g_swlpanel->m_bant, 1);  // saved as the panel's "BRANGE"
    const bool follows = c.trace[0] != 0;
    EXPECT_EQ(button->GetWindowTextString(), follows ? "B Ant" : "A Ant");
    if (follows) {
        EXPECT_EQ(Count(c.trace), 1);
        EXPECT_GE(Count("setldgauto_antenna"), 1);
    } else {
        EXPECT_EQ(CountPrefix("setldgauto from"), 0);
    }
    // Back to the A set: the caption follows again.
    msg[29] = 0;
    FromClient(msg, kRemoteStateBytes, RMT_FREQ_MODE);
    EXPECT_EQ(Count("brange 0"), 1);
    EXPECT_EQ(g_swlpanel->m_bant, 0);
    EXPECT_EQ(button->GetWindowTextString(), "A Ant");
}

INSTANTIATE_TEST_SUITE_P(
    Switches, RemoteBandRange,
    ::testing::Values(BandRangeCase{"LdgCoaxSwitch", 1, 0, 0, 0, "setldgauto from type 4"},
                      BandRangeCase{"DenkoviBoard", 0, 0, 0, 1, "setldgauto from for denkovi"},
                      BandRangeCase{"AntennaGeniusInstead", 1, 1, 0, 0, ""},
                      BandRangeCase{"ManualAntennaChoice", 1, 0, 1, 0, ""},
                      BandRangeCase{"NoSwitch", 0, 0, 0, 0, ""}),
    [](const ::testing::TestParamInfo<BandRangeCase>& info) { return std::string(info.param.name); });

// ---- the transmit-block ranges of a multi-client server hold the power at zero ----

class RemoteTransmitBlock : public RemoteDispatch, public ::testing::WithParamInterface<int> {};

TEST_P(RemoteTransmitBlock, HoldsEveryPowerCommandUntilTheClientLeavesTheRange) {
    const int n = GetParam();
    Open("[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nXmitBlockLow " + std::to_string(n) +
         "=14.000000\nXmitBlockHi " + std::to_string(n) + "=14.100000\n[INTERFACE]\nRADIO SERVER=1\n");
    g_radioawake = 1;
    g_testmode = 1;
    const auto state = CwStateAt;
    auto powerSent = [&](int watts) {
        return CountPrefix(strprintf("power output command g_current_band %d, amplimit %d, g_watts %d,",
                                     g_current_band, g_bandamplimit[g_current_band], watts));
    };
    std::string m = state(14.2);
    FromClient(m.data(), kRemoteStateBytes, RMT_FREQ_MODE);
    EXPECT_EQ(Count("xmitblock changed"), 0);
    // Into the range: the radio gets zero power and the hold stays on for what follows.
    m = state(14.05);
    FromClient(m.data(), kRemoteStateBytes, RMT_FREQ_MODE);
    EXPECT_EQ(Count("xmitblock changed"), 1);
    EXPECT_EQ(powerSent(0), 1);
    EXPECT_EQ(g_powerhold, 1);
    SendToRadioActual("PC050;", 6);  // the client asks for 50 W
    EXPECT_EQ(Count("Saved pcsavebuf"), 1);
    EXPECT_EQ(powerSent(50), 0);
    // Out of it: the held command goes to the radio.
    m = state(14.2);
    FromClient(m.data(), kRemoteStateBytes, RMT_FREQ_MODE);
    EXPECT_EQ(Count("xmitblock changed"), 2);
    EXPECT_EQ(g_powerhold, 0);
    EXPECT_EQ(powerSent(50), 1);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RemoteTransmitBlock, ::testing::Values(1, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Range" + std::to_string(info.param);
                         });

// A range below 1 MHz (630 metres) blocks as any other.
TEST_F(RemoteDispatch, ATransmitBlockBelowOneMegahertzHoldsThePower) {
    Open(
        "[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nXmitBlockLow 2=0.472000\nXmitBlockHi 2=0.479000\n"
        "[INTERFACE]\nRADIO SERVER=1\n");
    g_radioawake = 1;
    g_testmode = 1;
    const auto state = CwStateAt;
    std::string m = state(0.475);
    FromClient(m.data(), kRemoteStateBytes, RMT_FREQ_MODE);
    EXPECT_EQ(Count("xmitblock changed"), 1);
    EXPECT_EQ(g_powerhold, 1);
    m = state(0.48);
    FromClient(m.data(), kRemoteStateBytes, RMT_FREQ_MODE);
    EXPECT_EQ(Count("xmitblock changed"), 2);
    EXPECT_EQ(g_powerhold, 0);
}

// A transmit frequency on either edge of a range is inside it.
TEST_F(RemoteDispatch, ATransmitBlockHoldsThePowerOnBothItsEdges) {
    Open(
        "[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nXmitBlockLow 3=14.000000\nXmitBlockHi 3=14.100000\n"
        "[INTERFACE]\nRADIO SERVER=1\n");
    g_radioawake = 1;
    g_testmode = 1;
    const auto state = CwStateAt;
    int changes = 0;
    for (const double edge : {14.0, 14.1}) {
        std::string m = state(edge);
        FromClient(m.data(), kRemoteStateBytes, RMT_FREQ_MODE);
        EXPECT_EQ(Count("xmitblock changed"), ++changes) << edge;
        EXPECT_EQ(g_powerhold, 1) << edge;
        m = state(14.2);
        FromClient(m.data(), kRemoteStateBytes, RMT_FREQ_MODE);
        EXPECT_EQ(Count("xmitblock changed"), ++changes) << edge;
        EXPECT_EQ(g_powerhold, 0) << edge;
    }
}

namespace {

// An operator client without a radio (test mode), logged in to a server of its own.
class TestModeClient : public RemoteDispatch {
  protected:
    void LogIn() {
        ASSERT_TRUE(server.Listen());
        Open("[OPERATING STATUS]\nKENWOOD=26\nMULTI CLIENT=1\nAUTO LOGON=1\nTCP RADIO IP=127.0.0.1\nTCP PORT=" +
             std::to_string(server.port()) +
             "\nCALLSIGN=W1AW\nMULTI PASSWORD=SECRET\n[INTERFACE]\nOPERATOR CLIENT=1\n[SPECIAL]\nTEST=1\n");
        ASSERT_TRUE(Until(
            [&] {
                advance(1000);
                return server.Accept();
            },
            20000));
        ASSERT_TRUE(Until([&] { return g_remotestate == 3; }));
        server.Send(RMT_HELLO, "\x0b");
        ASSERT_TRUE(Until([&] {
            server.Poll();
            return server.Has(RMT_LOGIN);
        }));
        server.Send(RMT_ACCEPTED, std::string(1, '\xc8'));
        ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
        ASSERT_TRUE(g_testmode);
        peers::PumpFor(50);
    }
    // The slice tables the server got so far.
    int Tables() {
        server.Poll();
        int n = 0;
        for (const auto& f : server.frames()) n += f.type == RMT_SLICE_TABLE;
        return n;
    }
    peers::RemotePeer server;
};

}  // namespace

// Without a radio (test mode) the two-station monitor step makes VFO A's slice up from the panel and tells
// the far end of the remote-base link about it.
TEST_F(TestModeClient, TheMonitorStepInTestModeSendsTheMadeUpSliceTable) {
    LogIn();
    const int before = Tables();
    radio_freq = 14.1;
    MonitorPartnerBands(0);
    ASSERT_TRUE(Until([&] { return Tables() == before + 1; }, 10000));
    EXPECT_STREQ(slicetbl[0].panid, "0x40000000");
    EXPECT_EQ(Hz(slicetbl[0].RF_frequency), Hz(14.1));
}

// With pan presets in "f6kpan.txt", a slice's frequency report from the radio is passed on to the far end
// of the link in the slice table.
TEST_F(TestModeClient, WithPanPresetsASlicesFrequencyReportSendsTheSliceTable) {
    dir.write("bands.dat", "20M,14.0,14.35\n");
    dir.write("f6kpan.txt", "PAN1,14.0,14.35\n");
    LogIn();
    ASSERT_GT(g_panpresetcount, 0);
    const int before = Tables();
    const std::string line = "S0x1|slice 0 RF_frequency=14.200000";
    ParseFlex(line.c_str(), static_cast<int>(line.size()) + 1);
    ASSERT_TRUE(Until([&] { return Tables() > before; }, 10000));
    peers::PumpFor(200);
    EXPECT_EQ(Tables(), before + 1);
    EXPECT_EQ(Hz(slicetbl[0].RF_frequency), Hz(14.2));
}
