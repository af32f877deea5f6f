// Feeds text to the reply splitter as one read of the radio's port and runs the reply sections on it.
#pragma once

#include <string>

#include "radio/reply/reply_buffers.h"

inline void Feed(const std::string& text) {
    CatReplyBuffers out;
    char carry[512];
    std::string padded = text + std::string(10, '\0');
    k2parse(padded.data(), static_cast<int>(text.size()), carry, 0, out);
    ProcessCatReplies(out);
}
