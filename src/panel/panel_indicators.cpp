// Indicator setters: they bring the panel's buttons, sliders and value labels into line with the radio
// state and never talk to the radio.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Paints the present settings on the panel's buttons, sliders and labels. The setters take their
// values from program-wide variables or from arguments, and several store the value in a member
// first, so that later repaints agree with it. The shared work sits in a few helpers: the level
// setters go through ShowLevelSlider, and the RIT and XIT offset is drawn by ShowRitXit. The free
// functions at the end reach the panel through g_swlpanel and do nothing while it is null.
int CSwlPanel::GetFilterIndex() { return m_filter; }

int CSwlPanel::GetFilterPresetFilter(int n) const {
    // Presets run from 1 to 12. A number outside that range comes back unchanged, as if it were
    // the filter index itself.
    if (n < 1 || n > 12) return n;
    return m_FilterPresets[n - 1].GetFilterIndex();
}

void CSwlPanel::ShowStepButtons() {
    // The buttons are cleared before the step is examined, so a step that matches no preset leaves
    // them dark. The negated comparison further down also catches a NaN, which must not reach the
    // cast to int.
    const int presets[6] = {g_step1, g_step2, g_step3, g_step4, g_step5, g_step6};
    for (int i = 0; i < 6; ++i)
        if (CBiStateButton* b = m_StepButtons[static_cast<size_t>(i)]) b->SetState(0);
    // The whole part of the step; a step beyond an int matches no preset.
    if (!(std::fabs(g_step) < 2147483647.0)) return;
    const int whole = static_cast<int>(g_step);
    for (int i = 0; i < 6; ++i) {
        if (presets[i] == whole) {
            if (CBiStateButton* b = m_StepButtons[static_cast<size_t>(i)]) b->SetState(1);
            // Stops at the first match, so two presets holding the same step light only one
            // button.
            break;
        }
    }
}

void CSwlPanel::ClearFilterPresets() {
    for (auto& b : m_FilterPresets)
        if (b.GetSafeHwnd()) b.SetState(0);
}

// Lights each created preset whose filter equals the index. Presets sharing a filter light
// together, and an index that no preset holds just leaves the row cleared.
void CSwlPanel::HighlightFilterPreset(int index) {
    ClearFilterPresets();
    for (auto& b : m_FilterPresets)
        if (b.GetSafeHwnd() && b.GetFilterIndex() == index) b.SetState(1);
}

void CSwlPanel::ShowPbt() {
    if (!m_PbtDrag.GetSafeHwnd()) return;
    // In notch mode the same bar carries the notch offset. The early return leaves the filter
    // graphic with the shift it had.
    if (g_notchmode) {
        m_PbtDrag.SetValue(g_notchfreq);
        return;
    }
    m_PbtDrag.SetValue(m_pbt);
    // The graphic is shifted only while PBT is on; the bar shows m_pbt either way.
    if (m_FilterControl.GetSafeHwnd()) m_FilterControl.SetShift(m_pbton == 1 ? m_pbt : 0);
}

void CSwlPanel::ShowRitXit() {
    CStatic* label = m_RitXitLabel;
    // Offsets below 1000 Hz in size are written in Hz and larger ones in kHz: -250 gives "-250",
    // and 1500 gives "+1.500".
    if (m_riton == 1 || m_xiton == 1) {
        const std::string text =
            (m_rit > -1000 && m_rit < 1000) ? strprintf("%+3d", m_rit) : strprintf("%+4.3f", m_rit / 1000.0);
        if (m_RitXitDrag.GetSafeHwnd()) m_RitXitDrag.SetValue(m_rit);
        if (label) label->SetWindowText(text);
    } else if (label) {
        label->SetWindowText("  ");
    }
    // With g_pccw the offset serves one display only: it is drawn above and then cleared, so this
    // block must stay last.
    if (g_pccw) {
        m_rit = 0;
        m_riton = 0;
    }
}

void CSwlPanel::SetVolumeSlider(int volume) {
    m_volume = volume;
    CSlider* slider = m_VolumeSlider;
    if (IsK3Group()) {
        // The K3 volume is quadratic on its 0..63 slider; a negative volume is shown as 0.
        const int pos = volume > 0 ? static_cast<int>(std::sqrt(static_cast<double>(volume) * 63)) : 0;
        // Inverse of the quadratic scale: volume 63 lands at 63, while volume 16 lands at 31, the
        // whole part of the square root of 1008.
        if (slider) slider->SetPos(pos);
    } else if (!rx331dir) {
        if (slider) slider->SetPos(volume);
    }
}

void CSwlPanel::ShowLevelSlider(CSlider* slider, int level, CStatic* label) {
    if (slider) slider->SetPos(level);
    if (label) label->SetWindowText(strprintf("%d", level));
}

void CSwlPanel::ShowNrLevel(int level) { ShowLevelSlider(m_NrSlider, level, m_SliderLabels[kNrValue]); }

void CSwlPanel::ShowNotchLevel(int level) {
    ShowLevelSlider(m_AutoNotchSlider, level, m_SliderLabels[kAutoNotchValue]);
}

void CSwlPanel::ShowApfLevel(int level) {
    m_apf = level;
    ShowLevelSlider(m_ApfSlider, level, m_SliderLabels[kApfValue]);
}

void CSwlPanel::ShowNbLevel() {
    const unsigned int packed = static_cast<unsigned int>(g_noisesetting);
    CSlider* slider = m_NbSlider;
    // The K4 shows the low byte whatever g_nbview says, so it is handled before the view test.
    if (g_k4) {
        const int v = static_cast<int>(packed & 0xff);
        if (slider) slider->SetPos(v);
        if (m_SliderLabels[kNbValue]) m_SliderLabels[kNbValue]->SetWindowText(strprintf("%d", v));
        return;
    }
    const bool dualGroup = g_k2 == model::kK3DualOrK4;
    // On the two-receiver K3 group only the NB and NB2 views carry a level; otherwise leave both as they are.
    if (dualGroup && g_nbview != 1 && g_nbview != 2) return;
    // Two levels are packed into one number. With 0x00030005 the NB view shows 5 from the low byte
    // and the NB2 view shows 3 from bits 16 to 23.
    const int v = static_cast<int>(dualGroup && g_nbview == 2 ? (packed >> 16) & 0xff : packed & 0xff);
    std::string text = strprintf("%d", v);
    if (g_k2 == model::kK2) {
        static const char* const kK2Settings[5] = {" 0", "1L", "1H", "2L", "2H"};
        // The range test guards the table index. Other K2 values are cut to two characters, so 123
        // is written "12", while the slider still gets the full number.
        if (g_noisesetting >= 0 && g_noisesetting <= 4)
            text = kK2Settings[g_noisesetting];
        else
            text = text.substr(0, 2);
    }
    if (slider) slider->SetPos(v);
    if (m_SliderLabels[kNbValue]) m_SliderLabels[kNbValue]->SetWindowText(text);
}

int CSwlPanel::FilterWidthValue(int index) const {
    // An index outside the table gives width 0, so callers need no range check of their own.
    if (index < 0 || index >= kFilterTableRows) return 0;
    const FilterRow& row = g_filtertable[index];
    if (g_rx340 == rx340::kRx400) return row.width;
    // The extra zero byte ends the string even if the table's name fills its field completely.
    char name[sizeof row.name + 1] = {};
    std::memcpy(name, row.name, sizeof row.name);
    double x = std::atof(name);
    // Names below 20 count as kHz: "2.4" becomes 2400, while "500" stays 500.
    if (x < 20) x *= 1000;  // a name in kHz
    // A name whose number is no width an int holds (a corrupt table row) gives no width.
    if (!(x > -2147483648.0 && x < 2147483647.0)) return 0;
    // Printing with six decimals rounds first, so a product a hair below a whole number still
    // yields that number where a plain cast would drop to the one below.
    return std::atoi(strprintf("%f", x).c_str());
}

void CSwlPanel::ShowNrState(int state) {
    // The state is stored even when the face has no such button. A value other than 0, 1 or 2 is
    // stored too but leaves the button as it was.
    m_noise = state;
    CBiStateButton* nr = m_NrButton;
    if (!nr) return;
    if (state == 0) {
        nr->SetWindowText("N.R.");
        nr->SetState(0);
    } else if (state == 1) {
        if (!IsPowerSdrGroup()) nr->SetWindowText("N.R. 1");
        nr->SetState(1);
    } else if (state == 2) {
        nr->SetWindowText("N.R. 2");
        nr->SetState(1);
    }
}

void CSwlPanel::ShowMuteState(int state) {
    m_mute = state;
    CBiStateButton* mute = m_MuteButton;
    CStatic* status = m_StatusLabel;
    if (state) {
        if (!g_tentec && mute) mute->SetState(1);
        // While transmitting, the status label is left alone and only the mute button changes.
        if ((rx331dir || g_tentec) && !g_transmitting && status) status->SetWindowText("Mute");
        return;
    }
    if (!g_tentec && mute) mute->SetState(0);
    if (rx331dir) {
        // Unmuting restores the SWR reading on this label: g_swr holds hundredths, so 150 is
        // written "1.50", and 0 blanks the label.
        if (status)
            status->SetWindowText(g_swr != 0 ? strprintf("%2.2f", g_swr / 100.0) : std::string("    "));
    } else if (g_tentec && status) {
        status->SetWindowText("    ");
    }
}

// RIT and XIT exclude each other here: switching RIT on switches XIT off, and ToggleXit does the
// reverse. Neither redraws the offset; that is left to ShowRitXit.
void CSwlPanel::ToggleRit() {
    CBiStateButton* rit = m_RitButton;
    CBiStateButton* xit = m_XitButton;
    if (m_riton) {
        m_riton = 0;
        if (rit) rit->SetState(0);
    } else {
        m_riton = 1;
        if (rit) rit->SetState(1);
        m_xiton = 0;
        if (xit) xit->SetState(0);
    }
    // With g_pccw the button may stay lit, but the stored state goes back to 0, so the next press
    // switches on again.
    if (g_pccw) m_riton = 0;
}

// Takes both states as given, without the exclusion of the toggles. They are reduced to 0 or 1
// because ShowRitXit tests for exactly 1.
void CSwlPanel::ShowRitXitState(int riton, int xiton, int offset) {
    m_riton = riton ? 1 : 0;
    m_xiton = xiton ? 1 : 0;
    m_rit = offset;
    if (CBiStateButton* rit = m_RitButton) rit->SetState(m_riton);
    if (CBiStateButton* xit = m_XitButton) xit->SetState(m_xiton);
    ShowRitXit();
}

void CSwlPanel::ToggleXit() {
    CBiStateButton* rit = m_RitButton;
    CBiStateButton* xit = m_XitButton;
    if (m_xiton) {
        m_xiton = 0;
        if (xit) xit->SetState(0);
    } else {
        m_xiton = 1;
        if (xit) xit->SetState(1);
        m_riton = 0;
        if (rit) rit->SetState(0);
    }
}

void CSwlPanel::ShowTxPower() {
    // Above 84 the fine scale is given up: the factor returns to 1 before the position is worked
    // out. Below that, a factor of 5 would put power 10 at position 50.
    if (g_power > 84) {
        if (CWnd* tx = m_TxScaleButton) tx->SetWindowText("TX");
        g_txscale = 0;
        g_powerfactor = 1;
    }
    const double pos = g_power * g_powerfactor;
    // A factor read from the settings could take the product beyond an int: keep it on the slider's scale.
    if (CSlider* slider = m_PowerSlider)
        slider->SetPos(pos > -2147483648.0 && pos < 2147483647.0 ? static_cast<int>(pos) : 0);
}

void CSwlPanel::ShowBfoGroup(bool withDefaultAndLock) {
    for (CWnd* w : {static_cast<CWnd*>(m_BfoSlider), static_cast<CWnd*>(m_BfoLabel),
                    static_cast<CWnd*>(m_BfoValueLabel)})
        if (w && w->GetSafeHwnd()) w->ShowWindow(SW_SHOW);
    if (!withDefaultAndLock) return;
    for (CWnd* w : {m_DefaultButton, m_LockButton})
        if (w && w->GetSafeHwnd()) w->ShowWindow(SW_SHOW);
}

void CSwlPanel::ShowKeyerSpeed() {
    if (CSlider* slider = m_KeyerSpeedSlider) slider->SetPos(g_keyerspeed);
}

void CSwlPanel::ShowKeyerSpeedControls(bool show) {
    for (CWnd* w : {static_cast<CWnd*>(m_KeyerSpeedButton), static_cast<CWnd*>(m_KeyerSpeedSlider),
                    static_cast<CWnd*>(m_SliderLabels[kKeyerSpeedValue])})
        show ? Show(w) : Hide(w);
}

// Lets code without access to the panel object refresh the indicator.
void ShowMonitorPreampOnPanel() {
    if (CSwlPanel* panel = g_swlpanel) panel->ShowMPreAm();
}

// The step buttons show their steps: "%d Hz" below 1 kHz, else whole kHz.
void ShowStepCaptions() {
    const int steps[6] = {g_step1, g_step2, g_step3, g_step4, g_step5, g_step6};
    if (!g_swlpanel) return;
    // Button i has the id IDC_STEP_PRESET_FIRST + i. A step of 500 reads "500 Hz", and 9000 reads
    // "9 kHz".
    for (int i = 0; i < 6; ++i)
        g_swlpanel->ShowButtonCaption(IDC_STEP_PRESET_FIRST + i, steps[i] < 1000
                                                                     ? strprintf("%d Hz", steps[i])
                                                                     : strprintf("%d kHz", steps[i] / 1000));
}
