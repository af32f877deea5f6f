// Discovery datagrams from the local network: any bytes as a Flex radio's announcement (with and without
// the serial-number chooser) and as a PGXL amplifier's, from a fixed sender. Whatever is taken names the
// sender itself and a real port (a text announcement of a model the program does not know is still
// taken); a refusal says why; the version text parses without reading past its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/trace_log.h"
#include "net/flex.h"

namespace {
constexpr std::uint32_t kSender = 0xC0A80132;  // 192.168.1.50, host byte order
constexpr char kSenderText[] = "192.168.1.50";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The discovery sockets read into 1024 bytes.
    if (size < 1 || size > 1025) return 0;
    g_trace_level = 2;  // the traces are formed (the log itself is not open)
    const bool chooser = data[0] & 1;
    const unsigned char* d = data + 1;
    const int n = static_cast<int>(size - 1);
    const DiscoveryResult r = ParseFlexDiscovery(d, n, kSender, chooser, "1234-5678-9012-3456");
    if (r.accepted && (r.ip != kSender || r.port < 1 || r.port > 65535)) __builtin_trap();
    if (!r.accepted && r.reason.empty()) __builtin_trap();
    std::string ip;
    if (ParsePgxlDiscovery(d, n, kSender, &ip) && ip != kSenderText) __builtin_trap();
    const std::string text(reinterpret_cast<const char*>(d), static_cast<std::size_t>(n));
    ParseFlexVersion(text.c_str());
    return 0;
}
