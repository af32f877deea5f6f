// Stage 3 of the settings apply step (OnTxOpsPanelChangedPart2): audio and VOX sliders, the keyers, the
// tuner choice and the tuner-memory set-up run, transmit filters, the frequency scan's lockouts and buttons
// (apply_frequency_scan.cpp), the TopTen option, word sending, the K2 filter lists and the broadcast-band
// names; then stage 4, the accessory settings, and, when asked, the frequency again.
//
// Every control is read back by name. A control the window does not have for this radio leaves its setting
// untouched, so an apply with nothing changed sends nothing.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/tx_commands.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/apply_frequency_scan.h"
#include "settingswin/apply_step.h"
#include "settingswin/handler_state.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/slider.h"

int g_linelevelsent = INT_MIN;

namespace {

using applystep::Has;
using applystep::Number;

// Slider captions (the caption label above each slider names the slider and its value label).
constexpr const char* kMonitor = "Monitor\rVolume";
constexpr const char* kSpeechOut = "Speech\rOutput";
constexpr const char* kMic = "Mic\rGain";
constexpr const char* kAntiVox = "Anti\rVox";
constexpr const char* kVoxGain = "Vox\rGain";
constexpr const char* kVoxDelay = "Vox\rDelay";
constexpr const char* kKeySpeed = "Key\r\nSpd";
constexpr const char* kHang = "Ext-T/R\rDelay";

// The speech-processor input slider carries one of two captions by family.
const char* SpeechInputName(const CTransOps* w) {
    return w->Field("Speech\rInput", 444) ? "Speech\rInput" : "Speech\rProc.";
}

bool Ts990or890() { return g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S; }

// Sets the value label of a slider row (the label of the id under the slider's caption).
void ValueLabel(CTransOps* w, const char* slider, int labelId, const std::string& text) {
    for (CWnd* c : w->Row(slider))
        if (c->GetDlgCtrlID() == labelId && dynamic_cast<CStatic*>(c)) c->SetWindowText(text.c_str());
}

void PanelShow(int id, bool show) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowControl(id, show);
}

// 1 to 4: monitor, speech processor and microphone gain.
void ApplyAudioSliders(CMainWin* main, CTransOps* w) {
    if (int v = w->PosOf(kMonitor, 2374); v >= 0 && v != g_monitor) {
        g_monitor = v;
        SetMonitorState(g_swlpanel ? g_swlpanel->Monitor() : 0);
    }
    const char* speech = SpeechInputName(w);
    if (int v = w->PosOf(speech, 444); v >= 0 && v != g_speechvalue) {
        if (!IsPowerSdrGroup() && v < 6) {
            v = 0;
            w->SetPosOf(speech, 0, 444);
        }
        if (v != g_speechvalue) {
            g_speechvalue = v;
            WriteTrace("speech 4");
            main->SetSpeechState();
        }
    }
    if (g_kenwood70) {
        if (int v = w->PosOf(kSpeechOut, 444); v >= 0 && v != g_speechvalueout) {
            if (v < 6) {
                v = 0;
                w->SetPosOf(kSpeechOut, 0, 444);
            }
            if (v != g_speechvalueout) {
                g_speechvalueout = v;
                WriteTrace("speech 5");
                main->SetSpeechState();
            }
        }
    }
    if (int v = w->PosOf(kMic, 2375); v >= 0) {
        int* target = &g_micgain;
        if (g_micsource == 1)
            target = &g_rttymicgain;
        else if (g_hermes)
            v -= 40;
        if (v != *target) {
            *target = v;
            SetMicGain(g_micsource);
        }
    }
}

// 5: the K1EL keyer's values; each goes to the keyer when it changes.
void ApplyK1elValues(CTransOps* w) {
    if (int v = w->PosOf("Wgt", 6105); v >= 0 && v + 10 != g_k1elweight) {
        g_k1elweight = v + 10;
        SetK1ELWeight();
    }
    // The PTT lead, tail and first-element values are the ones last chosen with their sliders (the tail
    // slider squares its position, so a stored tail of 50 stands at 7 and still reads 50 here).
    // Each is held to its key's row.
    struct Timing {
        int* chosen;
        const char* key;
        int* setting;
        void (*send)();
    };
    const Timing timings[] = {{&g_newk1ellead, "K1EL LEAD", &g_k1ellead, SetK1ELPttLead},
                              {&g_newk1eltail, "K1EL TAIL", &g_k1eltail, SetK1ELPttTail},
                              {&g_newk1elfirst, "K1EL 1ST", &g_k1el1st, SetK1ELFirstExt}};
    for (const Timing& t : timings) {
        if (*t.chosen == *t.setting) continue;
        const SettingKey row = apply::KeyRow(t.key);
        const int v = static_cast<int>(std::clamp<long>(*t.chosen, row.lo, row.hi));
        *t.chosen = *t.setting = v;  // the value held to its limits is the one chosen from now on
        t.send();
    }
    if (int v = w->PosOf("Key\r\nCmp", 6105); v >= 0) {
        if (v < 2) {
            if (v != 0) w->SetPosOf("Key\r\nCmp", 0, 6105);
            v = 0;
        }
        if (v != g_k1elkeycomp) {
            g_k1elkeycomp = v;
            SetK1ELKeyComp();
        }
    }
    if (int v = w->PosOf("Dit\r\nDah", 6105); v >= 0 && v + 33 != g_k1elditdah) {
        g_k1elditdah = v + 33;
        SetK1ELRatio();
    }
}

// 6 and 7: VOX sliders and the auxiliary level.
void ApplyVoxAndLine(CTransOps* w) {
    // The sliders skip a few positions, but only when the operator moved them: a slider showing the stored
    // value (or the radio's own report of it) on such a position is left alone, or every apply would send
    // the radio a level it did not ask for.
    auto lift = [](int v) { return v == 13 ? 14 : v == 0 ? 1 : v; };
    if (int v = w->PosOf(kAntiVox, 2378); v >= 0 && v != g_antivox && (v = lift(v)) != g_antivox) {
        g_antivox = v;
        SetAntiVox(v);
    }
    if (int v = w->PosOf(kVoxGain, 2379); v >= 0 && v != g_voxgain && (v = lift(v)) != g_voxgain) {
        g_voxgain = v;
        SetVoxGain(v);
    }
    if (int v = w->PosOf(kVoxDelay, 2377); v >= 0 && v != g_voxhang) {
        if (g_k2 == model::kNone && v == 13) v = 14;
        if (v != g_voxhang) {
            g_voxhang = v;
            SetVoxDelay(v);
        }
    }
    // Compared with what the radio was given, not with a copy taken here: the slider's handler has already
    // stored the new level by the time this runs.
    if (g_auxgain != g_linelevelsent) {
        if (g_uselineforspeaker == 0 || g_tentec == tentec::kJupiterOrOmniFrontPanel)
            SendTenTecVolume(g_auxgain);
        g_linelevelsent = g_auxgain;
    }
}

// 8 and 9: keying loop and the K3's 100 W option.
void ApplyLoopAndPower(CMainWin* main, CTransOps* w) {
    if (g_k2 == model::kNone || IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000) {
        if (int c = w->CheckOf("Enable Keying Loop", 2380); c >= 0 && c != g_txloop) {
            g_txloop = c;
            main->SetTxLoopState(c);
            if (!(g_rx340only || g_tentec || g_rx320) && g_swlpanel) g_swlpanel->ShowTxLoopMark(c != 0);
        }
    }
    if (int c = w->CheckOf("K3/KX3 100 watt", 2396); c >= 0 && c != g_k3100) {
        g_k3100 = c;
        SetTxPower(g_power);
        if (g_swlpanel) g_swlpanel->ShowTxPower();
    }
}

// 10: the four tuner boxes as one exclusive group, and what shows with the new choice.
void ApplyTunerChoice(CTransOps* w) {
    static const char* const kBoxes[5] = {nullptr, "Enable Intrnl Tuner", "Enable Extrnl Tuner",
                                          "Enable Mem Tuner", "Enable AT-200PC"};
    int checked[5] = {};
    bool any = false;
    for (int k = 1; k <= 4; ++k) {
        const int c = w->CheckOf(kBoxes[k], 2396);
        any = any || c >= 0;
        checked[k] = c == 1;
    }
    if (!any) return;
    const int old = g_internaltuner;
    int now = 0;
    for (int k = 1; k <= 4; ++k)
        if (checked[k]) now = k;
    static const int kPairs[6][2] = {{1, 2}, {1, 3}, {1, 4}, {3, 2}, {2, 4}, {3, 4}};
    for (const auto& p : kPairs) {
        if (!checked[p[0]] || !checked[p[1]]) continue;
        const int drop = p[0] == old ? p[0] : p[1] == old ? p[1] : 0;
        if (!drop) continue;
        const int keep = drop == p[0] ? p[1] : p[0];
        w->SetCheckOf(kBoxes[drop], 0, 2396);
        checked[drop] = 0;
        now = keep;
    }
    g_internaltuner = now;
    if (now == old) return;
    WriteTrace("not old setting");
    w->SetCheckOf("Setup Tuner Memory", 0, 580);
    const bool capInd = now == 3 || now == 4 || (now == 1 && !(g_omni7 || g_omni7fp || IsK3Group()));
    PanelShow(564, now != 0);                              // "Auto Tnr"
    PanelShow(566, now == 1 || now == 3 || now == 4);      // "Byp"
    PanelShow(6200, now == 4);                             // "Ant1"
    for (int id : {567, 569, 576}) PanelShow(id, capInd);  // "Cap", "Ind", "HiZ"
    for (int id : {595, 594}) PanelShow(id, now >= 3);     // "Sto", "Rcl Tnr"
    w->ShowRow("Setup Tuner Memory", now == 3);
    // The window's tuner controls: all hidden for no tuner; otherwise they follow only while the
    // "Transmitter" page is the one shown.
    if (now == 0 || g_tx_page_open == 1) {
        const bool power = now != 0 && !(now == 1 && g_omni7);
        w->ShowRow("Tuner\rPower", power);
        if (CWnd* l = w->Field("LDG COMPORT", 6118)) l->ShowWindow(now == 4 ? SW_SHOW : SW_HIDE);
        w->ShowRow("Clear Memory", now == 4);
    }
}

// 11: the tuner-memory set-up run while "Setup Tuner Memory" is checked.
void ApplyTunerMemorySetup(CTransOps* w) {
    if (w->CheckOf("Setup Tuner Memory", 580) != 1) return;
    int band = std::clamp(g_current_band, 0, NUM_BANDS - 1);
    WriteTrace(strprintf("current band %d, tunerbn %d, setup %d", band, g_bandstack[band].tunerslot,
                         g_tunermem_setup));
    if (g_tunermem_setup || g_bandstack[band].tunerslot == 255) {
        WriteTrace("memtu6");
        g_tunermem_setup = 0;
        w->SetCheckOf("Setup Tuner Memory", 0, 580);
        return;
    }
    WriteTrace("memtu1");
    g_tunermem_setup = 1;
    CSwlPanel* panel = g_swlpanel;
    if (panel) {
        panel->SaveFreqBeforeTune();
        panel->SetModeCW();
    }
    const int linked = g_bandstack[band].nextband;
    if (linked != 255 && linked >= 0 && linked < band) {
        WriteTrace("memtu2");
        g_current_band = band = linked;
    }
    // A band entry with no slot width would never reach its high edge: one kHz at least.
    const double stepMHz = std::max(g_bandstack[band].slotkhz, 1) / 1000.0;
    radio_freq = g_bandstack[band].low + stepMHz / 2;
    for (;;) {
        // The run tunes in CW, but the panel's CW reaches the radio only after this step: the licence is
        // asked about CW at VFO A, not about the mode the radio is still in.
        if (g_current_band >= 33 || CheckTxPrivilegeAt(radio_freq, MODE_CW)) {
            if (g_tunermem_setup) {
                setradiof();
                if (panel) {
                    panel->UpdatePanel(radio_freq, 0, 0, 0);
                    panel->OnTunerOn();
                }
                WriteTrace("memtu5");
            }
            return;
        }
        if (!g_tunermem_setup) return;
        if (radio_freq < g_bandstack[band].high) {
            radio_freq += stepMHz;
            WriteTrace("memtu3");
            continue;
        }
        if (panel) panel->RestoreFreqAfterTune();
        g_tunermem_setup = 0;
        w->SetCheckOf("Setup Tuner Memory", 0, 580);
        WriteTrace("memtu4");
        return;
    }
}

// The item data of a list's selected entry; -1 when there is no list or no selection.
int SelectedData(const CTransOps* w, const char* name) {
    auto* list = w->FieldAs<CComboBox>(name);
    if (!list || list->GetCurSel() < 0) return -1;
    return static_cast<int>(list->GetItemData(list->GetCurSel()));
}

// 12: the transmit filters.
void ApplyTxFilters(CTransOps* w) {
    const bool am = g_mode == MODE_AM || g_mode == MODE_SAM;
    const int ssb = SelectedData(w, "SSB Transmit Filter");
    if (ssb >= 0 && ssb != g_txfilter) {
        g_txfilter = ssb;
        if (!am) {
            SetTxFilter(ssb);
            TXFreq();
        }
    }
    const int amf = SelectedData(w, "AM Transmit Filter");
    if (amf >= 0 && amf != g_txamfilter) {
        g_txamfilter = amf;
        if (am) {
            SetTxFilter(g_txfilter);
            TXFreq();
        }
    }
}

// 13 to 16: keyer speed and weights, keyer A/B, the K1EL options and the Flex 6000 model.
void ApplyKeyer(CTransOps* w) {
    if (int v = w->PosOf(kKeySpeed, 2388); v >= 0 && v != g_keyercw) {
        g_keyercw = v;
        // The words per minute are this base plus the front panel's speed step, which stays the panel's.
        g_keyerwpm = v + g_keyerspeed + 10;
        if (g_k1elkeyer) {
            SetupK1ELSpeedPot();
            if (g_swlpanel) g_swlpanel->ShowKeyerSpeedCaption(g_keyerwpm);
        } else {
            kstats(g_keyerwpm, g_keyerweight);
        }
    }
    const struct {
        int (CTransOps::*get)();
        int* setting;
    } weights[] = {{&CTransOps::GetKeyerWeightSlider, &g_keyerweight},
                   {&CTransOps::GetKeyerDitWeightSlider, &g_keyerditweight},
                   {&CTransOps::GetKeyerSpaceWeightSlider, &g_keyerspcweight}};
    for (const auto& k : weights) {
        const int v = (w->*k.get)();
        if (v < 0 || v == *k.setting) continue;
        *k.setting = v;
        kstats(g_keyerwpm, g_keyerweight);
    }

    const char* const a = w->Field("Enable Keyer A", 552) ? "Enable Keyer A" : "Enable Keyer";
    const int ca = w->CheckOf(a, 552), cb = w->CheckOf("Enable Keyer B", 552);
    if (ca >= 0 || cb >= 0) {
        const bool ka = ca == 1, kb = cb == 1;
        const int now = ka && kb ? (g_keyer == 1 ? 2 : 1) : ka ? 1 : kb ? 2 : 0;
        if (now != g_keyer) {
            w->SetCheckOf(a, 0, 552);
            w->SetCheckOf("Enable Keyer B", 0, 552);
            g_keyer = now;
            if (now == 1) w->SetCheckOf(a, 1, 552);
            if (now == 2) w->SetCheckOf("Enable Keyer B", 1, 552);
            SetKeyerMode(now);
            kstats(g_keyerwpm, g_keyerweight);
        }
    }

    const bool ready = g_k1elkeyer && g_k1elstate == 2;
    auto pins = [&] {
        if (ready) SetupK1ELPins();
    };
    if (int c = w->CheckOf("Reverse Paddle", 561); c >= 0 && c != g_reversepaddle) {
        g_reversepaddle = c;
        if (!g_k1elkeyer) kstats(g_keyerwpm, g_keyerweight);
        pins();
    }
    if (int c = w->CheckOf("Autospace", 2463); c >= 0 && c != g_autospace) {
        g_autospace = c;
        pins();
    }
    if (int c = w->CheckOf("CT spacing", 2463); c >= 0 && c != g_contestspace) {
        g_contestspace = c;
        pins();
    }
    if (int s = w->SelOf("IAMBIC A", 2435); s >= 0 && s != g_iambica) {
        g_iambica = s;
        pins();
    }
    if (int s = w->SelOf("K1EL KEYOUT", 2435); s >= 0 && s != g_k1elkeyout) {
        g_k1elkeyout = s;
        pins();
    }
    if (int c = w->CheckOf("No Spd Pot", 2463); c >= 0 && c != g_nospeedpot) {
        g_nospeedpot = c;
        if (ready) {
            SetK1ELSpeed(0);
            if (c == 0) QueryK1ELSpeedPot();
        }
    }
    if (g_f6kdirect) {
        if (int s = w->SelOf("F6K MODEL", 2435); s >= 0 && s <= 4 && 6300 + 100 * s != g_f6kmodel)
            g_f6kmodel = 6300 + 100 * s;
    }
}

// 17: the semi-break-in hang slider.
void ApplyBreakInHang(CTransOps* w) {
    int v = w->PosOf(kHang, 1404);
    if (v < 0) return;
    // The same setting the window's start-up showed: the one of the mode last sent to the radio.
    int* setting = g_sentmode == MODE_CW ? &g_auxthangcw : &g_auxthang;
    if (v == *setting) return;
    if (v < 13) {
        if (v != 0) w->SetPosOf(kHang, 0, 1404);
        v = 0;
    }
    if (v == *setting) return;
    *setting = v;
    SendC1KLevel(v);
}

// 18: the value fields beside four sliders.
void RefreshValueLabels(CTransOps* w) {
    WriteTrace("init txops 3.1");
    if (g_omni7) return;
    if (int p = w->PosOf(kMic, 2375); p >= 0) {
        int v = p;
        if (model::IsTs570DOrLater(g_k2) && g_yaesu != yaesu::kFt5000) {
            if (g_hermes)
                v = p - 40;
            else if (!g_k4 && IsK3Group())
                v = p * 60 / 15;
            else if (!g_k4 && IsPowerSdrGroup())
                v = p * 10 / 14;
            else if (!g_k4 && !g_yaesu20 && !Ts990or890())
                // A Yaesu's label reads a quarter of the position, as the settings window first showed it
                // (the FTdx-101 included), so the first apply does not change what the operator saw.
                v = g_yaesu != yaesu::kNone ? p / 4 : p * 100 / 15;
        }
        ValueLabel(w, kMic, 1503, strprintf("%d", v));
    }
    if (int p = w->PosOf(kAntiVox, 2378); p >= 0) ValueLabel(w, kAntiVox, 1506, strprintf("%d", p));
    if (int p = w->PosOf(kVoxGain, 2379); p >= 0) {
        const bool scaled =
            model::IsTs570DOrLater(g_k2) && !IsPowerSdrGroup() && g_yaesu == yaesu::kNone && !Ts990or890();
        ValueLabel(w, kVoxGain, 1504, strprintf("%d", scaled ? p * 9 / 32 : p));
    }
    if (int p = w->PosOf(kVoxDelay, 2377); p >= 0) {
        std::string text;
        if (g_yaesu)
            text = strprintf("%d ms", p * 100);
        else if (g_kenwood70 == kenwood70::kTs590S && model::IsTs570DOrLater(g_k2) && !IsPowerSdrGroup())
            text = strprintf("%d", p * 100 / 32);
        else
            text = strprintf("%d", p);
        ValueLabel(w, kVoxDelay, 1505, text);
    }
}

// 21 and 22: the TopTen option and word sending.
void ApplyTopTenAndWordSend(CTransOps* w) {
    static const char* const kOptions[3] = {"TopTen Devices Option 1", "TopTen Devices Option 2",
                                            "TopTen Devices Option 3"};
    int c[3];
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        c[i] = w->CheckOf(kOptions[i], 582);
        any = any || c[i] >= 0;
    }
    if (any) {
        int now = g_tvnport;
        // A newly checked option wins; with the current one unchecked the first checked option (or none).
        for (int i = 0; i < 3; ++i)
            if (c[i] == 1 && i + 1 != g_tvnport) {
                now = i + 1;
                break;
            }
        if (now == g_tvnport && (now < 1 || now > 3 || c[now - 1] != 1)) {
            now = 0;
            for (int i = 0; i < 3; ++i)
                if (c[i] == 1) {
                    now = i + 1;
                    break;
                }
        }
        g_tvnport = now;
        for (int i = 0; i < 3; ++i)
            if (c[i] >= 0) w->SetCheckOf(kOptions[i], i + 1 == now ? 1 : 0, 582);
    }
    if (g_cwpanel && g_cwpanel->GetSafeHwnd()) g_wordsend = g_cwpanel->GetWordSend();
}

// 23: the K2 filter lists: the width each selected entry shows. The entries also carry a filter-table row,
// but the table is the connected radio's: on anything but a K2 that row's width is not the one the operator
// chose, and taking it would change the stored widths on every apply.
void ApplyK2Filters(CTransOps* w) {
    if (g_k2 == model::kNone && g_rx2type != rx2type::kSecondK2) return;
    static const char* const kinds[3] = {"CW", "SSB", "RTTY"};
    int* tables[3] = {g_k2cwfl, g_k2ssbfl, g_k2rttyfl};
    for (int n = 0; n < 12; ++n) {
        auto* list = w->FieldAs<CComboBox>(strprintf("K2 FL%d %s BW in Hertz", n % 4 + 1, kinds[n / 4]));
        if (!list || list->GetCurSel() < 0) continue;
        std::string text;
        list->GetLBText(list->GetCurSel(), text);
        if (const int width = std::atoi(text.c_str()); width > 0) tables[n / 4][n % 4] = width;
    }
}

// 24: the broadcast bands: edges of band-table entries 20 to 30, their names and the column title.
void ApplyBroadcastBands(CTransOps* w) {
    const char* const heading = "Caption     Lower Limit         Upper Limit";
    bool changed = false;
    for (int r = 0; r < 11; ++r) {
        CWnd* caption = w->Field(heading, 2405, 3 * r);
        CWnd* lower = w->Field(heading, 2405, 3 * r + 1);
        CWnd* upper = w->Field(heading, 2405, 3 * r + 2);
        if (!caption || !lower || !upper) continue;
        BandStackEntry& band = g_bandstack[20 + r];
        band.low = std::atof(lower->GetWindowTextString().c_str());
        band.high = std::atof(upper->GetWindowTextString().c_str());
        // The names live in 10-byte slots: nine characters and the terminator.
        g_bccaptions[r] = applystep::Cut(caption->GetWindowTextString(), 9);
        changed = true;
    }
    if (Has(w, "Column Name", 2405)) {
        g_bccaptions[11] = applystep::Cut(w->TextOf("Column Name", 2405), 9);
        changed = true;
    }
    if (!changed || !g_swlpanel) return;
    g_swlpanel->ShowBroadcastBandCaptions(g_bccaptions);
}

}  // namespace

void CMainWin::OnTxOpsPanelChangedPart2(int flag) {
    CTransOps* w = g_transops;
    if (w && w->GetSafeHwnd()) {
        ApplyAudioSliders(this, w);
        ApplyK1elValues(w);
        ApplyVoxAndLine(w);
        ApplyLoopAndPower(this, w);
        ApplyTunerChoice(w);
        ApplyTunerMemorySetup(w);
        ApplyTxFilters(w);
        ApplyKeyer(w);
        ApplyBreakInHang(w);
        RefreshValueLabels(w);
        ApplyScanLockouts(w);
        ApplyFrequencyScan(this, w);
        ApplyTopTenAndWordSend(w);
        ApplyK2Filters(w);
        ApplyBroadcastBands(w);
        ApplyAccessorySettings();
    }
    if (flag == 1) setradiof();
}
