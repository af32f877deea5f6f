// Serial wattmeters: the PowerMaster's CRC-8 and frames (good, corrupted, cut anywhere) and the LP100's
// 43-byte messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/creation_settings.h"
#include "core/main_window_fixture.h"
#include "hardware/station_hardware.h"
#include "support/app_fixture.h"

namespace {

BYTE Crc(const std::string& text) {
    BYTE crc = 0;
    for (char c : text) crc = PmCrcUpdate(crc, static_cast<BYTE>(c));
    return static_cast<BYTE>(crc ^ 0xFF);
}

std::string PmFrame(const std::string& text) {
    const BYTE crc = Crc(text);
    return std::string("\x02") + text + "\x03" + NibbleToHex(crc >> 4) + NibbleToHex(crc) + "\r\n";
}

TEST(PowerMaster, CrcCheckValueAndPollFrame) {
    EXPECT_EQ(Crc("123456789"), 0x5A);
    EXPECT_EQ(PmFrame("D2"), std::string("\x02"
                                         "D2\x03"
                                         "A2\r\n"));
}

class Wattmeter : public testsupport::AppTest {
  protected:
    int Feed(const std::string& text, int carried) {
        std::memset(buf, 0, sizeof buf);
        std::memcpy(buf, text.data(), text.size());
        return ParseWattmeterData(carried, static_cast<int>(text.size()), carry, buf);
    }
    char carry[91] = {};
    char buf[91] = {};
};

TEST_F(Wattmeter, APowerMasterReadingSetsTheSwrAtEverySplitPoint) {
    g_wattmeter = 3;
    const std::string frame = PmFrame("D,100.0,5.0,1.25");
    for (size_t cut = 1; cut < frame.size(); ++cut) {
        g_swr = 0;
        const int carried = Feed(frame.substr(0, cut), 0);
        EXPECT_EQ(carried, static_cast<int>(cut));
        EXPECT_EQ(g_swr, 0);
        EXPECT_EQ(Feed(frame.substr(cut), carried), 0);
        EXPECT_EQ(g_swr, 125) << "cut at " << cut;
    }
}

TEST_F(Wattmeter, APowerMasterFrameWithABadCrcOrGarbageIsDropped) {
    g_wattmeter = 3;
    std::string frame = PmFrame("D,100.0,5.0,1.25");
    frame[5] = '9';  // a corrupted digit
    EXPECT_EQ(Feed(frame, 0), 0);
    EXPECT_EQ(g_swr, 0);
    EXPECT_EQ(Feed("garbage\r\n", 0), 0);
    int carried = Feed(std::string("\x02") + std::string(60, '1'), 0);
    carried = Feed(std::string(60, '1'), carried);
    EXPECT_LT(carried, 90);
    EXPECT_EQ(Feed(PmFrame("D,50.0,1.0,2.00"), 0), 0);
    EXPECT_EQ(g_swr, 200);
}

class WattmeterTrace : public MainWindowTest {};

TEST_F(WattmeterTrace, APowerMasterReadingIsTracedAsTextAndAsBytes) {
    ASSERT_TRUE(Open());
    g_wattmeter = 3;
    char carry[91] = {};
    char buf[91] = {};
    std::memcpy(buf,
                "\x02"
                "D2",
                3);
    ParseWattmeterData(0, 3, carry, buf);
    EXPECT_EQ(Count("From PowerMaster \x02"
                    "D2, count=3"),
              1);
    EXPECT_EQ(Count("From PowerMaster 02 44 32 "), 1);
}

TEST_F(Wattmeter, Lp100MessageGivesTheSwr) {
    g_wattmeter = 1;
    std::string msg = ";0100" + std::string(34, ',') + "1.50";
    ASSERT_EQ(msg.size(), 43u);
    int carried = Feed(msg.substr(0, 20), 0);
    EXPECT_EQ(carried, 20);
    EXPECT_EQ(Feed(msg.substr(20), carried), 0);
    EXPECT_EQ(g_swr, 150);
    // A reading that is no finite number is no SWR (the sanitizer build catches an overflowing conversion).
    for (const char* bad : {"nan ", "inf ", "-inf", "9e99"}) {
        SCOPED_TRACE(bad);
        g_swr = 150;
        EXPECT_EQ(Feed(";0100" + std::string(34, ',') + bad, 0), 0);
        EXPECT_EQ(g_swr, 150);
    }
}

TEST_F(Wattmeter, ReadingsThatAreNoNumberAnIntHoldsAreDropped) {
    // Frames with a good CRC whose numbers are out of all range: the SWR last read stays.
    g_wattmeter = 3;
    const char* kPowerMaster[] = {"D,100.0,5.0,9e99", "D,1e300,5.0,1.50", "D,100.0,-1e300,1.50",
                                  "D,100.0,5.0,nan", "D,100.0,5.0,inf"};
    for (const char* text : kPowerMaster) {
        g_swr = 130;
        EXPECT_EQ(Feed(PmFrame(text), 0), 0);
        EXPECT_EQ(g_swr, 130) << text;
    }
    g_wattmeter = 1;
    const char* kLp100[] = {"9e99", "nan ", "-inf", "1e10"};
    for (const char* swr : kLp100) {
        g_swr = 130;
        EXPECT_EQ(Feed(";0100" + std::string(34, ',') + swr, 0), 0);
        EXPECT_EQ(g_swr, 130) << swr;
    }
    EXPECT_EQ(Feed(";0100" + std::string(34, ',') + "2.00", 0), 0);
    EXPECT_EQ(g_swr, 200) << "a good message after them still counts";
}

}  // namespace
