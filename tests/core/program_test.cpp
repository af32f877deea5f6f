// The real rigdesk program: it starts, runs its timers and ends through the close chain on SIGTERM with
// status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "support/app_fixture.h"
#include "support/program_process.h"

namespace {

bool TraceHas(const testsupport::TempDir& dir, const std::string& text) {
    return dir.read("comms.txt").find(text) != std::string::npos;
}

// How often the program's window thread (its main thread) has gone to sleep and been woken so far.
long WindowThreadWakes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0, wakes = 0;
    while (in >> key) {
        if (key == "voluntary_ctxt_switches:" && in >> value) wakes += value;
    }
    return wakes;
}

}  // namespace

TEST(RigdeskProgram, IdleWithNoPortOpenItsWindowThreadMostlySleeps) {
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    testsupport::TempDir dir;  // no settings file: no port is named

    testsupport::ProgramProcess run;
    ASSERT_TRUE(run.Start(program));
    ASSERT_TRUE(run.WaitForTrace(dir.file("comms.txt"), "OnTimer called 206", 60000))
        << dir.read("comms.txt");
    std::this_thread::sleep_for(std::chrono::seconds(2));  // past the start-up's own work
    const long before = WindowThreadWakes(run.pid());
    constexpr int kSeconds = 4;
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    const long wakes = WindowThreadWakes(run.pid()) - before;
    // Its own timers wake it a few times a second (the one-second tick, the meter); a 10 ms serial poll
    // with nothing to read would wake it a hundred times.
    EXPECT_LT(wakes, 25 * kSeconds) << wakes << " wake-ups in " << kSeconds << " s";
    ASSERT_TRUE(run.Terminate(20000));
}

TEST(RigdeskProgram, StartsTicksAndClosesOnSigterm) {
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    testsupport::TempDir dir;

    testsupport::ProgramProcess run;
    ASSERT_TRUE(run.Start(program));
    ASSERT_TRUE(run.WaitForTrace(dir.file("comms.txt"), "OnTimer called 206", 60000))
        << "no one-second tick seen:\n"
        << dir.read("comms.txt");
    EXPECT_TRUE(TraceHas(dir, "End oncreate"));
    ASSERT_TRUE(run.Terminate(20000)) << "did not end after SIGTERM:\n" << dir.read("comms.txt");
    ASSERT_TRUE(WIFEXITED(run.status()));
    EXPECT_EQ(WEXITSTATUS(run.status()), 0);
    EXPECT_TRUE(TraceHas(dir, "rcnt1 0, rcnt2 0"));
    EXPECT_TRUE(TraceHas(dir, "SaveOper"));
    EXPECT_TRUE(TraceHas(dir, "closing log file"));
}

TEST(RigdeskProgram, StartedUnderNohupItOutlivesAHangUp) {
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    testsupport::TempDir dir;

    testsupport::ProgramProcess run;
    ASSERT_TRUE(run.Start(program, true));
    ASSERT_TRUE(run.WaitForTrace(dir.file("comms.txt"), "OnTimer called 206", 60000))
        << dir.read("comms.txt");
    ASSERT_EQ(kill(run.pid(), SIGHUP), 0);
    // A closing program saves and ends within a second or two; this one carries on.
    for (int i = 0; i < 60 && !run.Ended(); ++i) usleep(50000);
    EXPECT_FALSE(run.Ended());
    EXPECT_FALSE(TraceHas(dir, "SaveOper"));
    ASSERT_TRUE(run.Terminate(20000));
    ASSERT_TRUE(WIFEXITED(run.status()));
    EXPECT_EQ(WEXITSTATUS(run.status()), 0);
}
