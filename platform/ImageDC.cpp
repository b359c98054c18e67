/*
 * Lets the raster device and Qt's text engine work on the same 32-bit pixels. Shapes are written
 * straight into the buffer by the base class, while text goes through a short-lived QPainter on a
 * QImage over that buffer. The buffer belongs to a caller's image, a shared image or a bitmap, and
 * m_image points at the QImage to paint on in each case.
 */
#include "platform/ImageDC.h"

#include <QPainter>

#include "platform/Fonts.h"

// Works in place: the caller's own image changes format and resolution.
QImage& CImageDevice::Prepared(QImage& image) {
    // Opaque pixels are written as 0xFFRRGGBB, valid in all three formats.
    const QImage::Format f = image.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dots per inch
    image.setDotsPerMeterY(3780);
    return image;
}

CImageDevice::CImageDevice(QImage& image) : CPixelDevice(nullptr, 0, 0, 0, 96), m_image(&image) {
    // This comes before bits(), since a conversion replaces the pixel buffer. The stride is handed
    // over in pixels: a line of 400 bytes gives 100.
    Prepared(image);
    Attach(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
           static_cast<int>(image.bytesPerLine() / 4));
}

CImageDevice::CImageDevice(std::shared_ptr<QImage> image) : CImageDevice(*image) { m_keep = std::move(image); }

// The QImage wraps the bitmap's memory without copying it. For a null or empty bitmap it stays
// null, and the text methods test for that.
CImageDevice::CImageDevice(std::shared_ptr<CBitmapPixels> bitmap) : CPixelDevice(bitmap), m_image(&m_wrapped) {
    if (bitmap && bitmap->width > 0 && bitmap->height > 0)
        m_wrapped = QImage(reinterpret_cast<uchar*>(bitmap->pixels.data()), bitmap->width, bitmap->height,
                           bitmap->width * 4, QImage::Format_RGB32);
}

void CImageDevice::Text(CPoint topLeft, const std::string& text, const TextStyle& style) {
    if (m_image->isNull()) return;
    // The background is as large as the measured text cell and must be filled first, or it would
    // cover the glyphs.
    const CSize ext = TextExtent(text, style.font);
    if (style.bkMode == OPAQUE) {
        RasterFill bk;
        bk.colour = style.bkColour;
        Fill({CRect(topLeft, ext)}, bk);
    }
    QPainter p(m_image);
    // A new painter knows nothing of the device's clip, so it is passed on here.
    const CRect clip = GetClip();
    p.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    DrawQtText(p, topLeft, text, style, m_image);
}

CSize CImageDevice::TextExtent(const std::string& text, const LOGFONT& font) const {
    // A null image cannot serve as a paint device, so the default screen metrics are used.
    return QtTextExtent(text, font, m_image->isNull() ? nullptr : m_image);
}

TEXTMETRIC CImageDevice::TextMetrics(const LOGFONT& font) const {
    return QtTextMetrics(font, m_image->isNull() ? nullptr : m_image);
}

std::unique_ptr<CDrawDevice> CImageDevice::CreateBitmapDevice(std::shared_ptr<CBitmapPixels> bitmap) const {
    return std::make_unique<CImageDevice>(std::move(bitmap));
}

QImage MakeDrawingImage(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}
