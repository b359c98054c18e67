/*
 * Draws lines, boxes, bitmaps and text with a QPainter and leaves wide, patterned and degenerate
 * shapes to CRasterDevice. Drawing needs an active painter, while sizes, capabilities and text
 * metrics come from the paint device alone, so an object without a painter can still measure.
 * Clip, pen and brush are set between save and restore, so one call leaves no painter state to the
 * next.
 */
#include "platform/PainterDevice.h"

#include <QImage>
#include <QPagedPaintDevice>

#include "base/Raster.h"
#include "platform/Fonts.h"
#include "platform/ImageDC.h"

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Builds an 8 by 8 tile with solid ink; the gaps are either the gap colour or fully transparent,
// which lets the page show through.
QBrush HatchBrush(const RasterFill& fill) {
    QImage tile(8, 8, QImage::Format_ARGB32);
    const QRgb ink = ToQColor(fill.colour).rgb();
    const QRgb gap = fill.opaqueGaps ? ToQColor(fill.gapColour).rgb() : qRgba(0, 0, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tile.setPixel(x, y, raster::HatchBit(fill.hatch, x, y) ? ink : gap);
    return QBrush(tile);
}

}  // namespace

// m_paged stays null for a device without pages, such as an image; GetDeviceCaps and StartPage
// depend on that.
CPainterDevice::CPainterDevice(QPainter* painter, QPaintDevice* device)
    : m_painter(painter), m_device(device), m_paged(dynamic_cast<QPagedPaintDevice*>(device)) {}

int CPainterDevice::GetDeviceCaps(int index) const {
    if (!m_device) return 0;
    const int dpiX = m_device->logicalDpiX();
    const int dpiY = m_device->logicalDpiY();
    QRect full(0, 0, m_device->width(), m_device->height());
    QRect paint = full;
    // For paged devices the physical size is the whole sheet and the offset is the margin: 6.35 mm
    // at 600 dpi gives 150 pixels.
    if (m_paged) {
        const QPageLayout layout = m_paged->pageLayout();
        full = layout.fullRectPixels(dpiX);
        paint = layout.paintRectPixels(dpiX);
    }
    switch (index) {
    case HORZRES: return m_device->width();
    case VERTRES: return m_device->height();
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case HORZSIZE: return m_device->widthMM();
    case VERTSIZE: return m_device->heightMM();
    case BITSPIXEL: return m_device->depth();
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case PHYSICALWIDTH: return full.width();
    case PHYSICALHEIGHT: return full.height();
    case PHYSICALOFFSETX: return paint.left() - full.left();
    case PHYSICALOFFSETY: return paint.top() - full.top();
    default: return 0;
    }
}

CRect CPainterDevice::Bounds() const { return m_device ? CRect(0, 0, m_device->width(), m_device->height()) : CRect(); }

// Clipping is off here, so the rectangles must arrive already cut to the clip.
void CPainterDevice::FillRects(const std::vector<CRect>& rects, const RasterFill& fill) {
    if (!m_painter || !m_painter->isActive()) return;
    QBrush brush;
    switch (fill.rop2) {
    case R2_BLACK: brush = QBrush(Qt::black); break;
    case R2_WHITE: brush = QBrush(Qt::white); break;
    // The mask clears the top byte that the complement sets: red 0x0000FF becomes 0xFFFF00, cyan.
    case R2_NOTCOPYPEN: brush = QBrush(ToQColor(~fill.colour & 0xFFFFFF)); break;
    default: brush = fill.hatched ? HatchBrush(fill) : QBrush(ToQColor(fill.colour)); break;
    }
    m_painter->save();
    m_painter->setClipping(false);
    // A fixed origin makes the hatches of neighbouring fills join without a seam.
    m_painter->setBrushOrigin(0, 0);
    m_painter->setPen(Qt::NoPen);
    for (const CRect& r : rects) m_painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), brush);
    m_painter->restore();
}

bool CPainterDevice::Cosmetic(const LOGPEN& pen) const {
    return m_painter && m_painter->isActive() && pen.lopnWidth <= 1 &&
           (pen.lopnStyle == PS_SOLID || pen.lopnStyle == PS_INSIDEFRAME);
}

void CPainterDevice::Line(CPoint from, CPoint to, const LOGPEN& pen, const DrawModes& m) {
    if (!Cosmetic(pen) || from == to) {
        CRasterDevice::Line(from, to, pen, m);
        return;
    }
    m_painter->save();
    ClipPainter();
    // Width 0 is Qt's cosmetic pen, one pixel at any scale; the half-pixel shift runs it through
    // pixel centres.
    m_painter->setPen(QPen(ToQColor(pen.lopnColor), 0));
    m_painter->drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
    m_painter->restore();
}

void CPainterDevice::Rectangle(const CRect& input, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) {
    CRect r = input;
    r.NormalizeRect();
    if (!Cosmetic(pen) || r.Width() < 2 || r.Height() < 2) {
        CRasterDevice::Rectangle(input, pen, brush, m);
        return;
    }
    // For edges 10 and 20 the fill covers pixels 11 to 18 and the outline runs from 10.5 to 19.5,
    // over pixels 10 and 19.
    if (brush.lbStyle != BS_NULL)
        Fill({CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1)}, BrushFill(brush, m, m.rop2));
    m_painter->save();
    ClipPainter();
    m_painter->setPen(QPen(ToQColor(pen.lopnColor), 0));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRectF(r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1));
    m_painter->restore();
}

// Sets the clip on the painter itself, so call it only between save and restore.
void CPainterDevice::ClipPainter() {
    const CRect c = GetClip();
    m_painter->setClipRect(QRect(c.left, c.top, c.Width(), c.Height()));
}

void CPainterDevice::StretchBlt(const CRect& dst, const CBitmapPixels& src, const CRect& srcRect, std::uint32_t) {
    if (!m_painter || !m_painter->isActive() || src.width <= 0 || src.height <= 0) return;
    const int dw = dst.right - dst.left;
    const int dh = dst.bottom - dst.top;
    const int sw = srcRect.right - srcRect.left;
    const int sh = srcRect.bottom - srcRect.top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    CRect d = dst;
    d.NormalizeRect();
    CRect s = srcRect;
    s.NormalizeRect();
    // Wraps the bitmap's memory without copying; rows are 4 bytes a pixel with no padding.
    const QImage whole(reinterpret_cast<const uchar*>(src.pixels.data()), src.width, src.height, src.width * 4,
                       QImage::Format_RGB32);
    QImage part = whole.copy(s.left, s.top, s.Width(), s.Height());
    // A negative extent means mirroring, and two cancel: dw -10 with sw 10 flips, -10 with -10
    // does not.
    part = part.mirrored((dw < 0) != (sw < 0), (dh < 0) != (sh < 0));
    m_painter->save();
    ClipPainter();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->drawImage(QRect(d.left, d.top, d.Width(), d.Height()), part);
    m_painter->restore();
}

void CPainterDevice::Text(CPoint topLeft, const std::string& text, const TextStyle& style) {
    if (!m_painter || !m_painter->isActive()) return;
    // The background goes first, over the measured extent, so that the glyphs stay on top.
    if (style.bkMode == OPAQUE) {
        RasterFill bk;
        bk.colour = style.bkColour;
        Fill({CRect(topLeft, TextExtent(text, style.font))}, bk);
    }
    m_painter->save();
    ClipPainter();
    DrawQtText(*m_painter, topLeft, text, style, m_device);
    m_painter->restore();
}

CSize CPainterDevice::TextExtent(const std::string& text, const LOGFONT& font) const {
    return QtTextExtent(text, font, m_device);
}

TEXTMETRIC CPainterDevice::TextMetrics(const LOGFONT& font) const { return QtTextMetrics(font, m_device); }

std::unique_ptr<CDrawDevice> CPainterDevice::CreateBitmapDevice(std::shared_ptr<CBitmapPixels> bitmap) const {
    return std::make_unique<CImageDevice>(std::move(bitmap));
}

void CPainterDevice::StartPage() {
    // The count belongs to this object, so a new print job needs a new device object.
    if (m_pagesStarted++ > 0 && m_paged) m_paged->newPage();
}
