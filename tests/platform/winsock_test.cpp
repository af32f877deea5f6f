// Socket notices as window messages, on real loopback sockets.
#include "platform/winsock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <vector>

#include "platform/dispatch.h"
#include "platform/event_pump.h"
#include "platform/wnd.h"
#include "support/app_fixture.h"

namespace {

// Checks which window messages WSAAsyncSelect delivers for real UDP and TCP sockets on the
// loopback address, how many come and with what error. Each test registers its sockets for a
// Recorder window, which stores the notices and hands reads and accepts to callbacks set by the
// test. The tests run the event pump themselves: PumpUntil waits for something expected, and
// PumpFor gives unwanted notices time to show up.
constexpr UINT kSockMsg = WM_USER + 77;

struct Notice {
    SOCKET s;
    WORD event;
    WORD error;
};

// A notice is stored before its callback runs, so the record stays complete whatever the callback
// does with the socket. Messages other than kSockMsg go on to CWnd and are not recorded.
class Recorder : public CWnd {
  public:
    std::vector<Notice> got;
    std::function<void(SOCKET)> onRead;
    std::function<void(SOCKET)> onAccept;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg != kSockMsg) return CWnd::WindowProc(msg, wParam, lParam);
        SOCKET s = static_cast<SOCKET>(wParam);
        got.push_back({s, WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam)});
        if (WSAGETSELECTEVENT(lParam) == FD_READ && onRead) onRead(s);
        if (WSAGETSELECTEVENT(lParam) == FD_ACCEPT && onAccept) onAccept(s);
        return 0;
    }
    int Count(SOCKET s, WORD event) const {
        int n = 0;
        for (const auto& g : got) n += g.s == s && g.event == event;
        return n;
    }
};

// The condition is tested before the clock, so one that already holds returns without pumping, and
// events from the last pump still count. False means the time ran out.
bool PumpUntil(const std::function<bool()>& pred, int ms = 30000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        platform::PumpEvents(5);
    }
    return true;
}

void PumpFor(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) platform::PumpEvents(5);
}

// Port 0 lets the system pick a free port at bind; PortOf then reads back which one it was.
sockaddr_in Loopback(int port = 0) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

int PortOf(SOCKET s) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

using WinsockTest = testsupport::AppTest;

TEST_F(WinsockTest, ReadNoticeComesAgainOnlyAfterItWasHandled) {
    // With three datagrams waiting, a handler that drains them gets 1 notice. One that reads a
    // single datagram leaves data behind, so each read brings another notice, 3 in all.
    struct Case {
        bool drain;   // the handler reads every waiting datagram, or only one
        int notices;  // notices for three datagrams sent at once
    };
    for (const Case c : {Case{true, 1}, Case{false, 3}}) {
        SCOPED_TRACE(c.drain ? "drain" : "one per notice");
        Recorder wnd;
        wnd.CreateMessageOnly();
        SOCKET rx = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = Loopback();
        ASSERT_EQ(::bind(rx, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_EQ(WSAAsyncSelect(rx, &wnd, kSockMsg, FD_READ), 0);
        int received = 0;
        wnd.onRead = [&](SOCKET s) {
            char buf[64];
            // The draining loop ends when recv finds nothing left, which needs a non-blocking
            // socket; a blocking one would hang here after the third datagram.
            while (::recv(s, buf, sizeof buf, 0) > 0) {
                ++received;
                if (!c.drain) break;
            }
        };
        SOCKET tx = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to = Loopback(PortOf(rx));
        // Sent without pumping in between, so that the handler finds all three waiting.
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(::sendto(tx, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 1);
        ASSERT_TRUE(PumpUntil([&] { return received == 3; }));
        // Keeps pumping after the third datagram, so that a surplus notice would be counted too.
        PumpFor(50);
        EXPECT_EQ(wnd.Count(rx, FD_READ), c.notices);
        EXPECT_EQ(received, 3);
        closesocket(tx);
        closesocket(rx);
    }
}

TEST_F(WinsockTest, StreamSocketReportsConnectAcceptWriteReadAndClose) {
    Recorder wnd;
    wnd.CreateMessageOnly();
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback();
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(WSAAsyncSelect(listener, &wnd, kSockMsg, FD_ACCEPT), 0);

    SOCKET server = INVALID_SOCKET;
    wnd.onAccept = [&](SOCKET s) { server = ::accept(s, nullptr, nullptr); };

    // Registered before connect, as radio code does.
    SOCKET client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(WSAAsyncSelect(client, &wnd, kSockMsg, FD_CONNECT | FD_WRITE | FD_READ | FD_CLOSE), 0);
    // On Linux an unconnected stream socket can already poll as writable and hung up; none of that
    // may reach the window before connect is called.
    PumpFor(30);
    EXPECT_TRUE(wnd.got.empty());
    sockaddr_in to = Loopback(PortOf(listener));
    int rc = ::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to);
    // A non-blocking connect may finish at once or still be under way; both are fine.
    ASSERT_TRUE(rc == 0 || errno == EINPROGRESS);
    ASSERT_TRUE(
        PumpUntil([&] { return wnd.Count(listener, FD_ACCEPT) == 1 && wnd.Count(client, FD_WRITE) == 1; }));
    // Not part of the wait above: the connect notice must have come by the time the write notice
    // has.
    ASSERT_EQ(wnd.Count(client, FD_CONNECT), 1);
    for (const auto& g : wnd.got) EXPECT_EQ(g.error, 0);

    // FD_CONNECT is asked for on purpose, to show below that it never comes for this socket.
    ASSERT_EQ(WSAAsyncSelect(server, &wnd, kSockMsg, FD_CONNECT | FD_READ | FD_CLOSE), 0);
    std::string got;
    // Appends, because a stream may deliver "hello" in several pieces.
    wnd.onRead = [&](SOCKET s) {
        char buf[64];
        ssize_t n;
        while ((n = ::recv(s, buf, sizeof buf, 0)) > 0) got.append(buf, static_cast<std::size_t>(n));
    };
    ASSERT_EQ(::send(client, "hello", 5, 0), 5);
    ASSERT_TRUE(PumpUntil([&] { return got == "hello"; }));
    closesocket(client);
    ASSERT_TRUE(PumpUntil([&] { return wnd.Count(server, FD_CLOSE) == 1; }));
    EXPECT_EQ(wnd.Count(server, FD_CONNECT), 0);  // an accepted socket has no connect to report
    // The close comes last, and error 0 marks an orderly end.
    EXPECT_EQ(wnd.got.back().error, 0);
    closesocket(server);
    closesocket(listener);
}

TEST_F(WinsockTest, RefusedConnectIsReportedWithItsError) {
    Recorder wnd;
    wnd.CreateMessageOnly();
    SOCKET probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback();
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const int closedPort = PortOf(probe);  // bound, never listening: connects are refused
    SOCKET client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(WSAAsyncSelect(client, &wnd, kSockMsg, FD_CONNECT | FD_WRITE), 0);
    sockaddr_in to = Loopback(closedPort);
    ::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ASSERT_TRUE(PumpUntil([&] { return wnd.Count(client, FD_CONNECT) == 1; }));
    PumpFor(30);
    // FD_WRITE was asked for as well, so a single notice shows that a failed connect reports
    // neither writability nor a second result.
    ASSERT_EQ(wnd.got.size(), 1u);
    EXPECT_EQ(wnd.got[0].error, ECONNREFUSED);
    closesocket(client);
    closesocket(probe);
}

// Data waiting for a window that is gone: nobody can be told, so the socket stays quiet (as a notice to a
// destroyed window is lost on Windows and the next one waits for a read) instead of being offered again and
// again to nobody.
TEST_F(WinsockTest, SocketOfAWindowThatIsGoneFallsQuiet) {
    int posted = 0;
    // Counts the messages that pass through the hook; returning false lets them go on as usual.
    platform::SetPreTranslateHook([&](MSG*) {
        ++posted;
        return false;
    });
    Recorder wnd;
    wnd.CreateMessageOnly();
    SOCKET rx = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = Loopback();
    ASSERT_EQ(::bind(rx, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(WSAAsyncSelect(rx, &wnd, kSockMsg, FD_READ), 0);
    // Destroyed after registering but before any data is sent, so the datagram finds a
    // registration whose window is gone.
    wnd.DestroyWindow();
    SOCKET tx = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to = Loopback(PortOf(rx));
    ASSERT_EQ(::sendto(tx, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 1);
    PumpFor(100);
    // A few messages are tolerated; a socket offered again on every pump would go well past 2 in
    // this time.
    EXPECT_LE(posted, 2);
    EXPECT_TRUE(wnd.got.empty());
    // The hook refers to the local counter, so it has to be removed before the test returns.
    platform::SetPreTranslateHook(nullptr);
    closesocket(tx);
    closesocket(rx);
}

}  // namespace
