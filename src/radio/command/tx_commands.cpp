// Transmit-side settings to the radio in the form of its family: VOX, break-in, CW pitch, keyer mode,
// microphone gain and source, transmit hang, speech processor, transmit enable and the Ten-Tec flag records.
#include "radio/command/tx_commands.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "net/flex.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/control_fill.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

// Turns the program's transmit settings into the command strings of the connected radio family.
// Each setter tests the family flags in a set order, scales the value to that family's range and
// hands the bytes to one of the small send wrappers; a radio with no form for the setting falls
// through and gets nothing. The tune carrier is a sequence across several functions: SetTxTune
// saves modes and power and keys the radio, and at the end RestoreAfterTune puts them back, on
// some radios only after a timed pause. SendKFlags remembers what it last sent, so its order of
// tests and updates matters.
int g_cwvoxreported = 0;
int g_voicevoxreported = 0;
int g_txenablestate = 1;
std::string g_speechlabel;
std::string g_notchtext;

namespace {

// Ten-Tec record bytes: 13 ends a record, so the Talvane gets the next step up instead.
char NoCr(int v) { return static_cast<char>(v == 13 ? 14 : v); }
// Keeps the low eight bits, so a level such as 255 reaches the wire as the byte 0xFF whether or
// not char is signed.
char Byte(int v) { return static_cast<char>(v & 0xFF); }

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }
// The length comes from the list and not from a terminator, so a zero data byte, as in {'X', 0},
// is sent like the others.
void SendBytes(std::initializer_list<char> b) { SendToRadio(b.begin(), static_cast<int>(b.size())); }
void SendSecond(const std::string& s) { SendToSecondRx(s.data(), static_cast<int>(s.size())); }

// The radios no transmit setting is sent to: the EK890, the RX-320 and the Ten-Tec receive-side kinds.
bool NoTransmit() { return g_xk2000 == xk2000::kEk890 || g_rx320 || g_tentec != tentec::kDefault; }
// Semicolon radios below the TS-570D; most setters here turn them away before any family form is
// tried.
bool KenwoodOld() { return model::IsSemicolon(g_k2) && !model::IsTs570DOrLater(g_k2); }
bool Ts990() { return IsTs480Group() && g_kenwood70 == kenwood70::kTs990S; }
bool Ts890() { return IsTs480Group() && g_kenwood70 == kenwood70::kTs890S; }
bool Ts990or890() { return Ts990() || Ts890(); }
bool PowerSdr() { return IsPowerSdrGroup(); }
bool Flex6000() { return IsSliceRadio(); }
// A K4 can pass this test too, so SetVoxState asks for g_k4 first and SendSpeechState asks for it
// inside the branch.
bool K3Class() { return g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4; }
bool CwMode() { return g_mode == MODE_CW || g_mode == MODE_CWR; }
// The Talvane: the Ten-Tec transceiver without a kind of its own.
bool Talvane() {
    // The test works by exclusion: a further radio kind without a g_k2 code must be added here, or
    // it will be sent the Talvane's records. g_newjup is not excluded, which is why SendKFlags
    // tests it separately.
    return g_k2 == model::kNone && !g_omni7 && !g_kachina && !g_xk2000 && !g_tentec && !g_rx320 &&
           !g_rx340only;
}
bool Rx331Family() { return g_rx340only || g_rx2rx340 || g_rx340omni; }
// The label the speech caption goes on.
constexpr int kSpeechLabel = 247;
bool PanelVox() { return g_swlpanel && g_swlpanel->Vox() != 0; }
// A Kenwood menu value is one unsigned field: a pitch below the menu's base is its lowest step.
int Step(int value) { return std::max(value, 0); }

}  // namespace

// Sends the VOX switch in the family's form and records it in g_voxstate. The radios turned away
// by the Ten-Tec and RX-320 test return before that, so the recorded state keeps its former value
// for them.
void SetVoxState(int on) {
    if (g_xk2000) {
        if (g_xk2000 != xk2000::kEk890) Send(on ? "VO1" : "VO0");
        g_voxstate = on;
        return;
    }
    if (g_rx320 || g_tentec) return;
    if (g_k2 == model::kK2) {
        Send("SW24;");
        if (g_operatorclient) Send("DS;");
    } else if (g_kachina) {
        // The Kachina has no separate switch here: a gain turns VOX on and gain 0 turns it off.
        // SetVoxGain sends to it only while the panel's VOX reads on, so the panel must be set
        // before this call.
        if (on)
            SetVoxGain(g_voxgain);
        else
            SendBytes({'X', 0});
    } else if (model::IsSemicolonButK2(g_k2) && !IsK3Group()) {
        // The slice radios are asked for before the PowerSDR group, because the group test alone
        // does not keep them out; SetTxTune excludes them from it explicitly.
        if (Flex6000())
            SetF6000VOX(on);
        else if (PowerSdr())
            Send(on ? "ZZVE1;" : "ZZVE0;");
        else
            Send(on ? "VX1;" : "VX0;");
    } else if (g_k2 == model::kNone) {
        if (g_omni7)
            SendBytes({'C', '2', 'M', static_cast<char>(on ? 1 : 0), '\r'});
        else if (Talvane())
            Send(on ? "U1\r" : "U0\r");
    } else if (g_k4) {
        Send(strprintf("VX%c%d;", CwMode() ? 'C' : 'V', on ? 1 : 0));
    } else if (K3Class()) {
        // The K3's VOX is a switch: it is tapped only when the radio's reported state differs.
        const int reported = CwMode() ? g_cwvoxreported : g_voicevoxreported;
        // Any nonzero request counts as 1 for the comparison. The reported flags are not changed
        // here, they wait for the radio's own report.
        if ((on ? 1 : 0) != reported) {
            if (g_kx == kx::kK3)
                Send("SWH09;");
            else if (g_kx == kx::kKx3)
                Send("SWH29;");
        }
    }
    g_voxstate = on;
}

void SetVoxGain(int g) {
    if (KenwoodOld() || NoTransmit()) return;
    if (g_xk2000) {
        // The step is sent as one character counted up from '0', even beyond '9': a gain of 32
        // gives step 7 and '7', a gain of 64 gives step 14 and '>'.
        Send(strprintf("CFGX%c", '0' + g * 7 / 32));
    } else if (g_kachina) {
        // With the panel's VOX off nothing is sent, since on the Kachina a gain would switch VOX
        // on.
        if (PanelVox()) SendBytes({'X', Byte(g)});
    } else if (g_k2 == model::kNone) {
        // The Omni VII's level lies four below the program's and never under 1: a gain of 10 goes
        // out as 6, and gains 0 to 5 all go out as 1.
        if (g_omni7)
            SendBytes({'C', '2', 'C', Byte(std::max(g - 4, 1)), '\r'});
        else if (Talvane())
            SendBytes({'U', 'G', NoCr(g), '\r'});
    } else if (PowerSdr()) {
        if (g_75init) Send(strprintf("ZZVG%04d;", g));
    } else if (!model::IsTs480GroupOrLater(g_k2)) {
        Send(strprintf("EX016%04d;", g * 9 / 32));
    } else if (Ts990or890()) {
        Send(strprintf("VG00%03d;", g));
    } else {
        // Yaesu radios take the program's value as it is; the others take 9/32 of it, so 64
        // becomes "VG018;".
        Send(strprintf("VG%03d;", g_yaesu ? g : g * 9 / 32));
    }
}

void SetVoxDelay(int d) {
    if (NoTransmit() || g_rx340only || KenwoodOld()) return;
    if (g_xk2000) {
        Send(strprintf("CFGO%c", '0' + d * 7 / 32));
    } else if (g_kachina) {
        SendBytes({'y', Byte(d)});
    } else if (g_k2 == model::kNone) {
        if (g_omni7)
            SendBytes({'C', '2', 'E', Byte(std::max(d - 4, 1)), '\r'});
        else if (Talvane())
            SendBytes({'U', 'H', NoCr(d), '\r'});
    } else if (Ts990or890()) {
        Send(strprintf("VD0%03d;", std::min(d, 20)));
    } else if (Flex6000()) {
        SetF6000VoxDelay(d);
    } else {
        // For a Yaesu the settings 0 to 2 all become one step, "VD0100;". The send below
        // multiplies by 100 and stops at 30 steps, so 45 goes out as "VD3000;".
        if (g_yaesu && d < 3) d = 1;
        Send(strprintf("VD%04d;", std::min(d, 30) * 100));
    }
}

void SetAntiVox(int a) {
    // These two Kenwoods have to be served first, because the next test turns the semicolon radios
    // away.
    if (Ts990or890()) {
        Send(strprintf("VG10%03d;", a));
        return;
    }
    if (IsSemicolonRadio() || NoTransmit()) return;
    if (g_omni7)
        SendBytes({'C', '2', 'D', Byte(std::max(a - 4, 1)), '\r'});
    else if (g_kachina)
        SendBytes({'Y', Byte(a)});
    else if (Talvane())
        SendBytes({'U', 'A', NoCr(a), '\r'});
}

// Sends the break-in delay. The semicolon radios get four times the setting in their "SD" command,
// the Kachina gets only a choice of two, and the other Ten-Tec forms carry the setting as one
// byte.
void SetBreakInDelay(int d) {
    if (g_xk2000 || KenwoodOld() || NoTransmit()) return;
    if (model::IsTs570DOrLater(g_k2)) {
        if (g_yaesu) {
            const bool ft9000 = (g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp) && !g_ftdx101;
            // Short settings are not scaled: below 8 the FT-9000 kinds get 0 and the other Yaesus
            // get 8, which goes out as "SD0032;".
            if (d < 8) d = ft9000 ? 0 : 8;
        } else {
            // The cap of 250 keeps the product at 1000; Yaesu settings are not capped here.
            d = std::min(d, 250);
        }
        Send(strprintf("SD%04d;", std::max(d, 0) * 4));
    } else if (g_k2 == model::kNone) {
        if (g_omni7)
            SendBytes({'C', '1', 'M', Byte(d), '\r'});
        else if (g_kachina)
            SendBytes({'q', static_cast<char>(d > 30 ? 1 : 0)});
        else if (Talvane())
            SendBytes({'U', 'Q', NoCr(d), '\r'});
    }
}

// Converts g_bfo into each radio's own pitch step. Bases and step widths differ by model, so the
// model tests must come before the wider group tests that would also catch them.
void SetCwPitch() {
    if (g_expert) return;
    const int p = g_bfo;
    if (PowerSdr()) {
        Send(strprintf("ZZCL%04d;", p));
    } else if (g_yaesu) {
        int v;
        // The FT-450 has five pitches with codes two apart; each range is centred on its pitch, so
        // 600 lies between 550 and 650 and gives "KP06;".
        if (g_yaesu == yaesu::kFt450)
            v = p < 450 ? 2 : p < 550 ? 4 : p < 650 ? 6 : p < 750 ? 8 : 10;
        else if (yaesu::IsFt950GroupOrLater(g_yaesu) && !yaesu::IsFt5000OrLater(g_yaesu))
            v = Step((p - 300) / 50);
        else if (g_yaesu == yaesu::kFt5000 || g_ftdx101)
            v = Step((p - 300) / 10);
        else
            return;
        if (v > 8999) return;
        Send(strprintf("KP%02d;", v));
    } else if (g_k2 == model::kTs570D || g_k2 == model::kTs570S) {
        Send(strprintf("EX020%04d;", Step((p - 400) / 50)));
    } else if (g_k2 == model::kTs870S) {
        Send(strprintf("EX024%04d;", Step((p - 400) / 50)));
    } else if (g_k2 == model::kTs2000 && !g_sdrconsole) {
        Send(strprintf("EX0310000%02d;", Step((p - 400) / 50)));
    } else if ((IsTs480Group() || IsYaesuGroup()) && !Ts990or890()) {
        // The TS-590S menu starts at 300 and the others at 400, so a pitch of 600 is step 6 on the
        // first and step 4 on the rest.
        const int v = g_kenwood70 == kenwood70::kTs590S ? (p - 300) / 50 : (p - 400) / 50;
        Send(strprintf("%s0000%02d;", g_earlyts590 ? "EX034" : "EX040", Step(v)));
    } else if (Ts990or890()) {
        // Both count from 300, but the TS-890S in steps of 5 and the TS-990S in steps of 10: a
        // pitch of 700 gives "PT080;" on the one and "PT040;" on the other.
        Send(strprintf("PT%03d;", Step(Ts890() ? (p - 300) / 5 : (p - 300) / 10)));
    } else if (g_k4) {
        Send(strprintf("CW%02d;", p / 10));
    }
}

void SetKeyerMode(int m) {
    // The mode is stored before any radio test, so g_keyer follows the choice even when the radio
    // has no keyer command here.
    g_keyer = m;
    if (g_tentec == tentec::kArgonautV) {
        // Switch and speed share one record on this radio: 0 turns the keyer off, any other mode
        // sends the speed, held to 40.
        SendBytes({'#', '7', Byte(m ? std::min(g_keyerwpm, 40) : 0), '\r'});
        return;
    }
    if (g_yaesu) {
        Send(strprintf("KR%c;", '0' + m));
        kstats(g_keyerwpm, g_keyerweight);
        return;
    }
    if (IsSemicolonRadio() || NoTransmit()) return;
    if (g_omni7) {
        SendBytes({'C', '2', 'F', static_cast<char>(m == 2 ? 6 : m == 1 ? 5 : 2), '\r'});
        kstats(g_keyerwpm, g_keyerweight);
    } else if (g_kachina) {
        // On the Kachina the paddle order is part of the keyer mode: off is 3, and on is 1 or,
        // with reversed paddles, 2. The requested mode counts only as zero or not zero.
        SendBytes({'K', static_cast<char>(m == 0 ? 3 : g_reversepaddle ? 2 : 1)});
    } else if (Talvane()) {
        if (m == 0)
            Send("#6\r");
        else
            SendBytes({'#', '7', static_cast<char>(m == 1 ? 1 : 2), '\r'});
    }
}

// Sends the microphone gain and, on the Omni VII and the Talvane, the audio source with it. The
// semicolon radios and the Kachina return earlier, so for them the argument has no effect and
// g_micsource stays as it was.
void SetMicGain(int source) {
    if (g_hermes || g_sdrconsole || KenwoodOld() || NoTransmit()) return;
    if (IsSemicolonRadio()) {
        int g = g_micgain;
        if (!g_k4) {
            // A gain of 15 is full scale: it becomes 60 on the K3 group and 100 on the other
            // scaled radios. Multiplying before dividing keeps the steps between, so 7 of 15 gives
            // 46 and not 0.
            if (IsK3Group())
                g = g * 60 / 15;
            else if (!IsPowerSdrGroup() && !g_yaesu && !Ts990or890())
                g = g * 100 / 15;
        }
        Send(strprintf("MG%03d;", g));
        return;
    }
    if (g_kachina) {
        // In CW the Kachina gets 255 in place of a gain.
        SendBytes({'m', Byte(CwMode() ? 255 : g_micgain)});
        return;
    }
    if (!g_omni7 && !Talvane()) return;
    const int gain = source == 1 ? g_rttymicgain : g_micgain;
    if (source != g_micsource) {
        // Each source keeps its own transmit power; one never remembered leaves the power as it is.
        if (g_micsource == 0)
            g_mikepower = g_power;
        else
            g_accpower = g_power;
        // The present power was stored under the old source just above, before the new source's
        // power is fetched; in the other order the old setting would be lost. Every source but 0
        // shares g_accpower.
        const int power = source == 0 ? g_mikepower : g_accpower;
        g_micsource = static_cast<BYTE>(source);
        if (power > 0) {
            g_power = power;
            SetTxPower(power);
        }
    }
    if (g_omni7) {
        SendBytes({'C', '1', 'A', Byte(source), '\r'});
        SendBytes({'C', '1', source == 1 ? 'E' : 'D', Byte(std::max(gain - 4, 1)), '\r'});
    } else {
        // The mask leaves 0 to 15, and a gain of 13 goes out as 14 because 13 would end the
        // record.
        SendBytes({'O', '1', NoCr(source & 0xFF), NoCr(gain & 15), '\r'});
    }
}

void SendC1KLevel(int l) {
    if (IsSemicolonRadio() || g_kachina || NoTransmit()) return;
    // In CW the argument is replaced by the stored CW hang, so a caller's level counts only in the
    // other modes.
    if (CwMode()) l = g_auxthangcw;
    // The settings window shows the hang setting in force, so that its apply keeps the setting of the present
    // mode (the semi break-in's few steps more are the radio's alone); the amplifier-tune pulse's level is a
    // passing one.
    if (!(g_pulsetune && g_txamptunepulse)) fill::Slider({"Ext-T/R\rDelay"}, l, strprintf("%d", l), 1404);
    // Added after the slider was filled; done earlier, the settings window would show the raised
    // value and could store it, five steps higher.
    if (CwMode() && Rx331Family() && g_rx331semibreakin) l += 5;
    if (g_omni7)
        SendBytes({'C', '1', 'K', Byte(l), '\r'});
    else if (Talvane())
        SendBytes({'U', 'T', NoCr(l & 0xFF), '\r'});
}

void CMainWin::SetSpeechState() { ApplySpeechState(); }

namespace {

// The speech processor to the radio; false when the radio has none to set (its caption stays as it is).
bool SendSpeechState() {
    const int level = g_speechvalue;
    // g_speech can also be 2, for the equalizer or DX setting; here it is reduced to off or on for
    // the radios that know nothing more.
    const int on = g_speech != 0;
    WriteTrace(strprintf("SetSpeechState %d, val %d", g_speech, level));
    if (g_k4 && g_mode != MODE_USB && g_mode != MODE_LSB) {
        WriteTrace("not ssb mode");
        return false;
    }
    if (g_yaesu == yaesu::kFt450 || KenwoodOld() || g_rx320 || g_tentec || g_xk2000 == xk2000::kEk890)
        return false;
    if (g_xk2000) {
        Send(on ? "VC1" : "VC0");
        g_speechlabel = on ? " Sp 1" : "";
        return true;
    }
    if (g_k2 == model::kNone) {
        g_speechlabel = on ? strprintf("Sp %d", level * 100 / 127) : "";
        if (g_omni7) {
            // The Omni VII has no switch of its own in this record: level 0 is off. The Kachina
            // below gets switch and level apart, and its level also while the processor is off.
            SendBytes({'C', '1', 'F', Byte(on ? level : 0), '\r'});
        } else if (g_kachina) {
            SendBytes({'P', static_cast<char>(on)});
            SendBytes({'H', Byte(level)});
        } else if (Talvane()) {
            SendBytes({'Y', NoCr(on ? level & 0xFF : 0), '\r'});
        }
        return true;
    }
    // A first caption for the semicolon radios; the branches below replace it where the level is
    // shown as well.
    g_speechlabel = g_speech == 1 ? " Sp 1" : g_speech == 2 ? (PowerSdr() ? " Dx " : " Eq ") : "";
    if (PowerSdr()) {
        // Returns true, so the caption still changes although nothing is sent before g_75init is
        // set.
        if (!g_75init) return true;
        if (g_speech == 2) {
            Send(strprintf("ZZDY%02d;", level));
            // The compressor is switched off before DX goes on, and the other branch drops DX
            // before it sets the compressor, so the two are not on together in between.
            Send("ZZCP0;");
            Send("ZZDX1;");
            g_speechlabel = strprintf("Dx %d", level);
        } else {
            Send(strprintf("ZZCT%02d;", level));
            Send("ZZDX0;");
            Send(strprintf("ZZCP%d;", on));
            if (on) g_speechlabel = strprintf("Sp %d", level);
        }
        return true;
    }
    if (K3Class()) {
        // The level is held to 30 on a K4 and to 40 on the rest of the class; off is sent as level
        // 0.
        Send(on ? strprintf("CP%03d;", std::min(level, g_k4 ? 30 : 40)) : std::string("CP000;"));
        return true;
    }
    if ((g_yaesu == yaesu::kFt950Group && g_yaesu20 != yaesu20::kFt950) || g_ftdx101) {
        Send(g_speech == 0 ? "PR00;" : g_speech == 1 ? "PR01;" : "PR11;");
        // These radios have two settings, PR0 and PR1, so switching off has to clear both.
        if (g_speech == 0) Send("PR10;");
    } else if (Ts890()) {
        Send(strprintf("PR0%d;", g_speech));
    } else {
        Send(strprintf("PR%d;", g_speech));
    }
    if (g_kenwood70) {
        Send(strprintf("PL%03d%03d;", level, g_speechvalueout));
    } else if (yaesu::IsFt950GroupOrLater(g_yaesu)) {
        // The program's 0 to 255 becomes a percentage: 128 gives "PL050;". The caption repeats the
        // same figure, so it shows what the radio was sent.
        Send(strprintf("PL%03d;", level * 100 / 255));
        if (on) g_speechlabel = g_speech == 2 ? " Eq " : strprintf("Sp %d", level * 100 / 255);
    }
    return true;
}

// The panel's speech-processor caption.
void ShowSpeechLabel() {
    if (!g_swlpanel) return;
    g_swlpanel->ShowControlText(kSpeechLabel, g_speechlabel);
}

}  // namespace

void ApplySpeechState() {
    // The caption is redrawn only when the radio had a processor to set; after a refusal the old
    // one stays on the panel.
    if (SendSpeechState()) ShowSpeechLabel();
}

// Allows or inhibits transmit in the family's form, then applies the power again. Several radios
// take an inhibit switch, so their digit runs the other way: enabled is 0, inhibited is 1.
void SetTxEnableState(int e) {
    WriteTrace(
        strprintf("SetTxEnableState state %d, freq %f, mode %d", e, radio_freq, static_cast<int>(g_mode)));
    if (PowerSdr()) {
        // A receive-only PowerSDR is never sent the switch, and g_txenablestate is not updated on
        // this path.
        if (!g_receiveonly) Send(e ? "ZZTI0;" : "ZZTI1;");
    } else if (!model::IsTs570DOrLater(g_k2) || g_yaesu || IsK3Group() || g_expert) {
        // The Yaesu, K3 group and expert radios that enter this branch have the state stored, but
        // only the Ten-Tec kinds below are sent a command.
        g_txenablestate = e;
        if (g_omni7) {
            SendBytes({'C', '1', 'N', static_cast<char>(e ? 1 : 0), '\r'});
        } else if (g_tentec == tentec::kArgonautV) {
            Send(e ? "#5\r" : "#4\r");
        } else if (Talvane()) {
            Send(e == 1 ? "#1\r" : "#0\r");
        }
    } else if (model::IsTs570DOrLater(g_k2) && !model::IsTs480GroupOrLater(g_k2)) {
        g_txenablestate = e;
        Send(strprintf("%s000%c;", g_k2 == model::kTs870S ? "EX027" : "EX038", e ? '0' : '1'));
    } else if (Ts990or890()) {
        g_txenablestate = e;
        // Menu 6-03: transmit inhibit, off only while the operator enables transmit and the band allows it.
        Send(strprintf("EX00603 00%c;", g_txenable && g_txenablestate ? '0' : '1'));
    } else if (model::IsTs480GroupOrLater(g_k2) && !IsK3Group()) {
        g_txenablestate = e;
        // The same inhibit switch has a different menu number by model, and two numbers within the
        // TS-590S line.
        const char* menu = g_k2 == model::kTs2000              ? "EX054"
                           : g_kenwood70 == kenwood70::kTs590S ? (g_earlyts590 ? "EX060" : "EX066")
                                                               : "EX055";
        Send(strprintf("%s0000%c;", menu, e ? '0' : '1'));
    }
    // The power is applied again, unless the program holds none yet (a radio taken at start that has not
    // reported its own, and no power chosen since).
    if (PowerHeld()) SetTxPower(g_power);
}

// Sends the blanker level with the noise (a) and notch (b) flags, then the manual notch. The
// static values hold what was last sent, so a repeated call costs most radios no traffic.
void SendKFlags(int a, int b) {
    if (g_xk2000 == xk2000::kEk890 || g_rx320) return;
    CSwlPanel* panel = g_swlpanel;
    // -1 matches no real pair or level, so the first call sends both; the notch starts at 0, so a
    // notch that is off at the start sends nothing.
    static int lastpair = -1;
    static int lastblanker = -1;
    static int lastnotch = 0;
    const int level = g_noisesetting & 0xFF;

    if (g_omni7 && panel && panel->NotchWidth() != g_notchwidth) {
        SendBytes({'C', '2', 'J', Byte(panel->NotchWidth()), '\r'});
        g_notchwidth = panel->NotchWidth();
    }
    if (Talvane() && !g_newjup) {
        // Packs both flags into one number for the comparison: a = 1 with b = 0 gives 2. Only the
        // value 1 counts as on.
        const int pair = (a == 1 ? 1 : 0) * 2 + (b == 1 ? 1 : 0);
        if (pair != lastpair) {
            SendBytes({'K', static_cast<char>('0' + (a == 1)), static_cast<char>('0' + (b == 1)), '\r'});
            lastpair = pair;
        }
    }
    if (g_kachina) {
        if (level != lastblanker) {
            SendBytes({'o', Byte(level)});
            SendBytes({'O', static_cast<char>(level != 0)});
            lastblanker = level;
        }
    } else if (level != lastblanker || g_noise != a || g_notch != b) {
        int k = level;
        if (g_omni7 && k > 7) {
            k = 7;
            // Only the low byte is replaced by 7; the higher bits of g_noisesetting are kept.
            g_noisesetting = (g_noisesetting & ~0xFF) | 7;
        }
        if (g_rx340 == rx340::kRx340 || g_rx2rx340 || g_rx340omni) {
            SendSecond(strprintf("O%02d\r", level));
            if (!g_rx340only) {
                if (g_newjup)
                    SendBytes({'*', 'K', Byte(std::min(level, 7)), 0, 0, '\r'});
                else
                    SendBytes({'D', NoCr(level), '\r'});
            }
        } else if (g_tentec == tentec::kRx350 || g_tentec == tentec::kJupiterOrOmniFrontPanel || g_omni7) {
            SendBytes({'K', Byte(k), Byte(a), Byte(b), '\r'});
        } else if (g_tentec == tentec::kArgonautV) {
            SendBytes({'K', Byte(level), '\r'});
        } else if (g_newjup) {
            SendBytes({'*', 'K', Byte(level), Byte(a), Byte(b), '\r'});
        } else if (Talvane()) {
            SendBytes({'D', NoCr(level), '\r'});
        }
        lastblanker = level;
        g_noise = a;
        g_notch = b;
    } else if (g_tentec == tentec::kRx350 || g_tentec == tentec::kJupiterOrOmniFrontPanel ||
               g_tentec == tentec::kArgonautV) {
        SendBytes({'K', Byte(level), Byte(a), Byte(b), '\r'});
    } else if (g_newjup) {
        SendBytes({'*', 'K', Byte(level), Byte(a), Byte(b), '\r'});
    }

    if (Rx331Family() || g_omni7) {
        // 0 stands for no notch from here on, whether it is switched off or has no frequency. The
        // Omni VII limits below lift 1 to 19 up to 20, so a low notch is not taken for off.
        int n = g_anfon ? std::abs(g_notchfreq) : 0;
        if (g_omni7) {
            if (n >= 1 && n <= 19) n = 20;
            if (n > 4000) n = 4000;
        }
        if (n != lastnotch) {
            if (g_omni7) {
                if (n == 0) SendBytes({'C', '2', 'H', 0, '\r'});
                // The notch is switched on only when it was off before, and merely moved
                // otherwise. The outer test rules out that both n and lastnotch are 0, so off and
                // on are not sent in one pass.
                if (lastnotch == 0) SendBytes({'C', '2', 'H', 1, '\r'});
                // Steps of 32 from 20: a notch at 1000 gives 980 / 32 = 30, and the limit of 4000
                // gives 124, which fits the byte.
                if (n != 0) SendBytes({'C', '2', 'I', Byte((n - 20) / 32), '\r'});
            } else if (g_rx340 != rx340::kRx400) {
                const bool upper = g_mode == MODE_USB || g_mode == MODE_CWR;
                // The sign carries the sideband and the frequency goes out in thousands: 1500 is
                // "N1.500" in USB or CWR and "N-1.500" in the other modes.
                SendSecond(strprintf("N%s%01d.%03d\r", upper ? "" : "-", n / 1000, n % 1000));
            }
            // Updated for the RX-400 too, which is sent nothing, so its caption still follows the
            // notch.
            lastnotch = n;
            g_notchtext = n ? strprintf("%d", n) : "";
            if (panel) panel->ShowNotchLabel(g_notchtext);
        }
    }
}

void SendTenTecHashFlag(int f) {
    if (IsSemicolonRadio()) return;
    Send(f ? "#9\r" : "#8\r");
}

void StepK3Menu53() {
    Send("MN053;");
    // Opens the menu entry that the UP and DN steps act on, so it must go first and the closing
    // "MN255;" last. The steps are relative: selection 1 goes down twice and then up once, which
    // lands one above selection 0 if the entry stops at its lower end.
    if (g_micselect == 0) {
        Send("DN;");
        Send("DN;");
    } else if (g_micselect == 1) {
        Send("DN;");
        Send("DN;");
        Send("UP;");
    } else if (g_micselect == 2) {
        Send("UP;");
        Send("UP;");
    }
    Send("MN255;");
}

void ToggleTxLoopForTune(int f) {
    if (!g_tunetxloopoff) return;
    UiPause(20);
    UiThen([f] {
        // Tested when the step runs, not when it is queued: a carrier started in the meantime
        // keeps the loop as it is. A flag of 0 means the loop was off before the tune, so there is
        // nothing to bring back.
        if (g_txtune || f == 0 || f == 99) return;
        if (g_mainwin) g_mainwin->TxLoop();
    });
}

namespace {
// The state before a tune carrier: the transmit loop, and the two modes.
int g_tunesavedloop = 0;
char g_tunesavedmodeb = MODE_CW;

// The end of a tune carrier once the radio has left transmit: modes, power and the panel come back.
void RestoreAfterTune() {
    const bool flex6000 = slicemode::IsNetwork(g_slicemode);
    g_mode = g_savedmode;
    g_modeb = g_tunesavedmodeb;
    if (g_k2 && !g_yaesu && !flex6000) {
        // The radio's own report brings the modes back when the tuning hold ends.
        if (!g_notunesave) {
            // The power at the end of the carrier is kept as the next tune power before the
            // operating power returns, so an adjustment made while tuning is not lost.
            g_tunepower = g_power;
            SetTxPower(g_savedpower);
            SetTuningLock(2000);
        } else {
            SetTuningLock(800);
        }
        g_tuning = 2;
        WriteTrace("Set g_tuning = 2");
    } else {
        // Without split both arguments are the main mode, so the saved second mode goes to the
        // radio only when split is on.
        SetMode(g_mode, g_split ? g_modeb : g_mode);
        setradiof();
        if (g_swlpanel) {
            g_swlpanel->ShowButtonState(kPanelTuneButton, 0);
            g_swlpanel->SetTuneValue(0);
        }
        g_settingstune = 0;
        if (!g_notunesave) {
            g_tunepower = g_power;
            SetTxPower(g_savedpower);
        }
        if (g_kachina) {
            SetMode(g_mode, g_split ? g_modeb : g_mode);
            SetFilter(g_rxfilter);
        }
        if (g_notunesave) SetTuningLock(800);
    }
    ToggleTxLoopForTune(g_tunesavedloop);
}
}  // namespace

// Starts (on) or ends the tune carrier. Radios with a tune command of their own get it and return;
// the others have modes and power saved, a carrier mode set and the transmitter keyed, and
// RestoreAfterTune undoes that at the end.
void SetTxTune(int on) {
    if (UiStepsHolding()) {
        // The end of the last carrier is still waiting on the radio: this one follows it.
        UiThen([on] { SetTxTune(on); });
        return;
    }
    if (g_tunetxloopoff && on == 1) {
        // Saved before the loop is switched off, since the end of the carrier decides from this
        // value whether to switch it on again.
        g_tunesavedloop = g_txloop;
        if (g_txloop && g_mainwin) g_mainwin->TxLoop();
    }
    g_txtune = on;
    if (g_tentec == tentec::kRx350 || g_tentec == tentec::kJupiterOrOmniFrontPanel || g_rx320) return;
    // With the external keyer even a PowerSDR or slice radio skips its own tune command and goes
    // through the mode change and keying below.
    const bool keyerTune = g_k1elkeyer && !g_alwaystunef6k;
    const bool powerSdr = IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode);
    const bool flex6000 = slicemode::IsNetwork(g_slicemode);
    if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) {
        // The K3 class gets the same command for start and end, so only the transmit loop depends
        // on the argument here.
        SendToRadio("SWH16;", 6);
        if (!on) ToggleTxLoopForTune(g_tunesavedloop);
        return;
    }
    if (powerSdr && !keyerTune) {
        SendToRadio(on ? "ZZTU1;" : "ZZTU0;", 6);
        if (!on) ToggleTxLoopForTune(g_tunesavedloop);
        return;
    }
    if (flex6000 && !keyerTune) {
        SetF6000Tune(on);
        if (!on) {
            // Power and loop are set again only 300 ms after the tune command was withdrawn.
            UiPause(300);
            UiThen([] {
                SetTxPower(g_power);
                ToggleTxLoopForTune(g_tunesavedloop);
            });
        }
        return;
    }
    // An amplifier tune cycle keys its own power; a transverter keeps the power it has.
    const bool ampTuneCycle = g_specialtx != 0 && g_specialtx != 3;
    if (on) {
        if (!g_notunesave && !ampTuneCycle && !g_xvtxactive) {
            // Saved before the tune power is applied; in the other order the operating power would
            // be gone when the carrier ends.
            g_savedpower = g_power;
            SetTxPower(g_tunepower);
        }
        // The modes are saved on every start, even if AM is in use and no mode change follows,
        // because RestoreAfterTune sets both without asking.
        g_savedmode = g_mode;
        g_tunesavedmodeb = g_modeb;
        if (g_txmodecode != MODE_AM) {
            if ((g_yaesu == yaesu::kFt950Group || g_yaesu == yaesu::kFt5000 || g_yaesu == yaesu::kFt9000) &&
                !g_k1elkeyer) {
                if (g_yaesu == yaesu::kFt5000) {
                    // The FT-5000 is switched by a direct command, and g_mode keeps the operating
                    // mode during the carrier.
                    SendToRadio("MD06;", 5);
                } else {
                    g_ampower = g_power;
                    g_mode = g_modeb = MODE_AM;
                    SetMode(g_mode, g_modeb);
                }
                SetTuningLock(800);
            } else {
                g_mode = g_modeb = (g_kachina && !g_k1elkeyer) ? MODE_AM : MODE_CW;
                SetMode(g_mode, g_modeb);
            }
        }
        setradiof();
        if (g_swlpanel) {
            g_swlpanel->ShowButtonState(kPanelTuneButton, 1);
            g_swlpanel->SetTuneValue(1);
        }
        g_settingstune = 1;
        if (powerSdr) {
            // A PowerSDR gets here only with the external keyer; its keying is left to a timer 100
            // ms later, after the mode and frequency commands.
            if (g_mainwin) g_mainwin->SetTimer(TIMER_KEY_ON, 100);
        } else {
            KeyOnTransmit();
        }
        return;
    }
    KeyOffReceive();
    if (powerSdr && g_mainwin) g_mainwin->SetTimer(TIMER_LPT_RELAY, 1000);
    if (flex6000 || g_yaesu) {
        // The radio leaves transmit before its modes and power are set back.
        UiPause(400);
        UiThen(RestoreAfterTune);
    } else {
        RestoreAfterTune();
    }
}

namespace {
// The Omni VII's tuner was taken out of line by a bypass step and must be put back before tuning.
int g_omnituneroutofline = 0;
}  // namespace

// Acts only while g_tunestate is 1, so a late or repeated call sends nothing. Mode 0 starts the
// tuner and moves to state 10; any other mode takes the tuner out of line and returns to state 0.
void SendTenTecTuneStep(int mode) {
    if (g_tunestate != 1) return;
    if (mode == 0) {
        // A tuner bypassed earlier is put back in line before the start command; the flag makes
        // this happen once for each bypass.
        if (g_omnituneroutofline) {
            const char in[] = {'C', '1', 'P', 1, '\r'};
            SendToRadio(in, 5);
            g_omnituneroutofline = 0;
        }
        SendToRadio("C2A\r", 4);
        g_tunestate = 10;
    } else {
        const char out[] = {'C', '1', 'P', 0, '\r'};
        SendToRadio(out, 5);
        g_tunestate = 0;
        g_omnituneroutofline = 1;
    }
}

void TenTecTuneSequence() {
    // The step below ignores any state but 1, so this must be set first.
    g_tunestate = 1;
    SendTenTecTuneStep(0);
}
