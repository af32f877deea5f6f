// VFO tuning from the face: the VFO and FAST buttons of both VFOs, the knob and its repeat buttons,
// direct entry through the keypad and the digit cells, the step controls, picked and dragged values of
// the scales, the mouse wheel over a control and "BOT".
#include <cmath>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/numeric_edit.h"
#include "widgets/widget_messages.h"

namespace {

// Direct-entry state of VFO A and of VFO B.
struct Entry {
    // Set by the first key of an entry, cleared by Enter or Escape. While it is 0 the next
    // accepted key resets the whole Entry, so value, point and weight need no clearing of their
    // own.
    int active = 0;
    int point = 0;
    double value = 0;     // before the point the digits typed; after it Hz
    // Typing 7 . 0 7 4 gives 7000000 at the point, then adds 0, 70000 and 4000, which makes
    // 7074000. The integer division takes weight from 1 to 0 after the sixth fraction digit, so
    // further digits add nothing.
    int weight = 100000;  // Hz value of the next digit after the point
    // A typed digit: one more whole digit before the point, the next fraction after it.
    void AddDigit(int d) {
        if (!point) {
            value = value * 10 + d;
        } else {
            value += d * weight;
            weight /= 10;
        }
    }
};
Entry g_entrya, g_entryb;

// The FAST grid: whole-hertz step times the multiplier, at least 1 Hz.
double FastGridHz(double step) {
    const int mult = g_fastmult >= 1 ? g_fastmult : 1;
    double s = std::trunc(step) * mult;
    // Written as a negated test so that a NaN also ends up as 1, as does a step of 0.5, which
    // truncates to 0. RoundToGrid divides by this result, so it must not be 0.
    if (!(s >= 1)) s = 1;
    return s;
}

// Rounds to the nearest grid line by adding half a grid step, expressed in MHz, and truncating the
// count of steps. With a 100 Hz grid, 7.07437 becomes 7.07442, then 70744.2 steps, then 70744, and
// so 7.0744. The grid must be above 0, and rounding to nearest holds for positive frequencies.
double RoundToGrid(double mhz, double gridHz) {
    const double perMhz = 1000000.0 / gridHz;
    return std::trunc((mhz + gridHz / 2000000.0) * perMhz) / perMhz;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A value of a drag scale as a whole number, kept inside an int.
int Truncate(double v) {
    // A NaN or a value outside the int range gives 0, because casting it would be undefined
    // behaviour.
    if (!(v > -2147483648.0 && v < 2147483647.0)) return 0;
    return static_cast<int>(std::trunc(v));
}

}  // namespace

// The scale follows m_vfoa, not the argument, so m_vfoa has to be updated before the call. The
// callers here do that and then pass m_vfoa itself.
void CSwlPanel::SetFrequencyAndScale(double freq) {
    SetFrequency(freq);
    if (m_Scale.GetSafeHwnd()) m_Scale.SetFrequency(m_vfoa);
}

void CSwlPanel::SetFrequencyColor(int state) {
    // The colour is stored before the cells are invalidated, so that their repaint finds the new
    // one.
    g_vfoacolor = state;
    for (auto& cell : m_DigitsA)
        if (cell.GetSafeHwnd()) cell.Invalidate();
    SetFrequency(m_vfoa);
}

void CSwlPanel::SetFrequency2Color(int state) {
    g_vfobcolor = state;
    for (auto& cell : m_DigitsB)
        if (cell.GetSafeHwnd()) cell.Invalidate();
    SetFrequency2(m_vfob);
}

void CSwlPanel::OnVfoAButton(int id) {
    if (ChangesBlocked() || !m_Knob.IsActive()) return;
    // 2412 and 2416 tune up, 2410 and 2416 are the FAST pair. Any other id is taken as a plain
    // step down.
    const bool up = id == 2412 || id == 2416;
    const bool fast = id == 2410 || id == 2416;
    // Steps are in Hz and the VFO is in MHz: a step of 100 with a multiplier of 10 moves 0.001
    // MHz.
    const double delta = (fast ? g_step * (g_fastmult >= 1 ? g_fastmult : 1) : g_step) / 1000000.0;
    const double next = up ? m_vfoa + delta : m_vfoa - delta;
    // A result of 0 from CheckFreqRange means accepted. Only FAST snaps to the grid; a plain step
    // keeps whatever offset the frequency had. A refused step leaves m_vfoa alone, and the rest
    // still runs with the old value.
    if (CheckFreqRange(next) == 0) m_vfoa = fast ? RoundToGrid(next, FastGridHz(g_step)) : next;
    SetFrequencyAndScale(m_vfoa);
    Setfocustoparent();
    g_skipreadback = 1;
    TracePanelEvent(fast ? (up ? 65 : 57) : (up ? 63 : 55));
    NotifyPanelChanged();
}

void CSwlPanel::OnVfoBButton(int id) {
    if (ChangesBlocked() || g_oppvf == 0) return;
    const bool up = id == 2413 || id == 2417;
    const bool fast = id == 2411 || id == 2417;
    const double delta = (fast ? g_stepb * (g_fastmult >= 1 ? g_fastmult : 1) : g_stepb) / 1000000.0;
    const double next = up ? m_vfob + delta : m_vfob - delta;
    // Unlike the VFO A buttons, a refused step ends here, with no redraw, trace event or
    // notification.
    if (CheckFreqRange(next) != 0) return;
    m_vfob = fast ? RoundToGrid(next, FastGridHz(g_stepb)) : next;
    SetFrequency2(m_vfob);
    Setfocustoparent();
    g_skipreadback = 1;
    TracePanelEvent(fast ? (up ? 66 : 58) : (up ? 64 : 56));
    NotifyPanelChanged();
    // A change of VFO B is announced twice, by the general notification and by this message;
    // direct entry in OnKeyDigitB does the same.
    SendToMain(ID_DUAL_CHANGE);
}

// Moves by an amount the caller chooses instead of g_step, without snapping to a grid. When the
// range check refuses, the frequency stays but the knob still turns and the event is still
// reported.
void CSwlPanel::TuneVfoAUpBy(double hz) {
    const double next = m_vfoa + hz / 1000000.0;
    if (CheckFreqRange(next) == 0) m_vfoa = next;
    SetFrequencyAndScale(m_vfoa);
    if (m_Knob.GetSafeHwnd()) m_Knob.Rotate(3);
    TracePanelEvent(105);
    NotifyPanelChanged();
}

void CSwlPanel::TuneVfoADownBy(double hz) {
    const double next = m_vfoa - hz / 1000000.0;
    if (CheckFreqRange(next) == 0) m_vfoa = next;
    SetFrequencyAndScale(m_vfoa);
    if (m_Knob.GetSafeHwnd()) m_Knob.Rotate(4);
    TracePanelEvent(106);
    NotifyPanelChanged();
}

// Works like TuneVfoAUpBy with g_step as the amount, but reports its own event number, so the two
// stay distinguishable.
void CSwlPanel::TuneVfoAStepUp() {
    const double next = m_vfoa + g_step / 1000000.0;
    if (CheckFreqRange(next) == 0) m_vfoa = next;
    SetFrequencyAndScale(m_vfoa);
    if (m_Knob.GetSafeHwnd()) m_Knob.Rotate(3);
    TracePanelEvent(20);
    NotifyPanelChanged();
}

void CSwlPanel::TuneVfoAStepDown() {
    const double next = m_vfoa - g_step / 1000000.0;
    if (CheckFreqRange(next) == 0) m_vfoa = next;
    SetFrequencyAndScale(m_vfoa);
    if (m_Knob.GetSafeHwnd()) m_Knob.Rotate(4);
    TracePanelEvent(21);
    NotifyPanelChanged();
}

// ---- Direct entry ----

void CSwlPanel::OnKeypad(int id) {
    // Button ids become key codes for OnKeyDigit, which picks them up from g_digitkey. Both 5177
    // and 5190 are Enter and differ only in g_entrykhz, which sets the unit of the typed number.
    // Digits are consecutive ids: 5182 gives '3'.
    if (id == 5177) {
        g_digitkey = 13;
        g_entrykhz = 0;
    } else if (id == 5190) {
        g_digitkey = 13;
        g_entrykhz = 1;
    } else if (id == 5189) {
        g_digitkey = 27;
    } else if (id == 5178) {
        g_digitkey = '.';
    } else if (id >= 5179 && id <= 5188) {
        g_digitkey = '0' + (id - 5179);
    } else {
        return;
    }
    OnKeyDigit();
}

void CSwlPanel::OnKeyDigit() {
    const int key = g_digitkey;
    // The key is consumed at once, so a later call cannot act on it a second time.
    g_digitkey = 0;
    WriteTrace(strprintf("SWL key digit %d", key));
    if (ChangesBlocked()) return;
    if (g_pccw) g_entrybanner = 1;
    Entry& e = g_entrya;
    if (key == 27) {
        g_entrybanner = 0;
        e.active = 0;
        // Cleared before the frequency is redrawn, the same order that the show helper below
        // keeps.
        g_keyentrya = 0;
        SetFrequency(m_vfoa);
        return;
    }
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != '.' && key != 13) return;
    // Point and Enter can open an entry too. Enter on its own leaves the value at 0, which is
    // refused further down, and the display returns to m_vfoa.
    if (!e.active) {
        e = Entry{};
        e.active = 1;
        g_keyentrya = 1;
        ShowBandButtons();
        // m_vfoa still holds the frequency from before the entry here.
        SaveBandOfFrequency(m_vfoa);
    }
    // Draws the unfinished number through SetFrequency, with the entry flag lowered just for that
    // call and raised again afterwards. Digits before the point are drawn as Hz, so a lone 7
    // appears as 0.000007 MHz.
    auto show = [this](double hz) {
        g_keyentrya = 0;
        SetFrequency(hz / 1000000.0);
        g_keyentrya = 1;
    };
    if (digit) {
        e.AddDigit(key - '0');
        show(e.value);
        return;
    }
    if (key == '.') {
        // Only the first point converts, so 14 becomes 14000000 once and a second point changes
        // nothing.
        if (!e.point) e.value *= 1000000;  // the digits so far were MHz
        e.point = 1;
        show(e.value);
        return;
    }
    // Enter.
    double value = e.value;
    // Brings the number to Hz. For kHz, 7074 is multiplied to 7074000, while 7074.5 was already
    // scaled as MHz to 7074500000 and is divided to 7074500. With g_pccw, digits without a point
    // are MHz; otherwise they are plain Hz.
    if (g_entrykhz)
        value = e.point ? value / 1000 : value * 1000;
    else if (g_pccw && !e.point)
        value *= 1000000;
    // All entry state is cleared before the range check, so a refused number ends the entry as
    // well and the next key starts a new one.
    g_entrykhz = 0;
    e.point = 0;
    e.active = 0;
    g_keyentrya = 0;
    g_entrybanner = 0;
    const double mhz = value / 1000000.0;
    // The range check lets 0 through; a typed 0 is no frequency.
    if (mhz > 0 && CheckFreqRange(mhz) == 0) {
        // In manual mode the panel takes the frequency itself. Otherwise m_vfoa is left unchanged
        // here and the number is handed over in g_enteredfreq, which must be set before the
        // message goes out.
        if (g_manualmode) {
            m_vfoa = mhz;
            SetFrequency(m_vfoa);
            if (m_Scale.GetSafeHwnd()) m_Scale.SetFrequency(m_vfoa);
            SendToMain(ID_SWL_CHANGE);
        } else {
            g_enteredfreq = mhz;
            SendToMain(ID_ENTERED_FREQ);
        }
        Setfocustoparent();
    } else {
        WriteTrace(strprintf("direct entry %11.6f refused", mhz));
        SetFrequency(m_vfoa);
    }
}

// Follows the same steps as OnKeyDigit with its own Entry, so the two entries do not disturb each
// other. An accepted number goes straight into m_vfob, whatever g_manualmode says.
void CSwlPanel::OnKeyDigitB() {
    const int key = g_digitkey;
    g_digitkey = 0;
    WriteTrace(strprintf("SWL vfob key digit %d", key));
    Entry& e = g_entryb;
    if (key == 27) {
        e.active = 0;
        g_keyentryb = 0;
        SetFrequency2(m_vfob);
        return;
    }
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != '.' && key != 13) return;
    if (!e.active) {
        e = Entry{};
        e.active = 1;
        g_keyentryb = 1;
    }
    auto show = [this](double hz) {
        g_keyentryb = 0;
        SetFrequency2(hz / 1000000.0);
        g_keyentryb = 1;
    };
    if (digit) {
        e.AddDigit(key - '0');
        show(e.value);
        return;
    }
    if (key == '.') {
        if (!e.point) e.value *= 1000000;
        e.point = 1;
        show(e.value);
        return;
    }
    // Without a point the digits are whole Hz: 7074000 gives 7.074 MHz. Neither g_entrykhz nor
    // g_pccw plays a part for this VFO.
    const double mhz = e.value / 1000000.0;
    e.point = 0;
    e.active = 0;
    g_keyentryb = 0;
    if (mhz > 0 && CheckFreqRange(mhz) == 0) {
        m_vfob = mhz;
        SetFrequency2(m_vfob);
        Setfocustoparent();
        TracePanelEvent(81);
        NotifyPanelChanged();
        SendToMain(ID_DUAL_CHANGE);
    } else {
        WriteTrace(strprintf("direct entry %11.6f refused", mhz));
        SetFrequency2(m_vfob);
    }
}

// ---- Step controls ----

void CSwlPanel::OnStepPreset(int n) {
    const int presets[6] = {g_step1, g_step2, g_step3, g_step4, g_step5, g_step6};
    // n counts from 1; anything outside 1 to 6 leaves the step as it was.
    if (n < 1 || n > 6) return;
    g_step = presets[n - 1];
    SetStepRounded(presets[n - 1]);
    Setfocustoparent();
}

// Takes the first preset above the current step and wraps to the first when there is none, which
// relies on the presets being in ascending order. With 10, 50, 100, 500, 1000 and 5000, a step of
// 200 goes to 500 and 5000 goes to 10.
void CSwlPanel::OnStepUp() {
    const int p[6] = {g_step1, g_step2, g_step3, g_step4, g_step5, g_step6};
    double next = p[0];
    for (int i = 0; i < 6; ++i)
        if (p[i] > g_step) {
            next = p[i];
            break;
        }
    g_step = next;
    SetStep(g_step);
}

// The mirror of OnStepUp, searching from the last preset down: with the same presets 200 goes to
// 100, and 10 wraps to 5000.
void CSwlPanel::OnStepDown() {
    const int p[6] = {g_step1, g_step2, g_step3, g_step4, g_step5, g_step6};
    double next = p[5];
    for (int i = 5; i >= 0; --i)
        if (p[i] < g_step) {
            next = p[i];
            break;
        }
    g_step = next;
    SetStep(g_step);
}

void CSwlPanel::OnStepButton() {
    m_TuneSel = CTuneSel{};  // each opening starts afresh, as a new dialog would
    // A step of 500 reads "500 Hz" and one of 2500 reads "2.5 kHz".
    m_TuneSel.m_current = g_step < 1000 ? strprintf("Current Step = %3.0f Hz", g_step)
                                        : strprintf("Current Step = %3.1f kHz", g_step / 1000);
    // Leaving the dialog other than by OK keeps g_step, and SetStep then simply repeats the old
    // value.
    if (m_TuneSel.DoModal() == IDOK) g_step = m_TuneSel.m_step;
    SetStep(g_step);
}

void CSwlPanel::OnBot() {
    // Band 32 is left silently, while other numbers outside the table are traced below. That
    // second check has to come before g_bandstack is indexed.
    if (ChangesBlocked() || g_current_band == 32) return;
    if (g_current_band < 0 || g_current_band >= NUM_BANDS) {
        WriteTrace(strprintf("BOT: band %d refused, outside the band table", g_current_band));
        return;
    }
    m_vfoa = g_bandstack[g_current_band].low;
    SetFrequencyAndScale(m_vfoa);
    TracePanelEvent(173);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::ClearRitXit() {
    // Only the offset is cleared; whether RIT or XIT is switched on stays as it was.
    m_rit = 0;
    if (m_RitXitDrag.GetSafeHwnd()) m_RitXitDrag.SetValue(0);
    ShowRitXit();
    TracePanelEvent(573);
    NotifyPanelChanged();
}

// ---- Picked and dragged values ----

namespace {
// Gives the limit as a positive size, which the caller negates for the lower end, so the FT-950
// group runs from -1490 to 1500. The first match wins, so the narrower Yaesu test stands before
// the general one.
int NotchLimit(bool lower) {
    if (g_rx340 || rx331dir) return 6000;
    if (g_omni7 || g_omni7fp) return 4000;
    if (g_yaesu == yaesu::kFt950Group) return lower ? 1490 : 1500;
    if (g_yaesu) return lower ? 1990 : 2000;
    return 2000;
}
}  // namespace

void CSwlPanel::OnPicked(int id) {
    if (ChangesBlocked()) return;
    if (id == IDC_SCALE) {
        // The picked value is in kHz, so 7074 becomes 7.074 MHz. The dragged value in OnDragged is
        // used as MHz without this division.
        const double f = m_Scale.GetPickedFrequency() / 1000;
        if (CheckFreqRange(f) == 0) m_vfoa = f;
        if (m_Scale.GetSafeHwnd()) m_Scale.SetFrequency(m_vfoa);
        SetFrequency(m_vfoa);
        TracePanelEvent(22);
        NotifyPanelChanged();
    } else if (id == IDC_RITXIT_DRAG) {
        m_rit = Truncate(m_RitXitDrag.GetPickedValue());
        m_RitXitDrag.SetValue(m_rit);
        ShowRitXit();
        TracePanelEvent(23);
        NotifyPanelChanged();
    } else if (id == IDC_PBT_DRAG) {
        const int v = Truncate(m_PbtDrag.GetPickedValue());
        // One scale serves two purposes: in notch mode it carries the notch frequency, otherwise
        // the passband shift.
        if (g_notchmode) {
            g_notchfreq = v;
            m_PbtDrag.SetValue(g_notchfreq);
        } else {
            // Here the limit is half the filter's width, so 2400 allows -1200 to 1200.
            // FilterRowValid guards the table index; for an invalid row the previous limit stays
            // in force.
            if (g_xk2000 && FilterRowValid(g_rxfilter)) g_pbtlimit = g_filtertable[g_rxfilter].width / 2;
            m_pbt = Clamp(v, -g_pbtlimit, g_pbtlimit);
            m_PbtDrag.SetValue(m_pbt);
        }
        ShowPbt();
        TracePanelEvent(25);
        NotifyPanelChanged();
    }
}

void CSwlPanel::OnDragged(int id) {
    if (ChangesBlocked()) return;
    if (id == IDC_SCALE) {
        double f = m_Scale.GetFrequency();
        if (CheckFreqRange(f) == 0) {
            // The rounding applies only outside manual mode, below 2000 MHz and with g_roundoff
            // set. With a step of 1000, a drag to 7.0746 lands on 7.075.
            if (!g_manualmode && f < 2000 && g_roundoff) {
                double s = std::trunc(g_step);
                // Steps above 100100 Hz share a 100 kHz grid, so a very large step does not make
                // the drag equally coarse.
                if (s > 100100) s = 100000;
                if (s < 1) s = 1;
                f = RoundToGrid(f, s);
            }
            m_vfoa = f;
        }
        // Set even when the range check refused, which puts the scale back on the unchanged
        // m_vfoa.
        m_Scale.SetFrequency(m_vfoa);
        SetFrequency(m_vfoa);
        TracePanelEvent(26);
        NotifyPanelChanged();
    } else if (id == IDC_RITXIT_DRAG) {
        // Switching RIT on redraws the scale from m_rit: take the dragged value first.
        const int dragged = Truncate(m_RitXitDrag.GetValue());
        if (m_riton != 1 && m_xiton != 1) OnRit();
        m_rit = Clamp(dragged, -9999, 9999);
        m_RitXitDrag.SetValue(m_rit);
        ShowRitXit();
        TracePanelEvent(27);
        NotifyPanelChanged();
    } else if (id == IDC_PBT_DRAG) {
        const int v = Truncate(m_PbtDrag.GetValue());
        if (g_notchmode) {
            g_notchfreq = Clamp(v, -NotchLimit(true), NotchLimit(false));
            m_PbtDrag.SetValue(g_notchfreq);
            ShowPbt();
        } else {
            // v was read before OnPbt runs, so the dragged value is the one clamped and shown
            // below, whatever switching on does to the scale.
            if (m_pbton != 1) {
                OnPbt();
                m_PbtDrag.SetValue(v);
            }
            if (g_xk2000 && FilterRowValid(g_rxfilter)) g_pbtlimit = g_filtertable[g_rxfilter].width / 2;
            m_pbt = Clamp(v, -g_pbtlimit, g_pbtlimit);
            m_PbtDrag.SetValue(m_pbt);
            ShowPbt();
        }
        TracePanelEvent(29);
        NotifyPanelChanged();
    } else if (id == IDC_FILTER_GRAPHIC) {
        const int shift = Clamp(m_FilterControl.GetShift(), -2000, 2000);
        m_pbt = shift;
        // A nonzero shift marks PBT as on through the flag and the button, without calling OnPbt.
        // A shift of 0 leaves the on state alone.
        if (shift != 0) {
            m_pbton = 1;
            if (CBiStateButton* b = m_PbtButton) b->SetState(1);
        }
        ShowPbt();
        // Writes the clamped shift back, so the graphic does not stay beyond 2000 either way.
        m_FilterControl.SetShift(shift);
        TracePanelEvent(30);
        NotifyPanelChanged();
    }
}

// ---- Mouse wheel ----

void CSwlPanel::MouseWheelOnControl(int n) {
    const int id = g_wheelcontrol;
    const bool net = slicemode::IsNetwork(g_slicemode);
    if (id == IDC_RITXIT_DRAG || id == IDC_PBT_DRAG) {
        // Posted rather than called, so the switch-on is handled after this function returns and
        // m_riton and m_xiton are still the old values when the knob function is chosen below. It
        // is posted even when n is 0.
        if (id == IDC_RITXIT_DRAG && m_riton != 1 && m_xiton != 1) PostMessage(WM_COMMAND, IDC_RIT, 0);
        if (id == IDC_PBT_DRAG && m_pbton != 1) PostMessage(WM_COMMAND, IDC_PBT, 0);
        if (n == 0) return;
        // The wheel borrows the knob's function number for one call and puts it back, so the knob
        // itself keeps its assignment.
        const int kept = g_knobfn;
        g_knobfn = id == IDC_PBT_DRAG ? 2 : (m_xiton == 1 ? 4 : 3);
        g_knobsteps = n;
        if (n < 1)
            KnobFunctionDown();
        else
            KnobFunctionUp();
        g_knobfn = kept;
        return;
    }
    CSlider* slider = Slider(id);
    if (!slider) return;
    // The cases that leave top at 0 do not use it: the second switch gives them fixed bounds of
    // their own.
    int mult = 1, top = 0, pos = slider->GetPos();
    auto bottom = [&](int low) {
        if (pos < low) pos = 0;
    };
    switch (id) {
        case 441:
        case 2360:
            top = 63;
            break;
        case 599:
            top = 10;
            break;
        case 600:
        case 1521:
        case 2359:
        case 2499:
            mult = 3;
            break;
        case 725:
            mult = 6;
            break;
        case 726:
            top = 15;
            break;
        case 1520:
            top = net ? 100 : 9;
            break;
        case 1522:
        case 2637:
            top = 40;
            break;
        case 1526:
            top = g_k4 ? 10 : 21;
            break;
        case 1535:
            top = 100;
            break;
        case 1539:
            // Scales the move to the range, so about 40 notches cross it: a maximum of 200 gives 5
            // per notch.
            if (g_nbmax > 40 && !net) mult = g_nbmax / 40;
            top = g_nbmax;
            break;
        case 2387:
            top = 18;
            break;
        case 2591:
            if (IsPowerSdrGroup() && !net) mult = 999 / 40;
            top = net ? 100 : (IsPowerSdrGroup() ? 999 : 9);
            break;
        case 5174:
            mult = net ? 1 : 2;
            top = 100;
            break;
        // An unlisted slider is left before its position is touched.
        default:
            return;
    }
    pos += n * mult;
    switch (id) {
        case 600:
        case 1521:
        case 2359:
        case 2499:
            if (pos > 122) pos = 127;
            bottom(4);
            break;
        case 725:
            if (pos > 243) pos = 255;
            bottom(8);
            break;
        case 2591:
            if (pos > top) pos = top;
            bottom(5);
            break;
        case 1520:
        case 1535:
        case 1539:
        case 5174:
            if (pos > top) pos = top;
            if (net) bottom(5);
            bottom(0);
            break;
        // Sliders without a case of their own are simply held between 0 and top.
        default:
            if (pos > top) pos = top;
            bottom(0);
            break;
    }
    slider->SetPos(pos);
    if (id == 1520) WriteTrace("nr slider2");
    if (id == 1539) WriteTrace("nb slider2");
    // Called with the position just set, so the slider and its handler agree on the limited value.
    OnSliderMessage(id, pos);
}
