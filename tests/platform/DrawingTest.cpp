// Pixel rules of the device context on offscreen images.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QPixmap>
#include <functional>

#include "base/BitmapRegistry.h"
#include "base/DC.h"
#include "platform/Bitmaps.h"
#include "platform/Fonts.h"
#include "platform/ImageDC.h"
#include "tests/platform/QtTestApp.h"

namespace {

// QRgb keeps red in the higher byte and COLORREF in the lowest, so the channels are taken apart
// and put together again. Alpha is dropped, which allows comparison with plain RGB values.
COLORREF Px(const QImage& img, int x, int y) {
    const QRgb p = img.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Bounding box of the pixels that differ from the background colour.
CRect InkBox(const QImage& img, COLORREF background) {
    // Stays an empty rectangle when no pixel differs, which is what the "empty fill" case expects.
    CRect box;
    bool any = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (Px(img, x, y) == background) continue;
            if (!any) {
                // Right and bottom are one past the last pixel, as in Win32 rectangles. A single
                // pixel at (5, 6) gives (5, 6, 6, 7).
                box = CRect(x, y, x + 1, y + 1);
                any = true;
            }
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
}

// A background where every pixel differs from its neighbours, so any stray change shows.
QImage Patterned(int w, int h) {
    // The channels wrap at 256: at x = 7 red is 259 & 0xFF = 3. Neighbours still differ, since one
    // step changes red or green by 37 or 53 modulo 256.
    QImage img = MakeDrawingImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 53) & 0xFF, ((x + y) * 11) & 0xFF));
    return img;
}

class DrawingTest : public ::testing::Test {
protected:
    // Fonts and pixmaps in Qt need an application object, so it has to exist before a test body
    // draws.
    void SetUp() override { TestApp(); }
};

struct EdgeCase {
    const char* name;
    std::function<void(CDC&)> draw;
    CRect inked;  // bounding box of what is drawn, right and bottom excluded
};

// Pins down which pixels a call touches, since an outline off by one would shift all drawings
// built on it. The background is red, so that black outlines, blue fills and the white default
// interior all count as drawn.
TEST_F(DrawingTest, ShapesExcludeRightAndBottomEdgesAndLineEnds) {
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    const std::vector<EdgeCase> cases = {
        {"rectangle", [](CDC& dc) { dc.Rectangle(2, 3, 7, 8); }, CRect(2, 3, 7, 8)},
        {"rectangle given backwards", [](CDC& dc) { dc.Rectangle(7, 8, 2, 3); }, CRect(2, 3, 7, 8)},
        {"rectangle without pen",
         [](CDC& dc) {
             // Without an outline the filled area is one pixel narrower and lower: columns 2 to 5
             // and rows 3 to 6, which gives the box (2, 3, 6, 7).
             dc.SelectStockObject(NULL_PEN);
             dc.SelectStockObject(BLACK_BRUSH);
             dc.Rectangle(2, 3, 7, 8);
         },
         CRect(2, 3, 6, 7)},
        {"rectangle with 3-pixel pen",
         [&](CDC& dc) {
             // The wide pen is centred on the one-pixel outline at 5 to 9 and so reaches one pixel
             // further on both sides, 4 to 10. It is local to the lambda, so black is selected
             // again before it is destroyed.
             CPen wide(PS_SOLID, 3, RGB(0, 0, 0));
             dc.SelectObject(&wide);
             dc.Rectangle(5, 5, 10, 10);
             dc.SelectObject(&black);
         },
         CRect(4, 4, 11, 11)},
        {"ellipse", [](CDC& dc) { dc.Ellipse(1, 2, 10, 9); }, CRect(1, 2, 10, 9)},
        {"horizontal line",
         [](CDC& dc) {
             // LineTo leaves out its end point, so columns 2 to 8 are drawn and the box ends at 9.
             dc.MoveTo(2, 4);
             dc.LineTo(9, 4);
         },
         CRect(2, 4, 9, 5)},
        {"line drawn right to left",
         [](CDC& dc) {
             // The start is drawn and the end is not, whatever the direction. Going from 9 to 2
             // covers columns 3 to 9, one pixel to the right of the same line drawn forwards.
             dc.MoveTo(9, 4);
             dc.LineTo(2, 4);
         },
         CRect(3, 4, 10, 5)},
        {"diagonal line",
         [](CDC& dc) {
             // The end point (6, 6) is left out here too, so the last pixel is (5, 5).
             dc.MoveTo(1, 1);
             dc.LineTo(6, 6);
         },
         CRect(1, 1, 6, 6)},
        {"fill rectangle",
         [&](CDC& dc) {
             CRect r(3, 2, 8, 4);
             dc.FillRect(&r, &blue);
         },
         CRect(3, 2, 8, 4)},
        {"frame rectangle",
         [&](CDC& dc) {
             CRect r(3, 2, 8, 6);
             dc.FrameRect(&r, &blue);
         },
         CRect(3, 2, 8, 6)},
        {"pattern blit with negative extents",
         [](CDC& dc) {
             // Negative extents reach to the left and upwards from the given point: 8 - 4 = 4 and
             // 6 - 3 = 3, so columns 4 to 7 and rows 3 to 5 are filled.
             dc.SelectStockObject(BLACK_BRUSH);
             dc.PatBlt(8, 6, -4, -3, PATCOPY);
         },
         CRect(4, 3, 8, 6)},
        {"polygon",
         [](CDC& dc) {
             // A polygon draws its corner points, unlike a rectangle with the same numbers. Its
             // outline includes column 10 and row 7, so the box ends at 11 and 8.
             const CPoint pts[] = {{2, 2}, {10, 2}, {10, 7}, {2, 7}};
             dc.Polygon(pts, 4);
         },
         CRect(2, 2, 11, 8)},
        {"pixel", [](CDC& dc) { dc.SetPixel(5, 6, RGB(1, 2, 3)); }, CRect(5, 6, 6, 7)},
        {"empty fill",
         [&](CDC& dc) {
             // Left equals right, so the width is 0 and nothing may be drawn, although the height
             // is 4.
             CRect r(5, 5, 5, 9);
             dc.FillRect(&r, &blue);
         },
         CRect()},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage img = MakeDrawingImage(16, 12);
        img.fill(qRgb(255, 0, 0));
        CImageDC dc(img);
        // A fresh context with the black pen for each case, so a pen or brush selected by one case
        // cannot affect the next.
        dc.SelectObject(&black);
        c.draw(dc);
        EXPECT_EQ(InkBox(img, RGB(255, 0, 0)), c.inked);
    }
}

TEST_F(DrawingTest, RectangleOutlineInPenAndInteriorInBrush) {
    QImage img = MakeDrawingImage(10, 10);
    CImageDC dc(img);
    CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
    CBrush brush(RGB(0, 0, 200));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    // The outline runs along columns 1 and 5 and rows 1 and 4. The interior left for the brush is
    // columns 2 to 4 and rows 2 to 3, and column 6 is already outside.
    dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Px(img, 1, 1), RGB(200, 0, 0));
    EXPECT_EQ(Px(img, 5, 4), RGB(200, 0, 0));
    EXPECT_EQ(Px(img, 2, 2), RGB(0, 0, 200));
    EXPECT_EQ(Px(img, 4, 3), RGB(0, 0, 200));
    EXPECT_EQ(Px(img, 6, 3), RGB(255, 255, 255));
}

struct XorCase {
    const char* name;
    std::function<void(CDC&)> draw;
};

// Covers rubber-band drawing, where the second drawing has to erase the first. That works only if
// both passes touch the same pixels and combine with them without blending.
TEST_F(DrawingTest, XorDrawnTwiceRestoresEveryPixel) {
    CBrush white(RGB(255, 255, 255));
    CPen whitePen(PS_SOLID, 1, RGB(255, 255, 255));
    CRgn rect;
    rect.CreateRectRgn(3, 4, 20, 15);
    CRgn ellipse;
    ellipse.CreateEllipticRgn(2, 2, 23, 17);
    CRgn dot;
    dot.CreateEllipticRgn(10, 10, 15, 15);
    const std::vector<XorCase> cases = {
        {"rectangular region frame", [&](CDC& dc) { dc.FrameRgn(&rect, &white, 1, 1); }},
        {"elliptic region frame", [&](CDC& dc) { dc.FrameRgn(&ellipse, &white, 1, 1); }},
        {"plan point outline", [&](CDC& dc) { dc.FrameRgn(&dot, &white, 1, 1); }},
        {"wide frame", [&](CDC& dc) { dc.FrameRgn(&ellipse, &white, 3, 2); }},
        {"rectangle",
         [&](CDC& dc) {
             dc.SelectObject(&whitePen);
             dc.SelectStockObject(NULL_BRUSH);
             dc.Rectangle(1, 1, 20, 14);
         }},
        {"polyline",
         [&](CDC& dc) {
             dc.SelectObject(&whitePen);
             const CPoint pts[] = {{1, 1}, {20, 3}, {5, 15}, {1, 1}};
             dc.Polyline(pts, 4);
         }},
        {"ellipse with brush",
         [&](CDC& dc) {
             dc.SelectObject(&whitePen);
             dc.SelectObject(&white);
             dc.Ellipse(0, 0, 24, 18);
         }},
    };
    for (const XorCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage img = Patterned(26, 19);
        // A deep copy, so that drawing into img cannot alter the reference.
        const QImage before = img.copy();
        CImageDC dc(img);
        // Stays set for both passes and applies to pens, brushes and region frames alike.
        dc.SetROP2(R2_XORPEN);
        c.draw(dc);
        int changed = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (Px(img, x, y) == Px(before, x, y)) continue;
                ++changed;
                // XOR with white inverts all three channels, for example 0x102030 becomes
                // 0xEFDFCF. The mask clears the top byte, which ~ sets. A blended edge pixel would
                // fail here.
                EXPECT_EQ(Px(img, x, y), ~Px(before, x, y) & 0xFFFFFF) << x << "," << y;
            }
        // Without this check a drawing call that does nothing would pass, since it also leaves the
        // image as it was.
        EXPECT_GT(changed, 0);
        c.draw(dc);
        EXPECT_EQ(img, before);
    }
}

// Framing a region and drawing an ellipse must agree pixel for pixel, so that one can stand in for
// the other. The second context relies on its default pen, a black one of one pixel.
TEST_F(DrawingTest, FrameOfEllipticRegionIsTheEllipseOutline) {
    QImage a = MakeDrawingImage(20, 20);
    QImage b = MakeDrawingImage(20, 20);
    {
        CImageDC dc(a);
        CRgn rgn;
        rgn.CreateEllipticRgn(2, 3, 17, 15);
        CBrush black(RGB(0, 0, 0));
        dc.FrameRgn(&rgn, &black, 1, 1);
    }
    {
        CImageDC dc(b);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Ellipse(2, 3, 17, 15);
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(InkBox(a, RGB(255, 255, 255)), CRect(2, 3, 17, 15));
}

TEST_F(DrawingTest, PatternInversionsAndStockFills) {
    QImage img = Patterned(12, 12);
    const QImage before = img.copy();
    CImageDC dc(img);
    CBrush brush(RGB(0x12, 0x34, 0x56));
    dc.SelectObject(&brush);
    // Combines the brush colour with the destination by XOR, so the repeated call below cancels
    // it. The area covers 1 to 8 in both directions and includes the probed pixel (4, 4).
    dc.PatBlt(1, 1, 8, 8, PATINVERT);
    EXPECT_EQ(Px(img, 4, 4), Px(before, 4, 4) ^ RGB(0x12, 0x34, 0x56));
    dc.PatBlt(1, 1, 8, 8, PATINVERT);
    // Inverts the destination without using the brush, so a pair of calls also has no lasting
    // effect.
    dc.PatBlt(2, 2, 3, 3, DSTINVERT);
    dc.PatBlt(2, 2, 3, 3, DSTINVERT);
    EXPECT_EQ(img, before);
    // The two fills cover 0 to 1 and 10 to 11. Pixel (2, 2) lies just outside the black one and
    // must keep its pattern.
    dc.PatBlt(0, 0, 2, 2, BLACKNESS);
    dc.PatBlt(10, 10, 2, 2, WHITENESS);
    EXPECT_EQ(Px(img, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(Px(img, 11, 11), RGB(255, 255, 255));
    EXPECT_EQ(Px(img, 2, 2), Px(before, 2, 2));
}

// A hatch is anchored to the device and not to the filled rectangle, so that neighbouring areas
// filled separately join without a seam.
TEST_F(DrawingTest, HatchedBrushRepeatsEightPixelsFromTheDeviceOrigin) {
    const COLORREF ink = RGB(200, 0, 0);
    const COLORREF bk = RGB(0, 150, 0);
    const COLORREF under = RGB(10, 20, 30);
    for (int hatch : {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS}) {
        SCOPED_TRACE(hatch);
        for (int mode : {OPAQUE, TRANSPARENT}) {
            QImage whole = MakeDrawingImage(24, 24);
            whole.fill(qRgb(10, 20, 30));
            QImage part = whole.copy();
            CBrush brush(hatch, ink);
            for (QImage* img : {&whole, &part}) {
                CImageDC dc(*img);
                dc.SetBkMode(mode);
                dc.SetBkColor(bk);
                // The smaller rectangle starts at (5, 3), which is no multiple of 8 in either
                // direction. A pattern that began at the rectangle's corner would therefore show
                // up as shifted.
                CRect r = img == &whole ? CRect(0, 0, 24, 24) : CRect(5, 3, 21, 19);
                dc.FillRect(&r, &brush);
            }
            int inked = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const COLORREF p = Px(whole, x, y);
                    // Looks 8 pixels ahead in both directions. The loops stop at 15, so the
                    // furthest pixel read is 23, the last one in the image.
                    EXPECT_EQ(p, Px(whole, x + 8, y + 8));
                    // Between the hatch lines an opaque context paints its background colour,
                    // while a transparent one leaves the pixels that were there.
                    EXPECT_TRUE(p == ink || p == (mode == OPAQUE ? bk : under));
                    inked += p == ink;
                }
            // At most a quarter of a hatch is ink, and the pattern does not move with the rectangle.
            EXPECT_GT(inked, 0);
            // The limit is 64 of 256 pixels. A hatch with one row and one column in an 8 by 8 cell
            // inks 8 + 8 - 1 = 15 of 64, or 60 in this area.
            EXPECT_LE(inked, 16 * 16 / 4);
            // These loops cover exactly the smaller rectangle. ASSERT stops at the first
            // difference, as a shifted pattern would otherwise report a long list of pixels.
            for (int y = 3; y < 19; ++y)
                for (int x = 5; x < 21; ++x) ASSERT_EQ(Px(part, x, y), Px(whole, x, y));
        }
    }
}

TEST_F(DrawingTest, HorizontalHatchInksWholeRowsOnly) {
    QImage img = MakeDrawingImage(16, 16);
    CImageDC dc(img);
    CBrush brush(HS_HORIZONTAL, RGB(0, 0, 0));
    CRect r(0, 0, 16, 16);
    dc.FillRect(&r, &brush);
    for (int y = 0; y < 16; ++y) {
        // The first pixel of a row decides what the other 15 must be, so the test does not fix
        // which row of the pattern is inked.
        const bool inkRow = Px(img, 0, y) == RGB(0, 0, 0);
        for (int x = 1; x < 16; ++x) EXPECT_EQ(Px(img, x, y) == RGB(0, 0, 0), inkRow);
        // Compares with the row 8 further on, wrapping at the image height: row 12 is compared
        // with row 4.
        EXPECT_EQ(inkRow, Px(img, 3, (y + 8) % 16) == RGB(0, 0, 0));
    }
}

CBitmap* FourColours(CBitmap& bmp) {
    CBitmapPixels px;
    px.width = 2;
    px.height = 2;
    // Stored row by row from the top as 0xRRGGBB: red and green above, blue and white below. This
    // is the opposite byte order to COLORREF.
    px.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    bmp.CreateFromPixels(px);
    return &bmp;
}

TEST_F(DrawingTest, StretchBltScalesByNearestNeighbour) {
    CBitmap bmp;
    FourColours(bmp);
    QImage img = MakeDrawingImage(12, 8);
    img.fill(Qt::black);
    CImageDC dc(img);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    EXPECT_EQ(mem.SelectObject(&bmp), nullptr);  // nothing was selected before
    ASSERT_EQ(mem.GetCurrentBitmap(), &bmp);
    // A 2 by 2 source on 6 by 4 pixels turns each source pixel into a block 3 wide and 2 high.
    // Green therefore starts at column 4 and blue at row 3, with no mixed colours between.
    EXPECT_TRUE(dc.StretchBlt(1, 1, 6, 4, &mem, 0, 0, 2, 2, SRCCOPY));
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 7; ++x) {
            const bool right = x >= 4;
            const bool lower = y >= 3;
            const COLORREF want =
                lower ? (right ? RGB(255, 255, 255) : RGB(0, 0, 255)) : (right ? RGB(0, 255, 0) : RGB(255, 0, 0));
            EXPECT_EQ(Px(img, x, y), want) << x << "," << y;
        }
    // The pixels just right of and just below the target, which must stay black.
    EXPECT_EQ(Px(img, 7, 1), RGB(0, 0, 0));
    EXPECT_EQ(Px(img, 1, 5), RGB(0, 0, 0));

    // Mirrored by a negative width; shrunk to one pixel per colour.
    EXPECT_TRUE(dc.StretchBlt(10, 6, -2, 2, &mem, 0, 0, 2, 2, SRCCOPY));
    // The width of -2 from x = 10 covers columns 8 and 9 with left and right exchanged, so the
    // green right half of the source lands on column 8.
    EXPECT_EQ(Px(img, 8, 6), RGB(0, 255, 0));
    EXPECT_EQ(Px(img, 9, 6), RGB(255, 0, 0));
    CBitmap big;
    // The fill value is 0xRRGGBB as well, so it must read back as RGB(0x12, 0x34, 0x56). With a
    // single colour, the pixel picked when shrinking does not matter.
    big.CreateBitmap(8, 8, 0x123456);
    CDC mem2;
    mem2.CreateCompatibleDC(&dc);
    mem2.SelectObject(&big);
    EXPECT_TRUE(dc.StretchBlt(11, 0, 1, 1, &mem2, 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(Px(img, 11, 0), RGB(0x12, 0x34, 0x56));
    // A source context without a bitmap cannot be copied.
    CDC empty;
    EXPECT_FALSE(dc.StretchBlt(0, 0, 2, 2, &empty, 0, 0, 2, 2, SRCCOPY));
}

TEST_F(DrawingTest, MemoryContextDrawsIntoItsBitmap) {
    QImage img = MakeDrawingImage(4, 4);
    CImageDC dc(img);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, 6, 5);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    mem.SelectObject(&bmp);
    mem.SelectStockObject(WHITE_PEN);
    mem.MoveTo(0, 2);
    // The end point 6 is left out, so the line covers columns 0 to 5, the full width of the
    // bitmap.
    mem.LineTo(6, 2);
    // The mask removes the top byte, which is not part of the colour. Row 1, next to the line,
    // shows that a new compatible bitmap starts out black.
    EXPECT_EQ(bmp.Pixels()->At(3, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bmp.Pixels()->At(3, 1) & 0xFFFFFF, 0u);
    // The width of a memory context is that of its selected bitmap, 6, and not that of the 4-pixel
    // image it was created from.
    EXPECT_EQ(mem.GetDeviceCaps(HORZRES), 6);
    // Text measured in a bitmap uses the same font engine as the screen.
    EXPECT_EQ(mem.GetTextExtent("Page").cx, dc.GetTextExtent("Page").cx);
}

TEST_F(DrawingTest, TextCellTopLeftIsTheReferencePoint) {
    QImage img = MakeDrawingImage(120, 60);
    CImageDC dc(img);
    CFont font;
    // A positive height is the height of the whole text cell, so the extent below must be exactly
    // 20.
    ASSERT_TRUE(font.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, 0, 0, 4, "Arial"));
    dc.SelectObject(&font);
    // Keeps the cell background unpainted, so that InkBox finds the letters and not the cell.
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(30, 20, "HHH");
    const CSize ext = dc.GetTextExtent("HHH");
    EXPECT_EQ(ext.cy, 20);
    const CRect ink = InkBox(img, RGB(255, 255, 255));
    ASSERT_FALSE(ink.IsRectEmpty());
    // Capitals start a little below the cell top (internal leading and accent room), never above.
    EXPECT_GE(ink.left, 30);
    // The small range allows for the blank space a letter has on its left side, without fixing the
    // exact shape of the font.
    EXPECT_LE(ink.left, 33);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.top, 25);
    EXPECT_LE(ink.right, 30 + ext.cx + 1);
    EXPECT_LE(ink.bottom, 20 + ext.cy);
}

// Relies on the default background mode being opaque, as no mode is set. The painted box must then
// match the measured extent exactly, which ties TextOut and GetTextExtent together.
TEST_F(DrawingTest, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    QImage img = MakeDrawingImage(80, 40);
    CImageDC dc(img);
    dc.SetBkColor(RGB(0, 0, 255));
    dc.SetTextColor(RGB(255, 255, 0));
    dc.TextOut(10, 5, "x");
    const CSize ext = dc.GetTextExtent("x");
    EXPECT_EQ(InkBox(img, RGB(255, 255, 255)), CRect(CPoint(10, 5), ext));
    EXPECT_EQ(Px(img, 10, 5), RGB(0, 0, 255));
}

// The Liberation families have the same character widths as the Windows fonts asked for, so text
// keeps its line lengths. A different fallback font would change layouts without an error.
TEST_F(DrawingTest, FontsResolveToLiberationFamiliesAndCellHeights) {
    LOGFONT lf;
    lf.lfFaceName = "Arial";
    lf.lfHeight = 83;
    EXPECT_EQ(QFontInfo(ResolveFont(lf)).family(), "Liberation Sans");
    lf.lfFaceName = "Times New Roman";
    EXPECT_EQ(QFontInfo(ResolveFont(lf)).family(), "Liberation Serif");
    lf.lfFaceName = "Courier New";
    EXPECT_EQ(QFontInfo(ResolveFont(lf)).family(), "Liberation Mono");

    QImage img = MakeDrawingImage(10, 10);
    CImageDC dc(img);
    CFont cell, character, bold;
    cell.CreateFont(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    // A negative height sets the character height without internal leading, so the resulting cell
    // is higher than 40. A positive height sets the cell itself.
    character.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    bold.CreateFont(40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&cell);
    const CSize a = dc.GetTextExtent("a");
    const CSize ab = dc.GetTextExtent("ab");
    const CSize b = dc.GetTextExtent("b");
    EXPECT_EQ(a.cy, 40);
    // No kerning: widths add up.
    EXPECT_NEAR(ab.cx, a.cx + b.cx, 1);
    dc.SelectObject(&character);
    EXPECT_GT(dc.GetTextExtent("a").cy, 40);  // the cell holds the character height and more
    dc.SelectObject(&bold);
    EXPECT_GT(dc.GetTextExtent("mmmm").cx, 0);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    // The metrics must agree with the requested cell height, and ascent and descent together have
    // to fill it without a rest.
    EXPECT_EQ(tm.tmHeight, 40);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 40);
}

TEST_F(DrawingTest, ImageDeviceCapabilities) {
    QImage img = MakeDrawingImage(321, 123);
    CImageDC dc(img);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 321);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 123);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    CRect clip;
    EXPECT_EQ(dc.GetClipBox(&clip), SIMPLEREGION);
    EXPECT_EQ(clip, CRect(0, 0, 321, 123));
    // Clipping can only shrink the drawing area. The fill below asks for the whole image but may
    // reach only the pixels from 10 to 19.
    dc.IntersectClipRect(10, 10, 20, 20);
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(10, 10, 20, 20));
    dc.SelectStockObject(BLACK_BRUSH);
    dc.PatBlt(0, 0, 321, 123, PATCOPY);
    EXPECT_EQ(InkBox(img, RGB(255, 255, 255)), CRect(10, 10, 20, 20));
}

TEST_F(DrawingTest, SelectedObjectsAreCopiedAndRestorable) {
    QImage img = MakeDrawingImage(10, 10);
    CImageDC dc(img);
    CPen unmade;
    // A pen without a created handle is refused: the result is null and the default pen remains
    // current.
    EXPECT_EQ(dc.SelectObject(&unmade), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
    {
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        CPen* old = dc.SelectObject(&red);
        EXPECT_EQ(old, GetStockObject(BLACK_PEN));
        // Saved while red is selected and the mode is still the default. The restore has to undo
        // both the green pen and R2_XORPEN.
        const int saved = dc.SaveDC();
        CPen green(PS_SOLID, 1, RGB(0, 255, 0));
        dc.SelectObject(&green);
        dc.SetROP2(R2_XORPEN);
        EXPECT_TRUE(dc.RestoreDC(saved));
        // The context reports the address of the caller's object, although it draws with its own
        // copy of the pen.
        EXPECT_EQ(dc.GetCurrentPen(), &red);
        EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
        red.DeleteObject();  // the context keeps what it selected
        dc.MoveTo(0, 0);
        dc.LineTo(5, 0);
        // Puts the default pen back before red goes out of scope, because the context still holds
        // red's address.
        dc.SelectObject(old);
    }
    EXPECT_EQ(Px(img, 2, 0), RGB(255, 0, 0));
    // The restore above used up the only saved state, so there is nothing left to return to.
    EXPECT_FALSE(dc.RestoreDC(1));
}

TEST_F(DrawingTest, StyledPenLeavesGapsInTheBackgroundColour) {
    QImage img = MakeDrawingImage(40, 3);
    img.fill(qRgb(255, 0, 0));
    CImageDC dc(img);
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    dc.SelectObject(&dotted);
    dc.SetBkColor(RGB(0, 255, 0));
    dc.MoveTo(0, 1);
    // Covers columns 0 to 29. The background mode is left at its default, so gaps are painted
    // green and ink plus gap must add up to 30, while column 30 stays red.
    dc.LineTo(30, 1);
    int ink = 0, gap = 0;
    for (int x = 0; x < 30; ++x) {
        ink += Px(img, x, 1) == RGB(0, 0, 0);
        gap += Px(img, x, 1) == RGB(0, 255, 0);
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(ink + gap, 30);
    EXPECT_EQ(Px(img, 30, 1), RGB(255, 0, 0));
}

TEST_F(DrawingTest, BitmapResourcesComeFromTheRegistry) {
    int made = 0;
    // The maker counts its calls. Two loads of the same id must run it once, so the pixels are
    // kept after the first load.
    RegisterBitmap(64001, [&made] {
        ++made;
        CBitmapPixels px;
        px.width = 3;
        px.height = 2;
        px.pixels.assign(6, 0x00FF00);
        return px;
    });
    // A maker that returns no pixels counts as a failed load, just like an id that is not
    // registered.
    RegisterBitmap(64002, [] { return CBitmapPixels(); });
    CBitmap a, b, missing, empty;
    EXPECT_TRUE(a.LoadBitmap(64001));
    EXPECT_TRUE(b.LoadBitmap(64001));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a.GetSize(), CSize(3, 2));
    BITMAP bm;
    EXPECT_NE(b.GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_FALSE(missing.LoadBitmap(64999));
    EXPECT_FALSE(empty.LoadBitmap(64002));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
    // Drawing into one loaded copy leaves the resource as it was.
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    // Draws straight into a's pixels. Bitmap b comes from the same resource and must not share
    // them, or the red pixel would appear there too.
    mem.SelectObject(&a);
    mem.SetPixel(0, 0, RGB(255, 0, 0));
    EXPECT_EQ(b.Pixels()->At(0, 0) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace

namespace {

TEST_F(DrawingTest, DrawnBitmapsAreMadeWithTheDeviceContext) {
    RegisterDrawnBitmap(64010, 20, 10, [](CDC& dc) {
        // Paints only the left half. The other half shows that a drawn bitmap starts out white,
        // unlike a compatible bitmap, which starts black.
        dc.SelectStockObject(BLACK_BRUSH);
        dc.PatBlt(0, 0, 10, 10, PATCOPY);
    });
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(64010));
    EXPECT_EQ(bmp.GetSize(), CSize(20, 10));
    // Column 9 is the last black one and column 10 the first that is left white, so the two probes
    // sit on either side of the edge.
    EXPECT_EQ(bmp.Pixels()->At(9, 9) & 0xFFFFFF, 0u);
    EXPECT_EQ(bmp.Pixels()->At(10, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(BitmapToImage(*bmp.Pixels()).pixel(0, 0), qRgb(0, 0, 0));
    HBITMAP handle = BitmapHandle(bmp);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->size(), QSize(20, 10));
    CBitmap none;
    // A bitmap without pixels has no handle, so callers must check for null before using the
    // result.
    EXPECT_EQ(BitmapHandle(none), nullptr);
}

}  // namespace
