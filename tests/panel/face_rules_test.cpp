// The face's family rules, one table per rule: for radios on both sides of each model boundary, where a
// control stands, what it reads, whether it shows, its font, and the ranges the rules give its slider,
// all checked on the built and shown panel.
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

constexpr int kAny = -1;  // visibility not checked
enum FontWant { kAnyFont, kSmall, kMicro };

struct Want {
    int id;
    const char* caption;  // nullptr: not checked
    int l, t, r, b;       // design units; all 0: place not checked
    int visible;          // 1 shown, 0 hidden, kAny
    FontWant font = kAnyFont;
};

struct Range {
    int id;
    int lo, hi;
};

struct FaceCase {
    const char* name;
    std::function<void()> select;
    std::vector<Want> want;
    std::vector<int> absent = {};    // ids the face does not make
    std::vector<Range> ranges = {};  // slider ranges
};

class FaceRules : public testsupport::AppTest {
  protected:
    void TearDown() override {
        g_swlpanel = nullptr;
        ResetModel();
        testsupport::AppTest::TearDown();
    }
};

void CheckFace(const FaceCase& c) {
    SCOPED_TRACE(c.name);
    auto built = BuildPanel(Family{c.name, c.select});
    CSwlPanel* panel = built->panel.get();
    for (const Want& w : c.want) {
        SCOPED_TRACE(w.id);
        CWnd* wnd = panel->Control(w.id);
        ASSERT_TRUE(wnd != nullptr && wnd->GetSafeHwnd() != nullptr);
        if (w.caption) {
            EXPECT_EQ(wnd->GetWindowTextString(), w.caption);
        }
        if (w.l || w.t || w.r || w.b) {
            EXPECT_EQ(PanelRect(panel, wnd), Pixels(w.l, w.t, w.r, w.b));
        }
        if (w.visible != kAny) {
            EXPECT_EQ((wnd->GetStyle() & WS_VISIBLE) != 0, w.visible == 1);
        }
        if (w.font != kAnyFont) {
            CFont* font = wnd->GetFont();
            ASSERT_NE(font, nullptr);
            EXPECT_EQ(font->GetSafeHandle(), (w.font == kSmall ? g_smallfont : g_microfont).GetSafeHandle());
        }
    }
    for (int id : c.absent) EXPECT_EQ(panel->Control(id), nullptr) << id;
    for (const Range& range : c.ranges) {
        SCOPED_TRACE(range.id);
        CSlider* slider = panel->Slider(range.id);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetRangeMin(), range.lo);
        EXPECT_EQ(slider->GetRangeMax(), range.hi);
    }
    g_swlpanel = nullptr;
}

// ---- The panel's own controls ----

// The horizontal offset, first matching rule, on both sides of each boundary; the "AM" button shows where
// the offset puts it.
TEST_F(FaceRules, HorizontalOffsetFollowsTheFirstMatchingRule) {
    struct OffsetCase {
        const char* name;
        std::function<void()> select;
        int offset;
    };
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
        EXPECT_EQ(g_panelxoff, c.offset);
        const CRect expected(static_cast<int>((195 + c.offset) * static_cast<double>(g_scalex)),
                             static_cast<int>(110 * static_cast<double>(g_scaley)),
                             static_cast<int>((235 + c.offset) * static_cast<double>(g_scalex)),
                             static_cast<int>(127 * static_cast<double>(g_scaley)));
        EXPECT_EQ(PanelRect(built->panel.get(), built->panel->Control(100)), expected);
        g_swlpanel = nullptr;
    }
}

// The mode column's third-mode caption and the PBT and XIT buttons by family.
TEST_F(FaceRules, ModeAndOffsetButtonsByFamily) {
    const std::vector<FaceCase> cases = {
        {"tentec",
         [] {},
         {{109, "SAM", 195, 210, 235, 227, kAny},
          {105, "FM", 195, 190, 235, 207, 1},
          {169, "PBT", 365, 110, 405, 127, 1},
          {165, "XIT", 365, 150, 405, 167, 1}}},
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
    auto built = BuildPanel(omni);
    EXPECT_EQ(built->panel->Slider(1522)->GetPos(), 20);
}

}  // namespace
