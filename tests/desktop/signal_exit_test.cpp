// The real program on an X display, where message boxes wait for a click, ended by SIGTERM as a session
// manager ends it: a settings save that fails on the way out is reported on standard error and in the event
// log, and the program still ends within seconds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <string>

#include "support/program_process.h"
#include "x_desktop.h"

namespace {

using namespace xdesktop;

// The last n characters: where a run stopped shows at the end of its trace.
std::string Tail(const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

class SignalExit : public XDesktopTest {
  protected:
    // The program started with a settings file the operator has marked read-only: it is read at start,
    // and the save at the end cannot write it. Returns once its one-second tick runs.
    void StartWithReadOnlySettings() {
        m_program = testsupport::ProgramProcess::Binary();
        ASSERT_FALSE(m_program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
        m_dir->write("talvane.ini", "[OPERATING STATUS]\nVOLUME=20\n");
        ASSERT_EQ(::chmod(m_dir->file("talvane.ini").c_str(), 0444), 0);
        ASSERT_TRUE(m_run.Start(m_program, false, m_dir->file("stderr.txt")));
        ASSERT_TRUE(m_run.WaitForTrace(m_dir->file("comms.txt"), "OnTimer called 206", 75000))
            << "no one-second tick; the trace ends:\n"
            << Tail(m_dir->read("comms.txt"), 4000);
    }
    // SIGTERM: the program must end, normally, within seconds; the failed save is on its standard error
    // and in its event log.
    void ExpectEndWithinSecondsOfSigterm() {
        const bool ended = m_run.Terminate(10000);
        ::chmod(m_dir->file("talvane.ini").c_str(), 0644);
        ASSERT_TRUE(ended) << "still running 10 s after SIGTERM; the trace ends:\n"
                           << Tail(m_dir->read("comms.txt"), 2000);
        ASSERT_TRUE(WIFEXITED(m_run.status()));
        EXPECT_EQ(WEXITSTATUS(m_run.status()), 0);
        EXPECT_NE(m_dir->read("comms.txt").find("closing log file"), std::string::npos)
            << "the normal shut-down ran";
        for (const char* file : {"stderr.txt", "eventlog.txt"}) {
            SCOPED_TRACE(file);
            const std::string text = m_dir->read(file);
            const size_t at = text.find("Settings could not be saved to ");
            ASSERT_NE(at, std::string::npos) << text;
            const std::string line = text.substr(at, text.find('\n', at) - at);
            EXPECT_NE(line.find("talvane.ini: Permission denied)"), std::string::npos) << line;
        }
    }
    std::string m_program;
    testsupport::ProgramProcess m_run;
};

TEST_F(SignalExit, ASettingsSaveThatFailsDoesNotHoldTheEndOfTheProgram) {
    StartWithReadOnlySettings();
    ExpectEndWithinSecondsOfSigterm();
}

// The operator quits (Alt+X), the save fails and its box waits for him; he has gone, and the session ends.
TEST_F(SignalExit, TheBoxOfAFailedSaveDoesNotHoldTheEndBySignal) {
    StartWithReadOnlySettings();
    const std::string pid = std::to_string(m_run.pid());
    ASSERT_TRUE(PumpUntil([&] {
        const unsigned long long active = ActiveWindow();
        return active && Output({"/usr/bin/xdotool", "getwindowpid", std::to_string(active)}) == pid + "\n";
    })) << "the main window never got the focus";
    Output({"/usr/bin/xdotool", "key", "--clearmodifiers", "alt+x"});
    ASSERT_TRUE(m_run.WaitForTrace(m_dir->file("comms.txt"), "settings not saved", 30000))
        << Tail(m_dir->read("comms.txt"), 2000);
    Pump(1000);  // the box is up
    ASSERT_FALSE(m_run.Ended()) << "the box holds the operator's close";
    ExpectEndWithinSecondsOfSigterm();
}

}  // namespace
