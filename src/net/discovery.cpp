// Network start-up for the radios reached over the network, and the UDP discovery of a Flex 6000 on the
// local network. The text form's radio is reached at the address the datagram came from; the binary form
// is taken only when the address it names is its sender's, so a stray or forged datagram cannot send the
// program to another host. A datagram without a real port is refused with a trace.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "net/partner_feed.h"
#include "net/pgxl.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Listens for announcement datagrams on non-blocking UDP sockets and connects to the first radio
// or amplifier whose datagram is accepted. CreateDiscoverySocket runs once and chooses between
// connecting directly and listening; each listening socket reports to the network window with
// WM_SOCK_DISCOVERY. OnSockDiscovery then goes through the g_discovery list, and ReadDiscovery
// empties each socket into the parser for its device. The parsers only judge a datagram;
// ReadDiscovery and ReadPgxlDiscovery store the address in the globals before they start the
// connection. A socket is closed once its device is taken.
int g_discoveryport = 4992;

namespace {

struct DiscoverySocket {
    SOCKET s = INVALID_SOCKET;
    int device = 0;  // 0 the Flex radio, 1 the PGXL amplifier
};

// Holds only sockets that were bound. CloseDiscovery erases entries, so an index or reference into
// it is stale afterwards.
std::vector<DiscoverySocket> g_discovery;
// Set by the first CreateDiscoverySocket and never cleared, so later calls return at once.
int g_discstarted = 0;
// Once set, OnSockDiscovery passes over the radio's sockets but still reads the amplifier's.
int g_discfound = 0;

// These models use the binary form of the datagram; any other number, or none, makes
// ParseFlexDiscovery read the text form.
bool BinaryModel(int m) { return m == 6300 || m == 6400 || m == 6500 || m == 6600 || m == 6700; }

// The text after key in the datagram's text (from byte 34), up to a blank, NUL or the end.
bool TextValue(const std::string& text, const char* key, std::string& out, size_t max) {
    // The first match counts, even inside a longer word, which is why the version key is given
    // with a leading blank.
    const size_t k = text.find(key);
    if (k == std::string::npos) return false;
    const size_t start = k + std::strlen(key);
    size_t end = start;
    while (end < text.size() && text[end] != ' ' && text[end] != 0 && end - start < max) ++end;
    out = text.substr(start, end - start);
    return true;
}

// Takes digits only, so signs and blanks fail, and at most six of them, which strtol cannot
// overflow. The limit itself is allowed; out is written even when the number exceeds it, so
// callers must heed the result.
bool PlainNumber(const std::string& s, long max, long& out) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::strtol(s.c_str(), nullptr, 10);
    return out <= max;
}

// localNet is in network byte order, as it goes straight into the address. Each failure before the
// end closes what was opened and adds nothing to the list.
void StartDiscoverySocket(uint32_t localNet, int device, int port) {
    WriteTrace(strprintf("discovery socket start ip %08lx, sn %d, device %d, port %d",
                         static_cast<unsigned long>(localNet), static_cast<int>(g_discovery.size()), device,
                         port));
    DiscoverySocket d;
    d.device = device;
    d.s = socket(AF_INET, SOCK_DGRAM, 0);
    if (d.s == INVALID_SOCKET) {
        WriteTrace("discovery socket failed");
        return;
    }
    WriteTrace(strprintf("discovery socket start port %d", port));
    int on = 1;
    // Must come before bind, where it lets the port be shared with another program that also
    // allows it.
    if (setsockopt(d.s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
        WriteTrace(strprintf(" setsockopt failed %d", WSAGetLastError()));
        closesocket(d.s);
        return;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = localNet;
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(d.s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        WriteTrace(strprintf(" bind failed %d", WSAGetLastError()));
        closesocket(d.s);
        return;
    }
    unsigned long nb = 1;
    // ReadDiscovery reads until nothing is left, which on a blocking socket would stall the
    // thread.
    WriteTrace(strprintf("ioctlsocket rc %d, sn %d, device %d", ioctlsocket(d.s, FIONBIO, &nb),
                         static_cast<int>(g_discovery.size()), device));
    WSAAsyncSelect(d.s, NetWindow(), WM_SOCK_DISCOVERY, FD_READ);
    g_discovery.push_back(d);
    WriteTrace("discovery socket end");
}

void CloseDiscovery(size_t i) {
    if (i >= g_discovery.size()) return;
    // Notifications are switched off before the socket closes. The erase moves later entries down
    // one place, so a caller looping over the list must not advance after it.
    WSAAsyncSelect(g_discovery[i].s, nullptr, 0, 0);
    closesocket(g_discovery[i].s);
    g_discovery.erase(g_discovery.begin() + static_cast<long>(i));
}

// A PGXL's announcement; true when the amplifier was taken.
bool ReadPgxlDiscovery(const unsigned char* buf, int n, const sockaddr_in& from) {
    if (n < kPgxlDiscoveryMin) return false;
    // Cleared for any datagram that is long enough, even if its address is then refused.
    g_radiosilence = 0;
    std::string ip;
    if (!ParsePgxlDiscovery(buf, n, ntohl(from.sin_addr.s_addr), &ip)) return false;
    g_pgxlradioip = ip;
    WriteTrace("radio ip " + ip);
    ConnectPGXL();
    return true;
}

// Reads one socket; true when it was closed (a radio was taken).
bool ReadDiscovery(size_t i) {
    // Copied out because the list entry is gone after CloseDiscovery.
    const SOCKET s = g_discovery[i].s;
    WriteTrace(strprintf("OnSockDiscoveryN socket %d, sn %d, device %d", s, static_cast<int>(i),
                         g_discovery[i].device));
    // A refused datagram does not end the reading; the loop goes on until recvfrom has no more or
    // a device is taken.
    for (;;) {
        unsigned char buf[1024];
        sockaddr_in from{};
        socklen_t fl = sizeof from;
        const ssize_t n = recvfrom(s, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fl);
        if (g_trace_level >= 1) WriteTrace(strprintf("recv length %d", static_cast<int>(n)));
        if (n <= 0) break;
        if (g_discovery[i].device == 1) {
            if (ReadPgxlDiscovery(buf, static_cast<int>(n), from)) {
                CloseDiscovery(i);
                return true;
            }
            continue;
        }
        if (n < 151) continue;
        g_radiosilence = 0;
        // The sender is passed in host byte order, the form in which the parser builds and
        // compares addresses.
        const DiscoveryResult r = ParseFlexDiscovery(buf, static_cast<int>(n), ntohl(from.sin_addr.s_addr),
                                                     g_f6kchooser != 0, g_f6kradioserial);
        if (!r.accepted) {
            WriteTrace("discovery datagram refused: " + r.reason);
            continue;
        }
        g_netradio_ip = static_cast<int>(r.ip);
        g_netradio_port = r.port;
        g_f6kmodel = r.model;
        // A negative version, which ParseFlexVersion gives for one it cannot use, leaves the
        // earlier numbers standing.
        if (r.version >= 0) {
            g_dspversion = r.version;
            g_netradioversion = r.version;
        }
        WriteTrace(strprintf("Version %d radio ip %08lx, port %d, model %d", g_dspversion,
                             static_cast<unsigned long>(r.ip), r.port, r.model));
        // A radio that did not name its model is still connected to, but counts as not found.
        g_discfound = r.model != 0 ? 1 : 0;
        // The listening socket goes first, so further announcements on it cannot start a second
        // connection. The globals set above must be complete by then.
        CloseDiscovery(i);
        ConnectNetworkRadio();
        return true;
    }
    WriteTrace("OnSockDiscovery exited");
    return false;
}

}  // namespace

// Packs up to three dotted parts into one number that can be compared: "3.4.21" gives 3421, and a
// missing part counts as 0, so "3" gives 3000.
int ParseFlexVersion(const char* text) {
    long long part[3] = {0, 0, 0};
    const char* p = text;
    for (int k = 0; k < 3 && p; ++k) {
        // Kept in 64 bits so that the multiplication below cannot overflow before the result is
        // checked against the int range.
        part[k] = std::strtol(p, nullptr, 10);
        const char* dot = std::strchr(p, '.');
        // The dots are looked for in the first ten characters only.
        p = dot && dot - text < 10 ? dot + 1 : nullptr;
    }
    // The parts come from the network: one too big for a version makes none.
    for (long long v : part)
        if (v < INT_MIN || v > INT_MAX) return -1;
    const long long version = part[0] * 1000 + part[1] * 100 + part[2];
    return version < INT_MIN || version > INT_MAX ? -1 : static_cast<int>(version);
}

// Searches the datagram as text of known length, so NUL bytes inside it do no harm. The ip output
// is written only on success.
bool ParsePgxlDiscovery(const unsigned char* d, int n, uint32_t sender, std::string* ip) {
    if (d == nullptr || n < kPgxlDiscoveryMin) return false;
    if (g_trace_level > 1) {
        std::string hex = strprintf("From Ethernet PGXL count %03X ", static_cast<unsigned>(n));
        for (int k = 0; k < n; ++k) hex += strprintf("%02X ", d[k]);
        WriteTrace(hex);
    }
    const std::string text(reinterpret_cast<const char*>(d), static_cast<size_t>(n));
    std::string named;
    if (!TextValue(text, "ip=", named, 17)) return false;
    std::uint32_t a = 0;
    // The parsed address is in network order and the sender in host order, hence the ntohl. Text
    // that is no address is refused the same way.
    if (!ParseIPv4Address(named, &a) || ntohl(a) != sender) {
        WriteTrace("PGXL discovery datagram refused: address " + named + " is not the sender");
        return false;
    }
    *ip = named;
    return true;
}

// Fills a result whose reason explains a refusal. The length test comes first because the code
// below reads fixed offsets up to byte 34 without checking again.
DiscoveryResult ParseFlexDiscovery(const unsigned char* d, int n, uint32_t sender, bool chooser,
                                   const std::string& serial) {
    DiscoveryResult r;
    if (d == nullptr || n < 151) {
        r.reason = "short";
        return r;
    }
    const std::string text(reinterpret_cast<const char*>(d) + 34, static_cast<size_t>(n - 34));
    if (chooser) {
        std::string sn;
        TextValue(text, "serial=", sn, 19);
        WriteTrace(strprintf("serial %s, vexa serial %s", sn.c_str(), serial.c_str()));
        // With the chooser on, only the radio with the chosen serial number is considered, and the
        // rest of its datagram is not read for others.
        if (sn != serial) {
            r.reason = "other serial number";
            return r;
        }
    }
    // Seven bytes are copied into eight zeroed ones, so atoi always finds an end.
    char model[8] = {};
    std::memcpy(model, d + 21, 7);
    r.model = std::atoi(model);
    if (BinaryModel(r.model)) {
        r.ip = static_cast<uint32_t>(d[0]) | static_cast<uint32_t>(d[1]) << 8 |
               static_cast<uint32_t>(d[2]) << 16 | static_cast<uint32_t>(d[3]) << 24;
        r.port = d[4] << 8 | d[5];
        WriteTrace(strprintf("radio ip %08lx, port %d, model %d", static_cast<unsigned long>(r.ip), r.port,
                             r.model));
    } else {
        std::string v;
        long num = 0;
        r.model = 0;
        // The number starts at the sixth character and at most four digits are taken; anything
        // else leaves the model at 0, which does not by itself refuse the radio.
        if (TextValue(text, "model=", v, 16) && v.size() > 5 && PlainNumber(v.substr(5, 4), 99999, num))
            r.model = static_cast<int>(num);
        // A port that is missing or not a plain number becomes 0, which the range test below turns
        // into a refusal.
        r.port = TextValue(text, "port=", v, 8) && PlainNumber(v, 99999, num) ? static_cast<int>(num) : 0;
        if (TextValue(text, " version=", v, 24)) r.version = ParseFlexVersion(v.c_str());
        // The text form's radio is the one that sent it, whatever address the text names.
        r.ip = sender;
    }
    if (r.port < 1 || r.port > 65535) {
        r.reason = strprintf("port %d out of range", r.port);
    } else if (r.ip != sender) {
        r.reason = strprintf("address %08lx is not the sender %08lx", static_cast<unsigned long>(r.ip),
                             static_cast<unsigned long>(sender));
    } else {
        r.accepted = true;
    }
    return r;
}

void CreateDiscoverySocket() {
    WriteTrace("CreateDiscoverySocket start");
    if (g_discstarted) {
        WriteTrace("discovery socket not first");
        return;
    }
    g_discstarted = 1;
    WriteTrace("discovery socket init worked");
    if (g_sunsdr) {
        OpenSockhubLink();
        return;
    }
    // These radios are connected without discovery; the rest is needed only when the amplifier is
    // in use as well.
    if (g_k4 || g_hermes == hermes::kThetis) {
        ConnectNetworkRadio();
        if (!g_usingpgxlamp) return;
    }
    if (g_usingpgxlamp) StartPGXLDiscovery();
    // The amplifier's socket is opened before this test, so it works with radios that are not on
    // the network too.
    if (!slicemode::IsNetwork(g_slicemode)) return;
    if (g_f6kdirect) {
        ConnectNetworkRadio();
    } else {
        // One socket on the wildcard address receives the radio's broadcasts on every local interface.
        WriteTrace("inaddr_any");
        StartDiscoverySocket(htonl(INADDR_ANY), 0, g_discoveryport);
    }
    ResetPanTable();
    if (CWnd* item = g_dialogbar.GetDlgItem(1244)) item->SetWindowText("Waiting to Connect");
    if (g_wrtc || g_partnerband || g_f6k6panso2r) {
        CreatePartnerReadSocket();
        CreatePartnerWriteSocket();
        if (!g_f6k6panso2r) {
            const std::string text = strprintf("Partner Band %d", g_partnerbandnumber);
            if (CWnd* item = g_dialogbar.GetDlgItem(1249)) item->SetWindowText(text.c_str());
        }
        SetF6000Ping();
    }
}

void StartPGXLDiscovery() {
    // One socket on the wildcard address hears the amplifier's announcements on every interface.
    WriteTrace("PGXL discovery");
    // Keeps to one amplifier socket however often this is called. After the amplifier was taken
    // its socket is gone, so a new call listens again.
    for (const DiscoverySocket& d : g_discovery)
        if (d.device == 1) return;
    StartDiscoverySocket(htonl(INADDR_ANY), 1, g_pgxldiscoveryport);
}

// The message does not say which list entry is meant, so all that are still wanted are read; an
// empty one returns at once. The index moves on only when ReadDiscovery kept the socket, because
// closing it brings the next entry to the same place.
LRESULT OnSockDiscovery(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    for (size_t i = 0; i < g_discovery.size();) {
        if (g_discovery[i].device == 0 && g_discfound) {
            ++i;
            continue;
        }
        WriteTrace(strprintf("OnSockDiscovery sn %d, device %d", static_cast<int>(i), g_discovery[i].device));
        if (!ReadDiscovery(i)) ++i;
    }
    return 1;
}

// Counts sockets still listening, so it falls as devices are taken.
int OpenDiscoverySockets() { return static_cast<int>(g_discovery.size()); }
