// The LP500 wattmeter on USB (HID reports, exchanged off the user-interface thread) and the WaveNode
// wattmeter's readings, which its own program sends as messages.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/strprintf.h"
#include "platform/usb_devices.h"
#include "shared/radio_state.h"

// Gathers power and SWR from the wattmeters and hands them to the panel's meter, to g_swr and,
// when g_radioserver is set, to the partner. PollWattmeters drives the meters that must be asked;
// WaveNode readings arrive unasked in OnWaveNodeMessage. An LP500 reading takes two polls:
// ReadLp500 first takes the reply to the previous request, then queues the next one. The device
// must have been opened by FindLp500Device, and g_metermode decides whether its power (1) or its
// SWR (3) is shown.
int g_metermode = 1;
int g_swrshown = 0;

namespace {

// Null means no LP500 is open, which is what Lp500Open reports. The exchange below works on this
// handle and so has to go before the handle is closed.
void* g_lp500dev = nullptr;
std::unique_ptr<HidExchange> g_lp500exchange;

// One report ID byte followed by 64 data bytes, the layout Windows HID calls use.
constexpr int kLp500Report = 65;
constexpr int kLp500ReplyWaitMs = 500;

// Kind is 1 for power and 3 for SWR. Readings that come while there is no panel are dropped.
void ShowMeter(int value, int kind, int second) {
    if (g_swlpanel) g_swlpanel->ShowMeterValue(value, kind, second);
}

// A message from the WaveNode program shows that it runs: the panel's note asking for it goes.
void HideWaveNodeNote() {
    if (!g_wavepanel.GetSafeHwnd()) return;
    // The note is found by its text, so this string must stay identical to the one the panel was
    // built with.
    for (const auto& c : g_wavepanel.Controls())
        if (c && c->GetWindowTextString() == "Please start the WN2 program from Wave Node")
            c->ShowWindow(SW_HIDE);
}

// Sensors 1 to 4 belong to control ids 5146 to 5149: sensor 2 checks 5147 and clears the other
// three.
void CheckWaveSensorBoxes(int sensor) {
    if (!g_wavepanel.GetSafeHwnd()) return;
    for (int k = 0; k < 4; ++k)
        if (CButton* c = dynamic_cast<CButton*>(g_wavepanel.GetDlgItem(5146 + k)))
            c->SetCheck(k + 1 == sensor ? 1 : 0);
}

void ShowWaveValue(int sensor, int column, const std::string& text) {
    if (g_wavepanel.GetSafeHwnd()) g_wavepanel.ShowValue(sensor, column, text);
}

}  // namespace

void TakeLp500Reply(int written, const std::vector<BYTE>& r) {
    if (written < kLp500Report) {
        WriteTrace(strprintf("LP500 Send Failed rc=%d, lasterror=%d", written, 0));
        return;
    }
    // A power word of zero ends here too, so the meter and g_swr keep their last values.
    if (r.size() < 41 || (r[24] == 0 && r[25] == 0)) return;
    // High byte first, in fifths: bytes 1 and 244 make 500, a power of 100.
    const int power = (r[24] * 256 + r[25]) / 5;
    const int swr = r[3] * 256 + r[38];
    WriteTrace(strprintf("LP500 raw swr %d, power %d, swr %d", r[30], power, swr));
    g_swr = swr;
    if (g_metermode == 1) ShowMeter(power, 1, 0);
    if (g_metermode == 3) ShowMeter(g_swr, 3, 0);
    // Three four-digit fields start at offsets 0, 6 and 12, and the zeros between them end each as
    // a string. Power 100 travels as "0100"; the remainder keeps larger numbers from overrunning
    // four digits.
    if (g_radioserver) {
        char payload[17] = {};
        const std::string p = strprintf("%04d", power % 10000), s = strprintf("%04d", g_swr % 10000);
        std::memcpy(payload, p.data(), 4);
        std::memcpy(payload + 6, "0000", 4);
        std::memcpy(payload + 12, s.data(), 4);
        sendtopartner(payload, 17, 15);
    }
}

// Returns 0 when the device was opened and 1 when not. Closing first keeps a second call from
// losing the earlier handle.
int FindLp500Device(unsigned vendor, unsigned product) {
    CloseLp500();
    g_lp500dev = HidOpenDevice(vendor, product);
    if (g_lp500dev == nullptr) return 1;
    WriteTrace(strprintf("VID %08x, PID %08x", vendor, product));
    WriteTrace("LP500 found");
    g_lp500exchange = std::make_unique<HidExchange>(g_lp500dev);
    return 0;
}

void OpenLp500() {
    if (FindLp500Device(0x04D8, 0x0001) != 0) {
        WriteTrace("LP500 not available");
        if (g_mainwin)
            g_mainwin->MessageBox("LP500 device not Found", "No LP500", MB_OK);
        else
            AfxMessageBox("LP500 device not Found", MB_OK);
        WriteTrace("No LP500");
    }
}

void CloseLp500() {
    g_lp500exchange.reset();  // waits for an exchange still running
    HidCloseDevice(g_lp500dev);
    g_lp500dev = nullptr;
}

int Lp500Open() { return g_lp500dev != nullptr ? 1 : 0; }

void ReadLp500() {
    if (!g_lp500exchange) return;
    // A radio server goes on asking while nothing is transmitted here.
    if (!((g_smeteronlydisplay == 0 && g_transmitting) || g_radioserver)) return;
    // The reply of the previous request, if it has come; the device is never waited for here.
    int written = 0;
    std::vector<BYTE> reply;
    if (g_lp500exchange->Take(&written, &reply)) TakeLp500Reply(written, reply);
    // Byte 0 stays zero as the report ID; the request code is the first data byte.
    std::vector<BYTE> report(kLp500Report, 0);
    report[1] = 0x30;
    g_lp500exchange->Request(report, kLp500Report, kLp500ReplyWaitMs);
}

void WaitLp500() {
    if (g_lp500exchange) g_lp500exchange->Wait();
}

// The LP500 has its own switch, g_lp500, so it can be polled beside the meter chosen by
// g_wattmeter.
void PollWattmeters() {
    if (g_wattmeter && g_txenable && g_transmitting) {
        if (g_wattmeter == 3) {
            if (g_pmstate < 2) {
                g_pmstate = 1;
                PollPowerMaster();
            }
        } else {
            if (g_wattmeter == 2)
                SendToWattmeter(";P?", 3);
            else
                SendToWattmeter("P", 1);
            WriteTrace("poll lp100");
        }
    }
    if (g_lp500 && Lp500Open()) {
        WriteTrace("sendtolp500");
        ReadLp500();
    }
}

// wParam tells the kind and sensor: 1 to 4 and 9 to 12 are power, 5 to 8 are SWR. lParam carries
// the bits of a float, not a number to convert: 0x42C80000 is 100.0.
LRESULT OnWaveNodeMessage(WPARAM wParam, LPARAM lParam) {
    float v = 0;
    const std::uint32_t bits = static_cast<std::uint32_t>(lParam);
    std::memcpy(&v, &bits, sizeof v);
    // The partner gets the raw bits and the code, sent before the range check below.
    if (g_radioserver) {
        char payload[32] = {};
        std::memcpy(payload, &bits, 4);
        const std::uint32_t code32 = static_cast<std::uint32_t>(wParam);
        std::memcpy(payload + 16, &code32, 4);
        sendtopartner(payload, 32, 16);
    }
    HideWaveNodeNote();
    if (g_vexa) {
        // A frequency of 145 picks sensor 2 and 432 picks sensor 3; one in no range, such as 200,
        // leaves the chosen sensor alone.
        int sensor = 0;
        if (radio_freq < 140) sensor = 1;
        if (radio_freq > 140 && radio_freq < 150) sensor = 2;
        if (radio_freq > 400 && radio_freq < 500) sensor = 3;
        if (sensor) {
            g_wavesensor = sensor;
            CheckWaveSensorBoxes(sensor);
        }
    }
    // A reading no wattmeter gives (not a number, or beyond any power or SWR) is not shown: it would not
    // even fit the meter's whole numbers.
    if (!std::isfinite(v) || v < -1e6f || v > 1e6f) {
        WriteTrace("wattmeter reading out of range ignored");
        return 0;
    }
    const int code = static_cast<int>(wParam);
    if ((code >= 1 && code <= 4) || (code >= 9 && code <= 12)) {
        // Code 11 is sensor 3 in column 1, and moves the meter only when g_wavenode is 2.
        const int sensor = code <= 4 ? code : code - 8;
        const int want = code <= 4 ? 1 : 2;
        const int p = static_cast<int>(v);  // within +-1e6: checked above
        ShowWaveValue(sensor, code <= 4 ? 2 : 1, strprintf("%d", p));
        if (p != 0 && g_wavenode == want && g_wavesensor == sensor && !g_smeteronlydisplay) {
            g_metermode = 1;
            ShowMeter(p, 1, 0);
            g_meterhold = 2;
        }
    } else if (code >= 5 && code <= 8) {
        // SWR is kept in hundredths: 1.5 becomes 150 and is shown as "1.50".
        const int s = static_cast<int>(v * 100);
        if (s > 0) {
            ShowWaveValue(code - 4, 0, strprintf("%2.2f", s / 100.0));
            if (g_wavesensor == code - 4) g_swr = s;
        }
    }
    return 0;
}
