// The remote base between two instances: the link's own entry points beyond those in net_radios.h. The
// server is a security boundary (it can key a transmitter): it acts on nothing but log-in, log-off and
// keep-alive until a client has logged in, in single-user and multi-client operation alike.
#pragma once

#include <string>

#include "net/remote_frame.h"
#include "platform/wintypes.h"

inline constexpr UINT WM_SOCK_REMOTE = WM_USER + 5103;
inline constexpr UINT WM_SOCK_REMOTE_CONNECT = WM_USER + 5104;
inline constexpr UINT WM_SOCK_LOCAL_UDP = WM_USER + 5105;
// The answer of the client's lookup of the server's host name (wParam the request, lParam the address).
inline constexpr UINT WM_REMOTE_HOST_FOUND = WM_USER + 5151;
void OnRemoteHostFound(WPARAM wParam, LPARAM lParam);

// The server's timer (on the network window) for connections that have not logged in: each is dropped
// when its time to log in is over, an answered one once it has had a moment to read its answer.
inline constexpr UINT_PTR kRemotePendingTimer = 20;
void RemotePendingTimer();

// Starts the socket layer once and takes the link from state 0 to 1.
void RemoteInit();
// Set when the link closes: the client's reply path drops the bytes it carried from the far radio.
extern int g_remotecarryreset;
// Socket notices of the link (wParam the socket, lParam the event and error).
LRESULT OnSockRemote(WPARAM wParam, LPARAM lParam);
LRESULT OnSock6(WPARAM wParam, LPARAM lParam);

// One whole message of the link, handled by this side (server or client, as "RADIO SERVER" says) as the
// socket reader hands it on; it reads no socket itself.
void RemoteHandleMessage(const RemoteMessage& m);
// Password check against "passwords.csv": 0 refused, 1 accepted (the call becomes the present user),
// 2 another call sign is the present user, 3 refused by the call's multi-client time limits.
int checkpw(const std::string& call, const std::string& password);
void SendLogin();
void CreateLocalUdpSocket();
// Log-in refusals in a row of the source address and call sign last checked; after each the server
// checks no password of that pair until a pause has passed.
int RemoteLoginFailures();
// Seconds the server waits after the given number of failed log-ins in a row before it checks again.
int RemoteLoginPause(int failures);
// Appends a transmit start (on 1) or stop line to "calllog.txt".
void LogTransmitToCallLog(int on);
// The present user's call sign on the server; empty when none.
const std::string& RemotePresentUser();

// A command of the client for the server's radio: false when it would tune outside what the server allows
// or transmit without the server's privilege (";"-protocol commands are read).
bool RemoteCommandAllowed(const char* cmd, int len);
// True when a command of the client for the server's ";" radio makes it transmit (keying, a tune carrier,
// CW text, a tuner cycle, a played message).
bool RemoteCommandTransmits(const char* cmd, int len);
// A Ten-Tec, Kachina or XK2000 record of the client for the server's radio (used for every radio that takes
// no ";" commands): false when its form is broken, it tunes outside what the server allows or it would
// transmit without the server's privilege. The frequencies and keying it passes are remembered.
bool RemoteRecordsAllowed(const char* rec, int len);
// Whether the client may key the transmitter: the panel's transmit frequency and mode and the frequency
// the client's records left on the radio both carry this station's privilege.
bool RemoteTransmitAllowed();
// A newly accepted client starts from the panel's picture of the radio.
void RemoteRecordsForget();
// The server's handler of the client's messages past the link's own (Part of the dispatch).
void FromClient(const char* payload, int len, int type);
// Activity of the logged-in client on the server (a command, a key, a retune): resets the idle count.
void NoteRemoteActivity();
