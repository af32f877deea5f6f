// The relay: datagrams from rigdesk to the TCI server as WebSocket text messages, and everything the
// server sends back to rigdesk as datagrams.
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <thread>

#include "platform/clock.h"
#include "platform/dispatch.h"
#include "platform/strprintf.h"
#include "platform/websocket.h"
#include "sockhub/sockhub.h"

SOCKET g_readsock = INVALID_SOCKET;
SOCKET g_writesock = INVALID_SOCKET;
std::atomic<int> g_tciconnected{0};
bool g_tciconnecting = false;
int g_idlecount = 0;
std::atomic<int> g_closerequest{0};

namespace {
bool g_wsastarted = false;
std::unique_ptr<platform::WebSocketClient> g_websocket;
std::thread g_recvthread;
WPARAM g_attempt = 0;               // number of the latest connection attempt
bool g_lastfailed = false;          // the latest attempt failed
DWORD g_lastattempt = 0;            // tick count of the latest attempt
std::deque<std::string> g_waiting;  // texts from rigdesk held while connecting

sockaddr_in MainAddress(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = PeerAddress(g_mainpcaddr);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

std::string TraceText(const std::string& s) {
    // Traces are lines: control characters from outside show as '.'.
    std::string t = s;
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '.';
    return t;
}

void DropWaiting(const char* why) {
    if (g_waiting.empty()) return;
    WriteLog(strprintf("%zu waiting texts dropped: %s", g_waiting.size(), why));
    g_waiting.clear();
}

void TellMainClosed(bool onRecvThread) { SendDatagramToMain(MakeDatagram("#close"), onRecvThread); }
}  // namespace

// ---- datagrams ----

SockhubDatagram MakeDatagram(const std::string& text) {
    SockhubDatagram d;
    std::memcpy(d.bytes, text.data(), std::min(text.size(), SockhubDatagram::kMaxText));
    return d;
}

std::string DatagramText(const char* data, std::size_t length) {
    std::size_t n = 0;
    while (n < length && n < SockhubDatagram::kMaxText && data[n] != '\0') ++n;
    return std::string(data, n);
}

std::size_t IncompleteUtf8Tail(const char* text, std::size_t length) {
    // Look back over at most three continuation bytes for the lead byte of the last character.
    for (std::size_t back = 1; back <= 4 && back <= length; ++back) {
        unsigned char c = static_cast<unsigned char>(text[length - back]);
        if ((c & 0xC0) == 0x80) continue;
        std::size_t need = (c & 0x80) == 0      ? 1
                           : (c & 0xE0) == 0xC0 ? 2
                           : (c & 0xF0) == 0xE0 ? 3
                           : (c & 0xF8) == 0xF0 ? 4
                                                : 0;
        return need > back ? back : 0;
    }
    return 0;
}

std::size_t WaitingTextCount() { return g_waiting.size(); }

// ---- UDP sockets ----

void CreateUdpWriteSocket() {
    if (!g_wsastarted) {
        WSADATA data;
        if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
            WriteLog("WSASTARTUP failed");
            return;
        }
        g_wsastarted = true;
    }
    if (g_writesock != INVALID_SOCKET) closesocket(g_writesock);
    g_writesock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (g_writesock == INVALID_SOCKET) {
        WriteLog("socket tvnwrite failed");
        return;
    }
    unsigned long on = 1;
    WriteLog(strprintf("ioctlsocket tvnwrite rc %d", ioctlsocket(g_writesock, FIONBIO, &on)));
}

void CreateUdpReadSocket() {
    if (g_readsock != INVALID_SOCKET) closesocket(g_readsock);
    g_readsock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (g_readsock == INVALID_SOCKET) {
        WriteLog("socket tvnread failed");
        return;
    }
    // The read socket is bound to an address of this computer: loopback when rigdesk runs here (nobody
    // else can reach it), every interface when rigdesk runs elsewhere. Senders are checked on receipt.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = IsLocalBridge() ? htonl(INADDR_LOOPBACK) : htonl(INADDR_ANY);
    local.sin_port = htons(static_cast<uint16_t>(g_fromtvnport));
    if (::bind(g_readsock, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        WriteLog(strprintf(" bind tvnread failed %d", WSAGetLastError()));
        return;
    }
    // rigdesk sends from the port it listens on ("TO TVN PORT"). A local bridge is tied to that one sender,
    // so the system drops every other local sender's datagrams before they can queue: a flood from other
    // programs neither reaches the radio nor crowds rigdesk's own texts out. A remote rigdesk is matched
    // on receipt instead, as the address it sends from is the one its network gives it.
    if (IsLocalBridge()) {
        sockaddr_in peer = MainAddress(g_totvnport);
        WriteLog(strprintf("connect tvnread to rigdesk port %d rc %d", g_totvnport,
                           ::connect(g_readsock, reinterpret_cast<sockaddr*>(&peer), sizeof peer)));
    }
    unsigned long on = 1;
    WriteLog(strprintf("ioctlsocket tvnread rc %d", ioctlsocket(g_readsock, FIONBIO, &on)));
    WriteLog(strprintf("WSAAsyncSelect tvnread rc %d",
                       WSAAsyncSelect(g_readsock, g_mainwin, WM_SOCK_TVN_READ, FD_READ)));
}

void CloseUdpSockets() {
    if (g_writesock != INVALID_SOCKET) closesocket(g_writesock);
    if (g_readsock != INVALID_SOCKET) closesocket(g_readsock);
    g_writesock = g_readsock = INVALID_SOCKET;
    if (g_wsastarted) WSACleanup();
    g_wsastarted = false;
}

void OnSockTVNRead() {
    WriteLog("OnSockTVNRead called");
    if (g_readsock == INVALID_SOCKET) return;
    for (;;) {
        char buf[SockhubDatagram::kSize];
        sockaddr_in from{};
        socklen_t fromlen = sizeof from;
        ssize_t n = ::recvfrom(g_readsock, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromlen);
        WriteLog(strprintf("sock tvn read recv length %d", static_cast<int>(n)));
        // A datagram of ours that rigdesk's closed port refused comes back as an error, not as the end of
        // what waits.
        if (n < 0 && errno == ECONNREFUSED) continue;
        if (n < 1) break;
        // Only rigdesk may drive the bridge: anything from another address or port is dropped unread.
        if (g_mainpcaddr == 0 || from.sin_family != AF_INET ||
            from.sin_addr.s_addr != PeerAddress(g_mainpcaddr) || ntohs(from.sin_port) != g_totvnport) {
            char addr[INET_ADDRSTRLEN] = "?";
            ::inet_ntop(AF_INET, &from.sin_addr, addr, sizeof addr);
            WriteLog(strprintf("datagram from %s:%d dropped: not rigdesk", addr, ntohs(from.sin_port)));
            continue;
        }
        g_idlecount = 0;
        std::string text = DatagramText(buf, static_cast<std::size_t>(n));
        WriteLog(strprintf("From tvn Ethernet asc count %d ", static_cast<int>(n)) + TraceText(text));
        DispatchDatagram(text);
    }
    WriteLog("OnSockTVNread exited");
}

void DispatchDatagram(const std::string& text) {
    if (!text.empty() && text[0] == '#') {
        g_idlecount = 0;
        if (text.size() > 1 && text[1] == 'c') CloseTciWebSocket();
        return;
    }
    if (g_tciconnected) {
        SendToTci(text);
        return;
    }
    if (!g_tciconnecting) {
        DWORD now = GetTickCount();
        if (g_lastfailed && now - g_lastattempt < kRetryHoldOffMs) {
            WriteLog("TCI not connected, text dropped: " + TraceText(text));
            return;
        }
        ConnectTci();
        if (g_tciconnected) {
            SendToTci(text);
            return;
        }
        if (!g_tciconnecting) {
            WriteLog("TCI not connected, text dropped: " + TraceText(text));
            return;
        }
    }
    // Connecting: the text goes out once the upgrade has completed.
    if (g_waiting.size() >= kMaxWaitingTexts) {
        WriteLog("waiting text dropped: " + TraceText(g_waiting.front()));
        g_waiting.pop_front();
    }
    g_waiting.push_back(text);
}

void SendToTci(const std::string& text) {
    if (!g_tciconnected || !g_websocket) return;
    const std::size_t backlog = g_websocket->SendBacklog();
    if (!g_websocket->SendText(text)) {
        // A server that stops reading: rather than hold ever more texts, the link is dropped, so the
        // receive thread ends and rigdesk is told "#close", as when the server goes.
        if (g_websocket->SendQueueFull())
            WriteLog(strprintf("TCI server not reading: %d bytes unsent, send queue full, link closed",
                               static_cast<int>(backlog)));
        WriteLog("Error in WebSocket send TCI: " + g_websocket->ErrorText());
        return;
    }
    WriteLog(strprintf("Send to TCI Ethernet asc count %d ", static_cast<int>(text.size())) +
             TraceText(text));
}

// ---- the WebSocket ----

void ConnectTci() {
    if (g_tciconnected || g_tciconnecting) return;
    // A connection that has ended leaves its receive thread finished and its client to free.
    ShutdownTciLink();
    g_lastattempt = GetTickCount();
    OpenTciWebSocket();
}

void OpenTciWebSocket() {
    WriteLog(strprintf("Open WebSocket to %s:%d", g_tciip.c_str(), g_tciport));
    g_websocket = std::make_unique<platform::WebSocketClient>();
    WPARAM attempt = ++g_attempt;
    CWnd* wnd = g_mainwin;
    g_tciconnecting = true;
    g_websocket->Open(g_tciip, g_tciport, kConnectTimeoutMs, [wnd, attempt](bool ok) {
        platform::PostWindowMessage(wnd, WM_TCI_CONNECT_DONE, attempt, ok ? 1 : 0);
    });
}

void OnTciConnectDone(WPARAM attempt, bool upgraded) {
    if (attempt != g_attempt || !g_tciconnecting || !g_websocket) return;  // an attempt given up since
    g_tciconnecting = false;
    g_lastfailed = !upgraded;
    if (!upgraded) {
        WriteLog("Error in WebSocket upgrade: " + g_websocket->ErrorText());
        g_websocket.reset();
        DropWaiting("no connection");
        TellMainClosed(false);
        return;
    }
    WriteLog("Succesfully upgraded to websocket protocol");
    g_tciconnected = 1;
    StartTciRecvThread();
    while (!g_waiting.empty()) {
        SendToTci(g_waiting.front());
        g_waiting.pop_front();
    }
}

void StartTciRecvThread() {
    try {
        g_recvthread = std::thread(TCIRecv);
        WriteLog("Thread create worked");
    } catch (const std::system_error& e) {
        WriteLog(strprintf("TCIRecv thread create failed %d", e.code().value()));
        g_tciconnected = 0;
    }
}

int TCIRecv() {
    WriteThreadLog("TCIRecv created");
    platform::WebSocketClient* ws = g_websocket.get();  // freed only after this thread is joined
    int passes = 0;
    char carry[4];
    std::size_t carried = 0;
    for (;;) {
        char buf[SockhubDatagram::kSize] = {};
        std::memcpy(buf, carry, carried);
        std::size_t count = 0;
        int type = 0;
        if (ws->Receive(buf + carried, SockhubDatagram::kMaxText - carried, &count, &type) != 0) {
            WriteThreadLog("Error in WebSocket receive: " + ws->ErrorText());
            WriteThreadLog("Exit Thread on error");
            break;
        }
        ++passes;
        WriteThreadLog(strprintf("bytes received TCI %d, ebuffertype %d, rcount %d", static_cast<int>(count),
                                 type, passes));
        if (type == platform::WS_CLOSE) {
            WriteThreadLog(strprintf("Exit Thread, close status %d", ws->CloseStatus()));
            break;
        }
        std::size_t total = carried + count;
        carried = 0;
        if (type == platform::WS_UTF8_FRAGMENT) {
            // A character cut by the buffer's end goes whole into the next datagram.
            carried = IncompleteUtf8Tail(buf, total);
            total -= carried;
            std::memcpy(carry, buf + total, carried);
        }
        if (total == 0) continue;
        SockhubDatagram out;
        std::memcpy(out.bytes, buf, total);
        WriteThreadLog(strprintf("From TCI length %d, ", static_cast<int>(total)) +
                       TraceText(std::string(buf, total)));
        WriteThreadLog(TraceText(std::string(out.bytes)));
        SendDatagramToMain(out);
    }
    g_closerequest = 1;
    TellMainClosed(true);
    g_tciconnected = 0;
    if (g_mainwin) platform::PostWindowMessage(g_mainwin, WM_TCI_RECV_ENDED, 0, 0);
    return 0;
}

void OnTciRecvEnded() {
    // Free what the ended connection held, unless a newer one has taken its place.
    if (!g_tciconnected && !g_tciconnecting) ShutdownTciLink();
}

void SendDatagramToMain(const SockhubDatagram& dgram, bool onRecvThread) {
    auto log = onRecvThread ? WriteThreadLog : WriteLog;
    std::string text = DatagramText(dgram.bytes, sizeof dgram.bytes);
    log(strprintf("sendto tvn port %d, length %d, ", g_totvnport, static_cast<int>(sizeof dgram.bytes)) +
        TraceText(text));
    // Sent from the port rigdesk sends to, so that rigdesk can tell the bridge's datagrams from any
    // other; the write socket serves only while that port is not bound.
    const SOCKET s = g_readsock != INVALID_SOCKET ? g_readsock : g_writesock;
    if (s == INVALID_SOCKET || g_mainpcaddr == 0) {
        log("bad tvn dgram send: no socket");
        return;
    }
    sockaddr_in to = MainAddress(g_totvnport);
    ssize_t rc = ::sendto(s, dgram.bytes, sizeof dgram.bytes, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    // The socket tied to rigdesk reports an earlier datagram's refusal (rigdesk's port was closed then) on
    // the next call: this datagram has not gone yet.
    if (rc < 0 && errno == ECONNREFUSED)
        rc = ::sendto(s, dgram.bytes, sizeof dgram.bytes, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (rc == static_cast<ssize_t>(sizeof dgram.bytes))
        log("good tvn dgram send " + TraceText(text) + strprintf(", length %d", static_cast<int>(rc)));
    else
        log(strprintf("bad tvn dgram send rc %d, length %d", static_cast<int>(rc),
                      static_cast<int>(sizeof dgram.bytes)));
}

void ShutdownTciLink() {
    if (g_websocket) {
        g_websocket->Shutdown(platform::WS_CLOSE_NORMAL);
        WriteLog("WebSocket shutdown, status 1000");
    }
    if (g_recvthread.joinable()) g_recvthread.join();
    g_websocket.reset();
    g_tciconnecting = false;
    g_tciconnected = 0;
}

void CloseTciWebSocket() {
    ShutdownTciLink();
    DropWaiting("link closed");
    if (IsLocalBridge() && g_mainwin) g_mainwin->Shutdown();
}
