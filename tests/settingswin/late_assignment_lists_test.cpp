// The control-assignment lists of the settings window are made when the operator first turns to their
// pages. On the real main window with a simulated radio and a serial tuning knob that sends keypad-pod
// records: before the lists exist a pod key does what the settings file assigns it; the page, once shown,
// shows that choice; a new choice on the shown list counts at once; and the exit save writes the same
// assignment lines before and after the lists are made.
#include <gtest/gtest.h>

#include <string>

#include "peers/pty_knobs.h"
#include "peers/pty_radio.h"
#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "support/radio_fixture.h"
#include "support/saved_line.h"

namespace {

using testsupport::SavedLine;

// Any assignment list exists (the lists carry ids 1403 and 5140), looked for without asking the window by
// name.
bool AnyAssignmentListMade() {
    for (const auto& c : g_transops->Controls())
        if (c->GetSafeHwnd() && (c->GetDlgCtrlID() == 1403 || c->GetDlgCtrlID() == 5140)) return true;
    return false;
}

std::string Selected(CComboBox* list) {
    std::string text;
    if (list && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
    return text;
}

class LateAssignmentLists : public RadioRoadTest {
  protected:
    // The radio by its place in the model list (21: TS-590S).
    void Start(const std::string& preferences, int model = 21) {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(knob.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=" + std::to_string(model) + "\n[PREFERENCE]\n" + preferences +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nTALVANE COMPORT=" + knob.path() + "\n");
        ASSERT_TRUE(g_transops);
        Run(3000);  // the radio's start-up is over
        ASSERT_EQ(Hz(radio_freq), 14200000);
        g_transops->ShowWindow(SW_SHOW);
    }
    // The pod key pressed and released, as the keypad's records arrive on the knob's port.
    void Press(int key) {
        knob.Send(peers::PtyTuningKnob::Key(key, false) + peers::PtyTuningKnob::Key(key, true));
        Run(100);  // read by the serial poll; the key lock-out is over
    }
    // The radio's VFO A is above the 20 m band's top (14.35 MHz).
    bool RadioAbove20m() const { return radio.FrequencyA() > 14350000; }
    void Pick(const char* page) {
        CComboBox* pages = g_transops->PageSelector();
        ASSERT_NE(pages, nullptr);
        const int i = pages->FindStringExact(-1, page);
        ASSERT_GE(i, 0) << page;
        platform::SimulateSelect(pages, i);
    }
    // The operator picks an entry on a shown list; the choice counts once the change is handled.
    void Choose(CComboBox* list, const char* entry) {
        const int i = list->FindStringExact(-1, entry);
        ASSERT_GE(i, 0) << entry;
        platform::SimulateSelect(list, i);
        Run(100);
    }
    // On the page picked, the operator chooses an action on a key's shown list.
    void ChooseForKey(const char* page, const char* numeric, const char* function, const char* entry) {
        Pick(page);
        if (HasFatalFailure()) return;
        CComboBox* list = ShownKeyList(numeric, function);
        ASSERT_NE(list, nullptr) << numeric;
        Choose(list, entry);
    }
    // The shown list of a keypad key under either of the keypad's label forms.
    CComboBox* ShownKeyList(const char* numeric, const char* function) {
        for (const char* caption : {numeric, function})
            if (auto* list = g_transops->FieldAs<CComboBox>(caption, 1403); list && list->IsWindowVisible())
                return list;
        return nullptr;
    }
    std::string Saved() {
        SaveOper();
        return dir.read("talvane.ini");
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyTuningKnob knob;
};

TEST_F(LateAssignmentLists, AKeyDoesTheStoredActionBeforeThePageIsShownAndTheShownListFollows) {
    Start("302 NUMERIC KEY 5=band up\n");
    if (HasFatalFailure()) return;
    ASSERT_FALSE(AnyAssignmentListMade()) << "the lists wait for their page";

    Press('5');
    EXPECT_TRUE(RunUntil([&] { return RadioAbove20m(); }, 2000)) << "key 5: Band Up, " << radio.FrequencyA();
    EXPECT_FALSE(AnyAssignmentListMade()) << "a key press does not make the page";

    Pick("Remote Pod 4-9");
    if (HasFatalFailure()) return;
    CComboBox* five = ShownKeyList("Numeric Key 5", "Function Key 5");
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(Selected(five), "Band Up");

    // The operator's new choice counts at once.
    Choose(five, "Band Down");
    if (HasFatalFailure()) return;
    Press('5');
    EXPECT_TRUE(RunUntil([&] { return !RadioAbove20m(); }, 2000))
        << "key 5: Band Down, " << radio.FrequencyA();
}

// A radio model with the serial tuning knob named in the file: the keypad's rows keep the pod's numeric
// captions (the keys are the knob's pod keys, not the function keys that stand in without a knob).
class KnobNamed : public LateAssignmentLists, public ::testing::WithParamInterface<int> {};

TEST_P(KnobNamed, TheKeypadRowsKeepTheirNumericCaptions) {
    Start("", GetParam());
    if (HasFatalFailure()) return;
    Pick("Remote Pod 4-9");
    if (HasFatalFailure()) return;
    auto* numeric = g_transops->FieldAs<CComboBox>("Numeric Key 5", 1403);
    ASSERT_NE(numeric, nullptr);
    EXPECT_TRUE(numeric->IsWindowVisible());
    EXPECT_EQ(ShownKeyList("Function Key 5", "Function Key 5"), nullptr);
    EXPECT_NE(g_transops->Field("Numeric Key 9"), nullptr);
    EXPECT_EQ(g_transops->Field("Function Key 11"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Radios, KnobNamed, ::testing::Values(21, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 21 ? std::string("Ts590S") : std::string("Ts570D");
                         });

// Choices on the shown lists count at once for every key, "No Op" (which does nothing) as much as any
// other: the period key picked to step a band up does so, key 5 picked to do nothing no longer steps.
TEST_F(LateAssignmentLists, EveryKeysNewChoiceCountsAtOnceNoOpIncluded) {
    Start("302 NUMERIC KEY 5=band up\n");
    if (HasFatalFailure()) return;
    ChooseForKey("Remote Pod 0-3", "Period Key", "Period Key", "Band Up");
    if (HasFatalFailure()) return;
    Press('.');
    EXPECT_TRUE(RunUntil([&] { return RadioAbove20m(); }, 2000)) << "period key: Band Up, " << radio.FrequencyA();

    ChooseForKey("Remote Pod 4-9", "Numeric Key 5", "Function Key 5", "No Op");
    if (HasFatalFailure()) return;
    const auto before = radio.FrequencyA();
    Press('5');
    Run(1000);
    EXPECT_EQ(radio.FrequencyA(), before) << "key 5 does nothing";
}

// Each of the first two function keys (pod keys 17 and 18) takes the choice made in its own list, not a neighbour's.
struct FunctionKeyRow {
    int key;
    const char* numeric;   // the list's caption under the numeric labels
    const char* function;  // and under the function labels
};

void PrintTo(const FunctionKeyRow& r, std::ostream* out) { *out << "key " << r.key; }

class FunctionKeyChoice : public LateAssignmentLists, public ::testing::WithParamInterface<FunctionKeyRow> {};

TEST_P(FunctionKeyChoice, TheNewChoiceCountsForThatKey) {
    const FunctionKeyRow& r = GetParam();
    Start("");
    if (HasFatalFailure()) return;
    ChooseForKey("Remote Pod Fkeys", r.numeric, r.function, "Band Up");
    if (HasFatalFailure()) return;
    Press(r.key);
    EXPECT_TRUE(RunUntil([&] { return RadioAbove20m(); }, 2000))
        << "key " << r.key << ": Band Up, " << radio.FrequencyA();
}

INSTANTIATE_TEST_SUITE_P(Keys, FunctionKeyChoice,
                         ::testing::Values(FunctionKeyRow{17, "Function Key 1", "Function Key 11"},
                                           FunctionKeyRow{18, "Function Key 2", "Function Key 2"}));

// The last keypad list, that of key "0", takes its new choice for that key too.
TEST_F(LateAssignmentLists, TheZeroKeysNewChoiceCountsForThatKey) {
    Start("");
    if (HasFatalFailure()) return;
    ChooseForKey("Remote Pod 0-3", "Numeric Key 0", "Function Key 10", "Band Up");
    if (HasFatalFailure()) return;
    Press('0');
    EXPECT_TRUE(RunUntil([&] { return RadioAbove20m(); }, 2000)) << "key 0: Band Up, " << radio.FrequencyA();
}

// Without a radio chosen the keypad's lists carry the numeric-key labels; the period key's new choice
// counts there too: picked to step a band up, it moves the frequency off the one the program started on
// (its default band bottom would leave it, there being no band to take the bottom of).
TEST_F(LateAssignmentLists, ThePeriodKeysNewChoiceCountsUnderTheNumericLabels) {
    ASSERT_TRUE(knob.ok() && radio.ok());
    radio_ = &radio;  // the fixture's clock; the program is not told of it
    Open("[INTERFACE]\nTALVANE COMPORT=" + knob.path() + "\n");
    ASSERT_TRUE(g_transops);
    Run(1000);
    g_transops->ShowWindow(SW_SHOW);
    Pick("Remote Pod 0-3");
    if (HasFatalFailure()) return;
    auto* zero = g_transops->FieldAs<CComboBox>("Numeric Key 0", 1403);
    ASSERT_TRUE(zero && zero->IsWindowVisible()) << "numeric labels";
    CComboBox* period = ShownKeyList("Period Key", "Period Key");
    ASSERT_NE(period, nullptr);
    const auto before = Hz(radio_freq);
    Choose(period, "Band Up");
    if (HasFatalFailure()) return;
    Press('.');
    EXPECT_TRUE(RunUntil([&] { return Hz(radio_freq) != before; }, 2000)) << "the period key stepped a band";
}

// What the exit save writes for each key, typed from the keypad's table: a stored name selects the first
// entry that begins with it (case does not matter), a name that begins none selects the list's first entry,
// an absent key its default.
const struct {
    const char* key;
    const char* line;
} kKeypadLines[] = {
    {"302 FUNCTION KEY 1", "302 FUNCTION KEY 1=RIT"},          // stored "rit"
    {"302 FUNCTION KEY 2", "302 FUNCTION KEY 2=A/B Toggle"},   // stored "a/b"
    {"302 FUNCTION KEY 3", "302 FUNCTION KEY 3=Filter Tune"},  // default
    {"302 NUMERIC KEY 1", "302 NUMERIC KEY 1=Up Numeric"},     // default
    {"302 NUMERIC KEY 2", "302 NUMERIC KEY 2=Down Numeric"},   // default
    {"302 NUMERIC KEY 3", "302 NUMERIC KEY 3=Mute"},           // stored "mute"
    {"302 NUMERIC KEY 4", "302 NUMERIC KEY 4=ALC"},            // default
    {"302 NUMERIC KEY 5", "302 NUMERIC KEY 5=Band Up"},        // stored "band up"
    {"302 NUMERIC KEY 6", "302 NUMERIC KEY 6=6"},              // stored empty: it begins every entry
    {"302 NUMERIC KEY 7", "302 NUMERIC KEY 7=VFOA"},           // default
    {"302 NUMERIC KEY 8", "302 NUMERIC KEY 8=Lock"},           // stored "LOCK"
    {"302 NUMERIC KEY 9", "302 NUMERIC KEY 9=9"},              // stored "no such action": the first entry
    {"302 PERIOD KEY", "302 PERIOD KEY=Band Bottom"},          // default
    {"302 NUMERIC KEY 0", "302 NUMERIC KEY 0=UP 10"},          // stored "up"
};

TEST_F(LateAssignmentLists, TheExitSaveWritesTheSameKeysBeforeAndAfterTheListsAreMade) {
    Start(
        "302 FUNCTION KEY 1=rit\n302 FUNCTION KEY 2=a/b\n302 NUMERIC KEY 3=mute\n"
        "302 NUMERIC KEY 5=band up\n302 NUMERIC KEY 6=\n302 NUMERIC KEY 8=LOCK\n"
        "302 NUMERIC KEY 9=no such action\n302 NUMERIC KEY 0=up\n");
    if (HasFatalFailure()) return;
    ASSERT_FALSE(AnyAssignmentListMade());
    const std::string before = Saved();
    for (const auto& r : kKeypadLines) EXPECT_EQ(SavedLine(before, r.key), r.line) << "page never shown";
    ASSERT_FALSE(AnyAssignmentListMade()) << "the save does not make the page";

    Pick("Remote Pod 0-3");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(AnyAssignmentListMade());
    CComboBox* zero = ShownKeyList("Numeric Key 0", "Function Key 10");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(Selected(zero), "UP 10");
    const std::string after = Saved();
    for (const auto& r : kKeypadLines) EXPECT_EQ(SavedLine(after, r.key), SavedLine(before, r.key)) << r.key;
}

// With a TMate 2, a new action picked for its F2 key on the shown list is the one the exit save writes.
TEST_F(LateAssignmentLists, ATMate2KeysNewActionIsTheOneSavedAtExit) {
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\nTMATE2=1\n[PREFERENCE]\nTM2 F2=rit\n[INTERFACE]\nCOMPORT=" +
         radio.path() + "\n");
    ASSERT_TRUE(g_transops);
    Run(3000);
    g_transops->ShowWindow(SW_SHOW);
    EXPECT_EQ(SavedLine(Saved(), "TM2 F2"), "TM2 F2=RIT") << "page never shown";
    Pick("Function Keys");
    if (HasFatalFailure()) return;
    // The TMate 2's own controls name the rows; the keypad keys "2" and "3" keep theirs.
    // The multi knob's list has an id of its own, as its choice is acted on at once.
    for (const char* caption : {"Main Knob", "Center Knob", "Left Multi Knob", "Left Button", "F1", "F2", "F3",
                                "F4", "F5", "F6", "Main Button", "Center Button"})
        EXPECT_NE(g_transops->FieldAs<CComboBox>(caption, std::string(caption) == "Left Multi Knob" ? 5140 : 1403),
                  nullptr)
            << caption;
    auto* f2 = g_transops->FieldAs<CComboBox>("F2", 1403);
    ASSERT_NE(f2, nullptr);
    ASSERT_TRUE(f2->IsWindowVisible());
    EXPECT_EQ(Selected(f2), "RIT");
    const int mute = f2->FindStringExact(-1, "Mute");
    ASSERT_GE(mute, 0);
    platform::SimulateSelect(f2, mute);
    EXPECT_EQ(SavedLine(Saved(), "TM2 F2"), "TM2 F2=Mute");
}

}  // namespace
