// The scan, transverter, band-assignment, user-button, VOX, AGC, control-surface, colour, Preferences 4
// and SSB transmit controls: golden tables of every control each creation link makes, per radio family,
// and rows checked by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "panel/panel_globals.h"
#include "platform/render.h"
#include "platform/strprintf.h"
#include "settingswin/catalogue_items.h"
#include "settingswin/settings_window.h"
#include "settingswin/window_text.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/golden.h"
#include "widgets/bistate_button.h"
#include "widgets/numeric_edit.h"
#include "widgets/slider.h"

namespace {

using settingstest::Escaped;
using settingstest::ListTexts;

// Top-level owner for the settings window, which is created with WS_CHILD and so needs a live
// parent. At 900 by 600 it is larger than the 620 by 400 child placed in its corner.
class Parent : public CWnd {
  public:
    BOOL Make() {
        return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // 2367 is the control id CatalogueWindow gives the settings window. Commands carrying that
        // id in the low word of wParam end here with 0, while other messages take the ordinary
        // CWnd route.
        if (msg == WM_COMMAND && LOWORD(wParam) == 2367) return 0;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The settings window for the family globals a test set, at the scale the test chose.
class CatalogueWindow {
  public:
    // The order matters. The scale globals are set first, then the parent is made, then the child
    // is created with its controls. A test must likewise set its radio globals before constructing
    // this object, because the controls are read straight after creation and nothing here rebuilds
    // them. At the default scale of 1 the rectangles in the hand-checked tables can be compared as
    // written.
    explicit CatalogueWindow(float scale = 1.0f) {
        g_settings_scalex = g_settings_scaley = scale;
        parent.Make();
        win = std::make_unique<CTransOps>();
        win->Create(nullptr, "Transceiver Settings", WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER,
                    CRect(0, 0, 620, 400), &parent, 2367);
    }
    // The settings window goes first, while its parent window still exists. Member destruction
    // alone would come too late, because it runs after this body has already destroyed the parent.
    ~CatalogueWindow() {
        win.reset();
        parent.DestroyWindow();
    }
    // GetWindowRect answers in screen coordinates, so the result is moved into the settings
    // window's client area. That makes the tables independent of where the parent stands on the
    // desktop.
    CRect RectOf(CWnd* w) const {
        CRect r;
        w->GetWindowRect(&r);
        win->ScreenToClient(&r);
        return r;
    }
    Parent parent;
    std::unique_ptr<CTransOps> win;
};

// Names the control type for the tables. A dynamic_cast also succeeds for derived classes, so
// narrower kinds are asked before general ones: an object that is both a CSpecialEdit and a CEdit
// is recorded as "enter-edit". A new control class must be tested above its base, otherwise it is
// recorded under the base's name.
std::string KindOf(CWnd* w) {
    const DWORD style = w->GetStyle();
    if (dynamic_cast<CSlider*>(w)) return "slider";
    if (dynamic_cast<CBiStateButton*>(w)) return "two-state";
    if (dynamic_cast<CButton*>(w)) {
        // The button type is a number held in the low style bits, not a set of separate flags, so
        // it is masked and compared whole. Whatever is not an auto radio button is written as
        // "check".
        const char* kind = (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON ? "radio" : "check";
        return std::string(kind) + ((style & WS_GROUP) ? " group" : "");
    }
    if (dynamic_cast<CSpecialEdit*>(w)) return "enter-edit";
    if (dynamic_cast<CNumericEdit*>(w)) return "numeric-edit";
    if (dynamic_cast<CEdit*>(w)) return "edit";
    if (dynamic_cast<CComboBox*>(w)) return (style & WS_VSCROLL) ? "drop-list scroll" : "drop-list";
    if (dynamic_cast<CStatic*>(w)) {
        // Static alignment is masked the same way. SS_LEFT is zero, so left-aligned labels, and
        // static types other than right or centred, fall through to plain "label".
        const DWORD align = style & SS_TYPEMASK;
        return align == SS_RIGHT ? "label right" : align == SS_CENTER ? "label centred" : "label";
    }
    return "other";
}

// The items of a list; the offered button actions (or knob actions) that end it are summed up by count.
std::string ItemsOf(CWnd* w) {
    // Controls that are not drop-down lists add nothing, so Describe can append this result
    // without asking for the type.
    auto* c = dynamic_cast<CComboBox*>(w);
    if (!c) return "";
    const int n = c->GetCount();
    // Tells whether the last rows of the list repeat an action table in order, by both name and
    // item data. With 98 entries and 97 actions, entries 1 to 97 are compared with table rows 0 to
    // 96. An empty table is refused because it would match any list, and one longer than the list
    // because the index n - rows would be negative.
    auto matchesTail = [&](const SurfaceAction* table, int rows) {
        if (rows <= 0 || rows > n) return false;
        for (int i = 0; i < rows; ++i) {
            std::string t;
            c->GetLBText(n - rows + i, t);
            if (t != table[i].name || static_cast<int>(c->GetItemData(n - rows + i)) != table[i].id)
                return false;
        }
        return true;
    };
    int plain = n;
    std::string tail;
    // Summing up the tail keeps the table lines short without hiding a change: the count is still
    // written, and one differing name or id makes the match fail, so the list is then written out
    // in full. In the example above, plain becomes 1 and the tail reads " +97 button actions".
    if (matchesTail(g_button_actions, g_button_action_count)) {
        plain = n - g_button_action_count;
        tail = strprintf(" +%d button actions", g_button_action_count);
    } else if (matchesTail(g_knob_actions, g_knob_action_count)) {
        plain = n - g_knob_action_count;
        tail = strprintf(" +%d knob actions", g_knob_action_count);
    }
    std::string out = " items:";
    for (int i = 0; i < plain; ++i) {
        std::string t;
        c->GetLBText(i, t);
        out += " \"" + t + "\"";
        // Item data is written only when it is not zero, so the table shows an entry with data 0
        // by its text alone. An entry "UP 3" with data 5005 comes out as "UP 3"=5005.
        if (const DWORD_PTR data = c->GetItemData(i)) out += strprintf("=%d", static_cast<int>(data));
    }
    return out + tail;
}

// Builds one table line in a fixed order: kind, control id, quoted text, row names in brackets,
// rectangle, visibility, slider range and position, list items. The stored tables are compared as
// text, so changing this order or the spacing changes every table.
std::string Describe(const CatalogueWindow& cw, CWnd* w,
                     const std::map<CWnd*, std::vector<std::string>>& names) {
    const CRect r = cw.RectOf(w);
    std::string line = KindOf(w) + strprintf(" %d", w->GetDlgCtrlID());
    // A slider is recorded without its window text; its range and position are added further down
    // instead.
    if (!dynamic_cast<CSlider*>(w)) line += " \"" + Escaped(w->GetWindowTextString()) + "\"";
    auto it = names.find(w);
    if (it != names.end())
        for (const std::string& n : it->second) line += " [" + Escaped(n) + "]";
    // A drop-down list stands one line high while closed (the height follows the font); its dropped
    // extent is not kept by the window, so only its other three edges are recorded.
    if (dynamic_cast<CComboBox*>(w))
        line += strprintf(" (%d,%d)-(%d,closed)", r.left, r.top, r.right);
    else
        line += strprintf(" (%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
    line += (w->GetStyle() & WS_VISIBLE) ? " visible" : " hidden";
    if (auto* s = dynamic_cast<CSlider*>(w))
        line += strprintf(" range %d..%d pos %d", s->GetRangeMin(), s->GetRangeMax(), s->GetPos());
    return line + ItemsOf(w);
}

// Row() leads from a name to its controls, while a table line needs the names of one control, so
// the map is first turned round. A control can have several names, as "FSCAN START" and "Frequency
// Start (MHz)" do, and they appear in the order Names() gives. The lines follow the order of
// ControlsMadeBy, so a change in creation order also shows as a difference.
std::string Table(const CatalogueWindow& cw, CTransOps::CatalogueLink link) {
    std::map<CWnd*, std::vector<std::string>> names;
    for (const std::string& n : cw.win->Names())
        for (CWnd* w : cw.win->Row(n)) names[w].push_back(n);
    std::string out;
    for (CWnd* w : cw.win->ControlsMadeBy(link)) out += Describe(cw, w, names) + "\n";
    return out;
}

// One radio configuration for the golden tables: set assigns the globals and must run before the
// window is made, and name goes into both the test name and the table's file name.
struct Family {
    const char* name;
    std::function<void()> set;
};

// Each entry needs one table per creation link, so adding a family means adding three files. Names
// must be unique and made of letters, digits and underscores, since GoogleTest accepts nothing
// else in a parameter name.
const Family kFamilies[] = {
    {"default", [] {}},
    {"omni7", [] { g_omni7 = 2; }},
    {"kachina", [] { g_kachina = 1; }},
    {"flexknob", [] { g_flexknob = 1; }},
    {"tmate2", [] { g_tmate2enabled = 1; }},
    {"k3",
     [] {
         g_k2 = 100;
         g_rx2type = 1;
     }},
    {"flex6000",
     [] {
         g_k2 = 75;
         g_slicemode = 3;
         g_f6kmodel = 6600;
     }},
    {"rx400",
     [] {
         g_rx340only = 1;
         g_rx340 = 2;
         rx331dir = 1;
     }},
    {"ts890",
     [] {
         g_k2 = 70;
         g_kenwood70 = 3;
     }},
};

// GoogleTest finds this by argument-dependent lookup and uses it when it prints the parameter.
// Without it the struct would be shown as raw bytes.
void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

// Indexed by the numeric value of CatalogueLink, so the order must follow that enumeration and
// there must be an entry for each value below kCatalogueLinks. With the family "k3", index 0 gives
// settingswin/golden/colors_k3.txt.
const char* const kLinkFiles[] = {"colors", "agc_vox_knob", "scan_eq_transverter"};

class CatalogueGolden : public testsupport::AppTest, public ::testing::WithParamInterface<Family> {};

}  // namespace

// Every control of each of the three links, per family, against the table kept in the repository.
// RIGDESK_UPDATE_GOLDEN=1 rewrites the tables.
TEST_P(CatalogueGolden, ControlsMatchTheirTables) {
    // The family's globals come first, because the window built on the next line is what turns
    // them into controls.
    GetParam().set();
    // The scale of 1.4 makes the golden tables cover scaled placement, whereas the hand-checked
    // rectangles further down are taken at scale 1.
    CatalogueWindow cw(1.4f);
    for (int link = 0; link < CTransOps::kCatalogueLinks; ++link) {
        const std::string actual = Table(cw, static_cast<CTransOps::CatalogueLink>(link));
        const std::string path =
            std::string("settingswin/golden/") + kLinkFiles[link] + "_" + GetParam().name + ".txt";
        // EXPECT rather than ASSERT lets the loop go on, so one run reports, or rewrites, the
        // tables of all three links even when the first differs.
        EXPECT_EQ(testsupport::Golden(path, actual), actual)
            << path << " (RIGDESK_UPDATE_GOLDEN=1 rewrites it)";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, CatalogueGolden, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) {
                             // The family name replaces the numeric suffix, so a single family can
                             // be chosen with a test filter.
                             return std::string(info.param.name);
                         });

namespace {

class CataloguePages : public testsupport::AppTest {};

// Expected control id and rectangle of the field reached by a row name, in the settings window's
// client coordinates.
struct Place {
    const char* name;
    int id;
    CRect rect;
};

// A rectangle without its bottom edge when it belongs to a drop-down list (closed, it is one line high).
CRect TopEdges(CRect r, CWnd* w) {
    // Setting the bottom equal to the top takes the height out of the comparison. ExpectPlaces
    // does this to both sides, so {320, 130, 380, 240} and a closed list at (320, 130) to 380 both
    // become {320, 130, 380, 130}. Expected rectangles of lists may therefore give the dropped
    // extent or simply repeat the top.
    if (dynamic_cast<CComboBox*>(w)) r.bottom = r.top;
    return r;
}

CRect TopEdges(const CatalogueWindow& cw, CWnd* w) { return TopEdges(cw.RectOf(w), w); }

void ExpectPlaces(const CatalogueWindow& cw, const std::vector<Place>& places) {
    for (const auto& p : places) {
        CWnd* w = cw.win->Field(p.name);
        // ASSERT leaves this helper, not the test that called it: a missing row ends the remaining
        // checks of its list, and the caller continues with its next statement.
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->GetDlgCtrlID(), p.id) << p.name;
        EXPECT_EQ(TopEdges(cw, w), TopEdges(p.rect, w)) << p.name;
    }
}

}  // namespace

// The window's own rows (those it makes before its creation chain), label and field, where the tables put
// them: a row shifted sideways stands out of line with its neighbours.
TEST_F(CataloguePages, OwnRowsStandWhereTheTablesPutThem) {
    CatalogueWindow cw;
    const struct {
        const char* caption;
        CRect rect;
    } labels[] = {
        {"Local/UTC Correction:", {110, 20, 250, 45}},
        {"Mute Radio On Exit?", {110, 50, 250, 70}},
        {"HamCall Drive Letter or Path", {110, 100, 250, 120}},
        {"Call Sign", {110, 10, 200, 25}},
        {"Call Sign Size (1 to 15)", {110, 90, 250, 105}},
        {"Rotor Bearing", {110, 110, 180, 125}},
        {"Memory Scan Dwell (1 to 990, tenths of sec)", {150, 140, 380, 160}},
        {"License Class", {110, 210, 199, 230}},
    };
    for (const auto& l : labels) {
        CWnd* label = nullptr;
        // A row holds the label together with its fields, and a field may carry text of its own.
        // The wanted control must therefore be a CStatic and also read exactly as the caption.
        for (CWnd* w : cw.win->Row(l.caption))
            if (dynamic_cast<CStatic*>(w) && w->GetWindowTextString() == l.caption) {
                label = w;
                break;
            }
        ASSERT_NE(label, nullptr) << l.caption;
        EXPECT_EQ(cw.RectOf(label), l.rect) << l.caption;
    }
    // Ids do not identify a control here: 443 belongs to both time options and 1502 to both the
    // scan dwell and the horizontal scale. Fields are therefore looked up by row name, and the id
    // is checked afterwards.
    ExpectPlaces(cw, {
                         {"Local/UTC Correction:", 2371, {260, 20, 310, 40}},
                         {"Mute Radio On Exit?", 2376, {260, 50, 340, 50}},
                         {"HamCall Drive Letter or Path", 2391, {110, 115, 310, 135}},
                         {"Call Sign", 2405, {180, 10, 340, 25}},
                         {"Call Sign Size (1 to 15)", 2446, {260, 90, 310, 105}},
                         {"Rotor Bearing", 6129, {185, 110, 215, 125}},
                         {"Stop", 582, {255, 110, 305, 125}},
                         {"Memory Scan Dwell (1 to 990, tenths of sec)", 1502, {110, 140, 140, 160}},
                         {"Mute Audio During Frequency Sweep", 2390, {110, 160, 340, 180}},
                         {"Local time in 24 hour Format", 443, {110, 80, 280, 100}},
                         {"Automatic DST", 443, {290, 80, 385, 100}},
                         {"Use 2nd Radio During Frequency Sweep", 442, {110, 185, 340, 205}},
                         {"License Class", 1500, {200, 210, 310, 210}},
                         {"Transmit Follows License Class", 1501, {110, 235, 290, 250}},
                         {"Settings Scale X", 1502, {5, 130, 45, 145}},
                     });
}

TEST_F(CataloguePages, ScanAndTransverterRowsStandWhereTheTablesPutThem) {
    CatalogueWindow cw;
    // Id 2458 is shared by all four scan fields and 2405 by most of the transverter fields, so the
    // position is what shows that a name leads to the right one.
    ExpectPlaces(cw, {
                         {"Frequency Start (MHz)", 2458, {280, 30, 360, 45}},
                         {"FSCAN DWELL MSECS", 2458, {295, 90, 345, 105}},
                         {"Gaze Time", 2458, {280, 210, 330, 225}},
                         {"Location number (1-24)", 2458, {245, 50, 285, 65}},
                         {"6m IF", 2405, {260, 50, 310, 65}},
                         {"TWO METER F6000 RXANT", 2433, {320, 130, 380, 240}},
                         {"HF TxOut B", 2433, {320, 140, 380, 240}},
                         // Odd transverters in the upper half, even ones 120 lower; the fifth is odd.
                         {"User 1 Lower Limit", 2405, {260, 30, 310, 45}},
                         {"User 2 Lower Limit", 2405, {260, 150, 310, 165}},
                         {"User 5 Lower Limit", 2405, {260, 30, 310, 45}},
                         {"TV4 MARKER", 2405, {330, 250, 380, 265}},
                         {"TV2 F6000 RXANT", 2433, {320, 215, 370, 380}},
                         {"Column Name", 2405, {245, 250, 280, 268}},
                     });
    // The caption and the settings key must lead to the same control, not to two controls that
    // happen to look alike.
    EXPECT_EQ(cw.win->Field("FSCAN START"), cw.win->Field("Frequency Start (MHz)"));
    // The scan buttons are radio buttons, each starting its own group.
    for (const auto& [caption, id] :
         std::vector<std::pair<const char*, int>>{{"Start Frequency Scan", 580},
                                                  {"Stop Frequency Scan", 581},
                                                  {"Pause Frequency Scan", 581},
                                                  {"Restart Frequency Scan", 581},
                                                  {"Add Lockout Frequency Range", 580}}) {
        // With 580 and 581 shared between the five buttons, only the caption tells them apart.
        CWnd* b = cw.win->Field(caption);
        ASSERT_NE(b, nullptr) << caption;
        EXPECT_EQ(b->GetDlgCtrlID(), id) << caption;
        EXPECT_EQ(b->GetStyle() & BS_TYPEMASK, BS_AUTORADIOBUTTON) << caption;
        // An auto radio button clears the others of its group when it is chosen. WS_GROUP on each
        // button makes it the first of a new group, so choosing one scan button does not clear
        // another.
        EXPECT_TRUE(b->GetStyle() & WS_GROUP) << caption;
    }
}

TEST_F(CataloguePages, ReceiveAntennaChoicesFollowTheFlexModel) {
    const struct {
        int model;
        std::vector<std::string> entries;
    } cases[] = {{6600, {"ANT1", "ANT2", "RX_A", "XVTA", "RX_B", "XVTB"}},
                 {6700, {"ANT1", "ANT2", "RX_A", "XVTA", "RX_B", "XVTB"}},
                 {6300, {"ANT1", "ANT2", "RX_A", "XVTR", "RX_B"}}};
    for (const auto& c : cases) {
        // The model is set before the window is built, and it is the only radio global this test
        // assigns. The 6300 differs from the other two in naming its fourth entry XVTR and in
        // having no XVTB. The transmit list checked below is the same for all three.
        g_f6kmodel = c.model;
        CatalogueWindow cw;
        for (const char* key : {"TWO METER F6000 RXANT", "TV1 F6000 RXANT", "TV5 F6000 RXANT"})
            EXPECT_EQ(ListTexts(cw.win->Field(key)), c.entries) << c.model << " " << key;
        EXPECT_EQ(ListTexts(cw.win->Field("TV3 F6000 TXOUT")),
                  (std::vector<std::string>{"None", "TX1", "TX2", "TX3"}));
    }
}

TEST_F(CataloguePages, VoxSliderRangesFollowTheRadio) {
    // The expected limits of the three VOX sliders for one radio. Only the delay has a minimum
    // that is checked, since it is the one that varies: -4, 0 or 1.
    struct Case {
        const char* name;
        std::function<void()> set;
        int gainMax, antiMax, delayMin, delayMax;
    };
    // With g_k2 at 75, g_slicemode separates the cases: 2 and 3 give a delay of -4 to 100, while 0
    // and 1 keep 1 to 32, all with a gain limit of 1000. With g_k2 at 70, g_kenwood70 does the
    // same: 1 keeps the ranges used with no radio, 2 and 3 have their own.
    const Case cases[] = {
        {"no radio", [] {}, 32, 255, 1, 32},
        {"flex 6000", [] { g_k2 = 75, g_slicemode = 3; }, 1000, 255, -4, 100},
        {"sunsdr", [] { g_k2 = 75, g_slicemode = 2; }, 1000, 255, -4, 100},
        {"powersdr", [] { g_k2 = 75, g_slicemode = 0; }, 1000, 255, 1, 32},
        {"flex-5000", [] { g_k2 = 75, g_slicemode = 1; }, 1000, 255, 1, 32},
        {"ts-590s", [] { g_k2 = 70, g_kenwood70 = 1; }, 32, 255, 1, 32},
        {"omni vii", [] { g_omni7 = 1; }, 127, 127, 0, 127},
        {"ts-990s", [] { g_k2 = 70, g_kenwood70 = 2; }, 255, 20, 0, 20},
        {"ts-890s", [] { g_k2 = 70, g_kenwood70 = 3; }, 20, 20, 0, 20},
        {"kachina", [] { g_kachina = 1; }, 255, 255, 0, 255},
        {"yaesu", [] { g_k2 = 80, g_yaesu = 30; }, 255, 255, 1, 32},
    };
    for (const auto& c : cases) {
        // The cases set only the globals they need, and the values outlive an iteration. Without
        // this reset the 75 left in g_k2 by the "flex-5000" case would still stand when "omni vii"
        // is tried. A case that uses a further global must add it here.
        g_k2 = g_slicemode = g_omni7 = g_kenwood70 = g_kachina = g_yaesu = 0;
        c.set();
        CatalogueWindow cw;
        auto* gain = cw.win->FieldAs<CSlider>("Vox\rGain");
        auto* anti = cw.win->FieldAs<CSlider>("ANTI VOX");
        auto* delay = cw.win->FieldAs<CSlider>("Vox\rDelay");
        ASSERT_TRUE(gain && anti && delay) << c.name;
        EXPECT_EQ(gain->GetRangeMax(), c.gainMax) << c.name;
        EXPECT_EQ(anti->GetRangeMax(), c.antiMax) << c.name;
        EXPECT_EQ(delay->GetRangeMin(), c.delayMin) << c.name;
        EXPECT_EQ(delay->GetRangeMax(), c.delayMax) << c.name;
        // The starting positions do not depend on the radio. For the "ts-890s" case, whose gain
        // limit is 20, the slider therefore starts at its upper end.
        EXPECT_EQ(gain->GetPos(), 20) << c.name;
        EXPECT_EQ(anti->GetPos(), 10) << c.name;
    }
}

TEST_F(CataloguePages, AgcSliderCaptionsAndRangesForTheRx400) {
    g_rx340only = 1;
    g_rx340 = 2;
    CatalogueWindow cw;
    auto* attack = cw.win->FieldAs<CSlider>("Attack");
    auto* hang = cw.win->FieldAs<CSlider>("RX400 HANG");
    ASSERT_TRUE(attack && hang);
    EXPECT_EQ(attack->GetRangeMax(), 9999);
    EXPECT_EQ(hang->GetRangeMin(), 1);
    // The carriage return in a caption breaks it into two lines. This receiver has the plain
    // one-line caption, so the form with the unit must be absent.
    EXPECT_NE(cw.win->ControlByCaption("Attack"), nullptr);
    EXPECT_EQ(cw.win->ControlByCaption("Attack\rdB/msec"), nullptr);
    auto* delay = cw.win->FieldAs<CSlider>("Transmit\rDelay");
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->GetRangeMin(), 2);
    EXPECT_EQ(delay->GetRangeMax(), 20);
    EXPECT_EQ(delay->GetPos(), 10);
}

TEST_F(CataloguePages, KeypadCaptionsFollowTheConfiguredRadio) {
    {
        // No radio model: the pod's own keys.
        CatalogueWindow cw;
        // The second argument narrows the row to the control with that id. The expected bottom
        // equals the top because the field is a drop-down list.
        EXPECT_EQ(TopEdges(cw, cw.win->Field("Function Key 1", 1403)), CRect(200, 20, 360, 20));
        EXPECT_NE(cw.win->Field("Numeric Key 1"), nullptr);
        EXPECT_NE(cw.win->Field("Period Key"), nullptr);
        EXPECT_EQ(cw.win->Field("Function Key 11"), nullptr);
    }
    {
        // A radio and no serial tuning knob: the keys stand for function keys.
        g_k2 = 40;
        CatalogueWindow cw;
        // Key 11 now stands at the top position, y 20, where key 1 stood without a radio, and key
        // 1 has moved down to y 90. The numeric keys are absent in this layout, and function keys
        // up to 10 exist besides.
        EXPECT_EQ(TopEdges(cw, cw.win->Field("Function Key 11", 1403)), CRect(200, 20, 360, 20));
        EXPECT_EQ(TopEdges(cw, cw.win->Field("Function Key 1", 1403)), CRect(200, 90, 360, 90));
        EXPECT_EQ(cw.win->Field("Numeric Key 1"), nullptr);
        EXPECT_NE(cw.win->Field("Function Key 10"), nullptr);
        EXPECT_EQ(cw.win->Field("Function Key 3", 5140)->GetDlgCtrlID(), 5140);
    }
}

TEST_F(CataloguePages, Tmate2ListsOfferKnobActionsFirstThree) {
    g_tmate2enabled = 1;
    CatalogueWindow cw;
    auto* mainKnob = cw.win->FieldAs<CComboBox>("Main Knob");
    ASSERT_NE(mainKnob, nullptr);
    // The count is checked as well as the first entry, since a list that also held the button
    // actions could begin with the same "VFOA".
    EXPECT_EQ(mainKnob->GetCount(), 24);
    std::string first;
    mainKnob->GetLBText(0, first);
    EXPECT_EQ(first, "VFOA");
    EXPECT_EQ(mainKnob->GetItemData(0), 240u);
    EXPECT_EQ(cw.win->Field("Left Multi Knob")->GetDlgCtrlID(), 5140);
    // All three knobs offer the knob actions.
    for (const char* knob : {"Center Knob", "Left Multi Knob"}) {
        const auto texts = ListTexts(cw.win->Field(knob));
        EXPECT_EQ(texts.size(), 24u) << knob;
        // EXPECT_EQ on the size does not stop the test, so the empty case is handled here before
        // the first element is read.
        EXPECT_EQ(texts.empty() ? "" : texts[0], "VFOA") << knob;
    }
    // Every row's label reads as the surface's own key.
    for (const char* caption : {"Main Knob", "Center Knob", "Left Multi Knob", "Left Button", "F1", "F2",
                                "F3", "F4", "F5", "F6", "Main Button", "Center Button"}) {
        auto* label = dynamic_cast<CStatic*>(cw.win->ControlByCaption(caption));
        EXPECT_NE(label, nullptr) << caption;
        EXPECT_NE(cw.win->Field(caption), nullptr) << caption;
    }
    // F1 to F6 hold only the button actions; the third numeric key keeps its own two entries.
    auto* f1 = cw.win->FieldAs<CComboBox>("F1");
    ASSERT_NE(f1, nullptr);
    // A count equal to the number of button actions means that F1 has no entry of its own in
    // front, unlike the Period Key or the FlexControl lists.
    EXPECT_EQ(f1->GetCount(), g_button_action_count);
    auto key3 = ListTexts(cw.win->Field("Numeric Key 3"));
    // ASSERT is needed here because the next lines read entries 0 and 1 directly.
    ASSERT_GE(key3.size(), 2u);
    EXPECT_EQ(key3[0], "3");
    EXPECT_EQ(key3[1], "UP 3");
    EXPECT_EQ(cw.win->FieldAs<CComboBox>("Numeric Key 3")->GetItemData(1), 5005u);
}

TEST_F(CataloguePages, FlexControlListsStartWithTheirStepActions) {
    g_flexknob = 1;
    CatalogueWindow cw;
    // The first action depends on the kind of press, not on which button is pressed: a single
    // press has 5118, a double one 5119 and a long one 5120, for the Aux buttons and the knob
    // alike.
    const struct {
        const char* caption;
        const char* first;
        int id;
    } rows[] = {{"Aux1 Single", "UP B+1", 5118}, {"Aux2 Double", "UP B+2", 5119},
                {"Aux3 Long", "UP B+5", 5120},   {"Knob Single", "UP B+1", 5118},
                {"Knob Double", "UP B+2", 5119}, {"Knob Long", "UP B+5", 5120}};
    for (const auto& r : rows) {
        auto* list = cw.win->FieldAs<CComboBox>(r.caption);
        ASSERT_NE(list, nullptr) << r.caption;
        // One entry of the list's own, followed by the offered button actions. The expected count
        // uses the global as it stands after the window was made, so it follows the radio family.
        EXPECT_EQ(list->GetCount(), 1 + g_button_action_count) << r.caption;
        std::string t;
        list->GetLBText(0, t);
        EXPECT_EQ(t, r.first) << r.caption;
        EXPECT_EQ(static_cast<int>(list->GetItemData(0)), r.id) << r.caption;
    }
}

namespace {

// A radio configuration and the number of button actions the window should offer for it.
struct ActionCase {
    const char* name;
    std::function<void()> set;
    int offered;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class OfferedActions : public testsupport::AppTest, public ::testing::WithParamInterface<ActionCase> {};

}  // namespace

// 97 rows at start: one more with an RX-340-family receiver, one fewer for a plain station, eleven more
// for the K3 family, never past the 107 rows of the table.
TEST_P(OfferedActions, CountFollowsTheFamily) {
    GetParam().set();
    CatalogueWindow cw;
    // The window's creation settles this global, so it is read only after cw exists.
    EXPECT_EQ(g_button_action_count, GetParam().offered);
    auto* period = cw.win->FieldAs<CComboBox>("Period Key");
    ASSERT_NE(period, nullptr);
    // The Period Key has one entry of its own before the actions. With 96 offered, the list has 97
    // entries, and the last must be table row 95. Comparing that name shows that the list stops at
    // the offered count and not at the end of the table.
    EXPECT_EQ(period->GetCount(), 1 + GetParam().offered);
    std::string last;
    period->GetLBText(period->GetCount() - 1, last);
    EXPECT_EQ(last, g_button_actions[GetParam().offered - 1].name);
}

// The pairs show what moves the count. With g_k2 at 1 it is 96, but 97 once g_thp is set as well;
// with g_k2 at 100 it is 107 with or without the second receiver.
INSTANTIATE_TEST_SUITE_P(Families, OfferedActions,
                         ::testing::Values(ActionCase{"k2_alone", [] { g_k2 = 1; }, 96},
                                           ActionCase{"rx340_present",
                                                      [] {
                                                          g_rx340only = 1;
                                                          g_rx340 = 1;
                                                      },
                                                      98},
                                           ActionCase{"k3_with_second_receiver",
                                                      [] {
                                                          g_k2 = 100;
                                                          g_rx2type = 1;
                                                      },
                                                      107},
                                           ActionCase{"k3_alone", [] { g_k2 = 100; }, 107},
                                           ActionCase{"k2_with_logging_port",
                                                      [] {
                                                          g_k2 = 1;
                                                          g_thp = 1;
                                                      },
                                                      97},
                                           ActionCase{"flex", [] { g_k2 = 75; }, 97},
                                           ActionCase{"ts950_alone", [] { g_k2 = 30; }, 97},
                                           ActionCase{"ts850_alone", [] { g_k2 = 20; }, 96}),
                         [](const ::testing::TestParamInfo<ActionCase>& info) {
                             return std::string(info.param.name);
                         });

// The offered count is a global that outlives a window. The first window brings it from 97 to 96
// and is destroyed at the end of its block; creating the second must not take off another row and
// leave 95.
TEST_F(CataloguePages, ASecondWindowLeavesTheOfferedCountAlone) {
    g_k2 = 1;
    { CatalogueWindow first; }
    CatalogueWindow second;
    EXPECT_EQ(g_button_action_count, 96);
}

TEST_F(CataloguePages, TransmitFilterListsByRadio) {
    // The entries are compared exactly, in order, including the trailing space of the first. There
    // are 26 of them, which the item data checks below rely on.
    const std::vector<std::string> widths = {
        "8.0 kHz ", "6.0 kHz",   "5.7 kHz",   "5.4 kHz",   "5.1 kHz",  "4.8 kHz",  "4.5 kHz",
        "4.2 kHz",  "3.9 kHz",   "3.6 kHz",   "3.3 kHz",   "3.0 kHz",  "2.85 kHz", "2.7 kHz",
        "2.55 kHz", "2.4 kHz",   "2.25 kHz",  "2.10 kHz",  "1.95 kHz", "1.80 kHz", "1.650 kHz",
        "1.50 kHz", "1.350 kHz", "1.200 kHz", "1.050 kHz", "900 Hz"};
    {
        // The Talvane: both lists, rows 1 to 26 as item data.
        CatalogueWindow cw;
        EXPECT_EQ(ListTexts(cw.win->Field("SSB Transmit Filter")), widths);
        EXPECT_EQ(ListTexts(cw.win->Field("AM Transmit Filter")), widths);
        auto* ssb = cw.win->FieldAs<CComboBox>("SSB Transmit Filter", 2383);
        ASSERT_NE(ssb, nullptr);
        EXPECT_EQ(ssb->GetItemData(0), 1u);
        // Item data counts from 1 here, so it is the list index plus one: index 25 carries 26.
        EXPECT_EQ(ssb->GetItemData(25), 26u);
        EXPECT_EQ(cw.win->Field("AM Transmit Filter")->GetDlgCtrlID(), 2595);
    }
    {
        g_k2 = 100;
        CatalogueWindow cw;
        EXPECT_EQ(ListTexts(cw.win->Field("SSB Transmit Filter")), widths);
        EXPECT_TRUE(ListTexts(cw.win->Field("AM Transmit Filter")).empty());
    }
    {
        // The blocks share one set of globals, so each must clear what the block before it set.
        // Otherwise the 100 in g_k2 would still be in force here.
        g_k2 = 0;
        g_omni7 = 1;
        CatalogueWindow cw;
        const std::vector<std::string> omni = {
            "4.0 kHz", "3.8 kHz", "3.6 kHz", "3.4 kHz", "3.2 kHz", "3.0 kHz", "2.8 kHz", "2.6 kHz", "2.5 kHz",
            "2.4 kHz", "2.2 kHz", "2.0 kHz", "1.8 kHz", "1.6 kHz", "1.4 kHz", "1.2 kHz", "1.0 kHz"};
        EXPECT_EQ(ListTexts(cw.win->Field("SSB Transmit Filter")), omni);
        auto* ssb = cw.win->FieldAs<CComboBox>("SSB Transmit Filter");
        EXPECT_EQ(ssb->GetItemData(0), 0u);
        // Unlike the 26-row list, this one numbers its item data from 0, so the last of the 17
        // rows carries 16. Code that reads the selection must know which of the two lists was
        // filled.
        EXPECT_EQ(ssb->GetItemData(16), 16u);
        EXPECT_TRUE(ListTexts(cw.win->Field("AM Transmit Filter")).empty());
    }
    {
        g_omni7 = 0;
        g_kachina = 1;
        CatalogueWindow cw;
        EXPECT_EQ(ListTexts(cw.win->Field("SSB Transmit Filter")),
                  (std::vector<std::string>{"4.0 kHz", "3.1 kHz"}));
        EXPECT_EQ(cw.win->FieldAs<CComboBox>("SSB Transmit Filter")->GetItemData(1), 1u);
        // No model code is set for the Kachina, so the AM list is filled: with the receive-filter rows,
        // not the Kachina's two SSB widths.
        EXPECT_EQ(ListTexts(cw.win->Field("AM Transmit Filter")), widths);
        auto* am = cw.win->FieldAs<CComboBox>("AM Transmit Filter");
        EXPECT_EQ(am->GetItemData(0), 1u);
        EXPECT_EQ(am->GetItemData(25), 26u);
    }
}

TEST_F(CataloguePages, OmniViiAndKachinaOptionsExistOnlyForThoseRadios) {
    {
        // With no radio chosen the optional rows must be absent, while a row common to the page is
        // present. That last check shows that the page was built at all.
        CatalogueWindow cw;
        EXPECT_EQ(cw.win->ControlByCaption("Master Reset"), nullptr);
        EXPECT_EQ(cw.win->ControlByCaption("RX Equalizer"), nullptr);
        EXPECT_NE(cw.win->ControlByCaption("DSP Installed (Program restart required)"), nullptr);
    }
    {
        g_omni7 = 2;
        CatalogueWindow cw;
        const auto eq = ListTexts(cw.win->Field("RX Equalizer"));
        // The steps are 2 db, so index i stands for -20 + 2i: index 1 is -18, index 20 is 20, and
        // index 10, which would be 0, reads "Flat". The size is asserted first because the entries
        // are read by index.
        ASSERT_EQ(eq.size(), 21u);
        EXPECT_EQ(eq[0], "-20 db");
        EXPECT_EQ(eq[1], "-18 db");
        EXPECT_EQ(eq[10], "Flat");
        EXPECT_EQ(eq[20], "20 db");
        EXPECT_EQ(ListTexts(cw.win->Field("TXEQ")), eq);
        EXPECT_EQ(ListTexts(cw.win->Field("IF Filter Selection")),
                  (std::vector<std::string>{"20 kHz", "6 kHz", "2.5 kHz", "500 Hz", "300 Hz", "Auto"}));
        EXPECT_EQ(ListTexts(cw.win->Field("CW Rise/Fall Time")).back(), "10 ms");
        EXPECT_EQ(cw.RectOf(cw.win->ControlByCaption("TX Equalizer")), CRect(110, 242, 219, 258));
        auto* reset = dynamic_cast<CBiStateButton*>(cw.win->Field("Master Reset"));
        ASSERT_NE(reset, nullptr);
        EXPECT_EQ(reset->GetDlgCtrlID(), 1508);
    }
    {
        g_omni7 = 0;
        g_kachina = 1;
        CatalogueWindow cw;
        EXPECT_EQ(cw.RectOf(cw.win->ControlByCaption("TX EQ (-127 bass to 128 treble)")),
                  CRect(110, 200, 290, 215));
        EXPECT_EQ(cw.win->ControlByCaption("TX Equalizer"), nullptr);
        CWnd* edit = cw.win->Field("KACH TXEQ");
        ASSERT_NE(dynamic_cast<CSpecialEdit*>(edit), nullptr);
        // The settings key and the visible caption are two names for one edit, so both lookups
        // must return the same pointer.
        EXPECT_EQ(edit, cw.win->Field("TX EQ (-127 bass to 128 treble)"));
        EXPECT_EQ(cw.RectOf(edit), CRect(292, 200, 340, 215));
    }
}

TEST_F(CataloguePages, UserButtonRowsByFamily) {
    // What one family should show: the heading text, the number of button rows and the right edge
    // of the value edits.
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* heading;  // null: no rows
        int rows;
        int right;
    };
    // The heading is also the key by which the row is looked up, so the text must match the
    // window's letter for letter, including the runs of spaces. The "k3" case has narrower value
    // edits, ending at 240 instead of 380.
    const Case cases[] = {
        {"k3", [] { g_k2 = 100; }, "User Button Text    Use H or T followed by 2 digits", 10, 240},
        {"k4", [] { g_k2 = 100, g_k4 = 1; }, "User Button Text    Value (must end in a semiicolon)", 6, 380},
        {"ftdx9000", [] { g_k2 = 80, g_yaesu = 60; }, "User Button Text    Value (must end in a semiicolon)",
         10, 380},
        {"ts-990s", [] { g_k2 = 70, g_kenwood70 = 2; }, "User Button Text    File Name", 10, 380},
        {"k2", [] { g_k2 = 1; }, "User Button Text    Value (0 to 69, use space to delimit)", 6, 380},
        {"rx-340", [] { g_rx340only = 1, g_rx340 = 1; }, "User Button Text    Value", 4, 380},
        {"talvane", [] {}, nullptr, 0, 0},
    };
    // These are filled before any window is built, because the edits take their text at creation.
    // The arrays count from 0 and the row names from 1, so index 8 appears in "user 9".
    g_uservalues[0] = "H12";
    g_usernames[0] = "CQ";  // an operator's name: the edit shows it, so an apply keeps it
    g_usernames[8] = "User 9";
    g_usernames[9] = "Usr 10";
    for (const auto& c : cases) {
        // Clears every global that the cases use, since each case sets only its own and would
        // otherwise inherit those of the case before.
        g_k2 = g_k4 = g_yaesu = g_kenwood70 = g_rx340only = g_rx340 = 0;
        c.set();
        CatalogueWindow cw;
        if (!c.heading) {
            EXPECT_EQ(cw.win->Field("user 1"), nullptr) << c.name;
            EXPECT_EQ(cw.win->Field("userval 1"), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(cw.win->ControlByCaption(c.heading), nullptr) << c.name;
        // The heading's row gathers the heading label and two edits for each button: 10 rows give
        // 21 controls, 6 give 13 and 4 give 9.
        EXPECT_EQ(cw.win->Row(c.heading).size(), static_cast<std::size_t>(1 + 2 * c.rows)) << c.name;
        EXPECT_EQ(cw.win->TextOf("user 1"), "CQ") << c.name;
        EXPECT_EQ(cw.win->TextOf("userval 1"), "H12") << c.name;
        // y is the bottom edge of the last row. The first row ends at 48, and each further one is
        // 20 lower: 10 rows give 228, so the edits stand from 210 to 228, and 4 rows give 108.
        // Checking the last row's place thus checks the spacing too.
        const int y = 48 + 20 * (c.rows - 1);
        EXPECT_EQ(cw.RectOf(cw.win->Field(strprintf("userval %d", c.rows))), CRect(200, y - 18, c.right, y))
            << c.name;
        EXPECT_EQ(cw.RectOf(cw.win->Field(strprintf("user %d", c.rows))), CRect(110, y - 18, 155, y))
            << c.name;
        // The row after the last must not exist, which catches a family that makes too many.
        EXPECT_EQ(cw.win->Field(strprintf("user %d", c.rows + 1)), nullptr) << c.name;
        // Only the ten-row families have edits for indexes 8 and 9, so the other cases skip these
        // two names.
        if (c.rows == 10) {
            EXPECT_EQ(cw.win->TextOf("user 9"), "User 9");
            EXPECT_EQ(cw.win->TextOf("user 10"), "Usr 10");
        }
    }
}

TEST_F(CataloguePages, SwlRowsStartFromTheBandTable) {
    // The band table is set before the window is built, as the edits copy their starting text from
    // it. Entries 20 and 30 feed the first and the last of the eleven rows.
    g_bandstack[20].low = 5.9;
    g_bandstack[20].high = 6.2;
    g_bandstack[30].high = 1.7;
    CatalogueWindow cw;
    const std::string heading = "Caption     Lower Limit         Upper Limit";
    // One heading label and 33 edits, three for each of the eleven rows: caption, lower limit and
    // upper limit.
    ASSERT_EQ(cw.win->Row(heading).size(), 1u + 33u);
    // The third argument picks the nth control with that id within the row. For row r and column
    // c, both from 0, n is 3r + c, so 0 to 2 are the first row, and 30 and 32 are the caption and
    // upper limit of the last. Limits are shown with six decimals: 5.9 reads "5.900000".
    EXPECT_EQ(cw.win->TextOf(heading, 2405, 0), "60");
    EXPECT_EQ(cw.win->TextOf(heading, 2405, 1), "5.900000");
    EXPECT_EQ(cw.win->TextOf(heading, 2405, 2), "6.200000");
    EXPECT_EQ(cw.win->TextOf(heading, 2405, 30), "M W");
    EXPECT_EQ(cw.win->TextOf(heading, 2405, 32), "1.700000");
    EXPECT_EQ(cw.RectOf(cw.win->Field(heading, 2405, 31)), CRect(160, 230, 215, 248));
    EXPECT_EQ(cw.win->TextOf("Column Name"), "SWL");
    EXPECT_EQ(cw.win->Field("FT8 Values")->GetDlgCtrlID(), 2707);
    EXPECT_EQ(cw.win->Field("SWL Values")->GetDlgCtrlID(), 2708);
}

TEST_F(CataloguePages, ColourPageRows) {
    CatalogueWindow cw;
    const std::vector<std::string> colours = {
        "BLACK",  "WHITE", "RED",    "GREEN",    "BLUE",    "YELLOW",    "CYAN",    "PURPLE",   "COLOR1",
        "COLOR2", "GRAY",  "LO RED", "LO GREEN", "LO BLUE", "LO YELLOW", "LO CYAN", "LO PURPLE"};
    // Each colour list must offer the same 17 names in the same order, whichever colour it sets.
    for (const char* key :
         {"CALL COLOR", "SETTINGS BACKGROUND COLOR", "LEFT RIGHT BACK COLOR", "VK BACKGROUND COLOR"}) {
        EXPECT_EQ(ListTexts(cw.win->Field(key)), colours) << key;
        EXPECT_EQ(cw.win->Field(key)->GetDlgCtrlID(), 2433) << key;
    }
    ExpectPlaces(cw, {{"Call Sign Color", 2433, {240, 35, 360, 300}},
                      {"Center Bkgnd", 2433, {177, 285, 235, 550}},
                      {"Settings Micro Font", 2446, {222, 215, 250, 230}},
                      {"COLOR1 RED", 2446, {151, 247, 186, 262}},
                      {"COLOR2 BLUE", 2446, {313, 264, 348, 279}},
                      {"Scan resume after transmit time", 2446, {310, 250, 360, 265}},
                      {"TRANSFER FOLDER", 2455, {225, 70, 360, 85}}});
    EXPECT_EQ(cw.win->ControlByCaption("Special Button Sel Text")->GetStyle() & SS_TYPEMASK, SS_RIGHT);
    // SS_LEFT is zero and cannot be tested as a flag, so the masked type is compared with it.
    EXPECT_EQ(cw.win->ControlByCaption("Local Time")->GetStyle() & SS_TYPEMASK, static_cast<DWORD>(SS_LEFT));
    EXPECT_NE(dynamic_cast<CSpecialEdit*>(cw.win->Field("Transfer Folder")), nullptr);
    EXPECT_EQ(cw.win->Field("Suppress Transverter Warnings")->GetDlgCtrlID(), 2463);
}

TEST_F(CataloguePages, SsbPageControls) {
    g_kenwood70 = 1;
    g_k2 = 70;
    // Set before the window exists, so that the edit checked below starts with the text "9".
    g_tripgain = 9;
    CatalogueWindow cw;
    auto* mic = cw.win->FieldAs<CSlider>("PC MIC GAIN");
    ASSERT_NE(mic, nullptr);
    EXPECT_EQ(cw.RectOf(mic), CRect(35, 120, 65, 255));
    EXPECT_EQ(mic->GetRangeMin(), 0);
    EXPECT_EQ(mic->GetRangeMax(), 127);
    bool valueLabel = false;
    // The row holds several controls, so the value label is picked out by its id. It should stand
    // right under the slider, in the same columns 35 to 65, starting at 260 where the slider ends
    // at 255.
    for (CWnd* w : cw.win->Row("PC Mic\rGain"))
        if (w->GetDlgCtrlID() == 1503) valueLabel = cw.RectOf(w) == CRect(35, 260, 65, 280);
    EXPECT_TRUE(valueLabel);
    // For this radio the control is captioned as speech input, and the speech processor caption
    // must not appear beside it.
    EXPECT_NE(cw.win->ControlByCaption("Speech\rInput"), nullptr);
    EXPECT_EQ(cw.win->ControlByCaption("Speech\rProc."), nullptr);
    EXPECT_EQ(cw.win->TextOf("TRIP Gain"), "9");
    EXPECT_NE(dynamic_cast<CNumericEdit*>(cw.win->Field("TRIP GAIN")), nullptr);
    EXPECT_EQ(cw.win->Field("TRIP GAIN")->GetDlgCtrlID(), 559);
    EXPECT_NE(dynamic_cast<CSpecialEdit*>(cw.win->Field("MAX SWR for Full Power")), nullptr);
    EXPECT_EQ(cw.win->Field("Expert Amp Drive by Band")->GetDlgCtrlID(), 1544);
}

// Rendered offscreen, the right-aligned colour label ends at its right edge and leaves its left part empty.
TEST_F(CataloguePages, RightAlignedColourLabelRendersAgainstItsRightEdge) {
    CatalogueWindow cw;
    cw.win->ShowWindow(SW_SHOW);
    // Hiding every page and then showing one row leaves only that row's controls, so no other text
    // can add dark pixels to the area counted below.
    cw.win->HideAllPages();
    cw.win->ShowRow("Special Button Sel Text");
    const platform::Image shot = platform::GrabClient(cw.win.get());
    // An empty picture must stop the test here, because the pixels are read from it next.
    ASSERT_FALSE(shot.empty());
    // Counts the text pixels in a band 16 high, from y 84 to 99, with x1 left out. A pixel counts
    // when red, green and blue are all below 80, so a light background and pale edges of the
    // letters do not.
    auto darkIn = [&](int x0, int x1) {
        int dark = 0;
        for (int y = 84; y < 100; ++y)
            for (int x = x0; x < x1; ++x) {
                const COLORREF c = shot.at(x, y);
                if (c != 0xFFFFFFFFu && GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80) ++dark;
            }
        return dark;
    };
    EXPECT_EQ(darkIn(111, 140), 0);
    // This check gives the one before it its meaning: without dark pixels on the right, an empty
    // left part might just mean that the label was not painted.
    EXPECT_GT(darkIn(270, 313), 0);
}

namespace {

// The programmable-AGC and transmit-delay sliders of the RX-340 family: captions and ranges by receiver.
TEST_F(CataloguePages, AgcSliderRangesByReceiver) {
    // The RX-331 and RX-340 cases expect the same captions with units and the same ranges. The
    // RX-400 has short captions, a longer attack range and a hang that starts at 1 instead of 0.
    const struct {
        const char* receiver;
        int rx340;
        const char *attack, *decay, *hang;
        int attackMax, hangMin, hangMax;
    } cases[] = {
        {"RX-400", 2, "Attack", "Decay", "Hang", 9999, 1, 9999},
        {"RX-340", 1, "Attack\rdB/msec", "Decay\rdB/sec", "Hang\rSeconds", 100, 0, 99},
        {"RX-331", 0, "Attack\rdB/msec", "Decay\rdB/sec", "Hang\rSeconds", 100, 0, 99},
    };
    for (const auto& c : cases) {
        // Both globals are assigned in each pass, so no separate reset is needed between
        // receivers.
        g_rx340only = 1;
        g_rx340 = c.rx340;
        CatalogueWindow cw;
        // The lookup keys stay the same for all three receivers, although the visible captions
        // differ. That is why the sliders are found by key here and the captions are checked
        // separately below.
        auto* attack = cw.win->FieldAs<CSlider>("RX400 ATTACK");
        auto* decay = cw.win->FieldAs<CSlider>("RX400 DECAY");
        auto* hang = cw.win->FieldAs<CSlider>("RX400 HANG");
        auto* delay = cw.win->FieldAs<CSlider>("RX331 DELAY");
        ASSERT_TRUE(attack && decay && hang && delay) << c.receiver;
        EXPECT_NE(cw.win->ControlByCaption(c.attack), nullptr) << c.receiver;
        EXPECT_NE(cw.win->ControlByCaption(c.decay), nullptr) << c.receiver;
        EXPECT_NE(cw.win->ControlByCaption(c.hang), nullptr) << c.receiver;
        EXPECT_EQ(attack->GetRangeMin(), 1) << c.receiver;
        EXPECT_EQ(attack->GetRangeMax(), c.attackMax) << c.receiver;
        EXPECT_EQ(decay->GetRangeMin(), 1) << c.receiver;
        // The decay range does not depend on the receiver, and neither does the transmit delay of
        // 2 to 20, so these limits are written here and not in the case table.
        EXPECT_EQ(decay->GetRangeMax(), 9999) << c.receiver;
        EXPECT_EQ(hang->GetRangeMin(), c.hangMin) << c.receiver;
        EXPECT_EQ(hang->GetRangeMax(), c.hangMax) << c.receiver;
        EXPECT_EQ(delay->GetRangeMin(), 2) << c.receiver;
        EXPECT_EQ(delay->GetRangeMax(), 20) << c.receiver;
    }
}

}  // namespace
