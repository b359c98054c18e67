#pragma once
// A device that turns every shape into pixel-exact rectangles (Raster.h) and leaves only the
// filling of rectangles, blits and text to the concrete device.
#include <optional>

#include "base/DrawDevice.h"

// How the pixels of a rectangle are painted: the colour P of a solid brush or pen, or a hatch
// with ink in P and gaps in the background colour (left alone when the background is
// transparent), combined with the destination D by a ROP2 code.
struct RasterFill {
    COLORREF colour = 0;
    bool hatched = false;
    int hatch = 0;
    bool opaqueGaps = true;
    COLORREF gapColour = RGB(255, 255, 255);
    int rop2 = R2_COPYPEN;
};

class CRasterDevice : public CDrawDevice {
public:
    void SetClip(const CRect* clip) override;
    CRect GetClip() const override;

    void Line(CPoint from, CPoint to, const LOGPEN& pen, const DrawModes& m) override;
    void Rectangle(const CRect& r, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) override;
    void Ellipse(const CRect& r, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) override;
    void Polygon(const std::vector<CPoint>& pts, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) override;
    void FillRect(const CRect& r, const LOGBRUSH& brush, const DrawModes& m) override;
    void FrameRect(const CRect& r, const LOGBRUSH& brush, const DrawModes& m) override;
    void FillRgn(const CRgn& rgn, const LOGBRUSH& brush, const DrawModes& m) override;
    void FrameRgn(const CRgn& rgn, const LOGBRUSH& brush, int w, int h, const DrawModes& m) override;
    void PatBlt(const CRect& r, const LOGBRUSH& brush, std::uint32_t rop, const DrawModes& m) override;
    void SetPixel(CPoint p, COLORREF colour) override;

protected:
    // Rectangles already clipped and disjoint.
    virtual void FillRects(const std::vector<CRect>& rects, const RasterFill& fill) = 0;
    // The device's own extent, for the clip box when no clip is set.
    virtual CRect Bounds() const = 0;

    std::vector<CRect> Clipped(const std::vector<CRect>& rects) const;
    void Fill(const std::vector<CRect>& rects, const RasterFill& fill);
    void FillSpans(const std::vector<CRgn::Span>& spans, const RasterFill& fill);
    static RasterFill BrushFill(const LOGBRUSH& brush, const DrawModes& m, int rop2);
    static RasterFill PenFill(const LOGPEN& pen, const DrawModes& m);

private:
    std::vector<CRgn::Span> PenSpans(const std::vector<CPoint>& pixels, int width) const;
    std::optional<CRect> m_clip;
};
