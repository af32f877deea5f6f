// The panadapter key/value exchange: named text values that this program and a panadapter program both
// read and write. Here they live in the file "vexapan.ini" (section "PAN") in the working directory; the
// profile layer replaces it atomically on every write. The panadapter's receive and transmit frequencies
// ("RXFreq", "TXFreq") are read back every 250 ms and retune the radio when they change.
#include <cmath>
#include <string>

#include "core/freq_check.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "links/text_checks.h"
#include "panel/swl_panel.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/freq_entry.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"

namespace {

constexpr char kPanFile[] = "vexapan.ini";
constexpr char kPanSection[] = "PAN";

int g_pankeyopen = 0;
std::string g_lastrxtext;
std::string g_lasttxtext;

bool ReadPanValue(const char* name, std::string* value) {
    char buf[128] = {};
    const DWORD n = GetPrivateProfileStringA(kPanSection, name, "\x01", buf, sizeof buf, kPanFile);
    if (n == 1 && buf[0] == '\x01') return false;
    *value = std::string(buf, n);
    return true;
}

// The step a panadapter frequency is rounded to (Hz): the knob's fast-tuning step, with the multiplier
// as it stands now (the settings window changes it before anything is saved).
double PanStep(char mode) {
    double step = g_step;
    if (mode != MODE_AM && mode != MODE_SAM && g_fastmult > 0) step *= g_fastmult;
    if (step > 100100) step = 100000;
    return step;
}

double RoundTo(double f, double step) {
    if (step < 1) return f;
    const double perMhz = 1e6 / step;
    return std::floor(perMhz * (f + step / 2e6)) / perMhz;
}

}  // namespace

void TrimFreqText(char* text) {
    if (text == nullptr) return;
    int i = 0;
    while (text[i] != 0 && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.' || text[i] == ' ')) ++i;
    text[i] = 0;
}

void CreatePanKey() {
    const std::string f = strprintf("%f", radio_freq);
    if (!WritePrivateProfileStringA(kPanSection, "RXFreq", f.c_str(), kPanFile) ||
        !WritePrivateProfileStringA(kPanSection, "TXFreq", f.c_str(), kPanFile)) {
        WriteTrace(strprintf("Create PAN failed rc %08x", 1u));
        g_pankeyopen = 0;
        return;
    }
    WriteTrace("Created Vexa PAN Key");
    g_pankeyopen = 1;
    g_lastrxtext = f;
    g_lasttxtext = f;
}

void ClosePanKey() { g_pankeyopen = 0; }

void SetPanValue(const char* name, const std::string& text) {
    if (!g_pankeyopen || name == nullptr) return;
    if (WritePrivateProfileStringA(kPanSection, name, text.c_str(), kPanFile))
        WriteTrace(strprintf("set name %s, value %s", name, text.c_str()));
    else
        WriteTrace(strprintf("SetValue failed rc %08x", 1u));
}

void PollPanRegistry() {
    if (g_tuning || !g_pankeyopen) return;
    std::string value;
    if (!ReadPanValue("RXFreq", &value)) {
        WriteTrace(strprintf("GetValue failed rc %08x", 2u));
    } else {
        WriteTrace("RXFreq before " + value);
        char buf[128] = {};
        value.copy(buf, sizeof buf - 1);
        TrimFreqText(buf);
        const std::string rx = buf;
        WriteTrace("RXFreq " + rx);
        if (rx != g_lastrxtext) {
            g_lastrxtext = rx;
            double f = 0;
            if (!ParseMhz(rx, &f) || CheckFreqRange(f) != 0) {
                WriteTrace("RXFreq bad frequency dropped");
            } else {
                SetTuningLock(1400);
                f = RoundTo(f, PanStep(g_mode));
                const int saved = g_extfreqsource;
                g_extfreqsource = 1;
                set_freq(f, 100);
                g_extfreqsource = saved;
            }
        }
    }
    if (!ReadPanValue("TXFreq", &value)) {
        WriteTrace(strprintf("GetValue failed rc %08x", 2u));
        return;
    }
    char buf[128] = {};
    value.copy(buf, sizeof buf - 1);
    TrimFreqText(buf);
    const std::string tx = buf;
    WriteTrace("TXFreq " + tx);
    if (tx == g_lasttxtext || !(g_split || g_dual)) return;
    g_lasttxtext = tx;
    double f = 0;
    if (!ParseMhz(tx, &f) || CheckFreqRange(f) != 0) {
        WriteTrace("TXFreq bad frequency dropped");
        return;
    }
    f = RoundTo(f, PanStep(g_modeb));
    SetTuningLock(1400);
    OPP_radio_freq = f;
    if (g_swlpanel) {
        g_swlpanel->SetVfoBValue(f);
        g_swlpanel->SetFrequency2(f);
    }
    SetVFOB();
}
