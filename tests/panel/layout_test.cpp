// The face of each radio family: offset, and place, class, caption and visibility of its key controls
// (golden rows in design units), plus the slider ranges the arrangement chooses.
#include <algorithm>

#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

// One expected control. A row is matched by id and takes the first entry in the panel's control
// list that has a window. Left edges can be negative; in this table only families with a nonzero
// offset use that, as omni7 (offset 91) does with slider 1521 at -61.
struct Row {
    int id;
    const char* cls;
    // An empty string is checked like any other caption and would demand an empty one; only
    // nullptr skips the check.
    const char* caption;  // nullptr: not checked
    // Design units, turned into pixels by the test. All four zero means the place is not checked,
    // as for encoder 132 in k3knob; one nonzero edge is enough to have the whole rectangle
    // compared.
    int l, t, r, b;
    bool visible;
};

// What one family's face must look like. A control that is made and then hidden belongs in rows
// with visible false; absent is for ids the panel must not know at all.
struct Golden {
    // Looked up with FindFamily and also used as the suffix of the test name, so it must be unique
    // and made of letters, digits and underscores only.
    const char* family;
    int offset;
    std::vector<Row> rows;
    std::vector<int> absent;  // ids that the family's face does not make
    int nbmax;                // range of the noise-blanker slider 1539
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Golden's namespace.
// Without it a failure message would print the parameter as raw bytes.
void PrintTo(const Golden& golden, std::ostream* os) { *os << golden.family; }

// Built on the first call and kept until the program ends, so the reference stays valid. Several
// families give two ids the same rectangle and tell them apart by visibility alone: in omni7 both
// 2364 and 5067 stand at 489, 230, but only 5067 shows. Keep both rows of such a pair, since one
// alone would miss both being shown or both being hidden.
const std::vector<Golden>& Goldens() {
    static const std::vector<Golden> goldens = {
        {"tentec",
         0,
         {{100, "CBiStateButton", "AM", 195, 110, 235, 127, true},
          {431, "CMenuBtn", "SWR", 2, 5, 44, 22, true},
          {40035, "CBiStateButton", "Med", 450, 170, 488, 187, true},
          {40037, "CBiStateButton", "Pgm", 498, 170, 527, 187, false},
          {563, "CBiStateButton", "NB", 35, 110, 55, 123, true},
          {2360, "CSlider", nullptr, 556, 125, 576, 240, true},
          {124, "CBiStateButton", "Store SP", 240, 230, 299, 247, true},
          {5155, "CNumericEdit", nullptr, 200, 38, 223, 70, true},
          {2386, "CDragit", nullptr, 411, 110, 527, 139, true},
          {145, "CBiStateButton", "Memory", 10, 110, 82, 240, false}},
         {2479, 5067, 439},
         7},
        {"omni7",
         91,
         {{2364, "CBiStateButton", nullptr, 489, 230, 527, 247, false},
          {5067, "CBiStateButton", "PrAmp", 489, 230, 527, 247, true},
          {1521, "CSlider", nullptr, -61, 125, -42, 240, true},
          {2492, "CBiStateButton", "Ant 1", -43, 5, -1, 22, true},
          {40037, "CBiStateButton", "Off", 498, 170, 527, 187, true}},
         {},
         7},
        {"k2",
         0,
         {{169, "CBiStateButton", "PBT", 365, 110, 405, 127, false},
          {100, "CBiStateButton", "AM", 195, 110, 235, 127, false},
          {105, "CBiStateButton", "FM", 195, 190, 235, 207, false},
          {2386, "CDragit", nullptr, 411, 110, 527, 139, false},
          {2418, "CBiStateButton", "User 5", 245, 170, 299, 187, true},
          {40035, "CBiStateButton", "Off", 450, 170, 488, 187, true}},
         {2359},
         4},
        {"k3",
         91,
         {{5085, "CBiStateButton", "User 1", -43, 5, -1, 22, true},
          {5115, "CBiStateButton", "S Main", -86, 62, -46, 79, false},
          {1526, "CSlider", nullptr, -44, 125, -24, 240, true},
          {1527, "CBiStateButton", "IN", -44, 110, -24, 123, true},
          {40143, "CBiStateButton", "AccInp", 557, 43, 599, 60, false},
          {2494, "CBiStateButton", "R Ant", 557, 43, 599, 60, true}},
         {2614, 2617},
         21},
        {"k3dual",
         91,
         {{441, "CSlider", nullptr, 44, 125, 63, 240, true},
          {597, "CBiStateButton", "VB", 44, 110, 63, 123, true},
          {439, "CBiStateButton", "DUAL", 280, 230, 319, 247, true},
          {2499, "CSlider", nullptr, -21, 125, -1, 240, true},
          {5115, "CBiStateButton", "S Main", -86, 62, -46, 79, true}},
         {2614, 2617},
         21},
        {"k4",
         91,
         {{2614, "CBiStateButton", "R2 A1", -86, 5, -46, 22, true},
          {2617, "CBiStateButton", "R2 RX", -86, 24, -46, 41, true},
          {5100, "CBiStateButton", "AP Off", -86, 43, -46, 60, true},
          {5098, "CBiStateButton", nullptr, -86, 5, -46, 22, false},
          {40143, "CBiStateButton", "SwrM", -86, 62, -46, 79, true},
          {1527, "CBiStateButton", "NR", -44, 110, -24, 123, true},
          {564, "CBiStateButton", "Auto Tnr", 7, 257, 54, 274, true}},
         {},
         25},
        {"ts590",
         45,
         {{40035, "CBiStateButton", "Med", 450, 170, 488, 187, false},
          {40037, "CBiStateButton", "Off", 450, 170, 488, 187, true},
          {5938, "CBiStateButton", "ANotch", -43, 62, -1, 79, true},
          {599, "CSlider", nullptr, -20, 125, 0, 240, true},
          {1407, "CBiStateButton", "CWTune", 2, 43, 44, 60, true}},
         {},
         10},
        {"ts990",
         137,
         {{600, "CSlider", nullptr, -67, 125, -47, 240, true},
          {2637, "CSlider", nullptr, -90, 125, -70, 240, true},
          {173, "CBiStateButton", "AttnB", -88, 5, -46, 22, true},
          {5085, "CBiStateButton", "User 1", -133, 43, -91, 60, true},
          {109, "CBiStateButton", "PSK", 195, 210, 235, 227, true},
          {2632, "CBiStateButton", "LoCutB", -133, 24, -91, 41, true},
          {2614, "CBiStateButton", "R2 A1", -43, 24, -1, 41, true}},
         {},
         10},
        {"ft991",
         45,
         {{40037, "CBiStateButton", "Off", 498, 170, 527, 187, true},
          {2700, "CSlider", nullptr, -19, 125, 0, 240, true},
          {109, "CBiStateButton", "PKT", 195, 210, 235, 227, true},
          {2418, "CBiStateButton", "LO CUT", 245, 170, 299, 187, false},
          {1407, "CBiStateButton", "Spot", 2, 43, 44, 60, true}},
         {},
         100},
        {"ftdx101",
         65,
         {{2501, "CBiStateButton", "R2 A1", -43, 24, -1, 41, true},
          {2499, "CSlider", nullptr, -60, 125, -41, 240, true},
          {5085, "CBiStateButton", "User 1", -88, 5, -46, 22, false},
          {2710, "CSlider", nullptr, -80, 125, -61, 240, false},
          {2701, "CSlider", nullptr, -40, 125, -21, 240, true}},
         {2614},
         255},
        {"flex6000",
         114,
         {{5123, "CMenuBtn", "VFOA=A", -28, 5, 42, 22, true},
          {1554, "CBiStateButton", "Fix Pans", -71, 5, -30, 22, true},
          {430, "CBiStateButton", "Tune", 411, 190, 467, 207, true},
          {214, "CBiStateButton", "Mon", 605, 214, 635, 231,
           true},  // hidden by the creation, shown again by the model stage,
          {126, "CBiStateButton", "PreAmp", 557, 62, 599, 79, false},
          {2494, "CBiStateButton", "ANT1", 557, 11, 599, 25, true},
          {5174, "CSlider", nullptr, 44, 125, 63, 240, true},
          {40039, "CBiStateButton", "Fixed", 489, 188, 527, 205, false},
          {107, "CBiStateButton", "LOCK", -102, 5, -72, 22, true}},
         {},
         100},
        {"anan",
         45,
         {{1553, "CBiStateButton", "NB", 2, 5, 44, 22, true},
          {2648, "CBiStateButton", "PWR", -86, 5, -46, 22, true},
          {107, "CBiStateButton", "LOCK", 2, 43, 44, 60, true},
          {441, "CSlider", nullptr, 44, 125, 63, 240, false},
          {40039, "CBiStateButton", "Fixed", 489, 188, 527, 205, true},
          {40037, "CBiStateButton", "Long", 411, 188, 449, 205, true},
          {2591, "CSlider", nullptr, -18, 125, 1, 240, false}},
         {},
         200},
        {"sunsdr",
         36,
         {{1554, "CBiStateButton", "Fix Pans", -71, 5, -30, 22, false},
          {5239, "CBiStateButton", "Center PAN", -28, 43, 42, 60, true},
          {40035, "CBiStateButton", "Normal", 450, 170, 488, 187, true},
          {1539, "CSlider", nullptr, 23, 125, 42, 240, false},
          {441, "CSlider", nullptr, -21, 125, -1, 240, true},
          {107, "CBiStateButton", "LOCK", -28, 5, 42, 22, true}},
         {},
         100},
        {"kachina",
         53,
         {{109, "CBiStateButton", "SAM", 195, 210, 235, 227, false},
          {105, "CBiStateButton", "FM", 195, 190, 235, 207, false},
          {2494, "CBiStateButton", "RxAnt A", -48, 5, 0, 22, true},
          {564, "CBiStateButton", "Auto Tnr", 7, 257, 54, 274, true},
          {566, "CBiStateButton", "Byp", 55, 257, 78, 274, true},
          {563, "CBiStateButton", "NR", 35, 110, 55, 123, true},
          {1521, "CSlider", nullptr, -21, 125, -1, 240, true}},
         {},
         25},
        {"xk2000",
         0,
         {{2494, "CBiStateButton", "R Ant", 2, 43, 44, 60, true},
          {40034, "CBiStateButton", "Fast", 411, 170, 449, 187, false},
          {164, "CBiStateButton", "RIT", 365, 130, 405, 147, false},
          {564, "CBiStateButton", "Auto Tnr", 7, 257, 54, 274, true},
          {1514, "CBiStateButton", "KS", 7, 110, 27, 123, false}},
         {1407},
         7},
        {"rx340only",
         0,
         {{173, "CBiStateButton", "AttnB", 557, 24, 599, 41, false},
          {114, "CBiStateButton", "Mute", 557, 24, 599, 41, false},
          {124, "CBiStateButton", "Store SP", 240, 230, 299, 247, true},
          {122, "CBiStateButton", "SPLIT", 365, 210, 405, 227, false},
          {238, "CBiStateButton", "ManMD", 365, 210, 405, 227, true},
          {126, "CBiStateButton", "Attn", 489, 230, 527, 247, true},
          {5085, "CBiStateButton", "User 1", 2, 5, 44, 22, true},
          {441, "CSlider", nullptr, 556, 125, 576, 240, false}},
         {2360},
         9},
        {"pccw",
         0,
         {{5177, "CBiStateButton", "MHZ", 675, 201, 695, 221, true},
          {5189, "CBiStateButton", "C", 675, 151, 695, 196, true},
          {2387, "CSlider", nullptr, 35, 125, 55, 240, false}},
         {},
         7},
        {"k3knob",
         91,
         {{132, "CEncoder", nullptr, 0, 0, 0, 0, true},
          {2406, "CBiStateButton", "VFO A", 245, 110, 299, 127, false},
          {6200, "CBiStateButton", "Ant1", 79, 257, 108, 274, true},
          {595, "CBiStateButton", "Sto", 178, 257, 200, 274, true}},
         {},
         21},
    };
    return goldens;
}

// AppTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class PanelLayout : public testsupport::AppTest, public ::testing::WithParamInterface<Golden> {};

// Builds the face once for a family and then compares the finished controls with the golden rows.
// Pointers that later lines dereference are guarded with ASSERT; the comparisons use EXPECT, so
// one run reports all wrong properties of a control.
TEST_P(PanelLayout, KeyControlsStandWhereTheFamilyPutsThem) {
    const Golden& golden = GetParam();
    const Family* family = FindFamily(golden.family);
    ASSERT_NE(family, nullptr);
    // built owns the panel, so it has to stay in scope as long as the raw pointer below is used.
    auto built = BuildPanel(*family);
    CSwlPanel* panel = built->panel.get();
    EXPECT_EQ(g_panelxoff, golden.offset);
    for (const Row& row : golden.rows) {
        SCOPED_TRACE(row.id);
        const CSwlPanel::PanelControl* found = nullptr;
        // Entries with the right id but without a window are passed over. c has to stay a
        // reference: found keeps its address after the loop, and a copy would be gone by then.
        for (const auto& c : panel->Controls())
            if (c.id == row.id && c.wnd->GetSafeHwnd()) {
                found = &c;
                break;
            }
        // A missing control ends the whole family's test, so the rows after it, the absent ids and
        // the slider range then go unchecked.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->cls, row.cls);
        if (row.caption) {
            EXPECT_EQ(found->wnd->GetWindowTextString(), row.caption);
        }
        if (row.l || row.t || row.r || row.b) {
            EXPECT_EQ(PanelRect(panel, found->wnd), Pixels(row.l, row.t, row.r, row.b));
        }
        // Reads the style bit rather than IsWindowVisible, which would also ask the parent windows
        // and so depend on whether the panel's own window is shown.
        EXPECT_EQ((found->wnd->GetStyle() & WS_VISIBLE) != 0, row.visible);
    }
    // The id is streamed into the message because the row trace above has ended with its loop.
    for (int id : golden.absent) EXPECT_EQ(panel->Control(id), nullptr) << id;
    EXPECT_EQ(g_nbmax, golden.nbmax);
    // A face without this slider is judged by the global alone.
    if (CSlider* nb = panel->Slider(IDC_NB_SLIDER)) {
        EXPECT_EQ(nb->GetRangeMax(), golden.nbmax);
    }
}

class PanelFonts : public testsupport::AppTest {};

// On a touch screen only the VFO, FAST, FILTER and cut rows are narrow buttons in the small bold font; the
// TS-990's receiver-B cut buttons keep the panel's usual button font.
TEST_F(PanelFonts, TouchScreenNarrowsOnlyTheVfoRowsNotTheReceiverBCutButtons) {
    // A family made on the spot instead of one from FindFamily: its second member sets the globals
    // for this radio and turns g_touchscreen on.
    const Family ts990Touch{"ts990touch", [] { g_k2 = 70, g_kenwood70 = 2, g_touchscreen = 1; }};
    auto built = BuildPanel(ts990Touch);
    CSwlPanel* panel = built->panel.get();
    // Compares fonts by GDI handle, since GetFont may hand back a temporary CFont wrapper whose
    // address says nothing. A missing control or font gives nullptr instead of a crash.
    auto fontOf = [panel](int id) -> HGDIOBJ {
        CWnd* wnd = panel->Control(id);
        if (!wnd) return nullptr;
        CFont* font = wnd->GetFont();
        return font ? font->GetSafeHandle() : nullptr;
    };
    for (int id : {2632, 2634, 2633, 2635, 2636}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(fontOf(id), g_smallfont.GetSafeHandle());
    }
    for (int id : {2406, 2412, 2418, 2491}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(fontOf(id), g_microfont.GetSafeHandle());
    }
    // The same id reads "LoCutB" in the ts990 golden row; on the touch screen the caption shrinks
    // while the font does not.
    EXPECT_EQ(panel->Control(2632)->GetWindowTextString(), "Lo");
}

// The VFO A digit boxes are written in upright Arial 36 units high, scaled by the smaller of the two window
// scales.
TEST_F(PanelFonts, VfoADigitsUseTheScaledArialFont) {
    auto built = BuildPanel(*FindFamily("tentec"));
    CSwlPanel* panel = built->panel.get();
    // The cast cuts off instead of rounding: scales of 1.5 and 1.3 give 1.3 * 36 = 46.8, hence 46.
    // Taking the smaller scale keeps the digits from outgrowing a window stretched in one
    // direction only.
    const int want = static_cast<int>(std::min(g_scalex, g_scaley) * 36.0f);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        CFont* font = panel->m_DigitsA[i].GetFont();
        ASSERT_NE(font, nullptr);
        ASSERT_NE(font->GetSafeHandle(), nullptr);
        LOGFONT lf{};
        ASSERT_NE(font->GetLogFont(&lf), 0);
        // A positive lfHeight asks Windows for the cell height; a negative one would mean the
        // character height, so the sign matters here too.
        EXPECT_EQ(lf.lfHeight, want);
        EXPECT_STREQ(lf.lfFaceName, "Arial");
        EXPECT_EQ(lf.lfItalic, 0) << "upright";
    }
}

// The family name becomes the last part of the test name, as in
// Families/PanelLayout.KeyControlsStandWhereTheFamilyPutsThem/k3dual, so a single family can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Families, PanelLayout, ::testing::ValuesIn(Goldens()),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                             return std::string(info.param.family);
                         });

}  // namespace
