// Standard controls: notifications to the parent, their own state, colours asked of the parent.
#include "platform/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dispatch.h"
#include "platform/event_pump.h"
#include "platform/frame.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "support/app_fixture.h"
#include "support/ui_script.h"

namespace {

// Creates standard controls as children of one Host window, drives them with simulated keys,
// mouse, wheel and selections, and checks both the state a control keeps and what it reports to
// its parent. Host appends each WM_COMMAND to a list of Notes in arrival order, and codesFor
// filters that list by control id, so a test can check one control's notifications apart from the
// rest. The lists grow until a test clears them, so a check on later events must clear first or
// look only at the end. The last test puts the controls in a frame window and checks the rendered
// picture.
struct Note {
    UINT id;
    UINT code;
};

// The parent: records WM_COMMAND and scroll messages, colours its statics.
class Host : public CWnd {
  public:
    std::vector<Note> notes;
    std::vector<std::pair<UINT, UINT>> scrolls;  // code, pos
    // Navy, the colour the static paint test expects in the label's background. As a member it
    // stays valid for as long as the Host that hands it out.
    CBrush labelBrush{RGB(0, 0, 128)};
    std::vector<UINT> colourKinds;
    BOOL OnCommand(WPARAM w, LPARAM) override {
        // WM_COMMAND packs the control id into the low word and the notification code into the
        // high word: EN_CHANGE (0x0300) from control 20 arrives as 0x03000014 and is stored as
        // {20, 0x0300}.
        notes.push_back({LOWORD(w), HIWORD(w)});
        return TRUE;
    }
    // Records the request without moving the bar, which lets the scroll bar test show that the
    // position is left to the parent. The bar itself isn't recorded, so two bars on one host
    // couldn't be told apart.
    void OnVScroll(UINT code, UINT pos, CScrollBar*) override { scrolls.emplace_back(code, pos); }
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override {
        // Recorded before the choice below, so requests passed on to the base class are counted
        // too.
        colourKinds.push_back(kind);
        // Only the static with id 50 gets special colours; any other control falls through to the
        // default, which the paint test uses for comparison with id 51.
        if (kind == CTLCOLOR_STATIC && wnd->GetDlgCtrlID() == 50) {
            dc->SetTextColor(RGB(255, 255, 0));
            // Without this, drawing the text would fill the character cells with the device
            // context's background colour instead of letting the brush show.
            dc->SetBkMode(TRANSPARENT);
            return labelBrush;
        }
        return CWnd::OnCtlColor(dc, wnd, kind);
    }
    // Returns the codes in arrival order, or an empty vector when the control sent nothing;
    // callers that use back() or [0] need at least one.
    std::vector<UINT> codesFor(UINT id) const {
        std::vector<UINT> c;
        for (auto& n : notes)
            if (n.id == id) c.push_back(n.code);
        return c;
    }
};

class Controls : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    // A fixture member outlives the locals of a test body, so controls declared in a test are
    // destroyed before their parent object.
    Host host;
};

// A digit cell in the manner of the program's numeric edit: digits are taken over by the owner.
class DigitEdit : public CEdit {
  public:
    std::string taken;
    void OnChar(UINT ch, UINT rep, UINT flags) override {
        // A digit is stored and never reaches CEdit, so the edit's own text doesn't change. Typing
        // "1x2" leaves "12" in taken and "x" in the window.
        if (ch >= '0' && ch <= '9') {
            taken += static_cast<char>(ch);
            return;
        }
        CEdit::OnChar(ch, rep, flags);
    }
};

TEST_F(Controls, EditTakesTypingNotifiesChangesAndKeepsItsLimit) {
    CEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_UPPERCASE, CRect(10, 10, 110, 30), &host, 20));
    // Taking the focus sends EN_SETFOCUS, which is why that code precedes the three EN_CHANGE
    // codes, one for each typed character, in the list expected below.
    edit.SetFocus();
    platform::SimulateTyping(&edit, "ab1");
    EXPECT_EQ(edit.GetWindowTextString(), "AB1");
    EXPECT_EQ(host.codesFor(20), (std::vector<UINT>{EN_SETFOCUS, EN_CHANGE, EN_CHANGE, EN_CHANGE}));
    platform::SimulateKey(&edit, VK_BACK);
    EXPECT_EQ(edit.GetWindowTextString(), "AB");
    // The text is "AB", so a limit of 3 leaves room for one more character: "c" is accepted as
    // "C", and "d" is refused with EN_MAXTEXT as the last code.
    edit.SetLimitText(3);
    platform::SimulateTyping(&edit, "cd");
    EXPECT_EQ(edit.GetWindowTextString(), "ABC");
    EXPECT_EQ(host.codesFor(20).back(), EN_MAXTEXT);
    // Six characters despite the limit of 3: the limit holds for typing, not for text set by the
    // program. The replacement below relies on the whole string being there.
    edit.SetWindowText("14.250");
    EXPECT_EQ(host.codesFor(20).back(), EN_CHANGE) << "setting the text notifies too";
    edit.SetSel(0, 2);
    // Starting at -1 makes the checks fail if GetSel leaves either value untouched.
    int s = -1, e = -1;
    edit.GetSel(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 2);
    // The selection 0 to 2 excludes its end, so it covers "14"; replacing that with "7" turns
    // "14.250" into "7.250".
    edit.ReplaceSel("7");
    EXPECT_EQ(edit.GetWindowTextString(), "7.250");
    // Home moves the caret in front of the "7", so the Delete that follows removes that character;
    // without it the caret would stay where ReplaceSel left it.
    platform::SimulateKey(&edit, VK_HOME);
    platform::SimulateKey(&edit, VK_DELETE);
    EXPECT_EQ(edit.GetWindowTextString(), ".250") << "navigation keys reach the edit through WM_KEYDOWN";

    DigitEdit cell;
    ASSERT_TRUE(cell.Create(WS_CHILD | WS_VISIBLE | ES_CENTER, CRect(10, 40, 40, 60), &host, 21));
    platform::SimulateTyping(&cell, "1x2");
    EXPECT_EQ(cell.taken, "12");
    EXPECT_EQ(cell.GetWindowTextString(), "x");
}

TEST_F(Controls, APaintWatcherHearsEachRepaintOfAnEditUntilRemoved) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &host, 22));
    int first = 0, second = 0;
    std::string shown;
    platform::WatchPaints(&edit, [&] {
        ++first;
        // Reads the text from inside the callback, to prove that the new text is already in place
        // when the repaint is reported.
        shown = edit.GetWindowTextString();
    });
    auto pumpWhile = [](const std::function<bool()>& waiting) {
        // Bounded at 200 rounds, so a repaint that never comes fails the next check instead of
        // hanging the test, while one that does come ends the wait at once.
        for (int i = 0; i < 200 && waiting(); ++i) platform::PumpEvents(5);
    };
    edit.SetWindowText("14.250");
    pumpWhile([&] { return first == 0; });
    ASSERT_GT(first, 0) << "a changed edit is repainted";
    EXPECT_EQ(shown, "14.250") << "the repaint shows the new text";

    platform::WatchPaints(&edit, [&] { ++second; });
    // Taken as a baseline because one text change may cause more than one repaint; the check is
    // that the count stops growing, not that it has a certain value.
    const int firstBefore = first;
    edit.SetWindowText("7.000");
    pumpWhile([&] { return second == 0; });
    EXPECT_GT(second, 0) << "the later watcher hears the repaint";
    EXPECT_EQ(first, firstBefore) << "it replaced the first";

    platform::WatchPaints(&edit, nullptr);
    const int secondBefore = second;
    edit.SetWindowText("3.500");
    // The absence of a call gives no event to wait for, so this pumps a fixed 20 rounds to give a
    // stray repaint notice time to show up.
    for (int i = 0; i < 20; ++i) platform::PumpEvents(5);
    EXPECT_EQ(second, secondBefore) << "a removed watcher hears nothing";
}

TEST_F(Controls, ComboBoxListsFindsAndNotifiesOnlyUserChoices) {
    CComboBox combo;
    // The height of 190 given here covers the dropped list as well, as usual for a drop-down combo
    // box; the window rectangle checked below is that of the closed box.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 10, 150, 200),
                             &host, 30));
    CRect r;
    combo.GetWindowRect(&r);
    EXPECT_LT(r.Height(), 40) << "the closed box is one line high";
    // Added out of order on purpose: CBS_SORT must yield AM, cw, LSB, USB. A sort that minded case
    // would put "cw" last, at index 3 instead of 1.
    for (const char* s : {"USB", "cw", "AM", "LSB"}) combo.AddString(s);
    ASSERT_EQ(combo.GetCount(), 4);
    std::string t;
    combo.GetLBText(0, t);
    EXPECT_EQ(t, "AM");
    combo.GetLBText(1, t);
    EXPECT_EQ(t, "cw") << "sorted without regard to case";
    // A start of -1 searches from the first row. The exact search needs the whole string in any
    // case, so "C" finds nothing, while FindString accepts a prefix and finds "LSB" by "L".
    EXPECT_EQ(combo.FindStringExact(-1, "CW"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, "C"), CB_ERR);
    EXPECT_EQ(combo.FindString(-1, "L"), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(3), 3);
    EXPECT_EQ(combo.GetWindowTextString(), "USB");
    EXPECT_TRUE(host.codesFor(30).empty()) << "no notification for the program's own change";
    // Stands for the user's choice, so unlike SetCurSel above it must notify the parent.
    platform::SimulateSelect(&combo, 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    ASSERT_FALSE(host.codesFor(30).empty());
    EXPECT_EQ(host.codesFor(30)[0], CBN_SELCHANGE);
    // InsertString puts the row at the given index even in a sorted box, so "FM" lands before "AM"
    // and the count becomes 5.
    EXPECT_EQ(combo.InsertString(0, "FM"), 0);
    EXPECT_EQ(combo.DeleteString(9), CB_ERR);
    // DeleteString returns how many rows remain: 4 of 5 here, and CB_ERR for index 9 above, which
    // is out of range.
    EXPECT_EQ(combo.DeleteString(0), 4);
    combo.SetItemData(1, 77);
    EXPECT_EQ(combo.GetItemData(1), 77u);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    // Even index 0 is out of range once the box is empty.
    EXPECT_EQ(combo.SetCurSel(0), CB_ERR);
}

TEST_F(Controls, ListBoxNotifiesWhenAskedTo) {
    CListBox quiet, notify;
    ASSERT_TRUE(quiet.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), &host, 40));
    ASSERT_TRUE(notify.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(100, 0, 200, 80), &host, 41));
    for (CListBox* l : {&quiet, &notify})
        for (const char* s : {"Station A", "Station B", "Station C"}) l->AddString(s);
    // Both lists change their selection, but only the one created with LBS_NOTIFY may tell the
    // parent.
    platform::SimulateSelect(&quiet, 1);
    platform::SimulateSelect(&notify, 2);
    EXPECT_EQ(quiet.GetCurSel(), 1);
    EXPECT_TRUE(host.codesFor(40).empty());
    EXPECT_EQ(host.codesFor(41), std::vector<UINT>{LBN_SELCHANGE});
    notify.SetCurSel(0);
    // Still the single code from the simulated choice, since SetCurSel by the program sends none.
    EXPECT_EQ(host.codesFor(41).size(), 1u);
    std::string t;
    notify.GetText(2, t);
    EXPECT_EQ(t, "Station C");
    EXPECT_EQ(notify.GetText(3, t), LB_ERR);
    // The search starts after the given row, so it tries rows 1 and 2 before coming back to row 0;
    // it also ignores case.
    EXPECT_EQ(notify.FindStringExact(0, "station a"), 0) << "wraps around";
    // An index of -1 clears the selection, and GetCurSel then reports LB_ERR.
    notify.SetCurSel(-1);
    EXPECT_EQ(notify.GetCurSel(), LB_ERR);
}

// Records each list notice with the selection the list reports while the notice is handled.
class SelectionWatcher : public CWnd {
  public:
    CListBox list;
    std::vector<std::pair<UINT, int>> notices;  // code, GetCurSel during the notice
    BOOL OnCommand(WPARAM w, LPARAM) override {
        // Asks the list during the notice itself. Reading the selection afterwards wouldn't reveal
        // a notice sent before the selection had changed.
        notices.emplace_back(HIWORD(w), list.GetCurSel());
        return TRUE;
    }
    // Presses and releases at the middle height of a row. The caller must clear notices first,
    // because the check between press and release expects none. The ASSERT leaves only this
    // method, not the calling test.
    void Click(int row, int dx = 0) {
        CRect r;
        ASSERT_EQ(list.GetItemRect(row, &r), 0) << row;
        platform::SimulateMouse(&list, WM_LBUTTONDOWN, CPoint(r.left + 5 + dx, r.CenterPoint().y),
                                MK_LBUTTON);
        EXPECT_TRUE(notices.empty()) << "no notice before the button is let go";
        platform::SimulateMouse(&list, WM_LBUTTONUP, CPoint(r.left + 5 + dx, r.CenterPoint().y));
    }
};

TEST_F(Controls, AClickedListRowIsSelectedBeforeTheNoticeComes) {
    SelectionWatcher w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 60));
    ASSERT_TRUE(w.list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                              CRect(10, 10, 160, 150), &w, 61));
    for (const char* s : {"COM0", "COM1", "/dev/ttyUSB0", "Other device..."}) w.list.AddString(s);
    // Every row, in an order that moves both ways, and the row already selected clicked again: Windows
    // notifies each click, with the row selected.
    for (int row : {3, 0, 2, 1, 1, 3}) {
        w.notices.clear();
        w.Click(row);
        ASSERT_EQ(w.notices.size(), 1u) << row;
        EXPECT_EQ(w.notices[0], std::make_pair(UINT(LBN_SELCHANGE), row)) << row;
        EXPECT_EQ(w.list.GetCurSel(), row);
    }
    // A drag from one row to another selects where the button is let go, with one notice.
    w.notices.clear();
    CRect from, to;
    w.list.GetItemRect(0, &from);
    w.list.GetItemRect(2, &to);
    // Press on row 0, move with the button held, release on row 2. The single notice must carry
    // row 2, with none for the row where the press began.
    platform::SimulateMouse(&w.list, WM_LBUTTONDOWN, from.CenterPoint(), MK_LBUTTON);
    platform::SimulateMouse(&w.list, WM_MOUSEMOVE, to.CenterPoint(), MK_LBUTTON);
    platform::SimulateMouse(&w.list, WM_LBUTTONUP, to.CenterPoint());
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].second, 2);
    // Below the last row a click changes nothing.
    w.notices.clear();
    CRect last;
    w.list.GetItemRect(3, &last);
    // 30 pixels below the last row, in the list's empty area. The selection must stay at row 2,
    // where the drag left it.
    platform::SimulateMouse(&w.list, WM_LBUTTONDOWN, CPoint(20, last.bottom + 30), MK_LBUTTON);
    platform::SimulateMouse(&w.list, WM_LBUTTONUP, CPoint(20, last.bottom + 30));
    EXPECT_TRUE(w.notices.empty());
    EXPECT_EQ(w.list.GetCurSel(), 2);
}

// A window that keeps the wheel turns it is sent.
class WheelSink : public CWnd {
  public:
    std::vector<short> turns;
    BOOL OnMouseWheel(UINT, short delta, CPoint) override {
        turns.push_back(delta);
        return TRUE;
    }
};

TEST_F(Controls, TheWheelTurnsAListOnlyWhileItHasTheFocusAndOtherwiseGoesToTheFocusWindow) {
    WheelSink sink;
    ASSERT_TRUE(sink.Create(nullptr, "sink", WS_CHILD | WS_VISIBLE, CRect(300, 0, 390, 90), &host, 70));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 150, 200),
                             &host, 71));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                            CRect(10, 60, 150, 120), &host, 72));
    // Forty rows are far more than the list's 60-pixel height can show, so there is room to scroll
    // and a wrongly handled turn would be visible.
    for (int i = 0; i < 40; ++i) {
        const std::string row = "Radio " + std::to_string(i);
        combo.AddString(row.c_str());
        list.AddString(row.c_str());
    }
    combo.SetCurSel(5);
    list.SetCurSel(5);
    // Neither the top row 3 nor the selected row 5 is at an end, so a wrong move in either
    // direction would change them.
    list.SetTopIndex(3);
    sink.SetFocus();
    CRect r;
    combo.GetClientRect(&r);
    const CPoint overCombo = r.CenterPoint();
    list.GetClientRect(&r);
    const CPoint overList = r.CenterPoint();

    // Neither box has been clicked: a notch either way over each changes nothing of it, tells its parent
    // nothing, and reaches the window with the focus.
    for (int delta : {-WHEEL_DELTA, -WHEEL_DELTA, WHEEL_DELTA}) {
        platform::SimulateWheel(&combo, overCombo, delta);
        platform::SimulateWheel(&list, overList, delta);
    }
    EXPECT_EQ(combo.GetCurSel(), 5);
    EXPECT_EQ(combo.GetWindowTextString(), "Radio 5");
    EXPECT_EQ(list.GetCurSel(), 5);
    EXPECT_EQ(list.GetTopIndex(), 3) << "an unfocused list does not scroll either";
    EXPECT_TRUE(host.codesFor(71).empty());
    EXPECT_TRUE(host.codesFor(72).empty());
    const short down = -WHEEL_DELTA, up = WHEEL_DELTA;
    // Each delta goes to the combo box and then to the list, so the sink receives every one twice:
    // four down, then two up.
    EXPECT_EQ(sink.turns, (std::vector<short>{down, down, down, down, up, up}));

    // Once the drop-down list has the keyboard it takes the turns itself, as a choice.
    combo.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &combo);
    // Taking the focus may itself notify the parent; clearing here makes sure that the codes
    // checked below come from the wheel.
    host.notes.clear();
    sink.turns.clear();
    platform::SimulateWheel(&combo, overCombo, -WHEEL_DELTA);
    // A negative delta moves on to the next row, from 5 to 6.
    EXPECT_EQ(combo.GetCurSel(), 6);
    EXPECT_FALSE(host.codesFor(71).empty());
    EXPECT_TRUE(sink.turns.empty());
}

TEST_F(Controls, ListRowsCanShowOtherWordsCutAtTheirStartOrTheirEnd) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 200, 100), &host, 62));
    const std::string longName = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    const std::string longWords = "COM1 stands for the first built-in serial port of this computer";
    for (const std::string& s : {std::string("COM1"), longName, std::string("COM2")})
        list.AddString(s.c_str());
    // Checked before any shown text is set: the row falls back to its own text, and the long name
    // comes back uncut.
    EXPECT_EQ(platform::ListRowShown(&list, 1), longName) << "a row without words of its own";
    list.SetItemShownText(0, "COM1 (/dev/ttyS0)");
    list.SetItemShownText(1, longName.c_str(), DT_PATH_ELLIPSIS);
    list.SetItemShownText(2, longWords.c_str());
    EXPECT_EQ(platform::ListRowShown(&list, 0), "COM1 (/dev/ttyS0)") << "words that fit show whole";
    std::string text;
    list.GetText(0, text);
    EXPECT_EQ(text, "COM1") << "the row's own text stays";
    EXPECT_EQ(list.FindStringExact(-1, "COM1"), 0);
    // Three bytes in UTF-8, which is the 3 used in the substring arithmetic below.
    const std::string ellipsis = "\xe2\x80\xa6";
    // A path shows its end.
    const std::string path = platform::ListRowShown(&list, 1);
    // Must hold before the sizes are used: a result shorter than three bytes would make size() - 3
    // wrap around, as it is unsigned.
    ASSERT_GT(path.size(), ellipsis.size());
    EXPECT_LT(path.size(), longName.size());
    EXPECT_EQ(path.substr(0, 3), ellipsis) << path;
    // Whatever follows the ellipsis must be exactly the tail of the name. If 23 bytes are shown,
    // the last 20 bytes of the name must equal the 20 after the ellipsis.
    EXPECT_EQ(longName.substr(longName.size() - (path.size() - 3)), path.substr(3)) << path;
    // Other words show their start.
    const std::string words = platform::ListRowShown(&list, 2);
    ASSERT_GT(words.size(), ellipsis.size());
    EXPECT_LT(words.size(), longWords.size());
    EXPECT_EQ(words.substr(words.size() - 3), ellipsis) << words;
    EXPECT_EQ(longWords.substr(0, words.size() - 3), words.substr(0, words.size() - 3)) << words;
}

TEST_F(Controls, CheckBoxesAndRadioButtonsKeepTheirState) {
    CButton check, r1, r2, r3;
    ASSERT_TRUE(
        check.Create("Split", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &host, 60));
    // WS_GROUP starts a radio group: "A" opens the first and "B" joins it, while "C" carries the
    // style again and so stands in a group of its own.
    ASSERT_TRUE(r1.Create("A", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 30, 80, 50),
                          &host, 61));
    ASSERT_TRUE(r2.Create("B", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 50, 80, 70), &host, 62));
    ASSERT_TRUE(r3.Create("C", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 70, 80, 90),
                          &host, 63));
    auto click = [](CWnd* w) {
        platform::SimulateMouse(w, WM_LBUTTONDOWN, CPoint(3, 3));
        platform::SimulateMouse(w, WM_LBUTTONUP, CPoint(3, 3));
    };
    click(&check);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    click(&check);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    // Checked before the clicks, so that they can show that choosing within the first group leaves
    // the second alone.
    r3.SetCheck(BST_CHECKED);
    click(&r1);
    // Clicking "B" must also clear "A", which the click before had set.
    click(&r2);
    EXPECT_EQ(r1.GetCheck(), 0);
    EXPECT_EQ(r2.GetCheck(), 1);
    EXPECT_EQ(r3.GetCheck(), 1) << "another group";
    EXPECT_EQ(host.IsDlgButtonChecked(62), 1u);
    // One click on "B", one code: the click on "A" mustn't be reported under the id of "B".
    EXPECT_EQ(host.codesFor(62), std::vector<UINT>{BN_CLICKED});
    host.CheckDlgButton(60, BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    // BM_CLICK acts like a real press, so the automatic check box toggles back from the state just
    // set through the parent.
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
}

TEST_F(Controls, ScrollBarTellsTheParentAndLeavesThePositionToIt) {
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(300, 0, 317, 200), &host, 417));
    bar.SetScrollRange(0, 100);
    // Returns the previous position, 0; the new value of 150 lies beyond the range and is stored
    // as 100.
    EXPECT_EQ(bar.SetScrollPos(150), 0);
    EXPECT_EQ(bar.GetScrollPos(), 100) << "clamped to the range";
    bar.SetScrollPos(50);
    // The bar is 200 high with 17-pixel arrows, so y = 195 falls on the lower arrow (183 to 199),
    // and y = 5 further down on the upper one.
    platform::SimulateMouse(&bar, WM_LBUTTONDOWN, CPoint(8, 195));
    advance(400);  // held: the line-down repeats
    platform::SimulateMouse(&bar, WM_LBUTTONUP, CPoint(8, 195));
    // At least two line-downs, the press and a repeat, plus the closing SB_ENDSCROLL.
    ASSERT_GE(host.scrolls.size(), 3u);
    EXPECT_EQ(host.scrolls.front().first, SB_LINEDOWN);
    EXPECT_EQ(host.scrolls[1].first, SB_LINEDOWN);
    EXPECT_EQ(host.scrolls.back().first, SB_ENDSCROLL);
    EXPECT_EQ(bar.GetScrollPos(), 50) << "the bar does not move itself";
    host.scrolls.clear();
    platform::SimulateMouse(&bar, WM_LBUTTONDOWN, CPoint(8, 5));
    platform::SimulateMouse(&bar, WM_LBUTTONUP, CPoint(8, 5));
    EXPECT_EQ(host.scrolls.front().first, SB_LINEUP);
    // Dragging the thumb to the bottom end.
    host.scrolls.clear();
    // The track between the arrows is 200 - 34 = 166 high, and a 17-pixel thumb can travel 149 of
    // it. Position 50 of 100 puts the thumb's top at 17 + 74 = 91, so 93 is two pixels inside.
    // This needs the bar to be still at 50, which holds as Host never moves it.
    int thumbY = 17 + (200 - 34 - 17) / 2 + 2;
    platform::SimulateMouse(&bar, WM_LBUTTONDOWN, CPoint(8, thumbY));
    // y = 400 is well below the bar, so the tracked position must stop at the range's end, 100.
    platform::SimulateMouse(&bar, WM_MOUSEMOVE, CPoint(8, 400), MK_LBUTTON);
    platform::SimulateMouse(&bar, WM_LBUTTONUP, CPoint(8, 400));
    ASSERT_GE(host.scrolls.size(), 3u);
    EXPECT_EQ(host.scrolls[0], std::make_pair(UINT(SB_THUMBTRACK), 100u));
    // The second to last entry, because SB_ENDSCROLL follows the final position. Tracking may
    // report more than once in between, so the index is counted from the end.
    EXPECT_EQ(host.scrolls[host.scrolls.size() - 2], std::make_pair(UINT(SB_THUMBPOSITION), 100u));
    EXPECT_EQ(host.scrolls.back().first, SB_ENDSCROLL);
}

TEST_F(Controls, StaticPaintsWithTheBrushAndColoursOfItsParent) {
    CStatic label, plain;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(10, 10, 110, 40), &host, 50));
    ASSERT_TRUE(plain.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 50, 110, 80), &host, 51));
    platform::Image img = platform::GrabWindow(&host);
    // (60, 25) lies inside the label and (60, 65) inside the plain static. Both texts are still
    // empty, so the pixels show pure background.
    EXPECT_EQ(img.at(60, 25), RGB(0, 0, 128));
    EXPECT_EQ(img.at(60, 65), GetSysColor(COLOR_BTNFACE));
    // Text drawn in the parent's colour: some pixels of the label turn yellow-ish.
    label.SetWindowText("WWWW");
    img = platform::GrabClient(&label);
    int yellow = 0;
    for (COLORREF c : img.pixels)
        if (GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 100) ++yellow;
    EXPECT_GT(yellow, 10);
    EXPECT_NE(std::find(host.colourKinds.begin(), host.colourKinds.end(), CTLCOLOR_STATIC),
              host.colourKinds.end());
}

TEST_F(Controls, ToolTipShowsTheToolsTextAfterTheMouseRests) {
    CButton b1, b2;
    ASSERT_TRUE(b1.Create("Store", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &host, 419));
    ASSERT_TRUE(b2.Create("Recall", WS_CHILD | WS_VISIBLE, CRect(60, 0, 110, 20), &host, 420));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&host));
    tips.AddTool(&b1, "Store Current Frequency in Memory Window");
    tips.AddTool(&b2, "Recall a Memory from Memory Window");
    tips.SendMessage(TTM_ACTIVATE, TRUE);
    EXPECT_EQ(tips.GetToolCount(), 2);
    // Passes a mouse message to the tooltip as a message loop would before dispatching it; the
    // window in hwnd tells the tooltip which tool the mouse is over.
    auto relay = [&](CWnd* over, UINT msg) {
        MSG m;
        m.hwnd = over;
        m.message = msg;
        m.lParam = MAKELPARAM(5, 5);
        tips.RelayEvent(&m);
    };
    relay(&b1, WM_MOUSEMOVE);
    // One short of the 500 delay: the text must still be hidden here and appear with the single
    // step that follows.
    advance(499);
    EXPECT_EQ(tips.GetShownText(), "");
    advance(1);
    EXPECT_EQ(tips.GetShownText(), "Store Current Frequency in Memory Window");
    relay(&b2, WM_MOUSEMOVE);
    EXPECT_EQ(tips.GetShownText(), "") << "moving to another tool starts over";
    advance(500);
    EXPECT_EQ(tips.GetShownText(), "Recall a Memory from Memory Window");
    // A button press hides the tip at once, with no time passing.
    relay(&b2, WM_LBUTTONDOWN);
    EXPECT_EQ(tips.GetShownText(), "");
    tips.Activate(FALSE);
    relay(&b1, WM_MOUSEMOVE);
    // Twice the normal delay, so a tip that was merely late would show up as well.
    advance(1000);
    EXPECT_EQ(tips.GetShownText(), "");
}

}  // namespace

namespace {

// Every control in one frame, written as a picture when RIGDESK_PNG_DIR is set.
TEST_F(Controls, GalleryOfControlsRenders) {
    // Registered before the frame is created, because Create looks the menu up by this name.
    platform::RegisterMenu("GALLERY",
                           {{0, "&File", 0, {{505, "&Quit", 0, {}}}}, {0, "&View", 0, {{1, "A", 0, {}}}}});
    // On the heap because a frame window deletes itself when its window is destroyed; the
    // DestroyWindow at the end therefore takes the place of a delete.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Gallery", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 420, 260),
                              nullptr, "GALLERY"));
    CButton push, def, check, radio, group;
    CStatic label, sunken;
    CEdit edit;
    CComboBox combo;
    CListBox list;
    CScrollBar bar;
    CWnd caption;
    ASSERT_TRUE(group.Create("Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(5, 5, 200, 110), frame, 1));
    ASSERT_TRUE(push.Create("Push", WS_CHILD | WS_VISIBLE, CRect(15, 25, 85, 48), frame, 2));
    ASSERT_TRUE(
        def.Create("Default", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(95, 25, 185, 48), frame, 3));
    ASSERT_TRUE(
        check.Create("Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(15, 55, 100, 75), frame, 4));
    ASSERT_TRUE(
        radio.Create("Radio", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(105, 55, 190, 75), frame, 5));
    ASSERT_TRUE(
        label.Create("Label text", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(15, 80, 190, 100), frame, 6));
    ASSERT_TRUE(sunken.Create("14.250.000", WS_CHILD | WS_VISIBLE | SS_SUNKEN | SS_RIGHT,
                              CRect(210, 5, 330, 25), frame, 7));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(210, 35, 330, 57), frame, 8));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(210, 65, 330, 160), frame, 9));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 120, 200, 190), frame, 10));
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(340, 5, 357, 190), frame, 11));
    ASSERT_TRUE(caption.Create(nullptr, "Call Lookup", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                               CRect(210, 100, 330, 190), frame, 12));
    edit.SetWindowText("W1AW");
    combo.AddString("USB");
    combo.SetCurSel(0);
    for (const char* s : {"One", "Two", "Three"}) list.AddString(s);
    list.SetCurSel(1);
    bar.SetScrollRange(0, 10);
    bar.SetScrollPos(5);
    check.SetCheck(1);
    radio.SetCheck(1);
    platform::Image img = testsupport::Snapshot(frame, "gallery");
    ASSERT_EQ(img.width, 420);
    CRect wr;
    caption.GetWindowRect(&wr);
    CPoint tl = wr.TopLeft();
    frame->ScreenToClient(&tl);
    CRect fw;
    frame->GetWindowRect(&fw);
    CPoint origin(0, 0);
    frame->ClientToScreen(&origin);
    // The picture starts at the frame's top edge, while tl is in client coordinates, which start
    // below the menu bar. With a menu 20 high, the child at client (210, 100) is sampled at (220,
    // 125).
    const int top = origin.y - fw.top;  // the menu bar's height
    EXPECT_EQ(img.at(tl.x + 10, top + tl.y + 5), GetSysColor(COLOR_ACTIVECAPTION))
        << "caption of a child window";
    // Done while the control objects above are still in scope, so their windows go with the frame
    // before the objects themselves.
    frame->DestroyWindow();
}

}  // namespace
