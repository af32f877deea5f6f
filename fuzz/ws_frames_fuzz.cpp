// The bridge's WebSocket frame reader: any bytes from a server, cut into pieces by the first byte. Every
// message it hands out fits the size limit, and a text message is valid UTF-8 as a whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ws_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 65536) return 0;
    constexpr std::size_t kMax = 4096;
    const std::size_t piece = 1 + data[0] % 64;
    platform::ws::FrameReader reader(kMax);
    const char* p = reinterpret_cast<const char*>(data + 1);
    std::size_t left = size - 1;
    std::vector<platform::ws::Event> events;
    while (left > 0) {
        const std::size_t n = left < piece ? left : piece;
        const bool ok = reader.Feed(p, n, &events);
        p += n;
        left -= n;
        if (!ok && reader.error() == 0) __builtin_trap();
        if (!ok) break;
    }
    for (const auto& e : events) {
        if (e.data.size() > kMax) __builtin_trap();
        if (e.kind == platform::ws::Event::Text && !platform::ws::ValidUtf8(e.data.data(), e.data.size()))
            __builtin_trap();
        if (e.kind != platform::ws::Event::Text && e.kind != platform::ws::Event::Binary &&
            e.data.size() > 125)
            __builtin_trap();
    }
    return 0;
}
