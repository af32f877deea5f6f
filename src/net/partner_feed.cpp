// The partner-station link (two stations side by side tell each other their frequency or monitored
// bands) and the frequency feed to a KPA1500 amplifier or a band-data device. Every link stays off until
// its address is configured, and the partner's datagrams are taken only from the partner's address.
#include "net/partner_feed.h"

#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "net/flex.h"
#include "net/host_lookup.h"
#include "net/little_endian.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "net/tci_client.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

SOCKET g_hfeedsock = INVALID_SOCKET;
std::uint32_t g_feedaddr = 0;
std::uint32_t g_partneraddr = 0;
int g_monpanbands[3] = {100, 100, 100};
int g_partnerbands[3] = {100, 100, 100};
double g_feedlasttx = 0;

namespace {
// Each link has its own lookup, so an answer is checked against the requests of that link alone.
HostLookup s_partnerlookup;
HostLookup s_feedlookup;

// Returns a non-blocking UDP socket, or INVALID_SOCKET after a trace. It is not bound, so the
// system picks the local port at the first send. The caller stores the handle and closes it.
SOCKET NewUdpSocket(const char* name) {
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET) {
        WriteTrace(strprintf("socket %s failed", name));
        return s;
    }
    // Non-blocking mode makes a send that can't proceed fail at once instead of holding up the
    // calling thread.
    unsigned long on = 1;
    WriteTrace(strprintf("ioctlsocket %s rc %d", name, ioctlsocket(s, FIONBIO, &on)));
    return s;
}

void ShowPartnerText(const std::string& text) {
    if (CWnd* item = g_dialogbar.GetDlgItem(1249)) item->SetWindowText(text.c_str());
}
}  // namespace

// Both edges of a range count as inside: 7000 and 7300 both give 40. A frequency between the
// ranges, such as 10100, returns previous, so the last known band stays in force.
int PartnerBandOfKhz(int khz, int previous) {
    if (khz >= 3500 && khz <= 4000) return 80;
    if (khz >= 7000 && khz <= 7300) return 40;
    if (khz >= 14000 && khz <= 14350) return 20;
    if (khz >= 21000 && khz <= 21450) return 15;
    if (khz >= 28000 && khz <= 29700) return 10;
    return previous;
}

// Tries the bands from 160 down to 10 and returns the first that is in neither list. With partner
// {160, 80, 40} and mine {40, 20, 15} the result is 10. Six pans cover all six bands only when no
// band appears twice.
int MissingContestBand(const int partner[3], const int mine[3]) {
    static const int kOrder[6] = {160, 80, 40, 20, 15, 10};
    for (int b : kOrder) {
        bool used = false;
        for (int i = 0; i < 3; ++i) used = used || partner[i] == b || mine[i] == b;
        if (!used) return b;
    }
    return 0;
}

// With a host name this can run twice: the first call starts the lookup and returns, and
// OnPartnerHostFound calls again once the answer is in. Calling it again also replaces a socket
// that is already open.
void CreatePartnerReadSocket() {
    if (g_wrtcpartnervexaip.empty()) {
        WriteTrace("partner link off: no partner address");
        return;
    }
    // Cleared before the lookup, so that while the address is unknown SendToPartnerStation sends
    // nothing and OnSockPartnerRead drops what arrives.
    g_partneraddr = 0;
    std::uint32_t addr = 0;
    // A name still being looked up opens the socket when its answer comes.
    if (!s_partnerlookup.Ready(g_wrtcpartnervexaip, NetWindow(), WM_PARTNER_HOST_FOUND, "partner", &addr))
        return;
    g_partneraddr = addr;
    WriteTrace(strprintf("receive partner ip %08lx, port %ld",
                         static_cast<unsigned long>(ntohl(g_partneraddr)), g_mywrtcport));
    // The old socket has to go first, because it may still hold the port that the new one is about
    // to bind.
    if (g_udpreadsock != INVALID_SOCKET) closesocket(g_udpreadsock);
    g_udpreadsock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (g_udpreadsock == INVALID_SOCKET) {
        WriteTrace("socket partnerread failed");
        return;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(static_cast<uint16_t>(g_mywrtcport));
    if (::bind(g_udpreadsock, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        WriteTrace(strprintf(" bind partnerread failed %d", WSAGetLastError()));
        closesocket(g_udpreadsock);
        // Marks the link as closed, so that the read loop and the next call don't use the closed
        // handle.
        g_udpreadsock = INVALID_SOCKET;
        return;
    }
    unsigned long on = 1;
    WriteTrace(strprintf("ioctlsocket partnerread rc %d", ioctlsocket(g_udpreadsock, FIONBIO, &on)));
    // From here on arriving datagrams are announced to the network window, which calls
    // OnSockPartnerRead.
    WriteTrace(strprintf("WSAAsyncSelect partnerread rc %d",
                         WSAAsyncSelect(g_udpreadsock, NetWindow(), WM_SOCK_PARTNER, FD_READ)));
}

// Opens the sending side only. The destination address comes from CreatePartnerReadSocket, so
// sending works only after both have succeeded.
void CreatePartnerWriteSocket() {
    if (g_udpwritesock != INVALID_SOCKET) closesocket(g_udpwritesock);
    g_udpwritesock = NewUdpSocket("partnerwrite");
}

void SendToPartnerStation(const char* bytes, int len) {
    if (bytes == nullptr || len <= 0) return;
    WriteTrace(strprintf("sendto partner ip %08lx, port %ld",
                         static_cast<unsigned long>(ntohl(g_partneraddr)), g_partnerwrtcport));
    // Sending before the link is ready is not an error for the caller: the datagram is traced with
    // rc -1 and dropped, not queued.
    if (g_udpwritesock == INVALID_SOCKET || g_partneraddr == 0) {
        WriteTrace(strprintf("bad dgram send rc %d, length %d", -1, len));
        return;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // The address is already in network order and is copied as it is, while the port is kept in
    // host order and needs htons.
    to.sin_addr.s_addr = g_partneraddr;
    to.sin_port = htons(static_cast<uint16_t>(g_partnerwrtcport));
    const ssize_t rc = ::sendto(g_udpwritesock, bytes, static_cast<size_t>(len), 0,
                                reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (rc == len)
        WriteTrace(strprintf("good dgram send %d, length %d", bytes[0], len));
    else
        WriteTrace(strprintf("bad dgram send rc %d, length %d", static_cast<int>(rc), len));
}

// g_f6k6panso2r selects the layout: off, six bytes of frequency text; on, three 32-bit
// little-endian band numbers in twelve bytes. A datagram of any other length than the selected
// layout's is ignored.
void PartnerDatagram(const unsigned char* d, int n) {
    if (d == nullptr) return;
    if (!g_f6k6panso2r) {
        if (n != 6) return;
        char text[7] = {};
        std::memcpy(text, d, 6);
        // The sixth byte is overwritten, so its value doesn't matter and the text always ends
        // after five characters.
        text[5] = '\0';
        // Five characters of kHz, blank-padded: anything else is not a frequency.
        int khz = 0;
        bool digits = false;
        for (int i = 0; i < 5; ++i) {
            const char c = text[i];
            // Blanks are accepted only before the first digit: " 7025" gives 7025, while "70 25"
            // and "7025 " are refused. Five blanks leave digits false and are refused below.
            if (c == ' ' && !digits) continue;
            if (c < '0' || c > '9') return;
            digits = true;
            khz = khz * 10 + (c - '0');
        }
        if (!digits) return;
        g_partnerbandnumber = PartnerBandOfKhz(khz, g_partnerbandnumber);
        ShowPartnerText(text);
        if (g_wrtc) MonitorPartnerBands(0);
        return;
    }
    if (n != 12) return;
    for (int i = 0; i < 3; ++i) g_partnerbands[i] = static_cast<int>(GetLe32(d + 4 * i));
    WriteTrace(strprintf("partnerband1 %d, partnerband2 %d, partnerband3 %d", g_partnerbands[0],
                         g_partnerbands[1], g_partnerbands[2]));
    // This station's monitor pans are pans 0 to 2, the ones whose bands it sends to the partner.
    for (int i = 0; i < 3; ++i) g_monpanbands[i] = f6kpantbl[i].band;
    // One unknown band among the six ends the pass, since a band reported as missing might be the
    // one not yet known. The partner's bands stay stored, but the antenna check at the end is
    // skipped as well.
    for (int i = 0; i < 3; ++i)
        if (g_partnerbands[i] == 100 || g_monpanbands[i] == 100) return;
    const int missing = MissingContestBand(g_partnerbands, g_monpanbands);
    if (missing != 0) {
        const int active = FreqToBand(radio_freq);
        WriteTrace(strprintf("missing %d, activeband %d", missing, active));
        // Moves at most one pan per datagram, and only one that duplicates a partner's band. With
        // partner {80, 40, 20}, own pans {20, 15, 10} and 15 active, 160 is missing and pan 0
        // moves there from 20.
        for (int i = 0; i < 3; ++i) {
            // The pan on the operating band stays where it is, even if the partner monitors that
            // band too.
            if (g_monpanbands[i] == active) continue;
            const bool partners = g_monpanbands[i] == g_partnerbands[0] ||
                                  g_monpanbands[i] == g_partnerbands[1] ||
                                  g_monpanbands[i] == g_partnerbands[2];
            if (!partners) continue;
            ChangetoMissing(missing, i);
            break;
        }
    }
    if (g_mainwin) g_mainwin->CheckMonitorPanAnts(0);
}

LRESULT OnSockPartnerRead(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    WriteTrace("OnSockPartnerRead called");
    // Reads until the non-blocking socket has nothing left, so one notice can serve several
    // datagrams. The handle is tested on each pass in case it was closed meanwhile.
    while (g_udpreadsock != INVALID_SOCKET) {
        // Larger than both accepted lengths, so an over-long datagram can't be cut down to a valid
        // 12 bytes.
        unsigned char buf[64];
        sockaddr_in from{};
        socklen_t fl = sizeof from;
        const ssize_t n =
            ::recvfrom(g_udpreadsock, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fl);
        if (n <= 0) break;
        if (g_trace_level >= 1) WriteTrace(strprintf("sock partnerread recv length %d", static_cast<int>(n)));
        // Both addresses are in network order and compare directly. The port is not compared,
        // because a sending socket made by NewUdpSocket has no fixed one.
        if (g_partneraddr == 0 || from.sin_family != AF_INET || from.sin_addr.s_addr != g_partneraddr) {
            WriteTrace(strprintf("partner datagram from %08x dropped: not the partner",
                                 static_cast<unsigned>(ntohl(from.sin_addr.s_addr))));
            continue;
        }
        PartnerDatagram(buf, static_cast<int>(n));
    }
    WriteTrace("OnSockpartnerread exited");
    return 0;
}

void CreateB26WriteSocket() {
    if (g_hfeedsock != INVALID_SOCKET) closesocket(g_hfeedsock);
    g_hfeedsock = NewUdpSocket("b26write");
}

// Sends whole kHz in five digits, dropping any fraction: 3.5 MHz gives "^FR03500;". A frequency
// below 1.79 or above 60 MHz is replaced by 28.8 and gives "^FR28800;".
std::string KpaFeedText(double txMhz) {
    if (txMhz < 1.79 || txMhz > 60.0) txMhz = 28.8;
    return strprintf("^FR%05d;", static_cast<int>(txMhz * 1000));
}

// Frequencies go out in units of 10 Hz, rounded and zero-padded to seven digits: 14.025 MHz
// becomes 1402500 and 7.025 MHz becomes 0702500.
std::string XmlFeedText(double rxMhz, double txMhz) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<RadioInfo>\r\n" +
           strprintf("<Freq>%07.0f</Freq>\r\n<TXFreq>%07.0f</TXFreq>\r\n", rxMhz * 100000, txMhz * 100000) +
           "</RadioInfo>\r\n";
}

// Opens the socket and resolves the address on first need, then sends the current frequency. Any
// step that isn't ready ends the call without queuing anything.
void SendB26() {
    WriteTrace("starting SendB26");
    if (g_b26ip.empty()) {
        WriteTrace("end SendB26");
        return;
    }
    if (g_hfeedsock == INVALID_SOCKET) CreateB26WriteSocket();
    if (g_hfeedsock == INVALID_SOCKET) return;
    // A resolved address is kept, so later calls skip the lookup for as long as g_feedaddr is not
    // 0.
    if (g_feedaddr == 0) {
        std::uint32_t addr = 0;
        // A name still being looked up sends the frequency when its answer comes.
        if (!s_feedlookup.Ready(g_b26ip, NetWindow(), WM_FEED_HOST_FOUND, "feed", &addr)) return;
        g_feedaddr = addr;
        WriteTrace(strprintf("b26 ip %08lx", static_cast<unsigned long>(ntohl(g_feedaddr))));
    }
    // Read after the lookup, so a send delayed by a host name carries the frequency of that
    // moment, not the one that started the lookup.
    const double rx = radio_freq;
    const double tx = g_split ? OPP_radio_freq : radio_freq;
    // When the two radio numbers differ, nothing is sent and g_feedlasttx keeps its value, except
    // in the two network slice modes, where the numbers don't matter.
    if (g_n1mmlastradio != g_n1mmradio && g_slicemode != slicemode::kNetwork &&
        g_slicemode != slicemode::kFlex6000) {
        WriteTrace("end SendB26");
        return;
    }
    g_feedlasttx = tx;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = g_feedaddr;
    std::string text;
    // The XML form wins when both options are set, and each form has its own port. With neither
    // set the text stays empty and no datagram goes out.
    if (g_b26smodel) {
        to.sin_port = htons(static_cast<uint16_t>(g_b26port));
        WriteTrace(strprintf("sendto b26 ip %08lx, port %ld, kpa1500 %ld",
                             static_cast<unsigned long>(ntohl(g_feedaddr)), g_b26port, g_kpa1500));
        text = XmlFeedText(rx, tx);
    } else if (g_kpa1500) {
        to.sin_port = htons(static_cast<uint16_t>(g_kpa1500port));
        WriteTrace(strprintf("sendto kpa1500 ip %08lx, port %ld",
                             static_cast<unsigned long>(ntohl(g_feedaddr)), g_kpa1500port));
        text = KpaFeedText(tx);
    }
    if (!text.empty()) {
        const ssize_t rc =
            ::sendto(g_hfeedsock, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        const char* kind = g_b26smodel ? "b26" : "kpa1500";
        if (rc == static_cast<ssize_t>(text.size()))
            WriteTrace(strprintf("good %s dgram length %d", kind, static_cast<int>(rc)));
        else
            WriteTrace(strprintf("bad %s dgram send rc %d, length %d", kind, static_cast<int>(rc),
                                 static_cast<int>(text.size())));
    }
    WriteTrace("end SendB26");
}

void FreqChangedFanout() {
    WriteTrace("FreqChangedFanout");
    // The feed and the logging ports exclude each other: thplog runs only when there is neither a
    // feed socket nor a feed address. The band outputs follow in both cases.
    if (g_hfeedsock != INVALID_SOCKET || !g_b26ip.empty()) {
        SendB26();
    } else if ((g_thplog && g_thp) || g_trxpan) {
        thplog();
    }
    if (g_mainwin) g_mainwin->SetBandDataByFreq();
}

void OnPartnerHostFound(WPARAM wParam, LPARAM lParam) {
    // Only an answer that the lookup accepts reopens the link, so a late reply to an earlier
    // request can't replace the socket.
    if (s_partnerlookup.Answer(wParam, lParam))
        CreatePartnerReadSocket();
    else
        WriteTrace("stale host name answer dropped");
}

void OnFeedHostFound(WPARAM wParam, LPARAM lParam) {
    // SendB26 starts over from the top and now finds the address, which completes the send that
    // the lookup had held back.
    if (s_feedlookup.Answer(wParam, lParam))
        SendB26();
    else
        WriteTrace("stale host name answer dropped");
}
