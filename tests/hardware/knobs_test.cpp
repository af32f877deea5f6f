// The FlexControl knob and the serial tuning knob on pseudo-terminals through the program's serial code:
// event parsing at every split point, acceleration, LED commands, discovery among the by-id devices, and
// the serial knob's sums, keys and answers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "hardware/tune_trace.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_knobs.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "support/main_window_fixture.h"
#include "support/panel_fixture.h"
#include "widgets/widget_messages.h"

namespace {

// Sleeps in real time so that bytes written to a pseudo-terminal can reach its other end before
// the program reads. The program's own timing moves separately through advance(), so tests that
// depend on both call both.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

// Runs each test with the main window open and no knob attached. Tests either feed bytes straight
// to the parsers or put a pseudo-terminal behind one of the two port handles.
class Knobs : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = Open();
    }
    // The port handles are globals that outlive the test. Both ports are closed before the base
    // class tears the window down, and the serial knob's handle is reset so that the next test
    // neither reads nor closes a stale one.
    void TearDown() override {
        CloseFlexKnobPort();
        if (KnobidCommDev != INVALID_HANDLE_VALUE) SerialClose(KnobidCommDev);
        KnobidCommDev = INVALID_HANDLE_VALUE;
        MainWindowTest::TearDown();
    }
    // Returns every tuning step count traced so far in the test, not just the latest, so callers
    // compare the whole list, its last entry or its growth.
    std::vector<int> Tuned() const { return TunedSteps(Trace()); }
    // Opens the FlexControl's port directly, as a finished discovery leaves it.
    void UseFlexControl(peers::PtyFlexControl& knob) {
        // ASSERT_NE leaves only this helper when the open fails; the calling test carries on. The
        // opened handle is closed by TearDown.
        DWORD error = 0;
        FlexKnobidCommDev = SerialOpen(knob.path(), &error);
        ASSERT_NE(FlexKnobidCommDev, INVALID_HANDLE_VALUE);
    }
    CMainWin* w = nullptr;
};

TEST_F(Knobs, FlexControlEventsGiveTheSameResultWhereverTheReadIsCut) {
    const std::string text = "U;U05;D;U5;X2S;S;junkD03;U12;";
    // Both ends are included: a cut at 0 makes the first read empty, and a cut at text.size()
    // leaves the second read with nothing but what was carried over.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        // The button events of the previous cut have already acted, so each round starts with the
        // key lock cleared and counts releases from a fresh baseline.
        g_podkeylock = 0;
        const int releasesBefore = Count("analyze_key_rel 1");
        int steps = 0;
        std::string first = text.substr(0, cut);
        // The return value is the number of characters at the end of the buffer that form an
        // unfinished event. steps is added to, not overwritten, so the same variable collects the
        // sum over both reads.
        const int carry = ParseFlexKnobEvents(first.data(), static_cast<int>(first.size()), &steps);
        ASSERT_LE(carry, static_cast<int>(first.size()));
        // The caller has to put the unfinished tail in front of the next read. With the cut at 13
        // the first read ends in "X2"; those two characters are kept and the second read begins
        // with "X2S;".
        std::string second = first.substr(first.size() - static_cast<size_t>(carry)) + text.substr(cut);
        EXPECT_EQ(ParseFlexKnobEvents(second.data(), static_cast<int>(second.size()), &steps), 0) << cut;
        // In order: U is 1, U05 is 5, D is -1, U5 with its single digit counts as 1 and not 5, D03
        // is -3 once the junk before it is skipped, and U12 is 12. That makes 15, and the button
        // events add nothing.
        EXPECT_EQ(steps, 1 + 5 - 1 + 1 - 3 + 12) << "cut at " << cut;
        EXPECT_EQ(Count("analyze_key_rel 1") - releasesBefore, 2) << "two button events at cut " << cut;
    }
}

TEST_F(Knobs, AButtonEventSplitAcrossReadsActsOnceAfterTheSecondRead) {
    SetPodKeyAction(18, 5033);  // Aux2 Single: Band Up
    g_current_band = 10;
    int steps = 0;
    const char part1[] = "X2";
    // The length 2 leaves out the terminating zero of the array. Nothing is complete yet, so both
    // characters are handed back and the band must stay at 10.
    const int carry = ParseFlexKnobEvents(part1, 2, &steps);
    EXPECT_EQ(carry, 2);
    EXPECT_EQ(g_current_band, 10);
    // Begins with the two characters carried over, just as a caller would join them to the new
    // data. An event acted on too early would show as a second band change.
    const char part2[] = "X2S;";
    EXPECT_EQ(ParseFlexKnobEvents(part2, 4, &steps), 0);
    EXPECT_EQ(g_current_band, 11);
    // Cut right after the X: the X is kept, and the event acts once the rest has come.
    g_podkeylock = 0;
    g_current_band = 10;
    const char x[] = "X";
    EXPECT_EQ(ParseFlexKnobEvents(x, 1, &steps), 1);
    EXPECT_EQ(g_current_band, 10);
    EXPECT_EQ(ParseFlexKnobEvents(part2, 4, &steps), 0);
    EXPECT_EQ(g_current_band, 11);
}

// Each FlexControl button event reaches the pod key of its assignment slot: every event alone, each slot
// given a knob function of its own.
TEST_F(Knobs, EachFlexControlButtonEventActsAsItsSlotsKey) {
    peers::PtyFlexControl knob;
    ASSERT_TRUE(knob.ok());
    UseFlexControl(knob);
    const struct {
        const char* event;
        int key;
        int action;
        int knobfn;
    } rows[] = {{"X1S;", 17, 240, KNOBFN_VFOA},       {"X2S;", 18, 241, KNOBFN_PBT},
                {"X3S;", 19, 243, KNOBFN_RIT},        {"X1C;", '4', 5080, KNOBFN_XIT},
                {"X2C;", '5', 242, KNOBFN_POWER},     {"X3C;", '6', 244, KNOBFN_VOL},
                {"X1L;", '7', 245, KNOBFN_VFOB},      {"X2L;", '8', 250, KNOBFN_RFGAIN},
                {"X3L;", '9', 5011, KNOBFN_KEYSPEED}, {"S;", '.', 5016, KNOBFN_FILTER},
                {"C;", '0', 5062, KNOBFN_MICGAIN},    {"L;", '1', 5064, KNOBFN_SIDETONE}};
    // All slots are assigned before the first event is sent. As the twelve knob functions differ,
    // an event that reaches the wrong slot sets a visibly wrong function.
    for (const auto& r : rows) SetPodKeyAction(r.key, r.action);
    for (const auto& r : rows) {
        // Squelch is not among the expected functions, so an event that is ignored fails the check
        // too, instead of passing on the value left by the row before.
        g_knobfn = KNOBFN_SQUELCH;
        g_podkeylock = 0;
        knob.Send(r.event);
        Pause();
        ReadFlexKnobPort();
        EXPECT_EQ(g_knobfn, r.knobfn) << r.event;
    }
}

TEST_F(Knobs, FastTurnsMultiplyForThreeHundredMillisecondsBelowThePodThreshold) {
    peers::PtyFlexControl knob;
    ASSERT_TRUE(knob.ok());
    UseFlexControl(knob);
    g_highspeedsensitivity = 2;
    g_highspeedtuningfactor = 4;
    g_podthreshold = 500;
    g_step = 10;
    // Three steps in one read with sensitivity 2 start fast tuning, so 3 times the factor 4 gives
    // 12.
    knob.Send("U;U;U;");
    Pause();
    ReadFlexKnobPort();
    knob.Turn(1);
    Pause();
    // 200 ms after the burst the fast period still runs, so this single step counts as 4. After
    // 400 ms more it has ended, and the next step counts as 1.
    advance(200);
    ReadFlexKnobPort();
    advance(400);
    knob.Turn(1);
    Pause();
    ReadFlexKnobPort();
    EXPECT_EQ(Tuned(), (std::vector<int>{12, 4, 1}));
    // The step now equals g_podthreshold. The same burst that gave 12 before must come out as
    // plain 3, which shows that the limit itself is already excluded.
    g_step = 500;
    knob.Send("U;U;U;");
    Pause();
    ReadFlexKnobPort();
    EXPECT_EQ(Tuned().back(), 3) << "a step at the threshold is never multiplied";
}

// The panel's auxiliary knob steps the quantity a FlexControl button chose: PBT moves 10 Hz a click,
// up and down, and the PBT scale shows it.
TEST_F(Knobs, AuxiliaryKnobStepsThePbtAButtonChose) {
    peers::PtyFlexControl knob;
    ASSERT_TRUE(knob.ok());
    UseFlexControl(knob);
    SetPodKeyAction(18, 241);  // PBT
    // The choice is made through the port, not by setting g_knobfn, so the test covers the whole
    // way from the button event to the panel's auxiliary knob.
    knob.Send("X2S;");
    Pause();
    ReadFlexKnobPort();
    ASSERT_EQ(g_knobfn, KNOBFN_PBT);
    CSwlPanel* p = g_swlpanel;
    const int start = p->m_PbtDrag.GetValue();
    // The last argument gives the direction: 3 is a click up, 4 a click down. After one up and two
    // down, the value goes from start + 10 to start - 10.
    p->SendMessage(WM_ENCODERSTEP, 146, 3);
    EXPECT_EQ(p->m_PbtDrag.GetValue(), start + 10) << "one click up";
    p->SendMessage(WM_ENCODERSTEP, 146, 4);
    p->SendMessage(WM_ENCODERSTEP, 146, 4);
    EXPECT_EQ(p->m_PbtDrag.GetValue(), start - 10) << "two clicks down";
}

TEST_F(Knobs, LedCommandIsSentOnceWhenAStateChanges) {
    peers::PtyFlexControl knob;
    ASSERT_TRUE(knob.ok());
    UseFlexControl(knob);
    SetPodKeyAction(17, 5001);  // Split Key
    SetPodKeyAction(18, 243);   // RIT
    SetPodKeyAction(19, 241);   // PBT
    // All three assigned states start off. The first update still sends "I000;", so the knob is
    // told its state even when nothing is lit.
    g_swlpanel->m_split = 0;
    g_swlpanel->m_riton = 0;
    g_swlpanel->m_pbton = 0;
    UpdateFlexKnobLeds();
    EXPECT_EQ(knob.Leds(), (std::vector<std::string>{"I000;"}));
    // RIT sits on slot 18, the second of the three buttons, so the middle digit changes. Two
    // updates and a read follow, yet the list, which holds all commands since the start, gains
    // just one entry.
    g_swlpanel->m_riton = 1;
    UpdateFlexKnobLeds();
    UpdateFlexKnobLeds();
    ReadFlexKnobPort();  // a read without steps looks at the LEDs too
    EXPECT_EQ(knob.Leds(), (std::vector<std::string>{"I000;", "I010;"}));
    // The operator switches RIT off on the panel; the next read, with nothing from the knob, shows it.
    paneltest::Click(g_swlpanel, IDC_RIT);
    ReadFlexKnobPort();
    EXPECT_EQ(knob.Leds(), (std::vector<std::string>{"I000;", "I010;", "I000;"}));
}

TEST_F(Knobs, DiscoveryListensWithoutBlockingAndNeverOpensAnotherDevicesPort) {
    peers::PtyFlexControl knob, other;
    ASSERT_TRUE(knob.ok());
    ASSERT_TRUE(other.ok());
    namespace fs = std::filesystem;
    const std::string root = dir.path() + "/dev";
    fs::create_directories(root + "/serial/by-id");
    // The rotor's link sorts before the knob's, so a search in name order meets it first. Naming
    // the same port in g_portname is what must keep the search away from it.
    fs::create_symlink(other.path(), root + "/serial/by-id/usb-AAA_Rotor-if00");
    fs::create_symlink(knob.path(), root + "/serial/by-id/usb-Griffin_FlexControl-if00");
    g_serialdevroot = root;
    g_portname[PORT_ROTOR] = other.path();
    g_flexknob = 1;
    g_flexknobcom = 0;
    // The readings are equal only if InitFlexKnob lets no time pass on the program's clock.
    // Waiting for the knob's announcement has to happen later, while advance() runs.
    const DWORD before = GetTickCount();
    w->InitFlexKnob(0);
    EXPECT_EQ(GetTickCount(), before) << "discovery returns at once";
    EXPECT_EQ(Count("Search Flex Knob COM"), 1);
    EXPECT_EQ(CountPrefix(other.path()), 0) << "the rotor's port is never opened";
    ASSERT_NE(FlexKnobidCommDev, INVALID_HANDLE_VALUE);
    knob.Announce();
    // Thirty rounds give discovery 300 ms on the program's clock, with a real pause in each for
    // the bytes to arrive. No read function is called here, so the program has to pick up the
    // announcement by itself.
    for (int t = 0; t < 30; ++t) {
        Pause();
        advance(10);
    }
    EXPECT_EQ(g_flexknobinuse, 1);
    EXPECT_EQ(Count("data F0100; found"), 1);
    EXPECT_TRUE(platform::MessageBoxLog().empty());
    // Once the knob is found, its turns must also be read without a direct call: advance() alone
    // brings the three steps to the tuning code.
    knob.Turn(3);
    Pause();
    advance(10);
    EXPECT_EQ(Count("knob event 3"), 1);
}

TEST_F(Knobs, AFixedPortThatIsAbsentFallsBackToTheSearch) {
    peers::PtyFlexControl knob;
    ASSERT_TRUE(knob.ok());
    namespace fs = std::filesystem;
    const std::string root = dir.path() + "/dev";
    fs::create_directories(root + "/serial/by-id");
    fs::create_symlink(knob.path(), root + "/serial/by-id/usb-Griffin_FlexControl-if00");
    g_serialdevroot = root;
    g_flexknob = 1;
    g_flexknobcom = 200;  // no such port
    // Unlike in the test above, the knob announces itself before InitFlexKnob runs.
    knob.Announce();
    w->InitFlexKnob(0);
    EXPECT_TRUE(InOrder({"Fixed Flex Knob COM", "Search Flex Knob COM"}));
    // The failed port number is cleared to 0, the value that the test above uses to ask for a
    // search.
    EXPECT_EQ(g_flexknobcom, 0);
    for (int t = 0; t < 30; ++t) {
        Pause();
        advance(10);
    }
    EXPECT_EQ(g_flexknobinuse, 1);
}

TEST_F(Knobs, DiscoveryWithNoAnsweringKnobSaysSoOnce) {
    peers::PtyFlexControl silent;
    ASSERT_TRUE(silent.ok());
    namespace fs = std::filesystem;
    const std::string root = dir.path() + "/dev";
    fs::create_directories(root + "/serial/by-id");
    fs::create_symlink(silent.path(), root + "/serial/by-id/usb-Silent-if00");
    g_serialdevroot = root;
    g_flexknob = 1;
    w->InitFlexKnob(0);
    // The device does send something, but not the announcement that identifies a knob. Any text at
    // all must not be enough for a match.
    silent.Send("hello");
    for (int t = 0; t < 30; ++t) {
        Pause();
        advance(10);
    }
    // Exactly one message after the full 300 ms, and the handle is invalid again, so the rejected
    // candidate is not left open.
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].text, "FlexControl Knob not found\n");
    EXPECT_EQ(FlexKnobidCommDev, INVALID_HANDLE_VALUE);
}

TEST_F(Knobs, SerialKnobSumsEncoderRecordsAndMultipliesOnlyBursts) {
    // The factor applies to several records in one read, not to a large count. Records of 3 and -1
    // sum to 2 and give 8, while a single record of -300 stays -300. A record of 2 followed by a
    // cut one also stays 2, as only one is complete.
    g_highspeedtuningfactor = 4;
    const struct {
        std::string bytes;
        int tuned;  // 0: nothing
    } cases[] = {
        {peers::PtyTuningKnob::Encoder(5), 5},
        {peers::PtyTuningKnob::Encoder(3) + peers::PtyTuningKnob::Encoder(-1), 8},
        {peers::PtyTuningKnob::Encoder(-300), -300},
        {peers::PtyTuningKnob::Encoder(2) + std::string("!\x00", 2), 2},  // a cut record ends the walk
        {std::string("xx"), 0},
    };
    for (const auto& c : cases) {
        const size_t before = Tuned().size();
        HandleTuningKnobData(c.bytes.data(), static_cast<int>(c.bytes.size()));
        const auto t = Tuned();
        // Bytes without a record must leave no trace entry at all, not an entry of 0, so the size
        // of the list is compared.
        if (c.tuned == 0) {
            EXPECT_EQ(t.size(), before);
        } else {
            ASSERT_EQ(t.size(), before + 1);
            EXPECT_EQ(t.back(), c.tuned);
        }
    }
    // While g_padentry is set, even a valid encoder record must not tune.
    g_padentry = 1;
    const std::string e = peers::PtyTuningKnob::Encoder(1);
    const size_t before = Tuned().size();
    HandleTuningKnobData(e.data(), static_cast<int>(e.size()));
    EXPECT_EQ(Tuned().size(), before) << "no tuning during direct entry";
}

TEST_F(Knobs, SerialKnobKeysAndAnswersOnItsPort) {
    peers::PtyTuningKnob knob;
    ASSERT_TRUE(knob.ok());
    g_portname[PORT_KNOB] = knob.path();
    OpenTuningKnobPort();
    ASSERT_NE(KnobidCommDev, INVALID_HANDLE_VALUE);
    // The greeting moves g_knobradiostate to 2 and is answered with "?V\r". Received() is compared
    // in full, so any further bytes sent to the knob would fail the test.
    knob.Send("RADIO\r");
    Pause();
    ReadTuningKnobPort();
    EXPECT_EQ(g_knobradiostate, 2);
    EXPECT_EQ(knob.Received(), "?V\r");
    SetPodKeyAction('5', 5033);
    g_current_band = 10;
    // Both records for key 5 arrive in one read. The band may move only once, from 10 to 11, and
    // one release is counted, so the pair must not act as two key presses.
    knob.Send(peers::PtyTuningKnob::Key('5', false) + peers::PtyTuningKnob::Key('5', true));
    Pause();
    ReadTuningKnobPort();
    EXPECT_EQ(g_current_band, 11);
    EXPECT_EQ(Count("analyze_key_rel 1"), 1);
}

// Switched on in the settings window while the program runs, the FlexControl gets its page at once: its
// labels, its first entries and the saved choices; switched off, the keypad's page comes back.
class FlexKnobPage : public MainWindowTest {};

// Every FlexControl button's saved choice is read from its own key of the settings file.
TEST_F(FlexKnobPage, EachButtonReadsItsSavedChoice) {
    g_serialdevroot = dir.file("nodev");  // no knob answers: the search ends at once
    const struct {
        const char* key;
        int slot;
    } keys[] = {{"FLX AUX1 SINGLE", 17},  {"FLX AUX2 SINGLE", 18},  {"FLX AUX3 SINGLE", 19},
                {"FLX AUX1 DOUBLE", '4'}, {"FLX AUX2 DOUBLE", '5'}, {"FLX AUX3 DOUBLE", '6'},
                {"FLX AUX1 LONG", '7'},   {"FLX AUX2 LONG", '8'},   {"FLX AUX3 LONG", '9'},
                {"FLX KNOB SINGLE", '.'}, {"FLX KNOB DOUBLE", '0'}, {"FLX KNOB LONG", '1'}};
    std::string ini = "[PREFERENCE]\n";
    // Band Down differs from the defaults that the page test below shows, so a key that is not
    // read tends to stand out as a slot still holding another action.
    for (const auto& k : keys) ini += std::string(k.key) + "=Band Down\n";
    Open(ini);
    ASSERT_NE(g_transops, nullptr);
    g_transops->SetCheckOf("Using FlexControl Knob", 1, 2456);
    // SetCheckOf only changes the check box; this call makes the program act on it, which loads
    // the FlexControl's choices into the slots.
    g_mainwin->OnTxOpsPanelChanged();
    for (const auto& k : keys) EXPECT_EQ(PodKeyAction(k.slot), 5034) << k.key;
}

// The same for the Tmate 2's nine buttons.
TEST_F(FlexKnobPage, EachTmate2ButtonReadsItsSavedChoice) {
    const struct {
        const char* key;
        int slot;
    } keys[] = {
        {"TM2 F1", '4'},         {"TM2 F2", '5'}, {"TM2 F3", '6'},          {"TM2 F4", '7'},
        {"TM2 F5", '8'},         {"TM2 F6", '9'}, {"TM2 MAIN BUTTON", '.'}, {"TM2 CENTER BUTTON", '0'},
        {"TM2 LEFT BUTTON", '1'}};
    std::string ini = "[PREFERENCE]\n";
    for (const auto& k : keys) ini += std::string(k.key) + "=Band Down\n";
    Open(ini);
    // Loads the choices directly, without the settings window. The nine slots are also used by the
    // FlexControl's double, long and knob buttons, so loading one device's assignments replaces
    // the other's.
    LoadTmate2Assignments();
    for (const auto& k : keys) EXPECT_EQ(PodKeyAction(k.slot), 5034) << k.key;
}

TEST_F(FlexKnobPage, SwitchedOnAndOffInTheSettingsWindowThePageFollows) {
    g_serialdevroot = dir.file("nodev");  // no knob answers: the search ends at once
    // Only two buttons have saved choices: Aux3 Long and Knob Single. The other selections
    // expected below are the defaults.
    Open("[PREFERENCE]\nFLX AUX3 LONG=Band Up\nFLX KNOB SINGLE=UP B+1\n");
    ASSERT_NE(g_transops, nullptr);
    ASSERT_EQ(g_transops->FieldAs<CComboBox>("Aux1 Single", 1403), nullptr) << "made for the keypad";
    g_transops->SetCheckOf("Using FlexControl Knob", 1, 2456);
    g_mainwin->OnTxOpsPanelChanged();
    const struct {
        const char* label;
        int id;
        const char* first;
        int firstId;
        const char* selected;
    } rows[] = {{"Aux1 Single", 1403, "UP B+1", 5118, "Split Key"},
                {"Aux2 Single", 1403, "UP B+1", 5118, "RIT"},
                {"Aux3 Single", 5140, "UP B+1", 5118, "UP B+1"},
                {"Aux1 Double", 1403, "UP B+2", 5119, "A = B"},
                {"Aux2 Double", 1403, "UP B+2", 5119, "A/B Toggle"},
                {"Aux3 Double", 1403, "UP B+2", 5119, "UP B+2"},
                {"Aux1 Long", 1403, "UP B+5", 5120, "RF Gain"},
                {"Aux2 Long", 1403, "UP B+5", 5120, "Filter Tune"},
                {"Aux3 Long", 1403, "UP B+5", 5120, "Band Up"},
                {"Knob Single", 1403, "UP B+1", 5118, "UP B+1"},
                {"Knob Double", 1403, "UP B+2", 5119, "VFOB"},
                {"Knob Long", 1403, "UP B+5", 5120, "PBT"}};
    // The first entry and its command number depend on the kind of press: single, double and long
    // lists start with UP B+1, UP B+2 and UP B+5. Item data carries the command that the text
    // stands for.
    for (const auto& r : rows) {
        auto* list = g_transops->FieldAs<CComboBox>(r.label, r.id);
        ASSERT_NE(list, nullptr) << r.label;
        std::string text;
        list->GetLBText(0, text);
        EXPECT_EQ(text, r.first) << r.label;
        EXPECT_EQ(static_cast<int>(list->GetItemData(0)), r.firstId) << r.label;
        // GetCurSel gives -1 when nothing is selected, so this stops the test before that value is
        // used as an index.
        ASSERT_GE(list->GetCurSel(), 0) << r.label;
        list->GetLBText(list->GetCurSel(), text);
        EXPECT_EQ(text, r.selected) << r.label;
    }
    EXPECT_EQ(PodKeyAction('9'), 5033) << "Aux3 Long does what its list shows";
    g_transops->SetCheckOf("Using FlexControl Knob", 0, 2456);
    g_mainwin->OnTxOpsPanelChanged();
    const struct {
        const char* label;
        const char* first;
        int firstId;
    } keypad[] = {{"Numeric Key 4", "4", 5004}, {"Period Key", "Period", 5004}};
    // The lists share the id 1403 with most of the FlexControl's, so the label is what shows which
    // form the page has.
    for (const auto& k : keypad) {
        auto* list = g_transops->FieldAs<CComboBox>(k.label, 1403);
        ASSERT_NE(list, nullptr) << "the keypad's page again: " << k.label;
        std::string text;
        list->GetLBText(0, text);
        EXPECT_EQ(text, k.first) << k.label;
        EXPECT_EQ(static_cast<int>(list->GetItemData(0)), k.firstId) << k.label;
    }
    // Slot '4' held the choice for Aux1 Double while the FlexControl was on. Switching off has to
    // restore the action behind the key as well as the list on the page.
    EXPECT_EQ(PodKeyAction('4'), 242) << "key 4 takes the keypad's default, ALC, again";
}

// Switched on before the assignment page was ever made: the page is made and takes the FlexControl's form
// with the saved choices.
TEST_F(FlexKnobPage, SwitchedOnBeforeThePageWasMadeThePageTakesItsForm) {
    g_serialdevroot = dir.file("nodev");
    Open("[PREFERENCE]\nFLX AUX3 LONG=Band Up\n");
    ASSERT_NE(g_transops, nullptr);
    // Confirms the starting point: no control has the id of the assignment lists yet, so the
    // switch below must create the page, not just relabel it.
    for (const auto& c : g_transops->Controls())
        ASSERT_NE(c->GetDlgCtrlID(), 1403) << "the page waits to be shown";
    g_transops->SetCheckOf("Using FlexControl Knob", 1, 2456);
    g_mainwin->OnTxOpsPanelChanged();
    const struct {
        const char* label;
        const char* selected;
    } rows[] = {{"Aux3 Long", "Band Up"}, {"Knob Long", "PBT"}, {"Aux1 Single", "Split Key"}};
    for (const auto& r : rows) {
        auto* list = g_transops->FieldAs<CComboBox>(r.label, 1403);
        ASSERT_NE(list, nullptr) << r.label;
        std::string text;
        // With no selection the text stays empty, and the comparison below then fails with the
        // row's label.
        if (list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
        EXPECT_EQ(text, r.selected) << r.label;
    }
    EXPECT_EQ(PodKeyAction('9'), 5033) << "Aux3 Long: Band Up";
}

}  // namespace
