#pragma once
// Pixel-exact shapes with the drawing layer's edge rules: right and bottom edges and the end point
// of a line are excluded. Every helper returns disjoint pieces, so a pixel is hit at most once and
// an XOR drawing repeated at the same place restores what was there.
#include <vector>

#include "base/GdiObjects.h"
#include "base/Geometry.h"

namespace raster {

using Span = CRgn::Span;

// The pixels of a one-pixel line from a to b, b excluded, as runs along the major axis.
std::vector<CRect> LineRuns(CPoint a, CPoint b);
// The pixels of the same line, one by one, in drawing order.
std::vector<CPoint> LinePixels(CPoint a, CPoint b);

// Outline bands of a rectangle drawn with a pen of width w (centred on the edge pixels) and the
// interior left for the brush.
struct RectParts {
    std::vector<CRect> outline;
    CRect interior;  // may be empty
};
RectParts RectangleParts(const CRect& r, int penWidth, bool insideFrame);

// Pixels whose centre lies in the ellipse inscribed in r.
std::vector<Span> EllipseSpans(const CRect& r);
// Pixels whose centre lies inside the polygon, by the even-odd or the winding rule.
std::vector<Span> PolygonSpans(const std::vector<CPoint>& points, int fillMode);

// Sorted, merged spans of any set of rectangles and spans.
class SpanSet {
public:
    void Add(const CRect& r);
    void Add(const Span& s);
    void Add(const std::vector<Span>& spans);
    std::vector<Span> Spans() const;

private:
    std::vector<Span> m_raw;
};

// Spans sorted by row and x, merged where they touch or overlap.
std::vector<Span> Normalise(std::vector<Span> spans);
std::vector<Span> Subtract(const std::vector<Span>& a, const std::vector<Span>& b);
std::vector<Span> Intersect(const std::vector<Span>& a, const std::vector<Span>& b);
std::vector<Span> Offset(const std::vector<Span>& a, int dx, int dy);
// Rows of equal spans joined into taller rectangles.
std::vector<CRect> ToRects(const std::vector<Span>& spans);
CRect BoundingBox(const std::vector<Span>& spans);
// The spans with every neighbour within w columns and h rows also inside, and the rest.
std::vector<Span> Interior(const std::vector<Span>& spans, int w, int h);
std::vector<Span> Frame(const std::vector<Span>& spans, int w, int h);

// Whether the hatch pattern has ink at device pixel (x, y); the pattern repeats every 8 pixels.
bool HatchBit(int hatch, int x, int y);

// On and off lengths of a styled cosmetic pen; empty for a solid one.
std::vector<int> DashPattern(int penStyle);

}  // namespace raster
