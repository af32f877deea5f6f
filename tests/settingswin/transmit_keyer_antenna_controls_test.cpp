// The settings window's CW, keyer, transmit-audio, preference, step, keyer-slider, accessory-port,
// receive-antenna, default-AGC, transmitter-control and tuner controls: a golden table per creation link
// and radio family, the scaling of every control, a handful of rows checked by value, and the fifteen
// port lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/serial_ports.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "settingswin/window_text.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/golden.h"
#include "widgets/bistate_button.h"
#include "widgets/numeric_edit.h"
#include "widgets/slider.h"

namespace {

using settingstest::Escaped;
using settingstest::ListTexts;

// A bare top-level window that serves only as parent: the settings window under test is made as
// its child, and a child window can't be created without one.
class CatalogueOwner : public CWnd {
  public:
    BOOL CreateOwner() {
        return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0);
    }
};

// Makes the window for the family globals the test set, at the scale it set.
class CatalogueTest : public testsupport::AppTest {
  protected:
    // The settings window goes before its parent. The owner is left without a handle, so a later
    // Make creates it afresh; EveryControlIsScaled relies on that when it calls this between its
    // two passes.
    void TearDown() override {
        win.reset();
        owner.DestroyWindow();
    }
    // The globals a case needs must be set before this call, because the tests read the result of
    // building the window. It may be called repeatedly in one test: the owner is kept and the
    // settings window replaced.
    CTransOps* Make() {
        if (!owner.GetSafeHwnd()) owner.CreateOwner();
        // The new object is constructed before the assignment deletes the old one, and from then
        // on every control pointer taken from the earlier window is dangling. Tests therefore look
        // their controls up again after each Make.
        win = std::make_unique<CTransOps>();
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(win->Create(nullptr, "Transceiver Settings", WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER,
                                CRect(0, 0, 620, 400), &owner, 2367));
        return win.get();
    }
    // Gives a control's rectangle in the settings window's client coordinates, so neither the
    // owner's position nor the window's border enters the numbers the tests compare.
    CRect Place(CWnd* w) const {
        CRect r;
        w->GetWindowRect(&r);
        win->ScreenToClient(&r);
        return r;
    }
    // Declared before win, so that member destruction, which runs in reverse order, also takes the
    // settings window down first.
    CatalogueOwner owner;
    std::unique_ptr<CTransOps> win;
};

// Six hex digits in red, green, blue order, although a COLORREF holds red in its lowest byte:
// RGB(255, 128, 0) reads "ff8000".
std::string Colour(COLORREF c) { return strprintf("%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c)); }

// One line per control: kind and style, id, caption, every name it carries, place (a drop-down list's
// closed height depends on the font, so only its left, top and right), then items, range or state.
std::string Describe(const CTransOps& win, std::size_t from, std::size_t to) {
    // The window is looked up by name, but the table is written by control, so the lookup is
    // turned round here. A control reached by several names collects them in the order Names()
    // gives, and that order is part of the golden text.
    std::map<const CWnd*, std::vector<std::string>> names;
    for (const std::string& name : win.Names())
        for (CWnd* w : win.Row(name)) names[w].push_back(name);
    std::ostringstream out;
    const auto& controls = win.Controls();
    // Half-open range over creation order: from is described, to is not. A caller passes the
    // control counts taken before and after a creation call.
    for (std::size_t i = from; i < to; ++i) {
        CWnd* w = controls[i].get();
        const DWORD style = w->GetStyle();
        std::string kind, extra;
        // The first matching cast decides the kind, so a derived class has to be tried before its
        // base. Moving the CButton or CEdit test up would swallow the more specific kinds and
        // change the tables.
        if (auto* two = dynamic_cast<CBiStateButton*>(w)) {
            kind = "twostate";
            extra = " on " + Colour(two->GetOnColor()) + " off " + Colour(two->GetOffColor());
        } else if (auto* b = dynamic_cast<CButton*>(w)) {
            // The low four bits of a button's style are a type number, not flags, so they are
            // masked and compared whole. Every type other than the automatic radio button is
            // written as "check", push buttons included.
            kind = (style & 0xF) == BS_AUTORADIOBUTTON ? "radio" : "check";
            // WS_GROUP marks the control that starts a group, which decides which radio buttons
            // exclude each other, so losing it shows up as a table difference.
            if (style & WS_GROUP) kind += " group";
            if (b->GetCheck()) extra = " checked";
        } else if (dynamic_cast<CSpecialEdit*>(w)) {
            kind = "enteredit";
        } else if (dynamic_cast<CNumericEdit*>(w)) {
            kind = "numedit";
        } else if (dynamic_cast<CEdit*>(w)) {
            kind = "edit";
        } else if (auto* c = dynamic_cast<CComboBox*>(w)) {
            kind = style & WS_VSCROLL ? "droplist scroll" : "droplist";
            for (int k = 0; k < c->GetCount(); ++k) {
                std::string t;
                c->GetLBText(k, t);
                extra += " \"" + t + "\"";
                // Item data is written only when it isn't zero, so an entry without "=n" in the
                // table has item data 0.
                if (c->GetItemData(k)) extra += strprintf("=%d", static_cast<int>(c->GetItemData(k)));
            }
            extra += strprintf(" sel %d", c->GetCurSel());
        } else if (auto* l = dynamic_cast<CListBox*>(w)) {
            kind = "listbox";
            extra = strprintf(" %d items", l->GetCount());
        } else if (auto* s = dynamic_cast<CSlider*>(w)) {
            kind = "slider";
            extra = strprintf(" %d..%d pos %d", s->GetRangeMin(), s->GetRangeMax(), s->GetPos());
        } else if (dynamic_cast<CStatic*>(w)) {
            // SS_CENTER is the single bit 1 of the static control's type. A right-aligned label
            // has type 2 and so reads as plain "label".
            kind = (style & SS_CENTER) ? "label centred" : "label";
        } else {
            kind = "other";
        }
        // This is the control's own style bit. IsWindowVisible would also ask the parents, and the
        // settings window is created without WS_VISIBLE here, so it would be false for every
        // control.
        if (style & WS_VISIBLE) kind += " visible";
        CRect r;
        w->GetWindowRect(&r);
        win.ScreenToClient(&r);
        const std::string place = dynamic_cast<CComboBox*>(w)
                                      ? strprintf("(%d,%d)-(%d,_)", r.left, r.top, r.right)
                                      : strprintf("(%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
        // Captions such as "Dah\r\nWgt" contain line breaks; they go through Escaped so that each
        // control stays on one line of the table.
        out << kind << " " << w->GetDlgCtrlID() << " \"" << Escaped(w->GetWindowTextString()) << "\"";
        auto it = names.find(w);
        if (it != names.end()) {
            out << " [";
            for (std::size_t k = 0; k < it->second.size(); ++k)
                out << (k ? "|" : "") << Escaped(it->second[k]);
            out << "]";
        }
        out << " " << place;
        // What passes this test is the edits and the "other" kind.
        if (!dynamic_cast<CComboBox*>(w) && !dynamic_cast<CStatic*>(w) && !dynamic_cast<CButton*>(w) &&
            !dynamic_cast<CSlider*>(w) && !dynamic_cast<CListBox*>(w))
            out << " text \"" << Escaped(w->GetWindowTextString()) << "\"";
        out << extra << "\n";
    }
    return out.str();
}

using Link = void (CTransOps::*)();

// One golden table: the creation method to run and the radio to run it for. The link and family
// texts form both the test's name and the golden file's name, so each pair must be unique and use
// only letters, digits and underscores.
struct LinkFamily {
    const char* link;
    Link make;
    const char* family;
    // Runs inside the test, before the window is made, not when the table of cases is built. An
    // empty one keeps the globals as the fixture left them.
    std::function<void()> set;
};

// Found by GoogleTest through the parameter's namespace. Without it the parameter would be printed
// as raw bytes, including pointers that differ from run to run.
void PrintTo(const LinkFamily& p, std::ostream* os) { *os << p.link << "_" << p.family; }

// A function-local static is built on first call, so the list is ready whenever the suite's
// instantiation asks for it, whatever the order of static initialisation.
const std::vector<LinkFamily>& LinkFamilies() {
    static const std::vector<LinkFamily> all = [] {
        const Link agc = &CTransOps::CreateAntennaAgcControls;
        const Link steps = &CTransOps::CreateStepKeyerPortControls;
        const Link cw = &CTransOps::CreateCwTransmitControls;
        std::vector<LinkFamily> v = {
            {"antenna_agc", agc, "tentec", [] {}},
            {"antenna_agc", agc, "k3_antswitch",
             [] {
                 g_k2 = 100;
                 g_antswitch = 1;
             }},
            {"antenna_agc", agc, "powersdr", [] { g_k2 = 75; }},
            {"antenna_agc", agc, "flex6000",
             [] {
                 g_k2 = 75;
                 g_slicemode = 3;
             }},
            {"antenna_agc", agc, "yaesu_vexa_antswitch",
             [] {
                 g_k2 = 80;
                 g_yaesu = 20;
                 g_vexa = 1;
                 // With both switches set the band buttons are expected to win, the same rule
                 // BandButtonsWinOverAntennaButtons checks by value.
                 g_antswitch = 1;
             }},
            {"antenna_agc", agc, "rx400only",
             [] {
                 g_rx340only = 1;
                 g_rx340 = 2;
                 rx331dir = 1;
             }},
            {"antenna_agc", agc, "rx330only",
             [] {
                 g_rx340only = 1;
                 g_rx330 = 1;
                 rx331dir = 1;
             }},
            {"step_keyer_port", steps, "tentec", [] {}},
            {"step_keyer_port", steps, "omni7",
             [] {
                 g_omni7 = 1;
                 g_tunerpower = 200;
             }},
            {"step_keyer_port", steps, "k4_special_weight",
             [] {
                 g_k2 = 110;
                 g_k4 = 1;
                 g_specialweight = 1;
             }},
            {"step_keyer_port", steps, "flex6000",
             [] {
                 g_k2 = 75;
                 g_slicemode = 3;
             }},
            {"cw_transmit", cw, "tentec", [] {}},
            {"cw_transmit", cw, "omni7", [] { g_omni7 = 2; }},
            {"cw_transmit", cw, "k4",
             [] {
                 g_k2 = 110;
                 g_k4 = 1;
             }},
            {"cw_transmit", cw, "yaesu_ft950",
             [] {
                 g_k2 = 80;
                 g_yaesu = 20;
             }},
            {"cw_transmit", cw, "ts990s",
             [] {
                 g_k2 = 70;
                 g_kenwood70 = 2;
             }},
            {"cw_transmit", cw, "ts890s",
             [] {
                 g_k2 = 70;
                 g_kenwood70 = 3;
             }},
            {"cw_transmit", cw, "anan",
             [] {
                 g_k2 = 75;
                 g_hermes = 1;
             }},
            {"cw_transmit", cw, "kachina", [] { g_kachina = 1; }},
            {"cw_transmit", cw, "flex6500",
             [] {
                 g_k2 = 75;
                 g_slicemode = 3;
                 g_f6kmodel = 6500;
             }},
        };
        return v;
    }();
    return all;
}

// WithParamInterface is added beside the fixture instead of using TestWithParam, because
// CatalogueTest already brings in the testing::Test base.
class TransmitCatalogueGolden : public CatalogueTest, public ::testing::WithParamInterface<LinkFamily> {};

}  // namespace

// Every link made again on a finished window makes exactly its own controls, compared with the table.
TEST_P(TransmitCatalogueGolden, MatchesItsTable) {
    const LinkFamily& p = GetParam();
    // At factor 1 the places written to the table are the design places themselves.
    g_settings_scalex = g_settings_scaley = 1.0f;
    p.set();
    Make();
    // Make has already run the whole construction. The link called next appends a second set of
    // its controls, so the indices from before up to after belong to that call alone.
    const std::size_t before = win->Controls().size();
    (win.get()->*p.make)();
    const std::size_t after = win->Controls().size();
    // Stops a link that made nothing from comparing an empty table, or from writing one when the
    // golden files are being rewritten.
    ASSERT_GT(after, before);
    const std::string path = std::string("settingswin/golden/") + p.link + "_" + p.family + ".txt";
    // The text is built first and handed to Golden along with the path, so the same call can
    // either read the stored table or replace it with this one.
    const std::string table = Describe(*win, before, after);
    EXPECT_EQ(table, testsupport::Golden(path, table)) << path << " (RIGDESK_UPDATE_GOLDEN=1 rewrites it)";
}

INSTANTIATE_TEST_SUITE_P(Links, TransmitCatalogueGolden, ::testing::ValuesIn(LinkFamilies()),
                         [](const ::testing::TestParamInfo<LinkFamily>& info) {
                             // Gives readable, stable names such as "antenna_agc_tentec" in place
                             // of a running index, so adding a case in the middle doesn't rename
                             // the others.
                             return std::string(info.param.link) + "_" + info.param.family;
                         });

// At other scale factors every control of the three links stands at its design place times the factors
// (truncated); a drop-down list's height is its closed field's, so only its left, top and right.
TEST_F(CatalogueTest, EveryControlIsScaled) {
    // Index 0 holds the rectangles at factors 1 and 1, index 1 those at 2 and 3, both in creation
    // order, so equal positions mean the same control.
    std::vector<std::vector<CRect>> places;
    for (float sx : {1.0f, 2.0f}) {
        g_settings_scalex = sx;
        // The vertical factor differs from the horizontal one so that a mix-up of the two axes
        // can't pass.
        g_settings_scaley = sx == 1.0f ? 1.0f : 3.0f;
        Make();
        std::vector<CRect> rects;
        for (Link link : {&CTransOps::CreateAntennaAgcControls, &CTransOps::CreateStepKeyerPortControls,
                          &CTransOps::CreateCwTransmitControls}) {
            const std::size_t before = win->Controls().size();
            (win.get()->*link)();
            for (std::size_t i = before; i < win->Controls().size(); ++i) {
                CWnd* w = win->Controls()[i].get();
                CRect r = Place(w);
                // -1 stands for "height not compared" and is carried through unchanged when the
                // expected rectangle is worked out below.
                if (dynamic_cast<CComboBox*>(w)) r.bottom = -1;
                rects.push_back(r);
            }
        }
        places.push_back(rects);
        // Destroys the window and its owner so that the second pass builds both anew at the other
        // factors. Only rectangles were kept, so no control pointer outlives this.
        TearDown();
    }
    // Must hold before the loop, which indexes both lists with the first one's size.
    ASSERT_EQ(places[0].size(), places[1].size());
    for (std::size_t i = 0; i < places[0].size(); ++i) {
        const CRect& d = places[0][i];
        // A control at (110, 10)-(250, 25) has to appear at (220, 30)-(500, 75). The factors are
        // whole numbers, so the products are exact and truncation doesn't affect this comparison.
        const CRect want(d.left * 2, d.top * 3, d.right * 2, d.bottom < 0 ? -1 : d.bottom * 3);
        EXPECT_EQ(places[1][i], want) << i;
    }
}

TEST_F(CatalogueTest, DefaultAgcEntriesFollowTheRadio) {
    const struct {
        const char* name;
        std::function<void()> set;
        std::vector<std::string> entries;
    } cases[] = {
        {"K3", [] { g_k2 = 100; }, {"Do Not Use Auto AGC", "Slow", "Off", "Fast"}},
        {"PowerSDR",
         [] { g_k2 = 75; },
         {"Do Not Use Auto AGC", "Slow", "Medium", "Fast", "Long", "Custom", "Fixed"}},
        {"Flex 6000",
         [] {
             g_k2 = 75;
             g_slicemode = 3;
         },
         {"Do Not Use Auto AGC", "Slow", "Medium", "Fast", "Off"}},
        {"TS-590S",
         [] {
             g_k2 = 70;
             g_kenwood70 = 1;
         },
         {"Do Not Use Auto AGC", "Slow", "Fast"}},
        {"RX-330",
         [] {
             g_rx340only = 1;
             g_rx330 = 1;
         },
         {"Do Not Use Auto AGC", "Slow", "Medium", "Fast", "Manual"}},
    };
    for (const auto& c : cases) {
        // Each case sets only the globals it needs, so everything any case touches is cleared
        // first. Otherwise the Flex 6000's g_slicemode of 3 would still be set for the radios
        // after it. A new case that sets another global has to add it here.
        g_k2 = g_slicemode = g_kenwood70 = g_rx340only = g_rx330 = 0;
        c.set();
        Make();
        for (const char* caption :
             {"Default AM AGC", "Default CW AGC", "Default FM AGC", "Default SSB AGC", "Default RTTY AGC"})
            EXPECT_EQ(ListTexts(win->FieldAs<CComboBox>(caption)), c.entries) << c.name << " " << caption;
        // The short key must work as well as the captions, and lead to the control with this id.
        EXPECT_EQ(win->Field("RTTYAGC")->GetDlgCtrlID(), 2437);
    }
}

TEST_F(CatalogueTest, BandButtonsWinOverAntennaButtons) {
    const struct {
        int vexa, antswitch;
        // Whether the band buttons and the antenna buttons are expected; no case has both.
        bool bands, antennas;
    } cases[] = {{1, 1, true, false}, {0, 1, false, true}, {0, 0, false, false}, {1, 0, true, false}};
    for (const auto& c : cases) {
        g_vexa = c.vexa;
        g_antswitch = c.antswitch;
        Make();
        // A row is empty when its buttons weren't made, so the size test doubles as a test of
        // existence.
        EXPECT_EQ(win->Row("1.8").size() == 1, c.bands) << c.vexa << c.antswitch;
        EXPECT_EQ(win->Row("6M").size() == 1, c.bands);
        EXPECT_EQ(win->Row("Ant 1").size() == 1, c.antennas);
        EXPECT_EQ(win->Row("RADIO 4O3A").size() == 1, c.antennas);
        // The "Auto" box comes with either kind of button and starts checked. With neither there
        // is no such box, and -1 is expected. The || binds tighter than the ?:, so both flags
        // decide together.
        EXPECT_EQ(win->CheckOf("Auto", 588), c.bands || c.antennas ? 1 : -1);
        if (c.antennas) {
            EXPECT_EQ(ListTexts(win->FieldAs<CComboBox>("RADIO 4O3A")),
                      (std::vector<std::string>{"Radio 1", "Radio 2"}));
        }
    }
}

TEST_F(CatalogueTest, KeyerSlidersWithAndWithoutSpecialWeight) {
    const struct {
        int special;
        // With the option on, the weight slider goes up to 130 and the dit slider to 30; with it
        // off both stop at 90, and the captions change too.
        const char* weightCaption;
        int weightMax;
        const char* ditCaption;
        int ditMax;
    } cases[] = {{1, "Wgt", 130, "Dly\nCmp", 30}, {0, "Dah\r\nWgt", 90, "Dit\r\nWgt", 90}};
    for (const auto& c : cases) {
        g_specialweight = c.special;
        Make();
        // This name has to find the slider in both cases, even when its caption reads "Wgt". The
        // id keeps the lookup away from the K1EL slider, which answers to "Wgt" as well.
        auto* weight = win->FieldAs<CSlider>("Dah\r\nWgt", 2393);
        ASSERT_NE(weight, nullptr);
        EXPECT_EQ(weight->GetRangeMax(), c.weightMax);
        // Compares pointers: the caption in use must lead to the very same slider, not to a
        // similar one.
        EXPECT_EQ(win->FieldAs<CSlider>(c.weightCaption, 2393), weight);
        auto* dit = win->FieldAs<CSlider>("KEYER DIT WEIGHT");
        ASSERT_NE(dit, nullptr);
        EXPECT_EQ(dit->GetRangeMax(), c.ditMax);
        EXPECT_EQ(win->FieldAs<CSlider>(c.ditCaption), dit);
        EXPECT_NE(win->ControlByCaption(c.ditCaption), nullptr)
            << "the caption label reads as the option says";
        // The K1EL weight shares the caption "Wgt" under its own id.
        auto* k1el = win->FieldAs<CSlider>("Wgt", 6105);
        ASSERT_NE(k1el, nullptr);
        // Range and position are the same in both cases, so the special weight option must not
        // reach this slider.
        EXPECT_EQ(k1el->GetRangeMax(), 80);
        EXPECT_EQ(k1el->GetPos(), 40);
    }
}

TEST_F(CatalogueTest, SliderRangesByRadio) {
    const struct {
        const char* name;
        std::function<void()> set;
        // Upper ends of the slider ranges, in the order the checks below read them.
        int sidetone, spot, qsk, monitor, mic, speech;
    } cases[] = {
        {"K4",
         [] {
             g_k2 = 110;
             g_k4 = 1;
         },
         60, 100, 255, 60, 80, 30},
        {"Omni VII", [] { g_omni7 = 1; }, 127, 127, 127, 127, 127, 127},
        {"Flex 6000",
         [] {
             g_k2 = 75;
             g_slicemode = 3;
         },
         255, 100, 50, 63, 70, 10},
        {"TS-890S",
         [] {
             g_k2 = 70;
             g_kenwood70 = 3;
         },
         255, 100, 255, 20, 100, 100},
        {"Ten-Tec", [] {}, 255, 100, 255, 63, 15, 127},
    };
    for (const auto& c : cases) {
        // Clears every global the cases here set, so that a K4's g_k4, for instance, can't survive
        // into the Omni VII case.
        g_k2 = g_k4 = g_omni7 = g_slicemode = g_kenwood70 = 0;
        c.set();
        Make();
        // Gives -1 for a missing slider, so the comparison fails with the radio's name in the
        // message and the remaining checks still run.
        auto max = [&](const char* name) {
            auto* s = win->FieldAs<CSlider>(name);
            return s ? s->GetRangeMax() : -1;
        };
        EXPECT_EQ(max("S.T.\r\nVol"), c.sidetone) << c.name;
        EXPECT_EQ(max("Spot\r\nVol"), c.spot) << c.name;
        EXPECT_EQ(max("CW\r\nQsk"), c.qsk) << c.name;
        EXPECT_EQ(max("Monitor\rVolume"), c.monitor) << c.name;
        EXPECT_EQ(max("Mic\rGain"), c.mic) << c.name;
        // Building the window must also leave the microphone range's upper end in this global,
        // equal to the slider's own.
        EXPECT_EQ(g_micgainmax, c.mic) << c.name;
        EXPECT_EQ(max("Speech\rProc."), c.speech) << c.name;
        // Two names for one slider, compared by pointer.
        EXPECT_EQ(win->FieldAs<CSlider>("Speech\rInput"), win->FieldAs<CSlider>("SPEECH VALUE"));
        // The starting positions of sidetone and key speed don't depend on the radio, unlike the
        // ranges above.
        EXPECT_EQ(win->PosOf("S.T.\r\nVol"), 20);
        EXPECT_EQ(win->PosOf("Key\r\nSpd"), 10);
    }
}

TEST_F(CatalogueTest, SpeechOutputKeepsItsOwnRangeUnlessTheRadioHasOne) {
    // A slider nobody has configured supplies the expected value for radios without a rule of
    // their own, so the test doesn't repeat the widget's default as a number.
    const CSlider plain;
    const struct {
        int kenwood70;
        int max;
    } cases[] = {{0, plain.GetRangeMax()}, {2, 255}, {1, 100}, {3, 100}};
    for (const auto& c : cases) {
        // The g_kenwood70 values are used together with g_k2 at 70; the case without one goes back
        // to 0 for both.
        g_k2 = c.kenwood70 ? 70 : 0;
        g_kenwood70 = c.kenwood70;
        Make();
        auto* out = win->FieldAs<CSlider>("Speech\rOutput");
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->GetRangeMin(), 0);
        EXPECT_EQ(out->GetRangeMax(), c.max) << c.kenwood70;
    }
}

TEST_F(CatalogueTest, FlexModelListShowsTheStoredModel) {
    const struct {
        int stored;
        // 6350 isn't the number of the entry shown for it: the list must come up on "Flex 6300",
        // the same entry as for 6300.
        const char* shown;
    } cases[] = {{6500, "Flex 6500"}, {6350, "Flex 6300"}, {6700, "Flex 6700"}, {6300, "Flex 6300"}};
    for (const auto& c : cases) {
        g_f6kmodel = c.stored;
        Make();
        auto* list = win->FieldAs<CComboBox>("F6K MODEL");
        ASSERT_NE(list, nullptr);
        std::string t;
        list->GetLBText(list->GetCurSel(), t);
        EXPECT_EQ(t, c.shown) << c.stored;
        EXPECT_EQ(list->GetCount(), 5);
    }
}

// The slider's values are percentages: the thumb stands at the stored level's percentage, the value label
// shows it, and a stored level outside the table reads its nearest end.
TEST_F(CatalogueTest, TunerPowerShowsTheStoredLevelsPercentage) {
    const struct {
        int level;
        const char* label;
        // The label and the thumb can differ. The label gives the percentage from the table, while
        // the thumb is held within the slider's 10 to 50: level 255 reads "100" with the thumb at
        // 50, level 0 reads "0" with it at 10. The table isn't proportional either: 140 is about
        // 55% of 255 but reads 42.
        int pos;
    } cases[] = {{140, "42", 42},  {0, "0", 10},  {255, "100", 50},
                 {300, "100", 50}, {-7, "0", 10}, {96, "23", 23}};
    for (const auto& c : cases) {
        g_tunerpower = c.level;
        Make();
        auto* slider = win->FieldAs<CSlider>("Tuner\rPower");
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetRangeMin(), 10);
        EXPECT_EQ(slider->GetRangeMax(), 50);
        EXPECT_EQ(slider->GetPos(), c.pos) << c.level;
        const auto row = win->Row("Tuner\rPower");
        // The value label is the row's third control, so the size is asserted before it is
        // indexed.
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[2]->GetWindowTextString(), c.label) << c.level;
    }
}

// The "Steps" page: one row per step, a caption at (110,y) and its edit at (260,y), 15 units high.
TEST_F(CatalogueTest, StepsPageRowsStandAtTheirPlaces) {
    g_settings_scalex = g_settings_scaley = 1.0f;
    Make();
    const struct {
        const char* caption;
        int y;
        // A second name for the edit, separate from its caption. The thirteen rows lie 20 units
        // apart, from y = 10 to y = 250.
        const char* key;
    } rows[] = {
        {"Step Button 1", 10, "STEP1"}, {"Step Button 2", 30, "STEP2"}, {"Step Button 3", 50, "STEP3"},
        {"Step Button 4", 70, "STEP4"}, {"Step Button 5", 90, "STEP5"}, {"Step Button 6", 110, "STEP6"},
        {"AM Step", 130, "AMSTEP"},     {"SAM Step", 150, "SAMSTEP"},   {"SSB Step", 170, "SSBSTEP"},
        {"CW Step", 190, "CWSTEP"},     {"FM Step", 210, "FMSTEP"},     {"MW Step", 230, "MWSTEP"},
        {"RTTY Step", 250, "RTTYSTEP"},
    };
    for (const auto& r : rows) {
        // All thirteen edits share the id 2458, so the id alone can't tell them apart; the key
        // picks the row.
        CWnd* edit = win->Field(r.key, 2458);
        ASSERT_NE(edit, nullptr) << r.key;
        EXPECT_EQ(Place(edit), CRect(260, r.y, 310, r.y + 15)) << r.key;
        CWnd* label = nullptr;
        // A caption's row holds the label and the edit together. The label is the one that isn't
        // the edit and whose text is the caption itself.
        for (CWnd* w : win->Row(r.caption))
            if (w != edit && w->GetWindowTextString() == r.caption) label = w;
        ASSERT_NE(label, nullptr) << r.caption;
        EXPECT_EQ(Place(label), CRect(110, r.y, 250, r.y + 15)) << r.caption;
        // The id makes the lookup pass over the label, which carries the same name.
        EXPECT_EQ(win->Field(r.caption, 2458), edit) << "the caption names its own edit: " << r.caption;
    }
}

TEST_F(CatalogueTest, RowsAtTheirDesignPlaces) {
    g_settings_scalex = g_settings_scaley = 1.0f;
    // Set before Make, so that the "Low freq cutoff" edit is filled from it and shows "250" below.
    g_ssblowcut = 250;
    Make();
    const struct {
        const char* name;
        int id;
        CRect place;
        // Null where the text isn't checked, which is so for every row but the first four.
        const char* text;
    } cases[] = {
        {"CW Pitch", 2369, {110, 220, 165, 240}, "700"},
        {"SPACE TIMER", 2369, {140, 260, 175, 280}, "0"},
        {"Low freq cutoff", 559, {135, 220, 175, 240}, "250"},
        {"FLEX TXH", 559, {125, 55, 165, 75}, "2800"},
        {"THP Comport 8", 6406, {297, 245, 387, 313}, nullptr},
        {"K3 PASSTHRU COMPORT", 6131, {1, 200, 90, 268}, nullptr},
        {"RTTY Step", 2458, {260, 250, 310, 265}, nullptr},
        {"CW Memory5 Tag", 2446, {345, 90, 380, 105}, nullptr},
        {"Reset", 1508, {280, 218, 322, 238}, nullptr},
        {"Enable AT-200PC", 2396, {130, 140, 240, 160}, nullptr},
        {"Cross Band Split", 2440, {340, 250, 440, 265}, nullptr},
        {"B26 IP", 1556, {205, 270, 380, 285}, nullptr},
        {"Save RXEQ", 5205, {10, 180, 95, 195}, nullptr},
    };
    for (const auto& c : cases) {
        // Looked up by name alone, because ids repeat: 2369 and 559 each occur twice in this list.
        CWnd* w = win->Field(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->GetDlgCtrlID(), c.id) << c.name;
        EXPECT_EQ(Place(w), c.place) << c.name;
        if (c.text) {
            EXPECT_EQ(w->GetWindowTextString(), c.text) << c.name;
        }
    }
    // Value labels and slider captions sit where the columns put them.
    const auto qsk = win->Row("CW\r\nQsk");
    // The row runs from the top caption to the value label at the bottom, both in the column from
    // x = 174 to 197.
    ASSERT_EQ(qsk.size(), 3u);
    EXPECT_EQ(Place(qsk[0]), CRect(174, 10, 197, 40));
    EXPECT_EQ(Place(qsk[2]), CRect(174, 185, 197, 205));
    const auto mic = win->Row("Mic\rGain");
    ASSERT_FALSE(mic.empty());
    EXPECT_EQ(mic[0]->GetDlgCtrlID(), 1503);
    EXPECT_EQ(Place(mic[0]), CRect(335, 190, 365, 210));
    // Shared ids: the four tuner boxes are one group over "INTERNAL TUNER", the TopTen boxes over "TVNPORT".
    EXPECT_EQ(win->Row("INTERNAL TUNER").size(), 4u);
    EXPECT_EQ(win->Row("TVNPORT").size(), 3u);
    // The last argument picks among controls with the same name and id, counting from 0, so 2 is
    // the third box.
    EXPECT_EQ(win->Field("TVNPORT", 582, 2)->GetWindowTextString(), "TopTen Devices Option 3");
    // "THP Comport 1" is first the box, then the port list beside it.
    EXPECT_EQ(win->CheckOf("THP Comport 1"), 0);
    // The id skips the box of that name and reaches the port list, which must be the same control
    // that the key "THP COMPORT" finds.
    EXPECT_EQ(win->Field("THP Comport 1", 6122), win->Field("THP COMPORT"));
}

TEST_F(CatalogueTest, FamilyCaptions) {
    const struct {
        // g_yaesu decides the keyer caption, g_rx340 the QSK caption (0, 1 and 2 for RX-331,
        // RX-340 and RX-400), and g_omni7 whether "FSK" joins the RTTY modes.
        int yaesu, rx340, omni7;
        const char* keyer;
        const char* qsk;
        std::vector<std::string> rttyModes;
    } cases[] = {{0, 0, 0, "Enable Keyer A", "QSK Fast RX-331", {"LSB", "USB"}},
                 {20, 1, 0, "Enable Keyer", "QSK Fast RX-340", {"LSB", "USB"}},
                 {0, 2, 1, "Enable Keyer A", "QSK Fast RX-400", {"LSB", "USB", "FSK"}}};
    for (const auto& c : cases) {
        g_yaesu = c.yaesu;
        g_k2 = c.yaesu ? 80 : 0;
        g_rx340 = c.rx340;
        g_omni7 = c.omni7;
        Make();
        EXPECT_NE(win->ControlByCaption(c.keyer), nullptr) << c.keyer;
        // The lookup name stays "Enable Keyer A" even when the box shows "Enable Keyer", so code
        // that uses the name works for every case here.
        EXPECT_EQ(win->Field("Enable Keyer A"), win->ControlByCaption(c.keyer)) << "found by the page's name";
        EXPECT_EQ(win->Field("RX331 SEMIBREAKIN"), win->ControlByCaption(c.qsk));
        EXPECT_EQ(win->Field("QSK Fast RX-331"), win->ControlByCaption(c.qsk));
        EXPECT_EQ(ListTexts(win->FieldAs<CComboBox>("RTTY Mode")), c.rttyModes);
    }
}

TEST_F(CatalogueTest, EnumerationFillsTheFifteenPortLists) {
    Make();
    // Has to come after Make, since it fills lists that must already exist.
    win->EnumerateComPorts(0);
    std::vector<std::pair<CListBox*, int>> lists = {{win->PrimaryPortList(), 1317},
                                                    {win->SecondPortList(), 2474}};
    for (const auto& [key, id] : std::vector<std::pair<std::string, int>>{{"K1EL COMPORT", 6106},
                                                                          {"STEPPIR COMPORT", 6107},
                                                                          {"LDG COMPORT", 6118},
                                                                          {"THP COMPORT", 6122},
                                                                          {"LPROTOR COMPORT", 6130},
                                                                          {"K3 PASSTHRU COMPORT", 6131}})
        lists.emplace_back(win->FieldAs<CListBox>(key), id);
    // The ids run on from the number: THP2 has 6400 and THP8 has 6406. With the two lists above
    // and the six named ones, these seven make fifteen.
    for (int n = 2; n <= 8; ++n)
        lists.emplace_back(win->FieldAs<CListBox>(strprintf("THP%d COMPORT", n)), 6398 + n);
    // Taken by the test itself to work out the expected length: with two COM numbers and one
    // device path, each list must hold 1 + 2 + 1 + 1 = 5 entries.
    const platform::SerialPortList ports = platform::ListSerialPorts();
    // The no-port entry, the system's ports, and the entry that takes a typed path.
    const int count = static_cast<int>(1 + ports.comNumbers.size() + ports.devices.size() + 1);
    for (const auto& [list, id] : lists) {
        ASSERT_NE(list, nullptr) << id;
        EXPECT_EQ(list->GetDlgCtrlID(), id);
        ASSERT_EQ(list->GetCount(), count) << id;
        std::string first;
        list->GetText(0, first);
        // Only the first entry depends on the list. The primary radio port starts with "COM0",
        // every other list with "NONE".
        EXPECT_EQ(first, id == 1317 ? "COM0" : "NONE") << id;
        // Starts at 1 to leave that differing entry out; from there on each list must repeat the
        // primary one, order included.
        for (int i = 1; i < count; ++i) {
            std::string a, b;
            list->GetText(i, a);
            win->PrimaryPortList()->GetText(i, b);
            EXPECT_EQ(a, b) << id << " entry " << i;
        }
    }
    EXPECT_EQ(lists.size(), 15u);
}

namespace {

// The transmit-audio sliders' upper ends for every radio their rules name, the earlier rule winning.
TEST_F(CatalogueTest, TransmitAudioRangesForEveryNamedRadio) {
    struct Radio {
        // Every field defaults to 0, so a case names only what makes its radio different, and the
        // loop still writes all ten globals each time. No separate clearing is needed.
        int k2 = 0, k4 = 0, kx = 0, omni7 = 0, yaesu = 0, yaesu20 = 0, ftdx101 = 0, kenwood70 = 0, hermes = 0,
            kachina = 0;
    };
    const struct {
        const char* name;
        Radio r;
        // Neighbouring cases differ on purpose in few values: ANAN is PowerSDR with microphone 50
        // instead of 70, and TS-590S is the plain Ten-Tec row except for speech at 100.
        int monitor, mic, speech;
    } cases[] = {
        {"K4", {.k2 = 110, .k4 = 1}, 60, 80, 30},
        {"Omni VII", {.omni7 = 1}, 127, 127, 127},
        {"K3", {.k2 = 100}, 60, 15, 42},
        {"KX3", {.k2 = 100, .kx = 1}, 60, 15, 42},
        {"K3 dual", {.k2 = 110}, 60, 15, 42},
        {"FT-950", {.k2 = 80, .yaesu = 20}, 255, 255, 255},
        {"FT-991", {.k2 = 80, .yaesu = 20, .yaesu20 = 3}, 255, 100, 255},
        {"FTdx-101D", {.k2 = 80, .yaesu = 60, .ftdx101 = 1}, 255, 100, 255},
        {"TS-990S", {.k2 = 70, .kenwood70 = 2}, 255, 255, 255},
        {"TS-890S", {.k2 = 70, .kenwood70 = 3}, 20, 100, 100},
        {"TS-590S", {.k2 = 70, .kenwood70 = 1}, 63, 15, 100},
        {"PowerSDR", {.k2 = 75}, 63, 70, 10},
        {"ANAN", {.k2 = 75, .hermes = 1}, 63, 50, 10},
        {"Kachina", {.kachina = 1}, 63, 255, 255},
        {"TS-2000", {.k2 = 90}, 63, 15, 127},
        {"Ten-Tec", {}, 63, 15, 127},
    };
    for (const auto& c : cases) {
        g_k2 = c.r.k2, g_k4 = c.r.k4, g_kx = c.r.kx, g_omni7 = c.r.omni7, g_yaesu = c.r.yaesu,
        g_yaesu20 = c.r.yaesu20, g_ftdx101 = c.r.ftdx101, g_kenwood70 = c.r.kenwood70, g_hermes = c.r.hermes,
        g_kachina = c.r.kachina;
        // Not part of Radio, so it is held at 0 here; with g_k2 at 75 a value of 3 would select
        // the Flex 6000 rather than PowerSDR or ANAN.
        g_slicemode = 0;
        Make();
        // As in SliderRangesByRadio, a missing slider counts as -1 and fails the comparison
        // instead of being dereferenced.
        auto max = [&](const char* name) {
            auto* s = win->FieldAs<CSlider>(name);
            return s ? s->GetRangeMax() : -1;
        };
        EXPECT_EQ(max("Monitor\rVolume"), c.monitor) << c.name;
        EXPECT_EQ(max("Mic\rGain"), c.mic) << c.name;
        EXPECT_EQ(g_micgainmax, c.mic) << c.name;
        EXPECT_EQ(max("SPEECH VALUE"), c.speech) << c.name;
    }
}

}  // namespace
