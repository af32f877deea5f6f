// The Ten-Tec radios through the real serial code: the wake-up and the version record, set commands each
// read back through the verified queue, a wrong read-back retried, a command given up, the frequency
// record followed and the S-meter taken from the polls.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "memories/memories.h"
#include "memories/memory_formats.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/tentec_records.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"
#include "support/face_input.h"
#include "support/panel_fixture.h"
#include "support/record_radio_fixture.h"
#include "support/station_file.h"
#include "support/ui_script.h"

namespace {

class TenTecRoad : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    void SetUp() override {
        RecordRadioTest::SetUp();
        NewRadio("VER 1020-588");
    }
    // The meter poll is held off (a long "METER CYCLE") so that each test sees only its own commands, and
    // the initialisation's settings are read back before the test begins.
    void Start(const std::string& selection) {
        OpenRadio(selection + "METER CYCLE=600000\n");
        Run(200);
        ASSERT_EQ(g_radioawake, 1) << "the version record opens the gate";
        for (int t = 0; t < 5000 && !QueueEmpty(); t += 10) Run(10);
        Run(100);
        seen = radio.core().Commands().size();
        matches = Count("match, clear to send");
    }
    // Commands the radio received since the last call, shown readable.
    std::vector<std::string> Fresh() {
        const auto& all = radio.core().Commands();
        std::vector<std::string> out;
        for (size_t i = seen; i < all.size(); ++i) out.push_back(ShowBytes(all[i]));
        seen = all.size();
        return out;
    }
    void Send(const std::string& bytes) { SendToRadio(bytes.data(), static_cast<int>(bytes.size())); }
    bool QueueEmpty() const { return getqueue == putqueue; }

    size_t seen = 0;
    int matches = 0;  // read-backs matched before the test began
};

class OmniSerial : public TenTecRoad {
  protected:
    void SetUp() override {
        TenTecRoad::SetUp();
        Start("OMNI7=1\n");
    }
};

TEST_F(OmniSerial, WakeUpResetsTheRadioAndTakesItsVersion) {
    EXPECT_EQ(radio.core().Resets(), 1);
    EXPECT_EQ(radio.core().Commands().front(), "XX\r");
    EXPECT_EQ(g_dspversion, 1020);
    EXPECT_EQ(g_radioversion, "DSP VERSION 1.020");
    EXPECT_EQ(g_talvane, 0) << "a model number follows the version";
    EXPECT_EQ(g_rsreceived, 1);
    EXPECT_TRUE(InOrder({"rs message processed", "portnum 1", "InitializeRadio"}));
}

// The Omni VII's DSP firmware 1.026 takes the transmit-audio trip gain of the settings file at wake-up.
TEST_F(TenTecRoad, AnOmniWithDspFirmware1026GetsItsTripGainAtWakeUp) {
    const auto tripGains = [&] {
        std::vector<std::string> out;
        for (const std::string& c : radio.core().Commands())
            if (c.rfind("*C2P", 0) == 0) out.push_back(ShowBytes(c));  // the set commands, not the read-backs
        return out;
    };
    NewRadio("VER 1026-588");
    Start("OMNI7=1\nTRIP GAIN=4\n");
    ASSERT_EQ(g_radioversion, "DSP VERSION 1.026");
    EXPECT_EQ(tripGains(), std::vector<std::string>{"*C2P4<13>"});
}

TEST_F(OmniSerial, EachSetCommandGoesOutOnlyAfterTheOneBeforeReadBack) {
    radio.core().Mute(true);  // hold the first read-back: the others must wait
    Send("M33\r");
    Send("W\x12\r");
    Send("C1A\x05\r");
    Run(100);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"*M33<13>", "?M<13>"}));
    radio.core().Mute(false);
    radio.Pump();
    Run(1500);  // the verify timer asks again
    const std::vector<std::string> want = {"*M33<13>", "?M<13>",      "*W<18><13>",
                                           "?W<13>",   "*C1A<5><13>", "?C1A<13>"};
    EXPECT_EQ(Fresh(), want);
    EXPECT_TRUE(QueueEmpty());
    EXPECT_EQ(Count("match, clear to send") - matches, 3);
    EXPECT_EQ(radio.core().Value("W"), "\x12");
    EXPECT_EQ(radio.core().Value("C1A"), "\x05");
    EXPECT_EQ(g_queuegiveups, 0);
}

TEST_F(OmniSerial, TheModeBuilderIsReadBack) {
    SetMode(MODE_CW, MODE_CW);
    Run(200);
    const auto got = Fresh();
    // The T/R hang record goes first; the mode record follows with its read-back.
    size_t m = 0;
    while (m < got.size() && got[m].substr(0, 2) != "*M") ++m;
    ASSERT_LT(m + 1, got.size());
    EXPECT_EQ(got[m + 1], "?M<13>");
    EXPECT_TRUE(QueueEmpty());
    EXPECT_GE(Count("match, clear to send"), 1);
}

TEST_F(OmniSerial, AWrongReadBackIsRetriedUntilItMatches) {
    radio.core().WrongReadBacks(1);
    Send("W\x12\r");
    Run(100);
    EXPECT_EQ(CountPrefix("No match"), 1);
    EXPECT_FALSE(QueueEmpty());
    Run(600);  // the verify period after the reset is 500 ms
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"*W<18><13>", "?W<13>", "*W<18><13>", "?W<13>"}));
    EXPECT_TRUE(QueueEmpty());
    EXPECT_EQ(g_qretries, 0);
    EXPECT_EQ(g_queuegiveups, 0);
}

TEST_F(OmniSerial, ACommandNeverReadBackIsGivenUpCountedAndReported) {
    radio.core().Mute(true);
    Send("W\x12\r");
    Send("M11\r");
    Run(1800);  // three retries of 500 ms
    EXPECT_EQ(Count("remove bad entry"), 0);
    Run(400);  // the fourth time-out drops it
    EXPECT_EQ(Count("remove bad entry"), 1);
    EXPECT_EQ(g_queuegiveups, 1);
    EXPECT_NE(dir.read("eventlog.txt").find("Radio did not take command *W<12><0D> (1 given up)"),
              std::string::npos)
        << dir.read("eventlog.txt");
    ASSERT_NE(g_mainwin->StatusPopupWindow(), nullptr);
    EXPECT_EQ(g_mainwin->StatusPopupWindow()->GetWindowTextString(),
              "Radio did not take command *W<12><0D> (1 given up)");
    radio.core().Mute(false);
    Run(600);
    const auto got = Fresh();
    int w = 0, m = 0;
    for (const auto& c : got) {
        w += c == "*W<18><13>";
        m += c == "*M11<13>";
    }
    EXPECT_EQ(w, 4) << "sent once and retried three times";
    EXPECT_GE(m, 1) << "the queue goes on with the next command";
    EXPECT_TRUE(QueueEmpty());
}

TEST_F(OmniSerial, AFrequencyTheRadioDidNotTakeIsSentAgain) {
    // Above 16.777215 MHz the frequency's highest byte is no longer zero.
    const struct {
        int sent, reported;
    } rows[] = {{7100000, 7000000}, {28400000, 28300000}, {50125000, 50100000}};
    for (const auto& r : rows) {
        const int fixes = Count("Fix A");
        Send("A" + peers::HzBytes(r.sent) + "\r");
        Run(50);
        EXPECT_EQ(Fresh(), std::vector<std::string>{"*A" + ShowBytes(peers::HzBytes(r.sent)) + "<13>"})
            << r.sent << ": no read-back";
        radio.Inject("A" + peers::HzBytes(r.reported) + "\r");  // the radio reports another frequency
        Run(50);
        EXPECT_EQ(Count("Fix A"), fixes + 1) << r.sent;
        EXPECT_EQ(Fresh(), std::vector<std::string>{"*A" + ShowBytes(peers::HzBytes(r.sent)) + "<13>"})
            << r.sent;
        radio.Inject("A" + peers::HzBytes(r.sent) + "\r");
        Run(50);
        EXPECT_EQ(Count("Fix A"), fixes + 1) << r.sent << ": the radio has it now";
    }
}

// The Omni VII's own tuner, started by the panel's Auto Tnr button, is asked "?C2A" once a second; a tuner
// that never reports its end is given up when the count passes 11, which releases the button.
class OmniTuner : public TenTecRoad {
  protected:
    void SetUp() override {
        TenTecRoad::SetUp();
        Start("OMNI7=1\nINTERNAL TUNER=1\n");
    }
    int Asked() {
        const auto& all = radio.core().Commands();
        return static_cast<int>(std::count(all.begin(), all.end(), std::string("?C2A\r")));
    }
    int Button() {
        auto* b = dynamic_cast<CBiStateButton*>(g_swlpanel->Control(kPanelAutoTunerButton));
        return b ? b->GetBiState() : -1;
    }
};

TEST_F(OmniTuner, AnUnansweredTuneIsGivenUpAfterTwelveQueries) {
    ASSERT_EQ(Button(), 0);
    paneltest::Click(g_swlpanel, kPanelAutoTunerButton);
    Run(200);
    ASSERT_EQ(Button(), 1);
    int released = 0;
    for (int second = 1; second <= 20 && !released; ++second) {
        Run(1000);
        if (Button() == 0) released = Asked();
    }
    EXPECT_EQ(released, 12) << "queries asked when the button was released";
    Run(3000);
    EXPECT_EQ(Asked(), 12) << "none after";
}

TEST_F(OmniSerial, TheSMeterFollowsThePolls) {
    radio.core().SetSMeterRecord("S0700");
    g_mainwin->PollRadio();
    Run(50);
    EXPECT_EQ(g_smeter, 7 * 256);
    EXPECT_EQ(g_smeterunits, 7);
    radio.core().SetSMeterRecord("S1200");
    g_mainwin->PollRadio();
    Run(50);
    EXPECT_EQ(g_smeter, 12 * 256);
    EXPECT_EQ(g_smeterpeak, 12 * 256);
}

class Jupiter : public TenTecRoad {
  protected:
    void SetUp() override {
        TenTecRoad::SetUp();
        NewRadio("VER 1300-538");
        Start("JUPITER LOGGING=1\n");
    }
};

TEST_F(Jupiter, VersionRecordMarksTheNewerFirmware) {
    EXPECT_EQ(g_dspversion, 1300);
    EXPECT_EQ(g_newjup, 1);
    EXPECT_EQ(g_filtercount, 39);
    EXPECT_EQ(g_talvane, 0);
}

TEST_F(Jupiter, FrequencyAndModeRecordsMoveThePanel) {
    g_tuning = 0;  // no panel change of the program's own is pending
    // Turned at the radio's own panel: it reports the change, and answers the queries that follow alike.
    radio.core().SetFrequencyA(7123450);
    radio.core().SetValue("M", "22");
    radio.Inject("A" + peers::HzBytes(7123450) + "\rM22\r");
    Run(50);
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 7123450);
    EXPECT_EQ(g_mode, MODE_LSB);
    EXPECT_EQ(g_swlpanel->m_mode, MODE_LSB);
    const auto fresh = Fresh();
    const auto askW = std::find(fresh.begin(), fresh.end(), "?W<13>");
    ASSERT_NE(askW, fresh.end()) << "the filter is asked for after a frequency report";
    EXPECT_NE(std::find(askW, fresh.end(), "?M<13>"), fresh.end()) << "and the mode after the filter reply";
}

// Turned at the radio onto a stored station: the panel names it once the radio reports the frequency. The
// program takes the radio's state from the start ("FLEX START"), so the report is followed once it is heard.
TEST_F(TenTecRoad, AJupitersFrequencyReportOnAStoredStationNamesItOnThePanel) {
    NewRadio("VER 1300-538");
    Start("JUPITER LOGGING=1\nFLEX START=1\n");
    OpenStationFile(dir, "time.rmy", {{"WWV", 10.0, "AM", ""}});
    ASSERT_EQ(g_station_list.size(), 1u);
    Run(7000);
    ASSERT_NE(g_swlpanel->Label(IDC_STATION_LABEL)->GetWindowTextString(), "WWV");
    radio.core().SetFrequencyA(10000000);
    radio.Inject("A" + peers::HzBytes(10000000) + "\r");
    Run(50);
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 10000000);
    EXPECT_EQ(g_swlpanel->Label(IDC_STATION_LABEL)->GetWindowTextString(), "WWV");
}

// The radio's own knob tunes VFO A, but not while the operator is typing a frequency on the keypad
// (Shift+F4 starts that entry, Escape abandons it).
TEST_F(OmniSerial, TheRadiosKnobIsIgnoredWhileAKeypadEntryIsInProgress) {
    const std::string knob("!\x03\r");  // three steps up
    const auto hz = [] { return static_cast<long long>(radio_freq * 1e6 + 0.5); };
    Run(100);
    const long long before = hz();
    const std::string shown = testsupport::ReadoutDigits();
    Fresh();
    platform::SimulateKey(g_mainwin, VK_F4, FSHIFT);
    radio.Inject(knob);
    Run(100);
    EXPECT_EQ(hz(), before) << "the knob is held off during the entry";
    EXPECT_EQ(testsupport::ReadoutDigits(), shown);
    for (const auto& c : Fresh()) EXPECT_NE(c.rfind("*A", 0), 0u) << c;
    platform::SimulateKey(g_mainwin, VK_ESCAPE);
    radio.Inject(knob);
    Run(100);
    EXPECT_GT(hz(), before) << "the knob tunes again once the entry is abandoned";
    EXPECT_NE(testsupport::ReadoutDigits(), shown);
}

TEST_F(Jupiter, HexSMeterRecordOfTheNewerFirmware) {
    radio.core().SetSMeterRecord("S0A00");
    g_mainwin->PollRadio();
    Run(50);
    EXPECT_EQ(g_smeter, 0x0A00);
    EXPECT_EQ(CountPrefix("S Meter1 0a00"), 1);
}

}  // namespace

namespace {

TEST_F(OmniSerial, PowerVolumeAndSplitFromTheBuildersAreEachReadBack) {
    SetTxPower(128);
    SetRadioVolume(30);
    g_split = 1;
    OPP_radio_freq = 14.25;
    TXFreq();
    Run(300);
    const auto got = Fresh();
    int sets = 0;
    for (const auto& c : got) sets += c[0] == '*' && c[1] != 'A' && c[1] != 'B';
    EXPECT_GE(sets, 2) << "power and volume";
    EXPECT_TRUE(QueueEmpty());
    EXPECT_EQ(CountPrefix("No match"), 0);
    EXPECT_EQ(Count("match, clear to send") - matches, sets);
    EXPECT_EQ(radio.core().FrequencyB(), 14250000) << "the transmit VFO record";
}

}  // namespace

namespace {

// The radio's version text as the About box shows it.
std::string AboutBoxRadioText() {
    std::string radio;
    testsupport::DialogScript script([&](CDialog& d) {
        d.GetDlgItemText(3225, radio);
        d.EndDialog(IDOK);
    });
    g_mainwin->SendMessage(WM_COMMAND, 511, 0);
    return radio;
}

TEST_F(OmniSerial, TheAboutBoxShowsTheVersionTheRadioReported) {
    EXPECT_EQ(AboutBoxRadioText(), "DSP VERSION 1.020");
}

TEST_F(OmniSerial, TheRemoteStatusAnswerStartsTheRadio) {
    EXPECT_TRUE(InOrder({"rs message processed", "rs message radio", "rs remote message", "portnum 1"}));
    EXPECT_EQ(radio.core().Commands().at(1), "?V\r") << "the version is asked for after the status answer";
}

// A station whose notes name the antenna already in use still sends the antenna record: the memory's
// choice is what the radio gets, whatever was sent before.
TEST_F(OmniSerial, AStationsAntennaNoteReachesTheRadioEvenWhenItIsTheOneInUse) {
    ASSERT_EQ(g_ant & 0x7f, '1');
    Run(1000);
    Fresh();
    auto station = std::make_unique<CStation>();
    station->name = "X";
    station->frequency = radio_freq + 0.005;  // the same band: no band change sends the antenna
    station->notes = "ANTENNA=1";
    g_station_list.clear();
    g_station_list.push_back(std::move(station));
    g_stationwnd.FillList();
    g_mainwin->SendMessage(WM_STATION_TUNE, 0, 0);
    // Each set command waits for the one before to be read back: wait for the record, generously.
    std::vector<std::string> sent;
    const auto antennaRecords = [&] {
        return std::count(sent.begin(), sent.end(), std::string("*C1V<0><13>"));
    };
    for (int t = 0; t < 10000 && antennaRecords() == 0; t += 100) {
        Run(100);
        const auto more = Fresh();
        sent.insert(sent.end(), more.begin(), more.end());
    }
    EXPECT_EQ(antennaRecords(), 1) << ::testing::PrintToString(sent);
    EXPECT_EQ(g_swlpanel->GetDlgItem(2492) /* the transmit antenna button */->GetWindowTextString(), "Ant 1");
}

// With "SAVE FMCTS" a station's notes carry the mic gain in three digits after "MG=": a gain of 105 is
// recalled whole and reaches the radio as its gain less 4.
TEST_F(TenTecRoad, AStationsThreeDigitMicGainNoteReachesTheOmni) {
    Start("OMNI7=1\nSAVE FMCTS=1\n");
    Run(1000);
    Fresh();
    auto station = std::make_unique<CStation>();
    station->name = "X";
    station->frequency = radio_freq + 0.005;
    station->notes = "FMCTS=012 MG=105 TXEQ=005\r\n";
    g_station_list.clear();
    g_station_list.push_back(std::move(station));
    g_stationwnd.FillList();
    g_mainwin->SendMessage(WM_STATION_TUNE, 0, 0);
    std::vector<std::string> sent;
    const auto micGains = [&] {
        std::vector<std::string> out;
        for (const std::string& c : sent)
            if (c.rfind("*C1D", 0) == 0) out.push_back(c);
        return out;
    };
    for (int t = 0; t < 10000 && micGains().empty(); t += 100) {
        Run(100);
        const auto more = Fresh();
        sent.insert(sent.end(), more.begin(), more.end());
    }
    EXPECT_EQ(micGains(), std::vector<std::string>{"*C1De<13>"}) << ::testing::PrintToString(sent);
}

// A stored antenna the Omni VII does not have starts it on its first antenna, as the panel then shows.
TEST_F(TenTecRoad, OmniStoredAntennaOutOfRangeStartsOnTheFirstAntenna) {
    Start("OMNI7=1\nOMNI7 ANT=0\n");
    const auto& all = radio.core().Commands();
    EXPECT_EQ(std::count(all.begin(), all.end(), std::string("*C1V\x00\r", 6)), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), std::string("*C1V\x01\r")), 0);
    EXPECT_EQ(g_swlpanel->GetDlgItem(IDC_TX_ANT)->GetWindowTextString(), "Ant 1");
}

// With the queue option off the Omni VII's bytes still go through its own sender, which writes them
// at once without a read-back.
TEST_F(TenTecRoad, OmniWithoutTheQueueOptionWritesThroughItsOwnSender) {
    Start("OMNI7=1\nOMNI7 QUEUE=0\n");
    const int goods = Count("Good Send");
    Send("M33\r");
    Run(100);
    EXPECT_EQ(Fresh(), std::vector<std::string>{"*M33<13>"}) << "no read-back query";
    EXPECT_EQ(Count("Actual send length 5,rc 5, offset 0"), 1);
    EXPECT_EQ(Count("Good Send") - goods, 1);
}

// The radio's status answer after its reset, by what the program is set up for and the mode the
// Omni VII is in: the radio is started (its version asked for), or the operator is told of the mismatch.
struct StatusCase {
    const char* name;
    const char* version;
    const char* selection;
    bool radioFrontPanel;
    const char* box;  // empty: no box, the radio is started
};

class StatusAnswer : public TenTecRoad, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusAnswer, StartsTheRadioOrTellsOfTheMismatchOnce) {
    const StatusCase& c = GetParam();
    NewRadio(c.version);
    radio.core().SetFrontPanelMode(c.radioFrontPanel);
    testsupport::MessageBoxScript boxes;
    OpenRadio(std::string(c.selection) + "METER CYCLE=600000\n");
    Run(1500);
    const auto& sent = radio.core().Commands();
    const bool asked = std::find(sent.begin(), sent.end(), "?V\r") != sent.end();
    if (c.box[0] == 0) {
        EXPECT_TRUE(asked);
        EXPECT_EQ(g_radioawake, 1);
        EXPECT_TRUE(boxes.texts().empty());
        return;
    }
    EXPECT_FALSE(asked) << "a radio in the other mode is not started";
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], c.box);
    Wakeupradio();  // woken again: the radio answers alike, the box is not shown again
    Run(500);
    EXPECT_EQ(radio.core().Resets(), 2);
    EXPECT_EQ(boxes.texts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StatusAnswer,
    ::testing::Values(
        StatusCase{"OmniRemote", "VER 1020-588", "OMNI7=1\n", false, ""},
        StatusCase{"OmniRemoteRadioAtFrontPanel", "VER 1020-588", "OMNI7=1\n", true,
                   "The program is setup for remote mode and the radio is in front panel mode.\nChange the "
                   "program to front panel mode in the interface window and exit and restart the program.\n"
                   "Alternately, you can change the Omni VII to remote mode directly on the radio."},
        StatusCase{"OmniFrontPanel", "VER 1020-588", "OMNI 7 LOGGING=1\n", true, ""},
        StatusCase{"OmniFrontPanelRadioRemote", "VER 1020-588", "OMNI 7 LOGGING=1\n", false,
                   "The program is setup for front panel mode and the radio is in remote mode.\nChange the "
                   "program to remote mode in the interface window and exit and restart the program.\n"
                   "Alternately, you can change the Omni VII to front panel mode directly on the radio."},
        StatusCase{"Jupiter", "VER 1300-538", "JUPITER LOGGING=1\n", false, ""}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// A radio still in its boot program reports "DSP" to its reset: it is told to start its radio program
// ("P1") and given a second for it before the program goes on.
TEST_F(TenTecRoad, ARadioInItsBootProgramIsToldToStartItsRadioProgram) {
    NewRadio("VER 1300");  // the Talvane
    radio.core().SetBootProgram(true);
    OpenRadio("METER CYCLE=600000\n");
    const auto& sent = radio.core().Commands();
    for (int t = 0; t < 500 && Count("rs message processed") == 0; t += 10) Run(10);
    Run(100);
    // The wake-up's own "XX", "P1" and version query, then the "P1" the boot report asked for.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
              (std::vector<std::string>{"XX\r", "P1\r", "?V\r", "P1\r"}));
    const size_t before = sent.size();
    Run(700);
    EXPECT_EQ(sent.size(), before) << "nothing while the radio program starts";
    Run(1000);
    EXPECT_GT(sent.size(), before) << "then the initialisation";
    EXPECT_EQ(g_radioawake, 1);
    EXPECT_EQ(g_dspversion, 1300);
}

}  // namespace

namespace {

// A mode turned at the radio: the record's code becomes the panel's mode and the caption the operator reads.
struct ModeRecordCase {
    char code;
    char mode;
    const char* caption;
};

void ExpectModeRecords(peers::PtyTenTec& radio, const std::vector<ModeRecordCase>& cases,
                       const std::function<void(int)>& run) {
    for (const ModeRecordCase& c : cases) {
        g_tuning = 0;
        g_mode = MODE_UNSET;
        g_radiomode[0] = MODE_UNSET;
        const std::string rec = std::string(1, c.code) + c.code;
        radio.core().SetValue("M", rec);
        radio.Inject("M" + rec + "\r");
        run(50);
        EXPECT_EQ(g_mode, c.mode) << c.code;
        EXPECT_EQ(g_swlpanel->GetModeA(), c.mode) << c.code;
        EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), c.caption) << c.code;
    }
}

TEST_F(Jupiter, EachModeCodeShowsItsModeAndCaption) {
    g_rttylabel = "RTTY";
    ExpectModeRecords(radio,
                      {{'0', MODE_AM, "AM"},
                       {'1', MODE_USB, "USB"},
                       {'2', MODE_LSB, "LSB"},
                       {'3', MODE_CW, "CW"},
                       {'4', MODE_FM, "FM"},
                       {'5', MODE_SAM, "SAMB"},
                       {'6', MODE_SAM, "SAMU"},
                       {'7', MODE_SAM, "SAML"}},
                      [this](int ms) { Run(ms); });
    EXPECT_EQ(g_samsideband, 1) << "the last record named the lower side";
    EXPECT_EQ(g_samsideband, 1) << "and the panel's SAM button steps on from it";
}

}  // namespace

namespace {

// The default Ten-Tec radio's meter record (reflected power on a scale of 100) folds the power back to
// "MAX SWR POWER" once the SWR passes "MAX SWR": the radio is sent the lower power.
struct FoldCase {
    int reflected;
    bool folds;
};

class DefaultTenTecFoldBack : public TenTecRoad, public ::testing::WithParamInterface<FoldCase> {
  protected:
    // A meter record the radio sends while transmitting: forward, reflected and 15 further meter bytes.
    void Meter(int forward, int reflected) {
        radio.Inject(std::string("T") + static_cast<char>(forward) + static_cast<char>(reflected) +
                     std::string(15, '\0') + "\r");
        Run(300);
    }
    bool PowerSent() {
        const auto got = Fresh();
        return std::any_of(got.begin(), got.end(), [](const std::string& c) { return c.rfind("P", 0) == 0; });
    }
};

TEST_P(DefaultTenTecFoldBack, ThePowerFallsOnlyAboveTheAllowedSwr) {
    NewRadio("VER 1300-538");
    // SWR 150:1 allowed at full power.
    Start("MIKE POWER=200\nMAX SWR=15000\nMAX SWR POWER=20\n");
    Meter(120, GetParam().reflected);
    EXPECT_EQ(PowerSent(), GetParam().folds) << "reflected " << GetParam().reflected;
}

// Reflected 80 of 100: SWR 17.9, below the limit; 98: SWR 198; 100 and more: no match at all.
INSTANTIATE_TEST_SUITE_P(Reflected, DefaultTenTecFoldBack,
                         ::testing::Values(FoldCase{80, false}, FoldCase{98, true}, FoldCase{100, true},
                                           FoldCase{110, true}));

}  // namespace

namespace {

// The RX-350 tells its synchronous AM side apart by the mode code: turned to a side at the radio, the
// panel shows it, and at the panel's next pass the mode goes back to the radio (twice) with that side.
class Rx350 : public TenTecRoad {
  protected:
    void SetUp() override {
        TenTecRoad::SetUp();
        NewRadio("VER 1140");
        Start("RX350 ONLY=1\nDSP VERSION=1140\n");
    }
};

TEST_F(Rx350, EachSamSideReportedIsTheOneSentBack) {
    const struct {
        const char* code;
        const char* caption;
    } rows[] = {{"66", "SAMU"}, {"77", "SAML"}, {"55", "SAMB"}};
    for (const auto& r : rows) {
        for (const std::string& code : {std::string("11"), std::string(r.code)}) {
            g_tuning = 0;  // no panel change of the program's own is pending
            radio.core().SetValue("M", code);
            radio.Inject("M" + code + "\r");
            Run(50);
        }
        ASSERT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), r.caption);
        Fresh();
        testsupport::ClickFace(g_swlpanel->Control(164));  // RIT
        Run(500);
        std::vector<std::string> modes;
        for (const std::string& c : Fresh())
            if (c.rfind("*M", 0) == 0) modes.push_back(c);
        const std::string want = std::string("*M") + r.code + "<13>";
        EXPECT_EQ(modes, (std::vector<std::string>{want, want})) << r.caption;
    }
}

// A SAM side turned at the radio while it already is in SAM shows on the caption.
TEST_F(Rx350, ASamSideTurnedAtTheRadioShowsOnTheCaption) {
    const struct {
        const char* code;
        const char* caption;
    } rows[] = {{"11", "USB"}, {"66", "SAMU"}, {"77", "SAML"}, {"55", "SAMB"}, {"66", "SAMU"}};
    for (const auto& r : rows) {
        g_tuning = 0;  // no panel change of the program's own is pending
        radio.core().SetValue("M", r.code);
        radio.Inject(std::string("M") + r.code + "\r");
        Run(50);
        EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), r.caption) << r.code;
    }
}

// Turned to the upper side at the radio, then stepped with the panel's SAM button: each press shows a side
// and sends the radio that same side.
TEST_F(Rx350, EachPressOfSamSendsTheSideItsCaptionShows) {
    for (const std::string& code : {std::string("11"), std::string("66")}) {
        g_tuning = 0;
        radio.core().SetValue("M", code);
        radio.Inject("M" + code + "\r");
        Run(50);
    }
    ASSERT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "SAMU");
    Run(500);
    Fresh();
    const struct {
        const char* caption;
        const char* sent;
    } presses[] = {{"SAMB", "*M55<13>"}, {"SAML", "*M77<13>"}, {"SAMU", "*M66<13>"}};
    for (const auto& p : presses) {
        testsupport::ClickFace(g_swlpanel->Control(109));
        Run(500);
        EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), p.caption);
        std::vector<std::string> modes;
        for (const std::string& c : Fresh())
            if (c.rfind("*M", 0) == 0) modes.push_back(c);
        // one mode command, sent twice
        EXPECT_EQ(modes, (std::vector<std::string>{p.sent, p.sent})) << p.caption;
    }
}

}  // namespace

namespace {

// The Talvane's tuning record for VFO A as the settings file leaves it: CW with a BFO of 650 Hz and the
// 450 Hz filter, whose half width plus 200 Hz is not above the BFO, so the tuned frequency is the dial's.
// (14.001875 - 0.00125) x 400 = 5600.25: coarse 5600 + 18000 = 0x5C30; fine 0.25 x 2500 x 5.46 = 3412 =
// 0x0D54, whose 13 goes out as 14; BFO word (650 + 8000) x 2.73 = 23614 = 0x5C3E.
TEST_F(TenTecRoad, TalvaneTuningRecordCarriesCoarseFineAndBfoWordsAndNeverAByteThirteen) {
    NewRadio("VER 1300");  // no model number: the Talvane
    Start("VFO-A FREQUENCY=14.001875\nVFO-A MODE=CW\nBFO=650\nRX FILTER=31\n");
    ASSERT_EQ(g_talvane, 1);
    ASSERT_NE(g_swlpanel, nullptr);
    EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "CW");
    EXPECT_NE(radio.RawReceived().find(std::string("N\x5C\x30\x0E\x54\x5C\x3E\r", 8)), std::string::npos)
        << ShowBytes(radio.RawReceived());
}

// The Talvane's tuning record by mode, as the settings file leaves VFO A: 14.1 MHz with RIT -47 Hz and pass
// band -61 Hz, BFO 700 Hz; the 2.4 kHz filter, or the 450 Hz one (its half width plus 200 Hz not above the
// BFO). w = filter width / 2 + 200; o' = 0 with a data offset o, else w; s = +1 with the data setting on
// (USB), else -1. T and B by mode: USB W + (w + pbt + rit), B w + pbt; LSB W - (w + pbt - rit), B w + pbt;
// RTTY W + s(o' + pbt) + rit, RTTYR W - s(o' + pbt) + rit, B o' + pbt + o; CW with w <= BFO W - (pbt - rit),
// B BFO + pbt, else W - (w - BFO + pbt - rit), B w + pbt; CWR with w <= BFO W - (pbt - rit), B pbt - BFO,
// else W - (BFO - w + pbt - rit), B pbt - w; SAM W - (pbt - rit), B pbt; FM the same with B 0; AM W + rit
// (its B is not checked). X = (T - 0.00125 MHz) x 400: coarse = whole X + 18000, fine = fraction x 2500 x
// 5.46, BFO word = (B + 8000) x 2.73.
struct TalvaneRow {
    const char* name;
    const char* mode;
    int filterRow;  // the settings file's filter row: 16 is 2.4 kHz, 31 is 450 Hz, 34 (the last) 300 Hz
    int o1, m1, o2, m2;
    int coarse, fine, bfo;  // bfo -1: not checked
};
void PrintTo(const TalvaneRow& r, std::ostream* o) { *o << r.name; }

class TalvaneTuning : public TenTecRoad, public ::testing::WithParamInterface<TalvaneRow> {};

TEST_P(TalvaneTuning, RecordByMode) {
    const TalvaneRow& r = GetParam();
    NewRadio("VER 1300");  // no model number: the Talvane
    auto side = [](int m) { return m ? "USB" : "LSB"; };
    Start(std::string("VFO-A FREQUENCY=14.1\nVFO-A MODE=") + r.mode + "\nBFO=700\nRX FILTER=" +
          std::to_string(r.filterRow) + "\nRIT FREQUENCY=-47\nRIT STATUS=1\nPBT FREQUENCY=-61\nPBT STATUS=1\n" +
          "RTTY OFFSET=" + std::to_string(r.o1) + "\nRTTY MODE=" + side(r.m1) + "\nRTTY OFFSET2=" +
          std::to_string(r.o2) + "\nRTTY MODE2=" + side(r.m2) + "\n");
    ASSERT_EQ(g_talvane, 1);
    Run(1500);
    // The last 8-byte 'N' record the radio got (each record follows the CR of the one before).
    const std::string& raw = radio.RawReceived();
    std::string rec;
    for (size_t i = 0; i + 8 <= raw.size(); ++i)
        if (raw[i] == 'N' && raw[i + 7] == '\r' && (i == 0 || raw[i - 1] == '\r')) rec = raw.substr(i, 8);
    ASSERT_EQ(rec.size(), 8u) << ShowBytes(raw);
    auto word = [&](size_t i) {
        return (static_cast<unsigned char>(rec[i]) << 8) | static_cast<unsigned char>(rec[i + 1]);
    };
    EXPECT_EQ(word(1), r.coarse);
    EXPECT_EQ(word(3), r.fine);
    if (r.bfo >= 0) {
        EXPECT_EQ(word(5), r.bfo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TalvaneTuning,
    ::testing::Values(
        TalvaneRow{"USB", "USB", 16, 2125, 1, 1275, 0, 23640, 229, 25495},              // T 14.101292, B 1339
        TalvaneRow{"UsbLastFilter", "USB", 34, 0, 0, 0, 0, 23639, 8146, 22628},          // T 14.100242, B 289
        TalvaneRow{"LSB", "LSB", 16, 2125, 1, 1275, 0, 23638, 12907, 25495},            // T 14.098614, B 1339
        TalvaneRow{"RttyOM1", "RTTY", 16, 2125, 1, 1275, 0, 23639, 6235, 27474},        // T 14.099892, B 2064
        TalvaneRow{"RttyrOM1", "RTTYR", 16, 2125, 1, 1275, 0, 23639, 6901, 27474},      // T 14.100014, B 2064
        TalvaneRow{"Rtty2OM0", "RTTY2", 16, 2125, 1, 1275, 0, 23639, 6901, 25154},      // T 14.100014, B 1214
        TalvaneRow{"Rtty2rOM0", "RTTY2R", 16, 2125, 1, 1275, 0, 23639, 6235, 25154},    // T 14.099892
        TalvaneRow{"RttyNoOM0", "RTTY", 16, 0, 0, 0, 1, 23638, 12907, 25495},           // T 14.098614, B 1339
        TalvaneRow{"RttyrNoOM0", "RTTYR", 16, 0, 0, 0, 1, 23640, 229, 25495},           // T 14.101292
        TalvaneRow{"Rtty2NoOM1", "RTTY2", 16, 0, 0, 0, 1, 23640, 229, 25495},           // T 14.101292
        TalvaneRow{"Rtty2rNoOM1", "RTTY2R", 16, 0, 0, 0, 1, 23638, 12907, 25495},       // T 14.098614
        TalvaneRow{"CwWAboveBfo", "CW", 16, 0, 0, 0, 0, 23639, 3079, 25495},            // T 14.099314, B 1339
        TalvaneRow{"CwWBelowBfo", "CW", 31, 0, 0, 0, 0, 23639, 6901, 23584},            // T 14.100014, B 639
        TalvaneRow{"CwrWAboveBfo", "CWR", 16, 0, 0, 0, 0, 23639, 10723, 17851},         // T 14.100714, B -1461
        TalvaneRow{"CwrWBelowBfo", "CWR", 31, 0, 0, 0, 0, 23639, 6901, 19762},          // T 14.100014, B -761
        TalvaneRow{"Sam", "SAM", 16, 0, 0, 0, 0, 23639, 6901, 21673},                   // T 14.100014, B -61
        TalvaneRow{"Fm", "FM", 16, 0, 0, 0, 0, 23639, 6901, 21840},                     // T 14.100014, B 0
        TalvaneRow{"Am", "AM", 16, 0, 0, 0, 0, 23639, 6568, -1}),                       // T 14.099953
    [](const ::testing::TestParamInfo<TalvaneRow>& info) { return std::string(info.param.name); });

// The Talvane's transmit record in each data mode: its BFO word is that mode's own data offset's
// (trunc(offset x 2.73)), not the other's. A click on the data button picks the first data mode, a right
// click the second.
TEST_F(TenTecRoad, TalvaneTransmitsEachDataModeWithItsOwnOffset) {
    const struct {
        const char* what;
        void (*click)(CWnd*);
        int offset;
    } rows[] = {
        {"first data mode", testsupport::ClickFace, 2125},
        {"second data mode", testsupport::RightClickFace, 1275},
    };
    NewRadio("VER 1300");  // no model number: the Talvane
    Start("RTTY OFFSET=2125\nRTTY MODE=USB\nRTTY OFFSET2=1275\nRTTY MODE2=LSB\nRTTY LABEL2=PSK\n");
    ASSERT_EQ(g_talvane, 1);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        r.click(g_swlpanel->Control(IDC_DATA));
        Run(1500);
        // The last 8-byte 'T' record the radio got (each record follows the CR of the one before).
        const std::string& raw = radio.RawReceived();
        std::string last;
        for (size_t i = 0; i + 8 <= raw.size(); ++i)
            if (raw[i] == 'T' && raw[i + 7] == '\r' && (i == 0 || raw[i - 1] == '\r')) last = raw.substr(i, 8);
        ASSERT_EQ(last.size(), 8u) << "a transmit record";
        const int bfo = (static_cast<unsigned char>(last[5]) << 8) | static_cast<unsigned char>(last[6]);
        EXPECT_EQ(bfo, static_cast<int>(r.offset * 2.73));
    }
}

}  // namespace

namespace {

// With "USE LINE FOR SPEAKER" the Talvane's speaker is its line output: the volume slider's level goes out
// as the line level ("L", 63 minus the taper of the level, CR; the taper of 40 is 56) and the speaker
// volume itself is sent as 0.
TEST_F(TenTecRoad, TalvaneWithLineForSpeakerTakesTheVolumeAsItsLineLevel) {
    NewRadio("VER 1300");  // no model number: the Talvane
    Start("USE LINE FOR SPEAKER=1\n");
    ASSERT_NE(g_swlpanel, nullptr);
    const size_t before = radio.RawReceived().size();
    g_swlpanel->MoveSlider(2360, 40);
    Run(300);
    const std::string sent = radio.RawReceived().substr(before);
    EXPECT_NE(sent.find("L\x07\r"), std::string::npos) << ShowBytes(sent);
    EXPECT_NE(sent.find(std::string("V\0\r", 3)), std::string::npos) << ShowBytes(sent);
}

// In front-panel mode the panel's changes wait for the radio's first report; after it a split click reaches
// the radio as the front-panel split record.
TEST_F(TenTecRoad, AFrontPanelOmniTakesTheSplitClickOnceItHasReported) {
    radio.core().SetFrontPanelMode(true);
    Start("OMNI 7 LOGGING=1\n");
    Run(1000);  // the radio reports what its front panel shows
    Fresh();
    paneltest::Click(g_swlpanel, IDC_SPLIT);
    Run(2000);
    std::vector<std::string> split;
    for (const auto& c : Fresh())
        if (c.rfind("*N", 0) == 0) split.push_back(c);
    EXPECT_EQ(split, (std::vector<std::string>{"*N<1><13>"}));
}

// An Omni VII in front-panel mode is told the split state with the first frequency the operator sends it,
// here one typed on the keypad: "N", the split byte (off), CR.
TEST_F(TenTecRoad, AFrontPanelOmniIsToldTheSplitStateWithATypedFrequency) {
    radio.core().SetFrontPanelMode(true);
    Start("OMNI 7 LOGGING=1\nPCCW=1\n");
    paneltest::Click(g_swlpanel, 238);  // ManMD off: the typed frequency goes to the radio
    for (int id : {5180, 5183, 5178, 5181, 5184, 5177}) paneltest::Click(g_swlpanel, id);  // 14.25 MHZ
    Run(2000);
    EXPECT_EQ(radio.core().FrequencyA(), 14250000);
    std::vector<std::string> split;
    for (const auto& c : Fresh()) {
        EXPECT_TRUE(c[0] == '*' || c[0] == '?') << "a record with a stray byte before it: " << c;
        if (c.rfind("*N", 0) == 0) split.push_back(c);
    }
    EXPECT_EQ(split, (std::vector<std::string>{"*N<0><13>"}));
}

}  // namespace

// Knob steps that arrive together are summed into one knob record of two bytes: a burst of 300 steps tunes
// three times as far as a single turn of 100.
TEST_F(OmniSerial, AKnobBurstAboveTwoHundredAndFiftyFiveStepsTunesItsWholeSum) {
    const auto hz = [] { return static_cast<long long>(radio_freq * 1e6 + 0.5); };
    Run(100);
    const long long start = hz();
    radio.Inject(std::string("!\x64\r", 3));
    Run(500);  // past the fast-tuning idle time
    const long long single = hz() - start;
    ASSERT_GT(single, 0);
    const long long before = hz();
    radio.Inject(std::string("!\x64\r!\x64\r!\x64\r", 9));
    Run(200);
    EXPECT_EQ(hz() - before, 3 * single);
}
