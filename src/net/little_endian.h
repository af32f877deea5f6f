// 32-bit integers in little-endian byte order, as the remote-base messages carry them.
#pragma once

#include <cstdint>

inline void PutLe32(unsigned char* p, int v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

inline int GetLe32(const unsigned char* p) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int>(u);
}
