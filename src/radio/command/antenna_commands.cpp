// The operator's antenna choice (the antenna word g_ant) to the radio in its family's form, mirrored on the
// panel's antenna buttons. The network radios choose antennas through their own API, not here.
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Reads the wanted antenna from g_ant and sends it in the form of the radio that setantenna finds.
// For most radios the low seven bits are an ASCII digit and 0x80 asks for the receive antenna; the
// TS-990S and the FT-5000 and later keep the sub receiver's pair one byte higher, and the K4 takes
// its own from g_subant. PowerSDR instead reads the word as a plain number with flag bits. Several
// radios are sent only changes or toggles, so the globals below remember the last state and must
// stay in step with what was sent.
int g_subant = '1';
// Last known receive-antenna state. The K3 code compares against it before sending its toggle, so
// a wrong value switches the antenna the wrong way.
int g_rxant_on = 0;
int g_yrxant = 0;
int g_yrx2ant = 0;
// Characters last sent to the TS-990S. Zero equals no ASCII digit, so the first real choice goes
// out in full.
int g_ts990_ant = 0, g_ts990_rxant = 0, g_ts990_subant = 0, g_ts990_subrxant = 0;

namespace {

// The panel's sub-receiver antenna caption and receive-antenna button.

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }

void Caption(int id, const std::string& text) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowControlText(id, text.c_str());
}
// Callers may pass a masked bit such as 0x80; the panel gets a plain 1.
void Pressed(int id, int on) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowButtonState(id, on ? 1 : 0);
}
void Visible(int id, bool show) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowControl(id, show);
}
void AntCaption(char c) { Caption(IDC_TX_ANT, std::string("Ant ") + c); }
void SubCaption(const std::string& text) {
    Caption(g_ftdx101 ? IDC_SUB_ANT_CAPTION_FTDX101 : IDC_SUB_ANT_CAPTION, text);
}

// The K4 shares the K3 Dual's model code, so it has to be excluded by its own flag.
bool K3Class() { return (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) && !g_k4; }

void PowerSdrAntennas() {
    if (!g_powersdr) {
        Visible(IDC_TX_ANT, false);
        Visible(IDC_RX_ANT, false);
        Visible(IDC_SUB_ANT_CAPTION, false);
        return;
    }
    if (g_hermes) return;
    Visible(IDC_TX_ANT, true);
    Visible(IDC_RX_ANT, true);
    Visible(IDC_SUB_ANT_CAPTION, true);
    // The number is binary here, not ASCII. With g_ant at 0x12 it is 2, and bit 0x10 makes ZZOA
    // carry g_rxant while ZZOC still carries 2.
    const int number = g_ant & 0x87;
    // One digit on the wire whatever the word holds.
    auto digit = [](int n) { return static_cast<char>('0' + (n >= 0 && n <= 9 ? n : n & 7)); };
    Send(strprintf("ZZOA%c;", digit((g_ant & 0x10) ? g_rxant : number)));
    Send(strprintf("ZZOC%c;", digit(number)));
    Send(strprintf("ZZOE%c;", (g_ant & 0x40) ? '1' : '0'));
    Caption(IDC_TX_ANT, number == 1 ? "Ant 1" : number == 2 ? "Ant 2" : "Ant 3");
    Pressed(IDC_RX_ANT, g_ant & 0x10);
    Pressed(IDC_SUB_RX_ANT, g_ant & 0x40);
    if (g_slicemode == slicemode::kConsoleRx2) {
        // If both RX2 bits are set, 0x20 wins over 0x08.
        if (g_ant & 0x20) {
            Send("ZZOB5;");
            Caption(IDC_SUB_ANT_CAPTION, "R2 RX2");
        } else if (g_ant & 0x08) {
            Send("ZZOB6;");
            Caption(IDC_SUB_ANT_CAPTION, "R2 RX1");
        } else {
            Send("ZZOB1;");
            Caption(IDC_SUB_ANT_CAPTION, "R2 A1");
        }
    }
}

// TS-990S: a character equal to the one last sent goes as '9' (no change); both unchanged sends nothing.
void Ts990Antenna(const char* head, int a, int r, int& lastA, int& lastR) {
    // Moving from antenna 1 to 2 with the receive antenna unchanged sends "AN00299;". The last
    // values are held by reference, so the main and the sub receiver each keep their own pair.
    char ac = static_cast<char>(a), rc = static_cast<char>(r);
    if (a == lastA)
        ac = '9';
    else
        lastA = a;
    if (r == lastR)
        rc = '9';
    else
        lastR = r;
    if (ac == '9' && rc == '9') return;
    Send(strprintf("%s%c%c9;", head, ac, rc));
}

void K4Antennas() {
    WriteTrace("setantenna K4");
    const int c = g_ant & 0x7f;
    if (c == '3' || c == '2' || c == '1') {
        Send(strprintf("AN%c;", static_cast<char>(c)));
        AntCaption(static_cast<char>(c));
    }
    if (g_ant & 0x80) {
        Send("AR4;");
        Pressed(IDC_RX_ANT, 1);
    } else {
        Send("AR2;");
        Pressed(IDC_RX_ANT, 0);
    }
    WriteTrace("setantenna R2 K4");
    const int s = g_subant & 0x7f;
    if (g_subant & 0x80) {
        Send("AR$4;");
        Pressed(IDC_SUB_RX_ANT, 1);
    } else if (s == '3' || s == '2' || s == '1') {
        // Adding 4 moves the digit into the sub receiver's range: '1' goes as "AR$5;", '2' as
        // "AR$6;" and '3' as "AR$7;".
        Send(strprintf("AR$%c;", static_cast<char>(s + 4)));
        SubCaption(strprintf("R2 A%c", static_cast<char>(s)));
    }
    WriteTrace("end setantenna R2 K4");
}

void SemicolonAntennas() {
    WriteTrace("setantenna 2");
    const int c = g_ant & 0x7f;
    const int rx = (g_ant & 0x80) ? 1 : 0;
    if (g_k4) {
        K4Antennas();
        return;
    }
    if (g_kenwood70 == kenwood70::kTs890S) {
        if (c == '2') {
            Send(rx ? "AN2199;" : "AN2099;");
            AntCaption('2');
        } else if (c == '1') {
            Send(rx ? "AN1199;" : "AN1099;");
            AntCaption('1');
        }
        Pressed(IDC_RX_ANT, rx);
    } else if ((g_ant == '2' || g_ant == '4') && g_kenwood70 != kenwood70::kTs990S) {
        WriteTrace("setantenna 3");
        if (g_kenwood70 == kenwood70::kTs480Sat) {
            Send("AN2;");
        } else if (g_kenwood70 == kenwood70::kTs590S) {
            Send(g_ant == '4' ? "AN219;" : "AN209;");
            g_rxant_on = g_ant == '4' ? 1 : 0;
        }
        AntCaption('2');
    } else if (g_kenwood70 == kenwood70::kTs990S) {
        WriteTrace(strprintf("main ant %d, rant %d", c, rx));
        if (c >= '1' && c <= '4') AntCaption(static_cast<char>(c));
        Pressed(IDC_RX_ANT, rx);
        Ts990Antenna("AN00", c, rx ? '1' : '0', g_ts990_ant, g_ts990_rxant);
        // With g_ant at 0x3231 the main receiver gets '1' and the sub receiver '2'; bit 0x8000
        // adds the sub receiver's receive antenna.
        const int sc = (g_ant >> 8) & 0x7f;
        const int srx = (g_ant & 0x8000) ? 1 : 0;
        WriteTrace(strprintf("sub ant %d, rant %d", sc, srx));
        if (sc >= '1' && sc <= '4') {
            SubCaption(strprintf("R2 A%c", static_cast<char>(sc)));
            Ts990Antenna("AN01", sc, srx ? '1' : '0', g_ts990_subant, g_ts990_subrxant);
        }
    } else {
        WriteTrace("setantenna 4");
        if (g_kenwood70 == kenwood70::kTs590S) {
            Send(g_ant == '3' ? "AN119;" : "AN109;");
            g_rxant_on = g_ant == '3' ? 1 : 0;
        } else if (g_kenwood70 == kenwood70::kTs480Sat) {
            WriteTrace("setantenna 6");
            Send("AN1;");
            AntCaption('1');
        }
    }
    if (!K3Class()) return;
    // The K3's receive antenna is a toggle: tap it only when the wanted state differs.
    const bool tapAllowed = !g_k3rxloop && !g_kx;
    if (g_ant == '3' || g_ant == '4') {
        if (!g_rxant_on && tapAllowed) Send("SWT25;");
        // Recorded even when no tap was allowed, so the stored state and the button follow the
        // request.
        g_rxant_on = 1;
        Pressed(IDC_RX_ANT, 1);
    } else if (g_ant == '1' || g_ant == '2') {
        if (g_rxant_on && tapAllowed) Send("SWT25;");
        g_rxant_on = 0;
        Pressed(IDC_RX_ANT, 0);
    }
    // The K3 Dual's sub-receiver antenna is sent on its own; what the panel shows is what the radio has, so
    // its reports are not answered with a switch back.
    if (g_k2 == model::kK3DualOrK4 && g_swlpanel) g_k3subaux = g_k3subauxsent = g_swlpanel->SMain();
    if (g_k3rxloop && g_vexa && g_mainwin) g_mainwin->SetBandDataByFreq();
}

void OmniAntenna() {
    const int c = g_ant & 0x7f;
    // The radio counts from 0, so '1' becomes a zero byte and the record needs its explicit length
    // of 5. A digit outside '1' to '4' falls back to the first antenna.
    const int index = (c >= '1' && c <= '4') ? c - '1' : 0;
    const char cmd[5] = {'C', '1', 'V', static_cast<char>(index), '\r'};
    // While the second receiver stands in for it, the Omni VII is still the one to reach, framed as
    // its own record.
    const int swapped = g_radioswapped;
    const int omni = g_omni7;
    g_radioswapped = 0;
    if (!g_omni7) g_omni7 = g_savedomni7;
    SendToRadio(cmd, 5);
    // Both globals were changed just for this one send. They must be put back before anything else
    // relies on them, or later commands would go to the wrong receiver.
    g_omni7 = omni;
    g_radioswapped = swapped;
    Caption(IDC_TX_ANT, (c == '2' || c == '4') ? "Ant 2" : "Ant 1");
    Pressed(IDC_RX_ANT, c == '3' || c == '4');
    // Antenna 2 has its own power limit. Power is lowered to it when above and is never raised
    // here.
    if ((c == '2' || c == '4') && g_maxant2 < g_power) SetTxPower(g_maxant2);
}

void YaesuReceiveAntennas() {
    int c = g_ant & 0x7f;
    if (c == 0) c = '1';
    AntCaption(static_cast<char>(c));
    int g = c;
    if (g_ant & 0x80) {
        // Before the FT-5000, '5' is sent only when the receive-antenna state changes. With
        // antenna 1, switching on sends "AN01;AN05;", a repeat sends "AN01;AN01;" and switching
        // off sends "AN01;AN05;" again. From the FT-5000 on, '5' is sent whenever the receive
        // antenna is wanted.
        g = (g_yrxant == 1 && !yaesu::IsFt5000OrLater(g_yaesu)) ? c : '5';
        g_yrxant = 1;
        Pressed(IDC_RX_ANT, 1);
    } else {
        g = (g_yrxant == 1 && !yaesu::IsFt5000OrLater(g_yaesu)) ? '5' : c;
        g_yrxant = 0;
        Pressed(IDC_RX_ANT, 0);
    }
    std::string cmd = strprintf("AN0%c;AN0%c;", static_cast<char>(c), static_cast<char>(g));
    if (yaesu::IsFt5000OrLater(g_yaesu)) {
        WriteTrace(strprintf("before g_ant %x, g_yrxant %d, g_yrx2ant %d", g_ant, g_yrxant, g_yrx2ant));
        // The sub receiver's half sits in the upper byte. With g_ant at 0xB231 the digit is '2'
        // and the receive bit is set, which adds "AN12;AN15;".
        int h = (g_ant >> 8) & 0x7f;
        if (h == 0) h = '1';
        SubCaption(strprintf("R2 RX%c", static_cast<char>(h)));
        int k = h;
        if (g_ant & 0x8000) {
            k = '5';
            g_yrx2ant = 1;
        } else {
            g_yrx2ant = 0;
        }
        cmd += strprintf("AN1%c;AN1%c;", static_cast<char>(h), static_cast<char>(k));
    }
    Send(cmd);
}

}  // namespace

// Picks one family and calls its routine. The network test is repeated in the first branches so
// that a network radio passes them by.
void setantenna() {
    WriteTrace(strprintf("Start setantenna g_ant %d", g_ant));
    const int c = g_ant & 0x7f;
    if (g_xk2000) {
        Send(c == '3' || c == '4' ? "CFGA1" : "CFGA0");
    } else if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode)) {
        PowerSdrAntennas();
    } else if (g_yaesu == yaesu::kNone && IsSemicolonRadio() && !slicemode::IsNetwork(g_slicemode)) {
        SemicolonAntennas();
    } else if (g_yaesu == yaesu::kNone) {
        // The Omni VII still needs its antenna set while a second receiver has taken its place, so
        // the saved flag counts as well.
        if (g_omni7 || (g_savedomni7 && g_radioswapped)) OmniAntenna();
    } else if (g_yaesu == yaesu::kFt450 || g_yaesu == yaesu::kFt950Group) {
        if (c == '2' || c == '4') {
            Send("AN02;");
            AntCaption('2');
        } else if (c == '3') {
            Send("AN03;");
            AntCaption('3');
        } else {
            Send("AN01;");
            AntCaption('1');
        }
    } else if (g_ftdx101) {
        // An empty digit would put a zero byte into the command, so antenna 1 stands in for it.
        const int a = c ? c : '1';
        Send(strprintf("AN0%c;", static_cast<char>(a)));
        AntCaption(static_cast<char>(a));
        // The receive antenna goes as a second command after the normal choice, so "AN03;" is the
        // last one the radio gets.
        if (g_ant & 0x80) Send("AN03;");
        Pressed(IDC_RX_ANT, g_ant & 0x80);
    } else if (yaesu::IsFt2000OrLater(g_yaesu)) {
        YaesuReceiveAntennas();
    }
}
