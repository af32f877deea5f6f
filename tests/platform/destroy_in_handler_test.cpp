// Windows that end themselves inside their own handlers: nothing may touch them afterwards.
#include <gtest/gtest.h>

#include "platform/dispatch.h"
#include "platform/frame.h"
#include "support/app_fixture.h"

namespace {

int g_defaultCallsAfterDestroy = 0;
bool g_frameGone = false;

// A frame that closes itself on one command and answers "not handled" (FALSE) for it, as a command map
// without an entry of its own does.
class ClosingFrame : public CFrameWnd {
  public:
    ~ClosingFrame() override { g_frameGone = true; }
    BOOL OnCommand(WPARAM w, LPARAM l) override {
        if (LOWORD(w) == 505) {
            DestroyWindow();
            return FALSE;
        }
        return CFrameWnd::OnCommand(w, l);
    }
    LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (g_frameGone) ++g_defaultCallsAfterDestroy;
        return CFrameWnd::DefWindowProc(msg, w, l);
    }
};

class DestroyInHandlerTest : public testsupport::AppTest {};

TEST_F(DestroyInHandlerTest, FrameClosedByAnUnhandledCommandIsNotTouchedAgain) {
    for (bool posted : {false, true}) {
        g_frameGone = false;
        g_defaultCallsAfterDestroy = 0;
        auto* frame = new ClosingFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Rig", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        if (posted) {
            frame->PostMessage(WM_COMMAND, 505, 0);
            advance(1);
        } else {
            frame->SendMessage(WM_COMMAND, 505, 0);
        }
        EXPECT_TRUE(g_frameGone) << (posted ? "posted" : "sent");
        EXPECT_FALSE(platform::IsLiveWindow(frame));
        EXPECT_EQ(g_defaultCallsAfterDestroy, 0) << (posted ? "posted" : "sent");
    }
}

}  // namespace

namespace {

// A helper window whose clean-up path calls DestroyWindow again from its own WM_DESTROY.
class ReclosingHelper : public CWnd {
  public:
    int destroys = 0;
    int finals = 0;
    void OnDestroy() override {
        ++destroys;
        if (destroys < 100) DestroyWindow();
    }
    void PostNcDestroy() override { ++finals; }
};

TEST_F(DestroyInHandlerTest, MessageOnlyWindowDestroyedAgainFromItsDestroyIsEndedOnce) {
    ReclosingHelper w;
    ASSERT_TRUE(w.CreateMessageOnly());
    EXPECT_TRUE(w.DestroyWindow());
    EXPECT_EQ(w.destroys, 1);
    EXPECT_EQ(w.finals, 1);
    EXPECT_FALSE(platform::IsLiveWindow(&w));
    EXPECT_FALSE(w.DestroyWindow());
}

}  // namespace
