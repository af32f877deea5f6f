// The XK2000 family's CR-terminated records: status polls move the program's frequency, mode and filter;
// reports go to their handlers; status records are shown to the operator.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "peers/pty_logger.h"
#include "platform/dialog.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/radio_fixture.h"

namespace {

class XkRecords : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_xk2000 = 1;
        g_k2 = 0;
        radio_freq = 14.2;
        g_mode = MODE_USB;
        // A filter table from wide to narrow, as the radios' tables run.
        const int widths[] = {0, 8000, 6000, 3000, 2400, 1000, 500};
        g_filtercount = 6;
        for (int i = 1; i <= 6; ++i) g_filtertable[i].width = widths[i];
        g_rxfilter = 1;
        platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
        platform::ClearMessageBoxLog();
    }
    int Parse(const std::string& text) {
        std::string padded = text + std::string(10, '\0');
        CatReplyBuffers out;
        return k2parse(padded.data(), static_cast<int>(text.size()), carry, 1, out);
    }
    char carry[512] = {};
};

TEST_F(XkRecords, PollRecordSetsFrequencyModeAndTheFirstFilterNotWiderThanItsWidth) {
    EXPECT_EQ(Parse("\nF7050000I5W30R0\r"), 0);
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 7050000);
    EXPECT_EQ(g_mode, MODE_CW);
    EXPECT_EQ(g_rxfilter, 3) << "width digits 30 count 100 Hz: the first row of 3000 Hz or less";
}

// Width digits beyond any filter (up to nine of them count 100 Hz each) select the widest row; a
// negative width selects none.
TEST_F(XkRecords, PollWidthBeyondAnIntSelectsTheWidestFilter) {
    const struct {
        const char* record;
        int filter;
    } cases[] = {
        {"\nF7050000I5W9999000000500R0\r", 1},
        {"\nF7050000I5W999999999R0\r", 1},
        {"\nF7050000I5W-999999999R0\r", 4},
    };
    for (const auto& c : cases) {
        g_rxfilter = 4;
        EXPECT_EQ(Parse(c.record), 0) << c.record;
        EXPECT_EQ(g_rxfilter, c.filter) << c.record;
        EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 7050000) << c.record;
    }
}

TEST_F(XkRecords, PollIgnoredWhileTuning) {
    g_tuning = 1;
    Parse("\nF7050000I5W30R0\r");
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 14200000);
    EXPECT_EQ(g_mode, MODE_USB);
}

TEST_F(XkRecords, UnknownModeCodeKeepsTheMode) {
    Parse("\nF3600000I7W24R0\r");
    EXPECT_EQ(g_mode, MODE_USB);
    EXPECT_EQ(g_rxfilter, 4);
}

// A poll that ends at its mode character, without a width field, still sets the mode.
TEST_F(XkRecords, PollEndingAtItsModeCharacterSetsTheMode) {
    Parse("\nF7050000I5\r");
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 7050000);
    EXPECT_EQ(g_mode, MODE_CW);
}

TEST_F(XkRecords, IncompleteRecordIsCarriedAndCompletedByTheNextRead) {
    EXPECT_EQ(Parse("\nF70500"), 7);
    std::string next = std::string(carry, 7) + "00I2W30R0\r";
    EXPECT_EQ(Parse(next), 0);
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 7050000);
    EXPECT_EQ(g_mode, MODE_USB);
}

struct StatusCase {
    const char* name;
    int xk2000;
    std::string record;
    std::string caption, text;
};
void PrintTo(const StatusCase& c, std::ostream* o) { *o << c.name; }

class XkStatus : public XkRecords, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(XkStatus, IsShownInItsMessageBox) {
    const StatusCase& c = GetParam();
    g_xk2000 = c.xk2000;
    Parse(c.record);
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].caption, c.caption);
    EXPECT_EQ(platform::MessageBoxLog()[0].text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Records, XkStatus,
    ::testing::Values(StatusCase{"CmNone", 1, "\nC?0\r", "CM Status", "There is no CM error message"},
                      StatusCase{"CmError", 1, "\nC?7\r", "CM Status", "CM error message 7"},
                      StatusCase{"Ek890CmAtPositionTwo", 2, "\nC5\r", "CM Status", "CM error message 5"},
                      StatusCase{"BitRunning", 1, "\nBI0\r", "BIT Status", "BIT is still in progress"},
                      StatusCase{"BitDone", 1, "\nBI1\r", "BIT Status", "BIT complete with no error"},
                      StatusCase{"BitNoAtu", 1, "\nBI2\r", "BIT Status",
                                 "BIT complete with no error, ATU not connected"},
                      StatusCase{"BitError", 1, "\nBI9\r", "BIT Status", "BIT error message 9"},
                      StatusCase{"Ek890BitDone", 2, "\nBI0\r", "BIT Status", "BIT complete with no error"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(XkRecords, Ek070PollDecodesTenHertzDigitsModeAndWidthCode) {
    g_ek070 = 1;
    Parse("\nX1\r\n*F710000 I4 W5 L12 \r");
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 7100000);
    EXPECT_EQ(g_mode, MODE_LSB);
    EXPECT_EQ(g_rxfilter, 6) << "600 Hz: the first row not wider";
}

// The EK070 poll's S-meter field runs from the character before its "L"; the reading is the number after
// the "L" (36 reads as 36 x 256 / 6).
TEST_F(XkRecords, Ek070PollReadsTheSMeterAfterItsL) {
    g_ek070 = 1;
    g_transmitting = 0;
    sweepactive = 0;
    g_smetercomp = 0;
    g_smeter = 0;
    Parse("\n*F710000 I4 W5 L36 \r");
    EXPECT_EQ(g_smeter, 36 * 256 / 6);
}

TEST_F(XkRecords, GarbageWithoutCarriageReturnNeverOverrunsTheCarry) {
    EXPECT_EQ(Parse(std::string(150, 'F')), 0);
    EXPECT_EQ(Parse(std::string("\nF") + std::string(60, '9') + "I" + std::string(60, 'W') + "\r"), 0);
}

}  // namespace

namespace {

// An XK2000 on its own line: its CR-terminated records reach the program as the radio sends them, on a
// bare terminal that takes the program's polls.
class XkRadioLine : public PeerClockTest<MainWindowTest> {
  protected:
    void Settle() override {
        peers::AwaitToDevice(xk.path(), 1000);
        xk.Collect(0);
        xk.Clear();
        peers::AwaitToProgram(xk.path(), 1000);
    }
    peers::PtyLogger xk;
};

TEST_F(XkRadioLine, TicksWhileAStatusBoxIsUpDoNotReenterTheReplyPath) {
    ASSERT_TRUE(xk.ok());
    Open("[OPERATING STATUS]\nXK2000=1\n[INTERFACE]\nCOMPORT=" + xk.path() + "\n");
    Run(1000);
    // No answer to a meter poll may be on its way when the records come.
    g_mainwin->KillTimer(TIMER_METER);
    Run(50);
    int parsesInside = -1;
    platform::SetMessageBoxScript([&](const std::string&, const std::string&, UINT) {
        xk.Send("\nF7050000I5W30R0\r");  // more bytes wait at the port meanwhile
        const int before = CountPrefix("k2parse");
        advance(200);  // the serial poll ticks while the operator reads the box
        parsesInside = CountPrefix("k2parse") - before;
        return IDOK;
    });
    xk.Send("\nC?7\r");
    Run(100);
    EXPECT_EQ(parsesInside, 0);
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    Run(100);
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 7050000) << "read after the box closed";
}

// Each poll step asks the XK2000 for its transmit state, its S-meter and its power.
TEST_F(XkRadioLine, EachPollAsksForTheTransmitStateTheSMeterAndThePower) {
    ASSERT_TRUE(xk.ok());
    Open("[OPERATING STATUS]\nXK2000=1\n[INTERFACE]\nCOMPORT=" + xk.path() + "\n");
    Run(1000);
    g_mainwin->PollRadio();
    const std::string polled = xk.Take(200);
    for (const char* query : {"X?", "L?", "PV?"}) EXPECT_NE(polled.find(query), std::string::npos) << query << " in " << polled;
}

// The radio's power report moves the panel's meter to the reported watts while it transmits; in receive
// the meter keeps what it shows.
TEST_F(XkRadioLine, ThePowerReportIsShownOnlyWhileTransmitting) {
    ASSERT_TRUE(xk.ok());
    Open("[OPERATING STATUS]\nXK2000=1\n[INTERFACE]\nCOMPORT=" + xk.path() + "\n");
    Run(1000);
    ASSERT_NE(g_swlpanel, nullptr);
    const CMeter& meter = g_swlpanel->m_Meter;
    const int kind = meter.GetKind();
    ASSERT_NE(kind, 1) << "the receive meter";
    xk.Send("\nPV12,0\r");
    Run(300);
    EXPECT_EQ(meter.GetKind(), kind) << "in receive the power report is not shown";
    EXPECT_EQ(meter.ReadingText(), "");

    xk.Send("\nX1\r");  // the radio transmits
    Run(300);
    xk.Send("\nPV12,0\r");  // index 12: 800 W
    Run(300);
    EXPECT_EQ(meter.GetKind(), 1);
    EXPECT_EQ(meter.ReadingText(), "800");
}

}  // namespace
