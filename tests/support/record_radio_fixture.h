// The program with one of the simulated record radios (Ten-Tec, Kachina) on its radio port, run with the
// manual clock in 10 ms steps; each step leaves the terminal layer a moment to hand the bytes over.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "support/main_window_fixture.h"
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
    void Settle() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        radio.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Radio radio;
};
