#pragma once
// What a device context draws on. CDC keeps the selected objects and modes and hands every call
// down with everything resolved: pens, brushes and fonts as descriptions, text at its cell's
// top-left corner. Devices draw (pixels, a printer page) or record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/GdiObjects.h"
#include "base/Geometry.h"

struct DrawModes {
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColour = RGB(255, 255, 255);
    int polyFillMode = ALTERNATE;
};

struct TextStyle {
    LOGFONT font;
    COLORREF colour = 0;
    int bkMode = OPAQUE;
    COLORREF bkColour = RGB(255, 255, 255);
};

class CDrawDevice {
public:
    virtual ~CDrawDevice() = default;

    virtual int GetDeviceCaps(int index) const = 0;
    // Drawing outside the clip rectangle is dropped; null removes the clip.
    virtual void SetClip(const CRect* clip) = 0;
    virtual CRect GetClip() const = 0;

    // Shapes, all with the edge rules of Raster.h.
    virtual void Line(CPoint from, CPoint to, const LOGPEN& pen, const DrawModes& m) = 0;
    virtual void Rectangle(const CRect& r, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) = 0;
    virtual void Ellipse(const CRect& r, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) = 0;
    virtual void Polygon(const std::vector<CPoint>& pts, const LOGPEN& pen, const LOGBRUSH& brush,
                         const DrawModes& m) = 0;
    // FillRect and FrameRect copy the brush whatever the ROP2 mode; the region calls use it.
    virtual void FillRect(const CRect& r, const LOGBRUSH& brush, const DrawModes& m) = 0;
    virtual void FrameRect(const CRect& r, const LOGBRUSH& brush, const DrawModes& m) = 0;
    virtual void FillRgn(const CRgn& rgn, const LOGBRUSH& brush, const DrawModes& m) = 0;
    virtual void FrameRgn(const CRgn& rgn, const LOGBRUSH& brush, int w, int h, const DrawModes& m) = 0;
    virtual void PatBlt(const CRect& r, const LOGBRUSH& brush, std::uint32_t rop, const DrawModes& m) = 0;
    virtual void SetPixel(CPoint p, COLORREF colour) = 0;
    virtual COLORREF GetPixel(CPoint) const { return CLR_INVALID; }
    // Nearest-neighbour scaling of src's srcRect onto dst; negative extents mirror.
    virtual void StretchBlt(const CRect& dst, const CBitmapPixels& src, const CRect& srcRect, std::uint32_t rop) = 0;

    virtual void Text(CPoint topLeft, const std::string& text, const TextStyle& style) = 0;
    virtual CSize TextExtent(const std::string& text, const LOGFONT& font) const = 0;
    virtual TEXTMETRIC TextMetrics(const LOGFONT& font) const = 0;

    // A device drawing into the pixels of a bitmap selected into a memory context made from this
    // one; null when this kind of device cannot make one.
    virtual std::unique_ptr<CDrawDevice> CreateBitmapDevice(std::shared_ptr<CBitmapPixels>) const { return nullptr; }

    // Page boundaries of a print job.
    virtual void StartPage() {}
    virtual void EndPage() {}
};
