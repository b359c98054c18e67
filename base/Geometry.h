/*
 * Does the integer arithmetic on positions and extents that the region and pixel code build on. A
 * rectangle keeps its edges just as given, so they may be reversed and its width or height
 * negative. StretchBlt reads such a reversal as mirroring, the emptiness test counts it as empty,
 * and NormalizeRect puts the edges in order for code that loops over them.
 */
#pragma once
// Integer points, sizes and rectangles in device pixels (y downwards), as the class library has them.
// A rectangle excludes its right and bottom edges.
#include <algorithm>

struct CSize {
    int cx = 0;
    int cy = 0;
    CSize() = default;
    CSize(int x, int y) : cx(x), cy(y) {}
    bool operator==(const CSize&) const = default;
};

struct CPoint {
    int x = 0;
    int y = 0;
    CPoint() = default;
    CPoint(int px, int py) : x(px), y(py) {}
    bool operator==(const CPoint&) const = default;
    CPoint operator+(const CSize& s) const { return {x + s.cx, y + s.cy}; }
    CPoint operator-(const CSize& s) const { return {x - s.cx, y - s.cy}; }
    // The offset that leads from p to this point: (5, 7) - (2, 3) is (3, 4).
    CSize operator-(const CPoint& p) const { return {x - p.x, y - p.y}; }
    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    CRect() = default;
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    CRect(const CPoint& tl, const CPoint& br) : left(tl.x), top(tl.y), right(br.x), bottom(br.y) {}
    CRect(const CPoint& tl, const CSize& s) : left(tl.x), top(tl.y), right(tl.x + s.cx), bottom(tl.y + s.cy) {}
    bool operator==(const CRect&) const = default;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // Division truncates towards zero, so edges 0 and 5 give 2, and -5 and 0 give -2.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than empty: (5, 5, 5, 9) is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(const CPoint& p) { OffsetRect(p.x, p.y); }
    // Both sides move, so the width grows by twice dx: 10 to 20 inflated by 3 becomes 7 to 23. A
    // large negative amount can make the edges cross.
    void InflateRect(int dx, int dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // Intersection; empty (all zero) when the two do not overlap.
    bool IntersectRect(const CRect& a, const CRect& b) {
        // Worked out in a local first, so a or b may be this very rectangle. Edges 0 to 10 and 10
        // to 20 only touch, which counts as no overlap.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    // An empty rectangle adds nothing; otherwise an all-zero one would stretch the union to the
    // origin. When both are empty the result is a copy of b, which need not be all zero.
    bool UnionRect(const CRect& a, const CRect& b) {
        if (a.IsRectEmpty()) {
            *this = b;
            return !IsRectEmpty();
        }
        if (b.IsRectEmpty()) {
            *this = a;
            return true;
        }
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
        return true;
    }
};
