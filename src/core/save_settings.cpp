// The exit save: SaveOper -> SaveOper2 -> SaveOper3, all inside one profile batch so that the few hundred
// keys cost one atomic replacement of the settings file. Every key goes through WriteIniValue, which skips
// a value unchanged since start. The keys are written in the stages' fixed order with their own
// conditions; values that live in windows (the front panel's offsets and presets, the placements, the
// settings window's lists) are read from the windows now, so a change made during the run is kept.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "core/band_memory_keys.h"
#include "core/color_names.h"
#include "core/creation_settings.h"
#include "core/freq_check.h"
#include "core/load_keys.h"
#include "core/load_settings.h"
#include "core/loaded_settings.h"
#include "core/main_win.h"
#include "core/oper_settings.h"
#include "core/settings_store.h"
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
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/widgets.h"

namespace {
// Section names as they stand in the settings file. They are part of the file's format: a changed
// spelling would send the values to a new section and leave the old keys behind unused.
const char* const kOs = "OPERATING STATUS";
const char* const kIf = "INTERFACE";
const char* const kPref = "PREFERENCE";
const char* const kRw = "RADIO WINDOW";

// One WriteIniValue per key, in the forms of the settings file.
class KeyWriter {
  public:
    // Takes the path by value and moves it in, so the writer owns its copy and does not depend on
    // the caller's string.
    explicit KeyWriter(std::string path) : m_path(std::move(path)) {}
    // The single way out of this class: the typed methods below turn their value into text and end
    // here, so a change to how a key is stored belongs in this one place.
    void Text(const char* section, const std::string& key, const std::string& value) const {
        WriteIniValue(section, key, value, m_path);
    }
    // Accepts any integer type, including bool, which is written as 1 or 0. A char passed here
    // would come out as its code number, which is why Char exists.
    template <class T>
    void Int(const char* section, const std::string& key, T value) const {
        // Stops a floating-point value at compile time, where the cast below would silently drop
        // its fraction. The cast lets one format string serve integers of different widths.
        static_assert(std::is_integral_v<T>);
        Text(section, key, strprintf("%lld", static_cast<long long>(value)));
    }
    // Six decimals with no padding: 0.5 is written as "0.500000".
    void Real(const char* section, const std::string& key, double v) const { Fmt(section, key, "%f", v); }
    // Pads with zeros to nine characters in total: 7.05 becomes "07.050000" and 14.1 becomes
    // "14.100000". A larger number is not cut, it simply gets longer.
    void Freq(const char* section, const std::string& key, double v) const { Fmt(section, key, "%09.6f", v); }
    // Three decimals: 1.8 becomes "1.800". The width of 2 in the format has no effect, because the
    // shortest result already has five characters.
    void BandLine(const char* section, const std::string& key, double v) const {
        Fmt(section, key, "%2.3f", v);
    }
    // Gives the same text as BandLine, since a width of 3 is also below the five characters that
    // three decimals take at least.
    void AntRange(const char* section, const std::string& key, double v) const {
        Fmt(section, key, "%3.3f", v);
    }
    // Rounds to a whole number and pads with zeros to six characters: 5000 becomes "005000".
    void Step(const char* section, const std::string& key, double v) const { Fmt(section, key, "%06.0f", v); }
    // Two decimals, so 1.5 becomes "1.50". Anything finer than a hundredth is rounded away in the
    // file.
    void Scale(const char* section, const std::string& key, float v) const {
        Fmt(section, key, "%01.2f", static_cast<double>(v));
    }
    // Stores the character itself: 'M' is written as "M", where Int would write 77.
    void Char(const char* section, const std::string& key, char c) const {
        Text(section, key, std::string(1, c));
    }
    // Stores a word, not the 1 or 0 that Int gives for a bool. The two forms are not
    // interchangeable for a key that already exists.
    void Flag(const char* section, const std::string& key, bool on) const {
        Text(section, key, on ? "TRUE" : "FALSE");
    }
    // Writes the name only when the port is in use and has one. Either condition failing gives
    // "NONE", so the key is not left with an empty value.
    void Port(const char* section, const std::string& key, bool inUse, const std::string& name) const {
        Text(section, key, inUse && !name.empty() ? name : "NONE");
    }
    void Color(const std::string& key, COLORREF color) const {
        // A colour without a name is not written: the file keeps its text.
        if (const char* name = ColorName(color)) Text(kRw, key, name);
    }
    const std::string& path() const { return m_path; }

  private:
    // Each format passed in must consume exactly one double. It arrives here as a variable, so a
    // mismatch between format and argument is easy to miss: keep the formats as the literals in
    // the methods above.
    void Fmt(const char* section, const std::string& key, const char* format, double v) const {
        Text(section, key, strprintf(format, v));
    }
    std::string m_path;
};

// May return null, so callers test the result and fall back to the globals.
CSwlPanel* Panel() { return g_swlpanel; }

// A settings-window check box or list as it stands now, or the loaded value while the window shows none.
int ExitState(CTransOps::ExitControl control, int loaded) {
    // A missing window and a control with no answer both end up negative and select the loaded
    // value. Zero is a real answer: a box now cleared returns 0 and replaces a loaded 1.
    const int state = g_transops ? g_transops->GetExitState(control) : -1;
    return state < 0 ? loaded : state;
}
// The window pointer is tested first, so with no window the call is skipped, the result is false
// and value stays as the caller set it.
bool ExitText(int text, std::string& value) { return g_transops && g_transops->GetExitText(text, value); }

// Prefers the text now in the sweep panel. If the panel cannot supply one, the loaded text is
// returned in full, without the length limit below.
std::string SweepText(const std::string& loaded) {
    std::string text;
    if (!g_sweeppanel.GetFrequencyText(text)) return loaded;
    // Keeps at most the first 15 characters. A shorter or empty text passes unchanged, as substr
    // from position 0 is valid even for an empty string.
    return text.substr(0, 15);
}
// A negative selection means that nothing is chosen, so the loaded index stands. Index 0 is the
// first entry and is saved like the others.
int SweepList(CSweepPanel::SweepList list, int loaded) {
    const int sel = g_sweeppanel.GetListSelection(list);
    return sel < 0 ? loaded : sel;
}

// The mode goes into the file as a word. Values other than 1 and 2, including 0 and numbers out of
// range, become "LSB".
const char* RttyModeName(int mode) { return mode == 2 ? "FSK" : mode == 1 ? "USB" : "LSB"; }

// "DENKOVI": the number, then the letter of the variant the load took from the text's second character.
std::string DenkoviText() {
    // With index 3, the text is "3M" when g_denkovi_multi is set and plain "3" when neither flag
    // is. The number has to come first, because the letters are appended to it.
    std::string text = strprintf("%d", g_denkovi_index);
    if (g_denkovi_multi) text += 'M';
    if (g_denkovi_bits) text += 'B';
    return text;
}

// First part of the stage. Where the front panel holds the live value it is taken from there, and
// the global is the fallback when there is no panel. Some globals are corrected or refreshed on
// the way, so this is not a read-only pass.
void SaveStageOneOptions(const KeyWriter& w) {
    CSwlPanel* panel = Panel();
    w.Int(kOs, "K2 SETTING", g_k2);
    w.Int(kOs, "OLD YAESU", g_yaesu);
    // Two globals share this key. Their bits are combined, so whichever one is set supplies the
    // value and 0 means that neither is.
    w.Int(kOs, "OMNI SETTING", g_omni7 | g_omni7fp);
    // One key covers three cases: 2 stands for g_rx340 equal to rx340::kRx400, and otherwise the
    // two remaining flags are combined.
    w.Int(kOs, "LAST RX340", g_rx340 == rx340::kRx400 ? 2 : (g_rx340only | rx331dir));

    w.Int(kOs, "VOLUME LOCK", g_volumelock);
    w.Int(kOs, "SPACE TIMER", g_spacetimer);
    w.Int(kOs, "VOLUME DIFF", g_volumediff);
    w.Int(kOs, "ATTN", panel ? panel->m_attn : g_attnsetting);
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
    // Zero and negative intervals are both stored as 0. The global itself is changed, so later
    // readers see the same value as the file.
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
    w.Int(kOs, "K2 DSP SELECTED", panel ? panel->m_dspon : g_k2dspselected);
    w.Int(kOs, "K2 DSP FILTER", panel ? panel->m_dspfilter : g_k2dspfilter);
    w.Int(kOs, "K2 DSP ANOTCH", panel ? panel->m_dspanotch : g_k2dspanotch);
    w.Int(kOs, "K2 DSP NR SELECTED", panel ? panel->m_dspnr : g_k2dspnrselected);
    w.Int(kOs, "K2 DSP NR", panel ? panel->m_dspnrlevel : g_k2dspnr);
    w.Int(kOs, "AMPTUNE DISABLE KEYING LOOP", g_amptunedisablekeyingloop);
    w.Int(kOs, "RTTY FSK", g_rttyfsk);

    // The sweep lists are asked for their current selection, and the second argument is used when
    // there is none. The globals themselves are not updated here.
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
    // Values above 1 are brought down to 1 before the write, in the global as well as in the file.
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
    // The global is refreshed from the settings window first and then written, so memory and file
    // agree. The other ExitState calls in this stage follow the same order; writing first would
    // store the value from before the operator's change.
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

// Saves the message texts and labels. Key numbers start at 1 and the arrays at 0, hence the n - 1
// in each loop.
void SaveStageOneTexts(const KeyWriter& w) {
    for (int n = 1; n <= 5; ++n) {
        // The buffers keep the at-sign form afterwards, as the file does.
        BlanksToAt(g_cwmemtext[n - 1]);
        w.Text(kOs, strprintf("MEMORY%d", n), g_cwmemtext[n - 1]);
    }
    for (int n = 1; n <= 4; ++n) {
        std::string text;
        // A text is taken from the panel only if the panel exists and returns one, and it is cut
        // to 63 characters. Otherwise the global keeps the loaded text, which is then what gets
        // written.
        if (g_ssbpanel && g_ssbpanel->GetMemoryText(n, text)) g_vkmemtext[n - 1] = text.substr(0, 63);
        w.Text(kOs, strprintf("VKMEM%d", n), g_vkmemtext[n - 1]);
    }
    for (int n = 1; n <= 5; ++n) w.Text(kOs, strprintf("CW TAG%d", n), g_cwtags[n - 1]);
    w.Text(kOs, "RTTY LABEL", g_rttylabel);
    w.Text(kOs, "RTTY LABEL2", g_rttylabel2);
    // Stored through RttyModeName, so the file holds "FSK", "USB" or "LSB" and not the mode
    // number.
    w.Text(kOs, "RTTY MODE", RttyModeName(g_rttymode));
    w.Text(kOs, "RTTY MODE2", RttyModeName(g_rttymode2));
}

// Last part of the stage. It depends on the adjustments SaveOper makes beforehand to the
// frequency, mode, model and power globals, because it writes several of them.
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

    // The separate step globals are gathered in key order so that one loop can write them: STEP1
    // takes steps[0] and STEP6 takes steps[5]. Reordering this list would swap the operator's
    // steps.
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
    // The key name follows the model in use, so each of the three models has its own stored value.
    // Saving with one leaves the keys of the other two untouched, and a radio outside the group
    // writes none of them.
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
    // The address and port are written only for the Ethernet connection. With another connection,
    // the stored pair stays in the file for later use.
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

    // Written from radio_freq as it is now. After the swap handling in SaveOper that is 14.1,
    // stored as "14.100000".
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
    // The same value as TXEQ, stored under a second key when g_kachina is set.
    if (g_kachina) w.Int(kOs, "KACH TXEQ", g_txeq);
    w.Int(kOs, "TVNPORT", g_tvnport);
    // The main window does the port output, so its pointer is tested as well as the setting. No
    // output is attempted once the window is gone.
    if (g_tvnport && g_mainwin) {
        // The parallel-port band output is cleared on the way out.
        g_mainwin->WriteBandOutputs(888, 0);
        g_mainwin->WriteBandOutputs(888, 0);
    }

    w.Freq(kOs, "VFO-B FREQUENCY", OPP_radio_freq);
    // These three offsets are the panel's current ones. The globals serve only as a fallback, so a
    // change made on the panel is saved even if its global still holds the loaded number.
    w.Int(kOs, "XIT FREQUENCY", panel ? panel->m_xit : g_xitfreq);
    w.Int(kOs, "RIT FREQUENCY", panel ? panel->m_rit : g_ritfreq);
    w.Int(kOs, "PBT FREQUENCY", panel ? panel->m_pbt : g_pbtfreqsetting);
    w.Int(kOs, "TWO METER POWER", g_twometerpower);
    w.Int(kOs, "SIX METER POWER", g_sixmeterpower);
    w.Real(kOs, "POWER FACTOR", g_powerfactor);
    w.Int(kOs, "SIX METER CRYSTAL CORRECTION", g_sixmetercrystalcorrection);
    // The IFs as read: an offset forced to 0 for a radio without the 2 m transverter must not replace
    // the operator's IF.
    w.Real(kOs, "SIX METER IF", g_sixmeterif);
    w.Real(kOs, "6M PERSEUS", g_6mperseus);
    w.Real(kOs, "2M PAN CORRECTION", g_2mpancorrection);
    w.Real(kOs, "432 PAN CORRECTION", g_432pancorrection);
    w.Int(kOs, "TWO METER CRYSTAL CORRECTION", g_twometercrystalcorrection);
    w.Real(kOs, "TWO METER IF", g_twometerif);
    w.Int(kOs, "TWO METER F6000 TXOUT", g_twometerf6000txout);
    w.Int(kOs, "F6K TXLOOP", g_f6ktxloop);
    w.Int(kOs, "F6K TXLOOPB", g_f6ktxloopb);
    w.Int(kOs, "TWO METER F6000 RXANT", g_twometerf6000rxant);

    // Here the array is indexed by the key number itself, unlike the n - 1 loops elsewhere: TV1 is
    // element 1, and element 0 is not saved.
    for (int k = 1; k <= 5; ++k) {
        const UserTransverter& tv = g_usertransverters[k];
        if (!tv.enabled) {
            // A transverter not in use keeps its other keys as they are.
            w.Text(kOs, strprintf("TV%d LOWER LIMIT", k), "0");
            continue;
        }
        w.Int(kOs, strprintf("TV%d F6000 TXOUT", k), tv.f6000txout);
        w.Int(kOs, strprintf("TV%d F6000 RXANT", k), tv.f6000rxant);
        // For a transverter in use this replaces the "0" that the branch above writes for a
        // disabled one, so the lower limit also shows whether the entry is active.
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
    // The cast stores the address as a signed byte: 100 stays 100, but 200 is written as -56.
    // Dropping the cast would change the text in the file for addresses above 127.
    w.Int(kIf, "RX340 ADDRESS", static_cast<signed char>(g_rx340address));
    w.Int(kIf, "XK2000 ADDRESS", g_xk2000address);

    w.Int(kOs, "LAST BUTTON", g_lastbutton);
    w.Int(kOs, "SQL SETTING", panel ? panel->m_sqlsetting : g_sqlsetting);
    w.Int(kOs, "SQL STATUS", panel ? panel->m_sqlon : g_sqlstatus);
    w.Int(kOs, "PBT STATUS", panel ? panel->m_pbton : pbtactive);
    // Without a panel, XIT is saved as off, while its frequency above still falls back to
    // g_xitfreq.
    w.Int(kOs, "XIT STATUS", panel ? panel->m_xiton : 0);
    w.Int(kOs, "RIT STATUS", panel ? panel->m_riton : g_ritstatus);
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
    // Modes are saved by name, so the stored text does not depend on the numeric values of the
    // mode constants.
    w.Text(kOs, "VFO-A MODE", ModeNameOf(g_mode));
    w.Text(kOs, "VFO-B MODE", ModeNameOf(g_modeb));
    w.Int(kOs, "BFO", g_bfo);
    w.Int(kOs, "VOLUME", g_volume);
    w.Int(kOs, "RF GAIN", g_rfgain);
    w.Int(kOs, "RF GAIN VFOB", g_rfgainb);
    // For a model value of kK2 or above outside the K3 group the noise setting is cleared, in the
    // global too, before it is written.
    if (g_k2 >= model::kK2 && !IsK3Group()) g_noisesetting = 0;
    w.Int(kOs, "NOISE SETTING", g_noisesetting);
    w.Int(kOs, "SP VISIBLE", g_spvisible);
    w.Int(kOs, "SPEECH", g_speech);
    w.Int(kOs, "SPEECHSAV", g_speechsav);
    w.Int(kOs, "SPEECH VALUE", g_speechvalue);
    w.Int(kOs, "SPEECH VALUE OUT", g_speechvalueout);
    // Written only while rx331dir is set, so a run with another receiver leaves the stored delay
    // alone.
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
    // The range test guards the array index. With no valid current band, g_power is left as it is
    // and saved that way.
    if (g_vfobpowerforced && g_current_band >= 0 && g_current_band < NUM_BANDS)
        g_power = g_bandpower[g_current_band];  // the power in force came from VFO B's band
    w.Int(kOs, "POWER", g_power);
    w.Int(kOs, "OLD POWER", g_oldpower);
    w.Int(kOs, "MIKE POWER", g_mikepower);
    w.Int(kOs, "ACC POWER", g_accpower);
    w.Int(kOs, "READ TIMER", g_readtimer);
    w.Char(kOs, "AGC MODE", g_agcmode);
    w.Char(kOs, "AGC MODE VFOB", g_agcmodeb);
    for (int n = 1; n <= 12; ++n) {
        // With a panel, the filter index comes from the preset object. Both sources are arrays
        // starting at 0, so "FILTER 1" is element 0 and "FILTER 12" is element 11.
        const int filter = panel ? panel->m_FilterPresets[n - 1].GetFilterIndex() : g_filterpreset[n - 1];
        w.Int(kPref, strprintf("FILTER %d", n), filter);
    }
    // The field is read into a local string, and g_hamcall changes only when the read succeeds. A
    // read that fails therefore cannot disturb the loaded call.
    std::string hamcall;
    if (ExitText(CTransOps::kHamCallField, hamcall)) g_hamcall = hamcall;
    w.Text(kPref, "HAM CALL", g_hamcall);
    g_local24hour = ExitState(CTransOps::kLocal24HourCheck, g_local24hour);
    w.Int(kPref, "LOCAL 24 HOUR", g_local24hour);
    w.Int(kOs, "FLEX AUTO TX SLICE", g_flexautotxslice);
    g_autodst = ExitState(CTransOps::kAutoDstCheck, g_autodst);
    w.Int(kOs, "AUTO DST", g_autodst);
    g_muteduringsweep = ExitState(CTransOps::kMuteSweepCheck, g_muteduringsweep);
    w.Int(kPref, "MUTE DURING SWEEP", g_muteduringsweep);
    // The passband values come straight from the globals, not from the panel as the filter indexes
    // above do.
    for (int n = 1; n <= 12; ++n) w.Int(kPref, strprintf("PBT FILTER %d", n), g_filterpbt[n - 1]);
}
}  // namespace

// Entry point of the save. It first adjusts globals that should not be stored as they stand, then
// opens the batch, runs the stages and commits. The adjustments change live state and are not
// undone, so this belongs at the end of a run.
void SaveOper() {
    if (!g_settingsloaded) {
        // Without a load there is no cache to compare with and no start folder: a save now would replace
        // every stored value with a default.
        WriteTrace("SaveOper: settings were not loaded, nothing saved");
        return;
    }
    WriteTrace("SaveOper");
    // Built from the start folder and not the current one, so a change of working directory during
    // the run does not move the settings file.
    const std::string path = SettingsPath(g_startdir);
    if (g_radioswapped && !g_rx2rx340 && !g_savedrx2rx340) {
        // The second receiver was acting as the main radio: the file keeps the main radio.
        g_newjup2 = g_newjup;
        // Frequency, step and mode are set to fixed values here, because the current ones belong
        // to the second receiver. The stages write these globals later, so the replacement has to
        // come before them.
        radio_freq = 14.1;
        g_step = 5000;
        g_k2 = g_savedk2;
        g_tentec = 0;
        g_rx320 = 0;
        g_rx2type = g_savedrx2type;
        g_mode = MODE_CW;
    }
    // The current power is filed under the input in use, and the other input keeps its own figure.
    // This must precede SaveStageOneTail, which writes both.
    if (g_micsource)
        g_accpower = g_power;
    else
        g_mikepower = g_power;

    // Opened before the first key is written and committed after SaveOper2 returns. A write moved
    // outside that span would no longer be part of the single replacement.
    platform::ProfileBatch batch(path);
    const KeyWriter w(path);
    SaveStageOneOptions(w);
    SaveStageOneTexts(w);
    SaveStageOneTail(w);
    // Continues the chain inside the same batch, so its keys are committed together with those
    // above.
    SaveOper2();
    // A failed commit is reported, but the function carries on: the permission step below still
    // applies to whatever file is at that path.
    if (!batch.Commit()) ReportSettingsNotSaved(path);
    // A file that holds the remote-base password or the Omni VII pass code is readable by its owner only.
    if (!g_multipassword.empty() || g_passcode != 0) platform::MakeOwnerOnly(path);
}

// Writes its one key at once with the profile call, outside any batch opened here and without
// WriteIniValue's comparison. The mark can thus be set and cleared again within one run, even when
// the new value equals the one present at start.
void SetMemoryCrash(int n) {
    // Uses the current directory, unlike SaveOper, so the key goes to the settings file of
    // whichever folder is current at the time of the call.
    const std::string path = SettingsPath(platform::CurrentDir());
    // Remembers that the mark was set. Other values of n are written to the file but leave this
    // flag as it was, so clearing the mark does not reset it.
    if (n == 1) g_memcrashwritten = 1;
    WritePrivateProfileStringA(kOs, "MEMORY CRASH", strprintf("%d", n).c_str(), path.c_str());
}
