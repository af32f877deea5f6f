// The entry points through which the rest of the program shows the radio's state on the panel: the
// VFO readouts, the mode labels, the step and the mode selection by character.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/app.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

namespace {

// Splits a "%09.6f" text over eight digit boxes: the first character alone (a blank widened to two), then
// one character per box with the point carried by the digit before it and, unless removed, a point after
// the third decimal (the kHz/Hz separator). Characters beyond the eighth box are not shown.
void FillDigits(CNumericEdit (&boxes)[8], const std::string& text) {
    if (text.empty()) return;
    const std::size_t point = text.find('.');
    boxes[0].SetWindowText(text[0] == ' ' ? std::string("  ") : std::string(1, text[0]));
    std::size_t pos = 1;
    for (int box = 1; box < 8 && pos < text.size(); ++box) {
        if (text[pos] == '.') ++pos;
        if (pos >= text.size()) break;
        std::string cell(1, text[pos]);
        const bool beforePoint = pos + 1 < text.size() && text[pos + 1] == '.';
        const bool khzSeparator = point != std::string::npos && pos == point + 3 && !g_removeextradecimal;
        if (beforePoint || khzSeparator) cell += '.';
        boxes[box].SetWindowText(cell);
        ++pos;
    }
}

std::string ReadoutText(double freq) {
    std::string text = strprintf("%09.6f", freq);
    if (!text.empty() && text[0] == '0') text[0] = ' ';
    return text;
}

}  // namespace

void CSwlPanel::UpdatePanel(double freq, char mode, double step, int filter, double freqB, char modeB) {
    m_ready = 1;
    if (mode != 0) {
        if (CStatic* label = m_ModeALabel) label->SetWindowText(ModeCode(mode));
        m_mode = mode;
        if (CStatic* label = m_FilterBLabel) {
            const int row = g_rxfilterb & 0xff;
            std::string name;
            if (row < kFilterTableRows)
                name.assign(g_filtertable[row].name,
                            strnlen(g_filtertable[row].name, sizeof g_filtertable[row].name));
            label->SetWindowText(FormatFilterText(name));
        }
        ShowModeButtons();
        Setfocustoparent();
        TracePanelEvent(210);
    }
    if (modeB != 0) {
        if (CStatic* label = m_ModeBLabel) label->SetWindowText(ModeCode(modeB));
        Setfocustoparent();
        m_modeb = modeB;
        TracePanelEvent(211);
    }
    if (freq != 0.0) {
        m_vfoa = freq;
        if (m_Scale.GetSafeHwnd()) m_Scale.SetFrequency(m_vfoa);
        SetFrequency(m_vfoa);
        TracePanelEvent(212);
    }
    if (filter != 0) {
        if (m_FilterControl.GetSafeHwnd()) m_FilterControl.SetWidth(FilterWidthValue(filter));
        SetFilterIndex(filter);
        TracePanelEvent(213);
    }
    if (step != 0.0) SetStep(step);
    if (freqB != 0.0) {
        m_vfob = freqB;
        SetFrequency2(m_vfob);
        TracePanelEvent(214);
    }
    const double target = g_notchmode ? g_notchfreq : m_pbt;
    TracePanelEvent(g_notchmode ? 217 : 215);
    if (m_PbtDrag.GetSafeHwnd() && m_PbtDrag.GetValue() != target) {
        TracePanelEvent(g_notchmode ? 218 : 216);
        ShowPbt();
    }
}

void CSwlPanel::SetFrequency(double freq) {
    const std::string text = ReadoutText(freq);
    WriteTrace(strprintf("SetFrequency %s", text.c_str()));
    // Antenna relay boards follow every frequency shown, also an empty one.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->SendMessage(WM_COMMAND, ID_CHECK_DENKOVI, 0);
    if (g_memtuneonly) {
        if (CStatic* label = m_VfoALabel) label->SetWindowText(g_stationtext);
        return;
    }
    if (freq == 0.0 || g_keyentrya) return;
    FillDigits(m_DigitsA, text);
    ShowTmate2Freq(freq);
}

void CSwlPanel::SetFrequency2(double freq) {
    const std::string text = ReadoutText(freq);
    WriteTrace(strprintf("SetFrequency2 %s", text.c_str()));
    if (freq == 0.0 || g_keyentryb) return;
    FillDigits(m_DigitsB, text);
}

void CSwlPanel::SetStep(double step) {
    TracePanelEvent(200);
    g_step = (step >= 1) ? step : 1;  // also catches a NaN
    TracePanelEvent(201);
    if (CStatic* label = m_StepLabel)
        label->SetWindowText(g_step < 1000 ? strprintf("%3.0f Hz", g_step)
                                           : strprintf("%3.1f kHz", g_step / 1000));
    TracePanelEvent(202);
    ShowStepButtons();
    TracePanelEvent(203);
    unsigned int zoom = 1;
    if (g_varscale && m_vfoa < 20000) zoom = g_step < 100 ? 100 : g_step < 1000 ? 10 : 1;
    if (m_Scale.GetSafeHwnd()) m_Scale.SetZoom(zoom);
    TracePanelEvent(204);
    if (g_tmate2) ShowTmate2Freq(m_vfoa);
    TracePanelEvent(205);
    NotifyPanelChanged();
    TracePanelEvent(107);
}

void CSwlPanel::SetStepRounded(int step) {
    if (ChangesBlocked()) return;
    g_step = step;
    if (g_manualmode == 0 && m_vfoa < 2000 && g_roundoff) {
        // A step below 1 Hz would divide by zero: round to whole hertz then.
        double s = step > 100100 ? 100000 : step;
        if (s < 1) s = 1;
        const double perMhz = 1000000.0 / s;
        m_vfoa = std::trunc((m_vfoa + s / 2000000.0) * perMhz) / perMhz;
    }
    TracePanelEvent(39);
    if (m_Scale.GetSafeHwnd()) m_Scale.SetFrequency(m_vfoa);
    SetFrequency(m_vfoa);
    NotifyPanelChanged();
    SetStep(step);
    Setfocustoparent();
}

void CSwlPanel::SetModeByCode(char mode) {
    m_mode = mode;
    switch (mode) {
        case '0':
            SetModeAM();
            break;
        case '1':
            SetModeUSB();
            break;
        case '2':
            SetModeLSB();
            break;
        case '3':
            SetModeCW();
            break;
        case '4':
            OnFm();
            break;
        // The RTTY and data buttons select their second mode when pressed in their first: prime the
        // opposite mode so that the press lands on the one asked for.
        case '5':
            if (g_txtune || ChangesBlocked()) break;  // refused: the mode stays as asked, not primed
            m_mode = '7';
            SetModeRTTY();
            break;
        case '6':
            SetModeSAM();
            break;
        case '7':
            if (g_txtune || ChangesBlocked()) break;  // refused: the mode stays as asked, not primed
            m_mode = '5';
            SetModeRTTY();
            break;
        case '8':
            if (g_txtune || ChangesBlocked()) break;  // refused: the mode stays as asked, not primed
            m_mode = '9';
            SetModeData();
            break;
        case '9':
            if (g_txtune || ChangesBlocked()) break;  // refused: the mode stays as asked, not primed
            m_mode = '8';
            SetModeData();
            break;
        case ':':
            SetModeCWR();
            break;
        default:
            break;
    }
}
