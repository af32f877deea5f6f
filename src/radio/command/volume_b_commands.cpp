// VFO B's audio and gain on the ';' radios (the sub receiver of a K3 or K4, the second receiver of a
// Yaesu, TS-990 or ANAN console), the volume steps of the keyboard, the sub receiver's S-meter poll and the
// K3 antenna taps.
#include <algorithm>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }
void SendSecond(const std::string& s) { SendToSecondRx(s.data(), static_cast<int>(s.size())); }
bool Ts990() { return IsTs480Group() && g_kenwood70 == kenwood70::kTs990S; }

}  // namespace

int g_secondpollpending = 0;

const int g_lppanvolume = 1;
const int g_lppanam = 0;
const int g_lppanaudio = 1;

namespace {

void SendToPanadapter(const std::string& s) { SendToTHPActual(s.data(), static_cast<int>(s.size())); }

}  // namespace

void SetRadioVolumeVFOB(int level) {
    WriteTrace("SetRadioVolumeVFOB");
    level = std::clamp(level, 0, 63);
    if (g_rx2type == rx2type::kSecondK2) return;
    if (g_radioswapped) {
        SetRadioVolume(level);
        return;
    }
    if (g_secondrxmuted) ToggleSecondRxMute();
    WriteTrace("SetRadioVolumeVFOB 2");
    ReceiverLevel& rec = VolumeLevel(Rx::kSub);
    rec.held = 1;
    if (g_k2 == model::kK3DualOrK4) {
        Send(strprintf("AG$%03d;", rec.Number(level, g_k4 ? level * 60 / 63 : level * 4)));
    } else if (g_omni7 == omni7::kSerial && g_lppanvolume && g_lppandirect) {
        // VFO B is heard on the panadapter: one of its two volumes takes the level, the other goes to 0.
        WriteTrace("SetRadioVolumeVFOB 3");
        const char* heard = g_lppanam ? "ZZLC" : "ZZLA";
        const char* silent = g_lppanam ? "ZZLA" : "ZZLC";
        SendToPanadapter(strprintf("%s%03d;", heard, g_lppanaudio ? level : 0));
        SendToPanadapter(std::string(silent) + "000;");
    } else if (IsPowerSdrGroup() && g_hermes && g_pwrsdrrx2) {
        Send(strprintf("ZZLE%03d;", level * 2));
    } else if (yaesu::IsFt2000OrLater(g_yaesu) || Ts990()) {
        Send(strprintf("AG1%03d;", rec.Number(level, level * 4)));
    } else if (g_rx2rx340) {
        SendSecond(level ? "EB\r" : "EM\r");
    } else if (g_rx2type == rx2type::kRx350) {
        const std::string t{'U', static_cast<char>(level * 2), '\r'};
        SendSecond(t);
    } else {
        // The records end with CR: a level byte of 13 would end them early, so the next step up goes instead.
        std::string t{'V', static_cast<char>(level == 13 ? 14 : level), '\r'};
        if (g_rx2type == rx2type::kRx320) {
            // The RX-320 takes an attenuation: 63 less the tapered level, behind a zero byte.
            const int v = 63 - VolumeTaper(level);
            t = std::string{'V', 0, static_cast<char>(v == 13 ? 14 : v), '\r'};
        }
        // Beside an RX-331 family receiver the radio on the main port is VFO B's receiver.
        if (rx331dir)
            Send(t);
        else if (rx2type::IsConfigured(g_rx2type))
            SendSecond(t);
    }
}

void OnVolumeDown() {
    // A multi-client operator client keeps the volume at the server: the keys step the keyer speed.
    if (g_operatorclient && g_multiclient) {
        WriteTrace("speed down");
        SetKeyerSpeedFromKnob(-1, 0);
        return;
    }
    g_volume = std::max(g_volume - 3, 0);
    SetRadioVolume(g_volume);
    if (g_swlpanel) g_swlpanel->SetVolumeSlider(g_volume);
    if (g_mainwin) g_mainwin->setfocus();
}

void OnVolumeUp() {
    if (g_operatorclient && g_multiclient) {
        WriteTrace("speed up");
        SetKeyerSpeedFromKnob(1, 0);
        return;
    }
    g_volume = std::min(g_volume + 3, 63);
    SetRadioVolume(g_volume);
    if (g_swlpanel) g_swlpanel->SetVolumeSlider(g_volume);
    if (g_mainwin) g_mainwin->setfocus();
}

void OnVolumeVFOB() {
    if (g_radioswapped) g_volume = g_volumeb;
    WriteTrace("On VFOB Volume");
    SetRadioVolumeVFOB(g_volumeb);
    if (IsPowerSdrGroup() && (g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000))
        SetF6000AudioVolume(1, g_volumeb * 100 / 63);
}

void SetRfGainVFOB(int step) {
    step = std::clamp(step, 0, 127);
    ReceiverLevel& rec = RfGainLevel(Rx::kSub);
    rec.held = 1;
    g_rfgainb = step;
    if (g_k4) {
        Send(strprintf("RG$-%02d;", rec.Number(step, step * 60 / 127)));
    } else if (g_k2 == model::kK3DualOrK4 || yaesu::IsFt2000OrLater(g_yaesu) || Ts990()) {
        Send(strprintf("RG%s%03d;", g_k2 == model::kK3DualOrK4 ? "$" : "1",
                       rec.Number(step, (127 - step) * 255 / 127)));
    } else if (g_rx2type == rx2type::kSecondTalvane) {
        const std::string t{'A', static_cast<char>(step), '\r'};
        SendSecond(t);
    } else if (IsPowerSdrGroup() &&
               (g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000)) {
        SetF6000RFGain(1, (127 - step) * 100 / 127);
    } else if (IsPowerSdrGroup() && (g_slicemode == slicemode::kConsoleRx2 || g_pwrsdrrx2)) {
        // The same signed form as the main receiver's gain.
        const int g = 127 - step;
        std::string v = strprintf("%04d", (g * 14000 / 127 + 50) / 100 - 20);
        if (v[0] == '0') v[0] = '+';
        Send("ZZAS" + v + ";");
    } else {
        SendSecond(strprintf("A%03d\r", step * 120 / 127));
        return;
    }
    if (g_swlpanel)
        if (CStatic* label = g_swlpanel->RfGainBLabel())
            label->SetWindowText(strprintf("%d", (127 - step) * 100 / 127));
}

void PollSecondSMeter() {
    g_secondpollpending = 1;
    const bool rx320second = g_rx2type == rx2type::kRx320 && !g_rx2rx340;
    if (rx320second && !(g_dual || sweepactive)) {
        WriteTrace("Skip for rx320 if dual and sweep not on");
        return;
    }
    if (g_qdepth >= 11) {
        WriteTrace("Skip poll2 for q depth");
        return;
    }
    if (g_rx340only && g_rx340 != rx340::kRx400 && g_rx2initialised && !g_rx2versionknown) Send("V\r");
    if (g_k2 == model::kK3DualOrK4 && (g_dual || sweepactive)) {
        Send("SM$;");
    } else if (yaesu::IsFt2000OrLater(g_yaesu) || Ts990()) {
        Send("SM1;");
    } else if (g_expert) {
        WriteTrace("expert rx2 sm");
        if (g_dual && g_expertrx2) SendSecond("SM0;");
    } else if (g_rx2type == rx2type::kSecondK2) {
        SendSecond("SM;");
    } else if (g_rx2type == rx2type::kRx350) {
        SendSecond("?S\r");
    } else if (g_rx2type == rx2type::kSecondTalvane) {
        SendSecond("?X\r");
    } else if (g_rx340 == rx340::kRx340 || g_rx2rx340 || g_rx340omni) {
        SendSecond("TX\r");
    } else if (g_rx340 == rx340::kRx400) {
        SendSecond(g_fscanfreq > 0.01 ? "?S3\r?F1\r" : "?S3\r");
    } else {
        WriteTrace("why");
        SendSecond("X\r");
    }
    if (sweepactive && g_mainwin) g_mainwin->SetTimer(TIMER_TUNER_WAIT, 500);
}

void SendSwt26Taps() {
    if (g_ftdx101) {
        // The antenna word carries the antenna's character in its low seven bits.
        const int c = g_ant & 0x7f;
        Send(strprintf("AN1%c;", c ? c : '1'));
        return;
    }
    if (g_kx || !IsK3Group()) return;
    // The K3 Dual reports in its status when the first hold is not needed: it is left out once.
    if (g_k3skipswh11)
        g_k3skipswh11 = 0;
    else
        Send("SWH11;");
    Send("SWT26;");
    Send("SWH11;");
}
