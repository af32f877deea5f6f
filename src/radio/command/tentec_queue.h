// The Ten-Tec verified queue (serial and UDP) and the Omni VII network link: state and helpers shared by
// the queue, the UDP link and the record reader.
#pragma once

#include <string>

#include "platform/wintypes.h"

// Bit added to ProcessO7's count when the record at hand is incomplete and must wait for more bytes.
inline constexpr int kIncompleteRecord = 0x800;
// The Omni VII's UDP answers: the window message of its socket.
inline constexpr UINT WM_SOCK_RADIO_UDP = WM_USER + 5095;
// The answer of the radio's host-name lookup, posted by its worker: wParam its generation, lParam the
// address (network byte order, 0 when the name does not resolve).
inline constexpr UINT WM_OMNI_HOST_FOUND = WM_USER + 5098;

extern int verq;            // UDP: oldest sent command not yet confirmed
extern int qdiffmax;        // UDP: most commands in flight ("QUEUE MAX"; 0 after repeated mismatches)
extern int g_qretries;      // retries since the last confirmation
extern int g_verifytimer;   // TIMER_VERIFY_QUEUE is armed
extern int g_verifyperiod;  // its period, ms: 2000 at start, 500 after a reset
extern DWORD lastA, lastB;  // the frequency words of the last "*A"/"*B" sent to a serial Omni VII
extern unsigned int g_datagramcount, g_losscount;
extern int g_linkreset;      // the UDP queue was reset by its retry or fill limit
extern int g_omnilinkstate;  // 0 off, 1 waiting for the radio's address, 2 open, 3 open and started
extern int g_rsreceived;     // the radio's status answer has been seen
extern int g_queuegiveups;   // commands the verified queue or the Kachina ring gave up on

// The read-back query of a queued "*" command: "?" + letter + CR, "?C" + two characters + CR for "C".
void VerifyQueueQuery(const char* cmd, int len, char* out, int* outlen);
// Empties the verified queue ("X" reset) and shortens the verify period.
void ResetVerifiedQueue();
// A command the radio never took: counted, written to the event log and shown in the status popup.
void NoteQueueGiveUp(const char* cmd, int len);
// The Kachina command last sent was refused or never answered: it is sent again up to three more times,
// then given up (counted and reported as NoteQueueGiveUp does) and the ring goes on with the next.
void RetryKachinaCommand();
// Set by every receive-audio datagram of the Omni VII: audio still arriving shows the radio is there, so
// the retries of its command link are held at 10 while it does.
extern int g_audioreceived;

// The UDP half of RetryVerifiedQueue.
void RetryNetworkQueue();
void SendTenTecNetwork(const char* cmd, int len);
// The datagram's bytes as traced: the two pass-code bytes masked, then the command in hex.
std::string MaskedDatagramText(const char* datagram, int len);
// Closes the Omni VII socket (exit, or a changed address).
void CloseOmniLink();
