// Remote-base messages as they leave: the three-byte header and the payload, on a real stream socket.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "net/net_radios.h"
#include "support/app_fixture.h"

namespace {

class RemoteSend : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
        g_remotesock = fds[0];
    }
    void TearDown() override {
        ::close(fds[0]);
        ::close(fds[1]);
        g_remotesock = INVALID_SOCKET;
    }
    // Drains what has arrived: on the non-blocking socket recv returns -1 once it is empty, so a
    // refused message reads as "" where a blocking socket would hang.
    std::string Read() {
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = ::recv(fds[1], buf, sizeof buf, 0)) > 0;)
            out.append(buf, static_cast<size_t>(n));
        return out;
    }
    // Stays -1 if socketpair fails, so TearDown then closes no real descriptor.
    int fds[2] = {-1, -1};
};

TEST_F(RemoteSend, HeaderCountsTheTypeByteAndLongMessagesAreRefused) {
    sendtopartner("FA00014074000;", 14, 1);
    // 14 payload bytes plus the type byte make 15, low byte first; the explicit 3 keeps the zero
    // byte in the string.
    EXPECT_EQ(Read(), std::string("\x0F\x00\x01", 3) + "FA00014074000;");
    sendtopartner(nullptr, 0, 13);
    EXPECT_EQ(Read(), std::string("\x01\x00\x0D", 3));
    const std::string largest(2510, 'x');
    sendtopartner(largest.data(), 2510, 80);
    // 2510 + 1 = 2511 = 0x09CF, sent as CF 09; one payload byte more and nothing leaves.
    EXPECT_EQ(Read(), std::string("\xCF\x09\x50", 3) + largest);
    const std::string over(2511, 'y');
    sendtopartner(over.data(), 2511, 80);
    EXPECT_EQ(Read(), "");
    sendtopartner("x", -1, 1);
    EXPECT_EQ(Read(), "");
}

}  // namespace
