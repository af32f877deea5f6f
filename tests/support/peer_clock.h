// Program time under the manual clock in 10 ms steps, with the test's simulated peers pumped around every
// step: each fixture's Settle waits for the bytes in flight to reach the other side (or pumps the sockets) in
// both directions.
#pragma once

#include <functional>

template <class Base>
class PeerClockTest : public Base {
  protected:
    // Pumps the test's simulated peers once.
    virtual void Settle() = 0;
    // Lets the peers answer and the program read for ms of program time.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            Settle();
            this->advance(10);
        }
        Settle();
    }
    // Runs as Run does, pumping one more peer (one the fixture's Settle leaves out) at every step too.
    void RunAlso(int ms, const std::function<void()>& pump) {
        for (int t = 0; t < ms; t += 10) {
            Settle();
            pump();
            this->advance(10);
        }
        Settle();
    }
    // Runs as Run does until pred holds. The limit is program time, far past any wait here: a loaded machine
    // takes longer in real time but runs the same steps.
    bool RunUntil(const std::function<bool()>& pred, int programMs = 60000) {
        for (int t = 0; !pred(); t += 10) {
            if (t >= programMs) return false;
            Settle();
            this->advance(10);
        }
        return true;
    }
};
