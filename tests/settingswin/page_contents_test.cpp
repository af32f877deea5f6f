// Page contents of the settings window: the RTTY, audio-matrix and drag-scale controls against their golden
// catalogue per family, the page rules for the families the rules single out, the visible names of every
// page of seven families against golden lists, and a check that every name the page rules look up is made
// by some family's window.
//
// Goldens live in tests/settingswin/golden/; RIGDESK_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "settingswin/window_text.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/golden.h"
#include "widgets/numeric_edit.h"
#include "widgets/slider.h"

namespace {

using settingstest::Escaped;

// A visible popup that serves as parent for the settings window. It has to be visible itself,
// because IsWindowVisible reports a child as hidden while one of its ancestors is hidden, and the
// tests here judge controls by that call.
class Owner : public CWnd {
  public:
    BOOL CreateOwner() {
        return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0);
    }
};

// When Fake looks for a real control, only the split between Label and the other kinds counts. The
// exact kind decides what is built when no real control is found.
enum class Kind { Label, Edit, List, Check, Slider };

class PageContents : public testsupport::AppTest {
  protected:
    // With both scales at 1, design coordinates and client coordinates are the same size, which
    // keeps the rectangles in the catalogue goldens stable. The assignment follows the base set-up
    // so that these values are the ones left in force.
    void SetUp() override {
        testsupport::AppTest::SetUp();
        g_settings_scalex = g_settings_scaley = 1.0f;
    }
    void TearDown() override {
        fakes.clear();
        win.reset();
        owner.DestroyWindow();
    }
    CTransOps* Make() {
        fakes.clear();
        if (!owner.GetSafeHwnd()) owner.CreateOwner();
        win = std::make_unique<CTransOps>();
        CRect r(0, 0, 620, 400);
        EXPECT_TRUE(win->Create(nullptr, "Transceiver Settings", WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER, r,
                                &owner, 2367));
        // The window is created without WS_VISIBLE, so it is shown here. Otherwise each visibility
        // check on its controls would give false, whatever the page rules did.
        win->ShowWindow(SW_SHOW);
        const auto names = win->Names();
        made = std::set<std::string>(names.begin(), names.end());
        return win.get();
    }
    // A stand-in for a control another creation link makes: hidden, at its design place, under its names.
    // Where the window itself makes a control of that kind under the first name, that control (the one
    // nearest the place) stands in: the test then checks the real one.
    CWnd* Fake(Kind kind, int id, CRect at, std::initializer_list<const char*> names,
               const char* caption = "") {
        CRect r;
        win->ScaleRect(&r, at.left, at.top, at.right, at.bottom);
        // Only the first name is looked up, so callers put the caption or main key first. When a
        // real control is returned, the id, the caption argument and the further names are not
        // applied to it.
        if (made.count(*names.begin())) {
            CWnd* best = nullptr;
            long bestDistance = 0;
            for (CWnd* w : win->Row(*names.begin())) {
                // A label and its field often carry the same name, so the search keeps to statics
                // when a label is wanted and to non-statics otherwise.
                if ((dynamic_cast<CStatic*>(w) != nullptr) != (kind == Kind::Label)) continue;
                CRect c;
                w->GetWindowRect(&c);
                win->ScreenToClient(&c);
                // The distance is the sum of the horizontal and vertical offsets between the top
                // left corners. For a wanted place of (320,90), a control at (320,95) scores 5 and
                // one at (320,50) scores 40, so the first is taken. On a tie the earlier control
                // in the row stays.
                const long distance = std::labs(c.left - r.left) + std::labs(c.top - r.top);
                if (!best || distance < bestDistance) {
                    best = w;
                    bestDistance = distance;
                }
            }
            if (best) return best;
        }
        std::unique_ptr<CWnd> w;
        switch (kind) {
            case Kind::Label: {
                auto c = std::make_unique<CStatic>();
                c->Create(caption, WS_CHILD, r, win.get(), 65535);
                w = std::move(c);
                break;
            }
            case Kind::Edit: {
                auto c = std::make_unique<CEdit>();
                c->Create(WS_CHILD | WS_BORDER, r, win.get(), static_cast<UINT>(id));
                w = std::move(c);
                break;
            }
            case Kind::List: {
                auto c = std::make_unique<CComboBox>();
                c->Create(WS_CHILD | CBS_DROPDOWNLIST, r, win.get(), static_cast<UINT>(id));
                w = std::move(c);
                break;
            }
            case Kind::Check: {
                auto c = std::make_unique<CButton>();
                c->Create(caption, WS_CHILD | BS_AUTOCHECKBOX, r, win.get(), static_cast<UINT>(id));
                w = std::move(c);
                break;
            }
            case Kind::Slider: {
                auto c = std::make_unique<CSlider>();
                c->Create(r, win.get(), static_cast<UINT>(id));
                c->ShowWindow(SW_HIDE);
                w = std::move(c);
                break;
            }
        }
        // Registering the control under its names is what lets the page rules find it. The window
        // is given a plain pointer, while the fixture keeps ownership through fakes.
        for (const char* n : names) win->Name(w.get(), n);
        fakes.push_back(std::move(w));
        return fakes.back().get();
    }
    // A label and its field under the label's caption (and the field under its settings key).
    std::pair<CWnd*, CWnd*> FakeRow(const char* caption, Kind kind, int id, CRect label, CRect field,
                                    const char* key = nullptr) {
        // The caption comes first in both name lists, so a real label and a real field are looked
        // up by caption. The settings key is only a further name for a field that is built here.
        // The pair is returned as label, then field.
        CWnd* l = Fake(Kind::Label, 65535, label, {caption}, caption);
        CWnd* f = key ? Fake(kind, id, field, {caption, key}) : Fake(kind, id, field, {caption});
        return {l, f};
    }
    // A null pointer counts as not visible, so a missing control fails an expectation to be shown
    // rather than crashing the test.
    static bool Visible(CWnd* w) { return w && w->IsWindowVisible(); }
    // Some control under the name is visible.
    bool NameVisible(const std::string& name) const {
        // A name that no control carries gives false, the same answer as a name whose controls are
        // all hidden. Where one caption is shared by several rows, a single visible control is
        // enough for true, so tests about shared captions compare control pointers instead.
        for (CWnd* w : win->Row(name))
            if (w->IsWindowVisible()) return true;
        return false;
    }
    Owner owner;
    std::unique_ptr<CTransOps> win;
    std::vector<std::unique_ptr<CWnd>> fakes;
    std::set<std::string> made;  // the names the window's own controls carry
};

// ---- RTTY, audio-matrix and drag-scale controls ----

const char* const kRttyCaptions[] = {"RTTY Offset",
                                     "AF Matrix",
                                     "PTT Matrix",
                                     "RTTY Label 2",
                                     "RTTY Mode 2",
                                     "RTTY Offset 2",
                                     "Output RTTY Mode is RTTY Label",
                                     "Use FSK for LSB",
                                     "FSK Mark High",
                                     "PBT Drag Scale (pgm restart required)",
                                     "RIT Drag Scale (pgm restart required)"};
// Paired with kRttyCaptions by position: entry 9, PBT_SCALE, is the key of the PBT Drag Scale
// caption. The catalogue test walks both arrays with one index bounded by the caption count, so a
// new caption needs its key at the same position.
const char* const kRttyKeys[] = {"RTTY OFFSET",
                                 "AFMATRIX",
                                 "PTTMATRIX",
                                 "RTTY LABEL2",
                                 "RTTY MODE2",
                                 "RTTY OFFSET2",
                                 "TVN OUT RTTY MODE IS BUTTON TEXT",
                                 "RTTY FSK",
                                 "FSK MARK",
                                 "PBT_SCALE",
                                 "RIT_SCALE"};

// Gives the word that the golden catalogue uses for a control. The tests run from first to last
// match, and CSpecialEdit is asked before CEdit so that a control which is both is written as
// enter-edit. What matches none of them, such as a slider, becomes "other".
std::string KindOf(CWnd* w) {
    if (dynamic_cast<CStatic*>(w)) return "label";
    if (dynamic_cast<CComboBox*>(w)) return "list";
    if (dynamic_cast<CSpecialEdit*>(w)) return "enter-edit";
    if (dynamic_cast<CEdit*>(w)) return "edit";
    if (dynamic_cast<CButton*>(w)) return "check";
    return "other";
}

// The name serves both as the test name suffix and as part of the golden file name, so it may hold
// only letters, digits and underscores. GoogleTest accepts no other characters in a parameter
// name.
struct RttyFamily {
    const char* name;
    int omni7, omni7fp;
};

// PageContents supplies the test fixture and the second base only adds GetParam, so the
// parameterised tests share the same helpers as the plain ones.
class RttyControls : public PageContents, public ::testing::WithParamInterface<RttyFamily> {};

TEST_P(RttyControls, CatalogueMatchesItsGolden) {
    // Both Omni settings are written before Make, since the catalogue records what the window
    // creates for that family, not what a page later shows.
    g_omni7 = GetParam().omni7;
    g_omni7fp = GetParam().omni7fp;
    Make();
    std::ostringstream out;
    for (std::size_t i = 0; i < std::size(kRttyCaptions); ++i) {
        const auto row = win->Row(kRttyCaptions[i]);
        // A caption without controls still gets its heading, marked as not made. The golden thus
        // records that a family lacks the control, and a control that appears or disappears shows
        // up as a difference.
        out << kRttyCaptions[i] << (row.empty() ? " (not made)" : "") << "\n";
        for (CWnd* w : row) {
            CRect r;
            w->GetWindowRect(&r);
            win->ScreenToClient(&r);
            // Positions are turned from screen to client coordinates first, so the catalogue does
            // not depend on where the owner window lies. The line is completed in steps: right
            // edge, then bottom except for lists, then the items of a list or the check state of a
            // button.
            out << "  " << KindOf(w) << " id " << w->GetDlgCtrlID() << " (" << r.left << "," << r.top << ")-("
                << r.right;
            // A drop-down list's height here is its closed field's, not the design's opened list.
            if (dynamic_cast<CComboBox*>(w) == nullptr) out << "," << r.bottom;
            out << ")";
            if (auto* list = dynamic_cast<CComboBox*>(w)) {
                out << " items";
                for (int k = 0; k < list->GetCount(); ++k) {
                    std::string t;
                    list->GetLBText(k, t);
                    out << " \"" << t << "\"";
                }
            }
            if (auto* b = dynamic_cast<CButton*>(w)) out << " check " << b->GetCheck();
            out << "\n";
        }
        CWnd* field = win->Field(kRttyCaptions[i]);
        // Caption and settings key must lead to the same control. Code that finds a field by its
        // key would otherwise act on a different control from the one the user sees beside the
        // caption.
        EXPECT_EQ(win->Field(kRttyKeys[i]), field)
            << "the field also carries its settings key " << kRttyKeys[i];
    }
    const std::string rtty = std::string("settingswin/golden/rtty_controls_") + GetParam().name + ".txt";
    // The produced text is passed to Golden as well as compared with its result, because in update
    // mode that same text becomes the new golden file.
    EXPECT_EQ(out.str(), testsupport::Golden(rtty, out.str()))
        << rtty << " (RIGDESK_UPDATE_GOLDEN=1 rewrites it)";
}

INSTANTIATE_TEST_SUITE_P(Families, RttyControls,
                         ::testing::Values(RttyFamily{"default", 0, 0}, RttyFamily{"omni7", 1, 0},
                                           RttyFamily{"omni7_front_panel", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The entry is the power of two of the scale: 1 gives entry 0, 8 gives 3, 16 gives 4 and 32 gives
// 5. A value without an entry of its own must leave the list with no selection, shown as -1. That
// covers 3, which lies between entries, 0, and 64, which lies past the end.
TEST_F(PageContents, DragScaleListsSelectTheStoredScaleOnly) {
    Make();
    const struct {
        int scale;
        int entry;
    } cases[] = {{1, 0}, {8, 3}, {32, 5}, {3, -1}, {0, -1}, {64, -1}};
    for (const auto& c : cases) {
        // Scale 8 is selected first so that the list holds entry 3 before the real call. A result
        // of -1 then proves that an unknown scale clears the selection, and not merely that
        // nothing had been selected yet.
        win->SelectDragScale("PBT_SCALE", 8);
        win->SelectDragScale("PBT_SCALE", c.scale);
        EXPECT_EQ(win->SelOf("PBT Drag Scale (pgm restart required)"), c.entry) << c.scale;
    }
    win->SelectDragScale("RIT_SCALE", 16);
    EXPECT_EQ(win->SelOf("RIT Drag Scale (pgm restart required)"), 4);
}

TEST_F(PageContents, RttyPageByFamily) {
    // Names left out of both lists are not checked for that family. All four globals are written
    // for each case, zeros included, so the K3 value of 100 cannot linger when the Omni VII case
    // runs.
    struct Case {
        const char* family;
        int k2, omni7, k4, rx340;
        std::vector<const char*> shown, hidden;
    };
    const std::vector<Case> cases = {
        {"Ten-Tec",
         0,
         0,
         0,
         0,
         {"RTTY Offset", "RTTY Offset 2", "RTTY Label 2", "RTTY Mode 2", "Output RTTY Mode is RTTY Label"},
         {"Use FSK for LSB", "AF Matrix", "PTT Matrix"}},
        {"K3",
         100,
         0,
         0,
         0,
         {"RTTY Label 2", "RTTY Mode 2"},
         {"RTTY Offset", "RTTY Offset 2", "Use FSK for LSB"}},
        {"K4", 100, 0, 1, 0, {"Use FSK for LSB", "RTTY Label 2"}, {"RTTY Offset"}},
        {"Omni VII", 0, 1, 0, 0, {"FSK Mark High", "RTTY Offset"}, {"Use FSK for LSB"}},
        {"RX-400 second receiver", 0, 0, 0, 2, {}, {"RTTY Label 2", "RTTY Mode 2", "RTTY Offset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        g_k2 = c.k2;
        g_omni7 = c.omni7;
        g_k4 = c.k4;
        g_rx340 = c.rx340;
        Make();
        win->ShowSettingsPage(11);
        for (const char* n : c.shown) EXPECT_TRUE(NameVisible(n)) << n;
        for (const char* n : c.hidden) EXPECT_FALSE(NameVisible(n)) << n;
        // Moving from page 11 to page 3 checks the other half of a page change: the new page's
        // drag scales appear, which holds for all five families, and the RTTY rows of the page
        // just left are hidden again.
        win->ShowSettingsPage(3);
        EXPECT_TRUE(NameVisible("PBT Drag Scale (pgm restart required)"));
        EXPECT_TRUE(NameVisible("RIT Drag Scale (pgm restart required)"));
        EXPECT_FALSE(NameVisible("RTTY Label 2")) << "another page hides it";
    }
}

// On this radio page 16 holds diagnostics, whereas on other families it holds the SSB controls.
// The Mic Gain row is added to prove that the usual SSB content stays hidden here, and RTTY Offset
// must not appear because it occupies the same place as the matrix.
TEST_F(PageContents, XK2000DiagnosticsShowTheMatrixAndNothingElse) {
    g_xk2000 = 1;
    Make();
    CWnd* mic = FakeRow("Mic\rGain", Kind::Slider, 2375, {320, 10, 380, 40}, {335, 45, 365, 180}).second;
    win->ShowSettingsPage(16);
    for (const char* n :
         {"XK2000 Diagnostics", "CM Status", "Bit Start", "Bit Inquiry", "AF Matrix", "PTT Matrix"})
        EXPECT_TRUE(NameVisible(n)) << n;
    EXPECT_FALSE(Visible(mic));
    EXPECT_FALSE(NameVisible("RTTY Offset")) << "shares the matrix's place";
}

// ---- Page rules with stand-ins for other links' controls ----

TEST_F(PageContents, UserButtonRowsByFamily) {
    // The rows column counts from the top, so 6 means that user buttons 1 to 6 are shown. The K2
    // entry uses selector index 25 because its index 24 holds the filter lists, as the K2 test
    // further down checks.
    const struct {
        const char* family;
        int k2, k4, yaesu, rx340only;
        int index;  // selector index of the user-button page
        const char* heading;
        int rows;
        bool passthru;
    } cases[] = {
        {"K3", 100, 0, 0, 0, 24, "User Button Text    Use H or T followed by 2 digits", 8, true},
        {"K3 dual", 110, 0, 0, 0, 24, "User Button Text    Use H or T followed by 2 digits", 8, true},
        {"K4", 100, 1, 0, 0, 24, "User Button Text    Value (must end in a semiicolon)", 6, false},
        {"FT-9000", 80, 0, 60, 0, 24, "User Button Text    Value (must end in a semiicolon)", 4, false},
        {"K2", 1, 0, 0, 0, 25, "User Button Text    Value (0 to 69, use space to delimit)", 6, false},
        {"RX-331 only", 0, 0, 0, 1, 21, "User Button Text    Value", 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        g_k2 = c.k2;
        g_k4 = c.k4;
        g_yaesu = c.yaesu;
        g_rx340only = c.rx340only;
        // The offset is the difference between selector index and internal page. It is a global,
        // so it is cleared for each case to keep a value from the previous one from shifting the
        // index.
        g_txops_page_offset = 0;
        Make();
        CWnd* heading = Fake(Kind::Label, 65535, {110, 10, 380, 25}, {c.heading}, c.heading);
        std::vector<CWnd*> text, value;
        // The rows carry the heading's name as well as their settings keys.
        for (int r = 1; r <= 10; ++r) {
            // y is the bottom edge of a row 18 units high, with rows 20 apart. Row 1 runs from 30
            // to 48 and row 10 from 210 to 228. All ten rows are supplied for each family, so the
            // rows beyond its limit can be seen to stay hidden.
            const int y = 48 + 20 * (r - 1);
            const std::string textKey = strprintf("user %d", r), valueKey = strprintf("userval %d", r);
            text.push_back(Fake(Kind::Edit, 2405, {110, y - 18, 155, y}, {textKey.c_str(), c.heading}));
            value.push_back(Fake(Kind::Edit, 2405, {200, y - 18, 380, y}, {valueKey.c_str(), c.heading}));
        }
        CWnd* port = Fake(Kind::List, 6131, {1, 200, 90, 268}, {"K3 PASSTHRU COMPORT"});
        CWnd* passBox =
            Fake(Kind::Check, 2463, {110, 250, 350, 265}, {"K3 Utility Terminal Passthru virtual Comport"},
                 "K3 Utility Terminal Passthru virtual Comport");
        CWnd* menu =
            FakeRow("FT-9000 Menu", Kind::Edit, 1559, {110, 240, 250, 255}, {220, 240, 390, 255}).second;
        win->ShowSettingsPage(c.index);
        EXPECT_TRUE(Visible(heading));
        for (int r = 0; r < 10; ++r) {
            // The loop index starts at zero while the keys start at 1. With 8 rows, indexes 0 to 7
            // (user 1 to user 8) must be visible and indexes 8 and 9 hidden; the failure message
            // adds 1 to print the key's number.
            EXPECT_EQ(Visible(text[static_cast<std::size_t>(r)]), r < c.rows) << r + 1;
            EXPECT_EQ(Visible(value[static_cast<std::size_t>(r)]), r < c.rows) << r + 1;
        }
        // The passthrough port and its check box go together and appear for both K3 cases, but not
        // for the K4, although that case shares the value 100 in g_k2 with the K3. The menu field
        // below belongs to the FT-9000 case only.
        EXPECT_EQ(Visible(port), c.passthru);
        EXPECT_EQ(Visible(passBox), c.passthru);
        EXPECT_EQ(Visible(menu), c.yaesu == 60);
    }
}

// With the receiver alone, selector indexes run four behind the internal pages: index 20 opens
// page 24 and index 22 opens page 26. The transmit delay and the QSK box must stay hidden here,
// while the RX-331 row of the later page rules, which has a transmitter, shows its own versions of
// them.
TEST_F(PageContents, Rx400AloneShowsItsAgcPageAndLockouts) {
    g_rx340only = 1;
    g_rx340 = 2;
    rx331dir = 1;
    Make();
    CWnd* attack = FakeRow("Attack", Kind::Slider, 445, {160, 10, 220, 40}, {175, 45, 205, 180}).second;
    CWnd* decay = FakeRow("Decay", Kind::Slider, 446, {305, 10, 355, 40}, {315, 45, 345, 180}).second;
    CWnd* hang = FakeRow("Hang", Kind::Slider, 447, {230, 10, 290, 40}, {245, 45, 275, 180}).second;
    CWnd* delay =
        FakeRow("Transmit\rDelay", Kind::Slider, 448, {110, 10, 160, 40}, {120, 45, 150, 180}).second;
    CWnd* reset = Fake(Kind::Check, 1508, {280, 218, 322, 238}, {"Reset"}, "Reset");
    CWnd* bite[3];
    for (int i = 0; i < 3; ++i) {
        const std::string caption = strprintf("Bite Lev %d", i + 1);
        // For i = 2 this makes "Bite Lev 3" with id 1530, spanning 280 to 342 horizontally. The
        // three buttons have different captions, so each is looked up as a separate control.
        bite[i] = Fake(Kind::Check, 1528 + i, {120 + 80 * i, 260, 182 + 80 * i, 280}, {caption.c_str()},
                       caption.c_str());
    }
    CWnd* qsk = Fake(Kind::Check, 1509, {110, 235, 240, 250}, {"QSK Fast RX-400"}, "QSK Fast RX-400");
    std::vector<CWnd*> lockouts;
    for (const char* n :
         {"Scan Lockout Range Start (MHz)", "Scan Lockout Range End (MHz)", "Location number (1-24)"})
        lockouts.push_back(FakeRow(n, Kind::Edit, 2458, {110, 10, 280, 25}, {285, 10, 350, 25}).second);
    for (const char* n : {"Add Lockout Frequency Range", "Delete Lockout Frequency Range",
                          "Display Lockout Frequency Ranges"})
        lockouts.push_back(Fake(Kind::Check, 580, {130, 70, 350, 85}, {n}, n));

    // Both pages are opened in turn so that each group is seen visible on its own page and hidden
    // on the other. The check of ShownPage guards against a shifted index making the hidden checks
    // pass on the wrong page.
    win->ShowSettingsPage(20);  // "Prog AGC"
    EXPECT_EQ(win->ShownPage(), 24);
    for (CWnd* w : {attack, decay, hang, reset, bite[0], bite[1], bite[2]}) EXPECT_TRUE(Visible(w));
    EXPECT_FALSE(Visible(delay));
    EXPECT_FALSE(Visible(qsk));
    for (CWnd* w : lockouts) EXPECT_FALSE(Visible(w));
    win->ShowSettingsPage(22);  // "RX400 Scan lockouts"
    EXPECT_EQ(win->ShownPage(), 26);
    for (CWnd* w : lockouts) EXPECT_TRUE(Visible(w));
    EXPECT_FALSE(Visible(attack));
}

TEST_F(PageContents, EthernetOmniAudioPageByDspVersion) {
    g_omni7 = 2;
    // The compressed boxes and the latency field exclude each other in all six cases. Versions
    // 1024, 1026 and 1035 show the boxes and 1036 switches to latency, so 1035 and 1036 pin the
    // boundary. Below that range g_oldsound decides: 1023 with it set shows the boxes, 0 without
    // it shows latency. Of the versions tried, only 1026 has the TRIP gain.
    const struct {
        int dsp, oldsound;
        bool compressed, latency, tripGain;
    } cases[] = {{1026, 0, true, false, true},  {1024, 0, true, false, false}, {1035, 0, true, false, false},
                 {1036, 0, false, true, false}, {1023, 1, true, false, false}, {0, 0, false, true, false}};
    for (const auto& c : cases) {
        g_dspversion = c.dsp;
        g_oldsound = c.oldsound;
        Make();
        CWnd* rip =
            Fake(Kind::Check, 2456, {220, 210, 370, 225}, {"Use Compressed RIP"}, "Use Compressed RIP");
        CWnd* trip =
            Fake(Kind::Check, 2456, {220, 230, 370, 245}, {"Use Compressed TRIP"}, "Use Compressed TRIP");
        CWnd* latency =
            FakeRow("Latency 200 - 10000", Kind::Edit, 559, {250, 210, 375, 230}, {275, 230, 315, 250})
                .second;
        CWnd* gain = FakeRow("TRIP Gain", Kind::Edit, 559, {10, 250, 60, 270}, {60, 250, 80, 270}).second;
        CWnd* sound = Fake(Kind::Check, 2456, {110, 150, 220, 165}, {"Sound Always On"}, "Sound Always On");
        win->ShowSettingsPage(16);
        EXPECT_EQ(Visible(rip), c.compressed) << c.dsp;
        EXPECT_EQ(Visible(trip), c.compressed) << c.dsp;
        EXPECT_EQ(Visible(latency), c.latency) << c.dsp;
        EXPECT_EQ(Visible(gain), c.tripGain) << c.dsp;
        // Sound Always On does not depend on the DSP version. It does depend on the connection:
        // the later page rules expect it to be hidden for the serial Omni VII, where g_omni7 is 1
        // instead of 2.
        EXPECT_TRUE(Visible(sound));
    }
}

TEST_F(PageContents, Flex6000TransverterListsAndSsbPage) {
    g_k2 = 75;
    g_slicemode = 2;
    // The window is rebuilt for both values of g_f6krxeqbymode. Only the Save RXEQ box at the end
    // depends on it; the transverter checks must give the same result both times.
    for (int rxeq : {0, 1}) {
        g_f6krxeqbymode = rxeq;
        Make();
        // The 2 m lists and user transverter 1's share their captions; each shows with its own label.
        auto [txLabel2m, tx2m] = FakeRow("TxOut", Kind::List, 2433, {320, 70, 370, 85}, {320, 90, 380, 190},
                                         "TWO METER F6000 TXOUT");
        auto [rxLabel2m, rx2m] = FakeRow("RxAnt", Kind::List, 2433, {320, 115, 370, 130},
                                         {320, 130, 380, 240}, "TWO METER F6000 RXANT");
        // Caption, id and kind are the same as for the 2 m list, so only the settings key and the
        // place tell the two apart. The labels lie 40 units apart, at 30 and 70, which is enough
        // for Fake to pick the right one where the window makes both.
        auto [txLabel1, tx1] =
            FakeRow("TxOut", Kind::List, 2433, {320, 30, 370, 45}, {320, 50, 370, 190}, "TV1 F6000 TXOUT");
        auto [rxLabel1, rx1] =
            FakeRow("RxAnt", Kind::List, 2433, {320, 75, 370, 90}, {320, 95, 370, 260}, "TV1 F6000 RXANT");
        CWnd* twoIf = FakeRow("2m IF", Kind::Edit, 2405, {110, 110, 250, 125}, {260, 110, 310, 125}).second;
        CWnd* lowCut = FakeRow("SSB Low Cut", Kind::Edit, 559, {110, 35, 200, 50}, {125, 55, 165, 75}).second;
        CWnd* save = Fake(Kind::Check, 5205, {10, 180, 95, 195}, {"Save RXEQ"}, "Save RXEQ");

        win->ShowSettingsPage(7);
        for (CWnd* w : {txLabel2m, tx2m, rxLabel2m, rx2m, twoIf}) EXPECT_TRUE(Visible(w));
        // Pointers are checked here because NameVisible("TxOut") would be true on both pages. It
        // could not tell whether the 2 m row or the row of user transverter 1 was the one showing.
        for (CWnd* w : {txLabel1, tx1, rxLabel1, rx1}) EXPECT_FALSE(Visible(w)) << "user transverter 1's row";
        win->ShowSettingsPage(8);
        for (CWnd* w : {txLabel1, tx1, rxLabel1, rx1}) EXPECT_TRUE(Visible(w));
        for (CWnd* w : {txLabel2m, tx2m, rxLabel2m, rx2m}) EXPECT_FALSE(Visible(w));
        win->ShowSettingsPage(16);
        EXPECT_TRUE(Visible(lowCut));
        // The box follows the receive equaliser option alone: hidden in the first pass, where the
        // option is 0, and shown in the second.
        EXPECT_EQ(Visible(save), rxeq == 1);
    }
}

TEST_F(PageContents, AntennaButtonsOfTheTransmitterPage) {
    // The shown value counts buttons from the front of the caption list. A plain antenna switch
    // shows six and g_adr2200 raises that to eight. g_vexa brings eight buttons with captions of
    // its own, and with no switch at all none may appear.
    const struct {
        int antswitch, adr2200, vexa;
        std::vector<const char*> captions;
        int shown;
    } cases[] = {
        {1, 0, 0, {"Ant 1", "Ant 2", "Ant 3", "Ant 4", "Ant 5", "Ant 6", "Ant 7", "Ant 8"}, 6},
        {1, 1, 0, {"Ant 1", "Ant 2", "Ant 3", "Ant 4", "Ant 5", "Ant 6", "Ant 7", "Ant 8"}, 8},
        {0, 0, 1, {"1.8", "3.5", "3.8", "7", "10.1", "LP", "X", "6M"}, 8},
        {0, 0, 0, {"Ant 1", "Ant 2", "Ant 3", "Ant 4", "Ant 5", "Ant 6", "Ant 7", "Ant 8"}, 0},
    };
    for (const auto& c : cases) {
        g_antswitch = c.antswitch;
        g_adr2200 = c.adr2200;
        g_vexa = c.vexa;
        Make();
        std::vector<CWnd*> buttons;
        for (std::size_t i = 0; i < c.captions.size(); ++i) {
            // The buttons form two columns of four. Button index 5 lands at x 175, y 180 with id
            // 585. The id stops rising there, so indexes 6 and 7 share 585 and are told apart by
            // caption.
            const int x = i < 4 ? 130 : 175, y = 160 + 20 * static_cast<int>(i % 4);
            buttons.push_back(Fake(Kind::Check, 580 + static_cast<int>(std::min<std::size_t>(i, 5)),
                                   {x, y, x + 44, y + 15}, {c.captions[i]}, c.captions[i]));
        }
        CWnd* automatic = Fake(Kind::Check, 588, {130, 240, 174, 255}, {"Auto"}, "Auto");
        win->ShowSettingsPage(14);
        // Opening the transmitter page also sets a global flag and leaving it clears the flag.
        // Both are checked for each switch type, including the case without antenna buttons.
        EXPECT_EQ(g_tx_page_open, 1);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(Visible(buttons[i]), static_cast<int>(i) < c.shown)
                << c.captions[i] << " " << c.adr2200;
        EXPECT_EQ(Visible(automatic), c.shown > 0);
        win->ShowSettingsPage(13);
        EXPECT_EQ(g_tx_page_open, 0);
    }
}

// The two hints occupy the same place, so showing both would overlay them; g_midictl at 3 must
// select the Hercules one. One key row from each of pages 18, 19 and 20 stands for its page, and
// all three must stay hidden while a controller is in use.
TEST_F(PageContents, MidiControllerEmptiesTheKeyPages) {
    g_cmdmicro = 1;
    g_midictl = 3;
    Make();
    CWnd* hint =
        Fake(Kind::Label, 65535, {110, 10, 400, 25}, {"Setup for Hercules DJ Control is in the hercules.ini"},
             "Setup for Hercules DJ Control is in the hercules.ini");
    CWnd* other =
        Fake(Kind::Label, 65535, {110, 10, 400, 25}, {"Setup for Behringer CMD Micro is in the cmdmicro.ini"},
             "Setup for Behringer CMD Micro is in the cmdmicro.ini");
    CWnd* key4 = FakeRow("Numeric Key 4", Kind::List, 1403, {110, 25, 200, 40}, {200, 20, 360, 420}).second;
    CWnd* period = FakeRow("Period Key", Kind::List, 1403, {110, 25, 200, 40}, {200, 20, 360, 420}).second;
    CWnd* fk1 = FakeRow("Function Key 1", Kind::List, 1403, {110, 25, 200, 40}, {200, 20, 360, 420}).second;
    win->ShowSettingsPage(18);
    EXPECT_TRUE(Visible(hint));
    EXPECT_FALSE(Visible(other));
    EXPECT_FALSE(Visible(fk1));
    win->ShowSettingsPage(19);
    EXPECT_FALSE(Visible(key4));
    win->ShowSettingsPage(20);
    EXPECT_FALSE(Visible(period));
}

TEST_F(PageContents, KeyRowsSharingACaptionShowOnTheirOwnPage) {
    // A configured radio without a tuning knob: the keypad rows carry function-key captions, and
    // "Function Key 2" names both the second function key (page 18) and numeric key 2 (page 20).
    g_k2 = 100;
    g_knobradiostate = 0;
    Make();
    // Both rows have the same caption and list id, and no settings key is given. Their place is
    // therefore the only difference: this label starts at 60 and the one of numeric key 2 at 130.
    auto [fk2Label, fk2] =
        FakeRow("Function Key 2", Kind::List, 1403, {110, 60, 200, 75}, {200, 55, 360, 455});
    auto [nk2Label, nk2] =
        FakeRow("Function Key 2", Kind::List, 1403, {110, 130, 200, 145}, {200, 125, 360, 525});
    auto [fk1Label, fk1] =
        FakeRow("Function Key 11", Kind::List, 1403, {110, 25, 200, 40}, {200, 20, 360, 420});
    win->ShowSettingsPage(18);
    for (CWnd* w : {fk2Label, fk2, fk1Label, fk1}) EXPECT_TRUE(Visible(w));
    for (CWnd* w : {nk2Label, nk2}) EXPECT_FALSE(Visible(w));
    // Going on to page 20 reverses the picture. A rule that showed rows by caption alone would
    // show both "Function Key 2" rows on either page and fail one of the two halves.
    win->ShowSettingsPage(20);
    for (CWnd* w : {nk2Label, nk2}) EXPECT_TRUE(Visible(w));
    for (CWnd* w : {fk2Label, fk2, fk1Label, fk1}) EXPECT_FALSE(Visible(w));
}

TEST_F(PageContents, CwPageByKeyerAndFamily) {
    struct Case {
        const char* family;
        // Each case gives only the globals that differ from zero. The loop clears the whole group
        // first and then runs this function, so an entry such as the K1EL one needs a single
        // assignment.
        std::function<void()> set;
        std::vector<const char*> shown, hidden;
    };
    const std::vector<Case> cases = {
        {"Jupiter",
         [] { g_k2 = 0; },
         {"Key\r\nSpd", "Dah\r\nWgt", "CW\r\nQsk", "Enable Keyer A", "Reverse Paddle", "S.T.\r\nVol",
          "CW Pitch", "Spot\r\nVol", "K1EL Keyer"},
         {"Enable Keyer B", "Ptt\r\nLead", "Use CW LSB for CW", "IAMBIC A", "K1EL KEYOUT", "K1EL COMPORT"}},
        {"K1EL keyer",
         [] { g_k1elkeyer = 1; },
         {"Key\r\nSpd", "Ptt\r\nLead", "Reverse Paddle", "K1EL Keyer", "IAMBIC A", "K1EL KEYOUT",
          "K1EL COMPORT"},
         {"Dah\r\nWgt", "Enable Keyer A"}},
        {"Yaesu",
         [] { g_k2 = 80, g_yaesu = 20; },
         {"Enable Keyer", "CW\r\nQsk", "CW Pitch", "Use CW LSB for CW"},
         {"S.T.\r\nVol"}},
        {"Flex 6000",
         [] { g_k2 = 75, g_slicemode = 2; },
         {"CW\r\nQsk", "S.T.\r\nVol", "CW Pitch"},
         {"Use CW LSB for CW"}},
        {"Argonaut V",
         [] { g_tentec = 3, g_keyerb = 1; },
         {"Key\r\nSpd", "Enable Keyer A", "Enable Keyer B", "Dit\r\nWgt", "Btw\r\nChr", "CW Pitch",
          "K1EL Keyer"},
         {"Dah\r\nWgt", "S.T.\r\nVol"}},
        {"XK2000", [] { g_xk2000 = 1; }, {"CW Pitch", "K1EL Keyer"}, {"Key\r\nSpd", "Enable Keyer A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        g_k2 = g_yaesu = g_slicemode = g_tentec = g_keyerb = g_xk2000 = g_k1elkeyer = 0;
        c.set();
        Make();
        // The same full set of controls is supplied to each family, whether or not it should show
        // them. A name in a hidden list is therefore hidden by the page rule and not merely
        // absent.
        for (const char* n : {"Enable Keyer A", "Enable Keyer", "Enable Keyer B", "Reverse Paddle",
                              "K1EL Keyer", "Use CW LSB for CW"})
            Fake(Kind::Check, 552, {270, 205, 370, 220}, {n}, n);
        FakeRow("CW Pitch", Kind::Edit, 2369, {120, 205, 200, 220}, {110, 220, 165, 240});
        // The K1EL group's keyer-mode, key-output and port lists.
        Fake(Kind::List, 2435, {110, 245, 200, 300}, {"IAMBIC A"});
        Fake(Kind::List, 2435, {210, 245, 300, 300}, {"K1EL KEYOUT"});
        Fake(Kind::List, 6106, {310, 245, 400, 300}, {"K1EL COMPORT"});
        // The sliders stand 30 units apart and are 23 wide. "Dit Wgt" and "Ptt Lead" share the
        // place at 264: the Argonaut V case expects the first and the K1EL case the second.
        const struct {
            const char* caption;
            int id, x;
        } sliders[] = {{"S.T.\r\nVol", 2368, 114}, {"Spot\r\nVol", 2392, 144}, {"CW\r\nQsk", 2394, 174},
                       {"Key\r\nSpd", 2388, 204},  {"Dah\r\nWgt", 2393, 234},  {"Dit\r\nWgt", 2480, 264},
                       {"Btw\r\nChr", 2480, 294},  {"Ptt\r\nLead", 6124, 264}};
        for (const auto& s : sliders)
            FakeRow(s.caption, Kind::Slider, s.id, {s.x, 10, s.x + 23, 40}, {s.x, 45, s.x + 23, 180});
        win->ShowSettingsPage(15);
        // The captions contain line breaks, so they are passed through Escaped to keep a failure
        // message on one line.
        for (const char* n : c.shown) EXPECT_TRUE(NameVisible(n)) << Escaped(n);
        for (const char* n : c.hidden) EXPECT_FALSE(NameVisible(n)) << Escaped(n);
    }
}

TEST_F(PageContents, VrBackgroundColourOnlyForRadios40To90) {
    // The values 40 and 90 are the inclusive ends of the range, and 30 and 100 are the nearest
    // values tried outside it. Local Time is expected in each case, which proves that page 5
    // really opened when the colour control is hidden.
    const struct {
        int k2;
        bool shown;
    } cases[] = {{0, false}, {30, false}, {40, true}, {75, true}, {90, true}, {100, false}};
    for (const auto& c : cases) {
        g_k2 = c.k2;
        Make();
        win->ShowSettingsPage(5);
        EXPECT_TRUE(NameVisible("Local Time")) << c.k2;
        EXPECT_EQ(NameVisible("VR Bkgnd"), c.shown) << c.k2;
    }
}

// The LP-Rotor and SteppIR enables share the left column, each with a "Commport" caption above its port list;
// each page shows its own caption only.
TEST_F(PageContents, EachPortEnableShowsItsOwnCommportCaption) {
    Make();
    CWnd* lpRotor = win->Field("LP-Rotor", 2463);
    CWnd* steppir = win->Field("Sep. Steppir", 2463);
    ASSERT_TRUE(lpRotor && steppir);
    // Finds the caption belonging to a check box by geometry, since both captions have the same
    // text. A static counts as belonging when its top edge equals the bottom edge of the box
    // exactly, so moving either control by one pixel in the design breaks the match and the
    // assertion below reports it.
    auto captionUnder = [this](CWnd* box) -> CWnd* {
        CRect b;
        box->GetWindowRect(&b);
        for (CWnd* w : win->Row("Commport")) {
            CRect r;
            w->GetWindowRect(&r);
            if (dynamic_cast<CStatic*>(w) && r.top == b.bottom) return w;
        }
        return nullptr;
    };
    CWnd* lpCaption = captionUnder(lpRotor);
    CWnd* steppirCaption = captionUnder(steppir);
    // The two captions must also be different controls. If both boxes led to the same one, the
    // visibility checks that follow would contradict each other without showing why.
    ASSERT_TRUE(lpCaption && steppirCaption && lpCaption != steppirCaption);
    win->ShowSettingsPage(6);
    EXPECT_TRUE(Visible(lpRotor));
    EXPECT_TRUE(Visible(lpCaption));
    EXPECT_FALSE(Visible(steppirCaption));
    win->ShowSettingsPage(10);
    EXPECT_TRUE(Visible(steppir));
    EXPECT_TRUE(Visible(steppirCaption));
    EXPECT_FALSE(Visible(lpCaption));
}

TEST_F(PageContents, KnobOptionsOfTheKeyPagesFollowTheControlSurface) {
    const struct {
        const char* surface;
        int flexknob, tmate2;
        bool toggles, peak;
        // The row captions themselves change with the control surface, so the same third row is
        // looked up under a different name in each case. Finding it visible proves that the window
        // was built for the surface set before Make.
        const char* thirdKey;  // the caption of the third key's row
    } cases[] = {{"keypad", 0, 0, true, false, "Function Key 3"},
                 {"FlexControl", 1, 0, false, false, "Aux3 Single"},
                 {"TMate2", 0, 1, false, true, "Left Multi Knob"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surface);
        g_flexknob = c.flexknob;
        g_tmate2enabled = c.tmate2;
        Make();
        win->ShowSettingsPage(18);
        EXPECT_TRUE(NameVisible("Using FlexControl Knob"));
        EXPECT_TRUE(NameVisible(c.thirdKey));
        EXPECT_EQ(NameVisible("Pod Knob keys are Toggles"), c.toggles);
        win->ShowSettingsPage(20);
        EXPECT_EQ(NameVisible("TMate2 S meter shows Peak"), c.peak);
    }
}

TEST_F(PageContents, K2ShowsItsFilterListsThenItsUserButtonsAndDspOption) {
    g_k2 = 1;
    Make();
    const char* filters[] = {"K2 FL1 CW BW in Hertz", "K2 FL4 CW BW in Hertz", "K2 FL1 SSB BW in Hertz",
                             "K2 FL4 RTTY BW in Hertz"};
    win->ShowSettingsPage(24);
    EXPECT_EQ(win->ShownPage(), 24);
    for (const char* n : filters) {
        // Exactly two controls per name are required, the label and its list. Without this check a
        // missing list would go unnoticed, because the loop below only looks at the controls that
        // exist.
        ASSERT_EQ(win->Row(n).size(), 2u) << n << ": label and list";
        for (CWnd* w : win->Row(n)) EXPECT_TRUE(Visible(w)) << n;
    }
    EXPECT_FALSE(NameVisible("DSP Installed (Program restart required)"));
    // Index 25 is opened after 24 so that the filter lists, just seen visible, are shown to
    // disappear when the user-button page takes over.
    win->ShowSettingsPage(25);
    EXPECT_TRUE(NameVisible("DSP Installed (Program restart required)"));
    for (const char* n : filters) EXPECT_FALSE(NameVisible(n)) << n;
}

TEST_F(PageContents, Rx340StartOptionsShowOnTheLastPageOnly) {
    const struct {
        int rx340;
        bool shown;
    } cases[] = {{1, true}, {2, false}, {0, false}};
    for (const auto& c : cases) {
        g_rx340 = c.rx340;
        Make();
        // The selector index is the internal page minus the offset: an offset of 0 gives index 26
        // and an offset of 4 would give 22. The assertion after the page change confirms the sum
        // before visibility is judged.
        const int last = 26 - g_txops_page_offset;  // the selector index of internal page 26
        win->ShowSettingsPage(last);
        ASSERT_EQ(win->ShownPage(), 26);
        EXPECT_EQ(NameVisible("Get RX340 Frequency at Startup"), c.shown) << c.rx340;
        EXPECT_EQ(NameVisible("Get RX340 Local Values"), c.shown) << c.rx340;
        win->ShowSettingsPage(last - 1);
        EXPECT_FALSE(NameVisible("Get RX340 Frequency at Startup")) << c.rx340;
    }
}

// ---- Every page of seven families ----

struct Family {
    const char* name;
    // A plain function pointer is enough because the family lambdas capture nothing. They set only
    // the nonzero globals and rely on ClearFamily having run before them.
    void (*set)();
};

// Puts the family globals back to a known state so that one family does not leak into the next
// within the same process. Options outside this list, such as the antenna switches, are left alone
// here; Apply resets those it needs itself. A new global that selects a radio family belongs in
// this list.
void ClearFamily() {
    g_k2 = g_slicemode = g_omni7 = g_omni7fp = g_tentec = g_rx320 = g_rx340 = g_rx340only = rx331dir =
        g_rx2type = g_kachina = g_xk2000 = g_yaesu = g_kenwood70 = g_k4 = g_hermes = g_sunsdr = 0;
    g_txops_page_offset = 0;
    g_txops_page = 100;
}

// The table feeds two tests. Each entry gets a golden file named after it, and the controls of its
// window also count in the check that the names used by the page rules exist. The names follow the
// same character rule as the RTTY families.
const Family kFamilies[] = {
    {"k3", [] { g_k2 = 100; }},
    {"flex6000", [] { g_k2 = 75, g_slicemode = 2; }},
    {"omni7_ethernet", [] { g_omni7 = 2; }},
    {"rx400", [] { g_rx340only = 1, g_rx340 = 2, rx331dir = 1; }},
    {"argonaut_v", [] { g_tentec = 3; }},
    {"kachina", [] { g_kachina = 1; }},
    {"xk2000", [] { g_xk2000 = 1; }},
};

// The names of the visible controls on every page of the selector, by internal page.
std::string VisibleNamesByPage(CTransOps* win) {
    // Page -1 stands for no page, so the controls still visible after it, such as the frame around
    // the pages, are collected as permanent. They are left out of each listing below, which keeps
    // the golden to what a page adds.
    win->ShowSettingsPage(-1);
    std::set<CWnd*> permanent;
    for (const auto& c : win->Controls())
        if (c->IsWindowVisible()) permanent.insert(c.get());
    // Turns the lookup round, from name to controls into control to names. One control can carry
    // several names, for example a caption and a settings key, and each of them is listed.
    std::map<CWnd*, std::vector<std::string>> names;
    for (const std::string& n : win->Names())
        for (CWnd* w : win->Row(n)) names[w].push_back(n);
    std::ostringstream out;
    CComboBox* selector = win->PageSelector();
    for (int index = 0; index < selector->GetCount(); ++index) {
        win->ShowSettingsPage(index);
        std::string entry;
        selector->GetLBText(index, entry);
        // The set sorts the names, so the golden does not change when controls are created in a
        // different order. Being a multiset it also keeps equal entries, which matters for
        // controls without a name.
        std::multiset<std::string> visible;
        for (const auto& c : win->Controls()) {
            CWnd* w = c.get();
            if (permanent.count(w) || !w->IsWindowVisible()) continue;
            const auto it = names.find(w);
            if (it == names.end()) {
                // A visible control without a name is still recorded, by its id. Otherwise a page
                // could show something that leaves no trace in the golden.
                visible.insert("(no name, id " + std::to_string(w->GetDlgCtrlID()) + ")");
                continue;
            }
            for (const std::string& n : it->second) visible.insert(Escaped(n));
        }
        out << "== " << index << " \"" << entry << "\": page " << win->ShownPage() << "\n";
        std::string last;
        for (const std::string& n : visible) {
            // Equal names are neighbours after sorting and are written once, so a label and its
            // field under one caption give one line. Controls without a name are exempt: two of
            // them with the same id give two lines, which keeps their number visible.
            if (n == last && n.rfind("(no name", 0) != 0) continue;
            out << n << "\n";
            last = n;
        }
    }
    return out.str();
}

class PageVisibility : public PageContents, public ::testing::WithParamInterface<Family> {};

TEST_P(PageVisibility, VisibleNamesMatchTheGolden) {
    // The globals are cleared before the family's own values are set. The reverse order would wipe
    // out the family, and Make has to come last to see the result.
    ClearFamily();
    GetParam().set();
    Make();
    const std::string pages = std::string("settingswin/golden/pages_") + GetParam().name + ".txt";
    const std::string shown = VisibleNamesByPage(win.get());
    EXPECT_EQ(shown, testsupport::Golden(pages, shown)) << pages << " (RIGDESK_UPDATE_GOLDEN=1 rewrites it)";
}

INSTANTIATE_TEST_SUITE_P(Families, PageVisibility, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

// Every name the page rules look up is a control some family's window makes: a name spelt differently where a
// control is made and where a page shows it fails here.
TEST_F(PageContents, EveryNameThePageRulesUseIsMadeBySomeFamily) {
    // Both sets grow over all families and are compared only after the loop. A name that one
    // family lacks is fine as long as another family's window makes it, so the answer cannot be
    // given for a single family.
    std::set<std::string> made, missed;
    for (const Family& f : kFamilies) {
        ClearFamily();
        f.set();
        Make();
        // Called for its effect and not for its text: it opens each page in the selector, which
        // makes the window look up the names of those pages and record the ones it cannot find.
        VisibleNamesByPage(win.get());
        // A second pass goes by the fixed page count instead of the length of the selector, so it
        // does not depend on how many entries the selector has for this family.
        for (int page = 0; page < kSettingsPages; ++page) win->ShowSettingsPage(page);
        for (const std::string& n : win->Names()) made.insert(n);
        // The record of missed names belongs to the current window, so it is gathered before the
        // next Make replaces that window.
        missed.insert(win->MissedNames().begin(), win->MissedNames().end());
    }
    std::string unknown;
    // Collecting the unknown names in one string and comparing it with an empty one makes a
    // failure list all of them together, one per line, rather than stopping at the first.
    for (const std::string& n : missed)
        if (!made.count(n)) unknown += Escaped(n) + "\n";
    EXPECT_EQ(unknown, "") << "names looked up that no family's window makes";
}

}  // namespace

namespace {

// The radio family and options in force when a page is shown; everything not named stays 0.
struct Station {
    // The rules fill this with designated initializers, as in {.k2 = 75, .slicemode = 3}. These
    // must follow the order of declaration, so moving a field here can stop existing rows from
    // compiling. A new field also needs a line in Apply, or setting it has no effect.
    int k2 = 0, slicemode = 0, sunsdr = 0, hermes = 0, omni7 = 0, omni7fp = 0, tentec = 0, kachina = 0,
        xk2000 = 0, yaesu = 0, kenwood70 = 0, k4 = 0, rx320 = 0, rx330 = 0, rx340 = 0, rx340only = 0,
        rx331 = 0, rx2type = 0, rx340omni = 0, expert = 0, tuner = 0, expertamp = 0, lp500 = 0,
        txbwoverride = 0, rxeqbymode = 0, lineforspeaker = 0, flexknob = 0, tmate2 = 0, operatorclient = 0,
        radioserver = 0;
};

// Each field is copied, including those left at 0, so the station fully decides the values it
// covers. It has to run before Make, like the assignments in the plain tests.
void Apply(const Station& s) {
    ClearFamily();
    g_k2 = s.k2, g_slicemode = s.slicemode, g_sunsdr = s.sunsdr, g_hermes = s.hermes, g_omni7 = s.omni7,
    g_omni7fp = s.omni7fp, g_tentec = s.tentec, g_kachina = s.kachina, g_xk2000 = s.xk2000, g_yaesu = s.yaesu,
    g_kenwood70 = s.kenwood70, g_k4 = s.k4, g_rx320 = s.rx320, g_rx330 = s.rx330, g_rx340 = s.rx340,
    g_rx340only = s.rx340only, rx331dir = s.rx331, g_rx2type = s.rx2type, g_rx340omni = s.rx340omni,
    g_expert = s.expert, g_internaltuner = s.tuner, g_expertamp = s.expertamp, g_lp500 = s.lp500,
    g_allowtxbwoverride = s.txbwoverride, g_f6krxeqbymode = s.rxeqbymode,
    g_uselineforspeaker = s.lineforspeaker, g_flexknob = s.flexknob, g_tmate2enabled = s.tmate2,
    g_operatorclient = s.operatorclient, g_radioserver = s.radioserver;
    // These accessories have no field in Station but change what some pages show: the antenna
    // switches affect page 14, the keyers page 15 and the MIDI controller pages 18 to 20. Clearing
    // them keeps the rows to a station without accessories.
    g_antswitch = g_ldg1000 = g_denkovi_index = g_adr2200 = g_4o3aag = g_vexa = g_cmdmicro = g_k1elkeyer =
        g_keyerb = 0;
}

struct PageRule {
    const char* station;
    Station s;
    // Internal numbers stay the same when the selector of a family leaves out entries. The test
    // looks up the matching selector index itself, so a rule does not have to know the offset.
    int page;  // internal page
    // The two lists are samples, not the full content of the page. A control in neither list is
    // not checked by this rule.
    std::vector<const char*> shown, hidden;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter.
// Without it the struct would be printed as raw bytes in the test listing and in failures.
void PrintTo(const PageRule& r, std::ostream* out) { *out << r.station; }

// The rows of the later pages, one station each, with what the page shows and what it leaves out.
const std::vector<PageRule>& LaterPageRules() {
    // A local static is built on the first call, so the table is ready whenever the test
    // registration below asks for it. Neighbouring rows often differ in one setting to pin a
    // single rule: for the Omni VII, tuner 1 hides Tuner Power while tuner 3 shows it, and a
    // TS-990S offers the second-radio sweep option that a TS-890S lacks.
    static const std::vector<PageRule> rules = {
        // User transverter pages.
        {"user transverters 1 and 2",
         {},
         8,
         {"User Tranverters (Program Restart Required)", "User 1 Lower Limit", "User 1 Upper Limit",
          "User 1 IF", "User 1 Button Text", "User 1 Drive Pwr Max (0-255)", "User 1 Crystal Correction",
          "TV1 MARKER", "User 2 Lower Limit", "User 2 Crystal Correction", "TV2 MARKER"},
         {"User 3 Lower Limit", "User 5 Lower Limit", "Sep. Steppir", "TV1 F6000 TXOUT"}},
        {"user transverters 3 and 4, network Flex",
         {.k2 = 75, .slicemode = 3},
         9,
         {"User 3 IF", "User 4 IF", "TV3 F6000 TXOUT", "TV4 F6000 RXANT"},
         {"User 1 IF", "User 5 IF", "TV1 F6000 TXOUT"}},
        {"user transverter 5 and the SteppIR",
         {},
         10,
         {"User Tranverters (Program Restart Required)", "User 5 Lower Limit", "TV5 MARKER", "Sep. Steppir",
          "STEPPIR COMPORT", "IP Address", "Using Flex PGXL", "RFKit Original", "RFKit S Model", "KPA1500"},
         {"User 1 Lower Limit", "User 4 Lower Limit", "TV5 F6000 TXOUT", "LP-Rotor"}},
        // RTTY page of the RX-320.
        {"RX-320",
         {.rx320 = 1},
         11,
         {"CW Memory1 Tag", "CW Memory5 Tag", "RTTY Label", "CW Pitch", "Line\rLevel"},
         {}},
        {"RX-320 on line out", {.rx320 = 1, .lineforspeaker = 1}, 11, {"CW Pitch"}, {"Line\rLevel"}},
        {"K3 RTTY page",
         {.k2 = 100},
         11,
         {"RTTY Label", "RTTY Mode", "RTTY Label 2"},
         {"CW Pitch", "Line\rLevel"}},
        // Band assignment and steps.
        {"SWL bands",
         {},
         12,
         {"Caption     Lower Limit         Upper Limit", "Column Name", "SWL Values", "FT8 Values"},
         {}},
        {"steps",
         {},
         13,
         {"Step Button 1", "Step Button 6", "AM Step", "SAM Step", "SSB Step", "CW Step", "FM Step",
          "MW Step", "RTTY Step"},
         {}},
        // Transmitter page.
        {"Ten-Tec transmitter",
         {},
         14,
         {"Enable AT-200PC", "Transmitter Control", "Enable Extrnl Tuner", "Enable Keying Loop",
          "Enable Mem Tuner", "Enable Intrnl Tuner", "Ext-T/R\rDelay", "MAX SWR for Full Power",
          "HI SWR Power Reduction"},
         {"Tuner\rPower", "Clear Memory", "LDG COMPORT", "HF TxOut", "K3/KX3 100 watt", "Tx Filter High",
          "Expert Amp Drive Factor"}},
        {"Kachina transmitter",
         {.kachina = 1},
         14,
         {"Enable Keying Loop", "Enable Extrnl Tuner"},
         {"Enable Mem Tuner", "Enable Intrnl Tuner", "Ext-T/R\rDelay"}},
        {"Omni VII, radio's tuner",
         {.omni7 = 1, .tuner = 1},
         14,
         {"Enable Intrnl Tuner", "Enable Keying Loop"},
         {"Tuner\rPower", "Enable Mem Tuner"}},
        {"Omni VII, memory tuner", {.omni7 = 1, .tuner = 3}, 14, {"Tuner\rPower"}, {}},
        {"LDG AT-200PC", {.tuner = 4}, 14, {"LDG COMPORT", "Clear Memory", "Tuner\rPower"}, {}},
        {"XK2000 transmitter",
         {.xk2000 = 1, .tuner = 4},
         14,
         {"Enable AT-200PC", "Clear Memory", "Transmitter Control", "Tuner\rPower", "Enable Extrnl Tuner"},
         {"Enable Keying Loop", "Enable Intrnl Tuner", "MAX SWR for Full Power"}},
        {"K3 transmitter",
         {.k2 = 100},
         14,
         {"K3/KX3 100 watt", "Enable Intrnl Tuner", "Enable Extrnl Tuner"},
         {"Enable Keying Loop", "Ext-T/R\rDelay", "MAX SWR for Full Power"}},
        {"K4 transmitter",
         {.k2 = 110, .k4 = 1},
         14,
         {"K3/KX3 100 watt", "Enable Extrnl Tuner"},
         {"Enable Intrnl Tuner"}},
        {"PowerSDR transmitter",
         {.k2 = 75},
         14,
         {"Tx Filter High", "Tx Filter Low"},
         {"HF TxOut", "MAX SWR for Full Power", "Enable Keying Loop"}},
        {"network Flex transmitter",
         {.k2 = 75, .slicemode = 3},
         14,
         {"HF TxOut", "HF TxOut B"},
         {"Tx Filter High", "Tx Filter Low"}},
        {"Expert amplifier",
         {.k2 = 70, .expertamp = 1},
         14,
         {"Expert Amp Drive Factor", "Expert Amp Drive by Band"},
         {"MAX SWR for Full Power"}},
        // SSB page.
        {"Ten-Tec SSB",
         {},
         16,
         {"Mic\rGain", "Speech\rProc.", "Monitor\rVolume", "SSB Transmit Filter", "AM Transmit Filter",
          "Low freq cutoff"},
         {"FM CTCSS", "Turn Off Display", "SSB Low Cut", "Speech\rOutput", "Retry LP500", "PC Mic\rGain"}},
        {"Omni VII serial SSB",
         {.omni7 = 1},
         16,
         {"Mic\rGain", "FM CTCSS", "Turn Off Display", "Low freq cutoff"},
         {"AM Transmit Filter", "Sound Always On"}},
        {"Kachina SSB",
         {.kachina = 1},
         16,
         {"Mic\rGain", "Speech\rProc.", "SSB Transmit Filter"},
         {"Monitor\rVolume", "Low freq cutoff", "AM Transmit Filter"}},
        {"Argonaut V SSB", {.tentec = 3}, 16, {}, {"Mic\rGain", "SSB Transmit Filter"}},
        {"TS-570D SSB",
         {.k2 = 40},
         16,
         {"Mic\rGain", "Speech\rProc."},
         {"Monitor\rVolume", "Speech\rOutput"}},
        {"TS-870S SSB", {.k2 = 50}, 16, {"Mic\rGain", "Speech\rProc.", "Monitor\rVolume"}, {"SSB Low Cut"}},
        {"TS-570S SSB", {.k2 = 60}, 16, {"Mic\rGain"}, {"Monitor\rVolume"}},
        {"TS-590S SSB",
         {.k2 = 70, .kenwood70 = 1},
         16,
         {"Speech\rOutput", "Mic\rGain", "Speech\rInput", "Monitor\rVolume"},
         {"SSB Low Cut", "SSB Transmit Filter"}},
        {"FT-450 SSB", {.k2 = 80, .yaesu = 10}, 16, {"Mic\rGain"}, {"Speech\rProc.", "Monitor\rVolume"}},
        {"FT-950 SSB", {.k2 = 80, .yaesu = 20}, 16, {"Mic\rGain", "Speech\rProc.", "Monitor\rVolume"}, {}},
        {"PowerSDR SSB",
         {.k2 = 75},
         16,
         {"Mic\rGain", "Speech\rProc.", "SSB Low Cut"},
         {"Monitor\rVolume", "SSB High Cut"}},
        {"Thetis SSB", {.k2 = 75, .hermes = 2}, 16, {"SSB Low Cut"}, {"Mic\rGain", "Speech\rProc."}},
        {"K3 SSB", {.k2 = 100}, 16, {"Mic\rGain", "Speech\rProc.", "Monitor\rVolume"}, {"SSB Low Cut"}},
        {"network Flex SSB",
         {.k2 = 75, .slicemode = 3},
         16,
         {"SSB Low Cut"},
         {"Mic\rGain", "SSB High Cut", "Save RXEQ"}},
        {"network Flex SSB with both options",
         {.k2 = 75, .slicemode = 3, .txbwoverride = 1, .rxeqbymode = 1},
         16,
         {"SSB Low Cut", "SSB High Cut", "Save RXEQ"},
         {}},
        {"LP-500", {.k2 = 70, .lp500 = 1}, 16, {"Retry LP500"}, {}},
        // VOX and line page.
        {"Ten-Tec VOX",
         {},
         17,
         {"Anti\rVox", "Vox\rDelay", "Vox\rGain", "Line\rLevel"},
         {"Fast AGC (0 to 255)"}},
        {"Ten-Tec VOX on line out", {.lineforspeaker = 1}, 17, {"Vox\rGain"}, {"Line\rLevel"}},
        {"Kachina VOX",
         {.kachina = 1},
         17,
         {"Anti\rVox", "Vox\rGain", "Fast AGC (0 to 255)", "Med AGC (0 to 255)", "Slow AGC (0 to 255)"},
         {"Line\rLevel"}},
        {"XK2000 VOX", {.xk2000 = 1}, 17, {}, {"Anti\rVox", "Vox\rDelay", "Vox\rGain", "Line\rLevel"}},
        {"TS-990S VOX",
         {.k2 = 70, .kenwood70 = 2},
         17,
         {"Anti\rVox", "Vox\rDelay", "Vox\rGain"},
         {"Line\rLevel"}},
        {"TS-590S VOX", {.k2 = 70, .kenwood70 = 1}, 17, {"Vox\rDelay", "Vox\rGain"}, {"Anti\rVox"}},
        {"TS-870S VOX", {.k2 = 50}, 17, {"Vox\rDelay"}, {"Vox\rGain"}},
        {"PowerSDR VOX", {.k2 = 75}, 17, {"Vox\rGain"}, {"Vox\rDelay"}},
        {"network Flex VOX", {.k2 = 75, .slicemode = 3}, 17, {"Vox\rDelay"}, {"Vox\rGain"}},
        {"K3 VOX", {.k2 = 100}, 17, {}, {"Vox\rDelay", "Vox\rGain", "Anti\rVox"}},
        // External ports.
        {"external ports",
         {},
         21,
         {"External Ports", "THP COMPORT", "SDR-IQ/HDSDR Pan", "HDSDR Fixed IF", "THP Comport 1",
          "Perseus Panadapter", "PowerSDR Panadapter", "TRX-Pan Panadapter", "NaP3 Panadapter",
          "Use THP Comport for Ext Logging Program", "THP Comport 2", "THP Comport 8"},
         {}},
        // Interface pages.
        {"K3 interface",
         {.k2 = 100},
         22,
         {"Primary Radio Port (pgm restart required)", "Kenwood/Flex/Elecraft/Yaesu Radio Selection:",
          "TenTec Radio Selection:", "Using Microham Band Decoder", "Get Radio at Start", "Kenwood BAUD",
          "WriteLog Multiple Radio"},
         {"TCI Port", "Direct IP Address Connect"}},
        {"FT-950 interface",
         {.k2 = 80, .yaesu = 20},
         22,
         {"Yaesu BAUD", "Get Radio at Start"},
         {"Kenwood BAUD"}},
        {"operator client", {.operatorclient = 1}, 22, {"Operator Client"}, {"Radio Server"}},
        {"radio server", {.radioserver = 1}, 22, {"Radio Server"}, {"Operator Client"}},
        {"K4 interface",
         {.k2 = 110, .k4 = 1},
         22,
         {"WriteLog Multiple Radio"},
         {"Get Radio at Start", "Using Microham Band Decoder", "Kenwood BAUD"}},
        {"SunSDR interface",
         {.k2 = 75, .slicemode = 3, .sunsdr = 1},
         22,
         {"TCI Port"},
         {"Using Microham Band Decoder", "Direct IP Address Connect", "Kenwood BAUD"}},
        {"network Flex interface",
         {.k2 = 75, .slicemode = 3},
         22,
         {"Direct IP Address Connect", "Multiple Flex Radios"},
         {"TCI Port", "Get Radio at Start"}},
        {"second radio, Expert",
         {.k2 = 70, .expert = 1},
         23,
         {"EXPERT RX2", "Second Radio Port (pgm restart required)"},
         {"RX320", "RX340", "Second Talvane/Jupiter"}},
        {"second radio, Ten-Tec",
         {},
         23,
         {"Second Radio Port (pgm restart required)", "Second Talvane/Jupiter", "RX320", "RX350",
          "Second Elecraft K2", "RX340", "RX331", "RX330"},
         {"EXPERT RX2", "ReInitialize RX340"}},
        {"second radio, Omni VII",
         {.omni7 = 1, .rx340omni = 1},
         23,
         {"RX340", "ReInitialize RX340"},
         {"Second Elecraft K2", "RX331", "RX330"}},
        {"second radio, Omni VII front panel",
         {.omni7fp = 1},
         23,
         {"RX320"},
         {"RX340", "Second Elecraft K2"}},
        {"second radio, RX-400", {.rx340 = 2}, 23, {}, {"Second Radio Port (pgm restart required)", "RX320"}},
        // Programmable AGC of the RX-340 family.
        {"RX-331 with a transmitter",
         {.rx331 = 1},
         24,
         {"Attack\rdB/msec", "Decay\rdB/sec", "Hang\rSeconds", "Reset", "Bite Lev 1", "Bite Lev 3",
          "Transmit\rDelay", "QSK Fast RX-331"},
         {"K2 FL1 CW BW in Hertz"}},
        {"RX-330 with a transmitter",
         {.rx330 = 1, .rx331 = 1},
         24,
         {"Reset", "Transmit\rDelay"},
         {"Attack\rdB/msec", "Bite Lev 1", "QSK Fast RX-331"}},
        {"second K2",
         {.rx2type = 4},
         24,
         {"K2 FL1 CW BW in Hertz", "K2 FL4 RTTY BW in Hertz"},
         {"Attack\rdB/msec", "Reset"}},
        // The second radio during a sweep: a TS-990S has one, a TS-890S does not.
        {"TS-990S preferences",
         {.k2 = 70, .kenwood70 = 2},
         0,
         {"Use 2nd Radio During Frequency Sweep", "Mute Audio During Frequency Sweep"},
         {}},
        {"Ten-Tec beside an RX-320, third preferences",
         {.tentec = 1, .rx320 = 1},
         2,
         {"Use Line Out for Speaker"},
         {"No Tune Save (Leave Tune Power Unchanged)", "PTT Amp Tune Pulse"}},
        {"Ten-Tec alone, third preferences", {.tentec = 1}, 2, {}, {"Use Line Out for Speaker"}},
        {"TS-890S preferences",
         {.k2 = 70, .kenwood70 = 3},
         0,
         {"Mute Audio During Frequency Sweep"},
         {"Use 2nd Radio During Frequency Sweep"}},
    };
    return rules;
}

// One station per row: each runs in its own process.
class LaterPages : public PageContents, public ::testing::WithParamInterface<PageRule> {};

TEST_P(LaterPages, ShowTheirRowsByFamily) {
    const PageRule& r = GetParam();
    // The station is applied before the window is built, as creation and page rules both read
    // these globals.
    Apply(r.s);
    Make();
    // A ';' radio is configured with the Ten-Tec list at "TenTec Not Used".
    if (r.s.k2) win->TenTecModelList()->SetCurSel(0);
    int index = -1;
    // Searches for the first selector index that opens the wanted internal page. With an offset of
    // 4, page 24 is found at index 20. The second loop condition ends the search at the first hit,
    // and 60 is only a bound on the search for a page this station does not offer.
    for (int i = 0; i < 60 && index < 0; ++i)
        if (win->PageOfIndex(i) == r.page) index = i;
    // Stops the test when the station has no such page. Going on with -1 would show no page, and
    // the hidden names would then pass for the wrong reason.
    ASSERT_GE(index, 0);
    win->ShowSettingsPage(index);
    ASSERT_EQ(win->ShownPage(), r.page);
    for (const char* n : r.shown) EXPECT_TRUE(NameVisible(n)) << Escaped(n);
    for (const char* n : r.hidden) EXPECT_FALSE(NameVisible(n)) << Escaped(n);
}

// Test names may hold only letters, digits and underscores and must be unique. Other characters
// become underscores and the row index is added, so the first row becomes
// user_transverters_1_and_2_0. Inserting a row therefore renames the tests after it.
INSTANTIATE_TEST_SUITE_P(Stations, LaterPages, ::testing::ValuesIn(LaterPageRules()), [](const auto& info) {
    std::string name;
    // Each character goes through unsigned char before isalnum, since a negative char value would
    // be undefined behaviour there.
    for (const char* c = info.param.station; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + "_" + std::to_string(info.index);
});

}  // namespace
