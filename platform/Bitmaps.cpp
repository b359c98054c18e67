/*
 * Converts between plain pixel buffers and Qt images, registers bitmaps under an id with a
 * function that makes their pixels, and hands out pixmap handles. Both directions use 32-bit RGB,
 * one word per pixel.
 */
#include "platform/Bitmaps.h"

#include <QPixmap>
#include <map>
#include <memory>

#include "platform/ImageDC.h"

QImage BitmapToImage(const CBitmapPixels& px) {
    if (px.width <= 0 || px.height <= 0) return QImage();
    // This QImage only borrows the buffer; copy() gives the result pixels of its own, so it may
    // outlive px.
    return QImage(reinterpret_cast<const uchar*>(px.pixels.data()), px.width, px.height, px.width * 4,
                  QImage::Format_RGB32)
        .copy();
}

CBitmapPixels ImageToBitmap(const QImage& image) {
    CBitmapPixels px;
    if (image.isNull()) return px;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    px.width = rgb.width();
    px.height = rgb.height();
    px.pixels.resize(static_cast<size_t>(px.width) * px.height);
    // Copied row by row into a buffer without gaps: pixel x of row y lands at y * width + x.
    for (int y = 0; y < px.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        std::copy(row, row + px.width, px.pixels.begin() + static_cast<std::ptrdiff_t>(y) * px.width);
    }
    return px;
}

void RegisterDrawnBitmap(unsigned id, int width, int height, std::function<void(CDC&)> draw) {
    RegisterBitmap(id, [width, height, draw = std::move(draw)] {
        if (width <= 0 || height <= 0) return CBitmapPixels();
        QImage img = MakeDrawingImage(width, height);
        {
            // The inner block ends the drawing context before the image is read.
            CImageDC dc(img);
            if (draw) draw(dc);
        }
        return ImageToBitmap(img);
    });
}

void RegisterImageBitmap(unsigned id, std::function<QImage()> make) {
    RegisterBitmap(id, [make = std::move(make)] { return make ? ImageToBitmap(make()) : CBitmapPixels(); });
}

// Returns null for a bitmap without pixels. Entries are keyed by buffer address and hold it
// weakly, so the map keeps no pixels alive. Expired ones go first, because a new buffer may get a
// freed one's address and would inherit its handle. A handle thus lasts until the first call after
// its pixels are gone.
HBITMAP BitmapHandle(const CBitmap& bitmap) {
    struct Entry {
        std::weak_ptr<CBitmapPixels> pixels;
        std::unique_ptr<QPixmap> pixmap;
    };
    static std::map<const CBitmapPixels*, Entry> handles;
    for (auto it = handles.begin(); it != handles.end();)
        it = it->second.pixels.expired() ? handles.erase(it) : std::next(it);
    const std::shared_ptr<CBitmapPixels>& px = bitmap.Pixels();
    if (!px) return nullptr;
    Entry& e = handles[px.get()];
    // Drawing into the bitmap since the last call shows in the next handle asked for.
    e.pixels = px;
    if (!e.pixmap) e.pixmap = std::make_unique<QPixmap>();
    *e.pixmap = QPixmap::fromImage(BitmapToImage(*px));  // same handle, current pixels
    return e.pixmap.get();
}
