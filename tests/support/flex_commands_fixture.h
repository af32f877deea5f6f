// A Flex slice table with VFO A on slice 0 and VFO B on slice 1, on two pans, and the Flex commands the
// program sent read back from its trace (the link itself is down, so nothing leaves the program).
#pragma once

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/trace_log.h"
#include "net/flex.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

class FlexCommandsTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_trace_level = 3;  // every line flushed at once
        StartLogs();
        for (auto& s : slicetbl) s = F6KSlice{}, s.vexaassign = -1;
        slicetbl[0].vexaassign = 0;
        slicetbl[0].in_use = 1;
        std::strcpy(slicetbl[0].panid, "0x40000000");
        slicetbl[1].vexaassign = 1;
        slicetbl[1].in_use = 1;
        std::strcpy(slicetbl[1].panid, "0x40000001");
        g_f6kmodercvd = 1;
        g_modeb = '1';
        radio_freq = 14.0;
    }
    // The Flex commands sent since the last call, as their texts.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        std::istringstream in(dir.read("comms.txt"));
        std::string line;
        const std::string key = "Send to Flex Ethernet count ";
        while (std::getline(in, line)) {
            const size_t k = line.find(key);
            if (k == std::string::npos) continue;
            const size_t bar = line.find('|', k);
            if (bar != std::string::npos) out.push_back(line.substr(bar + 1));
        }
        std::vector<std::string> fresh(out.begin() + static_cast<long>(std::min(seen_, out.size())),
                                       out.end());
        seen_ = out.size();
        return fresh;
    }
    size_t seen_ = 0;
};
