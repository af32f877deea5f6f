// The tune carrier per family, the XK2000 set-up records, the band power after a split toggle, the start
// of a transmission, the version answer and the wind-down at exit, as the simulated radio and second
// receiver receive them through the real serial writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/command/tx_commands.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/serial_fixture.h"

namespace {

// Each test picks a radio family through the global selectors, calls the program's command
// functions directly and compares what came out on the wire. Radio() and Second() hand back what
// the radio and the second receiver got since the previous call, so calling one also clears the
// slate for the next step.
class TuneCarrier : public PacedRadioTest {
  protected:
    void SetUp() override {
        PacedRadioTest::SetUp();
        // These globals outlive a single test. With every selector at zero, a test sets only those
        // of its own radio and inherits no family from the test before.
        g_k2 = g_yaesu = g_yaesu20 = g_kenwood70 = g_kx = g_k4 = g_slicemode = g_hermes = g_kachina = 0;
        g_omni7 = g_omni7fp = g_xk2000 = g_tentec = g_rx320 = g_rx340 = rx331dir = g_rx2type = 0;
        g_k1elkeyer = g_alwaystunef6k = g_notunesave = g_tunetxloopoff = 0;
        cleartosend = 1;
        g_mode = g_modeb = MODE_USB;
        g_txmodecode = MODE_USB;
        // The operating power and the tune power differ, so a mix-up between the two shows in the
        // expectations.
        g_power = 200;
        g_tunepower = 20;
        g_rememberband = 1;
        radio_freq = 14.2;
        panel = std::make_unique<CSwlPanel>();
        g_swlpanel = panel.get();
    }
    void TearDown() override {
        // The panel object lives until the fixture is destroyed, after TearDown. Clearing the
        // global here keeps it from pointing at a deleted panel.
        g_swlpanel = nullptr;
        PacedRadioTest::TearDown();
    }
    // Owns the panel; g_swlpanel only borrows it.
    std::unique_ptr<CSwlPanel> panel;
};

// On the K3 (g_k2 100) one toggle command both starts and ends the tune, so g_txtune alone tells
// the two apart. At 75 the start and the end have commands of their own.
TEST_F(TuneCarrier, TheK3AndThePowerSdrUseTheirOwnTuneCommands) {
    g_k2 = 100;
    SetTxTune(1);
    EXPECT_EQ(Radio(), "SWH16;");
    EXPECT_EQ(g_txtune, 1);
    SetTxTune(0);
    EXPECT_EQ(Radio(), "SWH16;") << "the same tap ends the tune";
    EXPECT_EQ(g_txtune, 0);

    g_k2 = 75;
    SetTxTune(1);
    EXPECT_EQ(Radio(), "ZZTU1;");
    SetTxTune(0);
    EXPECT_EQ(Radio(), "ZZTU0;");
    g_k1elkeyer = 1;
    SetTxTune(1);
    EXPECT_EQ(Radio().find("ZZTU"), std::string::npos)
        << "with the keyer the carrier is keyed as for any radio";
}

// The operating power is parked in g_savedpower for the length of the carrier. At the end the
// power then in use, 30, becomes the new g_tunepower and the parked 200 returns to g_power. g_mode
// goes back to USB at once, although no mode command is sent.
TEST_F(TuneCarrier, AKenwoodTunesInCwAtTheTunePowerAndGetsItsStateBack) {
    g_k2 = 70;
    SetTxTune(1);
    const std::string on = Radio();
    EXPECT_NE(on.find("MD3;"), std::string::npos) << on;
    EXPECT_EQ(g_savedpower, 200);
    EXPECT_EQ(g_mode, MODE_CW);
    EXPECT_EQ(g_settingstune, 1);
    EXPECT_EQ(panel->m_tune, 1);
    EXPECT_NE(on.find("TX"), std::string::npos) << on;

    g_power = 30;  // the operator turned the tune power during the carrier
    SetTxTune(0);
    const std::string off = Radio();
    EXPECT_NE(off.find("RX"), std::string::npos) << off;
    EXPECT_EQ(off.find("MD"), std::string::npos) << "the radio's own report brings the mode back: " << off;
    EXPECT_EQ(g_tunepower, 30) << "the tune power is remembered";
    EXPECT_EQ(g_power, 200);
    EXPECT_EQ(g_tuning, 2);
    EXPECT_EQ(g_mode, MODE_USB);
}

// If the carrier's power were saved at its end as usual, g_tunepower would become 200; it has to
// stay at 20.
TEST_F(TuneCarrier, NoTuneSaveLeavesThePowerAlone) {
    g_k2 = 70;
    g_notunesave = 1;
    SetTxTune(1);
    Radio();
    EXPECT_EQ(g_power, 200) << "the carrier goes out at the present power";
    SetTxTune(0);
    Radio();
    EXPECT_EQ(g_tunepower, 20);
    EXPECT_EQ(g_power, 200);
}

TEST_F(TuneCarrier, TheFt2000FamilyTunesOnAnAmCarrier) {
    g_k2 = 80;
    g_yaesu = 50;
    SetTxTune(1);
    EXPECT_NE(Radio().find("MD06;"), std::string::npos);
    // The Yaesu selectors are cleared first, so that g_tentec alone decides the next request.
    g_k2 = 0;
    g_yaesu = 0;
    g_tentec = 1;  // a Jupiter in logging mode only remembers the request
    SetTxTune(1);
    EXPECT_EQ(Radio(), "");
    EXPECT_EQ(g_txtune, 1);
}

// The XK2000's link frames every record in LF ... CR.
TEST_F(TuneCarrier, Xk2000SetUpRecords) {
    g_xk2000 = 1;
    // Each matrix value goes out as a plain decimal number without padding, hence both a two-digit
    // and a one-digit value for g_pttmatrix.
    g_afmatrix = 2;
    g_pttmatrix = 12;
    SendCfgN();
    EXPECT_EQ(Radio(), "\nCFGN2\r");
    SendCfgP();
    EXPECT_EQ(Radio(), "\nCFGP12\r");
    g_pttmatrix = 3;
    SendCfgP();
    EXPECT_EQ(Radio(), "\nCFGP3\r");
    // The BFO waits for a CW mode.
    g_bfo = -650;
    g_mode = MODE_USB;
    // Outside CW the offset is held back and g_xkbfopending records that it is owed; the next call
    // in a CW mode sends it and clears the flag. The sign is always written, so 700 goes out as
    // +700.
    xkbfo();
    EXPECT_EQ(Radio(), "");
    EXPECT_EQ(g_xkbfopending, 1);
    g_mode = MODE_CW;
    xkbfo();
    EXPECT_EQ(Radio(), "\nB-650\r");
    EXPECT_EQ(g_xkbfopending, 0);
    g_bfo = 700;
    g_mode = MODE_CWR;
    xkbfo();
    EXPECT_EQ(Radio(), "\nB+700\r");
    // The EK890 takes none of them.
    g_xk2000 = 2;
    // g_mode is still CWR here, so the silence of xkbfo comes from the radio type and not from the
    // mode.
    SendCfgN();
    SendCfgP();
    xkbfo();
    EXPECT_EQ(Radio(), "");
}

TEST_F(TuneCarrier, VfoBSwapsBetweenReceiverTwoAndTheSubReceiver) {
    // Zero stands for "nothing stored" in both frequencies.
    g_vfobrx2freq = g_vfobsubfreq = 0;
    OPP_radio_freq = 7.1;
    VFOBChange(0);
    EXPECT_DOUBLE_EQ(OPP_radio_freq, 7.1) << "nothing stored: VFO B stays";
    VFOBChange(1);
    EXPECT_DOUBLE_EQ(g_vfobrx2freq, 7.1) << "receiver 2's VFO B is remembered";
    EXPECT_DOUBLE_EQ(OPP_radio_freq, 7.1) << "no sub-receiver frequency yet";
    g_vfobsubfreq = 14.25;
    OPP_radio_freq = 3.6;
    // With this flag set, the next change to the sub-receiver does not store VFO B. The 3.6 is
    // therefore dropped, and the 7.1 stored earlier is what VFOBChange(0) brings back.
    g_vfobskipsave = 1;
    VFOBChange(1);
    EXPECT_DOUBLE_EQ(g_vfobrx2freq, 7.1) << "the save skipped once";
    EXPECT_EQ(g_vfobskipsave, 0);
    EXPECT_DOUBLE_EQ(OPP_radio_freq, 14.25);
    VFOBChange(0);
    EXPECT_DOUBLE_EQ(OPP_radio_freq, 7.1);
    EXPECT_DOUBLE_EQ(panel->m_vfob, 7.1);
}

TEST_F(TuneCarrier, ASplitOnAnotherBandTakesThatBandsPower) {
    g_k2 = 70;
    // ApplyBandAmpDrive sets g_current_band from a frequency in MHz, which gives the test both
    // band indices. The last of the three calls must be for 14.2, because the power checks below
    // expect VFO A's band to be current.
    ApplyBandAmpDrive(14.2, 0);
    const int band20 = g_current_band;
    ApplyBandAmpDrive(7.1, 0);
    const int band40 = g_current_band;
    ApplyBandAmpDrive(14.2, 0);
    ASSERT_NE(band20, band40);
    // A band power of 0 means the band keeps none, so AdjustPower leaves the 200 alone until split
    // moves the transmission to 7.1 MHz, where 50 is stored.
    g_bandpower[band20] = 0;
    g_bandpower[band40] = 50;
    g_useamptunepower = 0;
    g_split = 0;
    // Discards anything the band changes above have sent, so the next read shows AdjustPower
    // alone.
    Radio();
    AdjustPower();
    EXPECT_EQ(Radio(), "") << "the current band keeps no power";
    EXPECT_EQ(g_power, 200);
    g_split = 1;
    OPP_radio_freq = 7.1;
    AdjustPower();
    EXPECT_EQ(g_power, 50);
    EXPECT_EQ(g_current_band, band20) << "the current band stays VFO A's";
    EXPECT_NE(Radio().find("PC"), std::string::npos);
    // SetUp does not reset g_split, so it is put back here for later tests.
    g_split = 0;
}

TEST_F(TuneCarrier, ATransmissionPausesTheMemoryScanAndEndsTheFrequencyScan) {
    g_k2 = 70;
    g_transmitting = 0;
    g_txenablestate = 1;
    g_redfreqonxmit = 1;
    g_memscan = 1;
    g_resume = 0;
    g_fscanfreq = 0.005;
    transmit_adj();
    EXPECT_EQ(g_transmitting, 1);
    EXPECT_EQ(g_txsinceid, 1);
    EXPECT_EQ(g_memscan, 0);
    EXPECT_EQ(g_vfoacolor, 1) << "VFO A reads red while transmitting";
    EXPECT_EQ(g_fscanfreq, 0.005) << "a scan position at or below 0.01 is no running scan";
    g_fscanfreq = 14.2;
    g_tuning = 1;
    // g_transmitting is already 1 from the first call, so a running scan is ended by a later call
    // too, not just by the one that starts the transmission.
    transmit_adj();
    EXPECT_EQ(g_fscanfreq, 0) << "a running frequency scan ends";
    EXPECT_EQ(g_tuning, 0) << "and with it the tuning state that held off the radio's reports";
}

TEST_F(TuneCarrier, AnRx331IsMutedAndToldToTransmit) {
    rx331dir = 1;
    g_rx340 = 1;
    g_transmitting = 0;
    g_txenablestate = 1;
    g_mode = MODE_USB;
    g_rx2busy = 0;
    transmit_adj();
    EXPECT_EQ(Second(), "M1\r");
    // Nothing is reset between the two calls, so the second meets a transmission already under
    // way.
    transmit_adj();
    EXPECT_EQ(Second(), "") << "once per transmission";
}

// The query has to get out although g_radioawake is 0 at the start, and the flag must read 0 again
// afterwards.
TEST_F(TuneCarrier, TheVersionAnswerDecidesBetweenAQueryAndTheInitialisation) {
    g_dspversion = 900;
    g_radioawake = 0;
    StartRadioByVersion();
    EXPECT_EQ(Radio(), "?V\r");
    EXPECT_EQ(g_radioawake, 0) << "the gate closes again";
}

// The radio's power-off and the receiver's closing commands hang on separate settings:
// g_poweronoff for the first, the receiver type for the second.
TEST_F(TuneCarrier, TheWindDownPowersOffAndSendsTheReceiverItsClosingCommands) {
    g_k2 = 70;
    g_poweronoff = 1;
    rx331dir = 1;
    g_rx340 = 1;
    wakeup2();
    EXPECT_EQ(Radio(), "PS0;");
    EXPECT_EQ(Second(), "*R0\r$9\r");

    // An RX-400 gets neither; a radio without the power option stays on.
    g_rx340 = 2;
    g_poweronoff = 0;
    wakeup2();
    EXPECT_EQ(Radio(), "");
    EXPECT_EQ(Second(), "");
}

}  // namespace
