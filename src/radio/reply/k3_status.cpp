// The K3's status bytes ("IC"): the last reply is kept for the logging programs that ask the same.
#include <algorithm>
#include <cstring>

#include "core/trace_log.h"
#include "platform/strprintf.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "shared/radio_state.h"

char g_lasticreply[11] = {};

void SectionIC(const ReplyBuffer& b) {
    if (!((g_k2 == 100 || g_k2 == 110) && !g_k4)) return;
    std::memset(g_lasticreply, 0, sizeof g_lasticreply);
    std::memcpy(g_lasticreply, b.text, static_cast<size_t>(std::min(b.len, 10)));
    if (g_trace_level > 0 && b.len >= 7) {
        auto at = [&](int i) { return static_cast<unsigned char>(b.text[i]); };
        WriteTrace(strprintf("IC a=%02x b=%02x c=%02x d=%02x e=%02x", at(2), at(3), at(4), at(5), at(6)));
    }
}
