/*
 * Plays the receiver's side of a serial dialogue on the master end of a pseudo-terminal. Pump()
 * reads the bytes waiting there, cuts them at CR, logs the resulting commands and passes them one
 * at a time to Handle(), which changes the simulated settings or writes an answer back on the same
 * descriptor. The setters in the header change the same fields, so a later query reports whichever
 * value was stored last.
 */
#include "peers/pty_rx340.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "peers/pty_line.h"
#include "peers/pty_open.h"

namespace peers {

PtyRx340::PtyRx340() { m_master = OpenRawPtyMaster(&m_path); }

PtyRx340::~PtyRx340() {
    LineClosed(m_master);
    if (m_master >= 0) ::close(m_master);
}

void PtyRx340::Inject(const std::string& bytes) { WriteAll(m_master, bytes); }

std::vector<std::string> PtyRx340::CommandsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : m_commands)
        if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
}

int PtyRx340::Pump() {
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0) break;
        LineRead(m_master, static_cast<size_t>(n));
        m_in.append(buf, static_cast<size_t>(n));
    }
    int handled = 0;
    for (;;) {
        const size_t cr = m_in.find('\r');
        // What follows the last CR stays in m_in, so a command split across two pumps is still
        // handled whole.
        if (cr == std::string::npos) break;
        std::string cmd = m_in.substr(0, cr);
        m_in.erase(0, cr + 1);
        // Logged before Handle() strips the address, so "$1F07.100000" is not found under the
        // prefix "F".
        m_commands.push_back(cmd);
        Handle(cmd);
        ++handled;
    }
    return handled;
}

std::string PtyRx340::StatusReport() const {
    char f[32];
    // Nine characters wide with the point, zero-filled: 7100000 Hz gives "07.100000".
    std::snprintf(f, sizeof f, "%09.6f", static_cast<double>(m_hz) / 1e6);
    char o[16], q[16];
    std::snprintf(o, sizeof o, "%02d", m_blanker);
    std::snprintf(q, sizeof q, "%03d", m_squelch);
    return std::string("F") + f + "I" + m_bandwidth + "D" + m_detector + "M" + m_agc +
           "P+0.000N+0.000B+0.000O" + o + "Q" + q + "K1A00E0S0U0H000\r";
}

void PtyRx340::Handle(const std::string& raw) {
    std::string cmd = raw;
    // The address prefix selects this receiver; the command may follow it in the same line.
    if (cmd.size() >= 2 && cmd[0] == '$') cmd.erase(0, 2);
    if (cmd.empty()) return;
    if (cmd == "X" || cmd == "TX") {
        char a[16];
        std::snprintf(a, sizeof a, "X%03d\r", m_db);
        Inject(a);
    } else if (cmd == "?S3" && m_rx400) {
        char a[16];
        std::snprintf(a, sizeof a, "S3%03d\r", m_db);
        Inject(a);
    } else if (cmd == "V") {
        Inject("V1.00\r");
    } else if (cmd == "J") {
        Inject(StatusReport());
    } else if (cmd == "S3" || cmd == "S4" || cmd == "S5") {
        // The digit picks the report: "S4" gives '4' - '3' = 1, the second entry.
        Inject(m_bite[cmd[1] - '3'] + "\r");
    } else if (cmd.compare(0, 3, "*F1") == 0) {
        m_hz = std::atoll(cmd.c_str() + 3);
    } else if (cmd[0] == 'F') {
        // Adding 0.5 before the cast rounds to the nearest Hz, as the product may fall just under
        // a whole number.
        m_hz = static_cast<std::int64_t>(std::atof(cmd.c_str() + 1) * 1e6 + 0.5);
    } else if (cmd[0] == 'D' && cmd.size() >= 2) {
        m_detector = cmd[1];
    } else if (cmd[0] == 'I' && cmd.size() >= 2) {
        m_bandwidth = cmd.substr(1);
    }
}

}  // namespace peers
