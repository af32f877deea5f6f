// Antenna switches and relay boards: the range tables, the LDG coax switch and ADR2200 frames on a
// pseudo-terminal, the LDG1000 file, the Denkovi and Delcom boards on stand-in USB devices, and the relay
// data of the remote link.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/usb_devices.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/fake_usb_fixture.h"
#include "support/main_window_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// The antenna-switch port on a pseudo-terminal.
class SwitchPort {
  public:
    SwitchPort() {
        DWORD error = 0;
        LDG6idCommDev = SerialOpen(device.path(), &error);
    }
    ~SwitchPort() {
        SerialClose(LDG6idCommDev);
        LDG6idCommDev = INVALID_HANDLE_VALUE;
    }
    std::string Sent() { return device.Take(30); }
    peers::PtyLogger device;
};

void SetRange(int n, double low, double high, int code) {
    g_antlow[n] = low;
    g_anthigh[n] = high;
    g_antrange[n] = code;
}

class AntennaRanges : public testsupport::AppTest {};

TEST_F(AntennaRanges, EdgesAreInclusiveAndTheLowestRangeWins) {
    SetRange(1, 7.0, 7.3, 3);
    SetRange(2, 7.2, 7.5, 5);
    SetRange(3, 14.0, 14.35, 2);
    const struct {
        double f;
        int code;
    } cases[] = {{6.999, 0}, {7.0, 3},  {7.25, 3},  {7.3, 3},   {7.31, 5},
                 {7.5, 5},   {14.0, 2}, {14.35, 2}, {14.351, 0}};
    for (const auto& c : cases) EXPECT_EQ(AntennaCode(c.f), c.code) << c.f;
}

TEST_F(AntennaRanges, DefaultRangesMatchNothingAboveZero) {
    for (double f : {0.5, 7.1, 145.0}) EXPECT_EQ(AntennaCode(f), 0) << f;
}

TEST_F(AntennaRanges, DenkoviModesAddEveryMatchingRange) {
    SetRange(1, 7.0, 7.3, 3);
    SetRange(2, 7.2, 7.5, 5);
    SetRange(9, 7.0, 8.0, 64);
    g_denkovi_multi = 1;
    EXPECT_EQ(AntennaCode(7.25), 0x03)
        << "ranges 1 and 2 give bits 0 and 1; range 9 is beyond the eight bits";
    g_denkovi_multi = 0;
    g_denkovi_bits = 1;
    EXPECT_EQ(AntennaCode(7.25), 3 | 5 | 64);
    EXPECT_EQ(AntennaCode(7.9), 64);
}

TEST_F(AntennaRanges, TheBSetIsUsedWhenChosen) {
    SetRange(1, 7.0, 7.3, 3);
    g_antblow[4] = 7.0;
    g_antbhigh[4] = 7.3;
    g_antbrange[4] = 8;
    g_brange = 1;
    EXPECT_EQ(AntennaCode(7.1), 8);
    EXPECT_EQ(AntennaCode(14.1), 0);
}

class Switches : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Open());
        last_setting = 500;
    }
};

TEST_F(Switches, LdgCoaxSwitchFramesAndTheAntennasItCannotTake) {
    SwitchPort port;
    const struct {
        int antenna;
        std::string bytes;
    } cases[] = {{1, Bytes({'R', 2})},
                 {2, Bytes({'R', 3})},
                 {6, Bytes({'R', 7})},
                 {10, Bytes({'R', 0})},
                 {7, ""},
                 {9, ""},
                 {11, ""},
                 {3, Bytes({'R', 4})}};
    for (const auto& c : cases) {
        setldg(c.antenna);
        EXPECT_EQ(port.Sent(), c.bytes) << c.antenna;
        EXPECT_EQ(last_setting, c.antenna) << "remembered also when nothing could be sent";
    }
    setldg(3);
    EXPECT_EQ(port.Sent(), "") << "the antenna already chosen is not sent again";
}

TEST_F(Switches, AFailedSwitchWriteIsNotTakenAsDone) {
    setldg(4);  // no port open: the write fails
    EXPECT_EQ(last_setting, 500);
    SwitchPort port;
    setldg(4);
    EXPECT_EQ(port.Sent(), Bytes({'R', 5})) << "the same choice is tried again";
    EXPECT_EQ(last_setting, 4);
}

TEST_F(Switches, Adr2200RelayFrames) {
    SwitchPort port;
    g_adr2200 = 1;
    adrport = 1;
    for (int n = 1; n <= 8; ++n) {
        std::string want = "SPK00000000\r";
        want[static_cast<size_t>(11 - n)] = '1';
        g_mainwin->setadr(n);
        EXPECT_EQ(port.Sent(), want) << n;
    }
    g_mainwin->setadr(3);
    EXPECT_EQ(port.Sent(), "SPK00000100\r") << "antenna 3 as given for a one-port unit";
    g_mainwin->setadr(3);
    EXPECT_EQ(port.Sent(), "");
    for (int n : {0, 9, -1, 200}) {
        g_mainwin->setadr(n);
        EXPECT_EQ(port.Sent(), "") << n;
    }
}

TEST_F(Switches, TwoPortAdrFallsBackToPortAsAntennaForPortB) {
    SwitchPort port;
    g_adr2200 = 2;
    SetRange(1, 14.0, 14.35, 2);
    g_antpblow[1] = 7.0;
    g_antpbhigh[1] = 7.3;
    g_antpbrange[1] = 6;
    radio_freq = 14.2;
    g_swlpanel->SetVfoAValue(14.2);  // the panel change takes the panel's VFO A first
    g_mainwin->setldgauto_antenna();
    EXPECT_EQ(port.Sent(), "SPA00000010\rSPB00000010\r");
    radio_freq = 7.1;
    g_mainwin->setldgauto_antenna();
    EXPECT_EQ(port.Sent(), "SPB00100000\r") << "port A has no range at 7.1 MHz: code 0 sends nothing";
}

TEST_F(Switches, Ldg1000FileIsRewrittenOnEveryChoice) {
    g_ldg1000 = 1;
    g_ldg1000antennafile = dir.file("antfile.txt");
    setldg(2);
    EXPECT_EQ(dir.read("antfile.txt"), "antenna2\r\n");
    setldg(2);
    EXPECT_EQ(dir.read("antfile.txt"), "antenna2\r\n");
    setldg(1);
    EXPECT_EQ(dir.read("antfile.txt"), "antenna1\r\n");
    setldg(5);
    EXPECT_EQ(dir.read("antfile.txt"), "");
}

TEST_F(Switches, ANewFrequencyMovesTheSwitchEndToEnd) {
    SwitchPort port;
    g_antswitch = 1;
    g_adr2200 = 1;
    SetRange(1, 7.0, 7.3, 4);
    SetRange(2, 14.0, 14.35, 2);
    radio_freq = 14.2;
    setradiof();
    EXPECT_EQ(port.Sent(), "SPK00000010\r");
    radio_freq = 14.25;
    setradiof();
    EXPECT_EQ(port.Sent(), "") << "same antenna, nothing sent";
    radio_freq = 7.1;
    setradiof();
    EXPECT_EQ(port.Sent(), "SPK00001000\r");
    g_antmanual = 1;  // the settings window's manual antenna choice is in force
    radio_freq = 14.2;
    setradiof();
    EXPECT_EQ(port.Sent(), "") << "a manual antenna choice stands";
}

// A new frequency in another range rewrites the LDG1000's antenna file, which its own software watches.
TEST_F(Switches, TheLdg1000FileFollowsTheFrequencyAcrossTheRanges) {
    g_antswitch = 1;
    g_ldg1000 = 1;
    g_ldg1000antennafile = dir.file("antfile.txt");
    SetRange(1, 3.5, 4.0, 1);
    SetRange(2, 14.0, 14.35, 2);
    const struct {
        double f;
        std::string file;
    } steps[] = {{14.2, "antenna2\r\n"}, {3.6, "antenna1\r\n"}, {10.1, ""}, {14.35, "antenna2\r\n"}};
    for (const auto& s : steps) {
        radio_freq = s.f;
        setradiof();
        EXPECT_EQ(dir.read("antfile.txt"), s.file) << s.f;
    }
}

// The operator switches the panel to the "B Ant" ranges and back: the panel change takes the range set
// the automatic antenna selection uses.
TEST_F(Switches, TheAntennaRangeButtonChoosesTheRangeSetOfTheSelection) {
    SwitchPort port;
    g_antswitch = 1;
    g_adr2200 = 1;
    SetRange(1, 14.0, 14.35, 2);
    g_antblow[1] = 14.0;
    g_antbhigh[1] = 14.35;
    g_antbrange[1] = 5;
    radio_freq = 14.2;
    g_mainwin->setldgauto_antenna();
    ASSERT_EQ(port.Sent(), "SPK00000010\r");
    // The "A Ant" / "B Ant" button (5114) as its click reaches the panel; the radio of this window has
    // no such button on its face, the command still reaches the panel.
    auto click = [&] {
        g_swlpanel->SendMessage(WM_COMMAND, 5114, 0);
        advance(200);
    };
    click();
    EXPECT_EQ(g_swlpanel->BandRange(), 1);
    EXPECT_EQ(g_brange, 1);
    click();
    EXPECT_EQ(g_brange, 0);
}

// The switch port named in the settings file is opened as the program starts: a band key then moves the
// switch to that band's antenna.
using SwitchAtStart = MainWindowTest;

TEST_F(SwitchAtStart, TheNamedSwitchPortOpensAndABandKeyMovesTheSwitch) {
    peers::PtyLogger device;
    ASSERT_TRUE(device.ok());
    ASSERT_TRUE(Open("[OPERATING STATUS]\nVFO-A FREQUENCY=7.100000\nANT 1 LOW=7.0\nANT 1 HIGH=7.3\nANT RANGE 1=4\n"
                     "ANT 2 LOW=14.0\nANT 2 HIGH=14.35\nANT RANGE 2=2\n[INTERFACE]\nLDG COAX COMPORT=" +
                     device.path() + "\nADR2200=1\n"));
    advance(500);
    device.Take(100);
    g_mainwin->SendMessage(WM_COMMAND, 40026, 0);  // Ctrl+F5, the 20 m band key
    advance(500);
    EXPECT_EQ(device.Take(100), "SPK00000010\r");
}

class UsbBoards : public FakeUsbTest {
  protected:
    void SetUp() override {
        FakeUsbTest::SetUp();
        ASSERT_TRUE(Open());
        platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
    }
    int Boxes(const std::string& text) {
        int n = 0;
        for (const auto& b : platform::MessageBoxLog()) n += b.text == text;
        return n;
    }
};

TEST_F(UsbBoards, DenkoviTakesTheNthFt245rAndWritesOneBitPerAntenna) {
    fake.ftdi = {"FT232R USB UART", "FT245R USB FIFO", "FT245R USB FIFO"};
    g_denkovi_index = 2;
    g_mainwin->OpenDenkovi();
    EXPECT_EQ(Boxes("Denkovi device not Found"), 0);
    EXPECT_EQ(Count("Denkovi device 2"), 1) << "the second FT245R is device index 2";
    for (int n : {1, 3, 8, 9, 0}) WriteDenkovi(n);
    EXPECT_EQ(fake.ftdiWritten, (std::vector<BYTE>{0x01, 0x04, 0x80, 0x00}))
        << "9 and 0 both switch every relay off; the second 0 is not written again";
}

// The frequency the panel shows crosses from one antenna range into another: the board gets the new
// relay byte, one write per change; outside every range all relays drop.
TEST_F(UsbBoards, DenkoviRelaysFollowTheShownFrequencyAcrossTheRanges) {
    CWinApp app;  // the panel reaches the main window as the application's
    app.m_pMainWnd = g_mainwin;
    fake.ftdi = {"FT245R USB FIFO"};
    g_denkovi_index = 1;
    g_mainwin->OpenDenkovi();
    SetRange(1, 7.0, 7.3, 3);
    SetRange(2, 14.0, 14.35, 5);
    SetRange(3, 14.2, 14.35, 8);  // overlaps range 2: the lower range wins
    fake.ftdiWritten.clear();
    for (double f : {14.1, 14.3, 7.0, 7.3, 10.1, 14.0}) {
        radio_freq = f;
        g_swlpanel->SetFrequency(f);
    }
    EXPECT_EQ(fake.ftdiWritten, (std::vector<BYTE>{0x10, 0x04, 0x00, 0x10}))
        << "antenna 5 (relay 5), antenna 3 at both 40 m edges, all off outside, antenna 5 again";
    // "M": every range containing the frequency adds its relay.
    g_denkovi_multi = 1;
    fake.ftdiWritten.clear();
    radio_freq = 14.25;
    g_swlpanel->SetFrequency(14.25);
    EXPECT_EQ(fake.ftdiWritten, (std::vector<BYTE>{0x06}));
}

TEST_F(UsbBoards, DenkoviAskedForASecondBoardWithOnlyOneShowsNotFound) {
    fake.ftdi = {"FT245R USB FIFO"};
    g_denkovi_index = 2;
    g_mainwin->OpenDenkovi();
    EXPECT_EQ(Boxes("Denkovi device not Found"), 1);
    WriteDenkovi(1);
    EXPECT_TRUE(fake.ftdiWritten.empty());
}

TEST_F(UsbBoards, AFailedDenkoviWriteIsRetried) {
    fake.ftdi = {"FT245R USB FIFO"};
    g_denkovi_index = 1;
    g_mainwin->OpenDenkovi();
    fake.failWrites = true;
    WriteDenkovi(2);
    EXPECT_EQ(g_denkovi_last, 500);
    fake.failWrites = false;
    WriteDenkovi(2);
    EXPECT_EQ(fake.ftdiWritten, (std::vector<BYTE>{0x02}));
    EXPECT_EQ(g_denkovi_last, 2);
}

TEST_F(UsbBoards, DelcomRelayWritesAreStrobedPortPairs) {
    fake.hid = {(kDelcomVendor << 16) | kDelcomProduct};
    OpenDelcom();
    const struct {
        int board, relay, on;
        int p0, p1;
    } cases[] = {{1, 1, 1, 0xFE, 0x01},  {1, 1, 0, 0xFD, 0x01},  {2, 5, 1, 0xFE, 0x12},
                 {3, 6, 0, 0xF7, 0x22},  {8, 16, 1, 0xBF, 0x78}, {8, 16, 0, 0x7F, 0x78},
                 {4, 12, 1, 0xBF, 0x34}, {5, 15, 0, 0xDF, 0x48}};
    for (const auto& c : cases) {
        fake.delcomWritten.clear();
        const DWORD before = GetTickCount();
        EXPECT_TRUE(SetRelay(c.board, c.relay, c.on));
        EXPECT_EQ(GetTickCount(), before) << "the writes' waits do not hold up the window";
        // One write, then the next 10 ms after it.
        for (size_t n = 1; n <= 3; ++n) {
            EXPECT_EQ(fake.delcomWritten.size(), n);
            advance(9);
            EXPECT_EQ(fake.delcomWritten.size(), n);
            advance(1);
        }
        EXPECT_FALSE(UiStepsHolding());
        const std::vector<std::pair<BYTE, BYTE>> want = {
            {static_cast<BYTE>(c.p0), static_cast<BYTE>(c.p1 | 0x80)},
            {static_cast<BYTE>(c.p0), static_cast<BYTE>(c.p1)},
            {static_cast<BYTE>(c.p0), static_cast<BYTE>(c.p1 | 0x80)}};
        EXPECT_EQ(fake.delcomWritten, want) << c.board << " " << c.relay << " " << c.on;
    }
}

TEST_F(UsbBoards, RemoteRelayDataOutOfRangeIsDropped) {
    fake.hid = {(kDelcomVendor << 16) | kDelcomProduct};
    const std::string bad[] = {Bytes({0, 1, 1}), Bytes({9, 1, 1}),  Bytes({1, 0, 1}),  Bytes({1, 17, 1}),
                               Bytes({1, 1, 2}), Bytes({1, 1, -1}), Bytes({-1, 1, 1}), Bytes({1, 1})};
    for (const auto& b : bad) HamShackSwitchData(b.data(), static_cast<int>(b.size()));
    EXPECT_TRUE(fake.delcomWritten.empty());
    HamShackSwitchData(Bytes({8, 16, 1}).data(), 3);
    for (int ms = 0; ms < 1000 && UiStepsHolding(); ++ms) advance(1);
    EXPECT_EQ(fake.delcomWritten.size(), 3u);
}

TEST_F(UsbBoards, AFloodOfRemoteRelayDataWritesEachRelaysLastStateOnce) {
    fake.hid = {(kDelcomVendor << 16) | kDelcomProduct};
    // A peer sends a thousand requests at once: relay 1 of board 1 on and off, relay 5 of board 2 on.
    for (int i = 0; i < 1000; ++i) {
        HamShackSwitchData(Bytes({1, 1, i % 2}).data(), 3);
        HamShackSwitchData(Bytes({2, 5, 1}).data(), 3);
    }
    for (int ms = 0; ms < 2000 && UiStepsHolding(); ++ms) advance(1);
    EXPECT_FALSE(UiStepsHolding());
    // The requests waiting behind a pass fold into one: at most the pass that started at once and the one
    // behind it, each relay's last write its last asked state.
    ASSERT_FALSE(fake.delcomWritten.empty());
    EXPECT_LE(fake.delcomWritten.size(), 9u);
    auto last = [&](BYTE bits) {
        BYTE p0 = 0;
        for (const auto& [port0, port1] : fake.delcomWritten)
            if ((port1 & 0x7F) == bits) p0 = port0;
        return p0;
    };
    EXPECT_EQ(last(0x01), 0xFE) << "board 1 relay 1 ends on";
    EXPECT_EQ(last(0x12), 0xFE) << "board 2 relay 5 ends on";
}

TEST_F(UsbBoards, AMissingDelcomBoardIsReportedOnce) {
    for (int i = 0; i < 2; ++i) HamShackSwitchData(Bytes({1, 1, 1}).data(), 3);
    advance(1000);  // three tries to open the board, 100 ms apart, for each message
    EXPECT_EQ(Boxes("hamShack Switch Device not Found"), 1);
    EXPECT_FALSE(SetRelay(1, 1, 1));
    EXPECT_EQ(Count("Device not open"), 1);
}

}  // namespace
