// Start-up of the settings window: the stored values go into their controls in a fixed order, the radio
// model and port lists select the configured radio, a few values go to other windows, the radio and the
// keyer, and a few settings are corrected. Every control is filled in exactly the form the apply step reads
// it back, so an apply right after start finds nothing changed.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "core/color_names.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "settingswin/apply_step.h"
#include "settingswin/control_fill.h"
#include "settingswin/radio_choice.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/slider.h"

using fill::Names;

namespace {

// The model lists are looked up by caption together with these ids. GetExitState reads the same
// two lists back with 2616 and 2493, so the numbers must stay the same in both places.
constexpr int kTenTecList = 2616;
constexpr int kKenwoodList = 2493;
constexpr int kTxLoopLabel = 246;  // the front panel's "TxL" indicator
// A control id of the front panel, not of the settings window: RefreshSettingsDialog passes it to
// ShowSliderPos there.
constexpr int kPcVolumeSlider = 1522;

// Decimal text for value labels and port-free number fields. The wide parameter lets a label show
// an unclipped result even where the slider position beside it had to be clipped.
std::string D(long long v) { return strprintf("%lld", v); }

// Sums and products of hand-edited settings are formed wide and held to the int range.
int Clip(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Takes a wide value so that a caller can pass a difference such as g_callsize - 19LL without the
// subtraction itself overflowing an int.
void Edit(const Names& names, long long v) { fill::Int(names, v); }

// A slider with the setting as its position and "%d" of it in the value label.
void Slider(const Names& names, int value, int id = 0) { fill::Slider(names, value, D(value), id); }

// The port lists select the first entry that begins with the port's name, and the window keeps the name
// for the apply step to compare; a port that is not in use stands on the list's "no port" entry.
void SelectPort(int list, const std::string& port, const char* none = "NONE") {
    // An empty name counts as a port not in use and is replaced by the caller's text for that,
    // "NONE" unless it says otherwise; the primary radio port passes "COM0". Without the settings
    // window the choice is dropped.
    if (g_transops) g_transops->SetPortSelection(list, port.empty() ? none : port);
}

// Sidetone, spot and keyer-speed sliders: positions as the window's slider accessors map them.
void SidetoneVolumeSlider(int value) {
    // On the Omni 7 the slider stands five above the setting, so 60 gives position 65; other
    // radios use the value as it is. The sum is formed wide and clipped. A control that is
    // missing, or is not a slider, gives a null cast and is skipped.
    if (auto* s = dynamic_cast<CSlider*>(fill::Find({"S.T.\r\nVol", "SIDETONE VOLUME"}, 2368)))
        s->SetPos(g_omni7 ? Clip(value + 5LL) : value);
}
void SpotVolumeSlider(int value) {
    // No scaling on any radio, unlike the sidetone slider. A page that is not made yet yields no
    // slider here; FillCwSliders repeats the call when that page is built.
    if (auto* s = dynamic_cast<CSlider*>(fill::Find({"Spot\r\nVol", "SPOT VOLUME"}, 2392))) s->SetPos(value);
}
// Callers pass g_keyercw, the speed before g_keyerks and 10 are added for the keyer timing, so the
// position is not the final speed that InitTxOps hands to kstats.
void KeySpeedSlider(int wpm) {
    if (auto* s = dynamic_cast<CSlider*>(fill::Find({"Key\r\nSpd", "KEYER CW"}, 2388))) s->SetPos(wpm);
}

// Step 1: network, amplifier and PowerSDR-group fields.
void FillNetworkAndAmplifier() {
    Edit({"TCI Port", "TCI PORT"}, g_tciport);
    // The three feed boxes form one exclusive group, so one at most is checked, and none while the
    // feed address is empty. The KPA1500 setting wins over the S model, and the original RFKit is
    // what remains when neither is set.
    if (!g_b26ip.empty()) {
        if (g_kpa1500)
            fill::Check({"KPA1500"}, 1);
        else if (g_b26smodel)
            fill::Check({"RFKit S Model"}, 1);
        else
            fill::Check({"RFKit Original"}, 1);
    }
    // Independent of the feed address and of the group above: the PGXL can be in use with no
    // frequency feed configured.
    fill::Check({"Using Flex PGXL"}, g_usingpgxlamp);
    fill::Check({"Enable S Meter Recording"}, g_smrecord);
    // For other families this step leaves the filter fields with the values they were given when
    // they were created.
    if (IsPowerSdrGroup()) {
        Edit({"SSB Low Cut", "SSB LOW CUT FLEX"}, g_ssblowcutflex);
        Edit({"SSB High Cut", "SSB HIGH CUT FLEX"}, g_ssbhighcutflex);
        Edit({"Tx Filter Low", "FLEX TXL"}, g_flextxl);
        Edit({"Tx Filter High", "FLEX TXH"}, g_flextxh);
        // InitTxOps sets this slider again later, for every family and with its control id, so a
        // change of its scaling has to be made in both calls.
        Slider({"Vox\rGain", "VOX GAIN"}, g_voxgain);
    }
}

// Step 2: the front panel's RF-gain readout in percent (30 steps on the FT-891).
void ShowRfGainReadout() {
    // c is both the number of steps and the top of the readout. g_rfgain runs the opposite way to
    // the display: 0 shows 100, 127 shows 0, and 64 gives 63 * 100 / 127 = 49, or 63 * 30 / 127 =
    // 14 on the FT-891. The division drops the fraction.
    const long long c = g_ft891 ? 30 : 100;
    long long value = (127LL - g_rfgain) * c / 127;
    // A negative g_rfgain would pass full scale: -10 gives 137 * 100 / 127 = 107, which is held to
    // 100.
    if (value > c) value = c;
    // The panel object, its label and the label's window are tested in turn because the readout is
    // optional; when one is absent the value is simply not shown.
    if (g_swlpanel)
        if (CStatic* label = g_swlpanel->RfGainLabel(); label && label->GetSafeHwnd())
            label->SetWindowText(D(value).c_str());
}

// Step 8: the programmable AGC sliders. The RX-400 keeps numbers; the RX-340 keeps texts whose positions
// are the inverses of the slider handlers' scalings.
void FillProgrammableAgc() {
    // Both branches address the same three sliders, by the same keys and ids 445 to 447. What
    // differs is the captions and whether the setting is a number or a text.
    if (g_rx340 == rx340::kRx400) {
        Slider({"Attack", "RX400 ATTACK"}, g_rx400attack, 445);
        Slider({"Decay", "RX400 DECAY"}, g_rx400decay, 446);
        Slider({"Hang", "RX400 HANG"}, g_rx400hang, 447);
        // Leaving here keeps the text settings below from replacing the positions just set. Any
        // radio other than the RX-400 goes on to the text form.
        return;
    }
    // Turns a setting text into a slider position: "0.25" with factor 100 gives 25, and a text
    // that does not start with a number gives 0. Converting a NaN or an out-of-range double to int
    // is undefined in C++. A NaN passes through clamp unchanged and so is tested separately, and
    // the clamp keeps the rest well inside the int range.
    const auto pos = [](const std::string& text, double factor) {
        const double v = std::atof(text.c_str()) * factor;
        return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1e9, 1e9));
    };
    // The label shows the stored text itself, so its original digits stay visible although the
    // position is a rounded-down number. Attack and decay move in hundredths and the hang time in
    // tenths: a hang of "1.5" puts the slider at 15.
    fill::Slider({"Attack\rdB/msec", "RX400 ATTACK"}, pos(g_attackrate, 100), g_attackrate, 445);
    fill::Slider({"Decay\rdB/sec", "RX400 DECAY"}, pos(g_decayrate, 100), g_decayrate, 446);
    fill::Slider({"Hang\rSeconds", "RX400 HANG"}, pos(g_hangtime, 10), g_hangtime, 447);
}

// Step 12: plain check boxes in their order.
void FillPlainChecks() {
    // The tables in this function are ordinary locals, not static ones: their value column is
    // copied from the settings on each call. Making one static would freeze the values of the
    // first call.
    const struct {
        const char* caption;
        const char* key;
        int value;
    } rows[] = {
        {"Mute Audio During Frequency Sweep", "MUTE DURING SWEEP", g_muteduringsweep},
        {"Use 2nd Radio During Frequency Sweep", "RX320 DURING SWEEP", g_rx320duringsweep},
        {"Transmit Follows License Class", "FOLLOW LICENSE", g_followlicense},
        {"Use Main Tuning Knob (program restart required)", "MAIN TUNING KNOB", g_tuningknob},
        {"No Tune Save (Leave Tune Power Unchanged)", "NO TUNE SAVE", g_notunesave},
    };
    // This setting is the index of a list entry rather than an on/off state, which is why it is
    // not a row of the check-box table.
    fill::Select({"Mute Radio On Exit?", "MUTE ALWAYS"}, g_mutealways);
    for (const auto& r : rows) fill::Check({r.caption, r.key}, r.value);
    // The two boxes take their stored state on the RX-340 alone; with other receivers they are
    // left as they were created.
    if (g_rx340 == rx340::kRx340) {
        fill::Check({"Get RX340 Frequency at Startup", "GET RX340 AT START"}, g_getrx340atstart);
        fill::Check({"Get RX340 Local Values", "GET RX340 LOCAL"}, g_getrx340local);
    }
    // One row is inverted: "Passive Mode" is checked when g_rememberband is 0. Code that reads
    // that box back has to turn it round again.
    const struct {
        const char* caption;
        const char* key;
        int value;
    } more[] = {
        {"PTT Amp Tune Pulse", "T-X AMP TUNE PULSE", g_txamptunepulse},
        {"Amp Tune Restore Power", "AMP TUNE RESTORE POWER", g_amptunerestorepower},
        {"PTT Toggle", "REMOTE POD PTT TOGGLE", g_remotepodptttoggle},
        {"Use Space for PTT", "SPACE PTT", g_spaceptt},
        {"Remove Extra Decimal", "REMOVE EXTRA DECIMAL", g_removeextradecimal},
        {"Use Tool Tips", "TOOLTIP", g_tooltips},
        {"Cross Band Split", "CROSSBAND", g_crossband},
        {"Passive Mode", "", g_rememberband == 0 ? 1 : 0},
        {"AmpTune Power Only", "AMP TUNE POWER ONLY", g_amptunepoweronly},
        {"Allow Direct Freq Entry", "DIRECT ENTRY ALLOWED", g_directentryallowed},
        {"Allow K3 Main Preamp2", "K3 MAIN PRE2 ALLOWED", g_k3mainpre2},
        {"Allow K3 Sub Preamp2", "K3 SUB PRE2 ALLOWED", g_k3subpre2},
        {"Using Microham Band Decoder", "ZELTO", g_pacedcat},
        {"Frequency Event Timer", "EVENT", g_event},
        {"Direct IP Address Connect", "F6K DIRECT", g_f6kdirect},
        {"Multiple Flex Radios", "F6K CHOOSER", g_f6kchooser},
        {"Connect to First GUI", "F6K FIRST GUI", g_f6kfirstgui},
        {"Log S Meter Reading", "LOGS", g_logs},
        {"Skip RTS for Kenwood", "KWRTS", g_kwrts},
        {"Left-Right Tuning Knob", "Left-Right Tuning Knob", g_leftrighttuningknob},
        {"Variable Frequency Scale", "VARIABLE FREQUENCY SCALE", g_varscale},
        {"Manual MIC AccInp", "MANUAL MIKE ACC INP", g_manualmikeaccinp},
        {"Red Frequency Display on Transmit", "RED FREQ ON XMIT", g_redfreqonxmit},
        {"S Meter Display Only", "SMETER ONLY DISPLAY", g_smeteronlydisplay},
        {"Save FM CTCSS in Mem", "SAVE FMCTS", g_savefmcts},
        {"Suppress Transverter Warnings", "SUPPRESS TRANSVERTER WARNINGS", g_suppresstransverterwarnings},
        {"Low AM Power", "LOW AM POWER", g_lowampower},
        {"K1EL Keyer", "K1EL KEYER", g_k1elkeyer},
        {"Use CW LSB for CW", "KW CWR", g_kwcwr},
        {"PowerSDR Panadapter", "LPPAN DIRECT", g_lppandirect},
        {"TRX-Pan Panadapter", "TRX PAN", g_trxpan},
        {"NaP3 Panadapter", "NAP3", g_nap3},
        {"Sep. Steppir", "STEPPIR", g_steppir},
        {"K3 Utility Terminal Passthru virtual Comport", "", g_k3pass},
        {"LP-Rotor", "", g_lprotor},
    };
    // The key joins the lookup names only when it has at least one character; otherwise the
    // control is looked up by its caption alone, so that a blank name never takes part in the
    // search.
    for (const auto& r : more) fill::Check(*r.key ? Names{r.caption, r.key} : Names{r.caption}, r.value);
    // With a fixed HDSDR IF set, the polling box is not touched at all, not even cleared. The
    // fixed-IF box itself is filled in both cases.
    if (g_hdsdrif == 0) fill::Check({"SDR-IQ/HDSDR Pan", "THP POLL"}, g_thppoll);
    fill::Check({"HDSDR Fixed IF", "HDSDR IF"}, g_hdsdrif);
    // Cleared first and then checked if bit 0 of g_thp is set, so the box follows that one bit: a
    // value of 3 checks it and a value of 2 leaves it clear.
    fill::Check({"THP Comport 1"}, 0);
    if (g_thp & 1) {
        fill::Check({"THP Comport 1"}, 1);
        WriteTrace("thpcheck on");
    }
    // These rows are a table of their own because the boxes above need conditions; keeping them
    // here preserves the order in which the controls are filled.
    const struct {
        const char* caption;
        const char* key;
        int value;
    } tail[] = {
        {"Perseus Panadapter", "PERSEUS PAN", g_perseuspan},
        {"Use THP Comport for Ext Logging Program", "THP LOG", g_thplog},
        {"AMPTune Disable Keying Loop", "AMPTUNE DISABLE KEYING LOOP", g_amptunedisablekeyingloop},
        {"Mute Speaker Only", "MUTE SPEAKER ONLY", g_mutespeakeronly},
    };
    for (const auto& r : tail) fill::Check({r.caption, r.key}, r.value);
    // The labels go in before the boxes below. The first one is written again by FillRttyMode, and
    // the second by FillRttyPage, when those pages are made later.
    fill::Text({"RTTY Label", "RTTY LABEL"}, g_rttylabel);
    fill::Text({"RTTY Label 2", "RTTY LABEL2"}, g_rttylabel2);
    const struct {
        const char* caption;
        const char* key;
        int value;
    } last[] = {
        {"PC time in UTC", "PC_UTC", g_pcutc},
        {"Auto Transmit Slice VFO A", "FLEX AUTO TX SLICE", g_flexautotx},
        {"New Slice to VFO A", "NEW SLICE TO A", g_newslicetoa},
        {"Pan Ranges", "F6K PAN RANGES", g_f6kpanranges},
        {"Use Line Out for Speaker", "USE LINE FOR SPEAKER", g_uselineforspeaker},
        {"DSP Installed (Program restart required)", "K2 DSP", g_k2dsp},
        {"Power On/Off at start/exit", "POWER ONOFF", g_poweronoff},
        {"Using Griffin PowerMate Knob", "GRIFFIN POWERMATE", g_griffinpowermate},
        {"Using FlexControl Knob", "Flex Knob", g_flexknob},
        {"Using Woodbox Radio TMate2", "TMATE2", g_tmate2enabled},
        {"Using MIDI DJ Controller", "CMD MICRO", g_cmdmicro},
        {"TMate2 S meter shows Peak", "TMATE2 PEAK", g_tmate2peak},
        {"Round off Freq by Step size", "ROUNDOFF", g_roundoff},
    };
    for (const auto& r : last) fill::Check({r.caption, r.key}, r.value);
    // The condition that checks "Passive Mode" also runs the panel's manual-mode handler. It comes
    // last, when the boxes of this step already show their stored state.
    if (g_rememberband == 0 && g_swlpanel) g_swlpanel->OnManMD();
}

// The CW memory tags of the RTTY page.
void FillCwTags() {
    // Control names count from 1 and the array from 0, hence the n - 1. InitTxOps reaches this
    // loop through FillTexts, and FillLatePart runs it when the tags are made later.
    for (int n = 1; n <= 5; ++n) {
        // Each tag is kept in a 10-byte text.
        const std::string tag = g_cwtags[n - 1].substr(0, 9);
        // Nine characters remain beside the terminator of the 10-byte text, so "ABCDEFGHIJKL" is
        // shown as "ABCDEFGHI". Showing more than is kept would make the field differ from the
        // stored tag.
        fill::Text({strprintf("CW Memory%d Tag", n), strprintf("CW TAG%d", n)}, tag);
    }
}

// Step 13: texts of this and other windows.
void FillTexts() {
    FillCwTags();
    fill::Text({"Transfer Folder", "TRANSFER FOLDER"}, g_transferfolder);
    // The five memory edits have consecutive ids, 5075 to 5079, in memory order. The window handle
    // is tested as well as the pointer, since the panel object can exist without its window.
    if (g_cwpanel && g_cwpanel->GetSafeHwnd())
        for (int n = 0; n < 5; ++n)
            if (CWnd* edit = g_cwpanel->GetDlgItem(5075 + n)) edit->SetWindowText(g_cwmemtext[n].c_str());
    // The voice-memory edits are found by their order among the panel's controls instead of by id:
    // the first four CEdit objects receive texts 0 to 3. Other controls are passed over without
    // advancing n, so putting a new edit box ahead of them would shift the texts.
    if (g_ssbpanel && g_ssbpanel->GetSafeHwnd()) {
        int n = 0;
        for (const auto& c : g_ssbpanel->Controls()) {
            // Stops after the fourth edit, so an additional edit on the panel neither receives a
            // memory text nor indexes g_vkmemtext with 4.
            if (n >= 4) break;
            if (auto* edit = dynamic_cast<CEdit*>(c.get())) edit->SetWindowText(g_vkmemtext[n++].c_str());
        }
    }
}

// Step 15: the microphone gain, scaled for the family in the value label.
void FillMicGain() {
    const Names mic = {"Mic\rGain", "MIC GAIN"};
    // With g_micsource set, the slider stands for g_rttymicgain, unscaled in both position and
    // label, and the family scaling below does not apply.
    if (g_micsource) {
        Slider(mic, g_rttymicgain, 2375);
        return;
    }
    const long long m = g_micgain;
    // Position and label are worked out separately: the slider keeps the setting's own units while
    // the label may show a scaled figure. The order of the tests matters, because a radio can
    // satisfy more than one of them and the first match decides.
    long long pos = m;
    long long label;
    if (g_hermes) {
        // This gain can be negative, so the slider is shifted by 40: -40 stands at 0, -10 at 30
        // and 10 at 50, the top that MicGainMax gives this family. The label keeps the signed
        // value.
        pos = m + 40;
        label = m;
    } else if (g_k4) {
        // Tested ahead of the K3 group so that the K4 shows its number unscaled.
        label = m;
    } else if (IsK3Group()) {
        // Multiplying before dividing keeps the precision: 15 shows as 60 and 7 as 28, whereas
        // dividing first would show 0 for everything below 15.
        label = m * 60 / 15;
    } else if (IsPowerSdrGroup()) {
        // The slider's 70 steps are shown on a scale of 50: 70 gives 50, and 45 gives 450 / 14 =
        // 32.
        label = m * 10 / 14;
    } else if (g_yaesu20 || g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S ||
               g_kachina || g_yaesu == yaesu::kFt5000) {
        // These models show the setting as it stands. The Yaesu models named here have to be
        // caught before the last branch, which would divide their value by four.
        label = m;
    } else if (g_yaesu == yaesu::kNone) {
        // The remaining radios that are not Yaesu show percent of a 15-step range: 15 gives 100
        // and 7 gives 46.
        label = m * 100 / 15;
    } else {
        // The other Yaesu models have a range up to 255, shown in quarters: 255 gives 63.
        label = m / 4;
    }
    // The position is clipped to int because the shift by 40 can leave that range. The label is
    // made from the wide value and needs no clipping.
    fill::Slider(mic, Clip(pos), D(label), 2375);
}

// The K1EL keyer's sliders and the sidetone value label (showing `sidetone`).
void FillK1elSliderRows(int sidetone) {
    // The slider counts from a weight of 10, so a weight of 50 stands at 40 while the label still
    // says 50. Id 6105 is shared with the "Key Cmp" and "Dit Dah" sliders below; the names tell
    // the three apart.
    fill::Slider({"Wgt", "K1EL WEIGHT"}, Clip(g_k1elweight - 10LL), D(g_k1elweight), 6105);
    if (CTransOps* w = fill::Window()) {
        // A network radio's level runs to 255 and is shown in percent, so 128 gives 50. The LL
        // factor makes the product wide before the division.
        const long long shown = slicemode::IsNetwork(g_slicemode) ? sidetone * 100LL / 255 : sidetone;
        // The label may be registered under the caption or under the key. The first name that
        // yields one is used and the loop ends there.
        for (const char* name : {"S.T.\r\nVol", "SIDETONE VOLUME"})
            if (CStatic* label = w->SliderValueLabel(name, 2368)) {
                // Writes the label alone. The slider's position is set by SidetoneVolumeSlider,
                // with its own mapping, so the two have to be given the same source value by their
                // callers.
                label->SetWindowText(D(shown).c_str());
                break;
            }
    }
    Slider({"Ptt\r\nLead", "K1EL LEAD"}, g_k1ellead, 6124);
    // The slider is quadratic: its position is the whole square root of the tail, so 100 stands at
    // 10 and 110 does too, while the label shows the exact figure. A negative setting is raised to
    // 0 first, because its root would be a NaN with no valid int conversion.
    fill::Slider({"Ptt\r\nTail", "K1EL TAIL"}, static_cast<int>(std::sqrt(std::max(0, g_k1eltail))),
                 D(g_k1eltail), 6125);
    Slider({"1ST\r\nEle", "K1EL 1ST"}, g_k1el1st, 6160);
    Slider({"Key\r\nCmp", "K1EL KEYCOMP"}, g_k1elkeycomp, 6105);
    // Counts from 33, so a setting of 50 stands at 17. As with the weight, the label keeps the
    // unshifted number.
    fill::Slider({"Dit\r\nDah", "K1EL DITDAH"}, Clip(g_k1elditdah - 33LL), D(g_k1elditdah), 6105);
}

// Step 18: the K1EL keyer's sliders and the sidetone value label. The timings the window holds start from
// the stored ones, whether or not their sliders are made yet.
void FillK1elSliders() {
    // At start the label takes the stored volume. The later fill through FillCwSliders passes
    // g_sidetone instead, the level then in force.
    FillK1elSliderRows(g_sidetonevolume);
    // The apply step sends the timings that differ from the stored ones. Left at their initial 0,
    // these three would look like changes made by the operator on the first apply.
    g_newk1ellead = g_k1ellead;
    g_newk1eltail = g_k1eltail;
    g_newk1elfirst = g_k1el1st;
}

// Step 22: the transmit filters. The lists' entries carry the filter row they stand for, and the apply step
// stores that row: the entry is found by it, not by the row's name in the connected radio's own filter
// table, whose rows need not be the list's (a Yaesu's table named row 15 as the list's row 16, so every first
// apply moved the stored filter).
void FillTransmitFilters() {
    WriteTrace("init txops 1.1");
    const Names ssb = {"SSB Transmit Filter", "TX FILTER"};
    // The Omni 7 list is selected by position, since there g_txfilter is itself the entry's index.
    // The return also skips the AM filter list, which is not filled for this radio.
    if (g_omni7) {
        fill::Select(ssb, g_txfilter);
        return;
    }
    // Finds the entry by the data it carries, so the order of the list can change without
    // selecting another filter.
    fill::SelectData(ssb, g_txfilter);
    fill::SelectData({"AM Transmit Filter", "TX AM FILTER"}, g_txamfilter);
}

// The 6 m and 2 m transverters.
void FillSixTwoTransverters() {
    Edit({"6m Crystal Correction", "SIX METER CRYSTAL CORRECTION"}, g_sixmetercrystalcorrection);
    Edit({"2m Crystal Correction", "TWO METER CRYSTAL CORRECTION"}, g_twometercrystalcorrection);
    Edit({"6m Drive Power Max (0-255)", "SIX METER POWER"}, g_sixmeterpower);
    Edit({"2m Drive Power Max (0-255)", "TWO METER POWER"}, g_twometerpower);
    // The setting is the difference between the band edge and the IF, and the field shows the IF
    // itself: a stored 22 appears as 50 - 22 = 28.000000. The 2 m line does the same from 144,
    // where 116 gives 28.
    fill::Text({"6m IF", "SIX METER IF"}, strprintf("%f", 50.0 - g_sixmeterif));
    fill::Text({"2m IF", "TWO METER IF"}, strprintf("%f", 144.0 - g_twometerif));
    // These two lists are looked up by key alone, so the key given when the list is created must
    // match this text exactly.
    fill::Select({"TWO METER F6000 TXOUT"}, g_twometerf6000txout);
    fill::Select({"TWO METER F6000 RXANT"}, g_twometerf6000rxant);
}

// The font heights and the two user colours of the "Colors" page.
void FillFontsAndUserColours() {
    Edit({"Radio Small Font", "Small Font"}, g_smallfontheight);
    Edit({"Radio Micro Font", "Micro Font"}, g_microfontheight);
    Edit({"Settings Small Font", "Settings Small Font"}, g_settingssmallfontheight);
    Edit({"Settings Micro Font", "Settings Micro Font"}, g_settingsmicrofontheight);
    // Runs parallel to the key array below: entry i of one belongs to entry i of the other, so a
    // colour component has to be added or moved in both.
    const int colours[6] = {g_color1red, g_color1green, g_color1blue,
                            g_color2red, g_color2green, g_color2blue};
    const char* colourKeys[6] = {"COLOR1 RED", "COLOR1 GREEN", "COLOR1 BLUE",
                                 "COLOR2 RED", "COLOR2 GREEN", "COLOR2 BLUE"};
    for (int i = 0; i < 6; ++i) Edit({colourKeys[i]}, colours[i]);
}

// Step 31: the five user transverters.
void FillUserTransverters() {
    // The table is indexed by the transverter's own number, 1 to 5, the same number that goes into
    // the control names. Element 0 is not read here.
    for (int n = 1; n <= 5; ++n) {
        const UserTransverter& t = g_usertransverters[n];
        fill::Text({strprintf("User %d Lower Limit", n), strprintf("TV%d LOWER LIMIT", n)},
                   strprintf("%f", t.lower));
        fill::Text({strprintf("User %d Upper Limit", n), strprintf("TV%d UPPER LIMIT", n)},
                   strprintf("%f", t.upper));
        // Found by key only, unlike the limits above it. The frequencies all use "%f" and so
        // appear with six decimals.
        fill::Text({strprintf("TV%d MARKER", n)}, strprintf("%f", t.marker));
        Edit({strprintf("User %d Drive Pwr Max (0-255)", n), strprintf("TV%d POWER", n)}, t.power);
        fill::Text({strprintf("User %d IF", n), strprintf("TV%d IF", n)}, strprintf("%f", t.ifreq));
        Edit({strprintf("User %d Crystal Correction", n), strprintf("TV%d CRYSTAL CORRECTION", n)},
             t.crystal);
        fill::Select({strprintf("TV%d F6000 TXOUT", n)}, t.f6000txout);
        fill::Select({strprintf("TV%d F6000 RXANT", n)}, t.f6000rxant);
        // The button text is cut to five characters, so a label of "TRANSV" would be shown as
        // "TRANS".
        fill::Text({strprintf("User %d Button Text", n), strprintf("TV%d BUTTON", n)}, t.label.substr(0, 5));
    }
}

// The broadcast-band rows and their names. The window is made before the band lines ("4041 meter line"
// moves the 41 m edge) are read, so its edits can hold edges that are no longer the table's; the apply step
// writes the edits back into the table.
void FillBroadcastBands() {
    // All the edits of the table share this heading as their name as well as id 2405, and are told
    // apart by their ordinal. Row r owns ordinals 3r, 3r + 1 and 3r + 2 for caption, lower and
    // upper edge; row 2, for example, has 6, 7 and 8. The edits must therefore be created row by
    // row in that order.
    const char* const heading = "Caption     Lower Limit         Upper Limit";
    for (int r = 0; r < 11; ++r) {
        // The eleven broadcast rows are elements 20 to 30 of the band table, so a band inserted
        // before them would shift what these fields show.
        const BandStackEntry& band = g_bandstack[20 + r];
        fill::Text({heading}, g_bccaptions[r], 2405, 3 * r);
        fill::Text({heading}, strprintf("%f", band.low), 2405, 3 * r + 1);
        fill::Text({heading}, strprintf("%f", band.high), 2405, 3 * r + 2);
    }
    // Element 11, after the eleven row captions, is the name of the column itself and has a field
    // of its own.
    fill::Text({"Column Name"}, g_bccaptions[11], 2405);
}

// Step 34: each colour list selects its colour's name; with withCallSign false the call-sign colour's list
// (of another page) is left as it is.
void FillColourLists(bool withCallSign = true) {
    // The row order counts. ColorName leaves its result in g_colorindex, and a colour it cannot
    // name takes over the index of the row before it.
    const struct {
        const char* caption;
        const char* key;
        COLORREF color;
    } rows[] = {
        {"VFOA TEXT", "VFOA TEXT COLOR", g_vfoatextcolor},
        {"Call Sign Color", "CALL COLOR", g_callcolor},
        {"Local Time", "LOC TIME COLOR", g_loctimecolor},
        {"UTC Time", "UTC TIME COLOR", g_utctimecolor},
        {"Center Bkgnd", "CENTER BACK COLOR", g_centerbackcolor},
        {"Left Right Bkgnd", "LEFT RIGHT BACK COLOR", g_leftrightbackcolor},
        {"Button Text", "BUTTON TEXT COLOR", g_buttontextcolor},
        {"Button Sel Text", "BUTTON SELECTED TEXT COLOR", g_buttonselectedtextcolor},
        {"Special Button Sel Text", "SPECIAL BUTTON SELECTED TEXT COLOR", g_specialbuttonselectedtextcolor},
        {"CW Bkgnd", "CW BACKGROUND COLOR", g_cwbackgroundcolor},
        {"Settings Bkgnd", "SETTINGS BACKGROUND COLOR", g_settings_bkgnd},
        {"Radio Bkgnd", "RADIO BACKGROUND COLOR", g_radiobkgnd},
        {"CW Text", "CW TEXT COLOR", g_cwtextcolor},
        {"VR Bkgnd", "VK BACKGROUND COLOR", g_vkbackgroundcolor},
    };
    for (const auto& r : rows) {
        // A colour without a name leaves the index of the last colour named, as the lookup keeps it.
        ColorName(r.color);
        // Just the selection is skipped for the call-sign row; its lookup has already run. An
        // unnamed colour in the next row therefore inherits the same index whether or not that row
        // is shown.
        if (withCallSign || std::string(r.key) != "CALL COLOR")
            fill::Select({r.caption, r.key}, g_colorindex);
    }
}

// The scales are powers of two and the list shows them in this order, so 8 gives index 3.
int DragScaleIndex(int value) {
    const int values[] = {1, 2, 4, 8, 16, 32};
    for (int i = 0; i < 6; ++i)
        if (values[i] == value) return i;
    // A value outside the list, such as 3, gives -1, which is no entry's index.
    return -1;
}

}  // namespace

// Fills the boxes that MakePreferences3Boxes can leave for later. "Passive Mode", "Power On/Off"
// and the S-meter recording box are missing on purpose: they exist from the start and InitTxOps
// fills them. A new box that waits for its page needs a row here as well as in the start-up
// tables, or it misses its stored state in one of the two cases.
void FillPreferences3Boxes() {
    const struct {
        const char* caption;
        const char* key;
        int value;
    } rows[] = {
        {"No Tune Save (Leave Tune Power Unchanged)", "NO TUNE SAVE", g_notunesave},
        {"PTT Amp Tune Pulse", "T-X AMP TUNE PULSE", g_txamptunepulse},
        {"Amp Tune Restore Power", "AMP TUNE RESTORE POWER", g_amptunerestorepower},
        {"PTT Toggle", "REMOTE POD PTT TOGGLE", g_remotepodptttoggle},
        {"Use Space for PTT", "SPACE PTT", g_spaceptt},
        {"Remove Extra Decimal", "REMOVE EXTRA DECIMAL", g_removeextradecimal},
        {"Use Tool Tips", "TOOLTIP", g_tooltips},
        {"Cross Band Split", "CROSSBAND", g_crossband},
        {"AmpTune Power Only", "AMP TUNE POWER ONLY", g_amptunepoweronly},
        {"Allow Direct Freq Entry", "DIRECT ENTRY ALLOWED", g_directentryallowed},
        {"Allow K3 Main Preamp2", "K3 MAIN PRE2 ALLOWED", g_k3mainpre2},
        {"Allow K3 Sub Preamp2", "K3 SUB PRE2 ALLOWED", g_k3subpre2},
        {"Frequency Event Timer", "EVENT", g_event},
        {"Log S Meter Reading", "LOGS", g_logs},
        {"Left-Right Tuning Knob", "Left-Right Tuning Knob", g_leftrighttuningknob},
        {"Variable Frequency Scale", "VARIABLE FREQUENCY SCALE", g_varscale},
        {"Manual MIC AccInp", "MANUAL MIKE ACC INP", g_manualmikeaccinp},
        {"Mute Speaker Only", "MUTE SPEAKER ONLY", g_mutespeakeronly},
        {"PC time in UTC", "PC_UTC", g_pcutc},
        {"Auto Transmit Slice VFO A", "FLEX AUTO TX SLICE", g_flexautotx},
        {"New Slice to VFO A", "NEW SLICE TO A", g_newslicetoa},
        {"Pan Ranges", "F6K PAN RANGES", g_f6kpanranges},
        {"Use Line Out for Speaker", "USE LINE FOR SPEAKER", g_uselineforspeaker},
        {"Round off Freq by Step size", "ROUNDOFF", g_roundoff},
        {"Ten-Tec File Interface", "Ten-Tec File Interface", g_tentecfileinterface},
        {"Using Touch Screen", "Touch Screen", g_touchscreen},
        {"Auto Memory File Entry Select (Freq Sort Only)", "AUTO MEM SELECT", g_automemselect},
        {"Auto Cw ID", "CWID", g_cwid},
        {"Use Amp Tune Pwr on Band Change", "USE AMP TUNE POWER", g_useamptunepower},
        {"Adjust CW-SSB Freq", "ADJUST CWSSB", g_adjustcwssb},
    };
    for (const auto& r : rows) fill::Check({r.caption, r.key}, r.value);
}

// Shared by the start-up, through FillKeyedLists, and by the late creation of these lists, so both
// paths select the same entries. Each setting is used directly as the list index.
void FillDefaultAgcLists() {
    const struct {
        const char* caption;
        const char* key;
        int value;
    } agc[] = {{"Default AM AGC", "AMAGC", g_amagc},
               {"Default CW AGC", "CWAGC", g_cwagc},
               {"Default FM AGC", "FMAGC", g_fmagc},
               {"Default SSB AGC", "SSBAGC", g_ssbagc},
               {"Default RTTY AGC", "RTTYAGC", g_rttyagc}};
    for (const auto& a : agc) fill::Select({a.caption, a.key}, a.value);
}

namespace {

// Step 35: lists keyed by other values.
void FillKeyedLists() {
    // The setting counts from 1 and the list from 0: antenna 1 selects entry 0. The subtraction is
    // wide, so the smallest int does not wrap round to a large positive index. The transmitter
    // control below is handled the same way.
    fill::Select({"Receive Antenna Selection", "FLEX RECEIVE ANTENNA"}, Clip(g_rxant - 1LL));
    FillDefaultAgcLists();
    fill::Select({"RTTY Mode", "RTTY MODE"}, g_rttymode);
    fill::Select({"RTTY Mode 2", "RTTY MODE2"}, g_rttymode2);
    fill::Select({"Transmitter Control", "RADIO 4O3A"}, Clip(g_radio4o3a - 1LL));
    // Both drag scales are stored as the factor itself, so the index has to be looked up instead
    // of being the setting.
    fill::Select({"PBT Drag Scale (pgm restart required)", "PBT_SCALE"}, DragScaleIndex(g_pbtscale));
    fill::Select({"RIT Drag Scale (pgm restart required)", "RIT_SCALE"}, DragScaleIndex(g_ritscale));
}

// Step 38: the two radio-model lists and the second-receiver boxes.
void SelectRadioModels() {
    // The selection runs in three stages: the Ten-Tec list and the second-receiver box, then the
    // semicolon-protocol list, then the fallback when nothing is configured. A later stage
    // replaces what an earlier one selected, so their order decides the result.
    const Names tenTec = {"TenTec Radio Selection:"};
    const Names kenwood = {"Kenwood/Flex/Elecraft/Yaesu Radio Selection:"};
    auto entry = [&](int e) { fill::Select(tenTec, e, kTenTecList); };
    // Remembers that some branch marked a second receiver; its port is selected after the chain
    // only in that case.
    bool boxChecked = false;
    auto box = [&](const char* caption) {
        fill::Check({caption}, 1);
        boxChecked = true;
    };
    // Called after another entry has been chosen: if an Omni 7 is also set, its entry 10 replaces
    // the previous selection.
    auto omniSerial = [&] {
        if (g_omni7) entry(10);
    };
    WriteTrace(strprintf("init txops 1.1.1.0.1 xk2000 %d", g_xk2000));
    // The first branch that matches decides, so the more specific radios stand before the general
    // g_tentec codes.
    if (g_kachina) {
        entry(15);
    } else if (g_xk2000) {
        entry(g_xk2000 == xk2000::kEk890 ? 14 : 13);
    } else if (rx331dir) {
        // The RX-400 is the main radio in every case. For the RX-340, RX-330 and RX-331,
        // g_rx340only decides: set, the receiver is an entry of the list; clear, it is the second
        // receiver and gets its box.
        if (g_rx340 == rx340::kRx400)
            entry(12);
        else if (g_rx340 == rx340::kRx340)
            g_rx340only ? entry(5) : box("RX340");
        else if (g_rx330)
            g_rx340only ? entry(7) : box("RX330");
        else
            g_rx340only ? entry(6) : box("RX331");
    } else if (g_rx2type == rx2type::kRx320) {
        // The second receiver gets its box here, and the main radio is chosen separately below. If
        // neither test matches, this stage leaves the list's selection alone.
        box(g_rx2rx340 ? "RX340" : "RX320");
        if (g_omni7)
            entry(g_omni7 == omni7::kEthernet ? 11 : 10);
        else if (g_tentec == tentec::kJupiterOrOmniFrontPanel && g_omni7fp == 1)
            entry(9);
    } else if (rx2type::IsSecondTalvaneRx350OrK2(g_rx2type)) {
        // The helper has narrowed the type to three values, so the last alternative can be taken
        // as the K2 without another test.
        box(g_rx2type == rx2type::kSecondTalvane ? "Second Talvane/Jupiter"
            : g_rx2type == rx2type::kRx350       ? "RX350"
                                                 : "Second Elecraft K2");
        omniSerial();
    } else if (g_tentec == tentec::kDefault) {
        // An RX-320 as the main radio comes first, then the Omni 7, by Ethernet as entry 11 or
        // otherwise as 10. When none of the three is set, nothing is selected here and the
        // fallback near the end can choose entry 1.
        if (g_rx320)
            entry(4);
        else if (g_omni7)
            entry(g_omni7 == omni7::kEthernet ? 11 : 10);
        else if (g_expertrx2)
            box("EXPERT RX2");
    } else if (g_tentec == tentec::kJupiterOrOmniFrontPanel) {
        // The front-panel form splits three ways: 0 selects entry 2, 1 selects entry 9 and other
        // values entry 3. An Omni 7 then overrides all of them with entry 10.
        entry(g_omni7fp == 0 ? 2 : g_omni7fp == 1 ? 9 : 3);
        omniSerial();
    } else if (g_tentec == tentec::kArgonautV) {
        entry(8);
        // This branch changes running state as well as the list, so the function cannot be treated
        // as display-only: it sets the last memory to transfer and marks g_newjup, which the
        // fallback below also consults.
        g_memory_transfer_last = 100;
        g_newjup = 1;
        omniSerial();
    } else {
        entry(3);
        omniSerial();
    }
    // Waits until the chain has finished because several branches can mark a box. Without one, the
    // second port list keeps its selection.
    if (boxChecked) SelectPort(CTransOps::kPortSecond, g_portname[PORT_RX2]);

    // Entry 0 of the Ten-Tec list replaces whatever the chain above selected, so the two model
    // lists do not both name a radio.
    if (g_k2 == model::kK2) {
        fill::Select(kenwood, 13, kKenwoodList);
        entry(0);
    } else if (model::IsSemicolonButK2(g_k2)) {
        // n is a model code in tens, and the list index is n / 10 - 1: code 10 is entry 0 and code
        // 400 is entry 39. It starts from g_k2, and the tests below replace it where that code
        // covers several models; with no match it stays as it is.
        int n = g_k2;
        if (IsPowerSdrGroup()) {
            // The slice mode separates the console, its second receiver and the network radios, as
            // codes 120, 130 and 270, or 350 for a SunSDR. These give entries 11, 12, 26 and 34.
            if (g_slicemode == slicemode::kConsole)
                n = 120;
            else if (g_slicemode == slicemode::kConsoleRx2)
                n = 130;
            else if (g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000)
                n = g_sunsdr ? 350 : 270;
            // Placed after the slice-mode tests so that it replaces their code: Thetis becomes 390
            // in console mode and 400 otherwise, entries 38 and 39.
            if (g_hermes == hermes::kThetis) n = g_slicemode != slicemode::kConsole ? 400 : 390;
        }
        // A Yaesu excludes the Kenwood, Elecraft and Expert tests in the other branch, and its
        // code replaces one set for the PowerSDR group.
        if (g_yaesu) {
            switch (g_yaesu) {
                case yaesu::kFt450:
                    n = 150;
                    break;
                case yaesu::kFt950Group:
                    // One protocol group serves several models, split by g_yaesu20. Within the
                    // FT-991 group the FT-891 is tested first, then the FTDX10 and FT-710 flags
                    // together, then the FTDX10 flag alone. Testing that flag alone first would
                    // turn a radio with both flags from code 380 into 370, entry 36 instead of 37.
                    if (g_yaesu20 == yaesu20::kFt950)
                        n = 160;
                    else if (g_yaesu20 == yaesu20::kFt3000)
                        n = 240;
                    else if (g_yaesu20 == yaesu20::kFt1200)
                        n = 260;
                    else if (g_yaesu20 == yaesu20::kFt991Group)
                        n = g_ft891 == 1 ? 300 : (g_ftdx10 && g_ft710) ? 380 : g_ftdx10 ? 370 : 280;
                    break;
                case yaesu::kFt2000:
                    n = 170;
                    break;
                case yaesu::kFt2000D:
                    n = 180;
                    break;
                case yaesu::kFt5000:
                    n = 190;
                    break;
                case yaesu::kFt9000Mp:
                    n = 210;
                    break;
                case yaesu::kFt9000:
                    // The FTDX101 models share the FT-9000 code: D gives 320, MP gives 330, and
                    // anything else stays with 200.
                    n = g_ftdx101 == ftdx101::kD ? 320 : g_ftdx101 == ftdx101::kMp ? 330 : 200;
                    break;
                default:
                    // An unlisted code keeps the n it came with, so the entry then follows g_k2 or
                    // the group's code.
                    break;
            }
        } else {
            // These tests are separate, not a chain, and the last one that holds wins. The K4
            // comes last, so its 360 stands whatever the lines before it chose.
            if (kenwood70::IsTs590SOrLater(g_kenwood70))
                n = g_kenwood70 == kenwood70::kTs590S ? 220 : g_kenwood70 == kenwood70::kTs990S ? 250 : 340;
            if (g_kx == kx::kKx3 || g_kx == kx::kKx2) n = g_kx == kx::kKx3 ? 230 : 290;
            if (g_expert || g_sunsdr) n = 350;
            if (g_k4) n = 360;
        }
        // With g_sdrconsole set, entry 30 is selected regardless of the code worked out above.
        fill::Select(kenwood, g_sdrconsole ? 30 : n / 10 - 1, kKenwoodList);
        entry(0);
        g_talvane = 0;
    }
    // Nothing at all is configured, so the default entry 1 is selected. g_talvane is set with it
    // unless g_newjup marks a newer unit; in that case the flag keeps its value.
    if (!g_rx340only && !g_tentec && !g_rx320 && !g_k2 && !g_omni7 && !g_xk2000 && !g_kachina) {
        entry(1);
        if (!g_newjup) g_talvane = 1;
    } else {
        g_talvane = 0;
    }
    WriteTrace("init txops 1.1.1.1");
}

// Step 39: the accessory port lists.
void FillAccessoryPorts() {
    // The K1EL and LDG ports are selected regardless of a switch. The three after them depend on
    // their option; with it off, the list is not touched.
    SelectPort(CTransOps::kPortK1el, g_portname[PORT_K1EL]);
    SelectPort(CTransOps::kPortLdg, g_portname[PORT_LDG]);
    if (g_steppir) SelectPort(CTransOps::kPortSteppir, g_portname[PORT_STEPPIR]);
    if (g_lprotor) SelectPort(CTransOps::kPortLpRotor, g_portname[PORT_LPROTOR]);
    if (g_k3pass) SelectPort(CTransOps::kPortK3Passthru, g_portname[PORT_K3PASSTHRU]);
    // Element n - 2 is the switch of amplifier port n. The three sequences used in the loop must
    // stay consecutive: for n = 5 it reads inUse[3], port name PORT_THP1 + 4 and list kPortThp2 +
    // 3.
    const int inUse[7] = {g_thp2, g_thp3, g_thp4, g_thp5, g_thp6, g_thp7, g_thp8};
    // Starts at 2 because the first THP port depends on g_thp and is selected by FillPortLists or
    // RefreshSettingsDialog.
    for (int n = 2; n <= 8; ++n) {
        const std::string port = inUse[n - 2] ? g_portname[PORT_THP1 + n - 1] : std::string("NONE");
        // A port that is not in use is set to "NONE" explicitly, unlike the optional ports above,
        // so an old name in the settings does not show as active.
        SelectPort(CTransOps::kPortThp2 + n - 2, port);
    }
}

// The K2 filter lists select the widths in force.
void FillK2Filters() {
    // kinds and widths belong together by index, and the inner loop counts the four filters. For k
    // = 1 and i = 2 the names become "K2 FL3 SSB BW in Hertz" and "K2 SSB FL3", and the width
    // comes from g_k2ssbfl[2].
    const char* kinds[] = {"CW", "SSB", "RTTY"};
    const int* widths[] = {g_k2cwfl, g_k2ssbfl, g_k2rttyfl};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i)
            fill::SelectPrefix({strprintf("K2 FL%d %s BW in Hertz", i + 1, kinds[k]),
                                strprintf("K2 %s FL%d", kinds[k], i + 1)},
                               D(widths[k][i]));
}

const Names kCwQsk = {"CW\r\nQsk", "CW QSK DELAY"};

// The RTTY page's first label and mode.
void FillRttyMode() {
    // Repeats for a page made later what FillPlainChecks and FillKeyedLists do at start, with the
    // same names and values; the two paths have to stay in step.
    fill::Text({"RTTY Label", "RTTY LABEL"}, g_rttylabel);
    fill::Select({"RTTY Mode", "RTTY MODE"}, g_rttymode);
}

// The RTTY page's offsets, second label and mode and output options, and the XK2000's matrix.
void FillRttyPage() {
    // The late counterpart of several separate lines of InitTxOps. A control added to this page
    // needs its stored value in both places.
    fill::Text({"RTTY Label 2", "RTTY LABEL2"}, g_rttylabel2);
    fill::Select({"RTTY Mode 2", "RTTY MODE2"}, g_rttymode2);
    fill::Check({"Output RTTY Mode is RTTY Label", "TVN OUT RTTY MODE IS BUTTON TEXT"},
                g_tvnoutrttymodeisbuttontext);
    fill::Check({"Use FSK for LSB", "RTTY FSK"}, g_rttyfsk);
    // Has the same condition as at start: the box belongs to the Omni 7.
    if (g_omni7) fill::Check({"FSK Mark High", "FSK MARK"}, g_fskmark);
    Edit({"AF Matrix", "AFMATRIX"}, g_afmatrix);
    Edit({"PTT Matrix", "PTTMATRIX"}, g_pttmatrix);
    Edit({"RTTY Offset", "RTTY OFFSET"}, g_rttyoffset);
    Edit({"RTTY Offset 2", "RTTY OFFSET2"}, g_rttyoffset2);
}

// Step 41: the frequency scan.
void FillFrequencyScan() {
    // Nine characters with six decimals, zero-filled: 7.1 becomes "07.100000" and 14.2 becomes
    // "14.200000". The apply step compares such texts, so the format is part of the contract.
    fill::Text({"Frequency Start (MHz)", "FSCAN START"}, strprintf("%09.6f", g_fscanstart));
    fill::Text({"Frequency Stop (MHz)", "FSCAN STOP"}, strprintf("%09.6f", g_fscanstop));
    // The step and dwell as the scan uses them (a file's kHz step or seconds dwell already converted).
    Edit({"Freq Increment (Hz 10-300000)", "FSCAN INCR HZ"}, g_scanincrementhz);
    // The field takes whole milliseconds, from the converted value and not from the text in the
    // settings file.
    Edit({"Dwell Time (millisecs 20 - 99000)", "FSCAN DWELL MSECS"}, g_scandwellms);
    Edit({"Dead Time", "FSCAN DEAD"}, g_fscandead);
    Edit({"Gaze Time", "FSCAN GAZE"}, g_fscangaze);
}

}  // namespace

// Gives a page that is made after the start the values InitTxOps could not put into it. The
// settings are read at this moment, so changes since the start are included. A new late part needs
// a case here, or its controls keep the state they were created with.
void FillLatePart(CTransOps::LatePart part) {
    switch (part) {
        case CTransOps::kColorsPart:
            FillColourLists(false);
            FillFontsAndUserColours();
            break;
        case CTransOps::kSixTwoTransverterPart:
            FillSixTwoTransverters();
            break;
        case CTransOps::kUserTransverterPart:
            FillUserTransverters();
            break;
        case CTransOps::kBandAssignPart:
            FillBroadcastBands();
            // The two boxes are alternatives: a non-zero g_swlbandset checks "FT8 Values" and zero
            // checks "SWL Values".
            fill::Check({g_swlbandset ? "FT8 Values" : "SWL Values"}, 1);
            break;
        case CTransOps::kAssignmentPart:
            // Until now the choices were held as pending names, where SelectAssignment puts them
            // while the lists do not exist.
            SelectPendingAssignments();
            break;
        case CTransOps::kK2FiltersPart:
            FillK2Filters();
            break;
        case CTransOps::kStepsPart:
            FillStepFields();
            break;
        case CTransOps::kDefaultAgcPart:
            FillDefaultAgcLists();
            break;
        case CTransOps::kPreferences3Part:
            FillPreferences3Boxes();
            break;
        case CTransOps::kCwSlidersPart:
            FillCwSliders();
            break;
        case CTransOps::kRttyModePart:
            FillRttyMode();
            break;
        case CTransOps::kCwTagsPart:
            FillCwTags();
            break;
        case CTransOps::kRttyPart:
            FillRttyPage();
            break;
        case CTransOps::kPortListsPart:
            FillPortLists();
            break;
        case CTransOps::kLateParts:
            break;
    }
}

// Used for a page made after the start, so it shows levels in force. It does not reset
// g_newk1ellead and its companions; those were set by FillK1elSliders at start and may since hold
// a choice.
void FillCwSliders() {
    // The sidetone slider stands where the apply step compares it: at the level in force.
    SidetoneVolumeSlider(g_sidetone);
    SpotVolumeSlider(g_spotvolume);
    if (CTransOps* w = fill::Window()) {
        w->SetKeyerWeightSlider();
        w->SetKeyerDitWeightSlider();
        w->SetKeyerSpaceWeightSlider();
    }
    // The label receives the same g_sidetone as the slider above, so that the position and the
    // number beside it agree.
    FillK1elSliderRows(g_sidetone);
    // A network radio's break-in slider shows the radio's own delay in tens, as the start-up's last step
    // leaves it.
    if (slicemode::IsNetwork(g_slicemode))
        fill::Slider(kCwQsk, g_f6kdelay / 10, D(g_f6kdelay), 2394);
    else
        Slider(kCwQsk, g_cwqskdelay, 2394);
    // Passes the same unscaled setting that InitTxOps uses for this slider.
    KeySpeedSlider(g_keyercw);
}

void FillPortLists() {
    CTransOps* w = fill::Window();
    // Both the refresh and the selections need the window, so there is nothing to do without it.
    if (!w) return;
    // The lists must have their entries before a port name can be selected among them.
    w->RefreshPortLists();
    FillAccessoryPorts();
    // The first THP port is handled here because FillAccessoryPorts starts with the second. With
    // g_thp at 0 the list is left alone.
    if (g_thp) SelectPort(CTransOps::kPortThp1, g_portname[PORT_THP1]);
}

// Refreshes the three transmit-audio controls from the settings without repeating the whole
// start-up, and so without its side effects on the radio and the keyer.
void ShowStationTransmitAudio() {
    if (!g_transops) return;
    // A page not made yet shows the values when it is made.
    CTransOps::ExistingControlsOnly quiet(g_transops);
    Edit({"FM CTCSS", "FM CTS"}, g_fmcts);
    FillMicGain();
    fill::Select({"TXEQ", "TX Equalizer"}, g_txeq);
}

// Puts the stored values into the controls, but also changes running state on the way: it corrects
// the hang time and g_nbsq, sends the line level, and starts the keyer timing. It is therefore not
// a plain refresh to be called at will, and steps that depend on an earlier one must keep their
// order.
void CMainWin::InitTxOps() {
    // A page not made yet is filled when it is made.
    CTransOps::ExistingControlsOnly quiet(g_transops);
    WriteTrace("init txops 1");
    FillNetworkAndAmplifier();
    ShowRfGainReadout();
    WriteTrace("init txops 1.0.2");
    // The box is checked when tracing is on and is otherwise left alone, as opposed to being
    // cleared.
    if (g_trace_level > 0) fill::CheckOnly({"Diagnostic Tracing (pgm restart required)"}, true);
    if (g_omni7) {
        fill::Check({"Enable IF 300 Filter", "IF300"}, g_if300);
        fill::Check({"Enable IF 500 Filter", "IF500"}, g_if500);
        fill::Select({"IF Filter Selection", "IFSELECT"}, g_ifselect);
        fill::Select({"RX Equalizer", "RXEQ"}, g_rxeq);
        fill::Select({"TXEQ", "TX Equalizer"}, g_txeq);
        fill::Select({"CW Rise/Fall Time", "CW RISE FALL"}, g_cwrisefall);
        Edit({"FM CTCSS", "FM CTS"}, g_fmcts);
    }
    // The Kachina keeps its equalizer as a number in an edit field, while the Omni 7 uses the same
    // setting as a list index.
    if (g_kachina) Edit({"KACH TXEQ"}, g_txeq);
    // The amplifier panel may not be open, and an id lookup on it needs a window, so its handle is
    // tested first.
    if (g_usingpgxlamp && g_amppanel.GetSafeHwnd())
        if (auto* box = dynamic_cast<CButton*>(g_amppanel.GetDlgItem(CAMPPanel::kAutoFan)))
            box->SetCheck(g_pgxlautotemp ? 1 : 0);
    Edit({"Memory Scan Dwell (1 to 990, tenths of sec)", "DWELL2"}, g_dwell2);
    Edit({"Fast AGC (0 to 255)", "KACHINA FAST AGC"}, g_kachinafastagc);
    Edit({"Med AGC (0 to 255)", "KACHINA MED AGC"}, g_kachinamedagc);
    Edit({"Slow AGC (0 to 255)", "KACHINA SLOW AGC"}, g_kachinaslowagc);
    fill::Text({"Call Sign", "CALLSIGN"}, g_callsign);
    FillProgrammableAgc();
    // The slider moves in steps of 50: a delay of 175 stands at 3, while the label shows 175.
    fill::Slider({"Transmit\rDelay", "RX331 DELAY"}, g_rx331delay / 50, D(g_rx331delay), 448);

    // The primary radio's list uses "COM0" for no port where the other lists use "NONE".
    SelectPort(CTransOps::kPortPrimary, g_portname[PORT_RADIO], "COM0");
    SidetoneVolumeSlider(g_sidetonevolume);
    SpotVolumeSlider(g_spotvolume);
    if (g_transops) {
        g_transops->SetKeyerWeightSlider();
        g_transops->SetKeyerDitWeightSlider();
        g_transops->SetKeyerSpaceWeightSlider();
    }

    Edit({"CW Pitch", "BFO"}, g_bfo);
    // The panadapter needs the pitch as well, so it is passed on at start and not just after an
    // edit of the field.
    if (g_trxpan) SetPanValue("PI", D(g_bfo));
    Edit({"Space Timer", "SPACE TIMER"}, g_spacetimer);

    FillPlainChecks();
    FillTexts();

    const struct {
        const char* caption;
        const char* key;
        int value;
    } options[] = {
        {"Ten-Tec File Interface", "Ten-Tec File Interface", g_tentecfileinterface},
        {"Using Touch Screen", "Touch Screen", g_touchscreen},
        {"Auto Memory File Entry Select (Freq Sort Only)", "AUTO MEM SELECT", g_automemselect},
        {"Auto Cw ID", "CWID", g_cwid},
        {"Use Amp Tune Pwr on Band Change", "USE AMP TUNE POWER", g_useamptunepower},
        {"Adjust CW-SSB Freq", "ADJUST CWSSB", g_adjustcwssb},
        {"Output RTTY Mode is RTTY Label", "TVN OUT RTTY MODE IS BUTTON TEXT", g_tvnoutrttymodeisbuttontext},
        {"Use FSK for LSB", "RTTY FSK", g_rttyfsk},
    };
    for (const auto& o : options) fill::Check({o.caption, o.key}, o.value);
    if (g_omni7) fill::Check({"FSK Mark High", "FSK MARK"}, g_fskmark);

    // Every family: the apply step reads the slider back even where the page does not show it, and a slider
    // at its start position would overwrite the stored gain.
    FillMicGain();

    Slider({"Line\rLevel", "AUX GAIN"}, g_auxgain, 2395);
    // The level is held back only when the line output serves as the speaker and the radio is not
    // of the Jupiter or Omni front-panel type.
    if (!g_uselineforspeaker || g_tentec == tentec::kJupiterOrOmniFrontPanel) SendTenTecVolume(g_auxgain);
    // Recorded whether or not it was sent just now, so the start-up level counts as the one
    // already dealt with.
    g_linelevelsent = g_auxgain;
    // The VOX and break-in sliders show the stored values for every radio. The radios that report these
    // levels move the sliders again when they answer; until they do (or when they never do) a slider left at
    // its start position would make the first apply overwrite the setting and send that to the radio.
    Slider({"Vox\rGain", "VOX GAIN"}, g_voxgain, 2379);
    // Also copies the three K1EL timings, so it must run even when the slider page does not exist
    // yet.
    FillK1elSliders();
    Slider({"Anti\rVox", "ANTI VOX"}, g_antivox, 2378);
    Slider({"Vox\rDelay", "VOX HANG"}, g_voxhang, 2377);
    // For a network radio the slider stands for g_f6kdelay instead; RefreshSettingsDialog sets it
    // near the end of this function.
    if (!slicemode::IsNetwork(g_slicemode)) Slider({"CW\r\nQsk", "CW QSK DELAY"}, g_cwqskdelay, 2394);
    Slider({"Monitor\rVolume", "MONITOR"}, g_monitor, 2374);

    // A reference, so the correction reaches the setting itself and not just the slider: values
    // below 13 become 0, and 13 is the smallest delay kept. The sent mode chooses between the CW
    // setting and the general one.
    int& hang = g_sentmode == '3' ? g_auxthangcw : g_auxthang;
    if (hang < 13) hang = 0;
    Slider({"Ext-T/R\rDelay", g_sentmode == '3' ? "AUX T HANG CW" : "AUX T HANG"}, hang, 1404);

    fill::Check({"Enable Keying Loop", "TX LOOP"}, g_txloop);
    fill::Check({"K3/KX3 100 watt", "K3 100"}, g_k3100);
    const char* tuners[] = {"Enable Intrnl Tuner", "Enable Extrnl Tuner", "Enable Mem Tuner",
                            "Enable AT-200PC"};
    // The setting counts from 1, so 3 selects tuners[2]. Zero, or a value outside 1 to 4, checks
    // no box and does not index the array.
    if (g_internaltuner >= 1 && g_internaltuner <= 4) fill::Check({tuners[g_internaltuner - 1]}, 1);

    FillTransmitFilters();
    // The window keeps its own copy of the filter, which has to start equal to the stored one.
    if (g_transops) g_transops->m_SsbTxFilter = g_txfilter;

    // One setting drives two exclusive boxes: 0 clears keyer A, 1 checks it, and anything above 1
    // checks keyer B. "Enable Keyer" is the caption the first box has on a Yaesu.
    if (g_keyer > 1)
        fill::Check({"Enable Keyer B"}, 1);
    else
        fill::Check({"Enable Keyer A", "Enable Keyer"}, g_keyer);
    fill::Check({"Reverse Paddle", "REVERSE PADDLE"}, g_reversepaddle);
    fill::Check({"Autospace", "AUTOSPACE"}, g_autospace);
    fill::Check({"CT spacing", "CONTEST SPACE"}, g_contestspace);
    fill::Check({"No Spd Pot", "NO SPEED POT"}, g_nospeedpot);
    // The setting is an index despite the key's name: the list begins with "Iambic B", so 0
    // selects that and 1 selects "Iambic A".
    fill::Select({"IAMBIC A"}, g_iambica);
    fill::Select({"K1EL KEYOUT"}, g_k1elkeyout);

    // The indicator is written when the loop is on; with the loop off the panel's text is not
    // changed.
    if (g_txloop && g_swlpanel) g_swlpanel->ShowControlText(kTxLoopLabel, "TxL");

    // The indexes follow the list's creation order, 6300 first and then in steps of 100, so 6600
    // is entry 3. A model not listed falls back to entry 0.
    if (g_f6kdirect) {
        const int entry = g_f6kmodel == 6400   ? 1
                          : g_f6kmodel == 6500 ? 2
                          : g_f6kmodel == 6600 ? 3
                          : g_f6kmodel == 6700 ? 4
                                               : 0;
        fill::Select({"F6K MODEL"}, entry, 2435);
    }

    // The input and output sliders share id 444, so the names are what separates them.
    Slider({g_kenwood70 ? "Speech\rInput" : "Speech\rProc.", "SPEECH VALUE"}, g_speechvalue, 444);
    Slider({"Speech\rOutput", "SPEECH VALUE OUT"}, g_speechvalueout, 444);
    WriteTrace("speech 3");
    if (!g_k4) SetSpeechState();

    if (g_swlpanel) g_swlpanel->ShowKeyerSpeed();
    KeySpeedSlider(g_keyercw);

    Edit({"Fast Tuning Mult", "FAST TUNING MULT"}, g_fastmult);
    fill::Text({"Scale X", "SCALEX"}, strprintf("%01.2f", static_cast<double>(g_scalex)));
    fill::Text({"Scale Y", "SCALEY"}, strprintf("%01.2f", static_cast<double>(g_scaley)));
    fill::Text({"Settings Scale X", "SETTINGS SCALEX"},
               strprintf("%01.2f", static_cast<double>(g_settings_scalex)));
    fill::Text({"Settings Scale Y", "SETTINGS SCALEY"},
               strprintf("%01.2f", static_cast<double>(g_settings_scaley)));

    // A K2 used as the second receiver has these filters too, even when the main radio is of
    // another family.
    if (IsSemicolonRadio() || g_rx2type == rx2type::kSecondK2) FillK2Filters();

    FillSixTwoTransverters();
    fill::Select({"HF TxOut", "F6K TXLOOP"}, g_f6ktxloop);
    fill::Select({"HF TxOut B", "F6K TXLOOPB"}, g_f6ktxloopb);
    FillUserTransverters();
    FillBroadcastBands();

    Edit({"Sweep Delay (0 to 500)", "SWEEP DELAY"}, g_sweepdelay);
    Edit({"2nd Receiver Frequency Correction", "RX320 FREQUENCY CORRECTION"}, g_rx320frequencycorrection);
    Edit({"Scan resume after transmit time", "RESUME"}, g_resume);
    FillFontsAndUserColours();
    const struct {
        const char* caption;
        const char* key;
        int value;
    } positions[] = {{"Default AM Filter Position", "AM FILTER POSITION", g_amfilterposition},
                     {"Default CW Filter Position", "CW FILTER POSITION", g_cwfilterposition},
                     {"Default SSB Filter Position", "SSB FILTER POSITION", g_ssbfilterposition},
                     {"Default RTTY Filter Position", "RTTY FILTER POSITION", g_rttyfilterposition},
                     {"Default RTTY2 Filter Position", "RTTY2 FILTER POSITION", g_rtty2filterposition}};
    for (const auto& p : positions) Edit({p.caption, p.key}, p.value);
    // The setting is 19 above the number shown, so a stored 24 appears as 5 and the field's range
    // of 1 to 15 corresponds to 20 to 34.
    Edit({"Call Sign Size (1 to 15)", "CALL SIZE"}, g_callsize - 19LL);

    const int bauds[6] = {4800, 9600, 19200, 38400, 57600, 115200};
    // A rate outside the table selects nothing and leaves the list as created; 9600 selects entry
    // 1.
    for (int i = 0; i < 6; ++i)
        if (bauds[i] == g_rx331baudrate)
            fill::Select({"RX331 BAUD RATE", "Kenwood BAUD", "Yaesu BAUD"}, i, 2475);

    FillColourLists();
    WriteTrace("init txops 1.1.1");
    FillKeyedLists();

    WriteTrace("init txops 1.1.2");
    Edit({"AF Matrix", "AFMATRIX"}, g_afmatrix);
    WriteTrace("init txops 1.1.3");
    Edit({"PTT Matrix", "PTTMATRIX"}, g_pttmatrix);
    WriteTrace("init txops 1.1.3.1");
    Edit({"RTTY Offset", "RTTY OFFSET"}, g_rttyoffset);
    WriteTrace("init txops 1.1.3.2");
    Edit({"RTTY Offset 2", "RTTY OFFSET2"}, g_rttyoffset2);
    Edit({"High Speed Tuning Factor", "HIGH SPEED TUNING FACTOR"}, g_highspeedtuningfactor);
    Edit({"Sensitivity", "HIGH SPEED SENSITIVITY"}, g_highspeedsensitivity);
    WriteTrace("init txops 1.1.4");
    Edit({"HI SWR Power Reduction", "MAX SWR POWER"}, g_maxswrpower);
    // Stored in hundredths: 250 is shown as "2.50". Dividing by 100.0 keeps the fraction that an
    // integer division would lose.
    fill::Text({"MAX SWR for Full Power", "MAX SWR"}, strprintf("%4.2f", g_maxswr / 100.0));
    Edit({"Tuning Knob Desense Factor", "POD DESENSE"}, g_poddesense);
    Edit({"Tuning Knob Desense Step Threshold", "POD THRESHOLD"}, g_podthreshold);
    // Whole dB, as the apply step reads the field back.
    fill::Text({"S Meter Compensation", "S METER COMP"}, strprintf("%d", static_cast<int>(g_smetercomp)));

    // The RX-331 forces this state to 0 before it is tested, so the panel call on the next line
    // follows for that receiver too.
    if (rx331dir && g_rx340 == rx340::kRx331) g_nbsq = 0;
    if (g_nbsq == 0 && g_swlpanel) g_swlpanel->ShowSQ();

    SelectRadioModels();
    // Comes after SelectRadioModels so that the selections it may look at are already those of the
    // configured radio.
    if (g_transops) NoteRunningRadio(*g_transops);
    FillAccessoryPorts();

    // The keyer speed is the stored speed plus an offset and 10: 12 with an offset of 0 gives 22.
    // The cast makes the sum wide, and Clip brings it back to int.
    g_keyerwpm = Clip(static_cast<long long>(g_keyercw) + g_keyerks + 10);
    // A hand-edited speed or weight far outside any keyer's range is held to one before the timing is worked
    // out from it.
    kstats(std::clamp(g_keyerwpm, 1, 999), std::clamp(g_keyerweight, 0, 999));
    // Before the radio wakes its send gate drops the speed: it must not count as sent, or the wake-up would
    // leave the radio at its own speed.
    if (!g_radioawake) g_cwlastspeed = 0;

    FillFrequencyScan();
    fill::Select({"MOUSE WHEEL", "Mouse Wheel Options"}, g_mousewheel);
    // The names run from option 1 to option 3; any other port value checks none of them.
    if (g_tvnport >= 1 && g_tvnport <= 3) fill::Check({strprintf("TopTen Devices Option %d", g_tvnport)}, 1);

    const Names atStart = {"Get Radio at Start"};
    // One box serves three families with a start setting each, so the family decides which setting
    // is shown. The K4 hides the box instead of filling it.
    if (IsSemicolonRadio()) {
        if (g_k4)
            fill::Show(atStart, false);
        else
            fill::Check(atStart, g_flexstart);
    } else if (g_omni7fp) {
        fill::Check(atStart, g_omni7start);
    } else {
        fill::CheckOnly(atStart, g_jupstart != 0);
    }
    if (g_cwpanel && g_cwpanel->GetSafeHwnd())
        if (auto* box = dynamic_cast<CButton*>(g_cwpanel->GetDlgItem(CCWPanel::kWordSend)))
            box->SetCheck(g_wordsend ? 1 : 0);
    fill::CheckOnly({"WriteLog Multiple Radio"}, g_wlmultiple != 0);

    WriteTrace("init txops 1.2");
    // Comes after the general steps because it also fills controls with conditions of their own,
    // such as the break-in slider of a network radio.
    if (g_transops) g_transops->RefreshSettingsDialog();
    WriteTrace("init txops 1.3");
    // Shows the currently selected page again once the values are in place. This needs both a
    // window and its page selector.
    if (CTransOps* w = fill::Window())
        if (CComboBox* selector = w->PageSelector()) w->ShowSettingsPage(selector->GetCurSel());
    WriteTrace("init txops end1");
}

void CTransOps::RefreshSettingsDialog() {
    fill::Int({"Latency 200 - 10000", "Omni 7 Latency"}, g_omni7latency);
    const struct {
        const char* caption;
        const char* key;
        int value;
    } rows[] = {
        {"Pod Knob keys are Toggles", "POD TOGGLE", g_podtoggle},
        {"Use Compressed RIP", "RIP COMP", g_ripcomp},
        {"Use Compressed TRIP", "TRIP COMP", g_tripcomp},
        {"Do Not Use TRIP", "NO TRIP", g_notrip},
        {"Tie TRIP to RIP", "TIE TRIP RIP", g_tietriprip},
        {"Sound Always On", "SPEAKER ALWAYS ON", g_speakeralwayson},
        {"Display Always On", "DISPLAY ALWAYS ON", g_displayalwayson},
        {"Turn Off Display", "TURN OFF DISPLAY", g_turnoffdisplay},
    };
    for (const auto& r : rows) fill::Check({r.caption, r.key}, r.value);
    // The PC volume slider is on the front panel, so it is reached through that window and not
    // through the name lookup used for the rest.
    if (g_swlpanel) g_swlpanel->ShowSliderPos(kPcVolumeSlider, g_pcvolume);
    // The same setting appears twice, as a number field and as the slider in the next line; both
    // are filled so that they agree.
    fill::Int({"PC Mic Gain"}, g_pcmicgain);
    fill::Slider({"PC Mic\rGain", "PC MIC GAIN"}, g_pcmicgain, D(g_pcmicgain), 2375);
    fill::Int({"TRIP Gain", "TRIP GAIN"}, g_tripgain);
    // FillAccessoryPorts does not cover the first THP port, so at start this line selects it.
    if (g_thp) SelectPort(kPortThp1, g_portname[PORT_THP1]);
    // The radio's delay is shown in tens: 250 puts the slider at 25 while the label reads 250.
    // FillCwSliders uses the same scaling.
    if (slicemode::IsNetwork(g_slicemode))
        fill::Slider({"CW\r\nQsk", "CW QSK DELAY"}, g_f6kdelay / 10, D(g_f6kdelay), 2394);
}
