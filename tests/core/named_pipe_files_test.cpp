// A named pipe planted where the real program keeps a file (its trace log, the S-meter file, a data file,
// its settings file) is never opened for a wait: the program starts and goes on, says which file it left
// alone and why, and still ends within seconds of SIGTERM through its normal shut-down.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/app_fixture.h"
#include "support/program_process.h"

namespace {

// The last n characters: where a run stopped shows at the end of its log.
std::string Tail(const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

struct PipeCase {
    const char* name;      // where the named pipe is put
    const char* settings;  // talvane.ini ("" for none)
};

TEST(NamedPipeFiles, TheProgramLeavesThePipeAloneSaysWhyAndEndsOnSigterm) {
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    const PipeCase cases[] = {
        {"comms.txt", "[SPECIAL]\nTRACE=3\n"},
        // "Log S Meter Reading": the S-meter file is rewritten at the first tick and once a minute.
        {"smeter.txt", "[SPECIAL]\nTRACE=3\n[OPERATING STATUS]\nLOGS=1\n"},
        {"bands.dat", "[SPECIAL]\nTRACE=3\n"},
        {"talvane.ini", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        if (*c.settings) dir.write("talvane.ini", c.settings);
        ASSERT_EQ(::mkfifo(dir.file(c.name).c_str(), 0600), 0);

        testsupport::ProgramProcess run;
        ASSERT_TRUE(run.Start(program, false, dir.file("stderr.txt")));
        // The event log is written whatever the trace does; the report goes there and to the trace.
        const std::string why = std::string(c.name) + "\" is a named pipe, not a regular file: left alone";
        // A sanitizer build among a full machine's other tests can take most of a minute to start.
        ASSERT_TRUE(run.WaitForTrace(dir.file("eventlog.txt"), why, 75000))
            << "status " << run.status() << "; the event log:\n"
            << dir.read("eventlog.txt") << "\nstandard error:\n"
            << Tail(dir.read("stderr.txt"), 2000);
        EXPECT_NE(dir.read("stderr.txt").find(why), std::string::npos) << dir.read("stderr.txt");
        if (std::string(c.name) != "comms.txt") {
            // The trace says so too, and the one-second tick goes on after it.
            ASSERT_TRUE(run.WaitForTrace(dir.file("comms.txt"), why, 30000))
                << Tail(dir.read("comms.txt"), 3000);
            const size_t at = dir.read("comms.txt").find(why);
            ASSERT_TRUE(run.WaitForTrace(dir.file("comms.txt"), "OnTimer called 206", 30000));
            const auto tickAfter = [&] { return dir.read("comms.txt").find("OnTimer called 206", at); };
            for (int i = 0; i < 300 && tickAfter() == std::string::npos && !run.Ended(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_NE(tickAfter(), std::string::npos) << "no tick after the report:\n"
                                                      << Tail(dir.read("comms.txt"), 3000);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        }
        ASSERT_FALSE(run.Ended()) << "the program ended by itself, status " << run.status();

        const auto sent = std::chrono::steady_clock::now();
        const bool ended = run.Terminate(20000);
        const long long ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent)
                .count();
        std::printf("[ measured ] %s: ended %lld ms after SIGTERM\n", c.name, ms);
        ASSERT_TRUE(ended) << "still running 20 s after SIGTERM";
        // 2 s on an idle machine; a sanitizer build on a loaded one is about three times slower.
        EXPECT_LT(ms, 6000);
        ASSERT_TRUE(WIFEXITED(run.status()));
        EXPECT_EQ(WEXITSTATUS(run.status()), 0);
        EXPECT_NE(dir.read("eventlog.txt").find("EventLog File End"), std::string::npos)
            << "the normal shut-down ran:\n"
            << Tail(dir.read("eventlog.txt"), 2000);
        // The pipe is still there, a pipe: nothing replaced it.
        struct stat st {};
        ASSERT_EQ(::lstat(dir.file(c.name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

}  // namespace
