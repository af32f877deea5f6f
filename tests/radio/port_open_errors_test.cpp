// A port that cannot be opened tells the operator why: it does not exist, another program holds it, or
// this user may not open it (with the group to join). The kernel decides each case on a real
// pseudo-terminal; as root the open runs in a child that has given up root, since root passes every check.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "peers/pty_open.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "core/settings/settings_load.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {

// SerialOpen's error for the port, as the unprivileged user "nobody" when this test runs as root.
DWORD OpenError(const std::string& path) {
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(1);
        DWORD error = 0;
        HANDLE h = SerialOpen(path, &error);
        if (h != INVALID_HANDLE_VALUE) SerialClose(h);
        if (::write(fds[1], &error, sizeof error) != static_cast<ssize_t>(sizeof error)) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    DWORD error = 0xffffffff;
    if (::read(fds[0], &error, sizeof error) != static_cast<ssize_t>(sizeof error)) error = 0xffffffff;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return error;
}

TEST(PortOpenErrors, MissingBusyAndForbiddenAreToldApart) {
    std::string busyPath, forbiddenPath;
    const int busyMaster = peers::OpenRawPtyMaster(&busyPath);
    const int forbiddenMaster = peers::OpenRawPtyMaster(&forbiddenPath);
    ASSERT_GE(busyMaster, 0);
    ASSERT_GE(forbiddenMaster, 0);
    // Another program holds this one open exclusively.
    ASSERT_EQ(::chmod(busyPath.c_str(), 0666), 0);
    const int holder = ::open(busyPath.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);
    // Nobody but its owner may open this one (and not even the owner when the test is not root).
    ASSERT_EQ(::chmod(forbiddenPath.c_str(), ::geteuid() == 0 ? 0600 : 0), 0);

    EXPECT_EQ(OpenError("/dev/ttyNOSUCHDEVICE7"), kSerialNotFound);
    EXPECT_EQ(OpenError(busyPath), kSerialInUse);
    EXPECT_EQ(OpenError(forbiddenPath), kSerialForbidden);
    ::close(holder);
    ::close(busyMaster);
    ::close(forbiddenMaster);
}

class PortOpenMessages : public testsupport::AppTest {};

TEST_F(PortOpenMessages, EachSaysWhatIsWrongAndAForbiddenPortNamesItsGroup) {
    // A device owned by the group "dialout", as a USB serial adaptor is on Debian.
    const std::string dev = dir.file("ttyUSB9");
    dir.write("ttyUSB9", "");
    const group* dialout = ::getgrnam("dialout");
    const bool grouped = dialout && ::chown(dev.c_str(), ::geteuid(), dialout->gr_gid) == 0 &&
                         ::chmod(dev.c_str(), 0660) == 0;  // the group may read and write it
    ReportPortError("Primary ", "/dev/ttyNOSUCHDEVICE7", kSerialNotFound);
    ReportPortError("Primary ", "/dev/ttyUSB0", kSerialInUse);
    ReportPortError("Primary ", dev, kSerialForbidden);
    ReportPortError("PTT ", "/nowhere/ttyX", kSerialForbidden);
    const auto& shown = platform::MessageBoxLog();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Error accessing Primary /dev/ttyNOSUCHDEVICE7.  It does not exist.\r\n");
    EXPECT_EQ(shown[1].text, "Error accessing Primary /dev/ttyUSB0.  It is already in use.\r\n");
    if (grouped) {
        EXPECT_EQ(shown[2].text,
                  "Error accessing Primary " + dev +
                      ".  You may not open it: it belongs to the group \"dialout\".  Add yourself "
                      "to that group (sudo usermod -a -G dialout $USER), then log out and in "
                      "again.\r\n");
    }
    EXPECT_EQ(
        shown[3].text,
        "Error accessing PTT /nowhere/ttyX.  You may not open it: ask for read and write access to it.\r\n");
}

// Joining the device's group is advised only when that group may read and write it; otherwise the
// message says who owns the device. Real pseudo-terminals given to another user and the group "dialout".
TEST_F(PortOpenMessages, TheGroupIsAdvisedOnlyWhenItMayReadAndWriteThePort) {
    const group* dialout = ::getgrnam("dialout");
    const passwd* nobody = ::getpwnam("nobody");
    if (!dialout || !nobody || ::geteuid() != 0) GTEST_SKIP() << "needs root, the user nobody and dialout";
    const struct {
        const char* role;
        mode_t mode;
        const char* advice;
    } cases[] = {
        {"Primary ", 0660,
         ".  You may not open it: it belongs to the group \"dialout\".  Add yourself to that group (sudo "
         "usermod -a -G dialout $USER), then log out and in again.\r\n"},
        {"Secondary ", 0600,
         ".  You may not open it: it belongs to the user \"nobody\" and the group \"dialout\", which may "
         "not read and write it.  Ask for read and write access to it.\r\n"},
        {"PTT ", 0640,
         ".  You may not open it: it belongs to the user \"nobody\" and the group \"dialout\", which may "
         "not read and write it.  Ask for read and write access to it.\r\n"},
        {"RX400 ", 0620,
         ".  You may not open it: it belongs to the user \"nobody\" and the group \"dialout\", which may "
         "not read and write it.  Ask for read and write access to it.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        std::string path;
        const int master = peers::OpenRawPtyMaster(&path);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, dialout->gr_gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        platform::ClearMessageBoxLog();
        // Each case names another port role: a pseudo-terminal's number comes round again.
        ReportPortError(c.role, path, kSerialForbidden);
        ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
        EXPECT_EQ(platform::MessageBoxLog()[0].text,
                  "Error accessing " + std::string(c.role) + path + c.advice);
        ::close(master);
    }
}

// A second-receiver port that failed to open and then opens: the notice of its failure is closed, as it no
// longer says anything true.
TEST_F(PortOpenMessages, TheSecondReceiversNoticeClosesWhenItsPortOpens) {
    const struct {
        const char* what;
        int rx340;
    } cases[] = {{"second receiver", 0}, {"RX400", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_rx340 = c.rx340;
        rx331dir = c.rx340 ? 1 : 0;
        g_portname[PORT_RX2] = "/dev/ttyNOSUCHDEVICE7";
        OpenSecondRxPort();
        ASSERT_EQ(platform::OpenNotices().size(), 1u);
        std::string path;
        const int master = peers::OpenRawPtyMaster(&path);
        ASSERT_GE(master, 0);
        g_portname[PORT_RX2] = path;
        OpenSecondRxPort();
        EXPECT_NE(SecondRxidCommDev, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(platform::OpenNotices().empty());
        CloseSecondRxPort();
        ::close(master);
    }
}

}  // namespace
