// The face's function buttons and sliders: transmit and function buttons, the power scale, memory
// recall and scan, store to memory, the slider notifications and their small buttons, the slice menus,
// manual mode, user programs and the K2 DSP buttons.
#include <cmath>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/programs.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns clicks and slider moves on the panel into changes of the panel's members and of shared
// globals, then announces them. A typical handler checks whether the radio model, the mode or
// ChangesBlocked rules the action out, changes the state, sets the lamp or caption to match, and
// calls TracePanelEvent and NotifyPanelChanged. Others pass the work on through SendToMain, which
// takes a bare command id, so globals that belong to the request are filled in first. Flags such
// as g_powerchanged, g_semichanged and g_keyerspeedchanged are raised here and not lowered here.
// Button pointers are tested for null, so the state changes even when the button is absent.
int g_panelptt = 0;
// OnMon keeps this equal to m_monitor on each click.
int g_monitorcopy = 0;
int g_semichanged = 0;
// Direction of the last nudge request: 1 for up, -1 for down. The two nudge handlers set it and
// never put it back to 0.
int g_vfobnudge = 0;
int g_bfodefault = 0;
int g_keyerspeedchanged = 0;
// Raised when the noise blanker slider moves on a kK2 radio, in place of the trace and
// NotifyPanelChanged that other models get.
int g_k2nbpending = 0;
int g_tuneactive = 0;
int g_tunecount = 0;
int g_txfinescale = 0;
// m_volume minus g_volumeb, taken when the two volumes are linked. While the link holds, moving
// the main slider derives g_volumeb from it, and moving the second slider takes the difference
// anew.
int g_volumediff = 0;
int g_notchslider = 0;
int g_micselect = 0;
// Text of the last slice choice that ChooseSlice accepted, for example "VFOA=C".
std::string g_slicerequest;

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

// ---- Transmit and function buttons ----

void CSwlPanel::OnTuneRefresh() {
    // These two models use the button as a refresh request. It returns before the ChangesBlocked
    // test, so a refresh works even while changes are blocked, and m_tune stays as it was.
    if (g_tentec == tentec::kRx350 || g_tentec == tentec::kJupiterOrOmniFrontPanel) {
        g_refresh = 1;
        return;
    }
    if (ChangesBlocked()) return;
    m_tune = m_tune ? 0 : 1;
    if (CBiStateButton* b = m_TuneButton) b->SetState(m_tune);
    TracePanelEvent(109);
    NotifyPanelChanged();
    Setfocustoparent();
}

// Ignored above a frequency limit that depends on the model, and while g_tunerstate is non-zero.
// At 50.1 an earlier model stops at the limit of 30, while a kTs480 group or later model passes
// its limit of 55. The handler sets g_tunerstate to 1 itself, so further clicks do nothing until
// that state is back at 0.
void CSwlPanel::OnAnt1Ant2() {
    if ((m_vfoa > 30 && !model::IsTs480GroupOrLater(g_k2)) ||
        (m_vfoa > 55 && model::IsTs480GroupOrLater(g_k2)) || g_tunerstate != 0)
        return;
    g_tunerant = g_tunerant == 1 ? 2 : 1;
    if (CBiStateButton* b = m_Ant1Ant2Button) b->SetWindowText(g_tunerant == 1 ? "Ant1" : "Ant2");
    g_tuneactive = 1;
    g_tunerstate = 1;
    g_tunecount = 20;
    TracePanelEvent(126);
    NotifyPanelChanged();
}

// One button with three roles. On a g_tentec model other than kDefault it starts or ends a memory
// transfer, on kK2 it leaves a key code with g_tuning at -2, and elsewhere the mute command goes
// to the main window.
void CSwlPanel::OnMuteSvMem() {
    if (g_tentec != tentec::kDefault) {
        // g_savemem is shared with OnMeterSelect, so either button ends a transfer that the other
        // one began. Ending it closes the file here before 2478 is sent.
        if (g_savemem) {
            if (CBiStateButton* b = m_MuteButton) b->SetState(0);
            CloseMemoryTransferFile();
            g_savemem = 0;
            SendToMain(2478);
        } else {
            SendToMain(2476);
        }
    } else if (g_k2 == model::kK2) {
        g_keycode = 1;
        g_tuning = -2;
        TracePanelEvent(108);
        NotifyPanelChanged();
        Setfocustoparent();
    } else {
        SendToMain(IDC_MUTE);
    }
}

void CSwlPanel::OnVox() {
    if (g_k2 == model::kK2) {
        if (m_mode == MODE_CW || m_mode == MODE_CWR) return;
        // kK2 has three states, 0, 1, 2 and back to 0. The lamp below can't tell 1 from 2: it is
        // lit for both.
        m_vox = (m_vox + 1) % 3;
    } else {
        m_vox = m_vox ? 0 : 1;
    }
    if (CBiStateButton* b = m_VoxButton) b->SetState(m_vox != 0 ? 1 : 0);
    g_voxhold = 3;
    TracePanelEvent(131);
    NotifyPanelChanged();
    Setfocustoparent();
}

// What a click does depends on the model. With g_yaesu set it is a plain toggle; the models in the
// second test get m_spot set to 1 on each click, with no lamp change; the rest go through the on,
// off and pending cases that follow.
void CSwlPanel::OnSpot() {
    CBiStateButton* b = m_SpotButton;
    if (g_yaesu != yaesu::kNone) {
        m_spot = m_spot ? 0 : 1;
        if (b) b->SetState(m_spot);
    } else if (g_k2 == model::kTs570D || g_k2 == model::kTs570S || IsTs480Group() || IsYaesuGroup() ||
               g_k2 == model::kTs2000) {
        m_spot = 1;
    } else if (m_spot == 1) {
        m_spot = 0;
        if (b) b->SetState(0);
    } else if (g_spotcount == 0 && g_spotpending == 0) {
        m_spot = 1;
        if (b) b->SetState(1);
    } else {
        // Reached when m_spot is off but a count or a pending request remains, for example after
        // OnSpotAlt set g_spotpending. The click then reloads the count to 20 and puts the lamp
        // out instead of turning m_spot on.
        g_spotcount = 20;
        g_spotpending = 1;
        m_spot = 0;
        if (b) b->SetState(0);
    }
    TracePanelEvent(134);
    NotifyPanelChanged();
    Setfocustoparent();
}

// Works in the two CW modes, on radios that are not in the semicolon group, and while m_spot is 0.
// With nothing pending, the first click lights the lamp and leaves g_spotcount at 0. A second
// click while the request is still pending sets the count to 20.
void CSwlPanel::OnSpotAlt() {
    if ((m_mode != MODE_CW && m_mode != MODE_CWR) || IsSemicolonRadio() || m_spot != 0) return;
    if (g_spotcount == 0 && g_spotpending == 0) {
        if (CBiStateButton* b = m_SpotButton) b->SetState(1);
    } else {
        g_spotcount = 20;
    }
    g_spotpending = 1;
    TracePanelEvent(135);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnMeterSelect() {
    CBiStateButton* b = m_MeterSelectButton;
    if (g_tentec != tentec::kDefault) {
        // Same transfer switch as in OnMuteSvMem, but a start is announced as 2477 rather than
        // 2476.
        if (g_savemem == 0) {
            SendToMain(2477);
        } else {
            if (b) b->SetState(0);
            CloseMemoryTransferFile();
            g_savemem = 0;
            SendToMain(2478);
        }
        return;
    }
    // The choice stays in g_kwmeter and the caption: no trace and no NotifyPanelChanged. From 0 or
    // 2 it goes to 1, from 1 to 2, so 0 is not reached again by clicking.
    if (g_k4) {
        if (g_kwmeter == 0 || g_kwmeter == 2) {
            g_kwmeter = 1;
            if (b) b->SetWindowText("SwrM");
        } else if (g_kwmeter == 1) {
            g_kwmeter = 2;
            if (b) b->SetWindowText("PowM");
        }
        return;
    }
    if (IsPowerSdrGroup()) {
        g_antchanged = 1;
        // Bit 0x10 is flipped alone, so the 0x40 bit that OnRxLoop keeps in the same word
        // survives: 0x40 becomes 0x50 and the next click restores 0x40. The code then goes on to
        // the shared notification at the end.
        g_ant ^= 0x10;
        if (b) b->SetState((g_ant & 0x10) ? 1 : 0);
    }
    if (g_k2 == model::kK2) {
        g_keycode = 2;
        g_tuning = -2;
    } else if (g_yaesu != yaesu::kNone) {
        static const char* const captions[3] = {"ALCMtr", "SWRMtr", "POWMtr"};
        // Anything other than 0 or 1 falls back to 0, which keeps the index into captions within 0
        // to 2.
        g_kwmeter = g_kwmeter == 0 ? 1 : g_kwmeter == 1 ? 2 : 0;
        if (b) b->SetWindowText(captions[g_kwmeter]);
    } else if (model::IsTs570DOrLater(g_k2)) {
        g_kwmeter = g_kwmeter == 0 ? 1 : 0;
        if (b) b->SetWindowText(g_kwmeter ? "SWRMtr" : "ALCMtr");
    } else if (!IsPowerSdrGroup()) {
        g_accinp = g_accinp ? 0 : 1;
        if (b) b->SetState(g_accinp);
    }
    TracePanelEvent(130);
    NotifyPanelChanged();
    Setfocustoparent();
}

// Maps ids 431 to 433 to a meter. The two results count in opposite directions: id 431 gives
// g_txmeter 1 and g_meterpref 3, id 433 gives 3 and 1. Other ids are ignored.
void CSwlPanel::OnMeterChoice(int id) {
    static const char* const captions[3] = {"FWD", "REF", "SWR"};
    const int n = id - 431;  // 0 FWD, 1 REF, 2 SWR
    if (n < 0 || n > 2) return;
    g_txmeter = n + 1;
    g_meterpref = 3 - n;
    if (CWnd* b = m_MeterMenuButton) b->SetWindowText(captions[n]);
    Setfocustoparent();
}

// The click-to-toggle form of PTT, active when g_remotepodptttoggle is set; OnPttHold covers the
// other setting, so one of the two always ignores the event. g_panelptt follows m_ptt.
void CSwlPanel::OnPtt() {
    if (ChangesBlocked() || !g_remotepodptttoggle) return;
    m_ptt = m_ptt ? 0 : 1;
    if (CBiStateButton* b = m_PttButton) b->SetState(m_ptt);
    g_panelptt = m_ptt;
    TracePanelEvent(138);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnPttHold() {
    if (g_remotepodptttoggle) return;
    // The lamp is drawn from g_pttheld, which is only read here. m_ptt stays untouched, and 5937
    // leaves the transmit decision to the main window.
    if (CBiStateButton* ptt = m_PttButton) ptt->SetState(g_pttheld ? 1 : 0);
    Setfocustoparent();
    SendToMain(5937);
}

void CSwlPanel::OnXmitDisable() {
    m_xmitenable = m_xmitenable ? 0 : 1;
    // The lamp is the inverse of the member: lit means m_xmitenable is 0.
    if (CBiStateButton* b = m_XmitDisableButton) b->SetState(m_xmitenable ? 0 : 1);
    TracePanelEvent(128);
    NotifyPanelChanged();
}

void CSwlPanel::OnMon() {
    m_monitor = m_monitor ? 0 : 1;
    g_monitorcopy = m_monitor;
    if (CBiStateButton* b = m_MonButton) b->SetState(m_monitor);
    TracePanelEvent(129);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnRxLoop() {
    g_ant ^= 0x40;
    if (CBiStateButton* b = m_RxLoopButton) b->SetState((g_ant & 0x40) ? 1 : 0);
    g_antchanged = 1;
    TracePanelEvent(137);
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnQsk() {
    CBiStateButton* b = m_QskButton;
    // Puts out the lamp that OnQskAlt lights. The choice between Semi and Qsk is shown by the
    // caption, not by the lamp.
    if (b) b->SetState(0);
    g_semichanged = 1;
    g_semistate = g_semistate ? 0 : 1;
    if (b) b->SetWindowText(g_semistate ? "Semi" : "Qsk");
    NotifyPanelChanged();
    Setfocustoparent();
}

void CSwlPanel::OnVfoBNudgeUp() {
    g_vfobnudge = 1;
    TracePanelEvent(141);
    NotifyPanelChanged();
}

void CSwlPanel::OnVfoBNudgeDown() {
    g_vfobnudge = -1;
    TracePanelEvent(142);
    NotifyPanelChanged();
}

// Sets the offset to -1700 and holds it there: while g_bfodefault is set, OnSliderMessage refuses
// moves of slider 2639. A second click only releases the hold, leaving m_bfo as it is, so there is
// nothing to notify.
void CSwlPanel::OnDefault() {
    CBiStateButton* b = m_DefaultButton;
    if (g_bfodefault) {
        g_bfodefault = 0;
        if (b) b->SetState(0);
        return;
    }
    m_bfo = -1700;
    g_bfodefault = 1;
    if (b) b->SetState(1);
    NotifyPanelChanged();
}

// ---- Power scale, memories ----

void CSwlPanel::OnTxScale() {
    if (m_vfoa >= 60) return;
    CBiStateButton* b = m_TxScaleButton;
    // In the fine scale the slider position is three times the power, so the scale can be entered
    // only below 85: 84 needs position 252, while 85 would need 255. A click in the fine scale
    // always returns to the normal one, whatever the power.
    if (g_txfinescale || g_power >= 85) {
        g_txfinescale = 0;
        if (b) b->SetWindowText("TX");
        g_powerfactor = 1.0;
    } else {
        g_txfinescale = 1;
        if (b) b->SetWindowText("tx");
        g_powerfactor = 3.0;
    }
    ShowTxPower();
}

void CSwlPanel::OnRecall() {
    if (g_pccw && ChangesBlocked()) return;
    // With no station window created yet, the click does nothing. ChangesBlocked counts here only
    // when g_pccw is set, as it does in OnScan and OnStore.
    if (g_stationwnd.GetSafeHwnd()) {
        g_stationwnd.ShowWindow(SW_SHOW);
        g_stationwnd.BringWindowToTop();
    }
}

void CSwlPanel::OnScan() {
    if (g_pccw && ChangesBlocked()) return;
    if (g_station_list.empty()) {
        MessageBox("No Memory File is Open", "Entry Error", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A frequency scan in progress keeps the memory scan from being switched. The value is
    // floating point, so it is compared with a small threshold rather than with zero.
    if (g_fscanfreq > 0.01) return;
    g_memscanresume = 0;
    CBiStateButton* b = m_ScanButton;
    if (g_memscan) {
        if (b) b->SetState(0);
        g_memscan = 0;
    } else {
        // The flag goes up before the first station is tuned, so g_memscan already reads as active
        // during TuneNextStation.
        g_memscan = 1;
        if (b) b->SetState(1);
        g_stationwnd.TuneNextStation(1);
    }
}

// Moves the level through a ring from -1 up to a top that depends on the model, wrapping at both
// ends. On a 6500 the top is 2: down from -1 gives 2, and up from 2 gives -1. A 6700 reaches 4
// only from version 2000 on. A 6300 has just 0 and 2, so both directions act as the same toggle.
void CSwlPanel::StepMonPreamp(bool up) {
    int& level = g_MonPreAmpState;
    const int version = g_netradioversion;  // the firmware the network radio announced (2.0.19 is 2019)
    if (g_f6kmodel == 6300) {
        level = level == 0 ? 2 : 0;
    } else if (!up) {
        switch (level) {
            case 1:
            case 2:
            case 3:
            case 4:
                --level;
                break;
            case 0:
                level = -1;
                break;
            case -1:
                level = (g_f6kmodel == 6400 || g_f6kmodel == 6600 || (g_f6kmodel == 6700 && version >= 2000))
                            ? 4
                        : g_f6kmodel == 6500 ? 2
                                             : 3;
                break;
            // A level outside -1 to 4 is brought back to 0, so a bad stored value lasts one click
            // at most.
            default:
                level = 0;
        }
    } else {
        switch (level) {
            case -1:
                level = 0;
                break;
            case 0:
                level = 1;
                break;
            case 1:
                level = 2;
                break;
            case 2:
                level = g_f6kmodel == 6500 ? -1 : 3;
                break;
            case 3:
                level = (g_f6kmodel == 6500 || (g_f6kmodel == 6700 && version < 2000)) ? -1 : 4;
                break;
            case 4:
                level = -1;
                break;
            default:
                level = 0;
        }
    }
    ShowMPreAm();
    SendToMain(ID_CHECK_PANS);
}

void CSwlPanel::OnMPreAm() { StepMonPreamp(false); }
void CSwlPanel::OnMPreAmAlt() { StepMonPreamp(true); }

// Store to memory: the station dialog until the operator cancels or gives a frequency that may be
// tuned (0 and below never may).
void CSwlPanel::OnStore() {
    if (g_pccw && ChangesBlocked()) return;
    // Stays "AM" for any mode code the switch doesn't list. The codes are characters, not numbers,
    // and ':' is the one that follows '9' in ASCII.
    std::string mode = "AM";
    switch (m_mode) {
        case '3':
            mode = "CW";
            break;
        case ':':
            mode = "CWR";
            break;
        case '1':
            mode = "USB";
            break;
        case '2':
            mode = "LSB";
            break;
        case '4':
            mode = "FM";
            break;
        case '6':
            // One code, three names: g_yaesu is tested first, then the kTs990S model, and all
            // others get SAM.
            mode = g_yaesu ? "PKT" : g_kenwood70 == kenwood70::kTs990S ? "PSK" : "SAM";
            break;
        case '5':
            mode = "RTTY";
            break;
        case '8':
            mode = "RTTY2";
            break;
        case '7':
            mode = "RTTYR";
            break;
        case '9':
            mode = "RTTY2R";
            break;
        default:
            break;
    }
    // Read before the dialog opens, so VFO B moving while the dialog is up doesn't alter the
    // stored split. 0 is stored when split is off.
    const double split = m_split == 1 ? m_vfob : 0;
    auto accepted = [](double f) { return f > 0 && CheckFreqRange(f) == 0; };
    auto station = std::make_unique<CStation>();
    if (g_pccw) {
        CEditStationDialogPCCW dlg;
        dlg.m_frequency = m_vfoa;
        dlg.m_mode = mode;
        while (true) {
            // Taken from the panel again on each round, so a filter edited in a rejected round is
            // replaced. The loop resets the filter and the frequency and leaves the other dialog
            // fields alone.
            dlg.m_filter = FilterName(m_filter);
            if (dlg.DoModal() != IDOK) return;
            if (accepted(dlg.m_frequency)) break;
            dlg.m_frequency = 0;
        }
        station->channel = dlg.m_channel;
        // This dialog supplies no name, so the channel number serves as one: channel 12 is stored
        // as "12". Its service goes into the country field.
        station->name = strprintf("%d", dlg.m_channel);
        station->frequency = dlg.m_frequency;
        station->mode = dlg.m_mode;
        station->filter = dlg.m_filter;
        station->country = dlg.m_service;
        station->language = dlg.m_language;
        station->notes = dlg.m_notes;
    } else {
        CEditStationDialog dlg;
        dlg.m_frequency = m_vfoa;
        dlg.m_mode = mode;
        while (true) {
            dlg.m_filter = FilterName(m_filter);
            if (dlg.DoModal() != IDOK) return;
            if (accepted(dlg.m_frequency)) break;
            dlg.m_frequency = 0;
        }
        station->name = dlg.m_name;
        station->frequency = dlg.m_frequency;
        station->mode = dlg.m_mode;
        station->filter = dlg.m_filter;
        station->country = dlg.m_country;
        station->language = dlg.m_language;
        station->notes = dlg.m_notes;
    }
    station->split_frequency = split;
    // The list takes ownership and station is null from here on. The push must come before
    // FillList, or the list window would be filled without the new entry.
    g_station_list.push_back(std::move(station));
    g_stationwnd.FillList();
    g_stationindexok = 0;
    g_memory_modified = 1;
}

// ---- Sliders ----

namespace {

// The value label under a slider that keeps no pointer to it: the label whose top edge meets the
// slider's bottom edge and whose right edge is the slider's.
CStatic* ValueLabelUnder(const CSwlPanel& panel, int sliderId) {
    CWnd* slider = panel.Control(sliderId);
    if (!slider || !slider->GetSafeHwnd()) return nullptr;
    CRect s;
    slider->GetWindowRect(&s);
    for (const CSwlPanel::PanelControl& c : panel.Controls()) {
        // The class name is checked before the downcast below, so a control of another class is
        // never treated as a CStatic.
        if (c.cls != "CStatic" || !c.wnd || !c.wnd->GetSafeHwnd()) continue;
        CRect r;
        c.wnd->GetWindowRect(&r);
        // Both rectangles are in screen coordinates. The right edges must match exactly, while the
        // top may lie up to 4 pixels lower: for a slider with bottom 300, tops from 300 to 304
        // match and 305 does not. The first match in the order of Controls wins.
        if (r.right == s.right && r.top >= s.bottom && r.top <= s.bottom + 4)
            return static_cast<CStatic*>(c.wnd);
    }
    return nullptr;
}

// Accepts a null label, so the result of ValueLabelUnder can be passed straight in when no label
// was found.
void ShowValue(CStatic* label, int value) {
    if (label) label->SetWindowText(strprintf("%d", value));
}

}  // namespace

// Stores a new position in the member or global that belongs to the slider. A case that ends with
// break goes on to NotifyPanelChanged; one that returns has refused the move, has used another
// route, or needs no notice.
void CSwlPanel::OnSliderMessage(int id, LPARAM value) {
    const int pos = static_cast<int>(value);
    CSlider* slider = Slider(id);
    switch (id) {
        case 2360: {
            WriteTrace(strprintf("OnVolumeChange rx331dir %d, sweepactive %d", rx331dir, sweepactive));
            if (rx331dir || sweepactive) return;
            // On the K3 group the volume follows the square of the position, which gives finer
            // steps at the quiet end: 63 stays 63, while 31 gives 961 / 63 and is cut to 15.
            m_volume = IsK3Group() ? static_cast<int>(std::trunc(pos / 63.0 * (pos / 63.0) * 63)) : pos;
            if (g_volumelock) {
                // The second volume keeps its distance from the first within 0 to 63. With a
                // difference of 10, a main volume of 5 gives -5 and is held at 0; since the
                // difference itself is unchanged, raising the main volume to 20 gives 10 again.
                g_volumeb = Clamp(m_volume - g_volumediff, 0, 63);
                if (CSlider* b = m_VolumeBSlider) b->SetPos(g_volumeb);
                if (m_dual || rx331dir || g_radioswapped) SendToMain(1226);
            }
            TracePanelEvent(82);
            break;
        }
        case 441:
            TracePanelEvent(580);
            // The same slider is an RF gain while g_rx2rx340 is set: position 0 gives 126 and
            // position 63 gives 0. Otherwise it is the second volume, unless g_savedrx2rx340 is
            // set, when the move changes nothing.
            if (g_rx2rx340) {
                m_rfgainb = 126 - 2 * pos;
                TracePanelEvent(83);
                NotifyPanelChanged();
                TracePanelEvent(581);
            } else if (!g_savedrx2rx340) {
                TracePanelEvent(582);
                g_volumeb = pos;
                if (g_radioswapped) m_volume = pos;
                // Moving the second slider doesn't drag the first along; it sets a new difference
                // for later moves of the main slider. With swapped radios both volumes have just
                // been made equal, so the difference becomes 0.
                if (g_volumelock) g_volumediff = m_volume - g_volumeb;
                if (m_dual || rx2status || rx331dir || g_radioswapped) {
                    SendToMain(1226);
                    TracePanelEvent(583);
                }
            }
            return;
        case 725: {
            const double factor = g_powerfactor >= 1 ? g_powerfactor : 1;  // a factor below 1 never divides
            // The cap applies to the power, not to the position: in the fine scale the slider's top is
            // the top of that scale, never full power.
            const int power = static_cast<int>(std::trunc(pos / factor));
            // Powers above 240 snap to 255, so full power doesn't need the very last slider step.
            // At factor 3, position 255 gives 85 and stays far below the snap.
            g_power = power > 240 ? 255 : power;
            g_powerchanged = 1;
            TracePanelEvent(84);
            break;
        }
        case 726:
            // With this keyer the speed is changed from the panel only if g_nospeedpot is set.
            // OnKeyerSpeedStep applies the same test.
            if (g_k1elkeyer && !g_nospeedpot) return;
            g_keyerspeed = pos;
            g_keyerspeedchanged = 1;
            TracePanelEvent(85);
            break;
        case 2359:
            if (ChangesBlocked()) {
                // A refused move puts the slider back to the stored value, so the face never shows
                // a setting that was not taken. The scale is inverted, hence 127 minus the gain.
                if (slider) slider->SetPos(127 - m_rfgain);
                return;
            }
            m_rfgain = 127 - pos;
            TracePanelEvent(86);
            break;
        case 2499:
            m_rfgainb = 127 - pos;
            TracePanelEvent(87);
            break;
        case 2387:
            if (ChangesBlocked()) {
                if (slider) slider->SetPos(m_sqlsetting);
                return;
            }
            m_sqlsetting = pos;
            // The member keeps the raw position and the caption shows it shifted by 140: position
            // 100 reads -40.
            if (g_pccw && m_SliderLabels[kSquelchCaption])
                m_SliderLabels[kSquelchCaption]->SetWindowText(strprintf("%d", pos - 140));
            TracePanelEvent(88);
            break;
        case 2639:
            if (ChangesBlocked() || g_bfodefault) {
                // The inverse of the formula below: position 200 is 0, and the default of -1700 is
                // position 30.
                if (slider) slider->SetPos(m_bfo / 10 + 200);
                return;
            }
            m_bfo = pos * 10 - 2000;
            TracePanelEvent(686);
            break;
        case 1539:
            if (g_k4) {
                // g_noisesetting packs several levels into one integer. Here the low byte is
                // replaced and the second byte kept: 0x0305 with position 7 becomes 0x0307. The
                // addition relies on a position below 256, or it would carry into the second byte.
                g_noisesetting = pos + (g_noisesetting & 0xFF00);
                WriteTrace(strprintf("nbslider val %04x", g_noisesetting));
            } else if (!IsK3Group()) {
                g_noisesetting = pos;
            } else if (g_k2 == model::kK3DualOrK4) {
                // The view on show decides which byte the slider edits: view 2 bits 16 to 23, view
                // 1 the low byte. In view 2, 0x050307 with position 9 becomes 0x090307. In any
                // other view the setting is unchanged.
                if (g_nbview == 2)
                    g_noisesetting = (g_noisesetting & ~0xFF0000) | ((pos & 0xff) << 16);
                else if (g_nbview == 1)
                    g_noisesetting = (g_noisesetting & ~0xFF) | (pos & 0xff);
            } else {
                g_noisesetting = (g_noisesetting & ~0xFF) | (pos & 0xff);
            }
            ShowNbLevel();
            if (g_k2 == model::kK2) {
                g_k2nbpending = 1;
                return;
            }
            TracePanelEvent(89);
            break;
        case 1526:
            if (g_k4) {
                WriteTrace(strprintf("before nbifslider val %04x", g_noisesetting));
                g_noisesetting = (pos * 256) | (g_noisesetting & 0xff);
                WriteTrace(strprintf("nbifslider val %04x", g_noisesetting));
            } else if (g_ifnbin) {
                // The IF level has its own byte, the second one when g_ifnbin is set and otherwise
                // the top one, so the other levels are preserved.
                g_noisesetting = (g_noisesetting & ~0xFF00) | ((pos & 0xff) << 8);
            } else {
                // Done in unsigned arithmetic because a position of 128 or more shifted by 24 no
                // longer fits a signed int.
                g_noisesetting = static_cast<int>((static_cast<unsigned>(g_noisesetting) & 0x00FFFFFFu) |
                                                  (static_cast<unsigned>(pos & 0xff) << 24));
            }
            ShowIfNbLevel();
            TracePanelEvent(90);
            break;
        // Two sliders for one level; they differ only in the event that is traced.
        case 5174:
        case 599:
            g_wnblevel = pos;
            ShowWnbLevel();
            TracePanelEvent(id == 5174 ? 589 : 189);
            break;
        case 600:
            g_notchslider = pos;
            TracePanelEvent(289);
            break;
        case 2637:
            m_psellevel = pos;
            TracePanelEvent(389);
            break;
        case 1520:
            m_noise = pos;
            if (m_SliderLabels[kNrValue]) m_SliderLabels[kNrValue]->SetWindowText(strprintf("%d", pos));
            TracePanelEvent(32);
            break;
        case 1521:
            m_notchwidth = pos;
            // The position is stored raw and scaled for display only: 0 reads 10, 64 reads 156 and
            // 127 reads 300. With g_kachina set the position itself is shown.
            ShowValue(ValueLabelUnder(*this, 1521), g_kachina ? pos : pos * 290 / 127 + 10);
            TracePanelEvent(33);
            break;
        case 1535:
            m_apf = pos;
            if (m_SliderLabels[kApfValue]) m_SliderLabels[kApfValue]->SetWindowText(strprintf("%d", pos));
            TracePanelEvent(332);
            break;
        case 2591:
            if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode))
                m_autonotchlevel = pos;
            else
                m_notch = pos;
            if (m_SliderLabels[kAutoNotchValue])
                m_SliderLabels[kAutoNotchValue]->SetWindowText(strprintf("%d", pos));
            TracePanelEvent(31);
            break;
        case 2700:
            m_audiopeak = pos;
            // The zero point depends on the model: position 10 reads 0 on kFt3000, where a step is
            // 25, and position 25 reads 0 elsewhere, where a step is 10.
            ShowValue(m_yaesuApValue, g_yaesu20 == yaesu20::kFt3000 ? pos * 25 - 250 : pos * 10 - 250);
            TracePanelEvent(133);
            break;
        case 2701:
            m_contour = pos;
            ShowValue(m_contourValue,
                      (g_yaesu20 == yaesu20::kFt991Group || g_ftdx101) ? pos * 10 : pos * 100);
            TracePanelEvent(132);
            break;
        case 2710:
            m_vtlevel = pos;
            // Shown around a centre of 9: position 9 reads 0 and position 0 reads -9. The stored
            // level stays unshifted.
            ShowValue(ValueLabelUnder(*this, 2710), pos - 9);
            TracePanelEvent(132);
            break;
        case 1522:
            OnPcVolumeSlider(0, value);
            return;
        default:
            return;
    }
    NotifyPanelChanged();
}

LRESULT CSwlPanel::OnPcVolumeSlider(WPARAM, LPARAM lParam) {
    g_pcvolume = static_cast<int>(lParam);
    return 0;
}

// ---- Small buttons of the slider columns ----

void CSwlPanel::OnKeyerSpeedStep(bool up) {
    // The speed is kept within 0 to 15. At either end a click changes no value but still raises
    // the flag and notifies.
    if (g_k1elkeyer && !g_nospeedpot) return;
    g_keyerspeed = up ? std::min(g_keyerspeed + 1, 15) : std::max(g_keyerspeed - 1, 0);
    if (CSlider* s = m_KeyerSpeedSlider) s->SetPos(g_keyerspeed);
    g_keyerspeedchanged = 1;
    TracePanelEvent(up ? 41 : 40);
    NotifyPanelChanged();
}

void CSwlPanel::OnSquelchView() {
    if (g_tentec == tentec::kArgonautV || g_hermes) return;
    WriteTrace(strprintf("g_rx340 %d", g_rx340));
    // Forcing view 1 makes the two-way switch at the end choose ShowSQ.
    if (rx331dir && (g_rx340 == rx340::kRx331 || g_rx340 == rx340::kRx400)) g_nbview = 1;
    // This model has two noise blanker views, 1 and 2, each editing its own byte in slider 1539,
    // so it goes to the squelch only from view 2. Other models leave the noise blanker from any
    // non-zero view.
    if (g_k2 == model::kK3DualOrK4 && !g_k4) {
        if (g_nbview == 2)
            ShowSQ();
        else
            ShowNB();
    } else {
        WriteTrace("showsq 2");
        if (g_nbview == 0)
            ShowNB();
        else
            ShowSQ();
    }
}

void CSwlPanel::OnAttnB(bool right) {
    if (g_kenwood70 == kenwood70::kTs990S) {
        // The cycle (attenuator, preamplifier): (0, on), (0, off), (1, off), (2, off), (3, off).
        const int cycle[5][2] = {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}};
        int at = -1;
        for (int i = 0; i < 5; ++i)
            if (cycle[i][0] == g_attnb && cycle[i][1] == g_preampb) at = i;
        if (at >= 0) {
            // The left button steps forward and the right one back. Adding 4 modulo 5 is one step
            // back without a negative index: from entry 0 it reaches 4, attenuator 3 with the
            // preamplifier off. A pair that isn't in the table leaves at at -1 and the values
            // unchanged, but the display is refreshed and the command sent all the same.
            at = right ? (at + 4) % 5 : (at + 1) % 5;
            g_attnb = cycle[at][0];
            g_preampb = cycle[at][1];
        }
        ShowPreampAttnB();
    } else {
        if (right) return;
        g_attnb = g_attnb ? 0 : 1;
        if (CBiStateButton* b = m_PreampAttnBButton) b->SetState(g_attnb);
    }
    SendToMain(IDC_PREAMP_ATTN_B);
}

void CSwlPanel::OnToggleButton(int id) {
    CBiStateButton* b = Button(id);
    switch (id) {
        case 2711:
            m_vton = m_vton ? 0 : 1;
            if (b) b->SetState(m_vton);
            break;
        case 2702:
            m_coon = m_coon ? 0 : 1;
            // Contour and audio peak exclude each other except on the kFt991Group: switching one
            // on switches the other off, lamp included. Switching one off leaves the other as it
            // is.
            if (m_coon && g_yaesu20 != yaesu20::kFt991Group) {
                m_apon = 0;
                if (CBiStateButton* ap = m_ApButton) ap->SetState(0);
            }
            if (b) b->SetState(m_coon);
            break;
        case 2703:
            m_apon = m_apon ? 0 : 1;
            if (m_apon && g_yaesu20 != yaesu20::kFt991Group) {
                m_coon = 0;
                if (CBiStateButton* co = m_CoButton) co->SetState(0);
            }
            if (b) b->SetState(m_apon ? 1 : 0);
            break;
        case 2636:
            if (ChangesBlocked()) return;
            m_psel = m_psel ? 0 : 1;
            if (b) b->SetState(m_psel);
            break;
        default:
            return;
    }
    NotifyPanelChanged();
}

// ---- Slices, manual mode, user programs, K2 DSP ----

void CSwlPanel::SelectVfoSlice(int vfo, int slice) {
    // The message carries no values, so both globals must be set before it is sent.
    g_newflexvfo = vfo;
    g_newflexslice = slice;
    SendToMain(5139);
}

// Refused while g_newslicetoa is set, and for a VFO outside 0 to 1 or a slice outside 0 to 7. VFO
// 1 with slice 2 is recorded as "VFOB=C" before the request goes out.
void CSwlPanel::ChooseSlice(int vfo, int slice) {
    if (g_newslicetoa) return;
    if (vfo < 0 || vfo > 1 || slice < 0 || slice > 7) return;
    g_slicerequest = strprintf("VFO%c=%c", vfo ? 'B' : 'A', 'A' + slice);
    SelectVfoSlice(vfo, slice);
}

void CSwlPanel::OnVfoASliceA() { ChooseSlice(0, 0); }
void CSwlPanel::OnVfoASliceB() { ChooseSlice(0, 1); }
void CSwlPanel::OnVfoASliceC() { ChooseSlice(0, 2); }
void CSwlPanel::OnVfoASliceD() { ChooseSlice(0, 3); }
void CSwlPanel::OnVfoASliceE() { ChooseSlice(0, 4); }
void CSwlPanel::OnVfoASliceF() { ChooseSlice(0, 5); }
void CSwlPanel::OnVfoASliceG() { ChooseSlice(0, 6); }
void CSwlPanel::OnVfoASliceH() { ChooseSlice(0, 7); }
void CSwlPanel::OnVfoBSliceA() { ChooseSlice(1, 0); }
void CSwlPanel::OnVfoBSliceB() { ChooseSlice(1, 1); }
void CSwlPanel::OnVfoBSliceC() { ChooseSlice(1, 2); }
void CSwlPanel::OnVfoBSliceD() { ChooseSlice(1, 3); }
void CSwlPanel::OnVfoBSliceE() { ChooseSlice(1, 4); }
void CSwlPanel::OnVfoBSliceF() { ChooseSlice(1, 5); }
void CSwlPanel::OnVfoBSliceG() { ChooseSlice(1, 6); }
void CSwlPanel::OnVfoBSliceH() { ChooseSlice(1, 7); }

void CSwlPanel::OnManMD() {
    g_manualmode = g_manualmode ? 0 : 1;
    if (CBiStateButton* b = m_ManMdButton) b->SetState(g_manualmode);
}

void CSwlPanel::RunUserProgram(int n) {
    // n counts from 1 and the arrays from 0. The range is tested first, so n - 1 is never used as
    // an index outside 0 to 2. A button with no program set does nothing.
    if (n < 1 || n > 3 || g_usermtexec[n - 1].empty()) return;
    StartUserProgram(g_usermtexec[n - 1], g_usermtdir[n - 1]);
}

void CSwlPanel::OnUserProgram1() { RunUserProgram(1); }
void CSwlPanel::OnUserProgram2() { RunUserProgram(2); }
void CSwlPanel::OnUserProgram3() { RunUserProgram(3); }

void CSwlPanel::OnVolumeLink() {
    // No link is made while slider 441 isn't acting as the second volume. A click in that state,
    // like a click on an existing link, ends with the link off.
    if (!g_volumelock && !g_rx2rx340 && !g_savedrx2rx340) {
        g_volumelock = 1;
        if (m_VolumeLinkButton && m_VolumeLinkButton->GetSafeHwnd()) m_VolumeLinkButton->SetState(1);
        g_volumediff = m_volume - g_volumeb;
    } else {
        g_volumelock = 0;
        if (m_VolumeLinkButton && m_VolumeLinkButton->GetSafeHwnd()) m_VolumeLinkButton->SetState(0);
    }
}

// Changes one DSP setting, redraws, then raises g_k2switchpending before sending 6116. A command
// the current mode doesn't allow returns early, so nothing is pending and nothing is sent.
void CSwlPanel::K2DspCommand(int id) {
    if (!g_k2displayok || g_radioswapped) return;
    const bool ssbCw = m_mode == MODE_USB || m_mode == MODE_LSB || m_mode == MODE_CW || m_mode == MODE_CWR;
    switch (id) {
        case 6108:
            m_dspon = m_dspon ? 0 : 1;
            break;
        case 6109:
        case 6110:
        case 6111:
        case 6112:
            // Ids 6109 to 6112 become filters 1 to 4.
            m_dspfilter = id - 6108;
            break;
        case 6113:
            if (!ssbCw) return;
            m_dspnr = m_dspnr ? 0 : 1;
            break;
        // The automatic notch is limited to USB and LSB, while noise reduction is also allowed in
        // the two CW modes.
        case 6114:
            if (m_mode != MODE_USB && m_mode != MODE_LSB) return;
            m_dspanotch = m_dspanotch ? 0 : 1;
            break;
        case 6115:
            if (!ssbCw) return;
            // The level runs 1 to 4 and wraps to 1, never landing on 0. Choosing a level also
            // switches noise reduction on.
            if (++m_dspnrlevel > 4) m_dspnrlevel = 1;
            m_dspnr = 1;
            break;
        default:
            return;
    }
    ShowDspState();
    g_k2switchpending = 1;
    SendToMain(6116);
}

void CSwlPanel::OnDspButton() { K2DspCommand(6108); }
void CSwlPanel::OnFil1() { K2DspCommand(6109); }
void CSwlPanel::OnFil2() { K2DspCommand(6110); }
void CSwlPanel::OnFil3() { K2DspCommand(6111); }
void CSwlPanel::OnFil4() { K2DspCommand(6112); }
void CSwlPanel::OnNr1Button() { K2DspCommand(6113); }
void CSwlPanel::OnAnotchButton() { K2DspCommand(6114); }
void CSwlPanel::OnNrLevelStep() { K2DspCommand(6115); }

void CSwlPanel::OnMicSelect() {
    if (g_k4) {
        // On this model the button steps the audio peak filter through 0, 1 and 2. A value outside
        // that range isn't stepped, though it is still shown and sent.
        if (g_apfstate >= 0 && g_apfstate <= 2) g_apfstate = (g_apfstate + 1) % 3;
        ShowApFilter();
        SendToMain(5240);
        return;
    }
    CBiStateButton* b = m_UserButtons[6];
    if (g_micselect == 0) {
        g_micselect = 1;
        if (b) b->SetWindowText("Mic RP");
    } else if (g_micselect == 1) {
        g_micselect = 2;
        if (b) b->SetWindowText("Mic LI");
    } else {
        g_micselect = 0;
        if (b) b->SetWindowText("Mic FP");
    }
    SendToMain(6134);
}

// Leaves a request in two opposite flags and sends no message. The lit lamp marks the action that
// can be chosen next: after a log on it is the log off button. Only a log on clears
// g_remotesessionover.
void CSwlPanel::OnLogOnOff(bool on) {
    CBiStateButton* logon = m_LogOnButton;
    CBiStateButton* logoff = m_LogOffButton;
    if (on) {
        g_remotelogon = 1;
        g_remotelogoff = 0;
        g_remotesessionover = 0;
        if (logon) logon->SetState(0);
        if (logoff) logoff->SetState(1);
    } else {
        g_remotelogon = 0;
        g_remotelogoff = 1;
        if (logoff) logoff->SetState(0);
        if (logon) logon->SetState(1);
    }
}

// ---- Time, CW memories, ID, pans, break-in delay and spots ----

void CSwlPanel::OnTime() { SendToMain(3231); }
void CSwlPanel::OnCwMemory1() { SendToMain(5020); }
void CSwlPanel::OnCwMemory2() { SendToMain(5021); }
void CSwlPanel::OnCwMemory3() { SendToMain(5022); }
void CSwlPanel::OnCwMemory4() { SendToMain(5023); }
void CSwlPanel::OnCwMemory5() { SendToMain(5024); }
void CSwlPanel::OnCwMemoryRepeat() { SendToMain(5081); }

void CSwlPanel::OnIdButton() {
    if (g_yaesu && !g_k1elkeyer) return;
    CBiStateButton* b = m_IdButton;
    // On these radios, unless the K1EL keyer is in use, the button switches polling instead of the
    // reminder.
    if (tentec::IsJupiterOrArgonautV(g_tentec) && !g_k1elkeyer) {
        g_polling = g_polling ? 0 : 1;
        // A poll already out is given up with the polling, so nothing waits on its answer.
        if (!g_polling) g_pollsent = 0;
        if (b) b->SetState(g_polling);
        return;  // the reminder and its count are not this button's on these radios
    }
    if (g_idreminder) {
        g_idreminder = 0;
        if (b) b->SetState(0);
        // Ending the reminder writes the callsign back to its label and clears the blink state
        // along with it.
        if (CStatic* call = m_CallLabel) call->SetWindowText(g_callsign);
        g_idblink = 0;
    } else {
        g_idreminder = 1;
        if (b) {
            b->SetOnColor(g_buttonselectedtextcolor);
            b->SetState(1);
        }
    }
    // The count starts afresh whether the reminder was switched on or off.
    g_idremindercount = 0;
}

void CSwlPanel::OnIdNow() {
    // Ignored under the same condition as OnIdButton: g_yaesu set without the K1EL keyer.
    if (!(g_yaesu && !g_k1elkeyer)) g_idnow = 1;
}

void CSwlPanel::OnSwapABAsn() {
    // Needs network slices, and is held back by g_newslicetoa just as ChooseSlice is.
    if (slicemode::IsNetwork(g_slicemode) && !g_newslicetoa) SendToMain(5141);
}

void CSwlPanel::OnFixPans() {
    SendToMain(1555);
    SendToMain(ID_CHECK_PANS);
}

void CSwlPanel::OnQskAlt() {
    // The current delay is stored for the mode in force: with g_semistate set, a g_f6kdelay of 300
    // goes to g_semivalue and g_qskvalue keeps its own. The lamp lit below stays on until OnQsk
    // clears it.
    if (g_semistate)
        g_semivalue = g_f6kdelay;
    else
        g_qskvalue = g_f6kdelay;
    // The right click arrives under its own command id; the lamp is the Qsk button's.
    if (CBiStateButton* b = m_QskButton) b->SetState(1);
}

void CSwlPanel::OnClearSpots() { SendToMain(5216); }
