// Number fields of the settings window that hold a typed value to a range: the operator types a value into
// the shown field and goes on; the apply step that the change notice starts stores the value, or puts the
// stated replacement (or the nearer end, where the field clamps) in its place and shows it, and the exit save
// writes what was stored. Values and replacements are the ones the window's own texts state.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "core/settings/settings_load.h"
#include "peers/pty_radio.h"
#include "peers/tentec_radio.h"
#include "peers/udp_peer.h"
#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "support/peer_clock.h"
#include "support/record_radio_fixture.h"
#include "support/saved_line.h"

namespace {

using testsupport::SavedLine;

struct Typed {
    const char* field;  // the field's caption (or the key it is carried under)
    int id;
    const char* input;       // what the operator types
    const char* line;        // the line the saved file then holds
    const char* shown;       // what the field shows after the apply
    const char* extra = "";  // lines of the settings file at start
};

void PrintTo(const Typed& t, std::ostream* out) { *out << t.field << " <- \"" << t.input << "\""; }

// A transverter in use, so that its row's keys are saved.
constexpr const char* kTv1 = "TV1 LOWER LIMIT=144\nTV1 UPPER LIMIT=148\nTV1 IF=28\n";

const Typed kOnTs590s[] = {
    // Memory scan dwell: outside 1..990 it becomes 2.
    {"Memory Scan Dwell (1 to 990, tenths of sec)", 1502, "0", "DWELL2=2", "2"},
    {"Memory Scan Dwell (1 to 990, tenths of sec)", 1502, "991", "DWELL2=2", "2"},
    {"Memory Scan Dwell (1 to 990, tenths of sec)", 1502, "1", "DWELL2=1", "1"},
    {"Memory Scan Dwell (1 to 990, tenths of sec)", 1502, "990", "DWELL2=990", "990"},
    // Sweep delay: outside 0..500 it becomes 10.
    {"Sweep Delay (0 to 500)", 2446, "501", "SWEEP DELAY=10", "10"},
    {"Sweep Delay (0 to 500)", 2446, "-1", "SWEEP DELAY=10", "10"},
    {"Sweep Delay (0 to 500)", 2446, "0", "SWEEP DELAY=0", "0"},
    // User colours: outside 0..255 a part becomes 255, 128, 0 (colour 1) or 255, 0, 128 (colour 2).
    {"COLOR1 RED", 2446, "256", "COLOR1 RED=255", "255"},
    {"COLOR1 GREEN", 2446, "-1", "COLOR1 GREEN=128", "128"},
    {"COLOR1 BLUE", 2446, "99999999999", "COLOR1 BLUE=0", "0"},
    {"COLOR2 RED", 2446, "-256", "COLOR2 RED=255", "255"},
    {"COLOR2 GREEN", 2446, "256", "COLOR2 GREEN=0", "0"},
    {"COLOR2 BLUE", 2446, "1000", "COLOR2 BLUE=128", "128"},
    {"COLOR2 BLUE", 2446, "0", "COLOR2 BLUE=0", "0"},
    {"COLOR1 RED", 2446, "255", "COLOR1 RED=255", "255"},
    // A user transverter's drive power: outside 0..255 it becomes 13.
    {"User 1 Drive Pwr Max (0-255)", 2405, "256", "TV1 POWER=13", "13", kTv1},
    {"User 1 Drive Pwr Max (0-255)", 2405, "-1", "TV1 POWER=13", "13", kTv1},
    {"User 1 Drive Pwr Max (0-255)", 2405, "255", "TV1 POWER=255", "255", kTv1},
    {"User 1 Drive Pwr Max (0-255)", 2405, "0", "TV1 POWER=0", "0", kTv1},
    // The knob's desense factor divides its steps: below 1 it is 1.
    {"Tuning Knob Desense Factor", 2457, "0", "POD DESENSE=1", "1"},
    {"Tuning Knob Desense Factor", 2457, "-7", "POD DESENSE=1", "1"},
    {"Tuning Knob Desense Factor", 2457, "99999", "POD DESENSE=99999", "99999"},
    // Step buttons: 1 to the step limit (10000 here); else 1, 10, 100, 1000, 5000, 10000.
    {"Step Button 1", 2458, "0", "STEP1=1", "1"},
    {"Step Button 3", 2458, "10001", "STEP3=100", "100"},
    {"Step Button 6", 2458, "-1", "STEP6=10000", "10000"},
    {"Step Button 2", 2458, "10000", "STEP2=10000", "10000"},
    // Mode steps: 1 to 10000 (FM: to the step limit); else 5000, 5000, 10, 10, 1000, 10000, 10.
    {"AM Step", 2458, "0", "AMSTEP=5000", "5000"},
    {"SAM Step", 2458, "10001", "SAMSTEP=5000", "5000"},
    {"SSB Step", 2458, "10001", "SSBSTEP=10", "10"},
    {"CW Step", 2458, "-10", "CWSTEP=10", "10"},
    {"FM Step", 2458, "10001", "FMSTEP=1000", "1000"},
    {"MW Step", 2458, "0", "MWSTEP=10000", "10000"},
    {"RTTY Step", 2458, "10001", "RTTYSTEP=10", "10"},
    {"FM Step", 2458, "10000", "FMSTEP=10000", "10000"},
    {"AM Step", 2458, "1", "AMSTEP=1", "1"},
};

const Typed kOnOmniVii[] = {
    // The CTCSS tone: the table has 50 entries, anything outside means no tone.
    {"FM CTCSS", 559, "50", "FM CTS=0", "0"},
    {"FM CTCSS", 559, "-1", "FM CTS=0", "0"},
    {"FM CTCSS", 559, "49", "FM CTS=49", "49"},
    // Any CW pitch is taken as typed: it travels with the frequency.
    {"CW Pitch", 2369, "437", "BFO=437", "437"},
    {"CW Pitch", 2369, "2000", "BFO=2000", "2000"},
    // The SWR for full power is stored in hundredths: 1.5 is 150, 2.5 is 250; below 0 it is 0.
    {"MAX SWR for Full Power", 2457, "1.5", "MAX SWR=150", "1.5"},
    {"MAX SWR for Full Power", 2457, "2.5", "MAX SWR=250", "2.5"},
    {"MAX SWR for Full Power", 2457, "1.15", "MAX SWR=115", "1.15"},
    {"MAX SWR for Full Power", 2457, "0", "MAX SWR=0", "0"},
    {"MAX SWR for Full Power", 2457, "-1", "MAX SWR=0", "-1"},
    {"MAX SWR for Full Power", 2457, "1e300", "MAX SWR=100000000", "1e300"},
    // SSB low cut: outside 0..1000 it becomes 200.
    {"Low freq cutoff", 559, "1001", "SSB LOW CUT=200", "200"},
    {"Low freq cutoff", 559, "-1", "SSB LOW CUT=200", "200"},
    {"Low freq cutoff", 559, "1000", "SSB LOW CUT=1000", "1000"},
    {"Low freq cutoff", 559, "0", "SSB LOW CUT=0", "0"},
};

// The AGC times: clamped to 0..255.
const Typed kOnKachina[] = {
    {"Fast AGC (0 to 255)", 2405, "256", "KACHINA FAST AGC=255", "255"},
    {"Med AGC (0 to 255)", 2405, "-1", "KACHINA MED AGC=0", "0"},
    {"Slow AGC (0 to 255)", 2405, "99999", "KACHINA SLOW AGC=255", "255"},
    {"Slow AGC (0 to 255)", 2405, "0", "KACHINA SLOW AGC=0", "0"},
};

// The Omni VII over Ethernet: the latency, clamped to 200..10000 and rounded down to a multiple of 100; with
// DSP version 1026 the TRIP gain, 1..9, else 6.
const Typed kOnOmniViiEthernet[] = {
    {"Latency 200 - 10000", 559, "250", "Omni 7 Latency=200", "200"},
    {"Latency 200 - 10000", 559, "9999", "Omni 7 Latency=9900", "9900"},
    {"Latency 200 - 10000", 559, "12000", "Omni 7 Latency=10000", "10000"},
    {"Latency 200 - 10000", 559, "50", "Omni 7 Latency=200", "200"},
    {"TRIP Gain", 559, "0", "TRIP GAIN=6", "6", "DSP VERSION=1026\n"},
    {"TRIP Gain", 559, "10", "TRIP GAIN=6", "6", "DSP VERSION=1026\n"},
    {"TRIP Gain", 559, "9", "TRIP GAIN=9", "9", "DSP VERSION=1026\n"},
    {"TRIP Gain", 559, "1", "TRIP GAIN=1", "1", "DSP VERSION=1026\n"},
};

// The scale fields: the exit save stores what the field holds, with two decimals. A new radio-window factor X
// sets the radio window's two font sizes (1.65 up: 18 and 20; 1.15 up: 14 and 16), a new settings-window
// factor X the settings window's (below 1.15: 12 and 14); a factor X equal to the stored one, or a factor Y,
// leaves them as stored.
struct Scaled {
    Typed typed;
    const char* micro;  // the font lines the saved file then holds
    const char* small;
};

void PrintTo(const Scaled& s, std::ostream* out) { PrintTo(s.typed, out); }

const Scaled kScales[] = {
    {{"Scale X", 1502, "1.7", "SCALEX=1.70", "1.7", "[RADIO WINDOW]\nSCALEX=1.0\n"},
     "Micro Font=18",
     "Small Font=20"},
    {{"Scale X", 1502, "1.65", "SCALEX=1.65", "1.65", "[RADIO WINDOW]\nSCALEX=1.0\n"},
     "Micro Font=18",
     "Small Font=20"},
    {{"Scale X", 1502, "1.15", "SCALEX=1.15", "1.15",
      "[RADIO WINDOW]\nSCALEX=1.0\nMicro Font=13\nSmall Font=15\n"},
     "Micro Font=14",
     "Small Font=16"},
    {{"Scale X", 1502, "1.70", "SCALEX=1.70", "1.70",
      "[RADIO WINDOW]\nSCALEX=1.7\nMicro Font=13\nSmall Font=15\n"},
     "Micro Font=13",
     "Small Font=15"},
    {{"Settings Scale X", 1502, "1.1", "SETTINGS SCALEX=1.10", "1.1", ""},
     "Settings Micro Font=12",
     "Settings Small Font=14"},
    {{"Scale Y", 1502, "1.9", "SCALEY=1.90", "1.9", "[RADIO WINDOW]\nMicro Font=13\nSmall Font=15\n"},
     "Micro Font=13",
     "Small Font=15"},
    {{"Settings Scale Y", 1502, "0.25", "SETTINGS SCALEY=0.25", "0.25", ""},
     "Settings Micro Font=14",
     "Settings Small Font=16"},
};

// The CW pitch of the radios that take only some pitches: the TS-990S rounds down to 10 Hz within 300..1100;
// the other semicolon-command radios hold it to 1000 and round down to 50 Hz from 400 (the TS-590S, the
// FT-2000) or, for the FT-5000, to 10 Hz from 300. The field then shows the pitch as "%4d".
struct Pitch {
    const char* radio;  // the radio's lines of the settings file
    peers::PtyRadio::Family family;
    Typed typed;
};

void PrintTo(const Pitch& p, std::ostream* out) {
    *out << p.radio;
    PrintTo(p.typed, out);
}

using Family = peers::PtyRadio::Family;

const Pitch kPitches[] = {
    {"KENWOOD=24\n", Family::Kenwood, {"CW Pitch", 2369, "437", "BFO=430", " 430"}},
    {"KENWOOD=24\n", Family::Kenwood, {"CW Pitch", 2369, "299", "BFO=300", " 300"}},
    {"KENWOOD=24\n", Family::Kenwood, {"CW Pitch", 2369, "300", "BFO=300", " 300"}},
    {"KENWOOD=24\n", Family::Kenwood, {"CW Pitch", 2369, "1100", "BFO=1100", "1100"}},
    {"KENWOOD=24\n", Family::Kenwood, {"CW Pitch", 2369, "1111", "BFO=1100", "1100"}},
    {"KENWOOD=21\n", Family::Kenwood, {"CW Pitch", 2369, "437", "BFO=400", " 400"}},
    {"KENWOOD=21\n", Family::Kenwood, {"CW Pitch", 2369, "399", "BFO=400", " 400"}},
    {"KENWOOD=21\n", Family::Kenwood, {"CW Pitch", 2369, "1000", "BFO=1000", "1000"}},
    {"KENWOOD=16\n", Family::Yaesu, {"CW Pitch", 2369, "437", "BFO=400", " 400"}},
    {"KENWOOD=16\n", Family::Yaesu, {"CW Pitch", 2369, "1049", "BFO=1000", "1000"}},
    {"KENWOOD=18\n", Family::Yaesu, {"CW Pitch", 2369, "437", "BFO=430", " 430"}},
    {"KENWOOD=18\n", Family::Yaesu, {"CW Pitch", 2369, "299", "BFO=300", " 300"}},
    {"KENWOOD=18\n", Family::Yaesu, {"CW Pitch", 2369, "1009", "BFO=1000", "1000"}},
    {"KENWOOD=18\n", Family::Yaesu, {"CW Pitch", 2369, "-437", "BFO=300", " 300"}},
};

constexpr int kPassCode = 0x1234;

// An Omni VII answering on UDP.
class OmniOverEthernet : public PeerClockTest<MainWindowTest> {
  protected:
    void TearDown() override {
        MainWindowTest::TearDown();
        omni.reset();
    }
    void Settle() override {
        if (omni) omni->Pump();
    }
    void OpenRadio(const std::string& operating) {
        const int port = peers::FreeUdpPort();
        omni = std::make_unique<peers::UdpOmni>(port, kPassCode);
        ASSERT_TRUE(omni->ok());
        Open("[OPERATING STATUS]\nOMNI7=2\n" + operating + "RADIO IP=127.0.0.2\nPORT=" +
             std::to_string(port) + "\nPASS CODE=" + std::to_string(kPassCode) + "\n");
    }
    std::unique_ptr<peers::UdpOmni> omni;
};

// The operator's steps on the shown window, whatever the radio.
template <class Base>
class RangedFieldTest : public Base {
  protected:
    void TypeAndSave(const Typed& t, const std::string& radioLines) {
        this->OpenRadio(radioLines + t.extra);
        if (this->HasFatalFailure()) return;
        this->Run(1000);
        ASSERT_NE(g_transops, nullptr);
        CTransOps& w = *g_transops;
        w.ShowWindow(SW_SHOW);
        CWnd* field = w.Field(t.field, t.id);
        ASSERT_NE(field, nullptr) << "no field " << t.field;
        CComboBox* pages = w.PageSelector();
        for (int i = 0; i < pages->GetCount() && !field->IsWindowVisible(); ++i)
            platform::SimulateSelect(pages, i);
        ASSERT_TRUE(field->IsWindowVisible());
        auto* edit = dynamic_cast<CEdit*>(field);
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        edit->SetSel(0, -1);
        platform::SimulateTyping(edit, t.input);
        pages->SetFocus();  // the operator goes on: the edit loses the focus
        this->Run(800);     // the change notice's timer runs the apply step
        EXPECT_EQ(w.TextOf(t.field, t.id), t.shown);
        SaveOper();
        const std::string key = std::string(t.line).substr(0, std::string(t.line).find('='));
        EXPECT_EQ(SavedLine(this->dir.read("talvane.ini"), key), t.line);
    }
};

class OnTs590s : public RangedFieldTest<RecordRadioTest<peers::PtyRadio>>,
                 public ::testing::WithParamInterface<Typed> {};
class OnOmniVii : public RangedFieldTest<RecordRadioTest<peers::PtyTenTec>>,
                  public ::testing::WithParamInterface<Typed> {};
class OnKachina : public RangedFieldTest<RecordRadioTest<peers::PtyKachina>>,
                  public ::testing::WithParamInterface<Typed> {};
class OnOmniViiEthernet : public RangedFieldTest<OmniOverEthernet>,
                          public ::testing::WithParamInterface<Typed> {};

TEST_P(OnTs590s, TheFieldHoldsTheTypedValueToItsRange) { TypeAndSave(GetParam(), "KENWOOD=21\n"); }

class CwPitchField : public RangedFieldTest<RecordRadioTest<peers::PtyRadio>>,
                     public ::testing::WithParamInterface<Pitch> {};

TEST_P(CwPitchField, TheFieldRoundsAndHoldsTheTypedPitch) {
    NewRadio(GetParam().family);
    TypeAndSave(GetParam().typed, GetParam().radio);
}

class ScaleFields : public RangedFieldTest<RecordRadioTest<peers::PtyRadio>>,
                    public ::testing::WithParamInterface<Scaled> {};

TEST_P(ScaleFields, TheSaveStoresTheTypedFactorAndItsFontSizes) {
    TypeAndSave(GetParam().typed, "KENWOOD=21\n");
    const std::string ini = dir.read("talvane.ini");
    const std::string micro = GetParam().micro, small = GetParam().small;
    EXPECT_EQ(SavedLine(ini, micro.substr(0, micro.find('='))), micro);
    EXPECT_EQ(SavedLine(ini, small.substr(0, small.find('='))), small);
}

TEST_P(OnOmniVii, TheFieldHoldsTheTypedValueToItsRange) {
    NewRadio("VER 1020-588");
    TypeAndSave(GetParam(), "OMNI7=1\n");
}

TEST_P(OnKachina, TheFieldHoldsTheTypedValueToItsRange) { TypeAndSave(GetParam(), "KACHINA=1\n"); }

TEST_P(OnOmniViiEthernet, TheFieldHoldsTheTypedValueToItsRange) { TypeAndSave(GetParam(), ""); }

INSTANTIATE_TEST_SUITE_P(Fields, OnTs590s, ::testing::ValuesIn(kOnTs590s));
INSTANTIATE_TEST_SUITE_P(Fields, ScaleFields, ::testing::ValuesIn(kScales));
INSTANTIATE_TEST_SUITE_P(Fields, CwPitchField, ::testing::ValuesIn(kPitches));
INSTANTIATE_TEST_SUITE_P(Fields, OnOmniVii, ::testing::ValuesIn(kOnOmniVii));
INSTANTIATE_TEST_SUITE_P(Fields, OnKachina, ::testing::ValuesIn(kOnKachina));
INSTANTIATE_TEST_SUITE_P(Fields, OnOmniViiEthernet, ::testing::ValuesIn(kOnOmniViiEthernet));

}  // namespace

// The Omni VII's display follows the "Turn Off Display" box: the operator clicks the shown box and the
// apply that follows tells the radio "C2N" with "0" (display off) while it is checked and "1" (on) again
// once it is cleared; the exit save keeps the box's state.
class OmniDisplayBox : public RecordRadioTest<peers::PtyTenTec> {};

TEST_F(OmniDisplayBox, EachClickTurnsTheRadiosDisplayOffOrOnAgain) {
    NewRadio("VER 1020-588");
    OpenRadio("OMNI7=1\n");
    if (HasFatalFailure()) return;
    Run(1000);
    ASSERT_NE(g_transops, nullptr);
    CTransOps& w = *g_transops;
    w.ShowWindow(SW_SHOW);
    CWnd* box = w.Field("Turn Off Display", 2456);
    ASSERT_NE(box, nullptr);
    CComboBox* pages = w.PageSelector();
    for (int i = 0; i < pages->GetCount() && !box->IsWindowVisible(); ++i) platform::SimulateSelect(pages, i);
    ASSERT_TRUE(box->IsWindowVisible());
    const struct {
        const char* sent;  // the display command's value byte the radio then gets
        const char* line;  // the saved line
    } clicks[] = {{"0", "TURN OFF DISPLAY=1"}, {"1", "TURN OFF DISPLAY=0"}};
    for (const auto& c : clicks) {
        const size_t from = radio.core().Commands().size();
        CRect r;
        box->GetClientRect(&r);
        platform::SimulateMouse(box, WM_LBUTTONDOWN, r.CenterPoint());
        platform::SimulateMouse(box, WM_LBUTTONUP, r.CenterPoint());
        Run(800);  // the change notice's timer runs the apply step
        std::vector<std::string> display;
        const auto& all = radio.core().Commands();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].rfind("*C2N", 0) == 0)
                display.push_back(ShowBytes(all[i]));  // the set, not its read-back
        ASSERT_EQ(display.size(), 1u) << c.line;
        EXPECT_EQ(display[0], std::string("*C2N") + c.sent + "<13>");
        SaveOper();
        EXPECT_EQ(SavedLine(dir.read("talvane.ini"), "TURN OFF DISPLAY"), c.line);
    }
}
