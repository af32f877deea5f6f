// The transmitter is released when the program ends: whatever keyed the radio here (a logging program, a
// remote-base client, the panel's PTT, a foot switch on the PTT port, a message played from the radio's
// memory) is followed by the radio family's own unkey before the radio's port closes, behind whatever still
// waits in a paced ring, and the PTT port's keying lines drop while it is still open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/main_win.h"
#include "memories/memories.h"
#include "net/remote_frame.h"
#include "peers/pty_line.h"
#include "peers/pty_logger.h"
#include "peers/pty_radio.h"
#include "peers/remote_peer.h"
#include "platform/input_sim.h"
#include "platform/winuser.h"
#include "support/app_fixture.h"
#include "support/program_process.h"
#include "support/radio_fixture.h"

namespace {

// The last of the radio's commands that is the key or the unkey; empty when neither came.
std::string LastKeying(const std::vector<std::string>& got, const std::string& key,
                       const std::string& unkey) {
    std::string last;
    for (const auto& c : got)
        if (c == key || c == unkey) last = c;
    return last;
}

bool Has(const std::vector<std::string>& got, const std::string& cmd) {
    for (const auto& c : got)
        if (c == cmd) return true;
    return false;
}

struct LoggerCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;        // the radio chosen in the settings file
    const char* key;    // what the radio gets for the logger's "TX;"
    const char* unkey;  // the family's own release
};
void PrintTo(const LoggerCase& c, std::ostream* o) { *o << c.name; }

class LoggerKeyedThenTerminated : public ::testing::TestWithParam<LoggerCase> {};

// A logging program keys the radio and the program is then ended by SIGTERM: the radio's last transmit
// command is its release, not the key.
TEST_P(LoggerKeyedThenTerminated, TheRadiosLastTransmitCommandIsItsRelease) {
    const LoggerCase& c = GetParam();
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    testsupport::TempDir dir;
    peers::PtyRadio radio(c.family);
    peers::PtyLogger logger;
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(logger.ok());
    dir.write("talvane.ini", "[OPERATING STATUS]\nKENWOOD=" + std::to_string(c.kenwood) +
                                 "\nTHP=1\nTHP LOG=1\nMUTE ALWAYS=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
                                 "\nTHP COMPORT=" + logger.path() + "\n");
    radio.Start();

    testsupport::ProgramProcess run;
    ASSERT_TRUE(run.Start(program));
    ASSERT_TRUE(run.WaitForTrace(dir.file("comms.txt"), "OnTimer called 206", 60000))
        << dir.read("comms.txt");
    // The program's first report to the logger shows its port open (bytes written before are purged).
    bool heard = false;
    for (int i = 0; i < 600 && !heard && !run.Ended(); ++i) {
        heard = !logger.Take(20).empty();
        if (!heard) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(heard) << "the logging port was not opened:\n" << dir.read("comms.txt");
    logger.Send("TX;");
    bool keyed = false;
    for (int i = 0; i < 3000 && !keyed && !run.Ended(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        keyed = Has(radio.Received(), c.key);
    }
    ASSERT_TRUE(keyed) << "the logger's TX; did not key the radio:\n" << dir.read("comms.txt");
    ASSERT_EQ(LastKeying(radio.Received(), c.key, c.unkey), c.key);

    ASSERT_TRUE(run.Terminate(60000)) << "did not end after SIGTERM";
    ASSERT_TRUE(WIFEXITED(run.status()));
    EXPECT_EQ(WEXITSTATUS(run.status()), 0);
    radio.Stop();
    radio.Pump(200);
    EXPECT_EQ(LastKeying(radio.Received(), c.key, c.unkey), c.unkey) << dir.read("comms.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Families, LoggerKeyedThenTerminated,
    ::testing::Values(LoggerCase{"Ts590", peers::PtyRadio::Family::Kenwood, 21, "TX0;", "RX;"},
                      LoggerCase{"K3", peers::PtyRadio::Family::Elecraft, 9, "TX;", "RX;"},
                      LoggerCase{"Ft950", peers::PtyRadio::Family::Yaesu, 15, "TX1;", "TX0;"}),
    [](const ::testing::TestParamInfo<LoggerCase>& info) { return std::string(info.param.name); });

struct RemoteCase {
    const char* name;
    const char* command;  // the client's command for the radio
};
void PrintTo(const RemoteCase& c, std::ostream* o) { *o << c.name; }

class RemoteClientKeyedThenTerminated : public ::testing::TestWithParam<RemoteCase> {};

// An operator client keys the remote-base server's TS-590S by a command of its own (the radio's key, a
// played message) and the server is then ended by SIGTERM with the
// client still connected: the radio's last transmit command is its release.
TEST_P(RemoteClientKeyedThenTerminated, TheRadiosLastTransmitCommandIsItsRelease) {
    const RemoteCase& c = GetParam();
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    testsupport::TempDir dir;
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    const int port = peers::FreeTcpPort();
    dir.write("talvane.ini", "[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nMUTE ALWAYS=1\nTCP PORT=" +
                                 std::to_string(port) + "\n[INTERFACE]\nCOMPORT=" + radio.path() +
                                 "\nRADIO SERVER=1\n");
    dir.write("passwords.csv", "W1AW,pa55word,\n");
    ASSERT_EQ(::chmod(dir.file("passwords.csv").c_str(), 0600), 0);
    radio.Start();

    testsupport::ProgramProcess run;
    ASSERT_TRUE(run.Start(program));
    ASSERT_TRUE(run.WaitForTrace(dir.file("comms.txt"), "Listen completed", 60000)) << dir.read("comms.txt");
    peers::RemotePeer client;
    ASSERT_TRUE(client.Connect(port));
    auto until = [&](int type) {
        for (int i = 0; i < 3000 && !client.Has(type) && !client.Poll(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return client.Has(type);
    };
    ASSERT_TRUE(until(100)) << "no hello";
    client.SendLogin(0, "W1AW", "PA55WORD");
    ASSERT_TRUE(until(104)) << "not accepted:\n" << dir.read("comms.txt");
    client.Send(RMT_RADIO_DATA, c.command);
    bool keyed = false;
    for (int i = 0; i < 3000 && !keyed && !run.Ended(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        client.Poll();
        keyed = Has(radio.Received(), c.command);
    }
    ASSERT_TRUE(keyed) << "the client did not key the radio:\n" << dir.read("comms.txt");

    ASSERT_TRUE(run.Terminate(60000)) << "did not end after SIGTERM";
    ASSERT_TRUE(WIFEXITED(run.status()));
    EXPECT_EQ(WEXITSTATUS(run.status()), 0);
    radio.Stop();
    radio.Pump(200);
    EXPECT_EQ(LastKeying(radio.Received(), c.command, "RX;"), "RX;") << dir.read("comms.txt");
}

INSTANTIATE_TEST_SUITE_P(Roads, RemoteClientKeyedThenTerminated,
                         ::testing::Values(RemoteCase{"KeyCommand", "TX;"},
                                           RemoteCase{"VoiceMessage", "PB1;"}),
                         [](const ::testing::TestParamInfo<RemoteCase>& info) {
                             return std::string(info.param.name);
                         });

// How the operator keys the radio before quitting.
enum class Road { PanelPtt, FootSwitch, VoicePlayBack };
struct KeyingCase {
    const char* name;
    Road road;
    const char* key;  // what the radio gets
};
void PrintTo(const KeyingCase& c, std::ostream* o) { *o << c.name; }

// A TS-590S with a foot switch on the PTT port (its contact read on CTS, fed from RTS).
class KeyedAtQuit : public RadioRoadTest, public ::testing::WithParamInterface<KeyingCase> {
  protected:
    void OpenStation() {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(foot.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\nMUTE ALWAYS=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
             "\nPTT COMPORT=" + foot.path() + "\n");
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        Run(300);
        const peers::ModemLines lines = peers::ProgramLines(foot.path());
        ASSERT_TRUE(lines.open);
        ASSERT_TRUE(lines.rts) << "the foot switch is fed from RTS";
    }
    void Key() {
        if (GetParam().road == Road::FootSwitch) {
            peers::DriveLines(foot.path(), true);
            Run(500);
            return;
        }
        if (GetParam().road == Road::VoicePlayBack) {
            // The voice recorder's Play Back 1: the radio sends its message memory.
            ASSERT_TRUE(g_ssbpanel && g_ssbpanel->GetSafeHwnd());
            g_ssbpanel->ShowWindow(SW_SHOW);
            CWnd* play = g_ssbpanel->GetDlgItem(2600);
            ASSERT_NE(play, nullptr);
            platform::SimulateMouse(play, WM_LBUTTONDOWN, CPoint(5, 5));
            platform::SimulateMouse(play, WM_LBUTTONUP, CPoint(5, 5));
            Run(100);
            return;
        }
        CWnd* ptt = g_swlpanel ? g_swlpanel->Control(230) : nullptr;
        ASSERT_NE(ptt, nullptr);
        CRect r;
        ptt->GetClientRect(&r);
        // Pressed and held: the button keys on its press and releases on its release.
        platform::SimulateMouse(ptt, WM_LBUTTONDOWN, CPoint(r.Width() / 2, r.Height() / 2));
        Run(100);
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyRadio foot;
};

// Keyed when the operator quits (File > Quit from the keyboard) by the panel's PTT held down, the foot
// switch pressed or a message played from the radio's memory: the radio is released with "RX;", and the
// PTT port's RTS and DTR are down, before the ports close; nothing keys the radio again.
TEST_P(KeyedAtQuit, TheRadioIsReleasedAndThePttLinesDropBeforeThePortsClose) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    ASSERT_NO_FATAL_FAILURE(Key());
    const std::string key = GetParam().key;
    ASSERT_EQ(LastKeying(radio.Received(), key, "RX;"), key) << "keyed";

    platform::SimulateKey(g_mainwin, 'X', FALT);
    ASSERT_TRUE(RunUntil([this] { return Count("wakeup2 0") == 1; }, 10000));
    Run(500);
    ASSERT_NE(g_mainwin, nullptr) << "the ports are still open";
    const peers::ModemLines lines = peers::ProgramLines(foot.path());
    EXPECT_TRUE(lines.open);
    EXPECT_FALSE(lines.rts);
    EXPECT_FALSE(lines.dtr);
    EXPECT_EQ(LastKeying(radio.Received(), key, "RX;"), "RX;");

    ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 10000));
    EXPECT_EQ(LastKeying(radio.Received(), key, "RX;"), "RX;") << "nothing keys it again";
}

INSTANTIATE_TEST_SUITE_P(Roads, KeyedAtQuit,
                         ::testing::Values(KeyingCase{"PanelPtt", Road::PanelPtt, "TX0;"},
                                           KeyingCase{"FootSwitch", Road::FootSwitch, "TX0;"},
                                           KeyingCase{"VoicePlayBack", Road::VoicePlayBack, "PB1;"}),
                         [](const ::testing::TestParamInfo<KeyingCase>& info) {
                             return std::string(info.param.name);
                         });

// An FT-950 takes its commands through the paced ring. A logger's frequency and key arrive together and
// the operator quits at once, while the key still waits in the ring: the release follows it.
class KeyWaitingInTheRingAtQuit : public RadioRoadTest {
  protected:
    peers::PtyRadio radio{peers::PtyRadio::Family::Yaesu};
    peers::PtyLogger logger;
};

TEST_F(KeyWaitingInTheRingAtQuit, TheReleaseFollowsTheKey) {
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(logger.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=15\nTHP=1\nTHP LOG=1\nMUTE ALWAYS=1\n[INTERFACE]\nCOMPORT=" +
         radio.path() + "\nTHP COMPORT=" + logger.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(1000);
    logger.Take(20);
    logger.Send("FA00014100000;TX;");
    ASSERT_TRUE(RunUntil([this] { return Count("keyon transmit") == 1; }, 5000));
    ASSERT_NE(LastKeying(radio.Received(), "TX1;", "TX0;"), "TX1;") << "the key still waits in the ring";

    platform::SimulateKey(g_mainwin, 'X', FALT);
    ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 20000));
    EXPECT_EQ(LastKeying(radio.Received(), "TX1;", "TX0;"), "TX0;");
}

// A TS-950 takes every command through the paced ring, one each half second. Keyed by a logger that set
// both frequencies with the key, the radio is released before its port closes, however long its ring is.
TEST_F(KeyWaitingInTheRingAtQuit, ASlowRingIsDrainedBeforeThePortCloses) {
    peers::PtyRadio ts950{peers::PtyRadio::Family::Kenwood};
    ASSERT_TRUE(ts950.ok());
    ASSERT_TRUE(logger.ok());
    radio_ = &ts950;
    Open("[OPERATING STATUS]\nKENWOOD=2\nTHP=1\nTHP LOG=1\nMUTE ALWAYS=1\n[INTERFACE]\nCOMPORT=" +
         ts950.path() + "\nTHP COMPORT=" + logger.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(3000);
    logger.Take(20);
    logger.Send("FA00014100000;FB00014120000;TX;");
    ASSERT_TRUE(RunUntil([this] { return Count("keyon transmit") == 1; }, 5000));

    platform::SimulateKey(g_mainwin, 'X', FALT);
    ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 20000)) << dir.read("comms.txt");
    EXPECT_TRUE(Has(ts950.Received(), "TX;")) << "keyed";
    EXPECT_EQ(LastKeying(ts950.Received(), "TX;", "RX;"), "RX;");
}

}  // namespace
