// The TCI client side: TCI texts exchanged with the sockhub bridge as 100-byte datagrams, the command
// builders of a TCI radio and the parser of what its server reports.
#pragma once

#include <string>

#include "platform/winsock.h"
#include "platform/wintypes.h"

inline constexpr UINT WM_SOCK_SOCKHUB = WM_USER + 5147;
inline constexpr int kSockhubDatagramBytes = 100;
inline constexpr int kSockhubMaxText = kSockhubDatagramBytes - 1;
// Longest server message kept while its end (";") has not arrived; a longer one is dropped whole.
inline constexpr int kTciMessageMax = 4096;
// After the server went away the link is opened again this long after.
inline constexpr DWORD kTciReopenMs = 5000;

// The two datagram sockets, shared with the partner-station link (a set-up uses one or the other).
extern SOCKET g_udpwritesock;
extern SOCKET g_udpreadsock;

extern int g_tcirx2;                // the server's second receiver is on: VFO B is receiver 1 channel 0
extern int g_tciready;              // the server has reported its state once
extern int g_tciconnected;          // "Connected" is shown
extern int g_tciclosed;             // sockhub reported the server closed
extern int g_tcithetis;             // the server named itself Thetis
extern int tuningtci;               // a filter or pan command waits for its confirmation
extern std::string g_tcifbdual;     // VFO B text kept for receiver 1 channel 0
extern std::string g_tcifbnondual;  // VFO B text kept for receiver 0 channel 1
extern long g_sockhubpid;           // the local sockhub started by this program; -1 none

void CloseSockhubLink();  // WM_COMMAND 6407
void CreateSockhubWriteSocket();
void CreateSockhubReadSocket();
// Sends one text as a datagram; a text longer than 99 bytes is refused with a trace (false).
bool SendToSockhub(const std::string& text);
LRESULT OnSockSockhubRead(WPARAM wParam, LPARAM lParam);  // WM_SOCK_SOCKHUB
// The text of one datagram as received (at most 100 bytes): server messages are cut at their ";" ends,
// a message split over datagrams is joined first; "#" texts go alone.
void TciDatagramText(const char* data, int len);
void TCIMessageParse(const std::string& text);

void SetTCIModulation(int vfo, const std::string& mode);
void SetTCISplit(int on);
void SetTCITrx(int vfo, int on);
void Enable_Sensors();
