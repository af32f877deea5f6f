// A program that takes the radio's state at start holds no AF volume of its own until the radio reports one
// or the operator sets one: a volume the radio reports is taken, never answered with the program's default,
// and a volume the program sends back is the radio's own number, which its steps cannot all reproduce.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_win.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

using Family = peers::PtyRadio::Family;

class ReportedVolume : public RadioRoadTest {
  protected:
    // The AF-gain settings the radio was sent, of the main receiver or the sub's; queries only ask.
    std::vector<std::string> VolumesSent(bool sub) {
        std::vector<std::string> out;
        for (const auto& c : Only(radio_->Received(), "AG")) {
            const bool subForm = c[2] == '$' || (c[2] == '1' && c.size() == 8);
            const size_t query = c[2] == '$' || c[2] == '0' || c[2] == '1' ? 4 : 3;
            if (subForm == sub && c.size() > query) out.push_back(c);
        }
        return out;
    }
    void Wake(peers::PtyRadio& radio, int kenwood, const std::string& id) {
        ASSERT_TRUE(radio.ok());
        if (!id.empty()) radio.SetId(id);
        OpenWith(radio, kenwood);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
        ASSERT_EQ(g_flexstart, 1) << "the radio's state is taken at start";
        Run(3000);
    }
    void Click(int id) {
        CWnd* wnd = g_swlpanel->Control(id);
        ASSERT_NE(wnd, nullptr) << "control " << id;
        testsupport::ClickFace(wnd);
        Run(300);
    }
    // A band key, whose frequency command holds off the radio's reports for a moment.
    void TuneByBandKey(const std::string& band) {
        for (CBiStateButton* b : g_swlpanel->m_HamBandButtons)
            if (b && b->GetWindowTextString() == band) {
                testsupport::ClickFace(b);
                Run(150);  // the panel's change has gone out; the tuning hold runs
                return;
            }
        FAIL() << "no band key " << band;
    }
};

struct MainCase {
    const char* name;
    Family family;
    int kenwood;
    const char* id;
    const char* report;  // the volume turned at the radio, as it reports it
    const char* digits;  // the radio's volume, as it holds it
    int slider;          // the panel's volume slider: the number / 4 (the KX3's x 63 / 40); the K3 group's
                         // slider is quadratic, sqrt(volume x 63)
};
void PrintTo(const MainCase& c, std::ostream* o) { *o << c.name; }

class ReportedMainVolume : public ReportedVolume, public ::testing::WithParamInterface<MainCase> {};

// The volume turned at the radio is taken, and muting and unmuting on the panel put the radio back at its
// own number.
TEST_P(ReportedMainVolume, IsTakenAndComesBackAsTheRadiosOwnNumber) {
    const MainCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    Wake(radio, c.kenwood, c.id);
    radio.FrontPanel(c.report);
    Run(3000);
    EXPECT_EQ(VolumesSent(false), std::vector<std::string>{}) << "no volume of the program's own was sent";
    EXPECT_EQ(radio.Volume(), c.digits);
    EXPECT_EQ(g_swlpanel->Slider(2360)->GetPos(), c.slider) << "the operator sees the radio's volume";

    Click(IDC_MUTE);
    ASSERT_EQ(radio.Volume(), "000") << "muted";
    Click(IDC_MUTE);
    EXPECT_EQ(radio.Volume(), c.digits) << "the radio is back where it was";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Families, ReportedMainVolume,
    ::testing::Values(
        MainCase{"Ts990", Family::Kenwood, 24, "ID024;", "AG0123;", "123", 30},
        MainCase{"Ft2000", Family::Yaesu, 16, "", "AG0123;", "123", 30},
        MainCase{"K3", Family::Elecraft, 9, "", "AG123;", "123", 43},
        MainCase{"K3Dual", Family::Elecraft, 10, "", "AG123;", "123", 43},
        MainCase{"Kx3", Family::Elecraft, 22, "", "AG040;", "040", 63}),
    [](const ::testing::TestParamInfo<MainCase>& info) { return std::string(info.param.name); });
// clang-format on

struct SameStepCase {
    const char* name;
    Family family;
    int kenwood;
    const char* id;
    const char* first;   // a volume turned at the radio
    const char* second;  // turned again, to another number of the same step of the panel's
    const char* digits;  // the radio's volume after the second turn
};
void PrintTo(const SameStepCase& c, std::ostream* o) { *o << c.name; }

class ReportedSameStepVolume : public ReportedVolume, public ::testing::WithParamInterface<SameStepCase> {};

// A second turn at the radio that lands on the step the program already shows is remembered too: muting and
// unmuting on the panel put the radio back at the number of that second turn, not the first.
TEST_P(ReportedSameStepVolume, ComesBackAsTheRadiosLatestNumber) {
    const SameStepCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    Wake(radio, c.kenwood, c.id);
    radio.FrontPanel(c.first);
    Run(3000);
    radio.FrontPanel(c.second);
    Run(3000);
    ASSERT_EQ(radio.Volume(), c.digits);

    Click(IDC_MUTE);
    ASSERT_EQ(radio.Volume(), "000") << "muted";
    Click(IDC_MUTE);
    EXPECT_EQ(radio.Volume(), c.digits) << "the radio is back at its own latest number";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Families, ReportedSameStepVolume,
    ::testing::Values(
        SameStepCase{"Ts990", Family::Kenwood, 24, "ID024;", "AG0123;", "AG0121;", "121"},
        SameStepCase{"Ft2000", Family::Yaesu, 16, "", "AG0123;", "AG0121;", "121"},
        SameStepCase{"K3Dual", Family::Elecraft, 10, "", "AG123;", "AG121;", "121"}),
    [](const ::testing::TestParamInfo<SameStepCase>& info) { return std::string(info.param.name); });
// clang-format on

// The TS-990S's sub receiver: its volume reported while the program tunes is taken, not answered with the
// program's default, and when the program answers a later report it sends the radio's own number.
TEST_F(ReportedVolume, Ts990SubVolumeReportedWhileTuningIsTakenAndSentBackAsTheRadiosNumber) {
    peers::PtyRadio radio(Family::Kenwood);
    Wake(radio, 24, "ID024;");
    Click(IDC_DUAL);
    Run(2000);
    ASSERT_EQ(g_dual, 1) << "dual receive on";
    const auto before = VolumesSent(true);

    TuneByBandKey("40");
    ASSERT_NE(g_tuning, 0) << "the program is tuning";
    radio.FrontPanel("AG1087;");
    Run(2000);
    EXPECT_EQ(VolumesSent(true), before) << "no default of the program's own";
    EXPECT_EQ(radio.VolumeB(), "087");
    EXPECT_EQ(g_swlpanel->Slider(441)->GetPos(), 21) << "VFO B's volume slider shows 87 / 4";

    TuneByBandKey("20");
    ASSERT_NE(g_tuning, 0);
    radio.FrontPanel("AG1050;");
    Run(2000);
    const auto sent = VolumesSent(true);
    for (size_t i = before.size(); i < sent.size(); ++i) EXPECT_EQ(sent[i], "AG1087;");
    EXPECT_EQ(radio.VolumeB(), "087") << "the radio is back where the program had it";
}

// The K3 Dual answers a main volume reported while its volume hold runs (the sub receiver just switched)
// with the program's volume: the radio's own number, as the program took it at start.
TEST_F(ReportedVolume, K3DualAnswersAReportDuringTheHoldWithTheRadiosOwnNumber) {
    peers::PtyRadio radio(Family::Elecraft);
    radio.FrontPanel("AG123;");
    Wake(radio, 10, "");
    ASSERT_EQ(VolumesSent(false), std::vector<std::string>{});
    Click(IDC_DUAL);
    ASSERT_EQ(g_volumehold, 1) << "the sub receiver's switch holds the volume";
    radio.FrontPanel("AG060;");
    Run(1000);
    EXPECT_EQ(radio.Volume(), "123") << "the program's volume, in the radio's own number";
}

}  // namespace
