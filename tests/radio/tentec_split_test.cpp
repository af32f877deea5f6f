// The transmit frequency of the Talvane and the Argonaut V on the wire: the Talvane's tuning record with
// its BFO value, and the Argonaut V's split switch followed by its transmit VFO record.
#include <gtest/gtest.h>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/reply/radio_reply.h"
#include "support/serial_fixture.h"

namespace {

class TenTecSplit : public SerialRadioTest {
  protected:
    void SetUp() override {
        SerialRadioTest::SetUp();
        g_k2 = 0;
        g_sendnow = 1;  // the Argonaut V's commands go out at once instead of through the paced ring
        g_filtercount = 20;
        g_filtertable[15].width = 2400;
        g_txfilter = 15;
        g_ssblowcut = 200;
        g_rxvfoa = 1;
    }
    static int Word(const std::string& w, size_t at) {
        return (static_cast<unsigned char>(w[at]) << 8) | static_cast<unsigned char>(w[at + 1]);
    }
};

TEST_F(TenTecSplit, TalvaneTuningRecordCarriesTheSidebandOffsetAndItsBfo) {
    radio_freq = 14.2;
    g_mode = MODE_USB;
    TXFreq();
    const std::string w = Wire();
    ASSERT_EQ(w.size(), 8u) << w;
    EXPECT_EQ(w[0], 'T');
    // T' = 14.2 MHz + (2400 / 2 + 200) Hz; X = (T' - 0.00125) x 400.
    EXPECT_EQ(Word(w, 1), 5680 + 18000);
    EXPECT_NEAR(Word(w, 3), static_cast<int>(0.06 * 2500 * 5.46), 1);
    EXPECT_EQ(Word(w, 5), static_cast<int>(1400 * 2.73));
    EXPECT_EQ(w[7], '\r');
    TXFreq();
    EXPECT_EQ(Wire().size(), 8u) << "sent at every call";
}

TEST_F(TenTecSplit, TalvaneFmHasNoBfoValue) {
    radio_freq = 29.6;
    g_mode = MODE_FM;
    TXFreq();
    const std::string w = Wire();
    ASSERT_EQ(w.size(), 8u);
    EXPECT_EQ(Word(w, 1), static_cast<int>((29.6 - 0.00125) * 400) + 18000);
    EXPECT_EQ(Word(w, 5), 0);
}

TEST_F(TenTecSplit, ArgonautSwitchesSplitOnceAndSendsTheTransmitVfoEachTime) {
    g_tentec = 3;
    g_split = 1;
    OPP_radio_freq = 7.05;
    g_modeb = MODE_CW;
    TXFreq();
    const std::string hz("\x00\x6B\x93\x10", 4);  // 7 050 000
    EXPECT_EQ(Wire(), std::string("*O\x01\r", 4) + "*B" + hz + "\r");
    EXPECT_EQ(g_argosplitactive, 1) << "VFO B reports are taken while the split record goes out";
    TXFreq();
    EXPECT_EQ(Wire(), "*B" + hz + "\r") << "the split state is known";
    g_split = 0;
    TXFreq();
    EXPECT_EQ(Wire(), std::string("*O\x00\r", 4));
    EXPECT_EQ(g_argosplitactive, 0);
}

// Omni VII with RIT on: the RIT record carries flag 1 (RIT) and the offset, high byte first.
TEST_F(TenTecSplit, OmniViiRitGoesOutWithTheRitFlag) {
    g_omni7 = 1;
    g_radioawake = 1;
    g_ritstatus = 1;
    g_xitstatus = 0;
    g_ritfreq = 300;
    SetTenTecFrequency(7.05);
    const std::string wire = Wire();
    EXPECT_NE(wire.find(std::string("L\x01\x01\x2C\r", 5)), std::string::npos);
}

// Beside an RX-331 family receiver the main radio is retuned in CW for any move; in other modes only for a
// move of 1 MHz or more.
TEST_F(TenTecSplit, MainRadioBesideAnRx331IsRetunedInCwForASmallMove) {
    g_tentec = 2;
    rx331dir = 1;
    g_dual = 0;
    g_rx340only = 0;
    sweepactive = 0;
    g_mode = MODE_USB;
    radio_freq = 7.0;
    g_rx331last = 7.0;
    SetTenTecFrequency(7.01);
    EXPECT_EQ(Wire(), "") << "a sideband move under 1 MHz";
    g_mode = MODE_CW;
    radio_freq = 7.01;
    SetTenTecFrequency(7.01);
    EXPECT_NE(Wire(), "") << "CW retunes";
    rx331dir = 0;
}

TEST_F(TenTecSplit, OmniViiTransmitRecordIsSentOnceAndTracedWithBothFrequencies) {
    g_trace_level = 3;
    StartLogs();
    g_omni7 = 1;
    g_split = 1;
    OPP_radio_freq = 7.05;
    TXFreq();
    const std::string hz("\x00\x6B\x93\x10", 4);  // 7 050 000
    EXPECT_NE(Wire().find("B" + hz + "\r"), std::string::npos);
    TXFreq();
    EXPECT_EQ(Wire(), "") << "the same record is not sent again";
    const std::string trace = dir.read("comms.txt");
    EXPECT_NE(trace.find("lastfreqb 00000000000, vfob 00007050000\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("lastfreqb 00007050000, vfob 00007050000\n"), std::string::npos);
}

}  // namespace
