/*
 * Parses one signed decimal field within a reply's stored length; ReplyInt narrows what
 * ReplyNumber returns.
 */
#include "radio/reply/reply_number.h"

#include <algorithm>

long long ReplyNumber(const char* text, int len, int from, int width) {
    if (text == nullptr || from < 0 || from >= len || width < 0) return 0;
    const int end = width == 0 ? len : std::min(len, from + width);
    int i = from;
    while (i < end && text[i] == ' ') ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    // Holding each step keeps the largest intermediate, 99999999999 * 10 + 9, within long long.
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min(v * 10 + (text[i] - '0'), kReplyNumberLimit);  // held before it can grow further
    return negative ? -v : v;
}

int ReplyInt(const char* text, int len, int from, int width) {
    // Clamped before the cast, since eleven digits can exceed an int: 12345678901 gives 999999.
    return static_cast<int>(
        std::clamp<long long>(ReplyNumber(text, len, from, width), -kReplyIntLimit, kReplyIntLimit));
}
