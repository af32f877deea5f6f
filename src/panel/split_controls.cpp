// How the two VFOs relate: split, the FM repeater offset, A = B, the exchange (button, "REV" held,
// control-surface actions), dual watch and diversity, and the K3 receive-antenna selectors.
#include <cmath>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "memories/sweep.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// A step below 1000 is written whole, one from 1000 up is divided by 1000 and given one decimal:
// 500 reads "500" and 5000 reads "5.0". Without the label nothing happens.
void CSwlPanel::ShowStepB() {
    if (CStatic* label = m_StepBLabel)
        label->SetWindowText(g_stepb < 1000 ? strprintf("%3.0f", g_stepb)
                                            : strprintf("%2.1f", g_stepb / 1000));
}

void CSwlPanel::ToggleSplit() {
    if (ChangesBlocked()) return;
    CBiStateButton* button = m_SplitButton;
    // With automatic transmit selection on a network radio, split is forced off whatever it was,
    // and the saved slice value is left alone.
    if (slicemode::IsNetwork(g_slicemode) && g_flexautotx) {
        if (button) button->SetState(0);
        m_split = 0;
        g_vfobpowerforced = 0;
    } else if (m_split) {
        WriteTrace("swl turn off split");
        if (button) button->SetState(0);
        m_split = 0;
        g_vfobpowerforced = 0;
        // Puts back the value that the turn-on branch below set aside, so the two branches must
        // stay a pair.
        g_newslicetoa = g_newslicesaved;
    } else if (FreqToBandMeters(m_vfob) == FreqToBandMeters(m_vfoa) || g_crossband == 1) {
        WriteTrace("swl turn on split");
        if (rx2status) OnPanelCommand(2647);
        if (button) button->SetState(1);
        m_split = 1;
        g_newslicesaved = g_newslicetoa;
        g_newslicetoa = 0;
    }
    SendToMain(ID_ADJUST_POWER);
}

void CSwlPanel::OnSplitButton() {
    if (g_radioswapped) return;
    ToggleSplit();
    Setfocustoparent();
    TracePanelEvent(168);
    NotifyPanelChanged();
}

void CSwlPanel::OnRepeaterOffset() {
    if (m_mode != MODE_FM) return;
    const double f = m_vfoa;
    double offsetKhz;
    // The upper limits are exclusive, so 147.000 takes the +600 row and not the -600 one. Example:
    // 146.940 gives -600 kHz, and VFO B becomes 146.340. A frequency outside these ranges changes
    // nothing.
    if (f >= 29.599 && f < 29.7)
        offsetKhz = -100;
    else if (f >= 52.99 && f < 54)
        offsetKhz = -1000;
    else if (f >= 144.9 && f < 147)
        offsetKhz = -600;
    else if (f >= 147 && f < 148)
        offsetKhz = 600;
    else if (f >= 51.8 && f < 51.999)
        offsetKhz = -600;
    else
        return;
    m_modeb = m_mode;
    m_vfob = m_vfoa + offsetKhz / 1000;
    // VFO B's filter is held as the low byte of VFO A's filter value; OnAEqualsB and swapab mask
    // it in the same way.
    g_rxfilterb = m_filter & 0xff;
    g_agcmodeb = static_cast<char>(m_agc);
    ShowFilterBLabel();
    if (CStatic* label = m_ModeBLabel) label->SetWindowText(ModeCode(m_modeb));
    SetFrequency2(m_vfob);
    // VFO B has to be set before this, because ToggleSplit compares the bands of the two VFOs.
    // With split already on, the call is left out, since it would turn split off.
    if (!m_split) OnSplitButton();
    TracePanelEvent(171);
    NotifyPanelChanged();
}

// A band sweep on VFO B keeps its own copy of VFO B, which follows a new VFO B.
static void FollowSweepCopy(CSwlPanel* p) {
    if (g_sweep_receiver != 2) return;
    g_sweep_saved.freq = p->m_vfob;
    g_sweep_saved.mode = p->m_modeb;
    g_sweep_saved.filter = g_rxfilterb;
}

void CSwlPanel::OnAEqualsB() {
    if (ChangesBlocked()) return;
    g_bandchanged = 1;
    m_vfob = m_vfoa;
    m_modeb = m_mode;
    g_rxfilterb = m_filter & 0xff;
    g_agcmodeb = static_cast<char>(m_agc);
    ShowFilterBLabel();
    if (CStatic* label = m_ModeBLabel) label->SetWindowText(ModeCode(m_modeb));
    SetFrequency2(m_vfob);
    SetFrequency(m_vfoa);
    SetFrequencyAndScale(m_vfoa);
    // A nonzero g_vfobstep is a fixed step for VFO B and wins over the copy of VFO A's step.
    g_stepb = g_vfobstep != 0 ? g_vfobstep : g_step;
    ShowStepB();
    FollowSweepCopy(this);
    Setfocustoparent();
    TracePanelEvent(136);
    NotifyPanelChanged();
    SendToMain(ID_DUAL_CHANGE);
}

void CSwlPanel::swapab() {
    if (ChangesBlocked()) return;
    g_bandchanged = 1;
    std::swap(m_vfoa, m_vfob);
    std::swap(m_mode, m_modeb);
    // With no fixed step for VFO B the two steps change places. With one, VFO A keeps its step and
    // VFO B takes the fixed one: steps 10 and 500 with g_vfobstep 100 end as 10 and 100.
    const double oldStepB = g_stepb;
    g_stepb = g_step;
    if (g_vfobstep == 0)
        g_step = oldStepB;
    else
        g_stepb = g_vfobstep;
    SetStep(g_step);
    ShowStepB();
    const int agc = m_agc;
    m_agc = static_cast<unsigned char>(g_agcmodeb);
    g_agcmodeb = static_cast<char>(agc);
    bool toggleLock = false;
    // g_oppvf holds the knob state that belongs to the other VFO. If it differs from the present
    // one, OnLock is called further down; either way the present state is stored for the next
    // exchange. Active (1) against a stored 0 calls OnLock and stores 1.
    if (!g_swaplockhold) {
        const int knobUnlocked = m_Knob.IsActive() ? 1 : 0;
        toggleLock = knobUnlocked != g_oppvf;
        g_oppvf = knobUnlocked;
    }
    // Both filters are read before either is written, as SetFilterIndex works on VFO A's filter
    // and g_rxfilterb is overwritten first.
    const int filter = m_filter;
    const int filterB = g_rxfilterb;
    g_rxfilterb = filter & 0xff;
    SetFilterIndex(filterB);
    HighlightFilterPreset(m_filter);
    ShowModeALabel();
    if (CStatic* label = m_ModeBLabel) label->SetWindowText(ModeCode(m_modeb));
    ShowModeButtons();
    SetFrequency2(m_vfob);
    SetFrequency(m_vfoa);
    ShowFilterBLabel();
    setagcmode(m_agc);
    SetFrequencyAndScale(m_vfoa);
    if (toggleLock) OnLock();
    FollowSweepCopy(this);
    WriteTrace("swapab");
    TracePanelEvent(5);
    TracePanelEvent(139);
    Setfocustoparent();
    NotifyPanelChanged();
    SendToMain(ID_DUAL_CHANGE);
}

// Press and release run the same exchange, so the second undoes the first. g_revheld is set after
// the first exchange and cleared before the second, so it is 0 while either of them runs.
void CSwlPanel::OnRev(bool pressed) {
    if (pressed) {
        TracePanelEvent(3);
        swapab();
        g_revheld = 1;
    } else {
        g_revheld = 0;
        TracePanelEvent(4);
        swapab();
    }
}

void CSwlPanel::OnDualWatch() {
    // Diversity ends whichever way dual watch goes, so OnDiversity must set its flag after calling
    // this method.
    g_diversity = 0;
    if (CStatic* label = m_DualLabel) label->SetWindowText("");
    CBiStateButton* button = m_DualButton;
    if (m_dual) {
        if (button) button->SetState(0);
        m_dual = 0;
        g_dual = 0;
        // A dual-with-mute request still waiting would otherwise turn the second receiver's mute
        // instead of taking it off VFO B.
        g_dualmute = 0;
    } else {
        // Compared in whole hertz: the difference of two MHz values 15 kHz apart is not exactly 0.015.
        if (g_kx && std::llround(std::fabs(m_vfoa - m_vfob) * 1e6) > 15000) {
            MessageBox("VFO B is not within 15 khz of VFO A", "No Dual Watch", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (g_sweepsecond || (rx331dir && g_sweep_receiver) || g_radioswapped) return;
        m_dual = 1;
        g_dual = 1;
        if (button) button->SetState(1);
    }
    SendToMain(ID_DUAL_CHANGE);
}

void CSwlPanel::OnDiversity() {
    if (m_dual && g_k2 == model::kK3DualOrK4) return;
    if (IsPowerSdrGroup() &&
        !(g_slicemode == slicemode::kConsoleRx2 || g_panlinkrx2 || !g_rx320transferfile.empty()))
        return;
    // Dual watch comes first because OnDualWatch clears both the diversity flag and the "DIV" text
    // that are set next.
    if (!m_dual) OnDualWatch();
    g_diversity = 1;
    if (CStatic* label = m_DualLabel) label->SetWindowText("DIV");
    if (g_k2 != model::kK3DualOrK4) OnAEqualsB();
    if (g_hermes) SendToMain(ID_DIVERSITY);
}

void CSwlPanel::OnABAnt() {
    m_bant = m_bant ? 0 : 1;
    if (CBiStateButton* b = m_AAntButton) b->SetWindowText(m_bant ? "B Ant" : "A Ant");
    TracePanelEvent(74);
    NotifyPanelChanged();
    Setfocustoparent();
}

// Sets the same state as OnABAnt but sends no change notice; without withLabel the caption stays
// as it was.
void CSwlPanel::SetBandRange(int on, bool withLabel) {
    m_bant = on ? 1 : 0;
    if (!withLabel) return;
    if (CBiStateButton* b = m_AAntButton) b->SetWindowText(m_bant ? "B Ant" : "A Ant");
}

void CSwlPanel::OnSMain() {
    m_smain = m_smain ? 0 : 1;
    if (CBiStateButton* b = m_SMainButton) b->SetWindowText(m_smain ? "S Aux" : "S Main");
    TracePanelEvent(75);
    // Set before the notice, because NotifyPanelChanged uses SendMessage and the receiver runs
    // before that call returns.
    g_smainchanged = 1;
    NotifyPanelChanged();
    Setfocustoparent();
}
