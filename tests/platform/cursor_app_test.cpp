// Cursors, and the application object's hold on its main window.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/dispatch.h"
#include "platform/frame.h"
#include "platform/input_sim.h"
#include "platform/wnd.h"
#include "support/app_fixture.h"

namespace {

// A knob-like window: a hand over its upper half, the standard processing (the arrow) elsewhere.
class Knob : public CWnd {
  public:
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    bool upper = false;
    void OnMouseMove(UINT, CPoint p) override { upper = p.y < 20; }
    BOOL OnSetCursor(CWnd* w, UINT hit, UINT msg) override {
        if (upper) {
            SetCursor(hand);
            return TRUE;
        }
        return CWnd::OnSetCursor(w, hit, msg);
    }
};

class Cursors : public testsupport::AppTest {};

TEST_F(Cursors, WindowsChooseTheirCursorInSetCursor) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "t", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    Knob knob;
    ASSERT_TRUE(knob.Create(nullptr, "k", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), &top, 132));
    // WM_SETCURSOR comes before WM_MOUSEMOVE, so the second move shows what the first one decided.
    platform::SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(5, 5));
    platform::SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(5, 6));
    EXPECT_EQ(platform::CursorShape(GetCursor()), 32649);
    platform::SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(5, 30));
    platform::SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(5, 31));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(LoadCursor(nullptr, IDC_SIZEALL), LoadCursor(nullptr, IDC_SIZEALL));
    EXPECT_EQ(LoadCursor(nullptr, reinterpret_cast<LPCTSTR>(std::uintptr_t{5})), nullptr);
}

// A move over a native control asks it, and through it its parents, for the cursor: a parent may choose one,
// and a parent that does not leaves the control's own (an edit's text cursor), not the arrow.
TEST_F(Cursors, ANativeControlIsAskedAndKeepsItsOwnCursorUnlessItsParentChooses) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "t", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    Knob knob;
    ASSERT_TRUE(knob.Create(nullptr, "k", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), &top, 132));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(50, 0, 150, 20), &top, 133));
    knob.upper = true;
    platform::SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(5, 5));
    ASSERT_EQ(platform::CursorShape(GetCursor()), 32649) << "the knob's hand";
    platform::SimulateMouse(&edit, WM_MOUSEMOVE, CPoint(5, 5));
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_ARROW)) << "the edit is not given the arrow";

    // A parent that chooses for its children: the move over the edit asks it.
    struct Chooser : public CWnd {
        int asked = 0;
        BOOL OnSetCursor(CWnd* w, UINT hit, UINT msg) override {
            if (w && w->GetDlgCtrlID() == 133) ++asked;
            return CWnd::OnSetCursor(w, hit, msg);
        }
    } chooser;
    ASSERT_TRUE(chooser.CreateEx(0, nullptr, "c", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CEdit child;
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &chooser, 133));
    platform::SimulateMouse(&child, WM_MOUSEMOVE, CPoint(5, 5));
    EXPECT_EQ(chooser.asked, 1);
}

TEST_F(Cursors, DrawnCursorsAreLoadedByNameAndTheWaitCursorCounts) {
    const unsigned char andMask[32] = {};
    unsigned char xorMask[32] = {};
    xorMask[0] = 0x80;
    HCURSOR arrow = CreateCursor(AfxGetInstanceHandle(), 0, 0, 16, 16, andMask, xorMask);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(platform::CursorShape(arrow), 0);
    platform::RegisterCursor("IDC_RIGHTARROW", arrow);
    EXPECT_EQ(LoadCursor(AfxGetInstanceHandle(), "IDC_RIGHTARROW"), arrow);
    EXPECT_EQ(LoadCursor(AfxGetInstanceHandle(), "IDC_LEFTARROW"), nullptr);
    CBitmap bm;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    ASSERT_TRUE(bm.CreateCompatibleBitmap(&dc, 16, 16));
    HCURSOR drawn = platform::CreateCursorFromBitmap(bm, RGB(0, 0, 0), 8, 8);
    ASSERT_NE(drawn, nullptr);
    SetCursor(drawn);
    EXPECT_EQ(GetCursor(), drawn);
    EXPECT_TRUE(DestroyCursor(drawn));
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_TRUE(DestroyCursor(arrow));
    EXPECT_EQ(LoadCursor(AfxGetInstanceHandle(), "IDC_RIGHTARROW"), nullptr);

    CWinApp app;
    EXPECT_FALSE(platform::IsWaitCursorShown());
    app.BeginWaitCursor();
    app.BeginWaitCursor();
    app.EndWaitCursor();
    EXPECT_TRUE(platform::IsWaitCursorShown());
    app.EndWaitCursor();
    EXPECT_FALSE(platform::IsWaitCursorShown());
    app.EndWaitCursor();  // one too many is harmless
    EXPECT_FALSE(platform::IsWaitCursorShown());
}

class AppTests : public testsupport::AppTest {};

TEST_F(AppTests, DestroyingTheMainFrameDeletesItAndEndsTheLoop) {
    CWinApp app;
    class Frame : public CFrameWnd {
      public:
        bool* deleted;
        explicit Frame(bool* d) : deleted(d) {}
        ~Frame() override { *deleted = true; }
    };
    bool deleted = false;
    auto* frame = new Frame(&deleted);
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CFrameWnd::rectDefault));
    app.m_pMainWnd = frame;
    EXPECT_EQ(AfxGetMainWnd(), frame);
    EXPECT_FALSE(platform::QuitRequested());
    frame->SendMessage(WM_CLOSE);  // the default close destroys the window
    EXPECT_TRUE(deleted);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(platform::QuitRequested());
}

}  // namespace

namespace {

// The real loop under the real clock: a timer closes the main window, which ends Run.
TEST(AppRealClock, MainWindowTimerCloseEndsTheLoop) {
    platform::EnsureToolkit();
    class Frame : public CFrameWnd {
      public:
        int ticks = 0;
        void OnTimer(UINT_PTR) override {
            if (++ticks == 3) PostMessage(WM_CLOSE);
        }
    };
    class App : public CWinApp {
      public:
        Frame* frame = nullptr;
        BOOL InitInstance() override {
            frame = new Frame;
            if (!frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)))
                return FALSE;
            m_pMainWnd = frame;
            frame->SetTimer(1, 10);
            return TRUE;
        }
        int ExitInstance() override { return 7; }
    } app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

}  // namespace
