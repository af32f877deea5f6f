// The remote-base messages by their numbers on the wire, over real loopback sockets: what the radio
// server does with each request of a logged-in client (the amplifier's port, the answers, the call log,
// the amplifier panel), and what an operator client shows for each report of its server.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "net/remote_base.h"
#include "panel/swl_panel.h"
#include "panel/panel_globals.h"
#include "peers/pty_logger.h"
#include "peers/remote_peer.h"
#include "peers/udp_peer.h"
#include "platform/serial.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "widgets/bistate_button.h"
#include "widgets/meter.h"

namespace {

std::string B(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

class RemoteTable : public MainWindowTest {
  protected:
    void TearDown() override {
        SerialClose(AmpidCommDev);
        SerialClose(AcomidCommDev);
        AmpidCommDev = AcomidCommDev = INVALID_HANDLE_VALUE;
        MainWindowTest::TearDown();
    }
    bool Until(const std::function<bool()>& pred, int ms = 60000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return pred();
            peers::PumpFor(5);
            if (UiStepsHolding()) advance(1);
        }
        return true;
    }
    // Sends one message with its number as the wire carries it and waits until the program has read it.
    void Deliver(peers::RemotePeer& peer, int type, const std::string& payload) {
        const std::string mark = "from partner msgtype " + std::to_string(type);
        const int before = Count(mark);
        peer.Send(type, payload);
        ASSERT_TRUE(Until([&] { return Count(mark) > before; })) << "type " << type;
    }
    // The operator's client connects to the server on `port` and logs in as W1AW.
    void LogIn(peers::RemotePeer& peer, int port) {
        ASSERT_TRUE(peer.Connect(port));
        ASSERT_TRUE(Until([&] { return peer.Poll() || peer.Has(100); }));
        peer.SendLogin(0, "W1AW", "SECRET");
        ASSERT_TRUE(Until([&] { return peer.Poll() || peer.Has(104); }));
    }
    std::string Caption(int id) { return g_amppanel.GetDlgItem(id)->GetWindowTextString(); }
    int Lit(int id) { return g_amppanel.Button(id)->GetBiState(); }
};

// ---- the server ----

enum Amp { kNone, kAlpha, kKpa, kAcom };

struct ServerRow {
    const char* name;
    int type;
    std::string payload;
    Amp amp;
    int powerBefore, operBefore, blocked;
    std::string ampBytes;              // what the amplifier's port gets ("" nothing)
    std::vector<std::string> answers;  // the amplifier-state answers to the client, in order
    const char* powerCaption;          // the panel's power button afterwards; nullptr: untouched
    int powerLit, operLit;             // -1: untouched
    int powerState;                    // the amplifier's on/off state afterwards; -1: not looked at
};

}  // namespace

TEST_F(RemoteTable, TheServerActsOnEachRequestOfItsClientAsItsNumberSays) {
    const ServerRow rows[] = {
        // 10: amplifier power.
        {"PowerOnAlpha", 10, B({1}), kAlpha, 0, 0, 0, "AC ON\r\n", {}, "ON", 0, -1, 0},
        {"PowerOnKpa", 10, B({1}), kKpa, 0, 0, 0, "P", {}, "ON", 1, -1, 4},
        {"PowerOffAlpha", 10, B({0}), kAlpha, 1, 1, 0, "OPER OFF\r\nAC OFF\r\n", {}, "OFF", 0, 0, 0},
        {"PowerOffKpa", 10, B({0}), kKpa, 1, 1, 0, "^OS0;^ON0;", {}, "OFF", 0, 0, 0},
        {"PowerOtherByte", 10, B({7}), kKpa, 1, 1, 0, "", {}, nullptr, -1, -1, -1},
        // 11: operate, standby, fault clear.
        {"StandbyAlpha", 11, B({0}), kAlpha, 1, 1, 0, "OPER OFF\r\n", {}, nullptr, -1, 0, -1},
        {"StandbyKpa", 11, B({0}), kKpa, 1, 1, 0, "^OS0;", {}, nullptr, -1, 0, -1},
        {"StandbyAcom", 11, B({0}), kAcom, 1, 1, 0, "AqS\r", {}, nullptr, -1, 0, -1},
        {"OperateAlpha", 11, B({1}), kAlpha, 1, 0, 0, "OPER ON\r\n", {}, nullptr, -1, 1, -1},
        {"OperateKpa", 11, B({1}), kKpa, 1, 0, 0, "^OS1;", {}, nullptr, -1, 1, -1},
        {"OperateAcom", 11, B({1}), kAcom, 1, 0, 0, "AqO\r", {}, nullptr, -1, 1, -1},
        {"OperateInABlockedRange", 11, B({1}), kKpa, 1, 0, 1, "", {B({4})}, nullptr, -1, 0, -1},
        {"FaultClearAnyAmplifier", 11, B({2}), kAlpha, 1, 0, 0, "^FLC;", {}, nullptr, -1, -1, -1},
        // 13: the amplifier query, answered with power and then operate state.
        {"QueryOnStandby", 13, "", kKpa, 1, 0, 0, "", {B({1}), B({4})}, nullptr, -1, -1, -1},
        {"QueryOffOperate", 13, "", kKpa, 0, 1, 0, "", {B({2}), B({3})}, nullptr, -1, -1, -1},
    };

    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(port) + "\n[INTERFACE]\nRADIO SERVER=1\n");
    peers::PtyLogger amp, acom;
    PortSettingsRecord a, c;
    AmpidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &a, 9600, 0, 0, amp.path());
    AcomidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &c, 9600, 0, 0, acom.path());
    ASSERT_NE(AmpidCommDev, INVALID_HANDLE_VALUE);
    ASSERT_NE(AcomidCommDev, INVALID_HANDLE_VALUE);
    ASSERT_NE(g_amppanel.GetSafeHwnd(), nullptr);
    RemoteServerPoll();
    peers::RemotePeer peer;
    ASSERT_NO_FATAL_FAILURE(LogIn(peer, port));

    for (const ServerRow& r : rows) {
        SCOPED_TRACE(r.name);
        g_amp_type = r.amp == kAlpha ? 1 : r.amp == kKpa ? 2 : 0;
        g_acom = r.amp == kAcom ? 1 : 0;
        g_amp_power = r.powerBefore;
        a87onoff = r.powerBefore;
        g_a87oper = r.operBefore;
        ampblock = r.blocked;
        // The buttons start opposite to what the row expects, so that leaving them alone shows.
        g_amppanel.Button(CAMPPanel::kOff)->SetWindowText("before");
        g_amppanel.Button(CAMPPanel::kOff)->SetState(r.powerLit == 1 ? 0 : 1);
        g_amppanel.Button(CAMPPanel::kOper)->SetState(r.operLit == 1 ? 0 : 1);
        peer.Poll();
        const size_t framesBefore = peer.frames().size();

        ASSERT_NO_FATAL_FAILURE(Deliver(peer, r.type, r.payload));
        EXPECT_EQ(amp.Take(30), r.amp == kAcom ? "" : r.ampBytes);
        EXPECT_EQ(acom.Take(0), r.amp == kAcom ? r.ampBytes : "");
        if (!r.answers.empty()) {
            ASSERT_TRUE(Until([&] {
                peer.Poll();
                return peer.frames().size() >= framesBefore + r.answers.size();
            }));
        }
        peers::PumpFor(20);
        peer.Poll();
        std::vector<std::string> answers;
        for (size_t i = framesBefore; i < peer.frames().size(); ++i)
            if (peer.frames()[i].type == 12) answers.push_back(peer.frames()[i].payload);
        EXPECT_EQ(answers, r.answers);
        EXPECT_EQ(Caption(CAMPPanel::kOff), r.powerCaption ? r.powerCaption : "before");
        if (r.powerLit >= 0) {
            EXPECT_EQ(Lit(CAMPPanel::kOff), r.powerLit);
        }
        if (r.operLit >= 0) {
            EXPECT_EQ(Lit(CAMPPanel::kOper), r.operLit);
        }
        if (r.operLit == 0) {
            EXPECT_EQ(g_a87oper, 0);
        }
        if (r.powerState >= 0) {
            EXPECT_EQ(a87onoff, r.powerState);
        }
    }
    ampblock = 0;

    // 14: the transmit state goes to the call log, once per change.
    g_a87oper = 0;
    g_watts = 100;
    g_mode = MODE_CW;
    radio_freq = 7.025;
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 14, B({1})));
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 14, B({1})));
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 14, B({0})));
    const std::string log = dir.read("calllog.txt");
    EXPECT_NE(log.find("Freq  7.025, Mode CW, Power 100, transmit start "), std::string::npos) << log;
    EXPECT_NE(log.find("Freq  7.025, Mode CW, Power 100, transmit stop "), std::string::npos) << log;
    EXPECT_EQ(log.find("transmit start "), log.rfind("transmit start ")) << log;

    // 9: the rotor stops.
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 9, B({1})));
    EXPECT_EQ(Count("From Client rotor stop"), 1);
    peer.Poll();
    EXPECT_FALSE(peer.closed());
}

// A client's tune request on a server with the privilege to transmit runs the tune cycle, which keys this
// station's transmitter; without the privilege nothing is keyed.
TEST_F(RemoteTable, TheClientsTuneRequestRunsTheTuneCycleOnlyWithThePrivilege) {
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open("[OPERATING STATUS]\nKENWOOD=21\nTCP PORT=" + std::to_string(port) +
         "\n[INTERFACE]\nRADIO SERVER=1\n");
    g_radioawake = 1;
    g_testmode = 1;
    RemoteServerPoll();
    peers::RemotePeer peer;
    ASSERT_NO_FATAL_FAILURE(LogIn(peer, port));

    // 14.2 MHz USB under a class without phone there.
    g_licenseclass = 3;
    radio_freq = 14.2;
    g_mode = MODE_USB;
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 12, ""));
    advance(1000);  // the panel's change runs on its short timer
    EXPECT_EQ(Count("From Client external tuner"), 1);
    EXPECT_EQ(Count("keyon transmit"), 0);
    g_licenseclass = 0;
    g_tunecount = 10;  // the last panel action was a tuner-memory store
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 12, ""));
    advance(1000);
    EXPECT_EQ(Count("keyon transmit"), 1);
    EXPECT_EQ(g_tunecount, 0) << "the client's request is a plain tune";
    // A second request while the cycle runs starts no second cycle.
    ASSERT_NE(g_tunerstate, 0);
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 12, ""));
    advance(1000);
    EXPECT_EQ(Count("keyon transmit"), 1);
}

// The server says it is there every second, whether or not its radio has answered yet.
TEST_F(RemoteTable, TheServerSendsAKeepAliveEverySecond) {
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(port) + "\n[INTERFACE]\nRADIO SERVER=1\n");
    RemoteServerPoll();
    peers::RemotePeer peer;
    ASSERT_NO_FATAL_FAILURE(LogIn(peer, port));
    auto keepAlives = [&] {
        int n = 0;
        for (const auto& f : peer.frames()) n += f.type == 98 && f.payload.empty();
        return n;
    };
    const int before = keepAlives();
    for (int s = 0; s < 3; ++s) {
        advance(1000);
        peers::PumpFor(5);
    }
    ASSERT_TRUE(Until(
        [&] {
            peer.Poll();
            return keepAlives() >= before + 3;
        },
        10000));
    EXPECT_FALSE(peer.closed());
}

// ---- the client ----

enum Shown { kPowerCaption, kPowerLit, kOperLit, kFault, kMeter, kTemp, kSwr, kDsp, kBearing, kMoving, kKeyed, kPanelMeter };

struct ClientRow {
    const char* name;
    int type;
    std::string payload;
    Shown what;
    std::string expected;
};

TEST_F(RemoteTable, TheClientShowsEachReportOfItsServerAsItsNumberSays) {
    std::string power(17, '\0');
    std::memcpy(&power[0], "0100", 4);
    std::memcpy(&power[6], "0005", 4);
    std::memcpy(&power[12], "0150", 4);
    const ClientRow rows[] = {
        {"RadioInfo", 5, B({1, 2, 34, 0xD2, 0x04}), kDsp, "1234 DSP VERSION 1.234"},
        {"RotorBearing", 8, "123", kBearing, "123"},
        {"RotorTurning", 10, B({1}), kMoving, "1"},
        {"RotorStopped", 10, B({0}), kMoving, "0"},
        {"AmpMeter", 11, std::string("100,015\0", 8), kMeter, "100,015"},
        {"AmpOn", 12, B({1}), kPowerCaption, "ON"},
        {"AmpOnLit", 12, B({1}), kPowerLit, "1"},
        {"AmpOperate", 12, B({3}), kOperLit, "1"},
        {"AmpStandby", 12, B({4}), kOperLit, "0"},
        {"AmpFault", 12, B({5}) + "12", kFault, "Fault 12"},
        {"AmpNoFault", 12, B({5}) + "0", kFault, ""},
        {"AmpOff", 12, B({2}), kPowerCaption, "OFF"},
        {"AmpOffUnlit", 12, B({2}), kPowerLit, "0"},
        {"AmpTemperature", 13, std::string("41C\0", 4), kTemp, "41C"},
        // Once the amplifier is known as a KPA500, its meter text also carries the SWR.
        {"KpaMeterSwr", 11, std::string("450,017\0", 8), kSwr, "17"},
        {"PowerMeter", 15, power, kSwr, "150"},
        // Once the radio reports itself keyed, the front panel's meter shows the forward power on its power
        // face, the reflected power as its second reading.
        {"RadioKeyed", 1, "TX;", kKeyed, "1"},
        {"PowerMeterWhileKeyed", 15, power, kPanelMeter, "face 1 shows 100 reflected 5"},
    };

    peers::RemotePeer server;
    ASSERT_TRUE(server.Listen());
    Open("[OPERATING STATUS]\nKENWOOD=21\nTCP RADIO IP=127.0.0.1\nTCP PORT=" + std::to_string(server.port()) +
         "\nCALLSIGN=W1AW\nMULTI PASSWORD=SECRET\n[INTERFACE]\nOPERATOR CLIENT=1\n");
    ASSERT_NE(g_amppanel.GetSafeHwnd(), nullptr);
    ASSERT_TRUE(Until([&] {
        advance(1000);
        return server.Accept();
    }));
    ASSERT_TRUE(Until([&] { return g_remotestate == 3; }));
    server.Send(100, B({11}));
    ASSERT_TRUE(Until([&] {
        server.Poll();
        return server.Has(103);
    }));
    server.Send(104, B({200}));
    ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));

    auto shown = [&](Shown what) -> std::string {
        switch (what) {
            case kPowerCaption:
                return Caption(CAMPPanel::kOff);
            case kPowerLit:
                return std::to_string(Lit(CAMPPanel::kOff));
            case kOperLit:
                return std::to_string(Lit(CAMPPanel::kOper));
            case kFault:
                return Caption(CAMPPanel::kFaultLabel);
            case kMeter:
                return Caption(CAMPPanel::kPowerLabel);
            case kTemp:
                return g_amppanel.GetDlgItem(CAMPPanel::kTempLabel)
                           ? Caption(CAMPPanel::kTempLabel) + (g_amp_type == 2 ? "" : " (not a KPA500)")
                           : "no temperature field";
            case kSwr:
                return std::to_string(g_swr);
            case kDsp:
                return std::to_string(g_dspversion) + " " + g_radioversion;
            case kBearing:
                return g_rotorbearing;
            case kMoving:
                return std::to_string(g_rotormoving);
            case kKeyed:
                return std::to_string(g_transmitting);
            case kPanelMeter: {
                const CMeter& m = g_swlpanel->m_Meter;
                return "face " + std::to_string(m.GetKind()) + " shows " + m.ReadingText() + " reflected " +
                       std::to_string(m.GetReflected());
            }
        }
        return "";
    };
    for (const ClientRow& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(Deliver(server, r.type, r.payload));
        EXPECT_EQ(shown(r.what), r.expected);
    }
    server.Poll();
    EXPECT_FALSE(server.closed());
}

// The call log names the licence class the client gave, by the first byte of its log-in, with the UTC time
// of each log-on and log-off.
TEST_F(RemoteTable, TheCallLogNamesEachLicenceClassOfTheLogIn) {
    const struct {
        int cls;
        const char* name;
    } rows[] = {{0, "Extra"}, {1, "Advanced"}, {2, "General"}, {3, "Nov/Tech"}};
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open("[OPERATING STATUS]\nMULTI CLIENT=1\nTCP PORT=" + std::to_string(port) +
         "\n[INTERFACE]\nRADIO SERVER=1\n");
    RemoteServerPoll();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        peers::RemotePeer peer;
        ASSERT_TRUE(peer.Connect(port));
        ASSERT_TRUE(Until([&] { return peer.Poll() || peer.Has(100); }));
        peer.SendLogin(r.cls, "W1AW", "SECRET");
        ASSERT_TRUE(Until([&] { return peer.Poll() || peer.Has(104); }));
        ASSERT_TRUE(peer.Has(104));
        peer.Send(99, "");
        ASSERT_TRUE(Until([&] { return peer.Poll(); }));
    }
    const std::string log = dir.read("calllog.txt");
    std::vector<std::string> lines;
    for (size_t at = 0, lf; (lf = log.find('\n', at)) != std::string::npos; at = lf + 1)
        lines.push_back(log.substr(at, lf - at));
    ASSERT_EQ(lines.size(), 8u) << log;
    for (size_t i = 0; i < 4; ++i) {
        for (int off = 0; off < 2; ++off) {
            const std::string head = std::string("W1AW license class ") + rows[i].name +
                                     (off ? ", logged off at " : ", logged on at ");
            const std::string& line = lines[2 * i + off];
            ASSERT_EQ(line.substr(0, head.size()), head) << line;
            // hh:mm:ss mm/dd/yyyy
            const std::string when = line.substr(head.size());
            ASSERT_EQ(when.size(), 19u) << line;
            for (size_t k = 0; k < when.size(); ++k) {
                const char want = k == 2 || k == 5 ? ':' : k == 8 ? ' ' : k == 11 || k == 14 ? '/' : '9';
                if (want == '9')
                    EXPECT_TRUE(when[k] >= '0' && when[k] <= '9') << line;
                else
                    EXPECT_EQ(when[k], want) << line;
            }
        }
    }
}

// Once a second the server tells its client about its radio: the Jupiter flags and option, the filter
// count and the firmware version, low byte first.
TEST_F(RemoteTable, TheServerSendsItsRadiosInformationEverySecond) {
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(port) + "\n[INTERFACE]\nRADIO SERVER=1\n");
    RemoteServerPoll();
    peers::RemotePeer peer;
    ASSERT_NO_FATAL_FAILURE(LogIn(peer, port));
    // The radio has answered its wake-up.
    g_radioinit = 1;
    g_radioanswered = 1;
    g_newjup = 1;
    g_jupiteroption = 2;
    g_filtercount = 34;
    g_dspversion = 1234;
    advance(1000);
    ASSERT_TRUE(Until(
        [&] {
            peer.Poll();
            return peer.Has(5);
        },
        10000));
    EXPECT_EQ(peer.First(5)->payload, B({1, 2, 34, 0xD2, 0x04}));
}

// A multi-client server's amplifier-blocked range: the client tuning into it puts the amplifier to standby
// and says so; operate is refused there and allowed again once the client has tuned out.
TEST_F(RemoteTable, TuningIntoAnAmplifierBlockedRangePutsTheAmplifierToStandby) {
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open(
        "[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nAmpBlockLow 1=14.000000\nAmpBlockHi 1=14.100000\n"
        "TCP PORT=" +
        std::to_string(port) + "\n[INTERFACE]\nRADIO SERVER=1\n");
    peers::PtyLogger amp;
    PortSettingsRecord a;
    AmpidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &a, 9600, 0, 0, amp.path());
    ASSERT_NE(AmpidCommDev, INVALID_HANDLE_VALUE);
    g_amp_type = 2;
    g_amp_power = 1;
    g_a87oper = 1;
    RemoteServerPoll();
    peers::RemotePeer peer;
    ASSERT_NO_FATAL_FAILURE(LogIn(peer, port));
    auto state = [](double mhz) {
        std::string m(31, '\0');
        m[0] = m[13] = MODE_CW;
        std::snprintf(&m[1], 12, "%011.0f", mhz * 1e6);
        std::snprintf(&m[14], 12, "%011.0f", mhz * 1e6);
        // The keyer bytes as the server has them: nothing to take there.
        m[27] = static_cast<char>(g_keyerspeed + g_keyercw + 10);
        m[28] = static_cast<char>(g_keyercw);
        return m;
    };
    auto ampStates = [&] {
        peer.Poll();
        std::vector<std::string> out;
        for (const auto& f : peer.frames())
            if (f.type == 12) out.push_back(f.payload);
        return out;
    };
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 4, state(14.2)));
    EXPECT_EQ(amp.Take(30), "");
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 4, state(14.05)));
    EXPECT_EQ(amp.Take(30), "^OS0;");
    EXPECT_EQ(Count("ampblock changed"), 1);
    ASSERT_TRUE(Until([&] { return ampStates().size() == 1; }, 10000));
    EXPECT_EQ(ampStates(), std::vector<std::string>{B({4})});
    EXPECT_EQ(g_a87oper, 0);
    // Operate asked for inside the range: refused, and the client told standby again.
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 11, B({1})));
    EXPECT_EQ(amp.Take(30), "");
    ASSERT_TRUE(Until([&] { return ampStates().size() == 2; }, 10000));
    // Out of the range operate goes to the amplifier.
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 4, state(14.2)));
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 11, B({1})));
    EXPECT_EQ(amp.Take(30), "^OS1;");
}

// An Alpha named by the settings file that reports operate while the client has it in a blocked range is put
// back to standby, also when its report follows noise that leaves one byte of room in the read carry.
TEST_F(RemoteTable, AnAlphaReportingOperateWhileBlockedIsPutBackToStandby) {
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    peers::PtyLogger amp;
    ASSERT_TRUE(amp.ok());
    Open(
        "[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nAmpBlockLow 1=14.000000\nAmpBlockHi 1=14.100000\n"
        "TCP PORT=" +
        std::to_string(port) + "\n[INTERFACE]\nRADIO SERVER=1\nALPHA 87A COMPORT=" + amp.path() + "\n");
    ASSERT_NE(AmpidCommDev, INVALID_HANDLE_VALUE) << "the program opened the amplifier's port";
    RemoteServerPoll();
    peers::RemotePeer peer;
    ASSERT_NO_FATAL_FAILURE(LogIn(peer, port));
    std::string m(31, '\0');  // the client's VFOs inside the blocked range
    m[0] = m[13] = MODE_CW;
    std::snprintf(&m[1], 12, "%011.0f", 14.05e6);
    std::snprintf(&m[14], 12, "%011.0f", 14.05e6);
    m[27] = static_cast<char>(g_keyerspeed + g_keyercw + 10);
    m[28] = static_cast<char>(g_keyercw);
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 4, m));
    ASSERT_EQ(Count("ampblock changed"), 1);
    amp.Take(100);
    const struct {
        std::string noise, reply;
    } rows[] = {{"", "STATE = OPER\r\n"}, {std::string(899, 'x'), "\r\nSTATE = OPER\r\n"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.noise.size());
        amp.Send(r.noise);
        for (int i = 0; i < 10; ++i) {
            peers::PumpFor(5);
            advance(10);  // the serial poll reads the noise first
        }
        amp.Send(r.reply);
        std::string sent;
        Until(
            [&] {
                advance(10);  // the serial poll
                sent += amp.Take(5);
                return sent.size() >= 10;
            },
            3000);
        EXPECT_EQ(sent, "OPER OFF\r\n");
        EXPECT_EQ(g_a87known, 1);
        EXPECT_EQ(g_a87oper, 0);
    }
}

// The ACOM cannot report its state: operate asked for by the client stays operate when a later apply step
// of this station repeats the state to it, and the client's query is answered with operate.
TEST_F(RemoteTable, AnAcomPutToOperateByTheClientStaysInOperate) {
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(port) + "\n[INTERFACE]\nRADIO SERVER=1\n");
    peers::PtyLogger acom;
    PortSettingsRecord c;
    AcomidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &c, 9600, 0, 0, acom.path());
    ASSERT_NE(AcomidCommDev, INVALID_HANDLE_VALUE);
    g_amp_type = 0;
    g_acom = 1;
    g_a87oper = 0;
    g_amp_power = 1;
    ApplyAmplifierRequests();  // the first apply after start
    acom.Take(30);
    RemoteServerPoll();
    peers::RemotePeer peer;
    ASSERT_NO_FATAL_FAILURE(LogIn(peer, port));
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 11, B({1})));
    EXPECT_EQ(acom.Take(30), "AqO\r");
    ApplyAmplifierRequests();
    EXPECT_EQ(acom.Take(30), "AqO\r");
    ASSERT_NO_FATAL_FAILURE(Deliver(peer, 13, ""));
    ASSERT_TRUE(Until(
        [&] {
            peer.Poll();
            return peer.frames().size() >= 4;
        },
        10000));
    EXPECT_EQ(peer.frames().back().payload, B({3}));
}

namespace {

// A station whose only amplifier is an ACOM, named by its settings file: the client's operate and standby
// requests reach the ACOM: with no other amplifier named, none is taken to be there.
TEST_F(RemoteTable, AnAcomNamedByTheSettingsFileTakesTheClientsOperateAndStandby) {
    const int port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    peers::PtyLogger acom;
    Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(port) + "\n[INTERFACE]\nRADIO SERVER=1\nACOM COMPORT=" +
         acom.path() + "\n");
    ASSERT_NE(AcomidCommDev, INVALID_HANDLE_VALUE) << "the ACOM's port opens at start";
    peers::PumpFor(50);
    acom.Take(30);
    RemoteServerPoll();
    peers::RemotePeer peer;
    ASSERT_NO_FATAL_FAILURE(LogIn(peer, port));
    const struct {
        const char* request;
        int value;
        const char* acomGets;
    } rows[] = {{"operate", 1, "AqO\r"}, {"standby", 0, "AqS\r"}};
    for (const auto& r : rows) {
        ASSERT_NO_FATAL_FAILURE(Deliver(peer, 11, B({r.value})));
        EXPECT_EQ(acom.Take(30), r.acomGets) << r.request;
    }
}

}  // namespace
