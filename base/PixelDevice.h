#pragma once
// A raster device over 32-bit pixels (0xFFRRGGBB, rows top to bottom): a bitmap's own pixels or
// an image's. Text needs a font engine; this device only measures with fixed metrics and draws no
// glyphs, which the Qt image device adds.
#include "base/RasterDevice.h"

class CPixelDevice : public CRasterDevice {
public:
    // The pixels stay owned by the caller; stride in pixels.
    CPixelDevice(std::uint32_t* pixels, int width, int height, int stride, int dpi = 96);
    // Keeps the bitmap's pixels alive while it draws into them.
    explicit CPixelDevice(std::shared_ptr<CBitmapPixels> bitmap);

    int GetDeviceCaps(int index) const override;
    COLORREF GetPixel(CPoint p) const override;
    void StretchBlt(const CRect& dst, const CBitmapPixels& src, const CRect& srcRect, std::uint32_t rop) override;
    void Text(CPoint topLeft, const std::string& text, const TextStyle& style) override;
    CSize TextExtent(const std::string& text, const LOGFONT& font) const override;
    TEXTMETRIC TextMetrics(const LOGFONT& font) const override;
    std::unique_ptr<CDrawDevice> CreateBitmapDevice(std::shared_ptr<CBitmapPixels> bitmap) const override;

    static std::uint32_t ToPixel(COLORREF c);
    static COLORREF FromPixel(std::uint32_t p);

protected:
    void Attach(std::uint32_t* pixels, int width, int height, int stride);
    void FillRects(const std::vector<CRect>& rects, const RasterFill& fill) override;
    CRect Bounds() const override { return CRect(0, 0, m_width, m_height); }

private:
    std::shared_ptr<CBitmapPixels> m_keep;
    std::uint32_t* m_pixels;
    int m_width;
    int m_height;
    int m_stride;
    int m_dpi;
};
