// The settings window as the operator uses it: a page picked in the selector, a control clicked or typed
// into on the shown window, the apply step the change notice starts after its timer, what the radio gets,
// what the file keeps and what the next start shows.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "peers/pty_radio.h"
#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "widgets/slider.h"

namespace {

using Family = peers::PtyRadio::Family;

// The line in the saved settings that sets key (empty when there is none).
std::string SavedLine(const std::string& file, const std::string& key) {
    const std::string want = key + "=";
    size_t at = 0;
    while ((at = file.find(want, at)) != std::string::npos) {
        if (at == 0 || file[at - 1] == '\n') return file.substr(at, file.find('\n', at) - at);
        at += want.size();
    }
    return "";
}

class OperatorApply : public RadioRoadTest {
  protected:
    // Opens the program on the radio, shows the settings window and picks the page that shows w.
    void Start(peers::PtyRadio& radio, int model, const std::string& extra) {
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, model, extra);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_TRUE(g_transops);
        g_transops->ShowWindow(SW_SHOW);
    }
    void PickPageShowing(CWnd* w) {
        ASSERT_NE(w, nullptr);
        CComboBox* pages = g_transops->PageSelector();
        for (int i = 0; i < pages->GetCount() && !w->IsWindowVisible(); ++i)
            platform::SimulateSelect(pages, i);
        ASSERT_TRUE(w->IsWindowVisible());
    }
    // A press and release at y on a slider, as the operator clicks it.
    void ClickSliderAt(CSlider* s, int y) {
        platform::SimulateMouse(s, WM_LBUTTONDOWN, CPoint(3, y), MK_LBUTTON);
        platform::SimulateMouse(s, WM_LBUTTONUP, CPoint(3, y));
    }
    std::string Saved() {
        SaveOper();
        return dir.read("talvane.ini");
    }
};

// An FTdx-101's microphone gain: the value label under the slider keeps the quarter of the position that
// the window showed at start, across the applies; the radio gets the position itself.
TEST_F(OperatorApply, AnFtdx101MicrophoneLabelKeepsItsRuleWhenTheSliderIsMoved) {
    peers::PtyRadio radio(Family::Yaesu);
    Start(radio, 31, "MIC GAIN=40\n");  // FTdx-101D
    if (HasFatalFailure()) return;
    ASSERT_EQ(g_ftdx101, 1);
    auto* mic = g_transops->FieldAs<CSlider>("Mic\rGain", 2375);
    PickPageShowing(mic);
    if (HasFatalFailure()) return;
    CStatic* label = g_transops->ValueLabelOf(mic);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(mic->GetRangeMax(), 100);
    EXPECT_EQ(mic->GetPos(), 40);
    EXPECT_EQ(label->GetWindowTextString(), "10")
        << "a quarter of the position, as the window first shows it";

    Forget();
    ClickSliderAt(mic, 2);  // the top end zone: the most gain
    Run(500);               // the change notice's timer runs the apply step
    EXPECT_EQ(mic->GetPos(), 100);
    EXPECT_EQ(g_micgain, 100);
    EXPECT_EQ(label->GetWindowTextString(), "25") << "the same rule after the apply";
    const auto mg = Only(Fresh(), "MG");
    ASSERT_FALSE(mg.empty());
    EXPECT_EQ(mg.back(), "MG100;");
    EXPECT_EQ(SavedLine(Saved(), "MIC GAIN"), "MIC GAIN=100");

    // The next start reads the file and shows the same.
    g_micgain = 7;
    GetOper();
    g_mainwin->InitTxOps();
    EXPECT_EQ(mic->GetPos(), 100);
    EXPECT_EQ(label->GetWindowTextString(), "25");
}

}  // namespace
