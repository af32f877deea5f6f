// The K3 Dual's antenna taps through the whole program, from the sub receiver's antenna button: the first
// hold of the sequence is left out once when the radio's status byte asked for that, on both sides of that bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

struct TapCase {
    const char* name;
    unsigned char first;  // the first status byte of the radio's "IC" report; 0: no report has come yet
    std::vector<std::string> taps;
};

class K3Taps : public RadioRoadTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(K3Taps, FollowTheStatusBit) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 10);  // the K3 Dual
    Run(600);
    ASSERT_EQ(g_k2, 110);
    const char f = static_cast<char>(GetParam().first);
    const char z = static_cast<char>(0x80);
    if (f) {
        radio.Inject(std::string("IC") + f + z + z + z + z + ";");
        Run(100);
    }
    Forget();
    CBiStateButton* smain = g_swlpanel->Button(5115);
    ASSERT_NE(smain, nullptr);
    testsupport::ClickFace(smain);  // "S Main": the sub receiver's antenna
    Run(400);
    EXPECT_EQ(smain->GetWindowTextString(), "S Aux");
    std::vector<std::string> taps;
    for (const std::string& c : Fresh())
        if (c.rfind("SW", 0) == 0) taps.push_back(c);
    EXPECT_EQ(taps, GetParam().taps);
    // The taps go once: the next change at the panel sends its own command and no taps.
    testsupport::ClickFace(g_swlpanel->Button(IDC_LSB));
    Run(400);
    bool lsb = false;
    for (const std::string& c : Fresh()) {
        EXPECT_NE(c.rfind("SW", 0), 0u) << c;
        lsb = lsb || c == "MD1;";
    }
    EXPECT_TRUE(lsb);
}

INSTANTIATE_TEST_SUITE_P(StatusBitSix, K3Taps,
                         ::testing::Values(TapCase{"Set", 0xC0, {"SWT26;", "SWH11;"}},
                                           TapCase{"Clear", 0x80, {"SWH11;", "SWT26;", "SWH11;"}},
                                           TapCase{"OtherBitsOnly", 0xBF, {"SWH11;", "SWT26;", "SWH11;"}},
                                           TapCase{"NoReportYet", 0, {"SWH11;", "SWT26;", "SWH11;"}}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

constexpr int kCw40 = 40024;   // the CW 40 m band button
constexpr int kCw160 = 40022;  // the CW 160 m band button
constexpr int kRxAnt = 2494;  // the receive-antenna button; its right click is the transverter's receive side

// The K3's receive antenna taken by the right click of the receive-antenna button goes to the radio with the
// next band change, as one tap of its RX ANT switch; an unchanged antenna taps nothing, and no other change
// at the panel sends the tap again.
class K3AntennaTap : public RadioRoadTest {
  protected:
    // The RX ANT switch taps the radio gets for a click on a control of the panel.
    std::vector<std::string> TapsAfter(int id, bool right = false) {
        Forget();
        CWnd* wnd = g_swlpanel->Control(id);
        EXPECT_NE(wnd, nullptr) << id;
        if (!wnd) return {};
        if (right)
            testsupport::RightClickFace(wnd);
        else
            testsupport::ClickFace(wnd);
        Run(800);
        std::vector<std::string> taps;
        for (const std::string& c : Fresh())
            if (c == "SWT25;") taps.push_back(c);
        return taps;
    }
};

TEST_F(K3AntennaTap, TheReceiveAntennaTapGoesOnceWithTheNextBandChange) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9, "[PREFERENCE]\nVEXA=1\n");  // the K3; the transverter buttons shown
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(600);
    ASSERT_EQ(g_k2, 100);
    EXPECT_EQ(TapsAfter(kCw40), std::vector<std::string>{}) << "no antenna change: no tap";
    EXPECT_EQ(TapsAfter(kRxAnt, true), std::vector<std::string>{}) << "taken at the panel";
    EXPECT_EQ(TapsAfter(kCw160), std::vector<std::string>{"SWT25;"}) << "sent with the band change";
    EXPECT_EQ(TapsAfter(IDC_LSB), std::vector<std::string>{}) << "once";
    EXPECT_EQ(TapsAfter(kCw40), std::vector<std::string>{}) << "once";
}

}  // namespace
