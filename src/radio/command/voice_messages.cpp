// The radio's voice-message memories (play, stop, record, end of recording) with their polls, the menu
// commands of the Kenwood, K3/K4 and FT-9000 families, the 60 m memory channel and the stepped RIT of the
// radios that move their offset only in 10 Hz steps.
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Plays, stops and records the radio's voice messages and sends a few menu, VOX and RIT commands.
// OnPlayMessage takes the memory number and action from shared globals and passes the K3 and Yaesu
// families to their own functions; after most commands a poll timer is armed to follow the radio.
// The stepped RIT works in batches: SendRit walks g_lastrit towards g_ritfreq and arms a timer
// while steps remain.
int g_radioplayback = 0;
std::string g_m9000menu;

namespace {

void Send(const std::string& text) { SendToRadio(text.data(), static_cast<int>(text.size())); }

// Killed and set again so that the first poll comes a full 100 ms after the command just sent.
void RearmPoll(UINT_PTR id) {
    if (!g_mainwin) return;
    g_mainwin->KillTimer(id);
    g_mainwin->SetTimer(id, 100);
}

void KillPoll(UINT_PTR id) {
    if (g_mainwin) g_mainwin->KillTimer(id);
}

bool Ts990() { return IsTs480Group() && g_kenwood70 == kenwood70::kTs990S; }
// The TS-480SAT and TS-480HX record their messages with the channel-2 form.
bool Ts480() {
    return (IsTs480Group() && g_kenwood70 == kenwood70::kTs480Sat && !g_expert) ||
           (IsYaesuGroup() && g_yaesu == yaesu::kNone);
}

void SetMonitorButton(int on) {
    if (!g_swlpanel) return;
    g_swlpanel->SetMonitorValue(on);
    g_swlpanel->ShowButtonState(IDC_MON, on);
}

}  // namespace

// The memory number is checked first because it is sent as a single digit. Action 1 plays, 2
// stops, 3 records and 4 ends the recording.
void OnPlayMessage() {
    const int n = g_voice_memory;
    WriteTrace(strprintf("play message %d %d", n, g_voice_action));
    if (n < 1 || n > 4) return;
    if (IsK3Group()) return PlayMessageK3();
    if (g_yaesu) return PlayMessageYaesu();
    const char d = static_cast<char>('0' + n);
    switch (g_voice_action) {
        case 1:
            // Kept before VOX is switched on for the message; the stop action switches VOX off
            // only if it was off here.
            g_voicevoxbefore = g_voxstate;
            if (!g_voxstate) SetVoxState(1);
            // The TS-990S names the message and then on or off: message 2 starts with "PB121;" and
            // stops with "PB120;". The others start it with "PB2;" and stop with "PB0;".
            Send(Ts990() ? std::string("PB1") + d + "1;" : std::string("PB") + d + ";");
            g_keyedbycommand = 1;
            RearmPoll(TIMER_POLL_PB);
            break;
        case 2:
            if (!g_voicevoxbefore) SetVoxState(0);
            Send(Ts990() ? std::string("PB1") + d + "0;" : std::string("PB0;"));
            RearmPoll(TIMER_POLL_PB);
            break;
        case 3:
            Send(Ts480() ? std::string("LM") + d + "2;" : std::string("LM") + d + ";");
            RearmPoll(TIMER_POLL_LM);
            break;
        case 4:
            Send(Ts480() ? std::string("LM") + d + "0;" : std::string("LM0;"));
            RearmPoll(TIMER_POLL_LM);
            break;
        default:
            break;
    }
}

void PlayMessageYaesu() {
    const int n = g_voice_memory;
    if (n < 1 || n > 4) return;
    const char d = static_cast<char>('0' + n);
    // These radios have an extra 0 before the playback digit, so message 2 is "PB02;" and not
    // "PB2;". The recording commands carry the 0 on every Yaesu.
    const bool zero = (yaesu::IsFt950GroupOrLater(g_yaesu) && !yaesu::IsFt9000OrLater(g_yaesu)) || g_ftdx101;
    switch (g_voice_action) {
        case 1:
            Send(zero ? std::string("PB0") + d + ";" : std::string("PB") + d + ";");
            g_keyedbycommand = 1;
            RearmPoll(TIMER_POLL_PB);
            break;
        case 2:
            Send(zero ? "PB00;" : "PB0;");
            KillPoll(TIMER_POLL_PB);
            break;
        case 3:
            Send(std::string("LM0") + d + ";");
            RearmPoll(TIMER_POLL_LM);
            break;
        case 4:
            Send("LM00;");
            RearmPoll(TIMER_POLL_LM);
            break;
        default:
            break;
    }
}

void PlayMessageK3() {
    const int n = g_voice_memory;
    if (n < 1 || n > 4) return;
    // The KX models hold one message only, and play it by a tap.
    const bool kx = g_kx != kx::kK3;
    // Key numbers of the four message keys, indexed by memory number less one: message 3 uses key
    // 35.
    static const char* const kTaps[] = {"21", "31", "35", "39"};
    switch (g_voice_action) {
        case 1: {
            // With g_radioplayback set the message key is held instead of tapped. The flag is
            // cleared below, so one request affects one play only, and a held key starts no
            // end-of-message poll.
            const bool hold = g_radioplayback && !kx;
            std::string cmd = kx ? "SWT11;" : std::string(hold ? "SWH" : "SWT") + kTaps[n - 1] + ";";
            Send(cmd);
            g_keyedbycommand = 1;
            KillPoll(TIMER_POLL_PB);
            if (!hold) {
                RearmPoll(TIMER_POLL_PB);
                g_k3playcount = 5;
            }
            g_radioplayback = 0;
            // The monitor state is noted before the monitor is forced on for playback; the stop
            // action returns both radio and button to it.
            g_k3playmonitor = g_swlpanel ? g_swlpanel->Monitor() : 0;
            SetMonitorState(1);
            SetMonitorButton(1);
            break;
        }
        case 2:
            KillPoll(TIMER_POLL_PB);
            Send(kx ? "SWH11;" : "SWT37;");
            g_k3playcount = 0;
            SetMonitorButton(g_k3playmonitor);
            SetMonitorState(g_k3playmonitor);
            break;
        case 3:
            if (kx) {
                Send("SWH11;");
                Send("SWT16;");
            } else {
                Send("SWT37;");
                Send(std::string("SWT") + kTaps[n - 1] + ";");
            }
            break;
        case 4:
            Send(kx ? "SWT16;" : "SWH11;");
            break;
        default:
            break;
    }
}

void M9000MenuChange() {
    WriteTrace("M9000MenuChange");
    if (g_m9000menu.empty()) return;
    WriteTrace("M9000 1");
    std::string cmd = "EX";
    int i = 0;
    bool found = false;
    // Copies up to and including the first ';' and looks at no more than 127 characters.
    for (; i < 127 && i < static_cast<int>(g_m9000menu.size()); ++i) {
        cmd += g_m9000menu[static_cast<size_t>(i)];
        if (g_m9000menu[static_cast<size_t>(i)] == ';') {
            found = true;
            break;
        }
    }
    const int len = found ? i : 0;  // characters before the ';'
    WriteTrace(strprintf("menu i=%d, len=%d", i, len));
    if (found && len >= 1) {
        // The 3 covers the "EX" in front and the ';' behind: "0301;" has 4 characters before the
        // ';' and goes out as the 7 characters "EX0301;".
        SendToRadioActual(cmd.data(), len + 3);
        WriteTrace(cmd.substr(0, 20));
    }
    // Cleared whether or not it was sent, so a text without ';' is dropped and not tried again.
    g_m9000menu.clear();
}

void SendEx1107(int value) { Send(std::string("EX1107") + static_cast<char>('0' + value) + ";"); }

void SendEx00603() {
    // Without a panel only g_txenable decides. The menu is an inhibit, so enabled is sent as '0'.
    const bool enabled = g_txenable && (!g_swlpanel || g_swlpanel->XmitEnable());
    Send(std::string("EX00603 00") + (enabled ? '0' : '1') + ";");
}

void SendVtCommand() {
    if (!g_swlpanel) return;
    const int a = g_swlpanel->VtOn();
    const int b = g_swlpanel->VtLevel();
    std::string cmd = "VT0";
    cmd += static_cast<char>('0' + a);
    // Level 9 is the centre: 12 becomes "+3", 9 becomes "+0" and 4 becomes "-5". Levels 0 to 18
    // keep the figure to one digit.
    if (b >= 9) {
        cmd += '+';
        cmd += static_cast<char>('0' + (b - 9));
    } else {
        cmd += '-';
        cmd += static_cast<char>('0' + (9 - b));
    }
    Send(cmd + ";");
}

void SendRit() {
    // Rounded to 10 Hz symmetrically: integer division alone would pull a negative offset 10 Hz toward 0.
    g_ritfreq = g_ritfreq >= 0 ? (g_ritfreq + 5) / 10 * 10 : -((-g_ritfreq + 5) / 10 * 10);
    WriteTrace(strprintf("m_RitFreq %d, sentRit %d", g_ritfreq, g_lastrit));
    // At most ten steps go out in one call and the timer is set for the rest: a move from 0 to 250
    // needs 25 steps, so three calls.
    for (int i = 0; i < 10 && g_lastrit != g_ritfreq; ++i) {
        const int before = g_lastrit;
        if (g_lastrit < g_ritfreq) {
            Send("RU;");
            g_lastrit += 10;
        }
        if (g_lastrit > g_ritfreq) {
            Send("RD;");
            g_lastrit -= 10;
        }
        // Ends the walk when the start is no multiple of 10. From 5 to 10 the step up gives 15 and
        // the step down gives 5 again; without this line the pair would repeat on each pass.
        if (g_lastrit == before) g_lastrit = g_ritfreq;
    }
    if (g_lastrit == g_ritfreq) {
        g_ritwalking = 0;
        g_ifrefresh = 1;  // the end of the tuning lock asks the radio once where it is
    } else {
        if (g_mainwin)
            g_mainwin->SetTimer(TIMER_RIT_SEND, static_cast<UINT>(g_ritdelay > 0 ? g_ritdelay : 1));
        g_ritwalking = 1;
    }
    // Taken on every call, so each batch of steps renews the tuning lock.
    SetTuningLock(2000);
}

void PauseForK3() {
    // Only the K3 group without its own pacing waits these 30 ms; a K4 is left out.
    if (IsK3Group() && !g_pacedcat && !g_k4) UiPause(30);
}
