/*
 * Turns drawing calls into lists of rectangles and passes them to the derived device's FillRects.
 * Shapes are computed by the raster helpers, colours and raster operations are packed into a
 * RasterFill, and Fill clips the list to the device and the current clip. Outline and interior are
 * kept apart, so that operations such as XOR touch a pixel once per call.
 */
#include "base/RasterDevice.h"

#include <algorithm>

#include "base/Raster.h"

using raster::Span;

// The clip is copied and its edges put in order, so the caller's rectangle need not outlive the
// call; null removes the clip.
void CRasterDevice::SetClip(const CRect* clip) {
    if (clip) {
        CRect c = *clip;
        c.NormalizeRect();
        m_clip = c;
    } else {
        m_clip.reset();
    }
}

CRect CRasterDevice::GetClip() const {
    const CRect b = Bounds();
    if (!m_clip) return b;
    CRect c;
    c.IntersectRect(*m_clip, b);
    return c;
}

std::vector<CRect> CRasterDevice::Clipped(const std::vector<CRect>& rects) const {
    const CRect clip = GetClip();
    std::vector<CRect> out;
    out.reserve(rects.size());
    for (const CRect& r : rects) {
        CRect c;
        if (c.IntersectRect(r, clip)) out.push_back(c);
    }
    return out;
}

// FillRects never gets an empty list, and its rectangles already lie within the clip.
void CRasterDevice::Fill(const std::vector<CRect>& rects, const RasterFill& fill) {
    if (fill.rop2 == R2_NOP) return;
    std::vector<CRect> clipped = Clipped(rects);
    if (!clipped.empty()) FillRects(clipped, fill);
}

void CRasterDevice::FillSpans(const std::vector<Span>& spans, const RasterFill& fill) {
    Fill(raster::ToRects(spans), fill);
}

// The raster operation is passed separately because some callers must ignore the one in the
// drawing modes. Null brushes are filtered out by the callers, not here.
RasterFill CRasterDevice::BrushFill(const LOGBRUSH& brush, const DrawModes& m, int rop2) {
    RasterFill f;
    f.colour = brush.lbColor;
    f.hatched = brush.lbStyle == BS_HATCHED;
    f.hatch = brush.lbHatch;
    f.opaqueGaps = m.bkMode == OPAQUE;
    f.gapColour = m.bkColour;
    f.rop2 = rop2;
    return f;
}

RasterFill CRasterDevice::PenFill(const LOGPEN& pen, const DrawModes& m) {
    RasterFill f;
    f.colour = pen.lopnColor;
    f.rop2 = m.rop2;
    return f;
}

// Stamps a square of the pen's width on every pixel and merges the squares, so overlaps count
// once. Width 3 covers p-1 to p+1; an even width leans left and up, so width 2 covers p-1 and p.
std::vector<Span> CRasterDevice::PenSpans(const std::vector<CPoint>& pixels, int width) const {
    raster::SpanSet set;
    const int w = std::max(1, width);
    const int h = w / 2;
    for (const CPoint& p : pixels) set.Add(CRect(p.x - h, p.y - h, p.x - h + w, p.y - h + w));
    return set.Spans();
}

void CRasterDevice::Line(CPoint from, CPoint to, const LOGPEN& pen, const DrawModes& m) {
    if (pen.lopnStyle == PS_NULL) return;
    const std::vector<CPoint> pixels = raster::LinePixels(from, to);
    const std::vector<int> dash = raster::DashPattern(pen.lopnStyle);
    // Dashes apply only to pens up to one pixel wide; a wider styled pen draws a solid line.
    if (dash.empty() || pen.lopnWidth > 1) {
        if (pen.lopnWidth <= 1)
            Fill(raster::LineRuns(from, to), PenFill(pen, m));
        else
            FillSpans(PenSpans(pixels, pen.lopnWidth), PenFill(pen, m));
        return;
    }
    // Styled one-pixel pen: the pattern runs along the line, its gaps in the background colour.
    int period = 0;
    for (int d : dash) period += d;
    raster::SpanSet ink;
    raster::SpanSet gaps;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Finds the segment holding this pixel. With dashes of 18 and 6, pixel 20 leaves 2 after
        // the first segment and falls in segment 1, a gap. Since pos is below the period, the
        // search ends within the list.
        int pos = static_cast<int>(i % static_cast<size_t>(period));
        size_t seg = 0;
        while (pos >= dash[seg]) pos -= dash[seg++];
        const CPoint& p = pixels[i];
        (seg % 2 == 0 ? ink : gaps).Add(CRect(p.x, p.y, p.x + 1, p.y + 1));
    }
    FillSpans(ink.Spans(), PenFill(pen, m));
    // In transparent mode the gaps keep what was on the surface.
    if (m.bkMode == OPAQUE) {
        RasterFill gap = PenFill(pen, m);
        gap.colour = m.bkColour;
        FillSpans(gaps.Spans(), gap);
    }
}

void CRasterDevice::Rectangle(const CRect& input, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) {
    CRect r = input;
    r.NormalizeRect();
    if (pen.lopnStyle == PS_NULL) {
        // Without a pen the filled area is one pixel smaller in each direction.
        if (brush.lbStyle != BS_NULL)
            Fill({CRect(r.left, r.top, r.right - 1, r.bottom - 1)}, BrushFill(brush, m, m.rop2));
        return;
    }
    const raster::RectParts parts = raster::RectangleParts(r, pen.lopnWidth, pen.lopnStyle == PS_INSIDEFRAME);
    // The interior excludes the outline bands, so the brush never shows beneath the pen, even with
    // a mixing raster operation.
    if (brush.lbStyle != BS_NULL && !parts.interior.IsRectEmpty()) Fill({parts.interior}, BrushFill(brush, m, m.rop2));
    Fill(parts.outline, PenFill(pen, m));
}

void CRasterDevice::Ellipse(const CRect& input, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) {
    CRect r = input;
    r.NormalizeRect();
    if (pen.lopnStyle == PS_NULL) {
        if (brush.lbStyle != BS_NULL)
            FillSpans(raster::EllipseSpans(CRect(r.left, r.top, r.right - 1, r.bottom - 1)),
                      BrushFill(brush, m, m.rop2));
        return;
    }
    const std::vector<Span> all = raster::EllipseSpans(r);
    const int w = std::max(1, pen.lopnWidth);
    // The outline is what remains after shrinking the ellipse by the pen width, so it stays inside
    // the rectangle instead of being centred on its edge.
    const std::vector<Span> inner = raster::Interior(all, w, w);
    if (brush.lbStyle != BS_NULL) FillSpans(inner, BrushFill(brush, m, m.rop2));
    FillSpans(raster::Subtract(all, inner), PenFill(pen, m));
}

// Each edge leaves out its end point, which the next edge draws as its start, and the last edge
// closes the shape. Two points give an outline but no filled area.
void CRasterDevice::Polygon(const std::vector<CPoint>& pts, const LOGPEN& pen, const LOGBRUSH& brush,
                            const DrawModes& m) {
    if (pts.size() < 2) return;
    raster::SpanSet outline;
    if (pen.lopnStyle != PS_NULL) {
        for (size_t i = 0; i < pts.size(); ++i) {
            const std::vector<CPoint> px = raster::LinePixels(pts[i], pts[(i + 1) % pts.size()]);
            outline.Add(PenSpans(px, pen.lopnWidth));
        }
    }
    const std::vector<Span> edge = outline.Spans();
    // The edge pixels are removed from the fill first, as a thick pen reaches into the interior
    // and would otherwise draw over the brush.
    if (brush.lbStyle != BS_NULL)
        FillSpans(raster::Subtract(raster::PolygonSpans(pts, m.polyFillMode), edge), BrushFill(brush, m, m.rop2));
    if (!edge.empty()) FillSpans(edge, PenFill(pen, m));
}

void CRasterDevice::FillRect(const CRect& r, const LOGBRUSH& brush, const DrawModes& m) {
    if (brush.lbStyle == BS_NULL || r.IsRectEmpty()) return;
    // Always copies the brush, whatever raster operation the drawing modes hold; FrameRect does
    // the same, while FillRgn and FrameRgn follow the modes.
    Fill({r}, BrushFill(brush, m, R2_COPYPEN));
}

void CRasterDevice::FrameRect(const CRect& r, const LOGBRUSH& brush, const DrawModes& m) {
    if (brush.lbStyle == BS_NULL || r.IsRectEmpty()) return;
    Fill(raster::RectangleParts(r, 1, true).outline, BrushFill(brush, m, R2_COPYPEN));
}

void CRasterDevice::FillRgn(const CRgn& rgn, const LOGBRUSH& brush, const DrawModes& m) {
    if (brush.lbStyle == BS_NULL) return;
    FillSpans(rgn.Spans(), BrushFill(brush, m, m.rop2));
}

void CRasterDevice::FrameRgn(const CRgn& rgn, const LOGBRUSH& brush, int w, int h, const DrawModes& m) {
    if (brush.lbStyle == BS_NULL) return;
    // Negative frame sizes count as zero.
    FillSpans(rgn.FrameSpans(std::max(w, 0), std::max(h, 0)), BrushFill(brush, m, m.rop2));
}

// The pattern operations need a brush and do nothing with a null one. The inverting, black and
// white operations ignore the brush, and other codes draw nothing.
void CRasterDevice::PatBlt(const CRect& input, const LOGBRUSH& brush, std::uint32_t rop, const DrawModes& m) {
    CRect r = input;
    r.NormalizeRect();
    if (r.IsRectEmpty()) return;
    switch (rop) {
    case PATCOPY:
        if (brush.lbStyle != BS_NULL) Fill({r}, BrushFill(brush, m, R2_COPYPEN));
        break;
    case PATINVERT:
        if (brush.lbStyle != BS_NULL) Fill({r}, BrushFill(brush, m, R2_XORPEN));
        break;
    case DSTINVERT: Fill({r}, RasterFill{0, false, 0, true, 0, R2_NOT}); break;
    case BLACKNESS: Fill({r}, RasterFill{0, false, 0, true, 0, R2_BLACK}); break;
    case WHITENESS: Fill({r}, RasterFill{0, false, 0, true, 0, R2_WHITE}); break;
    default: break;
    }
}

// Goes through Fill, so a point outside the clip is dropped.
void CRasterDevice::SetPixel(CPoint p, COLORREF colour) {
    Fill({CRect(p.x, p.y, p.x + 1, p.y + 1)}, RasterFill{colour, false, 0, true, 0, R2_COPYPEN});
}
