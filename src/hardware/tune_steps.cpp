// Keyboard, mouse wheel and the tuning-step accumulator that every knob-like device shares: a burst of
// steps becomes one knob record for the tune-step handler, accelerated when the burst is large.
#include <cstdlib>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/surfaces.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "widgets/numeric_edit.h"

// Turns knob steps, wheel movement and keys into tuning, keying and frequency entry. AddTuneSteps
// takes steps from knob-like sources and sends them through SendKnobRecord to TuneStep, while the
// step commands and arrow keys set VFO A through StepVfoA. Wheel movement is first reduced to
// whole notches, then routed by g_wheelcontrol and g_mousewheel. Space bar keying shares
// g_pttlatch between key down and key up, and OnChar offers a character to pad entry, the CW keyer
// and the pod in a fixed order.
int g_wheelunit = 1000;
int g_replaychar = 0;

void SendKnobRecord(int steps) {
    // The count travels as 16-bit two's complement, high byte first: -3 becomes 0, FF, FD, 0.
    // Counts beyond the short range wrap.
    const auto s = static_cast<unsigned short>(static_cast<short>(steps));
    const BYTE record[4] = {0, static_cast<BYTE>(s >> 8), static_cast<BYTE>(s & 0xFF), 0};
    TuneStep(record);
}

namespace {
int g_tunewindow = 0;  // the 150 ms window timer runs

void StepVfoA(double hz) {
    if (!g_swlpanel) return;
    const double f = g_swlpanel->VfoA() + hz / 1000000.0;
    // A frequency that fails the check leaves radio_freq as it was; the knob picture and ApplyVFOA
    // still run.
    if (CheckFreqRange(f) == 0) radio_freq = f;
    if (g_tuningknob && g_swlpanel->KnobShown()) g_swlpanel->RotateKnob(hz > 0 ? 3 : 4);
    ApplyVFOA();
}
}  // namespace

void AddTuneSteps(int delta) {
    int steps = static_cast<short>(delta);
    bool coarse = false;
    // Without a Tmate2, a large jump is scaled down and exempted from acceleration: OnTuneUp1000
    // sends 10 steps. With one enabled, 1000 stays 1000 and may be accelerated.
    if (!g_tmate2enabled && (steps < -200 || steps > 200)) {
        steps /= 100;
        coarse = true;
    }
    if (!g_tunewindow && g_mainwin) {
        g_tunewindow = 1;
        g_mainwin->SetTimer(TIMER_FLAG_150, 150);
    }
    // Adds the steps before acceleration, with their sign, so turning back and forth cancels out
    // instead of triggering high speed.
    g_tunesum = static_cast<short>(g_tunesum + steps);
    if ((g_knobfn == KNOBFN_VFOA || g_knobfn == KNOBFN_VFOB) && !coarse) {
        // With a sensitivity of 10 and a factor of 5, a sum of 12 turns a movement of 2 into 10
        // steps. g_knobfast then keeps later steps fast even if the sum is small, and each of them
        // sets the 300 ms idle timer anew.
        if (std::abs(g_tunesum) > g_highspeedsensitivity || g_knobfast == 1) {
            steps *= g_highspeedtuningfactor;
            g_knobfast = 1;
            if (g_mainwin) g_mainwin->SetTimer(TIMER_KNOB_IDLE, 300);
        }
    }
    if (steps != 0) {
        g_podkeyheld = 0;
        SendKnobRecord(steps);
    }
}

void OnTuneUp1() { AddTuneSteps(1); }
void OnTuneDown1() { AddTuneSteps(-1); }
void OnTuneUp1000() { AddTuneSteps(1000); }
void OnTuneDown1000() { AddTuneSteps(-1000); }

// The two commands apply the fast-tuning multiplier and ignore g_memtuneonly; the arrow-key
// versions below do the reverse.
void StepUpCmd() { StepVfoA(g_step * g_fastmult); }
void StepDownCmd() { StepVfoA(-g_step * g_fastmult); }

void StepUpKey() {
    if (!g_memtuneonly) StepVfoA(g_step);
}

void StepDownKey() {
    if (!g_memtuneonly) StepVfoA(-g_step);
}

namespace {
// Gives the Hz value of one digit box. The box must lie within first to first + 6, which both
// callers check. For the fourth box the weight is 1000 at 14 MHz, 10000 at 144 MHz and 100000 at
// 1296 MHz; from 10000 MHz up it is 0, so the wheel changes nothing.
double DigitWeight(int box, int first, double freq) {
    static const double weights[] = {1000000, 100000, 10000, 1000, 100, 10, 1};
    double w = weights[box - first];
    if (freq >= 10000)
        w = 0;
    else if (freq >= 1000)
        w *= 100;
    else if (freq >= 100)
        w *= 10;
    return w;
}
}  // namespace

void WheelTuneStep(int n) {
    if (g_wheelcontrol < 5156 || g_wheelcontrol > 5162) return;
    const double freq = g_swlpanel ? g_swlpanel->VfoA() : radio_freq;
    progtuneup(n * DigitWeight(g_wheelcontrol, 5156, freq));
    // Returns the focus to the main window, so that later keys reach its handlers.
    if (g_mainwin) g_mainwin->setfocus();
}

void WheelTuneStepB(int n) {
    // These seven ids are VFO B's boxes, matching the seven weights as 5156 to 5162 do for VFO A.
    if (g_wheelcontrol < 5165 || g_wheelcontrol > 5171) return;
    const double freq = g_swlpanel ? g_swlpanel->VfoB() : OPP_radio_freq;
    TuneVFOB(n * DigitWeight(g_wheelcontrol, 5165, freq));
    if (g_mainwin) g_mainwin->setfocus();
}

BOOL CMainWin::OnMouseWheel(UINT /*flags*/, short zDelta, CPoint /*point*/) {
    const int d = zDelta;
    WriteTrace(strprintf("mouse %d", d));
    // The unit only shrinks. A first delta of 120 makes 120 one notch; after a delta of 30, the
    // same 120 counts as four. Skipping 0 keeps the divisor below from becoming zero.
    if (d != 0 && std::abs(d) < g_wheelunit) {
        g_wheelunit = std::abs(d);
        WriteTrace(strprintf("mouse step adjusted to %d", g_wheelunit));
    }
    const int n = d / g_wheelunit;
    // A selected digit box takes precedence over the wheel mode, whichever non-zero mode is set.
    if (g_mousewheel != 0 && g_memtuneonly == 0) {
        if (g_wheelcontrol >= 5156 && g_wheelcontrol <= 5162) {
            WheelTuneStep(n);
            return TRUE;
        }
        if (g_wheelcontrol >= 5165 && g_wheelcontrol <= 5171) {
            WheelTuneStepB(n);
            return TRUE;
        }
    }
    switch (g_mousewheel) {
        case 1:
            if (g_tuningknob && g_memtuneonly == 0) progtuneup(n * g_step);
            break;
        case 2:
            g_volume += n;
            // Clamped before use, so the radio and the slider get the same value from 0 to 63.
            if (g_volume < 0) g_volume = 0;
            if (g_volume > 63) g_volume = 63;
            SetRadioVolume(g_volume & 0xFF);
            if (g_swlpanel) g_swlpanel->SetVolumeSlider(g_volume);
            break;
        case 3:
            AddTuneSteps(n);
            break;
        case 4:
            WriteTrace(strprintf("slider %d", g_wheelcontrol));
            // With no control selected, mode 4 tunes directly, whereas mode 5 goes through the
            // accumulator and can be accelerated.
            if (g_wheelcontrol == 0) progtuneup(n * g_step);
            if (g_swlpanel) g_swlpanel->MouseWheelOnControl(n);
            break;
        case 5:
            WriteTrace(strprintf("slider pod knob %d", g_wheelcontrol));
            if (g_wheelcontrol == 0) AddTuneSteps(n);
            if (g_swlpanel) g_swlpanel->MouseWheelOnControl(n);
            break;
        default:
            break;
    }
    return TRUE;
}

void CMainWin::OnKeyDown(UINT nChar, UINT repCnt, UINT flags) {
    WriteTrace(strprintf("key down %d", static_cast<int>(nChar)));
    if (nChar == VK_LEFT) {
        StepDownKey();
    } else if (nChar == VK_RIGHT) {
        StepUpKey();
    } else if (nChar == VK_SPACE) {
        // A held key repeats its key-down message; testing the latch keys the transmitter once per
        // hold.
        if (g_keyerstate == 0 && g_spaceptt && g_remotepodptttoggle == 0 && g_pttlatch == 0) {
            g_pttlatch = 1;
            WriteTrace("PTT On space");
            KeyOnTransmit();
        }
    } else {
        CFrameWnd::OnKeyDown(nChar, repCnt, flags);
    }
}

void CMainWin::OnKeyUp(UINT nChar, UINT repCnt, UINT flags) {
    WriteTrace(strprintf("key up %d", static_cast<int>(nChar)));
    // Handled on release because Windows normally sends no key-down message for Print Screen.
    if (nChar == VK_SNAPSHOT) {
        if (!g_vexa) KeyOnTransmit();
    } else if (nChar == VK_END) {
        WriteTrace("keyoff 4");
        KeyOffReceive();
    } else if (nChar == VK_SPACE) {
        // Without the latch test, releasing the space bar would unkey even when nothing had been
        // latched.
        if (g_keyerstate == 0 && g_spaceptt && g_remotepodptttoggle == 0 && g_pttlatch == 1) {
            g_pttlatch = 0;
            WriteTrace("PTT Off space");
            KeyOffReceive();
        }
    } else {
        CFrameWnd::OnKeyUp(nChar, repCnt, flags);
    }
}

void CMainWin::OnChar(UINT nChar, UINT repCnt, UINT flags) {
    if (g_trace_level > 0) WriteTrace(strprintf("nChar %04X ", nChar));
    const bool enter = nChar == 13;
    // Enter either sets the typed frequency or closes a running pad entry. There is no return, so
    // it also passes through the tests below, with g_padentry now 0.
    if (enter && g_directentryallowed) {
        if (g_padentry == 0) {
            WriteTrace("direct frequency");
            SwlSetFrequency(0);
        } else {
            // OnKeyDigit takes no argument, so the key has to be in g_digitkey before the call.
            g_digitkey = 13;
            if (g_swlpanel) g_swlpanel->OnKeyDigit();
            g_padentry = 0;
            WriteTrace("Pad Entry off 3");
            WriteTrace("Pad Entry off 1");
        }
    }
    // Escape drops the entry without submitting it, and returns before the keyer could take the
    // character.
    if (nChar == 27 && g_padentry) {
        g_padentry = 0;
        WriteTrace("Pad Entry off 2");
        return;
    }
    // The keyer gets typed text only while no pad entry or numeric step is pending, so digits
    // meant for those are not sent as CW.
    if (g_keyerstate != 0 && g_padentry == 0 && g_numericdir == 0) {
        CwKeyboardChar(static_cast<int>(nChar));
        return;
    }
    const bool digit = (nChar >= '0' && nChar <= '9') || nChar == '.';
    if (digit || enter) {
        if (!g_directentryallowed) return;
        // Here a digit is replayed as two pod records, the second with the top bit set: "5" gives
        // 55 35 0D, then 55 B5 0D in hex. Enter opens pad entry instead.
        if (g_griffinpowermate && g_padentry == 0) {
            if (enter) {
                g_padentry = 1;
                WriteTrace("Pad Entry on 4");
            } else {
                // The zero ends the records: the handler reads on while the next byte is "U".
                const char rec[7] = {
                    'U', static_cast<char>(nChar), '\r', 'U', static_cast<char>(nChar | 0x80), '\r', 0};
                g_podkeyheld = 0;
                ProcessPodKey(rec, 0);
            }
            return;
        }
        if (digit) {
            WriteTrace("direct frequency digit");
            if (g_padentry && g_swlpanel) {
                g_digitkey = static_cast<int>(nChar);
                g_swlpanel->OnKeyDigit();
            }
            // Digits end here even with no pad entry running, when they are merely traced.
            return;
        }
        Default();
        return;
    }
    // OnKeyDown handles the space bar only when g_remotepodptttoggle is 0, so one press never acts
    // in both places.
    if (nChar == ' ' && g_spaceptt && g_remotepodptttoggle) {
        OnPttToggle();
        return;
    }
    if (g_directentryallowed) CFrameWnd::OnChar(nChar, repCnt, flags);
}

void OnReplayChar() {
    // Goes through the same routing as a typed character, so the result depends on the pad entry
    // and keyer state at that moment.
    if (g_mainwin) g_mainwin->OnChar(static_cast<UINT>(g_replaychar), 1, 0);
}
