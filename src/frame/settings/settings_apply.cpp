// Settings apply: putting the loaded settings into the windows, once at start, and (below) the panel side
// of the load chain that shows values as they are read.
#include "frame/settings/settings_apply.h"

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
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

constexpr int kReceiverCaptionItem = 1244;

PanelArrangementChoice With(int arrangement, const char* caption) { return {arrangement, true, caption}; }

void SetSlider(int id, int value) { g_swlpanel->ShowSliderPos(id, value); }

void PressButton(int id) { g_swlpanel->ShowButtonState(id, 1); }

}  // namespace

PanelArrangementChoice ChoosePanelArrangement() {
    const bool transferFile = !g_rx320transferfile.empty();
    const int single = transferFile ? 1 : 0;
    if (rx331dir) {
        const int arrangement = transferFile && g_rx340only ? 3 : 2;
        if (!g_rx340only) return With(arrangement, "Talvane");
        if (g_rx340 == rx340::kRx400) return With(arrangement, "RX400 Only");
        if (g_rx340 == rx340::kRx340) return With(arrangement, "RX340 Only");
        return With(arrangement, g_rx330 ? "RX330 Only" : "RX331 Only");
    }
    switch (g_rx2type) {
        case rx2type::kRx320:
            return With(1, g_rx2rx340 ? "RX340" : "RX320");
        case rx2type::kSecondTalvane:
            return With(1, "2nd TVN");
        case rx2type::kRx350:
            return With(1, "RX350");
        case rx2type::kSecondK2:
            return With(1, "2nd K2");
        default:
            break;
    }
    switch (g_tentec) {
        case tentec::kRx350:
            return With(single, "RX350 only");
        case tentec::kJupiterOrOmniFrontPanel:
            return With(single, g_omni7fp ? "Omni VII Front Panel Mode" : "Jupiter Logging Only");
        case tentec::kArgonautV:
            return With(single, "Argonaut V");
        default:
            break;
    }
    if (g_rx320) return With(single, g_alincodxr8 ? "Alinco DX-R8" : "RX320 Only");

    PanelArrangementChoice choice;
    const bool plain = !transferFile && g_sdrconsole == 0 && !model::IsK3DualOrK4(g_k2) &&
                       !IsPowerSdrGroup() && !yaesu::IsFt2000OrLater(g_yaesu) &&
                       g_kenwood70 != kenwood70::kTs990S && g_kx3test == 0 && g_kx == kx::kK3;
    choice.arrangement = plain ? 0 : 1;
    if (IsPowerSdrGroup() && g_slicemode == slicemode::kConsoleRx2) {
        choice.hasCaption = true;
        choice.caption = "RX2";
    }
    return choice;
}

void CMainWin::ApplyLoadedSettings() {
    CSwlPanel* panel = g_swlpanel;

    const PanelArrangementChoice choice = ChoosePanelArrangement();
    panel->CreateModelControls(choice.arrangement);
    if (choice.hasCaption) {
        if (CWnd* item = g_dialogbar.GetDlgItem(kReceiverCaptionItem)) item->SetWindowText(choice.caption);
    }

    // The keyer-speed slider is built with the model's controls, after the load read "KEYER KS": it shows
    // the loaded speed, so that the exit save (which reads the slider) keeps it.
    panel->ShowKeyerSpeed();

    if (g_mode == '4') panel->ShowSQ();

    if (IsK3Group()) {
        panel->ShowNbLevel();
        panel->ShowIfNbLevel();
    } else {
        SetSlider(IDC_NB_SLIDER, g_noisesetting);
        panel->ShowNbLevel();
    }

    SetSlider(IDC_SQUELCH_SLIDER, panel->SqlSetting());
    if (g_pccw) {
        if (CStatic* label = panel->SquelchLabel())
            // A hand-edited setting at the edge of the int range must not overflow the label's value.
            label->SetWindowText(strprintf("%lld", static_cast<long long>(panel->SqlSetting()) - 140));
    }

    panel->SetVolumeSlider(g_volume);

    if (g_transops) g_transops->SetSemiBreakInCheck(g_rx331semibreakin);

    SetSlider(IDC_RFGAIN_SLIDER, 127 - g_rfgain);
    panel->SetRfGainValue(g_rfgain);
    if (g_rx2type == rx2type::kSecondTalvane) {
        SetSlider(IDC_VOLUMEB_SLIDER, g_volumeb);
    } else if (g_rx2rx340) {
        SetSlider(IDC_VOLUMEB_SLIDER, (126 - g_rfgainb) / 2);
        panel->SetRfGainBValue(g_rfgainb);
    }
    if (g_k2 == model::kK3DualOrK4 || slicemode::IsNetwork(g_slicemode)) {
        SetSlider(IDC_RFGAINB_SLIDER, 127 - g_rfgainb);
        panel->SetRfGainBValue(g_rfgainb);
    }

    if (g_sqlstatus) PressButton(IDC_SQL);
    if (g_ritstatus) {
        PressButton(IDC_RIT);
        panel->ShowRitXit();
    }
    if (pbtactive) {
        PressButton(IDC_PBT);
        panel->ShowPbt();
    }

    panel->UpdatePanel(radio_freq, g_mode, g_step, g_rxfilter, OPP_radio_freq, g_modeb);

    ReloadMemoryFile();
    g_stationwnd.FillList();
    LoadBands();

    if (g_trxpan) CreatePanKey();

    WriteTrace("rx300 2");
    InitTxOps();
    WriteTrace("rx300 3");
}

// The loaded settings shown on the front panel and the settings window while the load chain reads them.
namespace {
constexpr int kNotchWidthSlider = 1521;
constexpr int kSemiButton = 5192;
constexpr int kPollButton = 560;
constexpr int kRipOkButton = 2615;

CSwlPanel* Panel() { return g_swlpanel; }

void LightButton(int id) {
    if (g_swlpanel) g_swlpanel->ShowButtonState(id, 1);
}

// A panel slider takes the value and its handler runs as if the operator had moved it.
void MovePanelSlider(int id, int value) {
    if (CSwlPanel* panel = Panel()) panel->MoveSlider(id, value);
}

}  // namespace

void ShowVfoBOnPanel() {
    if (CSwlPanel* panel = Panel()) {
        panel->SetVfoBValue(OPP_radio_freq);
        panel->SetBfoValue(g_bfo);
    }
}

void ShowNotchWidthOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->SetNotchWidthValue(g_notchwidth);
}

void SetNotchWidthSlider() {
    if (CSwlPanel* panel = Panel()) panel->ShowSliderPos(kNotchWidthSlider, g_notchwidth);
}

void RunNotchWidthHandler() {
    if (CSwlPanel* panel = Panel()) panel->MoveSlider(kNotchWidthSlider, g_notchwidth);
}

void UpdateNbButtonOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->UpdateNbButton();
}

void ShowModeBOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->SetModeBValue(g_modeb);
}

void LightMicSourceButton() { LightButton(IDC_METER_SELECT); }

void ShowReceiveFilterOnPanel() {
    CSwlPanel* panel = Panel();
    if (!panel) return;
    // The filter the update shows; the update itself sets the panel's filter when it runs.
    g_panelfilter = g_rxfilter;
    panel->SetFilterValue(g_rxfilter);
    if (panel->GetSafeHwnd()) panel->PostMessage(WM_COMMAND, ID_FILTER_UPDATE, 0);
}

void ShowStepOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->SetStep(g_step);
}

void ShowAgcOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->setagcmode(g_agcmode);
}

void LightVolumeLink() {
    if (CSwlPanel* panel = Panel()) panel->ShowVolumeLinkState(1);
}

void ShowCallsignOnPanel() {
    if (CSwlPanel* panel = Panel()) panel->ShowCallLabel(g_callsign);
}

void ApplyMeterPref() {
    // 1 SWR (433), 2 REF (432), 3 FWD (431).
    if (CSwlPanel* panel = Panel(); panel && g_meterpref >= 1 && g_meterpref <= 3)
        panel->OnCommand(434 - g_meterpref, 0);
}

void LightPollingButton() { LightButton(kPollButton); }

void LightRipOkButton() { LightButton(kRipOkButton); }

void ShowKwMeterCaption() {
    if (!g_swlpanel || (g_kwmetersetting != 1 && g_kwmetersetting != 2)) return;
    if (g_k4)
        g_swlpanel->ShowButtonCaption(IDC_METER_SELECT, g_kwmetersetting == 1 ? "SwrM" : "PowM");
    else
        g_swlpanel->ShowButtonCaption(IDC_METER_SELECT, g_kwmetersetting == 1 ? "SWRMtr" : "POWMtr");
}

// The twelve preset buttons take their filters; with four numbered filters (K2, FT-450) the unused
// buttons are hidden, the Kachina keeps nine.
void ShowFilterPresets() {
    CSwlPanel* panel = Panel();
    if (!panel) return;
    for (int i = 0; i < 12; ++i) panel->ShowFilterPresetCaption(i + 1, g_filterpreset[i]);
    if (g_k2fourfilters || g_yaesu == yaesu::kFt450) {
        auto hide = [&](int n) { panel->HideFilterPreset(n); };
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
    panel->SetRitValue(g_ritfreq);
    panel->SetRitOnValue(g_ritstatus);
    panel->SetXitValue(g_xitfreq);
    panel->SetXitOnValue(0);
    panel->SetPbtValue(g_pbtfreqsetting);
    panel->SetPbtOnValue(pbtactive);
    panel->SetSqlSettingValue(g_sqlsetting);
    panel->SetSqlOnValue(g_sqlstatus);
    panel->SetSqlLevelValue(g_sqllevel);
    if (g_semistate) {
        if (g_swlpanel) g_swlpanel->ShowButtonCaption(kSemiButton, "SEMI");
    }
}

void ApplyAttenuator() {
    CSwlPanel* panel = Panel();
    if (!panel) return;
    if (slicemode::IsNetwork(g_slicemode)) {
        panel->ShowPreampAttn();
    } else if (rx331dir || g_k2 || g_omni7 || g_omni7fp) {
        panel->SetAttnValue(g_attnsetting);
        panel->ShowPreampAttn();
    } else if (g_attnsetting) {
        panel->OnPreampAttn();  // one press of the preamplifier/attenuator button
    }
}

void ApplyKeyerSettings() {
    if (CSwlPanel* panel = Panel()) {
        panel->ShowKeyerSpeedSlider(g_keyerspeed);
        panel->SetMonitorValue(g_monitorstate ? 1 : 0);
        panel->ShowMonitorButtonState(panel->Monitor());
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
