// WSAAsyncSelect over the toolkit's socket notifiers. Readiness is level-triggered here while Winsock
// notices are one-shot, so each notifier is switched off when its notice is posted and switched on again
// only after the window has handled that notice (a re-arm message queued right behind it).
#include "platform/winsock.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/dispatch.h"
#include "platform/wnd.h"

namespace {

// Sent solely to the Rearmer window, which handles no other private message, so the number cannot
// clash with a message that a registered window uses.
constexpr UINT kRearmMsg = WM_USER + 1;

// One registration made by WSAAsyncSelect. Owning the notifiers and the timer means that erasing
// the entry also ends the socket's notices.
struct Entry {
    HWND wnd = nullptr;
    UINT msg = 0;
    long events = 0;
    bool stream = false;
    // True once the connect's outcome is known, or from the start for a socket that was already
    // connected. It keeps FD_CONNECT to one notice for each registration.
    bool connectDone = false;
    // Set when FD_WRITE is posted and not cleared until the socket is registered again, which
    // makes that notice a single one.
    bool writeDone = false;
    // Tells this registration from earlier ones of the same descriptor number, so a re-arm message
    // still queued for an old one is ignored.
    std::uint64_t gen = 0;
    std::unique_ptr<QSocketNotifier> rd;
    std::unique_ptr<QSocketNotifier> wr;
    std::unique_ptr<QTimer> idle;  // re-checks a stream socket that is neither connecting nor connected
};

// Never destroyed, so no notifier is torn down during process exit after the toolkit has gone. No
// lock guards it: whatever touches it, closesocket included, belongs on the UI thread.
std::map<SOCKET, Entry>& Table() {
    static auto* t = new std::map<SOCKET, Entry>;
    return *t;
}
std::uint64_t g_nextGen = 1;

void Evaluate(SOCKET s);

// Receives the re-arm messages: they arrive after the notice they follow has been handled.
class Rearmer : public CWnd {
  public:
    // Evaluates only if the socket is still registered under the same generation. Otherwise the
    // window closed or re-registered the socket while handling its notice, and the message is
    // stale.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg != kRearmMsg) return CWnd::WindowProc(msg, wParam, lParam);
        auto it = Table().find(static_cast<SOCKET>(wParam));
        if (it != Table().end() && it->second.gen == static_cast<std::uint64_t>(lParam)) Evaluate(it->first);
        return 0;
    }
};

Rearmer* GetRearmer() {
    static Rearmer* r = nullptr;
    if (!r) {
        r = new Rearmer;
        r->CreateMessageOnly();
    }
    return r;
}

// False when the window is gone: the notice is lost, as on Windows.
bool Post(SOCKET s, const Entry& e, long event, int error) {
    // A refused connect (FD_CONNECT 0x10, errno 111) travels as 0x006F0010: event in the low word,
    // error in the high word.
    LPARAM l = MAKELPARAM(static_cast<int>(event), error);
    return platform::PostWindowMessage(e.wnd, e.msg, static_cast<WPARAM>(s), l);
}

void QueueRearm(SOCKET s, const Entry& e) {
    platform::PostWindowMessage(GetRearmer(), kRearmMsg, static_cast<WPARAM>(s), static_cast<LPARAM>(e.gen));
}

// Answers -1 when the socket has no TCP state to give. Evaluate then leaves both notifiers off,
// since real states start at 1.
int TcpState(SOCKET s) {
    tcp_info info{};
    socklen_t len = sizeof info;
    if (::getsockopt(s, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return -1;
    return info.tcpi_state;
}

bool IsListening(SOCKET s) {
    int v = 0;
    socklen_t len = sizeof v;
    return ::getsockopt(s, SOL_SOCKET, SO_ACCEPTCONN, &v, &len) == 0 && v != 0;
}

// Reading SO_ERROR also clears it, so the caller must report or keep the value: a second call
// would answer 0.
int TakeSocketError(SOCKET s) {
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
    return err;
}

void OnReadable(SOCKET s);
void OnWritable(SOCKET s);

// Switches each notifier on when the socket's present state can produce an event that was asked for.
void Evaluate(SOCKET s) {
    // Looked up afresh on each call, because timers and queued messages reach this after the
    // socket may have been closed.
    auto it = Table().find(s);
    if (it == Table().end()) return;
    Entry& e = it->second;
    bool wantRead = false, wantWrite = false, idle = false;
    if (!e.stream) {
        wantRead = (e.events & FD_READ) != 0;
        wantWrite = (e.events & FD_WRITE) && !e.writeDone;
    } else if (IsListening(s)) {
        wantRead = (e.events & FD_ACCEPT) != 0;
    } else {
        int state = TcpState(s);
        if (state == TCP_SYN_SENT) {
            // Writability marks the end of the connect, so it is watched for FD_WRITE alone too:
            // that notice may only follow a finished connect.
            wantWrite = (e.events & (FD_CONNECT | FD_WRITE)) != 0;
        } else if (state == TCP_CLOSE) {
            // A connect that failed before this look leaves the state at TCP_CLOSE with the error
            // pending. Without an error the connect has simply not been called yet.
            int err = e.connectDone ? 0 : TakeSocketError(s);
            if (err != 0) {
                e.connectDone = true;
                if (e.events & FD_CONNECT) Post(s, e, FD_CONNECT, err);
            } else if (!e.connectDone) {
                idle = true;  // not yet connecting: look again shortly
            }
        } else if (state > 0) {
            // A peer's close shows up as readability, so FD_CLOSE needs the read notifier even
            // when FD_READ was not asked for.
            wantRead = (e.events & (FD_READ | FD_CLOSE)) != 0;
            wantWrite =
                ((e.events & FD_CONNECT) && !e.connectDone) || ((e.events & FD_WRITE) && !e.writeDone);
        }
    }
    if (wantRead && !e.rd) {
        e.rd = std::make_unique<QSocketNotifier>(s, QSocketNotifier::Read);
        // Captures the socket number and not the entry, so the handler finds the entry again or
        // does nothing.
        QObject::connect(e.rd.get(), &QSocketNotifier::activated, [s] { OnReadable(s); });
    }
    if (e.rd) e.rd->setEnabled(wantRead);
    if (wantWrite && !e.wr) {
        e.wr = std::make_unique<QSocketNotifier>(s, QSocketNotifier::Write);
        QObject::connect(e.wr.get(), &QSocketNotifier::activated, [s] { OnWritable(s); });
    }
    if (e.wr) e.wr->setEnabled(wantWrite);
    if (idle) {
        if (!e.idle) {
            e.idle = std::make_unique<QTimer>();
            e.idle->setSingleShot(true);
            QObject::connect(e.idle.get(), &QTimer::timeout, [s] { Evaluate(s); });
        }
        // No notifier can announce that connect has been called, so the state is looked at again
        // every 20 ms until it changes.
        e.idle->start(20);
    }
}

void OnReadable(SOCKET s) {
    auto it = Table().find(s);
    if (it == Table().end()) return;
    Entry& e = it->second;
    if (e.rd) e.rd->setEnabled(false);
    // A notice nobody received re-arms nothing: the socket stays quiet until it is registered again.
    if (!e.stream) {
        if (Post(s, e, FD_READ, 0)) QueueRearm(s, e);
        return;
    }
    if (IsListening(s)) {
        if (Post(s, e, FD_ACCEPT, 0)) QueueRearm(s, e);
        return;
    }
    char c;
    // Peeks one byte without taking it, which tells waiting data from a close while leaving the
    // data for the window to read.
    ssize_t n = ::recv(s, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
        // With FD_CLOSE alone the data raises no notice, yet the watch goes on so that the close
        // behind it is seen.
        if (!(e.events & FD_READ) || Post(s, e, FD_READ, 0)) QueueRearm(s, e);
    } else if (n == 0) {
        // No re-arm here: the end of a stream stays readable and would raise the notice again and
        // again.
        if (e.events & FD_CLOSE) Post(s, e, FD_CLOSE, 0);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        QueueRearm(s, e);
    } else {
        if (e.events & FD_CLOSE) Post(s, e, FD_CLOSE, errno);
    }
}

void OnWritable(SOCKET s) {
    auto it = Table().find(s);
    if (it == Table().end()) return;
    Entry& e = it->second;
    if (e.wr) e.wr->setEnabled(false);
    if (e.stream && !e.connectDone) {
        int err = TakeSocketError(s);
        e.connectDone = true;
        if (e.events & FD_CONNECT) Post(s, e, FD_CONNECT, err);
        // A failed connect ends the watch: both notifiers stay off and no FD_WRITE follows.
        if (err != 0) return;
    }
    if ((e.events & FD_WRITE) && !e.writeDone) {
        e.writeDone = true;
        Post(s, e, FD_WRITE, 0);
    }
    // Starts the read watch, which was off during the connect. Writing stays off now that its
    // notice has gone out.
    Evaluate(s);
}

bool SetNonBlocking(SOCKET s, bool on) {
    // The present flags are read first so that only O_NONBLOCK changes.
    int flags = ::fcntl(s, F_GETFL, 0);
    if (flags < 0) return false;
    flags = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return ::fcntl(s, F_SETFL, flags) == 0;
}

}  // namespace

int WSAStartup(WORD version, WSADATA* data) {
    if (data) {
        data->wVersion = version;
        data->wHighVersion = version;
    }
    return 0;
}

int WSACleanup() { return 0; }

int WSAGetLastError() { return errno; }

int closesocket(SOCKET s) {
    // Must come before the close: once closed, the number may be given to a new socket, which the
    // old notifiers would then be watching.
    Table().erase(s);
    return ::close(s) == 0 ? 0 : SOCKET_ERROR;
}

int ioctlsocket(SOCKET s, long cmd, unsigned long* arg) {
    if (cmd != FIONBIO || !arg) {
        errno = EINVAL;
        return SOCKET_ERROR;
    }
    return SetNonBlocking(s, *arg != 0) ? 0 : SOCKET_ERROR;
}

int WSAAsyncSelect(SOCKET s, HWND wnd, UINT msg, long events) {
    int type = 0;
    socklen_t len = sizeof type;
    if (s < 0 || ::getsockopt(s, SOL_SOCKET, SO_TYPE, &type, &len) != 0) {
        if (s < 0) errno = EBADF;
        return SOCKET_ERROR;
    }
    // A new registration replaces the old one completely, so FD_CONNECT and FD_WRITE can be
    // reported afresh. With events == 0 the work ends here and the socket's blocking mode stays as
    // it is.
    Table().erase(s);
    if (events == 0) return 0;
    if (!QCoreApplication::instance() || !SetNonBlocking(s, true)) {
        if (!QCoreApplication::instance()) errno = ENOTSUP;
        return SOCKET_ERROR;
    }
    Entry& e = Table()[s];
    e.wnd = wnd;
    e.msg = msg;
    e.events = events;
    e.stream = type == SOCK_STREAM;
    e.gen = g_nextGen++;
    // A stream socket that is already connected (an accepted one) has no connect left to report.
    if (e.stream) {
        int state = TcpState(s);
        e.connectDone = state != TCP_CLOSE && state != TCP_SYN_SENT;
    }
    GetRearmer();
    Evaluate(s);
    return 0;
}

bool ParseIPv4Address(const std::string& text, std::uint32_t* address) {
    in_addr a{};
    // Returns before writing, so *address keeps its value when the text is no address.
    if (::inet_pton(AF_INET, text.c_str(), &a) != 1) return false;
    *address = a.s_addr;
    return true;
}

bool IsThisComputer(std::uint32_t address) { return (ntohl(address) >> 24) == IN_LOOPBACKNET; }

bool ParsePeerAddress(const std::string& text, std::uint32_t* address) {
    if (ParseIPv4Address(text, address)) return true;
    in6_addr a6{};
    // The loopback is the one IPv6 address accepted, in whatever spelling inet_pton reads.
    if (::inet_pton(AF_INET6, text.c_str(), &a6) != 1 || !IN6_IS_ADDR_LOOPBACK(&a6)) return false;
    *address = htonl(INADDR_LOOPBACK);
    return true;
}

std::uint32_t PeerAddress(std::uint32_t address) {
    return IsThisComputer(address) ? htonl(INADDR_LOOPBACK) : address;
}

namespace {

using Resolver = std::function<std::uint32_t(const std::string&)>;

// Never destroyed: a worker may still be inside a lookup while the process ends.
struct ResolverSlot {
    std::mutex m;
    std::shared_ptr<Resolver> resolver;
};
ResolverSlot& Slot() {
    static auto* s = new ResolverSlot;
    return *s;
}
// Copies the pointer under the lock and lets the caller use it outside, so a slow lookup blocks
// nobody and a resolver replaced meanwhile lives until that lookup returns.
std::shared_ptr<Resolver> CurrentResolver() {
    std::lock_guard<std::mutex> lk(Slot().m);
    return Slot().resolver;
}

std::uint32_t SystemResolve(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing each address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return 0;
    std::uint32_t out = 0;
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr) {
            out = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    ::freeaddrinfo(found);
    return out;
}

}  // namespace

std::uint32_t ResolveIPv4Address(const std::string& name) {
    if (auto r = CurrentResolver()) return (*r)(name);
    return SystemResolve(name);
}

void AsyncResolveIPv4Address(const std::string& name, HWND wnd, UINT msg, WPARAM tag) {
    // Detached: the worker's only way back is a posted message, which is safe from any thread and
    // dropped when the window has gone.
    std::thread([name, wnd, msg, tag] {
        // The lambda holds its own copy of the name, as the caller's string may be gone by now.
        const std::uint32_t a = ResolveIPv4Address(name);
        platform::PostWindowMessage(wnd, msg, tag, static_cast<LPARAM>(a));
    }).detach();
}

void SetHostResolver(std::function<std::uint32_t(const std::string&)> resolver) {
    // An empty function becomes a null pointer, which ResolveIPv4Address takes as the system's
    // resolver.
    auto r = resolver ? std::make_shared<Resolver>(std::move(resolver)) : nullptr;
    std::lock_guard<std::mutex> lk(Slot().m);
    Slot().resolver = std::move(r);
}
