// The second receiver on the second port: its mute, BFO and volume, its wake-up and initialisation, the
// built-in test queries of the RX-331 family, and the coverage swap that lets it stand in for the main
// radio while VFO A is outside the main radio's bands.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/command/tentec_queue.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/mode_reply.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/slider.h"

// Short byte records are built here and sent either by SendSecond to the second port or by Send
// through the common router. Waking a receiver leads, except for the RX-350, to InitializeRX320,
// which forgets the last sent values and then runs one branch per receiver family.
// ToggleSecondRxMute works from g_secondrxmuted, which initialisation and the coverage swap also
// set. The swap saves the model globals and rewrites them, so that the ordinary filter, mode and
// volume code addresses the second receiver, and puts the saved copies back when g_radioswapped is
// cleared.
char g_rx331relay = '+';
int g_bitelevel = 0;
// Raised when a test is requested and lowered by SendBiteQuery, even when the level is out of
// range and nothing is sent.
int g_bitepending = 0;
// Holds the RX-320 volume byte before 13 is replaced by 14; -1 means that none has been sent yet.
int g_secondrxlastvolume = -1;

namespace {

constexpr int kBfoSlider = 2639;

// The length comes from the string's size, so records may contain zero bytes.
void SendSecond(const std::string& s) { SendToSecondRx(s.data(), static_cast<int>(s.size())); }
void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }

// True both while such a receiver stands in for the main radio (rx331dir) and while it is attached
// beside it (g_rx2rx340).
bool Rx331Receiver() { return rx331dir != 0 || g_rx2rx340 != 0; }

// State kept while the second receiver acts as the main radio.
int g_savedqueue = 0;
// Set only when the swap itself hid the window, so that swapping back does not open one the
// operator had closed.
int g_txopshidden = 0;

void RefreshPreamp() {
    if (g_swlpanel) g_swlpanel->ShowPreampAttn();
}

}  // namespace

void SetSecondRxVolume(int level) {
    if (g_tentec || g_rx320 || g_rx2type == rx2type::kSecondK2 || g_rx2type == rx2type::kRx350 ||
        g_rx2rx340 || g_rx340omni || g_kachina)
        return;
    // The byte runs against the tapered level: a taper result of 63 gives 0 and a result of 0
    // gives 63.
    const int v = 63 - VolumeTaper(level);
    // Both records end with CR: a level byte of 13 would end them early, so the next step up goes instead.
    if (g_rx2type == rx2type::kRx320 && !Rx331Receiver()) {
        // Only the RX-320 path skips a repeated byte; the 'L' record below is sent on every call.
        if (v == g_secondrxlastvolume) return;
        g_secondrxlastvolume = v;
        // The initialiser list keeps the zero in the second byte, which a string literal would
        // treat as its end.
        SendSecond(std::string{'A', 0, static_cast<char>(v == 13 ? 14 : v), '\r'});
        return;
    }
    const std::string cmd{'L', static_cast<char>(v == 13 ? 14 : v), '\r'};
    if (Rx331Receiver())
        Send(cmd);
    else
        SendSecond(cmd);
}

// Flips g_secondrxmuted and makes the audio follow. With the sidetone option on an RX-331 type
// receiver a relay does the muting: either the "!4" command, which then replaces the volume
// changes, or the DTR line, which is followed by them. The relay state is kept in g_rx331relay, so
// that InitializeRX320 can send the same position again.
void ToggleSecondRxMute() {
    if (g_rx2type == rx2type::kSecondK2 || g_k2 == model::kK3DualOrK4) return;
    const bool rx331 = Rx331Receiver();
    if (g_secondrxmuted) {
        g_secondrxmuted = 0;
        if (rx331 && g_rx331sidetone) {
            g_rx331relay = '+';
            if (!g_nouser4relay) {
                SendSecond("!4+\r");
                return;
            }
            SetDTR(1, SecondRxidCommDev);
        }
        SetSecondRxVolume(63);
        SetRadioVolumeVFOB(g_volumeb);
    } else {
        if (rx331 && g_rx331sidetone) {
            g_rx331relay = '-';
            if (!g_nouser4relay) {
                SendSecond("!4-\r");
                g_secondrxmuted = 1;
                return;
            }
            SetDTR(0, SecondRxidCommDev);
        }
        SetSecondRxVolume(0);
        SetRadioVolumeVFOB(0);
        g_secondrxmuted = 1;
    }
}

void SetSecondRxBfo() {
    int bfo = g_swlpanel ? g_swlpanel->Bfo() : g_bfo;
    // The record carries four digits of kHz: anything wider would lengthen it past its eight bytes.
    if (bfo > 9999 || bfo < -9999) {
        WriteTrace(strprintf("second receiver BFO %d held to the record's range", bfo));
        bfo = std::clamp(bfo, -9999, 9999);
    }
    g_bfo = bfo;
    // A bfo of 1500 gives "B+1.500" and CR, eight bytes; -250 gives "B-0.250". The sign is written
    // separately, so the number itself is formatted from the absolute value.
    const std::string cmd = strprintf("B%c%05.3f\r", bfo < 0 ? '-' : '+', std::abs(bfo) / 1000.0);
    SendSecond(cmd);
    if (g_swlpanel) {
        // The slider moves one step per 10 Hz around a centre of 200: 1500 is shown at 350 and
        // -250 at 175.
        g_swlpanel->ShowSliderPos(kBfoSlider, bfo / 10 + 200);
        g_swlpanel->ShowBfoValueLabel(bfo);
    }
}

void SwapRadioByCoverage() {
    const bool outside = IsHamBand(radio_freq) == 0;
    if (g_lppandirect || g_perseuspan) {
        // g_outofband makes each crossing of the band edge act once; further calls on the same
        // side change nothing.
        if (outside && !g_outofband) {
            g_outofband = 1;
            // MuteAudio is called only when g_muted differs from the wanted state, here and on the
            // way back.
            if (!g_muted) MuteAudio();
            SetAudioSource(4);
            if (g_omni7 == omni7::kSerial) SetRadioVolumeVFOB(g_volumeb);
        } else if (!outside && g_outofband) {
            g_outofband = 0;
            if (g_muted) MuteAudio();
            SetAudioSource(3);
            if (g_omni7 == omni7::kSerial) SetRadioVolumeVFOB(0);
        }
        return;
    }
    // A running sweep or scan holds off the swap to the second receiver, but the swap back below
    // does not look at it.
    const bool scanning = sweepactive || g_sweepsecond || g_memscan || g_fscanfreq > 0.01;
    if (outside && g_rsokapplied && !g_radioswapped && (g_k2 == model::kK2 || g_rx2rx340) &&
        rx2type::IsConfigured(g_rx2type) && !rx2type::IsSecondK2(g_rx2type) && !scanning && !g_dual) {
        WriteTrace("swap to the second receiver");
        const int rx340port = g_rx2rx340;
        g_savedqueue = g_omni7queue;
        g_omni7queue = 0;
        // Must come before the model globals change: the mute chooses its relay path by
        // g_rx2rx340, which is cleared further down.
        if (rx340port && !g_secondrxmuted) ToggleSecondRxMute();
        g_newjup = g_newjup2;
        g_newjup2 = 0;
        g_savedk2 = g_k2;
        g_savedrx2type = g_rx2type;
        g_savedrx2rx340 = rx340port;
        g_savedomni7 = g_omni7;
        // Set ahead of SetFilter and SetMode, because the router looks at this flag to send their
        // commands to the second port.
        g_radioswapped = 1;
        g_omni7 = omni7::kNone;
        g_k2 = model::kNone;
        g_rx320 = 0;
        if (!rx340port) {
            if (g_savedrx2type == rx2type::kRx320) g_rx320 = 1;
        } else {
            rx331dir = 1;
            g_rx340 = rx340::kRx340;
        }
        g_tentec = g_savedrx2type == rx2type::kRx350 ? 1 : 0;
        g_rx2type = rx2type::kNone;
        g_rx2rx340 = 0;
        g_rx340omni = 0;
        SetFilter(g_rxfilter);
        SetMode(g_mode, g_mode);
        if (rx340port) {
            SetRadioVolume(1);
        } else {
            g_volume = g_volumeb;
            // Two toggles leave the mute flag as it was found but run the volume code again for
            // the new roles, after g_volume has taken VFO B's value.
            ToggleSecondRxMute();
            ToggleSecondRxMute();
        }
        g_txopshidden = 0;
        if (g_transops && g_transops->GetSafeHwnd() && g_transops->IsWindowVisible()) {
            g_transops->ShowWindow(SW_HIDE);
            g_txopshidden = 1;
        }
        if (rx340port) RefreshPreamp();
        return;
    }
    // Returning needs only one reason: VFO A is back inside a band, or g_rsokapplied has been
    // switched off.
    if (g_radioswapped && (!outside || !g_rsokapplied)) {
        WriteTrace("swap back to the main radio");
        g_rx2rx340 = g_savedrx2rx340;
        g_rx340omni = g_savedrx2rx340;
        g_k2 = g_savedk2;
        g_rx2type = g_savedrx2type;
        g_newjup2 = g_newjup;
        g_newjup = 0;
        // The main radio starts again as one that has answered, with its silence counters at zero.
        g_radioanswered = 1;
        g_radiosilence = 0;
        g_wakesilence = 0;
        g_jupstart = 0;
        // Cleared before SetFilter and SetMode below, so that their commands reach the main radio
        // again.
        g_radioswapped = 0;
        g_tentec = tentec::kDefault;
        g_rx320 = 0;
        rx331dir = 0;
        g_rx340 = rx340::kRx331;
        g_omni7 = g_savedomni7;
        g_omni7queue = g_savedqueue;
        if (g_omni7) ResetVerifiedQueue();
        // Forcing the flag to 0 makes the toggle take its muting branch, whatever the state was
        // during the swap.
        g_secondrxmuted = 0;
        ToggleSecondRxMute();
        // Making the two queue positions equal drops what was still waiting, before the filter and
        // mode are queued for the main radio.
        putqueue = getqueue;
        SetFilter(g_rxfilter);
        SetMode(g_mode, g_mode);
        if (g_rx2rx340) SetRadioVolume(g_volume);
        if (g_mainwin) g_mainwin->PollRadio();
        if (g_txopshidden && g_transops && g_transops->GetSafeHwnd()) g_transops->ShowWindow(SW_SHOW);
        g_txopshidden = 0;
        if (g_rx2rx340) RefreshPreamp();
    }
}

void OnBiteTest() {
    if (g_xk2000) {
        // The EK890 has no built-in test to start.
        static const char* const kQueries[4] = {"", "C?", "BIs", "BI?"};
        // The level is the index: 1 sends "C?", 2 "BIs" and 3 "BI?". The range test keeps the
        // index inside the table, and entry 0 is never sent.
        if (g_xk2000 == xk2000::kXk2000 && g_bitelevel >= 1 && g_bitelevel <= 3) Send(kQueries[g_bitelevel]);
        return;
    }
    if (g_mainwin) {
        // A repeated request starts the one second wait again, so quick changes of level end in a
        // single query for the last one.
        g_mainwin->KillTimer(TIMER_BITE_QUERY);
        g_mainwin->SetTimer(TIMER_BITE_QUERY, 1000);
    }
    g_bitepending = 1;
}

void SendBiteQuery() {
    g_bitepending = 0;
    if (g_bitelevel < 1 || g_bitelevel > 3) return;
    if (g_rx340 == rx340::kRx400)
        SendSecond(std::string("*B") + static_cast<char>('0' + g_bitelevel) + "\r");
    else
        SendSecond(std::string("S") + static_cast<char>('2' + g_bitelevel) + "\r");
}

void WakeUpRadioRX320() {
    WriteTrace("WakeUpRadioRX320");
    if (g_rx340 == rx340::kRx400) {
        SendSecond("?I4\r");
        UiPause(300);
        SendSecond("*A3U\r");
    }
    if (g_rx2type == rx2type::kRx350)
        SendSecond("XX\r");
    else
        InitializeRX320();
}

void InitializeRX320() {
    // These markers replace the values last sent, so that the next tuning counts as a change and
    // is sent in full.
    g_lastsentfreq = 40.0;
    g_rx340lastfreq = 40.0;
    g_rx340lastbfo = kNoBfoSent;
    g_rx340lastpbt = kNoPbtSent;
    WriteTrace("InitializeRX320\n");
    if (g_pccw || g_rx340only) SetSecondRxBfo();
    auto restartMeter = [] {
        if (g_mainwin) {
            g_mainwin->KillTimer(TIMER_METER);
            g_mainwin->SetTimer(TIMER_METER, static_cast<UINT>(g_metercycle));
        }
    };
    if (g_rx340 == rx340::kRx400) {
        WriteTrace("rfgain 2");
        SetRfGain(g_swlpanel ? g_swlpanel->RfGain() : 0);
        SetAgcMode(g_agcmode);
        SetFilter(g_rxfilter);
        SetSquelch(g_swlpanel ? g_swlpanel->SqlLevel() : 0);
        restartMeter();
    } else if (Rx331Receiver()) {
        if (SerialIsOpen(SecondRxidCommDev)) {
            // Only the last digit of the address goes out: 12 is sent as "$2".
            SendSecond(strprintf("$%d\r", g_rx340address % 10));
            SendSecond("U5\r");
            SendSecond("U1\r");
            if (g_rx340 == rx340::kRx340 || g_rx2rx340) SendSecond("*R1\r");
            SendSecond("H000\r");
            // Restores the remembered relay position by the same choice as in ToggleSecondRxMute:
            // the "!4" command, or DTR together with the volumes.
            if (!g_nouser4relay) {
                SendSecond(std::string("!4") + g_rx331relay + "\r");
            } else if (g_rx331relay == '-') {
                SetDTR(0, SecondRxidCommDev);
                SetSecondRxVolume(0);
                SetRadioVolumeVFOB(0);
            } else {
                SetDTR(1, SecondRxidCommDev);
                SetSecondRxVolume(63);
                if (!g_rx340omni) SetRadioVolumeVFOB(g_volumeb);
            }
            if (!g_rx340omni) {
                // With the override in SAM, "J" takes the place of the mode, AGC and filter
                // commands.
                if (g_mode == MODE_SAM && g_samoverride) {
                    SendSecond("J\r");
                } else {
                    SetMode(g_mode, g_mode);
                    SetAgcMode(g_agcmode);
                    SetFilter(g_rxfilter);
                }
                SetRadioVolume(1);
                SetRfGain(g_swlpanel ? g_swlpanel->RfGain() : 0);
                restartMeter();
            }
        }
    } else if (g_rx2type == rx2type::kSecondK2) {
        for (const char* c : {"K22;", "FR;", "AN;", "AI1;", "AI2;"}) SendSecond(c);
    } else if (rx2type::IsConfigured(g_rx2type) && !rx2type::IsSecondK2(g_rx2type)) {
        // VFO B's volume is held at 0 while mode and filter are set; the g_dual test below then
        // decides the final volumes and sets g_secondrxmuted to match.
        SetRadioVolumeVFOB(0);
        SetModeVFOB(g_modeb, g_modeb);
        SetFilterVFOB(g_rxfilterb);
        SetSecondRxVolume(63);
        SetAgcModeVFOB(g_agcmodeb);
        if (!g_dual) {
            SetSecondRxVolume(0);
            SetRadioVolumeVFOB(0);
            g_secondrxmuted = 1;
        } else {
            SetSecondRxVolume(63);
            SetRadioVolumeVFOB(g_volumeb);
            g_secondrxmuted = 0;
            SetVFOB();
        }
        if (g_rx2type == rx2type::kSecondTalvane) {
            for (const char* c : {"#0\r", "#2\r", "B0\r"}) SendSecond(c);
            const char zero = 0;
            // Builds a head, a zero data byte and CR; "P" becomes the three bytes 50 00 0D. The
            // zero is added as a char, since inside a literal it would end the text.
            auto rec = [&](const std::string& head) { SendSecond(head + zero + "\r"); };
            rec("P");
            SendSecond(std::string{'C', 0x0E, '\r'});
            rec("J");
            rec("O1");
            SendSecond("U0\r");
            for (const char* h : {"UG", "UH", "UA", "H", "S", "UQ", "UT"}) rec(h);
            SendSecond("#5\r");
            SetVFOB();
            SendSecond("#8\r");
            SendSecond("#6\r");
            SetRfGainVFOB(g_swlpanel ? g_swlpanel->RfGainB() : 0);
            restartMeter();
        } else if (g_rx2type == rx2type::kRx350) {
            SendSecond("J0\r");
            SendSecond(std::string{'S', 0, '\r'});
            SetVFOB();
            restartMeter();
        }
    }
    if (g_rsok && g_swlpanel) g_swlpanel->ShowRsOkOn();
    g_rx2initialised = 1;
}
