// Message delivery and timers under the manual clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <vector>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/wnd.h"
#include "support/app_fixture.h"
#include "support/ui_script.h"

namespace {

constexpr UINT WM_ASK = WM_USER + 1;
constexpr UINT WM_ASK_OTHER = WM_USER + 2;

class Echo : public CWnd {
  public:
    CWnd* other = nullptr;
    std::vector<UINT_PTR> ticks;
    std::vector<DWORD> tickTimes;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_ASK) {
            // Nested sends: to itself (deeper by one) and to another window, whose answers come back here.
            if (w == 0) return 1;
            LRESULT inner = SendMessage(WM_ASK, w - 1, 0);
            LRESULT theirs = other ? other->SendMessage(WM_ASK_OTHER, w, 0) : 0;
            return inner * 10 + theirs;
        }
        if (msg == WM_ASK_OTHER) return static_cast<LRESULT>(w) + 100;
        return CWnd::WindowProc(msg, w, l);
    }
    void OnTimer(UINT_PTR id) override {
        ticks.push_back(id);
        tickTimes.push_back(GetTickCount());
    }
};

class Messages : public testsupport::AppTest {};

TEST_F(Messages, SendMessageReentersAndSeesNestedResults) {
    Echo a, b;
    ASSERT_TRUE(a.CreateMessageOnly());
    ASSERT_TRUE(b.CreateMessageOnly());
    a.other = &b;
    // depth 2: inner(depth1) = inner(depth0)*10 + 101 = 111; result = 111*10 + 102 = 1212
    EXPECT_EQ(a.SendMessage(WM_ASK, 2), 1212);
    // A window-backed window answers the same way.
    Echo w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "w", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    w.other = &b;
    EXPECT_EQ(w.SendMessage(WM_ASK, 1), 10 + 101);
}

TEST_F(Messages, PostedMessagesWaitForTheClockAndDeadWindowsGetNone) {
    Echo a;
    ASSERT_TRUE(a.CreateMessageOnly());
    a.SetTimer(7, 0);  // fires on the next clock step
    EXPECT_TRUE(a.ticks.empty());
    advance(1);
    EXPECT_EQ(a.ticks.size(), 1u);
    a.DestroyWindow();
    EXPECT_FALSE(a.PostMessage(WM_USER));
    advance(10);
    EXPECT_EQ(a.ticks.size(), 1u);
}

TEST_F(Messages, TimerRules) {
    Echo a;
    ASSERT_TRUE(a.CreateMessageOnly());
    const DWORD t0 = GetTickCount();
    a.SetTimer(1, 100);
    advance(60);
    // Re-arming a running id restarts it with the new period, from now.
    a.SetTimer(1, 200);
    advance(199);
    EXPECT_TRUE(a.ticks.empty());
    advance(1);
    ASSERT_EQ(a.ticks.size(), 1u);
    EXPECT_EQ(a.tickTimes[0] - t0, 260u);
    // Killing a stopped id is harmless; killing twice too.
    EXPECT_FALSE(a.KillTimer(99));
    EXPECT_TRUE(a.KillTimer(1));
    EXPECT_FALSE(a.KillTimer(1));
    advance(1000);
    EXPECT_EQ(a.ticks.size(), 1u);
}

TEST_F(Messages, AtMostOneTickPendingWhenTheLoopIsLate) {
    Echo a;
    ASSERT_TRUE(a.CreateMessageOnly());
    a.SetTimer(3, 10);
    // The program was busy for a second: one tick, not a hundred.
    Sleep(1000);
    platform::ProcessPendingMessages();
    EXPECT_EQ(a.ticks.size(), 1u);
    advance(9);
    EXPECT_EQ(a.ticks.size(), 1u);
    advance(1);
    EXPECT_EQ(a.ticks.size(), 2u);
}

TEST_F(Messages, TicksKeepComingInsideAnOpenMessageBox) {
    Echo a;
    ASSERT_TRUE(a.CreateMessageOnly());
    a.SetTimer(5, 100);
    testsupport::MessageBoxScript boxes;
    size_t ticksWhileOpen = 0;
    boxes.onBox([&](const std::string& caption, const std::string& text, UINT) {
        EXPECT_EQ(caption, "Radio");
        EXPECT_EQ(text, "Port lost");
        const size_t before = a.ticks.size();
        platform::AdvanceClock(350);
        ticksWhileOpen = a.ticks.size() - before;
        return IDRETRY;
    });
    EXPECT_EQ(MessageBox(nullptr, "Port lost", "Radio", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(ticksWhileOpen, 3u);
    ASSERT_EQ(boxes.texts(), std::vector<std::string>{"Port lost"});
}

TEST_F(Messages, MessageBoxAnswersByType) {
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDNO).answer(IDCANCEL).answer(IDOK /* not offered by YESNO */).answer(IDRETRY);
    EXPECT_EQ(AfxMessageBox("a", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox("b", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("c", MB_YESNO | MB_DEFBUTTON2), IDNO);  // default button
    EXPECT_EQ(AfxMessageBox("d", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(AfxMessageBox("e", MB_OK), IDOK);  // queue used up: the default
    ASSERT_EQ(boxes.shown().size(), 5u);
    EXPECT_EQ(boxes.shown()[2].answer, IDNO);
    EXPECT_EQ(boxes.shown()[0].type & MB_ICONMASK, MB_ICONQUESTION);
}

TEST_F(Messages, ANoticeReturnsAtOnceAndStaysUpWhileTimersRun) {
    Echo owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    owner.SetTimer(5, 100);
    testsupport::MessageBoxScript boxes;
    std::vector<std::string> scripted;
    boxes.onBox([&](const std::string& caption, const std::string& text, UINT type) {
        scripted.push_back(caption + ": " + text);
        EXPECT_EQ(type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
        return IDCANCEL;  // not offered: changes nothing
    });
    const platform::NoticeId id = platform::ShowNotice(&owner, "Port lost", "Radio", MB_ICONWARNING);
    ASSERT_NE(id, 0);
    EXPECT_EQ(scripted, std::vector<std::string>{"Radio: Port lost"}) << "the script reads the text";
    ASSERT_EQ(boxes.shown().size(), 1u) << "logged when shown";
    EXPECT_EQ(boxes.shown()[0].answer, IDOK);
    EXPECT_TRUE(owner.IsWindowEnabled()) << "the owner stays usable";
    advance(350);
    EXPECT_EQ(owner.ticks.size(), 3u) << "ticks run while the notice is up";
    ASSERT_TRUE(platform::IsNoticeOpen(id));
    const auto open = platform::OpenNotices();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].id, id);
    EXPECT_EQ(open[0].caption, "Radio");
    EXPECT_EQ(open[0].text, "Port lost");

    // Taken down by the program, or by the operator's click; either way only that one goes.
    const platform::NoticeId second = platform::ShowNotice(nullptr, "Second");
    const platform::NoticeId third = platform::ShowNotice(nullptr, "Third");
    platform::CloseNotice(id);
    EXPECT_FALSE(platform::IsNoticeOpen(id));
    EXPECT_TRUE(platform::ClickNoticeOk(second));
    EXPECT_FALSE(platform::IsNoticeOpen(second));
    EXPECT_FALSE(platform::ClickNoticeOk(second)) << "already closed";
    platform::CloseNotice(second);
    platform::CloseNotice(0);
    ASSERT_EQ(platform::OpenNotices().size(), 1u);
    EXPECT_EQ(platform::OpenNotices()[0].id, third);
    EXPECT_EQ(platform::OpenNotices()[0].text, "Third");
    const std::string appName = AfxGetAppName();
    EXPECT_EQ(platform::OpenNotices()[0].caption, appName.empty() ? "Error" : appName)
        << "no caption: the program's name, as for a box";
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Port lost", "Second", "Third"}));
    // The same message again while it is up (a port failing on every tick) is the one box, not a pile;
    // once it is closed, the message comes up anew.
    EXPECT_EQ(platform::ShowNotice(nullptr, "Third"), third);
    EXPECT_EQ(platform::OpenNotices().size(), 1u);
    const platform::NoticeId other = platform::ShowNotice(nullptr, "Third", "Radio");
    EXPECT_NE(other, third) << "another caption is another message";
    platform::CloseNotice(other);
    platform::CloseNotice(third);
    EXPECT_NE(platform::ShowNotice(nullptr, "Third"), third);
    owner.DestroyWindow();
}

TEST_F(Messages, ANoticeOfAWindowNotShownYetComesUpWithIt) {
    Echo owner;  // being created: not shown yet
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    const platform::NoticeId id = platform::ShowNotice(&owner, "Port lost");
    EXPECT_TRUE(platform::IsNoticeOpen(id));
    EXPECT_FALSE(platform::ClickNoticeOk(id)) << "not on screen before its owner";
    owner.ShowWindow(SW_SHOW);
    EXPECT_TRUE(platform::ClickNoticeOk(id)) << "up with its owner";
    EXPECT_TRUE(platform::OpenNotices().empty());
    owner.DestroyWindow();
}

// A short message under the program's long name: the notice is wide enough for its title bar to show the
// title whole (in bold, as title bars mostly draw it, beside the bar's icon and buttons), not cut short.
TEST_F(Messages, ANoticeIsWideEnoughForItsTitle) {
    const std::string title = "Vexa Radio Control Panel";
    for (const std::string text : {"/dev/null is defective", "x"}) {
        SCOPED_TRACE(text);
        const platform::NoticeId id = platform::ShowNotice(nullptr, text, title.c_str());
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text().toStdString() == text)
                box = b;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), title);
        QFont bold = box->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        EXPECT_GE(box->width(), fm.horizontalAdvance(QString::fromStdString(title)) + 3 * fm.height());
        platform::CloseNotice(id);
    }
}

TEST_F(Messages, WithoutScriptABoxNeverWaits) {
    platform::ClearMessageBoxLog();
    EXPECT_EQ(AfxMessageBox("x", MB_YESNO), IDYES);
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].text, "x");
}

}  // namespace

namespace {

// A window that keeps posting to itself must not keep the real-clock loop from its other work.
TEST(MessagesRealClock, SelfRepostingWindowDoesNotStarveTheLoop) {
    platform::EnsureToolkit();
    class Chain : public CWnd {
      public:
        int handled = 0;
        LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
            if (msg == WM_USER + 9) {
                ++handled;
                PostMessage(WM_USER + 9);
                return 0;
            }
            return CWnd::WindowProc(msg, w, l);
        }
    } chain;
    ASSERT_TRUE(chain.CreateMessageOnly());
    chain.PostMessage(WM_USER + 9);
    chain.PostMessage(WM_USER + 9);
    platform::ProcessPendingMessages();  // returns: only what was queued before the pass runs
    EXPECT_EQ(chain.handled, 2);
    platform::ProcessPendingMessages();
    EXPECT_EQ(chain.handled, 4);
    chain.DestroyWindow();
}

}  // namespace

namespace {

TEST(MessagesRealClock, WithoutADisplayABoxTakesItsDefaultAtOnce) {
    platform::EnsureToolkit();
    ASSERT_FALSE(platform::CanWaitForUser());  // the tests run on the offscreen platform
    platform::ClearMessageBoxLog();
    EXPECT_EQ(AfxMessageBox("Radio not found", MB_YESNO | MB_DEFBUTTON2), IDNO);
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].answer, IDNO);
}

}  // namespace

TEST(RegisteredMessages, SameNameSameNumberInTheRegisteredRange) {
    const UINT a = RegisterWindowMessageA("WaveNode RegisterWindowMessage Export Messages");
    const UINT b = RegisterWindowMessageA("WaveNode RegisterWindowMessage Receive Messages");
    EXPECT_GE(a, 0xC000u);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessageA("wavenode registerwindowmessage export messages"), a);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}
