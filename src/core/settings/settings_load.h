// The values the settings load reads at start, each in one variable. The reading code runs from the main
// window (frame/settings/load_chain.h): first the settings read while the main window is built, by its
// constructor and by OnCreate, with the radio model selection among them, then the load chain the device
// start-up runs.
//
// A key without a variable name of its own is held in g_ followed by its letters and digits in lower case
// ("TRX PAN" in g_trxpan, "1 RADIO SO2R" in g_1radioso2r); the settings writer saves each back.
#pragma once

#include <functional>
#include <string>

#include "platform/wintypes.h"

// ---- Read by the main window's constructor ([RADIO WINDOW] font sizes, [OPERATING STATUS] options) ----
extern int g_microfontheight, g_settingsmicrofontheight, g_smallfontheight, g_settingssmallfontheight,
    g_cwsmallfontheight, g_cwfontheight;
extern int g_wrtc, g_dax, g_vfoapanindex, g_rxbnota, g_ek070, g_1radioso2r, g_expertusetci, g_twopansperband,
    g_partnerband;
extern int g_f6kpersistence;  // always 1 once read, whatever the file holds
extern int g_noscreencheck;   // 1: stored window positions are used without any screen check
extern int g_topmost;         // "TOPMOST": the frame is made topmost when 1

// ---- [SPECIAL] ----
extern int g_testmode;  // "TEST": commands pass the send gate without a woken radio
extern int g_kx3test;   // "KX3 TEST"
extern int g_trap;      // "TRAP"

// ---- [RADIO WINDOW] ----
extern float g_scalex, g_scaley;                    // front-panel scale
extern float g_settings_scalex, g_settings_scaley;  // settings window and WaveNode panel scale
extern float g_cwscalex, g_cwscaley;                // CW panel scale
extern int g_vfofontheight, g_subvfofontheight, g_labelfontheight;  // from the smaller of the two scales
extern int g_callsize, g_dfbsize;                                   // heights of g_callfont and g_dfbfont
extern COLORREF g_buttontextcolor, g_cwtextcolor, g_vfoatextcolor, g_cwbackgroundcolor, g_vkbackgroundcolor,
    g_settings_bkgnd, g_radiobkgnd, g_spmembackgroundcolor, g_utctimecolor, g_centerbackcolor,
    g_leftrightbackcolor, g_loctimecolor, g_callcolor, g_buttonselectedtextcolor,
    g_specialbuttonselectedtextcolor;
extern int g_whitecenter;  // "CENTER BACK COLOR" begins with "W": the centre buttons use the face colour
extern int g_whiteside;    // the same for "LEFT RIGHT BACK COLOR" and the side buttons
// Front-panel placement texts (parse with ParsePlacement) and visibility text.
extern std::string g_radiowindowfixedlocation, g_radiowindowlocation, g_radiowindowvisible;

// ---- [PREFERENCE] ----
extern int g_vexa, g_ppemu, g_vl1000;

// ---- [INTERFACE] serial ports ----
// The port-name strings the device openers use; each stays empty until its key names a port.
enum PortNameIndex {
    PORT_RADIO,
    PORT_RX2,
    PORT_K1EL,
    PORT_LDG,
    PORT_WATTMETER,
    PORT_K3PASSTHRU,
    PORT_PTT,
    PORT_STEPPIR,
    PORT_THP1,
    PORT_THP2,
    PORT_THP3,
    PORT_THP4,
    PORT_THP5,
    PORT_THP6,
    PORT_THP7,
    PORT_THP8,
    PORT_SAINSMART,
    PORT_AMP,
    PORT_ACOM,
    PORT_ALINCO2,
    PORT_TX500,
    PORT_PW1,
    PORT_ROTOR,
    PORT_LPROTOR,
    PORT_KNOB,
    PORT_EMUL,
    PORT_PSDRCAT,
    PORT_SERIALAB,
    PORT_SERIALCD,
    PORT_EXPERT232,
    PORT_NAME_COUNT
};
extern std::string g_portname[PORT_NAME_COUNT];
extern int g_wattmeter;  // 1 LP-100, 2 LP-100 with "LP100" set, 3 PowerMaster
extern int g_lp100, g_k3pass, g_pttport, g_steppirbaud, g_thp2, g_thp3, g_thp4, g_thp5, g_thp6, g_thp7,
    g_thp8, g_sainsmart, g_acom, g_usingalincodjx11, g_tx500, g_pw1, g_pw1baud, g_rotor, g_lprotor,
    g_knobport, g_emulport, g_smeterlite, g_psdrcat, g_serialcd, g_expert232;
extern double g_thpamplolimit[9], g_thpamphilimit[9];  // elements 1 to 8, MHz
extern int g_multiclientoperator;

// ---- [OPERATING STATUS] ----
extern int g_f6kmodel, g_tunerpower, g_cwrisefall, g_rememberband, g_directentryallowed, g_tunerant,
    g_sweepintegrate, g_sweepdynamic, g_wavesensor, g_rotorpoll, g_autologon, g_autologonstart, g_socktimeout,
    g_rotorlowlimit, g_rotorhighlimit, g_yaesubreakin, g_showsm, g_60meterlocut, g_60meterfilter,
    g_griffinpowermate, g_txops_page, g_flexknobcom, g_flexknob, g_tmate2enabled, g_cmdmicro;
extern std::string g_smeterfile, g_cwfilename;
extern std::string g_foreignlicensename[4];
extern int g_foreignlicensepower[4];
extern std::string g_licenseclassnames[8];  // entries 4 to 7 take the foreign names
extern double g_steppirlowlimit, g_steppirhighlimit;
extern std::string g_tcpradioip, g_wrtcpartnervexaip, g_thetisradioip, g_f6kradioip, g_pgxlradioip,
    g_f6kradioserial, g_b26ip, g_multipassword, g_sockhubip;
extern DWORD g_sockhubaddr;  // "SOCKHUB IP" in network byte order
extern long g_tcpport, g_k4port, g_thetisport, g_tciport, g_kpa1500port, g_mywrtcport, g_partnerwrtcport,
    g_b26port, g_b26smodel, g_kpa1500;
extern int g_kachinafastagc, g_kachinamedagc, g_kachinaslowagc, g_ampdrivefactor, g_rxa3,
    g_hermesmastervolume, g_voxstate, g_fastmult, g_peakcount;
extern int g_k2cwfl[4], g_k2ssbfl[4], g_k2rttyfl[4];  // K2 filter widths, Hz
extern int g_ssblowcut, g_stationsort, g_dwell2, g_sweepdelay, g_ritdelay, g_groundants, g_maxpanwidth,
    g_modeoldway, g_podritdivisor, g_n1mmport, g_sockhubreceiveport, g_sockhubsendport, g_flexupdateband,
    g_mousewheel, g_k1elserialremote, g_k1elswitchpoint;
extern int g_k1elf[4];
extern int g_k2dspselected, g_k2dspfilter, g_k2dspanotch, g_k2dspnrselected, g_k2dspnr;
extern int g_cwleft, g_cwtop, g_cwleftpopout, g_cwtoppopout;
// "SSB VISIBLE" is the voice recorder shown now: its window toggle and the mode panels keep it, and the
// exit save writes it.
extern int g_ssbvisible, g_wavevisible, g_ampvisible;
// Plain options, default "0".
extern int g_f6kchooser, g_f6kfirstgui, g_varscale, g_usingk3if, g_radioswapallowed,
    g_tvnoutrttymodeisbuttontext, g_fskmark, g_automemselect, g_txamptunepulse, g_amptunepoweronly,
    g_k3mainpre2, g_k3subpre2, g_k3s, g_kachinarxant, g_kachinatxant, g_ldgswr, g_wavenode, g_m2rotor,
    g_receiveonly, g_uselineforspeaker, g_bigsweep, g_smrecord, g_lppandirect, g_trxpan, g_nap3, g_fmcts,
    g_60metersconstant, g_k2dsp, g_sweepmaxhold, g_tunetxloopoff, g_nouser4relay, g_k1elkeyer, g_tcispotting,
    g_cmdmicroversion, g_hfauto, g_oldspeech, g_ts480aniinput, g_callwindow, g_touchscreen, g_pgxlautotemp,
    g_usingpgxlamp, g_memtuneonly, g_pccw, g_freqonly, g_extendedsettle, g_acomusevfob, g_denkovi_vfob,
    g_autoswapabasn, g_ignoresplit, g_earlyts590, g_rx330b, g_ampthp, g_vorbundtunerthp, g_otrspthp,
    g_specialweight, g_hires, g_tuningknob, g_autotune, g_md6tune, g_resume, g_steppir, g_steppirkenwood,
    g_amptunerestorepower, g_skipo7poll, g_o7ethernetpoll, g_perseuspan, g_thppoll, g_hdsdrif,
    g_so2rexpertsplit, g_n1mmradio, g_amptunedisablekeyingloop, g_rttyfsk;

// ---- The reading steps ----
// Which reading steps have run (bits below): the exit save writes a step's keys back only after it read them.
enum CreationReadBits {
    kReadConstructor = 1,
    kReadWindow = 2,
    kReadAtCreate = 4,
    kReadAfterModel = 8,
    kReadAfterSettingsWindow = 16,
    kReadCwPositions = 32,
    kReadVisibility = 64,
};
extern int g_creationread;

extern int nat6;                 // the radio covers 6 m itself
extern double g_sixmeteroffset;  // built-in 6 m transverter offset, MHz
extern double g_twometeroffset;  // built-in 2 m transverter offset, MHz
extern int g_memcrashwritten;    // a memory-file dialog marked the settings file this run
extern int g_tvlimitsread[6];    // user transverter k was configured by the file (its keys were read)
extern int g_kachinanotchwidth;  // the Kachina notch width
extern int g_settingsloaded;     // GetOper has run: the exit save has a start folder and a cache
extern int g_scanincrementhz;    // frequency-scan step, Hz ("FSCAN INCR" kHz, else "FSCAN INCR HZ")
extern int g_scandwellms;        // frequency-scan dwell, ms ("FSCAN DWELL" s, else "FSCAN DWELL MSECS")
