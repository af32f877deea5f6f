/*
 * Simulates the keyer's end of the host link on a pseudo-terminal master. Pump() feeds the
 * received bytes one at a time to Take(), a small state machine that either completes a pending
 * command or starts a new command or text character. Answers and echoes go out at once from within
 * Take(), so the host sees them in the order of its own bytes. The pending command outlives a
 * pump, so its parameters may arrive later.
 */
#include "peers/pty_winkeyer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "peers/pty_line.h"
#include "peers/pty_open.h"

namespace peers {

namespace {

// Parameter bytes after each command byte 0x01 .. 0x1F of the host protocol.
int ParameterCount(unsigned char cmd) {
    switch (cmd) {
        case 0x04:
        case 0x1B:
            return 2;
        case 0x05:
            return 3;
        case 0x0F:
            return 15;
        case 0x07:
        case 0x08:
        case 0x0A:
        case 0x13:
        case 0x15:
        case 0x1E:
        case 0x1F:
            return 0;
        default:
            return 1;
    }
}

}  // namespace

PtyWinKeyer::PtyWinKeyer(int version) : m_version(version) { m_master = OpenRawPtyMaster(&m_path); }

PtyWinKeyer::~PtyWinKeyer() {
    LineClosed(m_master);
    if (m_master >= 0) ::close(m_master);
}

void PtyWinKeyer::Out(const std::string& bytes) { WriteAll(m_master, bytes); }

void PtyWinKeyer::Inject(const std::string& bytes) { Out(bytes); }

void PtyWinKeyer::Pump(int waitMs) {
    int wait = waitMs;
    for (;;) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, wait) <= 0) return;
        unsigned char buf[256];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0) return;
        LineRead(m_master, static_cast<size_t>(n));
        for (ssize_t i = 0; i < n; ++i) Take(buf[i]);
        // Once something has arrived, later rounds wait up to 20 ms, so that bytes sent in quick
        // succession fall into the same pump.
        wait = 20;
    }
}

void PtyWinKeyer::Take(unsigned char b) {
    m_raw += static_cast<char>(b);
    if (!m_pending.empty()) {
        m_pending += static_cast<char>(b);
        // m_need includes the command byte: 0x04 with its two parameters is complete at three
        // bytes.
        if (m_pending.size() < m_need) return;
        const std::string cmd = m_pending;
        m_pending.clear();
        m_commands.push_back(cmd);
        const unsigned char c0 = static_cast<unsigned char>(cmd[0]);
        if (c0 == 0x00) {
            const unsigned char sub = static_cast<unsigned char>(cmd[1]);
            if (sub == 0x02) {
                m_open = true;
                Out(std::string(1, static_cast<char>(m_version)));
            } else if (sub == 0x03) {
                m_open = false;
            }
        } else if (c0 == 0x02) {
            m_speed = static_cast<unsigned char>(cmd[1]);
        }
        return;
    }
    if (b == 0x00) {
        // Built with an explicit length, because a "\0" literal would convert to an empty string
        // and the pending test above would miss it.
        m_pending = std::string(1, '\0');
        m_need = 2;
        return;
    }
    if (b < 0x20) {
        const int params = ParameterCount(b);
        if (params == 0) {
            m_commands.push_back(std::string(1, static_cast<char>(b)));
            // Bit 7 marks the pot byte and the low six bits carry the value: a pot of 5 answers
            // 0x85.
            if (b == 0x07) Out(std::string(1, static_cast<char>(0x80 | (m_pot & 0x3F))));
            return;
        }
        m_pending = std::string(1, static_cast<char>(b));
        m_need = static_cast<size_t>(params) + 1;
        return;
    }
    if (b < 0x80) {
        m_text += static_cast<char>(b);
        // Text is stored even with the host closed, but echoed only while it is open; '|' is
        // stored and never echoed.
        if (m_echo && m_open && b != '|') Out(std::string(1, static_cast<char>(b)));
    }
}

}  // namespace peers
