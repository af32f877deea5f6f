// The 4O3A Antenna Genius (antenna switch) and Rotator Genius (two-rotator controller) on the station LAN:
// one TCP client link to each, the band command to the Antenna Genius, the Rotator Genius status poll and
// its replies. A link that fails or goes quiet is rebuilt, with a growing pause between failed attempts.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

int g_agconnected = 0, g_ag_lastband = 0;
SOCKET sk4o3aag = INVALID_SOCKET, sk4o3arg = INVALID_SOCKET;
char g_rgbuf[kRgBufBytes];
int g_rglen = 0;

namespace {

constexpr int kAgStatusItem = 1248;
constexpr int kRgStatusItem = 1247;
constexpr UINT kTimeoutMs = 5000;
int g_rgtaken = 0;
constexpr DWORD kStableMs = 10000;  // a link up this long counts as working  // bytes of the reply being
                                    // gathered, with the dropped CR and NUL bytes

// One link's own state besides the program-wide names.
struct Link {
    const char* name;  // "ag" or "rg"
    const char* upper;
    SOCKET* sock;
    int* connected;
    int connecting = 0;
    int failures = 0;  // attempts failed (or links lost soon after connecting) in a row
    UINT connectMsg, readMsg;
    UINT_PTR timer;
    int item;
    DWORD upSince;  // when the link last came up
};

Link g_ag{"ag",
          "AG",
          &sk4o3aag,
          &g_agconnected,
          0,
          0,
          WM_SOCK_AG_CONNECT,
          WM_SOCK_AG_READ,
          TIMER_AG_TIMEOUT,
          kAgStatusItem,
          0};
Link g_rg{"rg",
          "RG",
          &sk4o3arg,
          &g_rgconnected,
          0,
          0,
          WM_SOCK_RG_CONNECT,
          WM_SOCK_RG_READ,
          TIMER_RG_TIMEOUT,
          kRgStatusItem,
          0};

void Show(const Link& l, const std::string& text) {
    if (CWnd* item = g_dialogbar.GetDlgItem(l.item)) item->SetWindowText(text.c_str());
}

void StartTimer(const Link& l, UINT ms) {
    if (g_mainwin) g_mainwin->SetTimer(l.timer, ms);
}

void CloseLink(Link& l) {
    if (*l.sock != INVALID_SOCKET) closesocket(*l.sock);
    *l.sock = INVALID_SOCKET;
    *l.connected = 0;
    l.connecting = 0;
}

// A failed attempt: the next one comes after a pause that grows with each failure in a row.
void ScheduleRetry(Link& l) {
    CloseLink(l);
    const int delay = RetryDelayMs(++l.failures);
    WriteTrace(strprintf("4o3a %s retry in %d ms", l.name, delay));
    StartTimer(l, static_cast<UINT>(delay));
}

void Connect(Link& l) {
    WriteTrace(strprintf("ConnectTo4o3a_%s start", l.name));
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        WriteTrace("wsa startup init failed");
        return;
    }
    const std::string& ip = &l == &g_ag ? g_4o3aipag : g_4o3aiprg;
    const int port = &l == &g_ag ? g_4o3aagport : g_4o3argport;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1) {
        // A bad address in the settings is said once; there is nothing to retry.
        WriteTrace(strprintf("4o3a %s address \"%s\" port %d not usable", l.name, ip.c_str(), port));
        Show(l, strprintf("4O3A %s not available", l.upper));
        return;
    }
    WriteTrace(strprintf("4o3a %s ip %08x, port %d", l.name,
                         static_cast<unsigned>(ntohl(addr.sin_addr.s_addr)), port));
    CloseLink(l);
    *l.sock = socket(AF_INET, SOCK_STREAM, 0);
    if (*l.sock == INVALID_SOCKET) {
        WriteTrace(strprintf("4o3a %s socket failed", l.name));
        ScheduleRetry(l);
        return;
    }
    unsigned long on = 1;
    WriteTrace(strprintf("4o3a %s ioctlsocket 0 rc %d", l.name, ioctlsocket(*l.sock, FIONBIO, &on)));
    if (g_mainwin) WSAAsyncSelect(*l.sock, g_mainwin, l.connectMsg, FD_CONNECT);
    WriteTrace("starting connect");
    const int rc = connect(*l.sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const int err = errno;
    WriteTrace("back from connect");
    l.connecting = 1;
    StartTimer(l, kTimeoutMs);  // a connect that never completes counts as failed
    WriteEventLog(strprintf("Trying to connect to 4o3a %s", l.name));
    Show(l, strprintf("Trying to Connect to 4O3A %s", l.upper));
    if (rc == 0) {
        Show(l, strprintf("Waiting for Connect to Complete to 4O3A %s", l.upper));
    } else {
        WriteTrace(strprintf("4o3a %s connect waiting rc %d, lasterror %d", l.name, rc, err));
        if (err != EINPROGRESS) ScheduleRetry(l);
    }
}

// Returns true when the connect completed.
bool OnConnect(Link& l, WPARAM wParam, LPARAM lParam) {
    WriteTrace(strprintf("4o3a %s connect complete lasterror %d, wParam %d, lParam %d", l.name,
                         static_cast<int>(WSAGETSELECTERROR(lParam)), static_cast<int>(wParam),
                         static_cast<int>(lParam)));
    if (static_cast<SOCKET>(wParam) != *l.sock) return false;  // a notice of a socket closed since
    l.connecting = 0;
    if (lParam != FD_CONNECT) {
        ScheduleRetry(l);
        return false;
    }
    WriteTrace(strprintf("4o3a %s Connect complete", l.name));
    Show(l, strprintf("Connected %s", l.upper));
    int keep = 1;
    WriteTrace(
        strprintf("setsockopt rc %d", setsockopt(*l.sock, SOL_SOCKET, SO_KEEPALIVE, &keep, sizeof keep)));
    if (g_mainwin) WSAAsyncSelect(*l.sock, g_mainwin, l.readMsg, FD_READ | FD_CLOSE);
    *l.connected = 1;
    l.upSince = GetTickCount();
    last_setting = 50000;
    return true;
}

void Lost(Link& l) {
    WriteTrace(strprintf("%s_4o3a_TimeOut", l.upper));
    if (!*l.connected) return;
    WriteEventLog(strprintf("Lost connection to %s", l.upper));
    Show(l, strprintf("Lost Connection %s", l.upper));
    CloseLink(l);
    // A link that had been up a while is rebuilt at once; one that keeps dropping right after its
    // connect waits like a failed attempt, so a device that accepts and closes is not hammered.
    if (GetTickCount() - l.upSince >= kStableMs) {
        l.failures = 0;
        Connect(l);
    } else {
        ScheduleRetry(l);
    }
}

// Reads what is waiting; false when the peer closed.
void ReadData(Link& l, void (*take)(const char*, int)) {
    WriteTrace(strprintf("%s_4o3a_ReadData", l.upper));
    for (;;) {
        char buf[510];
        const ssize_t n = *l.sock == INVALID_SOCKET ? 0 : recv(*l.sock, buf, sizeof buf, 0);
        if (g_trace_level > 0) WriteTrace(strprintf("4o3a %s recv length %d", l.name, static_cast<int>(n)));
        if (n > 0) {
            if (g_trace_level > 1) {
                std::string asc =
                    strprintf("From 4o3a %s Ethernet asc count %d ", l.name, static_cast<int>(n));
                asc.append(buf, static_cast<size_t>(n));
                WriteTrace(asc);
                std::string hex =
                    strprintf("From 4o3a %s ethernet hex count %03X ", l.name, static_cast<int>(n));
                for (ssize_t i = 0; i < n; ++i)
                    hex += strprintf("%02X ", static_cast<unsigned>(static_cast<BYTE>(buf[i])));
                WriteTrace(hex);
            }
            StartTimer(l, kTimeoutMs);
            if (take) take(buf, static_cast<int>(n));
            continue;
        }
        if (n == 0 && *l.connected) {
            WriteTrace(strprintf("4o3a %s Read Data end", l.name));
            if (&l == &g_ag)
                AG_4o3a_TimeOut(1);
            else
                RG_4o3a_TimeOut();
            return;
        }
        break;
    }
    WriteTrace(strprintf("4o3a %s Read Data end", l.name));
}

void Send(Link& l, const char* bytes, int len) {
    if (g_trace_level > 1)
        WriteTrace(strprintf("Send to 4o3a %s count %d ", l.upper, len) +
                   std::string(bytes, static_cast<size_t>(len)));
    const ssize_t rc =
        *l.sock == INVALID_SOCKET ? -1 : send(*l.sock, bytes, static_cast<size_t>(len), MSG_NOSIGNAL);
    if (rc == len) {
        WriteTrace(strprintf("good 4o3a %s send", l.upper));
        return;
    }
    WriteTrace(strprintf("bad 4o3a %s send rc %d, length %d", l.upper, static_cast<int>(rc), len));
    if (*l.connected) {
        if (&l == &g_ag)
            AG_4o3a_TimeOut(1);
        else
            RG_4o3a_TimeOut();
    }
}

}  // namespace

int RetryDelayMs(int failures) {
    if (failures < 1) failures = 1;
    int delay = 1000;
    for (int i = 1; i < failures && delay < 60000; ++i) delay *= 2;
    return delay < 60000 ? delay : 60000;
}

// ---- Antenna Genius ----

void ConnectTo4o3a_ag() { Connect(g_ag); }

void OnAgConnect(WPARAM wParam, LPARAM lParam) {
    if (!OnConnect(g_ag, wParam, lParam)) return;
    if (!g_radioserver && g_mainwin) g_mainwin->setldgauto_antenna();
    StartTimer(g_ag, kTimeoutMs);
}

void AG_4o3a_ReadData(WPARAM /*wParam*/, LPARAM /*lParam*/) { ReadData(g_ag, nullptr); }

void AG_4o3a_TimeOut(int lost) {
    if (lost) {
        Lost(g_ag);
        return;
    }
    // Quiet for the time-out: the band command again; with the link down and no attempt running, the
    // retry pause has passed and the link is built again.
    if (g_ag.connecting) {
        ScheduleRetry(g_ag);  // the connect never completed
        return;
    }
    if (!g_agconnected && g_4o3aag == 1) {
        Connect(g_ag);
        return;
    }
    set4o3a(0);
}

int Get4o3aBand() {
    const bool split = g_swlpanel && g_swlpanel->Split() && !g_1radioso2r;
    const double f = split ? OPP_radio_freq : radio_freq;
    static const double ranges[11][2] = {{1.7, 2.1},   {3.4, 4.1}, {6.9, 7.4},   {10.05, 10.9},
                                         {13.9, 14.4}, {18, 18.4}, {20.9, 21.6}, {24.7, 25},
                                         {27.9, 30},   {49.9, 55}, {5, 5.9}};
    for (int b = 0; b < 11; ++b)
        if (f > ranges[b][0] && f < ranges[b][1]) return b + 1;
    return 0;
}

int set4o3a(int code) {
    WriteTrace(strprintf("set4o3a setting %d, last_setting %d", code, last_setting));
    const int band = Get4o3aBand();
    if (g_4o3aag == 2 && g_operatorclient) {
        const char msg[2] = {static_cast<char>(code), static_cast<char>(g_radio4o3a)};
        sendtopartner(msg, 2, 16);
    } else {
        WriteTrace(strprintf("set4o3a band %d, last_band %d", band, g_ag_lastband));
        const int radio = g_radio4o3a == 2 ? 2 : 1;
        std::string cmd = "!000a!00cc80!";
        cmd += static_cast<char>('0' + radio);
        cmd += ';';
        cmd += static_cast<char>('0' + band);
        SendTo4o3aAG(cmd.data(), 16);
    }
    g_ag_lastband = band;
    last_setting = code;
    return code;
}

void SendTo4o3aAG(const char* bytes, int len) { Send(g_ag, bytes, len); }

void Remote4o3aAntenna(const char* bytes, int len) {
    // From the remote link: a radio port the Antenna Genius has and an antenna code of the range tables.
    if (bytes == nullptr || len < 2) {
        WriteTrace("4o3a antenna dropped: short");
        return;
    }
    const int code = static_cast<BYTE>(bytes[0]);
    const int radio = static_cast<signed char>(bytes[1]);
    if (radio != 1 && radio != 2) {
        WriteTrace(strprintf("4o3a antenna dropped: code %d, radio %d", code, radio));
        return;
    }
    g_radio4o3a = radio;
    set4o3a(code);
}

// ---- Rotator Genius ----

void ConnectTo4o3a_rg() { Connect(g_rg); }

void OnRgConnect(WPARAM wParam, LPARAM lParam) {
    if (!OnConnect(g_rg, wParam, lParam)) return;
    g_rglen = 0;
    g_rgtaken = 0;
    StartTimer(g_rg, kTimeoutMs);
}

void RG_4o3a_ReadData(WPARAM /*wParam*/, LPARAM /*lParam*/) { ReadData(g_rg, AddRgBytes); }

void RG_4o3a_TimeOut() {
    if (g_rg.connecting) {
        WriteTrace("RG_4o3a_TimeOut");
        ScheduleRetry(g_rg);  // the connect never completed
        return;
    }
    if (!g_rgconnected && g_4o3arg == 1) {
        WriteTrace("RG_4o3a_TimeOut");
        Connect(g_rg);
        return;
    }
    Lost(g_rg);
}

void PollRotatorGenius() { SendTo4o3aRG("|h\n", 3); }

void SendTo4o3aRG(const char* bytes, int len) { Send(g_rg, bytes, len); }

void AddRgBytes(const char* bytes, int len) {
    for (int i = 0; i < len; ++i) {
        ++g_rgtaken;
        if (bytes[i] == '\r' || bytes[i] == 0) continue;
        // The gathered reply is bounded: a stream that never completes starts over rather than overrun.
        if (g_rglen >= kRgBufBytes - 1) g_rglen = 0;
        g_rgbuf[g_rglen++] = bytes[i];
    }
    // A status reply is whole once 72 bytes of it have come, in one read or several.
    const bool status = g_rglen > 1 && g_rgbuf[1] == 'h';
    if ((status && g_rgtaken >= 72) || (!status && len >= 3 && g_rglen > 1)) {
        g_rgbuf[g_rglen] = 0;
        ParseRgStatus(g_rgbuf, g_rglen);
        g_rglen = 0;
        g_rgtaken = 0;
    } else if (g_rglen == 0) {
        g_rgtaken = 0;
    }
}

void ParseRgStatus(const char* reply, int len) {
    if (len < 2 || reply[1] != 'h') return;
    // Fields are taken only where the reply reaches.
    auto field = [&](int at, int width) {
        return at + width <= len ? std::string(reply + at, static_cast<size_t>(width)) : std::string();
    };
    const std::string b1 = field(3, 3), b2 = field(36, 3);
    const std::string t1 = field(12, 1), t2 = field(45, 1);
    const std::string m1 = field(13, 1), m2 = field(46, 1);
    WriteTrace(strprintf("4o3A bearing 1 %d, bearing 2 %d, moving1 %d, moving2 %d, type1 %s, type2 %s",
                         std::atoi(b1.c_str()), std::atoi(b2.c_str()), m1.empty() ? 0 : m1[0] - '0',
                         m2.empty() ? 0 : m2[0] - '0', t1.c_str(), t2.c_str()));
    const std::string& bearing = g_rotor4o3a == 1 ? b1 : b2;
    const std::string& moving = g_rotor4o3a == 1 ? m1 : m2;
    if (bearing.size() != 3 || moving.size() != 1 || (moving[0] != '0' && moving[0] != '1')) {
        WriteTrace("4o3A status incomplete");
        return;
    }
    for (char c : bearing)
        if (c < '0' || c > '9') {
            WriteTrace("4o3A status incomplete");
            return;
        }
    std::memcpy(g_lastbearing, bearing.data(), 3);
    g_lastbearing[3] = 0;
    g_rotormoving = moving[0] - '0';
    ShowRotorBearing(g_lastbearing);
    ShowRotorMoving(g_rotormoving);
    // The moving flag is told where its label is: on the settings window's rotor page.
    if (g_transops && g_transops->GetSafeHwnd() && g_transops->ShownPage() == 6)
        WriteTrace(g_rotormoving ? "rotor moving" : "rotor not moving");
    if (g_radioserver) {
        sendtopartner(g_lastbearing, 3, 8);
        const char m = static_cast<char>(g_rotormoving);
        sendtopartner(&m, 1, 10);
    }
}

void Close4o3aLinks() {
    CloseLink(g_ag);
    CloseLink(g_rg);
    if (g_mainwin) {
        g_mainwin->KillTimer(TIMER_AG_TIMEOUT);
        g_mainwin->KillTimer(TIMER_RG_TIMEOUT);
    }
}

bool Handle4o3aMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SOCK_AG_CONNECT) {
        OnAgConnect(wParam, lParam);
    } else if (msg == WM_SOCK_AG_READ) {
        AG_4o3a_ReadData(wParam, lParam);
    } else if (msg == WM_SOCK_RG_CONNECT) {
        OnRgConnect(wParam, lParam);
    } else if (msg == WM_SOCK_RG_READ) {
        RG_4o3a_ReadData(wParam, lParam);
    } else {
        return false;
    }
    return true;
}
