// The table of the radio's panadapters, one entry per pan number.
#include "net/flex.h"
#include "platform/strprintf.h"

F6KPan f6kpantbl[kPanCount];

void ResetPanTable() {
    for (int i = 0; i < kPanCount; ++i) {
        f6kpantbl[i] = F6KPan{};
        const std::string id = strprintf("0x4000000%d", i);
        id.copy(f6kpantbl[i].panid, sizeof f6kpantbl[i].panid - 1);
    }
}
