// The Omni VII's network audio: its receive audio relayed to the sound-card program on this computer, that
// program's transmit audio relayed to the radio, and both kept in step with the program's settings.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

// Socket messages of the audio sockets.
inline constexpr UINT WM_SOCK_RIP = WM_USER + 5096;   // receive audio from the radio
inline constexpr UINT WM_SOCK_TRIP = WM_USER + 5097;  // the sound-card program's replies and transmit audio

// The sound-card program's reports of its parameters (-1 until it reported one).
struct SoundCardReports {
    int txaudio = -1;  // 1: transmit audio from the PC on
    int rxaudio = -1;  // 3: receive audio to the PC on
    int rxcomp = -1;   // 6
    int txcomp = -1;   // 8
    int option = -1;   // 11, reported as '+'
    int monitor = -1;  // 13, reported as '-'
    int volume = -1;   // 20, reported as 'V'
    int micgain = -1;  // 21, reported as 'M' (gain + 1)
    int latency = -1;  // 22, reported as 'N' (ms)
};
extern SoundCardReports g_vexasc;
extern int g_vexascversion;   // the sound-card program's version, 0 until it answered
extern int g_vexascstarted;   // the sound-card program was started by this program
extern int g_vexascrequests;  // the version-request counter (100 once answered)
extern long g_lastaudioseq;   // the last receive-audio sequence number, -1 before the first
extern std::string g_netqueuetext, g_netqualitytext;  // the link figures shown on the panel

// Creates the four audio sockets beside the command socket (receive audio, transmit audio, to and from the
// sound-card program); a failure is traced and leaves the audio link incomplete.
void CreateAudioSockets(std::uint32_t radioAddress, int port);
// A "T" command to the radio's audio port, behind the pass code.
void SendTCommand(const char* bytes, int len);
// Tells the radio to send its audio.
void StartRadioAudio();
void SendTripToRadio(const char* bytes, int len);
void SendToVexasc(const char* bytes, int len);
// Writes the sound-card program's settings file ("vexasc.ini" in the working folder).
void WriteVexascIni();
// One receive-audio datagram from the radio: counted, its sequence checked, relayed.
void TakeReceiveAudio(const BYTE* data, int len);
// One datagram of the sound-card program: its version, a parameter report, or transmit audio.
void TakeSoundCardDatagram(const BYTE* data, int len);
// The sound-card program this program starts, an absolute path beside its own executable; empty when
// none is to be started ("DEBUG SOUND", or a firmware without network audio).
std::string SoundCardProgram();
void OnSock3(WPARAM wParam, LPARAM lParam);  // WM_SOCK_TRIP
void StopVexasc();                           // command 1524
