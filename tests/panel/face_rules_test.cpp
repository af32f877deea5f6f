// The face's family rules, one table per rule: for radios on both sides of each model boundary, where a
// control stands, what it reads, whether it shows, its font, and the ranges the rules give its slider,
// all checked on the built and shown panel.
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

// It must differ from 0 and 1, because those two values are real expectations: 0 demands a hidden
// control and 1 a shown one. A row that left visible out would get 0 from aggregate initialization
// and so demand a hidden control, which is why the rows spell out kAny where another rule decides.
constexpr int kAny = -1;  // visibility not checked
// CheckFace maps kSmall to g_smallfont and anything else that is not kAnyFont to g_microfont. A
// third font therefore needs a change to that choice as well as a new name here, or it would be
// compared with the micro font.
enum FontWant { kAnyFont, kSmall, kMicro };

// One expected control. The rows fill it by position, so reordering fields or adding one in the
// middle would silently shift the numbers in the tables, since nearly all the fields are plain
// integers.
struct Want {
    int id;
    // Compared exactly when it is not null, blanks included: the row for 2496 expects two spaces.
    // A null caption skips the check and does not mean that the caption is empty.
    const char* caption;  // nullptr: not checked
    // Edges, not a width and height: 195, 110, 235, 127 is 40 units wide and 17 high. Negative
    // values are real positions further left. One zero edge does not switch the check off; the
    // "AP" button with -19, 110, 0, 123 is still compared.
    int l, t, r, b;       // design units; all 0: place not checked
    int visible;          // 1 shown, 0 hidden, kAny
    // The default lets a row end after visible; those rows say nothing about the font.
    FontWant font = kAnyFont;
};

// The lower and upper ends as the slider itself reports them, both compared exactly. The lower end
// is not always zero: 2701 goes from 1 to 320 on two of the faces.
struct Range {
    int id;
    int lo, hi;
};

// One radio and what its face must look like. A row may stop after want, because the last two
// lists default to empty; a row that gives ranges but no absent ids must write an empty pair of
// braces between them.
struct FaceCase {
    const char* name;
    // Sets just the model globals in which this radio differs from the plain one. The tables count
    // on settings from earlier rows not carrying over: a row with an empty select can follow rows
    // for other radios and still expects the plain face.
    std::function<void()> select;
    std::vector<Want> want;
    // Stricter than hidden. A hidden control still has a window and belongs in want with visible
    // 0, while an id listed here must give a null pointer from Control. Moving an id from one list
    // to the other changes the rule being tested.
    std::vector<int> absent = {};    // ids the face does not make
    // Checked whether or not the slider is shown, so a hidden slider can still have its range
    // pinned.
    std::vector<Range> ranges = {};  // slider ranges
};

class FaceRules : public testsupport::AppTest {
  protected:
    void TearDown() override {
        // Needed even though CheckFace clears the pointer itself: a failed ASSERT leaves that
        // function before its last line, and the slider test's final panel is never cleared in the
        // test body. In both cases the local that holds the panel has already gone out of scope by
        // now.
        g_swlpanel = nullptr;
        // Puts the model globals back before the base class tears down, so the radio chosen by the
        // last row does not leak into the next test.
        ResetModel();
        testsupport::AppTest::TearDown();
    }
};

// Builds one face from the case, then checks its controls, its absent ids and its slider ranges in
// that order. The ASSERT lines return from this function alone, so after a fatal failure the
// calling loop still goes on to its next radio and any cleanup after the call still runs. The
// EXPECT lines record a failure and carry on with the same control.
void CheckFace(const FaceCase& c) {
    SCOPED_TRACE(c.name);
    auto built = BuildPanel(Family{c.name, c.select});
    // A plain view of the panel; built keeps it alive until the function returns, so neither this
    // pointer nor the controls taken from it may be kept longer.
    CSwlPanel* panel = built->panel.get();
    for (const Want& w : c.want) {
        // Adds the control's id to the failure text beside the case name, since the checks below
        // do not name the control themselves.
        SCOPED_TRACE(w.id);
        CWnd* wnd = panel->Control(w.id);
        // Fatal because the lines below use wnd. The null test comes first and short-circuits, so
        // the window handle is asked for only when there is an object; an object whose window was
        // never created fails as well.
        ASSERT_TRUE(wnd != nullptr && wnd->GetSafeHwnd() != nullptr);
        if (w.caption) {
            EXPECT_EQ(wnd->GetWindowTextString(), w.caption);
        }
        // Any nonzero edge turns the check on. The four zeros are the single combination that
        // cannot be expressed as an expected place.
        if (w.l || w.t || w.r || w.b) {
            EXPECT_EQ(PanelRect(panel, wnd), Pixels(w.l, w.t, w.r, w.b));
        }
        if (w.visible != kAny) {
            // Reads the control's own style bit, so the result does not depend on whether a parent
            // window is visible. Both sides are reduced to true or false before they are compared,
            // because the masked style is a bit value and not 1.
            EXPECT_EQ((wnd->GetStyle() & WS_VISIBLE) != 0, w.visible == 1);
        }
        if (w.font != kAnyFont) {
            CFont* font = wnd->GetFont();
            ASSERT_NE(font, nullptr);
            // Compares the underlying font handles, not the CFont objects, since the pointer
            // returned by GetFont need not be the address of the global font object even when both
            // stand for the same font.
            EXPECT_EQ(font->GetSafeHandle(), (w.font == kSmall ? g_smallfont : g_microfont).GetSafeHandle());
        }
    }
    // The id is streamed into the message because the trace for single controls ended with the
    // loop above.
    for (int id : c.absent) EXPECT_EQ(panel->Control(id), nullptr) << id;
    for (const Range& range : c.ranges) {
        SCOPED_TRACE(range.id);
        CSlider* slider = panel->Slider(range.id);
        // Fatal, as the two range checks dereference the slider. It also catches an id that exists
        // on the face but is not available as a slider.
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetRangeMin(), range.lo);
        EXPECT_EQ(slider->GetRangeMax(), range.hi);
    }
    // Cleared while built still holds the panel, so the global does not point at it once the local
    // is destroyed on return.
    g_swlpanel = nullptr;
}

// ---- The panel's own controls ----

// The horizontal offset, first matching rule, on both sides of each boundary; the "AM" button shows where
// the offset puts it.
TEST_F(FaceRules, HorizontalOffsetFollowsTheFirstMatchingRule) {
    struct OffsetCase {
        const char* name;
        std::function<void()> select;
        // Design units added to the horizontal position before scaling; the vertical position does
        // not use it.
        int offset;
    };
    // Several rows satisfy the conditions of a more general row as well, which is what tests the
    // order. The sunsdr row has the flex6000 settings plus g_sunsdr and must give 36, not 114;
    // ftdx101 has the ft9000 settings plus g_ftdx101 and must give 65, not 91. Testing the general
    // rule first would break these rows. The offsets do not rise with the model numbers either:
    // g_kenwood70 at 1, 2 and 3 gives 45, 137 and 91.
    const OffsetCase cases[] = {
        {"none", [] {}, 0},
        {"omni7 serial", [] { g_omni7 = 1; }, 91},
        {"omni7 ethernet", [] { g_omni7 = 2; }, 91},
        {"omni7 front panel", [] { g_omni7fp = 1, g_tentec = 2; }, 45},
        {"ts2000", [] { g_k2 = 90; }, 0},
        {"k3", [] { g_k2 = 100; }, 91},
        {"k3 dual", [] { g_k2 = 110; }, 91},
        {"powersdr", [] { g_k2 = 75; }, 45},
        {"powersdr rx2", [] { g_k2 = 75, g_slicemode = 1; }, 91},
        {"network slices", [] { g_k2 = 75, g_slicemode = 2; }, 114},
        {"flex6000", [] { g_k2 = 75, g_slicemode = 3; }, 114},
        {"sunsdr", [] { g_k2 = 75, g_slicemode = 3, g_sunsdr = 1; }, 36},
        {"kachina", [] { g_kachina = 1; }, 53},
        {"ftdx101", [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; }, 65},
        {"ft9000", [] { g_k2 = 80, g_yaesu = 60; }, 91},
        {"ft9000mp", [] { g_k2 = 80, g_yaesu = 70; }, 91},
        {"ft5000", [] { g_k2 = 80, g_yaesu = 50; }, 45},
        {"ft950", [] { g_k2 = 80, g_yaesu = 20; }, 45},
        {"ft450", [] { g_k2 = 80, g_yaesu = 10; }, 0},
        {"ts480", [] { g_k2 = 70; }, 0},
        {"ts590", [] { g_k2 = 70, g_kenwood70 = 1; }, 45},
        {"ts890", [] { g_k2 = 70, g_kenwood70 = 3; }, 91},
        {"ts990", [] { g_k2 = 70, g_kenwood70 = 2; }, 137},
        {"second talvane", [] { g_rx2type = 2; }, 25},
        {"second rx320", [] { g_rx2type = 1; }, 0},
        {"second rx350", [] { g_rx2type = 3; }, 0},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto built = BuildPanel(Family{c.name, c.select});
        // Read after BuildPanel, so it is the value that this row's selection led to.
        EXPECT_EQ(g_panelxoff, c.offset);
        // The offset is added first, then the sum is scaled and cut toward zero, separately for
        // each edge. With offset 45 the left edge is 240 and the right edge 280 times the
        // horizontal scale; at a scale of 1.5 that is 360 and 420. Scaling the offset on its own
        // and adding it afterwards could differ by a pixel, because two fractions would be cut
        // instead of one.
        const CRect expected(static_cast<int>((195 + c.offset) * static_cast<double>(g_scalex)),
                             static_cast<int>(110 * static_cast<double>(g_scaley)),
                             static_cast<int>((235 + c.offset) * static_cast<double>(g_scalex)),
                             static_cast<int>(127 * static_cast<double>(g_scaley)));
        EXPECT_EQ(PanelRect(built->panel.get(), built->panel->Control(100)), expected);
        // Done at the end of each pass, before built is destroyed and the next panel is made.
        g_swlpanel = nullptr;
    }
}

// The mode column's third-mode caption and the PBT and XIT buttons by family.
TEST_F(FaceRules, ModeAndOffsetButtonsByFamily) {
    // Pairs of rows stand on the two sides of a boundary. Button 169 is hidden at g_k2 30 and
    // shown at 40; button 165 is hidden at g_yaesu 10 and shown at 20. Button 109 keeps one id
    // while its caption changes from "SAM" to "PKT" or "PSK", and the kachina row expects it to
    // exist but stay hidden.
    const std::vector<FaceCase> cases = {
        {"tentec",
         [] {},
         {{109, "SAM", 195, 210, 235, 227, kAny},
          {105, "FM", 195, 190, 235, 207, 1},
          {169, "PBT", 365, 110, 405, 127, 1},
          {165, "XIT", 365, 150, 405, 167, 1},
          {108, "REV", 365, 230, 405, 247, kAny, kSmall}}},
        {"ft950", [] { g_k2 = 80, g_yaesu = 20; }, {{109, "PKT", 0, 0, 0, 0, 1}}},
        {"ts990", [] { g_k2 = 70, g_kenwood70 = 2; }, {{109, "PSK", 0, 0, 0, 0, 1}}},
        {"kachina", [] { g_kachina = 1; }, {{109, nullptr, 0, 0, 0, 0, 0}, {105, nullptr, 0, 0, 0, 0, 0}}},
        {"ts950", [] { g_k2 = 30; }, {{169, nullptr, 0, 0, 0, 0, 0}}},
        {"ts570d", [] { g_k2 = 40; }, {{169, nullptr, 0, 0, 0, 0, 1}}},
        {"ft450", [] { g_k2 = 80, g_yaesu = 10; }, {{165, nullptr, 0, 0, 0, 0, 0}}},
        {"ft950 xit", [] { g_k2 = 80, g_yaesu = 20; }, {{165, nullptr, 0, 0, 0, 0, 1}}},
    };
    for (const FaceCase& c : cases) CheckFace(c);
}

// The four AGC arrangements: captions, places, fonts and what stays hidden.
TEST_F(FaceRules, AgcButtonsFollowTheirArrangement) {
    // The narrow row has four places starting at 411, 440, 469 and 498; the wide row has three
    // starting at 411, 450 and 489, with a second line at 188. Mixing them makes buttons overlap,
    // so some must be hidden: on sunsdr 40036 at 469 to 497 lies across both neighbours, and on
    // tentec 40037 at 498 lies on top of the "Slow" button. On ts480 button 40037 takes over the
    // middle place, 450 to 488, and 40035 is hidden there. In other rows 40035 keeps the middle
    // place and only its caption changes, to "Off" or "Man".
    const std::vector<FaceCase> cases = {
        {"sunsdr",
         [] { g_k2 = 75, g_slicemode = 3, g_sunsdr = 1; },
         {{40034, "Fast", 411, 170, 449, 187, 1, kMicro},
          {40035, "Normal", 450, 170, 488, 187, 1, kMicro},
          {40036, "Slow", 469, 170, 497, 187, 0, kMicro},
          {40037, "Off", 489, 170, 527, 187, 1, kMicro},
          {40038, "Cust", 450, 188, 488, 205, 0},
          {40039, "Fixed", 489, 188, 527, 205, 0}}},
        {"flex6000",
         [] { g_k2 = 75, g_slicemode = 3; },
         {{40034, "Fast", 411, 170, 439, 187, 1, kMicro},
          {40035, "Med", 440, 170, 468, 187, 1, kMicro},
          {40036, "Slow", 469, 170, 497, 187, 1, kMicro},
          {40037, "Off", 498, 170, 527, 187, 1, kMicro}}},
        {"rx331", [] { rx331dir = 1; }, {{40037, "Pgm", 498, 170, 527, 187, kAny, kMicro}}},
        {"rx330", [] { rx331dir = 1, g_rx330 = 1; }, {{40037, "Man", 498, 170, 527, 187, kAny, kMicro}}},
        {"omni7", [] { g_omni7 = 1; }, {{40037, "Off", 498, 170, 527, 187, 1, kMicro}}},
        {"sdrconsole", [] { g_k2 = 90, g_sdrconsole = 1; }, {{40037, "Off", 498, 170, 527, 187, 1}}},
        {"ts990", [] { g_k2 = 70, g_kenwood70 = 2; }, {{40037, "Off", 498, 170, 527, 187, 1, kMicro}}},
        {"ft450",
         [] { g_k2 = 80, g_yaesu = 10; },
         {{40035, "Med", 440, 170, 468, 187, 0, kMicro}, {40037, "Off", 498, 170, 527, 187, 1}}},
        {"ts890",
         [] { g_k2 = 70, g_kenwood70 = 3; },
         {{40034, "Fast", 411, 170, 439, 187, 1, kMicro},
          {40035, "Med", 440, 170, 468, 187, 1, kMicro},
          {40036, "Slow", 469, 170, 497, 187, 1, kMicro},
          {40037, "Off", 498, 170, 527, 187, 1, kMicro},
          {40038, "Cust", 450, 188, 488, 205, 0}}},
        {"powersdr",
         [] { g_k2 = 75; },
         {{40034, "Fast", 411, 170, 449, 187, 1, kSmall},
          {40035, "Med", 450, 170, 488, 187, 1, kSmall},
          {40036, "Slow", 489, 170, 527, 187, 1, kSmall},
          {40037, "Long", 411, 188, 449, 205, 1, kSmall},
          {40038, "Cust", 450, 188, 488, 205, 1, kSmall},
          {40039, "Fixed", 489, 188, 527, 205, 1, kSmall}}},
        {"tentec",
         [] {},
         {{40034, "Fast", 411, 170, 449, 187, 1, kSmall},
          {40035, "Med", 450, 170, 488, 187, 1, kSmall},
          {40036, "Slow", 489, 170, 527, 187, 1, kSmall},
          {40037, "Pgm", 498, 170, 527, 187, 0, kSmall},
          {40038, "Cust", 450, 188, 488, 205, 0},
          {40039, "Fixed", 489, 188, 527, 205, 0}}},
        {"k2", [] { g_k2 = 1; }, {{40035, "Off", 450, 170, 488, 187, 1}}},
        {"ts2000", [] { g_k2 = 90; }, {{40035, "Med", 450, 170, 488, 187, 1}, {40037, "Pgm", 0, 0, 0, 0, 0}}},
        {"k3", [] { g_k2 = 100; }, {{40035, "Off", 450, 170, 488, 187, 1}}},
        {"rx330 alone", [] { g_rx330 = 1; }, {{40035, "Man", 450, 170, 488, 187, 1}}},
        {"ts480",
         [] { g_k2 = 70; },
         {{40035, nullptr, 0, 0, 0, 0, 0}, {40037, "Off", 450, 170, 488, 187, 1, kSmall}}},
        {"ts480hx",
         [] { g_k2 = 80; },
         {{40035, nullptr, 0, 0, 0, 0, 0}, {40037, "Off", 450, 170, 488, 187, 1, kSmall}}},
    };
    for (const FaceCase& c : cases) CheckFace(c);
}

// The left strip's DSP sliders: ranges by family, captions and what the family shows.
TEST_F(FaceRules, LeftStripSlidersByFamily) {
    // The same slider gets different limits by family: 2591 ends at 9, 999, 99 or 100, so code
    // that sends its position to a radio cannot assume one scale. On tentec both sliders are
    // hidden but their ranges are still fixed at 0 to 9. The three rows with g_yaesu 20 differ in
    // g_yaesu20: unset hides 2700, 1 shows it with an end of 20, and 3 shows it with an end of 50
    // and also switches 2701 from 0..40 to 1..320.
    const std::vector<FaceCase> cases = {
        {"tentec",
         [] {},
         {{2591, nullptr, -18, 125, 1, 240, 0}, {1520, nullptr, -40, 125, -21, 240, 0}},
         {},
         {{2591, 0, 9}, {1520, 0, 9}}},
        {"powersdr",
         [] { g_k2 = 75; },
         {{2591, nullptr, -18, 125, 1, 240, 1}, {1520, nullptr, -40, 125, -21, 240, 0}},
         {1553},
         {{2591, 0, 999}, {1520, 0, 9}}},
        {"anan",
         [] { g_k2 = 75, g_hermes = 1; },
         {{2591, nullptr, 0, 0, 0, 0, 0}, {1553, "NB", 2, 5, 44, 22, 1, kMicro}},
         {},
         {{2591, 0, 99}}},
        {"flex6000",
         [] { g_k2 = 75, g_slicemode = 3; },
         {{2591, nullptr, 0, 0, 0, 0, 1},
          {1520, nullptr, 0, 0, 0, 0, 1},
          {1535, nullptr, -62, 125, -43, 240, 1}},
         {},
         {{2591, 0, 100}, {1520, 0, 100}, {1535, 0, 100}}},
        {"ft3000",
         [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 1; },
         {{2700, nullptr, -19, 125, 0, 240, 1},
          {2703, "AP", -19, 110, 0, 123, 1},
          {2701, nullptr, -40, 125, -21, 240, 1},
          {2702, "CO", -40, 110, -21, 123, 1}},
         {},
         {{2700, 0, 20}, {2701, 0, 40}}},
        {"ft991",
         [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; },
         {{2700, nullptr, 0, 0, 0, 0, 1}},
         {},
         {{2700, 0, 50}, {2701, 1, 320}}},
        {"ft950",
         [] { g_k2 = 80, g_yaesu = 20; },
         {{2700, nullptr, 0, 0, 0, 0, 0}, {2703, nullptr, 0, 0, 0, 0, 0}, {2702, nullptr, 0, 0, 0, 0, 0}},
         {},
         {{2701, 0, 40}}},
        {"ftdx101",
         [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; },
         {{2701, nullptr, 0, 0, 0, 0, 1}},
         {},
         {{2701, 1, 320}}},
        {"omni7 serial",
         [] { g_omni7 = 1; },
         {{1520, nullptr, 0, 0, 0, 0, 1},
          {2591, nullptr, 0, 0, 0, 0, 1},
          {1521, nullptr, -61, 125, -42, 240, 1}},
         {1522},
         {{1521, 0, 127}}},
        {"omni7 ethernet",
         [] { g_omni7 = 2; },
         {{1522, nullptr, -84, 125, -63, 240, 1}, {2496, "  ", -61, 5, -44, 22, 1}},
         {},
         {{1522, 0, 40}}},
        {"kachina", [] { g_kachina = 1; }, {{1521, nullptr, -21, 125, -1, 240, 1}}, {}, {{1521, 0, 3}}},
    };
    for (const FaceCase& c : cases) CheckFace(c);
    // The slider 1522 starts in the middle of its range.
    const Family omni{"omni7 ethernet", [] { g_omni7 = 2; }};
    // Built again by hand because FaceCase has no field for a slider's position, and the panel
    // from the loop no longer exists here.
    auto built = BuildPanel(omni);
    // The omni7 ethernet row above fixes the range at 0 to 40, so the middle is 20. A change to
    // that range must change this number too.
    EXPECT_EQ(built->panel->Slider(1522)->GetPos(), 20);
}

// ---- The per-model stage ----

// The receiver arrangement chosen at start shows in the scratch-pad row: a two-receiver face has "DUAL"
// between "Sto SP" and "Rcl SP", a single-receiver face "Store SP" and "Recall SP".
TEST_F(FaceRules, ArrangementShowsInTheScratchPadRow) {
    struct Case {
        const char* name;
        std::function<void()> select;
        // Decides which captions and places are expected below, and whether button 439 must exist
        // at all.
        bool dual;
    };
    // The single and dual faces are not split by model number alone. A transfer file name turns
    // the plain tentec, the argonaut and the rx340 from single to dual, and at g_k2 100 the face
    // is single until g_kx or g_kx3test is set. At g_k2 80 the change lies between g_yaesu 20 and
    // 30; at 70 the value 1 of g_kenwood70 is single and 2 is dual.
    const Case cases[] = {
        {"tentec", [] {}, false},
        {"tentec with transfer file", [] { g_rx320transferfile = "rx.txt"; }, true},
        {"ts850", [] { g_k2 = 20; }, false},
        {"ts950", [] { g_k2 = 30; }, true},
        {"expert with second receiver", [] { g_k2 = 70, g_expert = 1, g_expertrx2 = 1; }, true},
        {"second rx320", [] { g_rx2type = 1; }, true},
        {"second k2", [] { g_rx2type = 4; }, true},
        {"rx350", [] { g_tentec = 1; }, false},
        {"argonaut with transfer file", [] { g_tentec = 3, g_rx320transferfile = "rx.txt"; }, true},
        {"rx320", [] { g_rx320 = 1; }, false},
        {"rx340 only", [] { g_rx340only = 1, g_rx340 = 1, rx331dir = 1; }, false},
        {"rx340 only with transfer file",
         [] { g_rx340only = 1, g_rx340 = 1, rx331dir = 1, g_rx320transferfile = "rx.txt"; }, true},
        {"k3", [] { g_k2 = 100; }, false},
        {"kx3", [] { g_k2 = 100, g_kx = 1; }, true},
        {"k3 test", [] { g_k2 = 100, g_kx3test = 1; }, true},
        {"k3 dual", [] { g_k2 = 110; }, true},
        {"ts2000", [] { g_k2 = 90; }, false},
        {"sdr console", [] { g_k2 = 90, g_sdrconsole = 1; }, true},
        {"powersdr", [] { g_k2 = 75; }, true},
        {"ft950", [] { g_k2 = 80, g_yaesu = 20; }, false},
        {"ft2000", [] { g_k2 = 80, g_yaesu = 30; }, true},
        {"ts590", [] { g_k2 = 70, g_kenwood70 = 1; }, false},
        {"ts990", [] { g_k2 = 70, g_kenwood70 = 2; }, true},
    };
    for (const Case& c : cases) {
        // The lambda holds c by reference, which is valid because CheckFace calls it within this
        // pass of the loop. The want list starts empty and is filled below according to the
        // arrangement.
        FaceCase face{c.name, [&c] { c.select(); }, {}};
        if (c.dual) {
            // The strip from 240 to 360 is cut into three places here and into two in the other
            // branch. Ids 124 and 123 are used in both, so their captions and widths tell the
            // arrangements apart: 124 ends at 279 when 439 needs the middle, and at 299 otherwise.
            // Visibility is left open in both branches.
            face.want = {{439, "DUAL", 280, 230, 319, 247, kAny},
                         {124, "Sto SP", 240, 230, 279, 247, kAny},
                         {123, "Rcl SP", 320, 230, 360, 247, kAny}};
        } else {
            face.want = {{124, "Store SP", 240, 230, 299, 247, kAny},
                         {123, "Recall SP", 301, 230, 360, 247, kAny}};
            // On a single-receiver face the button must not be made; a hidden one would fail.
            face.absent = {439};
        }
        CheckFace(face);
        // Set by some rows and cleared by hand before the next build, because a file name left
        // over could change the arrangement of a row that does not set one. It runs after
        // CheckFace and so also takes effect when a check there failed fatally.
        g_rx320transferfile.clear();
        // The same for this flag, which the "k3 test" row sets to turn the single-receiver face at
        // g_k2 100 into a dual one.
        g_kx3test = 0;
    }
}

// The noise-blanker slider's range by family, in the single-receiver place (35..55) and the wide
// two-receiver place (23..42); the range's upper end is the program's blanker maximum.
TEST_F(FaceRules, NoiseBlankerRangeByFamilyAndLayout) {
    struct Case {
        const char* name;
        std::function<void()> select;
        // Chooses the expected place only, and must not be copied from the dual column of the
        // scratch-pad test. The kx3 and the argonaut with a transfer file are dual there, yet
        // their blanker slider keeps the place from 35 to 55.
        bool wide;
        // Used twice: as the slider's upper end and as the expected value of g_nbmax, so the two
        // must agree for each radio.
        int max;
    };
    // A second receiver or a sub-model can change the limit as well as the place. At g_k2 100 the
    // end is 21, but 7 with g_kx or with a second receiver; kachina goes from 25 to 255 with a
    // second receiver, and the argonaut from 9 to 7 with a transfer file. The k2 keeps 4 in both
    // places. Within g_yaesu 20 the value 3 of g_yaesu20 lowers the end from 255 to 100.
    const Case cases[] = {
        {"argonaut single", [] { g_tentec = 3; }, false, 9},
        {"argonaut with transfer file", [] { g_tentec = 3, g_rx320transferfile = "rx.txt"; }, false, 7},
        {"k2", [] { g_k2 = 1; }, false, 4},
        {"k2 with second k2", [] { g_k2 = 1, g_rx2type = 4; }, true, 4},
        {"ft991", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; }, false, 100},
        {"ft950", [] { g_k2 = 80, g_yaesu = 20; }, false, 255},
        {"ft5000", [] { g_k2 = 80, g_yaesu = 50; }, true, 255},
        {"kachina", [] { g_kachina = 1; }, false, 25},
        {"kachina with second receiver", [] { g_kachina = 1, g_rx2type = 1; }, true, 255},
        {"ts590", [] { g_k2 = 70, g_kenwood70 = 1; }, false, 10},
        {"ts890", [] { g_k2 = 70, g_kenwood70 = 3; }, false, 20},
        {"ts990", [] { g_k2 = 70, g_kenwood70 = 2; }, true, 10},
        {"ts2000", [] { g_k2 = 90; }, false, 10},
        {"ts480hx", [] { g_k2 = 80; }, false, 10},
        {"ts570s", [] { g_k2 = 60; }, false, 7},
        {"powersdr", [] { g_k2 = 75; }, true, 200},
        {"flex6000", [] { g_k2 = 75, g_slicemode = 3; }, true, 100},
        {"k4", [] { g_k2 = 110, g_k4 = 1; }, true, 25},
        {"k3 single", [] { g_k2 = 100; }, false, 21},
        {"kx3", [] { g_k2 = 100, g_kx = 1; }, false, 7},
        {"k3 with second receiver", [] { g_k2 = 100, g_rx2type = 1; }, true, 7},
        {"k3 dual", [] { g_k2 = 110; }, true, 21},
        {"tentec", [] {}, false, 7},
        {"rx340", [] { rx331dir = 1, g_rx340 = 1; }, false, 9},
        {"rx331", [] { rx331dir = 1; }, false, 7},
    };
    for (const Case& c : cases) {
        FaceCase face{c.name, [&c] { c.select(); }, {}};
        // Both branches name the type Want because a bare brace list cannot be an operand of the
        // conditional operator. The place is checked, but visibility is left open, since some
        // families hide this slider by another rule.
        face.want = {c.wide ? Want{1539, nullptr, 23, 125, 42, 240, kAny}
                            : Want{1539, nullptr, 35, 125, 55, 240, kAny}};
        face.ranges = {{1539, 0, c.max}};
        CheckFace(face);
        // The panel is already gone at this point, but the maximum is a global and keeps the value
        // set during the build. The case name is streamed by hand because the trace inside
        // CheckFace has ended.
        EXPECT_EQ(g_nbmax, c.max) << c.name;
        // Keeps the transfer file of one row from lowering the limit or changing the layout of the
        // next.
        g_rx320transferfile.clear();
    }
}

// The user buttons of the families that have them, with the K3 group's extra buttons and slider.
TEST_F(FaceRules, FamilyUserButtons) {
    // Button tops step by 19 units: 5, 24, 43, 62. In the K3 group 5101 and 5115 share the place
    // at -86, 62, so they must not both be shown; k3 hides both and k3 dual shows 5115. The k4 row
    // hides 5098 and 5099 and puts 2614 and 2617 exactly in their places. Absent and hidden differ
    // here as well: ft5000 does not make 5085, while ftdx101 makes it and hides it. Conversely,
    // 2710 is not made on ft9000 but exists hidden on ftdx101, with its range set.
    const std::vector<FaceCase> cases = {
        {"ft9000",
         [] { g_k2 = 80, g_yaesu = 60; },
         {{5085, "User 1", -88, 5, -46, 22, 1, kMicro},
          {5086, "User 2", -88, 24, -46, 41, 1, kMicro},
          {5087, "User 3", -88, 43, -46, 60, 1, kMicro},
          {5088, "User 4", -88, 62, -46, 79, 1, kMicro}},
         {2710, 2711}},
        {"ft9000mp", [] { g_k2 = 80, g_yaesu = 70; }, {{5085, "User 1", -88, 5, -46, 22, 1}}},
        {"ft5000", [] { g_k2 = 80, g_yaesu = 50; }, {}, {5085, 5086}},
        {"ts890", [] { g_k2 = 70, g_kenwood70 = 3; }, {{5086, "User 2", -88, 24, -46, 41, 1}}},
        {"ts990",
         [] { g_k2 = 70, g_kenwood70 = 2; },
         {{5085, "User 1", -133, 43, -91, 60, 1},
          {5086, "User 2", -133, 62, -91, 79, 1},
          {5087, "User 3", -88, 43, -46, 60, 1}}},
        {"ts590", [] { g_k2 = 70, g_kenwood70 = 1; }, {}, {5085}},
        {"ftdx101",
         [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; },
         {{5085, nullptr, 0, 0, 0, 0, 0},
          {5088, nullptr, 0, 0, 0, 0, 0},
          {2710, nullptr, -80, 125, -61, 240, 0},
          {2711, "VT", -80, 110, -61, 123, 0}},
         {},
         {{2710, 0, 18}}},
        {"rx340 only",
         [] { g_rx340only = 1, g_rx340 = 1, rx331dir = 1; },
         {{5085, "User 1", 2, 5, 44, 22, 1}, {5088, "User 4", 2, 62, 44, 79, 1}}},
        {"k3",
         [] { g_k2 = 100; },
         {{5085, "User 1", -43, 5, -1, 22, 1, kMicro},
          {5087, "User 3", -43, 43, -1, 60, 1},
          {5098, "User 7", -86, 5, -46, 22, 1},
          {5099, "User 8", -86, 24, -46, 41, 1},
          {5100, "Mic Sel", -86, 43, -46, 60, 1},
          {5101, "Usr 10", -86, 62, -46, 79, 0},
          {5115, "S Main", -86, 62, -46, 79, 0},
          {5114, "A Ant", -86, 81, -46, 98, 1},
          {1526, nullptr, -44, 125, -24, 240, 1},
          {1527, "IN", -44, 110, -24, 123, 1}},
         {},
         {{1526, 0, 21}}},
        {"kx3", [] { g_k2 = 100, g_kx = 1; }, {{5100, "Mic Sel", 0, 0, 0, 0, 0}}},
        {"k3 dual", [] { g_k2 = 110; }, {{5115, "S Main", -86, 62, -46, 79, 1}}},
        {"k4",
         [] { g_k2 = 110, g_k4 = 1; },
         {{5100, "AP Off", -86, 43, -46, 60, 1},
          {5098, nullptr, 0, 0, 0, 0, 0},
          {5099, nullptr, 0, 0, 0, 0, 0},
          {2614, "R2 A1", -86, 5, -46, 22, 1},
          {2617, "R2 RX", -86, 24, -46, 41, 1},
          {5115, nullptr, 0, 0, 0, 0, 0},
          {1527, "NR", 0, 0, 0, 0, 1}},
         {},
         {{1526, 0, 10}}},
        {"k2", [] { g_k2 = 1; }, {}, {5085, 5098}},
    };
    // An empty want list is valid, as in the ft5000, ts590 and k2 rows: such a row still builds
    // the face and checks its absent ids.
    for (const FaceCase& c : cases) CheckFace(c);
}

// The second receiver's volume and its link button, the receiver-B attenuator, the second noise
// blanker and the squelch slider's range, by layout.
TEST_F(FaceRules, ReceiverBColumnsByLayout) {
    // A label and its slider share left and right edges, the label from 110 to 123 and the slider
    // from 125 to 240, so 597 and 441 have to move together: to -84 on flex6000, where 5174 takes
    // the column at 44, and to 556 on rx331. On rx331 button 173 stands at 557, 24, which is the
    // place of 114 on the plain face, and so 114 is hidden. Where the volume is not used, as on
    // powersdr, the slider exists hidden but its label is not made.
    const std::vector<FaceCase> cases = {
        {"k3 dual",
         [] { g_k2 = 110; },
         {{441, nullptr, 44, 125, 63, 240, 1},
          {597, "VB", 44, 110, 63, 123, 1},
          {173, "AttnB", -88, 5, -46, 22, 0}},
         {},
         {{441, 0, 63}, {2387, 0, 15}}},
        {"second rx340", [] { g_rx2type = 1, g_rx2rx340 = 1; }, {{597, "rf", 44, 110, 63, 123, 1}}},
        {"second k2", [] { g_rx2type = 4; }, {{441, nullptr, 44, 125, 63, 240, 0}}, {597}},
        {"powersdr", [] { g_k2 = 75; }, {{441, nullptr, 0, 0, 0, 0, 0}}, {597}},
        {"powersdr rx2",
         [] { g_k2 = 75, g_slicemode = 1; },
         {{441, nullptr, 44, 125, 63, 240, 1}, {597, "VB", 44, 110, 63, 123, 1}}},
        {"flex6000",
         [] { g_k2 = 75, g_slicemode = 3; },
         {{441, nullptr, -84, 125, -65, 240, 1},
          {597, "VB", -84, 110, -65, 123, 1},
          {5174, nullptr, 44, 125, 63, 240, 1}},
         {},
         {{5174, 0, 100}}},
        {"sunsdr",
         [] { g_k2 = 75, g_slicemode = 3, g_sunsdr = 1; },
         {{441, nullptr, -21, 125, -1, 240, 1},
          {597, "VB", -21, 110, -1, 123, 1},
          {5174, nullptr, 0, 0, 0, 0, 0}}},
        {"ts990",
         [] { g_k2 = 70, g_kenwood70 = 2; },
         {{600, nullptr, -67, 125, -47, 240, 1},
          {2637, nullptr, -90, 125, -70, 240, 1},
          {173, "AttnB", -88, 5, -46, 22, 1},
          {599, nullptr, -43, 125, -23, 240, 1}},
         {},
         {{600, 0, 127}, {2637, 0, 40}, {599, 0, 10}}},
        {"ts590",
         [] { g_k2 = 70, g_kenwood70 = 1; },
         {{599, nullptr, -20, 125, 0, 240, 1}},
         {173},
         {{599, 0, 10}}},
        {"ts480", [] { g_k2 = 70; }, {}, {599}},
        {"omni7 with panadapter",
         [] { g_omni7 = 1, g_perseuspan = 1; },
         {{441, nullptr, -82, 125, -63, 240, 1}, {597, "VB", -82, 110, -63, 123, 1}},
         {},
         {{441, 0, 100}}},
        {"omni7 ethernet with panadapter", [] { g_omni7 = 2, g_perseuspan = 1; }, {}, {597, 441}},
        {"rx331",
         [] { rx331dir = 1; },
         {{597, "VB", 556, 110, 576, 123, 1},
          {441, nullptr, 556, 125, 576, 240, 1},
          {114, nullptr, 0, 0, 0, 0, 0},
          {173, "AttnB", 557, 24, 599, 41, 1}},
         {},
         {{441, 0, 63}, {2387, 0, 15}}},
    };
    for (const FaceCase& c : cases) CheckFace(c);
}

// The radio's own tuner buttons and the family hides of the last step, each on both sides of its
// model boundary.
TEST_F(FaceRules, FamilyShowsAndHidesOfTheLastStep) {
    // Mostly visibility alone, with caption and place left open. A hidden entry still requires the
    // control to exist. The rules are not simple thresholds on g_k2: 214 is hidden at 30 and 40
    // and shown at 50, while 2479 and 1407 are shown at 40 and hidden at 50. Button 564 is hidden
    // at 30, shown at 40 and 90, hidden again at 100, and shown at 110 with g_k4. A comparison
    // such as greater than 40 must therefore be checked against the rows on both sides.
    const std::vector<FaceCase> cases = {
        {"ts950",
         [] { g_k2 = 30; },
         {{564, nullptr, 0, 0, 0, 0, 0},
          {596, nullptr, 0, 0, 0, 0, 0},
          {2408, nullptr, 0, 0, 0, 0, 0},
          {40034, nullptr, 0, 0, 0, 0, 0},
          {40036, nullptr, 0, 0, 0, 0, 0},
          {725, nullptr, 0, 0, 0, 0, 0},
          {114, nullptr, 0, 0, 0, 0, 0},
          {1539, nullptr, 0, 0, 0, 0, 0},
          {1402, nullptr, 0, 0, 0, 0, 0},
          {1407, nullptr, 0, 0, 0, 0, 0},
          {214, nullptr, 0, 0, 0, 0, 0}}},
        {"ts570d",
         [] { g_k2 = 40; },
         {{564, "Auto Tnr", 7, 257, 54, 274, 1},
          {566, "Byp", 55, 257, 78, 274, 1},
          {596, nullptr, 0, 0, 0, 0, 1},
          {40143, "ALCMtr", 557, 43, 599, 60, 1},
          {214, nullptr, 0, 0, 0, 0, 0},
          {2479, nullptr, 0, 0, 0, 0, 1},
          {2408, nullptr, 0, 0, 0, 0, 1},
          {1407, nullptr, 0, 0, 0, 0, 1}}},
        {"ts870s",
         [] { g_k2 = 50; },
         {{214, nullptr, 0, 0, 0, 0, 1}, {2479, nullptr, 0, 0, 0, 0, 0}, {1407, nullptr, 0, 0, 0, 0, 0}}},
        {"ts2000", [] { g_k2 = 90; }, {{564, nullptr, 0, 0, 0, 0, 1}, {214, nullptr, 0, 0, 0, 0, 1}}},
        {"sdr console", [] { g_k2 = 90, g_sdrconsole = 1; }, {{564, nullptr, 0, 0, 0, 0, 0}}},
        {"powersdr", [] { g_k2 = 75; }, {{564, nullptr, 0, 0, 0, 0, 0}, {40143, nullptr, 0, 0, 0, 0, 0}}},
        {"k3",
         [] { g_k2 = 100; },
         {{564, nullptr, 0, 0, 0, 0, 0}, {596, nullptr, 0, 0, 0, 0, 0}, {40143, nullptr, 0, 0, 0, 0, 0}}},
        {"k3 knob",
         [] { g_k2 = 100, g_tuningknob = 1; },
         {{2418, nullptr, 0, 0, 0, 0, 0}, {2490, nullptr, 0, 0, 0, 0, 0}}},
        {"k4",
         [] { g_k2 = 110, g_k4 = 1; },
         {{564, nullptr, 0, 0, 0, 0, 1}, {40143, nullptr, 0, 0, 0, 0, 1}}},
        {"k2",
         [] { g_k2 = 1; },
         {{100, nullptr, 0, 0, 0, 0, 0},
          {105, nullptr, 0, 0, 0, 0, 0},
          {109, nullptr, 0, 0, 0, 0, 0},
          {431, nullptr, 0, 0, 0, 0, 0},
          {596, nullptr, 0, 0, 0, 0, 0}}},
        {"ft950", [] { g_k2 = 80, g_yaesu = 20; }, {{109, "PKT", 0, 0, 0, 0, 1}}},
        {"argonaut",
         [] { g_tentec = 3; },
         {{596, nullptr, 0, 0, 0, 0, 1},
          {2360, nullptr, 0, 0, 0, 0, 0},
          {2359, nullptr, 0, 0, 0, 0, 0},
          {726, nullptr, 0, 0, 0, 0, 1},
          {1514, nullptr, 0, 0, 0, 0, 1},
          {40035, nullptr, 0, 0, 0, 0, 0},
          {2365, nullptr, 0, 0, 0, 0, 0},
          {230, nullptr, 0, 0, 0, 0, 1},
          {214, nullptr, 0, 0, 0, 0, 0}}},
        {"jupiter",
         [] { g_tentec = 2; },
         {{430, nullptr, 0, 0, 0, 0, 0}, {560, nullptr, 0, 0, 0, 0, 1}, {596, nullptr, 0, 0, 0, 0, 0}}},
        {"rx350", [] { g_tentec = 1; }, {{430, "Refrsh", 0, 0, 0, 0, 1}, {560, nullptr, 0, 0, 0, 0, 0}}},
        {"xk2000 with keyer", [] { g_xk2000 = 1, g_k1elkeyer = 1; }, {{1514, nullptr, 0, 0, 0, 0, 1}}},
        {"ek890",
         [] { g_xk2000 = 2; },
         {{2360, nullptr, 0, 0, 0, 0, 0}, {555, nullptr, 0, 0, 0, 0, 0}, {564, nullptr, 0, 0, 0, 0, 0}}},
        {"sunsdr",
         [] { g_k2 = 75, g_slicemode = 3, g_sunsdr = 1; },
         {{1402, nullptr, 0, 0, 0, 0, 0}, {5192, nullptr, 0, 0, 0, 0, 0}}},
        {"flex6000",
         [] { g_k2 = 75, g_slicemode = 3; },
         {{1402, nullptr, 0, 0, 0, 0, 1}, {5192, nullptr, 0, 0, 0, 0, 1}}},
    };
    // These states are read after the whole build, so a hide done early and undone by a later step
    // would fail here.
    for (const FaceCase& c : cases) CheckFace(c);
}

// ---- The later creation passes ----

// Captions, places and hides of the right-hand and receiver buttons that depend on the family.
TEST_F(FaceRules, RightHandAndReceiverButtonsByFamily) {
    // Some buttons take over a place that another control gives up. On rx350 button 126 moves to
    // 365, 230, where the plain face has 108, and 108 is not made there. On k4 button 40143 leaves
    // the right-hand column for -86, 62. One id can also mean different things to the user: 430
    // reads "Tune" with g_tentec 0 or 3 but "Refrsh" with 1 or 2, and on the argonaut 560 reads
    // "Poll" until g_k1elkeyer is set, when it reads "I D".
    const std::vector<FaceCase> cases = {
        {"tentec",
         [] {},
         {{40143, "AccInp", 557, 43, 599, 60, 1},
          {126, "Attn", 557, 62, 599, 79, 1},
          {430, "Tune", 557, 5, 599, 22, 1},
          {555, "AmTn", 605, 233, 636, 250, 1},
          {560, "I D", 671, 233, 701, 250, 1},
          {114, "Mute", 557, 24, 599, 41, 1},
          {108, "REV", 365, 230, 405, 247, 1}},
         {2479, 5067}},
        {"rx350",
         [] { g_tentec = 1; },
         {{40143, "RsMem", 0, 0, 0, 0, kAny},
          {126, "Attn", 365, 230, 405, 247, 1},
          {430, "Refrsh", 0, 0, 0, 0, 1},
          {555, nullptr, 0, 0, 0, 0, 0},
          {2479, "BOT", 605, 214, 636, 231, kAny},
          {560, "I D", 0, 0, 0, 0, kAny},
          {114, "SvMem", 0, 0, 0, 0, 1}},
         {108}},
        {"jupiter", [] { g_tentec = 2; }, {{430, "Refrsh", 0, 0, 0, 0, kAny}, {560, "Poll", 0, 0, 0, 0, 1}}},
        {"argonaut",
         [] { g_tentec = 3; },
         {{430, "Tune", 0, 0, 0, 0, 1}, {555, nullptr, 0, 0, 0, 0, 1}, {560, "Poll", 0, 0, 0, 0, 1}}},
        {"argonaut with keyer", [] { g_tentec = 3, g_k1elkeyer = 1; }, {{560, "I D", 0, 0, 0, 0, 1}}},
        {"k2",
         [] { g_k2 = 1; },
         {{40143, "User 2", 557, 43, 599, 60, kAny},
          {114, "User 1", 557, 24, 599, 41, 1},
          {126, "Attn", 557, 62, 599, 79, 1},
          {2479, "BOT", 605, 214, 636, 231, kAny}}},
        {"ts850", [] { g_k2 = 20; }, {{126, "AIP", 557, 62, 599, 79, 1}}},
        {"ts950",
         [] { g_k2 = 30; },
         {{126, "AIP", 557, 62, 599, 79, 1}, {40143, "AccInp", 0, 0, 0, 0, kAny}}},
        {"ts570d", [] { g_k2 = 40; }, {{40143, "ALCMtr", 0, 0, 0, 0, 1}, {126, "Attn", 557, 62, 599, 79, 1}}},
        {"ts2000", [] { g_k2 = 90; }, {{40143, "ALCMtr", 0, 0, 0, 0, 1}}},
        {"k3", [] { g_k2 = 100; }, {{40143, "AccInp", 557, 43, 599, 60, 0}}},
        {"k4", [] { g_k2 = 110, g_k4 = 1; }, {{40143, "SwrM", -86, 62, -46, 79, 1}}},
        {"powersdr",
         [] { g_k2 = 75; },
         {{40143, nullptr, 0, 0, 0, 0, 0}, {126, "PreAmp", 557, 62, 599, 79, 1}}},
        {"flex6000",
         [] { g_k2 = 75, g_slicemode = 3; },
         {{126, nullptr, 0, 0, 0, 0, 0},
          {430, "Tune", 411, 190, 467, 207, 1},
          {114, nullptr, 0, 0, 0, 0, 0}}},
        {"xk2000", [] { g_xk2000 = 1; }, {{126, "PreAmp", 557, 62, 599, 79, 1}}},
        {"rx340 only",
         [] { g_rx340only = 1, g_rx340 = 1, rx331dir = 1; },
         {{126, "Attn", 489, 230, 527, 247, 1}, {555, nullptr, 0, 0, 0, 0, 0}}},
        {"rx320", [] { g_rx320 = 1; }, {{555, nullptr, 0, 0, 0, 0, 0}, {2479, "BOT", 0, 0, 0, 0, kAny}}},
        {"omni7", [] { g_omni7 = 1; }, {{5067, "PrAmp", 489, 230, 527, 247, 1}}},
        {"omni7 front panel",
         [] { g_omni7fp = 1, g_tentec = 2; },
         {{40143, nullptr, 0, 0, 0, 0, 0}, {114, nullptr, 0, 0, 0, 0, 0}}},
        {"kachina", [] { g_kachina = 1; }, {{40143, nullptr, 0, 0, 0, 0, 0}}},
    };
    for (const FaceCase& c : cases) CheckFace(c);
}

// The DSP, split and lock buttons by family.
TEST_F(FaceRules, DspSplitAndLockButtonsByFamily) {
    // Captions change at several boundaries: 2364 is "User 4" at g_k2 1, "Noise" at 30 and "N.R."
    // at 40. For 2365 the value is "B.C." at 40 and 90, but "Notch" at 80 and 100. On powersdr the
    // lock button moves to 2, 43, the place that 1407 has on the plain face. Button 1554 shows
    // three states: not made on tentec and powersdr, shown on flex6000, and made but hidden on
    // sunsdr.
    const std::vector<FaceCase> cases = {
        {"tentec",
         [] {},
         {{2364, "Noise", 489, 230, 527, 247, 1, kMicro},
          {2365, "Notch", 450, 230, 488, 247, 1, kMicro},
          {122, "SPLIT", 365, 210, 405, 227, 1},
          {107, "LOCK", 411, 230, 449, 247, 1, kMicro},
          {5192, nullptr, -66, 24, -30, 41, 0},
          {5216, "Clear Spots", -102, 43, -30, 60, 0}},
         {1554}},
        {"k2", [] { g_k2 = 1; }, {{2364, "User 4", 0, 0, 0, 0, kAny}, {2365, "User 3", 0, 0, 0, 0, kAny}}},
        {"ts950", [] { g_k2 = 30; }, {{2364, "Noise", 0, 0, 0, 0, kAny}, {2365, "Notch", 0, 0, 0, 0, kAny}}},
        {"ts570d",
         [] { g_k2 = 40; },
         {{2364, "N.R.", 489, 230, 527, 247, 1}, {2365, "B.C.", 450, 230, 488, 247, 1}}},
        {"ts2000", [] { g_k2 = 90; }, {{2365, "B.C.", 0, 0, 0, 0, 1}}},
        {"ft950", [] { g_k2 = 80, g_yaesu = 20; }, {{2365, "Notch", 0, 0, 0, 0, 1}}},
        {"k3", [] { g_k2 = 100; }, {{2365, "Notch", 0, 0, 0, 0, 1}, {2364, "N.R.", 0, 0, 0, 0, 1}}},
        {"k4", [] { g_k2 = 110, g_k4 = 1; }, {{2364, nullptr, 0, 0, 0, 0, 0}}},
        {"kachina", [] { g_kachina = 1; }, {{2364, nullptr, 0, 0, 0, 0, 0}}},
        {"powersdr",
         [] { g_k2 = 75; },
         {{2364, "N.R.", -43, 43, -1, 60, 1},
          {2365, "ANF", -43, 24, -1, 41, 1},
          {107, "LOCK", 2, 43, 44, 60, 1}},
         {1554}},
        {"flex6000",
         [] { g_k2 = 75, g_slicemode = 3; },
         {{2364, nullptr, 0, 0, 0, 0, 0},
          {2365, nullptr, 0, 0, 0, 0, 0},
          {5192, "Qsk", -66, 24, -30, 41, 1},
          {5216, "Clear Spots", -102, 43, -30, 60, 1},
          {107, "LOCK", -102, 5, -72, 22, 1},
          {1554, "Fix Pans", -71, 5, -30, 22, 1}}},
        {"sunsdr",
         [] { g_k2 = 75, g_slicemode = 3, g_sunsdr = 1; },
         {{5216, "Clear Spots", -28, 24, 42, 41, 1},
          {107, "LOCK", -28, 5, 42, 22, 1},
          {1554, nullptr, 0, 0, 0, 0, 0}}},
        {"tci spotting", [] { g_tcispotting = 1; }, {{5216, "Clear Spots", -43, 62, 44, 79, kAny}}},
        {"rx340 only", [] { g_rx340only = 1, g_rx340 = 1, rx331dir = 1; }, {{122, nullptr, 0, 0, 0, 0, 0}}},
        {"rx350", [] { g_tentec = 1; }, {{122, nullptr, 0, 0, 0, 0, 0}}},
        {"argonaut", [] { g_tentec = 3; }, {{122, nullptr, 0, 0, 0, 0, 1}}},
        {"rx320", [] { g_rx320 = 1; }, {{122, nullptr, 0, 0, 0, 0, 0}}},
        {"omni7 front panel", [] { g_omni7fp = 1, g_tentec = 2; }, {{122, nullptr, 0, 0, 0, 0, 1}}},
    };
    for (const FaceCase& c : cases) CheckFace(c);
}

// The antenna, second-receiver, keying and mode buttons by family.
TEST_F(FaceRules, AntennaKeyingAndModeButtonsByFamily) {
    // Places are shared between buttons that must not be shown together. On flex6000 5132 and 5239
    // have the same rectangle, with 5132 shown and 5239 hidden. On ftdx101 button 2501 stands
    // where ft5000 has 2614, with the same caption, and 2614 is not made. With g_omni7 2 the place
    // at -43, 43 belongs to 2615, so 2495 moves from there to -88. Captions do not identify a
    // button: 2494 and 2492 both read "ANT1" on flex6000, so look controls up by id.
    const std::vector<FaceCase> cases = {
        {"tentec",
         [] {},
         {{1402, "Vox", 2, 24, 44, 41, 1, kMicro},
          {1407, "Spot", 2, 43, 44, 60, 1, kSmall},
          {238, "ManMD", 2, 62, 44, 79, 1},
          {5938, "ANotch", -43, 62, -1, 79, 0}},
         {2492, 5936}},
        {"k2", [] { g_k2 = 1; }, {{2492, "Ant 1", 2, 5, 44, 22, 1}}},
        {"ts950", [] { g_k2 = 30; }, {{2492, nullptr, 0, 0, 0, 0, 0}}},
        {"ts570d",
         [] { g_k2 = 40; },
         {{2492, "Ant 1", 2, 5, 44, 22, 1}, {1407, "CWTune", 2, 43, 44, 60, 1, kMicro}},
         {2494, 2614}},
        {"ts870s", [] { g_k2 = 50; }, {{1407, "Spot", 0, 0, 0, 0, kAny, kSmall}}},
        {"ft450",
         [] { g_k2 = 80, g_yaesu = 10; },
         {{2492, nullptr, 0, 0, 0, 0, 0}, {5938, nullptr, 0, 0, 0, 0, 0}}},
        {"ft950",
         [] { g_k2 = 80, g_yaesu = 20; },
         {{1407, "Spot", 2, 43, 44, 60, 1, kSmall}, {5938, "ANotch", -43, 62, -1, 79, 1}},
         {2494}},
        {"ftdx10",
         [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_ftdx10 = 1; },
         {{2492, nullptr, 0, 0, 0, 0, 0}}},
        {"ft991",
         [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; },
         {{2648, "PWR", -86, 5, -46, 22, 0},
          {2494, "R Ant", -43, 5, -1, 22, 0},
          {2614, "R2 A1", -43, 24, -1, 41, 0}}},
        {"ft2000",
         [] { g_k2 = 80, g_yaesu = 30; },
         {{2494, "R Ant", -43, 5, -1, 22, 1},
          {2614, nullptr, 0, 0, 0, 0, 0},
          {2617, "R2 RX", -43, 43, -1, 60, 0}}},
        {"ft5000",
         [] { g_k2 = 80, g_yaesu = 50; },
         {{2614, "R2 A1", -43, 24, -1, 41, 1}, {2617, "R2 RX", -43, 43, -1, 60, 1}}},
        {"ftdx101",
         [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; },
         {{2501, "R2 A1", -43, 24, -1, 41, 1}},
         {2614}},
        {"ts590",
         [] { g_k2 = 70, g_kenwood70 = 1; },
         {{5938, nullptr, 0, 0, 0, 0, 1}, {2494, "R Ant", -43, 5, -1, 22, 1}}},
        {"ts890", [] { g_k2 = 70, g_kenwood70 = 3; }, {{5938, nullptr, 0, 0, 0, 0, 0}}},
        {"ts990", [] { g_k2 = 70, g_kenwood70 = 2; }, {{5938, nullptr, 0, 0, 0, 0, 1}}},
        {"k3",
         [] { g_k2 = 100; },
         {{2494, "R Ant", 557, 43, 599, 60, 1},
          {2492, "Ant 1", 2, 5, 44, 22, 1},
          {1407, "Spot", 0, 0, 0, 0, 1}}},
        {"kx3", [] { g_k2 = 100, g_kx = 1; }, {{2494, "R Ant", 557, 43, 599, 60, 0}}},
        {"powersdr",
         [] { g_k2 = 75; },
         {{1407, nullptr, 0, 0, 0, 0, 0},
          {5936, "RxLoop", 2, 62, 44, 79, 1},
          {238, "ManMD", 557, 43, 599, 60, 1},
          {2648, "PWR", -86, 5, -46, 22, 0}}},
        {"anan rx2",
         [] { g_k2 = 75, g_slicemode = 1, g_hermes = 1; },
         {{2648, "PWR", -86, 5, -46, 22, 1},
          {2647, "RX2", -43, 5, -1, 22, 1},
          {2614, "R2 A1", -88, 5, -46, 22, 1}}},
        {"anan",
         [] { g_k2 = 75, g_hermes = 1; },
         {{2648, nullptr, 0, 0, 0, 0, 1}, {2647, nullptr, 0, 0, 0, 0, 0}}},
        {"flex6000",
         [] { g_k2 = 75, g_slicemode = 3; },
         {{1402, "Vox", -102, 24, -67, 41, 1},
          {238, "ManMD", 469, 190, 527, 207, 1},
          {5123, "VFOA=A", -28, 5, 42, 22, 1},
          {5132, "VFOB=B", -28, 43, 42, 60, 1},
          {5239, "Center PAN", -28, 43, 42, 60, 0},
          {5142, "Swap AB Asn", -28, 24, 42, 41, 1},
          {2494, "ANT1", 557, 11, 599, 25, 1},
          {2492, "ANT1", 557, 38, 599, 52, 1},
          {2643, "ANT2", 557, 64, 599, 78, 0},
          {5067, "PreAmp0", -58, 62, -9, 79, 1},
          {5225, "MPreAm0", -7, 62, 42, 79, 0},
          {2641, "Res PAN", -102, 62, -60, 79, 0}}},
        {"sunsdr",
         [] { g_k2 = 75, g_slicemode = 3, g_sunsdr = 1; },
         {{5123, nullptr, 0, 0, 0, 0, 0}, {5142, nullptr, 0, 0, 0, 0, 0}, {5239, nullptr, 0, 0, 0, 0, 1}}},
        {"kachina",
         [] { g_kachina = 1; },
         {{2492, "TxAnt A", -48, 24, 0, 41, 1}, {2494, "RxAnt A", -48, 5, 0, 22, 1}}},
        {"omni7 ethernet",
         [] { g_omni7 = 2; },
         {{2492, "Ant 1", -43, 5, -1, 22, 1},
          {2494, "R Ant", -43, 24, -1, 41, 1},
          {2615, "RIP OK", -43, 43, -1, 60, 0}}},
        {"omni7 with rx340",
         [] { g_omni7 = 1, g_rx2rx340 = 1, g_rx2type = 1; },
         {{2495, "RS OK", -43, 43, -1, 60, 1}}},
        {"omni7 ethernet with rx340",
         [] { g_omni7 = 2, g_rx2rx340 = 1, g_rx2type = 1; },
         {{2495, "RS OK", -88, 43, -46, 60, 1}}},
        {"xk2000", [] { g_xk2000 = 1; }, {{2494, "R Ant", 2, 43, 44, 60, kAny}}, {1407}},
        {"rx340 only",
         [] { g_rx340only = 1, g_rx340 = 1, rx331dir = 1; },
         {{238, "ManMD", 365, 210, 405, 227, 1}}},
        {"argonaut", [] { g_tentec = 3; }, {{238, "ManMD", 557, 62, 599, 79, 1}}},
        {"omni7 front panel", [] { g_omni7fp = 1, g_tentec = 2; }, {{238, "ManMD", 2, 62, 44, 79, 1}}},
    };
    // Rows that pass no range list leave slider limits unchecked; for this group the checks are
    // about place, caption, font and presence.
    for (const FaceCase& c : cases) CheckFace(c);
}

// Filter presets, the cut buttons, the receiver-B cut group and the RF-gain columns by family.
TEST_F(FaceRules, PresetsCutsAndRfGainByFamily) {
    // The touch screen splits the cut button's place, 245 to 299, into 2418 from 245 to 274 and
    // 2419 from 273 to 299. On the K3 the button stays whole and 2419 is not made. With
    // g_k2fourfilters preset 404 is shown but 405, 409 and 410 are hidden; adding g_kachina brings
    // back 405 and 409, not 410. Slider 2359 stands at 580 on the plain face and at 7 on rx350 and
    // on the rx340 alone. In the last row 6150 spans 65 to 181, the full width of the presets,
    // just below their bottom edge at 220.
    const std::vector<FaceCase> cases = {
        {"tentec",
         [] {},
         {{401, nullptr, 65, 150, 103, 166, 1},
          {412, nullptr, 143, 204, 181, 220, 1},
          {2418, "LO CUT", 245, 170, 299, 187, 1},
          {2490, "HI CUT", 301, 170, 355, 187, 1},
          {2359, nullptr, 580, 125, 600, 240, 1},
          {2499, nullptr, -21, 125, -1, 240, 0}},
         {2632},
         {{2359, 0, 127}, {2499, 0, 127}}},
        {"rx350", [] { g_tentec = 1; }, {{2359, nullptr, 7, 125, 27, 240, 1}}, {2499}},
        {"four filters",
         [] { g_k2fourfilters = 1; },
         {{404, nullptr, 0, 0, 0, 0, 1},
          {405, nullptr, 0, 0, 0, 0, 0},
          {409, nullptr, 0, 0, 0, 0, 0},
          {410, nullptr, 0, 0, 0, 0, 0}}},
        {"four filters kachina",
         [] { g_k2fourfilters = 1, g_kachina = 1; },
         {{405, nullptr, 0, 0, 0, 0, 1}, {409, nullptr, 0, 0, 0, 0, 1}, {410, nullptr, 0, 0, 0, 0, 0}}},
        {"ft450",
         [] { g_k2 = 80, g_yaesu = 10; },
         {{403, nullptr, 0, 0, 0, 0, 1}, {404, nullptr, 0, 0, 0, 0, 0}, {2418, nullptr, 0, 0, 0, 0, 0}}},
        {"touch screen",
         [] { g_touchscreen = 1; },
         {{2418, "LO", 245, 170, 274, 187, 1, kMicro},
          {2410, "FAST", 245, 130, 274, 147, 1, kMicro},
          {2419, "CUT", 273, 170, 299, 187, 1},
          {2490, "HI", 301, 170, 330, 187, 1},
          {2413, "B", 329, 110, 355, 127, 1}}},
        {"touch screen k3",
         [] { g_k2 = 100, g_touchscreen = 1; },
         {{2418, "User 5", 245, 170, 299, 187, kAny, kMicro}},
         {2419}},
        {"k2", [] { g_k2 = 1; }, {{2490, "User 6", 301, 170, 355, 187, 1}}, {2359, 2499}},
        {"sdr console",
         [] { g_k2 = 90, g_sdrconsole = 1; },
         {{2418, nullptr, 0, 0, 0, 0, 0}, {2490, nullptr, 0, 0, 0, 0, 0}}},
        {"ts890",
         [] { g_k2 = 70, g_kenwood70 = 3; },
         {{2632, "LoCutB", -133, 24, -91, 41, 0}, {2636, "P.Sel", -133, 5, -91, 22, 0}}},
        {"ts990",
         [] { g_k2 = 70, g_kenwood70 = 2; },
         {{2632, "LoCutB", -133, 24, -91, 41, 1},
          {2633, "HiCutB", -88, 24, -46, 41, 1},
          {2636, "P.Sel", -133, 5, -91, 22, 1},
          {2499, nullptr, -21, 125, -1, 240, 1}}},
        {"ts950", [] { g_k2 = 30; }, {}, {2359}},
        {"ts570d",
         [] { g_k2 = 40; },
         {{2359, nullptr, 580, 125, 600, 240, 1}, {2499, nullptr, -21, 125, -1, 240, 0}}},
        {"rx340 only",
         [] { g_rx340only = 1, g_rx340 = 1, rx331dir = 1; },
         {{2359, nullptr, 7, 125, 27, 240, 1}}},
        {"ftdx101", [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; }, {{2499, nullptr, -60, 125, -41, 240, 1}}},
        {"ft2000", [] { g_k2 = 80, g_yaesu = 30; }, {{2499, nullptr, -21, 125, -1, 240, 1}}},
        {"powersdr rx2", [] { g_k2 = 75, g_slicemode = 1; }, {{2499, nullptr, -20, 125, -1, 240, 1}}},
        {"flex6000", [] { g_k2 = 75, g_slicemode = 3; }, {{2499, nullptr, -105, 125, -86, 240, 1}}},
        {"sunsdr",
         [] { g_k2 = 75, g_slicemode = 3, g_sunsdr = 1; },
         {{2499, nullptr, -105, 125, -86, 240, 0}}},
        {"second talvane",
         [] { g_rx2type = 2; },
         {{2499, nullptr, -21, 125, -1, 240, 1}},
         {},
         {{2499, 0, 127}}},
        {"k3 knob",
         [] { g_k2 = 100, g_tuningknob = 1; },
         {{132, nullptr, 0, 0, 0, 0, 1}, {2406, nullptr, 0, 0, 0, 0, 0}, {2411, nullptr, 0, 0, 0, 0, 0}}},
        {"memory tune only",
         [] { g_memtuneonly = 1; },
         {{419, nullptr, 0, 0, 0, 0, 0},
          {2406, nullptr, 0, 0, 0, 0, 0},
          {2408, nullptr, 0, 0, 0, 0, 1},
          {40037, nullptr, 0, 0, 0, 0, 0},
          {6150, nullptr, 65, 222, 181, 238, 1}}},
    };
    // A row that sets two flags, such as the touch screen on a K3, tests how the rules combine;
    // the rows with a single flag do not cover that.
    for (const FaceCase& c : cases) CheckFace(c);
}

}  // namespace
