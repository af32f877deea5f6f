// The radio reply path and frequency control: reading the radio's replies into the radio state and the
// panel, and the operations that set the frequency and hold the tuning lock.
#pragma once

#include <string>

#include "platform/wintypes.h"

// ---- State ----

// Version texts shown by the about box; empty until the radio or the second receiver reports one.
extern std::string g_radioversion;
extern std::string g_rx2version;
// The second receiver has reported its version (until then its meter poll asks for it too).
extern int g_rx2versionknown;
// Peak forward power (W): raised by the power readings, held, then lowered to 0.8 of itself per reading.
extern int g_peakpower;
// S-meter of receiver B, 256 per S unit.
extern int g_smeterb;
// K2 with DSP option: 0 while the "DS" display shows something other than the DSP menu; 1 at start.
extern int g_k2displayok;
// 1 while the second receiver (RX2) of a PowerSDR-group console with g_hermes is on.
extern int rx2status;

// Last frequencies known to be in the radio (MHz, the radio's own value); 40.0 forces the next send.
// VFO A's is g_lastsentfreq (core).
extern double g_lastfreqbsent;
extern double g_lastsubfreqsent;
// Transverter correction of the last frequency command (MHz), added to every frequency the radio reports.
extern double g_xvcorr;
extern double g_xvapplied;
extern int g_rxvfoa;        // 1 the radio receives on VFO A ("FR0"), 0 on VFO B
extern int g_radiosplit;    // split as the radio last reported it
extern int g_frswaphold;    // 1 at start: the first "FR0" never swaps the VFOs
extern int g_followradio;   // take "FA" replies even while tuning
extern int g_vfobreceived;  // the radio reported VFO B
extern int g_vfobaccept;    // "FB" replies still to be shown while not tuning
extern int g_tunerrecall;   // a tuner-memory recall is pending
extern int noround;         // manual tuning: reported frequencies are not rounded to the step
extern int g_modeseen;
extern int g_memmode;  // newer Yaesu: the radio is in memory mode
extern int g_cwsendstate;
extern signed char chcount[8];
extern int g_dspversion;
// 1 when the radio's DSP version allows a second keyer ("Enable Keyer B" of the settings window).
extern int g_keyerb;
extern unsigned int g_tunedeadline;  // tick at which the tuning lock ends
extern int g_dropcarry;              // the next read of the primary port drops the carried tail
extern int g_incomm;                 // 1 while oncomm runs
extern int g_stationkey;
extern int g_kachinaresend;  // the Kachina frequency is sent again even if unchanged
extern int tuningk3;         // an Elecraft frequency echo is expected (TIMER_FREQ_ECHO)
extern int g_freqsent;
extern int g_lastpbt;
extern int g_xk2000pbtsent;  // an XK2000 pass-band command went out
// RIT and XIT: the program's XIT state, the last offsets and on/off states sent, and a RIT walk running.
extern int g_xitstatus;
extern int g_lastrit, g_lastxit;
extern int g_radiorit, g_radioxit;
extern int g_ritwalking;
extern int g_tunepulse;                   // split was turned off: a PowerSDR console pulses its tune in CW
extern int g_cwfcorr;                     // Elecraft CW frequency correction of the pass-band centre, Hz
extern int g_pbtcentred;                  // Elecraft: the pass-band sits at its centre (no offset applied)
extern int g_rx320fromsetradiof;          // rx320transfer runs on behalf of the VFO A command
extern int g_flexlastrit, g_flexlastxit;  // the RIT and XIT offsets last given to a slice radio's VFO A (Hz)

// ---- Frequency control ----

// The Kachina's antenna bits, added to the top byte of its frequency records.
unsigned KachinaAntennaBits();
// Sends VFO A (radio_freq) in the active family's form.
void setradiof();
// Takes a new VFO A frequency (MHz); modeflag 0 lets the band choose the mode, 100 keeps the mode.
void set_freq(double freq, int modeflag);
// A knob or wheel step of VFO A (Hz, signed) that may carry it into another band.
void progtuneup(double step);
// Shows the new VFO A (already in radio_freq) and gets it sent.
void ApplyVFOA();
// Sets g_tuning and (re)arms TIMER_TUNING_END so that frequency echoes are ignored for timeoutMs.
void SetTuningLock(unsigned int timeoutMs);
// One knob step; record: byte 0 is 0, bytes 1-2 a signed step count (high byte first), byte 3 is 0.
void TuneStep(const BYTE* record);
// The detent count of the knob event being applied, and the Flex VFO B RIT offset the knob sets (Hz).
extern int g_knobcount;
extern int g_f6kritb;
void TuneVFOB(double stepHz);
void OnTuneEnteredFreq();  // WM_COMMAND ID_SET_FREQ (32000)
void rx320transfer();
// Dual receive: dual watch with the main receiver muted was asked for (exchange record 'M'); the sub
// receiver's state (0 off, 1 on, 2 on in split on the TS-950); the K4's diversity state.
extern int g_dualmute;
extern int g_subrxstate;
extern int g_k4diversitystate;
// The RX-331 family's BFO (Hz, negated in CWR) and passband offset last sent, and the number of tunings
// that send the passband again even when unchanged.
inline constexpr int kNoBfoSent = -100000;
inline constexpr int kNoPbtSent = -100000;
extern int g_rx340lastbfo;
extern double g_rx340lastfreq;  // MHz
extern int g_rx340lastpbt;
extern int g_rx340pbtresend;
// Tunes a second Talvane to VFO B.
void SetSecondRxFreq();
// Tunes an RX-331/RX-340/RX-400: f MHz, passband and RIT offsets and filter width in Hz.
void SetRX340Freq(double f, int pbt, int rit, int width);
// The frequency command of the Ten-Tec radios and receivers (working frequency in MHz).
void SetTenTecFrequency(double w);
// The last VFO A record and pass-band value it sent; zeros and 32000 send the next ones again.
extern unsigned char g_ttlastab[6];
extern int g_ttlastpbt;
// The last frequency the RX-331 path followed (MHz).
extern double g_rx331last;
// Set while the exchange-file transfer tunes VFO B itself, so that the VFO B command does not hand over to
// the transfer again.
extern int g_vfobfromtransfer;
// The Talvane's 8-byte tuning record for w MHz in the given mode: corr, pbt and rit in Hz, f the filter
// width in Hz (also the tuning record of a second Talvane and of VFO B on a second receiver).
void TalvaneTuningRecord(double w, int corr, int pbt, int rit, int f, char mode, unsigned char* rec);
// VFO B (w MHz, after the converters) on the second receiver that plays it: the RX-350's records, the
// receiver that stands in for the main radio, or the Talvane tuning record.
void TuneSecondReceiverVfoB(double w);
// Shows that transverter entry n (20: the 2 m converter) is in use; on 1 or 0.
void SetTransverterOffset(int n, int on);

// Mode character of a radio's mode digit.
char k2convmode(char digit);
// K2 filter reply (filter number, vfo 0 or 1).
void ProcessK2Bandwidth(int filter, int vfo);
// The "RV" reply: "MCU VERSION" text and the firmware number.
void ParseMcuVersion(const char* reply);

// ---- PowerSDR group ("ZZ" replies) ----

struct CatReplyBuffers;
extern int g_zzfilterhigh;     // the filter's high edge of the last "ZZFH" reply, Hz
extern int g_pwrsdr_nbshown;   // the blanker value last shown after a "ZZNA" reply
extern int g_powersdr;         // the console flag of the "ZZFM" reply
extern int g_powerlosscount;   // supply-loss countdown in seconds, 0 idle
// Texts of the panel labels the sections fill: temperature ("%d F"), VFO B RF gain, speech ("Sp %d"),
// second blanker.
extern std::string g_pwrsdrtemperature, g_rfgainbtext, g_speechlabel;
// The receiver-2 and dual-watch sections (before the frequency sections) and the others (after the
// filter-width sections).
void ProcessPowerSdrReceiver2(const CatReplyBuffers& b);
// The PowerSDR group's "ZZ" sections, each group at its place in the order of the reply sections:
// ZZSO and ZZSQ after FL, ZZNR after NR, ZZFH to ZZSM after NT, ZZIF to ZZCT after the ZZKY buffer
// report, ZZCP to ZZMD after PL.
void ProcessPowerSdrSquelch(const CatReplyBuffers& b);
void ProcessPowerSdrNoiseReduction(const CatReplyBuffers& b);
void ProcessPowerSdrConsole(const CatReplyBuffers& b);
void ProcessPowerSdrTransmit(const CatReplyBuffers& b);
void ProcessPowerSdrModes(const CatReplyBuffers& b);
// The one-second tick: a supply that stayed low for 40 s is recovered with "PS1;".
void PowerLossTick();

// "Band Calibrate VFO B to A" (WM_COMMAND 507), and the new crystal correction of a transverter entry as
// the settings window's field shows it.
void OnCalibrateVFOB();
extern std::string g_transvertercorrectiontext;

// ---- Reply readers ----

// VFO A reported by a Ten-Tec-protocol radio (MHz, corrected and before the transverter correction);
// 1 when radio_freq was changed.
int ProcessVfoAReport(double freq, double uncorrected);
// Ten-Tec binary frequency records 'A' and 'B' (the letter, then 4 bytes of Hz, big-endian).
void processabbuf(const char* aslot, const char* bslot);
// The meter record of a Ten-Tec-family radio or the Kachina (byte 1 forward, byte 2 reflected power) and the
// Omni VII's S record, whose bytes carry the power while it transmits; each with its length.
void ShowPowerMeters(const char* record, int len, const char* record2, int len2);
// SWR of a forward and reflected reading; 1 without forward power, at most 99.99.
double MeterSwr(int forward, int reflected);
extern int g_o7statusbyte;                // the network Omni VII's status byte of its last meter record
extern int g_tenforward, g_tenreflected;  // the last forward and reflected readings
void ReadRx320();
void ReadRx331();
void ReadSecondK2();

// The first 10 bytes of the K3's last "IC" status reply (zero-terminated), answered to the logging ports.
extern char g_lasticreply[11];
// The K3's last status report ("IF", zero-terminated), kept from one read of the radio to the next and
// answered to the logging ports unchanged.
extern char g_lastk3ifreport[41];
