// What the test launcher and the test programs' forking server say to each other over a local socket.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace testzygote {

inline constexpr const char* kServeFlag = "--rd-zygote=";
inline constexpr std::uint32_t kMagic = 0x525a3031;  // "RZ01"
inline constexpr std::uint32_t kMaxBlock = 1u << 20;
// Sent when the child is forked; its wait status follows when it ends.
inline constexpr std::int32_t kStarted = 0x7fff0001;

// Sent with the launcher's standard input, output and error; the working folder, the arguments and the
// environment follow, each a block of NUL-separated strings.
struct Header {
    std::uint32_t magic;
    std::uint32_t cwdBytes;
    std::uint32_t argBytes;
    std::uint32_t envBytes;
};

// An abstract socket name: nothing on disk to clean up, and gone with the server.
inline socklen_t AbstractAddress(const std::string& name, sockaddr_un& addr) {
    addr = {};
    addr.sun_family = AF_UNIX;
    const std::size_t n = std::min(name.size(), sizeof addr.sun_path - 1);
    std::memcpy(addr.sun_path + 1, name.data(), n);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

}  // namespace testzygote
