// The operator picks the radio's port in the settings window: the system's serial devices are offered by
// their stable names, a typed device path is taken, stored in the settings file and opened by the apply
// step without a restart, against a simulated radio on a pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "peers/pty_radio.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "platform/serial.h"
#include "platform/serial_ports.h"
#include "settingswin/settings_window.h"
#include "support/app_fixture.h"
#include "support/radio_fixture.h"

namespace {

std::string Selected(CListBox* list) {
    std::string text;
    const int sel = list->GetCurSel();
    if (sel >= 0) list->GetText(sel, text);
    return text;
}

std::vector<std::string> Entries(CListBox* list) {
    std::vector<std::string> out(static_cast<size_t>(list->GetCount()));
    for (int i = 0; i < list->GetCount(); ++i) list->GetText(i, out[static_cast<size_t>(i)]);
    return out;
}

// Answers the device-path dialog with the text, or cancels it when the text is null.
void TypeIntoPathDialog(const char* text) {
    platform::SetDialogScript([text](CDialog& dialog) {
        if (!text) {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        }
        EXPECT_EQ(dialog.GetTemplate().caption, "Serial Port");
        dialog.GetDlgItem(CTransOps::kDevicePathEdit)->SetWindowText(text);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

class PortChoice : public RadioRoadTest {
  protected:
    CListBox* Primary() { return g_transops->PrimaryPortList(); }
    // Picks the list's last entry, the one for typing a path.
    void PickOther(CListBox* list) {
        ASSERT_EQ(Entries(list).back(), "Other device...");
        platform::SimulateSelect(list, list->GetCount() - 1);
    }
};

TEST(SerialPortList, StableNamesStandForTheirDevicesAndBluetoothPortsAreListed) {
    testsupport::TempDir dir;
    const std::string dev = dir.file("dev"), sys = dir.file("sys");
    for (const std::string& d : {dev, dev + "/serial", dev + "/serial/by-id", sys}) ::mkdir(d.c_str(), 0755);
    for (const char* n : {"ttyUSB0", "ttyUSB1", "ttyACM0", "rfcomm0", "tty5"})
        ASSERT_EQ(::mkfifo((dev + "/" + n).c_str(), 0600), 0) << n;
    ::symlink("../../ttyUSB1", (dev + "/serial/by-id/usb-Silicon_Labs_CP2102-if00-port0").c_str());
    const platform::SerialPortList list = platform::ListSerialPorts(dev, sys);
    EXPECT_EQ(list.devices,
              (std::vector<std::string>{dev + "/serial/by-id/usb-Silicon_Labs_CP2102-if00-port0",
                                        dev + "/ttyUSB0", dev + "/ttyACM0", dev + "/rfcomm0"}))
        << "ttyUSB1 is offered by its stable name only";
}

TEST_F(PortChoice, ATypedDevicePathIsStoredAndOpenedWithoutARestart) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=COM0\n");
    ASSERT_TRUE(g_transops);
    Run(300);
    ASSERT_EQ(Selected(Primary()), "COM0");
    EXPECT_TRUE(Fresh().empty());

    TypeIntoPathDialog(radio.path().c_str());
    PickOther(Primary());
    EXPECT_EQ(Selected(Primary()), radio.path()) << "the list shows the typed port as the one chosen";
    EXPECT_EQ(Entries(Primary()).back(), "Other device...");
    Run(1000);  // the window's change notice runs the apply step
    EXPECT_EQ(g_portname[PORT_RADIO], radio.path());
    EXPECT_TRUE(SerialIsOpen(RadioidCommDev));
    Run(1000);
    EXPECT_FALSE(Fresh().empty()) << "the radio is woken on its new port";
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("COMPORT=" + radio.path() + "\n"), std::string::npos);
}

// "COM0" typed into the path box is the radio's "no port": it is taken without a complaint, and the
// settings file holds it.
TEST_F(PortChoice, COM0TypedIntoThePathBoxIsTakenAndSaved) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    OpenWith(radio, 21);
    ASSERT_TRUE(g_transops);
    Run(1000);
    ASSERT_TRUE(SerialIsOpen(RadioidCommDev));
    platform::ClearMessageBoxLog();

    TypeIntoPathDialog("COM0");
    PickOther(Primary());
    EXPECT_TRUE(platform::MessageBoxLog().empty()) << platform::MessageBoxLog()[0].text;
    EXPECT_EQ(Selected(Primary()), "COM0");
    Run(1000);
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("\nCOMPORT=COM0\n"), std::string::npos);
}

TEST_F(PortChoice, AStoredPathIsShownAndACancelledOrBadTypingKeepsIt) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    OpenWith(radio, 21);
    ASSERT_TRUE(g_transops);
    Run(300);
    g_mainwin->InitTxOps();
    EXPECT_EQ(Selected(Primary()), radio.path()) << "a port the system does not list is still shown";
    const int entries = Primary()->GetCount();

    TypeIntoPathDialog(nullptr);
    PickOther(Primary());
    EXPECT_EQ(Selected(Primary()), radio.path());
    platform::ClearMessageBoxLog();
    TypeIntoPathDialog("ttyUSB0");
    PickOther(Primary());
    EXPECT_EQ(Selected(Primary()), radio.path());
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(
        platform::MessageBoxLog()[0].text,
        "\"ttyUSB0\" is not a serial port: type a device path beginning with \"/\" (such as /dev/ttyUSB0) "
        "or a name such as COM1.");
    EXPECT_EQ(Primary()->GetCount(), entries) << "nothing was added";
    Run(1000);
    EXPECT_EQ(g_portname[PORT_RADIO], radio.path());
}

}  // namespace
