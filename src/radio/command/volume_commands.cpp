// Audio and gain levels of the panel to the radio: AF volume, line level, mute, RF gain and the CW sidetone.
#include "radio/command/volume_commands.h"

#include <algorithm>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/settings_view.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns the panel's volume (0..63), RF attenuation step (0..127) and sidetone level (0..255) into
// the command of the configured radio. Each setter clamps its input and then tests the models in a
// fixed order, so moving a test can send a radio another family's command. Mute is built on the
// volume: MuteAudio sends level 0, and SetRadioVolume calls MuteAudio to lift a mute, with g_muted
// deciding the direction. On the ';' radios a ReceiverLevel record can replace the computed number
// by the one the radio reported.
std::string g_rfgaintext;

namespace {

// Audio taper: the panel's 64 linear steps as the ear hears them.
constexpr int kTaper[64] = {0,  0,  10, 16, 21, 24, 27, 30, 31, 35, 37, 38, 39, 40, 41, 42,
                            43, 44, 44, 45, 46, 47, 47, 48, 49, 49, 50, 50, 51, 51, 52, 52,
                            53, 53, 54, 54, 54, 55, 55, 56, 56, 56, 57, 57, 57, 58, 58, 58,
                            59, 59, 59, 60, 60, 60, 60, 61, 61, 61, 62, 62, 62, 62, 63, 63};
// The Talvane's own volume curve: the taper up to step 48, then steeper to its full 127.
constexpr int kTalvaneTail[15] = {61, 63, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 127};

// The clamp keeps the index inside the 64 entries. Steps 0 and 1 both give 0, step 10 gives 37.
int Taper(int level) { return kTaper[std::clamp(level, 0, 63)]; }
// Step 48 is the last from the common taper (59); step 49 takes tail entry 0 (61) and step 63
// takes entry 14 (127).
int Talvane(int level) {
    level = std::clamp(level, 0, 63);
    return level < 49 ? kTaper[level] : kTalvaneTail[level - 49];
}
// Ten-Tec record bytes: 13 ends a record, so the next step up goes instead.
char NoCr(int v) { return static_cast<char>(v == 13 ? 14 : v); }

// The settings window's sidetone slider (the Omni VII's stands 5 above the level) and its value label.
void ShowSidetoneSetting(int level, int shown) {
    ShowSettingsSlider({"S.T.\r\nVol", "SIDETONE VOLUME"}, 2368, g_omni7 ? level + 5 : level,
                       strprintf("%d", shown));
}

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }
// The byte count goes along because records such as 'V', 0, v, CR hold a zero that would end a C
// string.
void SendBytes(std::initializer_list<char> b) { SendToRadio(b.begin(), static_cast<int>(b.size())); }
void SendSecond(const std::string& s) { SendToSecondRx(s.data(), static_cast<int>(s.size())); }

// An RX-330/331/340/400 is the main receiver, whether alone or beside a transmitter.
bool Rx331Family() { return rx331dir != 0; }
// True for the radios that get no volume, mute or RF gain command: the Argonaut V and the ';'
// models that fail IsTs570DOrLater.
bool MutedRange() {
    return g_tentec == tentec::kArgonautV || (model::IsSemicolon(g_k2) && !model::IsTs570DOrLater(g_k2));
}
bool IsData(char m) { return m == MODE_RTTY || m == MODE_RTTYR || m == MODE_RTTY2 || m == MODE_RTTY2R; }

}  // namespace

// Radios outside the ';' group are served first and return, so the held mark, the hold timer and
// the tuning lock at the end apply to ';' radios alone.
void SetRadioVolume(int level) {
    WriteTrace("SetRadioVolume");
    level = std::clamp(level, 0, 63);
    // During a sweep a muted radio stays muted, unless the main receiver is of the RX-331 family.
    if ((sweepactive && g_muted && !Rx331Family()) || MutedRange()) return;
    // MuteAudio clears g_muted and calls back here with g_volume, so the nesting stops after one
    // round. This call then goes on and sends its own level over that one.
    if (g_muted) MuteAudio();
    // A Flex 6000 takes the slice's audio level through its own API; the "AG" below never reaches it.
    if (IsPowerSdrGroup() && (g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000))
        SetF6000AudioVolume(0, level * 100 / 63);
    // The line-level command takes the level, and the ordinary volume command further down then
    // carries 0.
    if (g_uselineforspeaker && g_tentec != tentec::kJupiterOrOmniFrontPanel) {
        SendTenTecVolume(level);
        level = 0;
    }
    if (g_jupstart && g_uselineforspeaker) level = 0;

    if (g_xk2000) {
        // Three ranges only: 43 and up sends '0', 22 to 42 sends '1', below that '2'. Level 30
        // gives "CFGL1".
        if (g_xk2000 != xk2000::kEk890)
            Send(strprintf("CFGL%c", level >= 43 ? '0' : level >= 22 ? '1' : '2'));
        return;
    }
    if (g_kachina) {
        SendBytes({'V', static_cast<char>(level * 4)});
        return;
    }
    if (g_k2 == model::kNone) {
        // These receivers get no step at all: every level above 0 sends the same unmute and level
        // 0 the mute.
        if (Rx331Family()) {
            if (g_rx340 == rx340::kRx400) {
                SendSecond(level ? "*A3U\r" : "*A3M\r");
            } else if (g_rx330 && !g_rx340 && !g_rx330b) {
                // The older RX-330 has no mute command: its DTR line mutes it.
                if (SecondRxidCommDev != INVALID_HANDLE_VALUE) SetDTR(level == 0, SecondRxidCommDev);
            } else {
                SendSecond(level ? "EB\r" : "EM\r");
            }
        } else if (g_rx320) {
            // Sent as attenuation: level 63 gives 0 and level 0 gives 63. Level 26 tapers to 50,
            // which leaves 13 and so goes as 14.
            SendBytes({'V', 0, NoCr(63 - Taper(level)), '\r'});
        } else if (g_tentec || g_omni7) {
            int v = level * 2;
            // A square curve in place of the straight doubling: level 32 gives 32 instead of 64,
            // level 63 gives 125.
            if (g_tentec == tentec::kRx350) {
                const double r = 2.0 * level / 127.0;
                v = static_cast<int>(r * r * 127.0);
            }
            SendBytes({'U', NoCr(std::clamp(v, 0, 127)), '\r'});
        } else {
            // The curve's top of 127 doubles to 254, which still fits the byte.
            SendBytes({'V', NoCr(Talvane(level) * 2 > 255 ? 255 : Talvane(level) * 2), '\r'});
        }
        return;
    }
    if (!model::IsTs570DOrLater(g_k2)) return;
    ReceiverLevel& rec = VolumeLevel(Rx::kMain);
    // From here the program owns a level for this receiver, so Held() is true even if the radio
    // never reported one.
    rec.held = 1;
    if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode) && g_hermes) {
        // Static, so the master level goes ahead of the first volume only once in the program's
        // run.
        static int mastersent = 0;
        const std::string master = strprintf("AG0%03d;", std::clamp(g_hermesmastervolume, 0, 999));
        if (!mastersent) {
            Send(master);
            mastersent = 1;
        }
        if (level > 0) {
            Send(strprintf("ZZLA%03d;", level * 2));
            // The AG that follows a level above 0 undoes the "AG0000;" sent for level 0. In data
            // modes or with g_digital it stays at 0.
            Send(g_digital || IsData(g_mode) ? std::string("AG0000;") : master);
        } else {
            Send("AG0000;");
        }
    } else if ((model::IsTs570DOrLater(g_k2) && !model::IsTs480GroupOrLater(g_k2)) || g_k2 == model::kK3 ||
               g_k2 == model::kK3DualOrK4 || g_kenwood70 == kenwood70::kTs890S) {
        // These models take AG without a receiver digit. If the radio reported 150 and that was
        // stored as step 37, sending step 37 repeats 150 and not the computed 148.
        Send(strprintf("AG%03d;", rec.Number(level, g_kx ? level * 60 / 63 : level * 4)));
    } else {
        // The 0 after AG addresses the main receiver; SetRadioVolumeVFOB sends "AG1" for the
        // other.
        Send(strprintf("AG0%03d;", rec.Number(level, level * 4)));
    }
    g_volumehold = 1;
    WriteTrace("timervol 2 and tuning");
    if (g_mainwin) g_mainwin->SetTimer(TIMER_VOLUME_HOLD, 2000);
    SetTuningLock(800);
}

// Gives SetRadioVolumeVFOB the same table for an RX-320 used as second receiver.
int VolumeTaper(int level) { return Taper(level); }

// The line level goes as attenuation, 0 at level 63 and 63 at level 0. Radios named in the first
// test get nothing.
void SendTenTecVolume(int level) {
    if (g_k2 || g_tentec || g_omni7 || g_xk2000 || g_kachina || Rx331Family()) return;
    const int v = Taper(level);
    if (g_rx320)
        SendBytes({'A', 0, NoCr(63 - v), '\r'});
    else
        SendBytes({'L', NoCr(63 - v), '\r'});
}

// A toggle: g_muted alone decides whether this call mutes or unmutes.
void MuteAudio() {
    WriteTrace(strprintf("MuteAudio status %d", g_muted));
    if (MutedRange()) return;
    if (g_muted) {
        // Must be cleared before SetRadioVolume, which would otherwise find the mute still on and
        // call back here.
        g_muted = 0;
        SetRadioVolume(g_volume);
        if (IsPowerSdrGroup() && g_poweronoff && !g_testmode) Send("ZZPS1;");
        // With the line output feeding the speaker, SetRadioVolume has already sent the line
        // level, so it isn't sent twice.
        if (!g_uselineforspeaker || g_tentec == tentec::kJupiterOrOmniFrontPanel) SendTenTecVolume(g_volume);
        if (g_swlpanel) g_swlpanel->ShowButtonState(ID_MUTE, 0);
    } else {
        // Unmuting inside SetRadioVolume is not wanted here: the flag goes on after the level is at zero.
        SetRadioVolume(0);
        if (!Rx331Family() && !g_mutespeakeronly) SendTenTecVolume(0);
        if (g_swlpanel) g_swlpanel->ShowButtonState(ID_MUTE, 1);
        g_muted = 1;
        if (IsPowerSdrGroup() && g_poweronoff) Send("ZZPS0;");
    }
}

namespace {
// Indexed by Rx, 0 for the main and 1 for the sub receiver. The accessors return references, so
// setters and reports work on the same record.
ReceiverLevel g_rfgainlevel[2];
ReceiverLevel g_volumelevel[2];
}  // namespace

// Only the ';' radios are taken at start; the others always get the program's levels.
bool ReceiverLevel::Held() const { return held || !g_flexstart || !model::IsSemicolon(g_k2); }

ReceiverLevel& RfGainLevel(Rx rx) { return g_rfgainlevel[static_cast<int>(rx)]; }
ReceiverLevel& VolumeLevel(Rx rx) { return g_volumelevel[static_cast<int>(rx)]; }

void SetRfGain(int step) {
    step = std::clamp(step, 0, 127);
    ReceiverLevel& rec = RfGainLevel(Rx::kMain);
    rec.held = 1;
    // Stored before the returns below, so the step is kept even for a radio that gets no command.
    g_rfgain = step;
    if (g_rx320 || MutedRange()) return;
    // The step counts attenuation; g is the gain, 127 at step 0.
    const int g = 127 - step;
    if (g_xk2000 != xk2000::kEk890) {
        int shown = g_pccw    ? std::min(g * 120 / 127, 120)
                    : g_ft891 ? std::min(g * 30 / 127, 30)
                              : g * 100 / 127;
        g_rfgaintext = strprintf("%d", shown);
    }
    // Flex 6000 and SunSDR take the gain as their slice's AGC threshold.
    if (IsPowerSdrGroup() && (g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000))
        SetF6000RFGain(0, g * 100 / 127);
    if (g_xk2000 == xk2000::kEk890) {
        // Step 64 leaves a gain of 63, which is 49 percent: "R3" goes out and the panel shows 'F'.
        const int pct = g * 100 / 127;
        Send(pct >= 67 ? "R0" : pct < 34 ? "R5" : "R3");
        g_rfgaintext.assign(1, pct >= 67 ? 'S' : pct < 34 ? 'M' : 'F');
    } else if (g_xk2000) {
        // Steps up to 4 count as full gain and send "R0"; 126 is the highest number sent.
        const int s = std::min(step, 126);
        Send(s > 4 ? strprintf("R1,%03d", s) : std::string("R0"));
    } else if (g_kachina) {
        SendBytes({'g', static_cast<char>(g * 100 / 127 * 255 / 100)});
    } else if (IsPowerSdrGroup()) {
        // Maps the gain to -20..120, rounded by the added 50. Full gain gives "0120" and then
        // "+120"; zero gain gives "-020", which keeps its minus.
        std::string v = strprintf("%04d", (g * 14000 / 127 + 50) / 100 - 20);
        if (v[0] == '0') v[0] = '+';
        Send(strprintf("ZZAR%s;", v.c_str()));
    } else if (g_yaesu) {
        // The FT-450's one knob serves RF gain or squelch; the squelch builder turns it back.
        if (g_yaesu == yaesu::kFt450 && !g_ft450_rfsql) {
            Send("EX0581;");
            g_ft450_rfsql = 1;
        }
        // The record is matched on the attenuation step, because that is what it stores, while the
        // computed number comes from the gain.
        Send(strprintf("RG0%03d;", rec.Number(step, g_ft891 ? g * 30 / 127 : g * 255 / 127)));
        SetTuningLock(800);
        WriteTrace("rfgain tuning");
    } else if (g_kenwood70 == kenwood70::kTs990S) {
        Send(strprintf("RG0%03d;", rec.Number(step, g * 255 / 127)));
    } else if (g_k4) {
        // The minus is fixed text and the number is attenuation: step 0 sends "RG-00;", step 127
        // "RG-60;".
        Send(strprintf("RG-%02d;", rec.Number(step, 60 - g * 60 / 127)));
    } else if (g_kx) {
        // The range is 190 at no gain to 250 at full gain.
        Send(strprintf("RG%03d;", rec.Number(step, g * 60 / 127 + 190)));
    } else if (g_k2) {
        Send(strprintf("RG%03d;", rec.Number(step, g * 255 / 127)));
    } else if (Rx331Family()) {
        if (g_rx340 == rx340::kRx400)
            SendSecond(strprintf("*C1%03d0\r", step * 120 / 127));
        else
            SendSecond(strprintf("A%03d\r", step));
    } else if (g_tentec || g_omni7) {
        int v = (g_tentec == tentec::kJupiterOrOmniFrontPanel && g_jupstart) ? 127 : g;
        if (g_omni7) {
            // Squares the attenuation, so the first steps take off little: gain 63 becomes 95. The
            // text is then rebuilt from that value and shows 74.
            const double r = (127.0 - v) / 127.0;
            v = 127 - static_cast<int>(r * r * 127.0);
            g_rfgaintext = strprintf("%d", v * 100 / 127);
        }
        SendBytes({'I', NoCr(v), '\r'});
    } else {
        // This record carries the attenuation step itself, not the gain.
        SendBytes({'A', NoCr(step), '\r'});
    }
    if (g_swlpanel)
        if (CStatic* label = g_swlpanel->RfGainLabel()) label->SetWindowText(g_rfgaintext);
}

void SetSidetoneLevel(int level) {
    level = std::clamp(level, 0, 255);
    // These radios return before the settings window is touched, so its slider doesn't move
    // either.
    if (g_xk2000 || g_yaesu || g_tentec || g_rx320 || g_expert ||
        (model::IsSemicolon(g_k2) && !model::IsTs570DOrLater(g_k2)))
        return;
    if (model::IsTs570DOrLater(g_k2) && !IsK3Group()) {
        if (g_k2 == model::kTs870S) return;
        const bool flex = IsPowerSdrGroup() &&
                          (g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000) &&
                          !g_sunsdr;
        if (flex) {
            SetF6000CWST(level * 100 / 255);
        } else if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) {
            Send(strprintf("EX00102 %03d;", level * 20 / 255));
        } else if (g_k2 == model::kTs570D || g_k2 == model::kTs570S) {
            Send(strprintf("EX021%04d;", level * 9 / 255));
        } else {
            // The menu takes one digit: the 20-step scale stops at 9.
            const int digit = g_earlyts590 ? level * 9 / 255 : std::min(level * 20 / 255, 9);
            const char* menu =
                g_kenwood70 == kenwood70::kTs590S ? (g_earlyts590 ? "EX004" : "EX006") : "EX013";
            // Level 100 gives digit 7, so a TS-590S that isn't an early one gets "EX00600007;".
            Send(strprintf("%s0000%d;", menu, digit));
        }
        ShowSidetoneSetting(level, flex ? level * 100 / 255 : level);
        return;
    }
    // The Omni VII and the Kachina take the level as it is. The others get it lowered by 11, so
    // levels 0 to 11 all send 0.
    if (g_k2 == model::kNone) {
        if (g_omni7)
            SendBytes({'C', '1', 'Q', NoCr(level), '\r'});
        else if (g_kachina)
            SendBytes({'s', static_cast<char>(level)});
        else
            SendBytes({'J', NoCr(std::max(level - 11, 0)), '\r'});
    } else if ((g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) &&
               (g_mode == MODE_CW || g_mode == MODE_CWR)) {
        // Level 200 goes as 60 to a K4 and as 50 to a K3. Outside CW nothing is sent, but the
        // slider is still updated.
        Send(g_k4 ? strprintf("ML0%03d;", std::min(level, 60))
                  : strprintf("ML%03d;", std::min(level / 4, 60)));
        SetTuningLock(500);
    }
    // Shows the stored g_sidetone, not the argument, and nothing here stores the argument.
    ShowSidetoneSetting(g_sidetone, g_sidetone);
}
