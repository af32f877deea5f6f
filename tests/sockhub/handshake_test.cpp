// The upgrade request the bridge sends: the standard handshake, fresh for every connection.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <regex>
#include <string>

#include "peers/udp_peer.h"
#include "platform/app.h"
#include "platform/websocket.h"

namespace {

// Accepts one connection and returns its request head (up to the blank line); answers nothing.
std::string CaptureRequest(int listener) {
    pollfd p{listener, POLLIN, 0};
    // Both waits are bounded at five seconds: a client that never connects yields an empty head,
    // which fails the request-line check below instead of hanging the test in accept.
    if (::poll(&p, 1, 5000) != 1) return std::string();
    int c = ::accept(listener, nullptr, nullptr);
    std::string head;
    // TCP may deliver the head in pieces, so reading goes on until the blank line. A timeout, an
    // error or the peer closing ends the loop with whatever has arrived so far.
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 5000) != 1) break;
        char buf[512];
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<std::size_t>(n));
    }
    ::close(c);
    return head;
}

std::string Header(const std::string& head, const std::string& name) {
    std::smatch m;
    std::regex re("\r\n" + name + ": *([^\r]*)\r\n", std::regex::icase);
    return std::regex_search(head, m, re) ? m[1].str() : std::string("<none>");
}

TEST(Handshake, RequestNamesTheServerAndUsesAFreshKey) {
    platform::EnsureToolkit();
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);

    std::string heads[2];
    for (auto& head : heads) {
        // -1 means the callback has not run yet, apart from 0 for failure. Declared before ws, the
        // variable outlives the client whose callback refers to it.
        std::atomic<int> result{-1};
        platform::WebSocketClient ws;
        ASSERT_TRUE(ws.Open("127.0.0.1", port, 5000, [&](bool ok) { result = ok ? 1 : 0; }));
        head = CaptureRequest(listener);
        ASSERT_TRUE(peers::PumpUntil([&] { return result != -1; }));
        EXPECT_EQ(result, 0);  // the connection closed without an answer: not upgraded
        EXPECT_FALSE(ws.IsOpen());
    }
    for (const auto& head : heads) {
        SCOPED_TRACE(head);
        EXPECT_EQ(head.rfind("GET / HTTP/1.1\r\n", 0), 0u);
        EXPECT_EQ(Header(head, "Host"), "127.0.0.1:" + std::to_string(port));
        EXPECT_EQ(Header(head, "Upgrade"), "websocket");
        EXPECT_EQ(Header(head, "Sec-WebSocket-Version"), "13");
        // The key is 16 bytes in base64: five groups of three and one padded group, 6 * 4 = 24
        // characters.
        EXPECT_EQ(Header(head, "Sec-WebSocket-Key").size(), 24u);
        EXPECT_EQ(Header(head, "Origin"), "<none>");
        EXPECT_EQ(Header(head, "Sec-WebSocket-Protocol"), "<none>");
    }
    EXPECT_NE(Header(heads[0], "Sec-WebSocket-Key"), Header(heads[1], "Sec-WebSocket-Key"));
    ::close(listener);
}

}  // namespace
