// The receiver reset confirmed in the settings window reaches an RX-340 or RX-400 on a pseudo-terminal
// through the program's real serial code on the next meter tick, and the receiver is left alone for 100
// ticks after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/tick_state.h"
#include "peers/pty_rx340.h"
#include "platform/dialog.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "widgets/bistate_button.h"

namespace {

// Drives the settings window's reset button against a simulated receiver and checks which commands
// arrive. Each test opens the program on the receiver's terminal path, presses the button with a
// scripted answer, then steps time with Run, which pumps the receiver between steps so that its
// command list grows. OpenReceiver has to come before Press, since it creates the window and
// button the press goes to.
class CpuResetRoad : public MainWindowTest {
  protected:
    void TearDown() override {
        // The button is a child of the settings window, so it goes while that parent still exists.
        reset.reset();
        MainWindowTest::TearDown();
    }
    void OpenReceiver(const std::string& only) {
        ASSERT_TRUE(rx.ok());
        Open("[OPERATING STATUS]\n" + only + "=1\nMETER CYCLE=400\n[INTERFACE]\nCOMPORT=" + rx.path() + "\n");
        Run(10, 300);
        ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
        // The "Prog AGC" page's button, as the page's maker names it.
        reset = std::make_unique<CBiStateButton>();
        reset->Create("Reset", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(280, 218, 322, 238), g_transops,
                      1508);
        g_transops->Name(reset.get(), "Reset");
    }
    void Run(int step, int ms) {
        // Settling before each advance lets the receiver handle one step's traffic before the
        // next; Run(100, 400) makes four steps, one 400 ms meter cycle.
        for (int t = 0; t < ms; t += step) {
            Settle();
            advance(static_cast<DWORD>(step));
        }
        Settle();
    }
    void Settle() {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rx.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Press(int answer) {
        // The answer is captured by value because the script outlives this call.
        platform::SetMessageBoxScript(
            [answer](const std::string&, const std::string&, UINT) { return answer; });
        g_transops->SendMessage(WM_COMMAND, MAKEWPARAM(1508, BN_CLICKED), 0);
    }
    std::size_t Count(const std::string& cmd) const {
        const auto& c = rx.Commands();
        return static_cast<std::size_t>(std::count(c.begin(), c.end(), cmd));
    }

    peers::PtyRx340 rx;
    std::unique_ptr<CBiStateButton> reset;
};

}  // namespace

TEST_F(CpuResetRoad, AnsweringNoSendsNothing) {
    OpenReceiver("RX340 ONLY");
    Press(IDNO);
    // Five meter cycles, so a reset merely delayed to a later tick would still be caught.
    Run(100, 2000);
    EXPECT_EQ(Count("$1Z"), 0u);
    EXPECT_EQ(g_cpureset, 0);
}

TEST_F(CpuResetRoad, Rx340ResetGoesOutOnceAndTheReceiverRestsFor100Ticks) {
    OpenReceiver("RX340 ONLY");
    Press(IDYES);
    EXPECT_EQ(Count("$1Z"), 0u) << "nothing leaves from the button itself";
    Run(100, 400);
    EXPECT_EQ(Count("$1Z"), 1u);
    const std::size_t after = rx.Commands().size();
    // Ninety more meter cycles stay inside the 100-tick rest.
    Run(400, 400 * 90);
    EXPECT_EQ(rx.Commands().size(), after) << "the receiver is left alone after its reset";
    EXPECT_GT(g_cpureset, 0);
    // Fifteen more bring the total since the press to about 106, past the rest's end.
    Run(400, 400 * 15);
    EXPECT_EQ(g_cpureset, 0);
    EXPECT_EQ(Count("$1Z"), 1u);
    Run(100, 2000);
    EXPECT_GT(rx.Commands().size(), after) << "polls come back after the rest";
}

TEST_F(CpuResetRoad, Rx400TakesItsOwnResetCommand) {
    rx.SetRx400(true);
    OpenReceiver("RX400 ONLY");
    ASSERT_EQ(g_rx340, 2);
    Press(IDYES);
    Run(100, 400);
    EXPECT_EQ(Count("*C9"), 1u);
    EXPECT_EQ(Count("$1Z"), 0u);
}
