// The program on a real X display with a real window manager (Xvfb and openbox, started here): its modal
// dialogs and message boxes open above the main window with the keyboard focus and close with Escape,
// and Alt keys of the accelerator table reach their commands instead of opening menus. The window
// manager's view is read with xprop and xdotool, and keys are typed through the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "core/main_win.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/input_sim.h"
#include "x_desktop.h"

namespace {

using namespace xdesktop;

// What the window manager showed while a modal window was up.
struct Seen {
    bool up = false;                   // a window other than the main window was active
    unsigned long long active = 0;     // that window
    unsigned long long transient = 0;  // the window it is transient for
    int above = 0;                     // its place in the stack minus the main window's
};

class Desktop : public XDesktopTest {
  protected:
    void SetUp() override {
        XDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_app.m_pMainWnd = m_main = new CMainWin;
        m_mainId = platform::NativeWindowId(m_main);
        ASSERT_TRUE(PumpUntil([&] { return ActiveWindow() == m_mainId; }))
            << "the main window never got the focus";
    }

    void TearDown() override {
        if (m_main && platform::IsLiveWindow(m_main)) {
            m_main->DestroyPanels();
            m_main->DestroyWindow();
        }
        m_app.m_pMainWnd = nullptr;
        XDesktopTest::TearDown();
    }

    // Runs open() (which returns once its modal window is closed) while watching for the modal window:
    // records what the window manager shows, then types keys (xdotool syntax) to close it. A window that
    // does not close within half a minute is closed here so the test fails instead of hanging.
    Seen WhileModal(const std::function<void()>& open, const char* keys = "Escape") {
        Seen seen;
        bool typed = false;
        int polls = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ++polls;
            if (!typed) {
                const unsigned long long active = ActiveWindow();
                if (active && active != m_mainId) {
                    seen.up = true;
                    seen.active = active;
                    seen.transient = TransientFor(active);
                    seen.above = StackIndex(active) - StackIndex(m_mainId);
                    Output({"/usr/bin/xdotool", "key", "--clearmodifiers", keys});
                    typed = true;
                }
            }
            if (polls > 600) {  // about 30 s: nobody closed it
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                if (CWnd* w = CWnd::GetActiveWindow(); w && w != m_main)
                    if (auto* d = dynamic_cast<CDialog*>(w)) d->EndDialog(IDABORT);
            }
        });
        watch.start(50);
        open();
        watch.stop();
        return seen;
    }

    void ExpectAboveAndTransient(const Seen& seen) {
        ASSERT_TRUE(seen.up) << "no window came up with the focus";
        EXPECT_EQ(seen.transient, m_mainId) << "transient for the main window";
        EXPECT_GT(seen.above, 0) << "stacked above the main window";
    }

    CWinApp m_app;
    CMainWin* m_main = nullptr;
    unsigned long long m_mainId = 0;
};

}  // namespace

TEST_F(Desktop, DialogsOpenAboveTheMainWindowWithTheFocusAndEscapeClosesThem) {
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    CWnd* preset = g_swlpanel->GetDlgItem(401);  // the first filter preset
    ASSERT_NE(preset, nullptr);
    const Case cases[] = {
        {"Help > About", [&] { m_main->SendMessage(WM_COMMAND, 511, 0); }},
        {"Radio > Radio Test", [&] { m_main->SendMessage(WM_COMMAND, kRadioTestCommand, 0); }},
        {"filter preset right click",
         [&] {
             platform::SimulateMouse(preset, WM_RBUTTONDOWN, CPoint(3, 3));
             platform::SimulateMouse(preset, WM_RBUTTONUP, CPoint(3, 3));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t shown = platform::DialogLog().size();
        const Seen seen = WhileModal(c.open);
        EXPECT_EQ(platform::DialogLog().size(), shown + 1) << "one dialog ran";
        ExpectAboveAndTransient(seen);
        EXPECT_TRUE(m_main->IsWindowEnabled());
        EXPECT_TRUE(PumpUntil([&] { return ActiveWindow() == m_mainId; })) << "the focus comes back";
    }
}

TEST_F(Desktop, MessageBoxOpensAboveTheMainWindowWithTheFocus) {
    // Help without its document says so in a message box.
    const size_t before = platform::MessageBoxLog().size();
    const Seen seen = WhileModal([&] { m_main->SendMessage(WM_COMMAND, 510, 0); });
    ASSERT_EQ(platform::MessageBoxLog().size(), before + 1);
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "Help");
    ExpectAboveAndTransient(seen);
    EXPECT_TRUE(PumpUntil([&] { return ActiveWindow() == m_mainId; }));
}

TEST_F(Desktop, AltKeysTypedAtTheMainWindowRunTheirCommandsNotTheMenus) {
    // Alt+H is both the Help menu's mnemonic and the table's hot-key list, which is a message box.
    const size_t before = platform::MessageBoxLog().size();
    const Seen seen = WhileModal([&] {
        Output({"/usr/bin/xdotool", "key", "--clearmodifiers", "alt+h"});
        PumpUntil([&] { return platform::MessageBoxLog().size() > before; });
    });
    ASSERT_EQ(platform::MessageBoxLog().size(), before + 1) << "Alt+H showed the hot-key list";
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "Hot Keys");
    ExpectAboveAndTransient(seen);
}
