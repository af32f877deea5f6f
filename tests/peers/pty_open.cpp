/*
 * Makes raw pseudo-terminal masters and writes device-side bytes to them, reporting each new line
 * and each written count to the line counters.
 */
#include "peers/pty_open.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "peers/pty_line.h"

namespace peers {

int OpenRawPtyMaster(std::string* path) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) return -1;
    char name[128] = {};
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return -1;
    }
    *path = name;
    // The far end is opened just to set raw mode, which outlasts this descriptor while the master
    // stays open.
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios t{};
        if (::tcgetattr(slave, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
        }
        ::close(slave);
    }
    LineOpened(master, *path);
    return master;
}

void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        // Only accepted bytes are counted, and a short write continues after them.
        LineWrote(fd, static_cast<size_t>(n));
        done += static_cast<size_t>(n);
    }
}

}  // namespace peers
