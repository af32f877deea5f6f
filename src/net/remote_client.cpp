// The operator client's handler of the server's messages past the link's own: the radio's bytes go to
// this program's own reply parsers, meters and accessory states are taken over. The same entry point takes
// the CAT text the network-radio parsers build, so that it reaches the reply path like a serial radio's.
// Every payload has passed its type's length rule before it gets here; each reader still stays inside
// the length it is given.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/flex_meter.h"
#include "net/little_endian.h"
#include "net/net_radios.h"
#include "net/remote_base.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "radio/reply/tentec_records.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

int g_remotecarryreset = 0;

namespace {

// Room for the unfinished tail that one call keeps for the next. Each work buffer takes up to 512
// carried and 2600 fresh bytes, and the ten zero bytes then end at 3122 of its 3128.
constexpr int kCarryBytes = 512;
constexpr int kFreshBytes = 2600;

char g_feedcarry[kCarryBytes];
int g_feedcount = 0;
char g_ttcarry[kCarryBytes];
int g_ttcount = 0;
char g_ldgremotecarry[8];
int g_ldgremotecount = 0;

// A number written as text inside a payload, read no further than the payload.
int TextNumber(const char* p, int len) {
    // Copied because the payload need not end in a NUL. At most 15 characters count, and a length
    // of zero or less gives 0.
    char buf[16];
    const int n = len < 15 ? len : 15;
    std::memcpy(buf, p, static_cast<size_t>(n < 0 ? 0 : n));
    buf[n < 0 ? 0 : n] = 0;
    return std::atoi(buf);
}

// Sends the radio's bytes one of three ways: network slice modes to ParseFlex, K2 and XK2000 to
// k2parse, the rest to ProcessPrimaryRadioData. The last two join the tail carried from the call
// before with the new bytes, since a reply may be split over messages.
void RadioData(const char* payload, int len) {
    // The reset asked for when the link closes is carried out here, so that half a reply from the
    // old link is not joined to the first bytes of the new one.
    if (g_remotecarryreset) {
        g_remotecarryreset = 0;
        g_feedcount = 0;
        g_ttcount = 0;
    }
    // With g_flexfeed set the payload passes ParseFlex by and goes to the reply parsers below,
    // even in a network mode.
    if (slicemode::IsNetwork(g_slicemode) && !g_flexfeed) {
        ParseFlex(payload, len);
        return;
    }
    if (len > kFreshBytes) len = kFreshBytes;
    if (g_k2 || g_xk2000) {
        // The tail carried from before, the new bytes, ten zero bytes.
        char work[kCarryBytes + kFreshBytes + 16];
        // The count comes back from the parser; out of range it would carry the copies below past
        // their buffers.
        if (g_feedcount < 0 || g_feedcount > kCarryBytes) g_feedcount = 0;
        std::memcpy(work, g_feedcarry, static_cast<size_t>(g_feedcount));
        std::memcpy(work + g_feedcount, payload, static_cast<size_t>(len));
        const int total = g_feedcount + len;
        std::memset(work + total, 0, 10);
        const char* who = g_xk2000 ? "XK2000 " : "K2 ";
        if (g_trace_level > 1)
            WriteTrace(strprintf("before %scount %d ", who, total) +
                       std::string(work, static_cast<size_t>(total)));
        WriteTrace(strprintf(g_xk2000 ? "From xk2000 count %d " : "From K2 count %d ", total));
        CatReplyBuffers bufs;
        // The returned count is the length of the new tail in g_feedcarry. The filled buffers go
        // on only for a K2 with a main window.
        g_feedcount = k2parse(work, total, g_feedcarry, 1, bufs);
        if (g_k2 && g_mainwin) g_mainwin->ProcessReplyBuffers(bufs);
        return;
    }
    if (!g_mainwin) return;
    char work[kCarryBytes + kFreshBytes + 16];
    if (g_ttcount < 0 || g_ttcount > kCarryBytes) g_ttcount = 0;
    std::memcpy(work, g_ttcarry, static_cast<size_t>(g_ttcount));
    std::memcpy(work + g_ttcount, payload, static_cast<size_t>(len));
    std::memset(work + g_ttcount + len, 0, 10);
    if (g_trace_level > 1)
        WriteTrace(strprintf("before Kachina count %d ", g_ttcount + len) +
                   std::string(work, static_cast<size_t>(g_ttcount + len)));
    // Unlike k2parse, which gets the total, this takes the new length and the carried length
    // separately.
    g_ttcount = g_mainwin->ProcessPrimaryRadioData(work, len, g_ttcount, g_ttcarry);
}

void RadioInfo(const unsigned char* p) {
    WriteTrace(strprintf("b3 %02x, b4 %02x", p[3], p[4]));
    g_newjup = p[0];
    g_jupiteroption = p[1];
    g_filtercount = p[2];
    if (!g_kachina) {
        // Low byte first: D2 and 04 (hex) give 1234, shown as DSP VERSION 1.234. The function
        // reads p[0] to p[4] untested, so the payload must have at least five bytes.
        g_dspversion = p[3] | (p[4] << 8);
        g_radioversion = strprintf("DSP VERSION %1.3f", g_dspversion / 1000.0);
    }
}

void Rotor(const char* p) {
    g_heardrotor = 1;
    // Exactly three characters are compared and copied, as the payload brings no NUL; the fourth
    // place in g_rotorbearing is for the one added here. An unchanged bearing is not shown again.
    const bool change = std::memcmp(g_rotorbearing, p, 3) != 0;
    if (change) {
        std::memcpy(g_rotorbearing, p, 3);
        g_rotorbearing[3] = 0;
        ShowRotorBearing(g_rotorbearing);
    }
    WriteTrace(strprintf("from rotor server %s, change %d", g_rotorbearing, change ? 1 : 0));
}

// The amplifier panel's power and operate buttons as the server reports them.
void AmpButtons(const char* power, int powerLit, int operLit) {
    if (!g_amppanel.GetSafeHwnd()) return;
    if (CBiStateButton* b = power ? g_amppanel.Button(CAMPPanel::kOff) : nullptr) {
        b->SetWindowText(power);
        b->SetState(powerLit);
    }
    if (CBiStateButton* b = operLit >= 0 ? g_amppanel.Button(CAMPPanel::kOper) : nullptr)
        b->SetState(operLit);
}

void AmpState(const char* p, int len) {
    switch (p[0]) {
        case 1:
            g_amp_power = 1;
            AmpButtons("ON", 1, -1);
            break;
        case 2:
            g_amp_power = 0;
            g_a87oper = 0;
            AmpButtons("OFF", 0, 0);
            break;
        case 3:
            g_a87oper = 1;
            g_a87known = 1;
            AmpButtons(nullptr, 0, 1);
            break;
        case 4:
            g_a87oper = 0;
            g_a87known = 1;
            AmpButtons(nullptr, 0, 0);
            break;
        case 5: {
            const int fault = TextNumber(p + 1, len - 1);
            const std::string text = fault ? strprintf("Fault %d", fault) : std::string();
            WriteTrace(fault ? text : std::string("Fault cleared"));
            g_amppanel.ShowFault(text);
            break;
        }
        default:
            break;
    }
}

void AmpMeter(const char* p, int len) {
    g_amppanel.ShowMeter(std::string(p, strnlen(p, static_cast<size_t>(len))));
    const int power = TextNumber(p, len);
    if (power == 0) return;
    if (g_swlpanel) g_swlpanel->ShowMeterValue(power, 1, 0);
    // Type 2 carries the SWR from the fifth character on: the text 100 15 gives power 100 and SWR
    // value 15. A value of 0 is not taken.
    if (g_amp_type == 2 && len > 4) {
        const int swr = TextNumber(p + 4, len - 4);
        if (swr != 0) g_swr = swr;
    }
}

void PowerMeter(const char* p) {
    // Three fields of up to five characters lie at 0, 6 and 12, so 17 bytes are read. g_swr is set
    // in any case, the panel's meter only while transmitting.
    g_swr = TextNumber(p + 12, 5);
    if (g_transmitting && g_swlpanel) g_swlpanel->ShowMeterValue(TextNumber(p, 5), 1, TextNumber(p + 6, 5));
}

}  // namespace

void RemoteStateMessage(char* msg) {
    std::memset(msg, 0, kRemoteStateBytes);
    msg[0] = g_mode;
    // Hertz as eleven digits with leading zeros: 14.2 MHz becomes 00014200000. The size 12 leaves
    // room for the NUL at msg[12], just before the second mode at msg[13].
    std::snprintf(msg + 1, 12, "%011.0f", radio_freq * 1000000.0);
    msg[13] = g_modeb;
    std::snprintf(msg + 14, 12, "%011.0f", OPP_radio_freq * 1000000.0);
    msg[26] = static_cast<char>(g_swlpanel ? g_swlpanel->Split() : 0);
    // The server takes the step back as speed - base - 10.
    msg[27] = static_cast<char>(g_keyerspeed + g_keyercw + 10);
    msg[28] = static_cast<char>(g_keyercw);
    msg[29] = static_cast<char>(g_brange);
    msg[30] = static_cast<char>(g_txloop);
}

void FromServer(const char* payload, int len, int type) {
    if (payload == nullptr && len > 0) return;
    if (len < 0) return;
    // Has to come before the switch: readers such as Rotor and PowerMeter take fixed offsets
    // without looking at len.
    if (!RemotePayloadLengthOk(type, RemoteDirection::ToClient, len)) {
        WriteTrace(strprintf("server message type %d of %d bytes ignored", type, len));
        return;
    }
    const auto* u = reinterpret_cast<const unsigned char*>(payload);
    switch (type) {
        case RMT_RADIO_DATA:
            RadioData(payload, len);
            break;
        case RMT_FREQ_MODE:
            ParseF6000Meters(u, len);
            break;
        case RMT_RADIO_INFO:
            RadioInfo(u);
            break;
        case RMT_LDG: {
            char buf[96];
            const int n = len < 80 ? len : 80;
            std::memcpy(buf, payload, static_cast<size_t>(n));
            g_ldgremotecount = ParseLdgReply(g_ldgremotecount, n, g_ldgremotecarry, buf);
            break;
        }
        case RMT_ROTOR:
            Rotor(payload);
            break;
        case RMT_ROTOR_MOVING:
            g_rotormoving = payload[0] == 1 ? 1 : 0;
            ShowRotorMoving(g_rotormoving);
            break;
        case RMT_AMP_METER:
            AmpMeter(payload, len);
            break;
        case RMT_AMP_STATE:
            AmpState(payload, len);
            break;
        case RMT_AMP_TEMP: {
            // A temperature message marks the amplifier as type 2, and from then on AmpMeter looks
            // for an SWR in the meter text.
            g_amp_type = 2;
            const std::string text(payload, strnlen(payload, static_cast<size_t>(len)));
            WriteTrace("amplifier temperature " + text);
            g_amppanel.ShowTemperature(text);
            break;
        }
        case RMT_TUNE_DONE:
            EndTuneCycle();
            break;
        case RMT_POWER_METER:
            PowerMeter(payload);
            break;
        case RMT_WATTMETER:
            // The first argument lies at offset 16 and the second at 0, so the payload has to
            // reach 20 bytes.
            OnWaveNodeMessage(static_cast<WPARAM>(GetLe32(u + 16)), static_cast<LPARAM>(GetLe32(u)));
            break;
        case RMT_SMETER_A:
            SetRemoteSMeter(u, len, 0);
            break;
        case RMT_SMETER_B:
            SetRemoteSMeter(u, len, 1);
            break;
        case RMT_SLICE_TABLE:
            if (slicemode::IsNetwork(g_slicemode)) ReceiveSliceTable(u, len);
            break;
        default:
            break;
    }
}
