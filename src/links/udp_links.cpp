// Small datagram links: the N1MM contest logger's radio-switch broadcasts (two-radio operation), the HF Auto
// frequency notice once a second, and the IP-Sound audio program, which has no counterpart here.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/os_version.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns N1MM's radio-switch datagrams into split or amplifier changes and sends short text
// datagrams to the HF Auto address. On the receiving side a window message leads to
// OnSockN1MMRead, which drains the socket and passes each datagram to OnN1MMDatagram; that checks
// it with ParseN1MMDatagram, applies the switch and reports through SendB26 or thplog.
// g_n1mmlastradio starts at 0, a value no accepted datagram gives, so the first valid one counts
// as a change. The two links keep separate sockets but share StartWinsock. IP-Sound requests end
// in a trace line and a return code.
int g_n1mmlastradio = 0;

namespace {

SOCKET g_n1mmsock = INVALID_SOCKET;
SOCKET g_hfautosock = INVALID_SOCKET;
int g_hfautocreated = 0;
int g_winsockstarted = 0;

// Shared by both links, so whichever is used first starts Winsock. A failure leaves the flag at 0
// and the next call tries again.
bool StartWinsock(const char* failTrace) {
    if (g_winsockstarted) return true;
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        WriteTrace(failTrace);
        return false;
    }
    g_winsockstarted = 1;
    return true;
}

// The text between <tag> and </tag>; false when the element is absent or not closed.
bool Element(const std::string& text, const char* tag, std::string* value) {
    std::string open = "<";
    open.append(tag).append(">");
    std::string close = "</";
    close.append(tag).append(">");
    const size_t at = text.find(open);
    if (at == std::string::npos) return false;
    const size_t from = at + open.size();
    const size_t end = text.find(close, from);
    if (end == std::string::npos) {
        // The marker byte makes an unclosed element count as present. It is neither a radio number
        // nor a digit, so the caller's checks reject the datagram instead of taking the element as
        // omitted.
        value->assign(1, '\x01');  // opened but never closed: ill-formed
        return true;
    }
    *value = text.substr(from, end - from);
    return true;
}

// A frequency element of N1MM (tens of hertz): digits only, inside what a radio can tune.
bool FrequencyOk(const std::string& value) {
    if (value.empty() || value.size() > 10) return false;
    for (char c : value)
        if (c < '0' || c > '9') return false;
    // Tens of hertz divided by 1e5 give MHz: "1402500" becomes 14.025. The ten-character cap still
    // admits the upper limit, "1000000000" for 10000 MHz.
    const double mhz = std::strtod(value.c_str(), nullptr) / 1e5;
    return mhz >= 0.01 && mhz <= 10000;
}

}  // namespace

// Returns the active radio, 1 or 2, or 0 for a datagram to be dropped. The frequencies are only
// checked, not handed on: a missing one is accepted, a malformed one rejects the whole datagram.
int ParseN1MMDatagram(const char* bytes, int len) {
    if (bytes == nullptr || len <= 0 || len > 1024) return 0;
    // A datagram is text: it ends at its first NUL.
    const std::string text(bytes, strnlen(bytes, static_cast<size_t>(len)));
    std::string active;
    if (!Element(text, "ActiveRadioNr", &active)) return 0;
    if (active != "1" && active != "2") return 0;
    for (const char* tag : {"Freq", "TXFreq"}) {
        std::string value;
        if (Element(text, tag, &value) && !FrequencyOk(value)) return 0;
    }
    return active[0] - '0';
}

// Can be called again to apply a changed g_n1mmport, since the old socket is closed first.
// SO_REUSEADDR has to be set before bind to have any effect on it.
void CMainWin::OpenN1MMSocket() {
    if (!StartWinsock("discovery socket init failed")) return;
    if (g_n1mmsock != INVALID_SOCKET) closesocket(g_n1mmsock);
    g_n1mmsock = socket(AF_INET, SOCK_DGRAM, 0);
    if (g_n1mmsock == INVALID_SOCKET) {
        WriteTrace("socket n1mm read failed");
        return;
    }
    // Several listeners on one machine may share the logger's broadcasts.
    int one = 1;
    if (setsockopt(g_n1mmsock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0)
        WriteTrace("setsockopt failed n1mm");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(static_cast<uint16_t>(g_n1mmport));
    if (bind(g_n1mmsock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        WriteTrace(strprintf(" bind n1mm read failed %d", WSAGetLastError()));
        closesocket(g_n1mmsock);
        g_n1mmsock = INVALID_SOCKET;
        return;
    }
    // The read loop in OnSockN1MMRead ends when recv finds nothing waiting; on a blocking socket
    // it would hang the window's thread there.
    unsigned long on = 1;
    WriteTrace(strprintf("ioctlsocket n1mm read rc %d", ioctlsocket(g_n1mmsock, FIONBIO, &on)));
    WriteTrace(
        strprintf("WSAAsyncSelect n1mm read rc %d", WSAAsyncSelect(g_n1mmsock, this, WM_SOCK_N1MM, FD_READ)));
}

void CloseN1MMSocket() {
    if (g_n1mmsock == INVALID_SOCKET) return;
    WSAAsyncSelect(g_n1mmsock, nullptr, 0, 0);
    closesocket(g_n1mmsock);
    // A WM_SOCK_N1MM message already queued can still arrive after the close; OnSockN1MMRead sees
    // this value and returns.
    g_n1mmsock = INVALID_SOCKET;
}

void OnN1MMDatagram(const char* bytes, int len) {
    const int radio = ParseN1MMDatagram(bytes, len);
    WriteTrace(strprintf("activeradio %d, n1mmradio %d", radio, g_n1mmradio));
    if (radio == 0) {
        WriteTrace("n1mm datagram dropped");
        return;
    }
    // Repeats for the same radio are ignored in split mode. With g_so2rnosplit they go on, so the
    // amplifier is told its frequency again each time.
    if (radio == g_n1mmlastradio && !g_so2rnosplit) return;
    g_n1mmlastradio = radio;
    const bool feedOpen = !g_b26ip.empty();
    if (!(((g_thplog && g_thp) || g_trxpan) && g_ampthp) && !feedOpen) return;
    const bool panelSplit = g_swlpanel != nullptr && g_swlpanel->Split() != 0;
    // ToggleSplit flips the panel rather than setting it, so the callers below first compare
    // panelSplit with the state they want.
    auto setSplit = [](int on) {
        if (g_swlpanel) g_swlpanel->ToggleSplit();
        g_split = on;
        if (slicemode::IsNetwork(g_slicemode)) {
            SetF6000Split(on);
            SetHFBTxOut(on);
        }
    };
    // Pointing activeTHP at the amplifier's port keeps the text from the other ports and passes
    // the g_expertamp block in SendToTHPActual. 14.025 MHz goes out as "FA00014025000;".
    auto tellAmp = [](double mhz) {
        const std::string text = strprintf("FA%011.0f;", mhz * 1e6);
        const int saved = activeTHP;
        activeTHP = g_ampthp;
        SendToTHPActual(text.data(), static_cast<int>(text.size()));
        activeTHP = saved;
    };
    if (radio == 2) {
        if (g_so2rnosplit) {
            // While this is set, SendToTHPActual rewrites FA and IF texts for the amplifier's port
            // to g_ampfreq, so later reports of radio_freq do not move the amplifier.
            g_ampfixed = 1;
            tellAmp(g_ampfreq);
        } else if (!panelSplit) {
            setSplit(1);
        }
    } else {
        if (g_so2rnosplit) {
            // Cleared before tellAmp, or SendToTHPActual would replace radio_freq with g_ampfreq
            // in this very text.
            g_ampfixed = 0;
            tellAmp(radio_freq);
        } else if (panelSplit) {
            setSplit(0);
        }
    }
    if (feedOpen)
        SendB26();
    else
        thplog();
}

void OnSockN1MMRead(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    WriteTrace("OnSockN1MMRead called");
    if (g_n1mmsock == INVALID_SOCKET) return;
    for (;;) {
        // One byte more than recv may fill, so the text stays NUL-terminated.
        char buf[1025] = {};
        const ssize_t got = recv(g_n1mmsock, buf, 1024, 0);
        if (got < 1) break;
        const int n = static_cast<int>(got);
        if (g_trace_level > 0) {
            WriteTrace(strprintf("sock n1mm read recv length %d", n));
            std::string hex = strprintf("From N1MM count %03X ", n);
            for (int i = 0; i < n; ++i)
                hex += strprintf("%02X ", static_cast<unsigned>(static_cast<unsigned char>(buf[i])));
            WriteTrace(hex);
        }
        OnN1MMDatagram(buf, n);
    }
    WriteTrace("OnSockN1MMread exited");
}

// The socket is made on the first send and kept; the destination is rebuilt on each call, so
// changed address or port settings apply to the next send. The text must be NUL-terminated as well
// as len bytes long, because the trace prints it as a string.
void SendHFAuto(const char* text, int len) {
    if (text == nullptr || len <= 0) return;
    WriteTrace(strprintf("hfauto port %ld, ip %08x", g_hfautoport,
                         static_cast<unsigned>(inet_addr(g_hfautoip.c_str()))));
    if (!StartWinsock("wsastartup init failed")) return;
    if (!g_hfautocreated) {
        g_hfautosock = socket(AF_INET, SOCK_DGRAM, 0);
        if (g_hfautosock == INVALID_SOCKET) {
            WriteTrace("skhfa socket failed");
            return;
        }
        int one = 1;
        WriteTrace(strprintf("setsockopt hfa rc %d",
                             setsockopt(g_hfautosock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one)));
        unsigned long on = 1;
        WriteTrace(strprintf("ioctlsocket hfa rc %d", ioctlsocket(g_hfautosock, FIONBIO, &on)));
        // Set only once the socket exists, so a failed creation is retried on the next send.
        g_hfautocreated = 1;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(g_hfautoport));
    // Accepts a dotted IPv4 address only; a host name or an empty setting ends here with nothing
    // sent.
    if (inet_pton(AF_INET, g_hfautoip.c_str(), &to.sin_addr) != 1) {
        WriteTrace(strprintf("bad hfauto send rc %d, length %d", -1, len));
        return;
    }
    const ssize_t rc =
        sendto(g_hfautosock, text, static_cast<size_t>(len), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (rc == len) {
        WriteTrace("good hfauto send");
        WriteTrace(strprintf("HF Auto send %s, length %d", text, len));
    } else {
        WriteTrace(strprintf("bad hfauto send rc %d, length %d", static_cast<int>(rc), len));
    }
}

int PostIPSoundCommand(int function) {
    // The IP-Sound program is reached through window messages of its own Windows window; there is no
    // such window here, so it is never found.
    WriteTrace(strprintf("IP-Sound not available, func %d", function));
    return 1;
}

// Returns 5 when the request is not attempted, because g_autoipsound is off or g_winnt6 is set,
// and otherwise the result of PostIPSoundCommand.
int IPSoundCall(int function) {
    int ret = 5;
    if (g_autoipsound && !g_winnt6) ret = PostIPSoundCommand(function);
    WriteTrace(strprintf("IPSound Handle %d, func %d, ret %d, Msg %d", 0, function, ret, 0x8001));
    return ret;
}
