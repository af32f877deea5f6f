// VFO B's volume and RF gain, the sub receiver's S-meter poll and the keyboard's volume steps, byte for
// byte as the simulated radio and second receiver receive them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "shared/radio_state.h"
#include "support/serial_fixture.h"

namespace {

// Checks the exact bytes that reach two serial ports when VFO B's volume, RF gain, meter poll or
// antenna taps are requested, and where the volume steps end. A radio is chosen by setting global
// flags, and Wire() and Second() return what the main and the second port received. The table rows
// share those globals, so each pass clears them, selects a radio, acts and then reads both ports,
// in that order.
class VfoBAudio : public SecondPortRadioTest {};

struct Case {
    const char* name;
    std::function<void()> select;
    std::function<void()> act;
    std::string radio, second;
};

void Rx340BesideOmni() { g_omni7 = 1, g_rx2type = 1, g_rx2rx340 = 1; }

// Rows set just the flags they need, so one left over from the row before would select a mixture
// of radios. A row that uses a further global needs it cleared here as well.
void Reset() {
    g_k2 = g_k4 = g_yaesu = g_kenwood70 = g_hermes = g_pwrsdrrx2 = g_rx2type = g_rx2rx340 = g_rx340 = 0;
    g_rx340only = g_expert = g_dual = g_radioswapped = 0;
    rx331dir = g_omni7 = g_slicemode = g_secondrxmuted = g_rx331sidetone = g_nouser4relay = 0;
    g_ftdx101 = g_kx = g_rx320 = 0;
    g_ant = '1';
}

TEST_F(VfoBAudio, EachFamilysForm) {
    // Step 10 goes out as 040 (times 4) on the K3 but as 020 (times 2) on the ANAN. The RF gain
    // argument runs backwards: 0 gives 255 and 127 gives 000. On the RX-320 the taper turns step
    // 26 into 50 and the inverse, 63 - 50, is 13, the carriage return that ends the command, so 14
    // goes out instead.
    const Case cases[] = {
        {"K3DualVolume", [] { g_k2 = 110; }, [] { SetRadioVolumeVFOB(10); }, "AG$040;", ""},
        {"Ts990Volume", [] { g_k2 = 70, g_kenwood70 = 2; }, [] { SetRadioVolumeVFOB(10); }, "AG1040;", ""},
        {"Ft2000Volume", [] { g_k2 = 80, g_yaesu = 30; }, [] { SetRadioVolumeVFOB(1); }, "AG1004;", ""},
        {"AnanRx2Volume", [] { g_k2 = 75, g_hermes = 1, g_pwrsdrrx2 = 1; }, [] { SetRadioVolumeVFOB(10); },
         "ZZLE020;", ""},
        {"SecondK2HasNoVolume", [] { g_k2 = 1, g_rx2type = 4; }, [] { SetRadioVolumeVFOB(10); }, "", ""},
        {"K3DualFullGain", [] { g_k2 = 110; }, [] { SetRfGainVFOB(0); }, "RG$255;", ""},
        {"Ts990LeastGain", [] { g_k2 = 70, g_kenwood70 = 2; }, [] { SetRfGainVFOB(127); }, "RG1000;", ""},
        {"AnanRx2FullGain", [] { g_k2 = 75, g_hermes = 1, g_pwrsdrrx2 = 1; }, [] { SetRfGainVFOB(0); },
         "ZZAS+120;", ""},
        {"K3DualMeterPoll", [] { g_k2 = 110, g_dual = 1; }, [] { PollSecondSMeter(); }, "SM$;", ""},
        {"Ts990MeterPoll", [] { g_k2 = 70, g_kenwood70 = 2; }, [] { PollSecondSMeter(); }, "SM1;", ""},
        {"SecondK2MeterPoll", [] { g_k2 = 1, g_rx2type = 4; }, [] { PollSecondSMeter(); }, "", "SM;"},
        {"Rx400MeterPoll", [] { g_rx340 = 2; }, [] { PollSecondSMeter(); }, "", "?S3\r"},
        {"Rx340BesideOmniVolumeOff", Rx340BesideOmni, [] { SetRadioVolumeVFOB(0); }, "", "EM\r"},
        {"Rx340BesideOmniVolumeOn", Rx340BesideOmni, [] { SetRadioVolumeVFOB(40); }, "", "EB\r"},
        {"Rx340BesideOmniHasNoLineLevel", Rx340BesideOmni, [] { SetSecondRxVolume(0); }, "", ""},
        // Beside an RX-331 family receiver VFO B's receiver is the radio on the main port.
        {"TalvaneBesideRx331Volume", [] { rx331dir = 1; }, [] { SetRadioVolumeVFOB(20); }, "V\x14\r", ""},
        {"MutedRx331IsUnmutedFirst", [] { rx331dir = g_secondrxmuted = g_rx331sidetone = 1; },
         [] { SetRadioVolumeVFOB(20); }, "V\x14\r", "!4+\r"},
        {"K3AntennaTaps", [] { g_k2 = 100; }, [] { SendSwt26Taps(); }, "SWH11;SWT26;SWH11;", ""},
        {"Kx3HasNoTaps", [] { g_k2 = 100, g_kx = 1; }, [] { SendSwt26Taps(); }, "", ""},
        {"Rx320VolumeStepTaperedTo50", [] { g_rx320 = 1; }, [] { SetRadioVolume(26); },
         std::string("V\0\x0e\r", 4), ""},
        {"Flex5000Rx2FullGain", [] { g_k2 = 75, g_slicemode = 1; }, [] { SetRfGainVFOB(0); }, "ZZAS+120;",
         ""},
    };
    for (const auto& c : cases) {
        Reset();
        c.select();
        c.act();
        // Both ports are compared on every row, so the right bytes sent to the wrong receiver
        // still fail.
        EXPECT_EQ(Wire(), c.radio) << c.name;
        EXPECT_EQ(Second(), c.second) << c.name;
    }
}

// The FTdx-101's form of the tap request: its sub receiver takes the antenna of the antenna word.
TEST_F(VfoBAudio, Ftdx101TapsSelectTheSubReceiversAntenna) {
    Reset();
    // '2' | 0x80 is 0xB2, yet the command must carry the plain digit 2.
    g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1, g_ant = '2' | 0x80;
    SendSwt26Taps();
    EXPECT_EQ(Wire(), "AN12;");
}

TEST_F(VfoBAudio, VolumeStepsStopAtTheEnds) {
    g_k2 = 100;
    // One below the top, so the step is cut short at 63, sent as 63 * 4 = 252.
    g_volume = 62;
    OnVolumeUp();
    EXPECT_EQ(g_volume, 63);
    EXPECT_EQ(Wire(), "AG252;");
    g_volume = 2;
    OnVolumeDown();
    EXPECT_EQ(g_volume, 0);
}

}  // namespace
