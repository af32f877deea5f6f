// The Omni VII's transmit hang ("C1K") has a setting per mode group: "AUX T HANG CW" in CW, "AUX T HANG"
// otherwise. The settings window's hang slider follows the level the radio is given, so that the window
// always shows, and its apply keeps, the setting in force.
#include <gtest/gtest.h>

#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "settingswin/settings_window.h"
#include "support/face_input.h"
#include "support/record_radio_fixture.h"

namespace {

class OmniTransmitHang : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    static int HangSlider() { return g_transops->PosOf("Ext-T/R\rDelay", 1404); }
    // The hang level the radio holds, from its last "C1K" record.
    int RadioHang() {
        const std::string v = radio.core().Value("C1K");
        return v.empty() ? -1 : static_cast<unsigned char>(v[0]);
    }
};

TEST_F(OmniTransmitHang, TheHangSliderFollowsTheModeAndAnApplyKeepsBothSettings) {
    NewRadio("VER 1020-588");
    OpenRadio("OMNI7=1\nAUX T HANG=40\nAUX T HANG CW=200\n");
    Run(3000);
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    g_mainwin->InitTxOps();
    testsupport::ClickFace(g_swlpanel->Control(IDC_USB));
    Run(1000);
    ASSERT_EQ(RadioHang(), 40);
    EXPECT_EQ(HangSlider(), 40);
    testsupport::ClickFace(g_swlpanel->Control(IDC_CW));
    Run(1000);
    ASSERT_EQ(RadioHang(), 200);
    EXPECT_EQ(HangSlider(), 200) << "the CW setting shows once in CW";
    g_mainwin->OnTxOpsPanelChanged();  // the operator applies the window, with nothing changed on it
    Run(1000);
    EXPECT_EQ(RadioHang(), 200);
    SaveOper();
    const std::string saved = dir.read("talvane.ini");
    EXPECT_NE(saved.find("AUX T HANG CW=200\n"), std::string::npos);
    EXPECT_NE(saved.find("AUX T HANG=40\n"), std::string::npos);
}

}  // namespace
