/*
 * Paints the parts of the site plan, in window pixels, onto a device context the caller supplies.
 * The phase and point routines work out a screen box only when the object has none and otherwise
 * use the one it keeps, so kept boxes must be renewed before drawing whenever the view changes.
 * Two flags choose between the full drawing, the XOR outline and a repair of the grid, and the
 * same grid routine serves the whole plan and such repairs.
 */
#include "app/PlanDrawing.h"

#include <cmath>
#include <string>

#include "base/DC.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

CBitmap g_phaseBitmaps[2];

namespace {

// A pixel coordinate truncated towards zero, kept within a range every device handles, so a
// point far off the plan cannot overflow a conversion.
int Px(double v) {
    // The limit is 2 to the power 28, so the difference of two clamped values, such as a width,
    // still fits a 32-bit int.
    constexpr double kLimit = 1 << 28;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v > kLimit) return static_cast<int>(kLimit);
    if (v < -kLimit) return -static_cast<int>(kLimit);
    return static_cast<int>(v);
}

void Line(CDC& dc, double x0, double y0, double x1, double y1) {
    dc.MoveTo(Px(x0), Px(y0));
    dc.LineTo(Px(x1), Px(y1));
}

// The white XOR frame of a region: the drag outline.
void XorFrame(CDC& dc, CRgn& region) {
    CBrush white(RGB(255, 255, 255));
    const int old = dc.SetROP2(R2_XORPEN);
    dc.FrameRgn(&region, &white, 1, 1);
    dc.SetROP2(old);
}

// "  Cell 1 " has its first and last visible characters at 2 and 7, so 6 characters are kept. A
// blank string must return early, because substr throws for a start of npos.
std::string Trimmed(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// NaN fails the first test and infinity the second. A zero step would keep the grid loops from
// ever ending.
bool UsableSpacing(double g) { return g > 0 && std::isfinite(g); }

}  // namespace

void DrawMaskedPicture(CDC& dc, const CRect& rect, CBitmap& picture, CBitmap& mask) {
    if (!picture.GetSafeHandle()) return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&mask);
    const CSize size = picture.GetSize();
    // Both bitmaps are read with the picture's size, so a mask that is missing or of another size
    // is left out and the picture is copied whole, covering the rectangle.
    const bool masked = mask.GetSafeHandle() && mask.GetSize() == size;
    if (masked)
        dc.StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, size.cx, size.cy, SRCAND);
    memory.SelectObject(&picture);
    dc.StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, size.cx, size.cy,
                  masked ? SRCPAINT : SRCCOPY);
    memory.SelectObject(old);
}

void DrawPlanGrid(CDC& dc, const CLandfillModel& model, double left, double top, double right, double bottom) {
    CPen pen(PS_SOLID, 1, kGridColour);
    CPen* old = dc.SelectObject(&pen);
    const double spacing = model.m_gridSpacing;

    // Lines closer than a pixel would cover every pixel of the rectangle: the same picture is
    // filled at once instead of counting up to the rectangle line by line.
    auto fillInstead = [&](double step) {
        if (step >= 1) return false;
        CBrush grey(kGridColour);
        // FillRect leaves out the right and bottom edges, so these are rounded up: a right side of
        // 100.4 becomes 101 and pixel 100 is still filled.
        CRect all(Px(left), Px(top), Px(std::ceil(right)), Px(std::ceil(bottom)));
        dc.FillRect(&all, &grey);
        return true;
    };

    const double gx = model.MetresToPixelsX(spacing);
    if (UsableSpacing(gx) && !fillInstead(gx)) {
        // Counting starts at the window's edge, not at left, so a partial redraw meets the lines
        // already there: with gx 40 and left 90 the first line is at 120.
        double x = 0;
        while (x < left) x += gx;
        for (; x < right; x += gx) Line(dc, x, top, x, bottom);
    }
    const double gy = model.MetresToPixelsY(spacing);
    if (UsableSpacing(gy) && UsableSpacing(spacing) && !fillInstead(gy)) {
        const double h = model.m_worldHeight;
        // For a height of 1050 m and a spacing of 100 m, 10 whole cells fit and 50 m remain, which
        // places the first line; the others follow one cell apart.
        double y = model.MetresToPixelsY(h - std::floor(h / spacing) * spacing);
        // Adding gy to minus infinity never reaches top, so the skip loop would not end.
        if (std::isfinite(y)) {
            while (y < top) y += gy;
            for (; y < bottom; y += gy) Line(dc, left, y, right, y);
        }
    }
    dc.SelectObject(old);
}

void DrawPhase(CDC& dc, CLandfillModel& model, CPhase& phase, bool solid, bool overlay) {
    if (!phase.HasScreenRect()) phase.UpdateScreenRect(model.GetPlanScale());
    const CRect& r = phase.m_screenRect;
    CRgn region;
    region.CreateRectRgnIndirect(&r);

    if (overlay) {
        // The outline has to go before the grid is drawn, or the XOR would invert the new grid
        // lines along the frame.
        if (!solid) XorFrame(dc, region);
        const double g = model.MetresToPixelsX(model.m_gridSpacing);
        // With 40 pixel cells, a phase from 90 to 130 gets grid from 80 to 160.
        if (model.m_showGrid && UsableSpacing(g)) {
            // Widened to whole grid cells, so the lines meet the grid around the phase.
            DrawPlanGrid(dc, model, std::trunc(r.left / g) * g, std::trunc(r.top / g) * g,
                         (std::trunc(r.right / g) + 1) * g, (std::trunc(r.bottom / g) + 1) * g);
        }
        return;
    }
    if (!solid) {
        XorFrame(dc, region);
        return;
    }

    const bool visible = r.Width() > 0 && r.Height() > 0;
    CBitmap& fill = g_phaseBitmaps[phase.m_highlighted ? 1 : 0];
    if (visible && fill.GetSafeHandle()) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&fill);
        const CSize size = fill.GetSize();
        dc.StretchBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
        // A bitmap can be selected into one device context at a time, so the shared fill must be
        // released for the next phase.
        memory.SelectObject(old);
    }
    DrawPhaseOutline(dc, model, phase);
}

void DrawPhaseOutline(CDC& dc, CLandfillModel& model, CPhase& phase) {
    if (!phase.HasScreenRect()) phase.UpdateScreenRect(model.GetPlanScale());
    const CRect& r = phase.m_screenRect;
    CRgn region;
    region.CreateRectRgnIndirect(&r);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRgn(&region, &black, 1, 1);
    if (r.Width() > 0 && r.Height() > 0) {
        const std::string name = Trimmed(phase.m_name);
        const CSize text = dc.GetTextExtent(name.c_str(), static_cast<int>(name.size()));
        // Centred on the rectangle: left 100, width 80 and a text 30 wide give 40 - 15 + 100 =
        // 125.
        dc.TextOut(r.Width() / 2 - text.cx / 2 + r.left, r.Height() / 2 - text.cy / 2 + r.top, name.c_str(),
                   static_cast<int>(name.size()));
    }
}

void DrawPlanPoint(CDC& dc, CLandfillModel& model, CPlanPoint& point, bool solid, bool overlay) {
    if (!point.HasScreenBox()) point.UpdateScreenBox(model.GetPlanScale());
    const CRect& box = point.m_screenBox;
    CRgn shape;
    shape.CreateEllipticRgnIndirect(&box);

    if (solid) {
        CBrush fill(overlay ? RGB(255, 255, 255) : kPointColour);
        dc.FillRgn(&shape, &fill);
        if (!overlay && point.m_index == 0 && !point.m_name.empty())
            dc.TextOut(box.right + 2, box.bottom, point.m_name.c_str(), static_cast<int>(point.m_name.size()));
    } else {
        XorFrame(dc, shape);
    }
    if (overlay && model.m_showGrid) {
        const CRect cells = point.GridCellsAround(model.MetresToPixelsX(model.m_gridSpacing));
        DrawPlanGrid(dc, model, cells.left, cells.top, cells.right, cells.bottom);
    }
}

void DrawPlumeCell(CDC& dc, double x, double y, double width, double height, COLORREF colour) {
    if (width >= 1 && height >= 1) {
        CPen pen(PS_SOLID, 1, colour);
        CBrush solid(colour);
        CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 0));
        const bool black = colour == 0;
        // Restoring the saved state deselects the pen and brush in one step, before their
        // destructors run at the end of the block.
        const int saved = dc.SaveDC();
        if (black)
            dc.SelectStockObject(NULL_PEN);
        else
            dc.SelectObject(&pen);
        dc.SelectObject(black ? &hatch : &solid);
        // Rectangle leaves out its right and bottom edges: with the coloured pen, a cell 10 wide
        // centred on 50 covers pixels 45 to 54, and its neighbour starts at 55.
        dc.Rectangle(Px(x - width / 2), Px(y - height / 2), Px(x + width / 2), Px(y + height / 2));
        dc.RestoreDC(saved);
    } else {
        dc.SetPixel(Px(x), Px(y), colour);
    }
}
