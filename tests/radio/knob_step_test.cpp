// Knob and wheel steps of VFO A: a retune inside a band or outside the amateur bands, a band change when
// the step lands in another amateur band, and the fast-tuning multiplier.
#include <gtest/gtest.h>

#include "core/settings/settings_load.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "support/radio_fixture.h"

namespace {

// Each test starts VFO A from a known frequency through At, then hands progtuneup a step in hertz
// and reads the outcome from shared globals: radio_freq for a plain retune, g_bandstack and
// g_current_band for a band change. At has to run first because it opens the window, and it leaves
// g_bandchanging at 0, without which a step is ignored.
class KnobStep : public MainWindowTest {
  protected:
    void At(double mhz) {
        Open();
        advance(100);
        ApplyBandAmpDrive(mhz, 0);
        radio_freq = mhz;
        g_bandchanging = 0;
    }
};

TEST_F(KnobStep, InsideTheBandRetunes) {
    // 14.3499 MHz plus 200 Hz is 14.3501 MHz, just past the 14.350 MHz top of the 20 m amateur
    // band. No other amateur band starts there, so the band number must stay.
    At(14.3499);
    const int band = g_current_band;
    progtuneup(200);
    EXPECT_EQ(Hz(radio_freq), 14350100);
    EXPECT_EQ(g_current_band, band);
}

TEST_F(KnobStep, IntoABroadcastBandRetunesWithoutABandChange) {
    At(7.2999);
    progtuneup(200);
    EXPECT_EQ(Hz(radio_freq), 7300100);
    for (const auto& line : Trace())
        EXPECT_EQ(line.rfind("Band change from progtuneup", 0), std::string::npos);
}

TEST_F(KnobStep, IntoAnotherAmateurBandRecallsThatBand) {
    At(20.9999);
    const int target = DetermineBand(21.0001);
    ASSERT_LT(target, 21);
    progtuneup(200);
    EXPECT_EQ(Hz(g_bandstack[target].vfoa), 21000100) << "the new band's entry takes the frequency";
    EXPECT_EQ(g_current_band, target);
}

TEST_F(KnobStep, IntoAnotherAmateurBandKeepsThatBandsModeAndFilter) {
    At(20.9999);
    const int target = DetermineBand(21.0001);
    ASSERT_LT(target, 21);
    g_bandstack[target].mode = '3';
    g_bandstack[target].filter = 5;
    // The live mode and filter differ from the stored ones, so copying them into the target entry
    // would show.
    g_mode = '1';
    g_rxfilter = 2;
    progtuneup(200);
    EXPECT_EQ(g_bandstack[target].mode, '3') << "only the frequency is stored before the recall";
    EXPECT_EQ(g_bandstack[target].filter, 5);
    advance(1000);
    EXPECT_EQ(g_mode, '3') << "the recall brings the band's own mode";
}

TEST_F(KnobStep, FastTuningMultipliesTheStepAndKeepsTheGrid) {
    // 10 Hz x 100 is 1000 Hz: 14200370 becomes 14201370, and the grid drops the odd 370.
    At(14.20037);
    g_fasttuning = 1;
    g_fastmult = 100;
    g_step = 10;
    progtuneup(10);
    EXPECT_EQ(Hz(radio_freq), 14201000) << "10 Hz x 100 on a 1 kHz grid";
}

TEST_F(KnobStep, NothingWhileABandRecallRuns) {
    At(14.2);
    // Set after At, which clears this flag.
    g_bandchanging = 1;
    progtuneup(1000);
    EXPECT_EQ(Hz(radio_freq), 14200000);
}

}  // namespace
