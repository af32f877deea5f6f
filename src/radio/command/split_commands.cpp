// Split, the transmit frequency and VFO B: the radio's transmit VFO and split state follow the program, and
// VFO B goes to the radio's second VFO or sub receiver.
#include "radio/command/split_commands.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

double g_txfreq = 0;
char g_txsplitmode = 0;
int g_rxvfoa2 = 1;
double g_lasttxdial = 0;
int g_xvtxactive = 0;
double g_xvpowerscale = 1.0;
double g_txxvcorr = 0;
int g_txxvapplied = 0;
char g_lastomnib[6] = {};

int g_argosplitactive = 0;
int g_vfobfromtransfer = 0;

namespace {

char g_lasttxmode = 0;
int g_lastargosplit = -1;  // the Argonaut V's split state last sent
bool g_k3splitpending = false;
bool g_xvtxantswitched = false;  // the Flex transmit antenna was moved to the transverter port

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }

void SendBytes(std::initializer_list<char> bytes) {
    SendToRadio(std::data(bytes), static_cast<int>(bytes.size()));
}

bool FourBytesRecord(char letter, long long hz, char out[6]) {
    out[0] = letter;
    out[1] = static_cast<char>((hz >> 24) & 0xFF);
    out[2] = static_cast<char>((hz >> 16) & 0xFF);
    out[3] = static_cast<char>((hz >> 8) & 0xFF);
    out[4] = static_cast<char>(hz & 0xFF);
    out[5] = '\r';
    return true;
}

// Whole hertz of a MHz frequency as the Ten-Tec records carry it ("%011.6f" with the point removed).
long long TenTecHz(double mhz) {
    const std::string t = strprintf("%011.6f", mhz);
    std::string digits;
    for (char c : t)
        if (c != '.') digits += c;
    return std::atoll(digits.c_str());
}

// The reference correction of a working frequency, whole hertz.
long long Correction(double w, int perTwenty) {
    long long corr = (static_cast<long long>(w) + 10) * perTwenty / 20;
    const int band = g_current_band;
    if ((band >= 0 && band <= 30) || band == 39) corr += g_bandfreqcorr[band];
    return corr;
}

// The transverter table converts a dial frequency to what the radio must tune: the first enabled entry
// whose range, widened by 1 MHz each side, contains `around` applies its offset to w.
double ThroughTransverter(double w, double around, bool* applied = nullptr) {
    for (int i = 1; i <= 5; ++i) {
        const UserTransverter& t = g_usertransverters[i];
        if (!t.enabled || !(t.lower - 1.0 < around && around < t.upper + 1.0)) continue;
        if (around > 30.0) {
            w -= t.offset;
            WriteTrace("tv adj");
        } else {
            w += t.offset;
        }
        SetTransverterOffset(i, 1);
        if (applied) *applied = true;
        break;
    }
    return w;
}

bool Yaesu9Digits() { return g_yaesu20 == yaesu20::kFt991Group || g_ftdx101; }

// The radio has no 2 m of its own: the 2 m converter rules apply.
bool Uses2mConverter() {
    if (g_sdrconsole) return true;
    return !(g_k2 == model::kTs2000 || (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode)) ||
             g_yaesu20 == yaesu20::kFt991Group || g_rx340 == rx340::kRx400);
}
// Leaving the 2 m range is watched on every radio that could have used the converter.
bool Leaves2mConverter() {
    if (g_sdrconsole) return true;
    return !(g_k2 == model::kTs2000 || g_yaesu20 == yaesu20::kFt991Group || g_rx340 == rx340::kRx400);
}
bool Inside(double f, double low, double high) { return f >= low && f < high; }

// The operator is told to switch the transverter off; radio traffic from the timers waits meanwhile.
void TransverterWarning(const char* text) {
    if (!g_mainwin) return;
    const int was = g_timermodalbox;
    g_timermodalbox = 1;
    g_mainwin->MessageBox(text, "", MB_OK);
    g_timermodalbox = was;
}

void RestoreTransmitPower() {
    g_xvpowerscale = 1.0;
    g_xvtxactive = 0;
    if (PowerHeld()) SetTxPower(g_power);
}

// A Flex 6000 (slice API): transmit goes back to ANT1 with the transverter's output off, and the transmit
// loop follows its setting again.
void FlexLeaveTransverter(const char* trace, int output) {
    if (!slicemode::IsFlex6000(g_slicemode)) return;
    WriteTrace(trace);
    SetF6000TxAnt(1);
    if (output != 0) SetF6000TxOut(output, 0);
    if (g_f6ktxloop != 0 && g_mainwin) g_mainwin->SetTxLoopState(g_txloop);
}

// A Flex 6000: transmit on the transverter port with its output on and the HF loop's off, and receive on the
// transverter's antenna.
void FlexEnterTransverter(const char* trace, int output, int rxant) {
    if (!slicemode::IsFlex6000(g_slicemode)) return;
    WriteTrace(trace);
    g_txant = 3;
    SetF6000TxAntM();
    g_xvtxantswitched = true;
    if (g_f6ktxloop != 0) SetF6000TxOut(g_f6ktxloop, 0);
    if (output != 0) SetF6000TxOut(output, 1);
    g_rxant = rxant + 1;
    SetF6000RxAntM();
}

void LimitTransmitPower(int limit) {
    if (limit <= 0) limit = 1;
    g_xvpowerscale = 255.0 / limit;
    if (limit < g_power) g_power = limit;
    SetTxPower(g_power);
    g_xvtxactive = 1;
}

// A transmit frequency that leaves a transverter band (or the 6 m and 2 m converter ranges) restores the
// power and tells the operator to switch the transverter off; one that enters such a band limits the power
// to the band's limit. The first call only remembers the frequency.
void FollowTransverterBands(double t) {
    const double last = g_lasttxdial;
    if (last > 1e-6) {
        const bool quiet = g_suppresstransverterwarnings || g_memscan || sweepactive;
        bool handled = false;
        for (int i = 1; i <= 5 && !handled; ++i) {
            const UserTransverter& e = g_usertransverters[i];
            if (!e.enabled) continue;
            if (Inside(last, e.lower - 0.1, e.upper + 0.1) && !Inside(t, e.lower - 0.1, e.upper + 0.1)) {
                if (!quiet && g_rx340 != rx340::kRx400 && !slicemode::IsNetwork(g_slicemode))
                    TransverterWarning("Turn off Transverter\n");
                RestoreTransmitPower();
                FlexLeaveTransverter("left tv band", e.f6000txout);
                SetTransverterOffset(i, 0);
                handled = true;
            }
        }
        if (!handled && !RadioCovers6m() && Inside(last, 49, 55.0000001) && !Inside(t, 49, 55.0000001)) {
            if (!quiet) TransverterWarning("Turn off 6 Meter Transverter\n");
            RestoreTransmitPower();
        } else if (!handled && Leaves2mConverter() && Inside(last, 143, 149.0000001) &&
                   !Inside(t, 143, 149.0000001)) {
            WriteTrace("TXFreq prog1c");
            if (!quiet && !slicemode::IsNetwork(g_slicemode))
                TransverterWarning("Turn off 2 Meter Transverter\n");
            SetTransverterOffset(20, 0);
            FlexLeaveTransverter("left 2 meters", g_twometerf6000txout);
            RestoreTransmitPower();
        }

        handled = false;
        for (int i = 1; i <= 5 && !handled; ++i) {
            const UserTransverter& e = g_usertransverters[i];
            if (!e.enabled) continue;
            const double lo = e.lower - 0.1, hi = e.upper + 0.1;
            if (!(last >= lo && last <= hi) && t >= lo && t <= hi) {
                LimitTransmitPower(e.power);
                FlexEnterTransverter("switched to tv band", e.f6000txout, e.f6000rxant);
                SetTransverterOffset(i, 1);
                handled = true;
            }
        }
        if (!handled && !RadioCovers6m() && Inside(t, 49, 55) && !(last >= 49 && last <= 55))
            LimitTransmitPower(g_sixmeterpower);
        else if (!handled && Uses2mConverter() && Inside(t, 143, 149) && !(last >= 143 && last <= 149)) {
            LimitTransmitPower(g_twometerpower);
            FlexEnterTransverter("switched to 2 meters", g_twometerf6000txout, g_twometerf6000rxant);
            if (slicemode::IsFlex6000(g_slicemode) && g_vexa) SetAntennaOutput(3);
        }
    }
    g_lasttxdial = t;
}

void SendSplitState() {
    WriteTrace("TXFreq g_k2 2");
    g_radiosplit = g_split;
    if (g_split) {
        WriteTrace("TXFreq g_k2 3");
        if (yaesu::IsFt950GroupOrLater(g_yaesu) || g_ftdx101) {
            Send(g_rxvfoa ? (g_ft891 ? "ST1;" : "FT3;") : "FT2;");
        } else if (IsK3Group()) {
            g_k3splitpending = true;
        } else if (g_rxvfoa) {
            if (!(g_expert && g_dual)) Send("FT1;");
            if ((g_yaesu == yaesu::kFt450 || g_kenwood70 == kenwood70::kTs990S) && g_modeb != g_lastmodeb)
                SetModeVFOB(g_modeb, g_modeb);
        } else if (!(g_expert && g_dual)) {
            Send("FT0;");
        }
    } else {
        if (yaesu::IsFt950GroupOrLater(g_yaesu)) {
            if (g_rxvfoa) {
                Send(g_dual ? "FR2;" : "FR0;");
                Send(g_ft891 ? "ST0;" : "FT2;");
            } else if (g_dual) {
                Send("FR2;");
                Send(g_ft891 ? "ST1;" : "FT3;");
            } else {
                Send(g_ft891 ? "ST1;" : "FR3;");
                Send("FT3;");
            }
        } else if (!g_sdrconsole) {
            Send(g_rxvfoa ? "FR0;" : "FR1;");
            Send(g_rxvfoa ? "FT0;" : "FT1;");
            if (g_rxvfoa && IsPowerSdrGroup()) SetFilter(g_rxfilter);
        }
    }
    if (!(IsK3Group() && g_k3splitpending)) g_txsplitmode = g_mode;
}

void SendTransmitVfo(double w) {
    WriteTrace("TXFreq g_k2 4");
    if (!g_radiosplit) return;
    if (g_k2 == model::kK3 && std::fabs(radio_freq - w) >= 1.3) {
        // The K3's VFO B stays within its first IF's reach of VFO A: hold the send until it is back.
        g_lastfreqbsent = 40.0;
        return;
    }
    if (!doublecompare(g_lastfreqbsent, w) || g_revheld) return;
    WriteTrace("TXFreq g_k2 6");
    g_lastfreqbsent = w;
    const bool expertDual = g_expert && g_expertrx2 && g_dual;
    const char* letters = (!g_rxvfoa || expertDual) ? "FA" : "FB";
    if (g_yaesu) {
        Send(Yaesu9Digits() ? strprintf("%s%09.0f;", letters, w * 1e6)
                            : strprintf("%s%08.0f;", letters, w * 1e6));
        return;
    }
    std::string cmd = strprintf("%s%011.0f;", letters, w * 1e6);
    if (expertDual) {
        SendToSecondRx(cmd.data(), static_cast<int>(cmd.size()));
    } else if (g_hermes && rx2status && g_split) {
        Send("ZZTV" + cmd);
    } else {
        Send(cmd);
        if (g_k2 == model::kTs950 && g_dual) {
            cmd[1] = 'C';
            Send(cmd);
        }
    }
}

void SendElecraftSplit() {
    if (!g_k3splitpending) return;
    g_k3splitpending = false;
    if (!g_rxvfoa) {
        Send("FT0;");
        return;
    }
    Send("FT1;");
    if (g_k2 == model::kK3DualOrK4) {
        WriteTrace("mode K3 sub 1 txfreq");
        if (g_modeb != g_lastmodeb) {
            WriteTrace("mode K3 sub 2 txfreq");
            SetModeVFOB(g_modeb, g_modeb);
        }
    } else if (g_k2 == model::kK3) {
        WriteTrace("TXFreq g_k2 3.1");
        if (g_mode != g_txsplitmode) {
            // The K3 keeps split per mode: the tap switches it on for the new one.
            Send(g_kx == kx::kKx3 ? "SWT25;" : g_kx == kx::kKx2 ? "SWH44;" : "SWT13;");
            UiPause(100);
            g_lastfreqbsent = 40.0;
            g_txsplitmode = g_mode;
        }
    }
}

// A band recall that is setting the band's power (g_bandpowerbusy 1) keeps that power when the transmit
// mode enters AM; no power recall of any kind may be undone when it leaves AM.
void AmPowerSwap(char txmode) {
    if (g_kachina) return;
    // Whether the power from before AM was one the program held: one it never had is not sent on leaving.
    static int oldheld = 1;
    if (txmode == MODE_AM && g_lasttxmode != MODE_AM && g_bandpowerbusy != 1) {
        WriteTrace("Switched to AM Mode");
        g_oldpower = g_power;
        oldheld = g_powerheld;
        g_power = g_ampower;
        SetTxPower(g_power);
    } else if (txmode != MODE_AM && g_lasttxmode == MODE_AM && g_bandpowerbusy == 0) {
        WriteTrace("Left AM Mode");
        g_ampower = g_power;
        g_power = g_oldpower;
        g_powerheld = oldheld;
        if (PowerHeld()) SetTxPower(g_power);
    }
    g_lasttxmode = txmode;
}

// Kachina: the split switch and the transmit frequency record 'T' in the form of its 'R' record.
void KachinaTransmit(double w, long long corr) {
    bool sent = false;
    if (g_filterresend) {
        // The filter is being sent again after the initialisation: the receive and transmit filters are
        // selected with it.
        SendBytes({'F', 0x01});
        SendBytes({'F', 0x02});
        sent = true;
    }
    const bool changed = g_split != g_radiosplit;
    if (changed) {
        g_radiosplit = g_split;
        if (g_split) {
            SendBytes({'F', 0x04});
            sent = true;
        }
    }
    if (g_split && (changed || g_kachinaresend)) {
        const auto n = static_cast<std::uint32_t>(((w + static_cast<double>(corr) / 1e6) * 1e6 + 75000000.0) *
                                                  2.2369621333);
        if (static_cast<double>(n) != g_lasttxfreq || g_kachinaresend) {
            g_kachinaresend = 0;
            g_lasttxfreq = static_cast<double>(n);
            const char rec[5] = {'T', static_cast<char>(((n >> 24) + KachinaAntennaBits()) & 0xFF),
                                 static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                                 static_cast<char>(n & 0xFF)};
            SendToRadio(rec, 5);
            SendBytes({'F', 0x02});
            sent = true;
        }
    }
    if (changed) {
        const char code = g_split ? 0x04 : 0x01;
        SendBytes({'F', code});
        SendBytes({'F', code});
        sent = true;
    }
    if (sent) SetFilter(g_rxfilter);
}

// Width (Hz) of a row of the filter table; 0 for a row outside the table.
int TableWidth(int row) {
    return row >= 1 && row <= g_filtercount && row < kFilterTableRows ? g_filtertable[row].width : 0;
}

// Talvane and Argonaut V: the transmit frequency T' and the BFO value b of the mode.
void TenTecTransmitTuning(double w, int x, char mode, double* tprime, int* bfo) {
    const bool argo = g_tentec == tentec::kArgonautV;
    int half =
        argo ? 0
             : TableWidth(mode == MODE_AM || mode == MODE_SAM ? g_txamfilter : g_txfilter) / 2 + g_ssblowcut;
    *tprime = w + x / 1e6;
    *bfo = x;
    switch (mode) {
        case MODE_USB:
            *tprime = w + (half + x) / 1e6;
            *bfo = static_cast<int>(half * 2.73);
            break;
        case MODE_LSB:
            *tprime = w - (half - x) / 1e6;
            *bfo = static_cast<int>(half * 2.73);
            break;
        case MODE_CW:
        case MODE_CWR:
            if (!argo) {
                *tprime = w - 0.0015 + (g_bfo + x) / 1e6;
                *bfo = static_cast<int>(g_bfo * 2.73);
            }
            break;
        case MODE_RTTY:
        case MODE_RTTYR:
        case MODE_RTTY2:
        case MODE_RTTY2R: {
            const bool second = mode == MODE_RTTY2 || mode == MODE_RTTY2R;
            const int offset = second ? g_rttyoffset2 : g_rttyoffset;
            const int rmode = second ? g_rttymode2 : g_rttymode;
            const bool reverse = mode == MODE_RTTYR || mode == MODE_RTTY2R;
            if (offset) {
                half = argo ? 0 : offset;
            } else {
                const bool up = reverse ? rmode == 0 : rmode != 0;
                *tprime = w + (up ? half : -half) / 1e6 + x / 1e6;
            }
            *bfo = static_cast<int>(half * 2.73);
            break;
        }
        case MODE_FM:
            *bfo = 0;
            break;
        default:
            break;
    }
}

void TalvaneTransmit(double tprime, int bfo, long long corr) {
    const double xv = (static_cast<double>(corr) / 1e6 + tprime - 0.00125) * 400.0;
    const int coarse = static_cast<int>(xv) + 18000;
    const int fine = static_cast<int>((xv - static_cast<int>(xv)) * 2500 * 5.46);
    const char rec[8] = {'T',
                         static_cast<char>((coarse >> 8) & 0xFF),
                         static_cast<char>(coarse & 0xFF),
                         static_cast<char>((fine >> 8) & 0xFF),
                         static_cast<char>(fine & 0xFF),
                         static_cast<char>((bfo >> 8) & 0xFF),
                         static_cast<char>(bfo & 0xFF),
                         '\r'};
    SendToRadio(rec, 8);
}

void ArgonautTransmit(double tprime) {
    int split = g_split;
    if (g_ritstatus == 1 && g_ritfreq != 0 && g_mode == MODE_CWR) split = 1;
    if (split != g_lastargosplit) {
        const char rec[3] = {'O', static_cast<char>(split), '\r'};
        SendToRadio(rec, 3);
        if (g_radioawake) g_lastargosplit = split;
    }
    if (split) {
        char rec[6];
        const long long hz =
            TenTecHz(tprime) + (static_cast<long long>(tprime) + 10) * g_frequencycorrection / 20;
        FourBytesRecord(g_rxvfoa ? 'B' : 'A', hz, rec);
        SendToRadio(rec, 6);
    }
    g_argosplitactive = split ? 1 : 0;
}

}  // namespace

double g_lasttxfreq = 0;

namespace {

// XK2000 and EK890: the frequency record carries VFO A (and, in split, the transmit frequency beside it); the
// receiver is tuned here, after its pass-band command has gone out.
void Xk2000Frequency(double w) {
    g_radiosplit = g_split;
    if (g_split) {
        Send(strprintf("F%08.0f,%08.0f", g_lastsentfreq * 1e6, w * 1e6));
    } else if (doublecompare(g_lastsentfreq, g_lasttxfreq)) {
        if (g_xk2000pbtsent) {
            // The radio is still taking the pass band: the frequency follows when the tuning burst ends.
            g_rxtimer = 1;
            if (g_mainwin) {
                g_mainwin->KillTimer(TIMER_TUNE_END);
                g_mainwin->SetTimer(TIMER_TUNE_END, 500);
            }
        } else {
            g_lasttxfreq = g_lastsentfreq;
            Send(strprintf("F%08.0f", g_lastsentfreq * 1e6));
        }
    }
    g_xk2000pbtsent = 0;
}

}  // namespace

void TXFreq() {
    WriteTrace("TXFreq start");
    WriteTrace(strprintf("TXFreq VFO A %011.0f, VFO B %011.0f", radio_freq * 1e6, OPP_radio_freq * 1e6));
    if (g_tentec == tentec::kRx350 || (g_tentec == tentec::kJupiterOrOmniFrontPanel && !g_omni7fp) ||
        g_rx320) {
        WriteTrace("TXFreq imm end");
        return;
    }
    const bool fpsplit = g_omni7fp && OPP_radio_freq < 55.0;
    int x = (g_xitstatus == 1 && g_k2 == model::kNone && !g_omni7) ? g_ritfreq : 0;
    double t;
    char txmode;
    if (g_split || fpsplit) {
        t = OPP_radio_freq;
        txmode = g_modeb;
        x = 0;
    } else {
        t = radio_freq;
        txmode = g_mode;
    }
    g_txfreq = t;
    FollowTransverterBands(t);
    bool applied = false;
    double w = ThroughTransverter(t, t, &applied);
    if (!applied) {
        // No table entry: the built-in 6 m and 2 m converters.
        if (!RadioCovers6m() && t > 49 && t < 55) {
            w = t - g_sixmeteroffset;
            applied = true;
        } else if (Uses2mConverter() && t > 143 && t < 149) {
            w = t - g_twometeroffset;
            applied = true;
            SetTransverterOffset(20, 1);
        }
    }
    g_txxvcorr = t - w;
    g_txxvapplied = applied ? 1 : 0;
    WriteTrace(strprintf("txdispfreq2 %011.0f, txdispfreq %011.0f", w * 1e6, t * 1e6));
    if (t > 28 && t < 30 && g_xvtxantswitched) {
        WriteTrace("set 10 meter ants if xvtr was used");
        SetF6000TxAnt(1);
        g_xvtxantswitched = false;
    }
    AmPowerSwap(txmode);
    const long long corr = Correction(w, g_frequencycorrection);
    const double wc = w + static_cast<double>(corr) / 1e6;

    if (g_xk2000) {
        Xk2000Frequency(wc);
    } else if (g_k2) {
        WriteTrace("TXFreq g_k2");
        if (g_split != g_radiosplit || g_mode != g_txsplitmode) SendSplitState();
        SendTransmitVfo(wc);
        SendElecraftSplit();
        if (g_kenwood70 == kenwood70::kTs590S && g_split) {
            WriteTrace("Kenwood 590 Split Fix");
            Send(g_rxvfoa ? "FR0;" : "FR1;");
            Send(g_rxvfoa ? "FT0;" : "FT1;");
            Send(g_rxvfoa ? "FT1;" : "FT0;");
        }
    } else if ((g_omni7 || g_omni7fp) && (g_split || fpsplit)) {
        char rec[6];
        FourBytesRecord(g_rxvfoa ? 'B' : 'A', TenTecHz(w) + x + corr, rec);
        // Both records' frequencies as the hertz digits they carry.
        auto recordHz = [](const char* r) {
            const auto b = [r](int i) { return static_cast<long long>(static_cast<unsigned char>(r[i])); };
            return strprintf("%011lld", b(1) << 24 | b(2) << 16 | b(3) << 8 | b(4));
        };
        WriteTrace(strprintf("lastfreqb %s, vfob %s", recordHz(g_lastomnib).c_str(), recordHz(rec).c_str()));
        if (std::memcmp(rec, g_lastomnib, 6) != 0) {
            SendToRadio(rec, 6);
            if (g_radioawake) std::memcpy(g_lastomnib, rec, 6);
        }
    } else if (g_kachina) {
        KachinaTransmit(w, corr);
    } else if (!g_omni7 && !g_omni7fp && !g_xk2000 && !g_rx340only &&
               (g_tentec == tentec::kDefault || g_tentec == tentec::kArgonautV)) {
        double tprime = 0;
        int bfo = 0;
        TenTecTransmitTuning(w, x, txmode, &tprime, &bfo);
        if (g_tentec == tentec::kArgonautV)
            ArgonautTransmit(tprime);
        else
            TalvaneTransmit(tprime, bfo, corr);
    }
    WriteTrace("TXFreq end");
}

double g_vfobrx2freq = 0;
double g_vfobsubfreq = 0;
int g_vfobskipsave = 0;

void VFOBChange(int which) {
    WriteTrace(strprintf("VFOBChange %d, rx2 %09.6f, sub %09.6f", which, g_vfobrx2freq, g_vfobsubfreq));
    if (which == 1) {
        if (g_vfobskipsave)
            g_vfobskipsave = 0;
        else
            g_vfobrx2freq = OPP_radio_freq;
        if (g_vfobsubfreq > 0) OPP_radio_freq = g_vfobsubfreq;
    } else if (g_vfobrx2freq > 0) {
        OPP_radio_freq = g_vfobrx2freq;
    }
    if (g_swlpanel) {
        g_swlpanel->SetVfoBValue(OPP_radio_freq);
        g_swlpanel->SetFrequency2(OPP_radio_freq);
    }
}

void SetVFOB() {
    WriteTrace("SetVFOB start");
    WriteTrace(strprintf("setradiofb VFO A %011.0f, VFO B %011.0f, sentfreqa2 %011.0f", radio_freq * 1e6,
                         OPP_radio_freq * 1e6, g_lastsubfreqsent * 1e6));
    if (g_expert && g_expertrx2 && g_dual && !g_digital && !g_sunsdr) {
        WriteTrace("SetVFOB end not clean");
        return;
    }
    if (g_dual && !g_rx320transferfile.empty() && !g_vfobfromtransfer) {
        // The exchange file carries VFO B to the program that plays it.
        rx320transfer();
        WriteTrace("SetVFOB end 1");
        return;
    }
    if (!g_vfobfromtransfer) g_rx331last = OPP_radio_freq;
    if (g_sweepsecond || (sweepactive && rx331dir)) g_sweeppanel.SetCursorFrequency(OPP_radio_freq);
    double w = ThroughTransverter(OPP_radio_freq, radio_freq);
    if (w == OPP_radio_freq) {
        // No table entry: the built-in 6 m and 2 m converters, as for the transmit frequency.
        if (!RadioCovers6m() && w > 49 && w < 55) {
            w -= g_sixmeteroffset;
        } else if (Uses2mConverter() && w > 143 && w < 149) {
            w -= g_twometeroffset;
            SetTransverterOffset(20, 1);
        }
    }
    const bool semicolon = (g_rx2type == rx2type::kSecondK2 && (g_sweepb || g_dual)) || g_expert ||
                           g_k2 == model::kTs950 || yaesu::IsFt2000OrLater(g_yaesu) || g_k4 ||
                           IsPowerSdrGroup() || g_lastsubfreqsent == 0 || g_kenwood70 == kenwood70::kTs990S ||
                           g_kx || (g_expertrx2 && g_dual) || g_kx3test || g_sdrconsole;
    bool sent = false;
    if (g_k2 && semicolon) {
        WriteTrace("SetVFOB 1");
        if (doublecompare(g_lastsubfreqsent, w)) {
            WriteTrace("SetVFOB 1.1");
            g_lastfreqbsent = 0;
            const char* letters = (g_rxvfoa2 == 0 || g_lastsubfreqsent == 0) ? "FB" : "FA";
            g_lastsubfreqsent = w;
            if (g_yaesu) {
                Send(Yaesu9Digits() ? strprintf("%s%09.0f;", letters, w * 1e6)
                                    : strprintf("%s%08.0f;", letters, w * 1e6));
            } else {
                std::string cmd = strprintf("%s%011.0f;", letters, w * 1e6);
                // An Expert radio in dual watch hears VFO B on its second receiver's port.
                const bool own = g_k2 == model::kTs950 || g_k4 || IsPowerSdrGroup() ||
                                 (g_expert && !g_dual) || g_kenwood70 == kenwood70::kTs990S || g_kx ||
                                 g_kx3test || g_sdrconsole;
                if (!own) {
                    // A second K2 or receiver plays VFO B on its own port.
                    if (g_hermes && rx2status && g_split)
                        Send("ZZTV" + cmd);
                    else
                        SendToSecondRx(cmd.data(), static_cast<int>(cmd.size()));
                } else {
                    if (g_k2 == model::kTs950 || g_k4 || g_kx || g_kx3test) SetTuningLock(1500);
                    if (g_k2 == model::kTs950 && (g_dual || g_sweepb)) {
                        std::string c = cmd;
                        c[1] = 'C';
                        Send(c);
                    }
                    const bool wanted =
                        g_dual || g_vfobreceived || slicemode::IsNetwork(g_slicemode) || g_expert || g_sweepb;
                    const bool sender = IsPowerSdrGroup() || g_k4 || g_expert || g_kx || g_kx3test ||
                                        g_kenwood70 == kenwood70::kTs990S || (g_sdrconsole && g_dual);
                    if (wanted && sender) {
                        const std::string fb = strprintf("FB%011.0f;", w * 1e6);
                        Send(g_hermes && rx2status && g_split ? "ZZTV" + fb : fb);
                    }
                }
            }
        }
        sent = true;
    }
    if (g_tentec) {
        // Beside a receiver of the RX-331 family the radio shares its reference correction; otherwise the
        // second receiver's correction applies, without the per-band entries.
        const bool rx331 = rx331dir || g_rx2rx340 || g_rx340omni;
        const long long corr = rx331 ? Correction(w, g_frequencycorrection)
                                     : (static_cast<long long>(w) + 10) * g_rx320frequencycorrection / 20;
        char rec[6];
        FourBytesRecord(g_rxvfoa ? 'B' : 'A', TenTecHz(w) + corr, rec);
        SendToRadio(rec, 6);
    }
    WriteTrace("SetVFOB 2");
    if (!sent) {
        WriteTrace("SetVFOB 3a");
        TuneSecondReceiverVfoB(w);
    }
    WriteTrace(strprintf("SetVFOB 6 split %d, jup %d, SWL %d", g_split, g_startsync, g_swlpanel ? 1 : 0));
    if (g_split && g_startsync < 1) {
        WriteTrace("SetVFOB 3");
        TXFreq();
    }
    if (g_rx2type == rx2type::kSecondTalvane && !g_sweepb) SetSecondRxFreq();
    if (g_polling) SetTuningLock(2550);
}
