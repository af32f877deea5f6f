/*
 * Gives tests a non-blocking UDP endpoint that sends to loopback ports and gathers datagrams only
 * when poll is called. Helpers find a host address and keep the event pump running while a test
 * waits for a condition or a time.
 */
#include "peers/udp_peer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "peers/free_port.h"
#include "platform/event_pump.h"

namespace peers {

UdpPeer::UdpPeer(const std::string& address, int port) {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        return;
    }
    // With port 0 the system chooses the port, so the real number has to be read back after bind.
    socklen_t len = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
}

UdpPeer::~UdpPeer() {
    if (m_fd >= 0) ::close(m_fd);
}

bool UdpPeer::sendRaw(const std::string& bytes, int port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(bytes.size());
}

bool UdpPeer::sendText(const std::string& text, int port) {
    std::string d(100, '\0');
    // The text is sent as a fixed 100-byte datagram padded with NULs. At most 99 bytes are copied,
    // so the last byte stays NUL; a 5-byte text is followed by 95 NULs.
    std::memcpy(d.data(), text.data(), std::min<std::size_t>(text.size(), 99));
    return sendRaw(d, port);
}

void UdpPeer::poll() {
    for (;;) {
        char buf[2048];
        sockaddr_in from{};
        socklen_t fromlen = sizeof from;
        ssize_t n = ::recvfrom(m_fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromlen);
        // Only an error, normally an empty queue, ends the loop; an empty datagram gives 0 and is
        // kept. Both lists grow together, so equal indexes belong to the same datagram.
        if (n < 0) return;
        m_datagrams.emplace_back(buf, static_cast<std::size_t>(n));
        m_senderPorts.push_back(ntohs(from.sin_port));
    }
}

std::vector<std::string> UdpPeer::texts() const {
    std::vector<std::string> out;
    // Going through c_str cuts each datagram at its first NUL, which removes padding like that of
    // sendText.
    for (const auto& d : m_datagrams) out.push_back(std::string(d.c_str()));
    return out;
}

int FreeUdpPort() { return ReservePort(SOCK_DGRAM); }

// Returns the first IPv4 address of an interface that is up and not loopback, or an empty string
// when there is none.
std::string ThisHostAddress() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* i = list; i && found.empty(); i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if ((ntohl(a->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text)) found = text;
    }
    ::freeifaddrs(list);
    return found;
}

bool PumpUntil(const std::function<bool()>& pred, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        // The condition is tested once more at the deadline, so a result produced by the last pump
        // still counts.
        if (std::chrono::steady_clock::now() >= deadline) return pred();
        platform::PumpEvents(5);
    }
    return true;
}

void PumpFor(int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) platform::PumpEvents(5);
}

}  // namespace peers
