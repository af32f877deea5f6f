// The small buttons: contour and audio peak, the microphone/AP selector, the K2 DSP buttons, the
// volume link and the "HI" cut on a filter-table radio.
#include <cstring>

#include "core/oper_settings.h"
#include "panel_fixture.h"
#include "radio/reply/radio_reply.h"

namespace {

using namespace paneltest;

class SmallButtons : public testsupport::AppTest {};

TEST_F(SmallButtons, ContourAndAudioPeakExcludeEachOtherExceptOnTheFt991Group) {
    struct Case {
        const char* family;
        int expectAp;
    };
    const Case cases[] = {{"ftdx101", 0}, {"ft991", 1}};
    for (const Case& c : cases) {
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        p->OnPanelCommand(2703);
        EXPECT_EQ(p->m_apon, 1);
        p->OnPanelCommand(2702);
        EXPECT_EQ(p->m_coon, 1);
        EXPECT_EQ(p->m_apon, c.expectAp) << c.family;
    }
}

TEST_F(SmallButtons, MicrophoneAndAudioPeakSelector) {
    LivePanel k4("k4");
    g_apstate = 2;
    k4.panel->OnPanelCommand(5100);
    EXPECT_EQ(g_apstate, 0);
    EXPECT_TRUE(k4.Sent(5240));
    LivePanel other("k3");
    g_micselect = 0;
    other.panel->OnPanelCommand(5100);
    EXPECT_EQ(g_micselect, 1);
    EXPECT_TRUE(other.Sent(6134));
}

TEST_F(SmallButtons, K2DspNoiseReductionLevel) {
    LivePanel live("k2");
    CSwlPanel* p = live.panel;
    g_k2displayok = 1;
    p->m_dspnrlevel = 4;
    p->m_mode = '1';
    p->OnPanelCommand(6115);
    EXPECT_EQ(p->m_dspnrlevel, 1);
    EXPECT_EQ(p->m_dspnr, 1);
    EXPECT_EQ(g_k2switchpending, 1);
    EXPECT_TRUE(live.Sent(6116));
    p->m_mode = '0';
    p->OnPanelCommand(6115);
    EXPECT_EQ(p->m_dspnrlevel, 1);
}

TEST_F(SmallButtons, VolumeLinkKeepsTheDifference) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_volumelock = 0;
    p->m_volume = 40;
    g_volumeb = 30;
    p->OnPanelCommand(597);
    EXPECT_EQ(g_volumelock, 1);
    EXPECT_EQ(g_volumediff, 10);
    p->SendMessage(2360, 2360, 50);  // VFO B follows ten below
    EXPECT_EQ(g_volumeb, 40);
    p->OnPanelCommand(597);
    EXPECT_EQ(g_volumelock, 0);
}

TEST_F(SmallButtons, HiCutOnAFilterTableRadioSelectsTheNextNarrowerRow) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_mode = '1';
    p->SetFilterIndex(2);
    Click(p, 2490);
    EXPECT_EQ(p->m_filter, 3);
    Click(p, 2490, true);
    EXPECT_EQ(p->m_filter, 2);
    p->m_mode = '0';  // only in the sidebands
    Click(p, 2490);
    EXPECT_EQ(p->m_filter, 2);
}

TEST_F(SmallButtons, UserKeyCodesGoToTheRadio) {
    LivePanel live("k3");
    struct Case {
        int id, code;
    };
    for (const Case& c : {Case{5085, 1}, Case{5088, 4}, Case{5101, 10}}) {
        live.panel->OnPanelCommand(c.id);
        EXPECT_EQ(g_keycode, c.code);
        EXPECT_EQ(g_tuning, 0);  // the notice turned the key request's -2 back to 0
    }
}

}  // namespace
