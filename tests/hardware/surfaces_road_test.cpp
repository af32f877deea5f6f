// The whole program with a simulated TS-590S and a simulated FlexControl, both on pseudo-terminals, and a
// MIDI controller's bytes through the reader's decoding: the knob is found among the by-id devices, its
// turns become tuning steps and its buttons and the controller's buttons change the radio's band.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_load.h"
#include "hardware/surfaces.h"
#include "peers/pty_knobs.h"
#include "shared/band_stack.h"
#include "support/flex_control_plug.h"
#include "support/radio_fixture.h"

namespace {

class SurfacesRoad : public RadioRoadTest {
  protected:
    void OpenStation() {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(knob.ok());
        PlugInFlexControl(dir.path(), knob);
        OpenWith(radio, 21,
                 "Flex Knob=1\n[PREFERENCE]\nFLX AUX1 SINGLE=Band Up\nFLX AUX2 SINGLE=Band Down\n");
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_EQ(g_flexknobinuse, 1);
        Forget();
    }
    // Lets the program and the radio run until both are on the band (at most two seconds of program time).
    bool Reaches(int band) {
        for (int t = 0; t < 2000; t += 100) {
            Run(100);
            if (g_current_band == band && RadioInBand(band)) return true;
        }
        return false;
    }
    // The band the radio was last told, by its VFO A frequency.
    bool RadioInBand(int band) const {
        const double mhz = static_cast<double>(radio.FrequencyA()) / 1e6;
        return mhz >= g_bandstack[band].low && mhz <= g_bandstack[band].high;
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyFlexControl knob;
};

TEST_F(SurfacesRoad, TheFlexControlTunesAndChangesTheRadiosBand) {
    OpenStation();
    ASSERT_EQ(Hz(radio_freq), 14200000);
    knob.Turn(5);
    Run(50);
    EXPECT_EQ(Count("knob event 5"), 1) << "five detents reach the tune-step handler as one record";
    const int from = g_current_band;
    knob.Press(1, 'S');
    const int up = g_bandup[from];
    EXPECT_TRUE(Reaches(up)) << g_current_band << " " << radio.FrequencyA();
    knob.Press(2, 'S');
    EXPECT_TRUE(Reaches(g_banddown[up])) << g_current_band << " " << radio.FrequencyA();
}

TEST_F(SurfacesRoad, AMidiControllersButtonChangesTheRadiosBandAndItsJogWheelTunes) {
    OpenStation();
    g_cmdmicro = 1;
    g_midictl = 1;
    LoadMidiMap();
    const int from = g_current_band;
    const unsigned char bandUp[] = {0x90, 0x21, 0x7F, 0x80, 0x21, 0x00};  // RIGHT PITCH BLEND PLUS
    FeedMidiBytes(bandUp, sizeof bandUp);
    EXPECT_TRUE(Reaches(g_bandup[from])) << g_current_band << " " << radio.FrequencyA();
    const unsigned char jog[] = {0xB0, 0x11, 0x42};  // LARGE LEFT KNOB two detents up
    FeedMidiBytes(jog, sizeof jog);
    Run(20);
    EXPECT_EQ(Count("type 3, setting VFOA"), 1);
    EXPECT_EQ(Count("knob event 2"), 1);
}

}  // namespace
