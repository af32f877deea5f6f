// A hand-edited settings file can hold anything: every key the program reads is set to an extreme or
// malformed value, and the real program must start, tick and close normally with it (the sanitizer build
// turns any overflow or oversized allocation into a failure here).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "platform/profile.h"
#include "support/main_window_fixture.h"
#include "support/program_process.h"

namespace {

using KeyList = std::map<std::string, std::set<std::string>>;  // section -> keys

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// The last n characters: where a start stopped shows at the end of its trace.
std::string Tail(const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// Every key of the settings file that building the main window and a few seconds of its timers read.
KeyList KeysTheProgramReads() {
    KeyList keys;
    platform::SetProfileReadHook(
        [&](const std::string& path, const std::string& section, const std::string& key) {
            if (path.size() >= 11 && path.compare(path.size() - 11, 11, "talvane.ini") == 0)
                keys[section].insert(key);
        });
    {
        testsupport::TempDir dir;
        platform::UseManualClock();
        auto* win = new CMainWin;
        platform::AdvanceClock(3000);
        win->DestroyPanels();
        win->DestroyWindow();
        CloseTraceLog();
        CloseEventLog();
    }
    platform::SetProfileReadHook(nullptr);
    return keys;
}

struct Hostile {
    const char* value;
    const char* model;  // "KEY=value" choosing a radio family, or "" for the file's own choice
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << '"' << h.value << "\" " << h.model; }

class HostileSettings : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileSettings, TheProgramStartsTicksAndClosesNormally) {
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    platform::EnsureToolkit();
    const KeyList keys = KeysTheProgramReads();
    ASSERT_GT(keys.size(), 40u);  // the main sections and the band sections
    ASSERT_TRUE(keys.count("RADIO WINDOW") && keys.at("RADIO WINDOW").count("SCALEX"));

    const std::string model = GetParam().model;
    const size_t eq = model.find('=');
    std::string text;
    for (const auto& [section, names] : keys) {
        text += "[" + section + "]\n";
        for (const auto& key : names) {
            const bool chosen = eq != std::string::npos && Upper(key) == model.substr(0, eq);
            std::string value = chosen ? model.substr(eq + 1) : GetParam().value;
            if (section == "SPECIAL" && Upper(key) == "TRACE") value = "3";  // the trace is how we watch it
            text += key + "=" + value + "\n";
        }
    }
    testsupport::TempDir dir;
    dir.write("talvane.ini", text);

    testsupport::ProgramProcess run;
    ASSERT_TRUE(run.Start(program));
    // A sanitizer build among a full machine's other tests can take most of a minute to its first tick.
    ASSERT_TRUE(run.WaitForTrace(dir.file("comms.txt"), "OnTimer called 206", 75000))
        << "no one-second tick (status " << run.status() << "); the trace ends:\n"
        << Tail(dir.read("comms.txt"), 4000);
    ASSERT_TRUE(run.Terminate(30000)) << "did not end after SIGTERM";
    ASSERT_TRUE(WIFEXITED(run.status()))
        << "ended by signal " << (WIFSIGNALED(run.status()) ? WTERMSIG(run.status()) : 0);
    EXPECT_EQ(WEXITSTATUS(run.status()), 0);
    // No window image or buffer sized from a setting: the program stays near its usual few hundred MB
    // (sanitizer build) instead of the gigabytes a typo once cost.
    EXPECT_LT(run.maxResidentKb(), 600 * 1024L);
    EXPECT_NE(dir.read("comms.txt").find("closing log file"), std::string::npos);
}

const Hostile kHostile[] = {
    {"2147483647", ""},
    {"-2147483648", ""},
    {"99999999999", ""},
    {"-99999999999", ""},
    {"140", ""},
    {"65536", ""},
    {"0.5", ""},
    {"-0.5", ""},
    {"-1", ""},
    {"0", ""},
    {"1e308", ""},
    {"-1e308", ""},
    {"2147483648", ""},
    {"4294967295", ""},
    {"nan", ""},
    {"inf", ""},
    {"2147483647", "KENWOOD=8"},
    {"-2147483648", "KENWOOD=8"},
    {"99999999999", "KENWOOD=35"},
    {"-2147483648", "KENWOOD=35"},
    {"2147483647", "K2=1"},
    {"-2147483648", "K2=1"},
    {"2147483647 2147483647 2147483647 2147483647", ""},
    {"0000 0000 9999 9999", ""},
};

INSTANTIATE_TEST_SUITE_P(EveryKey, HostileSettings, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<Hostile>& info) {
                             std::string name = std::to_string(info.index) + "_";
                             for (const char* p = info.param.value; *p && name.size() < 20; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             for (const char* p = info.param.model; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
