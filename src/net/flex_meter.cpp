// The Flex meter stream: a UDP socket that the radio sends meter datagrams to, the S-meter readings of the
// VFO A and VFO B slices picked out of them, converted and shown with peak hold.
#include "net/flex_meter.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/little_endian.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "widgets/meter.h"

// Receives the radio's meter datagrams over UDP and turns the readings for the two VFOs' slices
// into panel S-meter values. CreateMeterSocket binds a port and tells the radio about it over the
// command link; OnSockMeterRead then drains the socket into ParseF6000Meters, which picks out the
// meter numbers held in the slice table. ParseSMeterDescription reads such a number and its slice
// from a line of text. Readings end up in g_smeter, g_smeterb and g_smeterpeak, and a remote-base
// server also passes them on in the layout SetRemoteSMeter reads.
int g_smeterholdcount = 0;

namespace {
SOCKET g_metersock = INVALID_SOCKET;
int g_meterboundport = 0;

void ShowSMeter(int value, int peak) {
    g_smeter = value;
    if (g_swlpanel) {
        g_swlpanel->ShowMeterValue(value, 4, 0);
        g_swlpanel->ShowMeterPeak(peak, 4);
    }
}
}  // namespace

// VFO A's message holds two little-endian 32-bit numbers, value and peak; VFO B's holds the value
// alone. Shorter messages are ignored. The peak arrives already held, so HoldSMeterPeak is not run
// again. While transmitting, VFO A's reading is dropped but VFO B's is still stored.
void SetRemoteSMeter(const unsigned char* payload, int len, int vfo) {
    if (payload == nullptr) return;
    if (vfo == 0 && len >= 8) {
        if (g_transmitting) return;
        WriteTrace("f6k smeter");
        g_smeterpeak = GetLe32(payload + 4);
        ShowSMeter(GetLe32(payload), g_smeterpeak);
    } else if (vfo == 1 && len >= 4) {
        g_smeterb = GetLe32(payload);
    }
}

bool MeterSocketOpen() { return g_metersock != INVALID_SOCKET; }
int MeterSocketPort() { return g_meterboundport; }

// May be called with no socket open. Notifications are cancelled before the close, and the handle
// is reset so that a read message still in the queue finds nothing to read.
void CloseMeterSocket() {
    if (g_metersock != INVALID_SOCKET) {
        WSAAsyncSelect(g_metersock, nullptr, 0, 0);
        closesocket(g_metersock);
    }
    g_metersock = INVALID_SOCKET;
    g_meterboundport = 0;
}

// Closes an earlier socket first, so calling it again moves the stream to a new one. An empty or
// unreadable local address means listening on all interfaces.
bool CreateMeterSocket(const std::string& localIp) {
    WriteTrace("meter socket start");
    CloseMeterSocket();
    in_addr local{};
    if (localIp.empty() || inet_pton(AF_INET, localIp.c_str(), &local) != 1) local.s_addr = htonl(INADDR_ANY);
    WriteTrace(strprintf("my ip %08lx", static_cast<unsigned long>(ntohl(local.s_addr))));
    g_metersock = socket(AF_INET, SOCK_DGRAM, 0);
    if (g_metersock == INVALID_SOCKET) {
        WriteTrace("meter socket failed");
        return false;
    }
    int port = g_meterport > 0 && g_meterport < 65536 ? g_meterport : 4995;
    bool bound = false;
    // Tries successive ports from the configured one, at most kMeterPortTries, and stops at the
    // top of the range: from 65534 only 65534 and 65535 can be tried.
    for (int i = 0; i < kMeterPortTries && port + i < 65536; ++i) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr = local;
        a.sin_port = htons(static_cast<uint16_t>(port + i));
        if (bind(g_metersock, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            port += i;
            bound = true;
            break;
        }
        WriteTrace(strprintf("meter bind failed %d port %d", WSAGetLastError(), port + i));
    }
    if (!bound) {
        WriteTrace(strprintf("meter socket: no free port in %d tries", kMeterPortTries));
        WriteEventLog("No free port for the Flex 6000 meter stream");
        CloseMeterSocket();
        return false;
    }
    g_meterboundport = port;
    // OnSockMeterRead reads until recv finds nothing more, so the socket must be non-blocking, or
    // that last recv would hang the handler.
    unsigned long on = 1;
    WriteTrace(strprintf("ioctlsocket rc %d", ioctlsocket(g_metersock, FIONBIO, &on)));
    if (WSAAsyncSelect(g_metersock, NetWindow(), WM_SOCK_METER, FD_READ) != 0)
        WriteTrace(strprintf("WSAAsyncSelect failed %d", WSAGetLastError()));
    // Sent only after the bind, because the port obtained may lie above the configured one.
    SetF6000UDPPort(port);
    WriteTrace("meter socket end");
    return true;
}

LRESULT OnSockMeterRead(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // A meter stream that falls silent counts as a lost link, however the radio was found.
    if (g_mainwin) {
        g_mainwin->KillTimer(TIMER_NET_WATCHDOG);
        g_mainwin->SetTimer(TIMER_NET_WATCHDOG, 5000);
    }
    // One notification may stand for several waiting datagrams, so all are read now. EAGAIN or
    // EWOULDBLOCK is the normal end of the loop and is not traced as a failure.
    while (g_metersock != INVALID_SOCKET) {
        unsigned char buf[1024];
        const ssize_t n = recv(g_metersock, buf, sizeof buf, 0);
        if (g_trace_level >= 1) WriteTrace(strprintf("meter recv length %d", static_cast<int>(n)));
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                WriteTrace(strprintf("recvfrom failed %d", errno));
            break;
        }
        ParseF6000Meters(buf, static_cast<int>(n));
    }
    return 1;
}

// A higher reading moves the peak at once and reloads the hold count. With g_peakcount 3 the next
// three readings that are not higher leave it alone; after that each one cuts it by a fifth, 5000
// to 4000 to 3200, but never below 1.
void HoldSMeterPeak(int s) {
    if (s > g_smeterpeak) {
        g_smeterpeak = s;
        g_smeterholdcount = g_peakcount;
    } else if (g_smeterholdcount != 0) {
        --g_smeterholdcount;
    } else {
        g_smeterpeak = static_cast<int>(g_smeterpeak * 0.8);
    }
    if (g_smeterpeak < 1) g_smeterpeak = 1;
}

// Two straight lines that meet at -12322: the upper one gives 1373 there and the lower one 1372 at
// -12323, so the needle does not jump. A raw 0 gives 5223. Very low values come out negative,
// which is why the VFO A path clamps to 1.
int FlexMeterToPanel(int v) { return v < -12322 ? v * 100 / 475 + 3966 : v * 10 / 32 + 5223; }

void ParseF6000Meters(const unsigned char* d, int n) {
    if (d == nullptr || n <= 3) return;
    g_radiosilence = 0;
    const int sa = GetSliceForVfo(0);
    const int sb = GetSliceForVfo(1);
    const int a = sa >= 0 && sa < kSliceCount ? slicetbl[sa].meter : 0;
    const int b = sb >= 0 && sb < kSliceCount ? slicetbl[sb].meter : 0;
    bool seenA = false, seenB = false;
    // The pairs start after 16 bytes and take 4 bytes each: a 40-byte datagram has 6. Leftover
    // bytes that do not fill a pair are ignored, and a shorter datagram has none.
    const int pairs = n >= 16 ? (n - 16) / 4 : 0;
    for (int k = 0; k < pairs; ++k) {
        const unsigned char* p = d + 16 + 4 * k;
        const int number = (p[0] << 8) | p[1];
        // Both halves of a pair are big-endian, and the value is signed: bytes CF DE read as
        // -12322. Without the 16-bit cast it would come out as 53214.
        const int value = static_cast<int16_t>(static_cast<uint16_t>((p[2] << 8) | p[3]));
        // Only the first matching pair counts, so the peak hold advances at most once per
        // datagram. Meter 0 means none is known for the slice and matches nothing.
        if (!seenA && a != 0 && number == a) {
            seenA = true;
            WriteTrace(strprintf("VFO A S Meter value found i %d", k));
            int s = FlexMeterToPanel(value);
            WriteTrace(strprintf("vfoa val %d, value %d", value, s));
            HoldSMeterPeak(s);
            if (s < 1) s = 1;
            // Transmitting stops only the local display; the peak hold above and the forwarding
            // below carry on.
            if (!g_transmitting) ShowSMeter(s, g_smeterpeak);
            if (g_radioserver && g_remotestate == 3) {
                unsigned char msg[8];
                PutLe32(msg, s);
                PutLe32(msg + 4, g_smeterpeak);
                sendtopartner(reinterpret_cast<const char*>(msg), 8, kRmtSMeterA);
            }
        }
        // VFO A and VFO B may listen to the same meter: one pair then serves both.
        if (!seenB && b != 0 && number == b) {
            seenB = true;
            WriteTrace(strprintf("VFO B S Meter value found i %d", k));
            g_smeterb = FlexMeterToPanel(value);
            WriteTrace(strprintf("vfob val %d, value %d", value, g_smeterb));
            if (g_radioserver && g_remotestate == 3) {
                unsigned char msg[4];
                PutLe32(msg, g_smeterb);
                sendtopartner(reinterpret_cast<const char*>(msg), 4, kRmtSMeterB);
            }
        }
    }
}

// Both results are -1 unless found. They are judged separately once the key text is there, so a
// line can give a number without a slice, or the reverse.
void ParseSMeterDescription(const std::string& line, int& number, int& slice) {
    number = -1;
    slice = -1;
    const char* key = "Signal strength of signals in the filter passband#";
    const size_t k = line.find(key);
    if (k == std::string::npos) return;
    const char* after = line.c_str() + k + std::strlen(key);
    if (*after >= '0' && *after <= '9') {
        // strtol returns its largest value on overflow, so the range check also rejects digit
        // strings that are too long.
        const long v = std::strtol(after, nullptr, 10);
        if (v >= 0 && v <= 65535) number = static_cast<int>(v);
    }
    const size_t src = line.find("src=SLC#");
    if (src == std::string::npos) return;
    const size_t num = line.find("num=", src);
    if (num == std::string::npos) return;
    const char c = num + 4 < line.size() ? line[num + 4] : 0;
    // Takes a single digit that fits the eight-entry slice table: "num=1" gives 1, while "num=8"
    // and "num=12" leave -1.
    if (c >= '0' && c <= '7' && (num + 5 >= line.size() || line[num + 5] < '0' || line[num + 5] > '9'))
        slice = c - '0';
}
