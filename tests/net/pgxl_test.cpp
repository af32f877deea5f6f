// The PGXL amplifier link against a simulated amplifier on a loopback TCP port: command framing, the
// status rules (band agreement, MEFFA re-sync, fan by temperature) and a lost link connected again on the
// amplifier's own timers.
#include "net/pgxl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "panel/swl_panel.h"
#include "peers/tcp_device.h"
#include "peers/udp_peer.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/input_sim.h"
#include "platform/strprintf.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "widgets/bistate_button.h"

namespace {

class PgxlLink : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        g_pgxldiscoveryport = peers::FreeUdpPort();
        Open("[OPERATING STATUS]\nUSING PGXL AMP=1\n");
        g_pgxlport = amp.port();
        g_pgxlradioip = "127.0.0.1";
        g_usingpgxlamp = 1;
    }
    // Runs the program in 10 ms steps of the manual clock, each with a moment of real time for the sockets,
    // until pred holds. The limit is program time, well past the longest wait here (a retry pause and then
    // a connect watchdog): a loaded machine takes longer in real time but runs the same steps. A step waits
    // at most 1 ms for the toolkit, yet a watchdog's 500 steps still leave the socket layer's 20 ms
    // re-check of a connecting socket far more real time than it needs.
    bool RunUntil(const std::function<bool()>& pred, int programMs = 60000) {
        for (int ms = 0; !pred(); ms += 10) {
            if (ms >= programMs) return false;
            platform::PumpEvents(1);
            amp.Accept();
            amp.Poll();
            advance(10);
        }
        return true;
    }
    void Connect() {
        ConnectPGXL();
        ASSERT_TRUE(RunUntil([] { return g_pgxlconnected == 1; }));
        amp.Clear();
    }
    // The command lines the amplifier received since the last call.
    std::vector<std::string> Lines() {
        peers::PumpFor(20);
        amp.Poll();
        std::vector<std::string> out;
        std::string raw = amp.Raw();
        amp.Clear();
        size_t at = 0;
        for (size_t lf; (lf = raw.find('\n', at)) != std::string::npos; at = lf + 1)
            out.push_back(raw.substr(at, lf - at));
        return out;
    }
    // A status message with the panel on 20 metres.
    static std::string Status(int band, const char* meffa, const char* fan, int temp) {
        return strprintf("S0|state=IDLE bandA=%d meffa=%s fanmode=%s temp=%d\n", band, meffa, fan, temp);
    }
    void Feed(const std::string& status) {
        amp.Send(status);
        const size_t before = static_cast<size_t>(CountPrefix("status message opchange"));
        EXPECT_TRUE(RunUntil([&] {
            return static_cast<size_t>(CountPrefix("status message opchange")) > before;
        })) << status;
    }
    void OnTwenty() {
        radio_freq = 14.2;
        if (g_swlpanel) g_swlpanel->m_vfoa = 14.2;
        g_current_band = 5;
    }
    peers::TcpDevice amp;
};

class PgxlUnset : public MainWindowTest {};

TEST_F(PgxlUnset, WithoutAnAddressTheLinkStaysOff) {
    Open("[OPERATING STATUS]\nUSING PGXL AMP=1\n");
    EXPECT_EQ(g_pgxlradioip, "");
    ConnectPGXL();
    EXPECT_GE(Count("PGXL address not set: "), 1);
    EXPECT_EQ(CountPrefix("PGXL ip"), 0);
    EXPECT_EQ(g_pgxlconnected, 0);
}

// From the settings file alone the program listens for the amplifier's announcements and calls its API
// on the amplifier's fixed port.
TEST_F(PgxlUnset, TheAmplifierIsHeardAndCalledOnItsFixedPort) {
    Open("[OPERATING STATUS]\nUSING PGXL AMP=1\nPGXL RADIO IP=127.0.0.1\n");
    ConnectPGXL();
    for (const char* trace : {"discovery socket start port 9008", "PGXL ip 7f000001, port 9008"})
        EXPECT_GE(Count(trace), 1) << trace;
}

TEST_F(PgxlLink, CommandsAreFramedWithTheirOwnCounter) {
    Connect();
    g_pgxlseq = 998;
    SetPGXLfan(2);
    SetPGXLmeffa(0);
    GetPGXLStatus();
    SetPGXLfan(3);
    SetPGXLfan(1);
    SetPGXLmeffa(1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "C999|setup fanmode=CONTEST  ");
    EXPECT_EQ(lines[1], "C001|setup meffa=OFF ");
    EXPECT_EQ(lines[2], "C002|status");
    EXPECT_EQ(lines[3], "C003|setup fanmode=BROADCAST");
    EXPECT_EQ(lines[4], "C004|setup fanmode=STANDARD ");
    EXPECT_EQ(lines[5], "C005|setup meffa=AUTO");
    // Each command with its line feed: fan 29 bytes, MEFFA 22, status 12.
    for (size_t i : {0u, 3u, 4u}) EXPECT_EQ(lines[i].size() + 1, 29u) << lines[i];
    for (size_t i : {1u, 5u}) EXPECT_EQ(lines[i].size() + 1, 22u) << lines[i];
    EXPECT_EQ(lines[2].size() + 1, 12u);
}

TEST_F(PgxlLink, StatusCountsOnlyWhenTheBandAgreesTwiceAndSyncsMeffaOnce) {
    Connect();
    OnTwenty();
    g_bandmeffa[5] = 1;
    // The first status after start never counts; another band does not count either.
    Feed(Status(20, "OFF", "S", 45));
    Feed(Status(40, "OFF", "S", 45));
    EXPECT_EQ(g_pgxltemp, 0);
    EXPECT_TRUE(Lines().empty());
    Feed(Status(20, "OFF", "S", 45));
    EXPECT_EQ(g_pgxltemp, 0) << "the band changed since the previous status";
    // Agreement twice: used. The band's memory (AUTO) goes to the amplifier once.
    Feed(Status(20, "OFF", "S", 52));
    EXPECT_EQ(g_pgxltemp, 52);
    auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("setup meffa=AUTO"), std::string::npos);
    EXPECT_EQ(g_bandmeffa[5], 1);
    // Later: the memory follows what the amplifier reports.
    advance(300);
    Feed(Status(20, "OFF", "S", 52));
    EXPECT_EQ(g_bandmeffa[5], 0);
    EXPECT_TRUE(Lines().empty());
}

// The first band of the table (160 metres) keeps its MEFFA memory and is synced like any other.
TEST_F(PgxlLink, OnTheFirstBandMeffaIsSyncedToo) {
    Connect();
    radio_freq = 1.85;
    if (g_swlpanel) g_swlpanel->m_vfoa = 1.85;
    g_current_band = 0;
    g_bandmeffa[0] = 1;
    Feed(Status(160, "OFF", "S", 45));
    Feed(Status(160, "OFF", "S", 45));
    auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("setup meffa=AUTO"), std::string::npos);
}

TEST_F(PgxlLink, FanFollowsTheTemperatureWhenAutomatic) {
    Connect();
    OnTwenty();
    g_pgxlautoswitch = 1;
    g_pgxlresync = 0;
    Feed(Status(20, "AUTO", "S", 40));
    Lines();
    struct Step {
        int temp;
        const char* fan;
        std::vector<std::string> sent;
    };
    const Step steps[] = {
        {61, "S", {"setup fanmode=CONTEST  "}},
        {55, "C", {}},
        {45, "C", {"setup fanmode=STANDARD "}},
        {45, "S", {"setup fanmode=STANDARD "}},
        {70, "B", {}},
        // The edges: 60 degrees or more in Standard, 49 or less in any mode but Broadcast.
        {59, "S", {}},
        {60, "S", {"setup fanmode=CONTEST  "}},
        {50, "C", {}},
        {49, "C", {"setup fanmode=STANDARD "}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.temp);
        Feed(Status(20, "AUTO", s.fan, s.temp));
        std::vector<std::string> texts;
        for (const auto& l : Lines()) texts.push_back(l.substr(5));
        EXPECT_EQ(texts, s.sent);
    }
}

// The amplifier panel's buttons only ask; the settings apply step sends the MEFFA and fan commands, and a
// request made while a status exchange is outstanding waits for a later apply.
TEST_F(PgxlLink, PanelRequestsReachTheAmplifierThroughTheApplyStep) {
    Connect();
    ASSERT_TRUE(g_transops);
    ASSERT_NE(g_amppanel.GetSafeHwnd(), nullptr);
    auto click = [](int id) { g_amppanel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    auto apply = [this] {
        g_mainwin->OnTxOpsPanelChanged();
        std::vector<std::string> texts;
        for (const auto& l : Lines()) texts.push_back(l.substr(5));
        return texts;
    };
    using V = std::vector<std::string>;
    g_statuschange = 0;
    g_amp_power = 0;
    g_pgxl_meffa_sent = 1;
    click(CAMPPanel::kOper);  // the fan mode button: Standard to Contest
    EXPECT_EQ(g_amppanel.GetDlgItem(CAMPPanel::kOper)->GetWindowTextString(), "Contest");
    EXPECT_EQ(apply(), (V{"setup meffa=OFF ", "setup fanmode=CONTEST  "}));
    g_statuschange = 0;
    EXPECT_EQ(apply(), V{}) << "each request is sent once";

    g_statuschange = 1;
    click(CAMPPanel::kOff);  // MEFFA on
    EXPECT_EQ(apply(), V{}) << "a status exchange is outstanding";
    g_statuschange = 0;
    EXPECT_EQ(apply(), (V{"setup meffa=AUTO", "setup fanmode=CONTEST  "}));

    // The automatic fan box: stored, and the fan follows the temperature from the next status on.
    g_statuschange = 0;
    g_pgxlautoswitch = 0;
    auto* autoFan = dynamic_cast<CButton*>(g_amppanel.GetDlgItem(CAMPPanel::kAutoFan));
    ASSERT_NE(autoFan, nullptr);
    autoFan->SetCheck(1);
    click(CAMPPanel::kAutoFan);
    const int from = Count("faultclear 2");
    EXPECT_EQ(apply(), V{});
    EXPECT_EQ(Count("faultclear 2"), from + 1);
    EXPECT_EQ(g_pgxlautotemp, 1);
    OnTwenty();
    g_pgxlresync = 0;
    Feed(Status(20, "AUTO", "S", 40));
    Feed(Status(20, "AUTO", "S", 40));
    Lines();
    Feed(Status(20, "AUTO", "S", 61));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(5), "setup fanmode=CONTEST  ");

    // The box cleared by the operator's click while a status exchange is outstanding: taken when the
    // exchange ends, and the fan is then left alone whatever the temperature.
    const int polls = Count("turn on statuschange");
    ASSERT_TRUE(RunUntil([&] { return Count("turn on statuschange") > polls; }, 3000));
    CRect box;
    autoFan->GetClientRect(&box);
    platform::SimulateMouse(autoFan, WM_LBUTTONDOWN, box.CenterPoint());
    platform::SimulateMouse(autoFan, WM_LBUTTONUP, box.CenterPoint());
    ASSERT_EQ(autoFan->GetCheck(), 0);
    const int runs = Count("ProcessAmpWindow");
    ASSERT_TRUE(RunUntil([&] { return Count("ProcessAmpWindow") > runs; }, 1000));
    for (const auto& [fan, temp] : {std::pair<const char*, int>{"S", 61}, {"C", 45}, {"S", 70}}) {
        Feed(Status(20, "AUTO", fan, temp));
        for (const auto& l : Lines())
            EXPECT_EQ(l.find("fanmode"), std::string::npos) << fan << " " << temp << " " << l;
    }
}

// Each fan mode the amplifier reports is named on the panel's fan mode button.
TEST_F(PgxlLink, EachReportedFanModeIsNamedOnThePanel) {
    Connect();
    ASSERT_NE(g_amppanel.GetSafeHwnd(), nullptr);
    OnTwenty();
    g_pgxlresync = 0;
    for (const auto& [code, caption] : {std::pair<const char*, const char*>{"B", "Broadcast"},
                                        {"S", "Standard"},
                                        {"C", "Contest"},
                                        {"B", "Broadcast"}}) {
        Feed(Status(20, "OFF", code, 40));
        Feed(Status(20, "OFF", code, 40));
        EXPECT_EQ(g_amppanel.GetDlgItem(CAMPPanel::kOper)->GetWindowTextString(), caption) << code;
    }
}

// What the amplifier reports is what its panel shows, and a panel press made while a status exchange is
// outstanding goes out when the exchange ends, starting from the reported fan mode.
TEST_F(PgxlLink, TheReportShowsOnThePanelAndAPressWaitingForTheStatusGoesOutAfterIt) {
    Connect();
    ASSERT_NE(g_amppanel.GetSafeHwnd(), nullptr);
    OnTwenty();
    g_pgxlresync = 0;
    g_amp_power = 1;
    Feed(Status(20, "OFF", "C", 40));
    Feed(Status(20, "OFF", "C", 40));
    EXPECT_EQ(g_amppanel.GetDlgItem(CAMPPanel::kOper)->GetWindowTextString(), "Contest");
    ASSERT_NE(g_amppanel.Button(CAMPPanel::kOff), nullptr);
    EXPECT_EQ(g_amppanel.Button(CAMPPanel::kOff)->GetBiState(), 0) << "MEFFA is off";
    Lines();

    GetPGXLStatus();
    ASSERT_EQ(g_statuschange, 1);
    g_amppanel.SendMessage(WM_COMMAND, MAKEWPARAM(CAMPPanel::kOper, BN_CLICKED), 0);
    EXPECT_EQ(g_amppanel.GetDlgItem(CAMPPanel::kOper)->GetWindowTextString(), "Standard");
    std::vector<std::string> texts;
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& l : Lines()) texts.push_back(l.substr(5));
        return std::count(texts.begin(), texts.end(), "setup fanmode=STANDARD ") > 0;
    }));
    RunUntil([] { return false; }, 1500);
    for (const auto& l : Lines()) texts.push_back(l.substr(5));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "setup fanmode=STANDARD "), 1);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("setup meffa", 0) == 0; }),
              0)
        << "the wanted MEFFA state is the reported one";
}

TEST_F(PgxlLink, ALostLinkIsConnectedAgainWithoutTouchingTheRadioLink) {
    Connect();
    ASSERT_EQ(amp.accepted(), 1);
    amp.DropClient();
    ASSERT_TRUE(RunUntil([] { return g_pgxlconnected == 0; }));
    EXPECT_GE(CountPrefix("PGXL closed the link"), 1);
    GetPGXLStatus();
    EXPECT_GE(Count("PGXL not connected"), 1);
    ASSERT_TRUE(RunUntil([&] { return g_pgxlconnected == 1 && amp.accepted() == 2; }));
    EXPECT_GE(Count("PGXL reconnect"), 1);

    // An amplifier that stops answering counts as lost too.
    for (int i = 0; i <= kPgxlSilentPolls; ++i) GetPGXLStatus();
    EXPECT_EQ(g_pgxlconnected, 0);
    EXPECT_EQ(Count("PGXL silent"), 1);
    amp.Poll();
    EXPECT_TRUE(RunUntil([&] { return amp.ClientHungUp(); }, 100)) << "the silent link is closed";
    amp.DropClient();
    ASSERT_TRUE(RunUntil([&] { return g_pgxlconnected == 1 && amp.accepted() == 3; }));

    // A connect that does not complete is given up on the amplifier's own timer and tried again; the
    // network radio's link is left alone.
    // The amplifier moved to a port where nothing listens, nor can while the test holds it.
    peers::RefusingPort nowhere("127.0.0.2");
    ASSERT_TRUE(nowhere.ok());
    g_pgxlradioip = "127.0.0.2";
    g_pgxlport = nowhere.port();
    PgxlLinkLost("test: amplifier moved");
    auto gaveUp = [this] { return Count("PGXL connect timed out") + Count("PGXL connect failed"); };
    const int before = gaveUp();
    ASSERT_TRUE(RunUntil([&] { return gaveUp() > before; }));
    EXPECT_EQ(Count("meter socket timed out"), 0);
}

TEST_F(PgxlLink, DiscoveryTakesOnlyAnAmplifierThatNamesItself) {
    // The program started listening for the amplifier at start ("USING PGXL AMP").
    g_pgxlradioip = "";
    peers::UdpPeer pgxl;
    const std::string pad(60, ' ');
    pgxl.sendRaw("model=PGXL ip=10.1.2.3 serial=1234 " + pad, g_pgxldiscoveryport);
    RunUntil([&] { return CountPrefix("PGXL discovery datagram refused") > 0; });
    EXPECT_EQ(g_pgxlradioip, "");
    pgxl.sendRaw("model=PGXL ip=127.0.0.1 serial=1234 " + pad, g_pgxldiscoveryport);
    ASSERT_TRUE(RunUntil([] { return g_pgxlconnected == 1; }));
    EXPECT_EQ(g_pgxlradioip, "127.0.0.1");
}

}  // namespace
