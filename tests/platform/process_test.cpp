// Starting other programs: what a started program inherits from this one.
#include "platform/process.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

int BoundUdp(int port) {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);  // without close-on-exec, as an old-style open leaves it
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

int PortOf(int s) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// Waits (up to 10 s) until the started process runs the named program: before its exec it is still a copy
// of this one, holding whatever it has not closed yet.
bool RunsProgram(long pid, const std::string& name) {
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    for (int i = 0; i < 1000; ++i) {
        char buf[512] = {};
        const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
        if (n > 0 && std::string(buf, static_cast<size_t>(n)).ends_with("/" + name)) return true;
        ::usleep(10000);
    }
    return false;
}

std::vector<int> Descriptors(long pid) {
    std::vector<int> fds;
    DIR* d = ::opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    if (!d) return fds;
    while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') fds.push_back(std::stoi(e->d_name));
    ::closedir(d);
    return fds;
}

TEST(StartProcess, TheProgramGetsOnlyTheStandardStreams) {
    const int sock = BoundUdp(0);
    ASSERT_GE(sock, 0);
    const int port = PortOf(sock);
    const long pid = platform::StartProcess({"/bin/sleep", "30"});
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(platform::ProcessAlive(pid));
    ASSERT_TRUE(RunsProgram(pid, "sleep"));
    // The program may hold a file of its own for a moment while it starts (its locale data); an inherited
    // descriptor stays for good.
    auto extra = [&] {
        std::vector<int> out;
        for (int fd : Descriptors(pid))
            if (fd > 2) out.push_back(fd);
        return out;
    };
    for (int i = 0; i < 500 && !extra().empty(); ++i) ::usleep(10000);
    for (int fd : extra()) ADD_FAILURE() << "inherited descriptor " << fd;
    // Closed here, the port is free again while the program still runs.
    ::close(sock);
    const int again = BoundUdp(port);
    EXPECT_GE(again, 0) << "the started program still holds port " << port;
    if (again >= 0) ::close(again);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace
