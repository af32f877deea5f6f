// Band data outputs: the band-decoder tables, the Delcom band relays by bit pattern and by band, the
// parallel port through a stand-in port, the SainSmart transmit loop on a pseudo-terminal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_line.h"
#include "peers/pty_logger.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "platform/sleep_stats.h"
#include "platform/usb_devices.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/face_input.h"
#include "support/fake_usb_fixture.h"
#include "support/main_window_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// Every limit of the three decoder tables from both sides: just below it the row's own code, at it the next.
TEST(BandCodes, EachDecoderLimitFromBothSides) {
    const struct {
        int table;
        double limit;
        int below, at;  // codes
    } rows[] = {{1, 2, 1, 32},     {1, 4, 32, 33},    {1, 8, 33, 64},    {1, 12, 64, 65},  {1, 16, 65, 96},
                {1, 20, 96, 97},   {1, 23, 97, 128},  {1, 26, 128, 129}, {2, 0.2, 1, 32},  {2, 30, 32, 33},
                {2, 55, 33, 64},   {2, 149, 64, 129}, {3, 2, 15, 13},    {3, 3.7, 13, 14}, {3, 4, 14, 12},
                {3, 7, 12, 1},     {3, 7.1, 1, 2},    {3, 8, 2, 3},      {3, 12, 3, 4},    {3, 16, 4, 5},
                {3, 20, 5, 8},     {3, 23, 8, 9},     {3, 26, 9, 6},     {3, 28.1, 6, 7},  {3, 30, 7, 10},
                {3, 50.1, 10, 11}, {3, 54, 11, 0}};
    for (const auto& r : rows) {
        int index = 0;
        EXPECT_EQ(BandDecoderCode(r.table, r.limit - 0.0001, &index), r.below)
            << r.table << " below " << r.limit;
        EXPECT_EQ(BandDecoderCode(r.table, r.limit, &index), r.at) << r.table << " at " << r.limit;
    }
}

TEST(BandCodes, DecoderTablesByUpperLimit) {
    const struct {
        int table;
        double f;
        int index, code;
    } cases[] = {
        {1, 1.9, 1, 1},     {1, 2.0, 2, 32},    {1, 3.99, 2, 32}, {1, 7.1, 3, 33},   {1, 10.1, 4, 64},
        {1, 14.2, 5, 65},   {1, 18.1, 6, 96},   {1, 21.2, 7, 97}, {1, 24.9, 8, 128}, {1, 28.5, 9, 129},
        {2, 0.1, 1, 1},     {2, 0.2, 2, 32},    {2, 29.9, 2, 32}, {2, 50.1, 3, 33},  {2, 144.2, 4, 64},
        {2, 149.0, 9, 129}, {2, 432.0, 9, 129}, {3, 1.9, 1, 15},  {3, 3.6, 2, 13},   {3, 3.7, 3, 14},
        {3, 5.3, 4, 12},    {3, 7.05, 5, 1},    {3, 7.1, 6, 2},   {3, 10.1, 7, 3},   {3, 14.2, 8, 4},
        {3, 18.1, 9, 5},    {3, 21.2, 10, 8},   {3, 24.9, 11, 9}, {3, 28.0, 12, 6},  {3, 28.1, 13, 7},
        {3, 50.0, 14, 10},  {3, 50.1, 15, 11},  {3, 54.0, 16, 0}, {0, 14.2, 0, 0},   {4, 14.2, 0, 0},
    };
    for (const auto& c : cases) {
        int index = -1;
        EXPECT_EQ(BandDecoderCode(c.table, c.f, &index), c.code) << c.table << " " << c.f;
        EXPECT_EQ(index, c.index) << c.table << " " << c.f;
    }
}

class BandOutputs : public FakeUsbTest {
  protected:
    void SetUp() override {
        FakeUsbTest::SetUp();
        ASSERT_TRUE(Open());
    }
    // Runs the relay writes and their waits.
    void Settle() {
        for (int ms = 0; ms < 5000 && UiStepsHolding(); ++ms) advance(1);
    }
    // The relays switched, as (relay, on), from the strobed Delcom writes of board 1.
    std::vector<std::pair<int, int>> Relays() {
        Settle();
        std::vector<std::pair<int, int>> out;
        for (size_t i = 1; i < fake.delcomWritten.size(); i += 3) {
            const int p0 = fake.delcomWritten[i].first ^ 0xFF, p1 = fake.delcomWritten[i].second;
            int group = 0;
            while (group < 4 && !((p1 >> group) & 1)) ++group;
            int coil = 0;
            while (coil < 8 && !((p0 >> coil) & 1)) ++coil;
            out.emplace_back(group * 4 + coil / 2 + 1, coil % 2 == 0 ? 1 : 0);
        }
        fake.delcomWritten.clear();
        return out;
    }
};

TEST_F(BandOutputs, BitPatternRelaysSwitchOnlyWhatChanged) {
    fake.hid = {(kDelcomVendor << 16) | kDelcomProduct};
    OpenDelcom();
    g_ppemu = 1;
    g_mainwin->WriteBandOutputs(0x378, 0x05);
    std::vector<std::pair<int, int>> want;
    for (int n = 1; n <= 8; ++n) want.emplace_back(n, 0);  // the first write switches all eight off
    want.emplace_back(1, 1);
    want.emplace_back(3, 1);
    EXPECT_EQ(Relays(), want);
    g_mainwin->WriteBandOutputs(0x378, 0x04);
    EXPECT_EQ(Relays(), (std::vector<std::pair<int, int>>{{1, 0}})) << "relay 3 is left alone";
}

TEST_F(BandOutputs, BandRelaysFollowTheFrequency) {
    fake.hid = {(kDelcomVendor << 16) | kDelcomProduct};
    OpenDelcom();
    g_ppemu = 2;
    g_relayreset = 0;
    radio_freq = 14.2;
    g_mainwin->WriteBandOutputs(0x378, 0);
    EXPECT_EQ(Relays(), (std::vector<std::pair<int, int>>{{5, 1}}));
    radio_freq = 14.35;  // the upper edge belongs to no band
    g_mainwin->WriteBandOutputs(0x378, 0);
    EXPECT_EQ(Relays(), (std::vector<std::pair<int, int>>{{5, 0}}));
    EXPECT_EQ(g_relaystate[4], 0);
}

// The eight band relays, each band from both sides of both edges: below the low edge no relay, the low edge
// and just under the high edge its relay (switched on again even though it is on), the high edge off.
TEST_F(BandOutputs, EachBandRelayAtItsEdges) {
    fake.hid = {(kDelcomVendor << 16) | kDelcomProduct};
    OpenDelcom();
    g_ppemu = 2;
    g_relayreset = 0;
    const struct {
        int relay;
        double low, high;
    } rows[] = {{1, 1.8, 2.0},    {2, 3.5, 4.0},       {3, 7.0, 7.3},    {4, 10.1, 10.15},
                {5, 14.0, 14.35}, {6, 18.068, 18.168}, {7, 21.0, 21.45}, {8, 24.89, 24.99}};
    using Switched = std::vector<std::pair<int, int>>;
    for (const auto& r : rows) {
        radio_freq = r.low - 0.0001;
        g_mainwin->WriteBandOutputs(0x378, 0);
        EXPECT_EQ(Relays(), Switched{}) << "below relay " << r.relay;
        radio_freq = r.low;
        g_mainwin->WriteBandOutputs(0x378, 0);
        EXPECT_EQ(Relays(), (Switched{{r.relay, 1}})) << "low edge of relay " << r.relay;
        radio_freq = r.high - 0.0001;
        g_mainwin->WriteBandOutputs(0x378, 0);
        EXPECT_EQ(Relays(), (Switched{{r.relay, 1}})) << "under the high edge of relay " << r.relay;
        radio_freq = r.high;
        g_mainwin->WriteBandOutputs(0x378, 0);
        EXPECT_EQ(Relays(), (Switched{{r.relay, 0}})) << "high edge of relay " << r.relay;
        EXPECT_EQ(g_relaystate[r.relay - 1], 0) << r.relay;
    }
}

TEST_F(BandOutputs, ARelayWhoseSwitchOffFailedStaysMarkedAndIsTriedAgain) {
    fake.hid = {(kDelcomVendor << 16) | kDelcomProduct};
    OpenDelcom();
    g_ppemu = 1;
    g_relayreset = 0;
    g_mainwin->WriteBandOutputs(0x378, 0x01);
    Settle();
    EXPECT_EQ(g_relaystate[0], 1);
    fake.failWrites = true;
    g_mainwin->WriteBandOutputs(0x378, 0x00);
    Settle();
    EXPECT_EQ(g_relaystate[0], 1);
    fake.failWrites = false;
    fake.delcomWritten.clear();
    g_mainwin->WriteBandOutputs(0x378, 0x00);
    EXPECT_EQ(Relays(), (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(g_relaystate[0], 0);
}

TEST_F(BandOutputs, BandCodesGoToTheParallelPortOncePerBand) {
    fake.parallelPresent = true;
    ASSERT_EQ(OpenPortTalk(), 0);
    g_porttalk = 1;
    g_tvnport = 1;
    g_bandcode_last = 0;
    radio_freq = 14.2;
    SendBandCode();
    radio_freq = 14.3;
    SendBandCode();
    radio_freq = 7.1;
    SendBandCode();
    EXPECT_EQ(fake.parallelWritten, (std::vector<std::pair<int, BYTE>>{{0, 0}, {0, 65}, {0, 0}, {0, 33}}));
}

// Morse keyed on the parallel port's control register: each element keeps its time to the millisecond,
// the key-up gap after it is one element space, and the window thread never sleeps for it.
TEST_F(BandOutputs, CwKeyedOnTheParallelPortKeepsItsTimesWithoutSleeping) {
    fake.parallelPresent = true;
    ASSERT_EQ(OpenPortTalk(), 0);
    g_porttalk = 1;
    g_ppemu = 0;
    g_ppkeying = 1;
    g_k1elkeyer = 0;
    g_omni7 = 0;
    g_k2 = 0;
    g_tentec = 0;
    g_kachina = 0;
    g_slicemode = 0;
    g_wordsend = 0;
    g_dit = 48;
    g_dah = 144;
    g_spc = 48;
    g_bspc = 96;
    g_keyerstate = 1;
    g_keying = 1;
    fake.parallelWritten.clear();
    const auto sleeps = platform::UiSleepStats().count;
    CwKeyboardChar('a');                   // dit, dah
    std::vector<std::pair<int, int>> key;  // (ms of the program's clock, line)
    size_t seen = 0;
    const DWORD start = GetTickCount();
    for (int ms = 1; ms <= 500; ++ms) {
        advance(1);
        for (; seen < fake.parallelWritten.size(); ++seen)
            if (fake.parallelWritten[seen].first == 2)
                key.emplace_back(static_cast<int>(GetTickCount() - start), fake.parallelWritten[seen].second);
    }
    ASSERT_EQ(key.size(), 4u);
    const int t0 = key[0].first;
    const std::vector<std::pair<int, int>> want = {
        {t0, 1}, {t0 + 48, 0}, {t0 + 48 + 48, 1}, {t0 + 96 + 144, 0}};
    EXPECT_EQ(key, want);
    EXPECT_EQ(platform::UiSleepStats().count, sleeps) << "the element waits are timers";
}

TEST_F(BandOutputs, WithoutAParallelPortTheBytesAreDropped) {
    EXPECT_EQ(OpenPortTalk(), -1);
    EXPECT_EQ(Count("parallel port not available"), 1);
    g_tvnport = 3;
    radio_freq = 14.2;
    SendBandCode();
    EXPECT_TRUE(fake.parallelWritten.empty());
}

TEST_F(BandOutputs, StationBandDataByFrequency) {
    fake.parallelPresent = true;
    ASSERT_EQ(OpenPortTalk(), 0);
    g_porttalk = 1;
    g_vexa = 1;
    const struct {
        double f;
        int byte;
    } cases[] = {{14.2, 0x00},
                 {7.1, g_vexa40 | 0x40 | 0x10},
                 {1.9, 7 | 0x40 | 0x20},
                 {3.5, g_vexa80 | 0x40},
                 {3.8, g_vexa75 | 0x40},
                 {10.1, g_vexa30 | 0x40},
                 {50.1, 3},
                 {144.2, 0x80},
                 {432.1, 4 | 0x80}};
    for (const auto& c : cases) {
        fake.parallelWritten.clear();
        radio_freq = c.f;
        g_mainwin->SetBandDataByFreq();
        ASSERT_FALSE(fake.parallelWritten.empty()) << c.f;
        EXPECT_EQ(fake.parallelWritten.back().second, c.byte) << c.f;
        EXPECT_EQ(last_setting, c.byte) << c.f;
    }
    fake.parallelWritten.clear();
    g_mainwin->SetBandDataByFreq();
    EXPECT_TRUE(fake.parallelWritten.empty()) << "the same byte is not written again";
}

// The maker-station band plan on both sides of every limit, as the parallel port receives it: the antenna
// code of the first row that fits, 0x40 below 11 MHz, 0x80 above 140 MHz, and the 40 m and 160 m extras.
TEST_F(BandOutputs, StationBandDataOnBothSidesOfEveryLimit) {
    fake.parallelPresent = true;
    ASSERT_EQ(OpenPortTalk(), 0);
    g_porttalk = 1;
    g_vexa = 1;
    g_vexa30 = 4;
    g_vexa40 = 1;
    g_vexa75 = 5;
    g_vexa80 = 6;
    g_vexa7580 = 3.65;
    const struct {
        double f;
        int byte;
    } rows[] = {
        {48.0, 7},         {48.001, 3},       {59.999, 3},        {60.0, 7},         {399.999, 0x87},
        {400.0, 0x84},     {459.999, 0x84},   {460.0, 0x87},      {140.0, 7},        {140.001, 0x87},
        {142.999, 0x87},   {143.0, 0x80},     {148.999, 0x80},    {149.0, 0x87},     {31.999, 0},
        {32.0, 7},         {11.5, 0},         {11.499, 4},        {11.0, 4},         {10.999, 4 | 0x40},
        {9.0, 4 | 0x40},   {8.999, 1 | 0x50}, {6.0, 1 | 0x50},    {5.999, 5 | 0x40}, {5.0, 5 | 0x40},
        {4.999, 5 | 0x40}, {3.65, 5 | 0x40},  {3.6499, 6 | 0x40}, {3.3, 6 | 0x40},   {3.2999, 7 | 0x60}};
    for (const auto& r : rows) {
        fake.parallelWritten.clear();
        last_setting = 500;
        radio_freq = r.f;
        g_mainwin->SetBandDataByFreq();
        ASSERT_FALSE(fake.parallelWritten.empty()) << r.f;
        EXPECT_EQ(fake.parallelWritten.back().second, r.byte) << r.f;
    }
}

TEST_F(BandOutputs, BandDataTraceCarriesTheSixMetreFlag) {
    fake.parallelPresent = true;
    ASSERT_EQ(OpenPortTalk(), 0);
    g_vexa = 1;
    for (int six : {1, 0}) {
        nat6 = six;
        last_setting = 500;
        radio_freq = 14.2;
        g_mainwin->SetBandDataByFreq();
        EXPECT_EQ(Count(six ? "ant freq 00014200000, setting 00000000, nat6 1"
                            : "ant freq 00014200000, setting 00000000, nat6 0"),
                  1);
    }
}

TEST_F(BandOutputs, SainSmartTransmitLoopIsDrivenInverted) {
    peers::PtyLogger relay;
    DWORD error = 0;
    SainSmartidCommDev = SerialOpen(relay.path(), &error);
    ASSERT_NE(SainSmartidCommDev, INVALID_HANDLE_VALUE);
    g_sainsmart = 3;
    g_k2 = 0;
    g_tentec = 0;
    g_rx320 = 0;
    g_mainwin->SetTxLoopState(1);
    g_mainwin->SetTxLoopState(0);
    relay.Collect(50);
    EXPECT_EQ(relay.Raw(), Bytes({0xFF, 3, 0x00, 0xFF, 3, 0x01}));
    SerialClose(SainSmartidCommDev);
    SainSmartidCommDev = INVALID_HANDLE_VALUE;
}

// The transmit loop by radio family, as the radio receives it: one row per rule, on and off.
TEST_F(BandOutputs, TheTransmitLoopCommandOfEachFamily) {
    peers::PtyLogger radio;
    ASSERT_TRUE(radio.ok());
    DWORD error = 0;
    const HANDLE before = RadioidCommDev;
    RadioidCommDev = SerialOpen(radio.path(), &error);
    ASSERT_NE(RadioidCommDev, INVALID_HANDLE_VALUE);
    g_radioawake = 1;
    g_sainsmart = 0;
    g_omniviidirect = 1;  // the Omni VII's bytes as written, without the verified sender's read-back
    // What the radio got, once the paced ring has sent what it holds.
    auto wire = [&radio] {
        for (int i = 0; i < 200 && getqueue != putqueue; ++i) SendQueuedCommand();
        return radio.Take(50);
    };
    struct Row {
        const char* name;
        int xk2000, kachina, tentec, rx320, k2, yaesu, expert, kenwood70, omni7;
        std::string on, off;
    };
    const Row rows[] = {
        {"XK2000", 1, 0, 0, 0, 0, 0, 0, 0, 0, "", ""},
        // the Kachina's commands go out in its STX ... ETX frame
        {"Kachina", 0, 1, 0, 0, 0, 0, 0, 0, 0, Bytes({2, 'a', 1, 3}), Bytes({2, 'a', 0, 3})},
        {"Argonaut V", 0, 0, 3, 0, 0, 0, 0, 0, 0, "", ""},
        {"RX-320", 0, 0, 0, 1, 0, 0, 0, 0, 0, "", ""},
        {"K3", 0, 0, 0, 0, 100, 0, 0, 0, 0, "", ""},
        {"TS-570D", 0, 0, 0, 0, 40, 0, 0, 0, 0, "", ""},
        {"model 70", 0, 0, 0, 0, 70, 0, 0, 0, 0, "EX02800002;", "EX02800000;"},
        {"model 80", 0, 0, 0, 0, 80, 0, 0, 0, 0, "EX02800002;", "EX02800000;"},
        {"model 90", 0, 0, 0, 0, 90, 0, 0, 0, 0, "EX02801002;", "EX02801000;"},
        {"model 80, a Yaesu", 0, 0, 0, 0, 80, 1, 0, 0, 0, "", ""},
        {"model 70, an Expert", 0, 0, 0, 0, 70, 0, 1, 0, 0, "", ""},
        {"model 70 with its own loop command", 0, 0, 0, 0, 70, 0, 0, 1, 0, "", ""},
        // the Omni VII's set commands go out behind its '*'
        {"Omni VII", 0, 0, 0, 0, 0, 0, 0, 0, 1, Bytes({'*', 'C', '1', 'B', 1, '\r'}),
         Bytes({'*', 'C', '1', 'B', 0, '\r'})},
        {"default Ten-Tec", 0, 0, 0, 0, 0, 0, 0, 0, 0, "#3\r", "#2\r"},
    };
    for (const Row& r : rows) {
        g_xk2000 = r.xk2000;
        g_kachina = r.kachina;
        g_tentec = r.tentec;
        g_rx320 = r.rx320;
        g_k2 = r.k2;
        g_yaesu = r.yaesu;
        g_expert = r.expert;
        g_kenwood70 = r.kenwood70;
        g_omni7 = r.omni7;
        g_slicemode = 0;
        radio.Take(20);
        g_mainwin->SetTxLoopState(1);
        EXPECT_EQ(wire(), r.on) << r.name << " on";
        g_mainwin->SetTxLoopState(0);
        EXPECT_EQ(wire(), r.off) << r.name << " off";
    }
    SerialClose(RadioidCommDev);
    RadioidCommDev = before;
}

TEST_F(BandOutputs, TheExpertAmplifierPortOpensWhenConfiguredAndTakesFrames) {
    peers::PtyLogger expert;
    EXPECT_EQ(SendToExpert("x", 1), 0) << "no port: nothing written";
    g_expert232 = 1;
    g_portname[PORT_EXPERT232] = expert.path();
    OpenSerialBandPorts();
    ASSERT_TRUE(SerialIsOpen(Expert232idCommDev));
    const std::string frame = Bytes({0x55, 0x55, 0x55, 0x03, 0x82, 0x78, 0x37, 0x31});
    EXPECT_EQ(SendToExpert(frame.data(), 8), 8);
    expert.Collect(50);
    EXPECT_EQ(expert.Raw(), frame);
    SerialClose(Expert232idCommDev);
    Expert232idCommDev = INVALID_HANDLE_VALUE;
}


// A station set up for the parallel-port band data ("VEXA" with "PPEMU" 0) opens the parallel port at start:
// a band change the operator makes reaches it.
class ParallelBandData : public FakeUsbTest {};

TEST_F(ParallelBandData, TheParallelPortOpenedAtStartHearsABandChange) {
    fake.parallelPresent = true;
    ASSERT_TRUE(Open("[PREFERENCE]\nVEXA=1\nPPEMU=0\n"));
    fake.parallelWritten.clear();
    g_mainwin->SendMessage(WM_COMMAND, 40024, 0);  // Ctrl+F3, the 40 m band key
    advance(500);
    // 40 m: the antenna code of "VEXA 40" (1 by default), the extra bit 0x10, and 0x40 below 11 MHz.
    EXPECT_EQ(fake.parallelWritten, (std::vector<std::pair<int, BYTE>>{{0, 0x51}}));
}

// The program's close leaves the parallel port's band data at 0.
TEST_F(ParallelBandData, TheCloseClearsTheParallelPort) {
    fake.parallelPresent = true;
    ASSERT_TRUE(Open("[PREFERENCE]\nVEXA=1\nPPEMU=0\n"));
    g_mainwin->SendMessage(WM_COMMAND, 40024, 0);  // Ctrl+F3, the 40 m band key
    advance(500);
    fake.parallelWritten.clear();
    g_mainwin->SendMessage(WM_CLOSE);
    for (int ms = 0; ms < 5000 && g_mainwin; ms += 100) advance(100);
    ASSERT_EQ(g_mainwin, nullptr) << "the program closed";
    std::vector<std::pair<int, BYTE>> data;
    for (const auto& w : fake.parallelWritten)
        if (w.first == 0) data.push_back(w);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.back().second, 0);
}

// Outside the maker station the antenna byte is preceded by a 0 on the port's data lines: a station keying
// on the parallel port, with the serial band-data ports named, hears 0 and then the 20 m byte 0x28.
TEST_F(ParallelBandData, AnAntennaByteOutsideTheMakerStationFollowsAZero) {
    fake.parallelPresent = true;
    peers::PtyLogger cd;
    ASSERT_TRUE(Open("[OPERATING STATUS]\nPP KEYING=1\n[INTERFACE]\nSERIAL CD COMPORT=" + cd.path() + "\n"));
    fake.parallelWritten.clear();
    g_mainwin->SendMessage(WM_COMMAND, 40026, 0);  // Ctrl+F5, the 20 m band key
    advance(500);
    std::vector<std::pair<int, BYTE>> data;
    for (const auto& w : fake.parallelWritten)
        if (w.first == 0) data.push_back(w);
    EXPECT_EQ(data, (std::vector<std::pair<int, BYTE>>{{0, 0}, {0, 0x28}}));
}

// Band data on the control lines of the two serial band-data ports: RTS and DTR of the A/B port carry bits 3
// and 4 of the band code, RTS and DTR of the C/D port bits 5 and 6. A station without a parallel-port driver
// drives them at every band change the operator makes.
class SerialBandLines : public MainWindowTest {
  protected:
    peers::PtyLogger ab, cd;
};

TEST_F(SerialBandLines, EachBandButtonSetsTheFourLinesOfItsBand) {
    // Started just below 19 MHz and stepped up onto it, the lowest frequency of the 15 m code 0x38.
    ASSERT_TRUE(Open("[OPERATING STATUS]\nVFO-A FREQUENCY=18.999000\nTouch Screen=1\n[INTERFACE]\nSERIAL AB COMPORT=" +
                     ab.path() + "\nSERIAL CD COMPORT=" + cd.path() + "\n"));
    ASSERT_TRUE(peers::ProgramLines(ab.path()).open);
    ASSERT_TRUE(peers::ProgramLines(cd.path()).open);
    advance(500);
    testsupport::ClickFace(g_swlpanel->Control(2412));  // VFO A up
    advance(1500);
    const peers::ModemLines steppedAb = peers::ProgramLines(ab.path()), steppedCd = peers::ProgramLines(cd.path());
    EXPECT_TRUE(steppedAb.rts && steppedAb.dtr && steppedCd.rts && !steppedCd.dtr)
        << steppedAb.rts << steppedAb.dtr << steppedCd.rts << steppedCd.dtr;
    const struct {
        const char* band;
        int key;  // Ctrl+F5 .. Ctrl+F9
        bool abRts, abDtr, cdRts, cdDtr;
    } rows[] = {
        {"20 m: 11 to 14.5 MHz, 0x28", 40026, true, false, true, false},
        {"17 m: 14.5 to 19 MHz, 0x30", 40027, false, true, true, false},
        {"10 m: 25.1 to 32 MHz, 0x48", 40028, true, false, false, true},
    };
    for (const auto& r : rows) {
        g_mainwin->SendMessage(WM_COMMAND, static_cast<WPARAM>(r.key), 0);
        advance(500);
        const peers::ModemLines a = peers::ProgramLines(ab.path()), c = peers::ProgramLines(cd.path());
        EXPECT_EQ(a.rts, r.abRts) << r.band;
        EXPECT_EQ(a.dtr, r.abDtr) << r.band;
        EXPECT_EQ(c.rts, r.cdRts) << r.band;
        EXPECT_EQ(c.dtr, r.cdDtr) << r.band;
    }
}

}  // namespace
