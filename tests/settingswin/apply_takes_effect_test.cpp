// What the settings window's apply step changes takes effect at once and is what the next start reads: a
// running frequency scan follows a new dwell, step and stop; the Kachina's equaliser that is sent is the one
// saved; the first line-level change of a session reaches the radio; the labels keep what the window showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "peers/pty_line.h"
#include "peers/pty_logger.h"
#include "peers/pty_radio.h"
#include "peers/tentec_radio.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"
#include "support/saved_line.h"
#include "widgets/slider.h"

namespace {

using testsupport::SavedLine;

class ScanApply : public RadioRoadTest {
  protected:
    CTransOps& W() { return *g_transops; }
    void Apply() { g_mainwin->OnTxOpsPanelChanged(); }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_F(ScanApply, ARunningScanTakesANewDwellStepAndStopAtItsNextStep) {
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21,
             "FSCAN START=14.000000\nFSCAN STOP=14.100000\nFSCAN INCR HZ=1000\nFSCAN DWELL MSECS=1000\n");
    Run(300);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ASSERT_NE(W().Field("Start Frequency Scan", 580), nullptr);
    W().SetCheckOf("Start Frequency Scan", 1, 580);
    Apply();
    ASSERT_EQ(Hz(radio_freq), 14000000) << "the scan starts at its start";
    Run(100);
    Forget();
    W().SetTextOf("Dwell Time (millisecs 20 - 99000)", "200", 2458);
    W().SetTextOf("Freq Increment (Hz 10-300000)", "5000", 2458);
    W().SetTextOf("Frequency Stop (MHz)", "14.010000", 2458);
    Apply();
    Run(900);  // the step armed with the old dwell falls due
    EXPECT_EQ(Hz(radio_freq), 14005000) << "the new step";
    Run(200);
    EXPECT_EQ(Hz(radio_freq), 14010000) << "the new dwell";
    Run(200);
    EXPECT_EQ(Hz(radio_freq), 14000000) << "past the new stop the scan starts again";
    const auto fa = Only(Fresh(), "FA");
    ASSERT_FALSE(fa.empty());
    EXPECT_EQ(fa.front(), "FA00014005000;");
}

class KachinaApply : public RecordRadioTest<peers::PtyKachina> {
  protected:
    void Apply() { g_mainwin->OnTxOpsPanelChanged(); }
};

TEST_F(KachinaApply, TheEqualiserSentIsTheOneSaved) {
    OpenRadio("KACHINA=1\nKACH TXEQ=-5\n");
    Run(1000);
    ASSERT_NE(g_transops->Field("KACH TXEQ", 2405), nullptr);
    EXPECT_EQ(g_transops->TextOf("KACH TXEQ", 2405), "-5");
    const size_t before = radio.Commands().size();
    g_transops->SetTextOf("KACH TXEQ", "12", 2405);
    Apply();
    Run(500);
    std::vector<std::string> sent;
    for (size_t i = before; i < radio.Commands().size(); ++i) sent.push_back(ShowBytes(radio.Commands()[i]));
    EXPECT_NE(std::find(sent.begin(), sent.end(), "E<12>"), sent.end()) << ::testing::PrintToString(sent);
    SaveOper();
    EXPECT_EQ(SavedLine(dir.read("talvane.ini"), "KACH TXEQ"), "KACH TXEQ=12");
}

TEST_F(KachinaApply, TheEqualiserIsHeldToASignedByte) {
    OpenRadio("KACHINA=1\nKACH TXEQ=-5\n");
    Run(1000);
    ASSERT_NE(g_transops->Field("KACH TXEQ", 2405), nullptr);
    const struct {
        const char *typed, *held, *sent;
    } cases[] = {{"127", "127", "E<127>"},
                 {"-129", "-128", "E<128>"},
                 {"128", "127", "E<127>"},
                 {"-128", "-128", "E<128>"}};
    for (const auto& c : cases) {
        const size_t before = radio.Commands().size();
        g_transops->SetTextOf("KACH TXEQ", c.typed, 2405);
        Apply();
        Run(500);
        EXPECT_EQ(g_transops->TextOf("KACH TXEQ", 2405), c.held) << c.typed;
        std::vector<std::string> sent;
        for (size_t i = before; i < radio.Commands().size(); ++i)
            sent.push_back(ShowBytes(radio.Commands()[i]));
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.sent), sent.end())
            << c.typed << " " << ::testing::PrintToString(sent);
        SaveOper();
        EXPECT_EQ(SavedLine(dir.read("talvane.ini"), "KACH TXEQ"), std::string("KACH TXEQ=") + c.held)
            << c.typed;
    }
}

// A raw terminal as the radio: what the program writes, byte for byte.
class RawRadioApply : public PeerClockTest<MainWindowTest> {
  protected:
    void Settle() override {
        peers::AwaitToDevice(radio.path(), 1000);
        radio.Collect(0);
        peers::AwaitToProgram(radio.path(), 1000);
    }
    peers::PtyLogger radio;
};

TEST_F(RawRadioApply, TheFirstLineLevelChangeOfASessionIsSent) {
    ASSERT_TRUE(radio.ok());
    Open("[OPERATING STATUS]\nAUX GAIN=30\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    Run(1000);
    auto* slider = g_transops->FieldAs<CSlider>("Line\rLevel", 2395);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetPos(), 30);
    // The default Ten-Tec answers nothing here: its send gate is opened as its first answer would.
    g_radioawake = 1;
    radio.Clear();
    slider->SetPos(40);
    slider->NotifyOwner();  // as the operator's drag reports it
    ASSERT_EQ(g_auxgain, 40);
    g_mainwin->OnTxOpsPanelChanged();
    Run(500);
    // "L", 63 minus the tapered level, CR.
    const std::string raw = radio.Raw();
    const size_t at = raw.find('L');
    ASSERT_NE(at, std::string::npos) << ShowBytes(raw);
    ASSERT_GE(raw.size(), at + 3);
    EXPECT_EQ(raw[at + 2], '\r') << ShowBytes(raw);
}

// The RX-320 places its line-level slider elsewhere on its page; dragging it still sets the line level
// that the next start reads.
TEST_F(RawRadioApply, AnRx320sLineLevelSliderSetsTheSavedLineLevel) {
    ASSERT_TRUE(radio.ok());
    Open("[OPERATING STATUS]\nAUX GAIN=30\nRX320 ONLY=1\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    Run(1000);
    CSlider* slider = nullptr;
    for (CWnd* c : g_transops->Row("Line\rLevel"))
        if (auto* s = dynamic_cast<CSlider*>(c)) slider = s;
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetPos(), 30);
    slider->SetPos(40);
    slider->NotifyOwner();  // as the operator's drag reports it
    g_mainwin->OnTxOpsPanelChanged();
    Run(300);
    SaveOper();
    EXPECT_EQ(SavedLine(dir.read("talvane.ini"), "AUX GAIN"), "AUX GAIN=40");
}

// A tuner-memory set-up run over the memory tuner of a K2 tunes and stores slot after slot of the band;
// past the band's top slot its tune cycle ends: the tune button is released, the set-up box is cleared and
// no further tune or store goes to the radio.
class TunerMemorySetup : public RadioRoadTest {
  protected:
    // Ticks "Setup Tuner Memory" and lets the window's change notice apply it; the box.
    CButton* TickSetup() {
        auto* setup = g_transops->FieldAs<CButton>("Setup Tuner Memory", 580);
        if (setup) {
            setup->SetCheck(1);
            g_mainwin->OnTxOpsPanelChanged();
        }
        return setup;
    }
    // The slot numbers stored on the wire ("$9" + the slot byte + CR), in order.
    static std::vector<int> StoredSlots(const std::string& raw) {
        std::vector<int> stored;
        for (size_t at = raw.find("$9"); at != std::string::npos && at + 3 < raw.size();
             at = raw.find("$9", at + 1))
            if (raw[at + 3] == '\r') stored.push_back(static_cast<unsigned char>(raw[at + 2]));
        return stored;
    }
    // For each store on the wire, whether a tune ("$1" + CR) went out since the store before it.
    static std::vector<bool> TunedBeforeEachStore(const std::string& raw) {
        std::vector<bool> tuned;
        size_t from = 0;
        for (size_t at = raw.find("$9"); at != std::string::npos && at + 3 < raw.size();
             at = raw.find("$9", at + 1)) {
            if (raw[at + 3] != '\r') continue;
            tuned.push_back(raw.substr(from, at - from).find("$1\r") != std::string::npos);
            from = at + 4;
        }
        return tuned;
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
};

TEST_F(TunerMemorySetup, ARunEndsItsTuneCycleAfterTheBandsLastSlot) {
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nK2=1\nINTERNAL TUNER=3\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    Run(4000);
    g_mainwin->SendMessage(WM_COMMAND, 40026, 0);  // Ctrl+F5: the 20 m band
    Run(1000);
    const int band = g_current_band;
    ASSERT_GE(band, 0);
    BandStackEntry& b = g_bandstack[band];
    // Slots 40 kHz wide from the band's low edge (25 slots a MHz), each tuned in its middle: the run stops
    // at the first middle at or past the band's top.
    b.tunerslot = 0;
    b.slotkhz = 40;
    b.nextband = 255;
    std::vector<int> slots;
    for (double f = b.low + 0.02; f < b.high; f += 0.04) slots.push_back(static_cast<int>((f - b.low) * 25));
    ASSERT_GE(slots.size(), 2u) << "band " << band << " " << b.low << "-" << b.high;
    const size_t start = radio.RawReceived().size();
    CButton* setup = TickSetup();
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(g_tunermem_setup, 1);
    ASSERT_TRUE(RunUntil([] { return g_tunermem_setup == 0; }, 600000));
    Run(2000);
    const std::string raw = radio.RawReceived().substr(start);
    // Each slot is stored in its own slot number, one after the other, and no more.
    EXPECT_EQ(StoredSlots(raw), slots) << raw;
    EXPECT_EQ(TunedBeforeEachStore(raw), std::vector<bool>(slots.size(), true))
        << "each slot is tuned before it is stored";
    EXPECT_EQ(g_swlpanel->ButtonState(430), 0) << "the tune button is released at the end of the run";
    EXPECT_EQ(setup->GetCheck(), 0) << "the set-up box is cleared at the end of the run";
    const size_t end = radio.RawReceived().size();
    Run(20000);
    EXPECT_EQ(radio.RawReceived().substr(end).find('$'), std::string::npos) << "nothing more is tuned";
}

// The two halves of 160 m share one run with the built-in band table: the CW half's 10 kHz slots from slot 0
// (1.800 to 1.840 MHz), then the SSB half's 10 kHz slots from slot 56 (1.840 to 2.000 MHz), each tuned in
// its middle and stored in its own slot number.
TEST_F(TunerMemorySetup, ARunOver160mStoresTheSlotsOfBothHalvesOfTheBand) {
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nK2=1\nINTERNAL TUNER=3\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    Run(4000);
    g_mainwin->SendMessage(WM_COMMAND, 40022, 0);  // Ctrl+F1: the 160 m band
    Run(1000);
    const size_t start = radio.RawReceived().size();
    CButton* setup = TickSetup();
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(g_tunermem_setup, 1);
    ASSERT_TRUE(RunUntil([] { return g_tunermem_setup == 0; }, 900000));
    Run(2000);
    const std::string raw = radio.RawReceived().substr(start);
    std::vector<int> slots = {0, 1, 2, 3};
    for (int s = 56; s <= 71; ++s) slots.push_back(s);
    EXPECT_EQ(StoredSlots(raw), slots) << raw;
}

// A band with no tuner memory (60 m broadcast) starts no run: the box is cleared at once and the radio is
// neither switched to CW nor tuned.
TEST_F(TunerMemorySetup, ABandWithoutTunerMemoryClearsTheBoxAndLeavesTheRadioAlone) {
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    radio.SetFrequencyA(4800000);
    radio.SetMode(5);  // AM
    Open("[OPERATING STATUS]\nK2=1\nINTERNAL TUNER=3\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    Run(4000);
    ASSERT_EQ(Hz(g_swlpanel->m_vfoa), 4800000);
    const size_t start = radio.RawReceived().size();
    CButton* setup = TickSetup();
    ASSERT_NE(setup, nullptr);
    Run(3000);
    EXPECT_EQ(g_tunermem_setup, 0);
    EXPECT_EQ(setup->GetCheck(), 0);
    const std::string raw = radio.RawReceived().substr(start);
    EXPECT_EQ(raw.find("MD3;"), std::string::npos) << raw;
    EXPECT_EQ(raw.find('$'), std::string::npos) << raw;
    EXPECT_EQ(radio.FrequencyA(), 4800000);
    EXPECT_EQ(radio.Mode(), 5);
}

}  // namespace

namespace {

class LabelsKeep : public RadioRoadTest {
  protected:
    peers::PtyRadio radio{peers::PtyRadio::Family::Yaesu};
};

TEST_F(LabelsKeep, TheYaesuMicrophoneLabelAndTheMeterCompensationKeepWhatTheWindowShowed) {
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 15, "MIC GAIN=100\nS METER COMP=-6\n");
    Run(4000);
    CStatic* mic = g_transops->ValueLabelOf(g_transops->Field("Mic\rGain", 2375));
    ASSERT_NE(mic, nullptr);
    EXPECT_EQ(mic->GetWindowTextString(), "25") << "a quarter of the position";
    EXPECT_EQ(g_transops->TextOf("S Meter Compensation", 2458), "-6") << "whole dB";
    g_mainwin->OnTxOpsPanelChanged();
    EXPECT_EQ(mic->GetWindowTextString(), "25") << "the first apply keeps it";
    EXPECT_EQ(g_transops->TextOf("S Meter Compensation", 2458), "-6");
    EXPECT_EQ(g_smetercomp, -6.0);
}

}  // namespace
