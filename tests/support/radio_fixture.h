// The whole program's radio road against a simulated radio on a pseudo-terminal, under the manual clock:
// the main window opens the radio's port through the real serial code and the test pumps the radio.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/tick_state.h"
#include "peers/pty_radio.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"
#include "peers/pty_line.h"
#include "support/peer_clock.h"

class RadioRoadTest : public PeerClockTest<MainWindowTest> {
  protected:
    // Opens the program with the radio chosen by "KENWOOD" (the first model list's index) on the radio's
    // pseudo-terminal; extra lines go into the settings file's OPERATING STATUS section.
    CMainWin* OpenWith(peers::PtyRadio& radio, int kenwood, const std::string& extra = "") {
        radio_ = &radio;
        return Open("[OPERATING STATUS]\nKENWOOD=" + std::to_string(kenwood) + "\n" + extra +
                    "[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    }
    // The bytes in flight on the terminal reach the other side before the step goes on: at once when they
    // are there, at most a millisecond each way (a radio that has stopped reading, a port not open).
    void Settle() override {
        peers::AwaitToDevice(radio_->path(), 1000);
        radio_->Pump();
        peers::AwaitToProgram(radio_->path(), 1000);
    }
    // Commands received by the radio since the last call.
    std::vector<std::string> Fresh() {
        auto all = radio_->Received();
        std::vector<std::string> out(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return out;
    }
    void Forget() { seen_ = radio_->Received().size(); }
    // The panel's change notice, as a control sends it, and the time the program takes to pass it on.
    void PanelChanged(int ms = 400) {
        g_mainwin->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
        Run(ms);
    }
    // True when the radio has received cmd at any time.
    bool Got(const std::string& cmd) {
        const auto all = radio_->Received();
        return std::find(all.begin(), all.end(), cmd) != all.end();
    }

    peers::PtyRadio* radio_ = nullptr;
    size_t seen_ = 0;
};

// A frequency in MHz as whole hertz, for exact comparisons.
inline long long Hz(double mhz) { return static_cast<long long>(mhz * 1e6 + 0.5); }

// The commands that begin with prefix, in their order.
inline std::vector<std::string> Only(const std::vector<std::string>& all, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& c : all)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}
