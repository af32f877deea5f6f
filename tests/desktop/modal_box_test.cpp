// The real program on an X display, where message boxes and dialogs wait for a click, against a simulated
// radio on a pseudo-terminal: whatever box is up, the program's timers go on (the radio is polled while the
// box waits), and SIGTERM ends the program through its normal shut-down within seconds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include "peers/pty_open.h"
#include "peers/pty_radio.h"
#include "support/program_process.h"
#include "x_desktop.h"

namespace {

using namespace xdesktop;

// The last n characters: where a run stopped shows at the end of its trace.
std::string Tail(const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// How a box comes up.
enum class Opener {
    AtStart,       // shown by the start-up itself
    QuitKey,       // File > Quit's accelerator, Alt+X
    HotKeysKey,    // Alt+H: the hot-key list
    AboutFromMenu  // Help > About... through the menu bar
};

struct BoxCase {
    const char* name;
    const char* operating;  // lines of the settings file's OPERATING STATUS section
    bool readOnlySettings;  // talvane.ini marked read-only by the operator
    Opener opener;
    const char* title;  // the box's title, as the window manager shows it ("" when it is the program's name)
    const char* trace;  // a line the trace holds once the box is up ("" when the title alone tells)
    // The radio is polled while the box is up. The close stops the polls before its save (the program is
    // winding down), so a box of the save that ends the program waits without them.
    bool polled;
    // A KPA500 amplifier on a serial line as well, in standby: its status poll runs through the close, and so
    // while the close's boxes wait.
    bool amplifier = false;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// The end: at most this long after SIGTERM. The shut-down itself takes about a second (its exit step waits
// one); the margin is for a sanitizer build on a loaded machine.
constexpr int kEndMs = 3000;
constexpr int kEndMarginMs = 3 * kEndMs;

class ModalBox : public XDesktopTest, public ::testing::WithParamInterface<BoxCase> {
  protected:
    bool Alive() { return !m_run.Ended(); }

    // Waits, pumping nothing of ours, until done holds or the program has ended.
    bool WaitFor(const std::function<bool()>& done, int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (!Alive()) return false;
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }

    bool TraceHas(const std::string& text) {
        return m_dir->read("comms.txt").find(text) != std::string::npos;
    }

    // The program's windows with this title (a whole-title match).
    std::string WindowsTitled(const std::string& title) {
        return Output({"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(m_run.pid()),
                       "--name", "^" + title + "$"});
    }

    // The main window has the keyboard focus once the program is up.
    bool MainWindowActive() {
        const std::string pid = std::to_string(m_run.pid());
        return WaitFor(
            [&] {
                const unsigned long long active = ActiveWindow();
                return active &&
                       Output({"/usr/bin/xdotool", "getwindowpid", std::to_string(active)}) == pid + "\n";
            },
            30000);
    }

    void Key(const char* keys) { Output({"/usr/bin/xdotool", "key", "--clearmodifiers", keys}); }

    void Open(const BoxCase& c) {
        if (c.opener != Opener::AtStart) {
            ASSERT_TRUE(WaitFor([&] { return TraceHas("OnTimer called 206"); }, 75000))
                << "no one-second tick; the trace ends:\n"
                << Tail(m_dir->read("comms.txt"), 3000);
            ASSERT_TRUE(MainWindowActive()) << "the main window never got the focus";
            if (m_amp >= 0) {
                // The amplifier, switched on, reports standby; from then on the program polls its status.
                peers::WriteAll(m_amp, "^OS0;");
                ASSERT_TRUE(WaitFor([&] { return AmpPolls() > 0; }, 30000))
                    << "the amplifier was never polled";
            }
        }
        switch (c.opener) {
            case Opener::AtStart:
                break;
            case Opener::QuitKey:
                Key("alt+x");
                break;
            case Opener::HotKeysKey:
                Key("alt+h");
                break;
            case Opener::AboutFromMenu: {
                // The menu bar's first entry (File) sits at the top left of the window; the arrow keys walk
                // to the last menu (Help), whose "&About..." the letter chooses.
                const unsigned long long main = ActiveWindow();
                Output({"/usr/bin/xdotool", "mousemove", "--window", std::to_string(main), "12", "8", "click",
                        "1"});
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                Key("Right");
                Key("Right");
                Key("Right");
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                Key("a");
                break;
            }
        }
        const std::string title = *c.title ? c.title : "Vexa Radio Control Panel";
        if (*c.trace) {
            ASSERT_TRUE(WaitFor([&] { return TraceHas(c.trace); }, 60000))
                << "\"" << c.trace << "\" never came; the trace ends:\n"
                << Tail(m_dir->read("comms.txt"), 3000);
        }
        ASSERT_TRUE(WaitFor([&] { return !WindowsTitled(title).empty(); }, 60000))
            << "no window \"" << title << "\" came up; the trace ends:\n"
            << Tail(m_dir->read("comms.txt"), 3000);
        m_boxtitle = title;
    }

    ~ModalBox() override {
        if (m_amp >= 0) ::close(m_amp);
    }

    // The amplifier's status polls ("^WS;") received so far.
    size_t AmpPolls() {
        char buf[512];
        ssize_t n;
        while (m_amp >= 0 && (n = ::read(m_amp, buf, sizeof buf)) > 0)
            m_amptext.append(buf, static_cast<size_t>(n));
        size_t count = 0;
        for (size_t at = m_amptext.find("^WS;"); at != std::string::npos; at = m_amptext.find("^WS;", at + 1))
            ++count;
        return count;
    }

    int m_amp = -1;
    std::string m_amptext;
    std::string m_program;
    std::string m_boxtitle;
    testsupport::ProgramProcess m_run;
};

TEST_P(ModalBox, TimersGoOnAndSigtermEndsTheProgramThroughItsShutdown) {
    const BoxCase& c = GetParam();
    m_program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(m_program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio.Start();
    const std::string link = m_dir->file("radio-port");
    ASSERT_EQ(::symlink(radio.path().c_str(), link.c_str()), 0);
    std::string ampPath;
    m_amp = c.amplifier ? peers::OpenRawPtyMaster(&ampPath) : -1;
    if (c.amplifier) {
        ASSERT_GE(m_amp, 0);
    }
    const std::string settings = std::string("[OPERATING STATUS]\nKENWOOD=21\n") + c.operating +
                                 "[INTERFACE]\nCOMPORT=" + link + "\n" +
                                 (c.amplifier ? "KPA500 COMPORT=" + ampPath + "\n" : std::string());
    m_dir->write("talvane.ini", settings);
    if (c.readOnlySettings) {
        ASSERT_EQ(::chmod(m_dir->file("talvane.ini").c_str(), 0444), 0);
    }
    ASSERT_TRUE(m_run.Start(m_program, false, m_dir->file("stderr.txt")));

    Open(c);
    if (HasFatalFailure()) return;

    // The box waits; the program's timers do not.
    const size_t before = radio.ReceivedCount();
    const size_t ampBefore = AmpPolls();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_FALSE(WindowsTitled(m_boxtitle).empty()) << "the box is still up";
    if (c.polled) {
        EXPECT_GT(radio.ReceivedCount(), before + 2) << "the radio is polled while the box waits; it got "
                                                     << radio.ReceivedCount() - before << " commands in 2 s";
    }
    if (c.amplifier) {
        // Every 400 ms.
        EXPECT_GE(AmpPolls(), ampBefore + 3) << "the amplifier is polled while the box waits";
    }

    const auto sent = std::chrono::steady_clock::now();
    const bool ended = m_run.Terminate(4 * kEndMarginMs);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent)
            .count();
    ::chmod(m_dir->file("talvane.ini").c_str(), 0644);
    std::printf("[ %s ] ended %lld ms after SIGTERM\n", c.name, static_cast<long long>(ms));
    RecordProperty("EndMs", static_cast<int>(ms));
    ASSERT_TRUE(ended) << "still running " << 4 * kEndMarginMs << " ms after SIGTERM; the trace ends:\n"
                       << Tail(m_dir->read("comms.txt"), 3000);
    EXPECT_LE(ms, kEndMarginMs) << "SIGTERM must end the program within " << kEndMs << " ms (with margin)";
    ASSERT_TRUE(WIFEXITED(m_run.status()));
    EXPECT_EQ(WEXITSTATUS(m_run.status()), 0);
    EXPECT_TRUE(TraceHas("closing log file")) << "the normal shut-down ran; the trace ends:\n"
                                              << Tail(m_dir->read("comms.txt"), 3000);
    // What could be saved was saved.
    if (!c.readOnlySettings) {
        EXPECT_NE(m_dir->read("talvane.ini"), settings) << "the settings were saved";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ModalBox,
    ::testing::Values(
        // A control surface and a wattmeter configured but not connected: the start-up says so in a box for
        // each, one after the other, before the main loop runs.
        BoxCase{"DeviceNotFoundAtStart", "CMD MICRO=1\nLP500=1\n", false, Opener::AtStart, "No DJ Controller",
                "", true},
        // The close asks whether to mute the receiver.
        BoxCase{"QuestionAtQuit", "MUTE ALWAYS=2\n", false, Opener::QuitKey, "Exit", "", true},
        // The close's save fails on a read-only settings file.
        BoxCase{"SaveError", "", true, Opener::QuitKey, "", "settings not saved", false, true},
        // A box that only tells something.
        BoxCase{"HotKeyList", "", false, Opener::HotKeysKey, "Hot Keys", "", true},
        // A dialog.
        BoxCase{"AboutDialog", "", false, Opener::AboutFromMenu, "About Vexa Radio Control Panel", "", true}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
