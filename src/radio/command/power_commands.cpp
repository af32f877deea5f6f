// Transmit power and keying: the program's power scale (0..255) becomes each family's power command, with
// the antenna and licence caps, and the transmitter is keyed and unkeyed in the family's own form.
#include "radio/command/power_commands.h"

#include <algorithm>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "memories/sweep.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/remote_frame.h"
#include "net/tci_client.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/command/tx_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int k3power = 0;
std::string g_powertext;
int g_pttstate = 0;
int g_keyedon = 0;
int g_keyingended = 0;
int g_keyedbycommand = 0;
int g_powerheld = 0;

// Only the ";" radios are taken at start; the others always get the program's power.
bool PowerHeld() { return g_powerheld || g_pcseen || !g_flexstart || !model::IsSemicolon(g_k2); }

namespace {

int g_k2tuneflag = 0;

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }
void SendBytes(std::initializer_list<char> b) { SendToRadio(b.begin(), static_cast<int>(b.size())); }

bool IsCw(char m) { return m == MODE_CW || m == MODE_CWR; }
bool TenTecModel() { return g_tentec != tentec::kDefault; }
bool Flex6000() {
    return IsPowerSdrGroup() && (g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000);
}
// The command being handled came from the logging port of the second radio ("THP VFOB PORT"); the port
// being read is 100 when the command came from anywhere else.
bool FromSecondRadioPort() { return g_thpreading == g_thpvfobport; }
// The K1EL keyer keys this radio in CW unless the keyer is reached through the remote link or the command
// is the second radio's.
bool KeyerKeys(bool cw) {
    return g_k1elkeyer && cw && !g_k1elserialremote && !g_operatorclient && !FromSecondRadioPort();
}
// An Expert radio in dual receive on its second-receiver port transmits there for the second radio's
// logging port or in split.
void SendExpert(const std::string& s) {
    if (g_dual && g_expertrx2 && (FromSecondRadioPort() || g_split))
        SendToSecondRx(s.data(), static_cast<int>(s.size()));
    else
        Send(s);
}

// Talvane and Jupiter bytes: 13 is the record terminator, so the next step up goes instead.
char NoCr(int v) { return static_cast<char>(v == 13 ? 14 : v); }

// The licence class's power limit in watts; 0 for the built-in classes, which set none.
int LicenceLimit() {
    if (g_licenseclass >= 4 && g_licenseclass <= 7) return g_foreignlicensepower[g_licenseclass - 4];
    return 0;
}

}  // namespace

int TenTecWatts(int step) {
    // Interpolated between the radio's known points: 0 W at 0, 1 W at 3, 10 W at 41, 50 W at 158, 100 W
    // from 252.
    static const int kx[] = {0, 3, 41, 158, 252};
    static const int ky[] = {0, 1, 10, 50, 100};
    step = std::clamp(step, 0, 255);
    if (step < 3) return 0;
    if (step >= 252) return 100;
    for (int i = 1; i < 5; ++i) {
        if (step < kx[i]) {
            const int x0 = kx[i - 1], y0 = ky[i - 1];
            return y0 + (step - x0) * (ky[i] - y0) / (kx[i] - x0);
        }
    }
    return 100;
}

int ScalePowerLevel(int watts) {
    int r;
    if (g_k2) {
        // In wide arithmetic: a hand-edited power can be any int.
        const long long scaled = static_cast<long long>(watts) * 5 / 3;
        r = scaled >= 250 ? 255 : static_cast<int>(std::max(0LL, scaled));
    } else {
        r = 255;
        for (int s = 0; s < 256; ++s) {
            if (TenTecWatts(s) == watts) {
                r = s;
                break;
            }
        }
    }
    return r >= 252 ? 255 : r;
}

void SetTxPower(int power) {
    WriteTrace(strprintf("k3power %d, g_k2 %d, power %d", k3power, g_k2, power));
    if (!g_rememberband) {
        WriteTrace("throwing away power");
        return;
    }
    const bool k3class = g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4;
    if (k3class && g_testmode) k3power = 1;
    if ((k3class && !k3power) || g_rx340only || TenTecModel() || g_rx320 || g_k2 == model::kTs850 ||
        g_k2 == model::kTs950)
        return;
    power = std::clamp(power, 0, 255);
    if ((g_ant == '2' || g_ant == '4') && power > g_maxant2) {
        power = std::max(g_maxant2, 0);
        // The slider shows the lowered power, not the one asked for.
        g_power = power;
        if (g_swlpanel) g_swlpanel->ShowTxPower();
    }
    g_power = power;
    g_powerheld = 1;

    // Watts shown, and the value the command carries.
    int watts = 0;
    int value = 0;
    if (g_k2 == model::kK2) {
        // Rounded, as the power reply rounds the other way: a reported power comes back as it was.
        int tenths = power < 129 ? power / 12 : ((power - 128) * 16 + 7) / 14 + 10;
        if (tenths > 145) tenths = 150;
        watts = tenths / 10;
        value = tenths;
        // In the K2's high range the same number is whole watts.
        g_powertext = g_k2qrpflag ? strprintf("%d", tenths) : strprintf("%4.1f", tenths / 10.0);
    } else if (g_yaesu) {
        const int maxw = g_maxwatts > 0 ? g_maxwatts : 100;
        watts = std::min((power * maxw + 127) / 255, maxw);
        if (g_ftdx101) watts = std::max(watts, 5);
        // The radios that count 0..255 of their full power take the power step itself: through whole
        // watts and back it would lose the steps between two watts.
        value = g_pwrscale255 ? power : watts;
    } else if (IsYaesuGroup() || g_kenwood70 == kenwood70::kTs990S) {
        watts = (power * 200 + 127) / 255;
        value = watts;
        if (watts > 195) watts = 200;
    } else if (g_k2 && !IsK3Group()) {
        watts = (power * 1000 + 500) / 2550;
        value = watts;
        if (watts > 95) watts = 100;
    } else if (k3class) {
        watts = (power * 10 + 5) / 20;
        if (!g_k3100 && !g_k4) watts /= 10;
        watts = std::min(watts, g_kx ? 120 : 110);
        // A server shared by several clients keeps an amplifier in operate, or of unknown state, within
        // the band's drive limit.
        const bool bandKnown = g_current_band >= 0 && g_current_band < NUM_BANDS;
        if (g_radioserver && g_multiclient && (g_a87oper || !g_a87known) && radio_freq < 60.0 && bandKnown)
            watts = std::min(watts, static_cast<int>(g_bandamplimit[g_current_band]));
        value = watts;
    } else if (g_omni7 || g_kachina) {
        watts = std::max(power * 100 / 255, 5);
    } else if (g_xk2000) {
        watts = TenTecWatts(power);
        g_powertext = power >= 171 ? "Hi" : power < 86 ? "Low" : "Med";
    } else {
        watts = TenTecWatts(power);
    }
    bool capped = false;
    if (model::IsSemicolonButK2(g_k2)) {
        const int limit = LicenceLimit();
        if (limit > 0 && watts > limit) {
            watts = value = limit;
            capped = true;
        }
    }
    if (k3class && !g_k3100 && !g_k4) value = watts * 10;
    if (g_expert) value /= 5;
    g_watts = watts;
    if (g_k2 != model::kK2 && !g_xk2000) g_powertext = strprintf("%d", watts);

    // The command. Transmit counts as enabled only while the operator enables it and no inhibit (the band
    // plan, the panel) holds it off: a power command never enables what was just inhibited.
    const int txenable = g_txenable && g_txenablestate;
    if (g_xk2000) {
        if (g_xk2000 == xk2000::kEk890) return;
        const int level = power >= 171 ? 3 : power < 86 ? 1 : 2;
        Send(strprintf("PW%d", txenable ? level : 0));
    } else if (g_kachina) {
        SendBytes({'W', static_cast<char>(txenable ? power * 100 / 255 : 0)});
    } else if (g_k2) {
        if (!txenable) value = 0;
        if (g_kenwood70 == kenwood70::kTs590S) {
            Send(strprintf("EX06%s0000%d;", g_earlyts590 ? "0" : "6", txenable ? 0 : 1));
            if (!txenable) return;
        } else if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) {
            // Menu 6-03, transmit inhibit, follows the same state as the power.
            Send(strprintf("EX00603 00%c;", txenable ? '0' : '1'));
            if (!txenable) return;
        }
        if (!IsK3Group()) {
            if (g_yaesu && g_pwrscale255 && g_maxwatts > 0 && capped)
                value = (value * 255 + g_maxwatts / 2) / g_maxwatts;
            if (g_yaesu == yaesu::kFt950Group) value = std::max(value, 5);
            Send(strprintf("PC%03d;", std::clamp(value, 0, 999)));
            if (g_yaesu) {
                SetTuningLock(800);
                WriteTrace("txpower tuning");
            }
            // The slice radios take no "PC": the router drops it, their own power command carries the value.
            if (slicemode::IsNetwork(g_slicemode)) SetF6000Power(std::clamp(value, 0, 100));
        } else if (g_k4) {
            if (watts < 11)
                Send(strprintf("PC%03dL;", watts * 10));
            else
                Send(strprintf("PC%03dH;", watts));
        } else {
            Send(strprintf("PC%03d%c;", std::clamp(value, 0, 999), g_k3100 ? '1' : '0'));
        }
    } else if (g_omni7) {
        SendBytes({'C', '1', 'X', static_cast<char>(std::max(power / 2, 6)), '\r'});
    } else {
        int p = g_power;
        if (g_txmodecode == MODE_AM) {
            p = g_txfreq < 40.0 ? 255 : g_txfreq < 60.0 ? g_sixmeterpower : g_twometerpower;
        }
        SendBytes({'P', NoCr(std::clamp(p, 0, 255)), '\r'});
        int r = g_power;
        if (g_lowampower) {
            const int div = radio_freq < 10.0 ? 4 : radio_freq < 20.0 ? 3 : radio_freq < 30.0 ? 2 : 10;
            r = g_power / div;
        }
        SendBytes({'R', NoCr(std::clamp(r, 0, 255)), '\r'});
    }
}

void KeyOnTransmit() {
    if (g_keyingended) {
        WriteTrace("keyon refused: closing");
        return;
    }
    WriteTrace("keyon transmit");
    g_keyedon = 1;
    const bool cw = IsCw(g_mode) || g_cwsending;
    if (g_omni7 == omni7::kEthernet) {
        g_pttstate = 1;
        sendptt();
    } else if (KeyerKeys(cw)) {
        if (g_k1elstate == 2) {
            // A Flex 6000 takes its tune carrier before the keyer keys it.
            if (Flex6000() && g_txtune) UiPause(300);
            UiThen([] {
                const char on[2] = {0x0B, 0x01};
                SendToK1el(on, 2);
            });
        }
    } else if (g_tentec == tentec::kArgonautV) {
        Send("#1\r");
    } else if (g_omni7 == omni7::kSerial) {
        SendBytes({'T', 0x04, '\r'});
    } else if (g_xk2000) {
        if (g_xk2000 != xk2000::kEk890) Send("X1");
    } else if (g_expert) {
        SendExpert("TX0;");
    } else if (g_sunsdr) {
        WriteTrace(strprintf("thpport %d, thpfob %d, dual %d, split %d", g_thpreading, g_thpvfobport, g_dual,
                             g_split));
        SetTCITrx(FromSecondRadioPort() && g_dual && g_tcirx2 ? 1 : 0, 1);
    } else if (g_k2 == model::kK2 && (IsCw(g_mode) || g_mode == MODE_AM || g_cwsending)) {
        Send("SW20;");
        g_k2tuneflag = 1;
    } else if (g_yaesu) {
        Send("TX1;");
    } else if (Flex6000()) {
        SetF6000Xmit(1);
    } else if (IsTs480Group() || IsYaesuGroup()) {
        Send(cw ? "TX2;" : g_ts480aniinput ? "TX1;" : "TX0;");
    } else if (g_k2) {
        Send("TX;");
    } else if (g_kachina) {
        SendBytes({'x', 0x01});
    } else {
        Send("Q1\r");
    }
}

void KeyOffReceive() {
    WriteTrace("keyoff receive");
    g_keyedon = 0;
    g_keyedbycommand = 0;
    const bool cw = IsCw(g_mode) || g_cwsending;
    if (g_omni7 == omni7::kEthernet) {
        g_pttstate = 0;
        sendptt();
    } else if (KeyerKeys(cw)) {
        if (g_k1elstate == 2) {
            const char off[2] = {0x0B, 0x00};
            SendToK1el(off, 2);
        }
    } else if (g_tentec == tentec::kArgonautV) {
        Send("#0\r");
    } else if (g_omni7 == omni7::kSerial) {
        SendBytes({'T', 0x00, '\r'});
    } else if (g_xk2000) {
        if (g_xk2000 != xk2000::kEk890) Send("X0");
    } else if (g_expert) {
        SendExpert("RX;");
    } else if (g_sunsdr) {
        SetTCITrx(FromSecondRadioPort() && g_dual ? 1 : 0, 0);
    } else if (g_k2 == model::kK2 && (IsCw(g_mode) || g_mode == MODE_AM || g_cwsending)) {
        if (g_k2tuneflag) Send("SW20;");
        g_k2tuneflag = 0;
    } else if (g_yaesu) {
        Send("TX0;");
    } else if (Flex6000()) {
        SetF6000Xmit(0);
    } else if (g_k2) {
        Send("RX;");
    } else if (g_kachina) {
        SendBytes({'x', 0x00});
    } else {
        Send("Q0\r");
    }
}

void transmit_adj() {
    WriteTrace("transmit_adj start");
    const bool wasTransmitting = g_transmitting != 0;
    g_txsinceid = 1;
    if (g_operatorclient && g_multiclient) {
        const char on = 1;
        sendtopartner(&on, 1, RMT_TX_STATE);
    }
    const bool allowed = g_txenablestate != 0;
    if (allowed && !wasTransmitting) {
        SetAudioSource(0);
        if (g_swlpanel) {
            if (g_split) {
                g_swlpanel->SetFrequency2Color(1);
            } else if (g_redfreqonxmit) {
                g_swlpanel->SetFrequencyColor(1);
                WriteTrace("Display RED");
            }
        }
        if (rx2type::IsConfigured(g_rx2type) && !rx2type::IsSecondK2(g_rx2type) && !g_secondrxmuted)
            ToggleSecondRxMute();
    }
    // The RX-331 family is a separate receiver: it is muted, told to transmit and followed up later. An
    // RX-320 second receiver only takes the mute above: the family's "M1" would set its mode.
    if (rx331dir && allowed && !wasTransmitting) {
        g_transmitting = 1;
        const bool cw = g_mode == MODE_CW || g_mode == MODE_CWR;
        if (!g_dual && (cw || g_cwsending) && !g_rx331semibreakin) {
            if (g_secondrxmuted) ToggleSecondRxMute();
            if (!g_muted) MuteAudio();
            g_muterestore = 1;
        }
        if (g_rx2busy)
            g_m1request = 1;
        else
            SendToSecondRx("M1\r", 3);
        if (g_mainwin) {
            g_mainwin->KillTimer(TIMER_RX_FOLLOWUP);
            g_mainwin->SetTimer(TIMER_RX_FOLLOWUP, static_cast<UINT>(g_rx331delay));
            if (g_fastpollallowed && !g_dual && cw) {
                g_mainwin->PollRadio();
                // The ring's timer serves as the 30 s hold only where no ring paces the radio: there it
                // would stall the queued commands, and its end would never clear the hold.
                if (!PacedFamily()) {
                    g_txstarttimer = 1;
                    g_mainwin->SetTimer(TIMER_CMD_QUEUE, 30000);
                }
            }
        }
    }
    if (!wasTransmitting && g_thplog && g_thp && !sweepactive) SendToTHPActual("TQ1;", 4);
    g_transmitting = 1;
    if (sweepactive) {
        g_sweeppanel.OnStop();
        if (rx331dir || g_rx2type) {
            g_sweep_resume = 1;
            if (g_mainwin) g_mainwin->SetTimer(TIMER_RESUME, 2000);
        }
    }
    // A running frequency scan ends; the settings window shows it stopped.
    if (g_fscanfreq > 0.01) StopFrequencyScan();
    // A memory scan pauses and, with a resume time, goes on that many seconds later.
    if (g_memscan) {
        g_memscan = 0;
        if (g_resume > 0) {
            g_scanpaused = 1;
            if (g_mainwin) {
                g_mainwin->KillTimer(TIMER_TX_ADJ_END);
                g_mainwin->SetTimer(TIMER_TX_ADJ_END, static_cast<UINT>(g_resume) * 1000);
            }
        }
    }
    WriteTrace("transmit_adj end");
}
