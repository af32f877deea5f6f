// The mouse wheel over the settings window's drop-down lists: a list the operator has not clicked into
// keeps its choice, as on Windows, where the wheel goes to the window with the keyboard focus; the wheel
// over the face still tunes. Driven on the shown windows with a simulated K3 on a pseudo-terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings_values.h"
#include "peers/pty_radio.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "platform/restart.h"
#include "settingswin/settings_window.h"
#include "support/radio_fixture.h"
#include "support/ui_script.h"

namespace {

constexpr int kInterfacePage = 22;
constexpr int kK3 = 9;  // entry of the Kenwood/Flex/Elecraft/Yaesu list

std::string Shown(CComboBox* list) {
    std::string text;
    const int sel = list->GetCurSel();
    if (sel >= 0) list->GetLBText(sel, text);
    return text;
}

CPoint Middle(CWnd* w) {
    CRect r;
    w->GetClientRect(&r);
    return r.CenterPoint();
}

class WheelOverLists : public RadioRoadTest {
  protected:
    // A K3 on its own pseudo-terminal, woken, with the settings window opened (View > Settings) at its
    // Interface page.
    void StartK3() {
        ASSERT_TRUE(k3.ok());
        OpenWith(k3, kK3);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_TRUE(g_transops);
        if (!g_transops->IsWindowVisible()) g_mainwin->SendMessage(WM_COMMAND, 40021, 0);
        ASSERT_TRUE(g_transops->IsWindowVisible());
        platform::SimulateSelect(g_transops->PageSelector(), kInterfacePage);
        platform::ProcessToolkitEvents();
        ASSERT_TRUE(g_transops->KenwoodModelList()->IsWindowVisible());
        Forget();
    }

    peers::PtyRadio k3{peers::PtyRadio::Family::Elecraft};
};

TEST_F(WheelOverLists, NotchesOverTheModelAndPageListsNeverClickedChangeNeitherAndTheFaceStillTunes) {
    StartK3();
    testsupport::MessageBoxScript boxes;
    CComboBox* models = g_transops->KenwoodModelList();
    CComboBox* pages = g_transops->PageSelector();
    const std::string model = Shown(models), page = Shown(pages);
    ASSERT_EQ(model, "Elecraft K3, K3s");
    ASSERT_NE(CWnd::GetFocus(), models);
    ASSERT_NE(CWnd::GetFocus(), pages);

    for (CComboBox* list : {models, pages})
        for (int delta : {-WHEEL_DELTA, WHEEL_DELTA, -WHEEL_DELTA}) {
            platform::SimulateWheel(list, Middle(list), delta);
            Run(300);
        }
    Run(1000);
    EXPECT_EQ(Shown(models), model);
    EXPECT_EQ(Shown(pages), page);
    EXPECT_TRUE(models->IsWindowVisible()) << "the Interface page is still shown";
    EXPECT_TRUE(boxes.texts().empty()) << "no restart question";
    EXPECT_FALSE(platform::RestartRequested());

    // The wheel over VFO A's readout on the face tunes the radio up a step and back.
    CWnd* digit = &g_swlpanel->m_DigitsA[5];
    const long long start = k3.FrequencyA();
    platform::SimulateWheel(digit, Middle(digit), WHEEL_DELTA);
    Run(1000);
    const long long up = k3.FrequencyA();
    EXPECT_GT(up, start);
    EXPECT_EQ(Hz(radio_freq), up);
    platform::SimulateWheel(digit, Middle(digit), -WHEEL_DELTA);
    Run(1000);
    EXPECT_EQ(k3.FrequencyA(), start);

    // The operator ends the program: the next start finds the same radio.
    g_mainwin->PostMessage(WM_CLOSE);
    ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 10000));
    const std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("KENWOOD=9\n"), std::string::npos) << ini;
}

}  // namespace
