// Outside-program links: the CAT ports for logging programs, emulated device ports, the rig object offered
// to logging programs, file and registry exchange with other programs, and UDP notifications.
//
// Byte-buffer arguments are a buffer and its byte count; the bytes may be binary and need no terminator.
#pragma once

#include <string>

#include "platform/wintypes.h"

class CSwlPanel;
// A serial port's stored line settings, kept with its handle by the opener.
struct PortSettingsRecord {
    int baud = 0;
    int rtsHandshake = 0;
};

// ---- State ----

// The logging-program port whose rules SendToTHPActual applies.
extern int activeTHP;
// The radio number the logging program last announced as active (multi-radio datagram).
extern int g_n1mmlastradio;
// The emulation port and the eight logging-program ports (elements 1 to 8), INVALID_HANDLE_VALUE while
// closed.
extern HANDLE EmulidCommDev;
inline constexpr int kThpPorts = 8;
extern HANDLE THPidCommDev[kThpPorts + 1];
// Two-radio operation: the amplifier port is told g_ampfreq (MHz) instead of VFO A while g_ampfixed is set.
extern int g_ampfixed;
extern double g_ampfreq;
// A logging port sent a power command: the amplifier port gets only answers addressed to it from then on.
extern int g_expertamp;
// 1 except while the OTRSP parser sends its own answers; the OTRSP port gets nothing while it is 1.
extern int g_otrspclosed;
// The port (1-8) that presented itself as a TS-2000 ("ID019;"), 0 none.
extern int g_id019port;
// The logging port being read (1-8), 100 when none.
extern int g_thpreading;
// What thplog last reported; the initial values never occur, so the first pass reports everything.
extern double g_thplastfreqa, g_thplastfreqb;
extern char g_thplastmode;
extern int g_thplastband;
extern int g_thpfirst;
// Hold counter of the time-station dialog: 1 after a station selection, 0 when the dialog closes.
extern int g_thpholdcount;
// The VFO numbers last set by FR and FT, and the AI value.
extern int g_rxvfo, g_txvfo, g_aistate;
// Mode-6 tuning announcement: 0 idle, 1 started, 2 ending.
extern int g_md6tunestate;
// Set at start: the first FA from a direct panadapter makes thplog report everything again.
extern int g_lppanresync;

// ---- The rig object for logging programs ----

class CWLInterface {
  public:
    // Offers the object to logging programs on the session bus; the destructor revokes both registrations.
    CWLInterface();
    ~CWLInterface();
    CWLInterface(const CWLInterface&) = delete;
    CWLInterface& operator=(const CWLInterface&) = delete;

    // A second registration under the identity of instance 1 to 15; other numbers leave none.
    void RegisterMultiple(int instance);
    // Modes (rig codes), frequencies (MHz, plus a fixed 400 Hz) and split; 0, or -1 when a mode has no
    // rig code.
    short GetRigStatus(short* modeA, short* modeB, double* freqA, double* freqB, short* split);
    // Sets modes, frequencies (MHz) and split from a logging program: 1; 0 without a panel; -1 when a mode
    // or a frequency was refused (what could be applied is applied).
    short SetRigStatus(short modeA, short modeB, double freqA, double freqB, short split);
    short SetPTTState(short on);
    short SetRITState(short on);
    // The bus names under which the object is offered now (empty while none).
    std::string MainName() const;
    std::string InstanceName() const;

    CSwlPanel* m_panel = nullptr;  // the front panel through which the methods act
    unsigned long m_cookie = 0;
    unsigned long m_cookie2 = 0;
    int m_instance = 0;
};

// The bus name of a numbered instance of the rig object.
std::string InstanceNameFor(int instance);
// The rig code of a mode character: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 RTTY; -1 when there is none.
short MapModeToRigCode(char mode);
// Presses the panel's mode handler for rig code 1 to 5; -1 and nothing changed for any other code.
int SetPanelModeByCode(CSwlPanel* panel, short code);

// ---- Logging-program ports ----

// Opens an accessory port (8N1 at baud, optional RTS handshake), closing oldHandle first; the new handle, or
// INVALID_HANDLE_VALUE after the opener's own error message.
HANDLE OpenAccessoryPort(HANDLE oldHandle, PortSettingsRecord* settings, int baud, int zero, int rtsHandshake,
                         const std::string& portName);
// Opens the configured logging-program ports at start ("THP" set): THP1 with the "THP RTS" handshake when
// "THP BAUD" is non-zero, THP2 to THP8 when named; a port already open is left alone.
void OpenLoggingPorts();
void ReadThpPort(HANDLE port);
// The bytes of one read from logging port index + 1 (index 0 to 7): joined with the port's carry, split
// into commands and answered.
void ProcessThpBytes(int index, const char* bytes, int count);
void SendToTHPActual(const char* cmd, int len);
void thplog();
// The radio changed split itself: the logging ports are told both frequencies again, and where the
// one-second poll releases it, a logging program's frequency commands wait a few seconds meanwhile.
void ThpRadioSplitChanged();
// The OTRSP switch's bytes of one read behind the port's carry: runs every complete command and returns
// the new carry length (the unfinished tail moved to carry, at most 100 bytes).
int otrspparse(char* carry, char* text, int len);
// The last receive selection ('1' or '2') and stereo letter ('S', 'R' or 0).
extern char g_otrsprx;
extern char g_otrspstereo;
void OtrspSelectRadio(char rx, char stereo);
void SetAudioSource(int source);
// 1 while a request for the receiver's audio waits for TIMER_SOUND.
int AudioSourceRequested();
// Perseus receiver program on THP1: frames, and the bytes of one read (returns the new carry length).
void SendPerseusMode(char mode);
void SendPerseusFilter();
void SendPerseusFreq(double mhz);
int ReadPerseusData(const BYTE* bytes, char* carry, int count);
void AnalyzeMessageI(const BYTE* frame, int len);
void SendToPsdrCat(const char* bytes, int len);
void SendMultiRxState();
void ReadK3PassthruPort();
void ReadPsdrCatPort();
void OpenEmulPort();
void ReadEmulPort();
// Writes to the emulation port: CI-V frames (first byte FE) or, with "EMUL K1EL", any bytes.
void SendToEmulPort(const BYTE* bytes, int len);
// The bytes of one read from the emulation port.
void ProcessEmulBytes(const BYTE* bytes, int count);
// The WinKeyer host bytes of one read.
void EmulateK1EL(const BYTE* bytes, int len);
// 1 when the state last reported to outside programs changed, else 0.
int RadioStateChanged();
void OnSockN1MMRead(WPARAM wParam, LPARAM lParam);  // WM_SOCK_N1MM

// ---- Files, registry and datagrams ----

void ExchangeRecordFile();
// Removes the hidden copies that a save of the exchange files killed mid-way left beside them
// (".ftran.dat.XXXXXX"); run at start, once the settings name the files.
void RemoveStaleTransferCopies();
void checkfile();
void ReadSpotInbox();
void CreatePanKey();
void ClosePanKey();
void PollPanRegistry();
// One value for the panadapter program (name and value text).
void SetPanValue(const char* name, const std::string& value);
void SendHFAuto(const char* text, int len);
// Writes a CI-V frame to the Perseus receiver's port.
void SendToPerseus(const BYTE* frame, int len);
// Runs an IP-Sound function (2 connect, 3 disconnect); returns the new IP-Sound state.
int IPSoundCall(int function);

// Forwards a radio reply to the K3 pass-through port.
void SendToK3Passthru(const char* bytes, int len);

// ---- Callsign lookup ----

// The database location the library is given: the setting unchanged when it names a folder, otherwise
// (a drive letter) with "\ham0\" appended.
std::string HamCallDatabasePath(const std::string& setting);
// The vendor library is loaded and has its entry point.
bool CallLookupAvailable();
// Adds the lines of a record of length bytes to the call-lookup window; 0.
int FormatCallbookRecord(const char* record, int length);
void LookupHamCall();
void OnCallbookLookup();  // 42000
// ---- File and key/value exchange ----

// Set by a mute request for the second receiver's export file; the next export writes "mute".
extern int g_exportmutepending;
// The second receiver's frequency export file ("RX320 TRANSFER FILE").
void WriteFreqExportFile();
// Finds the point among the first nine characters; when it stands at index 2 copies the two digits before
// it and the five after it (seven bytes, no terminator) to dest. The index, 255 when there is none.
int StripFreqPoint(const char* text, char* dest);
// Cuts a frequency text after its leading digits, points and blanks.
void TrimFreqText(char* text);

// ---- Datagram links ----

// Notice of the N1MM listener's socket.
inline constexpr UINT WM_SOCK_N1MM = WM_USER + 5146;
// The active radio (1 or 2) of an N1MM datagram, 0 when the datagram is not well-formed: it must hold
// "<ActiveRadioNr>" with 1 or 2, and every frequency element in it must be digits inside tuning range.
int ParseN1MMDatagram(const char* bytes, int len);
// One datagram from the N1MM logger.
void OnN1MMDatagram(const char* bytes, int len);
void CloseN1MMSocket();
// 1 when the IP-Sound window is not found, 0 for function 3, else 2.
int PostIPSoundCommand(int function);
