// The first apply after start, for each radio family on its simulated radio: once the settings window shows
// the stored settings, an apply with nothing changed sends nothing to the radio and changes no setting. The
// settings hold values other than the defaults, so a control filled in another form or scale than the apply
// step reads it back shows up as a change.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/remote_frame.h"
#include "peers/flex_radio.h"
#include "peers/pty_logger.h"
#include "peers/pty_radio.h"
#include "peers/pty_rx340.h"
#include "peers/remote_peer.h"
#include "peers/tentec_radio.h"
#include "peers/udp_peer.h"
#include "platform/event_pump.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "support/main_window_fixture.h"
#include "support/peer_clock.h"
#include "support/record_radio_fixture.h"

namespace {

enum class Peer { TenTec, OmniUdp, Kachina, Rx340, Rx400, Flex, Xk2000, K2, RemoteServer };

struct FamilyCase {
    const char* name;
    Peer peer;
    std::string settings;  // lines of the OPERATING STATUS section
};

// Values away from the defaults that every family's transmit, keyer and audio controls show.
const std::string kCommon =
    "BFO=650\nMIC GAIN=9\nMONITOR=12\nSPEECH VALUE=20\nAUX GAIN=30\nANTI VOX=20\nVOX GAIN=40\nVOX HANG=30\n"
    "SIDETONE VOLUME=60\nSPOT VOLUME=15\nAUX T HANG=40\nAUX T HANG CW=200\nCW QSK DELAY=30\nRX331 DELAY=300\n"
    "TX FILTER=3\nTX AM FILTER=2\nKEYER=1\nKEYER CW=5\nOmni 7 Latency=700\nTRIP GAIN=4\n"
    "SSB LOW CUT=300\nDWELL2=50\nSWEEP DELAY=20\nRESUME=5\nHIGH SPEED TUNING FACTOR=5\nPOD DESENSE=3\n"
    "S METER COMP=-6\nMAX SWR=250\nRTTY OFFSET=100\nFAST TUNING MULT=4\nRTTY MODE=1\nPBT_SCALE=8\n"
    "RIT_SCALE=4\nMOUSE WHEEL=1\nCOLOR1 RED=10\nSPACE TIMER=300\nPC MIC GAIN=50\nMUTE ALWAYS=1\n"
    "FSCAN START=7.000000\nFSCAN STOP=7.300000\nFSCAN INCR HZ=500\nFSCAN DWELL MSECS=300\n"
    "SIX METER POWER=100\nSIX METER IF=28\nTV1 LOWER LIMIT=144\nTV1 UPPER LIMIT=148\nTV1 IF=28\n"
    "TV1 POWER=50\nTV1 BUTTON=2m\nCWAGC=2\nSSBAGC=1\nK1EL WEIGHT=55\nK1EL TAIL=50\nK1EL DITDAH=40\n"
    "KEYER WEIGHT=60\nREVERSE PADDLE=1\nIAMBIC A=1\nAUTOSPACE=1\nSPEECH VALUE OUT=30\nRTTY MIC GAIN=12\n"
    "HIGH SPEED SENSITIVITY=7\nMAX SWR POWER=40\nPOD THRESHOLD=9\nCALLSIGN=N0CALL\nRTTY LABEL=PSK\n";
const std::string kOmni =
    "IF300=1\nIF500=1\nIFSELECT=2\nRXEQ=3\nTXEQ=4\nCW RISE FALL=1\nFM CTS=12\nFSK MARK=1\nRIP COMP=1\n"
    "TURN OFF DISPLAY=1\n";
constexpr int kPassCode = 0x1234;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

void PrintTo(const FamilyCase& f, std::ostream* os) { *os << f.name; }

class FirstApplyOnItsRadio : public PeerClockTest<MainWindowTest>,
                             public ::testing::WithParamInterface<FamilyCase> {
  protected:
    void TearDown() override {
        MainWindowTest::TearDown();
        flex.reset();
    }
    // Opens the program on the family's simulated radio and lets it wake the radio.
    void OpenFamily(const FamilyCase& f) {
        // The family's own lines come first: the first of two equal keys counts.
        const std::string os = "[OPERATING STATUS]\n" + f.settings + kCommon;
        auto serial = [&](const std::string& path) { Open(os + "[INTERFACE]\nCOMPORT=" + path + "\n"); };
        switch (f.peer) {
            case Peer::TenTec:
                tentec = std::make_unique<peers::PtyTenTec>(
                    f.name == std::string("Argonaut V") ? "VER 2000-525" : "VER 1020-588");
                ASSERT_TRUE(tentec->ok());
                // The Omni VII is controlled from its front panel when the program is set up for that.
                tentec->core().SetFrontPanelMode(f.name == std::string("Omni VII front panel"));
                pump = [this] { tentec->Pump(); };
                sent = [this] { return tentec->core().Commands(); };
                serial(tentec->path());
                break;
            case Peer::OmniUdp: {
                const int port = peers::FreeUdpPort();
                omni = std::make_unique<peers::UdpOmni>(port, kPassCode);
                ASSERT_TRUE(omni->ok());
                pump = [this] { omni->Pump(); };
                sent = [this] {
                    std::vector<std::string> v;
                    for (const auto& d : omni->Datagrams()) v.push_back(d.substr(2));
                    return v;
                };
                Open(os + "RADIO IP=127.0.0.2\nPORT=" + std::to_string(port) +
                     "\nPASS CODE=" + std::to_string(kPassCode) + "\n");
                break;
            }
            case Peer::Kachina:
                kachina = std::make_unique<peers::PtyKachina>();
                ASSERT_TRUE(kachina->ok());
                pump = [this] { kachina->Pump(); };
                sent = [this] { return kachina->Commands(); };
                serial(kachina->path());
                break;
            case Peer::Rx340:
            case Peer::Rx400:
                rx = std::make_unique<peers::PtyRx340>();
                ASSERT_TRUE(rx->ok());
                rx->SetRx400(f.peer == Peer::Rx400);
                pump = [this] { rx->Pump(); };
                sent = [this] { return rx->Commands(); };
                serial(rx->path());
                break;
            case Peer::Flex:
                flex = std::make_unique<peers::FlexRadio>();
                g_flexapiport = flex->port();
                pump = [] { peers::PumpFor(2); };
                sent = [this] { return flex->commands(); };
                Open(os);
                break;
            case Peer::Xk2000:
                // The XK2000's records end with CR; a bare terminal takes them as they come.
                xk = std::make_unique<peers::PtyLogger>();
                ASSERT_TRUE(xk->ok());
                pump = [this] {
                    xk->Collect(0);
                    for (char c : xk->Raw()) {
                        xkline += c;
                        if (c == '\r') xkrecords.push_back(xkline), xkline.clear();
                    }
                    xk->Clear();
                };
                sent = [this] { return xkrecords; };
                serial(xk->path());
                break;
            case Peer::K2:
                k2 = std::make_unique<peers::PtyRadio>(peers::PtyRadio::Family::Elecraft);
                ASSERT_TRUE(k2->ok());
                pump = [this] { k2->Pump(); };
                sent = [this] { return k2->Received(); };
                serial(k2->path());
                break;
            case Peer::RemoteServer: {
                // An operator client: its radio commands travel to the radio server as link messages.
                server = std::make_unique<peers::RemotePeer>();
                ASSERT_TRUE(server->Listen());
                pump = [this] {
                    peers::PumpFor(1);
                    server->Poll();
                };
                sent = [this] {
                    std::vector<std::string> v;
                    for (const auto& m : server->frames())
                        v.push_back(std::to_string(m.type) + " " + m.payload);
                    return v;
                };
                Open(os + "TCP PORT=" + std::to_string(server->port()) +
                     "\nTCP RADIO IP=127.0.0.1\nMULTI PASSWORD=Secret1\n[INTERFACE]\nOPERATOR CLIENT=1\n");
                for (int i = 0; i < 500 && !server->Accept(); ++i) {
                    RemoteClientPoll();
                    peers::PumpFor(5);
                }
                Run(100);
                server->Send(RMT_HELLO, "\x0b");
                for (int i = 0; i < 500 && !server->Has(RMT_LOGIN); ++i) Run(10);
                ASSERT_TRUE(server->Has(RMT_LOGIN));
                server->Send(RMT_ACCEPTED, "\x14");
                for (int i = 0; i < 500 && !g_remoteaccepted; ++i) Run(10);
                ASSERT_EQ(g_remoteaccepted, 1);
                break;
            }
        }
        ASSERT_TRUE(g_transops);
        Run(300);
        // The Argonaut V answers its reset with its version record, which opens the send gate.
        if (f.peer == Peer::TenTec && f.name == std::string("Argonaut V"))
            tentec->Inject(" RADIO START\rVER 2000-525\r");
        Run(f.peer == Peer::Flex ? 3000 : 1000);
    }
    void Settle() override {
        for (int i = 0; i < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform::PumpEvents(1);
            pump();
        }
    }
    // The distinct commands the radio received from index `from` on.
    std::set<std::string> Since(size_t from) {
        const auto all = sent();
        std::set<std::string> out;
        for (size_t i = from; i < all.size(); ++i) out.insert(ShowBytes(all[i]));
        return out;
    }
    std::string Settings() {
        SaveOper();
        return dir.read("talvane.ini");
    }

    std::function<void()> pump;
    std::function<std::vector<std::string>()> sent;
    std::unique_ptr<peers::PtyTenTec> tentec;
    std::unique_ptr<peers::UdpOmni> omni;
    std::unique_ptr<peers::PtyKachina> kachina;
    std::unique_ptr<peers::PtyRx340> rx;
    std::unique_ptr<peers::FlexRadio> flex;
    std::unique_ptr<peers::PtyLogger> xk;
    std::vector<std::string> xkrecords;
    std::string xkline;
    std::unique_ptr<peers::PtyRadio> k2;
    std::unique_ptr<peers::RemotePeer> server;
};

TEST_P(FirstApplyOnItsRadio, SendsNothingAndChangesNoSetting) {
    const FamilyCase& f = GetParam();
    OpenFamily(f);
    if (HasFatalFailure()) return;
    // The radio has answered (the receivers and a client's far radio open no send gate here).
    const bool gated = f.peer != Peer::Rx340 && f.peer != Peer::Rx400 && f.peer != Peer::RemoteServer;
    if (gated) {
        ASSERT_EQ(g_radioawake, 1);
    }
    g_mainwin->InitTxOps();
    Run(300);
    // The start-up's commands leave the paced ring before anything is compared. A radio whose status polls
    // follow one another may never leave the ring empty at a given moment, so what is waited for is that
    // every command queued until now has gone out (far fewer than the ring's slots leave it in 100 ms).
    const int queuedAtStart = (putqueue - getqueue + kCommandQueueSlots) % kCommandQueueSlots;
    int gone = 0;
    for (int i = 0; i < 300 && gone < queuedAtStart; ++i) {
        const int before = getqueue;
        Run(100);
        gone += (getqueue - before + kCommandQueueSlots) % kCommandQueueSlots;
    }
    ASSERT_GE(gone, queuedAtStart) << "the start-up's commands are still waiting";
    // What the radio hears while nothing is applied: its polls (and nothing else, once it has started).
    size_t mark = sent().size();
    // A client's far radio is polled slowly; the others over two of the slowest meter cycles here (1500 ms),
    // so that a poll's follow-up query waiting in the paced ring is heard too.
    Run(f.peer == Peer::RemoteServer ? 8000 : 4000);
    const std::set<std::string> polls = Since(mark);
    ASSERT_FALSE(sent().empty()) << "the radio hears the program";

    const std::string before = Settings();
    mark = sent().size();
    const int queued = putqueue;
    g_mainwin->OnTxOpsPanelChanged();
    EXPECT_EQ(putqueue, queued) << "nothing queued for the radio";
    Settle();
    EXPECT_EQ(Since(mark), std::set<std::string>{}) << "nothing written to the radio";
    Run(500);
    for (const std::string& c : Since(mark)) EXPECT_TRUE(polls.count(c)) << "sent by the apply: " << c;

    const auto was = SplitLines(before), now = SplitLines(Settings());
    ASSERT_EQ(was.size(), now.size());
    for (size_t i = 0; i < was.size(); ++i) EXPECT_EQ(was[i], now[i]) << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    Families, FirstApplyOnItsRadio,
    ::testing::Values(
        FamilyCase{"Omni VII", Peer::TenTec, "OMNI7=1\n" + kOmni},
        FamilyCase{"Omni VII other values", Peer::TenTec,
                   "OMNI7=1\nVOX GAIN=13\nVOX HANG=13\nIFSELECT=0\nRXEQ=0\nTXEQ=20\nCW RISE FALL=3\nFM "
                   "CTS=49\nIF500=1\nKEYER=2\n"
                   "SIDETONE VOLUME=120\nSPOT VOLUME=127\nRIP COMP=0\nTRIP COMP=1\nTIE TRIP RIP=1\n"},
        FamilyCase{"Omni VII over Ethernet", Peer::OmniUdp, "OMNI7=2\n" + kOmni},
        // Its polls wait in the paced ring with the other commands: a slow poll lets the ring drain.
        FamilyCase{"Argonaut V", Peer::TenTec, "ARGOV ONLY=1\nMETER CYCLE=1500\n"},
        FamilyCase{"Jupiter", Peer::TenTec, "JUPITER LOGGING=1\n"},
        FamilyCase{"Omni VII front panel", Peer::TenTec, "OMNI 7 LOGGING=1\nOMNI7 START=1\n"},
        FamilyCase{"Kachina", Peer::Kachina,
                   "KACHINA=1\nVOX GAIN=13\nVOX HANG=13\nKACH TXEQ=-5\nKACHINA FAST AGC=20\nKACHINA MED "
                   "AGC=80\nKACHINA SLOW AGC=200\n"},
        FamilyCase{"RX-340", Peer::Rx340,
                   "RX340 ONLY=1\nATTACK RATE=0.5\nDECAY RATE=20.0\nHANG TIME=01.50\nGET RX340 AT START=1\n"
                   "GET RX340 LOCAL=1\nRX331 SEMIBREAKIN=1\nNBSQ=0\n"},
        FamilyCase{
            "RX-400", Peer::Rx400,
            "RX400 ONLY=1\nRX400 ATTACK=30\nRX400 DECAY=500\nRX400 HANG=20\nFSCAN GAZE=3\nFSCAN DEAD=2\n"
            "RX331 SEMIBREAKIN=1\n"},
        FamilyCase{"Flex 6000", Peer::Flex,
                   "KENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\nF6K DELAY=150\nF6K MODEL=6500\n"
                   "F6K TXLOOP=1\nFLEX RECEIVE ANTENNA=2\nPOWER ONOFF=1\nNEW SLICE TO A=1\nF6K PAN RANGES=1\n"
                   "TWO METER F6000 TXOUT=2\nF6K TXLOOPB=1\nTWO METER F6000 RXANT=3\nFLEX AUTO TX SLICE=1\n"},
        FamilyCase{"XK2000", Peer::Xk2000, "XK2000=1\nAFMATRIX=3\nPTTMATRIX=5\n"},
        FamilyCase{"K2", Peer::K2,
                   "KENWOOD=13\nK2=1\nK2 DSP=1\nK2 CW FL1=900\nK2 CW FL2=450\nK2 SSB FL3=1950\n"},
        FamilyCase{"Operator client", Peer::RemoteServer, "OMNI7=1\n" + kOmni},
        FamilyCase{"Operator client of a TS-2000", Peer::RemoteServer, "KENWOOD=21\nVOX GAIN=13\n"}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) {
        std::string n;
        for (char c : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(c))) n += c;
        return n;
    });

}  // namespace
