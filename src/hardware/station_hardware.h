// Station hardware: amplifiers, tuners, antenna switches, relays, rotators, wattmeters, band outputs and CW
// keyers, and the tuning and keying input devices (knobs, keypads, MIDI controllers, the Tmate2 surface).
//
// Byte-buffer arguments are a buffer and its byte count; the bytes may be binary and need no terminator.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/winsock.h"
#include "platform/wintypes.h"
#include "platform/winuser.h"

struct PortSettingsRecord;

// ---- State ----

// Accessory ports opened at start (INVALID_HANDLE_VALUE while closed), each with its stored line settings.
extern HANDLE RotoridCommDev, LPRotoridCommDev, AmpidCommDev, AcomidCommDev, AlincoidCommDev, TX500idCommDev,
    PW1idCommDev, PSDRidCommDev, K3PassidCommDev;
extern PortSettingsRecord g_rotorportsettings, g_lprotorportsettings, g_ampportsettings, g_acomportsettings,
    g_alinco2portsettings, g_tx500portsettings, g_pw1portsettings, g_psdrportsettings, g_k3passportsettings;
// Ports of the keyer, the FlexControl knob, the tuner, the wattmeter, the serial tuning knob and the LDG
// antenna switch (INVALID_HANDLE_VALUE while closed).
extern HANDLE K1ELidCommDev, FlexKnobidCommDev, LDGidCommDev, PMidCommDev, KnobidCommDev, LDG6idCommDev;
// The parallel-port driver is open.
extern int g_porttalk;

// Amplifier on a serial port: 0 none, 1 Alpha 87A ("ALPHA 87A COMPORT"), 2 KPA500 ("KPA500 COMPORT").
extern int g_amp_type;
// SWR x 100 as last read from the tuner, a wattmeter or the remote-base link.
extern int g_swr;
// 1 while a KPA500 amplifier reports operate ("^OS1;"); the bar meter then keeps the power divided by 10.
// The Tmate2 connection is open; every Tmate2 display call does nothing while it is 0.
extern int g_tmate2;
// Version text of the K1EL keyer ("K1EL VERSION %d"); empty until the keyer reports.
extern std::string g_keyerversion;
// The CW keyboard's character ring and the antenna tuner's memory image ("ldg.dat" holds its first
// kLdgFileBytes bytes). Static storage, zeroed before start.
inline constexpr int kCwRingBytes = 512;
inline constexpr int kLdgMemoryBytes = 24000;
inline constexpr int kLdgFileBytes = 23000;
extern char g_cwring[kCwRingBytes];
extern BYTE g_ldgmemory[kLdgMemoryBytes];

// A named action of the control surfaces, MIDI controllers and keypads: the text shown in the assignment
// lists and stored in the settings, and its command id.
struct SurfaceAction {
    const char* name;
    int id;
};

// ---- Control surfaces and input devices ----

// Carries out one action id; key is the keypad or keyboard character that caused it, 0 for knobs and MIDI.
void DoSurfaceAction(int action, char key);
// Merges knob, encoder, MIDI and wheel steps into one tuning step.
void AddTuneSteps(int delta);
// Keypad-pod records ("U", key, CR) starting at offset.
void ProcessPodKey(const char* buf, int offset);
void OnTmate2MultiChange();  // 5140
void PollTmate2();
void CloseTmate2();
void ShowTmate2Freq(double freq);
void ShowTmate2Mode(char mode);
void ShowTmate2SMeter(int value);  // 256 per S unit
void ShowTmate2Split();
void ShowKnobFunction();  // 556
void UpdateFlexKnobLeds();
void ReadFlexKnobPort();
void OpenTuningKnobPort();
void SendToTuningKnob(const char* bytes, int len);
void ReadTuningKnobPort();
void LoadFlexKnobAssignments();
void LoadTmate2Assignments();
void Load302Assignments();

// ---- CW keyer and keyboard ----

void OpenK1elPort();
void CloseK1elPort();
void ReadK1ELPort();
void SendToK1el(const char* bytes, int len);
void SendKeyboardQueue();
void SendCwId();
// CW timing from the keyer speed and weight, pushed to the radio and the keyer.
void kstats(int speed, int weight);
// The band-decoder code for a frequency (MHz) on the band outputs.
void OnCwMem1();  // ID_CW_MEMORY1 (5020) ... 5024
void OnCwMem2();
void OnCwMem3();
void OnCwMem4();
void OnCwMem5();
void OnCwAbort();  // ID_CW_MEMORY_REPEAT (5081)

// ---- Antenna tuner ----

void OpenLdgTunerPort();
void ReadLdgTunerPort();
// Parses tuner replies; returns the new carried length.
int ParseLdgReply(int carried, int newlen, char* carry, char* buf);
// Sends each byte to the tuner after the RTS wake, 5 ms apart when more than one; the waits hold the
// window's step queue (what is queued after them), not the window.
void SendToLdg(const char* bytes, int len);
void RecallTunerMemory();
void LoadLdgMemory();
// The tuner memory image from the bytes of an "ldg.dat" file: at most kLdgFileBytes of them are taken.
void TakeLdgMemory(const std::string& image);
// Writes the tuner memory image to "ldg.dat" in the working folder.
void SaveLdgMemory();
void attimer();  // TIMER_AUTOTUNE (627)
void CloseLdgTunerPort();
void PulseLdgRts();
// The tuner-memory slot of the memory tuner for the frequency; 255 (or 240 and above) when none.
int GetTunerMemSlot();
// The tuner memory's entry for a calculated period; 0 (empty) outside the image.
int TunerEntry(int period);
// A command from the tuner of the remote client (its bytes and the RTS flag last): only known commands go
// to the tuner.
void RemoteLdgData(const char* bytes, int len);
bool LdgCommandKnown(const char* bytes, int len);
// Pulse RTS before each tuner command; the tune cycle's flags (see the tuner cycle).
extern int userts, g_bypass_next, g_tuner_lastact, g_tuner_lastcalc, g_tuner_lastant,
    g_tuner_dirty, g_tuner_await, g_tune_good, g_tune_bad, g_swr_last, g_swr_stable, g_tune_frompanel,
    g_tune_savedpower, g_tunermem_setup;
void EndTuneCycle();

// ---- Antenna switches, relays and band outputs ----

// The antenna or band code last given to a switch or band output (500 at start, so the first choice is
// always sent); the ADR2200 port the next setadr addresses (1 A, 2 B) and its last antenna per port; the
// byte last written to the Denkovi board.
extern int last_setting, adrport, g_adr_last[3], g_denkovi_last;
// The "hamShack Switch Device not Found" box has been shown.
extern int g_delcom_warned;
// A manual antenna choice of the settings window is in force; the transmit-antenna box last chosen (1-8 a
// box, 9 automatic, 10 automatic off).
extern int g_antmanual, g_txant_box;
extern HANDLE SainSmartidCommDev;

void checkdenkovi();  // ID_CHECK_DENKOVI (32001)
void CloseDenkovi();
void OpenDelcom();
void CloseDelcom();
void SetAntennaOutput(int setting);
void OpenLdgCoaxPort();
void ReadLdg6Port();
// LDG coax switch (or the LDG1000's antenna file) to antenna n.
void setldg(int n);
void setldg1000(int n);
// The antenna code of the range tables for a frequency (MHz), by the "BRANGE" and Denkovi modes.
int AntennaCode(double f);
void WriteDenkovi(int n);
void writedenkoviactual(int value);
// Switches Delcom relay 1-16 of board 1-8 on or off: false at once when refused or the board is closed,
// else true with the three strobed writes queued 10 ms apart; done, when given, gets whether the board
// took all three, once they and their waits are over.
bool SetRelay(int board, int relay, int on, std::function<void(bool)> done = {});
// Relay data from the remote link: board, relay, on (signed bytes); anything out of range is dropped.
void HamShackSwitchData(const char* bytes, int len);
// Reads such relay data: false (and a trace) when it is short or names no real board, relay and state.
bool ReadSwitchData(const char* bytes, int len, int* board, int* relay, int* on);
void SetSainSmartRelay(int relay, int state);
void OpenSainSmartPort();
// Band-decoder output: the index and code of "TVNPORT" table 1-3 for a frequency (MHz); index 0 code 0 for
// another table number.
int BandDecoderCode(int table, double f, int* index);
void SendBandCode();
// The band outputs' relays of board 1 that are switched on, and whether their first switch-off is due.
extern int g_relaystate[8], g_relayreset, g_bandcode_last;
// Writes one byte to the parallel port's register (0x378 data, 0x37A control) through the port driver.
void outportb(int port, int value);
void ClosePortTalk();
// Opens the two serial ports whose RTS and DTR lines carry band data ("SERIAL AB/CD COMPORT") and the
// Expert amplifier's port ("EXPERT 232 COMPORT"), each when configured.
void OpenSerialBandPorts();
extern HANDLE Expert232idCommDev;
void OpenLp500();  // 5212
// Finds the HID device of that vendor and product as the LP500: 0 when found, 1 when not.
int FindLp500Device(unsigned vendor, unsigned product);
void CloseLp500();
int Lp500Open();
// Hands the LP500 its request and takes the reply of the previous one: the device is never waited for.
void ReadLp500();
// The wattmeters' step of the radio poll: the serial meter's poll while transmitting, the LP500 exchange.
void PollWattmeters();
// Waits for an LP500 exchange still running (tests).
void WaitLp500();
// One completed LP500 exchange (the bytes of the request written, the reply report) into the SWR and the
// meter.
void TakeLp500Reply(int written, const std::vector<BYTE>& reply);
// The WaveNode program's reading: code in wParam, a 32-bit float in lParam.
LRESULT OnWaveNodeMessage(WPARAM wParam, LPARAM lParam);
// The transmit meter's mode (1 power, 2 reflected power, 3 SWR) and the SWR last shown as text.
extern int g_metermode, g_swrshown;
// Opens the parallel port; -1 when it cannot.
int OpenPortTalk();

// ---- 4O3A Antenna Genius and Rotator Genius ----

inline constexpr UINT WM_SOCK_AG_CONNECT = WM_USER + 5130;
inline constexpr UINT WM_SOCK_AG_READ = WM_USER + 5131;
inline constexpr UINT WM_SOCK_RG_CONNECT = WM_USER + 5132;
inline constexpr UINT WM_SOCK_RG_READ = WM_USER + 5133;
extern int g_agconnected, g_ag_lastband;
extern SOCKET sk4o3aag, sk4o3arg;
// The Rotator Genius's reply being gathered.
inline constexpr int kRgBufBytes = 4096;
extern char g_rgbuf[kRgBufBytes];
extern int g_rglen;
// Handles the four link messages; false for any other message.
bool Handle4o3aMessage(UINT msg, WPARAM wParam, LPARAM lParam);
void ConnectTo4o3a_ag();
void OnAgConnect(WPARAM wParam, LPARAM lParam);
void AG_4o3a_ReadData(WPARAM wParam, LPARAM lParam);
void AG_4o3a_TimeOut(int lost);
int set4o3a(int code);
int Get4o3aBand();
void SendTo4o3aAG(const char* bytes, int len);
void SendTo4o3aRG(const char* bytes, int len);
void ParseRgStatus(const char* reply, int len);
// Gathers Rotator Genius bytes; a complete status reply is parsed.
void AddRgBytes(const char* bytes, int len);
// The remote link's antenna choice: the code and the radio port (1 or 2); anything else is dropped.
void Remote4o3aAntenna(const char* bytes, int len);
void Close4o3aLinks();
// The delay before the next connect attempt after n failures in a row (grows, capped).
int RetryDelayMs(int failures);

// ---- Rotators ----

void ConnectTo4o3a_rg();
void OnRgConnect(WPARAM wParam, LPARAM lParam);
void RG_4o3a_ReadData(WPARAM wParam, LPARAM lParam);
void RG_4o3a_TimeOut();
void PollRotatorGenius();
void ReadRotorPort();
void ReadLpRotorPort();
// What one read of the LP-Rotor port brought (at most the port's buffer is taken): queries and turns.
void TakeLpRotorBytes(const char* bytes, int count);
void SendToRotor(const char* bytes, int len);
void SendToLpRotor(const char* bytes, int len);
// Turns the rotor to g_rotorbearing, which must be three digits inside the rotor limits; stops it.
void StartRotor();
void StopRotor();
// The move command that follows a target (TIMER_ROTOR_MOVE).
void RotorMove();
// Rotor replies: the carried bytes are put in front of the new ones in buf (room for 90 bytes and a
// terminating zero); the length of a new carry is returned.
int ParseRotorReply(int carried, int newlen, char* carry, char* buf);
// 1 when text holds exactly three digits whose bearing lies inside the rotor limits.
int ValidBearing(const char* text, int len);
// The rotor's target bearing (three digits and a zero; "Z" while none is set), the bearing it last
// reported, and whether it is moving or has been heard.
extern char g_rotorbearing[4];
extern char g_lastbearing[4];
extern int g_rotormoving, g_heardrotor;
void OpenSteppirPort();
void SendToSteppir(const char* bytes, int len);
extern HANDLE SteppiridCommDev;

// ---- Amplifiers and wattmeters ----

void ReadAmpPort();
void SendToAmp(const char* bytes, int len);
// The amplifier's power and operate commands in its own form (Alpha 87A, KPA500; nothing for none); the
// KPA500's power-up starts its countdown.
void SendAmpPower(bool on);
void SendAmpOperate(bool on);
// The amplifier panel's power button (caption and light) and operate button; a null caption or a negative
// light leaves that part alone.
void AmpPanelButtons(const char* power, int powerLit, int operLit);
void SendToAcom(const char* bytes, int len);
// Writes to the Expert amplifier port ("expert232"); the number of bytes written.
int SendToExpert(const char* bytes, int len);
// ACOM frequency segment of a frequency (MHz); 0 outside the segments.
int GetAcomSegment(double freq);
// KPA500 band number of a frequency (MHz), 20 when it is in none of its bands.
int KPA500Band(double freq);
// Reply parsers of the amplifier ports: the carried bytes are put in front of the new ones in buf (room
// for 900 bytes, 90 for the PW1, and a terminating zero); the length of a new carry is returned.
int ParseA87Reply(int carried, int newlen, char* carry, char* buf);
int ParseKPA500Reply(int carried, int newlen, char* carry, char* buf);
int ParsePW1Reply(int carried, int newlen, char* carry, char* buf);
// The amplifier's power as last reported (0 off, 1 on); the KPA500's peak readings being gathered.
extern int g_amp_power;
extern int g_kpa500peakpower, g_kpa500peakswr, g_kpa500samples;
// The amplifier panel's operate (1531), power (1532) and fault-clear (1561) buttons: the request is noted
// and the settings apply step is asked to run.
void AmpPanelButton(int id);
// The apply step's amplifier part: the ACOM's operate state, then the fault-clear, operate and power
// requests to the Alpha 87A or KPA500 (or to the server from an operator client).
void ApplyAmplifierRequests();
// Holds the transmit power at the current band's amplifier limit ("AMP LIMIT") and sends it.
void ForcePowerToAmpLimit();
extern int opchange, onchange, g_amp_faultclear;
void ReadPW1Port();
void SendPW1Freq();
void SendPW1Mode();
void OpenWattmeterPort();
void ReadWattmeterPort();
void SendToWattmeter(const char* bytes, int len);
// Sends the PowerMaster's poll frame.
void PollPowerMaster();
// The PowerMaster's CRC-8 (polynomial 0xB1, MSB first) advanced by one byte, and a hex digit of a nibble.
BYTE PmCrcUpdate(BYTE crc, BYTE byte);
char NibbleToHex(int value);
// Wattmeter data: the carried bytes are put in front of the new ones in buf (room for 90 bytes and a
// zero); the length of a new carry is returned.
int ParseWattmeterData(int carried, int newlen, char* carry, char* buf);
// PowerMaster state (0, 1 polled, 2 answered), the first read's flush, and LP100 messages since a reading.
extern int g_pmstate, g_pmflush, g_lp100count;

// ---- Port closing at exit ----

void CloseLdgTunerPort();
void CloseFlexKnobPort();
void CloseSteppirPort();

// Fast tuning (a control-surface action): knob steps are multiplied by "FAST TUNING MULT".
extern int g_fasttuning;
