// The one-second housekeeping tick. Each tick walks one fixed list of jobs; later jobs see the state that
// earlier ones left in the same tick, so the order below is part of the behaviour.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/data_files.h"
#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/programs.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/version.h"

// Last values shown or sent. A job compares the present frequency with its own copy, so output
// goes out on a change; starting at 0 makes the first real frequency count as one.
double g_lasttitlefreq = 0, g_lastexpertfreq = 0, g_lastthpfreq = 0;
int g_amp_lastkhz = 0, g_acom_lastseg = 0, g_lastflexband = 0;
// State 0 means an echo is due, 1 that one was sent and its answer is awaited, and -3 a one-tick
// rest before returning to 0. The retry count is in ticks spent waiting in state 1.
int g_k1elstate = 0, g_k1elretry = 0;
int g_agcdirty = 0, g_nbresend = 0, g_nblevel = 0;
int g_kpa500oscount = 0, g_a87statcount = 0, ampblock = 0;
int g_tentectunercount = 0;
int g_rxhold = 0, g_txhold = 0;
// The countdowns here (g_rxantcountdown, needsaveband, g_lostpowercountdown, g_meterhold) are in
// ticks of this one-second job: setting one to a positive number schedules or holds something for
// that many ticks, and 0 means idle.
int g_thphold = 0, g_meterhold = 0, g_secondcount = 0, g_rotorcount = 0, g_rotorpollnow = 0,
    g_rotorheading = 0, g_idcount = 0, g_flexbindcount = 0, g_heardcount = 0, g_hearddone = 0,
    g_lostblink = 0, g_memtunepending = 0, g_rxantcountdown = 0, needsaveband = 0, g_lostpowercountdown = 0,
    g_freqechopending = 0, g_refreshhold = 0, g_rx2clientheading = 0, g_rotorheard = 0, g_pollsent = 0,
    g_work = 0, g_exchangebusy = 0, g_unanswered = 0, g_filterresend = 0, g_refresh = 0, g_monpancount1 = 0,
    g_monpancount2 = 0, g_flexknobinuse = 0, g_flexbound = 0, g_guiclient = 0;
int g_remoteseconds1 = 0, g_remoteseconds2 = 0;
int g_netradioversion = 0;
int g_remotestate = 0, g_keyerspeed = 0, g_pgxlconnected = 0, g_rgconnected = 0, g_clientretry = 0;
unsigned char g_rotorheadingbytes[3] = {};

namespace {

bool IsSsb(char mode) { return mode == MODE_LSB || mode == MODE_USB; }
bool IsCw(char mode) { return mode == MODE_CW || mode == MODE_CWR; }

// The length is counted up to the terminating zero, so a command that contains a zero byte cannot
// go this way; such data needs an explicit length, as the keyer echo has.
void SendText(const char* text) { SendToRadio(text, static_cast<int>(std::char_traits<char>::length(text))); }

// The frequency an amplifier or accessory follows: VFO B in split.
double AmplifierFrequency() { return g_split ? OPP_radio_freq : radio_freq; }

// KPA500 band code of a frequency (lower edge included, upper excluded); 20 when no band matches.
int Kpa500Band(double f) {
    // The position in this table is the band number sent to the amplifier in "^BN", so rows must
    // keep their order. 14.2 MHz matches the sixth row, index 5, and is sent as "^BN05;", while
    // 14.5 itself matches nothing.
    static const struct {
        double lo, hi;
    } bands[] = {{1.8, 2.0},   {3.5, 4.0},   {5.0, 6.0},   {7.0, 7.5},   {10.0, 10.5}, {14.0, 14.5},
                 {18.0, 18.5}, {21.0, 21.5}, {24.0, 25.0}, {28.0, 30.0}, {50.0, 54.0}};
    for (int i = 0; i < static_cast<int>(std::size(bands)); ++i)
        if (f >= bands[i].lo && f < bands[i].hi) return i;
    // 20 lies outside the table's indexes 0 to 10, so the caller can tell it from a band and send
    // no command.
    return 20;
}

bool Connected() { return g_remotestate == 3; }

// The link flag is dropped first. Callers test it before calling, so the notice or the hang-up
// happens once and not again on each later tick. In state 2 the call is ended here and its result
// becomes the new state; in other states the operator is asked to do it.
void AudioDisconnect(CWnd* owner) {
    g_audiolink = 0;
    if (g_ipsoundstate != 2)
        platform::ShowNotice(owner, "Please disconnect your Skype or IP Sound.\n", "Audio Disconnect");
    else
        g_ipsoundstate = IPSoundCall(3);
}

// Civil date from days since 1970-01-01.
void CivilFromDays(std::int64_t z, int* y, int* m, int* d) {
    // Days are recounted from 1 March of year 0, so that a leap day falls at the end of a counted
    // year. Day 0 becomes 719468: era 4, day 135080 of the era, year 369, day 306 of that year,
    // month index 10, which gives 1 January 1970.
    z += 719468;
    // An era is 400 years or 146097 days. Division in C++ truncates toward zero, so negative
    // values are shifted first to round down: -1 must land in era -1, not 0, or the day of the era
    // would be negative.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365: one for each 1460 days, given back once per
    // century, and the last day of the era is held in year 399 instead of spilling into year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index counted from March as 0. Five months from March take 153 days, which lets this
    // one division find the month without a table of lengths. January and February come out as 10
    // and 11 and belong to the next calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

// Inverse of CivilFromDays with the same March-based year, so the two must keep the same
// constants. For 1 March 2024 the era is 5, the year of era 24, the day of year 0 and the day of
// era 8766, giving day 19783.
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// A clock time moved by whole minutes; the date follows across midnight.
SYSTEMTIME ShiftTime(const SYSTEMTIME& t, std::int64_t minutes) {
    // The whole date and time becomes one count of seconds in 64 bits, so the shift carries
    // through hours, days, months and years without separate cases.
    std::int64_t s = DaysFromCivil(t.wYear, t.wMonth, t.wDay) * 86400 + t.wHour * 3600 + t.wMinute * 60 +
                     t.wSecond + minutes * 60;
    // Rounds down for times before 1970 too, which keeps the seconds of the day within 0 to 86399.
    // For s = -1 this gives day -1 and second 86399, that is 23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    const int secs = static_cast<int>(s - days * 86400);
    int y = 0, m = 0, d = 0;
    CivilFromDays(days, &y, &m, &d);
    // Starting from a copy keeps the milliseconds of the input; the other fields are overwritten
    // below.
    SYSTEMTIME r = t;
    r.wYear = static_cast<WORD>(y);
    r.wMonth = static_cast<WORD>(m);
    r.wDay = static_cast<WORD>(d);
    // Adding 11, which is 7 plus Thursday's 4, keeps the value positive when the remainder is
    // negative. Day 0 gives 4, Thursday, and day -1 gives 10 % 7 = 3, Wednesday.
    r.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    r.wHour = static_cast<WORD>(secs / 3600);
    r.wMinute = static_cast<WORD>(secs / 60 % 60);
    r.wSecond = static_cast<WORD>(secs % 60);
    return r;
}

std::string LocalClockText(const SYSTEMTIME& t) {
    if (g_local24hour) return strprintf("LOC %02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
    // On the 12-hour clock, hours 0 and 12 both show as 12, and 13 shows as 1.
    int h = t.wHour % 12;
    if (h == 0) h = 12;
    std::string text = strprintf("LOC %02d:%02d:%02d", h, t.wMinute, t.wSecond);
    // Position 4 is the tens digit of the hour, right after "LOC ". A leading zero becomes a space
    // so the text keeps its width: 13:05:09 reads "LOC  1:05:09".
    if (text[4] == '0') text[4] = ' ';
    return text;
}

std::string UtcClockText(const SYSTEMTIME& t) {
    return strprintf("UTC %02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
}

void TraceCorrected(const SYSTEMTIME& t) {
    WriteTrace(strprintf("Year %d, month %d, day %d, hour %d, minute %d, second %d", t.wYear, t.wMonth,
                         t.wDay, t.wHour, t.wMinute, t.wSecond));
}

}  // namespace

// The panel clocks' texts for the PC's clock readings under the clock options.
void PanelClockTexts(const SYSTEMTIME& pcLocal, const SYSTEMTIME& pcUtc, std::string* local,
                     std::string* utc) {
    // In 64 bits: the corrections are hand-editable ints, and hours times 60 can pass the int range.
    const std::int64_t correction =
        static_cast<std::int64_t>(g_utchourcorrection) * 60 + g_utcminutecorrection;
    // Here the PC keeps local time and its own daylight saving is accepted, so both readings are
    // shown as they are and the corrections play no part.
    if (!g_pcutc && g_autodst) {
        *local = LocalClockText(pcLocal);
        *utc = UtcClockText(pcUtc);
    } else if (!g_pcutc) {
        WriteTrace("one second 6.2");
        // Local time is derived from the PC's UTC by subtracting the correction: with 5 hours and
        // 0 minutes, 12:00 UTC shows as 07:00 local. The PC's own local reading is not used in
        // this case.
        const SYSTEMTIME l = ShiftTime(pcUtc, -correction);
        TraceCorrected(l);
        *local = LocalClockText(l);
        *utc = UtcClockText(pcUtc);
    } else {
        WriteTrace("one second 6.3");
        // Here the PC's local clock is itself set to UTC, so its reading is shown as UTC and the
        // correction is added to get local time: with -5 hours, 12:00 shows as 07:00.
        const SYSTEMTIME l = ShiftTime(pcLocal, correction);
        TraceCorrected(l);
        *local = LocalClockText(l);
        *utc = UtcClockText(pcLocal);
    }
}

// Some dependencies between the jobs: the test mode in the first job marks the radio as answered
// before the wake watchdog looks, the meter hold is counted down before the Ten-Tec poll tests it,
// and CountSecond advances the counter that the same poll paces itself by. Moving a job can shift
// its effect by a tick or suppress it.
void CMainWin::OnOneSecond() {
    WaitForPowerOn();
    PollOmni7Frequency();
    WatchRadioWake();
    WakeSecondReceiver();
    UpdateWindowTitle();
    RunIdReminder();
    ResendAgcAndNoiseBlanker();
    WatchK1elKeyer();
    RunEventsAndSmeterFile();
    PollAlphaOrKpa500();
    FeedAcomSegment();
    AskAmplifierIdentity();
    FeedAccessoryFrequency();
    EndTenTecTuner();
    CountLoggingHoldAndPollK3();
    PollPowerSdr();
    RunRemoteBase();
    LogOffRemoteClient();
    BlinkDirectEntry();
    RunRotator();
    PollKenwoodAndTrap();
    SendServerIdlePoll();
    UpdateControlSurfaces();
    MarkRadioHeard();
    QueryTs990Cuts();
    ResendFilterAndKachina();
    RunFrequencyFollowups();
    BlinkLostConnection();
    StepFlexRxAntenna();
    RecordSmeter();
    RunNetworkRadioJobs();
    UpdatePanelClocks();
    BindFlexGuiClient();
    FeedExpertAmplifier();
    FeedB26AndHfAuto();
    RunExchangeAndSpots();
    CountSecond();
    PollPacedFamilies();
    PollTenTecStatus();
    // Cleared after the last job, because the Ten-Tec poll skips its tick when this is set.
    // Clearing it earlier would let that poll go out on top of other work.
    g_work = 0;
}

// Power-on wait, test mode and the power-loss watch.
void CMainWin::WaitForPowerOn() {
    // Power-on wait.
    if (g_poweronoff > 1 && ++g_poweronoff > 5) {
        // Values 0 and 1 stand still; from 2 upward each tick adds one. Starting at 2, the fourth
        // tick reaches 6, puts the state back to 1 and initialises the radio.
        g_poweronoff = 1;
        InitializeRadio();
    }
    // Set again on each tick, so the meter cycle's silence count cannot bring the wake watchdog
    // into action for more than a moment while testing.
    if (g_testmode) {
        g_radioanswered = 1;
        g_75init = 1;
    }
    PowerLossTick();
}

// Omni VII frequency poll.
void CMainWin::PollOmni7Frequency() {
    // A setting of 1 polls whatever the other conditions are, short of a memory save. Other
    // nonzero settings need a serial Omni VII that has answered, with no frequency echo pending
    // and no refresh hold.
    if ((g_o7ethernetpoll == 1 || (g_o7ethernetpoll && g_omni7 == omni7::kSerial && g_radioanswered &&
                                   !g_freqechopending && !g_refreshhold)) &&
        !g_savemem) {
        SendToRadio("?A\r", 3);
        if (g_split) SendToRadio("?B\r", 3);
    }
    // Cleared whether or not a poll went out, so one pending echo holds back a single tick's poll.
    g_freqechopending = 0;
}

// Wake watchdog: a radio silent too long is woken again.
void CMainWin::WatchRadioWake() {
    // The meter cycle clears g_radioanswered after more than 10 silent cycles, and that moves this
    // watchdog from its first branch to the second. Any tick with an answered radio starts the
    // silence count afresh.
    if (g_radioanswered) {
        g_wakesilence = 0;
        // A radio that answers again after its last initialisation went unheard (it was off meanwhile)
        // never answers that initialisation's identity query: initialise it again, a few times at most.
        if (g_k2 && g_radioinit == 10 && !g_operatorclient && !g_radioserver &&
            !slicemode::IsNetwork(g_slicemode) && g_poweronoff <= 1) {
            // The sixth tick in a row in this state triggers a wake and restarts the count. After
            // three such retries no more are made until the retry count is cleared below.
            if (++g_idsilence > 5 && g_idretries < 3) {
                ++g_idretries;
                g_idsilence = 0;
                WriteTrace("Radio answers without its identity, wake again");
                Wakeupradio();
            }
        } else {
            // Leaving the state resets the tick count, but the retries are given back only once
            // g_radioinit reaches 1. Otherwise a radio flickering in and out of the state could be
            // woken without end.
            g_idsilence = 0;
            if (g_radioinit == 1) g_idretries = 0;
        }
    } else if (!((g_tentec || g_rx320 || slicemode::IsFlex6000(g_slicemode) || g_rx340only) &&
                 !(g_omni7fp || g_rx340 == rx340::kRx400))) {
        // Ten-Tec, RX-320, Flex 6000 and RX-340-only setups do not get here, except with the Omni
        // VII front panel flag or the kRx400 variant set.
        ++g_wakesilence;
        // How long silence is accepted depends on the case, tested in this order: a wake on the
        // 9th tick when the power-on state is nonzero, the 10th for a TS-950, the 11th for an
        // Ethernet Omni VII or g_xk2000, and the 6th for the rest.
        if (g_poweronoff != 0) {
            if (g_wakesilence > 8) {
                Wakeupradio();
                g_wakesilence = 0;
            }
        } else if (g_k2 == model::kTs950) {
            if (g_wakesilence > 9) {
                // Equal indexes mean an empty queue. Commands left from before the silence are
                // dropped first, so the wake sequence is not queued behind them.
                getqueue = 0;
                putqueue = 0;
                Wakeupradio();
                g_wakesilence = 0;
            }
        } else if (g_omni7 == omni7::kEthernet || g_xk2000) {
            if (g_wakesilence > 10) {
                Wakeupradio();
                g_wakesilence = 0;
            }
        } else if (g_wakesilence > 5) {
            WriteTrace("Close/Open comport");
            // The port is reopened before the wake, so that the wake goes out over the fresh
            // connection.
            OpenRadioPort();
            Wakeupradio();
            g_wakesilence = 0;
        }
    }
}

// A second receiver that has not answered is woken every few seconds.
void CMainWin::WakeSecondReceiver() {
    // The count is the last term of the test, so it advances only while a second K2 is unanswered,
    // and the wake comes on every fourth such tick. The meter cycle clears g_rx2answered after
    // more than 10 silent cycles.
    if (g_rx2type == rx2type::kSecondK2 && !g_rx2answered && ++g_rx2wakecount > 3) {
        WakeUpRadioRX320();
        g_rx2wakecount = 0;
    }
}

// The window title follows the frequency.
void CMainWin::UpdateWindowTitle() {
    WriteTrace("progress 1");
    // While the PTT is held the title stays and the stored frequency is left alone, so a change
    // made meanwhile is caught up on the first tick after release.
    if (radio_freq != g_lasttitlefreq && !g_pttheld) {
        g_windowtitle =
            strprintf("%6.3f %s ", radio_freq, g_radioname.c_str()) + "Talvane Plus " + kVersionText;
        SetWindowText(g_windowtitle);
        g_lasttitlefreq = radio_freq;
    }
}

// Station-ID reminder.
void CMainWin::RunIdReminder() {
    // The reminder runs while the ID button has it on, whatever the callsign.
    const bool idenabled = g_idreminder != 0;
    // g_idarmed makes the timer start once, when the reminder is switched on. Calling SetTimer on
    // each tick would restart the 10-second period every second and it would not run out.
    if (idenabled && !g_idarmed) {
        SetTimer(TIMER_ID_REMINDER, 10000);
        g_idremindercount = 0;
        g_idblink = 0;
        if (g_swlpanel) g_swlpanel->ShowLabelText(kPanelCallLabel, g_callsign);
        g_idarmed = 1;
    } else if (!idenabled && g_idarmed) {
        KillTimer(TIMER_ID_REMINDER);
        g_idarmed = 0;
    }
    // 0 means no blinking; otherwise the value alternates between 1 and 2, so the button changes
    // colour each second.
    if (idenabled && g_idblink) {
        if (g_idblink == 1) {
            FlashIdButton(g_buttonselectedtextcolor);
            g_idblink = 2;
        } else {
            FlashIdButton(g_specialbuttonselectedtextcolor);
            g_idblink = 1;
        }
    }
}

// AGC and noise-blanker resend requests.
void CMainWin::ResendAgcAndNoiseBlanker() {
    // Only mode '4' is sent again. The request is dropped in any case, so it does not linger until
    // the mode happens to become '4'.
    if (g_agcdirty && g_agcmode == '4') SetAgcMode('4');
    g_agcdirty = 0;
    // Unlike the AGC request above, this one stays pending while a PowerSDR or K3 group radio is
    // selected.
    if (g_nbresend && !IsPowerSdrGroup() && !IsK3Group()) {
        g_nbresend = 0;
        g_nblevel = g_noisesetting;
        SetNoiseBlanker();
    }
}

// K1EL keyer watchdog: an unanswered echo reopens the port.
void CMainWin::WatchK1elKeyer() {
    WriteTrace("progress 2");
    // Counts the ticks an echo stays unanswered. On the fifth the port is closed if open, and on
    // the sixth it is opened. While the state stays at 1 the count runs on, so later ticks close
    // and reopen the port again.
    if (g_k1elkeyer && g_k1elstate == 1) {
        ++g_k1elretry;
        WriteTrace("progress 2a");
        if (g_k1elretry > 4) {
            WriteTrace("progress 2b");
            if (K1ELidCommDev != INVALID_HANDLE_VALUE) {
                WriteTrace("progress 2c");
                CloseK1elPort();
                WriteTrace("progress 2d");
            }
        }
        if (g_k1elretry > 5) {
            WriteTrace("progress 2e");
            OpenK1elPort();
            WriteTrace("progress 2f");
        }
    }
    WriteTrace("progress 3");
    // Placed after the watchdog block, so the tick that sends the echo is not counted as a tick of
    // waiting. The echo contains a zero byte, hence the explicit length of 2.
    if (g_k1elkeyer && g_k1elstate == 0) {
        const char echo[2] = {0x00, 0x02};
        SendToK1el(echo, 2);
        g_k1elstate = 1;
        g_k1elretry = 0;
    }
    // Done after the echo block on purpose of order: leaving -3 here lets the next tick, not this
    // one, send the new echo.
    if (g_k1elstate == -3) g_k1elstate = 0;
}

// Events and the S-meter log file.
void CMainWin::RunEventsAndSmeterFile() {
    if (g_event) CheckEvents();
    if (g_logs) WriteSmeterFile();
    // A file left alone since the last second (a link, a named pipe or a device where a file goes) is said
    // in the trace and the event log.
    WriteLinkReports();
}

// Alpha 87A or KPA500 frequency and status poll.
void CMainWin::PollAlphaOrKpa500() {
    WriteTrace("progress 4");
    if ((g_amp_type == 1 || g_amp_type == 2) && !g_operatorclient) {
        WriteTrace(strprintf("Alpha or KPA Poll, ampblock %d, a87onoff %d", ampblock, a87onoff));
        const double f = AmplifierFrequency();
        const double limit = g_amp_type == 1 ? 30.0 : 54.0;
        // The fraction is cut off, so 14.0746 MHz becomes 14074 and movement within one kHz does
        // not reach the amplifier again.
        const int khz = static_cast<int>(f * 1000);
        // g_amp_lastkhz is updated only inside this block. A frequency that could not be sent
        // because the amplifier was blocked or not in state 1 therefore still counts as new on a
        // later tick.
        if (IsHamBand(f) && f < limit && !ampblock && khz != g_amp_lastkhz && a87onoff == 1) {
            if (g_amp_type == 1) {
                const std::string cmd = strprintf("FREQ %d\r\n", khz);
                SendToAmp(cmd.c_str(), static_cast<int>(cmd.size()));
            } else {
                const int band = Kpa500Band(f);
                WriteTrace(strprintf("KPA500 band %d, freq %02.6f", band, f));
                if (band != 20) SendToAmp(strprintf("^BN%02d;", band).c_str(), 6);
            }
            g_amp_lastkhz = khz;
        }
        if (g_amp_type == 2) {
            if (a87onoff == 1) SendToAmp("^FL;", 4);
            if (a87onoff < 2) {
                SendToAmp("^OS;", 4);
                // Counts the "^OS;" polls and adds "^TM;" to every tenth one, provided a87onoff is
                // 1 at that moment.
                if (++g_kpa500oscount > 9) {
                    g_kpa500oscount = 0;
                    if (a87onoff == 1) SendToAmp("^TM;", 4);
                }
            } else {
                // Values of 2 and above are a waiting time for the KPA500 with no polls and no
                // band commands. From 4 it takes three ticks to come down to 1, and polling
                // resumes on the tick after.
                --a87onoff;
            }
        } else {
            if (a87onoff != 0) {
                SendToAmp("AC\r\n", 4);
                SendToAmp("PWR\r\n", 5);
            }
            // Until the amplifier is known it is asked on each tick. Once known and with a87onoff
            // at 0, the slower "STAT" query goes out on every eleventh tick.
            if (!g_a87known) {
                SendToAmp("AC\r\n", 4);
                SendToAmp("OPER\r\n", 6);
            } else if (a87onoff == 0 && ++g_a87statcount > 10) {
                SendToAmp("AC\r\n", 4);
                SendToAmp("STAT\r\n", 6);
                g_a87statcount = 0;
            }
        }
    }
}

// ACOM amplifier band segment.
void CMainWin::FeedAcomSegment() {
    // While a command is under way the last segment is left unchanged, so a band change in that
    // time is noticed on a later tick once the busy flag is clear.
    if (g_acom && !g_acom_busy) {
        const int segment = GetAcomSegment(AmplifierFrequency());
        if (segment != g_acom_lastseg) {
            g_acom_lastseg = segment;
            // Each half of the segment byte is sent as the character '0' plus its value, so 10 to
            // 15 become ':' to '?' and not letters. Segment 27 is 0x1B and goes out as '1' and
            // ';'. The command has no terminating zero, so its length is passed.
            static const char kDigits[] = "0123456789:;<=>?";
            const char cmd[7] = {'A', 'q', 'W', '2', kDigits[(segment >> 4) & 0xF], kDigits[segment & 0xF],
                                 '\r'};
            SendToAcom(cmd, 7);
            g_acom_busy = 1;
            SetTimer(TIMER_ACOM_CMD, 250);
        }
    }
}

// A client asks the server for the amplifier's identity.
void CMainWin::AskAmplifierIdentity() {
    WriteTrace("progress 5");
    // PollAlphaOrKpa500 does nothing on an operator client, so the identity has to come over the
    // link. The request is repeated each tick until g_a87known is set.
    if (g_amp_type && g_operatorclient && g_multiclient && !g_a87known) sendtopartner(nullptr, 0, 13);
}

// Frequency feeds to accessories.
void CMainWin::FeedAccessoryFrequency() {
    // An Ethernet Omni VII takes this branch alone; the antenna and the THP port are not fed here
    // in that case.
    if (g_omni7 == omni7::kEthernet) {
        if (g_netaudio == 0 || g_ripok) sendptt();
    } else if (g_steppir || g_thp) {
        const double f = AmplifierFrequency();
        const double limit = (g_omni7fp || g_omni7 || model::IsSemicolonButK2(g_k2)) ? 55.0 : 30.0;
        // The antenna is told every frequency up to the limit itself.
        if (f <= limit) {
            const double hz = f * 1000000.0;
            if (g_steppir && g_steppirkenwood) {
                const std::string fa = strprintf("FA%011.0f;", hz);
                SendToSteppir(fa.c_str(), static_cast<int>(fa.size()));
                const char modechar = setmodek2(g_mode, g_mode, 0);
                const int split = g_swlpanel ? g_swlpanel->Split() : 0;
                // A complete Kenwood-style "IF" record with fixed columns: the blanks and zeros
                // hold the places of fields that are not followed. Frequency, transmit state, mode
                // and split are filled in, and changing any width would shift the fields behind
                // it.
                const std::string rec = strprintf("IF%011.0f     +000000 00%c%c00%c001 ;", hz,
                                                  g_transmitting ? '1' : '0', modechar, split ? '1' : '0');
                SendToSteppir(rec.c_str(), static_cast<int>(rec.size()));
            } else if (g_steppir && f >= g_steppirlowlimit && f <= g_steppirhighlimit) {
                // Eight digits in Hz with leading zeros, so 7.1 MHz is sent as "@AF07100000". It
                // is repeated each tick without a change test, but only within the antenna's own
                // limits.
                const std::string cmd = strprintf("@AF%08.0f\r", hz);
                SendToSteppir(cmd.c_str(), static_cast<int>(cmd.size()));
            }
            // Here the limit itself is excluded, unlike for the antenna. The frequency is stored
            // before it is sent and serves as the reference for the next comparison.
            if (g_thp && f < limit && doublecompare(g_lastthpfreq, f)) {
                g_lastthpfreq = f;
                activeTHP = 0;
                const std::string fa = strprintf("FA%011.0f;", hz);
                SendToTHPActual(fa.c_str(), static_cast<int>(fa.size()));
            }
        }
    }
}

// Ten-Tec automatic tuner end.
void CMainWin::EndTenTecTuner() {
    WriteTrace("progress 6");
    if (g_tunestate == 10) {
        if (g_omni7) SendToRadio("?C2A\r", 5);
        // The tuner state ends by time: the twelfth tick in state 10 releases the button and
        // returns the state to 0. No answer from the radio is tested here.
        if (++g_tentectunercount > 11) {
            if (g_swlpanel) g_swlpanel->ShowButtonState(kPanelAutoTunerButton, 0);
            g_tentectunercount = 0;
            g_tunestate = 0;
        }
    }
}

// Logging-port hold and the K3 "DB;" poll.
void CMainWin::CountLoggingHoldAndPollK3() {
    WriteTrace("progress 7");
    if ((g_lppandirect || g_thppoll) && g_thphold > 0) --g_thphold;
    if ((g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) && !g_tuning) SendText("DB;");
}

// PowerSDR holds and status polls.
void CMainWin::PollPowerSdr() {
    if (IsPowerSdrGroup()) {
        // The holds are counted down before the polls below test them, so a hold of 1 expires and
        // its polls go out in the same tick, while a hold of 2 skips one round.
        if (g_rxhold > 0 && --g_rxhold == 0) WriteTrace("SwlChange off");
        if (g_txhold > 0 && --g_txhold == 0) WriteTrace("TXOPsChange off");
        if (g_75init && g_polling && !g_cwsending && !slicemode::IsNetwork(g_slicemode)) {
            if (g_pwrsdrrx2) SendText("ZZTS;");
            if (g_rxhold == 0) {
                for (const char* c :
                     {"ZZMU;", "ZZTV;", "ZZRS;", "ZZFH;", "ZZFL;", "ZZMD;", "GT;", "NT;",   "ZZNR;", "ZZAR;",
                      "ZZAS;", "ZZNL;", "ZZNM;", "ZZNB;", "ZZNA;", "ZZPA;", "MO;", "ZZVE;", "ZZSO;", "ZZRV;"})
                    SendText(c);
                if (g_swlpanel && g_swlpanel->SqlLevel()) SendText("ZZSQ;");
            }
            if (g_txhold == 0) {
                for (const char* c : {"ZZCL;", "ZZCP;", "ZZCT;", "ZZDX;", "ZZDY;", "ZZVG;", "ZZTL;", "ZZTH;"})
                    SendText(c);
                if (!g_hermes) SendText("MG;");
            }
        }
    }
}

// Remote-base server: poll the link and send the status to the client.
void CMainWin::PollRemoteServer() {
    if ((g_radioinit != 0 && g_radioanswered) || slicemode::IsNetwork(g_slicemode)) {
        // The link is polled before its state is tested, so a client that connects during the poll
        // gets its status in the same tick.
        RemoteServerPoll();
        WriteTrace(strprintf("TCPConnected %d", g_remotestate));
        if (Connected()) {
            // The client takes these as its own radio's: the Jupiter flags, the filter count and the
            // firmware version that its command builders test.
            const char msg[5] = {static_cast<char>(g_newjup), static_cast<char>(g_jupiteroption),
                                 static_cast<char>(g_filtercount), static_cast<char>(g_dspversion & 0xFF),
                                 static_cast<char>((g_dspversion >> 8) & 0xFF)};
            // The version travels low byte first: 1044, or 0x0414, goes as 0x14 and then 0x04. The
            // client has to read these five bytes in the same order.
            sendtopartner(msg, 5, 5);
        }
    }
}

// Remote-base operator client: poll the link, status, audio and exit program.
void CMainWin::RunRemoteClient() {
    if (!g_multiclient || g_remotelogon) {
        RemoteClientPoll();
        if (Connected() && (g_radioinit == 1 || slicemode::IsNetwork(g_slicemode))) {
            char msg[kRemoteStateBytes];
            RemoteStateMessage(msg);
            sendtopartner(msg, kRemoteStateBytes, 4);
        }
        // Audio is started from state 0 or 3, and a new attempt waits until 5 seconds after the
        // last start. The unsigned subtraction stays right when the tick count wraps round after
        // about 49 days.
        if ((g_ipsoundstate == 0 || g_ipsoundstate == 3) && (!g_multiclient || g_audiolink) &&
            (g_ipsoundstarttime == 0 || GetTickCount() - g_ipsoundstarttime > 5000))
            g_ipsoundstate = IPSoundCall(2);
        // The counter is the last term, so it advances only while connected with g_radioinit at
        // 10, and the identity is asked for on every fourth such tick.
        if (g_k2 && Connected() && g_radioinit == 10 && ++g_idcount % 4 == 0) SendText("ID;");
        if (!g_autoprogramexit.empty() && g_exitprogramrequested) {
            WriteTrace("calling client ExitEXE\n");
            // Cleared before the program is started, so one request starts it once.
            g_exitprogramrequested = 0;
            StartUserProgram(g_autoprogramexit, g_autoprogramexitfolder);
        }
        if (g_remotesessionover && g_audiolink) AudioDisconnect(this);
    }
    if (g_multiclient && !g_remotelogon && g_swlpanel) {
        g_swlpanel->ShowButtonState(kPanelLogOffButton, 0);
        g_swlpanel->ShowButtonState(kPanelLogOnButton, 1);
    }
}

// Remote base, its keep-alives and the Rotator Genius poll.
void CMainWin::RunRemoteBase() {
    // With multi-client mode on but neither end's role chosen, there is no link to serve and this
    // whole part is skipped.
    if (!(g_multiclient && !g_radioserver && !g_operatorclient)) {
        if (g_multiclient && g_k2) {
            SendText("PC;");
            SendText("FT;");
        }
        if (g_radioserver) {
            PollRemoteServer();
        } else if (g_operatorclient) {
            RunRemoteClient();
        }
    }
    // Both ends say they are there every second: the far end closes a link it has not heard from.
    if (Connected()) SendKeepAlive();
    if (g_4o3arg && g_rgconnected) PollRotatorGenius();
    if (Connected() && g_operatorclient && slicemode::IsNetwork(g_slicemode)) SendKeepAlive();
}

// Client log-off request.
void CMainWin::LogOffRemoteClient() {
    if (g_operatorclient && g_multiclient && g_remotelogoff) {
        // The request is cleared first so one log-off is handled once. A connected partner is told
        // before the link is closed, with 300 ms for the message to leave; without a connection
        // the link is closed directly.
        g_remotelogoff = 0;
        g_clientretry = 0;
        if (Connected()) {
            sendtopartner(nullptr, 0, 99);
            UiPause(300);
        }
        UiThen([this] {
            CloseRemoteLink(-1);
            if (g_audiolink) AudioDisconnect(this);
        });
    }
}

// Direct-entry label blink.
void CMainWin::BlinkDirectEntry() {
    WriteTrace("one second 1");
    WriteTrace(strprintf("heard rotor %d, clientrotor %d", g_rotorheard, g_rx2clientheading));
    // The panel raises the banner flag while a keypad entry is open and drops it when the entry ends.
    if (g_pccw && g_swlpanel) {
        // 1 and 2 are the two halves of the blink, each lasting one tick. With any other value no
        // entry is open and the label is kept hidden.
        if (g_entrybanner == 1) {
            g_swlpanel->ShowDirectEntryLabel(1);
            g_entrybanner = 2;
        } else if (g_entrybanner == 2) {
            g_swlpanel->ShowDirectEntryLabel(0);
            g_entrybanner = 1;
        } else {
            g_swlpanel->ShowDirectEntryLabel(0);
        }
    }
}

// Rotator heading to clients and rotator poll; the remote-link second counters.
void CMainWin::RunRotator() {
    WriteTrace("one second 2");
    if (g_rotor && g_radioserver && g_rotorheard && !g_rx2clientheading)
        sendtopartner(reinterpret_cast<const char*>(g_rotorheadingbytes), 3, 8);
    WriteTrace("one second 3");
    if (g_rotor && !g_operatorclient) {
        // The counter comes first in the test, so it advances on each tick, and a request for an
        // immediate poll does not upset the five-second rhythm. While the heading is negative
        // nothing is sent and such a request stays pending.
        if ((++g_rotorcount % 5 == 0 || g_rotorpollnow) && g_rotorheading >= 0) {
            g_rotorpollnow = 0;
            if (g_m2rotor)
                SendToRotor("A\r", 2);
            else
                SendToRotor("AI1;", 4);
        }
    }
    // These advance on every tick, with or without a rotator.
    ++g_remoteseconds1;
    ++g_remoteseconds2;
}

// Kenwood "IS;" poll and the dead-radio trap.
void CMainWin::PollKenwoodAndTrap() {
    WriteTrace("one second 4");
    if (model::IsTs570DOrLater(g_k2) && !IsPowerSdrGroup() && !g_operatorclient &&
        !(IsTs480Group() && g_kenwood70 == kenwood70::kTs990S) && !g_sdrconsole && !g_yaesu && !g_tuning)
        SendText("IS;");
    if (g_trap && g_multiclient && g_radioserver && g_unanswered > 10) TrapDeadRadio();
}

// Server with a client: the idle "#5" poll.
void CMainWin::SendServerIdlePoll() {
    WriteTrace("one second 5");
    if (g_radioserver && Connected() && g_newjup) {
        // The server's own poll: with a client connected the send router lets it through only when told.
        if (!g_directsent) {
            // The old value is put back afterwards, not 0, so a permission that was already given
            // outlasts this poll.
            const int allowdirect = g_allowdirect;
            g_allowdirect = 1;
            SendText("#5\r");
            g_allowdirect = allowdirect;
        }
        g_directsent = 0;
    }
}

// FlexControl LEDs and the Tmate2 split display.
void CMainWin::UpdateControlSurfaces() {
    WriteTrace("one second 6");
    if (g_flexknobinuse) UpdateFlexKnobLeds();
    if (g_tmate2) ShowTmate2Split();
}

// Heard-from, once per run.
void CMainWin::MarkRadioHeard() {
    // Counts ticks with an answered radio; silent ticks between them do not reset the count. At
    // the sixth the block on g_blockswl is lifted, and g_hearddone keeps this from running again.
    if (!g_hearddone && g_radioanswered && ++g_heardcount >= 6) {
        g_blockswl = 0;
        if (g_flexstart) {
            g_tuning = 0;
            WriteTrace("Set g_tuning = 0 heard_from");
        } else {
            WriteTrace("g_tuning not set 0 because flexstart");
        }
        g_hearddone = 1;
    }
}

// TS-990S low- and high-cut queries not yet answered.
void CMainWin::QueryTs990Cuts() {
    if (IsTs480Group() && g_kenwood70 == kenwood70::kTs990S && g_radioanswered) {
        // The slot numbers index g_ts990seen. SSB and CW have their own slots for the same
        // command, so "SL0;" is asked for in USB until slot 0 is marked and again after a change
        // to CW until slot 4 is.
        const struct {
            int slot;
            bool want;
            const char* cmd;
        } cuts[] = {{0, IsSsb(g_mode), "SL0;"},  {1, IsSsb(g_modeb), "SL1;"}, {2, IsSsb(g_mode), "SH0;"},
                    {3, IsSsb(g_modeb), "SH1;"}, {4, IsCw(g_mode), "SL0;"},   {5, IsCw(g_modeb), "SL1;"},
                    {6, IsCw(g_mode), "SH0;"}};
        for (const auto& c : cuts)
            if (c.want && !g_ts990seen[c.slot]) SendText(c.cmd);
    }
}

// Filter resend and the Kachina initialisation end.
void CMainWin::ResendFilterAndKachina() {
    if (g_filterresend) {
        g_filterresend = 0;
        SetFilter(g_rxfilter);
    }
    // Equal queue indexes mean all queued initialisation commands have been taken out. The filter
    // request is raised after the block that serves it, so the filter goes out on the next tick.
    if (g_kachina && !g_kachinaready && getqueue == putqueue) {
        WriteTrace("Kachina init done");
        g_kachinaready = 1;
        g_filterresend = 1;
    }
}

// VFO B to the logging ports, pending memory tune, meter hold and the "IF;" poll.
void CMainWin::RunFrequencyFollowups() {
    if (g_lppandirect && !g_tuning && (g_split || g_dual)) SendToTHPActual("FB;", 3);
    // A pending tune is used up only while g_memtuneonly is set; otherwise it stays waiting.
    if (g_memtuneonly && g_memtunepending) {
        FindStationAtFrequency(radio_freq);
        SwlSetFrequency(radio_freq);
        g_memtunepending = 0;
    }
    if (g_meterhold > 0) --g_meterhold;
    // While the radio sits on a 60 m memory channel its own frequency is asked for each second.
    if (IsK3Group() || (g_memorychannelmode && !g_tuning)) SendText("IF;");
}

// Second receiver lost: blink its label.
void CMainWin::BlinkLostConnection() {
    // The meter cycle sets g_rx2lost once the second receiver has been silent for more than 10
    // cycles. The flag flips each tick, giving one second on and one second off.
    if (g_pccw && g_rx2lost && g_swlpanel) {
        g_lostblink = !g_lostblink;
        g_swlpanel->ShowLostConnectionLabel(g_lostblink);
    }
}

// Flex two-metre receive antenna countdown.
void CMainWin::StepFlexRxAntenna() {
    // A start value of 3 does nothing on the first tick, selects antenna 5 on the second and the
    // configured antenna on the third. Starting at 1 would go straight to the last step, so at
    // least 2 is needed for both.
    if (g_rxantcountdown > 0) {
        --g_rxantcountdown;
        if (g_rxantcountdown == 1) {
            g_rxant = 5;
            SetF6000RxAntM();
        } else if (g_rxantcountdown == 0) {
            g_rxant = g_twometerf6000rxant + 1;
            SetF6000RxAntM();
        }
    }
}

// S-meter record line.
void CMainWin::RecordSmeter() {
    if (!g_smeterfile.empty() && g_smrecord) {
        // The file is opened and closed for each line, so earlier lines are already written out if
        // the program stops. If it cannot be opened, that second's line is left out and the trace
        // still gets the reading.
        if (std::FILE* f = OpenOperatorFile(g_smeterfile, true)) {
            SYSTEMTIME t;
            GetLocalTime(&t);
            std::fprintf(f, "%02d:%02d:%02d,%d\n", t.wHour, t.wMinute, t.wSecond, g_smeter);
            std::fclose(f);
        }
        WriteTrace(strprintf("smeter %d", g_smeter));
    }
}

// PW1, band save, Flex transmit output, TCI poll, lost-power recovery and PGXL status.
void CMainWin::RunNetworkRadioJobs() {
    if (g_pw1) {
        SendPW1Freq();
        SendPW1Mode();
    }
    g_monpreampsends = 0;
    // The save happens once, on the tick that reaches 0, with the frequency and band of that
    // moment and not those of the request. Setting the counter again meanwhile postpones it.
    if (needsaveband > 0 && --needsaveband == 0) {
        WriteTrace("calling saveband");
        if (g_swlpanel) g_swlpanel->saveband(radio_freq, g_current_band);
    }
    if (slicemode::IsNetwork(g_slicemode) && radio_freq > 1.8 && radio_freq < 54.0 &&
        g_current_band != g_lastflexband) {
        g_lastflexband = g_current_band;
        if (g_f6ktxloop) SetF6000TxOut(g_current_band, g_txloop);
    }
    // Cleared on each tick, so these counts cover about one second.
    g_monpancount1 = 0;
    g_monpancount2 = 0;
    if (g_tcispotting) SendTCIPoll(0);
    if (g_lostpowercountdown > 0 && --g_lostpowercountdown == 0) {
        SendText("PS1;");
        WriteEventLog("Lost Power Recovery");
    }
    if (g_usingpgxlamp && g_pgxlconnected) GetPGXLStatus();
}

// Panel clocks.
void CMainWin::UpdatePanelClocks() {
    if (!g_quietscreen && g_swlpanel) {
        WriteTrace("one second 6.1");
        SYSTEMTIME pcLocal, pcUtc;
        GetLocalTime(&pcLocal);
        GetSystemTime(&pcUtc);
        std::string local, utc;
        // Both readings are passed in, so the texts depend only on them and on the clock options.
        PanelClockTexts(pcLocal, pcUtc, &local, &utc);
        g_swlpanel->ShowLabelText(kPanelLocalLabel, local);
        g_swlpanel->ShowLabelText(kPanelUtcLabel, utc);
        WriteTrace("one second 6.7");
    }
}

// Bind to the GUI client of a network radio.
void CMainWin::BindFlexGuiClient() {
    // The counter is the last condition, so it advances only while a client is there and not yet
    // bound; the binding is tried on every third such tick.
    if (g_netradioversion >= 3000 && slicemode::IsNetwork(g_slicemode) && g_guiclient && !g_flexbound &&
        ++g_flexbindcount % 3 == 0)
        BindToGuiClient();
}

// Expert amplifier frequency frame.
void CMainWin::FeedExpertAmplifier() {
    if (g_expert232) {
        const double f = AmplifierFrequency();
        if (f != g_lastexpertfreq) {
            // Whole kHz in 16 bits, which has room for frequencies up to 65.535 MHz.
            const int khz = static_cast<int>(f * 1000) & 0xFFFF;
            unsigned char frame[8] = {0x55,
                                      0x55,
                                      0x55,
                                      0x03,
                                      0x82,
                                      static_cast<unsigned char>(khz & 0xFF),
                                      static_cast<unsigned char>(khz >> 8),
                                      0};
            // The checksum is the low byte of the sum of the bytes after the fourth. For 14074
            // kHz, or 0x36FA, the frequency bytes are 0xFA and 0x36, and 0x82 + 0xFA + 0x36 =
            // 0x1B2 gives 0xB2.
            frame[7] = static_cast<unsigned char>((0x82 + frame[5] + frame[6]) & 0xFF);
            WriteTrace(strprintf("expert freq %d %04hX", khz, static_cast<unsigned short>(khz)));
            if (g_trace_level > 0) {
                std::string hex = "Send to expert ";
                for (unsigned char b : frame) hex += strprintf("%02hX ", static_cast<unsigned short>(b));
                WriteTrace(hex);
            }
            if (SendToExpert(reinterpret_cast<const char*>(frame), 8) < 8)
                WriteTrace("expert232 write failed");
            g_lastexpertfreq = f;
        }
    }
}

// B26 and the HF Auto notifier.
void CMainWin::FeedB26AndHfAuto() {
    if (!g_b26ip.empty()) SendB26();
    if (g_hfauto) {
        const std::string text =
            strprintf("<?xml version='1.0'?>\n<USERDOC>\n<FREQ>%.0f</FREQ>\n</USERDOC>\n",
                      AmplifierFrequency() * 1000000.0);
        SendHFAuto(text.c_str(), static_cast<int>(text.size()));
    }
}

// Exchange file and the spot inbox.
void CMainWin::RunExchangeAndSpots() {
    WriteTrace("one second 7");
    // Keeps a second tick from entering the exchange while one is still in it, should the exchange
    // let window messages through.
    if (!g_exchangebusy) {
        g_exchangebusy = 1;
        if (g_tentecfileinterface)
            checkfile();
        else
            ExchangeRecordFile();
        g_exchangebusy = 0;
    }
    if (slicemode::IsNetwork(g_slicemode) || g_tcispotting) ReadSpotInbox();
}

// Second counter and the second receiver AGC resend.
void CMainWin::CountSecond() {
    ++g_secondcount;
    // The next meter cycle takes this up, sends the second receiver's AGC command once and counts
    // it down. It is set to 1 and not increased, so requests do not pile up.
    if (g_dualwatch && g_rx2rx340 && IsHamBand(radio_freq)) g_agcresendcount = 1;
}

// Slow polls of the paced families.
void CMainWin::PollPacedFamilies() {
    if (g_pacedcat && g_omni7 == omni7::kSerial && !g_omni7fp) {
        // The command queue depth is tested in the next branch: with 10 or more waiting, these
        // polls are left out so that a slow radio can catch up.
        SendToRadio("?A\r", 3);
    } else if ((g_pacedcat || g_expert) && g_k2 && g_qdepth < 10) {
        SendText("FA;");
        if (g_dualwatch && g_rx2type == rx2type::kSecondK2)
            SendToSecondRx("FA;", 3);
        else
            SendText("FB;");
        // K3 group radios have already been sent "IF;" by RunFrequencyFollowups in this tick, so
        // here they get at most the mode query.
        if (!IsK3Group())
            SendText(g_expert ? "MD;" : "IF;");
        else if (g_expert)
            SendText("MD;");
    } else if (g_yaesu && !g_ftdx101) {
        SendText("FB;");
    }
    WriteTrace(strprintf("work %d, rxtimer %d, refresh_allowed %d, smeter %d", g_work, g_rxtimer,
                         g_panelrefreshok, g_smeter));
}

// Ten-Tec status poll.
void CMainWin::PollTenTecStatus() {
    // Most models are polled on ticks 1, 5, 9 and so on; the Jupiter type on every tick.
    // CountSecond has already advanced the counter when this runs.
    if (g_secondcount % 4 == 1 || g_tentec == tentec::kJupiterOrOmniFrontPanel) {
        if (!g_polling && !g_jupstart) {
            g_pollsent = 0;
        } else if (!g_work && !sweepactive && !g_sweepsecond && !g_savemem && g_rxtimer == 0 &&
                   g_panelrefreshok && !g_txadjust && !g_memscan && g_fscanfreq < 0.01 && !g_meterhold &&
                   (g_refresh || tentec::IsJupiterOrArgonautV(g_tentec))) {
            if (g_tentec == tentec::kArgonautV) {
                g_pollsent = 1;
                SendToRadio("?E\r", 3);
            } else {
                // g_pollsent is raised for the Jupiter type and the Argonaut V, not for other
                // models polled here. It is set before the command goes out, so it is already in
                // place when the answer arrives.
                if (g_tentec == tentec::kJupiterOrOmniFrontPanel) g_pollsent = 1;
                if (g_jupstart) {
                    SendToRadio("?B\r", 3);
                } else {
                    SendToRadio("?A\r", 3);
                    SendToRadio("?B\r", 3);
                }
            }
        }
    } else {
        // On the ticks between polls the mark is taken back.
        g_pollsent = 0;
    }
}
