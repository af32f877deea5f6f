// The mode a radio reports in its status word ("IF") at wake-up and afterwards becomes the panel's as
// well as the program's: the operator sees it, and the panel's next pass sends the radio no other mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

// A set command written to the radio's terminal from outside, as another program would, so that the radio's
// own state is what its next answer reports.
void SetAtRadio(peers::PtyRadio& radio, const std::string& cmd) {
    const int fd = ::open(radio.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, cmd.data(), cmd.size()), static_cast<ssize_t>(cmd.size()));
    ::close(fd);
    radio.Pump(200);
}

// The mode chosen at the radio before the program starts: its "MD" set command.
void ChooseModeAtRadio(peers::PtyRadio& radio, char digit) {
    SetAtRadio(radio, std::string("MD") + digit + ";");
    ASSERT_EQ(radio.Mode(), digit - '0');
}

// The panel's buttons by their ids.
constexpr int IDC_LSB = 102, IDC_SPLIT = 122, IDC_RIT = 164, IDC_XIT = 165;

// A left click on a control of the panel, as the operator makes it.
void Click(CSwlPanel* panel, int id) {
    CWnd* wnd = panel->Control(id);
    ASSERT_NE(wnd, nullptr) << id;
    CRect r;
    wnd->GetClientRect(&r);
    const CPoint centre(r.Width() / 2, r.Height() / 2);
    platform::SimulateMouse(wnd, WM_LBUTTONDOWN, centre);
    platform::SimulateMouse(wnd, WM_LBUTTONUP, centre);
}

class StatusWordMode : public RadioRoadTest {
  protected:
    std::string ModeLabel() const { return g_swlpanel->m_ModeALabel->GetWindowTextString(); }
};

TEST_F(StatusWordMode, KenwoodInLsbAtWakeUpShowsLsbAndARitClickSendsNoMode) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    ChooseModeAtRadio(radio, '1');  // LSB
    OpenWith(radio, 21);            // TS-590S
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; })) << "the wake-up ends";
    ASSERT_NE(g_swlpanel->m_ModeALabel, nullptr);
    EXPECT_EQ(ModeLabel(), "LSB");
    EXPECT_EQ(g_swlpanel->GetModeA(), MODE_LSB);
    EXPECT_EQ(g_swlpanel->ButtonState(IDC_LSB), 1);
    Forget();
    Click(g_swlpanel, IDC_RIT);
    Run(2000);
    EXPECT_TRUE(Only(Fresh(), "MD").empty()) << "the radio keeps the mode it has";
    EXPECT_EQ(radio.Mode(), 1);
}

TEST_F(StatusWordMode, KenwoodModeChangedAtTheRadioReachesThePanelThroughTheStatusWord) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; })) << "the wake-up ends";
    // The status word as the radio sends it unasked: frequency, offset, flags, mode digit 3 at offset 29.
    radio.Inject(std::string("IF00014200000") + "00000" + "+0000" + "00" + "0000" + "3" + "00" + "0" +
                 "0000;");
    Run(200);
    EXPECT_EQ(ModeLabel(), "CW");
    EXPECT_EQ(g_swlpanel->GetModeA(), MODE_CW);
    Forget();
    Click(g_swlpanel, IDC_RIT);
    Run(2000);
    EXPECT_TRUE(Only(Fresh(), "MD").empty());
}

TEST_F(StatusWordMode, YaesuStatusWordModeReachesThePanel) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 15);
    Run(4000);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);  // past the wake-up's tuning holds
    ASSERT_EQ(g_tuning, 0);
    // The 8-digit form: frequency at 5, clarifier at 13, mode digit 3 (CW) at 20.
    radio.Inject(std::string("IF001") + "14200000" + "+000000" + "3" + "0000;");
    Run(200);
    EXPECT_EQ(ModeLabel(), "CW");
    EXPECT_EQ(g_swlpanel->GetModeA(), MODE_CW);
}

// The FT-991's 9-digit status word: frequency at 5, clarifier offset at 14, RIT flag at 19, XIT flag at 20,
// mode digit at 21. Each flag lights its own button, and the offset is the panel's RIT offset (shown in the
// RIT/XIT readout) only while the RIT flag is on.
struct ClarifierFlags {
    char rit, xit;
    const char* readout;  // after a second report of +130
};

class Ft991StatusWord : public StatusWordMode, public ::testing::WithParamInterface<ClarifierFlags> {};

TEST_P(Ft991StatusWord, RitAndXitFlagsLightTheirOwnButtonsAndOnlyRitTakesTheOffset) {
    const ClarifierFlags c = GetParam();
    peers::PtyRadio radio(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(radio.ok());
    radio.SetNineDigits(true);
    OpenWith(radio, 27);  // FT-991
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);  // past the wake-up's tuning holds
    ASSERT_EQ(g_swlpanel->ButtonState(IDC_RIT), 0);
    ASSERT_EQ(g_swlpanel->ButtonState(IDC_XIT), 0);
    // Two reports: the first turns the clarifier on, the second moves its offset.
    auto report = [&](const char* offset) {
        return std::string("IF001") + "014200000" + offset + c.rit + c.xit + "2" + "0000;";
    };
    radio.Inject(report("+0120"));
    const int lit = c.rit == '1' ? IDC_RIT : IDC_XIT;
    RunUntil([&] { return g_swlpanel->ButtonState(lit) == 1; }, 2000);
    radio.Inject(report("+0130"));
    RunUntil(
        [&] {
            const std::string shown = g_swlpanel->m_RitXitLabel->GetWindowTextString();
            return !shown.empty() && shown != "  ";
        },
        2000);
    EXPECT_EQ(g_swlpanel->ButtonState(IDC_RIT), c.rit == '1' ? 1 : 0);
    EXPECT_EQ(g_swlpanel->ButtonState(IDC_XIT), c.xit == '1' ? 1 : 0);
    EXPECT_EQ(g_swlpanel->m_RitXitLabel->GetWindowTextString(), c.readout);
}

INSTANTIATE_TEST_SUITE_P(Flags, Ft991StatusWord,
                         ::testing::Values(ClarifierFlags{'1', '0', "+130"}, ClarifierFlags{'0', '1', " +0"}),
                         [](const ::testing::TestParamInfo<ClarifierFlags>& i) {
                             return std::string(i.param.rit == '1' ? "RitOn" : "XitOn");
                         });

TEST_F(StatusWordMode, SplitReportedInTheStatusWordLightsThePanelsSplitButton) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; })) << "the wake-up ends";
    ASSERT_EQ(g_swlpanel->ButtonState(IDC_SPLIT), 0);
    // Split chosen at the radio, which then reports it unasked: split at offset 32. The radio's own state
    // agrees, so a poll answered meanwhile says the same.
    SetAtRadio(radio, "FT1;");
    radio.Inject(std::string("IF00014200000") + "00000" + "+0000" + "00" + "0000" + "2" + "00" + "1" +
                 "0000;");
    // The report is read as soon as its bytes arrive; a loaded machine only takes longer in real time.
    RunUntil([] { return g_split == 1; }, 2000);
    EXPECT_EQ(g_split, 1);
    EXPECT_EQ(g_swlpanel->Split(), 1);
    EXPECT_EQ(g_swlpanel->ButtonState(IDC_SPLIT), 1) << "the operator sees split";
    SetAtRadio(radio, "FT0;");
    radio.Inject(std::string("IF00014200000") + "00000" + "+0000" + "00" + "0000" + "2" + "00" + "0" +
                 "0000;");
    RunUntil([] { return g_split == 0; }, 2000);
    EXPECT_EQ(g_split, 0);
    EXPECT_EQ(g_swlpanel->ButtonState(IDC_SPLIT), 0);
}

}  // namespace
