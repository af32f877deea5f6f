// What the main window's radio test and its state-file option reach on the radio's own wire, with the
// radio simulated on a pseudo-terminal and driven through the whole program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_win.h"
#include "peers/pty_line.h"
#include "peers/pty_radio.h"
#include "peers/tentec_radio.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/input_sim.h"
#include "platform/winuser.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"
#include "support/ui_script.h"

namespace {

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
