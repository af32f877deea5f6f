// The close chain: its order over the timers, the prompts with scripted answers, the trap's status and the
// exit program started without a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "core/programs.h"
#include "platform/app.h"
#include "platform/input_sim.h"
#include "platform/winuser.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

using CloseChain = MainWindowTest;

// Follows one close step by step. The first part runs inside SendMessage, the wake-up step within
// 1 ms from timer 646, and the exit step from timer 645 between 501 and 1001 ms. The other tests
// advance 1100 or 1200 ms to be past that last step.
TEST_F(CloseChain, RunsInOrderOverItsTimersAndEndsTheFrame) {
    CMainWin* w = Open();
    // With 1 the close neither asks nor mutes, so no prompt needs a scripted answer.
    g_mutealways = 1;
    w->SendMessage(WM_CLOSE);
    EXPECT_EQ(Count("rcnt1 0, rcnt2 0"), 1);
    EXPECT_EQ(Count("wakeup2 0"), 0) << "the wake-up step runs from its timer";
    advance(1);
    EXPECT_TRUE(InOrder({"OnTimer called 646", "SaveOper", "wakeup2 0"}));
    advance(500);
    // At 501 ms the exit step must still be waiting, with the main window alive.
    EXPECT_EQ(Count("exit 1"), 0);
    EXPECT_NE(g_mainwin, nullptr);
    advance(500);
    EXPECT_EQ(g_mainwin, nullptr) << "the exit step closes the frame";
    // Checks the order of the log lines across the whole chain: the radio port is closed after the
    // exit step begins, and the log file comes last.
    EXPECT_TRUE(InOrder({"setfocus",
                         "rcnt1 0, rcnt2 0",
                         "OnTimer called 646",
                         "wakeup2 0",
                         "OnTimer called 645",
                         "exit 1",
                         "CloseRadioPort",
                         "exit 1.1",
                         "exit 1.2",
                         "exit 1.3",
                         "exit 1.4",
                         "exit 1.5",
                         "exit 1.6",
                         "exit 1.7",
                         "exit 2",
                         "exit 3",
                         "exit 4",
                         "exit 5",
                         "exit 6",
                         "closing log file"}));
    EXPECT_EQ(Count("final exit"), 0) << "written after the log is closed";
    // The chain must also clear the global pointers to the panels, so that later code can tell
    // they are gone.
    EXPECT_EQ(g_swlpanel, nullptr);
    EXPECT_EQ(g_transops, nullptr);
}

// 0 mutes without asking, 1 leaves the audio alone, 2 asks. On 2, Yes mutes and closes, No closes
// unmuted, and Cancel stops the close.
TEST_F(CloseChain, MuteAlwaysDecidesWhetherToAskAndMute) {
    const struct {
        int mutealways;
        int answer;  // to the mute prompt; 0 = no prompt expected
        bool muted;
        bool closes;
    } cases[] = {{0, 0, true, true},
                 {1, 0, false, true},
                 {2, IDYES, true, true},
                 {2, IDNO, false, true},
                 {2, IDCANCEL, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("MUTE ALWAYS " + std::to_string(c.mutealways) + " answer " + std::to_string(c.answer));
        CMainWin* w = Open();
        g_mutealways = c.mutealways;
        // Globals outlive a round, so a mute left by the previous case has to be undone.
        g_muted = 0;
        testsupport::MessageBoxScript boxes;
        // An answer is queued only where a prompt is due; the number of boxes shown is checked in
        // both branches.
        if (c.answer) boxes.answer(c.answer);
        // The count is compared as a difference, so volume changes logged before this close do not
        // matter.
        const int volumeBefore = Count("SetRadioVolume");
        w->SendMessage(WM_CLOSE);
        if (c.answer) {
            // Asserted rather than expected, because the lines below index the first box.
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].caption, "Exit");
            EXPECT_EQ(boxes.shown()[0].text, " Mute Receiver Audio on Exit ?");
            EXPECT_EQ(boxes.shown()[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
        } else {
            EXPECT_TRUE(boxes.shown().empty());
        }
        EXPECT_EQ(g_muted, c.muted ? 1 : 0);
        EXPECT_EQ(Count("SetRadioVolume") - volumeBefore, c.muted ? 1 : 0);
        advance(1100);
        EXPECT_EQ(g_mainwin == nullptr, c.closes);
        // After Cancel the main window is still open, and the polls on timer 206 must go on.
        if (!c.closes) {
            advance(1000);
            EXPECT_GE(Count("OnTimer called 206"), 1) << "Cancel leaves the polls running";
            // The chain did not run, so this round takes the panels and the window down itself
            // before the next Open.
            g_mainwin->DestroyPanels();
            g_mainwin->DestroyWindow();
        }
        // Keeps this round's prompt from being counted in the next one.
        platform::ClearMessageBoxLog();
    }
}

TEST_F(CloseChain, ModifiedMemoryFileIsOfferedForSaving) {
    const struct {
        int answer;
        bool saved;
        bool closes;
    } cases[] = {{IDYES, true, true}, {IDNO, false, true}, {IDCANCEL, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        CMainWin* w = Open();
        // Rules out the mute prompt, so the single box expected below is the one about the memory
        // file.
        g_mutealways = 1;
        g_memory_modified = 1;
        g_memory_file_name = "stations.rmy";
        testsupport::MessageBoxScript boxes;
        boxes.answer(c.answer);
        // The Yes round writes this file; without the removal, the No and Cancel rounds would find
        // it and look as if they had saved.
        std::remove(dir.file("stations.rmy").c_str());
        w->SendMessage(WM_CLOSE);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "stations.rmy \n has been modified ... Accept Changes?");
        EXPECT_EQ(boxes.shown()[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
        // Checked before time advances: the file is written while WM_CLOSE is handled, not by a
        // later timer step.
        EXPECT_EQ(dir.exists("stations.rmy"), c.saved) << "Yes writes the memory file";
        advance(1100);
        EXPECT_EQ(g_mainwin == nullptr, c.closes);
        // Cancel leaves the window open, so it is taken down by hand as the next round opens a new
        // one.
        if (!c.closes) {
            g_mainwin->DestroyPanels();
            g_mainwin->DestroyWindow();
        }
        platform::ClearMessageBoxLog();
    }
}

// With g_jupstart set, the first WM_CLOSE does not begin the normal chain. It switches g_tentec to
// 2 and waits 3500 ms for timer 642, which sends mode, filter and frequencies; the normal chain
// follows from there.
TEST_F(CloseChain, RestorePassSendsTheStateBeforeTheRealClose) {
    CMainWin* w = Open();
    g_jupstart = 1;
    g_mutealways = 1;
    w->SendMessage(WM_CLOSE);
    EXPECT_EQ(Count("rcnt1 0, rcnt2 0"), 0);
    EXPECT_EQ(g_tentec, 2);
    // One millisecond short of the delay nothing may have been sent; the next advance(1) reaches
    // 3500 ms.
    advance(3499);
    EXPECT_EQ(Count("SetMode 2"), 0);
    advance(1);
    // The Ten-Tec mode command goes twice, 20 ms apart; the port is closed only after.
    EXPECT_EQ(Count("CloseRadioPort"), 0);
    advance(20);
    EXPECT_TRUE(InOrder({"OnTimer called 642", "SetMode 2", "SetFilter",
                         "setradiof VFO A 00015000000, VFO B 00015000000, pbtstat 0, pbtfreq 0",
                         "SetVFOB start", "CloseRadioPort", "rcnt1 0, rcnt2 0"}));
    // The temporary radio choice is taken back by the time the real close is under way.
    EXPECT_EQ(g_tentec, 0);
    // The real close has its own timers, so it needs about another second after the restore pass.
    advance(1100);
    EXPECT_EQ(g_mainwin, nullptr);
}

// The trap only starts the close and returns; the window goes when the timers have run, and the
// failure is left in the application's exit code.
TEST_F(CloseChain, TrapEndsThroughTheCloseWithAFailureStatus) {
    Open();
    g_mutealways = 1;
    ASSERT_NE(AfxGetApp(), nullptr);
    // Cleared first, so that a nonzero value at the end can only have been set after this point.
    AfxGetApp()->m_exitCode = 0;
    TrapDeadRadio();
    EXPECT_NE(g_mainwin, nullptr) << "not at once";
    advance(1200);
    EXPECT_EQ(g_mainwin, nullptr);
    EXPECT_TRUE(InOrder({"Trap dead radio", "SaveOper", "exit 1", "closing log file"}));
    EXPECT_NE(AfxGetApp()->m_exitCode, 0);
}

namespace {
// Generous: the file comes from another process, which a loaded machine starts late.
bool WaitForFile(const std::string& path) {
    // 3000 tries of 10 ms give about 30 seconds of real time before the wait is given up.
    for (int i = 0; i < 3000; ++i) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
}  // namespace

// The command line is split at spaces into the program and three words: "ran;touch", "$(id)" and
// "other". Each must appear as a file of exactly that name. A shell would instead have made a file
// "ran" and run a second command.
TEST_F(CloseChain, ExitProgramStartsByPathWithoutAShell) {
    // The files are looked for in this folder, so it has to exist before the program is started
    // there.
    std::filesystem::create_directory(dir.file("exitdir"));
    CMainWin* w = Open();
    g_mutealways = 1;
    g_autoprogramexit = "/usr/bin/touch ran;touch $(id) other";
    g_autoprogramexitfolder = dir.file("exitdir");
    w->SendMessage(WM_CLOSE);
    advance(1100);
    ASSERT_EQ(g_mainwin, nullptr);
    // touch handles its arguments from left to right, so once the last one, "other", exists, the
    // earlier files are there too and can be checked without waiting.
    ASSERT_TRUE(WaitForFile(dir.file("exitdir/other")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("exitdir/ran;touch")))
        << "the words reach the program as they are";
    EXPECT_TRUE(std::filesystem::exists(dir.file("exitdir/$(id)")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("exitdir/ran")));
}

// A blank command gives an empty vector. A relative program name is joined to the folder and its
// ".." resolved, so "../bin/x" in /opt/a becomes /opt/bin/x, while an absolute one ignores the
// folder.
TEST(Programs, ArgumentVectorIsAbsolute) {
    EXPECT_TRUE(ProgramArgv("   ", "/opt").empty());
    EXPECT_EQ(ProgramArgv("logger.sh -q", "/opt/station"),
              (std::vector<std::string>{"/opt/station/logger.sh", "-q"}));
    EXPECT_EQ(ProgramArgv("/usr/bin/true", "/opt"), (std::vector<std::string>{"/usr/bin/true"}));
    EXPECT_EQ(ProgramArgv("../bin/x", "/opt/a"), (std::vector<std::string>{"/opt/bin/x"}));
    // Without a folder the full path is not fixed by the arguments, so only its leading slash is
    // checked.
    const auto rel = ProgramArgv("x", "");
    ASSERT_EQ(rel.size(), 1u);
    EXPECT_EQ(rel[0].front(), '/');
}

// The voice recorder shown or hidden from its menu command is saved so at the close, and comes back so at
// the next start.
class VoiceRecorderAtClose : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VoiceRecorderAtClose, IsSavedAsTheOperatorLeftIt) {
    const bool shownAtStart = GetParam();
    CMainWin* w = Open(std::string("[OPERATING STATUS]\nSSB VISIBLE=") + (shownAtStart ? "1" : "0") + "\n");
    ASSERT_NE(g_ssbpanel, nullptr);
    ASSERT_EQ(g_ssbpanel->IsWindowVisible(), shownAtStart);
    // The first press may only bring it to the front.
    for (int press = 0; press < 2 && g_ssbpanel->IsWindowVisible() == shownAtStart; ++press)
        w->SendMessage(WM_COMMAND, 40051, 0);
    // Without a real change of visibility, the saved value below would prove nothing.
    ASSERT_NE(g_ssbpanel->IsWindowVisible(), shownAtStart);
    w->SendMessage(WM_CLOSE);
    advance(1200);
    ASSERT_EQ(g_mainwin, nullptr);
    // The opposite of the start value is expected. The newline belongs to the match, so "1" cannot
    // be found as the beginning of a longer number.
    const std::string saved = std::string("SSB VISIBLE=") + (shownAtStart ? "0" : "1") + "\n";
    EXPECT_NE(dir.read("talvane.ini").find(saved), std::string::npos) << dir.read("talvane.ini");
}

// Closed on its own (the close a window manager sends), the shown voice recorder is saved hidden too.
TEST_F(CloseChain, AVoiceRecorderClosedOnItsOwnIsSavedHidden) {
    CMainWin* w = Open("[OPERATING STATUS]\nSSB VISIBLE=1\n");
    ASSERT_NE(g_ssbpanel, nullptr);
    ASSERT_TRUE(g_ssbpanel->IsWindowVisible());
    // Sent to the panel, not to the main window. The panel has to hide and not be destroyed, since
    // g_ssbpanel is used again right after and must be saved at the real close.
    g_ssbpanel->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_FALSE(g_ssbpanel->IsWindowVisible());
    w->SendMessage(WM_CLOSE);
    advance(1200);
    ASSERT_EQ(g_mainwin, nullptr);
    EXPECT_NE(dir.read("talvane.ini").find("SSB VISIBLE=0\n"), std::string::npos);
}

// Bool() yields false and true, named Hidden and Shown after the state at the start.
INSTANTIATE_TEST_SUITE_P(Start, VoiceRecorderAtClose, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Shown" : "Hidden"; });

// The WaveNode and amplifier windows keep one shown value: their Alt key toggles what the start read, and the
// close saves what the key left, so a window shown at start hides with one press and stays as left.
struct FloatingWindowCase {
    const char* name;
    const char* station;  // what makes the window available
    UINT key;
    const char* savedKey;
    // Address of a global window object, not owned by the case. Its window handle exists only
    // after Open, which is why the test asks GetSafeHwnd first.
    CWnd* wnd;
};
// Lets a failing test print the case by name instead of as raw bytes.
void PrintTo(const FloatingWindowCase& c, std::ostream* os) { *os << c.name; }

class FloatingWindowAtClose : public MainWindowTest,
                              public ::testing::WithParamInterface<std::tuple<FloatingWindowCase, bool>> {};

TEST_P(FloatingWindowAtClose, OneKeyPressTogglesItAndTheCloseSavesIt) {
    const auto& [c, shownAtStart] = GetParam();
    CMainWin* w = Open(std::string("[OPERATING STATUS]\n") + c.station + "\n" + c.savedKey + "=" +
                       (shownAtStart ? "1" : "0") + "\n");
    ASSERT_TRUE(c.wnd->GetSafeHwnd());
    ASSERT_EQ(c.wnd->IsWindowVisible(), shownAtStart);
    // Focus goes to the main window and pending events are run before the key is simulated with no
    // target given; the second run of events delivers it.
    w->SetFocus();
    platform::ProcessToolkitEvents();
    platform::SimulateKey(nullptr, c.key, FALT);
    platform::ProcessToolkitEvents();
    // One press must be enough here, unlike the voice recorder, which may need two.
    ASSERT_NE(c.wnd->IsWindowVisible(), shownAtStart) << "one press";
    w->SendMessage(WM_CLOSE);
    advance(1200);
    ASSERT_EQ(g_mainwin, nullptr);
    const std::string saved = std::string(c.savedKey) + "=" + (shownAtStart ? "0" : "1") + "\n";
    EXPECT_NE(dir.read("talvane.ini").find(saved), std::string::npos) << dir.read("talvane.ini");
}

INSTANTIATE_TEST_SUITE_P(
    Start, FloatingWindowAtClose,
    ::testing::Combine(::testing::Values(FloatingWindowCase{"WaveNode", "WAVENODE=1", 'Z', "WAVE VISIBLE", &g_wavepanel},
                                         FloatingWindowCase{"Amplifier", "USING PGXL AMP=1", 'J', "AMP VISIBLE",
                                                            &g_amppanel}),
                       ::testing::Bool()),
    [](const auto& i) {
        // Two windows times two start states give four tests, such as WaveNodeShown and
        // AmplifierHidden.
        return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) ? "Shown" : "Hidden");
    });
