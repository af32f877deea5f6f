// The settings window's colour, transverter, band-assignment, step, K2 filter, CW-slider and RTTY pages are
// made when the operator first turns to them. On the real main window with a simulated radio: the start makes
// none of their controls; the page picked later shows the stored values and the rows the radio family gives
// it; a value of a page never shown survives applies and the exit save; and the first apply after a page is
// first shown sends the radio nothing and changes no stored setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/settings_values.h"
#include "peers/pty_radio.h"
#include "peers/tentec_radio.h"
#include "platform/event_pump.h"
#include "platform/input_sim.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"
#include "support/settings_shown.h"
#include "support/peer_clock.h"
#include "support/radio_fixture.h"
#include "support/saved_line.h"
#include "widgets/slider.h"

namespace {

using Family = peers::PtyRadio::Family;

using testsupport::SavedLine;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A control with the caption exists in the window (looked for without asking the window by name).
bool Made(const std::string& caption) {
    for (const auto& c : g_transops->Controls())
        if (c->GetSafeHwnd() && c->GetWindowTextString() == caption) return true;
    return false;
}

// The label with the caption is on the screen.
bool Shown(const std::string& caption) {
    for (const auto& c : g_transops->Controls())
        if (c->GetSafeHwnd() && c->GetWindowTextString() == caption && c->IsWindowVisible()) return true;
    return false;
}

// Stored values inside every range, away from the defaults.
const char* const kStored =
    "TV1 LOWER LIMIT=144\nTV1 UPPER LIMIT=148\nTV1 IF=28\nTV1 POWER=20\nTV1 BUTTON=2M\n"
    "SIX METER POWER=40\ncaption 2=41m\n";

class LatePages : public RadioRoadTest {
  protected:
    void Start(peers::PtyRadio& radio, int model, const std::string& extra = kStored,
               const std::string& colours = "CW BACKGROUND COLOR=BLUE\nSmall Font=18\n",
               const std::string& interface = "") {
        ASSERT_TRUE(radio.ok());
        Open("[OPERATING STATUS]\nKENWOOD=" + std::to_string(model) + "\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\n" + interface + "[RADIO WINDOW]\n" + colours);
        radio_ = &radio;
        ASSERT_TRUE(g_transops);
        Run(3000);  // the radio's start-up is over
        g_transops->ShowWindow(SW_SHOW);
    }
    // Picks the page in the selector, as the operator does.
    void Pick(const char* page) {
        CComboBox* pages = g_transops->PageSelector();
        ASSERT_NE(pages, nullptr);
        const int i = pages->FindStringExact(-1, page);
        ASSERT_GE(i, 0) << page;
        platform::SimulateSelect(pages, i);
    }
    std::string Saved() {
        SaveOper();
        return dir.read("talvane.ini");
    }
};

struct LatePage {
    const char* page;     // the selector's entry
    const char* caption;  // a label of the page
    // The radio whose page list has the page: a TS-850 unless told.
    Family family = Family::Kenwood;
    int model = 1;
    const char* radioLines = "";
};

const LatePage kLatePages[] = {
    {"Colors", "CW Bkgnd"},
    {"6 & 2 TransV", "6m Drive Power Max (0-255)"},
    {"User 1 & 2 TransV", "User 1 Lower Limit"},
    {"SWL Band Assign", "Column Name"},
    {"Steps", "Step Button 1"},
    {"Preferences2", "Default CW AGC"},
    {"Preferences3", "PTT Toggle"},
    {"K2 Filters", "K2 FL1 CW BW in Hertz", Family::Elecraft, 13, "K2=1\n"},
    {"CW Settings", "Key\r\nSpd"},
    {"RTTY, KB Settings", "RTTY Label 2"},
    {"External Ports", "THP Comport 2"},
};

TEST_F(LatePages, TheStartMakesNoneOfTheirControlsAndTheOperatorsFirstVisitShowsThem) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 1);  // TS-850
    if (HasFatalFailure()) return;
    for (const auto& p : kLatePages) EXPECT_FALSE(Made(p.caption)) << p.page;
    const size_t atStart = g_transops->Controls().size();

    for (const auto& p : kLatePages) {
        if (p.model != 1) continue;  // a page of another radio's list
        Pick(p.page);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Shown(p.caption)) << p.page;
    }
    EXPECT_GT(g_transops->Controls().size(), atStart);
    // The boxes of "Preferences3" made with the window are not made a second time with the rest of the page.
    for (const char* box : {"Passive Mode", "Power On/Off at start/exit", "Enable S Meter Recording"})
        EXPECT_EQ(g_transops->Row(box).size(), 1u) << box;

    // What the pages show is what the file holds.
    EXPECT_EQ(g_transops->TextOf("User 1 Lower Limit"), "144.000000");
    EXPECT_EQ(g_transops->TextOf("User 1 Drive Pwr Max (0-255)"), "20");
    EXPECT_EQ(g_transops->TextOf("User 1 Button Text"), "2M");
    EXPECT_EQ(g_transops->TextOf("6m Drive Power Max (0-255)"), "40");
    EXPECT_EQ(g_transops->TextOf("Radio Small Font"), "18");
    EXPECT_EQ(g_transops->TextOf("Caption     Lower Limit         Upper Limit", 2405, 3 * 2), "41m");
    auto* cw = g_transops->FieldAs<CComboBox>("CW Bkgnd", 2433);
    ASSERT_NE(cw, nullptr);
    std::string colour;
    ASSERT_GE(cw->GetCurSel(), 0);
    cw->GetLBText(cw->GetCurSel(), colour);
    EXPECT_EQ(colour, "BLUE");
}

// A value the window cannot hold (a drive beyond 255) on a page the operator never opened: the apply a change
// notice starts and the exit save leave the file as it was, byte for byte.
TEST_F(LatePages, AValueOfAPageNeverShownSurvivesTheApplyAndTheExitSave) {
    peers::PtyRadio radio(Family::Kenwood);
    // The K1EL weight's slider starts at 10: a weight of 5 stands below its end.
    Start(radio, 1,
          "TV1 LOWER LIMIT=144\nTV1 UPPER LIMIT=148\nTV1 POWER=300\nSIX METER POWER=300\nK1EL WEIGHT=5\n");
    if (HasFatalFailure()) return;
    const std::string before = Saved();
    ASSERT_EQ(SavedLine(before, "TV1 POWER"), "TV1 POWER=300");
    ASSERT_EQ(SavedLine(before, "SIX METER POWER"), "SIX METER POWER=300");
    ASSERT_EQ(SavedLine(before, "K1EL WEIGHT"), "K1EL WEIGHT=5");

    g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);  // a control's change notice
    Run(1000);
    EXPECT_EQ(Saved(), before);
}

class FirstApplyAfterFirstShow : public LatePages, public ::testing::WithParamInterface<LatePage> {};

// Making a page on its first show sends no change notice; the apply after it sends the radio nothing and
// changes no stored setting.
TEST_P(FirstApplyAfterFirstShow, SendsNothingAndKeepsEverySetting) {
    const LatePage& p = GetParam();
    peers::PtyRadio radio(p.family);
    Start(radio, p.model, std::string(p.radioLines) + kStored);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(Made(p.caption));
    const std::string before = Saved();
    Forget();
    g_txhold = 0;

    // No time passes: the polls stay quiet, and whatever the apply sends is what reaches the radio.
    Pick(p.page);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Shown(p.caption));
    EXPECT_EQ(g_txhold, 0) << "no change notice";
    g_mainwin->OnTxOpsPanelChanged();
    for (int i = 0; i < 5; ++i) Settle();
    EXPECT_EQ(Fresh(), std::vector<std::string>{});
    // Only the page the window shows is stored anew.
    const auto a = SplitLines(before), b = SplitLines(Saved());
    std::vector<std::string> changed;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        if (x != y && x.rfind("SELECTION=", 0) != 0) changed.push_back(x + " -> " + y);
    }
    EXPECT_EQ(changed, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Pages, FirstApplyAfterFirstShow, ::testing::ValuesIn(kLatePages),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.page; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// A field of a page made late: the stored line it is to show, and an operator's change on the shown page
// with the line the save then writes.
struct LateField {
    const char* test;
    Family family;
    int model;
    const char* radioLines;  // what the radio family needs besides its model
    const char* page;
    const char* field;   // the field's label
    const char* stored;  // the settings file's line
    const char* shown;   // what the field shows when its page is first turned to ("1" a checked box)
    const char* input;   // typed into the edit, the entry picked in the list, or a box's state after a click
    const char* saved;   // the line the save writes after the change
    bool port = false;   // the line is one of the port keys of [INTERFACE]
};

const LateField kLateFields[] = {
    {"StepButton3", Family::Kenwood, 1, "", "Steps", "Step Button 3", "STEP3=250", "250", "500", "STEP3=500"},
    {"CwStep", Family::Kenwood, 1, "", "Steps", "CW Step", "CWSTEP=50", "50", "20", "CWSTEP=20"},
    {"RttyStep", Family::Kenwood, 1, "", "Steps", "RTTY Step", "RTTYSTEP=85", "85", "170", "RTTYSTEP=170"},
    {"K2CwFilter1", Family::Elecraft, 13, "K2=1\n", "K2 Filters", "K2 FL1 CW BW in Hertz", "K2 CW FL1=900",
     "900", "450", "K2 CW FL1=450"},
    {"K2SsbFilter3", Family::Elecraft, 13, "K2=1\n", "K2 Filters", "K2 FL3 SSB BW in Hertz",
     "K2 SSB FL3=1950", "1950", "2400", "K2 SSB FL3=2400"},
    {"K2RttyFilter4", Family::Elecraft, 13, "K2=1\n", "K2 Filters", "K2 FL4 RTTY BW in Hertz",
     "K2 RTTY FL4=675", "675", "1500", "K2 RTTY FL4=1500"},
    // A K3's lists: "Do Not Use Auto AGC", "Slow", "Off", "Fast"; the file holds the entry's index.
    {"K3DefaultCwAgc", Family::Elecraft, 9, "", "Preferences2", "Default CW AGC", "CWAGC=2", "Off", "Fast",
     "CWAGC=3"},
    {"K3DefaultAmAgc", Family::Elecraft, 9, "", "Preferences2", "Default AM AGC", "AMAGC=1", "Slow",
     "Do Not Use Auto AGC", "AMAGC=0"},
    {"PttToggle", Family::Kenwood, 1, "", "Preferences3", "PTT Toggle", "REMOTE POD PTT TOGGLE=1", "1", "0",
     "REMOTE POD PTT TOGGLE=0"},
    {"CrossBandSplit", Family::Kenwood, 1, "", "Preferences3", "Cross Band Split", "CROSSBAND=0", "0", "1",
     "CROSSBAND=1"},
    {"RoundOff", Family::Kenwood, 1, "", "Preferences3", "Round off Freq by Step size", "ROUNDOFF=1", "1",
     "0", "ROUNDOFF=0"},
    {"K3MainPreamp2", Family::Elecraft, 9, "", "Preferences3", "Allow K3 Main Preamp2",
     "K3 MAIN PRE2 ALLOWED=1", "1", "0", "K3 MAIN PRE2 ALLOWED=0"},
    // Sliders: the position shown, and the position a click at the slider's middle gives (0 to 40: 20).
    {"KeySpeed", Family::Kenwood, 1, "", "CW Settings", "Key\r\nSpd", "KEYER CW=15", "15", "20",
     "KEYER CW=20"},
    // Dah weight: position = value - 80; its middle (0 to 90) is 45, a weight of 125.
    {"DahWeight", Family::Kenwood, 1, "", "CW Settings", "Dah\r\nWgt", "KEYER WEIGHT=110", "30", "45",
     "KEYER WEIGHT=125"},
    // With the special-weight option: position = value - 70; the middle of 0 to 130 is 65, a weight of 135.
    {"SpecialDahWeight", Family::Kenwood, 1, "SPECIAL WEIGHT=1\n", "CW Settings", "KEYER WEIGHT",
     "KEYER WEIGHT=100", "30", "65", "KEYER WEIGHT=135"},
    // Space between characters: position = value - 5; the middle of 0 to 35 is 17, a value of 22.
    {"SpaceWeight", Family::Kenwood, 1, "", "CW Settings", "Btw\r\nChr", "KEYER SPC WEIGHT=12", "7", "17",
     "KEYER SPC WEIGHT=22"},
    // A K3's sidetone: position = value; the middle of 0 to 255 is 128.
    {"K3Sidetone", Family::Elecraft, 9, "", "CW Settings", "S.T.\r\nVol", "SIDETONE VOLUME=40", "40", "128",
     "SIDETONE VOLUME=128"},
    {"RttyLabel", Family::Kenwood, 1, "", "RTTY, KB Settings", "RTTY Label", "RTTY LABEL=PSK", "PSK", "AMTOR",
     "RTTY LABEL=AMTOR"},
    {"RttyMode", Family::Kenwood, 1, "", "RTTY, KB Settings", "RTTY Mode", "RTTY MODE=LSB", "LSB", "USB",
     "RTTY MODE=USB"},
    {"RttyLabel2", Family::Kenwood, 1, "", "RTTY, KB Settings", "RTTY Label 2", "RTTY LABEL2=SSTV", "SSTV",
     "FAX", "RTTY LABEL2=FAX"},
    {"K3RttyMode2", Family::Elecraft, 9, "", "RTTY, KB Settings", "RTTY Mode 2", "RTTY MODE2=USB", "USB",
     "LSB", "RTTY MODE2=LSB"},
    {"OutputRttyModeIsLabel", Family::Kenwood, 1, "", "RTTY, KB Settings", "Output RTTY Mode is RTTY Label",
     "TVN OUT RTTY MODE IS BUTTON TEXT=1", "1", "0", "TVN OUT RTTY MODE IS BUTTON TEXT=0"},
    {"CwTag3", Family::Kenwood, 1, "", "RTTY, KB Settings", "CW Memory3 Tag", "CW TAG3=CQ", "CQ", "TEST",
     "CW TAG3=TEST"},
    // Logging-program ports: a port the system does not list still shows as the one chosen; "NONE" frees it.
    {"Thp2Port", Family::Kenwood, 1, "", "External Ports", "THP2 COMPORT", "THP2 COMPORT=/dev/ttyTEST7",
     "/dev/ttyTEST7", "NONE", "THP2 COMPORT=NONE", true},
    {"K3Thp5Port", Family::Elecraft, 9, "", "External Ports", "THP5 COMPORT", "THP5 COMPORT=/dev/ttyTEST5",
     "/dev/ttyTEST5", "NONE", "THP5 COMPORT=NONE", true},
};

void PrintTo(const LateField& f, std::ostream* os) { *os << f.test; }

class LateFields : public LatePages, public ::testing::WithParamInterface<LateField> {
  protected:
    void StartWithField(peers::PtyRadio& radio) {
        const LateField& f = GetParam();
        if (f.port)
            Start(radio, f.model, f.radioLines, "", std::string(f.stored) + "\n");
        else
            Start(radio, f.model, std::string(f.radioLines) + f.stored + "\n");
    }
    // What the field shows: an edit's text, the entry a list has selected, or a box's check.
    static std::string ShownValue(CWnd* field) {
        if (auto* slider = dynamic_cast<CSlider*>(field)) return std::to_string(slider->GetPos());
        if (auto* ports = dynamic_cast<CListBox*>(field)) {
            std::string text;
            if (ports->GetCurSel() >= 0) ports->GetText(ports->GetCurSel(), text);
            return text;
        }
        if (auto* box = dynamic_cast<CButton*>(field)) return std::to_string(box->GetCheck());
        if (auto* list = dynamic_cast<CComboBox*>(field)) {
            std::string text;
            if (list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
            return text;
        }
        return field->GetWindowTextString();
    }
    std::string Key() const {
        const std::string line = GetParam().stored;
        return line.substr(0, line.find('='));
    }
};

TEST_P(LateFields, TheFieldShowsTheStoredValueWhenItsPageIsFirstShown) {
    const LateField& f = GetParam();
    peers::PtyRadio radio(f.family);
    StartWithField(radio);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(Made(f.field)) << "the page waits for the operator";
    Pick(f.page);
    if (HasFatalFailure()) return;
    CWnd* field = g_transops->Field(f.field);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsWindowVisible());
    EXPECT_EQ(ShownValue(field), f.shown);
}

TEST_P(LateFields, ASaveWithoutShowingThePageKeepsTheFilesValue) {
    const LateField& f = GetParam();
    peers::PtyRadio radio(f.family);
    StartWithField(radio);
    if (HasFatalFailure()) return;
    const std::string before = Saved();
    EXPECT_EQ(SavedLine(before, Key()), f.stored);
    g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);  // another control's change notice
    Run(1000);
    const std::string after = Saved();
    EXPECT_EQ(SavedLine(after, Key()), f.stored);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(Made(f.field)) << "neither the apply nor the save makes the page";
}

TEST_P(LateFields, AChangeOnTheShownPageIsAppliedAndSaved) {
    const LateField& f = GetParam();
    peers::PtyRadio radio(f.family);
    StartWithField(radio);
    if (HasFatalFailure()) return;
    Pick(f.page);
    if (HasFatalFailure()) return;
    CWnd* field = g_transops->Field(f.field);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsWindowVisible());
    if (dynamic_cast<CButton*>(field)) {
        ASSERT_NE(ShownValue(field), f.input);
        platform::SimulateMouse(field, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
        platform::SimulateMouse(field, WM_LBUTTONUP, CPoint(3, 3));
    } else if (auto* slider = dynamic_cast<CSlider*>(field)) {
        // The operator clicks the slider halfway down.
        CRect r;
        slider->GetClientRect(&r);
        platform::SimulateMouse(slider, WM_LBUTTONDOWN, CPoint(3, r.Height() / 2), MK_LBUTTON);
        platform::SimulateMouse(slider, WM_LBUTTONUP, CPoint(3, r.Height() / 2));
    } else if (auto* list = dynamic_cast<CComboBox*>(field)) {
        const int entry = list->FindStringExact(-1, f.input);
        ASSERT_GE(entry, 0) << f.input;
        platform::SimulateSelect(list, entry);
    } else if (auto* ports = dynamic_cast<CListBox*>(field)) {
        const int entry = ports->FindStringExact(-1, f.input);
        ASSERT_GE(entry, 0) << f.input;
        platform::SimulateSelect(ports, entry);
    } else {
        auto* edit = dynamic_cast<CEdit*>(field);
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        edit->SetSel(0, -1);
        platform::SimulateTyping(edit, f.input);
        g_transops->PageSelector()->SetFocus();  // the operator moves on
    }
    Run(1000);  // the change notice's timer runs the apply step
    EXPECT_EQ(ShownValue(field), f.input);
    EXPECT_EQ(SavedLine(Saved(), Key()), f.saved);
}

INSTANTIATE_TEST_SUITE_P(Fields, LateFields, ::testing::ValuesIn(kLateFields),
                         [](const auto& info) { return std::string(info.param.test); });

// The rows a page made late shows follow the radio family's rules, as when it was made at start.
struct FamilyRow {
    int model;  // the "KENWOOD" selection
    const char* page;
    const char* caption;
    bool shown;
};

const FamilyRow kFamilyRows[] = {
    {1, "Colors", "VR Bkgnd", false},               // TS-850 (20): below 40
    {8, "Colors", "VR Bkgnd", true},                // TS-2000 (90)
    {1, "6 & 2 TransV", "6m IF", true},             // below 60
    {8, "6 & 2 TransV", "6m IF", false},            // not below 60
    {1, "6 & 2 TransV", "2m IF", true},             // not 90
    {8, "6 & 2 TransV", "2m IF", false},            // 90 without SDR console
    {1, "User 1 & 2 TransV", "User 2 IF", true},    // page 8: transverters 1 and 2
    {1, "User 1 & 2 TransV", "User 3 IF", false},   // of page 9
    {1, "User 3 & 4 TransV", "User 3 IF", true},    // page 9: transverters 3 and 4
    {1, "Usr5 TrnsV,Steppir", "User 5 IF", true},   // page 10: transverter 5
    {1, "Usr5 TrnsV,Steppir", "User 4 IF", false},  // of page 9
    {1, "User 1 & 2 TransV", "TxOut", false},       // no network-API Flex
};

class LateFamilyRows : public LatePages, public ::testing::WithParamInterface<FamilyRow> {};

TEST_P(LateFamilyRows, FollowTheFamilyRules) {
    const FamilyRow& r = GetParam();
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, r.model);
    if (HasFatalFailure()) return;
    Pick("Interface");  // another page first
    if (HasFatalFailure()) return;
    Pick(r.page);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Shown(r.caption), r.shown) << r.page << " " << r.caption;
}

INSTANTIATE_TEST_SUITE_P(Rows, LateFamilyRows, ::testing::ValuesIn(kFamilyRows));

// The sidetone level sent to a TS-590S while its CW page was never shown makes no page; the page shows that
// level and its value label when the operator first turns to it.
TEST_F(LatePages, ASidetoneLevelSentBeforeTheCwPageIsShownShowsOnItsFirstShow) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 21, "SIDETONE VOLUME=60\n");
    if (HasFatalFailure()) return;
    ASSERT_FALSE(Made("S.T.\r\nVol"));
    SetSidetoneLevel(200);
    EXPECT_FALSE(Made("S.T.\r\nVol")) << "the level sent waits for the page";
    EXPECT_FALSE(Made("Step Button 1")) << "and makes no other page";
    Pick("CW Settings");
    if (HasFatalFailure()) return;
    auto* slider = g_transops->FieldAs<CSlider>("S.T.\r\nVol", 2368);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsWindowVisible());
    EXPECT_EQ(slider->GetPos(), 200);
    CStatic* label = g_transops->ValueLabelOf(slider);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetWindowTextString(), "200");
}

// The Argonaut V's CW page offers the second keyer only when the radio's firmware has it (the newer firmware
// reports a version below 1.000): one reporting an older version gets "Enable Keyer A" alone.
struct ArgonautFirmware {
    const char* version;
    bool keyerB;
};

class ArgonautCwPage : public PeerClockTest<MainWindowTest>,
                       public ::testing::WithParamInterface<ArgonautFirmware> {
  protected:
    void Settle() override {
        platform::PumpEvents(1);
        radio.Pump();
        platform::PumpEvents(1);
    }
    peers::PtyTenTec radio{GetParam().version};
};

TEST_P(ArgonautCwPage, OffersTheSecondKeyerByFirmware) {
    ASSERT_TRUE(radio.ok());
    Open("[OPERATING STATUS]\nARGOV ONLY=1\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    ASSERT_TRUE(g_transops);
    Run(300);
    radio.Inject(std::string(" RADIO START\r") + GetParam().version + "\r");  // the answer to its reset
    Run(1000);
    ASSERT_EQ(g_radioawake, 1);
    g_transops->ShowWindow(SW_SHOW);
    CComboBox* pages = g_transops->PageSelector();
    ASSERT_NE(pages, nullptr);
    const int i = pages->FindStringExact(-1, "CW Settings");
    ASSERT_GE(i, 0);
    platform::SimulateSelect(pages, i);
    EXPECT_TRUE(Shown("Enable Keyer A"));
    EXPECT_EQ(Shown("Enable Keyer B"), GetParam().keyerB);
}

INSTANTIATE_TEST_SUITE_P(Versions, ArgonautCwPage,
                         ::testing::Values(ArgonautFirmware{"VER 2000-525", false},
                                           ArgonautFirmware{"VER 0900-525", true}),
                         [](const ::testing::TestParamInfo<ArgonautFirmware>& info) {
                             return std::string(info.param.keyerB ? "Newer" : "Older");
                         });

// Reports for two rows of the CW page, both held while the page was never shown: each shows on its row when
// the operator first turns to the page.
TEST_F(LatePages, ReportsForTwoRowsOfAPageNeverShownBothShowOnItsFirstShow) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 21, "SIDETONE VOLUME=60\nCW QSK DELAY=5\n");
    if (HasFatalFailure()) return;
    ASSERT_FALSE(Made("S.T.\r\nVol"));
    SetSidetoneLevel(200);
    radio.Inject("SD0200;");  // the radio's break-in delay of 200 ms: the slider's position 50
    Run(300);
    EXPECT_FALSE(Made("S.T.\r\nVol")) << "the reports wait for the page";
    Pick("CW Settings");
    if (HasFatalFailure()) return;
    auto* sidetone = g_transops->FieldAs<CSlider>("S.T.\r\nVol", 2368);
    auto* qsk = g_transops->FieldAs<CSlider>("CW\r\nQsk", 2394);
    ASSERT_NE(sidetone, nullptr);
    ASSERT_NE(qsk, nullptr);
    EXPECT_EQ(sidetone->GetPos(), 200);
    EXPECT_EQ(qsk->GetPos(), 50);
}

// The stored transmit filter shows as the list's entry for it, the first entry included.
class TalvaneTransmitFilter : public PeerClockTest<MainWindowTest>,
                              public ::testing::WithParamInterface<const char*> {
  protected:
    void Settle() override {
        platform::PumpEvents(1);
        radio.Pump();
        platform::PumpEvents(1);
    }
    peers::PtyTenTec radio;
};

TEST_P(TalvaneTransmitFilter, TheStoredFilterIsTheShownEntry) {
    ASSERT_TRUE(radio.ok());
    Open(std::string("[OPERATING STATUS]\nTX FILTER=") + GetParam() + "\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\n");
    ASSERT_TRUE(g_transops);
    Run(1000);
    g_transops->ShowWindow(SW_SHOW);
    auto* ssb = g_transops->FieldAs<CComboBox>("SSB Transmit Filter");
    ASSERT_NE(ssb, nullptr);
    ASSERT_TRUE(testsupport::PickPageShowing(ssb));
    // The list names the rows from the widest, "8.0 kHz", down.
    EXPECT_EQ(ssb->GetWindowTextString(), std::string(GetParam()) == "1" ? "8.0 kHz " : "2.4 kHz");
}

INSTANTIATE_TEST_SUITE_P(Stored, TalvaneTransmitFilter, ::testing::Values("1", "16"),
                         [](const auto& info) { return std::string("Row") + info.param; });

}  // namespace
