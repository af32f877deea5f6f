// The whole program set to a Flex 6000 with its slice table filled by hand, and the Flex commands it sent
// read back from its trace (the link is down, so nothing leaves the program).
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/flex.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

class FlexWindowTest : public MainWindowTest {
  protected:
    static void Slice(int n, int vfo, double f, const char* mode) {
        slicetbl[n].vexaassign = vfo;
        slicetbl[n].in_use = 1;
        slicetbl[n].RF_frequency = f;
        std::strcpy(slicetbl[n].mode, mode);
        std::snprintf(slicetbl[n].panid, sizeof slicetbl[n].panid, "0x4000000%d", n);
    }
    // Every Flex command text sent so far.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& l : Trace()) {
            const std::string key = "Send to Flex Ethernet count ";
            if (l.rfind(key, 0) != 0) continue;
            const size_t bar = l.find('|');
            if (bar != std::string::npos) out.push_back(l.substr(bar + 1));
        }
        return out;
    }
    // The Flex commands sent since the last call.
    std::vector<std::string> Fresh() {
        auto all = Sent();
        std::vector<std::string> out(all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end());
        seen_ = all.size();
        return out;
    }
    std::string Label(int id) {
        CWnd* w = g_swlpanel ? g_swlpanel->GetDlgItem(id) : nullptr;
        return w ? w->GetWindowTextString() : "";
    }
    size_t seen_ = 0;
};
