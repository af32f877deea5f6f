// The Flex API's command line ("C<seq>|text" and a line feed), its one sequence counter, and the client
// set-up after a connect: subscriptions, keep-alive and ping, binding to a GUI client and the settings push.
#include <cstring>

#include "core/main_win.h"
#include "panel/panel_globals.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/little_endian.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

// Formats text commands for the radio and sends them over the TCP link, numbering each from the
// shared counter g_flexseq. The small senders go through SendFlexCommand, which has FormatFlexCmd
// build the line. For a new connection ForgetFlexSession clears the session flags, and F6000Init1
// resets the slice table and asks for the first reports. BindToGuiClient then picks one of the GUI
// clients the radio has listed, and F6000Init2 pushes the panel's settings; flags hold the bind
// and the push to one run per session.
int g_flexseq = 0;
// 100000 lies outside 1 to 999, so until a bind is sent it equals no number that SendFlexCommand
// gives out.
int g_bindseq = 100000;
int g_bound = 0;
int g_bindsent = 0;
int g_f6kinit2done = 0;
std::string myclient_handle;
FlexGuiClient g_guiclients[kMaxGuiClients];
int g_clientindex = 0;

namespace {
// Longest command line sent; the radio's own lines are well below it.
constexpr int kMaxLine = 1024;
}  // namespace

// The output gets no terminating NUL, so callers must go by the returned length. Sequence 7 with
// "ping" gives "C007|ping" and a line feed, 10 bytes.
int FormatFlexCmd(int seq, const std::string& text, char* out, int cap) {
    // The explicit length 3 keeps the NUL in the search set; a bare literal would end before it. A
    // line feed inside the text would split it into two commands.
    if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return -1;
    const std::string line = strprintf("C%03d|", seq) + text + "\n";
    if (static_cast<int>(line.size()) > cap) return -1;
    std::memcpy(out, line.data(), line.size());
    return static_cast<int>(line.size());
}

bool SendFlexCommand(const std::string& text) {
    char line[kMaxLine];
    // After 999 the count returns to 1, so 0 is never sent and is free to mean that no command
    // went out, as in SetF6000PanAnt.
    const int seq = g_flexseq + 1 > 999 ? 1 : g_flexseq + 1;
    const int n = FormatFlexCmd(seq, text, line, kMaxLine);
    if (n < 0) {
        WriteTrace("Flex command refused: line end or length");
        return false;
    }
    // The counter moves only when the line was accepted, so a refused text uses up no number.
    g_flexseq = seq;
    SendToEthernetRadio(line, n);
    return true;
}

void SubScribeF6000() {
    WriteTrace("SubScribeF6000");
    SendFlexCommand("sub slice all");
}

void SubScribeMeterNumF6000(int number) {
    WriteTrace(strprintf("SubScribeMeterNumF6000 number %d", number));
    SendFlexCommand("sub meter all");
}

void SubscribeAllTX() {
    WriteTrace("SubscribeAllTX");
    SendFlexCommand("sub tx all");
}

void SubScribeClient() {
    WriteTrace("SubScribeClient");
    SendFlexCommand("sub client all");
}

void SetF6000KeepAlive() {
    WriteTrace("SetF6000KeepAlive");
    SendFlexCommand("keepalive enable");
}

void SetF6000UDPPort(int port) {
    WriteTrace(strprintf("SetF6000UDPPort %d", port));
    SendFlexCommand(strprintf("client udpport %d", port));
}

void SetF6000Persistence(int on) {
    WriteTrace(strprintf("SetF6000Persistence %d", on));
    SendFlexCommand(strprintf("radio set band_persistence_enabled=%d", on));
}

void SetF6000ClientBind(const std::string& clientId) {
    WriteTrace("Client Bind " + clientId);
    // Works out the number SendFlexCommand is about to take, with the same wrap: after 999 the
    // bind goes out as 1. It has to be done before the send, which advances g_flexseq.
    g_bindseq = g_flexseq + 1 > 999 ? 1 : g_flexseq + 1;
    SendFlexCommand("client bind client_id=" + clientId);
}

void SetF6000Ping() {
    WriteTrace("SetF6000Ping");
    SendFlexCommand("ping");
    if (g_mainwin) g_mainwin->SetTimer(TIMER_FLEX_PING, 1000);
    // The partner station learns this station's frequency, or in the six-pan set-up its monitored bands.
    if (g_wrtc || g_partnerband) {
        // radio_freq is in MHz: 7.025 becomes " 7025", padded to five characters. The length
        // counts the closing NUL too, so it is 6 here.
        const std::string khz = strprintf("%5.0f", radio_freq * 1000);
        const int len = static_cast<int>(khz.size()) + 1;
        WriteTrace(strprintf("to partner freq %s, length %d", khz.c_str(), len));
        SendToPartnerStation(khz.c_str(), len);
    } else if (g_f6k6panso2r) {
        // Three 32-bit little-endian band numbers in metres; 100 stands for a pan whose band is
        // not known yet.
        unsigned char bands[12];
        for (int i = 0; i < 3; ++i) PutLe32(bands + 4 * i, f6kpantbl[i].band);
        WriteTrace(strprintf("to partner pan1 %d, pan2 %d, pan3 %d", f6kpantbl[0].band, f6kpantbl[1].band,
                             f6kpantbl[2].band));
        SendToPartnerStation(reinterpret_cast<const char*>(bands), 12);
    }
}

std::string CleanSettingText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '[' || c == ']' || c == 0) continue;
        out += c;
        // The limit counts kept bytes, so removed characters do not use it up.
        if (out.size() >= 127) break;
    }
    return out;
}

void F6000Init1() {
    WriteTrace(strprintf("F6000Init1 bound %d", g_bound));
    if (g_dspversion < 3000) {
        // Older firmware keeps the transverters' transmit outputs from before: they start switched off.
        for (int k = 1; k <= 5; ++k)
            if (g_usertransverters[k].f6000txout != 0) SetF6000TxOut(g_usertransverters[k].f6000txout, 0);
    }
    if (g_f6ktxloop != 0 && g_mainwin) g_mainwin->SetTxLoopState(g_txloop);
    // Drops what the last connection left: with reported_freq at -1 no tune can pass as already
    // done. The loop must come before the version 2 assignments below, or it would wipe them.
    for (F6KSlice& s : slicetbl) {
        s.vexaassign = -1;
        s.mute = 1;
        s.index_letter = -1;
        s.reported_freq = -1;
    }
    const bool v3 = g_dspversion >= 3000;
    // Older firmware gets fixed slices, 0 for VFO A and 1 for VFO B. From 3000 on the slices stay
    // unassigned here.
    if (!v3) {
        slicetbl[0].vexaassign = 0;
        slicetbl[1].vexaassign = 1;
        WriteTrace("Version 2");
    }
    WriteTrace("f6kslice inited");
    g_flexconnected = 1;
    g_75init = 1;
    g_radioanswered = 1;
    if (v3) SubScribeClient();
    SetF6000KeepAlive();
    SetF6000Ping();
    g_tuning = 0;
    WriteTrace("turn off tuning f6k 3");
    // Newer firmware has only been asked for its client list at this point; these three
    // subscriptions are made here for older firmware alone.
    if (!v3) {
        SubscribeAllTX();
        SubScribeF6000();
        SubScribeMeterNumF6000(20);
    }
    WriteTrace("end F6000Init1");
}

// While no listed station matches, g_bindsent stays 0, so a later call with more clients listed
// can try again. Once a bind has been sent, further calls do nothing until the session is
// forgotten.
void BindToGuiClient() {
    if (g_bindsent || g_bound) return;
    // A lone client replaces the stored station name with its own; with several clients the stored
    // name decides.
    if (g_clientindex == 1) g_f6kstationname = CleanSettingText(g_guiclients[0].station);
    for (int i = 0; i < g_clientindex && i < kMaxGuiClients; ++i) {
        if (g_guiclients[i].station != g_f6kstationname) continue;
        SetF6000ClientBind(g_guiclients[i].client_id);
        myclient_handle = g_guiclients[i].handle;
        WriteTrace("myclient_handle " + myclient_handle);
        g_bindsent = 1;
        g_flexbound = 1;
        return;
    }
}

void F6000Init2() {
    // The push runs once per session, until ForgetFlexSession clears the flag, while the timer at
    // the end is started on every call.
    if (!g_f6kinit2done) {
        WriteTrace(strprintf("F6000Init2 bound %d", g_bound));
        // The radio takes the program's settings: audio, gain, filter, keyer, AGC, power and the rest.
        SetF6000AudioVolume(0, FlexAudioGain());
        SetF6000Audio(0, 0);
        SetRfGain(g_rfgain);
        SetFilter(g_rxfilter);
        // The panel's keyer step counts from the "KEYER CW" base plus 10 words per minute.
        SetF6000CWWPM(g_keyerspeed + g_keyercw + 10);
        SetAgcMode(g_agcmode);
        SetTxPower(g_power);
        SetSidetoneLevel(g_sidetone);
        SetF6000Delay(g_f6kdelay);
        SetF6000CWPitch(g_bfo);
        SetF6000CWXMSG();
        OnF6000PanPreamp();
        SetF6000VOX(g_voxstate);
        SetF6000VoxDelay(g_voxhang);
        if (g_dspversion >= 3000) {
            WriteTrace("f6000tx 1");
            SetF6000TX(0);
            SetF6000RITOn(0, 0);
            SetF6000RIT(0, 0);
            SetF6000XIT(0, 0);
        }
        SetF6000Persistence(1);
        if (g_f6kmodel >= 6600) ShowMonitorPreampOnPanel();
        WriteTrace("end F6000Init2");
    }
    if (g_mainwin) g_mainwin->SetTimer(TIMER_FLEX_VFO_INIT, 2000);
    g_f6kinit2done = 1;
}

// Leaves g_flexseq running and does not touch the slice table, which F6000Init1 resets. The client
// count must be cleared along with the entries, since BindToGuiClient goes by it: a leftover 1
// would make it take the station name from an emptied entry.
void ForgetFlexSession() {
    g_bound = 0;
    g_bindsent = 0;
    g_bindseq = 100000;
    g_clientindex = 0;
    for (FlexGuiClient& c : g_guiclients) c = FlexGuiClient{};
    g_guiclient = 0;
    g_flexbound = 0;
    g_f6kinit2done = 0;
    g_f6kfreqrcvd = 0;
    g_f6kmodercvd = 0;
}
