// The settings window's start-up over the real main window: stored values reach their controls in the
// forms the window shows them, the family conditions, the boxes that are only ever checked, the trace
// sequence, the values the load puts into the window (the secrets masked), the exit save reading the
// window (or the loaded value while no control exists) through a real settings file, and the load's floor
// of 1 under divisors and multipliers. Controls that other pages make are stood in for by test controls
// under the same names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/color_names.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "widgets/slider.h"

namespace {

class InitTxOps : public MainWindowTest {
  protected:
    void TearDown() override {
        made.clear();
        MainWindowTest::TearDown();
    }
    CTransOps& W() { return *g_transops; }
    template <typename T>
    T* Own(std::unique_ptr<T> c) {
        T* raw = c.get();
        made.push_back(std::move(c));
        return raw;
    }
    CStatic* Label(const std::string& text) {
        auto* l = Own(std::make_unique<CStatic>());
        l->Create(text.c_str(), WS_CHILD, CRect(0, 0, 40, 15), g_transops);
        return l;
    }
    // The window's own control under one of the names, when it made one for this radio.
    template <typename T>
    T* Existing(std::initializer_list<const char*> names, int id) {
        for (const char* n : names)
            if (T* c = W().FieldAs<T>(n, id)) return c;
        return nullptr;
    }
    // An edit under its names (caption and settings key).
    CEdit* Edit(std::initializer_list<const char*> names, int id = 2405) {
        if (CEdit* real = Existing<CEdit>(names, id)) return real;
        auto* e = Own(std::make_unique<CEdit>());
        e->Create(WS_CHILD, CRect(0, 0, 40, 15), g_transops, static_cast<UINT>(id));
        for (const char* n : names) W().Name(e, n);
        return e;
    }
    CButton* Check(const char* caption, int id = 2456) {
        if (CButton* real = Existing<CButton>({caption}, id)) return real;
        auto* b = Own(std::make_unique<CButton>());
        b->Create(caption, WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 40, 15), g_transops,
                  static_cast<UINT>(id));
        W().Name(b, caption);
        return b;
    }
    CComboBox* List(std::initializer_list<const char*> names, std::vector<std::string> entries,
                    int id = 2433) {
        if (CComboBox* real = Existing<CComboBox>(names, id)) return real;
        auto* c = Own(std::make_unique<CComboBox>());
        c->Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 60, 200), g_transops, static_cast<UINT>(id));
        for (const auto& e : entries) c->AddString(e.c_str());
        for (const char* n : names) W().Name(c, n);
        return c;
    }
    struct SliderRow {
        CSlider* slider;
        CStatic* value;
    };
    // A caption label, the slider and its value label under the caption; the slider also under the key.
    SliderRow Slider(const char* caption, const char* key, int id, int lo, int hi) {
        if (CSlider* real = Existing<CSlider>({caption, key}, id)) return {real, W().ValueLabelOf(real)};
        CStatic* cap = Label(caption);
        W().Name(cap, caption);
        auto* s = Own(std::make_unique<CSlider>());
        s->Create(CRect(0, 0, 20, 100), g_transops, static_cast<UINT>(id));
        s->SetRange(lo, hi);
        W().Name(s, caption);
        W().Name(s, key);
        CStatic* value = Label("");
        W().Name(value, caption);
        return {s, value};
    }
    static int Sel(CComboBox* c) { return c->GetCurSel(); }
    std::vector<std::unique_ptr<CWnd>> made;
};

std::string Text(CWnd* w) { return w->GetWindowTextString(); }

}  // namespace

TEST_F(InitTxOps, RunsItsStepsInOrderWithTheirTraces) {
    Open();
    EXPECT_TRUE(InOrder({"init txops 1", "init txops 1.0.2", "init txops 1.1", "speech 3", "init txops 1.1.1",
                         "init txops 1.1.2", "init txops 1.1.3.2", "init txops 1.1.4",
                         "init txops 1.1.1.0.1 xk2000 0", "init txops 1.1.1.1", "init txops 1.2",
                         "init txops 1.3", "init txops end1"}));
    EXPECT_TRUE(InOrder({"rx300 2", "init txops 1", "init txops end1", "rx300 3"}));
    EXPECT_EQ(Count("pending CMainWin::InitTxOps"), 0);
}

TEST_F(InitTxOps, EachKindOfValueReachesItsControlInItsForm) {
    Open("[RADIO WINDOW]\nCALL SIZE=27\n");
    CEdit* sixIf = Edit({"6m IF", "SIX METER IF"});
    CEdit* maxSwr = Edit({"MAX SWR for Full Power", "MAX SWR"}, 2457);
    CEdit* scanStart = Edit({"Frequency Start (MHz)", "FSCAN START"}, 2458);
    CEdit* tvLower = Edit({"User 2 Lower Limit", "TV2 LOWER LIMIT"});
    CEdit* tvButton = Edit({"User 2 Button Text", "TV2 BUTTON"});
    CButton* passive = Check("Passive Mode", 2441);
    CComboBox* pbt =
        List({"PBT Drag Scale (pgm restart required)", "PBT_SCALE"}, {"1", "2", "4", "8", "16", "32"}, 2453);
    CComboBox* rit =
        List({"RIT Drag Scale (pgm restart required)", "RIT_SCALE"}, {"1", "2", "4", "8", "16", "32"}, 2453);
    CComboBox* antenna =
        List({"Receive Antenna Selection", "FLEX RECEIVE ANTENNA"}, {"Ant 1", "Ant 2", "Ant 3", "RX1 In"});
    SliderRow delay = Slider("Transmit\rDelay", "RX331 DELAY", 448, 2, 20);
    SliderRow tail = Slider("Ptt\r\nTail", "K1EL TAIL", 6125, -1, 17);
    SliderRow ditdah = Slider("Dit\r\nDah", "K1EL DITDAH", 6105, 0, 33);

    g_sixmeterif = 28;
    g_maxswr = 250;
    g_fscanstart = 7.1;
    g_usertransverters[2].lower = 144.0;
    g_usertransverters[2].label = "2M";
    g_rememberband = 0;
    g_pbtscale = 3;  // none of the scale entries
    g_ritscale = 16;
    g_rxant = 2;
    g_rx331delay = 400;
    g_k1eltail = 50;
    g_k1elditdah = 50;
    g_followlicense = 1;
    g_mutealways = 2;
    g_rx331baudrate = 14400;  // not a rate of the list: the list stays as it is
    g_transops->BaudList()->SetCurSel(1);
    g_txfilter = 5;
    g_transops->m_SsbTxFilter = 0;
    g_mainwin->InitTxOps();

    EXPECT_EQ(Text(sixIf), "22.000000");
    EXPECT_EQ(Text(maxSwr), "2.50");
    EXPECT_EQ(Text(scanStart), "07.100000");
    EXPECT_EQ(Text(tvLower), "144.000000");
    EXPECT_EQ(Text(tvButton), "2M");
    EXPECT_EQ(W().TextOf("Call Sign Size (1 to 15)"), "8");
    EXPECT_EQ(passive->GetCheck(), 1) << "checked when REMEMBER BAND POWER is 0";
    EXPECT_EQ(Sel(pbt), -1);
    EXPECT_EQ(Sel(rit), 4);
    EXPECT_EQ(Sel(antenna), 1);
    EXPECT_EQ(delay.slider->GetPos(), 8);
    EXPECT_EQ(Text(delay.value), "400");
    EXPECT_EQ(tail.slider->GetPos(), 7);
    EXPECT_EQ(Text(tail.value), "50");
    EXPECT_EQ(g_newk1eltail, 50);
    EXPECT_EQ(ditdah.slider->GetPos(), 17);
    EXPECT_EQ(Text(ditdah.value), "50");
    EXPECT_EQ(W().CheckOf("Transmit Follows License Class"), 1);
    EXPECT_EQ(W().SelOf("Mute Radio On Exit?"), 2);
    EXPECT_EQ(g_transops->BaudList()->GetCurSel(), 1);
    EXPECT_EQ(g_transops->m_SsbTxFilter, 5) << "the transmit-filter command starts from the stored filter";

    g_rx331baudrate = 4800;
    g_mainwin->InitTxOps();
    EXPECT_EQ(g_transops->BaudList()->GetCurSel(), 0);
}

TEST_F(InitTxOps, ProgrammableAgcSlidersShowTheStoredTextsOnAnRx340) {
    Open();
    SliderRow attack = Slider("Attack\rdB/msec", "RX400 ATTACK", 445, 1, 100);
    SliderRow decay = Slider("Decay\rdB/sec", "RX400 DECAY", 446, 1, 9999);
    SliderRow hang = Slider("Hang\rSeconds", "RX400 HANG", 447, 0, 99);
    g_rx340 = 1;
    g_attackrate = "0.9";
    g_decayrate = "75.0";
    g_hangtime = "02.00";
    g_mainwin->InitTxOps();
    EXPECT_EQ(attack.slider->GetPos(), 90);
    EXPECT_EQ(decay.slider->GetPos(), 7500);
    EXPECT_EQ(hang.slider->GetPos(), 20);
    EXPECT_EQ(Text(attack.value), "0.9");
    EXPECT_EQ(Text(decay.value), "75.0");
    EXPECT_EQ(Text(hang.value), "02.00");
}

TEST_F(InitTxOps, MicrophoneGainLabelIsScaledForTheFamily) {
    Open();
    SliderRow mic = Slider("Mic\rGain", "MIC GAIN", 2375, 0, 255);
    const struct {
        const char* family;
        int k2, yaesu, hermes;
        int slider;
        const char* label;
    } cases[] = {
        {"K3", 100, 0, 0, 30, "120"},           {"no family flag", 0, 0, 0, 30, "200"},
        {"PowerSDR group", 75, 0, 0, 30, "21"}, {"FT-5000", 50, 50, 0, 30, "30"},
        {"other Yaesu", 50, 10, 0, 30, "7"},    {"ANAN", 75, 0, 1, 70, "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        g_k2 = c.k2;
        g_yaesu = c.yaesu;
        g_hermes = c.hermes;
        g_micgain = 30;
        g_micsource = 0;
        g_mainwin->InitTxOps();
        EXPECT_EQ(mic.slider->GetPos(), c.slider);
        EXPECT_EQ(Text(mic.value), c.label);
    }
    // With the RTTY gain in use both show the RTTY gain.
    g_k2 = 0;
    g_yaesu = 0;
    g_hermes = 0;
    g_micsource = 1;
    g_rttymicgain = 12;
    g_mainwin->InitTxOps();
    EXPECT_EQ(mic.slider->GetPos(), 12);
    EXPECT_EQ(Text(mic.value), "12");
}

TEST_F(InitTxOps, OmniViiRowsAndTheSidetoneOffset) {
    Open();
    CButton* if300 = Check("Enable IF 300 Filter", 2462);
    CComboBox* ifsel = List({"IF Filter Selection", "IFSELECT"},
                            {"20 kHz", "6 kHz", "2.5 kHz", "500 Hz", "300 Hz", "Auto"}, 2447);
    CComboBox* txeq = List({"TXEQ"}, std::vector<std::string>(21, "x"), 2447);
    CEdit* ctcss = Edit({"FM CTCSS", "FM CTS"}, 559);
    CComboBox* ssbtx = List({"SSB Transmit Filter", "TX FILTER"}, std::vector<std::string>(18, "f"), 2383);
    SliderRow st = Slider("S.T.\r\nVol", "SIDETONE VOLUME", 2368, 0, 127);
    g_omni7 = 1;
    g_if300 = 1;
    g_ifselect = 4;
    g_txeq = 12;
    g_fmcts = 7;
    g_txfilter = 5;
    g_sidetonevolume = 10;
    g_mainwin->InitTxOps();
    EXPECT_EQ(if300->GetCheck(), 1);
    EXPECT_EQ(Sel(ifsel), 4);
    EXPECT_EQ(Sel(txeq), 12);
    EXPECT_EQ(Text(ctcss), "7");
    EXPECT_EQ(Sel(ssbtx), 5) << "the Omni VII takes the index itself";
    EXPECT_EQ(st.slider->GetPos(), 15);
    EXPECT_EQ(Text(st.value), "10");
    EXPECT_EQ(W().TenTecModelList()->GetCurSel(), 10);

    // Without the Omni VII the rows are left alone.
    g_omni7 = 0;
    g_if300 = 0;
    g_fmcts = 9;
    g_mainwin->InitTxOps();
    EXPECT_EQ(if300->GetCheck(), 1);
    EXPECT_EQ(Text(ctcss), "7");
}

TEST_F(InitTxOps, KachinaPowerSdrAndFt891Conditions) {
    Open();
    CEdit* kachEq = Edit({"KACH TXEQ"});
    CEdit* lowCut = Edit({"SSB Low Cut", "SSB LOW CUT FLEX"}, 559);
    CEdit* txHigh = Edit({"Tx Filter High", "FLEX TXH"}, 559);
    SliderRow vox = Slider("Vox\rGain", "VOX GAIN", 2379, 0, 1000);

    g_kachina = 1;
    g_txeq = -40;  // "KACH TXEQ" as loaded for a Kachina
    g_mainwin->InitTxOps();
    EXPECT_EQ(Text(kachEq), "-40");
    EXPECT_EQ(W().TenTecModelList()->GetCurSel(), 15);

    g_kachina = 0;
    g_k2 = 75;
    g_slicemode = 0;
    g_ssblowcutflex = 120;
    g_flextxh = 2900;
    g_voxgain = 500;
    g_mainwin->InitTxOps();
    EXPECT_EQ(Text(lowCut), "120");
    EXPECT_EQ(Text(txHigh), "2900");
    EXPECT_EQ(vox.slider->GetPos(), 500);
    EXPECT_EQ(Text(vox.value), "500");
    EXPECT_EQ(W().KenwoodModelList()->GetCurSel(), 11);
    EXPECT_EQ(W().TenTecModelList()->GetCurSel(), 0);

    // The front panel's RF-gain readout: percent, or 30 steps on the FT-891.
    CStatic* rf = g_swlpanel->RfGainLabel();
    ASSERT_NE(rf, nullptr);
    g_k2 = 0;
    g_rfgain = 27;
    g_mainwin->InitTxOps();
    EXPECT_EQ(Text(rf), "78");
    g_ft891 = 1;
    g_mainwin->InitTxOps();
    EXPECT_EQ(Text(rf), "23");
    g_rfgain = -50;  // never above the scale
    g_mainwin->InitTxOps();
    EXPECT_EQ(Text(rf), "30");
}

// Each radio as the settings file names it, in a start of its own: the settings window's model lists show
// it.
struct ModelRow {
    const char* family;
    const char* selection;  // the settings file's operating lines that name the radio
    int tentec;
    int kenwood;  // -1: not checked
};
const ModelRow kModelRows[] = {
    {"Ft991", "KENWOOD=27\n", 0, 27},
    {"Ft891", "KENWOOD=29\n", 0, 29},
    {"Ftdx101Mp", "KENWOOD=32\n", 0, 32},
    {"Flex6000", "KENWOOD=26\n", 0, 26},
    {"ThetisWithRx2", "KENWOOD=39\n[PREFERENCE]\nHERMES=2\n", 0, 39},  // as the save writes it
    {"K4", "KENWOOD=35\n", 0, 35},
    {"Ts480Hx", "KENWOOD=7\n", 0, 7},
    {"K2", "K2=1\n", 0, 13},
    {"Xk2000", "XK2000=1\n", 13, -1},
    {"Ek890", "XK2000=2\n", 14, -1},
    {"Rx400Only", "RX400 ONLY=1\n", 12, -1},
    {"ArgonautV", "ARGOV ONLY=1\n", 8, -1},
    {"JupiterLogging", "JUPITER LOGGING=1\n", 2, -1},
    {"OmniViiOverEthernet", "OMNI7=2\n", 11, -1},
    {"Nothing", "", 1, -1},
};

class InitTxOpsModel : public InitTxOps, public ::testing::WithParamInterface<ModelRow> {};

TEST_P(InitTxOpsModel, RadioModelListsFromTheFamily) {
    const ModelRow& c = GetParam();
    Open(std::string("[OPERATING STATUS]\n") + c.selection);
    ASSERT_NE(g_transops, nullptr);
    EXPECT_EQ(W().TenTecModelList()->GetCurSel(), c.tentec);
    if (c.kenwood >= 0) {
        EXPECT_EQ(W().KenwoodModelList()->GetCurSel(), c.kenwood);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, InitTxOpsModel, ::testing::ValuesIn(kModelRows),
                         [](const ::testing::TestParamInfo<ModelRow>& i) {
                             return std::string(i.param.family);
                         });

TEST_F(InitTxOps, WithNoRadioSelectorTheTalvaneIsAssumed) {
    Open();
    EXPECT_EQ(g_talvane, 1) << "with no radio selector at all";
    g_tentec = 3;
    g_mainwin->InitTxOps();
    EXPECT_EQ(g_newjup, 1);
    EXPECT_EQ(g_talvane, 0);
}

// The Ten-Tec list shows the radio the settings file names: "RX350 ONLY" is its "RX350 Only" entry.
TEST_F(InitTxOps, TheSettingsFilesRx350IsTheTenTecListsChoice) {
    Open("[OPERATING STATUS]\nRX350 ONLY=1\n");
    CComboBox* list = W().TenTecModelList();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetCurSel(), 0);
    std::string shown;
    list->GetLBText(list->GetCurSel(), shown);
    EXPECT_EQ(shown, "RX350 Only");
}

TEST_F(InitTxOps, SecondReceiverBoxAndItsPort) {
    Open();
    CListBox* second = W().SecondPortList();
    second->ResetContent();
    for (const char* p : {"NONE", "COM3", "COM4"}) second->AddString(p);
    g_rx2type = 3;
    g_portname[PORT_RX2] = "COM4";
    g_mainwin->InitTxOps();
    EXPECT_EQ(W().CheckOf("RX350"), 1);
    EXPECT_EQ(second->GetCurSel(), 2);
}

TEST_F(InitTxOps, CheckOnlyRowsAreNeverCleared) {
    Open();
    CButton* feed = Check("RFKit Original", 2460);
    CButton* tuner = Check("Enable Mem Tuner", 2396);
    W().SetCheckOf("Diagnostic Tracing (pgm restart required)", 1);
    W().SetCheckOf("WriteLog Multiple Radio", 1);
    W().SetCheckOf("Get Radio at Start", 1);
    feed->SetCheck(1);
    tuner->SetCheck(1);
    g_trace_level = 0;
    g_wlmultiple = 0;
    g_jupstart = 0;
    g_b26ip.clear();
    g_internaltuner = 0;
    g_mainwin->InitTxOps();
    EXPECT_EQ(W().CheckOf("Diagnostic Tracing (pgm restart required)"), 1);
    EXPECT_EQ(W().CheckOf("WriteLog Multiple Radio"), 1);
    EXPECT_EQ(W().CheckOf("Get Radio at Start"), 1);
    EXPECT_EQ(feed->GetCheck(), 1);
    EXPECT_EQ(tuner->GetCheck(), 1);

    // And they are checked when their condition holds.
    feed->SetCheck(0);
    tuner->SetCheck(0);
    W().SetCheckOf("Get Radio at Start", 0);
    g_b26ip = "127.0.0.9";
    g_internaltuner = 3;
    g_jupstart = 1;
    g_mainwin->InitTxOps();
    EXPECT_EQ(feed->GetCheck(), 1);
    EXPECT_EQ(tuner->GetCheck(), 1);
    EXPECT_EQ(W().CheckOf("Get Radio at Start"), 1);
}

TEST_F(InitTxOps, CorrectsItsSettingsAndStartsTheKeyerTiming) {
    Open();
    g_sentmode = '3';
    g_auxthangcw = 12;
    g_auxthang = 5;
    g_keyercw = 7;
    g_keyerks = 3;
    g_mainwin->InitTxOps();
    EXPECT_EQ(g_auxthangcw, 0) << "below 13 in the CW setting";
    EXPECT_EQ(g_auxthang, 5) << "the other mode's setting stays";
    EXPECT_EQ(g_keyerwpm, 20);
}

TEST_F(InitTxOps, TheLoadFillsTheWindowAndMasksTheSecrets) {
    Open(
        "[OPERATING STATUS]\nUTC_HOUR_CORRECTION=-4\nPASS CODE=4711\nMULTI PASSWORD=SECRET99\n"
        "TCP PORT=5000\nTHETIS PORT=6000\nAUTO DST=1\n"
        "[PREFERENCE]\nLICENSE CLASS=2\nLOCAL 24 HOUR=1\nHAM CALL=/data/hamcall\n");
    EXPECT_EQ(W().TextOf("Local/UTC Correction:"), "-4");
    EXPECT_EQ(W().TextOf("TCP PORT", 2593), "5000") << "the link's port, not the Thetis one";
    EXPECT_EQ(W().SelOf("License Class"), 2);
    EXPECT_EQ(W().CheckOf("Local time in 24 hour Format"), 1);
    EXPECT_EQ(W().CheckOf("Automatic DST"), 1);
    EXPECT_EQ(W().TextOf("HamCall Drive Letter or Path"), "/data/hamcall");
    auto* pass = dynamic_cast<CEdit*>(W().Field("Pass Code"));
    auto* password = dynamic_cast<CEdit*>(W().Field("IRB Password"));
    ASSERT_TRUE(pass && password);
    EXPECT_TRUE(pass->IsMasked());
    EXPECT_TRUE(password->IsMasked());
    EXPECT_EQ(Text(pass), "4711");
    EXPECT_EQ(Text(password), "SECRET99");
    for (const auto& line : Trace()) {
        EXPECT_EQ(line.find("SECRET99"), std::string::npos) << line;
        EXPECT_EQ(line.find("4711"), std::string::npos) << line;
    }
}

TEST_F(InitTxOps, ExitSaveReadsTheWindowOrKeepsTheLoadedValue) {
    // The operator's own file, readable by all, with a remote-base password in it.
    dir.write("talvane.ini",
              "[OPERATING STATUS]\nNAP3=1\nTRX PAN=1\nMULTI PASSWORD=SECRET99\n"
              "[PREFERENCE]\nLOCAL 24 HOUR=0\n");
    ASSERT_EQ(::chmod(dir.file("talvane.ini").c_str(), 0644), 0);
    Open();
    // A control of the window: the save takes its state.
    W().SetCheckOf("Local time in 24 hour Format", 1);
    // A control that exists in this run (made by a page) also decides...
    CButton* trx = Check("TRX-Pan Panadapter", 2463);
    trx->SetCheck(0);
    // ... while NAP3 has no control here: the loaded value stays.
    SaveOper();
    const std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("LOCAL 24 HOUR=1"), std::string::npos);
    EXPECT_NE(ini.find("TRX PAN=0"), std::string::npos);
    EXPECT_NE(ini.find("NAP3=1"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("talvane.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a file that holds the password is private to its owner";
}

TEST_F(InitTxOps, DivisorsAndMultipliersAreAtLeastOneAtLoad) {
    Open(
        "[OPERATING STATUS]\nFAST TUNING MULT=0\nSWEEP INTEGRATE=-3\nPOD RIT DIVISOR=0\nZIN SCALE=0\n"
        "POD DESENSE=-2\n");
    EXPECT_EQ(g_fastmult, 1);
    EXPECT_EQ(g_sweepintegrate, 1);
    EXPECT_EQ(g_podritdivisor, 1);
    EXPECT_EQ(g_zinscale, 1);
    EXPECT_EQ(g_poddesense, 1);
    EXPECT_EQ(W().TextOf("Fast Tuning Mult"), "1");
}

TEST_F(InitTxOps, AFileWithoutSecretsKeepsTheOperatorsMode) {
    dir.write("talvane.ini", "[PREFERENCE]\nLOCAL 24 HOUR=0\n");
    ASSERT_EQ(::chmod(dir.file("talvane.ini").c_str(), 0644), 0);
    Open();
    W().SetCheckOf("Local time in 24 hour Format", 1);
    SaveOper();
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("talvane.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(InitTxOps, ServicesOtherPartsCallPutTheirValuesInTheWindow) {
    Open();
    CButton* byBand = Check("Expert Amp Drive by Band", 1544);
    CEdit* factor = Edit({"Expert Amp Drive Factor", "AMP DRIVE FACTOR"}, 1543);
    CEdit* high = Edit({"Tx Filter High", "FLEX TXH"}, 559);
    CEdit* low = Edit({"Tx Filter Low", "FLEX TXL"}, 559);
    CButton* loop = Check("Enable Keying Loop", 2380);
    CButton* qsk = Check("QSK Fast RX-331", 1509);
    SetSettingsDriveCheck(1);
    SetSettingsDriveText("85");
    ShowTxFilterEdges("2900", "100");
    ShowRadioScaleFields(1.5f, 1.25f);
    g_transops->SetTxLoopCheck(1);
    g_transops->SetSemiBreakInCheck(1);
    EXPECT_EQ(byBand->GetCheck(), 1);
    EXPECT_EQ(Text(factor), "85");
    EXPECT_EQ(Text(high), "2900");
    EXPECT_EQ(Text(low), "100");
    EXPECT_EQ(W().TextOf("Scale X"), "1.50");
    EXPECT_EQ(W().TextOf("Scale Y"), "1.25");
    EXPECT_EQ(loop->GetCheck(), 1);
    EXPECT_EQ(g_transops->GetTxLoopCheck(), 1);
    EXPECT_EQ(qsk->GetCheck(), 1);
}

TEST_F(InitTxOps, PortListsSelectTheConfiguredPort) {
    Open();
    CListBox* primary = W().PrimaryPortList();
    primary->ResetContent();
    for (const char* p : {"COM0", "COM3", "/dev/ttyUSB0"}) primary->AddString(p);
    g_portname[PORT_RADIO] = "/dev/ttyUSB0";
    g_mainwin->InitTxOps();
    EXPECT_EQ(primary->GetCurSel(), 2);
    g_portname[PORT_RADIO].clear();  // no port: the list's own "no port" entry
    g_mainwin->InitTxOps();
    EXPECT_EQ(primary->GetCurSel(), 0);
    g_portname[PORT_RADIO] = "COM9";  // a port the system no longer has: still shown as the one in use
    g_mainwin->InitTxOps();
    std::string shown;
    primary->GetText(primary->GetCurSel(), shown);
    EXPECT_EQ(shown, "COM9");
    g_portname[PORT_RADIO] = "COM";  // only a whole name selects an entry: COM3 is not the port in use
    g_mainwin->InitTxOps();
    primary->GetText(primary->GetCurSel(), shown);
    EXPECT_EQ(shown, "COM");
}

TEST_F(InitTxOps, ExitSaveTakesTheRadioChoiceFromTheWindow) {
    Open("[INTERFACE]\nRX350 COMPORT=NONE\n");
    CListBox* second = W().SecondPortList();
    second->ResetContent();
    for (const char* p : {"NONE", "COM3", "COM4"}) second->AddString(p);
    // The operator makes an RX350 the second receiver on COM4 and picks the Argonaut V.
    W().SetCheckOf("RX350", 1);
    second->SetCurSel(2);
    W().TenTecModelList()->SetCurSel(8);
    SaveOper();
    const std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("RX350 COMPORT=COM4"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ARGOV ONLY=1"), std::string::npos);
}

TEST_F(InitTxOps, ExitSaveReadsTheAssignmentListsOfTheSurface) {
    Open();
    g_flexknob = 1;
    CComboBox* knobLong = List({"Knob Long"}, {"UP B+5", "Mute", "Tune"}, 1403);
    CComboBox* auxSingle = List({"Aux1 Single"}, {"UP B+1", "Mute"}, 1403);
    knobLong->SetCurSel(2);
    std::string text;
    ASSERT_TRUE(W().GetExitText(CTransOps::kAssignment1 + 3, text));
    EXPECT_EQ(text, "Tune");
    EXPECT_FALSE(W().GetExitText(CTransOps::kAssignment1, text))
        << "no entry chosen: the file keeps its text";
    auxSingle->SetCurSel(1);
    SaveOper();
    const std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("FLX KNOB LONG=Tune"), std::string::npos) << ini;
    EXPECT_NE(ini.find("FLX AUX1 SINGLE=Mute"), std::string::npos);
}

TEST_F(InitTxOps, KeypadFunctionKeyLabelsTellTheirListsApartByOrder) {
    Open();
    g_flexknob = g_tmate2enabled = 0;
    // In the numeric form the fifth list is "Numeric Key 2" and no caption is shared.
    if (CComboBox* numeric = W().FieldAs<CComboBox>("Numeric Key 2")) {
        ASSERT_GE(numeric->GetCount(), 2);
        numeric->SetCurSel(1);
        std::string entry, text;
        numeric->GetLBText(1, entry);
        ASSERT_TRUE(W().GetExitText(CTransOps::kAssignment1 + 4, text));
        EXPECT_EQ(text, entry);
        return;
    }
    // Function-key labels: lists 2 and 5 both read "Function Key 2", list 2 made first.
    CComboBox* list2 = W().FieldAs<CComboBox>("Function Key 2", 0, 0);
    CComboBox* list5 = W().FieldAs<CComboBox>("Function Key 2", 0, 1);
    // Where this radio's window has fewer lists under the caption, test lists stand in, made after it.
    const auto standIn = [&](std::vector<std::string> entries) {
        auto* c = Own(std::make_unique<CComboBox>());
        c->Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 60, 200), g_transops, 1403);
        for (const auto& e : entries) c->AddString(e.c_str());
        W().Name(c, "Function Key 2");
        return c;
    };
    if (!list2) list2 = standIn({"a", "b"});
    if (!list5) list5 = standIn({"c", "d"});
    ASSERT_NE(list2, list5);
    ASSERT_GE(list5->GetCount(), 2);
    list2->SetCurSel(0);
    list5->SetCurSel(1);
    std::string first, second, text;
    list2->GetLBText(0, first);
    list5->GetLBText(1, second);
    ASSERT_TRUE(W().GetExitText(CTransOps::kAssignment1 + 1, text));
    EXPECT_EQ(text, first);
    ASSERT_TRUE(W().GetExitText(CTransOps::kAssignment1 + 4, text));
    EXPECT_EQ(text, second);
}

namespace {

// The line of the saved file that sets key, or "" when none does.
std::string LineOf(const std::string& file, const std::string& key) {
    const std::string want = key + "=";
    for (size_t at = 0; (at = file.find(want, at)) != std::string::npos; at += want.size())
        if (at == 0 || file[at - 1] == '\n') return file.substr(at, file.find('\n', at) - at);
    return "";
}

}  // namespace

// The Ten-Tec radio picked in the list is saved as its own flag; every other flag of the list is written 0.
TEST_F(InitTxOps, TenTecChoiceIsSavedAsItsFlagAlone) {
    Open();
    const char* const keys[] = {"JUPITER LOGGING", "RX350 ONLY", "RX320 ONLY", "RX340 ONLY",
                                "RX331 ONLY",      "RX330",      "ARGOV ONLY", "OMNI 7 LOGGING",
                                "OMNI7",           "RX400 ONLY", "XK2000",     "KACHINA"};
    const struct {
        int entry;
        std::map<std::string, int> set;  // the flags written other than 0
    } rows[] = {
        {0, {}},
        {1, {}},
        {2, {{"JUPITER LOGGING", 1}}},
        {3, {{"RX350 ONLY", 1}}},
        {4, {{"RX320 ONLY", 1}}},
        {5, {{"RX340 ONLY", 1}}},
        {6, {{"RX331 ONLY", 1}}},
        {7, {{"RX331 ONLY", 1}, {"RX330", 1}}},
        {8, {{"ARGOV ONLY", 1}}},
        {9, {{"OMNI 7 LOGGING", 1}}},
        {10, {{"OMNI7", 1}}},
        {11, {{"OMNI7", 2}}},
        {12, {{"RX400 ONLY", 1}}},
        {13, {{"XK2000", 1}}},
        {14, {{"XK2000", 2}}},
        {15, {{"KACHINA", 1}}},
    };
    W().SetCheckOf("RX330", 0);
    for (const auto& r : rows) {
        platform::SimulateSelect(W().TenTecModelList(), r.entry);
        SaveOper();
        const std::string ini = dir.read("talvane.ini");
        for (const char* key : keys) {
            const auto it = r.set.find(key);
            const int value = it == r.set.end() ? 0 : it->second;
            EXPECT_EQ(LineOf(ini, key), std::string(key) + "=" + std::to_string(value))
                << "entry " << r.entry;
        }
    }
}

// The radio picked in the Kenwood/Flex/Elecraft/Yaesu list is saved by its place; "K2" marks the Elecraft
// K2 alone, and the two Thetis entries switch the console family on while the two older Flex entries switch
// it back off.
TEST_F(InitTxOps, KenwoodChoiceIsSavedByItsPlace) {
    const struct {
        int hermesBefore, entry;
        const char *kenwood, *k2, *hermes;
    } rows[] = {
        {0, 0, "KENWOOD=0", "K2=0", "HERMES=0"},   {0, 12, "KENWOOD=12", "K2=0", "HERMES=0"},
        {0, 13, "KENWOOD=13", "K2=1", "HERMES=0"}, {0, 14, "KENWOOD=14", "K2=0", "HERMES=0"},
        {0, 38, "KENWOOD=38", "K2=0", "HERMES=2"}, {1, 39, "KENWOOD=39", "K2=0", "HERMES=2"},
        {2, 11, "KENWOOD=11", "K2=0", "HERMES=1"}, {2, 12, "KENWOOD=12", "K2=0", "HERMES=1"},
        {2, 10, "KENWOOD=10", "K2=0", "HERMES=2"},
    };
    Open();
    for (const auto& r : rows) {
        g_hermes = r.hermesBefore;
        platform::SimulateSelect(W().KenwoodModelList(), r.entry);
        SaveOper();
        const std::string ini = dir.read("talvane.ini");
        EXPECT_EQ(LineOf(ini, "KENWOOD"), r.kenwood) << r.entry;
        EXPECT_EQ(LineOf(ini, "K2"), r.k2) << r.entry;
        EXPECT_EQ(LineOf(ini, "HERMES"), r.hermes) << r.entry;
    }
}

// The two model lists stay exclusive: a pick in one sets the other to its "Not Used" entry (the Kenwood
// list's "Not Used" is its first, the Ten-Tec list's is its first too, and "TenTec Not Used" picked gives the
// Kenwood list's second entry); either pick clears the seven second-receiver boxes.
TEST_F(InitTxOps, AModelPickedInOneListClearsTheOtherAndTheSecondReceivers) {
    const char* const boxes[] = {
        "RX320", "RX331", "RX330", "RX350", "RX340", "Second Talvane/Jupiter", "Second Elecraft K2"};
    const struct {
        const char* name;
        bool tentecList;
        int entry;
        int otherSel;
    } rows[] = {
        {"Ten-Tec Omni VII", true, 10, 0},
        {"TenTec Not Used", true, 0, 1},
        {"Kenwood TS-590S", false, 21, 0},
    };
    Open();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        for (const char* b : boxes) {
            W().SetCheckOf(b, 1);
            ASSERT_EQ(W().CheckOf(b), 1) << b;
        }
        CComboBox* list = r.tentecList ? W().TenTecModelList() : W().KenwoodModelList();
        CComboBox* other = r.tentecList ? W().KenwoodModelList() : W().TenTecModelList();
        other->SetCurSel(5);
        platform::SimulateSelect(list, r.entry);
        EXPECT_EQ(other->GetCurSel(), r.otherSel);
        for (const char* b : boxes) EXPECT_EQ(W().CheckOf(b), 0) << b;
    }
    // Only opening the Ten-Tec list, without a pick, changes neither.
    W().ShowWindow(SW_SHOW);
    W().ShowSettingsPage(22);  // Interface
    CComboBox* tentec = W().TenTecModelList();
    ASSERT_TRUE(tentec->IsWindowVisible());
    W().KenwoodModelList()->SetCurSel(5);
    for (const char* b : boxes) W().SetCheckOf(b, 1);
    platform::SimulateMouse(tentec, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    platform::SimulateMouse(tentec, WM_LBUTTONUP, CPoint(3, 3));
    platform::ProcessToolkitEvents();
    platform::SimulateKey(tentec, VK_ESCAPE);
    platform::ProcessToolkitEvents();
    EXPECT_EQ(W().KenwoodModelList()->GetCurSel(), 5);
    for (const char* b : boxes) EXPECT_EQ(W().CheckOf(b), 1) << b;
}

namespace {

void PickPage(CTransOps& w, const char* entry) {
    CComboBox* pages = w.PageSelector();
    const int at = pages->FindStringExact(-1, entry);
    ASSERT_GE(at, 0) << entry;
    platform::SimulateSelect(pages, at);
}

}  // namespace

// The Interface page traces what decides its rows, and offers "Get Radio at Start" for a Ten-Tec radio
// other than the Talvane.
TEST_F(InitTxOps, InterfacePageTracesItsChoiceAndOffersTheRadioStart) {
    Open();
    ASSERT_EQ(W().TenTecModelList()->GetCurSel(), 1);
    ASSERT_EQ(rx331dir, 0);
    ASSERT_EQ(g_k2, 0);
    for (const int talvane : {0, 1}) {
        g_talvane = talvane;
        PickPage(W(), "Steps");
        const std::string choice = "rx332dir 0, tentecbox 1, talvane " + std::to_string(talvane);
        const int choices = Count(choice), starts = Count("show tvnst");
        PickPage(W(), "Interface");
        if (HasFatalFailure()) return;
        EXPECT_EQ(Count(choice), choices + 1) << talvane;
        EXPECT_EQ(Count("show tvnst"), starts + (talvane == 0 ? 1 : 0)) << talvane;
        EXPECT_EQ(W().Field("Get Radio at Start")->IsWindowVisible(), talvane == 0) << talvane;
    }
}

// "Setup Tuner Memory" is offered on the Transmitter page once the memory tuner's box is checked there.
TEST_F(InitTxOps, SetupTunerMemoryFollowsTheMemoryTunerBox) {
    Open();
    PickPage(W(), "Transmitter");
    if (HasFatalFailure()) return;
    CWnd* box = W().Field("Enable Mem Tuner", 2396);
    CWnd* setup = W().Field("Setup Tuner Memory", 580);
    ASSERT_TRUE(box && setup);
    ASSERT_TRUE(box->IsWindowVisible());
    ASSERT_EQ(W().CheckOf("Enable Mem Tuner", 2396), 0);
    EXPECT_FALSE(setup->IsWindowVisible());
    platform::SimulateMouse(box, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    platform::SimulateMouse(box, WM_LBUTTONUP, CPoint(3, 3));
    PickPage(W(), "Steps");
    PickPage(W(), "Transmitter");
    EXPECT_TRUE(setup->IsWindowVisible());
}

namespace {

void Click(CWnd* box) {
    platform::SimulateMouse(box, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    platform::SimulateMouse(box, WM_LBUTTONUP, CPoint(3, 3));
}

bool Shown(CTransOps& w, const char* name) {
    for (CWnd* c : w.Row(name))
        if (c->IsWindowVisible()) return true;
    return false;
}

}  // namespace

// Options applied on one page decide what other pages show: the line output hides the line-level slider,
// the external keyer brings its own group in place of the radio's keyer controls at once.
TEST_F(InitTxOps, AppliedOptionsDecideWhatThePagesShow) {
    Open();
    ASSERT_EQ(g_k2, 0);
    PickPage(W(), "Vox, Line Controls");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Shown(W(), "Line\rLevel"));
    PickPage(W(), "Preferences3");
    CWnd* lineOut = W().Field("Use Line Out for Speaker", 2456);
    ASSERT_TRUE(lineOut && lineOut->IsWindowVisible());
    Click(lineOut);
    advance(500);  // the change notice's timer runs the apply step
    EXPECT_EQ(g_uselineforspeaker, 1);
    PickPage(W(), "Vox, Line Controls");
    EXPECT_FALSE(Shown(W(), "Line\rLevel"));
    EXPECT_TRUE(Shown(W(), "Vox\rGain"));

    PickPage(W(), "CW Settings");
    EXPECT_TRUE(Shown(W(), "Enable Keyer A"));
    EXPECT_TRUE(Shown(W(), "Dah\r\nWgt"));
    EXPECT_FALSE(Shown(W(), "Autospace"));
    CWnd* k1el = W().Field("K1EL Keyer", 2463);
    ASSERT_TRUE(k1el && k1el->IsWindowVisible());
    Click(k1el);
    advance(500);
    EXPECT_EQ(g_k1elkeyer, 1);
    for (const char* n :
         {"Autospace", "CT spacing", "No Spd Pot", "Reverse Paddle", "K1EL COMPORT", "IAMBIC A"})
        EXPECT_TRUE(Shown(W(), n)) << n;
    EXPECT_FALSE(Shown(W(), "Enable Keyer A"));
    EXPECT_FALSE(Shown(W(), "Dah\r\nWgt"));
    EXPECT_TRUE(Shown(W(), "K1EL Keyer"));
}
