// The LDG tuner: its set-up sequence and memory recall on a pseudo-terminal, its 4-byte messages at every
// split point and past the buffer, and the tuner commands of the remote link.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "peers/pty_logger.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "platform/sleep_stats.h"
#include "platform/strprintf.h"
#include "platform/wnd.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/main_window_fixture.h"
#include "support/panel_fixture.h"
#include "support/ui_script.h"
#include "widgets/bistate_button.h"

namespace {

std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

void SetEntry(int period, int address) {
    g_ldgmemory[2 * period] = static_cast<BYTE>(address & 0xFF);
    g_ldgmemory[2 * period + 1] = static_cast<BYTE>(address >> 8);
}

class LdgMessages : public testsupport::AppTest {
  protected:
    int Feed(const std::string& bytes, int carried) {
        std::memset(buf, 0, sizeof buf);
        std::memcpy(buf, bytes.data(), bytes.size());
        return ParseLdgReply(carried, static_cast<int>(bytes.size()), carry, buf);
    }
    char carry[91] = {};
    char buf[91] = {};
};

TEST_F(LdgMessages, ReflectionReportGivesTheSwr) {
    const struct { int b3, swr; } cases[] = {{0x40, 300}, {0x00, 100}, {0xC0, 300}, {0x10, 166}};
    for (const auto& c : cases) {
        Feed(Bytes({0xA5, 6, 0, c.b3}), 0);
        EXPECT_EQ(g_swr, c.swr) << c.b3;
        EXPECT_EQ(g_swrshown, c.swr);
    }
}

TEST_F(LdgMessages, AMessageCutAnywhereIsReadOnce) {
    const std::string two = Bytes({0xA5, 6, 0, 0x40, 0xA5, 6, 0, 0x00});
    for (size_t cut = 1; cut < two.size(); ++cut) {
        g_swr = 0;
        const int carried = Feed(two.substr(0, cut), 0);
        EXPECT_LE(carried, 3);
        EXPECT_EQ(g_swr, cut >= 4 ? 300 : 0) << cut;
        EXPECT_EQ(Feed(two.substr(cut), carried), 0) << cut;
        EXPECT_EQ(g_swr, 100) << cut;
    }
}

TEST_F(LdgMessages, GarbageIsDroppedAndTheCarryStaysSmall) {
    EXPECT_EQ(Feed(std::string(90, 'x'), 0), 0);
    int carried = 0;
    for (int i = 0; i < 10; ++i) {
        carried = Feed(std::string(89, 'y') + Bytes({0xA5}), carried);
        EXPECT_LE(carried, 3);
    }
    carried = Feed(std::string(89, 'y') + Bytes({0xA5}), 0);
    EXPECT_EQ(carried, 1);
    EXPECT_EQ(Feed(Bytes({6, 0, 0x40}), carried), 0);
    EXPECT_EQ(g_swr, 300) << "the message begun at the end of the last read";
    EXPECT_EQ(Feed(Bytes({0xA5, 6, 0, 0x40}), 50), 0) << "a carried length beyond the carry is not trusted";
}

TEST_F(LdgMessages, AMessageCutBehindAStrayByteIsReadWithTheNextRead) {
    g_swr = 0;
    const int carried = Feed(Bytes({0xA5, 6, 0, 0x00, 0x77, 0xA5, 6}), 0);
    EXPECT_EQ(g_swr, 100);
    EXPECT_EQ(carried, 3);
    EXPECT_EQ(Feed(Bytes({0, 0x40}), carried), 0);
    EXPECT_EQ(g_swr, 300);
}

TEST_F(LdgMessages, AStoredTuneFillsTheMemoryEntryOfThePeriod) {
    radio_freq = 14.2;
    g_tuner_await = 1;
    Feed(Bytes({0xA5, 7, 0x05, 0xA5}), 0);
    EXPECT_EQ(TunerEntry(1442), 0x05A5);
    EXPECT_EQ(g_tuner_dirty, 1);
    EXPECT_EQ(g_tuner_await, 0);
    // A frequency whose period lies beyond the image stores nothing.
    radio_freq = 1.0;
    g_tuner_await = 1;
    g_tuner_dirty = 0;
    Feed(Bytes({0xA5, 7, 0x01, 0x02}), 0);
    EXPECT_EQ(g_tuner_dirty, 0);
    EXPECT_EQ(TunerEntry(20480), 0);
    EXPECT_EQ(TunerEntry(-1), 0);
}

TEST_F(LdgMessages, RemoteTunerCommandsComeFromTheKnownSet) {
    EXPECT_TRUE(LdgCommandKnown("\x06", 1));
    EXPECT_TRUE(LdgCommandKnown("C\x05\xA5", 3));
    EXPECT_FALSE(LdgCommandKnown("\x77", 1));
    EXPECT_FALSE(LdgCommandKnown("C\x00\x00", 3));
    EXPECT_FALSE(LdgCommandKnown("D\x05\xA5", 3));
    EXPECT_FALSE(LdgCommandKnown("\x06\x06", 2));
}

class LdgPort : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Open());
        ASSERT_TRUE(tuner.ok());
        g_portname[PORT_LDG] = tuner.path();
        g_internaltuner = 4;
    }
    void TearDown() override {
        CloseLdgTunerPort();
        MainWindowTest::TearDown();
    }
    // What the tuner got once the waits queued for it are over.
    std::string Sent() {
        for (int ms = 0; ms < 5000 && UiStepsHolding(); ++ms) advance(1);
        return tuner.Take(30);
    }
    // The tuner's port opened on a plain radio tuned to 14.200 MHz, its set-up sequence over and taken.
    void OpenIdleOn14200() {
        g_k2 = 0;
        g_xk2000 = 0;
        g_kachina = 0;
        g_tunerant = 1;
        OpenLdgTunerPort();
        for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
        Sent();
        g_swlpanel->m_vfoa = 14.2;
        radio_freq = 14.2;
    }
    peers::PtyLogger tuner;
};

TEST_F(LdgPort, OpeningRunsTheSetupSequence) {
    g_k2 = 0;
    g_tentec = 0;
    g_ldgswr = 0;
    g_ldgswrthresh = 53;
    g_tunerant = 2;
    OpenLdgTunerPort();
    ASSERT_TRUE(SerialIsOpen(LDGidCommDev));
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    EXPECT_EQ(g_tunestate, 0);
    EXPECT_EQ(Sent(), Bytes({0x40, 0x00, 0x3B, 0x00, 53, 0x00, 0x0B}));
    EXPECT_EQ(userts, 0) << "the set-up's RTS wake ends with it";
}

// Each step of the tune cycle sends the LDG its own command byte: one step alone per row.
TEST_F(LdgPort, EachTuneStepSendsItsCommandByte) {
    g_k2 = 0;
    g_tunerant = 1;
    OpenLdgTunerPort();
    ASSERT_TRUE(SerialIsOpen(LDGidCommDev));
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    const struct {
        int bypass;
        int antenna;
        int byte;
    } rows[] = {{0, 1, 0x06}, {1, 1, 0x2C}, {2, 1, 0x04},  {3, 1, 0x03},  {4, 1, 0x02},  {5, 1, 0x01},
                {6, 1, 0x09}, {7, 1, 0x08}, {10, 1, 0x2E}, {11, 1, 0x05}, {20, 1, 0x0A}, {20, 2, 0x0B}};
    for (const auto& r : rows) {
        g_tunerant = r.antenna;
        g_bypass = r.bypass;
        g_tunestate = 2;
        attimer();
        EXPECT_EQ(Sent(), Bytes({r.byte})) << "step " << r.bypass;
        g_mainwin->KillTimer(TIMER_AUTOTUNE);
        g_tunestate = 0;
    }
}

// The waits of a send hold the tuner's bytes, not the window: the call returns with the clock where it was,
// another timer keeps ticking, and each byte reaches the tuner at its time after the RTS wake pulse.
TEST_F(LdgPort, BytesKeepTheirSpacingWhileTheWindowRuns) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    class Ticker : public CWnd {
      public:
        int ticks = 0;
        void OnTimer(UINT_PTR) override { ++ticks; }
    } ticker;
    ASSERT_TRUE(ticker.CreateMessageOnly());
    ticker.SetTimer(1, 1);
    const struct {
        const char* name;
        int rts;
        std::string bytes;
        std::vector<int> at;  // ms after the call at which each byte arrives
    } cases[] = {
        // RTS up, 4 ms, RTS down, 2 ms, then each byte with 5 ms after it.
        {"recall with the wake pulse", 1, Bytes({'C', 0x05, 0xA5}), {6, 11, 16}},
        // Without the pulse 5 ms; one byte alone has no wait after it.
        {"one byte without the pulse", 0, Bytes({0x06}), {5}},
        {"two bytes without the pulse", 0, Bytes({0x3B, 53}), {5, 10}},
    };
    for (const auto& c : cases) {
        const int lines = Lines();
        const auto sleeps = platform::UiSleepStats().count;
        const DWORD before = GetTickCount();
        userts = c.rts;
        SendToLdg(c.bytes.data(), static_cast<int>(c.bytes.size()));
        userts = 0;
        EXPECT_EQ(GetTickCount(), before) << c.name << ": the send does not hold up the window";
        EXPECT_EQ(platform::UiSleepStats().count, sleeps) << c.name;
        const int ticks = ticker.ticks;
        // The program's moment of each write from its trace (the terminal layer may hand a byte over a
        // tick late on a busy machine); the bytes themselves from the tuner's side.
        std::vector<int> at;
        int written = CountPrefix("Send to LDG ");
        for (int ms = 1; ms <= 30; ++ms) {
            advance(1);
            for (; written < CountPrefix("Send to LDG "); ++written) at.push_back(ms);
        }
        std::string got = tuner.Take(100);
        for (int i = 0; i < 50 && got.size() < c.bytes.size(); ++i) got += tuner.Take(100);
        EXPECT_EQ(got, c.bytes) << c.name;
        EXPECT_EQ(at, c.at) << c.name;
        EXPECT_EQ(ticker.ticks - ticks, 30) << c.name << ": the other timer ticked through the waits";
        auto t = Trace();
        const std::vector<std::string> lines_after(t.begin() + lines, t.end());
        const bool pulsed =
            std::find(lines_after.begin(), lines_after.end(), "turn on LDG RTS") != lines_after.end();
        EXPECT_EQ(pulsed, c.rts == 1) << c.name;
        if (c.rts) {
            EXPECT_TRUE(
                InOrder({"turn on LDG RTS", "turn off LDG RTS", strprintf("Send to LDG %02hX ", 'C')}))
                << c.name;
        }
    }
    ticker.KillTimer(1);
    ticker.DestroyWindow();
}

// Two sends back to back keep their order on the wire, each behind its own wake.
TEST_F(LdgPort, SendsQueuedBehindAWaitKeepTheirOrder) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    const int pulses = Count("turn on LDG RTS");
    userts = 1;
    SendToLdg("*", 1);
    SendToLdg("+", 1);
    userts = 0;
    std::vector<int> at;
    int written = CountPrefix("Send to LDG ");
    for (int ms = 1; ms <= 20; ++ms) {
        advance(1);
        for (; written < CountPrefix("Send to LDG "); ++written) at.push_back(ms);
    }
    std::string got = tuner.Take(100);
    for (int i = 0; i < 50 && got.size() < 2; ++i) got += tuner.Take(100);
    EXPECT_EQ(got, "*+");
    EXPECT_EQ(at, (std::vector<int>{6, 12}));
    EXPECT_EQ(Count("turn on LDG RTS") - pulses, 2)
        << "the second send's pulse kept the wake state it was sent with";
}

// Three accessories with bytes waiting in the same poll tick: the keyer is read before the tuner, and the
// tuner before the rotator, whatever order their bytes arrived in.
TEST_F(LdgPort, AccessoryReadersTakeTheirBytesInTheirOrderWithinOneTick) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    peers::PtyLogger keyer, rotor;
    ASSERT_TRUE(keyer.ok() && rotor.ok());
    DWORD error = 0;
    K1ELidCommDev = SerialOpen(keyer.path(), &error);
    RotoridCommDev = SerialOpen(rotor.path(), &error);
    ASSERT_NE(K1ELidCommDev, INVALID_HANDLE_VALUE);
    ASSERT_NE(RotoridCommDev, INVALID_HANDLE_VALUE);
    g_k1elstate = 2;
    g_trace_level = 3;
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    // The first of the tries whose tick found bytes at all three ports shows the order; a try whose
    // bytes the terminal layer handed over late is done again.
    std::vector<int> at;
    for (int attempt = 0; attempt < 20 && at.empty(); ++attempt) {
        rotor.Send("x");
        tuner.Send(Bytes({0xA5, 6, 0, 0}));
        keyer.Send(Bytes({0xC0}));
        keyer.Collect(5);
        // The tick comes once the terminal layer holds the bytes at all three ports (bounded, real time).
        for (int i = 0;
             i < 500 && (SerialBytesWaiting(K1ELidCommDev) == 0 || SerialBytesWaiting(LDGidCommDev) == 0 ||
                         SerialBytesWaiting(RotoridCommDev) == 0);
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int before = Lines();
        g_mainwin->SendMessage(WM_TIMER, TIMER_SERIAL_POLL, 0);
        auto t = Trace();
        std::vector<int> found;
        for (const char* prefix : {"From K1EL ", "From LDG ", "Rotor rc 00000001"}) {
            int index = -1;
            for (int i = before; i < static_cast<int>(t.size()) && index < 0; ++i)
                if (t[i].rfind(prefix, 0) == 0) index = i;
            found.push_back(index);
        }
        if (std::find(found.begin(), found.end(), -1) == found.end()) at = found;
    }
    ASSERT_EQ(at.size(), 3u) << "no tick found bytes at all three ports";
    EXPECT_LT(at[0], at[1]) << "the keyer is read before the tuner";
    EXPECT_LT(at[1], at[2]) << "the tuner is read before the rotator";
    SerialClose(K1ELidCommDev);
    K1ELidCommDev = INVALID_HANDLE_VALUE;
    SerialClose(RotoridCommDev);
    RotoridCommDev = INVALID_HANDLE_VALUE;
}

TEST_F(LdgPort, RecallFindsTheNearestStoredPeriod) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    std::memset(g_ldgmemory, 0, sizeof g_ldgmemory);
    SetEntry(1445, 0x05A5);
    SetEntry(1400, 0x0111);  // further down than up
    radio_freq = 14.2;
    g_tuner_lastcalc = 0;
    g_tuner_lastact = 0;
    RecallTunerMemory();
    EXPECT_EQ(Sent(), Bytes({'C', 0x05, 0xA5}));
    radio_freq = 14.205;  // within one period
    RecallTunerMemory();
    EXPECT_EQ(Sent(), "");
    radio_freq = 60.0;
    g_tuner_lastcalc = 0;
    RecallTunerMemory();
    EXPECT_EQ(Sent(), "") << "no recall outside 1.79-54 MHz";
    EXPECT_EQ(g_tunerrecall, 1);
}

TEST_F(LdgPort, ANeighbourIsRecalledByTheAddressItStored) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    std::memset(g_ldgmemory, 0, sizeof g_ldgmemory);
    SetEntry(1440, 1452);  // 2 below; the tuner reported its own period there
    radio_freq = 14.2;
    g_tuner_lastcalc = 0;
    g_tuner_lastact = 0;
    RecallTunerMemory();
    EXPECT_EQ(Sent(), Bytes({'C', 1452 >> 8, 1452 & 0xFF}));
    EXPECT_EQ(g_tuner_lastact, 1452);
}

// At start the tuner is brought the address stored for the radio's frequency once its set-up is over.
TEST_F(LdgPort, TheStoredAddressIsRecalledTwoSecondsAfterTheOpen) {
    std::string image(23000, '\0');
    for (int period = static_cast<int>(20480 / 14.35); period <= static_cast<int>(20480 / 14.0); ++period) {
        image[static_cast<size_t>(2 * period)] = static_cast<char>(0xA5);
        image[static_cast<size_t>(2 * period + 1)] = static_cast<char>(0x05);
    }
    dir.write("ldg.dat", image);
    LoadLdgMemory();
    OpenLdgTunerPort();
    std::string got;
    for (int i = 0; i < 30; ++i) {
        advance(100);
        got += Sent();
    }
    EXPECT_NE(got.find(Bytes({'C', 0x05, 0xA5})), std::string::npos) << "no recall after the open";
}

// The operator goes from band to band with the panel's band buttons: each new band brings the tuner the
// memory address stored for its frequency, not only the first one after start.
TEST_F(LdgPort, EachBandTheOperatorChoosesRecallsItsTunerMemory) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    // The memory file as the tuner's earlier tunes left it: one address over the whole of 20 m, another
    // over the whole of 40 m (entry = trunc(20480 / MHz)).
    std::string image(23000, '\0');
    auto fill = [&image](double low, double high, int address) {
        for (int period = static_cast<int>(20480 / high); period <= static_cast<int>(20480 / low); ++period) {
            image[static_cast<size_t>(2 * period)] = static_cast<char>(address & 0xFF);
            image[static_cast<size_t>(2 * period + 1)] = static_cast<char>(address >> 8);
        }
    };
    fill(14.0, 14.35, 0x05A5);
    fill(7.0, 7.3, 0x0B00);
    dir.write("ldg.dat", image);
    LoadLdgMemory();
    const struct {
        const char* band;
        int button;
        std::string recall;
    } steps[] = {{"20 m", 40026, Bytes({'C', 0x05, 0xA5})},
                 {"40 m", 40024, Bytes({'C', 0x0B, 0x00})},
                 {"20 m again", 40026, Bytes({'C', 0x05, 0xA5})}};
    for (const auto& s : steps) {
        paneltest::Click(g_swlpanel, s.button);
        std::string got;
        for (int i = 0; i < 40 && got.empty(); ++i) {
            advance(100);
            got = Sent();
        }
        EXPECT_EQ(got, s.recall) << s.band;
    }
}

// A recall goes out when the frequency has moved two calculated periods from the last one recalled, and
// not for a move of one, whichever way the move goes.
TEST_F(LdgPort, ARecallFollowsAMoveOfTwoPeriodsButNotOfOne) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    std::string image(23000, '\0');
    for (int period = 1438; period <= 1446; ++period) {
        image[static_cast<size_t>(2 * period)] = static_cast<char>(period - 1400);
        image[static_cast<size_t>(2 * period + 1)] = 0x01;
    }
    dir.write("ldg.dat", image);
    LoadLdgMemory();
    const struct {
        double mhz;  // period trunc(20480 / MHz)
        std::string recall;
    } steps[] = {{14.2, Bytes({'C', 0x01, 42})},    // 1442
                 {14.188, ""},                      // 1443: one period
                 {14.18, Bytes({'C', 0x01, 44})},   // 1444: two from the last recall
                 {14.19, ""},                       // 1443: one back
                 {14.21, Bytes({'C', 0x01, 41})}};  // 1441: three back
    for (const auto& s : steps) {
        radio_freq = s.mhz;
        setradiof();
        std::string got;
        for (int i = 0; i < 10 && got.empty(); ++i) {
            advance(100);
            got = Sent();
        }
        EXPECT_EQ(got, s.recall) << s.mhz;
    }
}

TEST_F(LdgPort, RemoteTunerDataOutsideTheSetIsDropped) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    RemoteLdgData(Bytes({0x77, 0}).data(), 2);
    RemoteLdgData(Bytes({0x06, 5}).data(), 2);
    RemoteLdgData(Bytes({0x06}).data(), 1);
    RemoteLdgData(Bytes({53, 0}).data(), 2);
    EXPECT_EQ(Sent(), "");
    RemoteLdgData(Bytes({0x06, 0}).data(), 2);
    RemoteLdgData(Bytes({0x3B, 0}).data(), 2);
    RemoteLdgData(Bytes({53, 0}).data(), 2);
    RemoteLdgData(Bytes({'C', 0x05, 0xA5, 1}).data(), 4);
    // A low-band recall whose address has no high byte is a recall all the same.
    RemoteLdgData(Bytes({'C', 0x00, 0xB7, 0}).data(), 4);
    EXPECT_EQ(Sent(), Bytes({0x06, 0x3B, 53, 'C', 0x05, 0xA5, 'C', 0x00, 0xB7}));
}

TEST_F(LdgPort, AGoodTuneStoresAndEnds) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    g_bypass = 0;
    g_tunestate = 2;
    g_autotuning = 1;
    g_mainwin->SetTimer(TIMER_AUTOTUNE, 10);
    advance(10);
    EXPECT_EQ(Sent(), Bytes({0x06}));
    EXPECT_EQ(g_tunestate, 3);
    tuner.Send(Bytes({0xA5, 9, 0, 0}));
    for (int i = 0; i < 20 && g_tune_good == 0; ++i) {
        ReadLdgTunerPort();
        tuner.Collect(5);
    }
    EXPECT_EQ(g_tune_good, 1);
    advance(1);  // the wait timer ends the cycle
    EXPECT_EQ(g_tunestate, 0);
    EXPECT_EQ(g_autotuning, 0);
}

TEST_F(LdgPort, TheSettingsWindowsClearEmptiesTheTunerAndTheMemoryFile) {
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    SetEntry(1442, 0x05A5);
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    CBiStateButton* clear = g_transops->FieldAs<CBiStateButton>("Clear Memory", 5068);
    ASSERT_NE(clear, nullptr);
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDYES);
    g_transops->OnClearAt200pcMemory();
    EXPECT_EQ(clear->GetBiState(), 1);
    const int before = Lines();
    advance(1000);  // the next main-window timer event
    EXPECT_EQ(Sent(), Bytes({0x2A, 0x2B}));
    auto t = Trace();
    const std::vector<std::string> after(t.begin() + before, t.end());
    EXPECT_GE(std::count(after.begin(), after.end(), "turn on LDG RTS"), 2)
        << "each clear byte wakes the tuner";
    tuner.Send(Bytes({0xA5, 12, 0, 0}));  // memory clear complete
    for (int i = 0; i < 50 && Count("mem clear complete") == 0; ++i) {
        ReadLdgTunerPort();
        tuner.Collect(5);
    }
    EXPECT_EQ(clear->GetBiState(), 0) << "the clear button is released";
    advance(100);  // the recall that empties the image
    EXPECT_EQ(TunerEntry(1442), 0);
    EXPECT_EQ(dir.read("ldg.dat"), std::string(23000, '\0'));
}

TEST_F(LdgPort, TheAutoTunerButtonTunesAndFreesTheButtonsAgain) {
    g_k2 = 0;
    g_xk2000 = 0;
    g_kachina = 0;
    OpenLdgTunerPort();
    for (int i = 0; i < 20 && g_tunestate != 0; ++i) advance(100);
    Sent();
    g_swlpanel->m_vfoa = 14.2;
    radio_freq = 14.2;
    for (int round = 0; round < 2; ++round) {
        g_swlpanel->OnPanelCommand(564);  // "Auto Tnr"
        for (int i = 0; i < 100 && g_tunestate != 3; ++i) advance(10);
        ASSERT_EQ(Sent(), Bytes({0x06})) << "tune, round " << round;
        tuner.Send(Bytes({0xA5, 9, 0, 0}));  // good tune exit
        for (int i = 0; i < 50 && g_tune_good == 0; ++i) {
            ReadLdgTunerPort();
            tuner.Collect(5);
        }
        for (int i = 0; i < 100 && g_tunestate != 0; ++i) advance(10);
        EXPECT_EQ(g_tunestate, 0);
        EXPECT_EQ(Sent(), Bytes({0x3B})) << "a cycle the panel started ends with the set-up byte";
    }
    // A tune the tuner reports bad leaves the TUNE button lit; the next good one puts it out.
    for (const int exitCode : {10, 9}) {
        g_swlpanel->OnPanelCommand(564);
        for (int i = 0; i < 100 && g_tunestate != 3; ++i) advance(10);
        ASSERT_EQ(Sent(), Bytes({0x06}));
        tuner.Send(Bytes({0xA5, exitCode, 0, 0}));
        for (int i = 0; i < 50 && g_tunestate == 3; ++i) {
            ReadLdgTunerPort();
            tuner.Collect(5);
        }
        for (int i = 0; i < 100 && g_tunestate != 0; ++i) advance(10);
        Sent();
        EXPECT_EQ(g_swlpanel->ButtonState(430), exitCode == 10 ? 1 : 0) << "exit code " << exitCode;
    }
}

// Each tuner button of the face starts a cycle whose step reaches the tuner as its own command byte.
TEST_F(LdgPort, EachTunerButtonSendsItsStepToTheTuner) {
    OpenIdleOn14200();
    const struct {
        const char* button;
        int id;
        int byte;
        bool stores;  // only the store button writes the match into the tuner's memory (0x2E)
    } rows[] = {{"Cap", 567, 0x04, false},
                {"Cap down", 568, 0x03, false},
                {"Ind", 569, 0x02, false},
                {"Ind down", 570, 0x01, false},
                {"Sto", 595, 0x2E, true},
                {"HiZ to LoZ", 576, 0x09, false},
                {"LoZ to HiZ", 576, 0x08, false},
                // Last: the recall waits for the tuner's answer.
                {"Rcl Tnr", 594, 0x05, false}};
    for (const auto& r : rows) {
        g_swlpanel->OnPanelCommand(r.id);
        bool started = false;
        for (int i = 0; i < 300 && !(started && g_tunestate == 0); ++i) {
            started = started || g_tunestate != 0;
            advance(10);
        }
        const std::string sent = Sent();
        ASSERT_FALSE(sent.empty()) << r.button;
        EXPECT_EQ(sent.substr(0, 1), Bytes({r.byte})) << r.button;
        EXPECT_EQ(sent.find('\x2E') != std::string::npos, r.stores) << r.button;
    }
}

// "Cap" or "Ind" pressed while the tuner is still tuning steps the tuner at once with that element, within
// the running cycle, which then ends as a panel-started cycle does.
TEST_F(LdgPort, CapOrIndPressedWhileTuningStepsTheTunerAtOnce) {
    OpenIdleOn14200();
    const struct {
        const char* button;
        int id;
        bool right;
        int byte;
    } rows[] = {{"Cap", 567, false, 0x04},
                {"Cap right click", 567, true, 0x03},
                {"Ind", 569, false, 0x02},
                {"Ind right click", 569, true, 0x01}};
    for (const auto& r : rows) {
        paneltest::Click(g_swlpanel, 564);  // "Auto Tnr"
        for (int i = 0; i < 100 && g_tunestate != 3; ++i) advance(10);
        ASSERT_EQ(Sent(), Bytes({0x06})) << "tuning before " << r.button;
        paneltest::Click(g_swlpanel, r.id, r.right);
        std::string sent;
        for (int i = 0; i < 150 && sent.empty(); ++i) {
            advance(10);
            sent += Sent();
        }
        EXPECT_EQ(sent, Bytes({r.byte})) << r.button << " during the tune";
        for (int i = 0; i < 1000 && g_tunestate != 0; ++i) advance(10);
        EXPECT_EQ(g_tunestate, 0) << r.button;
        EXPECT_EQ(Sent(), Bytes({0x3B})) << r.button << ": the cycle ends as the panel's cycle does";
    }
}

// The radio's own tuner with memory slots: each tuner button of the face reaches the radio as its own "$"
// command. The radio listens on a pseudo-terminal; the settings file chooses the tuner kind.
class MemoryTuner : public MainWindowTest {
  protected:
    // Further settings-file text after the tuner kind.
    virtual std::string MoreSettings() const { return ""; }
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Open("[OPERATING STATUS]\nINTERNAL TUNER=3\n" + MoreSettings()));
        ASSERT_EQ(g_internaltuner, 3);
        ASSERT_TRUE(radio.ok());
        DWORD error = 0;
        RadioidCommDev = SerialOpen(radio.path(), &error);
        ASSERT_NE(RadioidCommDev, INVALID_HANDLE_VALUE);
        g_radioawake = 1;
    }
    void TearDown() override {
        SerialClose(RadioidCommDev);
        RadioidCommDev = INVALID_HANDLE_VALUE;
        MainWindowTest::TearDown();
    }
    peers::PtyLogger radio;
};

// One press per run: a radio that never answers is put to sleep by the wake-up watch after a few seconds.
struct TunerButtonRow {
    const char* button;
    int id;
    const char* command;
};

class MemoryTunerButtons : public MemoryTuner, public ::testing::WithParamInterface<TunerButtonRow> {};

TEST_P(MemoryTunerButtons, SendItsDollarCommandToTheRadio) {
    const TunerButtonRow& r = GetParam();
    g_swlpanel->m_vfoa = 14.2;
    radio_freq = 14.2;
    g_swlpanel->OnPanelCommand(r.id);
    bool started = false;
    for (int i = 0; i < 500 && !(started && g_tunestate == 0); ++i) {
        started = started || g_tunestate != 0;
        advance(10);
    }
    EXPECT_TRUE(started) << r.button;
    std::string wire;
    for (int i = 0; i < 20; ++i) wire += radio.Take(20);
    for (const char* c : {"$4\r", "$3\r", "$6\r", "$5\r"})
        EXPECT_EQ(wire.find(c) != std::string::npos, std::string(c) == r.command)
            << r.button << " " << std::string(c, 2);
}

INSTANTIATE_TEST_SUITE_P(
    FaceButtons, MemoryTunerButtons,
    ::testing::Values(TunerButtonRow{"Cap", 567, "$4\r"}, TunerButtonRow{"CapDown", 568, "$3\r"},
                      TunerButtonRow{"Ind", 569, "$6\r"}, TunerButtonRow{"IndDown", 570, "$5\r"}),
    [](const ::testing::TestParamInfo<TunerButtonRow>& info) { return std::string(info.param.button); });

// "Sto" and "HiZ" tune at the whole tuner power of the settings file, which the power slider shows while the
// cycle runs (only "Auto Tnr" on the K3 family halves it).
class TunerButtonPower : public MemoryTuner, public ::testing::WithParamInterface<TunerButtonRow> {
  protected:
    std::string MoreSettings() const override {
        return "INTERNAL TUNER POWER=100\nVFO-A FREQUENCY=14.2\nVFO-B FREQUENCY=14.2\n";
    }
};

TEST_P(TunerButtonPower, ShowsTheWholeTunerPowerOnTheSlider) {
    CSlider* power = g_swlpanel->Slider(IDC_POWER_SLIDER);
    ASSERT_NE(power, nullptr);
    paneltest::Click(g_swlpanel, GetParam().id);
    EXPECT_EQ(power->GetPos(), 100);
}

INSTANTIATE_TEST_SUITE_P(FaceButtons, TunerButtonPower,
                         ::testing::Values(TunerButtonRow{"Sto", 595, ""}, TunerButtonRow{"HiZ", 576, ""}),
                         [](const ::testing::TestParamInfo<TunerButtonRow>& info) {
                             return std::string(info.param.button);
                         });

// "Sto" on the general-coverage band stores into the slot its frequency gives: 166 and one more for each
// 1.5 MHz, between 1.7 and 30 MHz. The frequencies lie outside every band, so the radio stays on that band.
struct GeneralCoverageRow {
    const char* name;
    const char* mhz;  // the radio's and the band's frequency in the settings file
    int slot;
};

class GeneralCoverageStore : public MemoryTuner, public ::testing::WithParamInterface<GeneralCoverageRow> {
  protected:
    std::string MoreSettings() const override {
        const std::string f = GetParam().mhz;
        return "VFO-A FREQUENCY=" + f + "\nVFO-B FREQUENCY=" + f + "\n[GEN BAND]\nFrequency=" + f + "\n";
    }
};

TEST_P(GeneralCoverageStore, SendsTheSlotOfTheFrequency) {
    const GeneralCoverageRow& r = GetParam();
    paneltest::Click(g_swlpanel, 40144);  // "GEN"
    for (int i = 0; i < 20; ++i) advance(10);
    ASSERT_EQ(g_current_band, 32);
    for (int i = 0; i < 20; ++i) radio.Take(20);
    paneltest::Click(g_swlpanel, 595);  // "Sto"
    bool started = false;
    for (int i = 0; i < 500 && !(started && g_tunestate == 0); ++i) {
        started = started || g_tunestate != 0;
        advance(10);
    }
    ASSERT_TRUE(started);
    std::string wire;
    for (int i = 0; i < 20; ++i) wire += radio.Take(20);
    const size_t at = wire.find("$9");
    ASSERT_NE(at, std::string::npos) << "no store command";
    EXPECT_EQ(wire.substr(at, 4), std::string("$9") + static_cast<char>(r.slot) + "\r");
}

INSTANTIATE_TEST_SUITE_P(Frequencies, GeneralCoverageStore,
                         ::testing::Values(GeneralCoverageRow{"JustAboveTheLowEdge", "1.750000", 167},
                                           GeneralCoverageRow{"TenMHz", "10.000000", 172},
                                           GeneralCoverageRow{"TwentySevenMHz", "27.000000", 184}),
                         [](const ::testing::TestParamInfo<GeneralCoverageRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
