/*
 * Simulates radios over pseudo-terminals and a UDP socket, with no thread: the test calls Pump,
 * which reads the waiting bytes, cuts them into commands and answers each in turn. Both Ten-Tec
 * transports share TenTecCore, whose TakeCommand finds the command borders and whose Handle
 * changes the stored settings and returns the replies. The Kachina has its own framing and replies
 * inside its Pump. Unfinished commands on a pseudo-terminal wait in m_in for the next Pump, while
 * a UDP command must be whole within its datagram.
 */
#include "peers/tentec_radio.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "peers/pty_line.h"

namespace peers {

namespace {

// Returns the master end and puts the name of the end the program opens in path; on failure it
// returns -1 and leaves path alone.
int OpenPty(std::string* path) {
    int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m < 0) return -1;
    char name[128] = {};
    if (::grantpt(m) != 0 || ::unlockpt(m) != 0 || ::ptsname_r(m, name, sizeof name) != 0) {
        ::close(m);
        return -1;
    }
    *path = name;
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    // Raw mode is set through a short-lived slave descriptor. The default terminal mode would echo
    // the radio's bytes, translate CR and hold input back until a line end, which would spoil
    // binary records.
    if (slave >= 0) {
        termios t{};
        ::tcgetattr(slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
        ::close(slave);
    }
    return m;
}

// With waitMs 0 this takes only what is already there. A positive waitMs bounds the wait for the
// first bytes.
void ReadAll(int fd, std::string& into, int waitMs) {
    if (fd < 0) return;
    if (waitMs > 0) {
        pollfd pfd{fd, POLLIN, 0};
        ::poll(&pfd, 1, waitMs);
    }
    char buf[512];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // In waiting mode an empty read gets one more chance of 2 ms, so that a command arriving
        // in pieces is gathered in one call.
        if (n <= 0 && waitMs > 0) {
            pollfd pfd{fd, POLLIN, 0};
            if (::poll(&pfd, 1, 2) > 0) n = ::read(fd, buf, sizeof buf);
        }
        if (n <= 0) return;
        LineRead(fd, static_cast<size_t>(n));
        into.append(buf, static_cast<size_t>(n));
    }
}

// A write may take only part of the bytes, so the loop goes on from done. The descriptor is
// non-blocking: if the line is full or fails, the rest is dropped.
void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        LineWrote(fd, static_cast<size_t>(n));
        done += static_cast<size_t>(n);
    }
}

std::int64_t WordOf(const std::string& v) {
    if (v.size() < 4) return 0;
    std::int64_t hz = 0;
    // The unsigned cast matters: where char is signed, a byte such as 0xD8 would extend its sign
    // over the higher bytes already collected.
    for (int i = 0; i < 4; ++i) hz = (hz << 8) | static_cast<unsigned char>(v[static_cast<size_t>(i)]);
    return hz;
}

// Data bytes of the set commands whose values are binary (they may hold a CR byte).
int FixedData(char letter) {
    switch (letter) {
        case 'A':
        case 'B':
            return 4;
        case 'M':
            return 2;
        case 'R':  // memory channel byte
        case 'S':
            return 1;
        default:
            return -1;
    }
}

}  // namespace

// Shifts of 24, 16, 8 and 0 pick the bytes, so 14200000 (0x00D8ACC0) becomes 00 D8 AC C0. Bits
// above the lowest 32 are lost; WordOf is the inverse.
std::string HzBytes(std::int64_t hz) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((hz >> (24 - 8 * i)) & 0xFF);
    return s;
}

// Only these settings have a value at the start. A query for another stored setting gets no answer
// until it is set.
TenTecCore::TenTecCore(std::string version) : m_version(std::move(version)) {
    m_values["A"] = HzBytes(14200000);
    m_values["B"] = HzBytes(14250000);
    m_values["M"] = "11";
    m_values["W"] = std::string(1, '\x10');
    m_values["N"] = std::string(1, '\0');
}

// Noise is removed from in even when the result is false, but an unfinished command stays at the
// front, so the caller can append more bytes and call again.
bool TenTecCore::TakeCommand(std::string& in, std::string* cmd) {
    // ";"-protocol text is no Ten-Tec command (another program that opens a recycled terminal by name
    // may write some): it is dropped like any other noise between commands.
    for (;;) {
        const size_t semi = in.find(';');
        if (semi == std::string::npos) break;
        const size_t cr = in.find('\r');
        // A binary value may contain the byte of ';' (0x3B), so a buffer that starts with such a
        // command must not be cut there.
        const bool binary =
            (in.size() >= 2 && in[0] == '*' && FixedData(in[1]) >= 0) || in.compare(0, 4, "*C2K") == 0;
        // A CR before the semicolon means an ordinary command ends first, and it has to be taken
        // before the text behind it is judged.
        if (binary || (cr != std::string::npos && cr < semi)) break;
        in.erase(0, semi + 1);
    }
    while (!in.empty() && in[0] != '*' && in[0] != '?' && in[0] != 'X' && in[0] != 'P' && in[0] != 'Z')
        in.erase(0, 1);  // noise between commands
    if (in.empty()) return false;
    size_t len = 0;
    if (in.compare(0, 4, "*C2K") == 0) {
        len = 7;  // "*C2K", sequence byte, character, CR: either byte may be a CR
        if (in.size() < len) return false;
    } else if (in[0] == '*' && in.size() >= 2 && FixedData(in[1]) >= 0) {
        // The length is counted, not searched, because a value byte may equal CR: "*A" takes 2 + 4
        // + 1 = 7 bytes and "*M" takes 2 + 2 + 1 = 5.
        len = 2 + static_cast<size_t>(FixedData(in[1])) + 1;
        if (in.size() < len) return false;
    } else {
        const size_t cr = in.find('\r');
        if (cr == std::string::npos) return false;
        len = cr + 1;
    }
    *cmd = in.substr(0, len);
    in.erase(0, len);
    return true;
}

std::string TenTecCore::StatusText() const {
    std::string text = " RADIO START";
    // The Omni VII (model 588) names the mode it is controlled in.
    const bool omni = m_version.size() >= 4 && m_version.compare(m_version.size() - 4, 4, "-588") == 0;
    if (omni) text += m_frontpanel ? " - RADIO" : " - REMOTE";
    return text + "\r";
}

std::int64_t TenTecCore::FrequencyA() const { return WordOf(Value("A")); }
std::int64_t TenTecCore::FrequencyB() const { return WordOf(Value("B")); }
void TenTecCore::SetFrequencyA(std::int64_t hz) { m_values["A"] = HzBytes(hz); }

std::string TenTecCore::Value(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

// Each command is logged before it is examined, ignored ones too; the log is searched again below
// to tell which settings came from the program. Set commands return an empty list.
std::vector<std::string> TenTecCore::Handle(const std::string& cmd) {
    m_commands.push_back(cmd);
    std::vector<std::string> out;
    if (cmd == "XX\r" || cmd == "X\r") {
        ++m_resets;
        // After a reset the radio reports which program runs: its boot program (" DSP START") or its
        // radio program (" RADIO START"; the Omni VII adds its control mode). The version comes only
        // when asked for ("?V").
        out.push_back(m_boot ? std::string(" DSP START\r") : StatusText());
        return out;
    }
    if (cmd == "P1\r") {
        // The boot program starts the radio program, which reports that it started.
        if (m_boot) {
            m_boot = false;
            out.push_back(StatusText());
        }
        return out;
    }
    // The shortest set or query is three bytes, such as "?A" and CR. This check keeps body[0] and
    // cmd[1] below within a real command.
    if (cmd.size() < 3) return out;
    if (cmd[0] == '*') {
        const std::string body = cmd.substr(1, cmd.size() - 2);  // without "*" and CR
        // The body is "C2K", the sequence byte and the character; only the character at index 4 is
        // kept, and the sequence byte is not checked.
        if (body.size() == 5 && body.compare(0, 3, "C2K") == 0) {
            m_cwtext += body[4];
            return out;
        }
        if (m_memoryon && (body[0] == 'R' || body[0] == 'S') && body.size() == 2) {
            // The unsigned cast keeps channels 128 to 255 from turning negative where char is
            // signed, so that 255 can be recognised.
            const int number = static_cast<unsigned char>(body[1]);
            m_values[body.substr(0, 1)] = body.substr(1);  // read back like any other setting
            if (body[0] == 'S') {
                if (number != 255) m_memory[number] = {FrequencyA(), Value("M"), Value("W"), Value("T")};
                return out;
            }
            auto it = m_memory.find(number);
            // Recalling an empty channel changes only the frequency; modes, width and label keep
            // their former values.
            if (it == m_memory.end()) {
                SetFrequencyA(15000000);
                return out;
            }
            SetFrequencyA(it->second.hz);
            m_values["M"] = it->second.modes;
            m_values["W"] = it->second.width;
            m_values["T"] = it->second.label;
            return out;
        }
        // Settings under "C" use a three-character key and others one letter: "C1P" plus data is
        // stored under "C1P", while "M11" is stored as "11" under "M". The query below must form
        // its key the same way.
        const std::string key = body[0] == 'C' && body.size() >= 3 ? body.substr(0, 3) : body.substr(0, 1);
        m_values[key] = body.substr(key.size());
        return out;
    }
    if (cmd[0] != '?') return out;
    const std::string key = cmd[1] == 'C' && cmd.size() >= 5 ? cmd.substr(1, 3) : cmd.substr(1, 1);
    if (key == "V") {
        out.push_back(m_version + "\r");
        return out;
    }
    if (key == "C2K") {
        out.push_back("C2K" + std::string(1, static_cast<char>(m_cwroom)) + "\r");
        return out;
    }
    if (key == "T" && m_rx350) {
        std::string label = Value("T").substr(0, 15);
        label.resize(15, '\0');
        out.push_back("T" + label + "\r");
        return out;
    }
    if (key == "T") {
        // The meter record: "T", forward and reflected power and the other meters (17 bytes), CR.
        out.push_back("T" + std::string(17, '\0') + "\r");
        return out;
    }
    if (key == "S") {
        out.push_back(m_srecord + "\r");
        return out;
    }
    // The V, C2K, T and S queries have returned by now, so muting silences only the queries
    // answered from m_values.
    if (m_mute) return out;
    auto it = m_values.find(key);
    if (it == m_values.end()) return out;
    std::string value = it->second;
    // Looks for a logged set command with this key, so that starting defaults and values placed by
    // the test are not falsified.
    const bool setByProgram = std::any_of(m_commands.begin(), m_commands.end(), [&](const std::string& c) {
        return c.size() > key.size() + 1 && c[0] == '*' && c.compare(1, key.size(), key) == 0;
    });
    // Only the copy in value is altered and the stored setting stays right: "11" is reported once
    // as "10", and the next query can be correct. The count drops only when a wrong reply really
    // goes out.
    if (m_wrong > 0 && setByProgram && !value.empty()) {
        --m_wrong;
        value.back() = static_cast<char>(value.back() ^ 0x01);
    }
    out.push_back(key + value + "\r");
    return out;
}

// ---- serial Ten-Tec ----

PtyTenTec::PtyTenTec(const std::string& version) : m_core(version) {
    m_master = OpenPty(&m_path);
    LineOpened(m_master, m_path);
}

PtyTenTec::~PtyTenTec() {
    LineClosed(m_master);
    if (m_master >= 0) ::close(m_master);
}

int PtyTenTec::Pump(int waitMs) {
    // m_in may still hold an unfinished command from the last call. Remembering its size means
    // that only new bytes go into m_raw: with 3 left over and 4 read, just the 4 are appended.
    const size_t before = m_in.size();
    ReadAll(m_master, m_in, waitMs);
    m_raw.append(m_in, before, std::string::npos);
    int handled = 0;
    std::string cmd;
    while (TenTecCore::TakeCommand(m_in, &cmd)) {
        for (const std::string& a : m_core.Handle(cmd)) WriteAll(m_master, a);
        ++handled;
    }
    return handled;
}

void PtyTenTec::Inject(const std::string& bytes) { WriteAll(m_master, bytes); }

// ---- Omni VII over UDP ----

UdpOmni::UdpOmni(int port, int passcode, const std::string& version)
    : m_port(port), m_passcode(passcode), m_core(version) {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) return;
    int one = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.2", &a.sin_addr);
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_peeraddr = htonl(INADDR_LOOPBACK);
    m_peerport = port;
}

UdpOmni::~UdpOmni() {
    if (m_fd >= 0) ::close(m_fd);
}

void UdpOmni::SendToProgram(const std::string& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(m_peerport));
    to.sin_addr.s_addr = m_peeraddr;
    ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

int UdpOmni::Pump() {
    int handled = 0;
    for (;;) {
        char buf[512];
        sockaddr_in from{};
        socklen_t fl = sizeof from;
        const ssize_t n = ::recvfrom(m_fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fl);
        if (n < 0) break;
        const std::string d(buf, static_cast<size_t>(n));
        m_datagrams.push_back(d);
        // A usable datagram has two pass-code bytes and at least one more. Pass code 1234 is
        // 0x04D2, so it must start with 04 D2. Refused datagrams stay in m_datagrams.
        if (n < 3 ||
            ((static_cast<unsigned char>(d[0]) << 8) | static_cast<unsigned char>(d[1])) != m_passcode) {
            ++m_refused;
            continue;
        }
        // The reply address changes only after the pass code matched, so a refused sender cannot
        // redirect the answers.
        m_peeraddr = from.sin_addr.s_addr;
        m_peerport = ntohs(from.sin_port);
        std::string in = d.substr(2);
        std::string cmd;
        while (TenTecCore::TakeCommand(in, &cmd)) {
            for (const std::string& a : m_core.Handle(cmd)) {
                if (m_hold)
                    m_held.push_back(a);
                else
                    SendToProgram(a);
            }
            ++handled;
        }
    }
    return handled;
}

// Sending also ends the hold. Hold(false) alone leaves the answers already held in the queue until
// this is called.
void UdpOmni::ReleaseHeld(bool reversed) {
    if (reversed) std::reverse(m_held.begin(), m_held.end());
    for (const std::string& a : m_held) SendToProgram(a);
    m_held.clear();
    m_hold = false;
}

// ---- Kachina ----

PtyKachina::PtyKachina() {
    m_master = OpenPty(&m_path);
    LineOpened(m_master, m_path);
}

PtyKachina::~PtyKachina() {
    LineClosed(m_master);
    if (m_master >= 0) ::close(m_master);
}

void PtyKachina::Inject(const std::string& bytes) { WriteAll(m_master, bytes); }

int PtyKachina::Pump(int waitMs) {
    ReadAll(m_master, m_in, waitMs);
    int handled = 0;
    for (;;) {
        const size_t stx = m_in.find('\x02');
        if (stx == std::string::npos) {
            m_in.clear();
            break;
        }
        m_in.erase(0, stx);
        // The shortest frame is four bytes: STX, two command bytes and ETX. Anything less waits
        // for the next Pump.
        if (m_in.size() < 4) break;
        const char c = m_in[1];
        const size_t len = (c == 'T' || c == 'R' || c == 't' || c == 'r') ? 5 : 2;
        if (m_in.size() < len + 2) break;
        // ETX is checked at its counted place, index 6 for the five-byte commands and 3 for the
        // others, so a data byte of 0x03 does not end a frame early.
        if (m_in[len + 1] != '\x03') {
            m_in.erase(0, 1);  // not a frame: look for the next STX
            continue;
        }
        const std::string cmd = m_in.substr(1, len);
        m_in.erase(0, len + 2);
        m_commands.push_back(cmd);
        ++handled;
        std::string reply;
        // A silent radio still logs and counts the command, but does not use up a pending refusal.
        if (m_silent) continue;
        if (m_refuse > 0) {
            --m_refuse;
            reply = "\xFE";
        } else {
            // The explicit length 2 is needed because the command contains a NUL, at which a plain
            // literal would stop. The meter byte goes before 0xFF, and a refused poll gets no
            // meter byte.
            if (cmd == std::string("d\0", 2)) reply += static_cast<char>(m_smeter);
            reply += "\xFF";
        }
        WriteAll(m_master, reply);
    }
    return handled;
}

}  // namespace peers
