// The panel object's own behaviour: design units to pixels, the change notice, the guard, band in
// metres, control colours, the wheel cursor, sizing and the tooltips.
#include <memory>

#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "platform/app.h"
#include "platform/cursor.h"
#include "radio/reply/radio_reply.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

// Fixture for the tests that need a built panel with a parent window. Each test builds its own
// pair, sets the global radio state by hand, calls a panel handler directly or sends it a message,
// and then reads back globals, handles or the commands that the parent recorded. Tests that need
// no window use plain TEST with a bare CSwlPanel or with free functions.
class PanelTest : public testsupport::AppTest {
  protected:
    // The caller owns the result and must keep it for the whole test, because both the parent
    // window (main) and the panel live in it. The FindFamily result is dereferenced unchecked, so
    // the name has to be one it knows.
    std::unique_ptr<BuiltPanel> Build(const char* family = "tentec") {
        return BuildPanel(*FindFamily(family));
    }
};

// ---- ScaleRect ----

TEST(PanelScale, ScaleRectTruncatesSinglePrecisionProductsTowardZero) {
    // The offset is added to left and right only, before scaling; top and bottom are scaled as
    // they are. In the first row the right edge is (635 + 45) x 1.40, just below 952, so 951 is
    // expected, and the bottom is 127 x 1.40 = 177.8, so 177.
    struct Case {
        float sx, sy;
        int offset;
        int l, t, r, b;
        CRect expected;
    };
    // The factors are floats, but the expected 909 needs the product kept in wider precision. 650
    // x 1.40f is about 909.99998, which truncates to 909; rounded back to a float it would become
    // exactly 910. The last row uses different factors for x and y, so swapping them would show: 7
    // x 1.25 = 8.75 gives 8, and 9 x 0.80 = 7.2 gives 7.
    const Case cases[] = {
        // 1.40 is 1.39999998 in single precision: 650 x 1.4 lands just below 910, 110 x 1.4 just below 154.
        {1.40f, 1.40f, 45, 605, 110, 635, 127, CRect(909, 153, 951, 177)},
        {1.40f, 1.40f, 45, -133, 24, -111, 41, CRect(-123, 33, -92, 57)},  // negative sums truncate up
        {1.40f, 1.40f, 0, 0, 0, 703, 274, CRect(0, 0, 984, 383)},
        {1.00f, 1.00f, 91, -43, 5, -1, 22, CRect(48, 5, 90, 22)},
        {1.25f, 0.80f, 0, 7, 9, 11, 13, CRect(8, 7, 13, 10)},
    };
    CSwlPanel panel;
    for (const Case& c : cases) {
        // ScaleRect takes its factors and offset from these globals, so they must be set before
        // the call; the panel needs no window for it.
        g_scalex = c.sx;
        g_scaley = c.sy;
        g_panelxoff = c.offset;
        CRect r;
        // The result is read through the returned pointer, so ScaleRect has to return a usable
        // rectangle as well as accept one to fill.
        EXPECT_EQ(*panel.ScaleRect(&r, c.l, c.t, c.r, c.b), c.expected) << c.l << "," << c.t;
    }
}

// ---- The change notice ----

TEST_F(PanelTest, ChangeNoticeWaitsForTheFirstUpdateAndRespectsTheReplyPathBlock) {
    CWinApp app;
    auto built = Build();
    app.m_pMainWnd = &built->main;
    CSwlPanel* panel = built->panel.get();
    EXPECT_DOUBLE_EQ(g_step, 10.0);
    EXPECT_EQ(g_txmeter, 3);

    // 5 stands for an ordinary tuning value: it differs from -2, which has its own rule, and from
    // the 0 and -1 that a notice can write, so any change to it shows.
    g_tuning = 5;
    panel->NotifyPanelChanged();  // before the first UpdatePanel: nothing marked, nothing sent
    EXPECT_EQ(g_tuning, 5);
    EXPECT_EQ(g_swltuning, 0);
    EXPECT_TRUE(built->main.commands.empty());

    // The first UpdatePanel opens the gate: from here on NotifyPanelChanged marks the globals and
    // sends its command.
    panel->UpdatePanel(14.1, '3', 10, 1);
    // The fill itself: the antenna-relay check of the new frequency and the step's change notice.
    EXPECT_EQ(built->main.commands, (std::vector<int>{32001, ID_SWL_CHANGE}));
    // The fill has already sent one notice of its own, so the record and both marks are reset;
    // otherwise the checks below could pass on what the fill left behind.
    built->main.commands.clear();
    g_tuning = 5;
    g_swltuning = 0;
    panel->NotifyPanelChanged();
    EXPECT_EQ(g_tuning, -1);
    EXPECT_EQ(g_swltuning, 1);
    EXPECT_EQ(built->main.commands, std::vector<int>{ID_SWL_CHANGE});

    // The first three fields are the state before the notice, the last three the state after it.
    // expectPollhold is compared with g_rxhold.
    struct Case {
        int k2, tuning, blockswl;
        int expectTuning, expectSwltuning, expectPollhold;
    };
    // Rules behind the rows: g_tuning -2 becomes 0 with no pending mark, whatever g_blockswl says.
    // Otherwise g_blockswl keeps g_tuning and leaves g_swltuning at 0, and without the block they
    // become -1 and 1. Separately, g_k2 75 sets g_rxhold to 2 whether blocked or not, so the
    // fourth row has a hold of 2 but no mark.
    const Case cases[] = {
        {0, -2, 0, 0, 0, 0},  // the panel's own tuning ends; no pending mark
        {0, 3, 1, 3, 0, 0},   // the reply path is updating the panel: g_tuning kept
        {0, -2, 1, 0, 0, 0},  // -2 wins over the block
        {75, 0, 1, 0, 0, 2},  // PowerSDR group holds its polls, also while blocked
        {75, 0, 0, -1, 1, 2},
    };
    for (const Case& c : cases) {
        g_k2 = c.k2;
        g_tuning = c.tuning;
        g_blockswl = c.blockswl;
        // Both outputs start at 0 in each round, so a 1 or 2 left by an earlier row cannot satisfy
        // a later one.
        g_swltuning = 0;
        g_rxhold = 0;
        built->main.commands.clear();
        panel->NotifyPanelChanged();
        EXPECT_EQ(g_tuning, c.expectTuning) << c.k2 << " " << c.tuning << " " << c.blockswl;
        EXPECT_EQ(g_swltuning, c.expectSwltuning);
        EXPECT_EQ(g_rxhold, c.expectPollhold);
        // The command goes out in every row, also while g_blockswl is set: the block holds back
        // the marks, not the message.
        EXPECT_EQ(built->main.commands, std::vector<int>{ID_SWL_CHANGE});
    }
    // built is destroyed before app, since locals go in reverse order, so the pointer is cleared
    // first and app never holds a dead window.
    app.m_pMainWnd = nullptr;
}

TEST_F(PanelTest, ChangeNoticeGoesToThePanelsParentWindow) {
    CWinApp app;
    auto built = Build();
    // A second window takes the role of the application's main window, so that it and the panel's
    // parent differ. A notice sent through m_pMainWnd would land in other and fail both checks.
    MainStandIn other;
    other.CreateEx(0, nullptr, "other", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    app.m_pMainWnd = &other;
    // Setting m_ready by hand opens the gate without an UpdatePanel, whose own commands would
    // otherwise be in the parent's list too.
    built->panel->m_ready = 1;
    built->panel->NotifyPanelChanged();
    EXPECT_EQ(built->main.commands, std::vector<int>{ID_SWL_CHANGE});
    EXPECT_TRUE(other.commands.empty());
    app.m_pMainWnd = nullptr;
}

TEST_F(PanelTest, FocusGoesBackToTheMainWindowUnlessAPortReadOrFileExchangeRuns) {
    auto built = Build();
    CSwlPanel* panel = built->panel.get();
    CWnd* button = panel->Button(IDC_USB);
    // Either flag alone must hold the focus where it is, so they are raised one at a time and put
    // back to 0 before the next round.
    const std::pair<int*, int> busy[] = {{&g_incomm, 1}, {&g_infilecheck, 1}};
    for (auto [flag, value] : busy) {
        // The focus is placed on the button anew each round, so that an unchanged focus is
        // evidence that Setfocustoparent did nothing.
        button->SetFocus();
        *flag = value;
        panel->Setfocustoparent();
        EXPECT_EQ(CWnd::GetFocus(), button);
        *flag = 0;
    }
    // With both flags back at 0, the same move is requested through the panel's command handling
    // instead of a direct call, which also covers the routing of IDC_FOCUS_TO_PARENT.
    panel->SendMessage(WM_COMMAND, IDC_FOCUS_TO_PARENT, 0);
    EXPECT_EQ(CWnd::GetFocus(), &built->main);
}

// ---- Guard and band in metres ----

TEST(PanelGuard, ChangesBlockedByUnreadyKachinaOrLockedChannelOperation) {
    struct Case {
        int kachina, ready, pccw, lock, blocked;
    };
    // The rows amount to: blocked when (kachina and not ready) or (pccw and lock). Lock alone does
    // not block, as the last row shows, and neither does pccw alone; in the fifth row a ready
    // radio is still blocked by the pccw and lock pair.
    const Case cases[] = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {1, 0, 1, 0, 1}, {1, 1, 0, 0, 0},
                          {1, 1, 1, 1, 1}, {0, 0, 1, 0, 0}, {0, 0, 1, 1, 1}, {0, 0, 0, 1, 0}};
    for (const Case& c : cases) {
        g_kachina = c.kachina;
        g_kachinaready = c.ready;
        g_pccw = c.pccw;
        g_freqlock = c.lock;
        EXPECT_EQ(ChangesBlocked(), c.blocked) << c.kachina << c.ready << c.pccw << c.lock;
    }
}

TEST(PanelGuard, FreqToBandMetersNamesTheBandIncludingItsEdges) {
    // Frequencies are in megahertz, and 0 means no band. The zero rows cover an empty frequency, a
    // gap between two bands (6.0), a value just past an upper edge (29.71) and one above the
    // highest band (144.0).
    const std::pair<double, int> cases[] = {{1.8, 160},  {2.0, 160},  {3.5, 80},    {5.1, 60},   {5.25, 60},
                                            {5.9, 60},   {7.15, 40},  {10.125, 30}, {14.35, 20}, {18.1, 17},
                                            {21.45, 15}, {24.95, 12}, {29.7, 10},   {29.71, 0},  {50.0, 6},
                                            {144.0, 0},  {0.0, 0},    {6.0, 0}};
    for (auto [f, m] : cases) EXPECT_EQ(FreqToBandMeters(f), m) << f;
}

// ---- Colours ----

TEST_F(PanelTest, ControlColoursFollowTheTable) {
    auto built = Build();
    CSwlPanel* panel = built->panel.get();
    // Brushes are compared by handle, not by colour, so the table tells the stock black brush from
    // the panel's own m_blackbrush, and a handler that swapped them would fail.
    HBRUSH blackStock = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    HBRUSH background = static_cast<HBRUSH>(panel->m_bkbrush.GetSafeHandle());
    HBRUSH black = static_cast<HBRUSH>(panel->m_blackbrush.GetSafeHandle());
    HBRUSH red = static_cast<HBRUSH>(panel->m_redbrush.GetSafeHandle());
    HBRUSH yellow = static_cast<HBRUSH>(panel->m_yellowbrush.GetSafeHandle());
    HBRUSH green = static_cast<HBRUSH>(panel->m_greenbrush.GetSafeHandle());
    // The configurable colours get values of their own here, so a row that expects RGB(1, 2, 3) or
    // RGB(7, 8, 9) passes only if the handler reads the matching global.
    g_vfoatextcolor = RGB(255, 255, 0);
    g_utctimecolor = RGB(1, 2, 3);
    g_loctimecolor = RGB(4, 5, 6);
    g_callcolor = RGB(7, 8, 9);
    // A colour the handler has no reason to set. It is loaded into the device context before each
    // call, so a row expecting it states that the handler leaves the text colour alone.
    const COLORREF kUnchanged = RGB(12, 34, 56);
    // state sets up the globals or panel members for one row. It is a std::function because some
    // rows capture the panel, which a plain function pointer could not hold.
    struct Case {
        int id;
        std::function<void()> state;
        int bkMode;
        COLORREF text;
        HBRUSH brush;
    };
    // Rows run in order and their state carries over, so order matters: the row that sets m_mute
    // to 1 is followed by one that puts it back to 0. For 2496, g_radioanswered 0 gives red, and
    // only otherwise does g_vexascstate choose the brush. For 232, red text needs rx331dir 1, no
    // mute and g_swr of at least 300; 299 stays cyan.
    const std::vector<Case> cases = {
        {5155, [] { g_vfoacolor = 0; }, OPAQUE, RGB(255, 255, 0), blackStock},
        {5162, [] { g_vfoacolor = 1; }, OPAQUE, RGB(255, 0, 0), blackStock},
        {5173, [] { g_vfoacolor = 1; }, OPAQUE, RGB(255, 0, 0), blackStock},
        {5164, [] { g_vfobcolor = 0; }, OPAQUE, RGB(0, 255, 0), blackStock},
        {5171, [] { g_vfobcolor = 1; }, OPAQUE, RGB(255, 0, 0), blackStock},
        {2625, [] {}, TRANSPARENT, kUnchanged, background},
        {5933, [] {}, TRANSPARENT, kUnchanged, background},
        {2496, [] { g_radioanswered = 0; }, TRANSPARENT, RGB(0, 0, 0), red},
        {2496, [] { g_radioanswered = 1, g_vexascstate = 2; }, TRANSPARENT, RGB(0, 0, 0), yellow},
        {2496, [] { g_radioanswered = 1, g_vexascstate = 3; }, TRANSPARENT, RGB(0, 0, 0), green},
        {2496, [] { g_radioanswered = 1, g_vexascstate = 4; }, TRANSPARENT, RGB(0, 0, 0), green},
        {2496, [] { g_radioanswered = 1, g_vexascstate = 1; }, TRANSPARENT, RGB(0, 0, 0), background},
        {167, [] {}, TRANSPARENT, RGB(0, 255, 0), black},
        {170, [] {}, TRANSPARENT, RGB(0, 220, 0), black},
        {171, [] {}, TRANSPARENT, RGB(255, 255, 0), black},
        {202, [] {}, TRANSPARENT, RGB(255, 255, 0), blackStock},
        {440, [] {}, TRANSPARENT, RGB(0, 255, 0), blackStock},
        {231, [] {}, TRANSPARENT, RGB(0, 255, 255), blackStock},
        {320, [] {}, TRANSPARENT, RGB(0, 255, 255), blackStock},
        {204, [] {}, TRANSPARENT, RGB(1, 2, 3), blackStock},
        {205, [] {}, TRANSPARENT, RGB(4, 5, 6), blackStock},
        {1512, [] { g_keying = 1; }, TRANSPARENT, RGB(0, 0, 0), background},
        {1512, [] { g_keying = 0; }, TRANSPARENT, RGB(255, 0, 0), background},
        {5015, [] {}, TRANSPARENT, RGB(7, 8, 9), background},
        {2631, [] {}, TRANSPARENT, kUnchanged, background},
        {2353, [] {}, TRANSPARENT, RGB(192, 192, 192), blackStock},
        {232, [] { rx331dir = 1, g_swr = 300; }, TRANSPARENT, RGB(255, 0, 0), blackStock},
        {232, [] { rx331dir = 1, g_swr = 299; }, TRANSPARENT, RGB(0, 255, 255), blackStock},
        {232, [] { rx331dir = 0, g_swr = 500; }, TRANSPARENT, RGB(0, 255, 255), blackStock},
        {232, [panel] { rx331dir = 1, g_swr = 300, panel->m_mute = 1; }, TRANSPARENT, RGB(0, 255, 255),
         blackStock},
        {2626, [panel] { panel->m_mute = 0; }, TRANSPARENT, kUnchanged, background},
        {5934, [] {}, TRANSPARENT, RGB(0, 255, 0), blackStock},
        {211, [] {}, TRANSPARENT, RGB(0, 255, 0), blackStock},
        {246, [] {}, TRANSPARENT, RGB(0, 255, 255), blackStock},
        {247, [] {}, TRANSPARENT, RGB(0, 255, 255), blackStock},
        {5092, [] {}, TRANSPARENT, RGB(0, 255, 255), blackStock},
        {65535, [] {}, TRANSPARENT, RGB(0, 0, 0), background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CStatic probe;
        // The probe is a bare static that carries the id under test, so ids absent from this face
        // can be tried too. The handler therefore has to decide by id, not by the panel's own
        // control objects.
        ASSERT_TRUE(probe.Create("", WS_CHILD, CRect(0, 0, 5, 5), panel, c.id));
        c.state();
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetTextColor(kUnchanged);
        // The mode starts as OPAQUE, so a TRANSPARENT result can only come from the handler.
        dc.SetBkMode(OPAQUE);
        HBRUSH brush = panel->OnCtlColor(&dc, &probe, CTLCOLOR_STATIC);
        EXPECT_EQ(dc.GetBkMode(), c.bkMode);
        EXPECT_EQ(dc.GetTextColor(), c.text);
        EXPECT_EQ(brush, c.brush);
        // The background colour is checked only for opaque rows, because text drawn in transparent
        // mode does not use it.
        if (c.bkMode == OPAQUE) {
            EXPECT_EQ(dc.GetBkColor(), RGB(0, 0, 0));
        }
    }
}

TEST_F(PanelTest, ReadoutDigitsPaintInTheirColoursOnBlack) {
    auto built = Build();
    CSwlPanel* panel = built->panel.get();
    panel->m_DigitsA[3].SetWindowText("8");
    panel->m_DigitsB[3].SetWindowText("8");
    // This looks at the pixels actually painted, which the handler's return values alone cannot
    // show.
    platform::Image img = platform::GrabWindow(&panel->m_DigitsA[3]);
    ASSERT_FALSE(img.empty());
    int yellowish = 0, white = 0;
    // Only exact matches are counted. More than ten pixels in g_vfoatextcolor means the digit was
    // really drawn, no pure white means no default background shows through, and the pixel at (1,
    // 1) samples the background in a corner away from the glyph.
    for (COLORREF c : img.pixels) {
        yellowish += c == g_vfoatextcolor;
        white += c == RGB(255, 255, 255);
    }
    EXPECT_GT(yellowish, 10);
    EXPECT_EQ(white, 0);
    EXPECT_EQ(img.at(1, 1), RGB(0, 0, 0));
}

// ---- Cursor and wheel target ----

TEST_F(PanelTest, WheelTargetIsTheControlUnderTheCursorWhereItTakesTheWheel) {
    auto built = Build();
    CSwlPanel* panel = built->panel.get();
    struct Case {
        CWnd* wnd;
        int target;
        bool hand;
    };
    // Hand cursor and wheel target are separate outcomes: m_Scale and m_FilterControl show the
    // hand but leave the target at 0. The first digit of each readout gets neither, while its
    // neighbour m_DigitsA[1] gives its own id, 5156.
    const Case cases[] = {
        {panel->Slider(IDC_NB_SLIDER), IDC_NB_SLIDER, true},
        {&panel->m_DigitsA[1], 5156, true},
        {&panel->m_DigitsA[0], 0, false},  // the first digit is no wheel target
        {&panel->m_DigitsB[0], 0, false},
        {&panel->m_RitXitDrag, IDC_RITXIT_DRAG, true},
        {&panel->m_Scale, 0, true},
        {panel, 0, false},
        {panel->Button(IDC_USB), 0, false},
        {&panel->m_DigitsB[7], 5171, true},
        {&panel->m_PbtDrag, IDC_PBT_DRAG, true},
        {&panel->m_FilterControl, 0, true},
    };
    // The stock hand cursor comes back as the same shared handle on each load, so comparing
    // handles is enough and nothing has to be destroyed.
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    for (const Case& c : cases) {
        ASSERT_NE(c.wnd, nullptr);
        // 1234 is no expected target, so a result of 0 shows that OnSetCursor cleared the old
        // target rather than left it untouched.
        g_wheelcontrol = 1234;
        // The arrow is put back first, or a hand left by the row before would pass for one set by
        // this row.
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        panel->OnSetCursor(c.wnd, HTCLIENT, WM_MOUSEMOVE);
        EXPECT_EQ(g_wheelcontrol, c.target) << c.wnd->GetDlgCtrlID();
        EXPECT_EQ(GetCursor() == hand, c.hand) << c.wnd->GetDlgCtrlID();
    }
}

// Every slider the wheel moves becomes its target, by the list; the BFO, audio-peak, contour and VT
// sliders do not.
TEST_F(PanelTest, WheelTargetsAreTheListedSlidersOnly) {
    // No single face has to carry every slider, so several families are built and the lists are
    // tried on each.
    for (const char* family : {"tentec", "k3", "flex6000", "ts990", "ft991"}) {
        SCOPED_TRACE(family);
        auto built = BuildPanel(*FindFamily(family));
        CSwlPanel* panel = built->panel.get();
        const int takes[] = {441,  599,  600,  725,  726,  1520, 1521, 1522, 1526,
                             1535, 1539, 2359, 2360, 2387, 2499, 2591, 2637, 5174};
        const int refuses[] = {2639, 2700, 2701, 2710};
        // Moves the cursor over one control and returns the resulting target. The control must
        // exist, so both loops look it up before calling this.
        auto target = [panel](int id) {
            CWnd* w = panel->Control(id);
            g_wheelcontrol = 1234;
            panel->OnSetCursor(w, HTCLIENT, WM_MOUSEMOVE);
            return g_wheelcontrol;
        };
        for (int id : takes) {
            // A slider this face lacks is skipped without a failure, so the loop shows that the
            // sliders present take the wheel, not that each one was found.
            if (panel->Control(id)) {
                EXPECT_EQ(target(id), id);
            }
        }
        for (int id : refuses) {
            if (panel->Control(id)) {
                EXPECT_EQ(target(id), 0) << id;
            }
        }
    }
}

// ---- Sizing ----

TEST_F(PanelTest, ResizingRescalesFromTheFirstSizeAndIgnoresMinimising) {
    // The panel has no window here and OnSize is called directly, so the rescaling must work
    // without child controls.
    CSwlPanel panel;
    g_scalex = 1.40f;
    g_scaley = 1.40f;
    panel.OnSize(SIZE_MINIMIZED, 0, 0);  // minimised first: no size recorded, nothing divided by zero
    EXPECT_FLOAT_EQ(g_scalex, 1.40f);
    panel.OnSize(SIZE_RESTORED, 1000, 400);
    EXPECT_FLOAT_EQ(g_scalex, 1.40f);  // the first real size is only recorded
    // The new factor is the base factor times new size over first size: 1.40 x 1200 / 1000 = 1.68
    // across, and 1.40 x 400 / 400 = 1.40 down.
    panel.OnSize(SIZE_RESTORED, 1200, 400);
    EXPECT_NEAR(g_scalex, 1.68f, 1e-5);
    EXPECT_NEAR(g_scaley, 1.40f, 1e-5);
    // Minimising reports a size of 0 x 0, which would turn both factors into 0 if it were taken as
    // a real size.
    panel.OnSize(SIZE_MINIMIZED, 0, 0);
    EXPECT_NEAR(g_scalex, 1.68f, 1e-5);
    panel.OnSize(SIZE_RESTORED, 500, 200);  // from the first size and the base factors, not the last
    // 1.40 x 500 / 1000 and 1.40 x 200 / 400 both give 0.70.
    EXPECT_NEAR(g_scalex, 0.70f, 1e-5);
    EXPECT_NEAR(g_scaley, 0.70f, 1e-5);
}

// ---- Tooltips ----

TEST_F(PanelTest, TooltipsAreRegisteredForExistingControlsOnly) {
    auto built = Build("tentec");
    CSwlPanel* panel = built->panel.get();
    // The tooltip window has to exist before its texts can be asked for, so this check ends the
    // test at once if it does not.
    ASSERT_NE(panel->m_ToolTip.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(panel->m_ToolTip.IsActive());
    std::string text;
    panel->m_ToolTip.GetText(text, panel->Button(IDC_SPLIT));
    EXPECT_EQ(text, "Toggle Split Transmit On/Off");
    panel->m_ToolTip.GetText(text, panel->Button(109));
    EXPECT_EQ(text, "SAM Mode");
    panel->m_ToolTip.GetText(text, panel->Control(40034));
    // The text is matched exactly, including the double comma and the trailing space, so tidying
    // the wording in the panel means changing it here as well.
    EXPECT_EQ(text, "Set AGC to Fast,, see pref2 for defaults ");
    EXPECT_EQ(panel->Control(2479), nullptr);  // no BOT on this radio, so no tool for it
    const int tools = panel->m_ToolTip.GetToolCount();
    // CreateToolTips must be safe to repeat: the tool count stays the same, so no control ends up
    // registered twice.
    panel->CreateToolTips();  // a second call adds nothing
    EXPECT_EQ(panel->m_ToolTip.GetToolCount(), tools);
    panel->ActivateToolTips(0);
    EXPECT_FALSE(panel->m_ToolTip.IsActive());
    panel->ActivateToolTips(1);
    EXPECT_TRUE(panel->m_ToolTip.IsActive());
}

TEST_F(PanelTest, TooltipTextsFollowTheFamily) {
    auto built = Build("ft991");
    CSwlPanel* panel = built->panel.get();
    std::string text;
    // The same id 109 reads "SAM Mode" on the default family, so the text has to be chosen from
    // the selected radio and not from the id alone.
    panel->m_ToolTip.GetText(text, panel->Button(109));
    EXPECT_EQ(text, "Packet Mode");
    panel->m_ToolTip.GetText(text, panel->Control(40037));
    EXPECT_EQ(text, "Set AGC to Off");
}

// The mouse resting on a control of the shown face brings up that control's tip; once the tooltip switch is
// off, resting on another shows nothing.
TEST_F(PanelTest, MouseRestingOnAControlShowsItsTipWhileTipsAreOn) {
    CWinApp app;
    auto built = Build();
    app.m_pMainWnd = &built->main;
    CSwlPanel* panel = built->panel.get();
    CWnd* split = panel->Button(IDC_SPLIT);
    ASSERT_NE(split, nullptr);
    platform::SimulateMouse(split, WM_MOUSEMOVE, CPoint(3, 3));
    // A tip appears only after the mouse has rested for a while, so time is moved on by a second
    // before the shown text is read.
    advance(1000);
    EXPECT_EQ(panel->m_ToolTip.GetShownText(), "Toggle Split Transmit On/Off");
    platform::SimulateMouse(split, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    platform::SimulateMouse(split, WM_LBUTTONUP, CPoint(3, 3));
    EXPECT_EQ(panel->m_ToolTip.GetShownText(), "") << "a click puts the tip away";
    panel->ActivateToolTips(0);
    // The mouse moves to a different control, because the click has already put away the first
    // one's tip and an empty text there would prove nothing about the switch.
    platform::SimulateMouse(panel->Button(IDC_RIT), WM_MOUSEMOVE, CPoint(3, 3));
    advance(1000);
    EXPECT_EQ(panel->m_ToolTip.GetShownText(), "");
    app.m_pMainWnd = nullptr;
}

TEST(PanelTooltips, WithoutAWindowTheSwitchAndRelayDoNothing) {
    CSwlPanel panel;
    panel.ActivateToolTips(1);
    MSG msg{};
    // FALSE means the message was not consumed, so normal dispatch goes on even when there is no
    // tooltip window to relay it to.
    EXPECT_FALSE(panel.PreTranslateMessage(&msg));
}

}  // namespace

namespace {

// The tooltips whose text depends on the radio, one row per radio the text names.
TEST_F(PanelTest, FamilyTooltipTextsOneRowPerRadio) {
    // select puts the radio globals into the state for one radio before its panel is built. A
    // plain function pointer is enough, as none of these lambdas captures anything.
    struct Case {
        const char* what;
        void (*select)();
        int id;
        const char* text;
    };
    // Rows with an empty selector rely on the radio globals being at their defaults when the panel
    // is built, although the rows before them set g_k2 and others. State left over from an earlier
    // row would select the wrong text.
    const Case cases[] = {
        {"RX-330", [] { g_rx330 = 1; }, 40037, "Set AGC to Manual"},
        {"TS-590S", [] { g_k2 = 70, g_kenwood70 = 1; }, 40037, "Set AGC to Off"},
        {"FT-991", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; }, 40037, "Set AGC to Off"},
        {"Flex 6000", [] { g_k2 = 75, g_slicemode = 3; }, 40037, "Set AGC to Off"},
        {"ANAN", [] { g_k2 = 75, g_hermes = 1; }, 40037, "Set AGC to Long"},
        {"Ten-Tec", [] {}, 40037, "Set AGC to Program"},
        {"K3", [] { g_k2 = 100; }, 40037, "Set AGC to Program"},
        {"K4", [] { g_k2 = 110, g_k4 = 1; }, 40035, "Set AGC to Off"},
        {"TS-990S", [] { g_k2 = 70, g_kenwood70 = 2; }, 109, "PSK Mode"},
        {"TS-590S", [] { g_k2 = 70, g_kenwood70 = 1; }, 1407, "Turn on Automatic Spotting of CW Station"},
        {"FT-991", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; }, 1407,
         "Turn on Sidetone for Spotting CW Station"},
        {"Ten-Tec", [] {}, 1407, "Turn on Sidetone for Spotting CW Station"},
        {"K2", [] { g_k2 = 1; }, 40143, "User Text 2 Button"},
        {"TS-590S", [] { g_k2 = 70, g_kenwood70 = 1; }, 40143, "Transmit S Meter Setting"},
        {"K4", [] { g_k2 = 110, g_k4 = 1; }, 40143, "Transmit S Meter Setting"},
        {"K3", [] { g_k2 = 100; }, 40143, "Toggle Audio Input between MIC and ACC Input"},
        {"ANAN", [] { g_k2 = 75, g_hermes = 1; }, 2365, "Toggle Auto Notch On/Off"},
        {"K3", [] { g_k2 = 100; }, 2365, "Toggle Manual Notch On/Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.id));
        // Each row gets a fresh panel, because the face and its tooltip texts depend on the radio
        // selected when it is built.
        auto built = BuildPanel(Family{c.what, c.select});
        CSwlPanel* panel = built->panel.get();
        CWnd* control = panel->Control(c.id);
        // A missing control counts as a failure here, unlike in the wheel test, but the loop goes
        // on so that one bad row does not hide the results of the rest.
        if (!control) {
            ADD_FAILURE() << "this face has no control " << c.id;
            continue;
        }
        std::string text;
        panel->m_ToolTip.GetText(text, control);
        EXPECT_EQ(text, c.text);
    }
}

}  // namespace

namespace {

// Every band edge, on both sides: the edge itself belongs to the band, a kilohertz outside does not.
TEST(PanelGuard, FreqToBandMetersOnBothSidesOfEveryEdge) {
    // Both limits are inclusive, in megahertz. The bands lie more than a kilohertz apart, so a
    // step of 0.001 beyond an edge always lands in a gap: 7.3 is 40 metres and 7.301 is 0.
    const struct {
        double low, high;
        int metres;
    } bands[] = {{1.8, 2.0, 160},    {3.5, 4.0, 80},    {5.1, 5.9, 60},       {7.0, 7.3, 40},
                 {10.1, 10.15, 30},  {14.0, 14.35, 20}, {18.068, 18.168, 17}, {21.0, 21.45, 15},
                 {24.89, 24.99, 12}, {28.0, 29.7, 10},  {50.0, 54.0, 6}};
    for (const auto& b : bands) {
        // The edges are passed as they stand, without arithmetic, so a strict comparison at either
        // limit would fail here.
        EXPECT_EQ(FreqToBandMeters(b.low), b.metres) << b.low;
        EXPECT_EQ(FreqToBandMeters(b.high), b.metres) << b.high;
        EXPECT_EQ(FreqToBandMeters(b.low - 0.001), 0) << b.low - 0.001;
        EXPECT_EQ(FreqToBandMeters(b.high + 0.001), 0) << b.high + 0.001;
    }
}

}  // namespace
