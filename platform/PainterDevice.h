#pragma once
// The drawing layer on any Qt paint device through a QPainter: printer pages, PDF files and the
// print preview. Shapes keep the raster device's edge rules; raster operations other than
// copying do not exist on paper and draw as a copy.
#include <QPainter>

#include "base/RasterDevice.h"

class QPagedPaintDevice;

class CPainterDevice : public CRasterDevice {
public:
    // The painter must be active on the device for as long as this one draws.
    CPainterDevice(QPainter* painter, QPaintDevice* device);
    void SetPainter(QPainter* painter) { m_painter = painter; }

    int GetDeviceCaps(int index) const override;
    // One-pixel pens are cosmetic: at least one pixel of whatever shows the page (a preview).
    void Line(CPoint from, CPoint to, const LOGPEN& pen, const DrawModes& m) override;
    void Rectangle(const CRect& r, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) override;
    void StretchBlt(const CRect& dst, const CBitmapPixels& src, const CRect& srcRect, std::uint32_t rop) override;
    void Text(CPoint topLeft, const std::string& text, const TextStyle& style) override;
    CSize TextExtent(const std::string& text, const LOGFONT& font) const override;
    TEXTMETRIC TextMetrics(const LOGFONT& font) const override;
    std::unique_ptr<CDrawDevice> CreateBitmapDevice(std::shared_ptr<CBitmapPixels> bitmap) const override;
    // The first page exists from the start; every later one is a new page of the device.
    void StartPage() override;

protected:
    void FillRects(const std::vector<CRect>& rects, const RasterFill& fill) override;
    CRect Bounds() const override;

private:
    void ClipPainter();
    bool Cosmetic(const LOGPEN& pen) const;
    QPainter* m_painter;
    QPaintDevice* m_device;
    QPagedPaintDevice* m_paged;
    int m_pagesStarted = 0;
};
