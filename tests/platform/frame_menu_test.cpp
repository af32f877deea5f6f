// The frame: accelerators, menu bar, docked bar; pop-up menus answered by a script.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/frame.h"
#include "platform/input_sim.h"
#include "platform/menu.h"
#include "platform/render.h"
#include "support/app_fixture.h"
#include "support/ui_script.h"

namespace {

// Drives a frame window with simulated keys, mouse presses and scripted pop-up answers, and checks
// which commands come out. The FrameTest cases share a frame with a menu bar and an accelerator
// table, plus a focused child that logs keys, so a key shows up either as a frame command or as a
// key in the child. The Menus cases make their own owner window and call TrackPopupMenu, with a
// script, where there is one, answering for the user. The logs only grow, so a step that compares
// one clears it first. Commands from a pop-up are posted and appear only after advance(0).
class TestFrame : public CFrameWnd {
  public:
    // The code tells where a command came from: 1 for an accelerator, 0 for a menu choice.
    // BN_CLICKED is 0 too, so a button and a menu item differ only by id.
    std::vector<std::pair<UINT, UINT>> commands;  // id, code
    std::vector<UINT> popupsInitialised;
    // Logged before the base class acts, so a command counts even if the base has no use for it.
    BOOL OnCommand(WPARAM w, LPARAM l) override {
        commands.emplace_back(LOWORD(w), HIWORD(w));
        return CFrameWnd::OnCommand(w, l);
    }
    // Both calls run for whichever pop-up opens. They look items up by command id, so for File the
    // check mark finds no 40009, and for View the enabling finds no 502.
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL) override {
        popupsInitialised.push_back(index);
        popup->CheckMenuItem(40009, checked ? MF_CHECKED : MF_UNCHECKED);
        popup->EnableMenuItem(502, saveEnabled ? MF_ENABLED : MF_GRAYED);
    }
    // MainMenu() defines 40009 unchecked and 502 enabled. These two defaults are the opposite, so
    // a shown item with the changed state proves that OnInitMenuPopup ran.
    bool checked = true;
    bool saveEnabled = false;
};

class KeySink : public CWnd {
  public:
    std::vector<std::pair<UINT, WPARAM>> keys;
    // Keys are logged on arrival and still passed on. One press can leave two entries, the
    // key-down message and then its character.
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_CHAR || msg == WM_SYSCHAR)
            keys.emplace_back(msg, w);
        return CWnd::WindowProc(msg, w, l);
    }
};

// An entry is id, text, flags and children. Entries with children are pop-ups and have id 0, as
// the separator does, so 0 never names a command here.
std::vector<MenuItemDef> MainMenu() {
    return {{0, "&File", 0, {{502, "&Save", 0, {}}, {0, "", MF_SEPARATOR, {}}, {505, "&Quit", 0, {}}}},
            {0, "&View", 0, {{40009, "Always On &Top", 0, {}}, {40010, "&Radio", MF_CHECKED, {}}}}};
}

// FVIRTKEY entries compare the virtual key. The '=' entry lacks it and compares the character,
// which is why the tests press VK_OEM_PLUS with Alt to reach 225.
std::vector<ACCEL> Accels() {
    return {{FVIRTKEY | FALT | FNOINVERT, 'A', 100},
            {FVIRTKEY | FNOINVERT, VK_DOWN, 127},
            {FVIRTKEY | FCONTROL | FNOINVERT, VK_F1, 40022},
            {FVIRTKEY | FSHIFT | FNOINVERT, VK_F4, 40160},
            {FALT | FNOINVERT, '=', 225},
            {FVIRTKEY | FNOINVERT, VK_F12, 641}};
}

class FrameTest : public testsupport::AppTest {
  protected:
    // The menu and the table are registered first because Create and LoadAccelTable look them up
    // by name and number.
    void SetUp() override {
        AppTest::SetUp();
        platform::RegisterMenu("MAINMENU", MainMenu());
        platform::RegisterAccelTable(601, Accels());
        frame = new TestFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Rig", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400),
                                  nullptr, "MAINMENU"));
        ASSERT_TRUE(frame->LoadAccelTable(MAKEINTRESOURCE(601)));
        ASSERT_TRUE(sink.Create(nullptr, "sink", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 1));
        // Gives keys that are no accelerator a place to land; RunKeyCases relies on this focus.
        sink.SetFocus();
    }
    void TearDown() override {
        // An assertion in SetUp may have returned before the window existed, and a test may have
        // destroyed it already.
        if (platform::IsLiveWindow(frame)) frame->DestroyWindow();
    }
    TestFrame* frame = nullptr;
    KeySink sink;
};

struct KeyCase {
    UINT vk;
    // Uses the accelerator flags FALT, FCONTROL and FSHIFT, with 0 for no modifier.
    BYTE mods;
    UINT command;  // 0: not an accelerator, the focus window gets the key
};

// Needs the sink focused. A failed ASSERT leaves only this function, so the remaining keys are
// skipped but the calling test goes on.
void RunKeyCases(TestFrame* frame, KeySink& sink) {
    // The cases with command 0 press keys that are in the table with a modifier added or missing:
    // Shift+Down must not give 127, nor plain F1 give 40022. Modifiers therefore have to match
    // exactly.
    const KeyCase cases[] = {
        {'A', FALT, 100},
        {VK_DOWN, 0, 127},
        {VK_F1, FCONTROL, 40022},
        {VK_F4, FSHIFT, 40160},
        {VK_OEM_PLUS, FALT, 225},
        {VK_F12, 0, 641},
        {VK_DOWN, FSHIFT, 0},
        {'A', 0, 0},
        {VK_F1, 0, 0},
        {VK_F4, 0, 0},
    };
    for (const KeyCase& c : cases) {
        frame->commands.clear();
        sink.keys.clear();
        platform::SimulateKey(nullptr, c.vk, c.mods);
        if (c.command) {
            ASSERT_EQ(frame->commands.size(), 1u) << "key " << c.vk;
            EXPECT_EQ(frame->commands[0], std::make_pair(c.command, 1u)) << "key " << c.vk;
            // Only the accelerator's own key is forbidden here. For Alt+= the value looked for is
            // the character '=', since that entry is matched by character.
            for (auto& k : sink.keys)
                EXPECT_NE(k.second, c.vk == VK_OEM_PLUS ? WPARAM('=') : WPARAM(c.vk))
                    << "the focus window saw " << c.vk;
        } else {
            EXPECT_TRUE(frame->commands.empty()) << "key " << c.vk;
            ASSERT_FALSE(sink.keys.empty()) << "key " << c.vk;
            // Only the first entry is compared, because a character message after it carries
            // another value: for plain A the key is 0x41 but the character 'a' is 0x61.
            EXPECT_EQ(sink.keys[0].second, WPARAM(c.vk));
        }
    }
}

TEST_F(FrameTest, AcceleratorsTurnKeysIntoCommands) { RunKeyCases(frame, sink); }

TEST_F(FrameTest, AcceleratorsWorkThroughTheApplicationAndStopWhileTheFrameIsDisabled) {
    CWinApp app;
    // With a main window set, the same cases now run with an application object present; the
    // results must not change.
    app.m_pMainWnd = frame;
    RunKeyCases(frame, sink);
    frame->EnableWindow(FALSE);  // a modal dialog is up
    frame->commands.clear();
    // The sink is named as the target so that the key does not depend on where the focus is while
    // the frame is disabled.
    platform::SimulateKey(&sink, VK_F12);
    EXPECT_TRUE(frame->commands.empty());
    frame->EnableWindow(TRUE);
    // The frame lives on until TearDown while app ends with this test, so the two are parted
    // first.
    app.m_pMainWnd = nullptr;
}

// A pane of the frame holding a list box; records each list notice with the selection at that moment.
class ListPane : public CWnd {
  public:
    CListBox list;
    std::vector<int> noticed;  // GetCurSel during each LBN_SELCHANGE
    // Answers the notice itself and does not call the base class.
    BOOL OnCommand(WPARAM w, LPARAM) override {
        // The selection is read inside the handler, so a notice sent before the selection moved
        // would record the old row.
        if (HIWORD(w) == LBN_SELCHANGE) noticed.push_back(list.GetCurSel());
        return TRUE;
    }
};

TEST_F(FrameTest, AFocusedListBoxKeepsItsKeysFromTheAccelerators) {
    CWinApp app;
    app.m_pMainWnd = frame;
    ListPane pane;
    ASSERT_TRUE(pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(60, 0, 300, 200), frame, 2));
    // LBS_NOTIFY is what makes the list send LBN_SELCHANGE to its parent.
    ASSERT_TRUE(pane.list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 200, 150), &pane, 3));
    for (const char* s : {"COM0", "COM1", "/dev/ttyUSB0", "Other device...", "NONE"}) pane.list.AddString(s);
    pane.list.SetCurSel(0);
    pane.list.SetFocus();
    platform::ProcessToolkitEvents();
    ASSERT_EQ(CWnd::GetFocus(), &pane.list);

    // Each key goes to the list: the selection moves and the notice finds it moved.
    const struct {
        UINT vk;
        // Expected row after the key, counting on the row the step before left.
        int row;
    } steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_END, 4}, {VK_HOME, 0}, {'O', 3}, {'N', 4}};
    // From row 0, Down, Down, Up gives 1, 2, 1; End gives 4 and Home 0. The letters pick by first
    // character: O finds "Other device..." at row 3, N finds "NONE" at row 4. Down is the real
    // contest, as the frame's table holds it as 127.
    for (const auto& step : steps) {
        frame->commands.clear();
        pane.noticed.clear();
        platform::SimulateKey(nullptr, step.vk);
        EXPECT_EQ(pane.list.GetCurSel(), step.row) << "key " << step.vk;
        // Exactly one notice per key, so a doubled one fails as well.
        EXPECT_EQ(pane.noticed, std::vector<int>{step.row}) << "key " << step.vk;
        EXPECT_TRUE(frame->commands.empty()) << "the frame's accelerator took key " << step.vk;
    }
    // Keys the list has no use for still reach the accelerators.
    frame->commands.clear();
    platform::SimulateKey(nullptr, VK_F12);
    platform::SimulateKey(nullptr, 'A', FALT);
    EXPECT_EQ(frame->commands, (std::vector<std::pair<UINT, UINT>>{{641, 1}, {100, 1}}));
    // Away from the list, Down is the accelerator again.
    sink.SetFocus();
    frame->commands.clear();
    platform::SimulateKey(nullptr, VK_DOWN);
    EXPECT_EQ(frame->commands, (std::vector<std::pair<UINT, UINT>>{{127, 1}}));
    app.m_pMainWnd = nullptr;
}

TEST_F(FrameTest, AcceleratorTableWinsOverMenuMnemonics) {
    // Alt+F and Alt+V are both menu mnemonics ("&File", "&View") and table entries; the table wins, as on
    // Windows. The frame must be the toolkit's active window, or its menu shortcuts never compete.
    frame->SetAccelTable({{FVIRTKEY | FALT | FNOINVERT, 'F', 105},
                          {FVIRTKEY | FALT | FNOINVERT, 'V', 6128},
                          {FALT | FNOINVERT, '=', 225}});
    // Lets the activation settle before the focus is checked.
    platform::ProcessToolkitEvents();
    ASSERT_TRUE(platform::HasSystemFocus(frame));
    const KeyCase cases[] = {{'F', FALT, 105}, {'V', FALT, 6128}, {VK_OEM_PLUS, FALT, 225}};
    for (const KeyCase& c : cases) {
        frame->commands.clear();
        platform::SimulateKey(nullptr, c.vk, c.mods);
        // Gives a menu shortcut the chance to open its menu before the checks; otherwise a late
        // one would go unseen.
        platform::ProcessToolkitEvents();
        ASSERT_EQ(frame->commands.size(), 1u) << "key " << c.vk;
        EXPECT_EQ(frame->commands[0].first, c.command) << "key " << c.vk;
        EXPECT_TRUE(platform::HasSystemFocus(frame)) << "no menu opened for key " << c.vk;
    }
}

TEST_F(FrameTest, MenuBarTakesItsRowAndItemsCarryTheirState) {
    ASSERT_NE(frame->GetMenu(), nullptr);
    CRect wr, cr;
    frame->GetWindowRect(&wr);
    frame->GetClientRect(&cr);
    EXPECT_EQ(cr.Width(), wr.Width());
    EXPECT_GT(wr.Height() - cr.Height(), 10) << "the menu bar sits above the client area";
    CMenu* view = frame->GetMenu()->GetSubMenu(1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetMenuState(40010, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // Called on the menu bar, though 40010 sits in the View pop-up: the search by id goes down
    // into submenus. The result is the state before the change.
    EXPECT_EQ(frame->GetMenu()->CheckMenuItem(40010, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(view->GetMenuState(40010, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(frame->GetMenu()->GetSubMenu(0)->GetMenuItemID(1), 0u) << "separator";
    EXPECT_EQ(frame->GetMenu()->GetMenuItemID(0), 0xFFFFFFFFu) << "pop-up";
}

TEST_F(FrameTest, DialogBarDocksAtTheTopAndPassesCommandsToTheFrame) {
    DialogTemplate bar;
    bar.cx = 200;
    bar.cy = 16;
    bar.items = {{"BUTTON", "Exit", 505, 2, 2, 30, 12, BS_PUSHBUTTON}};
    CRect before;
    frame->GetClientRect(&before);
    CDialogBar dbar;
    ASSERT_TRUE(dbar.Create(frame, bar, CBRS_TOP, 1223));
    CRect after;
    frame->GetClientRect(&after);
    // Compared with the bar's own computed size, since the template's 16 is in dialog units, not
    // pixels.
    EXPECT_EQ(before.Height() - after.Height(), dbar.m_sizeDefault.cy);
    CRect barRect, clientRect;
    dbar.GetWindowRect(&barRect);
    CPoint origin(0, 0);
    frame->ClientToScreen(&origin);
    // A rectangle's bottom lies one past its last row, so it equals the first row of the client
    // area.
    EXPECT_EQ(barRect.bottom, origin.y) << "the bar ends where the client area starts";
    CWnd* exit = dbar.GetDlgItem(505);
    ASSERT_NE(exit, nullptr);
    frame->commands.clear();
    platform::SimulateMouse(exit, WM_LBUTTONDOWN, CPoint(3, 3));
    platform::SimulateMouse(exit, WM_LBUTTONUP, CPoint(3, 3));
    ASSERT_EQ(frame->commands.size(), 1u);
    EXPECT_EQ(frame->commands[0], std::make_pair(505u, BN_CLICKED));
    // The last FALSE asks for no delay, so the layout is already redone when the client area is
    // read next.
    frame->ShowControlBar(&dbar, FALSE, FALSE);
    frame->GetClientRect(&after);
    EXPECT_EQ(after.Height(), before.Height());
}

class Menus : public testsupport::AppTest {};

TEST_F(Menus, PopupShowsCheckedAndEnabledItemsAndTheScriptChooses) {
    TestFrame* frame = new TestFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Rig", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(MainMenu()));
    CMenu* file = menu.GetSubMenu(0);
    CMenu* view = menu.GetSubMenu(1);
    // Answers are used up in order, one per TrackPopupMenu call, and 0 stands for cancelling.
    // item() gives an entry as the menu last showed it.
    testsupport::PopupMenuScript script;

    // With TPM_RETURNCMD the choice comes back and nothing is sent.
    script.choose(40009);
    // Set so that the handler, had it run, would have left a check mark; the unchecked item below
    // proves it did not.
    frame->checked = true;
    UINT got = static_cast<UINT>(view->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, frame));
    EXPECT_EQ(got, 40009u);
    ASSERT_NE(script.item(40009), nullptr);
    EXPECT_FALSE(script.item(40009)->checked) << "TPM_NONOTIFY: no WM_INITMENUPOPUP";

    // Without it the owner gets WM_INITMENUPOPUP first, then the command, posted.
    script.choose(40009);
    frame->commands.clear();
    EXPECT_TRUE(view->TrackPopupMenu(TPM_LEFTALIGN, 10, 10, frame));
    // One entry after two menus: the first, with TPM_NONOTIFY, added none.
    ASSERT_EQ(frame->popupsInitialised.size(), 1u);
    EXPECT_TRUE(script.item(40009)->checked);
    EXPECT_TRUE(script.item(40010)->checked);
    EXPECT_TRUE(frame->commands.empty()) << "posted, not sent";
    advance(0);
    ASSERT_EQ(frame->commands.size(), 1u);
    EXPECT_EQ(frame->commands[0].first, 40009u);

    // A grayed item cannot be chosen; cancel sends nothing.
    frame->saveEnabled = false;
    // Two answers for the next two calls: the grayed Save, then a cancel.
    script.choose(502).choose(0);
    frame->commands.clear();
    EXPECT_EQ(file->TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame), 0);
    EXPECT_FALSE(script.item(502)->enabled);
    // Without TPM_RETURNCMD the result reports that the menu was shown, not what was chosen, so it
    // is true even after a cancel.
    EXPECT_TRUE(file->TrackPopupMenu(0, 0, 0, frame));
    advance(0);
    EXPECT_TRUE(frame->commands.empty());
    // Takes effect only when the pop-up opens next, as OnInitMenuPopup reads it then.
    frame->saveEnabled = true;
    script.choose(502);
    EXPECT_EQ(file->TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame), 502);
    // Two menus with 40009, the grayed 502, the cancel and the enabled 502 make five.
    EXPECT_EQ(script.shown(), 5);
    frame->DestroyWindow();
}

TEST_F(Menus, PopupWithoutScriptUnderTheManualClockIsCancelled) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "o", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 7, "Seven"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_GRAYED, 8, "Eight"));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    EXPECT_EQ(menu.GetMenuState(8, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // With nobody to answer, the call must return 0 at once instead of waiting for a choice.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    std::string s;
    // By position, counted from 0, so 1 is the second item; the state above was asked for by id.
    menu.GetMenuString(1, s, MF_BYPOSITION);
    EXPECT_EQ(s, "Eight");
    EXPECT_TRUE(menu.DeleteMenu(7, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
}

}  // namespace

namespace {

// A button that drops a menu from its own owner draw when pressed, then releases itself.
class MenuButton : public CButton {
  public:
    CMenu menu;
    int shown = 0;
    void DrawItem(LPDRAWITEMSTRUCT d) override {
        // Painted before the menu opens; the test reads this colour back at the end.
        CDC::FromHandle(d->hDC)->FillSolidRect(&d->rcItem, RGB(200, 200, 200));
        // Picks out the redraw caused by the press. The redraw on release has no ODS_SELECTED, so
        // the menu does not open a second time.
        if (d->itemAction == ODA_SELECT && (d->itemState & ODS_FOCUS) && (d->itemState & ODS_SELECTED)) {
            ++shown;
            CRect r;
            GetWindowRect(&r);
            // The pop-up takes screen coordinates, which GetWindowRect gives. The parent is the
            // owner, so the choice is posted to it.
            menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, r.left, r.bottom, GetParent());
            // Sent, not posted, so the button is released before this draw returns. The point (1,
            // 1) lies inside the button, which makes the release count as a click.
            SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        }
    }
};

TEST_F(Menus, ButtonDropsAMenuFromItsOwnerDrawAndTheChoiceReachesTheParent) {
    class Parent : public CWnd {
      public:
        std::vector<std::pair<UINT, UINT>> commands;
        BOOL OnCommand(WPARAM w, LPARAM) override {
            commands.emplace_back(LOWORD(w), HIWORD(w));
            return TRUE;
        }
    } parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    MenuButton button;
    ASSERT_TRUE(button.menu.LoadMenu(
        {{0, "Meter", 0, {{431, "FWD", 0, {}}, {432, "REF", 0, {}}, {433, "SWR", 0, {}}}}}));
    // BS_OWNERDRAW is what routes painting to DrawItem, and so opens the menu.
    ASSERT_TRUE(
        button.Create("Meter", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 70, 30), &parent, 140));
    testsupport::PopupMenuScript script;
    script.choose(433);
    platform::SimulateMouse(&button, WM_LBUTTONDOWN, CPoint(5, 5));
    EXPECT_EQ(button.shown, 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr) << "the button released itself";
    platform::SimulateMouse(&button, WM_LBUTTONUP, CPoint(5, 5));  // the real release finds nothing to do
    advance(0);
    // The click comes first because the release is sent from within DrawItem, while the menu's
    // command waits in the queue until advance(0).
    std::vector<std::pair<UINT, UINT>> want{{140u, BN_CLICKED}, {433u, 0u}};
    EXPECT_EQ(parent.commands, want);
    EXPECT_EQ(platform::GrabWindow(&button).at(3, 3), RGB(200, 200, 200));
}

}  // namespace
