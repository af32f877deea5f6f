#include "platform/serial.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "platform/serial_access.h"
#include "platform/winuser.h"

namespace {

struct SerialPort {
    int fd = -1;
    std::string name;
    std::string path;
    bool tty = true;  // false for a pseudo-terminal: no modem lines
};

// The stand-ins for a pseudo-terminal's modem lines, by device path (see serial.h).
struct StandInLines {
    // The outputs follow opening, closing and SetLine. The inputs come only from
    // SerialStandInDrive and keep their value over a close.
    bool open = false;
    bool rts = false, dtr = false;
    DWORD inputs = 0;
};

// Every open port; a handle that is not one of them (closed, or never a port) is refused.
std::mutex g_portsmutex;
// Plain addresses, so that an unknown handle can be compared without being dereferenced.
std::set<const void*> g_ports;
std::map<std::string, unsigned long long> g_written;  // by device path
std::map<std::string, unsigned long long> g_taken;    // read or purged, by device path
// The latest writes by device path: the count of bytes before each, when its call was made and when it
// returned (a pseudo-terminal's write may hand its worker the processor before it returns).
constexpr std::size_t kWriteMoments = 64;
struct WriteMoments {
    unsigned long long offset;
    std::chrono::steady_clock::time_point made, returned;
};
std::map<std::string, std::deque<WriteMoments>> g_writemoments;
std::map<std::string, StandInLines> g_standin;  // by device path
std::atomic<void (*)()> g_openedhook{nullptr};

// Turns a handle into its port, or null when it is not open. The cast happens only after the
// address is found in the set. The lock ends with this call, so a port must not be closed while
// another thread is still using it.
SerialPort* Port(HANDLE h) {
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return nullptr;
    std::lock_guard<std::mutex> lock(g_portsmutex);
    return g_ports.count(h) ? static_cast<SerialPort*>(h) : nullptr;
}

speed_t SpeedOf(int baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        case 230400:
            return B230400;
        default:
            // A rate outside the list, such as 14400, runs at 9600 and is not reported as an
            // error.
            return B9600;
    }
}

bool IsPseudoTerminal(const std::string& path, int fd) {
    if (path.rfind("/dev/pts/", 0) == 0) return true;
    char buf[256];
    // Asks for the terminal's real name too, so a symbolic link that leads to a pseudo-terminal is
    // recognised.
    if (ttyname_r(fd, buf, sizeof buf) == 0 && std::strncmp(buf, "/dev/pts/", 9) == 0) return true;
    return false;
}

// Tells errors that mean the device or its other end is lost from those after which the port may
// still work.
bool Gone(int err) { return err == EIO || err == ENXIO || err == ENODEV || err == EBADF || err == EPIPE; }

}  // namespace

// Gives the device path for a port name, or an empty string when the name means no port. A name
// starting with a slash is taken as it is, and COM names in either case are mapped by number.
std::string SerialDevicePath(const std::string& name) {
    if (name.empty() || name == "NONE" || name == "COM0") return {};
    if (name[0] == '/') return name;
    if ((name.size() > 3) && (name[0] == 'C' || name[0] == 'c') && (name[1] == 'O' || name[1] == 'o') &&
        (name[2] == 'M' || name[2] == 'm')) {
        char* end = nullptr;
        const long n = std::strtol(name.c_str() + 3, &end, 10);
        // Windows counts ports from 1 and the tty devices from 0, so COM3 is /dev/ttyS2. The whole
        // rest of the name must be a number: COM3x is refused.
        if (end && *end == 0 && n >= 1) return "/dev/ttyS" + std::to_string(n - 1);
    }
    return {};
}

HANDLE SerialOpen(const std::string& name, DWORD* error) {
    const std::string path = SerialDevicePath(name);
    if (path.empty()) {
        if (error) *error = kSerialNotFound;
        return INVALID_HANDLE_VALUE;
    }
    // O_NOCTTY keeps the device from becoming the program's controlling terminal, O_NONBLOCK keeps
    // the open from waiting for a carrier and lets SerialWrite time its own waits, and O_CLOEXEC
    // keeps child programs from inheriting the port.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Three kinds of failure get codes of their own; any other errno is passed on as it
        // stands.
        if (error)
            *error = (errno == ENOENT || errno == ENXIO || errno == ENODEV) ? kSerialNotFound
                     : (errno == EBUSY)                                     ? kSerialInUse
                     : (errno == EACCES || errno == EPERM)                  ? kSerialForbidden
                                                                            : static_cast<DWORD>(errno);
        return INVALID_HANDLE_VALUE;
    }
    // Held exclusively, as a Windows port is: a second opener is told the port is in use.
    if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) {
        ::close(fd);
        // ENOTTY is let through by the test above, so a path that is not a terminal can still be
        // opened; SerialConfigure then fails on it at tcgetattr.
        if (error) *error = kSerialInUse;
        return INVALID_HANDLE_VALUE;
    }
    auto* p = new SerialPort;
    p->fd = fd;
    p->name = name;
    p->path = path;
    p->tty = !IsPseudoTerminal(path, fd);
    if (error) *error = 0;
    {
        std::lock_guard<std::mutex> lock(g_portsmutex);
        g_ports.insert(p);
        if (!p->tty) {
            // A terminal raises both outputs when it is opened.
            StandInLines& lines = g_standin[path];
            lines.open = lines.rts = lines.dtr = true;
        }
    }
    // Runs after the lock is released, since a hook that calls back into these functions would
    // otherwise block on the mutex. The pointer is loaded once, so it cannot turn null between the
    // test and the call.
    if (auto hook = g_openedhook.load()) hook();
    return p;
}

void SetSerialOpenedHook(void (*hook)()) { g_openedhook = hook; }

void SerialClose(HANDLE port) {
    SerialPort* p = Port(port);
    if (!p) return;
    {
        std::lock_guard<std::mutex> lock(g_portsmutex);
        // Taken out of the set before the descriptor is closed and the port freed, so later
        // lookups already refuse the handle. A second close therefore does nothing.
        g_ports.erase(p);
        if (!p->tty) {
            // ... and drops them when it is closed.
            StandInLines& lines = g_standin[p->path];
            lines.open = lines.rts = lines.dtr = false;
        }
    }
    ::close(p->fd);
    delete p;
}

bool SerialIsOpen(HANDLE port) { return Port(port) != nullptr; }

std::string SerialName(HANDLE port) {
    SerialPort* p = Port(port);
    return p ? p->name : std::string();
}

BOOL SerialConfigure(HANDLE port, const SerialSettings& s) {
    SerialPort* p = Port(port);
    if (!p) return FALSE;
    // Starts from the device's present settings, so whatever is not changed below stays as it was.
    termios t{};
    if (::tcgetattr(p->fd, &t) != 0) return FALSE;
    ::cfmakeraw(&t);
    // CLOCAL makes the driver ignore the carrier line, so a device that does not raise it still
    // works; CREAD turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    // Cleared first, so nothing is left from an earlier configuration when the fields below only
    // add bits.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= s.dataBits == 7 ? CS7 : CS8;
    // With PARODD cleared above, this means even parity. Every other parity value runs without
    // parity.
    if (s.parity == 2) t.c_cflag |= PARENB;
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
    // Hardware flow control is left off for a pseudo-terminal, which has no CTS line to wait for.
    if (s.ctsFlow && p->tty) t.c_cflag |= CRTSCTS;
    // Both at 0 make a read return at once with whatever has arrived, 0 bytes included. SerialRead
    // depends on this when it interprets a result of 0.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, SpeedOf(s.baud));
    ::cfsetospeed(&t, SpeedOf(s.baud));
    return ::tcsetattr(p->fd, TCSANOW, &t) == 0 ? TRUE : FALSE;
}

static BOOL SetLine(HANDLE port, int bit, int on) {
    SerialPort* p = Port(port);
    if (!p) return FALSE;
    if (!p->tty) {
        std::lock_guard<std::mutex> lock(g_portsmutex);
        StandInLines& lines = g_standin[p->path];
        (bit == TIOCM_RTS ? lines.rts : lines.dtr) = on != 0;
        return TRUE;
    }
    // These two requests set or clear only the given bit, so the other output line keeps its
    // state.
    return ::ioctl(p->fd, on ? TIOCMBIS : TIOCMBIC, &bit) == 0 ? TRUE : FALSE;
}

BOOL SerialSetDtr(HANDLE port, int on) { return SetLine(port, TIOCM_DTR, on); }
BOOL SerialSetRts(HANDLE port, int on) { return SetLine(port, TIOCM_RTS, on); }

BOOL SerialModemStatus(HANDLE port, DWORD* status) {
    SerialPort* p = Port(port);
    if (!p || !status) return FALSE;
    *status = 0;
    if (!p->tty) {
        std::lock_guard<std::mutex> lock(g_portsmutex);
        *status = g_standin[p->path].inputs;
        return TRUE;
    }
    int bits = 0;
    if (::ioctl(p->fd, TIOCMGET, &bits) != 0) return FALSE;
    // The system's bits have other values than the Windows ones, so each line is translated
    // separately.
    if (bits & TIOCM_CTS) *status |= MS_CTS_ON;
    if (bits & TIOCM_DSR) *status |= MS_DSR_ON;
    if (bits & TIOCM_RI) *status |= MS_RING_ON;
    if (bits & TIOCM_CD) *status |= MS_RLSD_ON;
    return TRUE;
}

BOOL SerialPurge(HANDLE port) {
    SerialPort* p = Port(port);
    if (!p) return FALSE;
    int waiting = 0;
    // Counted before the flush, because afterwards the number is gone. If the count cannot be had,
    // the purge still goes ahead.
    if (::ioctl(p->fd, FIONREAD, &waiting) != 0) waiting = 0;
    const bool ok = ::tcflush(p->fd, TCIOFLUSH) == 0;
    if (ok && waiting > 0) {
        std::lock_guard<std::mutex> lock(g_portsmutex);
        // Purged bytes count as taken so that SerialBytesArrived does not drop: with 10 read and 5
        // waiting it gives 15, and after the purge 15 taken and none waiting.
        g_taken[p->path] += static_cast<unsigned long long>(waiting);
    }
    return ok ? TRUE : FALSE;
}

// Gives 0 for a closed handle or a failed query too, so 0 does not prove that the port is alive;
// SerialRead can tell.
int SerialBytesWaiting(HANDLE port) {
    SerialPort* p = Port(port);
    int n = 0;
    if (!p || ::ioctl(p->fd, FIONREAD, &n) != 0) return 0;
    return n;
}

// Returns the number of bytes read, 0 when there is nothing yet, and -1 when the handle is unknown
// or the device is lost. A max of 0 or less on an open port gives 0 without touching the device.
int SerialRead(HANDLE port, void* buf, int max) {
    SerialPort* p = Port(port);
    if (!p || max <= 0) return p ? 0 : -1;
    const ssize_t n = ::read(p->fd, buf, static_cast<size_t>(max));
    if (n > 0) {
        std::lock_guard<std::mutex> lock(g_portsmutex);
        g_taken[p->path] += static_cast<unsigned long long>(n);
        return static_cast<int>(n);
    }
    if (n == 0) {
        // With no minimum count a read of 0 is "nothing yet"; a hang-up (the other end of a
        // pseudo-terminal closed, an adapter pulled) reads 0 too and shows in the poll state.
        pollfd pfd{p->fd, POLLIN, 0};
        if (::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) return -1;
        return 0;
    }
    // An empty non-blocking device or an interrupting signal is no failure; the caller simply
    // reads again.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    return Gone(errno) ? -1 : 0;
}

// Writes until all bytes are accepted, the time is up or an error stops it, and returns how many
// were accepted. After a timeout the count may be short and *error is EAGAIN.
int SerialWrite(HANDLE port, const void* buf, int len, int timeoutMs, DWORD* error) {
    if (error) *error = 0;
    SerialPort* p = Port(port);
    if (!p) {
        if (error) *error = EBADF;
        return -1;
    }
    const auto* bytes = static_cast<const unsigned char*>(buf);
    int done = 0;
    const auto made = std::chrono::steady_clock::now();
    // One deadline for the whole call, so a device that takes bytes slowly cannot stretch the
    // limit with each partial write.
    const auto deadline = made + std::chrono::milliseconds(timeoutMs);
    while (done < len) {
        const ssize_t n = ::write(p->fd, bytes + done, static_cast<size_t>(len - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            if (error) *error = static_cast<DWORD>(errno);
            // Only a lost device that took no byte gives -1; otherwise the caller gets the count
            // and finds the reason in *error.
            return Gone(errno) && done == 0 ? -1 : done;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // With a timeout of 0 the device is still tried once before this ends the call.
        if (left.count() <= 0) {
            if (error) *error = EAGAIN;
            break;
        }
        // Sleeps until the device has room or the deadline comes. The poll result is not needed,
        // because the loop tries the write again and checks the clock itself.
        pollfd pfd{p->fd, POLLOUT, 0};
        ::poll(&pfd, 1, static_cast<int>(left.count()));
    }
    if (done > 0) {
        const auto at = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> lock(g_portsmutex);
        unsigned long long& written = g_written[p->path];
        auto& moments = g_writemoments[p->path];
        // Must come before the total grows, since the moment stores the count before this write.
        // Writes of 10 and then 5 bytes give offsets 0 and 10 and a total of 15.
        moments.push_back({written, made, at});
        // Drops the oldest moment, so SerialWriteMoment has no answer for bytes older than the
        // last 64 writes.
        if (moments.size() > kWriteMoments) moments.pop_front();
        written += static_cast<unsigned long long>(done);
    }
    return done;
}

namespace {
std::optional<std::chrono::steady_clock::time_point> MomentOf(const std::string& path,
                                                              unsigned long long offset, bool returned) {
    std::lock_guard<std::mutex> lock(g_portsmutex);
    const auto it = g_writemoments.find(path);
    // No answer for a byte whose moment has been dropped or that is not yet written. The at call
    // finds its entry because SerialWrite creates both entries under the same lock.
    if (it == g_writemoments.end() || it->second.empty() || offset < it->second.front().offset ||
        offset >= g_written.at(path))
        return std::nullopt;
    // The last write that began at or before the byte.
    for (auto m = it->second.rbegin(); m != it->second.rend(); ++m)
        if (m->offset <= offset) return returned ? m->returned : m->made;
    return std::nullopt;
}
}  // namespace

std::optional<std::chrono::steady_clock::time_point> SerialWriteMoment(const std::string& path,
                                                                       unsigned long long offset) {
    return MomentOf(path, offset, true);
}

// The start of the write call, where SerialWriteMoment gives its return; the byte went out
// somewhere between the two.
std::optional<std::chrono::steady_clock::time_point> SerialWriteCallMoment(const std::string& path,
                                                                           unsigned long long offset) {
    return MomentOf(path, offset, false);
}

unsigned long long SerialBytesWritten(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_portsmutex);
    const auto it = g_written.find(path);
    return it == g_written.end() ? 0 : it->second;
}

// Adds the bytes still waiting in the driver to those already read or purged, so the total counts
// a byte before the program reads it. `open` must not be null; it tells whether a port on this
// path is open now.
unsigned long long SerialBytesArrived(const std::string& path, bool* open) {
    std::lock_guard<std::mutex> lock(g_portsmutex);
    const auto it = g_taken.find(path);
    unsigned long long total = it == g_taken.end() ? 0 : it->second;
    *open = false;
    for (const void* h : g_ports) {
        const auto* p = static_cast<const SerialPort*>(h);
        if (p->path != path) continue;
        int waiting = 0;
        if (::ioctl(p->fd, FIONREAD, &waiting) == 0 && waiting > 0)
            total += static_cast<unsigned long long>(waiting);
        *open = true;
        // One port per path is enough: the waiting bytes belong to the device, and a second one
        // would count them twice.
        break;
    }
    return total;
}

bool SerialStandInOutputs(const std::string& path, bool* rts, bool* dtr) {
    std::lock_guard<std::mutex> lock(g_portsmutex);
    // Looked up with find so that a question about an unknown path adds no entry. Such a path
    // reports closed, with both outputs off.
    const auto it = g_standin.find(path);
    const bool open = it != g_standin.end() && it->second.open;
    *rts = open && it->second.rts;
    *dtr = open && it->second.dtr;
    return open;
}

void SerialStandInDrive(const std::string& path, DWORD inputs) {
    std::lock_guard<std::mutex> lock(g_portsmutex);
    // Creates the entry if needed, so inputs can be set before the port is opened; opening leaves
    // them alone. Bits other than the four modem inputs are dropped.
    g_standin[path].inputs = inputs & (MS_CTS_ON | MS_DSR_ON | MS_RING_ON | MS_RLSD_ON);
}

std::string SerialDeviceGroup(const std::string& name) {
    const std::string path = SerialDevicePath(name);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    group g{};
    group* found = nullptr;
    // Holds the strings the group entry points to, so the name must be copied into the result
    // before this function returns.
    char buf[4096];
    if (::getgrgid_r(st.st_gid, &g, buf, sizeof buf, &found) != 0 || !found || !found->gr_name) return {};
    return found->gr_name;
}

SerialDeviceAccess SerialDeviceAccessOf(const std::string& name) {
    SerialDeviceAccess out;
    const std::string path = SerialDevicePath(name);
    struct stat st {};
    // A name without a path or a device that is not there leaves `found` and the other fields at
    // their defaults.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return out;
    out.found = true;
    // Both group bits are needed: mode 0660 gives true, 0640 gives false.
    out.groupReadWrite = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    char buf[4096];
    group g{};
    group* gr = nullptr;
    // An id without an entry in the group database is given as its number, where SerialDeviceGroup
    // gives an empty string.
    if (::getgrgid_r(st.st_gid, &g, buf, sizeof buf, &gr) == 0 && gr && gr->gr_name)
        out.group = gr->gr_name;
    else
        out.group = std::to_string(st.st_gid);
    passwd pw{};
    passwd* user = nullptr;
    // Reuses the buffer, which is possible only because the group's name has already been copied
    // out of it.
    if (::getpwuid_r(st.st_uid, &pw, buf, sizeof buf, &user) == 0 && user && user->pw_name)
        out.user = user->pw_name;
    else
        out.user = std::to_string(st.st_uid);
    return out;
}
