// One poll step of the primary radio: the family's queries for the S-meter, the transmit state and meters,
// and, on every fifth or tenth step, the heavier settings. The replies are read by the next serial polls.
#include "radio/reply/poll_radio.h"

#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Sends one round of queries chosen by the connected radio's family and returns without waiting
// for an answer. PollRadio first handles the cases that end the step early, then takes one family
// branch, and for a radio with a model code runs PollModelRadio and, when the queue and sweep
// permit, PollSlowQueries. The counters and alternation flags below live between calls and spread
// the heavier queries over several steps, so each call must stand for one step.
int g_startsync = 0;
int refresh_allowed = 1;

namespace {

int g_pollfive = 0;
int g_pollten = 0;
int g_elecraftalt = 0;
int g_dualalt = 0;
int g_ek890count = 0;
// While this is -1, any other band number counts as a change, which makes the first K3DualOrK4
// meter poll ask for VFO B as well.
int g_k3lastband = -1;

// The length runs to the terminator, so a command holding a zero byte cannot go through here; the
// Kachina poll calls SendToRadio directly for that reason.
void Q(const char* text) { SendToRadio(text, static_cast<int>(std::char_traits<char>::length(text))); }

// Setting a timer that is already running restarts it, so the 500 ms count from the latest call.
void ArmTunerWait() {
    if (g_mainwin) g_mainwin->SetTimer(TIMER_TUNER_WAIT, 500);
}

bool Wattmeter() { return g_wattmeter || g_wavenode; }
bool AmpInOperate() { return (g_amp_type == 1 && a87onoff) || (g_amp_type == 2 && a87onoff && g_a87oper); }

// The queries of the radios with a model code. Returns false when the step goes straight to its end.
void PollModelRadio() {
    // A network slice is asked for its transmit state alone; the others send ZZIF, whose reply
    // carries that state too. ZZKY is added only while CW sending waits on it.
    if (IsPowerSdrGroup()) {
        Q(slicemode::IsNetwork(g_slicemode) ? "ZZTX;" : "ZZIF;");
        if (!slicemode::IsNetwork(g_slicemode) && (g_cwsendstate == 3 || g_kyblockpending)) Q("ZZKY;");
    }
    // S-meter.
    if (g_k2 == model::kK2 || !g_radiotx) {
        if ((model::IsTs480GroupOrLater(g_k2) && !IsK3Group()) || g_k2 == model::kTs850 ||
            g_k2 == model::kTs950) {
            if (rx2status && g_slicemode == slicemode::kConsoleRx2) Q("ZZSM1;");
            if (IsPowerSdrGroup()) {
                Q("ZZSM0;");
            } else if (g_k2 == model::kTs850 || g_k2 == model::kTs950 || g_kenwood70 == kenwood70::kTs890S) {
                Q("SM;");
            } else {
                Q("SM0;");
                if (g_dual && yaesu::IsFt5000OrLater(g_yaesu)) Q("SM1;");
            }
        } else if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) {
            if (!g_transmitting) {
                Q("SM;");
                // A band change sets g_vfobaccept to 3 when it was 0, and the VFO B frequency and
                // mode are then asked again on each such step until it returns to 0.
                if (g_k2 == model::kK3DualOrK4 && (g_current_band != g_k3lastband || g_vfobaccept)) {
                    g_k3lastband = g_current_band;
                    if (g_vfobaccept == 0) g_vfobaccept = 3;
                    Q("FB;");
                    Q("MD$;");
                }
            }
        } else {
            Q("SM;");
        }
    }
    const bool elecraft = g_k2 == model::kK2 || g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4;
    if (elecraft && !g_tuning) {
        if (IsK3Group()) Q("TQ;");
        // The radio's own bar graph is not asked for while an amplifier in operation or an
        // external wattmeter supplies the reading.
        if (!AmpInOperate() && !Wattmeter()) Q("BG;");
        if (IsK3Group() && (g_thp || g_lppandirect || g_usingk3if)) Q("FI;");
    }
    // Transmit meters while the radio transmits.
    if (g_radiotx && model::IsTs570DOrLater(g_k2) && !IsPowerSdrGroup()) {
        if (g_yaesu) {
            static const char* yaesu[] = {"RM4;", "RM6;", "RM5;"};
            // The range test guards the array: a setting outside 0 to 2 sends nothing.
            if (g_kwmetersetting >= 0 && g_kwmetersetting <= 2) Q(yaesu[g_kwmetersetting]);
        } else if (g_kenwood70 == kenwood70::kTs990S) {
            if (g_kwmetersetting == 0) Q("RM11;");
            if (g_kwmetersetting == 1) Q("RM21;");
        } else if (g_kwmetersetting == 0 || g_kwmetersetting == 1) {
            // The meter must be selected before RM; asks for the reading, because RM; itself
            // carries no meter number.
            Q(g_kwmetersetting == 0 ? "RM3;" : "RM1;");
            Q("RM;");
        }
    }
}

// The heavier queries of every fifth and tenth step.
void PollSlowQueries() {
    const bool elecraft = g_k2 == model::kK2 || g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4;
    if (++g_pollfive >= 5) {
        // Reset even when tuning blocks the queries, so a due round is dropped; g_pollten below is
        // reset only inside its block, so its round is merely postponed until tuning ends.
        g_pollfive = 0;
        if (elecraft && !g_tuning) {
            Q("DS;");
            if (IsK3Group()) {
                // The two sets take turns, so each one goes out on every tenth step, while AP or
                // IC goes out on every fifth.
                if (g_elecraftalt) {
                    Q("RG;");
                    Q("ML;");
                } else {
                    Q("AG;");
                    Q("PC;");
                    Q("GT;");
                }
                g_elecraftalt = !g_elecraftalt;
                Q(g_k4 ? "AP;" : "IC;");
                if (g_k2 == model::kK3DualOrK4 && g_dual) {
                    if (g_dualalt) {
                        Q("RG$;");
                        Q("AG$;");
                    } else {
                        Q("PA$;");
                        Q("RA$;");
                    }
                    g_dualalt = !g_dualalt;
                }
            }
        }
    }
    // Outside both counters: these frequency queries go out on each call.
    if (g_sdrconsole) {
        Q("FA;");
        if (g_dual || g_split) Q("FB;");
    }
    ++g_pollten;
    // A nonzero chcount[3] lets a K3-group radio through without waiting for the tenth step.
    if ((g_pollten >= 10 || (IsK3Group() && chcount[3] != 0)) && !g_tuning) {
        if (g_k2 == model::kK2 || (model::IsTs570DOrLater(g_k2) && !g_radiotx)) {
            const bool ts2000voice = g_k2 == model::kTs2000 && (g_mode == MODE_USB || g_mode == MODE_LSB);
            if (!ts2000voice) {
                if (g_yaesu)
                    Q("SH0;");
                else if (g_kenwood70 != kenwood70::kTs990S)
                    Q("FW;");
            }
            if (IsK3Group()) Q("MD;");
            if (g_k2 == model::kK3DualOrK4 && g_dual) Q("FW$;");
        }
        if ((g_k2 == model::kTs850 || g_k2 == model::kTs950) && !g_radiotx) Q("FL;");
        g_pollten = 0;
    }
}

}  // namespace

void CMainWin::PollRadio() {
    if (g_testmode == 1) return;
    if (g_tmate2) ShowTmate2SMeter(0);
    if (g_sunsdr) {
        SendTCIPoll(0);
        if (g_dual) SendTCIPoll(1);
        return;
    }
    // A backlog of more than 10 commands skips the step, but not during a sweep, which still needs
    // its tuner wait armed further down.
    if (g_qdepth > 10 && !sweepactive) {
        WriteTrace("Skip poll for q depth");
        return;
    }
    if (g_knobradiostate == 2) SendToTuningKnob("?S\r", 3);
    if (g_kachina) {
        const char poll[2] = {0x64, 0x00};
        SendToRadio(poll, 2);
        if (sweepactive) ArmTunerWait();
        return;
    }
    PollWattmeters();
    if (g_radioserver && g_remotestate == 3) return;

    if (g_ek070) {
        Q("A10O");
    } else if (g_xk2000) {
        if (g_xk2000 == xk2000::kEk890) {
            // The counter advances only once the radio is initialised and has answered. With
            // g_xk2000polltime at 4, the fifth such step sends the query.
            if (g_radioinit && g_radioanswered && ++g_ek890count > g_xk2000polltime) {
                g_ek890count = 0;
                Q("MS00");
            }
        } else {
            Q("X?");
        }
        Q("L?");
        if (g_xk2000 == xk2000::kXk2000) Q("PV?");
    } else if (g_k2) {
        PollModelRadio();
        if (sweepactive) {
            ArmTunerWait();
        } else if (!((g_k2 == model::kTs950 || IsPowerSdrGroup()) && g_qdepth > 0)) {
            // Skipped during a sweep, and for the TS-950 and the PowerSDR group while anything is
            // still queued.
            PollSlowQueries();
        }
    } else {
        if (g_tentec == tentec::kDefault && !g_newjup && !g_rx320 && !g_omni7) {
            WriteTrace("smeter 1");
            SendToRadio("?X\r", 3);
        }
        if ((!rx331dir && !g_rx320) || g_newjup) {
            // The Argonaut V waits for memory work to finish; the other radios are asked only
            // while g_startsync is below 1.
            const bool allowed =
                g_tentec == tentec::kArgonautV ? (refresh_allowed && !g_savemem) : g_startsync < 1;
            if (allowed) SendToRadio("?S\r", 3);
        }
        if (g_rx320) SendToRadio("X\r", 2);
    }
    if (sweepactive) ArmTunerWait();
    // The PowerSDR group is left out because PollModelRadio already asks for its second meter with
    // ZZSM1.
    if (g_dual && !rx331dir && g_k2 != model::kTs950 && !IsPowerSdrGroup()) PollSecondSMeter();
}
