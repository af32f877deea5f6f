// The operator types a new TCI server port into the settings window while the program runs a SunSDR
// through the real sockhub: the bridge ends, starts again on the new server and the radio is reached
// there both ways; a port that cannot be one leaves the running link alone.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/tci_program_fixture.h"
#include "platform/input_sim.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"

namespace {

// Holds a process still (SIGSTOP) for its lifetime and lets it run on at the end, also when a test fails.
class Held {
  public:
    explicit Held(long pid) : m_pid(static_cast<pid_t>(pid)) { ::kill(m_pid, SIGSTOP); }
    ~Held() { ::kill(m_pid, SIGCONT); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

  private:
    pid_t m_pid;
};

class TciPortChange : public TciProgram {
  protected:
    // Connected, with nothing of the program's own waiting for the radio's confirmation.
    bool Settled() {
        return RunUntil(
            [] { return g_tciconnected == 1 && tuningtci == 0 && tuningk3 == 0 && g_tuning == 0; });
    }
    std::string BridgePort() {
        char value[32] = {};
        GetPrivateProfileStringA("OPERATING STATUS", "TCI PORT", "", value, sizeof value,
                                 dir.file("sockhub.ini").c_str());
        return value;
    }
    CEdit* PortEdit() { return g_transops->FieldAs<CEdit>("TCI Port", 2712); }
    // The operator opens the page with the TCI port, types text over the port and leaves the field.
    void TypePort(const std::string& text) {
        CTransOps& w = *g_transops;
        w.ShowWindow(SW_SHOW);
        CEdit* edit = PortEdit();
        ASSERT_NE(edit, nullptr);
        CComboBox* pages = w.PageSelector();
        for (int i = 0; i < pages->GetCount() && !edit->IsWindowVisible(); ++i)
            platform::SimulateSelect(pages, i);
        ASSERT_TRUE(edit->IsWindowVisible()) << "no page shows the TCI port";
        edit->SetFocus();
        edit->SetSel(0, -1);
        platform::SimulateKey(edit, VK_DELETE);
        ASSERT_EQ(edit->GetWindowTextString(), "");
        platform::SimulateTyping(edit, text.c_str());
        pages->SetFocus();
    }
    // Process ids of every sockhub the program started.
    std::set<long> StartedBridges() const {
        std::set<long> pids;
        for (const auto& line : Trace())
            if (line.rfind("start sockhub pid ", 0) == 0) pids.insert(std::stol(line.substr(18)));
        return pids;
    }
};

TEST_F(TciPortChange, ANewPortRestartsSockhubOnTheServerThere) {
    peers::TciServer first(SunSdr());
    peers::TciServer second(SunSdr());
    OpenSunSdr(first.port());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(BridgePort(), std::to_string(first.port()));
    SetF6000Freq(0, "FA00014200000;", 14);
    ASSERT_TRUE(RunUntil([&] { return ServerGot(first, "vfo:0,0,14200000;"); }));
    const long oldBridge = g_sockhubpid;
    ASSERT_TRUE(platform::ProcessAlive(oldBridge));
    const int closes = TraceCount("Close received from sockhub");

    // The old bridge is held still while the window's pauses pass, as on a busy computer: it reads its
    // "#close" only after the link has been opened again.
    {
        Held held(oldBridge);
        TypePort(std::to_string(second.port()));
        advance(1000);
    }
    // The bridge on the first server ends and a new one connects to the second.
    ASSERT_TRUE(RunUntil([&] { return !platform::ProcessAlive(oldBridge); }));
    ASSERT_TRUE(RunUntil([&] { return second.upgradedCount() == 1; }));
    ASSERT_TRUE(Settled());
    EXPECT_NE(g_sockhubpid, oldBridge);
    EXPECT_TRUE(platform::ProcessAlive(g_sockhubpid));
    EXPECT_EQ(Status(), "Connected");
    EXPECT_EQ(BridgePort(), std::to_string(second.port()));
    EXPECT_EQ(g_tciport, second.port());
    EXPECT_EQ(PortEdit()->GetWindowTextString(), std::to_string(second.port()));
    // One close for the restart, nothing more: the old bridge's farewell does not end the new link.
    EXPECT_EQ(TraceCount("Close received from sockhub"), closes + 1);
    EXPECT_TRUE(RunUntil([&] { return first.openCount() == 0; }));

    // A command reaches the radio on the new port, and only there.
    SetF6000Freq(0, "FA00010120000;", 14);
    ASSERT_TRUE(RunUntil([&] { return ServerGot(second, "vfo:0,0,10120000;"); }));
    EXPECT_FALSE(ServerGot(first, "vfo:0,0,10120000;"));
    // The radio's report from the new port reaches the program.
    ASSERT_TRUE(Settled());
    second.push("vfo:0,0,7050000;");
    ASSERT_TRUE(RunUntil([] { return radio_freq > 7.0499 && radio_freq < 7.0501; })) << radio_freq;

    // The first server never saw a second connection, and only the current bridge still runs.
    EXPECT_EQ(first.upgradedCount(), 1);
    EXPECT_EQ(second.upgradedCount(), 1);
    const std::set<long> bridges = StartedBridges();
    EXPECT_EQ(bridges.size(), 2u);
    for (long pid : bridges)
        if (pid != g_sockhubpid) {
            EXPECT_FALSE(platform::ProcessAlive(pid)) << pid;
        }
    // Closing the link ends the bridge of the new port as well.
    g_mainwin->SendMessage(WM_COMMAND, 6407, 0);
    EXPECT_TRUE(RunUntil([] { return !platform::ProcessAlive(g_sockhubpid); }));
    EXPECT_TRUE(RunUntil([&] { return second.openCount() == 0; }));
    // The port is kept for the next start.
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find(strprintf("TCI PORT=%d", second.port())), std::string::npos);
}

TEST_F(TciPortChange, APortThatCannotBeOneLeavesTheLinkAlone) {
    peers::TciServer server(SunSdr());
    OpenSunSdr(server.port());
    ASSERT_TRUE(Settled());
    const long bridge = g_sockhubpid;
    const std::string port = std::to_string(server.port());
    const int closes = TraceCount("Close received from sockhub");
    const char* refused[] = {"0", "65536", "70000", "abc", "", "-5"};
    int n = 0;
    for (const char* typed : refused) {
        TypePort(typed);
        advance(2000);  // longer than the whole restart would take
        peers::PumpFor(20);
        EXPECT_EQ(PortEdit()->GetWindowTextString(), port) << "the port in use shows again: " << typed;
        EXPECT_EQ(g_tciport, server.port()) << typed;
        EXPECT_EQ(BridgePort(), port) << typed;
        EXPECT_EQ(TraceCount("Close received from sockhub"), closes) << typed;
        EXPECT_EQ(g_sockhubpid, bridge) << typed;
        EXPECT_EQ(g_tciconnected, 1) << typed;
        // Commands still reach the radio through the same bridge.
        const std::string khz = std::to_string(14100 + 10 * ++n);
        const std::string command = "FA000" + khz + "000;";
        SetF6000Freq(0, command.c_str(), static_cast<int>(command.size()));
        ASSERT_TRUE(RunUntil([&] { return ServerGot(server, "vfo:0,0," + khz + "000;"); })) << typed;
        ASSERT_TRUE(Settled());
    }
    EXPECT_TRUE(platform::ProcessAlive(bridge));
    EXPECT_EQ(server.upgradedCount(), 1);
}

}  // namespace
