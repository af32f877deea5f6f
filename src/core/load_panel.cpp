// The loaded settings shown on the front panel and the settings window while the load chain reads them.

#include "core/load_panel.h"

#include "core/creation_settings.h"
#include "core/loaded_settings.h"
#include "core/main_win.h"
#include "core/oper_settings.h"
#include "core/tick_state.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/widgets.h"

namespace {
constexpr int kNotchWidthSlider = 1521;
constexpr int kSemiButton = 5192;
constexpr int kPollButton = 560;
constexpr int kRipOkButton = 2615;

CSwlPanel* Panel() { return g_swlpanel; }

CBiStateButton* PanelButton(int id) { return g_swlpanel ? g_swlpanel->Button(id) : nullptr; }

void LightButton(int id) {
    if (CBiStateButton* b = PanelButton(id)) b->SetState(1);
}

// A panel slider takes the value and its handler runs as if the operator had moved it.
void MovePanelSlider(int id, int value) {
    CSwlPanel* panel = Panel();
    if (!panel) return;
    if (CSlider* slider = panel->Slider(id)) slider->SetPos(value);
    panel->OnSliderMessage(id, value);
}

}  // namespace

void ShowVfoBOnPanel() {
    if (CSwlPanel* panel = Panel()) {
        panel->m_vfob = OPP_radio_freq;
        panel->m_bfo = g_bfo;
    }
}

void ShowNotchWidthOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->m_notchwidth = g_notchwidth;
}

void SetNotchWidthSlider() {
    if (CSwlPanel* panel = Panel())
        if (CSlider* slider = panel->Slider(kNotchWidthSlider)) slider->SetPos(g_notchwidth);
}

void RunNotchWidthHandler() {
    if (CSwlPanel* panel = Panel()) panel->OnSliderMessage(kNotchWidthSlider, g_notchwidth);
}

void UpdateNbButtonOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->UpdateNbButton();
}

void ShowModeBOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->m_modeb = g_modeb;
}

void LightMicSourceButton() { LightButton(IDC_METER_SELECT); }

void ShowReceiveFilterOnPanel() {
    CSwlPanel* panel = Panel();
    if (!panel) return;
    // The filter the update shows; the update itself sets the panel's filter when it runs.
    g_panelfilter = g_rxfilter;
    panel->m_filter = g_rxfilter;
    if (panel->GetSafeHwnd()) panel->PostMessage(WM_COMMAND, ID_FILTER_UPDATE, 0);
}

void ShowStepOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->SetStep(g_step);
}

void LightVolumeLink() {
    if (CSwlPanel* panel = Panel(); panel && panel->m_VolumeLinkButton)
        panel->m_VolumeLinkButton->SetState(1);
}

void ShowCallsignOnPanel() {
    if (CSwlPanel* panel = Panel())
        if (CStatic* call = panel->m_CallLabel) call->SetWindowText(g_callsign);
}

void ApplyMeterPref() {
    // 1 SWR (433), 2 REF (432), 3 FWD (431).
    if (CSwlPanel* panel = Panel(); panel && g_meterpref >= 1 && g_meterpref <= 3)
        panel->OnCommand(434 - g_meterpref, 0);
}

void LightPollingButton() { LightButton(kPollButton); }

void LightRipOkButton() { LightButton(kRipOkButton); }

void ShowMonitorPreampOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->ShowMPreAm();
}

void ShowKwMeterCaption() {
    CBiStateButton* b = PanelButton(IDC_METER_SELECT);
    if (!b || (g_kwmetersetting != 1 && g_kwmetersetting != 2)) return;
    if (g_k4)
        b->SetWindowText(g_kwmetersetting == 1 ? "SwrM" : "PowM");
    else
        b->SetWindowText(g_kwmetersetting == 1 ? "SWRMtr" : "POWMtr");
}

// The step buttons show their steps: "%d Hz" below 1 kHz, else whole kHz.
void ShowStepCaptions() {
    const int steps[6] = {g_step1, g_step2, g_step3, g_step4, g_step5, g_step6};
    for (int i = 0; i < 6; ++i) {
        CBiStateButton* b = PanelButton(IDC_STEP_PRESET_FIRST + i);
        if (!b) continue;
        b->SetWindowText(steps[i] < 1000 ? strprintf("%d Hz", steps[i])
                                         : strprintf("%d kHz", steps[i] / 1000));
    }
}

// The twelve preset buttons take their filters; with four numbered filters (K2, FT-450) the unused
// buttons are hidden, the Kachina keeps nine.
void ShowFilterPresets() {
    CSwlPanel* panel = Panel();
    if (!panel) return;
    for (int i = 0; i < 12; ++i) {
        CFilterButton& b = panel->m_FilterPresets[i];
        if (b.GetSafeHwnd()) b.SetFilterCaption(g_filterpreset[i]);
    }
    if (g_k2fourfilters || g_yaesu == yaesu::kFt450) {
        auto hide = [&](int n) {
            CFilterButton& b = panel->m_FilterPresets[n - 1];
            if (b.GetSafeHwnd()) b.ShowWindow(SW_HIDE);
        };
        if (!g_kachina)
            for (int n = 5; n <= 9; ++n) hide(n);
        if (g_yaesu == yaesu::kFt450) hide(4);
        for (int n = 10; n <= 12; ++n) hide(n);
    }
    panel->HighlightFilterPreset(g_rxfilter);
}

// RIT, XIT, PBT and squelch values become the panel's copies; the XIT itself always starts off.
void ShowOffsetsOnPanel() {
    CSwlPanel* panel = Panel();
    if (!panel) return;
    panel->m_rit = g_ritfreq;
    panel->m_riton = g_ritstatus;
    panel->m_xit = g_xitfreq;
    panel->m_xiton = 0;
    panel->m_pbt = g_pbtfreqsetting;
    panel->m_pbton = pbtactive;
    panel->m_sqlsetting = g_sqlsetting;
    panel->m_sqlon = g_sqlstatus;
    panel->m_sqllevel = g_sqllevel;
    if (g_semistate) {
        if (CBiStateButton* b = PanelButton(kSemiButton)) b->SetWindowText("SEMI");
    }
}

void ApplyAttenuator() {
    CSwlPanel* panel = Panel();
    if (!panel) return;
    if (g_slicemode > slicemode::kConsoleRx2) {
        panel->ShowPreampAttn();
    } else if (rx331dir || g_k2 || g_omni7 || g_omni7fp) {
        panel->m_attn = g_attnsetting;
        panel->ShowPreampAttn();
    } else if (g_attnsetting) {
        panel->OnPreampAttn();  // one press of the preamplifier/attenuator button
    }
}

void ApplyKeyerSettings() {
    if (CSwlPanel* panel = Panel()) {
        if (CSlider* slider = panel->m_KeyerSpeedSlider) slider->SetPos(g_keyerspeed);
        panel->m_monitor = g_monitorstate ? 1 : 0;
        if (CBiStateButton* b = panel->m_MonButton) b->SetState(panel->m_monitor);
    }
    if (g_transops) {
        g_transops->SetKeyerWeightSlider();
        g_transops->SetKeyerDitWeightSlider();
        g_transops->SetKeyerSpaceWeightSlider();
    }
}

void ApplyNotchAndNoise() {
    if (IsSemicolonRadio()) return;
    if (g_omni7 || g_omni7fp) {
        MovePanelSlider(IDC_AUTONOTCH_SLIDER, g_notch);
        MovePanelSlider(IDC_NR_SLIDER, g_noise);
        return;
    }
    if (g_notch) LightButton(IDC_ANF);
    if (g_noise) LightButton(IDC_NR);
}

void SelectSweepEntries() {
    // The sweep window's lists take the loaded entries through their handlers.
    g_sweeppanel.OnRange();
    g_sweeppanel.OnStyleOrPulse();
    g_sweeppanel.OnRepeatMode();
    g_sweeppanel.OnCenterMode();
    g_sweeppanel.OnScale();
}
