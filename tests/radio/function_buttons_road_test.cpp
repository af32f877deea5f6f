// The panel's function buttons clicked as the operator clicks them, with a simulated radio on the port:
// what the buttons show and what the radio receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"

namespace {

// The commands among all that begin with one of the prefixes, in their order.
std::vector<std::string> Among(const std::vector<std::string>& all,
                               const std::vector<std::string>& prefixes) {
    // A command is listed once even if it matches several prefixes, because the inner loop stops
    // at its first match.
    std::vector<std::string> out;
    for (const auto& c : all)
        for (const auto& p : prefixes)
            if (c.rfind(p, 0) == 0) {
                out.push_back(c);
                break;
            }
    return out;
}

// A missing button gives -1, which equals neither lamp state, so a comparison with 0 or 1 fails
// instead of passing by accident.
int Lamp(int id) {
    CBiStateButton* b = g_swlpanel->Button(id);
    return b ? b->GetBiState() : -1;
}

// A control must exist and carry the visible style before it is clicked, so no test passes by way
// of a button the operator could not see. A failed ASSERT leaves only this helper; the calling
// test goes on.
void ClickShown(int id) {
    CWnd* wnd = g_swlpanel->Control(id);
    ASSERT_NE(wnd, nullptr) << id;
    ASSERT_TRUE((wnd->GetStyle() & WS_VISIBLE) != 0) << id << " is not shown";
    testsupport::ClickFace(wnd);
}

// ---- The K2's DSP buttons ----

class K2DspButtons : public RadioRoadTest {
  protected:
    // The two settings lines switch on the K2 and its DSP; both flags are asserted, since the
    // buttons under test depend on them. Forget comes last so that Taps starts after the opening
    // traffic.
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 13, "K2=1\nK2 DSP=1\n");
        Run(1500);
        ASSERT_EQ(g_k2, 1);
        ASSERT_EQ(g_k2dsp, 1);
        Forget();
    }
    // The switch taps the radio received since the last call.
    std::vector<std::string> Taps() {
        // Time must pass before Fresh is read, as the click's commands reach the simulated radio
        // only while the program runs.
        Run(300);
        return Among(Fresh(), {"SW"});
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
};

TEST_F(K2DspButtons, DspButtonLightsAndStartsTheSwitchSequence) {
    ASSERT_EQ(g_k2displayok, 1);
    // The state at the start is not assumed: the test notes it and expects the opposite, for the
    // value as well as for the lamp.
    const int before = g_swlpanel->m_dspon;
    ClickShown(6108);
    EXPECT_EQ(g_swlpanel->m_dspon, before ? 0 : 1);
    EXPECT_EQ(Lamp(6108), before ? 0 : 1);
    const auto taps = Taps();
    ASSERT_FALSE(taps.empty());
    EXPECT_EQ(taps.front(), "SW02;") << "the sequence opens the menu first";
}

TEST_F(K2DspButtons, FilterButtonLightsOnlyItsFilter) {
    g_swlpanel->m_dspon = 1;  // the filter lamps light while the DSP is on
    ClickShown(6111);  // FIL 3
    EXPECT_EQ(g_swlpanel->m_dspfilter, 3);
    for (int id : {6109, 6110, 6112}) EXPECT_EQ(Lamp(id), 0) << id;
    EXPECT_EQ(Lamp(6111), 1);
    const auto taps = Taps();
    ASSERT_FALSE(taps.empty());
    EXPECT_EQ(taps.front(), "SW02;");
}

TEST_F(K2DspButtons, NothingMovesWhileTheDisplayIsNotReadable) {
    g_k2displayok = 0;
    const int filter = g_swlpanel->m_dspfilter;
    // The click goes to a filter other than the current one: with filter 2 selected it is 6111
    // (filter 3), otherwise 6110. A click that got through would therefore change m_dspfilter and
    // be noticed.
    ClickShown(filter == 2 ? 6111 : 6110);
    ClickShown(6108);
    EXPECT_EQ(g_swlpanel->m_dspfilter, filter);
    EXPECT_EQ(Taps(), std::vector<std::string>{});
}

TEST_F(K2DspButtons, NoiseReductionOnlyInTheSidebandAndCwModes) {
    g_swlpanel->m_dspon = 1;  // the lamps of the DSP's functions light while the DSP is on
    // The same button is clicked twice and only the mode differs, so the refusal in AM and the
    // switching on in USB are both due to m_mode.
    g_swlpanel->m_mode = MODE_AM;
    ClickShown(6113);
    EXPECT_EQ(g_swlpanel->m_dspnr, 0);
    EXPECT_EQ(Taps(), std::vector<std::string>{}) << "in AM nothing happens";
    g_swlpanel->m_mode = MODE_USB;
    ClickShown(6113);
    EXPECT_EQ(g_swlpanel->m_dspnr, 1);
    EXPECT_EQ(Lamp(6113), 1);
    const auto taps = Taps();
    ASSERT_FALSE(taps.empty());
    EXPECT_EQ(taps.front(), "SW02;");
}

// ---- The K3's microphone selector ----

class K3MicSelect : public RadioRoadTest {
  protected:
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
};

TEST_F(K3MicSelect, EachClickStepsTheChoiceAndWalksMenu53) {
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(1500);
    ASSERT_EQ(g_k2, 100);
    ASSERT_EQ(g_k4, 0);
    // The expected captions and menu walks hold only from this starting choice, since each click
    // steps on from the one before.
    g_micselect = 0;
    Forget();
    struct Step {
        const char* caption;
        std::vector<std::string> wire;
    };
    // Each walk opens with MN053 and closes with MN255; the DN and UP commands between them move
    // the menu's value. Their number and order matter, so the whole list is compared.
    const Step steps[] = {
        {"Mic RP", {"MN053;", "DN;", "DN;", "UP;", "MN255;"}},
        {"Mic LI", {"MN053;", "UP;", "UP;", "MN255;"}},
        {"Mic FP", {"MN053;", "DN;", "DN;", "MN255;"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        ClickShown(5100);
        EXPECT_EQ(g_swlpanel->Control(5100)->GetWindowTextString(), step.caption);
        // The walk has to be complete on the wire before Fresh is read, or its tail would be
        // counted with the next step.
        Run(400);
        EXPECT_EQ(Among(Fresh(), {"MN", "DN", "UP"}), step.wire);
    }
}

// ---- The Jupiter's poll button ----

class JupiterPollButton : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    // The polls sent while the radio opens are skipped by setting seen to the length of the
    // command list at the end.
    void SetUp() override {
        RecordRadioTest::SetUp();
        NewRadio("VER 1300-538");
        OpenRadio("JUPITER LOGGING=1\nPOLLING=1\nMETER CYCLE=600000\n");
        Run(2000);
        ASSERT_EQ(g_tentec, 2);
        seen = radio.core().Commands().size();
    }
    // The status polls ("?A", "?B") the radio received since the last call.
    int Polls() {
        // The command list only grows and is not cleared here, so seen marks where the next count
        // begins. With 40 commands seen and 46 received, entries 40 to 45 are examined.
        const auto& all = radio.core().Commands();
        int n = 0;
        // Each comparison adds 1 or 0; the whole right side is evaluated before it is added to n.
        for (size_t i = seen; i < all.size(); ++i) n += all[i] == "?A\r" || all[i] == "?B\r";
        seen = all.size();
        return n;
    }
    size_t seen = 0;
};

TEST_F(JupiterPollButton, ClickStopsAndRestartsTheStatusPolls) {
    ASSERT_EQ(g_polling, 1);
    ASSERT_EQ(g_swlpanel->Control(560)->GetWindowTextString(), "Poll");
    // Polls must be shown to run first, otherwise the zero expected after the click would prove
    // nothing.
    Run(3000);
    ASSERT_GT(Polls(), 0) << "polling runs before the click";
    ClickShown(560);
    EXPECT_EQ(g_polling, 0);
    EXPECT_EQ(Lamp(560), 0);
    Run(100);
    // The result is thrown away on purpose: the call only moves seen past a poll sent just before
    // the click, which would otherwise spoil the count of zero.
    Polls();  // one already on its way
    Run(3000);
    EXPECT_EQ(Polls(), 0) << "no status polls once the button is off";
    ClickShown(560);
    EXPECT_EQ(g_polling, 1);
    EXPECT_EQ(Lamp(560), 1);
    Run(3000);
    EXPECT_GT(Polls(), 0);
}

}  // namespace
