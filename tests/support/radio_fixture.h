// The whole program's radio road against a simulated radio on a pseudo-terminal, under the manual clock:
// the main window opens the radio's port through the real serial code and the test pumps the radio.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/tick_state.h"
#include "peers/pty_radio.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"

class RadioRoadTest : public MainWindowTest {
  protected:
    // Opens the program with the radio chosen by "KENWOOD" (the first model list's index) on the radio's
    // pseudo-terminal; extra lines go into the settings file's OPERATING STATUS section.
    CMainWin* OpenWith(peers::PtyRadio& radio, int kenwood, const std::string& extra = "") {
        radio_ = &radio;
        return Open("[OPERATING STATUS]\nKENWOOD=" + std::to_string(kenwood) + "\n" + extra +
                    "[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    }
    // Lets the radio answer and the program read, in 10 ms steps. Each step leaves the terminal layer a
    // moment of real time to hand the bytes over in both directions.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            Settle();
            advance(10);
        }
        Settle();
    }
    // Runs as Run does until pred holds. The limit is program time, far past any wait here: a loaded machine
    // takes longer in real time but runs the same steps.
    bool RunUntil(const std::function<bool()>& pred, int programMs = 60000) {
        for (int t = 0; !pred(); t += 10) {
            if (t >= programMs) return false;
            Settle();
            advance(10);
        }
        return true;
    }
    void Settle() {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        radio_->Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Commands received by the radio since the last call.
    std::vector<std::string> Fresh() {
        auto all = radio_->Received();
        std::vector<std::string> out(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return out;
    }
    void Forget() { seen_ = radio_->Received().size(); }

    peers::PtyRadio* radio_ = nullptr;
    size_t seen_ = 0;
};

// A frequency in MHz as whole hertz, for exact comparisons.
inline long long Hz(double mhz) { return static_cast<long long>(mhz * 1e6 + 0.5); }
