/*
 * Formats into a stack buffer first and allocates only for longer text.
 */
#include "platform/strprintf.h"

#include <cstdio>
#include <vector>

std::string vstrprintf(const char* fmt, va_list ap) {
    va_list copy;
    // The first pass uses up its argument list, so it works on a copy and leaves ap for a second
    // pass.
    va_copy(copy, ap);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    return std::string(big.data(), static_cast<size_t>(n));
}

std::string strprintf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vstrprintf(fmt, ap);
    va_end(ap);
    return s;
}
