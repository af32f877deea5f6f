/*
 * Plays a TCP device on loopback with one non-blocking listening socket and at most one accepted
 * client; a descriptor of -1 means closed. Nothing runs in the background: the test calls Accept
 * until a client is taken, then Poll to gather its bytes in m_raw and Send to answer. RefusingPort
 * only binds its socket and holds it until destruction.
 */
#include "peers/tcp_device.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace peers {

TcpDevice::TcpDevice() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0) return;
    int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The zeroed address asks for port 0, so the system picks a free port, and getsockname must
    // follow bind to learn which one.
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listener, 4) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(a.sin_port);
}

TcpDevice::~TcpDevice() {
    DropClient();
    StopListening();
}

bool TcpDevice::Accept() {
    if (m_client >= 0) return true;
    if (m_listener < 0) return false;
    const int c = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (c < 0) return false;
    m_client = c;
    ++m_accepted;
    return true;
}

void TcpDevice::Poll() {
    if (m_client < 0) return;
    char buf[512];
    for (;;) {
        const ssize_t n = ::recv(m_client, buf, sizeof buf, 0);
        // An empty queue and a closed link both end the loop; the client stays in m_client until
        // DropClient.
        if (n <= 0) return;
        m_raw.append(buf, static_cast<size_t>(n));
    }
}

bool TcpDevice::ClientHungUp() const {
    char c;
    // The peek consumes nothing, and 0 comes only once earlier bytes have been read, so Poll
    // first.
    return m_client >= 0 && ::recv(m_client, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

void TcpDevice::Send(const std::string& bytes) {
    // MSG_NOSIGNAL turns a write to a closed link into an error instead of a SIGPIPE that would
    // end the process.
    if (m_client >= 0) ::send(m_client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void TcpDevice::DropClient() {
    if (m_client >= 0) ::close(m_client);
    m_client = -1;
}

void TcpDevice::StopListening() {
    if (m_listener >= 0) ::close(m_listener);
    m_listener = -1;
}

RefusingPort::RefusingPort(const char* address) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    socklen_t len = sizeof a;
    if (::inet_pton(AF_INET, address, &a.sin_addr) != 1 ||
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_port = ntohs(a.sin_port);
}

RefusingPort::~RefusingPort() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace peers
