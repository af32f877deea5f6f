// The real rigdesk program: it starts, runs its timers and ends through the close chain on SIGTERM with
// status 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/app_fixture.h"

namespace {

bool TraceHas(const testsupport::TempDir& dir, const std::string& text) {
    return dir.read("comms.txt").find(text) != std::string::npos;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    for (int i = 0; i < ms / 20; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

}  // namespace

TEST(RigdeskProgram, StartsTicksAndClosesOnSigterm) {
    const char* buildDir = std::getenv("RIGDESK_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr) << "RIGDESK_BUILD_DIR is not set";
    const std::string program = std::string(buildDir) + "/rigdesk";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    testsupport::TempDir dir;

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    auto reap = [&] {
        if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
        return ended;
    };
    const bool ticked = WaitFor([&] { return reap() || TraceHas(dir, "OnTimer called 206"); }, 20000);
    if (!ticked || ended) {
        if (!ended) kill(pid, SIGKILL), waitpid(pid, &status, 0);
        FAIL() << "no one-second tick seen:\n" << dir.read("comms.txt");
    }
    EXPECT_TRUE(TraceHas(dir, "End oncreate"));
    kill(pid, SIGTERM);
    if (!WaitFor(reap, 20000)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "did not end after SIGTERM:\n" << dir.read("comms.txt");
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(TraceHas(dir, "rcnt1 0, rcnt2 0"));
    EXPECT_TRUE(TraceHas(dir, "SaveOper"));
    EXPECT_TRUE(TraceHas(dir, "closing log file"));
}
