// The Flex slice table and the VFO-to-slice lookups, the program's mode characters as Flex mode names, the
// slice tuning and mode commands, and the CAT feed through which the radio's reports reach the reply path.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "net/tci_client.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "shared/radio_state.h"

// Maps the program's two VFOs onto entries of the slice table and turns tuning, mode, transmit and
// split requests into slice commands for the radio. The command functions look the slice up
// through GetSliceForVfo and give up when it yields none, while tuning and mode also wait for the
// two "received" flags below. In the other direction, ApplyF6000Mode and FeedFWReply turn the
// radio's state into reply text pushed through Feed, or work the panel's mode buttons directly.
// With g_sunsdr set, tuning, mode and split go to the TCI functions instead.
F6KSlice slicetbl[kSliceCount];
// SetF6000Freq sends nothing while this is 0; for an operator client it sets the flag itself.
int g_f6kfreqrcvd = 0;
int g_f6kmodercvd = 0;
// Set as a side effect of GetF6000Mode: 3 for DIGU, 2 for DIGL or RTTY, 0 for the other modes.
int g_f6kdigmarker = 0;

namespace {

// Cuts the text to cap - 1 characters and terminates it. cap must be at least 1, since cap - 1
// would wrap round for 0.
void CopyText(char* dst, size_t cap, const std::string& src) {
    const size_t n = src.size() < cap - 1 ? src.size() : cap - 1;
    std::memcpy(dst, src.data(), n);
    dst[n] = 0;
}

// The label text as the operator typed it, without trailing blanks.
std::string Trimmed(const std::string& s) {
    // A label of blanks alone finds nothing and becomes empty; "FT8 " finds index 2 and keeps
    // three characters.
    size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

}  // namespace

// An operator client uses the VFO number itself as the slice index and ignores the table.
// Otherwise the first entry assigned to the VFO wins, or -1 when there is none. in_use is not
// looked at, so callers that need a live slice must test it themselves, and they must check the
// range before indexing.
int GetSliceForVfo(int vfo) {
    if (g_operatorclient) return vfo;
    for (int i = 0; i < kSliceCount; ++i)
        if (slicetbl[i].vexaassign == vfo) return i;
    return -1;
}

void FindVfoSlices() {
    const int a = GetSliceForVfo(0);
    const int b = GetSliceForVfo(1);
    // With no slice known for a VFO (the radio never connected this run) the stored choice is kept rather
    // than overwritten with the defaults.
    if (a >= 0) g_vexaslicea = a;
    if (b >= 0) g_vexasliceb = b;
}

// The pan number is the tenth character of the pan id: "0x40000002" gives 2. A missing slice falls
// back to entry 0, and a short id or a character outside 0 to 7 gives 0.
int GetVfoAPanNumber() {
    int s = GetSliceForVfo(0);
    if (s < 0 || s >= kSliceCount) s = 0;
    const char* id = slicetbl[s].panid;
    if (std::strlen(id) < 10) return 0;
    const char d = id[9];
    return d >= '0' && d <= '7' ? d - '0' : 0;
}

// Three results: 1 for lower sideband data, 0 for upper, -1 when the character is no data mode, so
// the result must not be tested as a plain boolean. '7' and '9' are the reverses of '5' and '8':
// with g_rttymode at 0, '5' gives 1 and '7' gives 0.
int IsTCIDigitalLower(char mode) {
    switch (mode) {
        case '5':
            return g_rttymode == 0;
        case '8':
            return g_rttymode2 == 0;
        case '7':
            return g_rttymode != 0;
        case '9':
            return g_rttymode2 != 0;
        default:
            return -1;
    }
}

int IsFT8Mode() {
    // The label as shown, without its trailing blanks: the shipped default "FT8 " is FT8 as well.
    auto ft = [](const std::string& label) {
        const std::string t = Trimmed(label);
        return t == "FT8" || t == "FT4";
    };
    // Only '5' and '8' can count as FT8; their reverses '7' and '9' give 0 whatever the label
    // says.
    return (g_mode == '5' && ft(g_rttylabel)) || (g_mode == '8' && ft(g_rttylabel2)) ? 1 : 0;
}

// Takes MHz and returns the band in metres, with both edges included. Frequencies between the
// listed bands give 0, for example 10.1.
int FreqToBand(double f) {
    if (f >= 1.8 && f <= 2.0) return 160;
    if (f >= 3.5 && f <= 4.0) return 80;
    if (f >= 7.0 && f <= 7.3) return 40;
    if (f >= 14.0 && f <= 14.35) return 20;
    if (f >= 21.0 && f <= 21.45) return 15;
    if (f >= 28.0 && f <= 29.7) return 10;
    if (f >= 50.0 && f <= 54.0) return 6;
    return 0;
}

// Writes the Flex name for a mode character into out. An unknown character leaves out as the
// caller passed it, but the marker is still reset to 0.
void GetF6000Mode(char rxmode, std::string& out) {
    g_f6kdigmarker = 0;
    const bool second = rxmode == '8' || rxmode == '9';
    const int upper = second ? g_rttymode2 : g_rttymode;
    const std::string label = Trimmed(second ? g_rttylabel2 : g_rttylabel);
    auto data = [&](bool wantUpper) {
        if (wantUpper) {
            g_f6kdigmarker = 3;
            out = "DIGU";
        } else {
            g_f6kdigmarker = 2;
            // The RTTY label matters only on the lower side; the upper side is DIGU even when the
            // label reads RTTY.
            out = label == "RTTY" ? "RTTY" : "DIGL";
        }
    };
    switch (rxmode) {
        case '0':
            out = "AM";
            break;
        case '1':
            out = "USB";
            break;
        case '2':
            out = "LSB";
            break;
        case '3':
        case ':':
            out = "CW";
            break;
        case '4':
            out = "FM";
            break;
        case '6':
            out = "SAM";
            break;
        case '5':
        case '8':
            // The reverse characters below pass the opposite condition: with g_rttymode at 1, '5'
            // becomes DIGU and '7' becomes DIGL.
            data(upper != 0);
            break;
        case '7':
        case '9':
            data(upper == 0);
            break;
        default:
            break;
    }
    WriteTrace(strprintf("GetF6000Mode rxmode %d, f6kmode %s", rxmode, out.c_str()));
}

namespace {
// Hands text to FromServer as if it were a reply. g_flexfeed is 1 only during that call, so code
// running inside it can tell this text apart.
void Feed(const std::string& text) {
    g_flexfeed = 1;
    FromServer(text.c_str(), static_cast<int>(text.size()), 1);
    g_flexfeed = 0;
}
}  // namespace

// Only the width is passed on, not the edges: 2700 and 300 give "FW02400;".
void FeedFWReply(int filterHi, int filterLo) { Feed(strprintf("FW%05d;", filterHi - filterLo)); }

void SetF6000Freq(int vfo, const char* cmd, int len) {
    if (g_sunsdr) {
        SetTCIFreq(vfo, cmd, len);
        return;
    }
    if (g_operatorclient) g_f6kfreqrcvd = 1;
    const int s = GetSliceForVfo(vfo);
    // Nothing is tuned before the radio has reported a frequency, or for a slice that is not in
    // use.
    if (g_f6kfreqrcvd == 0 || s < 0 || s >= kSliceCount || !slicetbl[s].in_use) {
        WriteTrace("f6k frequency not received or slice does not exist");
        return;
    }
    // "FA" or "FB", eleven digits of hertz, ";": the digits as MHz with six decimals.
    std::string freq;
    bool seen = false;
    // Positions 2 to 6 are the MHz digits and 7 to 12 the decimals. "FA00014025000;" gives
    // 14.025000.
    for (int i = 2; i <= 12 && i < len; ++i) {
        const char c = cmd[i];
        if (c < '0' || c > '9') break;
        // Leading zeros are dropped only in front of the point; after it they carry value.
        if (!seen && c == '0' && i < 7) continue;
        if (i == 7) {
            // Below 1 MHz no digit has been kept yet, so a zero goes before the point:
            // "FA00000475000;" gives 0.475000.
            if (!seen) freq += '0';
            freq += '.';
        }
        seen = true;
        freq += c;
    }
    const std::string fbuf(cmd, static_cast<size_t>(len > 0 ? len : 0));
    WriteTrace(
        strprintf("SetF6000Freq slice %d, fbuf %s, length %d, wbuf %s", s, fbuf.c_str(), len, freq.c_str()));
    // Two letters, eleven digits and the semicolon make 14 characters; a shorter command would
    // yield too few decimals.
    if (len < 14) {
        WriteTrace("length less than 14");
        return;
    }
    int autopan = 1;
    // For VFO B, g_f6kautopan at 2 forbids panning altogether. Otherwise a slice in another pan
    // than VFO A's always pans, and one in the same pan follows the setting.
    if (vfo == 1) {
        slicetbl[s].RF_frequency = OPP_radio_freq;
        if (g_f6kautopan == 2) {
            autopan = 0;
        } else {
            const int a = GetSliceForVfo(0);
            if (a < 0 || std::strcmp(slicetbl[s].panid, slicetbl[a].panid) != 0) {
                autopan = 1;
                WriteTrace("VFO B in different Pan");
            } else {
                autopan = g_f6kautopan;
                WriteTrace("VFO B in same Pan");
            }
        }
    } else {
        // The table takes the VFO's frequency before the duplicate test below, so it is up to date
        // even when no command goes out.
        slicetbl[s].RF_frequency = radio_freq;
    }
    // The radio reports every tune back. Sending its own report back to it again (as a band change from
    // the radio does) would start a new report per command: with two reports in flight the program and
    // the radio would tune each other back and forth for ever.
    if (slicetbl[s].reported_freq >= 0 &&
        std::fabs(slicetbl[s].reported_freq - std::atof(freq.c_str())) < 5e-7) {
        WriteTrace(strprintf("slice %d already at %s", s, freq.c_str()));
        return;
    }
    // Marks the reported frequency as unknown until the next report. Without this, tuning away and
    // straight back would match the old report and the second command would be dropped.
    slicetbl[s].reported_freq = -1;
    // A frequency inside a preset segment: PanCheck keeps the pan on that segment itself.
    if (g_f6kpanranges && g_panpresetcount > 0 && PanCheck(s, 0) == 1) autopan = 0;
    SendFlexCommand(strprintf("slice tune %d %s autopan=%d", s, freq.c_str(), autopan));
    if ((g_wrtc || g_partnerband) && s == 0) MonitorPartnerBands(0);
    if (vfo == 0) {
        const int k = std::strlen(slicetbl[s].panid) >= 10 ? slicetbl[s].panid[9] - '0' : -1;
        WriteTrace(strprintf("panid %s, panindex %d, Mode %d", slicetbl[s].panid, k, g_mode));
        if (k >= 0 && k < kPanCount) f6kpantbl[k].band = FreqToBand(slicetbl[s].RF_frequency);
        WriteTrace("bandindex 2");
        // The choice of transmit filter depends on radio_freq and the mode, so it is made again
        // after VFO A tunes.
        SetF6000TxFilterForMode();
    }
}

void SetF6000Mode(int vfo, const std::string& mode) {
    if (g_sunsdr) {
        SetTCIModulation(vfo, mode);
        return;
    }
    const int s = GetSliceForVfo(vfo);
    WriteTrace(strprintf("SetF6000Mode slice %d, mode %s, realslice %d", vfo, mode.c_str(), s));
    if (g_f6kmodercvd == 0) {
        WriteTrace("f6k mode not received");
        return;
    }
    if (s < 0 || s >= kSliceCount) return;
    std::strncpy(slicetbl[s].mode, mode.c_str(), sizeof slicetbl[s].mode - 1);
    // strncpy leaves no terminator when the name fills the field.
    slicetbl[s].mode[sizeof slicetbl[s].mode - 1] = 0;
    SendFlexCommand(strprintf("slice set %d mode=%s", s, mode.c_str()));
    if (g_f6krxeqbymode) SendF6000RXEQ();
}

// Brings a mode name from the radio into the program. With flag 1 the panel's mode functions are
// called directly and a missing panel ends it; otherwise the mode goes through the reply path as a
// ZZMD text.
void ApplyF6000Mode(const char* mode, int flag) {
    if (mode == nullptr) return;
    const std::string m(mode);
    if (flag == 1) {
        if (!g_swlpanel) return;
        if (m == "LSB")
            g_swlpanel->SetModeLSB();
        else if (m == "USB")
            g_swlpanel->SetModeUSB();
        else if (m == "SAM")
            g_swlpanel->SetModeSAM();
        else if (m == "CW")
            g_swlpanel->SetModeCW();
        else if (m == "NFM" || m == "FM" || m == "DFM")
            g_swlpanel->OnFm();
        else if (m == "AM")
            g_swlpanel->SetModeAM();
        else if (m == "RTTY" || m == "DIGL" || m == "DIGU") {
            // The data buttons select exactly their first mode here instead of toggling to its reverse.
            g_exactdatamode = 1;
            // RTTY takes the first data button regardless of sideband. DIGL and DIGU take the
            // first button whose setting matches their sideband, and none when neither does.
            if (m == "RTTY")
                g_swlpanel->SetModeRTTY();
            else if (m == "DIGL" && g_rttymode == 0)
                g_swlpanel->SetModeRTTY();
            else if (m == "DIGL" && g_rttymode2 == 0)
                g_swlpanel->SetModeData();
            else if (m == "DIGU" && g_rttymode == 1)
                g_swlpanel->SetModeRTTY();
            else if (m == "DIGU" && g_rttymode2 == 1)
                g_swlpanel->SetModeData();
            g_exactdatamode = 0;
        }
        if (g_f6krxeqbymode) SendF6000RXEQ();
        return;
    }
    // These digits are not the characters GetF6000Mode takes: LSB is '0' here but '2' there. Zero
    // means no match, which is distinct from the character '0'.
    char digit = 0;
    if (m == "LSB")
        digit = '0';
    else if (m == "USB")
        digit = '1';
    else if (m == "SAM")
        digit = '2';
    else if (m == "CW")
        digit = '3';
    else if (m == "NFM" || m == "FM" || m == "DFM")
        digit = '5';
    else if (m == "AM")
        digit = '6';
    else if (m == "DIGU")
        digit = '7';
    else if (m == "DIGL" || m == "RTTY")
        digit = '9';
    // A mode the panel has no button for is not fed.
    if (digit == 0) return;
    WriteTrace("zzmdbuf fromserver f6000");
    Feed(std::string("ZZMD") + digit + ";");
    if (g_f6krxeqbymode) SendF6000RXEQ();
}

// Starts at a value that is neither 0 nor 1, so the first SetF6000Split call is not taken for a
// repeat.
int g_lastsplit = 100;
int waitingslice = 0;

void SetF6000TX(int vfo) {
    const int s = GetSliceForVfo(vfo);
    WriteTrace(strprintf("SetF6000TX slice %d, realslice %d", vfo, s));
    if (s < 0 || s >= kSliceCount) return;
    SendFlexCommand(strprintf("slice set %d tx=1", s));
}

void SetF6000CreateSlice(const std::string& panid, const std::string& freq, const std::string& mode) {
    WriteTrace("SetF6000CreateSlice");
    SendFlexCommand(
        strprintf("slice create mode=%s freq=%s pan=%s", mode.c_str(), freq.c_str(), panid.c_str()));
}

void SetF6000RemoveSlice(int slice) {
    WriteTrace("SetF6000RemoveSlice");
    if (slice < 0 || slice >= kSliceCount) return;
    SendFlexCommand(strprintf("slice remove %d", slice));
}

// Fills VFO B's table entry with VFO A's pan and the new mode, then asks the radio for the slice.
// With no slice for VFO A the pan stays empty; with no entry for VFO B the command is still sent.
void SetF6000CreateVFOBSlice() {
    WriteTrace("SetF6000CreateVFOBSlice");
    const int a = GetSliceForVfo(0);
    const int b = GetSliceForVfo(1);
    std::string pan = a >= 0 && a < kSliceCount ? slicetbl[a].panid : "";
    if (b >= 0 && b < kSliceCount) CopyText(slicetbl[b].panid, sizeof slicetbl[b].panid, pan);
    SendSliceTable();
    std::string mode;
    GetF6000Mode(g_modeb, mode);
    if (b >= 0 && b < kSliceCount) CopyText(slicetbl[b].mode, sizeof slicetbl[b].mode, mode);
    // The radio gets the frequency less g_xvapplied, and the same value is compared with the pan
    // limits below.
    const double f = OPP_radio_freq - g_xvapplied;
    const std::string freq = strprintf("%03.6f", f);
    if (g_f6kpanranges && g_panpresetcount > 0 && a >= 0 && a < kSliceCount &&
        (f < slicetbl[a].pan_low || f > slicetbl[a].pan_high)) {
        // Outside VFO A's pan segment: the radio opens a new pan for it.
        pan = "ffffffff";
        if (b >= 0 && b < kSliceCount) {
            CopyText(slicetbl[b].panid, sizeof slicetbl[b].panid, pan);
            SendSliceTable();
        }
    }
    SetF6000CreateSlice(pan, freq, mode);
}

void SetF6000RemoveVFOBSlice() {
    WriteTrace("SetF6000RemoveVFOBSlice");
    SetF6000RemoveSlice(GetSliceForVfo(1));
}

// Switching split on takes one of three ways: use VFO B's slice as it is, remove it and create it
// again by timer, or create one at once. Switching off only moves transmit back to VFO A and
// leaves VFO B's slice in place.
void SetF6000Split(int on) {
    const int b = GetSliceForVfo(1);
    WriteTrace(strprintf("SetF6000Split %d, vfob realslice %d", on, b));
    if (on == g_lastsplit) {
        WriteTrace("exit lastsplit equal");
        return;
    }
    g_lastsplit = on;
    if (g_sunsdr) {
        SetTCISplit(on);
        return;
    }
    if (!on) {
        WriteTrace("f6000tx 2");
        SetF6000TX(0);
        FreqChangedFanout();
        SetHFBTxOut(0);
        return;
    }
    if (b >= 0 && b < kSliceCount && slicetbl[b].in_use) {
        const int a = GetSliceForVfo(0);
        const bool samePan =
            a >= 0 && a < kSliceCount && std::strcmp(slicetbl[a].panid, slicetbl[b].panid) == 0;
        // The slice is reused when it shares VFO A's pan or lies more than 1 MHz away. At 14.025
        // and 14.200 in different pans it is removed and created again.
        if (samePan || std::fabs(radio_freq - OPP_radio_freq) > 1.0) {
            std::string mode;
            GetF6000Mode(g_modeb, mode);
            SetF6000Mode(1, mode);
            SetF6000TX(1);
        } else {
            // Remove, then create on VFO A's pan a second later, without holding up the program meanwhile.
            SetF6000RemoveVFOBSlice();
            NetWindow()->SetTimer(kNetSplitSliceTimer, 1000);
        }
    } else {
        SetF6000CreateVFOBSlice();
        waitingslice = 1;
    }
    SetHFBTxOut(1);
}

// Second half of the remove-and-create path in SetF6000Split, run once the old slice has had time
// to go.
void SplitSliceTimer() {
    SetF6000CreateVFOBSlice();
    waitingslice = 1;
}
