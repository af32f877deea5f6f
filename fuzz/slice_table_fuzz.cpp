// The slice-table message from a remote-base partner: any bytes through the program's own reader, as the
// operator client (which also takes the radio's model and version) and as the radio server. A table taken
// holds only bounded texts and VFO numbers, and sending it on and reading it back changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/settings/settings_load.h"
#include "net/flex.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"

namespace {
bool Same(const F6KSlice& a, const F6KSlice& b) {
    return a.in_use == b.in_use && a.vexaassign == b.vexaassign && std::strcmp(a.panid, b.panid) == 0 &&
           std::strcmp(a.client_handle, b.client_handle) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 1024) return 0;
    g_operatorclient = data[0] & 1;
    g_radioserver = g_operatorclient ? 0 : 1;
    const int len = static_cast<int>(size - 1);
    ReceiveSliceTable(data + 1, len);
    if (len != kSliceTableBytes) return 0;
    F6KSlice taken[kSliceCount];
    for (int i = 0; i < kSliceCount; ++i) {
        const F6KSlice& s = slicetbl[i];
        if (s.in_use != 0 && s.in_use != 1) __builtin_trap();
        if (s.vexaassign < -1 || s.vexaassign > 25) __builtin_trap();
        if (strnlen(s.panid, sizeof s.panid) > 11) __builtin_trap();
        if (strnlen(s.client_handle, sizeof s.client_handle) > 10) __builtin_trap();
        taken[i] = s;
    }
    const int model = g_f6kmodel, version = g_dspversion;
    unsigned char out[kSliceTableBytes];
    EncodeSliceTable(out);
    ReceiveSliceTable(out, kSliceTableBytes);
    for (int i = 0; i < kSliceCount; ++i)
        if (!Same(taken[i], slicetbl[i])) __builtin_trap();
    if (g_f6kmodel != model || g_dspversion != version) __builtin_trap();
    GetSliceForVfo(data[0] >> 7);
    return 0;
}
