// Typed CW to an Omni VII, whose own buffer holds the characters: the sender hands over a few characters
// at a time and goes on only when the radio reports room in its buffer ("?C2K" answered "C2K" + room).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "platform/input_sim.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/record_radio_fixture.h"

namespace {

class OmniCwBuffer : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    void SetUp() override {
        RecordRadioTest::SetUp();
        NewRadio("VER 1020-588");
        OpenRadio("OMNI7=1\nWORD SEND=0\n");
        Run(300);
        ASSERT_EQ(g_radioawake, 1);
        ASSERT_TRUE(CwBuffered());
        // The operator picks CW, opens the keyboard with Alt+K and switches sending on with F12.
        testsupport::ClickFace(g_swlpanel->Button(IDC_CW));
        Run(500);
        ASSERT_EQ(g_mode, MODE_CW);
        g_mainwin->SetFocus();
        platform::SimulateKey(g_mainwin, 'K', FALT);
        ASSERT_NE(g_keyerstate, 0) << "the CW keyboard is open";
        platform::SimulateKey(g_mainwin, VK_F12);
        ASSERT_EQ(g_keying, 1);
    }
    // Types text on the keyboard.
    void Type(const std::string& text) {
        for (char c : text)
            platform::SimulateKey(g_mainwin, c == ' ' ? VK_SPACE : static_cast<UINT>(std::toupper(c)));
    }
    int Queries() {
        const auto& all = radio.core().Commands();
        return static_cast<int>(std::count(all.begin(), all.end(), std::string("?C2K\r")));
    }
};

TEST_F(OmniCwBuffer, TypedTextReachesTheRadioAsTheBufferEmpties) {
    Type("cq test de n0ne");
    Run(4000);
    EXPECT_EQ(radio.core().CwText(), "cq test de n0ne");
    EXPECT_GE(Queries(), 3) << "the buffer was asked for its room between bursts";
    EXPECT_EQ(g_k1elpending, 0);
    EXPECT_GE(CountPrefix("c2kbuf space 30, enough "), 1);
}

TEST_F(OmniCwBuffer, AFullBufferHoldsTheSenderAndThePollGoesOn) {
    radio.core().SetCwRoom(2);
    Type("abcdefgh");
    Run(1500);
    const std::string held = radio.core().CwText();
    EXPECT_EQ(held.size(), static_cast<size_t>(g_k1elmaxpending + 1)) << held;
    const int asked = Queries();
    Run(1000);
    EXPECT_GE(Queries() - asked, 4) << "asked again every 200 ms while the room is short";
    EXPECT_EQ(radio.core().CwText(), held);

    radio.core().SetCwRoom(40);
    Run(2000);
    EXPECT_EQ(radio.core().CwText(), "abcdefgh");
}

// The radio's room answer counts even while a setting waits for its read-back: a preamplifier change the
// radio keeps reading back wrong holds the setting, not the typed text.
TEST_F(OmniCwBuffer, TheRoomAnswerCountsWhileASettingAwaitsItsReadBack) {
    radio.core().SetCwRoom(2);
    Type("abcdefgh");
    Run(1500);
    const std::string held = radio.core().CwText();
    ASSERT_LT(held.size(), 8u);
    radio.core().WrongReadBacks(1000);
    CWnd* preamp = g_swlpanel->Button(IDC_PREAMP_ATTN);
    ASSERT_NE(preamp, nullptr);
    testsupport::ClickFace(preamp);
    Run(300);
    ASSERT_EQ(radio.core().CwText(), held);
    radio.core().SetCwRoom(40);
    Run(2000);
    EXPECT_EQ(radio.core().CwText(), "abcdefgh");
}

TEST_F(OmniCwBuffer, TheRoomQueryGoesThroughARadioServerWithAClient) {
    g_radioserver = 1;
    g_remotestate = 3;
    const int before = Queries();
    QueryC2K();
    Run(50);
    EXPECT_EQ(Queries(), before + 1);
    EXPECT_EQ(g_allowdirect, 0) << "let through for this query only";
    SendToRadio("?A\r", 3);
    Run(50);
    EXPECT_EQ(CountPrefix("Throw away direct server command"), 1);
}

}  // namespace
