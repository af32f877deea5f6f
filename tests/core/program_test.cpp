// The real rigdesk program: it starts, runs its timers and ends through the close chain on SIGTERM with
// status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/app_fixture.h"
#include "support/program_process.h"

namespace {

bool TraceHas(const testsupport::TempDir& dir, const std::string& text) {
    return dir.read("comms.txt").find(text) != std::string::npos;
}

}  // namespace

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
