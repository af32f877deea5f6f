// Dual receive and the second receivers' tuning: the exchange record of the program that plays VFO B, the
// RX-331 family's frequency, BFO and passband records and the RX-400's own forms, as the second port
// receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/second_rx.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {

class DualReceive : public testsupport::AppTest {
  protected:
    void TearDown() override {
        if (SecondRxidCommDev != INVALID_HANDLE_VALUE) SerialClose(SecondRxidCommDev);
        SecondRxidCommDev = INVALID_HANDLE_VALUE;
    }
    // The exchange file, 37 dashes, with the program pointed at it; returns its text as written.
    std::string BlankExchangeFile() {
        const std::string blank(37, '-');
        dir.write("rx2.dat", blank);
        g_rx320transferfile = dir.file("rx2.dat");
        return blank;
    }
    // The second port on a pseudo-terminal whose far end the test reads.
    void OpenSecondPort() {
        ASSERT_TRUE(port.ok());
        DWORD err = 0;
        SecondRxidCommDev = SerialOpen(port.path(), &err);
        ASSERT_NE(SecondRxidCommDev, INVALID_HANDLE_VALUE);
    }
    std::vector<std::string> Records() {
        port.Collect(20);
        std::vector<std::string> out;
        std::string cur;
        for (char c : port.Raw()) {
            cur += c;
            if (c == '\r') {
                out.push_back(cur);
                cur.clear();
            }
        }
        port.Clear();
        return out;
    }
    peers::PtyLogger port;
};

TEST_F(DualReceive, ExchangeRecordRewrittenOnlyOnChange) {
    const std::string blank = BlankExchangeFile();
    g_dual = 1;
    OPP_radio_freq = 144.390;
    g_modeb = MODE_USB;
    g_rxfilterb = 5;
    rx320transfer();
    const std::string rec = dir.read("rx2.dat");
    ASSERT_EQ(rec.size(), 37u);
    EXPECT_EQ(rec.substr(0, 8), "Y4439000") << "100 MHz removed, 10 Hz resolution";
    EXPECT_EQ(rec[8], MODE_USB);
    EXPECT_EQ(rec[12], 5);
    EXPECT_EQ(rec.substr(13), blank.substr(13)) << "other bytes are left as read";
    EXPECT_EQ(rec.substr(9, 3), "---");

    dir.write("rx2.dat", blank);
    rx320transfer();
    EXPECT_EQ(dir.read("rx2.dat"), blank) << "nothing changed: nothing written";

    OPP_radio_freq = 7.05;
    rx320transfer();
    EXPECT_EQ(dir.read("rx2.dat").substr(0, 8), "Y0705000");
}

// In dual watch with an exchange file, the VFO B command hands VFO B to the file and sends nothing itself.
TEST_F(DualReceive, VfoBCommandInDualWatchWritesTheExchangeFile) {
    BlankExchangeFile();
    g_dual = 1;
    g_k2 = 70;
    g_lastsubfreqsent = 0;
    OPP_radio_freq = 7.05;
    g_modeb = MODE_USB;
    SetVFOB();
    EXPECT_EQ(dir.read("rx2.dat").substr(0, 8), "Y0705000");
    EXPECT_EQ(g_lastsubfreqsent, 0) << "no VFO B command of its own";

    g_k2 = 0;
    g_dual = 0;
}

TEST_F(DualReceive, ExchangeRecordNotWrittenWithoutDual) {
    const std::string blank = BlankExchangeFile();
    g_dual = 0;
    OPP_radio_freq = 7.05;
    rx320transfer();
    EXPECT_EQ(dir.read("rx2.dat"), blank);
}

TEST_F(DualReceive, Rx340FrequencyPassbandAndBfo) {
    OpenSecondPort();
    g_rx340 = 1;
    rx331dir = 1;
    g_mode = MODE_USB;
    g_rx340lastfreq = 0;
    SetRX340Freq(7.1, 0, 0, 2400);
    EXPECT_EQ(Records(), (std::vector<std::string>{"F07.100000\r", "P0.000\r"}));
    SetRX340Freq(7.1, -250, 0, 2400);
    EXPECT_EQ(Records(), (std::vector<std::string>{"P-0.250\r"})) << "only what changed";
    g_mode = MODE_CW;
    g_bfo = 700;
    // Half width 1200: the BFO 200 Hz inside it moves the passband by 700 - 1200 - 200.
    SetRX340Freq(7.02, 0, 0, 2400);
    EXPECT_EQ(Records(), (std::vector<std::string>{"B0.700\r", "F07.020000\r", "P-0.700\r"}));
    SetRX340Freq(7.021, 0, 0, 2400);
    EXPECT_EQ(Records(), (std::vector<std::string>{"F07.021000\r"})) << "the same BFO is not sent again";
}

// The RTTY offset on the RX-340: in RTTYR the passband moves by the offset less the passband base (half
// width + 200, at least 750); in RTTY with LSB data the tuning moves by the offset and the passband by the
// base less the offset plus 85.
TEST_F(DualReceive, Rx340RttyOffsetMovesThePassbandOrTheFrequency) {
    OpenSecondPort();
    g_rx340 = 1;
    rx331dir = 1;
    g_rttyoffset = 2125;
    g_rttymode = 0;
    g_mode = MODE_RTTYR;
    g_rx340lastfreq = 0;
    SetRX340Freq(7.1, 0, 0, 2400);  // base 1400
    EXPECT_EQ(Records(), (std::vector<std::string>{"F07.100000\r", "P0.725\r"}));
    g_mode = MODE_RTTY;
    SetRX340Freq(7.1, 0, 0, 2400);
    EXPECT_EQ(Records(), (std::vector<std::string>{"F07.102125\r", "P-0.640\r"}));
    // A narrow filter (half width below 550 Hz) puts the base at 750: 2125 - 750 in RTTYR.
    g_mode = MODE_RTTYR;
    SetRX340Freq(7.2, 0, 0, 500);
    EXPECT_EQ(Records(), (std::vector<std::string>{"F07.200000\r", "P1.375\r"}));
    g_rttyoffset = 0;
}

TEST_F(DualReceive, Rx400TakesItsOwnFormsAndNoPassband) {
    OpenSecondPort();
    g_rx340 = 2;
    rx331dir = 1;
    g_mode = MODE_CW;
    g_bfo = 800;
    g_rx340lastfreq = 0;
    SetRX340Freq(14.025, 300, 0, 500);
    EXPECT_EQ(Records(), (std::vector<std::string>{"*C20800\r", "*F10014025000\r"}));
    g_mode = MODE_CWR;
    SetRX340Freq(14.03, 0, 0, 500);
    EXPECT_EQ(Records(), (std::vector<std::string>{"*C2-0800\r", "*F10014030000\r"}));
}

TEST_F(DualReceive, RitAndCorrectionMoveTheReceiverFrequency) {
    OpenSecondPort();
    g_rx340 = 1;
    rx331dir = 1;
    g_mode = MODE_USB;
    g_rx340lastfreq = 0;
    g_rx320frequencycorrection = 20;  // 7 x 20 / 10 = 14 Hz at 7 MHz
    SetRX340Freq(7.1, 0, 100, 2400);
    const auto r = Records();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], "F07.100114\r");
}

TEST_F(DualReceive, SecondK2SilentMeterAsksForItsAntenna) {
    OpenSecondPort();
    g_rx2type = 4;
    char text[32] = "SM0000;";
    ProcessSecondK2Text(text, 7);
    port.Collect(20);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"AN2;"}) << "the antenna is not known yet";
    port.Clear();
    char an[32] = "AN1;";
    ProcessSecondK2Text(an, 4);
    char sm[32] = "SM0000;";
    ProcessSecondK2Text(sm, 7);
    port.Collect(20);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"AN1;"}) << "the antenna it reported";
}

TEST_F(DualReceive, Rx331MeterStuckOnAWideFilterIsReset) {
    OpenSecondPort();
    rx331dir = 1;
    g_rxfilter = 51;
    // The first reading sets the value; ten more equal ones pass the count of 10 once.
    for (int i = 0; i < 11; ++i) ProcessRx331Bytes("X060\r", 5);
    EXPECT_TRUE(Records().empty());
    ProcessRx331Bytes("X060\r", 5);
    EXPECT_EQ(Records(), std::vector<std::string>{"#\r"});
    g_rxfilter = 29;
    for (int i = 0; i < 20; ++i) ProcessRx331Bytes("X060\r", 5);
    EXPECT_TRUE(Records().empty()) << "a narrow filter may hold a strong signal";
}

TEST_F(DualReceive, TalvaneWithAnRx331EndsItsFrequencyCommand) {
    // Dual watch off puts VFO A's filter on the receiver, which sends the Talvane's frequency again.
    rx331dir = 1;
    g_rx340only = 0;
    g_k2 = 0;
    g_tentec = 0;
    g_dual = 0;
    radio_freq = 7.1;
    OpenSecondPort();
    setradiof();
    // The inner transfer is skipped: the receiver gets its frequency once and no record twice.
    const std::vector<std::string> recs = Records();
    EXPECT_EQ(std::count(recs.begin(), recs.end(), "F07.100000\r"), 1);
    for (const std::string& r : recs) {
        SCOPED_TRACE(r);
        EXPECT_EQ(std::count(recs.begin(), recs.end(), r), 1);
    }
    EXPECT_LE(recs.size(), 6u);
}

TEST_F(DualReceive, SecondTalvaneAnnouncesItselfAndItsFirmware) {
    OpenSecondPort();
    g_rx2type = 2;
    const std::string start = " RADIO START\r";
    ProcessRx320Read(start.data(), static_cast<int>(start.size()));
    port.Collect(20);
    EXPECT_EQ(port.Raw(), "?V\r") << "its version is asked for";
    port.Clear();
    const std::string ver = "VER 1300-538\r";
    ProcessRx320Read(ver.data(), static_cast<int>(ver.size()));
    EXPECT_EQ(g_newjupsecond, 1) << "the newer firmware";
    // Its meter then comes as "S" and four hex digits.
    g_smeter2 = -1;
    const std::string s = "S0900\r";
    ProcessRx320Read(s.data(), static_cast<int>(s.size()));
    EXPECT_EQ(g_smeter2, 0x900);
}

TEST_F(DualReceive, SecondK2IsSetUpWithItsQueries) {
    OpenSecondPort();
    g_rx2type = 4;
    InitializeRX320();
    port.Collect(20);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"K22;", "FR;", "AN;", "AI1;", "AI2;"}));
    EXPECT_EQ(g_rx2initialised, 1);
}

// A second K2 in dual watch plays VFO B on its VFO A; every new VFO B frequency reaches it.
TEST_F(DualReceive, SecondK2InDualWatchTakesVfoBOnItsVfoA) {
    OpenSecondPort();
    g_rx2type = 4;
    g_k2 = 70;
    g_dual = 1;
    g_lastsubfreqsent = 7.0;  // VFO B went out before
    OPP_radio_freq = 7.05;
    SetVFOB();
    port.Collect(20);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"FA00007050000;"}));
    g_k2 = 0;
    g_dual = 0;
}

TEST_F(DualReceive, Rx331SidetoneRelayCarriesTheMute) {
    OpenSecondPort();
    rx331dir = 1;
    g_rx331sidetone = 1;
    g_nouser4relay = 0;
    g_secondrxmuted = 0;
    ToggleSecondRxMute();
    EXPECT_EQ(g_secondrxmuted, 1);
    EXPECT_EQ(Records(), std::vector<std::string>{"!4-\r"}) << "the relay alone mutes it";
    ToggleSecondRxMute();
    EXPECT_EQ(g_secondrxmuted, 0);
    EXPECT_EQ(Records(), std::vector<std::string>{"!4+\r"});
}

TEST_F(DualReceive, Rx320VolumeOnlyWhenItChanges) {
    OpenSecondPort();
    g_rx2type = 1;
    SetSecondRxVolume(63);
    SetSecondRxVolume(63);
    SetSecondRxVolume(0);
    // 63 less the tapered level: 0 at full volume, 63 silent.
    EXPECT_EQ(Records(), (std::vector<std::string>{std::string("A\0\0\r", 4), std::string("A\0?\r", 4)}));
}

}  // namespace
