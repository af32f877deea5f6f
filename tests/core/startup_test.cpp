// Device start-up and the settings put into the windows after loading: the whole main window built in a
// temporary folder, its steps read back from the trace log.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "frame/settings/settings_apply.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "peers/pty_logger.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "widgets/widgets.h"

namespace {

void ClearModel() {
    rx331dir = g_rx340only = g_rx340 = g_rx330 = g_rx2type = g_rx2rx340 = g_tentec = g_omni7fp = g_rx320 = 0;
    g_alincodxr8 = g_sdrconsole = g_k2 = g_yaesu = g_kenwood70 = g_kx3test = g_kx = g_slicemode = 0;
    g_rx320transferfile.clear();
}

TEST(PanelArrangement, ArrangementAndCaptionFollowTheSelectedRadios) {
    const struct {
        const char* what;
        std::function<void()> select;
        int arrangement;
        const char* caption;  // null: the caption is left alone
    } cases[] = {
        {"RX350 second receiver", [] { g_rx2type = 3; }, 1, "RX350"},
        {"RX340 second receiver", [] { g_rx2type = 1, g_rx2rx340 = 1; }, 1, "RX340"},
        {"second K2", [] { g_rx2type = 4; }, 1, "2nd K2"},
        {"PowerSDR with RX2", [] { g_k2 = 75, g_slicemode = 1; }, 1, "RX2"},
        {"PowerSDR without RX2", [] { g_k2 = 75; }, 1, nullptr},
        {"TS-570D", [] { g_k2 = 40; }, 0, nullptr},
        {"TS-570D with a transfer file", [] { g_k2 = 40, g_rx320transferfile = "x.dat"; }, 1, nullptr},
        {"K3 dual", [] { g_k2 = 110; }, 1, nullptr},
        {"FTdx101", [] { g_k2 = 80, g_yaesu = 60; }, 1, nullptr},
        {"KX3 test", [] { g_k2 = 100, g_kx3test = 1; }, 1, nullptr},
        {"RX-331 beside a radio", [] { rx331dir = 1; }, 2, "Talvane"},
        {"RX-400 alone with a transfer file",
         [] { rx331dir = 1, g_rx340only = 1, g_rx340 = 2, g_rx320transferfile = "x.dat"; }, 3, "RX400 Only"},
        {"RX-330 alone", [] { rx331dir = 1, g_rx340only = 1, g_rx330 = 1; }, 2, "RX330 Only"},
        {"Omni VII front panel", [] { g_tentec = 2, g_omni7fp = 1; }, 0, "Omni VII Front Panel Mode"},
        {"RX-350 alone with a transfer file", [] { g_tentec = 1, g_rx320transferfile = "x.dat"; }, 1,
         "RX350 only"},
        {"Argonaut V", [] { g_tentec = 3; }, 0, "Argonaut V"},
        {"Alinco DX-R8", [] { g_rx320 = 1, g_alincodxr8 = 1; }, 0, "Alinco DX-R8"},
        {"RX-320", [] { g_rx320 = 1; }, 0, "RX320 Only"},
    };
    for (const auto& c : cases) {
        ClearModel();
        c.select();
        const PanelArrangementChoice choice = ChoosePanelArrangement();
        EXPECT_EQ(choice.arrangement, c.arrangement) << c.what;
        EXPECT_EQ(choice.hasCaption, c.caption != nullptr) << c.what;
        if (c.caption) {
            EXPECT_EQ(choice.caption, c.caption) << c.what;
        }
    }
}

class StartupTest : public MainWindowTest {
  protected:
    std::string Caption() const {
        CWnd* item = g_dialogbar.GetDlgItem(1244);
        return item ? item->GetWindowTextString() : "<none>";
    }
    // A new run in a fresh window with the given settings file.
    void Reopen(const std::string& ini) {
        if (g_mainwin) {
            g_mainwin->DestroyPanels();
            g_mainwin->DestroyWindow();
        }
        ASSERT_TRUE(Open(ini));
    }
    int SliderPos(int id) const {
        CSlider* slider = g_swlpanel->Slider(id);
        return slider ? slider->GetPos() : -1;
    }
    // Ports the accessory opener tried: opened, or reported to the operator as missing.
    int AccessoryOpens() const {
        int n = CountPrefix("THP Opened");
        for (const auto& m : platform::MessageBoxLog())
            n += m.text.rfind("Error accessing Tokyo High Power ", 0) == 0;
        return n;
    }
};

TEST_F(StartupTest, LoadedValuesReachTheFrontPanelAndTheControlBar) {
    ASSERT_TRUE(Open("[OPERATING STATUS]\nRF GAIN=27\nRIT STATUS=1\n[INTERFACE]\nRX350 COMPORT=COM4\n"));
    EXPECT_EQ(Caption(), "RX350");
    EXPECT_EQ(SliderPos(IDC_RFGAIN_SLIDER), 100);
    EXPECT_EQ(g_swlpanel->m_rfgain, 27);
    EXPECT_EQ(g_swlpanel->Button(IDC_RIT)->GetBiState(), 1);
    EXPECT_TRUE(InOrder({"SetFrequency 15.000000", "SetFrequency2 15.000000", "rx300 2", "init txops 1",
                         "init txops end1", "rx300 3"}));
}

TEST_F(StartupTest, SecondRx340ShowsHalfItsGainOnTheVfoBSlider) {
    ASSERT_TRUE(Open("[OPERATING STATUS]\nOMNI7=1\nRF GAIN VFOB=26\n[INTERFACE]\nRX340 COMPORT=COM4\n"));
    ASSERT_EQ(g_rx2rx340, 1);
    EXPECT_EQ(SliderPos(IDC_VOLUMEB_SLIDER), 50);
    EXPECT_EQ(g_swlpanel->m_rfgainb, 26);
}

TEST_F(StartupTest, AnFmStartShowsTheSquelchInPlaceOfTheNoiseBlanker) {
    ASSERT_TRUE(Open("[OPERATING STATUS]\nVFO-A MODE=FM\n"));
    ASSERT_EQ(g_mode, '4');
    CSlider* squelch = g_swlpanel->Slider(IDC_SQUELCH_SLIDER);
    CSlider* nb = g_swlpanel->Slider(IDC_NB_SLIDER);
    ASSERT_NE(squelch, nullptr);
    ASSERT_NE(nb, nullptr);
    EXPECT_TRUE(squelch->IsWindowVisible());
    EXPECT_FALSE(nb->IsWindowVisible());
}

TEST_F(StartupTest, WithNoAccessoryOnlyTheStartupPortsOpen) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(InOrder({"GetOper 1", "Trace 1", "rx300 1", "rx300 2", "rx300 3", "rx301 1", "COM0 exit",
                         "Trace 2", "Wakeupradio start", "Trace 3"}));
    // The start shows the VFO B step on its label (1 kHz here, shown in kHz).
    CStatic* stepB = g_swlpanel->Label(5934);
    ASSERT_NE(stepB, nullptr);
    ASSERT_DOUBLE_EQ(g_stepb, 1000);
    EXPECT_EQ(stepB->GetWindowTextString(), "1.0");
    for (const char* opened : {"THP Opened", "parallel port not available", "open second receiver port",
                               "rotor open", "lprotor open", "open PTT port", "lp100 comport open"})
        EXPECT_EQ(CountPrefix(opened), 0) << opened;
    EXPECT_EQ(KnobidCommDev, INVALID_HANDLE_VALUE) << "no tuning knob port";
    EXPECT_EQ(LDGidCommDev, INVALID_HANDLE_VALUE) << "no tuner port";
    EXPECT_EQ(Count("Trace 3"), 1);
}

// The stored transmit meter names the front panel's meter button from the start.
TEST_F(StartupTest, TheStoredTransmitMeterNamesTheMeterButton) {
    const struct {
        const char* kwmeter;
        const char* caption;
    } cases[] = {{"1", "SWRMtr"}, {"2", "POWMtr"}};
    for (const auto& c : cases) {
        Reopen(std::string("[OPERATING STATUS]\nKENWOOD=21\nKW METER=") + c.kwmeter + "\n");
        CWnd* meter = g_swlpanel->Control(IDC_METER_SELECT);
        ASSERT_NE(meter, nullptr);
        EXPECT_EQ(meter->GetWindowTextString(), c.caption) << "KW METER " << c.kwmeter;
    }
}

// Radios with four numbered filters show only the preset buttons they can use: the K2 with its four
// filters all four (and all twelve without them), the FT-450 three.
TEST_F(StartupTest, FourFilterRadiosShowOnlyTheirPresetButtons) {
    const struct {
        const char* ini;
        int shown;  // the first buttons shown; the rest hidden
    } cases[] = {{"[OPERATING STATUS]\nK2=1\n", 12},
                 {"[OPERATING STATUS]\nK2=1\nK2 4 FILTERS=1\n", 4},
                 {"[OPERATING STATUS]\nKENWOOD=14\n", 3}};
    for (const auto& c : cases) {
        Reopen(c.ini);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(g_swlpanel->m_FilterPresets[i].IsWindowVisible() != FALSE, i < c.shown)
                << c.ini << "preset " << i + 1;
    }
}

// The captions of the filter presets as the settings file's radio and presets give them: the FT-450's three
// widths, the K2's four numbered filters, the Kachina's nine positions by name, and on a TS-590S (saved as
// the radio of the file, so its presets are used) the number at the start of the Kenwood table's row ("%1.2f"
// below 20, "%3.0f" from 20 on).
struct PresetCaption {
    const char* name;
    const char* ini;
    int preset;  // 1 to 12
    const char* caption;
};

void PrintTo(const PresetCaption& c, std::ostream* os) { *os << c.name; }

class FilterPresetCaptions : public StartupTest, public ::testing::WithParamInterface<PresetCaption> {};

TEST_P(FilterPresetCaptions, FollowTheRadioAndItsPresets) {
    ASSERT_TRUE(Open(GetParam().ini));
    EXPECT_EQ(g_swlpanel->m_FilterPresets[GetParam().preset - 1].GetWindowTextString(), GetParam().caption);
}

const char* const kFt450 = "[OPERATING STATUS]\nKENWOOD=14\n";
const char* const kK2Four = "[OPERATING STATUS]\nK2=1\nK2 4 FILTERS=1\n";
const char* const kKachina = "[OPERATING STATUS]\nKACHINA=1\n";
const char* const kTs590 =
    "[OPERATING STATUS]\nKENWOOD=21\nK2 SETTING=70\n[PREFERENCE]\nFILTER 1=1\nFILTER 2=7\nFILTER 3=16\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, FilterPresetCaptions,
    ::testing::Values(
        PresetCaption{"Ft450Wide", kFt450, 1, "WIDE"}, PresetCaption{"Ft450Norm", kFt450, 2, "NORM"},
        PresetCaption{"Ft450Nar", kFt450, 3, "NAR"}, PresetCaption{"K2Fil1", kK2Four, 1, "FIL1"},
        PresetCaption{"K2Fil3", kK2Four, 3, "FIL3"}, PresetCaption{"K2Fil4", kK2Four, 4, "FIL4"},
        PresetCaption{"Kachina1", kKachina, 1, "3.5"}, PresetCaption{"Kachina2", kKachina, 2, "2.7"},
        PresetCaption{"Kachina3", kKachina, 3, "2.4"}, PresetCaption{"Kachina4", kKachina, 4, "2.1"},
        PresetCaption{"Kachina5", kKachina, 5, "1.7"}, PresetCaption{"Kachina6", kKachina, 6, "1000"},
        PresetCaption{"Kachina7", kKachina, 7, "500"}, PresetCaption{"Kachina8", kKachina, 8, "200"},
        PresetCaption{"Kachina9", kKachina, 9, "100"}, PresetCaption{"Ts590SixKilohertz", kTs590, 1, "6.00"},
        PresetCaption{"Ts590SixHundredHertz", kTs590, 2, "600"},
        PresetCaption{"Ts590FiftyHertz", kTs590, 3, " 50"}),
    [](const ::testing::TestParamInfo<PresetCaption>& info) { return std::string(info.param.name); });

// With the frequency locked the BFO slider does not move: a click on its track puts it back where the
// stored BFO (500 Hz) places it, 500 / 10 + 200.
TEST_F(StartupTest, ALockedBfoSliderStaysAtTheStoredBfo) {
    ASSERT_TRUE(Open("[OPERATING STATUS]\nPCCW=1\nBFO=500\n"));
    CWnd* lock = g_swlpanel->Control(IDC_LOCK);
    ASSERT_NE(lock, nullptr);
    testsupport::ClickFace(lock);
    ASSERT_EQ(g_swlpanel->Button(IDC_LOCK)->GetBiState(), 1) << "locked";
    CSlider* bfo = g_swlpanel->Slider(2639);
    ASSERT_NE(bfo, nullptr);
    ASSERT_TRUE(bfo->IsWindowVisible());
    CRect r;
    bfo->GetClientRect(&r);
    const CPoint nearTop(r.Width() / 2, 3);
    platform::SimulateMouse(bfo, WM_LBUTTONDOWN, nearTop);
    platform::SimulateMouse(bfo, WM_LBUTTONUP, nearTop);
    EXPECT_EQ(bfo->GetPos(), 250);
}

// The program named by "AUTO PROGRAM START" is started from its folder once the devices are up, under the
// name as the file gives it: this system's file names are case-sensitive.
TEST_F(StartupTest, TheAutoStartProgramRunsInItsFolder) {
    std::filesystem::create_directory(dir.file("startdir"));
    dir.write("startdir/marker", "#!/bin/sh\ntouch started\n");
    std::filesystem::permissions(dir.file("startdir/marker"), std::filesystem::perms::owner_all);
    ASSERT_TRUE(Open("[OPERATING STATUS]\nAUTO PROGRAM START=marker\nAUTO PROGRAM START FOLDER=startdir\n"));
    bool found = false;
    for (int i = 0; i < 1000 && !found; ++i) {
        found = std::filesystem::exists(dir.file("startdir/started"));
        if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(found);
}

TEST_F(StartupTest, AccessoriesOpenInTheirOrder) {
    ASSERT_TRUE(
        Open("[OPERATING STATUS]\nTVNPORT=1\nKEYER STATE=1\n[INTERFACE]\nRX350 COMPORT=COM2\nTALVANE "
             "COMPORT=COM3\nROTOR COMPORT=COM4\n"
             "ALPHA 87A COMPORT=COM5\nACOM COMPORT=COM6\nTX500 COMPORT=COM7\nPTT COMPORT=COM8\n"));
    EXPECT_TRUE(InOrder({"Trace 1", "parallel port not available", "porttalk failed", "Trace 3",
                         "open second receiver port COM2", "WakeUpRadioRX320", "Mode 48, ssbvis 0, cwvis 0",
                         "rotor open", "Send failed to A87 12 0", "Acom Comm Dev ffffffffffffffff",
                         "open PTT port COM8"}));
    EXPECT_EQ(AccessoryOpens(), 4);
    EXPECT_EQ(g_keyerstate, 0);
    EXPECT_EQ(g_porttalk, 0);
}

// The serial tuning knob is told to reset as its port opens, and a scratch pad left shown at the last exit
// comes up shown again.
TEST_F(StartupTest, TheTuningKnobIsResetAndAScratchPadLeftShownComesBack) {
    peers::PtyLogger knob;
    ASSERT_TRUE(knob.ok());
    ASSERT_TRUE(Open("[OPERATING STATUS]\nSP VISIBLE=1\n[INTERFACE]\nTALVANE COMPORT=" + knob.path() + "\n"));
    EXPECT_NE(knob.Take(200).find("XX\r"), std::string::npos);
    ASSERT_NE(g_spmemory.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(g_spmemory.IsWindowVisible());
}

TEST_F(StartupTest, AnOperatorClientOpensNoAmplifierPortsAndOnlyARotatorGenius) {
    ASSERT_TRUE(
        Open("[OPERATING STATUS]\n4O3A RG=1\n[INTERFACE]\nOPERATOR CLIENT=1\nROTOR COMPORT=COM4\nALPHA 87A "
             "COMPORT=COM5\n"
             "ACOM COMPORT=COM6\nTX500 COMPORT=COM7\nPW1 COMPORT=COM9\nALINCO 2 COMPORT=COM10\n"));
    ASSERT_EQ(g_operatorclient, 1);
    EXPECT_TRUE(InOrder({"Trace 3", "rotor open", "ConnectTo4o3a_rg start"}));
    EXPECT_EQ(AccessoryOpens(), 0);
    EXPECT_EQ(CountPrefix("Send failed to A87"), 0);
}

}  // namespace
