// State of the periodic branches of the main loop: the one-second housekeeping tick, the serial input
// poll and the meter cycle with the deferred radio actions. Ints are 0 at start unless noted. Flags that
// other paths set (the reply path, the tuner, the remote link) are read and cleared here.
#pragma once

#include <string>

#include "platform/wintypes.h"

// ---- Serial input poll ----
extern int g_lastcts;       // last CTS state of the PTT port
extern int g_secondrxread;  // set while a second-receiver reader runs

// ---- PowerSDR-group holds ----
// Set after an operator change (2, or 5 at wake-up) and counted down by the one-second tick: while one
// runs, the tick leaves out its queries of that state and the reply split drops the console's replies of
// it, so that the console's old values do not undo the change. rx: the panel's receive settings (the
// change notice, the panel-change pass, the frequency entry); tx: the settings window's transmit settings.
extern int g_rxhold, g_txhold;

// ---- Radio and second-receiver watch ----
extern int g_wakesilence;  // seconds since the radio last answered
// Seconds the radio has answered while its identity answer is missing, and the initialisations repeated.
extern int g_idsilence, g_idretries;
extern int g_rx2wakecount;    // second receiver of type 4 not answering
extern int g_rx2answered;     // the second receiver of type 4 has answered
extern int g_radiosilence;    // meter cycles without a reply from a ';' radio (the reply path resets it)
extern int g_rx2silence;      // meter cycles without a second-receiver reply
extern int g_rx2lost;         // the second receiver is marked lost
extern int g_rx2heard;        // the second receiver has answered since it was marked lost
extern int g_rx2busy;         // the second receiver is busy with a command
extern int g_rx2initialised;  // set by InitializeRX320
extern int g_rx2agcchanged;   // the second receiver's AGC changed
extern int g_rx2freqstate;    // remembered second-receiver frequency state
extern int g_rx2step;         // second-receiver tuning step, Hz
extern int g_k2secsilence;    // meter cycles without a reply from the second K2
extern int g_radioinit;       // 10 while the radio's identity is awaited, 1 once initialised
extern int g_selftest;        // a receiver self-test runs
extern int g_cpureset;        // receiver CPU reset sequence state

// ---- Meter cycle and deferred actions ----
extern char g_agcmode;  // AGC mode character of VFO A
extern double g_lastcursorfreq;
extern int g_lastswrshown;
extern int g_rxfollowupdeferred, g_m1request, g_agcresendcount, g_freqresend;
// The status refreshes still to be asked of an RX-331-family receiver, one per meter cycle: the same
// count as the AGC resends, which the automatic CW ID sets at its end.
inline int& g_rx331refresh = g_agcresendcount;
extern int g_muterestore;  // a mute restore after transmit is pending
extern int g_txadjust;     // the transmit-adjust follow-up runs
extern int g_rx331muted;   // an RX-331/RX-340 set-up is muted
extern int g_autotuning;   // an automatic tune is in progress
extern int g_tunestate, g_bypass;
// Paced command ring (CommandQueue): read and write index, depth, clear-to-send, timer running.
extern int getqueue, putqueue, g_qdepth, cleartosend, g_cmdtimerrunning;
// A CW transmission began beside an RX-331-family receiver: for the next 30 s (the ring's timer, which such
// a radio does not need for pacing) every S-meter reading asks the radio again at once.
extern int g_txstarttimer;
// The radio's commands go through the paced ring, whose timer the ring then owns.
bool PacedFamily();
extern int g_tuninglockrunning;
extern int g_specialtx;  // 3 a CW identification ends, other non-zero values a tune carrier
extern char g_savedmode;
extern int g_bfo;        // Hz
extern int g_ifrefresh;  // an "IF;" refresh is pending
extern int g_savedspeed, g_savedweight, g_idvox, g_savedfilter;
extern int g_pulsetune, g_pulsephase;
extern int g_perseuspoll;
// Frequency scan.
extern double g_fscanfreq;
// User macros: the ten user buttons' command texts ("userval 1" to "userval 10") are the macros; the
// index of the selected one (0 for the first) and the read position.
inline constexpr int kUserMacros = 10;
extern int g_macroindex, g_macropos;
// ID reminder.
extern int g_idarmed, g_idblink, g_txsinceid;

// ---- One-second tick ----
extern double g_lasttitlefreq, g_lastexpertfreq, g_lastthpfreq;
extern int g_amp_lastkhz, g_acom_lastseg, g_lastflexband;
extern int g_k1elstate, g_k1elretry;
extern int g_agcdirty, g_nbresend, g_nblevel;
extern int g_kpa500oscount, g_a87statcount, ampblock;
extern int g_tentectunercount;
extern int g_thphold, g_meterhold, g_secondcount, g_rotorcount, g_rotorpollnow, g_rotorheading, g_idcount,
    g_flexbindcount, g_heardcount, g_hearddone, g_lostblink, g_memtunepending, g_rxantcountdown, needsaveband,
    g_lostpowercountdown, g_freqechopending, g_refreshhold, g_rx2clientheading, g_rotorheard, g_pollsent,
    g_work, g_exchangebusy, g_unanswered, g_filterresend, g_refresh, g_monpancount1, g_monpancount2,
    g_flexknobinuse, g_flexbound, g_guiclient;
extern int g_remoteseconds1, g_remoteseconds2;
extern int g_netradioversion;
extern int g_remotestate;  // remote-base link state: 3 connected
extern int g_keyerspeed;   // keyer speed step of the panel's slider ("KEYER KS")
extern int g_pgxlconnected, g_rgconnected, g_clientretry;
extern unsigned char g_rotorheadingbytes[3];

// Lights the panel's ID button in a colour: off, new lit colour, on.
void FlashIdButton(COLORREF color);

struct SYSTEMTIME;
// The panel clocks' texts ("LOC ...", "UTC ...") from the PC's local and UTC readings under the clock
// options ("PC_UTC", "AUTO DST", the UTC corrections, "LOCAL 24 HOUR").
void PanelClockTexts(const SYSTEMTIME& pcLocal, const SYSTEMTIME& pcUtc, std::string* local,
                     std::string* utc);

// Front-panel controls that the periodic branches set.
inline constexpr int kPanelTuneButton = 430;
inline constexpr int kPanelIdButton = 560;
inline constexpr int kPanelAutoTunerButton = 564;
inline constexpr int kPanelLogOnButton = 5112;
inline constexpr int kPanelLogOffButton = 5113;
inline constexpr int kPanelCallLabel = 5015;
inline constexpr int kPanelUtcLabel = 204;
inline constexpr int kPanelLocalLabel = 205;
