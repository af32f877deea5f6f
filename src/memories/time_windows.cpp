// The tuning-step dialog and the time-station dialog with its "Zero Out Seconds" clock setting.
#include <cstdint>
#include <string>

#include "core/main_win.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/strprintf.h"
#include "platform/system_clock.h"

// Runs two modal dialogs built from templates in memory, one for picking a tuning step and one for
// tuning to a time station. The step dialog writes through a pointer that CTuneSel::DoModal copies
// back only on IDOK. The station dialog stays open after a choice: it stores the frequency in
// g_stationtunefreq and sends a command to the main window. Its clock button calls ZeroOutSeconds,
// which works out a target time and has the system clock set asynchronously.
double g_stationtunefreq = 0;

namespace {

constexpr int kStepCaption = 3228;
constexpr UINT kTimeStationCommand = 1214;
constexpr int kZeroSeconds = 3244;

struct StepButton {
    int id;
    const char* caption;
    double hz;
};
// StepTemplate loops over exactly 12 entries, so its count must follow this table. OnCommand finds
// the step by id, not by position.
const StepButton kSteps[] = {{3210, "1 Hz", 1},       {3211, "5 Hz", 5},       {3212, "10 Hz", 10},
                             {3213, "50 Hz", 50},     {3214, "100 Hz", 100},   {3215, "500 Hz", 500},
                             {3216, "1 kHz", 1000},   {3217, "2.5 kHz", 2500}, {3218, "5 kHz", 5000},
                             {3219, "10 kHz", 10000}, {3220, "50 kHz", 50000}, {3221, "100 kHz", 100000}};

struct StationButton {
    int id;
    const char* caption;
    double mhz;
};
// The order matters: WorldTimeTemplate puts the first five in the left group and the last three in
// the right one.
const StationButton kStations[] = {
    {3232, "2.5 MHz", 2.5}, {3233, "5 MHz", 5.0},     {3234, "10 MHz", 10.0},    {3235, "15 MHz", 15.0},
    {3236, "20 MHz", 20.0}, {3237, "3.33 MHz", 3.33}, {3238, "7.850 MHz", 7.85}, {3239, "14.670 MHz", 14.67}};

DialogTemplate StepTemplate() {
    DialogTemplate t;
    t.caption = "Tuning Step";
    t.cx = 200;
    t.cy = 130;
    t.items.push_back({"STATIC", "", kStepCaption, 10, 6, 180, 10, SS_CENTER});
    // Three buttons to a row: i = 7 falls in column 1 of row 2, at x = 72 and y = 62.
    for (int i = 0; i < 12; ++i)
        t.items.push_back({"BUTTON", kSteps[i].caption, kSteps[i].id, 10 + (i % 3) * 62, 22 + (i / 3) * 20,
                           56, 16, BS_PUSHBUTTON | WS_TABSTOP});
    t.items.push_back({"BUTTON", "Cancel", IDCANCEL, 72, 108, 56, 16, BS_PUSHBUTTON | WS_TABSTOP});
    return t;
}

// Closes on the first step button pressed. The step pointer is not owned and must stay valid until
// the dialog ends; a cancel leaves its value alone.
class StepDialog : public CDialog {
  public:
    StepDialog(const std::string& caption, double* step)
        : CDialog(StepTemplate(), g_mainwin), m_caption(caption), m_step(step) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (CWnd* c = GetDlgItem(kStepCaption)) c->SetWindowText(m_caption);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = LOWORD(wParam);
        for (const auto& s : kSteps)
            if (s.id == id) {
                *m_step = s.hz;
                EndDialog(IDOK);
                return TRUE;
            }
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnRButtonDown(UINT /*flags*/, CPoint /*point*/) override { EndDialog(IDCANCEL); }

  private:
    std::string m_caption;
    double* m_step;
};

DialogTemplate WorldTimeTemplate() {
    DialogTemplate t;
    t.caption = "UTC World Time Stations";
    t.cx = 250;
    t.cy = 150;
    t.items.push_back({"BUTTON", "WWV/WWVH USA", -1, 6, 4, 115, 110, BS_GROUPBOX});
    t.items.push_back({"BUTTON", "CHU CANADA", -1, 128, 4, 115, 70, BS_GROUPBOX});
    for (int i = 0; i < 8; ++i) {
        // The right-hand group starts its rows again from the top, so i = 6 sits at y = 35.
        const bool usa = i < 5;
        t.items.push_back({"BUTTON", kStations[i].caption, kStations[i].id, usa ? 16 : 138,
                           16 + (usa ? i : i - 5) * 19, 95, 15, BS_PUSHBUTTON | WS_TABSTOP});
    }
    t.items.push_back(
        {"BUTTON", "Zero Out Seconds", kZeroSeconds, 138, 84, 95, 15, BS_PUSHBUTTON | WS_TABSTOP});
    t.items.push_back(
        {"BUTTON", "Exit and Keep Changes", IDOK, 6, 122, 115, 16, BS_DEFPUSHBUTTON | WS_TABSTOP});
    t.items.push_back({"BUTTON", "Exit and Restore Previous Settings", IDCANCEL, 128, 122, 115, 16,
                       BS_PUSHBUTTON | WS_TABSTOP});
    return t;
}

class WorldTimeDialog : public CDialog {
  public:
    WorldTimeDialog() : CDialog(WorldTimeTemplate(), g_mainwin) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = LOWORD(wParam);
        for (const auto& s : kStations)
            if (s.id == id) {
                // Stored before the command is sent, because the message itself carries no
                // frequency.
                g_stationtunefreq = s.mhz;
                // The logging programs get one report of the retune; later changes wait until the dialog
                // closes.
                g_thpholdcount = 1;
                if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, kTimeStationCommand, 0);
                return TRUE;
            }
        if (id == kZeroSeconds) {
            ZeroOutSeconds();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

}  // namespace

// Below 30 seconds the target is the start of the current minute; otherwise it is 10 ms before the
// next one. So 80000 gives 60000, and 100000 gives 119990. The double remainder keeps intoMinute
// between 0 and 59999 even for times before 1970.
std::int64_t ZeroOutSecondsTarget(std::int64_t epochMs) {
    const std::int64_t intoMinute = ((epochMs % 60000) + 60000) % 60000;
    const std::int64_t minute = epochMs - intoMinute;
    return intoMinute < 30000 ? minute : minute + 59990;
}

void ZeroOutSeconds() {
    const std::int64_t now = WallTimeMs();
    const std::int64_t target = ZeroOutSecondsTarget(now);
    WriteTrace(strprintf("zero out seconds %lld", static_cast<long long>(target)));
    // The callback captures nothing, so it can run after this function has returned. The user sees
    // a message only when the clock was not set.
    platform::SetSystemClockAsync(target, [](platform::ClockSetResult result, const std::string& text) {
        if (result == platform::ClockSetResult::Done) {
            WriteTrace("clock set");
            return;
        }
        WriteTrace(text);
        AfxMessageBox(text);
    });
}

int CTuneSel::DoModal() {
    // The dialog works on a copy, so m_step changes only when a step was chosen.
    double step = m_step;
    StepDialog dlg(m_current, &step);
    if (dlg.DoModal() != IDOK) return IDCANCEL;
    m_step = step;
    return IDOK;
}

int CWorldTime::DoModal() {
    WorldTimeDialog dlg;
    // Any result but IDOK counts as a cancel. Nothing is restored here: the caller learns from the
    // result which exit was used, and the hold on reports is lifted either way.
    const int result = dlg.DoModal() == IDOK ? IDOK : IDCANCEL;
    g_thpholdcount = 0;
    return result;
}
