/*
 * Keeps a window's picture in an image together with the region still to be drawn, and merges many
 * invalidations into one posted event. That event runs PaintNow, which calls the paint handler; a
 * paint context there takes the region through BeginPaint and draws through Device. Present then
 * has the widget copy the image at its next Qt paint.
 */
#include "platform/WindowSurface.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include "platform/ImageDC.h"

namespace {

const QEvent::Type kPaintEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

CWindowSurface::CWindowSurface(QWidget* widget, bool seeThrough)
    : QObject(nullptr), m_widget(widget), m_seeThrough(seeThrough) {
    m_image = std::make_shared<QImage>(NewImage(1, 1));
    if (widget) Resize(widget->width(), widget->height());
}

QImage CWindowSurface::NewImage(int width, int height) const {
    if (!m_seeThrough) return MakeDrawingImage(width, height);
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

CWindowSurface::~CWindowSurface() = default;

// Keeps the old picture at the top left and cuts the update region to the new size. Newly gained
// area is not invalidated here; the caller does that.
void CWindowSurface::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_image->width() && height == m_image->height()) return;
    // A new image: contexts still open keep drawing into the old one, which is then dropped.
    auto next = std::make_shared<QImage>(NewImage(width, height));
    {
        QPainter p(next.get());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, *m_image);
    }
    m_image = std::move(next);
    // The next context must get a device on the new image, not share the old one.
    m_device.reset();
    m_invalid &= QRect(0, 0, width, height);
}

void CWindowSurface::Invalidate(const CRect* rect, bool erase) {
    const QRect all(0, 0, m_image->width(), m_image->height());
    QRect r = rect ? ToQRect(*rect).normalized() & all : all;
    if (r.isEmpty()) return;
    m_invalid += r;
    // One flag serves the whole region: a single request with erase makes the next paint erase all
    // of it.
    m_erase = m_erase || erase;
    SchedulePaint();
}

void CWindowSurface::Validate(const CRect* rect) {
    if (rect)
        m_invalid -= ToQRect(*rect).normalized();
    else
        m_invalid = QRegion();
    if (m_invalid.isEmpty()) m_erase = false;
}

CRect CWindowSurface::UpdateBox() const {
    const QRect b = m_invalid.boundingRect();
    return b.isEmpty() ? CRect() : CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
}

// The flag is read before Validate, which clears it. The count tells PaintNow that the handler did
// take the area.
CRect CWindowSurface::BeginPaint(bool* erase) {
    const CRect box = UpdateBox();
    ++m_beginPaints;
    if (erase) *erase = m_erase;
    Validate(nullptr);
    return box;
}

// Contexts open at the same time share one device, which lives only as long as one of them holds
// it.
std::shared_ptr<CDrawDevice> CWindowSurface::Device() {
    if (auto d = m_device.lock()) return d;
    auto d = std::make_shared<CImageDevice>(m_image);
    m_device = d;
    return d;
}

void CWindowSurface::Present() {
    if (m_widget) m_widget->update();
}

void CWindowSurface::SchedulePaint() {
    if (m_paintPosted) return;
    m_paintPosted = true;
    QCoreApplication::postEvent(this, new QEvent(kPaintEvent), Qt::LowEventPriority);
}

void CWindowSurface::PaintNow() {
    if (m_inPaint || !HasUpdate()) return;
    if (m_widget && !m_widget->isVisible()) return;  // painted when shown
    m_inPaint = true;
    // A copy, so that areas the handler invalidates outside it survive the subtraction below and
    // are painted later.
    const QRegion asked = m_invalid;
    const int begun = m_beginPaints;
    if (m_onPaint) m_onPaint();
    // A handler that did not begin a paint leaves the area painted all the same.
    if (m_beginPaints == begun) m_invalid -= asked;
    if (m_invalid.isEmpty()) m_erase = false;
    m_inPaint = false;
    Present();
}

bool CWindowSurface::event(QEvent* e) {
    if (e->type() == kPaintEvent) {
        // Cleared before painting, so an invalidation made by the handler can post the next event.
        m_paintPosted = false;
        if (m_inPaint) {
            // A paint pumped from inside a paint waits for that one to end.
            if (HasUpdate()) SchedulePaint();
        } else {
            PaintNow();
        }
        return true;
    }
    return QObject::event(e);
}

void CWindowSurface::Show(QPainter& painter, const QRect& area) const {
    painter.drawImage(area.topLeft(), *m_image, area);
}
