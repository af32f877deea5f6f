// Shared by the front-panel tests: radio families as the model selection leaves them, a top-level test
// window that records what the panel sends, and the panel built for a family as the main window builds it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "frame/settings/load_chain.h"
#include "frame/settings/settings_apply.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/app.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "platform/wnd.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace paneltest {

// Every model selector and option the face depends on, back to "nothing selected".
inline void ResetModel() {
    for (int* v :
         {&g_k2,          &g_yaesu,      &g_yaesu20,     &g_kenwood70,   &g_kx,          &g_ftdx101,
          &g_ft891,       &g_ftdx10,     &g_ft710,       &g_k4,          &g_slicemode,   &g_expert,
          &g_sunsdr,      &g_sdrconsole, &g_hermes,      &g_pwrsdrrx2,   &g_tentec,      &g_rx320,
          &g_omni7,       &g_omni7fp,    &g_kachina,     &g_xk2000,      &g_rx340only,   &g_rx340,
          &rx331dir,      &g_rx330,      &g_rx2type,     &g_rx2rx340,    &g_expertrx2,   &g_internaltuner,
          &g_pccw,        &g_tuningknob, &g_touchscreen, &g_memtuneonly, &g_k2dsp,       &g_k2fourfilters,
          &g_tcispotting, &g_perseuspan, &g_lppandirect, &g_thppoll,     &g_multiclient, &g_operatorclient,
          &g_panelxoff,   &g_panlinkrx2, &g_manualmode,  &g_kwmeter,     &g_dual,        &g_k1elkeyer,
          &g_wrtc,        &g_partnerband})
        *v = 0;
}

// The receiver arrangement the start-up passes to the per-model stage.
inline int ArrangementFor() { return ChoosePanelArrangement().arrangement; }

struct Family {
    const char* name;
    std::function<void()> select;
};

inline const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"tentec", [] {}},
        {"omni7", [] { g_omni7 = 1; }},
        {"k2", [] { g_k2 = 1; }},
        {"k3", [] { g_k2 = 100; }},
        {"k3dual", [] { g_k2 = 110; }},
        {"k4", [] { g_k2 = 110, g_k4 = 1; }},
        {"ts590", [] { g_k2 = 70, g_kenwood70 = 1; }},
        {"ts990", [] { g_k2 = 70, g_kenwood70 = 2; }},
        {"ft991", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; }},
        {"ftdx101", [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; }},
        {"flex6000", [] { g_k2 = 75, g_slicemode = 3; }},
        {"anan", [] { g_k2 = 75, g_hermes = 1; }},
        {"sunsdr", [] { g_k2 = 75, g_slicemode = 3, g_sunsdr = 1; }},
        {"kachina", [] { g_kachina = 1; }},
        {"xk2000", [] { g_xk2000 = 1; }},
        {"rx340only", [] { g_rx340only = 1, g_rx340 = 1, rx331dir = 1; }},
        {"pccw", [] { g_pccw = 1; }},
        {"k3knob", [] { g_k2 = 100, g_tuningknob = 1, g_internaltuner = 4; }},
    };
    return families;
}

inline const Family* FindFamily(const std::string& name) {
    for (const auto& f : Families())
        if (name == f.name) return &f;
    return nullptr;
}

// A top-level window standing in for the main window: keeps the WM_COMMAND ids it receives.
class MainStandIn : public CWnd {
  public:
    std::vector<int> commands;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND) {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The panel as the main window makes it: the window sized from the scale, the first two stages, the
// per-model stage and the tooltips.
struct BuiltPanel {
    MainStandIn main;
    std::unique_ptr<CSwlPanel> panel;
    int width = 0, height = 0;
};

inline std::unique_ptr<BuiltPanel> BuildPanel(const Family& family) {
    ResetModel();
    family.select();
    g_panelxoff = 0;
    g_panelxoff = PanelOffset();
    MakePanelFonts();
    std::strcpy(g_filtertable[1].name, "6.0 kHz");
    std::strcpy(g_filtertable[2].name, "2.40 kHz");
    std::strcpy(g_filtertable[3].name, "1.80 kHz");
    std::strcpy(g_filtertable[4].name, "500 Hz");
    std::strcpy(g_filtertable[5].name, "250 Hz");
    g_filtercount = 5;
    auto built = std::make_unique<BuiltPanel>();
    const float sy = g_scaley > 1.01f ? g_scaley * 1.05f : g_scaley;
    built->width = static_cast<int>(static_cast<float>(703 + g_panelxoff) * g_scalex);
    built->height = static_cast<int>(348.0f * sy);
    built->main.CreateEx(0, nullptr, "rigdesk", WS_POPUP | WS_VISIBLE,
                         CRect(0, 0, built->width, built->height), nullptr, 0);
    built->panel = std::make_unique<CSwlPanel>();
    g_swlpanel = built->panel.get();
    built->panel->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, built->width, built->height),
                         &built->main, 0);
    built->panel->CreateModelControls(ArrangementFor());
    built->panel->CreateToolTips();
    return built;
}

// The control's rectangle in the panel's client coordinates.
inline CRect PanelRect(CSwlPanel* panel, CWnd* wnd) {
    CRect r;
    wnd->GetWindowRect(&r);
    panel->ScreenToClient(&r);
    return r;
}

// The pixel rectangle of a design rectangle with the present offset and scale.
inline CRect Pixels(int l, int t, int r, int b) {
    const double sx = static_cast<double>(g_scalex), sy = static_cast<double>(g_scaley);
    return CRect(static_cast<int>((l + g_panelxoff) * sx), static_cast<int>(t * sy),
                 static_cast<int>((r + g_panelxoff) * sx), static_cast<int>(b * sy));
}

// A click on a control of the face, as the operator makes it (left, or right for the alternates).
inline void Click(CSwlPanel* panel, int id, bool right = false) {
    CWnd* wnd = panel->Control(id);
    ASSERT_NE(wnd, nullptr) << id;
    CRect r;
    wnd->GetClientRect(&r);
    const CPoint centre(r.Width() / 2, r.Height() / 2);
    platform::SimulateMouse(wnd, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, centre);
    platform::SimulateMouse(wnd, right ? WM_RBUTTONUP : WM_LBUTTONUP, centre);
}

// The text of the eight digit cells of a readout, joined.
inline std::string Readout(CNumericEdit (&cells)[8]) {
    std::string text;
    for (auto& cell : cells) text += cell.GetWindowTextString();
    return text;
}

// A built face whose main window stand-in is the application's main window and whose change notice is
// live (as after the first UpdatePanel).
struct LivePanel {
    CWinApp app;
    std::unique_ptr<BuiltPanel> built;
    CSwlPanel* panel = nullptr;
    explicit LivePanel(const char* family) : LivePanel(*FindFamily(family)) {}
    explicit LivePanel(const Family& family) {
        built = BuildPanel(family);
        app.m_pMainWnd = &built->main;
        panel = built->panel.get();
        panel->m_ready = 1;
    }
    ~LivePanel() {
        app.m_pMainWnd = nullptr;
        g_swlpanel = nullptr;
    }
    std::vector<int>& sent() { return built->main.commands; }
    bool Sent(int id) const {
        for (int c : built->main.commands)
            if (c == id) return true;
        return false;
    }
};

}  // namespace paneltest
