// An RX-400 as the only radio, on a pseudo-terminal driven by the whole program: it is reached through the
// second receiver's port alone and woken as an RX-400, never as the Talvane the primary port would wake.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "panel/swl_panel.h"
#include "peers/pty_line.h"
#include "peers/pty_rx340.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "support/peer_clock.h"
#include "support/ui_script.h"

namespace {

class Rx400Only : public PeerClockTest<MainWindowTest> {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
        platform::ClearMessageBoxLog();
        rx.SetRx400(true);
    }
    void Settle() override {
        peers::AwaitToDevice(rx.path(), 1000);
        rx.Pump();
        peers::AwaitToProgram(rx.path(), 1000);
    }
    peers::PtyRx340 rx;
};

// The RX-400 receives far above the transceivers' ranges: a frequency typed into VFO A's readout reaches it
// up to 3000 MHz, and one above that is refused.
TEST_F(Rx400Only, AFrequencyTypedAboveTheShortWavesIsTunedUpTo3000MHz) {
    ASSERT_TRUE(rx.ok());
    Open("[OPERATING STATUS]\nRX400 ONLY=1\nMETER CYCLE=400\n[INTERFACE]\nCOMPORT=" + rx.path() + "\n");
    Run(1000);
    ASSERT_NE(g_swlpanel, nullptr);
    const struct {
        const char* typed;
        const char* sent;  // "" when nothing is sent
    } rows[] = {{"433.5", "*F10433500000"}, {"2999.9", "*F12999900000"}, {"3000.5", ""}};
    for (const auto& r : rows) {
        const size_t before = rx.CommandsStartingWith("*F1").size();
        for (const char* c = r.typed; *c; ++c)
            platform::SimulateKey(&g_swlpanel->m_DigitsA[3], *c == '.' ? UINT(VK_OEM_PERIOD) : UINT(*c));
        platform::SimulateKey(&g_swlpanel->m_DigitsA[3], VK_RETURN);
        Run(1000);
        const auto all = rx.CommandsStartingWith("*F1");
        const std::vector<std::string> fresh(all.begin() + static_cast<long>(before), all.end());
        if (*r.sent) {
            ASSERT_FALSE(fresh.empty()) << r.typed;
            EXPECT_EQ(fresh.back(), r.sent) << r.typed;
        } else {
            EXPECT_TRUE(fresh.empty()) << r.typed << ": " << (fresh.empty() ? "" : fresh.back());
        }
    }
}

TEST_F(Rx400Only, IsWokenAsAnRx400AndNothingElse) {
    ASSERT_TRUE(rx.ok());
    Open("[OPERATING STATUS]\nRX400 ONLY=1\nMETER CYCLE=400\n[INTERFACE]\nCOMPORT=" + rx.path() + "\n");
    Run(1000);
    const auto& c = rx.Commands();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.front(), "?I4") << "its own wake-up comes first";
    for (const char* talvane : {"XX", "P1", "?V"})
        EXPECT_TRUE(rx.CommandsStartingWith(talvane).empty()) << talvane << ": the Talvane's wake-up";
    EXPECT_TRUE(rx.CommandsStartingWith("M0").empty()) << "the Talvane's mode record";
    EXPECT_FALSE(rx.CommandsStartingWith("*A3U").empty()) << "its audio is switched on";
    EXPECT_TRUE(platform::MessageBoxLog().empty()) << "no port is opened twice";
}

// A receiver that restarts announces it with a long record led by 0xFE; the program sets it up again, filter
// included, as at the start.
TEST_F(Rx400Only, ARestartedReceiverIsGivenItsFilterAgain) {
    ASSERT_TRUE(rx.ok());
    Open("[OPERATING STATUS]\nRX400 ONLY=1\nMETER CYCLE=400\n[INTERFACE]\nCOMPORT=" + rx.path() + "\n");
    Run(1000);
    const auto before = rx.CommandsStartingWith("*C3");
    ASSERT_FALSE(before.empty()) << "the filter went out at the start";
    const size_t seen = rx.Commands().size();
    rx.Inject(std::string(1, static_cast<char>(0xFE)) + std::string(47, '0') + "\r");
    Run(1000);
    const auto& c = rx.Commands();
    std::vector<std::string> filters;
    for (size_t i = seen; i < c.size(); ++i)
        if (c[i].rfind("*C3", 0) == 0) filters.push_back(c[i]);
    ASSERT_FALSE(filters.empty()) << "no filter after the restart";
    EXPECT_EQ(filters.front(), before.back());
}

// The memory scan on an RX-400 leaves a station whose reading stays below the squelch, 8 times the squelch
// step on the reading's own scale, after two such readings and long before the dwell ends; a station at or
// above it is kept for the dwell.
struct ScanCase {
    const char* name;
    int reading;  // the radio's "S3" reading, the same on every station
    bool leaves;  // the scan moves on within a few readings
};

class Rx400Scan : public Rx400Only, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(Rx400Scan, LeavesAStationBelowTheSquelchAndKeepsOneAtIt) {
    ASSERT_TRUE(rx.ok());
    rx.SetMeterDb(GetParam().reading);
    // Squelch step 5: 40 on the reading's scale.
    Open("[OPERATING STATUS]\nRX400 ONLY=1\nMETER CYCLE=400\nDWELL2=990\nSQL LEVEL=5\n[INTERFACE]\nCOMPORT=" +
         rx.path() + "\n");
    Run(1000);
    ASSERT_FALSE(rx.CommandsStartingWith("*S1040").empty()) << "the squelch step 5 went out";
    dir.write("scan.cdf", "First, 7.100000,AM,6000,X,Y\r\nSecond, 9.500000,AM,6000,X,Y\r\n");
    testsupport::FileDialogScript files;
    files.choose(dir.file("scan.cdf"));
    g_mainwin->SendMessage(WM_COMMAND, 557, 0);  // import the stations
    ASSERT_NE(g_swlpanel->m_ScanButton, nullptr);
    const size_t before = rx.CommandsStartingWith("*F1").size();
    testsupport::ClickFace(g_swlpanel->m_ScanButton);
    Run(3000);  // several readings, far inside the dwell of 99 s
    const auto all = rx.CommandsStartingWith("*F1");
    const std::vector<std::string> tuned(all.begin() + static_cast<long>(before), all.end());
    ASSERT_FALSE(tuned.empty());
    EXPECT_EQ(tuned.front(), "*F10007100000") << "the scan starts on the first station";
    if (GetParam().leaves) {
        ASSERT_GE(tuned.size(), 2u) << "the first station is left";
        EXPECT_EQ(tuned[1], "*F10009500000");
    } else {
        EXPECT_EQ(tuned.size(), 1u) << "the first station is kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, Rx400Scan,
                         ::testing::Values(ScanCase{"Below", 39, true}, ScanCase{"AtTheSquelch", 40, false},
                                           ScanCase{"Above", 60, false}),
                         [](const ::testing::TestParamInfo<ScanCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
