// What a voice or data mode button does besides the mode, clicked on the face: the CW keyboard and voice
// panels it sends away or calls back, the notch and VOX it restores, the accessory input of the default
// Ten-Tec radio, and the trace of the first data button in manual mode.
#include <algorithm>

#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "radio/reply/radio_reply.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

class ModePairing : public testsupport::AppTest {
  protected:
    void SetUp() override {
        testsupport::AppTest::SetUp();
        g_keyerstate = g_tempmode = g_ssbvisible = 0;
        g_keyerforcedoff = g_ssbforcedoff = g_voxchange = g_notchforcedoff = 0;
        g_manualmode = g_manualmikeaccinp = g_accinp = 0;
        g_radioversion.clear();
    }
    static int Count(const std::vector<int>& sent, int id) {
        return static_cast<int>(std::count(sent.begin(), sent.end(), id));
    }
};

constexpr int kUsb = 101, kLsb = 102, kAm = 100, kFm = 105, kData = 106;

// An active CW keyboard is sent away by every voice and data button, unless a temporary retune runs.
TEST_F(ModePairing, VoiceAndDataModesSendTheKeyerAway) {
    for (int button : {kUsb, kLsb, kAm, kFm, kData, 175}) {  // 175: the second data mode's right click
        for (int temp : {0, 1}) {
            SCOPED_TRACE(std::to_string(button) + " temp " + std::to_string(temp));
            LivePanel live("tentec");
            live.panel->m_mode = MODE_CW;
            g_keyerstate = 1;
            g_tempmode = temp;
            g_keyerforcedoff = 0;
            if (button == 175)
                live.panel->OnPanelCommand(175);
            else
                Click(live.panel, button);
            EXPECT_EQ(g_keyerforcedoff, temp ? 0 : 1);
            EXPECT_EQ(Count(live.sent(), ID_MODE_CHANGE), temp ? 0 : 1);
            g_tempmode = 0;
        }
    }
}

// A data mode sends the voice panel away; the next voice mode calls it back; a data mode does not.
TEST_F(ModePairing, DataModeSendsTheVoicePanelAwayAndAVoiceModeCallsItBack) {
    LivePanel live("tentec");
    live.panel->m_mode = MODE_USB;
    g_ssbvisible = 1;
    Click(live.panel, kData);
    EXPECT_EQ(g_ssbforcedoff, 1);
    EXPECT_EQ(Count(live.sent(), ID_MODE_CHANGE), 1);
    EXPECT_EQ(Count(live.sent(), ID_MODE_PANELS), 0);
    g_ssbvisible = 0;
    Click(live.panel, kData);  // another data mode leaves it away
    EXPECT_EQ(g_ssbforcedoff, 1);
    EXPECT_EQ(Count(live.sent(), ID_MODE_PANELS), 0);
    Click(live.panel, kAm);
    EXPECT_EQ(g_ssbforcedoff, 0);
    EXPECT_EQ(Count(live.sent(), ID_MODE_PANELS), 1);
}

// USB and LSB switch back on the notch that a CW mode switched off, once the radio's version is known.
TEST_F(ModePairing, SidebandModesRestoreTheNotchACwModeTookAway) {
    struct Case {
        int button;
        const char* version;
        int expectNotch;
    };
    const Case cases[] = {{kUsb, "1.0", 1}, {kLsb, "1.0", 1}, {kUsb, "", 0}, {kAm, "1.0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " version '" + c.version + "'");
        LivePanel live("ts590");
        live.panel->m_mode = MODE_CW;
        live.panel->m_notch = 0;
        g_radioversion = c.version;
        g_notchforcedoff = 1;
        Click(live.panel, c.button);
        EXPECT_EQ(live.panel->m_notch, c.expectNotch);
        EXPECT_EQ(g_notchforcedoff, c.expectNotch ? 0 : 1);
    }
}

// A CW mode switches the notch off, and notes that it did, only once the radio has told its version; a notch
// the mode change finds off stays off.
TEST_F(ModePairing, ACwModeTakesTheNotchAwayOnceTheRadioVersionIsKnown) {
    struct Case {
        const char* version;  // the radio's version reply; "" none came
        bool notchOn;         // the operator switched the notch on before the CW button
        int expectNotch, expectForced;
    };
    // In this order: the version once told stays known.
    const Case cases[] = {{"", true, 1, 0}, {"RV01.23", false, 0, 0}, {"RV01.23", true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("version '") + c.version + "' notch " + (c.notchOn ? "on" : "off"));
        LivePanel live("k4");  // a notch of two states: each press turns it over
        if (c.version[0]) ParseMcuVersion(c.version);
        Click(live.panel, kUsb);
        if (c.notchOn) Click(live.panel, IDC_ANF);
        ASSERT_EQ(live.panel->m_notch, c.notchOn ? 1 : 0);
        Click(live.panel, IDC_CW);
        EXPECT_EQ(live.panel->m_notch, c.expectNotch);
        EXPECT_EQ(g_notchforcedoff, c.expectForced);
    }
}

// VOX that a CW mode switched off comes back with the next voice or data mode, on the radios without a
// model code only.
TEST_F(ModePairing, VoxComesBackWithTheNextVoiceMode) {
    struct Case {
        const char* family;
        int button;
        int expectVox, expectChange;
    };
    const Case cases[] = {{"tentec", kUsb, 1, 0}, {"tentec", kData, 1, 0}, {"ts590", kUsb, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.button));
        LivePanel live(c.family);
        live.panel->m_mode = MODE_CW;
        live.panel->m_vox = 0;
        g_voxchange = 1;
        Click(live.panel, c.button);
        EXPECT_EQ(live.panel->m_vox, c.expectVox);
        EXPECT_EQ(g_voxchange, c.expectChange);
    }
}

// The default Ten-Tec radio's accessory input goes off with a voice mode and on with a data mode, unless
// it is switched by hand, manual mode runs or the radio is another.
TEST_F(ModePairing, AccessoryInputFollowsTheModeOnTheDefaultTenTec) {
    struct Case {
        const char* family;
        int button, accBefore, manualAcc, manualMode, accAfter;
    };
    const Case cases[] = {
        {"tentec", kUsb, 1, 0, 0, 0},  {"tentec", kData, 0, 0, 0, 1}, {"tentec", kUsb, 0, 0, 0, 0},
        {"tentec", kData, 1, 0, 0, 1}, {"tentec", kUsb, 1, 1, 0, 1},  {"tentec", kUsb, 1, 0, 1, 1},
        {"ts590", kUsb, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.button) + " " +
                     std::to_string(c.accBefore));
        LivePanel live(c.family);
        live.panel->m_mode = MODE_CW;
        g_accinp = c.accBefore;
        g_manualmikeaccinp = c.manualAcc;
        g_manualmode = c.manualMode;
        Click(live.panel, c.button);
        EXPECT_EQ(g_accinp, c.accAfter);
        g_manualmode = 0;
    }
}

// In manual mode the first data button writes its own trace; the second data mode does not.
TEST_F(ModePairing, ManualModeTraceOfTheFirstDataButtonOnly) {
    g_trace_level = 3;
    StartLogs();
    LivePanel live("tentec");
    g_manualmode = 1;
    live.panel->m_mode = MODE_USB;
    live.panel->SetModeData();
    EXPECT_EQ(live.panel->m_mode, MODE_RTTY2);
    live.panel->SetModeRTTY();
    EXPECT_EQ(live.panel->m_mode, MODE_RTTY);
    CloseTraceLog();
    const std::string log = dir.read("comms.txt");
    EXPECT_NE(log.find("setmode rtty 53"), std::string::npos);
    EXPECT_EQ(log.find("setmode rtty 56"), std::string::npos) << "the second data mode writes no such line";
    g_manualmode = 0;
}

}  // namespace
