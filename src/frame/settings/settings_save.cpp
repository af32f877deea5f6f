// Settings save: the exit save, SaveOper -> SaveOper2 -> SaveOper3, all inside one profile batch so that the
// few hundred keys cost one atomic replacement of the settings file. Every key goes through WriteIniValue,
// which skips a value unchanged since start. Each stage is a list of steps in the stage's fixed order; a step
// names the row of its key, so the key text, the variable and the form are spelled once, in the row. Values
// that live in windows (the front panel's offsets and presets, the placements, the settings window's lists)
// are read from the windows now, by the step's own code, so a change made during the run is kept.

#include "frame/settings/settings_save.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/color_names.h"
#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "frame/settings/key_tables.h"
#include "frame/settings/load_chain.h"
#include "frame/settings/settings_save_steps.h"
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
#include "settingswin/radio_choice.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/widgets.h"

namespace {
const char* const kOs = "OPERATING STATUS";
const char* const kIf = "INTERFACE";
const char* const kPref = "PREFERENCE";
const char* const kRw = "RADIO WINDOW";
const char* const kSpecial = "SPECIAL";

CSwlPanel* Panel() { return g_swlpanel; }

// A settings-window check box or list as it stands now, or the loaded value while the window shows none.
int ExitState(CTransOps::ExitControl control, int loaded) {
    const int state = g_transops ? g_transops->GetExitState(control) : -1;
    return state < 0 ? loaded : state;
}
bool ExitText(int text, std::string& value) { return g_transops && g_transops->GetExitText(text, value); }

std::string SweepText(const std::string& loaded) {
    std::string text;
    if (!g_sweeppanel.GetFrequencyText(text)) return loaded;
    return text.substr(0, 15);
}
int SweepList(CSweepPanel::SweepList list, int loaded) {
    const int sel = g_sweeppanel.GetListSelection(list);
    return sel < 0 ? loaded : sel;
}

// The K2 filter keys are kept for the radios that read them.
bool HasK2Filters() { return IsSemicolonRadio() || g_rx2type == rx2type::kSecondK2; }

// "DENKOVI": the number, then the letter of the variant the load took from the text's second character.
std::string DenkoviText() {
    std::string text = strprintf("%d", g_denkovi_index);
    if (g_denkovi_multi) text += 'M';
    if (g_denkovi_bits) text += 'B';
    return text;
}

void Location(const KeyWriter& w, const char* section, const CWnd* wnd) {
    if (!wnd || !wnd->GetSafeHwnd()) return;  // a window never created has no placement to keep
    CPoint place;
    if (!PanePlaceToStore(wnd, place)) return;  // never moved from its default place
    w.Text(section, "LOCATION", strprintf("%04d %04d", place.x, place.y));
}

void FontSizesForScale(float s, int& micro, int& small) {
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

// The factor a scale row holds.
float& ScaleOf(const SettingKey& row) { return *static_cast<float*>(row.var); }

// A scale edit field of the settings window replaces its stored scale; true when the scale changed.
bool ScaleFromField(int field, float& scale) {
    std::string text;
    if (!ExitText(field, text)) return false;
    const float value = static_cast<float>(std::atof(text.c_str()));
    if (value == scale) return false;
    scale = value;
    return true;
}

// The assignment list's selected text; while no settings window shows the list the file keeps its text.
void Assignment(const KeyWriter& w, const char* key, int list) {
    std::string text;
    if (ExitText(CTransOps::kAssignment1 + list - 1, text)) w.Text(kPref, key, text);
}

void SaveAssignments(const KeyWriter& w) {
    if (g_flexknob) {
        const struct {
            const char* key;
            int list;
        } rows[] = {{"FLX AUX1 SINGLE", 1},  {"FLX AUX2 SINGLE", 2},  {"FLX AUX3 SINGLE", 3},
                    {"FLX AUX1 DOUBLE", 7},  {"FLX AUX2 DOUBLE", 8},  {"FLX AUX3 DOUBLE", 9},
                    {"FLX AUX1 LONG", 10},   {"FLX AUX2 LONG", 11},   {"FLX AUX3 LONG", 12},
                    {"FLX KNOB SINGLE", 13}, {"FLX KNOB DOUBLE", 14}, {"FLX KNOB LONG", 4}};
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
        for (int n = 1; n <= 9; ++n) Assignment(w, strprintf("302 NUMERIC KEY %d", n).c_str(), 3 + n);
        Assignment(w, "302 PERIOD KEY", 13);
        Assignment(w, "302 NUMERIC KEY 0", 14);
    }
}

// A selection key from a list position, or the value read at start while no settings window shows the
// list (a key the start did not read keeps its text).
void Selection(const KeyWriter& w, const char* section, const char* key, int position, int value) {
    if (position >= 0) {
        w.Int(section, key, value);
        return;
    }
    const int loaded = SelectionAsLoaded(key);
    if (loaded >= 0) w.Int(section, key, loaded);
}

// A second-radio button: checked now, or as the start found it (its port key named a port).
bool SecondRadio(CTransOps::ExitControl button, bool loaded) {
    return ExitState(button, loaded ? 1 : 0) != 0;
}

void SavePortText(const KeyWriter& w, const char* key, int text, int portIndex) {
    std::string port;
    if (!ExitText(text, port)) port = g_portname[portIndex].empty() ? "NONE" : g_portname[portIndex];
    w.Text(kIf, key, port);
}

// The second receivers and the Ten-Tec list: "RX330" follows the list and the RX-330 button together.
void SaveSecondReceivers(const KeyWriter& w) {
    const int tentec = ExitState(CTransOps::kTenTecList, -1);
    const bool rx330 = SecondRadio(CTransOps::kSecondRadioRx330, g_rx330 != 0);
    const bool rx340 = SecondRadio(CTransOps::kSecondRadioRx340, PortKeyTaken("RX340 COMPORT"));
    const bool rx331 = SecondRadio(CTransOps::kSecondRadioRx331, PortKeyTaken("RX331 COMPORT"));
    const std::string& rx2port = g_portname[PORT_RX2];
    std::string port;
    g_rx330 = (rx330 || tentec == 7) ? 1 : 0;
    w.Int(kIf, "RX330", g_rx330);
    w.Port("RX340 COMPORT", rx340, ExitText(CTransOps::kSecondRadioPort, port) ? port : rx2port);
    w.Port("RX331 COMPORT", rx331 || rx330, ExitText(CTransOps::kSecondRadioPort, port) ? port : rx2port);
    Selection(w, kOs, "RX331 ONLY", tentec, tentec == 6 || tentec == 7);
    Selection(w, kOs, "RX340 ONLY", tentec, tentec == 5);
    Selection(w, kOs, "RX400 ONLY", tentec, tentec == 12);
    Selection(w, kOs, "XK2000", tentec, tentec == 13 ? 1 : tentec == 14 ? 2 : 0);
    Selection(w, kOs, "KACHINA", tentec, tentec == 15);
}

// "KENWOOD" from its list, and "HERMES" for the radio that position names: the next start's. The running
// program keeps its own radio's value until that start; a save only writes.
int s_savedhermes = 0;  // "HERMES" as the save writes it
void SaveKenwoodList(const KeyWriter& w) {
    int kenwood = ExitState(CTransOps::kKenwoodList, -1);
    const int position = kenwood >= 0 ? kenwood : SelectionAsLoaded("KENWOOD");
    s_savedhermes = g_hermes;
    if (g_hermes == hermes::kThetis && (position == 11 || position == 12)) {
        WriteTrace("a changed hermes to 1");
        s_savedhermes = hermes::kAnan;
    } else if (g_hermes != hermes::kThetis && (position == 38 || position == 39)) {
        WriteTrace("f set hermes to 2");
        s_savedhermes = hermes::kThetis;
    }
    Selection(w, kOs, "KENWOOD", kenwood, kenwood);
}

void SaveRadioLists(const KeyWriter& w) {
    const int tentec = ExitState(CTransOps::kTenTecList, -1);
    const int kenwood = ExitState(CTransOps::kKenwoodList, -1);
    const std::string& rx2port = g_portname[PORT_RX2];
    std::string port;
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
        const bool checked = SecondRadio(s.button, PortKeyTaken(s.key));
        w.Port(s.key, checked, ExitText(CTransOps::kSecondRadioPort, port) ? port : rx2port);
    }

    Selection(w, kOs, "JUPITER LOGGING", tentec, tentec == 2);
    Selection(w, kOs, "OMNI 7 LOGGING", tentec, tentec == 9);
    Selection(w, kOs, "K2", kenwood, kenwood == 13);
    Selection(w, kOs, "ARGOV ONLY", tentec, tentec == 8);
    Selection(w, kOs, "OMNI7", tentec, tentec == 10 ? 1 : tentec == 11 ? 2 : 0);
}

// ---- The steps of the three stages, in the order the file gets its keys ----

// Stage 1: model codes, operating options, frequencies, modes, transverters, filter presets.
const std::vector<SaveStep> kStageOne = {
    {kOs, "K2 SETTING", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_k2); }},
    {kOs, "OLD YAESU", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_yaesu); }},
    {kOs, "OMNI SETTING", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_omni7 | g_omni7fp); }},
    {kOs, "LAST RX340",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, g_rx340 == rx340::kRx400 ? 2 : (g_rx340only | rx331dir));
     }},
    {kOs, "VOLUME LOCK"},
    {kOs, "SPACE TIMER"},
    {kOs, "VOLUME DIFF"},
    {kOs, "ATTN",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->Attn() : g_attnsetting);
     }},
    {kOs, "PREAMP", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, m_PreAmpState); }},
    {kOs, "STATION SORT"},
    {kOs, "AUTO TUNE"},
    {kOs, "SSB LOW CUT"},
    {kOs, "DWELL2"},
    {kOs, "MD6 TUNE"},
    {kOs, "RESUME"},
    {kOs, "SWEEP DELAY"},
    {kOs, "RIT DELAY"},
    {kOs, "K1EL KEYER"},
    {kOs, "STEPPIR"},
    {kOs, "STEPPIR KENWOOD"},
    {kOs, "GROUND ANTS"},
    {kOs, "MAX PAN WIDTH"},
    {kOs, "MODE OLD WAY"},
    {kOs, "M2 ROTOR"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         if (g_rotorpoll < 1) g_rotorpoll = 0;
     }},
    {kOs, "ROTOR POLL"},
    {kOs, "RECEIVE ONLY"},
    {kOs, "MULTI CLIENT"},
    {kOs, "AUTO LOGON"},
    {kOs, "SOCK TIMEOUT"},
    {kOs, "ROTOR LOW LIMIT"},
    {kOs, "ROTOR HIGH LIMIT"},
    {kOs, "AMP TUNE RESTORE POWER"},
    {kOs, "POD RIT DIVISOR"},
    {kOs, "SKIP O7 POLL"},
    {kOs, "O7 ETHERNET POLL"},
    {kOs, "CALL WINDOW"},
    {kOs, "PERSEUS PAN"},
    {kOs, "THP POLL"},
    {kOs, "HDSDR IF"},
    {kOs, "SO2R EXPERT SPLIT"},
    {kOs, "N1MM RADIO"},
    {kOs, "N1MM PORT"},
    {kOs, "SOCKHUB SEND PORT"},
    {kOs, "SOCKHUB IP"},
    {kOs, "SOCKHUB RECEIVE PORT"},
    {kOs, "FLEX UPDATE BAND"},
    {kOs, "MOUSE WHEEL"},
    {kOs, "K1EL SERIAL REMOTE"},
    // The K2 DSP state is the panel's (what the service dispatcher's codes 5, 4, 7, 9 and 11 answer).
    {kOs, "K2 DSP SELECTED",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->DspOn() : g_k2dspselected);
     }},
    {kOs, "K2 DSP FILTER",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->DspFilter() : g_k2dspfilter);
     }},
    {kOs, "K2 DSP ANOTCH",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->DspAnotch() : g_k2dspanotch);
     }},
    {kOs, "K2 DSP NR SELECTED",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->DspNr() : g_k2dspnrselected);
     }},
    {kOs, "K2 DSP NR",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->DspNrLevel() : g_k2dspnr);
     }},
    {kOs, "AMPTUNE DISABLE KEYING LOOP"},
    {kOs, "RTTY FSK"},
    {kOs, "SWEEP RANGE",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, SweepList(CSweepPanel::kRangeList, g_sweeprange));
     }},
    {kOs, "SWEEP THRESH",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, SweepList(CSweepPanel::kThreshList, g_sweepthresh));
     }},
    {kOs, "SWEEP FREQ", [](const KeyWriter& w, const SettingKey* r) { w.Text(*r, SweepText(g_sweepfreq)); }},
    {kOs, "SWEEP CENTER",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, SweepList(CSweepPanel::kCenterList, g_sweepcenter));
     }},
    {kOs, "SWEEP STYLE",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, SweepList(CSweepPanel::kStyleList, g_sweepstyle));
     }},
    {kOs, "SWEEP PULSE"},
    {kOs, "Ten-Tec File Interface"},
    {kOs, "Touch Screen"},
    {kOs, "PGXL AUTO TEMP"},
    {kOs, "USING PGXL AMP"},
    {kOs, "KACHINA FAST AGC"},
    {kOs, "KACHINA MED AGC"},
    {kOs, "KACHINA SLOW AGC"},
    {kOs, "NO TUNE SAVE"},
    {kOs, "PC_UTC"},
    {kOs, "USING K3 IF"},
    {kOs, "AMP TUNE OFFSET"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         if (g_poweronoff > 1) g_poweronoff = 1;
     }},
    {kOs, "POWER ONOFF"},
    {kOs, "PBT_SCALE"},
    {kOs, "RIT_SCALE"},
    {kOs, "USE LINE FOR SPEAKER"},
    {kOs, "BIG SWEEP"},
    {kOs, "YAESU BREAK IN"},
    {kOs, "SM RECORD"},
    {kOs, "SMETER FILE"},
    {kOs, "LPPAN DIRECT"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         g_trxpan = ExitState(CTransOps::kTrxPanCheck, g_trxpan);
     }},
    {kOs, "TRX PAN"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         g_nap3 = ExitState(CTransOps::kNap3Check, g_nap3);
     }},
    {kOs, "NAP3"},
    {kOs, "SHOW SM"},
    {kOs, "FM CTS"},
    {kOs, "60 METERS CONSTANT"},
    {kOs, "60 METER FILTER"},
    {kOs, "60 METER LOCUT"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         g_k2dsp = ExitState(CTransOps::kK2DspCheck, g_k2dsp);
     }},
    {kOs, "K2 DSP"},
    {kOs, "GRIFFIN POWERMATE"},
    {kOs, "HIGH SPEED TUNING FACTOR"},
    {kOs, "HIGH SPEED SENSITIVITY"},
    {kOs, "MAX SWR"},
    {kOs, "MAX SWR POWER"},
    {kOs, "POD DESENSE"},
    {kOs, "POD THRESHOLD"},
    {kOs, "S METER COMP"},
    {kOs, "RX320 TRANSFER FILE"},
    {kOs, "CW FILE NAME"},
    {kOs, "TRANSFER FOLDER"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         for (int n = 1; n <= 5; ++n) {
             // The buffers keep the at-sign form afterwards, as the file does.
             BlanksToAt(g_cwmemtext[n - 1]);
             w.Text(kOs, strprintf("MEMORY%d", n), g_cwmemtext[n - 1]);
         }
         for (int n = 1; n <= 4; ++n) {
             std::string text;
             if (g_ssbpanel && g_ssbpanel->GetMemoryText(n, text)) g_vkmemtext[n - 1] = text.substr(0, 63);
             w.Text(kOs, strprintf("VKMEM%d", n), g_vkmemtext[n - 1]);
         }
     }},
    {kOs, "CW TAG1"},
    {kOs, "CW TAG2"},
    {kOs, "CW TAG3"},
    {kOs, "CW TAG4"},
    {kOs, "CW TAG5"},
    {kOs, "RTTY LABEL"},
    {kOs, "RTTY LABEL2"},
    {kOs, "RTTY MODE"},
    {kOs, "RTTY MODE2"},
    {kOs, "RTTY OFFSET"},
    {kOs, "RTTY OFFSET2"},
    {kOs, "MUTE SPEAKER ONLY"},
    {kOs, "CWID"},
    {kOs, "USE AMP TUNE POWER"},
    {kOs, "MANUAL MIKE ACC INP"},
    {kOs, "RED FREQ ON XMIT"},
    {kOs, "SMETER ONLY DISPLAY"},
    {kOs, "SAVE FMCTS"},
    {kOs, "SSB LOW CUT FLEX"},
    {kOs, "SSB HIGH CUT FLEX"},
    {kOs, "ALLOW TXBW OVERRIDE"},
    {kOs, "ACCINP"},
    {kOs, "VARIABLE FREQUENCY SCALE"},
    {kOs, "Left-Right Tuning Knob"},
    {kOs, "REMOTE POD PTT TOGGLE"},
    {kOs, "SPACE PTT"},
    {kOs, "KW METER"},
    {kOs, "REMOVE EXTRA DECIMAL"},
    {kOs, "ZELTO"},
    {kOs, "EVENT"},
    {kOs, "LOGS"},
    {kOs, "KWRTS"},
    {kOs, "STEP1"},
    {kOs, "STEP2"},
    {kOs, "STEP3"},
    {kOs, "STEP4"},
    {kOs, "STEP5"},
    {kOs, "STEP6"},
    {kOs, "AMSTEP"},
    {kOs, "SAMSTEP"},
    {kOs, "SSBSTEP"},
    {kOs, "CWSTEP"},
    {kOs, "FMSTEP"},
    {kOs, "RTTYSTEP"},
    {kOs, "MWSTEP"},
    {kOs, "CW FILTER POSITION"},
    {kOs, "AMP TUNE FILTER POSITION"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         w.Int(kOs, "Omni VII DIRECT", g_omniviidirect);
     }},
    {kOs, "QUIET SCREEN"},
    {kOs, "KW CWR"},
    {kOs, "XK2000 7E1"},
    {kOs, "XK2000 POLL TIME"},
    // One key of the three, chosen by the Elecraft sub-model.
    {kOs, "KX3 100", nullptr, [] { return IsK3Group() && g_kx == kx::kKx3; }},
    {kOs, "KX2 100", nullptr, [] { return IsK3Group() && g_kx == kx::kKx2; }},
    {kOs, "K3 100", nullptr, [] { return IsK3Group() && g_kx != kx::kKx3 && g_kx != kx::kKx2; }},
    {kOs, "M2 ROTOR BAUD"},
    {kOs, "SPECIAL WEIGHT"},
    {kOs, "TALVANE"},
    {kOs, "NEWJUP"},
    {kOs, "ADRK3ON PORT"},
    {kOs, "SCREEN TIMEOUT"},
    {kOs, "KENWOOD CW BASE"},
    {kOs, "DIAG TEST"},
    {kOs, "USE AMP LIMIT"},
    {kOs, "AM FILTER POSITION"},
    {kOs, "RTTY FILTER POSITION"},
    {kOs, "RTTY2 FILTER POSITION"},
    {kOs, "SSB FILTER POSITION"},
    {kOs, "SWEEP FORMAT",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, SweepList(CSweepPanel::kFormatList, g_sweepformat));
     }},
    {kOs, "SWEEP MAX HOLD"},
    {kOs, "TUNE TXLOOP OFF"},
    {kOs, "NO USER4 RELAY"},
    {kOs, "TUNE POWER"},
    {kOs, "CALLSIGN"},
    {kOs, "RADIO IP", nullptr, [] { return g_omni7 == omni7::kEthernet; }},
    {kOs, "PORT", nullptr, [] { return g_omni7 == omni7::kEthernet; }},
    {kOs, "SWITCH PORT"},
    {kOs, "HF AUTO PORT"},
    {kOs, "HF AUTO IP"},
    {kOs, "RIT POD TOGGLE"},
    {kOs, "REMOTE SWITCH"},
    {kOs, "PASS CODE"},
    {kOs, "NEXT TIME"},
    {kOs, "LONG START TIME"},
    {kOs, "START TIME"},
    {kOs, "LOGOFF TIME"},
    {kOs, "LONG ACCUM TIME"},
    {kOs, "160 meter line"},
    {kOs, "80 meter line"},
    {kOs, "40 meter line"},
    {kOs, "VEXA 30"},
    {kOs, "VEXA 40"},
    {kOs, "VEXA 75"},
    {kOs, "VEXA 80"},
    {kOs, "4041 meter line"},
    {kOs, "20 meter line"},
    {kOs, "15 meter line"},
    {kOs, "10 meter line"},
    {kOs, "6 meter line"},
    {kOs, "6 meter SSB TOP"},
    {kOs, "LOW AM POWER"},
    {kOs, "METER PREF"},
    {kOs, "SUPPRESS TRANSVERTER WARNINGS"},
    {kOs, "VFO-A FREQUENCY"},
    {kOs, "FSCAN START"},
    {kOs, "ROUNDOFF"},
    {kOs, "F6K AUTOPAN"},
    {kOs, "ZIN SCALE"},
    {kOs, "EMUL K1EL"},
    {kOs, "FSCAN STOP"},
    // The increment and dwell are kept in Hz and ms; the older kHz and seconds keys are cleared.
    {kOs, "FSCAN INCR HZ", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_scanincrementhz); }},
    {kOs, "FSCAN INCR", [](const KeyWriter& w, const SettingKey* r) { w.Text(*r, "0"); }},
    {kOs, "FSCAN DIRECTION"},
    {kOs, "AFMATRIX"},
    {kOs, "PTTMATRIX"},
    {kOs, "FSCAN DEAD"},
    {kOs, "FSCAN GAZE"},
    {kOs, "FSCAN DWELL MSECS", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_scandwellms); }},
    {kOs, "FSCAN DWELL", [](const KeyWriter& w, const SettingKey* r) { w.Text(*r, "0"); }},
    {kOs, "OMNI VII MEMORY TIMER"},
    {kOs, "CWID POWER"},
    {kOs, "RADIO ID"},
    {kOs, "IF300"},
    {kOs, "IF500"},
    {kOs, "IFSELECT"},
    {kOs, "RXEQ"},
    {kOs, "F6K RXEQ BY MODE"},
    {kOs, "K2 4 FILTERS"},
    {kOs, "TXEQ"},
    // The Kachina keeps a copy of "TXEQ".
    {kOs, "KACH TXEQ", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_txeq); },
     [] { return g_kachina != 0; }},
    {kOs, "TVNPORT"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         if (g_tvnport && g_mainwin) {
             // The parallel-port band output is cleared on the way out.
             g_mainwin->WriteBandOutputs(888, 0);
             g_mainwin->WriteBandOutputs(888, 0);
         }
     }},
    {kOs, "VFO-B FREQUENCY"},
    {kOs, "XIT FREQUENCY",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->Xit() : g_xitfreq);
     }},
    {kOs, "RIT FREQUENCY",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->Rit() : g_ritfreq);
     }},
    {kOs, "PBT FREQUENCY",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->Pbt() : g_pbtfreqsetting);
     }},
    {kOs, "TWO METER POWER"},
    {kOs, "SIX METER POWER"},
    {kOs, "POWER FACTOR"},
    {kOs, "SIX METER CRYSTAL CORRECTION"},
    // The IFs, from the band edge minus the IF that the variables hold (not from the offsets: an offset
    // forced to 0 for a radio without the 2 m transverter must not replace the operator's IF).
    {kOs, "SIX METER IF", [](const KeyWriter& w, const SettingKey* r) { w.Real(*r, 50.0 - g_sixmeterif); }},
    {kOs, "6M PERSEUS"},
    {kOs, "2M PAN CORRECTION"},
    {kOs, "432 PAN CORRECTION"},
    {kOs, "TWO METER CRYSTAL CORRECTION"},
    {kOs, "TWO METER IF", [](const KeyWriter& w, const SettingKey* r) { w.Real(*r, 144.0 - g_twometerif); }},
    {kOs, "TWO METER F6000 TXOUT"},
    {kOs, "F6K TXLOOP"},
    {kOs, "F6K TXLOOPB"},
    {kOs, "TWO METER F6000 RXANT"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         for (int k = 1; k <= 5; ++k) {
             const KeyTable rows = UserTransverterKeys(k);
             if (!g_usertransverters[k].enabled) {
                 // A transverter not in use keeps its other keys as they are.
                 const std::string lower = strprintf("TV%d LOWER LIMIT", k);
                 for (const SettingKey& row : rows)
                     if (row.key == lower) w.Text(row, "0");
                 continue;
             }
             for (const SettingKey& row : rows) w.Row(row);
         }
     }},
    {kOs, "AM POWER"},
    {kOs, "VOX CHANGE"},
    {kIf, "RX340 ADDRESS",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, static_cast<signed char>(g_rx340address));
     }},
    {kIf, "XK2000 ADDRESS"},
    {kOs, "LAST BUTTON"},
    {kOs, "SQL SETTING",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->SqlSetting() : g_sqlsetting);
     }},
    {kOs, "SQL STATUS",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->SqlOn() : g_sqlstatus);
     }},
    {kOs, "PBT STATUS",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->PbtOn() : pbtactive);
     }},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         w.Int(kOs, "XIT STATUS", Panel() ? Panel()->XitOn() : 0);
     }},
    {kOs, "RIT STATUS",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, Panel() ? Panel()->RitOn() : g_ritstatus);
     }},
    {kOs, "AUX T HANG"},
    {kOs, "AUX T HANG CW"},
    {kOs, "INTERNAL TUNER"},
    {kOs, "TUNER ANTENNA"},
    {kOs, "FLEX RECEIVE ANTENNA"},
    {kOs, "KACHINA RECEIVE ANTENNA"},
    {kOs, "KACHINA XMIT ANTENNA"},
    {kOs, "WAVENODE"},
    {kOs, "WAVE SENSOR"},
    {kOs, "LDG SWR"},
    {kOs, "SWEEP INTEGRATE"},
    {kOs, "SWEEP DYNAMIC"},
    {kOs, "VFO-A MODE"},
    {kOs, "VFO-B MODE"},
    {kOs, "BFO"},
    {kOs, "VOLUME"},
    {kOs, "RF GAIN"},
    {kOs, "RF GAIN VFOB"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         if (model::IsSemicolon(g_k2) && !IsK3Group()) g_noisesetting = 0;
     }},
    {kOs, "NOISE SETTING"},
    {kOs, "SP VISIBLE"},
    {kOs, "SPEECH"},
    {kOs, "SPEECHSAV"},
    {kOs, "SPEECH VALUE"},
    {kOs, "SPEECH VALUE OUT"},
    {kOs, "RX331 DELAY", nullptr, [] { return rx331dir != 0; }},
    {kOs, "NOTCH SETTING"},
    {kOs, "NBSQ"},
    {kOs, "VFOB VOLUME"},
    {kOs, "K3 RXLOOP"},
    {kOs, "ADJUST CWSSB"},
    {kOs, "ATTACK RATE"},
    {kOs, "DECAY RATE"},
    {kOs, "HANG TIME"},
    {kOs, "RX331 SEMIBREAKIN"},
    {kOs, "RX400 ATTACK"},
    {kOs, "RX400 DECAY"},
    {kOs, "RX400 HANG"},
    {kOs, "WORD SEND"},
    {kOs, "CW POPOUT"},
    {kOs, "DENKOVI", [](const KeyWriter& w, const SettingKey* r) { w.Text(*r, DenkoviText()); }},
    {kOs, "LP500"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         if (g_vfobpowerforced && g_current_band >= 0 && g_current_band < NUM_BANDS)
             g_power = g_bandpower[g_current_band];  // the power in force came from VFO B's band
     }},
    {kOs, "POWER"},
    {kOs, "OLD POWER"},
    {kOs, "MIKE POWER"},
    {kOs, "ACC POWER"},
    {kOs, "READ TIMER"},
    {kOs, "AGC MODE"},
    {kOs, "AGC MODE VFOB"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         for (int n = 1; n <= 12; ++n) {
             const int filter = Panel() ? Panel()->GetFilterPresetFilter(n) : g_filterpreset[n - 1];
             w.Int(kPref, strprintf("FILTER %d", n), filter);
         }
         std::string hamcall;
         if (ExitText(CTransOps::kHamCallField, hamcall)) g_hamcall = hamcall;
     }},
    {kPref, "HAM CALL"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         g_local24hour = ExitState(CTransOps::kLocal24HourCheck, g_local24hour);
     }},
    {kPref, "LOCAL 24 HOUR"},
    {kOs, "FLEX AUTO TX SLICE"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         g_autodst = ExitState(CTransOps::kAutoDstCheck, g_autodst);
     }},
    {kOs, "AUTO DST"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         g_muteduringsweep = ExitState(CTransOps::kMuteSweepCheck, g_muteduringsweep);
     }},
    {kPref, "MUTE DURING SWEEP"},
    {kPref, "PBT FILTER 1"},
    {kPref, "PBT FILTER 2"},
    {kPref, "PBT FILTER 3"},
    {kPref, "PBT FILTER 4"},
    {kPref, "PBT FILTER 5"},
    {kPref, "PBT FILTER 6"},
    {kPref, "PBT FILTER 7"},
    {kPref, "PBT FILTER 8"},
    {kPref, "PBT FILTER 9"},
    {kPref, "PBT FILTER 10"},
    {kPref, "PBT FILTER 11"},
    {kPref, "PBT FILTER 12"},
};

// Stage 2: filters and steps, placements, colours and scales, keyer, bands, radio selection, ports.
const std::vector<SaveStep> kStageTwo = {
    {kPref, "RX320 DURING SWEEP"},
    {kPref, "FOLLOW LICENSE"},
    {kIf, "MAX COMPORT"},
    {kIf, "SKIP COMPORT"},
    {kOs, "RX320 DELAY"},
    {kOs, "RX FILTER"},
    {kOs, "VFO-B RX FILTER",
     [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, static_cast<signed char>(g_rxfilterb)); }},
    {kOs, "TX FILTER"},
    {kOs, "TX AM FILTER"},
    {kOs, "FLEX TXH"},
    {kOs, "FLEX TXL"},
    {kOs, "VFOB STEP"},
    {kOs, "STEP"},
    {kOs, "STEPB"},
    {kOs, "SSBAGC"},
    {kOs, "CWAGC"},
    {kOs, "FMAGC"},
    {kOs, "AMAGC"},
    {kOs, "RADIO 4O3A"},
    {kOs, "ROTOR 4O3A"},
    {kOs, "RTTYAGC"},
    {kOs, "MUTE ALWAYS"},
    {kOs, "FAST POLL ALLOWED"},
    {kOs, "PP KEYING"},
    {kOs, "LDG SWR THRESH"},
    {kOs, "SWL TIME"},
    {kOs, "RADIO SWAP ALLOWED", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_rsok); }},
    {kOs, "SAM OVERRIDE"},
    {kOs, "ID TIMER"},
    {kOs, "K1EL PTT"},
    {kOs, "TOOLTIP"},
    {kOs, "CROSSBAND"},
    {kOs, "K1EL THRU"},
    {kOs, "K1EL DAH PRIORITY"},
    {kOs, "MIDI DEVICE NUMBER"},
    {kOs, "NEW SLICE TO A",
     [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_newslicetoa | g_newslicesaved); }},
    {kOs, "F6K PAN RANGES"},
    {kOs, "REMOTERIG CW"},
    {kOs, "WRTC"},
    {kOs, "DAX"},
    // Only a slice radio has pans; for the others the stored index stays as loaded.
    {kOs, "VFOA PAN INDEX",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, slicemode::IsNetwork(g_slicemode) ? GetVfoAPanNumber() : g_vfoapanindex);
     }},
    {kOs, "RXB NOT A"},
    {kOs, "F6K PERSISTENCE"},
    {kOs, "EK070"},
    {kOs, "1 RADIO SO2R"},
    {kOs, "EXPERT USE TCI"},
    {kOs, "TWO PANS PER BAND"},
    {kOs, "PARTNER BAND"},
    {kOs, "F6K OTRSP DELAY"},
    {kOs, "F6K TX DELAY"},
    {kOs, "F6K ALWAYS FORCE POWER"},
    {kOs, "F6K ALWAYS FORCE AGC"},
    {kOs, "F6K 6 PAN SO2R"},
    {nullptr, nullptr, [](const KeyWriter&, const SettingKey*) { FindVfoSlices(); }},
    {kOs, "SLICE A ASSIGN", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_vexaslicea); }},
    {kOs, "SLICE B ASSIGN", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_vexasliceb); }},
    {kOs, "KEYER FORCED OFF"},
    {kOs, "SSB FORCED OFF"},
    {kOs, "F6K STATION NAME"},
    {kOs, "KEYER STATE"},
    {kOs, "SELECTION"},
    {kOs, "TUNING KNOB"},
    {kOs, "UTC_HOUR_CORRECTION"},
    {kOs, "UTC_MINUTE_CORRECTION"},
    {kOs, "MEMORY FILE"},
    {kIf, "COMPORT"},
    {kOs, "FREQUENCY CORRECTION", nullptr, [] { return !tentec::IsJupiterOrArgonautV(g_tentec); }},
    {kOs, "RX320 FREQUENCY CORRECTION"},

    // Window placements.
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         if (g_mainwin && g_mainwin->GetSafeHwnd()) {
             CRect r;
             g_mainwin->GetNormalWindowRect(&r);
             w.Text("MAIN WINDOW", "LOCATION",
                    strprintf("%04d %04d %04d %04d", r.left, r.top, r.right, r.bottom));
             w.Flag("MAIN WINDOW", "MAXIMIZE", g_mainwin->IsZoomed());
         }
         Location(w, "LOOKUP WINDOW", &g_lookupwnd);
         Location(w, "SWEEP WINDOW", &g_sweeppanel);
         if (g_sweeppanel.GetSafeHwnd()) w.Flag("SWEEP WINDOW", "VISIBLE", g_sweeppanel.IsWindowVisible());
         Location(w, kRw, g_swlpanel);
         if (g_swlpanel && g_swlpanel->GetSafeHwnd()) w.Flag(kRw, "VISIBLE", true);
         Location(w, "MEMORY WINDOW", &g_stationwnd);
         if (g_cwpanel && g_cwpanel->GetSafeHwnd()) {
             CRect r;
             g_cwpanel->GetNormalWindowRect(&r);
             if (g_cwpopout) {
                 g_cwleftpopout = r.left;
                 g_cwtoppopout = r.top;
             } else {
                 g_cwleft = r.left;
                 g_cwtop = r.top;
             }
         }
         w.Text("CW WINDOW", "LOCATION", strprintf("%04d %04d", g_cwleft, g_cwtop));
         w.Text("CW WINDOW POPOUT", "LOCATION", strprintf("%04d %04d", g_cwleftpopout, g_cwtoppopout));
     }},
    {kOs, "CWLEFT"},
    {kOs, "CWTOP"},
    {kOs, "CWLEFT POPOUT"},
    {kOs, "CWTOP POPOUT"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         Location(w, "SSB WINDOW", g_ssbpanel);
         Location(w, "CRA WINDOW", g_crapanel);
     }},
    {kOs, "SSB VISIBLE"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         Location(w, "SP WINDOW", &g_spmemory);
         Location(w, "WAVE WINDOW", &g_wavepanel);
     }},
    {kOs, "WAVE VISIBLE"},
    {nullptr, nullptr, [](const KeyWriter& w, const SettingKey*) { Location(w, "AMP WINDOW", &g_amppanel); }},
    {kOs, "AMP VISIBLE"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         Location(w, "TX OPTIONS WINDOW", g_transops);
         if (g_transops && g_transops->GetSafeHwnd())
             w.Flag("TX OPTIONS WINDOW", "VISIBLE", g_transops->IsWindowVisible());
         if (g_stationwnd.GetSafeHwnd()) w.Flag("MEMORY WINDOW", "VISIBLE", g_stationwnd.IsWindowVisible());
     }},
    // Colours, trace level, font sizes and scales.
    // A colour without a name is not written: the file keeps its text.
    {kRw, "CALL COLOR"},
    {kRw, "LOC TIME COLOR"},
    {kRw, "UTC TIME COLOR"},
    {kRw, "CENTER BACK COLOR"},
    {kRw, "LEFT RIGHT BACK COLOR"},
    {kRw, "BUTTON TEXT COLOR"},
    {kRw, "CW TEXT COLOR"},
    {kRw, "VFOA TEXT COLOR"},
    {kRw, "CW BACKGROUND COLOR"},
    {kRw, "VK BACKGROUND COLOR"},
    {kRw, "SETTINGS BACKGROUND COLOR"},
    {kRw, "RADIO BACKGROUND COLOR"},
    {kRw, "SPMEM BACKGROUND COLOR"},
    {kRw, "BUTTON SELECTED TEXT COLOR"},
    {kRw, "SPECIAL BUTTON SELECTED TEXT COLOR"},
    {kSpecial, "TRACE",
     [](const KeyWriter& w, const SettingKey* r) {
         const int traceChecked = ExitState(CTransOps::kTraceCheck, -1);
         w.Int(*r, traceChecked < 0 ? g_trace_level : (traceChecked ? 3 : 0));
     }},
    {kSpecial, "TRAP"},
    {kRw, "CALL SIZE"},
    {kRw, "DFB SIZE"},
    {kRw, "COLOR1 RED"},
    {kRw, "COLOR2 RED"},
    {kRw, "COLOR1 GREEN"},
    {kRw, "COLOR2 GREEN"},
    {kRw, "COLOR1 BLUE"},
    {kRw, "COLOR2 BLUE"},
    {kOs, "SIDETONE VOLUME", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_sidetone); }},
    {kOs, "SPOT VOLUME"},
    {kOs, "CW QSK DELAY"},
    {kOs, "SEMI STATE"},
    {kOs, "ALWAYS TUNE F6K"},
    {kOs, "METER PORT"},
    {kOs, "SEMI VALUE"},
    {kOs, "QSK VALUE"},
    // A scale edit of the settings window replaces its stored factor; a new horizontal factor sets the
    // window's two font sizes as well.
    {kRw, "SCALEX",
     [](const KeyWriter& w, const SettingKey* r) {
         if (ScaleFromField(CTransOps::kScaleXField, ScaleOf(*r)))
             FontSizesForScale(ScaleOf(*r), g_microfontheight, g_smallfontheight);
         w.Row(*r);
     }},
    {kRw, "SETTINGS SCALEX",
     [](const KeyWriter& w, const SettingKey* r) {
         if (ScaleFromField(CTransOps::kSettingsScaleXField, ScaleOf(*r)))
             FontSizesForScale(ScaleOf(*r), g_settingsmicrofontheight, g_settingssmallfontheight);
         w.Row(*r);
     }},
    {kRw, "SCALEY",
     [](const KeyWriter& w, const SettingKey* r) {
         ScaleFromField(CTransOps::kScaleYField, ScaleOf(*r));
         w.Row(*r);
     }},
    {kRw, "SETTINGS SCALEY",
     [](const KeyWriter& w, const SettingKey* r) {
         ScaleFromField(CTransOps::kSettingsScaleYField, ScaleOf(*r));
         w.Row(*r);
     }},
    {kRw, "Small Font"},
    {kRw, "Settings Small Font"},
    {kRw, "CW Small Font"},
    {kRw, "CW Font"},
    {kRw, "CW SCALEX"},
    {kRw, "CW SCALEY"},
    {kRw, "Micro Font"},
    {kRw, "Settings Micro Font"},
    // Antenna, keyer and transmit.
    {kOs, "ANTI VOX"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         if (g_omni7) {
             w.Int(kOs, "OMNI7 ANT", g_ant - '0');
         } else if (IsPowerSdrGroup() || IsK3Group()) {
             if (slicemode::IsNetwork(g_slicemode)) g_ant = g_txant * 256 + g_rxant;
             w.Int(kOs, "POWERSDR ANT", g_ant);
         } else if (g_kenwood70 == kenwood70::kTs990S) {
             w.Int(kOs, "ANT 990", g_ant);
         }
     }},
    {kOs, "VOX HANG"},
    {kOs, "VOX STATE"},
    {kOs, "HIRES"},
    {kOs, "MAIN TUNING KNOB"},
    {kOs, "FAST TUNING MULT"},
    {kOs, "PEAK COUNT"},
    {kOs, "K2 CW FL1", nullptr, HasK2Filters},
    {kOs, "K2 CW FL2", nullptr, HasK2Filters},
    {kOs, "K2 CW FL3", nullptr, HasK2Filters},
    {kOs, "K2 CW FL4", nullptr, HasK2Filters},
    {kOs, "K2 SSB FL1", nullptr, HasK2Filters},
    {kOs, "K2 SSB FL2", nullptr, HasK2Filters},
    {kOs, "K2 SSB FL3", nullptr, HasK2Filters},
    {kOs, "K2 SSB FL4", nullptr, HasK2Filters},
    {kOs, "K2 RTTY FL1", nullptr, HasK2Filters},
    {kOs, "K2 RTTY FL2", nullptr, HasK2Filters},
    {kOs, "K2 RTTY FL3", nullptr, HasK2Filters},
    {kOs, "K2 RTTY FL4", nullptr, HasK2Filters},
    {kOs, "K1EL WEIGHT"},
    {kOs, "K1EL LEAD"},
    {kOs, "K1EL TAIL"},
    {kOs, "K1EL 1ST"},
    {kOs, "K1EL KEYCOMP"},
    {kOs, "K1EL DITDAH"},
    {kOs, "K1EL F1"},
    {kOs, "K1EL F2"},
    {kOs, "K1EL F3"},
    {kOs, "K1EL F4"},
    {kOs, "K1EL SWITCHPOINT"},
    {kOs, "MEMTUNE ONLY"},
    {kOs, "VOX GAIN"},
    {kOs, "AUX GAIN"},
    {kOs, "MIC GAIN"},
    {kOs, "RTTY MIC GAIN"},
    {kOs, "MONITOR"},
    {kOs, "MONITOR STATE"},
    {kOs, "TX ENABLE"},
    {kOs, "TX LOOP"},
    {kOs, "KEYER"},
    {kOs, "REVERSE PADDLE"},
    {kOs, "AUTOSPACE"},
    {kOs, "CONTEST SPACE"},
    {kOs, "NO SPEED POT"},
    {kOs, "IAMBIC A"},
    {kOs, "K1EL KEYOUT"},
    {kOs, "F6K MODEL"},
    {kOs, "DSP VERSION"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         g_keyercw = ExitState(CTransOps::kKeyerSpeedSlider, g_keyercw);
     }},
    {kOs, "KEYER CW"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         if (g_swlpanel) {
             g_keyerspeed = g_swlpanel->KeyerSpeedSetting(g_keyerspeed);
         }
         g_keyerks = g_keyerspeed;
     }},
    {kOs, "KEYER KS"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         if (g_transops) {
             // A slider the window does not show, or has not made yet, answers -1: the loaded weight stays.
             CTransOps::ExistingControlsOnly quiet(g_transops);
             const int weight = g_transops->GetKeyerWeightSlider();
             if (weight >= 0) g_keyerweight = weight;
             const int dit = g_transops->GetKeyerDitWeightSlider();
             if (dit >= 0) g_keyerditweight = dit;
             const int space = g_transops->GetKeyerSpaceWeightSlider();
             if (space >= 0) g_keyerspcweight = space;
         }
     }},
    {kOs, "KEYER WEIGHT"},
    {kOs, "KEYER DIT WEIGHT"},
    {kOs, "KEYER SPC WEIGHT"},
    {kOs, "INTERNAL TUNER POWER"},
    {kOs, "TVN OUT RTTY MODE IS BUTTON TEXT"},
    {kOs, "FSK MARK"},
    {kOs, "CW RISE FALL"},
    {kOs, "AUTO MEM SELECT"},
    {kOs, "FOREIGN LICENSE NAME"},
    {kOs, "FOREIGN LICENSE NAME 2"},
    {kOs, "FOREIGN LICENSE NAME 3"},
    {kOs, "FOREIGN LICENSE NAME 4"},
    {kOs, "FOREIGN LICENSE POWER"},
    {kOs, "FOREIGN LICENSE POWER 2"},
    {kOs, "FOREIGN LICENSE POWER 3"},
    {kOs, "FOREIGN LICENSE POWER 4"},
    // Start options and the receive equaliser.
    {kOs, "JUP START"},
    {kOs, "OMNI7 START"},
    {kOs, "FLEX START"},
    {kOs, "PCCW"},
    {kOs, "FREQ ONLY"},
    {kOs, "EXTENDED SETTLE"},
    {kOs, "AMP DRIVE FACTOR"},
    {kOs, "ACOM USE VFOB"},
    {kOs, "DENKOVI USE VFOB"},
    {kOs, "AUTO SWAP AB ASN"},
    {kOs, "IGNORE SPLIT"},
    {kOs, "AMP DRIVE BY BAND"},
    {kOs, "HERMES MASTER VOLUME"},
    {kOs, "EARLY TS590"},
    {kOs, "RX330B"},
    {kOs, "YAESU 101D RX A3"},
    {kOs, "AMP THP"},
    {kOs, "VORBUND TUNER THP"},
    {kOs, "OTRSP THP"},
    {kOs, "OLD SPEECH"},
    {kOs, "STEPPIR LOW LIMIT"},
    {kOs, "STEPPIR HIGH LIMIT"},
    {kOs, "TS 480 ANI INPUT"},
    {kOs, "NO SCREEN CHECK"},
    {kOs, "TOPMOST",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, g_mainwin ? g_mainwin->m_TopMost : g_topmost);
     }},
    {kOs, "T-X AMP TUNE PULSE"},
    {kOs, "NOTCH"},
    {kOs, "NOISE"},
    {kOs, "F6K DIRECT"},
    {kOs, "F6K CHOOSER"},
    {kOs, "F6K FIRST GUI"},
    {kOs, "F6K RXEQ 0"},
    {kOs, "F6K RXEQ 1"},
    {kOs, "F6K RXEQ 2"},
    {kOs, "F6K RXEQ 3"},
    {kOs, "F6K RXEQ 4"},
    {kOs, "F6K RXEQ 5"},
    {kOs, "F6K RXEQ 6"},
    {kOs, "F6K RXEQ 7"},
    {kOs, "F6K RXEQ CW 0"},
    {kOs, "F6K RXEQ CW 1"},
    {kOs, "F6K RXEQ CW 2"},
    {kOs, "F6K RXEQ CW 3"},
    {kOs, "F6K RXEQ CW 4"},
    {kOs, "F6K RXEQ CW 5"},
    {kOs, "F6K RXEQ CW 6"},
    {kOs, "F6K RXEQ CW 7"},
    {kOs, "F6K RXEQ SSB 0"},
    {kOs, "F6K RXEQ SSB 1"},
    {kOs, "F6K RXEQ SSB 2"},
    {kOs, "F6K RXEQ SSB 3"},
    {kOs, "F6K RXEQ SSB 4"},
    {kOs, "F6K RXEQ SSB 5"},
    {kOs, "F6K RXEQ SSB 6"},
    {kOs, "F6K RXEQ SSB 7"},
    {kOs, "NOTCH WIDTH",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, g_swlpanel ? g_swlpanel->NotchWidth() : g_notchwidth);
     }},
    {kOs, "BRANGE",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, g_swlpanel ? g_swlpanel->BandRange() : g_brange);
     }},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         for (const SettingKey& row : BroadcastCaptionKeys()) w.Row(row);
     }},
    // Band edges, transmit and amplifier blocks, band memories, control-surface assignments.
    {nullptr, nullptr, [](const KeyWriter& w, const SettingKey*) { SaveBroadcastEdges(w.path()); }},
    {kOs, "XmitBlockLow 1"},
    {kOs, "XmitBlockHi 1"},
    {kOs, "AmpBlockLow 1"},
    {kOs, "AmpBlockHi 1"},
    {kOs, "XmitBlockLow 2"},
    {kOs, "XmitBlockHi 2"},
    {kOs, "AmpBlockLow 2"},
    {kOs, "AmpBlockHi 2"},
    {kOs, "XmitBlockLow 3"},
    {kOs, "XmitBlockHi 3"},
    {kOs, "AmpBlockLow 3"},
    {kOs, "AmpBlockHi 3"},
    {kOs, "XmitBlockLow 4"},
    {kOs, "XmitBlockHi 4"},
    {kOs, "AmpBlockLow 4"},
    {kOs, "AmpBlockHi 4"},
    {kOs, "XmitBlockLow 5"},
    {kOs, "XmitBlockHi 5"},
    {kOs, "AmpBlockLow 5"},
    {kOs, "AmpBlockHi 5"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         for (int band = 0; band < NUM_BANDS; ++band) SaveBandMemory(band, w.path());
         SaveAssignments(w);
     }},
    {kPref, "LICENSE CLASS"},
    {kOs, "GET RX340 AT START", nullptr, [] { return g_rx340 == rx340::kRx340; }},
    {kOs, "GET RX340 LOCAL", nullptr, [] { return g_rx340 == rx340::kRx340; }},
    // Radio selection.
    {nullptr, nullptr, [](const KeyWriter& w, const SettingKey*) { SaveSecondReceivers(w); }},
    // Another radio chosen in the window, without a rate picked for it, starts at the next run with its own
    // default rate (0), as one named by the settings file does, not with the rate of the radio it replaces.
    {kIf, "RX331 BAUD RATE",
     [](const KeyWriter& w, const SettingKey* r) {
         w.Int(*r, g_transops && ChosenRadioTakesItsOwnRate(*g_transops) ? 0 : g_rx331baudrate);
     }},
    {kIf, "ALINCO BAUD RATE"},
    {nullptr, nullptr, [](const KeyWriter& w, const SettingKey*) { SaveKenwoodList(w); }},
    {kPref, "HERMES", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, s_savedhermes); }},
    {kOs, "Flex Knob"},
    {nullptr, nullptr,
     [](const KeyWriter&, const SettingKey*) {
         if (g_flexknob == 0) g_flexknobcom = 0;
     }},
    {kOs, "Flex Knob Com"},
    {kOs, "TMATE2"},
    {kOs, "CMD MICRO"},
    {kOs, "TCI SPOTTING"},
    {kOs, "CMD MICRO VERSION"},
    {kOs, "HF AUTO"},
    {kOs, "REMEMBER BAND POWER"},
    {kOs, "AMP TUNE POWER ONLY"},
    {kOs, "DIRECT ENTRY ALLOWED"},
    {kOs, "K3 MAIN PRE2 ALLOWED"},
    {kOs, "K3 SUB PRE2 ALLOWED"},
    {kOs, "K3S"},
    {kOs, "POWERSDR"},
    {nullptr, nullptr, [](const KeyWriter& w, const SettingKey*) { SaveRadioLists(w); }},
    // Device ports and network addresses.
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         SavePortText(w, "K1EL COMPORT", CTransOps::kK1elPort, PORT_K1EL);
         SavePortText(w, "LDG COMPORT", CTransOps::kLdgPort, PORT_LDG);
         if (g_wlmultiple < 2) {
             g_wlmultiple = ExitState(CTransOps::kWriteLogCheck, g_wlmultiple);
             w.Int(kOs, "WL MULTIPLE", g_wlmultiple);
         }
     }},
    {kOs, "AUTO IPSOUND"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         SavePortText(w, "STEPPIR COMPORT", CTransOps::kSteppirPort, PORT_STEPPIR);
         SavePortText(w, "LPROTOR COMPORT", CTransOps::kLpRotorPort, PORT_LPROTOR);
         w.Port("TALVANE COMPORT", g_knobport != 0, g_portname[PORT_KNOB]);
         w.Port("ROTOR COMPORT", g_rotor != 0 && g_4o3arg == 0, g_portname[PORT_ROTOR]);
         w.Port("ALPHA 87A COMPORT", g_amp_type == 1, g_portname[PORT_AMP]);
         w.Port("ACOM COMPORT", g_acom != 0, g_portname[PORT_ACOM]);
         w.Port("KPA500 COMPORT", g_amp_type == 2, g_portname[PORT_AMP]);
         w.Port("ALINCO 2 COMPORT", g_alinco2 != 0, g_portname[PORT_ALINCO2]);
         w.Port("TX500 COMPORT", g_tx500 != 0, g_portname[PORT_TX500]);
         w.Port("PW1 COMPORT", g_pw1 != 0, g_portname[PORT_PW1]);
     }},
    {kIf, "PW1 BAUD"},
    {kIf, "USING ALINCO DJ-X11",
     [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_alinco2 == 2 ? 1 : 0); }},
    {kOs, "SMETER LITE", [](const KeyWriter& w, const SettingKey* r) { w.Int(*r, g_emulport == 2 ? 1 : 0); }},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         w.Port("ZIN COMPORT", g_emulport != 0, g_portname[PORT_EMUL]);
         w.Port("PSDR CAT COMPORT", g_psdrcat != 0, g_portname[PORT_PSDRCAT]);
     }},
    {kIf, "OPERATOR CLIENT"},
    {kIf, "RADIO SERVER"},
    {kOs, "TCP RADIO IP"},
    {kOs, "WRTC PARTNER VEXA IP"},
    {kOs, "F6K RADIO IP"},
    {kOs, "THETIS RADIO IP"},
    {kOs, "PGXL RADIO IP"},
    {kOs, "F6K RADIO SERIAL"},
    {kOs, "B26 IP"},
    {kOs, "MULTI PASSWORD"},
    {kOs, "TCP PORT"},
    {kOs, "K4 PORT"},
    {kOs, "THETIS PORT"},
    {kOs, "TCI PORT"},
    {kOs, "KPA1500 PORT"},
    {kOs, "MY WRTC PORT"},
    {kOs, "PARTNER WRTC PORT"},
    {kOs, "B26 PORT"},
    {kOs, "B26 S MODEL"},
    {kOs, "KPA1500"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         w.Port("PTT COMPORT", g_pttport != 0, g_portname[PORT_PTT]);
         w.Port("K3 PASSTHRU COMPORT", g_k3pass != 0, g_portname[PORT_K3PASSTHRU]);
         // "LP100" follows the wattmeter in use, not the value read.
         const SettingKey lp100 = FindKeyRow(kIf, "LP100").value();
         if (g_wattmeter == 0) {
             w.Text(kIf, "POWERMASTER COMPORT", "NONE");
             w.Text(kIf, "LP100 COMPORT", "NONE");
             w.Text(lp100, "0");
         } else if (g_wattmeter == 3) {
             w.Port("POWERMASTER COMPORT", true, g_portname[PORT_WATTMETER]);
         } else {
             w.Port("LP100 COMPORT", true, g_portname[PORT_WATTMETER]);
             w.Int(lp100, g_wattmeter == 2 ? 1 : 0);
         }
         const bool serialAb = !g_portname[PORT_SERIALAB].empty();
         w.Port("SERIAL AB COMPORT", serialAb, g_portname[PORT_SERIALAB]);
         w.Port("SERIAL CD COMPORT", serialAb, g_portname[PORT_SERIALCD]);
         w.Port("EXPERT 232 COMPORT", g_expert232 != 0, g_portname[PORT_EXPERT232]);
     }},
    {kIf, "STEPPIR BAUD"},
    {kOs, "AUTO PROGRAM START"},
    {kOs, "AUTO PROGRAM START FOLDER"},
    {kOs, "AUTO PROGRAM EXIT"},
    {kOs, "AUTO PROGRAM EXIT FOLDER"},
};

// Stage 3: accessories, antenna ranges and the per-band receiver sections.
const std::vector<SaveStep> kStageThree = {
    {kOs, "User 1 MT Only"},
    {kOs, "User 2 MT Only"},
    {kOs, "User 3 MT Only"},
    {kOs, "User 1 MT Exec"},
    {kOs, "User 2 MT Exec"},
    {kOs, "User 3 MT Exec"},
    {kOs, "User 1 MT Dir"},
    {kOs, "User 2 MT Dir"},
    {kOs, "User 3 MT Dir"},
    {kOs, "POLLING"},
    {kOs, "SO2R NO SPLIT"},
    {kOs, "OLD SOUND"},
    {kOs, "THP VFOB PORT"},
    {kOs, "Y SWEEP"},
    {kOs, "LDG1000 ANTENNA FILE"},
    {kOs, "LDG1000"},
    {kOs, "TMATE2 PEAK"},
    {kOs, "RIP COMP"},
    {kOs, "TIE TRIP RIP"},
    {kOs, "SPEAKER ALWAYS ON"},
    {kOs, "F6000 XVTR FLAG"},
    {kOs, "DISPLAY ALWAYS ON"},
    {kOs, "TURN OFF DISPLAY"},
    {kOs, "TRIP COMP"},
    {kOs, "MAX SWEEP RFGAIN"},
    {kOs, "RIP OK"},
    {kOs, "NOTCH FORCED OFF"},
    {kOs, "QUEUE MAX"},
    {kOs, "PC MIC GAIN"},
    {kOs, "Omni 7 Latency"},
    {kOs, "TRIP GAIN"},
    {kOs, "NO TRIP"},
    {kOs, "PC SPEECH"},
    {kOs, "DELAY X"},
    {kOs, "OMNI7 QUEUE"},
    {kOs, "POD TOGGLE"},
    {kOs, "DIRECTIQ MAIN OFFSET"},
    {kOs, "TRXPAN MAIN OFFSET"},
    {kOs, "PC VOLUME"},
    {kOs, "MAX ANT2"},
    {kOs, "F6K DELAY"},
    {nullptr, nullptr, [](const KeyWriter&, const SettingKey*) {}},
    {kOs, "user 1", nullptr, HasUserButtons},
    {kOs, "user 2", nullptr, HasUserButtons},
    {kOs, "user 3", nullptr, HasUserButtons},
    {kOs, "user 4", nullptr, HasUserButtons},
    {kOs, "user 5", nullptr, HasUserButtons},
    {kOs, "user 6", nullptr, HasUserButtons},
    {kOs, "user 7", nullptr, HasUserButtons},
    {kOs, "user 8", nullptr, HasUserButtons},
    {kOs, "user 9", nullptr, HasUserButtons},
    {kOs, "user 10", nullptr, HasUserButtons},
    {kOs, "userval 1", nullptr, HasUserButtons},
    {kOs, "userval 2", nullptr, HasUserButtons},
    {kOs, "userval 3", nullptr, HasUserButtons},
    {kOs, "userval 4", nullptr, HasUserButtons},
    {kOs, "userval 5", nullptr, HasUserButtons},
    {kOs, "userval 6", nullptr, HasUserButtons},
    {kOs, "userval 7", nullptr, HasUserButtons},
    {kOs, "userval 8", nullptr, HasUserButtons},
    {kOs, "userval 9", nullptr, HasUserButtons},
    {kOs, "userval 10", nullptr, HasUserButtons},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         const int inUse[] = {g_thp2, g_thp3, g_thp4, g_thp5, g_thp6, g_thp7, g_thp8};
         for (int n = 2; n <= 8; ++n)
             w.Port(strprintf("THP%d COMPORT", n), inUse[n - 2] != 0, g_portname[PORT_THP2 + (n - 2)]);
     }},
    {kIf, "SAINSMART RELAY"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         w.Port("SAINSMART COMPORT", g_sainsmart != 0, g_portname[PORT_SAINSMART]);
         for (const SettingKey& row : ThpLimitKeys()) w.Row(row);
         SavePortText(w, "THP COMPORT", CTransOps::kThpPort, PORT_THP1);
     }},
    {kIf, "THP BAUD"},
    {kIf, "ALPHA 87A BAUD"},
    {kIf, "KPA500 BAUD"},
    {kIf, "ACOM BAUD"},
    {kOs, "THP"},
    {kOs, "THP LOG"},
    {kOs, "THP RTS"},
    {kIf, "ADR2200"},
    {kOs, "ANT RANGE 1"},
    {kOs, "ANT RANGE 2"},
    {kOs, "ANT RANGE 3"},
    {kOs, "ANT RANGE 4"},
    {kOs, "ANT RANGE 5"},
    {kOs, "ANT RANGE 6"},
    {kOs, "ANT RANGE 7"},
    {kOs, "ANT RANGE 8"},
    {kOs, "ANT RANGE 9"},
    {kOs, "ANT RANGE 10"},
    {kOs, "ANTB RANGE 1"},
    {kOs, "ANTB RANGE 2"},
    {kOs, "ANTB RANGE 3"},
    {kOs, "ANTB RANGE 4"},
    {kOs, "ANTB RANGE 5"},
    {kOs, "ANTB RANGE 6"},
    {kOs, "ANTB RANGE 7"},
    {kOs, "ANTB RANGE 8"},
    {kOs, "ANTB RANGE 9"},
    {kOs, "ANTB RANGE 10"},
    {kOs, "ANT RANGE 1 PB"},
    {kOs, "ANT RANGE 2 PB"},
    {kOs, "ANT RANGE 3 PB"},
    {kOs, "ANT RANGE 4 PB"},
    {kOs, "ANT RANGE 5 PB"},
    {kOs, "ANT RANGE 6 PB"},
    {kOs, "ANT RANGE 7 PB"},
    {kOs, "ANT RANGE 8 PB"},
    {kOs, "ANT RANGE 9 PB"},
    {kOs, "ANT RANGE 10 PB"},
    {nullptr, nullptr,
     [](const KeyWriter& w, const SettingKey*) {
         for (int n = 1; n <= 8; ++n) {
             // The names are kept padded to ten characters; the file holds them without the trailing blanks,
             // which every read trims anyway, so an unchanged name is not rewritten on every run.
             std::string name = g_antname[n];
             while (!name.empty() && name.back() == ' ') name.pop_back();
             w.Text(kOs, strprintf("ANT %d NAME", n), name);
         }
         for (int band = 0; band < NUM_BANDS; ++band) SaveKeys(BandReceiverKeys(band), w.path());
     }},
    {kOs, "ANT 1 LOW"},
    {kOs, "ANT 1 HIGH"},
    {kOs, "ANT 2 LOW"},
    {kOs, "ANT 2 HIGH"},
    {kOs, "ANT 3 LOW"},
    {kOs, "ANT 3 HIGH"},
    {kOs, "ANT 4 LOW"},
    {kOs, "ANT 4 HIGH"},
    {kOs, "ANT 5 LOW"},
    {kOs, "ANT 5 HIGH"},
    {kOs, "ANT 6 LOW"},
    {kOs, "ANT 6 HIGH"},
    {kOs, "ANT 7 LOW"},
    {kOs, "ANT 7 HIGH"},
    {kOs, "ANT 8 LOW"},
    {kOs, "ANT 8 HIGH"},
    {kOs, "ANT 9 LOW"},
    {kOs, "ANT 9 HIGH"},
    {kOs, "ANT 10 LOW"},
    {kOs, "ANT 10 HIGH"},
    {kOs, "ANTB 1 LOW"},
    {kOs, "ANTB 1 HIGH"},
    {kOs, "ANTB 2 LOW"},
    {kOs, "ANTB 2 HIGH"},
    {kOs, "ANTB 3 LOW"},
    {kOs, "ANTB 3 HIGH"},
    {kOs, "ANTB 4 LOW"},
    {kOs, "ANTB 4 HIGH"},
    {kOs, "ANTB 5 LOW"},
    {kOs, "ANTB 5 HIGH"},
    {kOs, "ANTB 6 LOW"},
    {kOs, "ANTB 6 HIGH"},
    {kOs, "ANTB 7 LOW"},
    {kOs, "ANTB 7 HIGH"},
    {kOs, "ANTB 8 LOW"},
    {kOs, "ANTB 8 HIGH"},
    {kOs, "ANTB 9 LOW"},
    {kOs, "ANTB 9 HIGH"},
    {kOs, "ANTB 10 LOW"},
    {kOs, "ANTB 10 HIGH"},
    {kOs, "ANT 1 LOW PB"},
    {kOs, "ANT 1 HIGH PB"},
    {kOs, "ANT 2 LOW PB"},
    {kOs, "ANT 2 HIGH PB"},
    {kOs, "ANT 3 LOW PB"},
    {kOs, "ANT 3 HIGH PB"},
    {kOs, "ANT 4 LOW PB"},
    {kOs, "ANT 4 HIGH PB"},
    {kOs, "ANT 5 LOW PB"},
    {kOs, "ANT 5 HIGH PB"},
    {kOs, "ANT 6 LOW PB"},
    {kOs, "ANT 6 HIGH PB"},
    {kOs, "ANT 7 LOW PB"},
    {kOs, "ANT 7 HIGH PB"},
    {kOs, "ANT 8 LOW PB"},
    {kOs, "ANT 8 HIGH PB"},
    {kOs, "ANT 9 LOW PB"},
    {kOs, "ANT 9 HIGH PB"},
    {kOs, "ANT 10 LOW PB"},
    {kOs, "ANT 10 HIGH PB"},
    {kIf, "LDG COAX COMPORT"},
    {kOs, "TM2 RED"},
    {kOs, "TM2 GREEN"},
    {kOs, "TM2 BLUE"},
    {kOs, "TM2 CONTRAST"},
    {kOs, "TM2 SPEED 1"},
    {kOs, "TM2 SPEED 2"},
    {kOs, "TM2 SPEED 3"},
    {kOs, "TM2 THRESH 1 2"},
    {kOs, "TM2 THRESH 2 3"},
    {kOs, "TM2 EVAL MS"},
    {kOs, "4O3A AG"},
    {kOs, "4O3A AG PORT"},
    {kOs, "4O3A IP AG"},
    {kOs, "4O3A RG"},
    {kOs, "4O3A RG PORT"},
    {kOs, "4O3A IP RG"},
    {kOs, "MON PREAMP"},
    {kOs, "FT8 BANDS"},
    {kOs, "MONPAN ANT"},
    {kOs, "MON ANT1"},
    {kOs, "MON ANT2"},
    {kOs, "MON RX_A"},
    {kOs, "MON XVTR"},
    {kOs, "MON RX_B"},
    {kOs, "MON XVTB"},
    {kOs, "F6K PAN AVERAGE"},
    {kOs, "F6K PAN FPS"},
    {kOs, "F6K PAN GAIN"},
    {kOs, "F6K PAN RATE"},

};

}  // namespace

// The key tables the steps name: the load chain's tables and the rows of the keys it reads by hand.
std::vector<const KeyTable*> SavedKeyTables() {
    return {&ModelCodeKeys(),
            &OperOptionKeys(),
            &TransverterBaseKeys(),
            &VfoBKeys(),
            &Oper301Keys(),
            &SpeechKeys(),
            &NotchSettingKeys(),
            &NotchWidthKeys(),
            &Oper31Keys(),
            &OperScaleKeys(),
            &ModeKeys(),
            &ComPortListKeys(),
            &FilterKeys(),
            &StepKeys(),
            &TextKeys(),
            &UtcKeys(),
            &UtcMinuteKeys(),
            &PowerKeys(),
            &TimingKeys(),
            &Oper2OptionKeys(),
            &AttnKeys(),
            &PresetKeys(),
            &Oper2PreferenceKeys(),
            &CallsignKeys(),
            &NetworkKeys(),
            &MeterPrefKeys(),
            &StepButtonKeys(),
            &RitKeys(),
            &KeyerKeys(),
            &NotchNoiseKeys(),
            &BlockKeys(),
            &LicenseKeys(),
            &PollingKeys(),
            &Oper4OptionKeys(),
            &AntennaRangeKeys(),
            &MonitorKeys(),
            &MonitorNameKeys(),
            &AccessoryKeys(),
            &UserButtonKeys(),
            &HandReadKeys(),
            &ThpLimitKeys(),
            &BroadcastCaptionKeys()};
}

const std::vector<SaveStep>& SaveSteps(int stage) {
    return stage == 1 ? kStageOne : stage == 2 ? kStageTwo : kStageThree;
}

const std::vector<std::pair<const char*, std::string>>& RowsSavedByCode() {
    static const std::vector<std::pair<const char*, std::string>> rows = [] {
        std::vector<std::pair<const char*, std::string>> r;
        auto numbered = [&r](const char* section, const char* format, int first, int last) {
            for (int n = first; n <= last; ++n) r.emplace_back(section, strprintf(format, n));
        };
        // Stage 1: the CW memories are turned to their at-sign form in place; the voice memories come
        // from the panel; the filter presets from the panel's buttons.
        numbered(kOs, "MEMORY%d", 1, 5);
        numbered(kOs, "VKMEM%d", 1, 4);
        numbered(kPref, "FILTER %d", 1, 12);
        // Stage 1: written under an older spelling ("Omni VII DIRECT").
        r.emplace_back(kOs, "OMNI VII DIRECT");
        // Stage 2: the antenna word under the key of the radio family; "RX330" from the second-receiver
        // buttons; the write-log choice, written only while it is not forced.
        r.emplace_back(kOs, "OMNI7 ANT");
        r.emplace_back(kOs, "POWERSDR ANT");
        r.emplace_back(kOs, "ANT 990");
        r.emplace_back(kIf, "RX330");
        r.emplace_back(kOs, "WL MULTIPLE");
        // Stage 3: the antenna names, written without their padding.
        numbered(kOs, "ANT %d NAME", 1, 8);
        // Stage 2: the broadcast-band names; "LP100" from the wattmeter in use.
        numbered(kOs, "caption %d", 0, 11);
        r.emplace_back(kIf, "LP100");
        // Stage 3: the THP amplifier limits, with the SainSmart port.
        numbered(kIf, "THP%d AMP LO LIMIT", 1, 8);
        numbered(kIf, "THP%d AMP HI LIMIT", 1, 8);
        return r;
    }();
    return rows;
}

void KeyWriter::Text(const char* section, const std::string& key, const std::string& value) const {
    WriteIniValue(section, key, value, m_path);
}

void KeyWriter::Port(const std::string& key, bool inUse, const std::string& name) const {
    Text(kIf, key, inUse && !name.empty() ? name : "NONE");
}

void KeyWriter::Row(const SettingKey& row) const {
    if (HasKeyText(row)) Text(row.section, row.key, FormatKey(row));
}

namespace {
// Writes one stage's steps in order. A step whose key has no row (or more than one) writes nothing and
// leaves a trace line; the save's tests hold every step to exactly one row.
void WriteSteps(int stage, const std::string& path) {
    std::map<std::pair<std::string, std::string>, std::vector<SettingKey>> rows;
    for (const KeyTable* table : SavedKeyTables()) {
        for (const SettingKey& row : *table) rows[{row.section, row.key}].push_back(row);
    }
    const KeyWriter w(path);
    for (const SaveStep& step : SaveSteps(stage)) {
        if (step.when && !step.when()) continue;
        if (!step.key) {
            step.code(w, nullptr);
            continue;
        }
        const auto found = rows.find({step.section, step.key});
        if (found == rows.end() || found->second.size() != 1) {
            WriteTrace(strprintf("save: no single row for %s %s", step.section, step.key));
            continue;
        }
        const SettingKey& row = found->second.front();
        if (step.code)
            step.code(w, &row);
        else
            w.Row(row);
    }
}
}  // namespace

bool SaveOper() {
    if (!g_settingsloaded) {
        // Without a load there is no cache to compare with and no start folder: a save now would replace
        // every stored value with a default.
        WriteTrace("SaveOper: settings were not loaded, nothing saved");
        return false;
    }
    WriteTrace("SaveOper");
    const std::string path = SettingsPath(g_startdir);
    if (g_radioswapped && !g_rx2rx340 && !g_savedrx2rx340) {
        // The second receiver was acting as the main radio: the file keeps the main radio.
        g_newjup2 = g_newjup;
        radio_freq = 14.1;
        g_step = 5000;
        g_k2 = g_savedk2;
        g_tentec = tentec::kDefault;
        g_rx320 = 0;
        g_rx2type = g_savedrx2type;
        g_mode = MODE_CW;
    }
    if (g_micsource)
        g_accpower = g_power;
    else
        g_mikepower = g_power;

    const int failedBefore = SettingsWriteFailures();
    platform::ProfileBatch batch(path);
    WriteSteps(1, path);
    SaveOper2();
    if (!batch.Commit()) ReportSettingsNotSaved(path);
    // A file that holds the remote-base password or the Omni VII pass code is readable by its owner only.
    if (!g_multipassword.empty() || g_passcode != 0) platform::MakeOwnerOnly(path);
    return SettingsWriteFailures() == failedBefore;
}

void SaveOper2() {
    const std::string path = SettingsPath(g_startdir);
    WriteSteps(2, path);
    SaveOper3(path);
}

void SaveOper3(const std::string& path) { WriteSteps(3, path); }
