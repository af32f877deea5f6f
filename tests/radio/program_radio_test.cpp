// The real rigdesk program against a simulated radio on a pseudo-terminal: it wakes the radio, follows
// the radio's knob, survives the port being pulled and brought back, and ends cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "peers/pty_radio.h"
#include "support/app_fixture.h"
#include "support/program_process.h"

namespace {

// Checks done() every 20 ms, ms / 20 times, so 60000 gives 3000 rounds, and once more after the
// last sleep so that a change in the final interval still counts. The time done() itself takes
// comes on top, which makes ms a lower bound for giving up.
bool WaitFor(const std::function<bool()>& done, int ms) {
    for (int i = 0; i < ms / 20; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// kenwood goes into the program's ini file and family into the simulated radio, so the two must
// describe the same radio in each row.
struct ProgramCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;
    std::string readout;  // the trace of the followed frequency
};

class RadioProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(RadioProgram, WakesFollowsSurvivesAPulledPortAndEnds) {
    const ProgramCase& c = GetParam();
    const char* buildDir = std::getenv("RIGDESK_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr);
    const std::string program = std::string(buildDir) + "/rigdesk";
    ASSERT_TRUE(std::filesystem::exists(program));
    testsupport::TempDir dir;
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    // The ini file names this link rather than the pseudo-terminal, so the port can vanish and
    // come back as another device under the same path.
    const std::string link = dir.file("radio-port");
    ASSERT_EQ(::symlink(radio.path().c_str(), link.c_str()), 0);
    dir.write("talvane.ini", "[OPERATING STATUS]\nKENWOOD=" + std::to_string(c.kenwood) +
                                 "\n[INTERFACE]\nCOMPORT=" + link + "\n");
    radio.Start();

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // Only the parent is meant to go on below: there pid names the child, while in the child it is
    // 0, which kill() takes as the whole process group.
    if (pid == 0) testsupport::ExecProgramChild(program);
    int status = 0;
    bool ended = false;
    // Collects the child without blocking and remembers it in ended, because a second waitpid on a
    // collected child would fail. The waits below call it first, so an early exit ends them at
    // once instead of after a minute.
    auto reap = [&] {
        if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
        return ended;
    };
    auto stop = [&] {
        if (!ended) kill(pid, SIGKILL), waitpid(pid, &status, 0);
    };
    auto trace = [&] { return dir.read("comms.txt"); };

    if (!WaitFor([&] { return reap() || Has(radio.Received(), "ID;"); }, 60000)) {
        stop();
        FAIL() << "the radio was not woken:\n" << trace();
    }
    // The radio's knob moves the program's readout.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    radio.TurnKnob(5000);
    if (!WaitFor([&] { return reap() || trace().find(c.readout) != std::string::npos; }, 60000)) {
        stop();
        FAIL() << "the readout did not follow the radio:\n" << trace();
    }

    // Pulled and brought back.
    radio.Unplug();
    // The device is gone with it (its number may soon serve another terminal).
    ASSERT_EQ(::unlink(link.c_str()), 0);
    // A second radio with its own received list: the first one's already holds an ID;, so it could
    // not show that the program woke the port again.
    peers::PtyRadio again(c.family);
    ASSERT_TRUE(again.ok());
    again.Start();
    // The path comes back only once the program has noticed the port gone.
    auto eventLog = [&] { return dir.exists("eventlog.txt") ? dir.read("eventlog.txt") : std::string(); };
    if (!WaitFor([&] { return reap() || eventLog().find("Lost radio port") != std::string::npos; }, 60000)) {
        stop();
        FAIL() << "the pulled port was not noticed:\n" << trace();
    }
    ASSERT_EQ(::symlink(again.path().c_str(), link.c_str()), 0);
    if (!WaitFor([&] { return reap() || Has(again.Received(), "ID;"); }, 60000)) {
        stop();
        FAIL() << "the radio was not woken again:\n" << trace();
    }
    EXPECT_FALSE(ended) << "the program kept running";

    kill(pid, SIGTERM);
    if (!WaitFor(reap, 60000)) {
        stop();
        FAIL() << "did not end after SIGTERM";
    }
    // A death by the signal's default action would fail here; the program has to handle SIGTERM
    // and exit by itself with 0.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string events = dir.read("eventlog.txt");
    EXPECT_NE(events.find("Lost radio port"), std::string::npos);
    EXPECT_NE(events.find("back"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Radios, RadioProgram,
    ::testing::Values(ProgramCase{"TS590", peers::PtyRadio::Family::Kenwood, 21, "d2 014205000"},
                      ProgramCase{"K3", peers::PtyRadio::Family::Elecraft, 9, "d2 014205000"},
                      ProgramCase{"FT950", peers::PtyRadio::Family::Yaesu, 15, "d2 014205000"}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

}  // namespace
