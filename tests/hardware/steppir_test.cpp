// The SteppIR controller on a pseudo-terminal, told the frequency by the one-second tick in its own form
// and in the Kenwood form.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "peers/pty_line.h"
#include "peers/pty_logger.h"
#include "platform/serial.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

namespace {

// Opens the main window with the antenna's pseudo-terminal as the SteppIR port. The window's own
// one-second timer is killed, so a test sets the frequency, calls Tick, and reads just what that
// one tick wrote.
class Steppir : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Open());
        g_steppir = 1;
        // The port name goes in before OpenSteppirPort, which takes no argument and so has to find
        // the path in the table.
        g_portname[PORT_STEPPIR] = antenna.path();
        OpenSteppirPort();
        ASSERT_TRUE(SerialIsOpen(SteppiridCommDev));
        g_mainwin->KillTimer(TIMER_ONE_SECOND);
    }
    void TearDown() override {
        // The port is closed while the pseudo-terminal still exists; the antenna member is
        // destroyed only after TearDown has returned.
        CloseSteppirPort();
        MainWindowTest::TearDown();
    }
    // SendMessage returns after the timer message has been handled, so the tick's output can be
    // collected right away. An empty string means that the tick wrote nothing.
    std::string Tick() {
        g_mainwin->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
        return antenna.Take(50);
    }
    peers::PtyLogger antenna;
};

// The controller's port is opened with RTS and DTR off.
TEST_F(Steppir, ThePortHoldsRtsAndDtrOff) {
    const peers::ModemLines lines = peers::ProgramLines(antenna.path());
    ASSERT_TRUE(lines.open);
    EXPECT_FALSE(lines.rts);
    EXPECT_FALSE(lines.dtr);
}

TEST_F(Steppir, OwnFormInsideItsLimitsOnly) {
    g_steppirkenwood = 0;
    g_steppirlowlimit = 1.8;
    g_steppirhighlimit = 54.0;
    radio_freq = 14.2;
    // The frequency goes out in whole hertz: 14.2 MHz becomes 14200000, between "@AF" and a
    // carriage return.
    EXPECT_EQ(Tick(), "@AF14200000\r");
    radio_freq = 1.7;
    EXPECT_EQ(Tick(), "") << "below the SteppIR's low limit";
}

TEST_F(Steppir, KenwoodFormSendsTheFrequencyAndAnIfRecord) {
    g_steppirkenwood = 1;
    radio_freq = 7.1;
    const std::string got = Tick();
    // The FA command has 2 letters, 11 digits and a semicolon, 14 characters; the IF record after
    // it has 38, its last at index 37.
    ASSERT_EQ(got.size(), 14u + 38u) << got;
    EXPECT_EQ(got.substr(0, 14), "FA00007100000;");
    const std::string rec = got.substr(14);
    EXPECT_EQ(rec.substr(0, 13), "IF00007100000");
    EXPECT_EQ(rec.substr(13, 6), "     +");
    EXPECT_EQ(rec.substr(35), "1 ;");
    EXPECT_EQ(rec[28], '0') << "not transmitting";
}

TEST_F(Steppir, NothingAboveThirtyMegahertzWithoutSixMetres) {
    g_steppirkenwood = 0;
    g_k2 = 0;
    g_omni7 = 0;
    radio_freq = 50.1;
    EXPECT_EQ(Tick(), "");
    // These limits put 30.0 well inside the antenna's range, so the last check turns on the 30 MHz
    // boundary alone.
    g_steppirlowlimit = 1.8;
    g_steppirhighlimit = 54.0;
    radio_freq = 30.0;
    EXPECT_EQ(Tick(), "@AF30000000\r") << "30 MHz itself is not above the limit";
}

// The controller's port takes "STEPPIR BAUD" from the settings file; a stored 0 means the default 57600.
class SteppirStart : public MainWindowTest {};

TEST_F(SteppirStart, ThePortRunsAtTheStoredBaudOrTheDefault) {
    const struct {
        const char* stored;
        speed_t speed;
    } rows[] = {{"9600", B9600}, {"0", B57600}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        peers::PtyLogger antenna;
        ASSERT_TRUE(antenna.ok());
        // The second row finds the window of the first still open; it has to go before Open starts
        // the program again.
        if (g_mainwin) {
            g_mainwin->DestroyPanels();
            g_mainwin->DestroyWindow();
        }
        ASSERT_TRUE(Open(std::string("[OPERATING STATUS]\nSTEPPIR=1\n[INTERFACE]\nSTEPPIR COMPORT=") +
                         antenna.path() + "\nSTEPPIR BAUD=" + r.stored + "\n"));
        ASSERT_TRUE(peers::ProgramLines(antenna.path()).open);
        // Line speed belongs to the terminal and not to a descriptor, so a second open of the same
        // path reads the speed the program has set. O_NOCTTY keeps the terminal from becoming the
        // test's controlling one.
        const int fd = ::open(antenna.path().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        termios t{};
        ASSERT_EQ(::tcgetattr(fd, &t), 0);
        ::close(fd);
        EXPECT_EQ(::cfgetospeed(&t), r.speed);
        CloseSteppirPort();
    }
}

}  // namespace
