// The LP500 on a stand-in HID device (its exchange never holds up the caller) and the WaveNode readings.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/render.h"
#include "platform/usb_devices.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/fake_usb_fixture.h"
#include "support/main_window_fixture.h"

namespace {

class Lp500 : public FakeUsbTest {
  protected:
    void SetUp() override {
        FakeUsbTest::SetUp();
        ASSERT_TRUE(Open());
        // The script answers message boxes with OK by itself; the test of the missing meter then
        // reads the text back from the log.
        platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
    }
    void TearDown() override {
        CloseLp500();
        FakeUsbTest::TearDown();
    }
    // Builds a 65-byte report. The power goes in as five times the watts, high byte first: 100 W
    // becomes 500, stored as 0x01 and 0xF4 at offsets 24 and 25. The two SWR bytes are not
    // neighbours; the high one is at 3 and the low one at 38.
    static std::vector<BYTE> Report(int power, int swrHigh, int swrLow) {
        std::vector<BYTE> r(65, 0);
        r[24] = static_cast<BYTE>((power * 5) >> 8);
        r[25] = static_cast<BYTE>((power * 5) & 0xFF);
        r[3] = static_cast<BYTE>(swrHigh);
        r[38] = static_cast<BYTE>(swrLow);
        return r;
    }
    // The first poll asks the meter; the second takes its reply.
    static void PollTwice() {
        for (int i = 0; i < 2; ++i) {
            PollWattmeters();
            // The exchange runs apart from the poll that starts it. Waiting for its end makes sure
            // that the second poll finds the reply ready.
            WaitLp500();
        }
    }
};

TEST_F(Lp500, AMissingMeterIsReportedAndNeverPolled) {
    OpenLp500();
    EXPECT_EQ(Count("LP500 not available"), 1);
    ASSERT_FALSE(platform::MessageBoxLog().empty());
    EXPECT_EQ(platform::MessageBoxLog().back().text, "LP500 device not Found");
    // The meter is turned on by hand after the failed open. Polling must still send nothing, so
    // the setting alone is not enough without an open device.
    g_lp500 = 1;
    g_transmitting = 1;
    PollWattmeters();
    EXPECT_EQ(Count("sendtolp500"), 0);
}

TEST_F(Lp500, ASlowReplyNeverHoldsUpThePoll) {
    fake.hid = {(0x04D8u << 16) | 0x0001u};
    fake.hidReply = Report(100, 0, 150);
    fake.hidReplyDelayMs = 400;
    OpenLp500();
    g_lp500 = 1;
    g_transmitting = 1;
    const auto start = std::chrono::steady_clock::now();
    PollWattmeters();
    const auto took = std::chrono::steady_clock::now() - start;
    // A poll that waited for the device would take at least its delay of 400 ms. The limit of 200
    // separates the two cases and leaves room for a slow machine.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 200);
    EXPECT_EQ(g_swr, 0) << "the reply has not come yet";
    WaitLp500();
    PollWattmeters();
    EXPECT_EQ(g_swr, 150) << "taken at the next poll";
    WaitLp500();
    ASSERT_GE(fake.hidWritten.size(), 1u);
    // The request is 64 bytes of data after a leading 0, the HID report number for devices that do
    // not number their reports. The command byte 0x30 therefore stands at index 1.
    EXPECT_EQ(fake.hidWritten[0].size(), 65u);
    EXPECT_EQ(fake.hidWritten[0][0], 0);
    EXPECT_EQ(fake.hidWritten[0][1], 0x30);
}

// The LP500's report carries five times the watts; the front panel's transmit meter shows the watts in
// power mode and the SWR in SWR mode.
TEST_F(Lp500, ItsReadingReachesTheTransmitMeterInWatts) {
    fake.hid = {(0x04D8u << 16) | 0x0001u};
    fake.hidReply = Report(100, 0, 150);
    OpenLp500();
    g_lp500 = 1;
    g_transmitting = 1;
    PollTwice();
    ASSERT_TRUE(g_swlpanel);
    EXPECT_EQ(g_swlpanel->m_Meter.GetKind(), 1);
    // The meter holds the power scaled, so only the product with its multiplier gives watts. The
    // raw 500 in the report must come out as 100.
    EXPECT_EQ(g_swlpanel->m_Meter.GetPower() * g_swlpanel->m_Meter.GetPowerMultiplier(), 100);
}

TEST_F(Lp500, ShortOrEmptyReportsChangeNothing) {
    fake.hid = {(0x04D8u << 16) | 0x0001u};
    // Forty bytes still cover all the offsets used by Report(), and each holds a 7, which would
    // read as a real power and SWR. Only the length tells that the report is incomplete.
    fake.hidReply = std::vector<BYTE>(40, 7);
    OpenLp500();
    g_lp500 = 1;
    g_transmitting = 1;
    PollTwice();
    EXPECT_EQ(g_swr, 0);
    fake.hidReply = Report(0, 1, 44);
    PollTwice();
    EXPECT_EQ(g_swr, 0) << "no power, no reading";
}

// Packs a reading the way the messages carry it, as the bit pattern of a 32-bit float. A plain
// cast would convert the value instead and turn 1.5 into 1. The unsigned step in between keeps the
// sign bit of a negative float from spreading into the upper half of a 64-bit LPARAM.
LPARAM Float(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return static_cast<LPARAM>(bits);
}

class WaveNode : public testsupport::AppTest {};

TEST_F(WaveNode, SwrReadingsOfTheChosenSensor) {
    g_wavesensor = 1;
    OnWaveNodeMessage(5, Float(0.999f));
    // The SWR is kept as hundredths and cut off, not rounded: 0.999 gives 99.9 and is stored as
    // 99.
    EXPECT_EQ(g_swr, 99);
    OnWaveNodeMessage(5, Float(0.0f));
    EXPECT_EQ(g_swr, 99) << "an SWR of 0 changes nothing";
    OnWaveNodeMessage(6, Float(1.5f));
    EXPECT_EQ(g_swr, 99) << "another sensor's SWR";
    OnWaveNodeMessage(5, Float(1.5f));
    EXPECT_EQ(g_swr, 150);
}

TEST_F(WaveNode, TheStationBandPlanChoosesTheSensor) {
    g_vexa = 1;
    g_wavesensor = 1;
    radio_freq = 144.2;
    // Code 89 carries no reading here; it makes the program choose the sensor from radio_freq.
    // Sensor 1 is set beforehand so that the 2 can only come from this choice.
    OnWaveNodeMessage(89, 0);
    EXPECT_EQ(g_wavesensor, 2);
    radio_freq = 140.0;
    OnWaveNodeMessage(89, 0);
    EXPECT_EQ(g_wavesensor, 2) << "140 MHz itself changes nothing";
    radio_freq = 432.1;
    OnWaveNodeMessage(89, 0);
    EXPECT_EQ(g_wavesensor, 3);
}

TEST_F(WaveNode, PeakPowerHoldsTheMeterOnlyInPeakMode) {
    g_wavesensor = 1;
    // Code 1 is the peak power of sensor 1. With g_wavenode at 2 the same message leaves the meter
    // free, and with 1 it holds it for two ticks.
    g_wavenode = 2;
    g_meterhold = 0;
    OnWaveNodeMessage(1, Float(100.0f));
    EXPECT_EQ(g_meterhold, 0);
    g_wavenode = 1;
    OnWaveNodeMessage(1, Float(100.0f));
    EXPECT_EQ(g_meterhold, 2);
}

class WaveNodePanel : public MainWindowTest {
  protected:
    // Finds the note by its exact text and returns null when no control has it. The pointer still
    // belongs to the panel.
    CWnd* Note() const {
        for (const auto& c : g_wavepanel.Controls())
            if (c->GetWindowTextString() == "Please start the WN2 program from Wave Node") return c.get();
        return nullptr;
    }
    // The value label of a sensor's row: the panel's labels in creation order after the title rows.
    std::vector<std::string> Row(int sensor) const {
        std::vector<std::string> texts;
        for (const auto& c : g_wavepanel.Controls()) texts.push_back(c->GetWindowTextString());
        // Background, title, column heads, then four rows of three (SWR, Average, Peak).
        const size_t first = 3 + 3 * static_cast<size_t>(sensor - 1);
        // For sensor 2 these are controls 6, 7 and 8. The offsets rest on the creation order
        // alone, so a control added ahead of the rows would shift all of them.
        return {texts[first], texts[first + 1], texts[first + 2]};
    }
    // The boxes of sensors 1 to 4 have the ids 5146 to 5149. A missing control or one that is no
    // button gives -1, which matches neither state a test expects.
    int Checked(int sensor) const {
        auto* b = dynamic_cast<CButton*>(g_wavepanel.GetDlgItem(5145 + sensor));
        return b ? b->GetCheck() : -1;
    }
};

TEST_F(WaveNodePanel, ReadingsFillTheSensorRowsAndTheNoteGoes) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(g_wavepanel.GetSafeHwnd());
    CWnd* note = Note();
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->GetStyle() & WS_VISIBLE, 0u);
    g_wavesensor = 1;
    g_wavenode = 1;
    OnWaveNodeMessage(2, Float(87.6f));   // peak, sensor 2
    OnWaveNodeMessage(10, Float(55.2f));  // average, sensor 2
    OnWaveNodeMessage(6, Float(1.456f));  // SWR, sensor 2
    // The digits are cut off, not rounded: 1.456 shows as 1.45 and 87.6 as 87. The readings land
    // in row 2 although sensor 1 is the chosen one, so the choice does not limit what the panel
    // shows.
    EXPECT_EQ(Row(2), (std::vector<std::string>{"1.45", "55", "87"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(note->GetStyle() & WS_VISIBLE, 0u) << "the WN2 program is running";
    OnWaveNodeMessage(7, Float(0.0f));
    EXPECT_EQ(Row(3)[0], "") << "an SWR of 0 shows nothing";
}

// Every reading code alone fills its own cell: codes 1-4 the peak, 5-8 the SWR, 9-12 the average of
// sensors 1 to 4.
TEST_F(WaveNodePanel, EachCodeFillsItsSensorsCell) {
    ASSERT_TRUE(Open());
    g_wavesensor = 1;
    g_wavenode = 1;
    const float swr[5] = {0, 1.25f, 1.5f, 1.75f, 2.0f};
    // For sensor 2 the loop sends code 2 with 102, code 6 with 1.5 and code 10 with 202, and the
    // row must read 1.50, 202, 102. Peak and average differ by 100 so that swapped cells show. The
    // SWR values are exact in binary, which keeps the cutting of digits from changing them.
    for (int k = 1; k <= 4; ++k) {
        OnWaveNodeMessage(static_cast<WPARAM>(k), Float(static_cast<float>(100 + k)));
        OnWaveNodeMessage(static_cast<WPARAM>(4 + k), Float(swr[k]));
        OnWaveNodeMessage(static_cast<WPARAM>(8 + k), Float(static_cast<float>(200 + k)));
    }
    const std::vector<std::string> rows[5] = {
        {}, {"1.25", "201", "101"}, {"1.50", "202", "102"}, {"1.75", "203", "103"}, {"2.00", "204", "104"}};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Row(k), rows[k]) << "sensor " << k;
}

// The WaveNode program's power reading holds the front panel's transmit meter for two ticks of the
// one-second timer: meanwhile the radio's other readings are kept without repainting, afterwards they show.
TEST_F(WaveNodePanel, APowerReadingHoldsTheTransmitMeterForTwoSeconds) {
    ASSERT_TRUE(Open("[OPERATING STATUS]\nWAVENODE=1\nWAVE SENSOR=1\n"));
    ASSERT_TRUE(g_swlpanel && g_swlpanel->m_Meter.GetSafeHwnd());
    CMeter* meter = &g_swlpanel->m_Meter;
    g_swlpanel->ShowMeterValue(150, 3, 0);  // the radio's own SWR reading
    OnWaveNodeMessage(1, Float(100.0f));    // peak power of sensor 1
    // The picture taken while the power shows is the reference. An equal picture later means that
    // the radio's reading was not painted, a different one that it was.
    const platform::Image power = platform::GrabClient(meter);
    g_swlpanel->ShowMeterValue(250, 3, 0);
    EXPECT_EQ(platform::GrabClient(meter).pixels, power.pixels) << "held for the wattmeter";
    // Three seconds take the one-second timer past the two ticks of the hold.
    advance(3000);
    g_swlpanel->ShowMeterValue(300, 3, 0);
    EXPECT_NE(platform::GrabClient(meter).pixels, power.pixels) << "the hold is over: the SWR shows";
}

TEST_F(WaveNodePanel, TheStationBandPlanChecksTheSensorBox) {
    ASSERT_TRUE(Open());
    g_vexa = 1;
    g_wavesensor = 1;
    radio_freq = 432.1;
    OnWaveNodeMessage(89, 0);
    EXPECT_EQ(Checked(3), 1);
    EXPECT_EQ(Checked(1), 0);
    EXPECT_EQ(Checked(2), 0);
    EXPECT_EQ(Checked(4), 0);
    radio_freq = 140.0;  // on the edge between the first two sensors: no change
    OnWaveNodeMessage(89, 0);
    EXPECT_EQ(Checked(3), 1);
    EXPECT_EQ(Checked(2), 0);
    g_vexa = 0;
}

TEST_F(WaveNode, ReadingsThatAreNoNumberAnIntHoldsAreNotShown) {
    // The reading is any 32-bit pattern the other program sends.
    const float kBad[] = {std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          1e30f,
                          -1e30f,
                          3e9f};
    g_wavesensor = 1;
    g_wavenode = 1;
    // Converting NaN, an infinity or a value beyond the int range to int is undefined in C++, so
    // such readings have to be refused before the conversion. 3e9 is the near miss: it fits 32
    // unsigned bits but exceeds the int maximum of 2147483647. Both targets are set again in each
    // round so that one bad value cannot hide behind another.
    for (float bad : kBad) {
        g_swr = 120;
        g_meterhold = 0;
        OnWaveNodeMessage(5, Float(bad));
        EXPECT_EQ(g_swr, 120) << "SWR " << bad;
        OnWaveNodeMessage(1, Float(bad));
        EXPECT_EQ(g_meterhold, 0) << "power " << bad;
    }
    OnWaveNodeMessage(5, Float(2.0f));
    EXPECT_EQ(g_swr, 200) << "a good reading after them still counts";
    OnWaveNodeMessage(1, Float(1500.0f));
    EXPECT_EQ(g_meterhold, 2);
}

}  // namespace
