// Top-level windows stack as on Windows: a dialog stands above its owner, is transient for it and takes
// the focus; an owner's own activation never covers its modal dialog; styles ask for the decorations
// Windows would draw, and a child window's close box closes it.
#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/frame.h"
#include "platform/input_sim.h"
#include "platform/wnd.h"
#include "support/app_fixture.h"
#include "support/ui_script.h"

namespace {

// A frame that, like the program's main window, brings itself to the top whenever it is activated or
// deactivated.
class EagerFrame : public CFrameWnd {
  public:
    int activations = 0;
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override {
        CFrameWnd::OnActivate(state, other, minimized);
        ++activations;
        BringWindowToTop();
    }
};

DialogTemplate SmallDialog() {
    DialogTemplate t;
    t.caption = "About";
    t.cx = 120;
    t.cy = 60;
    t.items = {{"BUTTON", "OK", IDOK, 35, 40, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
               {"STATIC", "Version", -1, 5, 5, 100, 10, 0}};
    return t;
}

class Stacking : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        frame = new EagerFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Rig", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
        platform::ProcessToolkitEvents();
    }
    void TearDown() override {
        if (platform::IsLiveWindow(frame)) frame->DestroyWindow();
    }
    EagerFrame* frame = nullptr;
};

}  // namespace

TEST_F(Stacking, ModalDialogStandsAboveItsOwnerTakesTheFocusAndAnswersTheKeyboard) {
    for (UINT key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Escape" : "Enter");
        bool ended = false;
        testsupport::DialogScript script([&](CDialog& d) {
            platform::ProcessToolkitEvents();
            ASSERT_FALSE(platform::TopLevelStack().empty());
            EXPECT_EQ(platform::TopLevelStack().back(), &d);
            EXPECT_EQ(platform::TransientOwnerOf(&d), frame);
            EXPECT_EQ(CWnd::GetActiveWindow(), &d);
            EXPECT_TRUE(platform::HasSystemFocus(&d));
            // The owner raising and activating itself (it does so on every activation change) leaves
            // its dialog in front with the focus.
            frame->BringWindowToTop();
            frame->SetActiveWindow();
            platform::ProcessToolkitEvents();
            EXPECT_EQ(platform::TopLevelStack().back(), &d);
            EXPECT_EQ(CWnd::GetActiveWindow(), &d);
            EXPECT_TRUE(platform::HasSystemFocus(&d));
            platform::SimulateKey(nullptr, key);
            ended = d.IsEnded();
        });
        CDialog dialog(SmallDialog(), frame);
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(ended) << "the key closed the dialog";
        EXPECT_EQ(result, key == VK_ESCAPE ? IDCANCEL : IDOK);
        EXPECT_EQ(CWnd::GetActiveWindow(), frame) << "the owner is active again";
        EXPECT_TRUE(frame->IsWindowEnabled());
    }
}

TEST_F(Stacking, OwnedPopupFollowsItsOwnerToTheTop) {
    frame->DestroyWindow();  // it takes the top back whenever it loses the activation
    auto* owner = new CFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300)));
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "Status", WS_POPUP | WS_BORDER, CRect(10, 10, 110, 40), owner, 0));
    auto* other = new CFrameWnd;
    ASSERT_TRUE(other->Create(nullptr, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 300, 300)));
    popup.ShowWindow(SW_SHOWNA);
    other->BringWindowToTop();
    EXPECT_EQ(platform::TopLevelStack().back(), other);
    owner->BringWindowToTop();
    EXPECT_EQ(platform::TopLevelStack(), (std::vector<CWnd*>{other, owner, &popup}));
    EXPECT_EQ(platform::TransientOwnerOf(&popup), owner);
    popup.DestroyWindow();
    other->DestroyWindow();
    owner->DestroyWindow();
}

TEST_F(Stacking, StylesAskForTheDecorationsWindowsDraws) {
    const struct {
        const char* what;
        DWORD style;
        bool title, close, minimize, maximize, frameless;
    } cases[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, true, true, true, true, false},
        {"caption and system menu", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, true, true, false, false, false},
        {"caption only", WS_OVERLAPPED | WS_CAPTION, true, false, false, false, false},
        {"pop-up with a caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, true, true, false, false, false},
        {"bare pop-up", WS_POPUP, false, false, false, false, true},
        {"pop-up with a border", WS_POPUP | WS_BORDER, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        CWnd w;
        ASSERT_TRUE(w.CreateEx(0, nullptr, c.what, c.style, CRect(0, 0, 200, 100), nullptr, 0)) << c.what;
        const platform::Decorations d = platform::DecorationsOf(&w);
        EXPECT_EQ(d.title, c.title) << c.what;
        EXPECT_EQ(d.close, c.close) << c.what;
        EXPECT_EQ(d.minimize, c.minimize) << c.what;
        EXPECT_EQ(d.maximize, c.maximize) << c.what;
        EXPECT_EQ(d.frameless, c.frameless) << c.what;
        w.DestroyWindow();
    }
    CWnd owned;
    ASSERT_TRUE(owned.CreateEx(0, nullptr, "Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               CRect(0, 0, 200, 100), frame, 0));
    EXPECT_TRUE(platform::DecorationsOf(&owned).dialog);
}

TEST_F(Stacking, ChildWindowCloseBoxClosesIt) {
    // A floating child window with a caption and a system menu (the call-lookup window's style).
    struct Child : CWnd {
        int closes = 0;
        void OnClose() override {
            ++closes;
            CWnd::OnClose();
        }
    };
    Child lookup;
    ASSERT_TRUE(lookup.Create(nullptr, "Call Lookup", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                              CRect(20, 20, 320, 170), frame, 1));
    const CRect box = platform::CloseBoxOf(&lookup);
    ASSERT_FALSE(box.IsRectEmpty());
    CRect wr;
    lookup.GetWindowRect(&wr);
    EXPECT_GT(box.left, wr.Width() / 2) << "at the right end of the caption";
    EXPECT_LT(box.bottom, GetSystemMetrics(SM_CYCAPTION) + 6);
    // Without a system menu there is no box.
    CWnd plain;
    ASSERT_TRUE(
        plain.Create(nullptr, "Plain", WS_CHILD | WS_VISIBLE | WS_CAPTION, CRect(0, 0, 100, 100), frame, 2));
    EXPECT_TRUE(platform::CloseBoxOf(&plain).IsRectEmpty());
    // A press on the caption elsewhere does not close; on the box it does.
    const CPoint caption(wr.left + 10, wr.top + box.top + 2);
    EXPECT_EQ(lookup.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
    const CPoint onBox(wr.left + box.CenterPoint().x, wr.top + box.CenterPoint().y);
    EXPECT_EQ(lookup.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onBox.x, onBox.y)), HTCLOSE);
    lookup.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(onBox.x, onBox.y));
    EXPECT_EQ(lookup.closes, 1);
    EXPECT_FALSE(platform::IsLiveWindow(&lookup));
}
