// RIT, XIT, PBT (and the notch that shares its scale on some radios), squelch, lock, the knob's
// auxiliary functions, and the AGC buttons of both receivers.
#include <cmath>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// lo must not exceed hi, so the limits KnobStep negates have to be zero or positive. Clamp(12000,
// -9999, 9999) gives 9999.
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Radios whose manual notch shares the PBT drag scale.
bool NotchOnPbtScale() { return rx331dir || g_omni7 || g_yaesu || g_xk2000 || g_kachina; }

struct AgcButton {
    int id;
    int trace;
};

}  // namespace

void CSwlPanel::OnRit() {
    ToggleRit();
    TracePanelEvent(140);
    NotifyPanelChanged();
    ShowRitXit();
}

void CSwlPanel::OnXit() {
    ToggleXit();
    TracePanelEvent(143);
    NotifyPanelChanged();
    ShowRitXit();
}

void CSwlPanel::OnSql() {
    m_sqlon = m_sqlon ? 0 : 1;
    if (CBiStateButton* b = m_SqlButton) b->SetState(m_sqlon);
    Setfocustoparent();
}

void CSwlPanel::OnLock() {
    int lock;
    // The knob's own active state decides: an active knob is stopped and lock becomes 1. The
    // button, g_freqlock and g_flexlock all follow from that one result, so they agree with the
    // knob.
    if (m_Knob.IsActive()) {
        m_Knob.SetActive(0);
        lock = 1;
    } else {
        m_Knob.SetActive(1);
        lock = 0;
    }
    if (CBiStateButton* b = m_LockButton) b->SetState(lock);
    g_freqlock = lock;
    if (slicemode::IsNetwork(g_slicemode)) {
        g_flexlock = lock;
        SendToMain(5154);
    }
    Setfocustoparent();
}

void CSwlPanel::OnPbt() {
    CBiStateButton* button = m_PbtButton;
    // Hands the shared drag scale to the notch (1) or the PBT (0). Flag, step, value and letter
    // change together because each quantity has its own scale.
    auto showOnScale = [this](int notch) {
        g_notchmode = notch;
        if (m_PbtDrag.GetSafeHwnd()) {
            m_PbtDrag.SetStep(notch ? g_notchscale : g_pbtscale);
            m_PbtDrag.SetValue(notch ? g_notchfreq : m_pbt);
        }
        if (m_NotchLabel && m_NotchLabel->GetSafeHwnd()) m_NotchLabel->SetWindowText(notch ? "N" : "P");
    };
    // Where the scale is shared, a press has three outcomes. PBT off: it goes on and takes the
    // scale. PBT on but the scale showing the notch: the PBT gets the scale back and stays on. PBT
    // on and shown: it goes off, and the notch takes the scale if m_notch is 1.
    if (NotchOnPbtScale()) {
        if (m_pbton != 1) {
            showOnScale(0);
            if (button) button->SetState(1);
            m_pbton = 1;
        } else if (g_notchmode) {
            showOnScale(0);
        } else {
            m_pbton = 0;
            TracePanelEvent(9);
            if (button) button->SetState(0);
            if (m_notch == 1) showOnScale(1);
        }
    } else {
        m_pbton = m_pbton ? 0 : 1;
        if (m_pbton == 0) TracePanelEvent(8);
        if (button) button->SetState(m_pbton);
    }
    ShowPbt();
    TracePanelEvent(144);
    NotifyPanelChanged();
    Setfocustoparent();
}

// Works once per raised flag: it needs g_pbtreset nonzero and clears it at the end, so further
// mode changes leave the PBT alone until the flag is raised again. OnUsbPreset lowers the flag to
// skip the reset.
void CSwlPanel::ResetPbt() {
    if (!g_pbtreset) return;
    m_pbt = 0;
    if (m_PbtDrag.GetSafeHwnd()) m_PbtDrag.SetValue(0);
    g_notchmode = 0;
    m_pbton = 0;
    TracePanelEvent(6);
    if (CBiStateButton* b = m_PbtButton) b->SetState(0);
    ShowPbt();
    g_pbtreset = 0;
}

namespace {
// Lets the PBT move by half the width of the chosen filter to each side: width 2400 gives a limit
// of 1200. An index outside the table leaves the old limit.
void XkPbtLimit() {
    if (g_xk2000 && g_rxfilter >= 0 && g_rxfilter < kFilterTableRows)
        g_pbtlimit = g_filtertable[g_rxfilter].width / 2;
}
}  // namespace

// One knob step of the quantity g_knobfn names; up is the direction of the turn for the codes that
// take their sign from it.
static void KnobStep(CSwlPanel* p, bool up) {
    // Converting a double that doesn't fit an int is undefined in C++, so too large a step becomes
    // 0. So does NaN, which fails the comparison.
    const int step = std::fabs(g_step) < 2147483647.0 ? static_cast<int>(g_step) : 0;
    switch (g_knobfn) {
        case 2:
            XkPbtLimit();
            // An absolute knob gives a position with 64 as its centre, read on the up path alone.
            // With a limit of 1280, position 96 gives (96 - 64) * 20 = 640. Without it each call
            // moves the PBT by 10.
            if (up && g_knobabs)
                p->m_pbt = (g_knobabspos - 64) * (g_pbtlimit / 64);
            else
                p->m_pbt += up ? 10 : -10;
            p->m_pbt = Clamp(p->m_pbt, -g_pbtlimit, g_pbtlimit);
            if (p->m_FilterControl.GetSafeHwnd()) p->m_FilterControl.SetShift(p->m_pbt);
            p->ShowPbt();
            break;
        case 16:
            // Does nothing while the shared scale shows the PBT. Position 0 of an absolute knob
            // gives -64 * 62 = -3968 on g_omni7, inside the limit of 4000, and -1984 on the
            // others, inside 2000.
            if (g_notchmode) {
                const int limit = g_omni7 ? 4000 : 2000;
                if (up && g_knobabs)
                    g_notchfreq = (g_knobabspos - 64) * (g_omni7 ? 62 : 31);
                else
                    g_notchfreq += up ? 10 : -10;
                g_notchfreq = Clamp(g_notchfreq, -limit, limit);
                if (p->m_PbtDrag.GetSafeHwnd()) p->m_PbtDrag.SetValue(g_notchfreq);
                p->ShowPbt();
            }
            break;
        case 3: {
            // Steps of 100 and up move the RIT by a tenth: 1000 gives 100. With g_knobmulti the
            // sign and count come from g_knobsteps, without it the sign comes from up.
            if (step > 99) {
                p->m_rit += g_knobmulti ? (step / 10) * g_knobsteps : (up ? step / 10 : -(step / 10));
            } else {
                // g_knobsteps carries the direction here: step 50 with g_knobdiv 5 and g_knobsteps
                // -2 gives -20. The lower bound of 1 prevents a division by zero. The divisor
                // serves one call and then returns to 1.
                const int div = g_knobdiv >= 1 ? g_knobdiv : 1;
                p->m_rit += (step / div) * g_knobsteps;
                g_knobdiv = 1;
            }
            p->m_rit = Clamp(p->m_rit, -9999, 9999);
            if (p->m_RitXitDrag.GetSafeHwnd()) p->m_RitXitDrag.SetValue(p->m_rit);
            p->ShowRitXit();
            break;
        }
        case 4:
            // Downward the sign comes from g_knobsteps, so it must be negative before the call;
            // OnWidgetMessage sets it to -1. Upward it counts only under g_knobtimer.
            if (up)
                p->m_rit += g_knobtimer ? step * g_knobsteps : step;
            else
                p->m_rit += step * g_knobsteps;
            p->m_rit = Clamp(p->m_rit, -9999, 9999);
            if (p->m_RitXitDrag.GetSafeHwnd()) p->m_RitXitDrag.SetValue(p->m_rit);
            p->ShowRitXit();
            break;
        default:
            break;
    }
}

void CSwlPanel::KnobFunctionUp() {
    KnobStep(this, true);
    if (!g_knobtimer) {
        TracePanelEvent(145);
        NotifyPanelChanged();
    }
}

void CSwlPanel::KnobFunctionDown() {
    KnobStep(this, false);
    if (!g_knobtimer) {
        TracePanelEvent(146);
        NotifyPanelChanged();
    }
}

// ---- AGC ----

namespace {
// '0' and '4' both belong to the Off button, since radios differ in which one they store. A result
// of 0 means no button, and setagcmode then lights none.
int AgcButtonOf(int agc) {
    switch (agc) {
        case '3':
            return 40034;
        case '2':
            return 40035;
        case '1':
            return 40036;
        case '0':
        case '4':
            return 40037;
        case '5':
            return 40038;
        case '6':
            return 40039;
        default:
            return 0;
    }
}

// The families whose "Off" stores '0' rather than '4'.
bool OffIsZero() {
    return g_omni7 || g_omni7fp || g_yaesu != yaesu::kNone || g_kenwood70 == kenwood70::kTs990S ||
           g_kenwood70 == kenwood70::kTs890S || slicemode::IsNetwork(g_slicemode) || IsTs480Group() ||
           IsYaesuGroup();
}
}  // namespace

// Stores and shows the AGC but notifies nobody. m_agc can differ from the argument, and the lamp
// follows m_agc. Network radios turn '4' into '0'. With g_expert '3' is stored as '0' and '2' as
// '3'; for the models picked out by the second branch just '2' becomes '3'.
void CSwlPanel::setagcmode(int agc) {
    int c = agc;
    if (slicemode::IsNetwork(g_slicemode) && c == '4') c = '0';
    m_agc = c;
    for (CBiStateButton* b : m_AgcButtons)
        if (b) b->SetState(0);
    if (g_expert) {
        WriteTrace(strprintf("swl setagcmode before %x", agc));
        if (c == '3')
            m_agc = '0';
        else if (c == '2')
            m_agc = '3';
        WriteTrace(strprintf("swl setagcmode after %x", agc));
    } else if (model::IsSemicolonButK2(g_k2) && !IsK3Group() && g_k2 != model::kTs870S &&
               !IsPowerSdrGroup() && g_k2 != model::kTs2000 && g_yaesu == yaesu::kNone) {
        if (c == '2') m_agc = '3';
    }
    if (const int id = AgcButtonOf(m_agc))
        if (CBiStateButton* b = Button(id)) b->SetState(1);
}

void CSwlPanel::OnAgcButton(int id) {
    if (ChangesBlocked()) return;
    int agc = 0, trace = 0;
    switch (id) {
        case 40034:
            agc = '3', trace = 147;
            break;
        case 40037:
            agc = OffIsZero() ? '0' : '4', trace = 148;
            break;
        case 40038:
            agc = '5', trace = 149;
            break;
        case 40039:
            agc = '6', trace = 150;
            break;
        case 40036:
            agc = '1', trace = 151;
            break;
        case 40035:
            agc = '2', trace = 152;
            break;
        default:
            return;
    }
    m_agc = agc;
    // Lights by button id, not by the stored character, so Off lights whether '0' or '4' was
    // stored.
    for (int b = 40034; b <= 40039; ++b)
        if (CBiStateButton* button = Button(b)) button->SetState(b == id ? 1 : 0);
    TracePanelEvent(trace);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::SetAgcB(char agc) {
    if (ChangesBlocked()) return;
    // The characters are in order, so agc >= '4' catches '4', '5' and '6' at once: with g_omni7
    // set, OnAgcBCust stores '0' while OnAgcBMed still stores '2'.
    const bool zero = g_yaesu != yaesu::kNone || g_omni7 || g_omni7fp || g_kenwood70 == kenwood70::kTs990S ||
                      slicemode::IsNetwork(g_slicemode) || IsTs480Group() || IsYaesuGroup();
    // Radios without the off, custom and fixed settings of VFO B take them all as off.
    g_agcmodeb = (zero && agc >= '4') ? '0' : agc;
    if (g_dual || rx2status) SendToMain(ID_DUAL_CHANGE);
}

void CSwlPanel::OnAgcBFast() { SetAgcB('3'); }
void CSwlPanel::OnAgcBMed() { SetAgcB('2'); }
void CSwlPanel::OnAgcBSlow() { SetAgcB('1'); }
void CSwlPanel::OnAgcBOff() { SetAgcB('4'); }
void CSwlPanel::OnAgcBCust() { SetAgcB('5'); }
void CSwlPanel::OnAgcBFixed() { SetAgcB('6'); }

void CSwlPanel::ShowAgcLevel(int vfo, int level, int rfgain) {
    const bool b = vfo == 1;
    if (CStatic* label = b ? m_SliderLabels[kRfGainBValue] : m_SliderLabels[kRfGainValue])
        label->SetWindowText(strprintf("%d", level));
    ShowRfGain(vfo, rfgain);
}

void CSwlPanel::ShowRfGain(int vfo, int rfgain) {
    const bool b = vfo == 1;
    (b ? m_rfgainb : m_rfgain) = rfgain;
    // The slider runs opposite to the gain: gain 127 sits at position 0 and gain 0 at position
    // 127.
    if (CSlider* slider = (b ? m_RfGainBSlider : m_RfGainSlider)) slider->SetPos(127 - rfgain);
}

void CSwlPanel::ShowAgcBCaption(const std::string& caption) {
    if (CStatic* label = m_AgcBLabel) label->SetWindowText(caption);
}

void CSwlPanel::HideAgcGainControls() {
    Hide({m_SliderLabels[kRfGainCaption], m_SliderLabels[kRfGainValue], m_RfGainSlider,
          m_SliderLabels[kRfGainBCaption], m_SliderLabels[kRfGainBValue], m_RfGainBSlider});
}
