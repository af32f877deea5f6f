// The whole main window built in a temporary working folder under the manual clock, with its trace log
// read back line by line.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/dispatch.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

class MainWindowTest : public testsupport::AppTest {
  protected:
    void TearDown() override {
        if (g_mainwin) {
            g_mainwin->DestroyPanels();
            g_mainwin->DestroyWindow();
        }
        CloseTraceLog();
        CloseEventLog();
    }
    // Builds the main window with the given settings file (empty: none).
    CMainWin* Open(const std::string& ini = "") {
        if (!ini.empty()) dir.write("talvane.ini", ini);
        CMainWin* w = new CMainWin;
        // What fell due during the creation runs now, as it would have in a running program; so does what
        // the radio's wake-up left waiting on its pauses, as the clock reaches it.
        advance(0);
        for (int ms = 0; ms < 10000 && UiStepsHolding(); ++ms) advance(1);
        return w;
    }
    // The trace texts written so far (without the tick prefix).
    std::vector<std::string> Trace() const {
        std::vector<std::string> out;
        std::istringstream in(dir.read("comms.txt"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() > 6 && line[5] == ' ') out.push_back(line.substr(6));
        }
        return out;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : Trace()) n += l == text;
        return n;
    }
    // Index of the first trace line equal to text at or after from; -1 when none.
    int Find(const std::string& text, int from = 0) const {
        auto t = Trace();
        for (int i = from; i < static_cast<int>(t.size()); ++i)
            if (t[i] == text) return i;
        return -1;
    }
    // True when the texts appear in this order (not necessarily next to each other).
    bool InOrder(const std::vector<std::string>& texts) const {
        int at = 0;
        for (const auto& t : texts) {
            int i = Find(t, at);
            if (i < 0) return false;
            at = i + 1;
        }
        return true;
    }
    // Number of trace lines that begin with text.
    int CountPrefix(const std::string& text) const {
        int n = 0;
        for (const auto& l : Trace()) n += l.rfind(text, 0) == 0;
        return n;
    }
    int Lines() const { return static_cast<int>(Trace().size()); }
};
