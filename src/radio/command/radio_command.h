// The radio command path: the send router, the radio ports, the paced and verified queues, wake-up and
// initialisation, and the per-operation command builders. Every outgoing radio command passes SendToRadio.
//
// Byte-buffer arguments are a buffer and its byte count; the bytes may be binary and need no terminator.
// Buffers are read-only to the callee: a sender that rewrites a command works on its own copy.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

// ---- State ----

// Maximum power of the radio in watts, the full scale of the power command (set by the model selection).
extern int g_maxwatts;
// 1: the power command carries the power scaled to 0..255 of g_maxwatts instead of watts.
extern int g_pwrscale255;

// Send gate of SendToRadioActual: 0 closed (commands are dropped, trace "sendto block"), 1 open.
extern int g_radioawake;
// Wake-ups that led to an initialisation through the radio's version answer.
extern int g_wakeupcount;
// Set by the version answer so its initialisation shows no "Initializing Radio" popup.
extern int g_quietinit;
// VFO B echo flag, read by the VFO B sender and the second-K2 reader; 1 at start.
extern int g_vfobecho;
// Transmit audio source recorded by SetMicGain: 0 microphone, non-zero accessory input.
extern BYTE g_micsource;
// Mode character last sent by SetMode.
extern char g_sentmode;
// 1 while SetTxTune keeps a tune carrier on.
extern int g_txtune;
// In the Omni VII front-panel mode SwlChange does nothing until this is set.
extern int g_omni7fpinit;
// K2 switch sequence (SendK2SwitchStep): 2 while a sequence runs, 0 at its end.
extern int g_k2switchpending;

// Coverage swap (SwapRadioByCoverage): the second receiver acting as the main radio, and the main radio's
// selectors kept meanwhile.
extern int g_radioswapped;
extern int g_newjup2;  // taken by g_newjup when the second receiver becomes the main radio
extern int g_savedk2;
extern int g_savedrx2type;
extern int g_savedrx2rx340;
extern int g_savedomni7;

// The paced command ring: 100 slots of 32 bytes, a command stored without terminator.
inline constexpr int kCommandQueueSlots = 100;
inline constexpr int kCommandSlotBytes = 32;
struct CommandRing {
    char slots[kCommandQueueSlots][kCommandSlotBytes] = {};
    int lengths[kCommandQueueSlots] = {};
};
// Static storage: zeroed before start, so nothing has to allocate it.
extern CommandRing CommandQueue;

// One row of a filter table (20 bytes): a NUL-padded name shown on the panel, the width in Hz and a code
// whose low byte is the radio's filter code (for the main table a mode mask: 0x01 CW, 0x02 data, 0x04 SSB,
// 0x08 AM, 0x10 CW on the TS-870S). Row 0 holds no filter; rows run from wide to narrow.
struct FilterRow {
    char name[12];
    std::int32_t width;
    std::int32_t code;
};
static_assert(sizeof(FilterRow) == 20);
inline constexpr int kFilterTableRows = 58;
// The main filter table in use (rows 1 to g_filtercount), a copy of the radio family's table.
extern FilterRow g_filtertable[kFilterTableRows];
extern int g_filtercount;
// An RX-340 on its own port serves an Omni VII as second receiver.
extern int g_rx340omni;

// Serial handles of the radio path, INVALID_HANDLE_VALUE while closed.
extern HANDLE RadioidCommDev, SecondRxidCommDev, PTTidCommDev;
// Set while SwlChange applies a band or VFO change (the logging-program ports are not read meanwhile).
extern int g_changeapplying;

// Write failures of the primary port: consecutive failed commands, and the dead count (non-zero: one
// attempt per command, no pauses).
extern int g_sendfailcount;
extern int g_deadport;
// The primary port vanished while open; the serial poll reopens it once its device is back.
extern int g_radioportlost;
// Remote-base and amplifier state the router reads.
extern int g_allowdirect;     // a radio server's own command may pass while a client is connected
extern int g_directsent;      // a command went to the radio since the last one-second tick
extern int g_powerhold;       // 1: the server holds transmit power at zero; power commands are kept
extern int g_remoteaccepted;  // a multi-client server accepted this client
extern int g_watts;           // the last power setting sent, watts
extern int g_a87oper;         // the amplifier is in operate
extern int g_a87known;        // the amplifier's state has been learnt
extern int g_sweepb;          // the band sweep runs on VFO B
extern char pcsavebuf[32];    // power command kept during a power hold
extern int pcsavelen;

// ---- Send router, ports and queues ----

// Writes the bytes to the primary port with the retry and dead-port rules.
void SendSerial(const char* cmd, int len);
// Length of the first ";"-terminated reply of a NUL-terminated text, ";" included; 0 when there is none.
int GetReplyLength(const char* text);
// Waits 100 ms, then reads and drops what the radio sent meanwhile.
void DrainPort();
void SetDTR(int on, HANDLE port);
void SetRTS(int on, HANDLE port);
// The operator message after a failed open, a notice that waits for nobody; the same port is not reported
// twice in a row.
void ReportPortError(const std::string& prefix, const std::string& name, DWORD error);
// The port of that role (the prefix of ReportPortError) is open now: its notice, if still up, goes.
void PortErrorOver(const std::string& prefix);
// Closes a port whose line control failed and tells the operator once.
void ReportDefectivePort(HANDLE port);
// The primary port's device is gone: close it, tell the operator once, and reopen it when it is back.
void NoteRadioPortLost();
// Called by the serial poll: reopens a lost primary port (at most one try a second) and wakes the radio.
void CheckRadioPortBack();
void SendOmniEthernet(const char* cmd, int len);
void SendTenTecActual(HANDLE port, const char* cmd, int len);
// The Elecraft display reply ("DS").
void ProcessDisplayDS(const char* reply, int len);
// VFO B on a second receiver of a PowerSDR console: 1 on, 0 off.
// VFO B between a PowerSDR console's receiver 2 (0) and its sub receiver (1): each remembers its VFO B.
void VFOBChange(int which);
// The receiver-2 and sub-receiver VFO B memories (MHz, 0 none); the reply path may ask to skip one save.
extern double g_vfobrx2freq, g_vfobsubfreq;
extern int g_vfobskipsave;

// Modem-status bits of the PTT port (MS_CTS_ON and the like); FALSE when they cannot be read.
BOOL ReadPttModemStatus(DWORD* status);

void SendToRadio(const char* cmd, int len);
void SendToRadioActual(const char* cmd, int len);
// Writes to the second-receiver port; -1 when the port is not open.
int SendToSecondRx(const char* cmd, int len);
void SendToTx500(const char* cmd, int len);
// Omni VII over UDP: "PASS CODE" as two big-endian bytes, then the command.
void SendToEthernet(const char* cmd, int len);
void QueueCommand(const char* cmd, int len);
void SendQueuedCommand();
void AddSerialQueue(const char* cmd, int len);
void AddNetworkQueue(const char* cmd, int len);
void PumpSerialQueue();
void PumpNetworkQueue();
void RetryVerifiedQueue();
// Omni VII serial answer at data; the number of bytes consumed, 0 when it did not take the record.
int ProcessO7(const char* data, int len);
// WM_SOCK_RADIO_UDP: the Omni VII's UDP answers.
void OnSock(WPARAM wParam, LPARAM lParam);
// WM_OMNI_HOST_FOUND: the answer of the radio's host-name lookup; an answer to an older request is dropped.
void OnOmniHostFound(WPARAM generation, LPARAM address);
void OpenRadioPort();
void OpenSecondRxPort();
void OpenPttPort();
void OpenStartupPorts();
void AllocBandRxSettings();

// ---- Wake-up, initialisation and shut-down ----

void Wakeupradio();
void WakeUpRadioRX320();
void InitializeRadio();  // also WM_COMMAND 2478
void InitializeRX320();
void StartRadioByVersion();
// A Ten-Tec radio that reports its boot program ("DSP") is told to start its radio program.
void ActivateRadioMode();
// The radio's second to start: what follows waits 1000 ms.
void WaitOneSecond();
// The initialisation of the Ten-Tec, Kachina and receiver radios.
void InitializeTenTecRadio();
void EndServerTransmit();
void wakeup2();  // second shut-down step, run by TIMER_CLOSE_WAKEUP

// ---- Panel change to radio ----

void SwlChange();
// A band-stack recall, A=B or A/B swap sets the panel's g_bandchanged: the next pass sends VFO A at once.
// One pass sends everything (a remote-base client just accepted).
extern int g_swlsendall;
void OnSwlChange();  // WM_COMMAND ID_SWL_CHANGE (1213)
// Requests and values the panel leaves for SwlChange (each cleared when applied).
extern int g_aturequest;          // the radio's antenna tuner: 1 start, 2 stop
extern int g_k3tuneron;           // K3 family: the tuner was switched on by its bypass request
extern int g_postlogincount;      // operator client: passes left after its log-in
extern int g_rx331tunewindow;     // the RX-331 family's tune window is open
extern int g_rx331tunemark;       // VFO A changed while that window was open
extern int g_statuspollinflight;  // a Ten-Tec status poll awaits its answer
extern int g_pwrsdr_nb2;          // PowerSDR second-blanker threshold (on above 29)
extern int g_kachinanvalue;       // Kachina notch (N) value
extern int g_breakindelay;        // break-in delay, ms
extern int g_se0, g_se1;          // TS-990S SE menu values
extern int g_radiofilterb;        // VFO B filter, mode and AGC as the radio last reported them
extern char g_radiomodeb;
extern char g_radioagcb;

// ---- Command builders ----

void SetMode(char mode, char txmode);
// Mode change of the ';' radios; returns the mode code chosen (one character).
char setmodek2(char mode, char txmode, int destination);
void SetFilter(int index);
void SetRxHighCut(int index, int vfo);
void SetAgcMode(char mode);
void SetTxPower(int power);  // 0..255
// The radio's level value for a power level.
int ScalePowerLevel(int level);
// The band ApplyBandAmpDrive would take for freq (the current band while freq lies in it, then the band
// button last pressed, then the search order; 32 for none), changing nothing.
int BandOfFrequency(double freq);
void ApplyBandAmpDrive(double freq, int flag);
// A logging-program command switched the drive display on: a band change shows the band's amplifier drive.
extern int g_showampdrive;
void AdjustPower();  // WM_COMMAND ID_ADJUST_POWER (6347)
void SetTxTune(int on);
void SetPttState(int on);
// The Omni VII's amplifier-tune level ("C1K").
void SendC1KLevel(int level);
void KeyOnTransmit();
void KeyOffReceive();
void transmit_adj();
void SetVFOB();
void TXFreq();
void SendRit();
void setantenna();
void SetNoiseBlanker();
void SetSubReceiver(int on);
void SetRadioVolume(int level);  // 0-63, 0 mutes
void SendTenTecVolume(int level);
void SetSidetoneLevel(int level);
// With "USING K3 IF": the K3's IF-output centre (MHz) from its last "FI" reply. ParseIfText also keeps
// it with the radio frequency rf it belongs to; ComputeIfOffset turns an IF frequency back into RF.
extern double g_lastif, g_lastifrf;
double ParseIfText(double rf);
double GetIfFreqMHz();
double ComputeIfOffset(double ifmhz);
void SetVoxState(int on);
void SetMicGain(int source);
// Omni VII "C1G": the FM CTCSS setting ("FM CTS") and CR.
void SendC1G();
// The transmit equaliser ("TXEQ").
void SetTxEq();
// The second receiver's BFO offset (the panel's).
void SetSecondRxBfo();
// Row (1 to N) of the filter table whose name equals the text exactly; 0 when none.
int FindFilterByName(const std::string& name);
void SwlSetFrequency(double freq);
void SwapRadioByCoverage();
void ToggleSecondRxMute();
// The second receiver's own volume (0-63, tapered); not for receivers that have no such command.
void SetSecondRxVolume(int level);
// The RX-331 family's sidetone relay state ('+' on, '-' off) that the mute and the start-up send.
extern char g_rx331relay;
// The built-in test: the level the settings window asked for (1 to 3, 0 none) and a query is pending.
extern int g_bitelevel;
extern int g_bitepending;
void SendBiteQuery();
void SendEx1107(int value);
void QueryC2K();
void PlayMessageK3();
void PlayMessageYaesu();
// The voice-recorder panel's radio-playback request: the K3 plays by holding the memory key.
extern int g_radioplayback;
// The FT-9000 menu text the settings window leaves for M9000MenuChange (command 1558).
extern std::string g_m9000menu;
void M9000MenuChange();
// TS-990S and TS-890S transmit enable by menu 00603.
void SendEx00603();
// The K3's pause between initialisation commands.
void PauseForK3();
void StepMemoryTransfer();  // TIMER_MEMORY_STEP (631)
// The filter reply of a Ten-Tec radio (its code byte): ends a channel's line during a memory read,
// otherwise sets the receive filter.
void WriteMemoryLine(int code);
void PollSecondSMeter();
// Writes the CI-V frame start FE FE E1 E0 into a 4-byte buffer.
void SetCivHeader(BYTE* buf);
// Non-zero when two MHz frequencies differ as "%09.0f" Hz texts.
int doublecompare(double last, double next);
// The same comparison without its trace line, for checks that run on every poll tick.
int FreqCompareQuiet(double last, double next);
// Band index of a frequency (MHz); 32 when no band matches.
int DetermineBand(double freq);

// Builders the panel-change pass calls.
void SendCO00();
void SendCO01();
void SendCO02();
void SendCO03();
void SendVtCommand();
void SendSE0();
void SendSE1Band();
void SetRxLowCut(int index, int vfo);
void SendSubPreampAttn();
void SetPreampAttn(int value);
void SetMonitorState(int on);
void SendC1RSetting(int value);
void SetRfGainVFOB(int step);
void SetNoiseReduction(int value);
void SetNotch(int value);
void SetNoiseBlankerLevel();
void SetYaesuNotch();
void SendKFlags(int nr, int notch);
void SendNCommands(int value);
void SetTxEnableState(int on);
void SetSquelch(int level);
void SendSwt26Taps();
void SetFilterVFOB(int index);
void SetAgcModeVFOB(char mode);
void PublishFilterState();
// Pass-band shift of the TS-990S and the IF shift of the Kenwood group, from the panel's offset.
void SendPbtShift();
void SetIfShift();
// The transmit-enable state of the band of the present frequency.
void UpdateTxEnableByBand();
// The Alinco receiver's frequency command for w (MHz) into buf; its length, 0 when none.
int FormatAlincoFreq(double w, char* buf, int size);
void SendToAlinco(const char* cmd, int len);
// XK2000 family reports: the S-meter record and the power report of a transmission (NUL-terminated).
void ProcessXkSMeter(const char* reply);
void ShowPowerReport(const char* report);
// Watts of an XK2000 power-report index (0 to 15); -1 outside the table.
int XkPowerWatts(int index);
// XK2000 set-up records (nothing for the EK890): the audio matrix ("AFMATRIX"), the PTT matrix
// ("PTTMATRIX"), and the CW BFO, which waits for a CW mode (g_xkbfopending) when the mode is another.
void SendCfgN();
void SendCfgP();
void xkbfo();
extern int g_xkbfopending;
// The built-in-test button (1 to 3) the settings window chose, and a second-receiver test waiting.
extern int g_bitepending;

// ---- Elecraft display ("DS") ----

// The display text of a DS reply: the 8 characters, each lit decimal point as a "." before its character.
std::string DisplayText(const char* reply, int len);
// The K2 DSP values read from the display (R4 filter 1-4, R5 DSP on/bypassed, R7 and R9 on/off, R11 level
// 1-4 or 9 unknown) and the switch sequence's state.
struct K2DspState {
    int r4 = 0, r5 = 0, r7 = 0, r9 = 0, r11 = 9;
    int menuactive = 0;
    int state = 0;  // sequence state 0 idle, 1 to 4
    int phase = 0;  // 0, 1, 2
    int started = 0;
    int menuexitpending = 0;  // the K2 mode command wants the menu left ("SW37;")
};
extern K2DspState g_k2dspstate;
extern int g_k3tunerin;     // the K3's tuner is in line
extern int g_dualexport;    // the dual state written to the frequency export file
// Omni VII with its internal tuner: the tune sequence.
void TenTecTuneSequence();
// One step of the Omni VII's own tuner while its cycle is at the start: mode 0 tunes (putting the tuner
// back in line first when a bypass step took it out), mode 1 takes it out of line.
void SendTenTecTuneStep(int mode);

// ---- Main-window command handlers of this path ----

void MuteAudio();  // 114
// Whether the Mute command is available: the XK2000 and the EK890 have no receiver muting of their own.
bool OnUpdateMute();
// Keyer mode: 0 straight, 1 and 2 the two iambic modes (stored as "KEYER").
void SetKeyerMode(int on);
void OnBiteTest();        // 2597
void OnGoToFrequency();   // 1401
void OnPlayMessage();     // 1525
void OnPttButton();       // 5937
void OnPttToggle();       // 5017
void OnPowerUp();         // 40019
void OnPowerDown();       // 40020
void OnApfButton();       // 5240
void StepK3Menu53();      // ID_MIC_SELECT (6134)
void SendK2SwitchStep();  // 6116
void OnVolumeVFOB();      // ID_VFOB_VOLUME (1226)
void OnMultiRx();         // ID_DIVERSITY (1550)
void OnSubPreampAttn();   // ID_ATTN_B (173)
void OnMemoryChannel();   // ID_60M_CHANNEL (5233)

// ---- Port closing at exit ----

void CloseRadioPort();
void CloseSecondRxPort();
void ClosePttPort();
