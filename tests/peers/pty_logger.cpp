#include "peers/pty_logger.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace peers {

PtyLogger::PtyLogger() {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0) return;
    char name[128] = {};
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::ptsname_r(m_master, name, sizeof name) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_path = name;
    // Raw mode on the far end before the program opens it, so no byte is translated.
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios t{};
        if (::tcgetattr(slave, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
        }
        ::close(slave);
    }
}

PtyLogger::~PtyLogger() {
    if (m_master >= 0) ::close(m_master);
}

void PtyLogger::Send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

void PtyLogger::Collect(int waitMs) {
    int wait = waitMs;
    for (;;) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, wait) <= 0) return;
        char buf[512];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0) return;
        m_raw.append(buf, static_cast<size_t>(n));
        wait = 20;  // stragglers of the same write
    }
}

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
