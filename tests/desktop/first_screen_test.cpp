// What a new operator meets, on a real X display with a window manager: the settings window's first paint
// shows one page; the frame's normal place holds the front panel of the radio in use after a change of
// radio, and the panes at their default places; a run in which the operator changes nothing keeps the
// frame's place; a pane keeps across starts only a place the operator moved it to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "core/main_win.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/dispatch.h"
#include "platform/input_sim.h"
#include "platform/profile.h"
#include "settingswin/settings_window.h"
#include "support/settings_shown.h"
#include "x_desktop.h"

namespace {

using namespace xdesktop;

bool Shows(const std::set<CWnd*>& shown, const char* caption) {
    for (CWnd* w : g_transops->Row(caption))
        if (shown.count(w)) return true;
    return false;
}

std::string Captions(const std::set<CWnd*>& controls) {
    std::string out;
    for (CWnd* w : controls) out += "\"" + w->GetWindowTextString() + "\" ";
    return out;
}

// Takes the settings window's visible controls at the first paint of anything while it shows.
class FirstPaintWatch : public QObject {
  public:
    bool painted = false;
    std::set<CWnd*> shown;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!painted && event->type() == QEvent::Paint && g_transops && g_transops->GetSafeHwnd() &&
            g_transops->IsWindowVisible()) {
            painted = true;
            shown = testsupport::SettingsShown();
        }
        return QObject::eventFilter(target, event);
    }
};

CRect InFrame(CWnd* frame, CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return r;
}

class FirstScreen : public XDesktopTest {
  protected:
    FirstScreen() = default;
    FirstScreen(int width, int height) : XDesktopTest(width, height) {}
    void TearDown() override {
        if (m_main && platform::IsLiveWindow(m_main)) Close();
        XDesktopTest::TearDown();
    }
    // Starts the program in the test's folder and waits until the window manager gives it the focus.
    void Open() {
        m_app.m_pMainWnd = m_main = new CMainWin;
        const unsigned long long id = platform::NativeWindowId(m_main);
        ASSERT_TRUE(PumpUntil([&] { return ActiveWindow() == id; })) << "the main window never got the focus";
    }
    // Saves the settings as the exit does and closes the program.
    void Close() {
        SaveOper();
        m_main->DestroyPanels();
        m_main->DestroyWindow();
        m_app.m_pMainWnd = m_main = nullptr;
        CloseTraceLog();
        CloseEventLog();
    }
    // One whole run in which the operator only does what `during` does.
    void Run(const std::function<void()>& during = [] {}) {
        const std::string stored = Setting("MAIN WINDOW", "MAXIMIZE");
        const bool maximised = stored.empty() || stored == "TRUE";  // a first start opens maximised
        Open();
        if (HasFatalFailure()) return;
        // On a busy machine the window manager's maximised size can come before its state: a close in
        // between would take the full screen for the frame's normal place. The operator never closes
        // that fast; the test waits for the state as he would see it.
        if (maximised) {
            ASSERT_TRUE(PumpUntil([&] { return m_main->IsZoomed() != FALSE; }))
                << "the frame opens maximised";
            // ...and its size: the panes at their default places are then fitted to the whole screen.
            ASSERT_TRUE(PumpUntil([&] {
                CRect client;
                m_main->GetClientRect(&client);
                return client.Width() >= kScreenWidth - 50;
            })) << "the maximised frame fills the screen";
        }
        during();
        Close();
    }
    std::string Setting(const char* section, const char* key) const {
        return platform::GetProfileText(section, key, "", m_dir->file("talvane.ini"));
    }
    void SetSetting(const char* section, const char* key, const char* value) const {
        WritePrivateProfileStringA(section, key, value, m_dir->file("talvane.ini").c_str());
    }
    // The operator restores the maximised frame the window manager's way: a double click on its title.
    void Unmaximise() {
        ASSERT_TRUE(PumpUntil([&] { return m_main->IsZoomed() != FALSE; })) << "the frame opens maximised";
        Output({"/usr/bin/xdotool", "mousemove", std::to_string(kScreenWidth / 2), "8", "click", "--repeat",
                "2", "--delay", "80", "1"});
        ASSERT_TRUE(PumpUntil([&] { return !m_main->IsZoomed(); }))
            << "the window manager restored the frame";
        Pump(300);  // the restored size arrives after the state
    }
    // Width of the frame's normal place as saved.
    int SavedWidth() const {
        const std::string place = Setting("MAIN WINDOW", "LOCATION");
        return std::atoi(place.c_str() + 10) - std::atoi(place.c_str());
    }

    CWinApp m_app;
    CMainWin* m_main = nullptr;
};

TEST_F(FirstScreen, SettingsWindowShowsOnePageFromItsFirstPaint) {
    FirstPaintWatch watch;
    QApplication::instance()->installEventFilter(&watch);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return watch.painted; })) << "the settings window was never painted";
    QApplication::instance()->removeEventFilter(&watch);

    // A first start opens the Interface page.
    CComboBox* selector = g_transops->PageSelector();
    std::string entry;
    selector->GetLBText(selector->GetCurSel(), entry);
    EXPECT_EQ(entry, "Interface");
    EXPECT_TRUE(Shows(watch.shown, "Kenwood/Flex/Elecraft/Yaesu Radio Selection:"));
    for (const char* other : {"Local/UTC Correction:", "Mute Radio On Exit?", "Call Sign", "Fast Tuning Mult",
                              "Scale X", "Use Main Tuning Knob (program restart required)"})
        EXPECT_FALSE(Shows(watch.shown, other)) << other;

    // Exactly what the operator sees once he has picked another page and come back.
    const int index = selector->GetCurSel();
    platform::SimulateSelect(selector, 0);
    platform::SimulateSelect(selector, index);
    const std::set<CWnd*> again = testsupport::SettingsShown();
    std::set<CWnd*> extra, missing;
    for (CWnd* w : watch.shown)
        if (!again.count(w)) extra.insert(w);
    for (CWnd* w : again)
        if (!watch.shown.count(w)) missing.insert(w);
    EXPECT_TRUE(extra.empty()) << "painted at first only: " << Captions(extra);
    EXPECT_TRUE(missing.empty()) << "not painted at first: " << Captions(missing);
}

TEST_F(FirstScreen, FrameHoldsTheFaceOfANewRadioAndKeepsItsPlaceWhenNothingChanged) {
    // First start, default radio; a second run with no change keeps the place.
    Run();
    const std::string first = Setting("MAIN WINDOW", "LOCATION");
    EXPECT_GE(SavedWidth(), 988) << first;
    Run();
    EXPECT_EQ(Setting("MAIN WINDOW", "LOCATION"), first);

    // Radios with wider faces (their model list entries): restored from maximised, the frame shows the
    // whole face, band columns and "Xmit Disable" included.
    const struct {
        const char* name;
        const char* model;
        int face;          // the face's width in pixels
        bool xmitDisable;  // the face has an "Xmit Disable" button
    } radios[] = {{"TS-590", "21", 1051, true}, {"K3", "9", 1115, false}};
    for (const auto& radio : radios) {
        SCOPED_TRACE(radio.name);
        SetSetting("OPERATING STATUS", "KENWOOD", radio.model);
        SetSetting("MAIN WINDOW", "MAXIMIZE", "TRUE");
        Run([&] {
            Unmaximise();
            CRect client, face;
            m_main->GetClientRect(&client);
            face = InFrame(m_main, g_swlpanel);
            EXPECT_GE(face.Width(), radio.face);
            EXPECT_GE(client.right, face.right) << "the face's right edge shows";
            EXPECT_GE(client.bottom, face.bottom) << "the face's bottom shows";
            if (!radio.xmitDisable) return;
            CWnd* xmitDisable = g_swlpanel->GetDlgItem(596);
            ASSERT_NE(xmitDisable, nullptr);
            ASSERT_TRUE(xmitDisable->IsWindowVisible());
            EXPECT_GE(client.right, InFrame(m_main, xmitDisable).right) << "\"Xmit Disable\" shows";
        });
        const std::string place = Setting("MAIN WINDOW", "LOCATION");
        EXPECT_GE(SavedWidth(), radio.face) << place;
        // The next run, with nothing changed, keeps it.
        Run();
        EXPECT_EQ(Setting("MAIN WINDOW", "LOCATION"), place);
    }
}

TEST_F(FirstScreen, AFrameGrownForAWiderFaceStaysOnTheScreen) {
    // A default radio's frame (988 wide) against the right edge of the screen, then a TS-590 (a face 1051
    // wide): the grown frame moves left just enough to stay whole on the screen.
    ASSERT_EQ(kScreenWidth, 1600);
    SetSetting("MAIN WINDOW", "LOCATION", "0612 0100 1600 0935");
    SetSetting("MAIN WINDOW", "MAXIMIZE", "FALSE");
    SetSetting("OPERATING STATUS", "KENWOOD", "21");
    Run([&] {
        CRect frame, face, client;
        m_main->GetWindowRect(&frame);
        m_main->GetClientRect(&client);
        face = InFrame(m_main, g_swlpanel);
        EXPECT_GE(client.right, face.right);
        EXPECT_EQ(frame.right, kScreenWidth);
        EXPECT_EQ(frame.top, 100) << "only as far as needed";
    });
    EXPECT_EQ(Setting("MAIN WINDOW", "LOCATION"), "0545 0100 1600 0935");
}

TEST_F(FirstScreen, PanesAtTheirDefaultPlacesLieInsideTheRestoredFrame) {
    Open();
    Unmaximise();
    CRect client;
    m_main->GetClientRect(&client);
    const struct {
        const char* name;
        CWnd* pane;
    } panes[] = {{"sweep", &g_sweeppanel},        {"settings", g_transops},   {"memories", &g_stationwnd},
                 {"call lookup", &g_lookupwnd},   {"CW keyboard", g_cwpanel}, {"scratch pad", &g_spmemory},
                 {"voice recorder", g_ssbpanel},  {"WaveNode", &g_wavepanel}, {"amplifier", &g_amppanel},
                 {"memory file name", g_crapanel}};
    for (const auto& p : panes) {
        const CRect r = InFrame(m_main, p.pane);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
            << p.name << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom << " in "
            << client.right << "x" << client.bottom;
    }
    // The settings window keeps its default place.
    EXPECT_EQ(InFrame(m_main, g_transops).TopLeft(), CPoint(14, 359));
}

}  // namespace

namespace {

bool Overlaps(const CRect& a, const CRect& b) {
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Text(const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

CRect ScreenRect(CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    return r;
}

// The panes on a screen of a given size, with real clicks and drags.
class PaneScreen : public FirstScreen {
  protected:
    PaneScreen() = default;
    PaneScreen(int width, int height) : FirstScreen(width, height) {}

    // The frame's client area on the screen.
    CRect ClientOnScreen() const {
        CRect c;
        m_main->GetClientRect(&c);
        m_main->ClientToScreen(&c);
        return c;
    }
    // The pane shows whole on the screen, inside the main window, and leaves the readouts and S-meter free.
    void ExpectInViewAndClearOfTheReadout(CWnd* pane, const char* name) {
        const CRect r = ScreenRect(pane);
        const CRect screen(0, 0, kScreenWidth, kScreenHeight);
        EXPECT_TRUE(Inside(r, screen)) << name << " at " << Text(r);
        EXPECT_TRUE(Inside(r, ClientOnScreen()))
            << name << " at " << Text(r) << " in " << Text(ClientOnScreen());
        const CRect readout = g_swlpanel->ReadoutRect();
        ASSERT_FALSE(readout.IsRectEmpty());
        EXPECT_FALSE(Overlaps(r, readout))
            << name << " at " << Text(r) << " over the readout " << Text(readout);
    }
    // A real click, at a point in screen coordinates.
    static void ClickAt(const CPoint& p) {
        Output({"/usr/bin/xdotool", "mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"});
    }
    // A real drag with the left button, from a point by an offset, in small steps as a hand moves.
    static void Drag(const CPoint& from, const CPoint& by) {
        Output({"/usr/bin/xdotool", "mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown",
                "1"});
        Pump(100);
        for (int step = 1; step <= 5; ++step) {
            Output({"/usr/bin/xdotool", "mousemove", std::to_string(from.x + by.x * step / 5),
                    std::to_string(from.y + by.y * step / 5)});
            Pump(60);
        }
        Output({"/usr/bin/xdotool", "mouseup", "1"});
        Pump(200);
    }
    // Waits until the frame is maximised and the panes have settled in it (the settings window stays put).
    void Settle() {
        ASSERT_TRUE(PumpUntil([&] { return m_main->IsZoomed() != FALSE; }));
        CRect last = ScreenRect(g_transops);
        int still = 0;
        for (int i = 0; i < 100 && still < 4; ++i) {
            Pump(250);
            const CRect now = ScreenRect(g_transops);
            still = now == last ? still + 1 : 0;
            last = now;
        }
    }
};

// A laptop's screen: what a new operator meets at 1366 x 768.
class SmallScreen : public PaneScreen {
  protected:
    SmallScreen() : PaneScreen(1366, 768) {}
};

TEST_F(SmallScreen, TheSettingsWindowOpensWholeOnTheScreenAboveTheFaceAndClearOfItsReadout) {
    Open();
    Settle();
    ASSERT_TRUE(g_transops->IsWindowVisible());
    ExpectInViewAndClearOfTheReadout(g_transops, "settings");
    // The page selector at its top takes a real click: the face does not hide it.
    CComboBox* selector = g_transops->PageSelector();
    ClickAt(ScreenRect(selector).CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return !platform::DroppedListRectOf(selector).IsRectEmpty(); }, 5000))
        << "the page selector's list opened";
    Output({"/usr/bin/xdotool", "key", "Escape"});
    Pump(200);
}

TEST_F(SmallScreen, StoredPlacesOffTheScreenOrOverTheReadoutShowInViewAndAreKept) {
    SetSetting("TX OPTIONS WINDOW", "LOCATION", "0014 0359");  // its bottom rows below the screen
    SetSetting("SWEEP WINDOW", "LOCATION", "0100 0100");       // over the readout and S-meter
    SetSetting("SWEEP WINDOW", "VISIBLE", "TRUE");
    Run([&] {
        Settle();
        ExpectInViewAndClearOfTheReadout(g_transops, "settings");
        ExpectInViewAndClearOfTheReadout(&g_sweeppanel, "spectrum");
    });
    EXPECT_EQ(Setting("TX OPTIONS WINDOW", "LOCATION"), "0014 0359") << "the stored place, not the one shown";
    EXPECT_EQ(Setting("SWEEP WINDOW", "LOCATION"), "0100 0100");
}

TEST_F(SmallScreen, TheRestoredFrameShowsItsTitleBarAndThePanesStayInView) {
    Open();
    Unmaximise();
    ASSERT_TRUE(PumpUntil(
        [&] {
            const auto ext =
                Numbers(Output({"/usr/bin/xprop", "-id", std::to_string(platform::NativeWindowId(m_main)),
                                "_NET_FRAME_EXTENTS"}),
                        "=");
            if (ext.size() != 4) return false;
            const CRect f = ScreenRect(m_main);
            // The window manager's frame (left, right, top, bottom) around the window, all on the screen.
            return f.top - static_cast<long>(ext[2]) >= 0 && f.left - static_cast<long>(ext[0]) >= 0 &&
                   f.bottom + static_cast<long>(ext[3]) <= kScreenHeight &&
                   f.right + static_cast<long>(ext[1]) <= kScreenWidth;
        },
        20000))  // the window manager places the restored frame in its own time, slow on a loaded machine
        << "the frame at " << Text(ScreenRect(m_main)) << " with its title bar and edges on the screen";
    Pump(300);
    ExpectInViewAndClearOfTheReadout(g_transops, "settings");
}

TEST_F(SmallScreen, SpectrumOpensClearOfTheReadoutAndPanesMoveByTheirBackground) {
    Open();
    Settle();
    // View > Spectrum from the control bar's Sweep button, clicked.
    CWnd* sweepButton = g_dialogbar.GetDlgItem(40012);
    ASSERT_NE(sweepButton, nullptr);
    ClickAt(ScreenRect(sweepButton).CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return g_sweeppanel.IsWindowVisible() != FALSE; }, 5000));
    Pump(300);
    ExpectInViewAndClearOfTheReadout(&g_sweeppanel, "spectrum");
    // Each pane follows a drag that starts on its background (the settings window's left column below its
    // buttons, the spectrum's margin beside the graph).
    const struct {
        const char* name;
        CWnd* pane;
        CPoint grip;  // in the pane's window, on its background
    } panes[] = {{"spectrum", &g_sweeppanel, CPoint(4, 60)}, {"settings", g_transops, CPoint(50, 375)}};
    for (const auto& p : panes) {
        SCOPED_TRACE(p.name);
        const CRect before = ScreenRect(p.pane);
        const CPoint by(-30, -25);
        Drag(before.TopLeft() + p.grip, by);
        const CRect after = ScreenRect(p.pane);
        EXPECT_EQ(after.TopLeft(), before.TopLeft() + by) << "from " << Text(before) << " to " << Text(after);
    }
}

// A desktop screen with room beside the face for the settings window.
class WideScreen : public PaneScreen {
  protected:
    WideScreen() : PaneScreen(1920, 1080) {}
    // After a first start: the readout, the face and the settings window in the frame, and the frame's room.
    void Measure(CRect& readout, CRect& face, CRect& pane, CRect& view) {
        Run([&] {
            Settle();
            readout = g_swlpanel->ReadoutRect();
            m_main->ScreenToClient(&readout);
            face = InFrame(m_main, g_swlpanel);
            pane = InFrame(m_main, g_transops);
            m_main->GetClientRect(&view);
        });
    }
};

// The settings window, never moved, stands clear of the face at every start, and the face shows its left
// edge; once the operator drags the window, the next start shows it where he put it.
TEST_F(WideScreen, ANeverMovedSettingsWindowStaysClearOfTheFaceAtEveryStartAndADraggedOneStaysPut) {
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        Run([&] {
            Settle();
            ASSERT_TRUE(g_transops->IsWindowVisible());
            const CRect face = InFrame(m_main, g_swlpanel), pane = InFrame(m_main, g_transops);
            EXPECT_FALSE(Overlaps(pane, face))
                << "settings at " << Text(pane) << " over the face " << Text(face);
            EXPECT_GE(face.left, 0) << "the face at " << Text(face);
        });
        if (HasFatalFailure()) return;
        EXPECT_EQ(Setting("TX OPTIONS WINDOW", "LOCATION"), "") << "the operator chose no place";
    }

    const CPoint by(60, -30);
    CPoint dragged;
    Run([&] {
        Settle();
        const CRect before = ScreenRect(g_transops);
        Drag(before.TopLeft() + CPoint(50, 375), by);  // on the window's background, below its buttons
        ASSERT_EQ(ScreenRect(g_transops).TopLeft(), before.TopLeft() + by) << "the window followed the drag";
        dragged = InFrame(m_main, g_transops).TopLeft();
    });
    if (HasFatalFailure()) return;
    char place[32];
    std::snprintf(place, sizeof place, "%04ld %04ld", static_cast<long>(dragged.x),
                  static_cast<long>(dragged.y));
    EXPECT_EQ(Setting("TX OPTIONS WINDOW", "LOCATION"), place);
    Run([&] {
        Settle();
        EXPECT_EQ(InFrame(m_main, g_transops).TopLeft(), dragged)
            << "at " << Text(InFrame(m_main, g_transops));
    });
}

}  // namespace

namespace {

// A place the operator chose over the readout's lower edge is shown moved the least that clears the face
// (and with it the readout it holds): pushed out past one of the face's four sides, the nearest that stays in
// view. The chosen place is kept for the next start.
TEST_F(WideScreen, APaneStoredOverTheReadoutMovesTheLeastThatClearsTheFace) {
    CRect readout, face, pane, view;
    Measure(readout, face, pane, view);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(readout.IsRectEmpty());
    const CPoint place(readout.left, readout.bottom - 5);
    const CSize size = pane.Size();
    // The four push-outs, and the nearest of them in view.
    const CPoint outs[] = {{face.left - size.cx, place.y},
                           {face.right, place.y},
                           {place.x, face.top - size.cy},
                           {place.x, face.bottom}};
    CPoint nearest;
    long long best = -1;
    for (const CPoint& o : outs) {
        if (!Inside(CRect(o, size), view)) continue;
        const long long dx = o.x - place.x, dy = o.y - place.y, d = dx * dx + dy * dy;
        if (best < 0 || d < best) best = d, nearest = o;
    }
    ASSERT_GE(best, 0) << "room beside the face " << Text(face) << " in " << Text(view);
    char text[32];
    std::snprintf(text, sizeof text, "%04ld %04ld", static_cast<long>(place.x), static_cast<long>(place.y));
    SetSetting("TX OPTIONS WINDOW", "LOCATION", text);
    Run([&] {
        Settle();
        EXPECT_EQ(InFrame(m_main, g_transops).TopLeft(), nearest)
            << "at " << Text(InFrame(m_main, g_transops)) << ", the face at " << Text(face);
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(Setting("TX OPTIONS WINDOW", "LOCATION"), text);
}

// A place the operator chose over the face but clear of its readout is where the pane shows, even with room
// beside the face: only the readout makes a chosen place give way.
TEST_F(WideScreen, APaneStoredOverTheFaceButClearOfTheReadoutStaysThere) {
    CRect readout, face, pane, view;
    Measure(readout, face, pane, view);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(readout.IsRectEmpty());
    const CSize size = pane.Size();
    // Below the readout, at either side of the face, or at the face's bottom corners.
    const CPoint tries[] = {{face.left + 10, readout.bottom + 10},
                            {face.right - size.cx - 10, readout.bottom + 10},
                            {face.left + 10, face.bottom - size.cy + 40},
                            {face.right - size.cx - 10, face.bottom - size.cy + 40}};
    CPoint place(-1, -1);
    for (const CPoint& t : tries) {
        const CRect r(t, size);
        if (Inside(r, view) && !Overlaps(r, readout) && Overlaps(r, face)) {
            place = t;
            break;
        }
    }
    ASSERT_NE(place, CPoint(-1, -1)) << "a place over the face " << Text(face) << " clear of the readout "
                                     << Text(readout) << " in " << Text(view);
    char text[32];
    std::snprintf(text, sizeof text, "%04ld %04ld", static_cast<long>(place.x), static_cast<long>(place.y));
    SetSetting("TX OPTIONS WINDOW", "LOCATION", text);
    Run([&] {
        Settle();
        EXPECT_EQ(InFrame(m_main, g_transops).TopLeft(), place)
            << "at " << Text(InFrame(m_main, g_transops)) << ", the face at " << Text(face);
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(Setting("TX OPTIONS WINDOW", "LOCATION"), text);
}

// A window dragged by the operator and then fitted again when the frame changes size (restored from
// maximised) keeps the place it was dragged to at the save.
TEST_F(WideScreen, ADraggedSettingsWindowKeepsItsPlaceThroughAFrameResize) {
    const CPoint by(60, -30);
    CPoint dragged;
    Run([&] {
        Settle();
        const CRect before = ScreenRect(g_transops);
        Drag(before.TopLeft() + CPoint(50, 375), by);  // on the window's background, below its buttons
        ASSERT_EQ(ScreenRect(g_transops).TopLeft(), before.TopLeft() + by) << "the window followed the drag";
        dragged = InFrame(m_main, g_transops).TopLeft();
        Unmaximise();
    });
    if (HasFatalFailure()) return;
    char place[32];
    std::snprintf(place, sizeof place, "%04ld %04ld", static_cast<long>(dragged.x),
                  static_cast<long>(dragged.y));
    EXPECT_EQ(Setting("TX OPTIONS WINDOW", "LOCATION"), place);
}

}  // namespace
