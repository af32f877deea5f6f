// Shared by the memory tests: bytes from hex text and the documented one-station ".rmy" file.
#pragma once

#include <string>

namespace memtest {

inline std::string Hex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

// One station named WWV at 10.0 MHz, "English", "AM", filter "6.0 kHz": the 72 bytes of the format's example.
inline const char kWwvHex[] =
    "ff ff 00 00 07 00 43 4f 62 4c 69 73 74 01 00 ff ff 02 00 08 00 43 53 74 61 74 69 6f 6e 03 57 57 56 00 "
    "00 "
    "00 00 07 45 6e 67 6c 69 73 68 02 41 4d 00 00 00 00 00 00 24 40 00 00 00 00 00 00 00 00 07 36 2e 30 20 "
    "6b "
    "48 7a";

}  // namespace memtest
