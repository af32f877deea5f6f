// The amplifiers' ports as the main window's timers feed them: the one-second tick's band code for a KPA500
// (every band, both edges where the edge is a frequency an amateur band holds), the KPA500 poll and the
// ACOM's closing command.
#include <gtest/gtest.h>

#include <string>

#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "peers/pty_logger.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

namespace {

using AmplifierBand = MainWindowTest;

TEST_F(AmplifierBand, Kpa500GetsTheBandCodeOfEveryBand) {
    peers::PtyLogger amp;
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    PortSettingsRecord settings;
    AmpidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &settings, 38400, 0, 0, amp.path());
    ASSERT_NE(AmpidCommDev, INVALID_HANDLE_VALUE);
    g_amp_type = 2;
    g_split = 0;
    const struct {
        double mhz;
        int code;  // -1: no band command
    } rows[] = {
        {1.8, 0},    {1.999, 0},   {2.0, -1},  {3.5, 1},   {3.999, 1}, {4.0, -1},  {5.3, 2},
        {7.0, 3},    {7.3, 3},     {10.1, 4},  {10.15, 4}, {14.0, 5},  {14.35, 5}, {18.068, 6},
        {18.168, 6}, {21.0, 7},    {21.45, 7}, {24.89, 8}, {24.99, 8}, {28.0, 9},  {29.7, 9},
        {50.0, 10},  {53.999, 10}, {54.0, -1}, {1.79, -1},
    };
    for (const auto& r : rows) {
        a87onoff = 1;
        g_amp_lastkhz = 0;
        radio_freq = r.mhz;
        w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
        const std::string sent = amp.Take(30);
        const size_t at = sent.find("^BN");
        if (r.code < 0) {
            EXPECT_EQ(at, std::string::npos) << r.mhz << " MHz: " << sent;
        } else {
            EXPECT_EQ(sent.substr(0, 6), strprintf("^BN%02d;", r.code)) << r.mhz << " MHz: " << sent;
        }
    }
    SerialClose(AmpidCommDev);
    AmpidCommDev = INVALID_HANDLE_VALUE;
}

TEST_F(AmplifierBand, AmplifierTimersPutTheirCommandsOnTheirPorts) {
    peers::PtyLogger amp, acom;
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    PortSettingsRecord a, b;
    AmpidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &a, 38400, 0, 0, amp.path());
    AcomidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &b, 9600, 0, 0, acom.path());
    ASSERT_NE(AmpidCommDev, INVALID_HANDLE_VALUE);
    ASSERT_NE(AcomidCommDev, INVALID_HANDLE_VALUE);
    // 6325, every 400 ms: "^WS;" to a KPA500 that is on, nothing to one that is off.
    g_amp_type = 2;
    a87onoff = 1;
    w->SetTimer(6325, 400);
    advance(400);
    EXPECT_EQ(amp.Take(30), "^WS;");
    advance(400);
    EXPECT_EQ(amp.Take(30), "^WS;") << "it re-arms itself";
    a87onoff = 0;
    advance(400);
    EXPECT_EQ(amp.Take(30), "");
    w->KillTimer(6325);
    // 6317, once: the ACOM's closing command A, q, F, CR, and the command is no longer pending.
    g_acom_busy = 1;
    w->SetTimer(6317, 250);
    advance(250);
    EXPECT_EQ(acom.Take(30), std::string("AqF\r"));
    EXPECT_EQ(g_acom_busy, 0);
    advance(1000);
    EXPECT_EQ(acom.Take(30), "") << "a one-shot";
    SerialClose(AmpidCommDev);
    SerialClose(AcomidCommDev);
    AmpidCommDev = AcomidCommDev = INVALID_HANDLE_VALUE;
}

}  // namespace
