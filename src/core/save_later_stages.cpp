// The second and third stages of the exit save: filters and steps, window placements, colours and
// scales, keyer, band sections, control-surface assignments, radio selection and ports (SaveOper2); the
// accessory settings and the per-band receiver sections (SaveOper3). Order and conditions are fixed.

#include <cstdlib>
#include <string>
#include <type_traits>

#include "core/band_memory_keys.h"
#include "core/color_names.h"
#include "core/creation_settings.h"
#include "core/freq_check.h"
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
#include "platform/strprintf.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/widgets.h"

namespace {
// Section names used by several of the savers below. A changed spelling would send the values to a
// different section of the file.
const char* const kOs = "OPERATING STATUS";
const char* const kIf = "INTERFACE";
const char* const kPref = "PREFERENCE";
const char* const kRw = "RADIO WINDOW";

// Binds the settings path once, so that the savers pass only section, key and value. Each typed
// method turns its value into text and ends in Text, the only place here that calls WriteIniValue.
struct Writer {
    std::string path;
    void Text(const char* section, const std::string& key, const std::string& value) const {
        WriteIniValue(section, key, value, path);
    }
    // Accepts integral types of different widths and widens them to long long, so that one format
    // fits them all. A bool comes out as 1 or 0 and a char as its character code, not as the
    // character.
    template <class T>
    void Int(const char* section, const std::string& key, T value) const {
        // Stops a float at compile time; the cast below would otherwise drop its fraction without
        // a word.
        static_assert(std::is_integral_v<T>);
        Text(section, key, strprintf("%lld", static_cast<long long>(value)));
    }
    // The format must take exactly one double. A float setting is widened by the parameter, so
    // callers can pass either type.
    void Fmt(const char* section, const std::string& key, const char* format, double v) const {
        Text(section, key, strprintf(format, v));
    }
    // Writes words where Int would write 1 or 0 for the same bool, so the two are not
    // interchangeable for a key.
    void Flag(const char* section, const std::string& key, bool on) const {
        Text(section, key, on ? "TRUE" : "FALSE");
    }
    // NONE stands for a port that is off and also for one in use whose name is empty, so the key
    // is never written blank. Switching a device off therefore replaces its port name in the file.
    void Port(const std::string& key, bool inUse, const std::string& name) const {
        Text(kIf, key, inUse && !name.empty() ? name : "NONE");
    }
    void Color(const char* key, COLORREF color) const {
        // A colour without a name is not written: the file keeps its text.
        if (const char* name = ColorName(color)) Text(kRw, key, name);
    }
};

// Falls back to loaded when there is no settings window or the control answers with a negative
// number. A caller passes the current value to keep it, or -1 to find out that no answer came.
int ExitState(CTransOps::ExitControl control, int loaded) {
    const int state = g_transops ? g_transops->GetExitState(control) : -1;
    return state < 0 ? loaded : state;
}
// Without a settings window this is false and value stays as it was, so callers have to test the
// result before they use the text.
bool ExitText(int text, std::string& value) { return g_transops && g_transops->GetExitText(text, value); }

// Takes a pointer so that window objects and windows that may not exist go through the same test.
// Only the corner is stored, each number padded to four characters with the sign counted: left -8
// and top 120 give "-008 0120".
void Location(const Writer& w, const char* section, const CWnd* wnd) {
    if (!wnd || !wnd->GetSafeHwnd()) return;  // a window never created has no placement to keep
    CRect r;
    wnd->GetNormalWindowRect(&r);
    w.Text(section, "LOCATION", strprintf("%04d %04d", r.left, r.top));
}

// Picks a font pair by testing the limits from the largest down, so the order of the branches
// matters. A scale of 1.5 fails 1.8 and 1.65, passes 1.45 and gives 16 and 18. Anything below
// 1.15, zero included, gets 12 and 14. The small font is two above the micro font in each branch.
void FontSizesForScale(float s, int& micro, int& small) {
    // The limits are float constants like the scale itself, so a typed 1.8 meets its limit exactly
    // instead of missing it by a rounding difference.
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
    // No answer from the window leaves the scale alone and reports no change, so the caller does
    // not recompute its fonts.
    if (!ExitText(field, text)) return false;
    const float value = static_cast<float>(std::atof(text.c_str()));
    // Both sides are float, the precision in which the scale is held. The text 1.2 equals a stored
    // 1.2f here, while a comparison in double would report a change nobody made.
    if (value == scale) return false;
    scale = value;
    return true;
}

// Reads positions from the live windows, so it has to run while they still have their handles; a
// window already destroyed is skipped like one never created. The CW panel is the exception, since
// its position is also held in globals.
void SavePlacements(const Writer& w) {
    if (g_mainwin && g_mainwin->GetSafeHwnd()) {
        CRect r;
        g_mainwin->GetNormalWindowRect(&r);
        // Four edges are stored, not a width and a height: a window at 100, 50 that is 800 wide
        // and 600 high gives "0100 0050 0900 0650".
        w.Text("MAIN WINDOW", "LOCATION", strprintf("%04d %04d %04d %04d", r.left, r.top, r.right, r.bottom));
        w.Flag("MAIN WINDOW", "MAXIMIZE", g_mainwin->IsZoomed());
    }
    Location(w, "LOOKUP WINDOW", &g_lookupwnd);
    Location(w, "SWEEP WINDOW", &g_sweeppanel);
    if (g_sweeppanel.GetSafeHwnd()) w.Flag("SWEEP WINDOW", "VISIBLE", g_sweeppanel.IsWindowVisible());
    Location(w, kRw, g_swlpanel);
    // The existence of the panel is what counts here: TRUE is written without asking whether it is
    // shown, and without a panel the key keeps its text.
    if (g_swlpanel && g_swlpanel->GetSafeHwnd()) w.Flag(kRw, "VISIBLE", true);
    Location(w, "MEMORY WINDOW", &g_stationwnd);

    // One panel has two remembered corners, and g_cwpopout chooses which pair receives the present
    // one. The other pair keeps its value, so changing between the two forms does not lose either
    // position. Without a panel both pairs stay as they are.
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
    // Written from the globals whether or not a panel exists, unlike the windows that go through
    // Location. The same four numbers follow as single keys in the operating section.
    w.Text("CW WINDOW", "LOCATION", strprintf("%04d %04d", g_cwleft, g_cwtop));
    w.Text("CW WINDOW POPOUT", "LOCATION", strprintf("%04d %04d", g_cwleftpopout, g_cwtoppopout));
    w.Int(kOs, "CWLEFT", g_cwleft);
    w.Int(kOs, "CWTOP", g_cwtop);
    w.Int(kOs, "CWLEFT POPOUT", g_cwleftpopout);
    w.Int(kOs, "CWTOP POPOUT", g_cwtoppopout);

    Location(w, "SSB WINDOW", g_ssbpanel);
    Location(w, "CRA WINDOW", g_crapanel);
    // This and the other visibility numbers come from globals, so they are written even when their
    // window was never created; the VISIBLE words need a window handle.
    w.Int(kOs, "SSB VISIBLE", g_ssbvisible);
    Location(w, "SP WINDOW", &g_spmemory);
    Location(w, "WAVE WINDOW", &g_wavepanel);
    w.Int(kOs, "WAVE VISIBLE", g_wavevisible);
    Location(w, "AMP WINDOW", &g_amppanel);
    w.Int(kOs, "AMP VISIBLE", g_ampvisible);
    Location(w, "TX OPTIONS WINDOW", g_transops);
    // The pointer is tested before the handle, and the handle before the visibility. A settings
    // window never opened leaves its key as the file has it.
    if (g_transops && g_transops->GetSafeHwnd())
        w.Flag("TX OPTIONS WINDOW", "VISIBLE", g_transops->IsWindowVisible());
    if (g_stationwnd.GetSafeHwnd()) w.Flag("MEMORY WINDOW", "VISIBLE", g_stationwnd.IsWindowVisible());
}

// Besides writing, this takes edited scales over from the settings window into the globals. The
// font heights are written last because a changed horizontal scale recomputes them on the way.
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

    // The fallback of -1 separates a missing answer from an unchecked box. With no answer a trace
    // level of 2 is kept; an unchecked box gives 0 and a checked one 3.
    const int traceChecked = ExitState(CTransOps::kTraceCheck, -1);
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

    // Fonts are recomputed only when the horizontal scale was changed in the window, so heights
    // that differ from the table survive an unchanged scale. Editing 1.00 to 1.50 sets the heights
    // to 16 and 18, and both are written further down.
    if (ScaleFromField(CTransOps::kScaleXField, g_scalex))
        FontSizesForScale(g_scalex, g_microfontheight, g_smallfontheight);
    w.Fmt(kRw, "SCALEX", "%01.2f", g_scalex);
    // The settings window has its own scale and font pair, handled apart from the main one:
    // changing this field leaves g_microfontheight and g_smallfontheight alone.
    if (ScaleFromField(CTransOps::kSettingsScaleXField, g_settings_scalex))
        FontSizesForScale(g_settings_scalex, g_settingsmicrofontheight, g_settingssmallfontheight);
    w.Fmt(kRw, "SETTINGS SCALEX", "%01.2f", g_settings_scalex);
    // The result is ignored because font heights depend on the horizontal scale only; the call is
    // made for its effect on g_scaley.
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

// Mostly copies globals to the file, but the antenna and the keyer values are first settled from
// the radio in use or from sliders. Those steps have to stay ahead of the lines that write them.
void SaveKeyerAndTransmit(const Writer& w) {
    w.Int(kOs, "ANTI VOX", g_antivox);
    // g_ant is shared by several radio families and coded differently for them, so each branch has
    // its own key. Only the first matching branch writes; the other keys keep their text, and a
    // radio outside these families writes no antenna.
    if (g_omni7) {
        // For this radio the variable holds a digit character, and the subtraction turns it into
        // its number: '2' is written as 2.
        w.Int(kOs, "OMNI7 ANT", g_ant - '0');
    } else if (IsPowerSdrGroup() || IsK3Group()) {
        // Packs two antenna numbers into one value, transmit in the upper part and receive in the
        // lower: transmit 2 and receive 1 give 513. They can be separated again only while the
        // receive number stays below 256. Below kNetwork, g_ant is written as it stands.
        if (g_slicemode >= slicemode::kNetwork) g_ant = g_txant * 256 + g_rxant;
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
    // The filter slots are written only when the main or the second radio calls for them, so a run
    // with another radio leaves them in the file. The keys count from 1 and the arrays from 0:
    // index 3 goes to FL4.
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

    // The slider's position is taken over into the global when the window answers; otherwise the
    // global is assigned to itself and written unchanged.
    g_keyercw = ExitState(CTransOps::kKeyerSpeedSlider, g_keyercw);
    w.Int(kOs, "KEYER CW", g_keyercw);
    if (g_swlpanel) {
        // The panel can exist without this slider, hence the second test. With neither,
        // g_keyerspeed keeps its present value.
        if (CSlider* slider = g_swlpanel->m_KeyerSpeedSlider) g_keyerspeed = slider->GetPos();
    }
    // g_keyerspeed is the source and g_keyerks the copy that is stored, so a value set only in
    // g_keyerks is overwritten here. The slider has to be read before this line.
    g_keyerks = g_keyerspeed;
    w.Int(kOs, "KEYER KS", g_keyerks);
    if (g_transops) {
        // A slider the window does not show answers -1: the loaded weight stays.
        const int weight = g_transops->GetKeyerWeightSlider();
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
    // The first key carries no number, so the keys are listed instead of being built from the
    // index. The key ending in 2 belongs to index 1.
    const char* nameKeys[4] = {"FOREIGN LICENSE NAME", "FOREIGN LICENSE NAME 2", "FOREIGN LICENSE NAME 3",
                               "FOREIGN LICENSE NAME 4"};
    const char* powerKeys[4] = {"FOREIGN LICENSE POWER", "FOREIGN LICENSE POWER 2", "FOREIGN LICENSE POWER 3",
                                "FOREIGN LICENSE POWER 4"};
    for (int i = 0; i < 4; ++i) w.Text(kOs, nameKeys[i], g_foreignlicensename[i]);
    for (int i = 0; i < 4; ++i) w.Int(kOs, powerKeys[i], g_foreignlicensepower[i]);
}

// Plain copies of globals except for TOPMOST, NOTCH WIDTH and BRANGE, which prefer the value held
// by the main window or the panel.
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
    // Six decimals are written: a limit of 6.5 becomes 6.500000.
    w.Fmt(kOs, "STEPPIR LOW LIMIT", "%f", g_steppirlowlimit);
    w.Fmt(kOs, "STEPPIR HIGH LIMIT", "%f", g_steppirhighlimit);
    w.Int(kOs, "TS 480 ANI INPUT", g_ts480aniinput);
    w.Int(kOs, "NO SCREEN CHECK", g_noscreencheck);
    // The window's own member wins while the window object exists; the global stands in only when
    // there is none. The notch width and BRANGE below follow the same rule with the panel.
    w.Int(kOs, "TOPMOST", g_mainwin ? g_mainwin->m_TopMost : g_topmost);
    w.Int(kOs, "T-X AMP TUNE PULSE", g_txamptunepulse);
    w.Int(kOs, "NOTCH", g_notch);
    w.Int(kOs, "NOISE", g_noise);
    w.Int(kOs, "F6K DIRECT", g_f6kdirect);
    w.Int(kOs, "F6K CHOOSER", g_f6kchooser);
    w.Int(kOs, "F6K FIRST GUI", g_f6kfirstgui);
    // These keys count from 0 like their arrays, as the captions below do, while the K2 and K1EL
    // keys count from 1. Renumbering them would put each value under its neighbour's key.
    for (int i = 0; i < 8; ++i) w.Int(kOs, strprintf("F6K RXEQ %d", i), g_f6krxeq[i]);
    for (int i = 0; i < 8; ++i) w.Int(kOs, strprintf("F6K RXEQ CW %d", i), g_f6krxeqcw[i]);
    for (int i = 0; i < 8; ++i) w.Int(kOs, strprintf("F6K RXEQ SSB %d", i), g_f6krxeqssb[i]);
    w.Int(kOs, "NOTCH WIDTH", g_swlpanel ? g_swlpanel->m_notchwidth : g_notchwidth);
    w.Int(kOs, "BRANGE", g_swlpanel ? g_swlpanel->m_bant : g_brange);
    for (int i = 0; i < 12; ++i) w.Text(kOs, strprintf("caption %d", i), g_bccaptions[i]);
}

// The broadcast edges and the band memories are written by helpers that take the path and bypass
// the Writer; only the block limits are formatted here.
void SaveBands(const Writer& w) {
    SaveBroadcastEdges(w.path);
    // Entry and key share the number, so entry 0 is not saved and each array needs at least six
    // entries.
    for (int n = 1; n <= 5; ++n) {
        // Nine characters with six decimals, filled with zeros on the left: 7.0 becomes 07.000000
        // and 14.35 becomes 14.350000.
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
    // List numbers start at 1 and the control numbers at kAssignment1, hence the minus one: list 7
    // is read from kAssignment1 + 6. This works only while the assignment controls are numbered
    // without gaps.
    if (ExitText(CTransOps::kAssignment1 + list - 1, text)) w.Text(kPref, key, text);
}

// The controllers read the same window lists, so only one of them may write; otherwise a choice
// made for one would land under the keys of another. The flex knob comes first, then TMATE2, and
// the 302 keys are written only when both are off and g_cmdmicro is 0.
void SaveAssignments(const Writer& w) {
    if (g_flexknob) {
        // The list numbers do not run in step with the rows: 5 and 6 are not used, and the long
        // press of the knob reads list 4. A new row needs its list looked up, not counted on.
        const struct {
            const char* key;
            int list;
        } rows[] = {{"FLX AUX1 SINGLE", 1},  {"FLX AUX2 SINGLE", 2},  {"FLX AUX3 SINGLE", 3},
                    {"FLX AUX1 DOUBLE", 7},  {"FLX AUX2 DOUBLE", 8},  {"FLX AUX3 DOUBLE", 9},
                    {"FLX AUX1 LONG", 10},   {"FLX AUX2 LONG", 11},   {"FLX AUX3 LONG", 12},
                    {"FLX KNOB SINGLE", 13}, {"FLX KNOB DOUBLE", 14}, {"FLX KNOB LONG", 4}};
        for (const auto& r : rows) Assignment(w, r.key, r.list);
    } else if (g_tmate2enabled) {
        // Uses the same twelve lists as the flex knob table, with list 4 again in the last row.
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
        // Digit n reads list 3 + n, so digit 5 reads list 8 and the nine digits fill lists 4 to
        // 12. The period key and digit 0 follow as 13 and 14. The temporary key string lives until
        // the call returns, so its pointer stays valid throughout.
        for (int n = 1; n <= 9; ++n) Assignment(w, strprintf("302 NUMERIC KEY %d", n).c_str(), 3 + n);
        Assignment(w, "302 PERIOD KEY", 13);
        Assignment(w, "302 NUMERIC KEY 0", 14);
    }
}

// A selection key from a list position, or the value read at start while no settings window shows the
// list (a key the start did not read keeps its text).
void Selection(const Writer& w, const char* section, const char* key, int position, int value) {
    // position only tells whether the list answered; value is what gets written. Callers compute
    // value even from a position of -1, which is harmless because it is then ignored. With the
    // list at 6, RX331 ONLY gets 1 and RX340 ONLY gets 0. Position 0 counts as an answer.
    if (position >= 0) {
        w.Int(section, key, value);
        return;
    }
    const int loaded = SelectionAsLoaded(key);
    if (loaded >= 0) w.Int(section, key, loaded);
}

// A second-radio button: checked now, or as the start found it (its port key named a port).
bool SecondRadio(CTransOps::ExitControl button, bool loaded) {
    // The fallback is 1 or 0 and never negative, so a missing answer cannot pass for a checked
    // button in the comparison with zero.
    return ExitState(button, loaded ? 1 : 0) != 0;
}

// Turns two list positions and the second-radio buttons into separate keys for the models. The
// positions are bare numbers tied to the order of the entries in the lists, so an entry inserted
// there would shift the comparisons here.
void SaveRadioSelection(const Writer& w) {
    const int tentec = ExitState(CTransOps::kTenTecList, -1);
    const bool rx330 = SecondRadio(CTransOps::kSecondRadioRx330, g_rx330 != 0);
    const bool rx340 = SecondRadio(CTransOps::kSecondRadioRx340, PortKeyTaken("RX340 COMPORT"));
    const bool rx331 = SecondRadio(CTransOps::kSecondRadioRx331, PortKeyTaken("RX331 COMPORT"));
    const std::string& rx2port = g_portname[PORT_RX2];
    std::string port;
    // Either the button or list position 7 sets this. Position 7 also sets RX331 ONLY below, as
    // position 6 does, so with the button unchecked this flag is what tells the two apart.
    g_rx330 = (rx330 || tentec == 7) ? 1 : 0;
    w.Int(kIf, "RX330", g_rx330);
    // One port field serves all the second radios: its text is used when the window gives it,
    // otherwise the name held for PORT_RX2. Which key receives it depends on the flag passed to
    // Port, and the others become NONE. The RX331 key on the next line also accepts the RX330
    // button.
    w.Port("RX340 COMPORT", rx340, ExitText(CTransOps::kSecondRadioPort, port) ? port : rx2port);
    w.Port("RX331 COMPORT", rx331 || rx330, ExitText(CTransOps::kSecondRadioPort, port) ? port : rx2port);
    Selection(w, kOs, "RX331 ONLY", tentec, tentec == 6 || tentec == 7);
    Selection(w, kOs, "RX340 ONLY", tentec, tentec == 5);
    Selection(w, kOs, "RX400 ONLY", tentec, tentec == 12);
    // One key covers two list entries: position 13 gives 1, 14 gives 2 and the others 0. OMNI7 at
    // the end does the same with 10 and 11.
    Selection(w, kOs, "XK2000", tentec, tentec == 13 ? 1 : tentec == 14 ? 2 : 0);
    Selection(w, kOs, "KACHINA", tentec, tentec == 15);
    w.Int(kIf, "RX331 BAUD RATE", g_rx331baudrate);
    w.Int(kIf, "ALINCO BAUD RATE", g_alincobaudrate);

    int kenwood = ExitState(CTransOps::kKenwoodList, -1);
    // The check below needs a position even when no window is open, so it falls back to the choice
    // read at start. kenwood itself stays -1, so that Selection can still see that the list gave
    // no answer.
    const int position = kenwood >= 0 ? kenwood : SelectionAsLoaded("KENWOOD");
    // Brings g_hermes into line with the selected entry: positions 11 and 12 turn kThetis into 1,
    // while 38 and 39 turn anything else into 2. Other positions leave it alone. This has to
    // happen before HERMES is written below.
    if (g_hermes == hermes::kThetis && (position == 11 || position == 12)) {
        WriteTrace("a changed hermes to 1");
        g_hermes = 1;
    } else if (g_hermes != hermes::kThetis && (position == 38 || position == 39)) {
        WriteTrace("f set hermes to 2");
        g_hermes = 2;
    }
    Selection(w, kOs, "KENWOOD", kenwood, kenwood);
    w.Int(kPref, "HERMES", g_hermes);

    w.Int(kOs, "Flex Knob", g_flexknob);
    // Without a knob its port number is cleared in memory too, so the global and the file agree.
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

    // Each row pairs a port key with its button. The key is used twice, to ask whether it named a
    // port at start and to write the result, so the two uses cannot drift apart.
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
        // Each checked button gets the same port text and each unchecked one NONE, since there is
        // a single port field for all of them.
        w.Port(s.key, checked, ExitText(CTransOps::kSecondRadioPort, port) ? port : rx2port);
    }

    Selection(w, kOs, "JUPITER LOGGING", tentec, tentec == 2);
    Selection(w, kOs, "OMNI 7 LOGGING", tentec, tentec == 9);
    // This is position 13 of the Kenwood list, while the neighbouring keys read the Ten-Tec list,
    // where 13 belongs to XK2000.
    Selection(w, kOs, "K2", kenwood, kenwood == 13);
    Selection(w, kOs, "ARGOV ONLY", tentec, tentec == 8);
    Selection(w, kOs, "OMNI7", tentec, tentec == 10 ? 1 : tentec == 11 ? 2 : 0);
}

void SavePortText(const Writer& w, const char* key, int text, int portIndex) {
    std::string port;
    // The window's text comes first, then the name in the port table, and NONE when that name is
    // empty. There is no in-use flag as in Port, so the name is kept whether or not the device is
    // running.
    if (!ExitText(text, port)) port = g_portname[portIndex].empty() ? "NONE" : g_portname[portIndex];
    w.Text(kIf, key, port);
}

// Ports that can be edited as text go through SavePortText. The others combine a device flag with
// the port table, so a device that is off is stored as NONE.
void SaveDevicePorts(const Writer& w) {
    SavePortText(w, "K1EL COMPORT", CTransOps::kK1elPort, PORT_K1EL);
    SavePortText(w, "LDG COMPORT", CTransOps::kLdgPort, PORT_LDG);
    // The check box can express only off and on. A value of 2 or more is therefore left alone,
    // both in memory and in the file.
    if (g_wlmultiple < 2) {
        g_wlmultiple = ExitState(CTransOps::kWriteLogCheck, g_wlmultiple);
        w.Int(kOs, "WL MULTIPLE", g_wlmultiple);
    }
    w.Int(kOs, "AUTO IPSOUND", g_autoipsound);
    SavePortText(w, "STEPPIR COMPORT", CTransOps::kSteppirPort, PORT_STEPPIR);
    SavePortText(w, "LPROTOR COMPORT", CTransOps::kLpRotorPort, PORT_LPROTOR);

    const std::string* n = g_portname;
    w.Port("TALVANE COMPORT", g_knobport != 0, n[PORT_KNOB]);
    // Two conditions must hold: a rotor is configured and g_4o3arg is zero. Otherwise the key
    // becomes NONE even if the table has a name.
    w.Port("ROTOR COMPORT", g_rotor != 0 && g_4o3arg == 0, n[PORT_ROTOR]);
    // Two amplifier keys share one port entry, and g_amp_type decides which of them gets the name:
    // 1 for this key, 2 for KPA500. With another type both become NONE.
    w.Port("ALPHA 87A COMPORT", g_amp_type == 1, n[PORT_AMP]);
    w.Port("ACOM COMPORT", g_acom != 0, n[PORT_ACOM]);
    w.Port("KPA500 COMPORT", g_amp_type == 2, n[PORT_AMP]);
    w.Port("ALINCO 2 COMPORT", g_alinco2 != 0, n[PORT_ALINCO2]);
    w.Port("TX500 COMPORT", g_tx500 != 0, n[PORT_TX500]);
    w.Port("PW1 COMPORT", g_pw1 != 0, n[PORT_PW1]);
    w.Int(kIf, "PW1 BAUD", g_pw1baud);
    // g_alinco2 carries two facts: non-zero means that the port is in use, and 2 selects this
    // variant. They are split over two keys, as g_emulport is for SMETER LITE and ZIN COMPORT.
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
    // Zero means no meter and clears the ports of both kinds. The value 3 stores its port under
    // POWERMASTER, and the remaining values under LP100, where 2 sets the LP100 flag to 1 and
    // another value sets it to 0.
    if (g_wattmeter == 0) {
        w.Text(kIf, "POWERMASTER COMPORT", "NONE");
        w.Text(kIf, "LP100 COMPORT", "NONE");
        w.Text(kIf, "LP100", "0");
    } else if (g_wattmeter == 3) {
        // The branch has already established that a meter is in use, so true is passed; an empty
        // name still becomes NONE.
        w.Port("POWERMASTER COMPORT", true, n[PORT_WATTMETER]);
    } else {
        w.Port("LP100 COMPORT", true, n[PORT_WATTMETER]);
        w.Int(kIf, "LP100", g_wattmeter == 2 ? 1 : 0);
    }
    // The first port switches the pair: with no AB name, CD is written as NONE even if it has a
    // name of its own.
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

// Builds the path once, lets each group write through the same Writer and ends by calling
// SaveOper3, so one call runs both stages. Several groups read controls and panels and update
// globals as they write, so the windows must still exist and the globals may have changed
// afterwards.
void SaveOper2() {
    const std::string path = SettingsPath(g_startdir);
    const Writer w{path};
    w.Int(kPref, "RX320 DURING SWEEP", g_rx320duringsweep);
    w.Int(kPref, "FOLLOW LICENSE", g_followlicense);
    w.Int(kIf, "MAX COMPORT", g_maxcomport);
    w.Int(kIf, "SKIP COMPORT", g_skipcomport);
    w.Int(kOs, "RX320 DELAY", g_rx320delay);
    w.Int(kOs, "RX FILTER", g_rxfilter);
    // Narrows the value to eight signed bits before it is printed, so a byte of 255 is written as
    // -1.
    w.Int(kOs, "VFO-B RX FILTER", static_cast<signed char>(g_rxfilterb));
    w.Int(kOs, "TX FILTER", g_txfilter);
    w.Int(kOs, "TX AM FILTER", g_txamfilter);
    w.Int(kOs, "FLEX TXH", g_flextxh);
    w.Int(kOs, "FLEX TXL", g_flextxl);
    // Rounds to a whole number and pads it to six digits: a step of 10 becomes 000010.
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
    // Either variable is enough to keep the option set in the file: 0 and 1 give 1.
    w.Int(kOs, "NEW SLICE TO A", g_newslicetoa | g_newslicesaved);
    w.Int(kOs, "F6K PAN RANGES", g_f6kpanranges);
    w.Int(kOs, "REMOTERIG CW", g_remoterigcw);
    w.Int(kOs, "WRTC", g_wrtc);
    w.Int(kOs, "DAX", g_dax);
    // Only a slice radio has pans; for the others the stored index stays as loaded.
    w.Int(kOs, "VFOA PAN INDEX", g_slicemode > slicemode::kConsoleRx2 ? GetVfoAPanNumber() : g_vfoapanindex);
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
    // Written as it stands, with no NONE in place of an empty name, unlike the device ports.
    w.Text(kIf, "COMPORT", g_portname[PORT_RADIO]);
    // Radios with a code at or above this limit do not write the key and leave its text alone. The
    // RX320 correction has a key of its own and is written in either case.
    if (g_tentec < tentec::kJupiterOrOmniFrontPanel)
        w.Int(kOs, "FREQUENCY CORRECTION", g_frequencycorrection);
    w.Int(kOs, "RX320 FREQUENCY CORRECTION", g_rx320frequencycorrection);

    SavePlacements(w);
    SaveColoursAndScales(w);
    SaveKeyerAndTransmit(w);
    SaveStartOptions(w);
    SaveBands(w);
    SaveAssignments(w);
    w.Int(kPref, "LICENSE CLASS", g_licenseclass);
    // Only this receiver writes the two options, so a run without it leaves them as the file has
    // them.
    if (g_rx340 == rx340::kRx340) {
        w.Int(kOs, "GET RX340 AT START", g_getrx340atstart);
        w.Int(kOs, "GET RX340 LOCAL", g_getrx340local);
    }
    SaveRadioSelection(w);
    SaveDevicePorts(w);
    SaveOper3(path);
}

// Receives the path instead of building it from g_startdir again, so both stages are sure to write
// the same file. Most lines copy globals; the antenna names are trimmed, and the THP port may come
// from the settings window.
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
    // The user names and values are written only for the radios in this test. Another radio skips
    // all twenty keys, so what was entered for these survives in the file.
    if (g_k2 == model::kK2 || IsK3Group() || g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp ||
        g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S || g_rx340only) {
        for (int i = 0; i < 10; ++i) w.Text(kOs, strprintf("user %d", i + 1), g_usernames[i]);
        for (int i = 0; i < 10; ++i) w.Text(kOs, strprintf("userval %d", i + 1), g_uservalues[i]);
    }
    // Each of these devices has a flag variable of its own, gathered here so that the loop can
    // index them. Device 5 is entry 3 and its port is PORT_THP2 + 3, so the port numbers of
    // devices 2 to 8 must follow one another in this order.
    const int inUse[] = {g_thp2, g_thp3, g_thp4, g_thp5, g_thp6, g_thp7, g_thp8};
    for (int n = 2; n <= 8; ++n)
        w.Port(strprintf("THP%d COMPORT", n), inUse[n - 2] != 0, g_portname[PORT_THP2 + (n - 2)]);
    w.Int(kIf, "SAINSMART RELAY", g_sainsmart);
    w.Port("SAINSMART COMPORT", g_sainsmart != 0, g_portname[PORT_SAINSMART]);
    // The limits cover device 1 as well and are indexed by the device number itself, so each array
    // needs at least nine entries and entry 0 is not saved.
    for (int n = 1; n <= 8; ++n) {
        w.Fmt(kIf, strprintf("THP%d AMP LO LIMIT", n), "%f", g_thpamplolimit[n]);
        w.Fmt(kIf, strprintf("THP%d AMP HI LIMIT", n), "%f", g_thpamphilimit[n]);
    }
    // The first device is left out of the loop above because its port can be edited in the
    // settings window, whose text takes precedence.
    SavePortText(w, "THP COMPORT", CTransOps::kThpPort, PORT_THP1);
    w.Int(kIf, "THP BAUD", g_thpbaud);
    w.Int(kIf, "ALPHA 87A BAUD", g_alpha87abaud);
    w.Int(kIf, "KPA500 BAUD", g_kpa500baud);
    w.Int(kIf, "ACOM BAUD", g_acombaud);
    w.Int(kOs, "THP", g_thp);
    w.Int(kOs, "THP LOG", g_thplog);
    w.Int(kOs, "THP RTS", g_thprts);
    w.Int(kIf, "ADR2200", g_adr2200);
    // Number and entry agree from 1 to 10, so these arrays need eleven entries. ANT, ANTB and the
    // PB keys are three separate sets, and their limits further down are numbered the same way.
    for (int n = 1; n <= 10; ++n) w.Int(kOs, strprintf("ANT RANGE %d", n), g_antrange[n]);
    for (int n = 1; n <= 10; ++n) w.Int(kOs, strprintf("ANTB RANGE %d", n), g_antbrange[n]);
    for (int n = 1; n <= 10; ++n) w.Int(kOs, strprintf("ANT RANGE %d PB", n), g_antpbrange[n]);
    // A copy is trimmed, so the padded name in memory stays as it is. A name of blanks alone ends
    // up empty; the test for empty has to come before back(), which must not be called on an empty
    // string.
    for (int n = 1; n <= 8; ++n) {
        // The names are kept padded to ten characters; the file holds them without the trailing blanks,
        // which every read trims anyway, so an unchanged name is not rewritten on every run.
        std::string name = g_antname[n];
        while (!name.empty() && name.back() == ' ') name.pop_back();
        w.Text(kOs, strprintf("ANT %d NAME", n), name);
    }
    // The band's key list comes from BandReceiverKeys and goes to the file through SaveKeys, which
    // takes the path instead of the Writer.
    for (int band = 0; band < NUM_BANDS; ++band) SaveKeys(BandReceiverKeys(band), path);
    for (int n = 1; n <= 10; ++n) {
        // Three decimals are kept: 7.03 becomes 7.030. The width of 3 never adds padding, because
        // the shortest result already has five characters.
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
    // Key i belongs to g_monant[i], so the order of this list and of the array have to change
    // together.
    const char* monKeys[6] = {"MON ANT1", "MON ANT2", "MON RX_A", "MON XVTR", "MON RX_B", "MON XVTB"};
    for (int i = 0; i < 6; ++i) w.Text(kOs, monKeys[i], g_monant[i]);
    w.Int(kOs, "F6K PAN AVERAGE", g_f6kpanaverage);
    w.Int(kOs, "F6K PAN FPS", g_f6kpanfps);
    w.Int(kOs, "F6K PAN GAIN", g_f6kpangain);
    w.Int(kOs, "F6K PAN RATE", g_f6kpanrate);
}
