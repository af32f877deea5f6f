// The remote-base link's byte stream: any bytes, cut into pieces by the first byte, through the frame
// reader, every message's length rule in both directions and the log-in and in-use readers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/remote_frame.h"

// Feeds the input to a single reader in pieces of a fixed size, so a message cut between two
// pieces has to be joined from the state the reader keeps. Each finished message goes through the
// length rules and both payload parsers whatever its type, and a result outside the limits traps.
// A length the reader refuses ends the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 65536) return 0;
    // Never 0, which would stall the outer loop: a first byte of 130 gives pieces of 3.
    const int piece = 1 + data[0] % 64;
    RemoteFrameReader reader;
    const char* p = reinterpret_cast<const char*>(data + 1);
    int left = static_cast<int>(size - 1);
    while (left > 0) {
        int n = left < piece ? left : piece;
        const char* chunk = p;
        p += n;
        left -= n;
        // Next itself advances chunk and shrinks n, as one piece can hold several messages.
        while (n > 0) {
            RemoteMessage m;
            const auto step = reader.Next(&chunk, &n, &m);
            if (step == RemoteFrameReader::Step::BadLength) {
                // Refusing a length inside the allowed range traps.
                if (reader.badLength() >= kRemoteMinLength && reader.badLength() <= kRemoteMaxLength)
                    __builtin_trap();
                return 0;
            }
            if (step != RemoteFrameReader::Step::Message) continue;
            if (m.len < 0 || m.len > kRemoteMaxLength - 1 || m.type < 0 || m.type > 255) __builtin_trap();
            // Volatile keeps the otherwise unused results from being optimised away.
            volatile bool ok = RemotePayloadLengthOk(m.type, RemoteDirection::ToServer, m.len);
            ok = RemotePayloadLengthOk(m.type, RemoteDirection::ToClient, m.len);
            (void)ok;
            int cls = 0, minutes = 0;
            std::string call, password;
            if (ParseRemoteLogin(m.payload, m.len, &cls, &call, &password) &&
                (call.empty() || call.size() > kRemoteMaxCall || password.empty() ||
                 password.size() > kRemoteMaxPassword))
                __builtin_trap();
            if (ParseRemoteInUse(m.payload, m.len, &call, &minutes) && (minutes < 0 || minutes > 255))
                __builtin_trap();
        }
    }
    return 0;
}
