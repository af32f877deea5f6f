// The receiver-conditioning controls: the per-family preamplifier/attenuator steps, noise reduction,
// notch and auto notch, the squelch/noise-blanker view, and the indicators that speak each family's
// captions (preamp, attenuator, notch, cut tables, blanker levels, DSP buttons).

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Turns presses on the preamp, attenuator, noise and notch buttons into a new state for the active
// radio family, and paints captions, lamps and sliders from that state. The press handlers usually
// step a state variable, call the matching Show method and then report the change. Global family
// flags are tested in a fixed order and the first match decides, so a handler and its Show method
// must agree on what each number means. The cut methods turn a table index into the figure on a
// label, and an index outside its table is traced and not shown.
bool IsFlex6000() { return IsSliceRadio(); }
// The firmware version the network radio announced (2.0.19 is 2019).
int RadioVersion() { return g_netradioversion; }
bool Sideband(char m) { return m == MODE_USB || m == MODE_LSB; }

// Cut tables (Hz, index from 0).
const int kLoSsb[] = {0, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
// From index 2 upward the value is (index - 1) * 100, so index 11 gives 1000 and the last, 21,
// gives 2000.
const int kLoSsb890[] = {0,    50,   100,  200,  300,  400,  500,  600,  700,  800,  900,
                         1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};
const int kHiSsb[] = {1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 2800, 3000, 3400, 4000, 5000};
// Rises by 100 from 600 to 3000 at index 24, then jumps to 3400, 4000 and 5000.
const int kHiSsb890[] = {600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900,
                         2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900, 3000, 3400, 4000, 5000};
const int kLoAm[] = {0, 100, 200, 500};
const int kLoAm890[] = {0, 100, 200, 300};
const int kHiAm[] = {2500, 3000, 4000, 5000};
const int kHiAm890[] = {2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900};
// Runs downward, unlike the other high cut tables: a larger index means a lower cut.
const int kHi870Ssb[] = {6000, 4600, 3400, 3000, 2800, 2600, 2400, 2200, 2000, 1800, 1600, 1400};
const int kHi870Am[] = {7000, 6000, 5000, 4000, 3000, 2500};
// This table and the next hold tens of Hz, which ShowLoCut multiplies by 10 for the label.
const int kLo870Ssb[] = {0, 5, 10, 20, 30, 40, 50, 60, 80, 100};
const int kLo870Am[] = {0, 10, 20, 50, 100};

// Borrows a static array and carries its length, so that tables of different sizes can pass
// through the same bounds check. It owns nothing.
struct Table {
    const int* values;
    int count;
};
// Taking the array by reference lets the compiler deduce N, so the count follows the table when
// entries are added or removed.
template <int N>
Table T(const int (&v)[N]) {
    return {v, N};
}

// The entry of a cut table; false (with a trace) for an index outside it.
bool Entry(const Table& t, int index, int& value) {
    // Negative indexes are refused as well as large ones. On refusal value is left untouched, so a
    // caller must test the result before using it.
    if (index < 0 || index >= t.count) {
        WriteTrace(strprintf("cut index %d refused, outside its table of %d", index, t.count));
        return false;
    }
    value = t.values[index];
    return true;
}

// Compares the raw mode character and accepts the digits 1 to 9 except 3 and 6. ShowLoCut and
// ShowHiCut ask this before they test for AM, so a mode accepted here takes the sideband tables.
bool SsbOrData(char m) {
    return m == '1' || m == '2' || m == '4' || m == '5' || m == '7' || m == '8' || m == '9';
}

// While g_tuningknob is set the label keeps its old text, even though the caller has already
// stored the new index.
void SetLabel(CStatic* label, int value) {
    if (label && label->GetSafeHwnd() && !g_tuningknob) label->SetWindowText(strprintf("%d", value));
}

}  // namespace

// 1 while the notch is on for the radios whose OnAnf branch borrows the PBT drag control; the
// other branches keep their state in m_notch.
int g_anfon = 0;
int g_notchhold = 0;
// Index 0 to 3 into the TS-990S captions in ShowPreampAttnB; it is shown only when g_preampb is
// not 1.
int g_attnb = 0;
int g_preampb = 0;
int g_wnblevel = 0;
// Selects which byte of g_noisesetting ShowIfNbLevel displays on K3 group radios other than the
// K4.
int g_ifnbin = 1;

// ---- Preamplifier and attenuator ----

void CSwlPanel::OnPreampAttn() {
    // One press moves one place through a cycle of preamp and attenuator settings that depends on
    // the radio. The first matching family decides the cycle, so a new radio has to be placed
    // ahead of a wider test that would also catch it.
    if ((g_radioswapped && !g_savedomni7) || ChangesBlocked()) return;
    // These are references, so assigning to A or P below changes the panel state that
    // ShowPreampAttn reads afterwards.
    int& A = m_attn;
    int& P = m_PreAmpState;
    if (g_xk2000) {
        P = P == 0 ? 1 : 0;
    } else if ((g_k2 == model::kNone || g_k2 == model::kTs850 || g_k2 == model::kTs950) && !rx331dir &&
               !g_kachina) {
        // Counts 0, 1, 2, 3 and back to 0; a negative value also restarts at 0.
        if (g_omni7 || g_omni7fp)
            A = A >= 3 || A < 0 ? 0 : A + 1;
        else
            A = A == 1 ? 0 : 1;
    } else if (IsPowerSdrGroup()) {
        ++P;
        // The range here is 1 to 4 with no zero, because ShowPreampAttn turns anything outside it
        // into 1.
        if (g_hermes) {
            if (P > 4) P = 1;
        } else if (g_pwrsdrrx2 == 0) {
            if (P > 3) P = 0;
        } else if (g_pwrsdrrx2 == 2) {
            if (P > 2) P = 0;
        } else if (P > 1) {
            P = 0;
        }
    } else if (yaesu::IsFt950GroupOrLater(g_yaesu)) {
        // Attenuation counts down to off before the preamp starts to climb, and passing the top
        // preamp jumps to the strongest attenuation. An FT-950 with both at zero goes preamp 1, 2,
        // attenuator 3, 2, 1, then off.
        if (A != 0) {
            --A;
            P = 0;
        } else {
            ++P;
            if (!yaesu::IsFt5000OrLater(g_yaesu) && P > 2) {
                P = 0;
                // The FT-991 group, without g_ftdx10, has a single attenuator step, which
                // ShowPreampAttn labels "Attn12".
                A = (g_yaesu20 == yaesu20::kFt991Group && !g_ftdx10) ? 1 : 3;
            } else if (yaesu::IsFt5000OrLater(g_yaesu) && P > 3) {
                P = 0;
                A = 3;
            }
        }
    } else if (g_rx340 == rx340::kRx400 || g_kachina) {
        // Three places: off, attenuator, preamp, and off again.
        if (A == 0 && P == 0)
            A = 1;
        else if (A == 1 && P == 0)
            P = 1, A = 0;
        else
            A = 0, P = 0;
    } else if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) {
        // Runs the other way from the Yaesu cycle: attenuator 1, 2, 3, then preamp 1, then preamp
        // 2 on the TS-890S, then off.
        if (P == 0) {
            if (A < 3)
                ++A;
            else
                A = 0, P = 1;
        } else if (g_kenwood70 == kenwood70::kTs890S && P == 1) {
            P = 2;
        } else {
            P = 0;
        }
    } else if (g_kx || !IsK3Group()) {
        if (A != 0)
            A = 0, P = 0;
        else if (P == 0)
            P = 1;
        else
            P = 0, A = 1;
    } else if (g_k4) {
        // Ten places: off, preamp 1, preamp 2, then the attenuator from 7 down to 1 and back to
        // off.
        if (A > 0)
            --A, P = 0;
        else if (P == 0)
            P = 1;
        else if (P == 1)
            P = 2;
        else
            P = 0, A = 7;
    } else {
        // The second preamp is offered only when g_k3mainpre2 is set and m_vfoa is above 24. If
        // that stops being true while the state is 2, the next press takes the last branch and
        // moves on to the attenuator.
        const bool pre2 = g_k3mainpre2 && m_vfoa > 24;
        // A K3S counts its attenuator down 3, 2, 1, while the other radios reaching this branch
        // have one step and go straight from 1 to 0.
        const int topAttn = g_k3s ? 3 : 1;
        if (A > 0)
            A = g_k3s ? A - 1 : 0, P = 0;
        else if (P == 0)
            P = 1;
        else if (P == 1 && pre2)
            P = 2;
        else
            P = 0, A = topAttn;
    }
    // Painting comes before the notification because ShowPreampAttn can correct the state as well
    // as draw it.
    ShowPreampAttn();
    TracePanelEvent(162);
    NotifyPanelChanged();
    Setfocustoparent();
}

// Steps the Yaesu and the TS-990S/TS-890S cycles in the opposite direction to OnPreampAttn. With
// kK3DualOrK4 it steps the second receiver instead, and only while g_dual is set. For other radios
// the state stays as it is, but the button is repainted and the press reported.
void CSwlPanel::OnPreampAttnAlt() {
    TracePanelEvent(11);
    if ((g_radioswapped && !g_savedomni7) || ChangesBlocked()) return;
    int& A = m_attn;
    int& P = m_PreAmpState;
    if (g_k2 == model::kK3DualOrK4) {
        TracePanelEvent(12);
        if (g_dual) {
            TracePanelEvent(13);
            // m_attnb is an index into the label texts of ShowPreampAttnB: 0 blank, 1 preamp, 2
            // attenuator, 3 second preamp. The last is reached only with g_k3subpre2 set and
            // m_vfob above 24.
            const int limit = (g_k3subpre2 && m_vfob > 24) ? 3 : 2;
            if (++m_attnb > limit) m_attnb = 0;
            ShowPreampAttnB();
        }
    } else if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) {
        // The order matters: the TS-890S test for preamp 2 must precede the general one, which
        // leaves the preamp for attenuator 3. The TS-890S goes off, preamp 1, 2, attenuator 3, 2,
        // 1, off; the TS-990S skips preamp 2.
        if (A == 0 && P == 0)
            P = 1;
        else if (A == 0 && P == 1 && g_kenwood70 == kenwood70::kTs890S)
            P = 2;
        else if (A == 0 && P != 0)
            A = 3, P = 0;
        else if (P == 0 && A > 0)
            --A;
    } else if (yaesu::IsFt950GroupOrLater(g_yaesu)) {
        // The preamp counts down to off first. From there the attenuator climbs to its limit, and
        // one more press clears it and selects the highest preamp, 3 for the FT-5000 or later and
        // 2 otherwise.
        if (P != 0) {
            --P;
        } else {
            const int limit = (g_yaesu20 == yaesu20::kFt991Group && !g_ftdx10) ? 1 : 3;
            if (++A > limit) {
                A = 0;
                P = yaesu::IsFt5000OrLater(g_yaesu) ? 3 : 2;
            }
        }
    }
    ShowPreampAttn();
    TracePanelEvent(161);
    NotifyPanelChanged();
    Setfocustoparent();
}

// A plain toggle, or a three-place cycle, except on the network radios, where the state is a gain
// step from -1 to 4 and a press lowers it. Below -1 it wraps to the model's highest step, so a
// 6600 goes 0, -1, 4, 3, 2, 1, 0.
void CSwlPanel::OnPreamp() {
    if ((g_radioswapped && !g_savedomni7) || ChangesBlocked()) return;
    int& P = m_PreAmpState;
    if (!IsFlex6000()) {
        // A value outside 0 to 2 returns to 0 instead of being stepped further.
        if (g_ftdx101 || g_k4)
            P = (P >= 0 && P < 2) ? P + 1 : 0;
        else
            P = P == 0 ? 1 : 0;
    } else if (g_f6kmodel == 6300) {
        // The 6300 has two settings, 0 and 2, which ShowPreampAttn displays as 0 and 20.
        P = P == 0 ? 2 : 0;
    } else {
        switch (P) {
            case 0:
                P = -1;
                break;
            case 2:
            case 3:
            case 4:
                --P;
                break;
            case -1:
                // The highest step depends on the model, and for the 6700 also on the announced
                // firmware version.
                if (g_f6kmodel == 6400 || g_f6kmodel == 6600 ||
                    (g_f6kmodel == 6700 && RadioVersion() >= 2000))
                    P = 4;
                else if (g_f6kmodel == 6500)
                    P = 2;
                else
                    P = 3;
                break;
            // Step 1 ends here and becomes 0, as does a value outside the range.
            default:
                P = 0;
                break;
        }
    }
    ShowPreampAttn();
    TracePanelEvent(160);
    // Network radios are served by their own command to the main window in place of the general
    // change notice.
    if (IsFlex6000())
        SendToMain(ID_F6K_PREAMP);
    else
        NotifyPanelChanged();
    Setfocustoparent();
}

// Raises the gain step where OnPreamp lowers it, and does nothing unless the radio is a network
// one. Past the top it wraps to -1 and then 0, so a 6500 goes 0, 1, 2, -1, 0.
void CSwlPanel::OnPreampAlt() {
    if (!IsFlex6000()) return;
    int& P = m_PreAmpState;
    if (g_f6kmodel == 6300) {
        P = P == 0 ? 2 : 0;
    } else {
        switch (P) {
            case 0:
                P = 1;
                break;
            case 1:
                P = 2;
                break;
            case 2:
                P = g_f6kmodel == 6500 ? -1 : 3;
                break;
            case 3:
                // Below version 2000 the 6700 ends at step 3, matching the top that OnPreamp gives
                // it.
                P = (g_f6kmodel == 6500 || (g_f6kmodel == 6700 && RadioVersion() < 2000)) ? -1 : 4;
                break;
            case 4:
                P = -1;
                break;
            // Step -1 comes here and returns to 0, which closes the cycle.
            default:
                P = 0;
                break;
        }
    }
    ShowPreampAttn();
    SendToMain(ID_F6K_PREAMP);
    Setfocustoparent();
}

// Two separate sets of state are painted here: the TS-990S uses a button fed by g_preampb and
// g_attnb, the other radios a text label fed by m_attnb.
void CSwlPanel::ShowPreampAttnB() {
    if (g_kenwood70 == kenwood70::kTs990S) {
        if (CBiStateButton* b = m_PreampAttnBButton) {
            // The preamp takes precedence, so the attenuator caption appears only when g_preampb
            // is not 1. An attenuator value outside 0 to 3 leaves the button as it was.
            if (g_preampb == 1) {
                b->SetWindowText("PreAmB");
                b->SetState(1);
            } else {
                static const char* const captions[4] = {"AttnB", "AttnB6", "AtnB12", "AtnB18"};
                if (g_attnb >= 0 && g_attnb <= 3) {
                    b->SetWindowText(captions[g_attnb]);
                    b->SetState(g_attnb == 0 ? 0 : 1);
                }
            }
        }
    } else if (CStatic* label = m_PreampAttnBLabel) {
        static const char* const texts[4] = {" ", "Sub PA", "Sub ATN", "Sub PA2"};
        if (m_attnb >= 0 && m_attnb <= 3) label->SetWindowText(texts[m_attnb]);
    }
    TracePanelEvent(14);
}

// Paints the main receiver's button from m_attn and m_PreAmpState, one family after another, with
// an early return for most. The preamp state is taken by reference because the network and
// g_hermes branches write a corrected value back.
void CSwlPanel::ShowPreampAttn() {
    const int A = m_attn;
    int& P = m_PreAmpState;
    CBiStateButton* b = m_PreampAttnButton;
    // The two parts are independent: a null caption keeps the present text and a negative on keeps
    // the present lamp state, so a branch can change one without the other.
    auto show = [b](const char* caption, int on) {
        if (!b) return;
        if (caption) b->SetWindowText(caption);
        if (on >= 0) b->SetState(on);
    };
    // While the radios are swapped nothing is painted and no state is corrected, unless
    // g_savedomni7 is set.
    if (g_radioswapped && !g_savedomni7) return;
    if (IsFlex6000()) {
        if (P < -1 || P > 4) P = 0;
        // The caption is the step times 8 on the 6400 and 6600 and times 10 elsewhere: step 4 on a
        // 6600 reads "PreAm32", step -1 on a 6500 reads "PreAm-10".
        if (CBiStateButton* f = m_PreampFlexButton)
            f->SetWindowText(strprintf("PreAm%d", P * ((g_f6kmodel == 6400 || g_f6kmodel == 6600) ? 8 : 10)));
        return;
    }
    if (g_xk2000) {
        show(nullptr, P == 1 ? 1 : 0);
        return;
    }
    if (g_kachina) {
        if (A == 0 && P == 0)
            show("Attn", 0);
        else if (A == 0)
            show("PreAmp", 1);
        else if (P == 0)
            show("Attn", 1);
        else
            show("PreAmp", 1);
        return;
    }
    if (!rx331dir && (g_k2 == model::kNone || g_k2 == model::kTs850 || g_k2 == model::kTs950)) {
        if (g_omni7 || g_omni7fp) {
            // Only the caption is set here, since the lamp is set below for the whole group. With
            // g_omni7 a separate button shows the preamp.
            static const char* const captions[4] = {"Attn", "At-6", "At-12", "At-18"};
            if (A >= 0 && A <= 3) show(captions[A], -1);
            if (g_omni7)
                if (CBiStateButton* pre = m_PreampButton) pre->SetState(P != 0 ? 1 : 0);
        }
        show(nullptr, A != 0 ? 1 : 0);
        return;
    }
    if (IsPowerSdrGroup()) {
        // Puts back the default caption first, so the branches below that pass no caption show
        // "PreAmp" and not the text of an earlier state.
        show("PreAmp", -1);
        if (g_hermes) {
            show(nullptr, 0);
            static const char* const captions[5] = {"", "Attn 0", "Attn -10", "Attn -20", "Attn -30"};
            // A fresh state of 0 becomes 1, shown as "Attn 0" with the lamp out; 3 shows "Attn
            // -20" with the lamp lit.
            if (P < 1 || P > 4) P = 1;
            show(captions[P], P >= 2 ? 1 : 0);
        } else if (g_pwrsdrrx2 == 0) {
            static const char* const captions[4] = {"", "Low PA", "Med PA", "Hi PA"};
            if (P >= 1 && P <= 3)
                show(captions[P], 1);
            else
                show(nullptr, 0);
        } else if (g_pwrsdrrx2 == 2) {
            // Here 1 is the unlit state and 2 the lit preamp, while the remaining value, normally
            // 0, lights the button as "Attn".
            if (P == 1)
                show(nullptr, 0);
            else if (P == 2)
                show(nullptr, 1);
            else
                show("Attn", 1);
        } else {
            show(nullptr, P == 1 ? 1 : 0);
        }
        return;
    }
    if (yaesu::IsFt950GroupOrLater(g_yaesu)) {
        // The preamp is tested first, so the attenuator decides the caption only when the preamp
        // is off.
        if (P != 0) {
            static const char* const captions[4] = {"", "PreAm1", "PreAm2", "PreAm3"};
            show(P >= 1 && P <= 3 ? captions[P] : nullptr, 1);
        } else if (A == 0) {
            show("Attn", 0);
        } else {
            const char* caption = nullptr;
            // The same value 1 reads "Attn12" on the FT-991 group and "Attn6" on the other Yaesus.
            if (A == 1) caption = (g_yaesu20 == yaesu20::kFt991Group && !g_ftdx10) ? "Attn12" : "Attn6";
            if (A == 2) caption = "Attn12";
            if (A == 3) caption = "Attn18";
            show(caption, 1);
        }
        return;
    }
    if (g_sdrconsole) return;
    if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) {
        if (A == 0 && P == 0)
            show("Attn", 0);
        else if (P == 0 && A >= 1 && A <= 3)
            show(A == 1 ? "Attn6" : A == 2 ? "Attn12" : "Attn18", 1);
        else if (P == 1)
            show("PreAmp", 1);
        else if (P == 2)
            show("PreAm2", 1);
        return;
    }
    // Reached by the families not handled above. A combination that matches no branch leaves the
    // button unchanged.
    if (A == 0 && P == 0) {
        show("Attn", 0);
    } else if (P == 1) {
        show("PreAmp", 1);
    } else if (P == 2) {
        show("PreAm2", 1);
    } else if (P == 0) {
        // The number in the caption is the index times 5 for the K3S and times 3 for the K4, so
        // index 3 reads "Attn15" on one and "Attn09" on the other.
        static const char* const k3s[4] = {"", "Attn05", "Attn10", "Attn15"};
        static const char* const k4[8] = {"",       "Attn03", "Attn06", "Attn09",
                                          "Attn12", "Attn15", "Attn18", "Attn21"};
        if (g_k3s && A >= 1 && A <= 3)
            show(k3s[A], 1);
        else if (g_k4 && A >= 1 && A <= 7)
            show(k4[A], 1);
        else if (!g_k3s && !g_k4 && A == 1)
            show("Attn", 1);
    }
}

// Uses the same steps and multipliers as the network branch of ShowPreampAttn, but on
// g_MonPreAmpState, where a value outside -1 to 4 is reset to 0 before it is shown.
void CSwlPanel::ShowMPreAm() {
    if (!slicemode::IsNetwork(g_slicemode)) return;
    if (g_MonPreAmpState < -1 || g_MonPreAmpState > 4) g_MonPreAmpState = 0;
    if (CBiStateButton* b = m_MPreampButton)
        b->SetWindowText(
            strprintf("MPreAm%d", g_MonPreAmpState * ((g_f6kmodel == 6400 || g_f6kmodel == 6600) ? 8 : 10)));
}

// ---- Noise reduction and notch ----

void CSwlPanel::OnNr() {
    if (g_radioswapped) return;
    // On the K2 the press is recorded as a key code with g_tuning at -2; m_noise and the button
    // are not touched.
    if (g_k2 == model::kK2) {
        g_keycode = 4;
        g_tuning = -2;
        TracePanelEvent(163);
    } else if (!model::IsTs570DOrLater(g_k2)) {
        m_noise = m_noise ? 0 : 1;
        if (CBiStateButton* b = m_NrButton) b->SetState(m_noise);
        TracePanelEvent(165);
    } else {
        // The highest state is 1 for the listed families, making the button a toggle; the others
        // cycle through 0, 1 and 2.
        const int top = (g_k2 == model::kTs870S || IsK3Group() ||
                         (IsPowerSdrGroup() && slicemode::IsNetwork(g_slicemode)) || g_yaesu)
                            ? 1
                            : 2;
        if (++m_noise > top) m_noise = 0;
        ShowNrState(m_noise);
        TracePanelEvent(164);
    }
    NotifyPanelChanged();
    Setfocustoparent();
}

// Handles the notch button in one of four ways: a key code for the K2, a cycle of m_notch states,
// a notch that shares the PBT drag control, or a plain toggle. The K2 branch returns early because
// it has already traced and reported its press.
void CSwlPanel::OnAnf() {
    if (g_radioswapped) return;
    if (g_k2 == model::kK2) {
        g_keycode = 3;
        g_tuning = -2;
        TracePanelEvent(166);
        NotifyPanelChanged();
        Setfocustoparent();
        return;
    }
    const bool voice = m_mode == MODE_AM || m_mode == MODE_USB || m_mode == MODE_LSB || m_mode == MODE_FM;
    if (model::IsTs570DOrLater(g_k2) && !IsPowerSdrGroup() && g_yaesu == yaesu::kNone) {
        // Below the K3 family the notch serves the voice modes only (the Kenwoods excepted); a press in
        // another mode changes nothing but is still reported.
        if (IsK3Group() || voice || g_kenwood70 != kenwood70::kTs480Sat) {
            g_notchhold = 3;
            TracePanelEvent(267);
            ++m_notch;
            if (g_k4) {
                if (m_notch > 1) m_notch = 0;
            } else {
                if (m_notch > 2) m_notch = 0;
                if (g_kenwood70 == kenwood70::kTs890S) {
                    // the TS-890S takes the three states as they are
                } else if (g_kx) {
                    // The range is cut to 0 and 1 after the general limit of 2 has been applied,
                    // so a press at 1 becomes 2 and then 0.
                    if (m_notch > 1) m_notch = 0;
                } else if (IsK3Group() && (m_mode == MODE_CW || m_mode == MODE_CWR)) {
                    TracePanelEvent(268);
                    // State 1 is skipped in CW, so presses alternate between 0 and 2: from 0 the
                    // step to 1 is raised to 2, and the next press makes 3, which wraps to 0.
                    if (m_notch == 1) m_notch = 2;
                }
            }
            ShowNotchState(m_notch);
        }
    } else if (rx331dir || g_omni7 || g_yaesu || g_xk2000 || g_kachina) {
        CBiStateButton* anf = m_AnfButton;
        // Hands the PBT drag control over to the notch, with its own step and value. The window
        // handles are tested first because the controls may not have been created.
        auto showNotch = [this] {
            g_notchmode = 1;
            if (m_NotchLabel && m_NotchLabel->GetSafeHwnd()) m_NotchLabel->SetWindowText("N");
            if (m_PbtDrag.GetSafeHwnd()) {
                m_PbtDrag.SetStep(g_notchscale);
                m_PbtDrag.SetValue(g_notchfreq);
            }
        };
        // The first press turns the notch on and gives it the drag control. If that control has
        // gone back to PBT meanwhile, a press only fetches it again; the notch is switched off by
        // a press made while the control is already on the notch.
        if (!g_anfon) {
            if (anf) anf->SetState(1);
            g_anfon = 1;
            showNotch();
        } else if (!g_notchmode) {
            showNotch();
        } else {
            if (anf) anf->SetState(0);
            g_anfon = 0;
            // The drag control returns to PBT only when m_pbton is 1; otherwise g_notchmode stays
            // set and the label keeps its "N".
            if (m_pbton == 1) {
                g_notchmode = 0;
                if (m_NotchLabel && m_NotchLabel->GetSafeHwnd()) m_NotchLabel->SetWindowText("P");
                if (m_PbtDrag.GetSafeHwnd()) {
                    m_PbtDrag.SetStep(g_pbtscale);
                    m_PbtDrag.SetValue(m_pbt);
                }
            }
        }
    } else {
        m_notch = m_notch ? 0 : 1;
        if (CBiStateButton* b = m_AnfButton) b->SetState(m_notch);
    }
    TracePanelEvent(167);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnAutoNotch() {
    if (g_kenwood70 != kenwood70::kTs480Sat) {
        // The TS-990S has a third state, 2, which ShowNotchState captions "MNotch".
        const int top = g_kenwood70 == kenwood70::kTs990S ? 2 : 1;
        if (++m_autonotch > top) m_autonotch = 0;
        // 10 is not a notch state: it asks ShowNotchState to paint the auto notch button from
        // m_autonotch and leaves m_notch alone.
        ShowNotchState(10);
        TracePanelEvent(132);
    } else if (yaesu::IsFt950GroupOrLater(g_yaesu)) {
        if (m_mode == MODE_AM || m_mode == MODE_USB || m_mode == MODE_LSB || m_mode == MODE_FM) {
            m_notch = m_notch ? 0 : 1;
            ShowNotchState(m_notch);
        }
        TracePanelEvent(133);
    } else {
        // Leaves without a notification or a change of focus, since nothing was altered.
        return;
    }
    NotifyPanelChanged();
    Setfocustoparent();
}

// Stores the notch state and paints the button that belongs to the family. The store comes before
// the early returns, so m_notch follows n even when no button exists to show it.
void CSwlPanel::ShowNotchState(int n) {
    if (IsK3Group()) Hide(m_MNotchButton);
    if (n != 10) m_notch = n;
    if (g_kenwood70 != kenwood70::kTs480Sat && n == 10) {
        if (CBiStateButton* b = m_AutoNotchButton) {
            if (m_autonotch == 0) b->SetWindowText("ANotch"), b->SetState(0);
            if (m_autonotch == 1) b->SetWindowText("ANotch"), b->SetState(1);
            if (m_autonotch == 2) b->SetWindowText("MNotch"), b->SetState(1);
        }
        return;
    }
    if (yaesu::IsFt950GroupOrLater(g_yaesu)) {
        if (CBiStateButton* b = m_AutoNotchButton) {
            if (n == 0) b->SetState(0);
            if (n == 1) b->SetState(1);
        }
        return;
    }
    CBiStateButton* b = m_AnfButton;
    if (!b || n < 0 || n > 2) return;
    // Decides the wording: these families say "Notch" and the others "B.C.". State 2 has its own
    // text on the K3 group, "ManNT", while the TS-870S says "Notch" in all three states.
    const bool notchWord = g_k2 == model::kTs870S || IsK3Group() || g_yaesu != yaesu::kNone;
    const char* caption = nullptr;
    if (n == 0) caption = notchWord ? "Notch" : "B.C.";
    if (n == 1) caption = notchWord ? "Notch" : "B.C. 1";
    if (n == 2) caption = IsK3Group() ? "ManNT" : (g_k2 == model::kTs870S ? "Notch" : "B.C. 2");
    // On the PowerSDR group the caption changes only for state 2; states 0 and 1 leave the text as
    // it is and set just the lamp.
    if (!IsPowerSdrGroup() || n == 2) b->SetWindowText(caption);
    b->SetState(n == 0 ? 0 : 1);
}

// ---- Cut labels ----

void CSwlPanel::ShowLoCut(int i) {
    // Where a table applies, m_locut is stored only after the index has been accepted, so a
    // refused index leaves both the old value and the old label. The PowerSDR group is left out
    // altogether.
    if (IsPowerSdrGroup()) return;
    int v = 0;
    if (g_k2 == model::kTs870S) {
        const Table t = Sideband(m_mode) ? T(kLo870Ssb) : T(kLo870Am);
        // In other modes the TS-870S has no table here, so the index is remembered and the label
        // is not changed.
        if (!Sideband(m_mode) && m_mode != MODE_AM) {
            m_locut = i;
            return;
        }
        if (!Entry(t, i, v)) return;
        m_locut = i;
        // Index 4 in sideband finds 30 in the table and shows 300.
        SetLabel(m_LoCutLabel, v * 10);
    } else if (g_sdrconsole) {
        m_locut = i;
        SetLabel(m_LoCutLabel, i);
    } else if (IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000) {
        const bool ts890 = g_kenwood70 == kenwood70::kTs890S;
        if (SsbOrData(m_mode)) {
            // The TS-890S has tables of its own, so one index can mean different cuts: index 3 in
            // AM is 300 there and 500 on the other radios.
            if (!Entry(ts890 ? T(kLoSsb890) : T(kLoSsb), i, v)) return;
        } else if (m_mode == MODE_AM) {
            if (!Entry(ts890 ? T(kLoAm890) : T(kLoAm), i, v)) return;
        } else {
            m_locut = i;
            return;
        }
        m_locut = i;
        SetLabel(m_LoCutLabel, v);
    } else {
        m_locut = i;
        // Steps of 50, with index 0 shown as 10: index 6 gives 300.
        SetLabel(m_LoCutLabel, i == 0 ? 10 : i * 50);
    }
}

// Unlike ShowLoCut, this stores the index first, so m_hicut is updated for the PowerSDR group too
// and even when the table refuses the index.
void CSwlPanel::ShowHiCut(int i) {
    m_hicut = i;
    if (IsPowerSdrGroup()) return;
    int v = 0;
    if (g_k2 == model::kTs870S) {
        if (Sideband(m_mode)) {
            if (Entry(T(kHi870Ssb), i, v)) SetLabel(m_HiCutLabel, v);
        } else if (m_mode == MODE_AM) {
            if (Entry(T(kHi870Am), i, v)) SetLabel(m_HiCutLabel, v);
        }
    } else if (g_sdrconsole) {
        SetLabel(m_HiCutLabel, i);
    } else if (IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000) {
        const bool ts890 = g_kenwood70 == kenwood70::kTs890S;
        if (SsbOrData(m_mode)) {
            // The TS-2000 index starts two entries into the shared table: its 0 is 1400 and its 11
            // is 5000, the last entry.
            const int index = (g_k2 == model::kTs2000 && !ts890) ? i + 2 : i;
            if (Entry(ts890 ? T(kHiSsb890) : T(kHiSsb), index, v)) SetLabel(m_HiCutLabel, v);
        } else if (m_mode == MODE_AM) {
            if (Entry(ts890 ? T(kHiAm890) : T(kHiAm), i, v)) SetLabel(m_HiCutLabel, v);
        }
    } else {
        // Runs downward: index 0 shows 5000 and index 10 shows 3000.
        SetLabel(m_HiCutLabel, (25 - i) * 200);
    }
}

// The index is stored whatever the mode, but the label changes only in USB or LSB. The mode tested
// is m_mode, and outside sideband the table is not consulted, so no refusal is traced.
void CSwlPanel::ShowLoCutB(int i) {
    m_locutb = i;
    int v = 0;
    if (Sideband(m_mode) && Entry(g_kenwood70 == kenwood70::kTs890S ? T(kLoSsb890) : T(kLoSsb), i, v))
        SetLabel(m_LoCutBLabel, v);
}

// Works like ShowLoCutB. The index is used as it stands, without the TS-2000 offset of ShowHiCut.
void CSwlPanel::ShowHiCutB(int i) {
    m_hicutb = i;
    int v = 0;
    if (Sideband(m_mode) && Entry(g_kenwood70 == kenwood70::kTs890S ? T(kHiSsb890) : T(kHiSsb), i, v))
        SetLabel(m_HiCutBLabel, v);
}

// ---- Blanker views and levels ----

void CSwlPanel::ShowSQ() {
    // Swaps the noise blanker slider for the squelch slider; ShowNB does the reverse. Radios
    // excluded here keep their present view.
    if (g_rx320 || IsFlex6000() || g_k2 == model::kTs850 || g_k2 == model::kTs950) return;
    Hide(m_SliderLabels[kNbValue]);
    Hide(m_NbSlider);
    if (g_pccw) Show(m_SliderLabels[kSquelchCaption]);
    WriteTrace("ShowSQ");
    Show(m_SquelchSlider);
    if (CBiStateButton* b = m_SquelchViewButton) b->SetWindowText("SQ");
    // Back to 0, so the next ShowNB starts again with the "NB" caption.
    g_nbview = 0;
}

void CSwlPanel::ShowNB() {
    if (g_rx320 || IsFlex6000() || g_hermes) return;
    Hide(m_SquelchSlider);
    WriteTrace("ShowNB");
    Show(m_SliderLabels[kNbValue]);
    Show(m_NbSlider);
    Hide(m_SliderLabels[kSquelchCaption]);
    CBiStateButton* b = m_SquelchViewButton;
    if (g_k2 == model::kK3DualOrK4) {
        // The caption is picked from the old count and the count raised afterwards: the first call
        // after ShowSQ shows "NB" and leaves 1, the next shows "nb" and leaves 2.
        if (b) b->SetWindowText(g_nbview == 0 ? "NB" : "nb");
        ++g_nbview;
        ShowNbLevel();
    } else {
        if (b) b->SetWindowText(g_kachina ? "NR" : "NB");
        g_nbview = 1;
    }
}

void CSwlPanel::UpdateNbButton() {
    CBiStateButton* b = m_NbButton;
    if (!b) return;
    // Views 0 and 1 share a caption and differ only in the lamp, which is out for 0. A view
    // outside 0 to 3 leaves the button as it was.
    static const char* const captions[4] = {"NB", "NB", "NB2", "SNB"};
    if (g_nbview < 0 || g_nbview > 3) return;
    b->SetWindowText(captions[g_nbview]);
    b->SetState(g_nbview == 0 ? 0 : 1);
}

void CSwlPanel::ShowIfNbLevel() {
    // Levels are packed as bytes in one word. With 0x0A000500, bits 8 to 15 hold 5 and bits 24 to
    // 31 hold 10; the K4 takes the lower of these whatever g_ifnbin says.
    const unsigned int word = static_cast<unsigned int>(g_noisesetting);
    int v;
    if (g_k4)
        v = static_cast<int>((word >> 8) & 0xff);
    else if (IsK3Group())
        v = static_cast<int>(g_ifnbin ? (word >> 8) & 0xff : (word >> 24) & 0xff);
    else
        return;
    if (CSlider* s = m_NbIfSlider) s->SetPos(v);
    if (m_SliderLabels[kNbIfValue]) m_SliderLabels[kNbIfValue]->SetWindowText(strprintf("%d", v));
}

void CSwlPanel::ShowWnbLevel() {
    // Only the low byte is shown, which keeps the slider and label within 0 to 255.
    const int v = g_wnblevel & 0xff;
    // The slider and its label are chosen by the same test and must stay paired, or one would show
    // a level the other does not.
    if (CSlider* s = (slicemode::IsNetwork(g_slicemode) ? m_WnbSlider : m_WnbSlider2)) s->SetPos(v);
    if (CStatic* label =
            slicemode::IsNetwork(g_slicemode) ? m_SliderLabels[kWnbValue] : m_SliderLabels[kWnb2Value])
        label->SetWindowText(strprintf("%d", v));
}

void CSwlPanel::ShowApFilter() {
    if (!g_k4) return;
    static const char* const captions[3] = {"AP Off", "AP Nar", "AP Wde"};
    // Checked before the array is read; an unknown state keeps the old caption.
    if (g_apfstate < 0 || g_apfstate > 2) return;
    if (CBiStateButton* b = m_UserButtons[6]) b->SetWindowText(captions[g_apfstate]);
}

void CSwlPanel::ShowDspState() {
    CBiStateButton* dsp = m_DspButton;
    CBiStateButton* nr = m_DspNrButton;
    CBiStateButton* anotch = m_DspAnotchButton;
    // Filters are numbered from 1 in m_dspfilter, so 2 lights the second button and 0 lights none.
    // With m_dspon off every lamp here goes out, while the chosen filter, notch and noise settings
    // are kept.
    for (int i = 0; i < 4; ++i)
        if (CBiStateButton* f = m_DspFilButtons[static_cast<size_t>(i)])
            f->SetState(m_dspon && m_dspfilter == i + 1 ? 1 : 0);
    if (dsp) dsp->SetState(m_dspon ? 1 : 0);
    if (anotch) anotch->SetState(m_dspon && m_dspanotch ? 1 : 0);
    if (nr) {
        nr->SetState(m_dspon && m_dspnr ? 1 : 0);
        // The level caption is refreshed even while the DSP is off; a level outside 1 to 4 leaves
        // the old text.
        if (m_dspnrlevel >= 1 && m_dspnrlevel <= 4) nr->SetWindowText(strprintf("NR %d", m_dspnrlevel));
    }
}
