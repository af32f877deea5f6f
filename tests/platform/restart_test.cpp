// A restart asked for by the program: once its loop and its application object have ended, the same
// binary runs again with the same arguments, in the folder it was first started in.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/app_fixture.h"

namespace {

// Waits for the child's end (its restarted run has the same process id); false when it did not end.
bool WaitForEnd(pid_t pid, int* status) {
    for (int i = 0; i < 6000; ++i) {
        if (::waitpid(pid, status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, status, 0);
    return false;
}

TEST(ProgramRestart, RunsTheSameBinaryAgainWithItsArgumentsInItsFolderAfterTheExit) {
    testsupport::TempDir dir;
    const char* probe = RESTART_PROBE_PATH;
    const pid_t child = ::fork();
    if (child == 0) {
        const char* argv[] = {probe, "two words", "--flag=1", "", nullptr};
        ::execv(probe, const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(WaitForEnd(child, &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string line = dir.path() + "|two words|--flag=1|\n";
    EXPECT_EQ(dir.read("runs.txt"), line + "exit\n" + line + "exit\n")
        << "the first run ends through its exit, then the second starts in the first one's folder";
}

// A descriptor the program was started with stays its starter's across the restart (a pipe to the program
// that started it); one the program opened itself is not handed on.
TEST(ProgramRestart, KeepsTheDescriptorsItWasStartedWithAndClosesItsOwn) {
    testsupport::TempDir dir;
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const char* probe = RESTART_PROBE_PATH;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipefd[1], 50);
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        ::setenv("RESTART_PROBE_FDS", "1", 1);
        const char* argv[] = {probe, nullptr};
        ::execv(probe, const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    int status = 0;
    ASSERT_TRUE(WaitForEnd(child, &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dir.read("fds.txt"), "inherited=1 own=0\ninherited=1 own=0\n");
}

}  // namespace
