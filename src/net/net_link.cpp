// The TCP link to a network radio (Flex 6000 API, K4 and Thetis CAT): choosing the target, connecting
// without blocking, reading and handing the bytes on, sending, and losing and regaining the link. An
// initialised Flex link that is lost is connected again at once; a direct-mode Flex (and a TCI radio) is
// retried by the five-second watchdog; a failed connect of a discovered Flex, a K4 or Thetis is not retried.
// A command that the socket does not take whole is traced as a bad send, never reported as sent.
#include <cerrno>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "net/remote_frame.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_netradio_ip = 0;
int g_netradio_port = 0;
int g_flexconnected = 0;
int g_netcatconnected = 0;
int g_noreconnect = 0;
int g_flexfeed = 0;
int g_flexapiport = 4992;

namespace {

constexpr UINT kWatchdogMs = 5000;
constexpr int kReadBytes = 510;
constexpr int kCarryBytes = 512;

SOCKET g_radiosock = INVALID_SOCKET;
NetLinkState g_state = NetLinkState::Off;
FlexLineAssembler g_lines;
char g_netcarry[kCarryBytes];
int g_netcarrycount = 0;

enum class Kind { Tci, K4, Thetis, Flex };

Kind RadioKind() {
    if (g_sunsdr) return Kind::Tci;
    if (g_k4) return Kind::K4;
    if (g_hermes == hermes::kThetis) return Kind::Thetis;
    return Kind::Flex;
}

const char* KindName(Kind k) { return k == Kind::K4 ? "K4" : k == Kind::Thetis ? "Thetis" : "Flex"; }

void ShowStatus(const std::string& text) {
    if (CWnd* item = g_dialogbar.GetDlgItem(1244)) item->SetWindowText(text);
}

void CloseRadioSocket() {
    if (g_radiosock != INVALID_SOCKET) {
        WSAAsyncSelect(g_radiosock, nullptr, 0, 0);
        closesocket(g_radiosock);
    }
    g_radiosock = INVALID_SOCKET;
}

// A dotted IPv4 address in host byte order; 0 when the text is not one.
int DottedToHost(const std::string& text) {
    in_addr a{};
    if (text.empty() || inet_pton(AF_INET, text.c_str(), &a) != 1) return 0;
    return static_cast<int>(ntohl(a.s_addr));
}

void TraceBytes(const char* asc, const char* hex, const char* data, int n) {
    WriteTrace(strprintf("%scount %d ", asc, n) + std::string(data, static_cast<size_t>(n)));
    std::string h = strprintf("%scount %03X ", hex, n);
    for (int i = 0; i < n; ++i)
        h += strprintf("%02X ", static_cast<unsigned>(static_cast<unsigned char>(data[i])));
    WriteTrace(h);
}

void FlexLine(const char* line, int len) {
    if (g_radioserver && g_remotestate == 3) {
        sendtopartner(line, len, RMT_RADIO_DATA);
        if (std::strstr(line, "cwx sent")) ParseFlex(line, len);
        return;
    }
    WriteTrace(strprintf("recv4 offset %d, i %d", len - 1, g_lines.at()));
    ParseFlex(line, len);
}

void CatData(Kind kind, const char* data, int n) {
    WriteTrace(strprintf(kind == Kind::Thetis ? "call Thetis receive data, cnt=%d, rc=%d"
                                              : "call K4 receive data, cnt=%d, rc=%d",
                         g_netcarrycount, n));
    char work[kCarryBytes + kReadBytes + 16];
    if (g_netcarrycount) WriteTrace(strprintf("K4 ST is %d", g_netcarrycount));
    std::memcpy(work, g_netcarry, static_cast<size_t>(g_netcarrycount));
    std::memcpy(work + g_netcarrycount, data, static_cast<size_t>(n));
    const int total = g_netcarrycount + n;
    g_netcarrycount = 0;
    std::memset(work + total, 0, 10);
    if (g_trace_level > 1)
        WriteTrace(strprintf("before K4 count %03d ", total) + std::string(work, static_cast<size_t>(total)));
    WriteTrace(strprintf("call k2parse, cnt=%d, rc=%d", total, n));
    CatReplyBuffers bufs;
    g_netcarrycount = k2parse(work, total, g_netcarry, 1, bufs);
    if (g_trace_level > 0)
        WriteTrace(strprintf("From K4 count %03d ", total) + std::string(work, static_cast<size_t>(total)));
    if (g_mainwin) g_mainwin->ProcessReplyBuffers(bufs);
}

}  // namespace

NetLinkState NetLinkCurrentState() { return g_state; }

void ConnectNetworkRadio() {
    if (g_noreconnect) return;
    const Kind kind = RadioKind();
    const bool discovered = kind == Kind::Flex && g_f6kdirect == 0;
    if (!discovered) {
        std::string ip;
        long port = 0;
        switch (kind) {
            case Kind::Tci:
                ip = "127.0.0.1", port = 40001;
                break;
            case Kind::K4:
                ip = g_f6kradioip, port = g_k4port;
                break;
            case Kind::Thetis:
                ip = g_thetisradioip, port = g_thetisport;
                break;
            case Kind::Flex:
                ip = g_f6kradioip, port = g_flexapiport;
                break;
        }
        g_netradio_ip = DottedToHost(ip);
        // A port outside 1-65535 (a hand-edited setting) is no port: the link stays off.
        g_netradio_port = port >= 1 && port <= 65535 ? static_cast<int>(port) : 0;
        if (g_f6kdirect) g_dspversion = g_netradioversion = 3000;
        // In a remote-base role the same field holds the link's own port (Thetis excepted), which the
        // settings apply step reads back: the radio's port written there would replace it.
        const bool remotePortField = (g_radioserver || g_operatorclient) && kind != Kind::Thetis;
        if (!g_usingpgxlamp && !remotePortField && g_transops && g_transops->GetSafeHwnd())
            g_transops->ShowNetworkRadioPort(g_netradio_port);
        if (g_flexconnected == 1) return;
    }
    if (g_netradio_ip == 0 || g_netradio_port <= 0 || g_netradio_port > 65535) {
        // No address configured or discovered yet: the link stays off.
        WriteTrace(strprintf("network radio has no address (%08x, port %d): not connecting",
                             static_cast<unsigned>(g_netradio_ip), g_netradio_port));
        CloseRadioSocket();
        g_state = NetLinkState::Off;
        ShowStatus("No Radio Address");
        return;
    }
    WriteTrace(
        strprintf("f6kdirect ip %08x, port %d", static_cast<unsigned>(g_netradio_ip), g_netradio_port));
    CloseRadioSocket();
    g_lines = FlexLineAssembler{};
    g_netcarrycount = 0;
    g_radiosock = socket(AF_INET, SOCK_STREAM, 0);
    // Without a socket the steps below fail harmlessly; the watchdog, where it runs, tries again.
    if (g_radiosock == INVALID_SOCKET) WriteTrace("flex socket failed");
    unsigned long on = 1;
    WriteTrace(strprintf("flex ioctlsocket 0 rc %d", ioctlsocket(g_radiosock, FIONBIO, &on)));
    WSAAsyncSelect(g_radiosock, NetWindow(), WM_SOCK_FLEX_CONNECT, FD_CONNECT);
    WriteTrace("starting connect");
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(static_cast<uint32_t>(g_netradio_ip));
    to.sin_port = htons(static_cast<uint16_t>(g_netradio_port));
    const int rc = connect(g_radiosock, reinterpret_cast<sockaddr*>(&to), sizeof to);
    WriteTrace("back from connect");
    WriteEventLog("Trying to connect to Flex 6000");
    ShowStatus("Trying to Connect");
    g_state = NetLinkState::Connecting;
    if (rc == 0) {
        ShowStatus("Waiting for Connect to Complete");
    } else {
        WriteTrace(strprintf("FLEX connect waiting rc %d, lasterror %d", rc, WSAGetLastError()));
        // A connect that fails or never completes is tried again when the watchdog runs out.
        if ((g_f6kdirect || kind == Kind::Tci) && g_mainwin) {
            g_mainwin->KillTimer(TIMER_NET_WATCHDOG);
            g_mainwin->SetTimer(TIMER_NET_WATCHDOG, kWatchdogMs);
        }
    }
    if (kind == Kind::K4 && g_testmode) {
        ShowStatus("Connected");
        g_netcatconnected = 1;
        InitializeRadio();
    }
}

LRESULT OnSockFlexConnect(WPARAM wParam, LPARAM lParam) {
    WriteTrace(strprintf("FLEX connect complete lasterror %d, wParam %d, lParam %d", WSAGetLastError(),
                         static_cast<int>(wParam), static_cast<int>(lParam)));
    if (static_cast<SOCKET>(wParam) != g_radiosock) return 1;
    if (lParam != FD_CONNECT) {
        // Refused or unreachable: only the watchdog of a direct-mode Flex or a TCI radio tries again.
        g_state = NetLinkState::Off;
        return 1;
    }
    WriteTrace("Flex Connect complete");
    ShowStatus("Connected");
    g_state = NetLinkState::Connected;
    int on = 1;
    WriteTrace(
        strprintf("setsockopt rc %d", setsockopt(g_radiosock, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on)));
    WSAAsyncSelect(g_radiosock, NetWindow(), WM_SOCK_FLEX_READ, FD_READ | FD_CLOSE);
    WriteEventLog("Connection made to Flex 6000");
    const Kind kind = RadioKind();
    if (kind == Kind::K4 || kind == Kind::Thetis) {
        g_netcatconnected = 1;
        InitializeRadio();
    } else {
        F6000Init1();
        if (static_cast<unsigned>(g_dspversion) < 3000u) {
            g_bound = 1;
            F6000Init2();
        }
    }
    return 1;
}

LRESULT OnSockFlexRead(WPARAM wParam, LPARAM /*lParam*/) {
    if (static_cast<SOCKET>(wParam) != g_radiosock || g_radiosock == INVALID_SOCKET) return 1;
    WriteTrace("Flex Read data");
    const Kind kind = RadioKind();
    const SOCKET sock = g_radiosock;
    for (;;) {
        char buf[kReadBytes];
        const ssize_t n = recv(sock, buf, sizeof buf, 0);
        if (g_trace_level >= 1)
            WriteTrace(strprintf("%s recv length %d", KindName(kind), static_cast<int>(n)));
        if (n <= 0) {
            // The radio closed the connection, or reset it (a hard receive error): an initialised Flex
            // link is handled as lost; a K4 or Thetis link is left as it is.
            const bool closed = n == 0 || (WSAGetLastError() != EAGAIN && WSAGetLastError() != EWOULDBLOCK &&
                                           WSAGetLastError() != EINTR);
            if (closed && g_flexconnected) LostF6000Connection();
            break;
        }
        const int cnt = static_cast<int>(n);
        if (g_trace_level > 1) {
            if (kind == Kind::K4)
                TraceBytes("From K4 Ethernet asc ", "From K4 Ethernet hex ", buf, cnt);
            else if (kind == Kind::Thetis)
                TraceBytes("From thetis Ethernet asc ", "From Thetis Ethernet hex ", buf, cnt);
            else
                TraceBytes("From FLEX Ethernet asc ", "From Flex Ethernet hex ", buf, cnt);
        }
        if (kind == Kind::Flex) {
            WriteTrace(strprintf("recv1 offset %d", g_lines.pending()));
            g_lines.Feed(buf, cnt, FlexLine);
        } else {
            CatData(kind, buf, cnt);
        }
        // A lost link handled while parsing has replaced the socket.
        if (g_radiosock != sock) break;
    }
    WriteTrace("Flex Read Data end");
    return 1;
}

void SendToEthernetRadio(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    const Kind kind = RadioKind();
    if (kind == Kind::Tci) return;
    if (g_trace_level > 1)
        WriteTrace(strprintf(kind == Kind::K4       ? "Send to K4 Ethernet count %d "
                             : kind == Kind::Thetis ? "Send to thetis Ethernet count %d "
                                                    : "Send to Flex Ethernet count %d ",
                             len) +
                   std::string(cmd, static_cast<size_t>(len)));
    if ((kind == Kind::K4 || kind == Kind::Thetis) && g_netcatconnected == 0) {
        WriteTrace("K4 or thetis not connected");
        if (g_testmode) {
            g_netcatconnected = 1;
            InitializeRadio();
        }
        return;
    }
    if (g_operatorclient) {
        WriteTrace(strprintf("TCPConnected %d", g_remotestate));
        if (g_remotestate == 3) sendtopartner(cmd, len, RMT_NETRADIO_CMD);
        return;
    }
    // While the link is down or still connecting the socket takes nothing: the command is dropped with
    // the bad-send trace.
    const ssize_t rc =
        g_radiosock == INVALID_SOCKET ? -1 : send(g_radiosock, cmd, static_cast<size_t>(len), MSG_NOSIGNAL);
    if (rc == len) {
        WriteTrace("good FLX send");
        return;
    }
    WriteTrace(strprintf("bad FLX send rc %d, length %d", static_cast<int>(rc), len));
    if (g_flexconnected) LostF6000Connection();
}

void LostF6000Connection() {
    WriteTrace("meter socket timed out");
    if (g_flexconnected) {
        WriteEventLog("Lost connection to Flex 6000");
        ShowStatus("Lost Connection");
    } else if (g_f6kdirect) {
        WriteEventLog("trying again to Flex 6000");
    } else {
        return;
    }
    CloseRadioSocket();
    CloseMeterSocket();
    g_state = NetLinkState::Off;
    g_flexconnected = 0;
    ForgetFlexSession();
    g_lines = FlexLineAssembler{};
    g_netcarrycount = 0;
    ConnectNetworkRadio();
}

void NetLinkTimer(UINT_PTR id) {
    NetWindow()->KillTimer(id);
    if (id == kNetSplitSliceTimer) SplitSliceTimer();
}

void CloseNetworkRadio() {
    WriteTrace("exit 1.81\n");
    CloseRadioSocket();
    g_state = NetLinkState::Off;
    WriteTrace("exit 1.82\n");
    CloseMeterSocket();
    WriteTrace("exit 1.83\n");
    WSACleanup();
    WriteTrace("exit 1.84\n");
}

void FlexLineAssembler::Feed(const char* data, int n, const std::function<void(const char*, int)>& line) {
    for (int i = 0; i < n; ++i) {
        const char c = data[i];
        if (c == 0) continue;
        if (c != '\n') {
            if (m_len >= kCapacity) {
                if (!m_overflow) WriteTrace(strprintf("Flex line over %d bytes dropped", kCapacity));
                m_overflow = true;
                m_len = 0;
            }
            if (!m_overflow) m_buf[m_len++] = c;
            continue;
        }
        if (m_overflow) {
            m_overflow = false;
            m_len = 0;
            continue;
        }
        WriteTrace(strprintf("recv3 offset %d, i %d", m_len, i));
        m_buf[m_len] = 0;
        const int len = m_len + 1;
        m_len = 0;
        m_at = i;
        // The callback may feed again (nested parse); hand it a copy.
        std::string copy(m_buf, static_cast<size_t>(len));
        line(copy.c_str(), len);
        WriteTrace("offset = 0");
    }
}
