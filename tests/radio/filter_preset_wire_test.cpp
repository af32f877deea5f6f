// The filter presets of the panel reach the radio in its own form: the FT-991 takes the SSB width as the
// code of its width table and switches its narrow setting for the narrower rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

struct PresetCase {
    const char* name;
    int preset;  // the preset button, 1..12
    int filter;  // its filter row, from the settings file of this same radio
    std::string narrow, width;
    int radioMode = 2;  // the mode the radio reports: USB
    char shown = MODE_USB;
};
void PrintTo(const PresetCase& c, std::ostream* o) { *o << c.name; }

class Ft991Preset : public RadioRoadTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Ft991Preset, SendsTheNarrowSettingAndTheWidthCode) {
    const PresetCase& c = GetParam();
    peers::PtyRadio radio(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(radio.ok());
    radio.SetNineDigits(true);
    radio.SetMode(c.radioMode);
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=27\nOLD YAESU=20\nK2 SETTING=80\n[PREFERENCE]\nFILTER " +
         std::to_string(c.preset) + "=" + std::to_string(c.filter) +
         "\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(3000);
    ASSERT_EQ(g_mode, c.shown);
    Forget();

    CWnd* button = g_swlpanel->Control(IDC_FILTER_PRESET_FIRST + c.preset - 1);
    ASSERT_NE(button, nullptr);
    testsupport::ClickFace(button);
    Run(1000);
    ASSERT_EQ(g_rxfilter, c.filter) << "the preset's filter is chosen";
    const auto sent = Fresh();
    EXPECT_EQ(Only(sent, "NA0"), std::vector<std::string>{c.narrow});
    EXPECT_EQ(Only(sent, "SH0"), std::vector<std::string>{c.width});
}

// Yaesu table rows: 15 "2.4 kHz", 19 "1.65 kHz", 18 "1.95 kHz", 9 "3.0 kHz"; the SSB width table's rows 8
// (2400, code 14), 14 (1650, code 8), 12 (1950, code 10) and 2 (3000, code 20): rows past the twelfth are
// narrow. In CW the FT-991's own CW width table: 2400 is its second row, code 16, not narrow.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Widths, Ft991Preset,
    ::testing::Values(
        PresetCase{"Wide2400", 4, 15, "NA00;", "SH014;"},
        PresetCase{"Twelfth1950", 3, 18, "NA00;", "SH010;"},
        PresetCase{"Narrow1650", 5, 19, "NA01;", "SH008;"},
        PresetCase{"Wide3000", 6, 9, "NA00;", "SH020;"},
        PresetCase{"Cw2400", 4, 15, "NA00;", "SH016;", 3, MODE_CW}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

namespace {

class SdrConsoleEdges : public RadioRoadTest {};

// SDR Console takes the filter as its two edges: in AM they lie either side of the carrier, the low edge
// below it as a negative number.
TEST_F(SdrConsoleEdges, AmFilterGoesOutAsEdgesEitherSideOfTheCarrier) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 30);
    ASSERT_EQ(g_sdrconsole, 1);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(2000);
    Forget();

    testsupport::ClickFace(g_swlpanel->Control(IDC_AM));
    Run(1000);
    const auto sent = Fresh();
    const auto sh = Only(sent, "SH");
    const auto sl = Only(sent, "SL");
    ASSERT_FALSE(sh.empty()) << "the high edge went out";
    ASSERT_FALSE(sl.empty()) << "the low edge went out";
    const int high = std::atoi(sh.back().c_str() + 2);
    ASSERT_GT(high, 0);
    EXPECT_EQ(sl.back(), strprintf("SL%05d;", -high))
        << "the low edge mirrors the high one below the carrier";
}

}  // namespace
