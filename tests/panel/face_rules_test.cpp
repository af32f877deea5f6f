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

// ---- The per-model stage ----

// The receiver arrangement chosen at start shows in the scratch-pad row: a two-receiver face has "DUAL"
// between "Sto SP" and "Rcl SP", a single-receiver face "Store SP" and "Recall SP".
TEST_F(FaceRules, ArrangementShowsInTheScratchPadRow) {
    struct Case {
        const char* name;
        std::function<void()> select;
        bool dual;
    };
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
        FaceCase face{c.name, [&c] { c.select(); }, {}};
        if (c.dual) {
            face.want = {{439, "DUAL", 280, 230, 319, 247, kAny},
                         {124, "Sto SP", 240, 230, 279, 247, kAny},
                         {123, "Rcl SP", 320, 230, 360, 247, kAny}};
        } else {
            face.want = {{124, "Store SP", 240, 230, 299, 247, kAny},
                         {123, "Recall SP", 301, 230, 360, 247, kAny}};
            face.absent = {439};
        }
        CheckFace(face);
        g_rx320transferfile.clear();
        g_kx3test = 0;
    }
}

// The noise-blanker slider's range by family, in the single-receiver place (35..55) and the wide
// two-receiver place (23..42); the range's upper end is the program's blanker maximum.
TEST_F(FaceRules, NoiseBlankerRangeByFamilyAndLayout) {
    struct Case {
        const char* name;
        std::function<void()> select;
        bool wide;
        int max;
    };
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
        face.want = {c.wide ? Want{1539, nullptr, 23, 125, 42, 240, kAny}
                            : Want{1539, nullptr, 35, 125, 55, 240, kAny}};
        face.ranges = {{1539, 0, c.max}};
        CheckFace(face);
        EXPECT_EQ(g_nbmax, c.max) << c.name;
        g_rx320transferfile.clear();
    }
}

// The user buttons of the families that have them, with the K3 group's extra buttons and slider.
TEST_F(FaceRules, FamilyUserButtons) {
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
    for (const FaceCase& c : cases) CheckFace(c);
}

// The second receiver's volume and its link button, the receiver-B attenuator and the second noise
// blanker, by layout.
TEST_F(FaceRules, ReceiverBColumnsByLayout) {
    const std::vector<FaceCase> cases = {
        {"k3 dual",
         [] { g_k2 = 110; },
         {{441, nullptr, 44, 125, 63, 240, 1},
          {597, "VB", 44, 110, 63, 123, 1},
          {173, "AttnB", -88, 5, -46, 22, 0}},
         {},
         {{441, 0, 63}}},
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
         {{441, 0, 63}}},
    };
    for (const FaceCase& c : cases) CheckFace(c);
}

// The radio's own tuner buttons and the family hides of the last step, each on both sides of its
// model boundary.
TEST_F(FaceRules, FamilyShowsAndHidesOfTheLastStep) {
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
    for (const FaceCase& c : cases) CheckFace(c);
}

}  // namespace
