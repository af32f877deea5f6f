// The frequency scan's part of the settings apply step, all of it: its settings fields (range, step, dwell,
// dead and gaze times; run in stage 2), and the RX-400's scan lockout ranges and the start, stop, pause and
// restart buttons (run in stage 3). A PC-driven scan is stepped by the main window's TIMER_FSCAN branch; the
// RX-400 scans by itself once it has the range, step and times.

#include "settingswin/apply_frequency_scan.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/apply_step.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

constexpr const char* kStart = "Start Frequency Scan";
constexpr const char* kStop = "Stop Frequency Scan";
constexpr const char* kPause = "Pause Frequency Scan";
constexpr const char* kRestart = "Restart Frequency Scan";

// Runs queued steps one after another, each after its own pause, from a timer: the receiver needs a
// moment between lockout commands, and the window must not freeze while it waits.
class StepRunner : public CWnd {
  public:
    void After(unsigned ms, std::function<void()> step) {
        if (!GetSafeHwnd()) CreateMessageOnly();
        m_steps.push_back({ms, std::move(step)});
        if (m_steps.size() == 1) SetTimer(kTimer, m_steps.front().first);
    }
    int Pending() const { return static_cast<int>(m_steps.size()); }
    void OnTimer(UINT_PTR id) override {
        if (id != kTimer) return;
        KillTimer(kTimer);
        if (m_steps.empty()) return;
        auto step = std::move(m_steps.front().second);
        m_steps.pop_front();
        if (!m_steps.empty()) SetTimer(kTimer, m_steps.front().first);
        step();
    }

  private:
    static constexpr UINT_PTR kTimer = 1;
    std::deque<std::pair<unsigned, std::function<void()>>> m_steps;
};

// Kept for the whole run and never destroyed: a window must not be torn down after the event loop at exit.
StepRunner& Runner() {
    static StepRunner* runner = new StepRunner;
    return *runner;
}

void SendRx(const std::string& cmd) { SendToSecondRx(cmd.c_str(), static_cast<int>(cmd.size())); }

bool ScanRunning() { return g_fscanfreq > 0.01; }

// The step and dwell of a scan, never zero: a zero step would never move and a zero dwell would spin the
// timer. The scan's own steps read the same values.
int ScanStepHz() { return std::max(g_scanincrementhz, 1); }
UINT ScanDwellMs() { return static_cast<UINT>(std::max(g_scandwellms, 20)); }

void ArmScan(CMainWin* main, double from) {
    g_fscanfreq = from;
    main->SetTimer(TIMER_FSCAN, ScanDwellMs());
}

void StartPcScan(CMainWin* main, CTransOps* w) {
    w->SetCheckOf(kStop, 0, 581);
    ApplyBandAmpDrive(radio_freq, 1);
    const bool up = g_fscandirection != 0;
    double from = g_fscanstart;
    if (up ? (g_fscanstart < radio_freq && radio_freq < g_fscanstop)
           : (g_fscanstop < radio_freq && radio_freq < g_fscanstart))
        from = radio_freq;
    g_tuning = 1;
    WriteTrace("Set g_tuning = 1");
    radio_freq = from;
    setradiof();
    if (g_swlpanel) g_swlpanel->UpdatePanel(radio_freq, 0, 0, 0);
    ArmScan(main, from);
}

// The receiver's number fields are eight digits wide: a value is held inside them.
int Field8(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, 99999999)); }

void StartReceiverScan(CTransOps* w) {
    g_fscanfreq = g_fscanstart;
    w->SetCheckOf(kStop, 0, 581);
    w->SetCheckOf(kPause, 0, 581);
    w->SetCheckOf(kRestart, 0, 581);
    ApplyBandAmpDrive(radio_freq, 1);
    // Ten digits of hertz each side of the point.
    const double start = std::clamp(g_fscanstart * 1e6, 0.0, 9999999999.0);
    const double stop = std::clamp(g_fscanstop * 1e6, 0.0, 9999999999.0);
    SendRx(strprintf("*F2%010.0f.%010.0f\r", start, stop));
    const int step = Field8(ScanStepHz());
    WriteTrace(strprintf("scan incr 2 %d", step));
    SendRx(strprintf("*F5%08d\r", step));
    SendRx(strprintf("*T1%08d\r", Field8(g_scandwellms)));
    SendRx(strprintf("*T2%08d\r", Field8(1000LL * g_fscandead)));
    SendRx(strprintf("*T3%08d\r", g_fscangaze == 0 ? 50 : Field8(1000LL * g_fscangaze)));
    SendRx("*F3S\r");
}

}  // namespace

int PendingLockoutSteps() { return Runner().Pending(); }

namespace apply {

// Stage 2 runs this among its blocks, after the numbers and before the radio port.
void ScanBlock(CTransOps& w) {
    double freq = 0;
    const Names start = {"Frequency Start (MHz)", "FSCAN START"},
                stop = {"Frequency Stop (MHz)", "FSCAN STOP"};
    if (Real(w, start, 2458, freq)) {
        if (CheckFreqRange(freq) != 0)
            Show(w, start, strprintf("%09.6f", g_fscanstart), 2458);
        else
            g_fscanstart = freq;
    }
    if (Real(w, stop, 2458, freq)) {
        if (CheckFreqRange(freq) != 0)
            Show(w, stop, strprintf("%09.6f", g_fscanstop), 2458);
        else
            g_fscanstop = freq;
    }
    g_fscandirection = g_fscanstart > g_fscanstop ? 0 : 1;
    long value = 0;
    const Names incr = {"Freq Increment (Hz 10-300000)", "FSCAN INCR HZ"};
    if (Number(w, incr, 2458, value)) {
        if (KeyRow("FSCAN INCR HZ").Holds(value)) {
            g_scanincrementhz = static_cast<int>(value);
            WriteTrace(strprintf("scan incr 1 %d", g_scanincrementhz));
        } else {
            Show(w, incr, strprintf("%d", g_scanincrementhz), 2458);
        }
    }
    const Names dwell = {"Dwell Time (millisecs 20 - 99000)", "FSCAN DWELL MSECS"};
    if (Number(w, dwell, 2458, value)) {
        if (KeyRow("FSCAN DWELL MSECS").Holds(value))
            g_scandwellms = static_cast<int>(value);
        else
            Show(w, dwell, strprintf("%d", g_scandwellms), 2458);
    }
    if (Number(w, {"Dead Time", "FSCAN DEAD"}, 2458, value)) g_fscandead = static_cast<int>(value);
    if (Number(w, {"Gaze Time", "FSCAN GAZE"}, 2458, value)) g_fscangaze = static_cast<int>(value);
}

}  // namespace apply

void ApplyScanLockouts(CTransOps* w) {
    const char* const kAdd = "Add Lockout Frequency Range";
    const char* const kDelete = "Delete Lockout Frequency Range";
    const char* const kDisplay = "Display Lockout Frequency Ranges";
    const char* const kLocation = "Location number (1-24)";
    const bool add = w->CheckOf(kAdd, 580) == 1, del = w->CheckOf(kDelete, 580) == 1,
               show = w->CheckOf(kDisplay, 580) == 1;
    if (add) w->SetCheckOf(kAdd, 0, 580);
    if (del) w->SetCheckOf(kDelete, 0, 580);
    if (show) w->SetCheckOf(kDisplay, 0, 580);
    if (add || del) {
        const int location = applystep::Number(w->TextOf(kLocation, 2458));
        if (location < 1 || location > 24) {
            w->SetTextOf(kLocation, "Bad", 2458);
        } else if (add) {
            const double start = std::atof(w->TextOf("Scan Lockout Range Start (MHz)", 2458).c_str());
            const double end = std::atof(w->TextOf("Scan Lockout Range End (MHz)", 2458).c_str());
            Runner().After(100, [=] {
                // Frequencies beyond ten digits of hertz would overrun the command's fixed fields.
                const double s = std::clamp(start * 1e6, 0.0, 9999999999.0),
                             e = std::clamp(end * 1e6, 0.0, 9999999999.0);
                SendRx(strprintf("*F8%02d%010.0f%010.0f\r", location, s, e));
                MessageBox(
                    nullptr,
                    strprintf("Lockout %4.4f to %4.4f at location %d added", start, end, location).c_str(),
                    "Added Lockout Range", MB_OK);
            });
        } else {
            SendRx(strprintf("*F9%02d\r", location));
            MessageBox(nullptr, strprintf("Lockout location %d deleted", location).c_str(), "Deleted Lockout",
                       MB_OK);
        }
    }
    if (show) {
        Runner().After(100, [] {
            ReadRx331();
            for (int l = 1; l <= 24; ++l) SendRx(strprintf("?F8%02d\r", l));
        });
        Runner().After(0, [] { ReadRx331(); });
        Runner().After(100, [] {});
    }
}

void ApplyFrequencyScan(CMainWin* main, CTransOps* w) {
    if (!applystep::Has(w, kStart, 580)) return;
    const bool rx400 = g_rx340 == rx340::kRx400;
    if (w->CheckOf(kStart, 580) == 1 && !ScanRunning() && !g_memscan && !sweepactive && !g_dual) {
        if (rx400)
            StartReceiverScan(w);
        else
            StartPcScan(main, w);
    } else {
        w->SetCheckOf(kStart, ScanRunning() ? 1 : 0, 580);
    }
    if (w->CheckOf(kStop, 581) == 1 && ScanRunning()) {
        w->SetCheckOf(kStart, 0, 580);
        w->SetCheckOf(kPause, 0, 581);
        w->SetCheckOf(kRestart, 0, 581);
        main->KillTimer(TIMER_FSCAN);
        g_fscanfreq = 0;
        g_tuning = 0;
        WriteTrace("Set g_tuning = 0 spot scan");
        if (rx400) SendRx("*F3H\r");
    }
    if (w->CheckOf(kPause, 581) == 1 && ScanRunning()) {
        main->KillTimer(TIMER_FSCAN);
        w->SetCheckOf(kStart, 0, 580);
        g_fscanfreq = 0;
        g_tuning = 0;
        WriteTrace("Set g_tuning = 0 spot scan 2");
        if (rx400) SendRx("*F3P\r");
    }
    if (w->CheckOf(kRestart, 581) == 1) {
        main->KillTimer(TIMER_FSCAN);
        w->SetCheckOf(kStart, 0, 580);
        w->SetCheckOf(kPause, 0, 581);
        g_fscanfreq = radio_freq;
        g_tuning = 1;
        WriteTrace("Set g_tuning = 1 spot a");
        if (rx400)
            SendRx("*F3R\r");
        else
            ArmScan(main, radio_freq);  // a PC-driven scan only moves while its timer runs
    }
}
