// sockhub: the bridge between rigdesk's TCI datagrams and a TCI WebSocket server.
// Two threads: the UI thread (socket notices, the one-second timer, connect, send and close) and the
// receive thread (blocking WebSocket receive, datagrams to rigdesk). They share only the atomic flags
// below, the write socket (sendto is safe from any thread) and the WebSocket client, which the UI thread
// frees only after it has joined the receive thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app.h"
#include "platform/winsock.h"
#include "platform/wnd.h"

// ---- constants ----
inline constexpr char kTitleText[] = "Vexa SOCKHUB V1.01 ";
inline constexpr UINT_PTR TIMER_ONE_SECOND = 206;
inline constexpr UINT WM_SOCK_TVN_READ = WM_USER + 4025;
// Our own notices from other threads to the UI thread.
inline constexpr UINT WM_TCI_CONNECT_DONE = WM_USER + 4026;  // wParam attempt number, lParam 1 = upgraded
inline constexpr UINT WM_TCI_RECV_ENDED = WM_USER + 4027;    // the receive thread has left its loop
inline constexpr UINT ID_SOCKHUB_EXIT = 505;
inline constexpr UINT ID_SOCKHUB_EXIT2 = 115;

// ---- the link datagram ----
// One UDP datagram of exactly 100 bytes: a text of at most 99 bytes, its NUL, NULs to the end.
struct SockhubDatagram {
    static constexpr std::size_t kSize = 100;
    static constexpr std::size_t kMaxText = kSize - 1;
    char bytes[kSize] = {};
};
// The datagram holding text (cut to 99 bytes).
SockhubDatagram MakeDatagram(const std::string& text);
// The text of received bytes: up to the first NUL, at most 99 bytes.
std::string DatagramText(const char* data, std::size_t length);
// Length of an unfinished UTF-8 character at the end of text (0 when the text ends on a whole character
// or the tail is not UTF-8 at all): those bytes wait for the rest of the character.
std::size_t IncompleteUtf8Tail(const char* text, std::size_t length);

// ---- settings ("sockhub.ini") ----
extern int g_fromtvnport;           // "FROM TVN PORT": datagrams from rigdesk arrive here
extern int g_totvnport;             // "TO TVN PORT": rigdesk's port for our datagrams
extern int g_tciport;               // "TCI PORT"
extern std::string g_tciip;         // "TCI IP"
extern std::string g_mainpcip;      // "MAIN PC IP" as read
extern std::uint32_t g_mainpcaddr;  // its IPv4 value, network byte order; 0 when it is not an address
extern std::string g_inipath;
// Placement of the hidden main window, read at start and written back at exit.
extern std::string g_location;  // "LOCATION" as "%04d %04d %04d %04d", or empty
extern bool g_maximized;        // "MAXIMIZE" is not "FALSE"

void LoadSettings();
void SaveSettings();
// True when rigdesk runs on this computer ("MAIN PC IP" 127.0.0.1): such a bridge ends itself.
bool IsLocalBridge();

// ---- logs ("sockhubcomms.txt" for the UI thread, "thcomms.txt" for the receive thread) ----
extern const int g_loglevel;  // 3: every line written and flushed at once
inline constexpr long kLogRotateBytes = 1000000;
void OpenLogs();
void CloseLogs();
void WriteLog(const std::string& text);
void WriteThreadLog(const std::string& text);

// ---- idle rule ----
extern int g_idlecount;                  // seconds since the last datagram (UI thread only)
extern std::atomic<int> g_closerequest;  // set by the receive thread when it ends

// ---- the link ----
extern SOCKET g_readsock;
extern SOCKET g_writesock;
extern std::atomic<int> g_tciconnected;  // 1 only while the WebSocket is upgraded and being received
extern bool g_tciconnecting;             // an attempt is under way (UI thread only)
// Texts from rigdesk that wait while a connection is being made.
inline constexpr std::size_t kMaxWaitingTexts = 64;
std::size_t WaitingTextCount();
// After a failed attempt the next one starts with a later datagram, but not within this many ms.
inline constexpr DWORD kRetryHoldOffMs = 1000;
inline constexpr int kConnectTimeoutMs = 5000;

void CreateUdpWriteSocket();
void CreateUdpReadSocket();
void OnSockTVNRead();
void DispatchDatagram(const std::string& text);
void SendToTci(const std::string& text);
void ConnectTci();
void OpenTciWebSocket();
void OnTciConnectDone(WPARAM attempt, bool upgraded);
void StartTciRecvThread();
void OnTciRecvEnded();
int TCIRecv();
// Sends one datagram to rigdesk; `onRecvThread` picks the log the trace goes to.
void SendDatagramToMain(const SockhubDatagram& dgram, bool onRecvThread = true);
// Closes the WebSocket in order: close frame, receive thread unblocked and joined, client freed. Leaves
// the program running.
void ShutdownTciLink();
// "#close" from rigdesk: ShutdownTciLink, and a local bridge ends.
void CloseTciWebSocket();
// Closes both datagram sockets.
void CloseUdpSockets();

// ---- the hidden main window ----
class CMainWin : public CWnd {
  public:
    CMainWin();
    ~CMainWin() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnDestroy() override;
    int OnCreate();
    // The shut-down steps (link, sockets, settings, logs, window); safe to run twice.
    void Shutdown();
};

extern CMainWin* g_mainwin;

class CApp : public CWinApp {
  public:
    BOOL InitInstance() override;
    int ExitInstance() override;
};
