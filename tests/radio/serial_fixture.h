// The program's radio port opened on a simulated radio's pseudo-terminal, without a main window: commands
// go through the real send router and serial writer, and the test reads what the radio received.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/tick_state.h"
#include "peers/pty_radio.h"
#include "platform/serial.h"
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
    std::string Wire() {
        radio.Pump(20);
        const std::string all = radio.RawReceived();
        std::string out = all.substr(seen);
        seen = all.size();
        return out;
    }
    peers::PtyRadio radio;
    size_t seen = 0;
};
