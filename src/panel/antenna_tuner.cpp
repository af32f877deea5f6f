// Antennas, transverters and the network-radio buttons; the antenna tuner's buttons and the amplifier
// tune cycle. The network radios get their antenna at once; the others through SwlChange.
#include <cstdlib>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns presses of the antenna, transverter, network-radio and tuner buttons into new values of
// the shared radio state. The antenna handlers step g_ant or a model's own variable, relabel the
// button, then either post a command to the main window for slice radios or set a changed flag and
// call NotifyPanelChanged. The tuner handlers start a cycle by filling g_tunerstate and
// g_tunecount, usually after PrepareTune has saved the power and set the tune power. OnAmTn is a
// toggle: one press saves settings and moves the radio to tune conditions, the next gives them
// back from g_amtnsave.
int g_antstep = 0;
// Holds the antenna as a character '1' to '3' in the low seven bits, with 0x80 as the
// receive-antenna flag. The K4 branches use this instead of the upper byte of g_ant.
int g_k4r2ant = '1';
// Stepped by OnTransverter in the g_ftdx101 case, as a character '1' to '3'.
int g_r2ant = '1';
int g_k3rxant = 0;
// A request flag: OnRx2 sets it before NotifyPanelChanged, and nothing here clears it.
int g_rx2request = 0;
int g_pwrrequest = 0;
int g_rsok = 0;
int g_tunerbypass = 0;
int g_tunerhiz = 0;
// Set when an auto-tune or tune-power cycle starts with g_internaltuner at 4.
int g_tuneant4 = 0;
int g_savedpower = 0;
int g_amtnactive = 0;

namespace {

bool IsFlex6000() { return IsSliceRadio(); }
// Decides whether the cycles below offer the second choices RX_B and XVTB; other slice models get
// one RX_A and one XVTR.
bool TwoInputs() { return g_f6kmodel == 6600 || g_f6kmodel == 6700; }

// What the amplifier tune cycle keeps to give back at its end.
struct AmTnSave {
    int accinp = 0;
    int loopcheck = 0;
    // True only if OnAmTn itself switched the loop check off, so the end of the cycle does not
    // switch on a check that was off before.
    bool loopcleared = false;
    double step = 0;
    int knobfn = 0;
    // Filled only when g_amptunerestorepower is set at the start of the cycle.
    int power = 0;
} g_amtnsave;

}  // namespace

void CSwlPanel::OnTxAntenna() {
    if (ChangesBlocked()) return;
    CBiStateButton* b = m_TxAntButton;
    auto caption = [b](const char* text) {
        if (b) b->SetWindowText(text);
    };
    // Outside the slice and PowerSDR groups the low seven bits of g_ant are a character, 0x80 is
    // the receive-antenna flag, and the bits above belong to the second receiver. For example 0xB1
    // is antenna '1' with the flag on: low is 0x31 and high is 0x80, so stepping to antenna 2
    // gives 0xB2.
    const int low = g_ant & 0x7f;
    const int high = g_ant & ~0x7f;
    if (IsFlex6000()) {
        // The caption is the state here: only "ANT1" leads to antenna 2. A transverter caption
        // such as "XVTA", or a missing button, leads back to antenna 1.
        const bool ant1 = b && b->GetWindowTextString() == "ANT1";
        g_txant = ant1 ? 2 : 1;
        caption(ant1 ? "ANT2" : "ANT1");
        // Slice radios pack both choices into g_ant, transmit in the upper byte and receive in the
        // lower: transmit 2 with receive 1 gives 513. The command goes out at once, so
        // g_antchanged is not used on this path.
        g_ant = g_txant * 256 + g_rxant;
        SendToMain(ID_F6K_TXANT);
        TracePanelEvent(154);
        return;
    }
    // Transmit and receive antennas have separate variables for this radio, so g_ant stays as it
    // is.
    if (g_kachina) {
        g_kachinatxant = g_kachinatxant ? 0 : 1;
        caption(g_kachinatxant ? "TxAnt B" : "TxAnt A");
    } else if (g_k4) {
        WriteTrace(strprintf("k4 ant %d, rant %d, g_ant %d", low, g_ant & 0x80, g_ant));
        // The cycle is 1, 2, 3 and back to 1. Only the 0x80 flag is carried over, since the second
        // receiver's antenna is in g_k4r2ant.
        if (low == '1')
            g_ant = (g_ant & 0x80) | '2', caption("Ant 2");
        else if (low == '2')
            g_ant = (g_ant & 0x80) | '3', caption("Ant 3");
        else if (low == '3')
            g_ant = (g_ant & 0x80) | '1', caption("Ant 1");
    } else if (g_savedomni7 || g_omni7 || g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4 ||
               g_kenwood70 == kenwood70::kTs590S) {
        // These radios code the receive antenna into the character itself: '3' is antenna 1 and
        // '4' is antenna 2, each with the receive antenna on. Swapping '1' with '2' and '3' with
        // '4' changes the antenna without losing that choice, which OnRxAntenna makes.
        switch (g_ant) {
            case '1':
                g_ant = '2', caption("Ant 2");
                break;
            case '2':
                g_ant = '1', caption("Ant 1");
                break;
            case '3':
                g_ant = '4', caption("Ant 2");
                break;
            case '4':
                g_ant = '3', caption("Ant 1");
                break;
            default:
                g_ant = '1', caption("Ant 1");
        }
    } else if (IsPowerSdrGroup()) {
        // Here the antenna is a number in the low three bits, not a character. The mask 0x78 keeps
        // the receive-antenna bit 0x10 and the second receiver's bits 0x08 and 0x20. For example
        // 0x0A is antenna 2 with 0x08 set; next is 3 and the result is 0x0B.
        const int v = g_ant & 0x87;
        const int next = v == 1 ? 2 : v == 2 ? 3 : 1;
        g_ant = (g_ant & 0x78) | next;
        caption(next == 2 ? "Ant 2" : next == 3 ? "Ant 3" : "Ant 1");
    } else if (g_kenwood70 == kenwood70::kTs890S) {
        if (low == '1')
            g_ant = high | '2', caption("Ant 2");
        else if (low == '2')
            g_ant = high | '1', caption("Ant 1");
    } else if (yaesu::IsFt2000OrLater(g_yaesu) || g_kenwood70 == kenwood70::kTs990S) {
        // The longest cycle is 1, 2, 3, 4 and back to 1. g_rxa3 takes antenna 3 out, so 2 returns
        // to 1, and g_ftdx101 ends the cycle after 3. Using high in each step keeps the receive
        // flag and the second receiver's antenna.
        if (low == '1') {
            g_ant = high | '2', caption("Ant 2");
        } else if (low == '2') {
            if ((!yaesu::IsFt5000OrLater(g_yaesu) && g_kenwood70 == kenwood70::kTs480Sat) || g_rxa3)
                g_ant = high | '1', caption("Ant 1");
            else
                g_ant = high | '3', caption("Ant 3");
        } else if (low == '3') {
            if (g_ftdx101)
                g_ant = high | '1', caption("Ant 1");
            else
                g_ant = high | '4', caption("Ant 4");
        } else {
            g_ant = high | '1', caption("Ant 1");
        }
    } else if (g_yaesu20) {
        if (g_ant == '1')
            g_ant = '2', caption("Ant 2");
        else if (g_ant == '2')
            g_ant = '1', caption("Ant 1");
    } else {
        if (g_ant == '1')
            g_ant = '2', caption("Ant 2");
        else
            g_ant = '1', caption("Ant 1");
    }
    // Nothing has been sent to the radio yet on these paths; the flag must be set before
    // NotifyPanelChanged so that the change is found.
    g_antchanged = 1;
    if (!g_kachina) g_antstep = 0;
    TracePanelEvent(154);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnRxAntenna() {
    if (ChangesBlocked()) return;
    CBiStateButton* b = m_RxAntButton;
    auto caption = [b](const char* text) {
        if (b) b->SetWindowText(text);
    };
    if (IsFlex6000()) {
        if (g_f6kmodel == 6300) {
            if (g_rxant == 1)
                g_rxant = 2, caption("ANT2");
            else if (g_rxant == 2 || g_rxant == 6)
                g_rxant = 1, caption("ANT1");
        } else {
            // With two inputs the cycle is ANT1, ANT2, RX_B, RX_A and back to ANT1; otherwise RX_B
            // is left out. The transverter codes 4 and 6 set by OnTransverterAlt continue as if
            // from ANT2.
            switch (g_rxant) {
                case 5:
                    g_rxant = 3, caption("RX_A");
                    break;
                case 3:
                    g_rxant = 1, caption("ANT1");
                    break;
                case 1:
                    g_rxant = 2, caption("ANT2");
                    break;
                case 2:
                case 4:
                case 6:
                    if (TwoInputs())
                        g_rxant = 5, caption("RX_B");
                    else
                        g_rxant = 3, caption("RX_A");
                    break;
                default:
                    break;
            }
        }
        g_ant = g_txant * 256 + g_rxant;
        SendToMain(ID_F6K_RXANT);
        TracePanelEvent(157);
        return;
    }
    if (g_kachina) {
        g_kachinarxant = g_kachinarxant ? 0 : 1;
        caption(g_kachinarxant ? "RxAnt B" : "RxAnt A");
    } else if (IsPowerSdrGroup()) {
        // Toggles one bit and leaves the transmit antenna and the second receiver's bits alone;
        // the button is lit from the result.
        g_ant ^= 0x10;
        if (b) b->SetState((g_ant & 0x10) ? 1 : 0);
    } else if (yaesu::IsFt2000OrLater(g_yaesu) || g_kenwood70 == kenwood70::kTs990S ||
               g_kenwood70 == kenwood70::kTs890S || g_k4) {
        WriteTrace(strprintf("g_ant before %04x", g_ant));
        // Flipping only 0x80 keeps the antenna character: 0x31 becomes 0xB1 and the next press
        // gives 0x31 again.
        g_ant ^= 0x80;
        if (b) b->SetState((g_ant & 0x80) ? 1 : 0);
        WriteTrace(strprintf("g_ant after %04x", g_ant));
    } else {
        // Stays at -1 when g_ant is none of the four characters, so the button then keeps its
        // state. Otherwise the receive antenna is switched by moving between '1' and '3', or
        // between '2' and '4'.
        int lit = -1;
        if (g_ant == '1')
            g_ant = '3', lit = 1;
        else if (g_ant == '2')
            g_ant = '4', lit = 1;
        else if (g_ant == '3')
            g_ant = '1', lit = 0;
        else if (g_ant == '4')
            g_ant = '2', lit = 0;
        if (lit >= 0) {
            if (b) b->SetState(lit);
            TracePanelEvent(lit);
        }
    }
    g_antchanged = 1;
    if (!g_kachina) g_antstep = 0;
    TracePanelEvent(157);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnRx2Antenna() {
    g_antchanged = 1;
    CBiStateButton* b = m_Rx2AntButton;
    auto caption = [b](const char* text) {
        if (b) b->SetWindowText(text);
    };
    if (yaesu::IsFt5000OrLater(g_yaesu) || g_kenwood70 == kenwood70::kTs990S) {
        // The second receiver's antenna character is in bits 8 to 14. Zero means it was not set
        // yet and counts as antenna 1, so the first press gives antenna 2.
        int c = (g_ant >> 8) & 0x7f;
        if (c == 0 || c == '1')
            c = '2', caption("R2 A2");
        else if (c == '2')
            c = '3', caption("R2 A3");
        else if (c == '3')
            c = '4', caption("R2 A4");
        else if (c == '4')
            c = '1', caption("R2 A1");
        // The mask keeps the main receiver's low byte and the flag in bit 15, and clears only the
        // old character. With g_ant at 0x0031 the first press gives 0x3231.
        g_ant = (g_ant & 0x80FF) | (c << 8);
        if (CBiStateButton* rx = m_Rx2RxAntButton) rx->SetState(0);
    } else if (g_k4) {
        const int low = g_k4r2ant & 0x7f;
        WriteTrace(strprintf("k4 r2ant %d, rant %d, g_ant %d", low, g_k4r2ant & 0x80, g_ant));
        if (low == '1')
            g_k4r2ant = (g_k4r2ant & 0x80) | '2', caption("R2 A2");
        else if (low == '2')
            g_k4r2ant = (g_k4r2ant & 0x80) | '3', caption("R2 A3");
        else if (low == '3')
            g_k4r2ant = (g_k4r2ant & 0x80) | '1', caption("R2 A1");
        g_antstep = 0;
    } else if (g_ant & 0x20) {
        // Two bits hold three choices: neither is A1, 0x08 is RX1 and 0x20 is RX2. Each press
        // moves on one step and clears the bit it leaves, so the two are not set together by this
        // cycle.
        g_ant &= ~0x20;
        caption("R2 A1");
    } else if (g_ant & 0x08) {
        g_ant = (g_ant & ~0x08) | 0x20;
        caption("R2 RX2");
    } else {
        g_ant |= 0x08;
        caption("R2 RX1");
    }
    TracePanelEvent(155);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnRx2RxAntenna() {
    g_antchanged = 1;
    bool on;
    if (g_k4) {
        g_k4r2ant ^= 0x80;
        on = (g_k4r2ant & 0x80) != 0;
    } else {
        // Bit 15 is the second receiver's counterpart of 0x80 in the low byte; the antenna
        // characters are not touched.
        g_ant ^= 0x8000;
        on = (g_ant & 0x8000) != 0;
    }
    if (CBiStateButton* b = m_Rx2RxAntButton) b->SetState(on ? 1 : 0);
    TracePanelEvent(156);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnTransverter() {
    // What this button does depends on the radio: a dual K3 only gets g_smainchanged set, a slice
    // radio gets a transverter as transmit antenna, and g_ftdx101 steps its second antenna. Other
    // radios ignore the press.
    if (g_k2 == model::kK3DualOrK4 && g_dual) {
        g_smainchanged = 1;
        TracePanelEvent(153);
        NotifyPanelChanged();
        Setfocustoparent();
    } else if (IsFlex6000()) {
        const char* caption;
        // Any other antenna goes to code 3 first. Only models with two inputs go on to 4 at the
        // next press and then back to 3; the others stay at 3.
        if (g_txant != 3 || !TwoInputs()) {
            g_txant = 3;
            caption = TwoInputs() ? "XVTA" : "XVTR";
        } else {
            g_txant = 4;
            caption = "XVTB";
        }
        if (CBiStateButton* b = m_TxAntButton) b->SetWindowText(caption);
        SendToMain(ID_F6K_TXANT);
    } else if (g_ftdx101) {
        // The starting caption belongs to the last branch, where '3' or an unexpected value
        // returns to '1'. With g_rxa3 set the cycle is just 1 and 2.
        const char* caption = "R2 A1";
        if (g_r2ant == '1')
            g_r2ant = '2', caption = "R2 A2";
        else if (g_r2ant == '2')
            g_r2ant = g_rxa3 ? '1' : '3', caption = g_rxa3 ? "R2 A1" : "R2 A3";
        else
            g_r2ant = '1';
        if (CBiStateButton* b = m_Rx2AntButton) b->SetWindowText(caption);
        g_smainchanged = 1;
        NotifyPanelChanged();
        Setfocustoparent();
    }
}

void CSwlPanel::OnTransverterAlt() {
    if (ChangesBlocked()) return;
    // For radios outside the slice group the same button switches g_k3rxant between 0 and 1 and
    // leaves the sending to the change notification.
    if (!IsFlex6000()) {
        g_antchanged = 1;
        g_k3rxant = g_k3rxant ? 0 : 1;
        TracePanelEvent(158);
        NotifyPanelChanged();
        Setfocustoparent();
        return;
    }
    const char* caption;
    // The receive codes differ from the transmit ones: transverters are 4 and 6 here, because 3
    // and 5 already mean RX_A and RX_B. OnTransverter uses 3 and 4.
    if (g_rxant != 4 || !TwoInputs()) {
        g_rxant = 4;
        caption = TwoInputs() ? "XVTA" : "XVTR";
    } else {
        g_rxant = 6;
        caption = "XVTB";
    }
    if (CBiStateButton* b = m_RxAntButton) b->SetWindowText(caption);
    g_ant = g_txant * 256 + g_rxant;
    SendToMain(ID_F6K_RXANT);
}

void CSwlPanel::ShowMonitorAntenna(const std::string& name) {
    if (CBiStateButton* b = m_MonAntButton) b->SetWindowText(name);
    Show(m_MonAntButton);
    Show(m_MonAntLabel);
}

void CSwlPanel::ShowResetPanButton() { Show(m_ResPanButton); }

void CSwlPanel::OnNetworkButton(int id) {
    switch (id) {
        case 2641:
            OnResetPan();
            return;
        case 2643:
            OnF6KMon();
            return;
        case 2645:
            OnF6KMonR();
            return;
        case 5239:
            settcicenter();
            return;
        case 2647:
            OnRx2();
            return;
        case 2648:
            OnPwr();
            return;
        case 2495:
            OnRsOk();
            return;
        case 2615:
            OnRipOk();
            return;
        default:
            return;
    }
}

void CSwlPanel::OnResetPan() {
    WriteTrace("OnResetPan");
    SendToMain(2642);
}

void CSwlPanel::OnF6KMon() {
    WriteTrace("OnF6KMon");
    Show(m_MonAntButton);
    // Steps up through 1 to 6 and wraps, so 6 gives 1. A value outside that range also starts at
    // 1.
    g_monpanant = g_monpanant >= 6 || g_monpanant < 1 ? 1 : g_monpanant + 1;
    SendToMain(ID_CHECK_PANS);
}

void CSwlPanel::OnF6KMonR() {
    WriteTrace("OnF6KMonR");
    Show(m_MonAntButton);
    // The same ring downwards: 3 gives 2 and 1 gives 6, while a value outside the range starts at
    // 6.
    g_monpanant = g_monpanant <= 1 || g_monpanant > 6 ? 6 : g_monpanant - 1;
    SendToMain(ID_CHECK_PANS);
}

void CSwlPanel::settcicenter() {
    WriteTrace("SWL settcicenter");
    SendToMain(5238);
}

void CSwlPanel::OnRx2() {
    g_rx2request = 1;
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnPwr() {
    g_pwrrequest = 1;
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnRsOk() {
    // The opposite of what SwlChange last applied, however often it is pressed before it runs.
    g_rsok = g_rsokapplied ? 0 : 1;
    if (CBiStateButton* b = m_RsOkButton) b->SetState(g_rsok);
    TracePanelEvent(159);
    NotifyPanelChanged();
}

void CSwlPanel::ShowRsOkOn() {
    // Lights the button only; g_rsok keeps its value.
    if (CBiStateButton* b = m_RsOkButton) b->SetState(1);
}

void CSwlPanel::OnRipOk() {
    // The option applies to the Ethernet link alone. The press only stores the flag and shows it,
    // with no command or change notification.
    if (g_omni7 != omni7::kEthernet) return;
    g_ripok = g_ripok ? 0 : 1;
    if (CBiStateButton* b = m_RipOkButton) b->SetState(g_ripok);
    Setfocustoparent();
}

// ---- Antenna tuner ----

namespace {
bool TooHigh(double vfoa) {
    return (vfoa > 30 && !model::IsTs480GroupOrLater(g_k2)) ||
           (vfoa > 55 && model::IsTs480GroupOrLater(g_k2));
}
// Radios that get a single tuner request: unless g_internaltuner is 4, the auto and bypass buttons
// only set state 50 or 60, without PrepareTune.
bool RadioTuner() { return IsK3Group() || (model::IsSemicolonButK2(g_k2) && !IsK3Group()); }
}  // namespace

// The common preparation of a tune cycle: tuner-off button dark, the frequency kept, the tune power
// in place and CW.
void CSwlPanel::PrepareTune(bool saveFreq, bool halfPower, bool withMode) {
    if (CBiStateButton* b = m_TunerBypassButton) b->SetState(0);
    // Callers that start a bypass cycle must set this again afterwards, as the "Byp" button does.
    g_tunerbypass = 0;
    // During an amplifier tune cycle OnAmTn has already saved the operating frequency; saving
    // again would replace it with the shifted one.
    if (saveFreq && !g_amtnactive) SaveFreqBeforeTune();
    // The power must be kept before g_power is overwritten below. For the same reason this method
    // must not run twice in one cycle, or the tune power would be kept as the operating power.
    g_savedpower = g_power;
    g_tune_savedpower = g_power;
    g_power = halfPower ? g_tunerpower / 2 : g_tunerpower;
    ShowTxPower();
    g_powerchanged = 1;
    if (withMode) SetModeCW();
}

void CSwlPanel::OnTunerButton(int id) {
    const bool blocked = ChangesBlocked() != 0;
    // With this combination auto tune and bypass skip PrepareTune, so power, mode and frequency
    // are left as they are.
    const bool omniOwn = (g_omni7 || g_omni7fp) && g_internaltuner == 1;
    switch (id) {
        case 564:  // "Auto Tnr"
            if (g_xk2000 || g_kachina) {
                g_tunerstate = 50;
                if (g_kachina) {
                    if (CBiStateButton* b = m_TunerBypassButton) b->SetState(0);
                    g_tunerbypass = 0;
                    g_tunecount = 1;
                }
            } else if (RadioTuner() && g_internaltuner != 4) {
                g_tunerstate = 50;
            } else {
                // A nonzero g_tunerstate means a cycle is running, and a second start would
                // disturb it.
                if (g_tunerstate || blocked || TooHigh(m_vfoa)) return;
                // Held while power and mode are being changed, and released before the panel
                // change is announced.
                g_voxhold = 1;
                if (CBiStateButton* b = m_TunerBypassButton) b->SetState(0);
                g_tunerbypass = 0;
                // g_tunecount tells the cycle which action was asked for: 0 auto tune, 1 bypass, 2
                // to 5 the Cap and Ind buttons, 6 LoZ, 7 HiZ, 10 store and 11 tune power. It
                // counts this way with g_tunerstate 1; the kachina path with state 50 uses 1 for
                // auto and 2 for bypass.
                g_tunecount = 0;
                if (g_internaltuner == 4) g_tuneant4 = 1;
                g_tunerstate = 1;
                if (CBiStateButton* b = m_AutoTunerButton) b->SetState(1);
                // The K3 group gets half the tune power. It comes here only with g_internaltuner
                // at 4, as the branch above takes its other presses.
                if (!omniOwn) PrepareTune(!g_tunermem_setup, IsK3Group(), true);
                g_voxhold = 0;
                TracePanelEvent(113);
                NotifyPanelChanged();
                return;
            }
            TracePanelEvent(112);
            NotifyPanelChanged();
            return;
        case 566:  // "Byp"
            if (RadioTuner() && g_internaltuner != 4 && !g_xk2000 && !g_kachina) {
                g_tunerstate = 60;
                TracePanelEvent(124);
                NotifyPanelChanged();
                return;
            }
            if (blocked) return;
            g_tunerbypass = 1;
            if (g_kachina) {
                if (CBiStateButton* b = m_TunerBypassButton) b->SetState(1);
                g_tunecount = 2;
                g_tunerstate = 50;
            } else if (!TooHigh(m_vfoa) && !g_tunerstate) {
                if (CBiStateButton* b = m_TunerBypassButton) b->SetState(1);
                g_tunerstate = 1;
                g_tunecount = 1;
                // This tuner is started through g_tuneactive, without changing power or mode.
                if (g_internaltuner == 4) {
                    g_tuneactive = 1;
                } else if (!omniOwn) {
                    // PrepareTune clears the bypass flag and darkens the button, so both are put
                    // back after it.
                    const int bypass = g_tunerbypass;
                    PrepareTune(true, false, true);
                    g_tunerbypass = bypass;
                    if (CBiStateButton* b = m_TunerBypassButton) b->SetState(1);
                }
            }
            TracePanelEvent(125);
            NotifyPanelChanged();
            return;
        case 567:
        case 568:
        case 569:
        case 570: {
            if (TooHigh(m_vfoa) || blocked) return;
            const int code = id - 565;  // 2 Cap, 3 Cap down, 4 Ind, 5 Ind down
            // The first press starts the cycle with PrepareTune. While the state is 2, a further
            // press only passes the new code on with state 6, because the tune power is already in
            // place. In other states the press is ignored.
            if (g_tunerstate == 0) {
                PrepareTune(true, false, true);
                g_tunerstate = 1;
                g_tunecount = code;
                // Start events are the even numbers 114 to 120 and follow-up events the odd ones
                // 115 to 121. Button 569 has code 4, so it traces 118 or 119.
                TracePanelEvent(114 + 2 * (code - 2));
            } else if (g_tunerstate == 2) {
                g_tunerstate = 6;
                g_tunecount = code;
                TracePanelEvent(115 + 2 * (code - 2));
            } else {
                return;
            }
            NotifyPanelChanged();
            return;
        }
        case 594:  // "Rcl Tnr"
            OnTunePower();
            return;
        case 595:  // "Sto"
            if (TooHigh(m_vfoa) || blocked || g_tunerstate) return;
            for (int t : {564, 566})
                if (CBiStateButton* b = Button(t)) b->SetState(0);
            g_tunerbypass = 0;
            if (g_internaltuner == 4) {
                g_tuneactive = 1;
            } else {
                PrepareTune(true, false, true);
            }
            g_tunerstate = 1;
            g_tunecount = 10;
            TracePanelEvent(123);
            NotifyPanelChanged();
            return;
        case 576: {  // "HiZ" / "LoZ"
            if (TooHigh(m_vfoa) || g_tunerstate) return;
            // The mode is left out here and CW is set further down, once the count and caption are
            // in place.
            PrepareTune(true, false, false);
            g_tunerstate = 1;
            CBiStateButton* b = m_TunerHiZButton;
            // The caption shows the present setting. Anything but "HiZ", or no button at all,
            // counts as LoZ: from "LoZ" the count is 7, g_tunerhiz becomes 1 and the caption turns
            // to "HiZ".
            const bool fromLoZ = !b || b->GetWindowTextString() != "HiZ";
            g_tunecount = fromLoZ ? 7 : 6;
            g_tunerhiz = fromLoZ ? 1 : 0;
            if (b) b->SetWindowText(fromLoZ ? "HiZ" : "LoZ");
            SetModeCW();
            TracePanelEvent(127);
            NotifyPanelChanged();
            return;
        }
        default:
            return;
    }
}

void CSwlPanel::OnTunerOn() { OnTunerButton(564); }

void CSwlPanel::OnTunePower() {
    if (TooHigh(m_vfoa) || ChangesBlocked() || g_tunerstate) return;
    PrepareTune(true, false, true);
    g_tunerstate = 1;
    g_tunecount = 11;
    if (g_internaltuner == 4) g_tuneant4 = 1;
    TracePanelEvent(122);
    NotifyPanelChanged();
}

void CSwlPanel::OnAmTn() {
    if (ChangesBlocked()) return;
    const int band = g_current_band;
    // Guards each use of g_bandstack and g_bandpower below; outside the known bands the power
    // tables are neither read nor written.
    const bool bandOk = band >= 0 && band < NUM_BANDS;
    CBiStateButton* b = m_AmTnButton;
    if (!g_amtnactive) {
        // In this mode there is no cycle to end: g_amtnactive stays 0, and each press just sets
        // the band's tune power and makes it the band's normal power.
        if (g_amptunepoweronly) {
            if (bandOk) {
                g_power = g_bandstack[band].tunepower;
                g_bandpower[band] = static_cast<int16_t>(g_power);
            }
            ShowTxPower();
            g_powerchanged = 1;
            NotifyPanelChanged();
            TracePanelEvent(111);
            NotifyPanelChanged();
            Setfocustoparent();
            return;
        }
        g_amtnsave.accinp = g_accinp;
        g_amtnsave.loopcleared = false;
        if (g_amptunedisablekeyingloop) {
            // Without g_transops the saved check is 0, which also keeps the call below from using
            // a null pointer.
            g_amtnsave.loopcheck = g_transops ? g_transops->GetTxLoopCheck() : 0;
            if (g_amtnsave.loopcheck) {
                g_transops->SetTxLoopCheck(0);
                g_amtnsave.loopcleared = true;
                SendToMain(ID_TXOPS_CHANGED);
            }
        }
        if (b) b->SetState(1);
        g_amtnsave.step = static_cast<int>(g_step);
        // Set before anything else is changed, so a tuner cycle started from now on does not save
        // the frequency again in PrepareTune.
        g_amtnactive = 1;
        SaveFreqBeforeTune();
        if (m_split) OnSplitButton();
        // The offset is in Hz and the VFO in MHz: 14.2 with an offset of 1000 becomes 14.201.
        m_vfoa += g_amptuneoffset / 1000000.0;
        SetFrequencyAndScale(m_vfoa);
        if (g_sentmode != '0') {
            if (g_yaesu)
                SetModeRTTY();
            else
                SetModeCW();
        }
        OnStepPreset(4);
        // A setting outside 1 to 12 falls back to preset 6.
        const int preset =
            (g_amptunefilterposition >= 1 && g_amptunefilterposition <= 12) ? g_amptunefilterposition : 6;
        OnFilterPreset(preset);
        g_amtnsave.knobfn = g_knobfn;
        g_knobfn = 5;
        // Must come before the next line, which replaces g_power with the tune power.
        if (g_amptunerestorepower) g_amtnsave.power = g_power;
        if (bandOk) g_power = g_bandstack[band].tunepower;
        ShowTxPower();
        g_powerchanged = 1;
        TracePanelEvent(110);
        NotifyPanelChanged();
    } else {
        if (g_amptunedisablekeyingloop && g_amtnsave.loopcleared) {
            if (g_transops) g_transops->SetTxLoopCheck(1);
            SendToMain(ID_TXOPS_CHANGED);
        }
        g_amtnactive = 0;
        if (b) b->SetState(0);
        RestoreFreqAfterTune();
        g_step = g_amtnsave.step;
        SetStep(g_step);
        // g_power is still the tune power here, with any change made during the cycle, so the band
        // remembers it for next time. This has to happen before the operating power is put back
        // below.
        if (bandOk) g_bandstack[band].tunepower = g_power;
        g_knobfn = g_amtnsave.knobfn;
        if (g_accinp != g_amtnsave.accinp && g_k2 == model::kNone && g_tentec == tentec::kDefault)
            OnMeterSelect();
        // Without this option the radio stays at the tune power after the cycle.
        if (g_amptunerestorepower) {
            g_power = g_amtnsave.power;
            if (bandOk) g_bandpower[band] = static_cast<int16_t>(g_power);
            ShowTxPower();
            g_powerchanged = 1;
        }
    }
    // Reached at both the start and the end of a cycle; the power-only mode has returned earlier.
    SendToMain(556);
    TracePanelEvent(111);
    NotifyPanelChanged();
    Setfocustoparent();
}
