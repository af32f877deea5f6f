// The program's radio port opened on a simulated radio's pseudo-terminal, without a main window: commands
// go through the real send router and serial writer, and the test reads what the radio received.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/tick_state.h"
#include "peers/pty_radio.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

class SerialRadioTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(radio.ok());
        DWORD error = 0;
        RadioidCommDev = SerialOpen(radio.path(), &error);
        ASSERT_NE(RadioidCommDev, INVALID_HANDLE_VALUE);
        SerialConfigure(RadioidCommDev, SerialSettings{});
        g_radioawake = 1;
        g_flexstart = 0;
        g_txsplitmode = g_mode;  // the radio's split state is known: frequency commands alone go out
    }
    void TearDown() override { SerialClose(RadioidCommDev); }
    // What the radio received since the last call, as raw bytes.
    std::string Wire() { return Settled(radio, seen); }
    // Sends what the paced ring holds, as its timer would.
    void Drain() {
        for (int i = 0; i < 200 && getqueue != putqueue; ++i) SendQueuedCommand();
    }
    // What a simulated port received since `mark`: everything the program has written to it, however late
    // under load the terminal layer hands the bytes over. The program writes only from the test's own calls
    // here, so once those bytes are in, no more can come: the radio is pumped a few more times without waiting
    // (a paced radio answers one command a pump).
    static std::string Settled(peers::PtyRadio& r, size_t& mark) {
        const unsigned long long written = SerialBytesWritten(r.path());
        for (int i = 0; i < 1000 && r.RawReceived().size() < written; ++i) r.Pump(10);
        size_t last = static_cast<size_t>(-1);
        for (int quiet = 0; quiet < 3;) {
            r.Pump(0);
            const size_t n = r.RawReceived().size();
            quiet = n == last ? quiet + 1 : 0;
            last = n;
        }
        const std::string all = r.RawReceived();
        std::string out = all.substr(mark);
        mark = all.size();
        return out;
    }
    peers::PtyRadio radio;
    size_t seen = 0;
};

// The same with a second simulated receiver on the program's second-receiver port.
class SecondPortRadioTest : public SerialRadioTest {
  protected:
    void SetUp() override {
        SerialRadioTest::SetUp();
        ASSERT_TRUE(second.ok());
        DWORD error = 0;
        SecondRxidCommDev = SerialOpen(second.path(), &error);
        ASSERT_NE(SecondRxidCommDev, INVALID_HANDLE_VALUE);
        SerialConfigure(SecondRxidCommDev, SerialSettings{});
    }
    void TearDown() override {
        SerialClose(SecondRxidCommDev);
        SerialRadioTest::TearDown();
    }
    // What the second receiver received since the last call.
    std::string Second() { return Settled(second, seen2); }
    peers::PtyRadio second;
    size_t seen2 = 0;
};

// The same, with the radio's side read once the paced ring has sent what it holds.
class PacedRadioTest : public SecondPortRadioTest {
  protected:
    // What the radio received since the last call, once the paced ring has drained.
    std::string Radio() {
        Drain();
        return Wire();
    }
    // Bytes as the tests print them: CR as \r; other control bytes, DEL and above and the backslash as \xNN.
    static std::string Show(const std::string& bytes) {
        std::string out;
        for (unsigned char c : bytes) {
            if (c == '\r')
                out += "\\r";
            else if (c < 0x20 || c >= 0x7f || c == '\\')
                out += strprintf("\\x%02X", c);
            else
                out += static_cast<char>(c);
        }
        return out;
    }
};
