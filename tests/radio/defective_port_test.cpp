// A port whose line control failed is closed and named to the operator once, by the name its settings key
// gave it, whichever of the program's ports it is.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_load.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "peers/pty_radio.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "support/app_fixture.h"

namespace {

// Each test opens a pseudo-terminal with SerialOpen, plants the handle in one of the program's
// global port variables, names it in g_portname and hands the handle to ReportDefectivePort. The
// outcome is read from the open notices and from what the global then holds. The parameterised
// test runs this once per port, while the two DefectivePortOnce tests make two reports in a row to
// check what carries over from the first. Variable and name must both be in place before the
// report, which receives nothing but the handle's value.
struct PortCase {
    const char* name;
    // The variable's address, not its value: the test stores a handle opened at run time here and
    // later sees whether the report reset it.
    HANDLE* handle;
    int index;  // the port name's index; -1: a handle no port name belongs to
};

class DefectivePort : public testsupport::AppTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(DefectivePort, IsClosedAndNamedOnce) {
    const PortCase& c = GetParam();
    peers::PtyRadio device;
    ASSERT_TRUE(device.ok());
    DWORD error = 0;
    // This copy outlives the report, which overwrites the global for a listed port; the unlisted
    // case compares against it.
    HANDLE h = SerialOpen(device.path(), &error);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    *c.handle = h;
    // Index -1 would write before the start of the array, so the unlisted case sets no name and
    // expects the "COMx" text.
    if (c.index >= 0) g_portname[c.index] = "COM7";
    ReportDefectivePort(h);
    const auto notices = platform::OpenNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, c.index >= 0 ? "COM7 is defective" : "COMx is defective");
    EXPECT_EQ(*c.handle, c.index >= 0 ? INVALID_HANDLE_VALUE : h);
    if (c.index < 0) *c.handle = INVALID_HANDLE_VALUE;  // closed by the report all the same
}

HANDLE g_unlisted = INVALID_HANDLE_VALUE;

// Handle and index must belong to the same port: a mismatched pair would leave "COM7" under
// another port's name and fail the text check.
INSTANTIATE_TEST_SUITE_P(Ports, DefectivePort,
                         ::testing::Values(PortCase{"PrimaryRadio", &RadioidCommDev, PORT_RADIO},
                                           PortCase{"SecondReceiver", &SecondRxidCommDev, PORT_RX2},
                                           PortCase{"Ptt", &PTTidCommDev, PORT_PTT},
                                           PortCase{"Tuner", &LDGidCommDev, PORT_LDG},
                                           PortCase{"Wattmeter", &PMidCommDev, PORT_WATTMETER},
                                           PortCase{"SteppIr", &SteppiridCommDev, PORT_STEPPIR},
                                           PortCase{"K3PassThrough", &K3PassidCommDev, PORT_K3PASSTHRU},
                                           PortCase{"Rotator", &RotoridCommDev, PORT_ROTOR},
                                           PortCase{"Amplifier", &AmpidCommDev, PORT_AMP},
                                           PortCase{"LoggingPortThree", &THPidCommDev[3], PORT_THP3},
                                           PortCase{"NoneOfThem", &g_unlisted, -1}),
                         [](const ::testing::TestParamInfo<PortCase>& info) {
                             return std::string(info.param.name);
                         });

using DefectivePortOnce = testsupport::AppTest;

// The limit of one notice spans different ports: the tuner's report uses it up, so the rotator is
// closed and its variable reset, but COM6 is never shown.
TEST_F(DefectivePortOnce, ASecondIsClosedWithoutASecondNotice) {
    peers::PtyRadio tuner, rotator;
    ASSERT_TRUE(tuner.ok() && rotator.ok());
    DWORD error = 0;
    LDGidCommDev = SerialOpen(tuner.path(), &error);
    RotoridCommDev = SerialOpen(rotator.path(), &error);
    g_portname[PORT_LDG] = "COM5";
    g_portname[PORT_ROTOR] = "COM6";
    ReportDefectivePort(LDGidCommDev);
    ReportDefectivePort(RotoridCommDev);
    EXPECT_EQ(RotoridCommDev, INVALID_HANDLE_VALUE);
    const auto notices = platform::OpenNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "COM5 is defective");
}

TEST_F(DefectivePortOnce, APortNamedByItsDevicePathIsNamedSoAndNoneIsNotAPort) {
    peers::PtyRadio tuner;
    ASSERT_TRUE(tuner.ok());
    DWORD error = 0;
    LDGidCommDev = SerialOpen(tuner.path(), &error);
    g_portname[PORT_LDG] = "NONE";
    ReportDefectivePort(LDGidCommDev);
    EXPECT_TRUE(platform::OpenNotices().empty());
    // The notice expected from this second report also shows that the "NONE" report did not use up
    // the single notice.
    LDGidCommDev = SerialOpen(tuner.path(), &error);
    g_portname[PORT_LDG] = "/dev/serial/by-id/usb-FTDI_FT232R_A50285BI-if00-port0";
    ReportDefectivePort(LDGidCommDev);
    const auto notices = platform::OpenNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "/dev/serial/by-id/usb-FTDI_FT232R_A50285BI-if00-port0 is defective");
}

}  // namespace
