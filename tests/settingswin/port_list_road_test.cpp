// The port lists as the operator meets them on the shown settings window: real clicks and keys, adaptors
// (simulated radios on pseudo-terminals) offered under a device folder of the test's own, one of them
// plugged in after the start, and what each row shows.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "peers/pty_logger.h"
#include "peers/pty_radio.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "platform/serial.h"
#include "settingswin/settings_window.h"
#include "support/radio_fixture.h"
#include "support/ui_script.h"

namespace {

constexpr const char* kAdaptorA = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
constexpr const char* kAdaptorB = "usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0";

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

// The lines of `now` that `before` does not hold (the keys a save changed or added).
std::string LinesNotIn(const std::string& before, const std::string& now) {
    std::string out;
    size_t at = 0;
    while (at < now.size()) {
        const size_t end = now.find('\n', at);
        const std::string line = now.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        if (before.find(line) == std::string::npos) out += line;
        at = end == std::string::npos ? now.size() : end + 1;
    }
    return out;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class PortListRoad : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        devroot_ = dir.file("dev");
        for (const std::string& d : {devroot_, devroot_ + "/serial", devroot_ + "/serial/by-id"})
            ::mkdir(d.c_str(), 0755);
        g_serialdevroot = devroot_;
    }
    // An adaptor appears under its stable name, standing for the radio's pseudo-terminal.
    std::string Plug(const char* name, peers::PtyRadio& radio) { return Plug(name, radio.path()); }
    std::string Plug(const char* name, const std::string& device) {
        const std::string link = devroot_ + "/serial/by-id/" + name;
        EXPECT_EQ(::symlink(device.c_str(), link.c_str()), 0) << link;
        return link;
    }
    void OpenWithoutPort(const std::string& interfaceLines = "") {
        Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=COM0\n" + interfaceLines);
        ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
        Run(300);
    }
    // The operator opens the settings window (View > Settings) when it is not open, and picks the page.
    void ShowPage(const std::string& name) {
        if (!g_transops->IsWindowVisible()) g_mainwin->SendMessage(WM_COMMAND, 40021, 0);
        ASSERT_TRUE(g_transops->IsWindowVisible());
        CComboBox* selector = g_transops->PageSelector();
        int index = -1;
        for (int i = 0; i < selector->GetCount() && index < 0; ++i) {
            std::string t;
            selector->GetLBText(i, t);
            if (t == name) index = i;
        }
        ASSERT_GE(index, 0) << name;
        platform::SimulateSelect(selector, index);
        platform::ProcessToolkitEvents();
    }
    // View > Settings twice: the window closes and opens again.
    void ReopenSettings() {
        // The first command may only bring the window to the front.
        for (int i = 0; i < 2 && g_transops->IsWindowVisible(); ++i)
            g_mainwin->SendMessage(WM_COMMAND, 40021, 0);
        ASSERT_FALSE(g_transops->IsWindowVisible());
        g_mainwin->SendMessage(WM_COMMAND, 40021, 0);
        ASSERT_TRUE(g_transops->IsWindowVisible());
        platform::ProcessToolkitEvents();
    }
    void Click(CWnd* w, CPoint at) {
        platform::SimulateMouse(w, WM_LBUTTONDOWN, at, MK_LBUTTON);
        platform::SimulateMouse(w, WM_LBUTTONUP, at);
    }
    void ClickRow(CListBox* list, const std::string& name) {
        const int row = list->FindStringExact(-1, name.c_str());
        ASSERT_GE(row, 0) << name;
        CRect r, client;
        ASSERT_EQ(list->GetItemRect(row, &r), 0);
        ASSERT_FALSE(r.IsRectEmpty()) << name;
        list->GetClientRect(&client);
        ASSERT_LE(r.bottom, client.bottom) << name << " is in view";
        Click(list, CPoint(r.left + 8, r.CenterPoint().y));
    }
    CListBox* Primary() { return g_transops->PrimaryPortList(); }

    std::string devroot_;
};

// Answers the device-path box (offered with "/dev/"): the path typed into it, then OK.
void TypePathAndClickOk(const std::string& path) {
    platform::SetDialogScript([path](CDialog& dialog) {
        EXPECT_EQ(dialog.GetTemplate().caption, "Serial Port");
        CWnd* edit = dialog.GetDlgItem(CTransOps::kDevicePathEdit);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->GetWindowTextString(), "/dev/");
        edit->SetWindowText("");
        platform::SimulateTyping(edit, path.c_str());
        EXPECT_EQ(edit->GetWindowTextString(), path);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

TEST_F(PortListRoad, OtherDeviceOpensThePathBoxAndTheTypedPortIsOpenedAndSaved) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    OpenWithoutPort();
    ShowPage("Interface");
    ASSERT_EQ(Selected(Primary()), "COM0");
    const size_t boxes = platform::DialogLog().size();

    TypePathAndClickOk(radio.path());
    ClickRow(Primary(), CTransOps::kOtherPortEntry);
    ASSERT_EQ(platform::DialogLog().size(), boxes + 1) << "the path box opened";
    EXPECT_EQ(platform::DialogLog().back(), "Serial Port");
    EXPECT_EQ(Selected(Primary()), radio.path()) << "the typed port is the one chosen";
    Run(1000);
    EXPECT_EQ(g_portname[PORT_RADIO], radio.path());
    EXPECT_TRUE(SerialIsOpen(RadioidCommDev));
    Run(1000);
    EXPECT_FALSE(Fresh().empty()) << "the radio is woken on the typed port";
    SaveOper();
    const std::string saved = dir.read("talvane.ini");
    EXPECT_NE(saved.find("COMPORT=" + radio.path() + "\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Other device"), std::string::npos) << saved;
}

TEST_F(PortListRoad, BlanksTypedAroundThePathAreDroppedAndThePortIsOpened) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    OpenWithoutPort();
    ShowPage("Interface");

    TypePathAndClickOk(" " + radio.path() + " ");
    ClickRow(Primary(), CTransOps::kOtherPortEntry);
    EXPECT_EQ(Selected(Primary()), radio.path());
    Run(1000);
    EXPECT_TRUE(SerialIsOpen(RadioidCommDev));
}

// Types text key by key into whatever window has the keyboard focus, as the operator does.
void TypeKeys(const std::string& text) {
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            platform::SimulateKey(nullptr, static_cast<UINT>(c - 'a' + 'A'));
        else if ((c >= 'A' && c <= 'Z'))
            platform::SimulateKey(nullptr, static_cast<UINT>(c), FSHIFT);
        else if (c >= '0' && c <= '9')
            platform::SimulateKey(nullptr, static_cast<UINT>(c));
        else if (c == '/')
            platform::SimulateKey(nullptr, VK_OEM_2);
        else if (c == '.')
            platform::SimulateKey(nullptr, VK_OEM_PERIOD);
        else if (c == '-')
            platform::SimulateKey(nullptr, VK_OEM_MINUS);
        else if (c == '_')
            platform::SimulateKey(nullptr, VK_OEM_MINUS, FSHIFT);
        else
            ADD_FAILURE() << "no key types " << c;
    }
}

void ClickButton(CDialog& dialog, int id) {
    CWnd* button = dialog.GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    CRect r;
    button->GetClientRect(&r);
    platform::SimulateMouse(button, WM_LBUTTONDOWN, r.CenterPoint(), MK_LBUTTON);
    platform::SimulateMouse(button, WM_LBUTTONUP, r.CenterPoint());
}

TEST_F(PortListRoad, KeysTypedAsThePathBoxShowsLandInItsFieldWithoutAClick) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    ASSERT_EQ(radio.path().rfind("/dev/", 0), 0u);
    OpenWithoutPort();
    ShowPage("Interface");
    std::string typed;
    testsupport::DialogScript script([&](CDialog& dialog) {
        // Offered with "/dev/": the operator types the rest of the device's path and presses Enter.
        platform::ProcessToolkitEvents();
        TypeKeys(radio.path().substr(5));
        typed = dialog.GetDlgItem(CTransOps::kDevicePathEdit)->GetWindowTextString();
        platform::SimulateKey(nullptr, VK_RETURN);
    });
    ClickRow(Primary(), CTransOps::kOtherPortEntry);
    ASSERT_EQ(script.runs(), 1) << "the path box opened";
    EXPECT_EQ(typed, radio.path());
    EXPECT_EQ(Selected(Primary()), radio.path());
    Run(1000);
    EXPECT_EQ(g_portname[PORT_RADIO], radio.path());
    EXPECT_TRUE(SerialIsOpen(RadioidCommDev));
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("COMPORT=" + radio.path() + "\n"), std::string::npos);
}

TEST_F(PortListRoad, OkOnAFolderInThePathBoxIsRefusedAndThePortInUseStays) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    OpenWith(radio, 21);
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    Run(1000);
    ASSERT_TRUE(SerialIsOpen(RadioidCommDev));
    CListBox* thp2 = g_transops->FieldAs<CListBox>("THP2 COMPORT");
    ASSERT_NE(thp2, nullptr);

    const struct {
        CListBox* list;
        const char* page;
        std::string inUse;
        bool erase;        // the offered text erased with Backspace first
        std::string keys;  // then typed
        std::string path;  // what the field then holds
    } cases[] = {
        {thp2, "External Ports", "NONE", false, "", "/dev/"},  // OK on the offered text
        {Primary(), "Interface", radio.path(), true, devroot_,
         devroot_},  // a folder named without the end "/"
        {Primary(), "Interface", radio.path(), true, "/dev/nosuchdir/", "/dev/nosuchdir/"},  // ends in "/"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ShowPage(c.page);
        ASSERT_EQ(Selected(c.list), c.inUse);
        const int entries = c.list->GetCount();
        testsupport::MessageBoxScript boxes;
        std::string held;
        testsupport::DialogScript script([&](CDialog& dialog) {
            platform::ProcessToolkitEvents();
            CWnd* edit = dialog.GetDlgItem(CTransOps::kDevicePathEdit);
            const size_t offered = edit->GetWindowTextString().size();
            for (size_t i = 0; c.erase && i < offered; ++i) platform::SimulateKey(nullptr, VK_BACK);
            TypeKeys(c.keys);
            held = edit->GetWindowTextString();
            ClickButton(dialog, IDOK);
        });
        ClickRow(c.list, CTransOps::kOtherPortEntry);
        ASSERT_EQ(script.runs(), 1);
        EXPECT_EQ(held, c.path);
        ASSERT_EQ(boxes.texts().size(), 1u);
        const std::string said = boxes.texts()[0];
        EXPECT_NE(said.find("\"" + c.path + "\""), std::string::npos) << said;
        EXPECT_NE(said.find("folder, not a serial port"), std::string::npos) << said;
        EXPECT_EQ(Selected(c.list), c.inUse) << "the list shows the port in use";
        EXPECT_EQ(c.list->GetCount(), entries) << "nothing was added";
        Run(1000);
        EXPECT_EQ(g_portname[PORT_RADIO], radio.path());
        EXPECT_TRUE(SerialIsOpen(RadioidCommDev));
    }
    SaveOper();
    const std::string saved = dir.read("talvane.ini");
    EXPECT_NE(saved.find("\nCOMPORT=" + radio.path() + "\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("COMPORT=/dev/\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("nosuchdir"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("COMPORT=" + devroot_ + "\n"), std::string::npos) << saved;
}

// Paths that name something no serial port can be, typed into the path box as the operator types them:
// each is refused saying what it is, the port in use stays, and nothing of it reaches the settings file.
TEST_F(PortListRoad, OkOnAPathThatIsNoSerialPortIsRefusedSayingWhatItIsAndNothingIsStored) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    const std::string file = dir.file("radio.txt"), fifo = dir.file("radio.pipe");
    dir.write("radio.txt", "FA00014100000;\n");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = dir.file("radio.sock");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    OpenWith(radio, 21);
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    Run(1000);
    ASSERT_TRUE(SerialIsOpen(RadioidCommDev));
    // The file as this run leaves it when nothing is changed.
    SaveOper();
    const std::string left = dir.read("talvane.ini");
    ASSERT_NE(left.find("\nCOMPORT=" + radio.path() + "\n"), std::string::npos) << left;
    CListBox* thp2 = g_transops->FieldAs<CListBox>("THP2 COMPORT");
    ASSERT_NE(thp2, nullptr);

    const struct {
        CListBox* list;
        const char* page;
        std::string inUse;
        std::string path;
        const char* what;
    } cases[] = {
        {thp2, "External Ports", "NONE", "/dev/null", "a device that takes no serial line settings"},
        {Primary(), "Interface", radio.path(), file, "a file"},
        {Primary(), "Interface", radio.path(), "/dev/null", "a device that takes no serial line settings"},
        {Primary(), "Interface", radio.path(), "/dev/zero", "a device that takes no serial line settings"},
        {Primary(), "Interface", radio.path(), fifo, "a named pipe"},
        {Primary(), "Interface", radio.path(), socketPath, "a socket"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ShowPage(c.page);
        ASSERT_EQ(Selected(c.list), c.inUse);
        const int entries = c.list->GetCount();
        testsupport::MessageBoxScript boxes;
        testsupport::DialogScript script([&](CDialog& dialog) {
            platform::ProcessToolkitEvents();
            CWnd* edit = dialog.GetDlgItem(CTransOps::kDevicePathEdit);
            const size_t offered = edit->GetWindowTextString().size();
            for (size_t i = 0; i < offered; ++i) platform::SimulateKey(nullptr, VK_BACK);
            TypeKeys(c.path);
            EXPECT_EQ(edit->GetWindowTextString(), c.path);
            ClickButton(dialog, IDOK);
        });
        ClickRow(c.list, CTransOps::kOtherPortEntry);
        ASSERT_EQ(script.runs(), 1);
        ASSERT_EQ(boxes.texts().size(), 1u);
        const std::string said = boxes.texts()[0];
        EXPECT_NE(said.find("\"" + c.path + "\" is " + c.what + ", not a serial port"), std::string::npos)
            << said;
        EXPECT_NE(said.find("The port in use stays."), std::string::npos) << said;
        EXPECT_EQ(Selected(c.list), c.inUse) << "the list shows the port in use";
        EXPECT_EQ(c.list->GetCount(), entries) << "nothing was added";
        Run(1000);
        EXPECT_EQ(g_portname[PORT_RADIO], radio.path());
        EXPECT_TRUE(SerialIsOpen(RadioidCommDev));
    }
    // The operator ends the program (on the page he started on): the file is as he found it.
    g_mainwin->PostMessage(WM_CLOSE);
    ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 10000));
    const std::string now = dir.read("talvane.ini");
    EXPECT_EQ(now, left) << "changed: " << LinesNotIn(left, now);
    ::close(listener);
}

TEST_F(PortListRoad, EachClickedRowIsChosenAndAnAdaptorPluggedAfterTheStartIsOffered) {
    peers::PtyRadio first(peers::PtyRadio::Family::Kenwood), second(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(first.ok() && second.ok());
    radio_ = &first;
    const std::string a = Plug(kAdaptorA, first);
    OpenWithoutPort();
    ShowPage("Interface");
    EXPECT_EQ(Entries(Primary()), (std::vector<std::string>{"COM0", a, CTransOps::kOtherPortEntry}));

    // Plugged in while the program runs: offered when the window shows again, without a restart.
    const std::string b = Plug(kAdaptorB, second);
    ReopenSettings();
    EXPECT_EQ(Entries(Primary()), (std::vector<std::string>{"COM0", a, b, CTransOps::kOtherPortEntry}));
    EXPECT_EQ(Selected(Primary()), "COM0") << "the chosen port stays chosen";

    const struct {
        std::string row;
        peers::PtyRadio* radio;  // null: no port
    } clicks[] = {{b, &second}, {a, &first}, {"COM0", nullptr}, {b, &second}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.row);
        ClickRow(Primary(), c.row);
        EXPECT_EQ(Selected(Primary()), c.row);
        if (c.radio) {
            radio_ = c.radio;
            Forget();
        }
        Run(1000);
        EXPECT_EQ(g_portname[PORT_RADIO], c.row);
        if (c.radio) {
            EXPECT_TRUE(SerialIsOpen(RadioidCommDev));
            Run(1000);
            EXPECT_FALSE(Fresh().empty()) << "the adaptor's radio is woken";
        }
    }
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("COMPORT=" + b + "\n"), std::string::npos);
}

// The logging program moves to another adaptor: the operator clicks it in the first logging port's list,
// and the program then answers the logging program there.
TEST_F(PortListRoad, ALoggingPortClickedInItsListIsOpenedThere) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    peers::PtyLogger before, after;
    ASSERT_TRUE(radio.ok() && before.ok() && after.ok());
    const std::string a = Plug(kAdaptorA, before.path());
    const std::string b = Plug(kAdaptorB, after.path());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nTHP COMPORT=" + a + "\n");
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ShowPage("External Ports");
    CListBox* thp = g_transops->FieldAs<CListBox>("THP COMPORT");
    ASSERT_NE(thp, nullptr);
    ASSERT_TRUE(thp->IsWindowVisible());
    EXPECT_EQ(Selected(thp), a);

    ClickRow(thp, b);
    EXPECT_EQ(Selected(thp), b);
    Run(1000);
    after.Collect(30);
    after.Clear();
    after.Send("FA;");
    Run(300);
    after.Collect(30);
    const auto answers = Only(after.Texts(), "FA");
    ASSERT_FALSE(answers.empty()) << "nothing answered on the newly chosen port: " << after.Raw();
    EXPECT_EQ(answers.back(), "FA00014200000;");
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("THP COMPORT=" + b + "\n"), std::string::npos);
}

// A further logging port had none: the operator clicks the only adaptor, the list's first row after "NONE".
// That port is then in use, so the file keeps its name rather than "NONE".
TEST_F(PortListRoad, TheFirstAdaptorClickedInAFurtherLoggingPortsListPutsThatPortInUse) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    peers::PtyLogger logger;
    ASSERT_TRUE(radio.ok() && logger.ok());
    const std::string a = Plug(kAdaptorA, logger.path());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ShowPage("External Ports");
    CListBox* thp2 = g_transops->FieldAs<CListBox>("THP Comport 2");
    ASSERT_NE(thp2, nullptr);
    ASSERT_TRUE(thp2->IsWindowVisible());
    ASSERT_EQ(thp2->FindStringExact(-1, a.c_str()), 1);

    ClickRow(thp2, a);
    EXPECT_EQ(Selected(thp2), a);
    Run(300);
    SaveOper();
    const std::string saved = dir.read("talvane.ini");
    EXPECT_NE(saved.find("THP2 COMPORT=" + a + "\n"), std::string::npos) << saved;
}

// The second radio's port list clicked back to its first row, "NONE": that list sends no notice and nothing
// takes it before the program closes, yet the file holds "NONE" for the second radio, not the port it had.
TEST_F(PortListRoad, TheSecondRadiosPortClickedToNoneIsSavedAsNone) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    peers::PtyLogger second;
    ASSERT_TRUE(radio.ok() && second.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nRX320 COMPORT=" + second.path() + "\n");
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    Run(300);
    ShowPage("Interface2");
    CListBox* list = g_transops->FieldAs<CListBox>("Second Radio Port (pgm restart required)");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsWindowVisible());
    ASSERT_EQ(Selected(list), second.path());
    ClickRow(list, "NONE");
    EXPECT_EQ(Selected(list), "NONE");
    SaveOper();
    const std::string saved = dir.read("talvane.ini");
    EXPECT_NE(saved.find("RX320 COMPORT=NONE\n"), std::string::npos) << saved;
}

// A built-in UART is listed by its COM number when the kernel found hardware behind it; that is read from
// the machine's own device tree, so the test runs only where ttyS0 has a UART.
TEST_F(PortListRoad, ABuiltInPortIsOfferedByItsComName) {
    int type = 0;
    std::ifstream("/sys/class/tty/ttyS0/type") >> type;
    if (type == 0) GTEST_SKIP() << "this machine has no UART behind ttyS0";
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    ASSERT_EQ(::mkfifo((devroot_ + "/ttyS0").c_str(), 0600), 0);
    OpenWithoutPort();
    ShowPage("Interface");
    EXPECT_EQ(Entries(Primary()), (std::vector<std::string>{"COM0", "COM1", CTransOps::kOtherPortEntry}));
    CListBox* thp2 = g_transops->FieldAs<CListBox>("THP2 COMPORT");
    ASSERT_NE(thp2, nullptr);
    EXPECT_EQ(Entries(thp2), (std::vector<std::string>{"NONE", "COM1", CTransOps::kOtherPortEntry}));
}

TEST_F(PortListRoad, KeysInAFocusedPortListMoveInItAndLeaveTheTuningStepAlone) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    const std::string a = Plug(kAdaptorA, radio);
    OpenWithoutPort();
    ShowPage("Interface");
    ClickRow(Primary(), "COM0");
    ASSERT_EQ(CWnd::GetFocus(), Primary()) << "the clicked list has the keyboard";
    const double step = g_step;

    platform::SetDialogScript(
        [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
    platform::SimulateKey(nullptr, VK_DOWN);
    EXPECT_EQ(Selected(Primary()), a);
    platform::SimulateKey(nullptr, VK_UP);
    EXPECT_EQ(Selected(Primary()), "COM0");
    EXPECT_EQ(g_step, step) << "Down and Up stayed in the list";
    // The last entry asks for a path; the box cancelled, the port in use stays chosen.
    size_t boxes = platform::DialogLog().size();
    platform::SimulateKey(nullptr, VK_END);
    EXPECT_EQ(platform::DialogLog().size(), boxes + 1) << "the path box opened";
    EXPECT_EQ(Selected(Primary()), "COM0");

    // A letter selects the next entry starting with it; "o" is the entry that asks for a path.
    ClickRow(Primary(), "COM0");  // the keyboard back in the list after the box
    boxes = platform::DialogLog().size();
    platform::SimulateKey(nullptr, 'O');
    EXPECT_EQ(platform::DialogLog().size(), boxes + 1) << "the path box opened";
    EXPECT_EQ(Selected(Primary()), "COM0");
    ClickRow(Primary(), "COM0");
    platform::SimulateKey(nullptr, 'U');
    EXPECT_EQ(Selected(Primary()), a);
    platform::SimulateKey(nullptr, 'C');
    EXPECT_EQ(Selected(Primary()), "COM0");
    EXPECT_EQ(g_step, step);
    Run(1000);
    EXPECT_EQ(g_portname[PORT_RADIO], "COM0");
}

TEST_F(PortListRoad, RowsSayWhatTheirPortsAreAndShowTheEndOfLongNames) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    const std::string a = Plug(kAdaptorA, radio);
    OpenWithoutPort("THP2 COMPORT=COM1\n");
    ShowPage("Interface");
    // The stored names stay; the rows say what they stand for.
    EXPECT_EQ(platform::ListRowShown(Primary(), 0), "COM0 (no port)");
    CListBox* thp2 = g_transops->FieldAs<CListBox>("THP2 COMPORT");
    ASSERT_NE(thp2, nullptr);
    EXPECT_EQ(Selected(thp2), "COM1");
    // In a list too narrow for all of it, the words are cut at their end.
    const std::string com1 = platform::ListRowShown(thp2, thp2->GetCurSel());
    if (com1 != "COM1 (/dev/ttyS0)") {
        ASSERT_GT(com1.size(), 9u);
        EXPECT_EQ(com1.substr(com1.size() - 3), "\xe2\x80\xa6") << com1;
        EXPECT_EQ(std::string("COM1 (/dev/ttyS0)").rfind(com1.substr(0, com1.size() - 3), 0), 0u) << com1;
        EXPECT_EQ(com1.rfind("COM1 (/dev/", 0), 0u) << com1;
    }
    EXPECT_EQ(platform::ListRowShown(thp2, 0), "NONE");

    // A stable name shows without its folder, and a list too narrow for it shows its end.
    const std::string name = kAdaptorA;
    const std::string serialEnd = "85BI-if00-port0";
    struct {
        const char* page;
        CListBox* list;
    } lists[] = {{"Interface", Primary()},
                 {"Call Sign, TopTen", g_transops->FieldAs<CListBox>("LPROTOR COMPORT")},
                 {"External Ports", thp2}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.page);
        ASSERT_NE(l.list, nullptr);
        ShowPage(l.page);
        ASSERT_TRUE(l.list->IsWindowVisible());
        const std::string shown = platform::ListRowShown(l.list, l.list->FindStringExact(-1, a.c_str()));
        EXPECT_EQ(shown.find("/dev/serial/by-id"), std::string::npos) << shown;
        EXPECT_TRUE(EndsWith(shown, serialEnd)) << shown;
        if (shown != name) {
            ASSERT_GT(shown.size(), 3u);
            EXPECT_EQ(shown.substr(0, 3), "\xe2\x80\xa6") << shown;
            EXPECT_TRUE(EndsWith(name, shown.substr(3))) << shown;
        }
    }
    SaveOper();
    const std::string saved = dir.read("talvane.ini");
    EXPECT_NE(saved.find("COMPORT=COM0\n"), std::string::npos);
    EXPECT_NE(saved.find("THP2 COMPORT=COM1\n"), std::string::npos);
}

}  // namespace
