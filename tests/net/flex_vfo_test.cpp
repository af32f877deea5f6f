// Moving VFO A and VFO B between Flex slices from the panel's slice menus, swapping them, creating slice A
// when the radio has none, and restoring the remembered assignment, in the whole program set to a Flex.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "net/flex.h"
#include "net/flex_window_fixture.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/udp_peer.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

class FlexVfo : public FlexWindowTest {
  protected:
    void SetUp() override {
        FlexWindowTest::SetUp();
        Open("[OPERATING STATUS]\nKENWOOD=26\n");
        for (auto& s : slicetbl) s = F6KSlice{};
        Slice(0, 0, 14.074, "USB");
        Slice(1, 1, 7.150, "LSB");
        Slice(2, -1, 21.300, "CW");
        g_bound = 1;
        g_f6kmodercvd = 1;
        seen_ = Sent().size();
    }
};

long long Hz(double mhz) { return static_cast<long long>(mhz * 1e6 + 0.5); }

TEST_F(FlexVfo, ChoosingAnotherClientsSliceMovesVfoAThere) {
    g_swlpanel->OnVfoASliceC();  // VFO A to slice C
    EXPECT_EQ(slicetbl[0].vexaassign, -1);
    EXPECT_EQ(slicetbl[2].vexaassign, 0);
    EXPECT_EQ(GetSliceForVfo(0), 2);
    EXPECT_EQ(Hz(radio_freq), Hz(21.3));
    EXPECT_EQ(Label(5123), "VFOA=C");
    const auto sent = Fresh();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "audio client 0 slice 0 mute 1");  // the old slice is muted first
    EXPECT_NE(std::find(sent.begin(), sent.end(), "audio client 0 slice 2 mute 0"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "slice set 2 tx=1"), sent.end());
}

// The new VFO A slice's receive levels reach the panel's sliders and labels: a level while its function
// is on (at least 5), 0 while it is off; the RF-gain slider from the slice's AGC level.
TEST_F(FlexVfo, TheNewSlicesLevelsAreShownOnThePanel) {
    slicetbl[2].nr = 1;
    slicetbl[2].nr_level = 40;
    slicetbl[2].anf = 1;
    slicetbl[2].anf_level = 3;
    slicetbl[2].apf = 0;
    slicetbl[2].apf_level = 70;
    slicetbl[2].agc_level = 50;  // RF gain 127 - 63 = 64, the slider at 63
    g_swlpanel->OnVfoASliceC();
    auto pos = [](int id) {
        CSlider* s = g_swlpanel->Slider(id);
        return s ? s->GetPos() : -1;
    };
    EXPECT_EQ(pos(1520), 40);
    EXPECT_EQ(pos(2591), 5);
    EXPECT_EQ(pos(1535), 0);
    EXPECT_EQ(g_rfgain, 64);
    EXPECT_EQ(pos(IDC_RFGAIN_SLIDER), 63);
    // The "%d" labels under the sliders, and the AGC level above VFO A's RF-gain slider.
    auto text = [](CStatic* label) { return label ? label->GetWindowTextString() : "<none>"; };
    EXPECT_EQ(text(g_swlpanel->NrLabel()), "40");
    EXPECT_EQ(text(g_swlpanel->NotchLabel()), "5");
    EXPECT_EQ(text(g_swlpanel->ApfLabel()), "0");
    EXPECT_EQ(text(g_swlpanel->RfGainLabel()), "50");
    // An audio peak filter that is on shows its level, and it is the panel's APF value.
    slicetbl[0].apf = 1;
    slicetbl[0].apf_level = 45;
    g_swlpanel->OnVfoASliceA();
    EXPECT_EQ(pos(1535), 45);
    EXPECT_EQ(text(g_swlpanel->ApfLabel()), "45");
    EXPECT_EQ(g_swlpanel->m_apf, 45);
}

// The new VFO A slice's RF gain and RIT become the panel's own values: the next panel pass leaves the slice
// as the radio has it instead of sending the previous slice's settings to it.
TEST_F(FlexVfo, TheNextPanelPassDoesNotSendThePreviousSlicesSettingsToTheNewOne) {
    slicetbl[0].agc_level = 80;
    slicetbl[2].agc_level = 30;
    slicetbl[2].rit_on = 1;
    slicetbl[2].rit_freq = 250;
    g_xitstatus = 0;
    SwlChange();
    Fresh();
    g_swlpanel->OnVfoASliceC();
    CBiStateButton* rit = g_swlpanel->Button(164);
    ASSERT_NE(rit, nullptr);
    EXPECT_EQ(rit->GetBiState(), 1);
    EXPECT_EQ(Label(167), "+250");
    Fresh();
    SwlChange();
    for (const auto& c : Fresh()) {
        EXPECT_EQ(c.find("agc_threshold"), std::string::npos) << c;
        EXPECT_EQ(c.find("rit_"), std::string::npos) << c;
    }
    EXPECT_EQ(slicetbl[2].agc_level, 30);
    EXPECT_EQ(slicetbl[2].rit_on, 1);
}

// A data mode from the radio selects exactly that data mode on the panel, however often it comes.
TEST_F(FlexVfo, TheRadiosDataModeSelectsThePanelsDataModeWithoutReversingIt) {
    g_rttymode = 0;
    for (int i = 0; i < 3; ++i) {
        ApplyF6000Mode("RTTY", 1);
        EXPECT_EQ(g_swlpanel->GetModeA(), '5') << i;
        ApplyF6000Mode("DIGL", 1);
        EXPECT_EQ(g_swlpanel->GetModeA(), '5') << i;
    }
    EXPECT_EQ(g_exactdatamode, 0);
    // The panel's own data button still reverses a data mode.
    g_swlpanel->SetModeRTTY();
    EXPECT_EQ(g_swlpanel->GetModeA(), '7');
}

TEST_F(FlexVfo, VfoBOnSliceOneWorksWhileSplitIsOffOnly) {
    g_swlpanel->OnVfoBSliceB();
    EXPECT_EQ(GetSliceForVfo(1), 1);
    EXPECT_EQ(Hz(OPP_radio_freq), Hz(7.15));
    // With split on a VFO does not move.
    g_split = 1;
    g_swlpanel->OnVfoBSliceC();
    EXPECT_EQ(GetSliceForVfo(1), 1);
    EXPECT_EQ(slicetbl[2].vexaassign, -1);
}

TEST_F(FlexVfo, SwapExchangesTheSlicesAndLabelsButNotWithATransverterOffset) {
    g_xvapplied = 116.0;
    F6000SwapVfo();
    EXPECT_EQ(GetSliceForVfo(0), 0);
    g_xvapplied = 0;
    F6000SwapVfo();
    EXPECT_EQ(GetSliceForVfo(0), 1);
    EXPECT_EQ(GetSliceForVfo(1), 0);
    EXPECT_EQ(Hz(radio_freq), Hz(7.15));
    EXPECT_EQ(Hz(OPP_radio_freq), Hz(14.074));
    EXPECT_EQ(Label(5123), "VFOA=B");
    EXPECT_EQ(Label(5132), "VFOB=A");
    const auto sent = Fresh();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "slice set 1 tx=1"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "audio client 0 slice 0 mute 1"), sent.end());
}

// Moving VFO A to another slice and swapping the VFOs both tell the frequency feed (a KPA1500 here) the
// new transmit frequency.
class FlexVfoFeed : public FlexWindowTest {
  protected:
    void SetUp() override {
        FlexWindowTest::SetUp();
        Open("[OPERATING STATUS]\nKENWOOD=26\nB26 IP=127.0.0.1\nKPA1500=1\nKPA1500 PORT=" +
             std::to_string(kpa.port()) + "\n");
        for (auto& s : slicetbl) s = F6KSlice{};
        Slice(0, 0, 14.074, "USB");
        Slice(1, 1, 7.150, "LSB");
        Slice(2, -1, 21.300, "CW");
        g_bound = 1;
        g_f6kmodercvd = 1;
    }
    std::string Last() {
        kpa.poll();
        return kpa.texts().empty() ? std::string() : kpa.texts().back();
    }
    peers::UdpPeer kpa;
};

TEST_F(FlexVfoFeed, MovingAndSwappingVfoATellTheFrequencyFeed) {
    g_swlpanel->OnVfoASliceC();  // VFO A to slice C
    ASSERT_TRUE(peers::PumpUntil([&] { return Last() == "^FR21300;"; })) << Last();
    F6000SwapVfo();  // VFO A to slice B, VFO B to slice C
    ASSERT_TRUE(peers::PumpUntil([&] { return Last() == "^FR07150;"; })) << Last();
}

TEST_F(FlexVfo, WithoutSliceAOneIsCreatedOnTheRememberedPan) {
    for (auto& s : slicetbl) s = F6KSlice{};
    g_vfoapanindex = 3;
    radio_freq = 7.074;
    g_mode = '1';
    SetF6000CheckSlice();
    const auto sent = Fresh();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "slice create mode=USB freq=7.074000 pan=0x40000003");
    EXPECT_EQ(GetSliceForVfo(0), 0);
    EXPECT_EQ(g_f6kinit2done, 1);
    // With slice A in use nothing is created.
    SetF6000CheckSlice();
    EXPECT_TRUE(Fresh().empty());
}

TEST_F(FlexVfo, RememberedVfoBSliceIsChosenOnceAfterTheSettingsPush) {
    g_vexaslicea = 0;
    g_vexasliceb = 1;
    SetF6000VFOInit();
    EXPECT_EQ(Count("No vfob assigned "), 1);
    EXPECT_EQ(CountPrefix("SetNewFlexVFO new vfo 1, new slice 1"), 1);
    EXPECT_EQ(CountPrefix("SetNewFlexVFO new vfo 0"), 0);
    // A remembered VFO A slice other than the radio's moves VFO A.
    g_vexaslicea = 2;
    SetF6000VFOInit();
    EXPECT_EQ(GetSliceForVfo(0), 2);
}

TEST_F(FlexVfo, TheSettingsPushRunsOnceAndSetsTheRadioToThePanel) {
    g_dspversion = 3000;
    g_f6kinit2done = 0;
    g_keyerspeed = 5;  // the panel's step: 5 above the "KEYER CW" base of 10, plus 10 words per minute
    g_keyercw = 10;
    g_bfo = 650;
    F6000Init2();
    const auto sent = Fresh();
    for (const char* want : {"audio client 0 slice 0 mute 0", "cw wpm 25", "cwx wpm 25", "cw pitch 650",
                             "sub cwx all", "slice set 0 tx=1", "radio set band_persistence_enabled=1"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), want), sent.end()) << want;
    F6000Init2();
    EXPECT_TRUE(Fresh().empty());
}

TEST_F(FlexVfo, SplitFollowsTheTransmitSliceTheRadioReports) {
    auto line = [](const std::string& l) { ParseFlex(l.c_str(), static_cast<int>(l.size()) + 1); };
    auto button = [] { return g_swlpanel->Button(122)->GetBiState(); };
    g_dspversion = 3400;
    line("S0x1|slice 1 tx=1");
    EXPECT_EQ(g_split, 1);
    EXPECT_EQ(g_swlpanel->m_split, 1);
    EXPECT_EQ(button(), 1);
    line("S0x1|slice 1 tx=0");
    EXPECT_EQ(g_split, 0);
    EXPECT_EQ(button(), 0);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"slice set 0 tx=1"}));
    // VFO B's slice goes away while split is on: split ends.
    line("S0x1|slice 1 tx=1");
    line("S0x1|slice 1 in_use=0");
    EXPECT_EQ(g_split, 0);
    EXPECT_EQ(slicetbl[1].in_use, 0);
    // With the setting to ignore it, the radio's transmit slice does not turn split on.
    slicetbl[1].in_use = 1;
    g_ignoresplit = 1;
    line("S0x1|slice 1 tx=1");
    EXPECT_EQ(g_split, 0);
}

}  // namespace

namespace {

TEST_F(FlexVfo, TheBandMemoryFollowsTheRadioTwoSecondsAfterItsLastSliceReport) {
    const std::string l = "S0x1|slice 0 RF_frequency=14.074000";
    ParseFlex(l.c_str(), static_cast<int>(l.size()) + 1);
    const int before = Count("calling saveband");
    advance(1000);
    EXPECT_EQ(Count("calling saveband"), before);
    advance(1000);
    EXPECT_EQ(Count("calling saveband"), before + 1);
}

}  // namespace

namespace {

TEST_F(FlexVfo, MonitorPansGetTheirAntennaAndOnePreampCommandASecond) {
    ResetPanTable();
    g_f6kmodel = 6600;
    g_rememberband = 1;
    g_monpanant = 3;  // RX_A
    g_MonPreAmpState = 2;
    f6kpantbl[0].band = 20;  // carries slice 0: left alone
    f6kpantbl[3].band = 40;
    f6kpantbl[4].band = 15;
    g_mainwin->CheckMonitorPanAnts(1);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"display pan set 0x40000003 rxant=RX_A",
                                                 "display pan set 0x40000003 rfgain=16.0",
                                                 "display pan set 0x40000004 rxant=RX_A"}));
    EXPECT_EQ(f6kpantbl[3].rxant, 3);
    // The antennas are in place; the preamplifier goes out again only after the next one-second tick.
    g_mainwin->CheckMonitorPanAnts(1);
    EXPECT_TRUE(Fresh().empty());
    advance(1000);
    Fresh();
    g_mainwin->CheckMonitorPanAnts(1);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"display pan set 0x40000003 rfgain=16.0"}));
    // Below the FLEX-6600 there are no monitor antennas.
    g_f6kmodel = 6500;
    g_mainwin->CheckMonitorPanAnts(1);
    EXPECT_TRUE(Fresh().empty());
}

}  // namespace

// A mode the radio reports presses the panel's own mode operation for it; the data names depend on the
// sideband of the two data modes, and a name the panel has no mode for leaves the panel alone.
TEST_F(FlexVfo, TheRadiosModeNamePressesThePanelsModeForIt) {
    using Op = void (CSwlPanel::*)();
    const struct {
        const char* name;
        int rttyMode, rttyMode2;
        Op op;  // nullptr: the panel stays as it is
    } rows[] = {
        {"LSB", 0, 0, &CSwlPanel::SetModeLSB},
        {"USB", 0, 0, &CSwlPanel::SetModeUSB},
        {"SAM", 0, 0, &CSwlPanel::SetModeSAM},
        {"CW", 0, 0, &CSwlPanel::SetModeCW},
        {"NFM", 0, 0, &CSwlPanel::OnFm},
        {"FM", 0, 0, &CSwlPanel::OnFm},
        {"DFM", 0, 0, &CSwlPanel::OnFm},
        {"AM", 0, 0, &CSwlPanel::SetModeAM},
        {"RTTY", 1, 1, &CSwlPanel::SetModeRTTY},
        {"DIGL", 0, 1, &CSwlPanel::SetModeRTTY},
        {"DIGL", 1, 0, &CSwlPanel::SetModeData},
        {"DIGL", 1, 1, nullptr},
        {"DIGU", 1, 0, &CSwlPanel::SetModeRTTY},
        {"DIGU", 0, 1, &CSwlPanel::SetModeData},
        {"DIGU", 0, 0, nullptr},
        {"FDV", 0, 0, nullptr},
    };
    for (const auto& r : rows) {
        g_rttymode = r.rttyMode;
        g_rttymode2 = r.rttyMode2;
        // What the panel's own operation gives, from USB...
        g_swlpanel->SetModeLSB();
        g_swlpanel->SetModeUSB();
        const char start = g_swlpanel->GetModeA();
        if (r.op) (g_swlpanel->*r.op)();
        const char want = g_swlpanel->GetModeA();
        // ...is what the radio's mode name gives.
        g_swlpanel->SetModeLSB();
        g_swlpanel->SetModeUSB();
        ApplyF6000Mode(r.name, 1);
        EXPECT_EQ(g_swlpanel->GetModeA(), want) << r.name << " " << r.rttyMode << r.rttyMode2;
        if (!r.op) {
            EXPECT_EQ(g_swlpanel->GetModeA(), start) << r.name;
        }
        EXPECT_EQ(g_exactdatamode, 0) << r.name;
    }
}
