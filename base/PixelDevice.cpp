/*
 * Draws into a 32-bit pixel buffer that either belongs to the caller or is shared with a bitmap.
 * Fills and blits follow the same path: the incoming colour is brought to pixel order, combined
 * with the existing pixel by a raster operation on the low 24 bits, and written back with full
 * alpha. FillRects takes rectangles already cut to the surface, while StretchBlt applies the clip
 * itself. Without a buffer, both do nothing.
 */
#include "base/PixelDevice.h"

#include <cmath>
#include <cstdlib>

#include "base/FixedMetrics.h"
#include "base/Raster.h"

namespace {

// Takes pen and destination as 0xRRGGBB. The complements also set the top byte, so the caller
// masks the result: R2_NOTCOPYPEN turns 0x0000FF into 0xFFFFFF00, which is cut to 0xFFFF00. An
// unknown mode copies the pen.
std::uint32_t Rop2(int rop, std::uint32_t p, std::uint32_t d) {
    switch (rop) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(p | d);
    case R2_MASKNOTPEN: return ~p & d;
    case R2_NOTCOPYPEN: return ~p;
    case R2_MASKPENNOT: return p & ~d;
    case R2_NOT: return ~d;
    case R2_XORPEN: return p ^ d;
    case R2_NOTMASKPEN: return ~(p & d);
    case R2_MASKPEN: return p & d;
    case R2_NOTXORPEN: return ~(p ^ d);
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return ~p | d;
    case R2_MERGEPENNOT: return p | ~d;
    case R2_MERGEPEN: return p | d;
    case R2_WHITE: return 0xFFFFFF;
    case R2_COPYPEN:
    default: return p;
    }
}

// Returns false and leaves out unset for an operation it doesn't know, the brush operations among
// them.
bool Rop3(std::uint32_t rop, std::uint32_t s, std::uint32_t d, std::uint32_t* out) {
    switch (rop) {
    case SRCCOPY: *out = s; return true;
    case SRCPAINT: *out = s | d; return true;
    case SRCAND: *out = s & d; return true;
    case SRCINVERT: *out = s ^ d; return true;
    case NOTSRCCOPY: *out = ~s; return true;
    case DSTINVERT: *out = ~d; return true;
    case BLACKNESS: *out = 0; return true;
    case WHITENESS: *out = 0xFFFFFF; return true;
    default: return false;
    }
}

// Source index of destination step i of n over a source range of m steps; mirrored when asked.
int NearestSource(int i, int n, int m, bool mirror) {
    // Samples at the centre of each step. Stretching 2 pixels to 4 gives sources 0, 0, 1, 1, or 1,
    // 1, 0, 0 when mirrored. n must not be zero.
    double u = (i + 0.5) / n;
    if (mirror) u = 1.0 - u;
    int k = static_cast<int>(std::floor(u * m));
    // Guards against rounding past either end of the range.
    if (k >= m) k = m - 1;
    return k < 0 ? 0 : k;
}

}  // namespace

// The caller keeps ownership of the buffer, which must outlive its use here. The stride counts
// pixels, not bytes.
CPixelDevice::CPixelDevice(std::uint32_t* pixels, int width, int height, int stride, int dpi)
    : m_pixels(pixels), m_width(width), m_height(height), m_stride(stride), m_dpi(dpi) {}

// Holding the share keeps the pixels alive, but the raw pointer into the vector means it must not
// be resized meanwhile. Members initialise in declaration order, so m_keep must be declared before
// the members read from it, and m_width before m_stride.
CPixelDevice::CPixelDevice(std::shared_ptr<CBitmapPixels> bitmap)
    : m_keep(std::move(bitmap)),
      m_pixels(m_keep ? m_keep->pixels.data() : nullptr),
      m_width(m_keep ? m_keep->width : 0),
      m_height(m_keep ? m_keep->height : 0),
      m_stride(m_width),
      m_dpi(96) {}

// Switches to another buffer, for instance after a resize; the resolution stays as it was.
void CPixelDevice::Attach(std::uint32_t* pixels, int width, int height, int stride) {
    m_pixels = pixels;
    m_width = width;
    m_height = height;
    m_stride = stride;
}

// Red and blue trade places between the two formats: COLORREF 0x006A240A becomes pixel 0xFF0A246A.
std::uint32_t CPixelDevice::ToPixel(COLORREF c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}

COLORREF CPixelDevice::FromPixel(std::uint32_t p) {
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

int CPixelDevice::GetDeviceCaps(int index) const {
    switch (index) {
    case HORZRES: return m_width;
    case VERTRES: return m_height;
    case LOGPIXELSX:
    case LOGPIXELSY: return m_dpi;
    // Pixels over dots per inch give inches, and 25.4 turns them into millimetres: 960 pixels at
    // 96 dpi are 254 mm.
    case HORZSIZE: return static_cast<int>(std::lround(m_width * 25.4 / m_dpi));
    case VERTSIZE: return static_cast<int>(std::lround(m_height * 25.4 / m_dpi));
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    // The physical size equals the drawable size, and the physical offsets fall to the default 0,
    // so there is no margin.
    case PHYSICALWIDTH: return m_width;
    case PHYSICALHEIGHT: return m_height;
    default: return 0;
    }
}

COLORREF CPixelDevice::GetPixel(CPoint p) const {
    // Tested against the width, not the stride, so padding at the end of a row is never read as a
    // pixel.
    if (!m_pixels || p.x < 0 || p.y < 0 || p.x >= m_width || p.y >= m_height) return CLR_INVALID;
    return FromPixel(m_pixels[static_cast<size_t>(p.y) * m_stride + p.x]);
}

// Writes without a bounds check, so each rectangle must already lie within the surface.
void CPixelDevice::FillRects(const std::vector<CRect>& rects, const RasterFill& fill) {
    if (!m_pixels) return;
    const std::uint32_t ink = ToPixel(fill.colour) & 0xFFFFFF;
    const std::uint32_t gap = ToPixel(fill.gapColour) & 0xFFFFFF;
    for (const CRect& r : rects) {
        for (int y = r.top; y < r.bottom; ++y) {
            std::uint32_t* row = m_pixels + static_cast<size_t>(y) * m_stride;
            for (int x = r.left; x < r.right; ++x) {
                std::uint32_t p = ink;
                // The pattern depends on surface coordinates, not on the rectangle, so
                // neighbouring fills join without a seam. Gaps are either left untouched or
                // painted in the gap colour with the same ROP2 mode.
                if (fill.hatched && !raster::HatchBit(fill.hatch, x, y)) {
                    if (!fill.opaqueGaps) continue;
                    p = gap;
                }
                row[x] = 0xFF000000u | (Rop2(fill.rop2, p, row[x] & 0xFFFFFF) & 0xFFFFFF);
            }
        }
    }
}

void CPixelDevice::StretchBlt(const CRect& dst, const CBitmapPixels& src, const CRect& srcRect, std::uint32_t rop) {
    if (!m_pixels) return;
    const int dw = dst.right - dst.left;
    const int dh = dst.bottom - dst.top;
    const int sw = srcRect.right - srcRect.left;
    const int sh = srcRect.bottom - srcRect.top;
    // Also keeps NearestSource from dividing by zero.
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    CRect d = dst;
    d.NormalizeRect();
    CRect s = srcRect;
    s.NormalizeRect();
    // Mirrors when just one side is reversed; two reversals cancel out. A destination from 10 to 0
    // with a source from 0 to 10 is mirrored.
    const bool mirrorX = (dw < 0) != (sw < 0);
    const bool mirrorY = (dh < 0) != (sh < 0);
    // The clip is the only limit on where pixels are written, so it must lie within the surface.
    // Steps are counted from the unclipped edge, so clipping hides part of the picture without
    // changing its scale.
    const CRect clip = GetClip();
    for (int j = 0; j < d.Height(); ++j) {
        const int y = d.top + j;
        if (y < clip.top || y >= clip.bottom) continue;
        const int sy = s.top + NearestSource(j, d.Height(), s.Height(), mirrorY);
        if (sy < 0 || sy >= src.height) continue;
        std::uint32_t* row = m_pixels + static_cast<size_t>(y) * m_stride;
        for (int i = 0; i < d.Width(); ++i) {
            const int x = d.left + i;
            if (x < clip.left || x >= clip.right) continue;
            const int sx = s.left + NearestSource(i, d.Width(), s.Width(), mirrorX);
            // Parts of the source rectangle outside the bitmap leave the destination as it was.
            if (sx < 0 || sx >= src.width) continue;
            std::uint32_t out;
            if (Rop3(rop, src.At(sx, sy) & 0xFFFFFF, row[x] & 0xFFFFFF, &out)) row[x] = 0xFF000000u | (out & 0xFFFFFF);
        }
    }
}

void CPixelDevice::Text(CPoint, const std::string&, const TextStyle&) {}

// Uses the fixed metrics, so no font engine is needed: five characters with a 16-pixel cell
// measure 40 x 16.
CSize CPixelDevice::TextExtent(const std::string& text, const LOGFONT& font) const {
    return fixedmetrics::Extent(text, font);
}

TEXTMETRIC CPixelDevice::TextMetrics(const LOGFONT& font) const { return fixedmetrics::Metrics(font); }

// The new device takes its size from the bitmap and always reports 96 dpi, whatever this one's
// resolution. It shares the pixels and doesn't depend on this device's lifetime.
std::unique_ptr<CDrawDevice> CPixelDevice::CreateBitmapDevice(std::shared_ptr<CBitmapPixels> bitmap) const {
    return std::make_unique<CPixelDevice>(std::move(bitmap));
}
