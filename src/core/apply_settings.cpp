// Putting the loaded settings into the windows, once at start.
#include "core/apply_settings.h"

#include "core/creation_settings.h"
#include "core/data_files.h"
#include "core/loaded_settings.h"
#include "core/main_win.h"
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

// A control the current panel does not have comes back null and is passed over, so callers can
// name a slider without first checking the model.
void SetSlider(int id, int value) {
    if (CSlider* slider = g_swlpanel->Slider(id)) slider->SetPos(value);
}

void PressButton(int id) {
    if (CBiStateButton* button = g_swlpanel->Button(id)) button->SetState(1);
}

}  // namespace

// The first match wins: rx331dir, then the second receiver's type, then the Ten-Tec code, then
// g_rx320, and last the general case. Reordering the tests changes the result when several
// settings are on at once. A choice without hasCaption leaves the caption item's text as it is.
PanelArrangementChoice ChoosePanelArrangement() {
    const bool transferFile = !g_rx320transferfile.empty();
    const int single = transferFile ? 1 : 0;
    if (rx331dir) {
        // Arrangement 3 needs both a transfer file and g_rx340only; with just one of them, or
        // neither, the result is 2.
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
    // Arrangement 0 needs every one of these conditions; a single miss, such as a transfer file
    // being set, gives 1.
    const bool plain = !transferFile && g_sdrconsole == 0 && g_k2 <= model::kK3 && !IsPowerSdrGroup() &&
                       g_yaesu < yaesu::kFt2000 && g_kenwood70 != kenwood70::kTs990S && g_kx3test == 0 &&
                       g_kx == kx::kK3;
    choice.arrangement = plain ? 0 : 1;
    if (IsPowerSdrGroup() && g_slicemode == slicemode::kConsoleRx2) {
        choice.hasCaption = true;
        choice.caption = "RX2";
    }
    return choice;
}

// g_swlpanel must already exist, as it is used here without a null check. CreateModelControls
// comes before the sliders and buttons are set, because a setting for a control not yet built
// would be silently dropped.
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

    SetSlider(IDC_SQUELCH_SLIDER, panel->m_sqlsetting);
    if (g_pccw) {
        if (CStatic* label = panel->SquelchLabel())
            // A hand-edited setting at the edge of the int range must not overflow the label's value.
            label->SetWindowText(strprintf("%lld", static_cast<long long>(panel->m_sqlsetting) - 140));
    }

    panel->SetVolumeSlider(g_volume);

    if (g_transops) g_transops->SetSemiBreakInCheck(g_rx331semibreakin);

    // The slider runs opposite to the gain: a gain of 127 puts it at 0, and a gain of 27 at 100.
    SetSlider(IDC_RFGAIN_SLIDER, 127 - g_rfgain);
    panel->m_rfgain = g_rfgain;
    if (g_rx2type == rx2type::kSecondTalvane) {
        SetSlider(IDC_VOLUMEB_SLIDER, g_volumeb);
    } else if (g_rx2rx340) {
        // Here the volume B slider carries the second gain at half scale, reversed: 126 gives 0
        // and 0 gives 63. The integer division loses odd steps (25 and 26 both give 50), so the
        // exact gain is stored in m_rfgainb rather than worked back from the slider.
        SetSlider(IDC_VOLUMEB_SLIDER, (126 - g_rfgainb) / 2);
        panel->m_rfgainb = g_rfgainb;
    }
    // This test stands apart from the chain above, so both the volume B and the RF gain B slider
    // can be set in one run.
    if (g_k2 == model::kK3DualOrK4 || g_slicemode > slicemode::kConsoleRx2) {
        SetSlider(IDC_RFGAINB_SLIDER, 127 - g_rfgainb);
        panel->m_rfgainb = g_rfgainb;
    }

    // PressButton can only switch a button on, so a setting that is off leaves its button in the
    // state it was created with.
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
