// Reply sections of the everyday operations: the transmit state, the meters, the S-meter with its peak
// hold, the mode reported by the radio and its power setting.
#include "radio/reply/everyday_sections.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "memories/sweep.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_number.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_radiotx = 0;
int g_k2probe = 0;
int g_smeter = 256;
int g_smeternow = 256;
int g_smeterpeak = 256;
int g_peakhold = 0;
int g_pcseen = 0;
int g_pcforce = 0;
int g_k2qrpflag = 0;
int g_k2filter = 0;
int g_smeterpolls = 0;

namespace {

// A reply's text, zero-padded so that fixed offsets never read past it.
struct Text {
    char t[ReplyBuffer::kCapacity + 16] = {};
    int len = 0;
    explicit Text(const ReplyBuffer& b) : len(b.len) { std::memcpy(t, b.text, static_cast<size_t>(b.len)); }
    char At(int i) const { return i >= 0 && i < len ? t[i] : 0; }
    // The number in the field of `digits` characters at an offset.
    int Digits(int from, int digits) const { return ReplyInt(t, len, from, digits); }
};

// An LP-100 on its own port ("LP100 COMPORT", with or without the "LP100" variant) or a WaveNode measures
// the transmit power itself: its readings take precedence over the radio's.
bool NoWattmeter() { return g_wattmeter != 1 && g_wattmeter != 2 && !g_wavenode; }

void ShowMeter(int value, int kind, int second = 0) {
    if (g_swlpanel) g_swlpanel->ShowMeterValue(value, kind, second);
}

// Peak hold: a new high is held for "PEAK COUNT" readings, then falls by a fifth per reading.
void HoldPeak(int now, int& peak, int& hold) {
    if (now > peak) {
        peak = now;
        hold = g_peakcount;
    } else if (hold > 0) {
        --hold;
    }
    if (hold <= 0)
        peak = static_cast<int>(static_cast<long long>(peak) * 8 / 10);  // a huge reading cannot overflow
    peak = std::max(peak, 1);
}

}  // namespace

void ShowSMeterPeakText() {
    if (g_swlpanel && !g_quietscreen)
        g_swlpanel->ShowLabelText(IDC_SMETER_LABEL, strprintf("Sm %d", g_smeterpeak / 256));
}

void ApplyReportedMode(char m, bool k3) {
    const bool cw = m == MODE_CW || m == MODE_CWR;
    const bool ssb = m == MODE_USB || m == MODE_LSB;
    // The keyer panel goes while the old mode still says CW, so that the panel switch hides it.
    if (!cw && g_keyerstate) {
        if (k3) WriteTrace("turn off CW Window");
        g_keyerforcedoff = 1;
        if (g_mainwin) g_mainwin->ShowModePanels();
    }
    // The voice recorder is set aside while the old mode still shows it (the panel switch hides it), and
    // comes back in a sideband mode only when it was set aside and is not shown.
    if (k3 && !ssb && g_ssbvisible) {
        WriteTrace("turn off SSB Window");
        g_ssbforcedoff = 1;
        if (g_mainwin) g_mainwin->ShowModePanels();
    }
    g_mode = m;
    if (g_swlpanel) {
        g_swlpanel->SetModeAValue(m);
        g_swlpanel->ShowModeALabel();
        g_swlpanel->ShowModeButtons();
    }
    if (!k3) return;
    if (cw && g_keyerforcedoff) {
        WriteTrace("turn on CW Window");
        g_keyerforcedoff = 0;
        if (g_mainwin) g_mainwin->ShowModePanels();
    }
    if (ssb && !g_ssbvisible && g_ssbforcedoff) {
        WriteTrace("turn on SSB Window");
        g_ssbforcedoff = 0;
        if (g_mainwin) g_mainwin->ShowModePanels();
    }
}

void ShowReceiveState() {
    if (!g_transmitting) return;
    SetAudioSource(2);
    WriteTrace("Display Yellow");
    if (g_operatorclient && g_multiclient) {
        const char zero = 0;
        sendtopartner(&zero, 1, 14);
    }
    if (g_swlpanel) {
        g_swlpanel->SetFrequencyColor(0);
        g_swlpanel->SetFrequency2Color(0);
    }
    g_transmitting = 0;
    // A sweep or a scan moves the frequency itself: the logging program is not told of the change to receive.
    const bool scanning = sweepactive || g_sweepsecond || g_memscan || g_fscanfreq > 0.01;
    if (g_thplog && g_thp && !scanning) {
        activeTHP = 0;
        SendToTHPActual("TQ0;", 4);
    }
    if (rx2type::IsConfigured(g_rx2type) && !rx2type::IsSecondK2(g_rx2type) && g_dual && g_secondrxmuted)
        ToggleSecondRxMute();
}

void SectionTX(const ReplyBuffer& b) {
    const Text r(b);
    if (g_yaesu && r.At(2) == '0') {
        g_radiotx = 0;
        ShowReceiveState();
        return;
    }
    g_radiotx = 1;
    transmit_adj();
}

void SectionRX(const ReplyBuffer&) {
    if (rx2type::IsConfigured(g_rx2type) && !rx2type::IsSecondK2(g_rx2type) && g_radiotx && g_secondrxmuted)
        ToggleSecondRxMute();
    g_radiotx = 0;
}

void SectionErr(const ReplyBuffer&) {
    if (g_k2probe) transmit_adj();
    g_k2probe = 0;
}

void SectionRM(const ReplyBuffer& b) {
    if (!NoWattmeter()) return;
    const Text r(b);
    const char m = r.At(2);
    if (g_yaesu) {
        const int v = r.Digits(3, 3);
        WriteTrace(strprintf("yaesu meter %d", v));
        if (m == '4' && g_kwmetersetting == 0) ShowMeter(v * 100 / 255, 5);
        if (m == '6' && g_kwmetersetting == 1) {
            g_swr = (v * 1000 / 255) / 3 + 100;
            ShowMeter(g_swr, 3);
        }
        if (m == '5' && g_kwmetersetting == 2) ShowMeter(v * 100 / 255, 1);
    } else if (g_kenwood70 == kenwood70::kTs990S) {
        const int v = r.Digits(3, 4);
        if (m == '1' && g_kwmetersetting == 0) {
            WriteTrace(strprintf("alc %d", v * 100 / 56));
            ShowMeter(v * 100 / 56, 5);
        }
        if (m == '2' && g_kwmetersetting == 1) {
            g_swr = v * 14 / 3 + 100;
            ShowMeter(g_swr, 3);
        }
    } else {
        const int d = r.Digits(5, 2);
        if (m == '3' && g_kwmetersetting == 0) ShowMeter(g_kenwood70 ? d * 10 / 3 : d * 10, 5);
        if (m == '1' && g_kwmetersetting == 1) {
            g_swr = d * 10 + 100;
            ShowMeter(g_swr, 3);
        }
    }
}

void SectionSM(const ReplyBuffer& b) {
    const Text r(b);
    g_radiosilence = 0;
    ++g_smeterpolls;
    int v = r.Digits(0, 4);
    if (g_kenwood70) v = v * 2 / 3;
    if (g_k2 == model::kK2) {
        if ((v == 0 && !sweepactive) || g_radiotx) {
            // A transmitting K2 reads zero: ask for the antenna, which it refuses while transmitting.
            if (g_ant == '1' || g_ant == '2') {
                SendToRadio(g_ant == '1' ? "AN1;" : "AN2;", 4);
                g_k2probe = 1;
            }
            return;
        }
    }
    if (g_radiotx) return;
    if (g_yaesu) {
        v = v * 7 / 156 + 2;
        WriteTrace(strprintf("sunit %d", v));
    } else if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) {
        v = v * 19 / 43;
        WriteTrace(strprintf("990 main sunit %d", v));
    } else if (g_k2 == model::kTs2000) {
        v = v * 51 / 86;
        WriteTrace(strprintf("ts2000 main sunit %d", v));
    } else if (g_k4) {
        v = v * 45 / 86;
        WriteTrace(strprintf("K4 main sunit %d", v));
    }
    if (v == 0) v = 1;
    g_smeter = v * 256;
    if (!sweepactive) g_smeter += static_cast<int>(g_smetercomp) / 6 * 256;
    g_smeter = std::max(g_smeter, 256);
    if (sweepactive) {
        g_sweeplevel = v;
        Signallevel(radio_freq, static_cast<unsigned int>(g_smeter * 5 / std::max(g_sweepdynamic, 1)));
    }
    g_smeternow = g_smeter;
    HoldPeak(g_smeternow, g_smeterpeak, g_peakhold);
    if (g_swlpanel) {
        ShowSMeterPeakText();
        g_swlpanel->ShowMeterValue(g_smeternow, 4, 0);
        g_swlpanel->ShowMeterPeak(g_smeterpeak, 4);
    }
    g_meterpause = 0;  // the meter timer polls again
    ShowReceiveState();
}

void SectionSMSub(const ReplyBuffer& b) {
    const Text r(b);
    int v;
    if (g_yaesu) {
        v = r.Digits(1, 3) * 7 / 156 + 2;
    } else if (g_kenwood70 == kenwood70::kTs990S) {
        v = r.Digits(0, 4) * 19 / 62;
        WriteTrace(strprintf("990 sub sunit %d", v));
    } else if (g_k4) {
        v = r.Digits(0, 4) * 45 / 86;
        WriteTrace(strprintf("K4 sub sunit %d", v));
    } else {
        v = r.Digits(0, 4);
    }
    if (v == 0) v = 1;
    g_smeterb = v * 256;
    if (!g_sweepb) g_smeterb += static_cast<int>(g_smetercomp) / 6 * 256;
    g_smeterb = std::max(g_smeterb, 256);
    if (g_sweepb) {
        g_sweeplevel = v;
        Signallevel(OPP_radio_freq, static_cast<unsigned int>(g_smeterb * 5 / std::max(g_sweepdynamic, 1)));
    }
}

void SectionMD(const ReplyBuffer& b) {
    if (sweepactive) return;
    const Text r(b);
    if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) {
        WriteTrace("mdbuf received");
        if (g_tuning) {
            WriteTrace("mdbuf received with tuning on, throw away");
            return;
        }
        WriteTrace("mdbuf received with tuning off");
        const char m = k2convmode(r.At(2));
        if (m == 0) return;
        WriteTrace("valid mode");
        if (m == g_mode) {
            chcount[4] = static_cast<signed char>(std::min(chcount[4] + 1, 10));
            return;
        }
        WriteTrace("valid different mode");
        // A few agreeing reports must come before the radio's own change is believed: a report that
        // crossed the program's last mode command on the wire would otherwise undo it.
        if (chcount[4] < 5) {
            // A long run of refused reports must not wrap the count round into an accepting one.
            chcount[4] = static_cast<signed char>(std::max(chcount[4] - 1, -100));
            if (g_cwsendstate == 0) {
                WriteTrace("chcount[4]<5");
                SetMode(g_mode, g_mode);
            }
        } else if (g_cwsendstate == 0) {
            WriteTrace("not doingcwid");
            ApplyReportedMode(m, true);
        }
        return;
    }
    const char m = k2convmode(r.At(g_yaesu ? 3 : 2));
    if (g_tuning) {
        if (g_expert) {
            WriteTrace("mdbuf received with tuning on, force mode");
            WriteTrace(strprintf("radiomode %d, Mode %d", m, g_mode));
            if (m != 0 && m != g_mode) SetMode(g_mode, g_mode);
            return;
        }
        if (!g_followradio) return;
    }
    if (g_swlpanel && g_swlpanel->Tune()) return;
    if (m != 0 && m != g_mode) {
        ApplyReportedMode(m, false);
        if (!IsPowerSdrGroup()) ProcessK2Bandwidth(g_k2filter, 0);
    }
    if (g_yaesu && (m == MODE_CW || m == MODE_CWR)) SendToRadio("BI1;", 4);
}

void SectionPC(const ReplyBuffer& b) {
    g_pcseen = 1;
    const bool k3class = IsK3Group();
    if (!(g_txenable || (k3power == 0 && k3class))) return;
    const Text r(b);
    const char range = r.At(5);
    WriteTrace("pcbuf");
    if (g_pcforce) {
        g_pcforce = 0;
        if (!g_flexstart && !((g_txtune == 0 && g_tuning == 0) || (k3power == 0 && k3class))) return;
    } else if (!((g_txtune == 0 && g_tuning == 0) || (k3power == 0 && k3class))) {
        return;
    }
    int v = r.Digits(2, 3);
    std::string label;
    if (k3class) {
        if (range == ';' || range == 0) {
            // The short form: switch the radio to its extended replies, which carry the range letter.
            SendToRadio("K22;", 4);
            SendToRadio("K31;", 4);
            return;
        }
        k3power = 1;
        if (g_k3100) {
            if ((range == '0' || range == 'L') && radio_freq < 54.0) v = (v + 5) / 10;
            g_power = v * 2;
        } else {
            g_power = v * 2;
            v = (v + 5) / 10;
        }
        label = strprintf("%d", v);
    } else if (g_k2 == model::kK2) {
        g_k2qrpflag = 1;
        if (range == '0') {
            label = strprintf("%4.1f", v / 10.0);
            g_k2qrpflag = 0;
        } else {
            label = strprintf("%d", v);
        }
    } else {
        int shown = v;
        if (g_yaesu && g_pwrscale255) {
            if (v >= 250) v = 255;
            shown = g_maxwatts > 0 ? v * g_maxwatts / 255 : v;
        } else if (g_expert) {
            shown = v * 5;
            v = shown;
        }
        label = strprintf("%d", shown);
    }
    if (!k3class) {
        // Rounded to the nearest step: the power command turns the step back into this same number, so a
        // power the radio reported and the program resends stays where the radio had it.
        int p;
        if (g_k2 == model::kK2)
            p = v < 11 ? v * 12 : ((v - 10) * 7 + 4) / 8 + 128;
        else if (g_yaesu)
            p = g_pwrscale255 ? v : (g_maxwatts > 0 ? (v * 255 + g_maxwatts / 2) / g_maxwatts : v);
        else if (IsYaesuGroup() || g_kenwood70 == kenwood70::kTs990S)
            p = (v * 255 + 100) / 200;
        else
            p = (v * 255 + 50) / 100;
        g_power = std::clamp(p, 0, 255);
    }
    g_powertext = label;
    if (g_swlpanel) g_swlpanel->ShowTxPower();
}
