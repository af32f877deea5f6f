// The shared action vocabulary of the control surfaces and its dispatcher: every button, key, pad or
// knob of an input device is assigned one named action, and DoSurfaceAction carries it out.
#include <strings.h>

#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/surfaces.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns an action id from an input device into its effect on the radio or the front panel. The two
// tables give the ids by name; DoSurfaceAction takes an id with a character, which is nonzero
// where a key caused it. Pad entry or a pending numeric direction may first replace the id, then a
// running frequency scan is ended and a chain of helpers is tried until one claims the id. What
// none claims goes to the panel as a command. Knob rows just store g_knobfn for later knob steps,
// and analyze_key_rel ends what a held key began.
const SurfaceAction g_button_actions[kButtonActionRows] = {
    {"Tuning Selections", 234},
    {"Tuning Steps", 233},
    {"Reverse Steps", 5010},
    {"Mode Selections", 235},
    {"FAST Tuning", 5145},
    {"Split Reverse", 236},
    {"A/B Toggle", 237},
    {"Knob A/B Toggle", 239},
    {"Swap A/B Assign", 5175},
    {"A = B", 5006},
    {"VFOA", 240},
    {"PBT", 241},
    {"TX POWER", 242},
    {"ALC", 242},
    {"RIT", 243},
    {"XIT", 5080},
    {"NB", 5194},
    {"KW NB2", 5244},
    {"NR", 5201},
    {"VOL", 244},
    {"VOLB", 5195},
    {"VFOB", 245},
    {"PTT", 248},
    {"VOX", 251},
    {"VOX DELAY", 5211},
    {"USB", 5196},
    {"LSB", 5197},
    {"CW", 5198},
    {"FM", 5200},
    {"AM", 5199},
    {"SPOT", 249},
    {"RF Gain", 250},
    {"RF GainB", 5202},
    {"Split Key", 5001},
    {"Amp Tune", 5121},
    {"TxLoop", 5241},
    {"Band Bottom", 5002},
    {"Enable Keyer A", 5224},
    {"Up Numeric", 5007},
    {"Down Numeric", 5008},
    {"Keyer Speed", 5011},
    {"Up Filter", 5012},
    {"Down Filter", 5013},
    {"Filter Tune", 5016},
    {"AccInp Xmit", 5014},
    {"Mute", 5018},
    {"Band Up", 5033},
    {"Band Down", 5034},
    {"Auto Tuner", 5035},
    {"Freq Scan", 5043},
    {"Mic Gain", 5062},
    {"Side Tone", 5064},
    {"Bfo Freq RX340", 5203},
    {"Noise", 5065},
    {"Notch", 5069},
    {"Squelch", 5066},
    {"Tune", 5072},
    {"Attn", 5073},
    {"Preamp", 5074},
    {"KW Ant", 5242},
    {"KW RAnt", 5243},
    {"F6K CW Delay", 5151},
    {"F6K ANT1", 5206},
    {"F6K ANT2", 5207},
    {"F6K RXA", 5208},
    {"F6K RXB", 5209},
    {"F6K MONRXB", 5222},
    {"F6K MONANT2", 5223},
    {"F6K MONRXA", 5227},
    {"F6K MONANT1", 5228},
    {"F6K RITBONOFF", 5215},
    {"F6K PREAMP UP", 5220},
    {"F6K PREAMP DN", 5221},
    {"F6K BAND ZOOM", 5230},
    {"F6K SEGMENT ZOOM", 5229},
    {"F6K PLAY", 5231},
    {"F6K RECORD", 5232},
    {"F6K Slice A Audio", 5234},
    {"F6K Slice B Audio", 5235},
    {"RITCLEAR", 5218},
    {"RITCLEARB", 5219},
    {"RX EQ Omni VII", 5122},
    {"Sweep", 5082},
    {"UP B+1", 5118},
    {"UP B+5", 5120},
    {"No Op", 0},
    {"Lock", 5091},
    {"Dual Receive", 5003},
    {"Sto SP", 5236},
    {"Rcl SP", 5237},
    {"CW Mem1", 1545},
    {"CW Mem2", 1546},
    {"CW Mem3", 1547},
    {"CW Mem4", 1548},
    {"CW Mem5", 1549},
    {"ESC", 1551},
    {"Dump AGC", 5009},
    {"K3 User 1", 5102},
    {"K3 User 2", 5103},
    {"K3 User 3", 5104},
    {"K3 User 4", 5105},
    {"K3 User 5", 5106},
    {"K3 User 6", 5107},
    {"K3 User 7", 5108},
    {"K3 User 8", 5109},
    {"K3 User 9", 5110},
    {"K3 User 10", 5111},
};

// "TX POWER" and "ALC" share id 242 here and in the button table, so an id does not lead back to a
// single name. "F6K RITB" is found in this table alone.
const SurfaceAction g_knob_actions[kKnobActionRows] = {
    {"VFOA", 240},      {"PBT", 241},          {"TX POWER", 242},
    {"ALC", 242},       {"VOX DELAY", 5211},   {"RIT", 243},
    {"F6K RITB", 5214}, {"NB", 5194},          {"KW NB2", 5244},
    {"XIT", 5080},      {"VOL", 244},          {"VOLB", 5195},
    {"VFOB", 245},      {"SPOT", 249},         {"RF Gain", 250},
    {"RF GainB", 5202}, {"Keyer Speed", 5011}, {"Filter Tune", 5016},
    {"Mic Gain", 5062}, {"Side Tone", 5064},   {"RX EQ Omni VII", 5122},
    {"Noise", 5065},    {"Notch", 5069},       {"F6K CW Delay", 5151},
};

// Limits the lookup by name. With 97 the search ends at "Dump AGC", so the ten K3 user rows after
// it are not found while the count keeps this value.
int g_button_action_count = 97;
const int g_knob_action_count = kKnobActionRows;
// 0 is no direction, 1 up and 2 down. "Up Numeric" and "Down Numeric" set it, and the next action
// uses it up.
int g_numericdir = 0;
// 1 while a latched transmission runs. The toggling PTT and the accessory transmit share it, so a
// press of either one ends what the other latched.
int g_pttlatch = 0;
int g_fasttune = 0;
int g_midientrytype = 0;
// Raised just around the swap in SplitAway and back to 0 right after it.
int g_swapkeepsteps = 0;
std::string g_knobfncaption;
// RIT offset and on/off state that the actions here send with slice index 1.
int g_flexritb = 0, g_flexritbon = 0;
int g_rx2smeterpoll = 0;

// Band index -> the band "Band Up" and "Band Down" select.
const int g_bandup[43] = {1,  39, 3,  4,  5,  6,  7,  8,  18, 19, 11, 39, 13, 14, 15,
                          16, 17, 9,  19, 33, 12, 12, 13, 13, 13, 13, 14, 14, 16, 17,
                          10, 10, 10, 34, 35, 36, 37, 38, 10, 12, 10, 10, 10};
// Not the mirror image of g_bandup: band 1 goes up to 39, but 39 goes down to 11. A change to one
// table therefore needs its own look at the other. Both need 43 entries, because BandUpDown
// indexes them with 0 to 42.
const int g_banddown[43] = {37, 0,  1,  2,  3,  4,  5,  6,  7,  17, 37, 10, 39, 12, 13,
                            14, 15, 16, 7,  9,  10, 10, 12, 12, 12, 12, 13, 13, 15, 16,
                            37, 37, 10, 19, 33, 34, 35, 36, 10, 11, 10, 10, 10};

// Ignores case and returns -1 for null or an unknown name. Test for -1 and not for zero, since 0
// is the valid id of "No Op".
int FindButtonAction(const char* name) {
    if (!name) return -1;
    // The smaller bound wins, so a count set too high cannot read past the table.
    const int rows = g_button_action_count < kButtonActionRows ? g_button_action_count : kButtonActionRows;
    for (int i = 0; i < rows; ++i)
        if (strcasecmp(name, g_button_actions[i].name) == 0) return g_button_actions[i].id;
    return -1;
}

// Same contract as FindButtonAction, but over the knob rows: a name that exists just for buttons,
// such as "PTT", gives -1.
int FindKnobAction(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < g_knob_action_count && i < kKnobActionRows; ++i)
        if (strcasecmp(name, g_knob_actions[i].name) == 0) return g_knob_actions[i].id;
    return -1;
}

// A code without a case gives null, which ShowKnobFunction takes as "leave the label alone".
// KNOBFN_VOXDELAY and KNOBFN_RITB are such codes.
const char* KnobFunctionCaption(int code) {
    switch (code) {
        case KNOBFN_VFOA:
            return "VFOA";
        case KNOBFN_PBT:
            return "PBT";
        case KNOBFN_RIT:
            return "RIT";
        case KNOBFN_XIT:
            return "XIT";
        case KNOBFN_POWER:
            return "TX";
        case KNOBFN_VOL:
            return "VOL";
        case KNOBFN_VFOB:
            return "VFOB";
        case KNOBFN_RFGAIN:
            return "RFG";
        case KNOBFN_KEYSPEED:
            return "KS";
        case KNOBFN_FILTER:
            return "FIL";
        case KNOBFN_MICGAIN:
            return "MGN";
        case KNOBFN_SIDETONE:
            return "ST";
        case KNOBFN_SQUELCH:
            return "SQL";
        case KNOBFN_NOTCH:
            return "NOTCH";
        case KNOBFN_RXEQ:
            return "RX EQ";
        case KNOBFN_CWDELAY:
            return "QSK";
        case KNOBFN_NOISE:
            return "NR";
        case KNOBFN_NB:
            return "NB";
        case KNOBFN_VOLB:
            return "VOLB";
        case KNOBFN_RFGAINB:
            return "RFB";
        case KNOBFN_BFO:
            return "BFO";
        default:
            return nullptr;
    }
}

// The front panel's knob-function label.
constexpr int kKnobFunctionLabel = 171;

// The caption is stored even if the panel window does not exist yet; the label itself is written
// only when there is a window to hold it.
void ShowKnobFunction() {
    const char* caption = KnobFunctionCaption(g_knobfn);
    if (!caption) return;
    g_knobfncaption = caption;
    if (g_swlpanel && g_swlpanel->GetSafeHwnd()) g_swlpanel->ShowControlText(kKnobFunctionLabel, caption);
}

namespace {

// Posts instead of calling, so the button's handler runs after the current action has returned.
// Code following a Panel call must not expect the new state yet. Without a panel window the
// command is dropped.
void Panel(int id) {
    if (g_swlpanel && g_swlpanel->GetSafeHwnd())
        g_swlpanel->PostMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// Changes the function without touching the label; callers that want the caption shown must see to
// it themselves.
void Knob(int code) { g_knobfn = code; }

// By caption: other boxes of the settings window share the scan buttons' ids (the tuner memory, the antenna
// boxes), and the first of those would be ticked instead.
void SetScanButtons(int running) {
    // The two boxes are kept opposite to each other, and nothing happens while the settings window
    // is closed.
    if (g_transops && g_transops->GetSafeHwnd()) {
        g_transops->SetCheckOf("Start Frequency Scan", running ? 1 : 0, 580);
        g_transops->SetCheckOf("Stop Frequency Scan", running ? 0 : 1, 581);
    }
}

bool IsFlex6000() { return IsPowerSdrGroup() && slicemode::IsNetwork(g_slicemode); }

// VFO B takes VFO A's frequency and mode, VFO A moves khz away, and the swap brings VFO A back: VFO B
// ends khz away from VFO A.
void SplitAway(double khz, bool withFilter) {
    CSwlPanel* p = g_swlpanel;
    if (!p) return;
    p->SetVfoBValue(p->VfoA());
    // Mode and, if asked for, filter are copied to both the panel and the globals before the swap,
    // so that both VFOs carry the same settings when they trade places.
    p->SetModeBValue(p->GetModeA());
    g_modeb = g_mode;
    if (withFilter) g_rxfilterb = g_rxfilter;
    // Taken before VFO A is moved, because A stands on the wrong frequency until the swap is done.
    SetTuningLock(800);
    // Panel values are in MHz, hence the division. With A on 14.020 and khz 2, B becomes 14.020, A
    // goes to 14.022, and the swap leaves A on 14.020 and B on 14.022.
    p->SetVfoAValue(p->VfoA() + khz / 1000.0);
    g_swapkeepsteps = 1;
    p->swapab();
    g_swapkeepsteps = 0;
}

// Key "3" steps 3 kHz, down if direction is 2 and up otherwise; "0" stands for 10 kHz.
void NumericSplitStep(char ch, int direction) {
    int n = ch - '0';
    if (n == 0) n = 10;
    if (n < 0) n = 0;  // "," "-" "." and "/" step by nothing
    if (!g_swlpanel) return;
    SplitAway(direction == 2 ? -n : n, true);
    // Command 122 toggles split, so it is posted only when split is off; otherwise a second step
    // would end the split.
    if (!g_swlpanel->Split()) Panel(122);
}

// Starts a split with VFO B khz above VFO A, or moves VFO B further if split is already on.
// Repeated presses therefore add up instead of starting again from VFO A.
void SplitUp(int khz, char ch) {
    CSwlPanel* p = g_swlpanel;
    if (!p) return;
    if (!p->Split()) {
        if (p->Dual()) p->OnRx2();  // the second receiver lets go of VFO B before it becomes the split
        SplitAway(khz, true);
        Panel(122);
    } else {
        // TuneVFOB is given the step in Hz, unlike SplitAway: khz 2 is passed as 2000.
        TuneVFOB(khz * 1000.0);
        SetTuningLock(800);
    }
    // The knob is handed to VFO B so that the operator can fine-tune the split at once; the
    // caption follows only for a key.
    if (!g_tmate2enabled) {
        Knob(KNOBFN_VFOB);
        if (ch) ShowKnobFunction();
    }
}

// The first digit switches pad entry on. From then on DoSurfaceAction turns its input into digits
// or nothing until OnPadEntryToggle ends the entry.
void PadDigit(char ch) {
    if (g_padentry == 0) {
        g_padentry = 1;
        WriteTrace("Pad Entry on 7");
        // The focus has to move before GetFocus is asked below, or the first digit would go to
        // whichever window had it before.
        if (g_mainwin) g_mainwin->setfocus();
    }
    // GetFocus gives null when no window of this thread has the focus, and the digit is then lost.
    // The inner cast keeps the character from being sign-extended.
    if (CWnd* focus = CWnd::GetFocus())
        focus->PostMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)), 0);
}

void StartOrStopFrequencyScan() {
    // g_fscanfreq is both the scan's current frequency and its running flag: anything above 0.01
    // means a scan is on, and this press stops it.
    if (g_fscanfreq > 0.01) {
        StopFrequencyScan();
        return;
    }
    // Memory scan and sweep also move the radio, so the scan does not start beside them.
    if (g_memscan || sweepactive || g_sweepsecond) return;
    SetScanButtons(1);
    ApplyBandAmpDrive(radio_freq, 1);
    double start = g_fscanstart;
    // A radio already inside the range is picked up where it stands. Scanning up from 14.000 to
    // 14.100 with the radio on 14.050 starts at 14.050; on 14.100 or outside the range it starts
    // at 14.000. Scanning down mirrors this, with the stop edge excluded again.
    const bool up = g_fscandirection != 0;
    if (up ? (start <= radio_freq && radio_freq < g_fscanstop)
           : (g_fscanstop < radio_freq && radio_freq <= start))
        start = radio_freq;
    // Has to be set before the timer starts, because StopFrequencyScan returns early on a zero
    // value and would leave the timer running.
    g_fscanfreq = start;
    radio_freq = g_fscanfreq;
    setradiof();
    if (g_swlpanel) g_swlpanel->UpdatePanel(radio_freq, 0, 0, 0);
    // A dwell time of zero or less falls back to 1000 ms.
    if (g_mainwin)
        g_mainwin->SetTimer(TIMER_FSCAN, static_cast<UINT>(g_scandwellms > 0 ? g_scandwellms : 1000));
}

// Each press flips between transmit and receive. Meter and monitor handlers are called only if
// their state differs from the wanted one, so a monitor the operator already had on is not
// switched off by keying. On the way back the monitor is switched off if it is on, whoever turned
// it on.
void AccessoryTransmit() {
    CSwlPanel* p = g_swlpanel;
    if (g_pttlatch == 0) {
        g_pttlatch = 1;
        KeyOnTransmit();
        if (p) {
            if (g_accinp == 0 && g_k2 != model::kK2) p->OnMeterSelect();
            if (!p->Monitor()) p->OnMon();
        }
        if (g_mainwin)
            g_mainwin->SetWindowText(strprintf("AccTX %6.3f %s ", radio_freq, g_radioname.c_str()) +
                                     "V4.55   ");
    } else {
        g_pttlatch = 0;
        WriteTrace("keyoff 7");
        KeyOffReceive();
        if (p) {
            if (g_accinp != 0 && g_k2 != model::kK2) p->OnMeterSelect();
            if (p->Monitor()) p->OnMon();
        }
        if (g_mainwin)
            g_mainwin->SetWindowText(strprintf("%6.3f %s ", radio_freq, g_radioname.c_str()) + "V4.55   ");
    }
}

// Steps USB, LSB, CW, AM, RTTY and back to USB; other modes, such as reverse CW, enter the ring at
// AM. The panel is asked to make the change, so nothing happens without one.
void ModeCycle() {
    char next = MODE_AM;
    switch (g_mode) {
        case MODE_USB:
            next = MODE_LSB;
            break;
        case MODE_LSB:
            next = MODE_CW;
            break;
        case MODE_CW:
            next = MODE_AM;
            break;
        case MODE_AM:
            next = MODE_RTTY;
            break;
        case MODE_RTTY:
            next = MODE_USB;
            break;
        default:
            next = MODE_AM;
            break;
    }
    if (g_swlpanel) g_swlpanel->SetModeByCode(next);
}

}  // namespace

// Ends the scan and its timers. DoSurfaceAction calls it for nearly every action.
void StopFrequencyScan() {
    // Without this return, an action pressed with no scan running would clear g_tuning and cut
    // short the operator's own tuning.
    if (g_fscanfreq <= 0.01) return;
    SetScanButtons(0);
    if (g_mainwin) g_mainwin->KillTimer(TIMER_FSCAN);
    g_fscanfreq = 0;
    // The scan held the tuning state for its whole run; left set, every frequency report of the radio
    // would be ignored from now on.
    g_tuning = 0;
    // The tuning state has just been cleared by hand, so the timer that would end it has nothing
    // left to do.
    if (g_mainwin) g_mainwin->KillTimer(TIMER_TUNING_END);
}

// Moves one band up or down by table, then passes over transverter bands that are not enabled, and
// has the panel select the result.
void BandUpDown(int up) {
    WriteTrace(strprintf(up ? "band up current band %d" : "band down current band %d", g_current_band));
    // Keeps the table lookup in range: an index outside 0 to 42 is treated as 32, which both
    // tables send to band 10.
    if (g_current_band < 0 || g_current_band > 42) g_current_band = 32;
    g_current_band = up ? g_bandup[g_current_band] : g_banddown[g_current_band];
    WriteTrace(strprintf(up ? "band up current band after incr %d" : "band down current band after incr %d",
                         g_current_band));
    // Bands 33 to 37 are user transverters 1 to 5. Going up from 19 gives 33; if only transverter
    // 3 is enabled, the loop stops at 35. With none enabled it runs to 38 and wraps to band 0 in
    // CW or band 10 in other modes. Going down from 10 gives 37, and with none enabled it ends at
    // 19.
    while (g_current_band >= 33 && g_current_band <= 37 && !g_usertransverters[g_current_band - 32].enabled) {
        if (up) {
            if (++g_current_band == 38) {
                g_current_band = (g_mode == MODE_CW || g_mode == MODE_CWR) ? 0 : 10;
                break;
            }
        } else {
            if (--g_current_band == 32) {
                g_current_band = 19;
                break;
            }
        }
    }
    // g_current_band is already final here, so the button row is drawn for the new band before the
    // selection is carried out.
    if (g_swlpanel) {
        g_swlpanel->ShowBandButtons();
        g_swlpanel->onselecthamband(g_current_band);
    }
}

// Steps through a fixed ring of twelve functions.
void NextRemoteKnobFunction() {
    static const int cycle[] = {KNOBFN_VFOA,  KNOBFN_VFOB,    KNOBFN_PBT,     KNOBFN_RIT,
                                KNOBFN_POWER, KNOBFN_FILTER,  KNOBFN_MICGAIN, KNOBFN_SIDETONE,
                                KNOBFN_VOL,   KNOBFN_SQUELCH, KNOBFN_RFGAIN,  KNOBFN_KEYSPEED};
    constexpr int n = sizeof cycle / sizeof cycle[0];
    // Stays in place if the current function is not in the ring, for example KNOBFN_XIT, so the
    // next press begins again at VFO A.
    int next = KNOBFN_VFOA;
    // The modulo closes the ring: after KNOBFN_KEYSPEED at index 11 comes index 0.
    for (int i = 0; i < n; ++i)
        if (cycle[i] == g_knobfn) next = cycle[(i + 1) % n];
    g_knobfn = next;
    ShowKnobFunction();
}

void OnPadEntryToggle() {
    if (g_padentry == 0) {
        g_padentry = 1;
        WriteTrace("Pad Entry on 8");
        if (g_mainwin) g_mainwin->setfocus();
    } else {
        // Character 13 is Enter, which completes the entry in the window holding the digits. It is
        // posted, so it arrives behind the digits posted earlier.
        if (CWnd* focus = CWnd::GetFocus()) focus->PostMessage(WM_CHAR, 13, 0);
        WriteTrace("Pad Entry off 8");
        g_padentry = 0;
    }
}

namespace {

// Tuning selections, mode cycle, fast tuning and the VFO A/B buttons.
bool RunTuningAndVfoAction(int id) {
    // Like the helpers after it, this one returns true for an id it owns, even if a missing panel
    // kept it from acting. Returning false passes the id on, and in the end posts it to the panel.
    CSwlPanel* p = g_swlpanel;
    switch (id) {
        case 234:
            NextRemoteKnobFunction();
            return true;
        case 235:
            ModeCycle();
            return true;
        case 5145:
            g_fasttune = !g_fasttune;
            return true;
        case 236:
            Panel(236);
            return true;
        case 5175:
            if (p) p->OnSwapABAsn();
            return true;
        case 5006:
            Panel(225);
            return true;
        default:
            return false;
    }
}

// The knob-function rows: what the next knob step adjusts. caption is set where the caption follows
// when a key caused it.
bool SelectKnobFunction(int id, bool& caption) {
    switch (id) {
        case 239:
            // From any function other than VFO A this goes to VFO A first, so a press while on RIT
            // does not reach VFO B.
            Knob(g_knobfn == KNOBFN_VFOA ? KNOBFN_VFOB : KNOBFN_VFOA), caption = true;
            return true;
        case 240:
            Knob(KNOBFN_VFOA), caption = true;
            return true;
        case 242:
            Knob(KNOBFN_POWER), caption = true;
            return true;
        case 5016:
            Knob(KNOBFN_FILTER), caption = true;
            return true;
        case 5062:
            Knob(KNOBFN_MICGAIN), caption = true;
            return true;
        case 5064:
            Knob(KNOBFN_SIDETONE), caption = true;
            return true;
        case 5203:
            Knob(KNOBFN_BFO), caption = true;
            return true;
        case 244:
            Knob(KNOBFN_VOL), caption = true;
            return true;
        case 5195:
            Knob(KNOBFN_VOLB), caption = true;
            return true;
        case 5066:
            Knob(KNOBFN_SQUELCH), caption = true;
            return true;
        case 250:
            Knob(KNOBFN_RFGAIN), caption = true;
            return true;
        case 5202:
            Knob(KNOBFN_RFGAINB), caption = true;
            return true;
        case 5011:
            Knob(KNOBFN_KEYSPEED), caption = true;
            return true;
        case 5069:
            Knob(KNOBFN_NOTCH), caption = true;
            return true;
        case 5194:
            Knob(KNOBFN_NB), caption = true;
            return true;
        case 245:
            Knob(KNOBFN_VFOB), caption = true;
            return true;
        case 5122:
            // The comma joins both assignments into the if: on another radio neither the function
            // nor the caption changes, yet the id still counts as handled.
            if (g_omni7) Knob(KNOBFN_RXEQ), caption = true;
            return true;
        case 5244:
            if (g_kenwood70) Knob(KNOBFN_NB2), caption = true;
            return true;
        case 5151:
            Knob(KNOBFN_CWDELAY), caption = true;
            return true;
        case 5211:
            // No caption is asked for, as this function has none; the label keeps its last text.
            Knob(KNOBFN_VOXDELAY);
            return true;
        case 5214:
            Knob(KNOBFN_RITB);
            return true;
        default:
            return false;
    }
}

// PBT, RIT and XIT: pressed again while their knob function is in force, they clear the offset first.
bool ClearOffsetAndSelectKnob(int id, bool& caption) {
    CSwlPanel* p = g_swlpanel;
    switch (id) {
        case 241:
            // Must look at g_knobfn before the Knob call below replaces it. The first press
            // selects PBT, and a second one with PBT on sets the offset to zero.
            if (g_knobfn == KNOBFN_PBT && p && p->PbtOn()) {
                p->SetPbtValue(0);
                // Panel value and global are both zeroed before setradiof, so the radio is set
                // without the old offset.
                g_pbtoffset = 0;
                p->ShowPbtScale(0);
                p->ShowPbt();
                setradiof();
            }
            Knob(KNOBFN_PBT), caption = true;
            return true;
        case 243:
            // With g_ritpodtoggle set, the second press posts panel command 164 instead of
            // clearing. MIDI entry type 3 does neither and just selects.
            if (g_knobfn == KNOBFN_RIT && g_midientrytype != 3) {
                if (g_ritpodtoggle) {
                    Panel(164);
                } else if (p && p->RitOn()) {
                    g_ritfreq = 0;
                    p->ShowRitOffset(0);
                    setradiof();
                }
            }
            Knob(KNOBFN_RIT), caption = true;
            return true;
        case 5080:
            if (g_knobfn == KNOBFN_XIT && p && p->XitOn()) {
                // RIT and XIT share g_ritfreq, so clearing one offset clears the other as well.
                g_ritfreq = 0;
                p->ShowRitOffset(0);
                setradiof();
            }
            Knob(KNOBFN_XIT), caption = true;
            return true;
        default:
            return false;
    }
}

// Actions that are a front-panel button: noise reduction, split, the modes, tuning, preamp and antennas.
bool PostPanelButton(int id) {
    switch (id) {
        case 5065:
            // On a network slice mode "Noise" becomes a knob function, and its caption is shown
            // even without a key. Elsewhere it presses the same panel button as "NR".
            if (slicemode::IsNetwork(g_slicemode)) {
                Knob(KNOBFN_NOISE);
                ShowKnobFunction();
            } else {
                Panel(2364);
            }
            return true;
        case 5201:
            Panel(2364);
            return true;
        case 5001:
            Panel(122);
            return true;
        case 5196:
            Panel(101);
            return true;
        case 5197:
            Panel(102);
            return true;
        case 5198:
            Panel(103);
            return true;
        case 5199:
            Panel(100);
            return true;
        case 5200:
            Panel(105);
            return true;
        case 5121:
            Panel(555);
            return true;
        case 5072:
            Panel(430);
            return true;
        case 5073:
            Panel(126);
            return true;
        case 5074:
            Panel(5067);
            return true;
        case 5242:
            Panel(2492);
            return true;
        case 5243:
            Panel(2494);
            return true;
        default:
            return false;
    }
}

// VOX, transmit loop, mute, lock, the scratch pad and the RIT/XIT clear.
bool RunPanelHandler(int id) {
    CSwlPanel* p = g_swlpanel;
    switch (id) {
        case 251:
            if (p) p->OnVox();
            return true;
        case 5241:
            if (g_mainwin) g_mainwin->TxLoop();
            return true;
        case 5018:
            MuteAudio();
            return true;
        case 5091:
            if (p) p->OnLock();
            return true;
        case 5236:
            if (p) p->OnStoreScratch(1);
            return true;
        case 5237:
            if (p) p->OnRecallScratch(1);
            return true;
        case 5218:
            if (p) p->ClearRitXit();
            return true;
        default:
            return false;
    }
}

// Flex 6000 slice B's RIT, the receive antenna and the monitor panadapter's antenna.
bool RunFlex6000RitAndAntennaAction(int id) {
    switch (id) {
        case 5219:
            // The stored offset is cleared along with the radio's, so later steps do not carry on
            // from the old value.
            g_flexritb = 0;
            SetF6000RIT(1, 0);
            return true;
        case 5215:
            g_flexritbon = !g_flexritbon;
            SetF6000RITOn(1, g_flexritbon);
            return true;
        case 5206:
        case 5207:
        case 5208:
        case 5209:
            // The four ids map to antenna codes 1, 2, 3 and 5; there is no 4. The monitor
            // panadapter below uses the same codes.
            g_rxant = id == 5206 ? 1 : id == 5207 ? 2 : id == 5208 ? 3 : 5;
            SetF6000RxAntM();
            return true;
        case 5228:
        case 5223:
        case 5227:
        case 5222:
            g_monpanant = id == 5228 ? 1 : id == 5223 ? 2 : id == 5227 ? 3 : 5;
            if (g_mainwin) g_mainwin->CheckMonitorPanAnts(1);
            return true;
        default:
            return false;
    }
}

// Flex 6000 preamp, panadapter zoom, playback, recording and slice audio; nothing on other radios.
bool RunFlex6000PanelAction(int id) {
    CSwlPanel* p = g_swlpanel;
    switch (id) {
        case 5220:
            // The radio test sits inside the case so that other radios still return true.
            // Otherwise the id would fall through to the panel as a command.
            if (IsFlex6000() && p) p->OnPreampAlt();
            return true;
        case 5221:
            if (IsFlex6000() && p) p->OnPreamp();
            return true;
        case 5229:
            if (IsFlex6000()) SegmentZoom();
            return true;
        case 5230:
            if (IsFlex6000()) BandZoom();
            return true;
        case 5231:
            if (IsFlex6000()) F6KPlay();
            return true;
        case 5232:
            if (IsFlex6000()) F6KRecord();
            return true;
        case 5234:
            if (IsFlex6000()) {
                SetF6000Audio(0, 0);
                SetF6000Audio(1, 1);
                SetF6000AudioPan(0, 50);
            }
            return true;
        case 5235:
            if (IsFlex6000()) {
                SetF6000Audio(1, 0);
                SetF6000Audio(0, 1);
                SetF6000AudioPan(1, 50);
            }
            return true;
        default:
            return false;
    }
}

// PTT, accessory-input transmit and spot.
bool RunTransmitAction(int id) {
    CSwlPanel* p = g_swlpanel;
    switch (id) {
        case 248:
            // In toggle mode one press keys and the next unkeys. Otherwise a press only keys, and
            // analyze_key_rel returns to receive when the key is let go.
            if (g_remotepodptttoggle) {
                if (g_pttlatch == 0) {
                    g_pttlatch = 1;
                    KeyOnTransmit();
                } else {
                    g_pttlatch = 0;
                    WriteTrace("keyoff 6");
                    KeyOffReceive();
                }
            } else {
                KeyOnTransmit();
            }
            return true;
        case 5014:
            AccessoryTransmit();
            return true;
        case 249:
            if (p) {
                // Without a held key, or on a K2, each press toggles spot. With a held key it is
                // only ever switched on here, and the release switches it off.
                if (g_k2 == model::kK2 || g_podkeyheld == 0)
                    p->OnSpot();
                else if (!p->Spot())
                    p->OnSpot();
            }
            return true;
        default:
            return false;
    }
}

// Numeric direction, pad digits, the numeric split step and split VFO B up.
bool RunNumericAndSplitAction(int id, char ch, int numericdir) {
    switch (id) {
        case 5007:
            // DoSurfaceAction has already cleared the old direction when this runs, so the new one
            // survives until the next action.
            g_numericdir = 1;
            return true;
        case 5008:
            g_numericdir = 2;
            return true;
        case ACTION_PAD_DIGIT:
            PadDigit(ch);
            return true;
        case ACTION_NUMERIC_STEP:
            NumericSplitStep(ch, numericdir);
            return true;
        case 5118:
            SplitUp(1, ch);
            return true;
        case ACTION_UP_B2:
            SplitUp(2, ch);
            return true;
        case 5120:
            SplitUp(5, ch);
            return true;
        default:
            return false;
    }
}

// Band bottom, filter up and down, band up and down.
bool RunBandAndFilterAction(int id) {
    CSwlPanel* p = g_swlpanel;
    switch (id) {
        case 5002:
            // Band 32 and an index outside the band stack have no bottom edge to go to, so the
            // frequency stays as it is.
            if (g_current_band != 32 && g_current_band >= 0 && g_current_band <= 42) {
                radio_freq = g_bandstack[g_current_band].low;
                setradiof();
                if (p) p->UpdatePanel(radio_freq, 0, 0, 0);
            }
            return true;
        case 5012:
            if (p) {
                // Filters are numbered from 1 to g_filtercount and wrap at both ends: "Up" from
                // filter 1 selects the last one, and "Down" from the last selects filter 1.
                int f = p->GetFilterIndex() - 1;
                if (f < 1) f = g_filtercount;
                p->SelectFilter(f);
            }
            return true;
        case 5013:
            if (p) {
                int f = p->GetFilterIndex() + 1;
                if (f > g_filtercount) f = 1;
                p->SelectFilter(f);
            }
            return true;
        case 5033:
            BandUpDown(1);
            return true;
        case 5034:
            BandUpDown(0);
            return true;
        default:
            return false;
    }
}

// Tuner, frequency scan, sweep, dual receive, keyer enable and the second receiver's AGC dump.
bool RunStationAction(int id) {
    CSwlPanel* p = g_swlpanel;
    switch (id) {
        case 5035:
            if (p) {
                // Tuner type 3 is started through the tune-power button, types 1 and 2 through the
                // tuner button; other values do nothing.
                if (g_internaltuner == 3)
                    p->OnTunePower();
                else if (g_internaltuner == 1 || g_internaltuner == 2)
                    p->OnTunerOn();
            }
            return true;
        case 5043:
            StartOrStopFrequencyScan();
            return true;
        case 5082:
            if (!IsPowerSdrGroup()) g_sweeppanel.OnSweep();
            return true;
        case 5003:
            if (p && (g_rx2type || rx331dir || g_k2 == model::kTs950 || IsPowerSdrGroup() ||
                      g_k2 == model::kK3DualOrK4 || g_thp))
                p->OnDualWatch();
            return true;
        case 5224:
            g_keyer = !g_keyer;
            // The settings window is brought in step if it is open, so its box does not show the
            // old keyer state.
            if (g_transops && g_transops->GetSafeHwnd()) g_transops->CheckDlgButton(552, g_keyer ? 1 : 0);
            // Speed and weight are sent after the mode change so that the keyer runs on the
            // current settings.
            SetKeyerMode(g_keyer);
            kstats(g_keyerwpm, g_keyerweight);
            return true;
        case 5009:
            if (rx331dir) {
                SendToSecondRx("#\r", 2);
                g_rx2agcchanged = 0;
                g_rx2smeterpoll = 1;
            }
            return true;
        default:
            return false;
    }
}

// Any other id: a K3 user macro key arms the macro sender; the rest are the front panel's own commands.
void RunUserMacroOrPanelCommand(int id) {
    if (id >= 5102 && id <= 5111) {
        // The index is zero-based: id 5102 gives 0 and id 5111 gives 9.
        g_macroindex = id - 5102;  // user macro 1 is the first user button's text
        g_macropos = 0;
        if (g_mainwin) {
            // A macro still being sent is cut off: index and position are reset first and the
            // timer is restarted, so the new text begins at its first character after 50 ms.
            g_mainwin->KillTimer(TIMER_USER_MACRO);
            g_mainwin->SetTimer(TIMER_USER_MACRO, 50);
        }
    } else {
        Panel(id);
    }
}

}  // namespace

// Entry point for a press or knob step; ch is the key's character, or 0 if no key caused it. The
// order matters: the id is replaced first, then the CW keys are served, then the scan is ended,
// and only then are the helpers asked.
void DoSurfaceAction(int id, char ch) {
    // Copied and cleared at once, so a direction holds for a single action even if that action
    // does not use it.
    const int numericdir = g_numericdir;
    g_numericdir = 0;
    // In ASCII this range covers the digits and also comma, minus, point and slash.
    const bool digitish = ch >= ',' && ch <= '9';
    // During pad entry the assigned action is suppressed: a digit-like key types its character and
    // other input becomes id 0, which does nothing.
    if (g_padentry == 1) id = digitish ? ACTION_PAD_DIGIT : 0;
    // Comes after the pad test, so a pending direction wins. "Up Numeric" followed by "3" puts VFO
    // B 3 kHz up instead of running the action assigned to that key.
    if (numericdir != 0 && digitish) id = ACTION_NUMERIC_STEP;
    if (id >= 1545 && id <= 1549) {
        static void (*const mems[])() = {OnCwMem1, OnCwMem2, OnCwMem3, OnCwMem4, OnCwMem5};
        // The id range test above keeps the index within 0 to 4.
        mems[id - 1545]();
    } else if (id == 1551) {
        CwEscape();
    }
    // Any other control than "Freq Scan" ends a running scan, a CW memory key too.
    if (id != 5043) StopFrequencyScan();
    if ((id >= 1545 && id <= 1549) || id == 1551) return;

    bool caption = false;  // a knob-function row: the caption follows when a key caused it
    // The chain stops at the first helper that returns true, so an id belongs to the earliest one
    // listing it. A new id must be claimed in one of them, or it is posted to the panel.
    const bool handled =
        id == 0 || RunTuningAndVfoAction(id) || SelectKnobFunction(id, caption) ||
        ClearOffsetAndSelectKnob(id, caption) || PostPanelButton(id) || RunPanelHandler(id) ||
        RunFlex6000RitAndAntennaAction(id) || RunFlex6000PanelAction(id) || RunTransmitAction(id) ||
        RunNumericAndSplitAction(id, ch, numericdir) || RunBandAndFilterAction(id) || RunStationAction(id);
    if (!handled) RunUserMacroOrPanelCommand(id);
    // Waits until the helpers are done, since the caption is taken from the new g_knobfn. A knob
    // step with ch 0 leaves the label alone.
    if (caption && ch != 0) ShowKnobFunction();
}

// Counterpart of DoSurfaceAction for a key being let go. It matters for actions that last as long
// as the key is down.
void analyze_key_rel(int id) {
    WriteTrace("analyze_key_rel 1");
    // Presses during pad entry only typed characters, so their release has nothing to end.
    if (g_padentry == 1) return;
    WriteTrace("analyze_key_rel 2");
    switch (id) {
        case 236:
            // Posts the same command as the press did, so holding the key gives one command at
            // each end.
            Panel(236);
            break;
        case 248:
            WriteTrace("analyze_key_rel 3");
            // In toggle mode the release must not unkey, because there the next press does it.
            if (g_remotepodptttoggle == 0 && g_podkeyheld == 1) {
                WriteTrace("analyze_key_rel 4");
                WriteTrace("keyoff 8");
                KeyOffReceive();
            }
            break;
        case 249:
            // The spot state is tested first, because OnSpot toggles and would switch spot on if
            // it were already off.
            if (g_podkeyheld == 1 && g_k2 != model::kK2 && g_swlpanel && g_swlpanel->Spot())
                g_swlpanel->OnSpot();
            break;
        default:
            break;
    }
    // With g_podtoggle set, a knob function lasts only while its key is held and then falls back
    // to VFO A. VFO B is left in force, so a split can still be tuned after the key is released.
    if (g_podtoggle != 0 && g_knobfn != KNOBFN_VFOB && g_podkeyheld == 1) {
        g_knobfn = KNOBFN_VFOA;
        ShowKnobFunction();
    }
}
