// Settings save: the exit save, SaveOper -> SaveOper2 -> SaveOper3, all inside one profile batch so that the
// few hundred keys cost one atomic replacement of the settings file. Every key goes through WriteIniValue,
// which skips a value unchanged since start. The keys are written in the stages' fixed order with their own
// conditions; values that live in windows (the front panel's offsets and presets, the placements, the
// settings window's lists) are read from the windows now, so a change made during the run is kept.

#include "core/settings/settings_save.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "core/color_names.h"
#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/file_io.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/widgets.h"

namespace {
// These section names are text in the settings file itself, shared by both writer types below.
// Changing one would send its keys to a new section and leave the stored ones behind under the old
// name.
const char* const kOs = "OPERATING STATUS";
const char* const kIf = "INTERFACE";
const char* const kPref = "PREFERENCE";
const char* const kRw = "RADIO WINDOW";

// One WriteIniValue per key, in the forms of the settings file.
class KeyWriter {
  public:
    // The path is fixed once per writer, so one writer cannot spread its keys over two files.
    // SaveOper passes the same path here as to its batch, which keeps these keys within the single
    // replacement of the file.
    explicit KeyWriter(std::string path) : m_path(std::move(path)) {}
    // The one exit to the settings file for this class: the other methods only turn a value into
    // text and end here. The comparison with the value at start is therefore made on text, so
    // changing a format would make unchanged values look changed and rewrite them.
    void Text(const char* section, const std::string& key, const std::string& value) const {
        WriteIniValue(section, key, value, m_path);
    }
    // Takes the integral types, bool and char included, and widens them to long long so that one
    // format serves them all. A bool that is true becomes "1", and a char 'A' becomes "65", which
    // is why a setting kept as a letter goes through Char instead. A floating-point argument does
    // not compile, so a fraction cannot be dropped unnoticed.
    template <class T>
    void Int(const char* section, const std::string& key, T value) const {
        static_assert(std::is_integral_v<T>);
        Text(section, key, strprintf("%lld", static_cast<long long>(value)));
    }
    // Six decimals and no padding: 28 is written as "28.000000" and 0.5 as "0.500000".
    void Real(const char* section, const std::string& key, double v) const { Fmt(section, key, "%f", v); }
    // Pads to nine characters with six decimals, so a value below 10 gets a leading zero: 7.1
    // becomes "07.100000" and 14.1 becomes "14.100000". A value of 100 or more simply grows
    // longer, as 144.2 does to "144.200000".
    void Freq(const char* section, const std::string& key, double v) const { Fmt(section, key, "%09.6f", v); }
    // Three decimals, so 3.75 becomes "3.750". The width of 2 never adds blanks, because even the
    // shortest result, such as "0.000", is already longer.
    void BandLine(const char* section, const std::string& key, double v) const {
        Fmt(section, key, "%2.3f", v);
    }
    void AntRange(const char* section, const std::string& key, double v) const {
        Fmt(section, key, "%3.3f", v);
    }
    void Step(const char* section, const std::string& key, double v) const { Fmt(section, key, "%06.0f", v); }
    void Scale(const char* section, const std::string& key, float v) const {
        Fmt(section, key, "%01.2f", static_cast<double>(v));
    }
    // Stores the character itself, for settings such as the AGC mode that the program keeps as a
    // letter. Passing the same variable to Int would store its character code.
    void Char(const char* section, const std::string& key, char c) const {
        Text(section, key, std::string(1, c));
    }
    void Flag(const char* section, const std::string& key, bool on) const {
        Text(section, key, on ? "TRUE" : "FALSE");
    }
    void Port(const char* section, const std::string& key, bool inUse, const std::string& name) const {
        Text(section, key, inUse && !name.empty() ? name : "NONE");
    }
    void Color(const std::string& key, COLORREF color) const {
        // A colour without a name is not written: the file keeps its text.
        if (const char* name = ColorName(color)) Text(kRw, key, name);
    }
    const std::string& path() const { return m_path; }

  private:
    // The format is a run-time argument here and must consume exactly one double; a %d or a second
    // conversion would read an argument that was never passed.
    void Fmt(const char* section, const std::string& key, const char* format, double v) const {
        Text(section, key, strprintf(format, v));
    }
    std::string m_path;
};

// Null while there is no front panel. The functions below fetch it once and choose between the
// panel's value and the loaded variable at each key, so a save without a panel still writes every
// one of those keys.
CSwlPanel* Panel() { return g_swlpanel; }

// A settings-window check box or list as it stands now, or the loaded value while the window shows none.
int ExitState(CTransOps::ExitControl control, int loaded) {
    // A missing window and a control that the window cannot answer for both end up as a negative
    // state, and both give the loaded value. The test must be for negative and not for zero, since
    // 0 is a genuine answer: a box loaded as 1 and now cleared has to be saved as 0.
    const int state = g_transops ? g_transops->GetExitState(control) : -1;
    return state < 0 ? loaded : state;
}
// The window is asked only when it exists. The text in value may be used only after a true result,
// so callers keep a fallback of their own for false.
bool ExitText(int text, std::string& value) { return g_transops && g_transops->GetExitText(text, value); }

// Text taken from the sweep window is cut to its first 15 characters, while a shorter text passes
// unchanged. When the window gives no text the loaded one is returned as it stands.
std::string SweepText(const std::string& loaded) {
    std::string text;
    if (!g_sweeppanel.GetFrequencyText(text)) return loaded;
    return text.substr(0, 15);
}
// Position 0 is a real selection, so only a negative answer falls back to the loaded position.
int SweepList(CSweepPanel::SweepList list, int loaded) {
    const int sel = g_sweeppanel.GetListSelection(list);
    return sel < 0 ? loaded : sel;
}

// The file holds the mode as a word, not as a number. 2 gives FSK and 1 gives USB; 0 and every
// value outside the known ones give LSB, so the key never receives an unknown word.
const char* RttyModeName(int mode) { return mode == 2 ? "FSK" : mode == 1 ? "USB" : "LSB"; }

// "DENKOVI": the number, then the letter of the variant the load took from the text's second character.
std::string DenkoviText() {
    // The letters are added independently, M before B. An index of 2 is written as "2" with
    // neither flag set, "2M" with the first and "2B" with the second.
    std::string text = strprintf("%d", g_denkovi_index);
    if (g_denkovi_multi) text += 'M';
    if (g_denkovi_bits) text += 'B';
    return text;
}

// First part of stage one. Besides writing, it brings several variables up to date from the
// settings window or limits their range, so they hold the saved value for whatever runs after it.
// Where the front panel owns a value the panel is asked first, because the loaded variable may be
// older than what the operator set.
void SaveStageOneOptions(const KeyWriter& w) {
    CSwlPanel* panel = Panel();
    w.Int(kOs, "K2 SETTING", g_k2);
    w.Int(kOs, "OLD YAESU", g_yaesu);
    // One key carries two variables. While one of them is 0, the OR is simply the other: 0 | 2 is
    // written as 2.
    w.Int(kOs, "OMNI SETTING", g_omni7 | g_omni7fp);
    // The RX400 model code takes precedence and is stored as 2. For any other model the key is the
    // OR of the two flags, so it is nonzero when either is set.
    w.Int(kOs, "LAST RX340", g_rx340 == rx340::kRx400 ? 2 : (g_rx340only | rx331dir));

    w.Int(kOs, "VOLUME LOCK", g_volumelock);
    w.Int(kOs, "SPACE TIMER", g_spacetimer);
    w.Int(kOs, "VOLUME DIFF", g_volumediff);
    w.Int(kOs, "ATTN", panel ? panel->Attn() : g_attnsetting);
    w.Int(kOs, "PREAMP", m_PreAmpState);
    w.Int(kOs, "STATION SORT", g_stationsort);
    w.Int(kOs, "AUTO TUNE", g_autotune);
    w.Int(kOs, "SSB LOW CUT", g_ssblowcut);
    w.Int(kOs, "DWELL2", g_dwell2);
    w.Int(kOs, "MD6 TUNE", g_md6tune);
    w.Int(kOs, "RESUME", g_resume);
    w.Int(kOs, "SWEEP DELAY", g_sweepdelay);
    w.Int(kOs, "RIT DELAY", g_ritdelay);
    w.Int(kOs, "K1EL KEYER", g_k1elkeyer);
    w.Int(kOs, "STEPPIR", g_steppir);
    w.Int(kOs, "STEPPIR KENWOOD", g_steppirkenwood);
    w.Int(kOs, "GROUND ANTS", g_groundants);
    w.Int(kOs, "MAX PAN WIDTH", g_maxpanwidth);
    w.Int(kOs, "MODE OLD WAY", g_modeoldway);
    w.Int(kOs, "M2 ROTOR", g_m2rotor);
    // Negative values are brought to 0 in the variable as well as in the file: -5 is saved as 0,
    // while 1 and above stay as they are.
    if (g_rotorpoll < 1) g_rotorpoll = 0;
    w.Int(kOs, "ROTOR POLL", g_rotorpoll);

    w.Int(kOs, "RECEIVE ONLY", g_receiveonly);
    w.Int(kOs, "MULTI CLIENT", g_multiclient);
    w.Int(kOs, "AUTO LOGON", g_autologon);
    w.Int(kOs, "SOCK TIMEOUT", g_socktimeout);
    w.Int(kOs, "ROTOR LOW LIMIT", g_rotorlowlimit);
    w.Int(kOs, "ROTOR HIGH LIMIT", g_rotorhighlimit);
    w.Int(kOs, "AMP TUNE RESTORE POWER", g_amptunerestorepower);
    w.Int(kOs, "POD RIT DIVISOR", g_podritdivisor);
    w.Int(kOs, "SKIP O7 POLL", g_skipo7poll);
    w.Int(kOs, "O7 ETHERNET POLL", g_o7ethernetpoll);
    w.Int(kOs, "CALL WINDOW", g_callwindow);
    w.Int(kOs, "PERSEUS PAN", g_perseuspan);
    w.Int(kOs, "THP POLL", g_thppoll);
    w.Int(kOs, "HDSDR IF", g_hdsdrif);
    w.Int(kOs, "SO2R EXPERT SPLIT", g_so2rexpertsplit);
    w.Int(kOs, "N1MM RADIO", g_n1mmradio);
    w.Int(kOs, "N1MM PORT", g_n1mmport);
    w.Int(kOs, "SOCKHUB SEND PORT", g_sockhubsendport);
    w.Text(kOs, "SOCKHUB IP", g_sockhubip);
    w.Int(kOs, "SOCKHUB RECEIVE PORT", g_sockhubreceiveport);
    w.Int(kOs, "FLEX UPDATE BAND", g_flexupdateband);
    w.Int(kOs, "MOUSE WHEEL", g_mousewheel);
    w.Int(kOs, "K1EL SERIAL REMOTE", g_k1elserialremote);

    // The K2 DSP state is the panel's (what the service dispatcher's codes 5, 4, 7, 9 and 11 answer).
    w.Int(kOs, "K2 DSP SELECTED", panel ? panel->DspOn() : g_k2dspselected);
    w.Int(kOs, "K2 DSP FILTER", panel ? panel->DspFilter() : g_k2dspfilter);
    w.Int(kOs, "K2 DSP ANOTCH", panel ? panel->DspAnotch() : g_k2dspanotch);
    w.Int(kOs, "K2 DSP NR SELECTED", panel ? panel->DspNr() : g_k2dspnrselected);
    w.Int(kOs, "K2 DSP NR", panel ? panel->DspNrLevel() : g_k2dspnr);
    w.Int(kOs, "AMPTUNE DISABLE KEYING LOOP", g_amptunedisablekeyingloop);
    w.Int(kOs, "RTTY FSK", g_rttyfsk);

    // The four list positions are read from the sweep window now, each with its own fallback, so a
    // list without a selection keeps its loaded position while the others are still updated.
    w.Int(kOs, "SWEEP RANGE", SweepList(CSweepPanel::kRangeList, g_sweeprange));
    w.Int(kOs, "SWEEP THRESH", SweepList(CSweepPanel::kThreshList, g_sweepthresh));
    w.Text(kOs, "SWEEP FREQ", SweepText(g_sweepfreq));
    w.Int(kOs, "SWEEP CENTER", SweepList(CSweepPanel::kCenterList, g_sweepcenter));
    w.Int(kOs, "SWEEP STYLE", SweepList(CSweepPanel::kStyleList, g_sweepstyle));
    w.Int(kOs, "SWEEP PULSE", g_sweeppulse);

    w.Int(kOs, "Ten-Tec File Interface", g_tentecfileinterface);
    w.Int(kOs, "Touch Screen", g_touchscreen);
    w.Int(kOs, "PGXL AUTO TEMP", g_pgxlautotemp);
    w.Int(kOs, "USING PGXL AMP", g_usingpgxlamp);
    w.Int(kOs, "KACHINA FAST AGC", g_kachinafastagc);
    w.Int(kOs, "KACHINA MED AGC", g_kachinamedagc);
    w.Int(kOs, "KACHINA SLOW AGC", g_kachinaslowagc);
    w.Int(kOs, "NO TUNE SAVE", g_notunesave);
    w.Int(kOs, "PC_UTC", g_pcutc);
    w.Int(kOs, "USING K3 IF", g_usingk3if);
    w.Int(kOs, "AMP TUNE OFFSET", g_amptuneoffset);
    // Reduces anything above 1 to 1 before writing, so 2 is saved as 1. Values of 1 and below pass
    // unchanged.
    if (g_poweronoff > 1) g_poweronoff = 1;
    w.Int(kOs, "POWER ONOFF", g_poweronoff);

    w.Int(kOs, "PBT_SCALE", g_pbtscale);
    w.Int(kOs, "RIT_SCALE", g_ritscale);
    w.Int(kOs, "USE LINE FOR SPEAKER", g_uselineforspeaker);
    w.Int(kOs, "BIG SWEEP", g_bigsweep);
    w.Int(kOs, "YAESU BREAK IN", g_yaesubreakin);
    w.Int(kOs, "SM RECORD", g_smrecord);
    w.Text(kOs, "SMETER FILE", g_smeterfile);
    w.Int(kOs, "LPPAN DIRECT", g_lppandirect);
    // The variable is assigned before it is written so that memory and file agree on the state of
    // the box. Writing the result of ExitState alone would leave the old value in the variable.
    // The NAP3 and K2 DSP boxes below follow the same pattern.
    g_trxpan = ExitState(CTransOps::kTrxPanCheck, g_trxpan);
    w.Int(kOs, "TRX PAN", g_trxpan);
    g_nap3 = ExitState(CTransOps::kNap3Check, g_nap3);
    w.Int(kOs, "NAP3", g_nap3);
    w.Int(kOs, "SHOW SM", g_showsm);
    w.Int(kOs, "FM CTS", g_fmcts);
    w.Int(kOs, "60 METERS CONSTANT", g_60metersconstant);
    w.Int(kOs, "60 METER FILTER", g_60meterfilter);
    w.Int(kOs, "60 METER LOCUT", g_60meterlocut);
    g_k2dsp = ExitState(CTransOps::kK2DspCheck, g_k2dsp);
    w.Int(kOs, "K2 DSP", g_k2dsp);

    w.Int(kOs, "GRIFFIN POWERMATE", g_griffinpowermate);
    w.Int(kOs, "HIGH SPEED TUNING FACTOR", g_highspeedtuningfactor);
    w.Int(kOs, "HIGH SPEED SENSITIVITY", g_highspeedsensitivity);
    w.Int(kOs, "MAX SWR", g_maxswr);
    w.Int(kOs, "MAX SWR POWER", g_maxswrpower);
    w.Int(kOs, "POD DESENSE", g_poddesense);
    w.Int(kOs, "POD THRESHOLD", g_podthreshold);
    w.Real(kOs, "S METER COMP", g_smetercomp);
    w.Text(kOs, "RX320 TRANSFER FILE", g_rx320transferfile);
    w.Text(kOs, "CW FILE NAME", g_cwfilename);
    w.Text(kOs, "TRANSFER FOLDER", g_transferfolder);
}

// Second part of stage one, the operator's texts. The keys count from 1 and the arrays from 0, so
// MEMORY1 comes from g_cwmemtext[0] and MEMORY5 from g_cwmemtext[4].
void SaveStageOneTexts(const KeyWriter& w) {
    for (int n = 1; n <= 5; ++n) {
        // The buffers keep the at-sign form afterwards, as the file does.
        BlanksToAt(g_cwmemtext[n - 1]);
        w.Text(kOs, strprintf("MEMORY%d", n), g_cwmemtext[n - 1]);
    }
    for (int n = 1; n <= 4; ++n) {
        std::string text;
        // The stored label changes only when the voice panel exists and answers for memory n; it
        // is then cut to 63 characters. In every other case the loaded label is written back
        // unchanged, so a run without the voice panel loses nothing.
        if (g_ssbpanel && g_ssbpanel->GetMemoryText(n, text)) g_vkmemtext[n - 1] = text.substr(0, 63);
        w.Text(kOs, strprintf("VKMEM%d", n), g_vkmemtext[n - 1]);
    }
    for (int n = 1; n <= 5; ++n) w.Text(kOs, strprintf("CW TAG%d", n), g_cwtags[n - 1]);
    w.Text(kOs, "RTTY LABEL", g_rttylabel);
    w.Text(kOs, "RTTY LABEL2", g_rttylabel2);
    w.Text(kOs, "RTTY MODE", RttyModeName(g_rttymode));
    w.Text(kOs, "RTTY MODE2", RttyModeName(g_rttymode2));
}

// Last and longest part of stage one. It runs after SaveOper has settled the swapped radio and the
// two power values, and it writes several of those variables, so that preparation cannot be moved
// behind it.
void SaveStageOneTail(const KeyWriter& w) {
    CSwlPanel* panel = Panel();
    w.Int(kOs, "RTTY OFFSET", g_rttyoffset);
    w.Int(kOs, "RTTY OFFSET2", g_rttyoffset2);
    w.Int(kOs, "MUTE SPEAKER ONLY", g_mutespeakeronly);
    w.Int(kOs, "CWID", g_cwid);
    w.Int(kOs, "USE AMP TUNE POWER", g_useamptunepower);
    w.Int(kOs, "MANUAL MIKE ACC INP", g_manualmikeaccinp);
    w.Int(kOs, "RED FREQ ON XMIT", g_redfreqonxmit);
    w.Int(kOs, "SMETER ONLY DISPLAY", g_smeteronlydisplay);
    w.Int(kOs, "SAVE FMCTS", g_savefmcts);
    w.Int(kOs, "SSB LOW CUT FLEX", g_ssblowcutflex);
    w.Int(kOs, "SSB HIGH CUT FLEX", g_ssbhighcutflex);
    w.Int(kOs, "ALLOW TXBW OVERRIDE", g_allowtxbwoverride);
    w.Int(kOs, "ACCINP", g_accinp);
    w.Int(kOs, "VARIABLE FREQUENCY SCALE", g_varscale);
    w.Int(kOs, "Left-Right Tuning Knob", g_leftrighttuningknob);
    w.Int(kOs, "REMOTE POD PTT TOGGLE", g_remotepodptttoggle);
    w.Int(kOs, "SPACE PTT", g_spaceptt);
    w.Int(kOs, "KW METER", g_kwmetersetting);
    w.Int(kOs, "REMOVE EXTRA DECIMAL", g_removeextradecimal);
    w.Int(kOs, "ZELTO", g_pacedcat);
    w.Int(kOs, "EVENT", g_event);
    w.Int(kOs, "LOGS", g_logs);
    w.Int(kOs, "KWRTS", g_kwrts);

    // Collects six separate variables in key order so that one loop can write them. STEP1 takes
    // steps[0] and STEP6 takes steps[5]; reordering this list would silently exchange the
    // operator's step sizes.
    const int steps[6] = {g_step1, g_step2, g_step3, g_step4, g_step5, g_step6};
    for (int n = 1; n <= 6; ++n) w.Int(kOs, strprintf("STEP%d", n), steps[n - 1]);
    w.Int(kOs, "AMSTEP", g_amstep);
    w.Int(kOs, "SAMSTEP", g_samstep);
    w.Int(kOs, "SSBSTEP", g_ssbstep);
    w.Int(kOs, "CWSTEP", g_cwstep);
    w.Int(kOs, "FMSTEP", g_fmstep);
    w.Int(kOs, "RTTYSTEP", g_rttystep);
    w.Int(kOs, "MWSTEP", g_mwstep);

    w.Int(kOs, "CW FILTER POSITION", g_cwfilterposition);
    w.Int(kOs, "AMP TUNE FILTER POSITION", g_amptunefilterposition);
    w.Int(kOs, "Omni VII DIRECT", g_omniviidirect);
    w.Int(kOs, "QUIET SCREEN", g_quietscreen);
    w.Int(kOs, "KW CWR", g_kwcwr);
    w.Int(kOs, "XK2000 7E1", g_xk20007e1);
    w.Int(kOs, "XK2000 POLL TIME", g_xk2000polltime);
    // One variable is stored under a key that depends on the model, so the KX3, the KX2 and the
    // remaining radios of the group each keep an entry of their own in the file. For a radio
    // outside the group none of the three keys is touched.
    if (IsK3Group())
        w.Int(kOs, g_kx == kx::kKx3 ? "KX3 100" : g_kx == kx::kKx2 ? "KX2 100" : "K3 100", g_k3100);

    w.Int(kOs, "M2 ROTOR BAUD", g_m2rotorbaud);
    w.Int(kOs, "SPECIAL WEIGHT", g_specialweight);
    w.Int(kOs, "TALVANE", g_talvane);
    w.Int(kOs, "NEWJUP", g_newjup);
    w.Int(kOs, "ADRK3ON PORT", g_adrk3on);
    w.Int(kOs, "SCREEN TIMEOUT", g_screentimeout);
    w.Int(kOs, "KENWOOD CW BASE", g_kenwoodcwbase);
    w.Int(kOs, "DIAG TEST", g_diagtest);
    w.Int(kOs, "USE AMP LIMIT", g_useamplimit);
    w.Int(kOs, "AM FILTER POSITION", g_amfilterposition);
    w.Int(kOs, "RTTY FILTER POSITION", g_rttyfilterposition);
    w.Int(kOs, "RTTY2 FILTER POSITION", g_rtty2filterposition);
    w.Int(kOs, "SSB FILTER POSITION", g_ssbfilterposition);
    w.Int(kOs, "SWEEP FORMAT", SweepList(CSweepPanel::kFormatList, g_sweepformat));
    w.Int(kOs, "SWEEP MAX HOLD", g_sweepmaxhold);
    w.Int(kOs, "TUNE TXLOOP OFF", g_tunetxloopoff);
    w.Int(kOs, "NO USER4 RELAY", g_nouser4relay);
    w.Int(kOs, "TUNE POWER", g_tunepower);
    w.Text(kOs, "CALLSIGN", g_callsign);
    // The address and port are written only while the radio is on Ethernet. With another
    // connection the file keeps the pair last used, ready for a return to Ethernet.
    if (g_omni7 == omni7::kEthernet) {
        w.Text(kOs, "RADIO IP", g_radioip);
        w.Int(kOs, "PORT", g_port);
    }
    w.Int(kOs, "SWITCH PORT", g_switchport);
    w.Int(kOs, "HF AUTO PORT", g_hfautoport);
    w.Text(kOs, "HF AUTO IP", g_hfautoip);
    w.Int(kOs, "RIT POD TOGGLE", g_ritpodtoggle);
    w.Int(kOs, "REMOTE SWITCH", g_remoteswitch);
    w.Int(kOs, "PASS CODE", g_passcode);
    w.Int(kOs, "NEXT TIME", g_nexttime);
    w.Int(kOs, "LONG START TIME", g_longstarttime);
    w.Int(kOs, "START TIME", g_starttime);
    w.Int(kOs, "LOGOFF TIME", g_logofftime);
    w.Int(kOs, "LONG ACCUM TIME", g_longaccumtime);

    w.BandLine(kOs, "160 meter line", g_160meterline);
    w.BandLine(kOs, "80 meter line", g_80meterline);
    w.BandLine(kOs, "40 meter line", g_40meterline);
    w.Int(kOs, "VEXA 30", g_vexa30);
    w.Int(kOs, "VEXA 40", g_vexa40);
    w.Int(kOs, "VEXA 75", g_vexa75);
    w.Int(kOs, "VEXA 80", g_vexa80);
    w.BandLine(kOs, "4041 meter line", g_4041meterline);
    w.BandLine(kOs, "20 meter line", g_20meterline);
    w.BandLine(kOs, "15 meter line", g_15meterline);
    w.BandLine(kOs, "10 meter line", g_10meterline);
    w.BandLine(kOs, "6 meter line", g_6meterline);
    w.BandLine(kOs, "6 meter SSB TOP", g_6meterssbtop);
    w.Int(kOs, "LOW AM POWER", g_lowampower);
    w.Int(kOs, "METER PREF", g_meterpref);
    w.Int(kOs, "SUPPRESS TRANSVERTER WARNINGS", g_suppresstransverterwarnings);

    // Usually the frequency in use, but 14.1 when SaveOper found the second receiver acting as the
    // main radio; the key then reads "14.100000".
    w.Freq(kOs, "VFO-A FREQUENCY", radio_freq);
    w.Freq(kOs, "FSCAN START", g_fscanstart);
    w.Int(kOs, "ROUNDOFF", g_roundoff);
    w.Int(kOs, "F6K AUTOPAN", g_f6kautopan);
    w.Int(kOs, "ZIN SCALE", g_zinscale);
    w.Int(kOs, "EMUL K1EL", g_emulk1el);
    w.Freq(kOs, "FSCAN STOP", g_fscanstop);
    // The increment and dwell are kept in Hz and ms; the older kHz and seconds keys are cleared.
    w.Int(kOs, "FSCAN INCR HZ", g_scanincrementhz);
    w.Text(kOs, "FSCAN INCR", "0");
    w.Int(kOs, "FSCAN DIRECTION", g_fscandirection);
    w.Int(kOs, "AFMATRIX", g_afmatrix);
    w.Int(kOs, "PTTMATRIX", g_pttmatrix);
    w.Int(kOs, "FSCAN DEAD", g_fscandead);
    w.Int(kOs, "FSCAN GAZE", g_fscangaze);
    w.Int(kOs, "FSCAN DWELL MSECS", g_scandwellms);
    w.Text(kOs, "FSCAN DWELL", "0");

    w.Int(kOs, "OMNI VII MEMORY TIMER", g_omniviimemorytimer);
    w.Int(kOs, "CWID POWER", g_cwidpower);
    w.Int(kOs, "RADIO ID", g_radioid);
    w.Int(kOs, "IF300", g_if300);
    w.Int(kOs, "IF500", g_if500);
    w.Int(kOs, "IFSELECT", g_ifselect);
    w.Int(kOs, "RXEQ", g_rxeq);
    w.Int(kOs, "F6K RXEQ BY MODE", g_f6krxeqbymode);
    w.Int(kOs, "K2 4 FILTERS", g_k2fourfilters);
    w.Int(kOs, "TXEQ", g_txeq);
    // A second copy of the same transmit equalizer value, kept under a separate key only while a
    // Kachina is in use. With another radio the Kachina entry stays as it was.
    if (g_kachina) w.Int(kOs, "KACH TXEQ", g_txeq);
    w.Int(kOs, "TVNPORT", g_tvnport);
    // This is an action on the hardware in the middle of the save, not a setting. It needs a
    // configured port and a main window, because the write is made through the window object.
    if (g_tvnport && g_mainwin) {
        // The parallel-port band output is cleared on the way out.
        g_mainwin->WriteBandOutputs(888, 0);
        g_mainwin->WriteBandOutputs(888, 0);
    }

    w.Freq(kOs, "VFO-B FREQUENCY", OPP_radio_freq);
    w.Int(kOs, "XIT FREQUENCY", panel ? panel->Xit() : g_xitfreq);
    w.Int(kOs, "RIT FREQUENCY", panel ? panel->Rit() : g_ritfreq);
    w.Int(kOs, "PBT FREQUENCY", panel ? panel->Pbt() : g_pbtfreqsetting);
    w.Int(kOs, "TWO METER POWER", g_twometerpower);
    w.Int(kOs, "SIX METER POWER", g_sixmeterpower);
    w.Real(kOs, "POWER FACTOR", g_powerfactor);
    w.Int(kOs, "SIX METER CRYSTAL CORRECTION", g_sixmetercrystalcorrection);
    // The IFs, from the band edge minus the IF that the variables hold (not from the offsets: an offset
    // forced to 0 for a radio without the 2 m transverter must not replace the operator's IF).
    w.Real(kOs, "SIX METER IF", 50.0 - g_sixmeterif);
    w.Real(kOs, "6M PERSEUS", g_6mperseus);
    w.Real(kOs, "2M PAN CORRECTION", g_2mpancorrection);
    w.Real(kOs, "432 PAN CORRECTION", g_432pancorrection);
    w.Int(kOs, "TWO METER CRYSTAL CORRECTION", g_twometercrystalcorrection);
    // The variable holds the band edge less the IF, so subtracting it from 144 gives back the IF
    // the operator entered: 116.0 in the variable is written as "28.000000". The six meter key
    // above does the same from 50.
    w.Real(kOs, "TWO METER IF", 144.0 - g_twometerif);
    w.Int(kOs, "TWO METER F6000 TXOUT", g_twometerf6000txout);
    w.Int(kOs, "F6K TXLOOP", g_f6ktxloop);
    w.Int(kOs, "F6K TXLOOPB", g_f6ktxloopb);
    w.Int(kOs, "TWO METER F6000 RXANT", g_twometerf6000rxant);

    // The transverter table is indexed from 1 like its keys, so TV1 is g_usertransverters[1] and
    // element 0 is not saved here. A loop starting at 0 would write TV0 keys and leave out TV5.
    for (int k = 1; k <= 5; ++k) {
        const UserTransverter& tv = g_usertransverters[k];
        if (!tv.enabled) {
            // A transverter not in use keeps its other keys as they are.
            w.Text(kOs, strprintf("TV%d LOWER LIMIT", k), "0");
            continue;
        }
        w.Int(kOs, strprintf("TV%d F6000 TXOUT", k), tv.f6000txout);
        w.Int(kOs, strprintf("TV%d F6000 RXANT", k), tv.f6000rxant);
        w.Real(kOs, strprintf("TV%d LOWER LIMIT", k), tv.lower);
        w.Real(kOs, strprintf("TV%d IF", k), tv.ifreq);
        w.Int(kOs, strprintf("TV%d CRYSTAL CORRECTION", k), tv.crystal);
        w.Real(kOs, strprintf("TV%d UPPER LIMIT", k), tv.upper);
        w.Real(kOs, strprintf("TV%d MARKER", k), tv.marker);
        w.Int(kOs, strprintf("TV%d POWER", k), tv.power);
        w.Text(kOs, strprintf("TV%d BUTTON", k), tv.label);
    }
    w.Int(kOs, "AM POWER", g_ampower);
    w.Int(kOs, "VOX CHANGE", g_voxchange);
    // The cast writes the byte as a signed number: the bit pattern 0xC8 is stored as -56, not 200.
    // Values from 0 to 127 look the same either way, but dropping the cast could change the stored
    // text for the upper half.
    w.Int(kIf, "RX340 ADDRESS", static_cast<signed char>(g_rx340address));
    w.Int(kIf, "XK2000 ADDRESS", g_xk2000address);

    w.Int(kOs, "LAST BUTTON", g_lastbutton);
    w.Int(kOs, "SQL SETTING", panel ? panel->SqlSetting() : g_sqlsetting);
    w.Int(kOs, "SQL STATUS", panel ? panel->SqlOn() : g_sqlstatus);
    w.Int(kOs, "PBT STATUS", panel ? panel->PbtOn() : pbtactive);
    // Unlike its neighbours this key has no loaded variable to fall back on: without a panel XIT
    // is saved as off. Its frequency, written further up, does keep the loaded value in that case.
    w.Int(kOs, "XIT STATUS", panel ? panel->XitOn() : 0);
    w.Int(kOs, "RIT STATUS", panel ? panel->RitOn() : g_ritstatus);
    w.Int(kOs, "AUX T HANG", g_auxthang);
    w.Int(kOs, "AUX T HANG CW", g_auxthangcw);
    w.Int(kOs, "INTERNAL TUNER", g_internaltuner);
    w.Int(kOs, "TUNER ANTENNA", g_tunerant);
    w.Int(kOs, "FLEX RECEIVE ANTENNA", g_rxant);
    w.Int(kOs, "KACHINA RECEIVE ANTENNA", g_kachinarxant);
    w.Int(kOs, "KACHINA XMIT ANTENNA", g_kachinatxant);
    w.Int(kOs, "WAVENODE", g_wavenode);
    w.Int(kOs, "WAVE SENSOR", g_wavesensor);
    w.Int(kOs, "LDG SWR", g_ldgswr);
    w.Int(kOs, "SWEEP INTEGRATE", g_sweepintegrate);
    w.Int(kOs, "SWEEP DYNAMIC", g_sweepdynamic);
    w.Text(kOs, "VFO-A MODE", ModeNameOf(g_mode));
    w.Text(kOs, "VFO-B MODE", ModeNameOf(g_modeb));
    w.Int(kOs, "BFO", g_bfo);
    w.Int(kOs, "VOLUME", g_volume);
    w.Int(kOs, "RF GAIN", g_rfgain);
    w.Int(kOs, "RF GAIN VFOB", g_rfgainb);
    // For a semicolon radio outside the K3 group the noise setting is cleared in the variable as
    // well as in the file. This has to come before the key is written, or the old value would be
    // stored once more.
    if (model::IsSemicolon(g_k2) && !IsK3Group()) g_noisesetting = 0;
    w.Int(kOs, "NOISE SETTING", g_noisesetting);
    w.Int(kOs, "SP VISIBLE", g_spvisible);
    w.Int(kOs, "SPEECH", g_speech);
    w.Int(kOs, "SPEECHSAV", g_speechsav);
    w.Int(kOs, "SPEECH VALUE", g_speechvalue);
    w.Int(kOs, "SPEECH VALUE OUT", g_speechvalueout);
    // Written only while rx331dir is set; otherwise the stored delay survives a session with
    // another radio.
    if (rx331dir) w.Int(kOs, "RX331 DELAY", g_rx331delay);
    w.Int(kOs, "NOTCH SETTING", g_notchsetting);
    w.Int(kOs, "NBSQ", g_nbsq);
    w.Int(kOs, "VFOB VOLUME", g_volumeb);
    w.Int(kOs, "K3 RXLOOP", g_k3rxloop);
    w.Int(kOs, "ADJUST CWSSB", g_adjustcwssb);
    w.Text(kOs, "ATTACK RATE", g_attackrate);
    w.Text(kOs, "DECAY RATE", g_decayrate);
    w.Text(kOs, "HANG TIME", g_hangtime);
    w.Int(kOs, "RX331 SEMIBREAKIN", g_rx331semibreakin);
    w.Int(kOs, "RX400 ATTACK", g_rx400attack);
    w.Int(kOs, "RX400 DECAY", g_rx400decay);
    w.Int(kOs, "RX400 HANG", g_rx400hang);
    w.Int(kOs, "WORD SEND", g_wordsend);
    w.Int(kOs, "CW POPOUT", g_cwpopout);
    w.Text(kOs, "DENKOVI", DenkoviText());
    w.Int(kOs, "LP500", g_lp500);
    // The range test protects the index into g_bandpower. When the current band is below 0 or not
    // less than NUM_BANDS, the power is left as it is and written in that form.
    if (g_vfobpowerforced && g_current_band >= 0 && g_current_band < NUM_BANDS)
        g_power = g_bandpower[g_current_band];  // the power in force came from VFO B's band
    w.Int(kOs, "POWER", g_power);
    w.Int(kOs, "OLD POWER", g_oldpower);
    w.Int(kOs, "MIKE POWER", g_mikepower);
    w.Int(kOs, "ACC POWER", g_accpower);
    w.Int(kOs, "READ TIMER", g_readtimer);
    w.Char(kOs, "AGC MODE", g_agcmode);
    w.Char(kOs, "AGC MODE VFOB", g_agcmodeb);
    // The panel numbers its presets from 1 and the loaded array from 0, so preset 12 is either
    // GetFilterPresetFilter(12) or g_filterpreset[11]. The choice is made on each pass because the
    // panel may be absent.
    for (int n = 1; n <= 12; ++n) {
        const int filter = panel ? panel->GetFilterPresetFilter(n) : g_filterpreset[n - 1];
        w.Int(kPref, strprintf("FILTER %d", n), filter);
    }
    std::string hamcall;
    // The text arrives in a local first, so the loaded call is replaced only when the window
    // really shows the field.
    if (ExitText(CTransOps::kHamCallField, hamcall)) g_hamcall = hamcall;
    w.Text(kPref, "HAM CALL", g_hamcall);
    g_local24hour = ExitState(CTransOps::kLocal24HourCheck, g_local24hour);
    w.Int(kPref, "LOCAL 24 HOUR", g_local24hour);
    w.Int(kOs, "FLEX AUTO TX SLICE", g_flexautotxslice);
    g_autodst = ExitState(CTransOps::kAutoDstCheck, g_autodst);
    w.Int(kOs, "AUTO DST", g_autodst);
    g_muteduringsweep = ExitState(CTransOps::kMuteSweepCheck, g_muteduringsweep);
    w.Int(kPref, "MUTE DURING SWEEP", g_muteduringsweep);
    for (int n = 1; n <= 12; ++n) w.Int(kPref, strprintf("PBT FILTER %d", n), g_filterpbt[n - 1]);
}
}  // namespace

// Runs once the settings are final. It first adjusts the variables the stages will read, then
// opens the batch, lets the three stages write into it and commits. Those adjustments overwrite
// live radio state such as radio_freq and g_mode, so calling this while the program is still
// operating would disturb the radio state in memory.
void SaveOper() {
    if (!g_settingsloaded) {
        // Without a load there is no cache to compare with and no start folder: a save now would replace
        // every stored value with a default.
        WriteTrace("SaveOper: settings were not loaded, nothing saved");
        return;
    }
    WriteTrace("SaveOper");
    // Built from the folder kept at start, not from the current directory, which may have changed
    // during the run. SaveOper2 builds its path from the same variable, and the two must agree for
    // the stages to share the batch.
    const std::string path = SettingsPath(g_startdir);
    if (g_radioswapped && !g_rx2rx340 && !g_savedrx2rx340) {
        // The second receiver was acting as the main radio: the file keeps the main radio.
        g_newjup2 = g_newjup;
        // Fixed starting values stand in for the main radio's frequency, step and mode, while its
        // K2 code and second-receiver type come back from saved copies. The stages then write them
        // like any others: 14.1 as "14.100000" and a step of 5000 as "005000".
        radio_freq = 14.1;
        g_step = 5000;
        // Must be restored before stage one runs. That stage not only writes g_k2 but also tests
        // it to decide whether the noise setting is cleared, so a later restore would apply the
        // second receiver's rule to the main radio.
        g_k2 = g_savedk2;
        g_tentec = tentec::kDefault;
        g_rx320 = 0;
        g_rx2type = g_savedrx2type;
        g_mode = MODE_CW;
    }
    // The power in force belongs to the selected audio source: the accessory value when
    // g_micsource is nonzero, the microphone value otherwise. The other one keeps what it had, so
    // switching the source in the next session finds its own power again.
    if (g_micsource)
        g_accpower = g_power;
    else
        g_mikepower = g_power;

    // Has to exist before the first key is written and stay alive until SaveOper3 has returned.
    // The writers do not know about it; what ties them together is that they use the same path.
    platform::ProfileBatch batch(path);
    const KeyWriter w(path);
    SaveStageOneOptions(w);
    SaveStageOneTexts(w);
    SaveStageOneTail(w);
    // This call covers stages two and three, because SaveOper2 ends by calling SaveOper3.
    // Committing before it returns would leave the later keys out of the batch.
    SaveOper2();
    // A failed commit is reported to the user and the function carries on, so the access rights of
    // the existing file are still looked after below.
    if (!batch.Commit()) ReportSettingsNotSaved(path);
    // A file that holds the remote-base password or the Omni VII pass code is readable by its owner only.
    if (!g_multipassword.empty() || g_passcode != 0) platform::MakeOwnerOnly(path);
}

// Writes one key at once through the profile call, outside the batch and without the comparison
// that skips unchanged values. The mark is thus in place even if the program never reaches its
// exit save. The path comes from the current directory, so the function does not depend on
// g_startdir.
void SetMemoryCrash(int n) {
    const std::string path = SettingsPath(platform::CurrentDir());
    // Remembers only that the value 1 was written. Calls with another number change the key in the
    // file but leave this flag alone.
    if (n == 1) g_memcrashwritten = 1;
    WritePrivateProfileStringA(kOs, "MEMORY CRASH", strprintf("%d", n).c_str(), path.c_str());
}

// The second and third stages of the exit save: filters and steps, window placements, colours and
// scales, keyer, band sections, control-surface assignments, radio selection and ports (SaveOper2); the
// accessory settings and the per-band receiver sections (SaveOper3). Order and conditions are fixed.
namespace {
// The counterpart of KeyWriter for stages two and three. Its path is open because the band helpers
// take a path instead of a writer, and they must be given the one used here.
struct Writer {
    std::string path;
    void Text(const char* section, const std::string& key, const std::string& value) const {
        WriteIniValue(section, key, value, path);
    }
    template <class T>
    void Int(const char* section, const std::string& key, T value) const {
        static_assert(std::is_integral_v<T>);
        Text(section, key, strprintf("%lld", static_cast<long long>(value)));
    }
    // The caller names the format, which must consume exactly one double. The same number can
    // therefore look different from key to key: 5000 is "005000" with %06.0f and "5000.000000"
    // with %f, so a key has to keep its own format to compare equal with the stored text.
    void Fmt(const char* section, const std::string& key, const char* format, double v) const {
        Text(section, key, strprintf(format, v));
    }
    // Window states are stored as words, while most other switches go through Int as 0 or 1. The
    // two forms are not interchangeable for a key that is already in the file.
    void Flag(const char* section, const std::string& key, bool on) const {
        Text(section, key, on ? "TRUE" : "FALSE");
    }
    // A name is stored only when the device is in use and the name is not empty. "NONE" begins
    // with neither C nor a slash, so IsPortName takes it as no port at the next start. Switching a
    // device off therefore also drops its port from the file.
    void Port(const std::string& key, bool inUse, const std::string& name) const {
        Text(kIf, key, inUse && !name.empty() ? name : "NONE");
    }
    // ColorName answers with a null pointer for a colour it has no name for, and the declaration
    // inside the if tests exactly that.
    void Color(const char* key, COLORREF color) const {
        // A colour without a name is not written: the file keeps its text.
        if (const char* name = ColorName(color)) Text(kRw, key, name);
    }
};

void Location(const Writer& w, const char* section, const CWnd* wnd) {
    if (!wnd || !wnd->GetSafeHwnd()) return;  // a window never created has no placement to keep
    CRect r;
    wnd->GetNormalWindowRect(&r);
    CPoint stored;
    // When there is a stored place that differs from the one shown, only the top left corner is
    // replaced and the size is kept. Without this, a window moved into view on a smaller screen
    // would lose its usual place.
    if (PanePlaceToStore(wnd, stored)) r = CRect(stored, r.Size());  // shown elsewhere only to stay in view
    // Each number is padded to four characters so the second one starts at offset 5, where
    // ParsePlacement expects it: 100 and 50 give "0100 0050", and -8 gives "-008". The fixed
    // offsets hold for values from -999 to 9999.
    w.Text(section, "LOCATION", strprintf("%04d %04d", r.left, r.top));
}

void FontSizesForScale(float s, int& micro, int& small) {
    // The limits are tested from the largest down, so the first one reached decides. A scale of
    // 1.5 fails 1.8 and 1.65, passes 1.45 and gives 16 and 18. Anything below 1.15 ends at 12 and
    // 14. The small font is two units above the micro font in every step, and reordering the tests
    // would let a low limit catch the large scales.
    if (s >= 1.8f) {
        micro = 20, small = 22;
    } else if (s >= 1.65f) {
        micro = 18, small = 20;
    } else if (s >= 1.45f) {
        micro = 16, small = 18;
    } else if (s >= 1.15f) {
        micro = 14, small = 16;
    } else {
        micro = 12, small = 14;
    }
}

// A scale edit field of the settings window replaces its stored scale; true when the scale changed.
bool ScaleFromField(int field, float& scale) {
    std::string text;
    // Without the field on screen the scale is untouched and counts as unchanged, so the fonts
    // stay as loaded.
    if (!ExitText(field, text)) return false;
    // The cast comes before the comparison on purpose. As a double, 1.4 differs from the float
    // 1.4f, and an untouched field would then count as a change and reset the font heights.
    const float value = static_cast<float>(std::atof(text.c_str()));
    if (value == scale) return false;
    scale = value;
    return true;
}

// Placements are taken from windows that have a handle; the others keep their stored place. The
// exception is the CW window, whose coordinates live in variables and are written in any case.
void SavePlacements(const Writer& w) {
    if (g_mainwin && g_mainwin->GetSafeHwnd()) {
        CRect r;
        g_mainwin->GetNormalWindowRect(&r);
        // The main window stores its edges, not a width and height: left 100, top 50, right 900
        // and bottom 650 become "0100 0050 0900 0650". The maximized state is a key of its own.
        w.Text("MAIN WINDOW", "LOCATION", strprintf("%04d %04d %04d %04d", r.left, r.top, r.right, r.bottom));
        w.Flag("MAIN WINDOW", "MAXIMIZE", g_mainwin->IsZoomed());
    }
    Location(w, "LOOKUP WINDOW", &g_lookupwnd);
    Location(w, "SWEEP WINDOW", &g_sweeppanel);
    if (g_sweeppanel.GetSafeHwnd()) w.Flag("SWEEP WINDOW", "VISIBLE", g_sweeppanel.IsWindowVisible());
    Location(w, kRw, g_swlpanel);
    // Recorded as visible whenever the radio window exists, without asking for its present state
    // as the sweep, memory and options windows do.
    if (g_swlpanel && g_swlpanel->GetSafeHwnd()) w.Flag(kRw, "VISIBLE", true);
    Location(w, "MEMORY WINDOW", &g_stationwnd);

    if (g_cwpanel && g_cwpanel->GetSafeHwnd()) {
        CRect r;
        g_cwpanel->GetNormalWindowRect(&r);
        // The CW window has two remembered places, one for its popped-out form and one for its
        // normal form. Only the pair for the form in force takes the new corner, so moving one
        // does not shift the other.
        if (g_cwpopout) {
            g_cwleftpopout = r.left;
            g_cwtoppopout = r.top;
        } else {
            g_cwleft = r.left;
            g_cwtop = r.top;
        }
    }
    // Both places are written in two forms, a padded text in the window's own section and plain
    // numbers below. They come from the same variables and have to be changed together to stay in
    // agreement.
    w.Text("CW WINDOW", "LOCATION", strprintf("%04d %04d", g_cwleft, g_cwtop));
    w.Text("CW WINDOW POPOUT", "LOCATION", strprintf("%04d %04d", g_cwleftpopout, g_cwtoppopout));
    w.Int(kOs, "CWLEFT", g_cwleft);
    w.Int(kOs, "CWTOP", g_cwtop);
    w.Int(kOs, "CWLEFT POPOUT", g_cwleftpopout);
    w.Int(kOs, "CWTOP POPOUT", g_cwtoppopout);

    Location(w, "SSB WINDOW", g_ssbpanel);
    Location(w, "CRA WINDOW", g_crapanel);
    w.Int(kOs, "SSB VISIBLE", g_ssbvisible);
    Location(w, "SP WINDOW", &g_spmemory);
    Location(w, "WAVE WINDOW", &g_wavepanel);
    w.Int(kOs, "WAVE VISIBLE", g_wavevisible);
    Location(w, "AMP WINDOW", &g_amppanel);
    w.Int(kOs, "AMP VISIBLE", g_ampvisible);
    Location(w, "TX OPTIONS WINDOW", g_transops);
    if (g_transops && g_transops->GetSafeHwnd())
        w.Flag("TX OPTIONS WINDOW", "VISIBLE", g_transops->IsWindowVisible());
    if (g_stationwnd.GetSafeHwnd()) w.Flag("MEMORY WINDOW", "VISIBLE", g_stationwnd.IsWindowVisible());
}

void SaveColoursAndScales(const Writer& w) {
    w.Color("CALL COLOR", g_callcolor);
    w.Color("LOC TIME COLOR", g_loctimecolor);
    w.Color("UTC TIME COLOR", g_utctimecolor);
    w.Color("CENTER BACK COLOR", g_centerbackcolor);
    w.Color("LEFT RIGHT BACK COLOR", g_leftrightbackcolor);
    w.Color("BUTTON TEXT COLOR", g_buttontextcolor);
    w.Color("CW TEXT COLOR", g_cwtextcolor);
    w.Color("VFOA TEXT COLOR", g_vfoatextcolor);
    w.Color("CW BACKGROUND COLOR", g_cwbackgroundcolor);
    w.Color("VK BACKGROUND COLOR", g_vkbackgroundcolor);
    w.Color("SETTINGS BACKGROUND COLOR", g_settings_bkgnd);
    w.Color("RADIO BACKGROUND COLOR", g_radiobkgnd);
    w.Color("SPMEM BACKGROUND COLOR", g_spmembackgroundcolor);
    w.Color("BUTTON SELECTED TEXT COLOR", g_buttonselectedtextcolor);
    w.Color("SPECIAL BUTTON SELECTED TEXT COLOR", g_specialbuttonselectedtextcolor);

    // The fallback of -1 keeps "no such box on screen" apart from "box cleared". Passing
    // g_trace_level would lose that difference, and a level of 2 could then be taken for a ticked
    // box.
    const int traceChecked = ExitState(CTransOps::kTraceCheck, -1);
    // A ticked box stores 3 and a cleared one 0. Without the box the level in force is written, so
    // a level of 1 or 2 set by hand in the file survives a run in which the settings window was
    // not used.
    const int trace = traceChecked < 0 ? g_trace_level : (traceChecked ? 3 : 0);
    w.Int("SPECIAL", "TRACE", trace);
    w.Int("SPECIAL", "TRAP", g_trap);

    w.Int(kRw, "CALL SIZE", g_callsize);
    w.Int(kRw, "DFB SIZE", g_dfbsize);
    w.Int(kRw, "COLOR1 RED", g_color1red);
    w.Int(kRw, "COLOR2 RED", g_color2red);
    w.Int(kRw, "COLOR1 GREEN", g_color1green);
    w.Int(kRw, "COLOR2 GREEN", g_color2green);
    w.Int(kRw, "COLOR1 BLUE", g_color1blue);
    w.Int(kRw, "COLOR2 BLUE", g_color2blue);

    w.Int(kOs, "SIDETONE VOLUME", g_sidetone);
    w.Int(kOs, "SPOT VOLUME", g_spotvolume);
    w.Int(kOs, "CW QSK DELAY", g_cwqskdelay);
    w.Int(kOs, "SEMI STATE", g_semistate);
    w.Int(kOs, "ALWAYS TUNE F6K", g_alwaystunef6k);
    w.Int(kOs, "METER PORT", g_meterport);
    w.Int(kOs, "SEMI VALUE", g_semivalue);
    w.Int(kOs, "QSK VALUE", g_qskvalue);

    // The font heights follow the scale only when the field has changed it, so heights edited by
    // hand in the file are kept otherwise. Going from 1.00 to 1.50 sets the micro font to 16 and
    // the small font to 18. This must happen before the font keys further down are written.
    if (ScaleFromField(CTransOps::kScaleXField, g_scalex))
        FontSizesForScale(g_scalex, g_microfontheight, g_smallfontheight);
    w.Fmt(kRw, "SCALEX", "%01.2f", g_scalex);
    // The settings window has a scale and a pair of font heights of its own, so changing it leaves
    // the fonts of the main windows alone.
    if (ScaleFromField(CTransOps::kSettingsScaleXField, g_settings_scalex))
        FontSizesForScale(g_settings_scalex, g_settingsmicrofontheight, g_settingssmallfontheight);
    w.Fmt(kRw, "SETTINGS SCALEX", "%01.2f", g_settings_scalex);
    // The result is not needed here: the vertical scales are stored but do not affect the font
    // heights.
    ScaleFromField(CTransOps::kScaleYField, g_scaley);
    w.Fmt(kRw, "SCALEY", "%01.2f", g_scaley);
    ScaleFromField(CTransOps::kSettingsScaleYField, g_settings_scaley);
    w.Fmt(kRw, "SETTINGS SCALEY", "%01.2f", g_settings_scaley);
    w.Int(kRw, "Small Font", g_smallfontheight);
    w.Int(kRw, "Settings Small Font", g_settingssmallfontheight);
    w.Int(kRw, "CW Small Font", g_cwsmallfontheight);
    w.Int(kRw, "CW Font", g_cwfontheight);
    w.Fmt(kRw, "CW SCALEX", "%01.2f", g_cwscalex);
    w.Fmt(kRw, "CW SCALEY", "%01.2f", g_cwscaley);
    w.Int(kRw, "Micro Font", g_microfontheight);
    w.Int(kRw, "Settings Micro Font", g_settingsmicrofontheight);
}

void SaveKeyerAndTransmit(const Writer& w) {
    w.Int(kOs, "ANTI VOX", g_antivox);
    // g_ant has a different form for each kind of radio, so each kind has its own key and at most
    // one of them is written. The entries of the other kinds stay as they are. Writing the
    // variable under the wrong key would store a number in a form that key does not use.
    if (g_omni7) {
        // For this radio the antenna is kept as a digit character, and subtracting '0' turns it
        // into a number: '2' is stored as 2, not as the character code 50.
        w.Int(kOs, "OMNI7 ANT", g_ant - '0');
    } else if (IsPowerSdrGroup() || IsK3Group()) {
        // A network slice radio has separate transmit and receive antennas, packed here into one
        // number: transmit 2 and receive 1 give 2 * 256 + 1 = 513. The two can be told apart again
        // as long as the receive antenna is between 0 and 255.
        if (slicemode::IsNetwork(g_slicemode)) g_ant = g_txant * 256 + g_rxant;
        w.Int(kOs, "POWERSDR ANT", g_ant);
    } else if (g_kenwood70 == kenwood70::kTs990S) {
        w.Int(kOs, "ANT 990", g_ant);
    }
    w.Int(kOs, "VOX HANG", g_voxhang);
    w.Int(kOs, "VOX STATE", g_voxstate);
    w.Int(kOs, "HIRES", g_hires);
    w.Int(kOs, "MAIN TUNING KNOB", g_tuningknob);
    w.Int(kOs, "FAST TUNING MULT", g_fastmult);
    w.Int(kOs, "PEAK COUNT", g_peakcount);
    // The filter sets are written when either the main radio or the second one can use them. With
    // neither, the stored widths remain for the next time such a radio is connected.
    if (IsSemicolonRadio() || g_rx2type == rx2type::kSecondK2) {
        for (int i = 0; i < 4; ++i) w.Int(kOs, strprintf("K2 CW FL%d", i + 1), g_k2cwfl[i]);
        for (int i = 0; i < 4; ++i) w.Int(kOs, strprintf("K2 SSB FL%d", i + 1), g_k2ssbfl[i]);
        for (int i = 0; i < 4; ++i) w.Int(kOs, strprintf("K2 RTTY FL%d", i + 1), g_k2rttyfl[i]);
    }
    w.Int(kOs, "K1EL WEIGHT", g_k1elweight);
    w.Int(kOs, "K1EL LEAD", g_k1ellead);
    w.Int(kOs, "K1EL TAIL", g_k1eltail);
    w.Int(kOs, "K1EL 1ST", g_k1el1st);
    w.Int(kOs, "K1EL KEYCOMP", g_k1elkeycomp);
    w.Int(kOs, "K1EL DITDAH", g_k1elditdah);
    for (int i = 0; i < 4; ++i) w.Int(kOs, strprintf("K1EL F%d", i + 1), g_k1elf[i]);
    w.Int(kOs, "K1EL SWITCHPOINT", g_k1elswitchpoint);
    w.Int(kOs, "MEMTUNE ONLY", g_memtuneonly);
    w.Int(kOs, "VOX GAIN", g_voxgain);
    w.Int(kOs, "AUX GAIN", g_auxgain);
    w.Int(kOs, "MIC GAIN", g_micgain);
    w.Int(kOs, "RTTY MIC GAIN", g_rttymicgain);
    w.Int(kOs, "MONITOR", g_monitor);
    w.Int(kOs, "MONITOR STATE", g_monitorstate);
    w.Int(kOs, "TX ENABLE", g_txenable);
    w.Int(kOs, "TX LOOP", g_txloop);
    w.Int(kOs, "KEYER", g_keyer);
    w.Int(kOs, "REVERSE PADDLE", g_reversepaddle);
    w.Int(kOs, "AUTOSPACE", g_autospace);
    w.Int(kOs, "CONTEST SPACE", g_contestspace);
    w.Int(kOs, "NO SPEED POT", g_nospeedpot);
    w.Int(kOs, "IAMBIC A", g_iambica);
    w.Int(kOs, "K1EL KEYOUT", g_k1elkeyout);
    w.Int(kOs, "F6K MODEL", g_f6kmodel);
    w.Int(kOs, "DSP VERSION", g_dspversion);

    g_keyercw = ExitState(CTransOps::kKeyerSpeedSlider, g_keyercw);
    w.Int(kOs, "KEYER CW", g_keyercw);
    if (g_swlpanel) {
        // The panel receives the loaded speed and returns the one to keep, so this variable is
        // both input and result. Without a panel the loaded speed stays.
        g_keyerspeed = g_swlpanel->KeyerSpeedSetting(g_keyerspeed);
    }
    // KEYER KS always follows the keyer speed. Whatever g_keyerks held before is replaced here, so
    // setting it alone elsewhere has no effect on the file.
    g_keyerks = g_keyerspeed;
    w.Int(kOs, "KEYER KS", g_keyerks);
    if (g_transops) {
        // A slider the window does not show answers -1: the loaded weight stays.
        const int weight = g_transops->GetKeyerWeightSlider();
        // Each slider is tested by itself, because one may be shown while another is not. Zero is
        // a valid position and is kept.
        if (weight >= 0) g_keyerweight = weight;
        const int dit = g_transops->GetKeyerDitWeightSlider();
        if (dit >= 0) g_keyerditweight = dit;
        const int space = g_transops->GetKeyerSpaceWeightSlider();
        if (space >= 0) g_keyerspcweight = space;
    }
    w.Int(kOs, "KEYER WEIGHT", g_keyerweight);
    w.Int(kOs, "KEYER DIT WEIGHT", g_keyerditweight);
    w.Int(kOs, "KEYER SPC WEIGHT", g_keyerspcweight);

    w.Int(kOs, "INTERNAL TUNER POWER", g_internaltunerpower);
    w.Int(kOs, "TVN OUT RTTY MODE IS BUTTON TEXT", g_tvnoutrttymodeisbuttontext);
    w.Int(kOs, "FSK MARK", g_fskmark);
    w.Int(kOs, "CW RISE FALL", g_cwrisefall);
    w.Int(kOs, "AUTO MEM SELECT", g_automemselect);
    // The first key carries no number while the others end in 2, 3 and 4, so the names are listed
    // instead of being built in the loop. Names and powers share the index and have to stay in the
    // same order.
    const char* nameKeys[4] = {"FOREIGN LICENSE NAME", "FOREIGN LICENSE NAME 2", "FOREIGN LICENSE NAME 3",
                               "FOREIGN LICENSE NAME 4"};
    const char* powerKeys[4] = {"FOREIGN LICENSE POWER", "FOREIGN LICENSE POWER 2", "FOREIGN LICENSE POWER 3",
                                "FOREIGN LICENSE POWER 4"};
    for (int i = 0; i < 4; ++i) w.Text(kOs, nameKeys[i], g_foreignlicensename[i]);
    for (int i = 0; i < 4; ++i) w.Int(kOs, powerKeys[i], g_foreignlicensepower[i]);
}

void SaveStartOptions(const Writer& w) {
    w.Int(kOs, "JUP START", g_jupstart);
    w.Int(kOs, "OMNI7 START", g_omni7start);
    w.Int(kOs, "FLEX START", g_flexstart);
    w.Int(kOs, "PCCW", g_pccw);
    w.Int(kOs, "FREQ ONLY", g_freqonly);
    w.Int(kOs, "EXTENDED SETTLE", g_extendedsettle);
    w.Int(kOs, "AMP DRIVE FACTOR", g_ampdrivefactor);
    w.Int(kOs, "ACOM USE VFOB", g_acomusevfob);
    w.Int(kOs, "DENKOVI USE VFOB", g_denkovi_vfob);
    w.Int(kOs, "AUTO SWAP AB ASN", g_autoswapabasn);
    w.Int(kOs, "IGNORE SPLIT", g_ignoresplit);
    w.Int(kOs, "AMP DRIVE BY BAND", g_ampdrivebyband);
    w.Int(kOs, "HERMES MASTER VOLUME", g_hermesmastervolume);
    w.Int(kOs, "EARLY TS590", g_earlyts590);
    w.Int(kOs, "RX330B", g_rx330b);
    w.Int(kOs, "YAESU 101D RX A3", g_rxa3);
    w.Int(kOs, "AMP THP", g_ampthp);
    w.Int(kOs, "VORBUND TUNER THP", g_vorbundtunerthp);
    w.Int(kOs, "OTRSP THP", g_otrspthp);
    w.Int(kOs, "OLD SPEECH", g_oldspeech);
    w.Fmt(kOs, "STEPPIR LOW LIMIT", "%f", g_steppirlowlimit);
    w.Fmt(kOs, "STEPPIR HIGH LIMIT", "%f", g_steppirhighlimit);
    w.Int(kOs, "TS 480 ANI INPUT", g_ts480aniinput);
    w.Int(kOs, "NO SCREEN CHECK", g_noscreencheck);
    // The main window holds the current state while it exists; the loaded variable serves only
    // when there is none.
    w.Int(kOs, "TOPMOST", g_mainwin ? g_mainwin->m_TopMost : g_topmost);
    w.Int(kOs, "T-X AMP TUNE PULSE", g_txamptunepulse);
    w.Int(kOs, "NOTCH", g_notch);
    w.Int(kOs, "NOISE", g_noise);
    w.Int(kOs, "F6K DIRECT", g_f6kdirect);
    w.Int(kOs, "F6K CHOOSER", g_f6kchooser);
    w.Int(kOs, "F6K FIRST GUI", g_f6kfirstgui);
    // Three sets of eight equalizer values, whose keys count from 0 to 7 like the arrays. Most
    // other numbered keys here start at 1, so no offset may be added.
    for (int i = 0; i < 8; ++i) w.Int(kOs, strprintf("F6K RXEQ %d", i), g_f6krxeq[i]);
    for (int i = 0; i < 8; ++i) w.Int(kOs, strprintf("F6K RXEQ CW %d", i), g_f6krxeqcw[i]);
    for (int i = 0; i < 8; ++i) w.Int(kOs, strprintf("F6K RXEQ SSB %d", i), g_f6krxeqssb[i]);
    w.Int(kOs, "NOTCH WIDTH", g_swlpanel ? g_swlpanel->NotchWidth() : g_notchwidth);
    w.Int(kOs, "BRANGE", g_swlpanel ? g_swlpanel->BandRange() : g_brange);
    // These keys also count from 0, so the twelve captions run from "caption 0" to "caption 11".
    for (int i = 0; i < 12; ++i) w.Text(kOs, strprintf("caption %d", i), g_bccaptions[i]);
}

void SaveBands(const Writer& w) {
    // The broadcast edges and the band memories are written by helpers that take the path
    // directly. It has to be this writer's path for their keys to belong to the same save.
    SaveBroadcastEdges(w.path);
    // These arrays are used from element 1, like their keys, so n serves as both index and key
    // number. The format pads to nine characters: a limit of 7 becomes "07.000000".
    for (int n = 1; n <= 5; ++n) {
        w.Fmt(kOs, strprintf("XmitBlockLow %d", n), "%09.6f", g_xmitblocklow[n]);
        w.Fmt(kOs, strprintf("XmitBlockHi %d", n), "%09.6f", g_xmitblockhigh[n]);
        w.Fmt(kOs, strprintf("AmpBlockLow %d", n), "%09.6f", g_ampblocklow[n]);
        w.Fmt(kOs, strprintf("AmpBlockHi %d", n), "%09.6f", g_ampblockhigh[n]);
    }
    for (int band = 0; band < NUM_BANDS; ++band) SaveBandMemory(band, w.path);
}

// The assignment list's selected text; while no settings window shows the list the file keeps its text.
void Assignment(const Writer& w, const char* key, int list) {
    std::string text;
    // List 1 is kAssignment1 itself and list 7 is six further on, so the control codes of the
    // assignment lists must remain consecutive.
    if (ExitText(CTransOps::kAssignment1 + list - 1, text)) w.Text(kPref, key, text);
}

// The same lists on the settings window serve three devices, and only one device's keys are
// written: the Flex knob first, then the TMATE 2, then the key set used when g_cmdmicro is 0. The
// first match wins, since the lists show just one meaning at a time. The other devices'
// assignments stay in the file untouched.
void SaveAssignments(const Writer& w) {
    if (g_flexknob) {
        const struct {
            const char* key;
            int list;
        } rows[] = {{"FLX AUX1 SINGLE", 1},  {"FLX AUX2 SINGLE", 2},  {"FLX AUX3 SINGLE", 3},
                    {"FLX AUX1 DOUBLE", 7},  {"FLX AUX2 DOUBLE", 8},  {"FLX AUX3 DOUBLE", 9},
                    {"FLX AUX1 LONG", 10},   {"FLX AUX2 LONG", 11},   {"FLX AUX3 LONG", 12},
                    {"FLX KNOB SINGLE", 13}, {"FLX KNOB DOUBLE", 14}, {"FLX KNOB LONG", 4}};
        // The table pairs each key with the number of its list, and these do not run in step: the
        // last key, for the long knob press, uses list 4. A new row needs the list's own number,
        // not its place in the table.
        for (const auto& r : rows) Assignment(w, r.key, r.list);
    } else if (g_tmate2enabled) {
        const struct {
            const char* key;
            int list;
        } rows[] = {{"TM2 MAIN", 1},
                    {"TM2 CENTER", 2},
                    {"TM2 LEFT", 3},
                    {"TM2 F1", 7},
                    {"TM2 F2", 8},
                    {"TM2 F3", 9},
                    {"TM2 F4", 10},
                    {"TM2 F5", 11},
                    {"TM2 F6", 12},
                    {"TM2 MAIN BUTTON", 13},
                    {"TM2 CENTER BUTTON", 14},
                    {"TM2 LEFT BUTTON", 4}};
        for (const auto& r : rows) Assignment(w, r.key, r.list);
    } else if (g_cmdmicro == 0) {
        Assignment(w, "302 FUNCTION KEY 1", 1);
        Assignment(w, "302 FUNCTION KEY 2", 2);
        Assignment(w, "302 FUNCTION KEY 3", 3);
        // The nine numeric keys use lists 4 to 12: key 1 is list 3 + 1 and key 9 is list 3 + 9.
        // The temporary key text lives until the call returns, so passing its c_str() is
        // sufficient.
        for (int n = 1; n <= 9; ++n) Assignment(w, strprintf("302 NUMERIC KEY %d", n).c_str(), 3 + n);
        Assignment(w, "302 PERIOD KEY", 13);
        Assignment(w, "302 NUMERIC KEY 0", 14);
    }
}

// A selection key from a list position, or the value read at start while no settings window shows the
// list (a key the start did not read keeps its text).
void Selection(const Writer& w, const char* section, const char* key, int position, int value) {
    // The position only tells whether the list is on screen; what gets stored is the value. With
    // the list at 5, RX340 ONLY is written as 1 and the keys for other positions as 0, which
    // clears an earlier choice.
    if (position >= 0) {
        w.Int(section, key, value);
        return;
    }
    // A negative result means the start did not read this key, and nothing is written for it.
    const int loaded = SelectionAsLoaded(key);
    if (loaded >= 0) w.Int(section, key, loaded);
}

// A second-radio button: checked now, or as the start found it (its port key named a port).
bool SecondRadio(CTransOps::ExitControl button, bool loaded) {
    return ExitState(button, loaded ? 1 : 0) != 0;
}

// Turns two lists and a set of second-radio buttons into the many separate keys the file uses. The
// list positions are fixed meanings here, so adding or moving an entry in either list requires
// changing the numbers below.
void SaveRadioSelection(const Writer& w) {
    // Asks with -1 instead of a loaded value because position 0 is a valid choice. Selection
    // relies on the negative number to know that the list is not shown.
    const int tentec = ExitState(CTransOps::kTenTecList, -1);
    const bool rx330 = SecondRadio(CTransOps::kSecondRadioRx330, g_rx330 != 0);
    const bool rx340 = SecondRadio(CTransOps::kSecondRadioRx340, PortKeyTaken("RX340 COMPORT"));
    const bool rx331 = SecondRadio(CTransOps::kSecondRadioRx331, PortKeyTaken("RX331 COMPORT"));
    const std::string& rx2port = g_portname[PORT_RX2];
    std::string port;
    // Set by the second-radio button or by position 7 of the main list. Position 7 also sets RX331
    // ONLY below, so that choice is stored in two keys.
    g_rx330 = (rx330 || tentec == 7) ? 1 : 0;
    w.Int(kIf, "RX330", g_rx330);
    // The second radios share one port field and one loaded port name. The field's text wins while
    // it is shown, and the button decides whether this key gets the name or "NONE".
    w.Port("RX340 COMPORT", rx340, ExitText(CTransOps::kSecondRadioPort, port) ? port : rx2port);
    // An RX330 as second radio uses the RX331 port key too, so either button keeps the port name
    // here.
    w.Port("RX331 COMPORT", rx331 || rx330, ExitText(CTransOps::kSecondRadioPort, port) ? port : rx2port);
    Selection(w, kOs, "RX331 ONLY", tentec, tentec == 6 || tentec == 7);
    Selection(w, kOs, "RX340 ONLY", tentec, tentec == 5);
    Selection(w, kOs, "RX400 ONLY", tentec, tentec == 12);
    // One key tells two list entries apart: position 13 is stored as 1, position 14 as 2 and any
    // other as 0. OMNI7 at the end of this function does the same with positions 10 and 11.
    Selection(w, kOs, "XK2000", tentec, tentec == 13 ? 1 : tentec == 14 ? 2 : 0);
    Selection(w, kOs, "KACHINA", tentec, tentec == 15);
    w.Int(kIf, "RX331 BAUD RATE", g_rx331baudrate);
    w.Int(kIf, "ALINCO BAUD RATE", g_alincobaudrate);

    int kenwood = ExitState(CTransOps::kKenwoodList, -1);
    // Unlike the value used for writing, this one falls back to the selection read at start, so
    // the check below also works when the settings window was never opened.
    const int position = kenwood >= 0 ? kenwood : SelectionAsLoaded("KENWOOD");
    // Keeps the HERMES key in step with the list. Positions 11 and 12 cannot go with the Thetis
    // value and turn it into kAnan; positions 38 and 39 require it and set it. This has to come
    // before HERMES is written, or the two keys would disagree at the next start.
    if (g_hermes == hermes::kThetis && (position == 11 || position == 12)) {
        WriteTrace("a changed hermes to 1");
        g_hermes = hermes::kAnan;
    } else if (g_hermes != hermes::kThetis && (position == 38 || position == 39)) {
        WriteTrace("f set hermes to 2");
        g_hermes = hermes::kThetis;
    }
    Selection(w, kOs, "KENWOOD", kenwood, kenwood);
    w.Int(kPref, "HERMES", g_hermes);

    w.Int(kOs, "Flex Knob", g_flexknob);
    // With the knob switched off its port number is cleared in memory too, so no old number is
    // stored beside a disabled knob.
    if (g_flexknob == 0) g_flexknobcom = 0;
    w.Int(kOs, "Flex Knob Com", g_flexknobcom);
    w.Int(kOs, "TMATE2", g_tmate2enabled);
    w.Int(kOs, "CMD MICRO", g_cmdmicro);
    w.Int(kOs, "TCI SPOTTING", g_tcispotting);
    w.Int(kOs, "CMD MICRO VERSION", g_cmdmicroversion);
    w.Int(kOs, "HF AUTO", g_hfauto);
    w.Int(kOs, "REMEMBER BAND POWER", g_rememberband);
    w.Int(kOs, "AMP TUNE POWER ONLY", g_amptunepoweronly);
    w.Int(kOs, "DIRECT ENTRY ALLOWED", g_directentryallowed);
    w.Int(kOs, "K3 MAIN PRE2 ALLOWED", g_k3mainpre2);
    w.Int(kOs, "K3 SUB PRE2 ALLOWED", g_k3subpre2);
    w.Int(kOs, "K3S", g_k3s);
    w.Int(kOs, "POWERSDR", g_pwrsdrrx2);
    Selection(w, kOs, "RX350 ONLY", tentec, tentec == 3);
    Selection(w, kOs, "RX320 ONLY", tentec, tentec == 4);

    const struct {
        const char* key;
        CTransOps::ExitControl button;
    } second[] = {{"RX350 COMPORT", CTransOps::kSecondRadioRx350},
                  {"K2SEC COMPORT", CTransOps::kSecondRadioK2},
                  {"EXPERTRX2 COMPORT", CTransOps::kSecondRadioExpert},
                  {"RX320 COMPORT", CTransOps::kSecondRadioRx320},
                  {"SECOND TALVANE COMPORT", CTransOps::kSecondRadioTalvane}};
    for (const auto& s : second) {
        // Without the settings window a radio counts as selected if its own port key named a port
        // at start. The shared port name then goes to that key, and the keys of the radios not
        // selected get "NONE".
        const bool checked = SecondRadio(s.button, PortKeyTaken(s.key));
        w.Port(s.key, checked, ExitText(CTransOps::kSecondRadioPort, port) ? port : rx2port);
    }

    Selection(w, kOs, "JUPITER LOGGING", tentec, tentec == 2);
    Selection(w, kOs, "OMNI 7 LOGGING", tentec, tentec == 9);
    Selection(w, kOs, "K2", kenwood, kenwood == 13);
    Selection(w, kOs, "ARGOV ONLY", tentec, tentec == 8);
    Selection(w, kOs, "OMNI7", tentec, tentec == 10 ? 1 : tentec == 11 ? 2 : 0);
}

void SavePortText(const Writer& w, const char* key, int text, int portIndex) {
    std::string port;
    // The order of preference is the text on screen, then the loaded name, then "NONE". Unlike
    // Port there is no in-use flag, so a device that is switched off keeps its port name.
    if (!ExitText(text, port)) port = g_portname[portIndex].empty() ? "NONE" : g_portname[portIndex];
    w.Text(kIf, key, port);
}

void SaveDevicePorts(const Writer& w) {
    SavePortText(w, "K1EL COMPORT", CTransOps::kK1elPort, PORT_K1EL);
    SavePortText(w, "LDG COMPORT", CTransOps::kLdgPort, PORT_LDG);
    // The check box can express only 0 and 1. A value of 2 or more is left alone in memory and in
    // the file, because reading the box would reduce it.
    if (g_wlmultiple < 2) {
        g_wlmultiple = ExitState(CTransOps::kWriteLogCheck, g_wlmultiple);
        w.Int(kOs, "WL MULTIPLE", g_wlmultiple);
    }
    w.Int(kOs, "AUTO IPSOUND", g_autoipsound);
    SavePortText(w, "STEPPIR COMPORT", CTransOps::kSteppirPort, PORT_STEPPIR);
    SavePortText(w, "LPROTOR COMPORT", CTransOps::kLpRotorPort, PORT_LPROTOR);

    const std::string* n = g_portname;
    w.Port("TALVANE COMPORT", g_knobport != 0, n[PORT_KNOB]);
    // The serial port is kept only when a rotor is in use and g_4o3arg is 0; otherwise the key
    // becomes "NONE".
    w.Port("ROTOR COMPORT", g_rotor != 0 && g_4o3arg == 0, n[PORT_ROTOR]);
    // Two amplifiers share one loaded port name. Type 1 puts it in this key and type 2 in the
    // KPA500 key, and the one not in use gets "NONE", so at most one of them names the port.
    w.Port("ALPHA 87A COMPORT", g_amp_type == 1, n[PORT_AMP]);
    w.Port("ACOM COMPORT", g_acom != 0, n[PORT_ACOM]);
    w.Port("KPA500 COMPORT", g_amp_type == 2, n[PORT_AMP]);
    w.Port("ALINCO 2 COMPORT", g_alinco2 != 0, n[PORT_ALINCO2]);
    w.Port("TX500 COMPORT", g_tx500 != 0, n[PORT_TX500]);
    w.Port("PW1 COMPORT", g_pw1 != 0, n[PORT_PW1]);
    w.Int(kIf, "PW1 BAUD", g_pw1baud);
    // The same variable that turns the port on also carries the model: any nonzero value keeps the
    // port name, and only 2 sets this key. SMETER LITE and the ZIN port below share g_emulport in
    // the same way.
    w.Int(kIf, "USING ALINCO DJ-X11", g_alinco2 == 2 ? 1 : 0);
    w.Int(kOs, "SMETER LITE", g_emulport == 2 ? 1 : 0);
    w.Port("ZIN COMPORT", g_emulport != 0, n[PORT_EMUL]);
    w.Port("PSDR CAT COMPORT", g_psdrcat != 0, n[PORT_PSDRCAT]);
    w.Int(kIf, "OPERATOR CLIENT", g_operatorclient);
    w.Int(kIf, "RADIO SERVER", g_radioserver);

    w.Text(kOs, "TCP RADIO IP", g_tcpradioip);
    w.Text(kOs, "WRTC PARTNER VEXA IP", g_wrtcpartnervexaip);
    w.Text(kOs, "F6K RADIO IP", g_f6kradioip);
    w.Text(kOs, "THETIS RADIO IP", g_thetisradioip);
    w.Text(kOs, "PGXL RADIO IP", g_pgxlradioip);
    w.Text(kOs, "F6K RADIO SERIAL", g_f6kradioserial);
    w.Text(kOs, "B26 IP", g_b26ip);
    w.Text(kOs, "MULTI PASSWORD", g_multipassword);
    w.Int(kOs, "TCP PORT", g_tcpport);
    w.Int(kOs, "K4 PORT", g_k4port);
    w.Int(kOs, "THETIS PORT", g_thetisport);
    w.Int(kOs, "TCI PORT", g_tciport);
    w.Int(kOs, "KPA1500 PORT", g_kpa1500port);
    w.Int(kOs, "MY WRTC PORT", g_mywrtcport);
    w.Int(kOs, "PARTNER WRTC PORT", g_partnerwrtcport);
    w.Int(kOs, "B26 PORT", g_b26port);
    w.Int(kOs, "B26 S MODEL", g_b26smodel);
    w.Int(kOs, "KPA1500", g_kpa1500);
    w.Port("PTT COMPORT", g_pttport != 0, n[PORT_PTT]);
    w.Port("K3 PASSTHRU COMPORT", g_k3pass != 0, n[PORT_K3PASSTHRU]);
    // One variable selects among several meters that share a port name. With 0 both port keys
    // become "NONE". With 3 only the POWERMASTER port is written. Any other value writes the LP100
    // port, with the LP100 key at 1 for type 2 and 0 for the rest.
    if (g_wattmeter == 0) {
        w.Text(kIf, "POWERMASTER COMPORT", "NONE");
        w.Text(kIf, "LP100 COMPORT", "NONE");
        w.Text(kIf, "LP100", "0");
    } else if (g_wattmeter == 3) {
        w.Port("POWERMASTER COMPORT", true, n[PORT_WATTMETER]);
    } else {
        w.Port("LP100 COMPORT", true, n[PORT_WATTMETER]);
        w.Int(kIf, "LP100", g_wattmeter == 2 ? 1 : 0);
    }
    // The first of the two serial ports decides for both: when it has no name, the second is
    // stored as "NONE" even if a name is loaded for it.
    const bool serialAb = !n[PORT_SERIALAB].empty();
    w.Port("SERIAL AB COMPORT", serialAb, n[PORT_SERIALAB]);
    w.Port("SERIAL CD COMPORT", serialAb, n[PORT_SERIALCD]);
    w.Port("EXPERT 232 COMPORT", g_expert232 != 0, n[PORT_EXPERT232]);
    w.Int(kIf, "STEPPIR BAUD", g_steppirbaud);
    w.Text(kOs, "AUTO PROGRAM START", g_autoprogramstart);
    w.Text(kOs, "AUTO PROGRAM START FOLDER", g_autoprogramstartfolder);
    w.Text(kOs, "AUTO PROGRAM EXIT", g_autoprogramexit);
    w.Text(kOs, "AUTO PROGRAM EXIT FOLDER", g_autoprogramexitfolder);
}
}  // namespace

// Stage two, called from inside SaveOper's batch. It writes its own single keys, then runs the
// groups above, and finishes by handing its path to SaveOper3. Several of the groups update
// variables from open windows before writing them, so those windows must still exist when this
// runs.
void SaveOper2() {
    const std::string path = SettingsPath(g_startdir);
    const Writer w{path};
    w.Int(kPref, "RX320 DURING SWEEP", g_rx320duringsweep);
    w.Int(kPref, "FOLLOW LICENSE", g_followlicense);
    w.Int(kIf, "MAX COMPORT", g_maxcomport);
    w.Int(kIf, "SKIP COMPORT", g_skipcomport);
    w.Int(kOs, "RX320 DELAY", g_rx320delay);
    w.Int(kOs, "RX FILTER", g_rxfilter);
    // Stored as a signed byte, so the bit pattern 0xFF becomes -1. The cast keeps that text the
    // same whether or not the variable's type is signed.
    w.Int(kOs, "VFO-B RX FILTER", static_cast<signed char>(g_rxfilterb));
    w.Int(kOs, "TX FILTER", g_txfilter);
    w.Int(kOs, "TX AM FILTER", g_txamfilter);
    w.Int(kOs, "FLEX TXH", g_flextxh);
    w.Int(kOs, "FLEX TXL", g_flextxl);
    // The steps have no decimals and are padded with zeros to six characters: 10 becomes "000010"
    // and 5000 becomes "005000".
    w.Fmt(kOs, "VFOB STEP", "%06.0f", g_vfobstep);
    w.Fmt(kOs, "STEP", "%06.0f", g_step);
    w.Fmt(kOs, "STEPB", "%06.0f", g_stepb);
    w.Int(kOs, "SSBAGC", g_ssbagc);
    w.Int(kOs, "CWAGC", g_cwagc);
    w.Int(kOs, "FMAGC", g_fmagc);
    w.Int(kOs, "AMAGC", g_amagc);
    w.Int(kOs, "RADIO 4O3A", g_radio4o3a);
    w.Int(kOs, "ROTOR 4O3A", g_rotor4o3a);
    w.Int(kOs, "RTTYAGC", g_rttyagc);

    w.Int(kOs, "MUTE ALWAYS", g_mutealways);
    w.Int(kOs, "FAST POLL ALLOWED", g_fastpollallowed);
    w.Int(kOs, "PP KEYING", g_ppkeying);
    w.Int(kOs, "LDG SWR THRESH", g_ldgswrthresh);
    w.Int(kOs, "SWL TIME", g_swltime);
    w.Int(kOs, "RADIO SWAP ALLOWED", g_rsok);
    w.Int(kOs, "SAM OVERRIDE", g_samoverride);
    w.Int(kOs, "ID TIMER", g_idtimer);
    w.Int(kOs, "K1EL PTT", g_k1elptt);
    w.Int(kOs, "TOOLTIP", g_tooltips);
    w.Int(kOs, "CROSSBAND", g_crossband);
    w.Int(kOs, "K1EL THRU", g_k1elthru);
    w.Int(kOs, "K1EL DAH PRIORITY", g_k1eldahpriority);
    w.Int(kOs, "MIDI DEVICE NUMBER", g_mididevicenumber);
    // The key is nonzero when either the current flag or the saved one is set, so a choice held
    // only in g_newslicesaved is not lost at exit.
    w.Int(kOs, "NEW SLICE TO A", g_newslicetoa | g_newslicesaved);
    w.Int(kOs, "F6K PAN RANGES", g_f6kpanranges);
    w.Int(kOs, "REMOTERIG CW", g_remoterigcw);
    w.Int(kOs, "WRTC", g_wrtc);
    w.Int(kOs, "DAX", g_dax);
    // Only a slice radio has pans; for the others the stored index stays as loaded.
    w.Int(kOs, "VFOA PAN INDEX", slicemode::IsNetwork(g_slicemode) ? GetVfoAPanNumber() : g_vfoapanindex);
    w.Int(kOs, "RXB NOT A", g_rxbnota);
    w.Int(kOs, "F6K PERSISTENCE", g_f6kpersistence);
    w.Int(kOs, "EK070", g_ek070);
    w.Int(kOs, "1 RADIO SO2R", g_1radioso2r);
    w.Int(kOs, "EXPERT USE TCI", g_expertusetci);
    w.Int(kOs, "TWO PANS PER BAND", g_twopansperband);
    w.Int(kOs, "PARTNER BAND", g_partnerband);
    w.Int(kOs, "F6K OTRSP DELAY", g_f6kotrspdelay);
    w.Int(kOs, "F6K TX DELAY", g_f6ktxdelay);
    w.Int(kOs, "F6K ALWAYS FORCE POWER", g_f6kalwaysforcepower);
    w.Int(kOs, "F6K ALWAYS FORCE AGC", g_f6kalwaysforceagc);
    w.Int(kOs, "F6K 6 PAN SO2R", g_f6k6panso2r);
    FindVfoSlices();
    w.Int(kOs, "SLICE A ASSIGN", g_vexaslicea);
    w.Int(kOs, "SLICE B ASSIGN", g_vexasliceb);
    w.Int(kOs, "KEYER FORCED OFF", g_keyerforcedoff);
    w.Int(kOs, "SSB FORCED OFF", g_ssbforcedoff);
    w.Text(kOs, "F6K STATION NAME", g_f6kstationname);
    w.Int(kOs, "KEYER STATE", g_keyerstate);
    w.Int(kOs, "SELECTION", g_txops_page);
    w.Int(kOs, "TUNING KNOB", g_tuningknobstored);
    w.Int(kOs, "UTC_HOUR_CORRECTION", g_utchourcorrection);
    w.Int(kOs, "UTC_MINUTE_CORRECTION", g_utcminutecorrection);
    w.Text(kOs, "MEMORY FILE", g_memoryfile);
    // The main radio's port is written as it stands, with no "NONE" in place of an empty name as
    // the device ports have.
    w.Text(kIf, "COMPORT", g_portname[PORT_RADIO]);
    // For a Jupiter or an Argonaut V this key is left out, so the correction stored for another
    // radio is not replaced.
    if (!tentec::IsJupiterOrArgonautV(g_tentec)) w.Int(kOs, "FREQUENCY CORRECTION", g_frequencycorrection);
    w.Int(kOs, "RX320 FREQUENCY CORRECTION", g_rx320frequencycorrection);

    SavePlacements(w);
    SaveColoursAndScales(w);
    SaveKeyerAndTransmit(w);
    SaveStartOptions(w);
    SaveBands(w);
    SaveAssignments(w);
    w.Int(kPref, "LICENSE CLASS", g_licenseclass);
    // The two RX340 start options are written only while that exact model is selected; for others
    // the file keeps them.
    if (g_rx340 == rx340::kRx340) {
        w.Int(kOs, "GET RX340 AT START", g_getrx340atstart);
        w.Int(kOs, "GET RX340 LOCAL", g_getrx340local);
    }
    SaveRadioSelection(w);
    SaveDevicePorts(w);
    SaveOper3(path);
}

// Stage three. It takes the path from SaveOper2 instead of building it again and is the last stage
// to write before SaveOper commits.
void SaveOper3(const std::string& path) {
    const Writer w{path};
    for (int i = 0; i < 3; ++i) w.Text(kOs, strprintf("User %d MT Only", i + 1), g_usermtonly[i]);
    for (int i = 0; i < 3; ++i) w.Text(kOs, strprintf("User %d MT Exec", i + 1), g_usermtexec[i]);
    for (int i = 0; i < 3; ++i) w.Text(kOs, strprintf("User %d MT Dir", i + 1), g_usermtdir[i]);
    w.Int(kOs, "POLLING", g_polling);
    w.Int(kOs, "SO2R NO SPLIT", g_so2rnosplit);
    w.Int(kOs, "OLD SOUND", g_oldsound);
    w.Int(kOs, "THP VFOB PORT", g_thpvfobport);
    w.Int(kOs, "Y SWEEP", g_ysweep);
    w.Text(kOs, "LDG1000 ANTENNA FILE", g_ldg1000antennafile);
    w.Int(kOs, "LDG1000", g_ldg1000);
    w.Int(kOs, "TMATE2 PEAK", g_tmate2peak);
    w.Int(kOs, "RIP COMP", g_ripcomp);
    w.Int(kOs, "TIE TRIP RIP", g_tietriprip);
    w.Int(kOs, "SPEAKER ALWAYS ON", g_speakeralwayson);
    w.Int(kOs, "F6000 XVTR FLAG", g_f6000xvtrflag);
    w.Int(kOs, "DISPLAY ALWAYS ON", g_displayalwayson);
    w.Int(kOs, "TURN OFF DISPLAY", g_turnoffdisplay);
    w.Int(kOs, "TRIP COMP", g_tripcomp);
    w.Int(kOs, "MAX SWEEP RFGAIN", g_maxsweeprfgain);
    w.Int(kOs, "RIP OK", g_ripok);
    w.Int(kOs, "NOTCH FORCED OFF", g_notchforcedoff);
    w.Int(kOs, "QUEUE MAX", g_queuemax);
    w.Int(kOs, "PC MIC GAIN", g_pcmicgain);
    w.Int(kOs, "Omni 7 Latency", g_omni7latency);
    w.Int(kOs, "TRIP GAIN", g_tripgain);
    w.Int(kOs, "NO TRIP", g_notrip);
    w.Int(kOs, "PC SPEECH", g_pcspeech);
    w.Int(kOs, "DELAY X", g_delayx);
    w.Int(kOs, "OMNI7 QUEUE", g_omni7queue);
    w.Int(kOs, "POD TOGGLE", g_podtoggle);
    w.Int(kOs, "DIRECTIQ MAIN OFFSET", g_directiqmainoffset);
    w.Int(kOs, "TRXPAN MAIN OFFSET", g_trxpanmainoffset);
    w.Int(kOs, "PC VOLUME", g_pcvolume);
    w.Int(kOs, "MAX ANT2", g_maxant2);
    w.Int(kOs, "F6K DELAY", g_f6kdelay);
    // The user button texts are written only for the radios listed here. With any other radio the
    // stored names and values stay in the file, so trying a different radio does not wipe them.
    if (g_k2 == model::kK2 || IsK3Group() || g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp ||
        g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S || g_rx340only) {
        for (int i = 0; i < 10; ++i) w.Text(kOs, strprintf("user %d", i + 1), g_usernames[i]);
        for (int i = 0; i < 10; ++i) w.Text(kOs, strprintf("userval %d", i + 1), g_uservalues[i]);
    }
    // Gathers seven separate flags so the loop can use n - 2 for both the flag and the port: THP2
    // uses element 0 and THP8 element 6. The port constants from PORT_THP2 on must therefore be
    // consecutive. The first THP port is handled further down, since it has a field on the
    // settings window.
    const int inUse[] = {g_thp2, g_thp3, g_thp4, g_thp5, g_thp6, g_thp7, g_thp8};
    for (int n = 2; n <= 8; ++n)
        w.Port(strprintf("THP%d COMPORT", n), inUse[n - 2] != 0, g_portname[PORT_THP2 + (n - 2)]);
    w.Int(kIf, "SAINSMART RELAY", g_sainsmart);
    w.Port("SAINSMART COMPORT", g_sainsmart != 0, g_portname[PORT_SAINSMART]);
    // The limit arrays are used from element 1, and this loop includes the first THP port, unlike
    // the port loop above.
    for (int n = 1; n <= 8; ++n) {
        w.Fmt(kIf, strprintf("THP%d AMP LO LIMIT", n), "%f", g_thpamplolimit[n]);
        w.Fmt(kIf, strprintf("THP%d AMP HI LIMIT", n), "%f", g_thpamphilimit[n]);
    }
    SavePortText(w, "THP COMPORT", CTransOps::kThpPort, PORT_THP1);
    w.Int(kIf, "THP BAUD", g_thpbaud);
    w.Int(kIf, "ALPHA 87A BAUD", g_alpha87abaud);
    w.Int(kIf, "KPA500 BAUD", g_kpa500baud);
    w.Int(kIf, "ACOM BAUD", g_acombaud);
    w.Int(kOs, "THP", g_thp);
    w.Int(kOs, "THP LOG", g_thplog);
    w.Int(kOs, "THP RTS", g_thprts);
    w.Int(kIf, "ADR2200", g_adr2200);
    // The three range sets are indexed from 1 to 10 like their keys. They hold whole numbers and
    // go through Int, while the limits that belong to them are written as reals further down.
    for (int n = 1; n <= 10; ++n) w.Int(kOs, strprintf("ANT RANGE %d", n), g_antrange[n]);
    for (int n = 1; n <= 10; ++n) w.Int(kOs, strprintf("ANTB RANGE %d", n), g_antbrange[n]);
    for (int n = 1; n <= 10; ++n) w.Int(kOs, strprintf("ANT RANGE %d PB", n), g_antpbrange[n]);
    for (int n = 1; n <= 8; ++n) {
        // The names are kept padded to ten characters; the file holds them without the trailing blanks,
        // which every read trims anyway, so an unchanged name is not rewritten on every run.
        std::string name = g_antname[n];
        while (!name.empty() && name.back() == ' ') name.pop_back();
        w.Text(kOs, strprintf("ANT %d NAME", n), name);
    }
    // Each band's list of receiver keys comes from BandReceiverKeys, so a key added there is saved
    // for every band without a change here.
    for (int band = 0; band < NUM_BANDS; ++band) SaveKeys(BandReceiverKeys(band), path);
    // Three decimals, so a limit of 7 is written as "7.000" and 14.35 as "14.350". There are ten
    // ranges in each set but only eight antenna names above, so the loops cannot be merged under
    // one bound.
    for (int n = 1; n <= 10; ++n) {
        w.Fmt(kOs, strprintf("ANT %d LOW", n), "%3.3f", g_antlow[n]);
        w.Fmt(kOs, strprintf("ANT %d HIGH", n), "%3.3f", g_anthigh[n]);
    }
    for (int n = 1; n <= 10; ++n) {
        w.Fmt(kOs, strprintf("ANTB %d LOW", n), "%3.3f", g_antblow[n]);
        w.Fmt(kOs, strprintf("ANTB %d HIGH", n), "%3.3f", g_antbhigh[n]);
    }
    for (int n = 1; n <= 10; ++n) {
        w.Fmt(kOs, strprintf("ANT %d LOW PB", n), "%3.3f", g_antpblow[n]);
        w.Fmt(kOs, strprintf("ANT %d HIGH PB", n), "%3.3f", g_antpbhigh[n]);
    }
    w.Text(kIf, "LDG COAX COMPORT", g_ldgcoaxcomport);
    w.Int(kOs, "TM2 RED", g_tm2red);
    w.Int(kOs, "TM2 GREEN", g_tm2green);
    w.Int(kOs, "TM2 BLUE", g_tm2blue);
    w.Int(kOs, "TM2 CONTRAST", g_tm2contrast);
    w.Int(kOs, "TM2 SPEED 1", g_tm2speed1);
    w.Int(kOs, "TM2 SPEED 2", g_tm2speed2);
    w.Int(kOs, "TM2 SPEED 3", g_tm2speed3);
    w.Int(kOs, "TM2 THRESH 1 2", g_tm2thresh12);
    w.Int(kOs, "TM2 THRESH 2 3", g_tm2thresh23);
    w.Int(kOs, "TM2 EVAL MS", g_tm2evalms);
    w.Int(kOs, "4O3A AG", g_4o3aag);
    w.Int(kOs, "4O3A AG PORT", g_4o3aagport);
    w.Text(kOs, "4O3A IP AG", g_4o3aipag);
    w.Int(kOs, "4O3A RG", g_4o3arg);
    w.Int(kOs, "4O3A RG PORT", g_4o3argport);
    w.Text(kOs, "4O3A IP RG", g_4o3aiprg);
    w.Int(kOs, "MON PREAMP", g_monpreamp);
    w.Int(kOs, "FT8 BANDS", g_swlbandset);
    w.Int(kOs, "MONPAN ANT", g_monpanant);
    // These key names follow no numbering, so they are listed in the order of g_monant. Moving a
    // name here without moving its value would store an antenna under the wrong key.
    const char* monKeys[6] = {"MON ANT1", "MON ANT2", "MON RX_A", "MON XVTR", "MON RX_B", "MON XVTB"};
    for (int i = 0; i < 6; ++i) w.Text(kOs, monKeys[i], g_monant[i]);
    w.Int(kOs, "F6K PAN AVERAGE", g_f6kpanaverage);
    w.Int(kOs, "F6K PAN FPS", g_f6kpanfps);
    w.Int(kOs, "F6K PAN GAIN", g_f6kpangain);
    w.Int(kOs, "F6K PAN RATE", g_f6kpanrate);
}
