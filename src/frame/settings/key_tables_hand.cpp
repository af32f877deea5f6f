// Rows of the keys that the load reads at window creation in an order and under conditions of its own (keys
// read under a condition, between other reads, or with a correction after them). The load reads each of them
// through its row, by key, and the exit save writes it through the same row (a few options are read only and
// never written): one spelling of key, default, variable and form.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "core/color_names.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "frame/settings/key_tables.h"
#include "hardware/station_hardware.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {
constexpr const char* kOs = "OPERATING STATUS";
constexpr const char* kIf = "INTERFACE";
constexpr const char* kPref = "PREFERENCE";
constexpr const char* kRw = "RADIO WINDOW";
constexpr const char* kSpecial = "SPECIAL";

// The form follows the variable's type, so a row cannot name a form its variable does not have.
SettingKey Saved(const char* section, const char* key, const char* def, int* var, int stage) {
    return PlainKey(section, key, def, KeyForm::Int, var, stage);
}
SettingKey Saved(const char* section, const char* key, const char* def, long* var, int stage) {
    return PlainKey(section, key, def, KeyForm::Long, var, stage);
}
// A text is read through a buffer of `size` bytes: a longer stored text is cut to size - 1 characters.
SettingKey Saved(const char* section, const char* key, const char* def, std::string* var, int stage,
                 DWORD size = kSettingBuffer) {
    SettingKey row = PlainKey(section, key, def, KeyForm::Text, var, stage);
    row.size = size;
    return row;
}
SettingKey Saved(const char* section, const char* key, const char* def, double* var, KeyForm form,
                 int stage) {
    return PlainKey(section, key, def, form, var, stage);
}
// A window's scale factor, kept as a float and written with two decimals.
SettingKey Saved(const char* section, const char* key, const char* def, float* var, int stage) {
    return PlainKey(section, key, def, KeyForm::Scale, var, stage);
}
// A colour, stored by its name.
SettingKey Colour(const char* key, const char* def, COLORREF* var) {
    return PlainKey(kRw, key, def, KeyForm::Color, var, 2);
}
// The range the settings window holds a typed value to, and what it puts in place of a value outside it
// (without one the window keeps the nearer end or the value held before, as its control does).
SettingKey Ranged(SettingKey row, long lo, long hi, std::optional<long> outside = std::nullopt) {
    row.lo = lo;
    row.hi = hi;
    row.outside = outside;
    return row;
}
// An option read at start and never written back: the save leaves the file's text alone.
SettingKey ReadOnly(const char* section, const char* key, const char* def, int* var) {
    SettingKey row = PlainKey(section, key, def, KeyForm::Int, var);
    row.save = false;
    return row;
}
SettingKey ReadOnly(const char* section, const char* key, const char* def, std::string* var) {
    SettingKey row = PlainKey(section, key, def, KeyForm::Text, var);
    row.save = false;
    return row;
}

// The two defaults that follow the radio chosen at start.
const char* SixtyMeterFilterDefault() { return g_omni7 ? "10" : "17"; }
const char* FlexStartDefault() {
    return (g_slicemode == slicemode::kConsole || g_slicemode == slicemode::kConsoleRx2) ? "1" : "0";
}

KeyTable BuildHandReadKeys() {
    return {
        Saved(kOs, "STATION SORT", "1", &g_stationsort, 1),
        Saved(kOs, "AUTO TUNE", "0", &g_autotune, 1),
        Ranged(Saved(kOs, "SSB LOW CUT", "200", &g_ssblowcut, 1), 0, 1000, 200),
        Ranged(Saved(kOs, "DWELL2", "20", &g_dwell2, 1), 1, 990, 2),
        Saved(kOs, "MD6 TUNE", "0", &g_md6tune, 1),
        Saved(kOs, "RESUME", "0", &g_resume, 1),
        Ranged(Saved(kOs, "SWEEP DELAY", "10", &g_sweepdelay, 1), 0, 500, 10),
        Saved(kOs, "RIT DELAY", "300", &g_ritdelay, 1),
        Saved(kOs, "K1EL KEYER", "0", &g_k1elkeyer, 1),
        Saved(kOs, "STEPPIR", "0", &g_steppir, 1),
        Saved(kOs, "STEPPIR KENWOOD", "0", &g_steppirkenwood, 1),
        Saved(kOs, "GROUND ANTS", "1", &g_groundants, 1),
        Saved(kOs, "MAX PAN WIDTH", "96", &g_maxpanwidth, 1),
        Saved(kOs, "MODE OLD WAY", "1", &g_modeoldway, 1),
        Saved(kOs, "M2 ROTOR", "0", &g_m2rotor, 1),
        Saved(kOs, "ROTOR POLL", "1", &g_rotorpoll, 1),
        Saved(kOs, "RECEIVE ONLY", "0", &g_receiveonly, 1),
        Saved(kOs, "MULTI CLIENT", "0", &g_multiclient, 1),
        Saved(kOs, "AUTO LOGON", "0", &g_autologon, 1),
        Saved(kOs, "SOCK TIMEOUT", "20000", &g_socktimeout, 1),
        Saved(kOs, "ROTOR LOW LIMIT", "0", &g_rotorlowlimit, 1),
        Saved(kOs, "ROTOR HIGH LIMIT", "359", &g_rotorhighlimit, 1),
        Saved(kOs, "AMP TUNE RESTORE POWER", "0", &g_amptunerestorepower, 1),
        Saved(kOs, "POD RIT DIVISOR", "1", &g_podritdivisor, 1),
        Saved(kOs, "SKIP O7 POLL", "0", &g_skipo7poll, 1),
        Saved(kOs, "O7 ETHERNET POLL", "0", &g_o7ethernetpoll, 1),
        Saved(kOs, "CALL WINDOW", "0", &g_callwindow, 1),
        Saved(kOs, "PERSEUS PAN", "0", &g_perseuspan, 1),
        Saved(kOs, "THP POLL", "0", &g_thppoll, 1),
        Saved(kOs, "HDSDR IF", "0", &g_hdsdrif, 1),
        Saved(kOs, "SO2R EXPERT SPLIT", "0", &g_so2rexpertsplit, 1),
        Saved(kOs, "N1MM RADIO", "0", &g_n1mmradio, 1),
        Saved(kOs, "N1MM PORT", "13060", &g_n1mmport, 1),
        Saved(kOs, "SOCKHUB SEND PORT", "27100", &g_sockhubsendport, 1),
        Saved(kOs, "SOCKHUB IP", "127.0.0.1", &g_sockhubip, 1),
        Saved(kOs, "SOCKHUB RECEIVE PORT", "27200", &g_sockhubreceiveport, 1),
        Saved(kOs, "FLEX UPDATE BAND", "1", &g_flexupdateband, 1),
        Saved(kOs, "MOUSE WHEEL", "4", &g_mousewheel, 1),
        Saved(kOs, "K1EL SERIAL REMOTE", "0", &g_k1elserialremote, 1),
        Saved(kOs, "K2 DSP SELECTED", "0", &g_k2dspselected, 1),
        Saved(kOs, "K2 DSP FILTER", "1", &g_k2dspfilter, 1),
        Saved(kOs, "K2 DSP ANOTCH", "0", &g_k2dspanotch, 1),
        Saved(kOs, "K2 DSP NR SELECTED", "0", &g_k2dspnrselected, 1),
        Saved(kOs, "K2 DSP NR", "1", &g_k2dspnr, 1),
        Saved(kOs, "AMPTUNE DISABLE KEYING LOOP", "0", &g_amptunedisablekeyingloop, 1),
        Saved(kOs, "RTTY FSK", "0", &g_rttyfsk, 1),
        Saved(kOs, "Touch Screen", "0", &g_touchscreen, 1),
        Saved(kOs, "PGXL AUTO TEMP", "0", &g_pgxlautotemp, 1),
        Saved(kOs, "USING PGXL AMP", "0", &g_usingpgxlamp, 1),
        Ranged(Saved(kOs, "KACHINA FAST AGC", "10", &g_kachinafastagc, 1), 0, 255),
        Ranged(Saved(kOs, "KACHINA MED AGC", "128", &g_kachinamedagc, 1), 0, 255),
        Ranged(Saved(kOs, "KACHINA SLOW AGC", "245", &g_kachinaslowagc, 1), 0, 255),
        Saved(kOs, "USING K3 IF", "0", &g_usingk3if, 1),
        Saved(kOs, "USE LINE FOR SPEAKER", "0", &g_uselineforspeaker, 1),
        Saved(kOs, "BIG SWEEP", "0", &g_bigsweep, 1),
        Saved(kOs, "YAESU BREAK IN", "1", &g_yaesubreakin, 1),
        Saved(kOs, "SM RECORD", "0", &g_smrecord, 1),
        Saved(kOs, "SMETER FILE", "", &g_smeterfile, 1, 64),
        Saved(kOs, "LPPAN DIRECT", "0", &g_lppandirect, 1),
        Saved(kOs, "TRX PAN", "0", &g_trxpan, 1),
        Saved(kOs, "NAP3", "0", &g_nap3, 1),
        Saved(kOs, "SHOW SM", "1", &g_showsm, 1),
        Ranged(Saved(kOs, "FM CTS", "0", &g_fmcts, 1), 0, 49, 0),  // the tone table's 50 entries
        Saved(kOs, "60 METERS CONSTANT", "0", &g_60metersconstant, 1),
        Saved(kOs, "60 METER FILTER", SixtyMeterFilterDefault(), &g_60meterfilter, 1),
        Saved(kOs, "60 METER LOCUT", "300", &g_60meterlocut, 1),
        Saved(kOs, "K2 DSP", "0", &g_k2dsp, 1),
        Saved(kOs, "GRIFFIN POWERMATE", "1", &g_griffinpowermate, 1),
        Saved(kOs, "CW FILE NAME", "", &g_cwfilename, 1, 32),
        Saved(kOs, "VARIABLE FREQUENCY SCALE", "0", &g_varscale, 1),
        Saved(kOs, "SPECIAL WEIGHT", "0", &g_specialweight, 1),
        Saved(kOs, "TALVANE", "0", &g_talvane, 1),
        Saved(kOs, "NEWJUP", "0", &g_newjup, 1),
        Saved(kOs, "SWEEP MAX HOLD", "0", &g_sweepmaxhold, 1),
        Saved(kOs, "TUNE TXLOOP OFF", "0", &g_tunetxloopoff, 1),
        Saved(kOs, "NO USER4 RELAY", "0", &g_nouser4relay, 1),
        Saved(kOs, "INTERNAL TUNER", "0", &g_internaltuner, 1),
        Saved(kOs, "TUNER ANTENNA", "1", &g_tunerant, 1),
        Saved(kOs, "FLEX RECEIVE ANTENNA", "4", &g_rxant, 1),
        Saved(kOs, "KACHINA RECEIVE ANTENNA", "0", &g_kachinarxant, 1),
        Saved(kOs, "KACHINA XMIT ANTENNA", "0", &g_kachinatxant, 1),
        Saved(kOs, "WAVENODE", "0", &g_wavenode, 1),
        Saved(kOs, "WAVE SENSOR", "1", &g_wavesensor, 1),
        Saved(kOs, "LDG SWR", "0", &g_ldgswr, 1),
        Saved(kOs, "SWEEP INTEGRATE", "4", &g_sweepintegrate, 1),
        Saved(kOs, "SWEEP DYNAMIC", "5", &g_sweepdynamic, 1),
        Saved(kOs, "RF GAIN VFOB", "0", &g_rfgainb, 1),
        Saved(kOs, "RADIO SWAP ALLOWED", "0", &g_radioswapallowed, 2),
        Saved(kOs, "WRTC", "0", &g_wrtc, 2),
        Saved(kOs, "DAX", "0", &g_dax, 2),
        Saved(kOs, "VFOA PAN INDEX", "0", &g_vfoapanindex, 2),
        Saved(kOs, "RXB NOT A", "0", &g_rxbnota, 2),
        Saved(kOs, "F6K PERSISTENCE", "1", &g_f6kpersistence, 2),
        Saved(kOs, "EK070", "0", &g_ek070, 2),
        Saved(kOs, "1 RADIO SO2R", "0", &g_1radioso2r, 2),
        Saved(kOs, "EXPERT USE TCI", "0", &g_expertusetci, 2),
        Saved(kOs, "TWO PANS PER BAND", "0", &g_twopansperband, 2),
        Saved(kOs, "PARTNER BAND", "0", &g_partnerband, 2),
        Saved(kOs, "SELECTION", "100", &g_txops_page, 2),
        Saved(kIf, "COMPORT", kRadioPortDefault, &g_portname[PORT_RADIO], 2, kPortNameBuffer),
        Saved(kOs, "CWLEFT", "0", &g_cwleft, 2),
        Saved(kOs, "CWTOP", "0", &g_cwtop, 2),
        Saved(kOs, "CWLEFT POPOUT", "0", &g_cwleftpopout, 2),
        Saved(kOs, "CWTOP POPOUT", "0", &g_cwtoppopout, 2),
        Saved(kOs, "SSB VISIBLE", "0", &g_ssbvisible, 2),
        Saved(kOs, "WAVE VISIBLE", "1", &g_wavevisible, 2),
        Saved(kOs, "AMP VISIBLE", "1", &g_ampvisible, 2),
        Saved(kSpecial, "TRACE", "3", &g_trace_level, 2),
        Saved(kSpecial, "TRAP", "0", &g_trap, 2),
        ReadOnly(kSpecial, "TEST", "0", &g_testmode),
        ReadOnly(kSpecial, "KX3 TEST", "0", &g_kx3test),
        ReadOnly(kPref, "VEXA", "0", &g_vexa),
        ReadOnly(kPref, "PPEMU", "0", &g_ppemu),
        ReadOnly(kPref, "VL1000", "0", &g_vl1000),
        // A place the operator fixes by hand for the radio window; the save writes where the window is.
        ReadOnly(kRw, "FIXED LOCATION", "", &g_radiowindowfixedlocation),
        // The window shows the size less 19 (1 to 15); the range is the stored size's.
        Ranged(Saved(kRw, "CALL SIZE", "27", &g_callsize, 2), 20, 34, 20),
        Saved(kRw, "DFB SIZE", "20", &g_dfbsize, 2),
        // The colours of the windows, by name.
        Colour("BUTTON TEXT COLOR", "BLACK", &g_buttontextcolor),
        Colour("CW TEXT COLOR", "YELLOW", &g_cwtextcolor),
        Colour("VFOA TEXT COLOR", "YELLOW", &g_vfoatextcolor),
        Colour("CW BACKGROUND COLOR", "BLACK", &g_cwbackgroundcolor),
        Colour("VK BACKGROUND COLOR", "WHITE", &g_vkbackgroundcolor),
        Colour("SETTINGS BACKGROUND COLOR", "YELLOW", &g_settings_bkgnd),
        Colour("RADIO BACKGROUND COLOR", "LO CYAN", &g_radiobkgnd),
        Colour("SPMEM BACKGROUND COLOR", "BLUE", &g_spmembackgroundcolor),
        Colour("UTC TIME COLOR", "CYAN", &g_utctimecolor),
        Colour("CENTER BACK COLOR", "WHITE", &g_centerbackcolor),
        Colour("LEFT RIGHT BACK COLOR", "WHITE", &g_leftrightbackcolor),
        Colour("LOC TIME COLOR", "GREEN", &g_loctimecolor),
        Colour("CALL COLOR", "BLACK", &g_callcolor),
        Colour("BUTTON SELECTED TEXT COLOR", "BLUE", &g_buttonselectedtextcolor),
        Colour("SPECIAL BUTTON SELECTED TEXT COLOR", "RED", &g_specialbuttonselectedtextcolor),
        // The windows' layout factors; a factor no screen could show reads as the default.
        Saved(kRw, "SCALEX", "1.40", &g_scalex, 2),
        Saved(kRw, "SETTINGS SCALEX", "1.40", &g_settings_scalex, 2),
        Saved(kRw, "SCALEY", "1.40", &g_scaley, 2),
        Saved(kRw, "SETTINGS SCALEY", "1.40", &g_settings_scaley, 2),
        Saved(kRw, "CW SCALEX", "1.0", &g_cwscalex, 2),
        Saved(kRw, "CW SCALEY", "1.0", &g_cwscaley, 2),
        Saved(kRw, "Small Font", "16", &g_smallfontheight, 2),
        Saved(kRw, "Settings Small Font", "16", &g_settingssmallfontheight, 2),
        Saved(kRw, "CW Small Font", "14", &g_cwsmallfontheight, 2),
        Saved(kRw, "CW Font", "17", &g_cwfontheight, 2),
        Saved(kRw, "Micro Font", "14", &g_microfontheight, 2),
        Saved(kRw, "Settings Micro Font", "14", &g_settingsmicrofontheight, 2),
        // The parts of the two user colours; the load puts the default in place of a part outside 0..255.
        Ranged(Saved(kRw, "COLOR1 RED", "10", &g_color1red, 2), 0, 255, 255),
        Ranged(Saved(kRw, "COLOR2 RED", "10", &g_color2red, 2), 0, 255, 255),
        Ranged(Saved(kRw, "COLOR1 GREEN", "10", &g_color1green, 2), 0, 255, 128),
        Ranged(Saved(kRw, "COLOR2 GREEN", "10", &g_color2green, 2), 0, 255, 0),
        Ranged(Saved(kRw, "COLOR1 BLUE", "10", &g_color1blue, 2), 0, 255, 0),
        Ranged(Saved(kRw, "COLOR2 BLUE", "10", &g_color2blue, 2), 0, 255, 128),
        Saved(kOs, "VOX STATE", "0", &g_voxstate, 2),
        Saved(kOs, "HIRES", "0", &g_hires, 2),
        Saved(kOs, "MAIN TUNING KNOB", "0", &g_tuningknob, 2),
        // A multiplier of the step: below 1 fast tuning would stop or turn round, a huge one overflows.
        Ranged(Saved(kOs, "FAST TUNING MULT", "100", &g_fastmult, 2), 1, 1000),
        Saved(kOs, "PEAK COUNT", "20", &g_peakcount, 2),
        Saved(kOs, "K1EL SWITCHPOINT", "50", &g_k1elswitchpoint, 2),
        Saved(kOs, "MEMTUNE ONLY", "0", &g_memtuneonly, 2),
        Saved(kOs, "F6K MODEL", "6300", &g_f6kmodel, 2),
        Saved(kOs, "INTERNAL TUNER POWER", "140", &g_tunerpower, 2),
        Saved(kOs, "TVN OUT RTTY MODE IS BUTTON TEXT", "0", &g_tvnoutrttymodeisbuttontext, 2),
        Saved(kOs, "FSK MARK", "0", &g_fskmark, 2),
        Saved(kOs, "CW RISE FALL", "2", &g_cwrisefall, 2),
        Saved(kOs, "AUTO MEM SELECT", "0", &g_automemselect, 2),
        Saved(kOs, "JUP START", "0", &g_jupstart, 2),
        Saved(kOs, "OMNI7 START", "0", &g_omni7start, 2),
        Saved(kOs, "PCCW", "0", &g_pccw, 2),
        Saved(kOs, "FREQ ONLY", "0", &g_freqonly, 2),
        Saved(kOs, "EXTENDED SETTLE", "0", &g_extendedsettle, 2),
        // A drive is kept in 16 bits per band as well: beyond that it would come back as another number.
        Ranged(Saved(kOs, "AMP DRIVE FACTOR", "100", &g_ampdrivefactor, 2), 0, 32767),
        Saved(kOs, "ACOM USE VFOB", "0", &g_acomusevfob, 2),
        Saved(kOs, "DENKOVI USE VFOB", "0", &g_denkovi_vfob, 2),
        Saved(kOs, "AUTO SWAP AB ASN", "0", &g_autoswapabasn, 2),
        Saved(kOs, "IGNORE SPLIT", "0", &g_ignoresplit, 2),
        Saved(kOs, "HERMES MASTER VOLUME", "40", &g_hermesmastervolume, 2),
        Saved(kOs, "EARLY TS590", "0", &g_earlyts590, 2),
        Saved(kOs, "RX330B", "0", &g_rx330b, 2),
        Saved(kOs, "YAESU 101D RX A3", "1", &g_rxa3, 2),
        Saved(kOs, "AMP THP", "0", &g_ampthp, 2),
        Saved(kOs, "VORBUND TUNER THP", "0", &g_vorbundtunerthp, 2),
        Saved(kOs, "OTRSP THP", "0", &g_otrspthp, 2),
        Saved(kOs, "OLD SPEECH", "0", &g_oldspeech, 2),
        Saved(kOs, "STEPPIR LOW LIMIT", "1.8", &g_steppirlowlimit, KeyForm::Real, 2),
        Saved(kOs, "STEPPIR HIGH LIMIT", "54.0", &g_steppirhighlimit, KeyForm::Real, 2),
        Saved(kOs, "TS 480 ANI INPUT", "0", &g_ts480aniinput, 2),
        Saved(kOs, "NO SCREEN CHECK", "1", &g_noscreencheck, 2),
        Saved(kOs, "TOPMOST", "0", &g_topmost, 2),
        Saved(kOs, "T-X AMP TUNE PULSE", "0", &g_txamptunepulse, 2),
        Saved(kOs, "F6K CHOOSER", "0", &g_f6kchooser, 2),
        Saved(kOs, "F6K FIRST GUI", "0", &g_f6kfirstgui, 2),
        Saved(kIf, "RX330", "0", &g_rx330, 2),
        Saved(kPref, "HERMES", "0", &g_hermes, 2),
        Saved(kOs, "Flex Knob", "0", &g_flexknob, 2),
        Saved(kOs, "Flex Knob Com", "0", &g_flexknobcom, 2),
        Saved(kOs, "TMATE2", "0", &g_tmate2enabled, 2),
        Saved(kOs, "CMD MICRO", "0", &g_cmdmicro, 2),
        Saved(kOs, "TCI SPOTTING", "0", &g_tcispotting, 2),
        Saved(kOs, "CMD MICRO VERSION", "0", &g_cmdmicroversion, 2),
        Saved(kOs, "HF AUTO", "0", &g_hfauto, 2),
        Saved(kOs, "REMEMBER BAND POWER", "1", &g_rememberband, 2),
        Saved(kOs, "AMP TUNE POWER ONLY", "0", &g_amptunepoweronly, 2),
        Saved(kOs, "DIRECT ENTRY ALLOWED", "1", &g_directentryallowed, 2),
        Saved(kOs, "K3 MAIN PRE2 ALLOWED", "0", &g_k3mainpre2, 2),
        Saved(kOs, "K3 SUB PRE2 ALLOWED", "0", &g_k3subpre2, 2),
        Saved(kOs, "K3S", "0", &g_k3s, 2),
        Saved(kOs, "POWERSDR", "0", &g_pwrsdrrx2, 2),
        Saved(kIf, "PW1 BAUD", "9600", &g_pw1baud, 2),
        Saved(kIf, "USING ALINCO DJ-X11", "0", &g_usingalincodjx11, 2),
        Saved(kOs, "SMETER LITE", "0", &g_smeterlite, 2),
        Saved(kIf, "OPERATOR CLIENT", "0", &g_operatorclient, 2),
        Saved(kIf, "RADIO SERVER", "0", &g_radioserver, 2),
        // No server address is assumed: the operator client connects once one is set.
        Saved(kOs, "TCP RADIO IP", "", &g_tcpradioip, 2, 64),
        // No partner address is assumed: the partner link stays off until one is set.
        Saved(kOs, "WRTC PARTNER VEXA IP", "", &g_wrtcpartnervexaip, 2, 64),
        Saved(kOs, "F6K RADIO IP", "", &g_f6kradioip, 2, 64),
        Saved(kOs, "THETIS RADIO IP", "127.0.0.1", &g_thetisradioip, 2, 64),
        Saved(kOs, "PGXL RADIO IP", "", &g_pgxlradioip, 2, 64),  // until set or announced by a PGXL
        Saved(kOs, "F6K RADIO SERIAL", "", &g_f6kradioserial, 2, 32),
        Saved(kOs, "B26 IP", "", &g_b26ip, 2, 64),
        Saved(kOs, "MULTI PASSWORD", "", &g_multipassword, 2, 64),
        Ranged(Saved(kOs, "TCP PORT", "17152", &g_tcpport, 2), 1, 65535),
        Saved(kOs, "K4 PORT", "9200", &g_k4port, 2),
        Ranged(Saved(kOs, "THETIS PORT", "13013", &g_thetisport, 2), 1, 65535),
        Saved(kOs, "TCI PORT", "40001", &g_tciport, 2),
        Saved(kOs, "KPA1500 PORT", "1500", &g_kpa1500port, 2),
        Saved(kOs, "MY WRTC PORT", "11152", &g_mywrtcport, 2),
        Saved(kOs, "PARTNER WRTC PORT", "11152", &g_partnerwrtcport, 2),
        Saved(kOs, "B26 PORT", "12060", &g_b26port, 2),
        Saved(kOs, "B26 S MODEL", "0", &g_b26smodel, 2),
        Saved(kOs, "KPA1500", "0", &g_kpa1500, 2),
        Saved(kIf, "STEPPIR BAUD", "57600", &g_steppirbaud, 2),
        // Read while the wattmeter's port is taken; the save writes it from the wattmeter in use.
        Saved(kIf, "LP100", "0", &g_lp100, 2),
        Saved(kIf, "SAINSMART RELAY", "0", &g_sainsmart, 3),
        // Read only for the semicolon-command radios and a second K2.
        Saved(kOs, "K2 CW FL1", "1200", &g_k2cwfl[0], 2),
        Saved(kOs, "K2 CW FL2", "675", &g_k2cwfl[1], 2),
        Saved(kOs, "K2 CW FL3", "375", &g_k2cwfl[2], 2),
        Saved(kOs, "K2 CW FL4", "300", &g_k2cwfl[3], 2),
        Saved(kOs, "K2 SSB FL1", "2250", &g_k2ssbfl[0], 2),
        Saved(kOs, "K2 SSB FL2", "1800", &g_k2ssbfl[1], 2),
        Saved(kOs, "K2 SSB FL3", "1650", &g_k2ssbfl[2], 2),
        Saved(kOs, "K2 SSB FL4", "1500", &g_k2ssbfl[3], 2),
        Saved(kOs, "K2 RTTY FL1", "2250", &g_k2rttyfl[0], 2),
        Saved(kOs, "K2 RTTY FL2", "1800", &g_k2rttyfl[1], 2),
        Saved(kOs, "K2 RTTY FL3", "1650", &g_k2rttyfl[2], 2),
        Saved(kOs, "K2 RTTY FL4", "1500", &g_k2rttyfl[3], 2),
        Saved(kOs, "K1EL F1", "1", &g_k1elf[0], 2),
        Saved(kOs, "K1EL F2", "2", &g_k1elf[1], 2),
        Saved(kOs, "K1EL F3", "3", &g_k1elf[2], 2),
        Saved(kOs, "K1EL F4", "4", &g_k1elf[3], 2),
        Saved(kOs, "FOREIGN LICENSE NAME", "Foreign", &g_foreignlicensename[0], 2, 20),
        Saved(kOs, "FOREIGN LICENSE NAME 2", "Foreign2", &g_foreignlicensename[1], 2, 20),
        Saved(kOs, "FOREIGN LICENSE NAME 3", "Foreign3", &g_foreignlicensename[2], 2, 20),
        Saved(kOs, "FOREIGN LICENSE NAME 4", "Foreign4", &g_foreignlicensename[3], 2, 20),
        Saved(kOs, "FOREIGN LICENSE POWER", "1500", &g_foreignlicensepower[0], 2),
        Saved(kOs, "FOREIGN LICENSE POWER 2", "1500", &g_foreignlicensepower[1], 2),
        Saved(kOs, "FOREIGN LICENSE POWER 3", "1500", &g_foreignlicensepower[2], 2),
        Saved(kOs, "FOREIGN LICENSE POWER 4", "1500", &g_foreignlicensepower[3], 2),
        Saved(kOs, "FLEX START", FlexStartDefault(), &g_flexstart, 2),
    };
}

SettingKey& RowOf(KeyTable& table, const char* section, const char* key) {
    for (SettingKey& row : table)
        if (row.key == key && std::strcmp(row.section, section) == 0) return row;
    std::abort();  // both rows are in the table above
}
}  // namespace

const KeyTable& HandReadKeys() {
    // Built once (the load asks for it before each of its hand-ordered reads); the defaults that follow
    // the radio chosen at start are set again at every call, from the model as read so far.
    static KeyTable table = BuildHandReadKeys();
    static SettingKey& sixty = RowOf(table, kOs, "60 METER FILTER");
    static SettingKey& flexStart = RowOf(table, kOs, "FLEX START");
    sixty.def = SixtyMeterFilterDefault();
    flexStart.def = FlexStartDefault();
    return table;
}

KeyTable UserTransverterKeys(int k) {
    UserTransverter& tv = g_usertransverters[k];
    const auto key = [k](const char* what) { return strprintf("TV%d %s", k, what); };
    SettingKey label = PlainKey(kOs, key("BUTTON"), "TVX", KeyForm::Text, &tv.label);
    label.size = 5;  // four characters are shown
    return {
        PlainKey(kOs, key("F6000 TXOUT"), "0", KeyForm::Int, &tv.f6000txout),
        PlainKey(kOs, key("F6000 RXANT"), "2", KeyForm::Int, &tv.f6000rxant),
        PlainKey(kOs, key("LOWER LIMIT"), "0", KeyForm::Real, &tv.lower),
        PlainKey(kOs, key("IF"), "0", KeyForm::Real, &tv.ifreq),
        PlainKey(kOs, key("CRYSTAL CORRECTION"), "0", KeyForm::Int, &tv.crystal),
        PlainKey(kOs, key("UPPER LIMIT"), "0", KeyForm::Real, &tv.upper),
        PlainKey(kOs, key("MARKER"), "0", KeyForm::Real, &tv.marker),
        Ranged(PlainKey(kOs, key("POWER"), "13", KeyForm::Int, &tv.power), 0, 255, 13),
        label,
    };
}

const KeyTable& ThpLimitKeys() {
    static const KeyTable table = [] {
        KeyTable rows;
        for (int n = 1; n <= 8; ++n) {
            rows.push_back(PlainKey(kIf, strprintf("THP%d AMP LO LIMIT", n), "0", KeyForm::Real,
                                    &g_thpamplolimit[n], 3));
            rows.push_back(PlainKey(kIf, strprintf("THP%d AMP HI LIMIT", n), "0", KeyForm::Real,
                                    &g_thpamphilimit[n], 3));
        }
        return rows;
    }();
    return table;
}

const KeyTable& BroadcastCaptionKeys() {
    // Rebuilt at every call: an empty stored caption keeps the name the button held when the table was made,
    // and the load makes it right before the read.
    static KeyTable table;
    table.clear();
    for (int i = 0; i < 12; ++i) {
        SettingKey row = PlainKey(kOs, strprintf("caption %d", i), "", KeyForm::Text, &g_bccaptions[i], 2);
        row.size = 10;
        row.fix = [i, held = g_bccaptions[i]] {
            if (g_bccaptions[i].empty()) g_bccaptions[i] = held;
        };
        table.push_back(std::move(row));
    }
    return table;
}
