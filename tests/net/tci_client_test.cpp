// The TCI client side: the command texts of every builder as datagrams on a real UDP socket standing in
// for sockhub, the datagram rules of the link, and the parser of the server's messages inside the whole
// program set to a SunSDR.
#include "net/tci_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_ids.h"
#include "peers/udp_peer.h"
#include "platform/input_sim.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

namespace {

constexpr int kRfGainSlider = 2359;  // the panel's RF-gain slider

// The builders alone, without a main window: sockhub is a UDP peer on loopback.
class TciBuilders : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_sockhubaddr = htonl(INADDR_LOOPBACK);
        g_sockhubsendport = hub.port();
        CreateSockhubWriteSocket();
    }
    void TearDown() override {
        if (g_udpwritesock != INVALID_SOCKET) closesocket(g_udpwritesock);
        g_udpwritesock = INVALID_SOCKET;
    }
    // The texts sockhub received since the last call; every datagram must be exactly 100 bytes.
    std::vector<std::string> Got() {
        peers::PumpFor(5);
        hub.poll();
        std::vector<std::string> out;
        const auto& all = hub.datagrams();
        for (size_t i = seen; i < all.size(); ++i) {
            EXPECT_EQ(all[i].size(), 100u) << all[i].c_str();
            out.push_back(all[i].c_str());
        }
        seen = all.size();
        return out;
    }
    peers::UdpPeer hub;
    size_t seen = 0;
};

struct BuilderCase {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> texts;
};

TEST_F(TciBuilders, EachBuilderSendsItsTciText) {
    auto fresh = [] {
        g_tcirx2 = 0, g_dual = 0, g_tciready = 1, g_tciprotocol3 = 0, g_mode = MODE_USB, g_modeb = MODE_USB;
        g_sunsdr = 0;
    };
    const std::vector<BuilderCase> cases = {
        {"VFO A frequency", [] { SetTCIFreq(0, "FA00014074000;", 14); }, {"vfo:0,0,14074000;"}},
        {"VFO A in the ZZ form", [] { SetTCIFreq(0, "ZZFA00003573000;", 16); }, {"vfo:0,0,3573000;"}},
        {"VFO B without dual receive", [] { SetTCIFreq(1, "FB00007100000;", 14); }, {"vfo:0,1,7100000;"}},
        {"VFO B on the second receiver",
         [] {
             g_dual = 1, g_tcirx2 = 1;
             SetTCIFreq(1, "FB00007100000;", 14);
         },
         {"vfo:1,0,7100000;"}},
        {"VFO B on receiver 1 needs dual receive",
         [] {
             g_tcirx2 = 1;
             SetTCIFreq(1, "FB00007100000;", 14);
         },
         {"vfo:0,1,7100000;"}},
        {"a frequency that is not digits", [] { SetTCIFreq(0, "FA0001407x000;", 14); }, {}},
        {"volume full", [] { SetTCIVolume(0, 100); }, {"volume:0;"}},
        {"volume half", [] { SetTCIVolume(0, 50); }, {"volume:-30;"}},
        {"VFO B volume", [] { SetTCIVolume(1, 0); }, {"rx_volume:0,1,-60;"}},
        {"VFO B volume on receiver 1",
         [] {
             g_tcirx2 = 1;
             SetTCIVolume(1, 100);
         },
         {"rx_volume:1,0,0;"}},
        {"mute VFO A", [] { SetTCIRxChannelEnable(0, 1); }, {"rx_channel_enable:0,0,false;"}},
        {"unmute VFO B", [] { SetTCIRxChannelEnable(1, 0); }, {"rx_channel_enable:0,1,true;"}},
        {"balance centre", [] { SetTCIRxBalance(0, 50); }, {"rx_balance:0,0,0;"}},
        {"balance right", [] { SetTCIRxBalance(0, 100); }, {"rx_balance:0,0,40;"}},
        {"balance left on VFO B", [] { SetTCIRxBalance(1, 0); }, {"rx_balance:0,1,-40;"}},
        {"RIT offset", [] { SetTCIRIT(0, 150); }, {"rit_offset:0,150;"}},
        {"RIT of a third VFO", [] { SetTCIRIT(2, 150); }, {}},
        {"RIT on", [] { SetTCIRITOn(1, 1); }, {"rit_enable:1,true;"}},
        {"XIT offset", [] { SetTCIXIT(1, -50); }, {"xit_offset:1,-50;"}},
        {"XIT off", [] { SetTCIXITOn(0, 0); }, {"xit_enable:0,false;"}},
        {"AGC fast", [] { SetTCIAgcMode(0, '3'); }, {"agc_mode:0,fast;"}},
        {"AGC medium", [] { SetTCIAgcMode(0, '2'); }, {"agc_mode:0,normal;"}},
        {"AGC off", [] { SetTCIAgcMode(0, '0'); }, {"agc_mode:0,off;"}},
        {"AGC of VFO B on receiver 1",
         [] {
             g_tcirx2 = 1;
             SetTCIAgcMode(1, '3');
         },
         {"agc_mode:1,fast;"}},
        {"AGC gain top", [] { SetTCIAgcGain(0, 100); }, {"agc_gain:0,120;"}},
        {"AGC gain bottom", [] { SetTCIAgcGain(0, 0); }, {"agc_gain:0,-20;"}},
        {"drive", [] { SetTCIDrive(50); }, {"drive:50;"}},
        {"spot on the TCI display",
         [] { AddTCISpot("W1AW", "14.025"); },
         {"spot:W1AW,USB,14025,65280,test;"}},
        {"spot of a SunSDR through the Flex spot entry",
         [] {
             g_sunsdr = 1, g_modeb = MODE_CW;
             AddF6000Spot("K1ABC/P", "7.0105");
         },
         {"spot:K1ABC/P,CW,70105,65280,test;"}},
        {"AGC of a SunSDR through the Flex AGC entry",
         [] {
             g_sunsdr = 1, g_tciprotocol3 = 1;
             SetF6000AGC(0, '3');
         },
         {"agc_mode:0,fast;"}},
        {"spot with a field separator in the call", [] { AddTCISpot("W1AW,X", "14.025"); }, {}},
        {"spots cleared", [] { ClearTCISpots(); }, {"spot_clear;"}},
        {"spots of a SunSDR cleared through the Flex spot entry",
         [] {
             g_sunsdr = 1;
             SetF6000SpotClear();
         },
         {"spot_clear;"}},
        {"drive, protocol 3",
         [] {
             g_tciprotocol3 = 1;
             SetTCIDrive(75);
         },
         {"drive:0,75;"}},
        {"drive before the server is ready",
         [] {
             g_tciready = 0;
             SetTCIDrive(50);
         },
         {}},
        {"keyer speed", [] { SetTCICWWPN(25); }, {"cw_macros_speed:25;"}},
        {"CW stop", [] { StopTCICWMacros(); }, {"cw_macros_stop;"}},
        {"S-meter poll of VFO A", [] { SendTCIPoll(0); }, {"rx_smeter:0,0;"}},
        {"S-meter poll of VFO B", [] { SendTCIPoll(1); }, {"rx_smeter:0,1;"}},
        {"filter, upper sideband",
         [] { SetTCIFilterBand(0, 100, 2800); },
         {"rx_filter_band:0,100,2800;", "rx_filter_band:0;"}},
        {"filter, lower sideband",
         [] {
             g_mode = MODE_LSB;
             SetTCIFilterBand(0, 100, 2800);
         },
         {"rx_filter_band:0,-2800,-100;", "rx_filter_band:0;"}},
        {"filter edges raised outside AM and CW",
         [] { SetTCIFilterBand(0, 0, 200); },
         {"rx_filter_band:0,10,300;", "rx_filter_band:0;"}},
        {"CW filter kept as it is",
         [] {
             g_mode = MODE_CW;
             SetTCIFilterBand(0, 0, 200);
         },
         {"rx_filter_band:0,0,200;", "rx_filter_band:0;"}},
        {"VFO B filter without the second receiver", [] { SetTCIFilterBand(1, 100, 2800); }, {}},
        {"filter before the server is ready",
         [] {
             g_tciready = 0;
             SetTCIFilterBand(0, 100, 2800);
         },
         {}},
        {"mode", [] { SetTCIModulation(0, "CW"); }, {"modulation:0,cw;"}},
        {"transmit on and off",
         [] {
             g_sunsdr = 1;
             KeyOnTransmit();
             KeyOffReceive();
         },
         {"trx:0,true;", "trx:0,false;"}},
        {"split", [] { SetTCISplit(1); }, {"split_enable:0,true;"}},
        {"split with the second receiver",
         [] {
             g_dual = 1, g_tcirx2 = 1;
             SetTCISplit(1);
             SetTCISplit(0);
         },
         {"tx_enable:0,false;", "tx_enable:1,true;", "tx_enable:1,false;", "tx_enable:0,true;"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.call();
        EXPECT_EQ(Got(), c.texts);
    }
}

// The second radio's logging port keys the second receiver in dual receive (with the server's second
// receiver on); the panel and the first radio's port key receiver 0.
TEST_F(TciBuilders, SecondRadiosLoggingPortKeysTheSecondReceiver) {
    OpenTraceLog();
    g_sunsdr = 1, g_dual = 1, g_tcirx2 = 1, g_thpvfobport = 2;
    auto fromPort = [](int n, const std::string& cmd) {
        ProcessThpBytes(n - 1, cmd.data(), static_cast<int>(cmd.size()));
    };
    fromPort(2, "TX;");
    EXPECT_EQ(Got(), std::vector<std::string>{"trx:1,true;"});
    fromPort(2, "RX;");
    EXPECT_EQ(Got(), std::vector<std::string>{"trx:1,false;"});
    fromPort(1, "TX;");
    EXPECT_EQ(Got(), std::vector<std::string>{"trx:0,true;"});
    KeyOffReceive();
    EXPECT_EQ(Got(), std::vector<std::string>{"trx:0,false;"});
    g_tcirx2 = 0;
    fromPort(2, "TX;");
    EXPECT_EQ(Got(), std::vector<std::string>{"trx:0,true;"}) << "no second receiver on the server";
    CloseTraceLog();
    const std::string trace = dir.read("comms.txt");
    EXPECT_NE(trace.find("thpport 2, thpfob 2, dual 1, split 0"), std::string::npos);
    EXPECT_NE(trace.find("thpport 1, thpfob 2, dual 1, split 0"), std::string::npos);
    g_thpvfobport = 0;
}

TEST_F(TciBuilders, PanCentreGoesToThePresetHoldingVfoA) {
    g_panpresetcount = 2;
    g_panpresets[0] = FreqRange{7.0, 7.2};
    g_panpresets[1] = FreqRange{14.0, 14.35};
    radio_freq = 14.074;
    PanCenter();
    EXPECT_EQ(Got(), std::vector<std::string>{"dds:0,14175000;"});
    EXPECT_EQ(tuningtci, 1);
    tuningtci = 0;
    radio_freq = 10.1;  // no preset holds it
    PanCenter();
    EXPECT_TRUE(Got().empty());
    EXPECT_EQ(tuningtci, 0);
}

TEST_F(TciBuilders, ProtocolThreePollKeepsTheBridgeAliveEverySixthCall) {
    g_tciprotocol3 = 1;
    for (int i = 0; i < 12; ++i) SendTCIPoll(0);
    EXPECT_EQ(Got(), (std::vector<std::string>{"#tvnalive", "#tvnalive"}));
}

TEST_F(TciBuilders, VfoBFrequencyIsKeptForTheDualReceiveTransfer) {
    SetTCIFreq(1, "FB00007100000;", 14);
    EXPECT_EQ(g_tcifbnondual, "FB00007100000;");
    g_dual = 1, g_tcirx2 = 1;
    SetTCIFreq(1, "FB00010110000;", 14);
    EXPECT_EQ(g_tcifbdual, "FB00010110000;");
}

TEST_F(TciBuilders, CwTextFollowsTheMessageAndNeverOverflowsADatagram) {
    SetTCICWCHAR("C");
    SetTCICWCHAR("Q");
    SetTCICWCHAR("D");
    EXPECT_EQ(Got(), (std::vector<std::string>{"cw_msg:0,C,_,_;", "cw_msg:Q;", "cw_msg:QD;"}));

    // A long text in one call and many single characters: each datagram within 99 bytes, nothing lost.
    std::string text;
    for (int i = 0; i < 250; ++i) text += static_cast<char>('A' + i % 26);
    SetTCICWCHAR(text);
    for (int i = 0; i < 120; ++i) SetTCICWCHAR("E");
    std::string sent;
    std::string acc;
    for (const auto& t : Got()) {
        ASSERT_LE(t.size(), 99u);
        if (t.rfind("cw_msg:0,", 0) == 0) {
            ASSERT_EQ(t.substr(t.size() - 5), ",_,_;");
            sent += acc + t.substr(9, t.size() - 14);
            acc.clear();
        } else {
            ASSERT_EQ(t.rfind("cw_msg:", 0), 0u) << t;
            const std::string now = t.substr(7, t.size() - 8);
            ASSERT_EQ(now.rfind(acc, 0), 0u) << "the later text repeats the earlier one";
            acc = now;
        }
    }
    sent += acc;
    // The message under way ("QD") goes on with the new text.
    EXPECT_EQ(sent, "QD" + text + std::string(120, 'E'));
}

TEST_F(TciBuilders, DatagramsAreAHundredBytesAndLongTextsAreRefused) {
    EXPECT_TRUE(SendToSockhub(std::string(99, 'x')));
    EXPECT_FALSE(SendToSockhub(std::string(100, 'x')));
    peers::PumpFor(5);
    hub.poll();
    ASSERT_EQ(hub.datagrams().size(), 1u);
    EXPECT_EQ(hub.datagrams()[0], std::string(99, 'x') + std::string(1, '\0'));
}

// The read side: only sockhub's own address and port, 100-byte datagrams, messages joined at their ";".
class TciReadSide : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A SunSDR whose sockhub already runs on this computer (this test process stands for it), so the
        // program starts none; named by another loopback address, it is reached at 127.0.0.1.
        g_sockhubpid = ::getpid();
        hub = std::make_unique<peers::UdpPeer>("127.0.0.1");
        receivePort = peers::FreeUdpPort();
        Open(
            strprintf("[OPERATING STATUS]\nKENWOOD=34\nSOCKHUB IP=127.0.0.2\nSOCKHUB SEND PORT=%d\n"
                      "SOCKHUB RECEIVE PORT=%d\n",
                      hub->port(), receivePort) +
            MoreSettings());
        RunSteps(20);
    }
    virtual std::string MoreSettings() const { return ""; }
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            peers::PumpFor(2);
            advance(10);
        }
    }
    std::vector<std::string> HubTexts() {
        peers::PumpFor(5);
        hub->poll();
        return hub->texts();
    }
    bool HubGot(const std::string& text) {
        const auto t = HubTexts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    std::string Status() {
        CWnd* item = g_dialogbar.GetDlgItem(1244);
        return item ? item->GetWindowTextString() : "";
    }
    int Parsed(const std::string& text) { return CountPrefix("TCIMessageParse " + text + ","); }
    std::unique_ptr<peers::UdpPeer> hub;
    int receivePort = 0;
};

// One rule for this computer, as sockhub has it: every loopback address and "::1". The read socket then
// listens on loopback only, and the bridge is reached (and heard) at 127.0.0.1; another address is another
// computer, listened for on every interface.
struct BridgeAddressCase {
    const char* ip;
    bool local;
};
void PrintTo(const BridgeAddressCase& c, std::ostream* os) { *os << c.ip; }
class TciBridgeAddress : public MainWindowTest, public ::testing::WithParamInterface<BridgeAddressCase> {};

TEST_P(TciBridgeAddress, LoopbackAddressesAreThisComputer) {
    g_sockhubpid = ::getpid();  // a bridge runs already: none is started
    peers::UdpPeer hub("127.0.0.1");
    const int receivePort = peers::FreeUdpPort();
    Open(
        strprintf("[OPERATING STATUS]\nKENWOOD=34\nSOCKHUB IP=%s\nSOCKHUB SEND PORT=%d\n"
                  "SOCKHUB RECEIVE PORT=%d\n",
                  GetParam().ip, hub.port(), receivePort));
    for (int i = 0; i < 20; ++i) {
        peers::PumpFor(2);
        advance(10);
    }
    ASSERT_NE(g_udpreadsock, INVALID_SOCKET);
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    ASSERT_EQ(::getsockname(g_udpreadsock, reinterpret_cast<sockaddr*>(&bound), &len), 0);
    EXPECT_EQ(ntohl(bound.sin_addr.s_addr), GetParam().local ? INADDR_LOOPBACK : INADDR_ANY);
    EXPECT_EQ(ntohs(bound.sin_port), receivePort);
    if (!GetParam().local) return;
    // Both ways through 127.0.0.1.
    SendToSockhub("vfo:0,0;");
    peers::PumpFor(5);
    hub.poll();
    const auto texts = hub.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "vfo:0,0;"), texts.end());
    hub.sendText("vfo:0,0,7050000;", receivePort);
    for (int i = 0; i < 10; ++i) {
        peers::PumpFor(2);
        advance(10);
    }
    EXPECT_EQ(CountPrefix("TCIMessageParse vfo:0,0,7050000;,"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, TciBridgeAddress,
    ::testing::Values(BridgeAddressCase{"127.0.0.1", true}, BridgeAddressCase{"127.0.0.2", true},
                      BridgeAddressCase{"127.200.3.4", true}, BridgeAddressCase{"::1", true},
                      BridgeAddressCase{"10.1.2.3", false}),
    [](const ::testing::TestParamInfo<BridgeAddressCase>& info) { return std::to_string(info.index); });

TEST_F(TciReadSide, TakesOnlySockhubsDatagramsAndJoinsMessagesAtTheirEnds) {
    ASSERT_NE(g_udpreadsock, INVALID_SOCKET);
    ASSERT_EQ(Count("OnSockSOCKHUBRead called"), 0);

    // From another port of this computer: dropped.
    peers::UdpPeer stranger;
    stranger.sendText("vfo:0,0,7050000;", receivePort);
    RunSteps(10);
    EXPECT_EQ(Parsed("vfo:0,0,7050000;"), 0);
    EXPECT_EQ(CountPrefix("datagram from 7f000001 port " + std::to_string(stranger.port()) + " dropped"), 1);

    // sockhub cut a long message into datagrams of 99 characters; two messages may share one.
    const std::string spot = "spot:" + std::string(150, 'K') + ",usb,14074000,65280,test;";
    std::string rest = spot + "vfo:0,0,7050000;";
    while (!rest.empty()) {
        hub->sendText(rest.substr(0, 99), receivePort);
        rest.erase(0, 99);
    }
    RunSteps(10);
    EXPECT_EQ(Parsed(spot), 1);
    EXPECT_EQ(Parsed("vfo:0,0,7050000;"), 1);

    // A 100-byte datagram with no NUL is taken as 100 characters, never more.
    std::string full = "rx_smeter:0,0,-73;" + std::string(82, 'z');
    hub->sendRaw(full + "tail beyond the datagram", receivePort);
    hub->sendRaw("vfo:0,0,7060000;", receivePort);
    RunSteps(10);
    EXPECT_EQ(Parsed("rx_smeter:0,0,-73;"), 1);
    EXPECT_EQ(Parsed(std::string(82, 'z') + "vfo:0,0,7060000;"), 1);
}

TEST_F(TciReadSide, FollowsTheRadioAndAnswersItsReports) {
    g_tuning = 0;
    tuningk3 = 0;
    // Idle: VFO A follows the radio through the CAT reply path.
    TciDatagramText("vfo:0,0,14074000;", 17);
    EXPECT_NEAR(radio_freq, 14.074, 1e-9);
    EXPECT_EQ(CountPrefix("From K2 count 14"), 1) << "FA00014074000; fed as a CAT reply";
    // While the program's own frequency echo is awaited the report is ignored.
    tuningk3 = 1;
    TciDatagramText("vfo:0,0,7000000;", 16);
    EXPECT_NEAR(radio_freq, 14.074, 1e-9);
    tuningk3 = 0;
    // Receiver 0 channel 1 without dual receive: only VFO B's kept text changes.
    TciDatagramText("vfo:0,1,7100000;", 16);
    EXPECT_EQ(g_tcifbnondual, "FB00007100000;");
    EXPECT_NEAR(radio_freq, 14.074, 1e-9);

    // S-meter levels in dBm.
    struct Level {
        const char* text;
        int smeter;
    };
    for (const Level& l : {Level{"rx_smeter:0,0,-140;", 256}, Level{"rx_smeter:0,0,-73;", 2144},
                           Level{"rx_smeter:0,0,-30;", 3520}}) {
        SCOPED_TRACE(l.text);
        TCIMessageParse(l.text);
        EXPECT_EQ(g_smeter, l.smeter);
    }
    TCIMessageParse("rx_smeter:0,1,-73;");
    EXPECT_EQ(g_smeterb, 2144);
    const int before = g_smeter;
    TCIMessageParse("rx_smeter:0,0,garbage;");
    EXPECT_EQ(g_smeter, before);
    // Out-of-range numbers from the server or the settings stay harmless.
    g_swr = 0;
    TCIMessageParse("tx_sensors:0,-10.0,1e300,50,1e300;");
    EXPECT_EQ(g_swr, 0);
    TCIMessageParse("tx_sensors:0,-10.0,100,50,1.5;");
    EXPECT_EQ(g_swr, 150);
    g_smetercomp = 1e300;
    TCIMessageParse("rx_smeter:0,0,-73;");
    EXPECT_GE(g_smeter, 256);
    g_smetercomp = 0;

    // Mode: the server's modulation goes to the CAT reply path as the PowerSDR mode reply.
    for (const char* m : {"modulation:0,cw;", "MODULATION:0,LSB;", "modulation:1,usb;", "modulation:0,psk;"})
        TCIMessageParse(m);
    EXPECT_EQ(Count("zzmdbuf fromserver f6000"), 2) << "receiver 0 and known modes only";
    EXPECT_EQ(Count("copy zzmdbuf"), 2);

    // Drive follows the radio.
    TCIMessageParse("drive:40;");
    EXPECT_EQ(g_power, 40 * 255 / 100);
}

// VFO A's level shows its held peak as "Sm" and the peak in S-meter units (256 each), unless the screen
// is kept quiet.
TEST_F(TciReadSide, VfoASignalShowsItsPeakInTheSMeterText) {
    CWnd* text = g_swlpanel->GetDlgItem(IDC_SMETER_LABEL);
    ASSERT_NE(text, nullptr);
    g_smeterpeak = 0;
    TCIMessageParse("rx_smeter:0,0,-73;");  // (-73 + 140) x 32 = 2144
    EXPECT_EQ(text->GetWindowTextString(), "Sm 8");
    TCIMessageParse("rx_smeter:0,0,-140;");  // weaker: the peak is held
    EXPECT_EQ(g_smeter, 256);
    EXPECT_EQ(text->GetWindowTextString(), "Sm 8");
    TCIMessageParse("rx_smeter:0,1,-30;");  // VFO B's channel: not this text
    EXPECT_EQ(text->GetWindowTextString(), "Sm 8");
    g_quietscreen = 1;
    TCIMessageParse("rx_smeter:0,0,-30;");  // 3520
    EXPECT_EQ(g_smeterpeak, 3520);
    EXPECT_EQ(text->GetWindowTextString(), "Sm 8");
    g_quietscreen = 0;
    TCIMessageParse("rx_smeter:0,0,-30;");
    EXPECT_EQ(text->GetWindowTextString(), "Sm 13");
}

// While a filter or pan change awaits its confirmation, a VFO A report other than the program's frequency
// is answered with the program's frequency, twice; the program's frequency itself is no difference.
TEST_F(TciReadSide, AReportDuringAFilterChangeIsAnsweredWithTheProgramsFrequency) {
    tuningk3 = 0;
    tuningtci = 1;
    radio_freq = 2.000059;  // 2000059 Hz, which a plain cut of the MHz value takes for 2000058
    TCIMessageParse("vfo:0,0,2000059;");
    RunSteps(30);
    auto texts = HubTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "vfo:0,0,2000059;"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "vfo:0,0,2000058;"), 0);
    TCIMessageParse("vfo:0,0,2001000;");
    RunSteps(30);
    texts = HubTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "vfo:0,0,2000059;"), 2);
    EXPECT_NEAR(radio_freq, 2.000059, 1e-9);
}

TEST_F(TciReadSide, AgcGainMovesTheLevelLabelAndTheRfGainSlider) {
    CStatic* label = g_swlpanel->RfGainLabel();
    CSlider* slider = g_swlpanel->Slider(kRfGainSlider);
    ASSERT_TRUE(label && slider);
    struct Case {
        const char* text;
        const char* shown;
        int pos;
    };
    // L = (value + 20) x 100 / 140; RF gain = 127 - L x 127 / 100, the slider at 127 - RF gain.
    for (const Case& c : {Case{"agc_gain:0,50;", "50", 63}, Case{"agc_gain:0,-20;", "0", 0},
                          Case{"agc_gain:0,120;", "100", 127}}) {
        SCOPED_TRACE(c.text);
        TCIMessageParse(c.text);
        EXPECT_EQ(label->GetWindowTextString(), c.shown);
        EXPECT_EQ(slider->GetPos(), c.pos);
    }
    TCIMessageParse("agc_gain:1,0;");
    EXPECT_EQ(label->GetWindowTextString(), "100") << "receiver 1 is not VFO A's";
}

TEST_F(TciReadSide, AServerBeforeProtocol3HidesTheAgcGainControls) {
    CStatic* label = g_swlpanel->RfGainLabel();
    CWnd* slider = g_swlpanel->Slider(kRfGainSlider);
    ASSERT_TRUE(label && slider);
    ASSERT_TRUE(label->IsWindowVisible());
    ASSERT_TRUE(slider->IsWindowVisible());
    TCIMessageParse("protocol:ExpertSDR2,1.5;");
    TCIMessageParse("sql_enable:0,false;");
    EXPECT_FALSE(label->IsWindowVisible());
    EXPECT_FALSE(slider->IsWindowVisible());
    EXPECT_FALSE(HubGot("RX_SENSORS_ENABLE:true,200;"));
}

TEST_F(TciReadSide, SensorsOfReceiverOneAreVfoBsWhetherOrNotItIsInUse) {
    g_tcirx2 = 0;
    TCIMessageParse("rx_sensors:1,-73;");
    EXPECT_EQ(g_smeterb, 2144);
    g_tcirx2 = 1;
    TCIMessageParse("rx_sensors:1,-140;");
    EXPECT_EQ(g_smeterb, 256);
    TCIMessageParse("rx_sensors:0,-73;");
    EXPECT_EQ(g_smeter, 2144) << "receiver 0 is VFO A's";
    EXPECT_EQ(g_smeterb, 256);
}

// The server's AGC mode of receiver 0 selects the panel's AGC: fast, medium for "normal", off.
TEST_F(TciReadSide, TheServersAgcModeSelectsThePanelsAgc) {
    ASSERT_NE(g_swlpanel, nullptr);
    const struct {
        const char* text;
        char agc;
    } cases[] = {{"agc_mode:0,fast;", '3'},   {"agc_mode:0,normal;", '2'}, {"agc_mode:0,off;", '0'},
                 {"agc_mode:0,normal;", '2'}, {"agc_mode:1,fast;", '2'},   {"agc_mode:0,fast;", '3'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TCIMessageParse(c.text);
        EXPECT_EQ(g_agcmode, c.agc);
    }
}

// VFO B's S-meter follows the receiver the server gives it: receiver 1 channel 0 once the server has
// enabled its second receiver, receiver 0 channel 1 while it has not.
TEST_F(TciReadSide, VfoBSignalComesFromTheSecondReceiverOnlyWhileItIsEnabled) {
    TCIMessageParse("rx_enable:1,true;");
    ASSERT_EQ(g_tcirx2, 1);
    TCIMessageParse("rx_smeter:1,0,-73;");
    EXPECT_EQ(g_smeterb, 2144);
    TCIMessageParse("rx_smeter:0,1,-140;");
    EXPECT_EQ(g_smeterb, 2144) << "channel 1 of receiver 0 is not VFO B's with the second receiver on";
    TCIMessageParse("rx_smeter:1,1,-140;");
    EXPECT_EQ(g_smeterb, 2144);

    TCIMessageParse("rx_enable:1,false;");
    ASSERT_EQ(g_tcirx2, 0);
    TCIMessageParse("rx_smeter:1,0,-140;");
    EXPECT_EQ(g_smeterb, 2144) << "receiver 1 is not VFO B's with the second receiver off";
    TCIMessageParse("rx_smeter:0,1,-30;");
    EXPECT_EQ(g_smeterb, 3520);
}

TEST_F(TciReadSide, SplitBeforeTheLinkIsConnectedIsSwitchedOff) {
    ASSERT_EQ(g_tciconnected, 0);
    TCIMessageParse("split_enable:0,true;");
    EXPECT_EQ(g_split, 0);
    const auto texts = HubTexts();
    const auto on = std::find(texts.begin(), texts.end(), "split_enable:0,true;");
    ASSERT_NE(on, texts.end());
    EXPECT_NE(std::find(on, texts.end(), "split_enable:0,false;"), texts.end());
    EXPECT_EQ(g_tciconnected, 0);

    // Connected: the panel follows.
    TCIMessageParse("protocol:ExpertSDR3,1.8;");
    TCIMessageParse("sql_enable:0,false;");
    ASSERT_EQ(g_tciconnected, 1);
    EXPECT_EQ(g_tciready, 1);
    TCIMessageParse("split_enable:0,true;");
    EXPECT_EQ(g_split, 1);
    TCIMessageParse("split_enable:0,false;");
    EXPECT_EQ(g_split, 0);
}

TEST_F(TciReadSide, FirstStateReportConnectsAndPushesTheProgramsSettings) {
    g_volume = 50;
    g_power = 255;
    g_keyerspeed = 22;
    TCIMessageParse("protocol:ExpertSDR3,1.8;");
    ASSERT_EQ(g_tciconnected, 0);
    TCIMessageParse("sql_enable:0,false;");
    EXPECT_EQ(g_tciconnected, 1);
    EXPECT_EQ(Status(), "Connected");
    // The keyer step 22 on the "KEYER CW" base 7, plus 10: 39 words per minute.
    for (const char* t : {"volume:-30;", "drive:0,100;", "cw_macros_speed:39;", "cw_macros_delay:10;",
                          "RX_SENSORS_ENABLE:true,200;", "TX_SENSORS_ENABLE:true,200;"})
        EXPECT_TRUE(HubGot(t)) << t;
    EXPECT_TRUE(g_swlpanel->RfGainLabel()->IsWindowVisible()) << "a protocol 3 server serves the AGC gain";
    // "ready;" counts only from Thetis.
    g_tciconnected = 0;
    TCIMessageParse("ready;");
    EXPECT_EQ(g_tciconnected, 0);
    TCIMessageParse("protocol:Thetis,1.8;");
    TCIMessageParse("ready;");
    EXPECT_EQ(g_tciconnected, 1);
}

// The server's data modes reach the panel on their own sidebands: "digl" as the lower data mode, "digu" as
// the upper one.
TEST_F(TciReadSide, TheServersDataModesShowOnTheirSidebands) {
    const struct {
        const char* text;
        int lower;  // the panel's mode is a data mode on the lower sideband
    } rows[] = {{"modulation:0,digl;", 1}, {"modulation:0,digu;", 0}, {"modulation:0,digl;", 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        hub->sendText(r.text, receivePort);
        RunSteps(10);
        EXPECT_EQ(IsTCIDigitalLower(g_mode), r.lower);
    }
}

// Each of the server's FM forms, and its other voice and CW modes, shows on VFO A's mode label.
TEST_F(TciReadSide, TheServersModesShowOnTheModeLabel) {
    CWnd* label = g_swlpanel->Label(202);
    ASSERT_NE(label, nullptr);
    const struct {
        const char* text;
        const char* shown;
    } rows[] = {{"modulation:0,usb;", "USB"}, {"modulation:0,fm;", "FM"},  {"modulation:0,lsb;", "LSB"},
                {"modulation:0,nfm;", "FM"},  {"modulation:0,am;", "AM"},  {"modulation:0,wfm;", "FM"},
                {"modulation:0,cw;", "CW"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        hub->sendText(r.text, receivePort);
        RunSteps(10);
        EXPECT_EQ(label->GetWindowTextString(), r.shown);
    }
}

// The keyer speed the server gets at connect is in words per minute: "KEYER KS" plus "KEYER CW" plus 10.
class TciKeyerSpeed : public TciReadSide {
  protected:
    std::string MoreSettings() const override { return "KEYER KS=12\nKEYER CW=5\n"; }
};

TEST_F(TciKeyerSpeed, TheFirstStateReportSetsTheKeyerSpeedInWordsPerMinute) {
    hub->sendText("protocol:ExpertSDR3,1.8;", receivePort);
    hub->sendText("sql_enable:0,false;", receivePort);
    RunSteps(10);
    ASSERT_EQ(Status(), "Connected");
    const auto texts = HubTexts();
    std::vector<std::string> speeds;
    for (const auto& t : texts)
        if (t.rfind("cw_macros_speed:", 0) == 0) speeds.push_back(t);
    EXPECT_EQ(speeds, std::vector<std::string>{"cw_macros_speed:27;"});
}

// sockhub takes texts only from the port it answers to: the program's commands and its "#close" leave
// from its receive port, the one sockhub knows as "TO TVN PORT".
TEST_F(TciReadSide, TextsLeaveFromThePortSockhubAnswersTo) {
    tuningk3 = 0;
    SetTCIFreq(0, "FA00014200000;", 14);
    hub->sendText("#close", receivePort);
    RunSteps(60);
    const auto texts = HubTexts();
    ASSERT_NE(std::find(texts.begin(), texts.end(), "vfo:0,0,14200000;"), texts.end());
    ASSERT_NE(std::find(texts.begin(), texts.end(), "#close"), texts.end());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(hub->senderPorts()[i], receivePort) << texts[i];
}

TEST_F(TciReadSide, CloseFromSockhubClosesTheLinkAndKeepAliveIsIgnored) {
    TciDatagramText("#tvnalive", 9);
    EXPECT_NE(g_udpreadsock, INVALID_SOCKET);
    TciDatagramText("#close", 6);
    EXPECT_EQ(g_tciclosed, 1);
    EXPECT_EQ(Status(), "Disconnected");
    // The close answers sockhub 200 ms in and lets the sockets go 200 ms later, without holding the window.
    advance(400);
    EXPECT_EQ(g_udpreadsock, INVALID_SOCKET);
    EXPECT_EQ(g_udpwritesock, INVALID_SOCKET);
    EXPECT_EQ(Status(), "Disconnected");
    EXPECT_TRUE(HubGot("#close"));
}

}  // namespace

// The radio going back to receive ends the CW message: the next typed word starts a new one.
TEST_F(TciReadSide, BackToReceiveStartsANewCwMessage) {
    auto cwTexts = [this] {
        std::vector<std::string> out;
        for (const auto& t : HubTexts())
            if (t.rfind("cw_msg:", 0) == 0) out.push_back(t);
        return out;
    };
    hub->sendText("modulation:0,cw;", receivePort);
    RunSteps(10);
    platform::SimulateKey(g_mainwin, 'K', FALT);  // the CW keyboard
    platform::SimulateKey(g_mainwin, VK_F12);     // sending on
    platform::SimulateTyping(g_mainwin, "cq ");
    RunSteps(50);
    ASSERT_EQ(cwTexts(), (std::vector<std::string>{"cw_msg:0,c,_,_;", "cw_msg:q;", "cw_msg:q ;"}));
    hub->sendText("trx:0,true;", receivePort);
    RunSteps(10);
    hub->sendText("trx:0,false;", receivePort);
    RunSteps(10);
    platform::SimulateTyping(g_mainwin, "k ");
    RunSteps(50);
    const auto texts = cwTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.end()),
              (std::vector<std::string>{"cw_msg:0,k,_,_;", "cw_msg: ;"}));
}
