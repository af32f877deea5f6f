// Stage 1 of the settings apply step: amplifiers, rotor, remote link, panadapter options, accessory ports,
// second receiver and licence class.
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "net/pgxl.h"
#include "net/remote_base.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "settingswin/apply_step.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace apply {

namespace {

constexpr int kAddressBytes = 64;  // the address setting's buffer, terminator included

// COM0 counts as no port here but SamePort does not equate it with NONE, so going from NONE to
// COM0 still registers as a change and ends in the close branch.
bool NoPort(const std::string& name) { return name.empty() || name == "NONE" || name == "COM0"; }

// Port names compare with an empty setting standing for "NONE".
bool SamePort(const std::string& a, const std::string& b) {
    return a == b || (a.empty() && b == "NONE") || (a == "NONE" && b.empty());
}

// The requests go out under the flag from the previous apply, because the box is read last:
// ticking it now sends nothing until the next apply.
void PgxlBlock(CTransOps& w) {
    // A panel request made while a status exchange is outstanding waits for a later apply.
    if (g_usingpgxlamp && !g_statuschange) {
        SendPgxlPanelRequests();
        WriteTrace("faultclear 1");
        if (g_amp_faultclear) {
            WriteTrace("faultclear 2");
            // Cleared only after the requests were sent, so the flag is still set while they go
            // out and one clear request is handled once.
            g_amp_faultclear = 0;
            // Without an open amplifier panel there is no fan box to read, and the result is 0.
            g_pgxlautotemp =
                g_amppanel.GetSafeHwnd() && g_amppanel.IsDlgButtonChecked(CAMPPanel::kAutoFan) ? 1 : 0;
            g_pgxlautoswitch = g_pgxlautotemp;  // the fan follows the temperature from the next status on
        }
    }
    const int box = Check(w, {"Using Flex PGXL", "USING PGXL AMP"}, 2460);
    if (box >= 0) g_usingpgxlamp = box;
}

// Keeps exactly one of the three amplifier models chosen. A newly ticked model unticks the other
// two before they are read, so if KPA1500 and the S model are both ticked in one apply, KPA1500
// wins. With neither set, Original is the fallback.
void NetworkAmpModelBlock(CTransOps& w) {
    if (g_b26ip.empty()) return;
    const Names kpa = {"KPA1500"}, sModel = {"RFKit S Model", "B26 S MODEL"}, original = {"RFKit Original"};
    if (Take(Check(w, kpa, 2460), g_kpa1500) && g_kpa1500) {
        SetCheck(w, sModel, 0, 2460);
        // Original must be unticked here: the last test in this function takes a ticked Original
        // as the choice and would drop the model just selected.
        SetCheck(w, original, 0, 2460);
        g_b26smodel = 0;
    }
    if (Take(Check(w, sModel, 2460), g_b26smodel) && g_b26smodel) {
        SetCheck(w, kpa, 0, 2460);
        SetCheck(w, original, 0, 2460);
        g_kpa1500 = 0;
    }
    if (g_kpa1500 == 0 && g_b26smodel == 0) SetCheck(w, original, 1, 2460);
    // Covers Original being ticked while another model was in effect. That model's own box has not
    // changed, so neither branch above reacted.
    if (Check(w, original, 2460) == 1) {
        SetCheck(w, kpa, 0, 2460);
        SetCheck(w, sModel, 0, 2460);
        g_kpa1500 = 0;
        g_b26smodel = 0;
    }
}

void OmniDisplayBlock(CTransOps& w) {
    if (g_omni7 != omni7::kSerial) return;
    if (Take(Check(w, {"Turn Off Display", "TURN OFF DISPLAY"}, 2456), g_turnoffdisplay)) {
        // The digit is the inverse of the setting: display off sends C2N0, display on sends C2N1.
        // The array has no terminating zero, so the length 5 must be passed along.
        const char cmd[5] = {'C', '2', 'N', g_turnoffdisplay ? '0' : '1', '\r'};
        SendToRadio(cmd, 5);
    }
}

void RotorBlock(CTransOps& w) {
    if (g_rotor_turn_request) {
        StartRotor();
        g_rotor_turn_request = 0;
    }
    // Stop works as a push button and is unticked once seen, otherwise every later apply would
    // stop the rotor again. It comes after the start request, so a stop in the same apply has the
    // last word.
    if (Check(w, {"Stop"}, 582) == 1) {
        SetCheck(w, {"Stop"}, 0, 582);
        StopRotor();
    }
}

// A TCP port typed in a field: within its key's range (1 to 65535), anything else keeps the port in use and
// shows it again.
bool PortField(CTransOps& w, Names names, const char* key, long current, long& value) {
    // True means a number was read, not that it was accepted. With 5000 in use, typing 70000 shows
    // 5000 again and returns true with value 5000, so callers must compare with the port in use to
    // detect a change.
    if (!Number(w, names, 2593, value)) return false;
    if (!KeyRow(key).Holds(value)) {
        Show(w, names, strprintf("%ld", current), 2593);
        value = current;
    }
    return true;
}

const Names kPortField = {"TCP PORT", "Port", "Thetis Port"};

void RemoteLinkBlock(CTransOps& w) {
    if (!g_operatorclient && !g_radioserver) return;
    WriteTrace("client or server");
    // Address and port are both stored before the link is closed, so changing the two together
    // closes it once and the new values are already in place. A server without the client role has
    // only its port read.
    bool changed = false;
    std::string address;
    if (g_operatorclient && Text(w, {"TCP RADIO IP", "Server IP", "Radio IP"}, 2593, address)) {
        // The setting holds 63 characters; a longer text is cut there, as the link will use it.
        if (address.size() > kAddressBytes - 1) {
            // Cutting before the comparison matters: a long text whose first 63 characters equal
            // the stored address is then no change and leaves the link up.
            address.resize(kAddressBytes - 1);
            Show(w, {"TCP RADIO IP", "Server IP", "Radio IP"}, address, 2593);
        }
        if (address != g_tcpradioip) {
            g_tcpradioip = address;
            changed = true;
        }
    }
    long port = 0;
    if (PortField(w, kPortField, "TCP PORT", g_tcpport, port) && port != g_tcpport) {
        g_tcpport = port;
        changed = true;
    }
    if (changed) {
        WriteTrace("New port or IP");
        CloseRemoteLink(-2);
    }
}

void ThetisPortBlock(CTransOps& w) {
    WriteTrace("check port");
    long port = 0;
    if (g_hermes == hermes::kThetis &&
        PortField(w, {"THETIS PORT", "Thetis Port", "Port"}, "THETIS PORT", g_thetisport, port) &&
        port != g_thetisport) {
        g_thetisport = port;
        WriteTrace("thetis port changed");
    }
}

void FmToneBlock(CTransOps& w) {
    if (g_omni7 == omni7::kNone) return;
    long tone = 0;
    // The typed number is compared before its range is checked, so an out-of-range entry is
    // replaced and sent even if the replacement equals the tone in effect.
    if (!Number(w, {"FM CTCSS", "FM CTS"}, 559, tone) || tone == g_fmcts) return;
    // The tone table has 50 entries; anything outside it means no tone.
    const SettingKey row = KeyRow("FM CTS");
    if (!row.Holds(tone)) {
        tone = row.outside.value_or(row.lo);
        Show(w, {"FM CTCSS", "FM CTS"}, strprintf("%ld", tone), 559);
    }
    g_fmcts = static_cast<int>(tone);
    SendC1G();
}

// The four sources exclude one another. Each branch clears the other settings and boxes before the
// later branches read them, so of two boxes newly ticked in one apply the earlier branch wins.
void PanadapterBlock(CTransOps& w) {
    const Names power = {"PowerSDR Panadapter", "LPPAN DIRECT"},
                perseus = {"Perseus Panadapter", "PERSEUS PAN"}, sdriq = {"SDR-IQ/HDSDR Pan", "THP POLL"},
                fixedIf = {"HDSDR Fixed IF", "HDSDR IF"};
    if (Take(Check(w, power, 2463), g_lppandirect) && g_lppandirect) {
        g_perseuspan = g_thppoll = g_hdsdrif = 0;
        SetCheck(w, perseus, 0, 2463);
        SetCheck(w, sdriq, g_thppoll, 2463);
        SetCheck(w, fixedIf, g_hdsdrif, 2463);
    }
    if (Take(Check(w, perseus, 2463), g_perseuspan) && g_perseuspan) {
        g_lppandirect = g_thppoll = g_hdsdrif = 0;
        SetCheck(w, power, 0, 2463);
        SetCheck(w, sdriq, 0, 2463);
        SetCheck(w, fixedIf, 0, 2463);
    }
    // Fixed IF runs with g_thppoll at 1 while this box is unticked, so box and setting differ in
    // normal use. In that state box 0 changes nothing; box 1 clears g_hdsdrif and unticks the
    // fixed IF box, so the branch below does not turn it on again.
    const int box = Check(w, sdriq, 2463);
    if (box >= 0 && (box != g_thppoll || (box == 1 && g_hdsdrif))) {
        // With the fixed IF chosen, checking the plain panadapter box switches to it.
        if (g_hdsdrif == 0)
            g_thppoll = box;
        else if (box == 1)
            g_thppoll = 1;
        if (g_thppoll == 1 && (g_hdsdrif == 0 || box == 1)) {
            g_lppandirect = g_perseuspan = g_hdsdrif = 0;
            SetCheck(w, power, g_lppandirect, 2463);
            SetCheck(w, perseus, g_perseuspan, 2463);
            SetCheck(w, fixedIf, g_hdsdrif, 2463);
        }
    }
    if (Take(Check(w, fixedIf, 2463), g_hdsdrif) && g_hdsdrif) {
        // Fixed IF needs the polling on as well, though the plain panadapter box is shown
        // unticked.
        g_thppoll = 1;
        g_lppandirect = g_perseuspan = 0;
        SetCheck(w, sdriq, 0, 2463);
        SetCheck(w, perseus, g_perseuspan, 2463);
        SetCheck(w, power, g_lppandirect, 2463);
    }
}

// The port chosen in a list, when it differs from the port in use: stores it and answers true.
bool TakePort(CTransOps& w, const char* listKey, int id, PortNameIndex port) {
    std::string chosen;
    // No selection and an unchanged port both answer false. On true the new name is already in
    // g_portname, which ReopenAccessory reads.
    if (!SelText(w, {listKey}, id, chosen) || SamePort(chosen, g_portname[port])) return false;
    g_portname[port] = chosen;
    return true;
}

// The caller must store the returned handle over the old one, and the new name must be in
// g_portname before the call.
HANDLE ReopenAccessory(HANDLE old, PortSettingsRecord& settings, int baud, PortNameIndex port) {
    return OpenAccessoryPort(old, &settings, baud, 0, 0, g_portname[port]);  // closes the old one itself
}

void AccessoryPortBlock(CTransOps& w) {
    // TakePort stands first in these conditions so that the chosen name is stored even when the
    // device is not in use; only the opening or closing depends on the device's setting.
    if (TakePort(w, "K1EL COMPORT", 6106, PORT_K1EL) && g_k1elkeyer) {
        if (NoPort(g_portname[PORT_K1EL]))
            CloseK1elPort();
        else
            OpenK1elPort();
    }
    if (TakePort(w, "LDG COMPORT", 6118, PORT_LDG) && g_internaltuner == 4) {
        if (NoPort(g_portname[PORT_LDG]))
            CloseLdgTunerPort();
        else
            OpenLdgTunerPort();
    }
    if (Take(Check(w, {"K3 Utility Terminal Passthru virtual Comport"}, 2463), g_k3pass) && !g_k3pass)
        g_portname[PORT_K3PASSTHRU] = "NONE";
    if (Take(Check(w, {"Sep. Steppir", "STEPPIR"}, 2463), g_steppir) && !g_steppir)
        g_portname[PORT_STEPPIR] = "NONE";
    if (TakePort(w, "STEPPIR COMPORT", 6107, PORT_STEPPIR) && g_steppir) {
        if (NoPort(g_portname[PORT_STEPPIR]))
            CloseSteppirPort();
        else
            OpenSteppirPort();
    }
    if (TakePort(w, "K3 PASSTHRU COMPORT", 6131, PORT_K3PASSTHRU) && g_k3pass)
        K3PassidCommDev = ReopenAccessory(K3PassidCommDev, g_k3passportsettings, 38400, PORT_K3PASSTHRU);

    bool force = false;
    const int lpBox = Check(w, {"LP-Rotor"}, 2463);
    if (lpBox >= 0) {
        if (lpBox == g_lprotor) {
            WriteTrace("LPRotor no change");
        } else {
            WriteTrace("LPRotor change");
            g_lprotor = lpBox;
            if (g_lprotor) {
                force = true;  // the port is opened now even when its name stayed
            } else {
                g_portname[PORT_LPROTOR] = "NONE";
                // The list has to follow, because TakePort reads it again just below: left on
                // COM5, it would differ from NONE and be stored back.
                if (auto* list = w.FieldAs<CListBox>("LPROTOR COMPORT", 6130)) list->SelectString(-1, "NONE");
                WriteTrace("LPRotor NONE");
            }
        }
    }
    // TakePort is evaluated before force, so a rotor enabled together with a new port name opens
    // on the new name.
    if (TakePort(w, "LPROTOR COMPORT", 6130, PORT_LPROTOR) || force) {
        if (g_lprotor) {
            WriteTrace("lprotor reopen");
            LPRotoridCommDev = ReopenAccessory(LPRotoridCommDev, g_lprotorportsettings, 4800, PORT_LPROTOR);
        }
    }
}

// A window without this box changes nothing.
void SecondReceiverBlock(CTransOps& w) {
    const int box = Check(w, {"Use 2nd Radio During Frequency Sweep", "RX320 DURING SWEEP"}, 442);
    if (box < 0) return;
    // Using the RX320 during the sweep and muting are opposites: box 1 sets the mute to 0 and box
    // 0 sets it to 1. This happens only when the box changes, so a mute set separately survives
    // other applies.
    if (g_rx2type == rx2type::kRx320 && Take(box, g_rx320duringsweep)) {
        g_muteduringsweep = box ? 0 : 1;
        SetCheck(w, {"Mute Audio During Frequency Sweep", "MUTE DURING SWEEP"}, g_muteduringsweep, 2390);
    }
    // Any second receiver, or a radio model listed here, allows the setting to be stored;
    // otherwise it keeps its value. The mute is left alone on this path.
    if (g_rx2type != rx2type::kNone || g_k2 == model::kK3DualOrK4 || yaesu::IsFt2000OrLater(g_yaesu) ||
        g_kenwood70 == kenwood70::kTs990S)
        g_rx320duringsweep = box;
}

}  // namespace

// The blocks share their results through the global settings and the window's boxes. resend is
// only ever raised here, never cleared, so the caller must initialise it and a 1 set earlier is
// kept.
void ApplyAmplifierLinkPorts(CTransOps& w, int& resend) {
    WriteTrace(strprintf("OnTxOpsPanelChanged %d", onchange));
    NoteRemoteActivity();  // a settings change counts as operator activity for the idle log-out
    PgxlBlock(w);
    NetworkAmpModelBlock(w);
    OmniDisplayBlock(w);
    RotorBlock(w);
    ApplyAmplifierRequests();
    if (IsPowerSdrGroup()) {
        WriteTrace("TXOPsChange on");
        g_txhold = 2;
    }
    RemoteLinkBlock(w);
    ThetisPortBlock(w);
    FmToneBlock(w);
    PanadapterBlock(w);
    AccessoryPortBlock(w);
    SecondReceiverBlock(w);
    if (Take(Check(w, {"Transmit Follows License Class", "FOLLOW LICENSE"}, 1501), g_followlicense))
        resend = 1;
}

}  // namespace apply
