// "Band Calibrate VFO B to A": the transverter crystal correction, the 10 MHz reference correction and the
// band match of a second receiver, with the refusals the operator sees.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "support/saved_line.h"

namespace {

class Calibrate : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        advance(100);
        g_k2 = 0;
        g_tentec = 0;
        g_memtuneonly = 0;
        rx331dir = g_rx340only = g_rx2rx340 = 0;
        platform::ClearMessageBoxLog();
        platform::SetMessageBoxScript(
            [this](const std::string&, const std::string&, UINT) { return answer; });
    }
    std::string LastBox() const {
        const auto& log = platform::MessageBoxLog();
        return log.empty() ? std::string() : log.back().text;
    }
    int answer = IDYES;
};

TEST_F(Calibrate, TenMegahertzReferenceOfATalvane) {
    g_frequencycorrection = 0;
    g_current_band = 32;
    radio_freq = 10.00003;
    g_mainwin->SendMessage(WM_COMMAND, 507, 0);
    EXPECT_EQ(g_frequencycorrection, 30);
    EXPECT_EQ(Hz(radio_freq), 10000000);
    EXPECT_TRUE(platform::MessageBoxLog().empty());
    // The VFO A readout shows the reference frequency.
    ASSERT_NE(g_swlpanel, nullptr);
    std::string shown;
    for (auto& cell : g_swlpanel->m_DigitsA) shown += cell.GetWindowTextString();
    EXPECT_EQ(shown, "10.000.000");
}

// The 10 MHz reference correction with the correction and VFO A's frequency from the settings file, the
// calibration picked from the menu: the new correction is what the exit save writes, and the readout shows
// 10 MHz.
struct ReferenceCase {
    const char* name;
    const char* mhz;
    int before, after;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class ReferenceFromTheFile : public MainWindowTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceFromTheFile, CorrectsToTenMegahertz) {
    const ReferenceCase& c = GetParam();
    Open("[OPERATING STATUS]\nFREQUENCY CORRECTION=" + std::to_string(c.before) +
         "\nVFO-A FREQUENCY=" + c.mhz + "\n");
    advance(100);
    g_mainwin->SendMessage(WM_COMMAND, 507, 0);  // "Band Calibrate VFO B to A"
    advance(100);
    EXPECT_EQ(testsupport::ReadoutDigits(), "10000000");
    ASSERT_TRUE(SaveOper());
    const std::string line = testsupport::SavedLine(dir.read("talvane.ini"), "FREQUENCY CORRECTION");
    ASSERT_EQ(line.rfind("FREQUENCY CORRECTION=", 0), 0u) << line;
    EXPECT_NEAR(std::stoi(line.substr(21)), c.after, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReferenceFromTheFile,
                         ::testing::Values(ReferenceCase{"ThirtyHertzHigh", "10.00003", 0, 30},
                                           ReferenceCase{"TwentyHertzLow", "9.99998", 0, -20},
                                           ReferenceCase{"OnTheMark", "10.0", 25, 25},
                                           ReferenceCase{"AddedToTheStored", "10.00001", -40, -30}),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Calibrate, TheBoundsAreExclusive) {
    for (double f : {9.990, 10.010}) {
        radio_freq = f;
        g_frequencycorrection = 0;
        OnCalibrateVFOB();
        EXPECT_EQ(g_frequencycorrection, 0);
        EXPECT_EQ(LastBox(), "Must be tuned to near 10 mHz to calibrate\n");
    }
}

TEST_F(Calibrate, RefusedForSemicolonRadiosAndTheTenTecFrontPanelModes) {
    radio_freq = 10.00003;
    g_k2 = 100;
    OnCalibrateVFOB();
    EXPECT_EQ(LastBox(), "Calibrate not allowed with Elecraft, Yaesu, or Kenwood radios\n");
    g_k2 = 0;
    g_tentec = 2;
    OnCalibrateVFOB();
    EXPECT_EQ(LastBox(),
              "Calibrate not allowed in Jupiter Logging Mode, Omni 7 front panel mode, or Argonaut V\n");
    EXPECT_EQ(Hz(radio_freq), 10000030) << "no value changes on a refusal";
    g_tentec = 0;
    g_memtuneonly = 1;
    platform::ClearMessageBoxLog();
    OnCalibrateVFOB();
    EXPECT_TRUE(platform::MessageBoxLog().empty()) << "nothing at all while only memories may be tuned";
}

TEST_F(Calibrate, SecondReceiverMatchedForTheBand) {
    g_rx2rx340 = 1;
    g_current_band = 5;
    g_bandfreqcorr[5] = 10;
    radio_freq = 14.2;
    OPP_radio_freq = 14.20005;
    answer = IDYES;
    OnCalibrateVFOB();
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "Band Calibrate VFO B to A");
    EXPECT_NEAR(g_bandfreqcorr[5], 60, 1);
    EXPECT_EQ(Hz(OPP_radio_freq), 14200000);
    // The VFO B readout shows the matched frequency.
    ASSERT_NE(g_swlpanel, nullptr);
    std::string shown;
    for (auto& cell : g_swlpanel->m_DigitsB) shown += cell.GetWindowTextString();
    EXPECT_EQ(shown, "14.200.000");
}

// The band match is offered on the bands 0 to 30 and the 60 m channel band, the first and last included;
// the scratch pad and general coverage have no band correction of their own.
TEST_F(Calibrate, SecondReceiverMatchOnlyOnTheBandsThatKeepACorrection) {
    const struct {
        int band;
        bool offered;
    } cases[] = {{0, true}, {30, true}, {39, true}, {31, false}, {32, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        platform::ClearMessageBoxLog();
        g_rx2rx340 = 1;
        g_current_band = c.band;
        g_bandfreqcorr[c.band] = 0;
        radio_freq = 1.85;
        OPP_radio_freq = 1.85003;
        answer = IDYES;
        OnCalibrateVFOB();
        ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
        if (c.offered) {
            EXPECT_EQ(platform::MessageBoxLog().back().caption, "Band Calibrate VFO B to A");
            EXPECT_NEAR(g_bandfreqcorr[c.band], 30, 1);
        } else {
            EXPECT_EQ(LastBox(), "Must be tuned to near 10 mHz to calibrate\n");
        }
    }
}

TEST_F(Calibrate, TheBandCorrectionIsHeldAtItsSixteenBitLimit) {
    g_rx2rx340 = 1;
    g_current_band = 5;
    g_bandfreqcorr[5] = 32000;
    radio_freq = 14.2;
    OPP_radio_freq = 14.2009;
    OnCalibrateVFOB();
    EXPECT_EQ(g_bandfreqcorr[5], 32767) << "never wrapped to a negative correction";
}

TEST_F(Calibrate, SecondReceiverNoLeavesEverything) {
    g_rx2rx340 = 1;
    g_current_band = 5;
    g_bandfreqcorr[5] = 10;
    radio_freq = 14.2;
    OPP_radio_freq = 14.20005;
    answer = IDNO;
    OnCalibrateVFOB();
    EXPECT_EQ(g_bandfreqcorr[5], 10);
    EXPECT_EQ(Hz(OPP_radio_freq), 14200050);
}

TEST_F(Calibrate, SecondReceiverTwoKilohertzAwayIsNotOffered) {
    g_rx2rx340 = 1;
    g_current_band = 5;
    radio_freq = 14.2;
    OPP_radio_freq = 14.202;
    OnCalibrateVFOB();
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(LastBox(), "Must be tuned to near 10 mHz to calibrate\n");
}

// The first and the last of the transverter bands, each with its own table entry.
TEST_F(Calibrate, TransverterCrystalCorrection) {
    const struct {
        int band, entry;
    } cases[] = {{33, 1}, {37, 5}};
    for (const auto& c : cases) {
        g_current_band = c.band;
        UserTransverter& t = g_usertransverters[c.entry];
        t.marker = 144.3;
        t.crystal = 0;
        t.offset = 116.0;
        radio_freq = 144.30012;  // the known signal reads 120 Hz high
        OnCalibrateVFOB();
        EXPECT_NEAR(t.crystal, -120, 1) << c.band;
        EXPECT_NEAR(t.offset, 116.0 - 0.000120, 1e-6) << c.band;
        EXPECT_EQ(Hz(radio_freq), 144300000) << c.band;
        EXPECT_EQ(g_transvertercorrectiontext, std::to_string(t.crystal)) << c.band;
    }
}

TEST_F(Calibrate, TransverterCorrectionShowsInTheSettingsWindowField) {
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    ASSERT_NE(g_transops->Field("User 2 Crystal Correction"), nullptr);
    g_transops->SetTextOf("User 2 Crystal Correction", "0");
    g_current_band = 34;
    UserTransverter& t = g_usertransverters[2];
    t.marker = 432.1;
    t.crystal = 0;
    t.offset = 404.0;
    radio_freq = 432.09975;  // 250 Hz low
    OnCalibrateVFOB();
    EXPECT_EQ(g_transops->TextOf("User 2 Crystal Correction"), "250");
    EXPECT_EQ(t.crystal, 250);
}

TEST_F(Calibrate, AnRx331SecondReceiverIsMatchedForTheBand) {
    rx331dir = 1;  // connected as second receiver, the main radio being another
    g_current_band = 5;
    g_bandfreqcorr[5] = 0;
    radio_freq = 14.2;
    OPP_radio_freq = 14.20004;
    OnCalibrateVFOB();
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "Band Calibrate VFO B to A");
    EXPECT_NEAR(g_bandfreqcorr[5], 40, 1);
    // As the main radio it has no second receiver to match.
    platform::ClearMessageBoxLog();
    g_rx340only = 1;
    OPP_radio_freq = 14.20004;
    OnCalibrateVFOB();
    EXPECT_EQ(LastBox(), "Must be tuned to near 10 mHz to calibrate\n");
}

TEST_F(Calibrate, TransverterWithoutCalibrationFrequencyFallsThrough) {
    g_current_band = 34;
    g_usertransverters[2].marker = 0;
    radio_freq = 432.1;
    OnCalibrateVFOB();
    EXPECT_EQ(LastBox(), "Must be tuned to near 10 mHz to calibrate\n");
}

}  // namespace

namespace {

// The refusal for the Ten-Tec front-panel modes starts at the Jupiter: the RX350 (1) is calibrated, the
// Jupiter (2) and the Argonaut V (3) are refused; just inside the bounds the reference is taken.
TEST_F(Calibrate, TenTecModelsEitherSideOfTheRefusal) {
    struct Case {
        int tentec;
        double f;
        bool refused;
        int correction;
    } cases[] = {{1, 10.00003, false, 30},
                 {2, 10.00003, true, 0},
                 {3, 10.00003, true, 0},
                 {0, 9.99001, false, -9990},
                 {0, 10.00999, false, 9990}};
    for (const Case& c : cases) {
        g_tentec = c.tentec;
        g_frequencycorrection = 0;
        radio_freq = c.f;
        platform::ClearMessageBoxLog();
        OnCalibrateVFOB();
        EXPECT_EQ(!platform::MessageBoxLog().empty(), c.refused) << c.tentec << " " << c.f;
        EXPECT_EQ(g_frequencycorrection, c.correction) << c.tentec << " " << c.f;
    }
}

}  // namespace
