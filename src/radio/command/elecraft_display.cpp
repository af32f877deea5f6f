// The Elecraft "DS" reply: the radio's front-panel display. From it the program learns what the CAT set
// does not report: the K3's notch, noise reduction, sub receiver, tuner, receive antenna and SWR, the K2's
// DSP menu values, the antenna and the K2's VOX/PTT menu. Where the radio disagrees with a setting the
// program sent shortly before, the setting is sent again a few times before the radio's value is taken.
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_k3tunerin = 0;
int g_dualexport = 0;
K2DspState g_k2dspstate;

namespace {

constexpr int kAntButton = 2492, kTunerButton = 564, kVoxButton = 1402, kDualButton = 439, kDualLabel = 5933,
              kDspShow = 6117;

void Send(const char* text) { SendToRadio(text, static_cast<int>(std::strlen(text))); }

void SetButton(int id, int on) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowButtonState(id, on);
}

bool K3() { return g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4; }

// The SWR the K3 shows is left alone when a wattmeter or amplifier reports one of its own.
bool OtherSwrSource() { return g_lp100 || g_wattmeter == 3 || g_wavenode || (g_amp_type == 2 && g_a87oper); }

void K3States(unsigned char flash) {
    CSwlPanel* p = g_swlpanel;
    // A notch command (the panel's notch button or SetNotch) holds off the next two displays, which may
    // still show the radio's state from before it.
    if (g_notchhold > 0) --g_notchhold;
    if (g_notchhold == 0) {
        const int n = (flash & 0x01) ? 2 : (flash & 0x02) ? 1 : 0;
        if (p && n != p->Notch() && !g_k4) {
            g_notch = n;
            p->SetNotchValue(n);
            p->ShowNotchState(n);
        }
        const int r = (flash & 0x04) ? 1 : 0;
        if (p && r != p->Noise()) {
            g_noise = r;
            p->SetNoiseValue(r);
            p->ShowNrState(r);
        }
    }
    if (g_k2 == model::kK3DualOrK4 && g_sweepb == 0 && g_notchhold == 0) {
        const int d = (flash & 0x40) ? 1 : 0;
        if (d != g_dual) {
            WriteTrace(strprintf("dual not equal, g_dual %d, chcount %d", g_dual, chcount[2]));
            if (chcount[2] < 5) {
                SetSubReceiver(g_dual);
                UiPause(50);
                ++chcount[2];
                if (g_diversity && g_dual) Send("DV1;");
                SetRadioVolumeVFOB(g_volumeb);
                if (p) {
                    SetRfGainVFOB(p->RfGainB());
                    SetRfGain(p->RfGain());
                }
                WriteTrace("rfgain 4");
                SetTuningLock(800);
            } else {
                g_dual = d;
                if (p) p->SetDualValue(d);
                g_rx331last = 0;
                g_dualexport = d;
                SetButton(kDualButton, d);
                if (!d && p) p->ShowControlText(kDualLabel, "");
                if (g_mainwin) g_mainwin->OnDeferDualTransfer();
            }
        } else {
            if (chcount[2] < 5) ++chcount[2];
            WriteTrace(strprintf("dual equal, g_dual %d, chcount %d", g_dual, chcount[2]));
        }
    }
    const int tuner = (flash & 0x10) ? 0 : 1;
    SetButton(kTunerButton, tuner);
    g_k3tunerin = tuner;

    const int a = ((flash & 0x20) && !g_k4) ? 1 : 0;
    if (g_k3rxloop && !g_k4) {
        if (a == 0 && !g_k3rxant && !g_kx) Send("SWT25;");
        chcount[1] = 4;
    } else if (a != g_rxant_on && !g_k4) {
        if (chcount[1] < 4 && !g_followradio) {
            WriteTrace("change rxant");
            if (!g_kx) Send("SWT25;");
            ++chcount[1];
        } else {
            WriteTrace("accept rxant");
            g_rxant_on = a;
            SetButton(IDC_RX_ANT, a);
            if (a && (g_ant == '1' || g_ant == '2')) g_ant += 2;
            if (!a && (g_ant == '3' || g_ant == '4')) g_ant -= 2;
        }
    } else if (chcount[1] < 4) {
        ++chcount[1];
    }
}

// The DSP values a display shows; only those are stored, so a menu that shows one value leaves the panel's
// others as the radio last reported them.
enum K2Value : unsigned { kR4 = 1, kR5 = 2, kR7 = 4, kR9 = 8, kR11 = 16 };

// The K2's DSP values go to the panel, or drive the switch sequence while one runs.
void K2Step(bool exitAllowed, unsigned shown) {
    K2DspState& k = g_k2dspstate;
    if (g_k2switchpending) {
        SendK2SwitchStep();
        return;
    }
    if (g_mainwin) {
        if (shown & kR5) g_mainwin->memsub(2, k.r5, 0);
        if (shown & kR4) g_mainwin->memsub(3, k.r4, 0);
        if (shown & kR7) g_mainwin->memsub(6, k.r7, 0);
        if (shown & kR9) g_mainwin->memsub(8, k.r9, 0);
        if ((shown & kR11) && k.r11 != 9) g_mainwin->memsub(10, k.r11, 0);
    }
    if (g_swlpanel) g_swlpanel->PostMessage(WM_COMMAND, kDspShow, 0);
    if (exitAllowed && k.menuexitpending) {
        k.menuexitpending = 0;
        Send("SW37;");
    }
}

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool OneToFour(char c) { return c >= '1' && c <= '4'; }

void K2Display(const char* c, const unsigned char* raw) {
    K2DspState& k = g_k2dspstate;
    g_k2displayok = ((c[0] == '@' || c[0] == '1' || c[0] == '2') && Digit(c[1])) ? 1 : 0;
    auto lit = [raw](int i) { return (raw[i] & 0x80) ? 1 : 0; };
    if (c[0] == 'R' && c[2] == '@' && OneToFour(c[1])) {
        k.menuactive = 1;
        k.r4 = c[1] - '0';
        K2Step(true, kR4);
    }
    if ((c[0] == 'C' || c[0] == 'Z') && c[3] == 'N') {
        k.menuactive = 1;
        k.r4 = c[1] - '0';
        k.r9 = lit(3);
        if (OneToFour(c[4])) k.r11 = c[4] - '0';
        K2Step(true, kR4 | kR11 | kR9);
    }
    if (c[6] == 'N' && c[7] == 'T') {
        k.menuactive = 1;
        k.r4 = c[1] - '0';
        k.r7 = lit(6);
        k.r9 = lit(3);
        if (OneToFour(c[4])) k.r11 = c[4] - '0';
        K2Step(true, kR4 | kR7 | kR11 | kR9);
    }
    if (c[1] == 'F' && OneToFour(c[2]) && c[0] != 'A') {
        k.r4 = c[2] - '0';
        if (g_k2switchpending) k.state = 2;
        K2Step(true, kR4);
    }
    if (std::strncmp(c, "DSP@ON", 6) == 0) {
        k.r5 = 1;
        K2Step(false, kR5);
    }
    if (c[1] == 'D' && OneToFour(c[2]) && c[4] == 'N' && c[5] == 'R') {
        k.r5 = 1;
        K2Step(false, kR5);
    }
    if (std::strncmp(c, "DSP@BYP", 7) == 0) {
        k.r5 = 0;
        k.menuactive = 1;
        if (g_k2switchpending) k.state = 4;
        K2Step(false, kR5);
    }
}

void Antenna(unsigned char ann) {
    const int o = '1' + ((ann & 0x20) ? 1 : 0) + (g_rxant_on ? 2 : 0);
    WriteTrace(strprintf("g_ant %08x, organt %08x, dsbuf[10] %08x", g_ant, o, ann));
    if (g_ant != o) {
        if (chcount[0] < 9) {
            Send((g_ant == '1' || g_ant == '3') ? "AN1;" : "AN2;");
            ++chcount[0];
        } else {
            g_ant = o;
            if (g_swlpanel)
                g_swlpanel->ShowButtonCaption(kAntButton, (o == '1' || o == '3') ? "Ant 1" : "Ant 2");
        }
    } else if (chcount[0] < 10) {
        ++chcount[0];
    }
}

void VoxMenu(const std::string& text) {
    if (g_idvox) return;
    int state;
    if (text.rfind("SPCH@0", 0) == 0)
        state = 1;
    else if (text.rfind("SPCH@1", 0) == 0)
        state = 2;
    else if (text.rfind("PTT", 0) == 0)
        state = 0;
    else
        return;
    SetButton(kVoxButton, state ? 1 : 0);
    if (g_swlpanel) g_swlpanel->SetVoxValue(state);
    g_voxstate = state;
}

}  // namespace

std::string DisplayText(const char* reply, int len) {
    std::string text;
    for (int i = 2; i < 10 && i < len; ++i) {
        const auto b = static_cast<unsigned char>(reply[i]);
        if (b & 0x80) text += '.';
        text += static_cast<char>(b & 0x7F);
    }
    return text;
}

void ProcessDisplayDS(const char* reply, int len) {
    if (!reply || len <= 0 || reply[0] == 0) return;
    // Fixed positions up to the flash byte; a short reply reads as blanks and zero bytes.
    unsigned char raw[13] = {};
    std::memcpy(raw, reply, static_cast<size_t>(len < 13 ? len : 13));
    const unsigned char ann = raw[10];
    const unsigned char flash = raw[11];
    char c[9] = {};
    for (int i = 0; i < 8; ++i) c[i] = static_cast<char>(raw[2 + i] & 0x7F);
    const std::string text = DisplayText(reinterpret_cast<const char*>(raw), len < 10 ? len : 10);

    if (g_trace_level) {
        WriteTrace(
            strprintf("DS ann %02x flash %02x oldrant %d chcount[1] %d", ann, flash, g_rxant_on, chcount[1]));
        WriteTrace("Display " + text);
    }
    if (K3() && text.size() > 6 && text[5] == '.' && !OtherSwrSource() && g_swlpanel)
        g_swlpanel->ShowSwr(text.substr(4, 3));
    if (K3()) K3States(flash);
    if (g_k2 == model::kK2 && g_k2dsp) K2Display(c, raw + 2);
    if (!g_k4) Antenna(ann);
    VoxMenu(text);
}
