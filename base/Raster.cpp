/*
 * Computes which pixels a shape covers, without drawing anything. Lines become pixels or runs,
 * rectangles become bands, and ellipses and polygons become spans, each a half-open range x0 to x1
 * on row y. The set operations work on spans that Normalise has sorted and merged, and they call
 * it on their own inputs. ToRects finally turns spans back into rectangles for filling.
 */
#include "base/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace raster {

// Steps n times along the longer axis and rounds the other coordinate as a distance from a. From
// (0,0) to (4,2) this gives (0,0), (1,1), (2,1), (3,2). Rounding starts at a, so the reversed line
// may cover other pixels: from (4,2) to (0,0) it passes (3,1) instead of (3,2). When a equals b
// the loop never runs, which also avoids dividing by zero.
std::vector<CPoint> LinePixels(CPoint a, CPoint b) {
    std::vector<CPoint> out;
    const int dx = std::abs(b.x - a.x);
    const int dy = std::abs(b.y - a.y);
    const int sx = b.x >= a.x ? 1 : -1;
    const int sy = b.y >= a.y ? 1 : -1;
    const int n = std::max(dx, dy);
    out.reserve(static_cast<size_t>(n));
    // Minor coordinate rounded half up at every step of the major one.
    for (int i = 0; i < n; ++i) {
        if (dx >= dy) {
            const long long minor = (2LL * i * dy + dx) / (2LL * dx);
            out.emplace_back(a.x + sx * i, a.y + sy * static_cast<int>(minor));
        } else {
            const long long minor = (2LL * i * dx + dy) / (2LL * dy);
            out.emplace_back(a.x + sx * static_cast<int>(minor), a.y + sy * i);
        }
    }
    return out;
}

// Joins neighbouring pixels of LinePixels that share a row, or a column for steep lines. A run can
// grow at either end because the line may go left or up. The line from (0,0) to (4,2) gives x
// ranges 0-1, 1-3 and 3-4 on rows 0, 1 and 2.
std::vector<CRect> LineRuns(CPoint a, CPoint b) {
    std::vector<CRect> runs;
    const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    for (const CPoint& p : LinePixels(a, b)) {
        if (!runs.empty()) {
            CRect& last = runs.back();
            if (xMajor && last.top == p.y && (p.x == last.right || p.x == last.left - 1)) {
                if (p.x == last.right)
                    last.right++;
                else
                    last.left--;
                continue;
            }
            if (!xMajor && last.left == p.x && (p.y == last.bottom || p.y == last.top - 1)) {
                if (p.y == last.bottom)
                    last.bottom++;
                else
                    last.top--;
                continue;
            }
        }
        runs.emplace_back(p.x, p.y, p.x + 1, p.y + 1);
    }
    return runs;
}

// A rectangle from 0 to 10 with a pen of 3 gets h = 1, an outer edge from -1 to 11 and an inner
// one from 2 to 8. The bands then cover pixels -1 to 1 and 8 to 10, centred on the edge pixels 0
// and 9. With insideFrame the whole pen stays within r.
RectParts RectangleParts(const CRect& r, int penWidth, bool insideFrame) {
    const int w = std::max(1, penWidth);
    CRect outer;
    CRect inner;
    if (insideFrame) {
        outer = r;
        inner = CRect(r.left + w, r.top + w, r.right - w, r.bottom - w);
    } else {
        const int h = w / 2;
        outer = CRect(r.left - h, r.top - h, r.right - 1 - h + w, r.bottom - 1 - h + w);
        inner = CRect(r.left - h + w, r.top - h + w, r.right - 1 - h, r.bottom - 1 - h);
    }
    RectParts parts;
    if (outer.IsRectEmpty()) return parts;
    // The pen is so wide that its bands meet, so one solid block replaces them and the interior
    // stays empty.
    if (inner.IsRectEmpty()) {
        parts.outline.push_back(outer);
        return parts;
    }
    // The top and bottom bands take the full width and the side bands only the inner height, so no
    // corner pixel is covered twice.
    parts.outline.emplace_back(outer.left, outer.top, outer.right, inner.top);
    parts.outline.emplace_back(outer.left, inner.bottom, outer.right, outer.bottom);
    parts.outline.emplace_back(outer.left, inner.top, inner.left, inner.bottom);
    parts.outline.emplace_back(inner.right, inner.top, outer.right, inner.bottom);
    parts.interior = inner;
    return parts;
}

std::vector<Span> EllipseSpans(const CRect& r) {
    std::vector<Span> spans;
    if (r.IsRectEmpty()) return spans;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double rx = r.Width() / 2.0;
    const double ry = r.Height() / 2.0;
    for (int y = r.top; y < r.bottom; ++y) {
        const double d = (y + 0.5 - cy) / ry;
        if (d * d > 1.0) continue;
        const double half = rx * std::sqrt(1.0 - d * d);
        // Rounds to the first and last pixel centres within the row's chord. For a 4 by 4 box, row
        // 0 has a half chord of about 1.32 around 2, giving x0 = 1 and x1 = 3; row 1 gives the
        // full 0 to 4.
        int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
        int x1 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
        x0 = std::max(x0, r.left);
        x1 = std::min(x1, r.right);
        if (x1 > x0) spans.push_back({y, x0, x1});
    }
    return spans;
}

// Scans each row at its centre, collects the x of every edge crossed there, sorts them and fills
// between them by the chosen rule. The last point is joined to the first. Fewer than three points
// enclose nothing.
std::vector<Span> PolygonSpans(const std::vector<CPoint>& pts, int fillMode) {
    std::vector<Span> spans;
    if (pts.size() < 3) return spans;
    int minY = pts[0].y;
    int maxY = pts[0].y;
    for (const CPoint& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    struct Cross {
        double x;
        int dir;
    };
    std::vector<Cross> xs;
    const size_t n = pts.size();
    for (int y = minY; y < maxY; ++y) {
        // Vertices have whole coordinates, so the half-row sample never hits one, and a corner
        // shared by two edges is not counted twice.
        const double yc = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < n; ++i) {
            const CPoint& p = pts[i];
            const CPoint& q = pts[(i + 1) % n];
            // A horizontal edge cannot cross the sample line and would divide by zero below.
            if (p.y == q.y) continue;
            const double lo = std::min(p.y, q.y);
            const double hi = std::max(p.y, q.y);
            if (yc < lo || yc >= hi) continue;
            const double x = p.x + (yc - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y);
            xs.push_back({x, q.y > p.y ? 1 : -1});
        }
        std::sort(xs.begin(), xs.end(), [](const Cross& a, const Cross& b) { return a.x < b.x; });
        auto emit = [&](double xa, double xb) {
            // A centre exactly on the left crossing is in and one on the right is out: 2.5 yields
            // pixel 2 as a start but an exclusive end of 2. Polygons sharing an edge therefore do
            // not overlap along it.
            const int x0 = static_cast<int>(std::ceil(xa - 0.5));
            const int x1 = static_cast<int>(std::ceil(xb - 0.5));
            if (x1 > x0) spans.push_back({y, x0, x1});
        };
        // Winding adds +1 for an edge going down and -1 for one going up, and fills wherever the
        // sum is not zero. The other mode fills between crossings taken in pairs.
        if (fillMode == WINDING) {
            int wind = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                wind += xs[i].dir;
                if (wind != 0) emit(xs[i].x, xs[i + 1].x);
            }
        } else {
            for (size_t i = 0; i + 1 < xs.size(); i += 2) emit(xs[i].x, xs[i + 1].x);
        }
    }
    return Normalise(std::move(spans));
}

void SpanSet::Add(const CRect& r) {
    if (r.IsRectEmpty()) return;
    for (int y = r.top; y < r.bottom; ++y) m_raw.push_back({y, r.left, r.right});
}

void SpanSet::Add(const Span& s) {
    if (s.x1 > s.x0) m_raw.push_back(s);
}

void SpanSet::Add(const std::vector<Span>& spans) {
    for (const Span& s : spans) Add(s);
}

// Works on a copy, so more shapes may be added after a call.
std::vector<Span> SpanSet::Spans() const { return Normalise(m_raw); }

std::vector<Span> Normalise(std::vector<Span> spans) {
    spans.erase(std::remove_if(spans.begin(), spans.end(), [](const Span& s) { return s.x1 <= s.x0; }), spans.end());
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    std::vector<Span> out;
    for (const Span& s : spans) {
        // Touching spans merge too, as ends are exclusive. The maximum matters when a span lies
        // within the previous one: 0-10 followed by 2-5 must stay 0-10.
        if (!out.empty() && out.back().y == s.y && s.x0 <= out.back().x1)
            out.back().x1 = std::max(out.back().x1, s.x1);
        else
            out.push_back(s);
    }
    return out;
}

namespace {

using Rows = std::map<int, std::vector<std::pair<int, int>>>;

Rows ByRow(const std::vector<Span>& spans) {
    Rows rows;
    for (const Span& s : spans) rows[s.y].emplace_back(s.x0, s.x1);
    return rows;
}

}  // namespace

// Moves x along each span of a and emits what lies before each cut: 0-10 less 2-4 and 6-8 leaves
// 0-2, 4-6 and 8-10. This relies on the cuts being sorted and disjoint, which Normalise ensures.
std::vector<Span> Subtract(const std::vector<Span>& a, const std::vector<Span>& b) {
    const Rows rb = ByRow(Normalise(b));
    std::vector<Span> out;
    for (const Span& s : Normalise(a)) {
        auto it = rb.find(s.y);
        if (it == rb.end()) {
            out.push_back(s);
            continue;
        }
        int x = s.x0;
        for (const auto& [c0, c1] : it->second) {
            if (c1 <= x || c0 >= s.x1) continue;
            if (c0 > x) out.push_back({s.y, x, c0});
            x = std::max(x, c1);
        }
        if (x < s.x1) out.push_back({s.y, x, s.x1});
    }
    return out;
}

std::vector<Span> Intersect(const std::vector<Span>& a, const std::vector<Span>& b) {
    const Rows rb = ByRow(Normalise(b));
    std::vector<Span> out;
    for (const Span& s : Normalise(a)) {
        auto it = rb.find(s.y);
        if (it == rb.end()) continue;
        for (const auto& [c0, c1] : it->second) {
            const int x0 = std::max(s.x0, c0);
            const int x1 = std::min(s.x1, c1);
            if (x1 > x0) out.push_back({s.y, x0, x1});
        }
    }
    return out;
}

std::vector<Span> Offset(const std::vector<Span>& a, int dx, int dy) {
    std::vector<Span> out = a;
    for (Span& s : out) {
        s.y += dy;
        s.x0 += dx;
        s.x1 += dx;
    }
    return out;
}

std::vector<CRect> ToRects(const std::vector<Span>& input) {
    const std::vector<Span> spans = Normalise(input);
    std::vector<CRect> done;
    std::vector<CRect> open;
    size_t i = 0;
    while (i < spans.size()) {
        const int y = spans[i].y;
        std::vector<CRect> row;
        for (; i < spans.size() && spans[i].y == y; ++i) row.emplace_back(spans[i].x0, y, spans[i].x1, y + 1);
        // The open rectangles grow only if the new row lies directly below and has the same spans.
        // A single differing span closes the whole group, and the row starts a new one.
        bool extend = open.size() == row.size() && !open.empty() && open[0].bottom == y;
        for (size_t k = 0; extend && k < row.size(); ++k)
            extend = open[k].left == row[k].left && open[k].right == row[k].right;
        if (extend) {
            for (CRect& r : open) r.bottom = y + 1;
        } else {
            done.insert(done.end(), open.begin(), open.end());
            open = row;
        }
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

CRect BoundingBox(const std::vector<Span>& spans) {
    if (spans.empty()) return CRect();
    CRect box(spans[0].x0, spans[0].y, spans[0].x1, spans[0].y + 1);
    for (const Span& s : spans) {
        box.left = std::min(box.left, s.x0);
        box.right = std::max(box.right, s.x1);
        box.top = std::min(box.top, s.y);
        box.bottom = std::max(box.bottom, s.y + 1);
    }
    return box;
}

// Keeps a pixel only if its neighbours at each distance up to w sideways and h up and down are
// also in the shape; diagonal ones are not tested. A wide block spanning 0-10 with w = 2 keeps
// 2-8. The shifted copies come from the untouched shape, since shifting the shrinking result would
// erode too much.
std::vector<Span> Interior(const std::vector<Span>& spans, int w, int h) {
    std::vector<Span> inner = Normalise(spans);
    const std::vector<Span> all = inner;
    for (int k = 1; k <= w; ++k) {
        inner = Intersect(inner, Offset(all, k, 0));
        inner = Intersect(inner, Offset(all, -k, 0));
    }
    for (int k = 1; k <= h; ++k) {
        inner = Intersect(inner, Offset(all, 0, k));
        inner = Intersect(inner, Offset(all, 0, -k));
    }
    return Normalise(inner);
}

std::vector<Span> Frame(const std::vector<Span>& spans, int w, int h) { return Subtract(spans, Interior(spans, w, h)); }

bool HatchBit(int hatch, int x, int y) {
    // The remainder of a negative number is negative in C++, so 8 is added to keep the pattern
    // continuous across zero: -3 becomes 5.
    const int xx = ((x % 8) + 8) % 8;
    const int yy = ((y % 8) + 8) % 8;
    const bool h = yy == 0;
    const bool v = xx == 0;
    const bool f = xx == yy;
    const bool b = xx + yy == 7;
    switch (hatch) {
    case HS_HORIZONTAL: return h;
    case HS_VERTICAL: return v;
    case HS_FDIAGONAL: return f;
    case HS_BDIAGONAL: return b;
    case HS_CROSS: return h || v;
    case HS_DIAGCROSS: return f || b;
    default: return false;
    }
}

// Entries alternate between on and off, starting with on, and each list has an even length so that
// repeating it keeps the order.
std::vector<int> DashPattern(int penStyle) {
    switch (penStyle) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

}  // namespace raster
