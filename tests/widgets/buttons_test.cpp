// The owner-drawn push buttons: auto-repeat and press-to-talk under the manual clock, the right-click
// alternates, the face by pixels, the press-and-hold pair, the menu button and the filter presets.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "platform/menu.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/ui_script.h"
#include "widget_fixture.h"
#include "widgets/filter_button.h"
#include "widgets/hold_button.h"
#include "widgets/menu_button.h"
#include "widgets/sys_color_data.h"
#include "widgets/widget_messages.h"

namespace {

using platform::SimulateMouse;
using widgettest::WidgetTest;

constexpr DWORD kOwnerDraw = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
// The point is in client coordinates and falls inside every button these tests make, the smallest
// being 60 x 24. The dialog's OK button is clicked at it too.
const CPoint kInside(5, 5);

// Each button made here has the fixture's owner window as its parent, so whatever the button sends
// can be read back in order through owner.commands(). Time moves only when a test calls advance(),
// which makes the counts of repeated commands exact.
class Buttons : public WidgetTest {
  protected:
    // The returned pointer owns the window, so in the table loops one row's button is destroyed
    // before the next row makes its own. A failed Create is recorded but does not stop the test.
    // The default rectangle is 60 x 24; a second button in the same test is given CRect(80, 10,
    // 140, 34) so that the two do not overlap.
    template <class T>
    std::unique_ptr<T> Make(const char* caption, int id, CRect rect = CRect(10, 10, 70, 34)) {
        auto b = std::make_unique<T>();
        EXPECT_TRUE(b->Create(caption, kOwnerDraw, rect, &owner, static_cast<UINT>(id)));
        return b;
    }
    // The clock does not move between press and release, so a repeating button sends no timed
    // repeats here, only what the press and the release send themselves.
    void RightClick(CWnd* w) {
        SimulateMouse(w, WM_RBUTTONDOWN, kInside);
        SimulateMouse(w, WM_RBUTTONUP, kInside);
    }
};

TEST_F(Buttons, HeldRepeatButtonSendsItsIdAfter150MsThenEvery10MsAndClicksOnRelease) {
    auto b = Make<CBiStateButton>("VFO A", 2406);
    SimulateMouse(b.get(), WM_LBUTTONDOWN, kInside);
    // One millisecond short of the delay, so that the next step pins the first repeat to exactly
    // 150 ms.
    advance(149);
    EXPECT_TRUE(owner.commands().empty());
    advance(1);
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{2406});
    // The repeats at 160, 170 and 180 ms join the one at 150 ms, which gives four.
    advance(30);
    EXPECT_EQ(owner.commands().size(), 4u) << "every 10 ms after the first 150";
    SimulateMouse(b.get(), WM_LBUTTONUP, kInside);
    EXPECT_EQ(owner.commands().size(), 5u) << "the ordinary click at the release";
    advance(100);
    EXPECT_EQ(owner.commands().size(), 5u) << "the release stops the repeat";

    // A button outside the repeat ids only clicks.
    owner.clear();
    auto plain = Make<CBiStateButton>("LSB", 102, CRect(80, 10, 140, 34));
    SimulateMouse(plain.get(), WM_LBUTTONDOWN, kInside);
    advance(500);
    SimulateMouse(plain.get(), WM_LBUTTONUP, kInside);
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{102});
}

TEST_F(Buttons, HeldRightButtonRepeatsTheAlternateUntilReleased) {
    auto b = Make<CBiStateButton>("VFO A", 2406);
    SimulateMouse(b.get(), WM_RBUTTONDOWN, kInside);
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{2412}) << "at once";
    advance(150);
    // The alternate went out at the press and again at 150 ms; these 20 ms add the ones at 160 and
    // 170 ms. Unlike the left button, the release adds no command of its own.
    advance(20);
    EXPECT_EQ(owner.commands(), (std::vector<WPARAM>{2412, 2412, 2412, 2412}));
    SimulateMouse(b.get(), WM_RBUTTONUP, kInside);
    advance(100);
    EXPECT_EQ(owner.commands().size(), 4u);
    // A double-click restarts the left repeat; a double right click sends the alternate twice.
    owner.clear();
    // The double-click message comes here without a first click before it, so the single 2412 is
    // the one it sends by itself. With the ordinary press that comes before it in real use, that
    // makes two.
    SimulateMouse(b.get(), WM_RBUTTONDBLCLK, kInside);
    SimulateMouse(b.get(), WM_RBUTTONUP, kInside);
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{2412});
}

TEST_F(Buttons, PressToTalkSendsPttOnPressAndReleaseWithTheHeldFlag) {
    auto b = Make<CBiStateButton>("PTT", 230);
    std::vector<int> heldAtSend;
    // The flag has to be read while the command is being delivered, because after the mouse call
    // returns only its final value can be seen. This proves the order: the flag is already 1 when
    // the press sends ID_PTT and already 0 when the release sends it.
    owner.onSent = [&](const widgettest::Sent& s) {
        if (s.msg == WM_COMMAND && s.wParam == static_cast<WPARAM>(ID_PTT)) heldAtSend.push_back(g_pttheld);
    };
    SimulateMouse(b.get(), WM_LBUTTONDOWN, kInside);
    EXPECT_EQ(g_pttheld, 1);
    // Longer than the 150 ms repeat delay, so the expected list also shows that a held PTT button
    // does not repeat.
    advance(300);
    SimulateMouse(b.get(), WM_LBUTTONUP, kInside);
    EXPECT_EQ(g_pttheld, 0);
    EXPECT_EQ(heldAtSend, (std::vector<int>{1, 0}));
    // The button's ordinary click with its own id comes last, after both PTT commands.
    EXPECT_EQ(owner.commands(), (std::vector<WPARAM>{5937, 5937, 230}));
}

TEST_F(Buttons, RightClickSendsTheAlternatesOfCaptionIdAndReceiverState) {
    struct Case {
        const char* caption;
        int id;
        int dual, split, slicemode, rx331, yaesu20;
        std::vector<WPARAM> sent;
        const char* why;
    };
    // Each row gives the caption, the id and five receiver flags, then the exact commands in the
    // order expected; an empty list means that nothing may be sent. The same button appears with
    // different flags to show which rule wins: CW sends 174 alone, 5042 instead of it with dual
    // watch, and both when slicemode is 3.
    const std::vector<Case> cases = {
        {"CW", 103, 0, 0, 0, 0, 0, {174}, "CW reverse"},
        {"CW", 103, 1, 0, 0, 0, 0, {5042}, "receiver B CW with dual watch"},
        {"CW", 103, 0, 0, 3, 0, 0, {174, 5042}, "a Flex 6000 sends both, reverse first"},
        {"DUAL", 439, 0, 0, 0, 0, 0, {177}, "diversity"},
        {"SPLIT", 122, 0, 0, 0, 0, 0, {178}, "repeater offset"},
        {"FT8 ", 106, 0, 0, 0, 0, 0, {175}, "second data mode"},
        {"Qsk", 5192, 0, 0, 0, 0, 0, {5193}, "by id"},
        {"AP", 2703, 0, 0, 0, 0, 0, {2709}, "by id"},
        {"FM", 105, 0, 0, 0, 0, 1, {6158}, "C4 FM on the Yaesu kinds"},
        {"FM", 105, 0, 0, 0, 1, 0, {6104}, "RX-331 FM"},
        {"SAM", 109, 0, 0, 0, 1, 0, {176}, "ISB both sides"},
        {"LSB", 102, 1, 0, 0, 0, 0, {5037}, "receiver B LSB"},
        {"USB", 101, 0, 1, 0, 0, 0, {5038}, "receiver B USB with split"},
        {"ANT1", 2492, 1, 0, 0, 0, 0, {2501}, "transverter button"},
        {"20", 40026, 1, 0, 0, 0, 0, {40026}, "band recall into VFO B, no mode"},
        {"20", 40026, 0, 0, 0, 0, 0, {}, "band button without a second receiver"},
        {"xyz", 999, 1, 0, 0, 0, 0, {}, "nothing matches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Every flag a row depends on is written each time, including the zeros, so that no row
        // inherits the state of the one before it.
        g_dual = c.dual, g_split = c.split, g_slicemode = c.slicemode, rx331dir = c.rx331,
        g_yaesu20 = c.yaesu20;
        g_bandrightclick = 0;
        owner.clear();
        auto b = Make<CBiStateButton>(c.caption, c.id);
        RightClick(b.get());
        EXPECT_EQ(owner.commands(), c.sent);
    }
    // This is read once after the loop, so it is the value left behind by all the rows together. A
    // new row that changes g_isbside after the SAM row would change the result here.
    EXPECT_EQ(g_isbside, 2);
}

// The alternate of each control id, held for 160 ms: a plain alternate is sent once at the press, a
// repeating one again at 150 ms and 160 ms. Rows typed from the button's id table.
TEST_F(Buttons, EveryIdOfTheAlternateTableSendsItsCommandOrRepeatsIt) {
    // The two flags default to 0, and an id listed twice shows that its alternate depends on one
    // of them: 105 sends 6158 with yaesu20 set and nothing without it, and 2494 sends 2619 only
    // with vexa set.
    struct Row {
        int id;
        int command;  // 0: nothing
        bool repeats;
        int yaesu20 = 0, vexa = 0;
    };
    const Row rows[] = {
        {5192, 5193, false},  {2703, 2709, false},       {105, 6158, false, 1}, {105, 0, false},
        {40032, 5030, false}, {2494, 2619, false, 0, 1}, {2494, 0, false},      {1407, 1517, false},
        {2636, 2638, false},  {5116, 5117, false},       {2406, 2412, true},    {2497, 2498, false},
        {2600, 2610, false},  {2601, 2611, false},       {2602, 2612, false},   {2603, 2613, false},
        {589, 598, true},     {591, 598, true},          {593, 598, true},      {594, 0, false},
        {701, 5044, true},    {706, 5044, true},         {2407, 2413, true},    {560, 1513, false},
        {1514, 1515, false},  {6113, 6115, false},       {2408, 2414, false},   {2418, 2419, false},
        {2632, 2634, false},  {2490, 2491, false},       {2633, 2635, false},   {2409, 2415, false},
        {126, 6126, false},   {5067, 5152, false},       {5225, 5226, false},   {2643, 2645, false},
        {173, 6133, false},   {2410, 2416, true},        {2411, 2417, true},    {40034, 40052, true},
        {40036, 40054, true}, {40039, 40057, true},      {40040, 0, false},
    };
    // Dual watch and split select other alternates for some buttons, so both are cleared to leave
    // the id, yaesu20 and vexa as the only inputs.
    g_dual = g_split = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        g_yaesu20 = r.yaesu20;
        g_vexa = r.vexa;
        owner.clear();
        // All rows share one meaningless caption, so the rules that go by caption cannot supply
        // the command.
        auto b = Make<CBiStateButton>("x", r.id);
        SimulateMouse(b.get(), WM_RBUTTONDOWN, kInside);
        advance(160);
        SimulateMouse(b.get(), WM_RBUTTONUP, kInside);
        std::vector<WPARAM> want;
        // Over 160 ms a repeating alternate is sent three times: at the press, at 150 ms and at
        // 160 ms. A command of 0 leaves the list empty, so the row fails if anything at all is
        // sent.
        if (r.command) want.assign(r.repeats ? 3 : 1, static_cast<WPARAM>(r.command));
        EXPECT_EQ(owner.commands(), want);
    }
    // The last row left g_vexa at 0, so the 2619 expected below can come only from the slice mode.
    g_slicemode = 2;  // a Flex 6000 has the transverter alternate too
    owner.clear();
    auto tv = Make<CBiStateButton>("x", 2494);
    SimulateMouse(tv.get(), WM_RBUTTONDOWN, kInside);
    SimulateMouse(tv.get(), WM_RBUTTONUP, kInside);
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{2619});
}

TEST_F(Buttons, RightClickOnBandButtonSetsTheRightClickFlagAndStepButtonsTheStepOfVfoB) {
    // A band button sends nothing on a right click without a second receiver, so dual watch has to
    // be on for this part.
    g_dual = 1;
    auto band = Make<CBiStateButton>("40", 40024);
    // The start value -1 tells a command that never came from one that came with the flag still 0.
    int flagAtSend = -1;
    owner.onSent = [&](const widgettest::Sent& s) {
        if (s.wParam == 40024u) flagAtSend = g_bandrightclick;
    };
    RightClick(band.get());
    EXPECT_EQ(flagAtSend, 1);

    // Dual watch goes off again and the band flag is cleared, so the step button is tested from a
    // plain state.
    g_dual = 0;
    g_bandrightclick = 0;
    g_step5 = 5000;
    owner.clear();
    auto step = Make<CBiStateButton>("5 kHz", 705, CRect(80, 10, 140, 34));
    SimulateMouse(step.get(), WM_RBUTTONDOWN, kInside);
    // The step of VFO B is set by the press itself, before any repeat has run. The three 5044
    // below are the press, 150 ms and 160 ms.
    EXPECT_EQ(g_stepb, 5000);
    advance(160);
    SimulateMouse(step.get(), WM_RBUTTONUP, kInside);
    EXPECT_EQ(owner.commands(), (std::vector<WPARAM>{5044, 5044, 5044}));
}

// The face: cornerless black frame, raised face in the group colour, sunken face in the system colour,
// caption in the colour of the state.
TEST_F(Buttons, FaceShowsFrameGroupColourPushedLookAndStateColours) {
    // The centre colour is used only while g_whitecenter is 0, so both globals are set before the
    // button is drawn.
    g_centerbackcolor = RGB(255, 255, 0);
    g_whitecenter = 0;
    auto b = Make<CBiStateButton>("USB", 101, CRect(10, 10, 70, 34));
    b->SetOnColor(RGB(0, 0, 255));
    b->SetOffColor(RGB(0, 0, 0));
    const COLORREF face = g_syscolordata.clrBtnFace;
    platform::Image img = platform::GrabClient(b.get());
    // The rectangle from (10, 10) to (70, 34) gives a 60 x 24 client area, with the last column at
    // x = 59 and the last row at y = 23. The probe points below rely on that size, hence the
    // assertion.
    ASSERT_EQ(img.width, 60);
    EXPECT_EQ(img.at(0, 0), face) << "corner left out";
    EXPECT_EQ(img.at(59, 23), face) << "corner left out";
    EXPECT_EQ(img.at(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(img.at(0, 1), RGB(0, 0, 0));
    EXPECT_EQ(img.at(59, 12), RGB(0, 0, 0));
    EXPECT_EQ(img.at(30, 23), RGB(0, 0, 0)) << "bottom of the frame";
    EXPECT_EQ(img.at(0, 12), RGB(0, 0, 0)) << "left of the frame";
    EXPECT_EQ(img.at(2, 2), g_syscolordata.clrBtnHilite) << "raised: highlight edge";
    EXPECT_EQ(img.at(57, 12), g_syscolordata.clrBtnShadow) << "raised: shadow edge";
    // The point (6, 5) is inside the frame and the edges and clear of the centred caption, so it
    // shows the plain fill. The other colour tests probe the same point.
    EXPECT_EQ(img.at(6, 5), RGB(255, 255, 0)) << "centre group colour";
    auto count = [](const platform::Image& im, COLORREF c) {
        int n = 0;
        for (COLORREF p : im.pixels) n += p == c;
        return n;
    };
    EXPECT_EQ(count(img, RGB(0, 0, 255)), 0);
    b->SetState(1);
    img = platform::GrabClient(b.get());
    // The check asks for more than a handful of pixels instead of an exact number, so it does not
    // depend on the shapes of the letters.
    EXPECT_GT(count(img, RGB(0, 0, 255)), 5) << "lit caption";

    SimulateMouse(b.get(), WM_LBUTTONDOWN, kInside);
    img = platform::GrabClient(b.get());
    EXPECT_EQ(img.at(6, 5), face) << "a pushed button shows the face colour";
    EXPECT_EQ(img.at(1, 12), g_syscolordata.clrBtnShadow) << "sunken edge";
    SimulateMouse(b.get(), WM_LBUTTONUP, kInside);

    g_whitecenter = 1;
    // Changing the global does not tell the button anything, so it is invalidated before the next
    // picture is taken.
    b->Invalidate();
    EXPECT_EQ(platform::GrabClient(b.get()).at(6, 5), face) << "a white group uses the face colour";
    g_whitecenter = 0;
    g_leftrightbackcolor = RGB(0, 255, 255);
    g_whiteside = 0;
    auto side = Make<CBiStateButton>("2.40", 401, CRect(80, 10, 140, 34));
    EXPECT_EQ(platform::GrabClient(side.get()).at(6, 5), RGB(0, 255, 255));
}

// Which buttons are filled with the centre or the side colour: the ids of the two groups, typed from the
// button's colour rule, each with the ids around it that stay in the face colour.
// With a Flex 6000 connected only 430 and 238 join the side group; 107, 2364 and 2365 keep the face.
TEST_F(Buttons, TheColourGroupsHoldExactlyTheirIds) {
    // Two strong colours that differ from each other, with both white flags at 0, let a single
    // pixel tell the centre group, the side group and the plain face apart.
    g_centerbackcolor = RGB(255, 255, 0);
    g_leftrightbackcolor = RGB(0, 255, 255);
    g_whitecenter = g_whiteside = 0;
    const COLORREF centre = RGB(255, 255, 0), side = RGB(0, 255, 255), face = g_syscolordata.clrBtnFace;
    struct Row {
        int id;
        COLORREF want;
        int slicemode = 0, hermes = 0;
    };
    // Neighbouring ids mark the edges of each range: 412 is still a side button and 413 is not.
    // The optional last two values are slicemode and hermes, so 107 has the side colour by default
    // but the face with hermes at 1 or slicemode at 2, and 2365 loses the side colour with hermes
    // at 2.
    const Row rows[] = {
        {100, centre},      {101, centre},  {102, centre},   {103, centre},     {104, face},   {105, centre},
        {106, centre},      {109, centre},  {110, face},     {122, centre},     {123, centre}, {124, centre},
        {164, centre},      {165, centre},  {169, centre},   {175, centre},     {225, centre}, {229, centre},
        {439, centre},      {400, face},    {401, side},     {412, side},       {413, face},   {419, side},
        {420, side},        {421, face},    {422, side},     {700, face},       {701, side},   {706, side},
        {707, face},        {40034, side},  {40039, side},   {40040, face},     {430, face},   {430, side, 2},
        {238, side, 2},     {238, face},    {107, side},     {107, face, 0, 1}, {2364, side},  {2365, side},
        {2365, face, 0, 2}, {107, face, 2}, {2364, face, 2}, {2365, face, 2},
    };
    for (const Row& r : rows) {
        g_slicemode = r.slicemode;
        g_hermes = r.hermes;
        // The caption is empty so that no letter can cover the probed pixel.
        auto b = Make<CBiStateButton>("", r.id);
        EXPECT_EQ(platform::GrabClient(b.get()).at(6, 5), r.want) << "id " << r.id;
    }
}

TEST_F(Buttons, HoldButtonTellsPressAndReleaseAroundItsClick) {
    auto rev = Make<CPHButton>("REV", 108);
    SimulateMouse(rev.get(), WM_LBUTTONDOWN, kInside);
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{1405});
    SimulateMouse(rev.get(), WM_LBUTTONUP, kInside);
    // The order matters: the press sends 1405, the release sends the click with id 108 first, and
    // 1406 closes the sequence.
    EXPECT_EQ(owner.commands(), (std::vector<WPARAM>{1405, 108, 1406}));

    // Only its own id 108 takes the centre colour; any other id (even one of the buttons' centre group) the
    // face.
    g_centerbackcolor = RGB(255, 255, 0);
    g_whitecenter = 0;
    rev->Invalidate();
    EXPECT_EQ(platform::GrabClient(rev.get()).at(6, 5), RGB(255, 255, 0));
    auto other = Make<CPHButton>("X", 101, CRect(80, 10, 140, 34));
    EXPECT_EQ(platform::GrabClient(other.get()).at(6, 5), g_syscolordata.clrBtnFace);
    g_whitecenter = 1;
    rev->Invalidate();
    EXPECT_EQ(platform::GrabClient(rev.get()).at(6, 5), g_syscolordata.clrBtnFace) << "a white centre colour";
}

// The REV button's caption shows in the off colour the panel gives it (the operator's button text colour).
TEST_F(Buttons, HoldButtonCaptionShowsInItsOffColour) {
    auto rev = Make<CPHButton>("REV", 108);
    const COLORREF ink = RGB(200, 30, 40);
    rev->SetOffColor(ink);
    const platform::Image img = platform::GrabClient(rev.get());
    const auto inked = std::count(img.pixels.begin(), img.pixels.end(), ink);
    EXPECT_GT(inked, 5) << "the caption is drawn in the off colour";
}

// A new off colour given to a shown button shows on the screen at once, without waiting for some other
// cause to paint the button again.
TEST_F(Buttons, ANewOffColourShowsOnTheShownButton) {
    auto b = Make<CBiStateButton>("USB", 101);
    const COLORREF ink = RGB(200, 30, 40);
    // The first painting must be finished before the colour changes; otherwise the button's first
    // paint could already use the new colour and the test would pass without any repaint.
    platform::ProcessToolkitEvents();  // shown and painted in its first colours
    const platform::Image before = platform::GrabScreen(b.get());
    ASSERT_FALSE(before.empty());
    // The colour must be absent beforehand, so that the pixels counted later can come only from
    // the change.
    ASSERT_EQ(std::count(before.pixels.begin(), before.pixels.end(), ink), 0);
    b->SetOffColor(ink);
    // The test does not invalidate the button itself, so SetOffColor must have asked for the
    // repaint that is carried out here.
    platform::ProcessToolkitEvents();
    const platform::Image after = platform::GrabScreen(b.get());
    EXPECT_GT(std::count(after.pixels.begin(), after.pixels.end(), ink), 5) << "the caption in the new colour";
}

// The REV button paints its caption as every other panel button does: in the same place as a two-state
// button of the same size and caption, and one pixel right and down while it is held.
TEST_F(Buttons, HoldButtonCaptionSitsWhereAButtonsCaptionSitsAndMovesWhenHeld) {
    const COLORREF ink = RGB(200, 30, 40);
    // The smallest rectangle around the pixels drawn in the caption colour.
    auto inkBox = [ink](const platform::Image& img) {
        // The box starts inside out, so a picture without any pixel of the colour comes back with
        // left greater than right, which the ASSERT_LE below catches. Right and bottom are the
        // last coloured column and row themselves, not one past them as is usual for a CRect.
        CRect box(img.width, img.height, -1, -1);
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                if (img.at(x, y) != ink) continue;
                box.left = std::min<int>(box.left, x), box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x), box.bottom = std::max<int>(box.bottom, y);
            }
        }
        return box;
    };
    auto rev = Make<CPHButton>("REV", 108);
    rev->SetOffColor(ink);
    auto plain = Make<CBiStateButton>("REV", 101, CRect(80, 10, 140, 34));
    plain->SetOffColor(ink);
    const CRect raised = inkBox(platform::GrabClient(rev.get()));
    ASSERT_LE(raised.left, raised.right) << "no caption drawn";
    // The two buttons stand at different places in the owner, but the pictures are in client
    // coordinates and both clients are 60 x 24, so equal boxes mean equally placed captions.
    EXPECT_EQ(raised, inkBox(platform::GrabClient(plain.get())));

    SimulateMouse(rev.get(), WM_LBUTTONDOWN, kInside);
    CRect held = raised;
    held.OffsetRect(1, 1);
    EXPECT_EQ(inkBox(platform::GrabClient(rev.get())), held);
    SimulateMouse(rev.get(), WM_LBUTTONUP, kInside);
}

class MenuButtons : public Buttons {
  protected:
    // The menu has one top-level entry, Meter, with three commands below it. Its first command,
    // 431, is also the id of the buttons made below. A stray click of the button itself would
    // therefore look like choosing FWD, so the tests choose 433 or cancel.
    void SetUp() override {
        Buttons::SetUp();
        platform::RegisterMenu(
            140u, {{0, "Meter", 0, {{431, "FWD", 0, {}}, {432, "REF", 0, {}}, {433, "SWR", 0, {}}}}});
    }
};

TEST_F(MenuButtons, PressDropsTheMenuAndOnlyTheChosenCommandReachesTheParent) {
    auto b = Make<CMenuBtn>("SWR", 431);
    ASSERT_TRUE(b->LoadMenu(140));
    // The script must be in place before the press, since it is what answers the pop-up and
    // records its items.
    testsupport::PopupMenuScript script;
    script.choose(433);
    SimulateMouse(b.get(), WM_LBUTTONDOWN, kInside);
    SimulateMouse(b.get(), WM_LBUTTONUP, kInside);
    // Advancing by zero delivers the messages that are waiting without moving the clock.
    advance(0);
    EXPECT_EQ(script.shown(), 1);
    ASSERT_NE(script.item(431), nullptr);
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{433}) << "no click of the button's own id (the FWD item)";
    CRect r;
    b->GetWindowRect(&r);
    // Both points are in screen coordinates. The menu's top left corner is at the button's left
    // edge, on its last row of pixels, because the bottom of a window rectangle is one past that
    // row.
    EXPECT_EQ(platform::LastPopupMenuPoint(), CPoint(r.left, r.bottom - 1))
        << "dropped just below the button";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(platform::GrabClient(b.get()).at(2, 2), g_syscolordata.clrBtnHilite) << "raised again";
}

// The caption and one "M" make a box centred in the button; the triangle's right tip stands ten pixels
// right of the caption's end.
TEST_F(MenuButtons, TheTriangleFollowsTheCaptionInABoxOneMWider) {
    for (const char* caption : {"SWR", "Slice A", ""}) {
        SCOPED_TRACE(caption);
        auto b = Make<CMenuBtn>(caption, 431, CRect(10, 10, 110, 34));
        CClientDC dc(b.get());
        // The widths are measured in the button's own font, because the expected position is
        // computed from them and another font would shift it.
        if (CFont* font = b->GetFont()) dc.SelectObject(font);
        const int text = dc.GetTextExtent(caption).cx, em = dc.GetTextExtent("M").cx;
        CRect r;
        b->GetClientRect(&r);
        const platform::Image img = platform::GrabClient(b.get());
        // Leaving out three pixels on each side skips the black frame, so the rightmost black
        // pixel found is the tip of the triangle. If nothing black is found, the value stays -1
        // and the comparison fails.
        int tip = -1;  // the rightmost ink inside the frame and the edges
        for (int y = 3; y < img.height - 3; ++y)
            for (int x = 3; x < img.width - 3; ++x)
                if (img.at(x, y) == RGB(0, 0, 0)) tip = std::max(tip, x);
        // With a client 100 wide, a caption of 30 and an M of 10, the box would start at (100 -
        // 40) / 2 = 30, the caption would end at 60 and the tip would be at 70. An empty caption
        // leaves a box of one M, which puts the tip at 45 + 10 = 55.
        EXPECT_EQ(tip, (r.Width() - (text + em)) / 2 + text + 10);
    }
}

TEST_F(MenuButtons, CancelledMenuSendsNothing) {
    auto b = Make<CMenuBtn>("SWR", 431);
    ASSERT_TRUE(b->LoadMenu(140));
    testsupport::PopupMenuScript script;
    script.choose(0);
    SimulateMouse(b.get(), WM_LBUTTONDOWN, kInside);
    SimulateMouse(b.get(), WM_LBUTTONUP, kInside);
    advance(0);
    EXPECT_EQ(script.shown(), 1);
    EXPECT_TRUE(owner.commands().empty()) << "cancelling must not choose FWD (431)";
    EXPECT_EQ(platform::GrabClient(b.get()).at(2, 2), g_syscolordata.clrBtnHilite);
}

TEST_F(MenuButtons, WithoutAMenuNothingIsShown) {
    auto b = Make<CMenuBtn>("Meter", 5123);
    // LoadMenu is not called for this button; the script is here only to count pop-ups, and there
    // must be none.
    testsupport::PopupMenuScript script;
    SimulateMouse(b.get(), WM_LBUTTONDOWN, kInside);
    SimulateMouse(b.get(), WM_LBUTTONUP, kInside);
    advance(0);
    EXPECT_EQ(script.shown(), 0);
}

class FilterButtons : public Buttons {
  protected:
    void SetUp() override {
        Buttons::SetUp();
        const char* names[] = {"", "16.0 kHz ", "25.0 kHz", "0.50 kHz", "2.40 kHz"};
        // The table is filled from index 1, and the empty first name keeps the two arrays in step.
        // The copy is limited to the size of the field and fills the rest of it with NULs.
        for (int i = 1; i <= 4; ++i)
            std::strncpy(g_filtertable[i].name, names[i], sizeof g_filtertable[i].name);
        // Row 5 has no terminator, so code that reads a name must stop after 12 bytes by itself.
        std::memcpy(g_filtertable[5].name, "123456789012", 12);  // a name filling its 12 bytes, no NUL
        g_filtercount = 5;
    }
};

TEST_F(FilterButtons, CaptionFollowsTheFamilyAndTheFilterTable) {
    // The captions a radio named by the settings file shows are checked on the real panel
    // (FilterPresetCaptions); these rows reach what no file does: names of any form, and indexes outside
    // what the file's radio gives its presets.
    struct Case {
        int yaesu, four, kachina, index;
        const char* caption;
    };
    // The caption X means that the call left the button's text alone, as for index 0, for index 6
    // past the five rows, and for yaesu 10. Row 1, "16.0 kHz ", becomes "16.00" with two decimals,
    // and row 2, "25.0 kHz", becomes " 25", a whole number padded to three places. A name that is
    // not a number is shown as it is. With numbered filters index 5 gives "FIL5" and index 6
    // nothing.
    const std::vector<Case> cases = {
        {10, 0, 0, 4, "X"},   {0, 1, 0, 6, "X"},   {0, 0, 0, 1, "16.00"}, {0, 0, 0, 2, " 25"},
        {0, 0, 0, 3, "0.50"}, {0, 0, 0, 6, "X"},   {0, 0, 0, 0, "X"},     {0, 0, 0, 5, "123456789012"},
        {0, 1, 1, 10, "X"},   {0, 1, 0, 5, "FIL5"}};
    for (const Case& c : cases) {
        g_yaesu = c.yaesu, g_k2fourfilters = c.four, g_kachina = c.kachina;
        auto b = Make<CFilterButton>("X", 401);
        b->SetFilterCaption(c.index);
        EXPECT_EQ(b->GetWindowTextString(), c.caption) << "index " << c.index;
    }
}

TEST_F(FilterButtons, RightClickAssignsAFilterThroughTheDialog) {
    auto b = Make<CFilterButton>("", 403);
    b->SetFilterCaption(1);
    std::string prompt;
    // GetCurSel returns -1 when nothing is selected, so -2 can only mean that the dialog callback
    // never got this far.
    int preselected = -2;
    testsupport::DialogScript script([&](CDialog& d) {
        d.GetDlgItem(CFilterDlg::IDC_PROMPT)->GetWindowText(prompt);
        auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(CFilterDlg::IDC_FILTER_LIST));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 5);
        preselected = list->GetCurSel();
        EXPECT_FALSE(b->IsWindowEnabled()) << "disabled while the dialog is up";
        // List rows count from 0 and table rows from 1, so row 3 is filter 4, "2.40 kHz". In the
        // same way the preselected row 0 is filter 1, which was set above.
        list->SetCurSel(3);
        // The operator's OK: a click on the dialog's own OK button.
        auto* ok = dynamic_cast<CButton*>(d.GetDlgItem(IDOK));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->GetWindowTextString(), "OK");
        SimulateMouse(ok, WM_LBUTTONDOWN, kInside);
        SimulateMouse(ok, WM_LBUTTONUP, kInside);
    });
    // The dialog is modal, so the callback runs inside this call, and the button has its new
    // filter by the time it returns.
    RightClick(b.get());
    EXPECT_EQ(script.runs(), 1);
    EXPECT_EQ(prompt, "Assign Filter to Selected Button.");
    EXPECT_EQ(preselected, 0);
    EXPECT_EQ(b->GetFilterIndex(), 4);
    EXPECT_EQ(b->GetWindowTextString(), "2.40");
    EXPECT_TRUE(b->IsWindowEnabled());
    EXPECT_TRUE(owner.commands().empty()) << "the assignment sends nothing";
}

TEST_F(FilterButtons, CancelKeepsTheFilterAndASecondReceiverGetsThePreset) {
    auto b = Make<CFilterButton>("", 405);
    b->SetFilterCaption(2);
    {
        // The inner scope removes this script before the next one is installed, so the two are
        // never active together and each counts its own dialogs.
        testsupport::DialogScript script([](CDialog& d) { d.EndDialog(IDCANCEL); });
        RightClick(b.get());
        EXPECT_EQ(script.runs(), 1);
    }
    EXPECT_EQ(b->GetFilterIndex(), 2);
    EXPECT_EQ(b->GetWindowTextString(), " 25");

    g_dual = 1;
    testsupport::DialogScript none([](CDialog& d) { d.EndDialog(IDCANCEL); });
    RightClick(b.get());
    EXPECT_EQ(none.runs(), 0);
    // The preset for receiver B is 1416 plus the button's distance from 401, here 1416 + 4 = 1420.
    EXPECT_EQ(owner.commands(), std::vector<WPARAM>{1420});
}

// A right click does nothing on the FT-450 or with numbered filter positions; with the second receiver
// in use every one of the twelve presets (401-412) goes to receiver B as 1416-1427; otherwise it opens the
// assignment dialog.
TEST_F(FilterButtons, RightClickFollowsTheFamilyAndTheReceivers) {
    struct Case {
        const char* what;
        int yaesu, four, dual, split, id, dialogs;
        std::vector<WPARAM> commands;
    };
    const std::vector<Case> cases = {
        {"FT-450", 10, 0, 0, 0, 401, 0, {}},
        {"numbered positions", 0, 1, 0, 0, 401, 0, {}},
        {"plain", 0, 0, 0, 0, 401, 1, {}},
        {"dual, first preset", 0, 0, 1, 0, 401, 0, {1416}},
        {"dual, last preset", 0, 0, 1, 0, 412, 0, {1427}},
        {"split", 0, 0, 0, 1, 406, 0, {1421}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four flags are written for each row, so the FT-450 value of the first row does not
        // carry over into the later ones.
        g_yaesu = c.yaesu, g_k2fourfilters = c.four, g_dual = c.dual, g_split = c.split;
        owner.clear();
        auto b = Make<CFilterButton>("", c.id);
        testsupport::DialogScript script([](CDialog& d) { d.EndDialog(IDCANCEL); });
        RightClick(b.get());
        EXPECT_EQ(script.runs(), c.dialogs);
        EXPECT_EQ(owner.commands(), c.commands);
    }
}

// The caption of an assigned row turns from two decimals to a whole number at 20.
TEST_F(FilterButtons, AssignedCaptionTurnsToAWholeNumberAt20) {
    const struct {
        const char* name;
        const char* caption;
    } cases[] = {{"19.99 kHz", "19.99"}, {"20.0 kHz", " 20"}, {"20.4 kHz", " 20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is cleared first because the copy below brings no terminator, and the tail of
        // a longer earlier name would otherwise remain. All the names here are 8 characters long
        // and fit the 12 bytes.
        std::memset(g_filtertable[4].name, 0, sizeof g_filtertable[4].name);
        std::memcpy(g_filtertable[4].name, c.name, std::strlen(c.name));
        auto b = Make<CFilterButton>("", 402);
        testsupport::DialogScript script([](CDialog& d) {
            // List row 3 is table row 4, the one just rewritten. Choosing it makes the button
            // build its caption from the new name, so "19.99 kHz" keeps its decimals while "20.4
            // kHz" becomes " 20".
            dynamic_cast<CListBox*>(d.GetDlgItem(CFilterDlg::IDC_FILTER_LIST))->SetCurSel(3);
            d.OnOK();
        });
        RightClick(b.get());
        EXPECT_EQ(b->GetWindowTextString(), c.caption);
    }
}

}  // namespace
