#pragma once
// Pens, brushes, fonts, bitmaps and regions: plain descriptions that a device context copies when
// they are selected, so an object may go away while the context still draws with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Gdi.h"
#include "base/Geometry.h"

class CDC;

struct LOGPEN {
    int lopnStyle = PS_SOLID;
    int lopnWidth = 1;
    COLORREF lopnColor = 0;
};

struct LOGBRUSH {
    int lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    int lbHatch = 0;
};

struct LOGFONT {
    int lfHeight = 0;  // > 0 cell height, < 0 character height, in device units
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = FW_NORMAL;
    bool lfItalic = false;
    bool lfUnderline = false;
    bool lfStrikeOut = false;
    int lfCharSet = ANSI_CHARSET;
    int lfOutPrecision = OUT_DEFAULT_PRECIS;
    int lfClipPrecision = CLIP_DEFAULT_PRECIS;
    int lfQuality = DEFAULT_QUALITY;
    int lfPitchAndFamily = DEFAULT_PITCH;
    std::string lfFaceName;
    bool operator==(const LOGFONT&) const = default;
};

struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;
    int bmPlanes = 1;
    int bmBitsPixel = 32;
};

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = FW_NORMAL;
};

class CGdiObject {
public:
    enum class Kind { Pen, Brush, Font, Bitmap, Region };
    virtual ~CGdiObject() = default;
    Kind GetKind() const { return m_kind; }
    // Non-null once the object holds a created GDI object.
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    virtual bool DeleteObject();

protected:
    explicit CGdiObject(Kind k) : m_kind(k) {}
    CGdiObject(const CGdiObject&) = default;
    CGdiObject& operator=(const CGdiObject&) = default;
    bool m_created = false;

private:
    Kind m_kind;
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int style, int width, COLORREF colour) : CPen() { CreatePen(style, width, colour); }
    bool CreatePen(int style, int width, COLORREF colour);
    bool CreatePenIndirect(const LOGPEN* lp);
    const LOGPEN& Spec() const { return m_spec; }

private:
    LOGPEN m_spec;
};

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF colour) : CBrush() { CreateSolidBrush(colour); }
    CBrush(int hatch, COLORREF colour) : CBrush() { CreateHatchBrush(hatch, colour); }
    bool CreateSolidBrush(COLORREF colour);
    bool CreateHatchBrush(int hatch, COLORREF colour);
    bool CreateSysColorBrush(int index);
    bool CreateBrushIndirect(const LOGBRUSH* lb);
    const LOGBRUSH& Spec() const { return m_spec; }
    operator HBRUSH() const { return GetSafeHandle(); }
    // The brush of a handle; a system colour handle gives that colour's brush.
    static CBrush* FromHandle(HBRUSH handle);

private:
    LOGBRUSH m_spec;
};

class CFont : public CGdiObject {
public:
    CFont() : CGdiObject(Kind::Font) {}
    // Fails when the object already holds a font: delete it first.
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, int italic, int underline,
                    int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality, int pitchAndFamily,
                    const char* faceName);
    bool CreateFontIndirect(const LOGFONT* lf);
    int GetLogFont(LOGFONT* lf) const;
    const LOGFONT& Spec() const { return m_spec; }

private:
    LOGFONT m_spec;
};

// Pixels of a bitmap, 0xAARRGGBB with alpha ignored, rows top to bottom.
struct CBitmapPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(Kind::Bitmap) {}
    // From the bitmap registry (BitmapRegistry.h); false when no bitmap has that id.
    bool LoadBitmap(unsigned id);
    bool CreateBitmap(int width, int height, std::uint32_t fill = 0);
    bool CreateCompatibleBitmap(CDC* dc, int width, int height);
    bool CreateFromPixels(CBitmapPixels pixels);
    int GetBitmap(BITMAP* bm) const;
    CSize GetSize() const;
    bool DeleteObject() override;
    // Shared with every context it is selected into, so drawing there shows here.
    const std::shared_ptr<CBitmapPixels>& Pixels() const { return m_pixels; }

private:
    std::shared_ptr<CBitmapPixels> m_pixels;
};

// A region as horizontal spans, one list per row; right ends excluded.
class CRgn : public CGdiObject {
public:
    struct Span {
        int y;
        int x0;
        int x1;
        bool operator==(const Span&) const = default;
    };
    CRgn() : CGdiObject(Kind::Region) {}
    bool CreateRectRgn(int l, int t, int r, int b);
    bool CreateRectRgnIndirect(const CRect* r) { return CreateRectRgn(r->left, r->top, r->right, r->bottom); }
    // The ellipse inscribed in the rectangle; a pixel belongs to it when its centre lies inside.
    bool CreateEllipticRgn(int l, int t, int r, int b);
    bool CreateEllipticRgnIndirect(const CRect* r) { return CreateEllipticRgn(r->left, r->top, r->right, r->bottom); }
    bool PtInRegion(int x, int y) const;
    bool PtInRegion(const CPoint& p) const { return PtInRegion(p.x, p.y); }
    int GetRgnBox(CRect* box) const;
    int OffsetRgn(int dx, int dy);
    bool DeleteObject() override;
    const std::vector<Span>& Spans() const { return m_spans; }
    // The pixels of the region with no neighbour outside it within w columns or h rows.
    std::vector<Span> FrameSpans(int w, int h) const;
    // The region less its frame of w x h.
    std::vector<Span> InteriorSpans(int w, int h) const;

private:
    std::vector<Span> m_spans;  // sorted by row, then x
};

// Stock objects (GetStockObject); never deleted.
CGdiObject* GetStockObject(int index);
// The brush of a system colour, kept for the program's life; null for an unknown index.
HBRUSH GetSysColorBrush(int index);
