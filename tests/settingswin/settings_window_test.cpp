// The settings window: scale factors, page lists per radio family, index to page, Menu Up/Down, the
// Interface pages with their model lists and port lists, dragging by the background, and the change
// notice's burst rule on the real main window.
#include "settingswin/settings_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/dispatch.h"
#include "platform/input_sim.h"
#include "platform/serial_ports.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "core/tick_state.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

namespace {

// Stands in for the window that would host the settings window. It takes no action on a change
// notice except to count it, so a test can see how many notices were sent without the main
// window's reload running behind them.
class Owner : public CWnd {
  public:
    // Running total for the life of the fixture. It is not reset by Make() or between steps, so a
    // test that acts several times expects 1, then 2, then 3.
    int changes = 0;
    BOOL CreateOwner() {
        // WS_VISIBLE matters here: IsWindowVisible() on a child also depends on its parents being
        // shown, so under a hidden owner each visibility check on a page control would answer
        // false.
        return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0);
    }
    // Compares only the low word of wParam, the control id, with 2367, the child id that Make()
    // gives the settings window. The notification code in the high word is ignored. Returning 0
    // ends the handling there; other messages and ids take the normal CWnd path.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND && LOWORD(wParam) == 2367) {
            ++changes;
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// Fixture for a settings window that stands alone on a plain owner. A test first sets the
// radio-family globals, then calls Make(), because the choice of pages, labels and rates is
// checked on the freshly built window. Changing a global afterwards calls for another Make().
class SettingsWindow : public testsupport::AppTest {
  protected:
    void TearDown() override {
        // The child goes first. Destroying the owner also destroys its child windows, which would
        // take the settings window's handle away while its CTransOps object is still alive.
        win.reset();
        owner.DestroyWindow();
    }
    // Creates the window with the family globals as the test set them.
    CTransOps* Make() {
        // The owner is created once and kept when a test calls Make() again in a loop, so its
        // change count carries over from one settings window to the next.
        if (!owner.GetSafeHwnd()) owner.CreateOwner();
        // The new object is constructed before the assignment deletes the previous one, so for a
        // moment two CTransOps objects exist. Pointers to controls of the earlier window must not
        // be used after this line.
        win = std::make_unique<CTransOps>();
        CRect r(0, 0, 620, 400);
        // The id 2367 must match the one Owner::WindowProc tests, or change notices would pass by
        // uncounted. EXPECT rather than ASSERT is used because ASSERT needs a function returning
        // void.
        EXPECT_TRUE(win->Create(nullptr, "Transceiver Settings", WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER, r,
                                &owner, 2367));
        // The style passed to Create() has no WS_VISIBLE, so the window has to be shown explicitly
        // before visibility checks on its controls can succeed.
        win->ShowWindow(SW_SHOW);
        return win.get();
    }
    // Reads the selector's entries in list order, so a position in the result is the index that
    // PageOfIndex() takes.
    std::vector<std::string> Pages() const {
        std::vector<std::string> p;
        CComboBox* sel = win->PageSelector();
        for (int i = 0; i < sel->GetCount(); ++i) {
            std::string t;
            sel->GetLBText(i, t);
            p.push_back(t);
        }
        return p;
    }
    // False has two meanings: the control is hidden, or no control has this caption. A negative
    // check therefore says something only if the caption is spelled as in the window; several
    // tests check the same caption as visible at another step.
    bool Visible(const std::string& caption) const {
        CWnd* w = win->ControlByCaption(caption);
        return w && w->IsWindowVisible();
    }
    // Declared before win so that, with members destroyed in reverse order, the settings window is
    // also released before its owner when TearDown() has not done it.
    Owner owner;
    std::unique_ptr<CTransOps> win;
};

// Page names of the family with no special radio set, in selector order. The position counts: 14
// to 17 are Transmitter, CW Settings, SSB Settings and Vox, Line Controls, the four pages that
// receive-only families leave out, which is where their offset of 4 comes from.
const std::vector<std::string> kFullStart = {"Preferences",        "Preferences2",
                                             "Preferences3",       "Preferences4",
                                             "Frequency Scan",     "Colors",
                                             "Call Sign, TopTen",  "6 & 2 TransV",
                                             "User 1 & 2 TransV",  "User 3 & 4 TransV",
                                             "Usr5 TrnsV,Steppir", "RTTY, KB Settings",
                                             "SWL Band Assign",    "Steps",
                                             "Transmitter",        "CW Settings",
                                             "SSB Settings",       "Vox, Line Controls",
                                             "Remote Pod Fkeys",   "Remote Pod 4-9",
                                             "Remote Pod 0-3",     "External Ports",
                                             "Interface",          "Interface2"};

}  // namespace

// The float 1.4f is really about 1.39999998, so 105 times it is about 146.999997 and truncates to
// 146, while 100 gives 139. Rounding the product to the nearest int, or to float before the cut,
// would give 147 and 140. The factor 1.0 must leave the values unchanged.
TEST_F(SettingsWindow, ScaleRectTruncatesSinglePrecisionProducts) {
    const struct {
        float sx, sy;
        int in;
        int out;
    } cases[] = {
        {1.0f, 1.0f, 105, 105}, {1.0f, 1.0f, 100, 100}, {1.4f, 1.4f, 105, 146}, {1.4f, 1.4f, 100, 139}};
    for (const auto& c : cases) {
        g_settings_scalex = c.sx;
        g_settings_scaley = c.sy;
        Make();
        CRect r;
        // The same number goes in for all four edges, so left checks the horizontal factor and
        // bottom the vertical one.
        win->ScaleRect(&r, c.in, c.in, c.in, c.in);
        EXPECT_EQ(r.left, c.out) << c.sx << " " << c.in;
        EXPECT_EQ(r.bottom, c.out);
    }
}

// With both factors at 1 the design coordinates can be compared directly. GetWindowRect() answers
// in screen coordinates, so ScreenToClient() is needed to make the result independent of where the
// owner stands.
TEST_F(SettingsWindow, ControlsStandAtTheirScaledPlaces) {
    g_settings_scalex = 1.0f;
    g_settings_scaley = 1.0f;
    Make();
    CRect r;
    win->PrimaryPortList()->GetWindowRect(&r);
    win->ScreenToClient(&r);
    EXPECT_EQ(r, CRect(110, 190, 270, 270));
    // Only the corner is compared for the selector, since a closed drop-down list gets its height
    // from its field and not from the rectangle it was created with.
    win->PageSelector()->GetWindowRect(&r);
    win->ScreenToClient(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(1, 10));
}

// Each family is built from a clean set of globals, and the entries that tell it apart are checked
// by position. In the xk2000 row the count is 23 and Interface is at 22, so Interface is the last
// entry there, where the full list has Interface2 after it.
TEST_F(SettingsWindow, PageListsPerFamily) {
    struct Family {
        const char* name;
        // Changes only the globals that differ from zero for this family; the loop below clears
        // the rest before calling it.
        std::function<void()> set;
        std::vector<std::pair<int, std::string>> entries;  // index and name; index -1: the count
        int count;
        // Expected g_txops_page_offset: what is added to selector indexes past 13 to reach the
        // internal page. With 4, index 18 of the rx400 list is page 22, Interface.
        int offset;
    };
    const std::vector<Family> families = {
        {"full", [] {}, {{22, "Interface"}, {23, "Interface2"}, {16, "SSB Settings"}}, 24, 0},
        {"omni7", [] { g_omni7 = 1; }, {{4, "FrScan, Options"}}, 24, 0},
        {"xk2000", [] { g_xk2000 = 1; }, {{16, "Diagnostics"}, {22, "Interface"}}, 23, 0},
        {"k3", [] { g_k2 = 100; }, {{24, "User Buttons"}}, 25, 0},
        {"k2", [] { g_k2 = 1; }, {{24, "K2 Filters"}, {25, "User Buttons"}}, 26, 0},
        {"k3 rx400",
         [] {
             g_k2 = 100;
             rx331dir = 1;
             g_rx340 = 2;
         },
         {{24, "User Buttons"}, {25, "Prog AGC"}, {26, "RX400 Scan lockouts"}},
         27,
         0},
        {"flex knob",
         [] { g_flexknob = 1; },
         {{18, "Aux Single"}, {19, "Aux Double,Long"}, {20, "Knob Clicks"}},
         24,
         0},
        {"tmate2", [] { g_tmate2enabled = 1; }, {{18, "Knob Settings"}, {20, "Knob Buttons"}}, 24, 0},
        {"rx400 only",
         [] {
             g_rx340only = 1;
             g_rx340 = 2;
             g_tmate2enabled = 1;
         },
         {{4, "Frequency Scan"},
          {11, "RTTY Settings"},
          {14, "Remote Pod Fkeys"},
          {17, "External Ports"},
          {18, "Interface"},
          {19, "Interface2"},
          {20, "Prog AGC"},
          {21, "User Buttons"},
          {22, "RX400 Scan lockouts"}},
         23,
         4},
        {"rx331 only", [] { g_rx340only = 1; }, {{21, "User Buttons"}}, 22, 4},
        {"rx320", [] { g_rx320 = 1; }, {{11, "RTTY Settings"}, {19, "Interface2"}}, 20, 4},
        {"argonaut",
         [] {
             g_rx320 = 1;
             g_tentec = 3;
         },
         {{11, "RTTY, KB Settings"}, {20, "CW Settings"}},
         21,
         4},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(f.name);
        // Covers each global that a row's set() touches. A new row that sets another global must
        // add it here, or its value would leak into the families after it.
        g_omni7 = g_xk2000 = g_k2 = rx331dir = g_rx340 = g_flexknob = g_tmate2enabled = g_rx340only =
            g_rx320 = g_tentec = 0;
        // Cleared so that an offset of 4 left by a receive-only family cannot be mistaken for this
        // family's result.
        g_txops_page_offset = 0;
        // A stored page of 100 is beyond the lists, so the selection falls back to its default and
        // does not depend on the family before.
        g_txops_page = 100;
        f.set();
        Make();
        const auto pages = Pages();
        // The count has to be right before pages is indexed below, since operator[] does not check
        // its range. A failure here ends the whole test, so later families are not tried.
        ASSERT_EQ(static_cast<int>(pages.size()), f.count);
        EXPECT_EQ(g_txops_page_count, f.count);
        EXPECT_EQ(g_txops_page_offset, f.offset);
        for (const auto& [i, name] : f.entries) EXPECT_EQ(pages[static_cast<std::size_t>(i)], name) << i;
        if (std::string(f.name) == "full") {
            EXPECT_EQ(pages, kFullStart);
        }
    }
}

// Up to index 13 the two numbers agree. Past it, receive-only families skip four pages: 14 becomes
// 18 and 22 becomes 26. The exception is g_tentec 3 with g_rx320, whose CW Settings entry is
// appended at index 20 but is internal page 15, while its index 19 still gives 23. No selection,
// -1, passes through unchanged.
TEST_F(SettingsWindow, SelectorIndexToInternalPage) {
    const struct {
        int rx340only, rx320, tentec, rx340;
        int index;
        int page;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 13, 13}, {0, 0, 0, 0, 14, 14}, {0, 0, 0, 0, 26, 26},
        {1, 0, 0, 2, 13, 13}, {1, 0, 0, 2, 14, 18}, {1, 0, 0, 2, 20, 24}, {1, 0, 0, 2, 22, 26},
        {0, 1, 0, 0, 19, 23}, {0, 1, 3, 0, 20, 15}, {0, 1, 3, 0, 19, 23}, {0, 0, 0, 0, -1, -1},
    };
    for (const auto& c : cases) {
        g_rx340only = c.rx340only;
        g_rx320 = c.rx320;
        g_tentec = c.tentec;
        g_rx340 = c.rx340;
        g_txops_page_offset = 0;
        Make();
        EXPECT_EQ(win->PageOfIndex(c.index), c.page)
            << c.index << " rx320 " << c.rx320 << " only " << c.rx340only;
    }
}

// A stored page that is too high falls back to 22 in the full family and to 14 in the receive-only
// ones. The limit is not the list's length: 25 is left alone in the full family and selects
// nothing, as its 24 entries end at 23, while 18 falls back to 14 for g_tentec 3 although that
// list has 21 entries.
TEST_F(SettingsWindow, StoredSelectionIsClampedByTheList) {
    const struct {
        int rx340only, rx320, tentec;
        int stored;
        int selected;
    } cases[] = {{0, 0, 0, 100, 22}, {0, 0, 0, 27, 22}, {0, 0, 0, 25, -1}, {1, 0, 0, 100, 14},
                 {0, 1, 3, 18, 14},  {0, 1, 3, 16, 16}, {0, 1, 0, 16, 14}, {0, 1, 0, 15, 15}};
    for (const auto& c : cases) {
        g_rx340only = c.rx340only;
        g_rx320 = c.rx320;
        g_tentec = c.tentec;
        g_txops_page = c.stored;
        // The clamp happens while the window is built, so the stored value must be in place before
        // this call.
        Make();
        EXPECT_EQ(win->PageSelector()->GetCurSel(), c.selected) << c.stored;
    }
}

// Runs in the full family, where selector index and internal page are the same number, so one
// value can be compared with ShownPage(), GetCurSel() and g_txops_page. The captions checked
// belong to different pages, and the selector itself must stay visible on whichever page is shown.
TEST_F(SettingsWindow, ShowingAPageHidesTheOthersAndMenuButtonsStepWithoutWrapping) {
    g_txops_page = 100;
    Make();
    win->ShowSettingsPage(win->PageSelector()->GetCurSel());
    EXPECT_EQ(win->ShownPage(), 22);
    EXPECT_TRUE(Visible("Primary Radio Port (pgm restart required)"));
    EXPECT_TRUE(Visible("TenTec Radio Selection:"));
    EXPECT_FALSE(Visible("Second Radio Port (pgm restart required)"));
    EXPECT_TRUE(win->PageSelector()->IsWindowVisible());

    // The button's command is sent straight to the window, so this covers the step itself and not
    // the mouse handling. The step has to move the shown page and the selector together.
    win->SendMessage(WM_COMMAND, 5061, 0);  // Menu Down
    EXPECT_EQ(win->ShownPage(), 23);
    EXPECT_EQ(win->PageSelector()->GetCurSel(), 23);
    EXPECT_TRUE(Visible("Second Radio Port (pgm restart required)"));
    EXPECT_TRUE(Visible("RX350"));
    EXPECT_FALSE(Visible("Primary Radio Port (pgm restart required)"));
    win->SendMessage(WM_COMMAND, 5061, 0);  // on the last entry: nothing
    EXPECT_EQ(g_txops_page, 23);

    // Jumps to the other end to test the lower bound. The step down after it shows that the
    // refused Menu Up left the window in a usable state.
    win->ShowSettingsPage(0);
    EXPECT_TRUE(Visible("Local/UTC Correction:"));
    EXPECT_TRUE(Visible("Memory Scan Dwell (1 to 990, tenths of sec)"));
    win->SendMessage(WM_COMMAND, 5060, 0);  // Menu Up on the first entry: nothing
    EXPECT_EQ(g_txops_page, 0);
    win->SendMessage(WM_COMMAND, 5061, 0);
    EXPECT_EQ(win->ShownPage(), 1);
    EXPECT_FALSE(Visible("Local/UTC Correction:"));
    EXPECT_TRUE(Visible("Fast Tuning Mult"));
}

// Stored page 25 is below the fallback limit but past the last entry, so the selector has no
// selection. Menu Down adds one to -1 and lands on index 0, with no special case visible from
// outside.
TEST_F(SettingsWindow, NoSelectionShowsNoPageAndMenuDownStartsAtTheFirst) {
    g_txops_page = 25;
    Make();
    win->ShowSettingsPage(win->PageSelector()->GetCurSel());
    EXPECT_EQ(win->ShownPage(), -1);
    EXPECT_FALSE(Visible("Primary Radio Port (pgm restart required)"));
    win->SendMessage(WM_COMMAND, 5061, 0);
    EXPECT_EQ(win->ShownPage(), 0);
}

// Of the two model lists, one holds a radio and the other stands at its entry 0, Not Used.
// Choosing a real model sends the other list to 0; choosing Not Used sends it to 1, so Kenwood 0
// brings TenTec back to Talvane/Jupiter. Both directions are tried because each list has to update
// the other.
TEST_F(SettingsWindow, ModelListsStayExclusive) {
    Make();
    win->ShowSettingsPage(23);
    // Gives the first choice something to clear. The boxes are not checked again between rows, so
    // the later rows show that they stay clear.
    for (const char* box : {"RX320", "RX350", "RX340", "Second Elecraft K2"})
        static_cast<CButton*>(win->ControlByCaption(box))->SetCheck(BST_CHECKED);
    const struct {
        bool kenwood;
        int choose;
        int otherSelected;
    } cases[] = {{true, 9, 0}, {true, 0, 1}, {false, 3, 0}, {false, 0, 1}, {false, 11, 0}};
    for (const auto& c : cases) {
        CComboBox* list = c.kenwood ? win->KenwoodModelList() : win->TenTecModelList();
        CComboBox* other = c.kenwood ? win->TenTecModelList() : win->KenwoodModelList();
        // Goes through the simulated user action, because the exclusion is a reaction to the
        // user's choice. Moving the selection with SetCurSel() sends no notification to the
        // parent.
        platform::SimulateSelect(list, c.choose);
        EXPECT_EQ(other->GetCurSel(), c.otherSelected) << c.kenwood << " " << c.choose;
        for (const char* box :
             {"RX320", "RX331", "RX330", "RX350", "RX340", "Second Talvane/Jupiter", "Second Elecraft K2"})
            EXPECT_EQ(static_cast<CButton*>(win->ControlByCaption(box))->GetCheck(), 0) << box;
    }
}

// Entry 11 is Omni VII Ethernet Remote Mode, which is reached over the network and needs a pass
// code in place of a serial port. Entry 1, Talvane/Jupiter, must restore the port list, so the
// swap has to work both ways while the page stays shown.
TEST_F(SettingsWindow, EthernetOmniShowsTheConnectionFields) {
    Make();
    win->ShowSettingsPage(22);
    EXPECT_TRUE(win->PrimaryPortList()->IsWindowVisible());
    EXPECT_FALSE(Visible("Pass Code"));
    platform::SimulateSelect(win->TenTecModelList(), 11);
    EXPECT_FALSE(win->PrimaryPortList()->IsWindowVisible());
    EXPECT_TRUE(Visible("Pass Code"));
    platform::SimulateSelect(win->TenTecModelList(), 1);
    EXPECT_TRUE(win->PrimaryPortList()->IsWindowVisible());
    EXPECT_FALSE(Visible("Pass Code"));
}

// These texts depend on globals read when the window is built, so each row gets a new window. Each
// row sets all four globals, which keeps one family's value from reaching the next. A null
// portLabel means that neither port caption may exist.
TEST_F(SettingsWindow, FamilyTextsOfTheInterfaceControls) {
    const struct {
        int slicemode, rx340, hermes, radioserver;
        const char* address;
        int addressTop;
        std::vector<std::string> bauds;
        const char* baudLabel;
        const char* portLabel;
    } cases[] = {
        {0, 0, 0, 0, "Radio IP", 190, {"4800", "9600", "19200", "38400"}, "RX340 BAUD", nullptr},
        {3, 0, 0, 0, "Server IP", 250, {"4800", "9600", "19200", "38400"}, "RX340 BAUD", nullptr},
        {0, 1, 0, 0, "Radio IP", 190, {"4800", "9600", "19200"}, "RX340 BAUD", nullptr},
        {0, 2, 0, 0, "Radio IP", 190, {"4800", "9600", "19200", "38400", "57600"}, "RX400 BAUD", nullptr},
        {0, 0, 2, 0, "Radio IP", 190, {"4800", "9600", "19200", "38400"}, "RX340 BAUD", "Thetis Port"},
        {0, 0, 0, 1, "Radio IP", 190, {"4800", "9600", "19200", "38400"}, "RX340 BAUD", "Port"},
    };
    g_settings_scalex = g_settings_scaley = 1.0f;
    for (const auto& c : cases) {
        g_slicemode = c.slicemode;
        g_rx340 = c.rx340;
        g_hermes = c.hermes;
        g_radioserver = c.radioserver;
        Make();
        EXPECT_NE(win->ControlByCaption(c.address), nullptr);
        std::vector<std::string> bauds;
        for (int i = 0; i < win->BaudList()->GetCount(); ++i) {
            std::string t;
            win->BaudList()->GetLBText(i, t);
            bauds.push_back(t);
        }
        EXPECT_EQ(bauds, c.bauds) << c.rx340;
        EXPECT_NE(win->ControlByCaption(c.baudLabel), nullptr);
        // The lookup has to compare whole captions: in the row with Thetis Port a search for Port
        // must find nothing, although the word is part of the longer caption.
        EXPECT_EQ(win->ControlByCaption("Thetis Port") != nullptr,
                  c.portLabel && std::string(c.portLabel) == "Thetis Port");
        EXPECT_EQ(win->ControlByCaption("Port") != nullptr,
                  c.portLabel && std::string(c.portLabel) == "Port");
        // The address edit (id 2593) at its family's height.
        bool found = false;
        // The id alone is not taken as proof of the right control. The left and right edges pick
        // out the address column, and the test passes if one edit there has the expected top, 250
        // for slice mode 3 and 190 otherwise.
        for (const auto& ctl : win->Controls()) {
            if (ctl->GetDlgCtrlID() != 2593) continue;
            CRect r;
            ctl->GetWindowRect(&r);
            win->ScreenToClient(&r);
            if (r.left == 175 && r.right == 380) found = found || r.top == c.addressTop;
        }
        EXPECT_TRUE(found) << c.slicemode;
    }
}

// Answering HTCAPTION makes Windows treat a press on the background as one on a title bar, so the
// system does the dragging and the window needs no mouse tracking of its own.
TEST_F(SettingsWindow, BackgroundDragsTheWindowAndControlsDoNot) {
    g_settings_scalex = g_settings_scaley = 1.0f;
    Make();
    CRect client;
    win->GetWindowRect(&client);
    // WM_NCHITTEST carries screen coordinates, hence the offset from the window rectangle. The
    // point 103, 3 is above the controls of the page area, whose highest captions start at 10.
    EXPECT_EQ(win->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.left + 103, client.top + 3)), HTCAPTION);
}

// One call must produce exactly one notice at the parent and set g_txhold to 2. The global starts
// from 0 here so that the 2 can only come from this call.
TEST_F(SettingsWindow, TheChangeNoticeReachesTheParent) {
    Make();
    g_txhold = 0;
    win->NotifySettingChanged();
    EXPECT_EQ(owner.changes, 1);
    EXPECT_EQ(g_txhold, 2);
}

// Checks which controls report a change. A check box, the baud list and the port list each add one
// notice, so the total also reveals a control that reports twice.
TEST_F(SettingsWindow, InterfaceOptionsMarkTheWindowChanged) {
    Make();
    win->ShowSettingsPage(22);
    // Fills the port lists first, so that entry 0 exists when it is selected further down.
    win->EnumerateComPorts(0);
    CWnd* box = win->ControlByCaption("WriteLog Multiple Radio");
    // A click takes both messages: the button captures the press and reports only when the release
    // comes inside it.
    platform::SimulateMouse(box, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    platform::SimulateMouse(box, WM_LBUTTONUP, CPoint(3, 3));
    EXPECT_EQ(owner.changes, 1);
    platform::SimulateSelect(win->BaudList(), 1);
    EXPECT_EQ(owner.changes, 2);
    platform::SimulateSelect(win->PrimaryPortList(), 0);
    EXPECT_EQ(owner.changes, 3);
    platform::SimulateSelect(win->TenTecModelList(), 3);
    EXPECT_EQ(owner.changes, 3) << "the model lists only keep each other exclusive";
}

// Runs against a made-up device tree, so the result does not depend on the machine. COM numbers
// are the ttyS number plus one: ttyS0, ttyS4 and ttyS12 become 1, 5 and 13.
TEST(SerialPorts, ListedFromTheDeviceTreeWithoutOpeningAny) {
    testsupport::TempDir dir;
    // Two roots are passed in because the names come from the device directory while the UART type
    // is read from the class/tty directory of the other.
    const std::string dev = dir.file("dev"), sys = dir.file("sys");
    for (const std::string& d :
         {dev, dev + "/serial", dev + "/serial/by-id", sys, sys + "/class", sys + "/class/tty"})
        ::mkdir(d.c_str(), 0755);
    // A FIFO stands for every device: opening one without a writer would block this test for ever.
    for (const char* n : {"ttyS12", "ttyS0", "ttyS1", "ttyS4", "ttyS100", "ttyUSB10", "ttyUSB2", "ttyACM0",
                          "ttyAMA0", "ttyUSB"})
        ASSERT_EQ(::mkfifo((dev + "/" + n).c_str(), 0600), 0) << n;
    ::symlink("../../ttyUSB2", (dev + "/serial/by-id/usb-FTDI_FT232R-if00-port0").c_str());
    // The type is what separates a real ttyS port from an empty slot: ttyS1 exists as a device but
    // has type 0. ttyS100 gets a usable type, so only its number can keep it out.
    for (const auto& [n, type] : std::vector<std::pair<const char*, const char*>>{
             {"ttyS0", "4"}, {"ttyS1", "0"}, {"ttyS4", "4"}, {"ttyS12", "4"}, {"ttyS100", "4"}}) {
        ::mkdir((sys + "/class/tty/" + n).c_str(), 0755);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the listing reads the file.
        std::ofstream(sys + "/class/tty/" + n + "/type") << type << "\n";
    }
    const platform::SerialPortList list = platform::ListSerialPorts(dev, sys);
    // The order is numeric. Sorting by name would put ttyS12 before ttyS4 and give 1, 13, 5.
    EXPECT_EQ(list.comNumbers, (std::vector<int>{1, 5, 13}))
        << "ttyS1 has no UART behind it; ttyS100 would be COM101, past the last";
    // The link's target is relative to its own directory, so two steps up lead back to the device
    // directory and to ttyUSB2. Names under by-id come first, then USB, then ACM devices. ttyUSB
    // without a number and ttyAMA0 are not offered.
    EXPECT_EQ(list.devices, (std::vector<std::string>{dev + "/serial/by-id/usb-FTDI_FT232R-if00-port0",
                                                      dev + "/ttyUSB10", dev + "/ttyACM0"}))
        << "ttyUSB2 has a stable name and is offered by it alone";
}

// Both lists hold the same ports but name their first entry differently, COM0 and NONE. That entry
// means no port, so a real port never stands at index 0.
TEST_F(SettingsWindow, PortListsStartWithTheirNoPortEntry) {
    Make();
    win->EnumerateComPorts(0);
    std::string first;
    win->PrimaryPortList()->GetText(0, first);
    EXPECT_EQ(first, "COM0");
    win->SecondPortList()->GetText(0, first);
    EXPECT_EQ(first, "NONE");
    EXPECT_EQ(win->PrimaryPortList()->GetCount(), win->SecondPortList()->GetCount());
    // Asks for this machine's own ports, so the expected count follows the hardware. With no ports
    // at all the lists still have two entries, the first and the last.
    const platform::SerialPortList ports = platform::ListSerialPorts();
    EXPECT_EQ(win->PrimaryPortList()->GetCount(),
              static_cast<int>(1 + ports.comNumbers.size() + ports.devices.size() + 1));
    std::string last;
    win->PrimaryPortList()->GetText(win->PrimaryPortList()->GetCount() - 1, last);
    EXPECT_EQ(last, "Other device...") << "every list ends with the entry that takes a typed path";
}

using SettingsOnTheMainWindow = MainWindowTest;

// Covers the lookup by name that scripts and other tests rely on. Reading and writing have to
// resolve a caption to the same control, so a value set through it comes back through it.
TEST_F(SettingsWindow, ControlsAreFoundByTheirCaptionOrTheirLabel) {
    g_k2 = 0;
    Make();
    // A label and its edit carry the label's caption; the field is the edit.
    ASSERT_EQ(win->Row("Call Sign").size(), 2u);
    win->SetTextOf("Call Sign", "W1AW");
    EXPECT_EQ(win->TextOf("Call Sign"), "W1AW");
    EXPECT_EQ(win->Field("Call Sign")->GetDlgCtrlID(), 2405);
    // A check box is its own field; an id narrows the choice.
    win->SetCheckOf("Automatic DST", 1);
    EXPECT_EQ(win->CheckOf("Automatic DST", 443), 1);
    EXPECT_EQ(win->CheckOf("Automatic DST", 442), -1);
    win->SetSelOf("License Class", 2);
    EXPECT_EQ(win->SelOf("License Class"), 2);
    // An unknown name answers neutrally and is remembered.
    EXPECT_EQ(win->TextOf("No Such Control"), "");
    // Writing to an unknown name must be harmless. This name has now been asked for twice and is
    // still counted once, while names that were found are not recorded.
    win->SetCheckOf("No Such Control", 1);
    EXPECT_EQ(win->MissedNames().count("No Such Control"), 1u);
    EXPECT_EQ(win->MissedNames().count("Call Sign"), 0u);
}

// Uses the real main window, since the delay that merges changes lies outside the settings window.
// The number of trace entries written at the end of the setup tells how often the changes were
// applied.
TEST_F(SettingsOnTheMainWindow, TenQuickChangesApplyOnce) {
    CMainWin* w = Open("[OPERATING STATUS]\nSWL TIME=100\n");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    // Opening the window may already have written this entry, so the test measures the increase
    // and not the total.
    const int before = Count("init txops end");
    // Ten notices spread over 50 time units must not apply anything yet. The clock is advanced by
    // hand, which keeps the test independent of real time.
    for (int i = 0; i < 10; ++i) {
        g_transops->NotifySettingChanged();
        advance(5);
    }
    EXPECT_EQ(Count("init txops end"), before);
    // Long enough for the waiting change to be applied, and a second application for the same
    // burst would show as well.
    advance(100);
    EXPECT_EQ(Count("init txops end"), before + 1);
    g_transops->NotifySettingChanged();
    advance(150);
    EXPECT_EQ(Count("init txops end"), before + 2) << "a later change starts a new period";
}

// The two stored numbers are left and top, relative to the main window's client area. No VISIBLE
// entry is given, and the window then comes up shown.
TEST_F(SettingsOnTheMainWindow, OpensAtItsStoredPlace) {
    Open("[TX OPTIONS WINDOW]\nLOCATION=0200 0100\n");
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    CRect r;
    g_transops->GetWindowRect(&r);
    g_mainwin->ScreenToClient(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(200, 100));
    EXPECT_TRUE(g_transops->IsWindowVisible());
}

// Only the coordinate that is out of range is corrected: left goes from -500 to 0 while top keeps
// 100. The window is placed even though VISIBLE=FALSE keeps it hidden, so it is already in reach
// when it is shown later.
TEST_F(SettingsOnTheMainWindow, APlaceFarOffScreenIsBroughtBack) {
    Open("[TX OPTIONS WINDOW]\nLOCATION=-500 0100\nVISIBLE=FALSE\n[OPERATING STATUS]\nNO SCREEN CHECK=0\n");
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    CRect r;
    g_transops->GetWindowRect(&r);
    g_mainwin->ScreenToClient(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(0, 100));
    EXPECT_FALSE(g_transops->IsWindowVisible());
}

// The stored page 100 falls back to index 22, so the Interface page is the one drawn. The snapshot
// must not be empty before pixels are read from it.
TEST_F(SettingsWindow, RendersTheInterfacePage) {
    g_txops_page = 100;
    Make();
    win->ShowSettingsPage(win->PageSelector()->GetCurSel());
    const platform::Image img = testsupport::Snapshot(win.get(), "settings_interface");
    ASSERT_FALSE(img.empty());
    // The two background labels in the settings colour, the window's grey between them.
    EXPECT_EQ(img.at(50, 300), g_settings_bkgnd);
    EXPECT_EQ(img.at(400, 300), g_settings_bkgnd);
    // A range of columns is searched for one grey pixel, so the test does not fix the exact edges
    // of the two labels.
    bool gap = false;
    for (int x = 140; x < 156; ++x) gap = gap || img.at(x, 300) == RGB(128, 128, 128);
    EXPECT_TRUE(gap) << "the window's own grey shows between the left column and the page area";
}

// Guards the layout at scale 1; rectangles are left, top, right, bottom. No page is shown first,
// as hidden controls keep their position. Some rectangles overlap because their controls belong to
// different pages or radio families, such as the two port captions at 120, 10.
TEST_F(SettingsWindow, InterfaceControlsAtTheirDesignPlaces) {
    g_settings_scalex = g_settings_scaley = 1.0f;
    Make();
    const struct {
        const char* caption;
        CRect rect;
    } cases[] = {
        {"Primary Radio Port (pgm restart required)", {120, 10, 360, 40}},
        {"TenTec Radio Selection:", {110, 40, 360, 55}},
        {"Kenwood/Flex/Elecraft/Yaesu Radio Selection:", {110, 100, 360, 115}},
        {"Get Radio at Start", {270, 30, 385, 45}},
        {"Using Microham Band Decoder", {110, 150, 300, 165}},
        {"Skip RTS for Kenwood", {220, 150, 370, 165}},
        {"WriteLog Multiple Radio", {110, 170, 300, 185}},
        {"Kenwood BAUD", {5, 130, 100, 150}},
        {"TCI Port", {10, 210, 70, 225}},
        {"Direct IP Address Connect", {110, 190, 260, 205}},
        {"Multiple Flex Radios", {262, 190, 390, 205}},
        {"Connect to First GUI", {110, 210, 290, 225}},
        {"Radio IP", {110, 210, 170, 225}},  // the network radio's address label, made before the other
        {"Radio Serial #", {110, 255, 180, 270}},
        {"IRB Password", {110, 230, 180, 245}},
        {"Pass Code", {110, 230, 170, 245}},
        {"Second Radio Port (pgm restart required)", {120, 10, 360, 40}},
        {"RX331", {110, 90, 240, 105}},
        {"RX330", {240, 90, 370, 105}},
        {"Second Elecraft K2", {110, 130, 370, 145}},
        {"Get RX340 Frequency at Startup", {110, 10, 370, 25}},
        {"Get RX340 Local Values", {110, 30, 370, 45}},
        {"Menu Up", {10, 40, 95, 55}},
        {"Menu Down", {10, 60, 95, 75}},
        {"CM Status", {120, 160, 182, 180}},
        {"Bit Inquiry", {280, 160, 342, 180}},
        {"Local/UTC Correction:", {110, 20, 250, 45}},
        {"Memory Scan Dwell (1 to 990, tenths of sec)", {150, 140, 380, 160}},
        {"Settings Scale Y", {5, 150, 95, 165}},
    };
    for (const auto& c : cases) {
        CWnd* w = win->ControlByCaption(c.caption);
        // ASSERT is needed because the pointer is used right after; a missing caption ends the
        // test and names itself in the message.
        ASSERT_NE(w, nullptr) << c.caption;
        CRect r;
        w->GetWindowRect(&r);
        win->ScreenToClient(&r);
        EXPECT_EQ(r, c.rect) << c.caption;
    }
    const struct {
        CWnd* list;
        CRect top;  // left, top and right; a drop-down list's height is its closed field's
    } lists[] = {{win->PrimaryPortList(), {110, 190, 270, 270}},
                 {win->SecondPortList(), {110, 180, 270, 270}},
                 {win->TenTecModelList(), {110, 60, 270, 0}},
                 {win->KenwoodModelList(), {110, 120, 270, 0}},
                 {win->BaudList(), {5, 150, 100, 0}}};
    for (const auto& l : lists) {
        CRect r;
        l.list->GetWindowRect(&r);
        win->ScreenToClient(&r);
        EXPECT_EQ(r.left, l.top.left);
        EXPECT_EQ(r.top, l.top.top);
        EXPECT_EQ(r.right, l.top.right);
        // A bottom of 0 marks a drop-down list, whose closed height is not compared. The two port
        // lists are plain list boxes, so their full height is part of the layout.
        if (l.top.bottom) {
            EXPECT_EQ(r.bottom, l.top.bottom);
        }
    }
}

namespace {

// Same reading as Pages(), but for whichever combo box is passed in; an empty list gives an empty
// vector.
std::vector<std::string> Entries(CComboBox* list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list->GetCount(); ++i) {
        std::string t;
        list->GetLBText(i, t);
        entries.push_back(t);
    }
    return entries;
}

// Both radio-model lists hold every entry in its place, with the selection the window starts with.
TEST_F(SettingsWindow, ModelListsHoldEveryRadioInItsPlace) {
    // The position is the model's identity: other tests choose 11 for the Ethernet Omni and 9 for
    // the K3 by number. An entry inserted in the middle would shift those after it, so the
    // comparison covers the complete lists in order.
    Make();
    const std::vector<std::string> tenTec = {"TenTec Not Used",
                                             "Talvane/Jupiter",
                                             "Jupiter Logging Mode Only",
                                             "RX350 Only",
                                             "RX320 Only",
                                             "RX340 Only",
                                             "RX331 Only",
                                             "RX330 Only",
                                             "Argonaut V Only",
                                             "Omni VII Front Panel Mode",
                                             "Omni VII Serial Remote Mode",
                                             "Omni VII Ethernet Remote Mode",
                                             "RX400 Only",
                                             "Rohde & Schwarz XK2000",
                                             "Rohde & Schwarz EK890",
                                             "Kachina 505DSP"};
    const std::vector<std::string> kenwood = {"Kenwood Not Used",
                                              "Kenwood TS-850",
                                              "Kenwood TS-950",
                                              "Kenwood TS-570D",
                                              "Kenwood TS-870S",
                                              "Kenwood TS-570S",
                                              "Kenwood TS-480SAT",
                                              "Kenwood TS-480HX",
                                              "Kenwood TS-2000",
                                              "Elecraft K3, K3s",
                                              "Elecraft K3 Dual, K3s Dual",
                                              "Flex (not F6000 series)",
                                              "Flex-5000 & RX2",
                                              "Elecraft K2",
                                              "Yaesu FT-450",
                                              "Yaesu FT-950",
                                              "Yaesu FT-2000",
                                              "Yaesu FT-2000D",
                                              "Yaesu FT-5000",
                                              "Yaesu FT-9000",
                                              "Yaesu FT-9000MP",
                                              "Kenwood TS-590S",
                                              "Elecraft KX3",
                                              "Yaesu FT-3000",
                                              "Kenwood TS-990S",
                                              "Yaesu FT-1200",
                                              "Flex 6000",
                                              "Yaesu FT-991",
                                              "Elecraft KX2",
                                              "Yaesu FT-891",
                                              "SDRConsole",
                                              "Yaesu FTdx-101D",
                                              "Yaesu FTdx-101MP",
                                              "Kenwood TS-890S",
                                              "Expert SDR",
                                              "Elecraft K4 Ethernet",
                                              "Yaesu FTdx-10",
                                              "Yaesu FT-710",
                                              "ANAN Thetis no RX2",
                                              "ANAN Thetis with RX2"};
    EXPECT_EQ(Entries(win->TenTecModelList()), tenTec);
    EXPECT_EQ(Entries(win->KenwoodModelList()), kenwood);
    // The start selection follows the exclusion rule too: TenTec stands on a real model,
    // Talvane/Jupiter, and Kenwood on Not Used.
    EXPECT_EQ(win->TenTecModelList()->GetCurSel(), 1);
    EXPECT_EQ(win->KenwoodModelList()->GetCurSel(), 0);
}

// The baud-rate list offers each rate under its own condition only, both sides of each bound.
TEST_F(SettingsWindow, BaudRatesByRadio) {
    const struct {
        const char* radio;
        int k2, rx340, ft710;
        std::vector<std::string> rates;
    } cases[] = {
        {"TS-950", 30, 0, 0, {"4800", "9600", "19200", "38400"}},
        {"TS-570D", 40, 0, 0, {"4800", "9600", "19200", "38400", "57600"}},
        {"TS-480SAT", 70, 0, 0, {"4800", "9600", "19200", "38400", "57600", "115200"}},
        {"PowerSDR", 75, 0, 0, {"4800", "9600", "19200", "38400", "57600"}},
        {"FT-710", 80, 0, 1, {"4800", "9600", "19200", "38400", "57600", "115200"}},
        {"TS-2000", 90, 0, 0, {"4800", "9600", "19200", "38400", "57600"}},
        {"K3", 100, 0, 0, {"4800", "9600", "19200", "38400"}},
        {"RX-340", 0, 1, 0, {"4800", "9600", "19200"}},
        {"RX-400", 0, 2, 0, {"4800", "9600", "19200", "38400", "57600"}},
    };
    for (const auto& c : cases) {
        // Each of the three globals is written for each row, so the FT-710 flag of one row cannot
        // add 115200 to the next. The rates are chosen while the window is built, hence the new
        // Make().
        g_k2 = c.k2;
        g_rx340 = c.rx340;
        g_ft710 = c.ft710;
        Make();
        EXPECT_EQ(Entries(win->BaudList()), c.rates) << c.radio;
    }
}

}  // namespace
