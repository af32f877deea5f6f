// Dual receive: VFO B heard on a sub receiver, a second receiver on its own port or a program that reads an
// exchange file; and the tuning of the second receivers (a second Talvane, the RX-331 family).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/remote_frame.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/file_io.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/second_rx.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Switches dual receive on, off or to mute, and turns VFO B's frequency into the tuning command of
// whichever second receiver is in use. A change enters at rx320transfer, which takes VFO B's
// frequency and mode from the panel and then updates the exchange file, changes only the
// panadapter's audio, or goes on to the mute, DualOn or DualOff. The tuning functions further down
// apply offsets, corrections and passband shifts before they send. Last-sent values are kept
// throughout so that unchanged settings are not repeated, and g_dualmute is a request that is
// cleared once it has been acted on.
int g_dualmute = 0;
int g_subrxstate = 0;
// Holds the BFO with its sign: SetRX340Freq stores it negated for CW reverse, so going from CW to
// CWR at the same pitch still counts as a change and is sent.
int g_rx340lastbfo = kNoBfoSent;
double g_rx340lastfreq = 0;
int g_rx340lastpbt = kNoPbtSent;
// Number of coming SetRX340Freq calls that send the passband command even if its value has not
// changed.
int g_rx340pbtresend = 0;
int g_k4diversitystate = 0;

namespace {

constexpr int kExchangeRecord = 37;

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }
void SendSecond(const std::string& s) { SendToSecondRx(s.data(), static_cast<int>(s.size())); }

bool Rx331Present() { return rx331dir != 0 || g_rx340only != 0; }

// The last record written to the exchange file, so that an unchanged VFO B is not written again.
double g_lastexchangefreq = -1;
int g_lastexchangefilter = -1;
char g_lastexchangemode = 0;
char g_lastmodebsent = 0;
char g_lastagcbsent = 0;
int g_lastfilterbsent = -1;

// A name given in the Windows form ("C:\..."): nothing of it is opened here.
bool ForeignName(const std::string& path) {
    // A drive letter without a backslash, as in "C:name", counts too, and so does a backslash
    // anywhere in the name.
    return path.find('\\') != std::string::npos || (path.size() >= 2 && path[1] == ':');
}

// The file is read first because only bytes 0 to 8 and byte 12 are replaced; whatever else it
// holds is written back unchanged. A shorter file is filled up with spaces to the record length.
void WriteExchangeRecord(double freq, char mode, int filter) {
    const std::string& path = g_rx320transferfile;
    if (ForeignName(path)) return;
    std::string bytes;
    // A file that cannot be read is skipped: nothing is written.
    if (platform::ReadWholeFile(path, &bytes) != platform::FileError::None) return;
    if (bytes.size() < static_cast<size_t>(kExchangeRecord)) bytes.resize(kExchangeRecord, ' ');
    bytes[0] = g_dualmute ? 'M' : 'Y';
    double f = freq;
    // The record has room for two MHz digits, so 146.52 is written as 46.52.
    if (f > 100.0) f -= 100.0;
    std::string text = strprintf("%09.6f", f);
    // 14.074 gives "14.074000", then "14074000" without the point, of which the loop below copies
    // "1407400".
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    // Two whole-MHz digits and five decimals: 10 Hz resolution.
    for (int i = 0; i < 7; ++i) bytes[static_cast<size_t>(1 + i)] = text[static_cast<size_t>(i)];
    bytes[8] = mode;
    // The filter number is stored as a raw byte value, not as a digit character.
    bytes[12] = static_cast<char>(filter);
    g_dualmute = 0;
    platform::ReplaceStateFile(path, bytes);
}

void ExchangeFileTransfer() {
    if ((g_tentec || g_omni7) && g_dual) {
        // The flag is up only during this call, so that code reached from SetVFOB can tell that
        // the transfer made it.
        g_vfobfromtransfer = 1;
        SetVFOB();
        g_vfobfromtransfer = 0;
    }
    // Only names in all lower or all upper case match. With such a name the export file is written
    // whether or not dual receive is on, and no record is made.
    if (g_rx320transferfile.find("talvane.in") != std::string::npos ||
        g_rx320transferfile.find("TALVANE.IN") != std::string::npos) {
        WriteFreqExportFile();
        return;
    }
    const double f = OPP_radio_freq;
    const char mode = g_modeb;
    const int filter = g_rxfilterb;
    // A mute request goes past both tests below: it is written even with dual off and with VFO B
    // unchanged.
    if (!g_dualmute) {
        if (!g_dual) return;
        // doublecompare is true when the two values differ, hence the negation.
        if (!doublecompare(f, g_lastexchangefreq) && filter == g_lastexchangefilter &&
            mode == g_lastexchangemode)
            return;
    }
    g_lastexchangefreq = f;
    g_lastexchangefilter = filter;
    g_lastexchangemode = mode;
    WriteExchangeRecord(f, mode, filter);
}

bool SubReceiverRadio() {
    return g_rx2type == rx2type::kSecondK2 || g_k2 == model::kTs950 || model::IsK3DualOrK4(g_k2) ||
           IsPowerSdrGroup() || (IsYaesuGroup() && yaesu::IsFt2000OrLater(g_yaesu)) ||
           (IsTs480Group() && g_kenwood70 == kenwood70::kTs990S) || (g_k2 == model::kK3 && g_kx) || g_kx3test;
}

// VFO B's filter and mode, each when it differs from what was last applied.
void SendVfoBFilterAndMode() {
    if (g_rxfilterb != g_lastfilterbsent) {
        // The new value is noted before the command goes out, so a nested call from SetFilterVFOB
        // finds nothing left to send.
        g_lastfilterbsent = g_rxfilterb;
        SetFilterVFOB(g_rxfilterb);
    }
    if (g_modeb != g_lastmodebsent) {
        g_lastmodebsent = g_modeb;
        SetModeVFOB(g_modeb, g_modeb);
    }
}

void SendVfoBSettings() {
    SendVfoBFilterAndMode();
    if (g_agcmodeb != g_lastagcbsent) {
        g_lastagcbsent = g_agcmodeb;
        SetAgcModeVFOB(g_agcmodeb);
    }
}

// The band outputs' byte last written, with bit 0x80 marking dual receive; the markers above a byte (no
// band byte written yet) count as 0.
void WriteDualBandBit(bool dual) {
    if (!g_mainwin) return;
    // The mask takes off a dual mark left by an earlier write: 0x85 becomes 0x05, and dual on then
    // makes it 0x85 again.
    const int band = (last_setting >= 0 && last_setting <= 0xFF) ? last_setting & 0x7F : 0;
    g_mainwin->WriteBandOutputs(888, dual ? band | 0x80 : band);
}

// A SunSDR learns VFO B through the reply path: the 14-byte "FB" reply of a ';' radio is fed back as the
// network radios' own replies are, and the frequency change goes out to the feeds.
void FeedVfoBReply() {
    // 14.074 MHz becomes "FB00014074000;", eleven digits in Hz. The %.0f rounds, where a plain
    // cast could lose 1 Hz.
    const std::string fb = strprintf("FB%011.0f;", OPP_radio_freq * 1e6);
    g_flexfeed = 1;
    FromServer(fb.data(), static_cast<int>(fb.size()), RMT_RADIO_DATA);
    g_flexfeed = 0;
    FreqChangedFanout();
}

// Runs on every transfer while dual stays on, not just on the change. The commands that must not
// be repeated are therefore held back by g_subrxstate.
void DualOn() {
    WriteTrace("dual on");
    if (g_rx2type == rx2type::kRx320) SetSecondRxVolume(63);
    if (g_radioswapped) WriteDualBandBit(true);
    if (IsPowerSdrGroup() && g_hermes) {
        WriteTrace("hermes dual on");
        Send("ZZMU1;");
    }
    if (SubReceiverRadio()) {
        if (IsYaesuGroup() && yaesu::IsFt2000OrLater(g_yaesu)) {
            Send("FR2;");
        } else if (g_k2 == model::kTs950) {
            // The state holds 1 or 2 here rather than just on or off, so switching split while
            // dual stays on sends the other SB command.
            const int want = g_split ? 2 : 1;
            if (g_subrxstate != want) {
                g_subrxstate = want;
                Send(want == 2 ? "SB2;" : "SB1;");
                SetTuningLock(1500);
            }
        } else if (IsTs480Group() && g_kenwood70 == kenwood70::kTs990S) {
            if (g_subrxstate != 1) {
                g_subrxstate = 1;
                Send("SB1;");
                SetTuningLock(1500);
            }
        } else if (model::IsK3DualOrK4(g_k2) || (g_k2 == model::kK3 && g_kx) || g_kx3test) {
            WriteTrace("dual k3 or kx3");
            if (g_subrxstate != 1) {
                g_subrxstate = 1;
                SetSubReceiver(1);
                if (g_k4) UiPause(50);
            }
        } else if (IsPowerSdrGroup() && g_sunsdr) {
            WriteTrace("set dual fbbuf");
            FeedVfoBReply();
        } else if (IsPowerSdrGroup()) {
            // DualOn also runs with g_dual off when rx2status is set, and that case must not start
            // the multi-receiver. DualOff calls the same OnMultiRx to end it, so the state has to
            // show which way the next call goes.
            if (g_dual && g_subrxstate != 1) {
                g_subrxstate = 1;
                OnMultiRx();
            }
        }
        SetVFOB();
        if (g_k4) {
            SetRadioVolumeVFOB(g_volumeb);
            SetRfGainVFOB(g_swlpanel ? g_swlpanel->RfGainB() : 0);
        }
        SetTuningLock(800);
    }
    if (g_k2 == model::kTs950 || (g_k2 == model::kK3 && g_kx) || g_kx3test) {
        // The K3 and KX3 branch sends the sub receiver command again between two pauses, even if
        // g_subrxstate held the first one back. These radios and the TS-950 then leave without the
        // mode, filter and AGC steps below.
        if (g_k2 != model::kTs950) {
            UiPause(50);
            SetSubReceiver(1);
            UiPause(50);
        }
        return;
    }
    WriteTrace("rx320transfer 2");
    SendVfoBSettings();
    if (g_rx2type == rx2type::kRx320 || g_rx2type == rx2type::kRx350) {
        // These receivers are not tuned directly here but left to the timer, which is set to 100
        // ms. A count already running is not started afresh, so a run of transfers cannot keep
        // putting it off.
        if (g_rxtimer == 0) {
            g_rxtimer = 5;
            if (g_mainwin) {
                g_mainwin->KillTimer(TIMER_TUNE_END);
                g_mainwin->SetTimer(TIMER_TUNE_END, 100);
            }
        }
    } else if (g_rx2type != rx2type::kSecondK2) {
        SetVFOB();
    }
    // Dual watch is heard: a second receiver still muted from before is unmuted.
    if (g_secondrxmuted) ToggleSecondRxMute();
}

void DualOff() {
    // The second K2 no longer stands in for the transmission data.
    g_k2secerror = 0;
    if (IsPowerSdrGroup() && g_hermes) {
        WriteTrace("hermes dual off");
        Send("ZZMU0;");
    }
    if (IsPowerSdrGroup() && g_sunsdr) {
        WriteTrace("set nondual fbbuf");
        FeedVfoBReply();
    }
    SetVFOB();
    if (IsSliceRadio()) SendVfoBFilterAndMode();
    WriteTrace("dual off");
    if (g_rx2type == rx2type::kRx320) SetSecondRxVolume(0);
    if (g_radioswapped) WriteDualBandBit(false);
    if (SubReceiverRadio()) {
        if (IsYaesuGroup() && yaesu::IsFt2000OrLater(g_yaesu)) {
            Send("FR0;");
        } else if (model::IsK3DualOrK4(g_k2) || (g_k2 == model::kK3 && g_kx) || g_kx3test) {
            WriteTrace("dual off k3 of kx3");
            // The command goes out only if the sub receiver was switched on from here or reported
            // on; the state is cleared after all the branches, because they test it.
            if (g_subrxstate) {
                WriteTrace("SB0 2");
                SetSubReceiver(0);
            }
        } else if (IsPowerSdrGroup() && g_sunsdr) {
            // VFO B went back through the reply path above.
        } else if (IsPowerSdrGroup()) {
            if (g_subrxstate) OnMultiRx();
        } else if (g_subrxstate) {
            WriteTrace("SB0 3");
            Send("SB0;");
            SetTuningLock(1500);
            SetVFOB();
        }
        g_subrxstate = 0;
    }
    // An RX-331 that is the main radio has been carrying VFO B's settings, so VFO A's filter, mode
    // and AGC are put back before it is retuned. A sweep does its own tuning and is left alone.
    if (Rx331Present() && !sweepactive) {
        SetFilter(g_rxfilter);
        SetMode(g_mode, g_mode);
        SetAgcMode(g_agcmode);
        // When setradiof itself started this transfer, calling it again would go round in a
        // circle.
        if (!g_rx320fromsetradiof) setradiof();
    }
}

}  // namespace

namespace {
void Rx320TransferOnce();
}  // namespace

void rx320transfer() {
    // Putting VFO A's filter back on an RX-331 beside a Talvane sends the Talvane's frequency again, whose
    // command runs this transfer: the inner run is skipped instead of recursing without end.
    static int running = 0;
    if (running) {
        WriteTrace("rx320transfer already running");
        return;
    }
    // Every early return in Rx320TransferOnce comes back here, so the flag is cleared on each of
    // its paths. A return added between these lines would block all later transfers.
    running = 1;
    Rx320TransferOnce();
    running = 0;
}

namespace {

void Rx320TransferOnce() {
    if (g_swlpanel) {
        // The panel's values win over the globals, so a caller that changes VFO B must have put it
        // in the panel first.
        g_modeb = g_swlpanel->GetModeB();
        OPP_radio_freq = g_swlpanel->VfoB();
    }
    if (!g_rx320fromsetradiof && g_mainwin) g_mainwin->setfocus();
    // With an exchange file named, nothing below runs: no radio is switched, and g_dual keeps its
    // value.
    if (!g_rx320transferfile.empty()) {
        ExchangeFileTransfer();
        AdjustPower();
        return;
    }
    const int paneldual = g_swlpanel ? g_swlpanel->Dual() : g_dual;
    WriteTrace(strprintf("rx320transfer 1, dual %d, mute %d, split %d, rx2status %d", paneldual, g_dualmute,
                         g_split, rx2status));
    // Set before SendMultiRxState and on the panadapter path too, whereas g_dual is only changed
    // once that path has been ruled out.
    g_dualwatch = paneldual;
    SendMultiRxState();
    if (g_perseuspan && g_thp) {
        // The logging ports hear both VFOs again after the change.
        g_thplastfreqa = 0;
        g_thplastfreqb = 0;
        SetTuningLock(500);
    }
    if (g_swlpanel && g_swlpanel->PanDual()) {
        // VFO B is heard on the panadapter's receiver: only the audio changes over.
        WriteTrace("Pandual");
        if (!g_transmitting) SetAudioSource(paneldual ? 5 : 6);
        SetTuningLock(500);
        if (g_omni7 && g_lppandirect) SetRadioVolumeVFOB(g_volumeb);
        AdjustPower();
        return;
    }
    g_dual = paneldual;
    if (g_kachina && g_swlpanel && g_swlpanel->Split()) {
        WriteTrace("Force receive frequency for Kachina");
        setradiof();
    }
    if (IsSliceRadio()) {
        if (g_dual) {
            SetF6000Audio(1, 0);
            // The volume runs from 0 to 63 and is scaled to percent: 63 gives 100 and 32 gives 50.
            // The two slices are then panned to opposite ends, and both return to the middle when
            // dual ends.
            SetF6000AudioVolume(1, g_volumeb * 100 / 63);
            SetF6000AudioPan(0, 0);
            SetF6000AudioPan(1, 100);
        } else {
            SetF6000Audio(1, 1);
            SetF6000AudioPan(0, 50);
            SetF6000AudioPan(1, 50);
        }
    }
    if (g_k4 && g_diversity && g_k4diversitystate != 5) {
        g_k4diversitystate = 5;
        Send("DV1;");
    } else if (g_k4 && !g_diversity && g_k4diversitystate == 1) {
        g_k4diversitystate = 0;
        Send("DV0;");
    }
    // A mute request comes before dual on or off, and neither of them runs. The call below is a
    // toggle, so a receiver that is already muted must be left out or it would be heard again.
    if (g_dualmute) {
        WriteTrace("dual with mute");
        if (!g_secondrxmuted) ToggleSecondRxMute();
    } else if (g_dual || (IsPowerSdrGroup() && rx2status)) {
        DualOn();
    } else {
        DualOff();
    }
    g_dualmute = 0;
    AdjustPower();
}

}  // namespace

void SetSecondRxFreq() {
    if (g_rx2type == rx2type::kRx350) return;
    double w = OPP_radio_freq;
    bool entry = false;
    // The first enabled entry wins, so where two ranges overlap the lower slot is used. The range
    // reaches 1 MHz beyond each band edge.
    for (int i = 1; i <= 5; ++i) {
        const UserTransverter& t = g_usertransverters[i];
        if (!t.enabled || !(t.lower - 1.0 < w && w < t.upper + 1.0)) continue;
        // Bands above 30 MHz are brought down and lower ones brought up: 144.2 with an offset of
        // 116 gives 28.2.
        w += t.lower > 30.0 ? -t.offset : t.offset;
        entry = true;
        break;
    }
    if (!entry) {
        // The radio's built-in 6 m and 2 m converters, on the radios without those bands of their own.
        const bool has6m = RadioCovers6m();
        const bool has2m = !g_sdrconsole && (g_k2 == model::kTs2000 || IsPowerSdrGroup() ||
                                             g_yaesu20 == yaesu20::kFt991Group || g_rx340 == rx340::kRx400);
        if (!has6m && w > 49 && w < 55)
            w -= g_sixmeteroffset;
        else if (!has2m && w > 143 && w < 149)
            w -= g_twometeroffset;
    }
    // Half the filter width plus the low cut, in Hz, is the distance from the carrier to the
    // middle of the passband. A width of 2400 and a cut of 150 give 1350.
    const int c = GetFilterWidth(g_txfilter) / 2 + g_ssblowcut;
    const double t = w + c / 1e6;
    // Coarse steps are 2.5 kHz (400 to the MHz), and the remainder is counted in 5.46 units per
    // Hz. With 14.07401 MHz and 1350 Hz, x is 5629.644, so coarse is 23629, fine is 8790 and the
    // BFO value is 3685.
    const double x = (t - 0.00125) * 400;
    const int coarse = static_cast<int>(x) + 18000;
    const int fine = static_cast<int>((x - std::trunc(x)) * 2500 * 5.46);
    const int bfo = static_cast<int>(c * 2.73);
    // The command ends with a carriage return, so a data byte of 13 would end it early; it goes
    // out as 14.
    auto b = [](int v) { return static_cast<char>((v & 0xff) == 13 ? 14 : (v & 0xff)); };
    SendSecond(std::string{'T', b(coarse >> 8), b(coarse), b(fine >> 8), b(fine), b(bfo >> 8), b(bfo), '\r'});
}

void SetRX340Freq(double f, int pbt, int rit, int width) {
    const int h = width / 2;
    // Reference point for the data mode shifts: 750 for widths up to 1100 Hz, otherwise half the
    // width plus 200, so 2400 gives 1400.
    const int base = h < 550 ? 750 : h + 200;
    const char mode = g_mode;
    if (mode == MODE_CW) {
        // Shifts by the amount the lower edge falls short of 200 Hz. With a pitch of 600 and a
        // width of 1800 that edge is at -300, so the shift is -500; CW reverse below gets +500.
        if (g_bfo - 200 < h) pbt += g_bfo - h - 200;
        if (g_bfo != g_rx340lastbfo) {
            g_rx340lastbfo = g_bfo;
            const int b = std::abs(g_bfo);
            if (g_rx340 == rx340::kRx400)
                SendSecond(strprintf("*C2%04d\r", b));
            else if (!g_pccw)
                SendSecond(strprintf("B%01d.%03d\r", b / 1000, b % 1000));
        }
    } else if (mode == MODE_CWR && !g_omni7) {
        if (g_bfo - 200 < h) pbt += h - g_bfo + 200;
        if (-g_bfo != g_rx340lastbfo) {
            g_rx340lastbfo = -g_bfo;
            const int b = std::abs(g_bfo);
            if (g_rx340 == rx340::kRx400)
                SendSecond(strprintf("*C2-%04d\r", b));
            else if (!g_pccw)
                SendSecond(strprintf("B-%01d.%03d\r", b / 1000, b % 1000));
        }
    } else if ((mode == MODE_RTTY || mode == MODE_RTTYR) && g_rttyoffset != 0) {
        const int o = g_rttyoffset;
        if (mode == MODE_RTTYR)
            pbt += g_rttymode != 0 ? base - o : o - base;
        else if (g_rttymode == 1)
            pbt += o - base;
        else {
            // Here the offset moves the frequency itself and the passband is pulled back. An
            // offset of 2125 with a 500 Hz filter tunes 2125 Hz higher and shifts by 750 - 2125 +
            // 85 = -1290.
            f += o / 1e6;
            pbt += base - o + 85;
        }
    } else if ((mode == MODE_RTTY2 || mode == MODE_RTTY2R) && g_rttyoffset2 != 0) {
        const int o = g_rttyoffset2;
        if (mode == MODE_RTTY2R)
            pbt += g_rttymode2 != 0 ? base - o : o - base;
        else if (g_rttymode2 == 1)
            pbt += o - base;
        else {
            f += o / 1e6;
            pbt += base - o + 85;
        }
    }
    const long long whole = static_cast<long long>(f);
    // The correction is the error in Hz at 10 MHz and grows with the frequency: 20 Hz becomes 28
    // Hz at 14 MHz. The division is done in whole numbers, so fractions of a Hz are dropped.
    double l = f + rit / 1e6 + static_cast<double>(whole * g_rx320frequencycorrection / 10) / 1e6;
    if (g_pbtreset) l -= 0.012;
    // The receiver keeps its own last-sent frequency: the main radio's would hide every retune when both
    // are tuned to the same frequency.
    if (doublecompare(g_rx340lastfreq, l)) {
        g_rx340lastfreq = l;
        if (g_rx340 == rx340::kRx400)
            SendSecond(strprintf("*F1%010.0f\r", l * 1e6));
        else
            SendSecond(strprintf("F%09.6f\r", l));
    }
    if (g_rx340 == rx340::kRx400) return;
    // Read before the count goes down, so a count of 2 forces exactly two sends. The RX-400 has
    // already returned and leaves the count as it is.
    const bool forced = g_rx340pbtresend > 0;
    if (g_rx340pbtresend > 0) --g_rx340pbtresend;
    if (pbt != g_rx340lastpbt || forced) {
        g_rx340lastpbt = pbt;
        // The sign is written separately because -500 / 1000 is 0 in whole numbers and would lose
        // it; -500 is sent as "P-0.500".
        const int m = std::abs(pbt);
        SendSecond(strprintf("P%s%01d.%03d\r", pbt < 0 ? "-" : "", m / 1000, m % 1000));
    }
}

namespace {

int g_rx350lastpbt = kNoPbtSent;
double g_rx2lastnfreq = -1;

int FilterWidthHz(int row) {
    // Rows count from 1. A row outside the table or past the filters in use gives a width of 0
    // instead of a read beyond the table.
    if (row < 1 || row >= kFilterTableRows || row > g_filtercount) return 0;
    return g_filtertable[row].width;
}

}  // namespace

void TuneSecondReceiverVfoB(double w) {
    const long long whole = static_cast<long long>(w);
    // A Jupiter being closed takes VFO B itself, in the RX350's form.
    const bool closingJupiter = g_startsync == 1;
    if (g_rx2type == rx2type::kRx350 || closingJupiter) {
        // The RX-350 shifts its passband for the data modes and CW reverse.
        int p = 0;
        switch (g_modeb) {
            case MODE_RTTY:
                p = g_rttymode == 1 ? g_rttyoffset : -g_rttyoffset;
                break;
            case MODE_RTTYR:
                p = g_rttymode == 1 ? -g_rttyoffset : g_rttyoffset;
                break;
            case MODE_RTTY2:
                p = g_rttymode2 == 1 ? g_rttyoffset2 : -g_rttyoffset2;
                break;
            case MODE_RTTY2R:
                p = g_rttymode2 == 1 ? -g_rttyoffset2 : g_rttyoffset2;
                break;
            case MODE_CWR:
                p = g_omni7 ? 0 : -2 * g_bfo;
                break;
            default:
                break;
        }
        // The shift is sent as a signed 16-bit value, high byte first: -2125 goes out as F7 B3.
        if (p != g_rx350lastpbt) {
            g_rx350lastpbt = p;
            SendSecond(
                std::string{'P', static_cast<char>((p >> 8) & 0xff), static_cast<char>(p & 0xff), '\r'});
        }
        const int cwr = (g_modeb == MODE_CWR && !g_omni7) ? -2 * g_bfo : 0;
        // Going through text rounds to whole Hz: 14.074 gives "0014.074000", then 14074000.
        // Multiplying and cutting off could come out 1 Hz low.
        std::string text = strprintf("%011.6f", w);
        text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
        // The correction applies in full at 10 MHz, by half near 0 and twice over at 30 MHz. CW
        // reverse also lowers the frequency by twice the BFO, the same amount as its passband
        // shift.
        const long long hz = std::atoll(text.c_str()) + cwr + (whole + 10) * g_rx320frequencycorrection / 20;
        const auto u = static_cast<unsigned long>(hz);
        // The four frequency bytes are binary and may be zero, so the record is sent by its length
        // and never as a terminated string.
        const std::string rec{closingJupiter ? 'B' : 'A',          static_cast<char>((u >> 24) & 0xff),
                              static_cast<char>((u >> 16) & 0xff), static_cast<char>((u >> 8) & 0xff),
                              static_cast<char>(u & 0xff),         '\r'};
        if (closingJupiter)
            SendToRadio(rec.data(), static_cast<int>(rec.size()));
        else
            SendSecond(rec);
        return;
    }
    if (g_radioswapped) {
        const int row = g_rxfilterb;
        // The width is read from the filter's name here, not from the table's width field; a row
        // out of range gives 0.
        const int width =
            (row >= 1 && row < kFilterTableRows) ? ParseFilterNameHz(g_filtertable[row].name) : 0;
        SetRX340Freq(w, 0, 0, width);
        return;
    }
    const bool rx331 = Rx331Present();
    if (!(rx331 || (g_rx2type != rx2type::kNone && g_rx2type != rx2type::kSecondK2))) return;
    long long corr = 0;
    int width = FilterWidthHz(g_rxfilterb);
    if (rx331) {
        corr = (whole + 10) * g_frequencycorrection / 20;
        // The test also guards the array: a band number outside these values must not be used as
        // an index.
        if ((g_current_band >= 0 && g_current_band <= 30) || g_current_band == 39)
            corr += g_bandfreqcorr[g_current_band];
        width = GetFilterWidth(FilterRowByCode(g_rxfilterb));
    } else {
        corr = (whole + 10) * g_rx320frequencycorrection / 20;
    }
    unsigned char rec[8];
    TalvaneTuningRecord(w, static_cast<int>(corr), 0, 0, width, g_modeb, rec);
    // An RX-331 is reached through the main radio's port and gets the record each time. The second
    // port gets it only when the frequency differs from the last one sent there.
    if (rx331) {
        SendToRadio(reinterpret_cast<const char*>(rec), 8);
    } else if (doublecompare(g_rx2lastnfreq, w)) {
        g_rx2lastnfreq = w;
        SendToSecondRx(reinterpret_cast<const char*>(rec), 8);
    }
}
