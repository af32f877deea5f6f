#include "peers/free_port.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace peers {

namespace {

constexpr int kLow = 20000, kBlocks = (32000 - kLow) / kPortBlock;

// True when this process now holds the block's lock; the descriptor stays open until the process ends,
// which frees the lock even after a crash.
bool Claim(int block) {
    const std::string dir = "/tmp/rigdesk-test-ports";
    ::mkdir(dir.c_str(), 0777);
    const std::string path = dir + "/" + std::to_string(block);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return true;  // no lock folder: the bind test alone decides
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}

bool Bindable(int type, int port) {
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A TCP port in TIME_WAIT is free for the programs, which bind with SO_REUSEADDR; a UDP port bound by
    // anyone is not, and only a bind without it says so.
    if (type == SOCK_STREAM) {
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return free;
}

int Base(int block) { return kLow + block * kPortBlock; }

}  // namespace

int ReservePort(int type) {
    static std::vector<int> mine;
    // Each process starts its search at a place of its own, so most first picks already differ.
    static int next = static_cast<int>((static_cast<long>(::getpid()) * 7919) % kBlocks);
    for (int tries = 0; tries < kBlocks; ++tries) {
        const int block = next;
        next = (next + 1) % kBlocks;
        if (std::find(mine.begin(), mine.end(), block) != mine.end()) continue;
        // A block locked elsewhere is another process's whatever a bind says: its program may not have
        // bound yet.
        if (Bindable(type, Base(block)) && Claim(block)) {
            mine.push_back(block);
            return Base(block);
        }
    }
    // Round the claimed blocks in turn, so two ports asked for by one test before either is bound differ.
    static std::size_t turn = 0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const int block = mine[turn++ % mine.size()];
        if (Bindable(type, Base(block))) return Base(block);
    }
    return 0;
}

}  // namespace peers
