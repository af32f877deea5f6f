// The values the settings load reads and the exit save writes back, in one home below every subsystem that
// uses them; the reading code itself runs from the main window, a floor up.
#include "core/settings/settings_load.h"

#include <string>

#include "core/settings/settings_values.h"
#include "core/settings/transverter_offsets.h"
#include "platform/wintypes.h"
#include "shared/radio_state.h"

// Gives the settings variables their storage and the values they hold until a reading step
// replaces them. Almost everything is plain data, shared as globals between the reading code, the
// subsystems and the exit save. The one function derives the two built-in transverter offsets from
// values defined elsewhere, so it has to run after those are set and again whenever one of them
// changes.
int g_microfontheight = 14, g_settingsmicrofontheight = 14, g_smallfontheight = 16,
    g_settingssmallfontheight = 16, g_cwsmallfontheight = 14, g_cwfontheight = 17;
int g_wrtc = 0, g_dax = 0, g_vfoapanindex = 0, g_rxbnota = 0, g_ek070 = 0, g_1radioso2r = 0,
    g_expertusetci = 0, g_twopansperband = 0, g_partnerband = 0;
// Starts at the value it also has after reading, so code that runs before the load sees no
// difference.
int g_f6kpersistence = 1;
int g_noscreencheck = 1;
int g_topmost = 0;

int g_testmode = 0, g_kx3test = 0, g_trap = 0;

float g_scalex = 1.4f, g_scaley = 1.4f, g_settings_scalex = 1.4f, g_settings_scaley = 1.4f;
float g_cwscalex = 1.0f, g_cwscaley = 1.0f;
int g_vfofontheight = 0, g_subvfofontheight = 0, g_labelfontheight = 0;
int g_callsize = 27, g_dfbsize = 20;
// RGB puts red in the lowest byte, so RGB(255, 255, 0) is 0x0000FFFF, which is yellow.
COLORREF g_buttontextcolor = RGB(0, 0, 0), g_cwtextcolor = RGB(255, 255, 0),
         g_vfoatextcolor = RGB(255, 255, 0), g_cwbackgroundcolor = RGB(0, 0, 0),
         g_vkbackgroundcolor = RGB(255, 255, 255), g_settings_bkgnd = RGB(255, 255, 0),
         g_radiobkgnd = RGB(0, 192, 192), g_spmembackgroundcolor = RGB(0, 0, 255),
         g_utctimecolor = RGB(0, 255, 255), g_centerbackcolor = RGB(255, 255, 255),
         g_leftrightbackcolor = RGB(255, 255, 255), g_loctimecolor = RGB(0, 255, 0),
         g_callcolor = RGB(0, 0, 0), g_buttonselectedtextcolor = RGB(0, 0, 255),
         g_specialbuttonselectedtextcolor = RGB(255, 0, 0);
int g_whitecenter = 0, g_whiteside = 0;
// The two placement texts start empty, and ParsePlacement refuses an empty text, so no position
// comes from them until the file supplies one.
std::string g_radiowindowfixedlocation, g_radiowindowlocation, g_radiowindowvisible = "TRUE";

int g_vexa = 0, g_ppemu = 0, g_vl1000 = 0;

// Indexed by PortNameIndex. PORT_NAME_COUNT must stay the last enumerator, as it sizes this array.
std::string g_portname[PORT_NAME_COUNT];
int g_wattmeter = 0;
int g_lp100 = 0, g_k3pass = 0, g_pttport = 0, g_steppirbaud = 57600, g_thp2 = 0, g_thp3 = 0, g_thp4 = 0,
    g_thp5 = 0, g_thp6 = 0, g_thp7 = 0, g_thp8 = 0, g_sainsmart = 0, g_acom = 0, g_usingalincodjx11 = 0,
    g_tx500 = 0, g_pw1 = 0, g_pw1baud = 9600, g_rotor = 0, g_lprotor = 0, g_knobport = 0, g_emulport = 0,
    g_smeterlite = 0, g_psdrcat = 0, g_serialcd = 0, g_expert232 = 0;
// Nine elements let the numbers 1 to 8 index directly; element 0 is spare.
double g_thpamplolimit[9] = {}, g_thpamphilimit[9] = {};
int g_multiclientoperator = 0;

int g_f6kmodel = 6300, g_tunerpower = 140, g_cwrisefall = 2, g_rememberband = 1, g_directentryallowed = 1,
    g_tunerant = 1, g_sweepintegrate = 4, g_sweepdynamic = 5, g_wavesensor = 1, g_rotorpoll = 1,
    g_autologon = 0, g_autologonstart = 0, g_socktimeout = 20000, g_rotorlowlimit = 0, g_rotorhighlimit = 359,
    g_yaesubreakin = 1, g_showsm = 1, g_60meterlocut = 300, g_60meterfilter = 17, g_griffinpowermate = 1,
    g_txops_page = 100, g_flexknobcom = 0, g_flexknob = 0, g_tmate2enabled = 0, g_cmdmicro = 0;
std::string g_smeterfile, g_cwfilename;
std::string g_foreignlicensename[4] = {"Foreign", "Foreign2", "Foreign3", "Foreign4"};
// Runs parallel to g_foreignlicensename: the same index gives a name and its power.
int g_foreignlicensepower[4] = {1500, 1500, 1500, 1500};
// The four blanks are the places of the four foreign names, so the sizes 4 and 8 depend on each
// other.
std::string g_licenseclassnames[8] = {"Extra", "Advanced", "General", "Nov/Tech", "", "", "", ""};
double g_steppirlowlimit = 1.8, g_steppirhighlimit = 54.0;
std::string g_tcpradioip, g_wrtcpartnervexaip, g_thetisradioip = "127.0.0.1", g_f6kradioip = "",
                                               g_pgxlradioip, g_f6kradioserial, g_b26ip, g_multipassword,
                                               g_sockhubip = "127.0.0.1";
// The loopback address of g_sockhubip in binary: on a little-endian machine its bytes lie in
// memory as 7F 00 00 01, just as ParseIpv4 would build them. A change to either starting value
// needs the same change in the other.
DWORD g_sockhubaddr = 0x0100007Fu;
long g_tcpport = 17152, g_k4port = 9200, g_thetisport = 13013, g_tciport = 40001, g_kpa1500port = 1500,
     g_mywrtcport = 11152, g_partnerwrtcport = 11152, g_b26port = 12060, g_b26smodel = 0, g_kpa1500 = 0;
int g_kachinafastagc = 10, g_kachinamedagc = 128, g_kachinaslowagc = 245, g_ampdrivefactor = 100, g_rxa3 = 1,
    g_hermesmastervolume = 40, g_voxstate = 0, g_fastmult = 100, g_peakcount = 20;
int g_k2cwfl[4] = {1200, 675, 375, 300}, g_k2ssbfl[4] = {2250, 1800, 1650, 1500},
    g_k2rttyfl[4] = {2250, 1800, 1650, 1500};
int g_ssblowcut = 200, g_stationsort = 1, g_dwell2 = 20, g_sweepdelay = 10, g_ritdelay = 300,
    g_groundants = 1, g_maxpanwidth = 96, g_modeoldway = 1, g_podritdivisor = 1, g_n1mmport = 13060,
    g_sockhubreceiveport = 27200, g_sockhubsendport = 27100, g_flexupdateband = 1, g_mousewheel = 4,
    g_k1elserialremote = 0, g_k1elswitchpoint = 50;
int g_k1elf[4] = {1, 2, 3, 4};
int g_k2dspselected = 0, g_k2dspfilter = 1, g_k2dspanotch = 0, g_k2dspnrselected = 0, g_k2dspnr = 1;
int g_cwleft = 0, g_cwtop = 0, g_cwleftpopout = 0, g_cwtoppopout = 0;
int g_ssbvisible = 0, g_wavevisible = 1, g_ampvisible = 1;
// No initialisers are needed: variables of static storage start at zero, which agrees with the
// default "0" of these options.
int g_f6kchooser, g_f6kfirstgui, g_varscale, g_usingk3if, g_radioswapallowed, g_tvnoutrttymodeisbuttontext,
    g_fskmark, g_automemselect, g_txamptunepulse, g_amptunepoweronly, g_k3mainpre2, g_k3subpre2, g_k3s,
    g_kachinarxant, g_kachinatxant, g_ldgswr, g_wavenode, g_m2rotor, g_receiveonly, g_uselineforspeaker,
    g_bigsweep, g_smrecord, g_lppandirect, g_trxpan, g_nap3, g_fmcts, g_60metersconstant, g_k2dsp,
    g_sweepmaxhold, g_tunetxloopoff, g_nouser4relay, g_k1elkeyer, g_tcispotting, g_cmdmicroversion, g_hfauto,
    g_oldspeech, g_ts480aniinput, g_callwindow, g_touchscreen, g_pgxlautotemp, g_usingpgxlamp, g_memtuneonly,
    g_pccw, g_freqonly, g_extendedsettle, g_acomusevfob, g_denkovi_vfob, g_autoswapabasn, g_ignoresplit,
    g_earlyts590, g_rx330b, g_ampthp, g_vorbundtunerthp, g_otrspthp, g_specialweight, g_hires, g_tuningknob,
    g_autotune, g_md6tune, g_resume, g_steppir, g_steppirkenwood, g_amptunerestorepower, g_skipo7poll,
    g_o7ethernetpoll, g_perseuspan, g_thppoll, g_hdsdrif, g_so2rexpertsplit, g_n1mmradio,
    g_amptunedisablekeyingloop, g_rttyfsk;

// A sum of CreationReadBits, 0 while no step has run; after the constructor and window steps it is
// 1 | 2 = 3. Steps must add their bit with |, since an assignment would lose the earlier ones and
// with them the right to save their keys.
int g_creationread = 0;

int nat6 = 0;
// Both offsets stay 0 until ComputeBuiltInTransverterOffsets has run.
double g_sixmeteroffset = 0;
double g_twometeroffset = 0;
int g_memcrashwritten = 0;
int g_settingsloaded = 0;
// Held in Hz although one of its keys is in kHz: 2.5 kHz has to arrive here as 2500.
int g_scanincrementhz = 1000;
int g_scandwellms = 1000;
int g_tvlimitsread[6] = {};
int g_kachinanotchwidth = 0;

void ComputeBuiltInTransverterOffsets() {
    // The correction counts in millionths of the offset's MHz, that is in Hz: 28 with a correction
    // of 500 gives 28.0005. The .0 forces a floating-point division; a whole-number one would drop
    // corrections below a million.
    g_sixmeteroffset = g_sixmeterif + g_sixmetercrystalcorrection / 1000000.0;
    g_twometeroffset = g_twometerif + g_twometercrystalcorrection / 1000000.0;
    // Has to follow the calculation above, which would otherwise overwrite the zero. The 6 m
    // offset is kept for these radios too.
    if (g_sunsdr || g_expert) g_twometeroffset = 0;
}
