// Sockets: the BSD calls as they are (socket, bind, sendto, recvfrom, connect ...), plus the few Winsock
// names the radio code uses and WSAAsyncSelect, which reports readiness as window messages from the
// event loop the way Winsock does:
//   the message goes to the window with wParam = the socket and lParam = event | (error << 16).
//   FD_READ    data (or a datagram) is waiting; after one notice the next comes only once the message
//              has been handled, so a handler that drains the socket gets one message per burst.
//   FD_ACCEPT  a listening socket has a connection waiting (same re-arming as FD_READ).
//   FD_CONNECT a non-blocking connect finished; the error part is the connect's errno (0 = connected).
//   FD_WRITE   the socket can be written: once after registration or after FD_CONNECT.
//   FD_CLOSE   the peer closed a stream socket (error 0) or the connection failed (error = errno).
// Errors are errno values (WSAGetLastError answers errno).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/wintypes.h"

using SOCKET = int;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;

// The one ioctlsocket command: non-blocking on (*arg != 0) or off. Same value as the system's own.
#ifndef FIONBIO
#define FIONBIO 0x5421
#endif

constexpr WORD WSAGETSELECTEVENT(LPARAM l) { return LOWORD(static_cast<std::uintptr_t>(l)); }
constexpr WORD WSAGETSELECTERROR(LPARAM l) { return HIWORD(static_cast<std::uintptr_t>(l)); }

struct WSADATA {
    WORD wVersion = 0;
    WORD wHighVersion = 0;
};
constexpr WORD MAKEWORD(int lo, int hi) { return static_cast<WORD>((lo & 0xff) | ((hi & 0xff) << 8)); }

// Sockets need no library start here; both succeed and exist so that the radio code reads as it does.
int WSAStartup(WORD version, WSADATA* data);
int WSACleanup();
int WSAGetLastError();

// Closes the socket and ends its notifications.
int closesocket(SOCKET s);
// FIONBIO with *arg != 0 makes the socket non-blocking. 0 or SOCKET_ERROR.
int ioctlsocket(SOCKET s, long cmd, unsigned long* arg);

// Registers the events in `events` for notice to `wnd` as message `msg`; events == 0 ends the notices.
// Also makes the socket non-blocking, as Winsock does. 0 or SOCKET_ERROR. Call on the UI thread.
int WSAAsyncSelect(SOCKET s, HWND wnd, UINT msg, long events);

// A dotted IPv4 address ("192.168.1.123") in network byte order; false when the text is not one.
bool ParseIPv4Address(const std::string& text, std::uint32_t* address);
// This computer's own addresses, one rule for rigdesk and sockhub: every address of 127.0.0.0/8 (network
// byte order). "::1" names this computer too (ParsePeerAddress).
bool IsThisComputer(std::uint32_t address);
// A dotted IPv4 address, or "::1" taken as 127.0.0.1 (the links between the programs are IPv4); false when
// the text is neither.
bool ParsePeerAddress(const std::string& text, std::uint32_t* address);
// Where a peer named by a setting is reached and heard from: a peer on this computer at 127.0.0.1 (where
// each program binds its read socket, whichever loopback address the setting names), any other at its
// own address.
std::uint32_t PeerAddress(std::uint32_t address);
// Looks a host name up (blocking; call it off the UI thread) and gives its first IPv4 address in network
// byte order; 0 when the name does not resolve.
std::uint32_t ResolveIPv4Address(const std::string& name);
// Looks a host name up on a worker of its own and posts `msg` to `wnd` with wParam = `tag` and lParam = the
// address as ResolveIPv4Address gives it. Nothing ever waits for the worker: a lookup that never answers
// holds only its worker, which ends with the process; an answer for a window that is gone is dropped.
void AsyncResolveIPv4Address(const std::string& name, HWND wnd, UINT msg, WPARAM tag);
// Tests: the resolver every lookup uses from now on (it may block as a resolver that never answers does);
// an empty one restores the system's.
void SetHostResolver(std::function<std::uint32_t(const std::string&)> resolver);
