// What reaches the bridge as datagrams from rigdesk (any 100 bytes, NUL or not) and as pieces of the TCI
// server's messages: the datagram's text, the control texts and the texts held while the link connects,
// and the cut of a long message at a whole character.
#include <cstddef>
#include <cstdint>
#include <string>

// The bridge's window class hides a base handler by name, which only clang warns about.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#include "sockhub/sockhub.h"
#pragma clang diagnostic pop

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        // rigdesk elsewhere: a "#close" closes only the link, and no connection is attempted while one is
        // under way.
        g_mainpcaddr = 0x0201000Au;
        return true;
    }();
    (void)once;
    g_tciconnected = 0;
    g_tciconnecting = true;
    const char* p = reinterpret_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        const std::size_t n = left < SockhubDatagram::kSize ? left : SockhubDatagram::kSize;
        const std::string text = DatagramText(p, n);
        if (text.size() > SockhubDatagram::kMaxText) __builtin_trap();
        (void)IncompleteUtf8Tail(p, n);
        DispatchDatagram(text);
        g_tciconnecting = true;  // a "#close" ended the attempt: the next text waits again
        p += n;
        left -= n;
    }
    if (WaitingTextCount() > kMaxWaitingTexts) __builtin_trap();
    // The held texts go with the input: one that ends holding more than it freed costs a full leak scan.
    DispatchDatagram("#close");
    return 0;
}
