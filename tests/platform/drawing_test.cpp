// Drawing with CDC: GDI geometry, text and fonts, blits, and window pictures written as PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/dispatch.h"
#include "platform/gdi.h"
#include "platform/render.h"
#include "platform/wnd.h"
#include "support/app_fixture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC with a white bitmap of its own.
struct Canvas {
    CDC dc;
    CBitmap bm;
    CBitmap* old = nullptr;
    // The bitmap is selected before the fill, because drawing goes to whichever bitmap the DC
    // holds at that moment.
    Canvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bm.CreateCompatibleBitmap(&dc, w, h);
        old = dc.SelectObject(&bm);
        dc.FillSolidRect(0, 0, w, h, kWhite);
    }
    // Members are destroyed in reverse order, bm before dc. Putting the old bitmap back first
    // means bm is no longer selected when it goes.
    ~Canvas() { dc.SelectObject(old); }
};

class Drawing : public testsupport::AppTest {};

TEST_F(Drawing, RectangleFillsInsideAndFramesOnItsEdges) {
    Canvas c(40, 40);
    CPen pen(PS_SOLID, 1, kBlue);
    CBrush brush(kRed);
    CPen* op = c.dc.SelectObject(&pen);
    CBrush* ob = c.dc.SelectObject(&brush);
    // Covers pixels 10 to 19 both ways: the pen's frame lies on 10 and 19, the brush fills what is
    // between, and 20 is already outside.
    c.dc.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(c.dc.GetPixel(10, 10), kBlue);
    EXPECT_EQ(c.dc.GetPixel(19, 19), kBlue);
    EXPECT_EQ(c.dc.GetPixel(20, 20), kWhite) << "right and bottom are outside";
    EXPECT_EQ(c.dc.GetPixel(15, 15), kRed);
    c.dc.SelectStockObject(NULL_PEN);
    // The pen is now the null one, so there is no frame, and the fill stops one pixel short of
    // where the frame would end: 25 to 28 are red, 29 stays white.
    c.dc.Rectangle(25, 25, 30, 30);
    EXPECT_EQ(c.dc.GetPixel(28, 28), kRed);
    EXPECT_EQ(c.dc.GetPixel(29, 29), kWhite) << "without a pen one pixel less is filled";
    c.dc.SelectObject(op);
    c.dc.SelectObject(ob);
    // Compares handles, not CPen pointers, so it holds even if the DC hands out another wrapper
    // for the same pen.
    EXPECT_EQ(c.dc.GetCurrentPen()->m_hObject, op->m_hObject);

    CRect r(0, 0, 8, 8);
    // The first colour goes to the top and left edges, the second to the right and bottom, at 8 -
    // 1 = 7. The corners 7, 0 and 0, 7 belong to the second colour, and the inside is left alone.
    c.dc.Draw3dRect(&r, kRed, kBlue);
    EXPECT_EQ(c.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(c.dc.GetPixel(6, 0), kRed);
    EXPECT_EQ(c.dc.GetPixel(7, 0), kBlue);
    EXPECT_EQ(c.dc.GetPixel(0, 7), kBlue);
    EXPECT_EQ(c.dc.GetPixel(3, 3), kWhite);
}

TEST_F(Drawing, LinesLeaveOutTheirLastPixelWhicheverWayTheyRun) {
    Canvas c(40, 40);
    CPen pen(PS_SOLID, 1, kBlack);
    CPen* op = c.dc.SelectObject(&pen);
    // Right, left, down, up and two diagonals, placed apart so that no line covers the end pixel
    // of another.
    struct Case {
        int x0, y0, x1, y1;
    } cases[] = {{5, 5, 15, 5},   {15, 10, 5, 10},  {20, 5, 20, 15},
                 {25, 15, 25, 5}, {30, 30, 35, 35}, {35, 20, 30, 25}};
    for (const auto& k : cases) {
        c.dc.MoveTo(k.x0, k.y0);
        c.dc.LineTo(k.x1, k.y1);
        EXPECT_EQ(c.dc.GetPixel(k.x0, k.y0), kBlack) << k.x0 << "," << k.y0;
        EXPECT_EQ(c.dc.GetPixel(k.x1, k.y1), kWhite) << k.x1 << "," << k.y1;
        // Halves the signed distance, which also works for lines running backwards. From 35, 20 to
        // 30, 25 it gives 35 - 2 = 33 and 20 + 2 = 22, a pixel on the diagonal.
        const int mx = k.x0 + (k.x1 - k.x0) / 2, my = k.y0 + (k.y1 - k.y0) / 2;
        EXPECT_EQ(c.dc.GetPixel(mx, my), kBlack) << mx << "," << my;
    }
    c.dc.SelectObject(op);
}

TEST_F(Drawing, PieRunsCounterClockwiseFromStartToEnd) {
    Canvas c(41, 41);
    CBrush brush(kRed);
    c.dc.SelectObject(&brush);
    c.dc.SelectStockObject(NULL_PEN);
    // From the radial through the right-hand point to the one through the top point: the upper right quarter.
    c.dc.Pie(0, 0, 41, 41, 40, 20, 20, 0);
    // The centre is at 20, 20. The first point lies in the upper right quarter; the next two,
    // upper left and lower right, would be red if the pie ran the other way round.
    EXPECT_EQ(c.dc.GetPixel(30, 10), kRed);
    EXPECT_EQ(c.dc.GetPixel(10, 10), kWhite);
    EXPECT_EQ(c.dc.GetPixel(30, 30), kWhite);
    // The brush was declared after the canvas and so is destroyed first; the DC lets go of it
    // here.
    c.dc.SelectStockObject(WHITE_BRUSH);
    c.dc.SelectStockObject(BLACK_PEN);
    Canvas d(41, 41);
    d.dc.Arc(0, 0, 41, 41, 20, 0, 40, 20);  // top to right: three quarters, the long way round
    // The leftmost and the lowest point are on the long way round. The third point, 34, 6, is on
    // the circle in the upper right quarter, since 20 / 1.414 is about 14, and that quarter must
    // stay empty.
    EXPECT_EQ(d.dc.GetPixel(0, 20), kBlack);
    EXPECT_EQ(d.dc.GetPixel(20, 40), kBlack);
    EXPECT_EQ(d.dc.GetPixel(34, 6), kWhite);
}

TEST_F(Drawing, FontsComeFromTheInstalledFacesAndHeightsFollowGdi) {
    CClientDC screen(nullptr);
    // Selects a font just for the measurement and puts the old one back, so the screen DC does not
    // hold on to the font under test.
    auto extentOf = [&](CFont& f, const char* s) {
        CFont* old = screen.SelectObject(&f);
        CSize e = screen.GetTextExtent(s);
        screen.SelectObject(old);
        return e;
    };
    CFont arial, mono, arialCell;
    ASSERT_TRUE(arial.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0,
                                 PROOF_QUALITY, 0, "Arial"));
    ASSERT_TRUE(
        mono.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH | FF_MODERN, "Arial"));
    ASSERT_TRUE(arialCell.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
    EXPECT_NE(extentOf(arial, "iiii").cx, extentOf(arial, "MMMM").cx) << "proportional";
    // This font also names Arial, but with FIXED_PITCH; the pitch must win over the face name,
    // giving "iiii" and "MMMM" the same width.
    EXPECT_EQ(extentOf(mono, "iiii").cx, extentOf(mono, "MMMM").cx) << "fixed pitch";
    // The text's height is that of the whole cell, which adds the leading to the 20 pixels of the
    // characters, so it must come out above 20. For a positive height the 20 is the cell itself.
    EXPECT_GT(extentOf(arial, "M").cy, 20) << "a negative height is the character height";
    EXPECT_NEAR(extentOf(arialCell, "M").cy, 20, 1) << "a positive height is the cell height";
    LOGFONT lf;
    ASSERT_GT(arial.GetLogFont(&lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    CFont pt;
    ASSERT_TRUE(pt.CreatePointFont(120, "Arial"));
    pt.GetLogFont(&lf);
    // The size is given in tenths of a point: 120 is 12 points, and 12 * 96 / 72 = 16 pixels. The
    // minus sign marks it as a character height.
    EXPECT_EQ(lf.lfHeight, -16) << "12 points at 96 dpi";
}

// The text "Mg" as a font draws it, black on white.
std::vector<COLORREF> TextPicture(CFont& font) {
    // Reads the canvas back row by row as 80 * 50 = 4000 colours, so two pictures can be compared
    // with ==. Text and background are fixed here, which leaves the font as the one thing that can
    // make pictures differ.
    Canvas c(80, 50);
    CFont* old = c.dc.SelectObject(&font);
    c.dc.SetTextColor(kBlack);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.TextOut(4, 4, "Mg");
    // The font belongs to the caller, so the DC gives it up before the canvas goes.
    c.dc.SelectObject(old);
    std::vector<COLORREF> px;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x) px.push_back(c.dc.GetPixel(x, y));
    return px;
}

TEST_F(Drawing, FontsThatDifferInOneAttributeDrawDifferently) {
    struct Case {
        const char* what;
        int height;
        int weight;
        BYTE italic, underline, strikeOut, quality, pitch;
        const char* face;
    };
    // The cases below repeat this row with a single field changed, so a picture that differs can
    // be put down to that field. A new case should keep to this.
    const Case base{"base", -18, FW_NORMAL, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial"};
    const Case cases[] = {
        {"italic", -18, FW_NORMAL, 1, 0, 0, ANTIALIASED_QUALITY, 0, "Arial"},
        {"underlined", -18, FW_NORMAL, 0, 1, 0, ANTIALIASED_QUALITY, 0, "Arial"},
        {"struck out", -18, FW_NORMAL, 0, 0, 1, ANTIALIASED_QUALITY, 0, "Arial"},
        {"bold", -18, FW_BOLD, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial"},
        {"taller", -22, FW_NORMAL, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial"},
        {"cell height", 18, FW_NORMAL, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial"},
        {"not antialiased", -18, FW_NORMAL, 0, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial"},
        {"fixed pitch", -18, FW_NORMAL, 0, 0, 0, ANTIALIASED_QUALITY, FIXED_PITCH, "Arial"},
        {"serif face", -18, FW_NORMAL, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Times New Roman"},
    };
    auto make = [](CFont& f, const Case& c) {
        return f.CreateFont(c.height, 0, 0, 0, c.weight, c.italic, c.underline, c.strikeOut, ANSI_CHARSET,
                            OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, c.quality, c.pitch, c.face);
    };
    CFont first, again;
    ASSERT_TRUE(make(first, base));
    const std::vector<COLORREF> plain = TextPicture(first);
    // Makes sure there is ink at all; two blank pictures would pass the comparison of the font
    // made again.
    ASSERT_NE(std::count(plain.begin(), plain.end(), kWhite), static_cast<long>(plain.size()));
    ASSERT_TRUE(make(again, base));
    // Drawing has to be repeatable first, or a difference in the cases below would prove nothing.
    EXPECT_EQ(TextPicture(again), plain) << "the same font made again draws the same";
    for (const Case& c : cases) {
        CFont f;
        ASSERT_TRUE(make(f, c)) << c.what;
        EXPECT_NE(TextPicture(f), plain) << c.what;
        CFont second;  // made again after the first: still its own look
        ASSERT_TRUE(make(second, c)) << c.what;
        // Guards against a font made later being given the look of another one, for instance the
        // plain font that shares all but one attribute with it.
        EXPECT_EQ(TextPicture(second), TextPicture(f)) << c.what;
    }
}

TEST_F(Drawing, ExtremeFontHeightsStayWithinAScreen) {
    CClientDC screen(nullptr);
    // INT_MIN is the sharpest of these: its positive counterpart does not fit in an int, so the
    // height cannot simply be negated. Whatever was asked for, the text must measure between 1 and
    // 8192 pixels high.
    for (int height : {INT_MIN, INT_MAX, -100000, 100000}) {
        CFont f;
        ASSERT_TRUE(f.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
        CFont* old = screen.SelectObject(&f);
        const CSize e = screen.GetTextExtent("M");
        screen.SelectObject(old);
        EXPECT_GT(e.cy, 0) << height;
        EXPECT_LE(e.cy, 2 * 4096) << height;
    }
}

TEST_F(Drawing, TextIsPlacedByAlignmentAndDrawText) {
    Canvas c(200, 60);
    CFont f;
    f.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    c.dc.SelectObject(&f);
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT measures instead of drawing: it sets the rectangle to the text's size and
    // returns the height, so the canvas is still white for the checks that follow.
    int h = c.dc.DrawText("Hello", &calc, DT_CALCRECT | DT_SINGLELINE);
    CSize ext = c.dc.GetTextExtent("Hello");
    EXPECT_EQ(calc.Width(), ext.cx);
    EXPECT_EQ(h, ext.cy);
    // Opaque background fills exactly the text box.
    c.dc.SetBkColor(kBlue);
    c.dc.SetTextColor(kRed);
    c.dc.SetTextAlign(TA_RIGHT | TA_TOP);
    c.dc.TextOut(100, 0, "Hello");
    // With TA_RIGHT the x given is the right edge, which is itself outside the box. The background
    // covers 100 - ext.cx up to 99, so the pixels on either side of that span must be white.
    EXPECT_EQ(c.dc.GetPixel(100 - ext.cx, 1), kBlue);
    EXPECT_EQ(c.dc.GetPixel(100 - ext.cx - 1, 1), kWhite);
    EXPECT_EQ(c.dc.GetPixel(100, 1), kWhite);
    // Centred in a rectangle.
    c.dc.SetTextAlign(TA_LEFT | TA_TOP);
    CRect box(0, 30, 200, 60);
    c.dc.DrawText("Hi", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    CSize hi = c.dc.GetTextExtent("Hi");
    // The top left corner of the centred text box. If "Hi" measured 20 x 18, it would be at (200 -
    // 20) / 2 = 90 and 30 + (30 - 18) / 2 = 36. The next check looks one pixel further left, at
    // mid-height of the box.
    EXPECT_EQ(c.dc.GetPixel((200 - hi.cx) / 2, 30 + (30 - hi.cy) / 2), kBlue);
    EXPECT_EQ(c.dc.GetPixel((200 - hi.cx) / 2 - 1, 45), kWhite);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.FillSolidRect(0, 0, 200, 60, kWhite);
    c.dc.DrawText("&&Hi", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // DrawText turns "&&" into one ampersand, while GetTextExtent takes its text as it stands, so
    // the width to centre by is that of "&Hi".
    CSize amp = c.dc.GetTextExtent("&Hi");
    EXPECT_EQ(c.dc.GetPixel((200 - amp.cx) / 2, 30 + (30 - amp.cy) / 2), kWhite)
        << "no background when transparent";
    // Counts pixels of the pure text colour; blended ones at the edges of letters do not match, so
    // the bound is kept low.
    int red = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 30; y < 60; ++y)
            if (c.dc.GetPixel(x, y) == kRed) ++red;
    EXPECT_GT(red, 5) << "the text itself is drawn";
    // The font was declared after the canvas and is destroyed before it, so the DC is given a
    // stock font first.
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Drawing, TextBreaksItsLinesAtCarriageReturnsAndLineFeedsAsWindowsDoes) {
    Canvas c(200, 120);
    CFont f;
    f.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    c.dc.SelectObject(&f);
    const int line = c.dc.GetTextExtent("Speech").cy;
    const int widest = std::max(c.dc.GetTextExtent("Speech").cx, c.dc.GetTextExtent("Output").cx);
    // A lone \r, a lone \n and the pair \r\n each end one line. Two breaks in a row leave an empty
    // line between the words, which makes three.
    const struct {
        const char* text;
        int lines;
    } cases[] = {
        {"Speech\rOutput", 2},   {"Speech\nOutput", 2},       {"Speech\r\nOutput", 2},
        {"Speech\r\rOutput", 3}, {"Speech\r\n\r\nOutput", 3}, {"Speech Output", 1},
    };
    for (const auto& k : cases) {
        CRect calc(0, 0, 200, 0);
        EXPECT_EQ(c.dc.DrawText(k.text, &calc, DT_CALCRECT | DT_CENTER | DT_WORDBREAK), k.lines * line)
            << k.text;
        if (k.lines > 1) {
            // Starts from a width of 0 and without DT_WORDBREAK, so the width that comes back is
            // that of the longest line and not one handed in.
            CRect widthOnly(0, 0, 0, 0);
            c.dc.DrawText(k.text, &widthOnly, DT_CALCRECT);
            EXPECT_EQ(widthOnly.Width(), widest) << "no line holds more than one word: " << k.text;
        }
    }
    // On one line each break is one blank.
    CRect one(0, 0, 0, 0);
    c.dc.DrawText("Speech\rOutput", &one, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(one.Width(), c.dc.GetTextExtent("Speech Output").cx);
    // Drawn: ink on two separate bands of rows, the second a line below the first.
    c.dc.SetTextColor(kBlack);
    c.dc.SetBkMode(TRANSPARENT);
    CRect box(0, 0, 200, 120);
    c.dc.DrawText("Vox\rGain", &box, DT_CENTER | DT_WORDBREAK);
    // Marks the rows that hold any ink. A band starts at an inked row whose upper neighbour is
    // blank, so two lines of text with a gap between them count as 2.
    std::vector<bool> inked(120, false);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            if (c.dc.GetPixel(x, y) != kWhite) inked[static_cast<size_t>(y)] = true;
    int bands = 0;
    for (int y = 0; y < 120; ++y)
        if (inked[static_cast<size_t>(y)] && (y == 0 || !inked[static_cast<size_t>(y - 1)])) ++bands;
    EXPECT_EQ(bands, 2);
    bool below = false;
    // Rows from line to 2 * line - 1 are the second line's place. The count of bands alone would
    // also accept a second word drawn too far down.
    for (int y = line; y < 2 * line; ++y) below = below || inked[static_cast<size_t>(y)];
    EXPECT_TRUE(below) << "the second word is on the second line";
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(Drawing, BlitsCopyStretchAndMapMonochrome) {
    Canvas src(4, 4);
    src.dc.FillSolidRect(0, 0, 2, 2, kRed);
    Canvas dst(20, 20);
    ASSERT_TRUE(dst.dc.BitBlt(5, 5, 4, 4, &src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.dc.GetPixel(5, 5), kRed);
    // The red square is 2 x 2, so after the copy to 5, 5 it covers 5 and 6, and 7, 7 is white.
    EXPECT_EQ(dst.dc.GetPixel(7, 7), kWhite);
    ASSERT_TRUE(dst.dc.StretchBlt(10, 10, 8, 8, &src.dc, 0, 0, 4, 4, SRCCOPY));
    // 4 pixels stretched to 8 double in size: the red part, 2 wide, becomes 4 wide and ends at 13.
    EXPECT_EQ(dst.dc.GetPixel(13, 13), kRed);
    EXPECT_EQ(dst.dc.GetPixel(14, 14), kWhite);
    // A monochrome bitmap: white bits take the background colour, black bits the text colour.
    const unsigned char bits[] = {0xF0, 0, 0xF0, 0};  // two rows of 8, padded to 16 bits
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(8, 2, 1, 1, bits));
    CDC m;
    m.CreateCompatibleDC(&dst.dc);
    CBitmap* old = m.SelectObject(&mono);
    // The colours are set on the DC drawn to, not on the monochrome one, since it is the target's
    // colours that the bits are turned into.
    dst.dc.SetTextColor(kBlue);
    dst.dc.SetBkColor(kRed);
    dst.dc.BitBlt(0, 0, 8, 2, &m, 0, 0, SRCCOPY);
    // 0xF0 has its left four bits set and its right four clear, so columns 0 to 3 take the
    // background red and 4 to 7 the text blue.
    EXPECT_EQ(dst.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(dst.dc.GetPixel(7, 1), kBlue);
    m.SelectObject(old);
    BITMAP info;
    mono.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmBitsPixel, 1);
}

// A part of a picture: drawn from its own place, stretched from its own place, shifted within the same
// picture, and black where it reaches beyond the picture's edge.
TEST_F(Drawing, BlitsOfAPartTakeThatPartOnly) {
    Canvas src(4, 4);
    src.dc.FillSolidRect(2, 2, 2, 2, kRed);
    Canvas dst(20, 20);
    ASSERT_TRUE(dst.dc.BitBlt(0, 0, 2, 2, &src.dc, 2, 2, SRCCOPY));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(dst.dc.GetPixel(1, 1), kRed);
    EXPECT_EQ(dst.dc.GetPixel(2, 2), kWhite);
    ASSERT_TRUE(dst.dc.StretchBlt(10, 10, 8, 8, &src.dc, 1, 1, 2, 2, SRCCOPY));
    // Source pixels 1 and 2 are each drawn 4 wide, onto 10 to 13 and 14 to 17. Of the four pixels
    // taken just 2, 2 is red, so red fills the lower right quarter alone.
    EXPECT_EQ(dst.dc.GetPixel(10, 10), kWhite);
    EXPECT_EQ(dst.dc.GetPixel(13, 13), kWhite);
    EXPECT_EQ(dst.dc.GetPixel(14, 14), kRed);
    EXPECT_EQ(dst.dc.GetPixel(17, 17), kRed);
    EXPECT_EQ(dst.dc.GetPixel(17, 10), kWhite);
    // Source and target overlap: columns 1 to 3 move to 0 to 2. Red, once in columns 2 and 3, is
    // now in 1 and 2 as well as 3, which the copy does not write to. A copy that read pixels it
    // had already overwritten would spoil this.
    ASSERT_TRUE(src.dc.BitBlt(0, 0, 3, 4, &src.dc, 1, 0, SRCCOPY));  // one pixel to the left, in place
    EXPECT_EQ(src.dc.GetPixel(0, 2), kWhite);
    EXPECT_EQ(src.dc.GetPixel(1, 2), kRed);
    EXPECT_EQ(src.dc.GetPixel(2, 3), kRed);
    EXPECT_EQ(src.dc.GetPixel(3, 3), kRed);
    // Asks for four columns from column 2 of a picture 4 wide, so two exist and land on 0 and 1,
    // and the other two lie beyond the edge.
    ASSERT_TRUE(dst.dc.BitBlt(0, 5, 4, 2, &src.dc, 2, 2, SRCCOPY));
    EXPECT_EQ(dst.dc.GetPixel(1, 5), kRed);
    EXPECT_EQ(dst.dc.GetPixel(2, 5), RGB(0, 0, 0));
}

TEST_F(Drawing, ObjectsSurviveDeletionWhileSelected) {
    Canvas c(10, 10);
    {
        auto* brush = new CBrush(kRed);
        c.dc.SelectObject(brush);
        delete brush;  // still selected: the DC keeps it alive
    }
    CRect r(0, 0, 5, 5);
    // The CBrush object has been deleted, so the brush is asked for from the DC and not taken
    // through the old pointer.
    c.dc.FillRect(&r, c.dc.GetCurrentBrush());
    EXPECT_EQ(c.dc.GetPixel(2, 2), kRed);
    c.dc.SelectStockObject(WHITE_BRUSH);
    HBRUSH raw = CreateSolidBrush(kBlue);
    EXPECT_TRUE(DeleteObject(raw));
    // Stock objects are shared and must not be ended by a caller, so the call reports FALSE,
    // unlike the one for the brush made above.
    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));
}

// Paints through two DCs that are open together. What the second one draws must appear along with
// what the first one drew, and the blue pixel at 50, 50 is there to show it.
class Scene : public CWnd {
  public:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(0, 128, 0));
        dc.FillSolidRect(10, 10, 20, 20, kRed);
        CClientDC again(this);  // a second DC on the same window at the same time
        again.SetPixel(50, 50, kBlue);
    }
};

TEST_F(Drawing, WindowPictureIsWrittenAsPngAndReadsBackTheSame) {
    Scene scene;
    // A popup without caption or border, so window and client area coincide and the coordinates
    // used in OnPaint are also those of the window's picture.
    ASSERT_TRUE(scene.CreateEx(0, nullptr, "scene", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    const std::string path = dir.file("scene.png");
    ASSERT_TRUE(platform::RenderWindowToPng(&scene, path));
    platform::Image png = platform::LoadPng(path);
    platform::Image live = platform::GrabWindow(&scene);
    ASSERT_EQ(png.width, 120);
    ASSERT_EQ(png.height, 80);
    // PNG loses nothing, so the file must match a picture taken straight from the window pixel for
    // pixel.
    EXPECT_EQ(png.pixels, live.pixels);
    EXPECT_EQ(png.at(15, 15), kRed);
    EXPECT_EQ(png.at(50, 50), kBlue);
    EXPECT_EQ(png.at(100, 70), RGB(0, 128, 0));
    // Column 120 is one past the last. The answer there has its top byte set, which RGB leaves at
    // zero, so it cannot be mistaken for a real colour.
    EXPECT_EQ(png.at(120, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(platform::LoadPng(dir.file("missing.png")).empty());
    EXPECT_FALSE(platform::RenderWindowToPng(nullptr, path));
}

TEST_F(Drawing, SystemColoursAndMetrics) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), kBlack);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 23);
    CRect desk;
    GetDesktopWindow()->GetWindowRect(&desk);
    EXPECT_EQ(desk.Width(), GetSystemMetrics(SM_CXSCREEN));
    CRect r(0, 0, 100, 100);
    AdjustWindowRectEx(&r, WS_CHILD | WS_CAPTION, FALSE, 0);
    // The frame adds 3 pixels on each side and the caption another 23 on top: 0 - 3 - 23 = -26,
    // and 100 + 3 = 103 at the right and bottom.
    EXPECT_EQ(r, CRect(-3, -26, 103, 103));
    // 7 * 6 / 4 is 10.5, which MulDiv rounds to 11; plain integer division would give 10.
    EXPECT_EQ(MulDiv(7, 6, 4), 11);
}

}  // namespace
