/*
 * Acts as a logging program at the device end of a pseudo-terminal: Send writes commands, Collect
 * appends what has arrived to one buffer, and Texts cuts that buffer at each ";" without consuming
 * it.
 */
#include "peers/pty_logger.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "peers/pty_line.h"
#include "peers/pty_open.h"

namespace peers {

PtyLogger::PtyLogger() { m_master = OpenRawPtyMaster(&m_path); }

PtyLogger::~PtyLogger() {
    LineClosed(m_master);
    if (m_master >= 0) ::close(m_master);
}

void PtyLogger::Send(const std::string& bytes) { WriteAll(m_master, bytes); }

void PtyLogger::Collect(int waitMs) {
    int wait = waitMs;
    for (;;) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, wait) <= 0) return;
        char buf[512];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0) return;
        LineRead(m_master, static_cast<size_t>(n));
        m_raw.append(buf, static_cast<size_t>(n));
        wait = 20;  // stragglers of the same write
    }
}

// A tail without its ";" is left out but stays buffered: "FA1;FB" gives only "FA1;" until later
// bytes complete the second text.
std::vector<std::string> PtyLogger::Texts() const {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < m_raw.size(); ++i) {
        if (m_raw[i] == ';') {
            out.push_back(m_raw.substr(start, i - start + 1));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace peers
