// Stage 4, the last of the settings apply step (ApplyAccessorySettings, called at the end of stage 3):
// logging-program ports, tuning steps, user buttons, the second receiver's re-initialisation, the Omni VII
// network-audio options and the antenna-switch boxes.
// Every control is read back by name; a control the window does not have for this radio leaves its
// setting as it is.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "settingswin/apply_step.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/slider.h"

namespace {

using applystep::Has;
using applystep::Number;

// Sets the caption of a front-panel button when the panel has it.
void Caption(int id, const std::string& text) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowControlText(id, text.c_str());
}

void ApplyLoggingPorts(CTransOps* w) {
    if (int c = w->CheckOf("THP Comport 1", 2463); c >= 0) g_thp = c ? 1 : 0;
    if (int c = w->CheckOf("Use THP Comport for Ext Logging Program", 2463); c >= 0 && c != g_thplog)
        g_thplog = c;
    static PortSettingsRecord records[kThpPorts + 1];
    const int* inUse[kThpPorts + 1] = {nullptr, &g_thp,  &g_thp2, &g_thp3, &g_thp4,
                                       &g_thp5, &g_thp6, &g_thp7, &g_thp8};
    for (int n = 1; n <= kThpPorts; ++n) {
        const std::string key = n == 1 ? std::string("THP COMPORT") : strprintf("THP%d COMPORT", n);
        std::string chosen;
        if (!applystep::ChosenPort(w, key, chosen)) continue;
        std::string& stored = g_portname[PORT_THP1 + (n - 1)];
        if (applystep::SamePort(chosen, stored)) continue;
        stored = chosen;
        // A port not in use only takes the new name; an open handle stays as it is.
        if (*inUse[n])
            THPidCommDev[n] = OpenAccessoryPort(THPidCommDev[n], &records[n], g_thpbaud, 0, g_thprts, chosen);
    }
}

// A step edit's number is stored at once; outside its key's range the setting takes the row's replacement,
// which the edit then shows.
void TakeStep(CTransOps* w, const std::string& name, const char* key, int& setting) {
    const SettingKey row = apply::KeyRow(key);
    setting = Number(w->TextOf(name, 2458));
    if (row.Holds(setting)) return;
    setting = static_cast<int>(row.outside.value_or(row.lo));
    w->SetTextOf(name, strprintf("%d", setting), 2458);
}

void ApplySteps(CTransOps* w) {
    const struct {
        const char* key;
        int* value;
    } buttons[] = {{"STEP1", &g_step1}, {"STEP2", &g_step2}, {"STEP3", &g_step3},
                   {"STEP4", &g_step4}, {"STEP5", &g_step5}, {"STEP6", &g_step6}};
    bool any = false;
    for (int k = 0; k < 6; ++k) {
        const std::string name = strprintf("Step Button %d", k + 1);
        if (!Has(w, name, 2458)) continue;
        any = true;
        TakeStep(w, name, buttons[k].key, *buttons[k].value);
    }
    if (any) ShowStepCaptions();

    const struct {
        const char* name;
        const char* key;
        int* value;
    } modes[] = {{"AM Step", "AMSTEP", &g_amstep},      {"SAM Step", "SAMSTEP", &g_samstep},
                 {"SSB Step", "SSBSTEP", &g_ssbstep},   {"CW Step", "CWSTEP", &g_cwstep},
                 {"FM Step", "FMSTEP", &g_fmstep},      {"MW Step", "MWSTEP", &g_mwstep},
                 {"RTTY Step", "RTTYSTEP", &g_rttystep}};
    for (const auto& m : modes)
        if (Has(w, m.name, 2458)) TakeStep(w, m.name, m.key, *m.value);
}

void ApplyUserButtons(CTransOps* w) {
    const bool k2 = g_k2 == model::kK2, k3 = IsK3Group(),
               yaesu = g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp;
    const bool kenwood = g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S;
    if (!(k2 || k3 || yaesu || kenwood || g_rx340only)) return;
    int rows = k3 ? 10 : 6;
    if (yaesu || kenwood || g_rx340only) rows = 4;
    if (g_k4) rows = std::min(rows, 6);  // the K4's page has six rows
    for (int r = 1; r <= rows; ++r) {
        const std::string valueKey = strprintf("userval %d", r), nameKey = strprintf("user %d", r);
        // The settings hold 40-byte command texts and 10-byte names: cut here, at the slot's size.
        if (Has(w, valueKey)) g_uservalues[r - 1] = applystep::Cut(w->TextOf(valueKey), 39);
        if (Has(w, nameKey)) g_usernames[r - 1] = applystep::Cut(w->TextOf(nameKey), 9);
    }
    auto name = [](int n) { return g_usernames[n - 1]; };
    if (k2) {
        Caption(IDC_MUTE, name(1));
        Caption(IDC_METER_SELECT, name(2));
        Caption(IDC_ANF, name(3));
        Caption(IDC_NR, name(4));
    } else if (k3 || yaesu) {
        for (int n = 1; n <= 4; ++n) Caption(5084 + n, name(n));
        if (k3) {
            Caption(5098, name(7));
            Caption(5099, name(8));
            Caption(5101, name(10));
        }
    }
    if ((k2 || k3) && g_tuningknob == 0) {
        Caption(2418, name(5));
        Caption(2490, name(6));
    }
}

void ApplySecondReceiver(CTransOps* w) {
    if (w->CheckOf("ReInitialize RX340", 1501) != 1) return;
    w->SetCheckOf("ReInitialize RX340", 0, 1501);
    if (!g_rx340omni) return;
    OpenSecondRxPort();
    InitializeRX320();
}

void ApplyNetworkAudio(CTransOps* w) {
    if (int c = w->CheckOf("Pod Knob keys are Toggles", 2456); c >= 0) g_podtoggle = c;
    if (int c = w->CheckOf("Use Compressed RIP", 2456); c >= 0 && c != g_ripcomp) {
        if (g_ripok)
            w->SetCheckOf("Use Compressed RIP", g_ripcomp, 2456);
        else
            g_ripcomp = c;
    }
    // The transmit-audio form cannot change under a keyed network link.
    const bool keyed = g_omni7 == omni7::kEthernet && g_pttstate != 0;
    const struct {
        const char* name;
        int* value;
    } trip[] = {{"Use Compressed TRIP", &g_tripcomp},
                {"Do Not Use TRIP", &g_notrip},
                {"Tie TRIP to RIP", &g_tietriprip}};
    for (const auto& t : trip) {
        const int c = w->CheckOf(t.name, 2456);
        if (c < 0 || c == *t.value) continue;
        if (keyed)
            w->SetCheckOf(t.name, *t.value, 2456);
        else
            *t.value = c;
    }
    const struct {
        const char* name;
        int* value;
    } always[] = {{"Sound Always On", &g_speakeralwayson}, {"Display Always On", &g_displayalwayson}};
    for (const auto& a : always) {
        const int c = w->CheckOf(a.name, 2456);
        if (c < 0 || c == *a.value) continue;
        *a.value = c;
        g_always_on_changed = 1;
    }

    const char* const mic = "PC Mic\rGain";
    if (w->PosOf(mic, 2375) >= 0) {
        const int v = w->PosOf(mic, 2375);
        const SettingKey row = apply::KeyRow("PC MIC GAIN");
        g_pcmicgain = static_cast<int>(std::clamp<long>(v, row.lo, row.hi));
        if (g_pcmicgain != v) w->SetPosOf(mic, g_pcmicgain, 2375);
    }
    const char* const latency = "Latency 200 - 10000";
    if (Has(w, latency, 559)) {
        const SettingKey row = apply::KeyRow("Omni 7 Latency");
        const long v = Number(w->TextOf(latency, 559));
        // Only a latency the operator typed is brought to whole tenths of a second: the one in effect
        // (whatever the file held) stays as it is when something else is applied.
        if (v != g_omni7latency) {
            g_omni7latency = static_cast<int>(std::clamp<long>(v / row.step * row.step, row.lo, row.hi));
            w->SetTextOf(latency, strprintf("%d", g_omni7latency), 559);
        }
    }
    // The value label under the PC microphone slider.
    for (CWnd* c : w->Row(mic))
        if (c->GetDlgCtrlID() == 1503 && w->PosOf(mic, 2375) >= 0)
            c->SetWindowText(strprintf("%d", g_pcmicgain));
    if (Has(w, "TRIP Gain", 559)) {
        const int old = g_tripgain;
        const SettingKey row = apply::KeyRow("TRIP GAIN");
        g_tripgain = Number(w->TextOf("TRIP Gain", 559));
        if (!row.Holds(g_tripgain)) {
            g_tripgain = static_cast<int>(row.outside.value_or(row.lo));
            w->SetTextOf("TRIP Gain", strprintf("%d", g_tripgain), 559);
        }
        if (g_tripgain != old) SetTripGain();
    }
}

void ApplyAntennaBoxes(CMainWin* main, CTransOps* w) {
    if (!(g_antswitch || g_denkovi_index || g_ldg1000) || g_vexa) return;
    if (w->CheckOf("Auto", 588) == 1 && g_txant_box != 9) {
        w->SelectTxAntOffBox(9);
        g_antmanual = 0;
        WriteTrace("setldgauto_antenna from ontxops");
        main->setldgauto_antenna();
        g_txant_box = 9;
    }
    static const int kIds[9] = {0, 580, 581, 582, 583, 584, 585, 585, 585};
    for (int n = 1; n <= 8; ++n) {
        if (w->CheckOf(strprintf("Ant %d", n), kIds[n]) != 1 || g_txant_box == n) continue;
        if (n == 1) WriteTrace("ant1");
        w->SelectTxAntOffBox(n);
        if (g_adr2200 || g_denkovi_index) {
            adrport = 1;
            main->setadr(n);
        } else if (g_4o3aag) {
            set4o3a(n);
        } else {
            setldg(n);
        }
        g_txant_box = n;
    }
}

}  // namespace

void CMainWin::ApplyAccessorySettings() {
    CTransOps* w = g_transops;
    if (!w || !w->GetSafeHwnd()) return;
    ApplyLoggingPorts(w);
    ApplySteps(w);
    ApplyUserButtons(w);
    ApplySecondReceiver(w);
    ApplyNetworkAudio(w);
    ApplyAntennaBoxes(this, w);
}
