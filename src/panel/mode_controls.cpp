// The mode controls: the setters behind the mode buttons of VFO A, with the step, AGC and filter each
// kind of mode brings (kept in manual mode), the forced-off pairing of the CW keyboard, voice panel,
// notch and VOX, the CW/SSB shifts, the mode lamps and the VFO B mode buttons.
#include "core/freq_check.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Tells the shared steps which side of the pairings to take. Data puts the voice panel away in
// PrepareVoiceOrData; Voice brings it back in FinishVoiceOrData. CW has its own path in SetCwMode
// and takes no Kind.
enum class Kind { Voice, Data };

// Filled by position in the setters' braces, so the field order matters: {g_fmagc, g_fmstep, 0}
// means AGC, step, no filter preset. FinishVoiceOrData applies the values outside manual mode.
struct ModeSettings {
    int agc;     // 0..6 from the settings; 0 leaves the AGC alone
    int step;    // Hz
    int preset;  // filter-preset button, 0 none
};

bool SamSubModes() {
    return g_rx340 == rx340::kRx340 || g_tentec == tentec::kRx350 || IsPowerSdrGroup() || g_perseuspan;
}

}  // namespace

// Takes the caption from m_mode alone, so m_mode has to be set first. SAM, ISB and FM write their
// own captions, which also depend on g_samsideband, g_isbside or g_c4fm.
void CSwlPanel::ShowModeALabel() {
    if (CStatic* label = m_ModeALabel) label->SetWindowText(ModeCode(m_mode));
}

// Puts all seven lamps out before lighting one, so the old mode's lamp can't stay on. A mode
// character without a case leaves lit at 0 and the lamps dark.
void CSwlPanel::ShowModeButtons() {
    for (int id : {IDC_AM, IDC_CW, IDC_LSB, IDC_USB, IDC_FM, IDC_SAM, IDC_DATA})
        if (CBiStateButton* b = Button(id)) b->SetState(0);
    int lit = 0;
    const std::string* dataLabel = nullptr;
    bool special = false;
    switch (m_mode) {
        case '0':
            lit = IDC_AM;
            break;
        case '1':
            lit = IDC_USB;
            break;
        case '2':
            lit = IDC_LSB;
            break;
        case '3':
        case ':':
            lit = IDC_CW;
            break;
        case '4':
            lit = IDC_FM;
            break;
        case '6':
            lit = IDC_SAM;
            break;
        case '5':
            lit = IDC_DATA, dataLabel = &g_rttylabel;
            break;
        case '7':
            lit = IDC_DATA, dataLabel = &g_rttylabel, special = true;
            break;
        case '8':
            lit = IDC_DATA, dataLabel = &g_rttylabel2;
            break;
        case '9':
            lit = IDC_DATA, dataLabel = &g_rttylabel2, special = true;
            break;
        default:
            break;
    }
    // dataLabel is non-null here because each case that picks IDC_DATA sets it too; a new data
    // case has to do the same. The VFO A label is written here as well, so the two data setters
    // write none.
    if (lit == IDC_DATA) {
        if (CBiStateButton* b = Button(IDC_DATA)) {
            b->SetWindowText(*dataLabel);
            b->SetOnColor(special ? g_specialbuttonselectedtextcolor : g_buttonselectedtextcolor);
        }
        if (CStatic* label = m_ModeALabel) label->SetWindowText(*dataLabel);
    }
    if (lit)
        if (CBiStateButton* b = Button(lit)) b->SetState(1);
    if (g_tmate2) ShowTmate2Mode(m_mode);
}

// The shared skeleton of the voice and data setters, from the caption on (the refusal and the PBT and
// keyer steps are the caller's).
static void FinishVoiceOrData(CSwlPanel* p, Kind kind, const ModeSettings& s, int trace, bool usbOrLsb) {
    // Undoes SetCwMode's notch switch-off. The flag shows that CW did it, so a notch that was off
    // anyway stays off. Only LSB and USB pass true, so going from CW to AM leaves the flag
    // standing until one of them is chosen.
    if (usbOrLsb && !g_radioversion.empty() && !g_tempmode && p->m_notch == 0 && g_notchforcedoff) {
        g_notchforcedoff = 0;
        p->OnPanelCommand(IDC_ANF);
    }
    p->ShowModeButtons();
    if (g_manualmode) {
        if (trace == 49) WriteTrace(strprintf("setmode rtty %d", p->m_mode));  // the first data button's
        p->TracePanelEvent(trace);
        p->NotifyPanelChanged();
    } else {
        if (g_k2 == model::kNone && g_tentec == tentec::kDefault && g_manualmikeaccinp == 0) {
            if (kind == Kind::Voice && g_accinp) p->OnMeterSelect();
            if (kind == Kind::Data && !g_accinp) p->OnMeterSelect();
        }
        if (s.agc != 0) p->setagcmode('0' + s.agc);
        p->SetStepRounded(s.step);
        if (s.preset) p->PressFilterPreset(s.preset);
        p->TracePanelEvent(trace);
    }
    if (g_voxchange && g_k2 == model::kNone) {
        g_voxchange = 0;
        if (p->m_vox == 0) p->OnPanelCommand(IDC_VOX);
    }
    // A data mode keeps the flag, so the voice panel returns at the next voice mode, however many
    // data modes come in between.
    if (kind == Kind::Voice && g_ssbforcedoff) {
        g_ssbforcedoff = 0;
        p->SendToMain(ID_MODE_PANELS);
    }
}

// Steps 2-4 of the voice and data setters.
static void PrepareVoiceOrData(CSwlPanel* p, Kind kind) {
    p->ResetPbt();
    // The flag goes up before the message because SendToMain waits for the main window's handler,
    // which can then already see it. SetCwMode reads the flag later to bring the keyer back.
    if (g_keyerstate && !g_tempmode) {
        g_keyerforcedoff = 1;
        p->SendToMain(ID_MODE_CHANGE);
    }
    if (kind == Kind::Data && g_ssbvisible) {
        g_ssbforcedoff = 1;
        p->SendToMain(ID_MODE_CHANGE);
    }
}

// The LSB, USB and CW setters don't ask this; OnLsb, OnUsb, OnCw and OnCwr do so before calling
// them. A new caller of those setters has to make the check itself.
static bool VoiceRefused() { return g_txtune || ChangesBlocked(); }

void CSwlPanel::SetModeAM() {
    if (VoiceRefused()) {
        m_amrequest = 0;
        return;
    }
    // An AM press while already in AM has this extra effect on the two model codes. The test needs
    // both the request and the old mode, so it stands before either is overwritten.
    if ((g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) && m_amrequest && m_mode == MODE_AM)
        g_tunerstate = 70;
    m_amrequest = 0;
    PrepareVoiceOrData(this, Kind::Voice);
    m_mode = MODE_AM;
    ShowModeALabel();
    // A ham band wins over the medium-wave range, whose ends are excluded. Outside the ham bands,
    // 1.0 MHz gets g_mwstep while exactly 1.7 keeps g_amstep.
    int step = g_amstep;
    if (IsHamBand(m_vfoa))
        step = g_ssbstep;
    else if (m_vfoa > 0.53 && m_vfoa < 1.7)
        step = g_mwstep;
    FinishVoiceOrData(this, Kind::Voice, {g_amagc, step, g_amfilterposition}, 43, false);
}

void CSwlPanel::SetModeSAM() {
    if (VoiceRefused()) return;
    PrepareVoiceOrData(this, Kind::Voice);
    std::string caption = "SAM";
    // With g_samsideband 0 the caption is SAM for the PowerSDR group and SAMB for the others; 1
    // gives SAML and 2 gives SAMU. The next two branches show another caption for the same mode
    // character.
    if (SamSubModes()) {
        caption = IsPowerSdrGroup() ? "SAM" : "SAMB";
        if (g_samsideband == 1) caption = "SAML";
        if (g_samsideband == 2) caption = "SAMU";
    } else if (g_yaesu) {
        caption = "PKT";
    } else if (g_kenwood70 == kenwood70::kTs990S) {
        caption = "PSK";
    }
    g_isb = 0;
    m_mode = MODE_SAM;
    if (CStatic* label = m_ModeALabel) label->SetWindowText(caption);
    // A Yaesu gets the RTTY step and filter here, in line with its PKT caption, but the AM AGC
    // like the rest. On medium wave g_mwstep replaces either step, with no ham band test first.
    int step = g_yaesu ? g_rttystep : g_samstep;
    if (m_vfoa > 0.53 && m_vfoa < 1.7) step = g_mwstep;
    FinishVoiceOrData(this, Kind::Voice, {g_amagc, step, g_yaesu ? g_rttyfilterposition : g_amfilterposition},
                      44, false);
}

void CSwlPanel::SetModeISB() {
    if (VoiceRefused()) return;
    PrepareVoiceOrData(this, Kind::Voice);
    // ISB borrows the mode character of USB, LSB or SAM, and g_isb = 1 marks the difference. The
    // lamp is therefore the borrowed mode's. SetModeLSB, SetModeUSB and SetModeSAM clear g_isb
    // again.
    const char* caption = "ISBU";
    m_mode = MODE_USB;
    if (g_isbside == 1) caption = "ISBL", m_mode = MODE_LSB;
    if (g_isbside == 2) caption = "ISBB", m_mode = MODE_SAM;
    g_isb = 1;
    if (CStatic* label = m_ModeALabel) label->SetWindowText(caption);
    FinishVoiceOrData(this, Kind::Voice, {g_ssbagc, g_ssbstep, g_ssbfilterposition}, 45, false);
}

void CSwlPanel::SetModeLSB() {
    PrepareVoiceOrData(this, Kind::Voice);
    m_mode = MODE_LSB;
    g_isb = 0;
    if (CStatic* label = m_ModeALabel) label->SetWindowText("LSB");
    FinishVoiceOrData(this, Kind::Voice, {g_ssbagc, g_ssbstep, g_ssbfilterposition}, 48, true);
}

void CSwlPanel::SetModeUSB() {
    PrepareVoiceOrData(this, Kind::Voice);
    m_mode = MODE_USB;
    g_isb = 0;
    if (CStatic* label = m_ModeALabel) label->SetWindowText("USB");
    FinishVoiceOrData(this, Kind::Voice, {g_ssbagc, g_ssbstep, g_ssbfilterposition}, 51, true);
}

void CSwlPanel::SetModeFM() {
    if (VoiceRefused() || g_rx320) return;
    PrepareVoiceOrData(this, Kind::Voice);
    m_mode = MODE_FM;
    if (CStatic* label = m_ModeALabel) label->SetWindowText(g_c4fm ? "C4" : "FM");
    FinishVoiceOrData(this, Kind::Voice, {g_fmagc, g_fmstep, 0}, 53, false);
}

void CSwlPanel::OnFm() {
    g_c4fm = 0;
    WriteTrace("fm mode");
    SetModeFM();
}

void CSwlPanel::OnC4Fm() {
    g_c4fm = 1;
    WriteTrace("c4 fm mode");
    SetModeFM();
}

void CSwlPanel::SetModeRTTY() {
    if (VoiceRefused()) return;
    PrepareVoiceOrData(this, Kind::Data);
    // A second press swaps to the other variant: RTTY gives RTTYR, and RTTYR or another mode gives
    // RTTY. With g_exactdatamode set the result is RTTY whatever the old mode, so a repeated call
    // doesn't flip it.
    m_mode = (m_mode == MODE_RTTY && !g_exactdatamode) ? MODE_RTTYR : MODE_RTTY;
    FinishVoiceOrData(this, Kind::Data, {g_rttyagc, g_rttystep, g_rttyfilterposition}, 49, false);
}

void CSwlPanel::SetModeData() {
    if (VoiceRefused()) return;
    PrepareVoiceOrData(this, Kind::Data);
    m_mode = (m_mode == MODE_RTTY2 && !g_exactdatamode) ? MODE_RTTY2R : MODE_RTTY2;
    FinishVoiceOrData(this, Kind::Data, {g_rttyagc, g_rttystep, g_rtty2filterposition}, 50, false);
}

void CSwlPanel::OnSam() {
    if (ChangesBlocked()) return;
    ResetPbt();
    if (g_keyerstate && !g_tempmode) {
        g_keyerforcedoff = 1;
        SendToMain(ID_MODE_CHANGE);
    }
    // Reads the old mode, so it has to precede SetModeSAM. Coming from another mode starts at 0;
    // repeated presses go 0, 1, 2, 0.
    SetSamSideband(SamSubModes() && m_mode == MODE_SAM ? (g_samsideband + 1) % 3 : 0);
    SetModeSAM();
}

// The CW setters share everything but the caption, the mode character and the order of step and AGC.
static void SetCwMode(CSwlPanel* p, bool reverse) {
    const char previous = p->m_mode;
    if (CStatic* label = p->m_ModeALabel) label->SetWindowText(reverse ? "CWR" : "CW");
    p->ResetPbt();
    if (g_ssbvisible) {
        g_ssbforcedoff = 1;
        p->SendToMain(ID_MODE_CHANGE);
    }
    if (!g_radioversion.empty() && !g_tempmode && p->m_notch == 1 && g_notchforcedoff == 0) {
        g_notchforcedoff = 1;
        p->OnPanelCommand(IDC_ANF);
    }
    p->m_mode = reverse ? MODE_CWR : MODE_CW;
    p->ShowModeButtons();
    // CW and CWR count as the same kind of mode. From CW with reverse true, flip is true, and the
    // present step, AGC and filter are kept just as in manual mode.
    const bool flip = previous == (reverse ? MODE_CW : MODE_CWR);
    if (g_manualmode || flip) {
        p->TracePanelEvent(reverse ? 46 : 47);
        p->NotifyPanelChanged();
    } else {
        if (g_k2 == model::kNone && g_tentec == tentec::kDefault && g_manualmikeaccinp == 0 && g_accinp)
            p->OnMeterSelect();
        if (!reverse) {
            p->SetStepRounded(g_cwstep);
            if (g_cwagc != 0) p->setagcmode('0' + g_cwagc);
            if (!g_bandchanging) p->PressFilterPreset(g_cwfilterposition);
        } else {
            if (g_cwagc != 0) p->setagcmode('0' + g_cwagc);
            p->SetStepRounded(g_cwstep);
            p->PressFilterPreset(g_cwfilterposition);
        }
    }
    if (p->m_vox && !g_voxhold && g_k2 == model::kNone) {
        p->OnPanelCommand(IDC_VOX);
        g_voxchange = 1;
    }
    // Gives back the keyer that a voice or data mode put away. If g_keyerstate shows it on again,
    // the flag alone is cleared. During g_tempmode the flag waits.
    if (g_keyerforcedoff && !g_tempmode) {
        if (!g_keyerstate) p->SendToMain(ID_MODE_PANELS);
        g_keyerforcedoff = 0;
    }
}

void CSwlPanel::SetModeCW() { SetCwMode(this, false); }
void CSwlPanel::SetModeCWR() { SetCwMode(this, true); }

void CSwlPanel::OnCw() {
    if (VoiceRefused()) return;
    // g_bfo is in Hz and m_vfoa in MHz: in USB at 14.05 a g_bfo of 600 gives 14.0506. LSB shifts
    // the other way. OnUsb and OnLsb use the opposite signs, so going to CW and back to the same
    // sideband restores the frequency. This must run before the setter replaces m_mode.
    if (g_adjustcwssb) {
        if (m_mode == MODE_USB) m_vfoa += g_bfo / 1000000.0;
        if (m_mode == MODE_LSB) m_vfoa -= g_bfo / 1000000.0;
        SetFrequency(m_vfoa);
    }
    SetModeCW();
}

void CSwlPanel::OnCwr() {
    if (VoiceRefused()) return;
    if (g_tentec == tentec::kRx350 || (g_tentec == tentec::kJupiterOrOmniFrontPanel && !g_omni7fp) ||
        g_tentec == tentec::kArgonautV || g_kachina)
        return;
    if (g_adjustcwssb) {
        if (m_mode == MODE_USB) m_vfoa += g_bfo / 1000000.0;
        if (m_mode == MODE_LSB) m_vfoa -= g_bfo / 1000000.0;
        SetFrequency(m_vfoa);
    }
    SetModeCWR();
    TracePanelEvent(17);
}

void CSwlPanel::OnLsb() {
    if (VoiceRefused()) return;
    if (g_adjustcwssb && (m_mode == MODE_CW || m_mode == MODE_CWR)) {
        m_vfoa += g_bfo / 1000000.0;
        SetFrequency(m_vfoa);
    }
    SetModeLSB();
}

void CSwlPanel::OnUsb() {
    if (VoiceRefused()) return;
    if (g_adjustcwssb && (m_mode == MODE_CW || m_mode == MODE_CWR)) {
        m_vfoa -= g_bfo / 1000000.0;
        SetFrequency(m_vfoa);
    }
    SetModeUSB();
}

// Walks AM, LSB, USB, CW, FM and back to AM; in other modes it does nothing. Calling the button
// handlers keeps their refusal checks and CW shifts.
void CSwlPanel::OnModeStep() {
    switch (m_mode) {
        case MODE_AM:
            OnLsb();
            break;
        case MODE_USB:
            OnCw();
            break;
        case MODE_LSB:
            OnUsb();
            break;
        case MODE_CW:
            OnFm();
            break;
        case MODE_FM:
            m_amrequest = 1;
            SetModeAM();
            break;
        default:
            break;
    }
}

void CSwlPanel::OnUsbPreset() {
    if (VoiceRefused()) return;
    // With g_pbtreset at 0, ResetPbt inside SetModeUSB returns at once. Raising it afterwards lets
    // the next mode change clear the shift that is set below.
    g_pbtreset = 0;
    SetModeUSB();
    g_pbtreset = 1;
    // Comes after SetModeUSB because that call, outside manual mode, applies the SSB step, AGC and
    // filter, which would otherwise replace these.
    SetStepRounded(g_amstep);
    setagcmode('1');
    g_panelfilter = 1;
    OnFilterUpdate();
    m_pbt = 2000;
    if (m_PbtDrag.GetSafeHwnd()) m_PbtDrag.SetValue(2000);
    g_notchmode = 0;
    m_pbton = 1;
    if (CBiStateButton* b = m_PbtButton) b->SetState(1);
    ShowPbt();
    TracePanelEvent(52);
    NotifyPanelChanged();
}

void CSwlPanel::OnModeB(int id) {
    if (VoiceRefused()) return;
    struct Row {
        int id;
        char mode;
        int agc;
        int preset;  // 0 keeps the VFO B filter
        int step;
    };
    // Not static: the table is built on each call, so it picks up the settings as they are now.
    const Row rows[] = {
        {5036, MODE_AM, g_amagc, g_amfilterposition, g_amstep},
        {5037, MODE_LSB, g_ssbagc, g_ssbfilterposition, g_ssbstep},
        {5038, MODE_USB, g_ssbagc, g_ssbfilterposition, g_ssbstep},
        {5039, MODE_FM, g_fmagc, 0, g_fmstep},
        {5040, MODE_SAM, g_amagc, g_amfilterposition, g_amstep},
        {5041, MODE_RTTY, g_rttyagc, g_rttyfilterposition, g_rttystep},
        {5042, MODE_CW, g_cwagc, g_cwfilterposition, g_cwstep},
    };
    for (const Row& r : rows) {
        if (r.id != id) continue;
        if (!g_manualmode) {
            g_agcmodeb = static_cast<char>('0' + r.agc);
            if (r.preset) {
                const int filter = GetFilterPresetFilter(r.preset);
                // A filter outside the table is logged and the old VFO B filter stays; the AGC,
                // step and mode still change.
                if (FilterRowValid(filter))
                    g_rxfilterb = filter & 0xff;
                else
                    WriteTrace(strprintf("VFO B filter %d refused, outside the filter table", filter));
            }
            g_stepb = r.step;
            ShowFilterBLabel();
            ShowStepB();
        }
        m_modeb = r.mode;
        ShowModeB();
        return;
    }
}

void CSwlPanel::ShowModeB() {
    g_lastmodeb = 0;
    if (CStatic* label = m_ModeBLabel) label->SetWindowText(ModeCode(m_modeb));
    Setfocustoparent();
    if (m_split || g_dual || rx2status) SendToMain(ID_DUAL_CHANGE);
    TracePanelEvent(42);
    NotifyPanelChanged();
}
