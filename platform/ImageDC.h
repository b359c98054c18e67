#pragma once
// Drawing into a QImage: the pixel rules of the raster device and text from Qt's font engine.
// Window back buffers, bitmaps made by the program and pixel tests use it.
#include <QImage>
#include <memory>

#include "base/DC.h"
#include "base/PixelDevice.h"

class CImageDevice : public CPixelDevice {
public:
    // The image is converted to 32-bit RGB if it is not, and must outlive the device and keep its size.
    explicit CImageDevice(QImage& image);
    // Keeps the image alive while the device draws into it.
    explicit CImageDevice(std::shared_ptr<QImage> image);
    // Into a bitmap's own pixels.
    explicit CImageDevice(std::shared_ptr<CBitmapPixels> bitmap);

    void Text(CPoint topLeft, const std::string& text, const TextStyle& style) override;
    CSize TextExtent(const std::string& text, const LOGFONT& font) const override;
    TEXTMETRIC TextMetrics(const LOGFONT& font) const override;
    std::unique_ptr<CDrawDevice> CreateBitmapDevice(std::shared_ptr<CBitmapPixels> bitmap) const override;

private:
    static QImage& Prepared(QImage& image);
    QImage m_wrapped;  // over a bitmap's pixels
    std::shared_ptr<QImage> m_keep;
    QImage* m_image;
};

// A device context over an image, for bitmaps the program draws and for tests.
class CImageDC : public CDC {
public:
    explicit CImageDC(QImage& image) : CDC(std::make_shared<CImageDevice>(image)) {}
};

// A new white image of the given size in the format the image device draws on.
QImage MakeDrawingImage(int width, int height);
