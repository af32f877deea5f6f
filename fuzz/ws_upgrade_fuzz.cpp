// The TCI server's answer to the bridge's WebSocket upgrade request: any bytes, arriving in pieces cut by
// the first byte, read as the client reads them until the answer is complete. An answer is taken only
// with the right accept key for the request's nonce, and the bytes after it are handed on whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/websocket.h"

namespace {
// The nonce and accept key of the protocol's own example.
constexpr char kKey[] = "dGhlIHNhbXBsZSBub25jZQ==";
constexpr char kAccept[] = "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=";
constexpr std::size_t kMaxHead = 8192;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 3 * kMaxHead) return 0;
    const std::size_t piece = 1 + data[0] % 128;
    const char* p = reinterpret_cast<const char*>(data + 1);
    std::size_t left = size - 1;
    std::string got;
    platform::UpgradeAnswer a;
    while (left > 0 && a.state == platform::UpgradeAnswer::Incomplete) {
        const std::size_t n = left < piece ? left : piece;
        got.append(p, n);
        p += n;
        left -= n;
        a = platform::ReadUpgradeAnswer(got, kKey, kMaxHead);
    }
    const std::size_t end = got.find("\r\n\r\n");
    switch (a.state) {
        case platform::UpgradeAnswer::Incomplete:
            if (end != std::string::npos || got.size() > kMaxHead) __builtin_trap();
            break;
        case platform::UpgradeAnswer::Refused:
            if (a.error.empty()) __builtin_trap();
            break;
        case platform::UpgradeAnswer::Accepted:
            if (end == std::string::npos || a.rest != got.substr(end + 4)) __builtin_trap();
            if (got.substr(0, end).find(kAccept) == std::string::npos) __builtin_trap();
            if (got.substr(0, end).find("101") == std::string::npos) __builtin_trap();
            break;
    }
    return 0;
}
