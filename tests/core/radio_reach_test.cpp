// What the operator's frequencies and the main window's radio test reach on the radio's own wire, with the
// radio simulated on a pseudo-terminal and driven through the whole program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_win.h"
#include "panel/swl_panel.h"
#include "peers/pty_line.h"
#include "peers/pty_radio.h"
#include "peers/pty_rx340.h"
#include "peers/tentec_radio.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/input_sim.h"
#include "platform/winuser.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "support/peer_clock.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"
#include "support/ui_script.h"

namespace {

class Rx400Reach : public PeerClockTest<MainWindowTest> {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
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
TEST_F(Rx400Reach, AFrequencyTypedAboveTheShortWavesIsTunedUpTo3000MHz) {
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

class RadioTestDialog : public RecordRadioTest<peers::PtyTenTec> {};

// Radio > Radio Test...: the dialog's buttons put their queries on the radio's wire, each once and in the
// order pressed.
TEST_F(RadioTestDialog, ItsButtonsSendTheirQueriesToTheRadio) {
    OpenRadio("METER CYCLE=600000\n");
    Run(1500);
    const size_t seen = radio.core().Commands().size();
    testsupport::DialogScript script([](CDialog& d) {
        for (int id : {3210, 3211, 3213, 3214}) d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        d.EndDialog(IDCANCEL);
    });
    g_mainwin->SendMessage(WM_COMMAND, kRadioTestCommand, 0);
    Run(200);
    std::vector<std::string> queries;
    const auto& all = radio.core().Commands();
    for (size_t i = seen; i < all.size(); ++i) {
        const std::string c = ShowBytes(all[i]);
        if (c == "?R<13>" || c == "?F<13>" || c == "?!<13>" || c == "?X<13>") queries.push_back(c);
    }
    EXPECT_EQ(queries, (std::vector<std::string>{"?R<13>", "?F<13>", "?!<13>", "?X<13>"}));
}

// "Ten-Tec File Interface" decides whether the state goes out in "talvane.out": with it on, a turn of the
// radio's knob shows in the file; with it off no such file is ever written.
class StateFileOption : public RadioRoadTest, public ::testing::WithParamInterface<bool> {
  protected:
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_P(StateFileOption, TheStateFileIsWrittenOnlyWithItsOptionOn) {
    const bool on = GetParam();
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21, std::string("Ten-Tec File Interface=") + (on ? "1" : "0") + "\n");  // TS-590S
    ASSERT_TRUE(RunUntil([] { return testsupport::ReadoutDigits() == "14200000"; }));
    radio.TurnKnob(1000);
    ASSERT_TRUE(RunUntil([] { return testsupport::ReadoutDigits() == "14201000"; }));
    Run(2500);
    platform::FlushStateFiles();
    if (on) {
        ASSERT_TRUE(dir.exists("talvane.out"));
        EXPECT_EQ(dir.read("talvane.out").substr(0, 11), "14.201000\r\n");
    } else {
        EXPECT_FALSE(dir.exists("talvane.out"));
    }
}

INSTANTIATE_TEST_SUITE_P(Option, StateFileOption, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "On" : "Off");
                         });

}  // namespace
