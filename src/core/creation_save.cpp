// The keys read while the main window is built that the exit save writes back. Each group is written only
// when its reading step ran, so a save never puts a variable's built-in value over a stored setting.

#include "core/creation_save.h"

#include <cmath>

#include "core/color_names.h"
#include "core/creation_settings.h"
#include "core/main_win.h"
#include "core/settings_store.h"
#include "panel/panel_globals.h"
#include "platform/strprintf.h"
#include "shared/radio_state.h"

namespace {
const char* const kOs = "OPERATING STATUS";
const char* const kRadioWindow = "RADIO WINDOW";

// One key of the exit save: the reading step it belongs to, its place in the file and the variable
// behind it.
struct CreationRow {
    // A bit of g_creationread, tested with & in SaveCreationSettings. It must name the step that
    // really reads the key; with another step's bit the key could be written although its variable
    // was never loaded.
    int step;
    const char* section;
    const char* key;
    // The only record of the type behind var. The compiler cannot check the pair, so a row whose
    // form does not fit its variable still builds and has the wrong kind of object read at save
    // time.
    KeyForm form;
    // The address of a global, not a copy, so the save writes the value the variable has at that
    // moment, with the changes made since the table was set up.
    void* var;
};

// The rows are written from top to bottom. Each is tested against its own step, so rows of one
// step need not stand together: the text and port rows of kReadAfterModel come after the
// visibility rows. A new row needs the exact key text its reader uses, or the saved value is not
// found again. Values that need a format of their own, such as the SteppIR limits, and the
// numbered groups and colours are written in SaveCreationSettings instead.
const CreationRow kRows[] = {
    {kReadConstructor, kOs, "WRTC", KeyForm::Int, &g_wrtc},
    {kReadConstructor, kOs, "DAX", KeyForm::Int, &g_dax},
    {kReadConstructor, kOs, "VFOA PAN INDEX", KeyForm::Int, &g_vfoapanindex},
    {kReadConstructor, kOs, "RXB NOT A", KeyForm::Int, &g_rxbnota},
    {kReadConstructor, kOs, "EK070", KeyForm::Int, &g_ek070},
    {kReadConstructor, kOs, "1 RADIO SO2R", KeyForm::Int, &g_1radioso2r},
    {kReadConstructor, kOs, "EXPERT USE TCI", KeyForm::Int, &g_expertusetci},
    {kReadConstructor, kOs, "TWO PANS PER BAND", KeyForm::Int, &g_twopansperband},
    {kReadConstructor, kOs, "PARTNER BAND", KeyForm::Int, &g_partnerband},
    {kReadConstructor, kOs, "NO SCREEN CHECK", KeyForm::Int, &g_noscreencheck},
    {kReadConstructor, kOs, "TOPMOST", KeyForm::Int, &g_topmost},
    {kReadAtCreate, kOs, "F6K CHOOSER", KeyForm::Int, &g_f6kchooser},
    {kReadAtCreate, kOs, "F6K FIRST GUI", KeyForm::Int, &g_f6kfirstgui},
    {kReadAtCreate, kOs, "VARIABLE FREQUENCY SCALE", KeyForm::Int, &g_varscale},
    {kReadAtCreate, kOs, "USING K3 IF", KeyForm::Int, &g_usingk3if},
    {kReadAtCreate, kOs, "RADIO SWAP ALLOWED", KeyForm::Int, &g_radioswapallowed},
    {kReadAtCreate, kOs, "TVN OUT RTTY MODE IS BUTTON TEXT", KeyForm::Int, &g_tvnoutrttymodeisbuttontext},
    {kReadAtCreate, kOs, "FSK MARK", KeyForm::Int, &g_fskmark},
    {kReadAtCreate, kOs, "AUTO MEM SELECT", KeyForm::Int, &g_automemselect},
    {kReadAtCreate, kOs, "T-X AMP TUNE PULSE", KeyForm::Int, &g_txamptunepulse},
    {kReadAtCreate, kOs, "AMP TUNE POWER ONLY", KeyForm::Int, &g_amptunepoweronly},
    {kReadAtCreate, kOs, "K3 MAIN PRE2 ALLOWED", KeyForm::Int, &g_k3mainpre2},
    {kReadAtCreate, kOs, "K3 SUB PRE2 ALLOWED", KeyForm::Int, &g_k3subpre2},
    {kReadAtCreate, kOs, "K3S", KeyForm::Int, &g_k3s},
    {kReadAtCreate, kOs, "KACHINA RECEIVE ANTENNA", KeyForm::Int, &g_kachinarxant},
    {kReadAtCreate, kOs, "KACHINA XMIT ANTENNA", KeyForm::Int, &g_kachinatxant},
    {kReadAtCreate, kOs, "LDG SWR", KeyForm::Int, &g_ldgswr},
    {kReadAtCreate, kOs, "WAVENODE", KeyForm::Int, &g_wavenode},
    {kReadAtCreate, kOs, "M2 ROTOR", KeyForm::Int, &g_m2rotor},
    {kReadAtCreate, kOs, "RECEIVE ONLY", KeyForm::Int, &g_receiveonly},
    {kReadAtCreate, kOs, "MULTI CLIENT", KeyForm::Int, &g_multiclient},
    {kReadAtCreate, kOs, "USE LINE FOR SPEAKER", KeyForm::Int, &g_uselineforspeaker},
    {kReadAtCreate, kOs, "BIG SWEEP", KeyForm::Int, &g_bigsweep},
    {kReadAtCreate, kOs, "SM RECORD", KeyForm::Int, &g_smrecord},
    {kReadAtCreate, kOs, "LPPAN DIRECT", KeyForm::Int, &g_lppandirect},
    {kReadAtCreate, kOs, "TRX PAN", KeyForm::Int, &g_trxpan},
    {kReadAtCreate, kOs, "NAP3", KeyForm::Int, &g_nap3},
    {kReadAtCreate, kOs, "FM CTS", KeyForm::Int, &g_fmcts},
    {kReadAtCreate, kOs, "60 METERS CONSTANT", KeyForm::Int, &g_60metersconstant},
    {kReadAtCreate, kOs, "K2 DSP", KeyForm::Int, &g_k2dsp},
    {kReadAtCreate, kOs, "SWEEP MAX HOLD", KeyForm::Int, &g_sweepmaxhold},
    {kReadAtCreate, kOs, "TUNE TXLOOP OFF", KeyForm::Int, &g_tunetxloopoff},
    {kReadAtCreate, kOs, "NO USER4 RELAY", KeyForm::Int, &g_nouser4relay},
    {kReadAtCreate, kOs, "K1EL KEYER", KeyForm::Int, &g_k1elkeyer},
    {kReadAtCreate, kOs, "TCI SPOTTING", KeyForm::Int, &g_tcispotting},
    {kReadAtCreate, kOs, "CMD MICRO VERSION", KeyForm::Int, &g_cmdmicroversion},
    {kReadAtCreate, kOs, "HF AUTO", KeyForm::Int, &g_hfauto},
    {kReadAtCreate, kOs, "F6K MODEL", KeyForm::Int, &g_f6kmodel},
    {kReadAtCreate, kOs, "INTERNAL TUNER POWER", KeyForm::Int, &g_internaltunerpower},
    {kReadAtCreate, kOs, "CW RISE FALL", KeyForm::Int, &g_cwrisefall},
    {kReadAtCreate, kOs, "REMEMBER BAND POWER", KeyForm::Int, &g_rememberband},
    {kReadAtCreate, kOs, "DIRECT ENTRY ALLOWED", KeyForm::Int, &g_directentryallowed},
    {kReadAtCreate, kOs, "INTERNAL TUNER", KeyForm::Int, &g_internaltuner},
    {kReadAtCreate, kOs, "TUNER ANTENNA", KeyForm::Int, &g_tunerant},
    {kReadAtCreate, kOs, "FLEX RECEIVE ANTENNA", KeyForm::Int, &g_rxant},
    {kReadAtCreate, kOs, "SWEEP INTEGRATE", KeyForm::Int, &g_sweepintegrate},
    {kReadAtCreate, kOs, "SWEEP DYNAMIC", KeyForm::Int, &g_sweepdynamic},
    {kReadAtCreate, kOs, "WAVE SENSOR", KeyForm::Int, &g_wavesensor},
    {kReadAtCreate, kOs, "ROTOR POLL", KeyForm::Int, &g_rotorpoll},
    {kReadAtCreate, kOs, "AUTO LOGON", KeyForm::Int, &g_autologon},
    {kReadAtCreate, kOs, "SOCK TIMEOUT", KeyForm::Int, &g_socktimeout},
    {kReadAtCreate, kOs, "ROTOR LOW LIMIT", KeyForm::Int, &g_rotorlowlimit},
    {kReadAtCreate, kOs, "ROTOR HIGH LIMIT", KeyForm::Int, &g_rotorhighlimit},
    {kReadAtCreate, kOs, "YAESU BREAK IN", KeyForm::Int, &g_yaesubreakin},
    {kReadAtCreate, kOs, "SHOW SM", KeyForm::Int, &g_showsm},
    {kReadAtCreate, kOs, "60 METER LOCUT", KeyForm::Int, &g_60meterlocut},
    {kReadAtCreate, kOs, "60 METER FILTER", KeyForm::Int, &g_60meterfilter},
    {kReadAtCreate, kOs, "GRIFFIN POWERMATE", KeyForm::Int, &g_griffinpowermate},
    {kReadAtCreate, kOs, "SELECTION", KeyForm::Int, &g_selection},
    {kReadAfterModel, kOs, "OLD SPEECH", KeyForm::Int, &g_oldspeech},
    {kReadAfterModel, kOs, "TS 480 ANI INPUT", KeyForm::Int, &g_ts480aniinput},
    {kReadAfterModel, kOs, "CALL WINDOW", KeyForm::Int, &g_callwindow},
    {kReadAfterModel, kOs, "Touch Screen", KeyForm::Int, &g_touchscreen},
    {kReadAfterModel, kOs, "PGXL AUTO TEMP", KeyForm::Int, &g_pgxlautotemp},
    {kReadAfterModel, kOs, "USING PGXL AMP", KeyForm::Int, &g_usingpgxlamp},
    {kReadAfterModel, kOs, "MEMTUNE ONLY", KeyForm::Int, &g_memtuneonly},
    {kReadAfterModel, kOs, "PCCW", KeyForm::Int, &g_pccw},
    {kReadAfterModel, kOs, "FREQ ONLY", KeyForm::Int, &g_freqonly},
    {kReadAfterModel, kOs, "EXTENDED SETTLE", KeyForm::Int, &g_extendedsettle},
    {kReadAfterModel, kOs, "ACOM USE VFOB", KeyForm::Int, &g_acomusevfob},
    {kReadAfterModel, kOs, "DENKOVI USE VFOB", KeyForm::Int, &g_denkoviusevfob},
    {kReadAfterModel, kOs, "AUTO SWAP AB ASN", KeyForm::Int, &g_autoswapabasn},
    {kReadAfterModel, kOs, "IGNORE SPLIT", KeyForm::Int, &g_ignoresplit},
    {kReadAfterModel, kOs, "EARLY TS590", KeyForm::Int, &g_earlyts590},
    {kReadAfterModel, kOs, "RX330B", KeyForm::Int, &g_rx330b},
    {kReadAfterModel, kOs, "AMP THP", KeyForm::Int, &g_ampthp},
    {kReadAfterModel, kOs, "VORBUND TUNER THP", KeyForm::Int, &g_vorbundtunerthp},
    {kReadAfterModel, kOs, "OTRSP THP", KeyForm::Int, &g_otrspthp},
    {kReadAfterModel, kOs, "SPECIAL WEIGHT", KeyForm::Int, &g_specialweight},
    {kReadAfterModel, kOs, "HIRES", KeyForm::Int, &g_hires},
    {kReadAfterModel, kOs, "MAIN TUNING KNOB", KeyForm::Int, &g_tuningknob},
    {kReadAfterModel, kOs, "AUTO TUNE", KeyForm::Int, &g_autotune},
    {kReadAfterModel, kOs, "MD6 TUNE", KeyForm::Int, &g_md6tune},
    {kReadAfterModel, kOs, "RESUME", KeyForm::Int, &g_resume},
    {kReadAfterModel, kOs, "STEPPIR", KeyForm::Int, &g_steppir},
    {kReadAfterModel, kOs, "STEPPIR KENWOOD", KeyForm::Int, &g_steppirkenwood},
    {kReadAfterModel, kOs, "AMP TUNE RESTORE POWER", KeyForm::Int, &g_amptunerestorepower},
    {kReadAfterModel, kOs, "SKIP O7 POLL", KeyForm::Int, &g_skipo7poll},
    {kReadAfterModel, kOs, "O7 ETHERNET POLL", KeyForm::Int, &g_o7ethernetpoll},
    {kReadAfterModel, kOs, "PERSEUS PAN", KeyForm::Int, &g_perseuspan},
    {kReadAfterModel, kOs, "THP POLL", KeyForm::Int, &g_thppoll},
    {kReadAfterModel, kOs, "HDSDR IF", KeyForm::Int, &g_hdsdrif},
    {kReadAfterModel, kOs, "SO2R EXPERT SPLIT", KeyForm::Int, &g_so2rexpertsplit},
    {kReadAfterModel, kOs, "N1MM RADIO", KeyForm::Int, &g_n1mmradio},
    {kReadAfterModel, kOs, "AMPTUNE DISABLE KEYING LOOP", KeyForm::Int, &g_amptunedisablekeyingloop},
    {kReadAfterModel, kOs, "RTTY FSK", KeyForm::Int, &g_rttyfsk},
    {kReadAfterModel, kOs, "KACHINA FAST AGC", KeyForm::Int, &g_kachinafastagc},
    {kReadAfterModel, kOs, "KACHINA MED AGC", KeyForm::Int, &g_kachinamedagc},
    {kReadAfterModel, kOs, "KACHINA SLOW AGC", KeyForm::Int, &g_kachinaslowagc},
    {kReadAfterModel, kOs, "AMP DRIVE FACTOR", KeyForm::Int, &g_ampdrivefactor},
    {kReadAfterModel, kOs, "YAESU 101D RX A3", KeyForm::Int, &g_yaesu101drxa3},
    {kReadAfterModel, kOs, "HERMES MASTER VOLUME", KeyForm::Int, &g_hermesmastervolume},
    {kReadAfterModel, kOs, "RF GAIN VFOB", KeyForm::Int, &g_rfgainb},
    {kReadAfterModel, kOs, "VOX STATE", KeyForm::Int, &g_voxstate},
    {kReadAfterModel, kOs, "FAST TUNING MULT", KeyForm::Int, &g_fastmult},
    {kReadAfterModel, kOs, "PEAK COUNT", KeyForm::Int, &g_peakcount},
    {kReadAfterSettingsWindow, kOs, "RIT DELAY", KeyForm::Int, &g_ritdelay},
    {kReadAfterSettingsWindow, kOs, "GROUND ANTS", KeyForm::Int, &g_groundants},
    {kReadAfterSettingsWindow, kOs, "MAX PAN WIDTH", KeyForm::Int, &g_maxpanwidth},
    {kReadAfterSettingsWindow, kOs, "MODE OLD WAY", KeyForm::Int, &g_modeoldway},
    {kReadAfterSettingsWindow, kOs, "POD RIT DIVISOR", KeyForm::Int, &g_podritdivisor},
    {kReadAfterSettingsWindow, kOs, "N1MM PORT", KeyForm::Int, &g_n1mmport},
    {kReadAfterSettingsWindow, kOs, "SOCKHUB RECEIVE PORT", KeyForm::Int, &g_sockhubreceiveport},
    {kReadAfterSettingsWindow, kOs, "SOCKHUB SEND PORT", KeyForm::Int, &g_sockhubsendport},
    {kReadAfterSettingsWindow, kOs, "FLEX UPDATE BAND", KeyForm::Int, &g_flexupdateband},
    {kReadAfterSettingsWindow, kOs, "MOUSE WHEEL", KeyForm::Int, &g_mousewheel},
    {kReadAfterSettingsWindow, kOs, "K1EL SERIAL REMOTE", KeyForm::Int, &g_k1elserialremote},
    {kReadAfterSettingsWindow, kOs, "K1EL F1", KeyForm::Int, &g_k1elf[0]},
    {kReadAfterSettingsWindow, kOs, "K1EL F2", KeyForm::Int, &g_k1elf[1]},
    {kReadAfterSettingsWindow, kOs, "K1EL F3", KeyForm::Int, &g_k1elf[2]},
    {kReadAfterSettingsWindow, kOs, "K1EL F4", KeyForm::Int, &g_k1elf[3]},
    {kReadAfterSettingsWindow, kOs, "K1EL SWITCHPOINT", KeyForm::Int, &g_k1elswitchpoint},
    {kReadAfterSettingsWindow, kOs, "K2 DSP SELECTED", KeyForm::Int, &g_k2dspselected},
    {kReadAfterSettingsWindow, kOs, "K2 DSP FILTER", KeyForm::Int, &g_k2dspfilter},
    {kReadAfterSettingsWindow, kOs, "K2 DSP ANOTCH", KeyForm::Int, &g_k2dspanotch},
    {kReadAfterSettingsWindow, kOs, "K2 DSP NR SELECTED", KeyForm::Int, &g_k2dspnrselected},
    {kReadAfterSettingsWindow, kOs, "K2 DSP NR", KeyForm::Int, &g_k2dspnr},
    {kReadCwPositions, kOs, "CWLEFT", KeyForm::Int, &g_cwleft},
    {kReadCwPositions, kOs, "CWTOP", KeyForm::Int, &g_cwtop},
    {kReadCwPositions, kOs, "CWLEFT POPOUT", KeyForm::Int, &g_cwleftpopout},
    {kReadCwPositions, kOs, "CWTOP POPOUT", KeyForm::Int, &g_cwtoppopout},
    {kReadVisibility, kOs, "SSB VISIBLE", KeyForm::Int, &g_ssbvisible},
    {kReadVisibility, kOs, "WAVE VISIBLE", KeyForm::Int, &g_wavevisible},
    {kReadVisibility, kOs, "AMP VISIBLE", KeyForm::Int, &g_ampvisible},
    {kReadAfterModel, kOs, "TCP RADIO IP", KeyForm::Text, &g_tcpradioip},
    {kReadAfterModel, kOs, "WRTC PARTNER VEXA IP", KeyForm::Text, &g_wrtcpartnervexaip},
    {kReadAfterModel, kOs, "THETIS RADIO IP", KeyForm::Text, &g_thetisradioip},
    {kReadAfterModel, kOs, "F6K RADIO IP", KeyForm::Text, &g_f6kradioip},
    {kReadAfterModel, kOs, "PGXL RADIO IP", KeyForm::Text, &g_pgxlradioip},
    {kReadAfterModel, kOs, "F6K RADIO SERIAL", KeyForm::Text, &g_f6kradioserial},
    {kReadAfterModel, kOs, "B26 IP", KeyForm::Text, &g_b26ip},
    {kReadAfterModel, kOs, "MULTI PASSWORD", KeyForm::Text, &g_multipassword},
    {kReadAfterModel, kOs, "TCP PORT", KeyForm::Long, &g_tcpport},
    {kReadAfterModel, kOs, "K4 PORT", KeyForm::Long, &g_k4port},
    {kReadAfterModel, kOs, "THETIS PORT", KeyForm::Long, &g_thetisport},
    {kReadAfterModel, kOs, "TCI PORT", KeyForm::Long, &g_tciport},
    {kReadAfterModel, kOs, "KPA1500 PORT", KeyForm::Long, &g_kpa1500port},
    {kReadAfterModel, kOs, "MY WRTC PORT", KeyForm::Long, &g_mywrtcport},
    {kReadAfterModel, kOs, "PARTNER WRTC PORT", KeyForm::Long, &g_partnerwrtcport},
    {kReadAfterModel, kOs, "B26 PORT", KeyForm::Long, &g_b26port},
    {kReadAfterModel, kOs, "B26 S MODEL", KeyForm::Long, &g_b26smodel},
    {kReadAfterModel, kOs, "KPA1500", KeyForm::Long, &g_kpa1500},
};

// Stores a colour by its name, so RGB(255, 0, 0) goes into the file as "RED". The lookup also
// moves g_colorindex to the number of the colour found, so after a save that variable no longer
// holds what an earlier caller of ColorName left there.
void WriteColor(const char* key, COLORREF color, const std::string& path) {
    // A colour without a name is not written: the file keeps its text.
    if (const char* name = ColorName(color)) WriteIniValue(kRadioWindow, key, name, path);
}
}  // namespace

// Writes the table rows first and then, step by step, the values the table does not hold. Each
// block repeats the test of its step's bit in g_creationread, because the test inside the loop
// covers the rows alone. With no bit set nothing is written to the file. A value added to a block
// below must be read in the step that block tests.
void SaveCreationSettings(const std::string& path) {
    // Turns a negative poll value into 0, so -3 is stored as 0. It has to stand before the loop,
    // since the "ROTOR POLL" row reads the variable through its pointer. It changes the live
    // variable too, even when that row is then skipped.
    if (g_rotorpoll < 1) g_rotorpoll = 0;
    for (const CreationRow& row : kRows) {
        // Steps count one by one. If only the kReadConstructor and kReadAtCreate bits are set,
        // "WRTC" and "SHOW SM" are written while "OLD SPEECH" keeps its text in the file.
        if (!(g_creationread & row.step)) continue;
        // The key object is built just to give FormatKey the form and the variable. Its default
        // text is left empty because nothing is read through it here.
        SettingKey key = PlainKey(row.section, row.key, "", row.form, row.var);
        WriteIniValue(row.section, row.key, FormatKey(key), path);
    }
    // The two file names are strings and go out as they are. The licence entries live in arrays of
    // four and are written in a loop.
    if (g_creationread & kReadAtCreate) {
        WriteIniValue(kOs, "SMETER FILE", g_smeterfile, path);
        WriteIniValue(kOs, "CW FILE NAME", g_cwfilename, path);
        // The first key carries no number and the second carries 2, so the keys are listed rather
        // than built from the index: element 0 belongs to "FOREIGN LICENSE NAME" and element 1 to
        // "FOREIGN LICENSE NAME 2".
        const char* nameKeys[4] = {"FOREIGN LICENSE NAME", "FOREIGN LICENSE NAME 2", "FOREIGN LICENSE NAME 3",
                                   "FOREIGN LICENSE NAME 4"};
        // Must keep the order of nameKeys, since one index picks the name and the power of the
        // same licence.
        const char* powerKeys[4] = {"FOREIGN LICENSE POWER", "FOREIGN LICENSE POWER 2",
                                    "FOREIGN LICENSE POWER 3", "FOREIGN LICENSE POWER 4"};
        for (int i = 0; i < 4; ++i) {
            WriteIniValue(kOs, nameKeys[i], g_foreignlicensename[i], path);
            WriteIniValue(kOs, powerKeys[i], strprintf("%d", g_foreignlicensepower[i]), path);
        }
    }
    // The same step also has rows in the table; here are the values that need their own format or
    // depend on the radio.
    if (g_creationread & kReadAfterModel) {
        // Written with six decimals, so a limit of 14 is stored as 14.000000 and digits past the
        // sixth are lost.
        WriteIniValue(kOs, "STEPPIR LOW LIMIT", strprintf("%f", g_steppirlowlimit), path);
        WriteIniValue(kOs, "STEPPIR HIGH LIMIT", strprintf("%f", g_steppirhighlimit), path);
        // The filter keys are written only while one of these two conditions holds at the time of
        // the save. Otherwise the file keeps the K2 filter values it already has, and the arrays
        // in memory are not stored.
        if (g_k2 != 0 || g_rx2type == 4) {
            // The arrays count from 0 and the keys from 1: g_k2cwfl[0] goes to "K2 CW FL1" and
            // g_k2cwfl[3] to "K2 CW FL4". The three modes share the index, so each array needs
            // four elements.
            for (int i = 0; i < 4; ++i) {
                WriteIniValue(kOs, strprintf("K2 CW FL%d", i + 1), strprintf("%d", g_k2cwfl[i]), path);
                WriteIniValue(kOs, strprintf("K2 SSB FL%d", i + 1), strprintf("%d", g_k2ssbfl[i]), path);
                WriteIniValue(kOs, strprintf("K2 RTTY FL%d", i + 1), strprintf("%d", g_k2rttyfl[i]), path);
            }
        }
    }
    // The SockHub address is written here, while its two ports are rows of the table under the
    // same step. All of them depend on the same bit, so address and ports are saved together or
    // not at all.
    if (g_creationread & kReadAfterSettingsWindow) {
        WriteIniValue(kOs, "STATION SORT", strprintf("%d", g_stationsort), path);
        WriteIniValue(kOs, "DWELL2", strprintf("%d", g_dwell2), path);
        WriteIniValue(kOs, "SWEEP DELAY", strprintf("%d", g_sweepdelay), path);
        WriteIniValue(kOs, "SOCKHUB IP", g_sockhubip, path);
    }
    // No row of the table uses kReadWindow, so this block alone decides whether the "RADIO WINDOW"
    // keys are saved. A new key of that section belongs in one of the two lists below: the first
    // for a colour stored by name, the second for a plain number.
    if (g_creationread & kReadWindow) {
        const struct {
            const char* key;
            // Points at the live variable, which must be a COLORREF; a colour kept as separate
            // red, green and blue parts does not fit this list.
            COLORREF* color;
        } colors[] = {
            {"BUTTON TEXT COLOR", &g_buttontextcolor},
            {"CW TEXT COLOR", &g_cwtextcolor},
            {"VFOA TEXT COLOR", &g_vfoatextcolor},
            {"CW BACKGROUND COLOR", &g_cwbackgroundcolor},
            {"VK BACKGROUND COLOR", &g_vkbackgroundcolor},
            {"SETTINGS BACKGROUND COLOR", &g_settings_bkgnd},
            {"RADIO BACKGROUND COLOR", &g_radiobkgnd},
            {"SPMEM BACKGROUND COLOR", &g_spmembackgroundcolor},
            {"UTC TIME COLOR", &g_utctimecolor},
            {"CENTER BACK COLOR", &g_centerbackcolor},
            {"LEFT RIGHT BACK COLOR", &g_leftrightbackcolor},
            {"LOC TIME COLOR", &g_loctimecolor},
            {"CALL COLOR", &g_callcolor},
            {"BUTTON SELECTED TEXT COLOR", &g_buttonselectedtextcolor},
            {"SPECIAL BUTTON SELECTED TEXT COLOR", &g_specialbuttonselectedtextcolor},
        };
        // Names are looked up against the user colours in memory, and the next list stores those
        // same values, so the two agree in the file. If COLOR1 is 0, 0, 128 and the button text
        // has that colour, the file gets "COLOR1" for the text and 128 for "COLOR1 BLUE". Changing
        // a user colour between the two loops would make the stored name stand for another colour
        // at the next load.
        for (const auto& c : colors) WriteColor(c.key, *c.color, path);
        // The user colours are stored as numbers, part by part, because the names COLOR1 and
        // COLOR2 have no meaning without them. The two sizes are not colours but share the section
        // and the whole-number form. The values are copied when the list is built, so a change
        // made after that would not reach the file.
        const struct {
            const char* key;
            int value;
        } users[] = {{"COLOR1 RED", g_color1red},     {"COLOR1 GREEN", g_color1green},
                     {"COLOR1 BLUE", g_color1blue},   {"COLOR2 RED", g_color2red},
                     {"COLOR2 GREEN", g_color2green}, {"COLOR2 BLUE", g_color2blue},
                     {"CALL SIZE", g_callsize},       {"DFB SIZE", g_dfbsize}};
        // These are written without a name lookup, so unlike the colours above, none of them is
        // left out for lack of a name.
        for (const auto& u : users) WriteIniValue(kRadioWindow, u.key, strprintf("%d", u.value), path);
    }
}
