// The serial poll sleeps while no port is open and reads the radio every "READ TIMER" ms once its port
// opens, through the real serial code: a radio whose adaptor is plugged in after the start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "core/tick_state.h"
#include "platform/dispatch.h"
#include "platform/serial.h"
#include "support/radio_fixture.h"

namespace {

class SerialPollWake : public RadioRoadTest {
  protected:
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_F(SerialPollWake, SleepsWhileTheRadioPortIsAbsentAndReadsEveryReadTimerOnceItOpens) {
    ASSERT_TRUE(radio.ok());
    // The TS-590's port is named but its adaptor is not plugged in yet: the start opens nothing.
    const std::string link = dir.file("radio-port");
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + link + "\n");
    Run(500);
    ASSERT_EQ(RadioidCommDev, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(platform::IsWindowTimerRunning(g_mainwin, TIMER_SERIAL_POLL)) << "no port open, no poll";

    // Plugged in: the wake watchdog takes the port, and the radio's answers are read.
    ASSERT_EQ(::symlink(radio.path().c_str(), link.c_str()), 0);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    EXPECT_TRUE(platform::IsWindowTimerRunning(g_mainwin, TIMER_SERIAL_POLL));
    ASSERT_TRUE(RunUntil([] { return g_tuning == 0 && g_tuning2 == 0; }));
    Run(200);

    // One read of the port every 10 ms ("READ TIMER").
    const int reads = Count("end oncomm");
    Run(100);
    EXPECT_EQ(Count("end oncomm") - reads, 10);

    // A report the radio sends unasked reaches the readout at the next tick: within one period.
    const long long hz = Hz(radio_freq) + 1000;  // in the band shown: no band change
    char report[32];
    std::snprintf(report, sizeof report, "FA%011lld;", hz);
    radio.SetFrequencyA(hz);
    radio.Inject(report);
    // The terminal layer hands the bytes over in its own time; the program's time starts once they wait.
    for (int i = 0; i < 1000 && SerialBytesWaiting(RadioidCommDev) < 14; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(SerialBytesWaiting(RadioidCommDev), 14);
    advance(10);
    EXPECT_EQ(Hz(radio_freq), hz);
}

}  // namespace
