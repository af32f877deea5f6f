// XK2000 reports (S-meter and power with SWR), the built-in tests of the XK2000 and the second receiver,
// and the K2 switch sequence that taps the K2's buttons until its DSP settings match the panel's.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Sends XK2000 matrix and BFO commands, turns power and S-meter replies into the shared meter
// values and the panel's display, and taps a K2's buttons towards the wanted settings. The XK2000
// senders do nothing for other models. SendK2SwitchStep does one step per call: it compares the
// values from memsub with the readings in g_k2dspstate, taps where they differ and keeps its place
// in that structure's state and phase. It doesn't change the readings itself, so progress depends
// on their being renewed between calls.
void Send(const char* text) { SendToRadio(text, static_cast<int>(std::strlen(text))); }

// The decimal number at text[from], at most `digits` digits, stopping at the first non-digit.
int NumberAt(const char* text, int from, int digits) {
    // Walks to the start instead of indexing, so a text shorter than `from` gives 0 and is never
    // read past its end.
    int i = 0;
    while (i < from && text[i]) ++i;
    if (i < from) return 0;
    int v = 0;
    for (int n = 0; n < digits && text[i] >= '0' && text[i] <= '9'; ++n, ++i) v = v * 10 + (text[i] - '0');
    return v;
}

}  // namespace

// Set when the BFO offset could not go out because the mode wasn't CW; cleared once xkbfo sends
// it.
int g_xkbfopending = 0;

void SendCfgN() {
    if (g_xk2000 != xk2000::kXk2000) return;
    // One character holds the setting, so g_afmatrix must be 0..9. The array has no terminating
    // zero, hence the fixed length of 5.
    const char cmd[] = {'C', 'F', 'G', 'N', static_cast<char>('0' + g_afmatrix)};
    SendToRadio(cmd, 5);
}

void SendCfgP() {
    if (g_xk2000 != xk2000::kXk2000) return;
    const std::string cmd = strprintf("CFGP%d", g_pttmatrix);
    SendToRadio(cmd.c_str(), static_cast<int>(cmd.size()));
}

void xkbfo() {
    if (g_xk2000 != xk2000::kXk2000) return;
    if (g_mode != MODE_CW && g_mode != MODE_CWR) {
        g_xkbfopending = 1;
        return;
    }
    // The sign is always written: 0 goes as "B+0", -500 as "B-500".
    const std::string cmd = strprintf("B%+d", g_bfo);
    SendToRadio(cmd.c_str(), static_cast<int>(cmd.size()));
    g_xkbfopending = 0;
    WriteTrace(strprintf("xkbfo length %d", static_cast<int>(cmd.size())));
}

int XkPowerWatts(int index) {
    static const int kWatts[16] = {3,   14,  36,  70,  109, 165, 238,  317,
                                   410, 490, 575, 685, 800, 920, 1035, 1200};
    // -1 marks an index outside the table; ShowPowerReport tests for it before showing the watts.
    return index >= 0 && index < 16 ? kWatts[index] : -1;
}

void ShowPowerReport(const char* report) {
    if (!report) return;
    // The report is read only within its own length; a longer report than the form is cut, never copied.
    const size_t len = ::strnlen(report, 64);
    // The index starts at character 3, so a shorter report holds none.
    if (len < 4) return;
    const int index = NumberAt(report, 3, 3);
    const int watts = XkPowerWatts(index);
    if (watts < 0) {
        WriteTrace(strprintf("power report index %d outside the table", index));
    } else if (g_swlpanel) {
        g_swlpanel->ShowMeterValue(watts, 1, 0);
    }
    // The flag follows the comma, which stands at 4 after a one-digit index and at 5 after a
    // two-digit one.
    char flag = 0;
    if (len > 5 && report[4] == ',')
        flag = report[5];
    else if (len > 6 && report[5] == ',')
        flag = report[6];
    if (!flag) return;
    // Held in hundredths: '0' gives 1.00, every other flag 3.00.
    g_swr = flag == '0' ? 100 : 300;
    if (!g_ldgswr && g_swlpanel) g_swlpanel->ShowSwr(strprintf("%2.2f", g_swr / 100.0));
}

void ProcessXkSMeter(const char* reply) {
    if (!reply) return;
    int u = NumberAt(reply, 2, 6);
    if (u == 0) u = 1;
    WriteTrace(strprintf("xk sunit %d", u));
    // Six units make one step of 256, so 54 gives 2304. A reply of 1 gives 42 and is raised to 256
    // below.
    g_smeter = u * 256 / 6;
    // The division comes first, so the compensation adds whole steps of 256: 13 adds 512.
    if (!sweepactive) g_smeter += static_cast<int>(g_smetercomp) / 6 * 256;
    if (g_smeter < 256) g_smeter = 256;
    if (sweepactive)
        Signallevel(radio_freq,
                    static_cast<unsigned int>(g_smeter * 5 / (g_sweepdynamic > 0 ? g_sweepdynamic : 1)));
    // A higher reading restarts the hold count. Otherwise the count runs down, and then each reply
    // lowers the peak by a fifth, from 2560 to 2048 for example.
    if (g_smeter > g_smeterpeak) {
        g_smeterpeak = g_smeter;
        g_peakhold = g_peakcount;
    } else {
        if (g_peakhold > 0) --g_peakhold;
        if (g_peakhold <= 0) g_smeterpeak = static_cast<int>(static_cast<long long>(g_smeterpeak) * 8 / 10);
    }
    if (g_smeterpeak < 1) g_smeterpeak = 1;
    // Left at 1, the count reaches 0 at the next lower reply, so the decay goes on.
    if (g_peakhold < 1) g_peakhold = 1;
    g_smeternow = g_smeter;
    if (!g_swlpanel) return;
    ShowSMeterPeakText();
    g_swlpanel->ShowMeterValue(g_smeter, 4, 0);
    g_swlpanel->ShowMeterPeak(g_smeterpeak, 4);
}

// ---- K2 switch sequence ----

namespace {

long Wanted(int service) { return g_mainwin ? g_mainwin->memsub(service, 0, 0) : 0; }

bool DataMode(char m) { return m == '5' || m == '7' || m == '8' || m == '9'; }
bool SsbCw(char m) { return m == MODE_USB || m == MODE_LSB || m == MODE_CW || m == MODE_CWR; }

}  // namespace

void SendK2SwitchStep() {
    K2DspState& k = g_k2dspstate;
    const long w4 = Wanted(4), w5 = Wanted(5), w7 = Wanted(7), w9 = Wanted(9), w11 = Wanted(11);
    bool tapped = false;
    // Noting each tap lets later tests wait for another call and triggers the "DS;" at the end.
    auto tap = [&tapped](const char* t) {
        Send(t);
        tapped = true;
    };
    auto finalStep = [&]() {
        // In any state but 3 this closes the sequence: "SW37;" goes out, and state, phase and the
        // pending flag return to 0.
        if (k.state != 3) {
            k.started = 1;
            k.phase = 0;
            tap("SW37;");
            k.state = 0;
            g_k2switchpending = 0;
        } else if (k.r5 == 9) {
            tap("SW19;");
            k.state = 1;
        } else if (w5 != k.r5) {
            // For readings other than 0 and 1 nothing is tapped and state 3 stays for the next
            // call.
            if (k.r5 == 1) tap("SW03;");
            if (k.r5 == 0) tap("SW01;");
        } else {
            tap("SW19;");
            k.state = 1;
        }
    };

    if (k.started && w4 != k.r4 && k.phase != 0 && k.r5 != 0 && w5 != 0) {
        tap("SW29;");
        k.phase = 2;
    } else if (k.phase == 2) {
        // Follows the tap that set phase 2. With state at 0, the next call can open the menu
        // afresh.
        k.state = 0;
        k.phase = 0;
    } else if (!k.menuactive || k.state == 0) {
        // The menu opens: from here the steps below compare and tap (phase 1).
        tap("SW02;");
        k.state = 1;
        k.phase = 1;
        g_k2switchpending = 2;
    } else if (k.phase == 0) {
        // no sequence step is due
    } else if (k.state == 2) {
        if (w4 != k.r4)
            tap("SW29;");
        else if (!DataMode(g_mode)) {
            tap("SW02;");
            k.state = 1;
        } else
            finalStep();
    } else if (k.state == 4) {
        if (w5 != k.r5 && w5 != 0) {
            tap("SW01;");
            k.state = 1;
        } else
            finalStep();
    } else if (k.state == 1) {
        if (w5 != k.r5) {
            // This setting goes before the others, which wait while it differs. SSB and CW need
            // the tap twice.
            tap("SW17;");
            if (SsbCw(g_mode)) tap("SW17;");
            k.state = 3;
        }
        // Several settings can be tapped in one call here, but w11 only counts while r9 is not 0.
        if (!tapped && k.r5 != 0) {
            if (w4 != k.r4) tap("SW29;");
            if (SsbCw(g_mode)) {
                if (w9 != k.r9) tap("SW01;");
                if (w11 != k.r11 && k.r9 != 0) tap("SW19;");
            }
        }
        bool done = false;
        if (w7 != k.r7 && (g_mode == MODE_USB || g_mode == MODE_LSB)) {
            // Something was already tapped, so this difference is left for a later call.
            if (tapped)
                done = true;
            else if (k.r5 == 0) {
                finalStep();
                done = true;
            } else
                tap("SW03;");
        }
        // Nothing differed, and as the state is 1 this ends the sequence.
        if (!done && !tapped) finalStep();
    } else {
        finalStep();
    }
    if (tapped && g_operatorclient) Send("DS;");
}
