// The radio's ";" text as it arrives: arbitrary bytes, cut into reads, joined with the carried tail,
// split into reply buffers and processed into the radio state, for every family of ";" radios and the
// CR-terminated records of the XK2000 family.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/settings/settings_load.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "radio/command/filter_commands.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "shared/radio_state.h"

namespace {

struct Family {
    int k2, yaesu, yaesu20, kenwood70, ftdx101, k4, hermes, xk2000, ek070, kx, k3s, ft891;
};
constexpr Family kFamilies[] = {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {70, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
                                {70, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
                                {70, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0},
                                {75, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
                                {80, 20, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {80, 60, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
                                {90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {110, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
                                {50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {80, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {80, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {80, 20, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
                                {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0},
                                {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0},
                                // The receiver-control sections read these sub-selectors too.
                                {100, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
                                {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                {110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                {80, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {80, 20, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                {75, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                {40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
// The modes a radio may be in when its replies arrive: the filter and pass-band replies read them.
constexpr char kModes[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();  // any pause a handler takes costs no time
        return true;
    }();
    (void)once;
    if (size < 2) return 0;
    const Family& f = kFamilies[data[0] % (sizeof kFamilies / sizeof kFamilies[0])];
    g_k2 = f.k2;
    g_yaesu = f.yaesu;
    g_yaesu20 = f.yaesu20;
    g_kenwood70 = f.kenwood70;
    g_ftdx101 = f.ftdx101;
    g_k4 = f.k4;
    g_hermes = f.hermes;
    g_xk2000 = f.xk2000;
    g_ek070 = f.ek070;
    g_kx = f.kx;
    g_k3s = f.k3s;
    g_ft891 = f.ft891;
    // The XK2000's status records show message boxes: answered at once.
    static bool scripted = false;
    if (!scripted) {
        platform::SetMessageBoxScript([](const std::string&, const std::string&, unsigned) { return IDOK; });
        scripted = true;
    }
    platform::ClearMessageBoxLog();
    g_tuning = (data[1] & 1) ? 1 : 0;
    g_75init = (data[1] & 0x80) ? 0 : 1;
    g_rxvfoa = (data[1] & 2) ? 0 : 1;
    g_dual = (data[1] & 4) ? 1 : 0;
    g_mode = kModes[(data[1] >> 3) % sizeof kModes];
    g_modeb = kModes[(data[1] >> 4) % sizeof kModes];
    // A radio-memory read and a voice message may be under way: their reply sections then act.
    g_savemem = (data[1] & 0x80) ? 1 : 0;
    g_memory_transfer_last = 99;
    g_voice_memory = 1 + ((data[1] >> 5) & 3);
    g_k3playcount = (data[1] & 0x20) ? 5 : 0;
    SelectActiveFilterTable();
    data += 2;
    size -= 2;

    // Reads of at most 300 bytes less the carried tail, as the port reader takes them.
    static char carry[512];
    int carried = 0;
    char work[512 + 300 + 16];
    while (size > 0) {
        std::size_t n = 300 - static_cast<std::size_t>(carried);
        if (data[0] < 64) n = data[0] + 1u;  // a short read
        if (n > size) n = size;
        std::memcpy(work, carry, static_cast<std::size_t>(carried));
        std::memcpy(work + carried, data, n);
        const int total = carried + static_cast<int>(n);
        std::memset(work + total, 0, 10);
        CatReplyBuffers buffers;
        carried = k2parse(work, total, carry, 0, buffers);
        ProcessCatReplies(buffers);
        data += n;
        size -= n;
    }
    return 0;
}
