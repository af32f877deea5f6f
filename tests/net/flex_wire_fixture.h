// The whole program connected to the simulated Flex 6000 over a real loopback socket, bound to its GUI
// client and settled on its slices; the command lines one operation puts on the radio's wire are read back
// from what the radio received.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/flex.h"
#include "net/net_radios.h"
#include "peers/flex_radio.h"
#include "peers/udp_peer.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

class FlexWireTest : public MainWindowTest {
  protected:
    static long long Hz(double mhz) { return static_cast<long long>(mhz * 1e6 + 0.5); }
    // Runs the program in 10 ms steps of the manual clock, with real time for the sockets and the radio's
    // thread, until pred holds or a generous real-time deadline passes.
    bool RunUntil(const std::function<bool()>& pred, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return pred();
            peers::PumpFor(3);
            advance(10);
        }
        return true;
    }
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            peers::PumpFor(3);
            advance(10);
        }
    }
    // Handles sockets without moving the program's clock, so that no timer of the program runs meanwhile.
    bool PumpUntil(const std::function<bool()>& pred, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return pred();
            peers::PumpFor(3);
        }
        return true;
    }
    // Connects the program (with these extra settings) to the radio and waits until it is bound, has
    // pushed its settings and has followed VFO A's slice; then lets the set-up's timers run out.
    void Connect(const std::string& moreSettings = "", const peers::FlexRadio::Options& options = {}) {
        radio = std::make_unique<peers::FlexRadio>(options);
        g_flexapiport = radio->port();
        Open("[OPERATING STATUS]\nKENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n" + moreSettings);
        ASSERT_TRUE(RunUntil([&] { return g_bound == 1 && g_f6kinit2done && Hz(radio_freq) == Hz(14.074); }));
        RunSteps(300);
        ASSERT_TRUE(Settle());
    }
    // Waits until everything the program has sent so far has reached the radio.
    // The radio's answers may make the program send more (its status lines are followed), so a round trip
    // counts only when nothing else was sent during it.
    bool Settle() {
        const std::string marker = "info";
        for (int round = 0; round < 50; ++round) {
            const size_t before = Occurrences(radio->commands(), marker);
            SendFlexCommand(marker);
            const int sent = g_flexseq;
            if (!PumpUntil([&] { return Occurrences(radio->commands(), marker) > before; })) return false;
            peers::PumpFor(20);
            if (g_flexseq == sent) return true;
        }
        return false;
    }
    static size_t Occurrences(const std::vector<std::string>& v, const std::string& s) {
        size_t n = 0;
        for (const auto& x : v) n += x == s;
        return n;
    }
    // The whole command lines ("C<seq>|text") the radio received from run, in order, up to a marker line
    // sent right after it. The clock stands still meanwhile, so nothing else is sent in between.
    std::vector<std::string> WireLines(const std::function<void()>& run, int* seqBefore = nullptr) {
        if (!Settle()) return {"<radio did not settle>"};
        if (seqBefore) *seqBefore = g_flexseq;
        const size_t mark = radio->lines().size();
        run();
        const std::string marker = "info";
        SendFlexCommand(marker);
        std::vector<std::string> out;
        if (!PumpUntil([&] {
                const auto c = radio->commands();
                return c.size() > mark &&
                       Occurrences({c.begin() + static_cast<long>(mark), c.end()}, marker) > 0;
            }))
            return {"<marker never arrived>"};
        const auto lines = radio->lines();
        for (size_t i = mark; i < lines.size(); ++i) {
            if (lines[i].substr(lines[i].find('|') + 1) == marker) break;
            out.push_back(lines[i]);
        }
        return out;
    }
    // The command texts of run, with their numbers checked: one after another from the count before.
    std::vector<std::string> Wire(const std::function<void()>& run) {
        int seq = 0;
        const auto lines = WireLines(run, &seq);
        std::vector<std::string> out;
        for (const auto& l : lines) {
            seq = seq + 1 > 999 ? 1 : seq + 1;
            char head[16];
            std::snprintf(head, sizeof head, "C%03d|", seq);
            EXPECT_EQ(l.substr(0, 5), head) << l;
            out.push_back(l.size() >= 5 ? l.substr(5) : l);
        }
        return out;
    }
    std::unique_ptr<peers::FlexRadio> radio;
};
