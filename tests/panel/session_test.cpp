// A short operating session on a face, through its controls only: band, typed frequency, knob, mode,
// filter, split and A = B, checking the readouts and the radio state after each step.
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/input_sim.h"
#include "shared/band_stack.h"
#include "support/panel_fixture.h"
#include "widgets/widget_messages.h"

namespace {

using namespace paneltest;

// Types a frequency into the VFO A digit cells as the operator does on the keyboard.
void Type(CSwlPanel* p, const char* text) {
    CNumericEdit& cell = p->m_DigitsA[4];
    for (const char* c = text; *c; ++c) {
        UINT vk = static_cast<UINT>(*c);
        if (*c == '.') vk = VK_OEM_PERIOD;
        if (*c == '\n') vk = VK_RETURN;
        platform::SimulateKey(&cell, vk);
    }
}

void Session_Run(const char* family) {
    LivePanel live(family);
    CSwlPanel* p = live.panel;
    g_step = 10;
    g_cwstep = 10;
    g_ssbstep = 10;
    g_manualmode = 1;  // typed frequencies go to the panel at once
    g_adjustcwssb = 1;
    g_bfo = 700;
    p->m_vfoa = 3.55;
    p->m_mode = MODE_CW;
    g_lastbutton = 99;

    // 1. The 20 m SSB button recalls 20 m.
    g_bandstack[13].vfoa = 14.195;
    g_bandstack[13].mode = MODE_USB;
    g_bandstack[13].filter = 2;
    live.sent().clear();
    Click(p, 40126);
    EXPECT_EQ(g_current_band, 13);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 14.195);
    EXPECT_EQ(p->m_mode, MODE_USB);
    EXPECT_EQ(p->m_filter, 2);
    EXPECT_EQ(Readout(p->m_DigitsA), "14.195.000");
    EXPECT_EQ(p->Label(IDC_MODEA_LABEL)->GetWindowTextString(), "USB");
    EXPECT_EQ(p->Button(101)->GetBiState(), 1);
    EXPECT_DOUBLE_EQ(g_bandstack[1].vfoa, 3.55);  // 80 m CW kept what was left
    EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));

    // 2. A typed frequency.
    Type(p, "14.2051\n");
    EXPECT_NEAR(p->m_vfoa, 14.2051, 1e-9);
    EXPECT_EQ(Readout(p->m_DigitsA), "14.205.100");

    // 3. Three knob steps up, one down.
    for (int i = 0; i < 3; ++i) p->SendMessage(WM_ENCODERSTEP, IDC_KNOB, 3);
    p->SendMessage(WM_ENCODERSTEP, IDC_KNOB, 4);
    EXPECT_NEAR(p->m_vfoa, 14.20512, 1e-9);
    EXPECT_EQ(Readout(p->m_DigitsA), "14.205.120");

    // 4. CW: VFO A moves by the BFO offset so the signal keeps its pitch.
    Click(p, 103);
    EXPECT_EQ(p->m_mode, MODE_CW);
    EXPECT_NEAR(p->m_vfoa, 14.20582, 1e-9);
    EXPECT_EQ(Readout(p->m_DigitsA), "14.205.820");
    EXPECT_EQ(p->Label(IDC_MODEA_LABEL)->GetWindowTextString(), "CW");
    EXPECT_EQ(p->Button(103)->GetBiState(), 1);
    EXPECT_EQ(p->Button(101)->GetBiState(), 0);

    // 5. A narrower filter.
    const int before = p->m_filter;
    Click(p, 2408, true);
    EXPECT_EQ(p->m_filter, before + 1);

    // 6. A = B, then split.
    live.sent().clear();
    Click(p, 225);
    EXPECT_NEAR(p->m_vfob, p->m_vfoa, 1e-12);
    EXPECT_EQ(p->m_modeb, MODE_CW);
    EXPECT_EQ(Readout(p->m_DigitsB), "14.205.820");
    EXPECT_EQ(p->Label(IDC_MODEB_LABEL)->GetWindowTextString(), "CW");
    EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
    Click(p, IDC_SPLIT);
    EXPECT_EQ(p->m_split, 1);
    EXPECT_EQ(p->Button(IDC_SPLIT)->GetBiState(), 1);

    // 7. Back to 80 m: the split is stored with 20 m and comes back with it.
    Click(p, 40023);
    EXPECT_EQ(g_current_band, 1);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 3.55);
    EXPECT_EQ(p->m_split, 0);
    EXPECT_NEAR(g_bandstack[13].vfob, 14.20582, 1e-9);
    Click(p, 40126);
    EXPECT_EQ(p->m_split, 1);
    EXPECT_NEAR(p->m_vfoa, 14.20582, 1e-9);
    EXPECT_NEAR(p->m_vfob, 14.20582, 1e-9);
    EXPECT_EQ(p->m_mode, MODE_CW);
}

class SessionTest : public testsupport::AppTest {};

TEST_F(SessionTest, K3Face) { Session_Run("k3"); }
TEST_F(SessionTest, TenTecFace) { Session_Run("tentec"); }

}  // namespace
