// Reply sections of the operator's transmit-audio and keying settings (microphone gain, VOX, break-in,
// keyer speed, CW pitch, sidetone, monitor, speech processor, CW spot), the K3 status bytes and the
// identification reply. Most mirror the radio's values into the program's; a few answer the radio.
#include "radio/reply/keyer_audio_sections.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
#include "radio/command/tx_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_number.h"
#include "radio/reply/settings_view.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

// Every section reads one reply at fixed character offsets through Text, returns early when the
// model flags or the value rule it out, and otherwise updates globals, panel and settings window
// or sends a command back. Sections lean on each other's state: SectionVX and SectionIC both move
// g_voxstate through ShowPanelVox, SectionML sets the g_monitorstate that SectionMO compares with,
// and SectionCP, SectionPL and SectionPR share g_speech and its label. SectionPB, SectionLM and
// the play count in SectionIC end voice messages by stopping the poll timer and releasing the
// button. The panel and main window pointers may be null and are tested before use.
int g_voxdebounce = 0;
int g_monitormismatch = 0;
int g_qskseen = 0;
int g_vgforce = 1;
char g_lasticreply[11] = {};
int aeqbs = 0;
int g_k3skipswh11 = 0;
int g_k3subaux = 0;
int g_k3subauxsent = 0;
int g_idreceived = 0;
int g_voicevoxbefore = 0;
int g_k3playcount = 0;
int g_k3playmonitor = 0;
std::string g_micgaintext, g_voxgaintext, g_antivoxtext, g_voxhangtext, g_pitchtext;

namespace {

// The panel's monitor and spot buttons and the K3 Dual's sub-antenna button.
constexpr int kSpotButton = 1407;
constexpr int kSpeechCaption = 247;  // the panel's speech-processor caption
constexpr int kSubAntennaButton = 5115;

// A reply as the sections read it: characters past its length read as NUL, numbers stop at the first
// character that is not part of a signed decimal, and a field can be cut at an offset first.
struct Text {
    // One byte more than the capacity and zero-filled, so even a full reply stays terminated. The
    // copy has no check of its own: b.len must lie between 0 and kCapacity.
    char t[ReplyBuffer::kCapacity + 1] = {};
    int len = 0;
    explicit Text(const ReplyBuffer& b) : len(b.len) { std::memcpy(t, b.text, static_cast<size_t>(b.len)); }
    char At(int i) const { return i >= 0 && i < len ? t[i] : 0; }
    // Gives -48 for a position past the end, so a missing character never passes for a digit from
    // 0 to 9.
    int Digit(int i) const { return At(i) - '0'; }
    int Number(int from) const { return ReplyInt(t, len, from); }
    // Puts a NUL into the copy but leaves len as it is. A number in front of the cut then ends
    // there, which separates fields that follow each other without a delimiter.
    void Cut(int at) {
        if (at >= 0 && at < len) t[at] = 0;
    }
};

// The settings window's controls these reports move: each by its caption and its settings key, with its id.
const std::vector<std::string> kMicSlider = {"Mic\rGain", "MIC GAIN"};
const std::vector<std::string> kVoxGainSlider = {"Vox\rGain", "VOX GAIN"};
const std::vector<std::string> kAntiVoxSlider = {"Anti\rVox", "ANTI VOX"};
const std::vector<std::string> kVoxHangSlider = {"Vox\rDelay", "VOX HANG"};
const std::vector<std::string> kQskSlider = {"CW\r\nQsk", "CW QSK DELAY"};
const std::vector<std::string> kSidetoneSlider = {"S.T.\r\nVol", "SIDETONE VOLUME"};
const std::vector<std::string> kMonitorSlider = {"Monitor\rVolume", "MONITOR"};
const std::vector<std::string> kSpeechInSlider = {"SPEECH VALUE"};
const std::vector<std::string> kSpeechOutSlider = {"SPEECH VALUE OUT"};
const std::vector<std::string> kPitchField = {"CW Pitch", "BFO"};
constexpr int kMicId = 2375, kVoxGainId = 2379, kAntiVoxId = 2378, kVoxHangId = 2377, kQskId = 2394,
              kSidetoneId = 2368, kMonitorId = 2374, kSpeechId = 444, kPitchId = 2369;

bool Ts990or890() {
    return IsTs480Group() && (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S);
}
bool CwMode() { return g_mode == MODE_CW || g_mode == MODE_CWR; }
bool K3Class() { return g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4; }

// The radio's VOX report: the program's state follows with the panel, or a later press of the panel's VOX
// button would compare with a state the radio no longer has and send nothing.
void ShowPanelVox(int on) {
    // Set before the panel test, so the state follows the radio even when no panel exists.
    g_voxstate = on;
    if (!g_swlpanel) return;
    g_swlpanel->SetVoxValue(on);
    g_swlpanel->ShowVoxState();
}

void ShowMonitorButton(int on) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowButtonState(IDC_MON, on ? 1 : 0);
}

// Shared end of the SectionML branches that yield a level. v must already be in the slider's
// scale, since it is compared with the stored level and an equal one moves nothing.
void TakeMonitorLevel(int v) {
    if (v == g_monitor) return;
    g_monitor = v;
    MoveSettingsSlider(kMonitorSlider, kMonitorId, v);
}

void ShowSidetone() {
    ShowSettingsSlider(kSidetoneSlider, kSidetoneId, g_sidetone, strprintf("%d", g_sidetone));
}

void ShowVoxGain() { ShowSettingsSlider(kVoxGainSlider, kVoxGainId, g_voxgain, g_voxgaintext); }

// The label is passed separately because the slider's value may be scaled while the text shows the
// radio's own number, as in SectionPL.
void ShowSpeechInput(const std::string& label) {
    ShowSettingsSlider(kSpeechInSlider, kSpeechId, g_speechvalue, label);
}

// The speech-processor state the radio reported, on the panel's caption.
void ShowSpeechCaption() {
    if (g_swlpanel) g_swlpanel->ShowControlText(kSpeechCaption, g_speechlabel);
}

// The voice recorder's play (record false) or record button of memory n when the radio ends the message.
void ReleaseVoiceButton(int n, bool record) {
    if (g_ssbpanel) g_ssbpanel->ResetButton(n, record);
}

// A CW pitch the radio reported: kept, shown and handed to the panadapter program.
void TakePitch(int pitch) {
    // Callers that want to skip an unchanged pitch must compare with g_bfo before the call; here
    // it is overwritten and shown without a test.
    g_bfo = pitch;
    g_pitchtext = strprintf("%4d", pitch);
    ShowSettingsText(kPitchField, kPitchId, g_pitchtext);
    if (g_trxpan) SetPanValue("PI", strprintf("%d", pitch));
}

}  // namespace

// One character decides, and only '0' ends the message. Where each memory has its own character,
// memory 3 is read at index 4. In the kTs990S form a report about another memory yields the value
// 1, which is not '0' and so counts as still playing.
void SectionPB(const ReplyBuffer& b) {
    Text r(b);
    const int n = g_voice_memory;
    char state;
    if (g_yaesu)
        state = r.At((g_yaesu == yaesu::kFt450 || (yaesu::IsFt9000OrLater(g_yaesu) && !g_ftdx101)) ? 2 : 3);
    else if (IsTs480Group() && g_kenwood70 == kenwood70::kTs990S)
        state = r.Digit(3) == n ? r.At(4) : 1;
    else if (IsTs480Group() || IsYaesuGroup())
        state = r.At(1 + n);
    else
        state = r.At(2);
    if (state != '0') return;
    // The message has been played: the poll stops, a VOX switched on for it goes off again and the
    // recorder's play button goes out, so that another message can be started.
    if (g_mainwin) g_mainwin->KillTimer(TIMER_POLL_PB);
    // Zero means VOX was off when playback started. A VOX the operator already had on is left on,
    // and with g_yaesu set it is not touched at all.
    if (!g_yaesu && g_voicevoxbefore == 0) SetVoxState(0);
    ReleaseVoiceButton(n, false);
}

// Works like SectionPB for a recording, but the per-memory form tests for anything other than '2'
// instead of for '0'. A reply too short to hold the memory's character therefore counts as ended
// there.
void SectionLM(const ReplyBuffer& b) {
    Text r(b);
    bool ended;
    if (g_yaesu)
        ended = r.At(3) == '0';
    else if (IsTs480Group() || IsYaesuGroup())
        ended = r.At(2 + g_voice_memory) != '2';
    else
        ended = r.At(2) == '0';
    if (!ended) return;
    if (g_mainwin) g_mainwin->KillTimer(TIMER_POLL_LM);
    ReleaseVoiceButton(g_voice_memory, true);
}

// While tuning, the radio's speed is taken only if g_followradio is set; with g_k1elkeyer set it
// is never taken.
void SectionKS(const ReplyBuffer& b) {
    if ((g_tuning != 0 && g_followradio == 0) || g_k1elkeyer) return;
    Text r(b);
    // The speed is the three digits at index 2 to 4, so "KS025;" gives 25 and anything behind them
    // is dropped.
    r.Cut(5);
    const int v = r.Number(2);
    if (v == g_keyerwpm) return;
    // Stored relative to g_keyercw with an offset of 10: a report of 25 with g_keyercw at 0 gives
    // 15.
    g_keyerspeed = v - g_keyercw - 10;
    g_keyerwpm = v;
    // The radio has this speed already: kstats re-times the keying without sending it back.
    g_cwlastspeed = v;
    kstats(v, g_keyerweight);
    if (g_swlpanel) g_swlpanel->ShowKeyerSpeed();
}

void SectionVX(const ReplyBuffer& b) {
    Text r(b);
    if (g_k4) {
        // This form carries a kind letter at index 2 and the state at index 3. "VXC1;" notes CW
        // VOX in g_cwvoxreported, but the panel follows only if the radio is in a CW mode; 'V'
        // works the same way for USB and LSB.
        const char kind = r.At(2);
        if (r.At(3) == '1') {
            if (kind == 'C') {
                g_cwvoxreported = 1;
                if (CwMode()) ShowPanelVox(1);
            } else if (kind == 'V') {
                g_voicevoxreported = 1;
                if (g_mode == MODE_USB || g_mode == MODE_LSB) ShowPanelVox(1);
            } else {
                ShowPanelVox(1);
            }
        } else {
            ShowPanelVox(0);
            if (kind == 'C') g_cwvoxreported = 0;
            if (kind == 'V') g_voicevoxreported = 0;
        }
        return;
    }
    // The plain form has its state at index 2. It is ignored while g_cwidvox is nonzero, so the
    // panel keeps its VOX state during that time.
    if (g_cwidvox == 0) ShowPanelVox(r.At(2) == '1' ? 1 : 0);
}

void SectionMO(const ReplyBuffer& b) {
    if (g_kenwood70 == kenwood70::kTs990S && IsTs480Group())
        return;  // the TS-990S form follows the SD section
    Text r(b);
    if (g_radiotx == 0 && r.Digit(2) != g_monitorstate) {
        // A few differing reports in a row: the radio lost the program's monitor state, send it again.
        if (++g_monitormismatch >= 4) {
            WriteTrace("Monitor Adjust");
            // The panel's own setting is what gets sent; the stored state stands in only when
            // there is no panel.
            SetMonitorState(g_swlpanel ? g_swlpanel->Monitor() : g_monitorstate);
            g_monitormismatch = 0;
        }
    } else {
        g_monitormismatch = 0;
    }
}

void SectionMO990(const ReplyBuffer& b) {
    if (!(IsTs480Group() && g_kenwood70 == kenwood70::kTs990S)) return;
    Text r(b);
    const int on = r.At(3) != '0' ? 1 : 0;
    if (g_swlpanel) g_swlpanel->SetMonitorValue(on);
    ShowMonitorButton(on);
}

void SectionMG(const ReplyBuffer& b) {
    if (g_hermes != hermes::kFlex) return;
    Text r(b);
    int v = r.Number(2);
    // The text is made before scaling, so the label shows the radio's number while the slider gets
    // the scaled one.
    std::string t = strprintf("%d", v);
    // The slider scale is 0 to 15 for the radios converted here: a report of 40 becomes 10 in the
    // K3 group (of 60) and 6 in the percentage form (of 100). The groups excluded by the
    // conditions keep the raw value.
    if (!g_k4) {
        if (IsK3Group())
            v = v * 15 / 60;
        else if (!IsPowerSdrGroup() && !g_yaesu && !Ts990or890())
            v = v * 15 / 100;
    }
    if (v == g_micgain) return;
    if (g_yaesu && g_yaesu20 == yaesu20::kFt950 && !g_ftdx101 && g_yaesu != yaesu::kFt5000)
        t = strprintf("%d", v / 4);
    // Only the label changes here: a gain of 14 is shown as 10, while g_micgain stays 14.
    if (IsPowerSdrGroup()) t = strprintf("%d", v * 10 / 14);
    g_micgaintext = t;
    g_micgain = v;
    // While the data modes' own gain is in use the slider shows that gain; a voice gain put there would be
    // taken for it by the next apply.
    if (g_micsource == 0) ShowSettingsSlider(kMicSlider, kMicId, v, t);
}

void SectionVD(const ReplyBuffer& b) {
    Text r(b);
    if (Ts990or890()) {
        // Index 2 selects what the report is about, and just '0' is taken; the value then starts
        // at index 3 and is used unscaled.
        if (r.At(2) != '0') return;
        g_voxhang = r.Number(3);
        g_voxhangtext = strprintf("%d", g_voxhang);
    } else {
        // The slider counts in hundreds and the label has its own unit. A report of 600 puts the
        // slider at 6 and shows "600 ms" with g_yaesu set, otherwise "20".
        const int v = r.Number(2);
        g_voxhangtext = g_yaesu ? strprintf("%d ms", v) : strprintf("%d", v / 30);
        const int h = v / 100;
        if (h != g_voxhang) g_voxhang = h;
    }
    ShowSettingsSlider(kVoxHangSlider, kVoxHangId, g_voxhang, g_voxhangtext);
}

void SectionBI(const ReplyBuffer& b) {
    if (g_yaesu == yaesu::kNone || yaesu::IsFt9000OrLater(g_yaesu)) return;
    Text r(b);
    g_yaesubreakin = r.Digit(2);
}

void SectionSD(const ReplyBuffer& b) {
    Text r(b);
    // The slider holds a quarter of the reported delay, so 200 becomes 50. Changes smaller than
    // one step compare as equal and are ignored.
    const int d = r.Number(2) / 4;
    if (g_yaesu) {
        // The first report is taken whatever the program holds. After that a stored delay of 0 is
        // kept, and reports no longer replace it.
        if (g_qskseen && (g_cwqskdelay == 0 || d == g_cwqskdelay)) return;
        g_qskseen = 1;
    } else if (d == g_cwqskdelay) {
        return;
    }
    g_cwqskdelay = d;
    MoveSettingsSlider(kQskSlider, kQskId, d);
}

// The same letters carry different things by model and mode: an on/off state, the CW sidetone or
// the monitor level. The first two are dealt with inside their branch and return; only a monitor
// level reaches TakeMonitorLevel at the end.
void SectionML(const ReplyBuffer& b) {
    Text r(b);
    int v;
    if (g_yaesu) {
        // A '0' at index 2 marks the on/off report, whose state is the last of three digits, at
        // index 5. Otherwise the level starts at index 3. With kFt450 every reply is read as
        // on/off.
        if (r.At(2) == '0' || g_yaesu == yaesu::kFt450) {
            const int on = r.At(5) != '0' ? 1 : 0;
            if (on != g_monitorstate) {
                g_monitorstate = on;
                if (g_swlpanel) g_swlpanel->SetMonitorValue(on);
                ShowMonitorButton(on);
            }
            return;
        }
        v = r.Number(3);
    } else if (g_k4) {
        if (r.At(2) == '0') {
            WriteTrace("mon cw");
            g_sidetone = r.Number(3);
            ShowSidetone();
            return;
        }
        WriteTrace("mon ssb");
        v = r.Number(3);
        // Tested before the state and the button are touched, so a repeated level cannot undo a
        // monitor setting made in between.
        if (v == g_monitor) {
            WriteTrace("mon ignored");
            return;
        }
        g_monitorstate = v != 0 ? 1 : 0;
        if (g_swlpanel) g_swlpanel->SetMonitorValue(g_monitorstate);
        ShowMonitorButton(g_monitorstate);
        // Level 0 only switches the monitor off. g_monitor and the slider keep the last audible
        // level.
        if (v == 0) return;
    } else if (K3Class()) {
        // In CW the reply is the sidetone level, in other modes the monitor level, so g_mode must
        // be current when it arrives.
        if (CwMode()) {
            if (g_tuning != 0) {
                WriteTrace("Ignored MLBUF");
                return;
            }
            // Brings the report to the sidetone slider's scale: 30 becomes 120.
            g_sidetone = r.Number(2) * 4;
            ShowSidetone();
            return;
        }
        v = r.Number(2);
    } else {
        v = g_kenwood70 != kenwood70::kTs480Sat ? r.Number(2) : r.Number(4);
        // Here too zero means switched off, and the stored level is kept.
        if (g_kenwood70 == kenwood70::kTs590S) {
            ShowMonitorButton(v != 0);
            if (v == 0) return;
        }
        // The remaining models report in coarse steps that are stretched to the slider's scale: 9
        // becomes 63.
        if (!IsK3Group() && !Ts990or890()) v *= 7;
    }
    TakeMonitorLevel(v);
}

void SectionVG(const ReplyBuffer& b) {
    Text r(b);
    if (Ts990or890()) {
        // Index 2 tells VOX gain ('0') from anti-VOX ('1'). Either is taken only with a '0' at
        // index 3, and the value starts at index 4.
        if (r.At(2) == '0' && r.At(3) == '0') {
            g_voxgain = r.Number(4);
            g_voxgaintext = strprintf("%d", g_voxgain);
            ShowVoxGain();
        } else if (r.At(2) == '1' && r.At(3) == '0') {
            g_antivox = r.Number(4);
            g_antivoxtext = strprintf("%d", g_antivox);
            ShowSettingsSlider(kAntiVoxSlider, kAntiVoxId, g_antivox, g_antivoxtext);
        }
        return;
    }
    int v = r.Number(2);
    const std::string t = strprintf("%d", v);
    // Multiplied before dividing, since 32 / 9 alone would be cut to 3: a report of 5 gives 160 /
    // 9 = 17. The label keeps the 5.
    if (!g_yaesu) v = v * 32 / 9;
    // g_vgforce lets the first report through even if it equals the stored gain, so the label gets
    // filled in.
    if (v != g_voxgain || g_vgforce) {
        g_vgforce = 0;
        g_voxgain = v;
        g_voxgaintext = t;
        ShowVoxGain();
    }
}

void SectionEX(const ReplyBuffer& b) {
    Text r(b);
    // The menu number is the three digits at index 2 to 4; only those below 100 are handled.
    if (r.At(2) != '0') return;
    const int menu = r.Digit(2) * 100 + r.Digit(3) * 10 + r.Digit(4);
    // Drops short replies and non-digits, which could otherwise add up to one of the menu numbers
    // below.
    if (r.Digit(3) < 0 || r.Digit(3) > 9 || r.Digit(4) < 0 || r.Digit(4) > 9) return;
    // The longer form has further digits between menu and value: "EX01300005;" is menu 13 with
    // value 5, which gives a sidetone of 5 * 255 / 9 = 141.
    const int value = model::IsTs480GroupOrLater(g_k2) ? r.Number(9) : r.Number(5);
    if (menu == 16) {
        const int n = r.Number(5);
        g_voxgaintext = strprintf("%d", n);
        g_voxgain = n * 32 / 9;
        ShowVoxGain();
    } else if ((menu == 13 && model::IsTs480GroupOrLater(g_k2)) ||
               (menu == 21 && (g_k2 == model::kTs570D || g_k2 == model::kTs570S))) {
        g_sidetone = value * 255 / 9;
        ShowSidetone();
    } else if ((menu == 20 && (g_k2 == model::kTs570D || g_k2 == model::kTs570S)) ||
               (menu == 24 && g_k2 == model::kTs870S) || (menu == 31 && g_k2 == model::kTs2000) ||
               (menu == 34 && (IsTs480Group() || IsYaesuGroup()))) {
        // The menu counts 50 Hz steps from 400 Hz: value 0 is 400, value 4 is 600.
        TakePitch((value + 8) * 50);
    }
}

void SectionCS(const ReplyBuffer& b) {
    Text r(b);
    const int d = r.Digit(2);
    if (d == g_spot) return;
    g_spot = g_spotsent = d;
    if (g_swlpanel) {
        g_swlpanel->SetSpotValue(d);
        g_swlpanel->ShowButtonState(kSpotButton, d ? 1 : 0);
    }
}

void SectionKP(const ReplyBuffer& b) {
    if (g_k4) return;
    Text r(b);
    const int v = r.Number(2);
    // Both forms start at 300 Hz. In 10 Hz steps a report of 30 is 600 Hz; in the 50 Hz steps of
    // kFt950 a report of 6 is the same pitch.
    const int pitch =
        (yaesu::IsFt5000OrLater(g_yaesu) || g_yaesu20 != yaesu20::kFt950) ? v * 10 + 300 : v * 50 + 300;
    if (pitch != g_bfo) TakePitch(pitch);
}

void SectionCW(const ReplyBuffer& b) {
    if (!g_k4) return;
    Text r(b);
    // The value is in tens of hertz, so 60 means 600. SectionKP skips these radios, which leaves
    // their pitch to this section.
    g_bfo = r.Number(2) * 10;
    g_pitchtext = strprintf("%4d", g_bfo);
    ShowSettingsText(kPitchField, kPitchId, g_pitchtext);
}

void SectionCP(const ReplyBuffer& b) {
    if (!g_k4) return;
    Text r(b);
    const int v = r.Number(2);
    WriteTrace(strprintf("cpbuf val %d", v));
    // A nonzero level means the processor is on, whatever the program believed. This has to come
    // before the next test, which drops a level of 0 while the processor is already off.
    if (v != 0) g_speech = 1;
    if (g_speech == 0) return;
    g_speechvalue = v;
    ShowSpeechInput(strprintf("%d", v));
    if (g_speechvalue != 0) {
        g_speech = 1;
        g_speechlabel = strprintf("Sp %d", g_speechvalue);
        WriteTrace("speechbox 1");
    } else {
        g_speech = 0;
        // Blanks rather than an empty text replace the old caption.
        g_speechlabel = "  ";
        WriteTrace("speechbox 2");
    }
    ShowSpeechCaption();
}

void SectionPL(const ReplyBuffer& b) {
    if (g_k4) return;
    Text r(b);
    if (g_kenwood70 != kenwood70::kTs480Sat) {
        // The output level is read first because the cut below ends the text at index 5. Without
        // the cut the input number would run on into the output digits: "PL050070;" gives output
        // 70 and then input 50.
        g_speechvalueout = r.Number(5);
        ShowSettingsSlider(kSpeechOutSlider, kSpeechId, g_speechvalueout, strprintf("%d", g_speechvalueout));
        r.Cut(5);
        g_speechvalue = r.Number(2);
        ShowSpeechInput(strprintf("%d", g_speechvalue));
        return;
    }
    const int v = r.Number(2);
    if (v == g_speechvalue) return;
    // The slider works on 0 to 255 while the label stays in percent: 50 is stored as 127 and shown
    // as "50".
    g_speechvalue = v * 255 / 100;
    ShowSpeechInput(strprintf("%d", v));
    if (g_speech == 2)
        g_speechlabel = " Eq ";
    else if (g_speech == 1)
        g_speechlabel = strprintf("Sp %d", v);
    else
        return;
    ShowSpeechCaption();
}

void SectionPR(const ReplyBuffer& b) {
    if (g_k4 || g_yaesu20 != yaesu20::kFt950 || g_ftdx101) return;
    Text r(b);
    // 1 is the speech processor and 2 the equalizer, the same codes SectionPL uses for its
    // caption; other values clear the caption.
    g_speech = r.Digit(2);
    g_speechlabel = g_speech == 1 ? " Sp 1" : g_speech == 2 ? " Eq " : "";
    ShowSpeechCaption();
}

void SectionIC(const ReplyBuffer& b) {
    Text r(b);
    // The reply holds raw bytes, not digits. Going through unsigned char keeps a byte with bit 7
    // set from turning negative, and a byte missing from a short reply reads as 0, with its bits
    // clear.
    const int a = static_cast<unsigned char>(r.At(2)), bb = static_cast<unsigned char>(r.At(3));
    const int c = static_cast<unsigned char>(r.At(4)), d = static_cast<unsigned char>(r.At(5));
    const int e = static_cast<unsigned char>(r.At(6));
    if (K3Class() && !g_k4) {
        std::memcpy(g_lasticreply, r.t, sizeof g_lasticreply - 1);  // the last byte stays the terminator
        WriteTrace(strprintf("IC a=%02x b=%02x c=%02x d=%02x e=%02x aeqbs=%d", a, bb, c, d, e, aeqbs));
    }
    if (g_k2 == model::kK3 && (a & 0x40)) SendToRadio("SWH11;", 6);
    // CW VOX is bit 4 of the third status byte and voice VOX bit 6 of the fourth. Both are kept
    // whatever the mode; the current mode picks the one to compare below.
    g_cwvoxreported = (c >> 4) & 1;
    g_voicevoxreported = (d >> 6) & 1;
    // VOX reports are not followed while CW is being sent or a sweep runs.
    if (g_cwsendstate == 0 && !sweepactive) {
        int reported = CwMode() ? g_cwvoxreported : g_voicevoxreported;
        // For an operator client among several clients, CW VOX must stay on: an off report is
        // answered with a command and the state set to on at once. reported becomes 1 as well, so
        // the comparison below finds nothing to change.
        if (CwMode() && g_operatorclient && g_multiclient && reported == 0) {
            g_cwvoxreported = 1;
            SendToRadio("SWH09;", 6);
            g_voxstate = 1;
            ShowPanelVox(1);
            WriteTrace("Fixed VOX");
            reported = 1;
        }
        if (reported != g_voxstate) {
            // With the count at 3, two differing reports only count down and the third is taken.
            // At 0 a difference is taken at once.
            if (g_voxdebounce > 0) --g_voxdebounce;
            if (g_voxdebounce == 0) {
                g_voxstate = reported;
                ShowPanelVox(reported);
            }
        }
    }
    if (g_k3playcount != 0) {
        // The count keeps early replies from ending a message that has not started yet. From 5,
        // the first three replies only count down; from the fourth on it stays at 1 until bit 2 of
        // the first byte is clear.
        if (g_k3playcount > 1) --g_k3playcount;
        if (g_k3playcount == 1 && !(a & 0x04)) {
            // The K3's message has been played: the monitor goes back to what it was before.
            if (g_mainwin) g_mainwin->KillTimer(TIMER_POLL_PB);
            g_k3playcount = 0;
            if (g_swlpanel) g_swlpanel->SetMonitorValue(g_k3playmonitor);
            SetMonitorState(g_k3playmonitor);
            if (g_k3playmonitor == 0) ShowMonitorButton(0);
            ReleaseVoiceButton(g_voice_memory, false);
        }
    }
    if (g_k2 == model::kK3DualOrK4 && !g_k4) {
        // The bit is inverted: bit 3 clear in the second byte means the auxiliary antenna.
        const int s = (bb & 0x08) ? 0 : 1;
        // Counts down once per reply but stops at 1. While it is 2 or more the diversity report
        // below is not judged, which gives the radio time to follow.
        if (aeqbs > 1) --aeqbs;
        g_k3skipswh11 = (a >> 6) & 1;
        const int dv = (bb >> 4) & 1;
        if (g_dual) {
            // A radio reporting diversity on only arms the hold count at 1. A later off report
            // clears g_diversity and the count, and it does so only if the count is exactly 1.
            if (g_diversity != dv && aeqbs < 2 && (g_diversity == 0 || aeqbs == 1)) {
                if (dv) {
                    aeqbs = 1;
                } else {
                    g_diversity = 0;
                    aeqbs = 0;
                }
            }
        } else if (dv) {
            // Without g_dual diversity is not wanted, so the command is repeated for each reply
            // that still shows it.
            SendToRadio("DV0;", 4);
        }
        // Compared with the accepted antenna. Each differing report sends one command while
        // chcount[1] is below 4; once it has reached 4, the next one is accepted and shown on the
        // panel.
        if (s != g_k3subauxsent) {
            // The radio is switched back a few times; a radio that insists is believed.
            if (chcount[1] < 4) {
                SendToRadio("SWH25;", 6);
                ++chcount[1];
            } else {
                g_k3subauxsent = g_k3subaux = s;
                if (g_swlpanel) {
                    g_swlpanel->SetSMainValue(s);
                    g_swlpanel->ShowButtonCaption(kSubAntennaButton, s ? "S Aux" : "S Main");
                }
            }
        }
    }
}

void SectionIDExtra() {
    g_idreceived = 1;
    if (g_sdrconsole && g_vexa) {
        // SDR Console's band-edge presets, each a frequency command of its own letters.
        const struct {
            const char* cmd;
            double mhz;
        } presets[] = {{"FC", 18.140}, {"FD", 21.260}, {"FE", 28.450}, {"FF", 50.145}};
        // The frequency goes out in hertz, padded to 11 digits: 18.140 MHz gives "FC00018140000;".
        for (const auto& p : presets) {
            const std::string c = strprintf("%s%011.0f;", p.cmd, p.mhz * 1e6);
            SendToRadio(c.data(), static_cast<int>(c.size()));
        }
    }
}
