// Station hardware: amplifiers, tuners, antenna switches, relays, rotators, wattmeters, band outputs and CW
// keyers, and the tuning and keying input devices (knobs, keypads, MIDI controllers, the Tmate2 surface).
//
// Byte-buffer arguments are a buffer and its byte count; the bytes may be binary and need no terminator.
#pragma once

#include <string>

#include "platform/wintypes.h"

struct PortSettingsRecord;

// ---- State ----

// Accessory ports opened at start (INVALID_HANDLE_VALUE while closed), each with its stored line settings.
extern HANDLE RotoridCommDev, LPRotoridCommDev, AmpidCommDev, AcomidCommDev, Alinco2idCommDev, Tx500idCommDev,
    PW1idCommDev, PSDRidCommDev, K3PassidCommDev;
extern PortSettingsRecord g_rotorportsettings, g_lprotorportsettings, g_ampportsettings, g_acomportsettings,
    g_alinco2portsettings, g_tx500portsettings, g_pw1portsettings, g_psdrportsettings, g_k3passportsettings;
// Ports of the keyer, the FlexControl knob, the tuner, the wattmeter, the serial tuning knob and the LDG
// antenna switch (INVALID_HANDLE_VALUE while closed).
extern HANDLE K1ELidCommDev, FlexKnobidCommDev, LDGidCommDev, PMidCommDev, KnobidCommDev, LDG6idCommDev;
// The parallel-port driver is open.
extern int g_porttalkopen;

// Amplifier on a serial port: 0 none, 1 Alpha 87A ("ALPHA 87A COMPORT"), 2 KPA500 ("KPA500 COMPORT").
extern int g_ampkind;
// 2 while WaveNode readings feed the power meter (the bar meter then repaints only for power values).
extern int g_wavenodepower;
// SWR x 100 as last read from the tuner, a wattmeter or the remote-base link.
extern int g_swr;
// 1 while a KPA500 amplifier reports operate ("^OS1;"); the bar meter then keeps the power divided by 10.
extern int g_kpa500operate;
// The Tmate2 connection is open; every Tmate2 display call does nothing while it is 0.
extern int g_tmate2;
// Version text of the K1EL keyer ("K1EL VERSION %d"); empty until the keyer reports.
extern std::string g_keyerversion;
// Set while the automatic tuner walks its memory.
extern int g_atwalk;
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
void SendToLdg(const char* bytes, int len);
void RecallTunerMemory();
void LoadLdgMemory();
// Writes the tuner memory image to "ldg.dat" in the working folder.
void SaveLdgMemory();
void attimer();  // TIMER_AUTOTUNE (627)
void EndTuneCycle();

// ---- Antenna switches, relays and band outputs ----

void checkdenkovi();  // ID_CHECK_DENKOVI (32001)
void CloseDenkovi();
void CloseDelcom();
void SetAntennaOutput(int setting);
void ReadLdg6Port();
void OpenLp500();  // 5212
// Opens the parallel-port driver; -1 when it cannot.
int OpenPortTalk();
void OnAgConnect(WPARAM wParam, LPARAM lParam);
void AG_4o3a_ReadData(WPARAM wParam, LPARAM lParam);
void AG_4o3a_TimeOut(int lost);

// ---- Rotators ----

void ConnectTo4o3a_rg();
void OnRgConnect(WPARAM wParam, LPARAM lParam);
void RG_4o3a_ReadData(WPARAM wParam, LPARAM lParam);
void RG_4o3a_TimeOut();
void PollRotatorGenius();
void ReadRotorPort();
void ReadLpRotorPort();
void SendToRotor(const char* bytes, int len);
void SendToLpRotor(const char* bytes, int len);
// Turns the rotor to g_rotorbearing, which must be three digits inside the rotor limits; stops it.
void StartRotor();
void StopRotor();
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
void SendToSteppir(const char* bytes, int len);

// ---- Amplifiers and wattmeters ----

void ReadAmpPort();
void SendToAmp(const char* bytes, int len);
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
extern int g_a87power;
extern int g_kpa500peakpower, g_kpa500peakswr, g_kpa500samples;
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
