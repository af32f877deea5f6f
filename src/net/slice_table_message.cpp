// The slice table as it travels between a remote-base radio server and its operator client: 256 bytes,
// integers little-endian, texts NUL-terminated in fixed slots.
#include <cstdint>
#include <cstring>

#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/little_endian.h"
#include "net/net_radios.h"
#include "platform/strprintf.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

constexpr int kPanSlot = 12;
constexpr int kHandleSlot = 11;

// A text slot from the partner: at most slot - 1 characters, up to its first NUL.
void CopySlot(char* dst, size_t cap, const unsigned char* src, size_t slot) {
    size_t n = 0;
    while (n < slot - 1 && n < cap - 1 && src[n] != 0) ++n;
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

}  // namespace

void EncodeSliceTable(unsigned char out[kSliceTableBytes]) {
    std::memset(out, 0, kSliceTableBytes);
    PutLe32(out, g_f6kmodel);
    PutLe32(out + 4, g_dspversion);
    for (int i = 0; i < kSliceCount; ++i) {
        PutLe32(out + 8 + 4 * i, slicetbl[i].in_use);
        PutLe32(out + 40 + 4 * i, slicetbl[i].vexaassign);
        std::strncpy(reinterpret_cast<char*>(out + 72 + kPanSlot * i), slicetbl[i].panid, kPanSlot - 1);
        std::strncpy(reinterpret_cast<char*>(out + 168 + kHandleSlot * i), slicetbl[i].client_handle,
                     kHandleSlot - 1);
    }
}

void SendSliceTable() {
    if (!(g_radioserver || g_operatorclient) || g_remotestate != 3) return;
    unsigned char buf[kSliceTableBytes];
    EncodeSliceTable(buf);
    sendtopartner(reinterpret_cast<const char*>(buf), kSliceTableBytes, kRmtSliceTable);
}

void MaybeSendSliceTable() {
    if (slicemode::IsNetwork(g_slicemode)) SendSliceTable();
}

void ReceiveSliceTable(const unsigned char* p, int len) {
    if (p == nullptr || len != kSliceTableBytes) {
        WriteTrace(strprintf("slice table of %d bytes refused", len));
        return;
    }
    if (g_operatorclient) {
        g_f6kmodel = GetLe32(p);
        g_dspversion = GetLe32(p + 4);
        WriteTrace(strprintf("From server DSPVersion %d, model %d", g_dspversion, g_f6kmodel));
    } else {
        WriteTrace("From client slicetbl");
    }
    for (int i = 0; i < kSliceCount; ++i) {
        F6KSlice& s = slicetbl[i];
        s.in_use = GetLe32(p + 8 + 4 * i) != 0;
        const int assign = GetLe32(p + 40 + 4 * i);
        // A VFO or an index letter A-Z; anything else names no VFO.
        s.vexaassign = assign >= -1 && assign < 26 ? assign : -1;
        CopySlot(s.panid, sizeof s.panid, p + 72 + kPanSlot * i, kPanSlot);
        CopySlot(s.client_handle, sizeof s.client_handle, p + 168 + kHandleSlot * i, kHandleSlot);
    }
}
