// CW keyer, keyboard sender and station ID: the K1EL WinKeyer link, the element timing, the send ring and
// its three transports (buffered devices, radio text commands, keyed Morse) and the automatic CW ID.
#pragma once

#include <string>

#include "platform/wintypes.h"

// ---- Keyer link and timing ----

extern int g_k1elversion;                // version byte when 20 or more, else 0
extern int g_k1elpins;                   // pin-configuration byte last computed
extern int g_k1elbreakin;                // the keyer reported paddle break-in
extern int g_k1elpending;                // characters handed to a buffered transport and not yet confirmed
extern int g_k1elmaxpending;             // pending characters allowed before the sender waits (3)
extern int g_spc, g_dit, g_dah, g_bspc;  // element space, dit, dah, character/word space (ms)
extern int g_savedspc, g_saveddit, g_saveddah, g_savedbspc;
extern int g_cwlastspeed;       // speed last sent to a ';' radio
extern std::string g_k1elecho;  // the paddle-echo line: the keyer's last 20 characters

void InitK1EL();
int GetK1ELModeByte();
void SetK1ELSpeed(int wpm);
void SetupK1ELSpeedPot();
void QueryK1ELSpeedPot();
void SetK1ELWeight();
void SetK1ELPttLead();
void SetK1ELPttTail();
void SetK1ELFirstExt();
void SetK1ELKeyComp();
void SetK1ELRatio();
void SetupK1ELPins();
void HandleK1ELButton(int n);
// The bytes of one read from the keyer (status, speed pot and echo).
void ProcessK1ELBytes(const BYTE* bytes, int count);
void SetKeyerSpeedFromKnob(int steps, int slow);
// Sends the host-close command when the link is running and closes the port (exit step).
void CloseK1elLink();

// ---- Send ring and sender ----

inline constexpr int kCwRingMask = 511;
extern int g_cwread, g_cwwrite, g_cwelement, g_cwkeydown, g_cwsentcount;
extern char g_cwelemcode;
extern unsigned int g_cwdue;
extern int g_cwmembusy[5];
extern int g_cwrestart, g_cwrepeatstart, g_cwrepeatend, g_timeout, k1elrepeat;
extern int g_c2kseq, g_keyerpollarmed, g_kyblockpending;
extern std::string g_cwpendingline;  // the pending-text line last shown

// The Morse pattern of a character ('t' dit, 'h' dah, 's' word space); nullptr when it has none.
const char* MorsePattern(unsigned char c);
int IsWordBreak(int ch);
int CwQueueHasWordBreak();
// Characters waiting in the ring.
int CwPendingCount();
// The CW keyboard's branch of the main window's character handler: queue, Backspace and Escape.
void CwKeyboardChar(UINT ch);
void ShowCwBuffer();
void PlayCwMemory(int n);
void PlayCwTextFile(const std::string& path);
void CwEscape();  // surface action "ESC"
// Text mode and buffered transport as the sender's step sees them now.
bool CwTextMode();
bool CwBuffered();

// ---- Station ID ----

// Ends the ID when the ring has emptied at the end of a character (called by the sender).
void EndCwId();
// Finishes an ID whose end a radio reported (Omni VII buffer drained, PowerSDR buffer empty): restores
// power, mode, the CW offset, filter, VOX, speed and element times.
void FinishCwIdFromRadio();
extern int g_cwidsavedpower, g_cwidvox;
// The PowerSDR group's CW buffer report ("ZZKY" and a digit; "2": the buffer is empty): finishes an ID
// waiting for it, otherwise frees the sender for the next block.
void ProcessCwBufferReport(const char* reply, int len);
