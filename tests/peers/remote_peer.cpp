/*
 * Drives one TCP connection of the remote-base link, from either side, for a test. Connect() or
 * Listen() followed by Accept() yields the connection in m_fd; sending wraps a payload in the
 * length and type header, and Poll() gathers bytes in m_in and cuts them into m_frames. Frames are
 * kept until the next successful Accept() or the next Connect(), so they can still be examined
 * after Close().
 */
#include "peers/remote_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "peers/free_port.h"

namespace peers {

int FreeTcpPort() { return ReservePort(SOCK_STREAM); }

RemotePeer::~RemotePeer() {
    Close();
    if (m_listen >= 0) ::close(m_listen);
}

bool RemotePeer::Connect(int port, const std::string& from) {
    Close();
    m_closed = false;
    m_in.clear();
    m_frames.clear();
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!from.empty()) {
        // The source port stays zero, which lets the system choose one; only the address is fixed.
        sockaddr_in src{};
        src.sin_family = AF_INET;
        if (::inet_pton(AF_INET, from.c_str(), &src.sin_addr) != 1 ||
            ::bind(m_fd, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0) {
            Close();
            return false;
        }
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    // The socket is still blocking here, so the result is known on return. It turns non-blocking
    // afterwards, which lets Poll() return when nothing is waiting.
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        Close();
        return false;
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    return true;
}

bool RemotePeer::Listen() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 4) != 0)
        return false;
    // The bind asked for port 0, so the port the system chose has to be read back.
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    ::fcntl(m_listen, F_SETFL, ::fcntl(m_listen, F_GETFL) | O_NONBLOCK);
    return true;
}

bool RemotePeer::Accept() {
    // One client at a time: a further one stays in the listen queue until Close() frees m_fd. With
    // nobody waiting the call returns false at once.
    if (m_fd >= 0) return true;
    m_fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (m_fd >= 0) {
        m_closed = false;
        m_in.clear();
        m_frames.clear();
    }
    return m_fd >= 0;
}

void RemotePeer::SendRaw(const std::string& bytes) {
    size_t done = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test process.
        const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0) {
            // A full send buffer is waited on in steps of up to 100 ms and the rest is retried;
            // other errors drop what is left.
            if (errno == EAGAIN || errno == EINTR) {
                pollfd p{m_fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return;
        }
        done += static_cast<size_t>(n);
    }
}

void RemotePeer::Send(int type, const std::string& payload) {
    // The type byte counts too: a payload of 300 bytes gives 301 = 0x012D, sent as 2D 01. Two
    // length bytes limit the payload to 65534.
    const size_t total = payload.size() + 1;
    std::string m;
    m += static_cast<char>(total & 0xFF);
    m += static_cast<char>((total >> 8) & 0xFF);
    m += static_cast<char>(type);
    m += payload;
    SendRaw(m);
}

void RemotePeer::SendLogin(int licenseClass, const std::string& call, const std::string& password) {
    std::string p(1, static_cast<char>(licenseClass));
    p += call;
    p += '\0';
    p += password;
    p += '\0';
    Send(103, p);
}

void RemotePeer::EndSending() {
    if (m_fd >= 0) ::shutdown(m_fd, SHUT_WR);
}

bool RemotePeer::Poll() {
    if (m_fd < 0) return m_closed;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n > 0) {
            m_in.append(buf, static_cast<size_t>(n));
            continue;
        }
        // Zero means the far end finished sending; EAGAIN only means that nothing is waiting now.
        // Frames already buffered are still cut below.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) m_closed = true;
        break;
    }
    while (m_in.size() >= 3) {
        const size_t len = static_cast<unsigned char>(m_in[0]) | (static_cast<unsigned char>(m_in[1]) << 8);
        // An incomplete frame stays in m_in for a later Poll(). With a length of 5 the frame takes
        // 7 bytes: two of length, one of type and four of payload.
        if (len == 0 || m_in.size() < 2 + len) break;
        m_frames.push_back({static_cast<unsigned char>(m_in[2]), m_in.substr(3, len - 1)});
        m_in.erase(0, 2 + len);
    }
    return m_closed;
}

bool RemotePeer::Has(int type) const { return First(type) != nullptr; }

// The pointer leads into m_frames, so a later Poll(), Accept() or Connect() can invalidate it.
const RemoteFrame* RemotePeer::First(int type) const {
    for (const auto& f : m_frames)
        if (f.type == type) return &f;
    return nullptr;
}

void RemotePeer::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace peers
