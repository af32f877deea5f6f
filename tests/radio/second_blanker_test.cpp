// The panel's second noise-blanker slider, moved by the operator, reaches the radio in its family's form: the
// older PowerSDR console's "N2" threshold (the blanker is on above 29) and the Kenwood's "NB2" level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "widgets/slider.h"

namespace {

using Family = peers::PtyRadio::Family;

class SecondBlanker : public RadioRoadTest {
  protected:
    // A click at the top (the slider's maximum) or the bottom (its minimum) of a slider of the panel.
    void ClickSlider(int id, bool top) {
        auto* slider = dynamic_cast<CSlider*>(g_swlpanel->GetDlgItem(id));
        ASSERT_NE(slider, nullptr) << "slider " << id;
        CRect r;
        slider->GetClientRect(&r);
        const CPoint at(r.Width() / 2, top ? r.top + 1 : r.bottom - 1);
        platform::SimulateMouse(slider, WM_LBUTTONDOWN, at);
        platform::SimulateMouse(slider, WM_LBUTTONUP, at);
        Run(600);
    }
    // The commands of one family of the radio's set received since the last look.
    std::vector<std::string> FreshOf(const std::vector<std::string>& prefixes) {
        std::vector<std::string> out;
        for (const auto& c : Fresh())
            for (const auto& p : prefixes)
                if (c.rfind(p, 0) == 0) {
                    out.push_back(c);
                    break;
                }
        return out;
    }
};

// The console's "N2" slider runs from 0 to 999; its top sets the threshold 999 and switches the blanker on,
// its bottom sets 0 and switches it off.
TEST_F(SecondBlanker, TheConsolesN2SliderSetsTheThresholdAndSwitchesTheBlanker) {
    peers::PtyRadio console(Family::PowerSdr);
    ASSERT_TRUE(console.ok());
    console.Unknown("ZZNS");  // the older console, not an ANAN
    OpenWith(console, 11, "POWERSDR=1\n");
    Run(3000);
    ASSERT_EQ(g_k2, 75);
    ASSERT_EQ(g_hermes, 0);
    console.Inject("ZZNA0;");  // the console reports its first blanker: its set-up is complete
    Run(600);
    Forget();
    ClickSlider(2591, true);
    EXPECT_EQ(FreshOf({"ZZNB", "ZZNM"}), (std::vector<std::string>{"ZZNB1;", "ZZNM0999;"}));
    ClickSlider(2591, false);
    EXPECT_EQ(FreshOf({"ZZNB", "ZZNM"}), (std::vector<std::string>{"ZZNB0;"}));
}

// The TS-590S's "NB2" slider (0 to 10) with the first blanker off: the second blanker and its level.
TEST_F(SecondBlanker, TheTs590sNb2SliderSendsTheSecondBlankerAndItsLevel) {
    peers::PtyRadio radio(Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);
    Forget();
    ClickSlider(599, true);
    EXPECT_EQ(FreshOf({"NB", "NL"}), (std::vector<std::string>{"NB2;", "NL010;"}));
    ClickSlider(599, false);
    EXPECT_EQ(FreshOf({"NB", "NL"}), (std::vector<std::string>{"NB0;"}));
}

}  // namespace
