// The built-in 2 m transverter: its IF as the settings window shows and takes it, and where the radio is
// tuned when the 2 m band is chosen, before and after the settings window's apply step. A TS-590S on a
// pseudo-terminal has no 2 m of its own: it is tuned to the IF, the readout shows 2 m.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "peers/pty_radio.h"
#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

using testsupport::ClickFace;
using testsupport::ReadoutDigits;

constexpr int kTransverterPage = 7;
constexpr int kTwoMeterButton = 40131;

class TwoMeterIf : public RadioRoadTest {
  protected:
    void Start(const std::string& extra) {
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 21, extra);  // Kenwood TS-590S
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_TRUE(g_transops);
        g_transops->ShowWindow(SW_SHOW);
        for (CWnd* w : g_transops->Row("2m IF"))
            if (auto* e = dynamic_cast<CEdit*>(w)) field = e;
        ASSERT_NE(field, nullptr);
        // The page selector's entry of the transverter page, as the operator picks it.
        CComboBox* pages = g_transops->PageSelector();
        for (int i = 0; i < pages->GetCount() && !field->IsWindowVisible(); ++i)
            platform::SimulateSelect(pages, i);
        ASSERT_EQ(g_transops->ShownPage(), kTransverterPage);
        ASSERT_TRUE(field->IsWindowVisible());
    }
    // The operator types the IF into the field (what was there is replaced); the change notice runs the
    // apply step.
    void TypeIf(const char* text) {
        field->SetFocus();
        field->SetSel(0, -1);
        platform::SimulateTyping(field, text);
        Run(1000);
    }
    // The 2 m band button clicked on the face; the frequency the radio was sent for it.
    long long ClickTwoMeters() {
        Forget();
        ClickFace(g_swlpanel->Control(kTwoMeterButton));
        Run(1000);
        const auto sent = Only(Fresh(), "FA");
        return sent.empty() ? -1 : std::stoll(sent.back().substr(2, 11));
    }
    void ClickBand(const char* caption) {
        CWnd* button = nullptr;
        for (CBiStateButton* b : g_swlpanel->m_HamBandButtons)
            if (b && b->GetWindowTextString() == caption) button = b;
        ASSERT_NE(button, nullptr) << caption;
        ClickFace(button);
        Run(1000);
    }

    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    CEdit* field = nullptr;
};

struct IfCase {
    const char* stored;   // settings lines of the 2 m transverter ("": none, the default IF 28)
    const char* typed;    // the field's text the operator types
    const char* shown;    // the field after the load
    long long ifHz;       // where the radio is tuned for 144 MHz after the load
    long long typedIfHz;  // and after the apply of the typed IF
};

// Named by the settings lines and the typed IF, so the test names stay the same from run to run.
void PrintTo(const IfCase& c, std::ostream* out) { *out << '"' << c.stored << "\" typed " << c.typed; }

class TwoMeterIfCases : public TwoMeterIf, public ::testing::WithParamInterface<IfCase> {};

TEST_P(TwoMeterIfCases, TheRadioGoesToTheIfBeforeAndAfterAnApplyAndTheFieldShowsTheIfWhole) {
    const IfCase& c = GetParam();
    Start(c.stored);
    if (HasFatalFailure()) return;
    EXPECT_EQ(field->GetWindowTextString(), c.shown);
    const platform::CaptionRoom fit = platform::CaptionRoomOf(field);
    ASSERT_GT(fit.room, 0);
    EXPECT_LE(fit.width, fit.room) << "the IF shows whole";

    long long sent = ClickTwoMeters();
    const long long readout = Hz(radio_freq);
    ASSERT_GE(readout, 144000000);
    ASSERT_LT(readout, 148000000);
    EXPECT_EQ(ReadoutDigits(), std::to_string(readout).substr(0, 8)) << "eight digit cells";
    EXPECT_EQ(sent, readout - 144000000 + c.ifHz) << "after the load";

    TypeIf(c.typed);
    ClickBand("20");  // away to another band and back
    sent = ClickTwoMeters();
    EXPECT_EQ(Hz(radio_freq), readout);
    EXPECT_EQ(ReadoutDigits(), std::to_string(readout).substr(0, 8)) << "eight digit cells";
    EXPECT_EQ(sent, readout - 144000000 + c.typedIfHz) << "after the apply";
    EXPECT_EQ(radio.FrequencyA(), sent);

    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("TWO METER IF=" + std::string(c.typed) + ".000000\n"),
              std::string::npos)
        << "the file keeps the IF";
}

// IF 28 (the default) and 50; a crystal correction of -2500 Hz puts the radio 2.5 kHz higher.
INSTANTIATE_TEST_SUITE_P(Ifs, TwoMeterIfCases,
                         ::testing::Values(IfCase{"", "28", "28.000000", 28000000, 28000000},
                                           IfCase{"TWO METER IF=28.0\n", "50", "28.000000", 28000000,
                                                  50000000},
                                           IfCase{"TWO METER IF=50\nTWO METER CRYSTAL CORRECTION=-2500\n",
                                                  "28", "50.000000", 50002500, 28002500}));

}  // namespace
