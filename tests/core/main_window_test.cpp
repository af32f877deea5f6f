// The main window: start-up, placement of the frame and the child windows, accelerators, menus, the
// control bar, the about box, the status text and the small operations of the core.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <functional>

#include "core/os_version.h"
#include "core/settings/settings_load.h"
#include "links/outside_links.h"
#include "peers/dbus_session.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/input_sim.h"
#include "platform/process.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

using MainWindow = MainWindowTest;

namespace {
// Drives the main window as a user and the system would and reads back windows, globals and trace
// lines. The placement tests call the two placement functions directly with stored texts. The
// others open a window from a settings text, or start the whole application, then send commands,
// simulated keys or timer messages. Time moves when a test advances the clock, so waits are exact
// to the millisecond. Trace counts are mostly compared before and after a step, because the
// start-up writes lines of its own. Tests that start or open several windows in a row destroy the
// panels before the window or the application.
CRect ChildRect(CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    g_mainwin->ScreenToClient(&r);
    return r;
}
// A main window that only records the commands it gets.
struct CommandRecorder : CMainWin {
    std::vector<UINT> ids;
    // Returning TRUE without calling the base class keeps the commands from having effects, so the
    // recorder works without panels. The low word of the parameter is the command id, and the high
    // word tells where it came from.
    BOOL OnCommand(WPARAM w, LPARAM) override {
        ids.push_back(LOWORD(w));
        return TRUE;
    }
};
// Stored and default sizes are for the inside of a window. The expected outer rectangle adds the
// caption and borders, without a menu.
CRect Enlarged(CRect r) {
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return r;
}
}  // namespace

TEST(Placement, ChildWindowScreenChecks) {
    // The limits come to 1230 and 944. A left edge of 1500 is past the first and becomes 0, while
    // the top of 50 in the same text is kept: the two directions are judged separately.
    g_screenlimitx = 1280 - 50;
    g_screenlimity = 1024 - 80;
    const CRect def(100, 100, 480, 340);
    const CRect big = Enlarged(def);
    const struct {
        const char* location;
        int noscreencheck;
        int check;  // 0 never, 1 when asked, 2 always
        int x, y;   // -9999: the default place
    } cases[] = {
        {"1500 0050", 0, 1, 0, 50},        {"1500 0050", 1, 1, 1500, 50}, {"-0500 0010", 1, 2, 0, 10},
        {"-0900 -0900", 0, 0, -900, -900}, {"-0401 -0231", 0, 1, 0, 0},   {"-0400 -0230", 0, 1, -400, -230},
        {"", 0, 1, -9999, -9999},          {"0300", 0, 1, -9999, -9999},  {"03", 1, 1, -9999, -9999},
        {"0300 004", 0, 1, 300, 4},
    };
    // A text without a second number gives the enlarged default. A short second number is still
    // read: "0300 004" gives a top of 4. On the negative side -400 and -230 are kept, and one
    // pixel further in both goes to 0.
    for (const auto& c : cases) {
        // With the check value 1 this global decides whether 1500 stays or becomes 0. The value 2
        // checks in spite of it.
        g_noscreencheck = c.noscreencheck;
        const CRect r = PlaceChildWindow(def, c.location, c.check);
        const std::string what = std::string("\"") + c.location + "\"";
        // For the default place the whole rectangle is compared, position included, and the
        // separate checks below do not apply.
        if (c.x == -9999) {
            EXPECT_EQ(r, big) << what;
            continue;
        }
        EXPECT_EQ(r.left, c.x) << what;
        EXPECT_EQ(r.top, c.y) << what;
        EXPECT_EQ(r.Width(), big.Width()) << what << ": the size comes from the default";
        EXPECT_EQ(r.Height(), big.Height()) << what;
    }
}

TEST(Placement, FrameScreenChecksAndShortTexts) {
    // Stands for a placement left to the system, which the function returns when a text is
    // incomplete or would leave too little of the frame in view.
    const CRect def = CFrameWnd::rectDefault;
    const struct {
        const char* fixed;
        const char* location;
        int noscreencheck;
        CRect expect;
    } cases[] = {
        {"", "0100 0050 0900 0650", 0, CRect(100, 50, 900, 650)},
        {"", "0100 1200 0900 1650", 0, def},
        {"", "0100 1080 0900 1650", 0, def},  // the top on the desktop's bottom edge: nothing of it shows
        {"", "0100 1079 0900 1650", 0, CRect(100, 1079, 900, 1650)},
        {"", "-050 0050 0100 0650", 0, CRect(-50, 50, 100, 650)},
        {"", "-050 0050 -045 0650", 0, def},
        {"", "1911 0050 2000 0650", 0, def},
        {"", "1910 0050 2000 0650", 0, CRect(1910, 50, 2000, 650)},
        {"", "0000 0050 0005 0650", 0, CRect(0, 50, 5, 650)},  // narrow, but from the left edge: kept
        {"", "0100 1200 0900 1650", 1, CRect(100, 1200, 900, 1650)},
        {"0010 0020 0030 0040", "0100 0050 0900 0650", 0, CRect(10, 20, 30, 40)},
        {"0010 0020", "0100 0050 0900 0650", 0, CRect(100, 50, 900, 650)},
        {"", "0100 0050 0900 065", 0, CRect(100, 50, 900, 65)},
        {"", "0100 0050 0900", 0, def},
        {"", "", 0, def},
    };
    // The fixed text wins when it holds four numbers. With two, the stored location is used
    // instead.
    for (const auto& c : cases) {
        g_noscreencheck = c.noscreencheck;
        // The desktop size is passed in, unlike the child windows' limits. On 1920 pixels a left
        // edge of 1910 leaves 10 columns in view and is kept, while 1911 leaves 9 and gives the
        // default. Downwards one row is enough: a top of 1079 is kept and 1080 is not.
        EXPECT_EQ(MainFramePlacement(c.fixed, c.location, 1920, 1080), c.expect)
            << c.fixed << " / " << c.location;
    }
}

// Hand-edited placements with numbers beyond any screen: no arithmetic may overflow, and what comes back
// is still a rectangle (right not left of left, bottom not above top).
TEST(Placement, HugeNumbersInPlacementTexts) {
    // Set again because this test can run without the one above.
    g_screenlimitx = 1280 - 50;
    g_screenlimity = 1024 - 80;
    const CRect def(100, 100, 480, 340);
    for (const char* location : {"99999999999 0", "0000 99999999999", "2147483647 2147483647"}) {
        // With the check on, a huge position could simply be replaced by 0. Switched off, the
        // number reaches the sums, where a left edge of 2147483647 plus the window's width would
        // pass the largest int.
        g_noscreencheck = 1;
        const CRect r = PlaceChildWindow(def, location, 1);
        EXPECT_GE(r.right, r.left) << location;
        EXPECT_GE(r.bottom, r.top) << location;
    }
    g_noscreencheck = 0;
    // Left far off the screen and right beyond any int: not a placement that can be shown.
    EXPECT_EQ(MainFramePlacement("", "-99990000 99999999999 0", 1920, 1080), CFrameWnd::rectDefault);
    // The same text as the fixed placement must be refused in the same way, with no stored
    // location to fall back on.
    EXPECT_EQ(MainFramePlacement("-99990000 99999999999 0", "", 1920, 1080), CFrameWnd::rectDefault);
    // Never larger than the desktop, with or without the screen check.
    for (int check : {0, 1}) {
        // 9999 by 9999 from the corner is cut to 1920 by 1080, and a frame that ends exactly on
        // the desktop's edges is left as it is.
        g_noscreencheck = check;
        EXPECT_EQ(MainFramePlacement("", "0000 0000 9999 9999", 1920, 1080), CRect(0, 0, 1920, 1080));
        EXPECT_EQ(MainFramePlacement("", "0100 0050 1920 1080", 1920, 1080), CRect(100, 50, 1920, 1080));
    }
    g_noscreencheck = 1;
    // The bottom edge is cut to 1080 on its own, and the right edge of 100 stays.
    EXPECT_EQ(MainFramePlacement("", "0000 0000 0100 99999999999", 1920, 1080), CRect(0, 0, 100, 1080));
}

// Port numbers 1 to 15 give their own instance, with small letters accepted. Zero, 16, a third
// digit, a trailing letter or another kind of name gives 0.
TEST(StartUp, RigObjectInstanceFromThePortName) {
    const struct {
        const char* port;
        int instance;
    } cases[] = {{"COM4", 4},  {"com3", 3},   {"COM12", 12},      {"COM15", 15}, {"COM16", 0},
                 {"COM0", 0},  {"COM", 0},    {"CO", 0},          {"", 0},       {"COMX", 0},
                 {"COM1A", 0}, {"COM123", 0}, {"/dev/ttyUSB0", 0}};
    for (const auto& c : cases) EXPECT_EQ(InstanceFromPortName(c.port), c.instance) << c.port;
}

TEST_F(MainWindow, InitInstanceRegistersTheRigObjectAndWaveNodeMessages) {
    // Logging programs find a numbered rig object on the session bus under its instance's own name.
    peers::PrivateSessionBus bus;
    // Without a working private bus the name checks below would say nothing about the program.
    ASSERT_TRUE(bus.ok());
    const struct {
        const char* ini;
        int instance;
        bool wavenode;
        const char* numberedName;  // null: none looked for
    } cases[] = {
        {"[INTERFACE]\nCOMPORT=COM4\n[OPERATING STATUS]\nWL MULTIPLE=1\n", 4, false, "org.rigdesk.Rig.Instance4"},
        {"[INTERFACE]\nCOMPORT=COM4\n[OPERATING STATUS]\nWL MULTIPLE=7\nWAVENODE=1\n", 7, true,
         "org.rigdesk.Rig.Instance7"},
        {"[INTERFACE]\nCOMPORT=CO\n[OPERATING STATUS]\nWL MULTIPLE=1\n", 0, false, nullptr},
        {"[OPERATING STATUS]\nWL MULTIPLE=0\n", 1, false, nullptr},
        // No port named: this read takes COM1, so the second rig object is numbered 1.
        {"[OPERATING STATUS]\nWL MULTIPLE=1\n", 1, false, "org.rigdesk.Rig.Instance1"},
        {"[INTERFACE]\nCOMPORT=COM4\n[OPERATING STATUS]\nWL MULTIPLE=2\n", 2, false, "org.rigdesk.Rig.Instance2"},
        // The lowest port number and the highest digit each name their own instance.
        {"[INTERFACE]\nCOMPORT=COM1\n[OPERATING STATUS]\nWL MULTIPLE=1\n", 1, false, "org.rigdesk.Rig.Instance1"},
        {"[INTERFACE]\nCOMPORT=COM9\n[OPERATING STATUS]\nWL MULTIPLE=1\n", 9, false, "org.rigdesk.Rig.Instance9"},
    };
    // WL MULTIPLE=1 takes the number from the port, so COM4 gives 4 and the unusable name CO gives
    // 0. Values such as 2 and 7 are the instance themselves, whatever the port. 0 gives instance
    // 1, with no numbered name looked for.
    for (const auto& c : cases) {
        dir.write("talvane.ini", c.ini);
        // The ids outlive a round in these globals. Left from the WAVENODE=1 row, they would make
        // the rows after it look registered.
        WM_WAVENODE_EXPORT = WM_WAVENODE_RECEIVE = 0;
        ASSERT_TRUE(g_app.InitInstance());
        EXPECT_EQ(g_wlinstance, c.instance) << c.ini;
        EXPECT_EQ(WM_WAVENODE_EXPORT != 0, c.wavenode) << c.ini;
        // When the receive id is set, the two messages must have different ids. When it is 0, the
        // comparison is with 1, which an unregistered 0 passes.
        EXPECT_NE(WM_WAVENODE_EXPORT, WM_WAVENODE_RECEIVE == 0 ? 1u : WM_WAVENODE_RECEIVE);
        ASSERT_NE(g_wlinterface, nullptr);
        // The rig object must point at the front panel made by this start, not at one from an
        // earlier round.
        EXPECT_EQ(g_wlinterface->m_panel, g_swlpanel);
        if (c.numberedName) {
            EXPECT_TRUE(peers::BusNameTaken(bus.address(), c.numberedName)) << c.ini;
        }
        // The panels go first, then the application. Both pointers must be null afterwards, so
        // that the next round starts from nothing.
        g_mainwin->DestroyPanels();
        g_app.ExitInstance();
        EXPECT_EQ(g_wlinterface, nullptr);
        EXPECT_EQ(g_mainwin, nullptr);
    }
}

// A save of the exchange files (or of a memory file) killed mid-way leaves its hidden copy beside the file;
// the next start removes it there, and leaves other names and a save of this minute alone.
TEST_F(MainWindow, StartRemovesStaleCopiesOfTheTransferFiles) {
    // The folder has to exist before the test can put files in it.
    ASSERT_EQ(::mkdir(dir.file("xfer").c_str(), 0700), 0);
    dir.write("talvane.ini",
              "[OPERATING STATUS]\nTRANSFER FILE=xfer/ftran.dat\nRX320 TRANSFER FILE=rx2.dat\n"
              "TRANSFER FOLDER=xfer\n");
    // Writing a file gives it the present time, so the old time is set afterwards. 1000000000
    // seconds after the epoch is years back, far more than the minute that protects a save under
    // way.
    auto aged = [&](const std::string& name) {
        dir.write(name, "x");
        const timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
        ::utimes(dir.file(name).c_str(), old);
    };
    // A hidden copy is a dot, the file's name, another dot and six letters or digits, and lies in
    // the folder of its file. So the copies of ftran.dat are looked for in xfer and those of
    // rx2.dat beside the settings file.
    const char* stale[] = {"xfer/.ftran.dat.a1B2c3", "xfer/.ftran.dat.Zz9yY8", ".rx2.dat.q1w2e3",
                           "xfer/.talvane.out.k5k5k5", ".stations.rmy.h7J8k9"};
    for (const char* name : stale) aged(name);
    // Near misses: a suffix of five characters, a file name the program does not use there, and
    // the right name in the wrong folder.
    const char* kept[] = {"xfer/.ftran.dat.a1B2c", "xfer/.notes.dat.a1B2c3", ".ftran.dat.a1B2c3"};
    for (const char* name : kept) aged(name);
    dir.write("xfer/.ftran.dat.n0w0n0", "x");  // a save under way
    // The clean-up is part of this call, so the copies must be in place before it.
    ASSERT_TRUE(g_app.InitInstance());
    for (const char* name : stale) EXPECT_FALSE(dir.exists(name)) << name;
    for (const char* name : kept) EXPECT_TRUE(dir.exists(name)) << name;
    EXPECT_TRUE(dir.exists("xfer/.ftran.dat.n0w0n0"));
    g_mainwin->DestroyPanels();
    g_app.ExitInstance();
}

TEST_F(MainWindow, StartUpPeriodEndsAtTwoSecondsOrOnAKey) {
    // Read before the start, because the two seconds count from there and the start itself uses up
    // some of them.
    const auto started = platform::ClockNowMs();
    ASSERT_TRUE(g_app.InitInstance());
    ASSERT_NE(g_app.m_pSplash, nullptr);
    // If the start took 300 ms on the clock, this advances 1699 and lands on 1999, one millisecond
    // short of the end.
    EXPECT_TRUE(platform::IsWaitCursorShown());
    // The radio's wake-up pauses inside the start-up already moved the clock on.
    advance(static_cast<DWORD>(1999 - (platform::ClockNowMs() - started)));
    // The idle handler is what compares the clock with the period. While the period runs it
    // returns TRUE, which asks for more idle calls.
    EXPECT_TRUE(g_app.OnIdle(0));
    EXPECT_NE(g_app.m_pSplash, nullptr);
    EXPECT_TRUE(platform::IsWaitCursorShown());
    advance(1);
    // Moving the clock does not end the period by itself. This idle call, at exactly 2000 ms,
    // does.
    g_app.OnIdle(0);
    EXPECT_EQ(g_app.m_pSplash, nullptr);
    EXPECT_FALSE(platform::IsWaitCursorShown()) << "the wait cursor ends with the period";
    g_mainwin->DestroyPanels();
    g_app.ExitInstance();

    // A second start opens a new period, this time ended by a key without moving the clock.
    ASSERT_TRUE(g_app.InitInstance());
    MSG key{};
    key.hwnd = g_mainwin;
    key.message = WM_KEYDOWN;
    key.wParam = 'A';
    // Called directly with a message built by hand, so no window has to receive the key first.
    g_app.PreTranslateMessage(&key);
    EXPECT_EQ(g_app.m_pSplash, nullptr) << "a key press ends the period at once";
    EXPECT_FALSE(platform::IsWaitCursorShown());
    g_mainwin->DestroyPanels();
    g_app.ExitInstance();
}

TEST_F(MainWindow, ChildWindowsOpenAtTheirStoredPlaces) {
    CMainWin* w = Open(
        "[SWEEP WINDOW]\nLOCATION=0300 0040 0000 0000\nVISIBLE=TRUE\n"
        "[MEMORY WINDOW]\nLOCATION=0020 0030\n"
        "[SP WINDOW]\nLOCATION=-0500 0010\n"
        "[CRA WINDOW]\nLOCATION=-0900 -0900\n"
        "[OPERATING STATUS]\nNO SCREEN CHECK=1\nWAVE VISIBLE=1\n");
    // Positions are relative to the main window's client area. The stored text has four numbers,
    // but its two zeros at the end do not make the window empty, as the size comes from the
    // default.
    EXPECT_EQ(ChildRect(&g_sweeppanel).TopLeft(), CPoint(300, 40));
    // VISIBLE=TRUE opens the window. The memory section has no such line, and its window stays
    // hidden.
    EXPECT_TRUE(g_sweeppanel.IsWindowVisible());
    EXPECT_EQ(ChildRect(&g_stationwnd).TopLeft(), CPoint(20, 30));
    EXPECT_FALSE(g_stationwnd.IsWindowVisible());
    // -500 becomes 0 although NO SCREEN CHECK=1 is stored, while the file-name panel keeps -900 in
    // both directions.
    EXPECT_EQ(ChildRect(&g_spmemory).TopLeft(), CPoint(0, 10)) << "the scratch pad is always checked";
    EXPECT_EQ(ChildRect(g_crapanel).TopLeft(), CPoint(-900, -900)) << "the file-name panel never is";
    EXPECT_EQ(ChildRect(g_transops).TopLeft(), CPoint(14, 359)) << "the settings window's default place";
    EXPECT_EQ(ChildRect(&g_lookupwnd), Enlarged(CRect(100, 100, 550, 300)))
        << "the call-lookup window's default place, with no stored one";
    EXPECT_TRUE(g_transops->IsWindowVisible());
    EXPECT_TRUE(g_swlpanel->IsWindowVisible());
    // The stored WAVE VISIBLE=1 is overruled, and the global is set to 0 with it, so the exit save
    // does not bring the 1 back.
    EXPECT_FALSE(g_wavepanel.IsWindowVisible());
    EXPECT_EQ(g_wavevisible, 0) << "no WaveNode meter: saved as hidden";
    EXPECT_EQ(g_ampvisible, 0);
    EXPECT_EQ(g_swlpanel->GetParent(), w);
    // The same numbers serve as g_front_child values: 1213 means that the front panel is in front
    // and 2367 the settings window.
    EXPECT_EQ(g_swlpanel->GetDlgCtrlID(), 1213);
    EXPECT_EQ(g_transops->GetDlgCtrlID(), 2367);
    EXPECT_TRUE(g_dialogbar.IsWindowVisible());
    EXPECT_GE(Count("End oncreate"), 1);
    // The start writes the system version to the trace, and the two flags checked below must agree
    // with major 6, minor 2.
    EXPECT_GE(Count("major 6, minor 2"), 1);
    EXPECT_EQ(g_winnt6, 1);
    EXPECT_EQ(g_win62, 1);
}

// A single radio has the one-receiver face, with the scratch-pad store and recall buttons.
TEST_F(MainWindow, ASingleRadioShowsTheScratchPadButtonsOnItsPanel) {
    Open("[OPERATING STATUS]\nKENWOOD=21\n");
    CWnd* store = g_swlpanel->GetDlgItem(124);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetWindowTextString(), "Store SP");
    EXPECT_TRUE(store->IsWindowVisible());
}

// The started program's panel carries its hover hints.
TEST_F(MainWindow, ThePanelOfTheStartedProgramShowsItsTooltips) {
    Open();
    const struct {
        int id;
        const char* text;
    } tips[] = {{100, "AM Mode"}, {2360, "Volume VFO A"}, {1514, "Keyer Speed"}};
    for (const auto& t : tips) {
        CWnd* control = g_swlpanel->GetDlgItem(t.id);
        ASSERT_NE(control, nullptr) << t.id;
        // Declared inside the loop, so a control without a hint leaves an empty text instead of
        // the one before.
        std::string text;
        g_swlpanel->m_ToolTip.GetText(text, control);
        EXPECT_EQ(text, t.text) << t.id;
    }
}

// The stored KENWOOD=11 becomes radio code 75, and for that code the stored VISIBLE=TRUE does not
// open the window. Its size is still set.
TEST_F(MainWindow, SweepWindowStaysHiddenForModelCode75AndGrowsWithBigSweep) {
    Open("[SWEEP WINDOW]\nVISIBLE=TRUE\n[OPERATING STATUS]\nKENWOOD=11\nBIG SWEEP=1\n");
    EXPECT_EQ(g_k2, 75);
    EXPECT_FALSE(g_sweeppanel.IsWindowVisible());
    // BIG SWEEP makes the inside of the window 660 wide, 760 less 100, before the borders are
    // added.
    EXPECT_EQ(ChildRect(&g_sweeppanel).Width(), Enlarged(CRect(100, 100, 760, 340)).Width());
}

TEST_F(MainWindow, AcceleratorsBecomeCommands) {
    // The recorder stands in for a full main window: the key table is under test here, not what
    // the commands do.
    auto* w = new CommandRecorder;
    // The keys below are sent without naming a window, so this one must hold the focus.
    w->SetFocus();
    const struct {
        UINT vk;
        BYTE mods;
        UINT command;
    } cases[] = {// Some Alt rows (every Alt row has its own test with the menu bar present).
                 {'A', FALT, 100},
                 {'X', FALT, 115},
                 {VK_OEM_PLUS, FALT, 225},
                 {VK_OEM_2, FALT, 229},
                 {'P', FALT, 508},
                 {'E', FALT, 509},
                 {'V', FALT, 6128},
                 {VK_RIGHT, FALT, 40019},
                 {VK_SPACE, FALT, 40143},
                 // Every row without Alt, in the order of the table.
                 {VK_NEXT, 0, 117},
                 {VK_PRIOR, 0, 150},
                 {VK_DOWN, 0, 127},
                 {VK_UP, 0, 128},
                 {VK_LEFT, FCONTROL, 222},
                 {VK_RIGHT, FCONTROL, 223},
                 {VK_F6, 0, 615},
                 {VK_F7, 0, 636},
                 {VK_F8, 0, 637},
                 {VK_F9, 0, 638},
                 {VK_F10, 0, 639},
                 {VK_F11, 0, 640},
                 {VK_F12, 0, 641},
                 {VK_F1, 0, 5020},
                 {VK_F2, 0, 5021},
                 {VK_F3, 0, 5022},
                 {VK_F4, 0, 5023},
                 {VK_F5, 0, 5024},
                 {VK_RIGHT, FSHIFT, 5031},
                 {VK_LEFT, FSHIFT, 5032},
                 {VK_HOME, 0, 5071},
                 {VK_PRIOR, FSHIFT, 5083},
                 {VK_NEXT, FSHIFT, 5084},
                 {VK_F1, FCONTROL, 40022},
                 {VK_F2, FCONTROL, 40023},
                 {VK_F3, FCONTROL, 40024},
                 {VK_F4, FCONTROL, 40025},
                 {VK_F5, FCONTROL, 40026},
                 {VK_F6, FCONTROL, 40027},
                 {VK_F7, FCONTROL, 40029},
                 {VK_F8, FCONTROL, 40030},
                 {VK_F9, FCONTROL, 40028},
                 {VK_F1, FSHIFT, 40122},
                 {VK_F2, FSHIFT, 40123},
                 {VK_F3, FSHIFT, 40124},
                 {VK_F4, FSHIFT, 40160},
                 {VK_F5, FSHIFT, 40126},
                 {VK_F6, FSHIFT, 40127},
                 {VK_F7, FSHIFT, 40129},
                 {VK_F8, FSHIFT, 40130},
                 {VK_F9, FSHIFT, 40128}};
    // The command numbers do not follow the keys throughout: Ctrl+F9 is 40028 while Ctrl+F7 is
    // 40029, and Shift+F4 is 40160 between 40124 and 40126. A formula in place of the table would
    // break these.
    for (const auto& c : cases) {
        w->ids.clear();
        platform::SimulateKey(nullptr, c.vk, c.mods);
        // One key must give exactly one command. The assertion also protects the access to the
        // first element on the next line.
        ASSERT_EQ(w->ids.size(), 1u) << "key " << c.vk << " mods " << int(c.mods);
        EXPECT_EQ(w->ids[0], c.command) << "key " << c.vk << " mods " << int(c.mods);
    }
}

TEST_F(MainWindow, MenuTreeAndStates) {
    CMainWin* w = Open();
    CMenu* bar = w->GetMenu();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuItemCount(), 4u);
    std::string text;
    const char* titles[] = {"&File", "&View", "&Radio", "&Help"};
    for (int i = 0; i < 4; ++i) {
        bar->GetMenuString(i, text, MF_BYPOSITION);
        EXPECT_EQ(text, titles[i]);
    }
    CMenu* view = bar->GetSubMenu(1);
    CMenu* file = bar->GetSubMenu(0);
    // The Save item follows this flag, so it is cleared for the first look and set for the second.
    g_memory_modified = 0;
    // Check marks and grayed items are brought up to date when a menu is about to open. The
    // message stands for that moment, and without it the states read below would be old ones.
    w->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 1);
    w->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    EXPECT_EQ(view->GetMenuState(40010, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED) << "the radio window shows";
    EXPECT_EQ(view->GetMenuState(40013, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(view->GetMenuState(40009, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(view->GetMenuState(40015, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED) << "the control bar shows";
    EXPECT_NE(file->GetMenuState(502, MF_BYCOMMAND) & MF_GRAYED, 0u) << "Save only while modified";
    for (UINT id : {40016u, 500u, 501u, 557u, 558u, 2476u, 2477u, 505u})
        EXPECT_EQ(file->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED, 0u) << "File item " << id << " can be chosen";
    g_memory_modified = 1;
    // Shows a window that is hidden after the start, and the next command hides the control bar,
    // so both check marks have to change.
    w->SendMessage(WM_COMMAND, 40009, 0);
    w->SendMessage(WM_COMMAND, 40015, 0);
    // The menus must be announced again before the new states can be read.
    w->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 1);
    w->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    EXPECT_EQ(view->GetMenuState(40009, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(view->GetMenuState(40015, MF_BYCOMMAND) & MF_CHECKED, 0u) << "the control bar is hidden";
    EXPECT_EQ(file->GetMenuState(502, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(MainWindow, ViewTogglesAreThreeWay) {
    CMainWin* w = Open();
    // With no window marked as in front, the visible radio window counts as covered, and the first
    // command has to raise it rather than hide it.
    g_front_child = 0;
    w->SendMessage(WM_COMMAND, 40010, 0);  // shown but not in front: brought forward
    EXPECT_TRUE(g_swlpanel->IsWindowVisible());
    EXPECT_EQ(g_front_child, 1213);
    w->SendMessage(WM_COMMAND, 40010, 0);  // in front: hidden
    EXPECT_FALSE(g_swlpanel->IsWindowVisible());
    w->SendMessage(WM_COMMAND, 40010, 0);
    EXPECT_TRUE(g_swlpanel->IsWindowVisible());
    // Raising the memory window moves the front mark from 1213 to 1400, so the next radio command
    // finds its window visible but behind and must not hide it.
    w->SendMessage(WM_COMMAND, 40013, 0);  // memories come up and to the front
    EXPECT_TRUE(g_stationwnd.IsWindowVisible());
    EXPECT_EQ(g_front_child, 1400);
    w->SendMessage(WM_COMMAND, 40010, 0);  // the radio is shown but not in front: stays
    EXPECT_TRUE(g_swlpanel->IsWindowVisible());
    // Two states only: the second command hides the scratch pad without regard to which window is
    // in front.
    w->SendMessage(WM_COMMAND, 6128, 0);  // the scratch pad has a plain toggle
    EXPECT_TRUE(g_spmemory.IsWindowVisible());
    w->SendMessage(WM_COMMAND, 6128, 0);
    EXPECT_FALSE(g_spmemory.IsWindowVisible());
    w->SendMessage(WM_COMMAND, 6149, 0);  // no WaveNode meter: nothing
    EXPECT_FALSE(g_wavepanel.IsWindowVisible());
    w->SendMessage(WM_COMMAND, 40015, 0);
    EXPECT_FALSE(g_dialogbar.IsWindowVisible());
    w->SendMessage(WM_COMMAND, 40015, 0);
    EXPECT_TRUE(g_dialogbar.IsWindowVisible());
}

TEST_F(MainWindow, ControlBarButtonsAreCommands) {
    CMainWin* w = Open();
    const struct {
        int id;
        const char* text;
    } buttons[] = {{505, "Exit"},  {40010, "Radio"}, {40012, "Sweep"}, {40013, "Memory"}, {513, "Settings"},
                   {3231, "Time"}, {506, "Call"},    {508, "Tx Loop"}, {509, "Speech"}};
    // The controls carry the command ids themselves, so a button and its menu item reach the same
    // handler.
    for (const auto& b : buttons) {
        CWnd* item = g_dialogbar.GetDlgItem(b.id);
        ASSERT_NE(item, nullptr) << b.text;
        EXPECT_EQ(item->GetWindowTextString(), b.text);
    }
    g_mutealways = 1;
    CWnd* exitButton = g_dialogbar.GetDlgItem(505);
    CRect r;
    exitButton->GetClientRect(&r);
    // A click needs both the press and the release on the button. The point is in the button's own
    // client coordinates.
    platform::SimulateMouse(exitButton, WM_LBUTTONDOWN, r.CenterPoint());
    platform::SimulateMouse(exitButton, WM_LBUTTONUP, r.CenterPoint());
    // The close runs in steps on the clock: its trace line is there after 1 ms, and the window is
    // gone after another 1100. From then on the pointer w must not be used.
    advance(1);
    EXPECT_EQ(Count("rcnt1 0, rcnt2 0"), 1) << "Exit runs the close";
    advance(1100);
    EXPECT_EQ(g_mainwin, nullptr);
    (void)w;
}

TEST_F(MainWindow, ModeKeysReachTheFrontPanel) {
    CMainWin* w = Open();
    // Assertions rather than expectations, since the loop below goes through both pointers.
    ASSERT_NE(g_swlpanel, nullptr);
    ASSERT_NE(g_swlpanel->m_ModeALabel, nullptr);
    const struct {
        UINT command;
        const char* label;
    } cases[] = {{101, "USB"}, {100, "AM"}, {102, "LSB"}, {103, "CW"}, {105, "FM"}};
    // Each row after the first asks for a different mode from the one before it, so a label that
    // did not change is noticed.
    for (const auto& c : cases) {
        w->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), c.label) << "command " << c.command;
    }
}

TEST_F(MainWindow, CommandsWithoutAHandlerGoToTheFrame) {
    CMainWin* w = Open();
    // Gaps next to the band buttons and ids no one uses are not the main window's.
    for (UINT id : {40031u, 40121u, 40125u, 40131u, 9999u, 0u})
        EXPECT_FALSE(w->OnCommand(MAKEWPARAM(id, 0), 0)) << "command " << id;
    // Cleared first, so that the 1 below must come from this command.
    g_padentry = 0;
    EXPECT_TRUE(w->OnCommand(MAKEWPARAM(40160, 0), 0));
    EXPECT_EQ(g_padentry, 1) << "Shift+F4 starts the keypad entry";
    EXPECT_TRUE(w->OnCommand(MAKEWPARAM(40124, 0), 0)) << "a band button is the panel's";
}

TEST_F(MainWindow, AboutBoxShowsTheBuildAndVersionTexts) {
    CMainWin* w = Open();
    g_radioversion = "MCU VERSION 1.2";
    std::string build, radio, rx2;
    // The script runs while the box is open and has to end it. Otherwise the SendMessage below
    // would not return.
    testsupport::DialogScript script([&](CDialog& d) {
        d.GetDlgItemText(1240, build);
        d.GetDlgItemText(3225, radio);
        d.GetDlgItemText(3245, rx2);
        d.EndDialog(IDOK);
    });
    w->SendMessage(WM_COMMAND, 511, 0);
    EXPECT_EQ(script.runs(), 1);
    EXPECT_EQ(build, "GUI VS10 32 bit VEXA 4.55    03/01/2024");
    EXPECT_EQ(radio, "MCU VERSION 1.2");
    EXPECT_EQ(rx2, "");
}

TEST_F(MainWindow, RadioTestDialogButtonsSendTheirQueries) {
    CMainWin* w = Open();
    testsupport::DialogScript script([&](CDialog& d) {
        // The clicks are sent as the command messages a button gives its dialog, without moving a
        // mouse.
        for (int id : {3210, 3211, 3213, 3214}) d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        d.EndDialog(IDCANCEL);
    });
    g_radioawake = 1;
    // The start-up sends to the radio as well, so just the difference belongs to the four buttons.
    const int before = Count("SendToRadioActual 1");
    w->SendMessage(WM_COMMAND, kRadioTestCommand, 0);
    EXPECT_EQ(script.runs(), 1);
    EXPECT_EQ(Count("SendToRadioActual 1") - before, 4);
    EXPECT_EQ(Count("smeter 2"), 1);
}

TEST_F(MainWindow, HotKeyList) {
    CMainWin* w = Open();
    testsupport::MessageBoxScript boxes;
    w->SendMessage(WM_COMMAND, 172, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Hot Keys");
    // rfind with position 0 looks at the beginning of the text and nowhere else, so this is a test
    // for the first line.
    EXPECT_EQ(boxes.shown()[0].text.rfind("<Up-Arrow>         Increase Step Size\n", 0), 0u);
    EXPECT_NE(boxes.shown()[0].text.find("<Ctrl F1> to <Ctrl F9> CW Band Buttons\n"), std::string::npos);
    // The whole list, line by line.
    const std::string want =
        "<Up-Arrow>         Increase Step Size\n"
        "<Down-Arrow>       Decrease Step Size\n"
        "<Left-Arrow>       Tune Down\n"
        "<Right-Arrow>      Tune Up\n"
        "<Shft-Left-Arrow>  FAST Tune Down\n"
        "<Shft-Right-Arrow> FAST Tune Up\n"
        "<Ctl-Left-Arrow>   Decrease Speaker Volume\n"
        "<Ctl-Right-Arrow>  Increase Speaker Volume\n"
        "<Alt =>            A=B\n"
        "<Alt />            A/B\n"
        "<Alt-A>            AM Mode\n"
        "<Alt-C>            CW Mode\n"
        "<Alt-D>            Set Power to 100\n"
        "<Alt-E>            Speech Proc\n"
        "<Alt-F>            FM Mode\n"
        "<Alt-J>            Amp Window\n"
        "<Alt-K>            CW Keyboard\n"
        "<Alt-L>            LSB Mode\n"
        "<Alt-M>            Mute Audio\n"
        "<Alt-P>            TxLoop\n"
        "<Alt-Q>            PTT Toggle\n"
        "<Alt-R>            RTTY Mode\n"
        "<Alt-S>            Split\n"
        "<Alt-T>            ATTN\n"
        "<Alt-U>            USB Mode\n"
        "<Alt-V>            SP Memory\n"
        "<Alt-W>            Calibrate\n"
        "<Alt-X>            Quit\n"
        "<Alt-Z>            Wave Node\n"
        "<Alt-Space>        Accessory Input Toggle\n"
        "<SHF-F4>           Begin Entering Frequency\n"
        "F1                 CW Keyboard Memory 1\n"
        "F2                 CW Keyboard Memory 2\n"
        "F3                 CW Keyboard Memory 3\n"
        "F4                 CW Keyboard Memory 4\n"
        "F5                 CW Keyboard Memory 5\n"
        "<Shift F1> to <Shift F9> SSB Band Buttons\n"
        "<Ctrl F1> to <Ctrl F9> CW Band Buttons\n";
    // Compares the blanks that line up the columns and the final line break too, so a new hot key
    // has to be added here as well.
    EXPECT_EQ(boxes.shown()[0].text, want);
}

TEST_F(MainWindow, StatusPopupShowsTwoSecondsAndIsReplaced) {
    CMainWin* w = Open();
    w->ShowStatusPopup("Initializing Radio");
    ASSERT_NE(w->StatusPopupWindow(), nullptr);
    EXPECT_EQ(w->StatusPopupWindow()->GetWindowTextString(), "Initializing Radio");
    // The short text gets a box of 250 by 25 pixels, the size the long-text test starts from.
    EXPECT_EQ(ChildRect(w->StatusPopupWindow()), CRect(50, 50, 300, 75));
    advance(1500);
    // The second text comes at 1500 ms. Were the first timer still running, the box would vanish
    // at 2000. It has to last until 3500, two seconds after the second text.
    w->ShowStatusPopup("Checking Radio Connection");
    EXPECT_EQ(w->StatusPopupWindow()->GetWindowTextString(), "Checking Radio Connection");
    advance(1999);
    ASSERT_NE(w->StatusPopupWindow(), nullptr) << "the second text restarts the two seconds";
    advance(1);
    EXPECT_EQ(w->StatusPopupWindow(), nullptr);
}

// A long status text ("Lost radio port" and a device's stable name) is shown in the font of a short one:
// its box grows to the text instead of the text being squeezed into the box.
TEST_F(MainWindow, ALongStatusTextGetsTheRoomItNeeds) {
    CMainWin* w = Open();
    const std::string text = "Lost radio port /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    w->ShowStatusPopup(text);
    CStatic* popup = w->StatusPopupWindow();
    ASSERT_NE(popup, nullptr);
    // The width of the text in its own font, from a static far wider than any text.
    CStatic wide;
    ASSERT_TRUE(wide.Create(text.c_str(), WS_CHILD | SS_LEFT, CRect(0, 0, 4000, 25), w));
    const int natural = platform::CaptionRoomOf(&wide).width;
    // 250 is the width of the box for a short text. The check makes sure that this text really is
    // too long for it.
    ASSERT_GT(natural, 250);
    const platform::CaptionRoom fit = platform::CaptionRoomOf(popup);
    // A squeezed text would measure narrower than the same text in the wide static, so equal
    // widths mean the same font.
    EXPECT_EQ(fit.width, natural) << "the text keeps its font";
    EXPECT_LE(fit.width, fit.room) << "and shows whole";
    const CRect box = ChildRect(popup);
    // The corner and the height stay as for a short text, and the box grows to the right.
    EXPECT_EQ(box.TopLeft(), CPoint(50, 50));
    EXPECT_EQ(box.Height(), 25);
    CRect client;
    w->GetClientRect(&client);
    EXPECT_LE(box.right, client.right) << "inside the window";
    wide.DestroyWindow();
}

// The count includes the terminator: "?A\r" gives 3, and a lone terminator at the front gives 1. 0
// therefore means that no complete message is there.
TEST(MessageLengths, CountToTerminators) {
    EXPECT_EQ(CountToCR("?A\r"), 3);
    EXPECT_EQ(CountToCR("no end"), 0);
    EXPECT_EQ(CountToCR("\r?B\r"), 1);
    EXPECT_EQ(CountToCR(""), 0);
    EXPECT_EQ(CountToLF("line\nnext\n"), 5);
    EXPECT_EQ(CountToLF("line\r"), 0);
    // The length is passed because binary data can hold zero bytes. The first 0xFD is the fifth
    // byte, which gives 5, and the second one at the end is not reached.
    const unsigned char civ[] = {0xFE, 0xFE, 0xE0, 0x04, 0xFD, 0x00, 0xFD};
    EXPECT_EQ(CountToFD(civ, 7), 5);
    EXPECT_EQ(CountToFD(civ, 5), 5) << "a 0xFD in the last counted byte";
    EXPECT_EQ(CountToFD(civ, 4), 0) << "one just after the counted bytes is not seen";
    EXPECT_EQ(CountToFD(civ, 0), 0);
}

TEST_F(MainWindow, TxLoopAllowTable) {
    CMainWin* w = Open();
    const struct {
        int k2, slicemode, f6ktxloop, rx340only, tentec;
        double freq;
        bool toggles;
    } cases[] = {
        {80, 0, 0, 0, 0, 14.2, true},   {70, 0, 0, 0, 0, 14.2, true},   {90, 0, 0, 0, 0, 14.2, true},
        {0, 0, 0, 0, 0, 14.2, true},    {0, 0, 0, 1, 0, 14.2, false},   {0, 0, 0, 0, 2, 14.2, false},
        {100, 0, 0, 0, 0, 14.2, false}, {75, 2, 1, 0, 0, 145.0, false}, {75, 2, 1, 0, 0, 144.0, false},
        {75, 2, 1, 0, 0, 14.2, true},   {75, 2, 0, 0, 0, 14.2, false}};
    // Code 75 needs the slice mode and its own loop flag, and is refused at 144.0 and 145.0 MHz
    // but not at 14.2. Code 0 is refused with rx340only at 1 or tentec at 2, and code 100 is
    // refused as well.
    for (const auto& c : cases) {
        g_k2 = c.k2;
        g_slicemode = c.slicemode;
        g_f6ktxloop = c.f6ktxloop;
        g_rx340only = c.rx340only;
        g_tentec = c.tentec;
        radio_freq = c.freq;
        // Starting from 0 in each row, a final 1 can only mean that the call switched the loop on.
        g_txloop = 0;
        const int sets = Count("TxLoop set");
        w->TxLoop();
        EXPECT_EQ(g_txloop, c.toggles ? 1 : 0) << "k2 " << c.k2 << " freq " << c.freq;
        EXPECT_EQ(Count("TxLoop set") - sets, c.toggles ? 1 : 0);
    }
    g_memtuneonly = 1;
    // Counts the whole trace, not just the "TxLoop set" lines, so the call has to return before it
    // writes anything.
    const int lines = Lines();
    w->TxLoop();
    EXPECT_EQ(Lines(), lines) << "memory-tune only: nothing at all";
}

TEST_F(MainWindow, TxLoopKeyShowsTheLoopOnThePanel) {
    CMainWin* w = Open();
    w->SetFocus();
    // Lets the change of focus take effect before the key is sent.
    platform::ProcessToolkitEvents();
    CWnd* label = g_swlpanel->Control(246);
    ASSERT_NE(label, nullptr);
    g_txloop = 0;
    platform::SimulateKey(nullptr, 'P', FALT);
    platform::ProcessToolkitEvents();
    // The global and the label are checked together, as the key must change the state and also
    // repaint the panel.
    EXPECT_EQ(g_txloop, 1);
    EXPECT_EQ(label->GetWindowTextString(), "TxL");
    platform::SimulateKey(nullptr, 'P', FALT);
    platform::ProcessToolkitEvents();
    EXPECT_EQ(g_txloop, 0);
    EXPECT_EQ(label->GetWindowTextString(), "   ") << "three blanks";
}

// The settings window's keying-loop check box follows the key that switches the loop.
TEST_F(MainWindow, TxLoopKeyMovesTheSettingsWindowsCheckBox) {
    CMainWin* w = Open();
    ASSERT_TRUE(g_transops);
    auto* check = g_transops->FieldAs<CButton>("Enable Keying Loop", 2380);
    ASSERT_NE(check, nullptr);
    g_txloop = 0;
    // On first and then off, so the check box has to follow in both directions.
    for (int on : {1, 0}) {
        // The key is meant for the main window, so the focus is put back there on each pass.
        w->SetFocus();
        platform::ProcessToolkitEvents();
        platform::SimulateKey(nullptr, 'P', FALT);
        platform::ProcessToolkitEvents();
        ASSERT_EQ(g_txloop, on);
        EXPECT_EQ(check->GetCheck(), on);
    }
}

TEST_F(MainWindow, SpeechProcessorAllowTable) {
    CMainWin* w = Open();
    const struct {
        int k2, yaesu, yaesu20, slicemode;
        std::vector<int> steps;  // g_speech after each press, from 0; empty: refused
    } cases[] = {{40, 0, 0, 0, {1, 0, 1}},  {75, 0, 0, 0, {1, 2, 0}}, {80, 50, 0, 0, {1, 2, 0}},
                 {80, 20, 3, 0, {1, 2, 0}}, {80, 30, 0, 0, {1, 0}},   {20, 0, 0, 0, {}},
                 {0, 0, 0, 0, {1, 0}},      {100, 0, 0, 0, {1, 0}},   {75, 0, 0, 2, {}}};
    // In CW a press must leave g_oldspeech alone. 7 is not a step the processor can have, so a
    // write to it would show.
    g_mode = MODE_CW;
    g_oldspeech = 7;
    // Some radios have three steps, 0, 1, 2 and back to 0, others just on and off. For code 80 the
    // yaesu values decide: 50, or 20 with yaesu20 at 3, gives three steps, and 30 gives two.
    for (const auto& c : cases) {
        g_k2 = c.k2;
        g_yaesu = c.yaesu;
        g_yaesu20 = c.yaesu20;
        g_slicemode = c.slicemode;
        g_speech = 0;
        if (c.steps.empty()) {
            // Two presses on an on-off radio would also end at 0. The unchanged trace count shows
            // that a refused press does not set a state at all.
            const int calls = Count("pending CMainWin::SetSpeechState");
            w->SpeechProc();
            w->SpeechProc();
            EXPECT_EQ(g_speech, 0) << "k2 " << c.k2;
            EXPECT_EQ(Count("pending CMainWin::SetSpeechState"), calls);
            continue;
        }
        for (int expected : c.steps) {
            w->SpeechProc();
            EXPECT_EQ(g_speech, expected) << "k2 " << c.k2 << " yaesu " << c.yaesu;
        }
    }
    EXPECT_EQ(g_oldspeech, 7) << "in CW the SSB memory keeps its step";
    // Code 40 takes a press from 0 to 1, and in USB that step must now be remembered.
    g_k2 = 40;
    g_slicemode = 0;
    g_speech = 0;
    g_mode = MODE_USB;
    w->SpeechProc();
    EXPECT_EQ(g_oldspeech, 1);
}

TEST_F(MainWindow, SetFocusLeavesTheSettingsWindowAlone) {
    CMainWin* w = Open();
    // 2367 is the settings window's id. With it in front, setfocus must return without a trace
    // line, so that typing there is not interrupted.
    g_front_child = 2367;
    const int lines = Lines();
    // setfocus in small letters is the window's own operation, not the SetFocus inherited from
    // CWnd.
    w->setfocus();
    EXPECT_EQ(Lines(), lines);
    g_front_child = 0;
    const int before = Count("setfocus");  // the start-up's own panel pass hands the focus back too
    w->setfocus();
    EXPECT_EQ(Count("setfocus"), before + 1);
}

// ---- what a new operator meets first ----

TEST_F(MainWindow, EveryAltKeyOfTheTableReachesItsCommandWithTheMenuBarPresent) {
    // The recorder has the real menu bar, whose titles claim Alt+F, Alt+V, Alt+R and Alt+H. The
    // table needs the same keys for commands 105, 6128, 106 and 172, and must win.
    auto* w = new CommandRecorder;
    w->SetFocus();
    platform::ProcessToolkitEvents();  // the frame is the active window, so its menu mnemonics compete
    ASSERT_TRUE(platform::HasSystemFocus(w));
    const struct {
        UINT vk;
        UINT command;
    } cases[] = {{'A', 100},  {'U', 101},         {'L', 102},       {'C', 103},       {'F', 105},
                 {'R', 106},  {'M', 114},         {'X', 115},       {'S', 122},       {'T', 126},
                 {'H', 172},  {VK_OEM_PLUS, 225}, {VK_OEM_2, 229},  {'W', 507},       {'P', 508},
                 {'E', 509},  {'D', 2618},        {'Q', 5017},      {'K', 5019},      {'G', 6100},
                 {'B', 6101}, {'I', 6102},        {'Y', 6103},      {'V', 6128},      {'Z', 6149},
                 {'J', 6153}, {VK_RIGHT, 40019},  {VK_LEFT, 40020}, {VK_SPACE, 40143}};
    for (const auto& c : cases) {
        w->ids.clear();
        platform::SimulateKey(nullptr, c.vk, FALT);
        platform::ProcessToolkitEvents();
        ASSERT_EQ(w->ids.size(), 1u) << "Alt+" << c.vk;
        EXPECT_EQ(w->ids[0], c.command) << "Alt+" << c.vk;
        // An opened menu would take the focus, so this is checked after each key and not just once
        // at the end.
        EXPECT_TRUE(platform::HasSystemFocus(w)) << "a menu opened on Alt+" << c.vk;
    }
}

TEST_F(MainWindow, ModalDialogsOpenAboveTheMainWindowWithTheFocusAndEscapeClosesThem) {
    CMainWin* w = Open();
    CWinApp app;  // dialogs without a parent belong to the application's main window
    app.m_pMainWnd = w;
    platform::ProcessToolkitEvents();
    CWnd* preset = g_swlpanel->GetDlgItem(401) /* the first filter preset */;
    ASSERT_NE(preset, nullptr);
    const struct {
        const char* caption;
        std::function<void()> open;
    } cases[] = {
        {"About", [&] { w->SendMessage(WM_COMMAND, 511, 0); }},
        {"Radio Test", [&] { w->SendMessage(WM_COMMAND, kRadioTestCommand, 0); }},
        {"Filter Button Assignments",
         [&] {
             // This dialog has no menu command and opens from a right click on the preset button,
             // which takes a press and a release.
             platform::SimulateMouse(preset, WM_RBUTTONDOWN, CPoint(3, 3));
             platform::SimulateMouse(preset, WM_RBUTTONUP, CPoint(3, 3));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Counted inside the script, so a dialog that did not open leaves 0 and fails below
        // instead of passing unseen.
        int runs = 0;
        bool closed = false;
        testsupport::DialogScript script([&](CDialog& d) {
            ++runs;
            // The dialog's place in the stack and its focus settle once the waiting events have
            // been handled, so they are read after this.
            platform::ProcessToolkitEvents();
            ASSERT_FALSE(platform::TopLevelStack().empty());
            EXPECT_EQ(platform::TopLevelStack().back(), &d) << "above the main window";
            EXPECT_EQ(platform::TransientOwnerOf(&d), w);
            EXPECT_EQ(CWnd::GetActiveWindow(), &d);
            EXPECT_TRUE(platform::HasSystemFocus(&d));
            EXPECT_FALSE(w->IsWindowEnabled()) << "the main window waits for its dialog";
            // Escape has to end the dialog, since the script does not do it itself. The result is
            // read here, while the dialog object still exists.
            platform::SimulateKey(nullptr, VK_ESCAPE);
            closed = d.IsEnded();
        });
        c.open();
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(w->IsWindowEnabled());
        // Closing must hand activation back to the main window and not leave it with no window at
        // all.
        EXPECT_EQ(CWnd::GetActiveWindow(), w);
    }
    // The application object is local to this test, so it lets go of the window before it ends.
    app.m_pMainWnd = nullptr;
}

TEST_F(MainWindow, DefaultFrameHoldsTheWholePanel) {
    // No settings file: the frame is placed by default and shown maximised; restored, it still shows the
    // panel whole. A wide face (Kenwood TS-990, the largest panel offset, 137) as well as the plain one.
    for (const char* ini : {"", "[OPERATING STATUS]\nKENWOOD=24\n"}) {
        SCOPED_TRACE(ini);
        CMainWin* w = Open(ini);
        w->ShowWindow(SW_RESTORE);
        CRect panel, client;
        g_swlpanel->GetWindowRect(&panel);
        // The panel's rectangle comes in screen coordinates. After this it can be compared with
        // the client area, which starts at 0, 0, so the right and bottom edges are enough.
        w->ScreenToClient(&panel);
        w->GetClientRect(&client);
        EXPECT_GE(client.right, panel.right);
        EXPECT_GE(client.bottom, panel.bottom);
        // The next pass opens another frame with a different panel, so this one has to be gone
        // first.
        w->DestroyPanels();
        w->DestroyWindow();
    }
}

// A K3 shared by several operators, or with an antenna genius, shows which antenna range it is on.
TEST_F(MainWindow, AK3WithSharedAntennasShowsItsAntennaRange) {
    // KENWOOD=9 selects the K3, MULTI CLIENT=1 makes it shared, and BRANGE=1 puts it on the range
    // named on the button.
    Open("[OPERATING STATUS]\nKENWOOD=9\nMULTI CLIENT=1\nBRANGE=1\n");
    CWnd* item = g_swlpanel->Control(5114);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetWindowTextString(), "B Ant");
    CWnd* subMain = g_swlpanel->Control(5115);
    ASSERT_NE(subMain, nullptr);
    EXPECT_EQ(subMain->GetWindowTextString(), "S Main") << "the neighbouring button keeps its caption";
}

// The digits and the clocks are written in upright Arial sized from the smaller of the two window scales
// (truncated), the clocks at weight 400.
TEST_F(MainWindow, DigitsAndClocksUseUprightArialScaledFromTheWindow) {
    // The two scales differ so that the choice shows: with 2.0 the VFO A digits would be 72 high,
    // and with the smaller 1.5 they are 54.
    Open("[RADIO WINDOW]\nSCALEX=2.0\nSCALEY=1.5\n");
    const struct {
        const char* what;
        CWnd* wnd;
        int height, weight;
    } cases[] = {
        {"VFO A digit", &g_swlpanel->m_DigitsA[0], 54, 0},  // 1.5 x 36
        {"VFO B digit", &g_swlpanel->m_DigitsB[0], 34, 0},  // 1.5 x 23 = 34.5
        {"local clock", g_swlpanel->Control(205), 25, 400},  // 1.5 x 17 = 25.5
        {"UTC clock", g_swlpanel->Control(204), 25, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.wnd, nullptr);
        CFont* font = c.wnd->GetFont();
        ASSERT_NE(font, nullptr);
        LOGFONT lf{};
        // GetLogFont gives 0 when it fails, and the zeroed structure would then pass several of
        // the checks below.
        ASSERT_NE(font->GetLogFont(&lf), 0);
        EXPECT_EQ(lf.lfHeight, c.height);
        // A width of 0 leaves the character width to the font, so the two scales do not stretch
        // the digits.
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, 0) << "upright";
        EXPECT_EQ(lf.lfUnderline, 0);
        EXPECT_STREQ(lf.lfFaceName, "Arial");
    }
}

TEST_F(MainWindow, TitleNamesTheRadio) {
    const struct {
        const char* ini;
        const char* name;
    } cases[] = {
        {"", "Talvane"},
        {"[OPERATING STATUS]\nKENWOOD=9\n", "K3"},
        {"[OPERATING STATUS]\nK2=1\n", "K2"},
        {"[OPERATING STATUS]\nKENWOOD=9\nRADIONAME=\n", "K3"},
        {"[OPERATING STATUS]\nKENWOOD=9\nRADIONAME=Shack K3\n", "Shack K3"},
        {"[OPERATING STATUS]\nKENWOOD=14\n", "FT-450"},
        {"[OPERATING STATUS]\nKENWOOD=24\n", "TS-990S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        CMainWin* w = Open(c.ini);
        // Stops the window's own ticks, so the title changes just at the two messages sent below.
        w->KillTimer(TIMER_ONE_SECOND);
        // Two ticks with different frequencies are needed. If the radio already stood on 14.074, a
        // single tick could leave the old title.
        radio_freq = 1.0;  // the title changes with the frequency only
        w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
        radio_freq = 14.074;
        w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
        // An empty RADIONAME counts as none and gives the model's name, while "Shack K3" replaces
        // it. With no settings the name is Talvane, so the title reads "14.074 Talvane Talvane
        // Plus V4.55" and ends in three blanks.
        EXPECT_EQ(w->GetWindowTextString(), std::string("14.074 ") + c.name + " Talvane Plus V4.55   ");
        w->DestroyPanels();
        w->DestroyWindow();
    }
}

TEST_F(MainWindow, TheFrameIsCreatedWithTheProgramsTitle) {
    // Before the first second names the frequency and the radio, the frame's caption is the program's.
    CMainWin* w = new CMainWin;
    EXPECT_EQ(w->GetWindowTextString(), "Talvane Plus");
}

TEST_F(MainWindow, HelpSaysWhenTheDocumentIsMissing) {
    // Points the search for the guide at the test's own folder, so a guide beside the real program
    // cannot be found.
    platform::SetExecutableDirForTest(dir.path());  // a program folder without the guide the build makes
    CMainWin* w = Open();
    testsupport::MessageBoxScript boxes;
    w->SendMessage(WM_COMMAND, 510, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Help");
    // The message must name the file, so that the operator knows what to look for.
    EXPECT_NE(boxes.shown()[0].text.find("talvane.pdf"), std::string::npos);
}

// The Mute command (Alt-M) is not available with the XK2000 or the EK890; other radios mute and unmute.
TEST_F(MainWindow, MuteIsNotAvailableOnTheXk2000) {
    CMainWin* w = Open();
    const struct {
        int xk2000;
        int muted;
    } cases[] = {{1, 0}, {2, 0}, {0, 1}};
    // Both nonzero values block the command. The last row, with 0, shows that the command does
    // work here, so the two refusals mean something.
    for (const auto& c : cases) {
        g_xk2000 = c.xk2000;
        g_muted = 0;
        const int before = Count("MuteAudio status 0");
        w->SendMessage(WM_COMMAND, 114, 0);
        EXPECT_EQ(Count("MuteAudio status 0") - before, c.muted) << c.xk2000;
        EXPECT_EQ(g_muted, c.muted) << c.xk2000;
    }
    // The flag is put back so that it does not block muting in a test that runs after this one.
    g_xk2000 = 0;
}

// "SHOW SM" 0 hides the front panel's S-meter label at start; otherwise it shows.
struct SMeterCase {
    const char* showsm;
    bool shown;
};
class SMeterLabel : public MainWindowTest, public ::testing::WithParamInterface<SMeterCase> {};

TEST_P(SMeterLabel, FollowsTheShowSmSetting) {
    // The setting has to be in the file before the window opens, because it is applied during the
    // start.
    Open(std::string("[OPERATING STATUS]\nSHOW SM=") + GetParam().showsm + "\n");
    CWnd* label = g_swlpanel->Control(320);
    ASSERT_NE(label, nullptr);
    // IsWindowVisible gives a BOOL, whose true value need not be 1, so it is turned into a bool
    // before the comparison.
    EXPECT_EQ(label->IsWindowVisible() != FALSE, GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Settings, SMeterLabel,
                         ::testing::Values(SMeterCase{"0", false}, SMeterCase{"1", true}),
                         [](const auto& info) { return std::string(info.param.shown ? "Shown" : "Hidden"); });

namespace {

// Alt+Space works the front panel's meter-select button: on a TS-590S each press switches the transmit
// meter it names between ALC and SWR.
TEST_F(MainWindow, AltSpaceWorksTheMeterSelectButton) {
    CMainWin* w = Open("[OPERATING STATUS]\nKENWOOD=21\n");
    ASSERT_NE(g_swlpanel, nullptr);
    CWnd* meter = g_swlpanel->m_MeterSelectButton;
    ASSERT_NE(meter, nullptr);
    w->SetFocus();
    platform::ProcessToolkitEvents();
    // The button starts out on ALC, so the first press names SWR. The third press shows that the
    // choice goes round between the two.
    for (const char* caption : {"SWRMtr", "ALCMtr", "SWRMtr"}) {
        platform::SimulateKey(nullptr, VK_SPACE, FALT);
        // The caption changes while the key is handled, so the waiting events must be worked off
        // before it is read.
        platform::ProcessToolkitEvents();
        EXPECT_EQ(meter->GetWindowTextString(), caption);
    }
}

}  // namespace
