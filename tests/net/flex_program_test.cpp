// The whole program set to a Flex 6000 (and to a K4) against simulated radios on real loopback sockets:
// discovery, connect, client set-up, slices followed both ways, meters, and the radio going away and coming
// back.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/cw.h"
#include "net/flex.h"
#include "net/flex_meter.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/flex_radio.h"
#include "peers/remote_peer.h"
#include "peers/udp_peer.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"

namespace {

long long Hz(double mhz) { return static_cast<long long>(mhz * 1e6 + 0.5); }

class FlexProgram : public MainWindowTest {
  protected:
    // Runs the program in 10 ms steps of the manual clock, with real time for the sockets and the radio's
    // thread, until pred holds or a generous real-time deadline passes (a loaded machine is slow, never
    // wrong).
    bool RunUntil(const std::function<bool()>& pred, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return pred();
            peers::PumpFor(3);
            advance(10);
        }
        return true;
    }
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            peers::PumpFor(3);
            advance(10);
        }
    }
    // Starts the program on a K4 at the loopback port, waits out the start-up tuning lock and gives the
    // panel's audio-peak button (null when the program did not get that far).
    CWnd* OpenOnK4WithApButton(int port) {
        Open("[OPERATING STATUS]\nKENWOOD=35\nF6K RADIO IP=127.0.0.1\nK4 PORT=" + std::to_string(port) + "\n");
        if (!RunUntil([&] { return g_netcatconnected == 1; })) return nullptr;
        if (!RunUntil([] { return g_tuning == 0 && g_tuninglockrunning == 0; })) return nullptr;
        return g_swlpanel ? g_swlpanel->Button(5100) : nullptr;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    // Handles events (sockets, the radio's thread) without moving the program's clock, until pred holds or
    // a generous real-time deadline passes.
    bool PumpUntil(const std::function<bool()>& pred, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return pred();
            peers::PumpFor(3);
        }
        return true;
    }
    // True when a connect to the loopback port is refused (nobody listens).
    static bool Refuses(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        const bool refused =
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno == ECONNREFUSED;
        ::close(fd);
        return refused;
    }
    std::string EventLog() const { return dir.read("eventlog.txt"); }
    std::string Status() {
        CWnd* item = g_dialogbar.GetDlgItem(1244);
        return item ? item->GetWindowTextString() : "";
    }
};

TEST_F(FlexProgram, DiscoversConnectsBindsFollowsSlicesShowsMetersAndSurvivesTheRadioGoingAway) {
    peers::FlexRadio radio;
    peers::UdpPeer broadcaster;
    g_discoveryport = peers::FreeUdpPort();
    Open("[OPERATING STATUS]\nKENWOOD=26\n");
    ASSERT_EQ(OpenDiscoverySockets(), 1);
    EXPECT_EQ(Status(), "Waiting to Connect");  // until a radio is heard

    // The text form's radio is the datagram's sender: the address the text names is not used.
    broadcaster.sendRaw(peers::FlexRadio::TextDiscovery("10.9.8.7", radio.port(), "FLEX-6600", "3.4.35.141"),
                        g_discoveryport);
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "sub slice all"); }));
    EXPECT_NE(EventLog().find("Connection made to Flex 6000"), std::string::npos) << EventLog();
    EXPECT_EQ(g_dspversion, 3435);
    EXPECT_EQ(g_netradio_ip, 0x7F000001);
    EXPECT_EQ(OpenDiscoverySockets(), 0);
    EXPECT_EQ(CountPrefix("discovery datagram refused"), 0);

    const auto lines = radio.lines();
    ASSERT_GE(lines.size(), 3u);
    // Numbered one after another from wherever the count stands: a ping the one-second tick sends before the
    // link is up (program time runs on while a loaded machine connects) takes a number and goes nowhere.
    ASSERT_EQ(lines[0].substr(0, 1), "C");
    const int first = std::atoi(lines[0].c_str() + 1);
    auto numbered = [](int n, const char* text) {
        char head[16];  // room for any int the count could reach
        std::snprintf(head, sizeof head, "C%03d|", n);
        return head + std::string(text);
    };
    EXPECT_EQ(lines[0], numbered(first, "sub client all"));
    EXPECT_EQ(lines[1], numbered(first + 1, "keepalive enable"));
    EXPECT_EQ(lines[2], numbered(first + 2, "ping"));
    EXPECT_TRUE(Has(radio.commands(), "client bind client_id=7B6C5D4E-1111-2222-3333-444455556666"));
    EXPECT_EQ(g_f6kstationname, "SHACK-PC");
    EXPECT_EQ(Status(), "Connected");

    // Slice 0 belongs to the GUI client we bound to: it becomes VFO A and the panel follows it.
    ASSERT_TRUE(RunUntil([&] { return Hz(radio_freq) == Hz(14.074); }));
    EXPECT_EQ(GetSliceForVfo(0), 0);
    EXPECT_EQ(slicetbl[1].vexaassign, -1);

    // The radio's meter stream drives the S-meter.
    ASSERT_TRUE(RunUntil([&] { return radio.meterPort() != 0 && g_smeter == FlexMeterToPanel(-9600); }));

    // Tuning from the panel tunes the slice.
    radio_freq = 14.2;
    ApplyVFOA();
    ASSERT_TRUE(RunUntil([&] {
        auto c = radio.commands();
        return std::any_of(c.begin(), c.end(),
                           [](const std::string& s) { return s == "slice tune 0 14.200000 autopan=1"; });
    }));

    // The radio reports the tune back; once it has, a move made at the radio reaches the panel.
    ASSERT_TRUE(RunUntil([&] { return Hz(slicetbl[0].reported_freq) == Hz(14.2); }));
    radio.push("S0x1A2B3C4D|slice 0 RF_frequency=14.125");
    ASSERT_TRUE(RunUntil([&] { return Hz(radio_freq) == Hz(14.125); }));
    // The program does not send the radio's own report back to it.
    EXPECT_FALSE(Has(radio.commands(), "slice tune 0 14.125000 autopan=1"));

    // The radio goes away: the loss shows and the program connects again at once, to the address that
    // discovery gave; that attempt is refused, and a radio found by discovery is not tried again.
    const int attempts = Count("starting connect");
    radio.goAway();
    ASSERT_TRUE(
        RunUntil([&] { return EventLog().find("Lost connection to Flex 6000") != std::string::npos; }));
    EXPECT_EQ(Count("starting connect"), attempts + 1) << "reconnected in the same step as the loss";
    EXPECT_EQ(Status(), "Trying to Connect");
    EXPECT_EQ(Count("f6kdirect ip 7f000001, port " + std::to_string(radio.port())), 2);
    EXPECT_EQ(Count("Lost connection to Flex 6000"), 0);  // event log, not trace
    // A command meanwhile is not taken by the socket: it is traced as a bad send, never as sent.
    const int goodBefore = Count("good FLX send");
    SendFlexCommand("ping");
    EXPECT_EQ(Count("good FLX send"), goodBefore);
    EXPECT_EQ(Count("bad FLX send rc -1, length 10"), 1);
    radio.comeBack();
    RunSteps(800);
    EXPECT_EQ(Count("starting connect"), attempts + 1);
    EXPECT_EQ(radio.connections(), 1);
    EXPECT_EQ(g_flexconnected, 0);
}

// The panel is tuned across a band edge while the radio's report of the previous frequency is still on its
// way: the program follows the late report but does not send it back, so the two settle on the new
// frequency instead of tuning each other back and forth.
TEST_F(FlexProgram, ALateReportFromTheRadioDoesNotStartATuningDuel) {
    peers::FlexRadio radio;
    g_flexapiport = radio.port();
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_TRUE(RunUntil(
        [&] { return Hz(radio_freq) == Hz(14.074) && Hz(slicetbl[0].reported_freq) == Hz(14.074); }));
    auto tunes = [&] {
        auto c = radio.commands();
        return std::count_if(c.begin(), c.end(),
                             [](const std::string& t) { return t.rfind("slice tune", 0) == 0; });
    };
    const auto before = tunes();
    radio.holdTuneReports();
    radio_freq = 14.2;
    ApplyVFOA();
    ASSERT_TRUE(RunUntil([&] { return tunes() == before + 1; }));
    // The report of the earlier tune arrives late and takes the panel back; the new one follows.
    radio.push("S0x1A2B3C4D|slice 0 RF_frequency=14.074000");
    ASSERT_TRUE(RunUntil([&] { return Hz(radio_freq) == Hz(14.074); }));
    radio.releaseTuneReports();
    ASSERT_TRUE(
        RunUntil([&] { return Hz(slicetbl[0].reported_freq) == Hz(14.2) && Hz(radio_freq) == Hz(14.2); }));
    RunSteps(100);
    EXPECT_EQ(Hz(radio_freq), Hz(14.2));
    EXPECT_EQ(tunes() - before, 1);
    EXPECT_GE(Count("slice 0 already at 14.074000"), 1);
}

TEST_F(FlexProgram, BinaryDiscoveryOfAVersion2RadioSubscribesAtOnce) {
    peers::FlexRadio radio;
    peers::UdpPeer broadcaster;
    g_discoveryport = peers::FreeUdpPort();
    Open("[OPERATING STATUS]\nKENWOOD=26\n");
    broadcaster.sendRaw(peers::FlexRadio::BinaryDiscovery(0x7F000001, radio.port(), 6500), g_discoveryport);
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "sub meter all"); }));
    const auto c = radio.commands();
    EXPECT_FALSE(Has(c, "sub client all"));
    EXPECT_EQ(c[0], "keepalive enable");
    EXPECT_EQ(g_f6kmodel, 6500);
    EXPECT_EQ(g_bound, 1);
    EXPECT_EQ(GetSliceForVfo(0), 0);
    EXPECT_EQ(GetSliceForVfo(1), 1);
}

// A discovery text without "ip=" and of a model the program does not know still reaches its sender.
TEST_F(FlexProgram, ADiscoveryTextWithoutAddressOrKnownModelConnectsToItsSender) {
    peers::FlexRadio radio;
    peers::UdpPeer broadcaster;
    g_discoveryport = peers::FreeUdpPort();
    Open("[OPERATING STATUS]\nKENWOOD=26\n");
    std::string d = peers::FlexRadio::TextDiscovery("127.0.0.1", radio.port(), "FLEX-9999", "3.4.35.141");
    const size_t ip = d.find(" ip=127.0.0.1");
    ASSERT_NE(ip, std::string::npos);
    d.erase(ip, std::strlen(" ip=127.0.0.1"));
    d.resize(std::max<size_t>(d.size(), 151), '\0');
    broadcaster.sendRaw(d, g_discoveryport);
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "sub slice all"); }));
    EXPECT_EQ(g_f6kmodel, 9999);
    EXPECT_EQ(g_netradio_ip, 0x7F000001);
}

// A radio found by discovery whose meter stream falls silent counts as lost, as in direct mode.
TEST_F(FlexProgram, ASilentMeterStreamOfADiscoveredRadioCountsAsLost) {
    Open("[OPERATING STATUS]\nKENWOOD=26\n");
    ASSERT_EQ(g_f6kdirect, 0);
    OnSockMeterRead(0, 0);
    RunSteps(400);
    EXPECT_EQ(Count("meter socket timed out"), 0) << "not before five seconds";
    RunSteps(150);
    EXPECT_EQ(Count("meter socket timed out"), 1);
}

// A station set up for a partner station shows the partner's band on the control bar once the network
// start-up ran; the six-pan set-up shows its bands otherwise and leaves the caption alone.
struct PartnerCaptionCase {
    const char* name;
    std::string ini;
    std::string caption;
    friend void PrintTo(const PartnerCaptionCase& c, std::ostream* os) { *os << c.name; }
};

class PartnerCaption : public FlexProgram, public ::testing::WithParamInterface<PartnerCaptionCase> {};

TEST_P(PartnerCaption, TheControlBarShowsThePartnersBand) {
    Open("[OPERATING STATUS]\nKENWOOD=26\n" + GetParam().ini);
    RunSteps(50);
    ASSERT_GE(Count("CreateDiscoverySocket start"), 1);
    CWnd* item = g_dialogbar.GetDlgItem(1249);
    ASSERT_NE(item, nullptr) << "the control bar has no partner-band caption";
    EXPECT_EQ(item->GetWindowTextString(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    FlexProgram, PartnerCaption,
    ::testing::Values(PartnerCaptionCase{"Wrtc", "WRTC=1\n", "Partner Band 0"},
                      PartnerCaptionCase{"PartnerBand", "PARTNER BAND=1\n", "Partner Band 0"},
                      PartnerCaptionCase{"SixPans", "WRTC=1\nF6K 6 PAN SO2R=1\n", ""}),
    [](const ::testing::TestParamInfo<PartnerCaptionCase>& i) { return std::string(i.param.name); });

// A station set up for a partner station tells the partner its VFO A in kHz, with the text's NUL, once the
// network start-up ran, through the partner socket that start-up opened.
TEST_F(FlexProgram, ThePartnerStationHearsVfoAOnceTheNetworkStartUpRan) {
    peers::UdpPeer partner("127.0.0.2");
    ASSERT_TRUE(partner.ok());
    Open("[OPERATING STATUS]\nKENWOOD=26\nWRTC=1\nWRTC PARTNER VEXA IP=127.0.0.2\nMY WRTC PORT=" +
         std::to_string(peers::FreeUdpPort()) + "\nPARTNER WRTC PORT=" + std::to_string(partner.port()) +
         "\nVFO-A FREQUENCY=14.025\n");
    ASSERT_TRUE(RunUntil(
        [&] {
            partner.poll();
            return !partner.datagrams().empty();
        },
        10));
    EXPECT_EQ(partner.datagrams()[0], std::string("14025", 6));
}

TEST_F(FlexProgram, WithoutAnAddressTheDirectLinkStaysOff) {
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\n");
    RunSteps(50);
    EXPECT_EQ(NetLinkCurrentState(), NetLinkState::Off);
    EXPECT_EQ(CountPrefix("network radio has no address"), 1);
    EXPECT_EQ(OpenDiscoverySockets(), 0);
}

TEST_F(FlexProgram, AK4PortOutsideTheRangeLeavesTheLinkOff) {
    Open("[OPERATING STATUS]\nKENWOOD=35\nF6K RADIO IP=127.0.0.1\nK4 PORT=4294967297\n");
    RunSteps(20);
    EXPECT_EQ(NetLinkCurrentState(), NetLinkState::Off);
    EXPECT_EQ(CountPrefix("network radio has no address (7f000001, port 0)"), 1);
}

// A radio that takes the connection and then says nothing: in direct mode the watchdog counts the silence
// as a lost link and tries again.
TEST_F(FlexProgram, ASilentRadioInDirectModeCountsAsLost) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 4), 0);  // the kernel completes the connects; nobody answers
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    g_flexapiport = ntohs(a.sin_port);
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_TRUE(RunUntil([] { return g_flexconnected == 1; }));
    ASSERT_TRUE(
        RunUntil([&] { return EventLog().find("Lost connection to Flex 6000") != std::string::npos; }));
    // ... and connects again at once.
    EXPECT_EQ(Count("starting connect"), 2);
    EXPECT_EQ(Status(), "Trying to Connect");
    ::close(listener);
}

// A direct-mode Flex whose link was set up and then dropped by the radio is connected again at once: no
// program time passes between the loss and the new connection.
TEST_F(FlexProgram, ADroppedDirectLinkIsConnectedAgainAtOnce) {
    peers::FlexRadio radio;
    g_flexapiport = radio.port();
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_TRUE(RunUntil([&] { return g_bound == 1 && Hz(radio_freq) == Hz(14.074); }));
    const int seqBefore = g_flexseq;
    radio.dropConnection();
    // Events only, the program's clock stands still.
    ASSERT_TRUE(PumpUntil([&] { return radio.connections() == 2 && g_flexconnected == 1; }));
    EXPECT_NE(EventLog().find("Lost connection to Flex 6000"), std::string::npos);
    EXPECT_EQ(Count("starting connect"), 2);
    EXPECT_EQ(Status(), "Connected");
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "sub slice all") && g_bound == 1; }));
    EXPECT_GT(g_flexseq, seqBefore);  // the sequence runs on across the reconnect
}

// A direct-mode Flex that refuses the connection is tried again each time the five-second watchdog runs
// out, and the link comes up once the radio takes it.
TEST_F(FlexProgram, ARefusingDirectRadioIsTriedAgainEveryFiveSeconds) {
    peers::FlexRadio radio;
    radio.goAway();
    ASSERT_TRUE(PumpUntil([&] { return Refuses(radio.port()); }));
    g_flexapiport = radio.port();
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_EQ(Count("starting connect"), 1);
    ASSERT_TRUE(PumpUntil([&] { return CountPrefix("FLEX connect complete lasterror") == 1; }));
    RunSteps(490);
    EXPECT_EQ(Count("starting connect"), 1) << "not before five seconds";
    RunSteps(20);
    EXPECT_EQ(Count("starting connect"), 2);
    EXPECT_NE(EventLog().find("trying again to Flex 6000"), std::string::npos);
    EXPECT_EQ(EventLog().find("Lost connection to Flex 6000"), std::string::npos);
    const int before = radio.connections();
    radio.comeBack();
    ASSERT_TRUE(RunUntil([&] { return radio.connections() == before + 1 && g_flexconnected == 1; }));
    EXPECT_EQ(Status(), "Connected");
}

// A K4 or a Thetis radio is not tried again: neither when the first connect is refused nor when the radio
// closes a connection that was made.
struct CatRadioCase {
    const char* name;
    std::string ini;  // settings without the port
    std::string portKey;
    friend void PrintTo(const CatRadioCase& c, std::ostream* os) { *os << c.name; }
};

class CatRadioLink : public FlexProgram, public ::testing::WithParamInterface<CatRadioCase> {
  protected:
    void OpenFor(int port) { Open(GetParam().ini + GetParam().portKey + "=" + std::to_string(port) + "\n"); }
};

TEST_P(CatRadioLink, ARefusedConnectIsNotTriedAgain) {
    OpenFor(peers::FreeTcpPort());
    ASSERT_EQ(Count("starting connect"), 1);
    ASSERT_TRUE(PumpUntil([&] { return CountPrefix("FLEX connect complete lasterror") == 1; }));
    RunSteps(1000);
    EXPECT_EQ(Count("starting connect"), 1);
    EXPECT_EQ(g_netcatconnected, 0);
    const int dropped = Count("K4 or thetis not connected");
    SendToEthernetRadio("FA;", 3);
    EXPECT_EQ(Count("K4 or thetis not connected"), dropped + 1);
}

TEST_P(CatRadioLink, AConnectionClosedByTheRadioIsNotTriedAgain) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    OpenFor(ntohs(a.sin_port));
    ASSERT_TRUE(RunUntil([] { return g_netcatconnected == 1; }));
    const int fd = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(PumpUntil([&] { return Count("Flex Read Data end") >= 1; }));
    RunSteps(1000);
    EXPECT_EQ(Count("starting connect"), 1);
    pollfd p{listener, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "no new connection waits at the radio";
    EXPECT_EQ(g_netcatconnected, 1);
    ::close(listener);
}

INSTANTIATE_TEST_SUITE_P(
    FlexProgram, CatRadioLink,
    ::testing::Values(CatRadioCase{"K4", "[OPERATING STATUS]\nKENWOOD=35\nF6K RADIO IP=127.0.0.1\n",
                                   "K4 PORT"},
                      CatRadioCase{"Thetis",
                                   "[PREFERENCE]\nHERMES=2\n[OPERATING STATUS]\nKENWOOD=38\n"
                                   "THETIS RADIO IP=127.0.0.1\n",
                                   "THETIS PORT"}),
    [](const ::testing::TestParamInfo<CatRadioCase>& i) { return std::string(i.param.name); });

TEST_F(FlexProgram, DirectModeConnectsToTheConfiguredAddress) {
    peers::FlexRadio radio;
    g_flexapiport = radio.port();
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "sub slice all"); }));
    EXPECT_EQ(g_dspversion, 3000);
    ASSERT_TRUE(RunUntil([&] { return Hz(radio_freq) == Hz(14.074); }));
}

// VFO A's RIT and XIT reach the slice as its own settings when the frequency command runs, each only when
// it changed.
TEST_F(FlexProgram, VfoARitAndXitReachTheSlice) {
    peers::FlexRadio radio;
    g_flexapiport = radio.port();
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_TRUE(RunUntil([&] { return g_bound == 1 && Hz(radio_freq) == Hz(14.074); }));
    auto count = [&](const std::string& text) {
        const auto c = radio.commands();
        return std::count(c.begin(), c.end(), text);
    };
    // The radio reports the slice's offsets once; from then on the program sets them.
    radio.push("S0x1A2B3C4D|slice 0 rit_on=0 rit_freq=0 xit_on=0 xit_freq=0");
    ASSERT_TRUE(RunUntil([] { return radioritrec == 1; }));
    g_ritstatus = 1;
    g_ritfreq = 250;
    setradiof();
    ASSERT_TRUE(RunUntil([&] { return count("slice set 0 rit_on=1 ") == 1; }));
    EXPECT_EQ(count("slice set 0 rit_freq=250 "), 1);
    setradiof();
    g_ritstatus = 0;
    g_xitstatus = 1;
    setradiof();
    ASSERT_TRUE(RunUntil([&] { return count("slice set 0 xit_on=1 ") == 1; }));
    EXPECT_EQ(count("slice set 0 xit_freq=250 "), 1);
    EXPECT_EQ(count("slice set 0 rit_freq=0 "), 1);
    EXPECT_EQ(count("slice set 0 rit_freq=250 "), 1) << "an unchanged offset is not sent again";
    EXPECT_EQ(count("slice set 0 rit_on=0 "), 1) << "RIT off reaches the slice";
    EXPECT_EQ(count("slice set 0 rit_on=1 "), 1);
    g_xitstatus = 0;
}

// A frequency entered into another band recalls that band's antennas: a band stored with the
// antennas the slice already has sends the radio no antenna command, one stored with others sends both.
TEST_F(FlexProgram, ABandEntryWithTheSameAntennasSendsNoAntennaCommand) {
    peers::FlexRadio radio;
    g_flexapiport = radio.port();
    // The antenna word of a band: the transmit antenna times 256 plus the receive antenna (1 is ANT1).
    Open(
        "[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\nREMEMBER BAND POWER=1\n"
        "[40 Meters SSB]\nAnt=257\n[17 Meters SSB]\nAnt=514\n");
    ASSERT_TRUE(RunUntil([&] { return g_bound == 1 && Hz(radio_freq) == Hz(14.074); }));
    radio.push("S0x1A2B3C4D|slice 0 rxant=ANT1 txant=ANT1");
    RunSteps(50);
    auto antennas = [&] {
        std::vector<std::string> out;
        for (const auto& c : radio.commands())
            if (c.find("rxant=") != std::string::npos || c.find("txant=") != std::string::npos)
                out.push_back(c);
        return out;
    };
    const size_t before = antennas().size();
    set_freq(7.2, 0);  // as the keypad's MHz key enters it
    ASSERT_TRUE(RunUntil([&] { return Hz(radio_freq) == Hz(7.2); }));
    RunSteps(50);
    EXPECT_EQ(antennas().size(), before) << testing::PrintToString(antennas());
    set_freq(18.12, 0);
    ASSERT_TRUE(RunUntil([&] { return Hz(radio_freq) == Hz(18.12); }));
    ASSERT_TRUE(RunUntil([&] { return antennas().size() >= before + 2; }, 10));
    const auto sent = antennas();
    EXPECT_TRUE(Has(sent, "slice set 0 rxant=ANT2")) << testing::PrintToString(sent);
    EXPECT_TRUE(Has(sent, "slice set 0 txant=ANT2")) << testing::PrintToString(sent);
}

// The panel's transmit-antenna button steps a Flex between its two antennas: each click sends the other one
// to VFO A's slice and names it on the button.
TEST_F(FlexProgram, TheTransmitAntennaButtonSwapsTheSlicesTwoAntennas) {
    peers::FlexRadio radio;
    g_flexapiport = radio.port();
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_TRUE(RunUntil([&] { return g_bound == 1 && Hz(radio_freq) == Hz(14.074); }));
    radio.push("S0x1A2B3C4D|slice 0 rxant=ANT1 txant=ANT1");
    RunSteps(50);
    CWnd* button = g_swlpanel ? g_swlpanel->GetDlgItem(IDC_TX_ANT) : nullptr;
    ASSERT_NE(button, nullptr);
    auto txant = [&] {
        std::vector<std::string> out;
        for (const auto& c : radio.commands())
            if (c.find("txant=") != std::string::npos) out.push_back(c);
        return out;
    };
    const struct {
        const char* sent;
        const char* shown;
    } steps[] = {{"slice set 0 txant=ANT2", "ANT2"}, {"slice set 0 txant=ANT1", "ANT1"}};
    for (const auto& s : steps) {
        const size_t before = txant().size();
        testsupport::ClickFace(button);
        ASSERT_TRUE(RunUntil([&] { return txant().size() > before; }, 10)) << s.sent;
        EXPECT_EQ(txant().back(), s.sent);
        EXPECT_EQ(button->GetWindowTextString(), s.shown);
    }
}

TEST_F(FlexProgram, ThePanelsPowerReachesTheRadioAsItsOwnPowerCommand) {
    peers::FlexRadio radio;
    g_flexapiport = radio.port();
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "sub slice all"); }));
    // Power 153 of 255 is 60 W on a 100 W radio: (153 x 1000 + 500) / 2550.
    SetTxPower(153);
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "transmit set rfpower 60"); }));
    EXPECT_EQ(g_watts, 60);
}

// The radio's meter stream moves the panel's S-meter: a reading in 1/128 dBm becomes 256 per S unit, in
// two straight pieces that meet at -12322.
struct MeterCase {
    const char* name;
    int reading;  // the VFO A slice's meter value in the stream
    int shown;    // the S reading the panel's meter shows
};
void PrintTo(const MeterCase& c, std::ostream* o) { *o << c.name; }

class FlexMeterOnPanel : public FlexProgram, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(FlexMeterOnPanel, TheStreamsReadingMovesThePanelsSMeter) {
    const MeterCase& c = GetParam();
    peers::FlexRadio::Options options;
    options.meterValue = c.reading;
    peers::FlexRadio radio(options);
    g_flexapiport = radio.port();
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_NE(g_swlpanel, nullptr);
    EXPECT_TRUE(
        RunUntil([&] { return radio.metersSent() > 2 && g_swlpanel->MeterSReading() == c.shown; }, 20))
        << g_swlpanel->MeterSReading();
    EXPECT_EQ(g_swlpanel->m_Meter.GetKind(), 4) << "the meter shows the S reading";
}

INSTANTIATE_TEST_SUITE_P(Readings, FlexMeterOnPanel,
                         ::testing::Values(MeterCase{"Upper", -9600, 2223},   // -9600 x 10 / 32 + 5223
                                           MeterCase{"Lower", -14250, 966}),  // -14250 x 100 / 475 + 3966
                         [](const ::testing::TestParamInfo<MeterCase>& info) {
                             return std::string(info.param.name);
                         });

// A K4 answering on TCP: the same link carries its ";" commands and replies.
class K4Peer {
  public:
    K4Peer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 2);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_th = std::thread([this] { Run(); });
    }
    ~K4Peer() {
        m_stop = true;
        m_th.join();
        ::close(m_listen);
    }
    int port() const { return m_port; }
    std::string received() {
        std::lock_guard<std::mutex> g(m_m);
        return m_in;
    }
    // Text the radio reports on its own, written at the peer's next turn.
    void Report(const std::string& text) {
        std::lock_guard<std::mutex> g(m_m);
        m_out += text;
    }

  private:
    void Run() {
        int fd = -1;
        while (!m_stop) {
            pollfd p[2] = {{m_listen, POLLIN, 0}, {fd, POLLIN, 0}};
            ::poll(p, fd >= 0 ? 2 : 1, 5);
            if (p[0].revents & POLLIN) {
                fd = ::accept(m_listen, nullptr, nullptr);
            }
            if (fd >= 0) {
                std::lock_guard<std::mutex> g(m_m);
                if (!m_out.empty()) {
                    (void)!::send(fd, m_out.data(), m_out.size(), MSG_NOSIGNAL);
                    m_out.clear();
                }
            }
            if (fd >= 0 && (p[1].revents & POLLIN)) {
                char buf[512];
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) {
                    ::close(fd);
                    fd = -1;
                } else {
                    std::lock_guard<std::mutex> g(m_m);
                    m_in.append(buf, static_cast<size_t>(n));
                    // Each frequency query is answered, the answer split across two sends.
                    size_t at;
                    while ((at = m_in.find("FA;", m_scan)) != std::string::npos) {
                        m_scan = at + 3;
                        (void)!::send(fd, "FA000071", 8, MSG_NOSIGNAL);
                        std::this_thread::sleep_for(std::chrono::milliseconds(30));
                        (void)!::send(fd, "00000;", 6, MSG_NOSIGNAL);
                    }
                }
            }
        }
        if (fd >= 0) ::close(fd);
    }
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_m;
    std::string m_in;
    std::string m_out;
    size_t m_scan = 0;
    std::thread m_th;
};

// The settings window's network port field shows the port the link was pointed at, unless the PGXL
// amplifier's settings use it.
class NetworkPortField : public FlexProgram, public ::testing::WithParamInterface<bool> {};

TEST_P(NetworkPortField, ShowsTheChosenPortUnlessThePgxlAmplifierIsUsed) {
    const bool pgxl = GetParam();
    const int k4port = peers::FreeTcpPort();
    Open("[OPERATING STATUS]\nKENWOOD=35\nF6K RADIO IP=127.0.0.1\nTCP PORT=17152\nK4 PORT=" +
         std::to_string(k4port) + (pgxl ? "\nUSING PGXL AMP=1\n" : "\n"));
    ConnectNetworkRadio();
    ASSERT_NE(g_transops, nullptr);
    CEdit* field = g_transops->FieldAs<CEdit>("TCP PORT", 2593);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetWindowTextString(), pgxl ? "17152" : std::to_string(k4port));
}

INSTANTIATE_TEST_SUITE_P(FlexProgram, NetworkPortField, ::testing::Bool());

TEST_F(FlexProgram, K4OnTcpGoesThroughTheSameLink) {
    K4Peer k4;
    Open("[OPERATING STATUS]\nKENWOOD=35\nF6K RADIO IP=127.0.0.1\nK4 PORT=" + std::to_string(k4.port()) +
         "\n");
    ASSERT_TRUE(RunUntil([&] { return g_netcatconnected == 1; }));
    // The initialisation's queries went out over the link.
    ASSERT_TRUE(RunUntil([&] { return k4.received().find("FA;") != std::string::npos; }));
    // Once the start-up tuning lock has run out, the K4's answer to a query moves the panel.
    ASSERT_TRUE(RunUntil([] { return g_tuning == 0 && g_tuninglockrunning == 0; }));
    SendToRadio("FA;", 3);
    ASSERT_TRUE(RunUntil([&] { return Hz(radio_freq) == Hz(7.1); }));
}

// Each click on the K4's audio-peak button shows the filter it chose and sends that filter to the radio.
TEST_F(FlexProgram, TheK4sAudioPeakButtonSendsTheFilterItShows) {
    K4Peer k4;
    CWnd* ap = OpenOnK4WithApButton(k4.port());
    ASSERT_NE(ap, nullptr);
    const struct {
        const char* caption;
        const char* command;
    } clicks[] = {{"AP Nar", "AP10;"}, {"AP Wde", "AP11;"}, {"AP Off", "AP00;"}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.caption);
        const size_t before = k4.received().size();
        testsupport::ClickFace(ap);
        EXPECT_EQ(ap->GetWindowTextString(), c.caption);
        ASSERT_TRUE(RunUntil([&] { return k4.received().find("AP", before) != std::string::npos; }, 10));
        const std::string sent = k4.received().substr(k4.received().find("AP", before), 5);
        EXPECT_EQ(sent, c.command);
    }
}

// The K4's own audio-peak report moves the button's caption, and the next click steps on from what the radio
// reported.
TEST_F(FlexProgram, TheK4sAudioPeakReportShowsOnTheButtonAndTheNextClickStepsOnFromIt) {
    K4Peer k4;
    CWnd* ap = OpenOnK4WithApButton(k4.port());
    ASSERT_NE(ap, nullptr);
    const struct {
        const char* report;
        const char* caption;
    } reports[] = {{"AP10;", "AP Nar"}, {"AP11;", "AP Wde"}, {"AP00;", "AP Off"}, {"AP11;", "AP Wde"}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        k4.Report(r.report);
        EXPECT_TRUE(RunUntil([&] { return ap->GetWindowTextString() == r.caption; }));
    }
    const size_t before = k4.received().size();
    testsupport::ClickFace(ap);
    EXPECT_EQ(ap->GetWindowTextString(), "AP Off");
    ASSERT_TRUE(RunUntil([&] { return k4.received().find("AP", before) != std::string::npos; }, 10));
    EXPECT_EQ(k4.received().substr(k4.received().find("AP", before), 5), "AP00;");
}

}  // namespace

// Typed CW goes to the radio's keyer character by character, never more than the sender's limit ahead of
// the radio's "cwx sent" reports; Escape clears the radio's buffer and frees the sender.
TEST_F(FlexProgram, TypedCwReachesTheRadioPacedByItsReports) {
    peers::FlexRadio radio;
    g_flexapiport = radio.port();
    Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n");
    ASSERT_TRUE(RunUntil([&] { return g_bound == 1 && Hz(radio_freq) == Hz(14.074); }));
    auto keyed = [&] {
        std::string out;
        for (const auto& c : radio.commands())
            if (c.rfind("cwx send \"", 0) == 0 && c.size() > 10) out += c[10];
        return out;
    };
    g_keyerstate = 1;
    g_keying = 1;
    g_wordsend = 1;
    for (char c : std::string("cq test ")) CwKeyboardChar(static_cast<unsigned char>(c));
    // Blanks travel as 0x7F.
    ASSERT_TRUE(RunUntil([&] { return keyed() == "cq\x7Ftest\x7F"; })) << keyed();
    ASSERT_TRUE(RunUntil([&] { return g_k1elpending == 0; }));

    // A radio that stops reporting holds the sender at its limit.
    radio.silenceCw(true);
    for (char c : std::string("de n0call ")) CwKeyboardChar(static_cast<unsigned char>(c));
    ASSERT_TRUE(RunUntil([&] { return keyed().size() == 8 + 4; })) << keyed();
    RunSteps(50);
    EXPECT_EQ(keyed().size(), 8u + 4u);
    EXPECT_EQ(g_k1elpending, 4);
    CwKeyboardChar(27);
    EXPECT_EQ(g_k1elpending, 0);
    EXPECT_EQ(CwPendingCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "cwx clear"); }));
}

// A version 2 radio that closes VFO A's slice gets it created again on the pan the settings file remembers;
// an index no pan has (the radio has pans 0 to 7) puts it on the first pan.
struct RememberedPanCase {
    int index;
    const char* pan;
    friend void PrintTo(const RememberedPanCase& c, std::ostream* os) { *os << c.index; }
};

class RememberedPan : public FlexProgram, public ::testing::WithParamInterface<RememberedPanCase> {};

TEST_P(RememberedPan, TheMissingSliceAIsCreatedThere) {
    peers::FlexRadio radio;
    peers::UdpPeer broadcaster;
    g_discoveryport = peers::FreeUdpPort();
    Open("[OPERATING STATUS]\nKENWOOD=26\nVFOA PAN INDEX=" + std::to_string(GetParam().index) + "\n");
    broadcaster.sendRaw(peers::FlexRadio::BinaryDiscovery(0x7F000001, radio.port(), 6500), g_discoveryport);
    auto created = [&] {
        for (const auto& c : radio.commands())
            if (c.rfind("slice create ", 0) == 0) return c;
        return std::string();
    };
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "sub slice all"); }));
    // The radio closes slice 0 before the program looks for it.
    ASSERT_TRUE(PumpUntil([&] { return Count("slice 1 now exists") >= 1; }));
    radio.push("S0x1A2B3C4D|slice 0 in_use=0");
    ASSERT_TRUE(PumpUntil([&] { return Count("slice 0 no longer exists") >= 1; }));
    ASSERT_TRUE(RunUntil([&] { return !created().empty(); }, 30));
    const std::string c = created();
    const std::string tail = std::string(" pan=") + GetParam().pan;
    ASSERT_GE(c.size(), tail.size());
    EXPECT_EQ(c.substr(c.size() - tail.size()), tail) << c;
}

INSTANTIATE_TEST_SUITE_P(FlexProgram, RememberedPan,
                         ::testing::Values(RememberedPanCase{3, "0x40000003"},
                                           RememberedPanCase{7, "0x40000007"},
                                           RememberedPanCase{8, "0x40000000"}));

// The preamplifier buttons of a Flex 6700 (its own and the monitor pans') step by the firmware the radio
// announced: from 2.0 on there is a top step (40) between the step below it (30) and the lowest one (-10);
// before 2.0 there is none.
struct PreampFirmwareCase {
    const char* name;
    const char* version;
    std::vector<std::string> gains;  // five right clicks from off, then two left clicks
};
void PrintTo(const PreampFirmwareCase& c, std::ostream* os) { *os << c.version; }

class PreampByFirmware : public FlexProgram, public ::testing::WithParamInterface<PreampFirmwareCase> {};

TEST_P(PreampByFirmware, ClicksStepThroughTheRadiosOwnSteps) {
    peers::FlexRadio radio;
    peers::UdpPeer broadcaster;
    g_discoveryport = peers::FreeUdpPort();
    Open("[OPERATING STATUS]\nKENWOOD=26\nREMEMBER BAND POWER=1\n");
    broadcaster.sendRaw(
        peers::FlexRadio::TextDiscovery("127.0.0.1", radio.port(), "FLEX-6700", GetParam().version),
        g_discoveryport);
    ASSERT_TRUE(RunUntil([&] { return Has(radio.commands(), "sub slice all") && g_bound == 1; }));
    RunSteps(300);
    ASSERT_EQ(g_f6kmodel, 6700);
    CBiStateButton* preamp = g_swlpanel->m_PreampFlexButton;
    ASSERT_NE(preamp, nullptr);
    ASSERT_TRUE(preamp->IsWindowVisible());
    auto gains = [&] {
        std::vector<std::string> out;
        for (const auto& c : radio.commands()) {
            const size_t at = c.find(" rfgain=");
            if (c.rfind("display pan set ", 0) == 0 && at != std::string::npos)
                out.push_back(c.substr(at + 8));
        }
        return out;
    };
    const size_t before = gains().size();
    for (size_t i = 0; i < GetParam().gains.size(); ++i) {
        if (i < 5)
            testsupport::RightClickFace(preamp);
        else
            testsupport::ClickFace(preamp);
        ASSERT_TRUE(RunUntil([&] { return gains().size() >= before + i + 1; }, 30)) << "click " << i + 1;
    }
    const auto g = gains();
    EXPECT_EQ(std::vector<std::string>(g.begin() + static_cast<long>(before), g.end()), GetParam().gains);

    // The monitor pans' preamp steps down the same way: from off to the lowest step, then to the top one.
    CBiStateButton* monitor = g_swlpanel->m_MPreampButton;
    ASSERT_NE(monitor, nullptr);
    g_swlpanel->SendMessage(WM_COMMAND, 5225, 0);
    EXPECT_EQ(monitor->GetWindowTextString(), "MPreAm-10");
    g_swlpanel->SendMessage(WM_COMMAND, 5225, 0);
    EXPECT_EQ(monitor->GetWindowTextString(), GetParam().gains[5] == "40.0" ? "MPreAm40" : "MPreAm30");
}

INSTANTIATE_TEST_SUITE_P(
    FlexProgram, PreampByFirmware,
    ::testing::Values(
        PreampFirmwareCase{
            "Firmware1_4", "1.4.0.0", {"10.0", "20.0", "30.0", "-10.0", "0.0", "-10.0", "30.0"}},
        PreampFirmwareCase{
            "Firmware1_9", "1.9.99.0", {"10.0", "20.0", "30.0", "-10.0", "0.0", "-10.0", "30.0"}},
        PreampFirmwareCase{
            "Firmware2_0", "2.0.0.0", {"10.0", "20.0", "30.0", "40.0", "-10.0", "40.0", "30.0"}},
        PreampFirmwareCase{
            "Firmware3_4", "3.4.35.141", {"10.0", "20.0", "30.0", "40.0", "-10.0", "40.0", "30.0"}}),
    [](const ::testing::TestParamInfo<PreampFirmwareCase>& info) { return std::string(info.param.name); });
