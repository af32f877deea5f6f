// The bar meter: readings by kind, marker places, texts, the stretch of the face and guarded scales.
#include "widgets/meter.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "panel/swl_panel.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "support/ui_script.h"
#include "widget_fixture.h"

namespace {

using widgettest::WidgetTest;

class Meter : public WidgetTest {
  protected:
    std::unique_ptr<CMeter> Make(float scale = 1.0f) {
        g_scalex = g_scaley = scale;
        auto m = std::make_unique<CMeter>();
        const int w = static_cast<int>(106 * static_cast<double>(scale));
        const int h = static_cast<int>(55 * static_cast<double>(scale));
        EXPECT_TRUE(m->Create(CRect(0, 0, w, h), &owner, 137, 0, 6500));
        m->SetScale(0, 6500, 4);
        m->SetScale(0, 150, 1);
        m->SetScale(0, 150, 2);
        m->SetScale(0, 50, 3);
        m->SetPeak(0, 4);
        return m;
    }
    // The first and last column of the run of colour c on row y through column x (-1, -1 when x is not c).
    static std::pair<int, int> Run(const platform::Image& img, COLORREF c, int x, int y) {
        if (img.at(x, y) != c) return {-1, -1};
        int first = x, last = x;
        while (img.at(first - 1, y) == c) --first;
        while (img.at(last + 1, y) == c) ++last;
        return {first, last};
    }
    static int Count(const platform::Image& img, COLORREF c, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width; ++x) n += img.at(x, y) == c;
        return n;
    }
};

TEST_F(Meter, StretchSourceFollowsThePanelScaleInSinglePrecision) {
    struct Case {
        float scale;
        int width, height;
    };
    // 1.4f is 1.39999998: 250 x it truncates to 349 and 55 x it to 76, so the 148 x 76 meter maps
    // 424 x 217 of the face (148000 / 349, 76000 / 349).
    const std::vector<Case> cases = {
        {1.0f, 424, 220}, {1.4f, 424, 217}, {2.0f, 424, 220}, {0.001f, 424, 220}};
    for (const Case& c : cases) {
        auto m = Make(c.scale);
        EXPECT_EQ(m->StretchSource(), CSize(c.width, c.height)) << c.scale;
        platform::GrabClient(m.get());
    }
}

TEST_F(Meter, ReadingsSetTheKindAndThePowerMultiplier) {
    auto m = Make();
    EXPECT_EQ(m->GetKind(), 4);
    EXPECT_EQ(m->GetSPeak(), 1);
    m->SetValue(150, 1, 10);
    EXPECT_EQ(m->GetKind(), 1);
    EXPECT_EQ(m->GetPower(), 15);
    EXPECT_EQ(m->GetPowerMultiplier(), 10);
    EXPECT_EQ(m->GetReflected(), 10);
    m->SetValue(100, 1, 3);
    EXPECT_EQ(m->GetPowerMultiplier(), 1);
    m->SetValue(120, 1, 0);
    EXPECT_EQ(m->GetPower(), 120) << "120 W is still on the scale as it is";
    EXPECT_EQ(m->GetPowerMultiplier(), 1);
    m->SetValue(121, 1, 0);
    EXPECT_EQ(m->GetPower(), 12) << "above 120 W the power is kept divided by 10";
    EXPECT_EQ(m->GetPowerMultiplier(), 10);
    g_amp_type = 2;
    g_a87oper = 1;  // as the KPA500's "^OS1;" report leaves it
    m->SetValue(100, 1, 3);
    g_a87oper = 0;
    EXPECT_EQ(m->GetPower(), 10) << "a KPA500 in operate keeps the power divided by 10";
    m->SetValue(1, 4, 0);
    EXPECT_EQ(m->GetSReading(), 1);
    EXPECT_EQ(m->GetKind(), 4);
    m->SetScale(0, 100, 5);
    EXPECT_EQ(m->GetKind(), 5);
}

TEST_F(Meter, ReadingTextsByKind) {
    auto m = Make();
    struct Case {
        int value, kind, second;
        const char* text;
    };
    const std::vector<Case> cases = {{150, 3, 0, "1.50 : 1"}, {100, 3, 0, "1.00 : 1"}, {150, 1, 10, "150"},
                                     {75, 1, 0, "75"},        {12, 2, 0, "12"},        {40, 5, 0, "40"},
                                     {2304, 4, 0, ""}};
    for (const Case& c : cases) {
        m->SetValue(c.value, c.kind, c.second);
        EXPECT_EQ(m->ReadingText(), c.text) << c.kind << " " << c.value;
    }
}

TEST_F(Meter, MarkersStandWhereTheFaceShowsTheReading) {
    auto m = Make();  // 106 pixels: usable width 94
    struct Case {
        int kind, value, x;
    };
    const std::vector<Case> cases = {
        {3, 150, 15 * 94 / 50 + 3},
        {3, 300, 59},
        {1, 75, 50},
        {2, 150, 97},
        {5, 50, 50},
        {4, 2304, 65},
        {4, 1152, 34},
        {4, 0, 3},
        {4, 6500, 91 + 3},
        {4, 4267, 94},
    };
    for (const Case& c : cases) EXPECT_EQ(m->MarkerX(c.kind, c.value), c.x) << c.kind << " " << c.value;
}

TEST_F(Meter, PaintDrawsTheMarkerAndTheNumbers) {
    auto m = Make();
    m->SetValue(150, 3, 0);
    platform::Image img = platform::GrabClient(m.get());
    EXPECT_EQ(img.at(31, 45), RGB(192, 0, 0)) << "SWR 1.50 marker";
    int blue = 0;
    for (int y = 5; y < 20; ++y)
        for (int x = 0; x < img.width; ++x)
            blue += GetBValue(img.at(x, y)) > 200 && GetRValue(img.at(x, y)) < 160;
    EXPECT_GT(blue, 10) << "the SWR text";

    // An S reading of 2303 is raised to 2304 by the paint and stands at S9.
    m->SetValue(2303, 4, 0);
    img = platform::GrabClient(m.get());
    EXPECT_EQ(m->GetSReading(), 2304);
    EXPECT_EQ(img.at(65, 33), RGB(192, 0, 0));
    EXPECT_EQ(img.at(65, 28), RGB(192, 0, 0)) << "the peak follows the reading";
    // Receiver B's line shows with dual watch only.
    g_smeterb = 1152;
    m->SetValue(2303, 4, 0);
    img = platform::GrabClient(m.get());
    EXPECT_NE(img.at(34, 43), RGB(192, 0, 0));
    g_dual = 1;
    m->SetValue(2303, 4, 0);
    img = platform::GrabClient(m.get());
    EXPECT_EQ(img.at(34, 43), RGB(192, 0, 0)) << "1152 + 1 at 31 + 3";
}

// Every transmit reading gets its dark-red marker from the needle's top (top + R / 2 + 3 = 27) down to
// bottom - 5 (50), at reading x S / span + 3 on its own scale.
TEST_F(Meter, EachTransmitReadingPaintsItsMarker) {
    struct Case {
        int kind, value, x;
    };
    const std::vector<Case> cases = {
        {5, 50, 50 * 94 / 100 + 3},  // ALC on its 0..100 scale
        {2, 75, 75 * 94 / 150 + 3},  // reflected power
        {1, 75, 75 * 94 / 150 + 3},  // forward power
        {1, 50, 50 * 94 / 150 + 3},
    };
    for (const Case& c : cases) {
        auto m = Make();
        m->SetValue(c.value, c.kind, 0);
        const platform::Image img = platform::GrabClient(m.get());
        for (int y : {30, 45}) EXPECT_EQ(img.at(c.x, y), RGB(192, 0, 0)) << c.kind << " " << c.value << " y " << y;
        EXPECT_EQ(Run(img, RGB(192, 0, 0), c.x, 45), std::make_pair(c.x - 1, c.x + 1)) << "a 3-pixel line";
    }
}

// The S face: the peak's green line (position + 3, from top + R / 2 = 24 to top + 0.6 R = 29) and the
// reading's dark-red line (position + 3, down to top + 0.75 R = 36), each 3 pixels wide. A peak of 2303 and
// a reading of 1151 are each raised by 1 by the paint: S9 at 62 + 3 and half of it at 31 + 3.
TEST_F(Meter, TheSPeakAndTheSReadingEachStandAsAThreePixelLine) {
    auto m = Make();
    m->SetValue(1151, 4, 0);
    m->SetPeak(2303, 4);
    const platform::Image img = platform::GrabClient(m.get());
    EXPECT_EQ(Run(img, RGB(0, 192, 0), 65, 26), std::make_pair(64, 66)) << "the peak";
    EXPECT_NE(img.at(65, 31), RGB(0, 192, 0)) << "the peak's line is short";
    EXPECT_EQ(Run(img, RGB(192, 0, 0), 34, 33), std::make_pair(33, 35)) << "the reading";
}

// The peak forward power stands as a short green line from top + R / 2 (24) to top + 0.6 R (29), so it
// never reaches up into the printed numbers.
TEST_F(Meter, ThePeakPowerLineIsShortAndGreen) {
    auto m = Make();
    m->SetValue(100, 1, 0);
    platform::GrabClient(m.get());
    m->SetValue(50, 1, 0);  // the peak stays at 100 W
    const platform::Image img = platform::GrabClient(m.get());
    const int x = 100 * 94 / 150 + 3;
    EXPECT_EQ(img.at(x, 26), RGB(0, 192, 0));
    for (int y : {12, 16, 19}) EXPECT_NE(img.at(x, y), RGB(0, 192, 0)) << "y " << y;
    EXPECT_EQ(img.at(50 * 94 / 150 + 3, 45), RGB(192, 0, 0)) << "the reading itself";
}

// The S face at its own size (the meter four times its design size): the nine S units in dark ink up to S9,
// which stands where the marker of 2304 stands (65 x 4), and beyond it the four marks +10..+40 in red.
TEST_F(Meter, TheSFacePrintsItsUnitsInInkAndTheFourMarksBeyondS9InRed) {
    auto m = Make(4.0f);
    const platform::Image img = platform::GrabClient(m.get());
    const int y = 100;  // through the ticks, below their numbers and above the baseline and the markers
    std::map<COLORREF, int> seen;
    for (int x = 0; x < img.width; ++x) ++seen[img.at(x, y)];
    COLORREF paper = 0;
    for (const auto& [c, n] : seen)
        if (n > seen[paper]) paper = c;
    int ink = 0, red = 0, inkBeyond = 0, redBefore = 0;
    for (int x = 4; x < img.width - 4; ++x) {
        const COLORREF c = img.at(x, y);
        if (c == paper || img.at(x - 1, y) == c) continue;  // one count per mark
        const bool isRed = GetRValue(c) > 150 && GetGValue(c) < 80 && GetBValue(c) < 80;
        const bool isInk = GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
        if (isRed) ++red, redBefore += x < 65 * 4 - 4;
        if (isInk) ++ink, inkBeyond += x > 65 * 4 + 4;
    }
    EXPECT_EQ(ink, 9) << "S 1..9";
    EXPECT_EQ(red, 4) << "+10..+40";
    EXPECT_EQ(inkBeyond, 0);
    EXPECT_EQ(redBefore, 0);
}

// Each face at its own size (the meter four times its design size, so one meter pixel is four face pixels):
// a reading's printed tick stands where its marker stands at design size (reading x 94 / span + 3, S9 at
// 65), and it carries its number above it.
TEST_F(Meter, EachFacePrintsItsNumberedTicksWhereTheirReadingsMarkersStand) {
    struct Row {
        int kind, low, high;
        double designX;
        const char* what;
    };
    const std::vector<Row> rows = {
        {4, 0, 6500, 65, "S9"},
        {1, 0, 150, 50 * 94 / 150.0 + 3, "50 W"},
        {1, 0, 150, 100 * 94 / 150.0 + 3, "100 W"},
        {2, 0, 150, 25 * 94 / 150.0 + 3, "25 W reflected"},
        {3, 0, 50, 20 * 94 / 50.0 + 3, "SWR 2"},
        {3, 0, 50, 50 * 94 / 50.0 + 3, "SWR at the end of its scale"},
        {5, 0, 100, 80 * 94 / 100.0 + 3, "ALC 80"},
    };
    auto isMark = [](COLORREF c) {
        const bool ink = GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
        const bool red = GetRValue(c) > 150 && GetGValue(c) < 80 && GetBValue(c) < 80;
        return ink || red;
    };
    for (const Row& r : rows) {
        auto m = Make(4.0f);
        m->SetScale(r.low, r.high, r.kind);
        ASSERT_EQ(m->GetKind(), r.kind) << r.what;
        const platform::Image img = testsupport::Snapshot(m.get(), std::string("face_") + std::to_string(r.kind));
        const int want = static_cast<int>(std::lround(r.designX * 4));
        // The tick's run of marked pixels across a row through the ticks, below their numbers.
        int first = -1, last = -1;
        for (int x = want - 8; x <= want + 8; ++x)
            if (isMark(img.at(x, 100))) {
                if (first < 0) first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << r.what << ": no tick near " << want;
        EXPECT_LE(std::abs((first + last) / 2.0 - want), 1.0) << r.what << " tick " << first << ".." << last;
        int printed = 0;
        for (int y = 50; y < 84; ++y)
            for (int x = want - 12; x <= want + 12; ++x) printed += isMark(img.at(x, y));
        EXPECT_GT(printed, 20) << r.what << ": its number";
    }
}

// The sunken frame: grey outer left and top edge, dark inner, light right and bottom, inner and outer.
TEST_F(Meter, TheFrameIsSunken) {
    auto m = Make();
    const platform::Image img = platform::GrabClient(m.get());
    EXPECT_EQ(img.at(0, 30), RGB(128, 128, 128));
    EXPECT_EQ(img.at(50, 0), RGB(128, 128, 128));
    EXPECT_EQ(img.at(1, 30), RGB(63, 63, 63));
    EXPECT_EQ(img.at(50, 1), RGB(63, 63, 63));
    EXPECT_EQ(img.at(img.width - 1, 30), RGB(192, 192, 192));
    EXPECT_EQ(img.at(50, img.height - 1), RGB(192, 192, 192));
    for (int y : {5, 30, 50}) EXPECT_EQ(img.at(img.width - 2, y), RGB(192, 192, 192)) << "inner right edge, y " << y;
    EXPECT_EQ(img.at(50, img.height - 2), RGB(192, 192, 192)) << "inner bottom edge";
}

TEST_F(Meter, ScalesWithoutRangeDrawNoMarker) {
    auto m = Make();
    m->SetScale(7, 7, 3);
    m->SetValue(150, 3, 0);
    EXPECT_EQ(m->MarkerX(3, 150), 0);
    platform::GrabClient(m.get());
    m->SetScale(0, 2304, 4);
    m->SetValue(3000, 4, 0);
    platform::GrabClient(m.get());
    m->SetScale(5, 5, 1);
    m->SetValue(80, 1, 0);
    platform::GrabClient(m.get());
    m->SetValue(80, 9, 0);
    m->SetPeak(80, 0);
    EXPECT_EQ(m->GetKind(), 1) << "an unknown kind changes nothing";
}

TEST_F(Meter, WhileTheWattmeterDrivesItOnlyPowerRepaints) {
    auto m = Make();
    m->SetValue(150, 3, 0);
    const platform::Image swr = platform::GrabClient(m.get());
    g_meterhold = 2;
    m->SetValue(300, 3, 0);
    EXPECT_EQ(platform::GrabClient(m.get()).pixels, swr.pixels) << "stored without repainting";
    EXPECT_EQ(m->GetSwr(), 300);
    m->SetValue(50, 1, 0);
    EXPECT_NE(platform::GrabClient(m.get()).pixels, swr.pixels);
}

}  // namespace
