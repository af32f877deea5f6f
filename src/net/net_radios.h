// Network radios and links: the Flex 6000 API client, the TCI client side, the network radio's TCP link,
// the PGXL amplifier, the partner-station and frequency-feed datagrams, the remote-base link between two
// instances and the network audio relay.
//
// Socket-message handlers take the notice as posted: wParam the socket, lParam the event and error.
#pragma once

#include <string>

#include "platform/winsock.h"
#include "platform/wintypes.h"
#include "shared/radio_state.h"

// ---- State ----

// Version text of the sound-card program ("Sound Card VERSION %d"); empty until it reports.
extern std::string g_soundversion;
// PGXL MEFFA state of each band index, kept by the PGXL handlers and stored per band section as "MEFFA".
extern int g_bandmeffa[NUM_BANDS];
// Set when a transmit slice on VFO B forced the power to VFO B's band value; cleared by the split toggle.
extern int g_vfobpowerforced;
// Slice menus of the panel: the VFO to move (0 A, 1 B) and its new slice (0-7 for A-H); read by
// SetNewFlexVFO.
extern int g_newflexvfo;
extern int g_newflexslice;
// The slices of VFO A and VFO B, set by FindVfoSlices.
extern int g_vexaslicea;
extern int g_vexasliceb;
// Monitor panadapter preamplifier level (-1 to 4), applied by CheckMonitorPanAnts.
extern int g_MonPreAmpState;
// Monitor-pan preamplifier commands sent in the current second; the one-second tick clears it.
extern int g_monpreampsends;
// Remote-base operator client: logged on (the multi-client poll runs only then), log-off requested
// (sent by the one-second tick), session ended by the server's limits.
extern int g_remotelogon;
extern int g_remotelogoff;
extern int g_remotesessionover;

// ---- Network radio link, Flex 6000 and TCI ----

// Network start-up, once per run: the TCI link, the K4 or Thetis connect, or Flex discovery.
void CreateDiscoverySocket();
void ConnectNetworkRadio();  // WM_COMMAND 1537
void CloseNetworkRadio();
void LostF6000Connection();
LRESULT OnSockMeterRead(WPARAM wParam, LPARAM lParam);  // WM_SOCK_METER
// One reply or status line of the Flex API.
void ParseFlex(const char* line, int len);
void BindToGuiClient();
void F6000Init2();
void F6000SwapVfo();  // 5141
void FindVfoSlices();
// Pan number 0-7 of VFO A's slice; 0 when it has none.
int GetVfoAPanNumber();
void ApplyF6000Mode(const char* mode, int flag);
void SetNewFlexVFO();           // 5139
void SetF6000AllPanDisplays();  // 1555
void SetF6000SpotClear();       // 5216
// A spot from the spot inbox: refused with a trace unless the callsign is letters, digits and "/" and the
// frequency a plain number of MHz in range.
void AddF6000Spot(const std::string& call, const std::string& freqMhz);
void SetF6000AGC(int vfo, char mode);
void SetF6000Audio(int slice, int mute);
// Flex 6000 slice RIT offset (Hz) and switch, audio pan (0-100), panadapter zoom and the recorder.
void SetF6000RIT(int slice, int hz);
void SetF6000RITOn(int slice, int on);
void SetF6000AudioPan(int slice, int pan);
void SegmentZoom();
void BandZoom();
void F6KPlay();
void F6KRecord();
void SetF6000CheckSlice();
void SetF6000Persistence(int on);
void SetF6000Ping();
void SetF6000RFGain(int vfo, int percent);
void SetF6000RxAntM();    // ID_F6K_RXANT (5144)
// The settings window's break-in delay slider moved (2598): its position x 10 is shown beside it and sent.
void OnF6000DelaySlider();
void SetF6000TxAntM();    // ID_F6K_TXANT (5143)
void SetF6000LOCK();      // ID_F6K_LOCK (5154)
void OnF6000PanPreamp();  // ID_F6K_PREAMP (5153)
void SetF6000TxOut(int output, int on);
// Slice receive and transmit settings of the network radios the panel-change pass applies.
void SetF6000Delay(int ms);
void SetF6000VFOInit();
void SmartCatFilter(int index, int flag);
void SetMonitorPans();  // 2642
// The monitor-pan step of a two-station set-up for the band of the slice.
void MonitorPartnerBands(int slice);
// Puts pan on the preset segment of a contest band (160, 80, 40, 20, 15, 10).
void ChangetoMissing(int band, int pan);
// Keeps the slice's pan on the preset segment holding its frequency; 1 when one holds it.
int PanCheck(int slice, int nearEdge);
void PanCenter();        // 5238
void OpenSockhubLink();  // 6408
void SetTCIFreq(int vfo, const char* cmd, int len);
// The K4 and Thetis TCP link: one radio command as it is.
void SendToEthernetRadio(const char* cmd, int len);
// Flex 6000 slice tuning from a "FA"/"FB" command (vfo 0 A, 1 B); split on (1) or off (0).
void SetF6000Freq(int vfo, const char* cmd, int len);
void SetF6000Split(int on);
// Transmit on slice 0 or 1; audio pan of a slice (0 left, 50 centre, 100 right); the transmit output that
// follows split (on 1 or 0).
void SetF6000TX(int slice);
void SetF6000AudioPan(int slice, int pan);
void SetHFBTxOut(int on);
// A spot (callsign, frequency text in MHz) on the network radio's panadapter.
void AddF6000Spot(const std::string& call, const std::string& freqText);
void SetTCIFilterBand(int vfo, int low, int high);
void SetTCIRxChannelEnable(int vfo, int mute);
void SetTCIVolume(int vfo, int gain);
void SetTCIRxBalance(int vfo, int balance);
void SetTCIRIT(int vfo, int offset);
void SetTCIRITOn(int vfo, int on);
void SetTCIXIT(int vfo, int offset);
void SetTCIXITOn(int vfo, int on);
void SetTCIAgcMode(int vfo, char mode);
void SetTCIAgcGain(int vfo, int value);
void SetTCIDrive(int power);
void SetTCICWWPN(int wpm);
void SetTCICWCHAR(const std::string& text);
void StopTCICWMacros();
void SendTCIPoll(int rx);
// Spots on a TCI radio's panadapter: one spot (callsign, frequency text in MHz); all spots cleared.
void AddTCISpot(const std::string& call, const std::string& freqMhz);
void ClearTCISpots();
void ResendTCICommand();

// ---- PGXL amplifier ----

void ConnectPGXL();
void GetPGXLStatus();
void SetPGXLmeffa(int state);
void ProcessAmpWindow();

// ---- Partner station and frequency feed ----

void SendB26();
// After a frequency or split change of a network radio: the frequency feed or the logging ports, and the
// band outputs.
void FreqChangedFanout();
// One datagram to the partner station (bytes with an explicit length).
void SendToPartnerStation(const char* bytes, int len);

// ---- Remote base ----

void RemoteClientPoll();
void RemoteServerPoll();
void RemoteRecv();
void RemoteLinkTimeout();
void RemoteLogOff();
void CloseRemoteLink(int reason);
void SendKeepAlive();
void OnSockRemoteConnect(WPARAM wParam, LPARAM lParam);  // WM_SOCK_REMOTE_CONNECT
// One remote-base message: the header [length low, length high, type] and the payload (length 0 allowed);
// a payload longer than kRemoteMaxLength - 1 is not sent.
void sendtopartner(const char* payload, int len, int type);
// The operator client's state message for the server: modes and frequencies, split, the keyer speed in
// words per minute and its "KEYER CW" base, the band range and the transmit loop.
inline constexpr int kRemoteStateBytes = 31;
void RemoteStateMessage(char* msg);
void CallSaveTimeout();
// Appends a log-on (on 1) or log-off (on 0) line to "calllog.txt".
void WriteCallLog(int on);

// ---- Network audio ----

// Set when the settings window changed "SPEAKER ALWAYS ON" or "DISPLAY ALWAYS ON"; the next housekeeping
// pass sends both to the radio and clears it.
extern int g_always_on_changed;
void sendptt();
void OnSock2(WPARAM wParam, LPARAM lParam);  // WM_SOCK_RIP
void CloseNetAudio();
