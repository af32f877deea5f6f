// The settings chain over the whole main window: a first run's save against the golden key list, two runs
// in a row, a session's panel changes surviving the restart, and loaded values showing on the panel.
// RIGDESK_UPDATE_GOLDEN=1 rewrites the golden list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "memories/memories.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/golden.h"
#include "support/main_window_fixture.h"
#include "widgets/widgets.h"

class SettingsChain : public MainWindowTest {
  protected:
    // The "writing ..." trace lines from line `from` on, one per line.
    std::string Writes(size_t from) const {
        std::string out;
        const auto t = Trace();
        for (size_t i = from; i < t.size(); ++i)
            if (t[i].rfind("writing ", 0) == 0) out += t[i] + "\n";
        return out;
    }
    size_t Mark() const { return Trace().size(); }
    // Ends this run as the exit step does (save, then the windows go) and starts a new one in the folder.
    void Restart() {
        SaveOper();
        g_mainwin->DestroyPanels();
        g_mainwin->DestroyWindow();
        Open();
    }
};

TEST_F(SettingsChain, FirstRunWithNoFileWritesEveryKeyInTheStagesOrder) {
    Open();
    const size_t from = Mark();
    SaveOper();
    const std::string writes = Writes(from);
    EXPECT_EQ(writes, testsupport::Golden("core/golden/first_run_save.txt", writes));
}

TEST_F(SettingsChain, TwoRunsInARowRewriteNothingTheSecondTime) {
    // A hand-made file with values away from the defaults in several families of keys.
    Open(
        "[OPERATING STATUS]\nSTEP=000100\nRIT FREQUENCY=120\nRIT STATUS=1\nSQL SETTING=9\nSQL STATUS=1\n"
        "PBT FREQUENCY=-300\nNOTCH WIDTH=40\nVFO-A FREQUENCY=07.012000\nVFO-A MODE=LSB\nKEYER KS=5\n"
        "STEP3=250\nCALLSIGN=K1ABC\n[PREFERENCE]\nFILTER 1=5\nFILTER 2=7\n"
        // A frame that fits the small offscreen desktop (a default frame grows to hold the panel).
        "[MAIN WINDOW]\nLOCATION=0010 0010 0700 0500\n");
    Restart();  // first run: writes every key once
    const size_t from = Mark();
    SaveOper();  // second run, same folder
    EXPECT_EQ(Writes(from), "");
}

TEST_F(SettingsChain, LoadedValuesShowOnThePanel) {
    CMainWin* w = Open(
        "[OPERATING STATUS]\nSTEP=000100\nRIT FREQUENCY=120\nRIT STATUS=1\nSQL SETTING=9\nSQL STATUS=1\n"
        "XIT FREQUENCY=-50\nPBT FREQUENCY=-300\nPBT STATUS=1\nNOTCH WIDTH=40\nKEYER KS=5\nSTEP3=250\n"
        "STEP5=2500\nCALLSIGN=k1abc\nSEMI STATE=1\n[PREFERENCE]\nFILTER 1=5\nFILTER 2=7\nFILTER 12=3\n");
    ASSERT_NE(w, nullptr);
    CSwlPanel* p = g_swlpanel;
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(g_step, 100);
    EXPECT_EQ(p->m_rit, 120);
    EXPECT_EQ(p->m_riton, 1);
    EXPECT_EQ(p->m_xit, -50);
    EXPECT_EQ(p->m_xiton, 0) << "the XIT always starts off";
    EXPECT_EQ(p->m_pbt, -300);
    EXPECT_EQ(p->m_pbton, 1);
    EXPECT_EQ(p->m_sqlsetting, 9);
    EXPECT_EQ(p->m_sqlon, 1);
    EXPECT_EQ(p->m_notchwidth, 40);
    EXPECT_EQ(p->m_FilterPresets[0].GetFilterIndex(), 5);
    EXPECT_EQ(p->m_FilterPresets[1].GetFilterIndex(), 7);
    EXPECT_EQ(p->m_FilterPresets[11].GetFilterIndex(), 3);
    ASSERT_NE(p->Slider(IDC_SQUELCH_SLIDER), nullptr);
    EXPECT_EQ(p->Slider(IDC_SQUELCH_SLIDER)->GetPos(), 9);
    ASSERT_NE(p->Slider(IDC_KEYER_SLIDER), nullptr);
    EXPECT_EQ(p->Slider(IDC_KEYER_SLIDER)->GetPos(), 5);
    // Step buttons: "%d Hz" below 1 kHz, whole kHz above.
    std::string caption;
    p->Button(IDC_STEP_PRESET_FIRST + 2)->GetWindowText(caption);
    EXPECT_EQ(caption, "250 Hz");
    p->Button(IDC_STEP_PRESET_FIRST + 4)->GetWindowText(caption);
    EXPECT_EQ(caption, "2 kHz");
    p->Label(IDC_CALL_LABEL)->GetWindowText(caption);
    EXPECT_EQ(caption, "K1ABC");
    p->Button(5192)->GetWindowText(caption);
    EXPECT_EQ(caption, "SEMI");
}

TEST_F(SettingsChain, PanelChangesOfASessionAreSavedAndOnlyThose) {
    Open(
        "[OPERATING STATUS]\nRIT FREQUENCY=120\nSQL SETTING=9\n[PREFERENCE]\nFILTER 1=5\n[RADIO WINDOW]\n"
        "SCALEX=1.40\n[MAIN WINDOW]\nLOCATION=0010 0010 0700 0500\n");
    Restart();  // the folder now holds a complete file
    CSwlPanel* p = g_swlpanel;
    ASSERT_NE(p, nullptr);
    // The operator moves the squelch slider and the keyer-speed slider, changes the RIT offset and
    // assigns another filter to the first preset button.
    p->Slider(IDC_SQUELCH_SLIDER)->SetPos(12);
    p->OnSliderMessage(IDC_SQUELCH_SLIDER, 12);
    p->Slider(IDC_KEYER_SLIDER)->SetPos(11);
    p->m_rit = -70;
    p->m_FilterPresets[0].SetFilterCaption(9);
    const size_t from = Mark();
    SaveOper();
    std::string writes = Writes(from);
    for (const char* line :
         {"writing OPERATING STATUS KEYER KS 11\n", "writing OPERATING STATUS RIT FREQUENCY -70\n",
          "writing OPERATING STATUS SQL SETTING 12\n", "writing PREFERENCE FILTER 1 9\n"}) {
        const size_t at = writes.find(line);
        ASSERT_NE(at, std::string::npos) << line << writes;
        writes.erase(at, std::string(line).size());
    }
    EXPECT_EQ(writes, "") << "nothing else changed";

    // The next start finds them.
    Restart();
    EXPECT_EQ(g_swlpanel->m_rit, -70);
    EXPECT_EQ(g_swlpanel->m_sqlsetting, 12);
    EXPECT_EQ(g_swlpanel->m_FilterPresets[0].GetFilterIndex(), 9);
    EXPECT_EQ(g_swlpanel->Slider(IDC_KEYER_SLIDER)->GetPos(), 11);
}

TEST_F(SettingsChain, ReducedPanelShowsTheBfoGroupWithItsLabelsAndLock) {
    Open("[OPERATING STATUS]\nPCCW=1\n");
    CSwlPanel* p = g_swlpanel;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->m_BfoLabel, nullptr);
    EXPECT_TRUE(p->Control(2639)->IsWindowVisible());
    EXPECT_TRUE(p->m_BfoLabel->IsWindowVisible());
    EXPECT_TRUE(p->m_BfoValueLabel->IsWindowVisible());
    EXPECT_TRUE(p->Control(5191)->IsWindowVisible());
    EXPECT_TRUE(p->Control(IDC_LOCK)->IsWindowVisible());
}

TEST_F(SettingsChain, WithoutTheReducedPanelTheBfoLabelsStayHidden) {
    Open();
    EXPECT_FALSE(g_swlpanel->m_BfoLabel->IsWindowVisible());
    EXPECT_FALSE(g_swlpanel->Control(2639)->IsWindowVisible());
}

TEST_F(SettingsChain, AResizedPanelKeepsItsNewScaleForTheNextStart) {
    Open("[RADIO WINDOW]\nSCALEX=1.40\nSCALEY=1.40\n[MAIN WINDOW]\nLOCATION=0010 0010 0700 0500\n");
    CSwlPanel* p = g_swlpanel;
    CRect client;
    p->GetClientRect(&client);
    ASSERT_GT(client.Width(), 0);
    // Growing the panel by a fifth in width gives SCALEX 1.68; the height is unchanged.
    p->OnSize(SIZE_RESTORED, client.Width() * 6 / 5, client.Height());
    EXPECT_NEAR(g_scalex, 1.68f, 0.01f);
    EXPECT_EQ(g_transops->TextOf("Scale X"), "1.68") << "the settings window shows the new scale";
    const size_t from = Mark();
    SaveOper();
    const std::string writes = Writes(from);
    EXPECT_NE(writes.find("writing RADIO WINDOW SCALEX 1.68\n"), std::string::npos) << writes;
    EXPECT_EQ(writes.find("RADIO WINDOW SCALEY "), std::string::npos) << writes;
}

TEST_F(SettingsChain, AThetisSelectionSavesHermesTwo) {
    Open("[OPERATING STATUS]\nKENWOOD=39\n[PREFERENCE]\nHERMES=0\n");
    // The operator picks the Thetis entry in the settings window's radio list.
    g_transops->KenwoodModelList()->SetCurSel(39);
    const size_t from = Mark();
    SaveOper();
    const std::string writes = Writes(from);
    EXPECT_NE(Find("f set hermes to 2"), -1);
    EXPECT_NE(writes.find("writing PREFERENCE HERMES 2\n"), std::string::npos) << writes;
    const std::string kept = "[OPERATING STATUS]\nKENWOOD=39\n";
    EXPECT_NE(dir.read("talvane.ini").find(kept), std::string::npos) << "the selection is kept";
}

TEST_F(SettingsChain, TheLoadShowsItsValuesBetweenItsTracePoints) {
    Open("[OPERATING STATUS]\nSTEP=000100\nSWEEP RANGE=4\nSWEEP THRESH=3\n");
    // The step reaches the panel after "ShowStep"; the scratch-pad fields are filled before "hang 1.3";
    // the assignment loader runs before "hang 1.6"; the monitor preamplifier is shown between "hang 4"
    // and "hang 5".
    EXPECT_TRUE(InOrder({"GetOper 3B", "GetOper 3C", "ShowStep", "Swlpanel 200", "GetOper 4"}));
    EXPECT_TRUE(InOrder({"hang 1.2", "hang 1.3"}));
    for (int field = 1; field <= 3; ++field)
        EXPECT_FALSE(g_spmemory.FieldText(field).empty()) << "scratch-pad field " << field << " filled";
    EXPECT_TRUE(InOrder({"hang 1.5", "hang 1.6"}));
    EXPECT_EQ(PodKeyAction(17), 237) << "the keypad assignments are loaded (Function Key 1: A/B Toggle)";
    // The sweep window's lists show the loaded entries.
    EXPECT_EQ(g_sweeppanel.GetListSelection(CSweepPanel::kRangeList), 4);
    EXPECT_EQ(g_sweeppanel.GetListSelection(CSweepPanel::kThreshList), 3);
    std::string step;
    g_swlpanel->Label(IDC_STEP_LABEL)->GetWindowText(step);
    EXPECT_EQ(step, "100 Hz");
}

TEST_F(SettingsChain, AStoredTransmitDisableReachesThePanelAndSurvivesTheSave) {
    // A Kenwood (not the K2/K3 families): the stored "TX ENABLE" 0 differs from the panel's start state,
    // so the panel's "Xmit Disable" command runs once and the setting follows the panel.
    Open("[OPERATING STATUS]\nKENWOOD=6\nTX ENABLE=0\n[MAIN WINDOW]\nLOCATION=0010 0010 0700 0500\n");
    ASSERT_EQ(g_k2, 70);
    EXPECT_EQ(g_swlpanel->m_xmitenable, 0);
    EXPECT_EQ(g_txenable, 0);
    Restart();
    EXPECT_EQ(g_swlpanel->m_xmitenable, 0);
    EXPECT_NE(dir.read("talvane.ini").find("TX ENABLE=0"), std::string::npos);
}

TEST_F(SettingsChain, TransmitEnabledAgainOnThePanelIsSavedEnabled) {
    // The stored "TX ENABLE" 0 lights "Xmit Disable"; one click on it enables transmitting again, and the
    // exit keeps that: the next start shows the button dark.
    Open("[OPERATING STATUS]\nKENWOOD=6\nTX ENABLE=0\n[MAIN WINDOW]\nLOCATION=0010 0010 0700 0500\n");
    ASSERT_EQ(g_k2, 70);
    auto* button = dynamic_cast<CBiStateButton*>(g_swlpanel->Control(IDC_XMIT_DISABLE));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetBiState(), 1);
    // The panel's first change pass ends the take-over of the radio's state; the click comes after it.
    g_swlpanel->NotifyPanelChanged();
    advance(500);
    testsupport::ClickFace(button);
    EXPECT_EQ(button->GetBiState(), 0);
    advance(500);
    Restart();
    EXPECT_NE(dir.read("talvane.ini").find("TX ENABLE=1\n"), std::string::npos) << dir.read("talvane.ini");
    button = dynamic_cast<CBiStateButton*>(g_swlpanel->Control(IDC_XMIT_DISABLE));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetBiState(), 0);
}

TEST_F(SettingsChain, AStoredAntennaRangeSetIsThePanelsAndSurvivesTheSave) {
    // A K3 shared by several operators shows its "A Ant"/"B Ant" button; the file says the B ranges.
    Open(
        "[OPERATING STATUS]\nKENWOOD=9\nMULTI CLIENT=1\nBRANGE=1\n[MAIN WINDOW]\nLOCATION=0010 0010 0700 "
        "0500\n");
    ASSERT_GE(g_k2, 100);
    CWnd* button = g_swlpanel->Control(5114);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetWindowTextString(), "B Ant");
    // The panel's first change pass leaves the B ranges in force, and the exit keeps them.
    g_swlpanel->NotifyPanelChanged();
    advance(500);
    Restart();
    EXPECT_NE(dir.read("talvane.ini").find("BRANGE=1\n"), std::string::npos) << dir.read("talvane.ini");
    // One click on the button goes to the A ranges, as its caption says.
    button = g_swlpanel->Control(5114);
    ASSERT_NE(button, nullptr);
    testsupport::ClickFace(button);
    EXPECT_EQ(button->GetWindowTextString(), "A Ant");
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("BRANGE=0\n"), std::string::npos);
}

TEST_F(SettingsChain, AFileSavedWithTheRx340GivesTheRx400ItsOwnPresetsAndFilter) {
    Open("[OPERATING STATUS]\nRX400 ONLY=1\nLAST RX340=1\nRX FILTER=5\n[PREFERENCE]\nFILTER 1=2\n");
    ASSERT_EQ(g_rx340, 2);
    const int want[12] = {13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 26, 27};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(g_swlpanel->m_FilterPresets[i].GetFilterIndex(), want[i]) << i;
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("RX FILTER=14\n"), std::string::npos);
}

TEST_F(SettingsChain, TheRx400TakesA38400BaudRateAs57600) {
    Open("[OPERATING STATUS]\nRX400 ONLY=1\n[INTERFACE]\nRX331 BAUD RATE=38400\n");
    ASSERT_EQ(g_rx340, 2);
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("RX331 BAUD RATE=57600\n"), std::string::npos)
        << dir.read("talvane.ini");
}

// Stored radio-state values of one family, read and written back through a whole run.
TEST_F(SettingsChain, FamilyValuesComeBackCorrectedOrWhole) {
    const struct {
        const char* file;
        const char* saved;
    } cases[] = {
        // A Flex 6000's antenna word: receive antenna 1 in the low byte, transmit antenna 2 above it.
        {"KENWOOD=26\nPOWERSDR ANT=513\n", "POWERSDR ANT=513\n"},
        // A K3's noise-blanker option is at most 1.
        {"KENWOOD=9\nNBSQ=2\n", "NBSQ=1\n"},
        // The noise-blanker setting is saved as 0 for the ';' radios below the K3, the K2 among them.
        {"K2=1\nNOISE SETTING=5\n", "NOISE SETTING=0\n"},
        {"KENWOOD=9\nNOISE SETTING=5\n", "NOISE SETTING=5\n"},
        {"NOISE SETTING=5\n", "NOISE SETTING=5\n"},
        // The FT-9000MP has user buttons: their names and command texts are read and written.
        {"KENWOOD=20\nuser 3=Tune\n", "userval 10=0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (g_mainwin) {
            g_mainwin->DestroyPanels();
            g_mainwin->DestroyWindow();
        }
        Open(std::string("[OPERATING STATUS]\n") + c.file);
        SaveOper();
        EXPECT_NE(dir.read("talvane.ini").find(c.saved), std::string::npos) << dir.read("talvane.ini");
    }
}

TEST_F(SettingsChain, TheRx400KeepsStepButtonsUpTo200Kilohertz) {
    Open("[OPERATING STATUS]\nRX400 ONLY=1\nSTEP5=200000\nSTEP6=150000\n");
    ASSERT_EQ(g_rx340, 2);
    EXPECT_EQ(g_swlpanel->Button(IDC_STEP_PRESET_FIRST + 4)->GetWindowTextString(), "200 kHz");
    EXPECT_EQ(g_swlpanel->Button(IDC_STEP_PRESET_FIRST + 5)->GetWindowTextString(), "150 kHz");
}

TEST_F(SettingsChain, TheRx400KeepsItsOwnPresetsFromRunToRun) {
    Open("[OPERATING STATUS]\nRX400 ONLY=1\nLAST RX340=2\n[PREFERENCE]\nFILTER 1=5\n");
    ASSERT_EQ(g_rx340, 2);
    EXPECT_EQ(g_swlpanel->m_FilterPresets[0].GetFilterIndex(), 5);
    Restart();
    EXPECT_NE(dir.read("talvane.ini").find("LAST RX340=2\n"), std::string::npos);
    EXPECT_EQ(g_swlpanel->m_FilterPresets[0].GetFilterIndex(), 5)
        << "the same radio keeps the file's presets";
}

TEST_F(SettingsChain, AFlexWithRx2SelectionAfterThetisSavesHermesOne) {
    Open("[OPERATING STATUS]\nKENWOOD=39\n[PREFERENCE]\nHERMES=2\n");
    // The operator picks "Flex-5000 & RX2" in the settings window's radio list.
    g_transops->KenwoodModelList()->SetCurSel(12);
    SaveOper();
    const std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("HERMES=1\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("KENWOOD=12\n"), std::string::npos) << ini;
}

// SDR Console (kept as a TS-2000) takes no default lower limit for its first two transverters, but a
// transverter the operator set up takes the TS-2000's IF and upper limit where the file gives none.
TEST_F(SettingsChain, SdrConsoleTransverterTakesTheTs2000IfAndUpperLimit) {
    Open("[OPERATING STATUS]\nKENWOOD=30\nTV1 LOWER LIMIT=144\n");
    ASSERT_EQ(g_sdrconsole, 1);
    SaveOper();
    const std::string ini = dir.read("talvane.ini");
    for (const char* text : {"TV1 LOWER LIMIT=144.000000\n", "TV1 IF=430.000000\n",
                             "TV1 UPPER LIMIT=450.000000\n", "TV2 LOWER LIMIT=0\n"})
        EXPECT_NE(ini.find(text), std::string::npos) << text << ini;
}

// Radios with transverter bands of their own: with no transverter keys in the file, the first run's save
// holds their built-in transverters. One run per radio, each in its own process as the program starts.
struct BuiltInTransverters {
    const char* name;
    const char* radio;
    std::vector<const char*> saved;
};

void PrintTo(const BuiltInTransverters& b, std::ostream* os) { *os << b.name; }

class BuiltInTransverterSave : public SettingsChain,
                               public ::testing::WithParamInterface<BuiltInTransverters> {};

TEST_P(BuiltInTransverterSave, OnTheFirstRun) {
    Open(std::string("[OPERATING STATUS]\n") + GetParam().radio);
    SaveOper();
    const std::string ini = dir.read("talvane.ini");
    for (const char* text : GetParam().saved) EXPECT_NE(ini.find(text), std::string::npos) << text << ini;
}

INSTANTIATE_TEST_SUITE_P(
    Radios, BuiltInTransverterSave,
    ::testing::Values(
        BuiltInTransverters{
            "Ts2000",
            "KENWOOD=8\n",
            {"TV1 LOWER LIMIT=430.000000\n", "TV1 IF=430.000000\n", "TV1 UPPER LIMIT=450.000000\n",
             "TV1 POWER=255\n", "TV1 BUTTON=70\n", "TV2 LOWER LIMIT=1240.000000\n", "TV2 IF=1240.000000\n",
             "TV2 UPPER LIMIT=1300.000000\n", "TV2 POWER=255\n", "TV2 BUTTON=23\n", "TV3 LOWER LIMIT=0\n"}},
        BuiltInTransverters{
            "Ft991",
            "KENWOOD=27\n",
            {"TV1 LOWER LIMIT=430.000000\n", "TV1 IF=430.000000\n", "TV1 UPPER LIMIT=450.000000\n",
             "TV1 POWER=255\n", "TV1 BUTTON=70\n", "TV2 LOWER LIMIT=0\n"}},
        BuiltInTransverters{"Rx400",
                            "RX400 ONLY=1\n",
                            {"TV1 LOWER LIMIT=88.100000\n", "TV1 UPPER LIMIT=108.000000\n", "TV1 POWER=13\n",
                             "TV1 BUTTON=FMB\n", "TV2 LOWER LIMIT=430.000000\n", "TV2 BUTTON=70\n",
                             "TV3 LOWER LIMIT=1240.000000\n", "TV3 UPPER LIMIT=1300.000000\n",
                             "TV3 BUTTON=23\n", "TV4 LOWER LIMIT=0\n"}}),
    [](const ::testing::TestParamInfo<BuiltInTransverters>& info) { return std::string(info.param.name); });
