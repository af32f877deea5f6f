// The PGXL amplifier on the network: found by discovery, reached over TCP, asked for its status once a
// second. Its status keeps the per-band MEFFA memory and switches the fan by temperature. A lost link
// (closed, failed, silent) is noticed and connected again on the amplifier's own timers, which touch no
// other link.
#include "net/pgxl.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

int g_pgxlport = 9008;
int g_pgxldiscoveryport = 9008;
// Starts at 0 so that the first frame carries 001; after that Frame keeps it between 1 and 999,
// which fits three digits.
int g_pgxlseq = 0;
std::uint32_t g_pgxladdr = 0;
int g_pgxltemp = 0;
int g_pgxl_meffa_sent = 1;
int g_pgxlautoswitch = 0;
int g_pgxlresync = 1;
// 500 is no band in metres, so the first status never counts: PgxlStatusMessage wants the same
// band twice in a row.
int g_pgxllastband = 500;
int g_pgxlunanswered = 0;
SOCKET g_pgxlsock = INVALID_SOCKET;
int g_pgxltestdisconnect = 0;

namespace {
// True once the saved setting has been copied into g_pgxlautoswitch. Without it each reconnect
// would overwrite what ProcessAmpWindow took from the panel's check box.
bool g_autoloaded = false;

void CloseSocket() {
    if (g_pgxlsock == INVALID_SOCKET) return;
    WSAAsyncSelect(g_pgxlsock, NetWindow(), 0, 0);
    closesocket(g_pgxlsock);
    g_pgxlsock = INVALID_SOCKET;
}

// "C" + three-digit sequence + "|" + text + LF, with the amplifier's own counter.
std::string Frame(const std::string& text) {
    g_pgxlseq = g_pgxlseq >= 999 ? 1 : g_pgxlseq + 1;
    return strprintf("C%03d|", g_pgxlseq) + text + "\n";
}

void Send(const std::string& text) { SendToPGXL(Frame(text)); }

// The number after key; false when key is absent.
bool NumberAfter(const std::string& msg, const char* key, int& out) {
    const size_t k = msg.find(key);
    if (k == std::string::npos) return false;
    out = std::atoi(msg.c_str() + k + std::strlen(key));
    return true;
}
}  // namespace

// Every mode other than 2 or 3 gives STANDARD. The names are padded with blanks to nine
// characters, so the command has the same length in each mode.
std::string PgxlFanText(int mode) {
    return std::string("setup fanmode=") + (mode == 2 ? "CONTEST  " : mode == 3 ? "BROADCAST" : "STANDARD ");
}

std::string PgxlMeffaText(int state) { return std::string("setup meffa=") + (state ? "AUTO" : "OFF "); }

// Starts a connect and returns without waiting for it. The result comes back through
// OnSockPGXLConnect, or kPgxlConnectTimer gives the attempt up. Does nothing while connected.
void ConnectPGXL() {
    if (!g_autoloaded) {
        g_autoloaded = true;
        g_pgxlautoswitch = g_pgxlautotemp;
    }
    if (g_pgxlconnected || g_pgxltestdisconnect) return;
    std::uint32_t a = 0;
    if (!ParseIPv4Address(g_pgxlradioip, &a)) {
        WriteTrace("PGXL address not set: " + g_pgxlradioip);
        return;
    }
    g_pgxladdr = a;
    WriteTrace(strprintf("PGXL ip %08x, port %d", static_cast<unsigned>(ntohl(a)), g_pgxlport));
    CloseSocket();
    g_pgxlsock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (g_pgxlsock == INVALID_SOCKET) {
        WriteTrace("PGXL socket failed");
        NetWindow()->SetTimer(kPgxlRetryTimer, kPgxlRetryMs);
        return;
    }
    unsigned long on = 1;
    // Non-blocking mode keeps connect from stalling the program and lets the read loop in
    // OnSockPGXLRead end when no bytes are left.
    WriteTrace(strprintf("PGXL ioctlsocket 0 rc %d", ioctlsocket(g_pgxlsock, FIONBIO, &on)));
    WSAAsyncSelect(g_pgxlsock, NetWindow(), WM_SOCK_PGXL_CONNECT, FD_CONNECT);
    WriteTrace("starting connect PGXL");
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = a;
    to.sin_port = htons(static_cast<uint16_t>(g_pgxlport));
    const int rc = ::connect(g_pgxlsock, reinterpret_cast<sockaddr*>(&to), sizeof to);
    WriteTrace("back from connectPGXL");
    WriteEventLog("Trying to connect to PGXL");
    // On a non-blocking socket a nonzero result is usual and means the connect is still running.
    // If no notice follows, the watchdog ends it after 5 seconds and PgxlLinkLost plans the next
    // attempt 5 seconds later.
    if (rc != 0) {
        WriteTrace(strprintf("PGXL connect waiting rc %d, lasterror %d", rc, WSAGetLastError()));
        // The amplifier's own watchdog: the network radio's link is none of its business.
        NetWindow()->KillTimer(kPgxlConnectTimer);
        NetWindow()->SetTimer(kPgxlConnectTimer, kPgxlConnectMs);
    }
}

LRESULT OnSockPGXLConnect(WPARAM wParam, LPARAM lParam) {
    const int error = WSAGETSELECTERROR(lParam);
    WriteTrace(strprintf("PGXL connect complete lasterror %d, wParam %d, lParam %d", error,
                         static_cast<int>(wParam), static_cast<int>(lParam)));
    // A notice still queued for an earlier socket must not touch the present one.
    if (static_cast<SOCKET>(wParam) != g_pgxlsock) return 0;
    if (WSAGETSELECTEVENT(lParam) != FD_CONNECT) return 0;
    NetWindow()->KillTimer(kPgxlConnectTimer);
    if (error != 0) {
        PgxlLinkLost("PGXL connect failed");
        return 0;
    }
    WriteTrace("PGXL Connect complete");
    int on = 1;
    WriteTrace(strprintf("setsockopt PGXL rc %d",
                         ::setsockopt(g_pgxlsock, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on)));
    WSAAsyncSelect(g_pgxlsock, NetWindow(), WM_SOCK_PGXL_READ, FD_READ | FD_CLOSE);
    WriteEventLog("Connection made to PGXL");
    g_pgxlconnected = 1;
    g_pgxlunanswered = 0;
    return 0;
}

// Common end of a failed connect and of a lost link. g_pgxlconnected is tested before it is
// cleared, so the event log gets its line only for a link that was up. A failed retry comes back
// here, which keeps the retries going.
void PgxlLinkLost(const char* why) {
    WriteTrace(why);
    if (g_pgxlconnected) WriteEventLog("Connection to PGXL lost");
    CloseSocket();
    g_pgxlconnected = 0;
    g_pgxlunanswered = 0;
    NetWindow()->KillTimer(kPgxlConnectTimer);
    if (g_usingpgxlamp && !g_pgxltestdisconnect) NetWindow()->SetTimer(kPgxlRetryTimer, kPgxlRetryMs);
}

void PgxlTimer(UINT_PTR id) {
    NetWindow()->KillTimer(id);
    if (id == kPgxlConnectTimer) {
        // The timer message may already be queued when the connect completes; the test keeps it
        // from dropping a good link.
        if (!g_pgxlconnected && g_pgxlsock != INVALID_SOCKET) PgxlLinkLost("PGXL connect timed out");
    } else if (id == kPgxlRetryTimer) {
        if (!g_pgxlconnected) {
            WriteTrace("PGXL reconnect");
            ConnectPGXL();
        }
    }
}

void SendToPGXL(const std::string& bytes) {
    if (g_trace_level > 1)
        WriteTrace("Send to PGXL Ethernet " + strprintf("count %d ", static_cast<int>(bytes.size())) + bytes);
    if (!g_pgxlconnected || g_pgxlsock == INVALID_SOCKET) {
        WriteTrace("PGXL not connected");
        return;
    }
    const ssize_t rc = ::send(g_pgxlsock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (rc == static_cast<ssize_t>(bytes.size())) {
        WriteTrace("good PGXL send");
        return;
    }
    WriteTrace(
        strprintf("bad PGXL send rc %d, length %d", static_cast<int>(rc), static_cast<int>(bytes.size())));
    if (rc < 0 && errno != EAGAIN && errno != EWOULDBLOCK) PgxlLinkLost("PGXL send failed");
}

// Only sends the request and leaves g_pgxl_fanmode alone; PgxlStatusMessage sets that from what
// the amplifier reports.
void SetPGXLfan(int mode) {
    WriteTrace(strprintf("SetPGXLfan %d", mode));
    Send(PgxlFanText(mode));
}

// Records the state at once, without waiting for the amplifier to confirm, in g_pgxl_meffa_sent
// and in the memory of the current band. With a current band outside the table it is sent but not
// remembered.
void SetPGXLmeffa(int state) {
    WriteTrace(strprintf("SetPGXLmeffa %d", state));
    state = state ? 1 : 0;
    Send(PgxlMeffaText(state));
    g_pgxl_meffa_sent = state;
    if (g_current_band >= 0 && g_current_band < NUM_BANDS) g_bandmeffa[g_current_band] = state;
    g_statuschange = 1;
    WriteTrace("turn on statuschange meffa");
    if (g_mainwin) g_mainwin->SetTimer(TIMER_PGXL_STATUS, 200);
}

void GetPGXLStatus() {
    WriteTrace("PGXL Status");
    // An amplifier that stops answering is as gone as one that closed the link.
    if (g_pgxlconnected && ++g_pgxlunanswered > kPgxlSilentPolls) {
        // Reached on the eleventh request in a row without a status: ten raise the count to 10,
        // and 11 > 10 ends the link before another request goes out.
        PgxlLinkLost("PGXL silent");
        return;
    }
    Send("status");
    g_statuschange = 1;
    WriteTrace("turn on statuschange");
    if (g_mainwin) g_mainwin->SetTimer(TIMER_PGXL_STATUS, 200);
}

// While either flag is set, PgxlStatusMessage takes nothing over from a status, so the old state
// cannot overwrite the wanted one before it is sent. The flags are therefore cleared last.
void SendPgxlPanelRequests() {
    if (!opchange && !onchange) return;
    if (g_amp_power != g_pgxl_meffa_sent) SetPGXLmeffa(g_amp_power);
    SetPGXLfan(g_pgxl_fanmode);
    opchange = 0;
    onchange = 0;
}

void ProcessAmpWindow() {
    WriteTrace("ProcessAmpWindow");
    SendPgxlPanelRequests();
    if (g_amp_faultclear) {
        g_amp_faultclear = 0;
        g_pgxlautoswitch =
            g_amppanel.GetSafeHwnd() && g_amppanel.IsDlgButtonChecked(CAMPPanel::kAutoFan) ? 1 : 0;
    }
}

void PgxlStatusMessage(const std::string& msg) {
    WriteTrace(strprintf("status message opchange %d, onchange %d, statuschange %d", opchange, onchange,
                         g_statuschange));
    // Cleared ahead of the band tests, because a status that is not used still proves the
    // amplifier is answering.
    g_pgxlunanswered = 0;
    const size_t b = msg.find("bandA=");
    if (b == std::string::npos) return;
    const int ampBand = std::atoi(msg.substr(b + 6, 3).c_str());
    const double swl = g_swlpanel ? g_swlpanel->VfoA() : radio_freq;
    const int band = FreqToBandMeters(swl);
    WriteTrace(strprintf("bandA %d, band %d, freq %08f, swlfreq %08f", ampBand, band, radio_freq, swl));
    // A status counts when it names our band for the second time in a row. On a move from 40 to 20
    // metres the first status with 20 still finds 40 in g_pgxllastband and is passed over; the
    // next is used. This keeps a reading from mid-change out of the wrong band's memory.
    const bool counts = ampBand == band && ampBand == g_pgxllastband;
    g_pgxllastband = ampBand;
    if (!counts || opchange || onchange) return;
    int v = 0;
    if (NumberAfter(msg, " temp=", v)) {
        g_pgxltemp = v;
        WriteTrace(strprintf("PGXL temp %d", v));
    }
    const size_t m = msg.find("meffa=");
    if (m != std::string::npos && m + 6 < msg.size()) {
        const int state = msg[m + 6] == 'O' ? 0 : 1;
        g_pgxl_meffa_sent = state;
        const int idx = g_current_band >= 0 && g_current_band < NUM_BANDS ? g_current_band : -1;
        if (g_pgxlresync) {
            g_pgxlresync = 0;
            // Once, the remembered state wins over the reported one. With memory 1 and a report of
            // OFF, SetPGXLmeffa(1) also puts g_pgxl_meffa_sent to 1, so the lines below store and
            // show 1 rather than the reported 0.
            if (idx >= 0 && g_bandmeffa[idx] != state) {
                WriteTrace("sync up meffa");
                SetPGXLmeffa(g_bandmeffa[idx]);
            }
        }
        if (idx >= 0) g_bandmeffa[idx] = g_pgxl_meffa_sent;
        // The panel's MEFFA button shows the amplifier's state, and its next press starts from it.
        g_amp_power = g_pgxl_meffa_sent;
        if (g_amppanel.GetSafeHwnd())
            if (CBiStateButton* b = g_amppanel.Button(CAMPPanel::kOff)) b->SetState(g_amp_power);
        WriteTrace(strprintf("PGXL meffa %d", g_pgxl_meffa_sent));
    }
    const size_t f = msg.find("fanmode=");
    if (f != std::string::npos && f + 8 < msg.size()) {
        const char c = msg[f + 8];
        static const char* const kModes[4] = {nullptr, "Standard", "Contest", "Broadcast"};
        const int mode = c == 'S' ? 1 : c == 'C' ? 2 : c == 'B' ? 3 : 0;
        if (mode) {
            g_pgxl_fanmode = mode;
            if (g_amppanel.GetSafeHwnd())
                if (CWnd* b = g_amppanel.GetDlgItem(CAMPPanel::kOper)) b->SetWindowText(kModes[mode]);
        }
    }
    // Standard goes to Contest at 60, and 49 or less asks for Standard. From 50 to 59 nothing is
    // sent, so the fan does not flip around one limit. Broadcast is left alone, and a status
    // without a temperature uses the last one read.
    if (g_pgxlautoswitch && g_pgxl_fanmode != 3) {
        if (g_pgxltemp >= 60 && g_pgxl_fanmode == 1) {
            SetPGXLfan(2);
        } else if (g_pgxltemp <= 49) {
            SetPGXLfan(1);
        }
    }
}

void PgxlReceived(const std::string& block) {
    if (g_trace_level > 1) {
        WriteTrace("From PGXL Ethernet asc " + strprintf("count %d ", static_cast<int>(block.size())) +
                   block);
        std::string hex =
            "From PGXL Ethernet hex " + strprintf("count %03X ", static_cast<unsigned>(block.size()));
        for (unsigned char c : block) hex += strprintf("%02X ", c);
        WriteTrace(hex);
    }
    if (block.find("state=") != std::string::npos) PgxlStatusMessage(block);
}

LRESULT OnSockPGXLRead(WPARAM /*wParam*/, LPARAM lParam) {
    WriteTrace("PGXL Read data");
    if (WSAGETSELECTEVENT(lParam) == FD_CLOSE) {
        PgxlLinkLost("PGXL closed the link");
        return 0;
    }
    // The socket is tested on each turn because handling a block can send a fan or MEFFA request,
    // and a failed send can close the socket inside PgxlReceived.
    while (g_pgxlsock != INVALID_SOCKET) {
        char buf[511] = {};
        const ssize_t n = ::recv(g_pgxlsock, buf, 510, 0);
        if (g_trace_level >= 1) WriteTrace(strprintf("PGXL recv length %d", static_cast<int>(n)));
        if (n == 0) {
            PgxlLinkLost("PGXL closed the link");
            break;
        }
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK) PgxlLinkLost("PGXL link broken");
            break;
        }
        PgxlReceived(std::string(buf, static_cast<size_t>(n)));
    }
    WriteTrace("PGXL Read Data end");
    return 0;
}
