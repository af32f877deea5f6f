// A program started on a fresh settings file ("Get Radio at Start" by default) holds no transmit power and
// no RF gain until the radio reports one or the operator sets one: band, mode and frequency keys send the
// radio no level of the program's invention, and the RF gain the radio reported is the one sent back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class UnheldLevels : public RadioRoadTest {
  protected:
    // A TS-590 whose power query goes unanswered, on a settings file that names only the radio and its
    // port; rfgain is its RF-gain setting ("" when it answers no RF-gain query either).
    void OpenTs590(peers::PtyRadio& radio, const std::string& rfgain) {
        ASSERT_TRUE(radio.ok());
        radio.SetPower("");
        if (!rfgain.empty()) radio.FrontPanel("RG" + rfgain + ";");
        OpenWith(radio, 21);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
        ASSERT_EQ(g_flexstart, 1) << "the radio's state is taken at start";
        Run(3000);
        ASSERT_TRUE(Got("RG;")) << "the program asked for the RF gain";
        ASSERT_TRUE(Got("PC;")) << "the program asked for the power";
    }
    void Click(CWnd* wnd) {
        ASSERT_NE(wnd, nullptr);
        testsupport::ClickFace(wnd);
    }
    void Click(int id) { Click(g_swlpanel->Control(id)); }
    CWnd* BandButton(const std::string& text) {
        for (CBiStateButton* b : g_swlpanel->m_HamBandButtons)
            if (b && b->GetWindowTextString() == text) return b;
        return nullptr;
    }
    // A frequency typed into VFO A's digit cells on the keyboard and ended with Enter.
    void Enter(const std::string& mhz) {
        CNumericEdit& cell = g_swlpanel->m_DigitsA[4];
        for (char c : mhz) platform::SimulateKey(&cell, c == '.' ? UINT(VK_OEM_PERIOD) : UINT(c));
        platform::SimulateKey(&cell, VK_RETURN);
        Run(2000);
    }
    void BandAndModeKeys() {
        Click(BandButton("40"));
        Run(2000);
        Click(IDC_CW);
        Run(2000);
        Click(BandButton("15"));
        Run(2000);
        Click(IDC_USB);
        Run(2000);
    }
};

TEST_F(UnheldLevels, Ts590GetsNoPowerItNeverHadAndBackTheRfGainItReported) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    OpenTs590(radio, "055");
    Forget();

    BandAndModeKeys();
    auto sent = Fresh();
    ASSERT_FALSE(Only(sent, "FA").empty()) << "the band keys reached the radio";
    EXPECT_TRUE(Only(sent, "PC").empty()) << "no power was read or set, so none is sent";
    for (const auto& rg : Only(sent, "RG")) EXPECT_EQ(rg, "RG055;") << "the RF gain the radio reported";

    // A frequency entry sends the RF gain along: the radio's own.
    Enter("7.05");
    sent = Fresh();
    ASSERT_FALSE(Only(sent, "FA").empty()) << "the entry reached the radio";
    EXPECT_TRUE(Only(sent, "PC").empty());
    const auto rg = Only(sent, "RG");
    ASSERT_FALSE(rg.empty()) << "the RF gain goes with the new frequency";
    for (const auto& c : rg) EXPECT_EQ(c, "RG055;");
    EXPECT_EQ(radio.Setting("RG"), "055") << "the radio's RF gain is where it was";

    // The operator's power step: from then on the program holds a power, and the mode key resends it.
    g_mainwin->SendMessage(WM_COMMAND, 40019, 0);
    Run(500);
    const auto stepped = Only(Fresh(), "PC");
    ASSERT_FALSE(stepped.empty()) << "the operator's step is sent";
    Click(g_mode == MODE_CW ? IDC_USB : IDC_CW);
    Run(2000);
    const auto resent = Only(Fresh(), "PC");
    ASSERT_FALSE(resent.empty()) << "the held power goes with the mode key";
    EXPECT_EQ(resent.back(), stepped.back());
}

TEST_F(UnheldLevels, Ts590WhoseRfGainWentUnreadGetsNoneOfTheProgramsDefault) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    OpenTs590(radio, "");
    Forget();
    BandAndModeKeys();
    Enter("7.05");
    const auto sent = Fresh();
    ASSERT_FALSE(Only(sent, "FA").empty());
    EXPECT_TRUE(Only(sent, "RG").empty()) << "no RF gain was read or set, so none is sent";
    EXPECT_TRUE(Only(sent, "PC").empty());
}

}  // namespace
