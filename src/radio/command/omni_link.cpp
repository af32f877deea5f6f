// The Omni VII over UDP: its socket, the pass code in front of every datagram, the verified queue with
// several commands in flight, and the receive handler that feeds the radio's records to the reply path.
//
// The link stays off until "RADIO IP" names the radio. A dotted address is taken as it is; a host name is
// looked up on a worker thread, and commands wait for nothing meanwhile (they are dropped with a trace and
// the wake-up watchdog tries again). Datagrams are taken only from the radio's address and port, and the
// pass code never reaches a trace.
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "net/host_lookup.h"
#include "net/net_audio.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "radio/command/memory_transfer.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/tentec_records.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

// Sends commands to the radio and holds queued ones until the radio's read-back repeats them.
// SendOmniEthernet adds the leading '*', SendTenTecNetwork opens the link on demand and then sends
// or queues, and PumpNetworkQueue sends each queued command followed by its query. OnSock compares
// answers with the oldest unconfirmed slot; RetryNetworkQueue goes back to that slot. The ring
// relies on the order verq, getqueue, putqueue: sent but unconfirmed slots lie between the first
// two, unsent ones between the last two. g_omnilinkstate is 0 when closed, 1 without an address, 2
// once open, 3 after a queued 'I' command.
int g_omnilinkstate = 0;

namespace {

SOCKET g_radiosock = INVALID_SOCKET;
std::uint32_t g_radioaddr = 0;  // network byte order
int g_radioport = 0;
HostLookup g_radiolookup;  // "RADIO IP" when it holds a host name

int Next(int i) { return (i + 1) % kCommandQueueSlots; }
// Steps forward round the ring, from 0 to kCommandQueueSlots - 1; from the last slot to slot 1 it
// gives 2. Equal indexes mean empty, so a completely full ring could not be told from an empty
// one.
int Distance(int from, int to) { return (to - from + kCommandQueueSlots) % kCommandQueueSlots; }

// The radio's address from "RADIO IP": false while there is none (yet).
bool RadioAddress() {
    if (g_radioip.empty()) {
        // State 1 remembers that this was traced, so repeated commands without an address do not
        // fill the trace.
        if (g_omnilinkstate != 1) WriteTrace("no radio IP set, Omni VII link off");
        g_omnilinkstate = 1;
        return false;
    }
    std::uint32_t a = 0;
    // A host name takes at least two calls: the first starts the lookup and returns false, and a
    // later command finds the answer that OnOmniHostFound stored.
    switch (g_radiolookup.Find(g_radioip, g_mainwin, WM_OMNI_HOST_FOUND, &a)) {
        case HostLookup::Result::kAddress:
            break;
        case HostLookup::Result::kStarted:
            WriteTrace("host name");
            g_omnilinkstate = 1;
            return false;
        case HostLookup::Result::kPending:
            WriteTrace("radio host name lookup running");
            return false;
        case HostLookup::Result::kBadAddress:
            WriteTrace("bad radio IP");
            return false;
        case HostLookup::Result::kFailed:
            WriteTrace("gethostbyname failed");  // the next command tries again
            return false;
    }
    // Kept in network byte order because SendToEthernet and OnSock use it directly against
    // sin_addr; only the trace converts it.
    g_radioaddr = a;
    WriteTrace(strprintf("radio ip %08lx", static_cast<unsigned long>(ntohl(a))));
    return true;
}

bool OpenLink() {
    // Winsock is started once per process. A failure leaves this false, so the next command tries
    // again.
    static bool started = false;
    if (!started) {
        WSADATA data;
        if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
            WriteTrace("socket init failed");
            return false;
        }
        WriteTrace("socket init worked");
        started = true;
    }
    // A new link starts with the full window again, since OnSock may have cut it to 0 on the
    // previous one.
    qdiffmax = g_queuemax;
    if (g_omnilinkstate <= 1) WriteVexascIni();
    if (!RadioAddress()) return false;
    g_radioport = static_cast<int>(g_port);
    // Any socket still held goes first; otherwise its handle would be lost when g_radiosock is
    // overwritten, and it would still occupy the local port.
    CloseOmniLink();
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET) {
        WriteTrace("socket failed");
        return false;
    }
    int one = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The local port is the same number as the radio's port.
    local.sin_port = htons(static_cast<std::uint16_t>(g_radioport));
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        WriteTrace("bind failed");
        closesocket(s);
        return false;
    }
    // OnSock reads until recvfrom fails, so a blocking socket would hang the window thread once
    // the last datagram is taken.
    unsigned long nonblocking = 1;
    WriteTrace(strprintf("ioctlsocket rc %d", ioctlsocket(s, FIONBIO, &nonblocking)));
    if (g_mainwin) WSAAsyncSelect(s, *g_mainwin, WM_SOCK_RADIO_UDP, FD_READ);
    g_radiosock = s;
    CreateAudioSockets(g_radioaddr, g_radioport);
    // Set only after every step that can fail, so a failed open stays below 2 and the next command
    // opens again.
    g_omnilinkstate = 2;
    return true;
}

// True for commands that skip the verified queue and are sent once, without a query or retry.
// "*M11\r" gives false and is queued; "*C2K" with its value gives true, as does text without the
// leading '*'.
bool SentDirect(const char* cmd, int len) {
    if (cmd[0] == '?' || cmd[0] == 'Z') return true;
    if (cmd[0] != '*' || len < 2) return true;
    const char letter = cmd[1];
    // A memory store's read-back "?S" answers with the S-meter, so it can never be confirmed.
    if (letter == 'T' || letter == 'Z' || letter == 'S') return true;
    if (letter == 'A' && sweepactive) return true;
    // Four bytes are needed before three can be compared after the '*'.
    return len >= 4 && (std::memcmp(cmd + 1, "C2K", 3) == 0 || std::memcmp(cmd + 1, "C1P", 3) == 0 ||
                        std::memcmp(cmd + 1, "C2A", 3) == 0);
}

void StartVerifyTimer() {
    // The flag tells the other methods that a tick is already due, so they do not keep pushing it
    // back by setting the timer again.
    g_verifytimer = 1;
    if (g_mainwin) g_mainwin->SetTimer(TIMER_VERIFY_QUEUE, static_cast<UINT>(g_verifyperiod));
}

// The record of a datagram handed to the reply path as if read from the port.
void Inject(const char* rec, int len) {
    if (len > static_cast<int>(sizeof g_netrecord)) len = static_cast<int>(sizeof g_netrecord);
    std::memcpy(g_netrecord, rec, static_cast<size_t>(len));
    // The length is nonzero only during the oncomm call, which runs to its end before the next
    // datagram is read.
    g_netrecordlen = len;
    if (g_mainwin) g_mainwin->oncomm(RadioidCommDev);
    g_netrecordlen = 0;
}

}  // namespace

// Hex text for the trace with the two pass code bytes starred out: a datagram carrying "*T" gives
// "** ** 2A 54 ". The BYTE cast keeps values above 7F from being sign-extended.
std::string MaskedDatagramText(const char* datagram, int len) {
    std::string t;
    for (int i = 0; i < len; ++i)
        t += i < 2 ? std::string("** ")
                   : strprintf("%02hX ", static_cast<unsigned short>(static_cast<BYTE>(datagram[i])));
    return t;
}

// Only stores the answer; the link itself is opened by the next command that finds it closed.
void OnOmniHostFound(WPARAM generation, LPARAM address) {
    if (!g_radiolookup.Answer(generation, address)) WriteTrace("stale host name answer dropped");
}

void CloseOmniLink() {
    if (g_radiosock != INVALID_SOCKET) {
        // Ends the FD_READ messages before the handle goes. One already posted can still arrive,
        // and OnSock then returns on INVALID_SOCKET.
        WSAAsyncSelect(g_radiosock, nullptr, 0, 0);
        closesocket(g_radiosock);
    }
    g_radiosock = INVALID_SOCKET;
    // State 1 is left alone, so the missing-address trace is not repeated.
    if (g_omnilinkstate >= 2) g_omnilinkstate = 0;
}

// "M11\r" leaves as "*M11\r", five bytes. Commands starting with '?', 'X' or 'Z' go on unchanged.
void SendOmniEthernet(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    if (cmd[0] == '?' || cmd[0] == 'X' || cmd[0] == 'Z') {
        SendTenTecNetwork(cmd, len);
        return;
    }
    char framed[kCommandSlotBytes * 2 + 2];
    // One byte is reserved for the '*'. A command that fits here can still be too long for a queue
    // slot, which AddNetworkQueue checks.
    if (len > static_cast<int>(sizeof framed) - 1) {
        WriteTrace(strprintf("Command of %d bytes refused", len));
        return;
    }
    framed[0] = '*';
    std::memcpy(framed + 1, cmd, static_cast<size_t>(len));
    if (g_trace_level > 0) WriteTrace("added *\n");
    SendTenTecNetwork(framed, len + 1);
}

void SendTenTecNetwork(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    if (g_omnilinkstate < 2 && !OpenLink()) {
        WriteTrace("Omni VII link not open, command dropped");
        return;
    }
    // SentDirect would pass this command too; it is taken earlier because the queue reset and the
    // audio start must come before it is sent.
    if (cmd[0] == 'X') {
        ResetVerifiedQueue();
        StartRadioAudio();
        SendToEthernet(cmd, len);
        return;
    }
    if (SentDirect(cmd, len)) {
        SendToEthernet(cmd, len);
        return;
    }
    AddNetworkQueue(cmd, len);
}

void AddNetworkQueue(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    if (len > kCommandSlotBytes) {
        WriteTrace(strprintf("Command of %d bytes refused by the queue", len));
        NoteQueueGiveUp(cmd, len);
        return;
    }
    // Counts unconfirmed slots as well as unsent ones: both must stay intact, since OnSock
    // compares against them and a retry sends them again.
    const int waiting = Distance(verq, putqueue);
    if (waiting < kCommandQueueSlots - 2) {
        std::memcpy(CommandQueue.slots[putqueue], cmd, static_cast<size_t>(len));
        CommandQueue.lengths[putqueue] = len;
        putqueue = Next(putqueue);
        WriteTrace(strprintf("total queue %d, clear to send %d", waiting + 1, cleartosend));
        if (cleartosend == 1)
            PumpNetworkQueue();
        else if (!g_verifytimer)
            StartVerifyTimer();
        return;
    }
    // With the ring full the new command is the one dropped; the stored ones keep their places and
    // the timer keeps them moving.
    g_radioanswered = 0;
    g_qretries = 0;
    WriteTrace("queue full");
    NoteQueueGiveUp(cmd, len);
    StartVerifyTimer();
}

void PumpNetworkQueue() {
    bool sent = false;
    while (getqueue != putqueue && cleartosend == 1) {
        const int inflight = Distance(verq, getqueue);
        WriteTrace(strprintf("qdiff %d, qdiffmax %d, cleartosend %d, getq %d, verq %d", inflight, qdiffmax,
                             cleartosend, getqueue, verq));
        // The window closes after this command, not before it, so up to qdiffmax + 1 are in
        // flight. With qdiffmax 3 the fourth command closes it; with 0 each command waits for its
        // confirmation.
        if (inflight >= qdiffmax) cleartosend = 0;
        const char* cmd = CommandQueue.slots[getqueue];
        const int len = CommandQueue.lengths[getqueue];
        SendToEthernet(cmd, len);
        char query[5];
        int qlen = 0;
        // The query asks the radio to read the setting back; that answer is what OnSock matches to
        // this slot.
        VerifyQueueQuery(cmd, len, query, &qlen);
        SendToEthernet(query, qlen);
        if (len >= 2 && cmd[1] == 'I' && g_omnilinkstate == 2) g_omnilinkstate = 3;
        ++g_datagramcount;
        getqueue = Next(getqueue);
        sent = true;
    }
    if (sent && !g_verifytimer) StartVerifyTimer();
}

// Either gives up and wakes the radio, or sends again from the oldest unconfirmed command. With
// verq 5, getqueue 8, putqueue 10 and qdiffmax 3, slots 5 to 8 go out and 9 waits.
void RetryNetworkQueue() {
    const int unconfirmed = Distance(verq, getqueue);
    if (unconfirmed == 0) g_qretries = 0;  // the tick after the last confirmation is no retry
    if (g_qretries > 20 || unconfirmed > 97) {
        // Noted before g_qretries is cleared, because the trace below still needs the reason.
        const bool retries = g_qretries > 20;
        g_radioanswered = 0;
        g_qretries = 0;
        g_linkreset = 1;
        WriteTrace(retries ? "retry limit 20" : "queue full limit");
        ++g_queuegiveups;
        const std::string text =
            strprintf("Omni VII did not confirm %d command(s), waking the radio (%d given up)", unconfirmed,
                      g_queuegiveups);
        WriteEventLog(text);
        if (g_mainwin) g_mainwin->ShowStatusPopup(text);
        Wakeupradio();
        return;
    }
    if (unconfirmed > 0) {
        WriteTrace("retry needed");
        ++g_losscount;
        // Later commands are repeated along with the lost one, which keeps the radio's settings in
        // the order they were given.
        getqueue = verq;
    }
    cleartosend = 1;
    PumpNetworkQueue();
}

void SendToEthernet(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    char datagram[kCommandSlotBytes * 2 + 4];
    if (len > static_cast<int>(sizeof datagram) - 2) return;
    // High byte first: a pass code of 1234 (0x04D2) goes out as 04 D2.
    datagram[0] = static_cast<char>((g_passcode >> 8) & 0xFF);
    datagram[1] = static_cast<char>(g_passcode & 0xFF);
    std::memcpy(datagram + 2, cmd, static_cast<size_t>(len));
    if (g_trace_level > 0) WriteTrace("Send to ethernet " + MaskedDatagramText(datagram, len + 2));
    if (g_radiosock == INVALID_SOCKET) {
        WriteTrace(strprintf("bad send rc %d, length %d", -1, len + 2));
        return;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(g_radioport));
    to.sin_addr.s_addr = g_radioaddr;
    const auto rc = ::sendto(g_radiosock, datagram, static_cast<size_t>(len + 2), 0,
                             reinterpret_cast<sockaddr*>(&to), sizeof to);
    // A good send only means the datagram left this machine; delivery shows in the read-back.
    if (rc == len + 2)
        WriteTrace("good send");
    else
        WriteTrace(strprintf("bad send rc %d, length %d", static_cast<int>(rc), len + 2));
}

void OnSock(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    WriteTrace("OnSock called");
    if (g_radiosock == INVALID_SOCKET) return;
    for (;;) {
        char rec[256];
        sockaddr_in from{};
        socklen_t fromlen = sizeof from;
        const auto got = ::recvfrom(g_radiosock, rec, 255, 0, reinterpret_cast<sockaddr*>(&from), &fromlen);
        // Normally this means that nothing is left to read.
        if (got < 0) break;
        const int n = static_cast<int>(got);
        WriteTrace(strprintf("recv length %d", n));
        if (from.sin_addr.s_addr != g_radioaddr || ntohs(from.sin_port) != g_radioport) {
            char addr[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &from.sin_addr, addr, sizeof addr);
            WriteTrace(
                strprintf("datagram from %s:%d is not the radio, dropped", addr, ntohs(from.sin_port)));
            continue;
        }
        if (g_trace_level >= 2) {
            std::string t = strprintf("From Ethernet count %03X ", n);
            for (int i = 0; i < n; ++i) t += strprintf("%02X ", static_cast<BYTE>(rec[i]));
            WriteTrace(t);
        }
        // The shortest record is a letter, one value byte and CR: the read-back of a one-byte setting.
        if (n < 3) continue;
        const char first = rec[0];
        // These records go straight to the reply path; tested against the queue, they would count
        // as mismatches.
        if (first == '\r' || first == 'S' || first == 'T' || first == 'V' ||
            std::memcmp(rec, "C2K", 3) == 0 || std::memcmp(rec, "C2A", 3) == 0) {
            Inject(rec, n);
            continue;
        }
        if (verq != getqueue) {
            const char* cmd = CommandQueue.slots[verq];
            // For "*M11\r" this is 3, and the record must begin with "M11"; anything after that is
            // ignored.
            const int alen = CommandQueue.lengths[verq] - 2;  // without "*" and CR
            if (alen < 0 || n < alen || std::memcmp(rec, cmd + 1, static_cast<size_t>(alen)) != 0) {
                WriteTrace("does not match");
                // Repeated trouble drops the link to one command at a time until the whole queue
                // is confirmed.
                if (g_qretries > 3) qdiffmax = 0;
                continue;
            }
            verq = Next(verq);
            // With more than 90 still unconfirmed, getqueue is pulled back so that those slots are
            // sent again.
            if (Distance(verq, getqueue) > 90) {
                getqueue = verq;
                WriteTrace("out of order");
            }
            // Any confirmation restarts the count, so the limit in RetryNetworkQueue measures a
            // stretch without one.
            g_qretries = 0;
            if (verq == getqueue) {
                cleartosend = 1;
                WriteTrace("clear to send");
                g_verifytimer = 1;
                // Nothing is pumped from inside the read loop; the shortest delay replaces
                // g_verifyperiod so that waiting commands follow promptly.
                if (g_mainwin) g_mainwin->SetTimer(TIMER_VERIFY_QUEUE, 1);
                qdiffmax = g_queuemax;
            } else {
                WriteTrace("match but not clear");
            }
            continue;
        }
        WriteTrace("queue empty");
        // A memory read asks for the recalled channel's frequency, mode and filter itself: their answers
        // reach it even when the radio is not polled over the network.
        if ((g_o7ethernetpoll || MemoryReadAwaitingReplies()) &&
            (first == 'A' || first == 'B' || first == 'M' || first == 'W'))
            Inject(rec, n);
    }
    // Commands in flight with no timer running would wait forever if their answers were lost.
    if (verq != getqueue && !g_verifytimer) {
        cleartosend = 1;
        StartVerifyTimer();
        WriteTrace("force clear to send");
    }
    WriteTrace("OnSock exited");
}
