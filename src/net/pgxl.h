// The PGXL amplifier link: discovery answer, TCP connection, status requests and the status reader.
#pragma once

#include <cstdint>
#include <string>

#include "platform/winsock.h"
#include "platform/wintypes.h"

inline constexpr UINT WM_SOCK_PGXL_CONNECT = WM_USER + 5149;
inline constexpr UINT WM_SOCK_PGXL_READ = WM_USER + 5150;
// Timers of the amplifier's own link, on the network window: a connect that takes too long, and the
// pause before connecting again after a loss.
inline constexpr UINT_PTR kPgxlConnectTimer = 10;
inline constexpr UINT_PTR kPgxlRetryTimer = 11;
inline constexpr UINT kPgxlConnectMs = 5000;
inline constexpr UINT kPgxlRetryMs = 5000;
// Status requests in a row left without an answer before the link counts as lost.
inline constexpr int kPgxlSilentPolls = 10;

extern int g_pgxlport;  // TCP port of the amplifier's API (9008)
extern int g_pgxldiscoveryport;
extern int g_pgxlseq;
extern std::uint32_t g_pgxladdr;
extern int g_pgxltemp;        // last reported temperature, degrees C
extern int g_pgxl_meffa_sent;       // MEFFA state: 0 off, 1 auto
extern int g_pgxlautoswitch;  // the fan follows the temperature ("PGXL AUTO TEMP")
extern int g_pgxlresync;      // the first used status brings the band's MEFFA memory to the amplifier
extern int g_pgxllastband;    // band in metres of the previous status (500 before the first)
extern int g_pgxlunanswered;  // status requests since the last status
extern SOCKET g_pgxlsock;
extern int g_pgxltestdisconnect;  // a test run has closed the network links: no connect

LRESULT OnSockPGXLConnect(WPARAM wParam, LPARAM lParam);  // WM_SOCK_PGXL_CONNECT
LRESULT OnSockPGXLRead(WPARAM wParam, LPARAM lParam);     // WM_SOCK_PGXL_READ
void SendToPGXL(const std::string& bytes);
void SetPGXLfan(int mode);
// The amplifier panel's operate or power press (`opchange`/`onchange`): the wanted MEFFA state when it
// differs, then the fan mode; both requests cleared.
void SendPgxlPanelRequests();
void PgxlStatusMessage(const std::string& msg);
// One read from the amplifier's link (at most 510 bytes): a status reply among it is taken.
void PgxlReceived(const std::string& block);
// The link is gone: the socket is closed and a new connect follows after kPgxlRetryMs.
void PgxlLinkLost(const char* why);
void PgxlTimer(UINT_PTR id);
void StartPGXLDiscovery();
std::string PgxlFanText(int mode);
std::string PgxlMeffaText(int state);
