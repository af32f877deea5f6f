// The Tmate2 control surface (three encoders, nine buttons and an LCD) through its vendor client library,
// loaded only from the absolute path in the setting "TMATE2 LIBRARY". Its encoders become tuning steps,
// its buttons keypad-pod keys, and its LCD mirrors mode, frequency, step, split and S-meter.
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/surfaces.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "platform/vendor_library.h"
#include "settingswin/assignment_lists.h"
#include "shared/radio_state.h"

// Carries input and output for the Tmate2. PollTmate2 reads three encoder counters and a button
// mask, and passes movement to AddTuneSteps and buttons to SimulatePodKey. The display functions
// go the other way: they change the shared image g_tm2lcd and hand it whole to the library.
// InitControlSurfaces has to open the device first, because the display functions return unless
// g_tmate2 is 1. Each of them calls InitTmate2Lcd before touching the image, which is built once.
unsigned char g_tm2lcd[kTmate2LcdBytes] = {};
int g_tm2lcdinit = 1;
// 125000 lies outside the 16-bit range that Unwrap assumes, so it cannot be mistaken for a counter
// reading.
int g_tm2enc[3] = {125000, 125000, 125000};

namespace {

platform::VendorLibrary g_tm2library;
// Limits the message box to the first failed load; later failures are only traced.
int g_tm2unavailableshown = 0;

using OpenFn = int (*)();
using CloseFn = int (*)();
using ReadFn = int (*)(int*, int*, int*, int*);
using SetLcdFn = int (*)(unsigned char*);
using SegmentFn = void (*)(unsigned char*, int, int);
using NumberFn = void (*)(unsigned char*, int);

// The pointers are used all or none: LoadLibrary succeeds only when complete() finds all seven, so
// later calls need not test each one.
struct Entries {
    OpenFn open = nullptr;
    CloseFn close = nullptr;
    ReadFn read = nullptr;
    SetLcdFn setLcd = nullptr;
    SegmentFn segment = nullptr;
    NumberFn mainNumber = nullptr;
    NumberFn smeterNumber = nullptr;
    bool complete() const { return open && close && read && setLcd && segment && mainNumber && smeterNumber; }
} g_tm2;

bool LoadLibrary() {
    if (g_tm2library.IsLoaded() && g_tm2.complete()) return true;
    char path[512] = {};
    GetPrivateProfileStringA("OPERATING STATUS", "TMATE2 LIBRARY", "", path, sizeof path,
                             SettingsPathHere().c_str());
    std::string why;
    if (g_tm2library.Load(path, &why)) {
        g_tm2.open = reinterpret_cast<OpenFn>(g_tm2library.Symbol("TMate2OpenConnection"));
        g_tm2.close = reinterpret_cast<CloseFn>(g_tm2library.Symbol("TMate2CloseConnection"));
        g_tm2.read = reinterpret_cast<ReadFn>(g_tm2library.Symbol("TMate2ReadValue"));
        g_tm2.setLcd = reinterpret_cast<SetLcdFn>(g_tm2library.Symbol("TMate2SetLcd"));
        g_tm2.segment = reinterpret_cast<SegmentFn>(g_tm2library.Symbol("TMate2SetSegment"));
        g_tm2.mainNumber = reinterpret_cast<NumberFn>(g_tm2library.Symbol("TMate2WriteNumberOnMainDisplay"));
        g_tm2.smeterNumber =
            reinterpret_cast<NumberFn>(g_tm2library.Symbol("TMate2WriteNumberOnSmeterDisplay"));
        if (g_tm2.complete()) return true;
        why = "an entry point is missing";
        g_tm2library.Unload();
    }
    // Unload has left any resolved pointer dangling. Clearing them also makes PollTmate2 and
    // CloseTmate2, which test a single pointer, do nothing.
    g_tm2 = Entries{};
    WriteTrace("Tmate2 library not available: " + why);
    if (!g_tm2unavailableshown) {
        g_tm2unavailableshown = 1;
        if (g_mainwin) g_mainwin->MessageBox("TMate2 library not available", "NO TMATE2");
    }
    return false;
}

// Changes the image in memory only; the device shows it after the next SendLcd. There is no null
// test, so callers check g_tmate2 first.
void Segment(int number, int on) { g_tm2.segment(g_tm2lcd, number, on); }

void SendLcd() {
    if (g_tm2.setLcd(g_tm2lcd) < 0) WriteTrace("Tmate2 set lcd failed");
}

// The encoder's counter moved from old to now across the 16-bit wrap: old is moved to the same side.
int Unwrap(int old, int now) {
    // Example: old 65530 and now 5 gives old -6, a movement of +11. The other way, old 5 and now
    // 65530 gives old 65541, a movement of -11.
    if (now > 55000 && old < 10000) return old + 65536;
    if (old > 55000 && now < 10000) return old - 65536;
    return old;
}

}  // namespace

void CMainWin::InitControlSurfaces(int show) {
    if (!g_tmate2enabled) {
        if (AssignmentPageInTmate2Form()) ShowKeypadAssignmentForm();
        Load302Assignments();
        return;
    }
    // The test for 0 keeps an open connection from being opened again. A failed load or open
    // leaves g_tmate2 at 0, yet the assignments below are still loaded.
    if (g_tmate2 == 0 && LoadLibrary()) {
        if (g_tm2.open() < 0) {
            g_tmate2 = 0;
            MessageBox("TMate2 Device not Found", "NO TMATE2");
        } else {
            g_tmate2 = 1;
        }
    }
    // The page made for another surface is brought into the Tmate2's form before its choices are shown.
    if (!AssignmentPageInTmate2Form()) ShowTmate2AssignmentForm(show != 0);
    LoadTmate2Assignments();
}

void PollTmate2() {
    if (!g_tm2.read) return;
    int now[3] = {0, 0, 0};
    int buttons = 0;
    // A failed read leaves g_tm2enc untouched, so the next good read still sees the whole
    // movement.
    if (g_tm2.read(&now[0], &now[1], &now[2], &buttons) != 0) return;
    int old[3];
    for (int k = 0; k < 3; ++k) {
        // The first reading becomes its own baseline, so the counter's starting value does not
        // tune the radio.
        if (g_tm2enc[k] == 125000) g_tm2enc[k] = now[k];
        old[k] = Unwrap(g_tm2enc[k], now[k]);
        g_tm2enc[k] = now[k];
    }
    // This encoder works under whatever knob function is current; the two below run their own
    // assigned action first.
    if (now[2] != old[2]) AddTuneSteps(now[2] - old[2]);
    if (now[1] != old[1]) {
        // AddTuneSteps and what follows it depend on g_knobfn. Saving and restoring it confines a
        // function chosen by the assigned action to these steps.
        const int kept = g_knobfn;
        DoSurfaceAction(PodKeyAction(18), 0);
        AddTuneSteps(now[1] - old[1]);
        g_knobfn = kept;
    }
    if (now[0] != old[0]) {
        const int kept = g_knobfn;
        DoSurfaceAction(PodKeyAction(17), 0);
        // The operands are swapped for this encoder: a counter going from 100 to 103 gives -3
        // here, but +3 on the other two.
        AddTuneSteps(old[0] - now[0]);
        g_knobfn = kept;
    }
    static const struct {
        int bit;
        int key;
    } keys[] = {{8, '1'}, {7, '0'}, {6, '.'}, {0, '4'}, {1, '5'}, {2, '6'}, {3, '7'}, {4, '8'}, {5, '9'}};
    // A cleared bit means pressed: with bit 0 clear, key "4" is simulated. A button that stays
    // down is submitted again at every poll.
    for (const auto& k : keys)
        if ((buttons & (1 << k.bit)) == 0) SimulatePodKey(k.key);
}

void OnTmate2MultiChange() {
    if (!g_tmate2enabled) return;
    const int id = PodKeyAction(19);
    // Serves the trace line only. It stays 0 when no row matches, so 0 means either the first row
    // or none.
    int index = 0;
    for (int i = 0; i < g_knob_action_count && i < kKnobActionRows; ++i)
        if (g_knob_actions[i].id == id) {
            index = i;
            break;
        }
    WriteTrace(strprintf("Tmate2 Multi Change fkeysel %d, comid %d", index, id));
    DoSurfaceAction(id, 1);
}

void InitTmate2Lcd() {
    if (g_tmate2 != 1 || g_tm2lcdinit != 1) return;
    // Cleared before the display calls at the end, which call this function again; otherwise they
    // would recurse without end.
    g_tm2lcdinit = 0;
    std::memset(g_tm2lcd, 0, sizeof g_tm2lcd);
    // Bit 1 of this byte is the one ShowTmate2Split switches, so split starts off.
    g_tm2lcd[32] = 1;
    g_tm2lcd[33] = static_cast<unsigned char>(g_tm2red & 0xFF);
    g_tm2lcd[34] = static_cast<unsigned char>(g_tm2green & 0xFF);
    g_tm2lcd[35] = static_cast<unsigned char>(g_tm2blue & 0xFF);
    g_tm2lcd[36] = 0x00;
    g_tm2lcd[37] = 0x32;
    g_tm2lcd[38] = static_cast<unsigned char>(g_tm2speed1);
    g_tm2lcd[39] = static_cast<unsigned char>(g_tm2speed2);
    g_tm2lcd[40] = static_cast<unsigned char>(g_tm2speed3);
    g_tm2lcd[41] = static_cast<unsigned char>(g_tm2thresh12);
    g_tm2lcd[42] = static_cast<unsigned char>(g_tm2thresh23);
    // A tenth of the setting has to fit one byte: 125 gives 12, and 2559 is the largest value that
    // does not wrap.
    g_tm2lcd[43] = static_cast<unsigned char>(g_tm2evalms / 10);
    if (g_tm2.setLcd(g_tm2lcd) < 0 && g_swlpanel) g_swlpanel->TracePanelEvent(1030);
    // The image has already been sent, so these segments reach the device with the SendLcd inside
    // the two calls below.
    for (int s : {1, 49, 0, 15, 16, 23, 27, 34, 33, 32, 31, 56, 57, 58, 59, 53, 54, 55}) Segment(s, 1);
    if (g_swlpanel) {
        ShowTmate2Mode(g_swlpanel->GetModeA());
        ShowTmate2Freq(g_swlpanel->VfoA());
    }
}

void ShowTmate2Mode(char mode) {
    if (g_tmate2 != 1) return;
    InitTmate2Lcd();
    // All the mode segments go off first, so that just one is lit afterwards; a mode without a
    // case below lights 52.
    for (int s : {45, 51, 44, 50, 43, 47, 52}) Segment(s, 0);
    int lit = 52;
    switch (mode) {
        case MODE_USB:
            lit = 44;
            break;
        case MODE_LSB:
            lit = 51;
            break;
        case MODE_CW:
        case MODE_CWR:
            lit = 50;
            break;
        case MODE_FM:
            lit = 43;
            break;
        case MODE_RTTY:
        case MODE_RTTYR:
        case MODE_RTTY2:
        case MODE_RTTY2R:
        case MODE_SAM:
            lit = 47;
            break;
        default:
            break;
    }
    Segment(lit, 1);
    SendLcd();
}

void ShowTmate2Freq(double freq) {
    if (g_tmate2 != 1) return;
    InitTmate2Lcd();
    Segment(24, 1);
    Segment(28, 1);
    // Converts MHz to whole Hz. The added 0.5 keeps a product just under a whole number from
    // losing 1 Hz in the cast.
    g_tm2.mainNumber(g_tm2lcd, static_cast<int>(freq * 1000000.0 + 0.5));
    for (int s = 10; s <= 14; ++s) Segment(s, 0);
    // Marks the decade of the tuning step: 10 lights segment 13 and 100 lights 12. From 100000 up
    // none is lit.
    if (g_step < 10)
        Segment(14, 1);
    else if (g_step < 100)
        Segment(13, 1);
    else if (g_step < 1000)
        Segment(12, 1);
    else if (g_step < 10000)
        Segment(11, 1);
    else if (g_step < 100000)
        Segment(10, 1);
    SendLcd();
}

void ShowTmate2SMeter(int value) {
    if (g_tmate2 != 1) return;
    InitTmate2Lcd();
    // A zero leaves the previous bars and number standing, though the image is still sent.
    if (value != 0) {
        static const int thresholds[15] = {16,   512,  768,  1024, 1280, 1536, 1664, 1920,
                                           2176, 2432, 2816, 3328, 3840, 4352, 4864};
        // Example: 1100 exceeds the first four thresholds, so segments 77 to 80 light. The number
        // below is then 127 - 25 = 102, falling as the signal rises.
        for (int i = 0; i < 15; ++i) Segment(77 + i, value > thresholds[i] ? 1 : 0);
        g_tm2.smeterNumber(g_tm2lcd, 127 - value * 6 / 256);
    }
    SendLcd();
}

void ShowTmate2Split() {
    if (g_tmate2 != 1) return;
    InitTmate2Lcd();
    // Only bit 1 changes, which preserves bit 0 from InitTmate2Lcd. Without a panel split shows as
    // off.
    if (g_swlpanel && g_swlpanel->Split())
        g_tm2lcd[32] |= 2;
    else
        g_tm2lcd[32] &= static_cast<unsigned char>(~2);
    SendLcd();
}

void CloseTmate2() {
    // The library stays loaded with its entry points, so InitControlSurfaces can reopen the device
    // without loading it again.
    if (g_tm2.close) g_tm2.close();
    g_tmate2 = 0;
}
