// The one step that turns the front panel into radio commands: every panel value is compared with the
// value last applied to the radio and each difference goes to its builder, in a fixed order.
#include "core/main_win.h"
#include "core/oper_settings.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

int g_swlsendall = 0;

void SwlChange() {
    WriteTrace(strprintf("start swl power %d", g_power));
    if (g_followradio) {
        if (g_operatorclient && g_multiclient) return;
        g_followradio = 0;
        g_tuning = 0;
        WriteTrace("Set g_tuning = 0 blockswl");
        return;
    }
    g_bandchanging = 0;
    CSwlPanel* panel = g_swlpanel;
    if (!panel) return;
    if (g_omni7fp && !g_omni7fpinit) {
        WriteTrace("no init");
        return;
    }
    if (g_k2 == 75) {
        g_rxhold = 2;
        WriteTrace("SwlChange on");
    }
    if (g_yaesu) g_forceresend = 1;
    if (g_swlsendall) {
        g_lastsentfreq = g_lastfreqbsent = g_lastsubfreqsent = 40.0;
    }

    bool freqchanged = false;
    // VFO A.
    if (doublecompare(panel->m_vfoa, radio_freq) || g_swlsendall) {
        radio_freq = panel->m_vfoa;
        if ((g_k2 && g_k2 != 75) || g_rx320) {
            if (g_rxtimer == 0) {
                g_rxtimer = 1;
                if (g_mainwin) {
                    g_mainwin->KillTimer(TIMER_TUNE_END);
                    g_mainwin->SetTimer(TIMER_TUNE_END, g_rx320 ? 200 : 100);
                }
            }
            if (g_k2 && g_bandchanged) {
                g_bandchanged = 0;
                g_lastfreqbsent = 40.0;
                g_mode = MODE_UNSET;
                setradiof();
                if (g_mainwin) g_mainwin->KillTimer(TIMER_TUNE_END);
                g_rxtimer = 0;
                g_kachinaresend = 1;
            }
            SetTuningLock((g_k2 == 1 || g_expert) ? 4000 : 1200);
        } else if (g_k2 == 75 && g_bandchanged) {
            g_bandchanged = 0;
            g_lastsentfreq = 40.0;
            g_mode = MODE_UNSET;
            setradiof();
            g_rxfilter = 1000;
            SetTuningLock(800);
            g_lastsentfreq = 40.0;
            WriteTrace("Recalc 2");
            freqchanged = true;
        } else {
            WriteTrace("Recalc 1");
            freqchanged = true;
        }
    }
    // VFO B.
    if (doublecompare(panel->m_vfob, OPP_radio_freq) || g_swlsendall) {
        OPP_radio_freq = panel->m_vfob;
        if (g_rxtimer == 0) {
            g_rxtimer = 5;
            if (g_mainwin) {
                g_mainwin->KillTimer(TIMER_TUNE_END);
                g_mainwin->SetTimer(TIMER_TUNE_END, 100);
            }
        }
    }
    // Mode, held back while a tune carrier is on.
    if (!g_txtune) {
        WriteTrace(strprintf("Mode %d, SwlMode %d", g_mode, panel->m_mode));
        if (panel->m_mode != g_mode || g_swlsendall) {
            g_mode = panel->m_mode;
            freqchanged = true;
            SetMode(panel->m_mode, g_split == 1 ? g_modeb : panel->m_mode);
        }
        if (panel->m_modeb != g_modeb) {
            g_modeb = panel->m_modeb;
            freqchanged = true;
            SetMode(g_mode, g_split ? g_modeb : g_mode);
        }
    }
    // Volume, filter and AGC.
    if (panel->m_volume != g_volume || g_swlsendall) SetRadioVolume(panel->m_volume);
    if (panel->m_filter != g_rxfilter || g_swlsendall) {
        if (g_slicemode >= 2) {
            SetFilter(panel->m_filter);
        } else {
            // Sent with the frequency after it, once a burst of filter changes has settled.
            g_rxfilter = panel->m_filter;
            if (g_mainwin) {
                g_mainwin->KillTimer(TIMER_FILTER_FREQ);
                g_mainwin->SetTimer(TIMER_FILTER_FREQ, 100);
            }
        }
    }
    if (panel->m_agc != g_agcmode || g_swlsendall) SetAgcMode(static_cast<char>(panel->m_agc));
    // Split.
    if (panel->m_split != g_split || g_swlsendall) {
        WriteTrace("split changed");
        freqchanged = true;
        g_split = panel->m_split;
        SetMode(g_mode, g_split ? g_modeb : g_mode);
    }
    // The final frequency send.
    if (g_kachina && g_kachinaresend) freqchanged = true;
    if (freqchanged && !(g_yaesu && !g_radioanswered)) {
        if (g_k2 && g_k2 != 75 && !g_yaesu && g_tentec == 0 && !g_kachina) {
            setradiof();
        } else if (g_rxtimer == 0) {
            WriteTrace("set timer1");
            g_rxtimer = 1;
            if (g_mainwin) g_mainwin->SetTimer(TIMER_TUNE_END, g_tentec == 3 ? 300 : g_kachina ? 150 : 100);
        }
    }
    g_bandchanged = 0;
    g_swlsendall = 0;
    WriteTrace(strprintf("start swl exit g_ant %04x", 0));
    WriteTrace("end swl");
}
