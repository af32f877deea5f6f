// The radio's reports of the operator's transmit-audio and keying levels move the settings window's sliders
// and value labels while the window is open, on the real main window against a simulated radio; an apply
// after such a report has nothing to send back and changes no setting.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_radio.h"
#include "radio/command/radio_command.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply_feed.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "widgets/slider.h"

namespace {

using Family = peers::PtyRadio::Family;

// A slider row of the window: its caption, settings key, slider id and the id of its value label (0 when
// the row has no value label of its own id).
struct Row {
    const char* caption;
    const char* key;
    int id;
    int labelId;
};
constexpr Row kVoxGain{"Vox\rGain", "VOX GAIN", 2379, 1504};
constexpr Row kAntiVox{"Anti\rVox", "ANTI VOX", 2378, 1506};
constexpr Row kVoxDelay{"Vox\rDelay", "VOX HANG", 2377, 1505};
constexpr Row kMic{"Mic\rGain", "MIC GAIN", 2375, 1503};
constexpr Row kQsk{"CW\r\nQsk", "CW QSK DELAY", 2394, 0};
constexpr Row kSidetone{"S.T.\r\nVol", "SIDETONE VOLUME", 2368, 0};
constexpr Row kMonitor{"Monitor\rVolume", "MONITOR", 2374, 0};
constexpr Row kSpeechIn{"Speech\rInput", "SPEECH VALUE", 444, 1507};
constexpr Row kSpeechOut{"Speech\rOutput", "SPEECH VALUE OUT", 444, 1507};

class ReportSliders : public RadioRoadTest {
  protected:
    CTransOps& W() { return *g_transops; }
    int Pos(const Row& r) { return W().PosOf(r.key, r.id); }
    // The value label the operator reads under the slider.
    std::string Label(const Row& r) {
        if (r.labelId) {
            for (CWnd* c : W().Row(r.caption))
                if (c->GetDlgCtrlID() == r.labelId && dynamic_cast<CStatic*>(c))
                    return c->GetWindowTextString();
            return "(no label)";
        }
        CStatic* l = W().ValueLabelOf(W().Field(r.key, r.id));
        return l ? l->GetWindowTextString() : "(no label)";
    }
    // The caption label above the slider still reads its caption.
    bool CaptionKept(const Row& r) {
        for (CWnd* c : W().Row(r.caption))
            if (dynamic_cast<CStatic*>(c) && c->GetWindowTextString() == r.caption) return true;
        return false;
    }
    void Apply() { g_mainwin->OnTxOpsPanelChanged(); }
    std::string SavedSettings() {
        SaveOper();
        return dir.read("talvane.ini");
    }
    // The program started against the radio, the window initialised and brought in line with the
    // settings by one apply, and whatever that sent taken by the radio.
    void Start(peers::PtyRadio& radio, int kenwood, const std::string& extra = "") {
        OpenWith(radio, kenwood, extra);
        ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
        Run(600);
        g_mainwin->InitTxOps();
        Apply();
        Run(300);
        Forget();
    }
    // The radio reports a level changed at its front panel (unasked with auto-information on).
    void Report(peers::PtyRadio& radio, const std::string& reply) {
        if (reply.rfind("ZZ", 0) == 0) {
            radio.SetZz(reply.substr(0, 4), reply.substr(4, reply.size() - 5));
            radio.Inject(reply);
        } else {
            radio.FrontPanel(reply);
            if (radio.AutoInfo() == 0) radio.Inject(reply);
        }
        Run(300);
    }
    // After a report an apply sends the radio nothing and leaves every setting as it is.
    void ExpectSilentApply(const std::string& what) {
        Run(300);
        Forget();
        const std::string before = SavedSettings();
        Apply();
        Settle();
        EXPECT_EQ(Fresh(), std::vector<std::string>{}) << what;
        EXPECT_EQ(SavedSettings(), before) << what;
    }
};

struct Case {
    const char* name;
    Family family;
    int kenwood;
    const char* id;     // the radio's identification answer
    const char* reply;  // what the radio reports
    Row row;
    int pos;
    const char* label;  // nullptr: the report moves the slider only
    int* setting;
    int stored;
};

const Case kCases[] = {
    // K3: VOX gain scaled x 32 / 9 on the slider, the radio's number on the label.
    {"K3_VG", Family::Elecraft, 9, "ID017;", "VG025;", kVoxGain, 88, "25", &g_voxgain, 88},
    // K3: the break-in delay is the number / 4, on the slider alone.
    {"K3_SD", Family::Elecraft, 9, "ID017;", "SD0120;", kQsk, 30, nullptr, &g_cwqskdelay, 30},
    {"TS2000_VG", Family::Kenwood, 8, "ID019;", "VG005;", kVoxGain, 17, "5", &g_voxgain, 17},
    // Kenwood VOX delay: the label shows the number / 30, slider and setting take the number / 100.
    {"TS2000_VD", Family::Kenwood, 8, "ID019;", "VD1500;", kVoxDelay, 15, "50", &g_voxhang, 15},
    // Kenwood microphone gain: x 15 / 100 on the slider, the radio's number on the label.
    {"TS2000_MG", Family::Kenwood, 8, "ID019;", "MG060;", kMic, 9, "60", &g_micgain, 9},
    // Yaesu: the VOX gain as reported, no scaling; the delay in milliseconds on the label.
    {"FT950_VG", Family::Yaesu, 15, "ID0310;", "VG050;", kVoxGain, 50, "50", &g_voxgain, 50},
    {"FT950_VD", Family::Yaesu, 15, "ID0310;", "VD0700;", kVoxDelay, 7, "700 ms", &g_voxhang, 7},
    // TS-990S: "00" is the VOX gain, "10" the anti-VOX, each as reported.
    {"TS990_VG00", Family::Kenwood, 24, "ID024;", "VG00012;", kVoxGain, 12, "12", &g_voxgain, 12},
    {"TS990_VG10", Family::Kenwood, 24, "ID024;", "VG10008;", kAntiVox, 8, "8", &g_antivox, 8},
    {"TS990_VD", Family::Kenwood, 24, "ID024;", "VD0011;", kVoxDelay, 11, "11", &g_voxhang, 11},
    // PowerSDR console: ZZVG as reported.
    {"PowerSDR_ZZVG", Family::PowerSdr, 11, "ID019;", "ZZVG500;", kVoxGain, 500, "500", &g_voxgain, 500},
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReportMovesSlider : public ReportSliders, public ::testing::WithParamInterface<Case> {};

TEST_P(ReportMovesSlider, AndAnApplySendsNothingBack) {
    const Case& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    radio.SetId(c.id);
    Start(radio, c.kenwood);
    if (HasFatalFailure()) return;
    ASSERT_NE(Pos(c.row), c.pos) << "the slider stands elsewhere before the report";

    Report(radio, c.reply);
    EXPECT_EQ(*c.setting, c.stored);
    EXPECT_EQ(Pos(c.row), c.pos);
    if (c.label) {
        EXPECT_EQ(Label(c.row), c.label);
    }
    EXPECT_TRUE(CaptionKept(c.row)) << "the caption above the slider stays";
    ExpectSilentApply(c.name);
}

INSTANTIATE_TEST_SUITE_P(Families, ReportMovesSlider, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The console's pitch and transmit-filter edges show in the window's fields; the change notice those
// fields raise, and a later apply, send the console nothing back.
TEST_F(ReportSliders, PowerSdrPitchAndFilterEdgesShowAndAreNotSentBack) {
    peers::PtyRadio console(Family::PowerSdr);
    ASSERT_TRUE(console.ok());
    Start(console, 11);
    if (HasFatalFailure()) return;
    Run(1000);  // past the hold that the start's apply put on the console's transmit replies
    Forget();
    for (const char* reply : {"ZZCL0650;", "ZZTH03100;", "ZZTL0150;"}) Report(console, reply);
    EXPECT_EQ(g_bfo, 650);
    EXPECT_EQ(g_flextxh, 3100);
    EXPECT_EQ(g_flextxl, 150);
    Run(500);  // the change notices' apply
    for (const std::string& c : Fresh()) {
        const bool set = c.size() > 5 && (c.rfind("ZZCL", 0) == 0 || c.rfind("ZZTH", 0) == 0 ||
                                          c.rfind("ZZTL", 0) == 0 || c.rfind("CW", 0) == 0);
        EXPECT_FALSE(set) << c;
    }
    EXPECT_EQ(W().TextOf("CW Pitch", 2369), "650");
    EXPECT_EQ(W().TextOf("Tx Filter High", 559), "3100");
    EXPECT_EQ(W().TextOf("Tx Filter Low", 559), "150");
    ExpectSilentApply("PowerSDR pitch and filter edges");
    EXPECT_EQ(g_bfo, 650);
    EXPECT_EQ(g_flextxh, 3100);
    EXPECT_EQ(g_flextxl, 150);
}

// The TS-590S reports both speech-processor levels; both sliders follow and an apply keeps them.
TEST_F(ReportSliders, Ts590SpeechLevelsAreNotSentBack) {
    peers::PtyRadio radio(Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    Start(radio, 21);
    if (HasFatalFailure()) return;
    Report(radio, "PL050080;");
    EXPECT_EQ(Pos(kSpeechIn), 50);
    EXPECT_EQ(W().PosOf(kSpeechOut.key, kSpeechOut.id), 80);
    ExpectSilentApply("TS-590S speech levels");
    EXPECT_EQ(g_speechvalue, 50);
    EXPECT_EQ(g_speechvalueout, 80);
}

// Reports read straight through the reply splitter on the open window of the radio's family.
class ReportOnWindow : public ReportSliders {
  protected:
    void OpenFamily(int kenwood) {
        Open("[OPERATING STATUS]\nKENWOOD=" + std::to_string(kenwood) + "\n");
        ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    }
    std::string Text(const char* name, int id) { return W().TextOf(name, id); }
};

TEST_F(ReportOnWindow, K3SidetoneInCwMovesTheSidetoneSliderAndLabel) {
    OpenFamily(9);
    g_mode = MODE_CW;
    g_tuning = 0;
    Feed("ML010;");
    EXPECT_EQ(g_sidetone, 40);
    EXPECT_EQ(Pos(kSidetone), 40);
    EXPECT_EQ(Label(kSidetone), "40");
    // The same report in a voice mode is the monitor level: its slider alone.
    g_mode = MODE_USB;
    Feed("ML012;");
    EXPECT_EQ(g_monitor, 12);
    EXPECT_EQ(Pos(kMonitor), 12);
    EXPECT_EQ(Pos(kSidetone), 40);
}

// The sidetone level sent to the radio shows on the window's sidetone slider and its label.
TEST_F(ReportOnWindow, SidetoneSentShowsOnTheSidetoneSlider) {
    OpenFamily(21);  // TS-590S
    SetSidetoneLevel(200);
    EXPECT_EQ(Pos(kSidetone), 200);
    EXPECT_EQ(Label(kSidetone), "200");
}

TEST_F(ReportOnWindow, KenwoodMenuValuesMoveVoxGainAndSidetone) {
    OpenFamily(8);  // TS-2000: menu values from offset 9
    Feed("EX01600005;");
    EXPECT_EQ(g_voxgain, 17);
    EXPECT_EQ(Pos(kVoxGain), 17);
    EXPECT_EQ(Label(kVoxGain), "5");
    Feed("EX01300005;");
    EXPECT_EQ(g_sidetone, 5 * 255 / 9);
    EXPECT_EQ(Pos(kSidetone), 141);
    EXPECT_EQ(Label(kSidetone), "141");
    // Monitor level: the number at offset 4, x 7.
    Feed("ML005;");
    EXPECT_EQ(Pos(kMonitor), 35);
}

TEST_F(ReportOnWindow, PitchReportsShowInThePitchField) {
    OpenFamily(8);
    ASSERT_NE(g_bfo, 800);
    Feed("KP10;");
    EXPECT_EQ(g_bfo, 800);
    EXPECT_EQ(Text("CW Pitch", 2369), " 800");
}

TEST_F(ReportOnWindow, Ts590SpeechLevelsMoveBothSpeechSliders) {
    OpenFamily(21);
    Feed("PL050080;");
    EXPECT_EQ(g_speechvalue, 50);
    EXPECT_EQ(g_speechvalueout, 80);
    EXPECT_EQ(Pos(kSpeechIn), 50);
    EXPECT_EQ(W().PosOf(kSpeechOut.key, kSpeechOut.id), 80);
    EXPECT_EQ(Label(kSpeechIn), "50");
    EXPECT_EQ(Label(kSpeechOut), "80");
    EXPECT_TRUE(CaptionKept(kSpeechIn));
    EXPECT_TRUE(CaptionKept(kSpeechOut));
}

TEST_F(ReportOnWindow, PowerSdrPitchFilterEdgesAndSpeechLevel) {
    OpenFamily(11);
    g_speech = 1;
    Feed("ZZCL0650;ZZTH03100;ZZTL0150;ZZCT007;");
    EXPECT_EQ(Text("CW Pitch", 2369), "650");
    EXPECT_EQ(Text("Tx Filter High", 559), "3100");
    EXPECT_EQ(Text("Tx Filter Low", 559), "150");
    EXPECT_EQ(g_speechvalue, 7);
    EXPECT_EQ(W().PosOf("SPEECH VALUE", 444), 7);
    EXPECT_EQ(Label(kSpeechIn), "7");
}

// The console's microphone gain stands on the slider as reported; its label shows it x 10 / 14.
TEST_F(ReportOnWindow, PowerSdrMicrophoneGainLabelIsScaled) {
    OpenFamily(11);
    Feed("MG070;");
    EXPECT_EQ(Pos(kMic), 70);
    EXPECT_EQ(Label(kMic), "50");
}

// While the data modes' own microphone gain is in use the slider shows that gain: a voice-gain report
// leaves it, or the next apply would take the voice gain for the data gain.
TEST_F(ReportOnWindow, MicrophoneReportLeavesTheDataModeGainShown) {
    OpenFamily(8);
    g_micsource = 1;
    W().SetPosOf(kMic.key, 30, kMic.id);
    Feed("MG060;");
    EXPECT_EQ(g_micgain, 9);
    EXPECT_EQ(Pos(kMic), 30);
    g_micsource = 0;
    Feed("MG080;");
    EXPECT_EQ(g_micgain, 12);
    EXPECT_EQ(Pos(kMic), 12);
    EXPECT_EQ(Label(kMic), "80");
}

// A Yaesu's first break-in report is taken even when the stored delay is 0; later ones only when it is not.
TEST_F(ReportOnWindow, YaesuBreakInDelayMovesTheSlider) {
    OpenFamily(15);
    g_cwqskdelay = 0;
    Feed("SD0100;");
    EXPECT_EQ(g_cwqskdelay, 25);
    EXPECT_EQ(Pos(kQsk), 25);
    Feed("SD0120;");
    EXPECT_EQ(Pos(kQsk), 30);
}

// The TS-570's sidetone comes in menu 021.
TEST_F(ReportOnWindow, Ts570SidetoneMenuMovesTheSidetoneSlider) {
    OpenFamily(3);
    Feed("EX02105;");
    EXPECT_EQ(g_sidetone, 141);
    EXPECT_EQ(Pos(kSidetone), 141);
    EXPECT_EQ(Label(kSidetone), "141");
}

// A knob assigned to the sidetone or the VOX delay moves the slider and its value label as well.
TEST_F(ReportOnWindow, KnobStepsMoveTheSidetoneAndVoxDelaySliders) {
    OpenFamily(8);
    advance(100);
    g_swlpanel->m_Knob.SetActive(1);
    auto knob = [](int count) {
        const auto s = static_cast<unsigned short>(static_cast<short>(count));
        const BYTE record[4] = {0, static_cast<BYTE>(s >> 8), static_cast<BYTE>(s & 0xFF), 0};
        TuneStep(record);
    };
    g_sidetone = 100;
    g_knobfn = KNOBFN_SIDETONE;
    knob(3);  // one level up per event, whatever its count
    EXPECT_EQ(g_sidetone, 101);
    EXPECT_EQ(Pos(kSidetone), 101);
    EXPECT_EQ(Label(kSidetone), "101");
    g_voxhang = 10;
    g_knobfn = KNOBFN_VOXDELAY;
    knob(-2);
    EXPECT_EQ(g_voxhang, 9);
    EXPECT_EQ(Pos(kVoxDelay), 9);
    EXPECT_EQ(Label(kVoxDelay), "9");
}

}  // namespace
