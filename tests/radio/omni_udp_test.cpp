// The Omni VII over UDP through the program's real socket code: the pass code in front of every datagram
// and never in a trace, no link without "RADIO IP", several commands in flight bounded by "QUEUE MAX",
// confirmations out of order, and datagrams from anyone but the radio ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "memories/memories.h"
#include "peers/tentec_radio.h"
#include "peers/udp_peer.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/input_sim.h"
#include "platform/winsock.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "support/held_resolver.h"
#include "support/main_window_fixture.h"
#include "support/face_input.h"
#include "support/ui_script.h"

namespace {

constexpr int kPassCode = 0x1234;

class OmniUdp : public MainWindowTest {
  protected:
    void OpenOmni(const std::string& extra = "RADIO IP=127.0.0.2\n") {
        port = peers::FreeUdpPort();
        radio = std::make_unique<peers::UdpOmni>(port, kPassCode);
        ASSERT_TRUE(radio->ok());
        Open("[OPERATING STATUS]\nOMNI7=2\nPORT=" + std::to_string(port) +
             "\nPASS CODE=" + std::to_string(kPassCode) + "\n" + extra + "[SPECIAL]\nTRACE=3\n");
        Run(50);
    }
    void Run(int ms, int step = 10) {
        for (int t = 0; t < ms; t += step) {
            Settle();
            advance(static_cast<DWORD>(step));
        }
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            platform::PumpEvents(1);
            radio->Pump();
        }
        platform::PumpEvents(1);
    }
    void Send(const std::string& bytes) { SendToRadio(bytes.data(), static_cast<int>(bytes.size())); }
    // The commands of the datagrams the radio received (pass code removed), from index `from`.
    std::vector<std::string> Commands(size_t from = 0) const {
        std::vector<std::string> out;
        const auto& d = radio->Datagrams();
        for (size_t i = from; i < d.size(); ++i) out.push_back(d[i].substr(2));
        return out;
    }
    int Unconfirmed() const { return (getqueue - verq + kCommandQueueSlots) % kCommandQueueSlots; }

    int port = 0;
    std::unique_ptr<peers::UdpOmni> radio;
};

TEST_F(OmniUdp, EveryDatagramCarriesThePassCodeWhichNoTraceShows) {
    OpenOmni();
    Send("M22\r");
    Run(50);
    const auto& d = radio->Datagrams();
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(d[0], std::string("\x12\x34?T\r")) << "the wake-up, high byte of the pass code first";
    for (const auto& g : d) EXPECT_EQ(g.substr(0, 2), "\x12\x34");
    EXPECT_EQ(radio->Refused(), 0);
    EXPECT_GE(CountPrefix("Send to ethernet ** ** "), 3);
    const std::string trace = dir.read("comms.txt");
    EXPECT_EQ(trace.find("12 34"), std::string::npos);
    EXPECT_EQ(trace.find("4660"), std::string::npos);
    EXPECT_EQ(radio->core().Value("M"), "22");
    EXPECT_EQ(Unconfirmed(), 0) << "confirmed by the read-back";
}

TEST_F(OmniUdp, TheRadiosAnswerToItsWakeUpOpensTheGate) {
    OpenOmni();
    EXPECT_EQ(g_radioawake, 1);
    EXPECT_EQ(Count("Omni VII answered its wake-up"), 1);
    EXPECT_TRUE(InOrder({"Omni VII answered its wake-up", "InitializeRadio"}));
}

TEST_F(OmniUdp, NoRadioAddressNoLink) {
    OpenOmni("RADIO IP=\n");  // cleared by the operator: the factory address is the default
    EXPECT_EQ(g_radioawake, 0) << "nobody answered the wake-up";
    g_radioawake = 1;  // even past the gate nothing goes out
    Send("M22\r");
    Run(50);
    EXPECT_TRUE(radio->Datagrams().empty());
    EXPECT_GE(Count("no radio IP set, Omni VII link off"), 1);
    EXPECT_GE(Count("Omni VII link not open, command dropped"), 2);
}

TEST_F(OmniUdp, QueueMaxBoundsTheCommandsInFlight) {
    OpenOmni();
    Run(2000);  // the start's settings push is confirmed and the queue is empty
    const size_t before = radio->Datagrams().size();
    radio->Hold(true);
    for (int i = 0; i < 8; ++i) Send(std::string("W") + static_cast<char>(0x10 + i) + "\r");
    Run(20);
    const auto sent = Commands(before);
    ASSERT_EQ(sent.size(), 12u) << "five in flight plus the sixth, each with its query";
    for (size_t i = 0; i < sent.size(); i += 2) {
        EXPECT_EQ(sent[i], std::string("*W") + static_cast<char>(0x10 + i / 2) + "\r");
        EXPECT_EQ(sent[i + 1], "?W\r");
    }
    EXPECT_EQ(cleartosend, 0);
    radio->ReleaseHeld(false);
    Run(50);
    EXPECT_EQ(Commands(before).size(), 16u) << "the last two follow the confirmations";
    EXPECT_EQ(Unconfirmed(), 0);
    EXPECT_EQ(getqueue, putqueue);
    EXPECT_EQ(radio->core().Value("W"), "\x17");
}

TEST_F(OmniUdp, ConfirmationsOutOfOrderEndConfirmedAfterARetry) {
    OpenOmni();
    radio->Hold(true);
    Send("M33\r");
    Send("W\x12\r");
    Send("N\x01\r");
    Run(20);
    radio->ReleaseHeld(true);  // the last read-back first
    Run(50);
    EXPECT_GE(Count("does not match"), 1);
    EXPECT_GT(Unconfirmed(), 0);
    Run(2500);  // the verify period sends the unconfirmed ones again
    EXPECT_EQ(Unconfirmed(), 0);
    EXPECT_EQ(getqueue, putqueue);
    EXPECT_GE(CountPrefix("retry needed"), 1);
    EXPECT_EQ(radio->core().Value("N"), "\x01");
    EXPECT_EQ(g_queuegiveups, 0);
}

TEST_F(OmniUdp, ADatagramFromAnotherSenderIsIgnored) {
    OpenOmni();
    radio->Hold(true);
    Send("M33\r");
    Run(20);
    peers::UdpPeer intruder("127.0.0.3");
    ASSERT_TRUE(intruder.ok());
    intruder.sendRaw("M33\r", port);
    Run(30);
    EXPECT_EQ(CountPrefix("datagram from 127.0.0.3:"), 1);
    EXPECT_EQ(Unconfirmed(), 1) << "the intruder's copy of the read-back confirms nothing";
    radio->ReleaseHeld(false);
    Run(30);
    EXPECT_EQ(Unconfirmed(), 0);
}

// A full ring of unconfirmed commands does not wait for the retry limit: the next verify tick wakes the radio.
TEST_F(OmniUdp, AFullRingOfUnconfirmedCommandsWakesTheRadioAtTheNextRetry) {
    OpenOmni("RADIO IP=127.0.0.2\nQUEUE MAX=99\n");
    radio->core().Mute(true);
    for (int i = 0; i < 110; ++i) Send("W\x12\r");
    Run(5000, 250);  // two verify periods, far short of twenty retries
    EXPECT_NE(dir.read("eventlog.txt").find("Omni VII did not confirm 98 command(s)"), std::string::npos);
    int wakes = 0;
    for (const auto& c : Commands()) wakes += c == "?T\r";
    EXPECT_GE(wakes, 2) << "woken at start and when the ring filled";
}

TEST_F(OmniUdp, ARadioThatNeverConfirmsIsWokenAgainAndTheOperatorTold) {
    OpenOmni();
    radio->core().Mute(true);
    Send("W\x12\r");
    Run(45000, 250);  // past twenty retries of 2000 ms
    // The start's own settings push joins the silent radio's queue: each command given up is counted.
    EXPECT_GE(Count("retry limit 20"), 1);
    EXPECT_EQ(g_linkreset, 1);
    EXPECT_EQ(g_queuegiveups, Count("retry limit 20"));
    EXPECT_NE(dir.read("eventlog.txt").find("Omni VII did not confirm "), std::string::npos);
    int wakes = 0;
    for (const auto& c : Commands()) wakes += c == "?T\r";
    EXPECT_GE(wakes, 2) << "woken at start and after the retry limit";
}

}  // namespace

namespace {

TEST_F(OmniUdp, AHostNameIsLookedUpWithoutHoldingTheProgram) {
    OpenOmni("RADIO IP=localhost\n");
    g_radioawake = 1;  // the simulated radio is not at that address: let the commands past the gate
    EXPECT_GE(Count("host name"), 1) << "the lookup started on the wake-up";
    EXPECT_TRUE(radio->Datagrams().empty()) << "nothing goes out before the address is known";
    ASSERT_TRUE(peers::PumpUntil(
        [&] {
            Send("?M\r");
            return CountPrefix("radio ip 7f000001") > 0;
        },
        5000));
    EXPECT_EQ(g_omnilinkstate, 2);
}

}  // namespace

namespace {

// With "O7 ETHERNET POLL" the radio's unasked frequency, mode and filter records reach the panel; a
// record of any other kind that comes while nothing waits for confirmation is dropped.
struct PollRow {
    const char* name;
    std::string record;
    bool moves;
};

class OmniUdpPoll : public OmniUdp, public ::testing::WithParamInterface<PollRow> {};

TEST_P(OmniUdpPoll, WithEthernetPollOnlyTheRadiosFrequencyRecordMovesThePanel) {
    OpenOmni("RADIO IP=127.0.0.2\nO7 ETHERNET POLL=1\n");
    Run(200);
    g_tuning = 0;  // no change of the program's own is pending
    const long long before = static_cast<long long>(radio_freq * 1e6 + 0.5);
    ASSERT_NE(before, 21074000);
    radio->SendToProgram(GetParam().record);
    Run(30);
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), GetParam().moves ? 21074000 : before);
    EXPECT_GE(Count("queue empty"), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, OmniUdpPoll,
                         ::testing::Values(PollRow{"FrequencyRecord", "A" + peers::HzBytes(21074000) + "\r", true},
                                           PollRow{"TextFrequencyRecord", "@AF21074000\r", false}),
                         [](const ::testing::TestParamInfo<PollRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The radio's memory channels travel over the network link as over the serial port: read into a file and
// written back from it. Over the network the answers come while nothing waits for confirmation, and each
// channel is stored only once the radio confirmed its settings.
TEST_F(OmniUdp, MemoryChannelsReadAndWrittenBackOverTheNetwork) {
    OpenOmni("RADIO IP=127.0.0.2\nOMNI VII MEMORY TIMER=40\n");
    Run(300);
    ASSERT_EQ(g_radioawake, 1);
    using Channel = peers::TenTecCore::Channel;
    radio->core().SetChannel(0, Channel{14123456, "11", std::string(1, '\x13'), ""});
    radio->core().SetChannel(2, Channel{7050000, "33", std::string(1, '\x1f'), ""});
    const auto run = [&](int command, int last) {
        testsupport::FileDialogScript files;
        files.choose(dir.file("net.cdf"));
        g_mainwin->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
        ASSERT_EQ(g_savemem, 1);
        g_memory_transfer_last = last;
        for (int t = 0; t < 30000 && g_savemem; t += 10) Run(10);
        Run(100);
        ASSERT_EQ(g_savemem, 0);
    };
    run(2476, 3);
    EXPECT_EQ(dir.read("net.cdf"), "Memory 000,14.123456,USB,2400,,\nMemory 002, 7.050000,CW,500,,\n");
    EXPECT_EQ(g_muted, 0);

    radio->core().SetChannel(0, Channel{});
    radio->core().SetChannel(2, Channel{});
    run(2477, 100);
    const auto after = radio->core().Channels();
    ASSERT_TRUE(after.count(0) && after.count(2));
    EXPECT_EQ(after.at(0).hz, 14123456);
    EXPECT_EQ(after.at(2).hz, 7050000);
    EXPECT_EQ(after.at(2).modes, "33");
}

}  // namespace

namespace {

// A name server that answers a name only when the test releases it. A lookup still held after kGuard of
// real time means that someone waited on it: it is noted.
// Two lookups that do not answer: the second name replaces the first without waiting for it, the clock and
// the link's watchdog keep going, and the first name's late answer is dropped as stale.
TEST_F(OmniUdp, AHostLookupThatDoesNotAnswerHoldsNeitherTheClockNorTheNextLookup) {
    auto resolver = testsupport::HeldResolver::Install();
    OpenOmni("RADIO IP=first.radio.test\n");
    g_radioawake = 1;
    ASSERT_TRUE(peers::PumpUntil(
        [&] {
            Send("?M\r");
            return resolver->Asked("first.radio.test");
        },
        5000));
    g_radioip = "second.radio.test";  // the operator names another radio while the first lookup hangs
    Send("?M\r");
    ASSERT_TRUE(peers::PumpUntil([&] { return resolver->Asked("second.radio.test"); }, 5000));
    EXPECT_FALSE(resolver->GuardRanOut()) << "the window waited on a lookup";
    const DWORD before = GetTickCount();
    const int running = Count("radio host name lookup running");
    for (int i = 0; i < 20; ++i) {
        Send("?M\r");
        Run(100);
    }
    EXPECT_EQ(GetTickCount() - before, 2000u);
    EXPECT_GT(Count("radio host name lookup running"), running) << "commands keep coming while both hang";
    EXPECT_FALSE(resolver->GuardRanOut());
    EXPECT_TRUE(radio->Datagrams().empty());

    // The first name's answer arrives late and points elsewhere: it opens nothing.
    resolver->Release("first.radio.test", "127.0.0.9");
    ASSERT_TRUE(peers::PumpUntil(
        [&] {
            Send("?M\r");
            return Count("stale host name answer dropped") > 0 || CountPrefix("radio ip ") > 0;
        },
        5000));
    EXPECT_EQ(CountPrefix("radio ip 7f000009"), 0) << "a stale answer was taken";
    EXPECT_LT(g_omnilinkstate, 2);

    resolver->Release("second.radio.test", "127.0.0.2");
    ASSERT_TRUE(peers::PumpUntil(
        [&] {
            Send("?M\r");
            return CountPrefix("radio ip 7f000002") > 0;
        },
        5000));
    EXPECT_GE(g_omnilinkstate, 2);
    Send("?M\r");
    Run(50);
    EXPECT_FALSE(radio->Datagrams().empty()) << "the radio named last is reached";
}

// The UDP sockets of this computer bound to the port on every address ("0.0.0.0"), as the system lists them.
int SocketsOnAnyAddress(int port) {
    std::ifstream in("/proc/net/udp");
    std::string line;
    std::getline(in, line);  // the heading
    char want[16];
    std::snprintf(want, sizeof want, "00000000:%04X", port);
    int n = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local;
        fields >> slot >> local;
        n += local == want;
    }
    return n;
}

// Stopping the network audio sends the link back to its first stage: the next command opens it afresh, in
// place of the old socket, and the radio still gets and confirms it.
TEST_F(OmniUdp, ALinkOpenedAgainLeavesOneSocketOnThePort) {
    OpenOmni();
    Send("M22\r");
    Run(50);
    ASSERT_EQ(SocketsOnAnyAddress(port), 1);
    g_mainwin->SendMessage(WM_COMMAND, 1524, 0);  // stop the network audio
    Run(50);
    Send("M11\r");
    Run(50);
    EXPECT_EQ(radio->core().Value("M"), "11");
    EXPECT_EQ(Unconfirmed(), 0);
    EXPECT_EQ(SocketsOnAnyAddress(port), 1);
}

}  // namespace

namespace {

// The Omni VII's master reset, confirmed in the settings window, goes to the radio on the next meter tick
// and only once.
TEST_F(OmniUdp, AConfirmedMasterResetReachesTheRadioOnce) {
    OpenOmni();
    Run(2000);
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    CComboBox* pages = g_transops->PageSelector();
    const int at = pages->FindStringExact(-1, "FrScan, Options");
    ASSERT_GE(at, 0);
    platform::SimulateSelect(pages, at);
    CWnd* reset = g_transops->Field("Master Reset");
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(reset->IsWindowVisible());
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDYES);
    const size_t before = radio->Datagrams().size();
    testsupport::ClickFace(reset);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "CPU Reset");
    Run(3000);
    const auto sent = Commands(before);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string("ZM\r")), 1);
}

}  // namespace
