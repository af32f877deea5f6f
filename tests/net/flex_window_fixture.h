// The whole program set to a Flex 6000 with its slice table filled by hand, and the Flex commands it sent
// read back from its trace (the link is down, so nothing leaves the program).
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/flex.h"
#include "net/net_radios.h"
#include "radio/reply/radio_reply.h"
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
    // The program set to a Flex whose only slices are this client's: VFO A on slice 0 at 14.074 MHz USB and
    // VFO B on slice 1 at 7.150 MHz LSB, bound, with its firmware version and modes read.
    // extra: more lines of the settings file's OPERATING STATUS section.
    void OpenOwnSlices(const std::string& extra = "") {
        Open("[OPERATING STATUS]\nKENWOOD=26\n" + extra);
        for (auto& s : slicetbl) s = F6KSlice{}, s.vexaassign = -1;
        Slice(0, 0, 14.074, "USB");
        Slice(1, 1, 7.150, "LSB");
        g_dspversion = 3400;
        myclient_handle = "0x1A2B3C4D";
        std::strcpy(slicetbl[0].client_handle, "0x1A2B3C4D");
        std::strcpy(slicetbl[1].client_handle, "0x1A2B3C4D");
        g_bound = 1;
        g_f6kmodercvd = 1;
    }
    // Hands the program one status line as the radio sends it.
    static void Line(const std::string& l) { ParseFlex(l.c_str(), static_cast<int>(l.size()) + 1); }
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
