// The Omni VII's network audio relay. The program does not touch the audio itself: it passes the radio's
// receive-audio datagrams to the sound-card program on this computer and that program's transmit audio to
// the radio, tells the radio which streams to send, and keeps the sound-card program's parameters in line
// with the settings through two-byte messages [command, value].
//
// Receive audio is taken only from the radio's address, and the sound-card program's datagrams only from
// this computer, so no other host can feed audio to either side or make this program start anything. The
// sound-card program is started from beside this program's executable (an absolute path, never a name
// looked up elsewhere), and its settings file lives in the working folder.
#include "net/net_audio.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

SoundCardReports g_vexasc;
int g_vexascversion = 0;
int g_vexascstarted = 0;
int g_vexascrequests = 0;
long g_lastaudioseq = -1;
std::string g_netqueuetext, g_netqualitytext;

int g_always_on_changed = 0;

namespace {

constexpr int kAudioButton = 2615;               // the panel's network-audio ("RIP OK") button
constexpr std::uint32_t kLoopback = 0x7F000001;  // 127.0.0.1, host order

SOCKET g_ripsock = INVALID_SOCKET;      // 2: receive audio from the radio, "T" commands to it
SOCKET g_tripsock = INVALID_SOCKET;     // 3: transmit audio to the radio
SOCKET g_vexascsock = INVALID_SOCKET;   // 4: datagrams to the sound-card program
SOCKET g_vexascreply = INVALID_SOCKET;  // 5: the sound-card program's replies and transmit audio
std::uint32_t g_audioradio = 0;         // the radio's address, network order
int g_audioport = 0;                    // "PORT"
bool g_startattempted = false;          // the sound-card program is started once per run at most
// Starts at -1, which matches neither 0 nor 1, so the first pass allowed to send the speaker and
// display commands does send them.
int g_lastripok = -1;                   // "RIP OK" at the last housekeeping pass
bool g_ripsuspended = false;            // receive audio held off while the command queue backs up
int g_savedripok = 0;

void CloseSocket(SOCKET& s) {
    if (s == INVALID_SOCKET) return;
    WSAAsyncSelect(s, nullptr, 0, 0);
    closesocket(s);
    s = INVALID_SOCKET;
}

sockaddr_in Address(std::uint32_t networkOrder, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = networkOrder;
    return a;
}

// One socket of the chain: created, bound when bindTo is given, made non-blocking. Traces as numbered.
SOCKET MakeSocket(int n, const sockaddr_in* bindTo) {
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET) {
        WriteTrace(strprintf("socket %d failed", n));
        return INVALID_SOCKET;
    }
    if (bindTo) {
        int one = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(s, reinterpret_cast<const sockaddr*>(bindTo), sizeof *bindTo) != 0) {
            WriteTrace(strprintf("bind %d failed", n));
            closesocket(s);
            return INVALID_SOCKET;
        }
    }
    // OnSock2 and OnSock3 read until recvfrom fails; on a blocking socket that last read would
    // wait for another datagram and hold up the message handler.
    unsigned long nonblocking = 1;
    WriteTrace(strprintf("ioctlsocket %d rc %d", n, ioctlsocket(s, FIONBIO, &nonblocking)));
    return s;
}

// Sends one datagram and reports the outcome only in the trace: nothing is retried and callers get
// no result. A null good text suppresses the success line.
void SendTo(SOCKET s, const char* bytes, int len, std::uint32_t addr, int port, const char* good,
            const char* bad) {
    if (s == INVALID_SOCKET || len <= 0) {
        WriteTrace(strprintf("%s rc %d, length %d", bad, -1, len));
        return;
    }
    const sockaddr_in to = Address(addr, port);
    const auto rc =
        ::sendto(s, bytes, static_cast<size_t>(len), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (rc == len) {
        if (good) WriteTrace(good);
    } else {
        WriteTrace(strprintf("%s rc %d, length %d", bad, static_cast<int>(rc), len));
    }
}

void Command(int command, int value) {
    const char msg[2] = {static_cast<char>(command), static_cast<char>(value)};
    SendToVexasc(msg, 2);
}

std::string Hex(const BYTE* data, int len) {
    std::string t = strprintf("count %03X ", len);
    for (int i = 0; i < len; ++i) t += strprintf("%02X ", data[i]);
    return t;
}

// The same test by which SoundCardProgram picks vexasc4. Keep the two in step: sendptt sends the
// latency command only when this holds.
bool NewSound() { return g_dspversion >= 1036 && !g_oldsound; }

void StartSoundCardProgram() {
    if (g_startattempted) return;
    // Set before the checks, so an empty path or a missing file also uses up the one attempt and
    // later audio datagrams do not repeat the search.
    g_startattempted = true;
    const std::string path = SoundCardProgram();
    if (path.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        WriteTrace("sound-card program " + path + " not available");
        return;
    }
    const long pid = platform::StartProcess({path});
    if (pid < 0) {
        WriteTrace("sound-card program " + path + " could not be started");
        return;
    }
    g_vexascstarted = 1;
    WriteTrace("started " + path);
}

// Distance from verq forward to putqueue in the ring. Adding the ring size keeps the difference
// from going negative after a wrap: putqueue 3 with verq two slots before the end gives 5.
int Unconfirmed() { return (putqueue - verq + kCommandQueueSlots) % kCommandQueueSlots; }

bool Cw() { return g_mode == MODE_CW || g_mode == MODE_CWR; }

// Receive and transmit audio of the sound-card program, by the transmit state.
void AudioDirection(bool transmitting, int monitorOrOption) {
    if (transmitting) {
        if (!monitorOrOption)
            Command(3, 0);
        else if (g_vexasc.rxaudio == 0)
            Command(3, 1);
        // A report of -1 is neither 0 nor 1, so transmit audio is switched on only after the
        // program has reported it off; the switch-off needs no report.
        if (Cw() || !g_ripok || g_notrip)
            Command(1, 0);
        else if (g_vexasc.txaudio == 0)
            Command(1, 1);
        if (Cw() && g_vexasc.rxaudio == 1) Command(3, 0);
    } else {
        Command(3, g_ripok ? 1 : 0);
        if (g_vexasc.txaudio == 1) Command(1, 0);
    }
}

// The stream command's mode byte for the radio.
int StreamMode(bool transmitting, int monitorOrOption) {
    // Transmitting outside CW with monitorOrOption 1, g_ripok alone gives 5, g_ripok with g_notrip
    // gives 9, and g_ripok clear gives 8. In CW with g_ripok clear or g_notrip set the result is
    // 4, whatever monitorOrOption holds.
    if (g_ripok) {
        if (!transmitting) return 1;
        if (g_notrip) return Cw() ? 4 : 8 + monitorOrOption;
        return 4 + monitorOrOption;
    }
    if (!transmitting) return 0;
    return Cw() ? 4 : 8;
}

}  // namespace

// Each old socket is closed just before its replacement is made. A failure returns at once, so the
// sockets further down stay as they were. With a base port of 5000 the radio side uses 5002 and
// 5004, replies arrive on 5102, and datagrams for the sound-card program go to 5100.
void CreateAudioSockets(std::uint32_t radioAddress, int port) {
    g_audioradio = radioAddress;
    g_audioport = port;
    CloseSocket(g_ripsock);
    const sockaddr_in rip = Address(htonl(INADDR_ANY), port + 2);
    g_ripsock = MakeSocket(2, &rip);
    if (g_ripsock == INVALID_SOCKET) return;
    if (g_mainwin) WSAAsyncSelect(g_ripsock, *g_mainwin, WM_SOCK_RIP, FD_READ);
    CloseSocket(g_tripsock);
    const sockaddr_in trip = Address(htonl(INADDR_ANY), port + 4);
    g_tripsock = MakeSocket(3, &trip);
    if (g_tripsock == INVALID_SOCKET) return;
    CloseSocket(g_vexascsock);
    g_vexascsock = MakeSocket(4, nullptr);
    if (g_vexascsock == INVALID_SOCKET) return;
    CloseSocket(g_vexascreply);
    const sockaddr_in reply = Address(htonl(kLoopback), port + 102);
    g_vexascreply = MakeSocket(5, &reply);
    if (g_vexascreply == INVALID_SOCKET) return;
    if (g_mainwin) WSAAsyncSelect(g_vexascreply, *g_mainwin, WM_SOCK_TRIP, FD_READ);
}

void SendTCommand(const char* bytes, int len) {
    // With the two pass-code bytes in front, 64 bytes make 66, which fits the 70-byte buffer. A
    // longer command is dropped without a trace.
    if (bytes == nullptr || len <= 0 || len > 64) return;
    char datagram[70];
    // The pass code goes high byte first: 0x1234 is sent as 12 34.
    datagram[0] = static_cast<char>((g_passcode >> 8) & 0xFF);
    datagram[1] = static_cast<char>(g_passcode & 0xFF);
    std::memcpy(datagram + 2, bytes, static_cast<size_t>(len));
    if (g_trace_level > 0) {
        std::string t = "Send T command ";
        for (int i = 0; i < len; ++i)
            t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<BYTE>(bytes[i])));
        WriteTrace(t);
    }
    SendTo(g_ripsock, datagram, len + 2, g_audioradio, g_audioport + 2, "good T command send",
           "bad T command send");
}

void StartRadioAudio() {
    const char start[5] = {'*', 'T', 0x05, 0x03, '\r'};
    SendTCommand(start, 5);
    SendTCommand(start, 5);
}

void SendTripToRadio(const char* bytes, int len) {
    SendTo(g_tripsock, bytes, len, g_audioradio, g_audioport + 4, "good TRIP send", "bad TRIP send");
}

void SendToVexasc(const char* bytes, int len) {
    if (len == 2)
        WriteTrace(strprintf("vexasc command %d, value %d", static_cast<BYTE>(bytes[0]),
                             static_cast<BYTE>(bytes[1])));
    SendTo(g_vexascsock, bytes, len, htonl(kLoopback), g_audioport + 100,
           len == 2 ? nullptr : "good RIP send", "bad RIP send");
}

void WriteVexascIni() {
    const long port = g_port;
    WriteTrace(strprintf("write new port %ld", port));
    const std::string path = "vexasc.ini";
    WritePrivateProfileStringA("StartUp", "PORT", strprintf("%ld", port).c_str(), path.c_str());
    WritePrivateProfileStringA("SPECIAL", "TRACE", g_trace_level > 0 ? "1" : "0", path.c_str());
}

// Firmware 1036 gives vexasc4; 1030, or 1036 with g_oldsound, gives vexasc3; 1023 and below give
// an empty path.
std::string SoundCardProgram() {
    if (g_debugsound) return std::string();
    const char* name = nullptr;
    if (g_dspversion >= 1036 && !g_oldsound)
        name = "vexasc4";
    else if (g_dspversion > 1023)
        name = "vexasc3";
    if (!name) return std::string();
    return platform::ExecutableDir() + "/" + name;
}

void TakeReceiveAudio(const BYTE* data, int len) {
    if (data == nullptr || len <= 0) return;
    g_audioreceived = 1;
    if (g_omnilinkstate < 3) {
        // The radio has not been told to start yet: this is a stream left from before.
        g_linkreset = 1;
        StartRadioAudio();
        return;
    }
    StartSoundCardProgram();
    if (g_trace_level > 0) {
        WriteTrace(strprintf("rip recv length %d", len));
        WriteTrace("From Ethernet RIP " + Hex(data, len));
    }
    // The first datagram raises the counter to 1 and asks for the version. At 20 it falls back to
    // 1 and asks again, so an unanswered request is repeated every 19 datagrams. The answer sets
    // it to 100, past the limit of 30, which ends the requests.
    if (g_vexascrequests < 30) {
        ++g_vexascrequests;
        if (g_vexascrequests == 20) g_vexascrequests = 1;
    }
    if (g_vexascrequests == 1) {
        WriteTrace("request vexasc version");
        Command(5, 0);
    }
    if (g_pcvolume != g_vexasc.volume) Command(20, g_pcvolume);
    ++g_datagramcount;
    if (len >= 4) {
        // Bytes 2 and 3 hold a 16-bit sequence number, high byte first: 01 2C is 300. After 65535
        // the expected next is 0. A gap counts as one loss however many datagrams are missing.
        const long seq = (static_cast<long>(data[2]) << 8) | data[3];
        if (g_lastaudioseq >= 0 && seq != ((g_lastaudioseq + 1) & 0xFFFF)) {
            ++g_losscount;
            WriteTrace(strprintf("bad seq seqnum %ld, last %ld", seq, g_lastaudioseq));
        }
        g_lastaudioseq = seq;
    }
    SendToVexasc(reinterpret_cast<const char*>(data), len);
}

// The length tells the kinds apart: one byte is the version, two bytes are a parameter report, and
// anything longer is transmit audio.
void TakeSoundCardDatagram(const BYTE* data, int len) {
    if (data == nullptr || len <= 0) return;
    if (len == 1) {
        g_vexascversion = data[0];
        WriteTrace(strprintf("VEXASC Version %d", g_vexascversion));
        g_soundversion = strprintf("Sound Card VERSION %d", g_vexascversion);
        g_vexascrequests = 100;
        return;
    }
    if (len == 2) {
        const int c = data[0];
        int v = data[1];
        // The bytes '3' '1' set rxaudio to 1. Volume, microphone gain and latency use data[1]
        // instead, because there 48 or 49 is a plain number and not the digit 0 or 1.
        if (v == '0' || v == '1') v -= '0';  // a flag arrives as a digit
        switch (c) {
            case '1':
                g_vexasc.txaudio = v;
                break;
            case '3':
                g_vexasc.rxaudio = v;
                break;
            case '6':
                g_vexasc.rxcomp = v;
                break;
            case '8':
                g_vexasc.txcomp = v;
                break;
            case '+':
                g_vexasc.option = v;
                break;
            case '-':
                g_vexasc.monitor = v;
                break;
            case 'V':
                g_vexasc.volume = data[1];
                break;
            case 'M':
                g_vexasc.micgain = data[1];
                break;
            case 'N':
                g_vexasc.latency = data[1] * 100;
                break;
            default:
                WriteTrace(strprintf("VEXASC returned command %d, value %d", c, data[1]));
                return;
        }
        WriteTrace(strprintf("VEXASC returned command %s, value %d",
                             std::string(1, static_cast<char>(c)).c_str(), data[1]));
        return;
    }
    if (!g_pttstate) return;  // transmit audio only while the transmitter is keyed on the network
    if (g_trace_level > 0) {
        WriteTrace(strprintf("trip recv length %d", len));
        WriteTrace("From Ethernet TRIP " + Hex(data, len));
    }
    SendTripToRadio(reinterpret_cast<const char*>(data), len);
}

void OnSock2(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    WriteTrace("OnSock2 called");
    if (g_ripsock == INVALID_SOCKET) return;
    for (;;) {
        BYTE buf[256];
        sockaddr_in from{};
        socklen_t fromlen = sizeof from;
        const auto got = ::recvfrom(g_ripsock, buf, 255, 0, reinterpret_cast<sockaddr*>(&from), &fromlen);
        if (got < 0) break;
        // Both addresses are in network order, so they compare directly. While g_audioradio is 0
        // every datagram is dropped.
        if (from.sin_addr.s_addr != g_audioradio || g_audioradio == 0) {
            char addr[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &from.sin_addr, addr, sizeof addr);
            WriteTrace(
                strprintf("audio datagram from %s:%d is not the radio, dropped", addr, ntohs(from.sin_port)));
            continue;
        }
        TakeReceiveAudio(buf, static_cast<int>(got));
    }
    WriteTrace("OnSock2 exited");
}

void OnSock3(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    WriteTrace("OnSock3 called");
    if (g_vexascreply == INVALID_SOCKET) return;
    for (;;) {
        BYTE buf[2048];
        sockaddr_in from{};
        socklen_t fromlen = sizeof from;
        const auto got =
            ::recvfrom(g_vexascreply, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromlen);
        if (got < 0) break;
        if (ntohl(from.sin_addr.s_addr) != kLoopback) {
            WriteTrace("sound-card datagram not from this computer, dropped");
            continue;
        }
        TakeSoundCardDatagram(buf, static_cast<int>(got));
    }
}

// One housekeeping pass for the audio link. The order matters: step 3 may change g_ripok, and the
// later steps build the speaker, parameter and stream commands from the changed value. Most
// parameters are sent where the last report differs from the setting, so a lost command is
// repeated on a later pass.
void sendptt() {
    WriteTrace("sendptt");
    if (g_omni7 != omni7::kEthernet) return;
    // 1. The link figures.
    g_netqueuetext = strprintf("%d", Unconfirmed() % 100);
    // 1000 datagrams with 5 losses show as 99.50; with none received the figure is 0.00, which
    // avoids a division by zero.
    const double quality = g_datagramcount
                               ? (static_cast<double>(g_datagramcount) - static_cast<double>(g_losscount)) /
                                     static_cast<double>(g_datagramcount) * 100.0
                               : 0.0;
    g_netqualitytext = strprintf("%3.2f", quality);
    if (g_swlpanel) g_swlpanel->ShowNetAudioFigures(g_netqueuetext, g_netqualitytext);
    // Halving both counts keeps their ratio but takes weight from older traffic, so the figure
    // follows recent quality: 1002 and 10 become 501 and 5.
    if (g_datagramcount > 1000) {
        g_datagramcount /= 2;
        g_losscount /= 2;
    }
    // 2. Nothing more until the radio has been told to start.
    if (g_omnilinkstate < 3) {
        if (g_swlpanel) g_swlpanel->ShowButton(kAudioButton, false);
        return;
    }
    // 3. Receive audio waits while the command queue backs up.
    const int unconfirmed = Unconfirmed();
    // Two thresholds keep receive audio from flickering: it stops above 10 waiting commands and
    // returns only at 0, and a count in between changes nothing.
    if (unconfirmed > 10 && !g_ripsuspended) {
        g_ripsuspended = true;
        g_savedripok = g_ripok;
        g_ripok = 0;
        WriteTrace(strprintf("saverip total q %d", unconfirmed));
    } else if (unconfirmed == 0 && g_ripsuspended) {
        g_ripsuspended = false;
        g_ripok = g_savedripok;
        WriteTrace("restore rip");
    }
    // While audio is held off, g_ripok is 0 and this is false even with the transmitter keyed, so
    // StreamMode gives 0 and AudioDirection takes its receiving branch.
    const bool transmitting = g_pttstate && !g_ripsuspended;
    // 4. The radio's own speaker and display follow "RIP OK".
    if (g_dspversion > 1018 && (g_ripok != g_lastripok || g_always_on_changed) && !sweepactive) {
        g_lastripok = g_ripok;
        g_always_on_changed = 0;
        SendToRadio(strprintf("C2O%c\r", g_ripok && !g_speakeralwayson ? '1' : '0').c_str(), 5);
        SendToRadio(strprintf("C2N%c\r", g_ripok && !g_displayalwayson ? '0' : '1').c_str(), 5);
    }
    // 5. The sound-card program's parameters.
    WriteTrace(strprintf("vexascstarted %d", g_vexascstarted));
    const int option = g_dspversion >= 1036 ? 1 : 0;
    const int monitor = g_swlpanel ? (g_swlpanel->Monitor() ? 1 : 0) : 0;
    const int monitorOrOption = (monitor || option) ? 1 : 0;
    if (g_vexascstarted) {
        // The program reports the gain plus one: a gain of 40 has to come back as 41, or the
        // command is sent again.
        if (g_vexasc.micgain != g_pcmicgain + 1) Command(21, g_pcmicgain);
        // Latency travels in whole hundreds: 250 is sent as 2, and a report of 2 is stored as 200.
        // Comparing that with the unrounded 250 would send the command on each pass.
        if (NewSound() && g_vexasc.latency != (g_omni7latency / 100) * 100) Command(22, g_omni7latency / 100);
        WriteTrace(strprintf("DSPVersion %d", g_dspversion));
        const int rxcomp = g_dspversion >= 1036 ? 1 : (g_ripcomp ? 1 : 0);
        const int txcomp = g_dspversion >= 1036 ? 1 : (g_tripcomp ? 1 : 0);
        if (g_vexasc.rxcomp != rxcomp) Command(6, rxcomp);
        if (g_vexasc.option != option) Command(11, option);
        if (g_vexasc.monitor != monitor) Command(13, monitor);
        if (g_vexasc.txcomp != txcomp) Command(8, txcomp);
        AudioDirection(transmitting, monitorOrOption);
    }
    // 6. The streams the radio sends.
    if (g_swlpanel) {
        g_swlpanel->ShowButton(kAudioButton, true);
        g_swlpanel->ShowButtonState(kAudioButton, transmitting ? 1 : 0);
    }
    int flags = 0;
    // rxcomp counts 2 and txcomp 1, so g_ripcomp alone gives 2 on older firmware, which gets 0
    // while g_ripok is clear. Firmware 1036 and up gets 3 either way.
    if (g_ripok || g_dspversion >= 1036) {
        const int rxcomp = g_dspversion >= 1036 ? 1 : (g_ripcomp ? 1 : 0);
        const int txcomp = g_dspversion >= 1036 ? 1 : (g_tripcomp ? 1 : 0);
        flags = 2 * rxcomp + txcomp;
    }
    const char stream[5] = {'*', 'T', static_cast<char>(StreamMode(transmitting, monitorOrOption)),
                            static_cast<char>(flags), '\r'};
    SendTCommand(stream, 5);
    // 7. A SteppIR on the radio's accessory port follows the transmit frequency.
    if (g_steppir) {
        const double f = g_split ? OPP_radio_freq : radio_freq;
        if (f < 55.0) {
            const double hz = f * 1e6;
            // 14.025 gives the eight digits 14025000 and the byte 12; 7.1 gives the seven digits
            // 7100000 and the byte 11. The digit width and that byte have to change together.
            const std::string digits = f >= 10.0 ? strprintf("%08.0f", hz) : strprintf("%07.0f", hz);
            std::string cmd = "*E";
            cmd += static_cast<char>(f >= 10.0 ? 12 : 11);
            // The literal is split because a hexadecimal escape swallows the hex digits that
            // follow it; joined, A and F would become part of the escape.
            cmd +=
                "\x40"
                "AF" +
                digits + "\r\r";
            SendToEthernet(cmd.data(), static_cast<int>(cmd.size()));
        }
    }
}

// Lowers the link state to 1 at most, so later sendptt passes end after the link figures and
// TakeReceiveAudio relays nothing until the state is back at 3. g_startattempted stays set, so the
// program is not started a second time in the same run.
void StopVexasc() {
    Command(1, 0);
    Command(10, 0);
    WriteVexascIni();
    if (g_omnilinkstate > 1) g_omnilinkstate = 1;
    g_ripok = 0;
    g_vexascstarted = 0;
    if (g_swlpanel) g_swlpanel->ShowButtonState(kAudioButton, 0);
    WriteTrace("vexasc stopped");
}

void CloseNetAudio() {
    // The last commands need this socket open, so they come before the closing below. Without it
    // there is no way to reach the program, and the settings file is left alone.
    if (g_vexascsock != INVALID_SOCKET) {
        WriteVexascIni();
        Command(1, 0);
        Command(10, 0);
    }
    CloseOmniLink();
    CloseSocket(g_ripsock);
    CloseSocket(g_tripsock);
    CloseSocket(g_vexascsock);
    CloseSocket(g_vexascreply);
}
