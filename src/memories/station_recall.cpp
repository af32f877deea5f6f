// Station recall: tunes the radio to the memory window's current station (frequency, mode, filter,
// split and the radio values kept in its notes), the "On Now" schedule test and the memory scan's step.
#include <algorithm>
#include <cstdlib>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_audio.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// The front panel's "Default" BFO button.
constexpr int kBfoDefaultButton = 5191;

// The decimal value of the n characters at `at` as C's atoi reads them (0 when there are none).
int Digits(const std::string& s, std::size_t at, std::size_t n) {
    const std::string part = s.size() > at ? s.substr(at, n) : "";
    const long v = std::strtol(part.c_str(), nullptr, 10);
    return static_cast<int>(std::max(-100000L, std::min(v, 100000L)));
}

// The decimal value at offset off after the key in the notes; false when the key or value is missing.
bool NoteValue(const std::string& notes, const char* key, std::size_t off, long* value) {
    const std::size_t at = notes.find(key);
    if (at == std::string::npos || at + off >= notes.size()) return false;
    const char* start = notes.c_str() + at + off;
    char* end = nullptr;
    const long v = std::strtol(start, &end, 10);
    if (end == start) return false;
    *value = v;
    return true;
}

}  // namespace

char StationModeCharacter(std::string mode) {
    const bool rx331 = rx331dir != 0 && !g_rx330;
    const bool rx400 = g_rx340 == rx340::kRx400;
    if ((rx331 || IsPowerSdrGroup()) && g_samoverride == 1 && !rx400 && mode == "AM") mode = "SAM";
    if (g_yaesu == yaesu::kNone && rx400 && mode == "SAM") mode = "AM";
    static const struct {
        const char* name;
        char code;
    } kModes[] = {{"AM", '0'},  {"USB", '1'}, {"LSB", '2'},   {"CW", '3'},    {"FM", '4'},     {"RTTY", '5'},
                  {"SAM", '6'}, {"PKT", '6'}, {"RTTYR", '7'}, {"RTTY2", '8'}, {"RTTY2R", '9'}, {"CWR", ':'}};
    for (const auto& m : kModes)
        if (mode == m.name) return m.code;
    return '0';
}

namespace {

void PostToPanel(int id) {
    if (g_swlpanel && g_swlpanel->GetSafeHwnd())
        g_swlpanel->PostMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// Keeps "ROUNDOFF" at 0 while the handler runs, so the stored frequency is not snapped to the step.
class RoundoffOff {
  public:
    RoundoffOff() : m_saved(g_roundoff) { g_roundoff = 0; }
    ~RoundoffOff() { g_roundoff = m_saved; }

  private:
    int m_saved;
};

}  // namespace

int ScheduleIsOn(const std::string& schedule, int now, int day) {
    const int start = Digits(schedule, 0, 4);
    const int end = Digits(schedule, 5, 4);
    if (start < 0 || end < 0 || start > 2400 || end > 2400) return 0;
    if (day < 1 || day > 7 || schedule.size() < 10 + static_cast<std::size_t>(day)) return 0;
    if (schedule[9 + static_cast<std::size_t>(day)] != static_cast<char>('0' + day)) return 0;
    if (end >= start) return start <= now && now <= end ? 1 : 0;
    return now <= end || now >= start ? 1 : 0;
}

void CheckStationSchedule() {
    const int pos = g_stationwnd.GetSelectedStation();
    const std::string schedule = pos >= 0 ? g_station_list[static_cast<std::size_t>(pos)]->country
                                          : g_stationwnd.CurrentStation().country;
    auto part = [&](std::size_t at, std::size_t n) {
        return schedule.size() > at ? schedule.substr(at, n) : "";
    };
    WriteTrace(strprintf("starttime %s, endtime %s, day %s", part(0, 4).c_str(), part(5, 4).c_str(),
                         part(10, 7).c_str()));
    const int start = Digits(schedule, 0, 4), end = Digits(schedule, 5, 4);
    const int good = start >= 0 && end >= 0 && start <= 2400 && end <= 2400;
    WriteTrace(strprintf("startval %d, endval %d, good %d", start, end, good));
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    const int day = utc.wDayOfWeek == 0 ? 7 : utc.wDayOfWeek;
    WriteTrace(strprintf("hour %d, minute %d, Day of week %d", utc.wHour, utc.wMinute, utc.wDayOfWeek));
    const char dayChar =
        schedule.size() > static_cast<std::size_t>(9 + day) ? schedule[static_cast<std::size_t>(9 + day)] : 0;
    WriteTrace(strprintf("daya %d, day[daya - 1] %d", day, dayChar));
    g_stationwnd.ShowOnNow(ScheduleIsOn(schedule, utc.wHour * 100 + utc.wMinute, day));
}

void SelectPanelFilterButton(int row) {
    if (g_swlpanel) g_swlpanel->HighlightFilterPreset(row);
}

void TuneToStation(WPARAM, LPARAM) {
    CheckStationSchedule();
    RoundoffOff roundoff;
    const CStation s = g_stationwnd.CurrentStation();
    if (g_memscan < 2) {
        if (g_memscan == 1) g_memscan = 2;
        ApplyBandAmpDrive(radio_freq, 0);
    }
    if (g_memscan && s.notes.find("skip") != std::string::npos) {
        RestartScanTimer(0);
        return;
    }
    if (g_swlpanel) g_swlpanel->ShowBandButtons();
    const char mode = StationModeCharacter(s.mode);
    if (g_swlpanel) g_swlpanel->ShowStationLabel(s.name);
    if (g_memtuneonly) g_stationtext = s.name;
    g_skip_next_station_lookup = 1;
    if (!g_memscan) {
        set_freq(s.frequency, mode);
        SetTuningLock(800);
    }
    double freqB = 0;
    char modeB = 0;
    const bool splitOn = g_swlpanel && g_swlpanel->Split();
    if (s.split_frequency > 0.0001) {
        freqB = s.split_frequency;
        modeB = mode;
        if (g_swlpanel) g_swlpanel->SetModeBValue(mode);
        if (!splitOn) PostToPanel(IDC_SPLIT);
    } else if (splitOn) {
        PostToPanel(IDC_SPLIT);
    }
    int row = FindFilterByName(s.filter);
    if (g_rx340 == rx340::kRx400)
        row = row ? row : 14;
    else
        row = row ? row : 1;
    g_rxfilter = row;
    WriteTrace(strprintf("%d %s", row, s.filter.c_str()));
    if (g_swlpanel) {
        g_swlpanel->UpdatePanel(s.frequency, mode, 0, row, freqB, modeB);
        g_swlpanel->SetModeByCode(mode);
        g_swlpanel->SetFilterIndex(row);
    }
    SelectPanelFilterButton(row);
    if (g_omni7 || g_omni7fp || g_kachina) {
        g_rxfilter = 500;
    } else {
        SetFilter(row);
        SetFilter(row);
    }
    g_mode = 'c';
    SwlChange();

    long v = 0;
    if (g_omni7 && g_savefmcts && s.notes.find("FMCTS=") != std::string::npos) {
        long tone = 0, mic = 0, eq = 0;
        if (NoteValue(s.notes, "FMCTS=", 6, &tone)) {
            g_fmcts = static_cast<int>(tone);
            SendC1G();
        }
        if (NoteValue(s.notes, "FMCTS=", 13, &mic)) {
            g_micgain = static_cast<int>(mic);
            // Sent for the audio source in use: the recall must not move a radio off its accessory input.
            SetMicGain(g_micsource);
        }
        if (NoteValue(s.notes, "FMCTS=", 22, &eq)) {
            g_txeq = static_cast<int>(eq);
            SetTxEq();
        }
        // The settings window shows them, or its next apply would put the old ones back.
        ShowStationTransmitAudio();
    }
    if (g_omni7 && NoteValue(s.notes, "POWER=", 6, &v) && v >= 0 && v <= 100) {
        g_power = static_cast<int>(v * 255 / 100);
        WriteTrace(strprintf("Power from memory %ld", v));
        SetTxPower(g_power);
    }
    if (g_omni7 && NoteValue(s.notes, "ANTENNA=", 8, &v) && (v == 1 || v == 2)) {
        g_ant = v == 1 ? '1' : '2';
        WriteTrace(strprintf("Antenna from memory %ld", v));
        if (g_swlpanel) g_swlpanel->ShowTxAntennaCaption(v == 1 ? "Ant 1" : "Ant 2");
        // Sent even when the radio was last told the same antenna: the memory's choice is the radio's.
        g_antchanged = 1;
        OnSwlChange();
    }
    if (NoteValue(s.notes, "PBT=", 4, &v) && v >= -1999 && v <= 1999 && g_swlpanel) {
        g_swlpanel->SetPbtValue(static_cast<int>(v));
        // PBT on sends the offset; when it was on already, off and on again send the new one.
        if (g_swlpanel->PbtOn()) PostToPanel(IDC_PBT);
        PostToPanel(IDC_PBT);
    }
    if (g_pccw && NoteValue(s.notes, "BFO=", 4, &v) && v >= -1999 && v <= 1999 && g_swlpanel) {
        // The memory's BFO replaces the default one.
        g_bfodefault = 0;
        g_swlpanel->ShowButtonState(kBfoDefaultButton, 0);
        g_swlpanel->SetBfoValue(static_cast<int>(v));
        SetSecondRxBfo();
    }
    if (g_memscan) {
        const int dwell = g_dwell2 >= 1 && g_dwell2 <= 990 ? g_dwell2 : 2;
        RestartScanTimer(static_cast<UINT>(dwell * 100));
    }
    if (g_kachina) SetFilter(row);
}
