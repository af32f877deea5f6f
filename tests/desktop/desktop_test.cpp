// The program on a real X display with a real window manager (Xvfb and openbox, started here): its modal
// dialogs, message boxes and notices open above the main window with the keyboard focus and close with keys,
// and Alt keys of the accelerator table reach their commands instead of opening menus; Help without a
// viewer says where the guide is. The window
// manager's view is read with xprop and xdotool, and keys are typed through the X server.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/main_win.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "peers/pty_radio.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/input_sim.h"
#include "platform/process.h"
#include "platform/serial.h"
#include "settingswin/settings_window.h"
#include "support/app_fixture.h"
#include "support/ui_script.h"
#include "widgets/bistate_button.h"
#include "x_desktop.h"

// From radio/command/radio_command.h, which cannot stand beside the toolkit's headers (a member there is
// named like one of the toolkit's keywords).
void ReportPortError(const std::string& prefix, const std::string& name, DWORD error);
void PortErrorOver(const std::string& prefix);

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
        BeforeMainWindow();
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

    // What a test needs in place before the program starts (settings, a radio).
    virtual void BeforeMainWindow() {}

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

// A short message under the program's long name: the box is wide enough for the title bar to show the
// title whole (in bold, as title bars mostly draw it, beside the bar's icon and buttons).
TEST_F(Desktop, AMessageBoxIsWideEnoughForItsTitle) {
    const QString title = "Vexa Radio Control Panel";
    int width = -1, wanted = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || width >= 0) return;
        QFont bold = box->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        wanted = fm.horizontalAdvance(title) + 3 * fm.height();
        width = box->width();
        box->done(0);
    });
    watch.start(50);
    ::MessageBox(m_main, "x", title.toStdString().c_str(), MB_OK);
    watch.stop();
    ASSERT_GE(width, 0) << "no box came up";
    EXPECT_GE(width, wanted);
}

TEST_F(Desktop, APortNoticeStandsAboveTheMainWindowWithoutDisablingItAndGoesWhenThePortIsBack) {
    const std::string text = "Error accessing Primary /dev/rigdesk-gone.  It does not exist.\r\n";
    // The notice is found as the window the manager holds transient for the main window; which window has the
    // focus when it maps depends on how late the manager handles the main window's own activation.
    unsigned long long found = 0;
    const auto noticeUp = [&] {
        found = 0;
        for (unsigned long long id : Stacking())
            if (id != m_mainId && TransientFor(id) == m_mainId) found = id;
        return found != 0;
    };
    // Closed by the operator's Enter.
    ReportPortError("Primary ", "/dev/rigdesk-gone", kSerialNotFound);
    ASSERT_TRUE(PumpUntil(noticeUp)) << "the notice never came up";
    const unsigned long long notice = found;
    EXPECT_GT(StackIndex(notice) - StackIndex(m_mainId), 0) << "stacked above the main window";
    EXPECT_TRUE(m_main->IsWindowEnabled()) << "the main window stays usable beside it";
    ASSERT_EQ(platform::OpenNotices().size(), 1u);
    EXPECT_EQ(platform::OpenNotices()[0].text, text);
    // The operator brings it forward (it normally has the focus already) and presses Enter.
    // (No "--sync": it would wait without limit for a window that never becomes active.)
    ASSERT_TRUE(PumpUntil([&] {
        if (ActiveWindow() == notice) return true;
        Output({"/usr/bin/xdotool", "windowactivate", std::to_string(notice)});
        return false;
    })) << "the notice takes the focus";
    Output({"/usr/bin/xdotool", "key", "--clearmodifiers", "Return"});
    EXPECT_TRUE(PumpUntil([] { return platform::OpenNotices().empty(); })) << "Enter closes it";

    // Taken down by the program once the port opens again.
    ReportPortError("Primary ", "/dev/rigdesk-gone-too", kSerialNotFound);
    ASSERT_TRUE(PumpUntil(noticeUp));
    const unsigned long long second = found;
    PortErrorOver("Primary ");
    EXPECT_TRUE(platform::OpenNotices().empty());
    EXPECT_TRUE(PumpUntil([&] { return StackIndex(second) < 0; })) << "its window is gone";
    EXPECT_TRUE(PumpUntil([&] { return ActiveWindow() == m_mainId; })) << "the focus comes back";
}

// A radio port missing at start (the radio switched off): its notice is not hidden by the main window that
// shows after it.
class DesktopPortMissing : public Desktop {
  protected:
    void BeforeMainWindow() override {
        m_dir->write("talvane.ini",
                     "[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=/dev/rigdesk-gone\n");
    }
};

TEST_F(DesktopPortMissing, TheNoticeOfAPortMissingAtStartStandsAboveTheMainWindow) {
    ASSERT_EQ(platform::OpenNotices().size(), 1u);
    EXPECT_EQ(platform::OpenNotices()[0].text,
              "Error accessing Primary /dev/rigdesk-gone.  It does not exist.\r\n");
    unsigned long long notice = 0;
    ASSERT_TRUE(PumpUntil([&] {
        for (unsigned long long id : Stacking())
            if (id != m_mainId && TransientFor(id) == m_mainId) notice = id;
        return notice != 0;
    })) << "no window transient for the main window";
    EXPECT_GT(StackIndex(notice) - StackIndex(m_mainId), 0) << "stacked above the main window";
    EXPECT_TRUE(m_main->IsWindowEnabled());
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

namespace {

// The program started against a TS-590 simulated on a pseudo-terminal, as an operator first meets it.
class DesktopWithRadio : public Desktop {
  protected:
    void BeforeMainWindow() override {
        m_radio = std::make_unique<peers::PtyRadio>(peers::PtyRadio::Family::Kenwood);
        ASSERT_TRUE(m_radio->ok());
        m_radio->SetId("ID021;");
        m_radio->Start();
        m_dir->write("talvane.ini",
                     "[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + m_radio->path() + "\n");
    }
    void TearDown() override {
        Desktop::TearDown();
        if (m_radio) m_radio->Stop();
    }
    // Waits until the program has woken the radio: the operator's first input then meets the program as it
    // takes over the radio's first reports.
    void WaitForTheRadio() {
        ASSERT_TRUE(PumpUntil(
            [&] {
                const auto r = m_radio->Received();
                return std::find(r.begin(), r.end(), "ID;") != r.end();
            },
            20000))
            << "the radio was not woken";
    }
    bool RadioBetween(double lowMhz, double highMhz) const {
        const double f = static_cast<double>(m_radio->FrequencyA()) / 1e6;
        return f >= lowMhz && f < highMhz;
    }
    bool Lit(int id) const {
        CBiStateButton* b = g_swlpanel ? g_swlpanel->Button(id) : nullptr;
        return b && b->GetBiState() == 1;
    }
    std::unique_ptr<peers::PtyRadio> m_radio;
};

}  // namespace

TEST_F(DesktopWithRadio, BandKeysPressedOneSecondApartBothChangeTheBand) {
    WaitForTheRadio();
    Output({"/usr/bin/xdotool", "key", "--clearmodifiers", "ctrl+F2"});
    Pump(1000);
    Output({"/usr/bin/xdotool", "key", "--clearmodifiers", "ctrl+F7"});
    EXPECT_TRUE(PumpUntil([&] { return RadioBetween(21.0, 21.45) && Lit(40029); }))
        << "Ctrl+F7 took the radio to 15 m: " << m_radio->FrequencyA();
    // Ctrl+F2 was not lost either: the radio was sent to 80 m first.
    int eighty = -1, fifteen = -1, n = 0;
    for (const std::string& c : m_radio->Received()) {
        if (c.size() == 14 && c.rfind("FA", 0) == 0) {
            const double mhz = std::atof(c.substr(2, 11).c_str()) / 1e6;
            if (mhz >= 3.5 && mhz < 4.0 && eighty < 0) eighty = n;
            if (mhz >= 21.0 && mhz < 21.45) fifteen = n;
        }
        ++n;
    }
    EXPECT_GE(eighty, 0) << "Ctrl+F2 sent the radio to 80 m";
    EXPECT_LT(eighty, fifteen) << "before Ctrl+F7 sent it to 15 m";
}

TEST_F(DesktopWithRadio, AFirstClickOnTheSsbFortyButtonSelectsFortyMetres) {
    WaitForTheRadio();
    CWnd* forty = g_swlpanel->GetDlgItem(40124);
    ASSERT_NE(forty, nullptr);
    ASSERT_EQ(forty->GetWindowTextString(), "40");
    // The point within the main window, which the X server places: the program may still be busy with
    // the radio and not yet know where the window manager put it.
    CRect r, main;
    forty->GetWindowRect(&r);
    m_main->GetWindowRect(&main);
    const CPoint at = r.CenterPoint() - main.TopLeft();
    Output({"/usr/bin/xdotool", "mousemove", "--window", std::to_string(m_mainId), std::to_string(at.x),
            std::to_string(at.y), "click", "1"});
    EXPECT_TRUE(PumpUntil([&] { return RadioBetween(7.0, 7.3) && Lit(40124); }))
        << "the radio is at " << m_radio->FrequencyA();
}

TEST_F(Desktop, ViewMenuChecksFollowWhatIsShown) {
    QMenuBar* bar = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && static_cast<unsigned long long>(top->winId()) == m_mainId)
            bar = top->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->actions().size(), 2);
    QMenu* view = bar->actions()[1]->menu();
    ASSERT_NE(view, nullptr);
    // Opens the View menu as the operator does and reads its check marks by command.
    auto checked = [&](UINT id) {
        view->popup(bar->mapToGlobal(QPoint(40, bar->height())));
        Pump(200);
        bool on = false, found = false;
        for (QAction* a : view->actions())
            if (a->data().isValid() && a->data().toUInt() == id) found = true, on = a->isChecked();
        view->hide();
        Pump(100);
        EXPECT_TRUE(found) << id;
        return on;
    };
    EXPECT_TRUE(g_dialogbar.IsWindowVisible());
    EXPECT_TRUE(checked(40015)) << "Control Bar shown and checked";
    EXPECT_TRUE(checked(40010)) << "Radio shown and checked";
    m_main->SendMessage(WM_COMMAND, 40015, 0);
    ASSERT_FALSE(g_dialogbar.IsWindowVisible());
    EXPECT_FALSE(checked(40015)) << "Control Bar hidden, unchecked";
    m_main->SendMessage(WM_COMMAND, 40015, 0);
    EXPECT_TRUE(checked(40015));
    const struct {
        UINT id;
        CWnd* wnd;
    } toggles[] = {{40013, &g_stationwnd}, {40021, g_transops}};
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.id);
        for (int round = 0; round < 2; ++round) {
            m_main->SendMessage(WM_COMMAND, t.id, 0);
            Pump(100);
            EXPECT_EQ(checked(t.id), static_cast<bool>(t.wnd->IsWindowVisible()));
        }
    }
}

// The drop-down list is built when first opened; a font the box was given before that still reaches it,
// and so does one given after it.
TEST_F(Desktop, ADropDownListShowsItsBoxsFontWhenFirstOpened) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "list host", WS_POPUP | WS_VISIBLE, CRect(300, 20, 800, 80), m_main, 0));
    CFont big;
    ASSERT_TRUE(big.CreateFont(-40, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
    CComboBox plain, large, later;
    int x = 10;
    for (CComboBox* c : {&plain, &large, &later}) {
        ASSERT_TRUE(c->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(x, 5, x + 150, 400), &host, 100));
        x += 160;
        for (const char* s : {"160m", "80m", "40m", "20m", "15m", "10m"}) c->AddString(s);
    }
    large.SetFont(&big);
    Pump(300);
    auto droppedHeight = [&](CComboBox& c) {
        c.ShowDropDown(TRUE);
        EXPECT_TRUE(PumpUntil([&] { return !platform::DroppedListRectOf(&c).IsRectEmpty(); }));
        const int h = platform::DroppedListRectOf(&c).Height();
        c.ShowDropDown(FALSE);
        Pump(100);
        return h;
    };
    const int plainHeight = droppedHeight(plain);
    ASSERT_GT(plainHeight, 0);
    EXPECT_GT(droppedHeight(large), plainHeight * 3 / 2) << "six rows in a 40-pixel font";
    droppedHeight(later);
    later.SetFont(&big);
    EXPECT_GT(droppedHeight(later), plainHeight * 3 / 2) << "a font given after the list was built";
}

TEST_F(Desktop, ALongDropDownListStaysOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (int top : {20, screen.height() - 60}) {
        SCOPED_TRACE(top);
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, nullptr, "list host", WS_POPUP | WS_VISIBLE,
                                  CRect(300, top, 600, top + 40), m_main, 0));
        CComboBox list;
        // A rectangle as tall as the list would be, as the settings window's radio list has.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL,
                                CRect(10, 5, 250, 1200), &host, 100));
        for (int i = 0; i < 60; ++i) list.AddString(("Radio model " + std::to_string(i)).c_str());
        list.SetCurSel(30);
        Pump(300);
        list.ShowDropDown(TRUE);
        ASSERT_TRUE(PumpUntil([&] { return !platform::DroppedListRectOf(&list).IsRectEmpty(); }));
        const CRect dropped = platform::DroppedListRectOf(&list);
        CRect box;
        list.GetWindowRect(&box);
        EXPECT_GE(dropped.top, screen.top());
        EXPECT_LE(dropped.bottom, screen.top() + screen.height()) << "the list ends on the screen";
        EXPECT_TRUE(dropped.bottom <= box.top + 1 || dropped.top >= box.bottom - 1)
            << "the list opens below or above its box, which stays in view";
        EXPECT_GT(dropped.Height(), 3 * (box.Height() - 6)) << "several entries show";
        list.ShowDropDown(FALSE);
        Pump(100);
        list.DestroyWindow();
        host.DestroyWindow();
    }
}

TEST_F(Desktop, RadioTestShowsOnTheScreenWithItsButtonsWhereverTheMainWindowStands) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The main window partly off the screen's right and bottom edges: centred over it, the dialog would be
    // out of sight.
    m_main->SetWindowPos(nullptr, screen.width() - 300, screen.height() - 200, 1600, 1000,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(500);
    CRect shown;
    std::vector<std::string> captions;
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dlg = dynamic_cast<CDialog*>(CWnd::GetActiveWindow());
        if (!dlg || seen) return;
        seen = true;
        dlg->GetWindowRect(&shown);
        for (int id : {3210, 3211, 3213, 3214})
            if (CWnd* b = dlg->GetDlgItem(id); b && b->IsWindowVisible())
                captions.push_back(b->GetWindowTextString());
        dlg->EndDialog(IDCANCEL);
    });
    watch.start(50);
    QTimer::singleShot(8000, [] {
        if (auto* dlg = dynamic_cast<CDialog*>(CWnd::GetActiveWindow())) dlg->EndDialog(IDABORT);
    });
    m_main->SendMessage(WM_COMMAND, kRadioTestCommand, 0);
    watch.stop();
    ASSERT_TRUE(seen) << "the dialog came up with the focus";
    EXPECT_GE(shown.left, 0);
    EXPECT_GE(shown.top, 0);
    EXPECT_LE(shown.right, screen.width()) << "within the screen";
    EXPECT_LE(shown.bottom, screen.height());
    EXPECT_EQ(captions, (std::vector<std::string>{"Ref-Pwr", "Fwd-Pwr", "E-Port", "Signal"}));
}

// With no program to show a PDF, Help > "Vexa Help" (clicked in the menu bar) names the guide's full path.
TEST_F(Desktop, HelpWithoutAViewerNamesWhereTheGuideIs) {
    const std::string programFolder = m_dir->file("program");
    ASSERT_TRUE(std::filesystem::create_directory(programFolder));
    std::FILE* guide = std::fopen((programFolder + "/talvane.pdf").c_str(), "w");
    ASSERT_NE(guide, nullptr);
    std::fputs("%PDF-1.4 shipped\n", guide);
    std::fclose(guide);
    platform::SetExecutableDirForTest(programFolder);
    // The desktop's viewer is missing here as on a station without one; where it is installed, the viewer
    // is reported missing in its place.
    if (Have("/usr/bin/xdg-open")) platform::SetOpenDocumentHook([](const std::string&) { return -1L; });
    testsupport::MessageBoxScript boxes;

    QMenuBar* bar = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && static_cast<unsigned long long>(top->winId()) == m_mainId)
            bar = top->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* helpTitle = nullptr;
    QAction* help = nullptr;
    for (QAction* title : bar->actions())
        if (QMenu* menu = title->menu())
            for (QAction* item : menu->actions())
                if (item->data().isValid() && item->data().toUInt() == 510) helpTitle = title, help = item;
    ASSERT_NE(help, nullptr) << "no \"Vexa Help\" in the menu bar";
    auto click = [](const QPoint& p) {
        Output({"/usr/bin/xdotool", "mousemove", std::to_string(p.x()), std::to_string(p.y()), "click", "1"});
    };
    ASSERT_TRUE(PumpUntil([&] { return m_main->IsZoomed() != FALSE; })) << "the frame opens maximised";
    Pump(500);
    click(bar->mapToGlobal(bar->actionGeometry(helpTitle).center()));
    QMenu* menu = helpTitle->menu();
    ASSERT_TRUE(PumpUntil([&] { return menu->isVisible(); }, 5000)) << "the Help menu opened";
    Pump(200);
    // The item as the opened menu shows it (its entries are made as it opens).
    help = nullptr;
    for (QAction* item : menu->actions())
        if (item->data().isValid() && item->data().toUInt() == 510) help = item;
    ASSERT_NE(help, nullptr);
    ASSERT_FALSE(menu->actionGeometry(help).isEmpty());
    click(menu->mapToGlobal(menu->actionGeometry(help).center()));
    ASSERT_TRUE(PumpUntil([&] { return !boxes.shown().empty(); }, 5000)) << "no message came";
    platform::SetOpenDocumentHook(nullptr);
    platform::SetExecutableDirForTest("");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(programFolder + "/talvane.pdf"), std::string::npos)
        << boxes.shown()[0].text;
}
