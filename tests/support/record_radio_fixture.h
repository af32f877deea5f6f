// The program with one of the simulated record radios (Ten-Tec, Kachina) on its radio port, run with the
// manual clock in 10 ms steps; each step waits for the bytes in flight on the terminal.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "support/main_window_fixture.h"
#include "peers/pty_line.h"
#include "support/peer_clock.h"

// Bytes as the tests show them: printable characters as they are, others as "<decimal>".
inline std::string ShowBytes(const std::string& bytes) {
    std::string t;
    for (unsigned char c : bytes)
        t += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
    return t;
}

template <class Radio>
class RecordRadioTest : public PeerClockTest<MainWindowTest> {
  protected:
    // Opens the program on the radio; `operating` goes into the settings file's OPERATING STATUS section.
    void OpenRadio(const std::string& operating) {
        ASSERT_TRUE(radio.ok());
        Open("[OPERATING STATUS]\n" + operating + "[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    }
    // Replaces the radio before the program opens it (another firmware version ...).
    template <class... Args>
    void NewRadio(Args&&... args) {
        radio.~Radio();
        new (&radio) Radio(std::forward<Args>(args)...);
    }
    // The bytes in flight on the terminal reach the other side before the step goes on: at once when they
    // are there, at most a millisecond each way (a radio that has stopped reading, a port not open).
    void Settle() override {
        peers::AwaitToDevice(radio.path(), 1000);
        radio.Pump();
        peers::AwaitToProgram(radio.path(), 1000);
    }
    Radio radio;
};
