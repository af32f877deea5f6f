// Windows backed by widgets: creation, geometry, z-order, re-parenting, input translation, owner-drawn
// buttons by pixels and dragging by a caption-less free area.
#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

#include "platform/controls.h"
#include "platform/dispatch.h"
#include "platform/frame.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "platform/wnd.h"
#include "support/app_fixture.h"
#include "support/ui_script.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A frame that deletes itself with its window (as frames do) and remembers its commands.
class TestFrame : public CFrameWnd {
  public:
    std::vector<std::pair<UINT, UINT>> commands;  // id, code
    // The low word is the control's id and the high word its notification code. The command is
    // recorded first and then handled by the base class as usual.
    BOOL OnCommand(WPARAM w, LPARAM l) override {
        commands.emplace_back(LOWORD(w), HIWORD(w));
        return CFrameWnd::OnCommand(w, l);
    }
};

// Owns the frame's window but not the object: the frame deletes itself when its window goes, so
// there is no delete here. A test may destroy the frame early; the live check then keeps the
// destructor from using a pointer to an object that is gone.
struct FrameHolder {
    TestFrame* frame = new TestFrame;
    FrameHolder() {
        // ASSERT_TRUE returns from its function and cannot stand in a constructor, so a failed
        // creation is recorded and the test runs on.
        EXPECT_TRUE(frame->Create(nullptr, "Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    }
    ~FrameHolder() {
        if (platform::IsLiveWindow(frame)) frame->DestroyWindow();
    }
};

// A window of one plain colour, drawn while its background is erased. TRUE tells the caller that
// the erasing is done. The colour is read at each erase, so a test can set it any time before the
// window is painted.
class Solid : public CWnd {
  public:
    COLORREF color = kBlue;
    BOOL OnEraseBkgnd(CDC* dc) override {
        CRect rc;
        GetClientRect(&rc);
        dc->FillSolidRect(&rc, color);
        return TRUE;
    }
};

// A panel without caption that is dragged by any free spot.
class Panel : public Solid {
  public:
    std::vector<std::pair<UINT, UINT>> commands;
    // The base class decides first, and only a hit in the client area is turned into the caption,
    // which makes the press start a move. Other answers, such as a border, pass through unchanged.
    LRESULT OnNcHitTest(CPoint pt) override {
        LRESULT hit = CWnd::OnNcHitTest(pt);
        return hit == HTCLIENT ? HTCAPTION : hit;
    }
    // Commands end here: TRUE is returned without asking the base class.
    BOOL OnCommand(WPARAM w, LPARAM) override {
        commands.emplace_back(LOWORD(w), HIWORD(w));
        return TRUE;
    }
};

// An owner-drawn button that draws itself (the parent reflects WM_DRAWITEM to it).
class FaceButton : public CButton {
  public:
    std::vector<UINT> states;
    std::vector<UINT> actions;
    // Each drawing leaves its state and action behind, so a test can tell why the button was drawn
    // as well as how it looks. The focus shows as a single blue pixel in the corner, which leaves
    // the face colour readable elsewhere.
    void DrawItem(LPDRAWITEMSTRUCT d) override {
        states.push_back(d->itemState);
        actions.push_back(d->itemAction);
        CDC* dc = CDC::FromHandle(d->hDC);
        dc->FillSolidRect(&d->rcItem, (d->itemState & ODS_SELECTED) ? kRed : kGreen);
        if (d->itemState & ODS_FOCUS) dc->SetPixel(0, 0, kBlue);
    }
};

// The parameters are kept as raw numbers; where one names a window, the tests compare it with the
// address of the CWnd.
struct Msg {
    UINT msg;
    WPARAM w;
    LPARAM l;
};

// Logs a chosen set of messages and then handles them as Solid does. Messages outside the list,
// painting among them, leave no trace, so tests can compare whole sequences. A message is logged
// before it is handled, so those sent during its handling come after it in the log.
class Recorder : public Solid {
  public:
    std::vector<Msg> log;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        switch (msg) {
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDOWN:
            case WM_RBUTTONUP:
            case WM_MOUSEMOVE:
            case WM_MOUSEWHEEL:
            case WM_KEYDOWN:
            case WM_KEYUP:
            case WM_CHAR:
            case WM_SYSKEYDOWN:
            case WM_SYSCHAR:
            case WM_SETCURSOR:
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
            case WM_SIZE:
            case WM_MOVE:
            case WM_SHOWWINDOW:
            case WM_CREATE:
                log.push_back({msg, w, l});
                break;
            default:
                break;
        }
        return Solid::WindowProc(msg, w, l);
    }
    // Drops the parameters, so that an order of messages can be compared in one step.
    std::vector<UINT> kinds() const {
        std::vector<UINT> k;
        for (auto& m : log) k.push_back(m.msg);
        return k;
    }
};

class Windows : public testsupport::AppTest {};

TEST_F(Windows, OwnerDrawnButtonDrawsNormalAndSelectedFaces) {
    // The holder comes first in these tests because locals are destroyed in reverse order: the
    // child windows declared after it end before the frame does.
    FrameHolder h;
    Panel panel;
    ASSERT_TRUE(panel.Create(nullptr, "p", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), h.frame, 100));
    FaceButton button;
    ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 45, 25), &panel, 401));

    platform::Image img = testsupport::Snapshot(h.frame, "owner_draw_normal");
    // Panel offset 10 plus button offset 5 puts the button's left edge at x = 15. Its 40 pixels
    // reach to 54, so 35 is inside the face and 56 is already the panel.
    EXPECT_EQ(img.at(10 + 5 + 20, 10 + 5 + 10), kGreen);
    EXPECT_EQ(img.at(10 + 5 + 41, 10 + 5 + 10), kBlue);  // the panel next to it

    platform::SimulateMouse(&button, WM_LBUTTONDOWN, CPoint(10, 10));
    img = testsupport::Snapshot(h.frame, "owner_draw_selected");
    EXPECT_EQ(img.at(10 + 5 + 20, 10 + 5 + 10), kRed);
    EXPECT_EQ(img.at(10 + 5, 10 + 5), kBlue) << "the pressed button has the focus";
    ASSERT_FALSE(button.states.empty());
    EXPECT_TRUE(button.states.back() & ODS_SELECTED);
    // The press changes both the focus and the selection, and each may cause a drawing. The last
    // one must be for the selection and carry the pressed state.
    EXPECT_EQ(button.actions.back(), ODA_SELECT);
    EXPECT_TRUE(panel.commands.empty()) << "no click before the release";

    platform::SimulateMouse(&button, WM_LBUTTONUP, CPoint(10, 10));
    img = platform::GrabWindow(&button);
    EXPECT_EQ(img.at(20, 10), kGreen);
    ASSERT_EQ(panel.commands.size(), 1u);
    // The parent gets one command, on the release: the button's id with the click code.
    EXPECT_EQ(panel.commands[0], std::make_pair(401u, BN_CLICKED));

    // Pressed, dragged off and released outside: no click.
    platform::SimulateMouse(&button, WM_LBUTTONDOWN, CPoint(10, 10));
    // The button is 40 wide, so x = 100 is well outside it while the mouse button is still held.
    // The face must go back to green at once, and the command count stays at the 1 from the
    // earlier click.
    platform::SimulateMouse(&button, WM_MOUSEMOVE, CPoint(100, 10), MK_LBUTTON);
    EXPECT_EQ(platform::GrabWindow(&button).at(20, 10), kGreen) << "outside the button shows raised";
    platform::SimulateMouse(&button, WM_LBUTTONUP, CPoint(100, 10));
    EXPECT_EQ(panel.commands.size(), 1u);
}

TEST_F(Windows, ParentDrawsOwnerDrawnButtonWhenTheButtonDoesNot) {
    class Parent : public Solid {
      public:
        // Reached because the button below is a plain CButton that draws nothing of its own. A
        // failed ASSERT_EQ returns from this method only, so a wrong id leaves the button undrawn
        // and the pixel checks of the test fail as well.
        void OnDrawItem(int id, LPDRAWITEMSTRUCT d) override {
            ASSERT_EQ(id, 7);
            CDC::FromHandle(d->hDC)->FillSolidRect(&d->rcItem, (d->itemState & ODS_SELECTED) ? kRed : kGreen);
        }
    };
    FrameHolder h;
    Parent parent;
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), h.frame, 1));
    CButton b;
    ASSERT_TRUE(b.Create("x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 30, 30), &parent, 7));
    EXPECT_EQ(platform::GrabWindow(&b).at(15, 15), kGreen);
    // Sets the pressed look without any mouse input; the parent has to be asked for the drawing
    // again.
    b.SetState(TRUE);
    EXPECT_EQ(platform::GrabWindow(&b).at(15, 15), kRed);
}

TEST_F(Windows, CaptionlessChildIsDraggedByItsFreeAreaButNotOverAControl) {
    FrameHolder h;
    Panel panel;
    ASSERT_TRUE(panel.Create(nullptr, "p", WS_CHILD | WS_VISIBLE, CRect(50, 50, 250, 200), h.frame, 100));
    CButton button;
    ASSERT_TRUE(button.Create("B", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &panel, 5));
    CStatic label;
    ASSERT_TRUE(label.Create("label", WS_CHILD | WS_VISIBLE, CRect(10, 50, 100, 70), &panel));
    // Gives the panel's corner in the frame's client coordinates, so that the frame's own place on
    // the screen does not matter.
    auto placeOf = [&] {
        CRect r;
        panel.GetWindowRect(&r);
        h.frame->ScreenToClient(&r);
        return r.TopLeft();
    };
    ASSERT_EQ(placeOf(), CPoint(50, 50));

    platform::SimulateMouse(&panel, WM_LBUTTONDOWN, CPoint(100, 100));
    // Mouse points are relative to the panel. From (100, 100) to (120, 110) is a step of (20, 10),
    // which takes the panel from (50, 50) to (70, 60).
    platform::SimulateMouse(&panel, WM_MOUSEMOVE, CPoint(120, 110), MK_LBUTTON);
    EXPECT_EQ(placeOf(), CPoint(70, 60));
    // The panel has moved along under the pointer, so the same screen spot is (100, 100) in it
    // again. That must count as no movement; taken as a step back, it would return the panel to
    // (50, 50).
    platform::SimulateMouse(&panel, WM_MOUSEMOVE, CPoint(100, 100), MK_LBUTTON);  // same spot after the move
    platform::SimulateMouse(&panel, WM_LBUTTONUP, CPoint(100, 100));
    EXPECT_EQ(placeOf(), CPoint(70, 60));

    // Over a control the press belongs to the control: the panel stays.
    platform::SimulateMouse(&button, WM_LBUTTONDOWN, CPoint(5, 5));
    // A step of (40, 30) would show clearly if the panel followed. The end point is below the
    // button, which is only 20 high, so the release is no click and no command arrives.
    platform::SimulateMouse(&button, WM_MOUSEMOVE, CPoint(45, 35), MK_LBUTTON);
    platform::SimulateMouse(&button, WM_LBUTTONUP, CPoint(45, 35));
    EXPECT_EQ(placeOf(), CPoint(70, 60));
    EXPECT_TRUE(panel.commands.empty());

    // A plain label lets the mouse through to the panel below it.
    platform::SimulateMouse(&label, WM_LBUTTONDOWN, CPoint(5, 5));
    // The step is (-5, -5), hence (65, 55) from (70, 60).
    platform::SimulateMouse(&label, WM_MOUSEMOVE, CPoint(0, 0), MK_LBUTTON);
    platform::SimulateMouse(&label, WM_LBUTTONUP, CPoint(5, 5));  // the same spot, the label moved along
    EXPECT_EQ(placeOf(), CPoint(65, 55));
}

TEST_F(Windows, CreateSendsCreateSizeMoveAndShowAndMinusOneFails) {
    FrameHolder h;
    Recorder r;
    ASSERT_TRUE(r.Create(nullptr, "r", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 6, 105, 56), h.frame, 9));
    // The four entries read below must exist; more messages may follow them.
    ASSERT_GE(r.log.size(), 4u);
    EXPECT_EQ(r.log[0].msg, WM_CREATE);
    EXPECT_EQ(r.log[1].msg, WM_SIZE);
    // The rectangle is 100 by 50, and the border takes one pixel on each side, which leaves 98 by
    // 48.
    EXPECT_EQ(r.log[1].l, MAKELPARAM(98, 48)) << "client size inside the border";
    EXPECT_EQ(r.log[2].msg, WM_MOVE);
    EXPECT_EQ(r.log[3].msg, WM_SHOWWINDOW);
    EXPECT_EQ(r.GetDlgCtrlID(), 9);
    EXPECT_EQ(h.frame->GetDlgItem(9), &r);
    EXPECT_EQ(r.GetParent(), h.frame);

    // An OnCreate that returns -1 calls the creation off. Afterwards the object has no handle, and
    // its parent does not find a child under the id.
    class Refuses : public CWnd {
        int OnCreate(LPCREATESTRUCT) override { return -1; }
    } refuses;
    EXPECT_FALSE(refuses.Create(nullptr, "x", WS_CHILD, CRect(0, 0, 10, 10), h.frame, 3));
    EXPECT_EQ(refuses.m_hWnd, nullptr);
    EXPECT_EQ(h.frame->GetDlgItem(3), nullptr);
}

TEST_F(Windows, VisibilityEnableAndGeometry) {
    FrameHolder h;
    Recorder r;
    ASSERT_TRUE(r.Create(nullptr, "r", WS_CHILD, CRect(0, 0, 50, 50), h.frame, 1));
    EXPECT_FALSE(r.IsWindowVisible());
    // ShowWindow returns whether the window was visible before the call, not whether it worked:
    // FALSE for this first showing, TRUE when it is hidden next.
    EXPECT_FALSE(r.ShowWindow(SW_SHOW));
    EXPECT_TRUE(r.IsWindowVisible());
    EXPECT_TRUE(r.ShowWindow(SW_HIDE));
    EXPECT_FALSE(r.GetStyle() & WS_VISIBLE);
    r.ShowWindow(SW_SHOW);
    h.frame->ShowWindow(SW_HIDE);
    EXPECT_FALSE(r.IsWindowVisible()) << "hidden with its parent";
    h.frame->ShowWindow(SW_SHOW);

    // EnableWindow answers whether the window was disabled before: FALSE here, and TRUE when it is
    // enabled again below.
    EXPECT_FALSE(r.EnableWindow(FALSE));
    EXPECT_FALSE(r.IsWindowEnabled());
    r.log.clear();
    platform::SimulateMouse(&r, WM_LBUTTONDOWN, CPoint(5, 5));
    EXPECT_TRUE(r.log.empty()) << "a disabled window gets no mouse input";
    EXPECT_TRUE(r.EnableWindow(TRUE));

    r.log.clear();
    r.MoveWindow(20, 30, 60, 40);
    CRect wr, cr;
    r.GetWindowRect(&wr);
    h.frame->ScreenToClient(&wr);
    // MoveWindow takes a width and a height, while CRect holds the far edges: 20 + 60 = 80 and 30
    // + 40 = 70.
    EXPECT_EQ(wr, CRect(20, 30, 80, 70));
    r.GetClientRect(&cr);
    EXPECT_EQ(cr, CRect(0, 0, 60, 40));
    // One message of each kind, the move before the size. While a window is being created the
    // order is the other way round.
    ASSERT_EQ(r.kinds(), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    CPoint p(0, 0);
    r.ClientToScreen(&p);
    h.frame->ScreenToClient(&p);
    EXPECT_EQ(p, CPoint(20, 30));
    // SWP_NOMOVE makes the two zeros meaningless: the window keeps its corner at (20, 30) and only
    // shrinks to 10 by 10.
    r.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    r.GetWindowRect(&wr);
    h.frame->ScreenToClient(&wr);
    EXPECT_EQ(wr, CRect(20, 30, 30, 40));

    r.SetWindowText("hello");
    EXPECT_EQ(r.GetWindowTextString(), "hello");
    char buf[4];
    // The count given includes the terminating zero, so 4 leaves room for three characters; the
    // result counts only those copied.
    EXPECT_EQ(r.GetWindowText(buf, 4), 3);
    EXPECT_STREQ(buf, "hel");
}

TEST_F(Windows, AFrameKeepsItsNormalPlaceWhenTheMaximisedSizeComesBeforeTheState) {
    FrameHolder h;
    h.frame->MoveWindow(100, 100, 400, 300);
    h.frame->ShowWindow(SW_MAXIMIZE);
    CRect normal;
    h.frame->GetNormalWindowRect(&normal);
    EXPECT_EQ(normal, CRect(100, 100, 500, 400)) << "asked to maximise, no state seen yet";

    // A window manager that maps the frame in its normal state, sends the full-screen size, then the
    // maximised state.
    QWidget* widget = QWidget::find(static_cast<WId>(platform::NativeWindowId(h.frame)));
    ASSERT_NE(widget, nullptr);
    // These steps act on the widget itself, past ShowWindow and MoveWindow, so the frame learns of
    // them only through Qt. The size arrives while the state is still normal; a frame that
    // believed the state alone would now remember 1600 by 1000 in place of 400 by 300.
    widget->setWindowState(Qt::WindowNoState);
    widget->setGeometry(0, 0, 1600, 1000);
    widget->setWindowState(Qt::WindowMaximized);
    h.frame->GetNormalWindowRect(&normal);
    EXPECT_EQ(normal, CRect(100, 100, 500, 400)) << "the full screen is not the normal place";

    // Restored, then moved by the operator: the place he gave it.
    h.frame->ShowWindow(SW_RESTORE);
    h.frame->MoveWindow(200, 150, 400, 300);
    // The other side of the rule: a move made in the normal state must replace the remembered
    // place.
    h.frame->GetNormalWindowRect(&normal);
    EXPECT_EQ(normal, CRect(200, 150, 600, 450));
}

TEST_F(Windows, ZOrderDecidesWhatShowsWhereChildrenOverlap) {
    FrameHolder h;
    Solid a, b;
    a.color = kRed;
    b.color = kGreen;
    ASSERT_TRUE(
        a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 100, 100), h.frame, 1));
    ASSERT_TRUE(
        b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(50, 50, 150, 150), h.frame, 2));
    // The point (75, 75) lies in both windows, a reaching from 0 to 100 and b from 50 to 150, so
    // its colour tells which one is in front.
    EXPECT_EQ(platform::GrabWindow(h.frame).at(75, 75), kGreen) << "the later window is on top";
    a.BringWindowToTop();
    EXPECT_EQ(platform::GrabWindow(h.frame).at(75, 75), kRed);
    // The first argument names the window to be placed behind, so a goes directly under b; the
    // size and place arguments are ignored through the flags.
    a.SetWindowPos(&b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(platform::GrabWindow(h.frame).at(75, 75), kGreen) << "placed after (below) b";
    b.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(platform::GrabWindow(h.frame).at(75, 75), kRed);
    // A child is clipped by its parent.
    Solid inner;
    inner.color = kBlue;
    // The child would reach from x = 80 to 200, but its parent ends at 100. So 90 shows it and 110
    // must not.
    ASSERT_TRUE(inner.Create(nullptr, "i", WS_CHILD | WS_VISIBLE, CRect(80, 0, 200, 20), &a, 3));
    platform::Image img = platform::GrabWindow(h.frame);
    EXPECT_EQ(img.at(90, 10), kBlue);
    EXPECT_NE(img.at(110, 10), kBlue);

    // Only the style bit is checked, which has to follow both the setting and the taking back.
    h.frame->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(h.frame->GetExStyle() & WS_EX_TOPMOST);
    h.frame->SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_FALSE(h.frame->GetExStyle() & WS_EX_TOPMOST);
}

TEST_F(Windows, ReparentedChildWorksAsTopLevelAndBack) {
    FrameHolder h;
    Recorder r;
    r.color = kRed;
    ASSERT_TRUE(r.Create(nullptr, "pop", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 60), h.frame, 4));
    // SetParent returns the parent the window had until now. Without a parent the window loses
    // WS_CHILD and is no longer found in the frame, but it keeps its id: once it is put back, the
    // frame finds it under 4 again.
    EXPECT_EQ(r.SetParent(nullptr), h.frame);
    EXPECT_EQ(r.GetParent(), nullptr);
    EXPECT_FALSE(r.GetStyle() & WS_CHILD);
    EXPECT_EQ(h.frame->GetDlgItem(4), nullptr);
    EXPECT_EQ(platform::GrabWindow(&r).at(5, 5), kRed);
    r.log.clear();
    platform::SimulateMouse(&r, WM_LBUTTONDOWN, CPoint(3, 4));
    ASSERT_FALSE(r.log.empty());
    // The press may first bring activation and focus messages, so only the last entry is read.
    EXPECT_EQ(r.log.back().msg, WM_LBUTTONDOWN);
    EXPECT_EQ(r.log.back().l, MAKELPARAM(3, 4));
    EXPECT_EQ(r.SetParent(h.frame), nullptr);
    EXPECT_EQ(h.frame->GetDlgItem(4), &r);
    EXPECT_EQ(platform::GrabWindow(h.frame).at(20, 20), kRed);
}

TEST_F(Windows, InputArrivesWithWindowsPacking) {
    FrameHolder h;
    Recorder r;
    ASSERT_TRUE(r.Create(nullptr, "r", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), h.frame, 1));
    // The focus is taken before the log is emptied, which keeps WM_SETFOCUS out of the sequence.
    // It also makes this window the target of the keys sent below without naming a window.
    r.SetFocus();
    r.log.clear();
    platform::SimulateMouse(&r, WM_MOUSEMOVE, CPoint(7, 8), MK_SHIFT);
    platform::SimulateMouse(&r, WM_RBUTTONDOWN, CPoint(7, 8));
    platform::SimulateMouse(&r, WM_RBUTTONUP, CPoint(7, 8));
    platform::SimulateWheel(&r, CPoint(7, 8), -WHEEL_DELTA);
    // The whole sequence is compared: the cursor question comes once, ahead of the move, and the
    // presses bring none of their own.
    std::vector<UINT> want{WM_SETCURSOR, WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL};
    ASSERT_EQ(r.kinds(), want);
    EXPECT_EQ(r.log[0].w, reinterpret_cast<WPARAM>(&r));
    // The low word is the hit-test result and the high word the mouse message that led to the
    // question.
    EXPECT_EQ(r.log[0].l, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(r.log[1].w, MK_SHIFT);
    EXPECT_EQ(r.log[1].l, MAKELPARAM(7, 8));
    // The key state is the one after the event: a press already includes its own button, and the
    // release no longer does.
    EXPECT_EQ(r.log[2].w, MK_RBUTTON);
    EXPECT_EQ(r.log[3].w, 0u);
    // The delta is a signed value in the high word, so turning the wheel backwards must come out
    // negative.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(r.log[4].w), -WHEEL_DELTA);
    CPoint screen(7, 8);
    r.ClientToScreen(&screen);
    EXPECT_EQ(r.log[4].l, MAKELPARAM(screen.x, screen.y)) << "wheel points are in screen coordinates";

    r.log.clear();
    platform::SimulateKey(nullptr, 'A', FSHIFT);
    platform::SimulateKey(nullptr, VK_F5);
    // Shift itself sends no message here. The letter yields a character between its press and
    // release; F5 has no character, so it yields only the pair.
    std::vector<UINT> keys{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYUP};
    ASSERT_EQ(r.kinds(), keys);
    EXPECT_EQ(r.log[0].w, static_cast<WPARAM>('A'));
    EXPECT_EQ(r.log[1].w, static_cast<WPARAM>('A'));
    EXPECT_EQ(r.log[3].w, VK_F5);
    // Bit 31 marks the release and bit 30 says that the key was down before; a key-up has both
    // set.
    EXPECT_EQ(r.log[2].l & 0xC0000000, 0xC0000000) << "key-up transition bits";

    r.log.clear();
    platform::SimulateKey(nullptr, 'X', FALT);
    // With Alt held, the system variants replace WM_KEYDOWN and WM_CHAR. Recorder does not log
    // WM_SYSKEYUP, so this list says nothing about the release.
    ASSERT_EQ(r.kinds(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCHAR}));
}

TEST_F(Windows, FocusMovesWithKillAndSetFocus) {
    FrameHolder h;
    Recorder a, b;
    ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), h.frame, 1));
    ASSERT_TRUE(b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, CRect(20, 0, 30, 10), h.frame, 2));
    a.SetFocus();
    a.log.clear();
    // SetFocus returns the window that had the focus. Each side is told about the other: the loser
    // gets the new window as its parameter, the winner the old one.
    EXPECT_EQ(b.SetFocus(), &a);
    EXPECT_EQ(CWnd::GetFocus(), &b);
    ASSERT_EQ(a.kinds(), std::vector<UINT>{WM_KILLFOCUS});
    EXPECT_EQ(a.log[0].w, reinterpret_cast<WPARAM>(&b));
    ASSERT_FALSE(b.log.empty());
    EXPECT_EQ(b.log.back().msg, WM_SETFOCUS);
    EXPECT_EQ(b.log.back().w, reinterpret_cast<WPARAM>(&a));
    b.DestroyWindow();
    // When the focused window is destroyed, the focus goes to no window, not to the parent.
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

TEST_F(Windows, ActivationMovesBetweenTopLevelWindows) {
    class Top : public CWnd {
      public:
        std::vector<std::pair<UINT, CWnd*>> activations;
        void OnActivate(UINT state, CWnd* other, BOOL minimized) override {
            activations.emplace_back(state, other);
            CWnd::OnActivate(state, other, minimized);
        }
    } a, b;
    ASSERT_TRUE(a.CreateEx(0, nullptr, "a", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    // Made without WS_VISIBLE, so that its creation leaves the activation with a.
    ASSERT_TRUE(b.CreateEx(0, nullptr, "b", WS_POPUP, CRect(60, 0, 110, 50), nullptr, 0));
    EXPECT_EQ(CWnd::GetActiveWindow(), &a) << "showing activates";
    EXPECT_EQ(CWnd::GetFocus(), &a) << "an activated window takes the focus";
    a.activations.clear();
    b.ShowWindow(SW_SHOW);
    EXPECT_EQ(CWnd::GetActiveWindow(), &b);
    ASSERT_EQ(a.activations.size(), 1u);
    // The window that loses the activation hears of it exactly once, with the new active window as
    // the other party.
    EXPECT_EQ(a.activations[0], std::make_pair(WA_INACTIVE, static_cast<CWnd*>(&b)));
    ASSERT_FALSE(b.activations.empty());
    EXPECT_EQ(b.activations.back(), std::make_pair(WA_ACTIVE, static_cast<CWnd*>(&a)));
    // A click in the inactive window activates it.
    platform::SimulateMouse(&a, WM_LBUTTONDOWN, CPoint(5, 5));
    EXPECT_EQ(CWnd::GetActiveWindow(), &a);
}

TEST_F(Windows, CaptureSendsMouseToTheCapturingWindow) {
    FrameHolder h;
    Recorder a, b;
    ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), h.frame, 1));
    ASSERT_TRUE(b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, CRect(100, 0, 150, 50), h.frame, 2));
    a.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &a);
    a.log.clear();
    b.log.clear();
    platform::SimulateMouse(&b, WM_MOUSEMOVE, CPoint(10, 10));
    EXPECT_TRUE(b.log.empty());
    ASSERT_FALSE(a.log.empty());
    EXPECT_EQ(a.log.back().msg, WM_MOUSEMOVE);
    // The capturing window starts at x = 0 in the frame and b at x = 100, so b's point (10, 10)
    // becomes (110, 10). That lies outside the capturing window, which is 50 wide; under capture
    // such points are normal.
    EXPECT_EQ(a.log.back().l, MAKELPARAM(110, 10)) << "in the capturing window's coordinates";
    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

}  // namespace

// A top-level window asked to paint before it reaches the screen leaves it to the toolkit's first paint of
// it (which paints it whole anyway), and that paint does come.
TEST_F(Windows, ATopLevelWindowNotYetOnScreenIsPaintedByItsFirstShowing) {
    class Counting : public CWnd {
      public:
        int paints = 0;
        void OnPaint() override {
            // Constructing the paint DC marks the window as painted; without it the same area
            // would stay due for painting.
            CPaintDC dc(this);
            ++paints;
        }
    } top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    top.Invalidate();
    top.UpdateWindow();
    EXPECT_EQ(top.paints, 0) << "not on the screen yet";
    // The first showing arrives through the toolkit's events at a time the test cannot set. The
    // loop stops at the first paint and gives up after 500 rounds of 10 ms, about five seconds.
    for (int i = 0; i < 500 && top.paints == 0; ++i) {
        platform::ProcessToolkitEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(top.paints, 1) << "painted once, by its first showing";
    top.DestroyWindow();
}

TEST_F(Windows, InvalidatingWhilePaintingPaintsAgain) {
    FrameHolder h;
    class SelfInvalidating : public CWnd {
      public:
        int paints = 0;
        void OnPaint() override {
            CPaintDC dc(this);
            // The paint DC has already cleared the invalid area when this runs, so the new request
            // must outlast the end of this paint. The first UpdateWindow still paints only once,
            // the second serves the request, and the third finds nothing due.
            if (++paints == 1) Invalidate();  // e.g. a button that shows its released face afterwards
        }
    } w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), h.frame, 4));
    w.UpdateWindow();
    EXPECT_EQ(w.paints, 1);
    w.UpdateWindow();
    EXPECT_EQ(w.paints, 2);
    w.UpdateWindow();
    EXPECT_EQ(w.paints, 2) << "nothing left to paint";
}

namespace {

// A parent that makes one visible and one invisible child while it is being created.
class ParentWithChildren : public CWnd {
  public:
    Solid shown, notShown;
    int OnCreate(LPCREATESTRUCT cs) override {
        // A refusal by the base class is passed on before any child is made.
        if (CWnd::OnCreate(cs) == -1) return -1;
        shown.color = kGreen;
        notShown.color = kRed;
        shown.Create(nullptr, "s", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), this, 1);
        // Qt shows a widget's children together with it unless they were hidden explicitly. A
        // child made without WS_VISIBLE before its parent shows therefore has to be held back on
        // purpose.
        notShown.Create(nullptr, "n", WS_CHILD, CRect(50, 0, 100, 50), this, 2);
        return 0;
    }
};

TEST_F(Windows, ChildMadeWithoutVisibleStaysHiddenWhenItsParentShows) {
    FrameHolder h;
    ParentWithChildren p;
    ASSERT_TRUE(p.Create(nullptr, "p", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), h.frame, 7));
    platform::Image img = platform::GrabWindow(&p);
    EXPECT_EQ(img.at(25, 25), kGreen);
    // The point (75, 25) lies in the hidden child's half, so red there would mean that it was
    // shown along with its parent.
    EXPECT_NE(img.at(75, 25), kRed);
    EXPECT_FALSE(p.notShown.IsWindowVisible());
    p.notShown.ShowWindow(SW_SHOW);
    EXPECT_EQ(platform::GrabWindow(&p).at(75, 25), kRed);
}

// Places far beyond any screen (a settings text can hold any int) keep their size and stay rectangles.
TEST_F(Windows, PlacesAtTheEndsOfTheCoordinateRangeKeepTheWindowsSize) {
    FrameHolder h;
    CWnd child, top;
    ASSERT_TRUE(
        child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 40, 30), h.frame, 7));
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
    const struct {
        // With a width of 40, a left edge at INT_MAX or INT_MAX - 20 would push the right edge
        // past the range of int. Only the size is checked afterwards, so the place itself may be
        // adjusted.
        int x, y;
    } places[] = {{INT_MAX, 10}, {10, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 20, INT_MAX - 20}};
    for (CWnd* w : {&child, &top}) {
        for (const auto& at : places) {
            w->MoveWindow(at.x, at.y, 40, 30);
            advance(1);
            CRect r;
            w->GetWindowRect(&r);
            // Widened before subtracting, because 32 bits could hide a wrapped edge. INT_MAX + 40
            // wraps to -2147483609; the difference is -4294967256 here, but would wrap back to 40
            // in an int.
            EXPECT_EQ(static_cast<long long>(r.right) - r.left, 40) << at.x << "," << at.y;
            EXPECT_EQ(static_cast<long long>(r.bottom) - r.top, 30) << at.x << "," << at.y;
        }
        CWnd made;
        // Here the far edges lie exactly at INT_MAX, and the window is created there instead of
        // being moved. At 10 by 10 it has little room for a caption, yet it must keep that size.
        const CRect far(INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX);
        // Creates the same kind of window as the one just moved, a child of the frame or a
        // top-level one, so both ways of creation are covered.
        if (w == &child)
            ASSERT_TRUE(made.Create(nullptr, "made", WS_CHILD | WS_VISIBLE | WS_CAPTION, far, h.frame, 8));
        else
            ASSERT_TRUE(made.CreateEx(0, nullptr, "made", WS_OVERLAPPED | WS_VISIBLE, far, nullptr, 0));
        advance(1);
        CRect r;
        made.GetWindowRect(&r);
        EXPECT_EQ(static_cast<long long>(r.right) - r.left, 10);
        EXPECT_EQ(static_cast<long long>(r.bottom) - r.top, 10);
    }
}

}  // namespace
